/*
 * Runs full-screen text menus: draws entries a page at a time, lets keys page through or mark
 * them, and returns the marked ones. menu_show clears or keeps the old marks and sets the page
 * size, then run_key_loop draws and passes each key to handle_key until that answers false. Marks
 * live in the entries as selected_quantity; update_selection copies the marked entries into
 * selected_entries, the list the caller receives, so it has to run after marks change. The menu
 * owns its entries, titles, highlighter and display object and deletes them.
 */
#include "menus/menu.h"

#include <algorithm>
#include <cstdio>

#include "config/console_input.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"

REVISION("$Rev: 9983 $");

static bool is_digit_key(int key) { return key >= '0' && key <= '9'; }

// The text cursor is hidden while a menu runs and shown again however the
// menu ends.
namespace
{
namespace
{
struct cursor_hider
{
    // The member is initialised before the constructor body runs, so it holds the state from
    // before the hiding. A cursor that was already hidden therefore stays hidden.
    bool was_on = cursor_enabled();
    cursor_hider() { set_cursor_enabled(false); }
    ~cursor_hider() { set_cursor_enabled(was_on); }
};
} // namespace

// The write position, put back when the scope ends.
struct cursor_keeper
{
    int x = wherex();
    int y = wherey();
    ~cursor_keeper() { goto_region_xy(x, y); }
};

// Mouse mode 5 for the length of one key, the old mode back afterwards.
struct mouse_mode_keeper
{
    // Read before the constructor body changes mouse_mode; otherwise the destructor would put the
    // new mode back.
    int old = mouse_mode;
    mouse_mode_keeper() { mouse_mode = MOUSE_ANY_KEY; }
    ~mouse_mode_keeper() { mouse_mode = old; }
};
} // namespace

// ---------------------------------------------------------------------------
// Entries.

MenuEntry::MenuEntry(const std::string& text, int level, int quantity, int hotkey)
    : text(text), quantity(quantity), level(level)
{
    colour = level == MENU_LEVEL_ITEM ? LIGHTGREY : level == MENU_LEVEL_SUBTITLE ? BLUE : WHITE;
    // Hotkey 0 stands for none: the entry then shows no letter and no key picks it.
    if (hotkey)
        hotkeys.push_back(hotkey);
}

MenuEntry::~MenuEntry() = default;

// Gives the same five characters that display_text puts before the text, such as " a - ", for
// entries that build their line from pieces.
std::string MenuEntry::hotkey_head() const
{
    if (level != MENU_LEVEL_ITEM || hotkeys.empty())
        return "";
    return std::string(" ") + static_cast<char>(hotkeys[0]) + " - ";
}

std::string MenuEntry::display_text() const
{
    if (level != MENU_LEVEL_ITEM || hotkeys.empty())
        return text;
    // A line of at most 299 characters, however long the text.
    char line[300];
    snprintf(line, sizeof line, " %c - %s", static_cast<char>(hotkeys[0]), text.c_str());
    return line;
}

formatted_text MenuEntry::display_line(int) const
{
    return formatted_text_from_text(display_text());
}

MarkupMenuEntry::MarkupMenuEntry(const std::string& markup, int level, int quantity, int hotkey)
    : MenuEntry("", level, quantity, hotkey)
{
    take_markup(markup);
}

MarkupMenuEntry::~MarkupMenuEntry() = default;

// Keeps two forms of the line: the markup for drawing and the plain text for display_text and
// filter_text, so patterns are matched against what the player reads and not against tags.
void MarkupMenuEntry::take_markup(const std::string& markup)
{
    markup_text = markup;
    text = formatted_plain_text(parse_formatted_text(markup_text));
}

formatted_text MarkupMenuEntry::display_line(int colour) const
{
    // The head is added outside the markup parse, so a hotkey such as '<' is not read as the start
    // of a tag.
    formatted_text line = formatted_text_from_text(hotkey_head());
    formatted_text_append(line, parse_formatted_text(markup_text, true, nullptr, colour));
    return line;
}

int MenuEntry::option_colour() const { return entry_matches_pattern(display_text(), "", kind_tag); }

