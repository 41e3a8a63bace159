// What each finished multi-turn action does, finishing putting on armour,
// and the swap-back to the main weapon.
#include "actions/delay_completion.h"

#include <string>

#include "actions/delay.h"
#include "combat/ouch.h"
#include "config/macro.h"
#include "delay_fixture.h"
#include "game_over_catch.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "world/env.h"
#include "world/terrain.h"
#include "xom_probe.h"

namespace
{
// Puts a goblin corpse alone on the cell and returns a reference into mitm, so a test can change
// its sub_type or special afterwards. A special of 200 counts as fresh in the tests below, 99 and
// 50 as rotten. The slot must not still be linked into another cell's stack.
item_record& corpse_at(int index, const coord_def& where)
{
    // What an earlier corpse left there (chunks, a skeleton) goes first.
    for (int i = igrd(where); i != NON_ITEM;)
    {
        // The link is read before clear resets the item, or the rest of the stack would be lost.
        const int next = mitm[i].link;
        mitm[i].clear();
        i = next;
    }
    igrd(where) = NON_ITEM;
    item_record& corpse = mitm[index];
    corpse.clear();
    corpse.base_type = OBJ_CORPSES;
    corpse.sub_type = CORPSE_BODY;
    corpse.plus = MONS_GOBLIN;
    corpse.special = 200;
    corpse.quantity = 1;
    corpse.pos = where;
    igrd(where) = index;
    return corpse;
}

// Only fills the pack slot; whether the piece is worn depends on you.equip, which the tests set
// themselves.
item_record& armour_in_pack(int slot, int sub_type, int ego)
{
    item_record& armour = you.inv[slot];
    armour.clear();
    armour.base_type = OBJ_ARMOUR;
    armour.sub_type = sub_type;
    armour.special = ego;
    armour.quantity = 1;
    armour.link = slot;
    return armour;
}
} // namespace

// Gives the tests bare equipment slots and restores the player's species and religion. Fangs and
// hunger are not covered, so the test that changes them puts them back itself.
class DelayCompletionTest : public DelayTest
{
protected:
    void SetUp() override
    {
        DelayTest::SetUp();
        build_item_prop_index();
        saved_species = you.species;
        saved_religion = you.religion;
        for (int eq = 0; eq < NUM_EQUIP; ++eq)
            you.equip[eq] = -1;
    }
    void TearDown() override
    {
        for (int slot = 0; slot < ENDOFPACK; ++slot)
            you.inv[slot].clear();
        // Equipment entries are pack slot numbers with -1 for none, so they are emptied along with
        // the pack; otherwise they would name cleared items.
        for (int eq = 0; eq < NUM_EQUIP; ++eq)
            you.equip[eq] = -1;
        you.species = saved_species;
        you.religion = saved_religion;
        DelayTest::TearDown();
    }
    species_type saved_species = SP_HUMAN;
    god_type saved_religion = GOD_NO_GOD;
};

TEST_F(DelayCompletionTest, SimpleActionsFinishWithTheirTexts)
{
    struct row
    {
        int type;
        const char* message;
    };
    const row rows[] = {
        {DELAY_EAT, "You finish eating."},
        {DELAY_MEMORISE, "You finish memorising."},
        {DELAY_REST, "You finish doing something."},
        {DELAY_NOT_DELAYED, "You finish doing something."},
        {DELAY_INTERRUPTIBLE, ""},
        {DELAY_UNINTERRUPTIBLE, ""},
    };
    for (const row& r : rows)
    {
        clear_message_history();
        // An entry holds the type, the turns left, two parameters whose meaning depends on the
        // type, and a flag that is false for an entry not yet started. With 0 turns left it is
        // ready to complete.
        you.delay_queue.push_back({r.type, 0, 0, -1, true});
        complete_front_delay();
        // rfind with position 0 finds the text only at the very start, so this is a prefix test
        // and later messages do not matter.
        EXPECT_EQ(said().rfind(r.message, 0), 0u) << delay_name(r.type) << ": " << said();
        EXPECT_FALSE(delay_queue_nonempty());
    }
}

