// The level maps and dungeon scripts the game ships: every file parses on a
// clean start and writes its cache, the next start reads the caches, and
// every map the builder asks for by name or tag is there when it asks, at
// the place it asks from and with the same depth check.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "item_rules/card_effects.h"
#include "items/decks.h"
#include "items/itemprop.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "levelgen/map_on_level.h"
#include "levelgen/map_place.h"
#include "levelgen/mapdef.h"
#include "map_list_fixture.h"
#include "map_test_fixture.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "shipped_maps_fixture.h"
#include "temp_files.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/place.h"

namespace fs = std::filesystem;

namespace
{
// The names of the description files loadmaps.lua reads, from the cache
// directory after a start.
std::vector<std::string> cached_bases(const std::string& cache_dir)
{
    std::vector<std::string> bases;
    for (const auto& entry : fs::directory_iterator(cache_dir))
        if (entry.path().extension() == ".idx")
            bases.push_back(entry.path().stem().string());
    std::sort(bases.begin(), bases.end());
    return bases;
}

class ShippedMaps : public testing::Test
{
protected:
    void SetUp() override
    {
        prepare_tables();
        maps.reset(new shipped_maps_scope);
        saved_branch = you.branch;
        saved_level = you.your_level;
        saved_type = you.level_type;
    }
    void TearDown() override
    {
        you.branch = saved_branch;
        you.your_level = saved_level;
        you.level_type = saved_type;
        maps.reset();
    }

    // Puts the player where the builder would be building.
    static void stand_at(branch_type branch, int depth, level_kind_type type = LEVEL_DUNGEON)
    {
        you.branch = branch;
        you.your_level = branch_absolute_depth(branch, depth);
        you.level_type = type;
    }

    std::unique_ptr<shipped_maps_scope> maps;
    branch_type saved_branch = BRANCH_MAIN_DUNGEON;
    int saved_level = 0;
    level_kind_type saved_type = LEVEL_DUNGEON;
};

// Milliseconds that one start takes to read every map file.
long timed_start()
{
    map_list_scope::clear();
    const auto start = std::chrono::steady_clock::now();
    read_shipped_map_files();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - start)
        .count();
}

// A clean start parses every file and writes its cache; the next start
// reads all of them back from the cache. A map error would end the program
// here with the file, the line and the message.
TEST(ShippedMapFiles, ACleanStartParsesAndTheNextReadsTheCache)
{
    prepare_tables();
    temp_directory dir;
    save_dir_scope save(dir.path);
    map_list_scope scope;

    const long parse_ms = timed_start();
    ASSERT_FALSE(map_list.empty());
    for (const map_def& map : map_list)
        EXPECT_FALSE(map.index_only) << map.name;
    RecordProperty("parse_ms", static_cast<int>(parse_ms));
    RecordProperty("maps", static_cast<int>(map_list.size()));

    const std::string cache_dir = dir.path + "des";
    ASSERT_TRUE(fs::is_directory(cache_dir));
    const std::vector<std::string> bases = cached_bases(cache_dir);
    ASSERT_FALSE(bases.empty());
    for (const std::string& base : bases)
        for (const char* ext : {".dsc"})
            EXPECT_TRUE(fs::exists(cache_dir + "/" + base + ext)) << base << ext;

    const size_t count = map_list.size();
    const long cached_ms = timed_start();
    RecordProperty("cached_ms", static_cast<int>(cached_ms));
    EXPECT_EQ(count, map_list.size());
    ASSERT_FALSE(map_list.empty());
    for (const map_def& map : map_list)
        EXPECT_TRUE(map.index_only) << map.name << " was parsed again";
    EXPECT_EQ(bases.size(), loaded_des_files.size());
    EXPECT_TRUE(map_source_registry.empty());
    // The cached start stays cheap (tests start the game often) by what it
    // does: it parsed no map file above and made no map's body; the time it
    // took is recorded, and the start-up benchmark holds its speed.

    // Every body is sound where the placement would read it.
    for (map_def& map : map_list)
    {
        map.load_body();
        EXPECT_FALSE(map.index_only) << map.name;
    }
}

