// The glyph kinds of the map (a map symbol independent of the character
// set) with their built-in glyphs and key names, the glyph table of the
// chosen character set, and the display pseudo-features that stand for an
// item class or a cloud on a cell. Data over the options: the rules draw
// beams and explosions with these glyphs, the remembered map stores the
// pseudo-features, and the feature display table (world/feature_table.h)
// builds on them.
#pragma once

#include <string>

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

// Fills the glyph table in use (options.char_table) from a character set
// 0..3, taking the non-zero "cset" overrides.
void init_char_table(int char_set);
// The glyph of a kind 0..46 from the glyph table in use.
int display_char_glyph(int kind);

// The glyph kind 0..31 of one of the 32 glyph kind names, compared exactly;
// 47 (no kind) for anything else.
int dchar_by_name(const std::string& name);
