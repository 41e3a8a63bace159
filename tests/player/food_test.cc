// Hunger and nutrition: the counter's limits, the hunger states and their
// messages, a vampire's limits on forms and rage; and what the player may
// eat: the diet rules and the food judgements.
#include <string>

#include <gtest/gtest.h>

#include "tutorial_probe.h"
#include "actions/delay.h"
#include "config/ylua.h"

#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "menus/output.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player/transform.h"
#include "player_rules/hunger_changes.h"
#include "player_state_fixture.h"
#include "view/viewport.h"
#include "xom_probe.h"

namespace
{
// Not the shared food fixture of the chunk and feeding tests: a class of
// this file alone.
class FoodTest : public PlayerStateTest
{
protected:
    // The panel is put back before the base class tears down, because open_status_panel writes to
    // shared display objects that outlive a single test.
    void TearDown() override
    {
        reset_status_panel_state();
        PlayerStateTest::TearDown();
    }

    // A status panel to redraw, for the vampire's warnings.
    static void open_status_panel()
    {
        // The framework has to be open first, as m_stat_region is reached through it two lines
        // further on.
        vezaz_framework.ensure_open();
        yorel_view.hudp = coord_def(1, 1);
        vezaz_framework.m_stat_region->set_grid_size(42, 12);
        // The view's size repeats the 42 by 12 given to the region's grid; the two are meant to
        // agree, so change them together.
        yorel_view.hud_size = coord_def(42, 12);
    }
    // Only the species and the undead state are written. Mutations, nutrition, form and durations
    // stay as they were, so a test that changes roles midway must reset those it depends on.
    static void become(int species, undead_kind undead)
    {
        you.species = static_cast<species_type>(species);
        you.is_undead = undead;
    }
    // Sets the counter and brings the state in line without a message.
    static void feed_to(int nutrition)
    {
        // Both fields are written directly, past the floor, the ceiling and the messages. The
        // stored state must match the counter, since a later gain or spend is judged by whether it
        // moves the player out of that state.
        you.nutrition = nutrition;
        you.hunger_state = static_cast<uint8_t>(hunger_state_for(nutrition));
    }
    // Makes a chunk, or a corpse when chunk is false. The default freshness of 200 counts as fresh
    // in these tests, while 50 is used where the meat has to be rotten.
    static item_record flesh(int monster, bool chunk = true, int freshness = 200)
    {
        item_record item = chunk ? make_item(OBJ_FOOD, FOOD_CHUNK, 0, freshness)
                                 : make_item(OBJ_CORPSES, CORPSE_BODY, 0, freshness);
        // The flesh judgements read the kind of monster from the item's plus field, for chunks and
        // corpses alike.
        item.plus = static_cast<short>(monster);
        return item;
    }
};
} // namespace

// Each limit is tried from both sides. The upper bounds belong to the lower state: 2600 is still
// hungry and 2601 is satiated, 6999 is satiated and 7000 is full.
TEST_F(FoodTest, StateBoundaries)
{
    struct bound
    {
        int nutrition;
        hunger_state_type state;
    } bounds[] = {
        {0, HUNGER_STARVING},         {1000, HUNGER_STARVING},    {1001, HUNGER_NEAR_STARVING},
        {1533, HUNGER_NEAR_STARVING}, {1534, HUNGER_VERY_HUNGRY}, {2066, HUNGER_VERY_HUNGRY},
        {2067, HUNGER_HUNGRY},        {2600, HUNGER_HUNGRY},      {2601, HUNGER_SATIATED},
        {6999, HUNGER_SATIATED},      {7000, HUNGER_FULL},        {8999, HUNGER_FULL},
        {9000, HUNGER_VERY_FULL},     {10999, HUNGER_VERY_FULL},  {11000, HUNGER_ENGORGED},
        {40000, HUNGER_ENGORGED},
    };
    for (const bound& b : bounds)
        EXPECT_EQ(hunger_state_for(b.nutrition), b.state) << b.nutrition;
}

// A floor equal to the ceiling, as for the fully undead at 6000, leaves the counter no room to
// move. The last row pairs a vampire with that state and gets 6000 rather than the vampire's own
// 701.
TEST_F(FoodTest, LimitsByUndeadStateThenSpecies)
{
    struct limit
    {
        int species;
        undead_kind undead;
        int floor, ceiling;
    } limits[] = {
        {SP_HUMAN, US_LIVING, 0, 40000},
        {SP_GHOUL, US_HUNGRY_UNDEAD, 0, 6999},
        {SP_VAMPIRE, US_SEMI_UNDEAD, 701, 40000},
        {SP_MUMMY, US_FULLY_UNDEAD, 6000, 6000},
        // The undead state decides before the species.
        {SP_VAMPIRE, US_FULLY_UNDEAD, 6000, 6000},
    };
    // The two setters in become are enough here, since the limits are expected to follow from
    // species and undead state without regard to the current counter.
    for (const limit& l : limits)
    {
        become(l.species, l.undead);
        EXPECT_EQ(nutrition_floor(), l.floor) << l.species;
        EXPECT_EQ(nutrition_ceiling(), l.ceiling) << l.species;
    }
}

