// The help page, its help menu, the species highlighter and the
// documentation files behind the menu.
#include "help/help_page.h"

#include <cstring>

#include "config/files.h"
#include "foundation/defines.h"
#include "foundation/safe_file.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/help_screens.h"
#include "menus/column_layout.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_words.h"
#include "player/species_type.h"

REVISION("$Rev: 10367 $");

namespace
{
// The documentation files in the order they follow the page.
struct doc_file
{
    const char* name;
    int hotkey;
    bool section_hotkeys;
};
// The order here is the order on the page. The hotkeys repeat the ones shown in help_topics_text,
// and * the one in manual_contents_text, so a change must be made in both places. Section hotkeys
// are on for the first file alone, so capitals and digits in the others do not compete with its
// chapter keys.
const doc_file doc_files[] = {
    {"yorel_manual.txt", '*', true},  {"../README.txt", '!', false},
    {"aptitudes.txt", '%', false},    {"quickstart.txt", '^', false},
    {"macros_guide.txt", '~', false}, {"options_guide.txt", '&', false},
    {"vezaz_help.txt", 'T', false},
};

const char* const help_topics_text = "<h>Dungeon Yorel Help\n"
                                     "\n"
                                     "Press one of the following keys to\n"
                                     "obtain more information on a certain\n"
                                     "aspect of Dungeon Yorel.\n"
                                     "<w>?</w>: List of keys\n"
                                     "<w>!</w>: Read Me!\n"
                                     "<w>^</w>: Quickstart Guide\n"
                                     "<w>:</w>: Browse character notes\n"
                                     "<w>~</w>: Macros help\n"
                                     "<w>&</w>: Options help\n"
                                     "<w>%</w>: Table of aptitudes\n"
                                     "<w>/</w>: Lookup description\n"
                                     "<w>Q</w>: FAQ\n"
                                     "<w>T</w>: Vezaz key help\n"
                                     "<w>V</w>: Version information\n"
                                     "<w>Home</w>: This screen\n";

// The letters and digits come from no table: append_doc_file_to_scroller finds them at the
// headings of the manual as it reads the file. A heading that changes its first character changes
// its key, while this text stays as it is.
const char* const manual_contents_text = "<h>Manual Contents\n"
                                         "\n"
                                         "<w>*</w>       Table of contents\n"
                                         "<w>A</w>.      Overview\n"
                                         "<w>B</w>.      Starting Screen\n"
                                         "<w>C</w>.      Attributes and Stats\n"
                                         "<w>D</w>.      Dungeon Exploration\n"
                                         "<w>E</w>.      Experience and Skills\n"
                                         "<w>F</w>.      Monsters\n"
                                         "<w>G</w>.      Items\n"
                                         "<w>H</w>.      Spellcasting\n"
                                         "<w>I</w>.      Targeting\n"
                                         "<w>J</w>.      Religion\n"
                                         "<w>K</w>.      Mutations\n"
                                         "<w>L</w>.      Licence, Contact, History\n"
                                         "<w>M</w>.      Keymaps, Macros, Options\n"
                                         "<w>N</w>.      Philosophy\n"
                                         "<w>1</w>.      List of Species\n"
                                         "<w>2</w>.      List of Classes\n"
                                         "<w>3</w>.      List of Skills\n"
                                         "<w>4</w>.      Keys and Commands\n"
                                         "<w>5</w>.      List of Enchantments\n"
                                         "<w>6</w>.      Inscriptions\n";

MenuEntry* blank_entry(int level)
{
    MenuEntry* entry = new MenuEntry("", level);
    if (level != MENU_LEVEL_ITEM)
        entry->colour = WHITE;
    return entry;
}

void add_hotkey(MenuEntry& entry, int key)
{
    if (key == 0)
        return;
    if (std::find(entry.hotkeys.begin(), entry.hotkeys.end(), key) == entry.hotkeys.end())
        entry.hotkeys.push_back(key);
}

// The loop stops at the first other character, the terminating zero included, so a short piece is
// not read past its end. 71 dashes and a line end fail at index 71; 80 dashes pass, since nothing
// after the 72nd is looked at.
bool is_dash_line(const char* piece)
{
    for (int i = 0; i < 72; ++i)
        if (piece[i] != '-')
            return false;
    return true;
}
} // namespace

bool help_text_filter(const std::string& condition) { return condition == "wiz"; }

formatted_text help_paging_line()
{
    return parse_formatted_text("<cyan>[ +/L-click : Page down.   - : Page up."
                                "           Esc/R-click exits.]",
                                true, nullptr, LIGHTGREY);
}

std::string help_highlight_pattern()
{
    const bool draconian = species_is_draconian(you.species);
    if (draconian && you.experience_level <= 6)
        return "";
    std::string name = species_display_name(you.species, you.experience_level);
    if (draconian)
        strip_bool_tag(name, species_display_name(you.species, you.experience_level, true));
    // The two blanks keep the name from matching the start of a longer word: the name "Ab" with
    // its blanks does not match a row that begins with "Abc".
    return name + "  ";
}

// The pattern is built once, here, so a highlighter keeps the species and level of the moment it
// was made; show_help_page makes a new one for each page with the menu.
help_highlighter::help_highlighter() : pattern(help_highlight_pattern()) {}

int help_highlighter::entry_colour(const MenuEntry& entry) const
{
    if (pattern.empty())
        return -1;
    return pattern.matches(entry.text) ? WHITE : -1;
}

