// The level-wide bindings of the dungeon interpreter: portal vault texts
// and callbacks, level colours, level and branch flags by name, default
// level tiles, the marker count by property, yorel.args and the feature
// name search.
#include "levelgen/luadgn_level.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "config/command_line.h"
#include "config/ylua.h"
#include "dungeon_lua_eval.h"
#include "levelgen/luadgn.h"
#include "levelgen/maps.h"
#include "player/player.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/terrain.h"

namespace
{
// Runs short Lua snippets in the dungeon interpreter and checks both the text that comes back and
// the globals they change, such as you, env, branches and level_type_callbacks. SetUp readies the
// interpreter and notes the stack height and the callback table; TearDown puts the table back and
// checks that the test left the stack level. Refused calls are usually followed by a look at the
// state, which must be as it was. The feature name search needs no interpreter, so its test stands
// outside the fixture.
class DungeonLevelBindings : public testing::Test
{
protected:
    void SetUp() override
    {
        init_dungeon_lua();
        ls = dungeon_lua.lua_state();
        top = lua_gettop(ls);
        saved_callbacks = level_type_callbacks;
    }
    void TearDown() override
    {
        level_type_callbacks = saved_callbacks;
        // The check comes before lua_settop, which would otherwise hide a value left behind on the
        // shared stack.
        EXPECT_EQ(top, lua_gettop(ls));
        lua_settop(ls, top);
    }

    // Gives "nil" both for a call that returns nil and for a snippet without a return, so "nil"
    // here means that no error was raised.
    std::string eval(const std::string& code) { return dungeon_lua_eval(code); }

