// The crash report written when an assertion or internal error ends the game:
// one file beside the morgue with the failure, the build, the place, the
// level generation, the markers, the recent messages, the run state, the
// player, the consistency checks, both Lua call stacks and the dungeon
// scripts' persistent data.
#pragma once

#include <string>

#include "foundation/fatal_error_report.h"

// The crash file's path for the character at the calendar time: the morgue
// directory, else the base directory, else the current one.
std::string crash_report_path(const std::string& character_name, long when);
// Writes the report to the crash file, which becomes standard error; to
// standard output when the file cannot be opened.
void write_crash_report();

// The report a fatal failure asks for (foundation/fatal_error_report.h):
// write_crash_report; start-up installs it.
class crash_file_report : public fatal_error_report_interface
{
public:
    void write_report() override;
};
