// The inventory menus: the inventory line of one item with its marks, weight,
// price and tiles, the inventory menu with class headings, running letters
// and preselection, and the drop and floor-item menus. Which items fit a
// selector is in menus/invent_select.h, the sort rules within a class group
// in menus/invent_sort.h, the item prompts in menus/invent_prompt.h (where
// menu_item_choice below answers the commands' `item_choice` with the
// one-item prompt and the drop menu).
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

// ---------------------------------------------------------------------------
// Sort rules within a class group.

// ---------------------------------------------------------------------------
// Item prompts.

// The item prompts (items/item_choice.h): the one-item prompt and the drop
// menu (menus/invent_prompt.cc), the floor-item menu (menus/invent.cc) and
// the help's spell and card screens; start-up installs them.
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

// The inventory screen of the item classes chosen (-1 every item, -4 the
// equipped items); the key that closed it. The command loop's name for
// show_inventory_list.
int inventory_screen(int item_selector);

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
