// A vampire's drink: the refusals, its length from the corpse's weight, the
// blood's effect in slices at the start, on each turn and at the end, and
// the healing of human and elf blood.
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "food_fixture.h"
#include "item_rules/corpses.h"
#include "player/player_stats.h"
#include "player/species_type.h"
#include "player_rules/chunk_effects.h"
#include "player_rules/vampire_feed.h"

class VampireFeedTest : public FoodTest
{
protected:
    void SetUp() override
    {
        FoodTest::SetUp();
        make_vampire(12);
        feed(3000);
    }
};

TEST_F(VampireFeedTest, TheDrinkLastsByTheCorpsesWeight)
{
    // weight / 450 + 1, the turns past 6 at half rate, at most 12: the
    // numbers the species table gives for a light and a heavy corpse.
    int light = -1;
    int heavy = -1;
    for (int type = 0; type < NUM_MONSTERS && (light < 0 || heavy < 0); ++type)
    {
        if (!species_row(type))
            continue;
        if (light < 0 && mons_type_weight(type) > 0 && mons_type_weight(type) < 450)
            light = type;
        if (heavy < 0 && mons_type_weight(type) >= 9000)
            heavy = type;
    }
    ASSERT_GE(light, 0);
    EXPECT_EQ(vampire_feeding_turns(light), 1);
    if (heavy >= 0)
    {
        EXPECT_EQ(vampire_feeding_turns(heavy), 12);
    }
    // The rounding steps of the diminishing value itself.
    EXPECT_EQ(diminishing_value(2, 6, 6, 12, 12), 2);
    EXPECT_EQ(diminishing_value(21, 6, 6, 12, 12), 12);
}

TEST_F(VampireFeedTest, BloodlessAndRottenCorpsesAreRefused)
{
    int bloodless = -1;
    for (int type = 0; type < NUM_MONSTERS; ++type)
        if (species_row(type) && mons_type_corpse_kind(type) != CHUNK_NONE
            && !mons_type_has_blood(type))
        {
            bloodless = type;
            break;
        }
    ASSERT_GE(bloodless, 0);
    carry(0, corpse_of(bloodless));
    EXPECT_FALSE(start_vampire_feeding(0, true));
    EXPECT_EQ(messages(), "plain:There is no blood in this body!\n");

    carry(1, corpse_of(type_with(CHUNK_CLEAN), 50));
    EXPECT_FALSE(start_vampire_feeding(1, true));
    EXPECT_EQ(messages(), "plain:It's not fresh enough.\n");
    EXPECT_TRUE(you.delay_queue.empty());
}

TEST_F(VampireFeedTest, CleanBloodFeedsInSlicesAndHealsAtTheEnd)
{
    const int type = type_with(CHUNK_CLEAN);
    const int index = drop_here(corpse_of(type));
    const int turns = vampire_feeding_turns(type);
    const int slice = 1000 * num_blood_potions_from_corpse(type) / (turns + 1);

    ASSERT_TRUE(start_vampire_feeding(index, false));
    EXPECT_EQ(you.nutrition, 3000 + slice);
    ASSERT_EQ(you.delay_queue.size(), 1u);
    const delay_queue_entry entry = you.delay_queue[0];
    EXPECT_EQ(entry.type, DELAY_VAMPIRE_FEED);
    EXPECT_EQ(entry.duration, turns);
    EXPECT_EQ(entry.parm1, 0);
    EXPECT_EQ(entry.parm2, index);
    EXPECT_EQ(messages().substr(0, 39), "plain:This warm blood tastes delicious!");

    // A turn's drink gives a slice quietly.
    EXPECT_TRUE(vampire_blood_effect(mitm[index], 0));
    EXPECT_EQ(you.nutrition, 3000 + 2 * slice);
    EXPECT_EQ(messages(), "");

    // The end heals a fresh corpse's drinker by 1 and feeds no more.
    you.hp = 1;
    EXPECT_TRUE(vampire_blood_effect(mitm[index], 1));
    EXPECT_EQ(you.hp, 2);
    EXPECT_EQ(you.nutrition, 3000 + 2 * slice);
}

TEST_F(VampireFeedTest, TheQueuedDrinkRunsTurnByTurnToItsEnd)
{
    const int type = type_with(CHUNK_CLEAN);
    const int index = drop_here(corpse_of(type));
    // Zin takes twice the drink's weight of 8 when it is over.
    you.religion = GOD_ZIN;
    you.piety = 100;
    you.piety_bank = 0;
    ASSERT_TRUE(start_vampire_feeding(index, false));
    const int turns = you.delay_queue[0].duration;
    const int after_start = you.nutrition;
    messages();
    for (int turn = 0; turn < turns + 2 && !you.delay_queue.empty(); ++turn)
        run_delay_turn();
    EXPECT_TRUE(you.delay_queue.empty());
    EXPECT_GT(you.nutrition, after_start);
    const std::string said = messages();
    EXPECT_NE(said.find("multiturn:You continue drinking."), std::string::npos) << said;
    EXPECT_NE(said.find("plain:You finish drinking."), std::string::npos) << said;
    EXPECT_EQ(100 - (you.piety - you.piety_bank), 16);
    you.religion = GOD_NO_GOD;
    // The corpse is used up or left as a skeleton.
    EXPECT_TRUE(!is_valid_item(mitm[index]) || mitm[index].sub_type == CORPSE_SKELETON);
}

