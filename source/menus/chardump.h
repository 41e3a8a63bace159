// The character dump: the text file with the character's sheet, written by
// the dump command and at the end of a game, with the stash list (".lst")
// and the picture of the level (".map") beside it. The dump is built from
// sections named by the `dump_order` option; a name the section table does
// not know is a function of the user's Lua scripts.
#pragma once

#include <cstdio>
#include <string>

#include "combat/game_end.h"

struct score_entry;

// What every section is handed: the text it appends to, its own key, and
// what the writer was asked for.
struct dump_params
{
    std::string& text;
    std::string section;
    bool show_prices;
    // The dump of a finished game: everything is shown identified.
    bool full_id;
    // The finished game's entry; null while the character lives, when the
    // sections speak in the present tense.
    const score_entry* se;
};

typedef void (*dump_section_fn)(dump_params& par);

struct dump_section_row
{
    const char* key; // null for the last row, the Lua fallback
    dump_section_fn fn;
};

// The section keys in table order, the empty key and "-", and last the
// keyless row of the Lua fallback. Keys match whole and case-sensitively.
extern const dump_section_row dump_section_table[];
// The function of a key: the first row with that key, else the fallback.
dump_section_fn dump_section_for(const std::string& key);

// Builds the dump text from `dump_order`, then writes the stash list, the
// map picture and the text under the name (made safe for a file name) in
// the morgue directory, else the base directory, else the current one.
// `se` is null for a living character. False, with a message on the error
// channel, when the text file cannot be opened.
bool write_character_dump(const std::string& name, bool show_prices, bool full_id,
                          const score_entry* se);
// The end of a game as combat/game_end.h asks for it: the dump above and the
// inventory screen; start-up installs it.
class chardump_game_end_reports : public game_end_reports_interface
{
public:
    bool write_character_dump(const std::string& name, bool show_prices, bool full_id,
                              const score_entry* entry) override;
    int show_inventory_with_prices(bool show) override;
};

// The sections that are pure layout, and the fallback that appends the text
// of the user's Lua function named by the section key.
void dump_header(dump_params& par);
void dump_blank_line(dump_params& par);
void dump_dash_line(dump_params& par);
void dump_lua_section(dump_params& par);
