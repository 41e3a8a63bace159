// The revision registry keeps the highest "$Rev: N $" of the registered
// modules; the platform hooks do nothing.
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "foundation/version.h"

TEST(RevisionRegistry, ModulesOfThisProgramRegistered)
{
    // Every module registers during static initialisation; the highest of
    // their texts is the build's revision, so it is at least that of the
    // foundation's random-number module.
    EXPECT_GE(highest_revision(), 10450);
    EXPECT_LT(highest_revision(), 88217);
}

TEST(RevisionRegistry, KeepsTheHighest)
{
    const int base = highest_revision();
    const struct
    {
        const char* text;
        int highest;
    } cases[] = {
        {"$Rev: 90010 $", 90010}, {"$Rev: 88217 $", 90010}, {"$Rev: $", 90010},
        {"$Rev:", 90010},         {"$Rev", 90010},          {"$Rev: 90011x $", 90011},
    };
    ASSERT_LT(base, 88217);
    for (const auto& c : cases)
    {
        EXPECT_EQ(register_revision(c.text), c.highest) << c.text;
        EXPECT_EQ(highest_revision(), c.highest);
    }
}

TEST(RevisionRegistry, VersionStampNamesRevisionAndBuildDate)
{
    const std::string date = build_date_text();
    // "Mmm dd yyyy" with a blank-padded day.
    ASSERT_EQ(date.size(), 11u);
    EXPECT_NE(std::string("JanFebMarAprMayJunJulAugSepOctNovDec").find(date.substr(0, 3)),
              std::string::npos);
    EXPECT_EQ(date[3], ' ');
    EXPECT_TRUE(date[4] == ' ' || (date[4] >= '1' && date[4] <= '3'));
    EXPECT_EQ(date[6], ' ');
    EXPECT_EQ(version_stamp_text(), "SVN:" + std::to_string(highest_revision()) + ":" + date);
}

TEST(RevisionRegistryDeathTest, TextMustStartWithRev)
{
    EXPECT_EXIT(register_revision("Revision 12"), testing::KilledBySignal(SIGABRT),
                "ASSERT\\(!strncmp\\(\"\\$Rev:\", rev_str, 4\\)\\) in 'version.cc' at line [0-9]+ "
                "failed\\.");
}

TEST(PlatformHooks, DoNothing)
{
    const int before = highest_revision();
    platform_startup_hook();
    crash_report_platform_hook();
    crash_report_platform_hook_2();
    EXPECT_EQ(highest_revision(), before);
}
