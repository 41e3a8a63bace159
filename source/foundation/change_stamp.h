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
    static uint64_t next()
    {
        static std::atomic<uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    uint64_t _value;
};
