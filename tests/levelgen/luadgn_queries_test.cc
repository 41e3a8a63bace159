// The level, branch and map queries of the dungeon interpreter: level ids
// and names, branch rows, maps by tag and their originals, re-placing a
// resolved map, the special room, the map dump and map file names, the Lua
// placement check and anchors (nested and failing), and connectivity
// inside a map.
#include "levelgen/luadgn_queries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <string>

#include "config/options.h"
#include "dungeon_lua_eval.h"
#include "foundation/message_channel.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/map_float.h"
#include "map_list_fixture.h"
#include "map_test_fixture.h"
#include "scripting/lua_yorel.h"
#include "temp_files.h"
#include "world/place.h"

namespace
{
class DungeonQueries : public MapPlacementTest
{
protected:
    void SetUp() override
    {
        MapPlacementTest::SetUp();
        ls = dungeon_lua.lua_state();
        top = lua_gettop(ls);
    }
    void TearDown() override
    {
        EXPECT_EQ(top, lua_gettop(ls));
        lua_settop(ls, top);
        special_room_info = special_room_info_record();
        MapPlacementTest::TearDown();
    }

    // Runs the code and gives its one result as text, or "error: " and the
    // interpreter's message.
    std::string eval(const std::string& code) { return dungeon_lua_eval(code); }

    void set_global_map(const char* name, const map_def* map)
    {
        push_mapdef_userdata(ls, map);
        lua_setglobal(ls, name);
    }
    void clear_global(const char* name)
    {
        lua_pushnil(ls);
        lua_setglobal(ls, name);
    }

    lua_State* ls = nullptr;
    int top = 0;
};

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// check_at(x, y): the placement check in force, asked about a 1 x 1 map.
int check_at(lua_State* ls)
{
    static map_def probe;
    lua_pushboolean(ls, map_placement_check(probe,
                                            coord_def(luaL_checkint(ls, 1), luaL_checkint(ls, 2)),
                                            coord_def(1, 1)));
    return 1;
}

// anchors(): the anchor points in force as "x,y;x,y;".
int anchors(lua_State* ls)
{
    std::string text;
    for (const coord_def& c : map_anchor_points)
        text += std::to_string(c.x) + "," + std::to_string(c.y) + ";";
    lua_pushstring(ls, text.c_str());
    return 1;
}
} // namespace

TEST_F(DungeonQueries, LevelIdsAndNames)
{
    you.branch = BRANCH_ORCISH_MINES;
    you.level_type = LEVEL_DUNGEON;
    for (you.your_level = 0; player_branch_depth() != 3 && you.your_level < 50; ++you.your_level)
    {
    }
    EXPECT_EQ("Orc:3", eval("return dgn.level_name(dgn.level_id())"));
    EXPECT_EQ("userdata", eval("return type(dgn.level_id())"));
    EXPECT_EQ("Lair:2", eval("return dgn.level_name(dgn.level_id('Lair:2'))"));
    EXPECT_EQ("Lair:2", eval("return dgn.level_name('Lair:2')"));
    EXPECT_TRUE(contains(eval("return dgn.level_name(3)"), "Expected level_id"));
}

