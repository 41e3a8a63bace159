/*
 * Builds, deals from, shuffles and mends decks of cards kept in an item's property table.
 * init_deck fills two parallel byte vectors, "cards" and "card_flags", whose last element is the
 * top of the deck; drawing pops both and shuffling swaps both alike, so they must stay equally
 * long. A deck that may be damaged needs repair_deck before draw_top_card or shuffle_deck, which
 * rely on sound vectors. `plus` holds the number of cards the deck was made with, while `plus2`
 * counts the cards used or, when negative, is minus the number left.
 */
#include "items/decks.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/message_stream.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "player/player.h"

// One row of a card list: a card and its weight in common, rare and
// legendary decks. A row with CARD_COUNT ends the list.
struct card_row
{
    int card;
    int weight[3];
};

#define W5                                                                                         \
    {                                                                                              \
        5, 5, 5                                                                                    \
    }
static const card_row escape_list_1[] = {
    {CARD_PORTAL, W5}, {CARD_WARP, W5}, {CARD_SWAP, W5}, {CARD_VELOCITY, W5}, {CARD_COUNT, W5}};
// Damnation never comes from this list in a common deck; in a legendary one it has 2 chances in
// 27, against 5 for each of the five others.
static const card_row escape_list_2[] = {
    {CARD_TOMB, W5},     {CARD_BANSHEE, W5},    {CARD_DAMNATION, {0, 1, 2}},
    {CARD_SOLITUDE, W5}, {CARD_WARPWRIGHT, W5}, {CARD_FLIGHT, W5},
    {CARD_COUNT, W5}};
static const card_row destruction_list[] = {
    {CARD_VITRIOL, W5}, {CARD_FLAME, W5}, {CARD_FROST, W5},   {CARD_VENOM, W5}, {CARD_HAMMER, W5},
    {CARD_SPARK, W5},   {CARD_PAIN, W5},  {CARD_TORMENT, W5}, {CARD_COUNT, W5}};
static const card_row battle_list[] = {
    {CARD_ELIXIR, W5}, {CARD_BATTLELUST, W5}, {CARD_METAMORPHOSIS, W5}, {CARD_HELM, W5},
    {CARD_BLADE, W5},  {CARD_SHADOW, W5},     {CARD_COUNT, W5}};
// A list of one, which gives the Elixir a sixth of a war deck; with its sixth of the battle list
// that makes 7 chances in 36, before the odd-card roll.
static const card_row elixir_list[] = {{CARD_ELIXIR, W5}, {CARD_COUNT, W5}};
static const card_row summonings_list[] = {
    {CARD_CRUSADE, W5}, {CARD_HERD, W5},  {CARD_PENTAGRAM, W5},     {CARD_DANCE, W5},
    {CARD_FOXFIRE, W5}, {CARD_BONES, W5}, {CARD_REPULSIVENESS, W5}, {CARD_COUNT, W5}};
static const card_row wonders_list[] = {{CARD_POTION, W5},         {CARD_FOCUS, {1, 1, 2}},
                                        {CARD_SHUFFLE, {0, 1, 2}}, {CARD_EXPERIENCE, W5},
                                        {CARD_WILD_MAGIC, W5},     {CARD_HELIX, W5},
                                        {CARD_SAGE, W5},           {CARD_COUNT, W5}};
static const card_row dungeons_list[] = {
    {CARD_WATER, W5}, {CARD_VITRIFICATION, W5}, {CARD_MAP, W5},       {CARD_DOWSING, W5},
    {CARD_SPADE, W5}, {CARD_TROWEL, W5},        {CARD_MINEFIELD, W5}, {CARD_COUNT, W5}};
static const card_row punishment_list[] = {
    {CARD_WRAITH, W5}, {CARD_WILD_MAGIC, W5}, {CARD_WRATH, W5}, {CARD_XOM, W5},
    {CARD_FAMINE, W5}, {CARD_CURSE, W5},      {CARD_TOMB, W5},  {CARD_DAMNATION, W5},
    {CARD_PORTAL, W5}, {CARD_MINEFIELD, W5},  {CARD_COUNT, W5}};