std::FILE* open_doc_file(const std::string& path, std::string& refusal)
{
    safe_read_result opened;
    std::FILE* file = open_file_safely(path, DOC_FILE_MAX_BYTES, &opened);
    // A missing file leaves the text empty, which is how callers tell a file to pass over in
    // silence from one whose refusal must be shown. Success clears the text too.
    refusal = file || opened.status == safe_read_status::missing ? "" : opened.error + ".";
    return file;
}

void append_doc_file_to_scroller(std::FILE* file, formatted_scroller& scroller, int first_hotkey,
                                 bool section_hotkeys)
{
    scroller.menu_add_entry(blank_entry(MENU_LEVEL_TITLE));
    // A whole screen of blank rows between two title entries: a window no taller than the screen
    // cannot show the end of the text above together with the start of this file.
    for (int i = 0, rows = screen_rows(); i < rows; ++i)
        scroller.menu_add_entry(blank_entry(MENU_LEVEL_ITEM));
    scroller.menu_add_entry(blank_entry(MENU_LEVEL_TITLE));

    char piece[200];
    bool first = true;
    bool after_dashes = false;
    // One piece holds at most 199 characters. A longer line arrives in several pieces, each of
    // them an entry of its own.
    while (std::fgets(piece, sizeof piece, file))
    {
        int key = 0;
        bool keyed = false;
        if (first && first_hotkey)
        {
            key = first_hotkey;
            keyed = true;
        }
        else if (!first && after_dashes && section_hotkeys
                 && (isupper(static_cast<unsigned char>(piece[0]))
                     || isdigit(static_cast<unsigned char>(piece[0]))))
        {
            key = piece[0];
            // "X.5" style headings name a digit section.
            if (piece[0] == 'X' && std::strlen(piece) >= 3
                && isdigit(static_cast<unsigned char>(piece[2])))
                key = piece[2];
            keyed = true;
        }

        // The piece as read; its line end is not drawn.
        std::string text(piece);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        MenuEntry* entry = new MenuEntry(text, MENU_LEVEL_ITEM);
        if (keyed)
        {
            add_hotkey(*entry, key);
            // Capitals answer to the small letter as well: a heading under A is also reached with
            // a, and the file under T with t.
            if (isupper(key))
                add_hotkey(*entry, tolower(key));
            entry->level = MENU_LEVEL_SUBTITLE;
            entry->colour = WHITE;
        }
        scroller.menu_add_entry(entry);

        // Set after the piece is used, because it speaks of the next one. A heading must follow
        // the dashes directly: a blank line between them sets this back to false, and the heading
        // gets no key.
        if (section_hotkeys)
            after_dashes = is_dash_line(piece);
        first = false;
    }
}

int show_help_page(const std::vector<formatted_text>& lines, bool with_menu, bool easy_exit,
                   int first_hotkey)
{
    formatted_scroller page;
    page.set_menu_flags(MENU_ALWAYS_MORE | MENU_NO_WRAP | (easy_exit ? MENU_EASY_EXIT : 0), false);
    page.kind_tag = "help";
    page.set_menu_more(help_paging_line());

    if (with_menu)
    {
        page.set_menu_highlighter(new help_highlighter);
        page.key_filter_callback = help_menu_key_filter;

        ColumnLayout menu_columns(2, 40);
        menu_columns.add_column_text(0, help_topics_text, true, true, help_text_filter);
        menu_columns.add_column_text(1, manual_contents_text, true, true, help_text_filter);
        const std::vector<formatted_text> menu_lines = menu_columns.composed_lines();
        for (const formatted_text& line : menu_lines)
            page.add_formatted_line(line);
        // Pads the menu to one row less than the screen, so that the lines of the page begin below
        // it. On 24 rows a menu of 20 lines gets 3 blank ones, for n = 20, 21 and 22.
        for (int n = static_cast<int>(menu_lines.size()); n < screen_rows() - 1; ++n)
            page.add_formatted_line(formatted_text());
        page.menu_add_entry(blank_entry(MENU_LEVEL_TITLE));
    }

    for (size_t i = 0; i < lines.size(); ++i)
        page.add_formatted_line(lines[i], i == 0 ? '?' : 0);

    if (with_menu)
        for (const doc_file& doc : doc_files)
        {
            // Only the data directories: never a file of the current directory.
            const std::string path = find_data_file(doc.name, false, false, DATA_DIRS_ONLY);
            if (path.empty())
                continue;
            std::string refusal;
            // Null with an empty refusal means the file was gone by the time it was opened, and it
            // is passed over like one the search did not find; null with a text is shown.
            std::FILE* file = open_doc_file(path, refusal);
            if (!file && refusal.empty())
                continue;
            page.add_text_line("");
            // One column short of the screen. std::max guards the count: with 0 columns it would
            // be -1, which the string would take as an enormous unsigned length.
            page.add_text_line(std::string(std::max(0, screen_columns() - 1), '='));
            page.add_text_line("");
            // A file refused says so in its place, as written.
            if (!file)
            {
                // The refusal takes over the file's hotkey, so that its key in the menu leads to
                // the reason.
                page.add_text_line(refusal, doc.hotkey);
                continue;
            }
            append_doc_file_to_scroller(file, page, doc.hotkey, doc.section_hotkeys);
            std::fclose(file);
        }

    // Must come after the last line is added: the key may belong to a documentation file at the
    // end.
    if (first_hotkey)
        page.jump_to_hotkey(first_hotkey);

    page.menu_show();
    // The whole key: a click's low byte would read as a control key.
    return page.closing_key;
}
