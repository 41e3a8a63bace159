// The item prompts: one item by letter, count, list or numbered inscription;
// several items for the drop command; the inventory list; and the filling of
// the `item_choice` table with these prompts.
// Used by menus/chardump and menus/invent.
#pragma once

#include "menus/invent.h"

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

// The key that closed the menu when it is a letter, a digit, '$', '-', '?',
// '*', Escape or '\'; else a blank.
int menu_closing_key(const Menu& menu);

// Reads the rest of a count whose first digit was typed; the key that ended
// it (0 once the count reached its cap of 9999999).
int read_item_quantity(int first_digit, int& count);

// The time note of the menu's selection (" (3+ turns)": "+" when taking off
// armour or jewellery costs extra time); the drop menu's selection text.
std::string drop_turns_text(const std::vector<MenuEntry*>& selected);
// The drop menu's title: "(Inv: <load>[><what stays>]/<capacity> aum) " and
// the old title, with "[Multidrop] " in front while the menu selects several
// items at once. Weights print in whole units. The drop menu's title
// decorator.
std::string drop_menu_title(const Menu& menu, const std::string& old_title);
