#include "world/terrain.h"

#include <algorithm>
#include <map>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "view/view.h"
#include "world/env.h"
#include "world/mapmark.h"

REVISION("$Rev: 10470 $");

namespace
{
struct feature_key
{
    int feat;
    const char* key;
};

const feature_key feature_keys[] = {
    {0, "unseen"},
    {1, "closed_door"},
    {2, "secret_door"},
    {3, "wax_wall"},
    {4, "metal_wall"},
    {5, "green_crystal_wall"},
    {6, "rock_wall"},
    {7, "stone_wall"},
    {8, "permarock_wall"},
    {9, "clear_rock_wall"},
    {10, "clear_stone_wall"},
    {11, "clear_permarock_wall"},
    {12, "orcish_idol"},
    {21, "granite_statue"},
    {22, "statue_reserved_1"},
    {23, "statue_reserved_2"},
    {61, "lava"},
    {62, "deep_water"},
    {65, "shallow_water"},
    {66, "water_stuck"},
    {67, "floor"},
    {68, "floor_special"},
    {69, "floor_reserved"},
    {70, "exit_hell"},
    {71, "enter_hell"},
    {72, "open_door"},
    {75, "trap_mechanical"},
    {76, "trap_magical"},
    {77, "trap_natural"},
    {78, "undiscovered_trap"},
    {80, "enter_shop"},
    {81, "enter_labyrinth"},
    {82, "stone_stairs_down_i"},
    {83, "stone_stairs_down_ii"},
    {84, "stone_stairs_down_iii"},
    {85, "escape_hatch_down"},
    {86, "stone_stairs_up_i"},
    {87, "stone_stairs_up_ii"},
    {88, "stone_stairs_up_iii"},
    {89, "escape_hatch_up"},
    {92, "enter_dis"},
    {93, "enter_gehenna"},
    {94, "enter_cocytus"},
    {95, "enter_tartarus"},
    {96, "enter_abyss"},
    {97, "exit_abyss"},
    {98, "stone_arch"},
    {99, "enter_pandemonium"},
    {100, "exit_pandemonium"},
    {101, "transit_pandemonium"},
    {105, "builder_special_wall"},
    {106, "builder_special_floor"},
    {110, "enter_orcish_mines"},
    {111, "enter_hive"},
    {112, "enter_lair"},
    {113, "enter_slime_pits"},
    {114, "enter_vaults"},
    {115, "enter_crypt"},
    {116, "enter_hall_of_blades"},
    {117, "enter_zot"},
    {118, "enter_temple"},
    {119, "enter_snake_pit"},
    {120, "enter_elven_halls"},
    {121, "enter_tomb"},
    {122, "enter_swamp"},
    {123, "enter_shoals"},
    {124, "enter_reserved_2"},
    {125, "enter_reserved_3"},
    {126, "enter_reserved_4"},
    {130, "return_from_orcish_mines"},
    {131, "return_from_hive"},
    {132, "return_from_lair"},
    {133, "return_from_slime_pits"},
    {134, "return_from_vaults"},
    {135, "return_from_crypt"},
    {136, "return_from_hall_of_blades"},
    {137, "return_from_zot"},
    {138, "return_from_temple"},
    {139, "return_from_snake_pit"},
    {140, "return_from_elven_halls"},
    {141, "return_from_tomb"},
    {142, "return_from_swamp"},
    {143, "return_from_shoals"},
    {144, "return_reserved_2"},
    {145, "return_reserved_3"},
    {146, "return_reserved_4"},
    {160, "enter_portal_vault"},
    {161, "exit_portal_vault"},
    {180, "altar_zin"},
    {181, "altar_shining_one"},
    {182, "altar_dovezizezavir"},
    {183, "altar_deroverided"},
    {184, "altar_xom"},
    {185, "altar_viruvor"},
    {186, "altar_zadaviz"},
    {187, "altar_makhleb"},
    {188, "altar_zor_uzod"},
    {189, "altar_vezu"},
    {190, "altar_rovirav_ezidi"},
    {191, "altar_vediredi"},
    {192, "altar_lugonu"},
    {193, "altar_beogh"},
    {200, "fountain_blue"},
    {201, "fountain_sparkling"},
    {202, "fountain_blood"},
    {203, "dry_fountain_blue"},
    {204, "dry_fountain_sparkling"},
    {205, "dry_fountain_blood"},
    {206, "permadry_fountain"},
    {207, "abandoned_shop"},
};

// The key of every number 0..207, empty where the table has none.
const std::vector<const char*>& key_by_number()
{
    static const std::vector<const char*> keys = []
    {
        std::vector<const char*> k(NUM_REAL_FEATURES, "");
        for (const feature_key& fk : feature_keys)
            k[fk.feat] = fk.key;
        return k;
    }();
    return keys;
}

std::map<std::string, dungeon_feature_type> feature_name_map;
} // namespace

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
    for (const feature_key& fk : feature_keys)
        if (name == fk.key)
            return static_cast<dungeon_feature_type>(fk.feat);
    return DNGN_UNSEEN;
}

bool is_stone_feature(int feat)
{
    return feat == 2 || (feat >= 6 && feat <= 12) || feat == 21;
}

