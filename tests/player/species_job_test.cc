// The species and job tables: every row of both enumerations with its
// code, name, menu letters in both orders and undead state, the fitness
// table, the lookups by code, name and menu position with their edges in
// both orders (through the option parser as well), and the random pick with
// its draws.
#include "player/species_job.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "config/option_parsers.h"
#include "config/options.h"
#include "foundation/stuff.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/species_type.h"

namespace
{
// One expected row of the species table. The letters are the menu keys in the default and the old
// order.
struct species_case
{
    int id;
    const char* code;
    const char* name; // at experience level 7; none for the unnamed ids
    char letter;      // 0: never listed
    char old_letter;
    // Compared with undead_state_of_species(). Every row has 0 except Ghoul with 1, Mummy with 2
    // and Vampire with 3.
    int undead;
};

// Ids 13 to 22 share the code "Dr", but only 13 has letters, because the menu shows a single
// draconian entry. Ids 33 to 37 have a code and no name, which makes them findable by code yet
// never selectable. In the old order the letters simply follow the ids, leaving out the unlisted
// ones.
const species_case species_cases[] = {
    {0, "XX", nullptr, 0, 0, 0},
    {1, "Hu", "Human", 'a', 'a', 0},
    {2, "HE", "High Elf", 'b', 'b', 0},
    {3, "DE", "Deep Elf", 'c', 'c', 0},
    {4, "SE", "Sludge Elf", 'd', 'd', 0},
    {5, "MD", "Mountain Dwarf", 'e', 'e', 0},
    {6, "Ha", "Halfling", 'i', 'f', 0},
    {7, "HO", "Hill Orc", 'g', 'g', 0},
    {8, "Ko", "Kobold", 'j', 'h', 0},
    {9, "Mu", "Mummy", 'u', 'i', 2},
    {10, "Na", "Naga", 'l', 'j', 0},
    {11, "Og", "Ogre", 'n', 'k', 0},
    {12, "Tr", "Troll", 'o', 'l', 0},
    {13, "Dr", "Red Draconian", 'r', 'm', 0},
    {14, "Dr", "White Draconian", 0, 0, 0},
    {15, "Dr", "Green Draconian", 0, 0, 0},
    {16, "Dr", "Yellow Draconian", 0, 0, 0},
    {17, "Dr", "Grey Draconian", 0, 0, 0},
    {18, "Dr", "Black Draconian", 0, 0, 0},
    {19, "Dr", "Purple Draconian", 0, 0, 0},
    {20, "Dr", "Mottled Draconian", 0, 0, 0},
    {21, "Dr", "Pale Draconian", 0, 0, 0},
    {22, "Dr", "Draconian", 0, 0, 0},
    {23, "Ce", "Centaur", 'm', 'n', 0},
    {24, "DG", "Demigod", 's', 'o', 0},
    {25, "Sp", "Spriggan", 'k', 'p', 0},
    {26, "Mi", "Minotaur", 'p', 'q', 0},
    {27, "DS", "Demonspawn", 't', 'r', 0},
    {28, "Gh", "Ghoul", 'v', 's', 1},
    {29, "Ke", "Kenku", 'q', 't', 0},
    {30, "Mf", "Merfolk", 'h', 'u', 0},
    {31, "Vp", "Vampire", 'w', 'v', 3},
    {32, "DD", "Deep Dwarf", 'f', 'w', 0},
    {33, "El", nullptr, 0, 0, 0},
    {34, "HD", nullptr, 0, 0, 0},
    {35, "OM", nullptr, 0, 0, 0},
    {36, "GE", nullptr, 0, 0, 0},
    {37, "Gn", nullptr, 0, 0, 0},
};

struct job_case
{
    int id;
    const char* code;
    const char* name;
    char letter;
    char old_letter;
};

// Every job is on the menu, so no letter is 0. The 29 entries use up 'a' to 'z' and go on with 'A'
// to 'C', and case therefore matters: in the default order 'a' is Fighter and 'A' is Hunter.
const job_case job_cases[] = {
    {0, "Fi", "Fighter", 'a', 'a'},
    {1, "Wz", "Wizard", 'm', 'b'},
    {2, "Pr", "Priest", 'f', 'c'},
    {3, "Th", "Thief", 'y', 'd'},
    {4, "Gl", "Gladiator", 'b', 'e'},
    {5, "Ne", "Necromancer", 'q', 'f'},
    {6, "Pa", "Paladin", 'e', 'g'},
    {7, "As", "Assassin", 'z', 'h'},
    {8, "Be", "Berserker", 'd', 'i'},
    {9, "Hu", "Hunter", 'A', 'j'},
    {10, "Cj", "Conjurer", 'n', 'k'},
    {11, "En", "Enchanter", 'o', 'l'},
    {12, "FE", "Fire Elementalist", 's', 'm'},
    {13, "IE", "Ice Elementalist", 't', 'n'},
    {14, "Su", "Summoner", 'p', 'o'},
    {15, "AE", "Air Elementalist", 'u', 'p'},
    {16, "EE", "Earth Elementalist", 'v', 'q'},
    {17, "Cr", "Crusader", 'j', 'r'},
    {18, "DK", "Death Knight", 'i', 's'},
    {19, "VM", "Venom Mage", 'w', 't'},
    {20, "CK", "Chaos Knight", 'h', 'u'},
    {21, "Tm", "Transmuter", 'r', 'v'},
    {22, "He", "Healer", 'g', 'w'},
    {23, "Re", "Reaver", 'k', 'x'},
    {24, "St", "Stalker", 'x', 'y'},
    {25, "Mo", "Monk", 'c', 'z'},
    {26, "Wr", "Warper", 'l', 'A'},
    {27, "Wn", "Wanderer", 'C', 'B'},
    {28, "Ar", "Artificer", 'B', 'C'},
};

struct fitness_case
{
    int species;
    // One digit per job, placed by job id: 0 is unavailable, 1 restricted and 2 good. In the Mummy
    // row, position 6 is 0, so a mummy cannot be a Paladin, and position 3 is 1, so a mummy Thief
    // is restricted.
    const char* ratings; // jobs 0..28
};

// Has a row for each species that the menu lists. Thief (position 3) and Wanderer (position 27)
// are 1 in every row, which is why a pick limited to good jobs can never give either.
const fitness_case fitness_cases[] = {
    {1, "22212222222222122222212121112"},  {2, "22212121122222121221212211212"},
    {3, "12111211122222222122111221112"},  {4, "12212212122122222122222122112"},
    {5, "21212121222121112121212211112"},  {6, "11111112121211121221211121112"},
    {7, "21211221221121111121212111112"},  {8, "11211212112222222222212121112"},
    {9, "12211202112122212122210111111"},  {10, "12111211112122221112121121212"},
    {11, "11112211222122222122222112111"}, {12, "21111111221111111121211112111"},
    {13, "12211221112122121222222111112"}, {23, "21211121121111111121212112111"},
    {24, "22012202022222122222020221212"}, {25, "11111112121211121112111121212"},
    {26, "21212121221111111121212112111"}, {27, "22212202222122122222210121112"},
    {28, "21111102111111111111210112111"}, {29, "22112212222122221112112122112"},
    {30, "11112122121212111222221222112"}, {31, "12112202111211211121210112112"},
    {32, "11111221211111111121212111112"},
};

// Runs the body with "use_old_selection_order" off, then on.
template <class F> void in_both_orders(F body)
{
    for (bool old_order : {false, true})
    {
        SCOPED_TRACE(old_order ? "old order" : "default order");
        // The option is read at each lookup, so switching it here is enough to change the order
        // that the body sees.
        options.use_old_selection_order = old_order;
        body(old_order);
    }
    // Options are global, so the default is put back for the tests that follow. A fatal assertion
    // inside the body only leaves the body, and this line still runs.
    options.use_old_selection_order = false;
}
} // namespace

