// Portal: its refusals, its two prompts with their limits and the level
// change it hands over, through the level-change double.
#include <string>

#include <gtest/gtest.h>

#include "actions/level_change.h"
#include "level_change_fixture.h"
#include "magic/spells3.h"

namespace
{
// Checks cast_portal by its result, its stored messages and the level change it records in
// last_descent. A result of -1 stands for a refusal or a prompt that was quit, and 1 for a cast
// that went ahead, even when no level change follows. Each table row places the player, reads
// stored_texts once to drop old messages, casts and then compares. The prompts read from a key
// buffer, so the keys have to be queued before the cast.
class PortalTest : public LevelChangeTest
{
protected:
    static bool has(const std::string& all, const std::string& text)
    {
        // An empty text is found in any string, so the rows of the prompt test with an empty
        // message leave the text unchecked.
        return all.find(text) != std::string::npos;
    }
};
} // namespace

TEST_F(PortalTest, RefusedOffTheMainDungeonFloorWithoutCost)
{
    const struct
    {
        const char* what;
        int branch;
        level_kind_type kind;
        dungeon_feature_type under;
        const char* message;
    } cases[] = {
        {"in the Lair", BRANCH_LAIR, LEVEL_DUNGEON, DNGN_FLOOR, "This spell doesn't work here."},
        {"in the Abyss", BRANCH_MAIN_DUNGEON, LEVEL_ABYSS, DNGN_FLOOR,
         "This spell doesn't work here."},
        {"in shallow water", BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, DNGN_SHALLOW_WATER,
         "You must find a clear area in which to cast this spell."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        go_to(c.branch, 3, c.kind);
        stand_on(c.under);
        stored_texts();
        EXPECT_EQ(-1, cast_portal());
        EXPECT_TRUE(has(stored_texts(), c.message));
        EXPECT_EQ(0, last_descent.count);
        // Back to plain floor, so that shallow water does not stay under the player after its row.
        stand_on(DNGN_FLOOR);
    }
}

TEST_F(PortalTest, TheOrbsAscentLeavesAnEmptyArch)
{
    go_to(BRANCH_MAIN_DUNGEON, 10);
    you.game_direction = 2;
    // The result is 1 although no level change follows: the cast counts as made. No keys are
    // queued for it.
    EXPECT_EQ(1, cast_portal());
    EXPECT_TRUE(has(stored_texts(), "An empty arch forms before you, then disappears."));
    EXPECT_EQ(0, last_descent.count);
    you.game_direction = 1;
}

TEST_F(PortalTest, PromptsAndTheLevelReached)
{
    // The count is cut off at both ends: 3 up 9 stops at 0, and 24 down 5 stops at 26 instead of
    // 29. In ">z02" the z and the zero are passed over and the 2 counts, so 5 becomes 7.
    const struct
    {
        const char* what;
        int from; // absolute depth
        const char* keys;
        int result;
        int arrives; // absolute depth, or -1 for no level change
        // Kept in the history ("Okay, then." is a prompt line, which is not).
        const char* message;
    } cases[] = {
        {"up past the top", 3, "<9", 1, 0, "You fall through a mystic portal"},
        {"down past the bottom", 24, ">5", 1, 26, "You fall through a mystic portal"},
        {"down two, a zero ignored", 5, ">z02", 1, 7, "You fall through a mystic portal"},
        {"no way up from the top", 0, "<x", -1, -1,
         "You can't go any further upwards with this spell."},
        {"no way down from the bottom", 26, ">x", -1, -1,
         "You can't go any further downwards with this spell."},
        {"quit at the direction", 5, "x", -1, -1, ""},
        {"quit at the count", 5, "<x", -1, -1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        you.branch = BRANCH_MAIN_DUNGEON;
        you.level_type = LEVEL_DUNGEON;
        you.your_level = c.from;
        stand_on(DNGN_FLOOR);
        // The record is made new for each row, because its count is compared with exactly 0 or 1.
        last_descent = descent_call();
        // Keys that an earlier row left unread would otherwise answer this row's prompts.
        reset_key_buffer();
        keys(c.keys);
        stored_texts();
        EXPECT_EQ(c.result, cast_portal());
        const std::string all = stored_texts();
        EXPECT_TRUE(has(all, c.message)) << all;
        if (c.arrives < 0)
        {
            EXPECT_EQ(0, last_descent.count);
            EXPECT_EQ(c.from, you.your_level);
            continue;
        }
        EXPECT_EQ(1, last_descent.count);
        // After the cast your_level already holds the destination, so the depth that was left has
        // to be read from the record.
        EXPECT_EQ(c.from, last_descent.old_depth);
        EXPECT_EQ(DNGN_STONE_STAIRS_DOWN_I, last_descent.forced_feature);
        EXPECT_EQ(c.arrives, you.your_level);
        EXPECT_EQ(BRANCH_MAIN_DUNGEON, you.branch);
    }
}
