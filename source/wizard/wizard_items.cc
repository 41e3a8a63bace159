/*
 * Carries out the wizard's commands on items: making one from a class key and a typed name,
 * toggling curses, valuing and making artefacts, and listing what the level holds. Creation takes
 * a slot of the global item array, fills the record there in place, and then copies it to the
 * player's square. A typed name passes through the rune and deck questions, then the general name
 * search, then the finishing questions for its class. A cancelled question travels back up as
 * false, or as an item whose class is OBJ_UNASSIGNED. The pack commands instead edit the chosen
 * entry of you.inv directly.
 */
#include "wizard/wizard_items.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/console_input.h"
#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/artefact_making.h"
#include "item_rules/item_curses.h"
#include "item_rules/item_use.h"
#include "item_rules/item_value.h"
#include "items/artefact_inscription.h"
#include "items/blood_potions.h"
#include "items/decks.h"
#include "items/item_choice.h"
#include "items/item_name_search.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "items/randart_unrand.h"
#include "magic/spl-book.h"
#include "monster_rules/mon_corpse.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "travel/travel.h"
#include "wizard/wizard.h"
#include "wizard/wizard_monsters.h"
#include "world/env.h"

REVISION("$Rev: 10800 $");

static const int ITEM_LINE_SIZE = 80;

static void okay_then() { stock_message(STOCK_OK_THEN); }

bool is_wizard_cancel_key(int key) { return key == 27 || key == ' ' || key == '\r' || key == '\n'; }

static bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// ---- runes and decks

// The rune menu's letters a..r in order.
static const int RUNE_MENU_KINDS[] = {15, 16, 17, 18, 7,  10, 8,  3,  13,
                                      5,  6,  50, 51, 60, 61, 62, 63, 64};
// The search tries kinds 0 to 63, so kind 64, the last entry of the menu's table, can be reached
// through the menu alone.
static const int RUNE_KINDS_SEARCHED = 64;
// Held in sub_type while no deck kind is settled, both before the search and after each kind that
// fails to match.
static const int NO_DECK_YET = 22;
static const int MAX_DECK_CARDS = 127;
static const size_t DECK_NAME_PREFIX = 6;
// The property that holds a filled deck's cards.
static const char* const DECK_CARDS_KEY = "cards";

// Shows the menu lines and reads keys until one of 'a' and the letters up
// to `last` (lower-cased), or a cancel key (-1, after "Okay, then.").
static int menu_letter(const char* const* lines, int line_count, const char* question,
                       int question_channel, char last)
{
    // A key outside the range falls through to another round, which prints the whole menu again.
    while (true)
    {
        for (int i = 0; i < line_count; ++i)
            mpr(lines[i], MSGCH_PROMPT);
        if (question)
            mpr(question, question_channel);
        // Folding the case lets 'B' choose like 'b'; both give 1, the letter's distance from 'a'.
        const int key = std::tolower(prompt_getch());
        if (is_wizard_cancel_key(key))
        {
            okay_then();
            return -1;
        }
        if (key >= 'a' && key <= last)
            return key - 'a';
    }
}

static bool choose_rune(item_record& item, const std::string& text)
{
    item.sub_type = MISC_RUNE_OF_ZOT;
    std::string part = text;
    // Cuts the seven characters of " of zot" off the end: "abyssal rune of zot" becomes "abyssal
    // rune", which is then looked for in each name.
    if (contains(text, "rune of zot"))
        part = text.substr(0, text.size() - std::min<size_t>(7, text.size()));
    // The caller has already found "rune" in the text, so four characters or fewer are just that
    // word and tell nothing about the kind; the menu decides.
    if (part.size() > 4)
        for (int kind = 0; kind < RUNE_KINDS_SEARCHED; ++kind)
        {
            item.plus = static_cast<int16_t>(kind);
            if (contains(lowercase_string(item_name(item, DESC_PLAIN)), part))
                return true;
        }
    // A name no rune holds is asked like a bare "rune".
    static const char* const lines[] = {
        "[a] iron       [b] obsidian [c] icy      [d] bone     [e] slimy    [f] silver",
        "[g] serpentine [h] elven    [i] golden   [j] decaying [k] barnacle [l] demonic",
        "[m] abyssal    [n] glowing  [o] magical  [p] fiery    [q] dark     [r] buggy",
    };
    const int choice = menu_letter(lines, 3, "Which rune (ESC to exit)? ", MSGCH_PROMPT, 'r');
    if (choice < 0)
        return false;
    // The letter's position picks the kind, so the menu lines and RUNE_MENU_KINDS have to stay in
    // the same order: 'h' is index 7, which holds kind 3.
    item.plus = static_cast<int16_t>(RUNE_MENU_KINDS[choice]);
    return true;
}