TEST_F(VampireFeedTest, HumanBloodHealsByTheDrinkersLevel)
{
    // Level 12 and 5 slices: heal 5, one point on every call, nothing more
    // at the end.
    const int turns = vampire_feeding_turns(MONS_HUMAN);
    const int slices = turns + 1;
    const item_record corpse = corpse_of(MONS_HUMAN);
    you.hp = 1;
    const int heal = 12 / 3 + 1;
    vampire_blood_effect(corpse, -1);
    EXPECT_EQ(messages().substr(0, 46), "plain:This warm blood tastes really delicious!");
    if (heal >= slices)
    {
        EXPECT_EQ(you.hp, 1 + heal / slices);
    }
    vampire_blood_effect(corpse, 1);
    const int at_end = heal > slices ? heal % slices : heal >= slices ? heal / slices : 0;
    if (heal >= slices)
    {
        EXPECT_EQ(you.hp, 1 + heal / slices + at_end);
    }

    // A low-level drinker heals by chance only: never more than 1 a call.
    you.experience_level = 3;
    you.hp = 1;
    for (int i = 0; i < 10; ++i)
        vampire_blood_effect(corpse, 0);
    EXPECT_LE(you.hp, 11);
    EXPECT_GT(you.hp, 1);
    messages();

    // Blood that has begun to turn heals nothing.
    you.hp = 1;
    vampire_blood_effect(corpse_of(MONS_HUMAN, 120), -1);
    EXPECT_EQ(you.hp, 1);
    EXPECT_EQ(messages(), "");
}

TEST_F(VampireFeedTest, ElfBloodRestoresMagicAtTheEnd)
{
    const item_record corpse = corpse_of(MONS_ELF);
    vampire_blood_effect(corpse, -1);
    EXPECT_EQ(messages().substr(0, 49), "plain:This warm blood tastes magically delicious!");
    you.hp = 1;
    vampire_blood_effect(corpse, 1);
    EXPECT_EQ(you.hp, 2);
}

TEST_F(VampireFeedTest, BadBloodActsAsTheFleshWould)
{
    // Contaminated blood is half as filling, said once.
    const int contaminated = type_with(CHUNK_CONTAMINATED);
    const item_record dirty = corpse_of(contaminated);
    const int slices = vampire_feeding_turns(contaminated) + 1;
    const int full = 1000 * num_blood_potions_from_corpse(contaminated, CHUNK_CONTAMINATED);
    int gained = 0;
    // The contaminated kind turns clean by chance; find a call that kept it.
    for (int i = 0; i < 40; ++i)
    {
        const int before = you.nutrition;
        vampire_blood_effect(dirty, -1);
        const std::string said = messages();
        if (said.find("Somehow this blood was not very filling!") != std::string::npos)
        {
            gained = you.nutrition - before;
            break;
        }
    }
    EXPECT_EQ(gained, full / 2 / slices);

    // Poisonous blood costs nutrition, poisons and ends the drink at once.
    const int poisonous = type_with(CHUNK_POISONOUS);
    const int index = drop_here(corpse_of(poisonous));
    // Well fed: the thirst that would make a vampire resist poison does not
    // come with the spent blood.
    feed(9000);
    EXPECT_TRUE(start_vampire_feeding(index, false));
    EXPECT_TRUE(you.delay_queue.empty());
    EXPECT_LT(you.nutrition, 9000);
    EXPECT_GT(you.duration[DUR_POISONING], 0);
    EXPECT_NE(messages().find("plain:Blech - this blood tastes nasty!"), std::string::npos);

    // Mutagenic blood mutates on every call.
    const int mutagenic = type_with(CHUNK_MUTAGENIC);
    const item_record weird = corpse_of(mutagenic);
    // Zin judges each call as a deliberate mutation of weight 10.
    you.religion = GOD_ZIN;
    you.piety = 100;
    you.piety_bank = 0;
    vampire_blood_effect(weird, -1);
    EXPECT_EQ(100 - (you.piety - you.piety_bank), 10);
    vampire_blood_effect(weird, 0);
    EXPECT_EQ(100 - (you.piety - you.piety_bank), 20);
    messages();
    you.religion = GOD_NO_GOD;
}
