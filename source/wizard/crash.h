// The crash report written when an assertion or internal error ends the game:
// one file beside the morgue with the failure, the build, the place, the
// level generation, the markers, the recent messages, the run state, the
// player, the consistency checks, both Lua call stacks and the dungeon
// scripts' persistent data.
#pragma once

#include <string>

// The crash file's path for the character at the calendar time: the morgue
// directory, else the base directory, else the current one.
std::string crash_report_path(const std::string& character_name, long when);
// Writes the report to the crash file, which becomes standard error; to
// standard output when the file cannot be opened.
void write_crash_report();

// Fills the `fatal_error_report` table with write_crash_report; every program
// that runs the game code calls it at start-up.
void fill_fatal_error_report();
