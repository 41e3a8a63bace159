// The rotting of the pack's food: the newly-rotten smell by species and
// mutation, the slot list, and the summary of what rotted away.
#include "magic/food_rot.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "items/itemprop.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"
#include "player/species_type.h"

namespace
{
// Runs every case against the shared player pack: chunk and corpse fill slots, rot_inventory_food
// ages them, and rotten reads back what was said. An item's age sits in its special field and
// counts down by one for every 20 units of time passed in. Falling below 100 makes an item newly
// rotten, which may be reported; running out removes it or turns a corpse into a skeleton. The
// slot-list option is global, so the fixture saves it, switches it off for tests that do not
// choose it, and puts it back.
class FoodRotTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        saved_list_rotten = options.list_rotten;
        options.list_rotten = false;
    }
    void TearDown() override
    {
        options.list_rotten = saved_list_rotten;
        SpellEffectTest::TearDown();
    }
    static item_record& chunk(int slot, int age)
    {
        return give(slot, OBJ_FOOD, FOOD_CHUNK, 1, age);
    }
    static item_record& corpse(int slot, int age, int of, int sub = CORPSE_BODY)
    {
        // give rebuilds the whole record, so plus, the monster type the corpse comes from, has to
        // be set afterwards.
        item_record& item = give(slot, OBJ_CORPSES, sub, 1, age);
        item.plus = static_cast<int16_t>(of);
        return item;
    }
    // The rotten-meat messages only.
    static std::string rotten()
    {
        std::string out;
        // take drains all channels, so other messages are dropped here too and a second call sees
        // only what was said in between.
        const std::string all = take();
        size_t at = 0;
        while ((at = all.find("rotten_meat:", at)) != std::string::npos)
        {
            const size_t end = all.find('\n', at);
            // A long message is stored as several lines of the window's
            // width: they are joined again.
            if (!out.empty())
                out += " ";
            // The prefix is 12 characters long, so the text runs from at + 12 to the newline.
            // Without a final newline end is npos: substr takes the rest and the next search ends
            // the loop.
            out += all.substr(at + 12, end - at - 12);
            at = end;
        }
        return out;
    }
    bool saved_list_rotten = false;
};
} // namespace

TEST_F(FoodRotTest, TheSmellDependsOnHowThePlayerTakesToRottenMeat)
{
    // In these rows draws 0 and 4 give the same plain line, while 5, 6 and 7 follow the
    // saprovorous level: 0 and 4 are disgusted, 1 and 2 neutral, 3 hungry. Draw 6 gives "Yuck!" at
    // level 4 but "Yum-yum." at level 3.
    const struct
    {
        int draw, saprovorous;
        const char* text;
    } cases[] = {
        {0, 0, "You smell something rotten."},
        {4, 3, "You smell something rotten."},
        {5, 0, "The smell of rotting flesh makes you sick."},
        {6, 4, "You smell decay. Yuck!"},
        {7, 0, "Ugh! There is something really disgusting in your inventory."},
        {5, 1, "You smell rotting flesh."},
        {6, 2, "You smell decay."},
        {7, 1, "There is something rotten in your inventory."},
        {5, 3, "The smell of rotting flesh makes you hungry."},
        {6, 3, "You smell decay. Yum-yum."},
        {7, 3, "Wow! There is something tasty in your inventory."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(rotten_smell_text(c.draw, c.saprovorous), c.text) << c.draw << c.saprovorous;
}

TEST_F(FoodRotTest, NewlyRottenItemsAreReportedOnceBySpecies)
{
    const struct
    {
        species_type species;
        bool list;
        const char* said; // "" for silence
    } cases[] = {
        {SP_TROLL, false, ""},
        {SP_MUMMY, true, "Something in your inventory has become rotten. (slots a and c)"},
        {SP_HUMAN, true, " (slots a and c)"},
        {SP_VAMPIRE, false, "."},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        options.list_rotten = c.list;
        chunk(0, 110);
        chunk(1, 300);
        corpse(2, 105, MONS_ORC);
        // 400 units: 20 turns of rot; the first and third go below 100.
        rot_inventory_food(400);
        const std::string said = rotten();
        // A search for an empty text succeeds in any message, so silence needs a comparison of its
        // own.
        if (*c.said == '\0')
        {
            EXPECT_EQ(said, "") << c.species;
        }
        else
        {
            EXPECT_NE(said.find(c.said), std::string::npos) << c.species << " " << said;
        }
        // Twenty turns take 110 to 90 and 300 to 280; slot b stays above 100 and so is missing
        // from the expected list.
        EXPECT_EQ(you.inv[0].special, 90);
        EXPECT_EQ(you.inv[1].special, 280);
        // Rotten already: not reported again.
        rot_inventory_food(400);
        EXPECT_EQ(rotten(), "") << c.species;
        empty_player_pack();
    }
}

TEST_F(FoodRotTest, TheSummaryNamesWhatRottedAway)
{
    const struct
    {
        const char* name;
        std::function<void()> pack;
        const char* said;
    } cases[] = {
        {"two chunks and a corpse that leaves bones",
         []
         {
             chunk(0, 10);
             chunk(1, 10);
             corpse(2, 10, MONS_ORC);
         },
         "All of the chunks of flesh and corpses in your inventory have completely or partially "
         "rotted away."},
        {"a warned chunk goes unmentioned",
         []
         {
             chunk(0, 10).props["rotting_warned"] = true;
             chunk(1, 10);
         },
         "Some of the chunks of flesh in your inventory have completely rotted away."},
        {"only skeletons made", [] { corpse(0, 10, MONS_ORC); },
         "All of the corpses in your inventory have partially rotted away."},
        // The fresh chunk was counted and stayed: not all went.
        {"a boneless corpse and a skeleton beside a fresh chunk",
         []
         {
             corpse(0, 10, MONS_GIANT_ANT);
             corpse(1, 10, MONS_ORC, CORPSE_SKELETON);
             chunk(2, 500);
         },
         "Some of the skeletons and corpses in your inventory have completely rotted away."},
    };
    for (const auto& c : cases)
    {
        c.pack();
        // 1000 units are 50 turns: items of age 10 run out, while the chunk of 500 stays at 450.
        // Age 10 is below 100 from the start, so no newly-rotten line mixes with the summary and
        // the whole text can be compared.
        rot_inventory_food(1000);
        EXPECT_EQ(rotten(), c.said) << c.name;
        // The cases fill different numbers of slots, and a leftover item could turn the next "All"
        // into "Some".
        empty_player_pack();
    }
}

TEST_F(FoodRotTest, WhatRotsAwayLeavesThePackAndTooLittleTimeRotsNothing)
{
    chunk(0, 10);
    corpse(1, 10, MONS_ORC);
    corpse(2, 10, MONS_GIANT_ANT);
    // One unit short of a turn, so not even the age may change.
    rot_inventory_food(19);
    EXPECT_EQ(you.inv[0].special, 10);
    EXPECT_EQ(rotten(), "");

    rot_inventory_food(1000);
    EXPECT_EQ(you.inv[0].quantity, 0);
    EXPECT_EQ(you.inv[1].sub_type, CORPSE_SKELETON);
    EXPECT_EQ(you.inv[1].quantity, 1);
    EXPECT_EQ(you.inv[2].quantity, 0);
}
