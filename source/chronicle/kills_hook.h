// The user hook "c_kill_list" that may write the "Vanquished Creatures"
// blocks of the kill records in place of the default ones: the session that
// hands it the text. The calls of the hook are in chronicle/kills_lua.h; the Lua
// module `kills` reads the rows and writes to the text that a call hands over.
#pragma once

#include <string>

// While one lives the hook calls run with the watchdog checking only every
// 500000 instructions, and the kills module writes to `text`. Its end puts
// the watchdog's interval back and takes "cr_skill" out of the registry, so
// that no handle a script kept reaches the text or a row afterwards.
class kill_hook_session
{
public:
    explicit kill_hook_session(std::string& text);
    ~kill_hook_session();
    kill_hook_session(const kill_hook_session&) = delete;
    kill_hook_session& operator=(const kill_hook_session&) = delete;

private:
    int kept_instruction_count;
};
