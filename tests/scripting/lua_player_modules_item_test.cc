// The `item` module in both interpreters over the fixture's pack and floor:
// the readings, the argument checks, the item actions with their game
// effects and results, the turn rule, and the item a stash annotation hook
// is handed.
#include <gtest/gtest.h>

#include <string>

#include "config/option_patterns.h"
#include "foundation/string_utils.h"
#include "items/itemname.h"
#include "lua_modules_fixture.h"
#include "menus/invent.h"
#include "scripting/lua_player_modules.h"
#include "temp_files.h"
#include "travel/travel.h"

namespace
{
// Runs Lua snippets against the `item` table of the interpreter named by the test parameter, then
// checks in C++ what they did to the pack, the floor, the equipment and the messages. Readings are
// asserted inside the script, where a failed assert becomes error text that `expect_script`
// reports. Actions go through `act`, because they answer nothing once the turn is over. Expected
// names come from the game's own naming function, so the scripts hold no copy of that wording.
// Message checks compare whole texts, so earlier messages have to be drained first.
class LuaItemFunctions : public LuaModuleTest
{
protected:
    // Runs an action script with the turn open again, as a new turn.
    static void act(const std::string& script)
    {
        // A successful action ends the turn, and a later action would then return no values.
        // Without this reset the second `act` of a test would fail on its assert.
        you.turn_is_over = false;
        expect_script(script);
    }
    static std::string name_of(const item_record& item, name_detail_level level, bool terse = false)
    {
        return item_name(item, level, terse, false, true, false);
    }
};
} // namespace