TEST(CharacterSpeciesTable, EveryRowHasItsCodeNameLettersAndUndeadState)
{
    // Stops the test when a species is added without a row here; the loop below would otherwise
    // pass without ever looking at the new id.
    ASSERT_EQ(std::size(species_cases), static_cast<size_t>(NUM_SPECIES));
    for (const species_case& c : species_cases)
    {
        SCOPED_TRACE(c.id);
        // Id 0 is left out because species_abbreviation() asserts that the id is above 0.
        if (c.id > 0)
        {
            EXPECT_STREQ(species_abbreviation(c.id), c.code);
        }
        if (c.name)
        {
            // Level 7 matters for draconians: their colour appears in the name by then, whereas at
            // level 1 the same id reads just "Draconian".
            EXPECT_EQ(species_display_name(c.id, 7), c.name);
            EXPECT_TRUE(species_is_selectable(c.id, false));
        }
        else
        {
            EXPECT_FALSE(species_is_selectable(c.id, false));
        }
        EXPECT_EQ(undead_state_of_species(c.id), c.undead);
        in_both_orders(
            [&](bool old_order)
            {
                const char letter = old_order ? c.old_letter : c.letter;
                if (letter)
                {
                    // letter_to_index() turns a menu key into a position counted from 0: 'a' is 0,
                    // 'w' is 22 and 'A' is 26.
                    EXPECT_EQ(species_at_menu_position(letter_to_index(letter)), c.id);
                }
            });
    }
}