// An entry with quantity 0, such as a line of plain text, never counts as selected.
bool MenuEntry::is_selected() const { return selected_quantity > 0 && quantity != 0; }

// A selected entry is cleared whatever `wanted` is. Otherwise -1 takes the full quantity: with
// quantity 5, -1 selects 5 and 3 selects 3, and a second call of either kind goes back to 0.
void MenuEntry::toggle_selected(int wanted)
{
    if (is_selected())
        selected_quantity = 0;
    else if (quantity != 0)
        selected_quantity = wanted == -1 ? quantity : wanted;
}

std::string MenuEntry::filter_text() const { return display_text(); }

bool MenuEntry::gather_vezaz(std::vector<menu_tile>&) const { return false; }

// ---------------------------------------------------------------------------
// Construction and set-up.

Menu::Menu(int new_flags, const std::string& tag, bool text_only) : kind_tag(tag)
{
    more_text = formatted_text_from_text("-more-", BLUE);
    entry_highlighter = new MenuHighlighter;
    if (text_only)
        entry_display = new MenuDisplayText(this);
    else
        entry_display = new MenuDisplayTile(this);
    entry_display->set_columns(1);
    set_menu_flags(new_flags, true);
}

// Turns a coloured text into a menu of plain lines, the first of which becomes the title. No
// selection flag is set, so a key that is not a paging command ends the menu.
Menu::Menu(const formatted_text& text)
{
    more_text = formatted_text_from_text("-more-", BLUE);
    entry_highlighter = new MenuHighlighter;
    entry_display = new MenuDisplayText(this);
    entry_display->set_columns(1);
    flags = MENU_EASY_EXIT;

    // Holds text whose newline has not come yet. For "one\ntw" followed by "o\n", the first piece
    // adds the line "one" and leaves "tw" here, and the second completes "two".
    std::string lines;
    int colour = LIGHTGREY;
    int first_colour = LIGHTGREY;
    for (const formatted_op& op : text.ops)
    {
        if (op.type == FTO_COLOUR)
            colour = op.x;
        else if (op.type == FTO_TEXT)
        {
            lines += op.text;
            // A line takes the colour in force at its first visible
            // character; one that only starts after a newline takes it once
            // the lines before have been added.
            const size_t first = lines.find_first_not_of(" \t\r\n");
            const bool newline_first = first != std::string::npos && lines.find('\n') < first;
            if (first != std::string::npos && !newline_first)
                first_colour = colour;
            add_formatted_lines(first_colour, colour, lines, true);
            if (newline_first)
                first_colour = colour;
        }
    }
    // Adds the last line when the text does not end in a newline.
    add_formatted_lines(first_colour, colour, lines, false);
}

void Menu::add_formatted_lines(int first_colour, int next_colour, std::string& lines,
                               bool wait_for_newline)
{
    if (lines.empty() || (wait_for_newline && lines.find('\n') == std::string::npos))
        return;

    // Empty pieces between newlines stay; the rest after the last one only
    // when it is not empty.
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t nl; (nl = lines.find('\n', start)) != std::string::npos; start = nl + 1)
        pieces.push_back(lines.substr(start, nl - start));
    if (start < lines.size())
        pieces.push_back(lines.substr(start));

    // The piece after the last newline is unfinished. It goes back to the caller through `lines`
    // so that the next piece of text can continue it.
    if (wait_for_newline && lines.back() != '\n')
    {
        lines = pieces.back();
        pieces.pop_back();
    }
    else
        lines.clear();

    for (size_t i = 0; i < pieces.size(); ++i)
    {
        std::string piece = pieces[i];
        trim_string_right(piece);
        // Quantity 0 and no hotkey keep text lines from being selected.
        MenuEntry* entry = new MenuEntry(piece, MENU_LEVEL_ITEM, 0, 0);
        // Only the first line can have begun in an earlier colour; the others start in the current
        // one.
        entry->colour = i == 0 ? first_colour : next_colour;
        if (!title_entry)
            set_menu_title(entry, true);
        else
            menu_add_entry(entry);
    }
}

Menu::~Menu()
{
    for (MenuEntry* entry : entries)
        delete entry;
    delete title_entry;
    // Both title slots may hold the same entry, which must be deleted only once.
    if (second_title_entry != title_entry)
        delete second_title_entry;
    delete entry_highlighter;
    delete entry_display;
}

