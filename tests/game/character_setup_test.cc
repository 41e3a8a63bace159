// Setting up a character from its species and job: every row of the stat,
// mutation, hit-point, gold, spell and known-item tables; the seeded rolls
// of the item appearances; the conversion of skill levels for good and poor
// aptitudes; and the three ways a starting item enters the pack.
#include "game/character_setup.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/stuff.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/spl-util.h"
#include "newgame_fixture.h"
#include "player/player.h"
#include "player/species_job.h"

namespace
{
using CharacterSetupTest = NewCharacterTest;
using CharacterSetupDeathTest = NewCharacterTest;

// Expected strength, intelligence and dexterity of one species id before any job is added. The
// rows also serve as the list of species for the test that builds whole characters, so a row added
// here widens that test too.
struct stats_case
{
    int species;
    int str, intel, dex;
};

// Every species id 1..32.
const stats_case base_stats_cases[] = {
    {1, 6, 6, 6},  {2, 5, 9, 8},   {3, 3, 10, 8}, {4, 6, 7, 7},  {5, 9, 4, 5},   {6, 3, 6, 9},
    {7, 9, 3, 4},  {8, 5, 4, 8},   {9, 7, 3, 3},  {10, 8, 6, 4}, {11, 10, 5, 3}, {12, 13, 2, 3},
    {13, 9, 6, 2}, {14, 9, 6, 2},  {15, 9, 6, 2}, {16, 9, 6, 2}, {17, 9, 6, 2},  {18, 9, 6, 2},
    {19, 9, 6, 2}, {20, 9, 6, 2},  {21, 9, 6, 2}, {22, 9, 6, 2}, {23, 8, 5, 2},  {24, 7, 7, 7},
    {25, 2, 7, 9}, {26, 10, 3, 3}, {27, 4, 4, 4}, {28, 9, 1, 2}, {29, 6, 6, 7},  {30, 6, 5, 7},
    {31, 5, 8, 7}, {32, 9, 6, 6},
};

// The three stats are amounts added to the species' own and may be negative, while hp and mp are
// the full starting values before any species bonus.
struct job_stats_case
{
    int job;
    int str, intel, dex, hp, mp;
};

// Row n must describe job n, because one test picks its row with job_stats_cases[job] instead of
// searching for the id. Insert or reorder rows only with that in mind. The last row stands for the
// fallback of ids without a row of their own.
const job_stats_case job_stats_cases[] = {
    {0, 7, 0, 3, 15, 0},  {1, -1, 8, 3, 8, 5},  {2, 4, 4, 2, 12, 1},  {3, 3, 2, 5, 13, 0},
    {4, 6, 0, 4, 14, 0},  {5, 0, 6, 4, 10, 3},  {6, 6, 2, 2, 14, 0},  {7, 2, 2, 6, 12, 0},
    {8, 7, -1, 4, 15, 0}, {9, 3, 3, 4, 13, 0},  {10, 0, 6, 4, 10, 3}, {11, 0, 6, 4, 10, 3},
    {12, 0, 6, 4, 10, 3}, {13, 0, 6, 4, 10, 3}, {14, 0, 6, 4, 10, 3}, {15, 0, 6, 4, 10, 3},
    {16, 0, 6, 4, 10, 3}, {17, 4, 3, 3, 13, 1}, {18, 4, 3, 3, 13, 1}, {19, 0, 6, 4, 10, 3},
    {20, 4, 3, 3, 13, 1}, {21, 2, 4, 4, 12, 1}, {22, 4, 4, 2, 13, 1}, {23, 4, 4, 2, 13, 1},
    {24, 2, 3, 5, 12, 1}, {25, 2, 2, 6, 13, 0}, {26, 3, 4, 3, 12, 1}, {27, 2, 2, 2, 11, 1},
    {28, 2, 3, 4, 13, 1}, {29, 0, 0, 0, 10, 0}, // any other id
};

// The levels a species has from birth. A species without a row is expected to have no mutations at
// all.
struct mutations_case
{
    int species;
    std::vector<std::pair<int, int>> levels; // mutation, level
};

// List a mutation once per species: the expected levels are stored by mutation id, so a second
// pair with the same id would replace the first.
const mutations_case mutation_cases[] = {
    {6, {{18, 1}}},
    {7, {{66, 1}}},
    {8, {{66, 2}, {10, 3}}},
    {9, {{45, 1}, {9, 1}, {13, 1}, {46, 3}}},
    {10, {{26, 1}, {9, 1}, {27, 1}}},
    {11, {{0, 1}, {17, 1}, {66, 1}}},
    {12, {{0, 2}, {15, 2}, {17, 3}, {66, 2}, {67, 1}, {68, 1}}},
    {23, {{0, 3}, {25, 2}, {27, 1}, {17, 2}, {61, 1}}},
    {25, {{26, 1}, {25, 3}, {11, 3}, {18, 3}}},
    {26, {{33, 2}}},
    {28, {{45, 1}, {9, 1}, {13, 1}, {46, 3}, {66, 3}, {10, 3}, {16, 1}}},
    {29, {{34, 1}, {62, 1}}},
    {31, {{60, 3}, {26, 1}}},
    {32, {{16, 3}, {30, 2}}},
};

// Compares the current and the maximum value of each stat with one expected number, since a
// character just set up has lost nothing.
void expect_stats(int str, int intel, int dex)
{
    EXPECT_EQ(you.stat_str, str);
    EXPECT_EQ(you.stat_int, intel);
    EXPECT_EQ(you.stat_dex, dex);
    EXPECT_EQ(you.stat_str_max, str);
    EXPECT_EQ(you.stat_int_max, intel);
    EXPECT_EQ(you.stat_dex_max, dex);
}
} // namespace

