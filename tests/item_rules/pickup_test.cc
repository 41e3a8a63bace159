// Picking items up: gold, merges into pack stacks and new pack slots under
// the weight limit, the single, question, menu and automatic paths with
// queued keys, the listing of a cell, and the net and rune rules.
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "foundation/command_type.h"
#include "foundation/view_geometry.h"
#include "game/executor.h"
#include "game/main_loop.h"
#include "item_consistency.h"
#include "item_rules/autopickup.h"
#include "item_rules/pickup.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/burden.h"
#include "player/quiver.h"
#include "player/run_state.h"
#include "player_move_fixture.h"
#include "player_rules/player_move.h"
#include "test_items.h"
#include "travel/running.h"
#include "travel/travel.h"
#include "travel/travel_step.h"
#include "tutorial_probe.h"
#include "world/branch.h"
#include "world/place.h"
#include "xom_probe.h"

namespace
{
// Lays items on the player's cell, queues any keys the code will ask for, runs one of the pick-up
// paths and then checks the floor, the pack, the messages and whether a turn was spent. The tests
// climb from move_item_to_player through the single, question, menu and automatic paths up to
// whole passes of the main loop. The last item put down is the top of the cell's stack, and that
// order decides what is asked first. Messages gather until said() or seen() looks at them, so some
// calls are there just to discard old text before the next check.
class PickupTest : public PlayerMoveTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the lines after it override the state it leaves.
        PlayerMoveTest::SetUp();
        empty_player_pack();
        options.tutorial.events_left = 0;
        options.assign_item_slot = 0;
        options.autopickup_on = 1;
        options.autopickup_no_burden = false;
        // With this mode several items lead to the item-by-item questions; the menu tests set
        // their own value or call pickup_menu directly.
        options.pickup_mode = -1;
        you.burden = 0;
        you.burden_state = BURDEN_UNENCUMBERED;
        set_autopickup_pending(false);
        seen();
    }
    // Greedy explore underway, as autopickup finds it on arrival.
    static void greedy_exploring()
    {
        set_run_mode(RMODE_EXPLORE_GREEDY);
        queue_delay(DELAY_TRAVEL, 1, 0, 0);
        // (0, 0) stands for no stop made. A test can then tell a pile explore stopped for, which
        // records the player's cell, from one it took completely.
        last_greedy_stop = coord_def(0, 0);
    }
    void TearDown() override
    {
        halt_running();
        you.delay_queue.clear();
        last_greedy_stop = coord_def(0, 0);
        set_autopickup_pending(false);
        reset_key_buffer();
        // An observer may capture a local of its test by reference, so it must not outlive the
        // test, even one that ended early.
        key_wait_observer = nullptr;
        empty_player_pack();
        PlayerMoveTest::TearDown();
    }

    // Puts an item on top of the player's cell (or another); its index.
    static int put(const item_record& item, const coord_def& where = you.pos())
    {
        EXPECT_TRUE(move_item_to_cell(item, where));
        // The new item is the head of the cell's stack, so the grid gives its index. The index
        // stays usable after more items are put on top.
        return igrd(where);
    }

    // The messages given since the last look, without the window's copies
    // (prompts are not kept: seen() shows them).
    std::string said()
    {
        shown.clear();
        mesclr(true);
        return stored_texts();
    }

    static item_record many(item_class_type cls, int sub, int quantity, uint32_t flags = 0)
    {
        item_record item = make_item(cls, sub, flags);
        // The record keeps its quantity in 16 bits, so the int is narrowed explicitly.
        item.quantity = static_cast<int16_t>(quantity);
        return item;
    }

    static int floor_count()
    {
        int n = 0;
        // This counts stacks, not pieces: ten arrows in one stack add 1.
        for (item_stack_iter si(you.pos()); si; ++si)
            ++n;
        return n;
    }

    // The pack full of different wands, every slot taken.
    static void fill_pack()
    {
        for (int s = 0; s < ENDOFPACK; ++s)
        {
            // The kinds repeat every ten slots, so slots 3 and 13 hold the same one. The plus,
            // equal to the slot number, still makes each record different.
            you.inv[s] = make_item(OBJ_WEAPONS, s % 10);
            you.inv[s].plus = static_cast<int16_t>(s);
            // A pack item is marked by its position value and has its own slot number as link.
            // Tests that write to you.inv directly must set both.
            you.inv[s].pos = ITEM_IN_INVENTORY;
            you.inv[s].link = static_cast<int16_t>(s);
        }
    }
};
} // namespace