void Menu::set_menu_flags(int new_flags, bool honour_options)
{
    flags = new_flags;
    // The option can add easy exit but never removes it from flags that already ask for it.
    if (honour_options && options.easy_exit_menu)
        flags |= MENU_EASY_EXIT;
}

void Menu::set_menu_title(MenuEntry* entry, bool first)
{
    MenuEntry*& slot = first ? title_entry : second_title_entry;
    // The entry being replaced is deleted unless it is the new one or the other slot still holds
    // it.
    if (slot != entry && slot != (first ? second_title_entry : title_entry))
        delete slot;
    slot = entry;
    if (entry)
        entry->level = MENU_LEVEL_TITLE;
}

void Menu::set_menu_more(const formatted_text& more) { more_text = more; }

void Menu::set_menu_max_page_size(int lines) { max_page_size = lines; }

// The menu takes ownership and deletes the old highlighter. Null is allowed and leaves the colours
// to the entries.
void Menu::set_menu_highlighter(MenuHighlighter* highlighter)
{
    if (entry_highlighter != highlighter)
        delete entry_highlighter;
    entry_highlighter = highlighter;
}

void Menu::menu_add_entry(MenuEntry* entry)
{
    // The menu's own tag replaces whatever the entry had, so option_colour looks up patterns for
    // this menu.
    entry->kind_tag = kind_tag;
    entries.push_back(entry);
}

std::vector<MenuEntry*> Menu::selected_entries_now() const
{
    // The result follows the order of the menu, not the order in which entries were picked.
    std::vector<MenuEntry*> now;
    for (MenuEntry* entry : entries)
        if (entry->is_selected())
            now.push_back(entry);
    return now;
}

void Menu::update_selection() { selected_entries = selected_entries_now(); }

void Menu::deselect_all(bool redraw_lines)
{
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i]->level != MENU_LEVEL_ITEM)
            continue;
        // A wanted quantity of 0 clears a selected entry and leaves an unselected one at 0, so the
        // toggle works as a plain reset.
        entries[i]->toggle_selected(0);
        if (redraw_lines)
            draw_entry_at(static_cast<int>(i));
    }
}

// ---------------------------------------------------------------------------
// Drawing.

bool Menu::has_flag(int mask) const { return (flags & mask) == mask; }

int Menu::entry_colour(int, const MenuEntry& entry) const
{
    if (entry_highlighter)
    {
        // An answer of -1 means that the highlighter has no colour for this entry.
        const int colour = entry_highlighter->entry_colour(entry);
        if (colour != -1)
            return colour;
    }
    return entry.colour;
}

void Menu::draw_selection_count(int count, bool force)
{
    if (!force && !has_flag(MENU_MULTI_SELECT))
        return;
    // With a count of 0 and no callback the suffix stays empty; drawing it still matters, because
    // the padding wipes an earlier count. The callback reads selected_entries, so update_selection
    // has to come first.
    std::string suffix;
    if (selection_text_callback)
        suffix = selection_text_callback(selected_entries);
    else if (count > 0)
    {
        char text[100];
        snprintf(text, sizeof text, "  (%d item%s)  ", count, count > 1 ? "s" : "");
        suffix = text;
    }
    draw_title_suffix(suffix, true);
}

void Menu::draw_entry_at(int index)
{
    // Callers pass any index, on the page or not, and lines that are not visible are skipped here.
    if (index < first_visible || index >= first_visible + page_size
        || index >= static_cast<int>(entries.size()) || yorel_state.doing_prev_cmd_again)
    {
        return;
    }
    // With entries starting on row 2 and entry 10 at the top, entry 12 goes to row 4.
    goto_region_xy(1, index + entry_row - first_visible, TEXT_REGION_CRT);
    draw_entry(index, *entries[index]);
}

void Menu::draw_entry(int index, const MenuEntry& entry)
{
    if (yorel_state.doing_prev_cmd_again)
        return;
    // The callback replaces the standard drawing; it can call draw_entry_body to get it back.
    if (draw_entry_callback)
        draw_entry_callback(index, entry);
    else
        draw_entry_body(index, entry);
}

