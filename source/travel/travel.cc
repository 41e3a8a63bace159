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

level_id parse_level_id(const std::string& text)
{
    const std::string spec = trimmed_string(text);
    level_id id;
    const std::string::size_type colon = spec.find(':');
    if (colon == std::string::npos)
    {
        const level_kind_type kind = str_to_level_area_type(spec);
        if (kind == LEVEL_DUNGEON)
            throw make_stringf("Invalid level kind \"%s\" in spec \"%s\"", spec.c_str(),
                               spec.c_str());
        id.level_type = kind;
        id.branch = BRANCH_MAIN_DUNGEON;
        return id;
    }
    const std::string branch_name = spec.substr(0, colon);
    const branch_type branch = branch_by_name(branch_name);
    if (branch == NUM_BRANCHES)
        throw make_stringf("Invalid branch \"%s\" in spec \"%s\"", branch_name.c_str(),
                           spec.c_str());
    const std::string depth_text = trimmed_string(spec.substr(colon + 1));
    char* end = nullptr;
    const long depth = strtol(depth_text.c_str(), &end, 10);
    if (depth_text.empty() || *end || depth < 1 || depth > branches[branch].depth)
        throw make_stringf("Invalid depth for %s in spec \"%s\"", branch_name.c_str(),
                           spec.c_str());
    id.branch = branch;
    id.depth = static_cast<int>(depth);
    return id;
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
static std::map<level_position, level_id> noted_stair_destinations;

level_id stair_destination_level(const coord_def& pos)
{
    const auto it = noted_stair_destinations.find(level_position{current_level_id(), pos});
    if (it != noted_stair_destinations.end())
        return it->second;
    // What taking the stairs taught the travel cache.
    const auto level = travel_cache.find(current_level_id());
    if (level == travel_cache.end())
        return level_id();
    const stair_info* stair = level->second.stair_at(pos);
    return stair ? stair->destination.id : level_id();
}

void note_stair_destination(const coord_def& pos, const level_id& destination)
{
    noted_stair_destinations[level_position{current_level_id(), pos}] = destination;
}

void forget_stair_destinations() { noted_stair_destinations.clear(); }

void runrest::initialise()
{
    mode = 0;
    start_mp = 0;
    start_hp = 0;
    target.reset();
}

int run_feature_class(int feat)
{
    if (feat == DNGN_FLOOR || feat == DNGN_FLOOR_SPECIAL || feat == DNGN_FLOOR_RESERVED
        || feat == DNGN_UNDISCOVERED_TRAP)
    {
        return DNGN_FLOOR;
    }
    if (feat == DNGN_SECRET_DOOR || is_wall_feature(feat))
        return DNGN_ROCK_WALL;
    return feat;
}

const char* run_mode_name(int mode)
{
    switch (mode)
    {
    case -1:
        return "travel";
    case -2:
        return "explore";
    case -3:
        return "explore_greedy";
    case -4:
        return "intertravel";
    default:
        return mode > 0 ? "run" : "";
    }
}

// The feature class of a cell, walls beyond the map's edge.
static int run_class_at(const coord_def& cell)
{
    return in_bounds(cell) ? run_feature_class(grd(cell)) : DNGN_ROCK_WALL;
}

void runrest::set_check(int index, int direction)
{
    ASSERT(index >= 0 && index < 3);
    ASSERT(direction >= 0 && direction <= 7);
    const coord_def step = compass_directions[direction];
    checks[index].grid = run_class_at(you.pos() + step);
    checks[index].dx = step.x;
    checks[index].dy = step.y;
}

bool runrest::surroundings_changed() const
{
    const coord_def ahead = you.pos() + target;
    if (in_bounds(ahead) && (cgrid(ahead) != NO_CLOUD || monster_at(ahead)))
        return true;
    for (const run_check& check : checks)
        if (run_class_at(you.pos() + coord_def(check.dx, check.dy)) != check.grid)
            return true;
    return false;
}

void runrest::stop()
{
    const bool need_redraw = mode > 0 || (mode < 0 && options.travel_delay == -1);
    // Without an interpreter no user hook can be defined.
    if (mode != 0 && ylua.has_state())
        ylua.lua_call_signature("ch_stop_running", "s", run_mode_name(mode));
    mode = 0;
    // The mode is 0 first, so the action's own stop does not halt again.
    // Running never stacks on top of another action: when the current one
    // is something else, a run queued behind it is being dropped by that
    // action's own stop, which goes on without a second one.
    if (delay_queue_nonempty() && is_running_delay(current_delay_type()))
        abort_current_delay();
    if (need_redraw)
        redraw_dungeon_view(true, false);
}

int running_mode() { return you.run_info.mode; }

void halt_running() { you.run_info.stop(); }

void set_run_mode(int mode) { you.run_info.mode = mode; }

bool is_resting() { return you.run_info.mode > 0 && you.run_info.target.origin(); }

void decrement_run_count()
{
    if (you.run_info.mode > 0)
        --you.run_info.mode;
}

int direction_to_command(int dx, int dy)
{
    static const command_type by_step[3][3] = {
        // dy -1, 0, 1 for each dx -1, 0, 1
        {CMD_MOVE_UP_LEFT, CMD_MOVE_LEFT, CMD_MOVE_DOWN_LEFT},
        {CMD_MOVE_UP, CMD_NO_CMD, CMD_MOVE_DOWN},
        {CMD_MOVE_UP_RIGHT, CMD_MOVE_RIGHT, CMD_MOVE_DOWN_RIGHT},
    };
    ASSERT(dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1);
    if (dx == 0 && dy == 0)
        return you.run_info.mode == -3 ? CMD_INSPECT_FLOOR : CMD_NO_CMD;
    return by_step[dx + 1][dy + 1];
}

bool check_stop_running()
{
    runrest& run = you.run_info;
    // The first step of a run (mode 2) is never refused.
    if (run.mode > 0 && run.mode != 2 && run.surroundings_changed())
    {
        run.stop();
        return true;
    }
    return false;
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
    return stair_destination_level(pos).depth != -1; // Interim: see the header.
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

bool stash_known_at(int, int)
{
    return false; // Interim: see the header.
}

void stash_description_at(int, int)
{
    // Interim: see the header.
}

// Interim: see the header for these two.
void refresh_exclusions() {}

void update_stash_tracking() {}

explore_call last_explore_call;

void start_explore(bool greedy)
{
    // Interim: see the header.
    ++last_explore_call.starts;
    last_explore_call.greedy = greedy;
}

void explore_pickup(int picked, int refused)
{
    // Interim: see the header.
    ++last_explore_call.pickup_reports;
    last_explore_call.picked = picked;
    last_explore_call.refused = refused;
}

void start_running(runrest& run, int direction, int mode)
{
    ASSERT(direction >= 0 && direction <= 8);
    run.start_hp = you.hp;
    run.start_mp = you.mp;
    if (direction == 8)
    {
        run.target.reset();
        run.mode = mode;
    }
    else
    {
        ASSERT(direction >= 0 && direction <= 7);
        run.mode = mode;
        run.target = compass_directions[direction];
        run.set_check(0, (direction + 7) % 8);
        run.set_check(1, direction);
        run.set_check(2, (direction + 1) % 8);
    }
    queue_delay(mode == 100 ? DELAY_REST : DELAY_RUN, 1, 0, 0);
}

void start_translevel_travel(bool prompt)
{
    // Interim: see the header.
    note_interim_call("start_translevel_travel(" + std::to_string(prompt) + ")");
}

bool is_ordinary_level() { return you.level_type == LEVEL_DUNGEON; }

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

// Interim: see the header.
void marshall_level_id(tag_writer& th, const level_id& id)
{
    marshall_short(th, id.branch);
    marshall_short(th, id.depth);
    marshall_short(th, id.level_type);
}

level_id unmarshall_level_id(tag_reader& th)
{
    level_id id;
    id.branch = unmarshall_short(th);
    id.depth = unmarshall_short(th);
    id.level_type = unmarshall_short(th);
    return id;
}
