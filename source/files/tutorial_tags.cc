/*
 * Saves and restores the tutorial's progress in options.tutorial. The writer and the reader share
 * one fixed layout, so a change to either, or to TUTORIAL_EVENTS, alters the file's length, and
 * the reader refuses a file of another length.
 */
#include "files/tutorial_tags.h"

#include <cstdint>

#include "config/files.h"
#include "config/options.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "player/player.h"
#include "player/tutorial_state.h"

REVISION("$Rev: 10802 $");

// The marker that opens the ".tut" file.
static constexpr int32_t TUTORIAL_CHUNK_MARKER = 9;

void write_tutorial_chunk(tag_writer& th)
{
    const tutorial_state& tut = options.tutorial;
    marshall_long(th, TUTORIAL_CHUNK_MARKER);
    marshall_short(th, tut.tutorial_kind & 0xFFFF);
    for (int event = 0; event < TUTORIAL_EVENTS; ++event)
        marshall_boolean(th, tut.event_pending[event]);
}

void read_tutorial_chunk(tag_reader& th)
{
    tutorial_state& tut = options.tutorial;
    // Set before the checks, so a refused file leaves no events to come.
    tut.events_left = 0;

    // The whole file is read before anything is kept, so a damaged one
    // changes nothing.
    const int32_t marker = unmarshall_long(th);
    const int kind = unmarshall_short(th);
    bool pending[TUTORIAL_EVENTS];
    int left = 0;
    for (int event = 0; event < TUTORIAL_EVENTS; ++event)
    {
        pending[event] = unmarshall_boolean(th);
        // A flag adds 1 when pending and 0 otherwise.
        left += pending[event];
    }
    // at_end also refuses a file with bytes left over.
    if (th.damaged() || !th.at_end() || marker != TUTORIAL_CHUNK_MARKER || kind < 0
        || kind >= NUM_TUTORIAL_KINDS)
    {
        th.mark_damaged();
        yorel_state.add_startup_error("The tutorial state in \""
                                      + save_path_for(you.your_name, "", "tut")
                                      + "\" is damaged and was not restored.");
        return;
    }

    tut.tutorial_kind = kind;
    for (int event = 0; event < TUTORIAL_EVENTS; ++event)
        tut.event_pending[event] = pending[event];
    // Stored last, when the flags it counts are in place.
    tut.events_left = left;
}