TEST_F(ShippedMaps, TheLayoutMapsCoverTheLevelAndLeaveTheGateOpen)
{
    for (const char* name : {"layout_forbidden_donut", "layout_cross", "layout_big_octagon"})
    {
        SCOPED_TRACE(name);
        map_def* map = const_cast<map_def*>(find_map_by_name(name));
        ASSERT_NE(nullptr, map);
        EXPECT_EQ(MAP_ENCOMPASS, map->orient);
        EXPECT_TRUE(map->has_tag("layout"));
        map->load_body();
        vault_placement place;
        ASSERT_NE(-1, resolve_and_place_map(place, map, false));
        EXPECT_EQ(coord_def(GXM, GYM), place.size);
        EXPECT_EQ(coord_def(0, 0), place.pos);
    }

    // The octagon may be mirrored either way: the gate's two cells and their
    // mirror images are floor in the map itself.
    map_def* octagon = const_cast<map_def*>(find_map_by_name("layout_big_octagon"));
    octagon->load_body();
    vault_placement place;
    ASSERT_NE(-1, resolve_and_place_map(place, octagon, false));
    for (int y : {36, GYM - 1 - 36})
        for (int x : {40, 41, GXM - 1 - 40, GXM - 1 - 41})
            EXPECT_EQ('.', place.map.glyph_at(coord_def(x, y))) << x << "," << y;
}

// A special room map covers the room's interior exactly: the builder
// centres it on the room's top-left corner, so its blank margin puts the
// first real cell on that corner.
TEST_F(ShippedMaps, SpecialRoomMapsFillTheRoomExactly)
{
    // The room the builder would have walled in: interior (20,10)-(24,13).
    ASSERT_EQ(0, dungeon_lua.lua_execstring(
                     "special_room_test_saved = dgn.get_special_room_info\n"
                     "dgn.get_special_room_info = function () return 5, 20, 10, 24, 13 end",
                     "test", 0));
    const coord_def corner(20, 10), room(5, 4);
    for (const map_def& map : map_list)
    {
        if (!map.has_tag("special_room"))
            continue;
        SCOPED_TRACE(map.name);
        vault_placement place;
        place.pos = corner;
        ASSERT_NE(-1, resolve_and_place_map(place, &map, false));
        EXPECT_EQ(coord_def(2 * room.x - 1, 2 * room.y - 1), place.size);
        EXPECT_EQ(corner, place.pos + room - coord_def(1, 1));
        for (int y = 0; y < place.size.y; ++y)
            for (int x = 0; x < place.size.x; ++x)
            {
                const bool in_room = x >= room.x - 1 && y >= room.y - 1;
                EXPECT_EQ(in_room, place.map.in_map(coord_def(x, y))) << x << "," << y;
            }
    }
    dungeon_lua.lua_execstring("dgn.get_special_room_info = special_room_test_saved "
                               "special_room_test_saved = nil",
                               "test", 0);
}

// Each request as the builder makes it: where it stands, the tag, whether
// the depth is checked.
struct tag_request
{
    branch_type branch;
    int depth;
    level_kind_type type;
    std::string tag;
    bool depth_check;
};

TEST_F(ShippedMaps, EveryTagTheBuilderAsksForFindsAMapThere)
{
    std::vector<tag_request> requests = {
        {BRANCH_MAIN_DUNGEON, 1, LEVEL_PANDEMONIUM, "pan", true},
        {BRANCH_MAIN_DUNGEON, 1, LEVEL_PANDEMONIUM, "mnoleg", false},
        {BRANCH_MAIN_DUNGEON, 1, LEVEL_PANDEMONIUM, "lom_lobon", false},
        {BRANCH_MAIN_DUNGEON, 1, LEVEL_PANDEMONIUM, "daveruv", false},
        {BRANCH_MAIN_DUNGEON, 1, LEVEL_PANDEMONIUM, "gloorx_vloq", false},
        {BRANCH_SHOALS, branches[BRANCH_SHOALS].depth, LEVEL_DUNGEON, "shoal_rune", false},
        {BRANCH_MAIN_DUNGEON, 1, LEVEL_LABYRINTH, "minotaur", false},
        {BRANCH_MAIN_DUNGEON, 1, LEVEL_LABYRINTH, "lab", false},
        {BRANCH_MAIN_DUNGEON, 1, LEVEL_PORTAL_VAULT, "bazaar", false},
        {BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON, "special_room", true},
        {BRANCH_MAIN_DUNGEON, 20, LEVEL_DUNGEON, "special_room", true},
        {BRANCH_LAIR, 2, LEVEL_DUNGEON, "special_room", true},
    };
    // The deep Dungeon's portals, on every level that may carry them.
    for (int level_number = 20; level_number <= 26; ++level_number)
        for (const char* tag : {"hell_entry", "pan_entry", "abyss_entry"})
            requests.push_back(
                {BRANCH_MAIN_DUNGEON, level_number + 1, LEVEL_DUNGEON, tag, true});
    // The bazaar's portal, on levels 10 to 26 of branches with shops.
    for (int level_number = 10; level_number <= 26; ++level_number)
        requests.push_back({BRANCH_MAIN_DUNGEON, level_number + 1, LEVEL_DUNGEON, "bzr_entry",
                            true});
    requests.push_back({BRANCH_LAIR, 3, LEVEL_DUNGEON, "bzr_entry", true});
    requests.push_back({BRANCH_ELVEN_HALLS, 7, LEVEL_DUNGEON, "bzr_entry", true});
    // Every branch's entrance, on the parent's level where the branch starts.
    for (int b = 0; b < NUM_BRANCHES; ++b)
    {
        const branch_info& branch = branches[b];
        if (branch.entry_stairs == NUM_FEATURES || branch.start_depth < 1)
            continue;
        requests.push_back({static_cast<branch_type>(branch.parent_branch), branch.start_depth,
                            LEVEL_DUNGEON, lowercase_string(branch.abbreviation) + "_entry",
                            true});
    }

    for (const tag_request& r : requests)
    {
        stand_at(r.branch, r.depth, r.type);
        EXPECT_NE(nullptr, random_map_for_tag(r.tag, r.depth_check))
            << r.tag << " from " << branches[r.branch].abbreviation << ":" << r.depth
            << " level type " << r.type;
    }
}