TEST_F(FoodTest, GainsCapAndTellChangesWithinAState)
{
    feed_to(9000);
    // The plain sum would be 14000, but a gain stops at 12000, well under the ceiling of 40000
    // that nutrition_ceiling gives a living player.
    add_nutrition(5000);
    EXPECT_EQ(you.nutrition, 12000);
    EXPECT_EQ(you.hunger_state, HUNGER_ENGORGED);
    EXPECT_EQ(messages(), ""); // the state changed, and states 4..7 are silent
    EXPECT_TRUE(you.redraw_status_bits & 1);

    feed_to(2400);
    // 2450 is still within hungry, which ends at 2600, so the player is told about the size of the
    // change instead of a new state.
    add_nutrition(50);
    EXPECT_EQ(you.hunger_state, HUNGER_HUNGRY);
    EXPECT_EQ(messages(), "plain:You feel slightly less hungry.\n");
    // The second argument keeps the change sentence back; the same gain without it has just
    // produced one.
    add_nutrition(50, true);
    EXPECT_EQ(messages(), "");
}

// The size of the change picks the adverb: up to 100 is slight, 101 to 350 somewhat, 351 to 800
// quite a bit, and 801 a lot. The starting state picks the words, hungry from 5000 and full from
// 8000.
TEST_F(FoodTest, ChangeSentences)
{
    struct sentence
    {
        int start, amount;
        const char* text;
    } sentences[] = {
        {5000, 100, "You feel slightly less hungry."},
        {5000, 101, "You feel somewhat less hungry."},
        {5000, -350, "You feel somewhat more hungry."},
        {5000, -351, "You feel quite a bit more hungry."},
        {5000, 800, "You feel quite a bit less hungry."},
        {5000, -801, "You feel a lot more hungry."},
        {8000, 300, "You feel somewhat more full."},
        {8000, -300, "You feel somewhat less full."},
    };
    for (const sentence& s : sentences)
    {
        // The starts are chosen so that no row leaves its state: 5000 moves between 4199 and 5800,
        // inside satiated, and 8000 between 7700 and 8300, inside full. A crossing would bring in
        // the state messages instead.
        feed_to(s.start);
        // The table's sign only chooses the call; spend_nutrition takes the amount to remove as a
        // positive number.
        if (s.amount > 0)
            add_nutrition(s.amount);
        else
            spend_nutrition(-s.amount);
        EXPECT_EQ(messages(), std::string("plain:") + s.text + "\n") << s.start << s.amount;
    }
    // A change of zero has no sentence at all, not even the slight one.
    nutrition_change_message(0);
    EXPECT_EQ(messages(), "");
}

TEST_F(FoodTest, SpendingAZeroAmount)
{
    feed_to(5000);
    spend_nutrition(0);
    EXPECT_EQ(you.nutrition, 5000);
    EXPECT_EQ(messages(), "");

    // Suppressed, a zero amount still recomputes the state, whose message
    // is given all the same.
    you.nutrition = 0;
    // The counter was set to 0 by hand while the stored state still says satiated from
    // feed_to(5000), so recomputing finds a change into starving although nothing is spent.
    spend_nutrition(0, true);
    EXPECT_EQ(you.nutrition, 0);
    EXPECT_EQ(you.hunger_state, HUNGER_STARVING);
    EXPECT_EQ(messages(), "food:You are starving!\n");
}

