// Chunks of flesh: the effect the player's body makes of them, the meal's
// nutrition and messages, its harm and the gods' judgement, and the healing
// that flesh gives a ghoul.
#include <gtest/gtest.h>

#include "food_fixture.h"
#include "items/identify.h"
#include "player/conduct_turns.h"
#include "player/mutation.h"
#include "player/player_stats.h"
#include "player/species_type.h"
#include "player_rules/chunk_effects.h"
#include "xom_probe.h"

// Exercises what flesh becomes for a given eater and what eating it then does.
// effective_chunk_effect turns a chunk's kind and rottenness into the kind this body experiences;
// eat_chunk takes such a kind as given and handles nutrition, taste, harm and divine judgement.
// The tests change the global player directly, call one of these, then read the counters, the
// message log and the queue, where a new entry is the sign that the flesh was eaten. Some results
// are random, so those are counted over many calls.
class ChunkEffectsTest : public FoodTest
{
};

TEST_F(ChunkEffectsTest, TheBodyBendsTheEffect)
{
    struct
    {
        const char* who;
        int effect;
        bool rotten;
        int expected;
    } cases[] = {
        {"plain", CORPSE_EFFECT_CLEAN, false, CORPSE_EFFECT_CLEAN},
        {"plain", CORPSE_EFFECT_CLEAN, true, CORPSE_EFFECT_ROTTEN},
        {"plain", CORPSE_EFFECT_MUTAGEN, true, CORPSE_EFFECT_BAD_MUTAGEN},
        {"plain", CORPSE_EFFECT_POISONOUS, true, CORPSE_EFFECT_POISONOUS},
        {"plain", CORPSE_EFFECT_ROT, true, CORPSE_EFFECT_ROT},
        {"rpois", CORPSE_EFFECT_POISONOUS, false, CORPSE_EFFECT_CLEAN},
        // Cleaned first, then rotten like any clean flesh.
        {"rpois", CORPSE_EFFECT_POISONOUS, true, CORPSE_EFFECT_ROTTEN},
        {"ghoul", CORPSE_EFFECT_ROT, false, CORPSE_EFFECT_CLEAN},
        {"ghoul", CORPSE_EFFECT_MUTAGEN, false, CORPSE_EFFECT_CLEAN},
        {"ghoul", CORPSE_EFFECT_POISONOUS, false, CORPSE_EFFECT_POISONOUS},
        {"sap3", CORPSE_EFFECT_CLEAN, true, CORPSE_EFFECT_ROTTEN},
        {"sap3", CORPSE_EFFECT_ROTTEN, false, CORPSE_EFFECT_ROTTEN},
    };
    for (const auto& c : cases)
    {
        // Species and both mutations go back to plain before a row applies its own, so no row
        // inherits a trait from the one above. The ghoul rows thus have no poison resistance,
        // which is why poisonous flesh stays poisonous there.
        you.species = SP_HUMAN;
        you.mutations[MUT_POISON_RESISTANCE] = 0;
        you.mutations[MUT_SAPROVOROUS] = 0;
        if (std::string(c.who) == "rpois")
            you.mutations[MUT_POISON_RESISTANCE] = 1;
        else if (std::string(c.who) == "ghoul")
            you.species = SP_GHOUL;
        else if (std::string(c.who) == "sap3")
            you.mutations[MUT_SAPROVOROUS] = 3;
        EXPECT_EQ(effective_chunk_effect(c.effect, c.rotten), c.expected)
            << c.who << " " << c.effect << (c.rotten ? " rotten" : "");
    }
}

