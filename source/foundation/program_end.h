// What the way out of the program releases besides the window: the game's
// caches (the line-of-sight ray buffers and the beams' zap calculators) and
// the text databases. They belong to the records and rules, which the
// foundation's exit routines cannot name; start-up installs the answer
// (game/startup.h, see foundation/installed_interface.h) in every program
// that runs the game.
//
// Without it the way out does without: the memory goes back to the system
// with the process anyway, and the way out of the program (also after a
// fatal error) must not stop short of its end, so the exit routines ask
// installed() first.
#pragma once

#include "foundation/installed_interface.h"

class program_end_interface
{
public:
    // Frees the game's caches; called by exit_cleanup.
    virtual void release_caches() = 0;
    // Closes the text databases; called by end_program after io_cleanup.
    virtual void close_text_databases() = 0;
    // Tells the error stream the program was started with what ended it,
    // when the program's own errors go to a file (a start from a launcher
    // or a script); called by end_program for an exit status other than 0.
    virtual void tell_caller(const char* text) = 0;

protected:
    ~program_end_interface() = default;
};

extern installed_interface<program_end_interface> program_end;
