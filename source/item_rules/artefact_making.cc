#include "item_rules/artefact_making.h"

#include "foundation/version.h"
#include "item_rules/item_curses.h"
#include "items/artefact_assert.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "items/spellbooks.h"
#include "magic/spl-book.h"
#include "player/gods.h"
#include "player/player.h"

REVISION("$Rev: 10441 $");

static void curse_quietly(item_record& item) { do_curse_item(item, true); }

// A random book must offer spells the player has not met yet: one of a
// small book, two of a bigger one.
static bool book_offers_unseen_spells(const item_record& book)
{
    int spells = 0;
    int unseen = 0;
    for (int slot = 0; slot < 8; ++slot)
    {
        const int spell = book_spells(book, slot);
        if (spell == 0)
            continue;
        ++spells;
        if (spell > 0 && spell < NUM_SPELLS && !you.spells_seen[spell])
            ++unseen;
    }
    return unseen >= (spells <= 5 ? 1 : 2);
}

static bool fill_random_book(item_record& book)
{
    ARTEFACT_ASSERT(book.sub_type == BOOK_RANDART_LEVEL || book.sub_type == BOOK_RANDART_THEME,
                    "book.sub_type == BOOK_RANDART_LEVEL || book.sub_type == BOOK_RANDART_THEME");
    ARTEFACT_ASSERT(book.plus != 0, "book.plus != 0");
    const int16_t plus = book.plus;
    const int16_t plus2 = book.plus2;
    int god = 0;
    const bool xom_gift = origin_is_god_gift(book, &god) && god == GOD_XOM;

    bool made = false;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        book.plus = plus;
        book.plus2 = plus2;
        made = book.sub_type == BOOK_RANDART_LEVEL
                   ? make_level_randart_book(book, -1, -1, "")
                   : make_theme_randart_book(book, 0, 0, -1, -1, 0, "");
        if (made && (xom_gift || book_offers_unseen_spells(book)))
            break;
    }
    return made;
}

// A random book's vector holds its spells from the book makers; any other
// item's is filled as the records fill it, a rolled curse laid quietly.
static bool fill_in_play(item_record& item)
{
    if (item.base_type == OBJ_BOOKS && !is_unrandom_artefact(item))
    {
        ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");
        clear_artefact_properties(item);
        return fill_random_book(item);
    }
    return init_artefact_properties(item, curse_quietly);
}

bool make_item_artefact(item_record& item) { return make_item_artefact_with(item, fill_in_play); }
