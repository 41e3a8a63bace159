// What the module files share: the item argument check (scripts reach only
// pack slots of `you`, entries of `mitm`, and a stash hook's item while that
// hook runs), the `food` module and `file.write` from the save hook.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "lua_modules_fixture.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "scripting/lua_player_modules.h"
#include "temp_files.h"
#include "test_items.h"
#include "travel/travel.h"
#include "world/env.h"

namespace
{
class LuaItemModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        empty_player_pack();
        mitm[3].clear();
        you.inv[0] = make_item(OBJ_POTIONS, POT_HEALING);
        you.inv[0].quantity = 2;
        you.inv[0].pos = ITEM_IN_INVENTORY;
        you.inv[0].link = 0;
        mitm[3] = make_item(OBJ_MISSILES, 0);
        mitm[3].quantity = 7;
    }
    void TearDown() override
    {
        ylua.lua_execstring("ch_stash_search_annotate_item = nil kept = nil probe = nil", "test");
        set_lua_restricted_item(nullptr);
        empty_player_pack();
        mitm[3].clear();
    }

    // Runs `text`; the error text, or "" when it ran.
    static std::string error_of(const std::string& text)
    {
        if (ylua.lua_execstring(text.c_str(), "test", 0) == 0)
            return "";
        return ylua.error;
    }
    static int quantity_through_lua(const void* address)
    {
        int n = -1;
        EXPECT_TRUE(ylua.lua_call_signature("probe", "u>d", const_cast<void*>(address), &n))
            << ylua.error;
        return n;
    }
};
} // namespace

TEST_F(LuaItemModule, PackSlotsAndLevelItemsAreAccepted)
{
    ASSERT_EQ(error_of("function probe(it) return item.quantity(it) end"), "");
    EXPECT_EQ(quantity_through_lua(&you.inv[0]), 2);
    EXPECT_EQ(quantity_through_lua(&mitm[3]), 7);
    // A null pointer is no item.
    EXPECT_EQ(quantity_through_lua(nullptr), 0);

    EXPECT_EQ(error_of("assert(item.quantity(item.inslot(0)) == 2) "
                       "assert(#item.inventory() == 1) "
                       "assert(item.ininventory(item.inventory()[1])) "
                       "assert(item.inslot(1) == nil)"),
              "");
}

TEST_F(LuaItemModule, OtherAddressesAndValuesAreRefused)
{
    ASSERT_EQ(error_of("function probe(it) return item.quantity(it) end"), "");
    item_record copy = you.inv[0];
    const char* inside = reinterpret_cast<const char*>(&mitm[3]) + 1;
    for (const void* address : {static_cast<const void*>(&copy), static_cast<const void*>(inside),
                                static_cast<const void*>(&mitm[MAX_ITEMS - 1] + 1)})
    {
        int n = -1;
        EXPECT_FALSE(ylua.lua_call_signature("probe", "u>d", const_cast<void*>(address), &n));
        EXPECT_NE(ylua.error.find("Unexpected arg type"), std::string::npos) << ylua.error;
    }
    for (const char* value : {"3", "'a'", "{}", "nil"})
        EXPECT_NE(error_of(std::string("item.name(") + value + ")").find("Unexpected arg type"),
                  std::string::npos)
            << value;
}

// The stash tracker hands the hook its own copy of a remembered item: usable
// while the hook runs, refused once it has returned, and the only item the
// hook may touch.
TEST_F(LuaItemModule, AStashCopyIsValidOnlyDuringItsHook)
{
    item_record remembered = make_item(OBJ_POTIONS, POT_HEALING);
    const std::string name = item_name(remembered, DESC_PLAIN, false, false, true);
    ASSERT_EQ(error_of("function ch_stash_search_annotate_item(it) "
                       "kept = it return item.name(it) .. ':' end"),
              "");
    EXPECT_EQ(stash_annotate_item("ch_stash_search_annotate_item", remembered, true), name + ":");

    const std::string late = error_of("return item.name(kept)");
    EXPECT_NE(late.find("Unexpected arg type"), std::string::npos) << late;

    ASSERT_EQ(error_of("function ch_stash_search_annotate_item(it) "
                       "return item.name(item.inslot(0)) end"),
              "");
    EXPECT_EQ(stash_annotate_item("ch_stash_search_annotate_item", remembered, true), "");
    EXPECT_NE(ylua.error.find("Unexpected item"), std::string::npos) << ylua.error;

    // A call that is not exclusive leaves the pack open to the hook, and
    // its own copy usable.
    ASSERT_EQ(error_of("function ch_stash_search_annotate_item(it) "
                       "return item.quantity(item.inslot(0)) .. '/' .. item.quantity(it) end"),
              "");
    EXPECT_EQ(stash_annotate_item("ch_stash_search_annotate_item", remembered, false), "2/1")
        << ylua.error;

    // Outside the hook the pack is open again.
    EXPECT_EQ(error_of("assert(item.quantity(item.inslot(0)) == 2)"), "");
}

