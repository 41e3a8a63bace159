// The map statements of the dgn module: each one's effect on the record,
// its results and its exact errors, called from Lua on a map userdata.
#include "levelgen/map_statements.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "dungeon_lua_eval.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "levelgen/luadgn.h"
#include "levelgen/mapdef.h"
#include "monsters/species.h"
#include "scripting/lua_yorel.h"

namespace
{
// The map under test is a plain C++ member that Lua sees as the global m, so a test can run a
// statement and then read the record directly. The interpreter and default_depths outlive each
// test, so TearDown has to put back what was changed in them.
class MapStatements : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        init_monster_table();
        init_monster_name_cache();
        init_dungeon_lua();
        ls = dungeon_lua.lua_state();
        // Taken before the userdata is pushed: lua_setglobal pops it again, so the height recorded
        // here is also the one TearDown must find.
        top = lua_gettop(ls);
        push_mapdef_userdata(ls, &map);
        lua_setglobal(ls, "m");
        saved_defaults = default_depths;
    }
    void TearDown() override
    {
        // The userdata refers to map, which is destroyed with the fixture, so the global may not
        // outlive the test.
        lua_pushnil(ls);
        lua_setglobal(ls, "m");
        // The check comes before the reset: a statement that leaves values behind fails its own
        // test, and lua_settop then keeps the leftovers from the next one.
        EXPECT_EQ(top, lua_gettop(ls));
        lua_settop(ls, top);
        default_depths = saved_defaults;
    }

    // Runs the code and gives its results joined by "|", or "error: " and
    // the message without the position of the calling line.
    std::string run(const std::string& code)
    {
        // Everything above this height after the call is a result. On failure nothing is trimmed,
        // so the stack check in TearDown also covers the error path.
        const int before = lua_gettop(ls);
        if (dungeon_lua.lua_execstring(code.c_str(), "test", LUA_MULTRET) != 0)
        {
            std::string e = dungeon_lua.error;
            // The snippets are one line long, so the position ends in ":1: "; skipping those four
            // characters turns "...:1: Bad orient: up" into "Bad orient: up". An error raised
            // without a position is returned whole.
            const std::string::size_type at = e.find(":1: ");
            return "error: " + (at == std::string::npos ? e : e.substr(at + 4));
        }
        std::string out;
        // No results and one empty string both come out as "". Where the difference matters, a
        // test counts with select('#', ...).
        for (int i = before + 1; i <= lua_gettop(ls); ++i)
        {
            if (i > before + 1)
                out += "|";
            // lua_tostring gives text for strings and numbers only; nil, a boolean or a table
            // yields null and is shown by its type name, so true reads "boolean".
            const char* text = lua_tostring(ls, i);
            out += text ? text : lua_typename(ls, lua_type(ls, i));
        }
        lua_settop(ls, before);
        return out;
    }

    map_def map;
    std::vector<depth_range> saved_defaults;
    lua_State* ls = nullptr;
    int top = 0;
};

