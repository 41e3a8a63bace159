#include "travel/travel_cache.h"

#include <algorithm>

#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "world/env.h"

REVISION("$Rev: 10480 $");

std::map<level_id, level_travel_info> travel_cache;

level_travel_info& get_level_info(const level_id& id)
{
    level_travel_info& info = travel_cache[id];
    info.id = id;
    return info;
}

void travel_cache_update_current()
{
    if (is_ordinary_level())
        get_level_info(current_level_id()).update();
}

const stair_info* level_travel_info::stair_at(const coord_def& pos) const
{
    for (const stair_info& stair : stairs)
        if (stair.position == pos)
            return &stair;
    return nullptr;
}

stair_info* level_travel_info::stair_at(const coord_def& pos)
{
    return const_cast<stair_info*>(static_cast<const level_travel_info*>(this)->stair_at(pos));
}

void level_travel_info::update()
{
    std::vector<stair_info> found;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const coord_def pos(x, y);
            const dungeon_feature_type feat = grd(pos);
            if (!is_stair_or_gate(feat))
                continue;
            const stair_info* known = stair_at(pos);
            stair_info stair;
            if (known && known->feature == feat)
                stair = *known;
            stair.position = pos;
            stair.feature = feat;
            found.push_back(stair);
        }
    stairs = found;
}

void level_travel_info::update_stair(const coord_def& pos, const level_position& destination,
                                     bool guess)
{
    stair_info* stair = stair_at(pos);
    if (!stair)
    {
        stair_info fresh;
        fresh.position = pos;
        fresh.feature = grd(pos);
        stairs.push_back(fresh);
        stair = &stairs.back();
    }
    if (guess && stair->destination_known() && !stair->guessed)
        return;
    stair->destination = destination;
    stair->guessed = guess;
}

void level_travel_info::clear_stairs_of_kind(dungeon_feature_type feat)
{
    for (stair_info& stair : stairs)
        if (stair.feature == feat)
        {
            stair.destination = level_position();
            stair.guessed = true;
        }
}

FixedArray<char, GXM, GYM> waypoint_marks(0);

void travel_init_new_level()
{
    forget_trap_index();
    travel_exclusions.clear();
    // Interim: see the header.
    note_interim_call("travel_init_new_level()");
}

void write_travel_cache(tag_writer&)
{
    // Interim: see the header.
}

void read_travel_cache(tag_reader&)
{
    // Interim: see the header.
}
