// Experience and level change: the species-scaled table, gaining experience
// with its caps, Archmagi robes and the sage, and level gains with their
// messages, stat prompt, HP and MP, regained levels, species schedules and
// the level-27 stop.
#include "foundation/command_type.h"
#include "foundation/string_utils.h"
#include "player_rules/experience.h"
#include "tutorial_probe.h"

#include <string>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "foundation/message.h"
#include "frontend/libgui.h"
#include "items/itemprop.h"
#include "magic/spl-cast.h"
#include "player/mutation.h"
#include "player/player_stats.h"
#include "player/species_job.h"
#include "player_state_fixture.h"
#include "xom_probe.h"

namespace
{

// Checks how experience becomes levels and what each level brings. Some tests go through
// player_gain_experience, with its caps and pool; others use reach, which sets the experience and
// runs the level change alone. Results are read from the global player, the journal and the
// message log, which reading empties. Rolled gains are checked by range or by total, never by one
// exact roll. Prompts read queued keys, so keys go in first and an empty buffer afterwards shows
// that all were used.
class ExperienceTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        options.show_more_prompt = false;
        you.hp = you.hp_max = 10;
        you.mp = you.mp_max = 0;
        you.experience = 0;
        // The current and highest levels start equal, so the next level counts as new; a lower
        // current level would make it a regained one.
        you.experience_level = 1;
        you.max_experience_level = 1;
        you.exp_pool = 0;
        you.skills.init(0);
        you.skill_points.init(0);
    }
    void TearDown() override
    {
        PlayerStateTest::TearDown();
    }

    // Experience enough for the level, and the level change run.
    static void reach(int level, bool skip_choice = true)
    {
        // experience_for_level(n + 1) is the last value at which level n is not yet reached, hence
        // the extra point. For a Human and level 2 that is 9 + 1 = 10.
        you.experience = experience_for_level(level + 1) + 1;
        experience_level_change(skip_choice);
    }
    // Keeps the lines of one channel, in order and with their prefix, so that tests can ignore
    // what other channels said.
    static std::string only(const std::string& all, const std::string& channel)
    {
        std::string out;
        size_t pos = 0;
        while (pos < all.size())
        {
            // Every line must end in a newline, as the scan moves on from the one found.
            const size_t end = all.find('\n', pos);
            const std::string line = all.substr(pos, end - pos);
            // The colon is part of the comparison, so a channel whose name merely begins the same
            // way is not taken.
            if (line.compare(0, channel.size() + 1, channel + ":") == 0)
                out += line + "\n";
            pos = end + 1;
        }
        return out;
    }
};

TEST_F(ExperienceTest, TableScaledBySpecies)
{
    const unsigned human[] = {0, 9, 29, 69, 139, 269, 519, 1009, 1979, 3909, 7759, 15449};
    // The first entry belongs to n = 2, hence the shift by 2.
    for (int n = 2; n < 14; ++n)
        EXPECT_EQ(human[n - 2], experience_for_level(n)) << n;
    // From m = 13: 15500 + 10500 (m - 12) + 3000 (m - 12)^2.
    EXPECT_EQ(28999u, experience_for_level(14));
    // Here m is 27, one less than the argument: 15500 + 10500 * 15 + 3000 * 225 = 848000, and the
    // table gives one less.
    EXPECT_EQ(847999u, experience_for_level(28));

    // A Human needs 9 here, so the rows show the scaling both above and level with that. Species
    // number 33 has no factor and yields 0.
    const struct
    {
        int species;
        unsigned for_level_3;
    } cases[] = {{SP_DEMIGOD, 14},    {SP_HIGH_ELF, 13},   {SP_OGRE, 9},
                 {SP_SPRIGGAN, 11},   {SP_DEEP_DWARF, 11}, {SP_PALE_DRACONIAN, 12},
                 {SP_DEMONSPAWN, 12}, {SP_MERFOLK, 10},    {33, 0}};
    for (const auto& c : cases)
    {
        you.species = static_cast<species_type>(c.species);
        EXPECT_EQ(c.for_level_3, experience_for_level(3)) << c.species;
    }
    // A species without a factor of its own would need no experience at all.
    for (int species = SP_HUMAN; species < NUM_SPECIES; ++species)
        if (species_is_selectable(species, false))
        {
            // Only selectable species are tried, as numbers in the enum that cannot be played may
            // lack a factor.
            you.species = static_cast<species_type>(species);
            EXPECT_GT(experience_for_level(3), 0u) << species;
        }
}

