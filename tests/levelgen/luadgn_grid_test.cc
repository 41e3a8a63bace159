// The level grid queries from Lua: cells, colours, terrain changes, feature
// names and descriptions, items and monsters, the map mask, and the `you`
// entries of the dungeon interpreter.
#include "levelgen/luadgn_grid.h"

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "help/describe.h"
#include "items/item_record.h"
#include "luadgn_script_fixture.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "world/feature_names.h"

namespace
{
// Adds nothing to DungeonScriptTest and serves to group these tests under their own name. The
// bodies mostly follow one path: seed the level's arrays from C++, run Lua expressions and compare
// the resulting text, then look at the same arrays again to see what the call really stored.
class LevelGridScript : public DungeonScriptTest
{
};
} // namespace

// The cases share cell (10, 10) and build on each other. The unknown name, index 0, the explicit
// nil and the two bad indexes must all leave the seeded lava alone, so a value of 61 still comes
// back until 'deep_water' turns it into 62. An explicit nil is an error, while leaving the
// argument out is a plain read.
TEST_F(LevelGridScript, GridReadsAndWritesOneCell)
{
    grd[10][10] = DNGN_LAVA;
    expect_cases({
        {"dgn.grid(0, 0)", "6"}, // the border is inside the map
        {"dgn.grid(79, 69)", "6"},
        {"dgn.grid(80, 0)", out_of_bounds(80, 0)},
        {"dgn.grid(0, -1)", out_of_bounds(0, -1)},
        {"dgn.grid(10, 10, 'no_such')", "61"},
        {"dgn.grid(10, 10, 0)", "61"},
        {"dgn.grid(10, 10, nil)",
         bad_arg(3, "grid", "Feature must be a string or a feature index.")},
        {"dgn.grid(10, 10, 208)", bad_arg(3, "grid", "Invalid dungeon feature")},
        {"dgn.grid(10, 10, -1)", bad_arg(3, "grid", "Invalid dungeon feature")},
        {"dgn.grid(10, 10, 'deep_water')", "62"},
        {"dgn.grid(10, 11, 65)", "65"},
    });
    // One write went in by name and the other by number (65), so both ways of giving a feature are
    // checked in the array itself.
    EXPECT_EQ(DNGN_DEEP_WATER, grd[10][10]);
    EXPECT_EQ(DNGN_SHALLOW_WATER, grd[10][11]);
}

// Bounds are tighter here than for dgn.grid: border cells such as (0, 0) and (79, 5) are refused.
// For 300 the low byte is 44 (300 - 256), which is what gets named, while the array keeps the full
// 300.
TEST_F(LevelGridScript, ColourAtStoresTheWholeValueAndNamesItsLowByte)
{
    expect_cases({
        {"dgn.colour_at(0, 0)", out_of_bounds(0, 0)},
        {"dgn.colour_at(79, 5, 'red')", out_of_bounds(79, 5)},
        {"dgn.colour_at(5, 5)", "black"},
        {"dgn.colour_at(5, 5, 'lightblue')", "lightblue"},
        {"dgn.colour_at(5, 6, 300)", "lightgrey"},
        {"dgn.colour_at(5, 7, 'mauve')", bad_arg(3, "colour_at", "Unknown colour: 'mauve'")},
    });
    EXPECT_EQ(9, env.grid_colours[5][5]);
    EXPECT_EQ(300, env.grid_colours[5][6]);
    // A refused colour name must leave the cell as it was.
    EXPECT_EQ(0, env.grid_colours[5][7]);
}

