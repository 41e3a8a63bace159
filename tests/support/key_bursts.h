// Key sources for the tests of key reading: keys typed in bursts through the
// headless front end, so that its key_waiting holds while a burst lasts, and
// a plain scripted source that leaves the front end alone.
#pragma once

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/libgui.h"
#include "frontend/tilesdl.h"

namespace key_bursts
{
// The bursts still to be typed, first first.
inline std::deque<std::vector<int>> pending;
// Keys the scripted source gives, and how often any source was asked.
inline std::deque<int> scripted;
inline int reads = 0;

inline void reset()
{
    pending.clear();
    scripted.clear();
    reads = 0;
}

// Queues a burst on the front end at once.
inline void type(const std::vector<int>& burst)
{
    for (const int key : burst)
        vezaz_framework.queue_key(key);
}

// Reads from the front end; when its queue has run dry the next pending
// burst is typed first.
inline int burst_source()
{
    ++reads;
    if (vezaz_framework.queued_events() == 0 && !pending.empty())
    {
        type(pending.front());
        pending.pop_front();
    }
    return get_key();
}

// The next scripted key; nothing ever waits behind it at the front end.
inline int scripted_source()
{
    ++reads;
    if (scripted.empty())
    {
        ADD_FAILURE() << "a key was read beyond the script";
        return 27;
    }
    const int key = scripted.front();
    scripted.pop_front();
    return key;
}
} // namespace key_bursts
