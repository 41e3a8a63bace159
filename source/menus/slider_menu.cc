// Slider menus (one highlighted entry in a band of rows, with a type-ahead
// search; the new-game choice screens) and toggle menus (lines with two
// texts that a key swaps at once; the spell list).
#include <algorithm>

#include "config/macro.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "menus/menu.h"

REVISION("$Rev: 9987 $");

time_t time_now_seconds() { return time(nullptr); }

// The search reads the time through this pointer, so another clock can be put in its place.
time_t (*slider_search_clock)() = time_now_seconds;

namespace
{
namespace
{
struct cursor_hider
{
    // The initializer runs before the constructor's body, so this holds the state from before the
    // cursor was hidden.
    bool was_on = cursor_enabled();
    cursor_hider() { set_cursor_enabled(false); }
    ~cursor_hider() { set_cursor_enabled(was_on); }
};
} // namespace
} // namespace

slider_menu::slider_menu(int flags) : Menu(flags, "", true)
{
    less_text = formatted_text_from_text("<---- More", DARKGREY);
    bottom_row = screen_rows();
    set_menu_more(formatted_text_from_text("More ---->", DARKGREY));
}

void slider_menu::set_slider_limits(int top, int bottom)
{
    top_row = top;
    bottom_row = bottom;
}

// The text is only stored here; slider_show looks for it when it next runs.
void slider_menu::set_slider_search(const std::string& text) { search_text = text; }

MenuEntry* slider_menu::slider_selected_entry() const
{
    if (selected_index < 0 || selected_index >= static_cast<int>(entries.size()))
        return nullptr;
    return entries[selected_index];
}

// A slider never ends by paging.
bool slider_menu::has_flag(int mask) const
{
    if (mask & MENU_EASY_EXIT)
        return false;
    return Menu::has_flag(mask);
}

int slider_menu::entry_colour(int index, const MenuEntry& entry) const
{
    const int colour = Menu::entry_colour(index, entry);
    // The test for a negative index keeps anything drawn with index -1 from looking highlighted
    // while nothing is selected, since that is -1 too.
    if (index < 0 || index != selected_index)
        return colour;
    return colour == WHITE ? YELLOW : WHITE;
}

void slider_menu::draw_entry_body(int index, const MenuEntry& entry)
{
    Menu::draw_entry_body(index, entry);
    // Blanks fill the rest of the row so that a shorter entry covers a longer one after scrolling.
    // With 80 columns and the cursor at 41, 39 blanks reach column 79 and the last column stays
    // free.
    const int x = wherex();
    if (x < screen_columns())
        text_printf("%-*s", screen_columns() - x, "");
}

void slider_menu::slider_layout(int depth)
{
    // Showing entry 0 costs no more than the less line.
    if (first_visible == 1 && selected_index == 1)
        first_visible = 0;
    show_less = first_visible != 0;
    // Both limits of the band are inclusive, and the title and the less and more lines each cost a
    // row. For rows 5 to 15 with a title and 30 entries, the top of the list gives 15 - 5 - 1 + 1
    // = 10, less 1 for the more line: 9 entries on rows 6 to 14. Scrolled down, the less line
    // takes row 6 and 8 entries remain.
    int page = bottom_row - top_row - (title_entry ? 1 : 0) + (first_visible == 0 ? 1 : 0);
    show_more = first_visible + page < static_cast<int>(entries.size());
    if (show_more)
        --page;
    // A band too small for one line still shows one.
    page_size = std::max(1, page);
    // The page may have shrunk and left the selection outside it. This method and
    // slider_scroll_into_view call each other, and the falling depth is what ends the exchange.
    if (selected_index != -1
        && (selected_index < first_visible || selected_index >= first_visible + page_size)
        && depth > 0)
    {
        slider_scroll_into_view(depth - 1);
    }
    entry_row = top_row + (title_entry ? 1 : 0) + (show_less ? 1 : 0);
}

