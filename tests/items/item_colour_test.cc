// Item colours under both schemes, and the per-game appearance numbers
// copied into the kinds whose look is shuffled.
#include <gtest/gtest.h>
#include <set>

#include "config/options.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "items/item_colour.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "test_items.h"

namespace
{
// The tests here write to the global options and player records, so the fixture keeps a copy of
// the two values they change and puts them back after each test. That also covers a failed
// expectation, since TearDown still runs.
class ItemColour : public testing::Test
{
protected:
    void SetUp() override
    {
        // Built afresh for each test, so no test leans on another having run first.
        build_item_prop_index();
        saved_classic = options.classic_item_colours;
        saved_appearance = you.item_appearance;
        // A fixed seed makes the random draws for demon blades and demonic runes repeat from run
        // to run.
        seed_random(4);
    }
    void TearDown() override
    {
        options.classic_item_colours = saved_classic;
        you.item_appearance = saved_appearance;
    }

    // The record comes in by value, so the caller's item keeps its old colour and can be coloured
    // again under the other scheme. The option is left at the last scheme asked for until the next
    // call or TearDown.
    static int colour_of(item_record item, bool classic)
    {
        options.classic_item_colours = classic;
        item_colour(item);
        return item.colour;
    }

    bool saved_classic = false;
    // decltype follows the declaration of the table, so the copy keeps matching if the table's
    // dimensions change.
    decltype(you.item_appearance) saved_appearance;
};
} // namespace

TEST_F(ItemColour, WeaponsMissilesAndArmourByScheme)
{
    // Flags matter as well as the kind: a dagger turns from CYAN to LIGHTCYAN under the classic
    // scheme, but a dwarven one is CYAN under both. The dwarven bolt and plate mail likewise
    // expect the classic CYAN and keep their own plain colour.
    const struct
    {
        item_class_type cls;
        int sub;
        uint32_t flags;
        // Expected colours with classic_item_colours off and on, in that order.
        int plain, classic;
    } cases[] = {
        {OBJ_WEAPONS, WPN_DAGGER, 0, CYAN, LIGHTCYAN},
        {OBJ_WEAPONS, WPN_DAGGER, ISFLAG_DWARVEN, CYAN, CYAN},
        {OBJ_WEAPONS, WPN_LONG_SWORD, 0, LIGHTCYAN, LIGHTCYAN},
        {OBJ_WEAPONS, WPN_WAR_AXE, 0, DARKGREY, LIGHTCYAN},
        {OBJ_WEAPONS, WPN_EXECUTIONERS_AXE, 0, DARKGREY, RED},
        {OBJ_WEAPONS, WPN_MACE, 0, LIGHTGREY, LIGHTCYAN},
        {OBJ_WEAPONS, WPN_CLUB, 0, LIGHTGREY, BROWN},
        {OBJ_WEAPONS, WPN_HALBERD, 0, RED, LIGHTCYAN},
        {OBJ_WEAPONS, WPN_QUARTERSTAFF, 0, GREEN, BROWN},
        {OBJ_WEAPONS, WPN_QUICK_BLADE, 0, CYAN, LIGHTBLUE},
        {OBJ_WEAPONS, WPN_BOW, 0, BLUE, BROWN},
        {OBJ_WEAPONS, WPN_SLING, 0, BROWN, BROWN},
        {OBJ_WEAPONS, WPN_CROSSBOW, 0, LIGHTBLUE, BROWN},
        {OBJ_WEAPONS, WPN_BLOWGUN, 0, WHITE, BROWN},
        {OBJ_MISSILES, MI_DART, 0, CYAN, LIGHTCYAN},
        {OBJ_MISSILES, MI_BOLT, ISFLAG_DWARVEN, LIGHTBLUE, CYAN},
        {OBJ_MISSILES, MI_NEEDLE, 0, WHITE, WHITE},
        {OBJ_MISSILES, MI_ARROW, 0, BLUE, BROWN},
        {OBJ_MISSILES, MI_JAVELIN, 0, RED, LIGHTCYAN},
        {OBJ_MISSILES, MI_SLING_BULLET, 0, BROWN, BLUE},
        {OBJ_MISSILES, MI_THROWING_NET, 0, DARKGREY, DARKGREY},
        {OBJ_ARMOUR, ARM_LEATHER_ARMOUR, 0, BROWN, BROWN},
        {OBJ_ARMOUR, ARM_HELMET, 0, DARKGREY, LIGHTCYAN},
        {OBJ_ARMOUR, ARM_GLOVES, 0, LIGHTBLUE, BROWN},
        {OBJ_ARMOUR, ARM_BOOTS, 0, BLUE, BROWN},
        {OBJ_ARMOUR, ARM_SHIELD, 0, CYAN, LIGHTCYAN},
        {OBJ_ARMOUR, ARM_CRYSTAL_PLATE_MAIL, 0, WHITE, LIGHTGREY},
        {OBJ_ARMOUR, ARM_PLATE_MAIL, ISFLAG_DWARVEN, LIGHTCYAN, CYAN},
        {OBJ_ARMOUR, ARM_ANIMAL_SKIN, 0, LIGHTGREY, BROWN},
    };
    for (const auto& c : cases)
    {
        // One record serves both schemes, since colour_of works on a copy.
        const item_record item = make_item(c.cls, c.sub, c.flags);
        EXPECT_EQ(colour_of(item, false), c.plain) << c.cls << "/" << c.sub;
        EXPECT_EQ(colour_of(item, true), c.classic) << c.cls << "/" << c.sub;
    }
    // Hides take their monster's colour under both schemes.
    const item_record hide = make_item(OBJ_ARMOUR, ARM_ICE_DRAGON_HIDE);
    // Compared with the monster table and not with a fixed colour, so recolouring the dragon does
    // not break the test.
    EXPECT_EQ(colour_of(hide, false), monster_colour(MONS_ICE_DRAGON));
    EXPECT_EQ(colour_of(hide, true), monster_colour(MONS_ICE_DRAGON));
    // A demonic weapon is never a muddy colour.
    for (int i = 0; i < 100; ++i)
    {
        // A new blade on each pass gives a new draw. A hundred passes make a colour outside the
        // permitted set likely to show.
        const int col = colour_of(make_item(OBJ_WEAPONS, WPN_DEMON_BLADE), false);
        // Leaves twelve colours: 1 to 15 without the three excluded. Zero and the special colours
        // above 15 fail too.
        EXPECT_TRUE(col >= 1 && col <= 15 && col != CYAN && col != BROWN && col != LIGHTCYAN);
    }
}

