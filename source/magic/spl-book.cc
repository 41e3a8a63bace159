#include "magic/spl-book.h"

#include "foundation/debug.h"
#include "foundation/interim_log.h"
#include "foundation/store.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "player/player.h"
#include "religion/religion.h"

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

constexpr int MAX_FIXED_BOOK = 44;
constexpr int BOOK_RANDART_LEVEL = 45;

void mark_had_book(const item_record& book)
{
    ASSERT(book.base_type == OBJ_BOOKS);
    if (book.sub_type == BOOK_MANUAL || book.sub_type == BOOK_DESTRUCTION)
        return;

    // Interim: see the header.

    if (book.sub_type == BOOK_RANDART_LEVEL)
    {
        const int level = book.plus;
        ASSERT(level > 0 && level <= 9);
        int god = GOD_NO_GOD;
        if (origin_is_acquirement(book) || (origin_is_god_gift(book, &god) && god == GOD_ZOR_UZOD))
            you.attribute[ATTR_RANDOM_BOOK_LEVELS] |= 1 << level;
    }

    if (!book.props.exists("spell_list"))
        mark_had_book_type(book.sub_type);
}

void mark_had_book_type(int booktype)
{
    ASSERT(booktype >= 0 && booktype <= MAX_FIXED_BOOK);
    // The variants of one book count as one.
    if (booktype <= 2)
        for (int b = 0; b <= 2; ++b)
            you.books_seen[b] = true;
    else if (booktype <= 4)
        you.books_seen[3] = you.books_seen[4] = true;
    else
        you.books_seen[booktype] = true;
}

// Interim: see the header.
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

bool make_roxanne_book(item_record&)
{
    // Interim: see the header.
    return false;
}

bool memorise_spell_command(int slot)
{
    // Interim: see the header.
    note_interim_call("memorise_spell_command(" + std::to_string(slot) + ")");
    return false;
}
