// The branch table: its order check, rows, flags with their messages, and
// the names of branches and level areas.
#include "world/branch.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "foundation/message.h"
#include "foundation/state.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"
#include "world_fixture.h"

// The check walks the table and stops the program at the first row whose id differs from its
// index, because the code indexes branches directly by branch id. The unspoiled table has to pass
// first, otherwise the death below would prove nothing.
TEST(BranchTable, OrderCheckPassesAndCatchesAMisplacedRow)
{
    check_branch_table_order();
    // GoogleTest runs the death statement in a child process, so the spoiled row 7 stays there and
    // the table used by later tests is untouched.
    EXPECT_DEATH(
        {
            branches[7].id = 8;
            check_branch_table_order();
        },
        "branches\\[i\\]\\.id == i");
}

TEST(BranchTable, TellingRows)
{
    EXPECT_EQ(27, branches[BRANCH_MAIN_DUNGEON].depth);
    EXPECT_EQ(NUM_FEATURES, branches[BRANCH_MAIN_DUNGEON].entry_stairs);
    EXPECT_EQ(BRANCH_ORCISH_MINES, branches[BRANCH_ELVEN_HALLS].parent_branch);
    EXPECT_EQ(DNGN_ENTER_ELVEN_HALLS, branches[BRANCH_ELVEN_HALLS].entry_stairs);
    EXPECT_EQ(DNGN_RETURN_FROM_ELVEN_HALLS, branches[BRANCH_ELVEN_HALLS].exit_stairs);
    EXPECT_STREQ("You hear a buzzing sound coming from all directions.",
                 branches[BRANCH_HIVE].entry_message);
    EXPECT_EQ(nullptr, branches[BRANCH_LAIR].entry_message);
    // The flags are compared as plain numbers here, so renumbering the flag constants makes this
    // test fail even if the rows still use the same names.
    EXPECT_EQ(16u, branches[BRANCH_TOMB].branch_flags);
    EXPECT_EQ(8u, branches[BRANCH_REALM_OF_ZOT].branch_flags);
    EXPECT_TRUE(branches[BRANCH_DIS].upstairs_exit_branch);
    EXPECT_EQ('A', branches[BRANCH_SHOALS].travel_shortcut);
    // This must be an ASSERT, since the next line calls through the pointer.
    ASSERT_NE(nullptr, branches[BRANCH_ECUMENICAL_TEMPLE].num_traps_function);
    EXPECT_EQ(0, branches[BRANCH_ECUMENICAL_TEMPLE].num_traps_function(5));
    // Comparing the two null tests accepts a row with both functions or with neither, and rejects
    // a row with just one.
    for (int i = 0; i < NUM_BRANCHES; ++i)
    {
        // The fog functions come in pairs.
        EXPECT_EQ(branches[i].num_fogs_function == nullptr,
                  branches[i].rand_fog_function == nullptr);
        EXPECT_EQ(0u, branches[i].default_level_flags);
    }
}

TEST(BranchNames, ByAbbreviationAndLevelAreas)
{
    EXPECT_EQ(BRANCH_ORCISH_MINES, branch_by_name("Orc", BRANCH_MAIN_DUNGEON));
    // The second argument is the answer when nothing matches. The full name is not an abbreviation
    // and "orc" differs in case, so both give the fallback.
    EXPECT_EQ(BRANCH_VAULTS, branch_by_name("Orcish Mines", BRANCH_VAULTS));
    EXPECT_EQ(BRANCH_VAULTS, branch_by_name("orc", BRANCH_VAULTS));
    // The fallback differs from the expected branch, so this result can only come from a match.
    EXPECT_EQ(BRANCH_MAIN_DUNGEON, branch_by_name("D", BRANCH_VAULTS));

    const char* const names[] = {"D", "Lab", "Abyss", "Pan", "Port"};
    for (unsigned i = 0; i < 5; ++i)
    {
        EXPECT_EQ(names[i], level_area_type_name(i));
        EXPECT_EQ(static_cast<int>(i), str_to_level_area_type(names[i]));
    }
    EXPECT_EQ("", level_area_type_name(5));
    // An unknown word gives LEVEL_DUNGEON, not an error, so a caller can't tell it from a real
    // "D".
    EXPECT_EQ(LEVEL_DUNGEON, str_to_level_area_type("Pandemonium"));
}

