// The mutation table, the effective levels a vampire's blood allows, the
// counts of mutations, body covering and the species fitting of the table.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "player/mutation.h"
#include "player/mutation_table.h"
#include "player_fixture.h"

// Checks the mutation table and the queries on it, from row lookup and texts to effective levels,
// counts, body covering and level validation. The tests write species, blood, mutation and innate
// levels straight into the shared record you and then compare what the queries return. Species
// must be set before init_mutation_table, since the fitting follows it and changes what
// mutation_definition_of returns from then on. Because that outlasts a test, TearDown rebuilds the
// table before the base fixture cleans up.
class MutationTest : public PlayerQueryTest
{
protected:
    void TearDown() override
    {
        // The species test ends with the table fitted to a Green Draconian, with stinger and big
        // wings at rarity 1. Without this reset, tests run later in the same process would read
        // those fitted rows.
        reset_mutation_table();
        PlayerQueryTest::TearDown();
    }

    static void vampire(int hunger_state)
    {
        // Species, undead state and hunger go together here: the blood rules apply to a vampire,
        // and a starving living human keeps the raw levels.
        you.species = SP_VAMPIRE;
        you.is_undead = US_SEMI_UNDEAD;
        you.hunger_state = static_cast<uint8_t>(hunger_state);
    }
};

TEST_F(MutationTest, TableHoldsEveryIdOnceAndTheMarkerRow)
{
    const mutation_definition* rows = mutation_table_rows();
    // A set drops duplicates, so its size equals the row count only if no two rows share an id.
    std::set<int> ids;
    for (int i = 0; i < NUM_MUTATION_ROWS; ++i)
        ids.insert(rows[i].id);
    EXPECT_EQ(ids.size(), static_cast<size_t>(NUM_MUTATION_ROWS));
    // Asks through the lookup rather than by index, because row position and id part ways at the
    // marker row.
    for (int id = 0; id < NUM_MUTATIONS; ++id)
        EXPECT_EQ(mutation_definition_of(id).id, id);

    // The marker row sits among the real mutations, with no wizard name but with a maximum level.
    // Code that walks the raw rows meets it at position 71 and has to allow for it.
    EXPECT_EQ(rows[71].id, MUT_RANDOM_ANY);
    EXPECT_EQ(rows[71].wizard_name, "");
    EXPECT_EQ(rows[71].max_level, 3);
    // From id 71 on, the row is one further down than the id.
    EXPECT_EQ(rows[72].id, MUT_RED_SCALES);
    // MUT_RED_SCALES has id 71 but lies in row 72. Indexing the rows directly with its id would
    // return the marker row, whose wizard name is empty.
    EXPECT_EQ(mutation_definition_of(MUT_RED_SCALES).have_text[0],
              "You are partially covered in red scales (AC +1).");
    // Comparing addresses shows that the lookup hands out the table's own row and not a copy.
    EXPECT_EQ(&mutation_definition_of(MUT_RANDOM_ANY), &rows[71]);
}

TEST_F(MutationTest, UnknownIdFailsTheLookup)
{
    // MUT_RANDOM_XOM is a random marker like MUT_RANDOM_ANY but has no row. A failed lookup stops
    // the program instead of returning a null or default row, so callers must pass an id that has
    // one. The parentheses are escaped because the expected text is a regular expression.
    EXPECT_DEATH(mutation_definition_of(MUT_RANDOM_XOM), "ASSERT\\(0\\) in 'mutation.cc'");
    EXPECT_DEATH(mutation_definition_of(NUM_MUTATIONS), "ASSERT\\(0\\) in 'mutation.cc'");
}

