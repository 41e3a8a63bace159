#include "items/decks.h"

#include "foundation/debug.h"
#include "foundation/version.h"
#include "items/item_record.h"

REVISION("$Rev: 10470 $");

bool is_deck(const item_record& item)
{
    return item.base_type == OBJ_MISCELLANY && item.sub_type >= 12 && item.sub_type <= 20;
}

bool deck_is_malformed(const item_record& item)
{
    if (!is_deck(item))
        return false;
    return !item.props.exists("cards") || item.props["cards"].get_type() != SV_VEC;
}

int deck_rarity(const item_record& deck)
{
    ASSERT(is_deck(deck));
    return deck.special;
}

int top_card(const item_record&)
{
    return 55;
}

bool top_card_is_marked(const item_record&)
{
    return false;
}

const char* card_name(int)
{
    return "a card";
}
