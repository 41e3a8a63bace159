#include "frontend/input_report.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/safe_file.h"
#include "foundation/version.h"

REVISION("$Rev: 10095 $");

namespace
{
enum input_state
{
    INPUT_BUSY,
    INPUT_WAITING,
    INPUT_POLLING
};

const char* state_word(input_state state)
{
    switch (state)
    {
    case INPUT_WAITING:
        return "waiting";
    case INPUT_POLLING:
        return "polling";
    default:
        return "busy";
    }
}

struct input_report
{
    std::string path;
    unsigned long presses = 0;
    unsigned long releases = 0;
    input_state state = INPUT_BUSY;
    unsigned long polls = 0; // the looks that found no press, since the last press
    bool written = false;
};

input_report& report()
{
    static input_report r = []
    {
        input_report made;
        const char* path = getenv("YOREL_INPUT_REPORT");
        if (path)
            made.path = path;
        return made;
    }();
    return r;
}

// The text is written so that a reader sees the old report or the new one,
// never half of one.
void write_report()
{
    input_report& r = report();
    char text[96];
    const int n = r.state == INPUT_POLLING
                      ? snprintf(text, sizeof(text), "%lu %lu %s %lu\n", r.presses, r.releases,
                                 state_word(r.state), r.polls)
                      : snprintf(text, sizeof(text), "%lu %lu %s\n", r.presses, r.releases,
                                 state_word(r.state));
    if (n > 0 && write_file_for_reader(r.path, std::string(text, static_cast<size_t>(n))))
        r.written = true;
}
} // namespace

bool input_report_wanted() { return !report().path.empty(); }

void report_window_open()
{
    if (!report().path.empty())
        write_report();
}

void report_input_read()
{
    input_report& r = report();
    if (r.path.empty())
        return;
    ++r.presses;
    r.polls = 0;
    r.state = INPUT_BUSY;
    write_report();
}

void report_key_released()
{
    input_report& r = report();
    if (r.path.empty())
        return;
    ++r.releases;
    r.state = INPUT_BUSY;
    write_report();
}

void report_input_waiting()
{
    input_report& r = report();
    if (r.path.empty() || (r.state == INPUT_WAITING && r.written))
        return;
    r.state = INPUT_WAITING;
    write_report();
}

void report_input_polled()
{
    // Each look is counted: a long command (a walk) looks for a key at
    // every step, so a driver can wait for the steps it wants taken.
    input_report& r = report();
    if (r.path.empty() || r.state == INPUT_WAITING)
        return;
    r.state = INPUT_POLLING;
    ++r.polls;
    write_report();
}
