/*
 * Checks who comes along when the player takes the stairs, and what is cleared from sight at the
 * start of a game. mark_followers spreads outwards from the player and sets MF_TAKING_STAIRS on
 * the monsters that will follow; unmark_followers takes the flag away again. clear_starting_view
 * removes monsters in view and, with a tutorial event pending, the top item of a seen stack. The
 * tests place monsters at offsets from the player, make the call, and look at the flags, the
 * records and the grids.
 */
#include "dungeon_rules/stair_followers.h"

#include <gtest/gtest.h>

#include "config/options.h"
#include "help/tutorial.h"
#include "items/item_record.h"
#include "monster_fixture.h"
#include "monster_rules/ench_changes.h"
#include "religion/followers.h"
#include "religion/religion.h"
#include "view/viewport.h"

namespace
{

class FollowersTest : public MonsterWorldTest
{
protected:
    static bool follows(const monsters& mon) { return mon.flags & MF_TAKING_STAIRS; }
};

TEST_F(FollowersTest, HostileNeighbourLimitsReachToAdjacentSquares)
{
    const coord_def p = you.pos();
    monsters& hostile = put_monster(MONS_GOBLIN, p + coord_def(1, 0));
    monsters& near_friend = put_monster(MONS_GOBLIN, p + coord_def(0, 1), ATT_FRIENDLY);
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

// The six monsters stand on six different adjacent squares, so distance rules out none of them.
// The last one is an ordinary friend that does follow, which shows that the others stay because of
// their own state or kind.
TEST_F(FollowersTest, IneligibleMonstersStay)
{
    const coord_def p = you.pos();
    monsters& wanderer = put_monster(MONS_GOBLIN, p + coord_def(1, 0));
    wanderer.behaviour = BEH_WANDER;
    monsters& tired = put_monster(MONS_GOBLIN, p + coord_def(-1, 0), ATT_FRIENDLY);
    // One below the limit; the goblin with an energy of 50 further down is just able to follow.
    tired.energy = 49;
    monsters& zombie = put_monster(MONS_SMALL_ZOMBIE, p + coord_def(0, 1), ATT_FRIENDLY);
    monsters& fungus = put_monster(MONS_FUNGUS, p + coord_def(0, -1), ATT_FRIENDLY);
    monsters& netted = put_monster(MONS_GOBLIN, p + coord_def(1, 1), ATT_FRIENDLY);
    add_enchantment(netted, monster_enchantment(ENCH_HELD));
    monsters& ready = put_monster(MONS_GOBLIN, p + coord_def(-1, -1), ATT_FRIENDLY);
    ready.energy = 50;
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
                mark_god_gift(put_monster(MONS_ORC, p + coord_def(x, y), ATT_FRIENDLY), GOD_BEOGH);
    mark_followers();
    int marked = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        marked += follows(menv[i]);
    EXPECT_EQ(18, marked);
    // With x as the outer scan direction, (-1,-1) brings in five of the outer ring, (-1,0) one
    // more and (-1,1) three. That makes 8 + 9 = 17, and the next neighbour, (0,-1), adds (1,-2) as
    // the eighteenth.
    EXPECT_TRUE(follows(*monster_at(p + coord_def(1, -2))));
    // Six of the twenty-four are left behind: (1,2) and the whole column x = 2. Four of them are
    // checked here.
    for (const coord_def d : {coord_def(1, 2), coord_def(2, -2), coord_def(2, 0), coord_def(2, 2)})
        EXPECT_FALSE(follows(*monster_at(p + d))) << d.x << "," << d.y;
}

TEST_F(FollowersTest, AFarFollowerNeedsAChainOfFollowers)
{
    you.religion = GOD_DEROVERIDED;
    const coord_def p = you.pos();
    // Deroverided's followers are friendly undead.
    monsters& linked = put_monster(MONS_WRAITH, p + coord_def(2, 0), ATT_FRIENDLY);
    // Fills the gap between the player and the linked wraith, which would otherwise be as cut off
    // as the lone one.
    put_monster(MONS_WRAITH, p + coord_def(1, 0), ATT_FRIENDLY);
    monsters& alone = put_monster(MONS_WRAITH, p + coord_def(-3, 0), ATT_FRIENDLY);
    mark_followers();
    EXPECT_TRUE(follows(linked));
    EXPECT_FALSE(follows(alone)); // an empty square carries no flood
}

TEST_F(FollowersTest, UnmarkClearsEveryMark)
{
    monsters& a = put_monster(MONS_GOBLIN, you.pos() + coord_def(1, 0), ATT_FRIENDLY);
    mark_followers();
    // Without a mark to begin with, the check after unmarking would prove nothing.
    ASSERT_TRUE(follows(a));
    unmark_followers();
    EXPECT_FALSE(follows(a));
}

} // namespace

class StartingViewTest : public MonsterWorldTest
{
protected:
    // The map view of a new game: centred on the player.
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        // The view geometry is global and is about to be reset, so the old one is kept for
        // TearDown.
        saved_view = yorel_view;
        reset_view_geometry(yorel_view);
    }
    void TearDown() override
    {
        // A pending item event makes clear_starting_view take items, so it must not carry over
        // into other tests.
        options.tutorial.event_pending.init(false);
        yorel_view = saved_view;
        MonsterWorldTest::TearDown();
    }
    view_geometry saved_view;
};