TEST_F(DelayCompletionTest, ButcheringVanishedSkeletonisedAndWholeCorpses)
{
    // Vanished: the entry goes and the next one starts, exactly once.
    you.delay_queue.push_back({DELAY_BUTCHER, 0, 7, 200, true});
    // This entry begins with 2 turns and is left with 1, which proves that finishing the first one
    // ran it for a single turn.
    you.delay_queue.push_back({DELAY_MEMORISE, 2, 0, 0, false});
    complete_front_delay();
    EXPECT_EQ(said(), "You stop butchering the corpse.|You start memorising the spell.|"
                      "You continue memorising.");
    EXPECT_EQ(queue_types(), "memorise");
    EXPECT_EQ(you.delay_queue.front().duration, 1);
    you.delay_queue.clear();

    // Skeletonised before the end.
    clear_message_history();
    // Only the sub_type is changed and special still says fresh, so the skeleton itself has to be
    // noticed.
    corpse_at(7, you.pos()).sub_type = CORPSE_SKELETON;
    you.delay_queue.push_back({DELAY_BOTTLE_BLOOD, 0, 7, 200, true});
    complete_front_delay();
    EXPECT_EQ(said(), "The corpse rots away into a skeleton just before you finish bottling "
                      "its blood!");
    EXPECT_FALSE(delay_queue_nonempty());
    // The action is set up again in full inside the lambda, since the run above already used up
    // its queue entry.
    EXPECT_XOM_AMOUNT(64,
                      [&]
                      {
                          corpse_at(7, you.pos()).sub_type = CORPSE_SKELETON;
                          you.delay_queue.push_back({DELAY_BOTTLE_BLOOD, 0, 7, 200, true});
                          complete_front_delay();
                      });
    you.delay_queue.clear();

    // Gone rotten while its blood was bottled: the bottling stops, the
    // corpse stays as it is.
    clear_message_history();
    corpse_at(7, you.pos()).special = 99;
    you.delay_queue.push_back({DELAY_BOTTLE_BLOOD, 0, 7, 200, true});
    complete_front_delay();
    const std::string stopped = said();
    EXPECT_NE(stopped.find("You stop bottling this corpse's blood."), std::string::npos) << stopped;
    EXPECT_FALSE(delay_queue_nonempty());
    EXPECT_EQ(OBJ_CORPSES, mitm[7].base_type);
    EXPECT_EQ(CORPSE_BODY, mitm[7].sub_type);

    // Whole: chopped, or ripped with claws.
    clear_message_history();
    corpse_at(7, you.pos());
    you.species = SP_HUMAN;
    you.delay_queue.push_back({DELAY_BUTCHER, 0, 7, 200, true});
    complete_front_delay();
    EXPECT_NE(said().find("You finish chopping the "), std::string::npos) << said();
    EXPECT_NE(said().find(" into pieces."), std::string::npos);
    // The corpse became chunks (perhaps picked up at once), or a skeleton
    // with the chunks beside it.
    bool chunks = mitm[7].base_type == OBJ_FOOD || mitm[7].sub_type == CORPSE_SKELETON;
    // The pack is searched because picking up the chunks at once moves them out of the level's
    // items.
    for (const item_record& item : you.inv)
        chunks = chunks || (item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK);
    EXPECT_TRUE(chunks);
    mitm[7].clear();
}

