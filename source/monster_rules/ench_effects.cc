/*
 * Applies what a monster enchantment does when its record arrives and when it leaves.
 * add_enchantment_effect runs with the record already in the monster's map. delete_enchantment
 * takes a record out and then hands a copy of it to remove_enchantment_effect, so end effects see
 * the map without it. Effects call back into these functions: one condition can end another, put a
 * record back or remove the monster altogether. Speed and hit points are changed in place, so each
 * start effect on them relies on its opposite running exactly once at the end.
 */
#include "monster_rules/ench_effects.h"

#include <cstdio>

#include "actions/delay.h"
#include "actions/interrupts.h"
#include "actions/safety.h"
#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/enchantments.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_move.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_resists.h"
#include "player_rules/player_move.h"
#include "world/env.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/traps.h"

REVISION("$Rev: 10493 $");

// The kill the record's agent is credited with, in the terms of the death
// rules (killer_type of combat/beam.h).
int monster_enchantment::killer() const
{
    // The result goes to monster_death together with kill_agent(): KC_FRIEND gives KILL_MONSTER
    // with ANONYMOUS_FRIEND as the agent, while the other causes pair their kill with agent 0.
    switch (who)
    {
    case KC_YOU:
        return KILL_PLAYER;
    case KC_FRIEND:
        return KILL_MONSTER;
    default:
        return KILL_MISC;
    }
}

int monster_enchantment::kill_agent() const { return who == KC_FRIEND ? ANONYMOUS_FRIEND : 0; }

// The monster stands where the player's view reaches it.
static bool in_player_view(const monsters& mon) { return sees_target_index(mon, MHITYOU); }

// Has the monster choose its behaviour and foe afresh, with no source for the event. End effects
// call it last, after the fields and records it may look at have been changed.
static void reevaluate(monsters& mon)
{
    monster_event(mon, MEV_REEVALUATE, MHITNOT, coord_def(), false);
}

// A lurker that gets a condition gives up its ambush.
static void end_lurking(monsters& mon)
{
    if (mon.behaviour != BEH_LURK)
        return;
    mon.behaviour = BEH_WANDER;
    reevaluate(mon);
}

static void offer_monster_interrupt(monsters& mon, const char* context)
{
    interrupt_argument arg;
    arg.kind = INTERRUPT_DATA_MONSTER;
    arg.data = &mon;
    arg.context = context;
    interrupt_delays(AI_SEE_MONSTER, arg);
}

// Each function undoes the other for even speeds that stay on one side of 100: 10 slows to 5 and
// hastes back to 10. From 100 up only the part above 100 is scaled, so 120 slows to 110 and
// returns to 120.
static int slowed_speed(int speed) { return speed < 100 ? speed / 2 : (speed - 100) / 2 + 100; }
static int hasted_speed(int speed) { return speed < 100 ? speed * 2 : speed * 2 - 100; }

// Expects to run once for a new record: add_enchantment skips it when a record is merely stacked,
// otherwise a second haste would double the speed again.
void add_enchantment_effect(monsters& mon, const monster_enchantment& e, bool quiet)
{
    switch (e.type)
    {
    case ENCH_SLOW:
        mon.speed = slowed_speed(mon.speed);
        break;
    case ENCH_HASTE:
        mon.speed = hasted_speed(mon.speed);
        break;
    case ENCH_CONF:
        // Surfacing is tried while the spider still counts as lurking, so prepare_to_surface
        // applies its ambush test before end_lurking changes the behaviour.
        if (mon.type == MONS_TRAPDOOR_SPIDER && has_enchantment(mon, ENCH_SUBMERGED))
            delete_enchantment(mon, ENCH_SUBMERGED);
        end_lurking(mon);
        break;
    case ENCH_BERS:
        // Berserk scales hit points by 3/2 and the end effect scales them by 2/3, so the two
        // ratios must stay inverse.
        monster_scale_hp(mon, 3, 2);
        if (has_enchantment(mon, ENCH_SUBMERGED))
            delete_enchantment(mon, ENCH_SUBMERGED);
        end_lurking(mon);
        break;
    case ENCH_CHARM:
        // The former behaviour, target and foe are not kept anywhere. When the charm ends, the
        // patrol point is cleared again and the monster re-evaluates.
        mon.behaviour = BEH_SEEK;
        mon.target = you.pos();
        mon.foe = MHITYOU;
        mon.patrol_point = coord_def();
        if (you.can_see(&mon))
            tutorial_hint(TEV_FRIENDLY_MONSTER, mon.pos());
        break;
    case ENCH_SUBMERGED:
        // The net goes first, so a monster is not both held and under the surface.
        if (has_enchantment(mon, ENCH_HELD))
            monster_release_net(mon);
        if (!quiet && in_player_view(mon))
        {
            const std::string name = monster_name(mon, DESC_CAP_A, true);
            if (mon.type == MONS_AIR_ELEMENTAL)
                mpr_literal(name + " merges itself into the air.");
            else if (mon.type == MONS_TRAPDOOR_SPIDER)
                mpr_literal(name + " hides itself under the floor.");
            else if (mon.seen_context == "surfaces" || mon.seen_context == "bursts forth"
                     || mon.seen_context == "emerges")
            {
                // These contexts include ones that end_submerged leaves behind when a monster
                // comes up during a run, rest or journey. Diving again then offers the interrupt
                // in place of a message.
                offer_monster_interrupt(mon, "surfaced");
            }
            else if (yorel_state.arena)
                mpr_literal(name + " submerges.");
        }
        // Kept as the last step because the monster may be gone from the level afterwards.
        if (monster_is_pacified(mon))
            monster_leaves_level(mon);
        break;
    default:
        break;
    }
}