TEST_P(LuaItemFunctions, ReadsPackAndFloorItems)
{
    // The names are taken before the script runs and spliced into single-quoted Lua literals, so a
    // fixture item whose name holds an apostrophe or a backslash would break the script.
    const std::string water = name_of(you.inv[2], DESC_PLAIN);
    const std::string the_water = name_of(you.inv[2], DESC_NOCAP_THE);
    const std::string a_ring = name_of(you.inv[1], DESC_CAP_A, true);
    // `count` tells no result at all from a returned nil, which a plain comparison cannot:
    // `equipped_at(3)` answers one nil for an empty slot, while `equipped_at(10)` answers nothing.
    // The floor arrows report slot 16 because their stored letter is 'q', counted from 'a' as 0.
    // The inventory list has 7 entries, slots 0 to 5 and 26, so the darts come last. The amulet is
    // unidentified, so its subtype and brand stay hidden.
    expect_script(R"(
        local a, b, c, d, e, f = item.inslot(0), item.inslot(1), item.inslot(2),
                                 item.inslot(3), item.inslot(4), item.inslot(5)
        local darts = item.inslot(26)
        assert(item.inslot(6) == nil and item.inslot(52) == nil and item.inslot(-1) == nil)
        raises('number expected', item.inslot, 'a')

        assert(item.artefact(a) == false and count(item.artefact(NOITEM)) == 0)
        assert(item.branded(a) == true and item.branded(e) == false and item.branded(c) == false)
        assert(count(item.branded(f)) == 0 and count(item.branded(NOITEM)) == 0)
        assert(item.class(a) == 'Hand Weapons' and item.class(a, true) == 'weapon')
        assert(item.class(NOITEM) == nil)

        local word, n = item.subtype(b)
        assert(word == 'protection from fire' and n == 2)
        word, n = item.subtype(c)
        assert(word == 'water' and n == 16)
        word, n = item.subtype(a)
        assert(word == nil and n == 15)
        word, n = item.subtype(d)
        assert(word == nil and n == nil)
        word, n = item.subtype(f)
        assert(word == nil and n == nil and count(item.subtype(f)) == 2)

        assert(item.cursed(b) and not item.cursed(a) and not item.cursed(NOITEM))
        local slot, slot_name = item.worn(a)
        assert(slot == 0 and slot_name == 'Weapon')
        slot, slot_name = item.worn(b)
        assert(slot == 7 and slot_name == 'Ring')
        slot, slot_name = item.worn(e)
        assert(slot == nil and slot_name == nil and count(item.worn(FLOOR1)) == 2)

        assert(item.name(c) == ')"
                  + water + R"(' and item.name(c, 'the') == ')" + the_water + R"(')
        assert(item.name(c, 1) == item.name(c, 'the') and item.name(c, 'none') == '')
        assert(item.name(c, 'nonsense') == item.name(c) and item.name(c, 99) == item.name(c))
        assert(item.name(b, 'A', true) == ')"
                  + a_ring + R"(' and item.name(NOITEM) == nil)
        assert(item.name_coloured(c) == '<lightgrey>' .. item.name(c) .. '</lightgrey>')
        assert(item.name_coloured(NOITEM) == nil)

        assert(item.quantity(c) == 3 and item.quantity(FLOOR1) == 5 and item.quantity(NOITEM) == 0)
        assert(item.slot(c) == 2 and item.slot(FLOOR1) == 16 and item.slot(NOITEM) == nil)
        assert(item.ininventory(c) and not item.ininventory(FLOOR1))
        local inv = item.inventory()
        assert(#inv == 7 and inv[1] == a and inv[7] == darts)

        assert(item.equipped(a) and item.equipped(b) and not item.equipped(c))
        assert(not item.equipped(FLOOR1) and not item.equipped(NOITEM))
        assert(item.equipped_at(0) == a and item.equipped_at('left ring') == b)
        assert(item.equipped_at('RING') == b and item.equipped_at('weapon') == a)
        assert(item.equipped_at(3) == nil and count(item.equipped_at(3)) == 1)
        assert(count(item.equipped_at(10)) == 0 and count(item.equipped_at(-1)) == 0)
        assert(count(item.equipped_at('hat')) == 0 and count(item.equipped_at({})) == 0)

        local function slot_of(it) return item.equip_type(it) end
        assert(slot_of(a) == 0 and slot_of(e) == 6 and slot_of(b) == 101 and slot_of(f) == 9)
        slot, slot_name = item.equip_type(b)
        assert(slot_name == 'Ring')
        slot, slot_name = item.equip_type(f)
        assert(slot_name == 'Amulet')
        slot, slot_name = item.equip_type(c)
        assert(slot == nil and slot_name == nil and count(item.equip_type(NOITEM)) == 0)

        local skill, number = item.weap_skill(a)
        assert(skill == 'Long Blades' and number == 2)
        skill, number = item.weap_skill(darts)
        assert(skill == 'Darts' and number == 11)
        assert(count(item.weap_skill(c)) == 0 and count(item.weap_skill(NOITEM)) == 0)
        assert(item.dropped(darts) and not item.dropped(c) and count(item.dropped(NOITEM)) == 0)
        assert(item.can_cut_meat(a) and not item.can_cut_meat(c))
        assert(count(item.can_cut_meat(NOITEM)) == 0)
    )");
}

TEST_P(LuaItemFunctions, PackLetters)
{
    // Lower case covers slots 0 to 25 and upper case 26 to 51. The digit '1' comes back as 49, its
    // character code, which is also the slot of 'X'. The 2^40 case guards against narrowing: its
    // low 32 bits are 0, so a truncated index would answer 'a' instead of '?'.
    expect_script(R"(
        local cases = { {'a', 0}, {'z', 25}, {'A', 26}, {'Z', 51}, {'1', 49} }
        for _, c in ipairs(cases) do
            assert(item.letter_to_index(c[1]) == c[2], c[1])
        end
        assert(count(item.letter_to_index('ab')) == 0 and count(item.letter_to_index('')) == 0)
        assert(count(item.letter_to_index(5)) == 0 and count(item.letter_to_index()) == 0)
        assert(item.index_to_letter(0) == 'a' and item.index_to_letter(51) == 'Z')
        assert(item.index_to_letter(52) == '?' and item.index_to_letter(-1) == '?')
        assert(item.index_to_letter(2^40) == '?')
        raises('number expected', item.index_to_letter, 'a')
    )");
}

// The menu colour is the first rule that matches the prefix words and the
// name; the player's inscription cannot open a tag of its own.
TEST_P(LuaItemFunctions, ColouredNames)
{
    menu_colour_mapping rule;
    rule.pattern = basic_text_pattern("potions? of water");
    rule.colour = LIGHTBLUE;
    options.menu_colour.push_back(rule);
    // The bracket looks like the start of a colour tag, so this shows whether the text is escaped.
    you.inv[2].inscription = "<red>mine";
    // The plain name keeps `<red>mine` as it is, while the coloured one doubles the bracket to
    // `<<red>mine` inside its own tag. The apple matches no rule and falls back to light grey.
    expect_script(R"(
        local c = item.inslot(2)
        local name = item.name(c)
        assert(string.find(name, '<red>mine', 1, true), name)
        local coloured = item.name_coloured(c)
        assert(coloured == '<lightblue>' .. string.gsub(name, '<', '<<') .. '</lightblue>', coloured)
        assert(item.name_coloured(item.inslot(3)) == '<lightgrey>' .. item.name(item.inslot(3))
                                                     .. '</lightgrey>')
    )");
}

TEST_P(LuaItemFunctions, ArgumentChecks)
{
    // A null item is missing from the bad values on purpose: NOITEM is an accepted argument with
    // answers of its own. `pickup` stands apart because a plain number or string gives no result
    // there instead of an error.
    expect_script(R"(
        local takes_item = { 'artefact', 'branded', 'class', 'subtype', 'cursed', 'worn',
            'name', 'name_coloured', 'quantity', 'slot', 'ininventory', 'wield', 'wear',
            'puton', 'remove', 'drop', 'equipped', 'equip_type', 'weap_skill', 'dropped',
            'can_cut_meat' }
        for _, fn in ipairs(takes_item) do
            for _, value in ipairs({ 3, 'a', {}, true }) do
                raises('Unexpected arg type', item[fn], value)
            end
            raises('Unexpected arg type', item[fn])
        end
        assert(count(item.pickup(3)) == 0 and count(item.pickup('a')) == 0)
        raises('bad argument #1', item.name, 'x')
    )");
    // Addresses that are no pack slot or level item are refused unread.
    lua_State* ls = lua().lua_state();
    // This copy has the same contents as the potions in slot 2, so only its address can give it
    // away.
    item_record outside = you.inv[2];
    // The three addresses are a record on the C++ stack, a point two bytes into a level item, and
    // the end of the pack array. The second lies within the item array but not at the start of a
    // record, so a plain range check would let it through.
    for (const void* address : {static_cast<const void*>(&outside),
                                static_cast<const void*>(reinterpret_cast<char*>(&mitm[4]) + 2),
                                static_cast<const void*>(&you.inv[ENDOFPACK - 1] + 1)})
    {
        // A light userdata is a bare pointer without a type, so the module can judge it only by
        // its address.
        lua_pushlightuserdata(ls, const_cast<void*>(address));
        lua_setglobal(ls, "probe");
        // `eat` is looked up in `item` first and then in `food`, which puts the food module under
        // the same check. The last two lines cover a bad address inside a table and inside an item
        // and quantity pair.
        expect_script("for _, fn in ipairs({'name', 'quantity', 'drop', 'eat'}) do\n"
                      "  raises('Unexpected arg type', item[fn] or food[fn], probe)\n"
                      "end\n"
                      "raises('Unexpected arg type', item.pickup, {probe})\n"
                      "raises('Unexpected arg type', item.pickup, {{probe, 1}})");
    }
    // A file handle is no item, and an item is no file handle.
    ASSERT_EQ(run("function c_save(h) probe = pcall(item.name, h) and 'took' or 'refused'\n"
                  "local ok, e = pcall(file.write, item.inslot(0), 'x') kept = e end"),
              "");
    // Declared before the hook runs so that the directory outlives the file written into it.
    const own_test_directory dir;
    // The hook leaves its findings in the globals `probe` and `kept`, and the script below checks
    // them once the hook has returned.
    EXPECT_TRUE(lua().call_save_hook(dir.path + "lua_item_handle.lua"));
    expect_script("assert(probe == 'refused')\n"
                  "assert(string.find(kept, 'Expected filehandle at arg 1', 1, true), kept)");
}

TEST_P(LuaItemFunctions, WieldWearPutOnAndRemove)
{
    // A pack weapon is wielded, and the swap (no item) brings the fixture's
    // sword in slot a back; a potion is no swap target, so the hands empty.
    carry(6, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK));
    act("assert(item.wield(item.inslot(6)) == true)");
    EXPECT_EQ(you.equip[EQ_WEAPON], 6);
    act("assert(item.wield(FLOOR1) == true)");
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    act("assert(item.wield(item.inslot(2)) == true)");
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    // Set directly instead of through a script, so that the removal checks further down start with
    // the sword in hand again.
    you.equip[EQ_WEAPON] = 0;
    // The robe's putting on is queued.
    act("assert(item.wear(item.inslot(4)) == true and count(item.wear(FLOOR1)) == 0)");
    // Armour takes time to put on, so the effect to look for is the queued delay with pack slot 4
    // as its parameter, not a filled equipment slot. Clearing the queue leaves the robe unworn,
    // which the "not equipped" check below relies on.
    ASSERT_EQ(you.delay_queue.size(), 1u);
    EXPECT_EQ(you.delay_queue[0].type, DELAY_ARMOUR_ON);
    EXPECT_EQ(you.delay_queue[0].parm1, 4);
    you.delay_queue.clear();
    act("assert(item.puton(item.inslot(5)) == true and count(item.puton(NOITEM)) == 0)");
    EXPECT_EQ(you.equip[EQ_AMULET], 5);
    // Drops the messages of the wielding and the amulet, since the next comparison is exact.
    stored_texts();

    act("assert(count(item.remove(item.inslot(4))) == 0)");
    act("assert(count(item.remove(FLOOR1)) == 0 and count(item.remove(NOITEM)) == 0)");
    // One line for each refused call, in order: the unworn robe, the floor item and the null item.
    EXPECT_EQ(stored_texts(), "Item is not equipped\nBad item\nBad item\n");
    // The cursed ring stays on; the weapon goes through the wield command.
    act("assert(item.remove(item.inslot(1)) == false)");
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 1);
    EXPECT_EQ(stored_texts(), "It's stuck to you!\n");
    // The wielded sword goes by the swap, which finds no weapon in slot b.
    act("assert(item.remove(item.inslot(0)) == true)");
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    // Only the curse itself is lifted; the flag that it is known stays set.
    you.inv[1].flags &= ~ISFLAG_CURSED;
    act("assert(item.remove(item.inslot(1)) == true)");
    EXPECT_EQ(you.equip[EQ_LEFT_RING], -1);
    // `act` opened the turn just before the call, so the removal itself must have ended it.
    EXPECT_TRUE(you.turn_is_over);
}

TEST_P(LuaItemFunctions, Dropping)
{
    // A worn item gives false and a reason, while a floor item or no item gives no values at all.
    act(R"(
        local ok, why = item.drop(item.inslot(0))
        assert(ok == false and why == "Can't drop worn items")
        assert(count(item.drop(FLOOR1)) == 0 and count(item.drop(NOITEM)) == 0)
    )");
    EXPECT_TRUE(is_valid_item(you.inv[0]));
    act("assert(item.drop(item.inslot(26), 4) == true)");
    // Four of the ten darts leave the stack, and the same four must turn up on the floor.
    EXPECT_EQ(you.inv[26].quantity, 6);
    EXPECT_EQ(floor_quantity(OBJ_MISSILES, MI_DART), 4);
    // A quantity of 0, or above the stack, drops all of it.
    act("assert(item.drop(item.inslot(2), 0) == true)");
    EXPECT_FALSE(is_valid_item(you.inv[2]));
    // Six darts are left by now, so 7 is the quantity above the stack.
    act("assert(item.drop(item.inslot(26), 7) == true)");
    EXPECT_FALSE(is_valid_item(you.inv[26]));
}

TEST_P(LuaItemFunctions, PickingUp)
{
    // A floor item A and the pair (B, 2): all of A, two of B.
    act("assert(item.pickup({FLOOR1, {FLOOR2, 2}}) == 2)");
    // The returned 2 counts items, not units: five arrows and two bolts were taken. They fill two
    // new slots, which brings the pack from 7 to 9.
    EXPECT_EQ(inv_count(), 9);
    EXPECT_EQ(floor_quantity(OBJ_MISSILES, MI_ARROW), 0);
    EXPECT_EQ(floor_quantity(OBJ_MISSILES, MI_BOLT), 2);
    EXPECT_TRUE(you.turn_is_over);

    // A pack item (or anything that is not on the cell) stops the walk.
    set_globals();
    // The arrows are gone, so the refreshed FLOOR1 now names the two remaining bolts.
    act("assert(item.pickup({item.inslot(0), FLOOR1}) == nil)");
    act("assert(item.pickup({AWAY, FLOOR1}) == nil)");
    act("assert(item.pickup({'x', FLOOR1}) == nil and item.pickup({}) == nil)");
    // FLOOR1 stood second in those tables, so an unchanged count shows that the walk ended before
    // reaching it.
    EXPECT_EQ(floor_quantity(OBJ_MISSILES, MI_BOLT), 2);
    // The second argument is the quantity, so one of the two bolts stays for the next call.
    act("assert(item.pickup(FLOOR1, 1) == 1)");
    EXPECT_EQ(floor_quantity(OBJ_MISSILES, MI_BOLT), 1);
    act("assert(item.pickup(FLOOR1) == 1)");
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);
    act("assert(item.pickup(AWAY) == nil and item.pickup(item.inslot(3)) == nil)");
    act("assert(item.pickup(NOITEM) == nil)");
    // What is not picked up answers nil, one value, by item and by table.
    act("assert(count(item.pickup(AWAY)) == 1 and count(item.pickup(NOITEM)) == 1)");
    act("assert(count(item.pickup({AWAY})) == 1 and count(item.pickup({})) == 1)");
}