TEST_F(DelayCompletionTest, OfferingsNeedPrayerAndFreshMeat)
{
    corpse_at(7, you.pos());
    // Without prayer the entry still leaves the queue, but the corpse must remain a valid item.
    you.duration[DUR_PRAYER] = 0;
    you.delay_queue.push_back({DELAY_OFFER_CORPSE, 0, 7, 200, true});
    complete_front_delay();
    EXPECT_FALSE(delay_queue_nonempty());
    EXPECT_TRUE(is_valid_item(mitm[7])); // nothing offered

    // A rotten one is refused; the next entry runs once.
    clear_message_history();
    you.duration[DUR_PRAYER] = 10;
    you.religion = GOD_ZIN;
    corpse_at(7, you.pos()).special = 50;
    you.delay_queue.push_back({DELAY_OFFER_CORPSE, 0, 7, 200, true});
    // This follower goes from 3 turns to 2: a refused offering must hand over to the next entry
    // once, not twice.
    you.delay_queue.push_back({DELAY_UNINTERRUPTIBLE, 3, 0, 0, false});
    complete_front_delay();
    const std::string text = said();
    EXPECT_TRUE(text.find("mouldy sacrifice!") != std::string::npos
                || text.find("demands fresh blood!") != std::string::npos)
        << text;
    EXPECT_EQ(queue_types(), "uninterruptible");
    EXPECT_EQ(you.delay_queue.front().duration, 2);
    you.delay_queue.clear();

    // A fresh one is taken by the god and used up.
    clear_message_history();
    corpse_at(7, you.pos());
    you.delay_queue.push_back({DELAY_OFFER_CORPSE, 0, 7, 200, true});
    complete_front_delay();
    EXPECT_NE(said().find(" and disappears."), std::string::npos) << said();
    EXPECT_FALSE(is_valid_item(mitm[7]));
    you.religion = GOD_NO_GOD;
    you.duration[DUR_PRAYER] = 0;
    mitm[7].clear();
}

TEST_F(DelayCompletionTest, DroppingIntoAFullLevelKeepsTheItem)
{
    item_record& stone = you.inv[3];
    stone.clear();
    stone.base_type = OBJ_MISSILES;
    stone.sub_type = 0;
    stone.quantity = 5;
    stone.link = 3;

    // Every level item slot taken, none of them on the player's cell.
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        // The gold fills the item array but is not linked into a cell's stack through igrd, so it
        // is the lack of a free slot that stops the drop.
        mitm[i].clear();
        mitm[i].base_type = OBJ_GOLD;
        mitm[i].quantity = 1;
        mitm[i].pos = coord_def(1, 1);
    }
    // The parameters are the pack slot, 3, and the amount, here also 3. After the refusal all 5
    // must still be in the pack.
    you.delay_queue.push_back({DELAY_DROP_ITEM, 0, 3, 3, true});
    complete_front_delay();
    EXPECT_NE(said().find("Too many items on this level, not dropping the item."),
              std::string::npos)
        << said();
    EXPECT_EQ(stone.quantity, 5);

    clear_message_history();
    for (int i = 0; i < MAX_ITEMS; ++i)
        mitm[i].clear();
    // Dropping 2 of 5 leaves 3, which shows that the given amount is taken and not the whole
    // stack.
    you.delay_queue.push_back({DELAY_DROP_ITEM, 0, 3, 2, true});
    complete_front_delay();
    EXPECT_EQ(said().rfind("You drop 2 ", 0), 0u) << said();
    EXPECT_EQ(stone.quantity, 3);
    for (int i = 0; i < MAX_ITEMS; ++i)
        mitm[i].clear();
    // The items were cleared directly, so without this the cell's stack head would still point at
    // an emptied slot.
    igrd(you.pos()) = NON_ITEM;
}

TEST_F(DelayCompletionTest, PasswallOpensDoorsAndKillsInSolidRock)
{
    const coord_def door = you.pos() + coord_def(2, 0);
    grd(door) = DNGN_CLOSED_DOOR;
    // For passwall the two parameters are the x and y of the target cell.
    you.delay_queue.push_back({DELAY_PASSWALL, 0, door.x, door.y, true});
    complete_front_delay();
    EXPECT_EQ(grd(door), DNGN_OPEN_DOOR);
    EXPECT_EQ(you.pos(), door);
    EXPECT_NE(said().find("You finish merging with the rock."), std::string::npos);

    // Solid rock is fatal.
    const coord_def rock = you.pos() + coord_def(1, 1);
    // The rock is placed relative to the door's cell, where the player now stands; that cell is
    // also the expected position after the death.
    grd(rock) = DNGN_ROCK_WALL;
    // Catches the end of the game, so the test goes on after the fatal step and can look at the
    // recorded entry.
    game_over_catch ended;
    you.delay_queue.push_back({DELAY_PASSWALL, 0, rock.x, rock.y, true});
    complete_front_delay();
    EXPECT_EQ(ended.games, 1);
    EXPECT_EQ(ended.entry.last_damage, -9999);
    EXPECT_EQ(ended.entry.killer_monster_type, DEATH_SOURCE_NON_MONSTER);
    EXPECT_EQ(ended.entry.death_kind, DEATH_PETRIFICATION);
    EXPECT_EQ(you.pos(), door) << "the player stays";
}