TEST_F(ExperienceTest, ThresholdOfTheNextLevel)
{
    // 9 is the last value of level 1, so the change runs and does nothing. The single point added
    // below makes 10 and crosses over.
    you.experience = 9;
    experience_level_change(false);
    EXPECT_EQ(1, you.experience_level);
    EXPECT_EQ("", only(messages(), "intrinsic_gain"));

    // Stands before the gain, so that it is in place when the tutorial event is raised.
    tutorial_probe tutorial;
    player_gain_experience(1);
    EXPECT_EQ(2, you.experience_level);
    EXPECT_EQ(2, you.max_experience_level);
    EXPECT_EQ("intrinsic_gain:You have reached level 2!\n", only(messages(), "intrinsic_gain"));
    ASSERT_FALSE(journal_notes.empty());
    EXPECT_EQ(NOTE_XP_LEVEL, journal_notes.back().type);
    EXPECT_EQ(2, journal_notes.back().first);
    // The note is compared with the values after the gain, so it must be written once HP and MP
    // are already raised.
    EXPECT_EQ(make_stringf("HP: %d/%d MP: %d/%d", you.hp, you.hp_max, you.mp, you.mp_max),
              journal_notes.back().name);
    EXPECT_TRUE(tutorial.given(TEV_LEVEL_GAINED));

    // Each level gained amuses Xom a little.
    EXPECT_XOM_AMOUNT(16,
                      []
                      {
                          // Puts the player back just below level 2, so that the measured step
                          // gains exactly one level.
                          you.experience = 9;
                          you.experience_level = you.max_experience_level = 1;
                          player_gain_experience(1);
                      });
    // Drops the level messages of the Xom run.
    messages();
}

TEST_F(ExperienceTest, SeveralLevelsInOrderWithTheStatPrompt)
{
    // Level 3 and 6 ask; other keys are ignored.
    for (int key : {'x', 'S', '?', 'd'})
        add_key_to_buffer(key);
    // The prompt stands in the message window while each key is read.
    int prompts_seen = 0;
    // Runs at each wait for a key and counts the waits during which the question is on screen. The
    // counter is captured by reference.
    key_wait_observer = [&]
    {
        bool shown = false;
        // Looks through ten lines, so the test does not depend on the row where the prompt stands.
        for (int line = 0; line < 10; ++line)
            shown = shown
                    || message_window_line(line).find(
                           "Increase (S)trength, (I)ntelligence, or (D)exterity?")
                           != std::string::npos;
        prompts_seen += shown;
    };
    // Taken before the gain; everything below is checked as a difference.
    const int str = you.stat_str, intel = you.stat_int, dex = you.stat_dex;
    const int offset = you.hp_gain_offset;
    player_gain_experience(300); // past level 6 (270), short of 7 (520)
    EXPECT_EQ(6, you.experience_level);
    // All four keys must be read: "x" and "S" at level 3, "?" and "d" at level 6.
    EXPECT_EQ(0, key_buffer_size());
    // Strength and dexterity chosen, and a Human's random point at level 5.
    EXPECT_GE(you.stat_str, str + 1);
    // At least one, because the random point of level 5 may fall on a chosen stat too. Only the
    // total of 3 is exact.
    EXPECT_GE(you.stat_dex, dex + 1);
    EXPECT_EQ(str + intel + dex + 3, you.stat_str + you.stat_int + you.stat_dex);
    const std::string stat =
        "intrinsic_gain:Your experience leads to an increase in your attributes!\n";
    // The stat messages ("You feel stronger.") left out.
    std::string all;
    // Which "You feel" line the random point brings is not known beforehand, so these lines are
    // dropped before the exact comparison.
    for (const std::string& line : split_string("\n", messages()))
        if (line.find(":You feel ") == std::string::npos)
            all += line + "\n";
    // Fixes the order as well: each attribute message follows its own level and comes before the
    // next one.
    EXPECT_EQ("intrinsic_gain:You have reached level 2!\n"
              "intrinsic_gain:You have reached level 3!\n"
                  + stat
                  + "intrinsic_gain:You have reached level 4!\n"
                    "intrinsic_gain:You have reached level 5!\n"
                    "intrinsic_gain:You have reached level 6!\n"
                  + stat,
              only(all, "intrinsic_gain"));
    // One sighting per key, the two ignored keys included, so a wrong key must leave the question
    // standing.
    EXPECT_EQ(4, prompts_seen);
    // Five HP rolls of 4..7 each.
    EXPECT_GE(you.hp_gain_offset - offset, 20);
    EXPECT_LE(you.hp_gain_offset - offset, 35);
}