// Walks the whole table and then a few ids outside it, starting each time from a reset player so
// that no stat is left from the species before.
TEST_F(CharacterSetupTest, SpeciesBaseStatsOfEveryRow)
{
    // Stops the test if a row is dropped or added, which the loop below could not notice by
    // itself.
    ASSERT_EQ(std::size(base_stats_cases), 32u);
    for (const stats_case& c : base_stats_cases)
    {
        SCOPED_TRACE(c.species);
        reset_new_player();
        set_species_base_stats(c.species);
        expect_stats(c.str, c.intel, c.dex);
    }
    // Ids outside 1..32 must fall back to 6, 6, 6, the same stats as a Human.
    for (int other : {0, 33, 37, int(SP_UNKNOWN)})
    {
        reset_new_player();
        set_species_base_stats(other);
        expect_stats(6, 6, 6);
    }
}

TEST_F(CharacterSetupTest, JobStatsHitAndMagicPointsOfEveryRow)
{
    for (const job_stats_case& c : job_stats_cases)
    {
        SCOPED_TRACE(c.job);
        reset_new_player();
        // A Human has 6 in each stat, so the expected stats are 6 plus the row: job 8, with 7, -1
        // and 4, gives 13, 5 and 10.
        set_species_base_stats(SP_HUMAN);
        set_job_stats(c.job);
        expect_stats(6 + c.str, 6 + c.intel, 6 + c.dex);
        EXPECT_EQ(you.hp, c.hp);
        EXPECT_EQ(you.hp_max, c.hp);
        EXPECT_EQ(you.mp, c.mp);
        EXPECT_EQ(you.mp_max, c.mp);
    }
}

TEST_F(CharacterSetupTest, StatsOfSpeciesAndJobTogether)
{
    // Each row can be worked out from the two tables above. A Troll Wizard has 13 - 1 = 12, 2 + 8
    // = 10 and 3 + 3 = 6, with the Wizard's 8 hit points, which the Troll's bonus of 3 raises to
    // 11.
    struct
    {
        int species, job;
        int str, intel, dex, hp, mp, hp_after_bonus;
    } cases[] = {
        {SP_HUMAN, JOB_FIGHTER, 13, 6, 9, 15, 0, 15},
        {SP_TROLL, JOB_WIZARD, 12, 10, 6, 8, 5, 11},
        {SP_DEEP_ELF, JOB_CONJURER, 3, 16, 12, 10, 3, 8},
        {SP_GREEN_DRACONIAN, JOB_PRIEST, 13, 10, 4, 12, 1, 13},
        {SP_SPRIGGAN, JOB_WIZARD, 1, 15, 12, 8, 5, 6},
        {SP_OGRE, JOB_BERSERKER, 17, 4, 7, 15, 0, 18},
    };
    for (const auto& c : cases)
    {
        // Packs both ids into one number for the failure message: 1201 means species 12 with job
        // 1.
        SCOPED_TRACE(c.species * 100 + c.job);
        reset_new_player();
        // The two stat functions get their ids as arguments, but apply_species_hp_bonus() takes
        // none, so the species has to be stored in the player before it runs.
        you.species = static_cast<species_type>(c.species);
        set_species_base_stats(c.species);
        set_job_stats(c.job);
        expect_stats(c.str, c.intel, c.dex);
        EXPECT_EQ(you.hp_max, c.hp);
        EXPECT_EQ(you.mp_max, c.mp);
        apply_species_hp_bonus();
        EXPECT_EQ(you.hp_max, c.hp_after_bonus);
    }
}

