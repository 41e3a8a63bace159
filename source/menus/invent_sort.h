// The sort rules of item menus: what each sort key compares, choosing the
// rule for a menu, and sorting one class group of an inventory menu by it.
// Used by menus/invent and view/visible_things.
#pragma once

#include "config/menu_sort_rule.h"
#include "menus/menu.h"

class InvMenu;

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

// The comparison of a sort key (a sort_key_kind).
sort_key_compare sort_key_comparison(int kind);
