// The inventory menus: which items fit a selector and the empty-choice
// sentences, the inventory line of one item with its marks, weight, price
// and tiles, the inventory menu with class headings, running letters and
// preselection, the drop and floor-item menus, the sort rules within a class
// group, and the item prompts that answer the commands' `item_choice`.
#pragma once

#include <string>
#include <vector>

#include "config/menu_sort_rule.h"
#include "config/textpattern.h"
#include "items/item_choice.h"
#include "menus/menu.h"

struct item_record;

// ---------------------------------------------------------------------------
// Selectors.

// The keys that choose a whole item class in a multi-select menu, in order;
// empty for the classes without any.
std::string item_class_select_keys(int item_class);

// Whether the item fits the selector. For SELECT_WIELD the user-script hook
// "ch_item_wieldable" decides last for an item the rules refuse.
bool item_matches_selector(const item_record& item, int selector);
// Some valid pack item fits the selector.
bool any_item_matches_selector(int selector);
// The sentence for a pack in which nothing fits the selector.
std::string no_selectable_items_message(int selector);

// ---------------------------------------------------------------------------
// Inventory menus.

// One line of an inventory menu: one item, not owned.
class InvEntry : public MenuEntry
{
public:
    explicit InvEntry(const item_record& item);
    ~InvEntry() override;

    // Hotkey letter, selection mark, name, and the price and weight when
    // they are shown.
    std::string display_text() const override;
    int option_colour() const override;
    // Caps the quantity at the item's.
    void toggle_selected(int quantity) override;
    std::string filter_text() const override;
    bool gather_vezaz(std::vector<menu_tile>& tiles) const override;

    // The name forms the "basename" and "qualname" sort keys compare, made
    // on first use.
    const std::string& base_name() const;
    const std::string& qualified_name() const;

    mutable std::string base_name_cache;
    mutable std::string qual_name_cache;
    const item_record* item;

    // While true (only inside a PricesShownScope) every line shows the
    // item's price.
    static bool prices_shown;
};

// Shows prices on inventory lines for its lifetime.
class PricesShownScope
{
public:
    explicit PricesShownScope(bool shown);
    ~PricesShownScope();
    PricesShownScope(const PricesShownScope&) = delete;
    PricesShownScope& operator=(const PricesShownScope&) = delete;
};

class InvMenu;

// Turns a title text into the text shown, given the menu.
using title_decorator_function = std::string (*)(const Menu& menu, const std::string& title);

// The title line of an inventory menu, passed through the owner's decorator.
class InvTitle : public MenuEntry
{
public:
    InvTitle(const Menu* owner, const std::string& text, title_decorator_function decorator);
    ~InvTitle() override;
    std::string display_text() const override;

    const Menu* owner;
    title_decorator_function decorator;
};

// Replaces a freshly made inventory line by the entry to add (taking
// ownership of the line it is given).
using inv_entry_maker = MenuEntry* (*)(MenuEntry* entry);

// A menu of items grouped under class headings.
class InvMenu : public Menu
{
public:
    explicit InvMenu(int flags = MENU_MULTI_SELECT);

    void inv_menu_set_kind(int kind);
    void inv_menu_set_preselection(const std::vector<item_selection>* list);
    void inv_menu_set_title_decorator(title_decorator_function decorator);
    // An empty text gives the inventory summary line.
    void inv_menu_set_title(const std::string& text);
    void inv_menu_load_items(const std::vector<const item_record*>& items,
                             inv_entry_maker entry_maker = nullptr);
    // The pack items that fit the selector, bar the one whose letter slot is
    // `excluded_slot`; the title becomes the summary, or the selector's
    // sentence when nothing fits.
    void inv_menu_load_pack(int selector, int excluded_slot = -1,
                            inv_entry_maker entry_maker = nullptr);
    // The selection in selection order: hotkey, quantity, item.
    std::vector<item_selection> inv_menu_selections() const;

    bool is_selectable(int index) const override;
    bool handle_key(int key) override;

    int menu_kind = INVMENU_LIST;
    const std::vector<item_selection>* preselection = nullptr;
    title_decorator_function title_decorator = nullptr;
};

// Pointers to each item of the list, in order.
std::vector<const item_record*> item_pointers_of(const std::vector<item_record>& items);

// The multi-select menu over items lying elsewhere than the pack, which
// answers choose_floor_items.
std::vector<item_selection> floor_items_menu(const std::vector<const item_record*>& items,
                                             const std::string& title, bool display_only, int kind);

// ---------------------------------------------------------------------------
// Sort rules within a class group.