TEST_F(StartingViewTest, DismissesTheMonstersInSightOnly)
{
    const coord_def p = you.pos();
    monsters& near = put_monster(MONS_GOBLIN, p + coord_def(3, 0));
    // Eight columns away is still in view, while the goblin at nine columns is not.
    monsters& edge = put_monster(MONS_GOBLIN, p + coord_def(8, 1));
    monsters& far = put_monster(MONS_GOBLIN, p + coord_def(9, 0));
    // A wall between the player and a goblin hides it.
    grd(p + coord_def(0, 2)) = DNGN_ROCK_WALL;
    monsters& hidden = put_monster(MONS_GOBLIN, p + coord_def(0, 4));
    // Scenery stays even in plain sight.
    monsters& fungus = put_monster(MONS_FUNGUS, p + coord_def(-2, -2));
    // The cells are copied now, because a dismissed monster's record can no longer be relied on
    // for its position.
    const coord_def near_cell = near.pos(), edge_cell = edge.pos();

    clear_starting_view();

    EXPECT_FALSE(near.alive());
    EXPECT_FALSE(edge.alive());
    // The grid has to be freed along with the monster, or the cell would still refer to a dead
    // one.
    EXPECT_EQ(mgrd(near_cell), NON_MONSTER);
    EXPECT_EQ(mgrd(edge_cell), NON_MONSTER);
    EXPECT_TRUE(far.alive());
    EXPECT_TRUE(hidden.alive());
    EXPECT_TRUE(fungus.alive());
}

TEST_F(StartingViewTest, TutorialTakesTheFirstItemOfEachSeenStack)
{
    const coord_def cell = you.pos() + coord_def(2, 2);
    const int top = 10, below = 11;
    for (int i : {top, below})
    {
        mitm[i].base_type = OBJ_GOLD;
        mitm[i].quantity = 5;
        mitm[i].pos = cell;
    }
    // The stack is a chain of item indices: the cell names the top item, each item links to the
    // one below, and NON_ITEM ends it.
    mitm[top].link = below;
    mitm[below].link = NON_ITEM;
    igrd(cell) = top;

    clear_starting_view(); // outside the tutorial: nothing is taken
    EXPECT_TRUE(is_valid_item(mitm[top]));

    // This pending event is what switches the item removal on; the call before it left the same
    // stack alone.
    options.tutorial.event_pending[TEV_ITEM_IN_VIEW] = true;
    clear_starting_view();
    EXPECT_FALSE(is_valid_item(mitm[top]));
    EXPECT_TRUE(is_valid_item(mitm[below]));
    // Taking the top item moves the cell on to the next in the chain, so the rest of the stack
    // stays reachable.
    EXPECT_EQ(igrd(cell), below);
}
