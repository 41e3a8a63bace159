// The weapon, book and tool screens: their offers, colours and texts, the
// presets, the previous game's choices on Enter, random and good random
// picks, going back, help and quitting; the ratings of weapons, books and
// gods; the choice mappings; and the conjuration book for a god's gift.
#include "game/starting_choices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/options.h"
#include "game/newgame.h"
#include "items/itemprop.h"
#include "player/aptitudes.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "starting_kit_fixture.h"

namespace
{
using StartingChoicesTest = StartingKitTest;

// The line is 95 characters long, so a row compared with its first 80 ends in "and class sele".
// The tool screen has a shorter line without the '+' entry, which its test spells out itself.
const std::string KEY_LINE = "* - Random choice; + - Good random choice; Bksp - Back to species "
                             "and class selection; X - Quit";

// The species and job begun, slot 0 holding the kit's short sword.
void weapon_kit(int species, int job)
{
    StartingKitTest::make(species, job);
    // Slot 0 has to hold a weapon before the weapon screen runs: the choice shows up as a new
    // sub_type in this slot, or as quantity 0 for claws. A test that backs out finds the short
    // sword still there.
    make_starting_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_SHORT_SWORD, -1, 1, 0, 0);
}

// The first row from the top that holds the text anywhere in it, or 0 when none does. Rows count
// from 1, so a result above 0 means "shown" and 0 means "absent"; both are tested for below.
int row_of(const std::string& text)
{
    for (int y = 1; y <= 30; ++y)
        if (screen_line_text(y, TEXT_REGION_CRT).find(text) != std::string::npos)
            return y;
    return 0;
}

