// The player's modules seen from scripts, in either interpreter (the test
// parameter): a named level 1 Human of Makhleb on the open floor level with
// a pack of a wielded flaming long sword (a), a cursed ring of protection
// from fire on the left hand (b), three potions of water (c), an apple (d),
// a robe (e), an unknown amulet (f) and ten darts marked dropped (A); five
// arrows lie under the player and an apple one step away. The globals NOITEM
// (a null item), FLOOR1 and FLOOR2 (the two items under the player, first
// and second of the cell) and AWAY (the apple off the player's cell) are set
// for the scripts.
#pragma once

#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "player/burden.h"
#include "player/skills2.h"
#include "player_move_fixture.h"
#include "scripting/lua_player_modules.h"
#include "test_items.h"

class LuaModuleTest : public PlayerMoveTest, public testing::WithParamInterface<YLua*>
{
protected:
    void SetUp() override
    {
        PlayerMoveTest::SetUp();
        saved_ids = get_typeid_array();
        build_item_prop_index();
        empty_player_pack();
        options.show_more_prompt = false;
        you.religion = GOD_MAKHLEB;
        you.turn_is_over = false;
        you.delay_queue.clear();
        you.burden = 0;
        you.burden_state = BURDEN_UNENCUMBERED;

        item_record& sword = carry(0, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_IDENT_MASK));
        sword.special = SPWPN_FLAMING;
        you.equip[EQ_WEAPON] = 0;
        set_type_id_state(OBJ_JEWELLERY, RING_PROTECTION_FROM_FIRE, IDSTATE_KNOWN);
        carry(1, make_item(OBJ_JEWELLERY, RING_PROTECTION_FROM_FIRE,
                           ISFLAG_CURSED | ISFLAG_CURSE_KNOWN));
        you.equip[EQ_LEFT_RING] = 1;
        set_type_id_state(OBJ_POTIONS, POT_WATER, IDSTATE_KNOWN);
        carry(2, make_item(OBJ_POTIONS, POT_WATER)).quantity = 3;
        carry(3, make_item(OBJ_FOOD, FOOD_APPLE));
        carry(4, make_item(OBJ_ARMOUR, ARM_ROBE, ISFLAG_IDENT_MASK));
        carry(5, make_item(OBJ_JEWELLERY, AMU_RESIST_MUTATION));
        carry(26, make_item(OBJ_MISSILES, MI_DART, ISFLAG_DROPPED)).quantity = 10;

        item_record bolts = make_item(OBJ_MISSILES, MI_BOLT);
        bolts.quantity = 4;
        item_record arrows = make_item(OBJ_MISSILES, MI_ARROW);
        arrows.quantity = 5;
        arrows.slot = 'q';
        first_floor = put(bolts, you.pos());
        first_floor = put(arrows, you.pos()); // on top: the first of the cell
        away = put(make_item(OBJ_FOOD, FOOD_APPLE), you.pos() + coord_def(1, 0));
        stored_texts();
        set_globals();
    }
    void TearDown() override
    {
        set_lua_restricted_item(nullptr);
        lua().lua_execstring("NOITEM, FLOOR1, FLOOR2, AWAY, kept, probe = nil\n"
                             "c_save, c_assign_invletter, ch_stash_search_annotate_item = nil",
                             "test");
        get_typeid_array() = saved_ids;
        PlayerMoveTest::TearDown();
    }

    static YLua& lua() { return *GetParam(); }

    static item_record& carry(int slot, const item_record& item)
    {
        you.inv[slot] = item;
        you.inv[slot].pos = ITEM_IN_INVENTORY;
        you.inv[slot].link = static_cast<short>(slot);
        return you.inv[slot];
    }
    static int put(const item_record& item, const coord_def& where)
    {
        EXPECT_TRUE(move_item_to_cell(item, where));
        return igrd(where);
    }

    // Points the item globals at the records they name now.
    void set_globals() const
    {
        lua_State* ls = lua().lua_state();
        const auto set = [ls](const char* name, const void* address)
        {
            lua_pushlightuserdata(ls, const_cast<void*>(address));
            lua_setglobal(ls, name);
        };
        set("NOITEM", nullptr);
        const int top = igrd(you.pos());
        const int second = top == NON_ITEM ? NON_ITEM : mitm[top].link;
        set("FLOOR1", top == NON_ITEM ? nullptr : &mitm[top]);
        set("FLOOR2", second == NON_ITEM ? nullptr : &mitm[second]);
        set("AWAY", &mitm[away]);
    }

    // The quantity of the items of that kind on the player's cell.
    static int floor_quantity(int base_type, int sub_type)
    {
        int n = 0;
        for (item_stack_iter si(you.pos()); si; ++si)
            if (si->base_type == base_type && si->sub_type == sub_type)
                n += si->quantity;
        return n;
    }

    // Runs the script in the interpreter; the error text, "" when it ran.
    static std::string run(const std::string& script)
    {
        if (lua().lua_execstring(script.c_str(), "test", 0) == 0)
            return "";
        return lua().error;
    }

    // Helpers every script may use, defined anew in each run.
    static std::string with_helpers(const std::string& script)
    {
        return "local function raises(text, f, ...)\n"
               "  local ok, e = pcall(f, ...)\n"
               "  assert(not ok, 'no error, wanted ' .. text)\n"
               "  assert(string.find(tostring(e), text, 1, true), tostring(e))\n"
               "end\n"
               "local function count(...) return select('#', ...) end\n"
               + script;
    }
    static void expect_script(const std::string& script)
    {
        EXPECT_EQ(run(with_helpers(script)), "") << script;
    }

    type_id_array saved_ids;
    int first_floor = NON_ITEM;
    int away = NON_ITEM;
};

inline std::string interpreter_name(const testing::TestParamInfo<YLua*>& info)
{
    return info.param == &ylua ? "User" : "Dungeon";
}
