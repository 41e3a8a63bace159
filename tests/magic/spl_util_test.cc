// The spell table read against its columns, the start-up checks of its
// rows, the per-spell queries, the lookups by name, and the memorised
// spells with their letters.
#include "magic/spl-util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/stuff.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/spell_table.h"
#include "player/player.h"
#include "player/skills2.h"
#include "chronicle/notes.h"

namespace
{
// The spells of each column value, as the table's column lists give them;
// "a to b" ranges are written out by `span`.
std::vector<int> span(int from, int to)
{
    // Both ends are included, so span(175, 197) gives 23 numbers. A start above the end gives an
    // empty list.
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
{
    // The first list arrives by value, so appending changes a copy and brace lists or the result
    // of another join can be passed in. Duplicates are kept, which does no harm because the lists
    // are only asked whether they contain a spell.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool listed(const std::vector<int>& list, int spell)
{
    return std::find(list.begin(), list.end(), spell) != list.end();
}

int schools_of_text(const std::string& text)
{
    // "none" marks a row without schools. It has to return before the lookup, because a part that
    // comes back as 0 from there counts as a failure.
    if (text == "none")
        return 0;
    // Collects one bit for each part between slashes: "Conj/Fire/Erth" is looked up three times
    // and the three answers are combined.
    int bits = 0;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '/'))
    {
        // school_by_name answers 0 for a text it can't place. The check doesn't stop the function,
        // so a misspelt part is reported by name and the remaining parts are still read.
        const int bit = school_by_name(part);
        EXPECT_NE(0, bit) << part;
        bits |= bit;
    }
    return bits;
}

// The expected identity of one table row, looked up by its id and not by its place, so the order
// of this list need not follow the table's.
struct named_row
{
    int id;
    const char* name;
    int level;
    // Short school names separated by slashes, or "none"; schools_of_text turns them into the bits
    // the table holds.
    const char* schools;
};

// Identifier, name, level and schools of every row.
// clang-format off
const named_row named_rows[] = {
    {0, "nonexistent spell", 1, "none"}, {1, "Identify", 6, "Divn"},
    {2, "Teleport Self", 5, "Tloc"}, {3, "Cause Fear", 5, "Ench"},
    {4, "Remove Curse", 5, "Ench"}, {5, "Magic Dart", 1, "Conj"},
    {6, "Fireball", 6, "Conj/Fire"}, {7, "Apportation", 1, "Tloc"},
    {8, "Delayed Fireball", 7, "Conj/Fire"}, {9, "Striking", 1, "none"},
    {10, "Conjure Flame", 3, "Conj/Fire"}, {11, "Dig", 4, "Trmt/Erth"},
    {12, "Bolt of Fire", 6, "Conj/Fire"}, {13, "Bolt of Cold", 6, "Conj/Ice"},
    {14, "Lightning Bolt", 5, "Conj/Air"}, {15, "Bolt of Magma", 5, "Conj/Fire/Erth"},
    {16, "Polymorph Other", 5, "Trmt"}, {17, "Slow", 3, "Ench"}, {18, "Haste", 6, "Ench"},
    {19, "Paralyse", 4, "Ench"}, {20, "Confuse", 3, "Ench"}, {21, "Invisibility", 6, "Ench"},
    {22, "Throw Flame", 2, "Conj/Fire"}, {23, "Throw Frost", 2, "Conj/Ice"},
    {24, "Controlled Blink", 7, "Tloc"}, {25, "Freezing Cloud", 7, "Conj/Ice/Air"},
    {26, "Mephitic Cloud", 3, "Conj/Pois/Air"}, {27, "Ring of Flames", 8, "Ench/Fire"},
    {28, "Venom Bolt", 5, "Conj/Pois"}, {29, "Duvadi's Toxic Radiance", 4, "Pois"},
    {30, "Teleport Other", 4, "Tloc"}, {31, "Minor Healing", 2, "Holy"},
    {32, "Major Healing", 6, "Holy"}, {33, "Death's Door", 8, "Ench/Necr"},
    {34, "Selective Amnesia", 4, "Ench"}, {35, "Mass Confusion", 6, "Ench"},
    {36, "Smiting", 4, "none"}, {37, "Detect Curse", 3, "Divn"},
    {38, "Summon Small Mammals", 1, "Summ"}, {39, "Abjuration", 3, "Summ"},
    {40, "Summon Scorpions", 4, "Summ/Pois"}, {41, "Levitation", 2, "Ench/Air"},
    {42, "Bolt of Draining", 6, "Conj/Necr"}, {43, "Viradev's Crystal Spear", 8, "Conj/Erth"},
    {44, "Bolt of Inaccuracy", 3, "Conj"}, {45, "Poisonous Cloud", 6, "Conj/Pois/Air"},
    {46, "Fire Storm", 9, "Conj/Fire"}, {47, "Detect Traps", 2, "Divn"},
    {48, "Blink", 2, "Tloc"}, {49, "Vudoredare's Mystic Blast", 4, "Conj"},
    {50, "Summon Swarm", 6, "Summ"}, {51, "Summon Horrible Things", 8, "Summ"},
    {52, "Enslavement", 4, "Ench"}, {53, "Magic Mapping", 4, "Divn/Erth"},
    {54, "Animate Dead", 4, "Necr"}, {55, "Pain", 1, "Necr"}, {56, "Extension", 5, "Ench"},
    {57, "Control Undead", 6, "Ench/Necr"}, {58, "Animate Skeleton", 1, "Necr"},
    {59, "Vampiric Draining", 3, "Necr"}, {60, "Summon Wraiths", 7, "Necr/Summ"},
    {61, "Detect Items", 2, "Divn"}, {62, "Zidarave's Revivification", 5, "Necr"},
    {63, "Freeze", 1, "Ice"}, {64, "Summon Elemental", 4, "Summ"},
    {65, "Vadadar's Refrigeration", 5, "Ice"}, {66, "Sticky Flame", 4, "Conj/Fire"},
    {67, "Summon Ice Beast", 5, "Ice/Summ"}, {68, "Vadadar's Armour", 3, "Ench/Ice"},
    {69, "Call Imp", 3, "Summ"}, {70, "Repel Missiles", 2, "Ench/Air"},
    {71, "Berserker Rage", 3, "Ench"}, {72, "Dispel Undead", 4, "Necr"},
    {73, "Fulsome Distillation", 1, "Trmt/Necr"}, {74, "Poison Arrow", 6, "Conj/Pois"},
    {75, "Twisted Resurrection", 5, "Necr"}, {76, "Regeneration", 3, "Ench/Necr"},
    {77, "Bone Shards", 3, "Necr"}, {78, "Banishment", 4, "Tloc"},
    {79, "Vudodero's Degeneration", 5, "Trmt/Necr"}, {80, "Sting", 1, "Conj/Pois"},
    {81, "Sublimation of Blood", 2, "Necr"}, {82, "Tukima's Dance", 3, "Ench"},
    {83, "Hellfire", 9, "Conj/Fire"}, {84, "Summon Demon", 5, "Summ"},
    {85, "Demonic Horde", 6, "Summ"}, {86, "Summon Greater Demon", 7, "Summ"},
    {87, "Corpse Rot", 2, "Necr"}, {88, "Tukima's Vorpal Blade", 2, "Ench"},
    {89, "Fire Brand", 2, "Ench/Fire"}, {90, "Freezing Aura", 2, "Ench/Ice"},
    {91, "Lethal Infusion", 2, "Ench/Necr"}, {92, "Bolt of Iron", 6, "Conj/Erth"},
    {93, "Stone Arrow", 3, "Conj/Erth"}, {94, "Stonemail", 6, "Ench/Erth"},
    {95, "Shock", 1, "Conj/Air"}, {96, "Swiftness", 2, "Ench/Air"},
    {97, "Flight", 4, "Ench/Air"}, {98, "Insulation", 4, "Ench/Air"},
    {99, "Detect Creatures", 2, "Divn"}, {100, "Cure Poison", 2, "Pois"},
    {101, "Control Teleport", 4, "Ench/Tloc"}, {102, "Poison Ammunition", 4, "Ench/Pois"},
    {103, "Poison Weapon", 2, "Ench/Pois"}, {104, "Resist Poison", 4, "Ench/Pois"},
    {105, "Projected Noise", 2, "Ench"}, {106, "Alter Self", 7, "Trmt"},
    {107, "Debugging Ray", 7, "Conj"}, {108, "Recall", 3, "Summ/Tloc"},
    {109, "Portal", 7, "Tloc"}, {110, "Agony", 5, "Necr"},
    {111, "Spider Form", 3, "Trmt/Pois"}, {112, "Disrupt", 1, "Trmt"},
    {113, "Disintegrate", 6, "Trmt"}, {114, "Blade Hands", 5, "Trmt"},
    {115, "Statue Form", 6, "Trmt/Erth"}, {116, "Ice Form", 4, "Ice/Trmt"},
    {117, "Dragon Form", 8, "Fire/Trmt"}, {118, "Necromutation", 8, "Trmt/Necr"},
    {119, "Death Channel", 9, "Necr"}, {120, "Symbol of Torment", 6, "Necr"},
    {121, "Deflect Missiles", 6, "Ench/Air"}, {122, "Ice Bolt", 4, "Conj/Ice"},
    {123, "Ice Storm", 9, "Conj/Ice"}, {124, "Airstrike", 4, "Air"},
    {125, "Shadow Creatures", 5, "Summ"}, {126, "Confusing Touch", 1, "Ench"},
    {127, "Sure Blade", 2, "Ench"}, {128, "Flame Tongue", 1, "Conj/Fire"},
    {129, "Passwall", 3, "Trmt/Erth"}, {130, "Ignite Poison", 6, "Fire/Trmt"},
    {131, "Sticks to Snakes", 2, "Trmt/Summ"}, {132, "Call Canine Familiar", 3, "Summ"},
    {133, "Summon Dragon", 9, "Fire/Summ"}, {134, "Tame Beasts", 5, "Ench"},
    {135, "Ensorcelled Hibernation", 2, "Ench/Ice"},
    {136, "Metabolic Englaciation", 7, "Ench/Ice"}, {137, "Detect Secret Doors", 1, "Divn"},
    {138, "See Invisible", 4, "Ench/Divn"}, {139, "Forescry", 5, "Divn"},
    {140, "Summon Butterflies", 1, "Summ"}, {141, "Warp Weapon", 7, "Ench/Tloc"},
    {142, "Silence", 5, "Ench/Air"}, {143, "Shatter", 9, "Trmt/Erth"},
    {144, "Dispersal", 7, "Tloc"}, {145, "Static Discharge", 4, "Conj/Air"},
    {146, "Corona", 1, "Ench"}, {147, "Zidarura's Intoxication", 4, "Trmt/Pois"},
    {148, "Evaporate", 2, "Fire/Trmt"}, {149, "Lee's Rapid Deconstruction", 5, "Trmt/Erth"},
    {150, "Sandblast", 1, "Trmt/Erth"}, {151, "Maxwell's Silver Hammer", 2, "Trmt/Erth"},
    {152, "Condensation Shield", 4, "Ice/Trmt"}, {153, "Stoneskin", 2, "Trmt/Erth"},
    {154, "Simulacrum", 6, "Ice/Necr"}, {155, "Conjure Ball Lightning", 7, "Conj/Air"},
    {156, "Chain Lightning", 8, "Conj/Air"}, {157, "Excruciating Wounds", 5, "Ench/Necr"},
    {158, "Portal Projectile", 2, "Tloc"}, {159, "Summon Ugly Thing", 5, "Summ"},
    {160, "Petrify", 4, "Ench/Erth"}, {175, "Hellfire Burst", 9, "Conj/Fire"},
    {176, "Vampire Summon", 3, "Summ"}, {177, "Brain Feed", 3, "Necr"},
    {178, "Rakshasa Summon", 3, "Necr/Summ"}, {179, "Steam Ball", 4, "Conj/Fire"},
    {180, "Summon Ufetubus", 4, "Summ"}, {181, "Summon Beast", 4, "Summ"},
    {182, "Energy Bolt", 4, "Conj"}, {183, "Poison Splash", 2, "Pois"},
    {184, "Summon Undead", 7, "Necr/Summ"}, {185, "Cantrip", 1, "none"},
    {186, "Quicksilver Bolt", 5, "Conj"}, {187, "Metal Splinters", 5, "Conj"},
    {188, "Miasma", 6, "Conj/Necr"}, {189, "Summon Drakes", 6, "Summ"},
    {190, "Blink Other", 2, "Tloc"}, {191, "Summon Mushrooms", 4, "Summ"},
    {192, "Acid Splash", 5, "Conj"}, {193, "Sticky Flame Splash", 4, "Conj/Fire"},
    {194, "Fire Breath", 5, "Conj/Fire"}, {195, "Cold Breath", 5, "Conj/Ice"},
    {196, "Draconian Breath", 8, "Conj"}, {197, "Summon Water Elementals", 5, "Summ"},
};
// clang-format on

struct flag_column
{
    // A single flag and the spells expected to carry it. A spell may stand in several columns; one
    // that stands in none is expected to have no flags at all.
    unsigned flag;
    std::vector<int> spells;
};

// clang-format off
const flag_column flag_columns[] = {
    {SPFLAG_AIM_PATH, {5, 6, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26, 28, 30, 42, 43, 44, 49, 52, 55, 66, 72, 74, 77, 78, 79, 80, 83, 92, 93, 95, 107, 110, 112, 113, 122, 123, 128, 135, 146, 148, 150, 160, 175, 179, 182, 183, 186, 187, 188, 190, 192, 193, 194, 195, 196}},
    {SPFLAG_AIM_SPOT, {36, 124, 158, 177}},
    {SPFLAG_AIM_SQUARE, {7, 10, 25, 45, 46, 149}},
    {SPFLAG_AIM_DIRECTION, {59, 63}},
    {SPFLAG_BENEFICIAL, {18, 21, 31, 32, 88, 89, 90, 91, 100, 101, 102, 103, 104, 111, 114, 115, 116, 117, 118, 119, 121, 127, 138, 139, 141, 151, 152, 153, 157}},
    {SPFLAG_INDIFFERENT, {11, 39, 54, 87}},
    {SPFLAG_OTHERS_ONLY, {7, 10, 11, 16, 30, 36, 52, 59, 63, 79, 110, 113, 124, 128, 135, 146, 150}},
    {SPFLAG_UNHOLY_MAGIC, {51, 69, 78, 83, 84, 85, 86, 125, 175, 176, 177, 178, 180, 181}},
    {SPFLAG_MAPPING, {47, 53, 61, 99}},
    {SPFLAG_GETAWAY, {2, 24, 30, 39, 48, 109, 129, 144, 190}},
    {SPFLAG_RESTORATIVE, {31, 32, 100}},
    {SPFLAG_AREA_EFFECT, {3, 25, 26, 27, 29, 35, 39, 45, 46, 54, 65, 87, 120, 123, 130, 134, 136, 142, 143, 144, 145, 148, 156}},
    {SPFLAG_COMBAT, {9, 29, 38, 40, 50, 51, 55, 59, 60, 63, 64, 67, 69, 84, 85, 86, 88, 89, 90, 91, 102, 103, 112, 114, 124, 127, 130, 131, 141, 150, 151, 157, 158}},
    {SPFLAG_CARD_EFFECT, {113}},
    {SPFLAG_MONSTER_ONLY, join({19, 31, 32, 83}, span(175, 197))},
    {SPFLAG_NATURAL, {183, 192, 193, 194, 195, 196}},
    {SPFLAG_AUDIBLE, {183, 192, 193, 194, 195, 196}},
    {SPFLAG_TESTING, {0, 107}},
    {SPFLAG_IN_DEVELOPMENT, {112}},
};
// clang-format on

struct value_column
{
    // The value that replaces the default for the listed spells. A spell belongs in one list at
    // most, since a later column would overwrite an earlier one.
    int value;
    std::vector<int> spells;
};

// Power caps; every other row 200.
const value_column cap_column[] = {
    {0, join(join({0,  1,  2,  4,   8,   24,  29,  31,  32,  34,  37,  48,  54,
                   58, 71, 87, 102, 103, 105, 106, 108, 109, 120, 125, 141, 147},
                  span(176, 192)),
             span(194, 197))},
    {25, {5, 9, 55, 63, 80, 95, 112}},
    {40, {128}},
    {45, {53}},
    {50, {22, 23, 47, 61, 73, 93, 150, 158}},
    {56, {135}},
    {60, {99}},
    {80, {38}},
    {100, {10, 49, 66, 72, 107, 122, 193}},
    {150, {41}},
    {1000, {7, 44}},
};

// Here both bounds come from the same column, so a spell whose range grows with power has a column
// with unequal bounds, such as 5 to 12 for Lightning Bolt (14).
struct range_column
{
    int min_range, max_range;
    std::vector<int> spells;
};

// Ranges; every other row -1 to -1.
const range_column range_columns[] = {
    {1, 1, {59, 63, 150}},
    {1, 4, {128}},
    {4, 4, {10, 43}},
    {5, 5, {9, 15, 26, 49, 66, 72, 92, 93, 187, 193}},
    {5, 12, {14}},
    {6, 6, {6, 12, 25, 28, 42, 45, 46, 55, 77, 113, 122, 123, 148, 188, 194, 195}},
    {7, 7, {13, 22, 44, 74, 80, 83, 112, 179, 183}},
    {8, 8, {3,  5,   7,   11,  16,  17,  18,  19,  20,  21,  23,  30,  31,  32,  36,  52,  78, 79,
            95, 105, 107, 110, 124, 135, 146, 149, 158, 160, 175, 177, 182, 186, 190, 192, 196}},
};

// The spells whose needs_tracer must be true. The row test compares both ways, so a spell left out
// of this list must have it false.
const std::vector<int> traced =
    join({5,  6,  9,   12,  13,  14,  15,  16,  17,  19,  20,  22,  23,  25,  26,  28,  29,  30,
          42, 43, 44,  45,  46,  49,  52,  55,  57,  65,  66,  72,  74,  77,  78,  80,  83,  92,
          93, 95, 113, 122, 123, 135, 146, 148, 150, 160, 175, 179, 182, 183, 186, 187, 188, 190},
         span(192, 196));

// The spells whose utility mark must be true; as with the tracer list, leaving a spell out asserts
// that its mark is false.
const std::vector<int> utility = join(
    join({1,  2,  4,  8,  11, 18, 21, 24, 31, 32, 34, 37, 41,  47,  48,  53,  54,  56,  58,  61, 62,
          73, 75, 76, 81, 88, 89, 90, 91, 94, 96, 97, 98, 100, 101, 102, 103, 104, 108, 109, 111},
         span(114, 119)),
    {121, 127, 129, 137, 138, 139, 141, 151, 152, 153});

// Walks the table row by row instead of going through the spell index, so the column checks don't
// depend on that index being right. Returns null when no row has the id.
const spell_data* row_of(int id)
{
    for (int r = 0; r < spell_table_rows; ++r)
        if (spell_table[r].id == id)
            return &spell_table[r];
    return nullptr;
}
} // namespace

