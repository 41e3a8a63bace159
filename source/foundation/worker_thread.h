// The one worker thread of a process for a background task (closing
// released files, reading files ahead): started on first use, kept for the
// rest of the program, and never present in a child made by fork.
#pragma once

#include <atomic>
#include <sys/types.h>

// True when this process has the worker whose owner is `owner`, started now
// (running `run`, with every signal blocked so that no signal meant for the
// game is ever handled on it) if it had none. False in a child made by fork,
// whose parent's worker did not come along, and when no thread could be
// made: the caller then does the work itself.
bool worker_thread_here(std::atomic<pid_t>& owner, void (*run)());
