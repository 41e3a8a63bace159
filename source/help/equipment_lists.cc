/*
 * Prints the player's equipment as coloured message lines and lets the player change the letters
 * of items, spells and abilities. The list commands look up worn slots with equipped(), choose a
 * text by whether item and slot can be used, and pass the line to print_equipment_line, which
 * takes its colour from equipment_line_colour. adjust_letters reads one key and hands over to one
 * of three dialogues, which ask for a source and a target and then swap two slots. All of this
 * works on the global player state `you`; a cancelled dialogue returns before its swap, so nothing
 * is changed.
 */
#include "help/equipment_lists.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/items.h"
#include "magic/abl-show-table.h"
#include "magic/abl-show.h"
#include "magic/spl-cast.h"
#include "magic/spl-util.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/quiver.h"
#include "player/species.h"
#include "player/stock_messages.h"
#include "player/transform.h"

REVISION("$Rev: 10527 $");

int equipment_line_colour(const std::string& line, const item_record* item, bool no_retry)
{
    if (!item)
        return entry_matches_pattern(line, "", "equip");
    const int colour = entry_matches_pattern(line, item_prefix_for_menu(*item, true), "equip");
    // The second lookup is made on 0, not on -1: a line for which the first lookup finds no rule
    // keeps its -1. With `no_retry` a 0 is returned as it is.
    if (colour == 0 && !no_retry)
        return entry_matches_pattern(line, "", "equip");
    return colour;
}

// Prints one line, coloured by the item it shows (none for a line without).
static void print_equipment_line(const std::string& line, const item_record* item,
                                 bool no_retry = false)
{
    mpr_literal(line, MSGCH_EQUIPMENT, equipment_line_colour(line, item, no_retry));
}

// The pack item in the equipment slot, or null.
static const item_record* equipped(int slot)
{
    const int index = you.equip[slot];
    // A negative index or one from ENDOFPACK up gives null, so callers test the pointer instead of
    // the index before they read the item.
    return index >= 0 && index < ENDOFPACK ? &you.inv[index] : nullptr;
}

void show_weapon_list()
{
    const item_record* weapon = equipped(EQ_WEAPON);
    std::string line = "Current   : ";
    if (weapon)
        line += item_name(*weapon, DESC_INVENTORY_EQUIP);
    else if (you.attribute[ATTR_CURRENT_FORM] == TRAN_BLADE_HANDS)
        line += "    blade hands";
    else if (equipment_slot_usable(EQ_WEAPON, false))
        line += "    empty hands";
    else
        line += "    (currently unavailable)";
    // True for `no_retry` keeps a 0 that the weapon's own prefix gives; the other lines that show
    // an item look again with an empty prefix.
    print_equipment_line(line, weapon, true);

    for (int index = 0; index < 2; ++index)
    {
        // The wielded item already stands in the Current line. With slot 0 wielded just the
        // Secondary line follows; with slot 5 wielded both lines do.
        if (you.equip[EQ_WEAPON] == index)
            continue;
        const item_record& item = you.inv[index];
        line = index == 0 ? "Primary   : " : "Secondary : ";
        // The slot must hold a valid item before its type counts. Anything else in slot 0 or 1
        // prints "none" and passes null, so that the colour does not come from an item the line
        // does not name.
        const bool weapon_like = is_valid_item(item)
                                 && (item.base_type == OBJ_WEAPONS || item.base_type == OBJ_STAVES
                                     || item.base_type == OBJ_MISCELLANY);
        if (weapon_like)
            line += item_name(item, DESC_INVENTORY_EQUIP);
        else
            line += "    none";
        print_equipment_line(line, weapon_like ? &item : nullptr);
    }

    line = "Firing    : ";
    const item_record* firing = nullptr;
    const int next = quiver_next_item(you.quiver, nullptr);
    if (next >= 0 && next < ENDOFPACK)
    {
        firing = &you.inv[next];
        line += item_name(*firing, DESC_INVENTORY_EQUIP);
    }
    else
    {
        const item_record* wanted = nullptr;
        int wanted_slot = -1;
        if (you.quiver)
            you.quiver->wanted_item(&wanted, &wanted_slot);
        if (wanted && is_valid_item(*wanted))
            line += "  - " + item_name(*wanted, DESC_NOCAP_A) + " (empty)";
        else
            line += "    nothing";
    }
    print_equipment_line(line, firing);
}