TEST(SpellTable, EveryRowMatchesItsColumns)
{
    // Ids 0 to 160 make 161 rows and ids 175 to 197 make 23, together 184. A new spell needs this
    // number, the one below and the column lists changed together.
    ASSERT_EQ(184, spell_table_rows);
    // The empty spell has id 0 but stands in the last row, so a row's position must not be taken
    // for its id.
    EXPECT_EQ(SPELL_NO_SPELL, spell_table[spell_table_rows - 1].id);
    // The expected list is as long as the table and its ids are all different. As each of them
    // must be found below, the table can have neither a repeated id nor a row that goes unchecked.
    ASSERT_EQ(184u, std::size(named_rows));

    for (const named_row& named : named_rows)
    {
        // Adds the spell's id to each failure message in this round of the loop, since the
        // comparisons below don't name the spell themselves.
        SCOPED_TRACE(named.id);
        const spell_data* row = row_of(named.id);
        // This one must end the test when it fails, because the row is dereferenced right after
        // it.
        ASSERT_NE(nullptr, row);
        EXPECT_STREQ(named.name, row->name);
        EXPECT_EQ(named.level, row->level);
        EXPECT_EQ(schools_of_text(named.schools), row->schools);

        // Rebuilds the whole flag word from the columns. Dig (11) is listed under the path,
        // indifferent and others-only flags, so its word is those three combined.
        unsigned flags = 0;
        for (const flag_column& column : flag_columns)
            if (listed(column.spells, named.id))
                flags |= column.flag;
        // The words are compared as a whole, so a flag too many in the table fails just like a
        // missing one.
        EXPECT_EQ(flags, row->flags);

        // Starts from the default and is replaced when a column lists the spell: Flame Tongue
        // (128) ends at 40, while Fireball (6) is in no column and keeps 200.
        int cap = 200;
        for (const value_column& column : cap_column)
            if (listed(column.spells, named.id))
                cap = column.value;
        EXPECT_EQ(cap, row->power_cap);

        // A spell in no range column keeps -1 for both bounds, which is how the table marks a
        // spell without a range.
        int min_range = -1, max_range = -1;
        for (const range_column& column : range_columns)
            if (listed(column.spells, named.id))
            {
                min_range = column.min_range;
                max_range = column.max_range;
            }
        EXPECT_EQ(min_range, row->min_range);
        EXPECT_EQ(max_range, row->max_range);

        // Three spells carry an extra noise amount; all the others must have 0. spell_noise is
        // tested further down with the same three.
        const int noise_mod = named.id == SPELL_SMITING         ? 4
                              : named.id == SPELL_POISON_SPLASH ? 2
                              : named.id == SPELL_CANTRIP       ? 1
                                                                : 0;
        EXPECT_EQ(noise_mod, row->noise_mod);
        EXPECT_EQ(listed(traced, named.id), row->needs_tracer);
        EXPECT_EQ(listed(utility, named.id), row->utility);
    }

    const struct
    {
        int spell;
        const char* prompt;
    } prompts[] = {
        {SPELL_APPORTATION, "Pull items from where?"},
        {SPELL_CONJURE_FLAME, "Where would you like to place the cloud?"},
        {SPELL_FREEZING_CLOUD, "Where do you want to put it?"},
        {SPELL_POISONOUS_CLOUD, "Where do you want to put it?"},
        {SPELL_SMITING, "Smite whom?"},
        {SPELL_FIRE_STORM, "Where?"},
        {SPELL_LEES_RAPID_DECONSTRUCTION, "Fragment what (e.g. a wall or monster)?"},
    };
    // Counts the rows that have a prompt at all. The loop over the list can't notice an eighth
    // prompt in the table, but this total does.
    int with_prompt = 0;
    for (int r = 0; r < spell_table_rows; ++r)
        with_prompt += spell_table[r].target_prompt != nullptr;
    EXPECT_EQ(7, with_prompt);
    for (const auto& p : prompts)
        EXPECT_STREQ(p.prompt, spell_target_prompt(p.spell)) << p.spell;
}

