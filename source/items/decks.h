// Decks of cards: which miscellany items are decks, the cards and card lists,
// and the contents a deck keeps in its property table ("cards",
// "card_flags", "drawn_cards", "num_marked", "non_brownie_draws").
#pragma once

#include <cstdint>
#include <vector>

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

// The punishment list, from which a god's exchange of a drawn card draws.
extern const card_row* const punishment_card_list;

// Miscellany of sub type 12..20.
bool is_deck(const item_record& item);

// A deck whose "cards" entry is missing, is no vector, is no vector of bytes
// or is empty; false for anything that is not a deck. Naming and describing
// a deck stop there ("BUGGY deck of cards").
bool deck_is_buggy(const item_record& item);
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

// The card at a position and its flags; a negative index counts from the
// top (-1 is the top card). Creates no keys; CARD_COUNT outside the deck.
int get_card_and_flags(const item_record& deck, int index, uint8_t& flags);
// Writes both bytes at the position; -1 is the top.
void set_card_and_flags(item_record& deck, int index, int card, uint8_t flags);

// The card at the top of the deck; CARD_COUNT (55) for anything that is not
// a deck or holds no cards.
int top_card(const item_record& deck);
// The top card's flags hold CARD_MARKED; false for anything that is no deck.
bool top_card_is_marked(const item_record& deck);
// The display name of a card; "a very buggy card" outside 0..55.
const char* card_name(int card);

// Takes the top card off the deck with its flags; with `message` the draw
// is announced. plus2 and the marked count are the caller's business.
int draw_top_card(item_record& deck, bool message, uint8_t& flags);
// Adds the card to the deck's drawn list; with `allow_id` a deck in the
// pack is identified from its second recorded card on (its first, for a
// god's gift).
void deck_record_drawn_card(item_record& deck, int card, bool allow_id);
// A deck in the pack whose kind is unknown becomes known: "This is %s.".
void identify_deck_on_use(item_record& deck);
// The cards recorded as drawn, in drawing order; empty for anything else.
std::vector<int> deck_drawn_cards(const item_record& deck);

// Swaps every position with one drawn at random (all drawn first): not a
// uniform shuffle, and kept so.
void shuffle_deck(item_record& deck);
// Clears every mark (and the marked count) and shuffles.
void unmark_and_shuffle_deck(item_record& deck);
// A card falls out: the deck is shuffled until the top card is neither a
// marked nor a seen card that a coin flip spares, then it is lost.
void discard_top_card(item_record& deck);

// What checking a deck found: nothing wrong, faults repaired, no deck at
// all, or nothing usable left (the deck must leave the game).
enum deck_repair
{
    DECK_SOUND,
    DECK_REPAIRED,
    DECK_NOT_A_DECK,
    DECK_LOST,
};
// Checks and repairs the deck before a command uses it, with its texts on
// the diagnostic channel; a fault stops the command's repetition, except a
// repaired one, which marks the weapon for redrawing.
deck_repair repair_deck(item_record& deck);
// validate_deck (item_rules/deck_validation.h) takes a lost deck away and
// asks whether to use a repaired one.