// --- Coming up -----------------------------------------------------------------------

// One of the eight cells around the player that passes the test, each
// equally likely; false when none does.
template <class Test> static bool pick_cell_by_player(Test test, coord_def& out)
{
    int count = 0;
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
    {
        if (mgrd(*ri) != NON_MONSTER || !test(*ri))
            continue;
        // The nth passing cell replaces the earlier choice with chance 1/n. With three cells, the
        // first survives with chance 1/2 times 2/3, which is 1/3, the same as the others.
        if (one_chance_in(++count))
            out = *ri;
    }
    return count > 0;
}

// Makes sure the monster may come up where it is: the monster grid names it,
// and it does not come up under the player. False when it must stay down.
static bool prepare_to_surface(monsters& mon)
{
    // A lurker that sees its foe two or more cells away refuses to come up; at distance 1, or with
    // the foe out of sight, it may.
    if (mon.behaviour == BEH_LURK && mon.foe != MHITNOT)
    {
        const actor* foe = monster_foe(mon);
        if (foe && mon.can_see(foe) && grid_distance(mon.pos(), foe->pos()) > 1)
            return false;
    }

    const int index = mon.monster_index();
    const coord_def pos = mon.pos();
    // A submerged monster may be missing from the grid, so an empty cell is claimed for it before
    // the checks that compare the grid with its index.
    if (mgrd(pos) == NON_MONSTER)
        mgrd(pos) = static_cast<uint16_t>(index);

    const bool on_player = pos == you.pos();
    if (!on_player && mgrd(pos) == index)
        return true;

    if (mgrd(pos) != index)
    {
        // The cell names another monster. A dead entry is overwritten, which settles the matter
        // unless the player stands there too; a live one keeps the cell, and this monster has to
        // look for another.
        const monsters& other = menv[mgrd(pos)];
        if (other.type == MONS_NO_MONSTER || other.type == MONS_PROGRAM_BUG)
        {
            mgrd(pos) = static_cast<uint16_t>(index);
            mpr_literal(format_whole(
                            "mgrd(%d,%d) points to dead monster, even though it contains submerged "
                            "monster %s (see bug 2293518)",
                            pos.x, pos.y, monster_name(mon, DESC_PLAIN, true).c_str()),
                        MSGCH_ERROR);
            if (!on_player)
                return true;
        }
        else
        {
            mpr_literal(
                format_whole("%s tried to unsubmerge while on same square as %s (see bug 2293518)",
                             monster_name(mon, DESC_CAP_THE).c_str(),
                             monster_name(other, DESC_NOCAP_A).c_str()),
                MSGCH_ERROR);
        }
    }

    // First choice is a cell beside the player where the monster could also submerge, which keeps
    // it in its own element.
    coord_def dest;
    if (pick_cell_by_player([&](const coord_def& c) { return monster_can_submerge(mon, grd(c)); },
                            dest))
    {
        move_monster_to(mon, dest);
        return true;
    }
    // No such cell is free, but the present one still hides it, so it stays down and the record is
    // kept.
    if (monster_can_submerge(mon, grd(mon.pos())))
        return false;
    // It can no longer stay under here, so any habitable cell without a trap will do. The answer
    // is true even when none is found: the monster then surfaces in place, and end_submerged
    // reports it if that is the player's cell.
    if (pick_cell_by_player(
            [&](const coord_def& c) {
                return monster_habitable_grid(mon, grd(c)) && !trap_on_square(c);
            },
            dest))
    {
        move_monster_to(mon, dest);
    }
    return true;
}