// Takes the kind from the words after the first " of ", so "deck of war" looks for "war". The
// first deck kind whose name holds those words wins, and the menu is shown if there are none or
// none fit.
static bool choose_deck_kind(item_record& item, const std::string& text)
{
    item.sub_type = NO_DECK_YET;
    // Rarity 0 is "plain" in choose_deck_rarity, so the names tried below share one prefix of
    // known length.
    item.special = 0;
    std::string kind;
    const size_t of = text.find(" of ");
    if (of != std::string::npos)
        kind = trimmed_string(text.substr(of + 4));
    // "deck of cards" leaves "cards", which names no kind, so it is treated as if nothing had been
    // typed after "of".
    if (contains(kind, "card") || contains(kind, "deck"))
        kind.clear();
    if (!kind.empty())
        for (int sub = MISC_DECK_OF_ESCAPE; sub <= MISC_DECK_OF_DEFENCE; ++sub)
        {
            // Each kind is built as a real deck of one card just to read its name. The props and
            // both numbers are wiped again before the match is tested, so that a successful trial
            // hands fill_deck an item without leftover cards.
            item.sub_type = static_cast<uint8_t>(sub);
            item.plus = 1;
            init_deck(item);
            const std::string name = lowercase_string(item_name(item, DESC_PLAIN));
            item.props.clear();
            item.plus = 0;
            item.plus2 = 0;
            // The kind is looked for past the rarity word "plain " that the
            // name of every deck tried begins with.
            if (name.size() > DECK_NAME_PREFIX && contains(name.substr(DECK_NAME_PREFIX), kind))
                return true;
            item.sub_type = NO_DECK_YET;
        }
    static const char* const lines[] = {
        "[a] escape     [b] destruction [c] dungeons [d] summoning [e] wonders",
        "[f] punishment [g] war         [h] changes  [i] defence",
    };
    const int choice = menu_letter(lines, 2, "Which deck (ESC to exit)? ", MSGCH_PLAIN, 'i');
    if (choice < 0)
        return false;
    // Counts on the menu listing the kinds in the order of their sub types: 'c' gives
    // MISC_DECK_OF_ESCAPE + 2.
    item.sub_type = static_cast<uint8_t>(MISC_DECK_OF_ESCAPE + choice);
    return true;
}

// A rarity word anywhere in the text settles the matter without a question, as in "legendary deck
// of war", which gives 2. finish_item passes an empty text, so there the question is asked.
static bool choose_deck_rarity(item_record& item, const std::string& text)
{
    static const char* const rarities[] = {"plain", "ornate", "legendary"};
    for (int i = 0; i < 3; ++i)
        if (contains(text, rarities[i]))
        {
            item.special = i;
            return true;
        }
    while (true)
    {
        mpr("[a] plain [b] ornate [c] legendary? (ESC to exit)", MSGCH_PROMPT);
        const int key = std::tolower(prompt_getch());
        if (is_wizard_cancel_key(key))
        {
            okay_then();
            return false;
        }
        // Each rarity answers to its menu letter and to its own initial: 'b' and 'o' both give 1,
        // while 'p' gives 0 and 'l' gives 2.
        const char* const picks[] = {"ap", "bo", "cl"};
        for (int i = 0; i < 3; ++i)
            if (key == picks[i][0] || key == picks[i][1])
            {
                item.special = i;
                return true;
            }
    }
}

