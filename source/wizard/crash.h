// The crash report written when an assertion or internal error ends the game.
#pragma once

#include <string>

// Interim: writes nothing yet; the report file and its sections come with the
// wizard and debugging subsystem.
void write_crash_report();

struct monsters;

// Interim: a fixed text; the monster record to describe is still to come.
std::string debug_mon_str(const monsters* mon);
// Interim: writes nothing; the full monster dump is still to come.
void debug_dump_monster(const monsters* mon, bool level_dump);
