/*
 * Creates, shrinks and removes a sanctuary, whose cells carry one of two marks in the level's
 * remembered map and whose centre and remaining time live in env. Creation marks the disc and
 * deals with the monsters, traps, blood and clouds on it. Each decay call may lower the time, and
 * once that is down to 4 it doubles as the radius outside which marks are cleared. Early removal
 * clears everything at once and releases monsters from their flight.
 */
#include "magic/sanctuary.h"

#include <cstdlib>

#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/holy_word_torment.h"
#include "magic/spells3.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/run_state.h"
#include "player/skills2.h"
#include "religion/conduct.h"
#include "religion/religion.h"
#include "travel/running.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/traps.h"

REVISION("$Rev: 10345 $");

// The radius of a new sanctuary.
static constexpr int SANCTUARY_RADIUS = 5;

void clear_sanctuary_marks(const coord_def& cell)
{
    env.remembered_map(cell).flags &= ~(MAP_SANCTUARY_1 | MAP_SANCTUARY_2);
}

uint32_t sanctuary_pattern_mark(int pattern, int dx, int dy)
{
    const int dist = dx * dx + dy * dy;
    bool first = false;
    switch (pattern)
    {
    case 0: // rays
        first = (dx == 0 || dy == 0 || dx == dy || dx == -dy);
        break;
    case 1: // rings
        // Works on squared distance: offset (2,1) gives 5 and (4,0) gives 16, both the first mark,
        // while (3,0) gives 9 and the centre gives 0, both the second.
        first = (dist >= 16 && dist <= 25) || (dist >= 1 && dist <= 6);
        break;
    case 2: // checkers
        // The second mark falls only where both offsets are odd: (1,1) gets it, (1,2) does not.
        first = !(std::abs(dx) % 2 == 1 && std::abs(dy) % 2 == 1);
        break;
    default: // diamond
        // Offset (3,1) sums to 4 and gets the first mark; (2,2) also sums to 4 but lies on a
        // diagonal, so it gets the second, as does the centre.
        first = std::abs(dx) + std::abs(dy) < 5 && dx != dy && dx != -dy;
        break;
    }
    return first ? MAP_SANCTUARY_1 : MAP_SANCTUARY_2;
}

// Drives a monster on a new sanctuary cell: an ally comes to the player, a
// mimic is alerted, anything else the sanctuary can scare flees. True when
// it counts as scared.
static bool sanctuary_affects_monster(monsters& mon)
{
    if (monster_is_friendly(mon))
    {
        mon.foe = MHITYOU;
        mon.target = you.pos();
        mon.behaviour = BEH_SEEK;
        monster_event(mon, MEV_REEVALUATE, MHITYOU, coord_def(0, 0), true);
        return false;
    }
    if (monster_is_peaceful(mon))
        return false;
    if (mons_is_mimic(mon.type))
    {
        alert_mimic(mon);
        return you.can_see(&mon);
    }
    if (!sanctuary_can_scare(mon))
        return false;
    monster_flee_sanctuary(mon);
    // The count feeds the messages, so a monster must really be fleeing and be visible to the
    // player.
    return monster_is_fleeing(mon) && you.can_see(&mon);
}

