#include "magic/spl-book.h"

#include "foundation/debug.h"
#include "foundation/store.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/randart.h"

REVISION("$Rev: 10470 $");

bool book_is_named(const item_record& book)
{
    ASSERT(book.base_type == OBJ_BOOKS);
    return is_artefact(book) && book.props.exists("is_named")
           && book.props["is_named"].get_type() == SV_BOOL && book.props["is_named"].get_bool();
}

int count_staff_spells(const item_record& item, bool identified_only)
{
    if (item.base_type != OBJ_STAVES)
        return -1;
    if (identified_only && !type_is_identified(item))
        return 0;
    // Interim: the staff's spell list (row sub type + 37 of the spellbook
    // table) is still to come.
    return 0;
}

// Interim: see the header for these three.
void init_spell_table() {}

void init_spell_title_lookup() {}

void check_book_spells() {}

int book_spells(const item_record& book, int)
{
    ASSERT(book.base_type == OBJ_BOOKS || book.base_type == OBJ_STAVES);
    // Interim: see the header.
    return 0;
}

bool make_level_randart_book(item_record&, int, int, const std::string&)
{
    // Interim: see the header.
    return false;
}

bool make_theme_randart_book(item_record&, int, int, int, int, int, const std::string&)
{
    // Interim: see the header.
    return false;
}