    lua_State* ls = nullptr;
    int top = 0;
    std::map<std::string, std::string> saved_callbacks;
};

// Error texts carry the chunk name and line in front of the message, so tests look for a part of
// them.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST_F(DungeonLevelBindings, LevelTypeTextsOnlyInPortalVaults)
{
    const struct
    {
        const char* function;
        // A pointer to member lets one loop check the three setters, each against its own string
        // in you.
        std::string player_data::*field;
        const char* what;
    } setters[] = {
        {"set_level_type_name", &player_data::level_type_name, "level type name"},
        {"set_level_type_name_abbrev", &player_data::level_type_name_abbrev,
         "level type name abbreviation"},
        {"set_level_type_origin", &player_data::level_type_origin, "level type origin"},
    };
    for (const auto& s : setters)
    {
        const std::string call = std::string("dgn.") + s.function;
        you.level_type = LEVEL_DUNGEON;
        EXPECT_TRUE(contains(eval(call + "('Bazaar')"),
                             std::string("Can only set ") + s.what + " on portal vaults"));
        // The refused call has written nothing.
        EXPECT_EQ("", you.*s.field);

        you.level_type = LEVEL_PORTAL_VAULT;
        EXPECT_TRUE(contains(eval(call + "({})"), std::string("Expected string for ") + s.what));
        EXPECT_EQ("nil", eval(call + "('Bazaar')"));
        EXPECT_EQ("Bazaar", you.*s.field);
        // A number passes as a string in the Lua manner: 12 replaces 'Bazaar' and is stored as
        // "12".
        EXPECT_EQ("nil", eval(call + "(12)"));
        EXPECT_EQ("12", you.*s.field);
    }
}

TEST_F(DungeonLevelBindings, LevelTypeCallbacksNeedTagAndName)
{
    level_type_callbacks.clear();
    // An empty tag or an empty function name is ignored without an error, and no entry is made for
    // it.
    EXPECT_EQ("nil", eval("return dgn.set_lt_callback('', 'fn')"));
    EXPECT_EQ("nil", eval("return dgn.set_lt_callback('bazaar', '')"));
    EXPECT_TRUE(level_type_callbacks.empty());
    // A tag holds one callback, so the second registration replaces the first.
    eval("dgn.set_lt_callback('bazaar', 'first') dgn.set_lt_callback('bazaar', 'second')");
    EXPECT_EQ("second", level_type_callbacks["bazaar"]);
}

TEST_F(DungeonLevelBindings, LevelColours)
{
    // The setter takes a colour name and stores its number; the getter turns the number back into
    // the name.
    EXPECT_EQ("nil", eval("return dgn.change_rock_colour('blue')"));
    EXPECT_EQ(BLUE, env.rock_colour);
    EXPECT_EQ("blue", eval("return dgn.get_rock_colour()"));
    // Black by name is refused, by number taken.
    EXPECT_TRUE(contains(eval("dgn.change_rock_colour('black')"), "Can't set floor to black"));
    // The refused change keeps the blue set above.
    EXPECT_EQ(BLUE, env.rock_colour);
    eval("dgn.change_rock_colour(0)");
    EXPECT_EQ(BLACK, env.rock_colour);
    EXPECT_TRUE(contains(eval("dgn.change_floor_colour('nosuch')"), "Unknown colour: 'nosuch'"));
    // The error also names the argument at fault by its number.
    EXPECT_TRUE(contains(eval("dgn.change_floor_colour('nosuch')"), "#1"));
    // Before the game has started there is no view to redraw.
    EXPECT_EQ("nil", eval("return dgn.change_floor_colour('green', true)"));
    EXPECT_EQ("green", eval("return dgn.get_floor_colour()"));
}

TEST_F(DungeonLevelBindings, LevelAndBranchFlagsByName)
{
    // Starts with bit 2 set. The text sets no_tele_control, bit 1, and its '!' clears
    // not_mappable, bit 2, so the flags go from 2 to 1.
    env.level_flags = 2;
    EXPECT_EQ(
        "true",
        eval("return tostring(dgn.change_level_flags('no_tele_control/!not_mappable', true))"));
    EXPECT_EQ(1u, env.level_flags);
    // The result tells whether anything changed: the same text applied again leaves 1 as it is and
    // answers false.
    EXPECT_EQ(
        "false",
        eval("return tostring(dgn.change_level_flags('no_tele_control/!not_mappable', true))"));

    // An unknown name refuses the whole text.
    const std::string error = eval("dgn.change_level_flags('no_magic_map/bogus', true)");
    EXPECT_TRUE(contains(error, "Unknown flag: 'bogus'")) << error;
    EXPECT_TRUE(contains(error, "#1")) << error;
    // no_magic_map comes first and is a known name, yet it is not applied either.
    EXPECT_EQ(1u, env.level_flags);

    // change_branch_flags takes no branch; it works on the one the player is in.
    you.branch = BRANCH_LAIR;
    // The branch may already hold other flags, so the test expects bit 4 added to them, not a
    // fixed value.
    const unsigned before = branches[BRANCH_LAIR].branch_flags;
    EXPECT_EQ("true", eval("return tostring(dgn.change_branch_flags('no_magic_map', true))"));
    EXPECT_EQ(before | 4u, branches[BRANCH_LAIR].branch_flags);
}

TEST_F(DungeonLevelBindings, DefaultLevelTiles)
{
    const tile_flavour start = env.tile_default_flavour;
    const std::string floor = dngn_tile_name(TILE_FLOOR_NORMAL);
    // The setter answers the name of the tile it was given, so names taken from dngn_tile_name
    // must come back unchanged.
    EXPECT_EQ(floor, eval("return dgn.change_floor_tile('" + floor + "')"));
    EXPECT_EQ(TILE_FLOOR_NORMAL, env.tile_default_flavour.floor);
    const std::string wall = dngn_tile_name(TILE_WALL_NORMAL);
    EXPECT_EQ(wall, eval("return dgn.change_rock_tile('" + wall + "')"));
    EXPECT_EQ(TILE_WALL_NORMAL, env.tile_default_flavour.wall);

    // Tile 0 leaves the flavour alone and still answers its name.
    env.tile_default_flavour = start;
    // Restoring start first undoes the floor and wall set above, so a write of 0 would show
    // against start.floor.
    const std::string none = dngn_tile_name(0);
    EXPECT_EQ(none, eval("return dgn.change_floor_tile('" + none + "')"));
    EXPECT_EQ(start.floor, env.tile_default_flavour.floor);
    EXPECT_TRUE(contains(eval("dgn.change_rock_tile('no_such_tile')"),
                         "Couldn't find tile 'no_such_tile'"));
    EXPECT_TRUE(contains(eval("dgn.change_rock_tile({})"), "Expected string for tile name"));

    // Tiles of a branch or a level kind, the level untouched.
    for (const char* place : {"Lair", "D", "Abyss", "Pan", "Lab", "Port"})
    {
        for (const char* fn : {"lev_floortile", "lev_rocktile"})
        {
            const std::string name = eval(std::string("return dgn.") + fn + "('" + place + "')");
            int tile = 0;
            // Which tile a place uses is left open; the name returned only has to be one that the
            // tile table knows.
            EXPECT_TRUE(dngn_tile_by_name(name.c_str(), tile)) << place << " " << fn << " " << name;
        }
    }
    EXPECT_EQ(start.floor, env.tile_default_flavour.floor);
    EXPECT_EQ(start.wall, env.tile_default_flavour.wall);
    EXPECT_TRUE(contains(eval("dgn.lev_floortile('Nowhere')"), "Expected branch name"));
}

TEST_F(DungeonLevelBindings, MarkersCountedByProperty)
{
    // The empty entry stands for a marker without the property, so three of the four markers have
    // "kind".
    const char* const values[] = {"gate", "gate", "", "door"};
    for (int i = 0; i < 4; ++i)
    {
        // The marker is handed to env.markers and never deleted here.
        map_wiz_props_marker* marker = new map_wiz_props_marker(coord_def(10 + i, 10));
        if (*values[i])
            marker->set_property("kind", values[i]);
        env.markers.add_marker(marker);
    }
    EXPECT_EQ("3", eval("return dgn.num_matching_markers('kind')"));
    // A second argument that is a number does not filter: it counts like the call without one,
    // where 'gate' brings the count down to 2.
    EXPECT_EQ("3", eval("return dgn.num_matching_markers('kind', 5)"));
    EXPECT_EQ("2", eval("return dgn.num_matching_markers('kind', 'gate')"));
    EXPECT_EQ("0", eval("return dgn.num_matching_markers('other')"));
    EXPECT_TRUE(contains(eval("dgn.num_matching_markers({})"), "bad argument #1"));
}

TEST_F(DungeonLevelBindings, CommandLineArguments)
{
    system_environment.arguments.clear();
    // No arguments give an empty table, not nil, or the length operator would fail.
    EXPECT_EQ("0", eval("return #yorel.args()"));
    system_environment.arguments = {"-name", "Ada Lovelace", "-dir"};
    // The '|' shows the borders between arguments: the name with a space stays one entry and the
    // order is kept.
    EXPECT_EQ("-name|Ada Lovelace|-dir", eval("return table.concat(yorel.args(), '|')"));
    // Checks only that the function is there, without calling it.
    EXPECT_EQ("function", eval("return type(yorel.mark_milestone)"));
}

TEST(FeatureNamesContaining, SubstringInFeatureOrder)
{
    // Every name contains the empty string, so this has to be a case of its own that finds
    // nothing.
    EXPECT_TRUE(feature_names_containing("").empty());
    EXPECT_TRUE(feature_names_containing("no such feature").empty());
    const std::vector<std::string> doors = feature_names_containing("door");
    ASSERT_FALSE(doors.empty());
    // Starts below zero so that a feature numbered 0 would also pass the first comparison.
    int last = -1;
    for (const std::string& name : doors)
    {
        EXPECT_NE(std::string::npos, name.find("door")) << name;
        const int feat = feature_by_key_name(name);
        // Strictly greater, so the names come in feature order and none comes twice.
        EXPECT_GT(feat, last) << name;
        last = feat;
    }
    EXPECT_NE(doors.end(), std::find(doors.begin(), doors.end(), "closed_door"));
}
