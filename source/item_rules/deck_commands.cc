/*
 * Runs draws and deck abilities against a deck item. A command takes the deck from chosen_deck,
 * gives up if validate_deck returns true, and then draws, flags or reorders the cards. The deck's
 * properties carry two counters between commands: num_marked follows the marked cards still
 * inside, and non_brownie_draws counts coming draws that earn no bonus points. plus2 goes up with
 * the cards drawn, or is set to minus the number left once the player knows it. An emptied deck is
 * removed before card_effect runs, so whatever is needed from it has to be read earlier.
 */
#include "item_rules/deck_commands.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "actions/interrupts.h"
#include "config/macro.h"
#include "files/enter_level.h"
#include "files/savefile.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/card_effects.h"
#include "item_rules/deck_validation.h"
#include "item_rules/pack_quantity.h"
#include "item_rules/wield.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "religion/conduct.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// A drawn or kept card with its flags.
struct held_card
{
    int card;
    uint8_t flags;
};

// Reads a counter as 0 to 255. The store holds a signed byte, so the cast matters: 200 is kept as
// -56 and comes back as 200. A missing property, or one of another type, counts as 0.
static int byte_prop(const item_record& deck, const char* key)
{
    if (!deck.props.exists(key) || deck.props[key].get_type() != SV_BYTE)
        return 0;
    return static_cast<uint8_t>(deck.props[key].get_byte());
}

// Callers may subtract without checking first: the clamp stops the counter at 0 and 255 instead of
// letting it wrap.
static void set_byte_prop(item_record& deck, const char* key, int value)
{
    deck.props[key] = static_cast<int8_t>(std::clamp(value, 0, 255));
}

// Finds the slot from the item's address, so it needs a reference into you.inv itself; a copy of a
// pack item gives -1, as does an item on the floor.
static int pack_slot_of(const item_record& item)
{
    if (&item >= &you.inv[0] && &item < &you.inv[0] + ENDOFPACK)
        return static_cast<int>(&item - &you.inv[0]);
    return -1;
}

// The deck whose last card was taken leaves the pack; `unwield_first` runs
// the unwield effects before the removal does.
static void remove_empty_deck(item_record& deck, bool unwield_first)
{
    mpr("The deck of cards disappears in a puff of smoke.");
    const int slot = pack_slot_of(deck);
    if (slot == -1)
    {
        if (&deck >= &mitm[0] && &deck < &mitm[0] + MAX_ITEMS)
            destroy_item(static_cast<int>(&deck - &mitm[0]));
        return;
    }
    if (unwield_first && you.equip[EQ_WEAPON] == slot)
        unwield_effects(true);
    reduce_inventory_quantity(slot, 1);
}

int choose_deck(const char* prompt)
{
    const int slot =
        choose_inventory_item(prompt, 0, SELECT_DECK, true, true, true, 0, -1, nullptr, 'v');
    if (report_prompt_cancel(slot) || slot < 0 || slot >= ENDOFPACK)
        return -1;
    if (!is_deck(you.inv[slot]))
    {
        mpr("That isn't a deck!");
        return -1;
    }
    return slot;
}

// The deck in the chosen slot, or null with the repetition stopped.
static item_record* chosen_deck(const char* prompt)
{
    const int slot = choose_deck(prompt);
    if (slot == -1)
    {
        stop_repetition_no_turn(yorel_state);
        return nullptr;
    }
    return &you.inv[slot];
}

// How much a draw amuses the chaos god.
static int xom_amusement(const item_record& deck, int card, uint8_t flags)
{
    // A deck of unknown type gives 128. With a known type an ordinary card gives 64 and an odd one
    // 255. Threatening monsters double that, so the top is 510, but the cards below that set 255
    // or 0 override the doubling.
    int amount = (deck.flags & ISFLAG_TYPE_KNOWN) ? ((flags & CARD_ODD) ? 255 : 64) : 128;
    if (monsters_threaten_player())
        amount *= 2;
    switch (card)
    {
    case CARD_DAMNATION:
        if (you.level_type != LEVEL_DUNGEON)
            amount = 0;
        break;
    case CARD_XOM:
        amount = 0;
        break;
    case CARD_MINEFIELD:
    case CARD_FAMINE:
    case CARD_CURSE:
        amount = 255;
        break;
    default:
        break;
    }
    return amount;
}

