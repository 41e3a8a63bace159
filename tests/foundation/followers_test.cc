/*
 * Places goblins and other monsters on squares around the player, calls mark_followers and reads
 * back which of them carry the stairs flag. The cases vary one condition at a time: distance,
 * attitude, behaviour, readiness, kind of monster and shared god. Monsters must be placed and
 * adjusted before the call, because the marks are set from the state found then. The marks stay on
 * the monsters until unmark_followers takes them off.
 */
#include "foundation/followers.h"

#include <gtest/gtest.h>

#include "../world/monster_fixture.h"

namespace
{

class FollowersTest : public MonsterWorldTest
{
protected:
    static bool follows(const monsters& mon)
    {
        return mon.flags & MF_TAKING_STAIRS;
    }
};

TEST_F(FollowersTest, HostileNeighbourLimitsReachToAdjacentSquares)
{
    const coord_def p = you.pos();
    monsters& hostile = put_monster(MONS_GOBLIN, p + coord_def(1, 0));
    monsters& near_friend = put_monster(MONS_GOBLIN, p + coord_def(0, 1), ATT_FRIENDLY);
    // This friend stands two squares off, right behind near_friend, so an occupied square between
    // it and the player is not enough to bring it along.
    monsters& far_friend = put_monster(MONS_GOBLIN, p + coord_def(0, 2), ATT_FRIENDLY);
    mark_followers();
    EXPECT_TRUE(follows(hostile)); // seeking the player and adjacent
    EXPECT_TRUE(follows(near_friend));
    EXPECT_FALSE(follows(far_friend));
}

TEST_F(FollowersTest, OnlyAdjacentMonstersFollowWithoutAGodsFollowers)
{
    const coord_def p = you.pos();
    // A chain of friends: the flood runs through them, but without a god who
    // counts them as followers only the adjacent one comes along.
    monsters& first = put_monster(MONS_GOBLIN, p + coord_def(1, 0), ATT_FRIENDLY);
    monsters& second = put_monster(MONS_GOBLIN, p + coord_def(2, 0), ATT_FRIENDLY);
    mark_followers();
    EXPECT_TRUE(follows(first));
    EXPECT_FALSE(follows(second));
    EXPECT_EQ(coord_def(0, 0), first.target);
}

TEST_F(FollowersTest, IneligibleMonstersStay)
{
    const coord_def p = you.pos();
    // Adjacent like the hostile goblin that does follow in the first test; only the wandering
    // behaviour keeps it back.
    monsters& wanderer = put_monster(MONS_GOBLIN, p + coord_def(1, 0));
    wanderer.behaviour = BEH_WANDER;
    monsters& tired = put_monster(MONS_GOBLIN, p + coord_def(-1, 0), ATT_FRIENDLY);
    // One short of the limit: at 49 a monster stays, while at 50 `ready`, the same kind of friend,
    // comes along.
    tired.speed_increment = 49;
    monsters& zombie = put_monster(MONS_SMALL_ZOMBIE, p + coord_def(0, 1), ATT_FRIENDLY);
    monsters& fungus = put_monster(MONS_FUNGUS, p + coord_def(0, -1), ATT_FRIENDLY);
    monsters& netted = put_monster(MONS_GOBLIN, p + coord_def(1, 1), ATT_FRIENDLY);
    netted.held = true;
    monsters& ready = put_monster(MONS_GOBLIN, p + coord_def(-1, -1), ATT_FRIENDLY);
    ready.speed_increment = 50;
    mark_followers();
    EXPECT_FALSE(follows(wanderer));
    EXPECT_FALSE(follows(tired));
    EXPECT_FALSE(follows(zombie));
    EXPECT_FALSE(follows(fungus));
    EXPECT_FALSE(follows(netted));
    EXPECT_TRUE(follows(ready));
}

TEST_F(FollowersTest, GodsFollowersComeThroughAChainUpToEighteen)
{
    // Twenty-four followers of Beogh fill the 5x5 square around the player.
    // The flood takes the eight neighbours, then spreads from each in scan
    // order, and stops at the eighteenth.
    you.religion = GOD_BEOGH;
    const coord_def p = you.pos();
    for (int x = -2; x <= 2; ++x)
        for (int y = -2; y <= 2; ++y)
            if (coord_def(x, y) != coord_def(0, 0))
                put_monster(MONS_GOBLIN, p + coord_def(x, y), ATT_FRIENDLY).god = GOD_BEOGH;
    mark_followers();
    // Counts over the whole monster table, so a mark on a monster in an unexpected slot would show
    // up too.
    int marked = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        marked += follows(menv[i]);
    EXPECT_EQ(18, marked);
    // Scanning by x and then y, the eight neighbours come first, then (-1,-1) adds five, (-1,0)
    // one, (-1,1) three, and (0,-1) adds (1,-2) as the eighteenth. The squares checked below would
    // only be reached later.
    EXPECT_TRUE(follows(*monster_at(p + coord_def(1, -2))));
    for (const coord_def d : {coord_def(1, 2), coord_def(2, -2), coord_def(2, 0), coord_def(2, 2)})
        EXPECT_FALSE(follows(*monster_at(p + d))) << d.x << "," << d.y;
}

TEST_F(FollowersTest, AFarFollowerNeedsAChainOfFollowers)
{
    you.religion = GOD_DEROVERIDED;
    const coord_def p = you.pos();
    monsters& linked = put_monster(MONS_GOBLIN, p + coord_def(2, 0), ATT_FRIENDLY);
    linked.god = GOD_DEROVERIDED;
    put_monster(MONS_GOBLIN, p + coord_def(1, 0), ATT_FRIENDLY).god = GOD_DEROVERIDED;
    monsters& alone = put_monster(MONS_GOBLIN, p + coord_def(-3, 0), ATT_FRIENDLY);
    alone.god = GOD_DEROVERIDED;
    mark_followers();
    EXPECT_TRUE(follows(linked));
    EXPECT_FALSE(follows(alone)); // an empty square carries no flood
}

TEST_F(FollowersTest, UnmarkClearsEveryMark)
{
    monsters& a = put_monster(MONS_GOBLIN, you.pos() + coord_def(1, 0), ATT_FRIENDLY);
    mark_followers();
    // Must hold first, or the last check would pass for a goblin that was never marked.
    ASSERT_TRUE(follows(a));
    unmark_followers();
    EXPECT_FALSE(follows(a));
}

} // namespace
