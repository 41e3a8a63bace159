// Gaining and losing mutations: resistances with and without force and god
// gifts, undead rot, refusals by species and covering, conflicts and
// opposites, equipment forced off, stat and HP effects, random choices, and
// innate levels that add up and stay.
#include <string>

#include <gtest/gtest.h>

#include "item_rules/wear.h"
#include "items/itemprop.h"
#include "player/mutation.h"
#include "player/mutation_table.h"
#include "player/player_stats.h"
#include "player_rules/mutate.h"
#include "player_state_fixture.h"
#include "tutorial_probe.h"
#include "xom_probe.h"

namespace
{

// Drives the mutation rules directly on the global player: a test sets levels, species, god or
// worn items, calls a gain or removal, then checks the levels, stats and equipment it left.
// Message text is read through messages(), which hands over what was said since the last call, so
// some tests call it just to drop old text. The fixture gives 20 hit points and no god, and
// rebuilds the mutation table before and after each test, because the table outlives a single
// test. Where chance decides, the tests repeat the call and check loose bounds instead of one
// result.
class MutateTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        options.show_more_prompt = false;
        reset_mutation_table();
        you.hp = you.hp_max = 20;
        you.religion = GOD_NO_GOD;
    }
    void TearDown() override
    {
        reset_mutation_table();
        PlayerStateTest::TearDown();
    }
    static bool has(const std::string& all, const std::string& line)
    {
        // The added newline ties the match to the end of a message line, so a longer message that
        // merely begins with the same words does not count.
        return all.find(line + "\n") != std::string::npos;
    }
};

TEST_F(MutateTest, ResistanceStopsGainsAndRemovals)
{
    // Resistance at level 3 has to hold for all twenty tries, so a refusal that is only likely
    // would show up here.
    you.mutations[MUT_MUTATION_RESISTANCE] = 3;
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(mutate(MUT_HORNS, true));
    EXPECT_TRUE(has(messages(), "mutation:You feel odd for a moment."));
    EXPECT_EQ(0, you.mutations[MUT_HORNS]);
    // Force alone and a god gift alone each pass the resistance. Each call adds one level, so
    // horns go from 0 to 2.
    EXPECT_TRUE(mutate(MUT_HORNS, true, true));
    EXPECT_TRUE(mutate(MUT_HORNS, true, false, true));
    EXPECT_EQ(2, you.mutations[MUT_HORNS]);

    // Removal meets the same resistance but answers with its own wording. The forced call then
    // takes off a single level, from 2 to 1.
    EXPECT_FALSE(remove_mutation(MUT_HORNS, true));
    EXPECT_TRUE(has(messages(), "mutation:You feel rather odd for a moment."));
    EXPECT_TRUE(remove_mutation(MUT_HORNS, true, true));
    EXPECT_EQ(1, you.mutations[MUT_HORNS]);

    // The amulet stops gains (nine in ten) unless a stat potion drinks past it.
    you.mutations[MUT_MUTATION_RESISTANCE] = 0;
    wear_amulet(AMU_RESIST_MUTATION);
    // With nine gains in ten stopped, about 5 of 50 should pass, so the limit of 20 leaves wide
    // room for luck. Each gain is set back to 0 so that a level already held never influences the
    // next try.
    int passed = 0;
    for (int i = 0; i < 50; ++i)
        if (mutate(MUT_POISON_RESISTANCE, false))
            ++passed, you.mutations[MUT_POISON_RESISTANCE] = 0;
    EXPECT_LT(passed, 20);
    EXPECT_TRUE(mutate(MUT_STRONG, false, false, false, true));

    // Zin guards the body even against god gifts.
    you.equip[EQ_AMULET] = -1;
    // The amulet slot has just been emptied, so the refusal below can come only from the god.
    // Force still gets through where the gift did not.
    you.religion = GOD_ZIN;
    you.piety = 200;
    EXPECT_FALSE(mutate(MUT_POISON_RESISTANCE, true, false, true));
    EXPECT_NE(std::string::npos, messages().find(" protects your body from chaos!"));
    EXPECT_TRUE(mutate(MUT_POISON_RESISTANCE, true, true));
}