TEST_F(ExperienceTest, MorePromptsTakeTheirKeys)
{
    options.show_more_prompt = true;
    // Starting at 2 leaves a single new level to gain, and level 3 is one that asks for a stat.
    you.experience_level = 2;
    you.max_experience_level = 2;
    // "--more--" after the level message, another before the stat prompt.
    for (int key : {' ', ' ', 'i'})
        add_key_to_buffer(key);
    // Taken before the gain, to show that "i" reached the stat prompt and was not swallowed by a
    // pause.
    const int intel = you.stat_int;
    tutorial_probe tutorial;
    reach(3, false);
    EXPECT_EQ(3, you.experience_level);
    EXPECT_EQ(intel + 1, you.stat_int);
    // Fails if a pause is missing, since its space would stay in the buffer or be read as a wrong
    // stat key.
    EXPECT_EQ(0, key_buffer_size());
    EXPECT_TRUE(tutorial.given(TEV_LEVEL_GAINED));
}

TEST_F(ExperienceTest, LevelGainStopsRepetitionUnlessAWizardCommand)
{
    // A goal of 5 with a count of 1 is a repetition under way, which the new level must break off.
    yorel_state.repeat_cmd = CMD_REST;
    yorel_state.cmd_repeat_goal = 5;
    yorel_state.cmd_repeat_count = 1;
    reach(2, false);
    EXPECT_FALSE(yorel_state.is_repeating_cmd());

    // A repeated wizard command goes on, quietly: no "--more--" waits.
    options.show_more_prompt = true;
    yorel_state.repeat_cmd = CMD_WIZARD;
    yorel_state.cmd_repeat_goal = 5;
    yorel_state.cmd_repeat_count = 1;
    // No key is queued although pauses are on again, so any wait here would have nothing to read.
    // The choice is skipped because level 3, crossed on the way, would ask.
    reach(4, true);
    EXPECT_EQ(4, you.experience_level);
    EXPECT_TRUE(yorel_state.is_repeating_cmd());
}

TEST_F(ExperienceTest, SkippedChoiceAsksNothing)
{
    // Only the sum is compared, since the random points may land on different stats.
    const int str = you.stat_str, intel = you.stat_int, dex = you.stat_dex;
    reach(10);
    EXPECT_EQ(10, you.experience_level);
    // Only a Human's random points of levels 5 and 10.
    EXPECT_EQ(str + intel + dex + 2, you.stat_str + you.stat_int + you.stat_dex);
}

TEST_F(ExperienceTest, RegainedLevelWelcomesBack)
{
    // One level below the highest ever reached, as after a level loss, so level 5 is regained and
    // not new.
    you.experience_level = 4;
    you.max_experience_level = 5;
    you.hp = you.hp_max = 20;
    const int hp_offset = you.hp_gain_offset, mp_offset = you.mp_gain_offset;
    const int str = you.stat_str;
    reach(5);
    EXPECT_EQ(5, you.experience_level);
    EXPECT_EQ("intrinsic_gain:Welcome back to level 5!\n", only(messages(), "intrinsic_gain"));
    // A regained level gives a fixed 4 HP instead of the 4 to 7 rolled for a new one, and MP still
    // rises by 1.
    EXPECT_EQ(hp_offset + 4, you.hp_gain_offset);
    EXPECT_EQ(mp_offset + 1, you.mp_gain_offset);
    EXPECT_EQ(str, you.stat_str);
    // Then a new level again.
    reach(6);
    // Level 6 passes the old highest of 5, so the usual message returns and the highest level
    // moves up with it.
    EXPECT_EQ("intrinsic_gain:You have reached level 6!\n", only(messages(), "intrinsic_gain"));
    EXPECT_EQ(6, you.max_experience_level);
}

