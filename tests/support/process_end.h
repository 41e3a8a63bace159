// How a child process ended, in the words a failed test tells it with: the
// whole game, a score listing or a helper program that a test started.
// Every way a test starts the game reports this and the game's error text
// when the test fails, so that a start that aborted, crashed or was killed
// is named as such, not as a wrong status.
#pragma once

#include <sys/wait.h>

#include <cstring>
#include <string>

// "ended with status 3", "was ended by signal 6 (Aborted)", or, for a
// status no process ended with (-1: not collected), "did not end".
inline std::string process_end_text(int wait_status)
{
    if (wait_status == -1)
        return "did not end";
    if (WIFEXITED(wait_status))
        return "ended with status " + std::to_string(WEXITSTATUS(wait_status));
    if (WIFSIGNALED(wait_status))
    {
        const int sig = WTERMSIG(wait_status);
        std::string text = "was ended by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")";
        if (WCOREDUMP(wait_status))
            text += ", its core dumped";
        return text;
    }
    return "stopped with wait status " + std::to_string(wait_status);
}