TEST_F(ShippedMaps, ThePlaceMapsTheBuilderNeedsAreThere)
{
    // The first Dungeon level outside a tutorial: its arrival map.
    stand_at(BRANCH_MAIN_DUNGEON, 1);
    const map_def* arrival = choose_place_vault();
    ASSERT_NE(nullptr, arrival);
    EXPECT_NE(MAP_ENCOMPASS, arrival->orient);
    EXPECT_FALSE(arrival->is_minivault()) << "a minivault cannot be the layout of a rock level";

    // The Shoals' last level asks once for its layout and then once per
    // island beyond the first two, up to eight islands.
    stand_at(BRANCH_SHOALS, branches[BRANCH_SHOALS].depth);
    for (int ask = 0; ask < 7; ++ask)
    {
        const map_def* island = choose_place_vault();
        ASSERT_NE(nullptr, island) << "ask " << ask;
        EXPECT_FALSE(island->is_minivault());
        if (!island->has_tag("allow_dup"))
            you.used_unique_map_names.insert(island->name);
    }
}

TEST_F(ShippedMaps, MapsOnlyTheBuilderAsksForStayOutOfDepthChoices)
{
    // The files of the maps the builder asks for by name, tag or place.
    const std::vector<std::string> builder_files = {
        "layout", "entry", "branch_entry", "portal_entry", "bazaar",
        "pan", "pan_lords", "shoals", "labyrinth", "special_room", "trowel"};
    for (int depth = 1; depth <= branches[BRANCH_MAIN_DUNGEON].depth; ++depth)
    {
        stand_at(BRANCH_MAIN_DUNGEON, depth);
        for (const bool minivault : {false, true})
        {
            map_request request;
            request.kind = MAP_REQUEST_DEPTH;
            request.place = current_level_id();
            request.minivault = minivault;
            request.depth_check = true;
            for (int index : eligible_maps(request))
            {
                const std::string stem = fs::path(map_list[index].file).stem().string();
                EXPECT_EQ(builder_files.end(),
                          std::find(builder_files.begin(), builder_files.end(), stem))
                    << map_list[index].name << " at D:" << depth;
            }
        }
    }
}
// The builder at work on the first level: the arrival map is placed, the
// level is built around it and the player's first up staircase is there.
class ShippedMapsBuilt : public MapPlacementTest
{
protected:
    void SetUp() override
    {
        MapPlacementTest::SetUp();
        prepare_tables();
        maps.reset(new shipped_maps_scope);
    }
    void TearDown() override
    {
        maps.reset();
        MapPlacementTest::TearDown();
    }
    std::unique_ptr<shipped_maps_scope> maps;
};