// The rarity and the cards of a deck whose kind is chosen.
static bool fill_deck(item_record& item, const std::string& text)
{
    if (!choose_deck_rarity(item, text))
        return false;
    // Zero, a negative number or anything from 128 up ends the command instead of asking again.
    const int cards = wizard_prompt_int("How many cards? ", false);
    // A deck holds at most 127 cards.
    if (cards <= 0 || cards > MAX_DECK_CARDS)
    {
        okay_then();
        return false;
    }
    // init_deck gets nothing but the item, so the number of cards has to be in plus before the
    // call.
    item.plus = static_cast<int16_t>(cards);
    init_deck(item);
    return true;
}

static bool make_named_deck(item_record& item, const std::string& text)
{
    return choose_deck_kind(item, text) && fill_deck(item, text);
}

void wizard_misc_item_by_name(const std::string& text, item_record& item)
{
    // Text with neither word leaves the item untouched for the general search. "rune" is tested
    // first and wins when both words appear.
    bool made = true;
    if (contains(text, "rune"))
        made = choose_rune(item, text);
    else if (contains(text, "deck"))
        made = make_named_deck(item, text);
    // The function returns nothing, so the class is what tells wizard_item_by_name that the wizard
    // backed out.
    if (!made)
        item.base_type = OBJ_UNASSIGNED;
}

// ---- the creation command's finishing questions

static const int EGOS_TRIED = 24;
static const int CHARGED_WAND = 24;
static const int STACK_OF_TWELVE = 12;
static const int QUIVER_OF_THIRTY = 30;
static const int RING_BONUS = 5;
static const int ROD_CHARGE = 1700;
static const int MISC_CHARGES = 50;
// Added to the turns typed for fresh blood, whose question counts towards coagulation and not
// towards rotting.
static const int COAGULATION_DELAY = 500;

// Tries the numbers 1 to 24 as the item's ego, names the item each time, and keeps the number
// whose name holds the typed text earliest. Each improvement is printed on the way, so the last
// name shown is the one chosen.
static void ask_ego(item_record& item)
{
    mpr("What ego type? ", MSGCH_PROMPT);
    std::string line;
    get_input_line(line, ITEM_LINE_SIZE);
    const std::string wanted = lowercase_string(trimmed_string(line));
    // An empty answer returns before the trials start, so the ego the item came with is kept.
    if (wanted.empty())
        return;
    int best = 0;
    size_t best_position = std::string::npos;
    for (int ego = 1; ego <= EGOS_TRIED; ++ego)
    {
        item.special = ego;
        const std::string name = searched_name(item);
        const size_t position = name.find(wanted);
        // A match at position 8 replaces one at 12, but an equal position does not, so the lower
        // ego number wins a tie.
        if (position != std::string::npos && (best == 0 || position < best_position))
        {
            best = ego;
            best_position = position;
            mpr_literal(format_whole("%s", name.c_str()), MSGCH_PLAIN);
        }
    }
    // The loop leaves its last trial number in special, so this assignment is needed even when
    // nothing matched; best is then 0 and the item ends without an ego.
    item.special = best;
}

