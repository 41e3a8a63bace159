// Looking up an item kind by the plain name the item namer gives it.
#pragma once

#include <string>

// One kind of item found by name: class, sub type and plus (the skill a
// manual teaches, 0 for everything else). sub_type 255 when nothing matched.
struct item_kind_match
{
    int base_type = 255;
    int sub_type = 255;
    int plus = 0;
};

// Compares the name with the plain name (no article, type known, quantity 1,
// lower case) of every sub type of every class in class order, manuals as
// "manual of" and a skill; the first match wins.
item_kind_match item_type_by_name(const std::string& name);