TEST_F(FoodTest, EveryStateMessageOnTheWayDown)
{
    // The start is satiated, so that the first step down to 2600 crosses into hungry. Each later
    // step lands on the highest value of the next state.
    feed_to(3000);
    struct step
    {
        int to;
        const char* text;
        int hint;
    } steps[] = {
        {2600, "food:You are feeling hungry.\n", TEV_HUNGRY},
        {2066, "food:You are feeling very hungry.\n", TEV_HUNGRY},
        {1533, "food:You are near starving!\n", TEV_HUNGRY},
        {1000, "food:You are starving!\n", TEV_STARVING},
    };
    for (const step& s : steps)
    {
        // A new probe for each step keeps the hints of earlier steps out of the count.
        tutorial_probe tutorial;
        // The amount is worked out from the current counter, so the steps build on each other:
        // 3000 - 2600 = 400, then 2600 - 2066 = 534. Reordering the table would make an amount
        // negative.
        spend_nutrition(you.nutrition - s.to);
        // On a change of state its own message replaces the sentence about the size of the change;
        // the text read back holds nothing else.
        EXPECT_EQ(messages(), s.text);
        EXPECT_TRUE(tutorial.given(s.hint));
        EXPECT_EQ(1, tutorial.given_count());
    }

    // Eating back up: hungry again is told with the "less hungry" param;
    // satiated says nothing.
    add_nutrition(1500);
    // From 1000 the gain of 1500 reaches 2500, which is two states up, and only the state arrived
    // in is announced.
    EXPECT_EQ(you.hunger_state, HUNGER_HUNGRY);
    // The last message may still be waiting to be stored, so it is flushed before its slot is
    // read.
    flush_pending_message();
    // The slot before the next free one is read below, so the test must stop here if that index
    // would fall below zero.
    ASSERT_GT(next_message_slot(), 0);
    EXPECT_EQ(stored_message(next_message_slot() - 1).param, 1);
    EXPECT_EQ(messages(), "food:You are feeling hungry.\n");
    // 2500 + 1000 = 3500 is satiated, a state entered in silence.
    add_nutrition(1000);
    EXPECT_EQ(messages(), "");
}

// Every change into a hungry state offers the hungry interrupt, whichever
// way it goes; a change above them offers none. (Messages are kept out, as
// each offers an interrupt of its own.)
TEST_F(FoodTest, HungryStatesInterruptActions)
{
    bool saved = false;
    // The previous setting goes into saved, and restore_messages hands it back after the loop.
    suppress_messages(saved);
    struct crossing
    {
        int from, to;
        bool offered;
    } crossings[] = {
        {3000, 2600, true},  {2600, 2000, true},  {2000, 2500, true},
        {2500, 3000, false}, {3000, 8000, false}, {1200, 900, true},
    };
    for (const crossing& c : crossings)
    {
        // feed_to puts the player in the starting state without going through set_hunger, so the
        // crossing under test is the one made below.
        feed_to(c.from);
        // The record is emptied for each row; otherwise an offer from an earlier row would count
        // for one where none is expected, such as 2500 to 3000.
        last_interrupt = offered_interrupt();
        set_hunger(c.to, true);
        EXPECT_EQ(last_interrupt.count > 0, c.offered) << c.from << " to " << c.to;
        if (c.offered)
        {
            EXPECT_EQ(last_interrupt.kind, AI_HUNGRY);
        }
    }
    restore_messages(saved);
}

// 1200 - 300 = 900 falls into starving, which ends the sleep at once. The waking does not depend
// on the message, as the spend is a suppressed one.
TEST_F(FoodTest, StarvingWakesTheSleeper)
{
    feed_to(1200);
    you.duration[DUR_SLEEP] = 10;
    spend_nutrition(300, true);
    EXPECT_EQ(you.duration[DUR_SLEEP], 0);
}

TEST_F(FoodTest, StarvingInALabyrinthWithLittleFoodInterestsXom)
{
    you.level_type = LEVEL_LABYRINTH;
    feed_to(1200);
    you.inv[0] = make_item(OBJ_FOOD, FOOD_BREAD_RATION);
    const auto starve_with = [&](int rations)
    {
        // The count is captured by value because the returned function outlives the parameter; the
        // rest refers to the test's own objects.
        return [&, rations]
        {
            // Every run starts near starving again, so that the spend of 300 ends at 900 and
            // enters starving anew. A player already starving would not cross the limit.
            feed_to(1200);
            you.inv[0].quantity = static_cast<int16_t>(rations);
            spend_nutrition(300, true);
        };
    };
    // Two rations make the 6 points, three each, so the single ration of the next check leaves 3
    // and Xom takes an interest.
    EXPECT_EQ(0, highest_xom_interest(starve_with(2), 20)); // 6 points: enough
    EXPECT_XOM_AMOUNT(64, starve_with(1));
}

// 5000 + 7000 = 12000 would pass the general cap on gains, but the ghoul's own ceiling of 6999
// holds it one point below full.
TEST_F(FoodTest, GhoulIsHeldBelowFull)
{
    become(SP_GHOUL, US_HUNGRY_UNDEAD);
    feed_to(5000);
    add_nutrition(7000);
    EXPECT_EQ(you.nutrition, 6999);
    EXPECT_EQ(you.hunger_state, HUNGER_SATIATED);
}

