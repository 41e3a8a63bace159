// Wizard mode: the dispatcher and its help page, the prompt routines, the
// commands the dispatcher does itself and the wizard commands on the player,
// each checked through its messages and the player record afterwards.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/level_change.h"
#include "actions/stairs.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "frontend/headless_driver.h"
#include "frontend/tilesdl.h"
#include "player/aptitudes.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player_rules/experience.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "wizard/wizard.h"
#include "wizard/wizard_player.h"
#include "wizard_fixture.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{

TEST_F(WizardTest, AKeyWithoutACommandSaysSoUnlessSilentAndNoTimePasses)
{
    // The keys are a sign, a letter and a code beyond ASCII, and all of them end in the same
    // message.
    for (const int key : {int('!'), int('j'), 200})
    {
        wizard_command_dispatch(key, false);
        EXPECT_EQ(stored_texts(), "Not a Wizard Command.\n") << key;
        EXPECT_FALSE(you.turn_is_over);
    }
    // With the second argument true the unknown key is passed over without a word.
    wizard_command_dispatch('!', true);
    EXPECT_EQ(stored_texts(), "");
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(WizardTest, TheBanishmentAndTheLevelCommandsReachTheirOwners)
{
    // The wizard's banishment goes to the Abyss as the player's own doing.
    last_descent = descent_call();
    wizard_command_dispatch('B', false);
    // The record was reset just before the key, so a count of 1 means exactly one descent, caused
    // by this key.
    EXPECT_EQ(1, last_descent.count);
    EXPECT_EQ(DNGN_ENTER_ABYSS, last_descent.forced_feature);
    EXPECT_EQ(1, last_descent.entry_cause);
    // The level type is set back to the plain dungeon, where both of the next keys have to refuse.
    you.level_type = LEVEL_DUNGEON;
    // Outside a labyrinth and the Abyss the level commands refuse.
    said();
    wizard_command_dispatch('k', false);
    // Code 1 is Ctrl-A; the control keys in these tests are given by their ASCII codes.
    wizard_command_dispatch(1, false);
    EXPECT_EQ(said(), "This only makes sense in a labyrinth!\n"
                      "You can only abyss_teleport() inside the Abyss.\n");
    // In a labyrinth it reaches the real shift, with its diagnostics.
    you.level_type = LEVEL_LABYRINTH;
    wizard_command_dispatch('k', false);
    const std::string shifted = said();
    // Coordinates follow the bracket and vary, so only the beginning of the message is compared.
    EXPECT_TRUE(has(shifted, "Changing labyrinth from (")) << shifted;
}

TEST_F(WizardTest, TheSelfCommandsChangeGoldPoolLevelAndTerrain)
{
    you.gold = 5;
    dispatch('$');
    EXPECT_EQ(you.gold, 1005);
    EXPECT_EQ(said(), "You now have 1005 gold.\n");
    // With gold shown all the time the message is left out, but the gold still has to rise, from
    // 1005 to 2005.
    options.show_gold_turns = true;
    dispatch('$');
    EXPECT_EQ(you.gold, 2005);
    EXPECT_EQ(said(), "");

    dispatch('s');
    dispatch('s');
    EXPECT_EQ(you.exp_pool, 20000);

    you.skill_cost_level = 2;
    you.total_skill_points = 2500;
    dispatch('=');
    EXPECT_EQ(said(), "Cost level: 2  Skill points: 2500  Next cost level: 2550\n");

    dispatch('x', "\x1b\x1b\x1b");
    EXPECT_EQ(you.experience_level, 2);
    // At the last level the points are still set; no level follows.
    you.experience_level = 27;
    dispatch('x');
    EXPECT_EQ(you.experience_level, 27);
    // The points are set for two levels above the present one, plus 1. At level 27 that is the
    // value for level 29, although the level itself stays at 27.
    EXPECT_EQ(you.experience, experience_for_level(29) + 1);

    dispatch('l');
    EXPECT_EQ(grd(you.pos()), DNGN_ENTER_LABYRINTH);
    // The second key replaces the feature that the first one has just put under the player.
    dispatch('p');
    EXPECT_EQ(grd(you.pos()), DNGN_ENTER_PANDEMONIUM);
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(WizardTest, TheHelpPageRunsTheKeyThatClosesIt)
{
    you.gold = 0;
    // The "$" is typed at the open page: it closes the page and then runs as a command, which the
    // 1000 gold prove.
    dispatch('?', "$");
    EXPECT_EQ(you.gold, 1000);
    said();
    dispatch('?', "\x1b");
    // Escape closes the page too but is not passed on, or the message for an unknown key would
    // appear here.
    EXPECT_EQ(said(), "");
    EXPECT_FALSE(you.turn_is_over);
}

// No entry of the first column runs into the second: the longest one,
// "create all unrand/fixed artefacts", ends before a blank.
TEST_F(WizardTest, TheHelpPageColumnsNeverRunTogether)
{
    // Without this flag the test would pass on a page that has lost the entry, as every line would
    // be skipped.
    bool found = false;
    for (const formatted_text& line : wizard_help_lines())
    {
        const std::string text = formatted_plain_text(line);
        const size_t end = text.find("artefacts");
        if (end == std::string::npos)
            continue;
        found = true;
        const size_t after = end + std::string("artefacts").size();
        // The word must not end the line; only then is there a character behind it to look at.
        ASSERT_LT(after, text.size()) << text;
        EXPECT_EQ(text[after], ' ') << text;
    }
    EXPECT_TRUE(found);
}

TEST_F(WizardTest, TheNumberPromptReadsTheLeadingNumber)
{
    const struct
    {
        const char* line;
        // With the flag, -1 stands for every line without a usable number, negative ones included.
        // Without it a line with no number gives 0 and negative numbers are kept, so "-5" gives -1
        // and -5.
        int with_flag;
        // Numbers beyond the int range stop at its ends. The lowest one is written as -2147483647
        // - 1 because 2147483648 does not fit an int.
        int without_flag;
    } cases[] = {
        {"", -1, 0},
        {"abc", -1, 0},
        {"-5", -1, -5},
        {"12xyz", 12, 12},
        {"  7", 7, 7},
        {"99999999999", 2147483647, 2147483647},
        {"-99999999999", -1, -2147483647 - 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(wizard_parse_int(c.line, true), c.with_flag) << c.line;
        EXPECT_EQ(wizard_parse_int(c.line, false), c.without_flag) << c.line;
    }
    typed("42\r");
    // The prompt reads the typed keys up to the return and gives the same result as the parser
    // with the flag set.
    EXPECT_EQ(wizard_prompt_int("How many? ", true), 42);
}

TEST_F(WizardTest, TheSkillPromptPrefersABeginningElseTheLastContainingName)
{
    const struct
    {
        // "b" takes Bows, which begins with it, although the blades contain the letter as well. No
        // name begins with "blades", so the last one containing it wins. The case of the letters
        // does not matter, and -1 means no skill.
        const char* line;
        int skill;
    } cases[] = {
        {"b\r", SK_BOWS}, {"blades\r", SK_LONG_BLADES}, {"DODG\r", SK_DODGING}, {"\r", -1},
        {"xyzzy\r", -1},
    };
    for (const auto& c : cases)
    {
        typed(c.line);
        EXPECT_EQ(wizard_prompt_skill("Which skill (by name)? "), c.skill) << c.line;
    }
}

TEST_F(WizardTest, StatsAreSetWithinTheirRangeAndMissingOnesKept)
{
    you.stat_str = you.stat_int = you.stat_dex = 10;
    // One line carries strength, intelligence and dexterity in this order. With only "18" given,
    // the other two keep their 10.
    dispatch('@', "18\r");
    EXPECT_EQ(you.stat_str, 18);
    EXPECT_EQ(you.stat_str_max, 18);
    EXPECT_EQ(you.stat_int, 10);
    EXPECT_EQ(you.stat_dex, 10);
    // The range is 1 to 127, so 0 becomes 1, 300 becomes 127 and -5 becomes 1.
    dispatch('@', "0 300 -5\r");
    EXPECT_EQ(you.stat_str, 1);
    EXPECT_EQ(you.stat_int, 127);
    EXPECT_EQ(you.stat_dex, 1);
    dispatch('@', "\x1b");
    // Escape leaves the values of the command before it, hence 127 and not the 10 from the start.
    EXPECT_EQ(you.stat_int, 127);
}

TEST_F(WizardTest, SkillLevelsAreSetCappedOrRefused)
{
    dispatch('A', "40\r");
    // Setting all the skills at once stops at 27, although 40 was typed.
    EXPECT_EQ(you.skills[SK_FIGHTING], 27);
    EXPECT_EQ(you.skills[SK_EVOCATIONS], 27);
    EXPECT_EQ(you.skills[3], 0); // no skill behind the number
    said();

    dispatch('S', "long\r40\r");
    // Setting a single skill is not held to 27; the 40 is kept.
    EXPECT_EQ(you.skills[SK_LONG_BLADES], 40);
    EXPECT_TRUE(has(said(), "Increased Long Blades to skill level 40."));
    dispatch('S', "stealth\r27\r");
    EXPECT_TRUE(has(said(), "hide mode is activated"));
    // The same level a second time is reported as a reset, not as an increase.
    dispatch('S', "stealth\r27\r");
    EXPECT_TRUE(has(said(), "Reset Stealth to skill level 27."));

    // A level the byte cannot hold, a negative one, no skill at all.
    dispatch('S', "long\r300\r");
    dispatch('S', "long\r-3\r");
    EXPECT_EQ(you.skills[SK_LONG_BLADES], 40);
    dispatch('S', "nothing\r");
    const std::string text = said();
    const size_t first = text.find("Okay, then.");
    ASSERT_NE(first, std::string::npos);
    // The two refusals, for 300 and for -3, each print the line once, so it must be found a second
    // time behind the first.
    EXPECT_NE(text.find("Okay, then.", first + 1), std::string::npos);
    EXPECT_TRUE(has(text, "That skill doesn't seem to exist."));

    dispatch('g', "\r");
    EXPECT_TRUE(has(said(), "That skill doesn't seem to exist."));
}

TEST_F(WizardTest, TheExperienceLevelChangesOnlyToAnotherValidLevel)
{
    you.experience_level = 3;
    // The refused answers are the present level, the numbers just outside 1 to 27, a word and
    // escape.
    for (const char* line : {"3\r", "0\r", "28\r", "abc\r", "\x1b"})
    {
        dispatch(24, line);
        EXPECT_EQ(you.experience_level, 3) << line;
        EXPECT_TRUE(has(said(), "Okay, then.")) << line;
    }
    dispatch(24, "6\r");
    EXPECT_EQ(you.experience_level, 6);
    dispatch(24, "2\r");
    EXPECT_EQ(you.experience_level, 2);
    // Going down from level 6 to 2 takes hit points away, but the maximum may not fall below 1.
    EXPECT_GE(you.hp_max, 1);
    // The offset is kept at least 5000 above the maximum: with a maximum of 20 it has to be 5020
    // or more.
    EXPECT_GE(you.hp_gain_offset, you.hp_max + 5000);
}

TEST_F(WizardTest, HungerIsSetByLetterAndAGhoulCannotBeFull)
{
    dispatch(8, "h");
    EXPECT_EQ(you.nutrition, 2400);
    EXPECT_EQ(you.hunger_state, HUNGER_HUNGRY);
    // "q" is no hunger letter, so the 2400 from the command before must still be there.
    dispatch(8, "q");
    EXPECT_EQ(you.nutrition, 2400);
    EXPECT_TRUE(has(said(), "Okay, then."));

    you.species = SP_GHOUL;
    dispatch(8, "E");
    // "E" asks for more than a ghoul may have, so the value stays below 7000; the prompt for a
    // ghoul offers only the two lower states.
    EXPECT_LE(you.nutrition, 6999);
    const std::string text = said();
    EXPECT_TRUE(has(text, "(H)ungry or (S)atiated? "));
    EXPECT_TRUE(has(text, "Ghouls can never be full or above!"));
}

TEST_F(WizardTest, HealingRestoresAndSuperHealingRaisesTheMaximum)
{
    you.hp = 3;
    you.duration[DUR_CONF] = 5;
    you.disease = 40;
    // The contamination is what separates the two commands: the first leaves the 9 alone and the
    // second clears it.
    you.contamination = 9;
    dispatch('h');
    EXPECT_EQ(you.hp, 100);
    EXPECT_EQ(you.duration[DUR_CONF], 0);
    EXPECT_EQ(you.disease, 0);
    EXPECT_EQ(you.contamination, 9);
    EXPECT_EQ(you.nutrition, 10999);

    dispatch('H');
    EXPECT_EQ(you.contamination, 0);
    EXPECT_EQ(you.hp_max, 110);
    // The current hit points follow the maximum that was raised from 100 to 110.
    EXPECT_EQ(you.hp, 110);
}

TEST_F(WizardTest, PietyRisesAndStopsAtTheMaximum)
{
    dispatch('^');
    EXPECT_EQ(said(), "You are not religious!\n");
    you.religion = GOD_ZIN;
    you.piety = 200;
    dispatch('^');
    EXPECT_EQ(said(), "Your piety (200) is already at maximum.\n");
    you.piety = 20;
    dispatch('^');
    // The size of the gain is not fixed, so the test asks only for a rise, and compares the
    // message up to the new value.
    EXPECT_GT(you.piety, 20);
    EXPECT_TRUE(has(said(), "Congratulations, your piety went from 20 to "));
}

TEST_F(WizardTest, TheDurationEditorChoosesByLetterOrName)
{
    // A letter chooses among the running durations; none is running yet, so there is nothing it
    // could stand for.
    dispatch(4, "a\r");
    EXPECT_TRUE(has(said(), "No existing durations to choose from."));

    // "confusing touch" holds the text too, but the equal name wins.
    dispatch(4, "conf\r0\r");
    EXPECT_EQ(you.duration[DUR_CONF], 1);
    EXPECT_TRUE(has(said(), "Can't set duration directly to 0, setting it to 1 instead."));

    // No name equals "resist" and several contain it, so they are listed and no duration is
    // changed.
    dispatch(4, "resist\r");
    const std::string resist = said();
    // The list is one sentence, broken at the window's width.
    EXPECT_TRUE(has(resist, "No exact match for duration 'resist', possible matches are: "
                            "resist poison,"))
        << resist;
    EXPECT_TRUE(has(resist, "resist fire and resist cold.")) << resist;

    you.duration[DUR_HASTE] = 7;
    // Two durations run now, conf as a) and haste as b). The list is shown before the new value is
    // asked for, which is why it still says 7 below.
    dispatch(4, "b\r12\r");
    EXPECT_EQ(you.duration[DUR_HASTE], 12);
    const std::string listed = said();
    EXPECT_TRUE(has(listed, "a) conf  : 1"));
    EXPECT_TRUE(has(listed, "b) haste : 7"));
    // "z" lies beyond the two listed entries, and a longer text is looked up as a name instead.
    dispatch(4, "z\r");
    dispatch(4, "frobnicate\r");
    const std::string refused = said();
    EXPECT_TRUE(has(refused, "Invalid choice."));
    EXPECT_TRUE(has(refused, "No durations matching 'frobnicate'."));
    EXPECT_STREQ(wizard_duration_name(DUR_REPEL_STAIRS_CLIMB), "repel stairs climb");
}

// A typed duration is one the turns can count down: a negative paralysis
// never ended, and berserk at the bottom of the int range overflowed.
TEST_F(WizardTest, TypedDurationsAreClampedToWhatTheTurnsCountDown)
{
    const struct
    {
        const char* typed;
        // 20000 is the highest value kept as typed: 20001 already comes down to it, and everything
        // below 1 comes up to 1, also a number that no int can hold.
        int kept;
        const char* message;
    } cases[] = {
        {"-4", 1, "Can't set a duration below 1, setting it to 1 instead."},
        {"-2147483648", 1, "Can't set a duration below 1, setting it to 1 instead."},
        {"-99999999999", 1, "Can't set a duration below 1, setting it to 1 instead."},
        {"20000", 20000, nullptr},
        {"20001", 20000, "Can't set a duration above 20000, setting it to 20000 instead."},
        {"2147483647", 20000, "Can't set a duration above 20000, setting it to 20000 instead."},
    };
    for (const auto& c : cases)
        for (const char* name : {"paralysis", "berserker"})
        {
            // The trace names the duration and the typed value, as a failure inside two loops
            // would not tell which pair it was.
            SCOPED_TRACE(std::string(name) + " " + c.typed);
            dispatch(4, std::string(name) + "\r" + c.typed + "\r");
            const int dur = std::string(name) == "paralysis" ? DUR_PARALYSIS : DUR_BERSERKER;
            EXPECT_EQ(you.duration[dur], c.kept);
            const std::string text = said();
            if (c.message)
            {
                EXPECT_TRUE(has(text, c.message)) << text;
            }
            else
            {
                // Both limit messages begin with these words, so their absence shows that 20000
                // was taken without a correction.
                EXPECT_FALSE(has(text, "Can't set")) << text;
            }
            // The next case starts without the duration, so a value left over from this one cannot
            // pass for its result.
            you.duration[dur] = 0;
        }
}

TEST_F(WizardTest, MutationsAreChosenByShortNameAndLevels)
{
    // Answers: do not force, not a god gift, then the name.
    dispatch(']', "nnscales\r");
    std::string text = said();
    EXPECT_TRUE(has(text, "No exact match for mutation 'scales', possible matches are: "));
    EXPECT_TRUE(has(text, "Failure to give mutation."));

    dispatch(']', "nnfrobnicate\r");
    EXPECT_TRUE(has(said(), "No matching mutation names."));

    // The "y" forces the mutation and the "n" denies a god's gift, both single keys without a
    // return. The name and the number of levels are lines.
    dispatch(']', "yntough skin\r2\r");
    EXPECT_EQ(you.mutations[MUT_TOUGH_SKIN], 2);
    EXPECT_TRUE(has(said(), "Found #0: tough skin"));
    dispatch(']', "ynstrong\r0\r");
    EXPECT_EQ(you.mutations[MUT_STRONG], 0);
    dispatch(']', "yntough skin\r-1\r");
    // A negative number takes levels away from what is there: 2 with -1 leaves 1.
    EXPECT_EQ(you.mutations[MUT_TOUGH_SKIN], 1);

    // Immunity kept and forcing refused: nothing is asked further.
    you.mutations[MUT_MUTATION_RESISTANCE] = 3;
    said();
    // Resistance at level 3 counts as immunity. Once forcing is declined the command ends, and no
    // name is asked for.
    dispatch(']', "nn");
    text = said();
    EXPECT_TRUE(has(text, "Can't mutate when immune to mutations without forcing it."));
    EXPECT_FALSE(has(text, "Which mutation")) << text;
}

TEST_F(WizardTest, TheSpeciesSwitchRescalesSkillsAndGivesTheNewTraits)
{
    you.experience_level = 26;
    you.skill_points[SK_FIGHTING] = 1000;
    dispatch('r', "demonspawn\r");
    EXPECT_EQ(you.species, SP_DEMONSPAWN);
    // The new species brings the powers due up to level 26, while the level itself must come out
    // unchanged.
    EXPECT_EQ(you.attribute[ATTR_DEMONIC_POWER_COUNT], 4);
    EXPECT_EQ(you.experience_level, 26);
    // The points are scaled by the ratio of the two aptitudes, multiplied before dividing because
    // these are whole numbers. With 120 and 100, 1000 points would become 1200; dividing first
    // would leave 1000.
    EXPECT_EQ(you.skill_points[SK_FIGHTING],
              1000 * aptitude_of(SK_FIGHTING, SP_DEMONSPAWN) / aptitude_of(SK_FIGHTING, SP_HUMAN));

    // A species without aptitudes leaves the points as they are.
    you.species = static_cast<species_type>(33);
    you.skill_points[SK_FIGHTING] = 700;
    dispatch('r', "human\r");
    EXPECT_EQ(you.species, SP_HUMAN);
    // The old species has no aptitude to form a ratio with, so the 700 points pass through the
    // switch as they are.
    EXPECT_EQ(you.skill_points[SK_FIGHTING], 700);

    dispatch('r', "no such folk\r");
    EXPECT_TRUE(has(said(), "That species isn't available."));
    EXPECT_EQ(you.species, SP_HUMAN);
}

TEST_F(WizardTest, TheGodAndSpellCommandsRefuseUnknownNames)
{
    dispatch('_', "nobody\r");
    dispatch('Z', "\r");
    dispatch('z', "99999\r");
    dispatch('c', "no such card\r");
    // The messages of all four commands are read together, after the last one.
    const std::string text = said();
    EXPECT_TRUE(has(text, "That god doesn't seem to be taking followers today."));
    EXPECT_TRUE(has(text, "Okay, then."));
    EXPECT_TRUE(has(text, "Unknown card."));
    EXPECT_EQ(you.religion, GOD_NO_GOD);
}

TEST_F(WizardTest, IdentificationIsGivenAndTakenForThePack)
{
    item_record& potion = you.inv[0];
    potion.clear();
    potion.base_type = OBJ_POTIONS;
    potion.quantity = 1;
    dispatch('i');
    // Comparing with the whole mask demands every identification bit; a test for non-zero would
    // pass with just one of them set.
    EXPECT_EQ(potion.flags & ISFLAG_IDENT_MASK, static_cast<uint32_t>(ISFLAG_IDENT_MASK));
    dispatch('I');
    // The reverse command must clear each of these bits again, not only some.
    EXPECT_EQ(potion.flags & ISFLAG_IDENT_MASK, 0u);
    const std::string text = said();
    EXPECT_TRUE(has(text, "You feel a rush of knowledge."));
    EXPECT_TRUE(has(text, "You feel a rush of antiknowledge."));
}

} // namespace
