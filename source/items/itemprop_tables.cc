// The four item property tables and their index. The rows stand by family
// (kinds of one group together), so every lookup goes through the index.
#include "items/itemprop_tables.h"

#include "items/itemprop.h"

#include "foundation/version.h"

// Holds the constant rows for weapons, armour, missiles and food, and turns a sub type into its
// row in two steps: the index gives the row's position, the table gives the row.
// build_item_prop_index has to run before the first lookup, because the lookups do not check that
// the index is filled. The tables are constexpr, so their sub types are checked during
// compilation, and the extern declarations in the header make them visible to other files all the
// same. Rows can be moved freely, since the sub type in the first column is the key and not the
// position.
REVISION("$Rev: 9878 $");

// sub type, name, damage, to-hit, speed, mass, strength weight, skill, hands,
// fit size, fires, throwable, damage kinds | (verb class << 12), acquirement
// weight. Skills: 1 short blades, 2 long blades, 4 axes, 5 maces and flails,
// 6 polearms, 7 staves, 8 slings, 9 bows, 10 crossbows, 11 darts.
constexpr weapon_def weapon_prop_table[NUM_WEAPONS] = {
    {0, "whip", 4, 2, 13, 30, 2, 5, 0, 3, 10, false, 8 | (5 << 12), 0},
    {1, "club", 5, 3, 13, 50, 7, 5, 0, 2, 10, true, 1 | (1 << 12), 0},
    {2, "hammer", 7, 3, 13, 90, 7, 5, 0, 2, 10, false, 1 | (1 << 12), 0},
    {3, "mace", 8, 3, 14, 120, 8, 5, 0, 2, 10, false, 1 | (1 << 12), 10},
    {4, "flail", 9, 2, 15, 130, 8, 5, 0, 2, 10, false, 1 | (1 << 12), 10},
    {33, "ankus", 9, 2, 14, 120, 8, 5, 0, 3, 10, false, 5 | (3 << 12), 10},
    {5, "morningstar", 10, -1, 15, 140, 8, 5, 0, 3, 10, false, 5 | (3 << 12), 10},
    {34, "demon whip", 10, 1, 13, 30, 2, 5, 0, 3, 10, false, 8 | (5 << 12), 2},
    {6, "spiked flail", 12, -2, 16, 190, 8, 5, 0, 3, 10, false, 5 | (3 << 12), 10},
    {7, "eveningstar", 12, -1, 15, 180, 8, 5, 0, 3, 10, false, 5 | (3 << 12), 2},
    {8, "dire flail", 13, -3, 14, 240, 9, 5, 3, 4, 10, false, 5 | (3 << 12), 10},
    {9, "great mace", 16, -4, 18, 270, 9, 5, 2, 4, 10, false, 1 | (1 << 12), 10},
    {35, "giant club", 18, -6, 19, 330, 10, 5, 2, 5, 10, false, 1 | (1 << 12), 0},
    {36, "giant spiked club", 20, -7, 20, 350, 10, 5, 2, 5, 10, false, 5 | (3 << 12), 0},
    {37, "knife", 3, 5, 10, 10, 1, 1, 0, 1, 10, false, 6 | (6 << 12), 0},
    {10, "dagger", 4, 6, 10, 20, 1, 1, 0, 1, 10, true, 6 | (6 << 12), 10},
    {11, "quick blade", 5, 6, 7, 50, 0, 1, 0, 1, 10, false, 6 | (6 << 12), 2},
    {12, "short sword", 6, 4, 11, 80, 2, 1, 0, 2, 10, false, 6 | (2 << 12), 10},
    {13, "sabre", 7, 4, 12, 90, 2, 1, 0, 2, 10, false, 6 | (2 << 12), 10},
    {14, "falchion", 8, 2, 13, 170, 4, 2, 0, 2, 10, false, 2 | (2 << 12), 10},
    {47, "blessed falchion", 10, 2, 11, 170, 4, 2, 0, 2, 10, false, 2 | (2 << 12), 10},
    {15, "long sword", 10, 1, 14, 160, 3, 2, 0, 3, 10, false, 2 | (2 << 12), 10},
    {48, "blessed long sword", 12, 0, 13, 160, 3, 2, 0, 3, 10, false, 2 | (2 << 12), 10},
    {16, "scimitar", 11, -1, 14, 170, 3, 2, 0, 3, 10, false, 2 | (2 << 12), 10},
    {49, "blessed scimitar", 12, -1, 12, 170, 3, 2, 0, 3, 10, false, 2 | (2 << 12), 10},
    {38, "katana", 13, 2, 13, 160, 3, 2, 1, 3, 10, false, 2 | (2 << 12), 2},
    {51, "blessed katana", 14, 1, 13, 160, 3, 2, 1, 3, 10, false, 2 | (2 << 12), 2},
    {39, "demon blade", 13, -1, 15, 200, 4, 2, 0, 3, 10, false, 2 | (2 << 12), 2},
    {52, "blessed eudemon blade", 14, -2, 14, 200, 4, 2, 0, 3, 10, false, 2 | (2 << 12), 0},
    {40, "double sword", 15, -2, 16, 220, 5, 2, 1, 3, 10, false, 2 | (2 << 12), 2},
    {53, "blessed double sword", 15, -2, 15, 220, 5, 2, 1, 3, 10, false, 2 | (2 << 12), 2},
    {17, "great sword", 16, -3, 17, 250, 6, 2, 2, 4, 10, false, 2 | (2 << 12), 10},
    {50, "blessed great sword", 17, -5, 17, 250, 6, 2, 2, 4, 10, false, 2 | (2 << 12), 10},
    {41, "triple sword", 19, -4, 19, 260, 6, 2, 2, 4, 10, false, 2 | (2 << 12), 2},
    {54, "blessed triple sword", 19, -5, 18, 260, 6, 2, 2, 4, 10, false, 2 | (2 << 12), 2},
    {18, "hand axe", 7, 3, 13, 80, 6, 4, 0, 2, 10, true, 2 | (4 << 12), 10},
    {19, "war axe", 11, 0, 16, 180, 7, 4, 0, 3, 10, false, 2 | (4 << 12), 10},
    {20, "broad axe", 14, -2, 17, 230, 8, 4, 1, 3, 10, false, 2 | (4 << 12), 10},
    {21, "battleaxe", 17, -4, 18, 250, 8, 4, 2, 4, 10, false, 2 | (4 << 12), 10},
    {22, "executioner's axe", 20, -6, 20, 280, 9, 4, 2, 4, 10, false, 2 | (4 << 12), 2},
    {23, "spear", 6, 3, 12, 50, 3, 6, 1, 2, 10, true, 4 | (3 << 12), 10},
    {24, "trident", 9, 2, 14, 160, 4, 6, 1, 3, 10, false, 4 | (3 << 12), 10},
    {42, "demon trident", 13, 0, 14, 160, 4, 6, 1, 3, 10, false, 4 | (3 << 12), 2},
    {25, "halberd", 13, -3, 16, 200, 5, 6, 2, 4, 10, false, 6 | (4 << 12), 10},
    {43, "scythe", 14, -4, 20, 220, 7, 6, 2, 4, 10, false, 2 | (2 << 12), 10},
    {26, "glaive", 15, -3, 18, 200, 6, 6, 2, 4, 10, false, 2 | (4 << 12), 10},
    {27, "bardiche", 18, -6, 20, 200, 8, 6, 2, 4, 10, false, 2 | (4 << 12), 2},
    {44, "quarterstaff", 7, 6, 12, 180, 7, 7, 3, 4, 10, false, 1 | (1 << 12), 10},
    {45, "lajatang", 14, -3, 14, 200, 3, 7, 3, 4, 10, false, 2 | (2 << 12), 2},
    {28, "blowgun", 0, 2, 10, 20, 0, 11, 1, 1, 1, false, 0 | (0 << 12), 0},
    {46, "sling", 0, 2, 11, 20, 1, 8, 1, 1, 5, false, 0 | (0 << 12), 10},
    {29, "hand crossbow", 3, 4, 15, 70, 5, 10, 1, 2, 0, false, 0 | (0 << 12), 10},
    {30, "crossbow", 5, 4, 15, 150, 8, 10, 2, 3, 3, false, 0 | (0 << 12), 10},
    {31, "bow", 3, 1, 11, 90, 2, 9, 2, 3, 2, false, 0 | (0 << 12), 10},
    {32, "longbow", 6, 0, 12, 120, 3, 9, 2, 4, 2, false, 0 | (0 << 12), 10},
};

