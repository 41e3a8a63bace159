// Eating: the eat command with its pack prompt and refusals, one unit from
// the pack or the floor, the nutrition and meal of every food kind with the
// diet adjustments, and the messages that close a meal.
#include <string>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/command_type.h"
#include "game/executor.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player_rules/eating.h"
#include "player_state_fixture.h"
#include "world/env.h"

// Runs the eating rules against the global player `you` and checks what they leave behind:
// nutrition, the pack or floor stack, the turn flag, the delay queue and the message log. A meal
// feeds and queues its delay at once, while its closing words come from a separate call, so the
// tests check the two halves apart. Keys must be queued before a call that prompts. Reading
// messages() also empties the log, so each comparison covers only what was said since the last
// one.
class EatingTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        empty_player_pack();
        // Pauses are off, since a "--more--" would take keys queued for the eat prompt.
        options.show_more_prompt = false;
        reset_level();
        // Set after reset_level, so that the cell underfoot is plain floor for the tests that drop
        // items there.
        grd(you.position) = DNGN_FLOOR;
        // The base for the sums below: an apple's 700 makes 5700, a sausage's 1200 makes 6200.
        feed(5000);
    }
    void TearDown() override
    {
        // Keys a test left unread must not answer a prompt in the next one.
        reset_key_buffer();
        PlayerStateTest::TearDown();
    }

    // Hunger state is stored beside nutrition, not worked out on reading, so both are set
    // together; changing one alone would leave them in disagreement.
    static void feed(int nutrition)
    {
        you.nutrition = nutrition;
        you.hunger_state = static_cast<uint8_t>(hunger_state_for(nutrition));
    }
    // Overwrites whatever the slot held. The reference returned points into the pack itself, so a
    // test can go on to age the item or give it a monster kind.
    static item_record& carry(int slot, item_class_type cls, int sub, int quantity = 1)
    {
        item_record& item = you.inv[slot];
        item = make_item(cls, sub);
        item.quantity = static_cast<short>(quantity);
        // A carried item keeps its own slot in link and a position off the map.
        item.link = static_cast<short>(slot);
        item.pos = coord_def(-1, -1);
        return item;
    }
    // Replaces the queued keys instead of adding to them, so only this call's keys answer the next
    // prompt.
    static void type(const std::string& keys)
    {
        reset_key_buffer();
        // The cast keeps a char above 127 from becoming a negative key where char is signed.
        for (char key : keys)
            add_key_to_buffer(static_cast<unsigned char>(key));
    }
};

TEST_F(EatingTest, EatingFromThePackPrompt)
{
    carry(0, OBJ_WEAPONS, 0);
    carry(1, OBJ_FOOD, FOOD_APPLE, 3);
    // Letters follow slots, so "b" is slot 1, the apples. The weapon in slot 0 shows that the
    // letter comes from the slot and not from the place among the edible items.
    type("b");
    EXPECT_TRUE(eat_food());
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(you.inv[1].quantity, 2);
    EXPECT_EQ(you.nutrition, 5700);
    ASSERT_EQ(you.delay_queue.size(), 1u);
    EXPECT_EQ(you.delay_queue[0].type, DELAY_EAT);
    // An apple is a one-turn meal; the rations take 3.
    EXPECT_EQ(you.delay_queue[0].duration, 1);
    // parm1 and parm2 are what finish_eating_messages is given at the end. An ordinary food has 0
    // here and its kind in parm2; the chunk test passes a number and -1 instead.
    EXPECT_EQ(you.delay_queue[0].parm1, 0);
    EXPECT_EQ(you.delay_queue[0].parm2, FOOD_APPLE);
    EXPECT_EQ(messages(), ""); // the nutrition's own sentence is held back

    // The meal's end.
    finish_eating_messages(you.delay_queue[0].parm1, you.delay_queue[0].parm2);
    EXPECT_EQ(messages(), "plain:You finish eating.\nplain:Mmmm... Yummy apple.\n");
}

// The same path entered through the command dispatcher. The only sausage goes, so the slot becomes
// invalid instead of holding a stack of 0.
TEST_F(EatingTest, TheEatCommandKey)
{
    carry(0, OBJ_FOOD, FOOD_SAUSAGE);
    type("a");
    execute_command(CMD_EAT);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_EQ(you.nutrition, 6200);
}

