#include "frontend/quit_signals.h"

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10480 $");

static volatile sig_atomic_t _quit_signal = 0;
// The event library's handler, which makes the quit request.
static void (*_request_quit)(int) = nullptr;

static void _on_quit_signal(int sig)
{
    _quit_signal = sig;
    if (_request_quit)
    {
        _request_quit(sig);
        return;
    }
    // No quit request can be made: end at once, saying why (only calls that
    // are safe in a signal handler).
    static const char text[] = "Ended by a signal before the game could save.\n";
    (void)!write(STDERR_FILENO, text, sizeof text - 1);
    _exit(128 + sig);
}

void watch_quit_signals()
{
    struct sigaction old;
    if (sigaction(SIGTERM, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO)
        && old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN
        && old.sa_handler != _on_quit_signal)
    {
        _request_quit = old.sa_handler;
    }
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
    {
        struct sigaction current;
        if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue; // ignored by whoever started us: stays ignored
        struct sigaction wrap;
        memset(&wrap, 0, sizeof wrap);
        wrap.sa_handler = _on_quit_signal;
        sigemptyset(&wrap.sa_mask);
        sigaction(sig, &wrap, nullptr);
    }
}

int quit_signal() { return _quit_signal; }

std::string quit_reason_text(int signal_number, bool game_began)
{
    if (signal_number == 0)
        return game_began ? "" : "The window was closed before the game began; nothing was saved.";
    const char* name = strsignal(signal_number);
    const std::string cause =
        make_stringf("Ended by signal %d (%s)", signal_number, name ? name : "unknown");
    return cause
           + (game_began ? "; saving the game." : " before the game began; nothing was saved.");
}