TEST_F(ExperienceTest, HitPointsKeepTheirShare)
{
    // The lasting offsets are stored with a bias that stands for zero, so this adds 40 to the
    // maximum.
    you.hp_gain_offset = HP_MP_OFFSET_BIAS + 40;
    recompute_max_hp();
    you.hp = 10;
    ASSERT_EQ(40, you.hp_max);
    reach(2);
    // 10 of 40 is a quarter, and after the gain HP must again be a quarter of the new maximum,
    // rounded down.
    EXPECT_EQ(you.hp_max / 4, you.hp);

    // A maximum of 0 or less before the gain leaves nothing to scale by.
    you.hp_gain_offset = HP_MP_OFFSET_BIAS;
    recompute_max_hp();
    // The level has to arrive without a division by the old maximum, and HP may not end above the
    // new one.
    you.hp = 0;
    reach(3);
    EXPECT_EQ(3, you.experience_level);
    EXPECT_LE(you.hp, you.hp_max);
}

// The level's journal note gives the maximum as it stands, rot taken off
// and no form counted.
TEST_F(ExperienceTest, LevelNoteShowsTheRottedMaximum)
{
    you.hp_gain_offset = HP_MP_OFFSET_BIAS + 40;
    // Rot is an offset of its own with the same bias: 40 gained less 10 rotted gives the 30
    // asserted below.
    you.hp_rot_offset = HP_MP_OFFSET_BIAS - 10;
    recompute_max_hp();
    you.hp = you.hp_max;
    ASSERT_EQ(30, you.hp_max);
    reach(2);
    ASSERT_FALSE(journal_notes.empty());
    EXPECT_EQ(NOTE_XP_LEVEL, journal_notes.back().type);
    // Built from hp_max after the level, rot included, so a note giving the unrotted maximum would
    // not match.
    EXPECT_EQ(make_stringf("HP: %d/%d MP: %d/%d", you.hp, you.hp_max, you.mp, you.mp_max),
              journal_notes.back().name);
}

TEST_F(ExperienceTest, GainCapsArchmagiAndArena)
{
    unsigned gained = 0, pool = 0;
    // The pool is 10 short of its cap of 20000 and the experience 9 short of 8999999, so the two
    // limits cut the same gain of 100 differently.
    you.exp_pool = 19990;
    you.experience = 8999990;
    you.experience_level = 27;
    you.max_experience_level = 27;
    player_gain_experience(100, &gained, &pool);
    EXPECT_EQ(8999999u, you.experience);
    EXPECT_EQ(20000, you.exp_pool);
    // The out parameters report what was really added after the caps, not the 100 asked for.
    EXPECT_EQ(9u, gained);
    EXPECT_EQ(10u, pool);
    EXPECT_EQ(27, you.experience_level);

    // Level 27 keeps level gains (and their prompts) out of the way.
    you.experience = 0;
    you.exp_pool = 0;
    wear_ego(EQ_BODY_ARMOUR, ARM_ROBE, SPARM_ARCHMAGI);
    // With the robe a quarter goes through: 8 gives exactly 2, with nothing left over to round.
    player_gain_experience(8, &gained, &pool);
    EXPECT_EQ(2u, gained);
    EXPECT_EQ(2u, pool);
    // A quarter of 5, rounded at random: 1 or 2.
    int twos = 0;
    for (int i = 0; i < 40; ++i)
    {
        player_gain_experience(5, &gained);
        EXPECT_TRUE(gained == 1 || gained == 2) << gained;
        twos += gained == 2;
    }
    // 1.25 on average means about ten 2s in forty draws. Neither none nor all would fit random
    // rounding.
    EXPECT_GT(twos, 0);
    EXPECT_LT(twos, 40);

    // In the arena a gain is dropped whole: the experience stands still and the report is 0.
    yorel_state.arena = true;
    const unsigned before = you.experience;
    player_gain_experience(1000, &gained, &pool);
    EXPECT_EQ(before, you.experience);
    EXPECT_EQ(0u, gained);
    // The flag is global state, so it is put back at the end.
    yorel_state.arena = false;
}