TEST_F(DelayCompletionTest, ButcheringVerbAndTheSwapBackWhenStarving)
{
    struct row
    {
        species_type species;
        int fangs;
        const char* verb;
    };
    // Both rows have the same fangs, so only the species decides the verb: fangs rip for a human
    // but not for a vampire.
    const row rows[] = {
        {SP_HUMAN, 3, "You finish ripping the "},
        {SP_VAMPIRE, 3, "You finish chopping the "},
    };
    const uint8_t saved_fangs = you.mutations[MUT_FANGS];
    const uint8_t saved_hunger = you.hunger_state;
    for (const row& r : rows)
    {
        clear_message_history();
        you.species = r.species;
        you.mutations[MUT_FANGS] = r.fangs;
        corpse_at(7, you.pos());
        you.delay_queue.push_back({DELAY_BUTCHER, 0, 7, 200, true});
        complete_front_delay();
        EXPECT_NE(said().find(r.verb), std::string::npos) << said();
    }
    you.mutations[MUT_FANGS] = saved_fangs;

    // Starving: no swap-back for a non-vampire; a vampire gets it.
    item_record& axe = you.inv[0];
    axe.clear();
    axe.base_type = OBJ_WEAPONS;
    axe.quantity = 1;
    axe.link = 0;
    you.hunger_state = HUNGER_STARVING;
    // The chunks stay where they were cut.
    options.chunks_autopickup = false;
    for (species_type species : {SP_HUMAN, SP_VAMPIRE})
    {
        you.species = species;
        you.equip[EQ_WEAPON] = -1;
        you.turn_is_over = false;
        // A value of 1 brings back pack slot 0, where the axe was put, and 0 means that no swap is
        // pending.
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 1;
        corpse_at(7, you.pos());
        you.delay_queue.push_back({DELAY_BUTCHER, 0, 7, 200, true});
        complete_front_delay();
        // The attribute drops to 0 both when the weapon is swapped at once and when the swap is
        // queued, so this check covers either outcome.
        EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], species == SP_VAMPIRE ? 0 : 1)
            << species;
        you.delay_queue.clear();
    }
    you.hunger_state = saved_hunger;
    mitm[7].clear();
}

TEST_F(DelayCompletionTest, FinishingArmourByEgoMeldAndCurse)
{
    struct row
    {
        int ego;
        species_type species;
        const char* message;
    };
    // Ego 1 goes on boots and the rest on a cloak. Ego 1 comes twice because a naga's text leaves
    // out the feet.
    const row rows[] = {
        {1, SP_HUMAN, "You feel quick on your feet."},
        {1, SP_NAGA, "You feel quick."},
        {2, SP_HUMAN, "You feel resistant to fire."},
        {3, SP_HUMAN, "You feel resistant to cold."},
        {4, SP_HUMAN, "You feel healthy."},
        {5, SP_HUMAN, "You feel perceptive."},
        {6, SP_HUMAN, "You become transparent for a moment."},
        {10, SP_HUMAN, "You feel rather ponderous."},
        {11, SP_HUMAN, "You feel rather light."},
        {12, SP_HUMAN, "You feel resistant to magic."},
        {13, SP_HUMAN, "You feel protected."},
        {14, SP_HUMAN, "You feel stealthy."},
        {15, SP_HUMAN, "You feel resistant to extremes of temperature."},
        {16, SP_HUMAN, "Your life-force is being protected."},
        {17, SP_HUMAN, "You feel strangely numb."},
    };
    for (const row& r : rows)
    {
        clear_message_history();
        you.species = r.species;
        const int sub = r.ego == 1 ? ARM_BOOTS : ARM_CLOAK;
        armour_in_pack(2, sub, r.ego);
        // The previous row left slot 2 worn, and an item already in its equipment slot counts as
        // melded back on and says nothing, so both entries must be emptied first.
        you.equip[EQ_CLOAK] = you.equip[EQ_BOOTS] = -1;
        finish_wearing_armour(2);
        EXPECT_EQ(you.equip[r.ego == 1 ? EQ_BOOTS : EQ_CLOAK], 2) << r.ego;
        EXPECT_NE(said().find(r.message), std::string::npos) << r.ego << ": " << said();
        EXPECT_EQ(said().rfind("You finish putting on ", 0), 0u) << said();
    }

    // Melded back on: no finishing text, no curse text.
    clear_message_history();
    item_record& cloak = armour_in_pack(2, ARM_CLOAK, 0);
    cloak.flags |= ISFLAG_CURSED;
    // Slot 2 already being worn is what makes this a meld; with an empty slot the curse would
    // bring the text checked further down.
    you.equip[EQ_CLOAK] = 2;
    finish_wearing_armour(2);
    EXPECT_EQ(said(), "");

    // A cursed cloak whose curse was unknown: twice the interest.
    clear_message_history();
    armour_in_pack(2, ARM_CLOAK, 0).flags |= ISFLAG_CURSED;
    you.equip[EQ_CLOAK] = -1;
    finish_wearing_armour(2);
    EXPECT_NE(said().find("Oops, that feels deathly cold."), std::string::npos);
    EXPECT_TRUE(item_fully_identified(you.inv[2]));
    EXPECT_XOM_AMOUNT(128,
                      [&]
                      {
                          // The cloak is built anew because the first wearing identified it, and
                          // this case needs a curse that is still unknown.
                          armour_in_pack(2, ARM_CLOAK, 0).flags |= ISFLAG_CURSED;
                          you.equip[EQ_CLOAK] = -1;
                          finish_wearing_armour(2);
                      });
}