// Some of these cards are in the punishment list too, so a card flagged odd can be one its deck
// also deals in the normal way.
static const card_row odd_list[] = {{CARD_GENIE, W5}, {CARD_BARGAIN, W5}, {CARD_WRATH, W5},
                                    {CARD_XOM, W5},   {CARD_FEAST, W5},   {CARD_FAMINE, W5},
                                    {CARD_CURSE, W5}, {CARD_COUNT, W5}};
#undef W5

const card_row* const punishment_card_list = punishment_list;

// Indexed by card number, so the order must follow the CARD_ values; the assertion below checks
// only the count and would miss two swapped names. The last name belongs to CARD_COUNT itself.
static const char* const card_names[] = {
    "the Portal",    "the Warp",      "Swap",       "Velocity",    "the Tomb",
    "the Banshee",   "Damnation",     "Solitude",   "Warpwright",  "Flight",
    "Vitriol",       "Flame",         "Frost",      "Venom",       "the Hammer",
    "the Spark",     "Pain",          "Torment",    "the Elixir",  "Battlelust",
    "Metamorphosis", "the Helm",      "the Blade",  "the Shadow",  "the Crusade",
    "the Herd",      "the Pentagram", "the Dance",  "Foxfire",     "the Bones",
    "Repulsiveness", "Summoning",     "the Potion", "Focus",       "Shuffle",
    "Experience",    "Wild Magic",    "the Sage",   "the Helix",   "Water",
    "Vitrification", "the Map",       "Dowsing",    "the Spade",   "the Trowel",
    "the Minefield", "the Stairs",    "the Genie",  "the Bargain", "Wrath",
    "the Wraith",    "Xom",           "the Feast",  "Famine",      "the Curse",
    "a buggy card",
};
static_assert(sizeof(card_names) / sizeof(card_names[0]) == CARD_COUNT + 1,
              "one name per card and one for the count");

REVISION("$Rev: 10470 $");

bool is_deck(const item_record& item)
{
    return item.base_type == OBJ_MISCELLANY && item.sub_type >= 12 && item.sub_type <= 20;
}

// A vector of bytes through and through: a damaged save can hold a vector
// typed for bytes with cells of another type.
static bool holds_bytes(const StoreVector& vec)
{
    if (vec.get_type() != SV_BYTE)
        return false;
    for (const YorelStoreValue& cell : vec)
        if (cell.get_type() != SV_BYTE)
            return false;
    return true;
}

// An item that is no deck yields false, so callers that need a deck test is_deck as well. The
// flags and counters are not looked at; repair_deck mends those.
bool deck_is_buggy(const item_record& item)
{
    if (!is_deck(item))
        return false;
    // Asked by the crash report's inventory dump too, which must not assert
    // on the table it reports: an unsound table is a buggy deck.
    if (!item.props.is_sound() || !item.props.exists("cards"))
        return true;
    const YorelStoreValue& cards = item.props["cards"];
    return cards.get_type() != SV_VEC || !holds_bytes(cards.get_vector())
           || cards.get_vector().empty();
}

int deck_rarity(const item_record& item)
{
    ASSERT(is_deck(item));
    return item.special;
}

const char* card_name(int card)
{
    if (card < 0 || card > CARD_COUNT)
        return "a very buggy card";
    return card_names[card];
}

// Picks in one pass: each row takes the place of the earlier choice with chance weight over the
// sum so far. With three cards of weight 5 the chances are 5/5, 5/10 and 5/15, which leaves each
// card one third in the end. A list with no row before its end mark yields CARD_COUNT, and
// `rarity` must be a valid index into the weights.
int random_card_from_list(const card_row* list, int rarity)
{
    int chosen = CARD_COUNT;
    int sum = 0;
    for (const card_row* row = list; row->card != CARD_COUNT; ++row)
    {
        const int weight = row->weight[rarity];
        sum += weight;
        if (x_in_y_chance(weight, sum))
            chosen = row->card;
    }
    return chosen;
}

