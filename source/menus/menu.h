// Menus: the menu framework every list the player chooses from is built on
// (entries, titles, pages, hotkeys, selection, the regular-expression
// filter), how menus draw their lines in text or hand them to the tiles
// menu region, the colour rules of "menu_colour", the formatted-text pager,
// and the slider and toggle menus (the slider's clock in
// menus/slider_menu.h).
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "config/textpattern.h"
#include "foundation/format.h"

class InvEntry;

// How two lines of an item menu compare for a sort key (negative when the
// first sorts before the second); the keys and the rules of the "sort_menus"
// option are config/menu_sort_rule.h.
using sort_key_compare = int (*)(const InvEntry& a, const InvEntry& b);

// Entry levels.
enum menu_entry_level
{
    MENU_LEVEL_TITLE = 0,    // never selected; white by default
    MENU_LEVEL_SUBTITLE = 1, // a group heading; blue by default
    MENU_LEVEL_ITEM = 2      // a selectable line; light grey by default
};

// Menu flags, or-ed together.
enum menu_flag
{
    MENU_SINGLE_SELECT = 0x1,    // one entry; the menu ends once one is chosen
    MENU_MULTI_SELECT = 0x2,     // several entries; the count follows the title
    MENU_NO_QUANTITY = 0x4,      // digits are not a quantity prefix
    MENU_ANY_KEY_ENDS = 0x8,     // a key offered for selection ends the menu
    MENU_HOTKEYS_ON_PAGE = 0x10, // hotkeys match only entries on the page
    MENU_ALWAYS_MORE = 0x20,     // the more text even on the last page
    MENU_NO_WRAP = 0x40,         // paging past the last page does not wrap
    MENU_REGEX_FILTER = 0x80,    // Ctrl-F selects entries by a regular expression
    MENU_PAGE_NUMBERS = 0x200,   // " (page %d of %d)" after the title
    MENU_EASY_EXIT = 0x1000      // a paging key that moves nothing ends the menu
};

// Key codes that only menus give a meaning: no device produces them; they
// act as Space and Escape.
enum menu_mouse_key
{
    MENU_MOUSE_KEY_PAGE = 10003,
    MENU_MOUSE_KEY_LEAVE = 10004
};

// One tile of an entry's picture in the tiles menu region.
struct menu_tile
{
    int tile = 0;
    int sheet = 0; // 0 the dungeon sheet, 1 the player sheet, 2 the main sheet
};

// One menu line. The menu it is added to owns it; `data` belongs to the
// menu's creator and is never looked at here. Its text is shown as it is
// written, on the text screen and in the tiles menu region alike: a name in
// it (an item's with the player's inscription, a character's read from a
// save) shows as typed. Only a MarkupMenuEntry reads colour mark-up.
class MenuEntry
{
public:
    // Colour 7 for an item, 1 for a subtitle, 15 for a title or any other
    // level; a hotkey of 0 adds none.
    explicit MenuEntry(const std::string& text = "", int level = MENU_LEVEL_ITEM, int quantity = 0,
                       int hotkey = 0);
    virtual ~MenuEntry();

    // " %c - %s" with the first hotkey for an item that has one (cut at 299
    // characters), else the text.
    virtual std::string display_text() const;
    // The line as the menu draws it, in text and colour operations that
    // start from `colour`: here the display text as it is written.
    virtual formatted_text display_line(int colour) const;
    // The colour the "menu_colour" rules give, -1 for none.
    virtual int option_colour() const;
    virtual bool is_selected() const;
    // Deselects a selected entry; otherwise selects the quantity (-1 the
    // whole quantity) when the entry has any.
    virtual void toggle_selected(int quantity);
    // What the menu's selectable patterns are matched against.
    virtual std::string filter_text() const;
    // Appends the tiles drawn before the entry in the tiles menu region;
    // whether any were added.
    virtual bool gather_vezaz(std::vector<menu_tile>& tiles) const;

    std::string kind_tag;
    std::string text;
    int quantity = 0;
    int selected_quantity = 0;
    int colour = 7;
    std::vector<int> hotkeys; // the first is the entry's own key, the rest shared
    int level = MENU_LEVEL_ITEM;
    void* data = nullptr;

protected:
    // " a - " for an item line with a hotkey, else nothing.
    std::string hotkey_head() const;
};

// A menu line written in colour mark-up ("(select all with <w>!</w><blue>)"),
// for the game's own words. Its `text` is the mark-up's plain text, which the
// filters, the type-ahead search and the "menu_colour" rules read. A name
// put into the mark-up has every '<' written "<<"; a line that is only a
// name is a plain MenuEntry.
class MarkupMenuEntry : public MenuEntry
{
public:
    explicit MarkupMenuEntry(const std::string& markup, int level = MENU_LEVEL_ITEM,
                             int quantity = 0, int hotkey = 0);
    ~MarkupMenuEntry() override;