TEST(CharacterSpeciesTable, MenusListEachSelectableSpeciesOnceWithOneDraconian)
{
    in_both_orders(
        [](bool)
        {
            std::set<int> listed;
            for (int pos = 0; pos < NUM_SPECIES_MENU_POSITIONS; ++pos)
            {
                const int sp = species_at_menu_position(pos);
                EXPECT_TRUE(species_is_selectable(sp, true)) << pos;
                listed.insert(sp);
            }
            // Duplicates collapse in the set, so 23 distinct ids mean that no species takes the
            // place of another on the menu.
            EXPECT_EQ(listed.size(), 23u);
            EXPECT_EQ(listed.count(SP_RED_DRACONIAN), 1u);
            // The draconian entry reads "Draconian" at the menus' level 1.
            EXPECT_EQ(species_display_name(SP_RED_DRACONIAN, 1), "Draconian");
        });
}

TEST(CharacterJobTable, EveryRowHasItsCodeNameAndLetters)
{
    // As with the species, a job added without a row here must fail at once. Job ids start at 0
    // and all are valid, so the loop needs no exception for the first.
    ASSERT_EQ(std::size(job_cases), static_cast<size_t>(NUM_JOBS));
    for (const job_case& c : job_cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_STREQ(job_abbreviation(c.id), c.code);
        EXPECT_STREQ(job_display_name(c.id), c.name);
        in_both_orders(
            [&](bool old_order) {
                EXPECT_EQ(
                    job_at_menu_position(letter_to_index(old_order ? c.old_letter : c.letter)),
                    c.id);
            });
    }
}

TEST(CharacterJobTable, FitnessOfEveryPairAndOfIdsOutsideTheRows)
{
    ASSERT_EQ(std::size(fitness_cases), 23u);
    for (const fitness_case& c : fitness_cases)
        for (int job = 0; job < NUM_JOBS; ++job)
        {
            // The digits are characters, and taking away '0' gives the number: '2' - '0' is 2.
            const int rating = c.ratings[job] - '0';
            EXPECT_EQ(job_fitness(c.species, job), rating) << c.species << " " << job;
            // The last argument asks for good jobs only. Without it a restricted job still fits,
            // so rating 1 passes here and fails on the next line.
            EXPECT_EQ(job_fits_species(c.species, job, false), rating > 0);
            EXPECT_EQ(job_fits_species(c.species, job, true), rating == 2);
        }

    // Every other species id rates each job good but Thief and Wanderer.
    for (int species : {0, 14, 18, 22, 33, 37, int(SP_UNKNOWN)})
        for (int job = 0; job < NUM_JOBS; ++job)
            EXPECT_EQ(job_fitness(species, job),
                      job == JOB_THIEF || job == JOB_WANDERER ? RATING_RESTRICTED : RATING_GOOD)
                << species << " " << job;
    // An id that is no job is unavailable even to a human, so callers may pass JOB_UNKNOWN or -1
    // and get a refusal instead of a read outside the table.
    for (int job : {int(NUM_JOBS), 50, int(JOB_UNKNOWN), -1})
        EXPECT_EQ(job_fitness(SP_HUMAN, job), RATING_UNAVAILABLE);

    EXPECT_EQ(job_fitness(SP_MUMMY, JOB_PALADIN), RATING_UNAVAILABLE);
    EXPECT_EQ(job_fitness(SP_MUMMY, JOB_THIEF), RATING_RESTRICTED);
}