// The last rule of "sort_menus" for the menu's kind or for every menu; null
// for none.
const menu_sort_rule* find_menu_sort_rule(const InvMenu& menu);
// The first key that tells the entries apart decides; equal entries give
// false.
bool menu_sort_rule_less(const menu_sort_rule& rule, const InvEntry& a, const InvEntry& b);
// Sorts the entries of one class group when the rule asks for it (not
// stable: equal entries may end in any order).
void sort_entries_by_rule(const InvMenu& menu, std::vector<InvEntry*>& entries,
                          const menu_sort_rule* rule);

// ---------------------------------------------------------------------------
// Item prompts.

// The one-item prompt, which answers choose_inventory_item (the same
// arguments, without defaults).
int inventory_item_prompt(const std::string& prompt, int menu_kind, int selector, bool must_exist,
                          bool allow_auto_list, bool allow_easy_quit, int extra_key,
                          int excluded_slot, int* count, int operation, bool allow_known_list);

// The item prompts (items/item_choice.h): the prompts above, the drop menu
// and the help's spell and card screens; start-up installs them.
class menu_item_choice : public item_choice_interface
{
public:
    int choose_inventory_item(const std::string& prompt, int menu_kind, int selector,
                              bool must_exist, bool allow_auto_list, bool allow_easy_quit,
                              int extra_key, int excluded_slot, int* count, int operation,
                              bool allow_known_list) override;
    std::vector<item_selection> choose_floor_items(const std::vector<const item_record*>& items,
                                                   const std::string& title, bool display_only,
                                                   int kind) override;
    std::vector<item_selection>
    choose_items_to_drop(const std::vector<item_selection>& preselected) override;
    void describe_spell(int spell) override;
    void describe_cards(const std::vector<int>& cards) override;
};

// The several-items prompt of the drop command: the chosen items with pack
// indexes, empty when cancelled.
std::vector<item_selection>
choose_inventory_items(const std::string& prompt, int menu_kind, int selector,
                       title_decorator_function decorator, bool allow_auto_list,
                       bool allow_easy_quit, int extra_key,
                       const std::vector<basic_text_pattern>* selectable_patterns,
                       std::string (*selection_text)(const std::vector<MenuEntry*>& selected),
                       const std::vector<item_selection>* preselection);

// Shows the pack items that fit the selector; the key that closed the menu.
int run_item_menu(const std::string& title, int menu_kind, int selector, int excluded_slot,
                  int flags, title_decorator_function decorator,
                  std::vector<item_selection>* selections,
                  const std::vector<basic_text_pattern>* selectable_patterns,
                  std::string (*selection_text)(const std::vector<MenuEntry*>& selected),
                  const std::vector<item_selection>* preselection);

// The inventory (or equipment) list; a letter describes its item and shows
// the list again. The key that ended it.
int show_inventory_list(int selector);
// The whole pack with prices shown or not; the end of the game shows them.
int show_inventory_with_prices(bool show);

// The inventory screen of the item classes chosen (-1 every item, -4 the
// equipped items); the key that closed it. The command loop's name for
// show_inventory_list.
int inventory_screen(int item_selector);

// The key that closed the menu when it is a letter, a digit, '$', '-', '?',
// '*', Escape or '\'; else a blank.
int menu_closing_key(const Menu& menu);

// Reads the rest of a count whose first digit was typed; the key that ended
// it (0 once the count reached its cap of 9999999).
int read_item_quantity(int first_digit, int& count);

// ---------------------------------------------------------------------------
// The known-items screen ("You recognise:"): one item of every identified
// kind (known_item_kinds of item_rules/item_knowledge.h).

// A line of the known-items screen: an inventory line whose text is only a
// blank and the item's plain name, with no letter and no article.
class DiscEntry : public InvEntry
{
public:
    // Takes the place of an inventory line for the same item.
    explicit DiscEntry(const InvEntry& entry);
    std::string display_text() const override;
};
// The entry maker of the known-items screen: deletes the inventory line it
// is given and returns a DiscEntry for the same item.
MenuEntry* disc_entry_maker(MenuEntry* entry);

// Shows the known-items screen; false (and, unless quiet, a message) when no
// kind is known.
bool check_item_knowledge(bool quiet = false);

// The time note of the menu's selection (" (3+ turns)": "+" when taking off
// armour or jewellery costs extra time); the drop menu's selection text.
std::string drop_turns_text(const std::vector<MenuEntry*>& selected);
// The drop menu's title: "(Inv: <load>[><what stays>]/<capacity> aum) " and
// the old title, with "[Multidrop] " in front while the menu selects several
// items at once. Weights print in whole units. The drop menu's title
// decorator.
std::string drop_menu_title(const Menu& menu, const std::string& old_title);