// False when the item cannot be finished (no manual for the skill, a random
// book that cannot be filled).
static bool finish_item(item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_MISSILES:
        item.quantity = QUIVER_OF_THIRTY;
        ask_ego(item);
        break;
    case OBJ_WEAPONS:
    case OBJ_ARMOUR:
        ask_ego(item);
        break;
    case OBJ_WANDS:
        item.plus = CHARGED_WAND;
        break;
    case OBJ_FOOD:
    case OBJ_SCROLLS:
        item.quantity = STACK_OF_TWELVE;
        break;
    case OBJ_JEWELLERY:
        // Amulets stop here and keep the numbers the name search gave them.
        if (jewellery_is_amulet(item))
            break;
        // Five ring sub types take a single bonus in plus, while sub type 6 takes two, in plus and
        // plus2. Rings of other sub types are left alone.
        if (item.sub_type == 1 || item.sub_type == 5 || item.sub_type == 11 || item.sub_type == 14
            || item.sub_type == 15)
            item.plus = RING_BONUS;
        else if (item.sub_type == 6)
            item.plus = item.plus2 = RING_BONUS;
        break;
    case OBJ_POTIONS:
        item.quantity = STACK_OF_TWELVE;
        if (is_blood_potion(item))
        {
            // The same typed number means different things for the two kinds of blood, so the
            // question and the later sum both depend on this.
            const bool fresh_blood = item.sub_type == POT_BLOOD;
            int age = wizard_prompt_int(
                fresh_blood ? "# turns away from coagulation? [ENTER for fully fresh] "
                            : "# turns away from rotting? [ENTER for fully fresh] ",
                false);
            // Typing 100 gives 600 for fresh blood and 100 for the other kind. Any answer below 1
            // becomes -1, the value handed over for a fully fresh potion, and must not have the
            // delay added.
            if (age < 1)
                age = -1;
            else if (fresh_blood)
                age += COAGULATION_DELAY;
            init_blood_potion_timers(item, age);
        }
        break;
    case OBJ_BOOKS:
        if (item.sub_type == BOOK_MANUAL)
        {
            const int skill = wizard_prompt_skill("A manual for which skill? ");
            // Refusing here makes wizard_item_by_name fail, and the creation command then destroys
            // the unfinished book.
            if (skill == -1)
            {
                mpr("Sorry, no books on that skill today.");
                return false;
            }
            item.plus = static_cast<int16_t>(skill);
            item.plus2 = static_cast<int16_t>(random2(15) + 3);
        }
        else if (item.sub_type == BOOK_RANDART_THEME)
            return make_theme_randart_book(item, 0, 0, coinflip() + 5, 20, 0, "");
        else if (item.sub_type == BOOK_RANDART_LEVEL)
        {
            // The same level is passed as the book's level and used for the next argument, where
            // the integer division steps up once every three levels: level 2 gives 5, level 4
            // gives 6 and level 9 gives 8.
            const int level = random_range(1, 9);
            return make_level_randart_book(item, level, level / 3 + 5, "");
        }
        break;
    case OBJ_STAVES:
        if (item_is_rod(item))
            item.plus = item.plus2 = ROD_CHARGE;
        break;
    case OBJ_MISCELLANY:
        // A deck found by its kind's name alone (no "deck" typed) has no
        // cards yet: a deck without them cannot be used.
        if (is_deck(item) && !item.props.exists(DECK_CARDS_KEY))
            return fill_deck(item, "");
        // In runes plus is the kind and in decks it is the number of cards, so neither may receive
        // the charges: a rune given 50 would turn into the kind behind the menu's letter 'l'.
        if (!item_is_rune(item) && !is_deck(item))
            item.plus = MISC_CHARGES;
        break;
    default:
        break;
    }
    return true;
}

// ---- the wizard's name search

bool wizard_item_by_name(item_record& item, const std::string& text, int item_class, bool verbose)
{
    // The rune and deck step names the item without setting its class itself, so this preparation
    // has to come first.
    start_item_name_search(item, item_class);
    const std::string wanted = lowercase_string(text);
    // This step can settle the sub type and plus before the general search runs on the same item.
    if (item_class == OBJ_MISCELLANY)
    {
        wizard_misc_item_by_name(wanted, item);
        if (item.base_type == OBJ_UNASSIGNED)
            return false;
    }
    // A found artefact counts as complete and skips the finishing questions, which would otherwise
    // write a new ego, quantity or bonus over it.
    switch (search_item_name(item, wanted, item_class, verbose))
    {
    case ITEM_NAME_NONE:
        return false;
    case ITEM_NAME_ARTEFACT:
        return true;
    default:
        // A quiet search succeeds without the finishing questions, though the rune and deck step
        // above may still have asked its own.
        return !verbose || finish_item(item);
    }
}

