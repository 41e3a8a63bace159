// The helpers that spells, abilities, god powers and cards share to apply one
// effect to many cells, to ask for a direction or a target, and to spread
// clouds. Each effect is one cell callback; these decide which cells it is
// called for and add up what it answers.
#include "magic/spl-util-area.h"

#include "magic/spl-util.h"

#include <algorithm>

#include "actions/target_choice.h"
#include "combat/beam.h"
#include "foundation/coord.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/runtime_rand.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/mon_messages.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10531 $");

int apply_to_visible_squares(cell_func cf, int power, bool ignore_visibility, actor* agent)
{
    int total = 0;
    for (radius_iterator ri(you.pos(), LOS_RADIUS); ri; ++ri)
    {
        // A cell seen only through glass is out of reach of the effect.
        if (!ignore_visibility && !player_sees_cell_no_trans(*ri))
            continue;
        total += cf(*ri, power, 0, agent);
    }
    return total;
}

int apply_area_square(cell_func cf, const coord_def& where, int power, actor* agent)
{
    int total = 0;
    for (radius_iterator ri(where, 1, true, false); ri; ++ri)
        total += cf(*ri, power, 0, agent);
    return total;
}

int apply_area_around_square(cell_func cf, const coord_def& where, int power, actor* agent)
{
    int total = 0;
    for (radius_iterator ri(where, 1, true, false, true); ri; ++ri)
        total += cf(*ri, power, 0, agent);
    return total;
}

int apply_random_around_square(cell_func cf, const coord_def& where, bool exclude_centre, int power,
                               int number_of_targets, actor* agent)
{
    if (number_of_targets <= 0)
        return 0;
    if (number_of_targets >= 9 && !exclude_centre)
        return apply_area_square(cf, where, power, agent);
    if (number_of_targets >= 8 && exclude_centre)
        return apply_area_around_square(cf, where, power, agent);

    // Reservoir sampling over the occupied cells: each of them ends up in the
    // list with the same chance.
    coord_def targs[8];
    int candidates = 0;
    for (radius_iterator ri(where, 1, true, false, exclude_centre); ri; ++ri)
    {
        if (!monster_at(*ri) && *ri != you.pos())
            continue;
        ++candidates;
        if (candidates <= number_of_targets)
            targs[candidates - 1] = *ri;
        else if (x_in_y_chance(number_of_targets, candidates))
            targs[random2(number_of_targets)] = *ri;
    }

    const int count = std::min(number_of_targets, candidates);
    int total = 0;
    for (int i = 0; i < count; ++i)
    {
        ASSERT(!targs[i].origin());
        total += cf(targs[i], power, 0, agent);
    }
    return total;
}

int apply_area_within_radius(cell_func cf, const coord_def& where, int power, int radius, int aux,
                             actor* agent)
{
    int total = 0;
    for (radius_iterator ri(where, radius, false, false); ri; ++ri)
        total += cf(*ri, power, aux, agent);
    return total;
}

int spell_direction_prompt(cell_func cf, int power, actor* agent)
{
    mpr("Which direction? [ESC to cancel]", MSGCH_PROMPT);

    target_choice spd;
    choose_target(spd, RESTRICT_DIRECTION, TARG_ENEMY, -1, false, true, true, false);
    if (!spd.valid)
    {
        stock_message(STOCK_OK_THEN);
        return -1;
    }

    const int result = cf(you.pos() + spd.delta, power, 1, agent);
    if (result == 0)
        stock_message(STOCK_NOTHING_HAPPENS);
    return result;
}

bool spell_direction(target_choice& spelld, beam& pbolt, int restriction, int mode, int range,
                     bool needs_path, bool may_target_monster, bool may_target_self,
                     const char* prompt, bool cancel_at_self)
{
    if (restriction != RESTRICT_DIRECTION)
        print_current_target();

    if (range < 1)
        range = pbolt.range < 1 ? LOS_RADIUS : pbolt.range;

    choose_target(spelld, restriction, mode, range, false, needs_path, may_target_monster,
                  may_target_self, prompt, nullptr, cancel_at_self);
    if (!spelld.valid)
    {
        stock_message(STOCK_OK_THEN);
        return false;
    }

    pbolt.set_target(spelld);
    pbolt.source = you.pos();
    return true;
}

bool spread_cloud_square(cloud_cell_action action, const coord_def& where, int power,
                         int spread_rate, int type, int whose, int killer)
{
    // The walk may step past the edge of the map from a border cell.
    if (!map_bounds(where) || grid_is_solid(grd(where)) || cgrid(where) != NO_CLOUD)
        return false;
    action(where, power, spread_rate, type, whose, killer);
    return true;
}

void spread_cloud_area(cloud_cell_action action, const coord_def& centre, int power, int number,
                       int type, int whose, int killer, int spread_rate)
{
    if (number <= 0)
        return;
    // No spread places more clouds than the level holds: past that each
    // would take the place of one placed before it, on without end once
    // the level is full, and the spread goes one call deeper for each.
    number = std::min(number, MAX_LEVEL_CLOUDS);
    if (spread_cloud_square(action, centre, power, spread_rate, type, whose, killer))
        --number;
    if (number == 0)
        return;

    // The neighbours take one cloud each, straight ones before diagonal ones.
    int hits[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int total_hits = 0;
    int straight[4] = {2, 6, 4, 0};
    int diagonal[4] = {1, 3, 5, 7};
    for (int* group : {straight, diagonal})
    {
        runtime_shuffle(group, 4);
        for (int i = 0; i < 4 && number > 0; ++i)
        {
            const int dir = group[i];
            if (spread_cloud_square(action, centre + compass_directions[dir], power, spread_rate,
                                    type, whose, killer))
            {
                ++hits[dir];
                ++total_hits;
                --number;
            }
        }
    }

    // What is left is shared out among the directions that took a cloud, and
    // spreads on from there.
    int order[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    runtime_shuffle(order, 8);
    for (int i = 0; i < 8 && number > 0; ++i)
    {
        const int dir = order[i];
        if (hits[dir] == 0)
            continue;
        const int share = number / total_hits;
        --total_hits;
        number -= share;
        spread_cloud_area(action, centre + compass_directions[dir], power, share, type, whose,
                          killer, spread_rate);
    }
}