// Gains, spends and a direct setting all leave the counter alone, and none of them speaks,
// although no call asks for silence with a true argument.
TEST_F(FoodTest, FullyUndeadNeverChange)
{
    become(SP_MUMMY, US_FULLY_UNDEAD);
    feed_to(6000);
    add_nutrition(3000);
    spend_nutrition(3000);
    set_hunger(500, false);
    EXPECT_EQ(you.nutrition, 6000);
    EXPECT_EQ(messages(), "");
}

// The first argument is the value to reach, not an amount: from 5000 the calls add 1000 and then
// take away 5500. The stored state follows the counter.
TEST_F(FoodTest, SetHungerMovesTheCounterBothWays)
{
    feed_to(5000);
    set_hunger(6000, true);
    EXPECT_EQ(you.nutrition, 6000);
    set_hunger(500, true);
    EXPECT_EQ(you.nutrition, 500);
    EXPECT_EQ(you.hunger_state, HUNGER_STARVING);
}

TEST_F(FoodTest, VampireBloodFloorAndWords)
{
    become(SP_VAMPIRE, US_SEMI_UNDEAD);
    feed_to(1200);
    // 1200 - 1000 = 200 lies below the vampire's floor, so the counter stops at 701. That is still
    // under 1000 and therefore starving, so a vampire can be in this state without reaching zero.
    spend_nutrition(1000);
    EXPECT_EQ(you.nutrition, 701);
    EXPECT_EQ(you.hunger_state, HUNGER_STARVING);
    EXPECT_EQ(messages(), "food:You feel devoid of blood!\n");
    // The word does not grade the hunger: starving at 701 and near starving at 1200 both read
    // thirsty, and a human at 2000 is simply hungry.
    EXPECT_EQ(hunger_word(), "thirsty");
    feed_to(1200);
    EXPECT_EQ(hunger_word(), "thirsty");
    feed_to(7000);
    EXPECT_EQ(hunger_word(), "full");
    become(SP_HUMAN, US_LIVING);
    feed_to(2000);
    EXPECT_EQ(hunger_word(), "hungry");
}

TEST_F(FoodTest, VampireStateMessagesSpeakOfBlood)
{
    become(SP_VAMPIRE, US_SEMI_UNDEAD);
    feed_to(3000);
    struct step
    {
        int to;
        const char* text;
    } steps[] = {
        {2600, "food:You are feeling thirsty.\n"},
        {2066, "food:You are feeling very thirsty.\n"},
        {1533, "food:You feel almost devoid of blood!\n"},
        {1000, "food:You feel devoid of blood!\n"},
    };
    for (const step& s : steps)
    {
        spend_nutrition(you.nutrition - s.to);
        EXPECT_EQ(messages(), s.text);
    }
    // Ending on exactly 1000 shows that spends without a third argument are charged in full, even
    // in the hungry states where the scaled kind would take half.
    EXPECT_EQ(you.nutrition, 1000);
}

// With the third argument set, a spend of 100 costs 100 when satiated, 50 when hungry or very
// hungry, and nothing when near starving. Without it the same starts lose the full 100.
TEST_F(FoodTest, VampireSpendingScalesWithBlood)
{
    become(SP_VAMPIRE, US_SEMI_UNDEAD);
    struct scale
    {
        int start, charged;
    } scales[] = {{5000, 100}, {2500, 50}, {1800, 50}, {1400, 0}};
    for (const scale& s : scales)
    {
        feed_to(s.start);
        spend_nutrition(100, true, true);
        EXPECT_EQ(s.start - you.nutrition, s.charged) << s.start;
        feed_to(s.start);
        spend_nutrition(100, true, false);
        EXPECT_EQ(s.start - you.nutrition, 100) << s.start;
    }
}