TEST_F(ShippedMapsBuilt, TheFirstLevelIsBuiltAroundAnArrivalMap)
{
    const int saved_depth = you.your_level;
    const branch_type saved_branch = you.branch;
    you.your_level = 0;
    you.branch = BRANCH_MAIN_DUNGEON;
    const bool built = generate_level(0, LEVEL_DUNGEON);
    you.your_level = saved_depth;
    you.branch = saved_branch;

    ASSERT_TRUE(built);
    const auto arrival = std::find_if(placed_maps.begin(), placed_maps.end(),
                                      [](const vault_placement& p) {
                                          return p.map.has_tag("entry");
                                      });
    ASSERT_NE(placed_maps.end(), arrival);
    int up_stairs = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            up_stairs += grd[x][y] == DNGN_STONE_STAIRS_UP_I;
    EXPECT_GE(up_stairs, 1);
}
// The bazaar's entrance: the portal stands where the map's O was, and its
// marker tells the stairs code where it leads.
TEST_F(ShippedMapsBuilt, TheBazaarPortalCarriesItsDestination)
{
    options.show_more_prompt = false;
    const int saved_depth = you.your_level;
    you.your_level = 15;
    ASSERT_TRUE(generate_level(15, LEVEL_DUNGEON));
    for (const char* name : {"bzr_entry_stall", "bzr_entry_awning"})
    {
        SCOPED_TRACE(name);
        const map_def* map = find_map_by_name(name);
        ASSERT_NE(nullptr, map);
        ASSERT_TRUE(place_and_link(15, map, DNGN_ENTER_PORTAL_VAULT, false, false));
        const vault_placement& place = placed_maps.back();
        int portals = 0;
        for (int y = place.pos.y; y < place.pos.y + place.size.y; ++y)
            for (int x = place.pos.x; x < place.pos.x + place.size.x; ++x)
                if (grd[x][y] == DNGN_ENTER_PORTAL_VAULT)
                {
                    ++portals;
                    const coord_def c(x, y);
                    EXPECT_EQ("bazaar", env.markers.marker_property_at(c, MARKER_ANY, "dst"));
                    EXPECT_EQ("Bazaar", env.markers.marker_property_at(c, MARKER_ANY, "dstname"));
                }
        EXPECT_EQ(1, portals);
    }
    you.your_level = saved_depth;
}

// The Trowel's portals: each map of the tag opens its one way out of the
// level under the feet of the player who drew the card; a Trowel drawn at
// power level 2 raises one of them.
TEST_F(ShippedMapsBuilt, TheTrowelsPortalsOpenUnderThePlayer)
{
    options.show_more_prompt = false;
    generating_level = false;
    const auto is_portal = [](int feat)
    { return feat == DNGN_ENTER_PORTAL_VAULT || feat == DNGN_ENTER_LABYRINTH; };
    const auto portals_near = [&]
    {
        int n = 0;
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                n += is_portal(grd(you.pos() + coord_def(dx, dy)));
        return n;
    };

    std::vector<const map_def*> maps;
    for (const map_def& map : map_list)
        if (map.has_tag("trowel_portal"))
            maps.push_back(&map);
    ASSERT_GE(maps.size(), 2u);
    for (const map_def* map : maps)
    {
        SCOPED_TRACE(map->name);
        EXPECT_TRUE(map->depths.empty());
        grd.init(DNGN_FLOOR);
        ASSERT_TRUE(place_map_on_level(map, true, true, you.pos()));
        // The portal opens under the player's feet.
        EXPECT_EQ(portals_near(), 1);
        EXPECT_TRUE(is_portal(grd(you.pos())));
    }

    grd.init(DNGN_FLOOR);
    you.religion = GOD_ROVIRAV_EZIDI;
    you.piety = 200;
    you.skills[SK_EVOCATIONS] = 27;
    stored_texts();
    EXPECT_TRUE(card_effect(CARD_TROWEL, DECK_RARITY_LEGENDARY, false));
    you.religion = GOD_NO_GOD;
    you.skills[SK_EVOCATIONS] = 0;
    EXPECT_EQ(portals_near(), 1);
    const std::string said = stored_texts();
    EXPECT_NE(said.find("A mystic portal forms."), std::string::npos) << said;
}
} // namespace

// The arena levels: found by their tags without the depth check, each
// placed with clobber onto a rock level, with both sides' starts and the
// spectator's place marked.
TEST_F(ShippedMapsBuilt, TheArenaMapsPlaceWithTheirThreeMarkers)
{
    options.show_more_prompt = false;
    for (const char* tag : {"arena_default", "arena_small"})
    {
        const map_def* map = random_map_for_tag(tag, false);
        ASSERT_NE(nullptr, map) << tag;
        grd.init(DNGN_ROCK_WALL);
        env.markers.clear();
        ASSERT_TRUE(place_map_on_level(map, true, true)) << tag;
        for (const int feat : {DNGN_STONE_STAIRS_UP_I, DNGN_STONE_STAIRS_DOWN_I,
                               DNGN_ESCAPE_HATCH_UP})
        {
            const coord_def at = find_feature_marker(feat);
            EXPECT_NE(coord_def(0, 0), at) << tag << " " << feat;
            EXPECT_EQ(DNGN_FLOOR, grd(at)) << tag << " " << feat;
        }
    }
}
