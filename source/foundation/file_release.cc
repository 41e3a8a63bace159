// The worker that lets go of replaced files (see file_release.h).
#include "foundation/file_release.h"

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "foundation/version.h"
#include "foundation/worker_thread.h"

REVISION("$Rev: 10819 $");

namespace
{
struct release_worker
{
    std::mutex lock;
    std::condition_variable work;
    std::condition_variable idle;
    std::vector<int> waiting;
    // The files being closed. Kept here, not on the worker's stack, so that
    // a child made by fork, which has no worker, still reaches the buffer.
    std::vector<int> closing_now;
    bool closing = false;
    // The process the worker thread runs in. A child made by fork has no
    // such thread, and the lock may have been held at the fork: it closes
    // its files itself and never touches the lock.
    std::atomic<pid_t> owner{0};
};

// Never destroyed: the worker may still wait on it while the program ends.
release_worker& worker()
{
    static release_worker* const state = new release_worker;
    return *state;
}

void close_all(const std::vector<int>& descriptors)
{
    for (const int fd : descriptors)
        close(fd);
}

void run_worker()
{
    release_worker& state = worker();
    for (;;)
    {
        {
            std::unique_lock<std::mutex> guard(state.lock);
            state.closing_now.clear();
            state.closing = false;
            if (state.waiting.empty())
                state.idle.notify_all();
            state.work.wait(guard, [&] { return !state.waiting.empty(); });
            state.closing_now.swap(state.waiting);
            state.closing = true;
        }
        // Only this thread touches closing_now while closing is set.
        close_all(state.closing_now);
    }
}

// True when this process has a worker, started now if it had none.
bool worker_here() { return worker_thread_here(worker().owner, run_worker); }
} // namespace

replaced_files::~replaced_files()
{
    if (held.empty())
        return;
    if (!worker_here())
    {
        close_all(held);
        return;
    }
    release_worker& state = worker();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        state.waiting.insert(state.waiting.end(), held.begin(), held.end());
    }
    state.work.notify_one();
}

void replaced_files::hold(const std::string& path)
{
    // Without a descriptor to spare the file is let go of where it is
    // replaced, as it would be without this.
    const int fd = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        held.push_back(fd);
}

void wait_for_replaced_files()
{
    release_worker& state = worker();
    if (state.owner.load() != getpid())
        return;
    std::unique_lock<std::mutex> guard(state.lock);
    state.idle.wait(guard, [&] { return state.waiting.empty() && !state.closing; });
}