// ---- creation

static const int RESERVED_ITEM_SLOTS = 50;
static const int FIRST_DRACONIAN_JOB = 321;
static const int LAST_DRACONIAN_JOB = 327;
static const int PLAIN_DRACONIAN = 312;
static const int HYDRA_GENUS = 106;

static void show_class_menu()
{
    mpr(") - weapons     ( - missiles  [ - armour  / - wands    ?  - scrolls", MSGCH_PROMPT);
    mpr("= - jewellery   ! - potions   : - books   | - staves   0  - The Orb", MSGCH_PROMPT);
    mpr("} - miscellany  X - corpses   % - food    $ - gold    ESC - exit", MSGCH_PROMPT);
    mpr("What class of item? ", MSGCH_PROMPT);
}

// The class of a (upper-cased) menu key; -1 for none.
static int class_of_key(int key)
{
    // Several classes also accept a key that the menu does not show, such as ']' for armour or 'O'
    // for the Orb.
    switch (key)
    {
    case ')':
        return OBJ_WEAPONS;
    case '(':
        return OBJ_MISSILES;
    case '[':
    case ']':
        return OBJ_ARMOUR;
    case '/':
    case '\\':
        return OBJ_WANDS;
    case '%':
        return OBJ_FOOD;
    case '?':
        return OBJ_SCROLLS;
    case '=':
    case '"':
        return OBJ_JEWELLERY;
    case '!':
        return OBJ_POTIONS;
    case ':':
    case '+':
        return OBJ_BOOKS;
    case '|':
        return OBJ_STAVES;
    case '0':
    case 'O':
        return OBJ_ORBS;
    case '}':
    case '{':
        return OBJ_MISCELLANY;
    case 'X':
    case '&':
        return OBJ_CORPSES;
    case '$':
        return OBJ_GOLD;
    default:
        return -1;
    }
}

// Fills the slot's item as the corpse of a typed monster; false (after
// saying why) when none is made.
static bool make_wizard_corpse(item_record& item)
{
    int type = prompt_monster_type_by_name();
    // No answer and no match both end here; either value would otherwise go on to the weight
    // lookup as a monster type.
    if (type == -1 || type == MONS_PROGRAM_BUG)
    {
        mpr("No such monster.");
        return false;
    }
    // A weight below 1 marks a monster that leaves no corpse, so making one needs the wizard's
    // consent. A refusal is silent, since the question has already said why.
    if (mons_type_weight(type) < 1
        && !yesno("That monster doesn't leave corpses; make one anyway?", true, 0))
        return false;
    // This is a substitution and not a refusal: type 323, for example, prints the message and goes
    // on as 312.
    if (type >= FIRST_DRACONIAN_JOB && type <= LAST_DRACONIAN_JOB)
    {
        mpr("You can't make a draconian corpse by its job.");
        type = PLAIN_DRACONIAN;
    }
    // The monster exists only in this function, to carry the type and the head count to the corpse
    // builder; it never enters the level.
    monsters dummy;
    dummy.type = type;
    dummy.hp = 1;
    // Only the hydra genus is asked for heads. Negative answers are raised to 0.
    if (mons_genus(type) == HYDRA_GENUS)
        dummy.number = std::max(0, wizard_prompt_int("How many heads? ", false));
    if (build_monster_corpse(dummy, item, true) == -1)
    {
        mpr("Failed to create corpse.");
        // The caller returns without clearing the slot, so whatever the builder had written is
        // blanked here.
        item = item_record();
        return false;
    }
    return true;
}