TEST_F(EatingTest, LastUnitLeavesThePack)
{
    carry(4, OBJ_FOOD, FOOD_MEAT_RATION);
    // Giving the slot skips the prompt, so no key is queued. The ration feeds its full 5000 at
    // once, 5000 to 10000, although the meal lasts 3 turns.
    EXPECT_TRUE(eat_food(4));
    EXPECT_FALSE(is_valid_item(you.inv[4]));
    EXPECT_EQ(you.delay_queue.at(0).duration, 3);
    EXPECT_EQ(you.nutrition, 10000);
}

// The limit lies between 10999, where eating is still allowed, and 11000, where it is refused. The
// first call eats the only apple, so the refusal for fullness also has to come before the one for
// an empty pack.
TEST_F(EatingTest, TooFullToEat)
{
    carry(0, OBJ_FOOD, FOOD_APPLE);
    feed(10999);
    type("a");
    EXPECT_TRUE(eat_food());
    feed(11000);
    // Wipes the traces of the first meal, so that the checks below speak of the refused call
    // alone.
    you.turn_is_over = false;
    you.delay_queue.clear();
    messages();
    EXPECT_FALSE(eat_food());
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_TRUE(you.delay_queue.empty());
    EXPECT_EQ(messages(), "plain:You're too full to eat anything.\n");

    // Species and undead state are separate fields, so a test that changes one sets the other too.
    // Only the verb of the refusal changes for a vampire.
    you.species = SP_VAMPIRE;
    you.is_undead = US_SEMI_UNDEAD;
    EXPECT_FALSE(eat_food());
    EXPECT_EQ(messages(), "plain:You're too full to drain anything.\n");
}

// Goes through the refusals in turn. None of them may spend the turn, use up the apple or queue a
// delay, which is why the turn flag is never reset between them.
TEST_F(EatingTest, Refusals)
{
    // Nothing carried.
    EXPECT_FALSE(eat_food());
    EXPECT_EQ(messages(), "plain:You aren't carrying anything.\n");

    // The fully undead cannot eat at all.
    carry(0, OBJ_FOOD, FOOD_APPLE);
    you.species = SP_MUMMY;
    you.is_undead = US_FULLY_UNDEAD;
    EXPECT_FALSE(eat_food());
    EXPECT_EQ(messages(), "plain:You can't eat.\n");
    // Back to a living Human, or the refusals below would stop at "You can't eat."
    you.species = SP_HUMAN;
    you.is_undead = US_LIVING;

    // A cancelled prompt ("Okay, then." goes to the prompt line only).
    type("\x1b");
    EXPECT_FALSE(eat_food());
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.inv[0].quantity, 1);

    // Something that is not food.
    carry(1, OBJ_WEAPONS, 0);
    // A slot number names the item directly, while -1 further down asks through the prompt.
    EXPECT_FALSE(eat_from_pack_menu(1));
    EXPECT_EQ(messages(), "plain:You can't eat that!\n");

    // The diet says no: nothing used, no time taken.
    you.mutations[MUT_CARNIVOROUS] = 3;
    // A level 3 carnivore would still get 100 from an apple by the nutrition table, so this
    // refusal comes from the diet and not from an empty meal.
    EXPECT_FALSE(eat_from_pack_menu(0));
    EXPECT_EQ(messages(), "plain:Sorry, you're a carnivore.\n");
    // ... and the prompt offers nothing the diet refuses.
    EXPECT_FALSE(eat_from_pack_menu(-1));
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(you.inv[0].quantity, 1);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_TRUE(you.delay_queue.empty());
}

TEST_F(EatingTest, VampiresDrainCorpsesOnly)
{
    you.species = SP_VAMPIRE;
    you.is_undead = US_SEMI_UNDEAD;
    carry(0, OBJ_FOOD, FOOD_APPLE);
    // A vampire gets past the check that stops a mummy, and is refused over the kind of food
    // instead.
    EXPECT_FALSE(eat_from_pack_menu(0));
    EXPECT_EQ(messages(), "plain:You crave blood!\n");
}