bool cast_sanctuary()
{
    if (env.sanctuary_time)
        return false;

    if (square_silenced(you.pos()))
        mpr("You are suddenly bathed in radiance!");
    else
        mpr("You hear a choir sing!", MSGCH_SOUND);

    you.flash_colour = WHITE;
    redraw_dungeon_view(true, true);

    // Runs before the time and the marks are set, so the holy word does not yet act on sanctuary
    // ground.
    holy_word_area(100, HOLY_WORD_ZIN, you.pos(), true, nullptr);

    you.pet_target = MHITYOU;
    env.sanctuary_pos = you.pos();
    // Integer division: skill 9 gives 4 + 7 = 11 and no skill gives 7. The start is thus above 4,
    // where the disc keeps its full size.
    env.sanctuary_time = you.skills[SK_INVOCATIONS] / 2 + 7;

    int blood = 0, traps = 0, clouds = 0, scared = 0;
    monsters* seen_mon = nullptr;
    for (radius_iterator ri(you.pos(), SANCTUARY_RADIUS, false, false); ri; ++ri)
    {
        const coord_def cell = *ri;
        if (halo_distance(cell, SANCTUARY_RADIUS) == -1)
            continue;

        // Must come before the blood flag is cleared below. Blood goes from each marked cell, but
        // only what the player sees is counted.
        if (cell_is_bloody(cell) && player_sees_cell(cell))
            ++blood;

        trap_record* trap = trap_on_square(cell);
        if (trap && !trap->is_known())
        {
            show_trap_feature(*trap);
            ++traps;
        }

        const int pattern = random2(4);
        const coord_def d = cell - you.pos();
        remembered_cell& remembered = env.remembered_map(cell);
        remembered.flags |= sanctuary_pattern_mark(pattern, d.x, d.y);
        remembered.flags &= ~MAP_BLOODY_FLAG;

        if (monsters* mon = monster_at(cell))
            if (sanctuary_affects_monster(*mon))
            {
                ++scared;
                seen_mon = mon;
            }

        const int cloud = env.cgrid(cell);
        if (cloud != NO_CLOUD && !is_harmless_cloud(env.cloud[cloud].type))
        {
            delete_cloud(cloud);
            if (player_sees_cell(cell))
                ++clouds;
        }
    }

    if (traps)
        mpr("By Zin's power hidden traps are revealed to you.", MSGCH_GOD);
    if (clouds == 1)
        mpr("By Zin's power the foul cloud within the sanctuary is swept away.", MSGCH_GOD);
    else if (clouds > 1)
        mpr("By Zin's power all foul fumes within the sanctuary are swept away.", MSGCH_GOD);
    if (blood)
        mpr("By Zin's power all blood is cleared from the sanctuary.", MSGCH_GOD);
    // With a count of 1, seen_mon is exactly the monster that was counted, so it can be named.
    if (scared == 1 && seen_mon)
        monster_message(*seen_mon, " turns to flee the light!");
    else if (scared > 1)
        mpr("The monsters scatter in all directions!");
    return true;
}

void shrink_sanctuary()
{
    int& t = env.sanctuary_time;
    if (t <= 0)
        return;
    // From 7 the calls give 6, 5 and then 4, and only the last goes on to shrink the disc. From 4
    // down, a call has one chance in three of changing nothing.
    if (t > 4)
    {
        if (--t > 4)
            return;
    }
    else if (one_chance_in(3))
        return;
    else
        --t;

    // Tested before any marks are cleared, so a player running on the outermost cells is still
    // stopped.
    if (running_mode() != 0 && cell_in_sanctuary(you.pos()))
    {
        mpr("The sanctuary starts shrinking.", MSGCH_DURATION);
        halt_running();
    }

    const coord_def centre = env.sanctuary_pos;
    // The time falls by one per step, so searching one cell beyond the new radius is enough. At
    // time 4, offset (4,0) stays with 16, while (4,1) goes with 17.
    for (radius_iterator ri(centre, t + 1, true, false); ri; ++ri)
        if (distance_squared(*ri, centre) > t * t)
            clear_sanctuary_marks(*ri);

    // The centre's distance of 0 is never above t * t, so the loop leaves its mark for this step.
    if (t == 0)
    {
        if (map_bounds(centre))
        {
            clear_sanctuary_marks(centre);
            if (player_sees_cell(centre))
                mpr("The sanctuary disappears.", MSGCH_DURATION);
        }
    }
}

bool end_sanctuary(bool revoked_by_god)
{
    env.sanctuary_time = 0;
    const coord_def centre = env.sanctuary_pos;
    if (!map_bounds(centre))
        return false;

    bool seen_change = false;
    // Searches the full starting radius whatever the time was; cells already released are passed
    // over.
    for (radius_iterator ri(centre, SANCTUARY_RADIUS, true, false); ri; ++ri)
        if (cell_in_sanctuary(*ri))
        {
            clear_sanctuary_marks(*ri);
            seen_change |= player_sees_cell(*ri);
        }
    // An off-map centre means no sanctuary, so a second call returns false early.
    env.sanctuary_pos = coord_def(-1, -1);

    if (revoked_by_god)
    {
        if (seen_change)
            god_message(" revokes the gift of sanctuary.", GOD_ZIN);
        apply_god_conduct(CONDUCT_ALLY_DIED, 3, true);
    }

    // Covers the whole level, since monsters that fled may be far outside the disc.
    for (monsters& mon : menv)
        if (mon.alive())
            monster_stop_fleeing_sanctuary(mon);

    if (running_mode() != 0)
        halt_running();
    return true;
}