TEST_F(ChunkEffectsTest, SaprovoresAndTheGourmandMoveFleshBetweenKinds)
{
    // Contaminated flesh stays so one time in 3 for a plain stomach, one in
    // 15 and one in 45 at the first two saprovorous levels.
    struct
    {
        // The bounds say how many of 1000 calls may leave contaminated flesh contaminated, both
        // exclusive. The odds give about 333, 67 and 22, and the wide margins keep an unlucky run
        // from failing.
        int sap;
        int low;
        int high;
    } odds[] = {{0, 200, 470}, {1, 30, 110}, {2, 5, 50}};
    for (const auto& o : odds)
    {
        you.mutations[MUT_SAPROVOROUS] = static_cast<uint8_t>(o.sap);
        int stayed = 0;
        int rotten_cleaned = 0;
        for (int i = 0; i < 1000; ++i)
        {
            stayed += effective_chunk_effect(CORPSE_EFFECT_CONTAMINATED, false)
                      == CORPSE_EFFECT_CONTAMINATED;
            rotten_cleaned += effective_chunk_effect(CORPSE_EFFECT_ROTTEN, false)
                              == CORPSE_EFFECT_CLEAN;
        }
        EXPECT_GT(stayed, o.low) << o.sap;
        EXPECT_LT(stayed, o.high) << o.sap;
        // Rotten flesh turning clean needs some saprovory: it must never happen at level 0 and
        // must happen in more than 700 of the 1000 calls at levels 1 and 2.
        if (o.sap == 0)
            EXPECT_EQ(rotten_cleaned, 0);
        else
            EXPECT_GT(rotten_cleaned, 700) << o.sap;
    }

    // The amulet at full build-up: contaminated flesh is clean below the
    // third level, and clean flesh contaminated at it.
    wear_amulet(AMU_THE_GOURMAND);
    you.duration[DUR_GOURMAND] = 200;
    you.mutations[MUT_SAPROVOROUS] = 0;
    // Twenty calls, because a plain stomach already finds such flesh clean two times in three;
    // passing all twenty by luck has a chance of about 1 in 3300.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(effective_chunk_effect(CORPSE_EFFECT_CONTAMINATED, false), CORPSE_EFFECT_CLEAN);
    you.mutations[MUT_SAPROVOROUS] = 3;
    EXPECT_EQ(effective_chunk_effect(CORPSE_EFFECT_CLEAN, false), CORPSE_EFFECT_CONTAMINATED);

    // The gourmand mutation does the same with no amulet worn.
    you.equip[EQ_AMULET] = -1;
    you.mutations[MUT_SAPROVOROUS] = 0;
    you.mutations[MUT_GOURMAND] = 1;
    EXPECT_EQ(effective_chunk_effect(CORPSE_EFFECT_CONTAMINATED, false), CORPSE_EFFECT_CLEAN);
    you.mutations[MUT_GOURMAND] = 0;
}

// Flesh asks only whether an amulet of the gourmand is worn, known or not;
// eating never identifies it.
TEST_F(ChunkEffectsTest, AnUnknownGourmandAmuletWorksUnidentified)
{
    set_type_id_state(OBJ_JEWELLERY, AMU_THE_GOURMAND, IDSTATE_UNKNOWN);
    const item_record& amulet = wear_amulet(AMU_THE_GOURMAND);
    // The test proves nothing unless the amulet starts out unidentified, so a failure here stops
    // it.
    ASSERT_FALSE(type_is_identified(amulet));
    you.duration[DUR_GOURMAND] = 200;
    EXPECT_EQ(effective_chunk_effect(CORPSE_EFFECT_CONTAMINATED, false), CORPSE_EFFECT_CLEAN);
    EXPECT_FALSE(type_is_identified(amulet));

    feed(5000);
    you.delay_queue.clear();
    eat_chunk(CORPSE_EFFECT_CLEAN, false, 0);
    // The full 1000 on a satiated stomach, where plain flesh gives 47, shows the unidentified
    // amulet at work.
    EXPECT_EQ(you.nutrition, 6000);
    EXPECT_FALSE(type_is_identified(amulet));
    EXPECT_NE(get_type_id_state(OBJ_JEWELLERY, AMU_THE_GOURMAND), IDSTATE_KNOWN);
    EXPECT_EQ(messages().find("amulet"), std::string::npos);
}

