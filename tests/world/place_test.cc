// Places: packing, absolute depths, level-area predicates and the names of
// places of every level kind.
#include "world/place.h"

#include <gtest/gtest.h>

#include "player/player.h"
#include "travel/travel.h"
#include "world/branch.h"

// Checks the packed form of a place, the depth arithmetic and the texts built from both. A place
// is one number: a dungeon level keeps its branch above the low byte and its depth in it, while
// the other level kinds have 0xff there and the level type above. The accessors undo this packing,
// and the naming functions start from the packed value. Some results also depend on the global
// player state in you, which the tests share, so each test that needs a field of it sets that
// field first.
TEST(PackedPlace, PackingAndAccessors)
{
    // 1027 is 4 * 256 + 3, with the depth 3 in the low byte.
    EXPECT_EQ(1027, get_packed_place(BRANCH_LAIR, 3, LEVEL_DUNGEON));
    // The branch and depth arguments have no effect outside the dungeon: 7, 9 and 0, 0 both give 2
    // * 256 + 255 = 767.
    EXPECT_EQ(0x02ff, get_packed_place(7, 9, LEVEL_ABYSS));
    EXPECT_EQ(0x02ff, get_packed_place(0, 0, LEVEL_ABYSS));
    EXPECT_EQ(-1, place_branch(767));
    EXPECT_EQ(-1, place_depth(767));
    EXPECT_EQ(LEVEL_ABYSS, place_type(767));
    EXPECT_EQ(LEVEL_DUNGEON, place_type(1027));
    EXPECT_EQ(BRANCH_LAIR, place_branch(1027));
    EXPECT_EQ(3, place_depth(1027));
    // Depths are kept modulo 256: 256 is the branch as a whole.
    EXPECT_EQ(0, place_depth(get_packed_place(BRANCH_MAIN_DUNGEON, 256, LEVEL_DUNGEON)));
}

TEST(PackedPlace, AbsoluteDepths)
{
    // Absolute depths count from 0, while levels within a branch count from 1.
    EXPECT_EQ(0, branch_absolute_depth(BRANCH_MAIN_DUNGEON, 1));
    EXPECT_EQ(27, branch_absolute_depth(BRANCH_VESTIBULE_OF_HELL, 1));
    // Dis and Tartarus both start one below the Vestibule's 27; the hells lie side by side, not
    // under one another.
    EXPECT_EQ(28, branch_absolute_depth(BRANCH_DIS, 1));
    EXPECT_EQ(28, branch_absolute_depth(BRANCH_TARTARUS, 1));
    // Orcish Mines level 4 holds the Elves; the Mines open at Dungeon 6.
    EXPECT_EQ(10, branch_absolute_depth(BRANCH_ELVEN_HALLS, 1));
    EXPECT_EQ(1, subdungeon_depth(BRANCH_MAIN_DUNGEON, 0));
    // The reverse of the step above: the Halls start at 10, so absolute depth 11 is 11 - 10 + 1 =
    // 2.
    EXPECT_EQ(2, subdungeon_depth(BRANCH_ELVEN_HALLS, 11));

    // The Mines open at Dungeon 6: their first level is absolute depth 6.
    you.branch = BRANCH_ORCISH_MINES;
    // Absolute depth 8 in a branch starting at 6 is its level 8 - 6 + 1 = 3.
    you.your_level = 8;
    you.level_type = LEVEL_DUNGEON;
    EXPECT_EQ(3, player_branch_depth());
    EXPECT_EQ(get_packed_place(BRANCH_ORCISH_MINES, 3, LEVEL_DUNGEON), current_packed_place());
}

