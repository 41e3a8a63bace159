// The sort rules of item menus as the "sort_menus" option gives them: the
// named sort keys, one rule's menu, size threshold and keys. The options hold
// the rules; the menus compare their lines by them (menus/invent_sort.cc).
#pragma once

#include <string>
#include <vector>

// The sort keys, in the order of their names.
enum sort_key_kind
{
    SORT_KEY_BASENAME,
    SORT_KEY_QUALNAME,
    SORT_KEY_FULLNAME,
    SORT_KEY_CURSE,
    SORT_KEY_GLOWING,
    SORT_KEY_EGO,
    SORT_KEY_ART,
    SORT_KEY_EQUIPPED,
    SORT_KEY_IDENTIFIED,
    SORT_KEY_CHARGED,
    SORT_KEY_QTY,
    SORT_KEY_SLOT,
    SORT_KEY_FRESHNESS,
    NUM_SORT_KEYS
};

// One sort key of an item menu: what two lines are compared by, and whether
// the key sorts backwards.
struct sort_key
{
    int kind = SORT_KEY_FULLNAME;
    bool reverse = false;
};

// One rule of the "sort_menus" option: the item menu it is for (-1 every
// menu, else an inventory menu kind), the size from which a class group is
// sorted (-1 never, 0 always) and its keys in priority order.
struct menu_sort_rule
{
    int menu_kind = -1;
    int min_items = -1;
    std::vector<sort_key> keys;

    bool matches(int kind) const { return menu_kind == -1 || menu_kind == kind; }
};

// Empties the rule's keys and fills them from the comma-separated key names
// of the text, each trimmed; a leading '>' reverses a key, a leading '<' is
// dropped, unknown names are left out, and a text that gives no key gives
// "fullname".
void fill_sort_keys(menu_sort_rule& rule, const std::string& text);
// The sort key of a name ("qty", "basename", ...); -1 for a name that is no
// key. Names are case-sensitive.
int sort_key_named(const std::string& name);
