/*
 * Flattens the regions of the active layer into one plain string and, when the environment names a
 * file, writes that string out. dump_screen_text checks the variable first, so without it no text
 * is built at all. screen_text picks the regions by layer, and add_rows and add_menu append to the
 * same string, so the order of the calls is the order of the sections. The regions are only read.
 */
#include "frontend/screen_text_dump.h"

#include <cstdlib>

#include "foundation/format.h"
#include "foundation/safe_file.h"
#include "foundation/version.h"
#include "frontend/tilereg-menu.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"

REVISION("$Rev: 10446 $");

static void add_rows(std::string& out, const char* name, const TextRegion* region)
{
    if (!region || region->mx <= 0 || region->my <= 0)
        return;
    out += std::string("== ") + name + " ==\n";
    std::string rows;
    size_t kept = 0; // the length of rows up to its last row with text
    for (int y = 0; y < region->my; ++y)
    {
        const size_t start = static_cast<size_t>(y) * static_cast<size_t>(region->mx);
        // With mx 80, row 2 starts at cell 160; a grid shorter than my rows ends the loop instead
        // of being read past its end.
        if (start + region->mx > region->m_chars.size())
            break;
        std::string row(region->m_chars.begin() + start,
                        region->m_chars.begin() + start + region->mx);
        // Zero cells become spaces so that the trim below cuts them too.
        for (char& c : row)
            if (c == '\0')
                c = ' ';
        // In a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        row.erase(row.find_last_not_of(' ') + 1);
        rows += row + "\n";
        // Rows "a", "", "b", "" give kept 2, 2, 5, 5: the inner blank row stays and the last one
        // goes.
        if (!row.empty())
            kept = rows.size();
    }
    out += rows.substr(0, kept);
}

static void add_menu(std::string& out, const MenuRegion* menu)
{
    if (!menu)
        return;
    out += "== menu ==\n";
    for (const menu_region_line& line : menu->m_lines)
        if (line.valid)
            out += formatted_plain_text(line.text) + "\n";
    const std::string prompt = formatted_plain_text(menu->m_more_prompt);
    if (!prompt.empty())
        out += prompt + "\n";
}

std::string screen_text(const VezazFramework& frame)
{
    std::string out;
    switch (frame.m_active_layer)
    {
    case LAYER_CRT:
        add_rows(out, "crt", frame.m_crt_region);
        add_menu(out, frame.m_menu_region);
        break;
    case LAYER_NORMAL:
        add_rows(out, "messages", frame.m_message_region);
        add_rows(out, "status", frame.m_stat_region);
        break;
    default:
        break;
    }
    return out;
}

void dump_screen_text(const VezazFramework& frame)
{
    const char* path = getenv("YOREL_SCREEN_TEXT");
    if (!path || !*path)
        return;
    // Rewritten at every key: a driver reads it, no save depends on it.
    write_file_for_reader(path, screen_text(frame));
}