// Ratings run from 0 to 2, and the screens build on them: a 0 matches a weapon the screen leaves
// out, a 1 is drawn dark grey, a 2 light grey, and '+' draws among the 2s. A changed rating
// therefore also moves the expectations of the screen tests.
TEST_F(StartingChoicesTest, RatingsFollowSpeciesAndJob)
{
    struct
    {
        // Many rows differ from a neighbour in one value, so a failure points at its cause: a Naga
        // rates the short sword 1 as a Fighter and 2 as a Gladiator. The weapon 500 is the claws
        // choice.
        int species, job, weapon, rating;
    } const weapons[] = {
        {SP_HUMAN, JOB_FIGHTER, WPN_MACE, 2},
        {SP_HIGH_ELF, JOB_FIGHTER, WPN_MACE, 1},
        {SP_GREY_DRACONIAN, JOB_FIGHTER, WPN_MACE, 2},
        {SP_NAGA, JOB_FIGHTER, WPN_SHORT_SWORD, 1},
        {SP_NAGA, JOB_GLADIATOR, WPN_SHORT_SWORD, 2},
        {SP_VAMPIRE, JOB_REAVER, WPN_SHORT_SWORD, 2},
        {SP_KOBOLD, JOB_FIGHTER, WPN_SHORT_SWORD, 2},
        {SP_VAMPIRE, JOB_FIGHTER, WPN_HAND_AXE, 2},
        {SP_OGRE, JOB_FIGHTER, WPN_HAND_AXE, 1},
        {SP_MERFOLK, JOB_FIGHTER, WPN_SPEAR, 2},
        {SP_MERFOLK, JOB_FIGHTER, WPN_TRIDENT, 2},
        {SP_HUMAN, JOB_FIGHTER, WPN_TRIDENT, 0},
        {SP_HUMAN, JOB_GLADIATOR, WPN_TRIDENT, 2},
        {SP_HIGH_ELF, JOB_GLADIATOR, WPN_TRIDENT, 1},
        {SP_OGRE, JOB_GLADIATOR, WPN_TRIDENT, 2},
        {SP_HALFLING, JOB_GLADIATOR, WPN_TRIDENT, 0},
        {SP_OGRE, JOB_FIGHTER, WPN_ANKUS, 2},
        {SP_TROLL, JOB_FIGHTER, WPN_ANKUS, 0},
        {SP_TROLL, JOB_FIGHTER, 500, 2},
        {SP_HUMAN, JOB_FIGHTER, 500, 0},
        {SP_GHOUL, JOB_FIGHTER, 500, 2},
        {SP_HUMAN, JOB_FIGHTER, WPN_CLUB, 0},
    };
    for (const auto& c : weapons)
    {
        // The rating functions take the weapon, book or god alone and read species and job from
        // the character, so each case makes its character first.
        make(c.species, c.job);
        EXPECT_EQ(weapon_choice_fitness(c.weapon), c.rating)
            << c.species << " " << c.job << " " << c.weapon;
    }

    struct
    {
        // The middle number is a choice as the screen counts them from 1, not a book's sub_type. A
        // Troll's row also pins down choice 0, which rates 1.
        int species, choice, rating;
    } const books[] = {
        {SP_HUMAN, 1, 2}, {SP_MERFOLK, 1, 1}, {SP_MERFOLK, 2, 2},       {SP_MOUNTAIN_DWARF, 2, 1},
        {SP_HUMAN, 3, 1}, {SP_VAMPIRE, 3, 2}, {SP_RED_DRACONIAN, 2, 2}, {SP_TROLL, 0, 1},
    };
    for (const auto& c : books)
    {
        make(c.species, JOB_WIZARD);
        EXPECT_EQ(book_choice_fitness(c.choice), c.rating) << c.species << " " << c.choice;
    }

    struct
    {
        // The job counts as well as the species: for Deroverided, Hill Orc and Deep Elf swap
        // ratings between Priest (1 and 2) and Death Knight (2 and 1).
        int species, job, god, rating;
    } const gods[] = {
        {SP_DEMIGOD, JOB_PRIEST, GOD_XOM, 0},
        {SP_MUMMY, JOB_PRIEST, GOD_ZIN, 0},
        {SP_OGRE, JOB_PRIEST, GOD_ZIN, 2},
        {SP_HUMAN, JOB_PRIEST, GOD_ZIN, 1},
        {SP_HILL_ORC, JOB_PRIEST, GOD_DEROVERIDED, 1},
        {SP_DEEP_ELF, JOB_PRIEST, GOD_DEROVERIDED, 2},
        {SP_DEEP_ELF, JOB_DEATH_KNIGHT, GOD_DEROVERIDED, 1},
        {SP_HILL_ORC, JOB_DEATH_KNIGHT, GOD_DEROVERIDED, 2},
        {SP_TROLL, JOB_CHAOS_KNIGHT, GOD_XOM, 2},
        {SP_HUMAN, JOB_CHAOS_KNIGHT, GOD_XOM, 1},
        {SP_KENKU, JOB_CHAOS_KNIGHT, GOD_MAKHLEB, 1},
        {SP_HUMAN, JOB_CHAOS_KNIGHT, GOD_LUGONU, 2},
        {SP_HIGH_ELF, JOB_CHAOS_KNIGHT, GOD_LUGONU, 1},
        {SP_HILL_ORC, JOB_PRIEST, GOD_BEOGH, 2},
        {SP_HUMAN, JOB_PRIEST, GOD_BEOGH, 0},
        {SP_HUMAN, JOB_PRIEST, GOD_VEZU, 1},
    };
    for (const auto& c : gods)
    {
        make(c.species, c.job);
        EXPECT_EQ(god_choice_fitness(c.god), c.rating) << c.species << " " << c.god;
    }

    // The function has no argument and judges the species of the character just made. Mummy and
    // Ghoul fall on different sides, so the two lists can't be merged into one rule for both.
    for (const int species : {SP_DEEP_ELF, SP_MUMMY, SP_PALE_DRACONIAN, SP_DEEP_DWARF})
    {
        make(species, JOB_DEATH_KNIGHT);
        EXPECT_TRUE(necromancy_suits_species()) << species;
    }
    for (const int species : {SP_HUMAN, SP_HIGH_ELF, SP_GHOUL})
    {
        make(species, JOB_DEATH_KNIGHT);
        EXPECT_FALSE(necromancy_suits_species()) << species;
    }
}

