// Menus: the menu framework, its entries and the sort rules of item menus.
#pragma once

#include <string>
#include <vector>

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
