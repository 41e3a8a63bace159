// Hell's harassment with a seeded generator: Zin's protection inside a
// sanctuary draws nothing, every threat is one of Hell's own, the branch
// decides its fiends, and a Mummy feels the brimstone instead of smelling
// it.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "../world/test_levels.h"
#include "../world/world_fixture.h"
#include "magic/player_effects.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/species.h"
#include "view/map_knowledge.h"

namespace
{
class HellEffectsTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        init_monster_table();
        save_rng_state();
        seed_random(1480);
        go_to(BRANCH_COCYTUS, 3);
        // The miscasts must not end the game.
        you.hp = you.hp_max = 30000;
        stored_texts();
    }
    void TearDown() override
    {
        restore_rng_state();
        WorldTest::TearDown();
    }
    static void clear_monsters()
    {
        for (int i = 0; i < MAX_MONSTERS; ++i)
            reset_monster(menv[i]);
        mgrd.init(NON_MONSTER);
    }
    static int count_of(int type)
    {
        int n = 0;
        for (int i = 0; i < MAX_MONSTERS; ++i)
            n += menv[i].type == type;
        return n;
    }
};
} // namespace

TEST_F(HellEffectsTest, ASanctuaryKeepsHellAwayAndDrawsNothing)
{
    env.remembered_map(you.pos()).flags |= MAP_SANCTUARY_1;
    save_rng_state();
    const uint32_t untouched = random_u32();
    restore_rng_state();

    hell_effects();
    EXPECT_EQ("Zin's power protects you from Hell's scourges!\n", stored_texts());
    EXPECT_EQ(untouched, random_u32());
    env.remembered_map(you.pos()).flags &= ~MAP_SANCTUARY_1;
}

TEST_F(HellEffectsTest, ThreatsAreHellsOwnAndCocytusSendsIceFiends)
{
    const std::set<std::string> threats = {
        "\"You will not leave this place.\"",
        "\"Die, mortal!\"",
        "\"We do not forgive those who trespass against us!\"",
        "\"Trespassers are not welcome here!\"",
        "\"You do not belong in this place!\"",
        "\"Leave now, before it is too late!\"",
        "\"We have you now!\"",
        "You smell brimstone.",
        "You feel lost and a long, long way from home...",
        "You shiver with fear.",
        "You feel a terrible foreboding...",
        "Something frightening happens.",
        "You sense an ancient evil watching you...",
        "You suddenly feel all small and vulnerable.",
        "You sense a hostile presence.",
        "A gut-wrenching scream fills the air!",
        "You hear words spoken in a strange and terrible language...",
        "You hear diabolical laughter!",
    };
    std::set<std::string> heard;
    int ice_fiends = 0, fiends = 0;
    for (int run = 0; run < 300; ++run)
    {
        clear_monsters();
        hell_effects();
        const std::string said = stored_texts();
        const std::string first = said.substr(0, said.find('\n'));
        EXPECT_EQ(1u, threats.count(first)) << first;
        heard.insert(first);
        ice_fiends += count_of(MONS_ICE_FIEND);
        fiends += count_of(MONS_FIEND);
        you.hp = you.hp_max;
    }
    EXPECT_EQ(threats.size(), heard.size());
    EXPECT_GT(ice_fiends, 0);
    EXPECT_EQ(0, fiends);
}

TEST_F(HellEffectsTest, AMummyFeelsTheBrimstoneRain)
{
    you.species = SP_MUMMY;
    bool rained = false;
    for (int run = 0; run < 200; ++run)
    {
        clear_monsters();
        hell_effects();
        const std::string said = stored_texts();
        EXPECT_EQ(std::string::npos, said.find("You smell brimstone."));
        rained |= said.find("Brimstone rains from above.") != std::string::npos;
        you.hp = you.hp_max;
    }
    EXPECT_TRUE(rained);
    you.species = SP_HUMAN;
}
