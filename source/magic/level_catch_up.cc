/*
 * Works out in one pass what a stretch of elapsed time did to a level. catch_up_level hands the
 * raw figure to decay_level_items for items and fountains, and whole turns of ten units to the
 * sanctuary, the event and each living monster. decay_level_items also works alone, for a level
 * the player is still on. The steps share the global level state (mitm, grd, mgrd, menv, env) and
 * draw from the random generator as they go, so reordering them changes both what a later step
 * finds and what it draws.
 */
#include "magic/level_catch_up.h"

#include <algorithm>

#include "actions/delay.h"
#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/blood_ageing.h"
#include "item_rules/corpses.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/sanctuary.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/ench_ticks.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_death.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_choice.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/cloud.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10533 $");

bool item_is_perishable(const item_record& item)
{
    // Callers scan whole item arrays, so empty slots arrive here and must be turned away before
    // their type is read.
    if (!is_valid_item(item))
        return false;
    if (item.base_type == OBJ_CORPSES)
        return item.sub_type == CORPSE_BODY || item.sub_type == CORPSE_SKELETON;
    if (item.base_type == OBJ_FOOD)
        return item.sub_type == FOOD_CHUNK;
    return is_blood_potion(item);
}

static void rot_floor_item(int index, int rot)
{
    item_record& item = mitm[index];
    if (is_blood_potion(item))
    {
        // Blood potions have their own ageing, so the rot figure is not used for them.
        update_blood_potions_on_floor(index);
        return;
    }
    // A corpse under the butcher's knife only ages, even below 0: the
    // butchering finishes what is left of it.
    if (rot < item.special || item_is_corpse_target(index, true))
    {
        // item.special is the freshness left. With 100 left, a rot of 40 leaves 60, while a rot of
        // exactly 100 fails the strict test and the item goes.
        item.special -= rot;
        return;
    }
    // item.plus is the monster type here. Bodies of kinds without a skeleton, old skeletons and
    // chunks all take the other branch and are destroyed.
    if (item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_BODY
        && mons_type_leaves_skeleton(item.plus))
        turn_corpse_into_skeleton(item);
    else
        destroy_item(index);
}

static void wash_away_blood(const coord_def& cell)
{
    env.remembered_map(cell).flags &= ~MAP_BLOODY_FLAG;
}

static void refill_fountains(int checks)
{
    // The outermost rows and columns are skipped, so the neighbours visited below stay inside the
    // grid.
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
        {
            const coord_def cell(x, y);
            const int feat = grd(cell);
            if (feat < DNGN_DRY_FOUNTAIN_BLUE || feat > DNGN_DRY_FOUNTAIN_BLOOD)
                continue;
            // Each check is one chance in a hundred and the first success ends the loop, so a
            // fountain refills at most once per call.
            for (int check = 0; check < checks; ++check)
            {
                if (!one_chance_in(100))
                    continue;
                // Relies on the enum order: each dry fountain stands exactly three places after
                // its flowing form. A feature inserted between them would break this.
                grd(cell) = static_cast<dungeon_feature_type>(feat - 3);
                // The player's map changes only for cells already seen, so a refill elsewhere does
                // not give the fountain away.
                if (cell_seen(cell))
                    set_map_cell_object(cell, grd(cell));
                wash_away_blood(cell);
                // The spilling water washes some of the blood around it.
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                    {
                        const coord_def near = cell + coord_def(dx, dy);
                        if ((dx || dy) && cell_is_bloody(near) && one_chance_in(5))
                            wash_away_blood(near);
                    }
                break;
            }
        }
}

void decay_level_items(double elapsed)
{
    if (elapsed <= 0)
        return;
    // The fraction is dropped: 200 units give a rot of 10, but 19 give 0. Even at 0 the loop must
    // run, as an item with nothing left in special still goes.
    const int rot = static_cast<int>(elapsed / 20);
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (item_is_perishable(mitm[i]))
            rot_floor_item(i, rot);

    const int whole = static_cast<int>(elapsed);
    // One check per full thousand, and the remainder becomes the chance of one more: 2300 units
    // give 2 checks and a 30% chance of a third. Short calls thus add up fairly over time.
    int checks = whole / 1000;
    if (x_in_y_chance(whole % 1000, 1000))
        ++checks;
    if (checks >= 1)
        refill_fountains(checks);
}

// One step of a monster's walk: towards the target on each axis (away when
// fleeing), an axis that would leave the playable area standing still.
static coord_def walk_step(const coord_def& from, const coord_def& target, bool fleeing)
{
    // Each difference of comparisons is -1, 0 or 1. Standing on the target gives (0, 0), which
    // ends the walk in the caller.
    coord_def step((target.x > from.x) - (target.x < from.x),
                   (target.y > from.y) - (target.y < from.y));
    if (fleeing)
        step = coord_def(-step.x, -step.y);
    if (!in_bounds_x(from.x + step.x))
        step.x = 0;
    if (!in_bounds_y(from.y + step.y))
        step.y = 0;
    return step;
}

