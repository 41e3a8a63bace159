// Refrigeration and Toxic Radiance: the caster's share, the monsters in line
// of sight, the one summary line by kinds and counts (or the fixed sentence
// when it would not fit), and who is named and who is spared.
#include "magic/spl-radiance.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "monsters/enchantments.h"
#include "monsters/mon_resists.h"
#include "monsters/monster_type.h"
#include "places_fixture.h"
#include "player/player.h"
#include "world/terrain.h"

namespace
{
class RadianceTest : public PlacesSpellTest
{
protected:
    void SetUp() override
    {
        PlacesSpellTest::SetUp();
        you.duration.init(0);
        you.mutations.init(0);
    }
    void TearDown() override
    {
        you.duration.init(0);
        PlacesSpellTest::TearDown();
    }
};

TEST_F(RadianceTest, TheSummaryLineGroupsKindsAndCountsThem)
{
    const struct
    {
        std::vector<int> kinds;
        const char* line; // nullptr: nothing printed
    } cases[] = {
        {{}, nullptr},
        {{MONS_GOBLIN}, "The goblin is frozen."},
        {{MONS_GOBLIN, MONS_GOBLIN, MONS_ORC, MONS_GOBLIN}, "The goblins and the orc are frozen."},
        {{MONS_RAT, MONS_GOBLIN, MONS_ORC}, "The rat, the goblin and the orc are frozen."},
        {{MONS_GOBLIN, MONS_ORC, MONS_JACKAL, MONS_RAT, MONS_KOBOLD, MONS_HOBGOBLIN, MONS_GNOLL},
         "The monsters around you are frozen!"},
    };
    for (const auto& c : cases)
    {
        clear_monsters();
        counted_monster_list list;
        int x = 36;
        for (const int kind : c.kinds)
            add_counted_monster(list, put_filled(kind, coord_def(x++, 33)));
        EXPECT_EQ(counted_monster_total(list), static_cast<int>(c.kinds.size()));
        print_counted_monsters(list, "frozen");
        const std::string said = take();
        if (c.line)
            EXPECT_EQ(said, std::string("plain:") + c.line + "\n");
        else
            EXPECT_EQ(said, "");
    }
}

TEST_F(RadianceTest, RefrigerationChillsTheCasterAndEveryoneInSight)
{
    monsters& seen = seen_monster(MONS_GOBLIN, coord_def(42, 35));
    monsters& frog = seen_monster(MONS_GIANT_FROG, coord_def(38, 35));
    // Behind a wall, out of line of sight.
    for (int y = 30; y <= 40; ++y)
        grd(coord_def(44, y)) = DNGN_ROCK_WALL;
    monsters& hidden = seen_monster(MONS_GOBLIN, coord_def(46, 35));

    cast_refrigeration(50);
    const std::string said = take();
    EXPECT_TRUE(has(said, "The heat is drained from your surroundings.")) << said;
    EXPECT_TRUE(has(said, "You feel very cold.")) << said;
    EXPECT_TRUE(has(said, "The goblin and the giant frog are frozen.")) << said;
    EXPECT_LT(you.hp, 100);
    EXPECT_LT(seen.hp, 1000);
    EXPECT_LT(frog.hp, 1000);
    EXPECT_EQ(hidden.hp, 1000);
}

// Each monster in sight takes three dice of power / 10 + 5: at power 50,
// 3d10, from 3 to 30 and 16.5 on average (a die one smaller or larger moves
// the mean by 1.5, some ten times its spread over these casts).
TEST_F(RadianceTest, RefrigerationHurtsEachMonsterByThreeDice)
{
    monsters& goblin = seen_monster(MONS_GOBLIN, coord_def(42, 35));
    const int casts = 1000;
    int total = 0, least = 1000, most = 0;
    for (int i = 0; i < casts; ++i)
    {
        goblin.hp = goblin.max_hp;
        you.hp = you.hp_max;
        cast_refrigeration(50);
        take();
        const int damage = goblin.max_hp - goblin.hp;
        total += damage;
        least = std::min(least, damage);
        most = std::max(most, damage);
    }
    EXPECT_GE(least, 3);
    EXPECT_LE(most, 30);
    const double mean = static_cast<double>(total) / casts;
    EXPECT_NEAR(mean, 16.5, 0.6) << "from " << least << " to " << most;
}

TEST_F(RadianceTest, ToxicRadianceListsOnlyThePoisoned)
{
    monsters& goblin = seen_monster(MONS_GOBLIN, coord_def(42, 35));
    monsters& bee = seen_monster(MONS_KILLER_BEE, coord_def(38, 35));
    ASSERT_GT(monster_res_poison(bee), 0);

    cast_toxic_radiance();
    std::string said = take();
    EXPECT_TRUE(has(said, "You radiate a sickly green light!")) << said;
    EXPECT_TRUE(has(said, "You feel rather sick.")) << said;
    EXPECT_EQ(you.duration[DUR_POISONING], 2);
    EXPECT_TRUE(has(said, "plain:The goblin is poisoned.\n")) << said;
    EXPECT_TRUE(has_enchantment(goblin, ENCH_POIS));
    EXPECT_FALSE(has_enchantment(bee, ENCH_POIS));

    // An invisible caster lets the light through; nobody new in sight.
    clear_monsters();
    you.duration[DUR_POISONING] = 0;
    you.duration[DUR_INVIS] = 10;
    cast_toxic_radiance();
    said = take();
    EXPECT_TRUE(has(said, "The light passes straight through your body.")) << said;
    EXPECT_FALSE(has(said, "You feel rather sick.")) << said;
    EXPECT_EQ(you.duration[DUR_POISONING], 0);
}
} // namespace