TEST(SpellTable, ValidSpellsAndTheEmptyRow)
{
    // Starts one below the first id and ends one past the last, so the query must answer false for
    // numbers outside the table's range instead of failing an assertion.
    for (int spell = -1; spell <= NUM_SPELLS; ++spell)
    {
        // Two kinds of number inside the range are not valid: 0, which has a row but stands for no
        // spell, and 161 to 174, which have no row.
        const bool valid = spell >= 1 && spell < NUM_SPELLS && (spell < 161 || spell > 174);
        EXPECT_EQ(valid, is_valid_spell(spell)) << spell;
    }
    // The empty spell is not valid, yet its name and level can still be read, because it has a row
    // of its own.
    EXPECT_STREQ("nonexistent spell", spell_name_of(SPELL_NO_SPELL));
    EXPECT_EQ(1, spell_level_of(SPELL_NO_SPELL));
    // The cost in magic points equals the spell's level, which is 6 for Fireball.
    EXPECT_EQ(6, spell_mp_cost(SPELL_FIREBALL));
    EXPECT_TRUE(spell_tracer_explosion_only(SPELL_FIRE_STORM));
    EXPECT_TRUE(spell_tracer_explosion_only(SPELL_HELLFIRE_BURST));
    EXPECT_FALSE(spell_tracer_explosion_only(SPELL_FIREBALL));
}