TEST_F(StartingChoicesTest, BookAndToolChoicesMapToTheirItems)
{
    // Indexed by the book's sub_type. Books 0 and 3 both give choice 1, and books 1 and 4 both
    // give 2, so a choice alone does not name a book; the way back also needs the first book of
    // the group.
    const int of_book[] = {1, 2, 3, 1, 2, 0, 0};
    for (int book = 0; book < 7; ++book)
        EXPECT_EQ(book_choice_of_book(book), of_book[book]) << book;
    struct
    {
        // A choice gives book first + choice - 1, as long as it stays in the group: from 3, choice
        // 2 is book 4, but choice 3 is -1. The group from 0 has three books, the one from 3 has
        // two, and 1 starts no group.
        int first, choice, book;
    } const books[] = {{0, 1, 0}, {0, 2, 1}, {0, 3, 2},  {0, 4, -1}, {0, 0, -1},
                       {3, 1, 3}, {3, 2, 4}, {3, 3, -1}, {1, 1, -1}};
    for (const auto& c : books)
        EXPECT_EQ(book_of_choice(c.first, c.choice), c.book) << c.first << " " << c.choice;

    // In the order of the tool screen's letters 'a' to 'e', so choice n stands at index n - 1; the
    // rod follows as choice 6.
    const int wands[] = {WAND_ENSLAVEMENT, WAND_CONFUSION, WAND_MAGIC_DARTS, WAND_FROST,
                         WAND_FLAME};
    for (int choice = 1; choice <= 5; ++choice)
    {
        // Starts as the opposite of what is expected, so the check below fails if the call leaves
        // the flag untouched. The rod's case further down starts from false for the same reason.
        bool rod = true;
        EXPECT_EQ(wand_of_tool_choice(choice, &rod), wands[choice - 1]);
        EXPECT_FALSE(rod);
        EXPECT_EQ(tool_choice_of_wand(wands[choice - 1], false), choice);
        // Wands and rods are both passed as plain numbers, and the flag tells them apart: a wand's
        // number flagged as a rod is no choice.
        EXPECT_EQ(tool_choice_of_wand(wands[choice - 1], true), 0);
    }
    bool rod = false;
    EXPECT_EQ(wand_of_tool_choice(6, &rod), ROD_STRIKING);
    EXPECT_TRUE(rod);
    EXPECT_EQ(tool_choice_of_wand(ROD_STRIKING, true), 6);
    // The two directions report failure differently: 0 is "no choice" for an item that is not
    // offered, -1 is "no item" for a choice outside 1 to 6.
    EXPECT_EQ(tool_choice_of_wand(WAND_HEALING, false), 0);
    EXPECT_EQ(wand_of_tool_choice(0), -1);
    EXPECT_EQ(wand_of_tool_choice(7), -1);
}

TEST_F(StartingChoicesTest, TheConjurationBookFollowsTheElementalSkills)
{
    struct
    {
        // Book 4 goes with ice, book 3 with fire. Fire against ice decides first, and air against
        // earth only breaks a tie: {2, 2, 1, 0} gives 4 through air. The last row shows that the
        // skills are not summed, since ice and air (6) would then beat fire and earth (3). With
        // skills present but both pairs level, the book is 3.
        int fire, ice, air, earth, book;
    } const cases[] = {
        {0, 1, 0, 0, 4}, {2, 2, 1, 0, 4}, {0, 0, 0, 1, 3}, {1, 0, 0, 0, 3},
        {2, 2, 0, 0, 3}, {1, 1, 1, 1, 3}, {3, 1, 5, 0, 3},
    };
    for (const auto& c : cases)
    {
        make(SP_HUMAN, JOB_PRIEST);
        you.skills[SK_FIRE_MAGIC] = c.fire;
        you.skills[SK_ICE_MAGIC] = c.ice;
        you.skills[SK_AIR_MAGIC] = c.air;
        you.skills[SK_EARTH_MAGIC] = c.earth;
        EXPECT_EQ(pick_conjuration_book(), c.book) << c.fire << c.ice << c.air << c.earth;
    }
    // With no skill to decide, the aptitudes are drawn: ice first, then fire.
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        make(SP_DEEP_ELF, JOB_PRIEST);
        // Seeded after make, so nothing done while making the character can shift the draws that
        // are compared.
        seed_random(seed);
        const int book = pick_conjuration_book();
        // The same seed replays the same numbers, so the test can repeat the function's draws.
        // They must come in the same order, ice before fire, and stand in statements of their own
        // because the order of two calls within one expression is not fixed.
        seed_random(seed);
        const int ice = random2(aptitude_of(SK_ICE_MAGIC, SP_DEEP_ELF));
        const int fire = random2(aptitude_of(SK_FIRE_MAGIC, SP_DEEP_ELF));
        // The comparison is strict: equal draws give book 3.
        EXPECT_EQ(book, ice < fire ? 4 : 3);
    }
}

