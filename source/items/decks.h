// Decks of cards: which miscellany items are decks, the cards and card lists,
// and the contents a deck keeps in its property table ("cards",
// "card_flags", "drawn_cards", "num_marked", "non_brownie_draws").
#pragma once

struct item_record;

// The cards; CARD_COUNT names "a buggy card".
enum card_type
{
    CARD_PORTAL,
    CARD_WARP,
    CARD_SWAP,
    CARD_VELOCITY,
    CARD_TOMB,
    CARD_BANSHEE,
    CARD_DAMNATION,
    CARD_SOLITUDE,
    CARD_WARPWRIGHT,
    CARD_FLIGHT,
    CARD_VITRIOL,
    CARD_FLAME,
    CARD_FROST,
    CARD_VENOM,
    CARD_HAMMER,
    CARD_SPARK,
    CARD_PAIN,
    CARD_TORMENT,
    CARD_ELIXIR,
    CARD_BATTLELUST,
    CARD_METAMORPHOSIS,
    CARD_HELM,
    CARD_BLADE,
    CARD_SHADOW,
    CARD_CRUSADE,
    CARD_HERD,
    CARD_PENTAGRAM,
    CARD_DANCE,
    CARD_FOXFIRE,
    CARD_BONES,
    CARD_REPULSIVENESS,
    CARD_SUMMONING,
    CARD_POTION,
    CARD_FOCUS,
    CARD_SHUFFLE,
    CARD_EXPERIENCE,
    CARD_WILD_MAGIC,
    CARD_SAGE,
    CARD_HELIX,
    CARD_WATER,
    CARD_VITRIFICATION,
    CARD_MAP,
    CARD_DOWSING,
    CARD_SPADE,
    CARD_TROWEL,
    CARD_MINEFIELD,
    CARD_STAIRS,
    CARD_GENIE,
    CARD_BARGAIN,
    CARD_WRATH,
    CARD_WRAITH,
    CARD_XOM,
    CARD_FEAST,
    CARD_FAMINE,
    CARD_CURSE,
    CARD_COUNT
};
static_assert(CARD_COUNT == 55, "card numbers are saved in decks");

// A deck's rarity, its special.
enum deck_rarity_type
{
    DECK_RARITY_COMMON = 0,
    DECK_RARITY_RARE = 1,
    DECK_RARITY_LEGENDARY = 2
};

// The flags byte of each card.
enum card_flags_type
{
    CARD_ODD = 1,    // drawn from the odd list, not the deck's own lists
    CARD_SEEN = 2,   // seen while in the deck
    CARD_MARKED = 4, // announced by name when drawn, shown on the deck's name
};

struct card_row;

// Miscellany of sub type 12..20.
bool is_deck(const item_record& item);

// A deck whose card list is missing or is no vector; false for anything that
// is not a deck.
// Interim: the deck's consistency check of its cards is still to come.
bool deck_is_malformed(const item_record& item);
// The rarity of a deck, its special: 0 plain, 1 ornate, 2 legendary.
int deck_rarity(const item_record& deck);
// The colour of a new deck of that rarity.
int deck_rarity_colour(int rarity);

// A card drawn from a list by the weights of the rarity column (0..2);
// CARD_COUNT when no row was chosen.
int random_card_from_list(const card_row* list, int rarity);
// A card for a new deck of that sub type (12..20) and rarity; sets `odd`
// when it came from the odd list (the caller clears it first).
int random_deck_card(int sub_type, int rarity, bool& odd);
// Fills a deck whose sub type, plus (the card count, 1..127) and special
// (the rarity) are set: its cards, their flags, the drawn list and counters,
// plus2 0 and the colour of its rarity.
void init_deck(item_record& item);
// The number of cards left. The deck must have its cards.
int cards_in_deck(const item_record& deck);

// The card at the top of the deck; CARD_COUNT (55) for anything that is not
// a deck or holds no cards.
int top_card(const item_record& deck);
// The top card's flags hold CARD_MARKED; false for anything that is no deck.
bool top_card_is_marked(const item_record& deck);
// The display name of a card; "a very buggy card" outside 0..55.
const char* card_name(int card);