void wizard_create_object()
{
    int item_class = -1;
    // An unknown key shows the menu again; only a class or a cancel key gets out.
    while (item_class == -1)
    {
        show_class_menu();
        const int key = std::toupper(prompt_getch());
        if (is_wizard_cancel_key(key))
        {
            okay_then();
            return;
        }
        item_class = class_of_key(key);
    }
    // The slot is asked for after the class is known, so cancelling at the menu touches no item.
    int slot = get_item_slot(RESERVED_ITEM_SLOTS);
    if (slot == NON_ITEM)
    {
        mpr("Could not allocate item.");
        return;
    }
    item_record& item = mitm[slot];
    // Blanked before any further question, so that cancelling at the gold, corpse or name prompt
    // leaves an empty record in the slot and not a half-made item.
    item = item_record();
    if (item_class == OBJ_ORBS || item_class == OBJ_GOLD)
    {
        int amount = 1;
        if (item_class == OBJ_GOLD)
        {
            amount = wizard_prompt_int("How much gold? ", true);
            if (amount < 1)
            {
                okay_then();
                return;
            }
        }
        item.base_type = static_cast<item_class_type>(item_class);
        item.sub_type = 0;
        // Gold beyond the stack's range is kept at its largest amount.
        item.quantity = static_cast<int16_t>(std::min(amount, int(INT16_MAX)));
    }
    else if (item_class == OBJ_CORPSES)
    {
        if (!make_wizard_corpse(item))
            return;
    }
    else
    {
        mpr("What type of item? ", MSGCH_PROMPT);
        std::string line;
        get_input_line(line, ITEM_LINE_SIZE);
        line = lowercase_string(trimmed_string(line));
        if (line.empty())
        {
            okay_then();
            return;
        }
        if (!wizard_item_by_name(item, line, item_class, true))
        {
            mpr("No such item.");
            // The search writes to the item while it tries names, so unlike the cancelled prompts
            // this exit has to destroy what is in the slot.
            destroy_item(slot);
            return;
        }
    }
    if (!is_deck(item))
        item_colour(item);
    // The slot was checked when it was taken, so testing it again matters only if the call changes
    // it. The lines below therefore use mitm[slot] and not the earlier reference.
    if (!copy_item_to_cell(slot, you.pos()) || slot == NON_ITEM)
        return;
    if (item_class != OBJ_CORPSES)
        origin_set_gift(mitm[slot], AQ_WIZMODE);
    stock_message(STOCK_SOMETHING_APPEARS);
    update_stash_tracking();
}

// ---- curses and values

static const int ANY_ITEM = -1;
// The fixed artefacts that a game can hold (the rest are for the Abyss).
static const int FIXED_ARTEFACTS_MADE = 11;

void wizard_toggle_curse()
{
    const int slot = choose_inventory_item("(Un)curse which item?", 0, ANY_ITEM);
    if (report_prompt_cancel(slot))
        return;
    // Any negative answer has to stop before it is used as an index into the pack, also one that
    // report_prompt_cancel did not take for a cancel.
    if (slot < 0)
        return;
    item_record& item = you.inv[slot];
    // The curse is looked at before the class, so the three classes limit only what can be cursed
    // and not what can be uncursed.
    if (item_cursed(item))
        do_uncurse_item(item);
    else if (item.base_type == OBJ_WEAPONS || item.base_type == OBJ_ARMOUR
             || item.base_type == OBJ_JEWELLERY)
        do_curse_item(item, true);
    else
        mpr("That type of item cannot be cursed.");
}

void wizard_artefact_value()
{
    const int slot = choose_inventory_item("Value of which randart?", 0, ANY_ITEM);
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    const item_record& item = you.inv[slot];
    if (is_random_artefact(item))
        mprf_channel(MSGCH_PLAIN, "randart val: %d", artefact_value(item));
    else
        mpr("That item is not an artefact!");
}

// ---- the level's items

// Shop stock lies on the column left of the map, a row per shop.
static const int SHOP_STOCK_ROW_OFFSET = 5;