TEST_F(StartingChoicesTest, TheWeaponScreenOffersBySpeciesAndJob)
{
    struct
    {
        int species, job;
        std::vector<std::string> lines; // in order, from 'a'
    } const cases[] = {
        {SP_TROLL,
         JOB_FIGHTER,
         {"a - claws", "b - short sword", "c - mace", "d - hand axe", "e - spear"}},
        {SP_TROLL, JOB_GLADIATOR, {"a - short sword", "b - mace", "c - hand axe", "d - trident"}},
        {SP_OGRE, JOB_FIGHTER, {"a - short sword", "b - ankus", "c - hand axe", "d - spear"}},
        {SP_HALFLING, JOB_GLADIATOR, {"a - short sword", "b - mace", "c - hand axe", "d - spear"}},
        {SP_MERFOLK, JOB_FIGHTER, {"a - short sword", "b - mace", "c - hand axe", "d - trident"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lines[0] + " " + std::to_string(c.species));
        weapon_kit(c.species, c.job);
        // Backspace leaves the screen without a choice, which returns false but keeps the text
        // drawn for the checks that follow.
        keys("\b");
        EXPECT_FALSE(starting_weapon_menu());
        int previous = 0;
        for (const std::string& line : c.lines)
        {
            const int y = row_of(line);
            // Checks two things at once: a missing line gives row 0, which is never above
            // previous, and a line out of order gives a row too small.
            EXPECT_GT(y, previous) << line;
            previous = y;
        }
        // The letter after the last offer must not appear: five lines ask for "f - ", four for "e
        // - ". This catches an offer too many, which the loop above would miss.
        EXPECT_EQ(row_of(std::string(1, char('a' + c.lines.size())) + " - "), 0);
        // Going back leaves the kit's weapon as it was.
        EXPECT_EQ(you.inv[0].sub_type, WPN_SHORT_SWORD);
    }

    // The full screen of a Human Fighter: the greeting, the colours by
    // rating, the key line and no Enter without a previous weapon.
    weapon_kit(SP_HIGH_ELF, JOB_FIGHTER);
    keys(" ");
    EXPECT_FALSE(starting_weapon_menu());
    EXPECT_EQ(row(1), "Welcome, Ana the High Elf Fighter.");
    // The column comes first, then the row. "Welcome, " takes nine columns, so column 10 is the
    // first letter of the name.
    EXPECT_EQ(colour_at(10, 1), YELLOW);
    EXPECT_EQ(row(3), "You have a choice of weapons:  (Press % for a list of aptitudes)");
    EXPECT_EQ(colour_at(1, 3), CYAN);
    EXPECT_EQ(row(4), "a - short sword");
    EXPECT_EQ(colour_at(1, 4), LIGHTGREY);
    EXPECT_EQ(row(5), "b - mace");
    // A High Elf Fighter rates the mace 1, hence the darker colour than the short sword above it.
    EXPECT_EQ(colour_at(1, 5), DARKGREY);
    // The key line is cut at the screen's 80 columns.
    EXPECT_EQ(row(9), KEY_LINE.substr(0, 80));
    EXPECT_EQ(colour_at(1, 9), BROWN);
    // The row where "; Enter - " would stand. It stays blank rather than closing up, so the
    // question keeps its distance from the key line.
    EXPECT_EQ(row(10), "");
    EXPECT_EQ(row(12), "Which weapon?");
}

TEST_F(StartingChoicesTest, WeaponKeysPresetsAndThePreviousWeapon)
{
    // A letter; a letter past the offers and keys of no meaning are ignored.
    weapon_kit(SP_HUMAN, JOB_FIGHTER);
    // A Human Fighter has four offers, so 'e' is the first letter past them. The lower-case 'x'
    // must not quit, and only 'c' chooses.
    keys("zex?c");
    ASSERT_TRUE(starting_weapon_menu());
    EXPECT_EQ(you.inv[0].sub_type, WPN_HAND_AXE);
    EXPECT_EQ(new_game_choices.weapon, WPN_HAND_AXE);
    // All five keys were read, so the choice was made by the last one and not by an earlier key.
    EXPECT_EQ(keys_left(), 0u);

    // Claws empty the slot.
    weapon_kit(SP_TROLL, JOB_FIGHTER);
    keys("a");
    ASSERT_TRUE(starting_weapon_menu());
    EXPECT_EQ(you.inv[0].quantity, 0);
    EXPECT_EQ(new_game_choices.weapon, 500);

    // Presets: unarmed with claws, an offered weapon, and one not offered.
    weapon_kit(SP_GHOUL, JOB_FIGHTER);
    // No keys are queued here: the preset has to answer by itself.
    options.weapon = 500;
    ASSERT_TRUE(starting_weapon_menu());
    EXPECT_EQ(you.inv[0].quantity, 0);
    EXPECT_EQ(new_game_choices.weapon, 500);
    weapon_kit(SP_HUMAN, JOB_FIGHTER);
    options.weapon = WPN_SPEAR;
    ASSERT_TRUE(starting_weapon_menu());
    EXPECT_EQ(you.inv[0].sub_type, WPN_SPEAR);
    EXPECT_EQ(row_of("Which weapon?"), 0);
    // A preset that is not among the offers is passed over and the screen asks as usual, so 'b'
    // decides and the question is on the screen.
    for (const int not_offered : {int(WPN_ANKUS), 500})
    {
        weapon_kit(SP_HUMAN, JOB_FIGHTER);
        options.weapon = not_offered;
        keys("b");
        ASSERT_TRUE(starting_weapon_menu());
        EXPECT_EQ(you.inv[0].sub_type, WPN_MACE);
        EXPECT_GT(row_of("Which weapon?"), 0);
    }
    // 1000 means that no weapon is set; a forgotten previous weapon gets the same value below.
    // Without this, the last preset would stay in force for the cases that follow.
    options.weapon = 1000;

    // Enter takes the previous weapon when it is offered, else is ignored
    // and the previous weapon forgotten.
    weapon_kit(SP_HUMAN, JOB_FIGHTER);
    options.last_weapon = WPN_SPEAR;
    keys("\r");
    ASSERT_TRUE(starting_weapon_menu());
    EXPECT_GT(row_of("; Enter - spear"), 0);
    EXPECT_EQ(you.inv[0].sub_type, WPN_SPEAR);
    weapon_kit(SP_HUMAN, JOB_FIGHTER);
    options.last_weapon = WPN_ANKUS;
    // The 'a' after Enter shows that Enter chose nothing: the short sword can only come from the
    // letter.
    keys("\ra");
    ASSERT_TRUE(starting_weapon_menu());
    EXPECT_EQ(options.last_weapon, 1000);
    EXPECT_EQ(row_of("Enter"), 0);
    EXPECT_EQ(you.inv[0].sub_type, WPN_SHORT_SWORD);

    // A previous random pick is offered on Enter and draws at random.
    weapon_kit(SP_HUMAN, JOB_FIGHTER);
    options.last_weapon = 1001;
    // A line feed counts as Enter just like the carriage return used above.
    keys("\n");
    ASSERT_TRUE(starting_weapon_menu());
    EXPECT_GT(row_of("; Enter - Random"), 0);
    // The random pick itself (1001) is recorded, not the weapon drawn, so the next game can offer
    // "Random" again.
    EXPECT_EQ(new_game_choices.weapon, 1001);

    // Help, then the screen again from its start.
    weapon_kit(SP_HUMAN, JOB_FIGHTER);
    keys("%");
    // Escape (27) closes the help. Had it reached the weapon screen, the menu would have returned
    // false instead of going on to 'b'.
    keys({27, 'b'});
    ASSERT_TRUE(starting_weapon_menu());
    EXPECT_EQ(you.inv[0].sub_type, WPN_MACE);

    // Only upper-case X quits.
    weapon_kit(SP_HUMAN, JOB_FIGHTER);
    keys("X");
    EXPECT_EQ(exit_code_of([] { starting_weapon_menu(); }), 0);
    EXPECT_TRUE(on_screen("Goodbye!"));
    weapon_kit(SP_HUMAN, JOB_FIGHTER);
    // The first run used up its 'X', so the second check, of the text given on quitting, needs a
    // key and a kit of its own.
    keys("X");
    EXPECT_EQ(exit_text_of([] { starting_weapon_menu(); }), NEW_GAME_QUIT_TEXT);
}

TEST_F(StartingChoicesTest, RandomWeaponsDrawAmongTheOffersOrTheGoodOnes)
{
    // '*' draws any offer; '+' only the good ones.
    std::set<int> any, good;
    // Fixed seeds make the draws repeat from run to run, so the sets compared below do not depend
    // on luck.
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        weapon_kit(SP_HIGH_ELF, JOB_FIGHTER);
        seed_random(seed);
        keys("*");
        ASSERT_TRUE(starting_weapon_menu());
        EXPECT_EQ(new_game_choices.weapon, 1001);
        // What was drawn can only be seen in the slot, since the recorded choice is 1001 whatever
        // comes up.
        any.insert(you.inv[0].sub_type);
        weapon_kit(SP_HUMAN, JOB_FIGHTER);
        seed_random(seed);
        keys("+");
        ASSERT_TRUE(starting_weapon_menu());
        good.insert(you.inv[0].sub_type);
    }
    EXPECT_EQ(any, (std::set<int>{WPN_SHORT_SWORD, WPN_MACE, WPN_HAND_AXE, WPN_SPEAR}));
    // A Human rates the short sword 1.
    EXPECT_EQ(good, (std::set<int>{WPN_MACE, WPN_HAND_AXE, WPN_SPEAR}));

    // A random pick with "good_random": a Merfolk Fighter's only good offer.
    options.random_pick = true;
    options.good_random = true;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        weapon_kit(SP_MERFOLK, JOB_FIGHTER);
        seed_random(seed);
        // No key is queued and no question appears: the options alone make the pick. The trident
        // is the one offer a Merfolk Fighter rates 2, so each seed must give it.
        ASSERT_TRUE(starting_weapon_menu());
        EXPECT_EQ(you.inv[0].sub_type, WPN_TRIDENT);
        EXPECT_EQ(new_game_choices.weapon, 1001);
    }
    EXPECT_EQ(row_of("Which weapon?"), 0);
    // The option asking for random, without "good_random", takes any offer
    // and shows nothing; a High Elf has no good offer but the short sword.
    options.random_pick = false;
    options.good_random = false;
    options.weapon = 1001;
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        weapon_kit(SP_HIGH_ELF, JOB_FIGHTER);
        seed_random(seed);
        ASSERT_TRUE(starting_weapon_menu());
        drawn.insert(you.inv[0].sub_type);
    }
    EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(StartingChoicesTest, TheBookScreen)
{
    make(SP_HUMAN, JOB_WIZARD);
    options.last_book = 3;
    keys("q\r");
    // The arguments are the inventory slot, the first book and the number of books offered: here
    // slot 2 and books 0 to 2, further down slot 1 and books 3 and 4.
    ASSERT_TRUE(starting_book_menu(2, 0, 3));
    EXPECT_EQ(you.inv[2].base_type, OBJ_BOOKS);
    // Choices count from 1 and books from 0: the remembered choice 3 is book 0 + 3 - 1 = 2, while
    // the record below keeps the 3.
    EXPECT_EQ(you.inv[2].sub_type, 2);
    EXPECT_EQ(you.inv[2].special, 1);
    EXPECT_EQ(new_game_choices.book, 3);
    EXPECT_EQ(row(3), "You have a choice of books:  (Press % for a list of aptitudes)");
    EXPECT_EQ(row(4), "a - book of Minor Magic [flame]");
    EXPECT_EQ(row(5), "b - book of Minor Magic [frost]");
    EXPECT_EQ(row(6), "c - book of Minor Magic [summ]");
    // Fire and cold suit a Human; summoning less.
    EXPECT_EQ(colour_at(1, 4), LIGHTGREY);
    EXPECT_EQ(colour_at(1, 6), DARKGREY);
    EXPECT_EQ(row(8), KEY_LINE.substr(0, 80));
    EXPECT_EQ(row(9), "; Enter - Summoning");
    EXPECT_EQ(row(11), "Which book?");

    // Summoning is no choice among the conjuration books: the preset is
    // not taken, the previous choice is forgotten, and the screen asks.
    make(SP_HUMAN, JOB_CONJURER);
    options.book = 3;
    options.last_book = 3;
    // Both Enters find nothing to take, and 'c' is past the two offers; 'b' then gives book 3 + 2
    // - 1 = 4.
    keys("\rc\rb");
    ASSERT_TRUE(starting_book_menu(1, 3, 2));
    EXPECT_EQ(options.last_book, 0);
    EXPECT_EQ(row_of("Enter"), 0);
    EXPECT_EQ(you.inv[1].sub_type, 4);
    EXPECT_EQ(new_game_choices.book, 2);
    options.book = 2;
    make(SP_HUMAN, JOB_CONJURER);
    ASSERT_TRUE(starting_book_menu(1, 3, 2));
    EXPECT_EQ(you.inv[1].sub_type, 4);
    EXPECT_EQ(new_game_choices.book, 2);
    options.book = 0;

    // Random and good random; the book option at random shows nothing.
    std::set<int> any, good;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        make(SP_HUMAN, JOB_WIZARD);
        seed_random(seed);
        keys("*");
        ASSERT_TRUE(starting_book_menu(2, 0, 3));
        // Random is choice 4 on each book screen, even where only two books are offered, as the
        // Conjurer's preset below shows.
        EXPECT_EQ(new_game_choices.book, 4);
        any.insert(you.inv[2].sub_type);
        make(SP_HUMAN, JOB_WIZARD);
        seed_random(seed);
        keys("+");
        ASSERT_TRUE(starting_book_menu(2, 0, 3));
        good.insert(you.inv[2].sub_type);
    }
    EXPECT_EQ(any, (std::set<int>{0, 1, 2}));
    // A Human rates summoning 1, so '+' never reaches book 2.
    EXPECT_EQ(good, (std::set<int>{0, 1}));

    options.book = 4;
    options.good_random = true;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        make(SP_MERFOLK, JOB_CONJURER);
        seed_random(seed);
        ASSERT_TRUE(starting_book_menu(1, 3, 2));
        EXPECT_EQ(you.inv[1].sub_type, 4); // Merfolk suit only cold
    }
    EXPECT_EQ(row_of("Which book?"), 0);
    options.book = 0;
    options.good_random = false;

    make(SP_HUMAN, JOB_WIZARD);
    keys("\x1b");
    EXPECT_FALSE(starting_book_menu(2, 0, 3));
    keys("X");
    EXPECT_EQ(exit_code_of([] { starting_book_menu(2, 0, 3); }), 0);
}

