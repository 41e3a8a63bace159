// The god and power menus of the Priest, the Chaos Knight and the Death
// Knight: presets, random picks with and without "good_random", the
// menus' texts and colours, every key, the previous game's choice on
// Enter, and what each records for the next game.
#include "game/starting_gods.h"

#include <gtest/gtest.h>

#include <set>

#include "config/options.h"
#include "game/newgame.h"
#include "religion/religion.h"
#include "starting_kit_fixture.h"

namespace
{
using StartingGodsTest = StartingKitTest;

TEST_F(StartingGodsTest, ThePriestsMenu)
{
    make(SP_HILL_ORC, JOB_PRIEST);
    options.last_priest = GOD_BEOGH;
    keys("c");
    ASSERT_TRUE(choose_priest_god());
    EXPECT_EQ(you.religion, GOD_BEOGH);
    EXPECT_EQ(new_game_choices.priest, GOD_BEOGH);
    EXPECT_EQ(row(1), "Welcome, Ana the Hill Orc Priest.");
    EXPECT_EQ(row(3), "Which god do you wish to serve?");
    EXPECT_EQ(colour_at(1, 3), CYAN);
    EXPECT_EQ(row(4), "a - Zin (for traditional priests)");
    EXPECT_EQ(colour_at(1, 4), DARKGREY);
    EXPECT_EQ(row(5), "b - Deroverided (for priests of death)");
    EXPECT_EQ(colour_at(1, 5), DARKGREY);
    EXPECT_EQ(row(6), "c - Beogh (for priests of Orcs)");
    EXPECT_EQ(colour_at(1, 6), LIGHTGREY);
    EXPECT_EQ(row(8), "* - Random choice; + - Good random choice");
    EXPECT_EQ(row(9), "Bksp - Back to species and class selection; X - Quit");
    EXPECT_EQ(colour_at(1, 9), BROWN);
    EXPECT_EQ(row(11), "Enter - Beogh");
    EXPECT_EQ(colour_at(1, 11), BROWN);

    // A Human sees no Beogh, 'c' and lower-case 'x' do nothing, and a
    // remembered Beogh is forgotten.
    make(SP_HUMAN, JOB_PRIEST);
    options.last_priest = GOD_BEOGH;
    keys("cx\rb");
    ASSERT_TRUE(choose_priest_god());
    EXPECT_EQ(you.religion, GOD_DEROVERIDED);
    EXPECT_EQ(row(6), "");
    EXPECT_FALSE(on_screen("Beogh"));
    EXPECT_FALSE(on_screen("Enter"));
    EXPECT_EQ(options.last_priest, 0);
    EXPECT_EQ(keys_left(), 0u);

    // Enter with a remembered random choice acts as '*' and records it.
    std::set<int> gods;
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        make(SP_HUMAN, JOB_PRIEST);
        options.last_priest = GOD_RANDOM;
        seed_random(seed);
        keys("\r");
        ASSERT_TRUE(choose_priest_god());
        EXPECT_EQ(new_game_choices.priest, GOD_RANDOM);
        gods.insert(you.religion);
        // '*' on the menu: Zin on heads.
        seed_random(seed);
        const bool heads = coinflip();
        EXPECT_EQ(you.religion, heads ? GOD_ZIN : GOD_DEROVERIDED);
    }
    EXPECT_EQ(gods, (std::set<int>{GOD_ZIN, GOD_DEROVERIDED}));
    EXPECT_TRUE(on_screen("Enter - Random"));

    // '+' takes a good god and records the god itself.
    for (uint32_t seed = 1; seed <= 10; ++seed)
    {
        make(SP_HUMAN, JOB_PRIEST);
        seed_random(seed);
        keys("+");
        ASSERT_TRUE(choose_priest_god());
        EXPECT_EQ(you.religion, GOD_DEROVERIDED); // Zin is only fair for a Human
        EXPECT_EQ(new_game_choices.priest, GOD_DEROVERIDED);
    }

    make(SP_HUMAN, JOB_PRIEST);
    keys("\b");
    EXPECT_FALSE(choose_priest_god());
    EXPECT_EQ(you.religion, GOD_NO_GOD);
    keys("X");
    EXPECT_EQ(exit_code_of([] { choose_priest_god(); }), 0);
    EXPECT_TRUE(on_screen("Goodbye!"));
    make(SP_HUMAN, JOB_PRIEST);
    keys("X");
    EXPECT_EQ(exit_text_of([] { choose_priest_god(); }), NEW_GAME_QUIT_TEXT);
}