TEST_F(MutationTest, RowsKeepTheirTelltaleValues)
{
    // Spot values from rows spread over the table. A row shifted or swapped by an edit shows up
    // here even when the ids still match.
    struct row_case
    {
        int id;
        int rarity;
        int max_level;
        bool bad;
        bool physical;
        const char* wizard_name;
    } cases[] = {
        {MUT_TOUGH_SKIN, 10, 3, false, true, "tough skin"},
        {MUT_STRONG, 8, 14, false, true, "strong"},
        {MUT_BONEY_PLATES, 1, 3, false, true, "boney plates"},
        {MUT_HERBIVOROUS, 5, 3, true, false, "herbivorous"},
        {MUT_WEAK, 10, 14, true, true, "weak"},
        {MUT_NEGATIVE_ENERGY_RESISTANCE, 0, 3, false, false, "negative energy resistance"},
        {MUT_SAPROVOROUS, 0, 3, false, false, "saprovorous"},
        {MUT_HIGH_MP, 1, 3, false, false, "high mp"},
        {MUT_GREY2_SCALES, 2, 3, false, true, "grey2 scales"},
        {MUT_PATTERNED_SCALES, 1, 3, false, true, "patterned scales"},
    };
    for (const row_case& c : cases)
    {
        const mutation_definition& row = mutation_definition_of(c.id);
        // Adds the mutation's name to each failure below, which would otherwise show two bare
        // values.
        SCOPED_TRACE(c.wizard_name);
        EXPECT_EQ(row.rarity, c.rarity);
        EXPECT_EQ(row.max_level, c.max_level);
        EXPECT_EQ(row.is_bad, c.bad);
        EXPECT_EQ(row.is_physical, c.physical);
        EXPECT_EQ(row.wizard_name, c.wizard_name);
    }
}

TEST_F(MutationTest, TextsFillExactlyTheLevelsEachRowHas)
{
    // Rows without gain or lose texts of their own, and the one row whose
    // single level carries three of each.
    const std::set<int> silent_gain = {MUT_STRONG, MUT_CLEVER, MUT_AGILE,       MUT_WEAK,
                                       MUT_DOPEY,  MUT_CLUMSY, MUT_SAPROVOROUS, MUT_GOURMAND};
    // For every mutation the number of filled texts has to match the number of levels, in both
    // directions: a missing text fails, and so does a surplus one.
    for (int id = 0; id < NUM_MUTATIONS; ++id)
    {
        const mutation_definition& row = mutation_definition_of(id);
        SCOPED_TRACE(row.wizard_name);
        // A maximum of 14 marks the stat mutations. They carry one text for all their levels, so
        // MUT_STRONG must fill have_text[0] and leave entries 1 and 2 empty.
        const bool stat = row.max_level == 14;
        const int levels = stat ? 1 : row.max_level;
        for (int level = 0; level < 3; ++level)
        {
            EXPECT_EQ(row.have_text[level].empty(), level >= levels);
            // These rows must have no gain or lose text at any level. The continue keeps them from
            // the general rule below, which would demand texts.
            if (silent_gain.count(id))
            {
                EXPECT_TRUE(row.gain_text[level].empty());
                EXPECT_TRUE(row.lose_text[level].empty());
                continue;
            }
            // Skipped after its have_text was checked, because its gain and lose texts number
            // three in spite of its single level. They are compared one by one after the loop.
            if (id == MUT_ACUTE_VISION)
                continue;
            EXPECT_EQ(row.gain_text[level].empty(), level >= levels);
            // A range over the enum order. These mutations have gain texts but no lose texts, so a
            // mutation inserted between the two ends falls under the same demand.
            const bool demonic = id >= MUT_TORMENT_RESISTANCE && id <= MUT_SMITE;
            EXPECT_EQ(row.lose_text[level].empty(), demonic || level >= levels);
        }
    }
    const mutation_definition& vision = mutation_definition_of(MUT_ACUTE_VISION);
    for (int level = 0; level < 3; ++level)
    {
        EXPECT_EQ(vision.gain_text[level], "Your vision sharpens.");
        EXPECT_EQ(vision.lose_text[level], "Your vision seems duller.");
    }
}