TEST_F(LevelGridScript, TerrainChangedPassesItsFlags)
{
    // affect_player false leaves the player on the new wall; nil counts as
    // true and moves the player off it.
    EXPECT_EQ("", eval("dgn.terrain_changed(20, 20, 'rock_wall', false)"));
    EXPECT_EQ(DNGN_ROCK_WALL, grd[20][20]);
    EXPECT_EQ(coord_def(20, 20), you.pos());
    // Back to floor, so that the next call changes the cell again instead of putting a wall on a
    // wall. Its 6 is the number of rock_wall.
    grd[20][20] = DNGN_FLOOR;
    EXPECT_EQ("", eval("dgn.terrain_changed(20, 20, 6, nil)"));
    EXPECT_NE(coord_def(20, 20), you.pos());

    // preserve_features (true by default) moves a staircase aside.
    auto stairs = []
    {
        int n = 0;
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                n += grd[x][y] == DNGN_STONE_STAIRS_DOWN_I;
        return n;
    };
    grd[40][30] = DNGN_STONE_STAIRS_DOWN_I;
    EXPECT_EQ("", eval("dgn.terrain_changed(40, 30, 'floor')"));
    EXPECT_EQ(DNGN_FLOOR, grd[40][30]);
    // The target cell is floor by now, so the one staircase counted must stand elsewhere. This
    // relies on the map holding no other staircase of this kind.
    EXPECT_EQ(1, stairs());
    grd[40][30] = DNGN_STONE_STAIRS_DOWN_I;
    // Removes the staircase the previous call moved aside but keeps the fresh one at (40, 30).
    // Without this sweep the count below would be 1 even if the staircase under test was
    // destroyed.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (coord_def(x, y) != coord_def(40, 30) && grd[x][y] == DNGN_STONE_STAIRS_DOWN_I)
                grd[x][y] = DNGN_FLOOR;
    EXPECT_EQ("", eval("dgn.terrain_changed(40, 30, 'floor', true, false)"));
    EXPECT_EQ(0, stairs());

    // Anything but a number or a text is feature 0: the grid keeps its
    // feature.
    EXPECT_EQ("", eval("dgn.terrain_changed(41, 30, {})"));
    EXPECT_EQ(DNGN_FLOOR, grd[41][30]);
    expect_cases({
        {"dgn.terrain_changed(80, 5, 'floor')", out_of_bounds(80, 5)},
        {"dgn.terrain_changed(5, 5, 208)",
         bad_arg(3, "terrain_changed", "Invalid dungeon feature")},
    });
}

TEST_F(LevelGridScript, BoundsAndFeatureNames)
{
    // The bounds are sizes, so the last cell is (79, 69). A name that matches nothing, such as
    // 'Floor' with its capital, gives 0 and not an error. Feature 13 has an empty name, which the
    // brackets make visible, whereas a number outside the range gives nil.
    expect_cases({
        {"dgn.max_bounds()", "80 70"},
        {"dgn.max_monsters()", "350"},
        {"dgn.in_bounds(1, 1), dgn.in_bounds(78, 68), dgn.in_bounds(0, 5)", "true true false"},
        {"dgn.is_wall(3), dgn.is_wall(11), dgn.is_wall(12), dgn.is_wall(2)",
         "true true false false"},
        {"dgn.feature_number('floor'), dgn.feature_number('permadry_fountain')", "67 206"},
        {"dgn.feature_number(''), dgn.feature_number('unseen')", "0 0"},
        {"dgn.feature_number('Floor')", "0"},
        {"dgn.feature_name(6), dgn.feature_name(207)", "rock_wall abandoned_shop"},
        {"'[' .. dgn.feature_name(13) .. ']'", "[]"},
        {"dgn.feature_name(208), dgn.feature_name(-1)", "nil nil"},
    });
}

TEST_F(LevelGridScript, FeatureDescriptions)
{
    grd[7][7] = DNGN_LAVA;
    // The expected texts come from the C++ functions themselves, so these cases check how the Lua
    // arguments are translated and not the wording: 3 selects DESC_NOCAP_A, and an unknown article
    // or the out-of-range 99 acts like no article at all.
    expect_cases({
        {"dgn.feature_desc(67, 'The')",
         describe_feature_type(DNGN_FLOOR, TRAP_TYPE_UNKNOWN, false, DESC_CAP_THE, false, false)},
        {"dgn.feature_desc(67, 3, true)",
         describe_feature_type(DNGN_FLOOR, TRAP_TYPE_UNKNOWN, false, DESC_NOCAP_A, true, false)},
        {"dgn.feature_desc(67, 'the', 1)", // only true adds the stop
         describe_feature_type(DNGN_FLOOR, TRAP_TYPE_UNKNOWN, false, DESC_NOCAP_THE, false, false)},
        {"dgn.feature_desc(67, 'whatever') == dgn.feature_desc(67)", "true"},
        {"dgn.feature_desc(67, 99) == dgn.feature_desc(67, 6)", "true"},
        {"dgn.feature_desc(208, 'a')", bad_arg(1, "feature_desc", "Invalid dungeon feature")},
        {"dgn.feature_desc_at(7, 7, 'A', true)",
         describe_feature_at(coord_def(7, 7), false, DESC_CAP_A, true, false)},
        {"dgn.feature_desc_at(80, 7, 'A')", out_of_bounds(80, 7)},
    });
    // These texts are spelled out, so a change in the wording itself shows up here.
    expect_cases({
        {"dgn.feature_desc(4, 'The', true)", "The metal wall."},
        {"dgn.feature_desc(4, 'a'), dgn.feature_desc(4)", "a metal wall metal wall"},
        {"dgn.feature_desc(67, 'the')", "floor"}, // a capitalised name takes no article
    });
}

