#include "frontend/quit_signals.h"

#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "frontend/console_streams.h"

REVISION("$Rev: 10480 $");

static volatile sig_atomic_t _quit_signal = 0;
// The event library's handler, which makes the quit request.
static void (*_request_quit)(int) = nullptr;
// How long a start that has been asked to end may take to answer the
// request before it is ended at once.
static unsigned _quit_grace_seconds = 5;
static volatile sig_atomic_t _grace_armed = 0;

// Ends the program at once, saying why (only calls that are safe in a
// signal handler).
static void _end_now(int sig)
{
    char text[] = "Ended by signal     before the game began; nothing was saved.\n";
    char* digits = text + sizeof "Ended by signal" - 1; // the five blanks after
    int length = sig >= 100 ? 3 : sig >= 10 ? 2 : 1;
    for (int i = length, n = sig; i > 0; --i, n /= 10)
        digits[i] = static_cast<char>('0' + n % 10);
    // "Ended by signal 15 before ...": the unused blanks close up.
    char* to = digits + length + 1;
    for (const char* from = digits + 4; (*to++ = *from++) != 0;)
    {
    }
    (void)!write(STDERR_FILENO, text, strlen(text));
    // Once the window has opened the error stream is a file: the caller is
    // told too, as by every other end of the program.
    const int caller = caller_error_descriptor();
    if (caller >= 0)
        (void)!write(caller, text, strlen(text));
    _exit(128 + sig);
}

// A quit request made before the game began that the start has not
// answered in time: the start is stuck where it reads no events (a file
// that blocks, a wait on a worker that does), and there is nothing to save.
static void _on_quit_grace_over(int)
{
    if (_quit_signal && !yorel_state.need_save)
        _end_now(_quit_signal);
}

static void _on_quit_signal(int sig)
{
    _quit_signal = sig;
    if (_request_quit)
    {
        _request_quit(sig);
        // Armed once: signals that follow do not put the end off.
        if (!yorel_state.need_save && !_grace_armed)
        {
            _grace_armed = 1;
            alarm(_quit_grace_seconds);
        }
        return;
    }
    // No quit request can be made: end at once.
    _end_now(sig);
}

static const int _quit_signals[] = {SIGTERM, SIGINT, SIGHUP};

// Sets the handler of every quit signal that is not ignored (a signal that
// whoever started us ignores stays ignored).
static void _set_handlers(void (*handler)(int))
{
    for (int sig : _quit_signals)
    {
        struct sigaction current;
        if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction next;
        memset(&next, 0, sizeof next);
        next.sa_handler = handler;
        sigemptyset(&next.sa_mask);
        sigaction(sig, &next, nullptr);
    }
}

// The quit signals held back while the event library takes them over: one
// that comes then waits, and reaches the wrapped handler once it is set.
static sigset_t _quit_signal_set()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : _quit_signals)
        sigaddset(&set, sig);
    return set;
}

static void _hold_quit_signals(int how)
{
    const sigset_t set = _quit_signal_set();
    sigprocmask(how, &set, nullptr);
}

quit_signals_held_back::quit_signals_held_back()
{
    const sigset_t set = _quit_signal_set();
    pthread_sigmask(SIG_BLOCK, &set, &m_saved);
}

quit_signals_held_back::~quit_signals_held_back()
{
    pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
}

void watch_early_quit_signals() { _set_handlers(_on_quit_signal); }

void stop_watching_early_quit_signals()
{
    _hold_quit_signals(SIG_BLOCK);
    _set_handlers(SIG_DFL);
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
    struct sigaction grace;
    memset(&grace, 0, sizeof grace);
    grace.sa_handler = _on_quit_grace_over;
    sigemptyset(&grace.sa_mask);
    sigaction(SIGALRM, &grace, nullptr);
    _set_handlers(_on_quit_signal);
    _hold_quit_signals(SIG_UNBLOCK);
}

int quit_signal() { return _quit_signal; }

void set_quit_grace_seconds(unsigned seconds) { _quit_grace_seconds = seconds > 0 ? seconds : 1; }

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