// Chooses one of the deck kind's lists, then a card from it, so a card's chance depends on its
// list: in a common deck of escape Warp has 1/2 times 1/4 and Flight 1/2 times 1/5, before the
// odd-card roll. `odd` is only ever raised here, so the caller passes it in as false.
int random_deck_card(int sub_type, int rarity, bool& odd)
{
    const card_row* list = nullptr;
    switch (sub_type)
    {
    case MISC_DECK_OF_ESCAPE:
        list = coinflip() ? escape_list_1 : escape_list_2;
        break;
    case MISC_DECK_OF_DESTRUCTION:
        list = destruction_list;
        break;
    case MISC_DECK_OF_DUNGEONS:
        list = dungeons_list;
        break;
    case MISC_DECK_OF_SUMMONING:
        list = summonings_list;
        break;
    case MISC_DECK_OF_WONDERS:
        list = wonders_list;
        break;
    case MISC_DECK_OF_PUNISHMENT:
        list = punishment_list;
        break;
    case MISC_DECK_OF_WAR:
    {
        static const card_row* const war[] = {destruction_list, elixir_list,   battle_list,
                                              summonings_list,  escape_list_1, escape_list_2};
        list = war[random2(6)];
        break;
    }
    case MISC_DECK_OF_CHANGES:
    {
        static const card_row* const changes[] = {battle_list, dungeons_list, wonders_list};
        list = changes[random2(3)];
        break;
    }
    case MISC_DECK_OF_DEFENCE:
        list = coinflip() ? escape_list_2 : battle_list;
        break;
    default:
        break;
    }
    const bool pdeck = list != nullptr;
    // Stops on a sub type the switch lacks, before the odd-card roll could supply a list and hide
    // it.
    ASSERT(pdeck);
    if (one_chance_in(100))
    {
        list = odd_list;
        odd = true;
    }
    return random_card_from_list(list, rarity);
}

// Common and rare colours are rolled anew on each call, so init_deck stores the result in the item
// to keep a deck's colour steady.
int deck_rarity_colour(int rarity)
{
    switch (rarity)
    {
    case DECK_RARITY_COMMON:
    {
        static const int common[] = {LIGHTBLUE, GREEN, CYAN, RED};
        return common[random2(4)];
    }
    case DECK_RARITY_RARE:
        return coinflip() ? MAGENTA : BROWN;
    case DECK_RARITY_LEGENDARY:
        return LIGHTMAGENTA;
    default:
        return WHITE;
    }
}

int cards_in_deck(const item_record& deck)
{
    ASSERT(is_deck(deck));
    ASSERT(deck.props.exists("cards"));
    return deck.props["cards"].get_vector().size();
}

// Runs once per deck, on an item whose `plus` (1 to 127) and rarity are already set, since the
// size of the vectors and the weights come from them.
void init_deck(item_record& item)
{
    ASSERT(is_deck(item));
    ASSERT(!item.props.exists("cards"));
    ASSERT(item.plus > 0);
    ASSERT(item.plus <= 127);
    ASSERT(item.special >= DECK_RARITY_COMMON && item.special <= DECK_RARITY_LEGENDARY);

    item.props.set_default_flags(SFLAG_CONST_TYPE);
    item.props["cards"].new_vector(SV_BYTE).resize(item.plus);
    item.props["card_flags"].new_vector(SV_BYTE).resize(item.plus);
    item.props["drawn_cards"].new_vector(SV_BYTE);

    StoreVector& cards = item.props["cards"].get_vector();
    StoreVector& flags = item.props["card_flags"].get_vector();
    for (int i = 0; i < item.plus; ++i)
    {
        bool odd = false;
        const int card = random_deck_card(item.sub_type, item.special, odd);
        cards[i].get_byte() = static_cast<int8_t>(card);
        flags[i].get_byte() = static_cast<int8_t>(odd ? CARD_ODD : 0);
    }
    ASSERT(cards_in_deck(item) == item.plus);

    item.props["num_marked"] = static_cast<int8_t>(0);
    item.props["non_brownie_draws"] = static_cast<int8_t>(0);
    item.props.assert_validity();

    item.plus2 = 0;
    item.colour = static_cast<uint8_t>(deck_rarity_colour(item.special));
}

