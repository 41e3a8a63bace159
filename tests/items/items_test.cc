// Item links and stacks, the stacking rule, floor and pack quantities and
// pack slots, with a consistency walk over every place an item can be.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "item_consistency.h"
#include "item_rules/drop.h"
#include "item_rules/item_leaving.h"
#include "item_rules/pack_quantity.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "menus/invent.h"
#include "menus/invent_prompt.h"
#include "message_fixture.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/burden.h"
#include "player/player.h"
#include "test_items.h"
#include "world/branch.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/place.h"

namespace
{
// An empty level (no items, no monsters) and an empty pack.
class ItemLinks : public MessageWindowTest
{
protected:
    // The base fixture goes first, then the level and the pack are emptied, so each test starts
    // with no items anywhere. Option 0 makes the search for a pack letter run forward; the slot
    // tests set it themselves.
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        init_monster_table(); // a holding monster is named in the reports
        reset_level();
        empty_player_pack();
        options.assign_item_slot = 0;
    }

    // A valid item in slot `index`, nowhere yet.
    static int make_at(int index, item_class_type cls = OBJ_MISSILES, int sub = 0)
    {
        // Overwrites the slot without unlinking what was there, so the index must be free.
        // Replacing a linked item this way would leave its old stack pointing at the new record.
        mitm[index] = make_item(cls, sub);
        return index;
    }

    // Puts a nowhere item on top of a cell's stack.
    static void put_on_cell(int index, const coord_def& where)
    {
        mitm[index].pos = where;
        // The link must take the old top before the cell is pointed at the new item; the other way
        // round the item would link to itself and the rest of the stack would be lost. On an empty
        // cell the link becomes NON_ITEM, which ends the chain.
        mitm[index].link = igrd(where);
        igrd(where) = index;
    }

    // Sets both ends of the bond: the monster's slot names the item and the item names the
    // monster. The item must be nowhere beforehand and the slot free, since neither is checked
    // here. Type and hit points of 1 make the record a living monster.
    static void give_to_monster(int index, int mon, int slot)
    {
        menv[mon].type = 1;
        menv[mon].hp = 1;
        menv[mon].inv[slot] = index;
        mitm[index].set_holding_monster(mon);
    }

    // Follows the links from the cell's top item, so the result reads from top to bottom. The size
    // limit ends the walk if a damaged chain loops back on itself.
    static std::vector<int> stack_at(const coord_def& where)
    {
        std::vector<int> out;
        for (int i = igrd(where); i != NON_ITEM && out.size() <= MAX_ITEMS; i = mitm[i].link)
            out.push_back(i);
        return out;
    }
};

// The last few messages, the one still pending included.
std::string recent_messages()
{
    flush_pending_message();
    return get_last_messages(5);
}

} // namespace

TEST_F(ItemLinks, LinkItemsBuildsStacksFromHighestIndexAndKeepsMonsterItems)
{
    const coord_def cell(10, 10);
    // The indexes are out of order and only the positions are set, so the order 12, 7, 3 expected
    // below can come only from link_items.
    for (int i : {7, 3, 12})
    {
        make_at(i);
        mitm[i].pos = cell;
    }
    make_at(20);
    give_to_monster(20, 4, MSLOT_MISSILE);
    link_items();
    EXPECT_EQ(stack_at(cell), (std::vector<int>{12, 7, 3}));
    // A holder is coded in the link as NON_ITEM + 1 plus the monster's index, here 4. The value
    // lies past NON_ITEM and cannot be mistaken for the end of a chain, and link_items must leave
    // it alone.
    EXPECT_EQ(mitm[20].link, NON_ITEM + 1 + 4);
    EXPECT_EQ(item_index_in_stack(mitm[7], cell), 7);
    // Item 7 is found although it lies beneath 12; item 20 is held by a monster and not in the
    // cell, so the search ends with NON_ITEM.
    EXPECT_EQ(item_index_in_stack(mitm[20], cell), NON_ITEM);
    EXPECT_TRUE(items_consistent());

    // An item lying nowhere stays nowhere.
    make_at(30);
    link_items();
    EXPECT_EQ(mitm[30].link, NON_ITEM);
    // Nowhere is written as position (0, 0), so a rebuild that took positions literally would pile
    // such items up on the corner cell.
    EXPECT_EQ(igrd[0][0], NON_ITEM);

    // Only monster items: every cell stays empty.
    mitm[7].clear();
    // Clearing empties the records without unlinking them, so the cell still names item 12 until
    // link_items runs. A rebuild that did not first reset every cell would keep that stale top.
    mitm[3].clear();
    mitm[12].clear();
    mitm[30].clear();
    link_items();
    EXPECT_EQ(igrd(cell), NON_ITEM);
    EXPECT_TRUE(items_consistent());
}