TEST_F(LevelGridScript, LevelDescriptionsOfFeatures)
{
    expect_cases({
        {"dgn.set_feature_desc_short('', 'x')",
         bad_arg(1, "set_feature_desc_short", "Base name can't be empty")},
        {"dgn.set_feature_desc_long('', 'x')",
         bad_arg(1, "set_feature_desc_long", "Raw name can't be empty")},
        {"dgn.set_feature_desc_short('floor', 'mossy $BASE')", ""},
        {"dgn.set_feature_desc_long('lava', 'It glows.')", ""},
    });
    // $BASE has already been replaced by the feature's name in the stored text.
    EXPECT_EQ("mossy floor", feature_short_desc_overrides["floor"]);
    ASSERT_TRUE(env.properties.exists(LONG_DESC_KEY));
    EXPECT_EQ("It glows.", env.properties[LONG_DESC_KEY].get_table()["lava"].get_string());

    EXPECT_EQ("", eval("dgn.set_feature_desc_long('lava', '')"));
    // An empty description erases the entry, yet the table stays in the level's properties.
    EXPECT_FALSE(env.properties[LONG_DESC_KEY].get_table().exists("lava"));
    EXPECT_EQ("", eval("dgn.set_feature_desc_short('floor', '')"));
    EXPECT_EQ(0u, feature_short_desc_overrides.count("floor"));

    // Names with blanks at their ends are trimmed, as the level's tables
    // require of their keys; the calls that follow find the tables sound.
    expect_cases({
        {"dgn.set_feature_desc_long('lava\\t', 'It glows.')", ""},
        {"dgn.set_feature_desc_long(' ', 'x')", ""},
        {"dgn.set_feature_desc_short('floor\\r\\n', 'mossy $BASE')", ""},
        {"dgn.set_feature_desc_short('\\t', 'x')", ""},
        {"dgn.set_feature_desc_long('lava', 'It glows red.')", ""},
        {"dgn.set_feature_desc_short('floor', 'damp $BASE')", ""},
    });
    EXPECT_EQ("It glows red.", env.properties[LONG_DESC_KEY].get_table()["lava"].get_string());
    // The count is 1 because 'lava\t' and 'lava' share one key and the blank name, empty once
    // trimmed, stored nothing. Unlike '', a blank name raises no error.
    EXPECT_EQ(1u, env.properties[LONG_DESC_KEY].get_table().size());
    EXPECT_EQ("damp floor", feature_short_desc_overrides["floor"]);
    EXPECT_EQ(0u, feature_short_desc_overrides.count("floor\r\n"));

    // The saved table counts its names in a byte: the 256th new name is
    // ignored, a known one may still change.
    for (int i = 0; i < 300; ++i)
        set_level_feature_description("feature " + std::to_string(i), "text");
    // A reference to the stored table, so the later change to "feature 3" is seen through it.
    // "lava" already takes one place, so "feature 0" to "feature 253" fill it to 255 and the names
    // from "feature 254" on are dropped.
    const StoreHashTable& table = env.properties[LONG_DESC_KEY].get_table();
    EXPECT_EQ(255, table.size());
    EXPECT_FALSE(table.exists("feature 255"));
    set_level_feature_description("feature 3", "changed");
    EXPECT_EQ("changed", table.get_value("feature 3").get_string());
}