TEST_F(FoodTest, VampireBloodCutsFormsAndRage)
{
    open_status_panel();
    become(SP_VAMPIRE, US_SEMI_UNDEAD);
    // Bat form cannot last on a full belly.
    feed_to(6000);
    set_form(TRAN_BAT);
    you.duration[DUR_TRANSFORMATION] = 20;
    // 6000 + 1500 = 7500 crosses into full, which cuts the 20 turns left of the bat form to 5 and
    // gives the warning in place of a state message.
    add_nutrition(1500);
    EXPECT_EQ(you.hunger_state, HUNGER_FULL);
    EXPECT_EQ(you.duration[DUR_TRANSFORMATION], 5);
    EXPECT_EQ(messages(),
              "warning:Your blood-filled body can't sustain your transformation much longer.\n");
    // The crossing into full is repeated with the duration already at 5. There is nothing left to
    // shorten, so no second warning comes.
    feed_to(6000);
    you.duration[DUR_TRANSFORMATION] = 5;
    add_nutrition(1500);
    EXPECT_EQ(messages(), "");

    // Engorged while feeding.
    feed_to(10000);
    // The bat form is dropped so that the step into engorged, 10000 + 1500 = 11500, can only bring
    // the feeding message.
    set_form(TRAN_NONE);
    you.delay_queue.push_back({DELAY_VAMPIRE_FEED, 5, 0, 0});
    // With the game's interpreter the option matrix decides: a worse
    // hunger state does not stop the feeding.
    ylua.lua_state();
    add_nutrition(1500);
    EXPECT_EQ(messages(), "plain:You can't stomach any more blood right now.\n");
    // The feeding delay is taken off by hand, so that the spend below does not meet a feeding
    // still in progress.
    you.delay_queue.clear();

    // Thin blood cuts rage and other forms short.
    feed_to(7000);
    set_form(TRAN_SPIDER);
    you.duration[DUR_TRANSFORMATION] = 30;
    you.duration[DUR_BERSERKER] = 12;
    // 7000 - 1000 = 6000 leaves full for satiated. Rage drops from 12 to 1 and the form from 30 to
    // 2, and both warnings come through although the spend is suppressed.
    spend_nutrition(1000, true);
    EXPECT_EQ(you.hunger_state, HUNGER_SATIATED);
    EXPECT_EQ(you.duration[DUR_BERSERKER], 1);
    EXPECT_EQ(you.duration[DUR_TRANSFORMATION], 2);
    EXPECT_EQ(messages(),
              "duration:Your blood-deprived body can't sustain your rage any longer.\n"
              "duration:Your blood-deprived body can't sustain your transformation much longer.\n");
}

// These are the numbers of the vampire's last case, 7000 down to 6000 with the same form and
// durations. Only the kind of player differs, so the cuts belong to the vampire.
TEST_F(FoodTest, LivingPlayersKeepTheirFormsWhateverTheirHunger)
{
    feed_to(7000);
    set_form(TRAN_SPIDER);
    you.duration[DUR_TRANSFORMATION] = 30;
    you.duration[DUR_BERSERKER] = 12;
    spend_nutrition(1000, true);
    EXPECT_EQ(you.duration[DUR_BERSERKER], 12);
    EXPECT_EQ(you.duration[DUR_TRANSFORMATION], 30);
}

// The class is -1 for meat, 1 for plant and dairy food and 0 for food that suits either diet. A
// type without a class also yields 0, but with an error, so the number alone does not tell the two
// apart.
TEST_F(FoodTest, DietClasses)
{
    EXPECT_EQ(food_diet_class(FOOD_MEAT_RATION), -1);
    EXPECT_EQ(food_diet_class(FOOD_CHUNK), -1);
    EXPECT_EQ(food_diet_class(FOOD_SAUSAGE), -1);
    EXPECT_EQ(food_diet_class(FOOD_ROYAL_JELLY), 0);
    EXPECT_EQ(food_diet_class(FOOD_PIZZA), 1);
    EXPECT_EQ(food_diet_class(FOOD_CHEESE), 1);
    EXPECT_EQ(food_diet_class(FOOD_LYCHEE), 1);
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(food_diet_class(NUM_FOODS), 0);
    EXPECT_EQ(messages(), "error:Bad food type\n");
    EXPECT_EQ(food_diet_class(30), 0);
    EXPECT_EQ(messages(), "error:Couldn't handle food type: 30\n");
}

