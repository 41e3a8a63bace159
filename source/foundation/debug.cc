#include "foundation/debug.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/defines.h"
#include "foundation/display_effects.h"
#include "foundation/fatal_error_report.h"
#include "foundation/message.h"
#include "foundation/message_stream.h"
#include "foundation/program_end.h"
#include "foundation/sound.h"
#include "foundation/state.h"
#include "foundation/text_console.h"
#include "foundation/version.h"

REVISION("$Rev: 10439 $");

installed_interface<fatal_error_report_interface> fatal_error_report("fatal_error_report");
installed_interface<program_end_interface> program_end("program_end");

std::string last_assert_message;

const char* source_file_basename(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

void assertion_failed(const char* condition, const char* file, int line)
{
    char buf[512];
    snprintf(buf, sizeof(buf), "ASSERT(%s) in '%s' at line %d failed.", condition,
             source_file_basename(file), line);
    last_assert_message = buf;
    crash_with_message(buf);
}

void fatal_internal_error(const char* format, ...)
{
    char buf[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    crash_with_message(buf);
}

void crash_with_message(const std::string& text)
{
    // A failure inside the crash report itself must not recurse.
    static bool crashing = false;
    fputs(text.c_str(), stderr);
    fflush(stderr);
    if (!crashing)
    {
        crashing = true;
        // Once the window has opened the error stream is a file: the caller
        // is told too, as by every other end of the program.
        if (program_end.installed())
        {
            std::string told = text;
            if (told.empty() || told.back() != '\n')
                told += '\n';
            program_end->tell_caller(told.c_str());
        }
        if (fatal_error_report.installed())
            fatal_error_report->write_report();
    }
    std::abort();
}

// An exception that no code catches ends the program as a crash does: the
// text names it, and the caller is told.
static void end_on_uncaught_exception()
{
    std::string text = "The program ended on an exception nothing caught";
    if (const std::exception_ptr caught = std::current_exception())
    {
        try
        {
            std::rethrow_exception(caught);
        }
        catch (const std::exception& e)
        {
            text += std::string(": ") + e.what();
        }
        catch (...)
        {
        }
    }
    crash_with_message(text + "\n");
}

void report_uncaught_exceptions() { std::set_terminate(end_on_uncaught_exception); }

void exit_cleanup()
{
    if (program_end.installed())
        program_end->release_caches();
}

void io_cleanup()
{
    if (!yorel_state.io_inited)
        return;
    // The sound layer closes its device before the framework quits SDL.
    sound_shutdown();
    shut_display_window();
    destroy_message_streams();
    exit_cleanup();
    yorel_state.io_inited = false;
}

static end_program_interceptor _end_program_interceptor = nullptr;

// Set while a failing end shows its reason and waits for the player's key.
static bool _showing_reason = false;
static int _showing_reason_code = 0;

// A failure in play, with the window open, says why on the window's text
// screen and waits for a key before the window goes: the player sees the
// reason, not only the error file beside the executable. Nothing is saved
// any more (the failure may have come in the middle of a level change), so
// a window closed during the wait ends without a save as well.
static bool _reason_goes_on_screen(int exit_code, const std::string& text)
{
    return exit_code != 0 && !text.empty() && yorel_state.io_inited && yorel_state.need_save
           && !_showing_reason && text_console.installed();
}

static void _show_reason_on_screen(int exit_code, const std::string& text)
{
    yorel_state.need_save = false;
    _showing_reason = true;
    _showing_reason_code = exit_code;

    // A message still held back would be written when the key is asked
    // for, over the text screen.
    flush_pending_message();
    clear_screen();
    set_text_colour(LIGHTRED);
    text_printf("%s", "The game cannot go on:\n\n");
    set_text_colour(WHITE);
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty())
            text_printf("%s\n", line.c_str());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    set_text_colour(LIGHTGREY);
    text_printf("%s", "\nPress any key to close the window.");
    set_need_redraw();
    get_key();
}

void set_end_program_interceptor(end_program_interceptor interceptor)
{
    _end_program_interceptor = interceptor;
}

void end_program(int exit_code, bool show_os_error, const char* format, ...)
{
    // Take the error text first: clean-up may change errno.
    std::string os_error;
    if (show_os_error)
        os_error = strerror(errno);

    std::string text;
    if (format)
    {
        // The text is kept whole: a message may name a long path.
        va_list args;
        va_start(args, format);
        va_list again;
        va_copy(again, args);
        const int length = vsnprintf(nullptr, 0, format, args);
        va_end(args);
        if (length > 0)
        {
            std::vector<char> buf(static_cast<size_t>(length) + 1);
            vsnprintf(buf.data(), buf.size(), format, again);
            text.assign(buf.data(), static_cast<size_t>(length));
        }
        va_end(again);
        if (!os_error.empty())
            text += ": " + os_error;
    }
    else
        text = os_error;

    if (_end_program_interceptor)
    {
        _end_program_interceptor(exit_code, text);
        // An interceptor that returns gets the ordinary end.
    }

    // An end that comes while a failing end waits for its key (the window
    // closed under it) leaves as the failure does; its reason is told.
    if (_showing_reason)
    {
        exit_code = _showing_reason_code;
        text.clear();
    }

    if (!text.empty() && text.back() != '\n')
        text += '\n';
    const auto tell = [&]
    {
        if (text.empty())
            return;
        fputs(text.c_str(), stderr);
        fflush(stderr);
        if (exit_code != 0 && program_end.installed())
            program_end->tell_caller(text.c_str());
    };

    // The reason is on record before the screen waits for the player.
    const bool shown = _reason_goes_on_screen(exit_code, text);
    if (shown)
    {
        tell();
        _show_reason_on_screen(exit_code, text);
    }

    io_cleanup();
    if (program_end.installed())
        program_end->close_text_databases();

    if (!shown)
        tell();
    exit(exit_code);
}
