// The pager for long texts with colour mark-up: help pages, the character
// screens, the dungeon overview and the start-up errors.
// No header of its own: these are the methods of formatted_scroller, declared
// with the menu classes in menus/menu.h.
#include <algorithm>

#include "config/macro.h"
#include "foundation/defines.h"
#include "foundation/state.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "menus/menu.h"

REVISION("$Rev: 9986 $");

formatted_scroller::formatted_scroller() : Menu(MENU_MULTI_SELECT, "", true)
{
    // Lines keep their own colours.
    set_menu_highlighter(nullptr);
}

formatted_scroller::formatted_scroller(int flags, const std::string& text) : Menu(flags, "", true)
{
    set_menu_highlighter(nullptr);
    add_text(text);
}

// Frees the text that add_formatted_line allocated for each entry. The data pointer has no type of
// its own, so data set on an entry of this pager must be a formatted_text made with new, or null.
// Clearing it leaves no stale pointer in the entry.
formatted_scroller::~formatted_scroller()
{
    for (MenuEntry* entry : entries)
    {
        delete static_cast<formatted_text*>(entry->data);
        entry->data = nullptr;
    }
}

// Stores its own copy of the line, so the caller's may go away. A hotkey of 0 means none.
void formatted_scroller::add_formatted_line(const formatted_text& line, int hotkey)
{
    MenuEntry* entry = new MenuEntry("", MENU_LEVEL_ITEM, 0, 0);
    entry->data = new formatted_text(line);
    if (hotkey)
    {
        if (std::find(entry->hotkeys.begin(), entry->hotkeys.end(), hotkey) == entry->hotkeys.end())
            entry->hotkeys.push_back(hotkey);
        entry->quantity = 1;
    }
    menu_add_entry(entry);
}

// Sets no data, which makes draw_entry leave this line to the base menu.
void formatted_scroller::add_text_line(const std::string& text, int hotkey)
{
    MenuEntry* entry = new MenuEntry(text, MENU_LEVEL_ITEM, 0, 0);
    if (hotkey)
        entry->hotkeys.push_back(hotkey);
    menu_add_entry(entry);
}

void formatted_scroller::add_text(const std::string& text)
{
    size_t start = 0;
    // The rest after the last line feed is added even when empty: "a\nb" gives two entries, "a\n"
    // gives "a" and an empty one, and an empty text gives one empty entry. Each line is parsed by
    // its own call, so a colour left open in one does not run on into the next.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        add_formatted_line(
            parse_formatted_text(text.substr(start, nl - start), true, nullptr, LIGHTGREY));
    add_formatted_line(parse_formatted_text(text.substr(start), true, nullptr, LIGHTGREY));
}

void formatted_scroller::draw_entry(int index, const MenuEntry& entry)
{
    if (yorel_state.doing_prev_cmd_again)
        return;
    if (!entry.data)
    {
        Menu::draw_entry(index, entry);
        return;
    }
    set_text_colour(LIGHTGREY);
    formatted_display(*static_cast<const formatted_text*>(entry.data));
}

bool formatted_scroller::is_barrier(int index) const
{
    // An index outside the list counts as no barrier, so the range is tested before the entry is
    // read.
    return index >= 0 && index < static_cast<int>(entries.size())
           && entries[index]->level == MENU_LEVEL_TITLE;
}

bool formatted_scroller::jump_to(int index)
{
    // Entry index goes on the second line of the page, leaving the line before it in view: index
    // 12 sets first_visible to 11. Asking for 12 again finds it in place and reports no move.
    if (index == first_visible + 1)
        return false;
    first_visible = index == 0 ? 0 : index - 1;
    return true;
}

bool formatted_scroller::jump_to_hotkey(int key)
{
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const std::vector<int>& keys = entries[i]->hotkeys;
        // The first entry with the key wins, and the search ends there even if the page need not
        // move.
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            return jump_to(static_cast<int>(i));
    }
    return false;
}

// Paging never brings a barrier into view from below, and never moves up
// while a barrier heads the page or stands just above it.
bool formatted_scroller::next_page()
{
    const int count = static_cast<int>(entries.size());
    if (first_visible + page_size >= count)
        return false;
    const int old = first_visible;
    // Moves line by line so that a barrier can stop it part way. With 50 lines and pages of 20,
    // the first page starts at 0, the next at 20 and the last at 30, which keeps the last page
    // full.
    for (int n = 0; n < page_size; ++n)
    {
        const int bottom = first_visible + page_size;
        if (bottom >= count || is_barrier(bottom))
            break;
        ++first_visible;
    }
    return first_visible != old;
}

bool formatted_scroller::next_line()
{
    // The index of the line just below the page, the one that a step down would bring into view.
    const int bottom = first_visible + page_size;
    if (bottom >= static_cast<int>(entries.size()) || is_barrier(bottom))
        return false;
    ++first_visible;
    return true;
}

bool formatted_scroller::previous_page()
{
    if (entries.empty() || is_barrier(first_visible))
        return false;
    const int old = first_visible;
    for (int n = 0; n < page_size; ++n)
    {
        if (first_visible <= 0 || is_barrier(first_visible - 1))
            break;
        --first_visible;
    }
    return first_visible != old;
}

bool formatted_scroller::previous_line()
{
    if (first_visible <= 0 || is_barrier(first_visible - 1) || is_barrier(first_visible))
        return false;
    --first_visible;
    return true;
}

bool formatted_scroller::handle_key(int key)
{
    // Both records are taken before the filter runs, so they hold the key as it was pressed.
    // last_key keeps only the low eight bits, closing_key the whole value.
    last_key = key & 0xFF;
    closing_key = key;
    if (key_filter_callback)
        key = key_filter_callback(key);

    const int count = static_cast<int>(entries.size());
    bool moved = false;
    switch (key)
    {
    // A filter can return 0 to have the key ignored: the pager stays open and draws nothing.
    case 0:
        return true;
    case -1:
    case ESCAPE:
    case MOUSE_KEY_CMD:
        return false;
    case ' ':
    case '\'':
    case '+':
    case '=':
    case '>':
    case CK_PGDN:
    case MOUSE_KEY_SCROLL_DOWN:
    case MOUSE_KEY_CLICK:
        moved = next_page();
        break;
    case '-':
    case ';':
    case '<':
    case CK_PGUP:
    case MOUSE_KEY_SCROLL_UP:
        moved = previous_page();
        break;
    case CK_ENTER:
    case CK_DOWN:
        moved = next_line();
        break;
    case CK_UP:
        moved = previous_line();
        break;
    case CK_HOME:
        moved = jump_to(0);
        break;
    case CK_END:
        if (count - page_size + 1 > first_visible)
            moved = jump_to(count - page_size + 1);
        break;
    default:
        if (has_flag(MENU_SINGLE_SELECT))
        {
            select_by_key(key, -1);
            update_selection();
            // In single-select mode a key that picks an entry closes the pager.
            if (!selected_entries.empty())
                return false;
        }
        else
            moved = jump_to_hotkey(key);
        break;
    }

    if (moved)
    {
        redraw();
        return true;
    }
    // With easy exit, any key that does not move the text closes the pager.
    return !has_flag(MENU_EASY_EXIT);
}
