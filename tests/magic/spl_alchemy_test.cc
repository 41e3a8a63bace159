// Fulsome Distillation's potion table by creature and freshness, its
// weakening step and the whole cast on corpses underfoot (accepted,
// refused, fizzled); Evaporate's cloud table by potion.
#include "magic/spl-alchemy.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "effect_fixture.h"
#include "frontend/headless_driver.h"
#include "items/itemprop.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "player_rules/chunk_effects.h"

namespace
{
// Answers to prompts, oldest first. keys() appends to the queue, next_pending_key() removes from
// it, and the fixture empties it before and after each test so that unused answers cannot reach a
// later one.
std::deque<int> pending_keys;
int next_pending_key()
{
    // front() on an empty deque is undefined, so a prompt too many must stop here. abort() ends
    // the whole test binary, not just the running test.
    if (pending_keys.empty())
    {
        fprintf(stderr, "a prompt asked for more keys than the test gave\n");
        std::abort();
    }
    const int key = pending_keys.front();
    pending_keys.pop_front();
    return key;
}

class AlchemyTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        pending_keys.clear();
        set_headless_key_source(next_pending_key);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the key source is detached before the base fixture is torn
        // down, so nothing prompted from there on draws on this queue.
        set_headless_key_source(nullptr);
        pending_keys.clear();
        SpellEffectTest::TearDown();
    }
    static void keys(const std::string& typed)
    {
        // Repeated calls add to the queue rather than replace it: keys("ny") answers the first
        // prompt with n and the second with y. The cast keeps bytes above 127 from turning
        // negative where char is signed.
        for (const char c : typed)
            pending_keys.push_back(static_cast<unsigned char>(c));
    }
    // A fresh whole corpse of the type in item slot `index`, on top of the
    // player's cell.
    static item_record& corpse_underfoot(int index, int type)
    {
        // The cell's present top item is passed in as the one to lie beneath, so igrd must be read
        // here, before it is overwritten below. The slot must not already be the top of this cell,
        // or the corpse would be given itself as the item beneath it.
        item_record& corpse =
            put_floor_item(index, OBJ_CORPSES, CORPSE_BODY, 7, you.pos(), igrd(you.pos()));
        corpse.plus = static_cast<int16_t>(type);
        corpse.special = 200; // fresh
        igrd(you.pos()) = static_cast<int16_t>(index);
        return corpse;
    }
};

// A type of the corpse kind without a row of its own, or -1.
int type_of_corpse_kind(int kind)
{
    // These are the creatures that DistillationTableByCreature checks one by one. A creature given
    // its own potions must be added here as well, or it could be picked to stand for its kind and
    // be compared with the wrong row.
    static const int named[] = {MONS_GIANT_ANT,     MONS_SNAKE,       MONS_GIANT_BAT,
                                MONS_GIANT_BLOWFLY, MONS_YELLOW_WASP, MONS_RED_WASP,
                                MONS_SPINY_WORM,    MONS_ORANGE_RAT};
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        bool is_named = false;
        for (int n : named)
            is_named |= n == type;
        // The first match wins, so the lowest numbered creature that fits stands for the whole
        // kind.
        if (!is_named && mons_species(type) != 250 && mons_type_corpse_kind(type) == kind)
            return type;
    }
    return -1;
}

