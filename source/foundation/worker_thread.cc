// The background worker threads' start (see worker_thread.h).
#include "foundation/worker_thread.h"

#include <csignal>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "foundation/version.h"

REVISION("$Rev: 10820 $");

// Starts the thread with every signal blocked. False when no thread could be
// made.
static bool start_worker_thread(void (*run)())
{
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    bool started = true;
    try
    {
        std::thread(run).detach();
    }
    catch (const std::system_error&)
    {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return started;
}

bool worker_thread_here(std::atomic<pid_t>& owner, void (*run)())
{
    const pid_t self = getpid();
    const pid_t current = owner.load();
    if (current == self)
        return true;
    if (current != 0 || !start_worker_thread(run))
        return false;
    owner.store(self);
    return true;
}