TEST(SpellTable, TheSpellsThatNeedLivingBlood)
{
    // The complete list: the loop below runs over all ids from 0, including those without a row,
    // and expects false for whatever is not named here.
    const std::vector<int> blood = {SPELL_BERSERKER_RAGE, SPELL_CURE_POISON, SPELL_RESIST_POISON,
                                    SPELL_ALTER_SELF,     SPELL_SPIDER_FORM, SPELL_BLADE_HANDS,
                                    SPELL_STATUE_FORM,    SPELL_ICE_FORM,    SPELL_DRAGON_FORM,
                                    SPELL_TAME_BEASTS,    SPELL_STONESKIN};
    for (int spell = 0; spell < NUM_SPELLS; ++spell)
    {
        const bool expected = std::count(blood.begin(), blood.end(), spell) > 0;
        EXPECT_EQ(expected, spell_needs_living_blood(spell)) << spell;
    }
}

using SpellTableDeathTest = testing::Test;

TEST(SpellTableDeathTest, BadRowsStopStartUpWithTheirMessage)
{
    // A row that passes all the checks, with the values the columns above give for Magic Dart.
    // Each bad case changes as little of it as it can, so the message can be traced to that
    // change.
    const spell_data good = {SPELL_MAGIC_DART,
                             "Magic Dart",
                             SPTYP_CONJURATION,
                             SPFLAG_AIM_PATH,
                             1,
                             25,
                             8,
                             8,
                             0,
                             nullptr,
                             true,
                             false};
    struct bad_row
    {
        spell_data row;
        // Searched for as a regular expression in what the child process writes to its error
        // output, so a message with special characters would need escaping.
        std::string message;
    };
    std::vector<bad_row> cases;
    // Takes a copy of the good row, lets the given function change it and returns it; the good row
    // itself stays as it is for the next case.
    auto with = [&good](auto change)
    {
        spell_data row = good;
        change(row);
        return row;
    };
    // NUM_SPELLS is the first id past the end and -1 the last one before the start. The "#1" in
    // the messages is the row's position, counted from 0, not its id.
    cases.push_back({with([](spell_data& r) { r.id = NUM_SPELLS; }),
                     "spell #1 has invalid id " + std::to_string(NUM_SPELLS)});
    cases.push_back({with([](spell_data& r) { r.id = -1; }), "spell #1 has invalid id -1"});
    // An empty name and a null one must give the same message, so the null has to be caught before
    // the text is read.
    cases.push_back({with([](spell_data& r) { r.name = ""; }), "spell #1, id 5 has no name"});
    cases.push_back({with([](spell_data& r) { r.name = nullptr; }), "spell #1, id 5 has no name"});
    // Levels 1 to 9 are accepted; 0 and 10 are the nearest values on either side.
    cases.push_back(
        {with([](spell_data& r) { r.level = 0; }), "spell 'Magic Dart' has invalid level 0"});
    cases.push_back(
        {with([](spell_data& r) { r.level = 10; }), "spell 'Magic Dart' has invalid level 10"});
    // The good row's maximum is 8, so raising the minimum alone to 9 turns the range around.
    cases.push_back({with([](spell_data& r) { r.min_range = 9; }),
                     "spell 'Magic Dart' has min_range larger than max_range"});
    // Equal bounds get past the check on their order. The row is refused because it has an aiming
    // flag, and such a spell needs a real range; -1 and 0 both fail that.
    cases.push_back({with([](spell_data& r) { r.min_range = r.max_range = -1; }),
                     "targeted/directed spell 'Magic Dart' has invalid range"});
    cases.push_back({with([](spell_data& r) { r.min_range = r.max_range = 0; }),
                     "targeted/directed spell 'Magic Dart' has invalid range"});
    // The checks run in their order: an invalid level is named before the
    // range.
    cases.push_back({with(
                         [](spell_data& r)
                         {
                             r.level = 0;
                             r.min_range = 9;
                         }),
                     "spell 'Magic Dart' has invalid level 0"});

    for (const bad_row& c : cases)
    {
        // The table's own first row goes in front, so the bad row is number 1 and a sound row is
        // passed over before the fault is met.
        const spell_data rows[] = {spell_table[0], c.row};
        int index[NUM_SPELLS];
        // The call runs in a child process, which must end with exit code 1 and print the message;
        // the test program itself goes on to the next case.
        EXPECT_EXIT(build_spell_index(rows, 2, index), testing::ExitedWithCode(1), c.message)
            << c.message;
    }

    // A range that is not needed without a targeting flag.
    spell_data untargeted = good;
    // With the flags gone, the same -1 bounds that were refused above are accepted.
    untargeted.flags = 0;
    untargeted.min_range = untargeted.max_range = -1;
    int index[NUM_SPELLS];
    build_spell_index(&untargeted, 1, index);
    // The index maps a spell's id to its row number. Magic Dart is the single row here, so it gets
    // 0, and Fireball, which has no row, gets -1. The array was not filled beforehand, so
    // build_spell_index has to write the -1 entries too.
    EXPECT_EQ(0, index[SPELL_MAGIC_DART]);
    EXPECT_EQ(-1, index[SPELL_FIREBALL]);
}