TEST_F(PickupTest, GoldGoesToThePurseAndNeverFails)
{
    const int obj = put(many(OBJ_GOLD, 0, 1));
    // Every slot is taken before the gold is picked up, so success shows that gold needs none.
    fill_pack();
    {
        tutorial_probe tutorial;
        // The return value is the number of pieces taken; refusals come back as the MOVE_TO_PLAYER
        // codes.
        EXPECT_EQ(move_item_to_player(obj, 1), 1);
        EXPECT_TRUE(tutorial.given(TEV_GOLD_PICKED));
    }
    EXPECT_EQ(you.gold, 1);
    EXPECT_EQ(you.attribute[ATTR_GOLD_FOUND], 1);
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);
    EXPECT_TRUE(you.turn_is_over);

    const int more = put(many(OBJ_GOLD, 0, 9));
    EXPECT_EQ(move_item_to_player(more, 9), 9);
    EXPECT_EQ(you.gold, 10);
    EXPECT_EQ(you.attribute[ATTR_GOLD_FOUND], 10);
    // Nothing has read the messages since the first piece, so both lines are here, one singular
    // and one plural.
    EXPECT_EQ(said(), "You now have 1 gold piece.\nYou now have 10 gold pieces.\n");
    EXPECT_TRUE(items_consistent());
}

TEST_F(PickupTest, StackableItemJoinsItsPackStackEvenWithAFullPack)
{
    fill_pack();
    // The potions replace one of the fillers, so the pack stays full and joining this stack is the
    // one way in.
    you.inv[7] = many(OBJ_POTIONS, POT_HEALING, 2);
    you.inv[7].pos = ITEM_IN_INVENTORY;
    you.inv[7].link = 7;
    // The type must be known for the message to name the potion.
    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_KNOWN);
    const int obj = put(many(OBJ_POTIONS, POT_HEALING, 3));
    EXPECT_EQ(move_item_to_player(obj, 3), 3);
    EXPECT_EQ(you.inv[7].quantity, 5);
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);
    // Slot 7 is shown as the letter h, counting from a at 0.
    EXPECT_NE(seen().find("h - 5 potions of healing"), std::string::npos);
    EXPECT_TRUE(items_consistent());
    // What is known about a type is shared state, so it is put back for the tests that follow.
    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_UNKNOWN, true);
}

TEST_F(PickupTest, NewSlotTakesTheOldLetterTheOriginAndFlags)
{
    item_record sword = make_item(OBJ_WEAPONS, 1, ISFLAG_DROPPED_BY_ALLY);
    // The slot field holds the letter the item had before. It is honoured if that place is free,
    // here index 5.
    sword.slot = 'f';
    const int obj = put(sword);
    EXPECT_EQ(move_item_to_player(obj, 1), 1);
    const item_record& got = you.inv[letter_to_index('f')];
    ASSERT_TRUE(is_valid_item(got));
    EXPECT_EQ(got.pos, ITEM_IN_INVENTORY);
    EXPECT_EQ(got.link, letter_to_index('f'));
    EXPECT_FALSE(got.flags & ISFLAG_DROPPED_BY_ALLY);
    EXPECT_EQ(got.orig_place, current_packed_place());
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);

    // A letter already taken: the first free one instead.
    item_record other = make_item(OBJ_WEAPONS, 2);
    other.slot = 'f';
    EXPECT_EQ(move_item_to_player(put(other), 1), 1);
    // Index 5 is occupied by the first sword, so the search falls back to index 0.
    EXPECT_EQ(you.inv[0].sub_type, 2);
    EXPECT_EQ(you.inv[0].slot, 'f') << "the remembered letter stays";

    // A full pack takes no new stack.
    fill_pack();
    const int club = put(make_item(OBJ_WEAPONS, 1));
    // A refusal leaves the record on the floor untouched, as the next check shows.
    EXPECT_EQ(move_item_to_player(club, 1), MOVE_TO_PLAYER_NO_ROOM);
    EXPECT_TRUE(is_valid_item(mitm[club]));
    EXPECT_TRUE(items_consistent());
}