bool delete_enchantment(monsters& mon, int type, bool quiet, bool effect)
{
    const auto it = mon.enchantments.find(type);
    if (it == mon.enchantments.end())
        return false;
    // Copied because the erase below destroys the stored record, while the end effect still needs
    // its contents.
    const monster_enchantment e = it->second;
    if (type == ENCH_SUBMERGED && !prepare_to_surface(mon))
        return false;
    // Erased before the effect runs, so has_enchantment no longer finds it and an effect that adds
    // the same type again creates a new record.
    mon.enchantments.erase(type);
    if (effect)
        remove_enchantment_effect(mon, e, quiet);
    return true;
}

// --- End effects ---------------------------------------------------------------------

static void end_message(monsters& mon, bool quiet, const std::string& text)
{
    if (!quiet)
        monster_message(mon, text);
}

// Removes a summoned or short-lived monster from the level; it still counts
// as summoned while it goes.
static void dismiss_monster(monsters& mon, bool quiet)
{
    // A duration of -1 is not zero, so add_enchantment takes it as given and does not work one
    // out. The abjuration record that led here was already erased, and a short-lived monster may
    // never have had one.
    add_enchantment(mon, monster_enchantment(ENCH_ABJ, 0, KC_OTHER, -1));
    if (has_enchantment(mon, ENCH_BERS))
        monster_message(mon, " is no longer berserk.");
    monster_death(mon, quiet ? KILL_REMOVED : KILL_BANISHED, MHITNOT);
}

// Runs after the record is gone and after any move made by prepare_to_surface, so the position
// tested here is the final one.
static void end_submerged(monsters& mon, bool quiet)
{
    if (mon.behaviour == BEH_WANDER)
    {
        mon.behaviour = BEH_SEEK;
        reevaluate(mon);
    }
    // Reached when the monster had to surface and no cell around the player would take it.
    if (mon.pos() == you.pos())
    {
        mpr_literal(
            format_whole("%s is on the same square as you!", monster_name(mon, DESC_CAP_A).c_str()),
            MSGCH_ERROR);
    }

    if (you.can_see(&mon))
    {
        const delay_type delay = current_delay_type();
        if (!monster_is_safe(mon)
            && (delay == DELAY_RUN || delay == DELAY_REST || delay == DELAY_TRAVEL))
        {
            // While the player runs, rests or travels, an unsafe monster gets only a context and
            // no message here. A context that is already set is kept. A monster that can live on
            // floor "surfaces"; one that cannot "bursts forth".
            if (mon.seen_context.empty())
            {
                if (mon.type == MONS_AIR_ELEMENTAL)
                    mon.seen_context = "thin air";
                else if (mon.type == MONS_TRAPDOOR_SPIDER)
                    mon.seen_context = "leaps out";
                else if (monster_habitable_grid(mon, DNGN_FLOOR))
                    mon.seen_context = "surfaces";
                else
                    mon.seen_context = "bursts forth";
            }
            return;
        }
        if (quiet)
            return;
        const std::string name = monster_name(mon, DESC_CAP_A, true);
        if (mon.type == MONS_AIR_ELEMENTAL)
            mpr_literal(name + " forms itself from the air!");
        else if (mon.type == MONS_TRAPDOOR_SPIDER)
            mpr_literal(name + " leaps out from its hiding place under the floor!");
        else if (yorel_state.arena)
            mpr_literal(name + " surfaces.");
    }
    else if (in_player_view(mon) && grd(mon.pos()) == DNGN_DEEP_WATER)
    {
        // The player cannot see the monster but does see the water, so the message names nobody
        // and any delay is broken off. This happens even when quiet.
        mpr("Something invisible bursts forth from the water.");
        interrupt_delays(AI_FORCE_INTERRUPT);
    }
}

