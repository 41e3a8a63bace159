// The help page: a pager that shows one page of help lines, optionally with
// the help menu in front of it, the species highlighter, the menu's key
// filter and the documentation files behind it, each reached by a hotkey.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "config/textpattern.h"
#include "foundation/format.h"
#include "menus/menu.h"

// Shows the lines. With the menu the help menu, its key filter, the species
// highlighter and the documentation files come with them; a first hotkey
// other than 0 opens the page at the first line that bears it. The key that
// closed the page, its whole code (a mouse code stays one).
int show_help_page(const std::vector<formatted_text>& lines, bool with_menu, bool easy_exit,
                   int first_hotkey = 0);

// The most a documentation file (a help page's file, the change log, the key
// notes) may hold: the manual, the largest, holds some 50 KiB.
constexpr uintmax_t DOC_FILE_MAX_BYTES = 4 * 1024 * 1024;

// Opens a documentation file that the data search found. A data folder may
// be one the player names (`yorel_dir`, -dir, YOREL_DIR), so the file is
// opened through the safe open: a regular file within DOC_FILE_MAX_BYTES,
// never waited on. Null when it is gone (`refusal` empty) or refused
// (`refusal` names it and says why: ".../changelog.txt is a FIFO, not a
// regular file."); close the stream with fclose.
std::FILE* open_doc_file(const std::string& path, std::string& refusal);

// Appends the open file's lines to the scroller behind a barrier: the first
// piece bears the hotkey (0 none); with section hotkeys every piece that
// follows a line of 72 dashes and begins with a capital or a digit bears
// that character (a digit as third character of an "X" line instead).
void append_doc_file_to_scroller(std::FILE* file, formatted_scroller& scroller, int first_hotkey,
                                 bool section_hotkeys);

// The player's species as the documentation writes it at the start of its
// rows, followed by two blanks; empty for a draconian of level 6 or less.
std::string help_highlight_pattern();

// Lines that contain the species pattern are white.
class help_highlighter : public MenuHighlighter
{
public:
    help_highlighter();
    int entry_colour(const MenuEntry& entry) const override;

private:
    basic_text_pattern pattern;
};

// The condition filter of help texts: only "wiz" parts are shown.
bool help_text_filter(const std::string& condition);

// The paging line of help pages and the version screen.
formatted_text help_paging_line();
