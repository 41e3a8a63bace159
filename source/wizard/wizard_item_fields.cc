// The wizard's item field editor: the pluses, special, quantity and flags
// of a pack item, or the 31 properties of a random artefact.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/console_input.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "wizard/wizard.h"
#include "wizard/wizard_items.h"

// Edits one pack item in place, field by field. The command picks a pack slot and loops over a
// menu; for each field it prints the old value, reads a new one as text, checks it against the
// range of that field and stores it. For a random artefact the "c" key leads instead to a list of
// its properties, where one is toggled or given a number before control returns to the menu. A row
// of the property table, the property number and the key shown for it all come from the same
// index.
REVISION("$Rev: 10801 $");

namespace
{
// How a property takes its new value: a toggle asks for no number, the other two prompt for one.
enum prop_edit
{
    // Zero becomes 1 and any other value becomes 0, so a toggled property that held 3 goes to 0
    // first.
    EDIT_TOGGLE,
    EDIT_NON_NEGATIVE,
    EDIT_ANY
};

struct prop_row
{
    const char* short_name;
    prop_edit edit;
};
} // namespace

// In artefact_prop_type order.
static const prop_row PROPS[] = {
    {"Brand", EDIT_NON_NEGATIVE},
    {"AC", EDIT_ANY},
    {"EV", EDIT_ANY},
    {"Str", EDIT_ANY},
    {"Int", EDIT_ANY},
    {"Dex", EDIT_ANY},
    {"Fire", EDIT_ANY},
    {"Cold", EDIT_ANY},
    {"Elec", EDIT_TOGGLE},
    {"Pois", EDIT_TOGGLE},
    {"Neg", EDIT_TOGGLE},
    {"Mag", EDIT_NON_NEGATIVE},
    {"SInv", EDIT_TOGGLE},
    {"Inv", EDIT_TOGGLE},
    {"Lev", EDIT_TOGGLE},
    {"Blnk", EDIT_TOGGLE},
    {"Tele", EDIT_TOGGLE},
    {"Bers", EDIT_TOGGLE},
    {"Map", EDIT_TOGGLE},
    {"Nois", EDIT_NON_NEGATIVE},
    {"NoSpl", EDIT_TOGGLE},
    {"RndTl", EDIT_TOGGLE},
    {"NoTel", EDIT_TOGGLE},
    {"Anger", EDIT_NON_NEGATIVE},
    {"Metab", EDIT_NON_NEGATIVE},
    {"Mut", EDIT_NON_NEGATIVE},
    {"Acc", EDIT_ANY},
    {"Dam", EDIT_ANY},
    {"Curse", EDIT_NON_NEGATIVE},
    {"Stlth", EDIT_ANY},
    {"MP", EDIT_ANY},
};
// The property number indexes this table directly. The count is checked here but the order is not,
// so a new property needs its row at the matching place.
static_assert(sizeof(PROPS) / sizeof(PROPS[0]) == RA_PROPERTIES, "one row per property");

static const int ANY_ITEM = -1;
// An entry shows as nine columns, such as "A) Brand ", so eight of them take 72 and fit the width
// of 80 given to mpr_wrapped.
static const int PROPS_PER_LINE = 8;
static const int LETTER_PROPS = 26;
static const int VALUE_LINE_SIZE = 50;

static void okay_then() { stock_message(STOCK_OK_THEN); }

// The property of a key of the list, or -1.
static int prop_of_key(int key)
{
    // Letters of either case cover properties 0..25 and the digits from '1' carry on from 26. With
    // 31 properties the last digit is '5', which gives 26 + 4 = 30.
    if (std::isalpha(key))
        return std::toupper(key) - 'A';
    if (key >= '1' && key < '1' + RA_PROPERTIES - LETTER_PROPS)
        return LETTER_PROPS + key - '1';
    return -1;
}

static void edit_artefact_properties(item_record& item)
{
    if (item_is_equipped(item))
    {
        mpr("You can't tweak the randart properties of an equipped item.", MSGCH_PROMPT);
        return;
    }
    // A snapshot of the values: the list, the toggle and the "was" message below all read it,
    // while the change itself goes to the item.
    artefact_properties_t values;
    artefact_properties(item, values);
    std::string line;
    for (int prop = 0; prop < RA_PROPERTIES; ++prop)
    {
        const char key = prop < LETTER_PROPS ? 'A' + prop : '1' + prop - LETTER_PROPS;
        char entry[32];
        // A property that is set is shown in white. The name is padded to five characters so that
        // the columns line up.
        std::snprintf(entry, sizeof(entry), values[prop] ? "%c) <w>%-5s</w> " : "%c) %-5s ", key,
                      PROPS[prop].short_name);
        line += entry;
        // A line is flushed after eight entries and after the last one, so 31 properties print as
        // 8, 8, 8 and 7.
        if ((prop + 1) % PROPS_PER_LINE == 0 || prop + 1 == RA_PROPERTIES)
        {
            mpr_wrapped(line, MSGCH_PROMPT, 0, 80);
            line.clear();
        }
    }
    mpr("Change which field? ", MSGCH_PROMPT);
    const int prop = prop_of_key(prompt_getch());
    // A key outside the list goes back to the field menu with nothing changed.
    if (prop < 0)
        return;
    const prop_row& row = PROPS[prop];
    const artefact_prop_type which = static_cast<artefact_prop_type>(prop);
    if (row.edit == EDIT_TOGGLE)
    {
        mprf_channel(MSGCH_PLAIN, "Toggling %s to %s.", row.short_name,
                     values[prop] ? "off" : "on");
        artefact_set_property(item, which, values[prop] ? 0 : 1);
        return;
    }
    mprf_channel(MSGCH_PLAIN, "%s was %d.", row.short_name, values[prop]);
    const int value = wizard_prompt_int("New value? ", row.edit == EDIT_NON_NEGATIVE);
    // Checked here before the general 16-bit range so that a negative number gets a message naming
    // the property.
    if (row.edit == EDIT_NON_NEGATIVE && value < 0)
    {
        mprf_channel(MSGCH_PLAIN, "Value for %s must be non-negative", row.short_name);
        return;
    }
    // The table stores each property in 16 bits.
    if (value < INT16_MIN || value > INT16_MAX)
    {
        okay_then();
        return;
    }
    artefact_set_property(item, which, value);
}