TEST_P(LuaItemFunctions, SwappingSlots)
{
    act("assert(count(item.swap_slots(2, 10)) == 0)");
    EXPECT_EQ(you.inv[10].quantity, 3);
    // A pack item's link holds its own slot number, so it has to change along with the move.
    EXPECT_EQ(you.inv[10].link, 10);
    EXPECT_FALSE(is_valid_item(you.inv[2]));
    // An empty first slot, the same slot twice, or a slot off the pack: no swap.
    act("item.swap_slots(2, 10) item.swap_slots(10, 10) item.swap_slots(10, 52)"
        " item.swap_slots(-1, 10)");
    EXPECT_EQ(you.inv[10].quantity, 3);
    // The equipment follows its item.
    act("item.swap_slots(0, 11, true) assert(item.worn(item.inslot(11)) == 0)");
    // The equipment table stores slot numbers, not items. Had it kept 0, the player would be
    // wielding an empty slot.
    EXPECT_EQ(you.equip[EQ_WEAPON], 11);
    EXPECT_EQ(you.inv[11].base_type, OBJ_WEAPONS);
    // With true as its third argument, the swap also shows the item's listing under its new
    // letter.
    EXPECT_NE(stored_texts().find(item_name(you.inv[11], DESC_INVENTORY_EQUIP)), std::string::npos);
    act("raises('number expected', item.swap_slots, 'a', 'b')");
}