TEST_F(AlchemyTest, DistillationTableByCreature)
{
    const struct
    {
        int type;
        int fresh, big_rotten;
    } cases[] = {
        {MONS_GIANT_ANT, POT_CONFUSION, POT_POISON},
        {MONS_SNAKE, POT_CONFUSION, POT_POISON},
        {MONS_GIANT_BAT, POT_CONFUSION, POT_CONFUSION},
        {MONS_GIANT_BLOWFLY, POT_CONFUSION, POT_CONFUSION},
        {MONS_YELLOW_WASP, POT_PARALYSIS, POT_PARALYSIS},
        {MONS_RED_WASP, POT_PARALYSIS, POT_PARALYSIS},
        {MONS_SPINY_WORM, POT_STRONG_POISON, POT_DECAY},
        {MONS_ORANGE_RAT, POT_POISON, POT_DECAY},
    };
    for (const auto& c : cases)
    {
        // The second argument selects the column: a spiny worm gives strong poison with false and
        // decay with true.
        EXPECT_EQ(c.fresh, distilled_potion(c.type, false)) << c.type;
        EXPECT_EQ(c.big_rotten, distilled_potion(c.type, true)) << c.type;
    }

    // Creatures without potions of their own fall back on their corpse kind, so one creature per
    // kind is enough to check a row.
    const struct
    {
        int kind;
        int fresh, big_rotten;
    } kinds[] = {
        {CORPSE_EFFECT_CLEAN, POT_WATER, POT_CONFUSION},
        {CORPSE_EFFECT_CONTAMINATED, POT_POISON, POT_DEGENERATION},
        {CORPSE_EFFECT_POISONOUS, POT_POISON, POT_STRONG_POISON},
        {CORPSE_EFFECT_ROT, POT_STRONG_POISON, POT_DECAY},
        {CORPSE_EFFECT_MUTAGEN, POT_MUTATION, POT_MUTATION},
        {CORPSE_EFFECT_BAD_MUTAGEN, POT_STRONG_POISON, POT_DECAY},
        {CORPSE_EFFECT_NONE, POT_WATER, POT_WATER},
    };
    for (const auto& k : kinds)
    {
        const int type = type_of_corpse_kind(k.kind);
        if (type == -1)
            continue; // no creature of the kind in the table
        EXPECT_EQ(k.fresh, distilled_potion(type, false)) << k.kind;
        EXPECT_EQ(k.big_rotten, distilled_potion(type, true)) << k.kind;
    }
}

