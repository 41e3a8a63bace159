// Blood potion timers through the stack operations (removing, copying and
// trimming, joining, throwing one), the bound of a blood stack, damaged
// timer records, the stack-change message, turning pack potions into decay,
// and the ageing of pack and floor stacks.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/item_tags.h"
#include "files/tag_file.h"
#include "foundation/message_history.h"
#include "foundation/store.h"
#include "foundation/tags.h"
#include "item_rules/blood_ageing.h"
#include "item_rules/drop.h"
#include "item_rules/item_leaving.h"
#include "item_rules/makeitem.h"
#include "item_rules/pickup.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/periodic_effects.h"
#include "magic/player_effects.h"
#include "monsters/monster_queries.h"
#include "player/burden.h"
#include "player_move_fixture.h"
#include "test_items.h"

namespace
{
// Lists with a comma in their braces need parentheses around them inside the EXPECT macros, which
// would otherwise split them into two arguments.
typedef std::vector<int> timers;

// The clock stands at turn 1000 unless a test moves it. Fresh blood due at 1501 or later stays
// fresh, blood due from 1001 to 1500 coagulates, and blood due at 1000 or earlier rots. Timers are
// absolute turns, kept from the latest to the earliest, so the oldest potion is the last element.
class BloodPotionTest : public PlayerMoveTest
{
protected:
    void SetUp() override
    {
        PlayerMoveTest::SetUp();
        empty_player_pack();
        options.tutorial.events_left = 0;
        options.assign_item_slot = 0;
        you.burden = 0;
        you.burden_state = BURDEN_UNENCUMBERED;
        // Copied before the loop below marks the three kinds as known, so that TearDown() can put
        // the shared table back. With the kinds known, messages say "potions of blood".
        saved_ids = get_typeid_array();
        for (int sub : {POT_BLOOD, POT_COAGULATED_BLOOD, POT_DECAY})
            set_type_id_state(OBJ_POTIONS, sub, IDSTATE_KNOWN, true);
        you.num_turns = 1000;
    }
    void TearDown() override
    {
        empty_player_pack();
        get_typeid_array() = saved_ids;
        you.num_turns = 0;
        PlayerMoveTest::TearDown();
    }

    // A stack of blood with exactly these timers.
    static item_record blood(const timers& values, int sub = POT_BLOOD)
    {
        item_record item = make_item(OBJ_POTIONS, sub);
        item.quantity = static_cast<int16_t>(values.size());
        // Called for the record it makes, with the element type the game expects. Its timers are
        // then taken out and replaced by the wanted ones.
        init_blood_potion_timers(item, 0);
        StoreVector& timer = item.props[BLOOD_TIMER_KEY].get_vector();
        while (!timer.empty())
            timer.pop_back();
        for (int v : values)
            timer.push_back(YorelStoreValue(static_cast<int32_t>(v)));
        return item;
    }
    // A stack without a record gives an empty list, the same as a stack whose record holds no
    // timers.
    static timers timers_of(const item_record& item)
    {
        timers values;
        if (!item.props.exists(BLOOD_TIMER_KEY))
            return values;
        const StoreVector& timer = item.props[BLOOD_TIMER_KEY].get_vector();
        for (int i = 0; i < timer.size(); ++i)
            values.push_back(timer[i].get_long());
        return values;
    }
    // Overwrites whatever the slot held, which several tests use to refill slot 0. The link and
    // position are what mark an item as lying in that pack slot.
    static int to_pack(const item_record& item, int slot)
    {
        you.inv[slot] = item;
        you.inv[slot].link = static_cast<int16_t>(slot);
        you.inv[slot].pos = ITEM_IN_INVENTORY;
        return slot;
    }
    // Returns the top item of the cell, which is the new one as long as it did not merge into a
    // stack lying deeper.
    static int to_floor(const item_record& item, const coord_def& where = you.pos())
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(move_item_to_cell(item, where));
        return igrd(where);
    }
    // Leaves occupied slots alone, so stacks placed beforehand stay. Afterwards no slot is free
    // for a split-off stack.
    static void fill_pack()
    {
        for (int i = 0; i < ENDOFPACK; ++i)
            if (!is_valid_item(you.inv[i]))
                to_pack(make_item(OBJ_SCROLLS, i % 20 + 1), i);
    }
    // The messages since the last look, with their channels.
    static std::string said_on(int channel)
    {
        // A message still held back would otherwise be missing from the history.
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            if (stored_message(slot).channel == channel)
                all += std::string(stored_message(slot).text) + "\n";
        // Clears the other channels too, so a second call for a different channel finds nothing
        // from before this one.
        clear_message_history();
        return all;
    }