// sub type, name, AC, EV, mass, light, slot, fits from, fits to.
constexpr armour_def armour_prop_table[NUM_ARMOURS] = {
    {18, "animal skin", 2, 0, 100, true, 6, 1, 6},
    {0, "robe", 2, 0, 60, true, 6, 1, 5},
    {1, "leather armour", 3, -1, 150, true, 6, 2, 3},
    {2, "ring mail", 4, -2, 250, false, 6, 2, 3},
    {3, "scale mail", 5, -3, 350, false, 6, 2, 3},
    {4, "chain mail", 6, -4, 400, false, 6, 2, 3},
    {6, "banded mail", 7, -5, 500, false, 6, 2, 3},
    {5, "splint mail", 8, -5, 550, false, 6, 2, 3},
    {7, "plate mail", 10, -6, 650, false, 6, 2, 3},
    {17, "crystal plate mail", 14, -8, 1200, false, 6, 2, 3},
    {19, "troll hide", 2, -1, 220, true, 6, 1, 6},
    {20, "troll leather armour", 4, -1, 220, true, 6, 1, 6},
    {25, "steam dragon hide", 2, 0, 120, true, 6, 1, 6},
    {26, "steam dragon armour", 4, 0, 120, true, 6, 1, 6},
    {27, "mottled dragon hide", 3, -1, 150, true, 6, 1, 6},
    {28, "mottled dragon armour", 5, -1, 150, true, 6, 1, 6},
    {33, "swamp dragon hide", 3, -2, 200, false, 6, 1, 6},
    {34, "swamp dragon armour", 7, -2, 200, false, 6, 1, 6},
    {21, "dragon hide", 3, -3, 350, false, 6, 1, 6},
    {22, "dragon armour", 8, -3, 350, false, 6, 1, 6},
    {23, "ice dragon hide", 4, -3, 350, false, 6, 1, 6},
    {24, "ice dragon armour", 9, -3, 350, false, 6, 1, 6},
    {29, "storm dragon hide", 4, -4, 600, false, 6, 1, 6},
    {30, "storm dragon armour", 10, -5, 600, false, 6, 1, 6},
    {31, "gold dragon hide", 5, -5, 1100, false, 6, 1, 6},
    {32, "gold dragon armour", 13, -9, 1100, false, 6, 1, 6},
    {8, "cloak", 1, 0, 40, true, 1, 1, 5},
    {12, "gloves", 1, 0, 20, true, 3, 2, 3},
    {11, "helmet", 1, 0, 80, false, 2, 2, 3},
    {9, "cap", 0, 0, 40, true, 2, 1, 4},
    {10, "wizard hat", 0, 0, 40, true, 2, 1, 4},
    {13, "boots", 1, 0, 30, true, 4, 2, 3},
    {35, "centaur barding", 4, -2, 100, true, 4, 3, 4},
    {36, "naga barding", 4, -2, 100, true, 4, 3, 4},
    {14, "buckler", 3, 0, 90, true, 5, 1, 3},
    {15, "shield", 5, -1, 150, false, 5, 2, 5},
    {16, "large shield", 7, -2, 230, false, 5, 3, 6},
};

