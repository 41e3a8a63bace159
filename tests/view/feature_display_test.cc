// The glyph table in its four character sets with the "cset" overrides, and
// every row of the feature display table after its defaults, the "feature"
// overrides and the fill rules.
#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "frontend/tilereg-map.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "view/feature_display.h"
#include "world/feature_glyphs.h"
#include "world/terrain.h"

namespace
{
// One row of the expected table. Rows carry no kind number: a row's position is its kind, so
// inserting or swapping rows moves the expectation of the kinds behind it.
struct glyph_row
{
    const char* key;
    // The columns stand in set order, 0 to 3. They are int because values such as 9724 do not fit
    // in a char.
    int ascii, ibm, dec, unicode;
};

// The built-in glyphs of the 47 kinds, kind by kind.
const glyph_row expected_glyphs[] = {
    {"wall", '#', 177, 225, 9618},
    {"wall_magic", '*', 176, 224, 9617},
    {"floor", '.', 249, 254, 183},
    {"floor_magic", ',', 250, ':', 9702},
    {"door_open", '\'', '\'', '\'', '\''},
    {"door_closed", '+', 254, 238, 9724},
    {"trap", '^', '^', '^', '^'},
    {"stairs_down", '>', '>', '>', '>'},
    {"stairs_up", '<', '<', '<', '<'},
    {"altar", '_', 220, 251, '_'},
    {"arch", '\\', 239, 182, 8745},
    {"fountain", '}', 244, 167, 8992},
    {"wavy", '{', 247, 187, 8776},
    {"statue", '8', '8', '8', '8'},
    {"invis_exposed", '~', '~', 171, '~'},
    {"item_detected", '~', '~', 168, '~'},
    {"item_orb", '0', '0', '0', '0'},
    {"item_weapon", ')', ')', ')', ')'},
    {"item_armour", '[', '[', '[', '['},
    {"item_wand", '/', '/', '/', '/'},
    {"item_food", '%', '%', '%', '%'},
    {"item_scroll", '?', '?', '?', '?'},
    {"item_ring", '=', '=', '=', '='},
    {"item_potion", '!', '!', '!', '!'},
    {"item_missile", '(', '(', '(', '('},
    {"item_book", ':', '+', '+', '+'},
    {"item_stave", '|', '\\', '\\', '|'},
    {"item_miscellany", '}', '}', '}', '}'},
    {"item_corpse", '%', '%', '%', '%'},
    {"item_gold", '$', '$', '$', '$'},
    {"item_amulet", '"', '"', '"', '"'},
    {"cloud", '#', '#', '#', '#'},
    {"", ' ', ' ', ' ', ' '},
    {"", '!', '!', '!', '!'},
    {"", '#', '#', '#', '#'},
    {"", '%', '%', '%', '%'},
    {"", ':', '+', '+', '+'},
    {"", ')', ')', ')', ')'},
    {"", '*', '*', '*', '*'},
    {"", '+', '+', '+', '+'},
    {"", '/', '/', '/', '/'},
    {"", '=', '=', '=', '='},
    {"", '?', '?', '?', '?'},
    {"", 'X', 'X', 'X', 'X'},
    {"", '[', '[', '[', '['},
    {"", '`', '`', '`', '`'},
    {"", '#', '#', '#', '#'},
};
// The glyph test indexes the table with kinds up to NUM_DCHAR_KINDS - 1 and has no bounds check of
// its own, so a row lost or added by mistake has to stop the build here.
static_assert(sizeof(expected_glyphs) / sizeof(expected_glyphs[0]) == 47, "47 kinds");

// Tests change the global options and the global tables, so the fixture builds ascii tables before
// a test and puts options and tables back after it. SetUp assigns just char_set; overrides from an
// earlier test are gone because TearDown reset them.
class FeatureDisplay : public testing::Test
{
protected:
    void SetUp() override { rebuild(0); }
    void TearDown() override
    {
        // The reset has to come before the rebuild. The override test ends with a record for
        // NUM_FEATURES still in options, and init_feature_table dies on such a record.
        set_default_options(options);
        rebuild(options.char_set);
    }
    // The character table goes first because init_feature_table copies glyphs out of it. In the
    // other order the rows would keep the glyphs of the previous set.
    static void rebuild(int set)
    {
        options.char_set = set;
        init_char_table(set);
        init_feature_table();
    }
};

// One range of rows as the table reads after the fill rules, in the ascii
// set.
struct display_expectation
{
    // Both ends are inclusive: {82, 84} covers three rows, and a single row has first equal to
    // last.
    int first, last;
    // A DCHAR_ value, or N for a row that has no glyph kind.
    int kind;
    // The plain glyph and its magic variant. Kinds without a variant repeat the glyph, as the
    // stairs do; a wall has '#' and '*'.
    int glyph, magic;
    // These are values after filling, so a colour that was filled in is written out too. Lava
    // reads RED, DARKGREY, DARKGREY, RED, DARKGREY: emphasis equals colour, and both known colours
    // equal the mapped one. The initialisers are positional, so the order here must match the
    // table.
    int colour, mapped, known, emphasis, known_emphasis;
    // flags is a bit set of NOTE and HINT. Two rows get their HINT in the row test and not in the
    // table.
    int flags, minimap;
};

// One past the last kind, used in the kind column to say "no glyph kind".
const int N = NUM_DCHAR_KINDS;
// Short names for the flag bits, combined with | as in row 81.
const int NOTE = FFT_NOTABLE, HINT = FFT_LOOK_HINT;
// clang-format off
const display_expectation expected_rows[] = {
    {1, 1, DCHAR_DOOR_CLOSED, '+', '+', LIGHTGREY, DARKGREY, DARKGREY, LIGHTGREY, DARKGREY, 0, MF_DOORWAY},
    {2, 2, DCHAR_WALL, '#', '*', ETC_ROCK, DARKGREY, DARKGREY, ETC_ROCK, DARKGREY, 0, MF_WALL_SEEN},
    {3, 3, DCHAR_WALL, '#', '*', YELLOW, DARKGREY, DARKGREY, YELLOW, DARKGREY, 0, MF_WALL_SEEN},
    {4, 4, DCHAR_WALL, '#', '*', CYAN, DARKGREY, DARKGREY, CYAN, DARKGREY, 0, MF_WALL_SEEN},
    {5, 5, DCHAR_WALL, '#', '*', GREEN, DARKGREY, DARKGREY, GREEN, DARKGREY, 0, MF_WALL_SEEN},
    {6, 6, DCHAR_WALL, '#', '*', ETC_ROCK, DARKGREY, DARKGREY, ETC_ROCK, DARKGREY, 0, MF_WALL_SEEN},
    {7, 7, DCHAR_WALL, '#', '*', ETC_STONE, DARKGREY, DARKGREY, ETC_STONE, DARKGREY, 0, MF_WALL_SEEN},
    {8, 8, DCHAR_WALL, '#', '*', ETC_ROCK, DARKGREY, DARKGREY, ETC_ROCK, DARKGREY, 0, MF_WALL_SEEN},
    {9, 11, DCHAR_WALL, '#', '*', LIGHTCYAN, DARKGREY, DARKGREY, LIGHTCYAN, DARKGREY, 0, MF_WALL_SEEN},
    {12, 12, DCHAR_STATUE, '8', '8', BROWN, DARKGREY, DARKGREY, BROWN, DARKGREY, 0, MF_WALL_SEEN},
    {21, 21, DCHAR_STATUE, '8', '8', DARKGREY, DARKGREY, DARKGREY, DARKGREY, DARKGREY, 0, MF_WALL_SEEN},
    {61, 61, DCHAR_WAVY, '{', '{', RED, DARKGREY, DARKGREY, RED, DARKGREY, 0, MF_LAVA_CELL},
    {62, 62, DCHAR_WAVY, '{', '{', BLUE, DARKGREY, DARKGREY, BLUE, DARKGREY, 0, MF_WATER_CELL},
    {65, 65, DCHAR_WAVY, '{', '{', CYAN, DARKGREY, DARKGREY, CYAN, DARKGREY, 0, MF_WATER_CELL},
    {67, 67, DCHAR_FLOOR, '.', ',', ETC_FLOOR, DARKGREY, DARKGREY, ETC_FLOOR, DARKGREY, 0, MF_FLOOR_SEEN},
    {68, 68, DCHAR_FLOOR, '.', ',', YELLOW, DARKGREY, DARKGREY, YELLOW, DARKGREY, 0, MF_FLOOR_SEEN},
    {70, 70, DCHAR_ARCH, '\\', '\\', LIGHTRED, LIGHTGREY, LIGHTRED, LIGHTRED, LIGHTRED, 0, MF_STAIRS_UP},
    {71, 71, DCHAR_ARCH, '\\', '\\', RED, LIGHTGREY, RED, RED, RED, NOTE, MF_GATEWAY},
    {72, 72, DCHAR_DOOR_OPEN, '\'', '\'', LIGHTGREY, DARKGREY, DARKGREY, LIGHTGREY, DARKGREY, 0, MF_DOORWAY},
    {75, 75, DCHAR_TRAP, '^', '^', LIGHTCYAN, LIGHTCYAN, LIGHTCYAN, LIGHTCYAN, LIGHTCYAN, 0, MF_TRAP_CELL},
    {76, 76, DCHAR_TRAP, '^', '^', MAGENTA, MAGENTA, MAGENTA, MAGENTA, MAGENTA, 0, MF_TRAP_CELL},
    {77, 77, DCHAR_TRAP, '^', '^', BROWN, BROWN, BROWN, BROWN, BROWN, 0, MF_TRAP_CELL},
    {78, 78, DCHAR_FLOOR, '.', ',', ETC_FLOOR, DARKGREY, DARKGREY, ETC_FLOOR, DARKGREY, 0, MF_FLOOR_SEEN},
    {80, 80, DCHAR_ARCH, '\\', '\\', YELLOW, LIGHTGREY, YELLOW, YELLOW, YELLOW, NOTE, MF_LANDMARK},
    {81, 81, DCHAR_ARCH, '\\', '\\', CYAN, LIGHTGREY, CYAN, CYAN, CYAN, NOTE | HINT, MF_GATEWAY},
    {82, 84, DCHAR_STAIRS_DOWN, '>', '>', LIGHTGREY, RED, RED, WHITE, WHITE, 0, MF_STAIRS_DOWN},
    {85, 85, DCHAR_STAIRS_DOWN, '>', '>', BROWN, BROWN, BROWN, BROWN, BROWN, 0, MF_STAIRS_DOWN},
    {86, 88, DCHAR_STAIRS_UP, '<', '<', LIGHTGREY, GREEN, GREEN, WHITE, WHITE, 0, MF_STAIRS_UP},
    {89, 89, DCHAR_STAIRS_UP, '<', '<', BROWN, BROWN, BROWN, BROWN, BROWN, 0, MF_STAIRS_UP},
    {92, 92, DCHAR_ARCH, '\\', '\\', CYAN, LIGHTGREY, CYAN, CYAN, CYAN, NOTE, MF_GATEWAY},
    {93, 93, DCHAR_ARCH, '\\', '\\', RED, LIGHTGREY, RED, RED, RED, NOTE, MF_GATEWAY},
    {94, 94, DCHAR_ARCH, '\\', '\\', LIGHTCYAN, LIGHTGREY, LIGHTCYAN, LIGHTCYAN, LIGHTCYAN, NOTE, MF_GATEWAY},
    {95, 95, DCHAR_ARCH, '\\', '\\', DARKGREY, LIGHTGREY, DARKGREY, DARKGREY, DARKGREY, NOTE, MF_GATEWAY},
    {96, 96, DCHAR_ARCH, '\\', '\\', ETC_RANDOM, LIGHTGREY, ETC_RANDOM, ETC_RANDOM, ETC_RANDOM, NOTE, MF_GATEWAY},
    {97, 97, DCHAR_ARCH, '\\', '\\', ETC_RANDOM, ETC_RANDOM, ETC_RANDOM, ETC_RANDOM, ETC_RANDOM, 0, MF_GATEWAY},
    {98, 98, DCHAR_ARCH, '\\', '\\', LIGHTGREY, LIGHTGREY, LIGHTGREY, LIGHTGREY, LIGHTGREY, 0, MF_FLOOR_SEEN},
    {99, 99, DCHAR_ARCH, '\\', '\\', LIGHTBLUE, LIGHTGREY, LIGHTBLUE, LIGHTBLUE, LIGHTBLUE, NOTE, MF_GATEWAY},
    {100, 100, DCHAR_ARCH, '\\', '\\', LIGHTBLUE, LIGHTGREY, LIGHTBLUE, LIGHTBLUE, LIGHTBLUE, 0, MF_GATEWAY},
    {101, 101, DCHAR_ARCH, '\\', '\\', LIGHTGREEN, LIGHTGREY, LIGHTGREEN, LIGHTGREEN, LIGHTGREEN, 0, MF_GATEWAY},
    {110, 116, DCHAR_STAIRS_DOWN, '>', '>', YELLOW, RED, YELLOW, YELLOW, YELLOW, NOTE, MF_GATEWAY},
    {117, 117, DCHAR_ARCH, '\\', '\\', MAGENTA, LIGHTGREY, MAGENTA, MAGENTA, MAGENTA, NOTE, MF_GATEWAY},
    {118, 123, DCHAR_STAIRS_DOWN, '>', '>', YELLOW, RED, YELLOW, YELLOW, YELLOW, NOTE, MF_GATEWAY},
    {130, 136, DCHAR_STAIRS_UP, '<', '<', YELLOW, GREEN, YELLOW, YELLOW, YELLOW, 0, MF_GATEWAY},
    {137, 137, DCHAR_ARCH, '\\', '\\', MAGENTA, LIGHTGREY, MAGENTA, MAGENTA, MAGENTA, 0, MF_GATEWAY},
    {138, 143, DCHAR_STAIRS_UP, '<', '<', YELLOW, GREEN, YELLOW, YELLOW, YELLOW, 0, MF_GATEWAY},
    {160, 160, DCHAR_ARCH, '\\', '\\', ETC_SHIMMER_BLUE, LIGHTGREY, ETC_SHIMMER_BLUE, ETC_SHIMMER_BLUE, ETC_SHIMMER_BLUE, NOTE, MF_GATEWAY},
    {161, 161, DCHAR_ARCH, '\\', '\\', ETC_SHIMMER_BLUE, LIGHTGREY, ETC_SHIMMER_BLUE, ETC_SHIMMER_BLUE, ETC_SHIMMER_BLUE, 0, MF_GATEWAY},
    {180, 180, DCHAR_ALTAR, '_', '_', WHITE, DARKGREY, WHITE, WHITE, WHITE, NOTE, MF_LANDMARK},
    {181, 181, DCHAR_ALTAR, '_', '_', YELLOW, DARKGREY, YELLOW, YELLOW, YELLOW, NOTE, MF_LANDMARK},
    {182, 182, DCHAR_ALTAR, '_', '_', DARKGREY, DARKGREY, DARKGREY, DARKGREY, DARKGREY, NOTE, MF_LANDMARK},
    {183, 183, DCHAR_ALTAR, '_', '_', ETC_UNHOLY, DARKGREY, ETC_UNHOLY, ETC_UNHOLY, ETC_UNHOLY, NOTE, MF_LANDMARK},
    {184, 184, DCHAR_ALTAR, '_', '_', ETC_RANDOM, DARKGREY, ETC_RANDOM, ETC_RANDOM, ETC_RANDOM, NOTE, MF_LANDMARK},
    {185, 185, DCHAR_ALTAR, '_', '_', ETC_VIRUVOR, DARKGREY, ETC_VIRUVOR, ETC_VIRUVOR, ETC_VIRUVOR, NOTE, MF_LANDMARK},
    {186, 186, DCHAR_ALTAR, '_', '_', CYAN, DARKGREY, CYAN, CYAN, CYAN, NOTE, MF_LANDMARK},
    {187, 187, DCHAR_ALTAR, '_', '_', ETC_FIRE, DARKGREY, ETC_FIRE, ETC_FIRE, ETC_FIRE, NOTE, MF_LANDMARK},
    {188, 188, DCHAR_ALTAR, '_', '_', BLUE, DARKGREY, BLUE, BLUE, BLUE, NOTE, MF_LANDMARK},
    {189, 189, DCHAR_ALTAR, '_', '_', RED, DARKGREY, RED, RED, RED, NOTE, MF_LANDMARK},
    {190, 190, DCHAR_ALTAR, '_', '_', LIGHTMAGENTA, DARKGREY, LIGHTMAGENTA, LIGHTMAGENTA, LIGHTMAGENTA, NOTE, MF_LANDMARK},
    {191, 191, DCHAR_ALTAR, '_', '_', LIGHTGREY, DARKGREY, LIGHTGREY, LIGHTGREY, LIGHTGREY, NOTE, MF_LANDMARK},
    {192, 192, DCHAR_ALTAR, '_', '_', GREEN, DARKGREY, GREEN, GREEN, GREEN, NOTE, MF_LANDMARK},
    {193, 193, DCHAR_ALTAR, '_', '_', ETC_BEOGH, DARKGREY, ETC_BEOGH, ETC_BEOGH, ETC_BEOGH, NOTE, MF_LANDMARK},
    {200, 200, DCHAR_FOUNTAIN, '}', '}', BLUE, DARKGREY, DARKGREY, BLUE, DARKGREY, 0, MF_LANDMARK},
    {201, 201, DCHAR_FOUNTAIN, '}', '}', LIGHTBLUE, DARKGREY, DARKGREY, LIGHTBLUE, DARKGREY, 0, MF_LANDMARK},
    {202, 202, DCHAR_FOUNTAIN, '}', '}', RED, DARKGREY, DARKGREY, RED, DARKGREY, 0, MF_LANDMARK},
    {203, 206, DCHAR_FOUNTAIN, '}', '}', LIGHTGREY, DARKGREY, DARKGREY, LIGHTGREY, DARKGREY, 0, MF_LANDMARK},
    {207, 207, DCHAR_ARCH, '\\', '\\', LIGHTGREY, LIGHTGREY, LIGHTGREY, LIGHTGREY, LIGHTGREY, 0, MF_FLOOR_SEEN},
    {256, 256, DCHAR_ITEM_ORB, '0', '0', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {257, 257, DCHAR_INVIS_EXPOSED, '~', '~', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_MONSTER_HOSTILE},
    {258, 258, DCHAR_ITEM_WEAPON, ')', ')', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {259, 259, DCHAR_ITEM_ARMOUR, '[', '[', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {260, 260, DCHAR_ITEM_WAND, '/', '/', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {261, 261, DCHAR_ITEM_FOOD, '%', '%', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {263, 263, DCHAR_ITEM_SCROLL, '?', '?', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {264, 264, DCHAR_ITEM_RING, '=', '=', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {265, 265, DCHAR_ITEM_POTION, '!', '!', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {266, 266, DCHAR_ITEM_MISSILE, '(', '(', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {267, 267, DCHAR_ITEM_BOOK, ':', ':', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {269, 269, DCHAR_ITEM_STAVE, '|', '|', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {270, 270, DCHAR_ITEM_MISCELLANY, '}', '}', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {271, 271, DCHAR_ITEM_CORPSE, '%', '%', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {272, 272, DCHAR_ITEM_GOLD, '$', '$', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {273, 273, DCHAR_ITEM_AMULET, '"', '"', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {274, 274, DCHAR_ITEM_DETECTED, '~', '~', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_ITEM_HEAP},
    {280, 280, DCHAR_CLOUD, '#', '#', 0, DARKGREY, DARKGREY, 0, DARKGREY, 0, MF_FROM_FEATURE},
};
// clang-format on

const display_expectation* expectation_for(int object)
{
    // The first range that holds the object wins, so ranges must not overlap, or the later one
    // would go unchecked for the shared rows.
    for (const display_expectation& e : expected_rows)
        if (object >= e.first && object <= e.last)
            return &e;
    // Null is a normal answer for a gap such as 13 to 20; the row test then expects a blank row.
    return nullptr;
}
} // namespace

// Rebuilds the character table alone for each set. The feature rows stay ascii meanwhile, which
// does not matter since no row is read here.
TEST_F(FeatureDisplay, GlyphTableInEverySet)
{
    for (int set = 0; set < NUM_CSET; ++set)
    {
        init_char_table(set);
        for (int kind = 0; kind < NUM_DCHAR_KINDS; ++kind)
        {
            const glyph_row& g = expected_glyphs[kind];
            // Lines the four columns up so that the set number picks one: set 2 and kind 0 give
            // 225, the dec wall.
            const int want[] = {g.ascii, g.ibm, g.dec, g.unicode};
            EXPECT_EQ(want[set], display_char_glyph(kind)) << "set " << set << " kind " << kind;
            // This lookup takes the set as an argument, while display_char_glyph reads the table
            // built last. With no "cset" override in options the two must agree.
            EXPECT_EQ(want[set], builtin_char_glyph(set, kind));
            EXPECT_STREQ(g.key, glyph_kind_name(kind));
            // Kinds 0 to 31 have distinct names, so looking a name up leads back to its kind. From
            // 32 on the lookup must give NUM_DCHAR_KINDS, its "not found" answer.
            EXPECT_EQ(kind < 32 ? kind : NUM_DCHAR_KINDS, dchar_by_name(g.key)) << g.key;
        }
    }
}

// Overrides are indexed by set, then by kind. They are written for two sets but only set 1 is
// built, which shows both that an override applies and that it stays within its set.
TEST_F(FeatureDisplay, CsetOverridesReplaceOnlyNonZeroKindsOfTheirSet)
{
    options.cset_override[1][DCHAR_WALL] = 'W';
    options.cset_override[1][DCHAR_FLOOR] = 0; // no override
    // Belongs to set 2, so the set 1 table must still show the built-in altar, 220, and not 'A'.
    options.cset_override[2][DCHAR_ALTAR] = 'A';
    // Overrides are read while the table is built, so this call must follow the assignments.
    init_char_table(1);
    EXPECT_EQ('W', display_char_glyph(DCHAR_WALL));
    // The zero entry leaves the built-in ibm floor glyph in place.
    EXPECT_EQ(249, display_char_glyph(DCHAR_FLOOR));
    EXPECT_EQ(220, display_char_glyph(DCHAR_ALTAR));
    // 47 is the first index past the last kind. The death test runs the call in a child process
    // and matches the text against its error output, so the bounds check must be active and keep
    // this wording.
    EXPECT_DEATH(display_char_glyph(47), "index < SIZE");
}

// Walks the rows one by one, not the expectation ranges, so that rows missing from the table are
// checked as well.
TEST_F(FeatureDisplay, EveryRowAfterDefaultsAndFillRules)
{
    for (int object = 0; object < NUM_FEATURE_DISPLAY_ROWS; ++object)
    {
        const feature_display_row& row = feature_display_entry(object);
        const display_expectation* e = expectation_for(object);
        // Unlisted rows: no glyph, everything dark grey out of view.
        const display_expectation blank{object,   object,   N, 0,        0, 0,
                                        DARKGREY, DARKGREY, 0, DARKGREY, 0, 0};
        // blank lives for one pass of the loop, so e must not be kept beyond it.
        if (!e)
            e = &blank;
        // Adds the row number to failures below; the expectations do not print it themselves.
        SCOPED_TRACE(object);
        EXPECT_EQ(e->kind, row.glyph_kind);
        EXPECT_EQ(e->glyph, row.glyph);
        EXPECT_EQ(e->magic, row.magic_glyph);
        EXPECT_EQ(e->colour, row.colour);
        EXPECT_EQ(e->mapped, row.mapped_colour);
        EXPECT_EQ(e->known, row.known_colour);
        EXPECT_EQ(e->emphasis, row.emphasis_colour);
        EXPECT_EQ(e->known_emphasis, row.known_emphasis_colour);
        // The look hint stands on the labyrinth, the Mines and the Slime Pits.
        int flags = e->flags;
        // Rows 110 and 113 lie in the range 110 to 116, whose rows agree in everything else.
        // Adding the bit here saves splitting the range: 110 expects NOTE | HINT, 111 just NOTE.
        if (object == 110 || object == 113)
            flags |= HINT;
        EXPECT_EQ(flags, row.flags);
        EXPECT_EQ(e->minimap, row.minimap_kind);
        // Ties the separate terrain query to the flag bit: it must be true for exactly the rows
        // marked NOTE. The cast turns the masked bit into a plain true or false.
        EXPECT_EQ(bool(flags & NOTE), is_notable_terrain(object));
        // The accessors must give the same answers as the row itself, blank rows included: kind N
        // and glyph 0.
        EXPECT_EQ(e->kind, feature_glyph_kind(object));
        EXPECT_EQ(e->glyph, feature_glyph(object));
        EXPECT_EQ(e->magic, feature_magic_glyph(object));
    }
    // Outside the table the two glyph getters answer 0 instead of dying, so callers may pass an
    // object that has no row.
    EXPECT_EQ(0, feature_glyph(NUM_FEATURES));
    EXPECT_EQ(0, feature_magic_glyph(1000));
    // The row and kind getters are strict where the glyph getters are lenient: one past the end
    // fails the bounds check.
    EXPECT_DEATH(feature_display_entry(NUM_FEATURES), "index < SIZE");
    EXPECT_DEATH(feature_glyph_kind(NUM_FEATURES), "index < SIZE");
}

// Shows that rows hold copies of the glyphs, so changing the set takes two calls, in the order
// that rebuild uses.
TEST_F(FeatureDisplay, ACharacterSetChangeTakesEffectOnRebuild)
{
    // The argument alone picks the set here; the test leaves options.char_set as SetUp put it.
    init_char_table(1);
    // The rows keep the set they were built with ...
    EXPECT_EQ('#', feature_glyph(DNGN_ROCK_WALL));
    init_feature_table();
    // ... until they are built again; magic glyphs follow too.
    EXPECT_EQ(177, feature_glyph(DNGN_ROCK_WALL));
    // The magic glyph comes from a kind of its own: 176 is the ibm entry of "wall_magic", beside
    // 177 for "wall".
    EXPECT_EQ(176, feature_magic_glyph(DNGN_ROCK_WALL));
    EXPECT_EQ(250, feature_magic_glyph(DNGN_FLOOR));
    EXPECT_EQ(254, feature_glyph(DNGN_CLOSED_DOOR));
    for (int object = 0; object < NUM_FEATURE_DISPLAY_ROWS; ++object)
    {
        const int kind = feature_glyph_kind(object);
        // Blank rows carry N, which is not a valid kind and must not reach builtin_char_glyph.
        if (kind != N)
        {
            // No overrides are set, so each row with a kind must show that kind's built-in ibm
            // glyph.
            EXPECT_EQ(builtin_char_glyph(1, kind), feature_glyph(object)) << object;
        }
    }
}

// Covers three things: records for one feature merge field by field, explicit fields are taken as
// given, and the fill rules run after the overrides.
TEST_F(FeatureDisplay, FeatureOverridesAndTheirFill)
{
    feature_override lava;
    lava.feature = DNGN_LAVA;
    lava.symbol = '~';
    lava.map_colour = BROWN; // known colour fills from it
    // Names the same feature but leaves map_colour unset, so the BROWN of the first record
    // survives while its '~' gives way to 'L'.
    feature_override later;
    later.feature = DNGN_LAVA;
    later.colour = LIGHTRED; // emphasis fills from it
    later.symbol = 'L';      // a later record wins
    // Sets the magic glyph and three colours directly, each to a different value, so that a field
    // filled from another one would show up.
    feature_override stairs;
    stairs.feature = DNGN_STONE_STAIRS_DOWN_I;
    stairs.magic_symbol = 'm';
    stairs.em_colour = YELLOW;
    stairs.seen_colour = BLUE;
    stairs.seen_em_colour = GREEN;
    // Order in the list decides which record wins. The character table is untouched, so rebuilding
    // the feature rows is enough.
    options.feature_overrides = {lava, later, stairs};
    init_feature_table();

    const feature_display_row& l = feature_display_entry(DNGN_LAVA);
    EXPECT_EQ('L', l.glyph);
    // No magic symbol was given, so it follows the overridden symbol and not the old lava glyph.
    EXPECT_EQ('L', l.magic_glyph);
    EXPECT_EQ(LIGHTRED, l.colour);
    EXPECT_EQ(LIGHTRED, l.emphasis_colour);
    EXPECT_EQ(BROWN, l.mapped_colour);
    EXPECT_EQ(BROWN, l.known_colour);
    // Filled in a chain: map_colour gives the known colour, and that gives the known emphasis. The
    // LIGHTRED emphasis does not reach it.
    EXPECT_EQ(BROWN, l.known_emphasis_colour);
    const feature_display_row& s = feature_display_entry(DNGN_STONE_STAIRS_DOWN_I);
    // Overriding the magic symbol leaves the plain glyph alone; the fill does not run backwards.
    EXPECT_EQ('>', s.glyph);
    EXPECT_EQ('m', s.magic_glyph);
    EXPECT_EQ(YELLOW, s.emphasis_colour);
    // The option fields have other names than the row fields: seen_colour lands in known_colour,
    // and seen_em_colour in known_emphasis_colour.
    EXPECT_EQ(BLUE, s.known_colour);
    EXPECT_EQ(GREEN, s.known_emphasis_colour);

    feature_override bad;
    // The first value past the valid features, which the bounds check must refuse.
    bad.feature = NUM_FEATURES;
    options.feature_overrides = {bad};
    // The failing build happens in the child process, so this process keeps its tables. The bad
    // record stays in options until TearDown resets them.
    EXPECT_DEATH(init_feature_table(), "index < SIZE");
}

TEST_F(FeatureDisplay, ObjectClassesAndItemObjects)
{
    // Pairs of object and expected class, chosen around the edges: the class changes between 255
    // and 256, 279 and 280, and 296 and 297.
    const std::pair<int, int> classes[] = {{0, 0},   {207, 0}, {255, 0}, {256, 1},
                                           {279, 1}, {280, 0}, {296, 0}, {297, 2}};
    for (const auto& c : classes)
        EXPECT_EQ(c.second, display_object_class(c.first)) << c.first;

    // Classes whose object follows from base_type alone. OBJ_UNASSIGNED shares the orb object with
    // OBJ_ORBS, as the fallback case.
    const std::pair<item_class_type, int> items[] = {
        {OBJ_WEAPONS, DNGN_ITEM_WEAPON}, {OBJ_MISSILES, DNGN_ITEM_MISSILE},
        {OBJ_ARMOUR, DNGN_ITEM_ARMOUR},  {OBJ_WANDS, DNGN_ITEM_WAND},
        {OBJ_FOOD, DNGN_ITEM_FOOD},      {OBJ_SCROLLS, DNGN_ITEM_SCROLL},
        {OBJ_POTIONS, DNGN_ITEM_POTION}, {OBJ_BOOKS, DNGN_ITEM_BOOK},
        {OBJ_STAVES, DNGN_ITEM_STAVE},   {OBJ_MISCELLANY, DNGN_ITEM_MISCELLANY},
        {OBJ_CORPSES, DNGN_ITEM_CORPSE}, {OBJ_GOLD, DNGN_ITEM_GOLD},
        {OBJ_ORBS, DNGN_ITEM_ORB},       {OBJ_UNASSIGNED, DNGN_ITEM_ORB}};
    for (const auto& c : items)
    {
        // A new record per pass, so nothing carries over from the previous class.
        item_record item;
        item.base_type = c.first;
        EXPECT_EQ(c.second, item_display_object(item)) << c.first;
    }
    // Jewellery is kept out of the list because base_type does not settle it: sub_type decides
    // between the ring and the amulet object.
    item_record ring;
    ring.base_type = OBJ_JEWELLERY;
    ring.sub_type = RING_REGENERATION;
    EXPECT_EQ(DNGN_ITEM_RING, item_display_object(ring));
    item_record amulet;
    amulet.base_type = OBJ_JEWELLERY;
    amulet.sub_type = AMU_RAGE;
    EXPECT_EQ(DNGN_ITEM_AMULET, item_display_object(amulet));
}