// The flag tests change rows of the branch table; each puts it back.
class BranchFlags : public testing::Test
{
protected:
    // The table is global and shared by the whole test program, so a row left changed would reach
    // later tests.
    void SetUp() override { std::copy(branches, branches + NUM_BRANCHES, saved); }
    void TearDown() override { std::copy(saved, saved + NUM_BRANCHES, branches); }
    branch_info saved[NUM_BRANCHES];
};

TEST_F(BranchFlags, SettingWarnsOnceAndSilentlyStillChanges)
{
    yorel_state.io_inited = true;
    clear_message_history();
    you.branch = BRANCH_LAIR;
    you.level_type = LEVEL_DUNGEON;
    you.skills[SK_TRANSLOCATIONS] = 1;

    // The result tells whether any flag changed: true the first time, false when the flag is
    // already set. A repeat also prints nothing.
    EXPECT_TRUE(set_branch_flags(BFLAG_NOT_MAPPABLE));
    EXPECT_FALSE(set_branch_flags(BFLAG_NOT_MAPPABLE));
    EXPECT_EQ("A powerful force appears that prevents you from remembering where you've been.\n",
              stored_texts());

    EXPECT_TRUE(set_branch_flags(BFLAG_NO_TELE_CONTROL, false, BRANCH_LAIR));
    // One call clears both flags and prints a line for each. With the line from setting the second
    // flag, that makes three. The first text is absent because stored_texts() gives just what
    // arrived since its last call.
    EXPECT_TRUE(unset_branch_flags(BFLAG_NOT_MAPPABLE | BFLAG_NO_TELE_CONTROL));
    EXPECT_EQ("You sense the appearance of a powerful magical force which warps space.\n"
              "Space seems to straighten in your vicinity.\n"
              "An oppressive force seems to lift.\n",
              stored_texts());

    EXPECT_TRUE(set_branch_flags(BFLAG_NOT_MAPPABLE, true));
    // Another branch's flags say nothing to a player who is not there.
    EXPECT_TRUE(set_branch_flags(BFLAG_NOT_MAPPABLE, false, BRANCH_SWAMP));
    EXPECT_EQ("", stored_texts());
    EXPECT_EQ(BFLAG_NOT_MAPPABLE, get_branch_flags());
    // The swamp's row already holds BFLAG_ISLANDED, so this shows that setting adds to the
    // existing flags.
    EXPECT_EQ(BFLAG_NOT_MAPPABLE | BFLAG_ISLANDED, get_branch_flags(BRANCH_SWAMP));
}

TEST_F(BranchFlags, NoBranchFlagsOffTheDungeonLevels)
{
    you.branch = BRANCH_MAIN_DUNGEON;
    set_branch_flags(BFLAG_NO_MAGIC_MAP, true, BRANCH_MAIN_DUNGEON);
    EXPECT_EQ(BFLAG_NO_MAGIC_MAP, get_branch_flags());
    you.level_type = LEVEL_ABYSS;
    // The player's branch is unchanged; the level type alone makes the form without an argument
    // answer 0. Naming a branch reads its row wherever the player is.
    EXPECT_EQ(0u, get_branch_flags());
    EXPECT_EQ(BFLAG_NO_MAGIC_MAP, get_branch_flags(BRANCH_MAIN_DUNGEON));
}

TEST(BranchDepth, BottomOfTheBranch)
{
    you.branch = BRANCH_HIVE; // two levels, entered from Dungeon level 15
    you.level_type = LEVEL_DUNGEON;
    // Levels count from 0, so Dungeon level 15 is your_level 14 and the hive's two levels are 15
    // and 16.
    you.your_level = 15;
    EXPECT_FALSE(at_branch_bottom());
    you.your_level = 16;
    EXPECT_TRUE(at_branch_bottom());
    EXPECT_EQ(BRANCH_HIVE, current_branch().id);
}