// A key of the deck's table holding a vector of bytes.
static bool has_byte_vector(const item_record& deck, const char* key)
{
    if (!deck.props.exists(key))
        return false;
    const YorelStoreValue& value = deck.props[key];
    return value.get_type() == SV_VEC && holds_bytes(value.get_vector());
}

// Puts an empty byte vector at "card_flags". The table is rebuilt untyped
// with every other entry: a damaged save may have typed the table (its new
// cells could then hold no vector) or marked the old cell unerasable, and
// the repair must never trip over the very fault it repairs.
static void rebuild_card_flags(item_record& deck)
{
    StoreHashTable rebuilt;
    for (const auto& [key, value] : deck.props)
        if (key != "card_flags")
            rebuilt[key] = value;
    rebuilt["card_flags"].new_vector(SV_BYTE);
    // Assignment replaces the whole table, so a reference taken into it earlier must not be used
    // afterwards.
    deck.props = rebuilt;
}

// Gives the byte vector at `key` the usual bound, keeping its values (a byte
// vector never holds more than the usual bound). A damaged save may store a
// bound below what the deck holds or draws, and a push past a vector's
// bound stops the game. The table is rebuilt as for the flags above.
static void widen_byte_vector(item_record& deck, const char* key)
{
    std::vector<int8_t> values;
    for (const YorelStoreValue& value : deck.props[key].get_vector())
        values.push_back(value.get_byte());
    StoreHashTable rebuilt;
    for (const auto& [other, value] : deck.props)
        if (other != key)
            rebuilt[other] = value;
    StoreVector& widened = rebuilt[key].new_vector(SV_BYTE);
    for (const int8_t value : values)
        widened.push_back(YorelStoreValue(value));
    deck.props = rebuilt;
}

static StoreVector& cards_of(item_record& deck) { return deck.props["cards"].get_vector(); }
static StoreVector& flags_of(item_record& deck) { return deck.props["card_flags"].get_vector(); }

// Bytes are stored signed but read as 0 to 255: a counter of 200 is held as -56 and comes back as
// 200. A damaged card byte of -1 reads as 255, which repair_deck discards.
static int byte_value(const YorelStoreValue& value)
{
    return static_cast<uint8_t>(value.get_byte());
}

// A byte counter of the table; 0 when it is missing or of another type.
static int counter(const item_record& deck, const char* key)
{
    if (!deck.props.exists(key) || deck.props[key].get_type() != SV_BYTE)
        return 0;
    return byte_value(deck.props[key]);
}

static void set_counter(item_record& deck, const char* key, int value)
{
    // A counter of another type (from a damaged save) is replaced, since the
    // table keeps every key's first type.
    if (deck.props.exists(key) && deck.props[key].get_type() != SV_BYTE)
        deck.props.erase(key);
    // The clamp turns a count lowered below zero, as discard_top_card can ask for, back into 0.
    deck.props[key] = static_cast<int8_t>(std::clamp(value, 0, 255));
}

// The tolerant reader: a non-deck, a missing or damaged card vector or an index out of range gives
// CARD_COUNT with no flags. A negative index counts from the top, so -1 in a deck of 10 is
// position 9, while -11 stays negative and is refused.
int get_card_and_flags(const item_record& deck, int index, uint8_t& flags)
{
    flags = 0;
    if (!is_deck(deck) || !has_byte_vector(deck, "cards"))
        return CARD_COUNT;
    const StoreVector& cards = deck.props["cards"].get_vector();
    if (index < 0)
        index += cards.size();
    if (index < 0 || index >= cards.size())
        return CARD_COUNT;
    if (has_byte_vector(deck, "card_flags"))
    {
        const StoreVector& all_flags = deck.props["card_flags"].get_vector();
        if (index < all_flags.size())
            flags = static_cast<uint8_t>(byte_value(all_flags[index]));
    }
    return byte_value(cards[index]);
}

