// The punishment and odd cards: the Feast and Famine for the living and the
// undead, Wrath that finds no angry god, the Wraith's lost level, the
// Bargain, the Curse on an empty pack and the Genie's two moods.
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "player/food.h"

namespace
{
class OddCardTest : public CardTest
{
protected:
    void TearDown() override
    {
        you.is_undead = US_LIVING;
        CardTest::TearDown();
    }
};
} // namespace

TEST_F(OddCardTest, TheFeastAndFamineSetNutritionExceptForTheUndead)
{
    const struct
    {
        int card;
        undead_kind undead;
        int nutrition;
        const char* said;
    } cases[] = {
        {CARD_FEAST, US_LIVING, 12000, nullptr},
        {CARD_FAMINE, US_LIVING, 500, nullptr},
        {CARD_FEAST, US_FULLY_UNDEAD, 3000, "You feel a horrible emptiness.\n"},
        {CARD_FAMINE, US_FULLY_UNDEAD, 3000, "You feel rather smug.\n"},
    };
    for (const auto& c : cases)
    {
        you.is_undead = c.undead;
        you.nutrition = 3000;
        draw(c.card, 0);
        EXPECT_EQ(you.nutrition, c.nutrition) << c.card;
        // The living may hear of their new hunger state.
        const std::string said = stored_texts();
        if (c.said)
        {
            EXPECT_EQ(said, c.said) << c.card;
        }
    }
}

TEST_F(OddCardTest, WrathBringsSomeGodsRetributionButNeverFromTheGodOfCards)
{
    for (int seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        you.hp = you.hp_max;
        you.duration[DUR_CONF] = 0;
        draw(CARD_WRATH, 0);
        const std::string said = seen();
        EXPECT_FALSE(said.empty()) << seed;
        EXPECT_FALSE(said_contains(said, "Deck of Punishment")) << said;
    }
    you.duration[DUR_CONF] = 0;
}

TEST_F(OddCardTest, TheWraithTakesALevel)
{
    you.experience_level = 4;
    you.experience = 200;
    draw(CARD_WRAITH, 0);
    EXPECT_EQ(you.experience_level, 3);
    EXPECT_EQ(card_deaths, 0);
}

TEST_F(OddCardTest, TheBargainLengthensItsDuration)
{
    you.duration[DUR_BARGAIN] = 5;
    draw(CARD_BARGAIN, 0);
    EXPECT_GE(you.duration[DUR_BARGAIN], 7);
    EXPECT_LE(you.duration[DUR_BARGAIN], 5 + 2 * power_at(0));
    EXPECT_EQ(stored_texts(), "");
}

TEST_F(OddCardTest, TheCurseOnAnEmptyPackOnlyAnnouncesItself)
{
    for (int level = 0; level <= 2; ++level)
    {
        draw(CARD_CURSE, level);
        EXPECT_EQ(stored_texts(), "You feel a malignant aura surround you.\n") << level;
    }
}

TEST_F(OddCardTest, TheGenieRewardsOrScorns)
{
    int rewards = 0, scorns = 0;
    for (int seed = 1; seed <= 8; ++seed)
    {
        seed_random(seed);
        you.hp = you.hp_max;
        // Keys for the reward's menu: an unknown key asks again, then gold.
        keys("\x1bh");
        draw(CARD_GENIE, 0);
        const std::string said = seen();
        if (said_contains(said, "A genie takes form and thunders: \"Choose your reward, mortal!\""))
            ++rewards;
        else
        {
            EXPECT_TRUE(
                said_contains(said, "A genie takes form and thunders: \"You disturbed me, fool!\""))
                << said;
            ++scorns;
        }
    }
    EXPECT_GT(rewards, 0);
    EXPECT_GT(scorns, 0);
}