TEST_F(StartingChoicesTest, TheToolScreen)
{
    make(SP_HUMAN, JOB_ARTIFICER);
    // A value of the test's own, so that finding it again in the rod's special field below proves
    // that the look came from this table.
    you.item_appearance[5][ROD_STRIKING] = 77;
    options.last_wand = 4;
    // 'g' is past the six tools, '+' has no meaning on this screen, and Enter then takes the
    // remembered fourth tool, frost.
    keys("g+\r");
    ASSERT_TRUE(starting_tool_menu());
    EXPECT_EQ(row(3), "You have a choice of tools:");
    EXPECT_EQ(row(4), "(Press % for a list of aptitudes)");
    EXPECT_EQ(row(5), "a - enslavement");
    EXPECT_EQ(row(9), "e - flame");
    EXPECT_EQ(row(10), "f - rod of striking (8/8)");
    EXPECT_EQ(colour_at(1, 10), LIGHTGREY);
    EXPECT_EQ(row(12), "* - Random choice; Bksp - Back to species and class selection; X - Quit");
    EXPECT_EQ(row(13), "; Enter - Frost");
    EXPECT_EQ(new_game_choices.wand, 4);
    // A chosen wand goes to slot 3, next to the wand of random effects in slot 2. The rod instead
    // takes slot 2 itself, as the next case shows.
    EXPECT_EQ(you.inv[2].sub_type, WAND_RANDOM_EFFECTS);
    EXPECT_EQ(you.inv[3].sub_type, WAND_FROST);
    EXPECT_EQ(you.inv[3].plus, 15);
    EXPECT_EQ(keys_left(), 0u);

    // The rod: its look from the table as it stands, full charges, slot 3
    // left alone.
    make(SP_HUMAN, JOB_ARTIFICER);
    you.item_appearance[5][ROD_STRIKING] = 77;
    // Something recognisable in slot 3, so that a write to it by the rod's choice would show.
    you.inv[3].base_type = OBJ_MISSILES;
    you.inv[3].quantity = 5;
    keys("f");
    ASSERT_TRUE(starting_tool_menu());
    const item_record& rod = you.inv[2];
    EXPECT_EQ(rod.base_type, OBJ_STAVES);
    EXPECT_EQ(rod.sub_type, ROD_STRIKING);
    EXPECT_EQ(rod.special, 77);
    EXPECT_EQ(rod.colour, BROWN);
    // The charges are stored a hundredfold: 800 is the 8 of the "(8/8)" on the screen.
    EXPECT_EQ(rod.plus, 800);
    EXPECT_EQ(rod.plus2, 800);
    EXPECT_EQ(you.inv[3].quantity, 5);
    EXPECT_EQ(new_game_choices.wand, 6);

    // Presets and random picks show nothing; an unknown previous tool is
    // forgotten.
    make(SP_HUMAN, JOB_ARTIFICER);
    options.wand = 2;
    ASSERT_TRUE(starting_tool_menu());
    EXPECT_EQ(you.inv[3].sub_type, WAND_CONFUSION);
    EXPECT_EQ(new_game_choices.wand, 2);
    options.wand = 7;
    std::set<int> drawn;
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        make(SP_HUMAN, JOB_ARTIFICER);
        seed_random(seed);
        ASSERT_TRUE(starting_tool_menu());
        EXPECT_EQ(new_game_choices.wand, 7);
        // A rod leaves slot 3 without a valid item, so 100 stands in for it in the set. Five wands
        // and this mark make the six expected below.
        drawn.insert(is_valid_item(you.inv[3]) ? you.inv[3].sub_type : 100);
    }
    EXPECT_EQ(drawn.size(), 6u);
    EXPECT_EQ(row_of("Which tool?"), 0);
    options.wand = 0;
    make(SP_HUMAN, JOB_ARTIFICER);
    // Tool choices end at 7, the random one, so 9 can't be offered on Enter and is reset to 0.
    options.last_wand = 9;
    keys("\r*");
    ASSERT_TRUE(starting_tool_menu());
    EXPECT_EQ(options.last_wand, 0);
    EXPECT_EQ(new_game_choices.wand, 7);

    make(SP_HUMAN, JOB_ARTIFICER);
    keys(" ");
    EXPECT_FALSE(starting_tool_menu());
    keys("xX");
    EXPECT_EQ(exit_code_of([] { starting_tool_menu(); }), 0);
    // Shows that the lower-case 'x' was read and passed over before 'X' quit.
    EXPECT_EQ(keys_left(), 0u);
}

