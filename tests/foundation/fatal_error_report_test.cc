// The report a fatal failure writes, asked through the `fatal_error_report`
// interface: start-up installs the crash report, an installed report is
// called once after the failure's text, and without one the text stands alone.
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
    void TearDown() override { fatal_error_report.install(saved); }

    fatal_error_report_interface* const saved = fatal_error_report.get();
};

struct marking_report : fatal_error_report_interface
{
    void write_report() override
    {
        fputs("[report written]", stderr);
        fflush(stderr);
    }
};

// A report that fails itself: the second failure must not report again.
struct failing_report : fatal_error_report_interface
{
    void write_report() override
    {
        fputs("[report begun]", stderr);
        fflush(stderr);
        fatal_internal_error("the report failed");
    }
};
} // namespace

TEST_F(FatalErrorReportTest, StartUpFillsTheEntryWithTheCrashReport)
{
    EXPECT_NE(dynamic_cast<crash_file_report*>(fatal_error_report.get()), nullptr);
}

TEST_F(FatalErrorReportTest, AFilledEntryWritesItsReportAfterTheFailuresText)
{
    EXPECT_DEATH(
        {
            static marking_report report;
            fatal_error_report.install(&report);
            fatal_internal_error("out of %s", "cheese");
        },
        "out of cheese\\[report written\\]");
    EXPECT_DEATH(
        {
            static failing_report report;
            fatal_error_report.install(&report);
            fatal_internal_error("first failure");
        },
        "first failure\\[report begun\\]the report failed$");
}

TEST_F(FatalErrorReportTest, AnEmptyEntryStopsWithTheFailuresTextAlone)
{
    EXPECT_DEATH(
        {
            fatal_error_report.install(nullptr);
            fatal_internal_error("nothing to report");
        },
        "nothing to report$");
}