TEST_F(ItemLinks, UnlinkFromEveryPlace)
{
    const coord_def cell(5, 6);
    for (int i : {1, 2, 3})
        put_on_cell(make_at(i), cell); // stack 3, 2, 1
    // Item 2 is in the middle, so the link of 3 has to be carried past it to 1. Unlinking 3 next
    // covers the other case, where the cell itself must be pointed at what remains.
    unlink_item(2);
    EXPECT_EQ(stack_at(cell), (std::vector<int>{3, 1}));
    // An unlinked item is left nowhere, with origin position and no link, and can then be placed
    // again.
    EXPECT_TRUE(mitm[2].pos.origin());
    EXPECT_EQ(mitm[2].link, NON_ITEM);
    unlink_item(3);
    EXPECT_EQ(stack_at(cell), (std::vector<int>{1}));

    make_at(8);
    give_to_monster(8, 9, MSLOT_MISSILE);
    unlink_item(8);
    // Both sides have to be released: a monster slot still naming the item would find whatever is
    // put into that index later.
    EXPECT_EQ(menv[9].inv[MSLOT_MISSILE], NON_ITEM);
    EXPECT_FALSE(mitm[8].held_by_monster());

    // A pack-positioned record only loses its place.
    make_at(9);
    mitm[9].pos = ITEM_IN_INVENTORY;
    // For a pack item the link holds its pack slot and not the next item, so the 4 must not be
    // followed as a chain.
    mitm[9].link = 4;
    unlink_item(9);
    EXPECT_TRUE(mitm[9].pos.origin());
    EXPECT_EQ(mitm[9].link, NON_ITEM);
    EXPECT_TRUE(items_consistent());

    // Shop stock is a floor stack of its pseudo-cell.
    const coord_def shop(0, 5 + 3);
    // Shop stock lies in column 0 at 5 plus the shop's number, here shop 3. The same link rules
    // apply there as on the map.
    put_on_cell(make_at(30), shop);
    put_on_cell(make_at(31), shop);
    unlink_item(30);
    EXPECT_EQ(stack_at(shop), (std::vector<int>{31}));
    EXPECT_TRUE(items_consistent());
}

TEST_F(ItemLinks, UnlinkRecoversADamagedChainAnywhereOnTheMap)
{
    // Many messages, read back from the history: no "--more--" waits for
    // a key.
    options.show_more_prompt = false;
    // Item 4 claims cell (40, 40) but the only stack naming it lies on the
    // outermost column, which the recovery must reach too.
    make_at(4);
    make_at(5);
    // The item and the grid now disagree: the item says (40, 40), the grid names it at (0, 3).
    // Looking only at the claimed cell would find nothing to unlink.
    mitm[4].pos = coord_def(40, 40);
    // This link is what the recovery has to save. Once 4 is cut out the cell must name 5, or 5
    // would lie on the map with no chain leading to it.
    mitm[4].link = 5;
    igrd[0][3] = 4;
    mitm[5].pos = coord_def(0, 3);
    unlink_item(4);
    // Unlike an ordinary unlink, which leaves a usable record nowhere, the recovery empties the
    // damaged one.
    EXPECT_FALSE(is_valid_item(mitm[4]));
    EXPECT_EQ(igrd[0][3], 5);
    EXPECT_NE(recent_messages().find("Problems unlinking item"), std::string::npos);

    // Held by a monster that does not hold it: reported and emptied.
    make_at(6);
    mitm[6].set_holding_monster(2);
    // The monster is alive, but none of its slots is given item 6, so only the item's half of the
    // bond exists.
    menv[2].type = 1;
    menv[2].hp = 1;
    unlink_item(6);
    EXPECT_FALSE(is_valid_item(mitm[6]));
    // Two reports are expected: the false claim about the holder, and then that nothing at all was
    // found linking to the item.
    EXPECT_NE(recent_messages().find("claims to be held by monster"), std::string::npos);
    EXPECT_NE(recent_messages().find("didn't seem to be linked"), std::string::npos);
}

TEST_F(ItemLinks, UnlinkOffTheMapAsserts)
{
    make_at(1);
    // This is neither the origin nor the pack position, so it cannot pass for one of the special
    // places and the bounds check has to stop it.
    mitm[1].pos = coord_def(90, 90);
    EXPECT_DEATH(unlink_item(1), "in_bounds");
}

// Placing on a cell off the map fails with the placement's own assertion
// text, for a copy and for a level item alike.
TEST_F(ItemLinks, PlacingOffTheMapAssertsWithTheCellText)
{
    make_at(1);
    const coord_def off_map(0, 0);
    EXPECT_DEATH(move_item_to_cell(mitm[1], off_map, 1, false), "ASSERT\\(in_bounds\\(p\\)\\)");
    // copy_item_to_cell may change the index it is given, as it does on a merge, so it needs a
    // variable and not a plain 1.
    int obj = 1;
    EXPECT_DEATH(copy_item_to_cell(obj, off_map), "ASSERT\\(in_bounds\\(p\\)\\)");
}