TEST_F(MutateTest, VampireDecompositionByBlood)
{
    you.species = SP_VAMPIRE;
    you.is_undead = US_SEMI_UNDEAD;
    // Each row pairs a hunger state with a mutation and says whether the body rots instead of
    // changing. Full and engorged keep the mutation; satiated and hungry decompose.
    const struct
    {
        int hunger;
        int which;
        bool decomposes;
    } cases[] = {{HUNGER_ENGORGED, MUT_HORNS, false},
                 {HUNGER_SATIATED, MUT_STRONG, true},
                 {HUNGER_FULL, MUT_STRONG, false},
                 {HUNGER_HUNGRY, MUT_HORNS, true}};
    for (const auto& c : cases)
    {
        you.hunger_state = static_cast<uint8_t>(c.hunger);
        you.mutations[c.which] = 0;
        for (int i = 0; i < 10; ++i)
        {
            // Rotting counts as success too, so the return value is true in every row and only the
            // message tells the two outcomes apart.
            EXPECT_TRUE(mutate(c.which, true, true)) << c.hunger;
            const std::string out = messages();
            EXPECT_EQ(c.decomposes, has(out, "mutation:Your body decomposes!")) << c.hunger;
            // Level, stats and hit points are put back after each round, so that ten rounds do not
            // pile up their effects and each one starts alike.
            you.mutations[c.which] = 0;
            you.stat_str = you.stat_int = you.stat_dex = 10;
            you.hp = 20;
        }
    }
    // A demonic power never rots the body.
    you.is_undead = US_FULLY_UNDEAD;
    // Neither force nor god gift is set, only the last flag, and the player is now fully undead.
    // Horns stand at 0 after the loop, so level 1 is this gain.
    EXPECT_TRUE(mutate(MUT_HORNS, true, false, false, false, true));
    EXPECT_EQ(1, you.mutations[MUT_HORNS]);
    EXPECT_FALSE(has(messages(), "mutation:Your body decomposes!"));
}

TEST_F(MutateTest, OppositesConflictsAndExclusions)
{
    // An opposite loses a level first and the gain ends there.
    you.mutations[MUT_STRONG] = 2;
    // Strength starts at 12 with two levels of the opposite. Losing one of them costs one point,
    // giving 11, and the requested mutation stays at 0.
    you.stat_str = you.stat_str_max = 12;
    EXPECT_TRUE(mutate(MUT_WEAK, true, true));
    EXPECT_EQ(1, you.mutations[MUT_STRONG]);
    EXPECT_EQ(0, you.mutations[MUT_WEAK]);
    EXPECT_EQ(11, you.stat_str);
    EXPECT_NE(std::string::npos, messages().find("weaker")) ;

    // Never together, even as a god gift.
    you.mutations[MUT_BEAK] = 1;
    EXPECT_FALSE(mutate(MUT_FANGS, true, false, true));
    EXPECT_EQ(0, you.mutations[MUT_FANGS]);

    // A god gift first clears the conflicting side completely.
    you.mutations[MUT_SLOW_HEALING] = 3;
    messages();
    EXPECT_TRUE(mutate(MUT_REGENERATION, true, false, true));
    EXPECT_EQ(0, you.mutations[MUT_SLOW_HEALING]);
    EXPECT_EQ(1, you.mutations[MUT_REGENERATION]);
    // The three levels are lost one by one, and each loss leaves its own journal entry, so three
    // matching entries are expected rather than one.
    int losses = 0;
    for (const journal_note& n : journal_notes)
        if (n.type == 11 && n.first == MUT_SLOW_HEALING)
            ++losses;
    EXPECT_EQ(3, losses);
}

TEST_F(MutateTest, SpeciesAndCoveringRefusals)
{
    // These pairs are refused even as god gifts. Nothing is gained in any row, so the rows need no
    // cleaning up beyond setting the species.
    const struct
    {
        species_type species;
        int which;
    } refused[] = {{SP_HUMAN, MUT_STINGER},      {SP_NAGA, MUT_HOOVES},
                   {SP_HUMAN, MUT_BREATHE_POISON}, {SP_RED_DRACONIAN, MUT_BREATHE_FLAMES},
                   {SP_GREEN_DRACONIAN, MUT_SPIT_POISON}, {SP_HUMAN, MUT_BIG_WINGS},
                   {SP_VAMPIRE, MUT_REGENERATION}, {SP_HUMAN, MUT_SAPROVOROUS}};
    for (const auto& c : refused)
    {
        you.species = c.species;
        EXPECT_FALSE(mutate(c.which, true, false, true)) << c.species << " " << c.which;
        EXPECT_EQ(0, you.mutations[c.which]);
    }
    you.species = SP_HUMAN;
    // The last refused pair goes through once it is forced, so force outranks this species rule
    // while a gift does not.
    EXPECT_TRUE(mutate(MUT_SAPROVOROUS, true, true));

    // A fourth covering level needs force or a god gift.
    you.species = SP_RED_DRACONIAN;
    // The test has set no scales itself, so the three levels already counted must come from the
    // species.
    EXPECT_FALSE(mutate(MUT_GREEN_SCALES, true));
    EXPECT_TRUE(mutate(MUT_GREEN_SCALES, true, false, true));

    // A Naga's spit poison becomes breathe poison or nothing; the letter stays.
    you.species = SP_NAGA;
    // Entry 4 keeps its place while its value changes: 1 here, 7 once the breath replaces the
    // spit, and 1 again after the removal at the end.
    you.ability_slots[4] = 1;
    int breathe = 0, nothing = 0;
    for (int i = 0; i < 40; ++i)
    {
        // Cleared directly so each try starts without the breath. This does not touch the ability
        // slot, which therefore still reads 7 after the loop.
        you.mutations[MUT_BREATHE_POISON] = 0;
        if (mutate(MUT_SPIT_POISON, true, true))
            ++breathe;
        else
            ++nothing;
        EXPECT_EQ(0, you.mutations[MUT_SPIT_POISON]);
    }
    EXPECT_GT(breathe, 5);
    EXPECT_GT(nothing, 5);
    EXPECT_EQ(7, you.ability_slots[4]);
    you.mutations[MUT_BREATHE_POISON] = 1;
    EXPECT_TRUE(remove_one_mutation_level(MUT_BREATHE_POISON));
    EXPECT_EQ(1, you.ability_slots[4]);
}

