// The start-up report: each moment told once, as one line with the
// monotonic clock's nanoseconds, to the descriptor it was given.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "frontend/startup_report.h"

namespace
{
long long monotonic_ns()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Reads until a call gives 0 or less: 0 once the write end is closed and the pipe is empty, -1 on
// an error or when a non-blocking pipe has no data waiting.
std::string drain(int fd)
{
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}
} // namespace

TEST(StartupReport, EachMomentIsToldOnceWithTheClockOfItsMoment)
{
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
    const long long before = monotonic_ns();
    restart_startup_report(ends[1]);
    report_first_picture();
    report_first_picture();
    report_first_key_wait();
    report_first_picture();
    report_first_key_wait();
    const long long after = monotonic_ns();
    // With -1 in place of the pipe, the picture told next must not reach the pipe as a third line.
    restart_startup_report(-1);
    report_first_picture();
    close(ends[1]);
    const std::string text = drain(ends[0]);
    close(ends[0]);

    long long picture = 0, waiting = 0;
    int used = 0;
    // %n is not counted in sscanf's result, hence 2. It stores the number of characters read, so
    // any further line would make it differ from the text's size.
    ASSERT_EQ(sscanf(text.c_str(), "picture %lld\nwaiting %lld\n%n", &picture, &waiting, &used), 2)
        << text;
    EXPECT_EQ(static_cast<size_t>(used), text.size()) << text;
    EXPECT_LE(before, picture);
    EXPECT_LE(picture, waiting);
    EXPECT_LE(waiting, after);
}