TEST_F(PickupTest, WeightLimitTakesWhatFits)
{
    const item_record arrow = many(OBJ_MISSILES, MI_ARROW, 10);
    // This is the mass of one arrow, not of the ten; the sums below multiply it by the quantity.
    const int unit = item_mass(arrow);
    ASSERT_GT(unit, 0);
    const int obj = put(arrow);

    // Room for half an arrow is left, so not even one fits and the whole stack is refused.
    you.burden = carrying_capacity(BURDEN_OVERLOADED) - unit / 2;
    EXPECT_EQ(move_item_to_player(obj, 10), MOVE_TO_PLAYER_TOO_HEAVY);
    EXPECT_EQ(mitm[obj].quantity, 10);

    // Room for exactly three arrows is left: three of the ten go, seven stay, and the return value
    // is 3 rather than an error.
    you.burden = carrying_capacity(BURDEN_OVERLOADED) - 3 * unit;
    EXPECT_EQ(move_item_to_player(obj, 10), 3);
    EXPECT_EQ(mitm[obj].quantity, 7);
    EXPECT_EQ(you.inv[0].quantity, 3);
    // The burden set by hand was near the limit. Taking the arrows recomputes it from the pack,
    // which holds just these three.
    EXPECT_EQ(you.burden, 3 * unit) << "the burden is the pack's again";
    EXPECT_NE(seen().find("You can only carry some of what is here."), std::string::npos);

    // Ignoring the burden takes everything.
    you.burden = carrying_capacity(BURDEN_OVERLOADED);
    // A quantity of -1 asks for the whole stack. The first flag silences the messages and the
    // second skips the weight check, so seven arrows join the three already carried.
    EXPECT_EQ(move_item_to_player(obj, -1, true, true), 7);
    EXPECT_EQ(you.inv[0].quantity, 10);
    EXPECT_EQ(said(), "");
}

TEST_F(PickupTest, GodGiftInscriptionOfOnlyOneSideIsDropped)
{
    // Each row gives the inscription in the pack, the one on the floor and the one expected after
    // the merge. The gift tag survives only when both sides have it. In the third row it goes
    // together with its comma, leaving =g, and in the fourth an ordinary inscription passes to the
    // uninscribed stack.
    const struct
    {
        const char* pack;
        const char* floor;
        const char* expected;
    } cases[] = {
        {"", "god gift", ""},       {"god gift", "god gift", "god gift"},
        {"", "god gift, =g", "=g"}, {"", "mine", "mine"},
        {"god gift", "", ""},
    };
    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_KNOWN);
    for (const auto& c : cases)
    {
        // Each row needs a fresh pack, or the merged stack of the previous row would still be
        // there.
        empty_player_pack();
        you.inv[0] = many(OBJ_POTIONS, POT_HEALING, 1);
        you.inv[0].pos = ITEM_IN_INVENTORY;
        you.inv[0].link = 0;
        you.inv[0].inscription = c.pack;
        item_record floor = many(OBJ_POTIONS, POT_HEALING, 1);
        floor.inscription = c.floor;
        EXPECT_EQ(move_item_to_player(put(floor), 1, true), 1);
        EXPECT_EQ(you.inv[0].quantity, 2) << c.pack << " / " << c.floor;
        EXPECT_EQ(you.inv[0].inscription, c.expected) << c.pack << " / " << c.floor;
    }
    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_UNKNOWN, true);
}