TEST_F(ItemLinks, MoveStackGoesInFrontOfTheOldOne)
{
    const coord_def from(3, 3), to(4, 4);
    put_on_cell(make_at(1), from);
    put_on_cell(make_at(2), from);
    put_on_cell(make_at(3), to);
    // The source stack 2, 1 keeps its order and goes on top of 3, so its last item has to link to
    // the old top of the target.
    move_item_stack(from, to);
    EXPECT_EQ(stack_at(to), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(igrd(from), NON_ITEM);
    EXPECT_TRUE(items_consistent());
    move_item_stack(from, to); // empty source: nothing
    EXPECT_EQ(stack_at(to).size(), 3u);
}

TEST_F(ItemLinks, DestroyAndQuantities)
{
    const coord_def cell(7, 7);
    put_on_cell(make_at(1), cell);
    mitm[1].quantity = 5;
    // The result tells whether the item is gone: taking 2 of 5 leaves 3 and gives false.
    EXPECT_FALSE(dec_floor_item_quantity(1, 2));
    EXPECT_EQ(mitm[1].quantity, 3);
    inc_mitm_item_quantity(1, 4);
    EXPECT_EQ(mitm[1].quantity, 7);
    // Asking for more than there is, 99 of 7, destroys the item and takes it off the cell; no
    // negative quantity is left behind.
    EXPECT_TRUE(dec_floor_item_quantity(1, 99));
    EXPECT_FALSE(is_valid_item(mitm[1]));
    EXPECT_EQ(igrd(cell), NON_ITEM);

    // Two items, because destroying the top one empties its link: a loop that read the link only
    // afterwards would never reach the one beneath.
    put_on_cell(make_at(2), cell);
    put_on_cell(make_at(3), cell);
    destroy_items_at(cell.x, cell.y);
    EXPECT_EQ(igrd(cell), NON_ITEM);
    EXPECT_FALSE(is_valid_item(mitm[2]));
    EXPECT_TRUE(items_consistent());
}

TEST_F(ItemLinks, FixedArtefactStatesOnDestruction)
{
    // Made and thrown away at once: it may be made again.
    make_at(1, OBJ_WEAPONS, 0);
    // The states are counted from special value 181, so 183 uses entry 2. Destroying the weapon
    // with the second argument set puts its state back from 1 to 0.
    mitm[1].special = 183;
    you.fixed_artefact_states[183 - 181] = 1;
    destroy_item(1, true);
    EXPECT_EQ(you.fixed_artefact_states[183 - 181], 0);

    // Made in the Abyss, never carried, destroyed there: lost in the Abyss.
    make_at(2, OBJ_WEAPONS, 0);
    mitm[2].special = 184;
    // Origin and current level are both set to the Abyss, and the state becomes 2, where the
    // weapon thrown away above went back to 0.
    mitm[2].orig_place = get_packed_place(0, 0, LEVEL_ABYSS);
    you.level_type = LEVEL_ABYSS;
    item_was_destroyed(mitm[2]);
    EXPECT_EQ(you.fixed_artefact_states[184 - 181], 2);
    // The level type belongs to the global player, so it is put back for the tests that follow.
    you.level_type = LEVEL_DUNGEON;
}

TEST_F(ItemLinks, CountedRunesLeaveTheRuneCounts)
{
    // ISFLAG_COUNTED marks a rune that was added to the held count, and only such a rune is taken
    // off again. The quantity matters too: 3 held minus 2 lost leaves 1.
    item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, ISFLAG_COUNTED);
    rune.plus = RUNE_ABYSSAL;
    rune.quantity = 2;
    you.attribute[ATTR_ABYSSAL_RUNES_HELD] = 3;
    item_was_lost(rune);
    EXPECT_EQ(you.attribute[ATTR_ABYSSAL_RUNES_HELD], 1);
    rune.flags = 0; // never counted: nothing to take back
    item_was_lost(rune);
    EXPECT_EQ(you.attribute[ATTR_ABYSSAL_RUNES_HELD], 1);
}

TEST_F(ItemLinks, MonsterItemSlots)
{
    make_at(1, OBJ_WEAPONS, 0);
    give_to_monster(1, 3, MSLOT_ALT_WEAPON);
    EXPECT_EQ(get_monster_item_slot(&menv[3], mitm[1]), MSLOT_ALT_WEAPON);
    make_at(2, OBJ_POTIONS, 0);
    give_to_monster(2, 3, MSLOT_WAND); // not its natural slot
    // The search covers only slots natural to the item's class, so a potion in the wand slot is
    // not found. The answer is then one past the last slot and must not be used as an index.
    EXPECT_EQ(get_monster_item_slot(&menv[3], mitm[2]), NUM_MONSTER_SLOTS);
    // NON_MONSTER stands for no monster; written into the link it would name a holder that does
    // not exist.
    EXPECT_DEATH(mitm[2].set_holding_monster(NON_MONSTER), "midx != NON_MONSTER");
}

TEST(ItemStacking, Rule)
{
    item_record arrow = make_item(OBJ_MISSILES, 2);
    item_record thrown = arrow;
    // The thrown flag does not keep two stacks apart, while the cursed flag below does.
    thrown.flags |= ISFLAG_THROWN;
    item_record cursed = arrow;
    cursed.flags |= ISFLAG_CURSED;
    item_record inscribed = arrow;
    // A single inscription is no obstacle, so plain and inscribed arrows stack; only two different
    // inscriptions keep items apart.
    inscribed.inscription = "=g";
    item_record other_inscription = arrow;
    other_inscription.inscription = "mine";
    item_record gold = make_item(OBJ_GOLD, 0);
    item_record odd_gold = gold;
    // For gold neither the flags nor the inscription count: this record differs in both and still
    // stacks.
    odd_gold.flags = ISFLAG_CURSED;
    odd_gold.inscription = "x";
    item_record sword = make_item(OBJ_WEAPONS, 5);
    item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK);

    const struct
    {
        const item_record& a;
        const item_record& b;
        bool force;
        bool stack;
    } cases[] = {
        {arrow, thrown, false, true},    {arrow, cursed, false, false},
        {arrow, inscribed, false, true}, {inscribed, other_inscription, false, false},
        {gold, odd_gold, false, true},   {sword, sword, false, false},
        {sword, sword, true, true},      {chunk, chunk, false, false},
    };
    // force lifts the rule that weapons do not stack, so the sword stacks with itself only when it
    // is set. Chunks are refused without it even when they are identical.
    for (const auto& c : cases)
        EXPECT_EQ(items_stack(c.a, c.b, c.force), c.stack);
}

