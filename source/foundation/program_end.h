// What the way out of the program releases besides the window: the game's
// caches (the line-of-sight ray buffers and the beams' zap calculators) and
// the text databases. They belong to the records and rules, which the
// foundation's exit routines cannot name; start-up fills the table
// (fill_program_end in game/startup.h) in every program that runs the game.
//
// An empty entry does nothing: the memory goes back to the system with the
// process anyway, and the way out of the program (also after a fatal error)
// must not stop short of its end.
#pragma once

struct program_end_table
{
    // Frees the game's caches; called by exit_cleanup.
    void (*release_caches)() = nullptr;
    // Closes the text databases; called by end_program after io_cleanup.
    void (*close_text_databases)() = nullptr;
    // Tells the error stream the program was started with what ended it,
    // when the program's own errors go to a file (a start from a launcher
    // or a script); called by end_program for an exit status other than 0.
    void (*tell_caller)(const char* text) = nullptr;
};

// The one table of the run.
extern program_end_table program_end;
