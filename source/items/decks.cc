#include "items/decks.h"

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"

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
static const card_row odd_list[] = {{CARD_GENIE, W5}, {CARD_BARGAIN, W5}, {CARD_WRATH, W5},
                                    {CARD_XOM, W5},   {CARD_FEAST, W5},   {CARD_FAMINE, W5},
                                    {CARD_CURSE, W5}, {CARD_COUNT, W5}};
#undef W5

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

const char* card_name(int card)
{
    if (card < 0 || card > CARD_COUNT)
        return "a very buggy card";
    return card_names[card];
}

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
    ASSERT(pdeck);
    if (one_chance_in(100))
    {
        list = odd_list;
        odd = true;
    }
    return random_card_from_list(list, rarity);
}

int deck_rarity_colour(int rarity)
{
    switch (rarity)
    {
    case DECK_RARITY_RARE:
        return MAGENTA;
    case DECK_RARITY_LEGENDARY:
        return LIGHTMAGENTA;
    default:
        return GREEN;
    }
}

int cards_in_deck(const item_record& deck)
{
    ASSERT(is_deck(deck));
    ASSERT(deck.props.exists("cards"));
    return deck.props["cards"].get_vector().size();
}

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

// The card and flags at a position; a negative index counts from the top.
static int card_at(const item_record& deck, int index, uint8_t& flags)
{
    flags = 0;
    if (!is_deck(deck) || !deck.props.exists("cards"))
        return CARD_COUNT;
    const StoreVector& cards = deck.props["cards"].get_vector();
    if (index < 0)
        index += cards.size();
    if (index < 0 || index >= cards.size())
        return CARD_COUNT;
    if (deck.props.exists("card_flags"))
    {
        const StoreVector& all_flags = deck.props["card_flags"].get_vector();
        if (index < all_flags.size())
            flags = static_cast<uint8_t>(all_flags[index].get_byte());
    }
    return static_cast<uint8_t>(cards[index].get_byte());
}

int top_card(const item_record& deck)
{
    uint8_t flags = 0;
    return card_at(deck, -1, flags);
}

bool top_card_is_marked(const item_record& deck)
{
    uint8_t flags = 0;
    card_at(deck, -1, flags);
    return (flags & CARD_MARKED) != 0;
}
