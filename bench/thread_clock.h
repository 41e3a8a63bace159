// The processor time of the calling thread, as a std::chrono clock. The
// benchmarks that time two implementations side by side in one loop use
// it: on a shared machine the wall time of each side also holds the time
// the thread waited for a processor, which falls on either side at random.
#pragma once

#include <chrono>
#include <ctime>

namespace bench
{
struct thread_clock
{
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<thread_clock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept
    {
        timespec ts;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(static_cast<rep>(ts.tv_sec) * 1000000000 + ts.tv_nsec));
    }
};
} // namespace bench