TEST(PackedPlace, LevelAreaPredicates)
{
    const struct
    {
        int type;
        bool lab_or_vault, abyss_or_pan, dungeon_or_pan, not_lab_or_abyss;
    } cases[] = {
        {LEVEL_DUNGEON, false, false, true, true},
        {LEVEL_LABYRINTH, true, false, false, false},
        {LEVEL_ABYSS, false, true, false, false},
        {LEVEL_PANDEMONIUM, false, true, true, true},
        {LEVEL_PORTAL_VAULT, true, false, false, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.lab_or_vault, level_is_lab_or_vault(c.type)) << c.type;
        EXPECT_EQ(c.abyss_or_pan, level_type_is_abyss_or_pan(c.type)) << c.type;
        EXPECT_EQ(c.dungeon_or_pan, level_type_is_dungeon_or_pan(c.type)) << c.type;
        EXPECT_EQ(c.not_lab_or_abyss, level_type_not_lab_or_abyss(c.type)) << c.type;
    }
    EXPECT_TRUE(single_level_branch(BRANCH_ECUMENICAL_TEMPLE));
    EXPECT_FALSE(single_level_branch(BRANCH_LAIR));
    // NUM_BRANCHES is a count and not a branch, and the answer for it is false.
    EXPECT_FALSE(single_level_branch(NUM_BRANCHES));
}

TEST(PlaceNames, EveryLevelKind)
{
    // The portal vault row expects the general name, which is given only while the player is not
    // in such a vault.
    you.level_type = LEVEL_DUNGEON;
    const struct
    {
        packed_place place;
        const char* long_name;
        const char* short_name;
        const char* with_preposition;
    } cases[] = {
        {get_packed_place(BRANCH_MAIN_DUNGEON, 3, 0), "Level 3 of the Dungeon", "D:3",
         "on level 3 of the Dungeon"},
        {get_packed_place(BRANCH_MAIN_DUNGEON, 0, 0), "Level 0 of the Dungeon", "D:$",
         "on level 0 of the Dungeon"},
        {get_packed_place(BRANCH_ECUMENICAL_TEMPLE, 1, 0), "the Ecumenical Temple", "Temple",
         "in the Ecumenical Temple"},
        {get_packed_place(BRANCH_GEHENNA, 2, 0), "Level 2 of Gehenna", "Geh:2",
         "on level 2 of Gehenna"},
        {get_packed_place(0, 0, LEVEL_LABYRINTH), "a Labyrinth", "Lab", "in a Labyrinth"},
        {get_packed_place(0, 0, LEVEL_ABYSS), "The Abyss", "Abyss", "in the Abyss"},
        {get_packed_place(0, 0, LEVEL_PANDEMONIUM), "Pandemonium", "Pan", "in Pandemonium"},
        {get_packed_place(0, 0, LEVEL_PORTAL_VAULT), "a Portal Chamber", "Port",
         "in a Portal Chamber"},
        {get_packed_place(0, 0, 9), "Buggy Badlands", "Bug", "in buggy Badlands"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.long_name, place_name(c.place, true, true)) << c.place;
        EXPECT_EQ(c.short_name, short_place_name(c.place)) << c.place;
        // The name loses its leading capital after the preposition, and a numbered level takes
        // "on" where the other places take "in".
        EXPECT_EQ(c.with_preposition, place_name_with_preposition(c.place)) << c.place;
    }
    // The first flag picks the long or short name, the second adds the depth. Without the depth,
    // level 3 is just "the Dungeon" or "D".
    EXPECT_EQ("the Dungeon", place_name(get_packed_place(0, 3, 0), true, false));
    EXPECT_EQ("D", place_name(get_packed_place(0, 3, 0), false, false));

    level_id lair;
    lair.branch = BRANCH_LAIR;
    lair.depth = 4;
    EXPECT_EQ("Lair:4", short_level_text(lair));
}

TEST(PlaceNames, PortalVaultNamedOnlyWhileThere)
{
    you.level_type_name = "ice cave";
    you.level_type_name_abbrev = "ice";
    const packed_place portal = get_packed_place(0, 0, LEVEL_PORTAL_VAULT);
    // The vault's own name is already set here, but the player's level type decides whether it is
    // used.
    you.level_type = LEVEL_DUNGEON;
    EXPECT_EQ("a Portal Chamber", place_name(portal, true, true));
    EXPECT_EQ("Port", short_place_name(portal));

    you.level_type = LEVEL_PORTAL_VAULT;
    // The article follows the name, "an" before the vowel of "ice", and the abbreviation "ice"
    // comes back with a capital.
    EXPECT_EQ("an ice cave", place_name(portal, true, true));
    EXPECT_EQ("Ice", short_place_name(portal));
    EXPECT_EQ("in an ice cave", current_place_name_with_preposition());
}