TEST_F(StartingGodsTest, PriestPresetsAndRandomPicks)
{
    // Beogh preset for a Human is cleared for good, and the menu asks.
    make(SP_HUMAN, JOB_PRIEST);
    options.priest = GOD_BEOGH;
    keys("a");
    ASSERT_TRUE(choose_priest_god());
    EXPECT_EQ(options.priest, 0);
    EXPECT_EQ(you.religion, GOD_ZIN);
    // Under a random pick it is cleared and a god drawn.
    make(SP_HUMAN, JOB_PRIEST);
    options.priest = GOD_BEOGH;
    options.random_pick = true;
    ASSERT_TRUE(choose_priest_god());
    EXPECT_EQ(options.priest, 0);
    EXPECT_EQ(new_game_choices.priest, GOD_RANDOM);
    EXPECT_NE(you.religion, GOD_BEOGH);
    options.random_pick = false;

    // A preset god is taken as it stands.
    make(SP_HUMAN, JOB_PRIEST);
    options.priest = GOD_ZIN;
    ASSERT_TRUE(choose_priest_god());
    EXPECT_EQ(you.religion, GOD_ZIN);
    EXPECT_EQ(new_game_choices.priest, GOD_ZIN);
    EXPECT_FALSE(on_screen("Which god"));

    // The random preset without a menu: Deroverided on heads, then a Hill
    // Orc may turn to Beogh on a second coin.
    options.priest = GOD_RANDOM;
    options.good_random = false;
    std::set<int> orcs;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        make(SP_HILL_ORC, JOB_PRIEST);
        seed_random(seed);
        ASSERT_TRUE(choose_priest_god());
        seed_random(seed);
        int expected = coinflip() ? GOD_DEROVERIDED : GOD_ZIN;
        if (coinflip())
            expected = GOD_BEOGH;
        EXPECT_EQ(you.religion, expected);
        orcs.insert(you.religion);
    }
    EXPECT_EQ(orcs.size(), 3u);
    // With "good_random", a good god among the three.
    options.good_random = true;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        make(SP_MOUNTAIN_DWARF, JOB_PRIEST);
        seed_random(seed);
        ASSERT_TRUE(choose_priest_god());
        EXPECT_NE(you.religion, GOD_BEOGH);
        EXPECT_NE(you.religion, GOD_NO_GOD);
    }
}

TEST_F(StartingGodsTest, TheChaosKnightsMenu)
{
    make(SP_HUMAN, JOB_CHAOS_KNIGHT);
    options.last_chaos_knight = GOD_LUGONU;
    keys("d\r");
    ASSERT_TRUE(choose_chaos_knight_god());
    EXPECT_EQ(you.religion, GOD_LUGONU);
    EXPECT_EQ(new_game_choices.chaos_knight, GOD_LUGONU);
    EXPECT_EQ(row(3), "Which god of chaos do you wish to serve?");
    EXPECT_EQ(row(4), "a - Xom of Chaos");
    EXPECT_EQ(colour_at(1, 4), DARKGREY);
    EXPECT_EQ(row(5), "b - Makhleb the Destroyer");
    EXPECT_EQ(colour_at(1, 5), LIGHTGREY);
    EXPECT_EQ(row(6), "c - Lugonu the Unformed");
    EXPECT_EQ(row(11), "Enter - Lugonu");

    for (const auto& [key, god] : {std::pair{'a', GOD_XOM}, {'b', GOD_MAKHLEB}, {'c', GOD_LUGONU}})
    {
        make(SP_HUMAN, JOB_CHAOS_KNIGHT);
        keys(std::string(1, key));
        ASSERT_TRUE(choose_chaos_knight_god());
        EXPECT_EQ(you.religion, god);
        EXPECT_EQ(new_game_choices.chaos_knight, god);
    }

    // '*' draws Xom one time in three, else a coin; it records "random".
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        make(SP_HUMAN, JOB_CHAOS_KNIGHT);
        seed_random(seed);
        keys("*");
        ASSERT_TRUE(choose_chaos_knight_god());
        EXPECT_EQ(new_game_choices.chaos_knight, GOD_RANDOM);
        seed_random(seed);
        const int expected = one_chance_in(3) ? GOD_XOM : coinflip() ? GOD_MAKHLEB : GOD_LUGONU;
        EXPECT_EQ(you.religion, expected);
    }

    // A random pick with "good_random": a Mountain Dwarf suits all three.
    options.random_pick = true;
    options.good_random = true;
    std::set<int> gods;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        make(SP_MOUNTAIN_DWARF, JOB_CHAOS_KNIGHT);
        seed_random(seed);
        ASSERT_TRUE(choose_chaos_knight_god());
        EXPECT_EQ(new_game_choices.chaos_knight, GOD_RANDOM);
        gods.insert(you.religion);
    }
    EXPECT_EQ(gods.size(), 3u);
    options.random_pick = false;
    options.good_random = false;

    make(SP_HUMAN, JOB_CHAOS_KNIGHT);
    keys("\x1b");
    EXPECT_FALSE(choose_chaos_knight_god());
    keys("xX");
    EXPECT_EQ(exit_code_of([] { choose_chaos_knight_god(); }), 0);
    EXPECT_EQ(keys_left(), 0u);
    options.chaos_knight = GOD_XOM;
    make(SP_HUMAN, JOB_CHAOS_KNIGHT);
    ASSERT_TRUE(choose_chaos_knight_god());
    EXPECT_EQ(you.religion, GOD_XOM);
    EXPECT_EQ(new_game_choices.chaos_knight, GOD_XOM);
}