TEST(ItemStacking, PotionsOfOneKindStackOnceTheKindIsKnown)
{
    item_record a = make_item(OBJ_POTIONS, 3);
    item_record b = a;
    // The differing plus keeps the potions apart while their kind is unknown; once it is known,
    // plus no longer counts.
    a.plus = 10;
    b.plus = 11;
    set_type_id_state(OBJ_POTIONS, 3, IDSTATE_UNKNOWN, true);
    EXPECT_FALSE(items_stack(a, b));
    set_type_id_state(OBJ_POTIONS, 3, IDSTATE_KNOWN, true);
    EXPECT_TRUE(items_stack(a, b));
    // What is known about each kind is kept globally, so it is set back for later tests.
    set_type_id_state(OBJ_POTIONS, 3, IDSTATE_UNKNOWN, true);
}

TEST(ItemStacking, MergeChecksTheQuantity)
{
    item_record a = make_item(OBJ_MISSILES, 0);
    item_record b = a;
    a.quantity = 3;
    // A quantity of -1 means the whole source. The source is not reduced by merging, which is why
    // the next call may ask for 3 again; the limit is the source's own quantity, so 4 is too many.
    merge_item_stacks(a, b, -1);
    merge_item_stacks(a, b, 3);
    EXPECT_DEATH(merge_item_stacks(a, b, 4), "quant > 0 && quant <= source.quantity");
}

// Pack slots: the option, the remembered letter and the hook.
TEST_F(ItemLinks, PackSlotChoice)
{
    // Empties the pack first, so one case cannot influence the next, and gives each item the pack
    // position and its own slot as link, as a carried item has.
    const auto fill = [](const std::string& letters)
    {
        empty_player_pack();
        for (char c : letters)
        {
            const int s = letter_to_index(c);
            you.inv[s] = make_item(OBJ_POTIONS, 0);
            you.inv[s].pos = ITEM_IN_INVENTORY;
            you.inv[s].link = s;
        }
    };
    const struct
    {
        const char* held;
        // With 0 the first gap is taken, so a pack of a and c gives b. With 1 the search works
        // from the back and keeps gaps: a and c give d, and when Z, the last letter, is taken it
        // steps back to Y.
        int option;
        // The letter the item had before, or 0 for none. It wins over both searches while it is
        // free; if q is already taken, the search decides and gives b.
        char remembered;
        char expected;
    } cases[] = {
        {"", 1, 0, 'a'},   {"abc", 1, 0, 'd'},  {"ac", 1, 0, 'd'},   {"aZ", 1, 0, 'Y'},
        {"ac", 0, 0, 'b'}, {"ac", 1, 'q', 'q'}, {"ac", 0, 'q', 'q'}, {"aq", 0, 'q', 'b'},
    };
    for (const auto& c : cases)
    {
        fill(c.held);
        options.assign_item_slot = c.option;
        item_record item = make_item(OBJ_SCROLLS, 0);
        item.slot = c.remembered;
        EXPECT_EQ(index_to_letter(choose_inventory_slot(item)), c.expected)
            << c.held << " option " << c.option;
    }
    std::string all;
    for (int i = 0; i < ENDOFPACK; ++i)
        all += index_to_letter(i);
    // With every slot filled there is nothing to choose, and the -1 must be caught before it is
    // used as an index.
    fill(all);
    EXPECT_EQ(choose_inventory_slot(make_item(OBJ_SCROLLS, 0)), -1);
    EXPECT_EQ(inv_count(), ENDOFPACK);
}

TEST_F(ItemLinks, PackSlotHook)
{
    empty_player_pack();
    options.assign_item_slot = 1;
    // Slots 0 and 2 are taken with a gap at 1, so a forward search gives 1 and a backward one 3.
    // The results below thus tell which search ran.
    you.inv[0] = make_item(OBJ_POTIONS, 0);
    you.inv[2] = make_item(OBJ_POTIONS, 0);
    item_record item = make_item(OBJ_SCROLLS, 0);

    // A return of 0 means that the script ran. If the hook were not defined, the checks after it
    // would only test the ordinary search.
    ASSERT_EQ(ylua.lua_execstring("function c_assign_invletter(it) return 5 end"), 0);
    // The hook answers with a slot index and not a letter, and a free slot it names goes before
    // the option.
    EXPECT_EQ(choose_inventory_slot(item), 5);
    // A taken slot gives way to the remembered letter.
    ASSERT_EQ(ylua.lua_execstring("function c_assign_invletter(it) return 0 end"), 0);
    item.slot = 'k';
    EXPECT_EQ(choose_inventory_slot(item), letter_to_index('k'));
    // -2 forces the forward search despite "backward".
    item.slot = 0;
    ASSERT_EQ(ylua.lua_execstring("function c_assign_invletter(it) return -2 end"), 0);
    EXPECT_EQ(choose_inventory_slot(item), 1);
    // A failing hook counts as no result.
    ASSERT_EQ(ylua.lua_execstring("function c_assign_invletter(it) error('no') end"), 0);
    // Slot 3 and not 1: after the error the backward option applies again, unlike after the -2
    // above.
    EXPECT_EQ(choose_inventory_slot(item), 3);
    // The Lua state outlives the test, and a hook left in it would steer the slot choices of
    // others.
    ylua.lua_execstring("c_assign_invletter = nil");
}

