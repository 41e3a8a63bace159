// Runs a piece of the game in a child process that is stopped (SIGSTOP) at a
// point of its own choosing and continued (SIGCONT) a while later, as a
// suspended job or a debugger's stop would leave it: for the tests of the
// clocks that must not count the time a process stood stopped.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "time_limited_child.h"

// The pipes between the child and the parent: the child says it stands at
// its stop point on the first, and waits on the second to be let go.
inline int stop_point_pipes[2][2] = {{-1, -1}, {-1, -1}};

// Called in the child at the point where it is to be stopped: tells the
// parent and waits, blocked in the kernel, until the parent has stopped
// and continued it.
inline void wait_at_stop_point()
{
    const char mark = 's';
    if (write(stop_point_pipes[0][1], &mark, 1) != 1)
        return;
    char got = 0;
    while (read(stop_point_pipes[1][0], &got, 1) < 0 && errno == EINTR)
    {
    }
}

struct stopped_child_outcome
{
    bool reached_stop_point = false;
    bool stopped = false;
    child_outcome child;
};

// Runs `body` in a child, as run_in_time_limited_child does. Once the child
// calls wait_at_stop_point, it is stopped, kept stopped for `stopped_for`,
// continued and let go on. A child that never reaches the point runs to
// its end.
inline stopped_child_outcome run_child_stopped_at_its_point(
    const std::function<std::string()>& body, std::chrono::milliseconds stopped_for,
    int seconds = 120)
{
    stopped_child_outcome outcome;
    if (pipe(stop_point_pipes[0]) != 0 || pipe(stop_point_pipes[1]) != 0)
        return outcome;
    const int out = unnamed_temp_file("yorel-stopped");
    if (out < 0)
        return outcome;
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The parent's ends are its own: once it lets go of them, the
        // child's wait at the point ends instead of waiting on itself.
        close(stop_point_pipes[0][0]);
        close(stop_point_pipes[1][1]);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        const std::string said = body();
        fputs(said.c_str(), stdout);
        fflush(nullptr);
        _exit(0);
    }
    close(stop_point_pipes[0][1]);
    close(stop_point_pipes[1][0]);

    // A signal the parent takes meanwhile (the watchdog's timer rings while
    // any call of its own is armed) interrupts the wait, which goes on for
    // the time left.
    pollfd at_point{stop_point_pipes[0][0], POLLIN, 0};
    char mark = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int ready = -1;
    for (;;)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        ready = poll(&at_point, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready >= 0 || errno != EINTR)
            break;
    }
    ssize_t got = -1;
    if (ready == 1)
        while ((got = read(stop_point_pipes[0][0], &mark, 1)) < 0 && errno == EINTR)
        {
        }
    if (got == 1)
    {
        outcome.reached_stop_point = true;
        kill(pid, SIGSTOP);
        int status = 0;
        pid_t seen;
        while ((seen = waitpid(pid, &status, WUNTRACED)) < 0 && errno == EINTR)
        {
        }
        outcome.stopped = seen == pid && WIFSTOPPED(status);
        std::this_thread::sleep_for(stopped_for);
        kill(pid, SIGCONT);
        const char go = 'g';
        if (write(stop_point_pipes[1][1], &go, 1) != 1)
            outcome.reached_stop_point = false;
    }
    close(stop_point_pipes[0][0]);
    close(stop_point_pipes[1][1]);

    int status = 0;
    for (int waited = 0; waited < seconds * 100; ++waited)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
        {
            outcome.child.finished = true;
            break;
        }
        usleep(10000);
    }
    if (!outcome.child.finished)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    else if (WIFEXITED(status))
        outcome.child.exit_code = WEXITSTATUS(status);
    lseek(out, 0, SEEK_SET);
    char buf[4096];
    for (ssize_t n; (n = read(out, buf, sizeof buf)) > 0;)
        outcome.child.output.append(buf, static_cast<size_t>(n));
    close(out);
    return outcome;
}