void Menu::draw_entry_body(int index, const MenuEntry& entry)
{
    entry_display->draw_item(index, entry);
}

void Menu::draw_title()
{
    if (!title_entry)
        return;
    goto_region_xy(1, 1, TEXT_REGION_CRT);
    write_title();
}

void Menu::write_title()
{
    const MenuEntry* title = title_entry;
    if (title_toggle && active_title != 0)
    {
        const MenuEntry* title2 = second_title_entry;
        // A menu that sets title_toggle must have a second title before the player can switch to
        // it.
        ASSERT(title2);
        title = title2;
    }
    if (!title)
        return;

    set_text_colour(entry_colour(-1, *title));
    text_printf("%s", title->display_text().c_str());

    if (has_flag(MENU_PAGE_NUMBERS) && page_size > 0)
    {
        const unsigned count = static_cast<unsigned>(entries.size());
        const unsigned size = static_cast<unsigned>(page_size);
        // The count of 0 is handled apart because count - 1 would wrap round in unsigned
        // arithmetic. 25 entries at 10 a page give 24 / 10 + 1 = 3 pages.
        const int pages = count == 0 ? 1 : static_cast<int>((count - 1) / size + 1);
        int page = first_visible / page_size + 1;
        // After scrolling by lines the top need not be a multiple of the page size. With entry 15
        // of 25 at the top, the division gives page 2, but the end is in view, so page 3 is shown.
        if (first_visible + page_size >= static_cast<int>(entries.size()))
            page = pages;
        text_printf(" (page %d of %d)", page, pages);
    }

    // The blanks wipe the rest of the row, and the cursor then returns to the end of the title,
    // where draw_title_suffix starts writing.
    cursor_keeper keep;
    const int room = screen_columns() - wherex();
    if (room > 0)
        text_printf("%-*s", room, "");
}

bool Menu::draw_title_suffix(const std::string& suffix, bool title_first)
{
    if (yorel_state.doing_prev_cmd_again)
        return true;
    cursor_keeper keep;
    if (title_first)
        draw_title();
    const int x = wherex();
    if (x > screen_columns() || x <= 0)
        return false;
    // Column x itself is free, hence the + 1: on 80 columns with the cursor at 30 there is room
    // for 51 characters. The resize below both cuts a long suffix and pads a short one.
    const size_t room = static_cast<size_t>(screen_columns() - x + 1);
    std::string text = suffix;
    text.resize(room, ' ');
    text_printf("%s", text.c_str());
    return true;
}

bool Menu::draw_title_suffix(const formatted_text& suffix, bool title_first)
{
    if (yorel_state.doing_prev_cmd_again)
        return true;
    cursor_keeper keep;
    if (title_first)
        draw_title();
    const int x = wherex();
    if (x > screen_columns() || x <= 0)
        return false;
    const int room = screen_columns() - x + 1;
    const int length = formatted_text_length(suffix);
    // Coloured text cannot simply be resized like a string, so cutting and padding are separate
    // steps here.
    if (length > room)
        formatted_display(formatted_text_substr(suffix, 0, static_cast<size_t>(room)));
    else
    {
        formatted_display(suffix);
        text_printf("%*s", room - length, "");
    }
    return true;
}

void Menu::redraw()
{
    if (yorel_state.doing_prev_cmd_again)
        return;
    clear_screen();
    draw_title();
    draw_selection_count(static_cast<int>(selected_entries.size()), false);
    // Set before the lines are drawn, because draw_entry_at computes its rows from it.
    entry_row = title_entry ? 2 : 1;
    entry_display->set_first_row(entry_row);
    const int end = std::min(static_cast<int>(entries.size()), first_visible + page_size);
    for (int i = first_visible; i < end; ++i)
        draw_entry_at(i);
    if (end < static_cast<int>(entries.size()) || has_flag(MENU_ALWAYS_MORE))
        entry_display->draw_more();
}

// ---------------------------------------------------------------------------
// Paging.

bool Menu::next_page()
{
    // Stops once the last entry is in view. With 25 entries and 10 a page the top goes 0, 10, 20
    // and then stays.
    if (first_visible + page_size >= static_cast<int>(entries.size()))
        return false;
    first_visible += page_size;
    return page_size != 0;
}