    type_id_array saved_ids;
};
} // namespace

// An age of -1 stands for the kind's usual age: 1000 + 2500 = 3500 for fresh blood, 1000 + 500 =
// 1500 for coagulated. Starting the timers also drops other properties and resets `special`.
TEST_F(BloodPotionTest, NewStacksRotAfterTheirKindsAge)
{
    item_record fresh = make_item(OBJ_POTIONS, POT_BLOOD);
    fresh.quantity = 3;
    fresh.special = 77;
    fresh.props["other"].get_long() = 5;
    init_blood_potion_timers(fresh, -1);
    EXPECT_EQ(timers_of(fresh), (timers{3500, 3500, 3500}));
    EXPECT_EQ(fresh.special, 0);
    EXPECT_FALSE(fresh.props.exists("other"));
    EXPECT_EQ(fresh.props[BLOOD_TIMER_KEY].get_vector().get_type(), SV_LONG);

    item_record old = make_item(OBJ_POTIONS, POT_COAGULATED_BLOOD);
    init_blood_potion_timers(old, -1);
    EXPECT_EQ(timers_of(old), timers{1500});
}

// An age read from a file (a stack's `special`) near the int limits gives
// the last turn the timer can hold, not a turn wrapped into the past.
TEST_F(BloodPotionTest, AnAgeAtTheLimitRotsAtTheLastTurnTheTimerHolds)
{
    // Turn 1000 plus an age at the int limit passes what the timer holds, so the sum is cut off at
    // its maximum. With max - 500 it would be 500 too high and is cut off alike. The lowest age
    // plus 1000 still fits and is kept as it is.
    const struct
    {
        int age;
        long rots_at;
    } cases[] = {
        {std::numeric_limits<int>::max(), std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<int>::max() - 500, std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<int>::min(), std::numeric_limits<int32_t>::min() + 1000L},
        {2000, 3000},
    };
    for (const auto& c : cases)
    {
        item_record stack = make_item(OBJ_POTIONS, POT_BLOOD);
        init_blood_potion_timers(stack, c.age);
        EXPECT_EQ(timers_of(stack), timers{static_cast<int>(c.rots_at)}) << c.age;
    }
}

// Each check takes the last timer off the record and returns it: 300, then 400.
TEST_F(BloodPotionTest, RemovingTakesTheOldestFirst)
{
    item_record stack = blood({900, 700, 400, 300});
    EXPECT_EQ(timers_of(stack), (timers{900, 700, 400, 300}));
    EXPECT_EQ(check_blood_potion_timers(stack), 300);
    EXPECT_EQ(check_blood_potion_timers(stack), 400);
    EXPECT_EQ(timers_of(stack), (timers{900, 700}));
}

TEST_F(BloodPotionTest, PickingUpPartOfAStackSplitsTheTimers)
{
    // The two potions taken are the oldest, 400 and 300, and the later timers stay on the floor.
    // Quantity and timers must be split by the same number on both sides.
    const int obj = to_floor(blood({900, 700, 400, 300}));
    EXPECT_EQ(move_item_to_player(obj, 2, true), 2);
    EXPECT_EQ(timers_of(mitm[obj]), (timers{900, 700}));
    EXPECT_EQ(mitm[obj].quantity, 2);
    EXPECT_EQ(timers_of(you.inv[0]), (timers{400, 300}));
    EXPECT_EQ(you.inv[0].quantity, 2);
}

// The timers interleave: 800 goes between 900 and 500. Simply adding them at the end would break
// the order, and the next check would then throw the real ages away and rebuild the record.
TEST_F(BloodPotionTest, PickingUpOntoAPackStackTransfersTheTimers)
{
    to_pack(blood({900, 500}), 0);
    const int obj = to_floor(blood({800, 200}));
    EXPECT_EQ(move_item_to_player(obj, 2, true), 2);
    EXPECT_EQ(timers_of(you.inv[0]), (timers{900, 800, 500, 200}));
    EXPECT_EQ(you.inv[0].quantity, 4);
    EXPECT_FALSE(is_valid_item(mitm[obj]));
}