TEST_F(MutateTest, EquipmentForcedOff)
{
    // The gloves lie in pack slot 3, which is what the equipment entry holds while they are worn.
    // Two levels of claws leave them on; the third sets the entry to -1.
    wear_armour(EQ_GLOVES, ARM_GLOVES, 0, 3);
    EXPECT_TRUE(mutate(MUT_CLAWS, true, true));
    EXPECT_TRUE(mutate(MUT_CLAWS, true, true));
    EXPECT_EQ(3, you.equip[EQ_GLOVES]);
    EXPECT_TRUE(mutate(MUT_CLAWS, true, true));
    EXPECT_EQ(-1, you.equip[EQ_GLOVES]);
    EXPECT_NE(std::string::npos, messages().find(" falls away!"));

    wear_armour(EQ_HELMET, ARM_CAP, 0, 2);
    EXPECT_TRUE(mutate(MUT_HORNS, true, true));
    EXPECT_EQ(2, you.equip[EQ_HELMET]);
    // Back to 0 so that the helmet meets the same first level of horns as the cap did. Only the
    // type of headgear differs.
    you.mutations[MUT_HORNS] = 0;
    wear_armour(EQ_HELMET, ARM_HELMET, 0, 2);
    EXPECT_TRUE(mutate(MUT_HORNS, true, true));
    EXPECT_EQ(-1, you.equip[EQ_HELMET]);

    wear_armour(EQ_BOOTS, ARM_BOOTS, 0, 4);
    EXPECT_TRUE(mutate(MUT_HOOVES, true, true));
    EXPECT_EQ(-1, you.equip[EQ_BOOTS]);
}

TEST_F(MutateTest, StatHpAndMpEffects)
{
    you.stat_dex = you.stat_dex_max = 10;
    EXPECT_TRUE(mutate(MUT_AGILE, true, true));
    EXPECT_EQ(11, you.stat_dex);
    EXPECT_NE(std::string::npos, messages().find("agile"));
    EXPECT_TRUE(remove_mutation(MUT_AGILE, true, true));
    EXPECT_EQ(10, you.stat_dex);

    you.hp_gain_offset = HP_MP_OFFSET_BIAS + 20;
    recompute_max_hp();
    // Taken after the recompute, so that the removal below can be checked for an exact return to
    // it.
    const int base = you.hp_max;
    EXPECT_TRUE(mutate(MUT_ROBUST, true, true));
    EXPECT_GT(you.hp_max, base);
    EXPECT_TRUE(remove_one_mutation_level(MUT_ROBUST));
    EXPECT_EQ(base, you.hp_max);

    // A gain is noted and interests the chaos god.
    EXPECT_TRUE(mutate(MUT_TELEPORT, true, true));
    ASSERT_FALSE(journal_notes.empty());
    EXPECT_EQ(NOTE_GAIN_MUTATION, journal_notes.back().type);
    EXPECT_EQ(MUT_TELEPORT, journal_notes.back().first);
    EXPECT_EQ(1, journal_notes.back().second);
    // The amount falls as rarity rises: a rarity of 10 would give 16 * 1 * 2 = 32, and 9 would
    // give 64.
    EXPECT_XOM_AMOUNT(16 * (11 - mutation_definition_of(MUT_TELEPORT).rarity) * 2,
                      []
                      {
                          // The gain above left level 1, so it is cleared to make the measured
                          // call a first level again.
                          you.mutations[MUT_TELEPORT] = 0;
                          mutate(MUT_TELEPORT, true, true);
                      });
}

