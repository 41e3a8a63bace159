// The skill vocabulary: names and the numbers that name no skill, the
// aptitude table, titles with their special rows and species words, the
// best skill and the ranking of equal skills, and the weapon warning.
#include "player/skills2.h"

#include <string>

#include <gtest/gtest.h>

#include "item_rules/wield.h"
#include "items/itemprop.h"
#include "player/aptitudes.h"
#include "player/species_type.h"
#include "player_state_fixture.h"
#include "religion/religion.h"

namespace
{

// Numbers that name no skill sit inside the range as well as outside it: 3 and 20 to 24 are gaps
// between real skills, while -1, 40 and 49 lie beyond the ends. A caller that walks skill numbers
// therefore has to ask is_invalid_skill() first, because skill_label() returns null for a gap.
TEST(SkillNames, NamesAndNumbersWithoutASkill)
{
    EXPECT_STREQ("Fighting", skill_label(SK_FIGHTING));
    EXPECT_STREQ("Traps & Doors", skill_label(SK_TRAPS_DOORS));
    EXPECT_STREQ("Evocations", skill_label(SK_EVOCATIONS));
    EXPECT_EQ(nullptr, skill_label(3));
    EXPECT_EQ(nullptr, skill_label(40));
    for (int sk : {-1, 3, 20, 21, 22, 23, 24, 40, 49})
        EXPECT_TRUE(is_invalid_skill(sk)) << sk;
    int valid = 0;
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
        valid += !is_invalid_skill(sk);
    // Skill numbers run from 0 to SK_EVOCATIONS, which is 39. Taking the six gaps (3 and 20 to 24)
    // from those 40 numbers leaves 34. Adding or removing a skill changes this total.
    EXPECT_EQ(34, valid);

    // The lookup by name is exact: case counts and a trailing blank spoils the match. A miss
    // returns SK_FIGHTING rather than an error value, so a caller cannot tell a failed lookup from
    // a real request for Fighting.
    const struct
    {
        const char* name;
        int skill;
    } cases[] = {{"Spellcasting", SK_SPELLCASTING},
                 {"spellcasting", SK_FIGHTING},
                 {"Maces & Flails", SK_MACES_FLAILS},
                 {"Poison Magic", SK_POISON_MAGIC},
                 {"", SK_FIGHTING},
                 {"Fighting ", SK_FIGHTING}};
    for (const auto& c : cases)
        EXPECT_EQ(c.skill, skill_from_name(c.name)) << c.name;
    for (int sk = 0; sk <= SK_EVOCATIONS; ++sk)
    {
        // The gaps are skipped because their label is null and cannot be passed on as a name. For
        // the rest, getting the same number back also proves that no two skills share a label.
        if (!is_invalid_skill(sk))
        {
            EXPECT_EQ(sk, skill_from_name(skill_label(sk)));
        }
    }
}

TEST(SkillAptitudes, FixedRowsAndTheRangeOfEveryRow)
{
    EXPECT_TRUE(aptitude_rows_in_species_order());
    // The row is indexed directly by skill number, so it needs an entry for the gaps too: index 3
    // holds 120 and indexes 20 to 24 hold 100. aptitude_of() is expected to return these table
    // values even for numbers that name no skill.
    const int deep_elf[] = {150, 100, 105, 120, 150, 165, 165, 100, 135, 75,  75,  75, 80, 140,
                            70,  65,  80,  140, 100, 130, 100, 100, 100, 100, 100, 71, 80, 50,
                            80,  70,  75,  75,  75,  90,  90,  80,  100, 80,  75,  67};
    for (int sk = 0; sk <= SK_EVOCATIONS; ++sk)
    {
        EXPECT_EQ(deep_elf[sk], aptitude_of(sk, SP_DEEP_ELF)) << sk;
        const bool magic = sk >= SK_CONJURATIONS && sk <= SK_POISON_MAGIC;
        EXPECT_EQ(magic ? 160 : aptitude_of(sk, SP_OGRE), aptitude_of(sk, SP_OGRE));
        const int human = sk == SK_SPELLCASTING                         ? 130
                          : sk == SK_INVOCATIONS || sk == SK_EVOCATIONS ? 75
                                                                        : 100;
        // The demigod figures are the human ones raised by a tenth and cut to whole numbers: 100
        // becomes 110, 130 becomes 143, and 75 gives 82.5, which is stored as 82.
        const int demigod = sk == SK_SPELLCASTING                         ? 143
                            : sk == SK_INVOCATIONS || sk == SK_EVOCATIONS ? 82
                                                                          : 110;
        EXPECT_EQ(human, aptitude_of(sk, SP_HUMAN)) << sk;
        EXPECT_EQ(demigod, aptitude_of(sk, SP_DEMIGOD)) << sk;
    }
    EXPECT_EQ(70, aptitude_of(SK_FIGHTING, SP_OGRE));
    EXPECT_EQ(200, aptitude_of(SK_SHORT_BLADES, SP_OGRE));
    EXPECT_EQ(91, aptitude_of(SK_SPELLCASTING, SP_OGRE));
    EXPECT_EQ(120, aptitude_of(SK_EVOCATIONS, SP_OGRE));

    // Every row stays within the range of the fixed rows.
    for (int sp = SP_HUMAN; sp <= SP_DEEP_DWARF; ++sp)
        for (int sk = 0; sk <= SK_EVOCATIONS; ++sk)
        {
            // Both limits are reached by pinned entries: 50 is Deep Elf Enchantments and 200 is
            // Ogre Short Blades. An aptitude is a cost, so the smaller number means faster
            // learning.
            EXPECT_GE(aptitude_of(sk, sp), 50) << sp << " " << sk;
            EXPECT_LE(aptitude_of(sk, sp), 200) << sp << " " << sk;
        }
    // Species play to their strengths.
    const struct
    {
        int species, skill;
        // True expects an aptitude below 100. False accepts 100 itself as well as anything above
        // it, so it means only that the species has no advantage in that skill.
        bool quick;
    } leanings[] = {
        {SP_HIGH_ELF, SK_SPELLCASTING, true},     {SP_HIGH_ELF, SK_MACES_FLAILS, false},
        {SP_MOUNTAIN_DWARF, SK_AXES, true},       {SP_MOUNTAIN_DWARF, SK_ARMOUR, true},
        {SP_HALFLING, SK_STEALTH, true},          {SP_KOBOLD, SK_SHORT_BLADES, true},
        {SP_SPRIGGAN, SK_DODGING, true},          {SP_TROLL, SK_STEALTH, false},
        {SP_CENTAUR, SK_DODGING, false},          {SP_MUMMY, SK_NECROMANCY, true},
        {SP_GHOUL, SK_NECROMANCY, true},          {SP_RED_DRACONIAN, SK_FIRE_MAGIC, true},
        {SP_WHITE_DRACONIAN, SK_ICE_MAGIC, true}, {SP_MINOTAUR, SK_SPELLCASTING, false}};
    for (const auto& c : leanings)
        EXPECT_EQ(c.quick, aptitude_of(c.skill, c.species) < 100) << c.species << " " << c.skill;
    // Outside the table: the ordinary cost.
    EXPECT_EQ(100, aptitude_of(SK_FIGHTING, 33));
    EXPECT_EQ(100, aptitude_of(45, SP_HUMAN));
}

// Every argument is passed explicitly, so these cases do not lean on the player's species, stats
// or god. The Fighting rows sit on both sides of each step and fix the title bands at levels 0-7,
// 8-14, 15-20, 21-26 and 27.
TEST(SkillTitles, TitleLevelsSpecialRowsAndSpeciesWords)
{
    // Strength and dexterity decide between two Unarmed Combat rows. Strength 12 against dexterity
    // 10 gives a weight class that depends on species, while 10 against 10 gives "Grand Master",
    // so a tie falls on the dexterity side. For Invocations the god chooses the row, and some gods
    // give "Prodigal" at any level tried here. Numbers that name no skill give "Adventurer".
    const struct
    {
        int skill, level, species, str, dex, god;
        const char* title;
    } cases[] = {
        {SK_FIGHTING, 0, SP_HUMAN, 10, 10, 1, "Skirmisher"},
        {SK_FIGHTING, 7, SP_HUMAN, 10, 10, 1, "Skirmisher"},
        {SK_FIGHTING, 8, SP_HUMAN, 10, 10, 1, "Fighter"},
        {SK_FIGHTING, 14, SP_HUMAN, 10, 10, 1, "Fighter"},
        {SK_FIGHTING, 15, SP_HUMAN, 10, 10, 1, "Warrior"},
        {SK_FIGHTING, 20, SP_HUMAN, 10, 10, 1, "Warrior"},
        {SK_FIGHTING, 21, SP_HUMAN, 10, 10, 1, "Slayer"},
        {SK_FIGHTING, 26, SP_HUMAN, 10, 10, 1, "Slayer"},
        {SK_FIGHTING, 27, SP_HUMAN, 10, 10, 1, "Conqueror"},
        {SK_LONG_BLADES, 21, SP_HIGH_ELF, 10, 10, 1, "Elven Blade"},
        {SK_BOWS, 15, SP_HILL_ORC, 10, 10, 1, "Marksorc"},
        {SK_BOWS, 27, SP_HILL_ORC, 10, 10, 1, "Merry Orc"},
        {SK_NECROMANCY, 27, SP_DEMIGOD, 10, 10, 1, "God of Death"},
        {SK_NECROMANCY, 27, SP_MUMMY, 10, 10, 1, "Mummy of Death"},
        {SK_TRANSLOCATIONS, 27, SP_NAGA, 10, 10, 1, "Plane Slider"},
        {SK_TRANSLOCATIONS, 27, SP_KENKU, 10, 10, 1, "Plane Glider"},
        {SK_TRANSLOCATIONS, 27, SP_HUMAN, 10, 10, 1, "Plane Walker"},
        {SK_TRANSLOCATIONS, 8, SP_MOUNTAIN_DWARF, 10, 10, 1, "Placeless Dwarf"},
        {SK_UNARMED_COMBAT, 27, SP_SPRIGGAN, 12, 10, 1, "Flyweight Champion"},
        {SK_UNARMED_COMBAT, 27, SP_OGRE, 12, 10, 1, "Heavyweight Champion"},
        {SK_UNARMED_COMBAT, 27, SP_DEEP_ELF, 12, 10, 1, "Lightweight Champion"},
        {SK_UNARMED_COMBAT, 27, SP_KOBOLD, 12, 10, 1, "Featherweight Champion"},
        {SK_UNARMED_COMBAT, 27, SP_CENTAUR, 12, 10, 1, "Cruiserweight Champion"},
        {SK_UNARMED_COMBAT, 27, SP_HUMAN, 12, 10, 1, "Middleweight Champion"},
        {SK_UNARMED_COMBAT, 0, SP_HUMAN, 10, 10, 1, "Insei"},
        {SK_UNARMED_COMBAT, 27, SP_HUMAN, 10, 10, 1, "Grand Master"},
        {SK_UNARMED_COMBAT, 15, SP_HUMAN, 9, 10, 1, "Black Belt"},
        {SK_INVOCATIONS, 27, SP_HUMAN, 10, 10, GOD_ZIN, "Avatar"},
        {SK_INVOCATIONS, 0, SP_HUMAN, 10, 10, GOD_NO_GOD, "Unbeliever"},
        {SK_INVOCATIONS, 27, SP_HUMAN, 10, 10, GOD_NO_GOD, "Apostate"},
        {SK_INVOCATIONS, 27, SP_HUMAN, 10, 10, GOD_XOM, "Prodigal"},
        {SK_INVOCATIONS, 3, SP_HUMAN, 10, 10, GOD_VIRUVOR, "Prodigal"},
        {SK_INVOCATIONS, 3, SP_HUMAN, 10, 10, GOD_VEZU, "Prodigal"},
        {SK_INVOCATIONS, 3, SP_HUMAN, 10, 10, GOD_ROVIRAV_EZIDI, "Prodigal"},
        {SK_SPELLCASTING, 27, SP_HUMAN, 10, 10, 1, "Archmage"},
        {3, 10, SP_HUMAN, 10, 10, 1, "Adventurer"},
        {22, 10, SP_HUMAN, 10, 10, 1, "Adventurer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.title, skill_title(c.skill, c.level, c.species, c.str, c.dex, c.god))
            << c.skill << " " << c.level << " " << c.species;
}

// Adds nothing to its base. It exists to give the tests that change the player a suite name of
// their own, since GoogleTest requires all tests of one suite to share the same fixture class.
class PlayerTitleTest : public PlayerStateTest
{
};

// Sweeps the title table with one level from each band. Strength 9 and 11 against dexterity 10
// reach both Unarmed Combat rows, and the two gods reach different Invocations rows.
TEST_F(PlayerTitleTest, EveryRowExpandsForEverySpecies)
{
    for (int sp = SP_HUMAN; sp <= SP_DEEP_DWARF; ++sp)
        for (int sk = 0; sk <= SK_EVOCATIONS; ++sk)
            for (int level : {0, 8, 15, 21, 27})
                for (int str_dex : {-1, 1})
                    for (int god : {GOD_NO_GOD, GOD_ZIN})
                    {
                        const std::string title = skill_title(sk, level, sp, 10 + str_dex, 10, god);
                        EXPECT_FALSE(title.empty());
                        // A placeholder is written between two '@' signs, so one that survives in
                        // the finished title means that some species lacks a word or that the scan
                        // stopped early.
                        EXPECT_EQ(std::string::npos, title.find('@')) << title;
                        EXPECT_NE("Invalid Title", title);
                    }
}

// This title looks at you.species even when another species is passed in. With an Ogre player,
// asking for a human still gives "Ogre-Mage", at level 0 and at 27 alike; with a human player,
// asking for an Ogre gives the ordinary "Magician".
TEST_F(PlayerTitleTest, OgreMageGoesByThePlayersSpecies)
{
    you.species = SP_OGRE;
    EXPECT_EQ("Ogre-Mage", skill_title(SK_SPELLCASTING, 0, SP_HUMAN, 10, 10, 1));
    EXPECT_EQ("Ogre-Mage", skill_title(SK_SPELLCASTING, 27));
    you.species = SP_HUMAN;
    EXPECT_EQ("Magician", skill_title(SK_SPELLCASTING, 0, SP_OGRE, 10, 10, 1));
}

TEST_F(PlayerTitleTest, DefaultsComeFromThePlayer)
{
    you.species = SP_NAGA;
    you.religion = GOD_NO_GOD;
    // Strength is set above dexterity so that the defaulted stats select the weight class row;
    // with the two equal, the expected title would be from the other row.
    you.stat_str = 14;
    you.stat_dex = 9;
    EXPECT_EQ("Plane Slider", skill_title(SK_TRANSLOCATIONS, 27));
    EXPECT_EQ("Cruiserweight Champion", skill_title(SK_UNARMED_COMBAT, 27));
    EXPECT_EQ("Unbeliever", skill_title(SK_INVOCATIONS, 1));
    // Another species' title takes that species' words, and the player's
    // are back afterwards.
    EXPECT_EQ("Plane Glider", skill_title(SK_TRANSLOCATIONS, 27, SP_KENKU));
    // This call takes no species and so reads the words of the current player. It would say
    // "Kenku" if the species passed to the previous call had been left in place.
    EXPECT_EQ("Merry Naga", expand_title_placeholders("Merry @Genus@"));
}

TEST_F(PlayerTitleTest, PlaceholderScanning)
{
    you.species = SP_HIGH_ELF;
    // A word is replaced only when a closing '@' follows, so a lone sign stays as text. The last
    // sign in "@Weight@@Walker@ @" shows this right after two adjoining placeholders. The capital
    // in the placeholder's name carries over: "@Genus@" gives "Elf" and "@genus@" gives "elf".
    const struct
    {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"Swordmaster", "Swordmaster"},
        {"@Adj@ Blade", "Elven Blade"},
        {"Marks@genus@", "Markself"},
        {"@Genus@ and @Genus_Short@", "Elf and Elf"},
        {"odd @ end", "odd @ end"},
        {"@Weight@@Walker@ @", "LightWalker @"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expanded, expand_title_placeholders(c.text)) << c.text;
}

TEST_F(PlayerTitleTest, UnknownPlaceholderIsAnInternalError)
{
    // The pattern is a regular expression matched against the output of the dying process, hence
    // the escaped brackets. A misspelled placeholder in the title table stops the program instead
    // of printing a blank.
    EXPECT_DEATH(expand_title_placeholders("The @Nope@"), "!value.empty\\(\\)");
}

// highest_skill() takes the first and last number of a range and one skill to leave out; 99 lies
// outside every range used here, so it leaves out nothing. The higher level wins, then the lower
// value in skill_order, then the lower skill number.
TEST_F(PlayerTitleTest, HighestSkillAndTheTitleOfThePlayer)
{
    you.skills.init(0);
    you.skill_points.init(0);
    // The ranking is computed from the points at the time of the call, so it has to come after
    // they are set.
    init_skill_order();
    // All at 0 with no points: the ranking puts the higher numbers first.
    EXPECT_EQ(SK_EVOCATIONS, highest_skill(0, SK_EVOCATIONS, 99));
    EXPECT_EQ(SK_POISON_MAGIC, highest_skill(SK_SPELLCASTING, SK_POISON_MAGIC, 99));
    // Equal orders: the first in number order.
    you.skill_order.init(5);
    EXPECT_EQ(SK_FIGHTING, highest_skill(0, SK_EVOCATIONS, 99));
    you.skill_order[SK_DODGING] = 0;
    you.skill_order[SK_FIGHTING] = 3;
    EXPECT_EQ(SK_DODGING, highest_skill(0, SK_EVOCATIONS, 99));
    EXPECT_EQ(SK_SPELLCASTING, highest_skill(SK_SPELLCASTING, SK_POISON_MAGIC, 99));

    you.skills[SK_AXES] = 4;
    you.skills[SK_CONJURATIONS] = 4;
    you.skill_order[SK_AXES] = 1;
    you.skill_order[SK_CONJURATIONS] = 0;
    // Both skills stand at level 4, so their order decides: 0 for Conjurations beats 1 for Axes.
    // Dodging also has order 0 but is out of the running at level 0.
    EXPECT_EQ(SK_CONJURATIONS, highest_skill(0, SK_EVOCATIONS, 99));
    EXPECT_EQ(SK_AXES, highest_skill(0, SK_EVOCATIONS, SK_CONJURATIONS));
    // A range without a valid skill gives Fighting.
    EXPECT_EQ(SK_FIGHTING, highest_skill(20, 24, 99));

    you.religion = GOD_ZIN;
    EXPECT_EQ("Ruinous", title_of_player());
    you.skills[SK_AXES] = 15;
    // Level 15 in Axes now beats level 4 in Conjurations, so the title moves to the Axes row
    // although Conjurations still has the better order.
    EXPECT_EQ("Hacker", title_of_player());
}

TEST_F(PlayerTitleTest, SkillOrderRanksByPointsForTheAptitude)
{
    you.species = SP_DEEP_ELF;
    you.skills.init(0);
    you.skill_points.init(0);
    you.skills[SK_FIGHTING] = you.skills[SK_ENCHANTMENTS] = you.skills[SK_DODGING] = 2;
    // Normalised: Fighting 300*100/150 = 200, Enchantments 100*100/50 = 200,
    // Dodging 210*100/70 = 300.
    you.skill_points[SK_FIGHTING] = 300;
    you.skill_points[SK_ENCHANTMENTS] = 100;
    you.skill_points[SK_DODGING] = 210;
    init_skill_order();
    EXPECT_EQ(0, you.skill_order[SK_DODGING]);
    EXPECT_EQ(1, you.skill_order[SK_ENCHANTMENTS]); // ties rank the higher number first
    EXPECT_EQ(2, you.skill_order[SK_FIGHTING]);
    // Gaps get 100, which is past any rank that 34 valid skills can need (0 to 33).
    EXPECT_EQ(100, you.skill_order[3]);
    EXPECT_EQ(100, you.skill_order[22]);
    EXPECT_EQ(SK_DODGING, highest_skill(0, SK_EVOCATIONS, 99));
}

// A draconian's aptitudes stay hidden until level 7, whether or not the species already has a
// colour. The check reads the maximum level, not the current one.
TEST_F(PlayerTitleTest, AptitudesHiddenFromYoungDraconians)
{
    const struct
    {
        int species, max_level;
        bool shown;
    } cases[] = {{SP_HUMAN, 1, true},           {SP_RED_DRACONIAN, 6, false},
                 {SP_RED_DRACONIAN, 7, true},   {SP_DRACONIAN, 1, false},
                 {SP_GREY_DRACONIAN, 3, false}, {SP_CENTAUR, 1, true}};
    for (const auto& c : cases)
    {
        you.species = static_cast<species_type>(c.species);
        you.max_experience_level = static_cast<int8_t>(c.max_level);
        EXPECT_EQ(c.shown, can_show_aptitudes()) << c.species;
    }
}

TEST_F(PlayerTitleTest, WieldWarningByStats)
{
    // The three warnings for each weapon share one bonus and differ by the stat that falls short.
    // For the mace, 5-19, 8-22 and 11-25 all give -14 x 3 / 10 = -4, and strength 5, 8 or 11 picks
    // the wording. The division cuts toward zero, so 11-24 gives -39 / 10 = -3.
    const struct
    {
        int weapon, str, dex;
        bool new_weapon;
        const char* message;
    } cases[] = {
        // A two-handed mace weighs strength 8 in 10: (Str - Dex) x 3 / 10.
        {WPN_GREAT_MACE, 5, 19, false, "warning:You have trouble swinging your great mace.\n"},
        {WPN_GREAT_MACE, 8, 22, true,
         "warning:You have a little trouble swinging this great mace.\n"},
        {WPN_GREAT_MACE, 11, 25, false,
         "warning:You'd be more effective with your great mace if you were stronger.\n"},
        {WPN_GREAT_MACE, 11, 24, false, ""}, // a bonus of -3 is no warning
        // A quick blade weighs strength 1 in 10: (Str - Dex) x -4 / 10.
        {WPN_QUICK_BLADE, 15, 5, false, "warning:Wielding your quick blade is fairly awkward.\n"},
        {WPN_QUICK_BLADE, 18, 8, false, "warning:Wielding your quick blade is a little awkward.\n"},
        {WPN_QUICK_BLADE, 21, 11, true,
         "warning:You'd be more effective with this quick blade if you were nimbler.\n"},
        {WPN_QUICK_BLADE, 5, 15, false, ""},
    };
    for (const auto& c : cases)
    {
        wield(make_item(OBJ_WEAPONS, c.weapon));
        you.stat_str = static_cast<int8_t>(c.str);
        you.stat_dex = static_cast<int8_t>(c.dex);
        // The result is dropped on purpose: reading the messages also clears them, so anything
        // printed while wielding stays out of the comparison below.
        messages();
        wield_warning(c.new_weapon);
        EXPECT_EQ(c.message, messages()) << c.weapon << " " << c.str << " " << c.dex;
    }
    // No warning without a weapon in hand.
    you.equip[EQ_WEAPON] = -1;
    you.stat_str = 3;
    wield_warning(false);
    EXPECT_EQ("", messages());
}

} // namespace