// Once the turn is over no action acts; `remove` says why.
TEST_P(LuaItemFunctions, NothingActsOnceTheTurnIsOver)
{
    you.turn_is_over = true;
    stored_texts();
    // Run through `expect_script` because `act` would open the turn again.
    expect_script(R"(
        local a, c = item.inslot(0), item.inslot(2)
        assert(count(item.wield(c)) == 0 and count(item.wear(item.inslot(4))) == 0)
        assert(count(item.puton(item.inslot(5))) == 0 and count(item.remove(a)) == 0)
        assert(count(item.drop(c)) == 0 and count(item.pickup(FLOOR1)) == 0)
        assert(count(item.pickup({FLOOR1})) == 0)
    )");
    // Seven actions were refused but only one message appears, the one from `remove`.
    EXPECT_EQ(stored_texts(), "Turn is over\n");
    EXPECT_EQ(you.inv[2].quantity, 3);
    EXPECT_EQ(floor_quantity(OBJ_MISSILES, MI_ARROW), 5);
}

// The stash tracker's copy of a remembered item: the only item while its
// hook runs (except in a table of `pickup`), refused once it is over.
TEST_P(LuaItemFunctions, TheItemOfAnAnnotationHook)
{
    // A local record is neither a pack slot nor a level item, so the module accepts it only while
    // it is set as the restricted item.
    item_record remembered = make_item(OBJ_POTIONS, POT_WATER);
    ASSERT_EQ(run("function probe(it)\n"
                  "  kept = it\n"
                  "  local ok, e = pcall(item.name, item.inslot(0))\n"
                  "  assert(not ok and string.find(e, 'Unexpected item', 1, true), e)\n"
                  "  ok, e = pcall(item.quantity, FLOOR1)\n"
                  "  assert(not ok and string.find(e, 'Unexpected item', 1, true), e)\n"
                  "  assert(item.pickup({it}) == nil)\n"
                  "  assert(item.pickup({FLOOR1}) == 1)\n"
                  "  return item.name(it) .. '/' .. item.quantity(it)\n"
                  "end"),
              "");
    // The setter hands back the previous restriction, which is put back after the call so that
    // nested uses keep theirs.
    const item_record* outer = set_lua_restricted_item(&remembered);
    std::string text;
    // The signature passes one light userdata in and takes one string out. An assert failing
    // inside `probe` makes the call fail, and its text is then printed from `error`.
    EXPECT_TRUE(lua().lua_call_signature("probe", "u>s", &remembered, &text)) << lua().error;
    set_lua_restricted_item(outer);
    EXPECT_EQ(text, item_name(remembered, DESC_PLAIN, false, false, true) + "/1");
    EXPECT_EQ(floor_quantity(OBJ_MISSILES, MI_ARROW), 0); // picked up inside the hook

    // The record is still alive here, so the refusal comes from the lifted restriction and not
    // from a dead address. The second line shows that ordinary pack items are accepted again.
    expect_script("raises('Unexpected arg type', item.name, kept)\n"
                  "assert(item.quantity(item.inslot(0)) == 1)");
}

