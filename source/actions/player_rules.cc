/*
 * Applies berserk rage, searches for hidden doors and traps, and picks a random free floor square.
 * Rage works on the player's durations, strength and hit points, in an order that matters for the
 * hit point limit. A search visits the cells in reach, rolls for each hidden feature it can see,
 * and passes a found door to the function that opens or closes it.
 */
#include "actions/player_rules.h"

#include <algorithm>

#include "config/options.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster_record.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player/player_stats.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_losses.h"
#include "player_rules/skills.h"
#include "world/env.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10470 $");

bool player_go_berserk(bool voluntary)
{
    ASSERT(!yorel_state.arena);
    if (!player_can_go_berserk(voluntary))
        return false;

    mpr("A red film seems to cover your vision as you go berserk!");
    mpr("You feel yourself moving faster!");
    mpr("You feel mighty!");

    // Adds 20 to 38 turns, weighted towards the middle.
    you.duration[DUR_BERSERKER] += 20 + random2avg(19, 2);

    // The maximum is recomputed once the rage is running and before the clamp, so the doubled hit
    // points are held to the raging maximum.
    recompute_max_hp();
    you.hp *= 2;
    player_clamp_hp(you.hp_max);
    you.redraw_hp = true;

    // The strength bonus is given only when no might is active, so it cannot stack; might already
    // running is just prolonged.
    if (you.duration[DUR_MIGHT] == 0)
        player_modify_stat(STAT_STR, 5, true, "going berserk");
    you.duration[DUR_MIGHT] += you.duration[DUR_BERSERKER];
    player_haste(you.duration[DUR_BERSERKER]);

    if (you.berserk_penalty != -1)
        you.berserk_penalty = 0;
    count_tutorial_action(options.tutorial.berserk_count);
    return true;
}

void open_found_secret_door(const coord_def& cell)
{
    ASSERT(grd(cell) == DNGN_SECRET_DOOR);
    // A door found in a clear wall stays see-through: it is left open.
    grd(cell) = grid_is_opaque(adjacent_wall_feature(cell)) ? DNGN_CLOSED_DOOR : DNGN_OPEN_DOOR;
    redraw_dungeon_view(true, false);
    tutorial_hint(TEV_SECRET_DOOR_FOUND, cell);
}

int searches_made = 0;

void search_for_hidden_features(bool only_adjacent)
{
    ASSERT(!yorel_state.arena);
    ++searches_made;
    const int skill = you.skills[SK_TRAPS_DOORS];
    // Skill 5 reaches 3 cells and skill 9 or more reaches 5; skill 0 gives 0, which is raised to 1
    // below.
    int reach = std::min(5, (skill + 1) / 2);
    if (only_adjacent && reach > 1)
        reach = 1;
    if (reach < 1)
        reach = 1;

    for (radius_iterator ri(you.pos(), reach); ri; ++ri)
    {
        const coord_def cell = *ri;
        if (!player_sees_cell_no_trans(cell))
            continue;
        // The player's own cell counts as distance 1, which keeps the divisor below positive.
        const int distance = std::max(1, grid_distance(cell, you.pos()));
        // With skill 9 the chance is 10 in 17 at distance 1, 4 in 17 at distance 2 and 2 in 17 at
        // distance 3. Even skill 0 leaves 1 in 17.
        const int effective = skill / (2 * distance - 1);

        if (grd(cell) == DNGN_SECRET_DOOR && x_in_y_chance(effective + 1, 17))
        {
            mpr("You found a secret door!");
            open_found_secret_door(cell);
        }
        else if (grd(cell) == DNGN_UNDISCOVERED_TRAP && x_in_y_chance(effective + 1, 17))
        {
            trap_record* trap = trap_on_square(cell);
            if (!trap)
            {
                // A hidden trap feature without its record is only a floor.
                grd(cell) = DNGN_FLOOR;
                continue;
            }
            show_trap_feature(*trap);
            mpr("You found a trap!");
            tutorial_hint(TEV_TRAP_FOUND, cell);
        }
        else
            continue;
        // Only a find trains the skill; cells without one have already moved on.
        practise_skill(SK_TRAPS_DOORS, coinflip() ? 2 : 1);
    }
}

coord_def random_free_adjacent_floor(const coord_def& centre)
{
    coord_def choice(-1, -1);
    int seen = 0;
    // The counter rises only for suitable cells, as it is tested last. The second replaces the
    // first with chance 1/2, the third with 1/3, so all are equally likely without a list.
    for (radius_iterator ri(centre, 1, true, false, true); ri; ++ri)
        if (in_bounds(*ri) && grd(*ri) == DNGN_FLOOR && !monster_at(*ri) && one_chance_in(++seen))
            choice = *ri;
    return choice;
}