TEST(SpellTableDeathTest, MisuseFailsAnAssertion)
{
    // The expected texts are parts of the asserted conditions, so rewording a condition in the
    // code means changing it here as well.
    EXPECT_DEATH(spell_name_of(NUM_SPELLS), "spell >= 0 && spell < NUM_SPELLS");
    EXPECT_DEATH(spell_level_of(-1), "spell >= 0 && spell < NUM_SPELLS");
    // 165 is within the bounds and passes the first assertion, but it lies in the gap from 161 to
    // 174 and is stopped by the check on its index entry.
    EXPECT_DEATH(spell_flags_of(165), "index != -1");
    EXPECT_DEATH(spell_for_letter('1'), "isalpha");
    // '@' comes directly before 'A' in ASCII, so it is the nearest character that must be refused.
    EXPECT_DEATH(spell_letter_to_slot('@'), "isalpha");
}

TEST(SpellLookups, ByName)
{
    const struct
    {
        const char* text;
        // When false, the whole name must match apart from its case, so "magic" finds nothing;
        // when true, a piece of the name is enough.
        bool partial;
        // When several names contain the text, the highest id is expected: "bolt" is in Energy
        // Bolt (182) and Quicksilver Bolt (186) and gives 186. An empty text gives no spell even
        // with partial matching, though it is a part of any name.
        int spell;
    } cases[] = {
        {"magic dart", false, SPELL_MAGIC_DART},
        {"MAGIC Dart", false, SPELL_MAGIC_DART},
        {"magic", false, SPELL_NO_SPELL},
        {"", false, SPELL_NO_SPELL},
        {"", true, SPELL_NO_SPELL},
        {"nonexistent spell", false, SPELL_NO_SPELL},
        {"bolt", true, SPELL_QUICKSILVER_BOLT},
        {"ice bolt", true, SPELL_ICE_BOLT},
        {"Ice Bolt", true, SPELL_ICE_BOLT},
        {"fire", true, SPELL_FIRE_BREATH},
        {"zzz", true, SPELL_NO_SPELL},
        {"lee's rapid", true, SPELL_LEES_RAPID_DECONSTRUCTION},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.spell, spell_by_name(c.text, c.partial)) << c.text << " " << c.partial;
}

