// The level-map record: defaults and resets, deep copies, the tag and depth
// tests, running its Lua with the map current, the checks of a freshly read
// map at each size limit, the turns and mirrors, and the keyed glyphs.
#include "levelgen/mapdef.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <stdexcept>
#include <string>

#include "config/ylua.h"
#include "foundation/debug.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "levelgen/luadgn.h"
#include "monsters/species.h"

namespace
{
class MapRecord : public testing::Test
{
protected:
    // Runs before each test. The chunks below name items and monsters such as 'dagger' and
    // 'goblin', so the tables behind those names are set up along with the Lua state.
    void SetUp() override
    {
        build_item_prop_index();
        init_monster_table();
        init_monster_name_cache();
        init_dungeon_lua();
        // Taken last, so whatever the set-up itself leaves on the Lua stack counts as the starting
        // height.
        top = lua_gettop(dungeon_lua.lua_state());
    }
    // A test that leaves a value on the shared Lua stack, or takes one too many, fails here even
    // when its own expectations hold.
    void TearDown() override { EXPECT_EQ(top, lua_gettop(dungeon_lua.lua_state())); }

    // A map whose main chunk is the given Lua, read from "test.des" line 10.
    static map_def map_with(const std::string& main)
    {
        map_def map;
        map.main.set_file("test.des");
        map.main.add(10, main);
        return map;
    }

    // Whether Lua sees a current map.
    static bool lua_has_current_map()
    {
        // Called with no arguments and one result. The result is on top of the stack, at index -1,
        // once the call returns.
        dungeon_lua.lua_call_function("dgn_current_map", 0, 1);
        lua_State* ls = dungeon_lua.lua_state();
        const bool has = !lua_isnil(ls, -1);
        // The result has to come off again, or the height check in TearDown fails for each test
        // that uses this helper.
        lua_pop(ls, 1);
        return has;
    }

