// The standard streams of a program started without a terminal: reopened
// on files in the given directory, left alone when it cannot be written.
#include "frontend/console_streams.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/debug.h"
#include "foundation/installed_interface.h"
#include "foundation/program_end.h"
#include "frontend/quit_signals.h"
#include "temp_files.h"

TEST(ConsoleStreams, WithoutATerminalTheStreamsGoToFiles)
{
    if (isatty(STDOUT_FILENO))
        GTEST_SKIP() << "run from a terminal, the streams stay on it";
    // The test's own directory: the child that runs the statement again
    // finds the same one.
    const own_test_directory own;
    const std::string dir_name = own.path.substr(0, own.path.size() - 1);
    const char* dir = dir_name.c_str();
    // In a child, whose streams may be moved.
    EXPECT_EXIT(
        {
            attach_console_streams(dir);
            printf("to the output file\n");
            fprintf(stderr, "to the error file\n");
            release_console_streams();
            exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(file_text(std::string(dir) + "/stdout.txt"), "to the output file\n");
    EXPECT_EQ(file_text(std::string(dir) + "/stderr.txt"), "to the error file\n");
}

// Started without a terminal, a failure that ends the program still reaches
// the error stream it was started with (the death test reads that one),
// besides "stderr.txt"; an ordinary end says nothing there.
TEST(ConsoleStreams, AFailureThatEndsTheProgramTellsTheCaller)
{
    if (isatty(STDOUT_FILENO))
        GTEST_SKIP() << "run from a terminal, the streams stay on it";
    const own_test_directory own;
    const std::string dir = own.path.substr(0, own.path.size() - 1);
    EXPECT_EXIT(
        {
            attach_console_streams(dir);
            end_program(1, false, "Damaged file: %s", "saves/Odo.sav");
        },
        ::testing::ExitedWithCode(1), "Damaged file: saves/Odo.sav");
    EXPECT_EQ(file_text(dir + "/stderr.txt"), "Damaged file: saves/Odo.sav\n");
    EXPECT_EXIT(
        {
            attach_console_streams(dir);
            fprintf(stderr, "kept in the file\n");
            end_program(0, false, "Goodbye");
        },
        ::testing::ExitedWithCode(0), "^$");
}

// The ends that do not pass through end_program tell the caller too, once:
// a failed assertion (and any crash with a message), a use of an interface
// start-up never installed, an exception nothing catches, and a quit signal
// before the game began.
TEST(ConsoleStreams, EveryOtherEndTellsTheCallerOnce)
{
    if (isatty(STDOUT_FILENO))
        GTEST_SKIP() << "run from a terminal, the streams stay on it";
    const own_test_directory own;
    const std::string dir = own.path.substr(0, own.path.size() - 1);
    EXPECT_DEATH(
        {
            attach_console_streams(dir);
            ASSERT(1 + 1 == 3);
        },
        "^ASSERT\\(1 \\+ 1 == 3\\) in 'console_streams_test.cc' at line [0-9]+ failed\\.\n$");
    EXPECT_NE(file_text(dir + "/stderr.txt").find("ASSERT(1 + 1 == 3)"), std::string::npos);
    EXPECT_DEATH(
        {
            attach_console_streams(dir);
            static installed_interface<program_end_interface> never("never installed");
            never->release_caches();
        },
        "^never installed was used before start-up installed it\n$");
    // The program's wiring (as the test's start made it) ends an exception
    // nothing catches so too.
    EXPECT_DEATH(
        {
            attach_console_streams(dir);
            const auto lose = [] { throw std::runtime_error("the map is lost"); };
            [&lose]() noexcept { lose(); }();
        },
        "^The program ended on an exception nothing caught: the map is lost\n$");
    EXPECT_EXIT(
        {
            attach_console_streams(dir);
            watch_early_quit_signals();
            raise(SIGTERM);
        },
        ::testing::ExitedWithCode(128 + SIGTERM),
        "^Ended by signal 15 before the game began; nothing was saved\\.\n$");
    EXPECT_NE(file_text(dir + "/stderr.txt").find("Ended by signal 15"), std::string::npos);
}

TEST(ConsoleStreams, AnUnwritableDirectoryLeavesThemAlone)
{
    EXPECT_EXIT(
        {
            attach_console_streams("/proc/no-such-dir");
            fprintf(stderr, "still on the error stream\n");
            exit(0);
        },
        ::testing::ExitedWithCode(0), "still on the error stream");
}

// A link planted where a stream's file goes is never followed: what it
// points at keeps its text, and the stream stays where it was.
TEST(ConsoleStreams, APlantedLinkIsNeitherFollowedNorEmptied)
{
    if (isatty(STDOUT_FILENO))
        GTEST_SKIP() << "run from a terminal, the streams stay on it";
    const own_test_directory own;
    const std::string dir = own.path.substr(0, own.path.size() - 1);
    const std::string target = dir + "/precious";
    std::ofstream(target) << "keep me\n";
    unlink((dir + "/stderr.txt").c_str());
    ASSERT_EQ(symlink(target.c_str(), (dir + "/stderr.txt").c_str()), 0);
    // A second name for a file is refused too.
    const std::string other = dir + "/other";
    std::ofstream(other) << "keep me too\n";
    unlink((dir + "/stdout.txt").c_str());
    ASSERT_EQ(link(other.c_str(), (dir + "/stdout.txt").c_str()), 0);
    EXPECT_EXIT(
        {
            attach_console_streams(dir);
            fprintf(stderr, "still on the error stream\n");
            release_console_streams();
            exit(0);
        },
        ::testing::ExitedWithCode(0), "still on the error stream");
    EXPECT_EQ(file_text(target), "keep me\n");
    EXPECT_EQ(file_text(other), "keep me too\n");
}

// Without a directory given, YOREL_CONSOLE_DIR names the place.
TEST(ConsoleStreams, TheEnvironmentNamesTheDirectory)
{
    if (isatty(STDOUT_FILENO))
        GTEST_SKIP() << "run from a terminal, the streams stay on it";
    const own_test_directory own;
    const std::string dir = own.path.substr(0, own.path.size() - 1);
    std::ofstream(dir + "/stdout.txt") << "an old run's output, longer than the new\n";
    EXPECT_EXIT(
        {
            setenv("YOREL_CONSOLE_DIR", dir.c_str(), 1);
            attach_console_streams();
            printf("new\n");
            release_console_streams();
            exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(file_text(dir + "/stdout.txt"), "new\n");
}