TEST_F(PickupTest, TheOrbIsAnnouncedOnceAndLeavesTheBranch)
{
    // The direction is 1 before the Orb is taken and 2 afterwards. The announcement depends on
    // that change, so a second taking stays silent.
    you.game_direction = 1;
    // The flag is set by hand so that its removal can be seen; the last line of the test clears it
    // again.
    set_branch_flags(BFLAG_HAS_ORB, true);
    const int orb = put(make_item(OBJ_ORBS, 0));
    EXPECT_TRUE(get_branch_flags() & BFLAG_HAS_ORB);
    EXPECT_EQ(move_item_to_player(orb, 1), 1);
    EXPECT_EQ(you.game_direction, 2);
    EXPECT_FALSE(get_branch_flags() & BFLAG_HAS_ORB);
    EXPECT_NE(seen().find("Now all you have to do is get back out of the dungeon!"),
              std::string::npos);

    // Dropped and taken again: nothing more is said.
    const int again = put(you.inv[0]);
    // put() has already copied the Orb to the floor, so the pack's record can go. Clearing it
    // first would have put down an empty item.
    you.inv[0].clear();
    EXPECT_EQ(move_item_to_player(again, 1), 1);
    EXPECT_EQ(seen().find("Now all you have"), std::string::npos);

    // The first time the Orb is taken, Xom is fascinated.
    EXPECT_XOM_AMOUNT(
        255,
        [&]
        {
            // The body resets the slot and the direction itself, so a repeated run would again
            // count as the first taking.
            you.inv[0].clear();
            you.game_direction = 1;
            move_item_to_player(put(make_item(OBJ_ORBS, 0)), 1, true);
        },
        30);
    seen();
    unset_branch_flags(BFLAG_HAS_ORB, true);
}

TEST_F(PickupTest, StationaryNetIsRefusedAsNothingTaken)
{
    item_record net = make_item(OBJ_MISSILES, MI_THROWING_NET);
    // A nonzero plus2 marks the net as the one holding the player, unlike a net that merely lies
    // there.
    net.plus2 = 1;
    const int obj = put(net);
    you.turn_is_over = false;
    EXPECT_FALSE(pickup_single_item(obj, 1));
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_TRUE(is_valid_item(mitm[obj]));
    EXPECT_EQ(said(), "You cannot pick up the net that holds you!\n");

    // The menu counts nothing taken, so no turn passes.
    put(make_item(OBJ_WEAPONS, 1));
    // Weapons are listed before missiles, so the weapon is a and the net is b, although the weapon
    // was put down later.
    keys("b\r");
    pickup_menu(igrd(you.pos()));
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(floor_count(), 2);
}

TEST_F(PickupTest, RunesJoiningAPackStackAreCountedOnce)
{
    item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT);
    rune.plus = 1;
    you.inv[0] = rune;
    // The flag goes on the pack's copy alone. The local rune stays unflagged, so the stack laid
    // down from it below counts as new.
    you.inv[0].flags |= ISFLAG_COUNTED;
    you.inv[0].pos = ITEM_IN_INVENTORY;
    you.inv[0].link = 0;
    you.attribute[ATTR_RUNES_HELD] = 1;

    rune.quantity = 3;
    const int obj = put(rune);
    EXPECT_EQ(move_item_to_player(obj, 1, true), 1);
    EXPECT_EQ(you.attribute[ATTR_RUNES_HELD], 2);
    // A flag left on the remaining two would keep them from being counted when they are taken
    // next.
    EXPECT_FALSE(mitm[obj].flags & ISFLAG_COUNTED) << "the runes left stay uncounted";
    // The whole rest of the stack at once.
    EXPECT_EQ(move_item_to_player(obj, 2, true), 2);
    // One rune was held at the start, one was taken and then two more, which makes 4.
    EXPECT_EQ(you.attribute[ATTR_RUNES_HELD], 4);
    EXPECT_EQ(you.inv[0].quantity, 4);
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);
}