TEST_F(ItemLinks, PackQuantities)
{
    you.inv[4] = make_item(OBJ_WEAPONS, 0);
    you.inv[4].pos = ITEM_IN_INVENTORY;
    you.inv[4].link = 4;
    you.inv[4].quantity = 3;
    you.equip[EQ_WEAPON] = 4;
    // Cleared first, so that finding it true below proves that the change of quantity asked for
    // the redraw.
    you.redraw_weapon = false;
    EXPECT_TRUE(item_is_equipped(you.inv[4]));
    EXPECT_EQ(get_equip_slot(you.inv[4]), EQ_WEAPON);

    EXPECT_FALSE(reduce_inventory_quantity(4, 1));
    EXPECT_EQ(you.inv[4].quantity, 2);
    EXPECT_TRUE(you.redraw_weapon);
    inc_inv_item_quantity(4, 1, true);
    EXPECT_EQ(you.inv[4].quantity, 3);

    // Taking the last ones also empties the hand: the equipment slot goes to -1, the record is
    // cleared and the player is told. A slot still holding 4 would point at an empty record.
    EXPECT_TRUE(reduce_inventory_quantity(4, 3));
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_FALSE(is_valid_item(you.inv[4]));
    EXPECT_NE(recent_messages().find("You are now empty-handed."), std::string::npos);
    EXPECT_EQ(get_equip_slot(you.inv[4]), -1);
}

TEST_F(ItemLinks, DropOrderAndTimeNote)
{
    for (int s : {0, 1, 2})
    {
        // Armour stands at 0 and 2 with a potion between them, so the expected order cannot come
        // from the slot numbers.
        you.inv[s] = make_item(s == 1 ? OBJ_POTIONS : OBJ_ARMOUR, 0);
        you.inv[s].pos = ITEM_IN_INVENTORY;
        you.inv[s].link = s;
    }
    you.equip[EQ_BODY_ARMOUR] = 0;
    you.equip[EQ_HELMET] = 2;
    std::vector<item_selection> chosen;
    for (int s : {0, 1, 2})
        chosen.push_back({s, 1, &you.inv[s]});
    // What is not worn goes first, then the worn pieces, the helmet before the body armour: slots
    // 1, 2, 0.
    std::sort(chosen.begin(), chosen.end(), compare_drop_order);
    std::vector<int> order;
    for (const item_selection& sel : chosen)
        order.push_back(sel.slot);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));

    // The time note reads the menu's selected lines.
    InvEntry lines[] = {InvEntry(you.inv[0]), InvEntry(you.inv[1]), InvEntry(you.inv[2])};
    // The plus sign appears when worn armour is among the lines, so the count is then only a lower
    // bound. The lone potion gives an exact count, in the singular.
    EXPECT_EQ(drop_turns_text({&lines[0], &lines[1], &lines[2]}), " (3+ turns)");
    EXPECT_EQ(drop_turns_text({&lines[1]}), " (1 turn)");
    // An empty selection gives an empty text, which a caller can append without a test.
    EXPECT_EQ(drop_turns_text(std::vector<MenuEntry*>{}), "");
}

// The title shows the load, what stays after the chosen items (by the chosen
// quantity, not the stack's) and the capacity, in whole units.
TEST_F(ItemLinks, DropMenuTitle)
{
    // The test changes the global player's burden and strength, so both are kept here and put back
    // at the end.
    const int burden = you.burden;
    const int strength = you.stat_str;
    you.inv[0] = make_item(OBJ_POTIONS, 0);
    you.inv[0].quantity = 5;
    you.inv[1] = make_item(OBJ_ARMOUR, 0);
    const int potion = item_mass(you.inv[0]);
    const int robe = item_mass(you.inv[1]);
    // The extra 7 makes the burden differ from the sum of the masses, so a title that added up the
    // pack instead of reading you.burden would be noticed.
    you.burden = 5 * potion + robe + 7;
    const std::string load = make_stringf("%.0f", you.burden / 10.0);
    const std::string capacity = make_stringf("%.0f", carrying_capacity(0) / 10.0);

    you.inv[0].pos = you.inv[1].pos = ITEM_IN_INVENTORY;
    you.inv[0].link = 0;
    you.inv[1].link = 1;
    InvMenu single(MENU_SINGLE_SELECT);
    InvMenu multi(MENU_MULTI_SELECT);
    EXPECT_EQ(drop_menu_title(single, "Drop which item?"),
              "(Inv: " + load + "/" + capacity + " aum) Drop which item?");
    EXPECT_EQ(drop_menu_title(multi, "Drop what?"),
              "[Multidrop] (Inv: " + load + "/" + capacity + " aum) Drop what?");
    // The menu's selected lines with their chosen quantities.
    InvEntry* potions = new InvEntry(you.inv[0]);
    InvEntry* robe_line = new InvEntry(you.inv[1]);
    multi.menu_add_entry(potions);
    multi.menu_add_entry(robe_line);
    // Only two of the five potions are chosen, so the amount left must fall by the mass of two.
    potions->selected_quantity = 2;
    robe_line->selected_quantity = 1;
    // Has to follow the changes to selected_quantity, because the title reads the menu's selected
    // lines, which are gathered here.
    multi.update_selection();
    const std::string left = make_stringf("%.0f", (you.burden - 2 * potion - robe) / 10.0);
    EXPECT_EQ(drop_menu_title(multi, "Drop what?"),
              "[Multidrop] (Inv: " + load + ">" + left + "/" + capacity + " aum) Drop what?");

    // Rounded, not cut: 26 tenths print as 3.
    you.burden = 26;
    // Strength affects the capacity, so the expected text below works it out again and does not
    // reuse the value from above.
    you.stat_str = 0;
    EXPECT_EQ(drop_menu_title(single, ""),
              "(Inv: 3/" + make_stringf("%.0f", carrying_capacity(0) / 10.0) + " aum) ");
    you.burden = burden;
    you.stat_str = strength;
}

