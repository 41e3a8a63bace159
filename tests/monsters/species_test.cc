// The species table: the telling rows field by field, every count the table
// promises, the order of the rows, the index both ways, the program-bug row
// that unused types read, the resistance record and the glyph overrides.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"

namespace
{
// Tests run under this fixture start from a freshly built table with no glyph overrides in force.
// The overrides live in the global options, so the clearing on both sides of a test keeps one
// test's entries from reaching another. The resistance tests and the before-start-up test stay
// outside it because they need no built table, or need it not to be built yet.
class SpeciesTable : public testing::Test
{
protected:
    void SetUp() override
    {
        // The list is emptied before the build, because init_monster_table also makes the glyphs
        // ready to read. Clearing afterwards could leave an earlier test's overrides showing in
        // the display table.
        options.mon_glyph_overrides.clear();
        init_monster_table();
    }
    // This empties the option list but does not rebuild the display table. The next SetUp does
    // that, so a test outside the fixture should not count on the glyphs it finds.
    void TearDown() override { options.mon_glyph_overrides.clear(); }
};

// Gathers the types of the rows that share a bit with the argument. A mask of several bits would
// match a row holding just one of them, so callers pass one flag at a time. The result holds
// types, not table positions, and being a set it would count a repeated type once. The count tests
// therefore lean on the order test, which proves that no type has two rows.
std::set<int> types_with_flag(uint32_t flag)
{
    std::set<int> types;
    for (const monster_species_def& row : monster_species_table)
        if (row.flags & flag)
            types.insert(row.type);
    return types;
}

// The type of each row, position 0 first.
const int table_order[NUM_SPECIES_ROWS] = {
    250, 182, 0,   174, 1,   66,  2,   376, 133, 377, 312, 313, 315, 320, 316, 317, 318, 319, 314,
    321, 322, 323, 324, 325, 326, 327, 147, 263, 264, 265, 330, 331, 266, 267, 268, 269, 270, 271,
    272, 273, 274, 5,   67,  6,   33,  115, 396, 9,   7,   186, 185, 150, 157, 73,  394, 149, 242,
    243, 10,  138, 402, 403, 404, 129, 405, 406, 172, 164, 148, 173, 193, 194, 195, 13,  156, 372,
    14,  54,  112, 52,  55,  262, 103, 113, 15,  64,  137, 400, 140, 17,  382, 151, 152, 153, 100,
    159, 18,  62,  383, 139, 74,  20,  102, 21,  244, 125, 123, 124, 434, 11,  22,  177, 69,  435,
    143, 46,  23,  24,  158, 169, 170, 386, 25,  107, 191, 399, 72,  196, 361, 388, 26,  366, 27,
    71,  246, 175, 4,   28,  162, 163, 136, 145, 57,  29,  106, 75,  101, 171, 122, 397, 398, 132,
    146, 165, 369, 395, 68,  178, 179, 180, 181, 32,  59,  65,  70,  79,  364, 385, 104, 12,  105,
    371, 197, 34,  357, 35,  76,  131, 241, 275, 276, 277, 278, 36,  58,  53,  37,  356, 38,  373,
    374, 375, 161, 39,  260, 261, 368, 40,  30,  142, 41,  61,  42,  176, 43,  78,  183, 44,  128,
    154, 166, 167, 45,  135, 160, 168, 187, 188, 189, 190, 47,  362, 363, 60,  48,  240, 77,  130,
    367, 49,  370, 365, 155, 50,  134, 51,  108, 192, 430, 431, 432, 433, 436, 420, 421, 422, 423,
    440, 114, 109, 110, 111, 360, 99,  98,  378, 389, 390, 391, 392, 393, 144, 8,   16,  220, 221,
    222, 223, 224, 237, 3,   81,  85,  88,  228, 80,  82,  87,  89,  225, 226, 227, 229, 235, 238,
    384, 236, 83,  84,  86,  239, 31,  126, 127, 245, 230, 231, 232, 233, 234, 116, 117, 118, 119,
    120, 121, 379, 443, 442, 441, 247, 248, 249, 401, 380, 381, 141, 63,  387, 458, 311, 343, 329,
    306, 459, 453, 455, 282, 279, 460, 451, 310, 454, 284, 289, 456, 457, 287, 292, 328, 450, 280,
    281, 283, 285, 286, 288, 290, 291, 293, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 304,
    305, 307, 308, 309, 452, 251, 252, 253, 254, 340, 341, 342, 344, 461};
} // namespace

// Walks the table by position and checks the index by type, so both directions are covered. For
// example, position 2 holds type 0, so monster_type_index[0] must be 2 and species_row(0) must
// point at the third row.
TEST_F(SpeciesTable, RowsStandInTheGivenOrderAndTheIndexFindsThemBothWays)
{
    std::set<int> seen;
    for (int pos = 0; pos < NUM_SPECIES_ROWS; ++pos)
    {
        const int type = monster_species_table[pos].type;
        EXPECT_EQ(type, table_order[pos]) << "position " << pos;
        // insert reports false in its second member when the type was already seen, which is how a
        // repeated row shows up.
        EXPECT_TRUE(seen.insert(type).second) << "type " << type << " has two rows";
        EXPECT_EQ(monster_type_index[type], pos) << "type " << type;
        // The addresses are compared, not the contents: species_row must hand out the row inside
        // the table itself, and an equal copy would fail.
        EXPECT_EQ(species_row(type), &monster_species_table[pos]) << "type " << type;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(NUM_SPECIES_ROWS));
    // Types that no row claimed must hold index 0, the position of the program-bug row. A zero in
    // the index is therefore ambiguous: it is the true position of MONS_PROGRAM_BUG and also the
    // mark of an unused type.
    int unused = 0;
    for (int type = 0; type < NUM_MONSTERS; ++type)
        if (!seen.count(type))
        {
            ++unused;
            EXPECT_EQ(monster_type_index[type], 0) << "unused type " << type;
        }
    // The table has 375 rows, so 87 unused types make 462 types in all, numbered 0 to 461. Giving
    // a row to an unused type lowers this number by one and also needs a new entry in table_order.
    EXPECT_EQ(unused, 87);
}

