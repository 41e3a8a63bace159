// The item queries and questions of items/item_choice.h, and the item
// prompts passed on to the menus through the `item_choice` table.
#include "items/item_choice.h"

#include <iterator>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/species_job.h"
#include "player/stock_messages.h"

// Answers the questions a command asks about one item before acting on it: its class name, whether
// it can be evoked, and whether an inscription calls for confirmation. Confirmation starts in
// confirm_inscribed_action, which reads the item's own inscription, may ask the player, and then
// hands over to confirm_displacing_equipped for the item that would be replaced. Both lean on
// inscription_warns and on the equipment slots in `you`, which hold pack indexes, negative when
// empty. The prompts and description screens at the end hold no logic here and go through the
// `item_choice` table, which must be filled before they are called.
REVISION("$Rev: 10472 $");

installed_interface<item_choice_interface> item_choice("item_choice");

bool is_in_pack(const item_record& item) { return item.pos == ITEM_IN_INVENTORY; }

std::string item_class_name(int item_class, bool terse)
{
    struct class_names
    {
        const char* heading;
        const char* word;
    };
    // The row number is the item class, so the order matters: class 6 gives "Scrolls" or "scroll".
    // The heading "Books" stands in rows 5 and 10, but only row 10 has a real short word.
    static const class_names names[] = {
        {"Hand Weapons", "weapon"}, {"Missiles", "missile"},
        {"Armour", "armour"},       {"Magical Devices", "wand"},
        {"Comestibles", "food"},    {"Books", "?"},
        {"Scrolls", "scroll"},      {"Jewellery", "jewellery"},
        {"Potions", "potion"},      {"Gems", "?"},
        {"Books", "book"},          {"Magical Staves and Rods", "staff"},
        {"Orbs of Power", "orb"},   {"Miscellaneous", "misc"},
        {"Carrion", "carrion"},     {"Gold", "gold"},
    };
    // Catches a missing or surplus row when compiling, though not two rows that have changed
    // places.
    static_assert(std::size(names) == OBJ_GOLD + 1, "one row per item class");
    // Must come before the indexing below: -1 or 16 would read outside the table.
    if (item_class < 0 || item_class > OBJ_GOLD)
        return "";
    return terse ? names[item_class].word : names[item_class].heading;
}

// ---------------------------------------------------------------------------
// Evocation.

static void say_if(bool show_message, const char* text)
{
    if (show_message)
        mpr(text, MSGCH_PLAIN);
}

// Gives the final answer for items that work only from the hand, so callers return its result
// directly. The refusal text is printed just when the caller asked for messages.
static bool only_when_wielded(const item_record& item, bool show_message)
{
    // A floor item's link is the next item of its stack, never a pack index.
    if (is_in_pack(item) && item.link == you.equip[EQ_WEAPON])
        return true;
    say_if(show_message, "That item can only be evoked when wielded.");
    return false;
}

// The result is false whatever the flag, which lets a caller refuse and explain in one return
// statement.
static bool cannot_be_evoked(bool show_message)
{
    say_if(show_message, "That item cannot be evoked!");
    return false;
}

// The fixed artefacts whose power is evoked while they are wielded.
static bool is_evocable_fixed_artefact(const item_record& item)
{
    // The number is compared without checking what kind of item carries it, so the caller tests
    // is_fixed_artefact first.
    switch (item.special)
    {
    case 189: // the Staff of Duvadi
    case 191: // the Staff of Vedav Mu
    case 193: // the Staff of Davarozo
    case 194: // the Sceptre of Zerazave
        return true;
    default:
        return false;
    }
}

