// Whether a game that ended before its window did so because the X server
// refused its connection, the one early end a window test starts the game
// again for: any other (a crash, an abort, a failed start-up) is a fault
// the test reports.
#pragma once

#include <cstdlib>
#include <string>

// `exit_code` the status the game exited with (-1 when it did not exit:
// a signal ended it); `error_text` the game's standard error. A refused
// connection ends the game with status 255 (its window could not open),
// and the X library names the display that refused it there ("connection
// to ":12.0" refused by server").
inline bool x_server_refused(int exit_code, const std::string& error_text)
{
    const char* display = getenv("DISPLAY");
    if (exit_code != 255 || !display || !*display)
        return false;
    const std::string named = std::string("\"") + display;
    for (size_t at = error_text.find(named); at != std::string::npos;
         at = error_text.find(named, at + 1))
    {
        const char next = at + named.size() < error_text.size() ? error_text[at + named.size()] : 0;
        if (next == '"' || next == '.')
            return true;
    }
    return false;
}