TEST_F(MutateTest, FatalChoicesAndAcceptance)
{
    you.stat_str = 1;
    EXPECT_TRUE(mutation_would_be_fatal(MUT_WEAK, false));
    EXPECT_TRUE(mutation_would_be_fatal(MUT_STRONG, true));
    EXPECT_FALSE(mutation_would_be_fatal(MUT_WEAK, true));
    // Might moves the border: 7 survives and 6 does not, as if five points were left out, 7 - 5 =
    // 2 against 6 - 5 = 1.
    you.stat_str = 7;
    you.duration[DUR_MIGHT] = 5;
    EXPECT_FALSE(mutation_would_be_fatal(MUT_WEAK, false));
    you.stat_str = 6;
    EXPECT_TRUE(mutation_would_be_fatal(MUT_WEAK, false));
    you.stat_dex = 2;
    EXPECT_TRUE(mutation_would_be_fatal(MUT_METALLIC_SCALES, false));
    // From level 1 the next level is no longer fatal at the same dexterity, so the check weighs
    // what that particular level costs.
    you.mutations[MUT_METALLIC_SCALES] = 1;
    EXPECT_FALSE(mutation_would_be_fatal(MUT_METALLIC_SCALES, false));

    EXPECT_FALSE(mutation_acceptable(MUT_RANDOM_ANY, true, false, false));
    you.mutations[MUT_HORNS] = 3;
    EXPECT_FALSE(mutation_acceptable(MUT_HORNS, true, false, false));
    EXPECT_TRUE(mutation_acceptable(MUT_HORNS, true, false, true));

    // Weighted choices keep to the preferred kind most of the time.
    int good = 0;
    for (int i = 0; i < 100; ++i)
    {
        const int id = pick_weighted_mutation(true, 500, false);
        // Asserted because the id is used to look up the table on the next lines.
        ASSERT_LT(id, NUM_MUTATIONS);
        EXPECT_NE(0, mutation_definition_of(id).rarity);
        if (!mutation_definition_of(id).is_bad)
            ++good;
    }
    EXPECT_GT(good, 60);
}

TEST_F(MutateTest, RandomGainsAndRemovals)
{
    // A heavily mutated player's random gain turns into a removal.
    you.mutations[MUT_TELEPORT] = 3;
    you.mutations[MUT_DEFORMED] = 3;
    you.mutations[MUT_SCREAM] = 3;
    you.mutations[MUT_BLURRY_VISION] = 3;
    you.mutations[MUT_FRAIL] = 3;
    // Five mutations at level 3 make the 15 levels required below.
    const int before = count_mutations(false, true);
    ASSERT_GE(before, 15);
    int removed = 0;
    for (int i = 0; i < 30; ++i)
        if (mutate(MUT_RANDOM_ANY, false))
            ++removed;
    EXPECT_GT(removed, 0);
    EXPECT_LT(removed, 30);
    EXPECT_LT(count_mutations(false, true), before);

    // Bad random gains are bad; the removal marker finds a removable level.
    seed_random(7);
    for (int i = 0; i < 10; ++i)
    {
        // A new probe for each round, so an event seen belongs to this gain and not to an earlier
        // one.
        tutorial_probe tutorial;
        if (give_random_bad_mutation(false, true, false))
        {
            EXPECT_TRUE(tutorial.given(TEV_MUTATED));
        }
    }
    EXPECT_TRUE(remove_all_mutations());
    EXPECT_EQ(0, count_mutations(false, false));
}

TEST_F(MutateTest, InnateLevelsAddUpAndStay)
{
    EXPECT_TRUE(grant_innate_mutation(MUT_HORNS, 1));
    EXPECT_EQ(1, you.innate_levels[MUT_HORNS]);
    EXPECT_TRUE(grant_innate_mutation(MUT_HORNS, 1));
    EXPECT_EQ(2, you.innate_levels[MUT_HORNS]);
    // Both levels are innate, so neither the plain removal nor the forced one may take any.
    EXPECT_FALSE(remove_one_mutation_level(MUT_HORNS));
    EXPECT_FALSE(remove_mutation(MUT_HORNS, true, true));
    EXPECT_EQ(2, you.mutations[MUT_HORNS]);

    // An acquired level above the innate ones can go; the innate stay.
    EXPECT_TRUE(mutate(MUT_HORNS, true, true));
    EXPECT_TRUE(remove_all_mutations());
    EXPECT_EQ(2, you.mutations[MUT_HORNS]);

    // Nothing gained leaves the count as it was.
    you.mutations[MUT_HORNS] = 3;
    EXPECT_FALSE(grant_innate_mutation(MUT_HORNS, 2));
    EXPECT_EQ(2, you.innate_levels[MUT_HORNS]);
    // Five levels are asked for but the mutation stops at 3, and the innate count records the 3
    // really gained, not the 5 requested.
    EXPECT_TRUE(grant_innate_mutation(MUT_NEGATIVE_ENERGY_RESISTANCE, 5));
    EXPECT_EQ(3, you.mutations[MUT_NEGATIVE_ENERGY_RESISTANCE]);
    EXPECT_EQ(3, you.innate_levels[MUT_NEGATIVE_ENERGY_RESISTANCE]);
}

} // namespace