// A type number with no row of its own must still be readable without a null check, and must then
// look like the program bug in its row, its glyph and its colour. The list is a sample of 23 such
// numbers; the order test covers the index entries of all 87.
TEST_F(SpeciesTable, UnusedTypesReadTheProgramBugRow)
{
    for (int type : {19,  56,  90,  97,  184, 198, 219, 255, 259, 332, 339, 345,
                     355, 358, 359, 407, 419, 424, 429, 437, 439, 444, 449})
    {
        const monster_species_def* row = species_row(type);
        // ASSERT rather than EXPECT, since the lines below read through the pointer and a null
        // would crash the whole test program.
        ASSERT_NE(row, nullptr) << type;
        EXPECT_EQ(row, species_row(MONS_PROGRAM_BUG)) << type;
        EXPECT_STREQ(row->name, "program bug");
        EXPECT_EQ(row->glyph, 'B');
        EXPECT_EQ(row->colour, 12);
        EXPECT_EQ(row->flags, (uint32_t)MSF_INERT);
        // The row pointer is valid here and yet the class is not. Code that must tell a real
        // monster from an unused number has to ask invalid_monster_class, because a null check on
        // species_row does not show the difference.
        EXPECT_TRUE(invalid_monster_class(type)) << type;
        EXPECT_EQ(monster_glyph(type), 'B') << type;
        EXPECT_EQ(monster_colour(type), 12) << type;
    }
}

