// Carrying out a chosen move: doors opened whole and eaten, detours round a
// blocked step, burrowing, swaps with allies, fire and miasma trails, and a
// long hunt of several monsters round walls and doors that keeps the monster
// grid in step.
#include "monster_rules/mon_move_choice.h"

#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "levelgen/mon_place.h"
#include "mon_move_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_move_do.h"
#include "monster_rules/mon_turn.h"
#include "monsters/enchantments.h"
#include "monsters/mon_move.h"
#include "monsters/mon_state.h"
#include "player/player.h"
#include "world/mapmark.h"
#include "world/terrain.h"

using monstuff::chosen_move;

namespace
{
// Carries out chosen steps on a small level and checks what they leave behind: doors, dug rock,
// swapped monsters, clouds, messages and energy. Most tests give one step to move_by and then
// compare the cells, while the long hunt runs whole monster turns and checks after each that the
// monster grid still agrees with the monsters. The return value of a move does not say whether the
// monster changed cells: opening a door returns true in place, and a swap returns false although
// both have moved.
class MonsterDoMove : public MonsterMoveTest
{
protected:
    static bool move_by(monsters& mon, const coord_def& step)
    {
        // The step is passed through a global that the move itself may overwrite, as when a
        // walled-in monster ends with (0, 0), so it is set afresh for every call.
        chosen_move = step;
        return monster_do_move(mon);
    }
};
} // namespace

TEST_F(MonsterDoMove, DoorsOpenWholeWithTheirMessages)
{
    struct row
    {
        int cells;
        const char* opens;
    } rows[] = {
        {1, "opens the door."},
        {2, "opens the large door."},
        {3, "opens the gate."},
        {4, "opens the huge gate."},
    };
    for (const row& r : rows)
    {
        grd.init(DNGN_FLOOR);
        const coord_def door = you.pos() + coord_def(2, -1);
        // The door cells run down a column from one above the player's row; four cells cover
        // offsets -1 to 2. The orc pushes only the topmost, and the checks expect all of them to
        // open.
        for (int i = 0; i < r.cells; ++i)
            grd(door + coord_def(0, i)) = DNGN_CLOSED_DOOR;
        update_player_los();
        monsters& orc = mover(MONS_ORC, door + coord_def(1, 0));
        orc.energy = 100;
        // Drops messages left from setting up, so the exact comparison below sees only the
        // opening.
        messages();
        EXPECT_TRUE(move_by(orc, coord_def(-1, 0)));
        for (int i = 0; i < r.cells; ++i)
            EXPECT_EQ(grd(door + coord_def(0, i)), DNGN_OPEN_DOOR) << r.cells << " cell " << i;
        EXPECT_EQ(orc.pos(), door + coord_def(1, 0)) << "opening is the move";
        // The phrase is kept on the monster as well as shown, there without the leading name.
        EXPECT_EQ(orc.seen_context, r.opens);
        EXPECT_EQ(texts(), std::string("An orc ") + r.opens + "\n");
        EXPECT_LT(orc.energy, 100);
        mgrd(orc.pos()) = NON_MONSTER;
        reset_monster(orc);
    }
}

