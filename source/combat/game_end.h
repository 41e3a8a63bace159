// The end of a finished game: the morgue files, the removal of the save set,
// the last screens, and the end of the program.
#pragma once

#include <ctime>
#include <string>

#include "foundation/installed_interface.h"

struct score_entry;

// The base name of the morgue files: "morgue-", the character's name made
// safe for a file name, and "-YYYYMMDD-HHMMSS" of the time of death when it
// converts to a local time.
std::string morgue_base_name(const std::string& name, time_t when);

// Deletes every file of the character's save set: the level file of every
// generated level, the four special level files, the side files, the
// commit record and every staged or temporary file of the family.
void delete_save_set(const std::string& name);

// Identifies the pack, writes the dump, deletes the save set, shows the last
// messages, the pack and the farewell screen, and ends the program with exit
// code 0.
[[noreturn]] void finish_game(score_entry& entry);

// ---------------------------------------------------------------------------
// What the end of a game writes and shows through the screens above the
// rules: the character dump of the morgue and the last look at the pack.
// The character dump answers (menus/chardump.h); start-up installs it (see
// foundation/installed_interface.h).

class game_end_reports_interface
{
public:
    virtual bool write_character_dump(const std::string& name, bool show_prices, bool full_id,
                                      const score_entry* entry) = 0;
    virtual int show_inventory_with_prices(bool show) = 0;

protected:
    ~game_end_reports_interface() = default;
};

extern installed_interface<game_end_reports_interface> game_end_reports;

// The character dump under the base name (`entry` null for a living
// character); false when it could not be written.
bool write_game_end_dump(const std::string& name, bool show_prices, bool full_id,
                         const score_entry* entry);
// The whole pack, with prices shown or not; the key that closed it.
int show_game_end_inventory(bool show_prices);