// Goes through every id from 0 up to NUM_SPECIES, not just those in the table, so a species that
// wrongly gains a mutation fails as well.
TEST_F(CharacterSetupTest, InnateMutationsOfEveryRow)
{
    for (int species = 0; species < NUM_SPECIES; ++species)
    {
        SCOPED_TRACE(species);
        reset_new_player();
        give_species_mutations(species);
        // Starts from zero for every mutation, so the comparison below catches extra mutations as
        // well as missing or wrong levels.
        std::vector<int> want(NUM_MUTATIONS, 0);
        for (const mutations_case& c : mutation_cases)
            if (c.species == species)
                for (const auto& m : c.levels)
                    want[m.first] = m.second;
        for (int m = 0; m < NUM_MUTATIONS; ++m)
        {
            EXPECT_EQ(you.mutations[m], want[m]) << m;
            // The innate level is stored apart from the current one, and both must be set to the
            // same value.
            EXPECT_EQ(you.innate_levels[m], want[m]) << m;
        }
    }
}

// The change of the maximum hit points of each species id.
static std::vector<int> hp_changes()
{
    // Indexed by species id. Species not named in the loops below, such as Humans, keep a change
    // of 0.
    std::vector<int> change(NUM_SPECIES, 0);
    for (int sp : {SP_OGRE, SP_TROLL, SP_CENTAUR})
        change[sp] = 3;
    for (int sp : {SP_NAGA, SP_DEMIGOD, SP_MINOTAUR, SP_GHOUL})
        change[sp] = 2;
    for (int sp : {SP_MOUNTAIN_DWARF, SP_DEEP_DWARF, SP_HILL_ORC, SP_MUMMY, SP_MERFOLK})
        change[sp] = 1;
    // Relies on the draconian ids being consecutive, with SP_RED_DRACONIAN first and SP_DRACONIAN
    // last, both included.
    for (int sp = SP_RED_DRACONIAN; sp <= SP_DRACONIAN; ++sp)
        change[sp] = 1;
    for (int sp : {SP_HIGH_ELF, SP_VAMPIRE})
        change[sp] = -1;
    for (int sp : {SP_DEEP_ELF, SP_HALFLING, SP_KOBOLD, SP_SPRIGGAN, SP_KENKU})
        change[sp] = -2;
    return change;
}

// Uses one job throughout, so that the species is the only thing that varies.
TEST_F(CharacterSetupTest, HitPointBonusOfEverySpecies)
{
    const std::vector<int> change = hp_changes();
    for (int sp = 1; sp <= SP_DEEP_DWARF; ++sp)
    {
        reset_new_player();
        you.species = static_cast<species_type>(sp);
        // A Fighter starts with 15 hit points, so an Ogre must end at 18 and a Kobold at 13.
        set_job_stats(JOB_FIGHTER);
        apply_species_hp_bonus();
        EXPECT_EQ(you.hp_max, 15 + change[sp]) << sp;
    }
}