bool slider_menu::slider_scroll_into_view(int depth)
{
    if (selected_index < 0 || selected_index >= static_cast<int>(entries.size()))
        return false;
    // The window moves just far enough. With a page of 8 starting at entry 3, selecting entry 20
    // moves the start to 20 - 8 + 1 = 13. The result tells the caller whether a full redraw is
    // needed.
    const int old = first_visible;
    if (selected_index < first_visible)
        first_visible = selected_index;
    else if (selected_index >= first_visible + page_size)
        first_visible = std::max(0, selected_index - page_size + 1);
    if (depth > 0)
        slider_layout(depth - 1);
    return first_visible != old;
}

bool slider_menu::slider_move_to(int index)
{
    const int count = static_cast<int>(entries.size());
    if (count == 0)
        return false;
    // Without the no-wrap flag the index goes round: among 10 entries, -1 becomes 9 and 12 becomes
    // 2. With the flag it stops at the first or last entry.
    if (index < 0)
        index = has_flag(MENU_NO_WRAP) ? 0 : (index % count + count) % count;
    else if (index >= count)
        index = has_flag(MENU_NO_WRAP) ? count - 1 : index % count;

    const int old = selected_index;
    selected_index = index;
    // If the target is already in view, repainting the old and the new line is enough to move the
    // highlight.
    if (old != index && index >= first_visible && index < first_visible + page_size)
    {
        draw_entry_at(old);
        draw_entry_at(index);
    }
    return slider_scroll_into_view(3);
}

bool slider_menu::next_page()
{
    // Moving by page or line drops the typed text, so the next letter starts a new search.
    search_text.clear();
    return slider_move_to(selected_index + page_size);
}

bool slider_menu::next_line()
{
    search_text.clear();
    return slider_move_to(selected_index + 1);
}

bool slider_menu::previous_page()
{
    search_text.clear();
    return slider_move_to(selected_index - page_size);
}

bool slider_menu::previous_line()
{
    search_text.clear();
    return slider_move_to(selected_index - 1);
}

int slider_menu::find_search_text() const
{
    const std::string wanted = lowercase_string(search_text);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const std::string text = lowercase_string(entries[i]->display_text());
        const size_t start = text.find_first_not_of(' ');
        // The text must stand at the entry's first character that is not a blank, in either case
        // of letters: "elf" finds "  Elf" but not "Half-Elf". The first such entry wins.
        if (start != std::string::npos && text.find(wanted) == start)
            return static_cast<int>(i);
    }
    return -1;
}

int slider_menu::filter_key_after(int key)
{
    const time_t now = slider_search_clock();
    // The clock counts whole seconds, so a difference of 1 still continues the word and 2 starts a
    // new one.
    if (now - search_time > 1)
        search_text.clear();
    search_time = now;
    if (key > 0 && key < 256)
        search_text += static_cast<char>(key);
    const int found = find_search_text();
    // slider_move_to has already repainted a target that was in view, so the whole band is redrawn
    // only if it scrolled.
    if (found != -1 && slider_move_to(found))
        redraw();
    return key;
}

// Choosing by hotkey is switched off: the choice is the highlighted entry, which slider_show
// collects at the end.
void slider_menu::select_by_key(int, int) {}

bool slider_menu::handle_key(int key)
{
    if (key == ESCAPE || key == '\t')
    {
        // The position is remembered so that the next slider_show can start there. The selection
        // is dropped before the old line is drawn, which paints it without the highlight, and
        // slider_show then finds no entry to return.
        remembered_index = selected_index;
        const int old = selected_index;
        selected_index = -1;
        draw_entry_at(old);
        selected_entries.clear();
        search_text.clear();
        last_key = key & 0xFF;
        return false;
    }
    // Only a slider that does not wrap can be left this way, and only from its first entry;
    // elsewhere these keys go to the base menu.
    if (has_flag(MENU_NO_WRAP) && selected_index == 0
        && (key == CK_UP || key == CK_PGUP || key == ';' || key == '<'))
    {
        // The player leaves the slider upwards.
        remembered_index = 0;
        selected_index = -1;
        draw_entry_at(0);
        search_text.clear();
        return false;
    }
    return Menu::handle_key(key);
}

