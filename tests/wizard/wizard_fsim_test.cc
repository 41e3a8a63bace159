// The fight simulator: the sections it appends to "fight.stat" in the
// current directory, the kit entries, the target it creates and removes, and
// the ways a run ends early.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "temp_files.h"
#include "config/options.h"
#include "foundation/version_texts.h"
#include "frontend/tilesdl.h"
#include "items/itemprop.h"
#include "wizard/wizard.h"
#include "wizard/wizard_fsim.h"
#include "world/env.h"

namespace
{
// Runs whole simulations through the wizard keys, then checks the report text, the messages and
// the state of the game. SetUp makes a temporary directory the current one, so the report lands
// where fight_stat() reads it back; rows() and count() then measure that text. Keys that interrupt
// a run wait in the global vezaz_framework, so TearDown empties that queue as well as restoring
// the directory. The kit and clamp functions are also called directly, without a run.
class FightSimulatorTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        you.wizard = true;
        options.fsim_rounds = 1000; // the lowest the option allows
        options.fsim_mons = "worm";
        options.fsim_kit.clear();
        old_dir = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
    }

    void TearDown() override
    {
        std::filesystem::current_path(old_dir);
        // The queue outlives the fixture object: an Escape left in it would cancel a run of the
        // next test.
        while (vezaz_framework.key_waiting())
            vezaz_framework.get_key();
        CombatTest::TearDown();
    }

    std::string fight_stat() const
    {
        // A report that was never written reads as an empty string, since the stream fails to open
        // and nothing is copied. No separator is added, so dir.path has to end in one.
        std::ifstream in(dir.path + FIGHT_STAT_FILE);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static int count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    // The table rows: the lines after the header up to the closing line.
    static int rows(const std::string& text, const std::string& header)
    {
        // The header must be in the text, and its first occurrence decides which section is
        // counted. A closing line right after it gives 0.
        std::istringstream in(text.substr(text.find(header) + header.size()));
        int n = 0;
        std::string line;
        while (std::getline(in, line) && line.rfind("-----", 0) != 0)
            ++n;
        return n;
    }

    static int live_monsters()
    {
        int n = 0;
        for (const monsters& mon : menv)
            n += mon.type != MONS_NO_MONSTER;
        return n;
    }

    // gtest builds a new fixture object for each test, so no test finds the report of another.
    temp_directory dir{"yorel-fsim"};
    std::filesystem::path old_dir;
};

// Includes its newline, so that rows() starts counting at the first table row.
const char* const PLAYER_HEADER =
    "Skill | Accuracy | Av.Dam | Av.HitDam | Eff.Dam | Max.Dam | Av.Time\n";
const char* const CLOSING_LINE = "-----------------------------------\n\n";

TEST_F(FightSimulatorTest, AnUnarmedRunAppendsOneSectionOfTwentyEightRows)
{
    std::snprintf(you.class_name, sizeof(you.class_name), "%s", "Fighter");
    const int8_t str = you.stat_str;
    wizard_command_dispatch('f', false);

    const std::string text = fight_stat();
    // rfind from position 0 can match nowhere but at the start, which makes this a prefix test;
    // the text after the last bracket is left open.
    EXPECT_EQ(text.rfind(std::string(GAME_VERSION_LINE)
                             + "\n\nCombat simulation: Human Fighter "
                               "vs. worm (1000 rounds) (",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("Experience: 10\nStrength  : 15\nIntel.    : 15\nDexterity : 15\n"
                        "Base speed: 10\n\nMonster   : worm\n"),
              std::string::npos);
    EXPECT_NE(text.find("Weapon    : unarmed\nSkill     : Unarmed Combat\n\n"), std::string::npos);
    // One row for each skill level from 0 to 27 makes 28; the next two checks look for the first
    // and the last of them.
    EXPECT_EQ(rows(text, PLAYER_HEADER), 28);
    EXPECT_NE(text.find("\n  0   |"), std::string::npos);
    EXPECT_NE(text.find("\n 27   |"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - std::string(CLOSING_LINE).size()), CLOSING_LINE);

    // The player is back as before, the target gone, nothing left to train.
    EXPECT_EQ(you.stat_str, str);
    EXPECT_EQ(you.experience_level, 1);
    EXPECT_EQ(you.skills[SK_UNARMED_COMBAT], 0);
    EXPECT_EQ(you.exp_pool, 0);
    EXPECT_EQ(live_monsters(), 0);

    // A second run adds a section below the first.
    wizard_command_dispatch('f', false);
    // The version line opens each section, so counting it counts the runs in the file.
    EXPECT_EQ(count(fight_stat(), GAME_VERSION_LINE), 2);
}

TEST_F(FightSimulatorTest, TheTargetAttackingGivesDodgingThenArmourRows)
{
    // This replaces the valid name from SetUp, yet the heading below still says worm: an unknown
    // name falls back to it.
    options.fsim_mons = "no such creature";
    wizard_command_dispatch(6, false);
    const std::string text = fight_stat();
    EXPECT_NE(text.find("Combat simulation: worm vs. Human"), std::string::npos) << text;
    EXPECT_EQ(rows(text, "AC | EV | Dod | Arm | Acc | Av.Dam | Av.HitDam | Eff.Dam | Max.Dam | "
                         "Av.Time\n"),
              56);
    EXPECT_EQ(you.hp, 100);
    EXPECT_EQ(live_monsters(), 0);
}

TEST_F(FightSimulatorTest, ALauncherWithoutMissilesWritesNoRows)
{
    equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_BOW);
    options.fsim_kit = {"bow"};
    wizard_command_dispatch('F', false);
    const std::string text = fight_stat();
    // The section is still opened and closed; just the rows between header and closing line are
    // missing.
    EXPECT_EQ(rows(text, PLAYER_HEADER), 0) << text;
    EXPECT_EQ(count(text, CLOSING_LINE), 1);
    EXPECT_NE(stored_texts().find("No suitable missiles for combat simulation."),
              std::string::npos);
    EXPECT_EQ(live_monsters(), 0);
}