TEST_F(StartingGodsTest, TheDeathKnightsMenu)
{
    make(SP_DEEP_ELF, JOB_DEATH_KNIGHT);
    options.last_death_knight = DK_POWER_DEROVERIDED;
    int power = 0;
    keys("ca");
    ASSERT_TRUE(choose_death_knight_power(&power));
    EXPECT_EQ(power, DK_POWER_NECROMANCY);
    EXPECT_EQ(you.religion, GOD_NO_GOD);
    EXPECT_EQ(new_game_choices.death_knight, DK_POWER_NECROMANCY);
    EXPECT_EQ(row(3), "From where do you draw your power?");
    EXPECT_EQ(row(4), "a - Necromantic magic");
    EXPECT_EQ(colour_at(1, 4), LIGHTGREY);
    EXPECT_EQ(row(5), "b - the god Deroverided");
    EXPECT_EQ(colour_at(1, 5), DARKGREY);
    // (The screen keeps no trailing blank of the first key line.)
    EXPECT_EQ(row(7), "* - Random choice; + - Good random choice");
    EXPECT_EQ(row(8), "Bksp - Back to species and class selection; X - Quit");
    EXPECT_EQ(row(10), "Enter - Deroverided");
    EXPECT_EQ(row(12), "Very well.");

    // '+' for a Deep Elf is always necromancy and records it; '*' records
    // "random".
    for (uint32_t seed = 1; seed <= 10; ++seed)
    {
        make(SP_DEEP_ELF, JOB_DEATH_KNIGHT);
        seed_random(seed);
        keys("+");
        ASSERT_TRUE(choose_death_knight_power(&power));
        EXPECT_EQ(power, DK_POWER_NECROMANCY);
        EXPECT_EQ(new_game_choices.death_knight, DK_POWER_NECROMANCY);
        make(SP_DEEP_ELF, JOB_DEATH_KNIGHT);
        seed_random(seed);
        keys("*");
        ASSERT_TRUE(choose_death_knight_power(&power));
        EXPECT_EQ(new_game_choices.death_knight, DK_POWER_RANDOM);
        seed_random(seed);
        EXPECT_EQ(power, coinflip() ? DK_POWER_NECROMANCY : DK_POWER_DEROVERIDED);
        EXPECT_EQ(you.religion, power == DK_POWER_DEROVERIDED ? GOD_DEROVERIDED : GOD_NO_GOD);
    }

    // 'b' and Enter; both powers good (a Mummy) with "good_random": a coin,
    // Deroverided on heads.
    make(SP_HUMAN, JOB_DEATH_KNIGHT);
    keys("b");
    ASSERT_TRUE(choose_death_knight_power(&power));
    EXPECT_EQ(you.religion, GOD_DEROVERIDED);
    EXPECT_EQ(row(4), "a - Necromantic magic");
    EXPECT_EQ(colour_at(1, 4), DARKGREY);
    EXPECT_EQ(colour_at(1, 5), LIGHTGREY);
    options.random_pick = true;
    options.good_random = true;
    for (uint32_t seed = 1; seed <= 10; ++seed)
    {
        make(SP_MUMMY, JOB_DEATH_KNIGHT);
        seed_random(seed);
        ASSERT_TRUE(choose_death_knight_power(&power));
        EXPECT_EQ(new_game_choices.death_knight, DK_POWER_RANDOM);
        seed_random(seed);
        EXPECT_EQ(power, coinflip() ? DK_POWER_DEROVERIDED : DK_POWER_NECROMANCY);
    }
    options.random_pick = false;
    options.good_random = false;

    make(SP_HUMAN, JOB_DEATH_KNIGHT);
    options.last_death_knight = DK_POWER_NECROMANCY;
    keys("\n");
    ASSERT_TRUE(choose_death_knight_power(&power));
    EXPECT_EQ(power, DK_POWER_NECROMANCY);
    EXPECT_FALSE(on_screen("Very well."));

    make(SP_HUMAN, JOB_DEATH_KNIGHT);
    keys(" ");
    EXPECT_FALSE(choose_death_knight_power(&power));
    keys("X");
    EXPECT_EQ(exit_code_of([] { choose_death_knight_power(); }), 0);
}
} // namespace