TEST_F(ExperienceTest, SageSpendsOnItsSkill)
{
    // At level 27 no level gain can interfere with the sums.
    you.experience_level = you.max_experience_level = 27;
    you.duration[DUR_SAGE] = 10;
    you.sage_skill = SK_DODGING;
    you.sage_bonus_percent = 50;
    unsigned pool = 0;
    // The experience takes the full 100, while the pool gets only 50 and the sage's skill gains
    // points. The first out parameter is null here, as a caller may leave it out.
    player_gain_experience(100, nullptr, &pool);
    EXPECT_EQ(100u, you.experience);
    EXPECT_EQ(50u, pool);
    EXPECT_EQ(50, you.exp_pool);
    EXPECT_GT(you.skill_points[SK_DODGING], 0);
}

TEST_F(ExperienceTest, TheFinalLevel)
{
    you.experience_level = 26;
    you.max_experience_level = 26;
    // The experience cap itself is enough for the last level.
    you.experience = 8999999;
    experience_level_change(true);
    EXPECT_EQ(27, you.experience_level);
    EXPECT_EQ("intrinsic_gain:You have reached level 27, the final one!\n",
              only(messages(), "intrinsic_gain"));
    // The same experience run again must change nothing and say nothing, so the level change stops
    // at 27.
    experience_level_change(true);
    EXPECT_EQ(27, you.experience_level);
    EXPECT_EQ("", only(messages(), "intrinsic_gain"));
}

