/*
 * Passes the player's deeds and the fate of items to the gods through a table of function pointers
 * that starts out empty. Each call checks its own entry first, so one left unfilled is reported by
 * name when it is first needed.
 */
#include "player/god_reactions.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10811 $");

god_reaction_table god_reactions;
// Without this test the caller would jump through a null pointer.
static void require(bool filled, const char* entry)
{
    if (!filled)
        fatal_internal_error("The gods' reaction \"%s\" has no answer.", entry);
}

bool god_judges_conduct(conduct_type conduct, int level, bool known, const monsters* victim)
{
    require(god_reactions.judge_conduct != nullptr, "judge_conduct");
    return god_reactions.judge_conduct(conduct, level, known, victim);
}

void stir_xom_interest(int amount, int message_set, bool force_message)
{
    require(god_reactions.raise_xom_interest != nullptr, "raise_xom_interest");
    god_reactions.raise_xom_interest(amount, message_set, force_message);
}

void gods_see_item_lost(const item_record& item)
{
    require(god_reactions.item_lost != nullptr, "item_lost");
    god_reactions.item_lost(item);
}

void gods_see_item_destroyed(const item_record& item, int cause)
{
    require(god_reactions.item_destroyed != nullptr, "item_destroyed");
    god_reactions.item_destroyed(item, cause);
}
