// The feature display table, display colours and the glyphs of items and
// remembered cells.
#include "world/feature_table.h"

#include <iterator>

#include "config/colours.h"
#include "config/options.h"
#include "foundation/FixVec.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/species.h"
#include "world/env.h"
#include "world/map_knowledge.h"

// Keeps one static table of display rows, indexed by object number, and answers the glyph and
// colour questions from it. init_feature_table builds the rows in three stages, built-in lines,
// then the options' overrides, then filling of unset fields, and must run before the lookups give
// useful answers. Throughout those stages 0 means "not set", which is why the order matters.
// Colours read from a row may still be element colours, and colours passed in may carry a brand
// flag in the high byte; resolve_display_colour turns both into a value ready to draw. Objects
// beyond the table are monsters, which remembered_cell_glyph hands to monster_glyph.
REVISION("$Rev: 10512 $");

// ---------------------------------------------------------------------------
// The feature display table

static FixedVector<feature_display_row, NUM_FEATURE_DISPLAY_ROWS> feature_table;

namespace
{
// One line of the built-in rows: the objects first..last share it. A magic
// kind of NUM_DCHAR_KINDS leaves the magic glyph 0; a colour of 0 leaves the
// field unset.
struct display_row_spec
{
    // Both ends are inclusive, so {82, 84} covers three objects and a line for one object repeats
    // its number.
    int first, last;
    // An index for display_char_glyph, not a glyph; the glyph is looked up when the table is
    // built.
    int glyph_kind;
    int magic_kind;
    // A mapped colour is copied even when it is 0, so each line has to give one. The other four
    // are copied only when they are not 0.
    int colour, mapped, known, emphasis, known_emphasis;
    int flags;
    int minimap;
};
} // namespace

// Marks "no magic kind" in the lines below. init_feature_table tests a row's glyph kind against
// the same value to find rows without a glyph.
static constexpr int NONE = NUM_DCHAR_KINDS;
// The bit that is_notable_terrain tests.
static constexpr int NOTE = FFT_NOTABLE;
// The lines below set this bit only together with NOTE, for objects 81, 110 and 113.
static constexpr int HINT = FFT_LOOK_HINT;

