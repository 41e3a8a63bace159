// The standard streams of a program started without a terminal: reopened
// on files in the given directory, left alone when it cannot be written.
#include "frontend/console_streams.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "temp_files.h"

TEST(ConsoleStreams, WithoutATerminalTheStreamsGoToFiles)
{
    if (isatty(STDOUT_FILENO))
        GTEST_SKIP() << "run from a terminal, the streams stay on it";
    // One name for the test and the child that runs the statement again.
    const std::string dir_name = ::testing::TempDir() + "yorel-streams";
    mkdir(dir_name.c_str(), 0755);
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