void evoke_deck(item_record& deck)
{
    if (validate_deck(deck))
        return;

    bool allow_id = is_in_pack(deck) && !(deck.flags & ISFLAG_TYPE_KNOWN);
    const int rarity = deck_rarity(deck);
    uint8_t flags = 0;
    int card = draw_top_card(deck, true, flags);
    if (flags & CARD_ODD)
        allow_id = false;
    // Taken from the card really drawn: a later exchange changes card but not this, so num_marked
    // still goes down when a marked card has left the deck.
    const bool marked = (flags & CARD_MARKED) != 0;

    // Under penance the god of cards may swap the card for one of its own.
    const int penance = you.penance[GOD_ROVIRAV_EZIDI];
    if (penance > 0)
    {
        // A marked or seen card, or any marked card still in the deck, triples the chance: with
        // penance 50 it is 50 in 3000, or 150 in 3000 with the factor of 3.
        const int factor =
            ((flags & (CARD_MARKED | CARD_SEEN)) || byte_prop(deck, "num_marked") > 0) ? 3 : 1;
        if (x_in_y_chance(penance * factor, 3000))
        {
            const int replacement = random_card_from_list(punishment_card_list, rarity);
            // If the same card comes up, nothing is announced and no penance is worked off.
            // Otherwise penance 50 gives random2(6), a drop of 0 to 5.
            if (replacement != card)
            {
                god_message(" seems to have exchanged this card behind your back!",
                            GOD_ROVIRAV_EZIDI);
                mprf_channel(MSGCH_PLAIN, "It's actually %s.", card_name(replacement));
                reduce_penance(GOD_ROVIRAV_EZIDI, random2((penance + 18) / 10));
            }
            card = replacement;
        }
    }

    const int amusement = xom_amusement(deck, card, flags);
    // Remembered before the counter is lowered below, or the last draw without a bonus would look
    // like one that earns it.
    const bool no_bonus = byte_prop(deck, "non_brownie_draws") > 0;
    if (marked)
        set_byte_prop(deck, "num_marked", byte_prop(deck, "num_marked") - 1);
    if (no_bonus)
        set_byte_prop(deck, "non_brownie_draws", byte_prop(deck, "non_brownie_draws") - 1);
    ++deck.plus2;
    // A deck whose last card this was is not named: its list is empty now
    // and it leaves the pack below.
    deck_record_drawn_card(deck, card, allow_id && cards_in_deck(deck) > 0);

    int brownie_points = 0;
    bool deck_gone = false;
    if (cards_in_deck(deck) == 0)
    {
        remove_empty_deck(deck, false);
        deck_gone = true;
        ++brownie_points;
    }

    const bool counted = card_effect(card, rarity, false);
    // The effect itself may have taken the deck away.
    const bool deck_left = !deck_gone && is_deck(deck);
    // A draw whose effect did not count puts one bonus-free draw on the deck, so the next card, if
    // unmarked, earns no extra points.
    if (!counted && deck_left)
        set_byte_prop(deck, "non_brownie_draws", byte_prop(deck, "non_brownie_draws") + 1);

    // An unmarked card interests the chaos god and, unless the bonus is held back, earns one
    // point, or two one time in three. It also rules out identifying the deck by skill below.
    if (!marked)
    {
        raise_xom_interest(amusement, 0);
        if (!no_bonus)
        {
            ++brownie_points;
            if (one_chance_in(3))
                ++brownie_points;
        }
        allow_id = false;
    }

    // Only a marked card that is not odd gets here.
    if (deck_left && allow_id && you.skills[SK_EVOCATIONS] > random2(35) + 5)
    {
        // The skill has to beat a roll of 5 to 39, so skill 5 never passes and skill 20 passes on
        // 15 of the 35 results.
        mpr("Your skill with magical items lets you identify the deck.");
        set_item_ident_flags(deck, ISFLAG_TYPE_KNOWN);
        mpr_literal(item_name(deck, DESC_INVENTORY), MSGCH_EQUIPMENT);
    }

    if (counted)
        apply_god_conduct(CONDUCT_CARDS, brownie_points, true);
    you.redraw_weapon = true;
}

bool choose_deck_and_draw()
{
    item_record* deck = chosen_deck("Draw from which deck?");
    if (!deck)
        return false;
    evoke_deck(*deck);
    return true;
}