// Sets the two questions side by side: whether a type is a real class, and whether it has a row to
// read. In these cases a type without a row is also invalid, but the reverse fails: the program
// bug and the unused type 19 are invalid and still have a row. Types 0 and MONS_TEST_SPAWNER are
// the valid ends of the range, while -1 and NUM_MONSTERS lie one step outside it.
TEST_F(SpeciesTable, InvalidClassAndRowLookupAtTheEdges)
{
    const struct
    {
        int type;
        bool invalid;
        bool has_row;
    } cases[] = {
        {-1, true, false},
        {0, false, true},
        {MONS_PROGRAM_BUG, true, true},
        {19, true, true},
        {MONS_TEST_SPAWNER, false, true},
        {NUM_MONSTERS, true, false},
        {MONS_RANDOM_DRACONIAN, true, false},
        {MONS_RANDOM_NONBASE_DRACONIAN, true, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(invalid_monster_class(c.type), c.invalid) << c.type;
        // The pointer is turned into a yes or no, because for the types outside the range the
        // answer must be null and there is no row to compare.
        EXPECT_EQ(species_row(c.type) != nullptr, c.has_row) << c.type;
    }
}

// The state before start-up is that of a fresh process: the checks run in a
// child started afresh, since other tests build the index in this one.
TEST(SpeciesTableBeforeStartUpDeathTest, NoTypeHasARowUntilTheIndexIsBuilt)
{
    // The threadsafe style starts the test program again for the child and runs it up to this
    // death test. A plain fork would copy this process's memory, with an index that earlier tests
    // may already have built, and the fresh half of the check would fail.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body runs in the child, where ordinary expectations would not reach the parent. It
    // reports through the two channels EXPECT_EXIT can see: the exit code and the text on stderr.
    const auto before_and_after = []
    {
        // This has to be worked out before init_monster_table is called, since the build changes
        // what these lookups return. Until then an ordinary type such as MONS_ORC has no row,
        // counts as invalid and has glyph 0.
        const bool fresh = species_row(MONS_ORC) == nullptr
                           && invalid_monster_class(MONS_ORC)
                           // The display table starts as {program bug, 0, 0}.
                           && monster_display_table[MONS_ORC].type == MONS_PROGRAM_BUG
                           && monster_glyph(MONS_ORC) == 0;
        init_monster_table();
        const bool built = !invalid_monster_class(MONS_ORC) && monster_glyph(MONS_ORC) == 'o';
        fprintf(stderr, "fresh %d built %d\n", fresh, built);
        // The child must end by itself, as EXPECT_EXIT treats a body that returns as a failure.
        // Code 0 needs both halves to hold; the printed line shows which of them did not.
        exit(fresh && built ? 0 : 1);
    };
    EXPECT_EXIT(before_and_after(), testing::ExitedWithCode(0), "fresh 1 built 1");
}

namespace
{
// A flat copy of one table row, with the values written out by hand. The entries below fill it by
// position, so the order of the fields here is part of the data: moving or inserting one shifts
// the meaning of the numbers after it. Energy costs are not included, because these rows all use
// the default ones and the test checks them directly.
struct telling_row
{
    int type;
    int position;
    const char* name;
    char glyph;
    int colour;
    // Written as raw bits in the rows below, not as flag names, so the test also notices when a
    // flag is given a different bit. The program bug's 0x80000000, for instance, must agree with
    // the MSF_INERT that the unused-type test expects.
    uint32_t flags;
    // The order must match the array built in TellingRowsHoldEveryField. Negative numbers are
    // vulnerabilities, as in the Fiend's -1 for cold. The last entry is a yes or no held as 1 or
    // 0, not a level.
    int resists[9]; // elec poison fire steam cold hellfire rot acid sticky_flame
    int weight, exp_modifier, genus, species, holiness, magic_resistance;
    // An entry lists just the attacks the monster has, and the rest are filled as if from empty
    // braces. The comparison covers all four slots, so the jackal's single attack also demands
    // that its other three slots are blank.
    monster_attack_def attacks[4];
    int hit_dice, hp_per_die, hp_random_per_die, hp_fixed, armour_class, evasion;
    int spellbook, corpse_kind, zombie_size, shout, intelligence, habitat, speed;
    int item_use, body_size;
};

// The rows are picked to differ from one another. Sigmund has 0 for both per-die hit point fields
// and 30 fixed, the Fiend has three attacks, and the black draconian has species 313 under genus
// 312, where the caller has 312 for both. The test spawner closes the table at position 374, with
// a weight of 0 and a magic resistance of 5000.
const telling_row telling_rows[] = {
    {250,
     0,
     "program bug",
     'B',
     12,
     0x80000000,
     {0, 0, 0, 0, 0, 0, 0, 0, 0},
     0,
     10,
     250,
     250,
     1,
     -3,
     {},
     0,
     0,
     0,
     0,
     0,
     0,
     250,
     2,
     0,
     0,
     0,
     0,
     0,
     0,
     7},
    {9,   47, "jackal", 'h', 6, 0x28000, {0, 0, 0, 0, 0, 0, 0, 0, 0},
     200, 10, 7,        9,   1, -1,      {{2, 0, 3}},
     1,   3,  5,        0,   2, 12,      250,
     2,   1,  2,        2,   0, 14,      0,
     2},
    {1,   4, "giant bat", 'b', 7, 0x20910, {0, 0, 0, 0, 0, 0, 0, 0, 0},
     150, 4, 1,           1,   1, -1,      {{1, 0, 1}},
     1,   2, 3,           0,   1, 14,      250,
     1,   1, 0,           2,   0, 30,      0,
     0},
    {54,
     77,
     "orc wizard",
     'o',
     5,
     0x120203,
     {0, 0, 0, 0, 0, 0, 0, 0, 0},
     600,
     10,
     14,
     14,
     1,
     -5,
     {{1, 0, 5}},
     3,
     3,
     4,
     0,
     1,
     12,
     250,
     2,
     0,
     1,
     3,
     0,
     10,
     4,
     3},
    {283, 343, "Sigmund", '@', 14, 0x220203, {0, 0, 0, 0, 0, 0, 0, 0, 0},
     550, 20,  114,       114, 1,  -3,       {{1, 0, 5}},
     3,   0,   0,         30,  0,  11,       1,
     2,   0,   1,         3,   0,  10,       4,
     3},
    {25,
     122,
     "small zombie",
     'z',
     6,
     0x8100000,
     {0, 1, 0, 0, 2, 0, 0, 0, 0},
     0,
     6,
     25,
     25,
     2,
     -1,
     {{1, 0, 10}},
     1,
     5,
     5,
     0,
     0,
     4,
     250,
     0,
     0,
     0,
     0,
     0,
     5,
     0,
     2},
    {31, 291, "Fiend", '1', 12, 0x102090, {0, 1, 0, 0, -1, 1, 0, 0, 0},
     0,  18,  31,      31,  3,  -12,      {{1, 0, 25}, {1, 0, 15}, {1, 0, 15}},
     18, 3,   5,       0,   15, 6,        250,
     0,  0,   4,       4,   0,  10,       2,
     4},
    {106,  144, "hydra", 'D', 10, 0x20000, {0, 1, 0, 0, 0, 0, 0, 0, 0},
     1800, 11,  106,     106, 1,  -3,      {{2, 0, 18}},
     13,   3,   5,       0,   0,  5,       250,
     3,    2,   4,       1,   1,  10,      0,
     5},
    {313,
     11,
     "black draconian",
     'd',
     1,
     0x10200,
     {2, 0, 0, 0, 0, 0, 0, 0, 0},
     900,
     10,
     312,
     313,
     1,
     -2,
     {{1, 0, 20}},
     14,
     5,
     4,
     0,
     9,
     10,
     250,
     2,
     1,
     4,
     4,
     0,
     10,
     3,
     3},
    {321,
     19,
     "draconian caller",
     'd',
     6,
     0x110203,
     {0, 0, 0, 0, 0, 0, 0, 0, 0},
     900,
     10,
     312,
     312,
     1,
     -3,
     {{1, 0, 20}},
     16,
     4,
     3,
     0,
     9,
     10,
     134,
     2,
     0,
     4,
     4,
     0,
     10,
     3,
     3},
    {400,
     87,
     "player ghost",
     'p',
     15,
     0x130022b,
     {0, 1, 0, 0, 0, 0, 0, 0, 1},
     0,
     15,
     400,
     400,
     2,
     -5,
     {{1, 0, 5}},
     4,
     2,
     3,
     0,
     1,
     2,
     121,
     0,
     0,
     1,
     4,
     0,
     10,
     2,
     3},
    {461,
     374,
     "test spawner",
     'X',
     15,
     0x1044001,
     {127, 127, 127, 3, 127, 127, 127, 127, 1},
     0,
     15,
     461,
     461,
     4,
     5000,
     {},
     1000,
     1000,
     0,
     0,
     127,
     127,
     170,
     0,
     0,
     0,
     0,
     1,
     14,
     0,
     4},
};
} // namespace

// Compares each chosen row with its hand-written copy, one expectation per field, so that a
// failure names the field and the trace names the monster. A field added to monster_species_def is
// not covered until it is added to telling_row, to its entries and here.
TEST_F(SpeciesTable, TellingRowsHoldEveryField)
{
    for (const telling_row& t : telling_rows)
    {
        SCOPED_TRACE(t.name);
        const monster_species_def* row = species_row(t.type);
        ASSERT_NE(row, nullptr);
        // Subtracting the start of the table from a pointer into it gives the position, so the
        // giant bat of type 1 must come out as 4.
        EXPECT_EQ(row - monster_species_table, t.position);
        EXPECT_EQ(row->type, t.type);
        EXPECT_STREQ(row->name, t.name);
        EXPECT_EQ(row->glyph, t.glyph);
        EXPECT_EQ(row->colour, t.colour);
        EXPECT_EQ(row->flags, t.flags);
        const monster_resist_def& r = row->resists;
        // The named fields are copied into an array in the order of telling_row::resists so that
        // one loop can compare them. The bool sticky_flame becomes 0 or 1 on the way.
        const int res[9] = {r.elec,     r.poison, r.fire, r.steam,       r.cold,
                            r.hellfire, r.rot,    r.acid, r.sticky_flame};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(res[i], t.resists[i]) << "resistance field " << i;
        // The extra levels have no place in telling_row, as they are 0 for all the chosen rows. A
        // new entry with a nonzero extra level would need a field of its own.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.extra_levels[i], 0);
        EXPECT_EQ(row->weight, t.weight);
        EXPECT_EQ(row->exp_modifier, t.exp_modifier);
        EXPECT_EQ(row->genus, t.genus);
        EXPECT_EQ(row->species, t.species);
        EXPECT_EQ(row->holiness, t.holiness);
        EXPECT_EQ(row->magic_resistance, t.magic_resistance);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(row->attacks[i].type, t.attacks[i].type) << "attack " << i;
            EXPECT_EQ(row->attacks[i].flavour, t.attacks[i].flavour) << "attack " << i;
            EXPECT_EQ(row->attacks[i].damage, t.attacks[i].damage) << "attack " << i;
        }
        EXPECT_EQ(row->hit_dice, t.hit_dice);
        EXPECT_EQ(row->hp_per_die, t.hp_per_die);
        EXPECT_EQ(row->hp_random_per_die, t.hp_random_per_die);
        EXPECT_EQ(row->hp_fixed, t.hp_fixed);
        EXPECT_EQ(row->armour_class, t.armour_class);
        EXPECT_EQ(row->evasion, t.evasion);
        EXPECT_EQ(row->spellbook, t.spellbook);
        EXPECT_EQ(row->corpse_kind, t.corpse_kind);
        EXPECT_EQ(row->zombie_size, t.zombie_size);
        EXPECT_EQ(row->shout, t.shout);
        EXPECT_EQ(row->intelligence, t.intelligence);
        EXPECT_EQ(row->habitat, t.habitat);
        EXPECT_EQ(row->speed, t.speed);
        // These expectations hold because none of the chosen rows is among the six with their own
        // costs. Adding a naga to telling_rows, for example, would fail here on the attack cost of
        // 8.
        const monster_energy_costs& e = row->energy_costs;
        EXPECT_EQ(e.move, 10);
        EXPECT_EQ(e.attack, 10);
        EXPECT_EQ(e.pickup_percent, 100);
        EXPECT_EQ(row->item_use, t.item_use);
        EXPECT_EQ(row->body_size, t.body_size);
    }
}