TEST_F(LevelGridScript, ItemsAndMonstersBySlotAndCell)
{
    for (int i : {5, 7})
    {
        mitm[i].base_type = OBJ_POTIONS;
        mitm[i].quantity = 1;
        mitm[i].pos = coord_def(12, 12);
    }
    // Chains the two items into one pile: the grid points at slot 5, which links to 7, and
    // NON_ITEM ends the list. dgn.items_at must return them in that order.
    mitm[5].link = 7;
    mitm[7].link = NON_ITEM;
    igrd[12][12] = 5;
    // Light userdata compare equal by address, so the Lua cases can test that they were handed
    // these very slots and not merely similar items.
    lua_pushlightuserdata(ls, &mitm[5]);
    lua_setglobal(ls, "t_item5");
    lua_pushlightuserdata(ls, &mitm[7]);
    lua_setglobal(ls, "t_item7");

    monsters& mon = menv[3];
    mon.type = MONS_GOBLIN;
    mon.hp = mon.max_hp = 4;
    mon.hit_dice = 2;
    mon.position = coord_def(14, 12);
    mgrd[14][12] = 3;
    // A slot whose monster has no hit points is taken but not alive.
    menv[4].type = MONS_GOBLIN;
    menv[4].hp = 0;
    menv[4].position = coord_def(15, 12);
    // The grid does lead to slot 4, so the nil from dgn.mons_at(15, 12) comes from the missing hit
    // points and not from an empty cell. Looking the slot up by index still returns the monster.
    mgrd[15][12] = 4;

    expect_cases({
        {"dgn.item_from_index(5) == t_item5", "true"},
        {"dgn.item_from_index(6)", "nil"},
        {"dgn.item_from_index(500)", bad_arg(1, "item_from_index", "Item index must be 0 to 499")},
        {"dgn.item_from_index(-1)", bad_arg(1, "item_from_index", "Item index must be 0 to 499")},
        {"#dgn.items_at(12, 12), dgn.items_at(12, 12)[1] == t_item5, "
         "dgn.items_at(12, 12)[2] == t_item7",
         "2 true true"},
        {"#dgn.items_at(13, 12)", "0"},
        {"dgn.items_at(0, 12)", out_of_bounds(0, 12)},
        {"dgn.mons_from_index(3).hd", "2"},
        {"dgn.mons_from_index(4) ~= nil", "true"},
        {"dgn.mons_from_index(2)", "nil"},
        {"dgn.mons_from_index(350)",
         bad_arg(1, "mons_from_index", "Monster index must be 0 to 349")},
        {"dgn.mons_at(14, 12).hd", "2"},
        {"dgn.mons_at(15, 12)", "nil"},
        {"dgn.mons_at(16, 12)", "nil"},
        {"dgn.mons_at(14, 69)", out_of_bounds(14, 69)},
    });
    // The globals hold raw addresses of item slots, so they are cleared before the interpreter is
    // used for anything else.
    dungeon_lua.lua_execstring("t_item5 = nil t_item7 = nil", "test");
}

TEST_F(LevelGridScript, PassabilityAndTheMapMask)
{
    grd[30][30] = DNGN_DEEP_WATER;
    map_mask[31][30] = MMT_VAULT;
    map_mask[32][30] = MMT_NO_MONS;
    map_mask[0][0] = MMT_VAULT;
    // With no mask given, dgn.in_vault looks for the vault flag; with one, a single shared bit is
    // enough, so 5 matches the cell that 4 matches. An explicit nil is not the same as no mask and
    // finds nothing. The border cell (0, 0) is accepted here but refused by dgn.is_passable.
    expect_cases({
        {"dgn.is_passable(29, 30), dgn.is_passable(30, 30)", "true false"},
        {"dgn.is_passable(0, 0)", out_of_bounds(0, 0)},
        {"dgn.in_vault(31, 30), dgn.in_vault(32, 30), dgn.in_vault(0, 0)", "true false true"},
        {"dgn.in_vault(32, 30, 4), dgn.in_vault(32, 30, 5), dgn.in_vault(31, 30, 4)",
         "true true false"},
        {"dgn.in_vault(31, 30, nil)", "false"},
        {"dgn.in_vault(80, 30)", out_of_bounds(80, 30)},
    });
}

TEST_F(LevelGridScript, YouEntriesOfTheDungeonInterpreter)
{
    you.position = coord_def(33, 44);
    expect_cases({
        {"you.pos()", "33 44"},
        {"you.x_pos(), you.y_pos()", "33 44"},
        {"you.hear_pos(10, 10)", "true"},
        // The user-script entries stay beside them.
        {"type(you.hp), type(you.hear_pos)", "function function"},
    });
    // `pos` is the level one, inside the wrapper that charges its texts.
    lua_getglobal(ls, "you");
    lua_getfield(ls, -1, "pos");
    // lua_getupvalue pushes nothing when there is no such upvalue, so the test must stop here or
    // the next line would inspect the function instead.
    ASSERT_NE(nullptr, lua_getupvalue(ls, -1, 1));
    // The index 3 ties this check to the order of dgn_you_functions; moving entries there means
    // changing it here.
    EXPECT_EQ(reinterpret_cast<void*>(dgn_you_functions[3].func), lua_touserdata(ls, -1));
    // Drops the upvalue, the function and the `you` table.
    lua_pop(ls, 3);

    // With silence on the player at (33, 44), neither the adjacent cell nor a distant one can be
    // heard, though (10, 10) could be before.
    you.duration[DUR_SILENCE] = 5;
    EXPECT_EQ("false false", eval("you.hear_pos(34, 44), you.hear_pos(70, 10)"));
}
