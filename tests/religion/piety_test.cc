// Piety and penance as the four operations change them: the bank, the gift
// timeout, the powers and blessings announced once, the notes, and the
// favours a god withdraws with penance.
#include <string>

#include <gtest/gtest.h>

#include "world_fixture.h"
#include "chronicle/notes.h"
#include "religion/piety.h"
#include "religion/religion.h"

class PietyTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        saved_notes_active = notes_active();
        set_notes_active(true);
        journal_notes.clear();
        you.religion = GOD_MAKHLEB;
        you.piety = 50;
    }
    void TearDown() override
    {
        journal_notes.clear();
        set_notes_active(saved_notes_active);
        reset_player();
        WorldTest::TearDown();
    }

    // The kinds and first two values of the notes taken, "kind:first:second"
    // each followed by a blank; the notes are cleared.
    static std::string notes_taken()
    {
        std::string all;
        for (const journal_note& note : journal_notes)
            all += std::to_string(note.type) + ":" + std::to_string(note.first) + ":"
                   + std::to_string(note.second) + " ";
        journal_notes.clear();
        return all;
    }

    // Gains of 1 until piety passes its value; above 100 a gain may turn
    // into a gift chance instead.
    static void gain_one_point()
    {
        const int from = you.piety;
        for (int tries = 0; tries < 100 && you.piety == from; ++tries)
            gain_piety(1);
        ASSERT_EQ(you.piety, from + 1);
    }

    bool saved_notes_active = false;
};

TEST_F(PietyTest, TheBankHoldsBackTheFirstPointLost)
{
    you.piety = 60;
    lose_piety(1);
    EXPECT_EQ(you.piety, 60);
    EXPECT_EQ(you.piety_bank, 1);
    lose_piety(1);
    EXPECT_EQ(you.piety, 59);
    EXPECT_EQ(you.piety_bank, 1);
    // A gain repays the bank before piety rises.
    gain_piety(1);
    EXPECT_EQ(you.piety, 59);
    EXPECT_EQ(you.piety_bank, 0);
    gain_piety(3);
    EXPECT_EQ(you.piety, 62);
    // A large loss fills the bank with one point and takes the rest.
    lose_piety(10);
    EXPECT_EQ(you.piety, 53);
    EXPECT_EQ(you.piety_bank, 1);
    // Piety never leaves 0..200; amounts below 1 do nothing.
    lose_piety(250);
    EXPECT_EQ(you.piety, 0);
    lose_piety(0);
    lose_piety(-5);
    gain_piety(0);
    gain_piety(-3);
    EXPECT_EQ(you.piety, 0);
    EXPECT_EQ(you.piety_bank, 1);
    you.piety_bank = 0;
    you.piety = 95;
    gain_piety(250);
    EXPECT_EQ(you.piety, 200);
}

TEST_F(PietyTest, TheGiftTimeoutSwallowsMostGains)
{
    int gained = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; ++i)
    {
        you.piety = 80;
        you.gift_timeout = 3;
        gain_piety(5);
        EXPECT_EQ(you.gift_timeout, 0);
        if (you.piety == 85)
            ++gained;
        else
            EXPECT_EQ(you.piety, 80);
    }
    EXPECT_NEAR(gained, trials / 4, 120);
    // A timeout larger than the gain only shrinks.
    you.gift_timeout = 10;
    gain_piety(4);
    EXPECT_EQ(you.gift_timeout, 6);
}

TEST_F(PietyTest, HighPietyTurnsGainsIntoGiftChances)
{
    const struct
    {
        god_type god;
        int piety;
        int expected_in_900; // gains that go through, of 900
    } cases[] = {
        {GOD_MAKHLEB, 200, 0},    {GOD_MAKHLEB, 199, 400}, // 4 in 9
        {GOD_ZOR_UZOD, 199, 720},                          // 4 in 5
        {GOD_MAKHLEB, 120, 600},                           // 2 in 3
        {GOD_MAKHLEB, 100, 900},
    };
    for (const auto& c : cases)
    {
        you.religion = c.god;
        int through = 0;
        for (int i = 0; i < 900; ++i)
        {
            you.piety = static_cast<uint8_t>(c.piety);
            // A gift given on the way must not hold the next gains back.
            you.gift_timeout = 0;
            gain_piety(1);
            through += you.piety != c.piety;
        }
        EXPECT_NEAR(through, c.expected_in_900, 60) << c.god << " " << c.piety;
    }
}

TEST_F(PietyTest, PenanceTakesTheGainAndEnds)
{
    you.piety = 40;
    you.penance[GOD_MAKHLEB] = 10;
    gain_piety(4);
    EXPECT_EQ(you.penance[GOD_MAKHLEB], 6);
    EXPECT_EQ(you.piety, 40);
    EXPECT_EQ(stored_texts(), "");
    gain_piety(9);
    EXPECT_EQ(you.penance[GOD_MAKHLEB], 0);
    EXPECT_EQ(you.piety, 40);
    EXPECT_EQ(stored_texts(), "Makhleb seems mollified.\n");
    EXPECT_EQ(notes_taken(), "22:8:0 ");
    // Nothing happens to a god owed nothing.
    reduce_penance(GOD_ZIN, 5);
    EXPECT_EQ(stored_texts(), "");
}