TEST_F(PickupTest, SingleItemRestoresTheMarksOfWhatStays)
{
    const int obj = put(many(OBJ_MISSILES, MI_ARROW, 10, ISFLAG_DROPPED | ISFLAG_THROWN));
    EXPECT_TRUE(pickup_single_item(obj, 3));
    EXPECT_EQ(mitm[obj].quantity, 7);
    // Taking part of a stack this way leaves both marks on the rest, whereas the menu replaces the
    // thrown mark with the dropped one.
    EXPECT_EQ(mitm[obj].flags & (ISFLAG_DROPPED | ISFLAG_THROWN), ISFLAG_DROPPED | ISFLAG_THROWN);
    EXPECT_EQ(you.inv[0].quantity, 3);

    fill_pack();
    const int sword = put(make_item(OBJ_WEAPONS, 3, ISFLAG_DROPPED));
    {
        tutorial_probe tutorial;
        EXPECT_FALSE(pickup_single_item(sword, 0));
        EXPECT_TRUE(tutorial.given(TEV_OVERLOADED));
    }
    EXPECT_TRUE(mitm[sword].flags & ISFLAG_DROPPED);
    EXPECT_NE(seen().find("You can't carry that many items."), std::string::npos);

    you.duration[DUR_LEVITATION] = 10;
    // The pack is still full, yet the message is about reach, so levitation is tested before room.
    EXPECT_FALSE(pickup_single_item(sword, 0));
    EXPECT_EQ(said(), "You can't reach the floor from up here.\n");
    you.duration[DUR_LEVITATION] = 0;
}

TEST_F(PickupTest, CommandAsksItemByItem)
{
    pickup_command();
    EXPECT_EQ(said(), "There are no items here.\n");

    // A single item is taken without a question.
    put(make_item(OBJ_WEAPONS, 1));
    pickup_command();
    EXPECT_EQ(floor_count(), 0);
    EXPECT_TRUE(is_valid_item(you.inv[0]));
    empty_player_pack();
    seen();

    // Top first: the sword (left), the axe (taken), the mace (taken by 'a').
    put(make_item(OBJ_WEAPONS, 3));
    put(make_item(OBJ_WEAPONS, 2));
    put(make_item(OBJ_WEAPONS, 1));
    // The keys answer in stack order: n leaves kind 1, y takes kind 2, and a takes kind 3 without
    // asking further.
    keys("nya");
    pickup_command();
    const std::string text = seen();
    EXPECT_NE(text.find("There are several objects here."), std::string::npos);
    EXPECT_NE(text.find("? (Left-click to enter menu, or press y/n/a/*?g,/q/o)"),
              std::string::npos);
    EXPECT_EQ(floor_count(), 1);
    EXPECT_EQ(inv_count(), 2);
    // The questions accept mouse clicks, so the mouse mode has to be back to passive once they
    // end.
    EXPECT_EQ(mouse_mode, MOUSE_PASSIVE);
    EXPECT_TRUE(items_consistent());

    // 'o' stops and explores.
    put(make_item(OBJ_WEAPONS, 4));
    keys("o");
    pickup_command();
    EXPECT_TRUE(is_exploring());
    // Kind 4 and the kind 1 refused earlier both remain: o takes nothing before exploring.
    EXPECT_EQ(floor_count(), 2);
}

TEST_F(PickupTest, CommandSkipsKInscribedItemsUnlessTheyAreAll)
{
    item_record kept = make_item(OBJ_WEAPONS, 2);
    kept.inscription = "=k";
    put(kept);
    item_record kept2 = kept;
    kept2.sub_type = 3;
    put(kept2);
    // Only "=k" items: both are asked about.
    keys("yy");
    pickup_command();
    EXPECT_EQ(inv_count(), 2);
    empty_player_pack();

    put(kept);
    put(make_item(OBJ_WEAPONS, 1));
    // Just one question is expected, so the second y is a spare. If the inscribed item were asked
    // about too, that key would take it and the pack would hold two.
    keys("yy");
    pickup_command();
    EXPECT_EQ(inv_count(), 1);
    EXPECT_EQ(you.inv[0].sub_type, 1);
    EXPECT_EQ(floor_count(), 1);
}

