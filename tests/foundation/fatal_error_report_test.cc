// The report a fatal failure writes, asked through the `fatal_error_report`
// table: start-up fills it with the crash report, a filled entry is called
// once after the failure's text, and an empty one leaves the text alone.
#include <gtest/gtest.h>

#include <cstdio>

#include "foundation/debug.h"
#include "foundation/fatal_error_report.h"
#include "wizard/crash.h"

namespace
{
class FatalErrorReportTest : public testing::Test
{
protected:
    void TearDown() override { fatal_error_report = saved; }

    const fatal_error_report_table saved = fatal_error_report;
};

void marking_report()
{
    fputs("[report written]", stderr);
    fflush(stderr);
}

// A report that fails itself: the second failure must not report again.
void failing_report()
{
    fputs("[report begun]", stderr);
    fflush(stderr);
    fatal_internal_error("the report failed");
}
} // namespace

TEST_F(FatalErrorReportTest, StartUpFillsTheEntryWithTheCrashReport)
{
    EXPECT_EQ(fatal_error_report.write_report, &write_crash_report);
}

TEST_F(FatalErrorReportTest, AFilledEntryWritesItsReportAfterTheFailuresText)
{
    EXPECT_DEATH(
        {
            fatal_error_report.write_report = marking_report;
            fatal_internal_error("out of %s", "cheese");
        },
        "out of cheese\\[report written\\]");
    EXPECT_DEATH(
        {
            fatal_error_report.write_report = failing_report;
            fatal_internal_error("first failure");
        },
        "first failure\\[report begun\\]the report failed$");
}

TEST_F(FatalErrorReportTest, AnEmptyEntryStopsWithTheFailuresTextAlone)
{
    EXPECT_DEATH(
        {
            fatal_error_report.write_report = nullptr;
            fatal_internal_error("nothing to report");
        },
        "nothing to report$");
}