TEST_F(FoodTest, WhoCanIngestWhat)
{
    // Both potions must be known here, since an unidentified potion passes every diet and the
    // refusals in the table would not appear.
    set_type_id_state(OBJ_POTIONS, POT_PORRIDGE, IDSTATE_KNOWN);
    set_type_id_state(OBJ_POTIONS, POT_BLOOD, IDSTATE_KNOWN);
    struct ingest_case
    {
        // A label matched by the chain of comparisons in the loop. One that matches nothing runs
        // as the plain human at 5000, so a misspelt label would not be reported.
        const char* who;
        int cls, sub;
        bool ok;
        const char* said; // with messages on
    } cases[] = {
        {"human", OBJ_FOOD, FOOD_BREAD_RATION, true, ""},
        {"human", OBJ_FOOD, FOOD_CHUNK, false, "You aren't quite hungry enough to eat that!"},
        {"human", OBJ_CORPSES, CORPSE_BODY, false, ""},
        {"human", OBJ_WEAPONS, 0, false, ""},
        {"human", OBJ_POTIONS, POT_WATER, true, ""},
        {"hungry human", OBJ_FOOD, FOOD_CHUNK, true, ""},
        {"carnivore 3", OBJ_FOOD, FOOD_PIZZA, false, "Sorry, you're a carnivore."},
        {"carnivore 3", OBJ_FOOD, FOOD_HONEYCOMB, true, ""},
        {"carnivore 3", OBJ_FOOD, FOOD_CHUNK, true, ""},
        {"carnivore 3", OBJ_POTIONS, POT_PORRIDGE, false, "Sorry, you're a carnivore."},
        {"carnivore 3", OBJ_POTIONS, POT_GAIN_STRENGTH, true, ""},
        {"carnivore 2", OBJ_FOOD, FOOD_APPLE, true, ""},
        {"herbivore 3", OBJ_FOOD, FOOD_SAUSAGE, false, "Blech - you need greens!"},
        {"herbivore 3", OBJ_FOOD, FOOD_ROYAL_JELLY, true, ""},
        {"herbivore 3", OBJ_POTIONS, POT_BLOOD, false, "Urks, you're a herbivore!"},
        {"vampire", OBJ_CORPSES, CORPSE_BODY, true, ""},
        {"vampire", OBJ_POTIONS, POT_COAGULATED_BLOOD, true, ""},
        {"vampire", OBJ_FOOD, FOOD_APPLE, false, "Blech - you need blood!"},
        {"mummy", OBJ_FOOD, FOOD_APPLE, false, "You can't eat."},
        {"engorged", OBJ_FOOD, FOOD_APPLE, false, "You're too full to eat anything."},
    };
    for (const ingest_case& c : cases)
    {
        const std::string who = c.who;
        // Each row starts again from a living human without mutations at 5000, because the loop
        // changes the one shared player and a role would otherwise carry over.
        become(SP_HUMAN, US_LIVING);
        you.mutations.init(0);
        feed_to(5000);
        if (who == "hungry human")
            feed_to(2000);
        else if (who == "carnivore 3")
            you.mutations[MUT_CARNIVOROUS] = 3;
        else if (who == "carnivore 2")
            you.mutations[MUT_CARNIVOROUS] = 2;
        else if (who == "herbivore 3")
            you.mutations[MUT_HERBIVOROUS] = 3;
        else if (who == "vampire")
            become(SP_VAMPIRE, US_SEMI_UNDEAD);
        else if (who == "mummy")
            become(SP_MUMMY, US_FULLY_UNDEAD);
        else if (who == "engorged")
            feed_to(11000);
        SCOPED_TRACE(who + " " + std::to_string(c.cls) + "/" + std::to_string(c.sub));
        // The flags in order are silence, counting only identified equipment, and checking hunger.
        // Each row is asked silently and then aloud; the answer must be the same and only the
        // second may speak.
        EXPECT_EQ(can_ingest(c.cls, c.sub, true, false, true), c.ok);
        EXPECT_EQ(messages(), "");
        EXPECT_EQ(can_ingest(c.cls, c.sub, false, false, true), c.ok);
        // An empty text in the table stands for no message at all, so the channel prefix is added
        // only when there is something to say.
        EXPECT_EQ(messages(), *c.said ? std::string("plain:") + c.said + "\n" : "");
    }
}

TEST_F(FoodTest, HungerCheckAndUnknownPotions)
{
    feed_to(11000);
    // 11000 is engorged and would be refused with the hunger check on; with the last flag off,
    // fullness is ignored. One point less, 10999, passes even with the check.
    EXPECT_TRUE(can_ingest(OBJ_FOOD, FOOD_APPLE, true, false, false));
    feed_to(10999);
    EXPECT_TRUE(can_ingest(OBJ_FOOD, FOOD_APPLE, true, false, true));
    // An unknown potion always passes, even porridge for a carnivore.
    you.mutations[MUT_CARNIVOROUS] = 3;
    EXPECT_TRUE(can_ingest(OBJ_POTIONS, POT_PORRIDGE, false, false, true));
    EXPECT_EQ(messages(), "");
}

TEST_F(FoodTest, GourmandAmuletLetsTheSatedEatChunksAndIdentifiesItself)
{
    feed_to(5000);
    // The reference is to the amulet being worn, so the identification made inside can_ingest can
    // be seen through it.
    item_record& amulet = wear_amulet(AMU_THE_GOURMAND);
    // Counted only when identified: the unknown amulet does not help.
    EXPECT_FALSE(can_ingest(OBJ_FOOD, FOOD_CHUNK, true, true, true));
    EXPECT_FALSE(type_is_identified(amulet));

    // With the fourth flag off the unidentified amulet counts. It turns the refusal of chunks at
    // 5000 into consent, and having worked visibly, both the item and its type become known.
    EXPECT_TRUE(can_ingest(OBJ_FOOD, FOOD_CHUNK, false, false, true));
    EXPECT_TRUE(type_is_identified(amulet));
    EXPECT_EQ(get_type_id_state(OBJ_JEWELLERY, AMU_THE_GOURMAND), IDSTATE_KNOWN);
    // The text is kept because reading the messages also empties them, and two separate searches
    // are made in it.
    const std::string said = messages();
    EXPECT_NE(said.find("plain:"), std::string::npos) << said;
    EXPECT_NE(said.find("gourmand"), std::string::npos) << said;

    // Known, it now counts for identified-only questions too, silently.
    EXPECT_TRUE(can_ingest(OBJ_FOOD, FOOD_CHUNK, true, true, true));
    EXPECT_EQ(messages(), "");
}