TEST_F(BloodPotionTest, TransferLeavesTheSourceEmptyAndTheDestinationSorted)
{
    item_record source = blood({800, 200});
    item_record dest = blood({900, 500});
    // Moves timers between the two records; the stacks' quantities are not looked at here.
    transfer_blood_potion_timers(source, dest, 2);
    EXPECT_EQ(timers_of(dest), (timers{900, 800, 500, 200}));
    EXPECT_TRUE(timers_of(source).empty());

    // Either item invalid: nothing moves.
    item_record none;
    transfer_blood_potion_timers(none, dest, 1);
    EXPECT_EQ(timers_of(dest).size(), 4u);
}

TEST_F(BloodPotionTest, DroppingPartOfAStackSplitsOrJoinsTheTimers)
{
    to_pack(blood({900, 700, 400, 300}), 0);
    // ASSERT, since the cell's item index is used right below to reach into the item array.
    ASSERT_TRUE(drop_item(0, 2));
    const int floor = igrd(you.pos());
    EXPECT_EQ(timers_of(mitm[floor]), (timers{400, 300}));
    EXPECT_EQ(timers_of(you.inv[0]), (timers{900, 700}));

    // The next potion joins the floor stack.
    ASSERT_TRUE(drop_item(0, 1));
    EXPECT_EQ(igrd(you.pos()), floor);
    // No link to a further item means that the dropped potion merged and does not lie as a second
    // stack.
    EXPECT_EQ(mitm[floor].link, NON_ITEM);
    // Of the 900 and 700 left in the pack, 700 is the older, so it is the one dropped, and it goes
    // to the front of the floor stack's record.
    EXPECT_EQ(timers_of(mitm[floor]), (timers{700, 400, 300}));
    EXPECT_EQ(mitm[floor].quantity, 3);
    EXPECT_EQ(timers_of(you.inv[0]), timers{900});
}

TEST_F(BloodPotionTest, StacksMergingInACellJoinTheirTimers)
{
    const int first = to_floor(blood({900, 100}));
    const int other = to_floor(blood({600}), you.pos() + coord_def(1, 0));
    // The index is passed by reference and comes back as that of the stack merged into, so a copy
    // keeps the old one intact.
    int moved = other;
    ASSERT_TRUE(copy_item_to_cell(moved, you.pos()));
    EXPECT_EQ(moved, first);
    EXPECT_EQ(timers_of(mitm[first]), (timers{900, 600, 100}));
    EXPECT_EQ(mitm[first].quantity, 3);
}

TEST_F(BloodPotionTest, AThrownPotionKeepsItsOwnTime)
{
    // At turn 100 both timers still lie ahead, so neither potion is overdue.
    you.num_turns = 100;
    item_record stack = blood({900, 400});
    // The thrown item begins as a full copy with both timers. The split must cut it down to one
    // potion with the oldest timer, 400, and take that timer from the stack.
    item_record thrown = stack;
    split_thrown_blood_potion(stack, thrown);
    // The count is lowered by the caller, which brings it into line with the one timer left.
    --stack.quantity;
    EXPECT_EQ(timers_of(stack), timers{900});
    EXPECT_EQ(timers_of(thrown), timers{400});
    EXPECT_EQ(thrown.quantity, 1);
}

// 250 potions and 10 more do not merge, while 10 and 5 do. The timers of the smaller stack, 2000
// against 3000, show that its potions were kept apart and not exchanged.
TEST_F(BloodPotionTest, ABloodStackNeverPassesItsBound)
{
    // Picking up: the rest gets a pack slot of its own.
    to_pack(blood(timers(250, 3000)), 0);
    int obj = to_floor(blood(timers(10, 2000)));
    EXPECT_EQ(move_item_to_player(obj, 10, true), 10);
    EXPECT_EQ(you.inv[0].quantity, 250);
    EXPECT_EQ(you.inv[1].quantity, 10);
    EXPECT_EQ(timers_of(you.inv[1]), timers(10, 2000));

    // Dropping: the rest lies as a stack of its own.
    obj = to_floor(blood(timers(250, 3000)));
    ASSERT_TRUE(drop_item(1, 10));
    EXPECT_EQ(mitm[obj].quantity, 250);
    const int top = igrd(you.pos());
    // Two different items in the cell: the full stack stayed as it was and the 10 lie on top.
    ASSERT_NE(top, obj);
    EXPECT_EQ(mitm[top].quantity, 10);
    EXPECT_EQ(timers_of(mitm[top]), timers(10, 2000));

    // Below the bound they merge as usual.
    to_pack(blood(timers(5, 2500)), 2);
    // The 5 pass over the full stack and join the 10, giving 15.
    ASSERT_TRUE(drop_item(2, 5));
    EXPECT_EQ(mitm[top].quantity, 15);
}