// clang-format off
static const display_row_spec display_rows[] = {
//   objects               glyph kind          magic               colour          mapped       known           emph   known emph  flags        minimap
    {1, 1,                 DCHAR_DOOR_CLOSED,  NONE,               LIGHTGREY,      DARKGREY,    0,              0,     0,     0,           MF_DOORWAY},
    {2, 2,                 DCHAR_WALL,         DCHAR_WALL_MAGIC,   ETC_ROCK,       DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {3, 3,                 DCHAR_WALL,         DCHAR_WALL_MAGIC,   YELLOW,         DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {4, 4,                 DCHAR_WALL,         DCHAR_WALL_MAGIC,   CYAN,           DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {5, 5,                 DCHAR_WALL,         DCHAR_WALL_MAGIC,   GREEN,          DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {6, 6,                 DCHAR_WALL,         DCHAR_WALL_MAGIC,   ETC_ROCK,       DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {7, 7,                 DCHAR_WALL,         DCHAR_WALL_MAGIC,   ETC_STONE,      DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {8, 8,                 DCHAR_WALL,         DCHAR_WALL_MAGIC,   ETC_ROCK,       DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {9, 11,                DCHAR_WALL,         DCHAR_WALL_MAGIC,   LIGHTCYAN,      DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {12, 12,               DCHAR_STATUE,       NONE,               BROWN,          DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {21, 21,               DCHAR_STATUE,       NONE,               DARKGREY,       DARKGREY,    0,              0,     0,     0,           MF_WALL_SEEN},
    {61, 61,               DCHAR_WAVY,         NONE,               RED,            DARKGREY,    0,              0,     0,     0,           MF_LAVA_CELL},
    {62, 62,               DCHAR_WAVY,         NONE,               BLUE,           DARKGREY,    0,              0,     0,     0,           MF_WATER_CELL},
    {65, 65,               DCHAR_WAVY,         NONE,               CYAN,           DARKGREY,    0,              0,     0,     0,           MF_WATER_CELL},
    {67, 67,               DCHAR_FLOOR,        DCHAR_FLOOR_MAGIC,  ETC_FLOOR,      DARKGREY,    0,              0,     0,     0,           MF_FLOOR_SEEN},
    {68, 68,               DCHAR_FLOOR,        DCHAR_FLOOR_MAGIC,  YELLOW,         DARKGREY,    0,              0,     0,     0,           MF_FLOOR_SEEN},
    {70, 70,               DCHAR_ARCH,         NONE,               LIGHTRED,       LIGHTGREY,   LIGHTRED,       0,     0,     0,           MF_STAIRS_UP},
    {71, 71,               DCHAR_ARCH,         NONE,               RED,            LIGHTGREY,   RED,            0,     0,     NOTE,        MF_GATEWAY},
    {72, 72,               DCHAR_DOOR_OPEN,    NONE,               LIGHTGREY,      DARKGREY,    0,              0,     0,     0,           MF_DOORWAY},
    {75, 75,               DCHAR_TRAP,         NONE,               LIGHTCYAN,      LIGHTCYAN,   0,              0,     0,     0,           MF_TRAP_CELL},
    {76, 76,               DCHAR_TRAP,         NONE,               MAGENTA,        MAGENTA,     0,              0,     0,     0,           MF_TRAP_CELL},
    {77, 77,               DCHAR_TRAP,         NONE,               BROWN,          BROWN,       0,              0,     0,     0,           MF_TRAP_CELL},
    {78, 78,               DCHAR_FLOOR,        DCHAR_FLOOR_MAGIC,  ETC_FLOOR,      DARKGREY,    0,              0,     0,     0,           MF_FLOOR_SEEN},
    {80, 80,               DCHAR_ARCH,         NONE,               YELLOW,         LIGHTGREY,   YELLOW,         0,     0,     NOTE,        MF_LANDMARK},
    {81, 81,               DCHAR_ARCH,         NONE,               CYAN,           LIGHTGREY,   CYAN,           0,     0,     NOTE | HINT, MF_GATEWAY},
    {82, 84,               DCHAR_STAIRS_DOWN,  NONE,               LIGHTGREY,      RED,         0,              WHITE, WHITE, 0,           MF_STAIRS_DOWN},
    {85, 85,               DCHAR_STAIRS_DOWN,  NONE,               BROWN,          BROWN,       0,              0,     0,     0,           MF_STAIRS_DOWN},
    {86, 88,               DCHAR_STAIRS_UP,    NONE,               LIGHTGREY,      GREEN,       0,              WHITE, WHITE, 0,           MF_STAIRS_UP},
    {89, 89,               DCHAR_STAIRS_UP,    NONE,               BROWN,          BROWN,       0,              0,     0,     0,           MF_STAIRS_UP},
    {92, 92,               DCHAR_ARCH,         NONE,               CYAN,           LIGHTGREY,   CYAN,           0,     0,     NOTE,        MF_GATEWAY},
    {93, 93,               DCHAR_ARCH,         NONE,               RED,            LIGHTGREY,   RED,            0,     0,     NOTE,        MF_GATEWAY},
    {94, 94,               DCHAR_ARCH,         NONE,               LIGHTCYAN,      LIGHTGREY,   LIGHTCYAN,      0,     0,     NOTE,        MF_GATEWAY},
    {95, 95,               DCHAR_ARCH,         NONE,               DARKGREY,       LIGHTGREY,   DARKGREY,       0,     0,     NOTE,        MF_GATEWAY},
    {96, 96,               DCHAR_ARCH,         NONE,               ETC_RANDOM,     LIGHTGREY,   ETC_RANDOM,     0,     0,     NOTE,        MF_GATEWAY},
    {97, 97,               DCHAR_ARCH,         NONE,               ETC_RANDOM,     ETC_RANDOM,  0,              0,     0,     0,           MF_GATEWAY},
    {98, 98,               DCHAR_ARCH,         NONE,               LIGHTGREY,      LIGHTGREY,   0,              0,     0,     0,           MF_FLOOR_SEEN},
    {99, 99,               DCHAR_ARCH,         NONE,               LIGHTBLUE,      LIGHTGREY,   LIGHTBLUE,      0,     0,     NOTE,        MF_GATEWAY},
    {100, 100,             DCHAR_ARCH,         NONE,               LIGHTBLUE,      LIGHTGREY,   LIGHTBLUE,      0,     0,     0,           MF_GATEWAY},
    {101, 101,             DCHAR_ARCH,         NONE,               LIGHTGREEN,     LIGHTGREY,   LIGHTGREEN,     0,     0,     0,           MF_GATEWAY},
    {110, 110,             DCHAR_STAIRS_DOWN,  NONE,               YELLOW,         RED,         YELLOW,         0,     0,     NOTE | HINT, MF_GATEWAY},
    {111, 112,             DCHAR_STAIRS_DOWN,  NONE,               YELLOW,         RED,         YELLOW,         0,     0,     NOTE,        MF_GATEWAY},
    {113, 113,             DCHAR_STAIRS_DOWN,  NONE,               YELLOW,         RED,         YELLOW,         0,     0,     NOTE | HINT, MF_GATEWAY},
    {114, 116,             DCHAR_STAIRS_DOWN,  NONE,               YELLOW,         RED,         YELLOW,         0,     0,     NOTE,        MF_GATEWAY},
    {117, 117,             DCHAR_ARCH,         NONE,               MAGENTA,        LIGHTGREY,   MAGENTA,        0,     0,     NOTE,        MF_GATEWAY},
    {118, 123,             DCHAR_STAIRS_DOWN,  NONE,               YELLOW,         RED,         YELLOW,         0,     0,     NOTE,        MF_GATEWAY},
    {130, 136,             DCHAR_STAIRS_UP,    NONE,               YELLOW,         GREEN,       YELLOW,         0,     0,     0,           MF_GATEWAY},
    {137, 137,             DCHAR_ARCH,         NONE,               MAGENTA,        LIGHTGREY,   MAGENTA,        0,     0,     0,           MF_GATEWAY},
    {138, 143,             DCHAR_STAIRS_UP,    NONE,               YELLOW,         GREEN,       YELLOW,         0,     0,     0,           MF_GATEWAY},
    {160, 160,             DCHAR_ARCH,         NONE,               ETC_SHIMMER_BLUE, LIGHTGREY, ETC_SHIMMER_BLUE, 0,   0,     NOTE,        MF_GATEWAY},
    {161, 161,             DCHAR_ARCH,         NONE,               ETC_SHIMMER_BLUE, LIGHTGREY, ETC_SHIMMER_BLUE, 0,   0,     0,           MF_GATEWAY},
    {180, 180,             DCHAR_ALTAR,        NONE,               WHITE,          DARKGREY,    WHITE,          0,     0,     NOTE,        MF_LANDMARK},
    {181, 181,             DCHAR_ALTAR,        NONE,               YELLOW,         DARKGREY,    YELLOW,         0,     0,     NOTE,        MF_LANDMARK},
    {182, 182,             DCHAR_ALTAR,        NONE,               DARKGREY,       DARKGREY,    DARKGREY,       0,     0,     NOTE,        MF_LANDMARK},
    {183, 183,             DCHAR_ALTAR,        NONE,               ETC_UNHOLY,     DARKGREY,    ETC_UNHOLY,     0,     0,     NOTE,        MF_LANDMARK},
    {184, 184,             DCHAR_ALTAR,        NONE,               ETC_RANDOM,     DARKGREY,    ETC_RANDOM,     0,     0,     NOTE,        MF_LANDMARK},
    {185, 185,             DCHAR_ALTAR,        NONE,               ETC_VIRUVOR,    DARKGREY,    ETC_VIRUVOR,    0,     0,     NOTE,        MF_LANDMARK},
    {186, 186,             DCHAR_ALTAR,        NONE,               CYAN,           DARKGREY,    CYAN,           0,     0,     NOTE,        MF_LANDMARK},
    {187, 187,             DCHAR_ALTAR,        NONE,               ETC_FIRE,       DARKGREY,    ETC_FIRE,       0,     0,     NOTE,        MF_LANDMARK},
    {188, 188,             DCHAR_ALTAR,        NONE,               BLUE,           DARKGREY,    BLUE,           0,     0,     NOTE,        MF_LANDMARK},
    {189, 189,             DCHAR_ALTAR,        NONE,               RED,            DARKGREY,    RED,            0,     0,     NOTE,        MF_LANDMARK},
    {190, 190,             DCHAR_ALTAR,        NONE,               LIGHTMAGENTA,   DARKGREY,    LIGHTMAGENTA,   0,     0,     NOTE,        MF_LANDMARK},
    {191, 191,             DCHAR_ALTAR,        NONE,               LIGHTGREY,      DARKGREY,    LIGHTGREY,      0,     0,     NOTE,        MF_LANDMARK},
    {192, 192,             DCHAR_ALTAR,        NONE,               GREEN,          DARKGREY,    GREEN,          0,     0,     NOTE,        MF_LANDMARK},
    {193, 193,             DCHAR_ALTAR,        NONE,               ETC_BEOGH,      DARKGREY,    ETC_BEOGH,      0,     0,     NOTE,        MF_LANDMARK},
    {200, 200,             DCHAR_FOUNTAIN,     NONE,               BLUE,           DARKGREY,    0,              0,     0,     0,           MF_LANDMARK},
    {201, 201,             DCHAR_FOUNTAIN,     NONE,               LIGHTBLUE,      DARKGREY,    0,              0,     0,     0,           MF_LANDMARK},
    {202, 202,             DCHAR_FOUNTAIN,     NONE,               RED,            DARKGREY,    0,              0,     0,     0,           MF_LANDMARK},
    {203, 206,             DCHAR_FOUNTAIN,     NONE,               LIGHTGREY,      DARKGREY,    0,              0,     0,     0,           MF_LANDMARK},
    {207, 207,             DCHAR_ARCH,         NONE,               LIGHTGREY,      LIGHTGREY,   0,              0,     0,     0,           MF_FLOOR_SEEN},
    // Items take the item's own colour: their rows have none.
    {DNGN_ITEM_ORB, DNGN_ITEM_ORB,               DCHAR_ITEM_ORB,        NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_INVIS_EXPOSED, DNGN_INVIS_EXPOSED,     DCHAR_INVIS_EXPOSED,   NONE, 0, DARKGREY, 0, 0, 0, 0, MF_MONSTER_HOSTILE},
    {DNGN_ITEM_WEAPON, DNGN_ITEM_WEAPON,         DCHAR_ITEM_WEAPON,     NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_ARMOUR, DNGN_ITEM_ARMOUR,         DCHAR_ITEM_ARMOUR,     NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_WAND, DNGN_ITEM_WAND,             DCHAR_ITEM_WAND,       NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_FOOD, DNGN_ITEM_FOOD,             DCHAR_ITEM_FOOD,       NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_SCROLL, DNGN_ITEM_SCROLL,         DCHAR_ITEM_SCROLL,     NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_RING, DNGN_ITEM_RING,             DCHAR_ITEM_RING,       NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_POTION, DNGN_ITEM_POTION,         DCHAR_ITEM_POTION,     NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_MISSILE, DNGN_ITEM_MISSILE,       DCHAR_ITEM_MISSILE,    NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_BOOK, DNGN_ITEM_BOOK,             DCHAR_ITEM_BOOK,       NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_STAVE, DNGN_ITEM_STAVE,           DCHAR_ITEM_STAVE,      NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_MISCELLANY, DNGN_ITEM_MISCELLANY, DCHAR_ITEM_MISCELLANY, NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_CORPSE, DNGN_ITEM_CORPSE,         DCHAR_ITEM_CORPSE,     NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_GOLD, DNGN_ITEM_GOLD,             DCHAR_ITEM_GOLD,       NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_AMULET, DNGN_ITEM_AMULET,         DCHAR_ITEM_AMULET,     NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_ITEM_DETECTED, DNGN_ITEM_DETECTED,     DCHAR_ITEM_DETECTED,   NONE, 0, DARKGREY, 0, 0, 0, 0, MF_ITEM_HEAP},
    {DNGN_CLOUD, DNGN_CLOUD,                     DCHAR_CLOUD,           NONE, 0, DARKGREY, 0, 0, 0, 0, MF_FROM_FEATURE},
};
// clang-format on

static void fill_row_from_spec(feature_display_row& row, const display_row_spec& spec)
{
    // Only the kind is stored here. init_feature_table looks up the plain glyph once all the lines
    // have been tried.
    row.glyph_kind = spec.glyph_kind;
    // The magic glyph is looked up at once, because the row has no field for its kind. Without one
    // the glyph stays 0 until the fill rules copy the plain glyph.
    if (spec.magic_kind != NONE)
        row.magic_glyph = display_char_glyph(spec.magic_kind);
    // The item lines have 0 here. An unset row colour is what makes get_item_glyph and
    // feature_glyph_and_colour fall back to the item's or the caller's colour.
    if (spec.colour)
        row.colour = static_cast<uint16_t>(spec.colour);
    // Replaces the DARKGREY that init_feature_table has just put there, for example with RED for
    // object 82.
    row.mapped_colour = static_cast<uint16_t>(spec.mapped);
    if (spec.known)
        row.known_colour = static_cast<uint16_t>(spec.known);
    if (spec.emphasis)
        row.emphasis_colour = static_cast<uint16_t>(spec.emphasis);
    if (spec.known_emphasis)
        row.known_emphasis_colour = static_cast<uint16_t>(spec.known_emphasis);
    row.flags = spec.flags;
    row.minimap_kind = spec.minimap;
}

// Fills the whole table and may be called again, for instance after the options or the glyph table
// change, since each row starts afresh. Object 82 shows the path: its line gives LIGHTGREY, mapped
// RED and emphasis WHITE but no known colour, so without overrides the fill rules set the known
// colour to RED and leave both emphasis colours WHITE.
void init_feature_table()
{
    // Built-in rows; a row's glyph comes from the glyph table in use.
    for (int object = 0; object < NUM_FEATURE_DISPLAY_ROWS; ++object)
    {
        feature_display_row& row = feature_table[object];
        // Clears what an earlier run or an override left behind. The fill rules act only on unset
        // fields, so old values would otherwise stay.
        row = feature_display_row();
        // Gives objects that no line covers a mapped colour, which the fill rules then pass on as
        // their known colour.
        row.mapped_colour = DARKGREY;
        // Each line is tried with no early exit, so if two ranges overlapped, the later line would
        // win in the fields it sets.
        for (const display_row_spec& spec : display_rows)
            if (object >= spec.first && object <= spec.last)
                fill_row_from_spec(row, spec);
        // A row that still has no glyph kind keeps its default glyph, as there is nothing to look
        // up.
        if (row.glyph_kind != NUM_DCHAR_KINDS)
            row.glyph = display_char_glyph(row.glyph_kind);
    }

    // Has to stand between the two loops. Earlier, the row reset would wipe the overrides; later,
    // the fields derived from them would miss the change. An override of only the mapped colour of
    // object 82 to GREEN, for example, also turns its known colour GREEN, because that was still
    // unset.
    apply_feature_overrides();

    // Fill rules: an unset field takes its neighbour's value, in this order
    // (the known emphasis colour after the known colour's own fill).
    for (int object = 0; object < NUM_FEATURE_DISPLAY_ROWS; ++object)
    {
        feature_display_row& row = feature_table[object];
        // Floors and walls have a magic glyph of their own. For doors, stairs, altars and items
        // this makes both glyphs the same, including a symbol set by an override.
        if (!row.magic_glyph)
            row.magic_glyph = row.glyph;
        // Object 1 has no known colour and takes its mapped DARKGREY, while object 80 keeps its
        // own YELLOW although its mapped colour is LIGHTGREY.
        if (!row.known_colour)
            row.known_colour = row.mapped_colour;
        // Has to follow the fill of the known colour, or it could copy a colour that is still 0.
        if (!row.known_emphasis_colour)
            row.known_emphasis_colour = row.known_colour;
        // Takes the plain colour, not the known one. For an item row without an override that is 0
        // as well, so the field stays unset.
        if (!row.emphasis_colour)
            row.emphasis_colour = row.colour;
    }
}

// Copies the fields an override gives and skips those that are 0, so an override can't set a field
// back to 0. With several overrides for one feature, the later wins field by field. A call on its
// own doesn't run the fill rules again, so fields already derived from the old values keep them.
void apply_feature_overrides()
{
    for (const feature_override& over : options.feature_overrides)
    {
        // The feature indexes the table directly, so it must already be a valid row number when it
        // gets into the options.
        feature_display_row& row = feature_table[over.feature];
        if (over.symbol)
            row.glyph = over.symbol;
        if (over.magic_symbol)
            row.magic_glyph = over.magic_symbol;
        if (over.colour)
            row.colour = over.colour;
        if (over.map_colour)
            row.mapped_colour = over.map_colour;
        if (over.seen_colour)
            row.known_colour = over.seen_colour;
        // Setting this pins the known emphasis colour; if it is left out, the field can still
        // follow an overridden known colour in the fill rules.
        if (over.seen_em_colour)
            row.known_emphasis_colour = over.seen_em_colour;
        if (over.em_colour)
            row.emphasis_colour = over.em_colour;
    }
}

// Returns a reference into the table itself, so a later init_feature_table changes what the caller
// sees through it. The object must be from 0 to NUM_FEATURE_DISPLAY_ROWS - 1.
const feature_display_row& feature_display_entry(int object) { return feature_table[object]; }

// Gives the built-in kind, which overrides don't touch; a symbol set in the options shows up only
// in feature_glyph. The object must be a valid row number.
int feature_glyph_kind(int object) { return feature_table[object].glyph_kind; }

int feature_glyph(int object)
{
    // Unlike feature_display_entry, this accepts numbers outside the table, such as those of
    // monsters, and answers 0 for them.
    return object >= 0 && object < NUM_FEATURE_DISPLAY_ROWS ? feature_table[object].glyph : 0;
}

int feature_magic_glyph(int object)
{
    // After the fill rules this equals the plain glyph for objects without a magic glyph of their
    // own. Numbers outside the table give 0.
    return object >= 0 && object < NUM_FEATURE_DISPLAY_ROWS ? feature_table[object].magic_glyph : 0;
}

// Reads the row without a range check, so monster numbers must be sorted out before the call.
bool is_notable_terrain(int object) { return feature_table[object].flags & FFT_NOTABLE; }

// Sorts an object number into 2 for monsters, 1 for items and 0 for everything else. It works by
// ranges and so depends on the order of the DNGN_ values: the item objects must stay together from
// DNGN_ITEM_ORB up to just before DNGN_CLOUD.
int display_object_class(int object)
{
    if (object >= DNGN_START_OF_MONSTERS)
        return 2;
    // The upper end is exclusive, so a cloud counts as class 0 and not as an item.
    if (object >= DNGN_ITEM_ORB && object < DNGN_CLOUD)
        return 1;
    return 0;
}

// Maps an item's class to the table row that holds its glyph. A new item class needs a case here
// and a line in display_rows, or it is drawn as the default.
int item_display_object(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return DNGN_ITEM_WEAPON;
    case OBJ_MISSILES:
        return DNGN_ITEM_MISSILE;
    case OBJ_ARMOUR:
        return DNGN_ITEM_ARMOUR;
    case OBJ_WANDS:
        return DNGN_ITEM_WAND;
    case OBJ_FOOD:
        return DNGN_ITEM_FOOD;
    case OBJ_SCROLLS:
        return DNGN_ITEM_SCROLL;
    case OBJ_JEWELLERY:
        // The only class where the base type isn't enough: amulets and rings share it but have
        // separate rows.
        return jewellery_is_amulet(item) ? DNGN_ITEM_AMULET : DNGN_ITEM_RING;
    case OBJ_POTIONS:
        return DNGN_ITEM_POTION;
    case OBJ_BOOKS:
        return DNGN_ITEM_BOOK;
    case OBJ_STAVES:
        return DNGN_ITEM_STAVE;
    case OBJ_MISCELLANY:
        return DNGN_ITEM_MISCELLANY;
    case OBJ_CORPSES:
        return DNGN_ITEM_CORPSE;
    case OBJ_GOLD:
        return DNGN_ITEM_GOLD;
    // Takes in the orb and any class without a case, so the caller gets a valid row number
    // whatever the base type is.
    default:
        return DNGN_ITEM_ORB;
    }
}

// ---------------------------------------------------------------------------
// Colours

// The brand option each brand flag selects.
static int brand_of_flag(int flag)
{
    // Compares the whole flag value rather than single bits, so a combination that equals none of
    // the cases gets the default.
    switch (flag)
    {
    case CFLAG_FRIEND_BRAND:
        return options.friend_brand;
    case CFLAG_NEUTRAL_BRAND:
        return options.neutral_brand;
    case CFLAG_STAB_BRAND:
        return options.stab_brand;
    case CFLAG_MAY_STAB_BRAND:
        return options.may_stab_brand;
    case CFLAG_HEAP_BRAND:
        return options.heap_brand;
    case CFLAG_FEATURE_ITEM_BRAND:
        return options.feature_item_brand;
    case CFLAG_TRAP_ITEM_BRAND:
        return options.trap_item_brand;
    // With this brand apply_colour_brand hands the colour back unchanged.
    default:
        return CHATTR_NORMAL;
    }
}

// Splits a packed colour, with the colour in the low byte and the brand flag in the next one, and
// returns the value to draw. Bits above the low sixteen are ignored.
int resolve_display_colour(int colour)
{
    const int flags = colour & 0xff00;
    int low = colour & 0xff;
    // Comes before the brand, because apply_colour_brand works on the bits of a plain colour and
    // an element colour's number would give a meaningless background.
    if (is_element_colour(low))
        low = resolve_element_colour(low);
    if (!flags)
        return low;
    // The result is one byte, with the foreground in the low four bits and the background in the
    // high four.
    return apply_colour_brand(low, brand_of_flag(flags)) & 0xff;
}

// Applies a brand to a plain colour. The low four bits of the brand choose the kind, and bits 8 to
// 11 hold the background of a highlight. Reverse video moves the colour into the background over a
// foreground of 0. With dos_use_background_intensity all four colour bits move, so 12 becomes 192;
// otherwise only three do, and 12 becomes 64.
int apply_colour_brand(int colour, int brand)
{
    const int kind = brand & 15;
    if (kind == CHATTR_NORMAL)
        return colour;
    if (kind == CHATTR_HILITE)
    {
        const int bg = (brand >> 8) & 15;
        // A highlight without a background colour has nothing to show, so the colour stays as it
        // is.
        if (!bg)
            return colour;
        // Colour 7 on background 4 gives 64 + 7 = 71. When both are 4 the foreground becomes 0,
        // giving 64, since the glyph would otherwise vanish into its background.
        return (bg << 4) | (colour != bg ? colour : 0);
    }
    // Every other kind is drawn as reverse video.
    if (options.dos_use_background_intensity)
        return colour ? (colour & 15) << 4 : 128;
    // In the usual numbering DARKGREY is 8, whose low three bits are 0, so the general rule below
    // would give 0, black on black. It keeps its foreground instead, on background 7: 8 | 112 =
    // 120.
    if (colour == DARKGREY)
        return DARKGREY | 112;
    // Masking with 7 drops the bright bit, so 4 and 12 both become 64. Colour 0 would yield an
    // all-black cell and gets background 7 instead, which is 112.
    return colour ? (colour & 7) << 4 : 112;
}

// Both references are also inputs. The caller must set the glyph first, because an object outside
// the table leaves it untouched, and the colour passed in is used when the table has none to
// offer.
void feature_glyph_and_colour(int object, unsigned& glyph, int& colour)
{
    if (object >= 0 && object < NUM_FEATURE_DISPLAY_ROWS)
    {
        const feature_display_row& row = feature_table[object];
        glyph = static_cast<unsigned>(row.glyph);
        // A row colour replaces the caller's value whole, flags included. Rows without one, such
        // as those of items, keep what was passed in.
        if (row.colour)
            colour = row.colour;
    }
    // Runs for objects outside the table too, so element colours and brand flags in the caller's
    // value are resolved in each case.
    colour = resolve_display_colour(colour);
}

// ---------------------------------------------------------------------------
// Glyphs where no cell of the view decides

void get_item_glyph(const item_record& item, unsigned& glyph, int& colour)
{
    // An item class's row is no stair, so no emphasis applies.
    const feature_display_row& row = feature_table[item_display_object(item)];
    glyph = static_cast<unsigned>(row.glyph);
    // Item rows have no colour unless an override sets one, and an override then beats the item's
    // own colour.
    const int low = row.colour ? row.colour : item.colour;
    // The mask removes any flag byte, so no brand is applied here; element colours are still
    // resolved.
    colour = resolve_display_colour(low & 0xff);
}

// Picks the glyph for a map cell from memory alone. The stored object is either 0, a table row or
// a monster number.
unsigned remembered_cell_glyph(const remembered_cell& cell)
{
    // Object 0 means nothing is remembered, which is drawn as a blank instead of looking up row 0.
    if (!cell.object)
        return ' ';
    if (cell.object >= NUM_FEATURE_DISPLAY_ROWS)
    {
        // Numbers between the end of the table and the first monster belong to nothing; one of
        // them would make the subtraction below negative.
        ASSERT(cell.object >= DNGN_START_OF_MONSTERS);
        return static_cast<unsigned>(monster_glyph(cell.object - DNGN_START_OF_MONSTERS));
    }
    const feature_display_row& row = feature_table[cell.object];
    // A cell the player has seen shows the plain glyph, and one known by other means shows the
    // magic glyph. The two differ only for rows with a magic glyph of their own, such as walls and
    // floors.
    return static_cast<unsigned>(cell.knowledge & MAP_SEEN_FLAG ? row.glyph : row.magic_glyph);
}

unsigned remembered_glyph_at(int x, int y)
{
    // The coordinates index the remembered map directly, so the caller must pass a cell inside it.
    return remembered_cell_glyph(env.remembered_map[x][y]);
}

std::string glyph_to_string(unsigned glyph)
{
    // The hook is used only when it is installed and the character set is 3; otherwise the
    // single-byte form below applies.
    if (yorel_state.glyph_to_string_hook && options.char_set == 3)
        return yorel_state.glyph_to_string_hook(glyph);
    // Keeps just the low eight bits, so a glyph above 255 is cut down. A glyph of 0 gives a string
    // of length one holding a zero byte, not an empty string.
    return std::string(1, static_cast<char>(glyph & 0xff));
}