// The user interpreter's annotation hook gets the copy through the stash
// tracker itself.
TEST(LuaItemHooks, StashAnnotationAndSlotHooksHandOnlyReachableItems)
{
    item_record remembered = make_item(OBJ_POTIONS, POT_WATER);
    // This test has no fixture, so the hooks and globals it defines last until the clean-up at its
    // end.
    ASSERT_EQ(ylua.lua_execstring("function ch_stash_search_annotate_item(it)\n"
                                  "  kept = it return item.name(it) end\n"
                                  "function c_assign_invletter(it)\n"
                                  "  seen = item.quantity(it) return 7 end",
                                  "test", 0),
              0)
        << ylua.error;
    EXPECT_EQ(stash_annotate_item("ch_stash_search_annotate_item", remembered, true),
              item_name(remembered, DESC_PLAIN, false, false, true));
    // A nonzero result means the script failed: the tracker's restriction ended with its call, so
    // the kept item is refused.
    EXPECT_NE(ylua.lua_execstring("item.name(kept)", "test", 0), 0);

    // An item still being made reaches the slot hook as no item.
    empty_player_pack();
    item_record loose = make_item(OBJ_FOOD, FOOD_APPLE);
    loose.quantity = 4;
    // The hook's 7 is used as the slot, which is free because the pack was just emptied.
    EXPECT_EQ(choose_inventory_slot(loose), 7);
    // The hook read a quantity of 0, the answer for a null item, although the stack holds 4.
    ASSERT_EQ(ylua.lua_execstring("assert(seen == 0)", "test", 0), 0) << ylua.error;
    // The same item inside the level's array has an address the module accepts, so the hook now
    // reads the real quantity of 4.
    mitm[9] = loose;
    EXPECT_EQ(choose_inventory_slot(mitm[9]), 7);
    ASSERT_EQ(ylua.lua_execstring("assert(seen == 4)", "test", 0), 0) << ylua.error;
    // Removes the item placed by hand, which no tear-down would do here.
    mitm[9].clear();
    ylua.lua_execstring("ch_stash_search_annotate_item, c_assign_invletter, kept, seen = nil",
                        "test");
}

// Each parameterised test runs twice, and `interpreter_name` turns the address into the suffix
// "User" or "Dungeon".
INSTANTIATE_TEST_SUITE_P(BothInterpreters, LuaItemFunctions, testing::Values(&ylua, &dungeon_lua),
                         interpreter_name);