namespace
{
// The `food` module over a pack of an apple, a fresh and a rotten chunk.
class LuaFoodModule : public LuaItemModule
{
protected:
    void SetUp() override
    {
        LuaItemModule::SetUp();
        init_monster_table();
        you.species = SP_HUMAN;
        you.is_undead = US_LIVING;
        you.mutations.init(0);
        you.nutrition = 5000;
        you.hunger_state = HUNGER_SATIATED;
        you.turn_is_over = false;
        you.delay_queue.clear();
        put(1, make_item(OBJ_FOOD, FOOD_APPLE));
        put(2, make_item(OBJ_FOOD, FOOD_CHUNK, 0, 200)).plus = MONS_KILLER_BEE;
        put(3, make_item(OBJ_FOOD, FOOD_CHUNK, 0, 50)).plus = MONS_GIANT_BAT;
    }
    static item_record& put(int slot, const item_record& item)
    {
        you.inv[slot] = item;
        you.inv[slot].pos = ITEM_IN_INVENTORY;
        you.inv[slot].link = static_cast<short>(slot);
        return you.inv[slot];
    }
    static bool truth(const std::string& expression)
    {
        EXPECT_EQ(error_of("probe_result = " + expression), "") << expression;
        bool result = false;
        lua_State* ls = ylua.lua_state();
        lua_getglobal(ls, "probe_result");
        result = lua_toboolean(ls, -1);
        lua_pop(ls, 1);
        ylua.lua_execstring("probe_result = nil", "test");
        return result;
    }
};
} // namespace

TEST_F(LuaFoodModule, QuestionsAboutFood)
{
    EXPECT_FALSE(truth("food.ischunk(item.inslot(1))"));
    EXPECT_TRUE(truth("food.ischunk(item.inslot(2))"));
    EXPECT_FALSE(truth("food.rotting(item.inslot(2))"));
    EXPECT_TRUE(truth("food.rotting(item.inslot(3))"));
    EXPECT_TRUE(truth("food.dangerous(item.inslot(2))"));
    EXPECT_FALSE(truth("food.dangerous(item.inslot(1))"));
    EXPECT_TRUE(truth("food.can_eat(item.inslot(1))"));
    // A sated player may not eat a chunk, unless hunger is left out.
    EXPECT_FALSE(truth("food.can_eat(item.inslot(2))"));
    EXPECT_TRUE(truth("food.can_eat(item.inslot(2), false)"));
    EXPECT_NE(error_of("food.can_eat(3)").find("Unexpected arg type"), std::string::npos);
}

TEST_F(LuaFoodModule, EatingAPackItem)
{
    EXPECT_TRUE(truth("food.eat(item.inslot(1))"));
    EXPECT_EQ(you.nutrition, 5700);
    EXPECT_FALSE(is_valid_item(you.inv[1]));
    EXPECT_TRUE(you.turn_is_over);
    // Once the turn is over the food functions do nothing.
    put(1, make_item(OBJ_FOOD, FOOD_APPLE));
    EXPECT_FALSE(truth("food.eat(item.inslot(1))"));
    EXPECT_FALSE(truth("food.do_eat()"));
    EXPECT_FALSE(truth("food.prompt_inv_menu()"));
    EXPECT_EQ(you.nutrition, 5700);
}

