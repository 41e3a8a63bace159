/*
 * Keeps the list of entrancing monsters in step with the timed condition DUR_MESMERISED, and
 * decides whether a berserk rage may start. check_mesmerisers sweeps the whole list while
 * update_mesmeriser judges a single monster again, and both finish the trance through end_trance
 * once the list is empty. The list you.mesmerisers holds indices into menv, so each entry has to
 * be checked against whatever now occupies that slot. The berserk half is two separate questions,
 * one about the player's state and one about the wielded item, and neither calls the other.
 */
#include "player/player_mesmer.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/stock_messages.h"
#include "world/env.h"
#include "world/los.h"
#include "world/rays.h"

REVISION("$Rev: 10480 $");

// The highest feature that stands between a mesmeriser and the player as a
// wall (the walls, stone and rock; not statues or glass).
constexpr int MESMER_WALL_MAX_FEATURE = 8;

// Clears the duration but leaves the list alone, so it must be called with the list already empty.
static void end_trance()
{
    mpr("You are no longer entranced.", MSGCH_RECOVERY);
    you.duration[DUR_MESMERISED] = 0;
}

void check_mesmerisers()
{
    auto& list = you.mesmerisers;
    // Walks from the back, so erasing an entry shifts only those already visited: with entries 4,
    // 7 and 9, dropping 7 moves 9, which has been checked.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
    {
        const monsters& mon = menv[list[i]];
        // A dead monster's slot holds no type, so its genus is not asked.
        const bool alive = mon.alive();
        const bool mermaid = alive && mons_type_is_mermaid(mon.type);
        if (mermaid && !mons_is_submerged(mon))
        {
            const int walls = count_features_between(you.pos(), mon.pos(), DNGN_UNSEEN,
                                                     MESMER_WALL_MAX_FEATURE, true, false);
            if (walls == 0)
                continue;
            mpr_literal(format_whole("%d walls between mesmerising '%s' and player", walls,
                                     mon.name(DESC_PLAIN, true).c_str()),
                        MSGCH_DIAGNOSTICS);
        }
        else if (!alive)
            mpr("Dead mermaid/siren still mesmerising?", MSGCH_DIAGNOSTICS);
        else if (!mermaid)
            mpr_literal(format_whole("Non-mermaid/siren '%s' mesmerising?",
                                     mon.name(DESC_PLAIN, true).c_str()),
                        MSGCH_DIAGNOSTICS);
        // Reached whenever the entry was not kept. A submerged mermaid arrives here without a
        // diagnostic, as none of the messages above applies to it.
        list.erase(list.begin() + i);
        if (list.empty())
        {
            end_trance();
            break;
        }
    }

    // Catches a duration that was running although the list was empty from the start, so that the
    // loop had nothing to visit.
    if (you.duration[DUR_MESMERISED] > 0 && list.empty())
    {
        mpr("Mesmerised with no mermaids/sirens left?", MSGCH_DIAGNOSTICS);
        end_trance();
    }
}

void update_mesmeriser(const monsters& mon, bool force)
{
    if (!player_mesmerised_by(mon))
        return;

    // All of these must hold for the monster to keep its grip; silence at either end breaks it.
    if (!force && sees_target_index(mon, MHITYOU) && !monster_is_friendly(mon)
        && !mons_is_submerged(mon) && !mon.confused() && !mon.cannot_move() && !mon.asleep()
        && !square_silenced(you.pos()) && !square_silenced(mon.pos()))
        return;

    auto& list = you.mesmerisers;
    const int index = mon.monster_index();
    list.erase(std::remove(list.begin(), list.end(), index), list.end());
    if (list.empty())
        end_trance();
}

bool player_can_go_berserk(bool verbose)
{
    const char* refusal = nullptr;
    // The order picks which refusal is shown when several apply. A semi-undead player must be
    // above HUNGER_SATIATED, so satiated itself is refused.
    if (you.duration[DUR_BERSERKER])
        refusal = "You're already berserk!";
    else if (you.duration[DUR_EXHAUSTED])
        refusal = "You're too exhausted to go berserk.";
    else if (you.duration[DUR_MESMERISED])
        refusal = "You are too mesmerised to rage.";
    else if (you.is_undead == US_LIVING
             || (you.is_undead == US_SEMI_UNDEAD && you.hunger_state > HUNGER_SATIATED))
        return true;
    else
        refusal = "You cannot raise a blood rage in your lifeless body.";

    if (verbose)
        mpr(refusal);
    return false;
}

bool confirm_berserk_weapon()
{
    const item_record* weapon = you.slot_item(EQ_WEAPON);
    if (!weapon)
        return true;

    const bool melee = weapon->base_type == OBJ_STAVES
                       || (weapon->base_type == OBJ_WEAPONS && !is_range_weapon(*weapon));
    // A set swap flag forces the question even for a melee weapon.
    if ((!is_valid_item(*weapon) || melee) && !you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED])
        return true;

    const std::string prompt = "Do you really want to go berserk while wielding "
                               + item_name(*weapon, DESC_NOCAP_YOUR) + "? ";
    if (!yesno(prompt.c_str(), true, 'n', true, true))
    {
        stock_message(STOCK_OK_THEN);
        return false;
    }
    // Only a yes clears the flag; after a refusal the next attempt asks again.
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
    return true;
}

bool player_mesmerised_by(const monsters& mon)
{
    if (!you.duration[DUR_MESMERISED] || !mons_type_is_mermaid(mon.type))
        return false;
    // Mends the mismatch silently, without the recovery message end_trance would print.
    if (you.mesmerisers.empty())
    {
        you.duration[DUR_MESMERISED] = 0;
        return false;
    }
    const int index = mon.monster_index();
    for (int entry : you.mesmerisers)
        if (entry == index)
            return true;
    return false;
}