// However the record is damaged, the check rebuilds it from `special`, taken as an age: 1000 + 40
// = 1040 for each of the 3 potions. It then takes one off as usual, which leaves two.
TEST_F(BloodPotionTest, DamagedTimerRecordsAreRebuiltFromTheStack)
{
    // The number of timers is right and their order is fine; the element type alone is wrong.
    auto wrong_type = [](item_record& item)
    {
        item.props.clear();
        StoreVector& timer = item.props[BLOOD_TIMER_KEY].new_vector(SV_SHORT);
        for (int i = 0; i < item.quantity; ++i)
            timer.push_back(YorelStoreValue(static_cast<int16_t>(9)));
    };
    auto empty = [](item_record& item)
    {
        item.props.clear();
        item.props[BLOOD_TIMER_KEY].new_vector(SV_LONG);
    };
    // The first timer becomes 1 while the others are 2000 and 1500, so the list no longer
    // descends.
    auto out_of_order = [](item_record& item)
    {
        StoreVector& timer = item.props[BLOOD_TIMER_KEY].get_vector();
        timer[0].get_long() = 1;
    };
    auto not_a_vector = [](item_record& item)
    {
        item.props.clear();
        item.props[BLOOD_TIMER_KEY].get_long() = 4;
    };
    auto missing = [](item_record& item) { item.props.clear(); };
    // Bounded at what it holds, so that no potion could join the stack.
    auto bounded = [](item_record& item)
    {
        item.props.clear();
        StoreVector& timer = item.props[BLOOD_TIMER_KEY].new_vector(SV_LONG);
        timer.set_max_size(item.quantity);
        for (int i = 0; i < item.quantity; ++i)
            timer.push_back(YorelStoreValue(static_cast<int32_t>(3000 - i)));
    };
    const struct
    {
        const char* name;
        // The lambdas above capture nothing, so they convert to plain function pointers.
        void (*damage)(item_record&);
    } cases[] = {
        {"wrong element type", wrong_type}, {"empty", empty},     {"out of order", out_of_order},
        {"not a vector", not_a_vector},     {"missing", missing}, {"bounded at its size", bounded}};
    for (const auto& c : cases)
    {
        item_record stack = blood({3000, 2000, 1500});
        c.damage(stack);
        // Set after the damage, because building the stack has reset `special`. The rebuild uses
        // this value up and leaves 0.
        stack.special = 40;
        EXPECT_EQ(check_blood_potion_timers(stack), 1040) << c.name;
        EXPECT_EQ(timers_of(stack), (timers{1040, 1040})) << c.name;
        EXPECT_EQ(stack.special, 0) << c.name;
    }
}

// The whole stack is "Your", one and two are given as words, and larger parts are "Some" or
// "Most": 5 of 8 is still some, 3 of 4 is most. The %s becomes "s" for a single potion, as in
// "rots", and nothing otherwise.
TEST_F(BloodPotionTest, TheChangeMessageNamesHowManyChanged)
{
    const struct
    {
        int changed, quantity;
        const char* verb;
        const char* text;
    } cases[] = {
        {3, 4, "rot%s away", "Most of your 4 potions of blood rot away.\n"},
        {2, 8, "coagulate%s", "Two of your 8 potions of blood coagulate.\n"},
        {5, 8, "coagulate%s", "Some of your 8 potions of blood coagulate.\n"},
        {4, 4, "decay%s", "Your 4 potions of blood decay.\n"},
        {1, 3, "rot%s away", "One of your 3 potions of blood rots away.\n"},
        {1, 1, "rot%s away", "Your potion of blood rots away.\n"},
    };
    for (const auto& c : cases)
    {
        item_record stack = blood(timers(c.quantity, 2000));
        // A copy, since the call fills in the %s in the caller's own string.
        std::string verb = c.verb;
        announce_potion_stack_change(stack, c.changed, verb);
        EXPECT_EQ(said_on(MSGCH_ROTTEN_MEAT), c.text) << c.changed << "/" << c.quantity;
        EXPECT_EQ(verb.find("%s"), std::string::npos);
    }
}

