// The revision registry keeps the highest "$Rev: N $" of the registered
// modules; the platform hooks do nothing.
#include <csignal>

#include <gtest/gtest.h>

#include "foundation/version.h"

TEST(RevisionRegistry, ModulesOfThisProgramRegistered)
{
    // Every module registers during static initialisation; the highest of
    // their texts is the build's revision.
    EXPECT_EQ(highest_revision(), 10458);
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