bool deck_mark()
{
    item_record* chosen = chosen_deck("Mark which deck?");
    if (!chosen || validate_deck(*chosen))
        return false;
    item_record& deck = *chosen;
    if (byte_prop(deck, "num_marked") > 0)
    {
        mpr("The deck is already marked.");
        stop_repetition_no_turn(yorel_state);
        return false;
    }

    // One to three cards are lost, but two always stay: a deck of 3 loses exactly 1, a deck of 4
    // at most 2, and a deck of 1 or 2 loses none.
    if (cards_in_deck(deck) > 2)
    {
        const int lost = std::min(random2(3) + 1, cards_in_deck(deck) - 2);
        for (int i = 0; i < lost; ++i)
            discard_top_card(deck);
        mpr(lost == 1 ? "A card falls out of the deck." : "Some cards fall out of the deck.");
    }

    const int num_cards = cards_in_deck(deck);
    const int num_to_mark = std::min(num_cards, 4);
    if (num_cards == 1)
        mpr("There's only one card left!");
    else if (num_cards < 4)
        mprf_channel(MSGCH_PLAIN, "The deck only has %d cards.", num_cards);

    std::vector<std::string> names;
    for (int i = 0; i < num_to_mark; ++i)
    {
        uint8_t flags = 0;
        const int card = get_card_and_flags(deck, i, flags);
        // The old flags are kept, so an odd card stays odd.
        set_card_and_flags(deck, i, card, flags | CARD_SEEN | CARD_MARKED);
        names.push_back(card_name(card));
    }
    mpr_comma_list("You draw and mark ", names, ", and ", ", ", MSGCH_PLAIN);
    set_byte_prop(deck, "num_marked", num_to_mark);

    if (num_cards > 3)
        mpr("You shuffle the cards back into the deck.");
    else if (num_cards > 1)
    {
        mpr("You shuffle the deck.");
        // With two or three cards the player has seen them all, so the number left is known. From
        // -3 the next draw makes it -2, which keeps it equal to minus the cards remaining.
        deck.plus2 = static_cast<int16_t>(-num_cards);
    }
    shuffle_deck(deck);
    identify_deck_on_use(deck);
    you.redraw_weapon = true;
    return true;
}

bool deck_peek()
{
    item_record* chosen = chosen_deck("Peek at which deck?");
    if (!chosen || validate_deck(*chosen))
        return false;
    item_record& deck = *chosen;

    if (cards_in_deck(deck) > 2)
    {
        discard_top_card(deck);
        mpr("A card falls out of the deck.");
    }

    uint8_t flags1 = 0;
    const int card1 = get_card_and_flags(deck, 0, flags1);
    if (cards_in_deck(deck) == 1)
    {
        mpr("There's only one card in the deck!");
        set_card_and_flags(deck, 0, card1, flags1 | CARD_SEEN | CARD_MARKED);
        // Counts the card only if it was not marked already, so num_marked keeps matching the
        // flags.
        if (!(flags1 & CARD_MARKED))
            set_byte_prop(deck, "num_marked", byte_prop(deck, "num_marked") + 1);
        deck.plus2 = -1;
    }
    else
    {
        uint8_t flags2 = 0;
        const int card2 = get_card_and_flags(deck, 1, flags2);
        // Peeking at cards already seen earns no gambling bonus later.
        const int already_seen = ((flags1 & CARD_SEEN) ? 1 : 0) + ((flags2 & CARD_SEEN) ? 1 : 0);
        // One card seen before gives an even chance of a bonus-free draw, two make it certain, and
        // two fresh cards skip the roll.
        if (already_seen > 0 && x_in_y_chance(already_seen, 2))
            set_byte_prop(deck, "non_brownie_draws", byte_prop(deck, "non_brownie_draws") + 1);
        mprf_channel(MSGCH_PLAIN, "You draw two cards from the deck. They are: %s and %s.",
                     card_name(card1), card_name(card2));
        set_card_and_flags(deck, 0, card1, flags1 | CARD_SEEN);
        set_card_and_flags(deck, 1, card2, flags2 | CARD_SEEN);
        mpr("You shuffle the cards back into the deck.");
        shuffle_deck(deck);
        identify_deck_on_use(deck);
    }
    you.redraw_weapon = true;
    return true;
}

