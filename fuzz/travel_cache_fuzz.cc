// The ".tc" side file of a save, read from disk as a restored game reads
// it. A refused file leaves no levels and a start-up warning; an accepted
// one keeps the cache's rules (ordinary levels only, stairs and exclusions
// on the map, n x n distances, radii in range), answers its queries, runs a
// route search over it, and writes back bytes that read back the same.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/state.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "player/player.h"
#include "travel/interlevel.h"
#include "travel/travel_cache.h"
#include "travel/waypoints.h"
#include "world/env.h"

namespace
{
void check_cache()
{
    for (const auto& entry : travel_cache.levels)
    {
        const level_travel_info& info = entry.second;
        if (entry.first.level_type != 0 || !(info.level == entry.first) || entry.first.depth < 1)
            abort();
        const size_t n = info.stairs.size();
        if (n > 0 && info.distances.size() != n * n)
            abort();
        for (const travel_stair& stair : info.stairs)
        {
            if (stair.position.x < 0 || stair.position.x >= GXM || stair.position.y < 0
                || stair.position.y >= GYM)
            {
                abort();
            }
            if (stair.distance != -1)
                abort();
            info.stair_distance(stair.position, info.stairs.front().position);
            info.destination_known(stair.position);
        }
        for (const travel_exclusion& ex : info.exclusions)
            if (ex.radius < 1 || ex.radius > LOS_RADIUS || ex.pos.x < 0 || ex.pos.x >= GXM
                || ex.pos.y < 0 || ex.pos.y >= GYM)
            {
                abort();
            }
    }
}

std::vector<unsigned char> written()
{
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    write_travel_cache(th);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string path = fuzz::write_scratch_file("fuzz.tc", data, size);
    fuzz::run_reader(
        [&]
        {
            travel_cache.clear();
            yorel_state.startup_errors.clear();
            if (!load_travel_cache_file(path))
            {
                if (!travel_cache.levels.empty() || yorel_state.startup_errors.empty())
                    abort();
                return;
            }
            check_cache();
            waypoint_count();
            update_waypoint_marks();
            print_waypoints();

            // A route search from the first waypoint's level, over what was
            // read, ends.
            travel_target target;
            target.pos = travel_cache.waypoints[0];
            plan_travel_leg(target, false);

            const std::vector<unsigned char> once = written();
            travel_cache.clear();
            tag_reader th(&once);
            read_travel_cache(th);
            if (th.damaged() || written() != once)
                abort();
        });
    travel_cache.clear();
    yorel_state.startup_errors.clear();
    return 0;
}