TEST_F(MutationTest, ScaleTextsFollowTheirPattern)
{
    // Text indices start at 0, so have_text[2] describes level 3. The AC figures in the texts
    // match the hundredths in ArmourOfEachScaleMutation: green scales at level 3 say +5 and are
    // worth 500 there. A change to one needs the other.
    const mutation_definition& green = mutation_definition_of(MUT_GREEN_SCALES);
    EXPECT_EQ(green.have_text[2], "You are covered in green scales (AC +5).");
    EXPECT_EQ(green.gain_text[1], "Green scales spread over more of your body.");
    const mutation_definition& black = mutation_definition_of(MUT_BLACK_SCALES);
    EXPECT_EQ(black.have_text[0],
              "You are partially covered in thick black scales (AC +3, Dex -1).");
    // The gain text has the word thick and the lose text does not, so the two cannot share one
    // scale name. Losing level 1 makes the scales disappear, while the lose texts checked for
    // higher levels say that they recede.
    EXPECT_EQ(black.gain_text[0], "Thick black scales grow over part of your body.");
    EXPECT_EQ(black.lose_text[0], "Your black scales disappear.");
    EXPECT_EQ(mutation_definition_of(MUT_GREY_SCALES).lose_text[2],
              "Your grey scales recede somewhat.");
    EXPECT_EQ(mutation_definition_of(MUT_METALLIC_SCALES).have_text[2],
              "You are completely covered in metallic scales (AC +10, Dex -4).");
    EXPECT_EQ(mutation_definition_of(MUT_SPECKLED_SCALES).have_text[2],
              "You are covered in speckled scales (AC +3).");
    EXPECT_EQ(mutation_definition_of(MUT_RED2_SCALES).lose_text[1],
              "Your knobbly red scales recede somewhat.");
}

TEST_F(MutationTest, VampireBloodCapsAcquiredMutations)
{
    // Two mutations at level 3, one physical and one not, show that blood matters only for the
    // second. The level 1 mutation shows that a cap never raises a level.
    you.mutations[MUT_HORNS] = 3;        // physical
    you.mutations[MUT_REGENERATION] = 3; // not physical
    you.mutations[MUT_FAST] = 1;
    struct blood_case
    {
        int state;
        int horns, regeneration, fast;
    } cases[] = {
        {HUNGER_STARVING, 3, 0, 0}, {HUNGER_HUNGRY, 3, 0, 0},    {HUNGER_SATIATED, 3, 1, 1},
        {HUNGER_FULL, 3, 2, 1},     {HUNGER_VERY_FULL, 3, 2, 1}, {HUNGER_ENGORGED, 3, 3, 1},
    };
    // A regeneration of 3 reads 0 when starving or hungry, 1 when satiated, 2 when full or very
    // full and 3 when engorged. Fast, with a raw level of 1, reads 0 in the first two states and 1
    // from satiated on.
    for (const blood_case& c : cases)
    {
        vampire(c.state);
        SCOPED_TRACE(c.state);
        EXPECT_EQ(player_mutation_degree(MUT_HORNS), c.horns);
        EXPECT_EQ(player_mutation_degree(MUT_REGENERATION), c.regeneration);
        EXPECT_EQ(player_mutation_degree(MUT_FAST), c.fast);
        // Relies on the hunger states being numbered from starving upwards, so that starving and
        // hungry are the ones at or below HUNGER_HUNGRY.
        EXPECT_EQ(mutation_suppressed_by_blood(MUT_REGENERATION), c.state <= HUNGER_HUNGRY);
        EXPECT_EQ(mutation_unaffected_by_blood(MUT_REGENERATION), c.state == HUNGER_ENGORGED);
        EXPECT_TRUE(mutation_unaffected_by_blood(MUT_HORNS));
        EXPECT_FALSE(mutation_suppressed_by_blood(MUT_HORNS));
    }

    // An innate level counts in full whatever the blood.
    you.innate_levels[MUT_REGENERATION] = 1;
    // One innate level out of three is enough to lift the cap from the whole mutation: the degree
    // is 3, not the innate 1, even in the state that otherwise gives 0.
    vampire(HUNGER_STARVING);
    EXPECT_EQ(player_mutation_degree(MUT_REGENERATION), 3);
    EXPECT_FALSE(mutation_suppressed_by_blood(MUT_REGENERATION));

    // Anyone else has the raw level.
    you.species = SP_HUMAN;
    // Undead state and innate level are put back as well, so the full 3 at starving can come only
    // from the player no longer being a vampire.
    you.is_undead = US_LIVING;
    you.innate_levels[MUT_REGENERATION] = 0;
    you.hunger_state = HUNGER_STARVING;
    EXPECT_EQ(player_mutation_degree(MUT_REGENERATION), 3);
    EXPECT_FALSE(mutation_suppressed_by_blood(MUT_REGENERATION));
}