    // The hotkey head, then the mark-up parsed from `colour` (the colour
    // in force again at its end).
    formatted_text display_line(int colour) const override;
    const std::string& markup() const { return markup_text; }

protected:
    // Sets the mark-up and the plain text made from it.
    void take_markup(const std::string& markup);

private:
    std::string markup_text;
};

class Menu;

// Decides the colour of menu lines; the base applies "menu_colour".
class MenuHighlighter
{
public:
    // -1 leaves the choice to the entry.
    virtual int entry_colour(const MenuEntry& entry) const;
    virtual ~MenuHighlighter();
};

// How a menu draws its lines. The menu owns it.
class MenuDisplay
{
public:
    // Sets the menu's lines available to the rows of the text screen.
    explicit MenuDisplay(Menu* menu);
    virtual ~MenuDisplay();
    virtual void draw_item(int index, const MenuEntry& entry) = 0;
    virtual void set_first_row(int row) = 0;
    virtual void draw_more() = 0;
    virtual void set_columns(int count) = 0;

protected:
    Menu* menu;
};

// Lines printed on the text screen, one column.
class MenuDisplayText : public MenuDisplay
{
public:
    explicit MenuDisplayText(Menu* menu);
    void draw_item(int index, const MenuEntry& entry) override;
    void set_first_row(int row) override;
    void draw_more() override;
    void set_columns(int count) override;

    int first_row = 1;
};

// Lines handed, with their tiles, to the tiles front end's menu region,
// which also decides how many fit on a page.
class MenuDisplayTile : public MenuDisplay
{
public:
    explicit MenuDisplayTile(Menu* menu);
    void draw_item(int index, const MenuEntry& entry) override;
    void set_first_row(int row) override;
    void draw_more() override;
    void set_columns(int count) override;

private:
    void take_page_capacity();
};

// A list the player chooses from. Owners build it, add entries and titles,
// set flags and callbacks, call menu_show (possibly several times) and read
// the returned entries, `last_key` and `active_title`.
class Menu
{
public:
    explicit Menu(int flags = MENU_MULTI_SELECT, const std::string& kind_tag = "",
                  bool text_only = true);
    // A text menu whose first line of the mark-up is the title and whose
    // other lines are entries; flags MENU_EASY_EXIT whatever the options say.
    explicit Menu(const formatted_text& text);
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Adds MENU_EASY_EXIT when honouring options and "easy_exit_menu" is on.
    void set_menu_flags(int new_flags, bool honour_options = true);
    // The menu takes the entry; it becomes a title.
    void set_menu_title(MenuEntry* entry, bool first = true);
    void set_menu_more(const formatted_text& more);
    void set_menu_max_page_size(int lines);
    void set_menu_highlighter(MenuHighlighter* highlighter);
    // The menu takes the entry and gives it its kind tag.
    void menu_add_entry(MenuEntry* entry);
    // Runs the key loop; a copy of the selection.
    std::vector<MenuEntry*> menu_show(bool keep_selection = false);
    std::vector<MenuEntry*> selected_entries_now() const;
    void update_selection();
    void deselect_all(bool redraw_lines = true);
    // Prints text after the title, cut or padded to the rest of its row;
    // false when the cursor lies outside the screen.
    bool draw_title_suffix(const std::string& suffix, bool title_first = true);
    bool draw_title_suffix(const formatted_text& suffix, bool title_first = true);
    // The display object, for owners that ask for more columns.
    MenuDisplay& display() { return *entry_display; }

    // In the order derived menus replace them.
    virtual bool has_flag(int mask) const;
    virtual int entry_colour(int index, const MenuEntry& entry) const;
    virtual void draw_selection_count(int count, bool force);
    virtual void draw_entry_at(int index);
    virtual void draw_entry(int index, const MenuEntry& entry);
    virtual void draw_entry_body(int index, const MenuEntry& entry);
    virtual void draw_title();
    virtual void write_title();
    virtual void redraw();
    virtual bool next_page();
    virtual bool next_line();
    virtual bool previous_page();
    virtual bool previous_line();
    virtual int filter_key_before(int key);
    virtual int filter_key_after(int key);
    virtual void select_by_key(int key, int quantity);
    virtual bool is_selectable(int index) const;
    // One key of the loop; false ends it.
    virtual bool handle_key(int key);