static std::vector<int> card_numbers(const std::vector<held_card>& held)
{
    std::vector<int> cards;
    for (const held_card& h : held)
        cards.push_back(h.card);
    return cards;
}

// The player picks one of the taken cards; its index.
static int choose_one_of(const std::vector<held_card>& taken)
{
    // There is no way out without a choice, as the cards have already been drawn from the deck. A
    // wrong key only repeats the wait, while ? leaves the inner loop so that the list is printed
    // again.
    const int k = static_cast<int>(taken.size());
    while (true)
    {
        mpr("You draw... (choose one card, ? for their descriptions)");
        for (int i = 0; i < k; ++i)
            mpr(std::string(1, static_cast<char>('a' + i)) + " - " + card_name(taken[i].card),
                MSGCH_PROMPT);
        while (true)
        {
            const int key = std::tolower(prompt_getch());
            if (key == '?')
            {
                show_card_descriptions(card_numbers(taken));
                break;
            }
            if (key >= 'a' && key < 'a' + k)
                return key - 'a';
            stock_message(STOCK_HUH);
        }
    }
}

bool deck_triple_draw()
{
    item_record* chosen = chosen_deck("Triple draw from which deck?");
    if (!chosen || validate_deck(*chosen))
        return false;
    item_record& deck = *chosen;

    const int num_cards = cards_in_deck(deck);
    identify_deck_on_use(deck);
    // A single card leaves nothing to choose, so it goes through evoke_deck with its conduct,
    // penance and chaos god handling. The code below does none of that itself and ignores what
    // card_effect returns.
    if (num_cards == 1)
    {
        evoke_deck(deck);
        return true;
    }

    const int k = std::min(num_cards, 3);
    std::vector<held_card> taken;
    for (int i = 0; i < k; ++i)
    {
        held_card h{0, 0};
        h.card = draw_top_card(deck, false, h.flags);
        taken.push_back(h);
    }

    const int choice = choose_one_of(taken);
    deck.plus2 = static_cast<int16_t>(deck.plus2 + k);
    // Lowered once for each marked card taken, chosen or not: with 4 marked and two of them among
    // the three drawn, 2 remain. The assertion catches a counter that has fallen behind the flags.
    int num_marked_left = byte_prop(deck, "num_marked");
    for (const held_card& h : taken)
    {
        deck_record_drawn_card(deck, h.card, false);
        if (h.flags & CARD_MARKED)
        {
            ASSERT(num_marked_left > 0);
            --num_marked_left;
        }
    }
    set_byte_prop(deck, "num_marked", num_marked_left);
    you.redraw_weapon = true;

    const int rarity = deck_rarity(deck);
    if (cards_in_deck(deck) == 0)
        remove_empty_deck(deck, true);
    card_effect(taken[choice].card, rarity, false);
    return true;
}

void draw_stack_list(const std::vector<int>& cards, int selected)
{
    for (int i = 0; i < static_cast<int>(cards.size()); ++i)
    {
        goto_region_xy(1, i + 2, TEXT_REGION_CRT);
        set_text_colour(i == selected ? WHITE : LIGHTGREY);
        text_printf("%u - %s", static_cast<unsigned>(i + 1), card_name(cards[i]));
        // Wipes the tail of a longer name left on the row from before a swap.
        clear_to_line_end();
    }
}

// The screen on which the player puts the kept cards in order.
static void order_stacked_cards(std::vector<held_card>& kept)
{
    const int k = static_cast<int>(kept.size());
    // An index of k stands for no selection. Pressing 1 sets it to 0, and 3 then swaps entries 0
    // and 2 and puts it back to k; the same digit twice just deselects.
    int selected = k;
    bool redraw = true;
    while (true)
    {
        if (redraw)
        {
            clear_screen();
            goto_region_xy(1, 1, TEXT_REGION_CRT);
            set_text_colour(WHITE);
            text_printf("Press a digit to select a card, then another digit to swap it.");
            goto_region_xy(1, 10, TEXT_REGION_CRT);
            text_printf("Press ? for the card descriptions, or Enter to accept.");
            draw_stack_list(card_numbers(kept), selected);
            redraw = false;
        }

        const int key = getch_default();
        if (key == '\r')
        {
            goto_region_xy(1, 11, TEXT_REGION_CRT);
            set_text_colour(LIGHTGREY);
            text_printf("Are you sure? (press y or Y to confirm)");
            if (std::toupper(getch_default()) == 'Y')
                break;
            goto_region_xy(1, 11, TEXT_REGION_CRT);
            clear_to_line_end();
        }
        else if (key == '?')
        {
            show_card_descriptions(card_numbers(kept));
            redraw = true;
        }
        else if (key >= '1' && key < '1' + k)
        {
            const int i = key - '1';
            if (selected < k)
            {
                std::swap(kept[selected], kept[i]);
                selected = k;
            }
            else
                selected = i;
            draw_stack_list(card_numbers(kept), selected);
        }
    }
    redraw_screen();
}