TEST_F(MutationTest, DegreeOutsideThePlayersArraysFails)
{
    // The first id past the end trips the array's bounds check rather than reading the
    // neighbouring memory.
    EXPECT_DEATH(player_mutation_degree(NUM_MUTATIONS), "index < SIZE");
}

TEST_F(MutationTest, RandomMarkers)
{
    for (mutation_type id : {MUT_RANDOM_ANY, MUT_RANDOM_XOM, MUT_RANDOM_GOOD, MUT_RANDOM_BAD})
        EXPECT_TRUE(_is_random(id));
    // Being outside the real mutations does not make an id a marker: NUM_MUTATIONS itself is
    // refused.
    for (int id : {0, 86, static_cast<int>(NUM_MUTATIONS), 99, 104})
        EXPECT_FALSE(_is_random(id));
}

TEST_F(MutationTest, CountsWeighStatMutationsAndSkipInnateOnes)
{
    // The second argument switches from counting mutations to weighing them. Unweighted, these two
    // count 2. Weighted, strength 12 gives 3 and tough skin its level 2, which makes 5.
    you.mutations[MUT_STRONG] = 12;
    you.mutations[MUT_TOUGH_SKIN] = 2;
    EXPECT_EQ(count_mutations(false, true), 3 + 2);
    EXPECT_EQ(count_mutations(false, false), 2);

    // Wholly innate: only counted with include_innate.
    you.mutations[MUT_POISON_RESISTANCE] = 1;
    you.innate_levels[MUT_POISON_RESISTANCE] = 1;
    EXPECT_EQ(count_mutations(false, false), 2);
    EXPECT_EQ(count_mutations(true, false), 3);

    // Partly innate: counted, and weighted with its whole level.
    you.mutations[MUT_CLAWS] = 3;
    you.innate_levels[MUT_CLAWS] = 1;
    EXPECT_EQ(count_mutations(false, false), 3);
    EXPECT_EQ(count_mutations(false, true), 3 + 2 + 3);

    struct stat_case
    {
        // The cases sit on both sides of each step: stat levels 1 to 4 weigh 1, 5 to 9 weigh 2 and
        // 10 to 14 weigh 3.
        int level, weight;
    } stat_cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}};
    // Clears what the counts above left behind, so the weight comes from MUT_DOPEY alone.
    you.mutations.init(0);
    you.innate_levels.init(0);
    for (const stat_case& c : stat_cases)
    {
        you.mutations[MUT_DOPEY] = static_cast<unsigned char>(c.level);
        EXPECT_EQ(count_mutations(false, true), c.weight) << c.level;
    }
}

TEST_F(MutationTest, BodyCovering)
{
    you.species = SP_RED_DRACONIAN;
    EXPECT_EQ(body_covering_level(), 3);
    you.species = SP_NAGA;
    you.mutations[MUT_GREEN_SCALES] = 1;
    EXPECT_EQ(body_covering_level(), 2);
    // The green scales of the Naga step are still set and count here: 1 for them, 1 for the fur, 1
    // for the plates and 2 for the patterned scales make 5. The horns add nothing.
    you.species = SP_HUMAN;
    you.mutations[MUT_SHAGGY_FUR] = 1;
    you.mutations[MUT_BONEY_PLATES] = 1;
    you.mutations[MUT_PATTERNED_SCALES] = 2;
    you.mutations[MUT_HORNS] = 3; // not a covering
    EXPECT_EQ(body_covering_level(), 5);
}