// The place is chosen in this order: an existing decay stack in the pack, the blood stack itself
// if all of it turns, a free slot, a decay stack underfoot, and a new floor stack. The last
// argument says whether the change is announced.
TEST_F(BloodPotionTest, PackPotionsTurnIntoDecayWhereverThereIsRoom)
{
    // The whole stack with no decay stack about: changed in place.
    to_pack(blood({900, 800, 700}), 3);
    // Set here so that the check below can show them cleared: what was known of the blood must not
    // pass to the decay.
    you.inv[3].flags |= ISFLAG_IDENT_MASK;
    remove_oldest_blood_potions(3, 3, true);
    EXPECT_EQ(said_on(MSGCH_ROTTEN_MEAT), "Your 3 potions of blood decay.\n");
    EXPECT_EQ(you.inv[3].sub_type, POT_DECAY);
    EXPECT_EQ(you.inv[3].quantity, 3);
    EXPECT_EQ(you.inv[3].flags & ISFLAG_IDENT_MASK, 0u);
    EXPECT_TRUE(you.redraw_quiver);

    // Part of a blood stack joins that decay stack; the oldest go.
    to_pack(blood({900, 800, 700}), 0);
    remove_oldest_blood_potions(0, 2, false);
    EXPECT_EQ(said_on(MSGCH_ROTTEN_MEAT), "");
    EXPECT_EQ(timers_of(you.inv[0]), timers{900});
    EXPECT_EQ(you.inv[3].quantity, 5);

    // No decay stack: a free slot, then a decay stack underfoot, then a new
    // floor stack, and nothing in deep water.
    you.inv[3].clear();
    remove_oldest_blood_potions(0, 1, false);
    EXPECT_EQ(you.inv[0].sub_type, POT_DECAY);
    you.inv[0].clear();

    to_pack(blood({900, 800}), 0);
    remove_oldest_blood_potions(0, 1, false);
    EXPECT_EQ(you.inv[1].sub_type, POT_DECAY);
    EXPECT_EQ(you.inv[1].quantity, 1);
    EXPECT_EQ(timers_of(you.inv[0]), timers{900});
    you.inv[1].clear();

    // Fills the slots just cleared, so the floor is the only place left. The blood is put into
    // slot 0 afterwards, over what is there.
    fill_pack();
    to_pack(blood({900, 800, 700}), 0);
    remove_oldest_blood_potions(0, 1, false);
    const int floor = igrd(you.pos());
    ASSERT_NE(floor, NON_ITEM);
    EXPECT_EQ(mitm[floor].sub_type, POT_DECAY);
    // The second potion joins the decay stack made by the first, so the cell keeps the same top
    // item with a quantity of 2.
    remove_oldest_blood_potions(0, 1, false);
    EXPECT_EQ(igrd(you.pos()), floor);
    EXPECT_EQ(mitm[floor].quantity, 2);
    EXPECT_EQ(you.inv[0].quantity, 1);

    destroy_item(floor);
    to_pack(blood({900, 800}), 0);
    // In deep water the potion is lost, but it still leaves the blood stack, whose quantity drops
    // from 2 to 1.
    grd(you.pos()) = DNGN_DEEP_WATER;
    remove_oldest_blood_potions(0, 1, false);
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);
    EXPECT_EQ(you.inv[0].quantity, 1);
}

// ---------------------------------------------------------------------------
// Ageing.

TEST_F(BloodPotionTest, FreshPackBloodCoagulatesIntoAStackOfItsOwn)
{
    // At turn 1000 the timers 1450 and 1400 lie within 500 turns and 2600 does not. Two potions
    // coagulate and keep their timers, so the change does not give them extra time.
    to_pack(blood({2600, 1450, 1400}), 0);
    // In these tests the result is false while the potions stay in the pack, in whatever slot, and
    // true once some of them have left it.
    EXPECT_FALSE(update_blood_potions_in_pack(you.inv[0]));
    EXPECT_EQ(said_on(MSGCH_ROTTEN_MEAT), "Two of your 3 potions of blood coagulate.\n");
    EXPECT_EQ(timers_of(you.inv[0]), timers{2600});
    EXPECT_EQ(you.inv[1].sub_type, POT_COAGULATED_BLOOD);
    EXPECT_EQ(timers_of(you.inv[1]), (timers{1450, 1400}));
    EXPECT_EQ(you.inv[1].quantity, 2);

    // The next batch joins the coagulated stack.
    to_pack(blood({2600, 1300}), 0);
    EXPECT_FALSE(update_blood_potions_in_pack(you.inv[0]));
    EXPECT_EQ(timers_of(you.inv[1]), (timers{1450, 1400, 1300}));
    EXPECT_EQ(you.inv[1].quantity, 3);
}