namespace
{
class LuaFoodFunctions : public LuaModuleTest
{
};
} // namespace

// The food script over the fixture: the apple in the pack and the one a
// step away, in either interpreter.
TEST_P(LuaFoodFunctions, QuestionsChecksAndEating)
{
    you.nutrition = 3000;
    you.hunger_state = HUNGER_SATIATED;
    expect_script(R"(
        local apple = item.inslot(3)
        assert(food.ischunk(apple) == false and food.rotting(apple) == false)
        assert(food.dangerous(apple) == false and food.can_eat(apple))
        assert(food.can_eat(item.inslot(4), false) == false)
        assert(food.ischunk(NOITEM) == false and food.can_eat(NOITEM) == false)
        for _, fn in ipairs({'can_eat', 'eat', 'rotting', 'dangerous', 'ischunk'}) do
            raises('Unexpected arg type', food[fn], 'apple')
        end
        -- Only the floor of the player's own cell is eaten from.
        assert(food.eat(AWAY) == false)
    )");
    EXPECT_FALSE(you.turn_is_over);
    expect_script("assert(food.eat(item.inslot(3)) == true)");
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_FALSE(is_valid_item(you.inv[3]));
    // The turn is over: nothing more is eaten and every action says false.
    expect_script("for _, fn in ipairs({'do_eat', 'prompt_eat_chunks', 'prompt_floor',\n"
                  "    'prompt_inventory', 'prompt_inv_menu'}) do\n"
                  "  local r = food[fn]()\n"
                  "  assert(r == false and count(food[fn]()) == 1, fn)\n"
                  "end\n"
                  "assert(food.eat(AWAY) == false)");
}

INSTANTIATE_TEST_SUITE_P(BothInterpreters, LuaFoodFunctions, testing::Values(&ylua, &dungeon_lua),
                         interpreter_name);

namespace
{
class LuaFileWrite : public LuaModuleTest
{
protected:
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};
} // namespace

// What "c_save" writes is the side file whole, as written, and reads back as
// Lua source; a hook that writes nothing leaves the file of the last save.
TEST_P(LuaFileWrite, TheSaveHookWritesASideFileThatLoadsBack)
{
    const own_test_directory dir;
    const std::string path = dir.path + "lua_file_write.lua";
    ASSERT_EQ(run("function c_save(h)\n"
                  "  file.write(h, 'restored = { gold = ' .. you.gold())\n"
                  "  file.write(h, ', weapon = \"' .. item.name(item.inslot(0)) .. '\" }\\n')\n"
                  "  raises('bad argument #2', file.write, h)\n"
                  "  raises('Expected filehandle at arg 1', file.write, item.inslot(0), 'x')\n"
                  "  raises('Expected filehandle at arg 1', file.write, NOITEM, 'x')\n"
                  "  raises('Expected filehandle at arg 1', file.write, {}, 'x')\n"
                  "end"),
              "");
    // The hook uses the helpers: define them globally for the call.
    ASSERT_EQ(run(with_helpers("_G.raises = raises")), "");
    ASSERT_TRUE(lua().call_save_hook(path)) << lua().error;
    const std::string written = contents(path);
    const std::string weapon = item_name(you.inv[0], DESC_PLAIN, false, false, true);
    EXPECT_EQ(written, "restored = { gold = 0, weapon = \"" + weapon + "\" }\n");

    ASSERT_EQ(run("function c_save(h) end"), "");
    ASSERT_TRUE(lua().call_save_hook(path));
    EXPECT_EQ(contents(path), written);

    ASSERT_EQ(ylua.lua_loadbuffer(written.data(), written.size(), "side file"), 0) << ylua.error;
    ASSERT_TRUE(ylua.lua_call_function(nullptr, 0, 0)) << ylua.error;
    ASSERT_EQ(ylua.lua_execstring("assert(restored.gold == 0 and restored.weapon ~= nil)"
                                  " restored = nil raises = nil",
                                  "test", 0),
              0)
        << ylua.error;
    run("raises = nil");
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(BothInterpreters, LuaFileWrite, testing::Values(&ylua, &dungeon_lua),
                         interpreter_name);
