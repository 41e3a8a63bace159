// The crash report written when an assertion or internal error ends the game.
#pragma once

// Interim: writes nothing yet; the report file and its sections come with the
// wizard and debugging subsystem.
void write_crash_report();