TEST_F(EatingTest, EatingFromTheFloor)
{
    item_record bread = make_item(OBJ_FOOD, FOOD_BREAD_RATION);
    bread.quantity = 2;
    // Asserted, because the index read next would mean nothing if the bread had not landed.
    ASSERT_TRUE(move_item_to_cell(bread, you.pos()));
    // Kept so that the stack can be checked after the first unit is eaten, when it is still on the
    // floor.
    const int index = igrd(you.pos());
    eat_floor_item(index);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(mitm[index].quantity, 1);
    // 5000 + 4400 for one unit, which stays under the 11000 limit, so the second ration is
    // accepted as well.
    EXPECT_EQ(you.nutrition, 9400);
    eat_floor_item(index);
    // With the last unit eaten the item leaves the cell's list instead of lying there with
    // quantity 0.
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);

    // A living player does not feed on a corpse on the floor.
    item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY, 0, 200);
    corpse.plus = MONS_GIANT_BAT;
    ASSERT_TRUE(move_item_to_cell(corpse, you.pos()));
    // The bread has already ended the turn, so without this the corpse check would fail whatever
    // happened.
    you.turn_is_over = false;
    eat_floor_item(igrd(you.pos()));
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_NE(igrd(you.pos()), NON_ITEM);
}

TEST_F(EatingTest, RottenChunksNeedATasteForThem)
{
    item_record& chunk = carry(0, OBJ_FOOD, FOOD_CHUNK);
    chunk.plus = MONS_GIANT_BAT;
    chunk.special = 50; // rotten
    you.turn_is_over = false;
    // Goes straight to the slot, and the refusal still comes, so the check for rot does not depend
    // on the menu.
    eat_pack_item(0);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.inv[0].quantity, 1);
    EXPECT_EQ(messages(), "plain:You refuse to eat that rotten meat.\n");
}

// Each diet level moves the nutrition by a fixed step for the food. A meat ration of 5000 gains
// 500 per carnivore level (5500, 6000, 6500) and loses 1500 per herbivore level (3500, 2000, 500).
TEST_F(EatingTest, NutritionByDietLevel)
{
    struct diet_case
    {
        int food;
        int plain;
        int carnivore[3];
        int herbivore[3];
    } cases[] = {
        {FOOD_MEAT_RATION, 5000, {5500, 6000, 6500}, {3500, 2000, 500}},
        {FOOD_BREAD_RATION, 4400, {3400, 2400, 1400}, {4900, 5400, 5900}},
        {FOOD_PEAR, 700, {500, 300, 100}, {900, 1100, 1300}},
        {FOOD_APPLE, 700, {500, 300, 100}, {900, 1100, 1300}},
        {FOOD_APRICOT, 700, {500, 300, 100}, {900, 1100, 1300}},
        {FOOD_CHOKO, 600, {400, 200, 0}, {800, 1000, 1200}},
        {FOOD_RAMBUTAN, 600, {400, 200, 0}, {800, 1000, 1200}},
        {FOOD_LYCHEE, 600, {400, 200, 0}, {800, 1000, 1200}},
        {FOOD_SNOZZCUMBER, 1500, {1300, 1100, 900}, {1700, 1900, 2100}},
        {FOOD_ORANGE, 1000, {700, 400, 100}, {1300, 1600, 1900}},
        {FOOD_BANANA, 1000, {700, 400, 100}, {1300, 1600, 1900}},
        {FOOD_LEMON, 1000, {700, 400, 100}, {1300, 1600, 1900}},
        {FOOD_STRAWBERRY, 200, {150, 100, 50}, {250, 300, 350}},
        {FOOD_GRAPE, 100, {80, 60, 40}, {120, 140, 160}},
        {FOOD_SULTANA, 70, {50, 30, 10}, {90, 110, 130}},
        {FOOD_HONEYCOMB, 2000, {2000, 2000, 2000}, {2000, 2000, 2000}},
        {FOOD_ROYAL_JELLY, 5000, {5000, 5000, 5000}, {5000, 5000, 5000}},
        {FOOD_PIZZA, 1500, {1500, 1500, 1500}, {1500, 1500, 1500}},
        {FOOD_CHEESE, 1200, {1200, 1200, 1200}, {1200, 1200, 1200}},
        {FOOD_BEEF_JERKY, 1500, {1700, 1900, 2100}, {1300, 1100, 900}},
        {FOOD_SAUSAGE, 1200, {1400, 1600, 1800}, {1000, 800, 600}},
    };
    for (const diet_case& c : cases)
    {
        // Adds the food's number to a failure, since all rows share the same checks.
        SCOPED_TRACE(c.food);
        you.mutations.init(0);
        EXPECT_EQ(non_chunk_food_nutrition(c.food), c.plain);
        // Relies on the order of the food enum: kinds up to the bread ration take 3 turns, later
        // ones 1.
        const int turns = c.food <= FOOD_BREAD_RATION ? 3 : 1;
        EXPECT_EQ(non_chunk_food_turns(c.food), turns);
        for (int level = 1; level <= 3; ++level)
        {
            // Cleared before each measurement, so that the two diets are never in force together.
            you.mutations.init(0);
            you.mutations[MUT_CARNIVOROUS] = static_cast<unsigned char>(level);
            EXPECT_EQ(non_chunk_food_nutrition(c.food), c.carnivore[level - 1]);
            you.mutations.init(0);
            you.mutations[MUT_HERBIVOROUS] = static_cast<unsigned char>(level);
            EXPECT_EQ(non_chunk_food_nutrition(c.food), c.herbivore[level - 1]);
        }
    }
    // The loop leaves herbivore level 3 set, and a chunk still gives 0: this function does not
    // supply a chunk's nutrition.
    EXPECT_EQ(non_chunk_food_nutrition(FOOD_CHUNK), 0);
}

