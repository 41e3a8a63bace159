// The predefined artefacts: the unrandarts (hand-made items that behave as
// random artefacts with fixed properties) and the fixed artefact weapons
// known by their special value alone; which of them exist in this game,
// their makers, their lookups and the name search of level-map item
// specifications. Item creation, monster equipment and the artefact names
// use these.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "items/randart.h"

struct item_record;

// One row of the unrandart table.
struct unrandart_entry
{
    const char* name;      // true name
    const char* unid_name; // appearance before identification
    int base_type;         // item_class_type; 100 for the placeholders
    int sub_type;
    int plus;
    int plus2;
    int colour;
    std::array<int16_t, RA_PROPERTIES> prop; // in artefact_prop_type order
    // Shown with the artefact's properties, with its general description,
    // and a third text that no row uses.
    const char* desc[3];
};

// Rows 0 and 59 are placeholders that match no item; 1..58 are the
// artefacts.
constexpr int NUM_UNRANDART_ROWS = 60;
extern const unrandart_entry unrandart_table[NUM_UNRANDART_ROWS];

// One fixed artefact weapon.
struct fixed_artefact_entry
{
    int special; // 181..194
    const char* name;
    const char* unid_name;
    int sub_type; // a weapon type
    int plus;
    int plus2;
    int colour;
    bool cursed; // cursed when made
};
extern fixed_artefact_entry fixed_artefact_table[NUM_FIXED_ARTEFACT_ROWS];

// The Mace of Variability's pluses and colour differ between games: drawn
// once at start-up, after the generator is seeded from the clock.
void randomise_fixed_artefacts();

// The row of find_unrandart_index, or row 0 when there is none.
const unrandart_entry& unrandart_row_of_item(const item_record& item);
// Description text 0..2 of the item's row (empty for row 0); "Unknown." for
// any other which.
std::string unrandart_description(int which, const item_record& item);

// A random row of that class (and sub type; 255 for any) not yet made, or
// -1.
int find_unused_unrandart(int base_type, int sub_type);
// Turns the item into the unrandart of that row and marks the row made.
bool make_item_from_unrandart_table(item_record& item, int row);

// The row of a fixed artefact by its special, or null.
const fixed_artefact_entry* fixed_artefact_row(int special);
// Turns the item into a fixed artefact: `which` 181..194, or 0 for a random
// one of 181..191. An unforced choice is refused when it already exists,
// outside the Abyss when it was lost, and inside the Abyss unless it was
// lost; the caller then makes an ordinary item.
bool make_item_fixed_artefact(item_record& item, bool in_abyss, int which = 0);
// The special of the fixed artefact whose name, lower-cased with every
// space turned into "_", is the text ("singing_sword" is 181); 0 for none.
int fixed_artefact_by_name(const std::string& name);