void show_jewellery_list()
{
    const struct
    {
        int slot;
        const char* label;
    } slots[] = {
        {EQ_LEFT_RING, "Left ring "}, {EQ_RIGHT_RING, "Right ring"}, {EQ_AMULET, "Amulet    "}};
    for (const auto& s : slots)
    {
        const item_record* item = equipped(s.slot);
        std::string line = std::string(s.label) + " : ";
        const item_record* shown = nullptr;
        // An item that the present form cannot use is tested before the slot, and `shown` stays
        // null for it: the line does not name the item, so its colour is not taken from it either.
        if (item && !item_usable_in_form(*item))
            line += "    (currently unavailable)";
        else if (equipment_slot_usable(s.slot, false))
        {
            shown = item;
            line += item ? item_name(*item, DESC_INVENTORY) : std::string("    none");
        }
        else
            line += "    (currently unavailable)";
        print_equipment_line(line, shown);
    }
}

void show_armour_list()
{
    const bool barding = species_wears_barding(you.species);
    const struct
    {
        equipment_type slot;
        const char* label;
    } slots[] = {{EQ_CLOAK, "Cloak  "},  {EQ_HELMET, "Helmet "},
                 {EQ_GLOVES, "Gloves "}, {EQ_BOOTS, barding ? "Barding" : "Boots  "},
                 {EQ_SHIELD, "Shield "}, {EQ_BODY_ARMOUR, "Armour "}};
    for (const auto& s : slots)
    {
        const item_record* item = equipped(s.slot);
        std::string line = std::string(s.label) + " : ";
        const item_record* shown = nullptr;
        // The order of the tests decides the text: first a kind refused even with true, then a
        // worn item the form rules out, then the slot itself. For a usable empty slot the same
        // query with false tells "none" from "(restricted)", so a kind that passes with true and
        // fails with false is restricted.
        if (!player_can_wear_armour_kind(s.slot, true))
            line += "    (unavailable)";
        else if (item && !item_usable_in_form(*item))
            line += "    (currently unavailable)";
        else if (equipment_slot_usable(s.slot, false))
        {
            if (item)
            {
                shown = item;
                line += item_name(*item, DESC_INVENTORY);
            }
            else
                line +=
                    player_can_wear_armour_kind(s.slot, false) ? "    none" : "    (restricted)";
        }
        else
            line += "    (currently unavailable)";
        print_equipment_line(line, shown);
    }
}

// std::isalpha is defined for unsigned char values and EOF alone, so the range test must come
// first; key codes such as those of the mouse may lie outside it.
static bool is_letter(int key) { return key >= 0 && key < 256 && std::isalpha(key); }

static void adjust_item_letters()
{
    if (inv_count() < 1)
    {
        stock_message(STOCK_UNCARRYING);
        return;
    }
    const int from = choose_inventory_item("Adjust which item?", 0, SELECT_ANY, true, true, true);
    if (report_prompt_cancel(from))
        return;
    mpr_literal(item_name(you.inv[from], DESC_INVENTORY_EQUIP));

    const int to =
        choose_inventory_item("Adjust to which letter? ", 0, SELECT_ANY, false, false, true);
    if (to == ITEM_PROMPT_CANCELLED || to < 0 || to >= ENDOFPACK)
    {
        stock_message(STOCK_OK_THEN);
        return;
    }
    exchange_inventory_slots(from, to, true);
}

static void print_spell_letter(int letter)
{
    mpr_printf("%c - %s", letter, spell_name_of(spell_for_letter(letter)));
}