// Walks the whole range of armour kinds and checks both directions: a listed kind that refuses dye
// fails, and so does an unlisted one that takes it. A new kind that can be dyed must therefore be
// added to the set.
TEST(ArmourDye, TheClothAndHideKindsOnly)
{
    const std::set<int> dyed = {ARM_ROBE,       ARM_CLOAK,           ARM_CAP,
                                ARM_WIZARD_HAT, ARM_CENTAUR_BARDING, ARM_NAGA_BARDING};
    for (int sub = 0; sub < NUM_ARMOURS; ++sub)
        EXPECT_EQ(dyed.count(sub) > 0, armour_takes_dye(sub)) << sub;
}

TEST_F(ItemColour, AppearanceNumbersComeFromTheTable)
{
    // The first index picks the row of a class and the second is the item's sub type. Zeroing the
    // table first means that a read from a wrong cell gives 0 and not a leftover number.
    you.item_appearance.init(0);
    // Two words packed in one number: 109 is 12 * 9 + 1, so dividing by 12 gives 9 for the finish
    // and leaves 1 for the material. Potions pack by 14 and jewellery by 13.
    you.item_appearance[0][3] = 12 * 9 + 1; // blackened brass wand
    you.item_appearance[0][4] = 6;          // silver wand
    you.item_appearance[1][2] = 14 + 8;     // red potion
    // Scrolls use two rows, 2 and 4, with different values here so that a swap would be noticed.
    you.item_appearance[2][5] = 33;
    you.item_appearance[4][5] = 44;
    you.item_appearance[3][1] = 13 + 2;  // ring, material word 2
    you.item_appearance[3][36] = 13 * 5; // blackened amulet
    you.item_appearance[5][2] = 7;

    item_record wand = make_item(OBJ_WANDS, 3);
    item_colour(wand);
    EXPECT_EQ(wand.special, 12 * 9 + 1);
    // The finish wins over the brass. The next wand has 6, which is below 12 and so has finish 0,
    // and there the material gives the colour.
    EXPECT_EQ(wand.colour, DARKGREY);
    wand = make_item(OBJ_WANDS, 4);
    item_colour(wand);
    EXPECT_EQ(wand.colour, WHITE);

    item_record potion = make_item(OBJ_POTIONS, 2);
    item_colour(potion);
    // Potions keep their number in plus, where wands, rings and staves use special. 14 + 8 is 22,
    // and the remainder 8 gives red.
    EXPECT_EQ(potion.plus, 22);
    EXPECT_EQ(potion.colour, RED);

    item_record scroll = make_item(OBJ_SCROLLS, 5);
    item_colour(scroll);
    EXPECT_EQ(scroll.special, 33);
    EXPECT_EQ(scroll.plus, 44);
    EXPECT_EQ(scroll.colour, LIGHTGREY);

    item_record ring = make_item(OBJ_JEWELLERY, 1);
    item_colour(ring);
    EXPECT_EQ(ring.special, 15);
    EXPECT_EQ(ring.colour, YELLOW);
    // Amulets share row 3 with the rings, at their own sub type. 13 * 5 leaves material 0 with
    // finish 5, and the finish decides the colour.
    item_record amulet = make_item(OBJ_JEWELLERY, 36);
    item_colour(amulet);
    EXPECT_EQ(amulet.colour, DARKGREY);

    item_record staff = make_item(OBJ_STAVES, 2);
    item_colour(staff);
    EXPECT_EQ(staff.special, 7);
    EXPECT_EQ(staff.colour, BROWN);
}