bool item_is_evocable(const item_record& item, bool known, bool all_wands, bool show_message)
{
    const bool wielded = is_in_pack(item) && item.link == you.equip[EQ_WEAPON];
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        // Every path below ends in false for a weapon that is not wielded, so a silent query can
        // stop here. With messages on, it goes further to pick the fitting refusal.
        if (!wielded && !show_message)
            return false;
        // A reaching weapon whose type is not identified falls through; unless it is a fixed
        // artefact, it gets the same refusal as an ordinary weapon, which keeps the message from
        // giving the brand away.
        if (weapon_brand_of(item) == SPWPN_REACHING && type_is_identified(item))
            return only_when_wielded(item, show_message);
        if (is_fixed_artefact(item))
        {
            if (is_evocable_fixed_artefact(item))
                return only_when_wielded(item, show_message);
            return false;
        }
        return cannot_be_evoked(show_message);

    case OBJ_WANDS:
        // Wands need not be wielded. A plus2 of -1 is the one value that refuses, and `all_wands`
        // skips even that test.
        if (all_wands || item.plus2 != -1)
            return true;
        say_if(show_message, "This wand has no charges.");
        return false;

    case OBJ_STAVES:
        // Three kinds go on to the wielding test: rods, identified staves of channeling, and
        // unidentified staves when `known` is false. With `known` true an unidentified staff that
        // is not a rod is refused outright.
        if (item_is_rod(item) || (!known && !type_is_identified(item))
            || (item.sub_type == STAFF_CHANNELING && type_is_identified(item)))
        {
            return only_when_wielded(item, show_message);
        }
        return cannot_be_evoked(show_message);

    case OBJ_MISCELLANY:
        // Decks have to be in hand, while the other evocable miscellany works straight from the
        // pack or the floor.
        if (is_deck(item))
            return only_when_wielded(item, show_message);
        if (item.sub_type == MISC_LANTERN_OF_SHADOWS || item.sub_type == MISC_EMPTY_EBONY_CASKET
            || item.sub_type == MISC_RUNE_OF_ZOT)
        {
            return cannot_be_evoked(show_message);
        }
        return true;

    default:
        return cannot_be_evoked(show_message);
    }
}