// Runs the complete creation for each allowed pair and checks the result against the same tables
// as the single-step tests. It shows that the steps still give those values when they run
// together.
TEST_F(CharacterSetupTest, EverySpeciesWithSeveralJobsComesOutWhole)
{
    const std::vector<int> change = hp_changes();
    const int jobs[] = {JOB_FIGHTER, JOB_WIZARD,     JOB_NECROMANCER, JOB_ASSASSIN,
                        JOB_HEALER,  JOB_TRANSMUTER, JOB_MONK};
    for (const stats_case& sp : base_stats_cases)
        for (int job : jobs)
        {
            // Pairs that the species rules refuse are passed over, so not every species is built
            // with all seven jobs.
            if (!job_fits_species(sp.species, job, false))
                continue;
            SCOPED_TRACE(sp.species * 100 + job);
            // Indexing by job works only while the table's rows stay in order of job id.
            const job_stats_case& js = job_stats_cases[job];
            // The known item types have their own reset. If poison were still known from an
            // Assassin, the next job's check that it is unknown would fail.
            reset_type_id_table();
            reset_new_player();
            // A seed made from the pair gives each character its own rolls, yet a failure repeats
            // exactly on the next run.
            seed_random(sp.species * 100 + job);
            begin(sp.species, job);
            finish_new_character();

            // The extra points, less what lifting a stat to 1 cost.
            int sum = 0, points = sp.species == SP_DEMIGOD || sp.species == SP_DEMONSPAWN ? 15 : 8;
            // Lifting a stat moves points without changing the total: a stat of 0 adds 1 to the
            // sum and takes 1 from the points, and one of -2 adds 3 and takes 3.
            for (int stat : {sp.str + js.str, sp.intel + js.intel, sp.dex + js.dex})
            {
                if (stat <= 0)
                {
                    points += stat - 1;
                    stat = 1;
                }
                sum += stat;
            }
            // Only the total is compared, as the test does not predict which stats receive the
            // extra points. A Human Fighter has 13 + 6 + 9 = 28, and 8 more make 36.
            EXPECT_EQ(you.stat_str + you.stat_int + you.stat_dex, sum + points);
            EXPECT_EQ(you.hp_max, js.hp + change[sp.species]);
            EXPECT_EQ(you.hp, you.hp_max);
            const bool magic = sp.species == SP_DEEP_ELF || sp.species == SP_DEMIGOD
                               || sp.species == SP_SPRIGGAN || sp.species == SP_VAMPIRE;
            // Four species get one magic point on top of the job's, so the Wizard's 5 become 6 for
            // a Deep Elf.
            EXPECT_EQ(you.mp_max, js.mp + (magic ? 1 : 0));
            if (job == JOB_MONK)
            {
                EXPECT_EQ(you.gold, 0);
            }
            else
            {
                // Gold is the sum of two dice, so it lies between 2 and twice the sides: at most
                // 40 for most of these jobs, 100 for an Assassin and 200 for a Healer.
                const int sides = job == JOB_ASSASSIN ? 50 : job == JOB_HEALER ? 100 : 20;
                EXPECT_GE(you.gold, 2);
                EXPECT_LE(you.gold, 2 * sides);
            }
            // Checks just the mutations listed for the species. That there are no others is left
            // to the test of the mutation table.
            for (const mutations_case& m : mutation_cases)
                if (m.species == sp.species)
                    for (const auto& level : m.levels)
                    {
                        EXPECT_EQ(you.mutations[level.first], level.second);
                    }
            // Of the jobs tried here only the Wizard and the Necromancer start with a spell; for
            // the rest the first spell slot must stay empty.
            const int spell = job == JOB_WIZARD        ? SPELL_SUMMON_SMALL_MAMMALS
                              : job == JOB_NECROMANCER ? SPELL_PAIN
                                                       : SPELL_NO_SPELL;
            EXPECT_EQ(you.spells[0], spell);
            EXPECT_EQ(type_id_is_known(OBJ_POTIONS, POT_POISON), job == JOB_ASSASSIN);
            EXPECT_EQ(type_id_is_known(OBJ_POTIONS, POT_WATER), job == JOB_TRANSMUTER);
            EXPECT_EQ(type_id_is_known(OBJ_POTIONS, POT_COAGULATED_BLOOD),
                      sp.species == SP_VAMPIRE);
            EXPECT_EQ(you.is_undead, undead_state_of_species(sp.species));
        }
}

// Works out the expected gold by replaying the same seed, then compares the draw that follows. A
// roll too many or too few would shift all later random results, even if the gold itself were
// right.
TEST_F(CharacterSetupTest, StartingGoldByJobWithNoDrawForTheGoldless)
{
    for (int job = 0; job < NUM_JOBS; ++job)
    {
        SCOPED_TRACE(job);
        int sides = 20;
        if (job == JOB_ASSASSIN || job == JOB_WARPER || job == JOB_WANDERER)
            sides = 50;
        else if (job == JOB_THIEF || job == JOB_HEALER)
            sides = 100;
        else if (job == JOB_PALADIN || job == JOB_MONK)
            sides = 0;

        seed_random(job + 11);
        // The goldless jobs must not touch the generator, so nothing is drawn here when sides is
        // 0.
        const int want = sides ? roll_dice(2, sides) : 0;
        const int next = random2(100000);
        seed_random(job + 11);
        // A value no roll can give, so a goldless job passes only if the function really writes 0.
        you.gold = -1;
        roll_starting_gold(job);
        EXPECT_EQ(you.gold, want);
        EXPECT_EQ(random2(100000), next);
    }
}