TEST_F(ChunkEffectsTest, NutritionFollowsHungerTasteAndHerbivory)
{
    EXPECT_EQ(herbivore_scaled_nutrition(47), 47);
    // Each level keeps four fifths and rounds down before the next: 47 gives 37.6, so 37, then
    // 29.6, so 29. Scaling once by 16/25 would give 30.
    you.mutations[MUT_HERBIVOROUS] = 2;
    EXPECT_EQ(herbivore_scaled_nutrition(47), 29); // 47 -> 37 -> 29
    you.mutations[MUT_HERBIVOROUS] = 0;

    struct
    {
        int nutrition; // the counter before the meal
        int herbivore;
        bool gourmand_amulet;
        int gained;
    } cases[] = {
        {5000, 0, false, 47},  // satiated: (10 * 1000) / 210
        {5000, 2, false, 29},
        {2500, 0, false, 1000}, // hungry
        {2500, 1, false, 800},
        {5000, 0, true, 1000}, // the amulet's full build-up
    };
    for (const auto& c : cases)
    {
        // Emptying the pack keeps an amulet from one row out of the next, and clearing the queue
        // makes entry 0 this row's meal.
        empty_player_pack();
        you.delay_queue.clear();
        you.mutations[MUT_HERBIVOROUS] = static_cast<uint8_t>(c.herbivore);
        you.duration[DUR_GOURMAND] = c.gourmand_amulet ? 200 : 0;
        if (c.gourmand_amulet)
            wear_amulet(AMU_THE_GOURMAND);
        feed(c.nutrition);
        eat_chunk(CORPSE_EFFECT_CLEAN, false, 0);
        EXPECT_EQ(you.nutrition, c.nutrition + c.gained) << c.nutrition << " " << c.herbivore;
        ASSERT_EQ(you.delay_queue.size(), 1u);
        EXPECT_EQ(you.delay_queue[0].type, DELAY_EAT);
        EXPECT_EQ(you.delay_queue[0].duration, 2);
        EXPECT_EQ(you.delay_queue[0].parm1, c.gained);
        EXPECT_EQ(you.delay_queue[0].parm2, -1);
    }
    messages();
}

TEST_F(ChunkEffectsTest, AGhoulFeedsFullyAndHeals)
{
    // Species, undead state and saprovory are separate fields, so setting the species alone would
    // leave the other two as they were.
    you.species = SP_GHOUL;
    you.is_undead = US_HUNGRY_UNDEAD;
    you.mutations[MUT_SAPROVOROUS] = 3;
    you.experience_level = 10;
    you.hp = 10;
    feed(5000);
    eat_chunk(CORPSE_EFFECT_ROTTEN, false, 0);
    EXPECT_EQ(you.nutrition, 6000);
    ASSERT_EQ(you.delay_queue.size(), 1u);
    // No satiation message follows a ghoul's meal.
    EXPECT_EQ(you.delay_queue[0].parm1, 0);
    EXPECT_GT(you.hp, 10);
    // The healing is checked as a range, from 1 to 16 points.
    EXPECT_LE(you.hp, 10 + 5 + 11);
    EXPECT_EQ(messages(), "plain:This rotting flesh tastes delicious!\n");
}

TEST_F(ChunkEffectsTest, EachEffectTastesAndHarmsInItsOwnWay)
{
    struct
    {
        int effect;
        int sap;
        const char* message;
        bool eaten;
    } cases[] = {
        {CORPSE_EFFECT_CLEAN, 0, "plain:This raw flesh tastes terrible.\n", true},
        {CORPSE_EFFECT_CLEAN, 1, "plain:This raw flesh tastes unpleasant.\n", true},
        {CORPSE_EFFECT_CLEAN, 3, "plain:This raw flesh tastes good.\n", true},
        {CORPSE_EFFECT_CONTAMINATED, 3, "plain:This flesh tastes delicious!\n", true},
        {CORPSE_EFFECT_CONTAMINATED, 0, "plain:There is something wrong with this meat.\n", false},
        {CORPSE_EFFECT_POISONOUS, 0, "plain:Yeeuch - this meat is poisonous!\n", false},
        {CORPSE_EFFECT_NONE, 0, "error:This flesh (0) tastes buggy!\n", false},
        {6, 0, "error:This flesh (6) tastes buggy!\n", false},
    };
    for (const auto& c : cases)
    {
        you.delay_queue.clear();
        you.mutations[MUT_SAPROVOROUS] = static_cast<uint8_t>(c.sap);
        // Reset so that poison found after a row comes from that row.
        you.duration[DUR_POISONING] = 0;
        eat_chunk(c.effect, false, 0);
        const std::string said = messages();
        EXPECT_EQ(said.substr(0, std::string(c.message).size()), c.message) << said;
        EXPECT_EQ(you.delay_queue.size(), c.eaten ? 1u : 0u) << c.effect;
        if (c.effect == CORPSE_EFFECT_POISONOUS)
        {
            EXPECT_GT(you.duration[DUR_POISONING], 0);
        }
    }

    // The gourmand's build-up sweetens clean flesh.
    you.mutations[MUT_SAPROVOROUS] = 0;
    // No amulet is worn in this test, so the build-up by itself is enough to change the taste.
    you.duration[DUR_GOURMAND] = 160;
    eat_chunk(CORPSE_EFFECT_CLEAN, false, 0);
    EXPECT_EQ(messages(), "plain:This raw flesh tastes very good.\n");
}