TEST_F(MonsterDoMove, SecretDoorsAndUnseenOpeners)
{
    const coord_def door = you.pos() + coord_def(2, 0);
    grd(door) = DNGN_SECRET_DOOR;
    // Stone above and below shuts the diagonals, so the opener cannot slip past the door, and it
    // fits the stone wall named in the message later.
    grd(door + coord_def(0, -1)) = DNGN_STONE_WALL;
    grd(door + coord_def(0, 1)) = DNGN_STONE_WALL;
    update_player_los();

    // A dim monster takes the secret door for the wall it looks like.
    monsters& beast = mover(MONS_GIANT_ANT, door + coord_def(1, 0));
    // The result is ignored because only the door matters; the ant may have gone elsewhere, which
    // is why its cell is looked up again below.
    move_by(beast, coord_def(-1, 0));
    EXPECT_EQ(grd(door), DNGN_SECRET_DOOR);
    mgrd(beast.pos()) = NON_MONSTER;
    reset_monster(beast);

    monsters& orc = mover(MONS_ORC, door + coord_def(1, 0));
    // Finding a secret door depends on wits, so the test makes sure of its premise before relying
    // on it.
    ASSERT_GE(monster_intelligence(orc), 3);
    messages();
    EXPECT_TRUE(move_by(orc, coord_def(-1, 0)));
    EXPECT_EQ(grd(door), DNGN_OPEN_DOOR);
    EXPECT_EQ(texts(), "The stone wall was actually a secret door!\nAn orc opens the door.\n");

    // An invisible opener: heard-only text, and the queued action stops.
    grd(door) = DNGN_CLOSED_DOOR;
    add_enchantment(orc, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    // The count is noted beforehand because the earlier opening may already have raised it; only
    // the increase belongs to the unseen opener.
    const int offers = last_interrupt.count;
    move_by(orc, coord_def(-1, 0));
    EXPECT_EQ(texts(), "Something unseen opens the door.\n");
    EXPECT_GT(last_interrupt.count, offers);
}

TEST_F(MonsterDoMove, JelliesEatDoorsEvenOutOfSight)
{
    const coord_def far(10, 10);
    grd(far + coord_def(1, 0)) = DNGN_CLOSED_DOOR;
    monsters& jelly = mover(MONS_JELLY, far);
    ASSERT_EQ(monster_item_use(jelly), 1);
    // Current and maximum hit points both start at 20, so the meal's gain of at least 5 can be
    // read off the maximum.
    jelly.hp = jelly.max_hp = 20;
    messages();
    move_by(jelly, coord_def(1, 0));
    // The eaten door turns into plain floor, not an open door, so nothing is left to close.
    EXPECT_EQ(grd(far + coord_def(1, 0)), DNGN_FLOOR);
    EXPECT_GE(jelly.max_hp, 25);
    EXPECT_EQ(texts(), "You hear a distant slurping noise.\n");

    // A door on a permanent-rock marker is never eaten.
    const coord_def kept = far + coord_def(0, 5);
    grd(kept + coord_def(1, 0)) = DNGN_CLOSED_DOOR;
    env.markers.add_marker(new map_feature_marker(kept + coord_def(1, 0), DNGN_PERMAROCK_WALL));
    jelly.move_to_pos(kept);
    move_by(jelly, coord_def(1, 0));
    EXPECT_EQ(grd(kept + coord_def(1, 0)), DNGN_CLOSED_DOOR);
    // The marker belongs to the global level, so it is taken away before another test can meet it.
    env.markers.clear();
}

TEST_F(MonsterDoMove, ABlockedStepDetoursNeverAwayFromTheTarget)
{
    const coord_def at(30, 20);
    grd(at + coord_def(1, 0)) = DNGN_ROCK_WALL;
    monsters& orc = mover(MONS_ORC, at);
    orc.target = at + coord_def(5, 0);
    EXPECT_TRUE(move_by(orc, coord_def(1, 0)));
    // The wall is at (31, 20), so the detour ends at (31, 19) or (31, 21). Either side will do,
    // hence the absolute value in the next check.
    EXPECT_EQ(orc.pos().x, at.x + 1) << "round the wall, one place round the compass";
    EXPECT_EQ(std::abs(orc.pos().y - at.y), 1);

    // Walled in on the three forward cells: the steps two places round are
    // sideways, no nearer; taken only when not further than its own cell.
    orc.move_to_pos(at);
    grd(at + coord_def(1, -1)) = DNGN_ROCK_WALL;
    grd(at + coord_def(1, 1)) = DNGN_ROCK_WALL;
    // With the sideways cells shut too, only the cells at x = 29 remain. They are 6 from the
    // target at (35, 20) while the orc's own cell is 5, so it stays put.
    grd(at + coord_def(0, -1)) = DNGN_ROCK_WALL;
    grd(at + coord_def(0, 1)) = DNGN_ROCK_WALL;
    EXPECT_FALSE(move_by(orc, coord_def(1, 0)));
    EXPECT_EQ(orc.pos(), at);
    EXPECT_EQ(chosen_move, coord_def(0, 0));
}

TEST_F(MonsterDoMove, BurrowersDigThroughRock)
{
    const coord_def at = you.pos() + coord_def(-4, 0);
    grd(at + coord_def(1, 0)) = DNGN_ROCK_WALL;
    monsters& beetle = mover(MONS_BORING_BEETLE, at);
    messages();
    EXPECT_TRUE(move_by(beetle, coord_def(1, 0)));
    // Unlike opening a door, digging and stepping into the new gap happen in a single move.
    EXPECT_EQ(grd(at + coord_def(1, 0)), DNGN_FLOOR);
    EXPECT_EQ(beetle.pos(), at + coord_def(1, 0));
    EXPECT_EQ(texts(), "You hear a grinding noise.\n");
}

TEST_F(MonsterDoMove, AlliesSwapAndSleepersAreWoken)
{
    const coord_def at(30, 20);
    monsters& warrior = mover(MONS_ORC_WARRIOR, at);
    monsters& orc = mover(MONS_ORC, at + coord_def(1, 0));
    ASSERT_TRUE(monster_can_swap(warrior, orc));
    EXPECT_FALSE(move_by(warrior, coord_def(1, 0)));
    EXPECT_EQ(warrior.pos(), at + coord_def(1, 0));
    EXPECT_EQ(orc.pos(), at);
    // The displaced orc is marked as having moved, although it did not choose the step itself.
    EXPECT_TRUE(monstuff::moved_this_turn[monster_index(orc)]);
    expect_grid_in_step();

    // A sleeping ally stays put; about half the time it wakes.
    int woken = 0;
    for (int i = 0; i < 20; ++i)
    {
        // The earlier swap set this mark; it is cleared so that each pass meets the orc in the
        // same state, apart from its sleep.
        monstuff::moved_this_turn[monster_index(orc)] = false;
        orc.behaviour = BEH_SLEEP;
        move_by(warrior, coord_def(-1, 0));
        EXPECT_EQ(orc.pos(), at);
        woken += orc.behaviour != BEH_SLEEP;
    }
    // At even odds, 20 passes give about 10 awakenings, and all or none would each happen about
    // once in a million runs.
    EXPECT_GT(woken, 0);
    EXPECT_LT(woken, 20);
}

TEST_F(MonsterDoMove, FireAndRotLeaveTrails)
{
    struct row
    {
        int type;
        cloud_type trail;
    } rows[] = {{MONS_EFREET, CLOUD_FIRE}, {MONS_ROTTING_DEVIL, CLOUD_MIASMA}};
    for (const row& r : rows)
    {
        const coord_def at(30, 20);
        monsters& mon = mover(r.type, at);
        move_by(mon, coord_def(1, 0));
        EXPECT_EQ(mon.pos(), at + coord_def(1, 0));
        // The cloud is left on the cell it stepped from.
        ASSERT_NE(cgrid(at), NO_CLOUD) << r.type;
        // The cloud number is used as an index only after the check above has shown that there is
        // a cloud on the cell.
        EXPECT_EQ(env.cloud[cgrid(at)].type, r.trail);
        EXPECT_EQ(cgrid(mon.pos()), NO_CLOUD);
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
        // Both rows use the same cells, so the fire must be gone before the rotting devil is
        // placed.
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            if (env.cloud[i].type != CLOUD_NONE)
                delete_cloud(i);
    }

    // Attacking the player leaves the flame too.
    you.hp = you.hp_max = 10000;
    monsters& efreet = mover(MONS_EFREET, you.pos() + coord_def(1, 0));
    move_by(efreet, coord_def(-1, 0));
    EXPECT_EQ(efreet.pos(), you.pos() + coord_def(1, 0));
    // An attacker stays where it is, so here the flame lies on its own cell rather than on one it
    // has left.
    EXPECT_NE(cgrid(efreet.pos()), NO_CLOUD);
    you.hp = you.hp_max = 100;
}

TEST_F(MonsterDoMove, AFleeingMonsterWithNowhereToGoIsCornered)
{
    const coord_def at(30, 20);
    // All eight neighbours become rock, so there is neither a step away nor a detour, and the orc
    // must give up fleeing.
    for (const coord_def& d : monstuff::compass_directions)
        grd(at + d) = DNGN_ROCK_WALL;
    monsters& orc = mover(MONS_ORC, at);
    orc.behaviour = BEH_FLEE;
    EXPECT_FALSE(move_by(orc, coord_def(1, 0)));
    EXPECT_EQ(orc.pos(), at);
    EXPECT_NE(orc.behaviour, BEH_FLEE);
}

TEST_F(MonsterDoMove, ALongHuntKeepsTheGridInStep)
{
    // A walled room with two doors; the player in the middle and orcs,
    // goblins and a jelly hunting from outside.
    const coord_def centre = you.pos();
    for (int d = -6; d <= 6; ++d)
    {
        grd(centre + coord_def(d, -6)) = DNGN_ROCK_WALL;
        grd(centre + coord_def(d, 6)) = DNGN_ROCK_WALL;
        grd(centre + coord_def(-6, d)) = DNGN_ROCK_WALL;
        grd(centre + coord_def(6, d)) = DNGN_ROCK_WALL;
    }
    // The doors are set after the walls because the loop above would write rock over them.
    grd(centre + coord_def(0, -6)) = DNGN_CLOSED_DOOR;
    grd(centre + coord_def(6, 2)) = DNGN_CLOSED_DOOR;
    update_player_los();
    const int types[] = {MONS_ORC, MONS_GOBLIN, MONS_ORC_WARRIOR, MONS_JELLY, MONS_GOBLIN, MONS_ORC};
    const coord_def starts[] = {{20, 20}, {60, 20}, {25, 50}, {55, 50}, {40, 15}, {62, 35}};
    // Types and starting cells are matched by position in the two arrays, so they must keep the
    // same length.
    for (int i = 0; i < 6; ++i)
        mover(types[i], starts[i]);

    you.hp = you.hp_max = 1000000;
    int doors_open = 0;
    for (int turn = 0; turn < 150; ++turn)
    {
        you.time_taken = 10;
        run_monster_turns();
        expect_grid_in_step();
        // One broken turn would make later turns fail as well, so the hunt stops at the first.
        if (HasFailure())
            break;
        // Healing every turn keeps the player alive through all 150, and renewing each monster's
        // foe below keeps the hunt from petering out.
        you.hp = you.hp_max;
        for (monsters& mon : menv)
            if (mon.alive())
                mon.foe = MHITYOU;
    }
    // Compares with a closed door rather than an open one, because a door the jelly ate is floor
    // and still counts as a way in.
    doors_open = (grd(centre + coord_def(0, -6)) != DNGN_CLOSED_DOOR)
                 + (grd(centre + coord_def(6, 2)) != DNGN_CLOSED_DOOR);
    EXPECT_GT(doors_open, 0) << "someone came through a door";
    int near = 0;
    // The walls stand 6 cells out, so a distance of 5 or less means inside the room.
    for (const monsters& mon : menv)
        if (mon.alive() && grid_distance(mon.pos(), centre) <= 5)
            ++near;
    EXPECT_GT(near, 0) << "someone reached the room";
    you.hp = you.hp_max = 100;
}

TEST_F(MonsterDoMove, ConfusedStepsRagesAndHidingSpiders)
{
    // Confused with nowhere chosen: it hits itself about one time in 15.
    const coord_def at(30, 20);
    monsters& orc = mover(MONS_ORC, at);
    add_enchantment(orc, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 10000));
    int acted = 0;
    for (int i = 0; i < 300; ++i)
    {
        // The orc hurts itself during the loop, so it is healed each time to last all 300 moves.
        orc.hp = orc.max_hp = 1000;
        acted += move_by(orc, coord_def(0, 0));
    }
    // One in 15 of 300 moves is about 20, and the bounds of 5 and 50 leave room for luck on both
    // sides.
    EXPECT_GT(acted, 5);
    EXPECT_LT(acted, 50);
    EXPECT_EQ(orc.pos(), at);
    mgrd(at) = NON_MONSTER;
    reset_monster(orc);

    // Berserk in view: a noise every move, the rage told about one in ten.
    monsters& rager = mover(MONS_ORC, you.pos() + coord_def(3, 0));
    add_enchantment(rager, monster_enchantment(ENCH_BERS, 0, KC_OTHER, 10000));
    messages();
    int rages = 0;
    for (int i = 0; i < 100; ++i)
    {
        // The step down takes the orc off its cell, so it is put back each time to stay near the
        // player and in view.
        rager.move_to_pos(you.pos() + coord_def(3, 0));
        move_by(rager, coord_def(0, 1));
        for (const auto& [text, channel] : messages())
            rages += text == "The orc rages." && channel == MSGCH_TALK_VISUAL;
    }
    // One in ten of 100 moves is about 10 rages, well inside the bounds.
    EXPECT_GT(rages, 2);
    EXPECT_LT(rages, 30);
    mgrd(rager.pos()) = NON_MONSTER;
    reset_monster(rager);

    // A trapdoor spider that sees no foe hides instead of moving.
    monsters& spider = mover(MONS_TRAPDOOR_SPIDER, at);
    // The spider must be able to hide on plain floor, or the checks that follow would fail for the
    // wrong reason.
    ASSERT_TRUE(monster_can_submerge(spider, grd(at)));
    spider.foe = MHITNOT;
    // Hiding uses up the move yet returns false, so the state and the unchanged cell are checked
    // separately.
    EXPECT_FALSE(move_by(spider, coord_def(1, 0)));
    EXPECT_TRUE(mons_is_submerged(spider));
    EXPECT_EQ(spider.behaviour, BEH_LURK);
    EXPECT_EQ(spider.pos(), at);
    EXPECT_FALSE(move_by(spider, coord_def(1, 0))) << "hidden, it stays";
}
