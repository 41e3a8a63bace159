// Menus: the menu framework, its entries, the sort rules of item menus, and
// breaking tagged text into lines.
#pragma once

#include <string>
#include <vector>

#include "foundation/format.h"

// One sort key of an item menu: the key's name and whether it sorts
// backwards.
// Interim: the name only; the comparators and the menus that sort by them
// are still to come.
struct menu_sort_key
{
    std::string name;
    bool reverse = false;
};

// Empties the list and fills it from the comma-separated key names of the
// text, each trimmed; a leading '>' reverses a key, a leading '<' is dropped.
void parse_sort_comparators(std::vector<menu_sort_key>& keys, const std::string& text);

// The colour of the first "menu_colour" rule that applies to the tag and whose
// pattern matches the prefix followed directly by the text; -1 for none.
// Interim: a rule applies when its tag is empty or equals the tag; the
// menus' own tag rules are still to come.
int entry_matches_pattern(const std::string& text, const std::string& prefix,
                          const std::string& tag);

enum menu_entry_level
{
    MEL_NONE = -1,
    MEL_TITLE = 0,
    MEL_SUBTITLE = 1,
    MEL_ITEM = 2
};

// One menu line.
struct MenuEntry
{
    MenuEntry(const std::string& t = "", int lvl = MEL_ITEM, int c = 7)
        : text(t), level(lvl), colour(c)
    {
    }
    std::string text;
    int level = MEL_ITEM;
    int colour = 7;
};

// A scrolling menu of text lines with a title and a footer.
// Interim: paging, selection and the menu flags' meanings are still to come;
// showing it writes the title, the lines and the footer on the text screen
// and waits for one key.
class formatted_scroller
{
public:
    void set_menu_flags(int flags)
    {
        menu_flags = flags;
    }
    void set_menu_title(const MenuEntry& entry)
    {
        title = entry;
    }
    void menu_add_entry(const MenuEntry& entry)
    {
        entries.push_back(entry);
    }
    void set_more(const formatted_text& footer)
    {
        more = footer;
    }
    int flags() const
    {
        return menu_flags;
    }
    // The selection (always empty here).
    std::vector<MenuEntry> menu_show();

private:
    int menu_flags = 0;
    MenuEntry title{"", MEL_TITLE, 7};
    std::vector<MenuEntry> entries;
    formatted_text more;
};

// Inserts line breaks into a colour-tagged text: past the soft width a blank
// becomes a line break, past the hard width a break is inserted; tags take
// no columns.
void linebreak_tagged_string(std::string& text, int soft_width, int hard_width);
// Breaks a colour-tagged text to the screen width and prints each line as a
// message on the channel.
void print_message_lines(const std::string& text, int channel);