TEST_F(DungeonQueries, BranchRows)
{
    const struct
    {
        const char* code;
        const char* expected;
    } cases[] = {
        {"return dgn.br_parent_branch('Temple')", "D"},
        {"return dgn.br_parent_branch('D')", "D"},
        {"return dgn.br_parent_branch('Elf')", "Orc"},
        {"return tostring(dgn.br_has_shops('Temple'))", "false"},
        {"return tostring(dgn.br_has_uniques('D'))", "true"},
        {"return dgn.br_floorcol('Orc')", "6"},
        {"return dgn.br_rockcol('Lair')", "6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, eval(c.code)) << c.code;
    for (const char* code : {"return dgn.br_parent_branch('temple')", "return dgn.br_rockcol('')"})
        EXPECT_TRUE(contains(eval(code), "Expected branch name")) << code;
}

TEST_F(DungeonQueries, MapsByTagAndTheirOriginals)
{
    map_list_scope scope;
    map_def m = make_map("tagged", MAP_FLOAT, block(3, 3), "qtag");
    m.add_depths({depth_range(BRANCH_MAIN_DUNGEON, 1, 1)});
    map_list.push_back(m);
    you.branch = BRANCH_LAIR;
    you.your_level = 14;

    // Argument 3 decides the depth check; argument 2 is read by nothing.
    EXPECT_EQ("nil", eval("return dgn.map_by_tag('qtag')"));
    EXPECT_EQ("nil", eval("return dgn.map_by_tag('qtag', false)"));
    EXPECT_EQ("tagged", eval("return dgn.name(dgn.map_by_tag('qtag', nil, false))"));
    EXPECT_EQ("nil", eval("return dgn.map_by_tag('none', nil, false)"));

    vault_placement place;
    ASSERT_NE(-1, resolve_and_place_map(place, &map_list[0], false));
    set_global_map("test_copy", &place.map);
    EXPECT_EQ("tagged", eval("return dgn.name(dgn.original_map(test_copy))"));
    EXPECT_EQ("nil", eval("return dgn.original_map(dgn.original_map(test_copy))"));
    clear_global("test_copy");
}

TEST_F(DungeonQueries, ReusingAPlacement)
{
    map_def m =
        make_map("reuse", MAP_FLOAT, rows({"x.", "..", "c."}), "no_hmirror no_vmirror no_rotate");
    temp_placed_maps.emplace_back();
    ASSERT_NE(-1, resolve_and_place_map(temp_placed_maps.back(), &m, false));
    vault_placement& place = temp_placed_maps.back();
    place.map.tags = " ";
    lua_pushlightuserdata(ls, &place);
    lua_setglobal(ls, "test_place");

    // Rotations 1 and 2 turn opposite ways: after both the grid is as it was.
    ASSERT_EQ("nil", eval("return dgn.reuse_map(test_place, 10, 10, false, false, 1, false)"));
    EXPECT_EQ(coord_def(3, 2), place.size);
    EXPECT_EQ(coord_def(10, 10), place.pos);
    const std::vector<std::string> turned = place.map.map.rows();
    EXPECT_EQ(0, map_mask(coord_def(10, 10))); // not registered
    ASSERT_EQ("nil", eval("return dgn.reuse_map(test_place, 20, 20, false, false, 2)"));
    EXPECT_EQ((std::vector<std::string>{"x.", "..", "c."}), place.map.map.rows());
    EXPECT_NE(turned, place.map.map.rows());
    EXPECT_NE(0, map_mask(coord_def(20, 20)) & MMT_VAULT);

    EXPECT_TRUE(contains(eval("dgn.reuse_map(test_place, 0, 5)"), "Point (0,5) is out of bounds"));
    EXPECT_TRUE(contains(eval("dgn.reuse_map(test_place, 78, 68)"), "does not fit"));
    EXPECT_TRUE(contains(eval("dgn.reuse_map(3, 10, 10)"), "Expected vault_placement"));
    // A pointer that is no placement of the level is refused.
    EXPECT_TRUE(
        contains(eval("dgn.reuse_map(dgn.level_id(), 10, 10)"), "Expected vault_placement"));
    clear_global("test_place");
}

TEST_F(DungeonQueries, SpecialRoomInfo)
{
    EXPECT_EQ("0", eval("return select('#', dgn.get_special_room_info())"));
    special_room_info.created = true;
    special_room_info.level_number = 4;
    special_room_info.top_left = coord_def(5, 6);
    special_room_info.bottom_right = coord_def(9, 11);
    EXPECT_EQ("4 5 6 9 11", eval("return table.concat({dgn.get_special_room_info()}, ' ')"));
    special_room_info.top_left = coord_def(0, 6);
    EXPECT_EQ("0", eval("return select('#', dgn.get_special_room_info())"));
}

TEST_F(DungeonQueries, MapDumpsGoIntoTheMorgueByPlainName)
{
    const own_test_directory own;
    const std::filesystem::path dir = own.path;
    const std::string saved_morgue = options.morgue_dir;
    options.morgue_dir = dir.string();

    EXPECT_EQ("nil", eval("return dgn.debug_dump_map('level.map')"));
    std::ifstream in(dir / "level.map");
    std::string line;
    int lines = 0;
    while (std::getline(in, line))
    {
        EXPECT_EQ(80u, line.size());
        ++lines;
    }
    EXPECT_EQ(70, lines);
    // A leading userdata is skipped; a number counts as a name; a missing
    // name does nothing.
    EXPECT_EQ("nil", eval("return dgn.debug_dump_map(dgn.level_id(), 42)"));
    EXPECT_TRUE(std::filesystem::exists(dir / "42"));
    EXPECT_EQ("nil", eval("return dgn.debug_dump_map({})"));

    for (const char* name : {"../escape.map", "sub/level.map", "/srv/abs.map", "..", "a\\b", ""})
        EXPECT_TRUE(
            contains(eval(std::string("dgn.debug_dump_map('") + name + "')"), "plain file name"))
            << name;
    EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "escape.map"));

    // Each dump is charged the bytes it writes: files without end pass a
    // short limit.
    {
        const short_instruction_limit limit(100000);
        EXPECT_TRUE(killed(eval("for i = 1, 20 do dgn.debug_dump_map('many.map') end")));
    }
    options.morgue_dir = saved_morgue;
}

