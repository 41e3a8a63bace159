// The worker that reads files ahead of their reader (see file_read_ahead.h).
#include "foundation/file_read_ahead.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/tags.h"
#include "foundation/version.h"
#include "foundation/worker_thread.h"

REVISION("$Rev: 10820 $");

namespace
{
// Who has a file: nobody yet, the worker (reading it, or done, or given
// back when its read threw), or the reader, which reads it itself. A file
// leaves `unclaimed` once, by a compare-and-swap, so exactly one thread
// reads it.
enum slot_state : int
{
    unclaimed,
    worker_reading,
    worker_read,
    worker_gave_back,
    reader_claimed
};

struct slot
{
    file_read_ahead::file file;
    std::atomic<int> state{unclaimed};
    // Set by the worker before it marks the file worker_read.
    safe_read_result result;
    bool identified = false;
    struct stat identity;
    // The reader's own.
    bool taken = false;
    bool by_worker = false;
};

safe_read_result read_here(const file_read_ahead::file& file)
{
    if (file.vector)
        return read_file_safely(file.path, file.max_bytes, *file.vector);
    if (file.text)
        return read_file_safely(file.path, file.max_bytes, *file.text);
    return read_file_safely(file.path, file.max_bytes, *file.block);
}
} // namespace

struct file_read_ahead::job
{
    explicit job(std::vector<file>& files) : count(files.size()), slots(new slot[files.size()])
    {
        for (size_t i = 0; i < count; ++i)
            slots[i].file = std::move(files[i]);
    }
    const size_t count;
    std::unique_ptr<slot[]> slots;
    // The process the files are read for: a child made by fork while they
    // were being read reads them again itself.
    const pid_t process = getpid();
    // Set, under the worker's lock, once the worker has passed every file
    // or the job was taken back before it started.
    bool worker_done = false;
};

namespace
{
struct read_ahead_worker
{
    std::mutex lock;
    std::condition_variable work;
    // Told whenever a file the worker read is ready and when a job is done.
    std::condition_variable ready;
    std::shared_ptr<file_read_ahead::job> pending;
    std::atomic<bool> held{false};
    std::atomic<bool> finish_first{false};
    // The process the worker thread runs in. A child made by fork has no
    // such thread, and the lock may have been held at the fork: it reads
    // every file itself and never touches the lock.
    std::atomic<pid_t> owner{0};
};

// Never destroyed: the worker may still wait on it while the program ends.
read_ahead_worker& worker()
{
    static read_ahead_worker* const state = new read_ahead_worker;
    return *state;
}

void read_ahead(file_read_ahead::job& job)
{
    read_ahead_worker& state = worker();
    for (size_t i = 0; i < job.count; ++i)
    {
        if (state.held.load())
            return;
        slot& s = job.slots[i];
        int expected = unclaimed;
        if (!s.state.compare_exchange_strong(expected, worker_reading))
            continue;
        int done = worker_read;
        try
        {
            s.result = read_here(s.file);
            // The identity this thread's read recorded goes with the bytes.
            s.identified = s.result.ok() && take_last_whole_read(s.file.path, s.identity);
        }
        catch (...)
        {
            // No room for the bytes: the reader reads the file itself, and
            // meets the failure where it would without the worker.
            done = worker_gave_back;
        }
        {
            std::lock_guard<std::mutex> guard(state.lock);
            s.state.store(done);
        }
        state.ready.notify_all();
    }
}

void run_worker()
{
    read_ahead_worker& state = worker();
    for (;;)
    {
        std::shared_ptr<file_read_ahead::job> job;
        {
            std::unique_lock<std::mutex> guard(state.lock);
            state.work.wait(guard, [&] { return state.pending != nullptr; });
            job.swap(state.pending);
        }
        read_ahead(*job);
        {
            std::lock_guard<std::mutex> guard(state.lock);
            job->worker_done = true;
        }
        state.ready.notify_all();
    }
}

// True when this process has a worker, started now if it had none.
bool worker_here() { return worker_thread_here(worker().owner, run_worker); }
} // namespace

file_read_ahead::file_read_ahead(std::vector<file> files) : _job(std::make_shared<job>(files))
{
    if (!worker_here())
    {
        _job->worker_done = true;
        return;
    }
    read_ahead_worker& state = worker();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        // One job waits at a time (a job not started is taken back by its
        // owner when done with it); a second's reader reads its files.
        if (state.pending)
        {
            _job->worker_done = true;
            return;
        }
        state.pending = _job;
    }
    state.work.notify_one();
}

file_read_ahead::~file_read_ahead()
{
    job& j = *_job;
    for (size_t i = 0; i < j.count; ++i)
    {
        int expected = unclaimed;
        j.slots[i].state.compare_exchange_strong(expected, reader_claimed);
    }
    if (j.process != getpid() || worker().owner.load() != getpid())
        return;
    read_ahead_worker& state = worker();
    std::unique_lock<std::mutex> guard(state.lock);
    if (state.pending == _job)
    {
        state.pending.reset();
        j.worker_done = true;
    }
    // The worker may be in the middle of one file: its buffer is the
    // caller's, about to go.
    state.ready.wait(guard,
                     [&]
                     {
                         for (size_t i = 0; i < j.count; ++i)
                             if (j.slots[i].state.load() == worker_reading)
                                 return false;
                         return true;
                     });
}

safe_read_result file_read_ahead::take(size_t index)
{
    if (worker().finish_first.load())
        wait_for_worker();
    slot& s = _job->slots[index];
    const bool first = !s.taken;
    s.taken = true;
    int expected = unclaimed;
    if (!first || s.state.compare_exchange_strong(expected, reader_claimed)
        || _job->process != getpid())
        return read_here(s.file);
    if (expected == worker_reading)
    {
        read_ahead_worker& state = worker();
        std::unique_lock<std::mutex> guard(state.lock);
        state.ready.wait(guard, [&] { return s.state.load() != worker_reading; });
        expected = s.state.load();
    }
    if (expected == worker_gave_back)
        return read_here(s.file);
    s.by_worker = true;
    adopt_whole_read(s.file.path, s.identified ? &s.identity : nullptr);
    return s.result;
}

bool file_read_ahead::read_by_worker(size_t index) const { return _job->slots[index].by_worker; }

void file_read_ahead::wait_for_worker() const
{
    if (_job->process != getpid() || worker().owner.load() != getpid())
        return;
    read_ahead_worker& state = worker();
    std::unique_lock<std::mutex> guard(state.lock);
    state.ready.wait(guard, [&] { return _job->worker_done; });
}

void hold_read_ahead_worker(bool held) { worker().held.store(held); }

void let_read_ahead_worker_finish_first(bool first) { worker().finish_first.store(first); }
