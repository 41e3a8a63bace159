// Assertions, fatal internal errors, end_program and the checked arrays: each
// path writes its exact text to the error stream and ends with its status.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/FixVec.h"
#include "foundation/debug.h"
#include "foundation/program_end.h"
#include "foundation/state.h"
#include "game/startup.h"
#include "textdb/database.h"

using testing::ExitedWithCode;
using testing::KilledBySignal;
using testing::MatchesRegex;
using testing::StartsWith;
using testing::StrEq;

// After the failure text the error stream names the crash file; the report
// itself goes into that file.
static const char* const CRASH_NOTICE = "\nWriting crash info to ";
// MatchesRegex has to match the whole output, so the closing .* takes in whatever follows the
// notice. The pattern passed in is itself a regular expression, so its brackets and dots must be
// escaped by the caller.
static std::string failure_then_report(const std::string& pattern)
{
    return pattern + "\nWriting crash info to .*";
}

TEST(SourceFileBasename, TakesThePartAfterTheLastSeparator)
{
    // Both slash and backslash count as separators, also within one path: "mixed/dir\file.h" is
    // cut at the backslash. A path without any comes back whole, and an empty one stays empty.
    const struct
    {
        const char* path;
        const char* base;
    } cases[] = {
        {"C:\\yorel\\source\\stuff.cc", "stuff.cc"},
        {"source/foundation/stuff.cc", "stuff.cc"},
        {"mixed/dir\\file.h", "file.h"},
        {"plain.cc", "plain.cc"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(source_file_basename(c.path), c.base) << c.path;
}

TEST(AssertionDeathTest, ReportsConditionFileAndLine)
{
    // EXPECT_EXIT runs its statement in a child process, so the abort ends the child and the test
    // goes on. The full path goes in, but only its last part may appear in the text.
    EXPECT_EXIT(assertion_failed("x > 3", "C:\\src\\world\\terrain.cc", 41),
                KilledBySignal(SIGABRT),
                StartsWith(std::string("ASSERT(x > 3) in 'terrain.cc' at line 41 failed.")
                           + CRASH_NOTICE));
}

TEST(AssertionDeathTest, MacroNamesThisFile)
{
    const int zero = 0;
    // The line number is matched as any digits, so edits higher up in this file don't break the
    // test. The condition must appear as written in the source, not as its value.
    EXPECT_EXIT(
        ASSERT(zero == 1), KilledBySignal(SIGABRT),
        MatchesRegex(failure_then_report(
            "ASSERT\\(zero == 1\\) in 'debug_test\\.cc' at line [0-9]+ failed\\.")));
}

TEST(AssertionDeathTest, LongTextIsCutTo511Characters)
{
    const std::string cond(600, 'c');
    // "ASSERT(" takes 7 characters, which leaves room for 504 of the 600 c's. The file and line
    // are cut off altogether, and the crash notice follows straight after the cut.
    const std::string expected = ("ASSERT(" + cond).substr(0, 511);
    EXPECT_EXIT(assertion_failed(cond.c_str(), "f.cc", 1), KilledBySignal(SIGABRT),
                StartsWith(expected + CRASH_NOTICE));
}

TEST(FatalInternalErrorDeathTest, FormatsItsMessage)
{
    EXPECT_EXIT(fatal_internal_error("Invalid spell #%d cast by %s", 17, "an orc"),
                KilledBySignal(SIGABRT),
                StartsWith(std::string("Invalid spell #17 cast by an orc") + CRASH_NOTICE));
}

TEST(FatalInternalErrorDeathTest, CutsAt2047Characters)
{
    const std::string text(3000, 'z');
    // The notice begins with a newline, so a 2048th z would stand where that newline is expected
    // and fail the match. A shorter cut fails too.
    EXPECT_EXIT(fatal_internal_error("%s", text.c_str()), KilledBySignal(SIGABRT),
                StartsWith(std::string(2047, 'z') + CRASH_NOTICE));
}

TEST(EndProgramDeathTest, MessageWithSystemError)
{
    const std::string expected = std::string("Unable to read /no/such: ") + strerror(ENOENT) + "\n";
    // errno is set inside the statement, directly before the call, so that nothing run in between
    // can change the error end_program reports.
    EXPECT_EXIT(
        {
            errno = ENOENT;
            end_program(1, true, "Unable to read %s", "/no/such");
        },
        ExitedWithCode(1), StrEq(expected));
}

TEST(EndProgramDeathTest, OrdinaryEndWritesNothing)
{
    // Without a message or a system error not even a newline is written.
    EXPECT_EXIT(end_program(0, false), ExitedWithCode(0), StrEq(""));
}

TEST(EndProgramDeathTest, SystemErrorAlone)
{
    // With no message there is no ": " in front of the error text.
    const std::string expected = std::string(strerror(EACCES)) + "\n";
    // Only the low eight bits of an exit status reach the parent process, so -1 is seen as 255.
    EXPECT_EXIT(
        {
            errno = EACCES;
            end_program(-1, true);
        },
        ExitedWithCode(255), StrEq(expected));
}

// A long message (a deep save path) is shown whole.
TEST(EndProgramDeathTest, LongMessageIsShownWhole)
{
    // 5000 characters is well past both the 511 and the 2047 at which the failure texts above are
    // cut, so a limit of that kind here would show.
    const std::string msg(5000, 'm');
    const std::string expected = msg + ": " + strerror(EIO) + "\n";
    EXPECT_EXIT(
        {
            errno = EIO;
            end_program(1, true, "%s", msg.c_str());
        },
        ExitedWithCode(1), StrEq(expected));
    // The same length again without a system error, where the message takes only the closing
    // newline.
    EXPECT_EXIT(end_program(0, false, "%s", msg.c_str()), ExitedWithCode(0), StrEq(msg + "\n"));
}

TEST(EndProgramDeathTest, NoSecondNewline)
{
    // The message already ends in a newline, so none is added. The leading newline and the double
    // space pass through unchanged.
    EXPECT_EXIT(end_program(-1, false, "\nSave file is invalid.  %s\n", "bad"), ExitedWithCode(255),
                StrEq("\nSave file is invalid.  bad\n"));
}

TEST(EndProgramDeathTest, BeforeTheFrontEndStarts)
{
    // io_inited is clear: the front-end shutdown is skipped, the exit is clean.
    EXPECT_EXIT(
        {
            yorel_state.io_inited = false;
            end_program(1, false, "Bad option");
        },
        ExitedWithCode(1), StrEq("Bad option\n"));
}

TEST(EndProgramDeathTest, ClearsIoInitedWhenItCleansUp)
{
    // The flag changes in the child process, where the parent can't read it, so it is passed out
    // as the exit status: 3 if io_cleanup left it set, 0 if it was cleared.
    EXPECT_EXIT(
        {
            yorel_state.io_inited = true;
            io_cleanup();
            end_program(yorel_state.io_inited ? 3 : 0, false);
        },
        ExitedWithCode(0), StrEq(""));
}

// The program end: start-up installs the game's, exit_cleanup frees the
// caches through it and end_program closes the text databases through it
// after the clean-up; without one the way out stays whole.
TEST(ProgramEndTable, StartUpFillsIt)
{
    // The cast gives null both for an empty table and for an object of another type, so this
    // checks which program end is installed and not just that there is one.
    EXPECT_NE(dynamic_cast<game_program_end*>(program_end.get()), nullptr);
}

namespace
{
// Writes a mark to the error stream from each call, so the order of the steps can be read from the
// same captured text as the final message.
struct marking_program_end : game_program_end
{
    void release_caches() override { fputs("[caches]", stderr); }
    void close_text_databases() override { fputs("[databases]", stderr); }
};
} // namespace

TEST(EndProgramDeathTest, AFilledTableIsAskedOnTheWayOut)
{
    // The install happens in the child process, so the table of the test program itself keeps the
    // game's entry. The expected text fixes the order: caches, then databases, then the message.
    EXPECT_EXIT(
        {
            static marking_program_end marking;
            program_end.install(&marking);
            yorel_state.io_inited = true;
            end_program(4, false, "bye");
        },
        ExitedWithCode(4), StrEq("[caches][databases]bye\n"));
}

TEST(EndProgramDeathTest, AnEmptyTableLeavesTheWayOutWhole)
{
    // Both exit_cleanup and end_program run with nothing installed. Each has to skip its calls
    // through the table, and the message and status must still come out unchanged.
    EXPECT_EXIT(
        {
            program_end.install(nullptr);
            yorel_state.io_inited = true;
            exit_cleanup();
            end_program(5, false, "bye");
        },
        ExitedWithCode(5), StrEq("bye\n"));
}

// The fuzz targets' seam: an interceptor that throws receives the code and
// the finished message, and nothing is cleaned up or written.
struct intercepted_end
{
    int code;
    std::string text;
};

// Throwing keeps the noreturn promise, since control never goes back to the caller. The text is
// copied into the exception, so it outlives the string that was passed by reference.
[[noreturn]] static void throw_intercepted_end(int code, const std::string& text)
{
    throw intercepted_end{code, text};
}

TEST(EndProgramInterceptor, ReceivesCodeAndMessageInsteadOfExiting)
{
    set_end_program_interceptor(throw_intercepted_end);
    testing::internal::CaptureStderr();
    // The starting values stay in place if nothing is thrown, so a call that came back would show
    // up as "(not ended)".
    intercepted_end seen{0, "(not ended)"};
    try
    {
        errno = ENOENT;
        end_program(EXIT_SAVE_ERROR, true, "Damaged file: %s", "x.sav");
    }
    catch (const intercepted_end& e)
    {
        seen = e;
    }
    // Removed before the checks, because the interceptor is global and a later end_program would
    // otherwise throw instead of exiting.
    set_end_program_interceptor(nullptr);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(EXIT_SAVE_ERROR, seen.code);
    // The text is the message joined to the system error, without the newline that the error
    // stream output ends with.
    EXPECT_EQ(std::string("Damaged file: x.sav: ") + strerror(ENOENT), seen.text);
}

TEST(EndProgramDeathTest, ExitsAgainOnceTheInterceptorIsRemoved)
{
    // Setting and then clearing must bring back the normal way out, with the message written and
    // the status returned.
    set_end_program_interceptor(throw_intercepted_end);
    set_end_program_interceptor(nullptr);
    EXPECT_EXIT(end_program(1, false, "Bad option"), ExitedWithCode(1), StrEq("Bad option\n"));
}

TEST(FixedVector, GoodIndexesPass)
{
    // With a size of 1, index 0 is both the first and the last valid one. The const reference
    // makes the second read go through the read-only operator.
    FixedVector<int, 1> one;
    one[0] = 5;
    const FixedVector<int, 1>& ro = one;
    EXPECT_EQ(ro[0], 5);

    FixedVector<int, 4> filled(7);
    for (int v : filled)
        EXPECT_EQ(v, 7);
}

TEST(FixedVectorDeathTest, BadIndexesFail)
{
    const char* pattern = "ASSERT\\(index < SIZE\\) in 'FixVec\\.h' at line [0-9]+ failed\\.";
    FixedVector<int, 1> one;
    const FixedVector<int, 1>& ro = one;
    // The reported condition has only an upper bound, yet -1 must fail it. That works only if the
    // index is compared as unsigned, where -1 becomes a huge number.
    EXPECT_EXIT(one[-1] = 0, KilledBySignal(SIGABRT), MatchesRegex(failure_then_report(pattern)));
    EXPECT_EXIT(one[1] = 0, KilledBySignal(SIGABRT), MatchesRegex(failure_then_report(pattern)));
    EXPECT_EXIT((void)ro[1], KilledBySignal(SIGABRT), MatchesRegex(failure_then_report(pattern)));
}

TEST(FixedVectorDeathTest, WritableAndReadOnlyAccessReportDifferentLines)
{
    FixedVector<int, 2> v;
    const FixedVector<int, 2>& ro = v;
    std::string writable, readonly;
    // Makes a matcher that accepts any text and stores it. This is how the child's error output
    // gets into the strings here, which must outlive the matcher because it holds a reference to
    // them.
    auto keep = [](std::string& into)
    {
        return testing::Truly(
            [&into](const std::string& text)
            {
                into = text;
                return true;
            });
    };
    EXPECT_EXIT(v[2] = 1, KilledBySignal(SIGABRT), keep(writable));
    EXPECT_EXIT((void)ro[2], KilledBySignal(SIGABRT), keep(readonly));
    EXPECT_THAT(writable, MatchesRegex(failure_then_report(".*'FixVec\\.h' at line [0-9]+ failed\\.")));
    EXPECT_THAT(readonly, MatchesRegex(failure_then_report(".*'FixVec\\.h' at line [0-9]+ failed\\.")));
    EXPECT_NE(writable, readonly);
}

TEST(FixedArrayDeathTest, ChecksBothCoordinatesXFirst)
{
    FixedArray<int, 3, 2> grid(0);
    // The far corner of a 3 by 2 grid. It is valid only if the first index runs to 3 and the
    // second to 2; with the sizes swapped, the 2 would be out of range.
    grid[2][1] = 4;
    EXPECT_EQ(grid[2][1], 4);
    const char* pattern = "ASSERT\\(index < SIZE\\) in 'FixVec\\.h' at line [0-9]+ failed\\.";
    // Each bad access has one wrong coordinate and one good one, so each check has to catch its
    // case alone: x too large, y too large, x negative.
    EXPECT_EXIT(grid[3][0] = 1, KilledBySignal(SIGABRT), MatchesRegex(failure_then_report(pattern)));
    EXPECT_EXIT(grid[0][2] = 1, KilledBySignal(SIGABRT), MatchesRegex(failure_then_report(pattern)));
    EXPECT_EXIT(grid[-1][0] = 1, KilledBySignal(SIGABRT), MatchesRegex(failure_then_report(pattern)));
}