    std::string (*selection_text_callback)(const std::vector<MenuEntry*>& selected) = nullptr;
    void (*draw_entry_callback)(int index, const MenuEntry& entry) = nullptr;
    int (*key_filter_callback)(int key) = nullptr;
    bool title_toggle = false;
    int active_title = 1; // with title_toggle: 0 the first title, 1 the second
    MenuEntry* title_entry = nullptr;
    MenuEntry* second_title_entry = nullptr;
    int flags = 0;
    std::string kind_tag;
    int first_visible = 0;
    int entry_row = 1;
    int page_size = 0;
    int max_page_size = 0;
    formatted_text more_text;
    std::vector<MenuEntry*> entries;
    std::vector<MenuEntry*> selected_entries;
    std::vector<basic_text_pattern> selectable_patterns;
    MenuHighlighter* entry_highlighter = nullptr;
    int quantity_prefix = -1;
    int last_key = 0; // the low byte of the key that ended the menu
    bool running = false;
    int last_selected_index = -1;
    MenuDisplay* entry_display = nullptr;

protected:
    // The key loop: redraw, then keys in mouse mode 5 until handle_key
    // answers false or `running` is cleared.
    void run_key_loop();
    bool is_entry_hotkey(int index, int key) const;
    void select_entry(int index, int quantity);
    // Ctrl-F: false when a single-select menu ends on the first match.
    bool regex_filter();

private:
    void add_formatted_lines(int first_colour, int next_colour, std::string& lines,
                             bool wait_for_newline);
};

// A pager for long texts with colour mark-up. Each line is an entry whose
// `data` is the line's formatted text, owned by the scroller; entries of
// title level are section barriers that paging never crosses. Hotkeys jump
// to their line unless the scroller is single-select.
class formatted_scroller : public Menu
{
public:
    formatted_scroller();
    formatted_scroller(int flags, const std::string& text);
    ~formatted_scroller() override;

    void draw_entry(int index, const MenuEntry& entry) override;
    bool next_page() override;
    bool next_line() override;
    bool previous_page() override;
    bool previous_line() override;
    bool handle_key(int key) override;

    // A hotkey also makes the line selectable in a single-select scroller.
    virtual void add_formatted_line(const formatted_text& line, int hotkey = 0);
    // A hotkey only makes the line a jump target.
    virtual void add_text_line(const std::string& text, int hotkey = 0);
    // Every line of the mark-up, the empty one after a final newline too.
    virtual void add_text(const std::string& text);
    virtual bool jump_to_hotkey(int key);

    // The line comes second on the page, below one line of context.
    bool jump_to(int index);

    // The whole code of the last key read, mouse codes included, where
    // `last_key` keeps only its low byte.
    int closing_key = 0;

private:
    bool is_barrier(int index) const;
};

// A menu with one highlighted entry (the cursor) in a band of screen rows,
// "<---- More" above and "More ---->" below when entries are hidden, and a
// type-ahead search. Several can share one screen; only the active one shows
// its cursor.
class slider_menu : public Menu
{
public:
    explicit slider_menu(int flags = MENU_SINGLE_SELECT);

    void set_slider_limits(int top, int bottom);
    void set_slider_search(const std::string& text);
    MenuEntry* slider_selected_entry() const;
    // Shows the menu inactive, its cursor kept for the next slider_show.
    void slider_display();
    // Runs the menu; the cursor's entry after Enter, nothing after Escape,
    // Tab or leaving upwards (see `last_key`).
    std::vector<MenuEntry*> slider_show();

    bool has_flag(int mask) const override;
    int entry_colour(int index, const MenuEntry& entry) const override;
    void draw_entry_body(int index, const MenuEntry& entry) override;
    void redraw() override;
    bool next_page() override;
    bool next_line() override;
    bool previous_page() override;
    bool previous_line() override;
    int filter_key_after(int key) override;
    void select_by_key(int key, int quantity) override;
    bool handle_key(int key) override;

    formatted_text less_text;
    int top_row = 1;
    int bottom_row = 0;
    int selected_index = 0; // -1 while inactive
    bool show_less = true;
    bool show_more = true;
    int remembered_index = 0;
    time_t search_time = 0;
    std::string search_text;

private:
    void slider_layout(int depth);
    bool slider_scroll_into_view(int depth);
    bool slider_move_to(int index);
    // The first entry whose text starts, after its blanks, with the search
    // text; -1 for none.
    int find_search_text() const;
};

// A mark-up menu line with a second text; a toggle key of its menu swaps
// them.
class ToggleableMenuEntry : public MarkupMenuEntry
{
public:
    ToggleableMenuEntry(const std::string& markup = "", const std::string& alt_markup = "",
                        int level = MENU_LEVEL_ITEM, int quantity = 0, int hotkey = 0);
    ~ToggleableMenuEntry() override;

    // Shows the other text.
    void toggle();
    const std::string& alt_markup() const { return alt_markup_text; }

private:
    std::string alt_markup_text;
};

// A menu whose toggle keys swap the two texts of every toggleable line and
// of the title at once.
class ToggleableMenu : public Menu
{
public:
    explicit ToggleableMenu(int flags = MENU_MULTI_SELECT, const std::string& kind_tag = "",
                            bool text_only = true);
    int filter_key_before(int key) override;

    std::vector<int> toggle_keys;
};

// The line breaking of colour-tagged text (linebreak_tagged_string and its
// kin) lies with the mark-up, in foundation/format.h; print_message_lines
// with the message output, in foundation/message.h.