static void catch_up_movement(monsters& mon, int turns)
{
    // Speed 10 covers one cell a turn. The walk is capped at 50 steps, but the uncapped range
    // decides whether the absence was long: the threshold is 500 plus two dice of 500, so a range
    // below 502 is not long and one of 1500 is. The dice are rolled before the early return for a
    // range of 0, which keeps the sequence of draws.
    const int range = mon.speed * turns / 10;
    const int moves = std::min(range, 50);
    const bool long_time = range >= roll_dice(2, 500) + 500;
    const bool ranged = monster_has_ranged_spell(mon) || monster_has_ranged_attack(mon);
    if (range <= 0)
        return;

    coord_def pos = mon.pos();
    if (long_time)
    {
        // The coin is tossed only if none of the earlier conditions holds. A wanderer falls
        // asleep; another monster loses its foe and gets a random target, towards which the walk
        // below then leads.
        if (monster_is_fleeing(mon) || monster_is_cornered(mon) || monster_is_erratic(mon) || ranged
            || coinflip())
        {
            if (monster_is_wandering(mon))
                mon.behaviour = BEH_SLEEP;
            else
            {
                mon.behaviour = BEH_WANDER;
                mon.foe = MHITNOT;
                mon.target = random_inner_square();
            }
        }
    }
    else if (ranged)
    {
        if (grid_distance(mon.pos(), mon.target) <= 2)
        {
            mon.behaviour = BEH_FLEE;
            // Fleeing needs a direction, and a target equal to the monster's own cell gives none.
            // The player's cell is taken instead, and if that is the same cell too, it is nudged
            // by up to one on each axis.
            if (mon.target == mon.pos())
            {
                mon.target = you.pos();
                if (mon.pos() == you.pos())
                {
                    const int dx = random2(3) - 1;
                    if (in_bounds_x(mon.target.x + dx))
                        mon.target.x += dx;
                    const int dy = random2(3) - 1;
                    if (in_bounds_y(mon.target.y + dy))
                        mon.target.y += dy;
                }
            }
        }
        else
        {
            // A ranged monster keeping its distance only shifts a little.
            move_to_random_adjacent_floor(mon, coord_def(0, 0));
            return;
        }
    }

    const bool fleeing = monster_is_fleeing(mon);
    // Only pos advances here; the monster itself stays put until the end. The walk stops at the
    // first wall, occupied cell or unsuitable terrain and does not look for a way round.
    for (int i = 0; i < moves; ++i)
    {
        const coord_def step = walk_step(pos, mon.target, fleeing);
        if (step.x == 0 && step.y == 0)
            break;
        const coord_def next = pos + step;
        if (grid_is_solid(grd(next)) || mgrd(next) != NON_MONSTER
            || !monster_habitable_grid(mon, grd(next)))
            break;
        pos = next;
    }
    // The monster lands beside the cell it reached. If there is no room, it gets the same small
    // shift as the ranged case above.
    if (!move_to_random_adjacent_floor(mon, pos))
        move_to_random_adjacent_floor(mon, coord_def(0, 0));
}

static void catch_up_monster(monsters& mon, int turns)
{
    if (monster_is_pacified(mon))
    {
        // The draw runs from 21 to 60, so a pacified monster stays for 21 turns or fewer, leaves
        // about half the time at 41, and is certain to leave from 61.
        if (random2(40) + 21 < turns)
            monster_leaves_level(mon);
        return;
    }
    // Placed while the player arrived: it was never away.
    if (mon.flags & MF_JUST_PLACED)
        return;

    if (monster_can_regenerate(mon))
    {
        if (monster_type_in_kind_set(mon.type, 1) || mon.type == MONS_PLAYER_GHOST)
            monster_heal(mon, turns, false);
        else
        {
            // Healing is rate * turns / 50, with the remainder as the chance of one point more. A
            // regeneration chance of 10 gives a rate of 20, so 100 turns heal 40 points; the floor
            // of 5 still gives 10.
            const int rate = std::max(5, 2 * monster_regen_chance(mon));
            monster_heal(mon, divide_random_round(rate * turns, 50), false);
        }
    }

    if (monster_is_netted(mon))
        delete_enchantment(mon, ENCH_HELD);

    if (mon.alive() && monster_habitat_kind(mon) == HABITAT_LAND && !monster_is_stationary(mon)
        && !monster_is_asleep(mon) && !monster_is_paralysed(mon))
        catch_up_movement(mon, turns);

    // Enchantments run down in steps of ten turns, rounded down: 25 turns count as 2, and fewer
    // than 10 leave them alone.
    if (turns >= 10 && mon.alive())
        monster_timeout_enchantments(mon, turns / 10);
}

void catch_up_level(double elapsed)
{
    ASSERT(!yorel_state.arena);
    const int turns = static_cast<int>(elapsed / 10);

    decay_level_items(elapsed);

    // The time left must stay above 0 while the sanctuary stands, so with 30 turns left an absence
    // of 30 ends it through end_sanctuary rather than storing 0.
    if (env.sanctuary_time > 0)
    {
        if (turns < env.sanctuary_time)
            env.sanctuary_time -= turns;
        else
            end_sanctuary(false);
    }

    // Listeners get the time rounded down to whole turns, so 1234 units arrive as 1230. They run
    // before the monsters are moved or healed.
    dungeon_event_dispatcher.dispatch_event(dgn_event(DET_TURN_ELAPSED, coord_def(), turns * 10));

    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].alive())
            catch_up_monster(menv[i], turns);

    for (int c = 0; c < MAX_LEVEL_CLOUDS; ++c)
        delete_cloud(c);
}