TEST_F(ChunkEffectsTest, MutagenicFleshMutatesAndTheGodsJudge)
{
    // Zin judges every one of these deeds; the loss and penance show which.
    const auto worship_zin = []()
    {
        // Called before each meal that Zin judges, so that losses count from 100 and no penance
        // carries over.
        you.religion = GOD_ZIN;
        you.piety = 100;
        you.piety_bank = 0;
        you.penance.init(0);
        reset_conduct_message_turns();
    };
    // Piety can be lost at once or held in piety_bank to be taken later, so both are counted:
    // piety still at 100 with 10 banked gives 100 - (100 - 10) = 10.
    const auto zin_took = []() { return 100 - (you.piety - you.piety_bank); };

    worship_zin();
    eat_chunk(CORPSE_EFFECT_MUTAGEN, false, 0);
    const std::string said = messages();
    EXPECT_EQ(said.substr(0, 37), "plain:This meat tastes really weird.\n");
    EXPECT_NE(said.find("Zin does not appreciate the mutagenic glow surrounding you!"),
              std::string::npos);
    EXPECT_EQ(zin_took(), 10);
    // Mutagenic flesh does its work without becoming a meal, so no delay is queued.
    EXPECT_TRUE(you.delay_queue.empty());

    // Eating one's own kind is judged even when the flesh stays down.
    clear_records();
    worship_zin();
    // The second argument marks the eater's own kind, the third the sentience. With a sentience of
    // 5 also given the loss is still 10, so the 5 * 5 = 25 for a sentient being is not added.
    eat_chunk(CORPSE_EFFECT_POISONOUS, true, 5);
    EXPECT_EQ(zin_took(), 10);
    EXPECT_EQ(you.penance[GOD_ZIN], 10);

    // A sentient being, judged by its sentience: five times it, and penance.
    clear_records();
    worship_zin();
    eat_chunk(CORPSE_EFFECT_CLEAN, false, 3);
    EXPECT_EQ(zin_took(), 15);
    EXPECT_EQ(you.penance[GOD_ZIN], 5);
    clear_records();
    // The same meal with sentience 0 costs nothing, which shows that the 15 above came from the
    // sentience and not from eating as such.
    worship_zin();
    eat_chunk(CORPSE_EFFECT_CLEAN, false, 0);
    EXPECT_EQ(zin_took(), 0);

    // A mutagenic chunk amuses Xom (and so does the mutation it brings).
    EXPECT_GT(highest_xom_interest([] { eat_chunk(CORPSE_EFFECT_MUTAGEN, false, 0); }, 10), 11);
    messages();
    you.religion = GOD_NO_GOD;
    you.penance.init(0);
}

TEST_F(ChunkEffectsTest, GhoulHealingRestoresWhatItNames)
{
    you.hp = 2;
    you.stat_str = 8;
    you.stat_str_max = 10;
    // The first argument is hit points, 2 + 4 = 6, and the last asks for strength. That gives back
    // one point, 8 to 9, though the maximum of 10 leaves room for two.
    ghoul_feeding_heal(4, 0, false, true);
    EXPECT_EQ(you.hp, 6);
    EXPECT_EQ(you.stat_str, 9);
    // A heal far beyond need stops at hp_max, and with the last flag off strength stays at 9.
    ghoul_feeding_heal(1000, 0, false, false);
    EXPECT_EQ(you.hp, you.hp_max);
    EXPECT_EQ(you.stat_str, 9);
    messages();
}