TEST_F(BloodPotionTest, CoagulatedPackBloodRotsAway)
{
    you.num_turns = 2000;
    // At turn 2000 the timers 1990 and 1980 have passed. 2100 is within 500 turns, but this blood
    // has coagulated already and has nothing more to do until it rots.
    to_pack(blood({2500, 2100, 1990, 1980}, POT_COAGULATED_BLOOD), 0);
    EXPECT_TRUE(update_blood_potions_in_pack(you.inv[0]));
    EXPECT_EQ(said_on(MSGCH_ROTTEN_MEAT), "Two of your 4 potions of coagulated blood rot away.\n");
    EXPECT_EQ(timers_of(you.inv[0]), (timers{2500, 2100}));
    EXPECT_EQ(you.inv[0].quantity, 2);

    // The last ones go with the record.
    you.num_turns = 3000;
    // An equipment slot that points at the stack must be reset when the last potion goes, or it
    // would point at an empty pack slot.
    you.equip[EQ_WEAPON] = 0;
    EXPECT_TRUE(update_blood_potions_in_pack(you.inv[0]));
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
}

TEST_F(BloodPotionTest, AWholeFreshStackCoagulatesInPlace)
{
    // Both potions are within 500 turns and none stays fresh, so the stack changes its kind where
    // it lies and keeps its slot letter and timers.
    to_pack(blood({1450, 1400}), 5);
    you.inv[5].slot = 'f';
    EXPECT_FALSE(update_blood_potions_in_pack(you.inv[5]));
    EXPECT_EQ(you.inv[5].sub_type, POT_COAGULATED_BLOOD);
    EXPECT_EQ(you.inv[5].slot, 'f');
    EXPECT_EQ(timers_of(you.inv[5]), (timers{1450, 1400}));
}

TEST_F(BloodPotionTest, WithAFullPackCoagulatedBloodGoesUnderfoot)
{
    fill_pack();
    // With no free slot and no coagulated stack in the pack, the potion due at 1450 goes to the
    // floor. That takes it out of the pack, hence the result of true.
    to_pack(blood({2600, 1450}), 0);
    EXPECT_TRUE(update_blood_potions_in_pack(you.inv[0]));
    int floor = igrd(you.pos());
    ASSERT_NE(floor, NON_ITEM);
    EXPECT_EQ(mitm[floor].sub_type, POT_COAGULATED_BLOOD);
    EXPECT_EQ(timers_of(mitm[floor]), timers{1450});

    // A coagulated stack underfoot takes the next ones.
    to_pack(blood({2600, 1400}), 0);
    EXPECT_TRUE(update_blood_potions_in_pack(you.inv[0]));
    EXPECT_EQ(igrd(you.pos()), floor);
    EXPECT_EQ(timers_of(mitm[floor]), (timers{1450, 1400}));
    EXPECT_EQ(mitm[floor].quantity, 2);
    EXPECT_EQ(you.inv[0].quantity, 1);
}

TEST_F(BloodPotionTest, AFreshStackThatOnlyRotsRotsAway)
{
    // Timers rebuilt from a special of 0 are due at once.
    item_record stack = make_item(OBJ_POTIONS, POT_BLOOD);
    stack.quantity = 3;
    to_pack(stack, 0);
    EXPECT_TRUE(update_blood_potions_in_pack(you.inv[0]));
    EXPECT_EQ(said_on(MSGCH_ROTTEN_MEAT), "Your 3 potions of blood rot away.\n");
    EXPECT_FALSE(is_valid_item(you.inv[0]));

    // Part of a fresh stack left too long.
    to_pack(blood({3000, 900}), 0);
    EXPECT_TRUE(update_blood_potions_in_pack(you.inv[0]));
    EXPECT_EQ(said_on(MSGCH_ROTTEN_MEAT), "One of your 2 potions of blood rots away.\n");
    EXPECT_EQ(timers_of(you.inv[0]), timers{3000});
    EXPECT_EQ(you.inv[0].quantity, 1);
}