bool deck_stack()
{
    item_record* chosen = chosen_deck("Stack which deck?");
    if (!chosen || validate_deck(*chosen))
        return false;
    item_record& deck = *chosen;
    // The count must be 0 here, because it is overwritten with k at the end.
    if (byte_prop(deck, "num_marked") > 0)
    {
        mpr("You can't stack a marked deck.");
        stop_repetition_no_turn(yorel_state);
        return false;
    }

    identify_deck_on_use(deck);
    const int num_cards = cards_in_deck(deck);
    const int k = std::min(num_cards, 5);
    std::vector<held_card> kept;
    // Empties the whole deck, not just its first five cards: with 8 cards, 5 are kept in the list
    // and 3 are thrown away. Until the kept ones are pushed back below, they exist only in this
    // list.
    for (int i = 0; i < num_cards; ++i)
    {
        held_card h{0, 0};
        h.card = draw_top_card(deck, false, h.flags);
        if (i < k)
        {
            h.flags |= CARD_SEEN | CARD_MARKED;
            kept.push_back(h);
        }
    }

    if (num_cards == 1)
        mpr("There's only one card left!");
    else if (num_cards < 5)
        mprf_channel(MSGCH_PLAIN, "The deck only has %d cards.", k);
    else if (num_cards == 5)
        mpr("The deck has exactly five cards.");
    else
        mprf_channel(MSGCH_PLAIN, "You draw the first five cards out of %d and discard the rest.",
                     num_cards);
    more_prompt();

    if (k > 1)
        order_stacked_cards(kept);

    deck.plus2 = static_cast<int16_t>(-k);
    // The first listed card goes on last, to be drawn first.
    StoreVector& cards = deck.props["cards"].get_vector();
    // Cards and flags are parallel lists matched by position, so each push to one needs its
    // partner in the other. Kept cards A, B, C go on as C, B, A.
    StoreVector& flags = deck.props["card_flags"].get_vector();
    for (int i = k - 1; i >= 0; --i)
    {
        cards.push_back(YorelStoreValue(static_cast<int8_t>(kept[i].card)));
        flags.push_back(YorelStoreValue(static_cast<int8_t>(kept[i].flags)));
    }
    set_byte_prop(deck, "num_marked", k);
    you.redraw_weapon = true;
    // The answer is ignored: the cards are already rewritten and the ability counts as used.
    validate_deck(deck);
    return true;
}

// No deck item is involved: the card is picked for the deck type at common rarity, and whether it
// came out odd is not looked at.
void draw_from_punishment_deck()
{
    bool odd = false;
    const int card = random_deck_card(MISC_DECK_OF_PUNISHMENT, DECK_RARITY_COMMON, odd);
    mpr("You draw a card...");
    card_effect(card, DECK_RARITY_COMMON, true);
}

bool unmark_level_decks()
{
    bool found = false;
    for (int i = 0; i < MAX_ITEMS; ++i)
        if (is_valid_item(mitm[i]) && is_deck(mitm[i]))
        {
            unmark_and_shuffle_deck(mitm[i]);
            found = true;
        }
    return found;
}

void rovirav_unmark_all_decks()
{
    // The pack belongs to no level, so it is gone through once, after the levels. The god speaks
    // if either pass found a deck, and otherwise stays silent.
    bool found = run_on_every_level(unmark_level_decks);
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        if (is_valid_item(you.inv[slot]) && is_deck(you.inv[slot]))
        {
            unmark_and_shuffle_deck(you.inv[slot]);
            found = true;
        }
    if (found)
        god_speaks(GOD_ROVIRAV_EZIDI, "You hear Rovirav Ezidi chuckle.");
}
