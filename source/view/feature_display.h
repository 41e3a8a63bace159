// The vocabulary of the map display: the 47 glyph kinds and the glyph table
// of the chosen character set, the feature display table (glyph and colours
// of every terrain feature, item class and cloud), the colour brands, and
// the glyph and colour of an object for a cell in view, a remembered cell
// and the map outside line of sight, with the level-map search keys. Every
// display path (the redraw, the map screens, the text screenshot, menus and
// messages) asks here for glyphs and colours.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/coord.h"
#include "world/map_knowledge.h"

struct item_record;
struct monsters;

// The glyph kinds: a map symbol independent of the character set. Kinds
// 0..31 have the key names the "cset" options use; 32..46 have none.
#define GLYPH_KIND_LIST(KIND)                                                                      \
    KIND(DCHAR_WALL, "wall", 35, 177, 225, 9618)                                                   \
    KIND(DCHAR_WALL_MAGIC, "wall_magic", 42, 176, 224, 9617)                                       \
    KIND(DCHAR_FLOOR, "floor", 46, 249, 254, 183)                                                  \
    KIND(DCHAR_FLOOR_MAGIC, "floor_magic", 44, 250, 58, 9702)                                      \
    KIND(DCHAR_DOOR_OPEN, "door_open", 39, 39, 39, 39)                                             \
    KIND(DCHAR_DOOR_CLOSED, "door_closed", 43, 254, 238, 9724)                                     \
    KIND(DCHAR_TRAP, "trap", 94, 94, 94, 94)                                                       \
    KIND(DCHAR_STAIRS_DOWN, "stairs_down", 62, 62, 62, 62)                                         \
    KIND(DCHAR_STAIRS_UP, "stairs_up", 60, 60, 60, 60)                                             \
    KIND(DCHAR_ALTAR, "altar", 95, 220, 251, 95)                                                   \
    KIND(DCHAR_ARCH, "arch", 92, 239, 182, 8745)                                                   \
    KIND(DCHAR_FOUNTAIN, "fountain", 125, 244, 167, 8992)                                          \
    KIND(DCHAR_WAVY, "wavy", 123, 247, 187, 8776)                                                  \
    KIND(DCHAR_STATUE, "statue", 56, 56, 56, 56)                                                   \
    KIND(DCHAR_INVIS_EXPOSED, "invis_exposed", 126, 126, 171, 126)                                 \
    KIND(DCHAR_ITEM_DETECTED, "item_detected", 126, 126, 168, 126)                                 \
    KIND(DCHAR_ITEM_ORB, "item_orb", 48, 48, 48, 48)                                               \
    KIND(DCHAR_ITEM_WEAPON, "item_weapon", 41, 41, 41, 41)                                         \
    KIND(DCHAR_ITEM_ARMOUR, "item_armour", 91, 91, 91, 91)                                         \
    KIND(DCHAR_ITEM_WAND, "item_wand", 47, 47, 47, 47)                                             \
    KIND(DCHAR_ITEM_FOOD, "item_food", 37, 37, 37, 37)                                             \
    KIND(DCHAR_ITEM_SCROLL, "item_scroll", 63, 63, 63, 63)                                         \
    KIND(DCHAR_ITEM_RING, "item_ring", 61, 61, 61, 61)                                             \
    KIND(DCHAR_ITEM_POTION, "item_potion", 33, 33, 33, 33)                                         \
    KIND(DCHAR_ITEM_MISSILE, "item_missile", 40, 40, 40, 40)                                       \
    KIND(DCHAR_ITEM_BOOK, "item_book", 58, 43, 43, 43)                                             \
    KIND(DCHAR_ITEM_STAVE, "item_stave", 124, 92, 92, 124)                                         \
    KIND(DCHAR_ITEM_MISCELLANY, "item_miscellany", 125, 125, 125, 125)                             \
    KIND(DCHAR_ITEM_CORPSE, "item_corpse", 37, 37, 37, 37)                                         \
    KIND(DCHAR_ITEM_GOLD, "item_gold", 36, 36, 36, 36)                                             \
    KIND(DCHAR_ITEM_AMULET, "item_amulet", 34, 34, 34, 34)                                         \
    KIND(DCHAR_CLOUD, "cloud", 35, 35, 35, 35)                                                     \
    KIND(DCHAR_SPACE, "", 32, 32, 32, 32)                                                          \
    KIND(DCHAR_FIRED_FLASK, "", 33, 33, 33, 33)                                                    \
    KIND(DCHAR_FIRED_BOLT, "", 35, 35, 35, 35)                                                     \
    KIND(DCHAR_FIRED_CHUNK, "", 37, 37, 37, 37)                                                    \
    KIND(DCHAR_FIRED_BOOK, "", 58, 43, 43, 43)                                                     \
    KIND(DCHAR_FIRED_WEAPON, "", 41, 41, 41, 41)                                                   \
    KIND(DCHAR_FIRED_ZAP, "", 42, 42, 42, 42)                                                      \
    KIND(DCHAR_FIRED_BURST, "", 43, 43, 43, 43)                                                    \
    KIND(DCHAR_FIRED_STICK, "", 47, 47, 47, 47)                                                    \
    KIND(DCHAR_FIRED_TRINKET, "", 61, 61, 61, 61)                                                  \
    KIND(DCHAR_FIRED_SCROLL, "", 63, 63, 63, 63)                                                   \
    KIND(DCHAR_FIRED_DEBUG, "", 88, 88, 88, 88)                                                    \
    KIND(DCHAR_FIRED_ARMOUR, "", 91, 91, 91, 91)                                                   \
    KIND(DCHAR_FIRED_MISSILE, "", 96, 96, 96, 96)                                                  \
    KIND(DCHAR_EXPLOSION, "", 35, 35, 35, 35)