bool Menu::next_line()
{
    if (first_visible + page_size >= static_cast<int>(entries.size()))
        return false;
    ++first_visible;
    return true;
}

bool Menu::previous_page()
{
    if (first_visible <= 0)
        return false;
    const int old = first_visible;
    // Near the top the step is shortened: from entry 5 with 10 a page, the top becomes 0.
    first_visible = std::max(0, first_visible - page_size);
    return first_visible != old;
}

bool Menu::previous_line()
{
    if (first_visible <= 0)
        return false;
    --first_visible;
    return true;
}

// ---------------------------------------------------------------------------
// Selection.

int Menu::filter_key_before(int key) { return key; }

// Sees only keys that no menu command has taken, whereas filter_key_before can change a key before
// the commands are looked up.
int Menu::filter_key_after(int key) { return key; }

bool Menu::is_selectable(int index) const
{
    // No patterns means no restriction. In select_entry only the select-all walk asks this, so an
    // entry's own hotkey still works on one that no pattern fits.
    if (selectable_patterns.empty())
        return true;
    const std::string text = entries[index]->filter_text();
    for (const basic_text_pattern& pattern : selectable_patterns)
        if (pattern.matches(text))
            return true;
    return false;
}

bool Menu::is_entry_hotkey(int index, int key) const
{
    const MenuEntry& entry = *entries[index];
    bool match;
    // In a single-select menu only the first hotkey counts; otherwise any of the entry's hotkeys
    // will do.
    if (has_flag(MENU_SINGLE_SELECT))
        match = !entry.hotkeys.empty() && entry.hotkeys[0] == key;
    else
        match = std::find(entry.hotkeys.begin(), entry.hotkeys.end(), key) != entry.hotkeys.end();
    // With this flag the same letter can serve on several pages, since only the page in view
    // answers to it.
    if (match && has_flag(MENU_HOTKEYS_ON_PAGE))
    {
        const int end = std::min(static_cast<int>(entries.size()), first_visible + page_size);
        match = index >= first_visible && index < end;
    }
    return match;
}

// Index -1 stands for all selectable items, a subtitle for the items after it, and an item for
// itself. All of them toggle, so entries already selected are cleared; quantity 0 therefore clears
// without selecting anything.
void Menu::select_entry(int index, int quantity)
{
    const int count = static_cast<int>(entries.size());
    if (index == -1)
    {
        if (!has_flag(MENU_MULTI_SELECT))
            return;
        for (int i = 0; i < count; ++i)
        {
            const MenuEntry& entry = *entries[i];
            if (entry.level != MENU_LEVEL_ITEM || entry.hotkeys.empty())
                continue;
            if (is_entry_hotkey(i, entry.hotkeys[0]) && is_selectable(i))
            {
                last_selected_index = i;
                entries[i]->toggle_selected(quantity);
                draw_entry_at(i);
            }
        }
        return;
    }
    if (index < 0 || index >= count)
        return;

    if (entries[index]->level == MENU_LEVEL_SUBTITLE && has_flag(MENU_MULTI_SELECT))
    {
        // Every later item, past further subtitles too.
        for (int i = index + 1; i < count; ++i)
        {
            const MenuEntry& entry = *entries[i];
            if (entry.level != MENU_LEVEL_ITEM || entry.hotkeys.empty())
                continue;
            if (is_entry_hotkey(i, entry.hotkeys[0]))
            {
                last_selected_index = i;
                entries[i]->toggle_selected(quantity);
                draw_entry_at(i);
            }
        }
    }
    else if (entries[index]->level == MENU_LEVEL_ITEM
             && (has_flag(MENU_SINGLE_SELECT) || has_flag(MENU_MULTI_SELECT)))
    {
        last_selected_index = index;
        entries[index]->toggle_selected(quantity);
        draw_entry_at(index);
    }
}

