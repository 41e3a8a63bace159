#include "items/item_name_search.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "items/randart_unrand.h"
#include "items/spell_table.h"
#include "items/spellbooks.h"
#include "player/stock_messages.h"

REVISION("$Rev: 10819 $");

static const int FIXED_BOOKS = 45;

// The number of sub types searched by name; orbs, corpses and gold have none.
static int kinds_searched(int item_class)
{
    switch (item_class)
    {
    case OBJ_WEAPONS:
        return NUM_WEAPONS;
    case OBJ_MISSILES:
        return NUM_MISSILES;
    case OBJ_ARMOUR:
        return NUM_ARMOURS;
    case OBJ_WANDS:
        return NUM_WANDS;
    case OBJ_FOOD:
        return NUM_FOODS;
    case OBJ_SCROLLS:
        return NUM_SCROLLS;
    case OBJ_JEWELLERY:
        return 45;
    case OBJ_POTIONS:
        return NUM_POTIONS;
    case OBJ_BOOKS:
        return 50;
    case OBJ_STAVES:
        return 24;
    case OBJ_MISCELLANY:
        return 22;
    default:
        return 0;
    }
}

// The first fixed book that holds the spell, or -1.
static int first_book_holding(int spell)
{
    for (int book = 0; book < FIXED_BOOKS; ++book)
        for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
            if (book_spell_at(book, slot) == spell)
                return book;
    return -1;
}

// The lower-cased name that a typed text is looked for in: without the
// pluses, so that a number reaches the sub type count and not a "+3".
std::string searched_name(const item_record& item)
{
    item_record copy = item;
    copy.flags &= ~ISFLAG_PLUSES_KNOWN;
    return lowercase_string(item_name(copy, DESC_PLAIN));
}

// The artefact searches.

static bool holds_text(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Tries the fixed artefact weapons by name; the item is left as `blank`
// when none holds the text.
static bool find_fixed_artefact(item_record& item, const item_record& blank,
                                const std::string& text)
{
    for (int which = SPWPN_START_FIXEDARTS; which < SPWPN_START_FIXEDARTS + NUM_FIXED_ARTEFACT_ROWS;
         ++which)
    {
        const int state = get_fixed_artefact_state(OBJ_WEAPONS, which);
        if (make_item_fixed_artefact(item, false, which) && holds_text(searched_name(item), text))
            return true;
        set_fixed_artefact_state(OBJ_WEAPONS, which, state);
        // Back to the plain record, so that no artefact flag, special or
        // curse of a tried one stays on the item made in the end.
        item = blank;
    }
    return false;
}

static bool find_unrandart(item_record& item, const item_record& blank, const std::string& text,
                           int item_class)
{
    for (int row = 0; row < NO_UNRANDARTS; ++row)
    {
        if (unrandart_table[row].base_type != item_class)
            continue;
        const bool existed = get_unrandart_exist(row);
        make_item_from_unrandart_table(item, row);
        if (item.base_type == item_class && holds_text(searched_name(item), text))
            return true;
        set_unrandart_exist(row, existed);
        item = blank;
    }
    return false;
}

// The item as a blank identified one of the class, the start of every
// name search.
void start_item_name_search(item_record& item, int item_class)
{
    item.base_type = static_cast<item_class_type>(item_class);
    item.sub_type = 0;
    item.plus = 0;
    item.plus2 = 0;
    item.special = 0;
    item.quantity = 1;
    item.flags = ISFLAG_IDENT_MASK;
    item.props.clear();
}

// A typed number as the name search reads it: 0 for no number at all.
static int typed_number(const std::string& text)
{
    int value = 0;
    leading_int(text, value);
    return value;
}

item_name_match search_item_name(item_record& item, const std::string& wanted, int item_class,
                                 bool verbose)
{
    if (item.sub_type != 0)
        return ITEM_NAME_KIND;
    const int kinds = kinds_searched(item_class);
    int best = -1;
    size_t best_position = std::string::npos;
    for (int sub = 0; sub < kinds; ++sub)
    {
        item.sub_type = static_cast<uint8_t>(sub);
        const std::string name = searched_name(item);
        const size_t position = name.find(wanted);
        if (position != std::string::npos && (best < 0 || position < best_position))
        {
            best = sub;
            best_position = position;
            if (verbose)
                mpr_literal(name, MSGCH_PLAIN);
        }
    }
    item.sub_type = static_cast<uint8_t>(std::max(best, 0));
    if (best >= 0)
        return ITEM_NAME_KIND;

    const item_record blank = item;
    bool artefact = false;
    if (item_class == OBJ_WEAPONS)
        artefact = find_fixed_artefact(item, blank, wanted);
    if (!artefact
        && (item_class == OBJ_WEAPONS || item_class == OBJ_ARMOUR || item_class == OBJ_JEWELLERY))
        artefact = find_unrandart(item, blank, wanted, item_class);
    if (artefact)
    {
        if (verbose)
            mpr_literal(item_name(item, DESC_PLAIN), MSGCH_PLAIN);
        return ITEM_NAME_ARTEFACT;
    }

    const int spell = item_class == OBJ_BOOKS ? spell_by_name(wanted, true) : SPELL_NO_SPELL;
    const int book = spell == SPELL_NO_SPELL ? -1 : first_book_holding(spell);
    if (book >= 0)
    {
        item.sub_type = static_cast<uint8_t>(book);
        return ITEM_NAME_KIND;
    }
    // A number counts the sub types from 1; one that names no sub type of
    // the class is refused.
    const int number = typed_number(wanted);
    if (number == 0)
        return ITEM_NAME_NONE;
    if (number < 1 || number > kinds)
    {
        if (verbose)
            stock_message(STOCK_OK_THEN);
        return ITEM_NAME_NONE;
    }
    item.sub_type = static_cast<uint8_t>(number - 1);
    return ITEM_NAME_KIND;
}

bool find_item_kind_by_name(item_record& item, const std::string& text, int item_class)
{
    start_item_name_search(item, item_class);
    return search_item_name(item, lowercase_string(text), item_class, false) != ITEM_NAME_NONE;
}
