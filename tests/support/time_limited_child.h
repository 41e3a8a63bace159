// Runs a piece of the game in a child process with a time limit, for the
// tests of readers that once blocked on a FIFO or read a giant file without
// end: a regression then fails the test instead of hanging the suite.
#pragma once

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_files.h"

struct child_outcome
{
    bool finished = false; // false: killed at the time limit
    int exit_code = -1;    // the child's exit status when it exited
    std::string output;    // what it wrote to stdout and stderr, in order
};

// `body` runs in the child; what it returns is written to the child's
// standard output and the child exits 0. A body that ends the program
// (end_program) exits with its own code and message instead.
inline child_outcome run_in_time_limited_child(const std::function<std::string()>& body,
                                               int seconds = 30)
{
    child_outcome outcome;
    const int out = unnamed_temp_file("yorel-child");
    if (out < 0)
        return outcome;
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        const std::string said = body();
        fputs(said.c_str(), stdout);
        fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    for (int waited = 0; waited < seconds * 100; ++waited)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
        {
            outcome.finished = true;
            break;
        }
        usleep(10000);
    }
    if (!outcome.finished)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    else if (WIFEXITED(status))
        outcome.exit_code = WEXITSTATUS(status);
    lseek(out, 0, SEEK_SET);
    char buf[4096];
    for (ssize_t n; (n = read(out, buf, sizeof buf)) > 0;)
        outcome.output.append(buf, static_cast<size_t>(n));
    close(out);
    return outcome;
}
