// The character dump's sections on what the character carries and knows:
// the pack by item class, the trained skills and the memorised spells, and
// the wrapping of item descriptions that the dump and the stash list share.
#pragma once

#include <string>

struct dump_params;
struct item_record;

void dump_inventory(dump_params& par);
void dump_skills(dump_params& par);
void dump_spells(dump_params& par);

// Bits of the `dump_item_origins` option: whose origin the pack shows.
enum dump_origin_bits
{
    DUMP_ORIGIN_ARTEFACTS = 1,
    DUMP_ORIGIN_EGO_ARMOUR = 2,
    DUMP_ORIGIN_EGO_WEAPONS = 4,
    DUMP_ORIGIN_JEWELLERY = 8,
    DUMP_ORIGIN_RUNES = 16,
    DUMP_ORIGIN_RODS = 32,
    DUMP_ORIGIN_STAVES = 64,
    DUMP_ORIGIN_BOOKS = 128,
    DUMP_ORIGIN_ALL = 255
};

// Whether the pack section shows the item's origin by those options; the
// value is the item's price as the section shows it, or -1 when prices are
// not shown (the unidentified price is then asked for).
bool dump_item_origin_shown(const item_record& item, int shown_price);

// A description in the description mark-up ("$" a line break) as the dump
// shows it: indented by three blanks, wrapped before column 79, ending with
// a line end.
std::string wrap_description_text(const std::string& text);