void wizard_dump_item_lists()
{
    bool any_shop = false;
    // Looks through the shops once beforehand, so that the heading and the blank line after it
    // appear only when the level has a shop.
    for (int j = 0; j < MAX_SHOPS; ++j)
        any_shop = any_shop || env.shop[j].type != SHOP_UNASSIGNED;
    if (any_shop)
    {
        mpr("Shop items:");
        for (int j = 0; j < MAX_SHOPS; ++j)
        {
            if (env.shop[j].type == SHOP_UNASSIGNED)
                continue;
            // The stock is a linked list that starts in column 0: shop 2 begins at igrd[0][7], and
            // the links are followed until NON_ITEM.
            for (int i = igrd[0][j + SHOP_STOCK_ROW_OFFSET]; i != NON_ITEM; i = mitm[i].link)
                mpr_literal(format_whole("%s", item_name(mitm[i], DESC_PLAIN).c_str()),
                            MSGCH_PLAIN);
        }
        mpr("\n");
    }
    mpr("Item stacks (by location and top item):");
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        const item_record& item = mitm[i];
        // An item with nothing linked after it is passed over, so single items do not appear here
        // and a pile of three gives two lines.
        if (!is_valid_item(item) || item.pos == ITEM_IN_MONSTER || item.link == NON_ITEM)
            continue;
        mpr_literal(format_whole("(%2d,%2d): %s", item.pos.x, item.pos.y,
                                 item_name(item, DESC_PLAIN).c_str()),
                    MSGCH_PLAIN);
    }
    mpr("\n");
    mpr("Floor items (stacks only show top item):");
    // Starting at 1 keeps column 0 out, where the shops' stock lies.
    for (int x = 1; x < GXM; ++x)
        for (int y = 1; y < GYM; ++y)
        {
            const int i = igrd[x][y];
            if (i == NON_ITEM)
                continue;
            mpr_literal(format_whole("%3d at (%2d,%2d): %s", i, x, y,
                                     item_name(mitm[i], DESC_PLAIN).c_str()),
                        MSGCH_PLAIN);
        }
}

// ---- artefacts

void wizard_turn_into_artefact()
{
    const int slot = choose_inventory_item("Make an artefact out of which item?", 0, ANY_ITEM);
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    item_record& item = you.inv[slot];
    // Checked before anything is changed, so a refused item keeps its flags and properties.
    if (item.base_type != OBJ_WEAPONS && item.base_type != OBJ_ARMOUR
        && item.base_type != OBJ_JEWELLERY && item.base_type != OBJ_BOOKS)
    {
        mpr("That item cannot be turned into an artefact.");
        return;
    }
    if (you.equip[EQ_WEAPON] == slot)
        you.redraw_weapon = true;
    // An equipped item affects its wearer, so the loss of the old properties is reported while
    // they are still on the item, and the new ones after they have been made.
    const bool equipped = item_is_equipped(item);
    if (is_random_artefact(item))
    {
        if (!yesno("Is already a randart; wipe and re-use?", true, 0))
        {
            okay_then();
            return;
        }
        if (equipped)
            artefact_property_loss_messages(item);
        // The flag, the special number and the properties go together, so that the item is remade
        // from an ordinary one. It stays ordinary if a later question is cancelled or the making
        // fails.
        item.flags &= ~ISFLAG_RANDOM_ARTEFACT;
        item.special = 0;
        item.props.clear();
    }

    mpr("Fake item as gift from which god (ENTER to leave alone): ", MSGCH_PROMPT);
    std::string line;
    get_input_line(line, ITEM_LINE_SIZE);
    line = trimmed_string(line);
    if (!line.empty())
    {
        const god_type god = find_god_by_name(line, false);
        if (god == GOD_NO_GOD)
            mpr("No such god, leaving item origin alone.");
        else
        {
            mprf_channel(MSGCH_PLAIN, "God gift of %s.", god_display_name(god).c_str());
            // A god is kept as a negative number in the monster origin field, so god 5 is stored
            // as -5. It is written before the making, which then works on an item that already has
            // its origin.
            item.orig_monnum = static_cast<int16_t>(-god);
        }
    }

    if (item.base_type == OBJ_BOOKS)
    {
        int key = 0;
        while (key != 't' && key != 'l')
        {
            mpr("Make book fixed [t]heme or fixed [l]evel? ", MSGCH_PROMPT);
            key = std::tolower(prompt_getch());
            // The cancel keys end the question, which would otherwise hold
            // the game until one of the two letters comes.
            if (is_wizard_cancel_key(key))
            {
                okay_then();
                return;
            }
        }
        const bool made = key == 'l' ? make_level_randart_book(item, -1, -1, "")
                                     : make_theme_randart_book(item, 0, 0, -1, -1, 0, "");
        if (!made)
        {
            mpr("Failed to turn book into randart.");
            return;
        }
    }
    else if (!make_item_artefact(item))
    {
        mpr("Failed to turn item into randart.");
        return;
    }

    // The inscription is worked out from the item, so it has to wait until the new properties are
    // there.
    if (options.autoinscribe_randarts)
        add_artefact_inscription(item, artefact_inscription(item));
    if (equipped)
        artefact_property_messages(item, false);
    mpr_literal(format_whole("%s", item_name(item, DESC_INVENTORY).c_str()), MSGCH_PLAIN);
}