// sub type, name, damage, mass, throwable.
// clang-format off
constexpr missile_def missile_prop_table[NUM_MISSILES] = {
    {1, "needle", 0, 1, false},
    {5, "stone", 4, 2, true},
    {0, "dart", 5, 3, true},
    {2, "arrow", 7, 5, false},
    {3, "bolt", 9, 5, false},
    {6, "large rock", 20, 600, true},
    {7, "sling bullet", 6, 4, false},
    {4, "javelin", 10, 80, true},
    {8, "throwing net", 0, 30, true},
};
// clang-format on

// sub type, name, nutrition, carnivore and herbivore modifiers, mass, turns.
constexpr food_def food_prop_table[NUM_FOODS] = {
    {0, "meat ration", 5000, 500, -1500, 80, 4},
    {20, "sausage", 1500, 150, -400, 40, 1},
    {21, "chunk", 1000, 100, -500, 100, 3},
    {18, "beef jerky", 800, 100, -250, 20, 1},
    {1, "bread ration", 4400, -1500, 750, 80, 4},
    {7, "snozzcumber", 1500, -500, 500, 50, 1},
    {10, "orange", 1000, -350, 400, 20, 1},
    {11, "banana", 1000, -350, 400, 20, 1},
    {14, "lemon", 1000, -350, 400, 20, 1},
    {2, "pear", 700, -250, 300, 20, 1},
    {3, "apple", 700, -250, 300, 20, 1},
    {9, "apricot", 700, -250, 300, 15, 1},
    {4, "choko", 600, -200, 250, 30, 1},
    {13, "rambutan", 600, -200, 250, 10, 1},
    {17, "lychee", 600, -200, 250, 10, 1},
    {12, "strawberry", 200, -80, 100, 5, 1},
    {15, "grape", 100, -40, 50, 2, 1},
    {16, "sultana", 70, -30, 30, 1, 1},
    {6, "royal jelly", 4000, 0, 0, 55, 1},
    {5, "honeycomb", 2000, 0, 0, 40, 1},
    {8, "pizza", 1500, 0, 0, 40, 1},
    {19, "cheese", 1200, 0, 0, 40, 1},
};