TEST(SpellLookups, SchoolsByNameAndTheirNames)
{
    const struct
    {
        const char* text;
        // 0 means that no single school was found. "trans" begins both Translocation and
        // Transmutation, so it gives 0 just like "xyz", while "ear" fits Earth alone.
        int school;
    } cases[] = {
        {"conj", SPTYP_CONJURATION},
        {"Conjuration", SPTYP_CONJURATION},
        {"ice", SPTYP_ICE},
        {"necro", SPTYP_NECROMANCY},
        {"ear", SPTYP_EARTH},
        {"trans", 0},
        {"tion", 0},
        {"rndm", SPTYP_RANDOM},
        {"Random", SPTYP_RANDOM},
        {"holy", SPTYP_HOLY},
        {"air", SPTYP_AIR},
        {"xyz", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.school, school_by_name(c.text)) << c.text;

    EXPECT_STREQ("Trmt", school_short_name(SPTYP_TRANSMUTATION));
    EXPECT_STREQ("Rndm", school_short_name(SPTYP_RANDOM));
    // The name lookups expect exactly one school bit. An unassigned bit, two schools combined or 0
    // gives the placeholder and not a failure.
    EXPECT_STREQ("Bug", school_short_name(0x2000));
    EXPECT_STREQ("Bug", school_short_name(SPTYP_FIRE | SPTYP_ICE));
    EXPECT_STREQ("Random", school_long_name(SPTYP_RANDOM));
    EXPECT_STREQ("Bug", school_long_name(0));
    // school_name differs from school_long_name in two ways: its placeholder is "Buggy", and it
    // has no name for the random school.
    EXPECT_STREQ("Translocation", school_name(SPTYP_TRANSLOCATION));
    EXPECT_STREQ("Holy", school_name(SPTYP_HOLY));
    EXPECT_STREQ("Buggy", school_name(SPTYP_RANDOM));
    EXPECT_STREQ("Buggy", school_name(3));

    EXPECT_EQ(SK_CONJURATIONS, spell_type_to_skill(SPTYP_CONJURATION));
    EXPECT_EQ(SK_TRANSMUTATIONS, spell_type_to_skill(SPTYP_TRANSMUTATION));
    EXPECT_EQ(SK_AIR_MAGIC, spell_type_to_skill(SPTYP_AIR));
    EXPECT_EQ(SK_POISON_MAGIC, spell_type_to_skill(SPTYP_POISON));
    // -1 means that no skill belongs to the value. That holds for the holy and random schools and
    // for combined bits, so callers must split a spell's schools into single bits first.
    EXPECT_EQ(-1, spell_type_to_skill(SPTYP_HOLY));
    EXPECT_EQ(-1, spell_type_to_skill(SPTYP_RANDOM));
    EXPECT_EQ(-1, spell_type_to_skill(SPTYP_FIRE | SPTYP_ICE));

    // Both arguments may combine several schools. Fire with ice conflicts even when the other side
    // is 0, so a conflict inside one argument counts as well.
    EXPECT_TRUE(schools_conflict(SPTYP_EARTH, SPTYP_AIR));
    EXPECT_TRUE(schools_conflict(SPTYP_FIRE | SPTYP_ICE, 0));
    EXPECT_TRUE(schools_conflict(SPTYP_HOLY, SPTYP_NECROMANCY | SPTYP_SUMMONING));
    EXPECT_FALSE(schools_conflict(SPTYP_FIRE | SPTYP_EARTH, SPTYP_CONJURATION));
}

TEST(SpellQueries, RangesNoiseAndHostility)
{
    const struct
    {
        // The range grows from minimum to maximum in step with power over cap. Lightning Bolt (5
        // to 12, cap 200) at power 100 gains 3.5 and gives 9; Flame Tongue (1 to 4, cap 40) at 20
        // gains 1.5 and gives 3. Power above the cap adds nothing, and a spell without a range
        // gives -1.
        int spell, power, range;
    } ranges[] = {
        {SPELL_MAGIC_DART, 0, 8},        {SPELL_MAGIC_DART, 500, 8},
        {SPELL_LIGHTNING_BOLT, 0, 5},    {SPELL_LIGHTNING_BOLT, 100, 9},
        {SPELL_LIGHTNING_BOLT, 199, 12}, {SPELL_LIGHTNING_BOLT, 200, 12},
        {SPELL_LIGHTNING_BOLT, 300, 12}, {SPELL_FLAME_TONGUE, 20, 3},
        {SPELL_FLAME_TONGUE, 0, 1},      {SPELL_FLAME_TONGUE, 40, 4},
        {SPELL_IDENTIFY, 100, -1},       {SPELL_SANDBLAST, 50, 1},
    };
    for (const auto& c : ranges)
        EXPECT_EQ(c.range, spell_range(c.spell, c.power)) << c.spell << " " << c.power;

    // The player is a global that other tests read too, so the whole record is copied here and put
    // back after the check.
    const player saved = you;
    you.inv[0].base_type = OBJ_MISSILES;
    you.inv[0].sub_type = MI_STONE;
    you.inv[0].quantity = 3;
    // The weapon slot holds an inventory index, so this makes the stones in slot 0 the wielded
    // item. That raises Sandblast's range from the 1 in the table to 2.
    you.equip[EQ_WEAPON] = 0;
    EXPECT_EQ(2, spell_range(SPELL_SANDBLAST, 0));
    you = saved;

    const struct
    {
        // Smiting and Cantrip have no school, so their noise is just the extra amount from their
        // rows, 4 and 1. The conjurations Fireball and Ice Storm are as loud as their levels, 6
        // and 9. Poison Splash's 3 includes its extra 2.
        int spell, noise;
    } noises[] = {
        {SPELL_SMITING, 4},   {SPELL_POISON_SPLASH, 3},          {SPELL_FIREBALL, 6},
        {SPELL_ICE_STORM, 9}, {SPELL_VADADARS_REFRIGERATION, 4}, {SPELL_CANTRIP, 1},
        {SPELL_SILENCE, 3}, // Air, level 5
        {SPELL_BLINK, 2},   // Translocation, level 2: 6 / 4 rounded up
    };
    for (const auto& c : noises)
        EXPECT_EQ(c.noise, spell_noise(c.spell)) << c.spell;

    const struct
    {
        int spell;
        // The third answer doesn't follow from the other two: Cantrip is neither targeted nor an
        // area spell, yet it counts as aimed at others.
        bool targeted, area, aimed_at_others;
    } cases[] = {
        {SPELL_MAGIC_DART, true, false, true},
        {SPELL_SMITING, true, false, true},           // aimed at a spot
        {SPELL_HASTE, false, false, false},           // aimed, but beneficial
        {SPELL_DIG, false, false, false},             // aimed, but indifferent
        {SPELL_POISONOUS_CLOUD, true, true, true},    // aimed at a square, area
        {SPELL_SYMBOL_OF_TORMENT, false, true, true}, // area only
        {SPELL_ANIMATE_DEAD, false, false, false},    // area, but indifferent
        {SPELL_BLINK, false, false, false},
        {SPELL_CANTRIP, false, false, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.targeted, spell_is_hostile_targeted(c.spell)) << c.spell;
        EXPECT_EQ(c.area, spell_is_hostile_area(c.spell)) << c.spell;
        EXPECT_EQ(c.aimed_at_others, spell_is_aimed_at_others(c.spell)) << c.spell;
    }
}

TEST(SpellQueries, FireballsShareTheirLevelsWhenMemorised)
{
    const player saved = you;
    you.spells.init(SPELL_NO_SPELL);
    // With neither fireball known, each costs its full level.
    EXPECT_EQ(7, spell_levels_to_memorise(SPELL_DELAYED_FIREBALL));
    EXPECT_EQ(6, spell_levels_to_memorise(SPELL_FIREBALL));
    // The spell sits in slot 4 with the slots before it empty, so the search must look past empty
    // slots. Knowing Fireball leaves 7 - 6 = 1 level to pay for the delayed one.
    you.spells[4] = SPELL_FIREBALL;
    EXPECT_EQ(1, spell_levels_to_memorise(SPELL_DELAYED_FIREBALL));
    you.spells[4] = SPELL_DELAYED_FIREBALL;
    // The other way round the difference would be 6 - 7 = -1; the cost stops at 0, so no levels
    // are given back.
    EXPECT_EQ(0, spell_levels_to_memorise(SPELL_FIREBALL));
    // A spell outside the pair pays its full level whatever fireball is known.
    EXPECT_EQ(3, spell_levels_to_memorise(SPELL_BONE_SHARDS));
    you = saved;
}

namespace
{
// Gives each test an empty spell memory with note taking switched on, and afterwards cuts the
// journal back to its former length and restores the note setting.
class SpellMemory : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must be read before a test learns anything: TearDown drops the notes beyond this length,
        // and the first test counts its new note from it.
        saved_notes = journal_notes.size();
        was_active = notes_active();
        // The first test expects learning a spell to leave a note, so recording has to be on
        // whatever state an earlier test left.
        set_notes_active(true);
        // The memory is held in three fields that must agree: the spell in each slot, the slot
        // each letter points to (-1 for an unused letter), and the number of known spells. Tests
        // that fill the slots by hand set the others themselves.
        you.spells.init(SPELL_NO_SPELL);
        you.spell_letter_slots.init(-1);
        you.spell_count = 0;
    }
    void TearDown() override
    {
        journal_notes.resize(saved_notes);
        set_notes_active(was_active);
    }
    size_t saved_notes = 0;
    bool was_active = false;
};
} // namespace