// The argument decides only whether a refusal is spoken. A single level of the saprovorous
// mutation is enough to accept the meat.
TEST_F(FoodTest, RottenMeat)
{
    EXPECT_FALSE(accepts_rotten_meat(false));
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(accepts_rotten_meat(true));
    EXPECT_EQ(messages(), "plain:You refuse to eat that rotten meat.\n");
    you.mutations[MUT_SAPROVOROUS] = 1;
    EXPECT_TRUE(accepts_rotten_meat(true));
}

TEST_F(FoodTest, FleshJudgements)
{
    const item_record bee = flesh(MONS_KILLER_BEE);
    const item_record roach = flesh(MONS_GIANT_COCKROACH);
    const item_record mosquito = flesh(MONS_GIANT_MOSQUITO);
    const item_record ugly = flesh(MONS_UGLY_THING);
    const item_record bat = flesh(MONS_GIANT_BAT);
    EXPECT_TRUE(food_is_poisonous(bee));
    EXPECT_TRUE(food_is_contaminated(roach));
    EXPECT_TRUE(food_is_rot_inducing(mosquito));
    EXPECT_TRUE(food_is_mutagenic(ugly));
    // The cockroach belongs in this list although it is contaminated: contamination is neither
    // poison nor a danger. The pointers spare copying the items.
    for (const item_record* clean : {&bat, &roach})
    {
        EXPECT_FALSE(food_is_poisonous(*clean));
        EXPECT_FALSE(food_is_dangerous(*clean)); // contamination is no danger
    }
    EXPECT_TRUE(food_is_dangerous(bee));
    EXPECT_TRUE(food_is_dangerous(mosquito));
    EXPECT_TRUE(food_is_dangerous(ugly));

    // Other food is never flesh, whatever its monster field holds.
    const item_record bread = make_item(OBJ_FOOD, FOOD_BREAD_RATION);
    EXPECT_FALSE(food_is_poisonous(bread));
    EXPECT_FALSE(food_is_dangerous(bread));

    // Poison resistance makes poisonous flesh harmless; a ghoul's stomach
    // takes rot and mutagens.
    you.mutations[MUT_POISON_RESISTANCE] = 1;
    // The same unchanged chunks are judged again from here on, so each new answer comes from the
    // player's mutation or species and not from the flesh.
    EXPECT_FALSE(food_is_poisonous(bee));
    become(SP_GHOUL, US_HUNGRY_UNDEAD);
    EXPECT_FALSE(food_is_rot_inducing(mosquito));
    EXPECT_FALSE(food_is_mutagenic(ugly));
    EXPECT_FALSE(food_is_contaminated(roach));
}

TEST_F(FoodTest, EvilEating)
{
    const item_record human = flesh(MONS_HUMAN);
    const item_record human_corpse = flesh(MONS_HUMAN, false);
    const item_record bat = flesh(MONS_GIANT_BAT);
    EXPECT_FALSE(food_is_evil_eating(human));
    you.religion = GOD_SHINING_ONE;
    EXPECT_TRUE(food_is_evil_eating(human));
    EXPECT_TRUE(food_is_evil_eating(human_corpse));
    EXPECT_FALSE(food_is_evil_eating(bat));
    // Flesh the god forbids counts as dangerous, though a human chunk is judged here without
    // poison, rot or mutagens being involved.
    EXPECT_TRUE(food_is_dangerous(human));
    // Zin also forbids any thinking creature.
    you.religion = GOD_ZIN;
    // As a hill orc the player is no longer of the same kind as the human flesh, so the refusal
    // rests on Zin's rule about thinking creatures.
    you.species = SP_HILL_ORC;
    EXPECT_TRUE(food_is_evil_eating(human));
    EXPECT_FALSE(food_is_evil_eating(bat));
    // Under Beogh the same hill orc may eat human flesh, while orc flesh is what the god forbids.
    you.religion = GOD_BEOGH;
    EXPECT_FALSE(food_is_evil_eating(human));
    EXPECT_TRUE(food_is_evil_eating(flesh(MONS_ORC)));
}