TEST_F(CharacterSetupTest, StartingSpellByJob)
{
    // Jobs not named below are expected to start without a spell.
    std::vector<int> want(NUM_JOBS, SPELL_NO_SPELL);
    want[JOB_WIZARD] = SPELL_SUMMON_SMALL_MAMMALS;
    want[JOB_CONJURER] = want[JOB_REAVER] = SPELL_MAGIC_DART;
    want[JOB_ENCHANTER] = SPELL_CORONA;
    want[JOB_FIRE_ELEMENTALIST] = SPELL_FLAME_TONGUE;
    want[JOB_ICE_ELEMENTALIST] = SPELL_FREEZE;
    want[JOB_SUMMONER] = SPELL_SUMMON_SMALL_MAMMALS;
    want[JOB_AIR_ELEMENTALIST] = SPELL_SHOCK;
    want[JOB_EARTH_ELEMENTALIST] = SPELL_SANDBLAST;
    want[JOB_NECROMANCER] = want[JOB_DEATH_KNIGHT] = SPELL_PAIN;
    want[JOB_VENOM_MAGE] = want[JOB_STALKER] = SPELL_STING;
    EXPECT_EQ(SPELL_CORONA, 146);
    EXPECT_EQ(SPELL_SANDBLAST, 150);
    EXPECT_EQ(SPELL_FLAME_TONGUE, 128);

    for (int job = 0; job < NUM_JOBS; ++job)
    {
        SCOPED_TRACE(job);
        reset_new_player();
        give_starting_spell(job);
        EXPECT_EQ(you.spells[0], want[job]);
        EXPECT_EQ(you.spell_count, want[job] == SPELL_NO_SPELL ? 0 : 1);
        // The first letter points at spell slot 0 when a spell was given and stays at -1, meaning
        // none, otherwise.
        EXPECT_EQ(you.spell_letter_slots[0], want[job] == SPELL_NO_SPELL ? -1 : 0);
    }

    // Cases where the job alone does not decide. A Wizard with any Conjurations gets Magic Dart in
    // place of the summoning spell. A Death Knight of GOD_DEROVERIDED gets nothing, unless he is a
    // Demigod, and one of another god keeps Pain.
    struct
    {
        int job, species, god, conjurations, spell;
    } cases[] = {
        {JOB_WIZARD, SP_HUMAN, GOD_NO_GOD, 1, SPELL_MAGIC_DART},
        {JOB_WIZARD, SP_HUMAN, GOD_NO_GOD, 0, SPELL_SUMMON_SMALL_MAMMALS},
        {JOB_DEATH_KNIGHT, SP_HUMAN, GOD_DEROVERIDED, 0, SPELL_NO_SPELL},
        {JOB_DEATH_KNIGHT, SP_DEMIGOD, GOD_DEROVERIDED, 0, SPELL_PAIN},
        {JOB_DEATH_KNIGHT, SP_HUMAN, GOD_ZIN, 0, SPELL_PAIN},
    };
    for (const auto& c : cases)
    {
        reset_new_player();
        you.species = static_cast<species_type>(c.species);
        you.religion = static_cast<god_type>(c.god);
        // Skill, species and god are all read from the player, so they must be in place before the
        // spell is chosen.
        you.skills[SK_CONJURATIONS] = c.conjurations;
        give_starting_spell(c.job);
        EXPECT_EQ(you.spells[0], c.spell) << c.job << " " << c.species;
    }
}

TEST_F(CharacterSetupTest, ItemTypesKnownFromTheStart)
{
    // Blood depends on the species and the rest on the job, so a Vampire Assassin knows two
    // potions. An Artificer knows recharging only if slot 2 holds no rod.
    struct
    {
        int species, job;
        bool blood, poison, water, recharging;
        bool rod_in_slot_2;
    } cases[] = {
        {SP_VAMPIRE, JOB_ASSASSIN, true, true, false, false, false},
        {SP_HUMAN, JOB_VENOM_MAGE, false, true, false, false, false},
        {SP_HUMAN, JOB_STALKER, false, true, false, false, false},
        {SP_VAMPIRE, JOB_FIGHTER, true, false, false, false, false},
        {SP_HUMAN, JOB_TRANSMUTER, false, false, true, false, false},
        {SP_HUMAN, JOB_ARTIFICER, false, false, false, true, false},
        {SP_HUMAN, JOB_ARTIFICER, false, false, false, false, true},
        {SP_HUMAN, JOB_WIZARD, false, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.job);
        reset_type_id_table();
        reset_new_player();
        you.species = static_cast<species_type>(c.species);
        // The rod has to be in the pack before the knowledge is given, because that step looks at
        // the slot.
        if (c.rod_in_slot_2)
            make_starting_item(2, -1, OBJ_STAVES, STAFF_FIRST_ROD + 9, -1, 1, 0, 0);
        give_starting_item_knowledge(c.job);
        EXPECT_EQ(type_id_is_known(OBJ_POTIONS, POT_COAGULATED_BLOOD), c.blood);
        EXPECT_EQ(type_id_is_known(OBJ_POTIONS, POT_POISON), c.poison);
        EXPECT_EQ(type_id_is_known(OBJ_POTIONS, POT_WATER), c.water);
        EXPECT_EQ(type_id_is_known(OBJ_SCROLLS, SCR_RECHARGING), c.recharging);
    }
}