// Random moves between floor, shop, monster and pack, checked after each.
TEST_F(ItemLinks, RandomOperationsKeepEveryItemInOnePlace)
{
    // A fixed seed gives the same numbers on every run, so a step that fails can be reached again.
    std::mt19937 gen(1234);
    const auto pick = [&](int n) { return static_cast<int>(gen() % n); };
    // About one place in five is a shop cell. The others fall in a patch of 6 by 4 cells, so the
    // same cells come up often and stacks grow deep.
    const auto random_place = [&]() {
        return pick(5) == 0 ? coord_def(0, 5 + pick(MAX_SHOPS))
                            : coord_def(1 + pick(6), 1 + pick(4));
    };
    // Only the first 60 slots are used, so the level can fill up and callers have to handle -1.
    const auto free_slot = [&]()
    {
        for (int i = 0; i < 60; ++i)
            if (!is_valid_item(mitm[i]))
                return i;
        return -1;
    };
    // Tries a single random index and may miss; the operation is then skipped for this step.
    const auto some_item = [&]()
    {
        const int i = pick(60);
        return is_valid_item(mitm[i]) ? i : -1;
    };

    for (int step = 0; step < 3000; ++step)
    {
        const int op = pick(9);
        if (op == 0)
        {
            // Made on a cell, or made and left nowhere for now.
            const int i = free_slot();
            if (i != -1 && pick(2))
                put_on_cell(make_at(i), random_place());
            else if (i != -1)
                make_at(i);
        }
        else if (op == 1)
        {
            const int i = some_item();
            const int m = pick(5);
            const int s = pick(NUM_MONSTER_SLOTS);
            // The monster's slot must be empty: writing over it would leave its old item claiming
            // a holder that no longer names it.
            if (i != -1 && menv[m].inv[s] == NON_ITEM)
            {
                // Unlinking comes first, because taking a new place overwrites the link and would
                // cut off whatever lay beneath the item in its old stack.
                unlink_item(i);
                give_to_monster(i, m, s);
            }
        }
        else if (op == 2)
        {
            const int i = some_item();
            if (i != -1)
            {
                unlink_item(i);
                put_on_cell(i, random_place());
            }
        }
        else if (op == 3)
        {
            const int i = some_item();
            if (i != -1)
                destroy_item(i);
        }
        else if (op == 4)
            move_item_stack(random_place(), random_place());
        else if (op == 5)
        {
            // Pick up into the pack.
            const int i = some_item();
            const int s = i == -1 ? -1 : choose_inventory_slot(mitm[i]);
            if (s != -1)
            {
                you.inv[s] = mitm[i];
                // The copy still names its old place on the level, so position and link are
                // rewritten for the pack. The original is destroyed only after everything needed
                // from it has been copied.
                you.inv[s].pos = ITEM_IN_INVENTORY;
                you.inv[s].link = s;
                you.inv[s].slot = index_to_letter(s);
                destroy_item(i);
            }
        }
        else if (op == 6)
        {
            // Drop from the pack.
            const int s = pick(ENDOFPACK);
            const int i = free_slot();
            if (is_valid_item(you.inv[s]) && i != -1)
            {
                mitm[i] = you.inv[s];
                // Brings the copy into the nowhere state that put_on_cell expects, since it still
                // carries the pack position and the pack slot as its link.
                mitm[i].pos.reset();
                mitm[i].link = NON_ITEM;
                put_on_cell(i, random_place());
                // Takes the full quantity, so the item does not remain in the pack as well as on
                // the cell.
                reduce_inventory_quantity(s, you.inv[s].quantity, true);
            }
        }
        else if (op == 7)
        {
            const int i = some_item();
            // Items held by a monster or lying nowhere are passed over, since this call is for
            // items on a cell. The amount can be 0 as well as 1.
            if (i != -1 && !mitm[i].held_by_monster() && !mitm[i].pos.origin())
                dec_floor_item_quantity(i, pick(2));
        }
        else
            link_items();
        // Stops at the first break, because later steps would only show its consequences. With the
        // fixed seed, the step and operation numbers lead straight back to it.
        ASSERT_TRUE(items_consistent()) << "after step " << step << ", operation " << op;
    }
}

// ---------------------------------------------------------------------------
// Putting items into cells.