TEST_F(FoodTest, PreferredFood)
{
    const item_record jelly = make_item(OBJ_FOOD, FOOD_ROYAL_JELLY);
    const item_record meat = make_item(OBJ_FOOD, FOOD_MEAT_RATION);
    const item_record apple = make_item(OBJ_FOOD, FOOD_APPLE);
    item_record porridge = make_item(OBJ_POTIONS, POT_PORRIDGE);
    const item_record blood = make_item(OBJ_POTIONS, POT_BLOOD);
    EXPECT_TRUE(food_is_preferred(jelly));
    // Without a diet mutation meat is merely allowed; it becomes preferred once the player is a
    // strict carnivore.
    EXPECT_FALSE(food_is_preferred(meat));
    EXPECT_FALSE(food_is_preferred(porridge)); // not yet known
    set_type_id_state(OBJ_POTIONS, POT_PORRIDGE, IDSTATE_KNOWN);
    EXPECT_TRUE(food_is_preferred(porridge));

    you.mutations[MUT_CARNIVOROUS] = 3;
    EXPECT_TRUE(food_is_preferred(meat));
    EXPECT_FALSE(food_is_preferred(apple));
    EXPECT_FALSE(food_is_preferred(porridge));
    // One diet is cleared before the other is set, so that the herbivore's answers are not mixed
    // with the carnivore's.
    you.mutations[MUT_CARNIVOROUS] = 0;
    you.mutations[MUT_HERBIVOROUS] = 3;
    EXPECT_TRUE(food_is_preferred(apple));
    EXPECT_FALSE(food_is_preferred(meat));

    become(SP_GHOUL, US_HUNGRY_UNDEAD);
    you.mutations[MUT_HERBIVOROUS] = 0;
    // For a ghoul freshness decides: the same bat chunk is preferred at 50, when rotten, and not
    // at 200.
    EXPECT_TRUE(food_is_preferred(flesh(MONS_GIANT_BAT, true, 50)));
    EXPECT_FALSE(food_is_preferred(flesh(MONS_GIANT_BAT, true, 200)));

    become(SP_VAMPIRE, US_SEMI_UNDEAD);
    EXPECT_TRUE(food_is_preferred(blood));
    EXPECT_FALSE(food_is_preferred(jelly));
    become(SP_MUMMY, US_FULLY_UNDEAD);
    EXPECT_FALSE(food_is_preferred(jelly));
}

TEST_F(FoodTest, InedibleFood)
{
    const item_record apple = make_item(OBJ_FOOD, FOOD_APPLE);
    const item_record rotten = flesh(MONS_GIANT_BAT, true, 50);
    EXPECT_FALSE(food_is_inedible(apple));
    EXPECT_TRUE(food_is_inedible(rotten));
    EXPECT_TRUE(food_is_inedible(make_item(OBJ_CORPSES, CORPSE_SKELETON)));
    // Hunger does not make food inedible.
    feed_to(11500);
    // 11500 is engorged, where can_ingest with its hunger check refuses an apple. This judgement
    // is about the food and the diet, so the apple stays edible.
    EXPECT_FALSE(food_is_inedible(apple));
    you.mutations[MUT_SAPROVOROUS] = 1;
    EXPECT_FALSE(food_is_inedible(rotten));
    you.mutations[MUT_CARNIVOROUS] = 3;
    EXPECT_TRUE(food_is_inedible(apple));

    // The carnivore and saprovore mutations are cleared, so that the vampire's answers come from
    // its own diet.
    you.mutations.init(0);
    become(SP_VAMPIRE, US_SEMI_UNDEAD);
    EXPECT_FALSE(food_is_inedible(flesh(MONS_GIANT_BAT, false)));
    EXPECT_TRUE(food_is_inedible(flesh(MONS_KILLER_BEE, false))); // no blood
    EXPECT_TRUE(food_is_inedible(apple));
    become(SP_MUMMY, US_FULLY_UNDEAD);
    EXPECT_TRUE(food_is_inedible(apple));
}

TEST_F(FoodTest, CorpseEatersForScripts)
{
    feed_to(5000);
    // At 5000 a human is refused a chunk as not hungry enough, yet the answer here is yes, since
    // only the diet is asked about.
    EXPECT_TRUE(player_can_consume_corpses()); // hunger aside
    you.mutations[MUT_HERBIVOROUS] = 3;
    EXPECT_FALSE(player_can_consume_corpses());
    you.mutations[MUT_HERBIVOROUS] = 0;
    become(SP_VAMPIRE, US_SEMI_UNDEAD);
    EXPECT_TRUE(player_can_consume_corpses());
    become(SP_MUMMY, US_FULLY_UNDEAD);
    EXPECT_FALSE(player_can_consume_corpses());
    EXPECT_EQ(messages(), "");
}