TEST_F(EatingTest, AMealThatFeedsNothingQueuesNothing)
{
    you.mutations[MUT_CARNIVOROUS] = 3;
    eat_non_chunk_food(OBJ_FOOD, FOOD_CHOKO); // 600 - 3 * 200
    EXPECT_TRUE(you.delay_queue.empty());
    EXPECT_EQ(you.nutrition, 5000);
    // Water and a chunk feed nothing by this route either, so the queue must still be empty after
    // both.
    eat_non_chunk_food(OBJ_POTIONS, POT_WATER);
    eat_non_chunk_food(OBJ_FOOD, FOOD_CHUNK);
    EXPECT_TRUE(you.delay_queue.empty());
}

TEST_F(EatingTest, TasteMessages)
{
    // A nullptr means that the diet leaves the plain sentence unchanged.
    struct taste
    {
        int food;
        const char* plain;
        const char* carnivore;
        const char* herbivore;
    } tastes[] = {
        {FOOD_MEAT_RATION, "That meat ration really hit the spot!", nullptr,
         "Blech - you need greens!"},
        {FOOD_SAUSAGE, "That sausage was delicious!", nullptr, "Blech - you need greens!"},
        {FOOD_BREAD_RATION, "That bread ration really hit the spot!", "Blech - you need meat!",
         nullptr},
        {FOOD_PEAR, "Mmmm... Yummy pear.", "Blech - you need meat!", nullptr},
        {FOOD_APRICOT, "Mmmm... Yummy apricot.", "Blech - you need meat!", nullptr},
        {FOOD_CHOKO, "That choko was very bland.", "Blech - you need meat!", nullptr},
        {FOOD_SNOZZCUMBER, "That snozzcumber tasted truly putrid!", "Blech - you need meat!",
         nullptr},
        {FOOD_STRAWBERRY, "That strawberry was delicious!", "Blech - you need meat!", nullptr},
        {FOOD_RAMBUTAN, "That rambutan was delicious!", "Blech - you need meat!", nullptr},
        {FOOD_LEMON, "That lemon was rather sour... but delicious nonetheless!",
         "Blech - you need meat!", nullptr},
        {FOOD_GRAPE, "That grape was delicious!", "Blech - you need meat!", nullptr},
        {FOOD_SULTANA, "That sultana was delicious! (but very small)", "Blech - you need meat!",
         nullptr},
        {FOOD_LYCHEE, "That lychee was delicious!", "Blech - you need meat!", nullptr},
        {FOOD_HONEYCOMB, "That honeycomb was delicious.", "That honeycomb was delicious.",
         "That honeycomb was delicious."},
    };
    for (const taste& t : tastes)
    {
        SCOPED_TRACE(t.food);
        you.mutations.init(0);
        food_taste_message(t.food);
        EXPECT_EQ(messages(), std::string("plain:") + t.plain + "\n");
        // One level is enough to change the words, even where the food still feeds well.
        you.mutations[MUT_CARNIVOROUS] = 1;
        food_taste_message(t.food);
        EXPECT_EQ(messages(), std::string("plain:") + (t.carnivore ? t.carnivore : t.plain) + "\n");
        // The carnivore level goes back to 0 first, so the herbivore's answer is not mixed with
        // it.
        you.mutations[MUT_CARNIVOROUS] = 0;
        you.mutations[MUT_HERBIVOROUS] = 1;
        food_taste_message(t.food);
        EXPECT_EQ(messages(), std::string("plain:") + (t.herbivore ? t.herbivore : t.plain) + "\n");
    }
}

