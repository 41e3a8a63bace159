// Teleporting monsters: the delayed teleport and its cancelling, the
// instant jump to a random cell of the level with what the player sees of
// it, a mimic's new disguise, and the random cell search that divine
// retribution also uses.
#include "monster_rules/mon_teleport.h"

#include "actions/delay.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_potions.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player_rules/player_move.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10563 $");

// Bounds the random cell search, so a crowded or cramped level cannot
// hang a teleport.
static constexpr int TELEPORT_CELL_TRIES = 1000;

bool random_teleport_cell(const monsters& mon, coord_def& cell, bool avoid_sanctuary)
{
    for (int tries = 0; tries < TELEPORT_CELL_TRIES; ++tries)
    {
        const coord_def c = random_inner_square();
        if (actor_on_square(c) || (avoid_sanctuary && cell_in_sanctuary(c)))
            continue;
        if (monster_habitable_grid(mon, grd(c)))
        {
            cell = c;
            return true;
        }
    }
    return false;
}

bool random_cell_for_kind(int kind, coord_def& cell, bool avoid_sanctuary)
{
    monsters dummy;
    dummy.type = kind;
    return random_teleport_cell(dummy, cell, avoid_sanctuary);
}

// Starts the delayed teleport, or cancels the one pending.
static void delayed_teleport(monsters& mon, bool silent)
{
    if (has_enchantment(mon, ENCH_TP))
    {
        delete_enchantment(mon, ENCH_TP);
        if (!silent)
            monster_message(mon, " seems more stable.");
        return;
    }
    if (!silent)
        monster_message(mon, " looks slightly unstable.");
    add_enchantment(mon, monster_enchantment(ENCH_TP, 0, KC_OTHER, random_range(20, 30)));
}

// A mimic that lands somewhere pretends to be another item: one of the
// five kinds at random, in the colour of what it now imitates. Only a gold
// mimic that stays gold can still be recognised.
static bool redisguise_mimic(monsters& mon, bool was_seen)
{
    const bool was_gold = mon.type == MONS_GOLD_MIMIC;
    mon.type = MONS_GOLD_MIMIC + random2(5);
    mon.colour = mimic_display_colour(mon);
    return was_seen && was_gold && mon.type == MONS_GOLD_MIMIC;
}

// What the player sees of a monster arriving on its new cell in sight.
static void announce_arrival(monsters& mon, bool was_seen)
{
    if (was_seen)
    {
        monster_message(mon, " reappears nearby!");
        return;
    }
    interrupt_argument arg;
    arg.kind = INTERRUPT_DATA_MONSTER;
    arg.data = &mon;
    arg.context = "thin air";
    if (!interrupt_delays(AI_SEE_MONSTER, arg))
        monster_message(mon, " appears out of thin air!");
}

void teleport_monster(monsters& mon, bool now, bool silent)
{
    if (!now)
    {
        delayed_teleport(mon, silent);
        return;
    }

    bool was_seen = you.can_see(&mon) && !monster_is_lurking(mon);
    if (!silent)
        monster_message(mon, " disappears!");

    const int index = mon.monster_index();
    const coord_def old_cell = mon.pos();
    if (index != NON_MONSTER && in_bounds(old_cell) && mgrd(old_cell) == index)
        mgrd(old_cell) = NON_MONSTER;

    // A monster that finds nowhere to go stays, with the same messages.
    coord_def cell;
    if (random_teleport_cell(mon, cell, !monster_is_peaceful(mon)))
        mon.move_to_pos(cell);
    if (index != NON_MONSTER && in_bounds(mon.pos()))
        mgrd(mon.pos()) = index;

    const bool mimic = mons_is_mimic(mon.type);
    if (mimic)
        was_seen = redisguise_mimic(mon, was_seen);

    const bool near = sees_target_index(mon, MHITYOU);
    if (!silent && near)
        announce_arrival(mon, was_seen);
    if (near && player_can_perceive_monster(mon))
        notice_monster_in_view(mon);

    view_update_monster_move(mon, old_cell);
    monster_square_effects(mon, old_cell);

    // A mimic seen arriving is known for what it is; one out of sight is
    // not. Arriving may have killed it.
    if (mimic && mon.alive())
    {
        if (near)
            mon.flags |= MF_MIMIC_REVEALED;
        else
            mon.flags &= ~MF_MIMIC_REVEALED;
    }
}