TEST_F(BloodPotionTest, WithNowhereToGoCoagulatingPotionsStayFresh)
{
    fill_pack();
    // Every level item slot taken, one item a cell.
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        // 70 cells a row: item 0 lies at (1, 1), item 69 at (70, 1) and item 70 at (1, 2).
        const coord_def cell(1 + i % 70, 1 + i / 70);
        mitm[i] = make_item(OBJ_SCROLLS, i % 20 + 1);
        mitm[i].pos = cell;
        mitm[i].link = NON_ITEM;
        igrd(cell) = static_cast<int16_t>(i);
    }
    // Confirms that no item slot can be had; otherwise the potions would find a place and the test
    // would show nothing.
    ASSERT_EQ(get_item_slot(50), NON_ITEM);

    // Three fates at once: 900 is overdue and rots, 1450 should coagulate but has nowhere to go,
    // and 2600 is fresh. The one without a place stays in the fresh stack with its timer
    // unchanged.
    to_pack(blood({2600, 1450, 900}), 0);
    EXPECT_TRUE(update_blood_potions_in_pack(you.inv[0]));
    EXPECT_EQ(timers_of(you.inv[0]), (timers{2600, 1450}));
    EXPECT_EQ(you.inv[0].quantity, 2);
    EXPECT_EQ(you.inv[0].sub_type, POT_BLOOD);

    // The floor: a fresh stack that cannot split off its coagulating part.
    const int obj = 10;
    // Noted first, because the next line replaces the whole record, position and link included.
    const coord_def cell = mitm[obj].pos;
    mitm[obj] = blood({2600, 1450, 900});
    mitm[obj].pos = cell;
    mitm[obj].link = NON_ITEM;
    update_blood_potions_on_floor(obj);
    EXPECT_EQ(timers_of(mitm[obj]), (timers{2600, 1450}));
    EXPECT_EQ(mitm[obj].quantity, 2);

    // Aged again, nothing disagrees.
    update_blood_potions_in_pack(you.inv[0]);
    update_blood_potions_on_floor(obj);
    EXPECT_EQ(said_on(MSGCH_WARN), "");
    // The loop above took every item slot, so they are given back here.
    for (int i = 0; i < MAX_ITEMS; ++i)
        destroy_item(i);
}

TEST_F(BloodPotionTest, FloorBloodAgesByItsThresholds)
{
    // The rows stand on both sides of the two limits at turn 1000: 1000 is due, 1500 is exactly
    // 500 turns away and coagulates, 1501 stays. In the last row 1200 is close enough, but
    // coagulated blood does not change again.
    const struct
    {
        int sub;
        timers before;
        timers after;
        int new_coagulated;
    } cases[] = {
        // Due exactly now: rots. Within 500 turns: coagulates. 501: not yet.
        {POT_BLOOD, {1501, 1000}, {1501}, 0},
        {POT_BLOOD, {1501, 1500}, {1501}, 1},
        {POT_BLOOD, {1501}, {1501}, 0},
        {POT_COAGULATED_BLOOD, {1200, 1000}, {1200}, 0},
    };
    for (const auto& c : cases)
    {
        const int obj = to_floor(blood(c.before, c.sub));
        update_blood_potions_on_floor(obj);
        EXPECT_EQ(timers_of(mitm[obj]), c.after);
        EXPECT_EQ(mitm[obj].quantity, static_cast<int>(c.after.size()));
        int coagulated = 0;
        // Counts coagulated potions in other stacks of the cell; the stack under test is left out,
        // since in the last row it is coagulated itself.
        for (item_stack_iter si(you.pos()); si; ++si)
            if (si.link() != obj && si->sub_type == POT_COAGULATED_BLOOD)
                coagulated += si->quantity;
        EXPECT_EQ(coagulated, c.new_coagulated);
        // Empties the cell, so that coagulated blood from one row cannot take in potions from the
        // next.
        lose_items_at(you.pos());
    }
    EXPECT_EQ(said_on(MSGCH_ROTTEN_MEAT), "");
}

TEST_F(BloodPotionTest, ForgottenFloorBloodRotsWithoutCoagulating)
{
    // The timers ran out 500 turns ago, at 3500. The five potions go at once, leaving no
    // coagulated stack and no message.
    you.num_turns = 4000;
    const int obj = to_floor(blood(timers(5, 3500)));
    update_blood_potions_on_floor(obj);
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);
    EXPECT_EQ(stored_texts(), "");
}

TEST_F(BloodPotionTest, FloorBloodCoagulatesOntoItsNeighbourOrInPlace)
{
    // Lies in the cell first, so the potion due at 1400 joins it, ahead of 1300, and no third
    // stack is made.
    const int coagulated = to_floor(blood({1300}, POT_COAGULATED_BLOOD));
    const int fresh = to_floor(blood({2600, 1400}));
    update_blood_potions_on_floor(fresh);
    EXPECT_EQ(timers_of(mitm[coagulated]), (timers{1400, 1300}));
    EXPECT_EQ(timers_of(mitm[fresh]), timers{2600});

    lose_items_at(you.pos());
    // One potion coagulates and the other, due at 1000, rots. Nothing stays fresh, so the stack
    // itself changes kind and shrinks to one.
    const int whole = to_floor(blood({1400, 1000}));
    update_blood_potions_on_floor(whole);
    EXPECT_EQ(mitm[whole].sub_type, POT_COAGULATED_BLOOD);
    EXPECT_EQ(timers_of(mitm[whole]), timers{1400});
    EXPECT_EQ(mitm[whole].quantity, 1);
    lose_items_at(you.pos());
}