// Needs both vectors in place and an index that is -1, for the top card, or a position present in
// both; other negative values are not translated here.
void set_card_and_flags(item_record& deck, int index, int card, uint8_t flags)
{
    StoreVector& cards = cards_of(deck);
    StoreVector& all_flags = flags_of(deck);
    if (index == -1)
        index = static_cast<int>(cards.size()) - 1;
    cards[index].get_byte() = static_cast<int8_t>(card);
    all_flags[index].get_byte() = static_cast<int8_t>(flags);
}

int top_card(const item_record& deck)
{
    uint8_t flags = 0;
    return get_card_and_flags(deck, -1, flags);
}

bool top_card_is_marked(const item_record& deck)
{
    uint8_t flags = 0;
    get_card_and_flags(deck, -1, flags);
    return (flags & CARD_MARKED) != 0;
}

// Takes the top card off and hands its flags back through `flags`. Neither `plus2` nor
// "num_marked" changes here: the caller adjusts them, as discard_top_card does, or repair_deck
// will find the counts off.
int draw_top_card(item_record& deck, bool message, uint8_t& flags)
{
    StoreVector& cards = cards_of(deck);
    StoreVector& all_flags = flags_of(deck);
    const int num_cards = cards.size();
    ASSERT(num_cards > 0);
    // Read before the pops, since -1 is resolved against the current size.
    const int card = get_card_and_flags(deck, -1, flags);
    cards.pop_back();
    all_flags.pop_back();

    if (message)
    {
        if (flags & CARD_MARKED)
            mprf_channel(MSGCH_PLAIN, "You draw %s.", card_name(card));
        else
            mprf_channel(MSGCH_PLAIN, "You draw a card... It is %s.", card_name(card));
        if ((flags & CARD_ODD) && !(flags & CARD_SEEN))
            mpr("This card doesn't seem to belong here.");
    }
    return card;
}

void identify_deck_on_use(item_record& deck)
{
    if (!is_in_pack(deck) || (deck.flags & ISFLAG_TYPE_KNOWN))
        return;
    // Set before the message so that the name is composed with the type known.
    set_item_ident_flags(deck, ISFLAG_TYPE_KNOWN);
    mpr_literal(format_whole("This is %s.", item_name(deck, DESC_NOCAP_A).c_str()), MSGCH_PLAIN);
    you.redraw_weapon = true;
}

void deck_record_drawn_card(item_record& deck, int card, bool allow_id)
{
    ASSERT(is_deck(deck));
    if (!has_byte_vector(deck, "drawn_cards"))
    {
        deck.props.erase("drawn_cards");
        deck.props["drawn_cards"].new_vector(SV_BYTE);
    }
    // A list full at a bound a damaged save stored gets the usual bound; one
    // full at that (more cards drawn than a deck holds) lets its oldest go.
    if (deck.props["drawn_cards"].get_vector().size()
        >= deck.props["drawn_cards"].get_vector().get_max_size())
    {
        widen_byte_vector(deck, "drawn_cards");
        StoreVector& full = deck.props["drawn_cards"].get_vector();
        if (full.size() >= full.get_max_size())
            full.erase(0);
    }
    StoreVector& drawn = deck.props["drawn_cards"].get_vector();
    drawn.push_back(YorelStoreValue(static_cast<int8_t>(card)));
    // The new card is already counted, so a deck is identified by its second recorded card, or by
    // its first when it is a god gift.
    if (allow_id && (drawn.size() > 1 || origin_is_god_gift(deck)))
        identify_deck_on_use(deck);
}

std::vector<int> deck_drawn_cards(const item_record& deck)
{
    std::vector<int> cards;
    if (!is_deck(deck) || !has_byte_vector(deck, "drawn_cards"))
        return cards;
    for (const YorelStoreValue& card : deck.props["drawn_cards"].get_vector())
        cards.push_back(byte_value(card));
    return cards;
}