TEST_F(SpellMemory, LearntSpellsTakeTheFirstFreeSlotAndLetterWithANote)
{
    // Slots 0 and 2 with letters a and c leave a gap at slot 1 and letter b. A new spell must fill
    // that gap and not go behind the last one.
    you.spells[0] = SPELL_FREEZE;
    you.spells[2] = SPELL_PAIN;
    you.spell_letter_slots[letter_to_index('a')] = 0;
    you.spell_letter_slots[letter_to_index('c')] = 2;
    you.spell_count = 2;

    EXPECT_TRUE(add_spell_to_memory(SPELL_STING));
    EXPECT_EQ(SPELL_STING, you.spells[1]);
    EXPECT_EQ(1, spell_letter_to_slot('b'));
    EXPECT_EQ(SPELL_STING, spell_for_letter('b'));
    EXPECT_EQ(3, you.spell_count);
    ASSERT_EQ(saved_notes + 1, journal_notes.size());
    EXPECT_EQ(NOTE_LEARN_SPELL, journal_notes.back().type);
    EXPECT_EQ(SPELL_STING, journal_notes.back().first);

    // Forgetting frees the slot and its letter; the next spell takes both.
    EXPECT_TRUE(forget_spell_slot(1));
    EXPECT_EQ(SPELL_NO_SPELL, you.spells[1]);
    // Slot and letter are freed together. A letter still pointing to the emptied slot would
    // otherwise come to name whatever spell is learnt into it next.
    EXPECT_EQ(-1, spell_letter_to_slot('b'));
    EXPECT_EQ(SPELL_NO_SPELL, spell_for_letter('b'));
    EXPECT_EQ(2, you.spell_count);
    EXPECT_TRUE(add_spell_to_memory(SPELL_SHOCK));
    EXPECT_EQ(SPELL_SHOCK, spell_for_letter('b'));

    // Letters run a..z, then A..Z.
    for (int i = 0; i < 26 - 3; ++i) // d..z
        you.spell_letter_slots[letter_to_index('d') + i] = 24;
    // Slots 0 to 3 are now taken, so Haste goes to slot 4. The letters d to z were given slot 24
    // merely to mark them as used; with a, b and c also in use, the first free letter is A.
    you.spells[3] = SPELL_BLINK;
    you.spell_count = 4;
    EXPECT_TRUE(add_spell_to_memory(SPELL_HASTE));
    EXPECT_EQ(SPELL_HASTE, you.spells[4]);
    EXPECT_EQ(4, spell_letter_to_slot('A'));
}

