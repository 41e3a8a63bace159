// The dungeon bindings that place and resolve maps, create monsters and
// items from specification texts and lists, and set a portal vault's random
// monster list.
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

#include "dungeon_lua_eval.h"
#include "items/item_record.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/mon_pick.h"
#include "levelgen/mons_spec.h"
#include "map_test_fixture.h"
#include "monsters/monster_type.h"
#include "scripting/lua_yorel.h"

namespace
{
// Drives the dungeon bindings that place and resolve maps, make monsters and items, and set random
// monster lists, then compares what Lua returns with the game's own tables: placed_maps,
// temp_placed_maps, menv, mitm and vault_monster_types. A test usually builds a map_def, hands it
// to Lua as the global m through set_map and runs a snippet through eval. The fixture saves the
// game state and cleans the interpreter that the tests share. The tags here forbid mirroring and
// turning, so a placed map keeps its drawn orientation.
const char* const FIXED = "no_hmirror no_vmirror no_rotate";

// Adds a Lua state to the map placement fixture. The base is set up first and torn down last, so
// the changes made here lie on top of its state.
class LuaPlaceTest : public MapPlacementTest
{
protected:
    void SetUp() override
    {
        MapPlacementTest::SetUp();
        // Set after the base's SetUp so that this value stands; tests that need generation switch
        // it on themselves.
        generating_level = false;
        ls = dungeon_lua.lua_state();
        top = lua_gettop(ls);
        saved_level_type = you.level_type;
        saved_start = you.play_start_time;
    }
    void TearDown() override
    {
        // Checked before the cleanup below, so that an imbalance is put down to the test itself.
        EXPECT_EQ(top, lua_gettop(ls));
        lua_settop(ls, top);
        // The globals are cleared before the collection, since a userdata still reachable through
        // one of them would not be freed.
        for (const char* name : {"m", "two_slots"})
        {
            lua_pushnil(ls);
            lua_setglobal(ls, name);
        }
        lua_gc(ls, LUA_GCCOLLECT, 0);
        you.level_type = saved_level_type;
        you.play_start_time = saved_start;
        // CreateMonsterFromTextsAndLists marks this unique as placed; left set, the mark would
        // stop later tests from making it.
        you.uniques_placed[MONS_IJYB] = false;
        MapPlacementTest::TearDown();
    }

    // Runs the code and gives its one result as text, or the error.
    std::string eval(const std::string& code) { return dungeon_lua_eval(code); }

    // Makes the map the Lua global `m`.
    void set_map(const map_def& map)
    {
        // Lua gets a pointer to the caller's map, not a copy: what a binding writes shows in the
        // test's own map_def. The map must therefore outlive every use of m.
        push_mapdef_userdata(ls, &map);
        lua_setglobal(ls, "m");
    }

    // Counts over the whole monster table, so tests compare totals and need not know which slot a
    // monster took.
    static int count_monsters(int type)
    {
        int n = 0;
        for (const monsters& mon : menv)
            n += mon.type == type;
        return n;
    }