TEST_F(PickupTest, PickupModeChoosesTheMenu)
{
    put(make_item(OBJ_WEAPONS, 2));
    put(make_item(OBJ_WEAPONS, 1));
    options.pickup_mode = 0;
    keys("\x1b");
    std::string title;
    // The menu is gone when the command returns, so its title is read at the moment it waits for a
    // key.
    key_wait_observer = [&title] { title = screen_line_text(1, TEXT_REGION_CRT); };
    pickup_command();
    // The observer writes to the local title, so it is removed as soon as the menu has closed.
    key_wait_observer = nullptr;
    EXPECT_EQ(title, "Select items to pick up (page 1 of 1)");
    const std::string text = seen();
    EXPECT_EQ(text.find("There are several objects here."), std::string::npos);

    // Two items are fewer than three, so the command goes back to asking item by item.
    options.pickup_mode = 3; // more items than there are
    keys("q");
    pickup_command();
    EXPECT_NE(seen().find("There are several objects here."), std::string::npos);
}

TEST_F(PickupTest, MenuTakesPartOfAStackAndMarksTheRestDropped)
{
    put(make_item(OBJ_WEAPONS, 1));
    const int arrows = put(many(OBJ_MISSILES, MI_ARROW, 10, ISFLAG_THROWN));
    // The menu lists weapons before missiles: the club is 'a', the arrows 'b'.
    keys("3b\r");
    pickup_menu(igrd(you.pos()));
    EXPECT_EQ(mitm[arrows].quantity, 7);
    // The seven arrows left behind count as a choice of the player: they lose the thrown mark and
    // gain the dropped one.
    EXPECT_EQ(mitm[arrows].flags & (ISFLAG_DROPPED | ISFLAG_THROWN), ISFLAG_DROPPED);
    EXPECT_EQ(you.inv[0].quantity, 3);
    EXPECT_TRUE(you.turn_is_over);

    // The whole stack and the club; the head of the stack goes first.
    you.turn_is_over = false;
    keys("ab\r");
    // The arrows are the head of the cell's stack and the club lies under them, so removing the
    // arrows must not lose track of the club.
    pickup_menu(igrd(you.pos()));
    EXPECT_EQ(floor_count(), 0);
    // The seven arrows join the three taken before, so two slots are used in total.
    EXPECT_EQ(you.inv[0].quantity, 10);
    EXPECT_EQ(inv_count(), 2);
    EXPECT_TRUE(items_consistent());

    // A failure is said once and restores the marks.
    fill_pack();
    const int sword = put(make_item(OBJ_WEAPONS, 5, ISFLAG_THROWN));
    put(make_item(OBJ_WEAPONS, 6));
    seen();
    you.turn_is_over = false;
    keys("ab\r");
    pickup_menu(igrd(you.pos()));
    // Nothing was taken, so the sword gets its old mark back instead of counting as left by
    // choice.
    EXPECT_TRUE(mitm[sword].flags & ISFLAG_THROWN);
    EXPECT_FALSE(you.turn_is_over);
    const std::string text = seen();
    EXPECT_NE(text.find("You can't carry that many items."), std::string::npos);
}