// A dump never replaces a file the game did not write: a file of another
// at the name, or a link, stays as it is, while a map dump already there
// (the game's own, of this run or an earlier one) is written afresh.
TEST_F(DungeonQueries, MapDumpsReplaceNoFileOfAnother)
{
    const own_test_directory own;
    const std::filesystem::path dir = own.path;
    const std::string saved_morgue = options.morgue_dir;
    options.morgue_dir = dir.string();
    const auto text_of = [](const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    std::ofstream(dir / "notes.txt") << "the player's own notes\n";
    std::ofstream(dir / "elsewhere.txt") << "kept\n";
    std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "link.map");
    for (const char* name : {"notes.txt", "link.map"})
        EXPECT_TRUE(contains(eval(std::string("dgn.debug_dump_map('") + name + "')"),
                             "was not written"))
            << name;
    EXPECT_EQ("the player's own notes\n", text_of(dir / "notes.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.map"));
    EXPECT_EQ("kept\n", text_of(dir / "elsewhere.txt"));

    // A dump over a dump of the game's own.
    EXPECT_EQ("nil", eval("return dgn.debug_dump_map('level.map')"));
    const std::string first = text_of(dir / "level.map");
    grd[10][10] = grd[10][10] == DNGN_LAVA ? DNGN_FLOOR : DNGN_LAVA;
    EXPECT_EQ("nil", eval("return dgn.debug_dump_map('level.map')"));
    EXPECT_NE(first, text_of(dir / "level.map"));
    EXPECT_EQ(first.size(), text_of(dir / "level.map").size());
    options.morgue_dir = saved_morgue;
}

TEST_F(DungeonQueries, MapFileNamesStayInTheDataDirectories)
{
    EXPECT_EQ("0", eval("return select('#', dgn.load_des_file(''))"));
    for (const char* name : {"../secret.des", "/etc/passwd", "des/../../x.des", "des//x.des"})
        EXPECT_TRUE(contains(eval(std::string("dgn.load_des_file('") + name + "')"),
                             "inside the data directories"))
            << name;
}

