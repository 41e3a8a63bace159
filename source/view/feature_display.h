// The vocabulary of the map display over the glyph kinds and the glyph table
// (world/feature_glyphs.h): the feature display table (glyph and colours
// of every terrain feature, item class and cloud), the colour brands, and
// the glyph and colour of an object for a cell in view, a remembered cell
// and the map outside line of sight, with the level-map search keys. Every
// display path (the redraw, the map screens, the text screenshot, menus and
// messages) asks here for glyphs and colours.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/coord.h"
#include "world/feature_glyphs.h"
#include "world/map_knowledge.h"

struct item_record;
struct monsters;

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

// The emphasis colour for stairs whose destination travel does not know
// yet, else the plain colour.
int stair_emphasis_colour(const coord_def& cell, int feature, int plain_colour,
                          int emphasis_colour);

// The glyph and colour of an object at a cell; (0, 0) stands for no real
// cell (menus, messages). The glyph output is required; the colour word,
// when given, is read and replaced by the drawable colour.
void cell_object_glyph(const coord_def& cell, int object, unsigned* glyph, int* colour, bool magic);
void get_item_glyph(const item_record& item, unsigned& glyph, int& colour);
void monster_glyph_and_colour(const monsters& mons, unsigned& glyph, int& colour);
// The colour word of a monster: its colour and at most one brand flag.
int monster_display_flags(const monsters& mons);
// The glyph of the real feature of a cell (notes notable terrain).
unsigned terrain_glyph_at(const coord_def& cell);
// A space for a cell that remembers nothing.
unsigned remembered_cell_glyph(const remembered_cell& cell);
unsigned remembered_glyph_at(int x, int y);
// What the map shows at a cell now: the view's object when in view, else
// the remembered glyph.
unsigned screen_glyph_at(const coord_def& cell);
unsigned screen_glyph_at(int x, int y);
// The text of a glyph: the run state's conversion hook in the unicode set,
// else one character, the glyph's low byte.
std::string glyph_to_string(unsigned glyph);

// The colour byte of a cell drawn out of line of sight.
int map_cell_colour(const coord_def& cell, bool item_colour, bool travel_colour);
// Whether a remembered cell answers a level-map search key.
bool cell_matches_map_key(int key, const coord_def& cell);
bool cell_matches_travel_key(int key, const coord_def& cell);
