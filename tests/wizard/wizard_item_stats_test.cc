// The item generation statistics: acquirement runs and random artefact
// seed runs appended to "items.stat" in the current directory, and the
// ways a run is refused or stopped.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "temp_files.h"
#include "frontend/tilesdl.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "wizard/wizard_item_stats.h"
#include "wizard/wizard_items.h"
#include "wizard_fixture.h"
#include "world/env.h"

namespace
{
const int CTRL_I = 9;

class WizardItemStatsTest : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        old_dir = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
    }
    void TearDown() override
    {
        std::filesystem::current_path(old_dir);
        while (vezaz_framework.key_waiting())
            vezaz_framework.get_key();
        WizardTest::TearDown();
    }

    std::string items_stat() const
    {
        std::ifstream in(dir.path + "items.stat");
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
    static item_record& pack_sword()
    {
        item_record& item = you.inv[0];
        item.clear();
        item.base_type = OBJ_WEAPONS;
        item.sub_type = WPN_LONG_SWORD;
        item.quantity = 1;
        item.pos = coord_def(-1, -1);
        item.link = 0;
        return item;
    }

    // Types "aa5" and Enter, and has a key waiting once Enter is read.
    static int key_after_answers()
    {
        static const std::string answers = "aa5\r";
        static size_t next = 0;
        const int key = answers[next++];
        if (key != '\r')
            return key;
        // The answers are used up: any further read gets the fixture's
        // Escape. What is returned is queued behind what is queued here:
        // Enter first, then the key that waits.
        next = 0;
        set_headless_key_source(next_typed_key);
        vezaz_framework.queue_key('\r');
        return 'x';
    }

    temp_directory dir{"yorel-itemstat"};
    std::filesystem::path old_dir;
};

TEST_F(WizardItemStatsTest, AcquirementRunsAppendOneReportEach)
{
    dispatch(CTRL_I, "aa4\r");
    std::string text = items_stat();
    EXPECT_EQ(text.rfind("acquirement called 4 times, total quantity = 4\n\n", 0), 0u) << text;
    EXPECT_TRUE(text.find("% artefacts.\n") != std::string::npos) << text;
    EXPECT_TRUE(text.find("Egos (including artefacts):\n") != std::string::npos) << text;
    EXPECT_TRUE(text.find("----------------------\n") != std::string::npos) << text;
    // Each kind's share, its name right-aligned without pluses.
    EXPECT_EQ(text.find('+'), std::string::npos) << text;
    EXPECT_TRUE(said().find("100% done.") != std::string::npos);

    dispatch(CTRL_I, "ab3\r");
    text = items_stat();
    EXPECT_EQ(count(text, "acquirement called"), 2) << text;
    EXPECT_LT(text.find("called 4 times"), text.find("called 3 times"));
    EXPECT_TRUE(text.find("Egos (excluding artefacts):\n") != std::string::npos) << text;
    // The acquired items are destroyed again.
    EXPECT_EQ(igrd(you.pos()), NON_ITEM);

    // Every other class names its sub types in the table.
    for (const char cls : {'c', 'd', 'e', 'f', 'g'})
    {
        dispatch(CTRL_I, std::string("a") + cls + "2\r");
        text = items_stat();
        EXPECT_EQ(count(text, "acquirement called 2 times"), cls - 'c' + 1) << cls << text;
        EXPECT_EQ(count(text, "----------------------\n"), cls - 'c' + 3) << cls << text;
    }
}

TEST_F(WizardItemStatsTest, RefusedAndEmptyRunsWriteNothing)
{
    const struct
    {
        const char* answers;
        const char* said;
    } cases[] = {
        {"z", "Okay, then."},
        {"az", "Okay, then."},
        {"aa0\r", "What kind of item"},
        {"b", "You aren't carrying anything."},
    };
    for (const auto& c : cases)
    {
        said();
        dispatch(CTRL_I, c.answers);
        const std::string text = said();
        EXPECT_TRUE(text.find(c.said) != std::string::npos) << c.answers << text;
    }
    item_record& potion = pack_sword();
    potion.base_type = OBJ_POTIONS;
    potion.sub_type = 1;
    dispatch(CTRL_I, "ba");
    std::string text = said();
    EXPECT_TRUE(text.find("Can't make a randart out of that type of item.") != std::string::npos)
        << text;

    // A key pressed as the number of iterations is entered stops the run
    // before its first call.
    set_headless_key_source(key_after_answers);
    wizard_command_dispatch(CTRL_I, false);
    text = said();
    EXPECT_TRUE(text.find("Stopping early due to keyboard input.") != std::string::npos) << text;
    EXPECT_TRUE(text.find("No items generated.") != std::string::npos) << text;

    const dungeon_feature_type kept = grd(you.pos());
    grd(you.pos()) = DNGN_DEEP_WATER;
    dispatch(CTRL_I, "a");
    grd(you.pos()) = kept;
    text = said();
    EXPECT_TRUE(text.find("You must stand on a square which doesn't destroy items")
                != std::string::npos)
        << text;
    EXPECT_EQ(items_stat(), "");
}

TEST_F(WizardItemStatsTest, ArtefactSeedsAreCountedAndAKeyStopsTheRun)
{
    const item_record& sword = pack_sword();
    std::FILE* file = std::fopen("items.stat", "a");
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(write_randart_stats(sword, file, 3000));
    std::fflush(file);
    std::string text = items_stat();
    int valid = 0, invalid = 0;
    ASSERT_EQ(
        std::sscanf(text.c_str(), "Randarts generated: %d valid, %d invalid", &valid, &invalid), 2)
        << text;
    EXPECT_EQ(valid + invalid, 3000);
    EXPECT_GT(valid, 0);
    EXPECT_TRUE(text.find("                            All    Good   Bad\n") != std::string::npos);
    EXPECT_TRUE(text.find("RAP_") != std::string::npos) << text;
    EXPECT_TRUE(text.find("\n-----------------------------------------\n\n") != std::string::npos);

    // A waiting key stops the run before the next seed.
    vezaz_framework.queue_key('x');
    ASSERT_TRUE(write_randart_stats(sword, file, RANDART_SEEDS));
    std::fclose(file);
    EXPECT_TRUE(said().find("Stopping early due to keyboard input.") != std::string::npos);
    text = items_stat();
    EXPECT_EQ(count(text, "Randarts generated:"), 2);
    EXPECT_TRUE(text.find("Randarts generated: 0 valid, 0 invalid\n\n"
                          "max # of props = 0, avg # =  0.00\n")
                != std::string::npos)
        << text;
    EXPECT_FALSE(vezaz_framework.key_waiting());
}
} // namespace
