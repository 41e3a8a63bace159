// The sort rules of item menus: what each sort key compares, choosing the
// rule for a menu, and sorting one class group of an inventory menu by it.
#include "menus/invent_sort.h"

#include <algorithm>
#include <string>

#include "config/menu_sort_rule.h"
#include "config/options.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "menus/invent.h"
#include "menus/menu.h"
#include "player/mutation.h"
#include "player/player.h"

REVISION("$Rev: 10473 $");

// The smaller value sorts first.
static int compare_numbers(int a, int b) { return a - b; }

// Byte by byte over the common length, then the shorter first.
static int compare_texts(const std::string& a, const std::string& b)
{
    // Only the bytes both texts have are compared here. The casts to unsigned char below keep
    // bytes above 127 after the ASCII ones even where plain char is signed. "ab" and "abc" show no
    // difference in the loop and fall to the lengths, 2 - 3 = -1.
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

static bool type_known(const item_record& item) { return item.flags & ISFLAG_TYPE_KNOWN; }

// The classes whose `special` field the ego key reads as a brand.
static bool has_ego_class(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS || item.base_type == OBJ_MISSILES
           || item.base_type == OBJ_ARMOUR;
}

// Known cursed items give 1 and sort last. An item whose curse is not yet known gives 0 like an
// uncursed one, so the order does not reveal it.
static int curse_value(const item_record& item)
{
    return (item.flags & ISFLAG_CURSE_KNOWN) && item_cursed(item) ? 1 : 0;
}

// Unknown items that look special come first.
static int glowing_value(const item_record& item)
{
    // Books join the ego classes only for the artefact test. An artefact of another class counts
    // as glowing only through its description flags.
    const bool artefact_class = has_ego_class(item) || item.base_type == OBJ_BOOKS;
    if (!type_known(item)
        && (get_item_desc_flags(item) != 0 || (is_artefact(item) && artefact_class)))
        return 0;
    return 1;
}

// The whole && chain is the condition of the ?:, so a single failed test gives 1. Artefacts are
// left to art_value.
static int ego_value(const item_record& item)
{
    return type_known(item) && !is_artefact(item) && item.special != 0 && has_ego_class(item) ? 0
                                                                                              : 1;
}

static int art_value(const item_record& item)
{
    return type_known(item) && is_artefact(item) ? 0 : 1;
}

// `link` is compared with the slot numbers in you.equip, which means something only for an item in
// the pack. Without the test for -1, an unset link would match an equipment slot that holds -1.
static int equipped_value(const item_record& item)
{
    if (item.pos != ITEM_IN_INVENTORY || item.link == -1)
        return 1;
    for (int slot = 0; slot < NUM_EQUIP; ++slot)
        if (you.equip[slot] == item.link)
            return 0;
    return 1;
}

static int charged_value(const item_record& item)
{
    return item.base_type == OBJ_WANDS && item_is_evocable(item, true, false, false) ? 0 : 1;
}

// Fresh chunks sort after rotting ones; a player who tolerates rotten meat
// sees every chunk as older.
static int freshness_value(const item_record& item)
{
    if (item.base_type != OBJ_FOOD || item.sub_type != FOOD_CHUNK)
        return 0;
    // Items that are not chunks have already answered 0, and the step below moves 0 up to 1 to
    // keep that value theirs. A chunk with special 150 gives -150 and one with 99 gives 100, so
    // other items lie between the two groups.
    int f = item.special;
    if (f >= 100 || player_mutation_degree(MUT_SAPROVOROUS) != 0)
        f -= 300;
    if (f >= 0)
        ++f;
    return f;
}

static int by_basename(const InvEntry& a, const InvEntry& b)
{
    return compare_texts(a.base_name(), b.base_name());
}
static int by_qualname(const InvEntry& a, const InvEntry& b)
{
    return compare_texts(a.qualified_name(), b.qualified_name());
}
static int by_fullname(const InvEntry& a, const InvEntry& b)
{
    return compare_texts(a.text, b.text);
}

// A key over one number of the item.
template <int (*value)(const item_record&)>
static int by_item_value(const InvEntry& a, const InvEntry& b)
{
    return compare_numbers(value(*a.item), value(*b.item));
}

static int identified_value(const item_record& item) { return type_is_identified(item) ? 0 : 1; }
static int slot_value(const item_record& item) { return item.link; }

// The count comes from the menu entry, not from the item, so this key does not go through
// by_item_value.
static int by_quantity(const InvEntry& a, const InvEntry& b)
{
    return compare_numbers(a.quantity, b.quantity);
}

// The comparisons, in the order of the sort keys.
static const sort_key_compare sort_key_comparisons[] = {
    by_basename,
    by_qualname,
    by_fullname,
    by_item_value<curse_value>,
    by_item_value<glowing_value>,
    by_item_value<ego_value>,
    by_item_value<art_value>,
    by_item_value<equipped_value>,
    by_item_value<identified_value>,
    by_item_value<charged_value>,
    by_quantity,
    by_item_value<slot_value>,
    by_item_value<freshness_value>,
};
// This checks the count but not the order: a new sort key needs its comparison at the position of
// its number.
static_assert(sizeof sort_key_comparisons / sizeof sort_key_comparisons[0] == NUM_SORT_KEYS,
              "one comparison per sort key");

sort_key_compare sort_key_comparison(int kind)
{
    // A number outside the table compares by full text instead of reading past the array.
    return kind >= 0 && kind < NUM_SORT_KEYS ? sort_key_comparisons[kind] : by_fullname;
}

const menu_sort_rule* find_menu_sort_rule(const InvMenu& menu)
{
    // Walking backwards makes the last matching rule win. The pointer returned leads into
    // options.sort_menus, so it lasts only as long as the rule stays there.
    for (auto it = options.sort_menus.rbegin(); it != options.sort_menus.rend(); ++it)
        if (it->matches(menu.menu_kind))
            return &*it;
    return nullptr;
}

bool menu_sort_rule_less(const menu_sort_rule& rule, const InvEntry& a, const InvEntry& b)
{
    // A tie passes to the next key. With the equipped key before the qualified name, two worn
    // items tie at 0 and their names decide.
    for (const sort_key& key : rule.keys)
    {
        int result = sort_key_comparison(key.kind)(a, b);
        if (result == 0)
            continue;
        if (key.reverse)
            result = -result;
        return result < 0;
    }
    // std::sort needs false for equal entries; true here would break its ordering contract.
    return false;
}

void sort_entries_by_rule(const InvMenu&, std::vector<InvEntry*>& entries,
                          const menu_sort_rule* rule)
{
    // A min_items of -1 switches sorting off. With min_items 5, a group of four keeps the order it
    // came in.
    if (!rule || rule->min_items == -1 || entries.empty()
        || static_cast<int>(entries.size()) < rule->min_items)
    {
        return;
    }
    // Not stable: equal entries may end in any order.
    std::sort(entries.begin(), entries.end(),
              [rule](const InvEntry* a, const InvEntry* b)
              { return menu_sort_rule_less(*rule, *a, *b); });
}