TEST_F(EatingTest, DrawnTasteMessagesStayWithinTheirTexts)
{
    // The texts are drawn at random, so many rounds are needed for every variant looked for below
    // to turn up.
    for (int i = 0; i < 40; ++i)
    {
        food_taste_message(FOOD_ORANGE);
        food_taste_message(FOOD_BEEF_JERKY);
        food_taste_message(FOOD_CHEESE);
        food_taste_message(FOOD_PIZZA);
    }
    // Read once and kept, because a second read would find the log empty.
    const std::string all = messages();
    // The newline after the exclamation mark matters: without it the longer peel sentence would
    // match too.
    EXPECT_NE(all.find("plain:That orange was delicious!\n"), std::string::npos);
    EXPECT_NE(all.find("plain:That orange was delicious! Even the peel tasted good!\n"),
              std::string::npos);
    EXPECT_NE(all.find("plain:That beef jerky was jerk-a-riffic!\n"), std::string::npos);
    EXPECT_NE(all.find("plain:Mmm...Cheddar.\n"), std::string::npos);
    // The space after the dots keeps the Cheddar line from counting as a pizza.
    EXPECT_NE(all.find("plain:Mmm... "), std::string::npos);

    // A carnivore's pizza is always meaty, and never a "Blech".
    you.mutations[MUT_CARNIVOROUS] = 3;
    for (int i = 0; i < 30; ++i)
        food_taste_message(FOOD_PIZZA);
    const std::string meaty = messages();
    EXPECT_EQ(meaty.find("Vegetable"), std::string::npos);
    EXPECT_EQ(meaty.find("Ham"), std::string::npos);
    EXPECT_EQ(meaty.find("Blech"), std::string::npos);
}

TEST_F(EatingTest, PizzaOptionIsPrintedAsText)
{
    // The player's text has to reach the log as data. Used as a format string, its %s and %n would
    // look for arguments that nobody passed.
    options.pizza = "%s%n 100%";
    for (int i = 0; i < 20; ++i)
        food_taste_message(FOOD_PIZZA);
    // The option is one of several draws, so it has to appear at least once in the 20; the full
    // stop is added after it.
    EXPECT_NE(messages().find("plain:Mmm... %s%n 100%.\n"), std::string::npos);
}

TEST_F(EatingTest, RoyalJellyRestoresEveryStat)
{
    // Strength is 5 short and dexterity 2 short, so both must rise all the way to 14, not by one
    // point. Intelligence is already full and gets no message.
    you.stat_str_max = you.stat_int_max = you.stat_dex_max = 14;
    you.stat_str = 9;
    you.stat_dex = 12;
    you.stat_int = 14;
    food_taste_message(FOOD_ROYAL_JELLY);
    EXPECT_EQ(you.stat_str, 14);
    EXPECT_EQ(you.stat_dex, 14);
    // Restoring all three stats speaks on the plain channel.
    EXPECT_EQ(messages(), "plain:That royal jelly was delicious!\n"
                          "plain:You feel your strength returning.\n"
                          "plain:You feel your dexterity returning.\n");
    EXPECT_EQ(non_chunk_food_nutrition(FOOD_ROYAL_JELLY), 5000);
}

TEST_F(EatingTest, ClosingMessagesOfAChunk)
{
    // With -1 as the kind no taste sentence follows, only a remark on a small meal. 349 still
    // earns the second remark and 350 none.
    finish_eating_messages(149, -1);
    EXPECT_EQ(messages(), "plain:You finish eating.\nplain:That was extremely unsatisfying.\n");
    finish_eating_messages(349, -1);
    EXPECT_EQ(messages(), "plain:You finish eating.\nplain:That was not very filling.\n");
    finish_eating_messages(350, -1);
    EXPECT_EQ(messages(), "plain:You finish eating.\n");
    // 0 is the value an ordinary food carries, so it is silent instead of counting as the smallest
    // chunk.
    finish_eating_messages(0, -1);
    EXPECT_EQ(messages(), "plain:You finish eating.\n");
}
