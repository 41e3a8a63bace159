/*
 * Classifies dungeon features by their numbers, translates between features and their names, and
 * reads the terrain and actors of cells. Most predicates compare against number ranges, so the
 * order of the feature list is part of their logic. Key names come from a table built from that
 * list, while descriptions are looked up in a map that init_feature_name_map must fill first. The
 * flood fills share the level's grid and markers and collect cells into a set owned by the caller,
 * which also serves as their record of visited cells.
 */
#include "world/terrain.h"

#include <algorithm>
#include <map>
#include <vector>

#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/mapmark.h"

REVISION("$Rev: 10470 $");

namespace
{
struct feature_key
{
    int feat;
    const char* key;
};
} // namespace

static const feature_key feature_keys[] = {
#define DUNGEON_FEATURE_KEY(enumerator, number, key) {enumerator, key},
    DUNGEON_FEATURE_LIST(DUNGEON_FEATURE_KEY)
#undef DUNGEON_FEATURE_KEY
};

// The key of every number 0..207, empty where the table has none.
static const std::vector<const char*>& key_by_number()
{
    // Built once, on the first call. Numbers missing from the list, such as 13, keep the empty
    // text, so callers get a valid pointer for them too.
    static const std::vector<const char*> keys = []
    {
        std::vector<const char*> k(NUM_REAL_FEATURES, "");
        for (const feature_key& fk : feature_keys)
            k[fk.feat] = fk.key;
        return k;
    }();
    return keys;
}

// Lowercase description to feature. It stays empty until init_feature_name_map runs, and until
// then feature_by_description finds nothing.
static std::map<std::string, dungeon_feature_type> feature_name_map;

const char* feature_key_name(int feat)
{
    if (feat < 0 || feat >= NUM_REAL_FEATURES)
        return "";
    return key_by_number()[feat];
}

dungeon_feature_type feature_by_key_name(const std::string& name)
{
    if (name.empty())
        return DNGN_UNSEEN;
    // An unknown name gives the same result as the key "unseen", so callers cannot tell the two
    // apart by the value alone.
    for (const feature_key& fk : feature_keys)
        if (name == fk.key)
            return static_cast<dungeon_feature_type>(fk.feat);
    return DNGN_UNSEEN;
}

bool is_stone_feature(int feat)
{
    // The range 6 to 12 takes in rock, stone and permarock, opaque and clear, and the idol; wax
    // (3), metal (4) and green crystal (5) are left out.
    return feat == DNGN_SECRET_DOOR || (feat >= DNGN_ROCK_WALL && feat <= DNGN_ORCISH_IDOL)
           || feat == DNGN_GRANITE_STATUE;
}

bool grid_is_staircase(int feat)
{
    if (grid_is_stone_stair(feat))
        return true;
    // The gates of Zot are not staircases, though they are taken like one.
    if (feat == DNGN_ENTER_ZOT || feat == DNGN_RETURN_FROM_ZOT)
        return false;
    // Reached by the branch stairs; the gates of Zot lie inside these two ranges, which is why
    // they are turned away first.
    return is_branch_stair_down_feature(feat) || is_branch_stair_up_feature(feat);
}

bool is_special_area_entrance(int feat)
{
    return feat == DNGN_ENTER_HELL || feat == DNGN_ENTER_LABYRINTH || feat == DNGN_ENTER_ABYSS
           || feat == DNGN_ENTER_PANDEMONIUM || feat == DNGN_ENTER_PORTAL_VAULT;
}

command_type grid_stair_direction(int feat)
{
    // A shop is entered with the up command.
    if (feat == DNGN_EXIT_HELL || feat == DNGN_ENTER_SHOP
        || (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_ESCAPE_HATCH_UP)
        || is_branch_stair_up_feature(feat) || feat == DNGN_EXIT_PORTAL_VAULT)
    {
        return CMD_GO_UPSTAIRS;
    }
    // The first range, 81 to 85, covers the labyrinth, the stone stairs down and the hatch down.
    // The ranges 92 to 97 and 99 to 101 leave out the stone arch at 98, which has no direction.
    // The exits from the Abyss and Pandemonium also count as down.
    if (feat == DNGN_ENTER_HELL || (feat >= DNGN_ENTER_LABYRINTH && feat <= DNGN_ESCAPE_HATCH_DOWN)
        || (feat >= DNGN_ENTER_DIS && feat <= DNGN_EXIT_ABYSS)
        || (feat >= DNGN_ENTER_PANDEMONIUM && feat <= DNGN_TRANSIT_PANDEMONIUM)
        || is_branch_stair_down_feature(feat) || feat == DNGN_ENTER_PORTAL_VAULT)
    {
        return CMD_GO_DOWNSTAIRS;
    }
    return CMD_NO_CMD;
}

bool is_stair_or_altar_feature(int feat)
{
    return grid_stair_direction(feat) != CMD_NO_CMD || altar_feature_god(feat) != 0;
}