// Swaps each position with a partner chosen beforehand, and applies the same swaps to cards and
// flags so that each card keeps its own flags. With partners 2, 0, 1 the cards A B C become C B A,
// then B C A, then B A C.
void shuffle_deck(item_record& deck)
{
    ASSERT(is_deck(deck));
    ASSERT(deck.props.exists("cards"));
    StoreVector& cards = cards_of(deck);
    StoreVector& flags = flags_of(deck);
    ASSERT(flags.size() == cards.size());

    const int n = cards.size();
    std::vector<int> partner(n);
    for (int i = 0; i < n; ++i)
        partner[i] = random2(n);
    for (int i = 0; i < n; ++i)
    {
        std::swap(cards[i].get_byte(), cards[partner[i]].get_byte());
        std::swap(flags[i].get_byte(), flags[partner[i]].get_byte());
    }
}

void unmark_and_shuffle_deck(item_record& deck)
{
    if (!is_deck(deck) || !has_byte_vector(deck, "card_flags"))
        return;
    for (YorelStoreValue& flags : flags_of(deck))
        flags.get_byte() = static_cast<int8_t>(byte_value(flags) & ~CARD_MARKED);
    set_counter(deck, "num_marked", 0);
    // A damaged deck is left unshuffled for validate_deck to repair when it
    // is next used.
    if (!deck_is_buggy(deck) && cards_of(deck).size() == flags_of(deck).size())
        shuffle_deck(deck);
}

void discard_top_card(item_record& deck)
{
    uint8_t flags = 0;
    // Shuffles until a card is accepted. A marked card is refused half the time and so is a seen
    // one; a card that is both passes only when both coins fall its way, one time in four.
    do
    {
        shuffle_deck(deck);
        get_card_and_flags(deck, -1, flags);
    } while (((flags & CARD_MARKED) && coinflip()) || ((flags & CARD_SEEN) && coinflip()));

    draw_top_card(deck, false, flags);
    // One step up suits both readings of `plus2`: 3 used becomes 4 used, and -5, five left,
    // becomes -4.
    ++deck.plus2;
    if (flags & CARD_MARKED)
        set_counter(deck, "num_marked", counter(deck, "num_marked") - 1);
}

// The expected number of cards left, from plus and plus2.
static int expected_cards_left(const item_record& deck)
{
    // With `plus` 20, a `plus2` of 3 gives 17 left; a `plus2` of -4 gives 4 whatever `plus` says.
    return deck.plus2 < 0 ? -deck.plus2 : deck.plus - deck.plus2;
}

