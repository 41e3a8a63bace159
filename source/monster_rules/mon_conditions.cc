/*
 * Changes a monster's hit points and puts lasting states on it. monster_hurt takes off the damage,
 * then lets a royal jelly split, then hands a dead monster to monster_death. monsters::hurt passes
 * straight into it, and rot uses it for its immediate damage. The other methods add enchantments
 * for sleep, sickness, rot and rage. A call that cleans up the dead can end the monster, so rot
 * asks alive() before it touches the hit points again.
 */
#include "monster_rules/mon_conditions.h"

#include <algorithm>

#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player_rules/player_move.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10495 $");

// A hard blow may make the royal jelly spit out smaller jellies around it.
static void royal_jelly_split(monsters& jelly, int damage, beam_type flavour)
{
    // monster_hurt calls this after lowering the hit points, so a blow that kills gives no split.
    // Damage of 8 or less is never enough; above that the chance is damage in 50, so 20 damage
    // splits two times in five.
    if (!jelly.alive() || flavour == BEAM_TORMENT_DAMAGE || damage <= 8
        || !x_in_y_chance(damage, 50))
    {
        return;
    }

    enter_monster_action(yorel_state, &jelly);
    // Counts whole steps of 8 beyond the first 8: 30 damage gives 22 / 8 = 2, and from 48 up n
    // stays at 5.
    const int n = std::min((damage - 8) / 8, 5);
    const int attempts = random2avg(n + 1, 2) + 1;

    int behaviour = BEH_HOSTILE;
    if (jelly.attitude == ATT_FRIENDLY || has_enchantment(jelly, ENCH_CHARM))
        behaviour = BEH_FRIENDLY;
    else if (jelly.attitude == ATT_GOOD_NEUTRAL)
        behaviour = BEH_GOOD_NEUTRAL;
    else if (jelly.attitude == ATT_NEUTRAL)
        behaviour = BEH_NEUTRAL;

    int placed = 0;
    for (int i = 0; i < attempts; ++i)
    {
        const int kind = choose_among(MONS_ACID_BLOB, MONS_DEATH_OOZE, MONS_AZURE_JELLY, -1);
        const coord_def cell = find_contiguous_spot(kind, jelly.pos(), 3);
        // A try that finds no cell is lost and not repeated, so fewer jellies than attempts may
        // appear.
        if (!in_bounds(cell.x, cell.y))
            continue;
        placement_request request;
        request.type = kind;
        request.base_type = MONS_PROGRAM_BUG;
        request.behaviour = behaviour;
        request.abj = 0;
        request.pos = cell;
        request.foe = jelly.foe;
        request.god = jelly.god;
        request.power = you.your_level;
        request.level_type = you.level_type;
        const int index = place_monster_request(request);
        if (index == -1 || index == NON_MONSTER)
            continue;
        // Set whatever side the jelly is on; reward_experience gives the player nothing for a
        // monster with this flag.
        menv[index].flags |= MF_BORN_FRIENDLY;
        ++placed;
    }

    if (placed > 0 && sees_target_index(jelly, MHITYOU) && player_can_perceive_monster(jelly))
    {
        const char* how = placed > 4 ? " alarmingly"
                          : placed > 2 ? " violently"
                          : placed > 1 ? " vigorously"
                                       : "";
        const std::string name = monster_name(jelly, DESC_CAP_THE);
        mpr_literal(name + " shudders" + how + ".");
        if (placed == 1)
            mpr_literal(name + " spits out another jelly.");
        else
            mpr_literal(name + " spits out " + number_in_words(placed) + " more jellies.");
    }
    leave_monster_action(yorel_state, &jelly);
}

