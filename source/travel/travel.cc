#include "travel/travel.h"

#include <cstdlib>
#include <map>

#include "config/lua_player_modules.h"
#include "config/options.h"
#include "config/ylua.h"
#include "files/tags.h"
#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "game/command.h"
#include "game/delay.h"
#include "game/globals.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "travel/travel_cache.h"
#include "view/map_knowledge.h"
#include "view/view.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/place.h"
#include "world/terrain.h"
#include <algorithm>

REVISION("$Rev: 10470 $");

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

bool is_gate(int feat)
{
    switch (feat)
    {
    case DNGN_ENTER_HELL:
    case DNGN_ENTER_LABYRINTH:
    case DNGN_ENTER_DIS:
    case DNGN_ENTER_GEHENNA:
    case DNGN_ENTER_COCYTUS:
    case DNGN_ENTER_TARTARUS:
    case DNGN_ENTER_ABYSS:
    case DNGN_EXIT_ABYSS:
    case DNGN_ENTER_PANDEMONIUM:
    case DNGN_EXIT_PANDEMONIUM:
    case DNGN_TRANSIT_PANDEMONIUM:
    case DNGN_ENTER_ZOT:
    case DNGN_RETURN_FROM_ZOT:
    case DNGN_ENTER_PORTAL_VAULT:
    case DNGN_EXIT_PORTAL_VAULT:
        return true;
    default:
        return false;
    }
}

bool is_altar(int feat) { return altar_feature_god(feat) != 0; }

travel_start_call last_travel_start;

void start_travel(const coord_def& cell)
{
    // Interim: see the header.
    ++last_travel_start.count;
    last_travel_start.cell = cell;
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
    // Interim: see the header.
    const auto level = travel_cache.find(current_level_id());
    if (level == travel_cache.end())
        return false;
    const stair_info* stair = level->second.stair_at(pos);
    return stair && stair->destination_known();
}

bool is_excluded(const coord_def&)
{
    return false; // Interim: see the header.
}

// Interim: the centres and radii of the exclusions of the current level.
struct exclusion_root
{
    coord_def pos;
    int radius = 8;
};
static std::vector<exclusion_root> exclusion_roots;

static std::vector<exclusion_root>::iterator find_exclusion(const coord_def& pos)
{
    return std::find_if(exclusion_roots.begin(), exclusion_roots.end(),
                        [&pos](const exclusion_root& root) { return root.pos == pos; });
}

bool is_exclude_root(const coord_def& pos) { return find_exclusion(pos) != exclusion_roots.end(); }

int exclude_radius_at(const coord_def& pos)
{
    const auto at = find_exclusion(pos);
    return at == exclusion_roots.end() ? -1 : at->radius;
}

void toggle_exclude(const coord_def& pos)
{
    // Interim: see the header.
    const auto at = find_exclusion(pos);
    if (at == exclusion_roots.end())
        exclusion_roots.push_back({pos, 8});
    else
        exclusion_roots.erase(at);
}

void cycle_exclude_radius(const coord_def& pos)
{
    // Interim: see is_excluded in the header; the minimap and the travel
    // cache do not learn of the change yet.
    const auto at = find_exclusion(pos);
    if (at == exclusion_roots.end())
        return;
    if (at->radius == 1)
        exclusion_roots.erase(at);
    else if (at->radius == 8)
        at->radius = 1;
}

void clear_excludes()
{
    // Interim: see is_excluded in the header; the minimap and the travel
    // cache do not learn of the change yet.
    if (!level_allows_mapping())
        return;
    while (!exclusion_roots.empty())
        toggle_exclude(exclusion_roots.back().pos);
}

int waypoint_at(const coord_def&)
{
    return 0; // Interim: see the header.
}

void refresh_exclusions()
{
    // Interim: see the header.
}

explore_call last_explore_call;

void start_explore(bool greedy)
{
    // Interim: see the header.
    ++last_explore_call.starts;
    last_explore_call.greedy = greedy;
}

void forget_recent_moves()
{
    // Interim: see the header.
}

void explore_pickup(int picked, int refused)
{
    // Interim: see the header.
    ++last_explore_call.pickup_reports;
    last_explore_call.picked = picked;
    last_explore_call.refused = refused;
}

void start_translevel_travel(bool prompt)
{
    // Interim: see the header.
    note_interim_call("start_translevel_travel(" + std::to_string(prompt) + ")");
}

void assign_waypoint(int x, int y)
{
    // Interim: see the header.
    note_interim_call("assign_waypoint(" + std::to_string(x) + "," + std::to_string(y) + ")");
}

void exclusion_los_update(const std::vector<coord_def>&) {}

void exclusion_los_update_cell(const coord_def&) {}

void find_travel_path(const coord_def&, std::vector<coord_def>* features)
{
    // Interim: see the header.
    if (!features)
        return;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const coord_def cell(x, y);
            const int object = remembered_object_at(cell);
            if (object > 0 && object < NUM_REAL_FEATURES && is_stair_or_altar_feature(object))
                features->push_back(cell);
        }
}

void order_travel_features(std::vector<coord_def>& features)
{
    // Interim: see the header.
    const coord_def origin = you.pos();
    std::stable_sort(features.begin(), features.end(),
                     [&origin](const coord_def& a, const coord_def& b)
                     {
                         const int da = grid_distance(a, origin), db = grid_distance(b, origin);
                         if (da != db)
                             return da < db;
                         return a.y != b.y ? a.y < b.y : a.x < b.x;
                     });
}
