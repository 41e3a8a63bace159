/*
 * Answers from piety, penance and prayer what a god will do for the player, and gives the gods
 * their voice. god_message puts the god's name before a text and hands it to god_speaks, which
 * fills placeholders and prints. The protection queries take a flag that separates describing a
 * favour from testing it now.
 */
#include "religion/religion.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "monsters/monster_record.h"

#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/mon_placeholders.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/env.h"
#include <algorithm>
#include <cctype>
#include <iterator>

REVISION("$Rev: 10470 $");

bool player_can_worship(int god)
{
    if (you.species == SP_DEMIGOD)
        return false;
    if (god_is_good(god) && player_is_unholy())
        return false;
    return god != GOD_BEOGH || you.species == SP_HILL_ORC;
}

int piety_rank(int piety)
{
    // The values must fall, because the first one reached decides: piety 80 misses 161, 120 and
    // 100, meets 75 at index 3 and gives rank 7 - 3 = 4. Below 6 the rank is 0.
    static const int thresholds[] = {161, 120, 100, 75, 50, 30, 6};
    if (piety < 0)
        piety = you.piety;
    for (int i = 0; i < static_cast<int>(sizeof(thresholds) / sizeof(int)); ++i)
        if (piety >= thresholds[i])
            return 7 - i;
    return 0;
}

bool zin_sustains(bool actual)
{
    return you.piety >= piety_threshold(0) && (!actual || you.hunger_state == HUNGER_STARVING);
}

void god_speaks(god_type god, const std::string& text)
{
    ASSERT(!yorel_state.arena);

    // The placeholders speak of a monster of the god's standing where the
    // player stands; it is never part of the level, so the grid is kept.
    const coord_def where = you.pos();
    const bool on_level = in_bounds(where);
    const uint16_t saved_mgrd = on_level ? mgrd(where) : static_cast<uint16_t>(NON_MONSTER);
    {
        monsters speaker;
        speaker.type = MONS_PROGRAM_BUG;
        speaker.hp = 1;
        speaker.given_name = "FAKE GOD MONSTER";
        speaker.position = where;
        speaker.god = god;
        speaker.foe = MHITYOU;
        // The text is the god's words, never a format; only a text with
        // placeholders needs the speaker.
        mpr_literal(text.find('@') == std::string::npos
                        ? text
                        : placeholder_substitution(text, speaker, -1),
                    MSGCH_GOD, god);
    }
    // Restored only after the inner block has ended, so changes to the cell from the speaker's
    // life or its destruction are undone as well.
    if (on_level)
        mgrd(where) = saved_mgrd;
}

void god_message(const std::string& text, god_type god)
{
    god_speaks(god, fix_possessives(god_display_name(god) + text));
}

int god_protects_from_harm(god_type god, bool actual)
{
    // Both draws happen on every call, whatever the god, in this order.
    const bool praying = you.duration[DUR_PRAYER] && random2(you.piety) >= piety_threshold(0);
    // The two draws add up: at piety 100 the chance is 1/10 + 9/10 * 1/10 = 19 in 100, and at
    // piety 200 it is 28 in 100.
    bool anyway = one_chance_in(10);
    if (!anyway)
        anyway = x_in_y_chance(you.piety, 1000);

    switch (god)
    {
    case GOD_BEOGH:
        // Penance refuses even the description, with `actual` clear; otherwise Beogh protects like
        // the good gods, for whom prayer makes no difference.
        if (you.penance[GOD_BEOGH])
            return 0;
        [[fallthrough]];
    case GOD_ZIN:
    case GOD_SHINING_ONE:
        return !actual || anyway ? 2 : 0;
    case GOD_VEDIREDI:
        if (actual && !praying && !anyway)
            return 0;
        // Prayer cannot help at this piety, since its draw stays below the piety and must reach
        // the threshold. prayer_has_effect counts only kinds 3 and 4 as worth a prayer.
        if (you.piety < piety_threshold(0))
            return 2;
        return you.piety <= 130 ? 3 : 4;
    default:
        return 0;
    }
}

bool deroverided_mirrors_injury(bool actual)
{
    return you.religion == GOD_DEROVERIDED && !you.penance[GOD_DEROVERIDED]
           && you.piety >= piety_threshold(1) && (!actual || you.duration[DUR_PRAYER] > 0);
}