TEST_F(CharacterSetupTest, AppearancesDifferWithinEachRowAroundTheFixedPotions)
{
    // How many columns of each row are in use. The columns past that count must hold 255.
    const int sizes[NUM_APPEARANCE_ROWS] = {20, 27, 25, 45, 25, 24};
    // Each value must be below its row's limit; the limit itself is already out of range.
    const int limits[NUM_APPEARANCE_ROWS] = {192, 210, 151, 169, 151, 40};
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        seed_random(seed);
        init_item_descriptions();
        for (int row = 0; row < NUM_APPEARANCE_ROWS; ++row)
        {
            std::set<int> values;
            for (int sub = 0; sub < NUM_APPEARANCE_COLUMNS; ++sub)
            {
                const int v = you.item_appearance[row][sub];
                if (sub >= sizes[row])
                {
                    EXPECT_EQ(v, 255) << row << " " << sub;
                    continue;
                }
                EXPECT_LT(v, limits[row]) << row << " " << sub;
                values.insert(v);
            }
            // A set drops duplicates, so its size equals the number of columns in use only if all
            // their values differ.
            EXPECT_EQ(values.size(), static_cast<size_t>(sizes[row])) << row;
        }

        const auto& potions = you.item_appearance[1];
        EXPECT_EQ(potions[POT_WATER], 0);
        EXPECT_TRUE(potions[POT_PORRIDGE] == 165 || potions[POT_PORRIDGE] == 167);
        EXPECT_TRUE(potions[POT_BLOOD] == 8 || potions[POT_BLOOD] == 64
                    || potions[POT_BLOOD] == 120);
        const int coagulated = potions[POT_COAGULATED_BLOOD];
        EXPECT_TRUE((coagulated - 8) % 14 == 0 || (coagulated - 11) % 14 == 0);
        // The value is 8 or 11 plus 14 times k, with k one of 4, 5, 8 and 11. Both offsets are
        // below 14, so the remainder gives the offset back: 81 leaves 11, and (81 - 11) / 14 = 5.
        EXPECT_TRUE(std::set<int>({4, 5, 8, 11}).count((coagulated - (coagulated % 14)) / 14));
        for (int sub = 0; sub < NUM_POTIONS; ++sub)
        {
            const int v = potions[sub];
            // Potions other than water may not look like water: 0 is barred, and so is every
            // multiple of 14 from 70 up. Lower multiples such as 14 or 56 are allowed.
            EXPECT_TRUE(sub == POT_WATER || !(v == 0 || (v % 14 == 0 && v >= 70)))
                << sub << " " << v;
        }
    }
}

// Repeats the expected draws by hand from the same seed, so the order below is part of what is
// tested: porridge, blood, coagulated blood, then the first wand. Adding, dropping or swapping a
// draw changes every later value.
TEST_F(CharacterSetupTest, AppearancesDrawTheFixedPotionsFirstAndRepeatFromASeed)
{
    for (uint32_t seed : {3u, 17u, 400u})
    {
        seed_random(seed);
        const int porridge = one_chance_in(3) ? 165 : 167;
        // One draw settles on 8, while 64 and 120 need a second, so the number of draws depends on
        // the result.
        const int blood = coinflip() ? 8 : coinflip() ? 64 : 120;
        static const int shades[] = {11, 5, 8, 4};
        int coagulated = blood;
        // Starting from the blood's own value makes the loop run at least once. It draws again on
        // a clash, which can happen: 8 + 14 * 4 = 64 and 8 + 14 * 8 = 120 are both possible blood
        // values.
        while (coagulated == blood)
        {
            const int k = shades[random2(4)];
            coagulated = (coinflip() ? 8 : 11) + 14 * k;
        }
        // The first wand: one draw, and a second when it is not yet taken.
        int wand = random2(192);
        // Half the time the value is folded into 0..11, so 100 would become 4.
        if (coinflip())
            wand %= 12;

        seed_random(seed);
        init_item_descriptions();
        const auto first = you.item_appearance;
        EXPECT_EQ(first[1][POT_PORRIDGE], porridge);
        EXPECT_EQ(first[1][POT_BLOOD], blood);
        EXPECT_EQ(first[1][POT_COAGULATED_BLOOD], coagulated);
        EXPECT_EQ(first[0][0], wand);

        seed_random(seed);
        init_item_descriptions();
        for (int row = 0; row < NUM_APPEARANCE_ROWS; ++row)
            for (int sub = 0; sub < NUM_APPEARANCE_COLUMNS; ++sub)
                EXPECT_EQ(you.item_appearance[row][sub], first[row][sub]);
    }
}