actor* actor_on_square(const coord_def& pos)
{
    if (!in_bounds(pos))
        return nullptr;
    // The player is tested before the monster grid, so on the player's own square the player is
    // the result.
    if (pos == you.pos())
        return &you;
    const int index = mgrd(pos);
    // The index is checked before menv is read, and a monster that is no longer alive counts as an
    // empty square.
    if (index >= 0 && index < MAX_MONSTERS && menv[index].alive())
        return &menv[index];
    return nullptr;
}

dungeon_feature_type feature_at(const feature_grid& grid, const coord_def& pos)
{
    const dungeon_feature_type feat = grid(pos);
    return feat == DNGN_SECRET_DOOR ? adjacent_wall_feature(pos) : feat;
}

dungeon_feature_type grd_at(const coord_def& pos) { return feature_at(grd, pos); }

int view_grid_feature_at(const coord_def& show_pos)
{
    if (show_pos.x < 0 || show_pos.y < 0 || show_pos.x >= ENV_SHOW_DIAMETER
        || show_pos.y >= ENV_SHOW_DIAMETER)
    {
        return DNGN_UNSEEN;
    }
    const int object = env.player_los_grid(show_pos);
    if (object != DNGN_SECRET_DOOR)
        return object;
    // Turns the show position back into a map cell: with an offset of 9 and the player at (30,20),
    // show position (10,9) is map cell (31,20).
    return adjacent_wall_feature(you.pos() + show_pos
                                 - coord_def(ENV_SHOW_OFFSET, ENV_SHOW_OFFSET));
}

dungeon_feature_type adjacent_wall_feature(const coord_def& pos)
{
    // NUM_FEATURES is larger than any wall and stands for "none found". Opaque walls have lower
    // numbers than clear ones, so beside stone (7) and clear rock (9) the result is stone.
    int best = NUM_FEATURES;
    const coord_def steps[] = {coord_def(1, 0), coord_def(-1, 0), coord_def(0, 1),
                               coord_def(0, -1)};
    for (const coord_def& step : steps)
    {
        const coord_def c = pos + step;
        if (!map_bounds(c))
            continue;
        const int feat = grd(c);
        if (is_wall_feature(feat))
            best = std::min(best, feat);
    }
    return static_cast<dungeon_feature_type>(best == NUM_FEATURES ? DNGN_ROCK_WALL : best);
}

bool grid_is_solid_at(const coord_def& pos) { return grid_is_solid(grd(pos)); }

bool grid_is_solid_xy(int x, int y) { return grid_is_solid(grd[x][y]); }

void get_door_description(int door_size, std::string& adjective, std::string& noun)
{
    // Size 1 is a "door", 2 a "large door", 3 a "gate" and 4 or more a "huge gate". A non-empty
    // adjective ends in a space, so the two texts can simply be joined.
    if (door_size <= 0)
    {
        adjective = "miniscule ";
        noun = "buggy door";
    }
    else if (door_size <= 2)
    {
        adjective = door_size == 2 ? "large " : "";
        noun = "door";
    }
    else
    {
        adjective = door_size == 3 ? "" : "huge ";
        noun = "gate";
    }
}

void connected_door_cells(const coord_def& pos, int feature, std::set<coord_def>& cells)
{
    // An explicit stack: a long wall of one feature would recurse deeply.
    std::vector<coord_def> todo{pos};
    while (!todo.empty())
    {
        const coord_def c = todo.back();
        todo.pop_back();
        // The set doubles as the visited list, which is what ends the loop; cells the caller
        // already put in it are not spread from again.
        if (!map_bounds(c) || grd(c) != feature || cells.count(c))
            continue;
        if (!env.markers.marker_property_at(c, MARKER_ANY, "connected_exclude").empty())
        {
            if (cells.empty())
                cells.insert(c);
            continue;
        }
        cells.insert(c);
        todo.push_back(c + coord_def(1, 0));
        todo.push_back(c + coord_def(-1, 0));
        todo.push_back(c + coord_def(0, 1));
        todo.push_back(c + coord_def(0, -1));
    }
}

std::string item_fall_sound(int feat)
{
    if (feat == DNGN_DEEP_WATER)
        return "You hear a splash.";
    if (feat == DNGN_LAVA)
        return "You hear a sizzling splash.";
    return "You hear a crunching noise.";
}

std::string stair_climb_verb(int grid)
{
    // The parameter's name is part of the assertion's text.
    ASSERT(grid_stair_direction(grid) != CMD_NO_CMD);
    // What is neither staircase nor hatch but still has a direction, such as a portal, a gate of
    // Zot or a shop, is passed through.
    if (grid_is_staircase(grid))
        return "climb";
    if (is_hatch_feature(grid))
        return "use";
    return "pass through";
}

