// What the run state asks of the key buffer when it stops repeating or
// redoing a command: the keys queued for the replay are dropped, and so is
// the rest of a keyboard macro being played. The key buffer and the macros
// are the options' (config/macro.h), which answer; start-up installs the
// answer (see foundation/installed_interface.h) before any command can be
// repeated. Keys left in the buffer would be taken as the player's next
// commands, so asking without it stops the program.
#pragma once

#include "foundation/installed_interface.h"

class key_replay_interface
{
public:
    // Drops the keys queued for the command being repeated or redone.
    virtual void cancel_replay() = 0;
    // Whether a keyboard macro is being played.
    virtual bool playing_macro() = 0;
    // Drops the rest of the keyboard macro being played.
    virtual void abort_macro() = 0;

protected:
    ~key_replay_interface() = default;
};

extern installed_interface<key_replay_interface> key_replay;