void Menu::select_by_key(int key, int quantity)
{
    cursor_keeper keep;
    if (key == ',' || key == '*')
    {
        select_entry(-1, quantity);
        return;
    }
    // Quantity 0 turns the select-all walk into a deselect-all for the entries it reaches.
    if (key == '-')
    {
        select_entry(-1, 0);
        return;
    }
    // From the page shown to the end, then from the top; an entry's own key
    // ends the walk at that entry, a shared key toggles every carrier.
    const int count = static_cast<int>(entries.size());
    for (int n = 0; n < count; ++n)
    {
        // With 25 entries and entry 20 at the top, the walk goes 20 to 24 and then 0 to 19, so a
        // match in view is preferred to one above it.
        const int i = (first_visible + n) % count;
        if (!is_entry_hotkey(i, key))
            continue;
        select_entry(i, quantity);
        if (!entries[i]->hotkeys.empty() && entries[i]->hotkeys[0] == key)
            break;
    }
}

// Asks for a pattern on the title row and toggles each matching item with its full quantity. False
// tells handle_key to end the menu, which happens at the first match in a single-select menu; a
// cancelled or empty line changes nothing and goes on.
bool Menu::regex_filter()
{
    goto_region_xy(1, 1, TEXT_REGION_CRT);
    clear_to_line_end();
    set_text_colour(WHITE);
    text_printf("%s", "Select what? (regex) ");
    set_text_colour(LIGHTGREY);
    std::string line;
    if (read_line_with_prompt(line, 81, 80) != 0 || line.empty())
        return true;

    // A pattern that does not compile matches nothing.
    const basic_text_pattern pattern(line, true);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i]->level != MENU_LEVEL_ITEM || !pattern.matches(entries[i]->display_text()))
            continue;
        select_entry(static_cast<int>(i), -1);
        if (has_flag(MENU_SINGLE_SELECT))
        {
            update_selection();
            return false;
        }
    }
    update_selection();
    return true;
}

// ---------------------------------------------------------------------------
// The key loop.