TEST_F(FightSimulatorTest, EscapeBetweenRowsCancelsTheRunAndTheKit)
{
    // Both names of each entry are empty, so these are unarmed runs. With two entries, the single
    // version line below shows that Escape ended the whole kit and not just the first run.
    options.fsim_kit = {"/", "/"};
    // Queued before the start but looked at between rows, so one row is already written when the
    // run stops.
    vezaz_framework.queue_key(27);
    wizard_command_dispatch('F', false);
    const std::string text = fight_stat();
    EXPECT_EQ(rows(text, PLAYER_HEADER), 1) << text;
    EXPECT_EQ(count(text, GAME_VERSION_LINE), 1);
    EXPECT_NE(stored_texts().find("Canceling simulation"), std::string::npos);
    EXPECT_EQ(live_monsters(), 0);
}

TEST_F(FightSimulatorTest, AnEmptyKitAndAnUnwritableFileWriteNothing)
{
    wizard_command_dispatch('F', false);
    EXPECT_FALSE(std::filesystem::exists(dir.path + FIGHT_STAT_FILE));
    EXPECT_EQ(live_monsters(), 0);

    // A directory of the same name makes opening the report for writing fail, whatever rights the
    // test runs with.
    std::filesystem::create_directory(dir.path + FIGHT_STAT_FILE);
    wizard_command_dispatch('f', false);
    EXPECT_NE(stored_texts().find("Can't write fight.stat: "), std::string::npos);
    EXPECT_EQ(live_monsters(), 0);
}

TEST_F(FightSimulatorTest, KitEntriesNameTheWeaponAndTheMissiles)
{
    equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_LONG_SWORD);
    item_record& darts = you.inv[1];
    darts.clear();
    darts.base_type = OBJ_MISSILES;
    darts.sub_type = MI_DART;
    darts.quantity = 5;
    darts.link = 1;

    // The result is the pack slot of the missiles, here 1, while the sword in slot 0 is equipped.
    EXPECT_EQ(equip_kit_entry("long sword/dart"), 1);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(fsim_weapon_text(-1).find("long sword"), 0u);
    // An unmatched name gives -1 and leaves the weapon in hand as it was.
    EXPECT_EQ(equip_kit_entry("no such thing"), -1);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);

    // Blanks round the names are ignored, and an empty weapon part empties the hand.
    EXPECT_EQ(equip_kit_entry(" / dart "), 1);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_NE(fsim_weapon_text(1).find("dart"), std::string::npos);
    EXPECT_EQ(fsim_weapon_text(-1), "unarmed");

    // Values on both sides of each bound: 0 is raised to 1 and 128 lowered to 127, the most an
    // int8_t holds.
    const struct
    {
        int value;
        int clamped;
    } stats[] = {{-4, 1}, {0, 1}, {1, 1}, {127, 127}, {128, 127}, {5000, 127}};
    for (const auto& c : stats)
        EXPECT_EQ(fsim_clamp_stat(c.value), c.clamped) << c.value;
}

} // namespace