// Each key that chooses nothing brings the question back on a line of its
// own, under the one before.
TEST_F(StartingChoicesTest, AKeyThatChoosesNothingAsksTheQuestionAgain)
{
    int count = 0;
    // Counts the rows that equal the question exactly, unlike row_of, which is content with a part
    // and stops at the first. The count starts anew on each call.
    const auto questions = [&count](const std::string& question)
    {
        count = 0;
        for (int y = 1; y <= 30; ++y)
            if (screen_line_text(y, TEXT_REGION_CRT) == question)
                ++count;
        return count;
    };

    weapon_kit(SP_HUMAN, JOB_FIGHTER);
    keys("z?a");
    ASSERT_TRUE(starting_weapon_menu());
    // One question when the screen opens and one more after each of 'z' and '?'; the 'a' chooses
    // and adds none.
    EXPECT_EQ(questions("Which weapon?"), 3);

    make(SP_HUMAN, JOB_WIZARD);
    keys("zb");
    ASSERT_TRUE(starting_book_menu(2, 0, 3));
    EXPECT_EQ(questions("Which book?"), 2);

    // '+' is no key of the tool screen.
    make(SP_HUMAN, JOB_ARTIFICER);
    keys("+g\rf");
    ASSERT_TRUE(starting_tool_menu());
    // The first question plus one for each of '+', 'g' and Enter, which has no previous tool to
    // take here.
    EXPECT_EQ(questions("Which tool?"), 4);
}

TEST_F(StartingChoicesTest, TheGreetingNeedsNameSpeciesAndJob)
{
    make(SP_HUMAN, JOB_ARTIFICER);
    print_character_intro();
    EXPECT_EQ(row(1), "Welcome, Ana the Human Artificer.");
    // A zero first character makes the name empty.
    you.your_name[0] = 0;
    print_character_intro();
    // The greeting drawn by the first call is gone: without a name the second call leaves the row
    // blank, not the old text standing.
    EXPECT_EQ(row(1), "");
}
} // namespace
