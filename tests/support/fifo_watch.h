// A FIFO for the test of code that must never wait on one. Should the code
// still hold it open for reading long after any reader that refuses it
// would have let go (a plain open blocks until a writer comes, a read until
// the writer goes), the watch opens it for writing and closes it again: the
// blocked open returns and its read finds the end, so the test fails by
// was_waited_on() instead of hanging the run.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

class fifo_watch
{
public:
    // Makes the FIFO at `path` (made() says whether it could) and starts
    // the watch.
    explicit fifo_watch(const std::string& path)
        : _path(path), _made(mkfifo(path.c_str(), 0600) == 0), _watch([this] { watch(); })
    {
    }
    ~fifo_watch() { stop(); }
    fifo_watch(const fifo_watch&) = delete;
    fifo_watch& operator=(const fifo_watch&) = delete;

    bool made() const { return _made; }

    // Ends the watch; true when it had to free a reader of the FIFO.
    bool was_waited_on()
    {
        stop();
        return _freed;
    }

private:
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _done = true;
        }
        _woken.notify_all();
        if (_watch.joinable())
            _watch.join();
    }

    // Every 30 seconds until stopped, frees whoever reads the FIFO then.
    void watch()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        while (!_woken.wait_for(lock, std::chrono::seconds(30), [this] { return _done; }))
        {
            // Opening for writing without blocking succeeds only while
            // someone holds the FIFO open for reading.
            const int fd = open(_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
            {
                _freed = true;
                close(fd);
            }
        }
    }

    std::string _path;
    bool _made;
    std::mutex _mutex;
    std::condition_variable _woken;
    bool _done = false;
    bool _freed = false;
    std::thread _watch;
};
