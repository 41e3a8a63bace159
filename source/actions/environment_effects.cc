#include "actions/environment_effects.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/corruption.h"
#include "player/player.h"
#include "world/cloud.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10501 $");

std::vector<coord_def> environment_seeds;

void rebuild_environment_seeds()
{
    environment_seeds.clear();
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const coord_def cell(x, y);
            if (!in_bounds(cell))
                continue;
            const int feat = grd(cell);
            if (feat == DNGN_LAVA || (feat == DNGN_SHALLOW_WATER && you.branch == BRANCH_SWAMP))
                environment_seeds.push_back(cell);
        }
}

void environment_effect_at(const coord_def& cell)
{
    switch (grd(cell))
    {
    case DNGN_LAVA:
        check_place_cloud_by_whose(CLOUD_BLACK_SMOKE, cell, random_range(4, 8), KC_OTHER, -1);
        break;
    case DNGN_SHALLOW_WATER:
        check_place_cloud_by_whose(CLOUD_MIST, cell, random_range(2, 5), KC_OTHER, -1);
        break;
    default:
        break;
    }
}

void environment_turn_effects()
{
    if (you.time_taken == 0)
        return;
    dungeon_event_dispatcher.notify_event(DET_TURN_ELAPSED);

    // A percentage per seed. With many seeds the number of seeds to act on
    // is worked out once instead of rolled per seed, so the cost of a turn
    // does not grow with the amount of lava.
    const int chance = you.time_taken / 2;
    const int seeds = static_cast<int>(environment_seeds.size());
    if (seeds > 50)
    {
        int picks = divide_random_round(chance * seeds, 100);
        if (one_chance_in(5))
            picks += random2(3 * picks);
        for (int i = 0; i < picks; ++i)
            environment_effect_at(environment_seeds[random2(seeds)]);
    }
    else
    {
        for (const coord_def& seed : environment_seeds)
            if (random2(100) < chance)
                environment_effect_at(seed);
    }

    run_corruption_seeds(you.time_taken);
}
