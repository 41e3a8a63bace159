// What the run state asks of the key buffer when it stops repeating or
// redoing a command: the keys queued for the replay are dropped, and so is
// the rest of a keyboard macro being played. The key buffer and the macros
// are the options' (config/macro), which fill the table at start-up
// (fill_key_replay in config/macro.h), before any command can be repeated.
//
// An entry left empty is a start-up fault, not a quiet no-op: keys left in
// the buffer would be taken as the player's next commands. Asking through an
// empty entry writes its name to standard error and aborts.
#pragma once

struct key_replay_table
{
    // Drops the keys queued for the command being repeated or redone.
    void (*cancel_replay)() = nullptr;
    // Whether a keyboard macro is being played.
    bool (*playing_macro)() = nullptr;
    // Drops the rest of the keyboard macro being played.
    void (*abort_macro)() = nullptr;
};

// A table whose every entry reports its name and aborts; the table starts
// so, and tests put it back to show what an unfilled entry does.
key_replay_table unfilled_key_replay();

// The one table of the run.
extern key_replay_table key_replay;
