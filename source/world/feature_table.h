// The feature display table: the glyph and colours of every terrain
// feature, item class and cloud, built from the glyph table in use and the
// "feature" overrides; the colour brands and the resolving of a display
// colour word; and the glyph of an item or a remembered cell where no cell
// of the view decides (menus, messages, the saved map). Data over the
// options and the level's records: the rules ask it which terrain is
// notable, the records which glyph a remembered cell has, and the display
// (view/feature_display.h) draws with it.
#pragma once

#include <cstdint>
#include <string>

#include "world/feature_glyphs.h"

struct item_record;
struct remembered_cell;

// The kinds of minimap cell, each drawn in its own colour. The feature
// display table gives every display object one; MF_FROM_FEATURE (given to
// clouds) asks for the kind of the cell's real feature and never reaches the
// region.
enum map_feature
{
    MF_BLANK = 0,
    MF_FLOOR_SEEN = 1,
    MF_WALL_SEEN = 2,
    MF_FLOOR_MAPPED = 3,
    MF_WALL_MAPPED = 4,
    MF_DOORWAY = 5,
    MF_ITEM_HEAP = 6,
    MF_MONSTER_HOSTILE = 7,
    MF_MONSTER_ALLY = 8,
    MF_MONSTER_NEUTRAL = 9,
    MF_MONSTER_PLANT = 10,
    MF_STAIRS_UP = 11,
    MF_STAIRS_DOWN = 12,
    MF_GATEWAY = 13,
    MF_LANDMARK = 14,
    MF_WATER_CELL = 15,
    MF_LAVA_CELL = 16,
    MF_TRAP_CELL = 17,
    MF_EXCLUSION_CENTRE = 18,
    MF_EXCLUDED_CELL = 19,
    MF_YOU = 20,
    MF_MAX = 21,
    MF_FROM_FEATURE = 22
};

// Display colour brand flags (the high byte of a display colour word).
constexpr int CFLAG_FRIEND_BRAND = 0x0100;
constexpr int CFLAG_NEUTRAL_BRAND = 0x0200;
constexpr int CFLAG_STAB_BRAND = 0x0400;
constexpr int CFLAG_MAY_STAB_BRAND = 0x0800;
constexpr int CFLAG_HEAP_BRAND = 0x1000;
constexpr int CFLAG_FEATURE_ITEM_BRAND = 0x2000;
constexpr int CFLAG_TRAP_ITEM_BRAND = 0x4000;

// A brand value (an option's int) has its kind (char_attribute, config/
// colours.h) in the low 4 bits; the highlight kind keeps a background
// colour in bits 8..11.

// Flags of a display row.
constexpr int FFT_NOTABLE = 0x1;   // noted on the dungeon overview
constexpr int FFT_LOOK_HINT = 0x2; // its look-around text offers more information

// One row of the feature display table.
struct feature_display_row
{
    int glyph_kind = NUM_DCHAR_KINDS;
    int glyph = 0;
    int magic_glyph = 0;          // shown for a cell known only by magic
    uint16_t colour = 0;          // in view; 0 keeps the caller's colour
    uint16_t mapped_colour = 0;   // out of view, known but never seen
    uint16_t known_colour = 0;    // out of view, seen
    uint16_t emphasis_colour = 0; // in view, unexplored stairs
    uint16_t known_emphasis_colour = 0;
    int flags = 0;
    int minimap_kind = 0; // a map_feature of the minimap
};

// Builds the feature display table from the glyph table in use, then the
// "feature" overrides and the fill rules. A change of character set takes
// effect when init_char_table and then this run again.
void init_feature_table();
// Copies the non-zero fields of every feature override, in list order, onto
// its row.
void apply_feature_overrides();

const feature_display_row& feature_display_entry(int object);
int feature_glyph_kind(int object);
// 0 above 280.
int feature_glyph(int object);
int feature_magic_glyph(int object);
bool is_notable_terrain(int object);
// 0 terrain or cloud, 1 item pseudo-feature, 2 monster.
int display_object_class(int object);
// The pseudo-feature that shows an item's class.
int item_display_object(const item_record& item);

// The colour byte of a display colour word: element colours resolved now,
// then the word's brand applied.
int resolve_display_colour(int colour);
int apply_colour_brand(int colour, int brand);
// The row's glyph and, when it has one, its colour, then resolved.
void feature_glyph_and_colour(int object, unsigned& glyph, int& colour);

// The glyph and colour of an item in a menu or message: its class's row,
// the item's colour unless the row has its own, resolved.
void get_item_glyph(const item_record& item, unsigned& glyph, int& colour);
// A space for a cell that remembers nothing.
unsigned remembered_cell_glyph(const remembered_cell& cell);
unsigned remembered_glyph_at(int x, int y);
// The text of a glyph: the run state's conversion hook in the unicode set,
// else one character, the glyph's low byte.
std::string glyph_to_string(unsigned glyph);