TEST_F(BloodPotionTest, BloodCarriedByAMonsterCoagulatesUnderIt)
{
    monsters& orc = put_monster(MONS_ORC, you.pos() + coord_def(2, 0));
    const int obj = get_item_slot();
    mitm[obj] = blood({2600, 1400});
    // The bond has two ends: the item names its holder, and the monster's potion slot holds the
    // item's index. Both are set by hand here.
    mitm[obj].set_holding_monster(orc.monster_index());
    orc.inv[MSLOT_POTION] = static_cast<short>(obj);

    update_blood_potions_on_floor(obj);
    EXPECT_EQ(timers_of(mitm[obj]), timers{2600});
    EXPECT_TRUE(mitm[obj].held_by_monster());
    // The coagulated part lies in the monster's cell and is not carried, while the fresh rest
    // stays in its hands.
    const int under = igrd(orc.pos());
    ASSERT_NE(under, NON_ITEM);
    EXPECT_EQ(mitm[under].sub_type, POT_COAGULATED_BLOOD);
    EXPECT_EQ(timers_of(mitm[under]), timers{1400});
}

// One call must reach both places: the potion due at 1400 coagulates into pack slot 1, and the
// coagulated one due at 1000 rots three cells away.
TEST_F(BloodPotionTest, ThePeriodicEffectsAgeThePackAndTheLevel)
{
    to_pack(blood({2600, 1400}), 0);
    const int obj = to_floor(blood({1000}, POT_COAGULATED_BLOOD), you.pos() + coord_def(3, 3));
    periodic_player_effects(200);
    EXPECT_EQ(you.inv[1].sub_type, POT_COAGULATED_BLOOD);
    EXPECT_FALSE(is_valid_item(mitm[obj]));
}

TEST_F(BloodPotionTest, TimersSurviveASaveAndAgeOnAlike)
{
    item_record stack = blood({2600, 1450, 1400});
    std::vector<unsigned char> buf;
    tag_writer w(&buf);
    marshall_item(w, stack);
    item_record loaded;
    tag_reader r(&buf);
    ASSERT_TRUE(unmarshall_item(r, loaded));
    EXPECT_EQ(timers_of(loaded), timers_of(stack));

    to_pack(stack, 0);
    // The original and the loaded copy are aged in the same pack, so a difference in their records
    // would show as different results.
    to_pack(loaded, 10);
    update_blood_potions_in_pack(you.inv[0]);
    const int first_new = 1;
    EXPECT_EQ(timers_of(you.inv[first_new]), (timers{1450, 1400}));
    // The loaded copy's coagulated potions join the same stack.
    update_blood_potions_in_pack(you.inv[10]);
    EXPECT_EQ(timers_of(you.inv[10]), timers_of(you.inv[0]));
    // Both copies gave up 1450 and 1400, and the merge keeps equal timers side by side in
    // descending order.
    EXPECT_EQ(timers_of(you.inv[first_new]), (timers{1450, 1450, 1400, 1400}));

    // The level's items likewise.
    const int obj = to_floor(blood({2600, 1450}));
    std::vector<unsigned char> level;
    tag_writer lw(&level);
    write_level_items_tag(lw);
    // The level is wiped and laid with floor before reading, so the stack found afterwards can
    // only come from the buffer. The check expects it under its old index.
    env = level_environment();
    grd.init(DNGN_FLOOR);
    tag_reader lr(&level);
    read_level_items_tag(lr, SAVE_VERSION_MINOR);
    ASSERT_FALSE(lr.damaged());
    EXPECT_EQ(timers_of(mitm[obj]), (timers{2600, 1450}));
    update_blood_potions_on_floor(obj);
    // The loaded stack still ages: 1450 is within 500 turns of 1000, so one potion moves to a
    // coagulated stack in the same cell.
    EXPECT_EQ(timers_of(mitm[obj]), timers{2600});
    int coagulated = 0;
    for (item_stack_iter si(you.pos()); si; ++si)
        if (si->sub_type == POT_COAGULATED_BLOOD)
            coagulated += si->quantity;
    EXPECT_EQ(coagulated, 1);
}