namespace
{
// Keeps the events sent to a cell.
struct event_log : dgn_event_listener
{
    std::vector<dgn_event> seen;
    bool notify_dgn_event(const dgn_event& e) override
    {
        // Stores a copy, so the events can still be read after the call and after the listener is
        // removed.
        seen.push_back(e);
        return true;
    }
};

// Slots 0..count-1 hold food far from the player (at (40, 35)), which a
// crowded level never gives up.
void fill_with_food(int count)
{
    for (int i = 0; i < count; ++i)
    {
        mitm[i] = make_item(OBJ_FOOD, FOOD_CHUNK);
        // Fills rows of 78 cells with one item each: item 0 at (1, 1), item 77 at (78, 1), item 78
        // at (1, 2).
        mitm[i].pos = coord_def(1 + i % 78, 1 + i / 78);
        mitm[i].link = static_cast<int16_t>(igrd(mitm[i].pos));
        igrd(mitm[i].pos) = i;
    }
}
} // namespace

TEST_F(ItemLinks, MoveItemToCellCopiesMergesAndMarksDrops)
{
    you.move_to_pos(coord_def(40, 35));
    const coord_def cell(10, 10);
    item_record darts = make_item(OBJ_MISSILES, MI_DART, ISFLAG_THROWN);
    darts.quantity = 5;
    darts.link = 5; // pack slot 'f'
    darts.pos = ITEM_IN_INVENTORY;

    // A quantity of 0 places nothing and returns false, leaving the cell empty.
    EXPECT_FALSE(move_item_to_cell(darts, cell, 0, true));
    EXPECT_EQ(igrd(cell), NON_ITEM);

    // Part of a pack stack, dropped: the copy remembers the letter.
    ASSERT_TRUE(move_item_to_cell(darts, cell, 2, true));
    const int floor = igrd(cell);
    ASSERT_NE(floor, NON_ITEM);
    EXPECT_EQ(mitm[floor].quantity, 2);
    // The letter comes from the pack link of the source: slot 5 is f.
    EXPECT_EQ(mitm[floor].slot, 'f');
    EXPECT_TRUE(mitm[floor].flags & ISFLAG_DROPPED);
    EXPECT_FALSE(mitm[floor].flags & ISFLAG_THROWN);
    EXPECT_EQ(mitm[floor].orig_place, 0xFFFF) << "a drop before the origin was known loses it";
    EXPECT_EQ(darts.quantity, 5) << "the source never changes";
    EXPECT_TRUE(items_consistent());

    // The rest joins the stack; a floor stack without a letter takes one.
    mitm[floor].slot = 0;
    // A quantity of -1 moves the whole source. That is still 5 after the first call, so 2 + 5
    // gives the 7 expected here.
    ASSERT_TRUE(move_item_to_cell(darts, cell, -1, true));
    EXPECT_EQ(stack_at(cell), std::vector<int>{floor});
    EXPECT_EQ(mitm[floor].quantity, 7);
    EXPECT_EQ(mitm[floor].slot, 'f');

    // Not a drop: no marks, and an unstackable item goes on top.
    item_record sword = make_item(OBJ_WEAPONS, 1);
    // The arguments left out mean the whole quantity and no drop, so neither the dropped flag nor
    // a letter is set.
    ASSERT_TRUE(move_item_to_cell(sword, cell));
    const int top = igrd(cell);
    EXPECT_EQ(stack_at(cell), (std::vector<int>{top, floor}));
    EXPECT_EQ(mitm[top].flags & ISFLAG_DROPPED, 0u);
    EXPECT_EQ(mitm[top].slot, 0);
    EXPECT_TRUE(items_consistent());
    EXPECT_DEATH(move_item_to_cell(sword, coord_def(0, 0)), "ASSERT\\(in_bounds\\(p\\)\\)");
    int placed = top;
    // Column 79 is the far edge and counts as off the map, just as the corner (0, 0) does.
    EXPECT_DEATH(copy_item_to_cell(placed, coord_def(79, 5)), "ASSERT\\(in_bounds\\(p\\)\\)");
}

TEST_F(ItemLinks, MoveItemToCellOnAFullLevelPlacesNothing)
{
    you.move_to_pos(coord_def(40, 35));
    // Every slot is taken by food that will not be given up, so no record can be found and the
    // call must fail without touching the cell.
    fill_with_food(MAX_ITEMS);
    EXPECT_FALSE(move_item_to_cell(make_item(OBJ_WEAPONS, 1), coord_def(40, 40)));
    EXPECT_EQ(igrd(coord_def(40, 40)), NON_ITEM);
    EXPECT_TRUE(items_consistent());
}