// Each table holds every sub type of its class exactly once: a kind added to
// its enum without a row leaves an empty row (no name) and fails here.
template <typename Row, size_t N> constexpr bool holds_each_sub_type_once(const Row (&rows)[N])
{
    // N is both the number of rows and the number of sub types to find. If each number from 0 to N
    // - 1 turns up once, the N rows are used up, so a duplicate or an out-of-range sub type cannot
    // be present either. The nested loops run only in compile-time checks here, so their cost does
    // not reach the running game.
    for (size_t sub = 0; sub < N; ++sub)
    {
        int seen = 0;
        // The name test matters for sub type 0. A row left empty has 0 in its sub type as well,
        // and without this test it would pass for a missing whip, robe, dart or meat ration.
        for (const Row& row : rows)
            if (row.name != nullptr && row.sub_type == static_cast<int>(sub))
                ++seen;
        // Zero means the kind has no row; two or more means a number was repeated, in which case
        // the index would keep only the last of those rows.
        if (seen != 1)
            return false;
    }
    return true;
}
// These checks cover the first column and the presence of a name, nothing else: a wrong damage,
// mass or skill still compiles. They also guarantee that the loops in build_item_prop_index give
// each sub type exactly one position.
static_assert(holds_each_sub_type_once(weapon_prop_table), "one row per weapon kind");
static_assert(holds_each_sub_type_once(armour_prop_table), "one row per armour kind");
static_assert(holds_each_sub_type_once(missile_prop_table), "one row per missile kind");
static_assert(holds_each_sub_type_once(food_prop_table), "one row per food kind");

// Maps a sub type to a row position, with one array for each class. It is shared by all four
// lookups and can be written from other files through the header, so a changed entry would make a
// lookup return another kind's row without any error.
item_prop_index prop_index_table;

// Walks each table in row order and stores the position under the row's own sub type. Nothing is
// cleared first, and nothing needs to be, because the compile-time checks ensure that each sub
// type is written.
void build_item_prop_index()
{
    // The ankus stands at position 5 with sub type 33, and the morningstar follows at position 6
    // with sub type 5. So weapon[33] becomes 5 and weapon[5] becomes 6; using a sub type directly
    // as a position would mix the two up.
    for (int r = 0; r < NUM_WEAPONS; ++r)
        prop_index_table.weapon[weapon_prop_table[r].sub_type] = r;
    // The animal skin leads the table with sub type 18, so armour[18] becomes 0 and the robe, sub
    // type 0, is found at position 1.
    for (int r = 0; r < NUM_ARMOURS; ++r)
        prop_index_table.armour[armour_prop_table[r].sub_type] = r;
    // The dart has sub type 0 but stands third, so missile[0] becomes 2.
    for (int r = 0; r < NUM_MISSILES; ++r)
        prop_index_table.missile[missile_prop_table[r].sub_type] = r;
    // The sausage is the second row with sub type 20, so food[20] becomes 1.
    for (int r = 0; r < NUM_FOODS; ++r)
        prop_index_table.food[food_prop_table[r].sub_type] = r;
}

// No range check beyond the index's own: every valid item of a class has a
// sub type inside that class's table.
const weapon_def& weapon_row(int sub_type)
{
    // The reference points into the constant table, so it stays valid for the whole run and can be
    // kept without copying the row.
    return weapon_prop_table[prop_index_table.weapon[sub_type]];
}

// Takes the sub type of an armour item only. The sub type numbers of the classes overlap, so a
// weapon's number would yield an unrelated armour row and not a failure: 15 is a long sword there
// and a shield here.
const armour_def& armour_row(int sub_type)
{
    return armour_prop_table[prop_index_table.armour[sub_type]];
}

// The caller must have checked the item's class first. The missile table is the shortest, with sub
// types 0 to 8, so a number from another class can easily lie outside it.
const missile_def& missile_row(int sub_type)
{
    return missile_prop_table[prop_index_table.missile[sub_type]];
}

// Valid sub types run from 0 to 21. As with the other lookups, there is no "not found" result for
// a caller to test.
const food_def& food_row(int sub_type) { return food_prop_table[prop_index_table.food[sub_type]]; }