// Reads the new value of a plain field into `value`; false ends the
// command (an empty line, a text without a number, a value the field
// cannot hold).
static bool read_field_value(int field, long long& value)
{
    mpr("New value? ", MSGCH_PROMPT);
    std::string line;
    get_input_line(line, VALUE_LINE_SIZE);
    if (line.empty())
        return false;
    const char* start = line.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number look out of range.
    errno = 0;
    // Flags are read as hexadecimal with or without a prefix, so "10" means 16. The other fields
    // follow the prefix: "10" is 10, "0x10" is 16 and "010" is 8.
    value = std::strtoll(start, &end, field == 'e' ? 16 : 0);
    // No digit was consumed. Without this test, a text such as "abc" would pass as 0.
    if (end == start)
        return false;
    // The default range is that of the 16-bit pluses. Special widens it to 32 signed bits, flags
    // take 32 unsigned bits, so "-1" is refused for them, and quantity runs from 1 to 32767.
    long long low = INT16_MIN, high = INT16_MAX;
    if (field == 'c')
        low = INT32_MIN, high = INT32_MAX;
    else if (field == 'e')
        low = 0, high = UINT32_MAX;
    else if (field == 'd')
        low = 1; // a pack item holds at least one
    if (errno == ERANGE || value < low || value > high)
    {
        okay_then();
        return false;
    }
    return true;
}

void wizard_edit_item_fields()
{
    const int slot = choose_inventory_item("Tweak which item? ", 0, ANY_ITEM);
    // A negative slot must not get past this point, because it indexes the pack below.
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    // A reference into the pack: a change takes effect at once, and leaving with ESC keeps those
    // already made.
    item_record& item = you.inv[slot];
    // Set before the loop because the command has several ways out, and the weapon display must be
    // refreshed after any of them.
    if (you.equip[EQ_WEAPON] == slot)
        you.redraw_weapon = true;
    // Only a random artefact keeps a property table of its own: neither an
    // unrandart (its row's values) nor a fixed artefact has one to edit.
    const bool editable = is_random_artefact(item) && !is_unrandom_artefact(item);

    while (true)
    {
        mpr_literal(format_whole("%s", item_name(item, DESC_INVENTORY).c_str()), MSGCH_PLAIN);
        mpr(editable ? "a - plus  b - plus2  c - art props  d - quantity  e - flags  ESC - exit"
                     : "a - plus  b - plus2  c - special  d - quantity  e - flags  ESC - exit",
            MSGCH_PROMPT);
        mpr("Which field? ", MSGCH_PROMPT);
        const int key = std::tolower(prompt_getch());
        if (is_wizard_cancel_key(key))
        {
            okay_then();
            return;
        }
        if (key < 'a' || key > 'e')
            continue;
        // For a random artefact "c" means the property list, so its special field can't be reached
        // from this menu.
        if (key == 'c' && editable)
        {
            edit_artefact_properties(item);
            continue;
        }
        if (key == 'c')
            mprf_channel(MSGCH_PROMPT, "Old value: %ld (0x%08lx)", static_cast<long>(item.special),
                         static_cast<unsigned long>(static_cast<uint32_t>(item.special)));
        else if (key == 'e')
            mprf_channel(MSGCH_PROMPT, "Old value: %ld (0x%08lx)", static_cast<long>(item.flags),
                         static_cast<unsigned long>(item.flags));
        else
        {
            const int old = key == 'a' ? item.plus : key == 'b' ? item.plus2 : item.quantity;
            // The mask keeps the hex form to the 16 stored bits: -3 shows as 0xfffd.
            mprf_channel(MSGCH_PROMPT, "Old value: %d (0x%04x)", old, old & 0xffff);
        }
        long long value = 0;
        // A refused or empty value ends the whole command, unlike an unknown field key, which
        // shows the menu again.
        if (!read_field_value(key, value))
            return;
        // The artefact flags say whether the item has a property table; a
        // change of them would leave the flags and the table at odds (the
        // property editor and the naming assert on a table that is missing).
        const uint32_t artefact_flags = ISFLAG_RANDOM_ARTEFACT | ISFLAG_UNRANDOM_ARTEFACT;
        // The XOR leaves the bits that differ and the mask keeps the two artefact bits among them,
        // so other flags may change freely. It also keeps `editable`, worked out once before the
        // loop, in step with the flags.
        if (key == 'e' && ((static_cast<uint32_t>(value) ^ item.flags) & artefact_flags))
        {
            mpr("The artefact flags can't be changed here.", MSGCH_PROMPT);
            return;
        }
        // The narrowing casts lose nothing, since read_field_value has checked the range for this
        // key. The default case is "e", as other keys were turned away above.
        switch (key)
        {
        case 'a':
            item.plus = static_cast<int16_t>(value);
            break;
        case 'b':
            item.plus2 = static_cast<int16_t>(value);
            break;
        case 'c':
            item.special = static_cast<int32_t>(value);
            break;
        case 'd':
            item.quantity = static_cast<int16_t>(value);
            break;
        default:
            item.flags = static_cast<uint32_t>(value);
            break;
        }
    }
}