enum dungeon_char_type
{
#define GLYPH_KIND_ENUMERATOR(name, key, ascii, ibm, dec, unicode) name,
    GLYPH_KIND_LIST(GLYPH_KIND_ENUMERATOR)
#undef GLYPH_KIND_ENUMERATOR
        NUM_DCHAR_KINDS, // 47: no glyph kind
};
static_assert(NUM_DCHAR_KINDS == 47, "47 glyph kinds");
constexpr int NUM_NAMED_DCHAR_KINDS = 32;

// The built-in glyph of a kind 0..46 in a character set 0..3.
int builtin_char_glyph(int char_set, int kind);
// The key name of a glyph kind ("wall"); empty for 32..46 and outside.
const char* glyph_kind_name(int kind);

// The display pseudo-features: item classes and the cloud.
enum display_pseudo_feature
{
    DNGN_ITEM_ORB = 256,
    DNGN_INVIS_EXPOSED = 257,
    DNGN_ITEM_WEAPON = 258,
    DNGN_ITEM_ARMOUR = 259,
    DNGN_ITEM_WAND = 260,
    DNGN_ITEM_FOOD = 261,
    DNGN_ITEM_SCROLL = 263,
    DNGN_ITEM_RING = 264,
    DNGN_ITEM_POTION = 265,
    DNGN_ITEM_MISSILE = 266,
    DNGN_ITEM_BOOK = 267,
    DNGN_ITEM_STAVE = 269,
    DNGN_ITEM_MISCELLANY = 270,
    DNGN_ITEM_CORPSE = 271,
    DNGN_ITEM_GOLD = 272,
    DNGN_ITEM_AMULET = 273,
    DNGN_ITEM_DETECTED = 274,
    DNGN_CLOUD = 280,
};
constexpr int NUM_FEATURE_DISPLAY_ROWS = 281;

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

// Fills the glyph table in use (options.char_table) from a character set
// 0..3, taking the non-zero "cset" overrides.
void init_char_table(int char_set);
// The glyph of a kind 0..46 from the glyph table in use.
int display_char_glyph(int kind);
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
