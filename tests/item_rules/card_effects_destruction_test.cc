// The destruction cards: the aimed cards' prompt, their cancellations at the
// prompt and at the tracer, a shot with no danger in view, the bolts that
// hit, Pain's drain of everything in view and Torment.
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "monsters/monster_type.h"

namespace
{
class DestructionCardTest : public CardTest
{
};
} // namespace

TEST_F(DestructionCardTest, AnAimedCardNamesItselfInThePromptAndMayBeCalledOff)
{
    const int cards[] = {CARD_VITRIOL, CARD_FLAME, CARD_FROST, CARD_HAMMER, CARD_SPARK};
    for (int card : cards)
    {
        keys("\x1b");
        // Announced or not, the card's own prompt names it.
        EXPECT_FALSE(card_effect(card, DECK_RARITY_COMMON, true)) << card;
        const std::string said = seen();
        EXPECT_TRUE(said_contains(said, std::string("You have drawn ") + card_name(card)
                                            + ".  Aim where? "))
            << said;
        EXPECT_TRUE(said_contains(said, "Okay, then.")) << said;
    }

    // Called off at the tracer: the shot would pass through a friend.
    put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    update_player_los();
    const int hp = menv[0].hp;
    keys("ll.n");
    EXPECT_FALSE(draw(CARD_HAMMER, 0));
    EXPECT_TRUE(said_contains(seen(), "Okay, then."));
    EXPECT_EQ(menv[0].hp, hp);
}

TEST_F(DestructionCardTest, ABoltCountsOnlyWithDangerInView)
{
    // Nothing dangerous in view: the bolt flies and the draw still fails,
    // which the god of cards notes.
    at_level(1);
    keys("ll.");
    EXPECT_FALSE(card_effect(CARD_SPARK, DECK_RARITY_RARE, false));
    EXPECT_TRUE(said_contains(seen(), "Rovirav Ezidi seems disappointed in you."));

    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    goblin.hp = goblin.max_hp = 200;
    update_player_los();
    keys("ll.");
    EXPECT_TRUE(draw(CARD_HAMMER, 2));
    EXPECT_LT(goblin.hp, 200) << seen();
}

TEST_F(DestructionCardTest, PainAtLevelTwoDrainsTheViewThePlayerIncluded)
{
    you.experience_level = 5;
    you.experience = 2000;
    EXPECT_TRUE(draw(CARD_PAIN, 2));
    const std::string said = seen();
    EXPECT_EQ(said.substr(0, said.find('\n')), "You have drawn Pain.");
    EXPECT_LT(you.experience, 2000u) << said;
}

TEST_F(DestructionCardTest, TormentHurtsThePlayerAndTheLivingAround)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    goblin.hp = goblin.max_hp = 40;
    EXPECT_TRUE(card_effect(CARD_TORMENT, DECK_RARITY_COMMON, true));
    EXPECT_LT(you.hp, 100);
    EXPECT_LT(goblin.hp, 40);
    EXPECT_TRUE(said_contains(seen(), "You have drawn Torment."));
}

TEST_F(DestructionCardTest, VenomEitherRadiatesOrAims)
{
    int radiated = 0, aimed = 0;
    for (int seed = 1; seed <= 12; ++seed)
    {
        seed_random(seed);
        keys("\x1b");
        const bool counted = card_effect(CARD_VENOM, DECK_RARITY_COMMON, true);
        const std::string said = seen();
        if (said_contains(said, "Aim where?"))
        {
            ++aimed;
            EXPECT_FALSE(counted);
        }
        else
        {
            ++radiated;
            EXPECT_TRUE(counted);
            EXPECT_TRUE(said_contains(said, "You have drawn Venom.")) << said;
            EXPECT_TRUE(said_contains(said, "You radiate a sickly green light!")) << said;
        }
    }
    EXPECT_GT(radiated, 0);
    EXPECT_GT(aimed, 0);
}