bool grid_is_staircase(int feat)
{
    if (grid_is_stone_stair(feat))
        return true;
    // The gates of Zot are not staircases, though they are taken like one.
    if (feat == DNGN_ENTER_ZOT || feat == DNGN_RETURN_FROM_ZOT)
        return false;
    return (feat >= 110 && feat <= 123) || (feat >= 130 && feat <= 143);
}

bool is_special_area_entrance(int feat)
{
    return feat == DNGN_ENTER_HELL || feat == DNGN_ENTER_LABYRINTH || feat == DNGN_ENTER_ABYSS
           || feat == DNGN_ENTER_PANDEMONIUM || feat == DNGN_ENTER_PORTAL_VAULT;
}

command_type grid_stair_direction(int feat)
{
    // A shop is entered with the up command.
    if (feat == 70 || feat == 80 || (feat >= 86 && feat <= 89) || (feat >= 130 && feat <= 143)
        || feat == 161)
        return CMD_GO_UPSTAIRS;
    if (feat == 71 || (feat >= 81 && feat <= 85) || (feat >= 92 && feat <= 97)
        || (feat >= 99 && feat <= 101) || (feat >= 110 && feat <= 123) || feat == 160)
        return CMD_GO_DOWNSTAIRS;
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
    if (pos == you.pos())
        return &you;
    // Interim: the monster record is not an actor yet, so a monster's cell
    // has no actor to hand out.
    return nullptr;
}

dungeon_feature_type feature_at(const feature_grid& grid, const coord_def& pos)
{
    const dungeon_feature_type feat = grid(pos);
    return feat == DNGN_SECRET_DOOR ? adjacent_wall_feature(pos) : feat;
}

dungeon_feature_type grd_at(const coord_def& pos)
{
    return feature_at(grd, pos);
}

dungeon_feature_type adjacent_wall_feature(const coord_def& pos)
{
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

bool grid_is_solid_at(const coord_def& pos)
{
    return grid_is_solid(grd(pos));
}

bool grid_is_solid_xy(int x, int y)
{
    return grid_is_solid(grd[x][y]);
}

void get_door_description(int door_size, std::string& adjective, std::string& noun)
{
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

std::string item_fall_sound(int feat)
{
    if (feat == DNGN_DEEP_WATER)
        return "You hear a splash.";
    if (feat == DNGN_LAVA)
        return "You hear a sizzling splash.";
    return "You hear a crunching noise.";
}

std::string stair_climb_verb(int feat)
{
    ASSERT(grid_stair_direction(feat) != CMD_NO_CMD);
    if (grid_is_staircase(feat))
        return "climb";
    if (is_hatch_feature(feat))
        return "use";
    return "pass through";
}

std::string feature_preposition(int feat, bool active, const actor* who)
{
    const bool airborne = !who || who->airborne();
    const command_type dir = grid_stair_direction(feat);

    if (dir == CMD_NO_CMD)
    {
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
    if (dir == CMD_GO_UPSTAIRS && feat == DNGN_ESCAPE_HATCH_UP)
        return active ? "under" : "above";
    if (airborne)
        return active ? "over" : "beneath";
    if (dir == CMD_GO_DOWNSTAIRS && (grid_is_staircase(feat) || is_hatch_feature(feat)))
        return active ? "onto" : "beneath";
    return "beside";
}

void init_feature_name_map()
{
    feature_name_map.clear();
    for (int feat = 0; feat < NUM_FEATURES; ++feat)
    {
        const std::string desc = lowercase_string(describe_feature_type(feat, DESC_PLAIN, true));
        // emplace keeps the first (lowest) feature of a shared text.
        feature_name_map.emplace(desc, static_cast<dungeon_feature_type>(feat));
    }
}

dungeon_feature_type feature_by_description(const std::string& desc)
{
    std::string key = lowercase_string(desc);
    if (key.empty() || key.back() != '.')
        key += '.';
    const auto it = feature_name_map.find(key);
    return it == feature_name_map.end() ? DNGN_UNSEEN : it->second;
}

namespace
{
template <typename Accept>
void find_connected(const coord_def& pos, Accept accept, std::set<coord_def>& out)
{
    // An explicit stack instead of recursion: a level of one open feature
    // would otherwise recurse thousands of frames deep.
    std::vector<coord_def> todo{pos};
    while (!todo.empty())
    {
        const coord_def c = todo.back();
        todo.pop_back();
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
        if (!out.insert(c).second)
            continue;
        // Pushed in reverse so that x+1 is expanded first, then x-1, y+1, y-1.
        todo.push_back(c + coord_def(0, -1));
        todo.push_back(c + coord_def(0, 1));
        todo.push_back(c + coord_def(-1, 0));
        todo.push_back(c + coord_def(1, 0));
    }
}
} // namespace

void find_connected_identical(const coord_def& pos, dungeon_feature_type feat,
                              std::set<coord_def>& out)
{
    find_connected(
        pos, [feat](int f) { return f == feat; }, out);
}

void find_connected_range(const coord_def& pos, int low, int high, std::set<coord_def>& out)
{
    find_connected(
        pos, [low, high](int f) { return f >= low && f <= high; }, out);
}

void init_feature_name_cache()
{
    // Interim: see the header.
}