TEST_F(SpellMemory, ForgettingClearsEveryLetterOfTheSlot)
{
    you.spells[7] = SPELL_BLINK;
    you.spell_count = 1;
    // Two letters, one of each case, lead to slot 7, and both must be cleared. The letter r leads
    // to the slot next to it and must keep its value.
    you.spell_letter_slots[letter_to_index('q')] = 7;
    you.spell_letter_slots[letter_to_index('Z')] = 7;
    you.spell_letter_slots[letter_to_index('r')] = 6;
    forget_spell_slot(7);
    EXPECT_EQ(-1, spell_letter_to_slot('q'));
    EXPECT_EQ(-1, spell_letter_to_slot('Z'));
    EXPECT_EQ(6, spell_letter_to_slot('r'));
    // The count drops by one for the spell, not once for each letter that was cleared.
    EXPECT_EQ(0, you.spell_count);
}

using SpellMemoryDeathTest = SpellMemory;

TEST_F(SpellMemoryDeathTest, AFullTableFailsTheBoundCheck)
{
    // Fills all the slots so that the search for a free one finds none; adding a spell then has to
    // stop at the array's bound check and not write past the end.
    for (int slot = 0; slot < MAX_KNOWN_SPELLS; ++slot)
        you.spells[slot] = SPELL_BLINK;
    EXPECT_DEATH(add_spell_to_memory(SPELL_HASTE), "index < SIZE");
    // Slot numbers start at 0 and 25 is already refused. Both calls die in child processes, so the
    // filled table stays unchanged between them.
    EXPECT_DEATH(forget_spell_slot(25), "slot");
}