TEST_F(PietyTest, EachThresholdCrossedSpeaksOnceWithOneNote)
{
    you.piety = 29;
    gain_piety(26);
    EXPECT_EQ(you.piety, 55);
    EXPECT_EQ(stored_texts(), "You can now gain power from killing.\n"
                              "You can now harness Makhleb's destructive might.\n");
    EXPECT_EQ(notes_taken(), "9:8:0 9:8:1 ");
    gain_piety(5);
    EXPECT_EQ(stored_texts(), "");
    EXPECT_EQ(notes_taken(), "");

    // Falling back speaks the lost powers in order, without notes.
    lose_piety(40);
    EXPECT_EQ(you.piety, 21);
    EXPECT_EQ(stored_texts(), "You can no longer gain power from killing.\n"
                              "You can no longer harness Makhleb's destructive might.\n");
    // Under penance the losses pass in silence.
    you.piety = 60;
    you.penance[GOD_MAKHLEB] = 5;
    lose_piety(20);
    EXPECT_EQ(you.piety, 40);
    EXPECT_EQ(stored_texts(), "");
}

TEST_F(PietyTest, TheShiningOnesHaloAndTheOneTimeBlessing)
{
    you.religion = GOD_SHINING_ONE;
    you.piety = 29;
    gain_piety(1);
    EXPECT_EQ(stored_texts(), "You and your allies can gain power from killing evil.\n"
                              "A divine halo surrounds you!\n");

    // Above 160 the blessing is ready, said once; falling back says so too.
    you.religion = GOD_ZIN;
    you.piety = 160;
    gain_one_point();
    EXPECT_EQ(stored_texts(), "Zin will now cure all your mutations... once.\n");
    lose_piety(1);
    lose_piety(1);
    EXPECT_EQ(stored_texts(), "Zin is no longer ready to cure all your mutations.\n");

    // A blessing used is not offered again.
    you.num_gifts[GOD_LUGONU] = 1;
    you.religion = GOD_LUGONU;
    you.piety_bank = 0;
    you.piety = 160;
    gain_one_point();
    lose_piety(2);
    EXPECT_EQ(stored_texts(), "");
}

TEST_F(PietyTest, BeoghsWaterWalking)
{
    you.species = SP_HILL_ORC;
    you.religion = GOD_BEOGH;
    grd(you.pos()) = DNGN_DEEP_WATER;
    you.piety = 119;
    gain_one_point();
    EXPECT_EQ(stored_texts(), "You can now walk on water.\n");
    EXPECT_TRUE(player_in_deep_water());

    // Losing it in deep water drops the player in; the player scrambles out
    // onto the dry floor around.
    const coord_def water = you.pos();
    you.piety_bank = 1;
    lose_piety(1);
    EXPECT_EQ(stored_texts(), "You can no longer walk on water.\nYou fall into the water!\n"
                              "You manage to scramble free!\n");
    EXPECT_NE(you.pos(), water);
    EXPECT_EQ(grid_distance(you.pos(), water), 1);

    // Gaining it back moves nobody.
    you.move_to_pos(water);
    gain_one_point();
    EXPECT_EQ(you.pos(), water);
    EXPECT_EQ(stored_texts(), "You can now walk on water.\n");

    // Penance takes water walking away as well.
    increase_penance(GOD_BEOGH, 5);
    EXPECT_NE(stored_texts().find("You fall into the water!"), std::string::npos);
    EXPECT_NE(you.pos(), water);
}

TEST_F(PietyTest, PenanceWithdrawsFavoursOnce)
{
    you.religion = GOD_SHINING_ONE;
    you.piety = 80;
    you.duration[DUR_DIVINE_SHIELD] = 9;
    you.attribute[ATTR_DIVINE_SHIELD_BONUS] = 4;
    increase_penance(GOD_SHINING_ONE, 150);
    EXPECT_EQ(you.duration[DUR_DIVINE_SHIELD], 0);
    EXPECT_EQ(you.attribute[ATTR_DIVINE_SHIELD_BONUS], 0);
    EXPECT_NE(stored_texts().find("Your divine shield disappears!"), std::string::npos);
    EXPECT_EQ(notes_taken(), "21:2:0 ");
    EXPECT_FALSE(yorel_state.is_god_acting());

    increase_penance(GOD_SHINING_ONE, 150);
    EXPECT_EQ(you.penance[GOD_SHINING_ONE], 200);
    EXPECT_EQ(notes_taken(), "");

    // Forgiven, the halo comes back.
    reduce_penance(GOD_SHINING_ONE, 200);
    EXPECT_EQ(stored_texts(), "The Shining One seems mollified.\nYour divine halo returns!\n");
    EXPECT_EQ(you.penance[GOD_SHINING_ONE], 0);
}

TEST_F(PietyTest, SmallHelpers)
{
    add_gift_timeout(150);
    add_gift_timeout(100);
    EXPECT_EQ(you.gift_timeout, 200);

    const struct
    {
        int piety, timeout, penance;
        bool needs;
    } cases[] = {{149, 0, 0, true}, {150, 0, 0, false}, {180, 1, 0, true}, {180, 0, 2, true}};
    for (const auto& c : cases)
    {
        you.piety = static_cast<uint8_t>(c.piety);
        you.gift_timeout = static_cast<uint8_t>(c.timeout);
        you.penance[you.religion] = static_cast<unsigned char>(c.penance);
        EXPECT_EQ(needs_free_piety(), c.needs) << c.piety;
    }
}

TEST(PietyDeathTest, PerGodArraysAreIndexChecked)
{
    EXPECT_DEATH(reduce_penance(static_cast<god_type>(MAX_NUM_GODS), 1), "");
    EXPECT_DEATH(increase_penance(static_cast<god_type>(-1), 1), "");
}
