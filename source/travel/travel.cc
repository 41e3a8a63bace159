#include "travel/travel.h"

#include <map>

#include "config/lua_player_modules.h"
#include "config/ylua.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/place.h"

REVISION("$Rev: 10470 $");

unsigned short level_id_packed_place(const level_id& id)
{
    return get_packed_place(id.branch, id.depth, id.level_type);
}

level_id level_id_from_packed_place(unsigned short place)
{
    level_id id;
    id.level_type = place_type(place);
    if (id.level_type == 0)
    {
        id.branch = place_branch(place);
        id.depth = place_depth(place);
    }
    return id;
}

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
    // Interim: see the header.
    if (feat == DNGN_CLOSED_DOOR)
        return true;
    return !grid_is_solid(feat) && feat != DNGN_DEEP_WATER && feat != DNGN_LAVA;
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

std::string level_text(const level_id& id, bool long_name, bool with_number)
{
    // Interim: see the header.
    return place_name(get_packed_place(id.branch, id.depth, id.level_type), long_name, with_number);
}

level_id current_level_id()
{
    level_id id;
    id.branch = you.branch;
    // The depth within the branch, from the player's absolute depth.
    id.depth = player_branch_depth();
    id.level_type = you.level_type;
    return id;
}

// Interim: see the header.
static std::map<level_pos, level_id> noted_stair_destinations;

level_id stair_destination_level(const coord_def& pos)
{
    const auto it = noted_stair_destinations.find(level_pos{current_level_id(), pos});
    return it == noted_stair_destinations.end() ? level_id() : it->second;
}

void note_stair_destination(const coord_def& pos, const level_id& destination)
{
    noted_stair_destinations[level_pos{current_level_id(), pos}] = destination;
}

void forget_stair_destinations() { noted_stair_destinations.clear(); }

void runrest::initialise()
{
    runmode = 0;
    mp = 0;
    hp = 0;
    pos.reset();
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

bool is_stair(dungeon_feature_type feat)
{
    // Interim: see the header.
    return grid_is_stone_stair(feat) || is_hatch_feature(feat) || feat == DNGN_EXIT_HELL
           || feat == DNGN_ENTER_HELL || (feat >= DNGN_ENTER_DIS && feat <= DNGN_ENTER_TARTARUS)
           || (feat >= DNGN_ENTER_ORCISH_MINES && feat <= DNGN_ENTER_SHOALS)
           || (feat >= DNGN_RETURN_FROM_ORCISH_MINES && feat <= DNGN_RETURN_FROM_SHOALS);
}

bool stair_destination_known(const coord_def& pos)
{
    return stair_destination_level(pos).depth != -1; // Interim: see the header.
}

bool is_excluded(const coord_def&)
{
    return false; // Interim: see the header.
}

bool is_exclude_root(const coord_def&)
{
    return false; // Interim: see the header.
}

// Interim: see the header for these two.
void refresh_exclusions() {}

void update_stash_tracking() {}