bool Menu::handle_key(int key)
{
    // With nothing to page or pick, the first key of any kind ends the menu, and last_key keeps
    // its low byte for the caller.
    if (entries.empty())
    {
        last_key = key & 0xFF;
        return false;
    }
    // Handled before both key filters, which therefore never see these two keys while title
    // toggling is on.
    if (title_toggle && (key == '!' || key == '?'))
    {
        selected_entries.clear();
        active_title = (active_title + 1) % 2;
        cursor_keeper keep;
        draw_title();
        return true;
    }

    if (key_filter_callback)
        key = key_filter_callback(key);
    key = filter_key_before(key);

    const int count = static_cast<int>(entries.size());
    bool repaint = false, changed = false;
    switch (key)
    {
    // A filter can return 0 to swallow a key: the menu stays open and nothing is redrawn.
    case 0:
        return true;
    case CK_ENTER:
        return false;
    case ESCAPE:
    case MOUSE_KEY_CMD:
    case MENU_MOUSE_KEY_LEAVE:
        // Leaving this way returns an empty list even when entries are still marked; Enter keeps
        // the list.
        selected_entries.clear();
        last_key = key & 0xFF;
        return false;
    case ' ':
    case '\'':
    case '>':
    case CK_PGDN:
    case MENU_MOUSE_KEY_PAGE:
    case MOUSE_KEY_CLICK:
        repaint = true;
        changed = next_page();
        // At the end the list wraps to the top, unless wrapping is off or easy exit is on. Easy
        // exit leaves `changed` false so that the last line of this method can end the menu.
        if (!changed && !has_flag(MENU_EASY_EXIT) && !has_flag(MENU_NO_WRAP))
        {
            changed = first_visible != 0;
            first_visible = 0;
        }
        break;
    case '<':
    case ';':
    case CK_PGUP:
        repaint = true;
        changed = previous_page();
        break;
    case CK_DOWN:
        repaint = true;
        changed = next_line();
        break;
    case CK_UP:
        repaint = true;
        changed = previous_line();
        break;
    case CK_HOME:
        repaint = true;
        changed = first_visible != 0;
        first_visible = 0;
        break;
    case CK_END:
        repaint = true;
        if (first_visible < count - page_size + 1)
        {
            first_visible = count - page_size + 1;
            changed = true;
        }
        break;
    case '.':
        if (last_selected_index != -1)
        {
            // True when the last selected entry is on the bottom line: top 0, 10 lines and entry 9
            // give 1. The page turns first so that the next entry is in view when it is selected.
            if (first_visible + page_size - last_selected_index == 1)
            {
                next_page();
                repaint = true;
            }
            select_entry(last_selected_index + 1, -1);
            update_selection();
            changed = true;
        }
        break;
    case 6: // Ctrl-F
        if (has_flag(MENU_REGEX_FILTER))
        {
            if (!regex_filter())
                return false;
            repaint = changed = true;
        }
        break;
    default:
    {
        key = filter_key_after(key);
        last_key = key & 0xFF;
        // A menu without selection ends at any key that is no command, and last_key tells the
        // caller which one it was.
        if (!has_flag(MENU_SINGLE_SELECT) && !has_flag(MENU_MULTI_SELECT))
            return false;
        if (!has_flag(MENU_NO_QUANTITY) && is_digit_key(key))
        {
            // Typing 1 and 2 gives 12, and the next letter selects 12 of its entry. A prefix above
            // 999 starts afresh with the new digit, so it never has more than four digits.
            if (quantity_prefix > 999)
                quantity_prefix = -1;
            const int digit = key - '0';
            quantity_prefix = quantity_prefix == -1 ? digit : quantity_prefix * 10 + digit;
        }
        select_by_key(key, quantity_prefix);
        update_selection();
        // A single-select menu ends as soon as one entry is marked; a multi-select menu goes on
        // and updates its count.
        if (has_flag(MENU_SINGLE_SELECT) && selected_entries.size() == 1)
            return false;
        draw_selection_count(static_cast<int>(selected_entries.size()), false);
        // Digits that build a quantity do not end the menu, or no count could be typed in such a
        // menu.
        if (has_flag(MENU_ANY_KEY_ENDS) && !(is_digit_key(key) && !has_flag(MENU_NO_QUANTITY)))
            return false;
        break;
    }
    }

    if (last_selected_index != -1)
    {
        const int next = last_selected_index + 1;
        // The '.' command moves to the entry after the last selected one. When that would be a
        // subtitle or lie past the end, the position is forgotten and '.' does nothing.
        if (next >= static_cast<int>(entries.size()) || !entries[next]
            || entries[next]->level != MENU_LEVEL_ITEM)
        {
            last_selected_index = -1;
        }
    }
    // A quantity applies only to the key straight after its digits.
    if (!is_digit_key(key))
        quantity_prefix = -1;
    if (!repaint)
        return true;
    if (changed)
    {
        redraw();
        return true;
    }
    // Reached when a paging key could not move the page. With easy exit and nothing selected that
    // ends the menu, at the top as well as at the end.
    return !(selected_entries.empty() && has_flag(MENU_EASY_EXIT));
}

void Menu::run_key_loop()
{
    running = true;
    bool go_on = true;
    bool drawn = false;
    while (go_on && running)
    {
        // A held-back message is written at the next key wait, and writing it
        // shows the game layer over the menu: it goes out first and the menu
        // is drawn after it.
        if (!drawn || message_is_pending())
        {
            flush_pending_message();
            redraw();
            drawn = true;
        }
        // Lives until the end of this turn of the loop, so the mode also holds while handle_key
        // works on the key.
        mouse_mode_keeper mode;
        const int key = getch_default(cio_getch);
        go_on = handle_key(key);
    }
}

std::vector<MenuEntry*> Menu::menu_show(bool keep_selection)
{
    // Being a local object, it puts the cursor state back on every way out of this method.
    cursor_hider hide;
    if (keep_selection)
        update_selection();
    else
    {
        // Both steps are needed: the first clears the marks in the entries, the second the list
        // copied from them.
        deselect_all(false);
        selected_entries.clear();
    }
    // The title takes row 1. The page size below leaves that row and one at the bottom free, so 25
    // lines hold 23 entries under a title and 24 without one.
    entry_display->set_first_row(title_entry ? 2 : 1);
    // A window too small for one line still shows one line a page, so every
    // entry stays reachable.
    page_size = std::max(1, max_page_size - (title_entry ? 2 : 1));
    run_key_loop();
    // The pointers lead to entries the menu owns, so they are valid only while the menu exists.
    return selected_entries;
}