TEST_F(ExperienceTest, SpeciesAdjustments)
{
    // Each species at a chosen level: the change of the two lasting offsets
    // beyond the usual gain (HP 4..7 rolled, MP +1), and its messages.
    const struct
    {
        // hp_adj and mp_adj are added to the usual gain, and said holds the lines right after the
        // level message; an empty one asks for none.
        int species, level, hp_adj, mp_adj;
        const char* said;
    } cases[] = {
        {SP_HUMAN, 2, 0, 0, ""},
        {SP_HIGH_ELF, 2, -1, 1, ""},
        {SP_HIGH_ELF, 3, 0, 0, ""},
        {SP_DEEP_ELF, 3, -2, 1, ""},
        {SP_DEEP_ELF, 18, -1, 1, ""},
        {SP_SLUDGE_ELF, 3, 0, 1, ""},
        {SP_MOUNTAIN_DWARF, 6, 1, -1, ""},
        {SP_HALFLING, 2, -2, 0, ""},
        {SP_HILL_ORC, 6, 1, -1, ""},
        {SP_KOBOLD, 17, 0, 0, ""},
        {SP_MUMMY, 13, 0, 0,
         "intrinsic_gain:You feel more in touch with the powers of death.\n"
         "intrinsic_gain:You can now infuse your body with magic to restore decomposition.\n"},
        {SP_MUMMY, 26, 0, 0, "intrinsic_gain:You feel more in touch with the powers of death.\n"},
        {SP_NAGA, 3, 1, 0, "intrinsic_gain:Your skin feels tougher.\n"},
        {SP_OGRE, 2, 1, 0, ""},
        {SP_TROLL, 2, 2, -1, ""},
        {SP_TROLL, 3, 1, 0, ""},
        {SP_RED_DRACONIAN, 3, 1, 0, ""},
        {SP_RED_DRACONIAN, 7, 0, 0,
         "intrinsic_gain:Your scales start taking on a fiery red colour.\n"},
        {SP_GREY_DRACONIAN, 9, 2, 0, ""},
        {SP_GREY_DRACONIAN, 10, 0, 0, "intrinsic_gain:Your scales feel tougher.\n"},
        {SP_CENTAUR, 6, 1, -1, ""},
        {SP_DEMIGOD, 2, 1, 1, ""},
        {SP_DEMIGOD, 3, 0, 0, ""},
        {SP_SPRIGGAN, 3, -1, 1, ""},
        {SP_SPRIGGAN, 20, -1, 1, ""},
        {SP_MINOTAUR, 2, 1, -1, ""},
        {SP_KENKU, 5, -1, 0, "intrinsic_gain:You have gained the ability to fly.\n"},
        {SP_KENKU, 15, -2, 0, "intrinsic_gain:You can now fly continuously.\n"},
        {SP_MERFOLK, 3, 0, 0, ""},
        {SP_MERFOLK, 2, 1, 0, ""},
        {SP_VAMPIRE, 6, 0, 0,
         "intrinsic_gain:You can now bottle potions of blood from chopped up corpses.\n"},
        {SP_VAMPIRE, 10, 0, 0,
         "intrinsic_gain:Cursed equipment will now meld into your body when transforming into "
         "a vampire bat.\n"},
        {SP_DEEP_DWARF, 2, 1, 0, ""},
    };
    for (const auto& c : cases)
    {
        you.species = static_cast<species_type>(c.species);
        // One level below the target with both fields equal, so that reach gains exactly one level
        // and a new one. The species is set first because the threshold depends on it.
        you.experience_level = you.max_experience_level = c.level - 1;
        // A margin of 200 leaves room for the species that lose points; it is taken off again
        // before comparing.
        you.hp_gain_offset = you.mp_gain_offset = HP_MP_OFFSET_BIAS + 200;
        recompute_max_hp();
        recompute_max_mp();
        messages();
        reach(c.level);
        ASSERT_EQ(c.level, you.experience_level) << c.species;
        const int hp_change = you.hp_gain_offset - HP_MP_OFFSET_BIAS - 200;
        // The roll shrinks with level: 4 to 7 up to level 12, 3 to 5 up to 21, then 2 to 3. A Deep
        // Elf at level 18 with -1 must therefore gain 2 to 4.
        EXPECT_GE(hp_change, (c.level <= 12   ? 4
                              : c.level <= 21 ? 3
                                              : 2)
                                 + c.hp_adj)
            << c.species << " " << c.level;
        EXPECT_LE(hp_change, (c.level <= 12   ? 7
                              : c.level <= 21 ? 5
                                              : 3)
                                 + c.hp_adj)
            << c.species << " " << c.level;
        // MP is not rolled, so the match is exact: a Troll at level 2 gets 1 - 1 = 0.
        EXPECT_EQ(1 + c.mp_adj, you.mp_gain_offset - HP_MP_OFFSET_BIAS - 200)
            << c.species << " " << c.level;
        // A stat point's message may follow.
        const std::string said = only(messages(), "intrinsic_gain");
        // Position 0 means that the expected text opens the log; lines after it, such as a stat
        // message, are accepted.
        EXPECT_EQ(0u, said.find(make_stringf("intrinsic_gain:You have reached level %d!\n", c.level)
                                + c.said))
            << c.species << " " << c.level << ": " << said;
    }
}

TEST_F(ExperienceTest, SpeciesStatPointsAndInnateMutations)
{
    const struct
    {
        // stat_total is the sum of points gained over the three stats, and a mutation of -1 means
        // that none is checked.
        int species, level, stat_total;
        int mutation;
    } cases[] = {
        {SP_HUMAN, 5, 1, -1},
        {SP_HUMAN, 4, 0, -1},
        {SP_OGRE, 3, 1, -1},
        {SP_DEMIGOD, 2, 1, -1},
        {SP_NAGA, 8, 1, -1},
        {SP_RED_DRACONIAN, 8, 1, -1},
        {SP_RED_DRACONIAN, 14, 0, MUT_HEAT_RESISTANCE},
        {SP_WHITE_DRACONIAN, 14, 0, MUT_COLD_RESISTANCE},
        {SP_BLACK_DRACONIAN, 18, 0, MUT_SHOCK_RESISTANCE},
        {SP_GREEN_DRACONIAN, 7, 0, MUT_POISON_RESISTANCE},
        {SP_GREY_DRACONIAN, 4, 1, -1},
        {SP_GREY_DRACONIAN, 7, 1, -1},
        {SP_DEEP_DWARF, 14, 0, MUT_NEGATIVE_ENERGY_RESISTANCE},
    };
    for (const auto& c : cases)
    {
        you.species = static_cast<species_type>(c.species);
        you.experience_level = you.max_experience_level = c.level - 1;
        you.mutations.init(0);
        // Both arrays are cleared for each row, or a mutation from an earlier species could
        // satisfy this one.
        you.innate_levels.init(0);
        // Three stats of 10 give the base of 30, and any point shows in the sum wherever it falls.
        you.stat_str = you.stat_int = you.stat_dex = 10;
        // The choice is skipped by default, so the prompted point of level 3 does not blur the
        // Ogre's own.
        reach(c.level);
        EXPECT_EQ(30 + c.stat_total, you.stat_str + you.stat_int + you.stat_dex)
            << c.species << " " << c.level;
        if (c.mutation >= 0)
        {
            // The mutation must count as present and also as innate, each at level 1.
            EXPECT_EQ(1, you.mutations[c.mutation]) << c.species;
            EXPECT_EQ(1, you.innate_levels[c.mutation]) << c.species;
        }
        messages();
    }
}