void slider_menu::redraw()
{
    goto_region_xy(1, top_row, TEXT_REGION_CRT);
    if (title_entry)
        write_title();
    entry_row = top_row + (title_entry ? 1 : 0) + (show_less ? 1 : 0);

    if (show_less)
    {
        goto_region_xy(1, std::max(1, entry_row - 1), TEXT_REGION_CRT);
        if (first_visible <= 0)
            set_text_colour(LIGHTGREY);
        else
            formatted_display(less_text);
        clear_to_line_end();
    }
    entry_display->set_first_row(top_row + 1);

    const int count = static_cast<int>(entries.size());
    const int end = std::min(count, first_visible + page_size);
    for (int i = first_visible; i < end; ++i)
        draw_entry_at(i);

    set_text_colour(LIGHTGREY);
    // Rows below the last entry are blanked, so nothing from an earlier drawing remains when the
    // list is shorter than the page.
    for (int i = end; i < first_visible + page_size; ++i)
    {
        goto_region_xy(1, i + entry_row - first_visible, TEXT_REGION_CRT);
        text_printf("%-*s", std::max(0, screen_columns() - 2), "");
    }

    if (show_more)
    {
        goto_region_xy(1, page_size + entry_row, TEXT_REGION_CRT);
        if (end < count || Menu::has_flag(MENU_ALWAYS_MORE))
            entry_display->draw_more();
        else
            set_text_colour(LIGHTGREY);
        clear_to_line_end();
    }
}

void slider_menu::slider_display()
{
    // The layout comes first, while the selection still counts, so the page drawn without a
    // highlight is the one that holds it.
    slider_layout(3);
    if (selected_index != -1)
        remembered_index = selected_index;
    selected_index = -1;
    redraw();
}

std::vector<MenuEntry*> slider_menu::slider_show()
{
    cursor_hider hide;
    selected_entries.clear();
    if (selected_index == -1)
        selected_index = remembered_index;
    // The layout must come before the search, because slider_move_to relies on the page size. A
    // match then replaces the remembered position.
    slider_layout(3);
    if (!search_text.empty())
    {
        const int found = find_search_text();
        if (found != -1)
            slider_move_to(found);
    }
    slider_scroll_into_view(3);
    run_key_loop();
    // After an escape nothing is selected, and the list returned is empty.
    if (MenuEntry* entry = slider_selected_entry())
        selected_entries.push_back(entry);
    return selected_entries;
}

// ---------------------------------------------------------------------------
// Toggle menus.

ToggleableMenuEntry::ToggleableMenuEntry(const std::string& markup, const std::string& alt,
                                         int level, int quantity, int hotkey)
    : MarkupMenuEntry(markup, level, quantity, hotkey), alt_markup_text(alt)
{
}

ToggleableMenuEntry::~ToggleableMenuEntry() = default;

void ToggleableMenuEntry::toggle()
{
    // The shown text is copied before take_markup replaces it. Toggling twice brings back the
    // first text.
    const std::string shown = markup();
    take_markup(alt_markup_text);
    alt_markup_text = shown;
}

ToggleableMenu::ToggleableMenu(int flags, const std::string& kind_tag, bool text_only)
    : Menu(flags, kind_tag, text_only)
{
}

int ToggleableMenu::filter_key_before(int key)
{
    if (std::find(toggle_keys.begin(), toggle_keys.end(), key) == toggle_keys.end())
        return key;
    for (MenuEntry* entry : entries)
        if (ToggleableMenuEntry* line = dynamic_cast<ToggleableMenuEntry*>(entry))
            line->toggle();
    // The cast gives null both for a title of another kind and for a missing one, so neither needs
    // a test of its own.
    if (ToggleableMenuEntry* title = dynamic_cast<ToggleableMenuEntry*>(title_entry))
        title->toggle();
    redraw();
    // 0 is returned in place of the key, since the toggle has already used it.
    return 0;
}