// Expects the record to be out of the map already, as delete_enchantment leaves it; several cases
// below test the monster's remaining records.
void remove_enchantment_effect(monsters& mon, const monster_enchantment& e, bool quiet)
{
    switch (e.type)
    {
    case ENCH_SLOW:
        end_message(mon, quiet, " is no longer moving slowly.");
        mon.speed = hasted_speed(mon.speed);
        break;
    case ENCH_HASTE:
        mon.speed = slowed_speed(mon.speed);
        break;
    case ENCH_FEAR:
    {
        char text[200];
        // add_enchantment refuses fear to a berserk monster, but one that was already afraid can
        // go berserk later, so the wording is chosen by the state at the end.
        if (mon.holiness() == MH_NONLIVING || has_enchantment(mon, ENCH_BERS))
            std::snprintf(text, sizeof(text), " stops retreating.");
        else
            std::snprintf(text, sizeof(text), " seems to regain %s courage.",
                          mon.pronoun(PRONOUN_NOCAP_POSSESSIVE, false).c_str());
        end_message(mon, quiet, text);
        reevaluate(mon);
        break;
    }
    case ENCH_CONF:
        end_message(mon, quiet, " seems less confused.");
        reevaluate(mon);
        break;
    case ENCH_INV:
        if (mons_type_flag(mon.type, MSF_INVISIBLE))
        {
            // A naturally invisible type gets its record straight back. With no duration given,
            // add_enchantment sets a fresh one.
            add_enchantment(mon, monster_enchantment(ENCH_INV));
            break;
        }
        // Nothing changes for a player who sees invisible, or while the monster is submerged.
        // Quiet drops the message and the autopickup pause, but the monster is still noticed.
        if (in_player_view(mon) && !player_see_invisible() && !has_enchantment(mon, ENCH_SUBMERGED))
        {
            if (!quiet)
            {
                mpr_literal(monster_name(mon, DESC_CAP_A, true) + " appears from thin air!");
                pause_autopickup(false);
            }
            notice_monster_in_view(mon);
        }
        break;
    case ENCH_POIS:
        end_message(mon, quiet, " looks more healthy.");
        break;
    case ENCH_BERS:
        // No message here: berserk_tick and dismiss_monster print their own.
        monster_scale_hp(mon, 2, 3);
        break;
    case ENCH_ROT:
        end_message(mon, quiet, " is no longer rotting.");
        break;
    case ENCH_ABJ:
    case ENCH_SHORT_LIVED:
        dismiss_monster(mon, quiet);
        break;
    case ENCH_BACKLIT:
        if (quiet)
            break;
        // The glow is already gone, so this asks whether the player still perceives the monster
        // without it. An invisible one that was given away by its glow disappears instead.
        if (player_can_perceive_monster(mon))
            monster_message(mon, " stops glowing.");
        else if (has_enchantment(mon, ENCH_INV) && in_player_view(mon))
            mpr_literal(monster_name(mon, DESC_CAP_THE) + " stops glowing and disappears.");
        break;
    case ENCH_CHARM:
        end_message(mon, quiet, " is no longer charmed.");
        if (in_player_view(mon) && player_can_perceive_monster(mon))
            offer_monster_interrupt(mon, "uncharm");
        mon.patrol_point = coord_def();
        reevaluate(mon);
        break;
    case ENCH_FIRE:
        end_message(mon, quiet, " stops burning.");
        break;
    case ENCH_SUBMERGED:
        end_submerged(mon, quiet);
        break;
    case ENCH_PARALYSIS:
        end_message(mon, quiet, " is no longer paralysed.");
        reevaluate(mon);
        break;
    case ENCH_HELD:
    {
        // The net stays on the floor as an ordinary item that is no longer fixed in place. A net
        // that was torn and destroyed beforehand is not found here.
        const int net = get_trapping_net(mon.pos(), true);
        if (net != NON_ITEM)
            remove_item_stationary(mitm[net]);
        end_message(mon, quiet, " breaks free.");
        break;
    }
    case ENCH_NEUTRAL:
        end_message(mon, quiet, " is no longer neutral.");
        reevaluate(mon);
        break;
    case ENCH_PETRIFYING:
        // Petrifying ends with a message only if the monster is now petrified; a cure or a plain
        // removal passes in silence.
        if (!has_enchantment(mon, ENCH_PETRIFIED))
            break;
        end_message(mon, quiet, " stops moving altogether!");
        reevaluate(mon);
        break;
    case ENCH_PETRIFIED:
        end_message(mon, quiet, " is no longer petrified.");
        // The petrified record is already erased, so this nested removal stops at the check above
        // and prints no "stops moving" message.
        delete_enchantment(mon, ENCH_PETRIFYING);
        reevaluate(mon);
        break;
    case ENCH_SOUL_RIPE:
        end_message(mon, quiet, "'s soul is no longer ripe for the taking.");
        break;
    default:
        break;
    }
}