TEST_F(MutationTest, SpeciesFittingOfTheTable)
{
    you.species = SP_HUMAN;
    // Reads you.species, so the species has to be assigned first. A change of species alone leaves
    // the table as it was fitted before.
    init_mutation_table();
    EXPECT_EQ(mutation_definition_of(MUT_STINGER).rarity, 0);
    EXPECT_EQ(mutation_definition_of(MUT_CLAWS).gain_text[0], "Your fingernails lengthen.");

    you.species = SP_TROLL;
    init_mutation_table();
    EXPECT_EQ(mutation_definition_of(MUT_CLAWS).gain_text[0], "Your claws sharpen.");
    EXPECT_EQ(mutation_definition_of(MUT_CLAWS).gain_text[2], "Your claws steel!");
    EXPECT_EQ(mutation_definition_of(MUT_CLAWS).lose_text[2], "Your claws feel softer.");

    you.species = SP_NAGA;
    init_mutation_table();
    EXPECT_EQ(mutation_definition_of(MUT_DEFORMED).have_text[0],
              "Armour fits poorly on your serpentine body.");
    EXPECT_EQ(mutation_definition_of(MUT_STINGER).rarity, 1);
    // The Naga gets a stinger rarity of 1 but no big wings, whereas the Green Draconian below gets
    // 1 for both.
    EXPECT_EQ(mutation_definition_of(MUT_BIG_WINGS).rarity, 0);
    // Each fitting starts again from the table as built.
    EXPECT_EQ(mutation_definition_of(MUT_CLAWS).gain_text[0], "Your fingernails lengthen.");

    you.species = SP_CENTAUR;
    init_mutation_table();
    EXPECT_EQ(mutation_definition_of(MUT_DEFORMED).have_text[2],
              "Armour fits poorly on your badly deformed equine body.");

    you.species = SP_GREEN_DRACONIAN;
    init_mutation_table();
    EXPECT_EQ(mutation_definition_of(MUT_STINGER).rarity, 1);
    EXPECT_EQ(mutation_definition_of(MUT_BIG_WINGS).rarity, 1);
}

TEST_F(MutationTest, SavedLevelsMustFitTheirRows)
{
    struct level_case
    {
        int id, level, innate;
        bool valid;
    } cases[] = {
        {MUT_TOUGH_SKIN, 3, 0, true}, {MUT_TOUGH_SKIN, 4, 0, false},
        {MUT_STRONG, 14, 0, true},    {MUT_STRONG, 15, 0, false},
        {MUT_BEAK, 1, 1, true},       {MUT_BEAK, 2, 0, false},
        {MUT_CLAWS, 2, 3, false},     {MUT_CLAWS, 0, 0, true},
        {NUM_MUTATIONS, 0, 0, false}, {-1, 0, 0, false},
    };
    // Claws at level 2 with 3 innate levels fail although both fit the row, because the innate
    // part may not exceed the whole. Ids out of range, such as -1, give false here instead of
    // stopping the program as mutation_definition_of does, so levels can be checked before any
    // lookup.
    for (const level_case& c : cases)
        EXPECT_EQ(mutation_levels_valid(c.id, c.level, c.innate), c.valid)
            << c.id << " " << c.level << " " << c.innate;
    // Every row is found, before the table's marker row and after it.
    for (int id = 0; id < NUM_MUTATIONS; ++id)
    {
        // The row's own maximum is the bound: a wholly innate mutation at that level passes and
        // one level more is refused.
        const int most = mutation_definition_of(id).max_level;
        EXPECT_TRUE(mutation_levels_valid(id, most, most)) << id;
        EXPECT_FALSE(mutation_levels_valid(id, most + 1, 0)) << id;
    }
}
