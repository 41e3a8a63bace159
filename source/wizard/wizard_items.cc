#include "wizard/wizard_items.h"

#include <cstdlib>
#include <string>

#include "foundation/interim_log.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "magic/spl-book.h"
#include "magic/spl-util.h"

REVISION("$Rev: 10800 $");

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
    for (int book = 0; book < 45; ++book)
        for (int slot = 0; slot < 8; ++slot)
            if (book_spell_at(book, slot) == spell)
                return book;
    return -1;
}

bool wizard_item_by_name(item_record& item, const std::string& text, int item_class, bool verbose)
{
    // Interim: see the header; `verbose` asks nothing yet.
    (void)verbose;
    item.base_type = static_cast<item_class_type>(item_class);
    item.sub_type = 0;
    item.plus = 0;
    item.plus2 = 0;
    item.special = 0;
    item.quantity = 1;
    item.flags = 15;

    const std::string wanted = lowercase_string(text);
    const int kinds = kinds_searched(item_class);
    int best = -1;
    size_t best_position = std::string::npos;
    for (int sub = 0; sub < kinds; ++sub)
    {
        item.sub_type = static_cast<uint8_t>(sub);
        const size_t position = lowercase_string(item_name(item, DESC_PLAIN)).find(wanted);
        if (position != std::string::npos && (best < 0 || position < best_position))
        {
            best = sub;
            best_position = position;
        }
    }
    item.sub_type = 0;
    if (best >= 0)
    {
        item.sub_type = static_cast<uint8_t>(best);
        return true;
    }

    if (item_class == OBJ_BOOKS)
    {
        const int spell = spell_by_name(wanted, true);
        const int book = spell == SPELL_NO_SPELL ? -1 : first_book_holding(spell);
        if (book >= 0)
        {
            item.sub_type = static_cast<uint8_t>(book);
            return true;
        }
    }

    // A number counts the sub types from 1; one past the class's kinds names
    // nothing.
    const int number = std::atoi(wanted.c_str());
    if (number < 1 || number > kinds)
        return false;
    item.sub_type = static_cast<uint8_t>(number - 1);
    return true;
}

// Interim: see the header for these.
void wizard_create_object() { note_interim_call("wizard_create_object"); }
void wizard_dump_item_lists() { note_interim_call("wizard_dump_item_lists"); }
void wizard_turn_into_artefact() { note_interim_call("wizard_turn_into_artefact"); }
void wizard_toggle_curse() { note_interim_call("wizard_toggle_curse"); }
void wizard_edit_item_fields() { note_interim_call("wizard_edit_item_fields"); }
void wizard_artefact_value() { note_interim_call("wizard_artefact_value"); }
void wizard_make_all_artefacts() { note_interim_call("wizard_make_all_artefacts"); }
void wizard_item_generation_stats() { note_interim_call("wizard_item_generation_stats"); }
