#include "menus/chardump.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "combat/game_end.h"
#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/safe_file.h"
#include "foundation/version.h"
#include "foundation/version_texts.h"
#include "menus/chardump_pack.h"
#include "menus/chardump_places.h"
#include "menus/chardump_sections.h"
#include "menus/invent.h"
#include "menus/invent_prompt.h"
#include "travel/stash.h"
#include "world/map_dump.h"

REVISION("$Rev: 10533 $");

// The section table: the keys users name in `dump_order`, in their order.
const dump_section_row dump_section_table[] = {
    {"header", dump_header},
    {"stats", dump_stats},
    {"location", dump_location},
    {"religion", dump_religion},
    {"burden", dump_burden},
    {"hunger", dump_hunger},
    {"transform", dump_transform},
    {"visits", dump_visits},
    {"gold", dump_gold},
    {"misc", dump_misc},
    {"turns_by_place", dump_turns_by_place},
    {"notes", dump_notes},
    {"inventory", dump_inventory},
    {"skills", dump_skills},
    {"spells", dump_spells},
    {"mutations", dump_mutations},
    {"messages", dump_messages},
    {"screenshot", dump_screenshot},
    {"kills_by_place", dump_kills_by_place},
    {"kills", dump_kills},
    {"overview", dump_overview},
    {"hiscore", dump_hiscore},
    {"monlist", dump_monlist},
    {"", dump_blank_line},
    {"-", dump_dash_line},
    {nullptr, dump_lua_section},
};

dump_section_fn dump_section_for(const std::string& key)
{
    const dump_section_row* row = dump_section_table;
    for (; row->key; ++row)
        if (key == row->key)
            return row->fn;
    return row->fn;
}

void dump_header(dump_params& par)
{
    par.text += " ";
    par.text += GAME_VERSION_LINE;
    par.text += " character file.\n\n";
}

void dump_blank_line(dump_params& par) { par.text += "\n"; }

void dump_dash_line(dump_params& par) { par.text += std::string(79, '-') + "\n"; }

void dump_lua_section(dump_params& par)
{
    // The user's text is appended as it stands; a key with no function of
    // that name is no error and adds nothing.
    std::string result;
    if (ylua.lua_call_signature(par.section.c_str(), ">s", &result) || ylua.error.empty())
        par.text += result;
    else
        par.text += "Lua dump error: " + ylua.error + "\n";
}

// The directory of the dump files, with its final "/": the morgue
// directory, else the base directory, else none (the current directory).
static std::string dump_directory()
{
    std::string dir = options.morgue_dir;
    if (dir.empty())
        dir = system_environment.yorel_dir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

bool write_character_dump(const std::string& name, bool show_prices, bool full_id,
                          const score_entry* se)
{
    std::string text;
    text.reserve(8000);
    dump_params par{text, "", show_prices, full_id, se};
    for (const std::string& key : options.dump_order)
    {
        par.section = key;
        dump_section_for(key)(par);
    }

    // The name keeps to the file-name allowlist, so the files stay inside
    // the directory whatever the name holds.
    const std::string base = dump_directory() + filename_safe_name(name);

    // The companion files are written whatever becomes of the text file;
    // their own failures are silent.
    stash_tracker.update_corpses();
    stash_tracker.dump(base + ".lst", full_id);
    dump_map(base + ".map", false);

    // Through a fresh temporary renamed over the old dump, so that a link
    // or a FIFO planted at the name is never written through or waited on.
    const std::string path = base + ".txt";
    SafeFileWriter file(path);
    if (!file.is_open())
    {
        mprf_channel(MSGCH_ERROR, "Error opening file '%s'", path.c_str());
        return false;
    }
    const bool written = fwrite(text.data(), 1, text.size(), file.file()) == text.size();
    return written && file.commit();
}

bool chardump_game_end_reports::write_character_dump(const std::string& name, bool show_prices,
                                                     bool full_id, const score_entry* entry)
{
    return ::write_character_dump(name, show_prices, full_id, entry);
}

int chardump_game_end_reports::show_inventory_with_prices(bool show)
{
    return ::show_inventory_with_prices(show);
}