// The order matters: bad cards go first, which settles the true count; `plus`, the flags and the
// marked counter are fitted to that count, and `plus2` comes last because it is worked out from
// `plus`. A non-deck, or a deck left without usable cards, ends the work early.
deck_repair repair_deck(item_record& deck)
{
    std::ostream& diag = channel_stream(MSGCH_DIAGNOSTICS);
    if (!is_deck(deck))
    {
        stop_repetition_no_turn(yorel_state);
        diag << "This isn't a deck at all!" << std::endl;
        return DECK_NOT_A_DECK;
    }

    if (deck_is_buggy(deck))
    {
        stop_repetition_no_turn(yorel_state);
        if (!deck.props.exists("cards"))
            diag << "Seems this deck never had any cards in the first place!";
        else if (deck.props["cards"].get_type() != SV_VEC)
            diag << "'cards' property isn't a vector.";
        else if (!deck.props["cards"].get_vector().empty())
            diag << "'cards' vector doesn't contain bytes.";
        else
        {
            diag << "Strange, this deck is already empty.";
            const int expected = expected_cards_left(deck);
            if (expected != 0)
                diag << " But there should have been " << expected << " cards left.";
        }
        return DECK_LOST;
    }

    // The flags and counters may be missing or of another type in a damaged
    // save; they are rebuilt empty and repaired below like any other fault.
    if (!has_byte_vector(deck, "card_flags"))
        rebuild_card_flags(deck);
    // Room for a flag for every card.
    if (deck.props["card_flags"].get_vector().get_max_size() < cards_of(deck).size())
        widen_byte_vector(deck, "card_flags");

    bool fixed = false;
    StoreVector& cards = cards_of(deck);
    StoreVector& flags = flags_of(deck);

    int buggy = 0, marked = 0;
    // No step in the loop header: after an erase the next card has moved into position i and must
    // be looked at too.
    for (int i = 0; i < cards.size();)
    {
        if (byte_value(cards[i]) >= CARD_COUNT)
        {
            // The flags entry goes with its card, or the cards after it would take over their
            // neighbours' flags.
            cards.erase(i);
            if (i < flags.size())
                flags.erase(i);
            ++buggy;
            continue;
        }
        if (i < flags.size() && (byte_value(flags[i]) & CARD_MARKED))
            ++marked;
        ++i;
    }
    if (buggy > 0)
    {
        diag << buggy << " buggy cards found in the deck, discarding them." << std::endl;
        // Discarded cards count as used: with `plus` 10, `plus2` 2 and 8 cards of which one is
        // bad, `plus2` becomes 3 and 3 + 7 still makes 10.
        deck.plus2 = static_cast<int16_t>(deck.plus2 + buggy);
        fixed = true;
    }
    const int num_cards = cards.size();

    if (num_cards == 0)
    {
        stop_repetition_no_turn(yorel_state);
        diag << "Oops, all of the cards seem to be gone.";
        return DECK_LOST;
    }

    // `plus` may not be less than the cards present, or `plus2` could come out negative below and
    // be read as cards left.
    if (deck.plus < num_cards)
    {
        if (deck.plus == 0)
            diag << "Deck was created with zero cards???";
        else if (deck.plus < 0)
            diag << "Deck was created with *negative* cards?!";
        else
            diag << "Deck has more cards than it was created with?";
        diag << std::endl;
        deck.plus = static_cast<int16_t>(num_cards);
        fixed = true;
    }

    if (num_cards != flags.size())
    {
        diag << num_cards - flags.size() << " more cards than flags." << std::endl;
        // Cards without an entry get no flags. `marked` stays right either way: it counted only
        // entries that had a card, and the added ones are 0.
        while (flags.size() < num_cards)
            flags.push_back(YorelStoreValue(static_cast<int8_t>(0)));
        while (flags.size() > num_cards)
            flags.pop_back();
        fixed = true;
    }

    // counter() reads a missing or mistyped cell as 0, which would agree with a deck without
    // marks; this test makes sure the cell is written anyway.
    const bool counter_ok =
        deck.props.exists("num_marked") && deck.props["num_marked"].get_type() == SV_BYTE;
    const int num_marked = counter(deck, "num_marked");
    if (num_marked > num_cards)
    {
        diag << "More cards marked than in the deck?" << std::endl;
        set_counter(deck, "num_marked", marked);
        fixed = true;
    }
    else if (num_marked != marked || !counter_ok)
    {
        diag << "Oops, counted " << marked << " marked cards, but num_marked is " << num_marked
             << std::endl;
        set_counter(deck, "num_marked", marked);
        fixed = true;
    }
    // Restored without setting `fixed`, so this alone leaves the result DECK_SOUND.
    if (!deck.props.exists("non_brownie_draws")
        || deck.props["non_brownie_draws"].get_type() != SV_BYTE)
    {
        set_counter(deck, "non_brownie_draws", 0);
    }

    // A deck keeps the form it uses: a negative `plus2` must be minus the cards left, otherwise
    // used and left must add up to `plus`. With `plus` 10, 7 cards and `plus2` 2, it becomes 3.
    if (deck.plus2 < 0)
    {
        if (-deck.plus2 != num_cards)
        {
            diag << "There are " << num_cards << " cards left, not " << -deck.plus2 << ".  Oops."
                 << std::endl;
            deck.plus2 = static_cast<int16_t>(-num_cards);
            fixed = true;
        }
    }
    else if (deck.plus != deck.plus2 + num_cards)
    {
        diag << "Have you used " << deck.plus2 << " cards, or " << deck.plus - num_cards
             << "? Oops." << std::endl;
        deck.plus2 = static_cast<int16_t>(deck.plus - num_cards);
        fixed = true;
    }

    if (fixed)
    {
        you.redraw_weapon = true;
        return DECK_REPAIRED;
    }
    return DECK_SOUND;
}
