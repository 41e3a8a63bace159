// The signals that ask the game to end from outside (SIGTERM, SIGINT and
// SIGHUP) and the words that say so. The window's event library turns the
// first two into a quit request, which the front end answers as it answers
// closing the window; this module remembers which signal it was, sends a
// hang-up the same way, and gives the front end the text that tells the
// player why the game ended. Used by the front end's start-up and quit.
#pragma once

#include <signal.h>

#include <string>

// From the start of the program until the window opens: a signal ends the
// program at once, saying so (there is nothing to save yet).
void watch_early_quit_signals();
// Just before the event library starts: the signals go back to their
// defaults, which the library takes over only when it finds them so, and
// are held back until watch_quit_signals.
void stop_watching_early_quit_signals();

// After the event library has set its own handlers (or failed to start):
// wraps them, so that the signal is remembered before the quit request is
// made, and lets a held-back signal through. A request made before the game
// began that is not answered within a few seconds (the start stuck where it
// reads no events) ends the program at once, as the early signals do.
void watch_quit_signals();

// While it lives, the quit signals are held back on the calling thread, and a
// thread started meanwhile keeps them held back for good: the signals are
// then always taken by the main thread's handlers, never by a worker's,
// which would answer them with whatever handler is set at that moment (the
// defaults, or the event library's own while it starts).
class quit_signals_held_back
{
public:
    quit_signals_held_back();
    ~quit_signals_held_back();
    quit_signals_held_back(const quit_signals_held_back&) = delete;
    quit_signals_held_back& operator=(const quit_signals_held_back&) = delete;

private:
    sigset_t m_saved;
};

// The signal that asked for the quit, 0 when none did.
int quit_signal();

// How many seconds a start asked to end before the game began may take to
// answer (5 unless set; at least 1).
void set_quit_grace_seconds(unsigned seconds);

// Why the game ends on a quit request: the signal, or the window closed.
// `game_began` tells whether there is a game to save.
std::string quit_reason_text(int signal_number, bool game_began);
