/*
 * Turns items into predefined artefacts and later finds the table row an item came from. An
 * unrandart carries no row number: its maker copies five identifying values from the row and the
 * lookups compare the same five, so the two sides must stay in step. One flag array, read by the
 * random pick and set by the maker, records which unrandarts have been made. Fixed artefacts are
 * found by their special instead, and their state is kept through get_fixed_artefact_state and
 * set_fixed_artefact_state.
 */
#include "items/randart_unrand.h"

#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/artefact_assert.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart_roll.h"

REVISION("$Rev: 10441 $");

// The existence flags of rows 0..58. A plain array, zero before any
// constructor runs: the player record, built during static initialisation,
// clears it through its reset.
static bool unrandart_exists[NO_UNRANDARTS];

static void check_row(int index)
{
    if (index < 0 || index >= NO_UNRANDARTS)
        assertion_failed("index < SIZE", __FILE__, __LINE__);
}

bool get_unrandart_exist(int index)
{
    check_row(index);
    return unrandart_exists[index];
}

void set_unrandart_exist(int index, bool exists)
{
    check_row(index);
    unrandart_exists[index] = exists;
}

void randomise_fixed_artefacts()
{
    // The draws go into the shared table itself, so this must run before an item is made from the
    // row. random2(16) gives 0..15, so each plus lies in -4..11.
    for (fixed_artefact_entry& row : fixed_artefact_table)
        if (row.special == 184) // the Mace of Variability
        {
            row.plus = random2(16) - 4;
            row.plus2 = random2(16) - 4;
            row.colour = random_plain_colour();
        }
}

// ---------------------------------------------------------------------------
// Lookups.

static bool row_matches(const unrandart_entry& row, const item_record& item)
{
    // Pluses and colour are part of the identity: an item whose plus has moved by one no longer
    // matches its row, and unrandart_row_of_item then falls back to row 0.
    return row.base_type == item.base_type && row.sub_type == item.sub_type && row.plus == item.plus
           && row.plus2 == item.plus2 && row.colour == item.colour;
}

int find_unrandart_index(const item_record& item)
{
    for (int i = 0; i < NO_UNRANDARTS; ++i)
        if (row_matches(unrandart_table[i], item))
            return i;
    return -1;
}

const unrandart_entry& unrandart_row_of_item(const item_record& item)
{
    const int row = find_unrandart_index(item);
    return unrandart_table[row == -1 ? 0 : row];
}

std::string unrandart_description(int which, const item_record& item)
{
    if (which < 0 || which > 2)
        return "Unknown.";
    // A text may be null, and a std::string cannot be built from a null pointer.
    const char* text = unrandart_row_of_item(item).desc[which];
    return text ? text : "";
}

int find_unused_unrandart(int base_type, int sub_type)
{
    int chosen = -1;
    int candidates = 0;
    for (int i = 0; i < NO_UNRANDARTS; ++i)
    {
        const unrandart_entry& row = unrandart_table[i];
        // The placeholders are never chosen, whatever is asked.
        if (row.base_type == OBJ_UNASSIGNED)
            continue;
        if (row.base_type != base_type || get_unrandart_exist(i))
            continue;
        if (sub_type != 255 && sub_type != row.sub_type)
            continue;
        // Picks evenly in one pass: the k-th candidate replaces the choice with chance 1/k. With
        // three candidates the first survives with 1 * 1/2 * 2/3 = 1/3. The count must rise once
        // per candidate, and only after the filters above.
        if (one_chance_in(++candidates))
            chosen = i;
    }
    return chosen;
}

const fixed_artefact_entry* fixed_artefact_row(int special)
{
    for (const fixed_artefact_entry& row : fixed_artefact_table)
        if (row.special == special)
            return &row;
    return nullptr;
}

int fixed_artefact_by_name(const std::string& name)
{
    // Only the table's side is converted, so the caller must pass lower case with underscores
    // already in place.
    for (const fixed_artefact_entry& row : fixed_artefact_table)
        if (replace_all(lowercase_string(row.name), " ", "_") == name)
            return row.special;
    return 0;
}

// ---------------------------------------------------------------------------
// Makers.

static void set_artefact_texts(item_record& item, const char* name, const char* appearance)
{
    // An item that already has a name or appearance trips these checks, so a maker must not be run
    // twice on the same item.
    ARTEFACT_ASSERT(!item.props.exists(RANDART_NAME_KEY), "!item.props.exists( RANDART_NAME_KEY )");
    ARTEFACT_ASSERT(!item.props.exists(RANDART_APPEAR_KEY),
                    "!item.props.exists( RANDART_APPEAR_KEY )");
    item.props[RANDART_NAME_KEY] = std::string(name);
    item.props[RANDART_APPEAR_KEY] = std::string(appearance);
}

bool make_item_from_unrandart_table(item_record& item, int row)
{
    check_row(row);
    const unrandart_entry& entry = unrandart_table[row];
    if (!item.props.exists(KNOWN_PROPS_KEY))
        make_artefact_vector(item, KNOWN_PROPS_KEY, true);

    // These five values and the flag must be set before init_artefact_properties, which has only
    // the item itself to find the row by.
    item.base_type = static_cast<item_class_type>(entry.base_type);
    item.sub_type = static_cast<uint8_t>(entry.sub_type);
    item.plus = static_cast<int16_t>(entry.plus);
    item.plus2 = static_cast<int16_t>(entry.plus2);
    item.colour = static_cast<uint8_t>(entry.colour);
    item.flags |= ISFLAG_UNRANDOM_ARTEFACT;
    init_artefact_properties(item, set_item_cursed);

    // A row's brand is the weapon's special; a row with any curse strength
    // (a lasting one, or -1 for an item that starts cursed) makes the item
    // cursed.
    item.special = entry.prop[RAP_BRAND];
    if (entry.prop[RAP_CURSED] != 0)
        set_item_cursed(item);
    // A negative brand in the row becomes 0.
    if (item.special < 0)
        item.special = 0;

    set_artefact_texts(item, entry.name, entry.unid_name);
    set_unrandart_exist(row, true);
    return true;
}

bool make_item_fixed_artefact(item_record& item, bool in_abyss, int which)
{
    const bool forced = which != 0;
    // The draw gives 181..191, so 192..194 are made only when asked for by number. It comes before
    // the state test, so a refused choice has still used up a random number.
    if (!forced)
        which = SPWPN_START_FIXEDARTS + random2(11);

    const int state = get_fixed_artefact_state(OBJ_WEAPONS, which);
    // Both refusals come before the first write to the item, so the caller gets it back unchanged.
    if (!forced
        && (state == FIXED_ART_EXISTS || (in_abyss && state == FIXED_ART_NONE)
            || (!in_abyss && state == FIXED_ART_LOST)))
    {
        return false;
    }

    const fixed_artefact_entry* row = fixed_artefact_row(which);
    if (!row)
        return false;

    item.quantity = 1;
    item.base_type = OBJ_WEAPONS;
    item.sub_type = static_cast<uint8_t>(row->sub_type);
    item.plus = static_cast<int16_t>(row->plus);
    item.plus2 = static_cast<int16_t>(row->plus2);
    item.colour = static_cast<uint8_t>(row->colour);
    item.special = which;
    set_artefact_texts(item, row->name, row->unid_name);
    if (row->cursed)
        set_item_cursed(item);
    // Forced makes are recorded too, so a later random choice of the same artefact is refused.
    set_fixed_artefact_state(OBJ_WEAPONS, which, FIXED_ART_EXISTS);
    return true;
}
