// The user hook "c_kill_list" that may write the "Vanquished Creatures"
// blocks of the kill records in place of the default ones. The kills text
// calls it; the Lua module `kills` reads the rows and writes to the text
// that a call hands over.
#pragma once

#include <string>
#include <vector>

struct kill_export;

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

// Calls the hook with the rows, the label (nil when null) and the separator
// flag; true when it ran without error. The rows are valid to the script
// during this call only.
bool call_kill_list_hook(std::string& text, const std::vector<kill_export>& rows, const char* label,
                         bool separator);
// The last call, with nil and the grand-total text.
bool call_kill_list_total_hook(const std::string& total_text);
// The error text of the last hook call; empty when the hook ran or is not
// defined.
const std::string& kill_hook_error();
