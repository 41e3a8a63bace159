// Hell's harassment with a seeded generator: Zin's protection inside a
// sanctuary draws nothing, every threat is one of Hell's own, the branch
// decides its fiends, and a Mummy feels the brimstone instead of smelling
// it.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "magic/player_effects.h"
#include "magic/spl-miscast.h"
#include "magic/spl-util.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/species_type.h"
#include "test_levels.h"
#include "world/map_knowledge.h"
#include "world_fixture.h"

namespace
{
// Calls hell_effects on the third level of Cocytus and judges it by its messages, the monsters it
// leaves in menv and the miscasts passed to an observer. The generator is seeded in SetUp, so the
// tests that repeat the call hundreds of times get a repeatable sequence. Each repetition clears
// the monsters first, drains the message store and restores the hit points, which keeps one run
// from affecting what the next one shows. The generator's state is saved before seeding and
// restored at the end.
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
        // Drops whatever arriving on the level printed, so that the first read in a test starts
        // with hell_effects.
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
        // The grid holds indices into menv, so it has to be emptied along with the records;
        // otherwise cells would still point at monsters that were reset.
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
    // Peeks at the next random number and rewinds. A single draw inside hell_effects would then
    // shift the sequence and fail the comparison below.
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
        // The threat is the first line said; anything after it comes from the effects that follow
        // and is not compared with the set.
        const std::string first = said.substr(0, said.find('\n'));
        EXPECT_EQ(1u, threats.count(first)) << first;
        heard.insert(first);
        ice_fiends += count_of(MONS_ICE_FIEND);
        fiends += count_of(MONS_FIEND);
        // Damage would otherwise add up over 300 runs and could use up even the large hit-point
        // total.
        you.hp = you.hp_max;
    }
    // Each line heard was checked to be a member of the set, so equal sizes mean that all 18
    // threats turned up at least once.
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
        // The whole text is searched here, not just the first line, so the smell may not appear
        // anywhere in a Mummy's messages.
        EXPECT_EQ(std::string::npos, said.find("You smell brimstone."));
        rained |= said.find("Brimstone rains from above.") != std::string::npos;
        you.hp = you.hp_max;
    }
    EXPECT_TRUE(rained);
    you.species = SP_HUMAN;
}

namespace
{
// What a test needs of each miscast seen.
struct seen_miscast
{
    int source, school, pow, fail, lethality_margin;
    std::string cause_text, hand_text;
    bool hand_has_plural;
};
std::vector<seen_miscast> hell_miscasts;
void watch_miscast(const spell_miscast& m)
{
    // Copies the fields into a record of its own, because the test examines them only after all
    // the runs are over. The list has namespace scope so that this plain function can reach it,
    // and the test therefore empties it before and after use.
    hell_miscasts.push_back({m.source, m.school, m.pow, m.fail, m.lethality_margin, m.cause_text,
                             m.hand_text, m.hand_has_plural});
}
} // namespace

TEST_F(HellEffectsTest, HellsMiscastsAreKnownAndTakeTheirSchoolsFromTheBranch)
{
    hell_miscasts.clear();
    set_spell_miscast_observer(watch_miscast);
    for (int run = 0; run < 300; ++run)
    {
        clear_monsters();
        hell_effects();
        stored_texts();
        you.hp = you.hp_max;
    }
    // The observer is taken off before the checks, so miscasts in later tests no longer add to the
    // list.
    set_spell_miscast_observer(nullptr);

    // Hell's own draw gives enchantment, conjuration, summoning and
    // necromancy; Cocytus adds ice.
    std::set<int> schools;
    for (const seen_miscast& miscast : hell_miscasts)
    {
        if (miscast.cause_text != "the effects of Hell")
            continue; // one a miscast itself set off
        // Collected only after the cause has been matched: a follow-up miscast may belong to
        // another school and would spoil the exact comparison at the end.
        schools.insert(miscast.school);
        EXPECT_EQ(MISC_KNOWN_MISCAST, miscast.source);
        EXPECT_GE(miscast.pow, 4);
        EXPECT_LE(miscast.pow, 9);
        EXPECT_GE(miscast.fail, 0);
        EXPECT_LE(miscast.fail, 96);
        EXPECT_EQ("", miscast.hand_text);
        EXPECT_TRUE(miscast.hand_has_plural);
        EXPECT_EQ(0, miscast.lethality_margin);
    }
    const std::set<int> expected = {SPTYP_ENCHANTMENT, SPTYP_CONJURATION, SPTYP_SUMMONING,
                                    SPTYP_NECROMANCY, SPTYP_ICE};
    EXPECT_EQ(expected, schools);
    hell_miscasts.clear();
}