TEST_F(CharacterSetupTest, SkillLevelsBecomePointsForTheSpeciesAptitude)
{
    // Here start is the level the kit gave and level is what remains after conversion. Points
    // mostly follow from start alone: 2 gives 301 to a Human, a Deep Elf and an Ogre alike, and
    // the aptitude then decides which level those points buy.
    struct
    {
        int species, skill, start, level, points;
    } cases[] = {
        // A Human keeps the level, one point past its need.
        {SP_HUMAN, SK_FIGHTING, 2, 2, 301},
        {SP_HUMAN, SK_SHORT_BLADES, 1, 1, 201},
        // Levels above 8 never result.
        {SP_HUMAN, SK_FIGHTING, 10, 8, 3151},
        // Spellcasting costs Humans 130.
        {SP_HUMAN, SK_SPELLCASTING, 1, 1, 261},
        // Good aptitudes gain levels, poor ones lose them.
        {SP_DEEP_ELF, SK_ENCHANTMENTS, 2, 3, 301},
        {SP_OGRE, SK_FIGHTING, 2, 2, 301},
        {SP_OGRE, SK_SHORT_BLADES, 2, 0, 301},
        {SP_OGRE, SK_AXES, 3, 1, 501},
        // Spellcasting never ends below 1.
        {SP_DEMIGOD, SK_SPELLCASTING, 1, 1, 286},
        {SP_OGRE, SK_SPELLCASTING, 1, 1, 261},
        // A Vampire's Unarmed Combat is at least 2 even when the kit gave none.
        {SP_VAMPIRE, SK_UNARMED_COMBAT, 0, 2, 270}, // 300 at an aptitude of 90
        {SP_VAMPIRE, SK_UNARMED_COMBAT, 3, 3, 501},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.species * 1000 + c.skill * 10 + c.start);
        reset_new_player();
        you.species = static_cast<species_type>(c.species);
        you.skills[c.skill] = c.start;
        rescale_starting_skills();
        EXPECT_EQ(you.skills[c.skill], c.level);
        EXPECT_EQ(you.skill_points[c.skill], c.points);
    }

    // Untouched skills stay at nothing, for every species but the Vampire's
    // Unarmed Combat.
    reset_new_player();
    you.species = SP_OGRE;
    rescale_starting_skills();
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
    {
        EXPECT_EQ(you.skills[sk], 0) << sk;
        EXPECT_EQ(you.skill_points[sk], 0) << sk;
    }
}

// Covers a given slot, a slot of -1 that lets the function choose, and stacking, all on one pack,
// so each step depends on the items placed before it.
TEST_F(CharacterSetupTest, StartingItemsStackOrTakeTheLowestFreeSlot)
{
    make_starting_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_SHORT_SWORD, -1, 1, 1, 2);
    make_starting_item(-1, -1, OBJ_MISSILES, MI_DART, -1, 10, 0, 0);
    // Slot 3 is filled on purpose while 2 stays empty. The gap lets the last step tell the lowest
    // free slot from the one after the last item.
    make_starting_item(3, -1, OBJ_POTIONS, POT_HEALING, -1, 1, 0, 0);
    EXPECT_EQ(you.inv[1].base_type, OBJ_MISSILES);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(you.inv[0].plus, 1);
    EXPECT_EQ(you.inv[0].plus2, 2);

    // A second stack of darts joins the first; no equipment changes.
    make_starting_item(-1, EQ_CLOAK, OBJ_MISSILES, MI_DART, -1, 5, 0, 0);
    EXPECT_EQ(you.inv[1].quantity, 15);
    // The cloak slot was passed along with the darts, but items that join a stack are not
    // equipped.
    EXPECT_EQ(you.equip[EQ_CLOAK], -1);
    EXPECT_FALSE(is_valid_item(you.inv[2]));

    // A weapon does not stack; it takes slot 2, the lowest free one.
    make_starting_item(-1, -1, OBJ_WEAPONS, WPN_SHORT_SWORD, -1, 1, 0, 0);
    EXPECT_EQ(you.inv[2].sub_type, WPN_SHORT_SWORD);
    EXPECT_EQ(you.inv[2].special, 0);
    EXPECT_EQ(inv_count(), 4);
}

TEST_F(CharacterSetupTest, ArmourTheBodyCannotWearBecomesTheReplacement)
{
    // A replacement of -1 means there is none, and the armour is then handed out even if it does
    // not fit, as the second Spriggan row shows.
    struct
    {
        int species;
        int equip_slot, armour, replacement, result;
    } cases[] = {
        {SP_HUMAN, EQ_BODY_ARMOUR, ARM_LEATHER_ARMOUR, ARM_ROBE, ARM_LEATHER_ARMOUR},
        {SP_TROLL, EQ_BODY_ARMOUR, ARM_LEATHER_ARMOUR, ARM_ROBE, ARM_ROBE},
        {SP_TROLL, EQ_SHIELD, ARM_SHIELD, ARM_BUCKLER, ARM_SHIELD},
        {SP_RED_DRACONIAN, EQ_SHIELD, ARM_SHIELD, ARM_BUCKLER, ARM_SHIELD},
        {SP_SPRIGGAN, EQ_SHIELD, ARM_SHIELD, ARM_BUCKLER, ARM_BUCKLER},
        {SP_SPRIGGAN, EQ_SHIELD, ARM_SHIELD, -1, ARM_SHIELD},
        {SP_CENTAUR, EQ_BOOTS, ARM_BOOTS, ARM_CLOAK, ARM_CLOAK},
        {SP_KENKU, EQ_HELMET, ARM_HELMET, ARM_CAP, ARM_CAP},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.species * 100 + c.equip_slot);
        reset_new_player();
        you.species = static_cast<species_type>(c.species);
        make_starting_item(0, c.equip_slot, OBJ_ARMOUR, c.armour, c.replacement, 1, 0, 0);
        EXPECT_EQ(you.inv[0].sub_type, c.result);
        // The item is equipped in the slot that was asked for, even when a replacement of another
        // kind took its place: the Centaur's cloak is recorded under EQ_BOOTS.
        EXPECT_EQ(you.equip[c.equip_slot], 0);
    }
}