TEST_F(AlchemyTest, AWeakDistillationFallsOneStep)
{
    // One call moves exactly one step. Decay becomes poison, and only further calls would lead on
    // to confusion and then water, which stays water.
    const struct
    {
        int potion, weaker;
    } cases[] = {
        {POT_DEGENERATION, POT_POISON},  {POT_DECAY, POT_POISON},
        {POT_STRONG_POISON, POT_POISON}, {POT_POISON, POT_CONFUSION},
        {POT_MUTATION, POT_CONFUSION},   {POT_PARALYSIS, POT_SLOWING},
        {POT_CONFUSION, POT_WATER},      {POT_WATER, POT_WATER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.weaker, weakened_potion(c.potion)) << c.potion;
}

TEST_F(AlchemyTest, DistillingTheCorpseUnderfoot)
{
    // At power 50 the potion never weakens.
    for (int round = 0; round < 10; ++round)
    {
        // Slot 0 is inspected below, so a potion from the previous round must not still be there.
        // Clearing the cell also keeps item slot 0 from being stacked on itself when the corpse is
        // placed again.
        empty_player_pack();
        igrd(you.pos()) = NON_ITEM;
        corpse_underfoot(0, MONS_GIANT_ANT);
        keys("y");
        cast_fulsome_distillation(200);
        const std::string said = take();
        // The message is matched in two halves because the word describing the potion between them
        // is left open.
        EXPECT_TRUE(has(said, "plain:You extract a ")) << said;
        EXPECT_TRUE(has(said, " potion from the corpse.")) << said;
        EXPECT_EQ(OBJ_POTIONS, you.inv[0].base_type);
        EXPECT_EQ(POT_CONFUSION, you.inv[0].sub_type);
        EXPECT_EQ(1, you.inv[0].quantity);
        // The corpse was the only item here, so an empty cell shows that it was used up.
        EXPECT_EQ(NON_ITEM, igrd(you.pos()));
    }

    // At power 0 a fresh ant weakens to water 49 times in 50.
    int water = 0;
    for (int round = 0; round < 20; ++round)
    {
        empty_player_pack();
        igrd(you.pos()) = NON_ITEM;
        corpse_underfoot(0, MONS_GIANT_ANT);
        keys("y");
        cast_fulsome_distillation(0);
        water += you.inv[0].sub_type == POT_WATER;
    }
    // About 19.6 of the 20 casts should give water. Allowing three misses keeps chance failures to
    // roughly 6 in 10,000 runs.
    EXPECT_GE(water, 17);
}

TEST_F(AlchemyTest, TheFirstCorpseAcceptedIsUsed)
{
    corpse_underfoot(1, MONS_YELLOW_WASP);
    corpse_underfoot(0, MONS_GIANT_BAT); // on top
    // Prompts start from the top of the pile: n refuses the bat, y accepts the wasp. The two give
    // different potions, confusion and paralysis, so the result shows which corpse was used.
    keys("ny");
    cast_fulsome_distillation(50);
    EXPECT_TRUE(pending_keys.empty());
    EXPECT_EQ(POT_PARALYSIS, you.inv[0].sub_type);
    EXPECT_EQ(OBJ_CORPSES, mitm[0].base_type);
    // The refused bat, item 0, still heads the pile.
    EXPECT_EQ(0, igrd(you.pos()));

    // No to every corpse: fizzles, nothing changes.
    empty_player_pack();
    // The first cast used up the wasp in slot 1, so the slot is filled again. The new wasp lies on
    // top of the bat left from before, which makes two prompts and needs two refusals.
    corpse_underfoot(1, MONS_YELLOW_WASP);
    keys("nn");
    cast_fulsome_distillation(50);
    EXPECT_TRUE(has(take(), "The spell fizzles."));
    EXPECT_EQ(OBJ_CORPSES, mitm[0].base_type);
    EXPECT_EQ(OBJ_CORPSES, mitm[1].base_type);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
}

TEST_F(AlchemyTest, EvaporationTableByPotion)
{
    const struct
    {
        int potion;
        int cloud, tracer, power_times;
        bool known;
    } fixed[] = {
        {POT_POISON, BEAM_POTION_POISON, BEAM_POISON, 1, true},
        {POT_STRONG_POISON, BEAM_POTION_POISON, BEAM_POISON, 2, true},
        {POT_SLOWING, BEAM_POTION_STINKING_CLOUD, BEAM_POTION_STINKING_CLOUD, 1, true},
        {POT_CONFUSION, BEAM_POTION_STINKING_CLOUD, BEAM_POTION_STINKING_CLOUD, 1, true},
        {POT_PARALYSIS, BEAM_POTION_STINKING_CLOUD, BEAM_POTION_STINKING_CLOUD, 2, true},
        {POT_PORRIDGE, BEAM_POTION_STEAM, BEAM_POTION_STEAM, 1, true},
        {POT_WATER, BEAM_POTION_STEAM, BEAM_POTION_STEAM, 1, true},
        {POT_DECAY, BEAM_POTION_MIASMA, BEAM_MIASMA, 2, true},
    };
    for (const auto& c : fixed)
    {
        // These rows involve no draw, so one call settles each. At power 30 a multiplier of 2 must
        // give 60, as for strong poison.
        const evaporation e = evaporation_of(c.potion, 30);
        EXPECT_EQ(c.cloud, e.cloud) << c.potion;
        EXPECT_EQ(c.tracer, e.tracer) << c.potion;
        EXPECT_EQ(30 * c.power_times, e.power) << c.potion;
        EXPECT_EQ(c.known, e.known) << c.potion;
    }

    // The drawn clouds: every cloud the row allows appears, and no other.
    const struct
    {
        int potion;
        std::set<int> clouds;
        int tracer, power_times;
    } drawn[] = {
        {POT_MAGIC,
         {BEAM_POTION_FIRE, BEAM_POTION_COLD, BEAM_POTION_POISON, BEAM_POTION_MIASMA,
          BEAM_POTION_RANDOM},
         BEAM_RANDOM,
         1},
        {POT_DEGENERATION, {BEAM_POTION_POISON, BEAM_POTION_MIASMA}, BEAM_MIASMA, 2},
        {POT_BERSERK_RAGE, {BEAM_POTION_FIRE, BEAM_POTION_STEAM}, BEAM_FIRE, 1},
        {POT_HEALING,
         {BEAM_POTION_FIRE, BEAM_POTION_STINKING_CLOUD, BEAM_POTION_COLD, BEAM_POTION_POISON,
          BEAM_POTION_RANDOM, BEAM_POTION_BLUE_SMOKE, BEAM_POTION_BLACK_SMOKE,
          BEAM_POTION_PURPLE_SMOKE, BEAM_POTION_STEAM},
         BEAM_RANDOM,
         1},
    };
    for (const auto& c : drawn)
    {
        std::set<int> seen;
        // Enough rounds for rare clouds to turn up: one with a chance of 1 in 50 would be missed
        // in only about 3 of 10,000 runs. Tracer and power must stay the same whichever cloud is
        // drawn.
        for (int round = 0; round < 400; ++round)
        {
            const evaporation e = evaporation_of(c.potion, 30);
            seen.insert(e.cloud);
            EXPECT_EQ(c.tracer, e.tracer) << c.potion;
            EXPECT_EQ(30 * c.power_times, e.power) << c.potion;
            EXPECT_FALSE(e.known) << c.potion;
        }
        EXPECT_EQ(c.clouds, seen) << c.potion;
    }

    // Blood: a known stinking cloud one time in three, else hidden fire or
    // steam.
    std::set<int> blood;
    for (int round = 0; round < 300; ++round)
    {
        const evaporation e = evaporation_of(POT_BLOOD, 30);
        blood.insert(e.cloud);
        // Blood has no row above because its tracer and known flag change with the cloud drawn, so
        // they are checked against each result.
        if (e.cloud == BEAM_POTION_STINKING_CLOUD)
            EXPECT_TRUE(e.known && e.tracer == BEAM_MAGIC_MISSILE);
        else
            EXPECT_TRUE(!e.known && e.tracer == BEAM_RANDOM);
    }
    // The extra parentheses are needed: without them the preprocessor would split the braced list
    // at its commas into separate macro arguments.
    EXPECT_EQ((std::set<int>{BEAM_POTION_STINKING_CLOUD, BEAM_POTION_FIRE, BEAM_POTION_STEAM}),
              blood);
}

TEST_F(AlchemyTest, EvaporateThrowsOnePotion)
{
    give(0, OBJ_POTIONS, POT_WATER, 3);
    beam bolt;
    // Four cells away, unlike the adjacent target in the next test. No keys are queued, so any
    // prompt during this cast would abort the run.
    bolt.target = you.pos() + coord_def(4, 0);
    bolt.draw_delay_ms = 0;
    EXPECT_TRUE(cast_evaporate(20, bolt, 0));
    EXPECT_EQ(2, you.inv[0].quantity);
    // The cast writes the chosen cloud into the caller's beam; steam is the table's entry for
    // water.
    EXPECT_EQ(BEAM_POTION_STEAM, bolt.flavour);
}

// A burst next to the player would reach him: refused at the line of fire,
// the potion stays in the pack and Throwing is not practised.
TEST_F(AlchemyTest, EvaporateDeclinedKeepsThePotion)
{
    give(0, OBJ_POTIONS, POT_PARALYSIS, 3);
    // Read before the cast, so the comparison at the end does not depend on the skill the
    // fixture's player starts with.
    const int practice = you.skill_points[SK_THROWING];
    beam bolt;
    bolt.target = you.pos() + coord_def(1, 0);
    bolt.draw_delay_ms = 0;
    keys("n");
    EXPECT_FALSE(cast_evaporate(20, bolt, 0));
    EXPECT_EQ(3, you.inv[0].quantity);
    EXPECT_EQ(practice, you.skill_points[SK_THROWING]);
}
} // namespace