TEST_F(PickupTest, AutomaticPickupTakesWhatTheRulesAskAndLists)
{
    // The option is a bit mask with one bit for each item class, so missiles are wanted and
    // weapons are not.
    options.autopickup = 1 << OBJ_MISSILES;
    put(make_item(OBJ_WEAPONS, 1));
    put(many(OBJ_MISSILES, MI_DART, 4));
    set_autopickup_pending(true);
    greedy_exploring();
    pickup();
    EXPECT_FALSE(autopickup_pending());
    EXPECT_EQ(you.inv[0].quantity, 4);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(floor_count(), 1);
    // Greedy explore heard of the pick-up and stopped for it; nothing was
    // left behind.
    EXPECT_EQ(running_mode(), 0);
    EXPECT_FALSE(delay_queue_nonempty());
    // The weapon still lies here, but it was not wanted, so the cell is not recorded as a greedy
    // stop.
    EXPECT_EQ(last_greedy_stop, coord_def(0, 0));
    EXPECT_NE(seen().find("You see here "), std::string::npos);

    // Switched off: only the listing.
    options.autopickup_on = 0;
    // The darts lie beside the weapon, so two stacks are listed and the heading for several things
    // appears.
    put(many(OBJ_MISSILES, MI_DART, 2));
    pickup();
    EXPECT_EQ(you.inv[0].quantity, 4);
    EXPECT_NE(seen().find("Things that are here:"), std::string::npos);
}

TEST_F(PickupTest, AutomaticPickupStopsBeforeTheBurdenAndAtAFullPack)
{
    options.autopickup = 1 << OBJ_MISSILES;
    options.autopickup_no_burden = true;
    const item_record arrow = many(OBJ_MISSILES, MI_ARROW, 10);
    const int unit = item_mass(arrow);
    put(arrow);
    // Four arrows fit below the unencumbered limit. It is this lower limit that applies with
    // autopickup_no_burden set, not the overloaded one.
    you.burden = carrying_capacity(BURDEN_UNENCUMBERED) - 4 * unit;
    greedy_exploring();
    pickup();
    EXPECT_EQ(you.inv[0].quantity, 4);
    // Greedy explore stopped on the pile it could not take whole.
    EXPECT_EQ(running_mode(), 0);
    EXPECT_EQ(last_greedy_stop, you.pos());
    EXPECT_NE(seen().find("You can't pick everything up without burdening yourself."),
              std::string::npos);

    options.autopickup_no_burden = false;
    // This also overwrites the arrows in slot 0, so no missile stack is left for the floor's
    // missiles to join.
    fill_pack();
    put(many(OBJ_MISSILES, MI_DART, 2));
    you.turn_is_over = false;
    // Starting explore again also resets the last stop, so the check below cannot pass on the
    // value from the first half.
    greedy_exploring();
    pickup();
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(running_mode(), 0);
    EXPECT_EQ(last_greedy_stop, you.pos());
    EXPECT_NE(seen().find("Your pack is full."), std::string::npos);
}

TEST_F(PickupTest, ListingSaysWhatLiesHere)
{
    list_items_here();
    EXPECT_EQ(said(), "");

    item_record hidden = make_item(OBJ_WEAPONS, 1);
    hidden.inscription = "=k";
    put(hidden);
    list_items_here();
    EXPECT_EQ(said(), "") << "\"=k\" items are never listed";

    put(make_item(OBJ_WEAPONS, 2));
    list_items_here();
    // Two weapons lie here, but the inscribed one is passed over, so the single-item wording is
    // used.
    EXPECT_EQ(said().find("You see here a"), 0u);

    put(make_item(OBJ_WEAPONS, 3));
    // A minimum far above the number of items keeps the summary line away.
    options.item_stack_summary_minimum = 50;
    list_items_here();
    const std::string two = said();
    EXPECT_EQ(two.find("Things that are here:\n"), 0u);
    // Three line ends are the heading and the two names; the inscribed weapon adds no line.
    EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 3);

    // With the summary the names follow it without the heading.
    options.item_stack_summary_minimum = 2;
    list_items_here();
    const std::string summary = said();
    // The summary shows one symbol for each listed weapon, so two brackets for the two names that
    // follow.
    EXPECT_EQ(summary.find("Items here: ))\n"), 0u) << summary;
    EXPECT_EQ(summary.find("Things that are here:"), std::string::npos);

    // Too many for the window.
    for (int i = 4; i < 9; ++i)
        put(make_item(OBJ_WEAPONS, i));
    options.item_stack_summary_minimum = 50;
    // Seven listed weapons cannot fit in five lines, so one sentence replaces the names.
    yorel_view.msg_size.y = 5;
    tutorial_probe tutorial;
    list_items_here();
    EXPECT_EQ(said(), "There are many items here.\n");
    EXPECT_TRUE(tutorial.given(TEV_MANY_ITEMS));
}