    // Height of the Lua stack after SetUp, compared again in TearDown.
    int top = 0;
};

// The same defaults have to hold for a fresh record and after init(), which, unlike reinit(), also
// wipes the name, the tags and the main chunk.
TEST_F(MapRecord, NewRecordAndInit)
{
    map_def map;
    EXPECT_EQ(-1, map.orient);
    EXPECT_EQ(-1, map.place.depth);
    EXPECT_EQ(10, map.weight);
    EXPECT_EQ(1, map.weight_depth_div);
    EXPECT_EQ("dlprelude", map.prelude.context);
    EXPECT_EQ("dlmain", map.main.context);
    EXPECT_EQ("dlvalidate", map.validate.context);
    EXPECT_EQ("dlveto", map.veto.context);

    map.name = "x";
    map.tags = " a ";
    map.source_line = 4;
    map.main.add(1, "x = 1");
    map.init();
    EXPECT_EQ("", map.name);
    EXPECT_EQ("", map.tags);
    EXPECT_EQ(0, map.source_line);
    EXPECT_TRUE(map.main.empty());
    // Emptying a chunk must not lose its context name: Lua puts it in its messages, and
    // rewrite_chunk_errors finds the chunk by it.
    EXPECT_EQ("dlmain", map.main.context);
}

TEST_F(MapRecord, ReinitRestoresWhatTheMainChunkSets)
{
    // One chunk sets a field of nearly every kind, so a field that reinit() forgets shows up
    // below. The second argument of chance(2, 300) is the one that lands in map.chance.
    map_def map = map_with("name_is = 1\n"
                           "tags('t') orient('north') chance(2, 300) weight(7) welcome('hi')\n"
                           "lfloorcol('red') lflags('no_magic_map') map('xx') mons('goblin')\n"
                           "item('dagger') kfeat('x = lava') subst('x = y')");
    ASSERT_EQ("", map.run_lua(true));
    EXPECT_EQ(300, map.chance);
    EXPECT_EQ(1, map.map.height());
    // Kept as the run left it, so the later check asks only whether reinit() changes the tags, not
    // how they are stored.
    const std::string tags = map.tags;

    map.reinit();
    EXPECT_EQ(0, map.chance);
    EXPECT_EQ(0, map.chance_priority);
    EXPECT_EQ(10, map.weight);
    EXPECT_TRUE(map.welcome_messages.empty());
    EXPECT_EQ(0, map.floor_colour);
    EXPECT_EQ(0u, map.level_flags.flags_set);
    EXPECT_EQ(0, map.map.height());
    EXPECT_TRUE(map.map.transforms.empty());
    EXPECT_EQ(0, map.mons.size());
    EXPECT_EQ(0, map.items.size());
    EXPECT_TRUE(map.glyph_specs.empty());
    // What belongs to the map's identity stays.
    EXPECT_EQ(tags, map.tags);
    // The orientation stays although the main chunk set it, so a chunk run again without an orient
    // call would find the earlier value still there.
    EXPECT_EQ(MAP_NORTH, map.orient);
    EXPECT_FALSE(map.main.empty());
}

// Changes the copy in several ways and then looks at the source: a row buffer, glyph spec or
// monster list shared between the two would show the change in both.
TEST_F(MapRecord, CopiesAreDeep)
{
    map_def map = map_with("map('ab') subst('a = c') kfeat('b = lava') mons('goblin')");
    ASSERT_EQ("", map.run_lua(true));
    map.cache_offset = 77;
    map_def copy = map;
    copy.copied_from = &map;
    // Turns the copy's row "ab" into "ba"; the source must still read "ab".
    copy.hmirror();
    // A second declaration for 'b' takes the place of the first in the copy, so the first choices
    // differ: lava in the source, deep water in the copy.
    copy.add_key_feat("b = deep_water");
    copy.mons.clear();
    EXPECT_EQ("ab", map.map.rows()[0]);
    EXPECT_EQ("ba", copy.map.rows()[0]);
    EXPECT_EQ(1u, map.map.transforms.size());
    EXPECT_EQ(1, map.mons.size());
    EXPECT_NE(map.find_glyph_spec('b')->feat.choices[0].feat,
              copy.find_glyph_spec('b')->feat.choices[0].feat);
    EXPECT_EQ(77, copy.cache_offset);
}

TEST_F(MapRecord, TagTests)
{
    map_def map;
    EXPECT_FALSE(map.has_tag("x"));
    EXPECT_FALSE(map.has_tag_prefix("x"));
    EXPECT_FALSE(map.has_tag_suffix("x"));
    // Tags are one string with a space on each side of a word. "mini" follows a space, so it is a
    // prefix; "vault" comes before a space, so it is a suffix; neither has both, so neither is a
    // tag.
    map.tags = " minivault ";
    EXPECT_FALSE(map.has_tag("mini"));
    EXPECT_TRUE(map.has_tag_prefix("mini"));
    EXPECT_TRUE(map.has_tag_suffix("vault"));
    // An empty word must be refused outright, since a plain text search would find it in any
    // string.
    EXPECT_FALSE(map.has_tag(""));
    EXPECT_FALSE(map.has_tag_prefix(""));
    EXPECT_TRUE(map.is_minivault());
}

// A word must stand between spaces, even when it first shows up inside a
// longer word; text without the spaces around it holds no tag.
TEST_F(MapRecord, TagTestsLookPastPartWords)
{
    // A prefix needs only the space before the word, a suffix only the space after it, a tag both
    // around the same occurrence. In " aaa aaa " the word "aa" has a space before it at one spot
    // and after it at another, so it is prefix and suffix but no tag.
    struct
    {
        const char* tags;
        const char* word;
        bool tag, prefix, suffix;
    } const cases[] = {
        {" xminivault minivault ", "minivault", true, true, true},
        {" minivaultx minivault ", "minivault", true, true, true},
        {" minivaultx ", "minivault", false, true, false},
        {" xminivault ", "minivault", false, false, true},
        {"minivault", "minivault", false, false, false},
        {" minivault", "minivault", false, true, false},
        {"minivault ", "minivault", false, false, true},
        {" aa aaa ", "aa", true, true, true},
        {" aaa aaa ", "aa", false, true, true},
        {" layout_a layout ", "layout", true, true, true},
    };
    map_def map;
    for (const auto& c : cases)
    {
        map.tags = c.tags;
        EXPECT_EQ(c.tag, map.has_tag(c.word)) << "'" << c.tags << "'";
        EXPECT_EQ(c.prefix, map.has_tag_prefix(c.word)) << "'" << c.tags << "'";
        EXPECT_EQ(c.suffix, map.has_tag_suffix(c.word)) << "'" << c.tags << "'";
    }
}

TEST_F(MapRecord, DepthsAllowAndDeny)
{
    // Both orders of the two ranges must give the same answer, so a denied depth wins whether it
    // is read before or after the range that allows it.
    for (bool deny_first : {false, true})
    {
        map_def map;
        EXPECT_FALSE(map.has_depth());
        level_id d4;
        d4.depth = 4;
        // With no ranges at all the map is usable nowhere by depth, rather than everywhere.
        EXPECT_FALSE(map.is_usable_in(d4));
        std::vector<depth_range> ranges = {depth_range::parse("D:1-10"),
                                           depth_range::parse("!D:5")};
        if (deny_first)
            std::swap(ranges[0], ranges[1]);
        map.add_depths(ranges);
        EXPECT_TRUE(map.has_depth());
        EXPECT_TRUE(map.is_usable_in(d4));
        level_id d5 = d4;
        d5.depth = 5;
        // Depth 5 lies inside D:1-10 but is denied by !D:5, while depth 4 is touched by the first
        // range alone.
        EXPECT_FALSE(map.is_usable_in(d5));
    }
}

// Covers the ways out of a scope: the normal end of a block, an exception, and a Lua error inside
// run_lua. After each of them Lua must see no current map.
TEST_F(MapRecord, CurrentMapScope)
{
    map_def map;
    {
        current_map_scope scope(map);
        EXPECT_TRUE(lua_has_current_map());
    }
    EXPECT_FALSE(lua_has_current_map());
    // The exception unwinds through the scope, so the map is taken away only if the scope's
    // destructor does it.
    try
    {
        current_map_scope scope(map);
        throw std::runtime_error("leave");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_FALSE(lua_has_current_map());
    // A failing chunk leaves no map current either.
    map_def bad = map_with("error('boom')");
    EXPECT_NE("", bad.run_lua(true));
    EXPECT_FALSE(lua_has_current_map());
}

TEST_F(MapRecord, RunLuaPreludeFirstAndErrorsByFileAndLine)
{
    // order_seen is a Lua variable, not a string. Only the prelude sets it, so the tag
    // "prelude_ran" can appear only if the prelude ran before the main chunk.
    map_def map = map_with("tags(order_seen)");
    map.prelude.set_file("test.des");
    map.prelude.add(3, "order_seen = 'prelude_ran'");
    map.name = "record_prelude_test";
    ASSERT_EQ("", map.run_lua(true));
    EXPECT_TRUE(map.has_tag("prelude_ran"));

    // The leading newline puts the failing call on the chunk's second line, and 10 + 2 - 1 gives
    // 11. The position must open the message, hence find() == 0.
    map_def broken = map_with("\nerror('boom')");
    EXPECT_EQ(0u, broken.run_lua(true).find("test.des:11:"));
    // This chunk fails while it is being compiled, not while it runs, and must still be reported
    // by file and line.
    map_def syntax = map_with("tags(");
    EXPECT_EQ(0u, syntax.run_lua(true).find("test.des:10:"));
    // Without the main chunk only the prelude runs.
    EXPECT_EQ("", syntax.run_lua(false));
    EXPECT_EQ("test.des:12: x", broken.rewrite_chunk_errors("[string \"dlmain\"]:3: x"));
}

TEST_F(MapRecord, ValidateChunk)
{
    map_def map;
    // A map without a validate chunk passes.
    EXPECT_TRUE(map.test_validate(false));
    map.validate.add(1, "return false");
    EXPECT_FALSE(map.test_validate(false));
    // Chunks gather lines, so without clearing the old "return false" would stay ahead of the new
    // line.
    map.validate.clear();
    map.validate.add(1, "return mapsize() == 0");
    EXPECT_TRUE(map.test_validate(false));

    // A validate chunk that answers false still passes the check.
    map_def no = map_with("orient('encompass') map('x')");
    no.validate.add(1, "return false");
    EXPECT_EQ("", no.check_parsed_map());

    // One that fails ends the program while a file is read.
    map_def broken = map_with("orient('encompass') map('x')");
    broken.validate.add(1, "error('bad')");
    // Called directly, a failing chunk only answers false. The program ends only by way of
    // check_parsed_map() further down.
    EXPECT_FALSE(broken.test_validate(false));
    // Replaces the end of the process with an exception that carries the exit code and the text,
    // so the test can go on and compare both.
    set_end_program_interceptor(
        [](int code, const std::string& text)
        { throw std::runtime_error(std::to_string(code) + " " + text); });
    std::string ended;
    try
    {
        broken.check_parsed_map();
    }
    catch (const std::runtime_error& e)
    {
        ended = e.what();
    }
    // Taken out before the expectation, so later tests in the same process do not run with this
    // test's handler.
    set_end_program_interceptor(nullptr);
    EXPECT_EQ(0u, ended.find("1 Lua error: ")) << ended;
}

TEST_F(MapRecord, SizeLimitsByOrientation)
{
    // A side along which the map spans the level may use its full extent, 80 wide or 70 high; the
    // others stop at 53 or 46. A map without ORIENT meets two limits: 77x10 breaks 76x66 and is
    // named a minivault, while 54x10 passes that one and fails at 53x46.
    const struct
    {
        const char* orient; // nullptr: no ORIENT line
        int width;
        int height;
        const char* error;
    } cases[] = {
        {nullptr, 53, 46, ""},
        {nullptr, 54, 10, "Map too large - 54x10 (max 53x46)"},
        {nullptr, 10, 47, "Map too large - 10x47 (max 53x46)"},
        {nullptr, 77, 10, "Minivault is too big: 77x10 - max 76x66"},
        {"float", 77, 10, "Float is too big: 77x10 - max 76x66"},
        {"encompass", 80, 70, ""},
        {"encompass", 81, 70, "Map is too big: 81x70 - max 80x70"},
        {"encompass", 80, 71, "Map is too big: 80x71 - max 80x70"},
        // The empty name is no orientation: the map floats.
        {"", 80, 70, "Minivault is too big: 80x70 - max 76x66"},
        {"north", 80, 46, ""},
        {"north", 80, 47, "Map too large - height 47 (max 46)"},
        {"south", 80, 47, "Map too large - height 47 (max 46)"},
        {"east", 53, 70, ""},
        {"east", 54, 70, "Map too large - width 54 (max 53)"},
        {"west", 54, 70, "Map too large - width 54 (max 53)"},
        {"northwest", 53, 46, ""},
        {"southeast", 54, 46, "Map too large - 54x46 (max 53x46)"},
        {"northeast", 53, 47, "Map too large - 53x47 (max 53x46)"},
    };
    for (const auto& c : cases)
    {
        // The row {"north", 80, 47} becomes orient('north') for i = 1, 47 do map(string.rep('x',
        // 80)) end, so each call of map adds one row.
        std::string main = c.orient ? std::string("orient('") + c.orient + "') " : "";
        main += "for i = 1, " + std::to_string(c.height) + " do map(string.rep('x', "
                + std::to_string(c.width) + ")) end";
        map_def map = map_with(main);
        EXPECT_EQ(c.error, map.check_parsed_map())
            << (c.orient ? c.orient : "(none)") << " " << c.width << "x" << c.height;
    }
}

TEST_F(MapRecord, CheckReportsLuaThenSizeThenTransformers)
{
    map_def lua = map_with("error('first')");
    // Searched for rather than compared whole, as the message also carries the file and line.
    EXPECT_NE(std::string::npos, lua.check_parsed_map().find("first"));

    // Padding: the short row is filled to the common width.
    map_def ragged = map_with("orient('encompass') map('abc') map('a')");
    EXPECT_EQ("", ragged.check_parsed_map());
    EXPECT_EQ("a  ", ragged.map.rows()[1]);
    // A map without ORIENT becomes a floating minivault.
    map_def floating = map_with("map('x')");
    EXPECT_EQ("", floating.check_parsed_map());
    EXPECT_EQ(MAP_FLOAT, floating.orient);
    EXPECT_TRUE(floating.is_minivault());
}

TEST_F(MapRecord, MirrorsAndTurnsFollowOrientationAndTags)
{
    // Each row gives the orientation after one mirror or turn applied to "before". Northwest
    // turned clockwise is northeast; east mirrored top to bottom stays east; a floating map has no
    // side to change.
    const struct
    {
        int before;
        int hmirror;
        int vmirror;
        int clockwise;
        int counter;
    } cases[] = {
        {MAP_NORTH, MAP_NORTH, MAP_SOUTH, MAP_EAST, MAP_WEST},
        {MAP_EAST, MAP_WEST, MAP_EAST, MAP_SOUTH, MAP_NORTH},
        {MAP_NORTHWEST, MAP_NORTHEAST, MAP_SOUTHWEST, MAP_NORTHEAST, MAP_SOUTHWEST},
        {MAP_SOUTHEAST, MAP_SOUTHWEST, MAP_NORTHEAST, MAP_SOUTHWEST, MAP_NORTHEAST},
        {MAP_FLOAT, MAP_FLOAT, MAP_FLOAT, MAP_FLOAT, MAP_FLOAT},
    };
    for (const auto& c : cases)
    {
        map_def map;
        map.map.add_line("ab");
        map.orient = c.before;
        map.hmirror();
        EXPECT_EQ(c.hmirror, map.orient) << c.before;
        // Put back before each step, so each column is one step away from "before". The glyph rows
        // are not put back and go on changing, as only the orientation is compared here.
        map.orient = c.before;
        map.vmirror();
        EXPECT_EQ(c.vmirror, map.orient) << c.before;
        map.orient = c.before;
        map.rotate(true);
        EXPECT_EQ(c.clockwise, map.orient) << c.before;
        map.orient = c.before;
        map.rotate(false);
        EXPECT_EQ(c.counter, map.orient) << c.before;
    }

    map_def guarded;
    guarded.map.add_line("ab");
    // The two tags hold back hmirror and rotate. Were they ignored, east would become west and
    // then north, and the row would read otherwise.
    guarded.tags = " no_hmirror no_rotate ";
    guarded.orient = MAP_EAST;
    guarded.hmirror();
    guarded.rotate(true);
    EXPECT_EQ(MAP_EAST, guarded.orient);
    EXPECT_EQ("ab", guarded.map.rows()[0]);
    guarded.vmirror();

    map_def wide;
    // Turned, a row of 71 glyphs would need 71 rows, one more than the 70 a level has. The turn is
    // refused as a whole: neither orientation nor rows change.
    wide.map.add_line(std::string(71, 'x'));
    wide.orient = MAP_NORTH;
    wide.rotate(true);
    EXPECT_EQ(MAP_NORTH, wide.orient);
    EXPECT_EQ(1, wide.map.height());
}

TEST_F(MapRecord, KeyedGlyphs)
{
    map_def map;
    // A refused declaration returns its message and must leave no half-made spec behind, which the
    // empty glyph_specs below confirms.
    EXPECT_EQ("malformed declaration - must use = or :", map.add_key_feat("x"));
    EXPECT_EQ("selector 'xy' must be <= 1 characters in 'xy = lava'",
              map.add_key_feat("xy = lava"));
    EXPECT_TRUE(map.glyph_specs.empty());
    // The colon is accepted like the equals sign but also sets fix_slot.
    EXPECT_EQ("", map.add_key_feat("x : lava"));
    const glyph_spec* spec = map.find_glyph_spec('x');
    ASSERT_NE(nullptr, spec);
    EXPECT_EQ('x', spec->key);
    EXPECT_TRUE(spec->feat.fix_slot);
    EXPECT_EQ(nullptr, map.find_glyph_spec('q'));
    EXPECT_EQ("", map.add_key_mask("x = no_monster_gen"));
    // The mask joins the spec that the feature made for 'x': one spec per glyph, whatever is
    // declared for it.
    EXPECT_EQ(1u, map.glyph_specs.size());
}

// A key byte above 127 is kept under the glyph that the grid gives for its
// cells, so the level builder finds the spec when it draws them.
TEST_F(MapRecord, KeyedGlyphAboveAsciiIsFoundByItsCells)
{
    map_def map;
    // The byte E9 is 233 as an unsigned char but -23 as a signed one. If the key were stored one
    // way and the cell read the other, the two would never compare equal. The dot is no hex digit,
    // so it ends the escape.
    map.map.add_line(".\xE9.");
    EXPECT_EQ("", map.add_key_feat("\xE9 = lava"));
    const glyph_spec* spec = map.find_glyph_spec(map.glyph_at(coord_def(1, 0)));
    ASSERT_NE(nullptr, spec);
    EXPECT_EQ(map.glyph_at(coord_def(1, 0)), spec->key);

    // A mask alone keeps the glyph's ordinary meaning: the default choice
    // names the glyph as the grid holds it.
    map_def masked;
    masked.map.add_line("\xE9");
    EXPECT_EQ("", masked.add_key_mask("\xE9 = no_monster_gen"));
    const glyph_spec* mask = masked.find_glyph_spec(masked.glyph_at(coord_def(0, 0)));
    ASSERT_NE(nullptr, mask);
    // at(0) throws if the mask made a spec without a default choice, so that case fails the test
    // instead of reading past the end.
    EXPECT_EQ(masked.glyph_at(coord_def(0, 0)), mask->feat.choices.at(0).glyph);
}
} // namespace
