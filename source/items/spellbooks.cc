#include "items/spellbooks.h"

#include "foundation/debug.h"
#include "foundation/store.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_queries.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"

REVISION("$Rev: 10812 $");

bool book_is_named(const item_record& book)
{
    ASSERT(book.base_type == OBJ_BOOKS);
    return is_artefact(book) && book.props.exists("is_named")
           && book.props["is_named"].get_type() == SV_BOOL && book.props["is_named"].get_bool();
}

spell_type book_spell_at(int sbook_type, int slot)
{
    ASSERT(sbook_type >= 0);
    ASSERT(sbook_type < static_cast<int>(NUMBER_SPELLBOOKS));
    return spellbook_table[sbook_type][slot];
}

spell_type book_spells(const item_record& book, int slot)
{
    ASSERT(book.base_type == OBJ_BOOKS || book.base_type == OBJ_STAVES);
    // A random book keeps its own list, whatever its sub type says.
    if (!book.props.exists("spell_list"))
        return book_spell_at(item_spellbook_index(book), slot);

    const StoreVector& spells = book.props["spell_list"].get_vector();
    ASSERT(spells.get_type() == SV_LONG);
    ASSERT(spells.size() == SPELLBOOK_SIZE);
    return static_cast<spell_type>(spells[slot].get_long());
}

bool book_has_spell_at(const item_record& book, int slot)
{
    return book_spells(book, slot) != SPELL_NO_SPELL;
}

int count_staff_spells(const item_record& item, bool identified_only)
{
    if (item.base_type != OBJ_STAVES)
        return -1;
    if (identified_only && !type_is_identified(item))
        return 0;
    // The row a plain staff's sub type would give belongs to a book.
    if (!item_is_rod(item) || item_spellbook_index(item) == -1)
        return 0;
    int count = 0;
    while (count < SPELLBOOK_SIZE && book_has_spell_at(item, count))
        ++count;
    return count;
}

int book_rarity(int booktype)
{
    // Rarity by book kind 0..49; the random books (45, 46) and Card Effects
    // (47) are never drawn by rarity and count as common.
    static const int rarity[50] = {
        1,  1,  1,  3,  3,  4,  4,  18, 10, 10, // 0..9
        1,  10, 7,  5,  11, 11, 1,  2,  8,  3,  // 10..19
        5,  6,  3,  3,  2,  4,  10, 8,  15, 15, // 20..29
        10, 10, 12, 16, 4,  10, 3,  6,  1,  7,  // 30..39
        12, 5,  20, 20, 20, 1,  1,  1,  20, 30, // 40..49
    };
    const int kind = static_cast<unsigned char>(booktype);
    return kind < 50 ? rarity[kind] : 1;
}