TEST_F(ExperienceTest, VampireBatFormDependsOnHunger)
{
    you.species = SP_VAMPIRE;
    for (int hunger : {HUNGER_HUNGRY, HUNGER_FULL})
    {
        // Set directly, without touching nutrition, because the message depends on the hunger
        // state alone.
        you.hunger_state = static_cast<uint8_t>(hunger);
        // Set back on each pass, so that level 3 is new for the full vampire as well as the hungry
        // one.
        you.experience_level = you.max_experience_level = 2;
        reach(3);
        EXPECT_NE(std::string::npos,
                  only(messages(), "intrinsic_gain")
                      .find(hunger == HUNGER_HUNGRY
                                ? "You can now transform into a vampire bat."
                                : "If you weren't so full you could now transform into a "
                                  "vampire bat."));
    }
}

TEST_F(ExperienceTest, DemonicPowersFollowTheSchedule)
{
    you.species = SP_DEMONSPAWN;
    // By level 4 the first power has come, whatever the draws.
    reach(4);
    // The count says how many powers have come, and so which window is the next. Draws decide the
    // level inside a window, so the count is checked where a window closes.
    EXPECT_EQ(1, you.attribute[ATTR_DEMONIC_POWER_COUNT]);
    EXPECT_NE(std::string::npos,
              messages().find("intrinsic_gain:Your demonic ancestry asserts itself...\n"));
    // The second window opens at 5 and closes at 9; then the third by 14.
    reach(9);
    // Passing through levels 5 to 9 in one call still handles each level in turn, so the second
    // power is not missed.
    EXPECT_EQ(2, you.attribute[ATTR_DEMONIC_POWER_COUNT]);
    reach(14);
    EXPECT_EQ(3, you.attribute[ATTR_DEMONIC_POWER_COUNT]);
    reach(27);
    EXPECT_EQ(6, you.attribute[ATTR_DEMONIC_POWER_COUNT]);

    // A window passed without a power is not made up.
    you.experience_level = you.max_experience_level = 9;
    // With the count at 0 the power due is the first one, whose window closed at level 4. Level 10
    // therefore brings nothing.
    you.attribute[ATTR_DEMONIC_POWER_COUNT] = 0;
    reach(10);
    EXPECT_EQ(0, you.attribute[ATTR_DEMONIC_POWER_COUNT]);
}

TEST_F(ExperienceTest, TutorialEndsPastLevelSix)
{
    tutorial_probe tutorial;
    // The flag is global, so its value is kept and put back at the end.
    const bool saved_skip = skip_more_prompts;
    skip_more_prompts = true; // the closing words wait for keys
    reach(6);
    // Level 6 is still inside the tutorial, so events must be left; without this check the 0 after
    // level 7 would prove little.
    EXPECT_NE(0, options.tutorial.events_left);
    reach(7);
    EXPECT_EQ(0, options.tutorial.events_left);
    // Beyond the count, the pending flag of this event must be cleared too.
    EXPECT_FALSE(options.tutorial.event_pending[TEV_WELCOME_BACK]);
    skip_more_prompts = saved_skip;
}

} // namespace
