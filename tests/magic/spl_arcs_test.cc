// Chain Lightning and Static Discharge: the arcs' choice of targets, their
// falling power, the way back to the player at reduced damage, the skipped
// flyers and insulated monsters, and the harmless groundings.
#include "magic/spl-arcs.h"

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "monsters/monster_type.h"
#include "places_fixture.h"
#include "player/player.h"

namespace
{
class ArcsTest : public PlacesSpellTest
{
protected:
    void SetUp() override
    {
        PlacesSpellTest::SetUp();
        you.duration.init(0);
        you.hp = you.hp_max = 1000;
    }
    static int count_of(const std::string& all, const std::string& text)
    {
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }
};

TEST_F(ArcsTest, ChainLightningGroundsOutWithNobodyInReach)
{
    cast_chain_lightning(100);
    EXPECT_EQ(take(), "plain:The lightning grounds out.\n");
    EXPECT_EQ(you.hp, 1000);
}

TEST_F(ArcsTest, ChainLightningAtLowPowerMakesExactlyOneArc)
{
    // Power 8 is spent by the first jump. The lone goblin is passed over one
    // time in ten, and then the arc has nowhere to go.
    int struck = 0;
    for (int seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        clear_monsters();
        monsters& goblin = seen_monster(MONS_GOBLIN, coord_def(41, 35));
        cast_chain_lightning(8);
        const std::string said = take();
        if (goblin.hp < 1000)
        {
            ++struck;
        }
        else
        {
            EXPECT_EQ(said, "plain:The lightning grounds out.\n") << seed;
        }
        EXPECT_EQ(you.hp, 1000) << "the arc ends on the goblin, seed " << seed;
    }
    EXPECT_GE(struck, 14);
}

TEST_F(ArcsTest, ChainLightningLeapsBetweenCreaturesAndEnds)
{
    // Each jump costs 8 to 20 power: at most a dozen arcs from 100, some of
    // them back on the player with halved dice.
    int player_hit = 0;
    for (int seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        clear_monsters();
        you.hp = 1000;
        monsters& near = seen_monster(MONS_GOBLIN, coord_def(42, 35));
        monsters& far = seen_monster(MONS_ORC, coord_def(44, 36));
        cast_chain_lightning(100);
        take();
        EXPECT_LT(near.hp + far.hp, 2000) << seed;
        // Halved dice: 2d(at most 40) per return, at most six returns.
        EXPECT_GE(you.hp, 1000 - 6 * 80) << seed;
        player_hit += you.hp < 1000;
    }
    EXPECT_GT(player_hit, 0);
}

TEST_F(ArcsTest, StaticDischargeWithNobodyNearGroundsHarmlessly)
{
    for (int seed = 1; seed <= 12; ++seed)
    {
        seed_random(seed);
        cast_static_discharge(100);
        const std::string said = take();
        EXPECT_FALSE(has(said, "struck")) << said;
        EXPECT_TRUE(has(said, "The air around you crackles with electrical energy.")
                    || has(said, "harmlessly"))
            << said;
    }
    EXPECT_EQ(you.hp, 1000);
}

TEST_F(ArcsTest, StaticDischargeSkipsFlyersAndStopsAtTheirCell)
{
    monsters& bat = seen_monster(MONS_GIANT_BAT, coord_def(41, 35));
    EXPECT_EQ(discharge_arc(bat.pos(), 100, 0, nullptr), 0);
    EXPECT_EQ(take(), "");
    EXPECT_EQ(bat.hp, 1000);
}

TEST_F(ArcsTest, StaticDischargeArcsByPowerAndComesBackToThePlayer)
{
    const struct
    {
        int power;
        int lowest, highest; // arcs in 200 strikes
    } cases[] = {
        {2, 0, 0},     // never
        {9, 5, 40},    // one in ten
        {10, 115, 165}, // seven in ten
    };
    for (const auto& c : cases)
    {
        seed_random(c.power);
        int arcs = 0;
        int player_struck = 0;
        for (int strike = 0; strike < 200; ++strike)
        {
            clear_monsters();
            you.hp = 1000;
            monsters& goblin = seen_monster(MONS_GOBLIN, coord_def(41, 35));
            const int damage = discharge_arc(goblin.pos(), c.power, 0, nullptr);
            const std::string said = take();
            EXPECT_TRUE(has(said, "The goblin is struck by lightning.")) << said;
            EXPECT_GT(damage, 0);
            if (has(said, "The lightning arcs!"))
            {
                ++arcs;
            }
            else
            {
                EXPECT_TRUE(has(said, "The lightning grounds out.")) << said;
            }
            if (has(said, "You are struck by lightning."))
            {
                ++player_struck;
                EXPECT_LT(you.hp, 1000);
            }
        }
        EXPECT_GE(arcs, c.lowest) << c.power;
        EXPECT_LE(arcs, c.highest) << c.power;
        if (c.power >= 10)
        {
            EXPECT_GT(player_struck, 0);
        }
    }
}
} // namespace