// Counts the rows that carry each flag. Changing a flag on a single row changes a count here, so
// an edit to the table needs the matching number corrected as well.
TEST_F(SpeciesTable, EveryFlagIsOnTheStatedNumberOfRows)
{
    const struct
    {
        uint32_t flag;
        int rows;
    } cases[] = {
        {MSF_HAS_SPELLS, 132},     {MSF_WIZARD, 58},         {MSF_DIVINE_CASTER, 8},
        {MSF_SKILLED_FIGHTER, 53}, {MSF_FLYING, 52},         {MSF_FLOATING, 38},
        {MSF_INVISIBLE, 5},        {MSF_SEES_INVISIBLE, 88}, {MSF_SENSES_INVISIBLE, 31},
        {MSF_TALKS, 159},          {MSF_ALWAYS_CONFUSED, 5}, {MSF_ERRATIC_FLIGHT, 4},
        {MSF_SPLITS, 1},           {MSF_SHINES, 23},         {MSF_IMMOBILE, 14},
        {MSF_SMELLS_BLOOD, 11},    {MSF_COLD_BLOODED, 42},   {MSF_WARM_BLOODED, 143},
        {MSF_TEST_SPAWNER, 1},     {MSF_TUNNELS, 2},         {MSF_EVIL_NATURE, 136},
        {MSF_UNIQUE, 56},          {MSF_ACIDIC_BODY, 5},     {MSF_MASTER_ARCHER, 1},
        {MSF_INCORPOREAL, 16},     {MSF_DUAL_WIELDER, 3},    {MSF_SPECIAL_ABILITY, 25},
        {MSF_NO_REGENERATION, 7},  {MSF_NEEDS_VOICE, 1},     {MSF_LOUD_INNATE, 2},
        {MSF_NO_SKELETON, 53},     {MSF_INERT, 3},
    };
    // The 32 flags listed are joined together and must fill all 32 bits. With one bit to a flag,
    // this proves that none was left out of the list and none was entered twice in the place of
    // another.
    uint32_t all = 0;
    for (const auto& c : cases)
    {
        EXPECT_EQ(types_with_flag(c.flag).size(), (size_t)c.rows) << std::hex << c.flag;
        all |= c.flag;
    }
    EXPECT_EQ(all, 0xffffffffu);
}

