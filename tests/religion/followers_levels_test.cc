// The changes of attitude that reach every stored level: two levels in real
// level files, monsters of the gods on both, and the player's change of god
// (or an angered god, or a new soul taken) turning them here and on the
// level below.
#include <string>

#include <gtest/gtest.h>

#include "config/files.h"
#include "config/options.h"
#include "dungeon_rules/transit.h"
#include "files/enter_level.h"
#include "files/level_files.h"
#include "files/savefile.h"
#include "foundation/state.h"
#include "levelgen/maps.h"
#include "monster_level_fixture.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/skills2.h"
#include "religion/followers.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "world/env.h"

namespace
{
// A lit room with a staircase up at its west end and one down at its east.
void room_builder()
{
    reset_level();
    grd.init(DNGN_ROCK_WALL);
    for (int x = 20; x <= 60; ++x)
        for (int y = 25; y <= 45; ++y)
            grd[x][y] = DNGN_FLOOR;
    grd[22][35] = DNGN_STONE_STAIRS_UP_I;
    grd[58][35] = DNGN_STONE_STAIRS_DOWN_I;
}

const coord_def far_corner(30, 42);
const coord_def other_corner(32, 42);

class FollowersOnEveryLevelTest : public MonsterLevelTest
{
protected:
    temp_directory dir{"yorel-followers"};
    std::string saved_save_dir;

    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        saved_save_dir = options.save_dir;
        options.save_dir = dir.path;
        snprintf(you.your_name, sizeof you.your_name, "%s", "Fo");
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        new_level_builder = room_builder;
        you.your_level = 0;
        enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, -1,
                    BRANCH_MAIN_DUNGEON);
    }
    void TearDown() override
    {
        clear_placed_maps();
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        new_level_builder = default_builder;
        options.save_dir = saved_save_dir;
        MonsterLevelTest::TearDown();
    }

    static void go(int stair, int new_depth)
    {
        const int old_depth = you.your_level;
        you.your_level = new_depth;
        enter_level(stair, LOAD_ENTER_LEVEL, LEVEL_DUNGEON, old_depth, BRANCH_MAIN_DUNGEON);
    }
    static void down()
    {
        you.move_to_pos(coord_def(58, 35));
        go(DNGN_STONE_STAIRS_DOWN_I, 1);
    }
    static void up()
    {
        you.move_to_pos(coord_def(22, 35));
        go(DNGN_STONE_STAIRS_UP_I, 0);
    }

    static monsters& put(int type, const coord_def& where, monster_attitude att, god_type gift)
    {
        monsters& mon = put_monster(type, where, att);
        fill_monster_from_species(mon);
        if (gift != GOD_NO_GOD)
            mark_god_gift(mon, gift);
        return mon;
    }
    // The first monster of the type on the current level; monsters of a
    // level the player comes back to may have moved.
    static monsters* find(int type)
    {
        for (monsters& mon : menv)
            if (mon.type == type)
                return &mon;
        return nullptr;
    }

    static inline void (*default_builder)() = new_level_builder;
};

// Leaving a good god for another: the peaceful holy servants of good gods
// turn hostile here and on the level below; joining a good god again lets
// the hostile ones judge anew, there too.
TEST_F(FollowersOnEveryLevelTest, HolyServantsTurnOnEveryLevelWhenThePlayerLeavesAGoodGod)
{
    you.religion = GOD_SHINING_ONE;
    down();
    put(MONS_ANGEL, far_corner, ATT_FRIENDLY, GOD_SHINING_ONE);
    up();
    put(MONS_DAEVA, far_corner, ATT_FRIENDLY, GOD_SHINING_ONE);

    you.religion = GOD_MAKHLEB;
    EXPECT_TRUE(holy_beings_reconsider());
    ASSERT_NE(find(MONS_DAEVA), nullptr);
    EXPECT_EQ(find(MONS_DAEVA)->attitude, ATT_HOSTILE) << "the current level";
    EXPECT_EQ(you.your_level, 0) << "the current level comes back";
    EXPECT_FALSE(holy_beings_reconsider()) << "nothing more to change";

    down();
    ASSERT_NE(find(MONS_ANGEL), nullptr);
    EXPECT_EQ(find(MONS_ANGEL)->attitude, ATT_HOSTILE) << "the stored level";
    find(MONS_ANGEL)->flags |= MF_ATT_CHANGE_ATTEMPT;
    up();

    you.religion = GOD_ZIN;
    EXPECT_TRUE(holy_beings_reconsider());
    down();
    ASSERT_NE(find(MONS_ANGEL), nullptr);
    EXPECT_FALSE(find(MONS_ANGEL)->flags & MF_ATT_CHANGE_ATTEMPT);
}

// An angered god's gifts turn against the player everywhere; other
// monsters stay as they are.
TEST_F(FollowersOnEveryLevelTest, AnAngeredGodsGiftsTurnOnEveryLevel)
{
    you.religion = GOD_BEOGH;
    down();
    put(MONS_ORC, far_corner, ATT_FRIENDLY, GOD_BEOGH);
    put(MONS_ORC_PRIEST, other_corner, ATT_FRIENDLY, GOD_NO_GOD);
    up();
    put(MONS_ORC_WARRIOR, far_corner, ATT_FRIENDLY, GOD_BEOGH);

    yorel_state.enter_god_action(GOD_BEOGH, true);
    EXPECT_TRUE(gifts_turn_against_you_everywhere(false));
    yorel_state.leave_god_action(GOD_BEOGH);
    ASSERT_NE(find(MONS_ORC_WARRIOR), nullptr);
    EXPECT_EQ(find(MONS_ORC_WARRIOR)->attitude, ATT_HOSTILE);
    down();
    ASSERT_NE(find(MONS_ORC), nullptr);
    ASSERT_NE(find(MONS_ORC_PRIEST), nullptr);
    EXPECT_EQ(find(MONS_ORC)->attitude, ATT_HOSTILE);
    EXPECT_EQ(find(MONS_ORC_PRIEST)->attitude, ATT_FRIENDLY) << "no gift of the god";
}

// A new soul taken frees the one bound before, on whatever level it is.
TEST_F(FollowersOnEveryLevelTest, ANewSoulFreesTheBoundSoulOnAnotherLevel)
{
    you.religion = GOD_DEROVERIDED;
    you.skills[SK_INVOCATIONS] = 100;
    down();
    monsters& first = put(MONS_GOBLIN, far_corner, ATT_HOSTILE, GOD_NO_GOD);
    enslave_soul(first, false, true, false);
    EXPECT_TRUE(first.flags & MF_BOUND_SOUL);
    up();

    monsters& second = put(MONS_GOBLIN, far_corner, ATT_HOSTILE, GOD_NO_GOD);
    enslave_soul(second, false, true, false);
    EXPECT_EQ(you.your_level, 0);
    EXPECT_TRUE(second.flags & MF_BOUND_SOUL) << "the new soul stays";
    down();
    for (const monsters& mon : menv)
        EXPECT_FALSE(mon.type != -1 && (mon.flags & MF_BOUND_SOUL)) << "the old soul was freed";
}
} // namespace
