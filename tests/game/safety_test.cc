// The safety check over the monsters in view.
#include <gtest/gtest.h>

#include "../frontend/tile_fixture.h"
#include "game/safety.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "view/los.h"

class SafetyTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
    }
    monsters& monster(int type, const coord_def& where)
    {
        // Each in a slot of its own, so the monster grid never names a
        // slot that has moved elsewhere.
        monsters& mon = put_monster(type, where, next_slot++);
        mon.hp = mon.max_hp = 8;
        update_player_los();
        return mon;
    }
    int next_slot = 0;
};

TEST_F(SafetyTest, HostileMonstersInSightMakeThePlayerUnsafe)
{
    update_player_los();
    EXPECT_TRUE(check_player_safety(false));

    monsters& goblin = monster(MONS_GOBLIN, you.pos() + coord_def(4, 2));
    EXPECT_FALSE(check_player_safety(false));
    EXPECT_FALSE(check_player_safety(false, false, true, -1));
    // Beyond the range asked for.
    EXPECT_TRUE(check_player_safety(false, false, false, 3));

    for (const monster_attitude att : {ATT_FRIENDLY, ATT_NEUTRAL, ATT_GOOD_NEUTRAL})
    {
        goblin.attitude = att;
        EXPECT_TRUE(check_player_safety(false)) << att;
    }
    goblin.attitude = ATT_HOSTILE;
    goblin.hp = 0; // dead
    EXPECT_TRUE(check_player_safety(false));

    // Plants never threaten; nor does a monster out of sight.
    monster(MONS_FUNGUS, you.pos() + coord_def(1, 0));
    EXPECT_TRUE(check_player_safety(false));
    monster(MONS_GOBLIN, you.pos() + coord_def(0, 3));
    EXPECT_FALSE(check_player_safety(false));
    grd(you.pos() + coord_def(0, 1)) = DNGN_ROCK_WALL;
    grd(you.pos() + coord_def(1, 1)) = DNGN_ROCK_WALL;
    grd(you.pos() + coord_def(-1, 1)) = DNGN_ROCK_WALL;
    update_player_los();
    EXPECT_TRUE(check_player_safety(false));
}
