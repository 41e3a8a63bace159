// A connection of the game's own to the X display, held while SDL opens
// the window.
#pragma once

// SDL first opens the display to see whether it answers, closes it, and
// then opens it again for good. An X server whose last client leaves resets
// itself, and drops whoever connects while it does: on a server with no
// other client (a bare session started for the game, a virtual frame
// buffer) the second opening then fails at random, and otherwise waits for
// the reset. Held from before SDL starts until the window is up, this
// connection keeps the server from ever being without a client meanwhile.
// Holds nothing when the display does not answer (SDL then says so).
class x_display_hold
{
public:
    x_display_hold();
    ~x_display_hold();
    x_display_hold(const x_display_hold&) = delete;
    x_display_hold& operator=(const x_display_hold&) = delete;

private:
    void* m_display = nullptr;
};