static void adjust_spell_letters()
{
    if (you.spell_count == 0)
    {
        mpr("You don't know any spells.");
        return;
    }
    mpr("Adjust which spell? ", MSGCH_PROMPT);
    int from = 0;
    if (options.auto_list)
        from = list_spells(false, false, -1);
    else
    {
        from = prompt_getch();
        if (from == '?' || from == '*')
            from = list_spells(false, false, -1);
    }
    if (!is_letter(from))
    {
        stock_message(STOCK_OK_THEN);
        return;
    }
    if (spell_for_letter(from) == SPELL_NO_SPELL)
    {
        mpr("You don't know that spell.");
        return;
    }
    print_spell_letter(from);

    int to = 0;
    // A key that is no letter asks again, also when it comes from the list; a typed Escape is the
    // way out without a change.
    while (!is_letter(to))
    {
        mpr("Adjust to which letter? ", MSGCH_PROMPT);
        to = prompt_getch();
        if (to == ESCAPE)
        {
            stock_message(STOCK_OK_THEN);
            return;
        }
        if (to == '?' || to == '*')
            to = list_spells(true, false, -1);
    }

    // The two letters trade their contents, so no spell loses its letter and an unused target
    // works as a plain move. Moving a to an unused c prints just the c line, because afterwards a
    // holds no spell.
    std::swap(you.spell_letter_slots[letter_to_index(to)],
              you.spell_letter_slots[letter_to_index(from)]);
    print_spell_letter(to);
    if (spell_for_letter(from) != SPELL_NO_SPELL)
        print_spell_letter(from);
}

static void adjust_ability_letters()
{
    const std::vector<talent> talents = player_talents(false);
    if (talents.empty())
    {
        mpr("You don't currently have any abilities.");
        return;
    }

    int chosen = -1;
    // Ends with an index into `talents`. A negative result from the menu, or a key that no branch
    // below takes, asks again, while a letter that no ability bears ends the command.
    while (chosen < 0)
    {
        mpr("Adjust which ability? (? or * to list) ", MSGCH_PROMPT);
        const int key = prompt_getch();
        if (key == '?' || key == '*')
            chosen = ability_menu(talents);
        else if (key == ESCAPE || key == ' ' || key == '\r' || key == '\n')
        {
            stock_message(STOCK_OK_THEN);
            return;
        }
        else if (is_letter(key))
        {
            for (size_t i = 0; i < talents.size() && chosen < 0; ++i)
                if (talents[i].hotkey == key)
                    chosen = static_cast<int>(i);
            if (chosen < 0)
            {
                mpr("No such ability.");
                return;
            }
        }
    }
    const talent& moved = talents[chosen];
    mpr(std::string(1, static_cast<char>(moved.hotkey)) + " - " + ability_name(moved.which));

    mpr("Adjust to which letter? ", MSGCH_PROMPT);
    const int to = prompt_getch();
    if (!is_letter(to))
    {
        stock_message(STOCK_HUH);
        return;
    }
    const int to_index = letter_to_index(to);
    const int from_index = letter_to_index(moved.hotkey);
    if (to_index == from_index)
    {
        mpr("That would be singularly pointless.");
        return;
    }

    // Only the message depends on the occupant. The swap below is the same in both cases, and with
    // no occupant it carries the target's old content to the letter left free.
    const talent* occupant = nullptr;
    for (const talent& t : talents)
        if (t.hotkey == to)
        {
            occupant = &t;
            break;
        }
    const std::string letter(1, static_cast<char>(to));
    if (occupant)
        mpr("Swapping with: " + letter + " - " + ability_name(occupant->which));
    else
        mpr("Moving to: " + letter + " - " + ability_name(moved.which));
    std::swap(you.ability_slots[to_index], you.ability_slots[from_index]);
}

void adjust_letters()
{
    mpr("Adjust (i)tems, (s)pells, or (a)bilities? ", MSGCH_PROMPT);
    const int key = prompt_getch();
    // The range test keeps codes outside 0 to 255 away from std::tolower, which is not defined for
    // them; such a key keeps its value and matches none of the three letters.
    const int lower = key >= 0 && key < 256 ? std::tolower(key) : key;
    if (lower == 'i')
        adjust_item_letters();
    else if (lower == 's')
        adjust_spell_letters();
    else if (lower == 'a')
        adjust_ability_letters();
    else if (key == ESCAPE)
        stock_message(STOCK_OK_THEN);
    else
        stock_message(STOCK_HUH);
}