// Makes many random pieces for each species and collects the kinds that turn up. The set must
// match exactly, so a kind that never appears fails just like one the body cannot wear.
TEST_F(CharacterSetupTest, SecondaryArmourFallsThroughToWhatTheBodyWears)
{
    for (int species : {SP_HUMAN, SP_CENTAUR, SP_TROLL, SP_KENKU})
    {
        SCOPED_TRACE(species);
        std::set<int> kinds;
        seed_random(5);
        for (int i = 0; i < 200; ++i)
        {
            reset_new_player();
            you.species = static_cast<species_type>(species);
            make_random_secondary_armour(4);
            const item_record& item = you.inv[4];
            EXPECT_EQ(item.base_type, OBJ_ARMOUR);
            EXPECT_EQ(item.quantity, 1);
            // Here the equipment slot must follow from the piece actually made, as the caller
            // names only the pack slot.
            EXPECT_EQ(you.equip[get_armour_slot(item)], 4);
            kinds.insert(item.sub_type);
        }
        std::set<int> want = {ARM_BOOTS, ARM_HELMET, ARM_GLOVES, ARM_CLOAK};
        if (species == SP_CENTAUR)
            want = {ARM_HELMET, ARM_GLOVES, ARM_CLOAK};
        if (species == SP_TROLL)
            want = {ARM_CLOAK};
        if (species == SP_KENKU)
            want = {ARM_GLOVES, ARM_CLOAK};
        EXPECT_EQ(kinds, want);
    }
}

// Slot 7 is reused without a reset, so every call has to replace the weapon left by the one
// before. Fighting has no weapon of its own and falls back to the short sword.
TEST_F(CharacterSetupTest, WeaponForEachSkill)
{
    struct
    {
        int skill, weapon;
        bool result;
    } cases[] = {
        {SK_SHORT_BLADES, WPN_DAGGER, false}, {SK_AXES, WPN_HAND_AXE, true},
        {SK_MACES_FLAILS, WPN_CLUB, false},   {SK_POLEARMS, WPN_SPEAR, false},
        {SK_STAVES, WPN_QUARTERSTAFF, true},  {SK_LONG_BLADES, WPN_SHORT_SWORD, true},
        {SK_FIGHTING, WPN_SHORT_SWORD, true},
    };
    for (const auto& c : cases)
    {
        // A leftover value that the function must clear, or the check for 0 below fails.
        you.inv[7].special = 9;
        EXPECT_EQ(make_weapon_for_skill(7, c.skill), c.result) << c.skill;
        EXPECT_EQ(you.inv[7].base_type, OBJ_WEAPONS);
        EXPECT_EQ(you.inv[7].sub_type, c.weapon) << c.skill;
        EXPECT_EQ(you.inv[7].quantity, 1);
        EXPECT_EQ(you.inv[7].special, 0);
    }
}

// Googletest runs suites whose names end in DeathTest before the others, which is why this one has
// its own alias of the same fixture.
TEST_F(CharacterSetupDeathTest, AFullPackFailsTheSlotAssertion)
{
    // Weapons do not stack, so with every slot holding a club the next one can neither join a pile
    // nor find room.
    for (int i = 0; i < ENDOFPACK; ++i)
        make_starting_item(i, -1, OBJ_WEAPONS, WPN_CLUB, -1, 1, 0, 0);
    // The statement runs in a child process and the text is matched against its error output, so
    // the full pack here is unchanged for the second check.
    EXPECT_DEATH(make_starting_item(-1, -1, OBJ_WEAPONS, WPN_CLUB, -1, 1, 0, 0), "slot != -1");
    // ENDOFPACK is one past the last slot, so the bounds check of the array stops it before any
    // search for a free slot matters.
    EXPECT_DEATH(make_starting_item(ENDOFPACK, -1, OBJ_WEAPONS, WPN_CLUB, -1, 1, 0, 0),
                 "index < SIZE");
}