// The second argument asks about display in a menu. Ids 14 to 22 are valid species for a character
// but are hidden there, since the entry for id 13 stands for all draconians. The loop starts at -1
// and runs to 40 to cover ids past both ends.
TEST(CharacterSpeciesTable, SelectableForDisplayKeepsOneDraconian)
{
    for (int sp = -1; sp <= 40; ++sp)
    {
        const bool ordinary = sp >= 1 && sp <= 32;
        EXPECT_EQ(species_is_selectable(sp, false), ordinary) << sp;
        EXPECT_EQ(species_is_selectable(sp, true), ordinary && (sp <= 13 || sp >= 23)) << sp;
    }
    EXPECT_EQ(undead_state_of_species(SP_UNKNOWN), 0);
}

TEST(CharacterChoiceLookups, CodesCompareTheFirstTwoCharactersInAnyCase)
{
    // Only two characters count, so "dRaconian" matches "Dr", and the first of the ids sharing
    // that code wins. Shorter text matches nothing. "XX" is the code of id 0, which the search
    // leaves out. The same text can name a species and a job: "Hu" is both Human and Hunter.
    struct
    {
        const char* text;
        int species;
        int job;
    } cases[] = {
        {"Hu", SP_HUMAN, JOB_HUNTER},
        {"hU", SP_HUMAN, JOB_HUNTER},
        {"Dr", SP_RED_DRACONIAN, -1},
        {"dRaconian", SP_RED_DRACONIAN, -1},
        {"el", 33, -1},
        {"gn", 37, -1},
        {"XX", -1, -1},
        {"fi", -1, JOB_FIGHTER},
        {"wn", -1, JOB_WANDERER},
        {"H", -1, -1},
        {"", -1, -1},
        {"Zz", -1, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(species_by_code(c.text), c.species) << c.text;
        EXPECT_EQ(job_by_code(c.text), c.job) << c.text;
    }
}

TEST(CharacterChoiceLookups, NameSearchPrefersAPrefixElseTheLastContainingName)
{
    // A name that starts with the text wins, and the first such name is taken: "fi" gives Fighter,
    // not Fire Elementalist. Otherwise the last name containing it wins: "knight" is in Death
    // Knight (18) and Chaos Knight (20), so 20 is the answer. Empty text is a prefix of every name
    // and gives the first job.
    struct
    {
        const char* text;
        int job;
    } job_cases_by_id[] = {
        {"mage", JOB_VENOM_MAGE},
        {"fi", JOB_FIGHTER},
        {"FIRE", JOB_FIRE_ELEMENTALIST},
        {"knight", JOB_CHAOS_KNIGHT},
        {"elementalist", JOB_EARTH_ELEMENTALIST},
        {"", JOB_FIGHTER},
        {"xyz", -1},
    };
    for (const auto& c : job_cases_by_id)
        EXPECT_EQ(job_by_name(c.text), c.job) << c.text;

    in_both_orders(
        [](bool old_order)
        {
            auto species_named = [](const char* text)
            { return species_at_menu_position(species_menu_position_by_name(text)); };
            // No name starts with "elf", so the last one containing it is taken. Sludge Elf comes
            // after High Elf and Deep Elf in both orders.
            EXPECT_EQ(species_named("elf"), SP_SLUDGE_ELF);
            EXPECT_EQ(species_named("deep"), SP_DEEP_ELF);
            EXPECT_EQ(species_named("draconian"), SP_RED_DRACONIAN);
            // The menu names are those of level 1, where Red Draconian reads "Draconian", so its
            // colour cannot be searched for.
            EXPECT_EQ(species_menu_position_by_name("red"), -1);
            EXPECT_EQ(species_menu_position_by_name(""), 0);
            auto job_named = [](const char* text)
            { return job_at_menu_position(job_menu_position_by_name(text)); };
            // In the default order Chaos Knight comes first, Death Knight second.
            EXPECT_EQ(job_named("knight"), old_order ? JOB_CHAOS_KNIGHT : JOB_DEATH_KNIGHT);
            EXPECT_EQ(job_named("mage"), JOB_VENOM_MAGE);
            EXPECT_EQ(job_named("fi"), JOB_FIGHTER);
            EXPECT_EQ(job_menu_position_by_name("nothing like it"), -1);
            // The position follows from the letter in use: 'm' is 12 and 'r' is 17. For Hunter,
            // 'j' is 9 and 'A' is 26.
            EXPECT_EQ(species_menu_position_by_code("dr"), old_order ? 12 : 17);
            EXPECT_EQ(job_menu_position_by_code("Hu"), old_order ? 9 : 26);
            EXPECT_EQ(species_menu_position_by_code("el"), -1); // not on the menu
        });
}

TEST(CharacterChoiceLookups, PositionsPastTheMenusAreUnknown)
{
    in_both_orders(
        [](bool)
        {
            // The menu has 23 entries at positions 0 to 22, so 23 is the first one past the end.
            // For jobs, 'D' is the letter after the last entry, 'C'.
            EXPECT_EQ(species_at_menu_position(23), SP_UNKNOWN);
            EXPECT_EQ(species_at_menu_position(-1), SP_UNKNOWN);
            EXPECT_EQ(species_at_menu_position(letter_to_index('*')), SP_UNKNOWN);
            EXPECT_EQ(job_at_menu_position(NUM_JOB_MENU_POSITIONS), JOB_UNKNOWN);
            EXPECT_EQ(job_at_menu_position(letter_to_index('D')), JOB_UNKNOWN);
        });
}

TEST(CharacterChoiceLookups, OptionValuesBecomeTheLetterOfTheOrderInUseAtEachLookup)
{
    // The parser returns a menu letter, with 0 for text that matches nothing and '*' for "random".
    // A single letter passes through unchanged in either order. "Deep Dwarf" begins with the two
    // characters of Deep Elf's code, and the expected letters show that the name decides there.
    struct
    {
        const char* text;
        char species_default, species_old;
        char job_default, job_old;
    } cases[] = {
        {"dr", 'r', 'm', 0, 0},    {"Hu", 'a', 'a', 'A', 'j'},     {"random", '*', '*', '*', '*'},
        {"q", 'q', 'q', 'q', 'q'}, {"Deep Dwarf", 'f', 'w', 0, 0}, {"wanderer", 0, 0, 'C', 'B'},
        {"ogre", 'n', 'k', 0, 0},  {"mage", 0, 0, 'w', 't'},
    };
    for (const auto& c : cases)
        in_both_orders(
            [&](bool old_order)
            {
                // The text is parsed anew under each order, because a letter obtained under one
                // order would point at a different entry under the other.
                EXPECT_EQ(parse_species_choice(c.text),
                          old_order ? c.species_old : c.species_default)
                    << c.text;
                EXPECT_EQ(parse_job_choice(c.text), old_order ? c.job_old : c.job_default)
                    << c.text;
            });
}

TEST(CharacterRandomPick, DraconianColoursAreTheNineColouredOnes)
{
    seed_random(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i)
        seen.insert(roll_draconian_colour());
    // An exact set checks both directions: each of the nine colours turns up in 500 rolls, and the
    // uncoloured SP_DRACONIAN (22) never does. The fixed seed makes the outcome repeatable.
    EXPECT_EQ(seen, (std::set<int>{13, 14, 15, 16, 17, 18, 19, 20, 21}));
}

TEST(CharacterRandomPick, RandomPickDrawsOncePerCandidateAfterTheFirst)
{
    for (bool good_only : {false, true})
        for (uint32_t seed : {1u, 99u, 12345u})
        {
            SCOPED_TRACE(seed);
            // The pick as the rule makes it, with the same generator.
            seed_random(seed);
            // Counts the candidates so far. The first is taken with one chance in 1, the second
            // replaces it with one in 2, the third with one in 3, which leaves all equally likely:
            // with three, the first survives with 1/2 x 2/3 = 1/3. Only a pair that fits may raise
            // the count, so the fitness check must come before the draw.
            int n = 0, want_species = -1, want_job = -1;
            for (int sp = 1; sp < NUM_SPECIES; ++sp)
                for (int job = 0; job < NUM_JOBS && species_is_selectable(sp, true); ++job)
                    if (job_fits_species(sp, job, good_only) && one_chance_in(++n))
                    {
                        want_species = sp;
                        want_job = job;
                    }
            if (want_species == SP_RED_DRACONIAN)
                want_species = roll_draconian_colour();
            // Taken after the colour roll, this shows where the generator stands. If the real pick
            // made one draw more or fewer, the number compared at the end would differ even when
            // species and job agree.
            const int next_draw = random2(1000000);

            // Starting again from the same seed gives the real pick exactly the draws that the
            // loop above had.
            seed_random(seed);
            pick_random_character(good_only);
            EXPECT_EQ(you.species, want_species);
            EXPECT_EQ(you.job, want_job);
            EXPECT_EQ(random2(1000000), next_draw);
        }
}

TEST(CharacterRandomPick, GoodPicksAvoidRestrictedJobsAndUnlistedSpecies)
{
    seed_random(2024);
    std::set<int> species_seen;
    for (int i = 0; i < 2000; ++i)
    {
        pick_random_character(true);
        EXPECT_NE(you.job, JOB_THIEF);
        EXPECT_NE(you.job, JOB_WANDERER);
        EXPECT_TRUE(species_is_selectable(you.species, false));
        // Needs its own check, because species_is_selectable() accepts id 22 when it is not asked
        // about display.
        EXPECT_NE(you.species, SP_DRACONIAN);
        // The job is chosen from the row of id 13 before the colour is rolled, so a coloured
        // result has to be judged by that row. Ids 14 to 21 have none of their own and would rate
        // Fighter as good, while the row of 13 has it as restricted.
        EXPECT_EQ(job_fitness(you.species >= 13 && you.species <= 21 ? 13 : you.species, you.job),
                  RATING_GOOD);
        species_seen.insert(you.species);
    }
    // Without the colours there could be at most 23 species. With nine colours in place of the
    // single entry, 31 are possible.
    EXPECT_GT(species_seen.size(), 25u); // coloured draconians among them
}

TEST(CharacterChoiceDeathTest, OutOfRangeIdsFailTheirAssertions)
{
    // Id 0 breaks the lower bound of the assertion and NUM_SPECIES the upper one. The expected
    // text is the condition itself, so rewording the assertion breaks this test.
    EXPECT_DEATH(species_abbreviation(0), "which_species > 0 && which_species < NUM_SPECIES");
    EXPECT_DEATH(species_abbreviation(NUM_SPECIES), "which_species > 0");
    EXPECT_DEATH(job_abbreviation(NUM_JOBS), "which_job < NUM_JOBS");
    EXPECT_DEATH(job_display_name(JOB_UNKNOWN), "which_job < NUM_JOBS");
}

namespace
{
const std::set<int> all_draconians = {SP_RED_DRACONIAN,    SP_WHITE_DRACONIAN,   SP_GREEN_DRACONIAN,
                                      SP_YELLOW_DRACONIAN, SP_GREY_DRACONIAN,    SP_BLACK_DRACONIAN,
                                      SP_PURPLE_DRACONIAN, SP_MOTTLED_DRACONIAN, SP_PALE_DRACONIAN,
                                      SP_DRACONIAN};

// Takes the set by value, so the additions go to a copy and the caller's set stays as it was. An
// id already present is not added twice.
std::set<int> with_draconians(std::set<int> species)
{
    species.insert(all_draconians.begin(), all_draconians.end());
    return species;
}

// A query, the function that answers it and the full set of ids for which it must be true. Ids
// left out of the set are expected to be false, so a species that gains a trait has to be added
// here.
struct nature_case
{
    const char* query;
    bool (*holds)(int species);
    std::set<int> holders;
};

struct degree_case
{
    const char* query;
    // Like the yes-or-no query above, but the function returns a number, such as 3 for the claws
    // of a Troll and 1 for those of a Ghoul.
    int (*degree)(int species);
    std::map<int, int> degrees; // every other id has 0
};
} // namespace

// Every yes-or-no query over the species table, over every id and past both
// ends: it holds for its species and for no other.
TEST(SpeciesNature, EachQueryHoldsForItsSpeciesAlone)
{
    const nature_case cases[] = {
        {"wears robes only", species_wears_robes_only,
         with_draconians({SP_OGRE, SP_TROLL, SP_SPRIGGAN})},
        {"undead", species_is_undead, {SP_MUMMY, SP_GHOUL, SP_VAMPIRE}},
        {"unholy", species_is_unholy, {SP_MUMMY, SP_GHOUL, SP_VAMPIRE, SP_DEMONSPAWN}},
        {"swims", species_swims, {SP_MERFOLK}},
        {"rots", species_rots, {SP_GHOUL}},
        {"takes bat form", species_takes_bat_form, {SP_VAMPIRE}},
        {"alive when fed", species_is_alive_when_fed, {SP_VAMPIRE}},
        {"lives on blood", species_lives_on_blood, {SP_VAMPIRE}},
        {"handles large shields", species_handles_large_shields,
         with_draconians({SP_OGRE, SP_TROLL})},
    };
    // The ids run from -1 through SP_UNKNOWN, which takes in the unnamed species and numbers with
    // no row at all. The queries must answer false for those instead of failing an assertion.
    for (const nature_case& c : cases)
        for (int species = -1; species <= SP_UNKNOWN; ++species)
            EXPECT_EQ(c.holds(species), c.holders.count(species) == 1) << c.query << " " << species;
}

// Every number the species table gives a species by nature, over every id
// and past both ends.
TEST(SpeciesNature, EachDegreeBelongsToItsSpeciesAlone)
{
    const degree_case cases[] = {
        {"claws", species_claws_level, {{SP_TROLL, 3}, {SP_GHOUL, 1}}},
    };
    for (const degree_case& c : cases)
        for (int species = -1; species <= SP_UNKNOWN; ++species)
        {
            // An id missing from the map is expected to give 0, so find() is used; it leaves the
            // constant map unchanged where operator[] would insert.
            const auto found = c.degrees.find(species);
            EXPECT_EQ(c.degree(species), found == c.degrees.end() ? 0 : found->second)
                << c.query << " " << species;
        }
}

// Only the kenku fly by their own power, from level 5, and steer their
// flight from level 15; every other id stays on the ground at every level.
TEST(SpeciesNature, OnlyKenkuFlyAndSteerFromTheirLevels)
{
    for (int species = -1; species <= SP_UNKNOWN; ++species)
        for (int xl = 0; xl <= 27; ++xl)
        {
            // Flight and steering have separate thresholds: from level 5 to 14 a kenku flies
            // without steering, and from 15 it does both.
            const bool kenku = species == SP_KENKU;
            EXPECT_EQ(species_flies_at(species, xl), kenku && xl >= 5) << species << " " << xl;
            EXPECT_EQ(species_steers_flight_at(species, xl), kenku && xl >= 15)
                << species << " " << xl;
        }
}