bool inscription_warns(const item_record& item, int operation)
{
    const std::string& text = item.inscription;
    // Comparing i + 1 with the size keeps text[i + 1] in range for a trailing '!' and avoids the
    // unsigned wrap that size() - 1 would give on an empty inscription.
    for (size_t i = 0; i + 1 < text.size(); ++i)
    {
        if (text[i] != '!')
            continue;
        // Without the cast, a byte above 127 could turn negative where char is signed and would
        // not compare as its character code.
        const int next = static_cast<unsigned char>(text[i + 1]);
        // Each '!' covers just the one character after it: "!w!d" warns for 'w' and 'd', but "!wd"
        // for 'w' alone.
        if (next == operation || next == '*')
            return true;
        // The widening runs one way: "!z" warns for the key 'Z', but "!Z" does not warn for a key
        // 'z'.
        if (operation == 'Z' && next == 'z')
            return true;
        if (operation == 'v' && (next == 'V' || next == 'z' || next == 'Z'))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Confirmations.

static const char* operation_verb(int operation)
{
    // The verb completes the "Really ...?" question. 'D' needs no entry, since
    // confirm_inscribed_action refuses it before any verb is looked up.
    switch (operation)
    {
    case 'w':
        return "wield";
    case 'x':
        return "examine";
    case 'v':
        return "evoke";
    case 'r':
        return "read";
    case 'q':
        return "quaff";
    case 'p':
        return "sacrifice";
    case 'f':
        return "fire";
    case 'e':
        return species_lives_on_blood(you.species) ? "drain" : "eat";
    case 'd':
        return "drop";
    case 'Z':
        return "zap";
    case 'W':
        return "wear";
    case 'T':
        return "take off";
    case 'R':
        return "remove";
    case 'Q':
        return "quiver";
    case 'P':
        return "put on";
    case 'M':
        return "memorise from";
    default:
        return "choose";
    }
}

// "Really <what> <name>?", answered with a yes or a no (no by default).
static bool ask_really(const std::string& what, const item_record& item, bool in_pack)
{
    const std::string question =
        "Really " + what + " "
        + item_name(item, in_pack ? DESC_INVENTORY : DESC_NOCAP_A, false, false, true, false, 0)
        + "?";
    return yesno(question.c_str(), false, 'n', true, true, false, nullptr);
}

// The pack item worn in an equipment slot, or null.
static const item_record* worn_in(int equip_slot)
{
    ASSERT(equip_slot >= 0 && equip_slot < NUM_EQUIP);
    const int index = you.equip[equip_slot];
    // A negative index means the slot is empty, and callers must handle the null. Otherwise the
    // pointer leads into the player's own pack and must not be freed.
    if (index < 0)
        return nullptr;
    ASSERT(index < ENDOFPACK);
    return &you.inv[index];
}

bool confirm_displacing_equipped(const item_record& item, int operation)
{
    switch (operation)
    {
    case 'w':
        if (const item_record* weapon = you.weapon(0))
        {
            const item_record copy = *weapon;
            // The wielded weapon is guarded by the same key that wields: with "!w" on it, choosing
            // another weapon asks about unwielding it.
            if (inscription_warns(copy, 'w'))
                return ask_really("unwield", copy, true);
        }
        return true;
    case 'W':
        if (item.base_type == OBJ_ARMOUR)
            if (const item_record* worn = worn_in(get_armour_slot(item)))
            {
                const item_record copy = *worn;
                // The worn piece is tested for 'T', not 'W', because for that piece the action is
                // a take-off. An inscription "!W" on it raises no question here.
                if (inscription_warns(copy, 'T'))
                    return ask_really("take off", copy, true);
            }
        return true;
    case 'P':
        // The worn amulet keeps both its take-off and its remove protection.
        if (item.base_type == OBJ_JEWELLERY && jewellery_is_amulet(item))
            if (const item_record* worn = worn_in(EQ_AMULET))
            {
                const item_record copy = *worn;
                if (inscription_warns(copy, 'T') || inscription_warns(copy, 'R'))
                    return ask_really("remove", copy, true);
            }
        return true;
    default:
        return true;
    }
}

// The item is the pack item worn in the equipment slot.
static bool is_worn_in(const item_record& item, int equip_slot)
{
    // An empty slot is negative too, so without the test on link an item with a negative link
    // could match a slot that holds nothing.
    return is_in_pack(item) && item.link >= 0 && you.equip[equip_slot] == item.link;
}

bool confirm_inscribed_action(const item_record& item, int operation)
{
    // An item without a matching warning skips its own question, yet what it would displace may
    // still be protected.
    if (!is_valid_item(item) || !inscription_warns(item, operation))
        return confirm_displacing_equipped(item, operation);

    switch (operation)
    {
    case 'D':
        // Destroying the item by an effect: the inscription spares it.
        return false;
    case 'W':
        if (item.base_type != OBJ_ARMOUR)
            return true;
        {
            const int slot = get_armour_slot(item);
            ASSERT(slot >= 0 && slot < NUM_EQUIP);
            // A piece already worn in its slot is not asked about wearing. With "!*" on it the
            // single question is about taking it off; with only "!W" there is none.
            if (is_worn_in(item, slot))
                return confirm_displacing_equipped(item, 'W');
        }
        break;
    case 'P':
        if (item.base_type != OBJ_JEWELLERY)
            return true;
        // A ring may sit on either hand, so both slots are compared. A worn ring then passes
        // without a question, as the displacement check covers amulets alone.
        if (jewellery_is_amulet(item)
                ? is_worn_in(item, EQ_AMULET)
                : is_worn_in(item, EQ_LEFT_RING) || is_worn_in(item, EQ_RIGHT_RING))
        {
            return confirm_displacing_equipped(item, 'P');
        }
        break;
    default:
        break;
    }

    // Two questions can follow each other: with "!w" on both the new and the wielded weapon, the
    // player confirms wielding first and unwielding second. A no to the first ends it.
    if (!ask_really(operation_verb(operation), item, is_in_pack(item)))
        return false;
    return confirm_displacing_equipped(item, operation);
}

bool report_prompt_cancel(int result, const std::string& message)
{
    // Pack indexes and the extra key's -2 return false with nothing printed, so the caller goes on
    // to handle them.
    if (result != ITEM_PROMPT_CANCELLED && result != ITEM_PROMPT_NOTHING)
        return false;
    // A given message serves both results. Without one, an empty choice prints nothing here, as
    // the prompt has already told the player.
    if (!message.empty())
        mpr(message, MSGCH_PROMPT);
    else if (result == ITEM_PROMPT_CANCELLED)
        stock_message(STOCK_OK_THEN);
    yorel_state.stop_cmd_repetition("");
    return true;
}

// ---------------------------------------------------------------------------
// The item prompts.

int choose_inventory_item(const std::string& prompt, int menu_kind, int selector, bool must_exist,
                          bool allow_auto_list, bool allow_easy_quit, int extra_key,
                          int excluded_slot, int* count, int operation, bool allow_known_list)
{
    // The default arguments belong to the free function's declaration; the table's virtual method
    // has none. `count` is passed on as it is, null included.
    return item_choice->choose_inventory_item(prompt, menu_kind, selector, must_exist,
                                              allow_auto_list, allow_easy_quit, extra_key,
                                              excluded_slot, count, operation, allow_known_list);
}

std::vector<item_selection> choose_floor_items(const std::vector<const item_record*>& items,
                                               const std::string& title, bool display_only,
                                               int kind)
{
    return item_choice->choose_floor_items(items, title, display_only, kind);
}

void show_spell_description(int spell) { item_choice->describe_spell(spell); }

void show_card_descriptions(const std::vector<int>& cards) { item_choice->describe_cards(cards); }

std::vector<item_selection> choose_items_to_drop(const std::vector<item_selection>& preselected)
{
    return item_choice->choose_items_to_drop(preselected);
}