// Puts a made artefact on the player's square and reports it.
static void place_made_artefact(int slot)
{
    mitm[slot].quantity = 1;
    mitm[slot].flags |= ISFLAG_IDENT_MASK;
    // As in wizard_create_object, the slot is tested again after the call, and the report names
    // whatever mitm[slot] is by then.
    if (!copy_item_to_cell(slot, you.pos()) || slot == NON_ITEM)
        return;
    mpr_literal(format_whole("Made %s", item_name(mitm[slot], DESC_NOCAP_A).c_str()),
                MSGCH_DIAGNOSTICS);
}

// Works in three passes: the unrandart table, a run of fixed artefact numbers, and the horn.
// Running out of slots ends one pass only, and the next makes its own attempt.
void wizard_make_all_artefacts()
{
    // Rows whose class is unassigned are the table's placeholders and
    // would make no item at all.
    for (int row = 0; row < NO_UNRANDARTS; ++row)
    {
        if (unrandart_table[row].base_type == OBJ_UNASSIGNED)
            continue;
        const int slot = get_item_slot(RESERVED_ITEM_SLOTS);
        if (slot == NON_ITEM)
            break;
        make_item_from_unrandart_table(mitm[slot], row);
        place_made_artefact(slot);
    }
    // Covers eleven consecutive numbers, beginning with SPWPN_START_FIXEDARTS itself.
    for (int which = SPWPN_START_FIXEDARTS; which < SPWPN_START_FIXEDARTS + FIXED_ARTEFACTS_MADE;
         ++which)
    {
        const int slot = get_item_slot(RESERVED_ITEM_SLOTS);
        if (slot == NON_ITEM)
            break;
        if (!make_item_fixed_artefact(mitm[slot], false, which))
        {
            // A refused artefact is wiped from its slot before the loop moves on to the next
            // number, so nothing half-made stays behind.
            reset_item_slot(slot);
            continue;
        }
        item_colour(mitm[slot]);
        place_made_artefact(slot);
    }
    const int slot = get_item_slot(RESERVED_ITEM_SLOTS);
    if (slot == NON_ITEM)
        return;
    // The horn is described by hand with just a class and a sub type; place_made_artefact adds the
    // quantity of 1 and the identification flags.
    mitm[slot].base_type = OBJ_MISCELLANY;
    mitm[slot].sub_type = MISC_HORN_OF_GERYON;
    item_colour(mitm[slot]);
    place_made_artefact(slot);
}