TEST_F(ItemColour, OtherClassesAndRunes)
{
    const struct
    {
        item_class_type cls;
        // Only the rune rows set plus, which tells the rune kinds apart.
        int sub, plus, colour;
    } cases[] = {
        {OBJ_FOOD, FOOD_PEAR, 0, LIGHTGREEN},
        {OBJ_FOOD, FOOD_CHEESE, 0, YELLOW},
        {OBJ_FOOD, FOOD_STRAWBERRY, 0, RED},
        {OBJ_FOOD, FOOD_MEAT_RATION, 0, BROWN},
        {OBJ_ORBS, 0, 0, ETC_MUTAGENIC},
        {OBJ_GOLD, 0, 0, YELLOW},
        {OBJ_MISCELLANY, 0, 0, BROWN},  // bottled efreet
        {OBJ_MISCELLANY, 3, 0, YELLOW}, // lamp of fire
        {OBJ_MISCELLANY, MISC_HORN_OF_GERYON, 0, LIGHTGREY},
        {OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, 5, ETC_DECAY},
        {OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, 17, ETC_ICE},
        {OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, RUNE_ABYSSAL, ETC_RANDOM},
    };
    for (const auto& c : cases)
    {
        item_record item = make_item(c.cls, c.sub);
        item.plus = static_cast<int16_t>(c.plus);
        item_colour(item);
        EXPECT_EQ(item.colour, c.colour) << c.cls << "/" << c.sub << "/" << c.plus;
    }
    item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK);
    chunk.plus = MONS_TROLL;
    item_colour(chunk);
    const int troll = monster_colour(MONS_TROLL);
    // The chunk holds its monster in plus and takes that monster's colour, except that BLACK is
    // replaced by LIGHTRED.
    EXPECT_EQ(chunk.colour, troll == BLACK ? LIGHTRED : troll);
    // Demonic runes draw their colour, so only the range is checked, on fifty separate runes.
    for (int i = 0; i < 50; ++i)
    {
        item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT);
        rune.plus = RUNE_DEMONIC;
        item_colour(rune);
        EXPECT_GE(rune.colour, ETC_EARTH);
        EXPECT_NE(rune.colour, ETC_RANDOM);
    }
}

TEST_F(ItemColour, EveryRuneKindHasItsColour)
{
    // The last four rows, 16, 63, 0 and a number above RUNE_DEMONIC, share ETC_DARK, the colour
    // for kinds without one of their own. RUNE_DEMONIC itself is left out because its colour is
    // drawn.
    const struct
    {
        int kind, colour;
    } cases[] = {
        {3, ETC_ELVEN},  {5, ETC_DECAY},   {6, ETC_WATER},
        {7, ETC_SLIME},  {8, ETC_POISON},  {10, ETC_SILVER},
        {13, ETC_GOLD},  {15, ETC_IRON},   {17, ETC_ICE},
        {18, ETC_BONE},  {51, ETC_RANDOM}, {60, ETC_MUTAGENIC},
        {61, ETC_MAGIC}, {62, ETC_FIRE},   {16, ETC_DARK},
        {63, ETC_DARK},  {0, ETC_DARK},    {RUNE_DEMONIC + 20, ETC_DARK},
    };
    for (const auto& c : cases)
    {
        // The same colour every time: none of these is drawn at random.
        for (int i = 0; i < 5; ++i)
        {
            item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT);
            rune.plus = static_cast<int16_t>(c.kind);
            item_colour(rune);
            EXPECT_EQ(rune.colour, c.colour) << c.kind;
        }
    }
}