TEST_F(DelayCompletionTest, SwapBackByActionSafetyAndAnswer)
{
    item_record& axe = you.inv[0];
    axe.clear();
    axe.base_type = OBJ_WEAPONS;
    axe.quantity = 1;
    axe.link = 0;

    // Nothing pending: nothing happens.
    handle_interrupted_swap(true, false, false);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);

    // Safe, no action, turn not over: at once.
    you.turn_is_over = false;
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 1;
    // The second argument is false in the safe cases and true in the unsafe ones.
    handle_interrupted_swap(true, false, false);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 0);

    // Safe, turn over: queued.
    you.equip[EQ_WEAPON] = -1;
    // With the turn already spent the swap moves to the delay queue, and the attribute is cleared
    // because the queue entry now carries the swap.
    you.turn_is_over = true;
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 1;
    handle_interrupted_swap(true, false, false);
    EXPECT_EQ(queue_types(), "weapon_swap");
    EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 0);
    you.delay_queue.clear();

    // Unsafe with the prompt: 'n' leaves it pending, 'y' swaps.
    options.prompt_for_swap = true;
    you.turn_is_over = false;
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 1;
    // The key is put in before the call so that the prompt finds its answer waiting. After 'n' the
    // attribute keeps its 1, and the second call with 'y' uses that same pending swap.
    add_key_to_buffer('n');
    handle_interrupted_swap(true, true, false);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 1);
    add_key_to_buffer('y');
    handle_interrupted_swap(true, true, true);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 0);

    // Unsafe without the prompt: stays pending.
    options.prompt_for_swap = false;
    you.equip[EQ_WEAPON] = -1;
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 1;
    handle_interrupted_swap(true, true, false);
    EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 1);

    // During a corpse action: queued behind it when safe.
    you.delay_queue.push_back({DELAY_BUTCHER, 3, 7, 200, true});
    // The corpse action has 3 turns left, so the swap must wait behind it and neither run at once
    // nor take its place.
    handle_interrupted_swap(false, false, false);
    EXPECT_EQ(queue_types(), "butcher,weapon_swap");
    EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 0);
    you.delay_queue.clear();
}

TEST_F(DelayCompletionTest, SwapBackDuringAWeaponSwapIsAFault)
{
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 53;
    you.delay_queue.push_back({DELAY_WEAPON_SWAP, 1, -1, 0, true});
    // The death test runs the call in a child process, so the attribute and queue of this process
    // keep the values set above.
    EXPECT_DEATH(handle_interrupted_swap(true, false, false), "");
}