TEST_F(PickupTest, CommandsReachPickupAndInspection)
{
    put(make_item(OBJ_WEAPONS, 1));
    execute_command(CMD_PICKUP);
    EXPECT_EQ(inv_count(), 1);
    execute_command(CMD_INSPECT_FLOOR);
    EXPECT_TRUE(autopickup_pending());
    // The flag has to be cleared here, or the check after the step would pass because of the
    // inspection.
    set_autopickup_pending(false);
    // A step onto another cell asks for the automatic pick-up.
    execute_command(CMD_MOVE_RIGHT);
    EXPECT_TRUE(autopickup_pending());
}

TEST_F(PickupTest, TheGameTakesItemsAfterAStepAndOnTheKey)
{
    options.autopickup = 1 << OBJ_MISSILES;
    const coord_def next = east();
    put(many(OBJ_MISSILES, MI_DART, 3), next);
    put(make_item(OBJ_WEAPONS, 1), next);

    // The step; the automatic pick-up runs before the next key is read.
    keys("l");
    // This pass only makes the step. The pick-up is left pending and the darts are still on the
    // floor.
    main_loop_step();
    EXPECT_EQ(you.pos(), next);
    EXPECT_TRUE(autopickup_pending());
    // The pick-up takes that pass's turn; the key waits for the next.
    keys(",");
    // The pending pick-up uses this pass: the darts go to slot 0, the weapon is listed, and the
    // comma stays in the queue.
    main_loop_step();
    EXPECT_EQ(you.inv[0].quantity, 3);
    EXPECT_FALSE(is_valid_item(you.inv[1]));
    EXPECT_NE(seen().find("You see here "), std::string::npos);
    // The key picks up what is left, the one item without a question.
    main_loop_step();
    EXPECT_EQ(inv_count(), 2);
    EXPECT_EQ(floor_count(), 0);
    EXPECT_TRUE(items_consistent());
}

TEST_F(PickupTest, DartsLikeTheRememberedOnesAreQuiveredAgain)
{
    // The last dart was thrown: only the quiver's copy is left, and the
    // stones in the pack are the choice meanwhile.
    item_record dart = many(OBJ_MISSILES, MI_DART, 1);
    // Letter c and link 2 belong together: the quiver remembers the darts as they were in slot 2,
    // which is empty now.
    dart.slot = 'c';
    dart.link = 2;
    you.quiver->set_type_item(dart, AMMO_THROW);
    you.inv[0] = many(OBJ_MISSILES, MI_STONE, 4);
    you.inv[0].link = 0;
    you.inv[0].slot = 'a';
    you.inv[0].pos = ITEM_IN_INVENTORY;
    // The remembered darts are not in the pack, so the choice falls on the stones in slot 0.
    ASSERT_EQ(quiver_next_item(you.quiver, nullptr), 0);

    const int obj = put(many(OBJ_MISSILES, MI_DART, 6));
    // Cleared first, so that the check at the end can see the pick-up set it.
    you.redraw_quiver = false;
    EXPECT_EQ(move_item_to_player(obj, 6, true), 6);
    const int slot = quiver_next_item(you.quiver, nullptr);
    // The slot is used as an index next, so a quiver without a choice must end the test here.
    ASSERT_NE(slot, -1);
    EXPECT_EQ(you.inv[slot].sub_type, MI_DART);
    EXPECT_EQ(you.inv[slot].quantity, 6);
    EXPECT_TRUE(you.redraw_quiver);
}