// For flags that sit on few rows, the exact set of types is given. A count alone would still pass
// if the flag moved from one monster to another; comparing the sets catches that. The order in
// which the types are written does not matter.
TEST_F(SpeciesTable, ShortFlagListsNameTheirRows)
{
    using T = std::set<int>;
    const struct
    {
        uint32_t flag;
        T types;
    } cases[] = {
        {MSF_INVISIBLE, T{MONS_UNSEEN_HORROR, MONS_VAPOUR, MONS_SHADOW_DEMON, MONS_LOROCYPROCA,
                          MONS_SHADOW_WRAITH}},
        {MSF_ALWAYS_CONFUSED, T{MONS_FIRE_VORTEX, MONS_BUTTERFLY, MONS_VAPOUR, MONS_SPATIAL_VORTEX,
                                MONS_BALL_LIGHTNING}},
        {MSF_ERRATIC_FLIGHT, T{MONS_GIANT_BAT, MONS_UNSEEN_HORROR, MONS_GIANT_BLOWFLY, MONS_HARPY}},
        {MSF_SPLITS, T{MONS_JELLY}},
        {MSF_TUNNELS, T{MONS_BORING_BEETLE, MONS_DISSOLUTION}},
        {MSF_ACIDIC_BODY,
         T{MONS_JELLY, MONS_BROWN_OOZE, MONS_ACID_BLOB, MONS_ROYAL_JELLY, MONS_DISSOLUTION}},
        {MSF_MASTER_ARCHER, T{MONS_DEEP_ELF_MASTER_ARCHER}},
        {MSF_DUAL_WIELDER, T{MONS_ETTIN, MONS_TWO_HEADED_OGRE, MONS_DEEP_ELF_BLADEMASTER}},
        {MSF_NO_REGENERATION,
         T{MONS_SMALL_ZOMBIE, MONS_LARGE_ZOMBIE, MONS_SMALL_SKELETON, MONS_LARGE_SKELETON,
           MONS_SMALL_SIMULACRUM, MONS_LARGE_SIMULACRUM, MONS_ROYAL_JELLY}},
        {MSF_NEEDS_VOICE, T{MONS_GERYON}},
        {MSF_LOUD_INNATE, T{MONS_MURRAY, MONS_CURSE_SKULL}},
        {MSF_INERT, T{MONS_FUNGUS, MONS_PLANT, MONS_PROGRAM_BUG}},
        {MSF_TEST_SPAWNER, T{MONS_TEST_SPAWNER}},
        {MSF_SPECIAL_ABILITY, T{MONS_IMP,
                                MONS_MANTICORE,
                                MONS_PHANTOM,
                                MONS_DRAGON,
                                MONS_OKLOB_PLANT,
                                MONS_HELL_HOUND,
                                MONS_ICE_DRAGON,
                                MONS_INSUBSTANTIAL_WISP,
                                MONS_LINDWURM,
                                MONS_FIREDRAKE,
                                MONS_BLINK_FROG,
                                MONS_PIT_FIEND,
                                MONS_ACID_BLOB,
                                MONS_ROYAL_JELLY,
                                MONS_XTAHUA,
                                MONS_YELLOW_DRACONIAN,
                                MONS_RED_DRACONIAN,
                                MONS_WHITE_DRACONIAN,
                                MONS_KILLER_KLOWN,
                                MONS_BALL_LIGHTNING,
                                MONS_MOTH_OF_WRATH,
                                MONS_LAVA_SNAKE,
                                MONS_ELECTRICAL_EEL,
                                MONS_ORANGE_CRYSTAL_STATUE,
                                MONS_SILVER_STATUE}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(types_with_flag(c.flag), c.types) << std::hex << c.flag;

    // The stationary rows the table names must be among the fourteen.
    const std::set<int> stationary = types_with_flag(MSF_IMMOBILE);
    // This checks membership only: twelve types are named here, and the total of fourteen is held
    // by the count in EveryFlagIsOnTheStatedNumberOfRows.
    for (int type : {MONS_FUNGUS, MONS_PLANT, MONS_OKLOB_PLANT, MONS_CURSE_SKULL, MONS_GOLD_MIMIC,
                     MONS_WEAPON_MIMIC, MONS_ARMOUR_MIMIC, MONS_SCROLL_MIMIC, MONS_POTION_MIMIC,
                     MONS_ICE_STATUE, MONS_SILVER_STATUE, MONS_ORANGE_CRYSTAL_STATUE})
        EXPECT_TRUE(stationary.count(type)) << type;
}

// Tallies how often each value occurs in four columns and compares the whole tally. In each column
// the expected counts add up to the 375 rows; for holiness that is 2 + 240 + 39 + 58 + 31 + 5.
// Changing one row's value therefore means lowering one count and raising another.
TEST_F(SpeciesTable, ValueColumnsHaveTheStatedCounts)
{
    const struct
    {
        const char* column;
        // A plain function pointer is enough because the lambdas below capture nothing; one with a
        // capture would not convert to it.
        int (*value)(const monster_species_def&);
        std::map<int, int> rows_per_value;
    } cases[] = {
        {"holiness",
         [](const monster_species_def& r) { return (int)r.holiness; },
         {{0, 2}, {1, 240}, {2, 39}, {3, 58}, {4, 31}, {5, 5}}},
        {"habitat",
         [](const monster_species_def& r) { return (int)r.habitat; },
         {{0, 337}, {1, 22}, {2, 5}, {3, 6}, {4, 4}, {5, 1}}},
        {"corpse kind",
         [](const monster_species_def& r) { return (int)r.corpse_kind; },
         {{0, 146}, {1, 46}, {2, 116}, {3, 56}, {4, 4}, {5, 7}}},
        {"item use",
         [](const monster_species_def& r) { return (int)r.item_use; },
         {{0, 153}, {1, 7}, {2, 77}, {3, 28}, {4, 110}}},
    };
    for (const auto& c : cases)
    {
        std::map<int, int> have;
        // An entry appears in the tally only when some row has that value. A value that is not
        // expected adds a key and an expected value that never occurs leaves one out, and either
        // makes the maps differ.
        for (const monster_species_def& row : monster_species_table)
            ++have[c.value(row)];
        EXPECT_EQ(have, c.rows_per_value) << c.column;
    }

    // Tallies cannot see two rows that trade values, so a few rows are also pinned by name.
    EXPECT_EQ(species_row(MONS_ANGEL)->holiness, HOLINESS_HOLY);
    EXPECT_EQ(species_row(MONS_DAEVA)->holiness, HOLINESS_HOLY);
    EXPECT_EQ(species_row(MONS_ROCK_WORM)->habitat, HABITAT_ROCK);
    for (int type : {MONS_BEAST, MONS_CHAOS_SPAWN})
        EXPECT_EQ(species_row(type)->shout, SHOUT_RANDOM) << type;
    // Shout kinds 15 to 21 have no row.
    for (const monster_species_def& row : monster_species_table)
        EXPECT_TRUE(row.shout <= SHOUT_DEMON_TAUNT || row.shout == SHOUT_RANDOM) << row.name;
    for (int type : {MONS_JELLY, MONS_BROWN_OOZE, MONS_ACID_BLOB, MONS_ROYAL_JELLY})
        EXPECT_EQ(species_row(type)->item_use, ITEM_USE_EATS) << type;
}

// Rows listed in the map must have exactly the costs given there, and the remaining rows must have
// the defaults. A monster that gets costs of its own needs an entry here.
TEST_F(SpeciesTable, OnlyNagasTheArcherAndTheCurseToeHaveTheirOwnEnergyCosts)
{
    // Compares all eight costs one by one. A cost added to monster_energy_costs has to be added
    // here too, or rows that differ in it would still count as the same.
    auto same = [](const monster_energy_costs& a, const monster_energy_costs& b)
    {
        return a.move == b.move && a.swim == b.swim && a.attack == b.attack
               && a.missile == b.missile && a.spell == b.spell && a.special == b.special
               && a.item == b.item && a.pickup_percent == b.pickup_percent;
    };
    // The braces fill the struct by position, so reordering the fields of monster_energy_costs
    // would change what these numbers mean without any error from the compiler. The four nagas
    // share this one value.
    const monster_energy_costs naga{10, 10, 8, 8, 8, 8, 8, 80};
    const std::map<int, monster_energy_costs> own = {
        {MONS_NAGA, naga},
        {MONS_NAGA_MAGE, naga},
        {MONS_NAGA_WARRIOR, naga},
        {MONS_GREATER_NAGA, naga},
        {MONS_DEEP_ELF_MASTER_ARCHER, {10, 10, 10, 4, 10, 10, 10, 100}},
        {MONS_CURSE_TOE, {20, 20, 10, 10, 10, 10, 10, 100}},
    };
    // Counts the unlisted rows whose costs equal the defaults; the comparison adds 1 or 0. With
    // six listed types the total must be 375 - 6 = 369. An unlisted row with other costs makes it
    // smaller, and a listed type without a row makes it larger, since its place is then taken by
    // an unlisted one. The number does not say which row was at fault.
    int defaults = 0;
    for (const monster_species_def& row : monster_species_table)
    {
        auto it = own.find(row.type);
        if (it == own.end())
            defaults += same(row.energy_costs, default_energy_costs);
        else
            EXPECT_TRUE(same(row.energy_costs, it->second)) << row.name;
    }
    // Every other row keeps the default costs.
    EXPECT_EQ(defaults, NUM_SPECIES_ROWS - static_cast<int>(own.size()));
}

TEST_F(SpeciesTable, NamesAreUniqueButForTheRakshasaAndTheMimics)
{
    // Names are grouped with the types that carry them, so a name used twice shows as a set of two
    // or more.
    std::map<std::string, std::set<int>> by_name;
    for (const monster_species_def& row : monster_species_table)
        by_name[row.name].insert(row.type);
    for (const auto& [name, types] : by_name)
    {
        // The expected sets are exact. The gold mimic is not in the second one, so it must have a
        // name other than plain "mimic", although mons_is_mimic counts it with the other four.
        if (name == "rakshasa")
            EXPECT_EQ(types, (std::set<int>{MONS_RAKSHASA, MONS_RAKSHASA_FAKE}));
        else if (name == "mimic")
            EXPECT_EQ(types, (std::set<int>{MONS_WEAPON_MIMIC, MONS_ARMOUR_MIMIC, MONS_SCROLL_MIMIC,
                                            MONS_POTION_MIMIC}));
        else
            EXPECT_EQ(types.size(), 1u) << name;
    }
    // The first of a shared name in table order is the one a name lookup finds.
    EXPECT_LT(monster_type_index[MONS_RAKSHASA], monster_type_index[MONS_RAKSHASA_FAKE]);
    for (int type : {MONS_ARMOUR_MIMIC, MONS_SCROLL_MIMIC, MONS_POTION_MIMIC})
        EXPECT_LT(monster_type_index[MONS_WEAPON_MIMIC], monster_type_index[type]);
}

TEST_F(SpeciesTable, SteamResistanceOnlyWhereTheTableGivesIt)
{
    for (const monster_species_def& row : monster_species_table)
    {
        // The value must be 3 exactly, and 0 elsewhere. That is the level the resistance
        // constructor stores for RESIST_STEAM whatever level it is given, which is why even the
        // test spawner has 3 here beside its many 127s.
        const bool steamy = row.type == MONS_STEAM_DRAGON || row.type == MONS_PALE_DRACONIAN
                            || row.type == MONS_TEST_SPAWNER;
        EXPECT_EQ(row.resists.steam, steamy ? 3 : 0) << row.name;
    }
}

// The lowest draw takes 4 away, so a row with 5 hit dice ends with 1 and a row with 4 would end
// with 0. Higher draws leave more, so testing the lowest is enough.
TEST_F(SpeciesTable, HumanElfAndDraconianHitDiceSurviveTheirRandomAdjustment)
{
    // Placement adds random2(10) - 4, so the row needs at least 5.
    for (int type : {MONS_HUMAN, MONS_ELF, MONS_DRACONIAN})
        EXPECT_GE(species_row(type)->hit_dice - 4, 1) << type;
}

// Checks that hold for any row, whatever its monster. They need no list of exceptions to keep up,
// so a new row is covered as soon as it is in the table.
TEST_F(SpeciesTable, RowsKeepTheirFieldsInRange)
{
    for (const monster_species_def& row : monster_species_table)
    {
        SCOPED_TRACE(row.name);
        EXPECT_LT(row.colour, 16);
        // The program bug counts as an invalid class, yet its own row names it as both genus and
        // species. It is therefore let through by name, while any other invalid type in these
        // fields fails.
        EXPECT_FALSE(invalid_monster_class(row.genus) && row.genus != MONS_PROGRAM_BUG);
        EXPECT_FALSE(invalid_monster_class(row.species) && row.species != MONS_PROGRAM_BUG);
        EXPECT_GE(row.body_size, BODY_TINY);
        EXPECT_LE(row.body_size, BODY_HUGE);
        // Wizards and priests cast; what casts has a book or is given one
        // when it is placed.
        if (row.flags & (MSF_WIZARD | MSF_DIVINE_CASTER))
        {
            EXPECT_TRUE(row.flags & MSF_HAS_SPELLS);
        }
        // The rule runs one way: a row with a book must have the spell flag, but a row with the
        // flag may have no book, because some monsters are given theirs on placement.
        if (row.spellbook != MST_NO_SPELLS)
        {
            EXPECT_TRUE(row.flags & MSF_HAS_SPELLS);
        }
        // What leaves no corpse cannot have a zombie size. The reverse is not demanded: Sigmund
        // has corpse kind 2 and zombie size 0.
        if (!row.corpse_kind)
        {
            EXPECT_EQ(row.zombie_size, ZOMBIE_SIZE_NONE);
        }
        for (const monster_attack_def& a : row.attacks)
        {
            EXPECT_GE(a.type, ATK_NONE);
            EXPECT_LE(a.type, ATK_RANDOM);
            EXPECT_GE(a.flavour, AF_PLAIN);
            EXPECT_LE(a.flavour, AF_STEAL_FOOD);
        }
    }
}

// Shows how a mask and a level become stored fields. By default RESIST_ELEC stores 2, RESIST_ACID
// 3 and a vulnerability -1. A given level replaces the default, with the sign turned for a
// vulnerability: VULN_FIRE at level 2 stores -2. Steam and sticky flame ignore it: steam stays 3
// when 1 is asked for, and sticky flame is 1 when 5 is.
TEST(MonsterResistDef, ConstructorStoresEachBitsLevel)
{
    const struct
    {
        uint32_t mask;
        int16_t level;
        int expected[9]; // elec poison fire steam cold hellfire rot acid sticky_flame
    } cases[] = {
        {VULN_POISON, RESIST_DEFAULT_LEVEL, {0, -1, 0, 0, 0, 0, 0, 0, 0}},
        {RESIST_ELEC, RESIST_DEFAULT_LEVEL, {2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {VULN_ELEC, RESIST_DEFAULT_LEVEL, {-1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {RESIST_STEAM, 1, {0, 0, 0, 3, 0, 0, 0, 0, 0}},
        {RESIST_ACID, RESIST_DEFAULT_LEVEL, {0, 0, 0, 0, 0, 0, 0, 3, 0}},
        {0x40a, RESIST_DEFAULT_LEVEL, {0, 1, 0, 0, -1, 1, 0, 0, 0}},
        {VULN_FIRE | RESIST_COLD, 2, {0, 0, -2, 0, 2, 0, 0, 0, 0}},
        {RESIST_STICKY_FLAME | RESIST_ROT, 5, {0, 0, 0, 0, 0, 0, 5, 0, 1}},
        {0, RESIST_DEFAULT_LEVEL, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const monster_resist_def r(c.mask, c.level);
        const int got[9] = {r.elec,     r.poison, r.fire, r.steam,       r.cold,
                            r.hellfire, r.rot,    r.acid, r.sticky_flame};
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << std::hex << c.mask << " field " << i;
    }
}

// Adding two records adds their levels field by field, so a vulnerability takes away from a
// resistance. Sticky flame has no level to add and is set if either side has it.
TEST(MonsterResistDef, SumAddsLevelsAndOrsStickyFlame)
{
    monster_resist_def mimic = monster_resist_def(0x17);
    // One mask with no level given still yields unequal numbers, because the default for
    // electricity is 2 where poison, fire and cold get 1.
    EXPECT_EQ(mimic.elec, 2);
    EXPECT_EQ(mimic.poison, 1);
    EXPECT_EQ(mimic.fire, 1);
    EXPECT_EQ(mimic.cold, 1);

    const monster_resist_def sum = monster_resist_def(RESIST_COLD, 2)
                                   + monster_resist_def(RESIST_POISON | RESIST_STICKY_FLAME)
                                   + monster_resist_def(VULN_COLD | RESIST_STEAM);
    // The first record gives cold 2, the second 0 and the third -1, which makes 1. Poison comes
    // from the second alone and steam from the third.
    EXPECT_EQ(sum.cold, 1);
    EXPECT_EQ(sum.poison, 1);
    EXPECT_EQ(sum.steam, 3);
    EXPECT_TRUE(sum.sticky_flame);

    monster_resist_def acc(RESIST_FIRE, 2);
    acc += monster_resist_def(RESIST_FIRE);
    // The level of 2 given at the start and the default of 1 for RESIST_FIRE add up to 3, so +=
    // adds to what is there and does not replace it.
    EXPECT_EQ(acc.fire, 3);
    acc.clear();
    EXPECT_EQ(acc.fire, 0);
    EXPECT_FALSE(acc.sticky_flame);
}

// level_of takes a resistance bit, not a field, and returns the level held for it. Five of the
// bits give back the 7 passed to the constructor, steam keeps its fixed 3, and hellfire, rot and
// sticky flame answer 0 for this record.
TEST(MonsterResistDef, LevelOfAnswersOnlyTheListedBits)
{
    const monster_resist_def r(0x6007f, 7);
    EXPECT_EQ(r.level_of(RESIST_ELEC), 7);
    EXPECT_EQ(r.level_of(RESIST_POISON), 7);
    EXPECT_EQ(r.level_of(RESIST_FIRE), 7);
    EXPECT_EQ(r.level_of(RESIST_COLD), 7);
    EXPECT_EQ(r.level_of(RESIST_ACID), 7);
    EXPECT_EQ(r.level_of(RESIST_STEAM), 3);
    EXPECT_EQ(r.level_of(RESIST_HELLFIRE), 0);
    EXPECT_EQ(r.level_of(RESIST_ROT), 0);
    EXPECT_EQ(r.level_of(RESIST_STICKY_FLAME), 0);
}

// Goes through every type number, not just those with rows of their own. The pointer is used
// without a null check because, once the index is built, an unused type reads the program-bug row.
TEST_F(SpeciesTable, DisplayTableCopiesTheRowsGlyphsAndColours)
{
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        const monster_species_def* row = species_row(type);
        // The cast keeps a glyph above 127 positive where char is signed; without it such a glyph
        // would turn negative and never match the value on the left.
        EXPECT_EQ(monster_glyph(type), static_cast<unsigned char>(row->glyph)) << type;
        EXPECT_EQ(monster_colour(type), row->colour) << type;
        // The type field of a display entry is not the entry's own number: it stays at the program
        // bug for all types, so it cannot be used to tell which monster an entry belongs to.
        EXPECT_EQ(monster_display_table[type].type, MONS_PROGRAM_BUG) << type;
    }
}

// An override holds a type, a glyph and a colour, and a 0 in either of the last two leaves that
// part as it was. A space is a real glyph, so the goblin is drawn as ' ' and keeps its colour 7.
TEST_F(SpeciesTable, GlyphOverridesApplyInOrderAndSkipTheProgramBug)
{
    options.mon_glyph_overrides.push_back({MONS_PROGRAM_BUG, 'Q', 3});
    options.mon_glyph_overrides.push_back({MONS_ORC, 0, 9});      // colour only
    options.mon_glyph_overrides.push_back({MONS_GOBLIN, ' ', 0}); // glyph only
    options.mon_glyph_overrides.push_back({MONS_JACKAL, 'j', 4});
    // The second jackal entry builds on the first, not on the row. The row gives 'h' and 6, the
    // first entry makes that 'j' and 4, and this one changes the glyph alone, which leaves 'J' and
    // 4.
    options.mon_glyph_overrides.push_back({MONS_JACKAL, 'J', 0});     // a later override wins
    options.mon_glyph_overrides.push_back({MONS_NO_MONSTER, 'x', 1}); // no such type: skipped
    init_monster_glyphs();

    const struct
    {
        int type;
        int glyph;
        int colour;
    } cases[] = {
        {MONS_PROGRAM_BUG, 'B', 12}, {MONS_ORC, 'o', 9}, {MONS_GOBLIN, ' ', 7},
        {MONS_JACKAL, 'J', 4},       {19, 'B', 12},      {MONS_HYDRA, 'D', 10},
    };
    // Type 19 is in the list because it reads the program bug's values: had the override of
    // MONS_PROGRAM_BUG been applied, unused types could have changed with it.
    for (const auto& c : cases)
    {
        EXPECT_EQ(monster_glyph(c.type), c.glyph) << c.type;
        EXPECT_EQ(monster_colour(c.type), c.colour) << c.type;
    }
    // The rows themselves never change.
    EXPECT_EQ(species_row(MONS_ORC)->colour, 4);

    // Rebuilding after the overrides are gone restores the rows' values.
    options.mon_glyph_overrides.clear();
    // A rebuild has to start from the rows and not from the current display, or the jackal would
    // keep its 'J' and the orc its colour 9.
    init_monster_glyphs();
    EXPECT_EQ(monster_glyph(MONS_JACKAL), 'h');
    EXPECT_EQ(monster_colour(MONS_ORC), 4);
}

// Names some well-known carriers of the flags that sit on many rows, where a full list would be
// long. The sets are samples: a further carrier does not fail here, but it does change the count
// in EveryFlagIsOnTheStatedNumberOfRows.
TEST_F(SpeciesTable, FlagsSitOnTheRowsTheyAreKnownBy)
{
    const struct
    {
        uint32_t flag;
        std::set<int> types;
    } cases[] = {
        {MSF_HAS_SPELLS, {MONS_ANGEL, MONS_DRAGON, MONS_EFREET, MONS_LICH}},
        {MSF_WIZARD, {MONS_ORC_WIZARD, MONS_LICH, MONS_DEEP_ELF_MAGE}},
        {MSF_DIVINE_CASTER,
         {MONS_ORC_PRIEST, MONS_DEEP_ELF_PRIEST, MONS_DRACONIAN_ZEALOT, MONS_MUMMY_PRIEST}},
        {MSF_SKILLED_FIGHTER, {MONS_ORC_WARRIOR, MONS_MINOTAUR, MONS_DEEP_ELF_BLADEMASTER}},
        {MSF_FLYING, {MONS_GIANT_BAT, MONS_KILLER_BEE, MONS_DRAGON}},
        {MSF_FLOATING, {MONS_FIRE_VORTEX, MONS_WRAITH, MONS_GIANT_EYEBALL}},
        {MSF_SEES_INVISIBLE, {MONS_IMP, MONS_ANGEL, MONS_LICH}},
        {MSF_SENSES_INVISIBLE, {MONS_GIANT_BAT, MONS_HOUND, MONS_WOLF}},
        {MSF_TALKS, {MONS_CENTAUR, MONS_GOBLIN, MONS_ORC}},
        {MSF_SHINES, {MONS_FIRE_VORTEX, MONS_ANGEL, MONS_EFREET}},
        {MSF_SMELLS_BLOOD, {MONS_JACKAL, MONS_HOUND, MONS_VAMPIRE, MONS_SHARK}},
        {MSF_COLD_BLOODED, {MONS_SNAKE, MONS_GIANT_LIZARD, MONS_DRACONIAN, MONS_BIG_FISH}},
        {MSF_WARM_BLOODED, {MONS_GIANT_BAT, MONS_CENTAUR, MONS_ORC}},
        {MSF_EVIL_NATURE, {MONS_NECROMANCER, MONS_BOGGART, MONS_ORC_WIZARD}},
        {MSF_UNIQUE, {MONS_SIGMUND, MONS_BORIS, MONS_TIAMAT, MONS_PLAYER_GHOST}},
        {MSF_INCORPOREAL,
         {MONS_FIRE_VORTEX, MONS_GIANT_SPORE, MONS_HUNGRY_GHOST, MONS_AIR_ELEMENTAL,
          MONS_EARTH_ELEMENTAL, MONS_FIRE_ELEMENTAL, MONS_WATER_ELEMENTAL}},
        {MSF_NO_SKELETON, {MONS_KILLER_BEE, MONS_JELLY, MONS_GIANT_SLUG, MONS_GIANT_EYEBALL}},
    };
    for (const auto& c : cases)
    {
        // Collected once per flag, so the whole table is not searched again for each type in the
        // sample.
        const std::set<int> have = types_with_flag(c.flag);
        for (int type : c.types)
            EXPECT_TRUE(have.count(type)) << std::hex << c.flag << std::dec << " on " << type;
    }
}

TEST_F(SpeciesTable, FamiliesGrowStrongerRankByRank)
{
    // Each later rank of a family is met deeper and has more hit dice.
    const std::vector<std::vector<int>> ladders = {
        {MONS_ORC, MONS_ORC_WARRIOR, MONS_ORC_KNIGHT, MONS_ORC_WARLORD},
        {MONS_JACKAL, MONS_HOUND, MONS_WARG},
        {MONS_KOBOLD, MONS_BIG_KOBOLD, MONS_KOBOLD_DEMONOLOGIST},
        {MONS_DEEP_ELF_SOLDIER, MONS_DEEP_ELF_FIGHTER, MONS_DEEP_ELF_KNIGHT,
         MONS_DEEP_ELF_BLADEMASTER},
        {MONS_IMP, MONS_RED_DEVIL, MONS_TORMENTOR, MONS_REAPER, MONS_FIEND},
        {MONS_TROLL, MONS_ROCK_TROLL, MONS_IRON_TROLL},
        {MONS_CENTAUR, MONS_CENTAUR_WARRIOR},
        {MONS_YAKTAUR, MONS_YAKTAUR_CAPTAIN},
        {MONS_SMALL_ZOMBIE, MONS_LARGE_ABOMINATION},
        {MONS_WIGHT, MONS_WRAITH, MONS_SHADOW_WRAITH},
        {MONS_MUMMY, MONS_GUARDIAN_MUMMY, MONS_GREATER_MUMMY},
        {MONS_LICH, MONS_ANCIENT_LICH},
        {MONS_STEAM_DRAGON, MONS_DRAGON, MONS_SHADOW_DRAGON, MONS_GOLDEN_DRAGON},
        {MONS_OGRE, MONS_HILL_GIANT, MONS_STONE_GIANT, MONS_TITAN},
        {MONS_TERENCE, MONS_BLORK_THE_ORC, MONS_URUG, MONS_NORBERT, MONS_FREDERICK, MONS_MARGERY},
    };
    // Comparing each rank with the one before it is enough to order the whole ladder. The
    // comparison is strict, so equal hit dice fail: the jackal has 1, so the hound needs at least
    // 2 and the warg at least 3. Raising one rank may mean raising all those after it.
    for (const auto& ladder : ladders)
        for (size_t i = 1; i < ladder.size(); ++i)
            EXPECT_LT(species_row(ladder[i - 1])->hit_dice, species_row(ladder[i])->hit_dice)
                << species_row(ladder[i - 1])->name << " before " << species_row(ladder[i])->name;

    // The first levels' vermin are weak; the deepest are not.
    for (int type : {MONS_RAT, MONS_JACKAL, MONS_GOBLIN, MONS_KOBOLD, MONS_GIANT_NEWT,
                     MONS_GIANT_BAT, MONS_GIANT_COCKROACH})
        EXPECT_LE(species_row(type)->hit_dice, 2) << type;
    // Fixed bounds back up the ladders, which compare ranks with each other and would still pass
    // if a whole family were made weaker or stronger together.
    for (int type : {MONS_ANCIENT_LICH, MONS_GOLDEN_DRAGON, MONS_TITAN, MONS_TIAMAT,
                     MONS_SERPENT_OF_HELL, MONS_PIT_FIEND})
        EXPECT_GE(species_row(type)->hit_dice, 18) << type;
}

TEST_F(SpeciesTable, TypeFlagsAndMimics)
{
    // Fungi and plants are scenery; an ant is not; a type without a row has
    // no flags.
    EXPECT_TRUE(mons_type_flag(MONS_FUNGUS, MSF_INERT));
    EXPECT_TRUE(mons_type_flag(MONS_PLANT, MSF_INERT));
    EXPECT_FALSE(mons_type_flag(MONS_GIANT_ANT, MSF_INERT));
    // Numbers just outside the range, -1 and NUM_MONSTERS, must answer false and not read a row,
    // so callers may pass such a type without checking it first.
    EXPECT_FALSE(mons_type_flag(-1, MSF_INERT));
    EXPECT_FALSE(mons_type_flag(NUM_MONSTERS, MSF_INERT));
    // The five mimics, and the types on either side of them.
    for (int type : {MONS_GOLD_MIMIC, MONS_WEAPON_MIMIC, MONS_ARMOUR_MIMIC, MONS_SCROLL_MIMIC,
                     MONS_POTION_MIMIC})
        EXPECT_TRUE(mons_is_mimic(type)) << type;
    // The neighbours on both sides must not count as mimics, which catches a range check that
    // reaches one type too far at either end. It relies on the gold mimic having the lowest number
    // of the five and the potion mimic the highest.
    EXPECT_FALSE(mons_is_mimic(MONS_GOLD_MIMIC - 1));
    EXPECT_FALSE(mons_is_mimic(MONS_POTION_MIMIC + 1));
}