std::string feature_preposition(int feat, bool active, const actor* who)
{
    // Without an actor the wording is that for someone airborne.
    const bool airborne = !who || who->airborne();
    const command_type dir = grid_stair_direction(feat);

    if (dir == CMD_NO_CMD)
    {
        // Features without a direction end in this block. For an altar and an actor on the ground
        // the result is "onto" when active and "under" when passive.
        if (feat == DNGN_STONE_ARCH)
            return "beside";
        if (grid_is_solid(feat))
            return active ? "inside" : "around";
        if (!airborne)
        {
            if (feat == DNGN_LAVA || is_water_feature(feat))
                return active ? "into" : "around";
            return active ? "onto" : "under";
        }
        return active ? "over" : "beneath";
    }
    // Tested before airborne, because a hatch in the ceiling is above a flying actor as well.
    if (dir == CMD_GO_UPSTAIRS && feat == DNGN_ESCAPE_HATCH_UP)
        return active ? "under" : "above";
    if (airborne)
        return active ? "over" : "beneath";
    if (dir == CMD_GO_DOWNSTAIRS && (grid_is_staircase(feat) || is_hatch_feature(feat)))
        return active ? "onto" : "beneath";
    // Left for grounded actors at stairs up, gates, portals and shops; the active flag makes no
    // difference here.
    return "beside";
}

void init_feature_name_map()
{
    // Clearing first lets the function be called again without keeping old texts, which emplace
    // would not overwrite.
    feature_name_map.clear();
    for (int feat = 0; feat < NUM_FEATURES; ++feat)
    {
        const std::string desc = lowercase_string(
            describe_feature_type(feat, TRAP_TYPE_UNKNOWN, false, DESC_PLAIN, true, false));
        // emplace keeps the first (lowest) feature of a shared text.
        feature_name_map.emplace(desc, static_cast<dungeon_feature_type>(feat));
    }
}

dungeon_feature_type feature_by_description(const std::string& desc)
{
    std::string key = lowercase_string(desc);
    // The full stop is added if missing, so "Floor" and "floor." both search for "floor.".
    if (key.empty() || key.back() != '.')
        key += '.';
    const auto it = feature_name_map.find(key);
    return it == feature_name_map.end() ? DNGN_UNSEEN : it->second;
}

// The shared fill behind find_connected_identical and find_connected_range; accept decides from
// the feature number whether a cell belongs. Pass an empty set for a complete fill: a start cell
// already in it ends the fill at once, and other cells in it are not crossed.
template <typename Accept>
static void find_connected(const coord_def& pos, Accept accept, std::set<coord_def>& out)
{
    // An explicit stack instead of recursion: a level of one open feature
    // would otherwise recurse thousands of frames deep.
    std::vector<coord_def> todo{pos};
    while (!todo.empty())
    {
        const coord_def c = todo.back();
        todo.pop_back();
        // Bounds are checked before the grid is read, so neighbours can be pushed without a check
        // of their own.
        if (!map_bounds(c) || !accept(grd(c)))
            continue;
        const bool excluded =
            !env.markers.marker_property_at(c, MARKER_ANY, "connected_exclude").empty();
        if (excluded)
        {
            // Only the start cell may be an excluded one, and it never spreads.
            if (out.empty())
                out.insert(c);
            continue;
        }
        // A failed insert means the cell was visited before; without this the fill would go back
        // and forth between neighbours for ever.
        if (!out.insert(c).second)
            continue;
        // Pushed in reverse so that x+1 is expanded first, then x-1, y+1, y-1.
        todo.push_back(c + coord_def(0, -1));
        todo.push_back(c + coord_def(0, 1));
        todo.push_back(c + coord_def(-1, 0));
        todo.push_back(c + coord_def(1, 0));
    }
}

void find_connected_identical(const coord_def& pos, dungeon_feature_type feat,
                              std::set<coord_def>& out)
{
    find_connected(
        pos, [feat](int f) { return f == feat; }, out);
}

void find_connected_range(const coord_def& pos, int low, int high, std::set<coord_def>& out)
{
    // Both ends of the range belong to it, and cells of different features within it connect to
    // each other.
    find_connected(
        pos, [low, high](int f) { return f >= low && f <= high; }, out);
}

void init_feature_name_cache() { init_feature_name_map(); }

// Feature classes.

bool is_stair(int feat)
{
    // Shops, the labyrinth, the Abyss, Pandemonium and portal vaults are not stairs here, although
    // grid_stair_direction gives their entrances a direction.
    return feat == DNGN_EXIT_HELL || feat == DNGN_ENTER_HELL || is_stair_or_hatch_feature(feat)
           || is_branch_entrance_feature(feat) || is_branch_stair_up_feature(feat);
}

// Overlaps with is_stair: the entrance to Hell, the four Hell gates and the two gates of Zot are
// in both. The exit from Hell is a stair but no gate.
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

bool is_stair_or_gate(int feat) { return is_stair(feat) || is_gate(feat); }

bool is_escape_hatch(int feat) { return is_hatch_feature(feat); }

bool is_altar(int feat) { return altar_feature_god(feat) != 0; }