// The interpreter's standard argument error names the type expected and the
// value given, "no value" for an argument left out.
TEST_F(MapStatements, ArgumentErrorsNameTheExpectedAndTheGivenType)
{
    const struct
    {
        const char* code;
        const char* message;
    } cases[] = {
        {"dgn.name(3)", "bad argument #1 to 'name' (dgn.mtmap expected, got number)"},
        {"dgn.name()", "bad argument #1 to 'name' (dgn.mtmap expected, got no value)"},
        {"dgn.welcome(m)", "bad argument #2 to 'welcome' (string expected, got no value)"},
        {"dgn.welcome(m, {})", "bad argument #2 to 'welcome' (string expected, got table)"},
        {"dgn.weight(m)", "bad argument #2 to 'weight' (number expected, got no value)"},
        {"dgn.weight(m, 'x')", "bad argument #2 to 'weight' (number expected, got string)"},
        {"dgn.chance(m, 1)", "bad argument #3 to 'chance' (number expected, got no value)"},
        {"dgn.kfeat(m)", "bad argument #2 to 'kfeat' (string expected, got no value)"},
        {"dgn.map(m, 1, {})", "bad argument #3 to 'map' (string expected, got table)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string("error: ") + c.message, run(c.code)) << c.code;
}

TEST_F(MapStatements, NameDepthAndDefaultDepth)
{
    map.name = "gate";
    EXPECT_EQ("gate", run("return dgn.name(m)"));
    EXPECT_EQ("", run("return dgn.depth(m)"));
    EXPECT_EQ("", run("dgn.depth(m, 'D:2-4, Lair', 'D:9')"));
    // 'D:2-4, Lair' holds two ranges and 'D:9' a third, so index 2 is the D:9 one.
    ASSERT_EQ(3u, map.depths.size());
    EXPECT_EQ(9, map.depths[2].shallowest);
    EXPECT_FALSE(run("return dgn.depth(m)").empty());
    // An explicit nil clears the list, while leaving the argument out, as above, only reads it.
    run("dgn.depth(m, nil)");
    EXPECT_TRUE(map.depths.empty());

    // A bad piece is raised; the ranges before it stay.
    const std::string error = run("dgn.depth(m, 'D:3, Nowhere:2')");
    EXPECT_EQ("error: Unknown branch: 'Nowhere'", error);
    EXPECT_EQ(1u, map.depths.size());

    run("dgn.default_depth('D:5-7')");
    ASSERT_EQ(1u, default_depths.size());
    // The map still holds D:3 from the failed call, so equal texts also show that depth replaces
    // the list and doesn't add to it.
    EXPECT_EQ(run("return dgn.default_depth()"), run("dgn.depth(m, 'D:5-7') return dgn.depth(m)"));
    clear_default_depths();
    EXPECT_EQ("", add_default_depths("D:1, D:2"));
    EXPECT_EQ(2u, default_depths.size());
    // This one appends: D:3 joins the two ranges there, Q:1 stops the parse, and D:4 is not
    // reached, which leaves three.
    EXPECT_EQ("Unknown branch: 'Q'", add_default_depths("D:3, Q:1, D:4"));
    EXPECT_EQ(3u, default_depths.size());
}

TEST_F(MapStatements, PlaceAndTags)
{
    EXPECT_EQ("D:3", run("return dgn.place(m, 'D:3')"));
    EXPECT_EQ(3, map.place.depth);
    EXPECT_EQ("error: Invalid branch \"Nowhere\" in spec \"Nowhere:1\"",
              run("dgn.place(m, 'Nowhere:1')"));
    run("dgn.place(m, nil)");
    EXPECT_EQ(-1, map.place.depth);

    EXPECT_EQ(" a b ", run("return dgn.tags(m, ' a b ')"));
    // Only the letter goes, not the blanks around it, so " a b " keeps two blanks after the a.
    EXPECT_EQ(" a  ", run("return dgn.tags_remove(m, 'b')"));
    // A text inside a longer tag is cut out of it; a missing one changes
    // nothing.
    run("dgn.tags(m, nil) dgn.tags(m, 'minivault')");
    EXPECT_EQ(" vault ", run("return dgn.tags_remove(m, 'mini', 'zzz')"));
}

TEST_F(MapStatements, FlagsChanceWeightWelcome)
{
    // A leading ! sends the flag to flags_unset, the others go to flags_set; the slash parts the
    // entries.
    run("dgn.lflags(m, 'no_magic_map / !not_mappable')");
    EXPECT_EQ(4u, map.level_flags.flags_set);
    EXPECT_EQ(2u, map.level_flags.flags_unset);
    EXPECT_NE(
        std::string::npos,
        run("dgn.bflags(m, 'nope')").find("bad argument #2 to 'bflags' (Unknown flag: 'nope')"));

    EXPECT_EQ("10000", run("return dgn.chance(m, 5, 10000)"));
    EXPECT_EQ("0", run("return dgn.chance(m, 3, 0)"));
    for (const char* bad : {"dgn.chance(m, 5, 10001)", "dgn.chance(m, 5, -1)"})
    {
        EXPECT_NE(std::string::npos,
                  run(bad).find("bad argument #2 to 'chance' (Chance must be in the range "
                                "[0,10000])"))
            << bad;
        // The accepted call before the loop left priority 3; still finding 3 and not 5 shows that
        // the range is checked before the priority is stored.
        EXPECT_EQ(3, map.chance_priority);
    }
    EXPECT_EQ("0", run("return dgn.chance(m, nil)"));
    EXPECT_EQ("0", run("return dgn.chance(m, 1, nil)"));
    EXPECT_NE(std::string::npos, run("dgn.chance(m, 1)").find("bad argument #3"));

    EXPECT_EQ("10", run("return dgn.weight(m, nil)"));
    // Numeric text is accepted and rounded, 6.6 to 7, not cut to 6.
    EXPECT_EQ("7", run("return dgn.weight(m, '6.6')"));
    EXPECT_NE(std::string::npos, run("dgn.weight(m)").find("bad argument #2 to 'weight'"));

    run("dgn.welcome(m, 'Hello') dgn.welcome(m, 42)");
    ASSERT_EQ(2u, map.welcome_messages.size());
    EXPECT_EQ("42", map.welcome_messages[1]);
}

TEST_F(MapStatements, Orientation)
{
    EXPECT_EQ("float", run("return dgn.orient(m, 'float')"));
    EXPECT_EQ(MAP_FLOAT, map.orient);
    EXPECT_EQ("", run("return dgn.orient(m, '')"));
    EXPECT_EQ(-1, map.orient);
    map.orient = 0;
    EXPECT_EQ("", run("return dgn.orient(m)"));
    EXPECT_EQ("error: Bad orient: up", run("dgn.orient(m, 'up')"));
    run("dgn.orient(m, 'north') dgn.orient(m, nil)");
    EXPECT_EQ(-1, map.orient);
}

TEST_F(MapStatements, Transformers)
{
    run("dgn.subst(m, 'x = ab', 'y : c') dgn.nsubst(m, 'z = 1:a / *:b')");
    EXPECT_EQ(3u, map.map.transforms.size());
    // nil clears the kind so far, then the next text adds.
    run("dgn.subst(m, nil, 'q = r')");
    // The nsubst stays and q = r is added: one plus one.
    EXPECT_EQ(2u, map.map.transforms.size());
    EXPECT_EQ("error: malformed declaration - must use = or :", run("dgn.subst(m, 'x')"));
    run("dgn.subst_remove(m, 'q = r') dgn.nsubst(m, nil)");
    EXPECT_TRUE(map.map.transforms.empty());

    run("dgn.shuffle(m, 'ab/cd')");
    EXPECT_EQ("ab/cd", run("return dgn.shuffle(m)[1]"));
    run("dgn.shuffle_remove(m, 'ab/cd')");
    EXPECT_EQ("0", run("return #dgn.shuffle(m)"));
    EXPECT_EQ("", run("dgn.colour(m, 'x = red') dgn.colour(m, nil)"));
    EXPECT_TRUE(map.map.transforms.empty());
}

TEST_F(MapStatements, LevelColoursAndTiles)
{
    EXPECT_EQ("red", run("return dgn.lfloorcol(m, 'red')"));
    EXPECT_EQ(4, map.floor_colour);
    EXPECT_EQ("red", run("return dgn.lfloorcol(m)"));
    const struct
    {
        const char* code;
        const char* message;
    } errors[] = {
        {"dgn.lfloorcol(m, 'black')", "(Can't set floor to black.)"},
        {"dgn.lrockcol(m, 'black')", "(Can't set rock to black.)"},
        {"dgn.lrockcol(m, 'mauve')", "(No such colour as 'mauve')"},
        {"dgn.lrockcol(m, nil)", "bad argument #2 to 'lrockcol'"},
        {"dgn.lfloortile(m, {})", "(Expected string for tile name)"},
        {"dgn.lrocktile(m, 'no_such_tile')", "(Couldn't find tile 'no_such_tile')"},
    };
    for (const auto& e : errors)
        EXPECT_NE(std::string::npos, run(e.code).find(e.message)) << e.code << run(e.code);
    // The rejected calls stored nothing: red's 4 remains, and the rock colour is still 0.
    EXPECT_EQ(4, map.floor_colour);
    EXPECT_EQ(0, map.rock_colour);
    // An element colour is stored and named by the plain names' fallback.
    EXPECT_EQ("lightgrey", run("return dgn.lrockcol(m, 'fire')"));
    EXPECT_NE(0, map.rock_colour);
}

TEST_F(MapStatements, MapRows)
{
    EXPECT_EQ("error: Map is empty", run("return dgn.map(m, 0)"));
    run("dgn.map(m, 'ab') dgn.map(m, '123')");
    EXPECT_EQ(2, map.map.height());
    EXPECT_EQ(3, map.map.width());
    // A negative row counts from the end. Row numbers start at 0, while the table returned without
    // a number is indexed from 1.
    EXPECT_EQ("123", run("return dgn.map(m, -1)"));
    EXPECT_EQ("ab", run("return dgn.map(m)[1]"));
    EXPECT_EQ("error: Line 2 out of range (0-1)", run("return dgn.map(m, 2)"));
    EXPECT_EQ("b", run("return dgn.map(m, 1, 0)"));
    // x is tested against the row's own length: the grid is 3 wide, but "ab" ends at x = 1.
    EXPECT_EQ("error: Point (2,0) is out of bounds", run("return dgn.map(m, 2, 0)"));
    EXPECT_EQ("error: Point (0,2) is out of bounds", run("return dgn.map(m, 0, 2)"));

    run("dgn.map(m, 5, 'xyz')");
    // Writing row 5 of a two-row grid fills rows 2 to 4 with empty text.
    ASSERT_EQ(6, map.map.height());
    EXPECT_EQ("", map.map.rows()[3]);
    // The message shows the resolved index: -7 plus the height 6 is -1.
    EXPECT_EQ("error: Index -1 out of range", run("dgn.map(m, -7, 'q')"));
    EXPECT_EQ("error: Index 1000 out of range", run("dgn.map(m, 1000, 'q')"));
    EXPECT_EQ(6, map.map.height());
    EXPECT_EQ("", run("return dgn.map(m, 9, nil)"));
    EXPECT_EQ("boolean", run("return dgn.map(m, 2, nil)"));
    EXPECT_EQ(5, map.map.height());
    // Row 2 was one of the empty fillers, so "123" and "xyz" keep the width at 3.
    EXPECT_EQ("3|5", run("return dgn.mapsize(m)"));

    run("dgn.map(m, nil)");
    EXPECT_EQ("0|0", run("return dgn.mapsize(m)"));
}

TEST_F(MapStatements, GlyphPoints)
{
    run("dgn.map(m, 'a.a') dgn.map(m, '.a')");
    EXPECT_EQ("0|0", run("return dgn.gly_point(m, 'a')"));
    EXPECT_EQ("", run("return dgn.gly_point(m, 'z')"));
    EXPECT_EQ("0", run("return select('#', dgn.gly_point(m, 'z'))"));
    // The points run from the last cell in reading order back to the first, while gly_point
    // returns the first.
    EXPECT_EQ("1|1|2|0|0|0", run("return dgn.gly_points(m, 'a')"));
}

TEST_F(MapStatements, SlotsMarkersAndKeys)
{
    run("dgn.mons(m, 'goblin') dgn.mons(m, 'kobold')");
    EXPECT_EQ(2, map.mons.size());
    // A number before the text names a slot counted from 0; slot 0 is replaced, so the size stays
    // 2.
    run("dgn.mons(m, 0, 'orc')");
    EXPECT_EQ(2, map.mons.size());
    // Unlike map rows, negative slots are not counted from the end.
    EXPECT_EQ("error: Index out of range: -1", run("dgn.mons(m, -1, 'orc')"));
    run("dgn.mons(m, nil)");
    EXPECT_EQ(0, map.mons.size());
    EXPECT_EQ("", run("dgn.mons(m)"));

    run("dgn.item(m, 'dagger')");
    EXPECT_EQ(1, map.items.size());
    run("dgn.item(m, nil)");
    EXPECT_EQ(0, map.items.size());

    run("dgn.marker(m, {}) dgn.marker(m)");
    EXPECT_TRUE(map.map.markers.empty());
    EXPECT_EQ("error: Expected marker key and marker function/table.",
              run("dgn.lua_marker(m, 'x')"));
    EXPECT_EQ("", run("dgn.lua_marker(m, 'x', function() end)"));

    run("dgn.kfeat(m, 'x = lava')");
    ASSERT_NE(nullptr, map.find_glyph_spec('x'));
    EXPECT_EQ("error: malformed declaration - must use = or :", run("dgn.kmons(m, 'x')"));
    EXPECT_EQ("error: Unknown flag: 'nope'", run("dgn.kmask(m, 'y = nope')"));
    // The entry stays even when its handler fails.
    EXPECT_NE(nullptr, map.find_glyph_spec('y'));
    run("dgn.kitem(m, 'z : dagger') dgn.kmons(m, 'w = goblin')");
    EXPECT_EQ(1, map.find_glyph_spec('z')->items.size());
    EXPECT_EQ(1, map.find_glyph_spec('w')->monsters.size());
}
} // namespace

// A statement's texts are charged before they are parsed, four instructions
// a byte on top of the one every binding's text costs, and a monster or item
// list a thousand more for each entry (each looks its name up among all the
// kinds); slots past the most a list holds are refused before the list grows
// to them.
TEST_F(MapStatements, TextsAndListsAreChargedBeforeTheyAreParsed)
{
    // With this limit 30000 bytes at four each come to 120000, and 120 entries at a thousand each
    // also to 120000, so each snippet in the loop is killed.
    const short_instruction_limit limit(100000);
    for (const char* code :
         {"dgn.tags(m, string.rep('a', 30000))", "dgn.mons(m, string.rep('jackal / ', 120))",
          "dgn.item(m, 3, string.rep('dagger / ', 120))",
          "dgn.kitem(m, 'x = ' .. string.rep('dagger / ', 120))",
          "dgn.kmons(m, 'x = ' .. string.rep('jackal / ', 120))"})
        EXPECT_TRUE(killed(run(code))) << code;
    // 15000 bytes cost 75000 at five each and two entries 2000, which stays under the limit. It
    // runs after killed snippets, so each run starts a new count.
    EXPECT_EQ("", run("dgn.tags(m, string.rep('a', 15000)) dgn.mons(m, 'jackal / rat')"));
    // Slot 999 is the last one allowed. 2^31 - 1 is the largest int, where adding one to get a
    // size would overflow.
    static const struct
    {
        const char* code;
        const char* result;
    } slots[] = {
        {"dgn.mons(m, 2^31 - 1, 'jackal')", "error: Index out of range: 2147483647"},
        {"dgn.item(m, 1000, 'dagger')", "error: Index 1000 out of range"},
        {"dgn.item(m, 999, 'dagger')", ""},
    };
    for (const auto& c : slots)
        EXPECT_EQ(c.result, run(c.code)) << c.code;
    EXPECT_EQ(1000, map.items.size());
}

// The statements that search or copy the whole grid are charged its cells.
TEST_F(MapStatements, GridSearchesAreChargedTheirCells)
{
    // 300 by 300 is 90000 cells: one search fits in 100000, two need 180000. The z is absent, so a
    // search can't end early.
    for (int y = 0; y < 300; ++y)
        map.map.add_line(std::string(300, 'x'));
    const short_instruction_limit limit(100000);
    for (const char* code :
         {"for i = 1, 2 do dgn.gly_point(m, 'z') end", "for i = 1, 2 do dgn.gly_points(m, 'z') end",
          "for i = 1, 2 do dgn.map(m) end"})
        EXPECT_TRUE(killed(run(code))) << code;
    EXPECT_EQ("", run("dgn.gly_point(m, 'z')"));
}
