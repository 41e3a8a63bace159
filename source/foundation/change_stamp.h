// A mark that says whether a record may have changed since it was last
// looked at. The save uses it to leave out a side file whose record has not
// changed since that file was written or read (files/savefile.cc).
//
// Every construction, copy, move, assignment and touch takes a value that no
// mark of this process has had before, so a mark still showing the value
// seen earlier proves that nothing touched it since: a record replaced whole
// (`stash_tracker = StashRegistry()`) can never look unchanged. The owner
// touches the mark wherever its record changes, or may change.
#pragma once

#include <atomic>
#include <cstdint>

class change_stamp
{
public:
    change_stamp() : _value(next()) {}
    change_stamp(const change_stamp&) : _value(next()) {}
    change_stamp& operator=(const change_stamp&)
    {
        _value = next();
        return *this;
    }

    void touch() { _value = next(); }
    uint64_t value() const { return _value; }

private:
    // Each thread takes its values a block at a time from the shared count,
    // so that a touch (a restore makes one for each note and message it
    // reads) costs no locked instruction; a value is still one that no mark
    // of the process had before, on any thread.
    static uint64_t next()
    {
        constexpr uint64_t BLOCK = 4096;
        static std::atomic<uint64_t> last{0};
        thread_local uint64_t taken = 0;
        thread_local uint64_t block_end = 0;
        if (taken == block_end)
        {
            taken = last.fetch_add(BLOCK, std::memory_order_relaxed);
            block_end = taken + BLOCK;
        }
        return ++taken;
    }

    uint64_t _value;
};