TEST_F(ItemLinks, CopyItemToCellMovesMergesAndSplits)
{
    you.move_to_pos(coord_def(40, 35));
    const coord_def a(10, 10), b(12, 10);

    // A stackable item joins an identical stack and the index follows it.
    put_on_cell(make_at(1), a);
    mitm[1].quantity = 3;
    put_on_cell(make_at(2), b);
    mitm[2].quantity = 4;
    int obj = 1;
    ASSERT_TRUE(copy_item_to_cell(obj, b));
    // The merge emptied record 1, so the index is turned to the stack that took it in. A caller
    // that went on using the old number would find an empty slot.
    EXPECT_EQ(obj, 2);
    EXPECT_EQ(mitm[2].quantity, 7);
    EXPECT_FALSE(is_valid_item(mitm[1]));
    EXPECT_EQ(igrd(a), NON_ITEM);
    EXPECT_TRUE(items_consistent());

    // Into the cell where it lies already: refused, nothing changes.
    EXPECT_FALSE(copy_item_to_cell(obj, b));
    EXPECT_EQ(stack_at(b), std::vector<int>{2});
    int none = NON_ITEM;
    // NON_ITEM is refused with a plain false, so it is not used as an item index.
    EXPECT_FALSE(copy_item_to_cell(none, b));

    // Three unstackable items in one record fall apart; chunks do not.
    make_at(5, OBJ_WEAPONS, 1);
    // Swords do not stack, so a record of three has to become three records of one: two new ones
    // and the old one, which is placed last.
    mitm[5].quantity = 3;
    obj = 5;
    ASSERT_TRUE(copy_item_to_cell(obj, a));
    EXPECT_EQ(stack_at(a).size(), 3u);
    for (int i : stack_at(a))
        EXPECT_EQ(mitm[i].quantity, 1);
    EXPECT_EQ(igrd(a), 5) << "the moved record ends on top";
    make_at(9, OBJ_FOOD, FOOD_CHUNK);
    mitm[9].quantity = 4;
    obj = 9;
    ASSERT_TRUE(copy_item_to_cell(obj, b));
    // Two separate chunks do not stack in the Rule test, yet a record that already holds four of
    // them stays whole.
    EXPECT_EQ(mitm[9].quantity, 4);
    EXPECT_TRUE(items_consistent());
}

TEST_F(ItemLinks, SplittingOnAFullLevelKeepsOnlyThePiecesThatFit)
{
    you.move_to_pos(coord_def(40, 35));
    // One slot is free below the ten that a move keeps in reserve.
    fill_with_food(MAX_ITEMS - 12);
    // Twelve slots are free after the fill and this item takes one, leaving eleven; less the ten
    // in reserve, one remains for a split-off piece.
    const int obj_slot = MAX_ITEMS - 12;
    mitm[obj_slot] = make_item(OBJ_WEAPONS, 1);
    mitm[obj_slot].quantity = 4;
    int obj = obj_slot;
    ASSERT_TRUE(copy_item_to_cell(obj, coord_def(40, 40)));
    // One piece found the last free slot; the record itself is the other.
    EXPECT_EQ(stack_at(coord_def(40, 40)).size(), 2u);
    // The other two of the four found no slot and are gone. The record must not keep them, as it
    // may hold only one unstackable item.
    EXPECT_EQ(mitm[obj_slot].quantity, 1);
    EXPECT_TRUE(items_consistent());
    // The message history is shared, so it is emptied for later tests that read it back.
    clear_message_history();
}

TEST_F(ItemLinks, PlacingTheOrbMarksTheBranchOnDungeonLevelsOnly)
{
    you.branch = BRANCH_MAIN_DUNGEON;
    // Branch flags are global too, so the flag is cleared first; an old one would spoil the check
    // after the labyrinth.
    unset_branch_flags(BFLAG_HAS_ORB, true, BRANCH_MAIN_DUNGEON);
    make_at(1, OBJ_ORBS, 0);
    you.level_type = LEVEL_LABYRINTH;
    int obj = 1;
    ASSERT_TRUE(copy_item_to_cell(obj, coord_def(10, 10)));
    EXPECT_FALSE(get_branch_flags(BRANCH_MAIN_DUNGEON) & BFLAG_HAS_ORB);
    you.level_type = LEVEL_DUNGEON;
    // Goes to another cell than before, because a move into the cell where the item already lies
    // is refused.
    ASSERT_TRUE(copy_item_to_cell(obj, coord_def(11, 10)));
    EXPECT_TRUE(get_branch_flags(BRANCH_MAIN_DUNGEON) & BFLAG_HAS_ORB);
    unset_branch_flags(BFLAG_HAS_ORB, true, BRANCH_MAIN_DUNGEON);
    clear_message_history();
}

TEST_F(ItemLinks, MoveTopItemTellsTheSourceCellAndMovesOneItem)
{
    const coord_def from(10, 10), to(20, 20);
    // An empty source cell gives false, so there is no item to report or move.
    EXPECT_FALSE(move_top_item(from, to));
    put_on_cell(make_at(1, OBJ_WEAPONS, 1), from);
    put_on_cell(make_at(2, OBJ_WEAPONS, 2), from);
    event_log log;
    // Registered for the source cell only, so an event sent to the target alone would not reach
    // the log.
    dungeon_event_dispatcher.register_listener(DET_ITEM_MOVED, &log, from);
    ASSERT_TRUE(move_top_item(from, to));
    // The log is a local object, so it has to be taken off the dispatcher before it goes out of
    // scope.
    dungeon_event_dispatcher.remove_listener(&log, from);

    EXPECT_EQ(stack_at(from), std::vector<int>{1});
    EXPECT_EQ(stack_at(to), std::vector<int>{2});
    ASSERT_EQ(log.seen.size(), 1u);
    EXPECT_EQ(log.seen[0].place, from);
    EXPECT_EQ(log.seen[0].dest, to);
    // The first argument carries the index of the moved item, the top one of the stack; item 1
    // beneath it stays where it was.
    EXPECT_EQ(log.seen[0].arg1, 2);
    EXPECT_EQ(log.seen[0].arg2, -1);
    EXPECT_EQ(log.seen[0].elapsed_ticks, 0);
    EXPECT_TRUE(items_consistent());
}