int monster_hurt(monsters& mon, const actor* agent, int amount, beam_type flavour,
                 bool cleanup_dead)
{
    if (mon.hp > 0 && mon.type != MONS_NO_MONSTER)
    {
        if (amount == INSTANT_DEATH || mon.hit_dice < 1)
            amount = mon.hp;
        // Zero or negative damage goes further only for a monster above its maximum. With 30 hit
        // points, a maximum of 20 and amount 0, the excess of 10 is cut off and 10 is returned.
        if (amount <= 0 && mon.hp <= mon.max_hp)
            return 0;
        amount = std::min(amount, mon.hp);
        mon.hp -= amount;
        if (mon.hp > mon.max_hp)
        {
            amount += mon.hp - mon.max_hp;
            mon.hp = mon.max_hp;
        }
        if (mon.type == MONS_ROYAL_JELLY)
            royal_jelly_split(mon, amount, flavour);
    }

    // Stands outside the block above, so a monster that came in with no hit points left is still
    // cleaned up.
    if (cleanup_dead && (mon.hp <= 0 || mon.hit_dice < 1) && mon.type != MONS_NO_MONSTER)
    {
        if (!agent)
            monster_death(mon, KILL_MISC, MHITNOT);
        else if (agent->atype() == ACT_PLAYER)
            monster_death(mon, KILL_PLAYER, MHITNOT);
        else
            monster_death(mon, KILL_MONSTER, agent->monster_index());
    }
    return amount;
}

// --- The actor operations -------------------------------------------------------------

void monsters::hurt(const actor* agent, int amount, beam_type flavour, bool cleanup_dead)
{
    monster_hurt(*this, agent, amount, flavour, cleanup_dead);
}

void monsters::put_to_sleep()
{
    if (has_enchantment(*this, ENCH_BERS))
        return;
    behaviour = BEH_SLEEP;
    add_enchantment(*this, monster_enchantment(ENCH_SLEEP));
    add_enchantment(*this, monster_enchantment(ENCH_WARY));
}

bool monsters::sicken(int amount)
{
    if (holiness() != MH_NATURAL || amount / 2 < 1)
        return false;
    if (!has_enchantment(*this, ENCH_SICK) && you.can_see(this))
        mpr_literal(monster_name(*this, DESC_CAP_THE) + " looks sick.");
    // The halved amount counts in tens: 7 gives 3 * 10 = 30, while an amount of 1 was turned away
    // above.
    add_enchantment(*this, monster_enchantment(ENCH_SICK, 0, KC_OTHER, (amount / 2) * 10));
    return true;
}

bool monsters::rot(actor* agent, int amount, int immediate, bool quiet)
{
    if (is_unliving() || amount <= 0)
        return false;
    if (!quiet && you.can_see(this))
        mpr_literal(monster_name(*this, DESC_CAP_THE) + " rots!");
    if (immediate > 0)
    {
        // quiet also holds back the cleanup, so after a quiet rot the caller may be left with a
        // monster at 0 hit points.
        monster_hurt(*this, agent, immediate, BEAM_MISSILE, !quiet);
        if (alive())
        {
            // The maximum falls by twice the damage: from 30 of 30, damage 4 leaves 26, and the
            // new maximum of 22 then pulls the hit points down to 22.
            max_hp -= 2 * immediate;
            hp = std::min(hp, max_hp);
        }
    }
    const int who = agent ? agent->kill_category() : KC_OTHER;
    add_enchantment(*this, monster_enchantment(ENCH_ROT, std::min(amount, 4), who));
    return true;
}

void monsters::go_berserk(bool)
{
    if (!can_go_berserk())
        return;
    if (has_enchantment(*this, ENCH_SLOW))
    {
        delete_enchantment(*this, ENCH_SLOW, true);
        monster_message(*this, " shakes off " + pronoun(PRONOUN_NOCAP_POSSESSIVE, false)
                                   + " lethargy.");
    }
    delete_enchantment(*this, ENCH_HASTE);
    delete_enchantment(*this, ENCH_FATIGUE, true);
    // One duration serves both rage and haste, so they start out equal. A roll of 6 gives (30 +
    // 80) * 2 = 220.
    const int duration = (random2avg(13, 2) * 5 + 80) * 2;
    add_enchantment(*this, monster_enchantment(ENCH_BERS, 0, KC_OTHER, duration));
    add_enchantment(*this, monster_enchantment(ENCH_HASTE, 0, KC_OTHER, duration));
    monster_message(*this, " goes berserk!");
    if (sees_target_index(*this, MHITYOU))
        raise_xom_interest(monster_is_friendly(*this) ? 32 : 128);
}
