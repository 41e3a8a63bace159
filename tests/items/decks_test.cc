// Decks: card names, the choice of cards for a new deck, filling one, the
// small operations on its contents, saving it, and the check that repairs a
// damaged deck.
#include "items/decks.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "deck_fixture.h"
#include "files/item_tags.h"
#include "foundation/tags.h"
#include "item_rules/deck_validation.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "test_items.h"

// Checks how decks are dealt, drawn from, shuffled, saved and repaired, by working on the state
// kept in each deck item. That state is two byte vectors in step, "cards" and "card_flags", whose
// last entry is the top card, a "num_marked" count, and plus and plus2 for the cards dealt and
// used. The plain tests build items by hand and call init_deck, while the fixture's tests put a
// deck of chosen cards in a pack slot with give_deck. Messages gather in a store that
// stored_texts() both reads and empties, so where it is called decides which messages a later
// check sees. Tests of chance compare counts over many draws with a tolerance.
TEST(Decks, CardNames)
{
    // CARD_COUNT has a name of its own, while numbers above it and below zero share another, so
    // the lookup must treat that one value apart from the rest of the invalid range.
    const struct
    {
        int card;
        const char* name;
    } cases[] = {
        {CARD_PORTAL, "the Portal"},
        {CARD_SUMMONING, "Summoning"},
        {CARD_CURSE, "the Curse"},
        {CARD_COUNT, "a buggy card"},
        {CARD_COUNT + 1, "a very buggy card"},
        {-1, "a very buggy card"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(card_name(c.card), c.name) << c.card;
}

// Weights of 0 keep a card out of decks of that rarity; Summoning and the
// Stairs are in no list at all.
TEST(Decks, NewDecksDrawOnlyFromTheirListsAndRarity)
{
    std::set<int> common_wonders, legendary_wonders, any;
    for (int i = 0; i < 3000; ++i)
    {
        // The odd flag can be ignored in this test: neither Shuffle, Summoning nor the Stairs is
        // in the odd list, so an odd draw cannot upset the checks on them.
        bool odd = false;
        common_wonders.insert(random_deck_card(MISC_DECK_OF_WONDERS, DECK_RARITY_COMMON, odd));
        legendary_wonders.insert(
            random_deck_card(MISC_DECK_OF_WONDERS, DECK_RARITY_LEGENDARY, odd));
        // The loop counts through the deck kinds by number, and i % 3 gives rarities 0, 1 and 2 in
        // turn, so each kind is drawn from 1000 times at each rarity.
        for (int sub = MISC_DECK_OF_ESCAPE; sub <= MISC_DECK_OF_DEFENCE; ++sub)
            any.insert(random_deck_card(sub, i % 3, odd));
    }
    EXPECT_FALSE(common_wonders.count(CARD_SHUFFLE));
    EXPECT_TRUE(legendary_wonders.count(CARD_SHUFFLE));
    for (int card : {CARD_SUMMONING, CARD_STAIRS, CARD_COUNT})
        EXPECT_FALSE(any.count(card)) << card;
    // Keeps the absence checks above from passing on too few draws. The lists further down, odd
    // cards included, hold 53 different cards together.
    EXPECT_GT(any.size(), 40u);
}

TEST(Decks, FillingADeck)
{
    item_record deck = make_item(OBJ_MISCELLANY, MISC_DECK_OF_WAR);
    // init_deck reads plus as the number of cards to deal and special as the rarity, so both must
    // be set before the call.
    deck.plus = 7;
    deck.special = DECK_RARITY_RARE;
    init_deck(deck);
    EXPECT_EQ(cards_in_deck(deck), 7);
    EXPECT_EQ(deck.props["card_flags"].get_vector().size(), 7);
    EXPECT_TRUE(deck.props["drawn_cards"].get_vector().empty());
    EXPECT_EQ(deck.props["num_marked"].get_byte(), 0);
    EXPECT_EQ(deck.props["non_brownie_draws"].get_byte(), 0);
    // plus2 counts the cards used, so it starts at 0 however many are dealt.
    EXPECT_EQ(deck.plus2, 0);
    EXPECT_TRUE(deck.colour == MAGENTA || deck.colour == BROWN) << int(deck.colour);
    EXPECT_FALSE(deck_is_buggy(deck));
    EXPECT_FALSE(top_card_is_marked(deck));

    // The top card is the last one, and marking shows.
    StoreVector& cards = deck.props["cards"].get_vector();
    // Both names refer to the deck's own vectors, so the writes below change the deck itself.
    // Seven cards put the top one at index 6.
    StoreVector& flags = deck.props["card_flags"].get_vector();
    cards[6].get_byte() = CARD_FLAME;
    flags[6].get_byte() = CARD_MARKED;
    EXPECT_EQ(top_card(deck), CARD_FLAME);
    // The answer comes from the top card's flag and not from "num_marked", which is still 0 here.
    EXPECT_TRUE(top_card_is_marked(deck));
    // An item that is no deck gives CARD_COUNT, the value that stands for no card, where
    // deck_rarity on the same item stops the program.
    EXPECT_EQ(top_card(make_item(OBJ_MISCELLANY, 1)), CARD_COUNT);
}

TEST(DecksDeathTest, FillingNeedsADeckOfOneTo127Cards)
{
    item_record deck = make_item(OBJ_MISCELLANY, MISC_DECK_OF_ESCAPE);
    // 0 and 128 lie just outside the accepted range. 127 itself is accepted: the test of every
    // kind and rarity fills decks of that size.
    deck.plus = 0;
    EXPECT_DEATH(init_deck(deck), "item.plus > 0");
    deck.plus = 128;
    EXPECT_DEATH(init_deck(deck), "item.plus <= 127");
    bool odd = false;
    EXPECT_DEATH(random_deck_card(11, DECK_RARITY_COMMON, odd), "pdeck");
    // The expected text is a regular expression, so the brackets need escaping to be matched as
    // themselves.
    EXPECT_DEATH(deck_rarity(make_item(OBJ_MISCELLANY, 1)), "ASSERT\\(is_deck\\(item\\)\\)");
}

namespace
{
// The cards each kind of deck draws from, odd draws left out.
const std::set<int> escape = {CARD_PORTAL,     CARD_WARP,    CARD_SWAP,      CARD_VELOCITY,
                              CARD_TOMB,       CARD_BANSHEE, CARD_DAMNATION, CARD_SOLITUDE,
                              CARD_WARPWRIGHT, CARD_FLIGHT};
const std::set<int> destruction = {CARD_VITRIOL, CARD_FLAME, CARD_FROST, CARD_VENOM,
                                   CARD_HAMMER,  CARD_SPARK, CARD_PAIN,  CARD_TORMENT};
const std::set<int> battle = {CARD_ELIXIR, CARD_BATTLELUST, CARD_METAMORPHOSIS,
                              CARD_HELM,   CARD_BLADE,      CARD_SHADOW};
const std::set<int> summonings = {CARD_CRUSADE, CARD_HERD,  CARD_PENTAGRAM,    CARD_DANCE,
                                  CARD_FOXFIRE, CARD_BONES, CARD_REPULSIVENESS};
const std::set<int> wonders = {CARD_POTION,     CARD_FOCUS, CARD_SHUFFLE, CARD_EXPERIENCE,
                               CARD_WILD_MAGIC, CARD_SAGE,  CARD_HELIX};
const std::set<int> dungeons = {CARD_WATER, CARD_VITRIFICATION, CARD_MAP,      CARD_DOWSING,
                                CARD_SPADE, CARD_TROWEL,        CARD_MINEFIELD};
// Overlaps other lists on purpose of the check below: Portal, Tomb and Damnation are also in
// escape, Wild Magic in wonders and Minefield in dungeons.
const std::set<int> punishment = {CARD_WRAITH, CARD_WILD_MAGIC, CARD_WRATH, CARD_XOM,
                                  CARD_FAMINE, CARD_CURSE,      CARD_TOMB,  CARD_DAMNATION,
                                  CARD_PORTAL, CARD_MINEFIELD};
// Wrath, Xom, Famine and Curse are in punishment too, so the card alone does not tell whether a
// draw was odd; the CARD_ODD flag has to be read.
const std::set<int> odd = {CARD_GENIE, CARD_BARGAIN, CARD_WRATH, CARD_XOM,
                           CARD_FEAST, CARD_FAMINE,  CARD_CURSE};

// Merges lists for kinds that draw from several. A card found in two lists is kept once, so the
// result serves to test membership and says nothing of weights.
std::set<int> joined(std::initializer_list<std::set<int>> sets)
{
    std::set<int> all;
    for (const auto& s : sets)
        all.insert(s.begin(), s.end());
    return all;
}

std::string diagnostics()
{
    std::string all;
    // Text still pending is not in the store yet, so without the flush the last message could be
    // missed.
    flush_pending_message();
    // Reads from the first slot and clears nothing, so callers empty the store with stored_texts()
    // before the step they want to observe. The channel test leaves out other messages, such as
    // the question put to the player.
    for (int slot = 0; slot < next_message_slot(); ++slot)
        if (stored_message(slot).channel == MSGCH_DIAGNOSTICS)
            all += std::string(stored_message(slot).text) + "\n";
    return all;
}
} // namespace

// Every kind and rarity fills its deck from its own lists (or, flagged odd,
// from the odd list), with the layout and invariants a saved deck relies on.
TEST(Decks, EveryKindAndRarityFillsItsDeckFromItsLists)
{
    const std::map<int, std::set<int>> lists = {
        {MISC_DECK_OF_ESCAPE, escape},
        {MISC_DECK_OF_DESTRUCTION, destruction},
        {MISC_DECK_OF_DUNGEONS, dungeons},
        {MISC_DECK_OF_SUMMONING, summonings},
        {MISC_DECK_OF_WONDERS, wonders},
        {MISC_DECK_OF_PUNISHMENT, punishment},
        {MISC_DECK_OF_WAR, joined({destruction, battle, summonings, escape})},
        {MISC_DECK_OF_CHANGES, joined({battle, dungeons, wonders})},
        {MISC_DECK_OF_DEFENCE, joined({battle, escape})},
    };
    // A fixed seed makes the run repeatable, so the count of odd cards at the end does not vary
    // from run to run.
    seed_random(77);
    int odd_cards = 0;
    for (const auto& [sub, allowed] : lists)
        for (int rarity = DECK_RARITY_COMMON; rarity <= DECK_RARITY_LEGENDARY; ++rarity)
            for (int n = 0; n < 20; ++n)
            {
                item_record deck = make_item(OBJ_MISCELLANY, sub);
                deck.plus = 127;
                deck.special = rarity;
                init_deck(deck);
                // Stops the test at a short deck, since the loop below reads all 127 positions.
                ASSERT_EQ(cards_in_deck(deck), 127);
                EXPECT_TRUE(deck.props.get_default_flags() & SFLAG_CONST_TYPE);
                for (const char* key : {"cards", "card_flags", "drawn_cards"})
                    EXPECT_EQ(deck.props[key].get_vector().get_type(), SV_BYTE) << key;
                EXPECT_EQ(deck.props["num_marked"].get_type(), SV_BYTE);
                EXPECT_EQ(deck.props["non_brownie_draws"].get_type(), SV_BYTE);
                for (int i = 0; i < 127; ++i)
                {
                    uint8_t flags = 0;
                    const int card = get_card_and_flags(deck, i, flags);
                    // Compares the whole flag byte instead of testing one bit: a newly dealt card
                    // may be odd, but must not already be seen or marked.
                    const bool is_odd = flags == CARD_ODD;
                    ASSERT_TRUE(flags == 0 || is_odd) << int(flags);
                    odd_cards += is_odd;
                    EXPECT_TRUE(is_odd ? odd.count(card) : allowed.count(card))
                        << "kind " << sub << " card " << card;
                    // Damnation and Shuffle have no weight at common rarity in the other lists.
                    // Punishment decks are exempt because their Damnation does come up at that
                    // rarity.
                    if (rarity == DECK_RARITY_COMMON && !is_odd && sub != MISC_DECK_OF_PUNISHMENT)
                    {
                        EXPECT_NE(card, CARD_DAMNATION);
                        EXPECT_NE(card, CARD_SHUFFLE);
                    }
                }
            }
    // One card in a hundred is odd: 68580 cards in all.
    EXPECT_NEAR(odd_cards, 686, 120);
}

TEST(Decks, CardsComeByTheirWeights)
{
    seed_random(5);
    std::map<int, int> seen;
    const int draws = 26000;
    // Goes straight to the list, past the odd draw that random_deck_card adds, so exactly the ten
    // cards of the list can appear. With equal weights each is due 26000 / 10 = 2600 times, give
    // or take 520.
    for (int i = 0; i < draws; ++i)
        ++seen[random_card_from_list(punishment_card_list, DECK_RARITY_COMMON)];
    EXPECT_EQ(seen.size(), 10u);
    for (const auto& [card, count] : seen)
        EXPECT_NEAR(count, draws / 10, draws / 50) << card;

    // Wonders, common weights 5, 1, 0, 5, 5, 5, 5 of 26.
    seen.clear();
    for (int i = 0; i < draws; ++i)
    {
        // Declared inside the loop so that each draw starts from false and an earlier odd draw
        // cannot carry over.
        bool is_odd = false;
        const int card = random_deck_card(MISC_DECK_OF_WONDERS, DECK_RARITY_COMMON, is_odd);
        if (!is_odd)
            ++seen[card];
    }
    // With weights adding up to 26, each point is worth 26000 / 26 = 1000 draws: 1000 for Focus
    // and 5000 for Potion. Skipping the odd draws lowers these by about one in a hundred, well
    // within the tolerances.
    EXPECT_NEAR(seen[CARD_FOCUS], 1000, 150);
    EXPECT_NEAR(seen[CARD_POTION], 5000, 300);
    EXPECT_EQ(seen[CARD_SHUFFLE], 0);
}

TEST(Decks, ColourFollowsTheRarity)
{
    std::set<int> common, rare;
    for (int i = 0; i < 400; ++i)
    {
        common.insert(deck_rarity_colour(DECK_RARITY_COMMON));
        rare.insert(deck_rarity_colour(DECK_RARITY_RARE));
        EXPECT_EQ(deck_rarity_colour(DECK_RARITY_LEGENDARY), LIGHTMAGENTA);
    }
    // The sets must match exactly, so a colour that fails to turn up in 400 draws is an error just
    // as a foreign one is.
    EXPECT_EQ(common, (std::set<int>{LIGHTBLUE, GREEN, CYAN, RED}));
    EXPECT_EQ(rare, (std::set<int>{MAGENTA, BROWN}));
    // A rarity past legendary falls back to white instead of stopping the program.
    EXPECT_EQ(deck_rarity_colour(3), WHITE);
}

TEST(Decks, BuggyDecksAreThoseWithoutAVectorOfCards)
{
    item_record deck = make_item(OBJ_MISCELLANY, MISC_DECK_OF_ESCAPE);
    // make_item alone deals no cards. The steps that follow add a property that is a number, a
    // vector of shorts and an empty byte vector, and the deck stays buggy until a byte vector
    // holds a card.
    EXPECT_TRUE(deck_is_buggy(deck));
    deck.props["cards"] = static_cast<int8_t>(3);
    EXPECT_TRUE(deck_is_buggy(deck));
    deck.props.erase("cards");
    deck.props["cards"].new_vector(SV_SHORT).push_back(YorelStoreValue(static_cast<int16_t>(1)));
    EXPECT_TRUE(deck_is_buggy(deck));
    deck.props.erase("cards");
    deck.props["cards"].new_vector(SV_BYTE);
    EXPECT_TRUE(deck_is_buggy(deck));
    deck.props["cards"].get_vector().push_back(YorelStoreValue(static_cast<int8_t>(CARD_MAP)));
    EXPECT_FALSE(deck_is_buggy(deck));
    // This item has no cards either, yet is not buggy: the test applies to decks alone.
    EXPECT_FALSE(deck_is_buggy(make_item(OBJ_MISCELLANY, MISC_LANTERN_OF_SHADOWS)));
}

TEST_F(DeckTest, CardSlotsCountFromTheTopWhenNegative)
{
    item_record& deck = give_deck({CARD_MAP, CARD_WATER, CARD_SPADE, CARD_TROWEL, CARD_FLAME});
    // Position -1 is the top, index 4 of five, and the call replaces card and flags together.
    set_card_and_flags(deck, -1, CARD_FROST, CARD_SEEN);
    EXPECT_EQ(cards_of(deck),
              (std::vector<int>{CARD_MAP, CARD_WATER, CARD_SPADE, CARD_TROWEL, CARD_FROST}));
    uint8_t flags = 0;
    EXPECT_EQ(get_card_and_flags(deck, -1, flags), CARD_FROST);
    EXPECT_EQ(flags, CARD_SEEN);
    EXPECT_EQ(get_card_and_flags(deck, 4, flags), CARD_FROST);
    // -5 reaches the bottom card, as 5 - 5 = 0. Position 5 is one past the top and gives
    // CARD_COUNT instead of reading beyond the vector.
    EXPECT_EQ(get_card_and_flags(deck, -5, flags), CARD_MAP);
    EXPECT_EQ(get_card_and_flags(deck, 5, flags), CARD_COUNT);
}

TEST_F(DeckTest, DrawingTellsMarkedAndOddCards)
{
    // A marked card is already known to the player, so it gets the short message without the
    // pause, and the remark about not belonging is left out even when the card is odd.
    const struct
    {
        int flags;
        const char* said;
    } cases[] = {
        {0, "You draw a card... It is the Genie.\n"},
        {CARD_ODD, "You draw a card... It is the Genie.\nThis card doesn't seem to belong here.\n"},
        {CARD_ODD | CARD_SEEN | CARD_MARKED, "You draw the Genie.\n"},
        {CARD_MARKED, "You draw the Genie.\n"},
    };
    for (const auto& c : cases)
    {
        item_record& deck = give_deck({CARD_MAP, CARD_GENIE}, 0, MISC_DECK_OF_WAR,
                                      DECK_RARITY_COMMON, {0, c.flags});
        uint8_t flags = 0;
        EXPECT_EQ(draw_top_card(deck, true, flags), CARD_GENIE);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(stored_texts(), c.said);
        EXPECT_EQ(cards_of(deck), std::vector<int>{CARD_MAP});
        // Drawing removes the card but leaves plus2 alone, unlike discard_top_card, which counts
        // the card as used.
        EXPECT_EQ(deck.plus2, 0);
        // Takes the one card left without announcing it. The check above has emptied the store, so
        // any text found now would come from this draw.
        draw_top_card(deck, false, flags);
        EXPECT_EQ(stored_texts(), "");
    }
}

TEST_F(DeckTest, RecordedDrawsIdentifyADeckInThePack)
{
    item_record& deck = give_deck({CARD_MAP, CARD_WATER, CARD_SPADE}, 0, MISC_DECK_OF_DUNGEONS);
    // One recorded draw leaves the kind unknown; the second one below settles it and prints the
    // message.
    deck_record_drawn_card(deck, CARD_SPADE, true);
    EXPECT_FALSE(deck.flags & ISFLAG_TYPE_KNOWN);
    deck_record_drawn_card(deck, CARD_WATER, true);
    EXPECT_TRUE(deck.flags & ISFLAG_TYPE_KNOWN);
    EXPECT_EQ(stored_texts(), "This is a plain deck of dungeons.\n");
    EXPECT_EQ(deck_drawn_cards(deck), (std::vector<int>{CARD_SPADE, CARD_WATER}));
    // The deck is known by now, so using it again must not repeat the announcement.
    identify_deck_on_use(deck);
    EXPECT_EQ(stored_texts(), "");

    // Not allowed, or on the floor: never.
    item_record& other = give_deck({CARD_MAP, CARD_WATER}, 1);
    // The last argument says whether the draw may identify the deck. The card is recorded even
    // with false, as the saving test relies on.
    deck_record_drawn_card(other, CARD_MAP, false);
    deck_record_drawn_card(other, CARD_MAP, false);
    EXPECT_FALSE(other.flags & ISFLAG_TYPE_KNOWN);
    // Differs from the deck in the pack only by its position. The draw is allowed this time, so
    // the place alone must hold identification back.
    item_record floor = other;
    floor.pos = coord_def(10, 10);
    deck_record_drawn_card(floor, CARD_MAP, true);
    identify_deck_on_use(floor);
    EXPECT_FALSE(floor.flags & ISFLAG_TYPE_KNOWN);

    // A god's gift is known at its first draw.
    item_record& gift = give_deck({CARD_MAP, CARD_WATER}, 2);
    origin_set_gift(gift, GOD_ROVIRAV_EZIDI);
    ASSERT_TRUE(origin_is_god_gift(gift));
    deck_record_drawn_card(gift, CARD_MAP, true);
    EXPECT_TRUE(gift.flags & ISFLAG_TYPE_KNOWN);
    EXPECT_TRUE(deck_drawn_cards(make_item(OBJ_WANDS, 0)).empty());
}

// Every swap partner is drawn before the first swap.
TEST_F(DeckTest, ShufflingSwapsEachPositionWithAPartnerDrawnFirst)
{
    const std::vector<int> start = {CARD_MAP,    CARD_WATER, CARD_SPADE,
                                    CARD_TROWEL, CARD_FLAME, CARD_FROST};
    item_record& deck =
        give_deck(start, 0, MISC_DECK_OF_WAR, DECK_RARITY_COMMON, {0, 1, 2, 0, 4, 0});
    // The same seed is set twice. This first run takes the six random2(6) results that
    // shuffle_deck will take, and the second hands them to the real shuffle. An extra random call
    // inside shuffle_deck, or a changed order, would break the match.
    seed_random(99);
    std::vector<int> partner;
    for (int i = 0; i < 6; ++i)
        partner.push_back(random2(6));
    std::vector<int> cards = start, flags = {0, 1, 2, 0, 4, 0};
    // Works out the expected result by hand, swapping in order from position 0. A partner may be
    // an earlier position or the same one, and each flag must travel with its card.
    for (int i = 0; i < 6; ++i)
    {
        std::swap(cards[i], cards[partner[i]]);
        std::swap(flags[i], flags[partner[i]]);
    }
    seed_random(99);
    shuffle_deck(deck);
    EXPECT_EQ(cards_of(deck), cards);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(flags_at(deck, i), flags[i]) << i;
}

TEST_F(DeckTest, UnmarkingClearsEveryMark)
{
    item_record& deck = give_deck({CARD_MAP, CARD_WATER, CARD_SPADE}, 0, MISC_DECK_OF_WAR,
                                  DECK_RARITY_COMMON, {CARD_MARKED | CARD_SEEN, CARD_MARKED, 1});
    // give_deck has counted the marks from the flags it was passed, so the count starts out right.
    EXPECT_EQ(byte_of(deck, "num_marked"), 2);
    unmark_and_shuffle_deck(deck);
    EXPECT_EQ(byte_of(deck, "num_marked"), 0);
    // The shuffle leaves the order open, so the flags are compared as a multiset.
    std::multiset<int> flags;
    for (int i = 0; i < 3; ++i)
        flags.insert(flags_at(deck, i));
    // Only the mark is cleared: marked and seen becomes seen, marked alone becomes 0, and the odd
    // card keeps its flag.
    EXPECT_EQ(flags, (std::multiset<int>{CARD_SEEN, 0, CARD_ODD}));
}

// A discarded card counts as taken; a marked one also leaves the marked
// count, and survives each reshuffle three times in four.
TEST_F(DeckTest, DiscardingTakesTheTopCardAfterShuffling)
{
    int marked_lost = 0;
    for (int n = 0; n < 400; ++n)
    {
        item_record& deck = give_deck({CARD_MAP, CARD_WATER}, 0, MISC_DECK_OF_WAR,
                                      DECK_RARITY_COMMON, {CARD_MARKED | CARD_SEEN, 0});
        discard_top_card(deck);
        ASSERT_EQ(cards_in_deck(deck), 1);
        EXPECT_EQ(deck.plus2, 1);
        // If Water is the card left, the marked Map was the one discarded.
        const bool lost_marked = cards_of(deck)[0] == CARD_WATER;
        marked_lost += lost_marked;
        EXPECT_EQ(byte_of(deck, "num_marked"), lost_marked ? 0 : 1);
        // A discarded card counts as used but is not recorded as drawn, so it tells the player
        // nothing about the deck.
        EXPECT_EQ(deck_drawn_cards(deck).size(), 0u);
    }
    // Half the shuffles put the marked card on top; it goes one time in four:
    // lost with chance (1/8) / (1/8 + 1/2) = 1/5.
    EXPECT_NEAR(marked_lost, 80, 30);
}

TEST_F(DeckTest, ASoundDeckPassesItsCheckSilently)
{
    item_record& deck = give_deck({CARD_MAP, CARD_WATER, CARD_SPADE}, 0, MISC_DECK_OF_WAR,
                                  DECK_RARITY_COMMON, {CARD_MARKED, 0, 0});
    // plus2 can be read in two ways. Positive, it is the number used: 5 dealt less 2 used leaves
    // the 3 present. Negative, it is the number left, so -3 below fits the same deck.
    deck.plus = 5;
    deck.plus2 = 2;
    EXPECT_FALSE(validate_deck(deck));
    deck.plus2 = -3;
    EXPECT_FALSE(validate_deck(deck));
    EXPECT_EQ(stored_texts(), "");
}

// Each kind of damage is repaired with its messages and then the player is
// asked whether to go on.
TEST_F(DeckTest, DamageIsRepairedWithItsMessages)
{
    // The last two numbers are plus and plus2 after the repair, which trusts the cards present.
    // With 10 dealt and 3 present, 7 must have been used, so plus2 goes from 3 to 7. A negative
    // plus2 is rewritten as -3, and a plus below the number present is raised to 3.
    const struct
    {
        const char* what;
        void (*damage)(item_record&);
        const char* said;
        int plus, plus2;
    } cases[] = {
        {"used cards", [](item_record& d) { d.plus = 10, d.plus2 = 3; },
         "Have you used 3 cards, or 7? Oops.\n", 10, 7},
        {"cards left", [](item_record& d) { d.plus2 = -2; },
         "There are 3 cards left, not 2.  Oops.\n", 3, -3},
        {"more cards", [](item_record& d) { d.plus = 2, d.plus2 = -3; },
         "Deck has more cards than it was created with?\n", 3, -3},
        {"zero cards", [](item_record& d) { d.plus = 0, d.plus2 = -3; },
         "Deck was created with zero cards???\n", 3, -3},
        {"negative cards", [](item_record& d) { d.plus = -4, d.plus2 = -3; },
         "Deck was created with *negative* cards?!\n", 3, -3},
        {"fewer flags", [](item_record& d) { d.props["card_flags"].get_vector().pop_back(); },
         "1 more cards than flags.\n", 3, 0},
        {"more flags",
         [](item_record& d)
         {
             // The surplus flag is marked to show that flags are trimmed before marks are counted;
             // otherwise a message about the marked count would follow.
             d.props["card_flags"].get_vector().push_back(YorelStoreValue(int8_t(CARD_MARKED)));
             d.props["card_flags"].get_vector().push_back(YorelStoreValue(int8_t(0)));
         },
         "-2 more cards than flags.\n", 3, 0},
        {"no flags", [](item_record& d) { d.props.erase("card_flags"); },
         "3 more cards than flags.\n", 3, 0},
        {"marked count", [](item_record& d) { d.props["num_marked"] = int8_t(1); },
         "Oops, counted 0 marked cards, but num_marked is 1\n", 3, 0},
        {"too many marked", [](item_record& d) { d.props["num_marked"] = int8_t(9); },
         "More cards marked than in the deck?\n", 3, 0},
        {"buggy card",
         [](item_record& d)
         {
             // Number 60 is no valid card. Its flag must go with it, so that the mark set next
             // stays on the Spade as it moves down. Two of three cards remain, so plus2 ends at 1.
             d.props["cards"].get_vector()[1].get_byte() = int8_t(60);
             d.props["card_flags"].get_vector()[2].get_byte() = int8_t(CARD_MARKED);
         },
         "1 buggy cards found in the deck, discarding them.\n"
         "Oops, counted 1 marked cards, but num_marked is 0\n",
         3, 1},
    };
    for (const auto& c : cases)
        for (const bool go_on : {true, false})
        {
            item_record& deck = give_deck({CARD_MAP, CARD_WATER, CARD_SPADE});
            c.damage(deck);
            stored_texts();
            // The answer has to be queued before validate_deck is called, because the call asks
            // its question while it runs.
            keys(go_on ? "y" : "n");
            // The result is true when the deck must not be used, so answering yes gives false.
            EXPECT_EQ(validate_deck(deck), !go_on) << c.what;
            EXPECT_EQ(diagnostics(), c.said) << c.what;
            EXPECT_NE(seen().find("Problems might not have been completely fixed; still use deck?"),
                      std::string::npos)
                << c.what;
            EXPECT_EQ(deck.plus, c.plus) << c.what;
            EXPECT_EQ(deck.plus2, c.plus2) << c.what;
            // Whatever was damaged, cards and flags must be level again, and "num_marked" must
            // equal the marks counted from the flags.
            EXPECT_EQ(deck.props["card_flags"].get_vector().size(), cards_in_deck(deck));
            int marked = 0;
            for (int i = 0; i < cards_in_deck(deck); ++i)
                marked += (flags_at(deck, i) & CARD_MARKED) ? 1 : 0;
            EXPECT_EQ(byte_of(deck, "num_marked"), marked) << c.what;
            // Repaired, it passes again at once.
            EXPECT_FALSE(validate_deck(deck)) << c.what;
        }
}

TEST_F(DeckTest, ABrokenDeckIsLost)
{
    const struct
    {
        const char* what;
        void (*damage)(item_record&);
        const char* said;
    } cases[] = {
        {"no cards", [](item_record& d) { d.props.erase("cards"); },
         "Seems this deck never had any cards in the first place!\n"},
        {"no vector",
         [](item_record& d)
         {
             d.props.erase("cards");
             d.props["cards"] = int8_t(4);
         },
         "'cards' property isn't a vector.\n"},
        {"no bytes",
         [](item_record& d)
         {
             d.props.erase("cards");
             d.props["cards"].new_vector(SV_SHORT).push_back(YorelStoreValue(int16_t(3)));
         },
         "'cards' vector doesn't contain bytes.\n"},
        {"empty",
         [](item_record& d)
         {
             // Both cards go while plus2 still says none were used, so the message names 2 cards
             // left.
             d.props["cards"].get_vector().pop_back();
             d.props["cards"].get_vector().pop_back();
         },
         "Strange, this deck is already empty. But there should have been 2 cards left.\n"},
        {"empty as expected",
         [](item_record& d)
         {
             d.props["cards"].get_vector().clear();
             // Here the emptiness agrees with the count, 2 dealt and 2 used, so the message
             // mentions no missing cards.
             d.plus2 = 2;
         },
         "Strange, this deck is already empty.\n"},
        {"only buggy cards",
         [](item_record& d)
         {
             d.props["cards"].get_vector().pop_back();
             // Overwrites the one remaining card, so the deck is empty only after the repair has
             // thrown it out.
             d.props["cards"].get_vector()[0].get_byte() = int8_t(60);
         },
         "1 buggy cards found in the deck, discarding them.\n"
         "Oops, all of the cards seem to be gone.\n"},
    };
    for (const auto& c : cases)
    {
        item_record& deck = give_deck({CARD_MAP, CARD_WATER});
        // The deck in slot 0 is also the wielded item, so its loss must clear the weapon slot to
        // -1 as well as empty the pack slot.
        you.equip[EQ_WEAPON] = 0;
        c.damage(deck);
        // Rovirav Ezidi takes one point for the deck lost.
        you.religion = GOD_ROVIRAV_EZIDI;
        you.piety = 40;
        // A deck given for the last point must not hold this one back.
        you.gift_timeout = 0;
        stored_texts();
        // Nothing is left to go on with, so the deck is taken without a question and no answer is
        // queued.
        EXPECT_TRUE(validate_deck(deck)) << c.what;
        EXPECT_EQ(diagnostics(),
                  std::string(c.said)
                      + "A swarm of software bugs snatches the deck from you and whisks it away.\n")
            << c.what;
        EXPECT_FALSE(is_valid_item(you.inv[0])) << c.what;
        EXPECT_EQ(you.equip[EQ_WEAPON], -1) << c.what;
        EXPECT_EQ(you.piety, 41) << c.what;
        // Puts the god away again so that the next round's deck is set up without one.
        you.religion = GOD_NO_GOD;
    }

    item_record wand = make_item(OBJ_WANDS, 0);
    stored_texts();
    // An item of another class is refused with its own message alone; the lines about the deck
    // being taken must not appear.
    EXPECT_TRUE(validate_deck(wand));
    EXPECT_EQ(diagnostics(), "This isn't a deck at all!\n");
}

TEST_F(DeckTest, ASavedDeckKeepsItsCardsAndFlags)
{
    item_record& deck = give_deck({CARD_MAP, CARD_GENIE, CARD_SPADE}, 0, MISC_DECK_OF_CHANGES,
                                  DECK_RARITY_LEGENDARY, {CARD_ODD, CARD_MARKED | CARD_SEEN, 0});
    deck_record_drawn_card(deck, CARD_FOCUS, false);
    deck.props["non_brownie_draws"] = int8_t(2);
    // A negative count of cards left must come back with its sign, since the sign decides how
    // plus2 is read.
    deck.plus2 = -3;

    std::vector<unsigned char> buf;
    tag_writer w(&buf);
    marshall_item(w, deck);
    tag_reader r(&buf);
    item_record back;
    // Stops here on failure, as the checks below would otherwise look at an item that was not
    // fully read.
    ASSERT_TRUE(unmarshall_item(r, back));
    EXPECT_FALSE(r.damaged());

    EXPECT_EQ(cards_of(back), (std::vector<int>{CARD_MAP, CARD_GENIE, CARD_SPADE}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(flags_at(back, i), flags_at(deck, i)) << i;
    EXPECT_EQ(deck_drawn_cards(back), std::vector<int>{CARD_FOCUS});
    EXPECT_EQ(byte_of(back, "num_marked"), 1);
    EXPECT_EQ(byte_of(back, "non_brownie_draws"), 2);
    EXPECT_EQ(back.plus2, -3);
    EXPECT_EQ(back.special, DECK_RARITY_LEGENDARY);
    EXPECT_TRUE(back.props.get_default_flags() & SFLAG_CONST_TYPE);
    back.pos = ITEM_IN_INVENTORY;
    // Tests the loaded parts against each other: three cards, three flags, one mark and a plus2 of
    // -3 must agree, or the check would find something to repair.
    EXPECT_FALSE(validate_deck(back));
}