    lua_State* ls = nullptr;
    int top = 0;
    level_kind_type saved_level_type = LEVEL_DUNGEON;
    int32_t saved_start = 0;
};

TEST_F(LuaPlaceTest, PlaceMapPositionsAndFailures)
{
    map_def m = make_map("small", MAP_FLOAT, block(3, 3), FIXED);
    set_map(m);
    EXPECT_EQ("userdata", eval("return type(dgn.place_map(m, false, true, 40, 20))"));
    ASSERT_EQ(1u, placed_maps.size());
    // The point given is the middle of the map: a 3x3 block around (40,20) has its top left corner
    // at (39,19).
    EXPECT_EQ(coord_def(39, 19), placed_maps.back().pos);
    // The result is the record in placed_maps, which keeps its address as
    // more maps are placed.
    const vault_placement* first = &placed_maps.back();
    for (int i = 0; i < 40; ++i)
    {
        // The one result stays on the stack for the address check below and must be popped each
        // time, or TearDown finds the stack too high.
        ASSERT_EQ(0, dungeon_lua.lua_execstring("return dgn.place_map(m, true, true, 30, 20)",
                                                "test", 1));
        EXPECT_EQ(&placed_maps.back(), lua_touserdata(ls, -1));
        lua_pop(ls, 1);
    }
    // The first record is still at the front, at the same address and with its position unchanged.
    EXPECT_EQ(first, &placed_maps.front());
    EXPECT_EQ(coord_def(39, 19), first->pos);

    // Column 0 already counts as out of bounds here.
    EXPECT_NE(
        std::string::npos,
        eval("return dgn.place_map(m, false, false, 0, 20)").find("Point (0,20) is out of bounds"))
        << "an out-of-bounds point is an error";
    // A lone x is ignored: the map floats to a place of its own.
    EXPECT_EQ("userdata", eval("return type(dgn.place_map(m, false, true, 0))"));
    // Something other than a map is refused with the name of the expected userdata type.
    EXPECT_NE(std::string::npos, eval("return dgn.place_map(42)").find("dgn.mtmap"));

    // A whole-level map without clobber is nil, not an error.
    map_def whole = make_map("whole", MAP_ENCOMPASS, block(GXM, GYM, 'x'), FIXED);
    // Replaces the small map in m.
    set_map(whole);
    EXPECT_EQ("nil", eval("return dgn.place_map(m)"));
}

TEST_F(LuaPlaceTest, ResolveMapChecksCollisionsUnlessAskedNot)
{
    // Resolving nil gives exactly one result, not the pair that a map gives.
    EXPECT_EQ("1", eval("return select('#', dgn.resolve_map(nil))"));
    map_def m = make_map("float", MAP_FLOAT, block(3, 3), "minivault");
    set_map(m);
    // The first result is the resolved map, which can be asked for its name, and the second is its
    // placement.
    EXPECT_EQ("userdata userdata float",
              eval("local r, p = dgn.resolve_map(m) "
                   "return type(r) .. ' ' .. type(p) .. ' ' .. dgn.name(r)"));
    // Resolving records the map among the temporary ones and leaves placed_maps alone.
    EXPECT_EQ(1u, temp_placed_maps.size());
    EXPECT_TRUE(placed_maps.empty());

    // Every cell taken by a placed map: only an unchecked resolve succeeds.
    map_mask.init(MMT_VAULT);
    EXPECT_EQ("nil nil", eval("local r, p = dgn.resolve_map(m) "
                              "return tostring(r) .. ' ' .. tostring(p)"));
    EXPECT_EQ("userdata", eval("return type(dgn.resolve_map(m, nil))")) << "nil is false";
    EXPECT_EQ("userdata", eval("return type(dgn.resolve_map(m, false))"));
    // The four are the first resolve, the failed one and the two unchecked ones; resolve_map(nil)
    // added none.
    EXPECT_EQ(4u, temp_placed_maps.size()) << "a failed resolve keeps its record";
}

TEST_F(LuaPlaceTest, CreateMonsterFromTextsAndLists)
{
    EXPECT_EQ("userdata", eval("return type(dgn.create_monster(40, 20, 'rat'))"));
    EXPECT_EQ(1, count_monsters(MONS_RAT));

    // A list made once serves many calls.
    EXPECT_EQ("userdata", eval("local s = dgn.monster_spec('jackal') "
                               "dgn.create_monster(30, 20, s) "
                               "return type(dgn.create_monster(30, 25, s))"));
    EXPECT_EQ(2, count_monsters(MONS_JACKAL));

    // One slot of two alternatives makes one of them.
    eval("return dgn.create_monster(50, 20, 'goblin / rat')");
    // The earlier rat plus one new monster make 2, whichever of the two was picked.
    EXPECT_EQ(2, count_monsters(MONS_RAT) + count_monsters(MONS_GOBLIN));

    // Of two slots the second is used only when the first cannot be placed.
    mons_list** slot = new_monster_list_userdata(ls, "yoreldgn.monster_list");
    *slot = new mons_list;
    ASSERT_EQ("", (*slot)->add_mons("Ijyb"));
    ASSERT_EQ("", (*slot)->add_mons("goblin"));
    lua_setglobal(ls, "two_slots");
    // A unique already placed cannot be made again, so the first slot fails and the goblin of the
    // second is used.
    you.uniques_placed[MONS_IJYB] = true;
    const int goblins = count_monsters(MONS_GOBLIN);
    EXPECT_EQ("userdata", eval("return type(dgn.create_monster(50, 30, two_slots))"));
    EXPECT_EQ(goblins + 1, count_monsters(MONS_GOBLIN));
    // With no second slot to fall back on, the same failure gives nil and not an error.
    EXPECT_EQ("nil", eval("return dgn.create_monster(50, 30, 'Ijyb')"));

    EXPECT_NE(
        std::string::npos,
        eval("return dgn.create_monster(79, 20, 'rat')").find("Point (79,20) is out of bounds"));
    EXPECT_NE(std::string::npos, eval("return dgn.create_monster(40, 20, {})")
                                     .find("Expected monster list object or string"));
    mons_list parsed;
    // The parser's own message is taken as the expected text, so the test does not repeat its
    // wording.
    const std::string error = parsed.add_mons("no such beast");
    // An empty text would mean that the name was accepted, leaving no message to compare below.
    ASSERT_FALSE(error.empty());
    EXPECT_EQ("error: [string \"test\"]:1: " + error,
              eval("return dgn.create_monster(40, 20, 'no such beast')"));
}

TEST_F(LuaPlaceTest, CreateItemFromTextsAndLists)
{
    auto items_at = [](const coord_def& c)
    {
        int n = 0;
        // Unassigned slots are skipped, whatever position they hold.
        for (const item_record& item : mitm)
            n += item.base_type != OBJ_UNASSIGNED && item.pos == c;
        return n;
    };
    // Unlike create_monster, the call returns no value at all.
    EXPECT_EQ("0", eval("return select('#', dgn.create_item(40, 20, 'dagger'))"));
    EXPECT_EQ(1, items_at(coord_def(40, 20)));
    // The list made once serves both calls, and each leaves an entry of its own on the cell, which
    // makes 2.
    EXPECT_EQ("nil", eval("local s = dgn.item_spec('dagger') dgn.create_item(41, 20, s, 10) "
                          "return dgn.create_item(41, 20, s)"));
    EXPECT_EQ(2, items_at(coord_def(41, 20)));
    EXPECT_NE(
        std::string::npos,
        eval("return dgn.create_item(40, 20, true)").find("Expected item list object or string"));
    EXPECT_NE(
        std::string::npos,
        eval("return dgn.create_item(40, 0, 'dagger')").find("Point (40,0) is out of bounds"));
    // A bad text already fails when the list is made, before any cell is involved.
    EXPECT_NE(std::string::npos, eval("return dgn.item_spec('no such thing')").find("error: "));
}

TEST_F(LuaPlaceTest, RandomMonListOnlyInPortalVaultsOrBeforeTheGame)
{
    const std::string refused = "error: [string \"test\"]:1: Can only be used in portal vaults.";
    you.level_type = LEVEL_DUNGEON;
    // A start time other than 0 means that the game has begun. Outside a portal vault this alone
    // refuses the call; the steps below set it to 0 and try generating_level and entering_level
    // one at a time, and each refuses too.
    you.play_start_time = 12345;
    EXPECT_EQ(refused, eval("return dgn.set_random_mon_list('rat')"));
    you.play_start_time = 0;
    generating_level = true;
    EXPECT_EQ(refused, eval("return dgn.set_random_mon_list('rat')"));
    generating_level = false;
    you.entering_level = true;
    EXPECT_EQ(refused, eval("return dgn.set_random_mon_list('rat')"));
    you.entering_level = false;
    EXPECT_EQ("nil", eval("return dgn.set_random_mon_list('rat')")) << "before the game begins";
    // The parsed types land in the global list, which the goblin call below replaces, not extends.
    EXPECT_EQ(std::vector<int>{MONS_RAT}, vault_monster_types);

    // On a portal vault level the call works during play and generation.
    you.level_type = LEVEL_PORTAL_VAULT;
    you.play_start_time = 12345;
    generating_level = true;
    EXPECT_EQ("nil", eval("return dgn.set_random_mon_list('goblin')"));
    EXPECT_EQ(std::vector<int>{MONS_GOBLIN}, vault_monster_types);
    generating_level = false;

    // The number of arguments is checked before their types: none of these three would be valid,
    // yet the complaint is about the count.
    EXPECT_EQ("error: [string \"test\"]:1: Too many arguments.",
              eval("return dgn.set_random_mon_list(1, 2, 3)"));
    EXPECT_EQ("error: [string \"test\"]:1: Too few arguments.",
              eval("return dgn.set_random_mon_list()"));

    // A map must be a whole-level map without a place or depths.
    map_def vault = make_map("vault", MAP_ENCOMPASS, "");
    set_map(vault);
    // With a map in front, the list goes into the map's own random_mons, in the order of the text.
    EXPECT_EQ("nil", eval("return dgn.set_random_mon_list(m, 'rat / jackal')"));
    ASSERT_EQ(2u, vault.random_mons.size());
    EXPECT_EQ(MONS_JACKAL, vault.random_mons[1].mid);
    map_def floating = make_map("floating", MAP_FLOAT, "");
    set_map(floating);
    // Still on a portal vault level, so it is the map that causes the refusal: it floats and does
    // not fill the level.
    EXPECT_EQ(refused, eval("return dgn.set_random_mon_list(m, 'rat')"));
    map_def deep = make_map("deep", MAP_ENCOMPASS, "");
    deep.add_depths({depth_range()});
    set_map(deep);
    EXPECT_EQ(refused, eval("return dgn.set_random_mon_list(m, 'rat')"));
    // The refusal comes before anything is written to the map.
    EXPECT_TRUE(deep.random_mons.empty());
}

TEST_F(LuaPlaceTest, RandomMonListEntries)
{
    you.level_type = LEVEL_PORTAL_VAULT;
    const struct
    {
        // The text is one slot with '/' between entries, and errors number the entries from 1: in
        // 'rat / place:Lab' the second is at fault, and the valid rat is not kept either. A
        // pandemonium lord is dropped when something else remains and is an error when alone.
        // 'nothing' keeps its place as MONS_PROGRAM_BUG.
        const char* spec;
        const char* error; // empty: accepted
        std::vector<int> types;
    } cases[] = {
        {"", "Mon list is empty.", {}},
        {"random", "mon #1: can't use random monster in list specifying random monsters", {}},
        {"rat / place:Lab", "mon #2: Can't use Lab or Portal as a monster place.", {}},
        {"pandemonium lord", "Mon list contains only pandemonium lords.", {}},
        {"pandemonium lord / rat", "", {MONS_RAT}},
        {"nothing / rat", "", {MONS_PROGRAM_BUG, MONS_RAT}},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, so types left by the one before cannot pass for a result, and a
        // refused text must leave the list empty.
        vault_monster_types.clear();
        const std::string got =
            eval(std::string("return dgn.set_random_mon_list('") + c.spec + "')");
        if (*c.error)
            EXPECT_NE(std::string::npos, got.find(c.error)) << c.spec << ": " << got;
        else
            EXPECT_EQ("nil", got) << c.spec;
        EXPECT_EQ(c.types, vault_monster_types) << c.spec;
    }
    // A ready-made monster list is taken as well as a text.
    EXPECT_NE(std::string::npos,
              eval("return dgn.set_random_mon_list(dgn.monster_spec('rat'))").find("nil"));
}

TEST_F(LuaPlaceTest, RandomMonListWarnsOfUnusedParts)
{
    you.level_type = LEVEL_PORTAL_VAULT;
    // Starts from an empty history, so the two messages counted below come from this call.
    clear_message_history();
    // Both entries are accepted; the band and the item are left out with a message each, and the
    // call still succeeds.
    EXPECT_EQ("nil", eval("return dgn.set_random_mon_list('place:D:3 band / goblin ; dagger')"));
    ASSERT_EQ(2u, vault_monster_types.size());
    // Each recorded message starts with its channel number, so this prefix also checks that the
    // warnings went to the error channel.
    const std::string error = std::to_string(MSGCH_ERROR) + ": ";
    const std::vector<std::string> said = messages();
    // Stops the test here on a wrong count, as the lines below index both messages.
    ASSERT_EQ(2u, said.size());
    EXPECT_EQ(error + "dgn.set_random_mon_list() : band request for D:3 being ignored.", said[0]);
    EXPECT_EQ(error + "dgn.set_random_mon_list() : items for goblin being ignored.", said[1]);
}
} // namespace
