// Failure reporting and the end of the program: the always-on assertion, the
// fatal internal error, the abnormal stop they share, and the orderly exit
// through end_program. Every subsystem reports its dead ends here.
#pragma once

#include <string>

// The text of the first failed assertion, kept for the crash report.
extern std::string last_assert_message;

[[noreturn]] void assertion_failed(const char* condition, const char* file, int line);
[[noreturn]] void fatal_internal_error(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
[[noreturn]] void crash_with_message(const std::string& text);
// Makes an exception that nothing catches end the program through
// crash_with_message, naming it; the program's wiring calls it first thing.
void report_uncaught_exceptions();

// Exit codes of end_program.
enum end_program_code
{
    EXIT_ORDINARY = 0,   // after saving, after death, after an arena match
    EXIT_DATA_ERROR = 1, // data, maps, databases, options or Lua scripts
    EXIT_SAVE_ERROR = -1 // save and level files
};

// Cleans up, writes the optional message whole (a message may name a long
// path), followed by the system's error text when show_os_error is set, and
// leaves with the code.
// A failing end (a code other than 0) also tells the error stream the
// program was started with; one that comes in play with the window open
// shows the message on the window's text screen and waits for a key before
// the window closes, and saves nothing from then on.
[[noreturn]] void end_program(int exit_code, bool show_os_error, const char* format = nullptr, ...)
    __attribute__((format(printf, 3, 4)));

// What standard error says when the player quits one of the new-game menus
// (the tutorial menu among them) before the game began.
constexpr const char* NEW_GAME_QUIT_TEXT =
    "Quit from the new-game menus before the game began; nothing was saved.";

// A seam for the fuzz targets only: while an interceptor is set, end_program
// hands it the exit code and the message instead of cleaning up and leaving.
// The interceptor must not return (it throws back to its caller's frame); the
// game never sets one.
using end_program_interceptor = void (*)(int exit_code, const std::string& text);
void set_end_program_interceptor(end_program_interceptor interceptor);

void io_cleanup();
void exit_cleanup();

// The file name of a source path: the part after the last '/' or '\'.
const char* source_file_basename(const char* path);

#define ASSERT(p)                                                                                  \
    do                                                                                             \
    {                                                                                              \
        if (!(p))                                                                                  \
            assertion_failed(#p, __FILE__, __LINE__);                                              \
    } while (false)
