// Where the program's standard output and error streams go once the window
// is open. Started from a terminal, they stay on it; started without one (a
// desktop launcher, a pipe), they are reopened on "stdout.txt" and
// "stderr.txt" beside the executable (or in the directory that
// YOREL_CONSOLE_DIR names), so start-up failures can be read afterwards. The framework calls these
// when it opens and closes.
#pragma once

#include <string>

// Reopens the streams unless the standard output is a terminal; a directory
// that cannot be written, or a name that is a link or not a plain file,
// leaves them as they are. The directory is the one given, else
// YOREL_CONSOLE_DIR's, else the executable's.
void attach_console_streams(const std::string& dir = "");
// A start that fails: what the error file holds is written to the error
// stream the program was started with as well (nothing when the streams
// were never moved). The caller's stream is let go after it.
void echo_errors_to_caller();
// A text for the error stream the program was started with, while its
// errors go to a file (nothing otherwise): the failure that ends the game.
void tell_caller_error(const char* text);
// The error stream the program was started with while its errors go to a
// file, else -1: for a signal handler, which may only write to it.
int caller_error_descriptor();
// Flushes both streams; they stay where they are until the program ends.
void release_console_streams();