TEST_F(DungeonQueries, MapBoundsChecksNestAndFailSoftly)
{
    lua_register(ls, "check_at", check_at);
    clear_message_history();
    // The outer check accepts x < 10; the inner one only x == 3. After the
    // inner call the outer check answers again.
    EXPECT_EQ("true false | false true | true false", eval(R"(
        local function b(v) return tostring(v) end
        return dgn.with_map_bounds_fn(
            function (map, x, y, w, h) return x < 10 end,
            function ()
                local outer = b(check_at(5, 5)) .. ' ' .. b(check_at(20, 5))
                local inner = dgn.with_map_bounds_fn(
                    function (map, x, y, w, h) return x == 3 end,
                    function () return b(check_at(5, 5)) .. ' ' .. b(check_at(3, 5)) end)
                return outer .. ' | ' .. inner .. ' | ' .. b(check_at(5, 5)) .. ' ' .. b(check_at(20, 5))
            end))"));
    EXPECT_EQ(map_fits_at, map_placement_check);
    EXPECT_EQ(nullptr, map_bounds_check_datum);

    // A check that fails accepts and reports on the error channel.
    EXPECT_EQ("true", eval("return tostring(dgn.with_map_bounds_fn("
                           "function () error('broken check') end,"
                           "function () return check_at(5, 5) end))"));
    const std::vector<std::string> said = messages();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(0u, said.back().find(std::to_string(MSGCH_ERROR) + ": Lua error: "));
    EXPECT_TRUE(contains(said.back(), "broken check"));

    // An action that fails puts everything back and its error travels on.
    EXPECT_TRUE(contains(eval("dgn.with_map_bounds_fn(function () return true end,"
                              "function () error('action failed') end)"),
                         "action failed"));
    EXPECT_EQ(map_fits_at, map_placement_check);
    EXPECT_EQ(nullptr, map_bounds_check_datum);

    for (const char* code :
         {"dgn.with_map_bounds_fn(function () end)", "dgn.with_map_bounds_fn(1, function () end)",
          "dgn.with_map_bounds_fn(print, print, print)"})
        EXPECT_TRUE(contains(eval(code), "Expected map-bounds check fn and action fn.")) << code;
    clear_global("check_at");
}

TEST_F(DungeonQueries, AnchorsHoldForTheActionOnly)
{
    lua_register(ls, "anchors", anchors);
    map_anchor_points = {coord_def(1, 2)};
    // A pair that is not two numbers is skipped.
    EXPECT_EQ("3,4;7,8;", eval("return dgn.with_map_anchors(3, 4, 'a', 6, 7, 8, anchors)"));
    EXPECT_EQ((std::vector<coord_def>{coord_def(1, 2)}), map_anchor_points);
    EXPECT_EQ(";", eval("return dgn.with_map_anchors(function () return anchors() .. ';' end)"));

    EXPECT_TRUE(contains(eval("dgn.with_map_anchors(5, 5, function () error('anchored') end)"),
                         "anchored"));
    EXPECT_EQ((std::vector<coord_def>{coord_def(1, 2)}), map_anchor_points);
    for (const char* code : {"dgn.with_map_anchors()", "dgn.with_map_anchors(1, 2)"})
        EXPECT_TRUE(contains(eval(code), "Expected anchor points and an action fn.")) << code;
    EXPECT_EQ((std::vector<coord_def>{coord_def(1, 2)}), map_anchor_points);
    clear_global("anchors");
}

TEST_F(DungeonQueries, ConnectivityInsideAMap)
{
    // Two rooms, the left one open to the map's edge.
    map_def m = make_map("rooms", MAP_FLOAT, "");
    for (const char* row : {"xxxxxxx", "..x...x", "x.x...x", "xxxxxxx"})
        m.map.add_line(row);
    set_global_map("test_rooms", &m);

    const struct
    {
        const char* code;
        const char* expected;
    } cases[] = {
        {"return dgn.has_exit_from(test_rooms, 1, 1)", "true"},
        {"return dgn.has_exit_from(test_rooms, 4, 1)", "false"},
        {"return dgn.points_connected(test_rooms, 3, 1, 5, 2, 4, 2)", "true"},
        {"return dgn.points_connected(test_rooms, 3, 1, 5, 2, 1, 2)", "false"},
        // The start among the points is reached when the flood steps back.
        {"return dgn.points_connected(test_rooms, 4, 1, 4, 1, 5, 2)", "true"},
        {"return dgn.any_point_connected(test_rooms, 4, 1, 4, 1, 1, 2)", "true"},
        {"return dgn.any_point_connected(test_rooms, 3, 1, 1, 2, 5, 2)", "true"},
        {"return dgn.any_point_connected(test_rooms, 3, 1, 1, 2, 0, 1)", "false"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected,
                  eval(std::string("return tostring((function () ") + c.code + " end)())"))
            << c.code;
    EXPECT_TRUE(contains(eval("dgn.has_exit_from(test_rooms)"), "(need at least 1)"));
    EXPECT_TRUE(contains(eval("dgn.points_connected(test_rooms, 1, 1)"), "(need at least 2)"));
    EXPECT_TRUE(
        contains(eval("dgn.any_point_connected(test_rooms, 1, 1, 2)"), "(need at least 2)"));
    EXPECT_TRUE(contains(eval("dgn.has_exit_from(3, 1, 1)"), "dgn.mtmap"));
    clear_global("test_rooms");
}
