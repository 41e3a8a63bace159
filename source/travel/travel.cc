#include "travel/travel.h"

#include "config/lua_player_modules.h"
#include "config/ylua.h"
#include "player/player.h"
#include "world/place.h"

bool is_stair_or_gate(dungeon_feature_type feat)
{
    // Interim: see the header.
    const int f = feat;
    return f == 70 || f == 71 || (f >= 81 && f <= 89) || (f >= 92 && f <= 97)
           || (f >= 99 && f <= 101) || (f >= 110 && f <= 123) || (f >= 130 && f <= 143) || f == 160
           || f == 161;
}

bool is_traversable(int feat)
{
    return !grid_is_solid(feat); // Interim: see the header.
}

int level_id::absolute_depth() const
{
    switch (level_type)
    {
    case LEVEL_DUNGEON:
        return branch_absolute_depth(branch, depth);
    case LEVEL_ABYSS:
        return 51;
    case LEVEL_PANDEMONIUM:
        return 52;
    default:
        return you.your_level;
    }
}

level_id current_level_id()
{
    level_id id;
    id.branch = you.branch;
    id.depth = you.your_level + 1;
    id.level_type = you.level_type;
    return id;
}

level_id stair_destination_level(const coord_def&)
{
    // Interim: see the header.
    return level_id();
}

void runrest::initialise()
{
    runmode = 0;
    mp = 0;
    hp = 0;
    pos.reset();
}

void init_travel_terrain()
{
    // Interim: no travel terrain table exists yet.
}

int running_mode()
{
    // Interim: see the header.
    return you.run_info.runmode;
}

void halt_running()
{
    // Interim: see the header.
}

std::string stash_annotate_item(const item_record& item)
{
    // Interim: see the header. Items go to scripts as light userdata; the
    // item functions accept this one item, and only while the hook runs.
    std::string text;
    const item_record* outer = set_lua_restricted_item(&item);
    const bool called = ylua.lua_call_signature("ch_stash_search_annotate_item", "u>s",
                                                const_cast<item_record*>(&item), &text);
    set_lua_restricted_item(outer);
    return called ? text : "";
}

// Interim: see the header for these two.
void refresh_exclusions()
{
}

void update_stash_tracking()
{
}
