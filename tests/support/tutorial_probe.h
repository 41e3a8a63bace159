// For tests of code that raises tutorial hints: for the probe's lifetime the
// game is in a tutorial with every hint pending and the tutorial channel
// muted, so the hints given can be told from their flags without their
// texts among the messages under test. Everything is put back afterwards.
#pragma once

#include "config/options.h"
#include "foundation/message_channel.h"
#include "help/tutorial.h"

class tutorial_probe
{
public:
    tutorial_probe()
        : saved_state_(options.tutorial), saved_colour_(options.channel[MSGCH_TUTORIAL])
    {
        options.channel[MSGCH_TUTORIAL] = MSGCOL_MUTED;
        restart();
    }
    ~tutorial_probe()
    {
        options.tutorial = saved_state_;
        options.channel[MSGCH_TUTORIAL] = saved_colour_;
    }
    tutorial_probe(const tutorial_probe&) = delete;
    tutorial_probe& operator=(const tutorial_probe&) = delete;

    // Every hint pending again, none given in this input cycle.
    static void restart()
    {
        options.tutorial = tutorial_state();
        init_tutorial_event_flags(true);
        options.tutorial.events_left = TUTORIAL_EVENTS;
    }
    // A new input cycle, as the main loop starts one.
    static void next_cycle() { options.tutorial.hint_shown_this_turn = false; }
    // The hint was given (or used up): its flag is clear.
    static bool given(int event) { return !options.tutorial.event_pending[event]; }
    // How many hints were given since the start.
    static int given_count() { return TUTORIAL_EVENTS - options.tutorial.events_left; }

private:
    tutorial_state saved_state_;
    int saved_colour_;
};
