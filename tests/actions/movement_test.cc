// The player's step: walking, attacking and swapping by moving, nets,
// confusion, mesmerisers, easy-open, runs and the Abyss's edge; the swap
// with a monster, the question before attacking one that should be spared,
// and climbing out of deep water.
#include "actions/movement.h"

#include <gtest/gtest.h>

#include "dungeon_rules/nets.h"
#include "item_rules/autopickup.h"
#include "items/items.h"
#include "levelgen/abyss.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_type.h"
#include "player/burden.h"
#include "player/transform.h"
#include "player_rules/player_move.h"
#include "religion/religion.h"
#include "step_fixture.h"
#include "travel/travel.h"
#include "wizard/level_consistency.h"
#include "world/branch.h"
#include "xom_probe.h"

namespace
{

// Drives the player's step and the helpers behind it on a small prepared level, then compares
// positions, the turn flag and the printed text. The player starts at (40,35) on open floor, and a
// test changes the cells around, places a monster and calls the move. Much of the state is global,
// such as the run mode, religion, level type and durations, so TearDown puts it back before the
// base fixture's own. Random outcomes are fixed by seeding the generator just before the call, and
// questions are answered by keys typed in advance. Swaps and attack questions have their own
// fixtures derived from this one.
class MovementTest : public StepTest
{
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        // Starts cleared, so a test that finds autopickup pending knows that its step asked for
        // it.
        set_autopickup_pending(false);
    }
    void TearDown() override
    {
        set_autopickup_pending(false);
        set_run_mode(0);
        you.religion = GOD_NO_GOD;
        you.level_type = LEVEL_DUNGEON;
        you.duration[DUR_CONF] = 0;
        you.duration[DUR_MESMERISED] = 0;
        StepTest::TearDown();
    }

    // The first seed from `from` on whose draws a confused step keeps its
    // direction (keep) or turns into the offset asked for.
    static int confused_seed(bool keep, const coord_def& offset = coord_def())
    {
        // Trying a seed here uses up draws, so the caller must seed the generator again with the
        // result just before the move.
        for (int seed = 1; seed < 10000; ++seed)
        {
            seed_random(seed);
            // These draws repeat those of a confused step in the same order: one chance in three
            // to keep the direction, then x, then y. If the step came to draw differently, the
            // seeds found here would no longer give the wanted result.
            if (one_chance_in(3))
            {
                if (keep)
                    return seed;
                // This seed keeps the commanded direction, so it cannot give a random offset.
                continue;
            }
            // random2(3) gives 0 to 2, so each part of the offset runs from -1 to 1, and (0,0) is
            // a possible step.
            const int dx = random2(3) - 1;
            const int dy = random2(3) - 1;
            if (!keep && coord_def(dx, dy) == offset)
                return seed;
        }
        // Reports the failure instead of looping on; the 0 returned then is no matching seed.
        ADD_FAILURE() << "no seed";
        return 0;
    }

    // Lays a net on the cell and marks it as holding. This is only half of being caught: the tests
    // set the player's held attribute or the monster's held enchantment themselves. The result is
    // the item index the grid has for that cell.
    static int put_net(const coord_def& where)
    {
        item_record net;
        net.base_type = OBJ_MISSILES;
        net.sub_type = MI_THROWING_NET;
        net.quantity = 1;
        EXPECT_TRUE(move_item_to_cell(net, where));
        set_net_holding_at(where);
        return igrd(where);
    }

    static void make_sanctuary(const coord_def& c)
    {
        // Marks this single cell, not an area, and keeps the cell's other flags.
        forget_cell(c.x, c.y).flags |= MAP_SANCTUARY_1;
    }

    // Every monster stands where the monster grid says.
    static void expect_grid_agrees()
    {
        for (int i = 0; i < MAX_MONSTERS; ++i)
        {
            if (menv[i].alive())
            {
                // Goes from the living monsters to the grid, so a monster whose position changed
                // without its grid entry is caught here.
                EXPECT_EQ(mgrd(menv[i].pos()), i);
            }
        }
        // A swap has to clear the monster from the player's new cell. A player flying above a
        // submerged monster shares its cell, so this check does not fit that case.
        EXPECT_EQ(mgrd(you.pos()), NON_MONSTER);
    }
};

TEST_F(MovementTest, AStepMovesThePlayerAndTakesTheTime)
{
    // Cleared first, so the true value expected below can only come from the step.
    berserk_penalty_due = false;
    you.time_taken = 10;
    set_run_mode(2);
    move_player(1, -1);
    EXPECT_EQ(you.pos(), coord_def(41, 34));
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(you.time_taken, 10);
    EXPECT_TRUE(autopickup_pending());
    EXPECT_TRUE(berserk_penalty_due);
    EXPECT_EQ(running_mode(), 1); // the run's first step is done
    EXPECT_EQ(said(), "");
}

TEST_F(MovementTest, ABlockedSquareStopsWithoutTimeOrMessage)
{
    grd(coord_def(41, 35)) = DNGN_ROCK_WALL;
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(40, 35));
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(said(), "");
}

// The step's direction is remembered until the next move command or any
// other change of position.
TEST_F(MovementTest, AStepIsRememberedUntilTheNextMoveOrAnotherChange)
{
    move_player(1, -1);
    EXPECT_EQ(you.last_step, coord_def(1, -1));
    // The player now stands at (41,34), so this wall blocks the next step east.
    grd(coord_def(42, 34)) = DNGN_ROCK_WALL;
    move_player(1, 0);
    EXPECT_EQ(you.last_step, coord_def(0, 0)) << "a blocked step is no step";
    move_player(0, 1);
    EXPECT_EQ(you.last_step, coord_def(0, 1));
    // Puts the player back at the start without a step, which must also clear the remembered
    // direction.
    you.move_to_pos(coord_def(40, 35));
    EXPECT_EQ(you.last_step, coord_def(0, 0)) << "moved in another way";
}

TEST_F(MovementTest, EasyOpenOpensADoorByWalkingIntoIt)
{
    you.stat_dex = 127;
    grd(coord_def(41, 35)) = DNGN_CLOSED_DOOR;
    options.easy_open = false;
    move_player(1, 0);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(grd(coord_def(41, 35)), DNGN_CLOSED_DOOR);
    EXPECT_EQ(said(), "");

    // Opening the door uses the turn but does not move the player, who stays at (40,35) and would
    // need another step to go through.
    options.easy_open = true;
    move_player(1, 0);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(grd(coord_def(41, 35)), DNGN_OPEN_DOOR);
    EXPECT_EQ(you.pos(), coord_def(40, 35));
    EXPECT_EQ(said(), "You open the door.");
}

TEST_F(MovementTest, WalkingIntoAHostileMonsterAttacksIt)
{
    monsters& foe = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    // Enough hit points for the goblin to live through both rounds, since its position is checked
    // after each attack.
    foe.hp = foe.max_hp = 500;
    update_player_los();
    // An attack resets a running penalty, so 5 becomes 0, while -1 is a special value that must
    // stay -1.
    for (const int penalty : {5, -1})
    {
        you.berserk_penalty = penalty;
        you.turn_is_over = false;
        // Set before the attack, because the attack must clear it; a plain step sets it instead.
        berserk_penalty_due = true;
        move_player(1, 0);
        EXPECT_TRUE(you.turn_is_over);
        EXPECT_EQ(you.pos(), coord_def(40, 35));
        EXPECT_EQ(foe.pos(), coord_def(41, 35));
        EXPECT_EQ(you.berserk_penalty, penalty == -1 ? -1 : 0);
        EXPECT_FALSE(berserk_penalty_due);
    }
    // Whether the blows hit is left to chance, so only the goblin's name is looked for.
    EXPECT_NE(said().find("goblin"), std::string::npos);
}

TEST_F(MovementTest, APeacefulMonsterSwapsPlaces)
{
    monsters& ally = put_fighter(MONS_GOBLIN, coord_def(41, 35), ATT_FRIENDLY);
    update_player_los();
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(41, 35));
    EXPECT_EQ(ally.pos(), coord_def(40, 35));
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(said(), "You swap places.");
    expect_grid_agrees();

    // A netted ally refuses: the player stays and no time passes.
    put_net(ally.pos());
    // The net on the floor and the enchantment go together. After the swap the ally stands at
    // (40,35), so the step back west runs into it.
    add_enchantment(ally, monster_enchantment(ENCH_HELD, 0, KC_OTHER));
    you.turn_is_over = false;
    move_player(-1, 0);
    EXPECT_EQ(you.pos(), coord_def(41, 35));
    EXPECT_FALSE(you.turn_is_over);
    // Each call of said() returns only what was printed since the last one, so the earlier swap
    // message is not repeated here.
    EXPECT_EQ(said(), "Your goblin is held in a net!");
}

TEST_F(MovementTest, InsideASanctuaryEvenAHostileMonsterSwaps)
{
    monsters& foe = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    make_sanctuary(coord_def(41, 35));
    update_player_los();
    // Only the target in the sanctuary: an attack, asked about first.
    foe.hp = foe.max_hp = 500;
    // The "n" waits in the key buffer and answers the question; without it the prompt would have
    // no answer to read.
    type_keys("n");
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(40, 35));
    EXPECT_EQ(said(), "Really attack the goblin, despite your sanctuary? ");
    EXPECT_FALSE(berserk_penalty_due);

    // Now both cells are sanctuary, and the same step east swaps places with the goblin although
    // it is still hostile.
    make_sanctuary(you.pos());
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(41, 35));
    EXPECT_EQ(foe.pos(), coord_def(40, 35));
    expect_grid_agrees();
}

TEST_F(MovementTest, ASubmergedMonsterIsNeitherAttackedNorSwappedWith)
{
    grd(coord_def(41, 35)) = DNGN_DEEP_WATER;
    monsters& eel = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    eel.hp = eel.max_hp = 50;
    // The enchantment alone makes the monster count as submerged; its kind is an ordinary goblin.
    add_enchantment(eel, monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER));
    update_player_los();
    // Set to true so that an attack would show, as in the check below.
    berserk_penalty_due = true;
    move_player(1, 0);
    EXPECT_EQ(eel.hp, 50);
    EXPECT_EQ(eel.pos(), coord_def(41, 35));
    // The step goes on as onto a free square, for the square move to
    // settle; an attack would have cleared the flag.
    EXPECT_TRUE(berserk_penalty_due);
    EXPECT_EQ(said().find("goblin"), std::string::npos);
}

TEST_F(MovementTest, AnAirbornePlayerStepsOverASubmergedMonster)
{
    // A flying player over deep water steps onto the cell of a fish lying
    // submerged there and stands above it; the level stays sound.
    grd(coord_def(40, 35)) = DNGN_DEEP_WATER;
    // Both cells are deep water, so only the levitation lets the player stand on either of them.
    grd(coord_def(41, 35)) = DNGN_DEEP_WATER;
    you.duration[DUR_LEVITATION] = 20;
    monsters& fish = put_fighter(MONS_GIANT_GOLDFISH, coord_def(41, 35));
    add_enchantment(fish, monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER));
    const int index = fish.monster_index();
    update_player_los();
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(41, 35));
    EXPECT_TRUE(you.turn_is_over);
    // The grid keeps the fish's index while the player hovers over the same cell; clearing it
    // would lose the fish from the level.
    EXPECT_EQ(mgrd(coord_def(41, 35)), index);
    EXPECT_TRUE(mons_is_submerged(fish));
    EXPECT_EQ(level_consistency_problems(), std::vector<std::string>());
    // This fixture's TearDown does not clear levitation, so the test does it itself.
    you.duration[DUR_LEVITATION] = 0;
}

TEST_F(MovementTest, AConfusedPlayerAttacksAPeacefulMonster)
{
    monsters& ally = put_fighter(MONS_GOBLIN, coord_def(41, 35), ATT_FRIENDLY);
    ally.hp = ally.max_hp = 500;
    update_player_los();
    you.duration[DUR_CONF] = 10;
    // The seed keeps the step pointing east at the ally. Unconfused, the same step would swap
    // places; here it becomes an attack, with no question asked.
    seed_random(confused_seed(true));
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(40, 35));
    EXPECT_EQ(ally.pos(), coord_def(41, 35));
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_FALSE(berserk_penalty_due);
}

TEST_F(MovementTest, ConfusedStepsFollowTheDraws)
{
    you.duration[DUR_CONF] = 10;

    // Into a wall: "Ouch!", the turn passes, the repetition stops.
    grd(coord_def(40, 34)) = DNGN_ROCK_WALL;
    // The command is east, but the draws turn it north, from (40,35) into the wall at (40,34).
    seed_random(confused_seed(false, coord_def(0, -1)));
    berserk_penalty_due = false;
    move_player(1, 0);
    EXPECT_EQ(said(), "Ouch!");
    EXPECT_TRUE(you.turn_is_over);
    // Bumping into a wall is not an attack, so the penalty falls due as after a plain step.
    EXPECT_TRUE(berserk_penalty_due);
    EXPECT_EQ(you.pos(), coord_def(40, 35));

    // A random step of (0, 0) stays put and harms no one.
    you.turn_is_over = false;
    const int hp = you.hp;
    seed_random(confused_seed(false, coord_def(0, 0)));
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(40, 35));
    EXPECT_EQ(you.hp, hp);
    // The player stays put, yet the confused attempt still costs the turn.
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(said(), "");

    // Another random step.
    seed_random(confused_seed(false, coord_def(-1, 1)));
    // From (40,35) the offset (-1,1) leads to (39,36), whatever direction was commanded.
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(39, 36));
}

TEST_F(MovementTest, ConfusionNextToDangerAsks)
{
    you.duration[DUR_CONF] = 10;
    // Both dangers touch the player's square, and neither lies in the commanded direction: a
    // confused step could end in either. The question names lava first, and deep water only once
    // the lava is gone.
    grd(coord_def(39, 34)) = DNGN_DEEP_WATER;
    grd(coord_def(41, 36)) = DNGN_LAVA;
    type_keys("n");
    move_player(1, 0);
    // The question keeps its own closing blank; the prompt adds one more.
    EXPECT_EQ(said(),
              "Are you sure you want to move while confused and next to lava?  |Okay, then.");
    // Declining costs no time and leaves the player in place.
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.pos(), coord_def(40, 35));

    grd(coord_def(41, 36)) = DNGN_FLOOR;
    type_keys("n");
    move_player(1, 0);
    EXPECT_EQ(said(), "Are you sure you want to move while confused and next to deep water?  "
                      "|Okay, then.");

    // A yes goes on with the confused step.
    type_keys("Y"); // an unsafe question wants a capital yes
    seed_random(confused_seed(true));
    // The prompt draws nothing, so the seed's draws come after it.
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(41, 35));
    EXPECT_TRUE(you.turn_is_over);
}

TEST_F(MovementTest, AMesmeriserHoldsThePlayerBack)
{
    monsters& siren = put_fighter(MONS_GOBLIN, coord_def(43, 35));
    update_player_los();
    you.duration[DUR_MESMERISED] = 10;
    // Being held takes both the duration and the monster's index in this list.
    you.mesmerisers = {monster_index(siren)};

    // The goblin is at (43,35), three squares east. A step west would make it four, so it is
    // refused without using the turn.
    move_player(-1, 0);
    EXPECT_EQ(said(), "You cannot move away from the goblin!");
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.pos(), coord_def(40, 35));

    // Keeping the distance, or closing it, is allowed.
    move_player(0, 1);
    EXPECT_EQ(you.pos(), coord_def(40, 36));
    // The step south before this kept the distance at three, counting a diagonal as one; this one
    // brings it to two.
    move_player(1, 0);
    EXPECT_EQ(you.pos(), coord_def(41, 36));
    EXPECT_EQ(said(), "");

    // A confused player is not held.
    you.duration[DUR_CONF] = 10;
    seed_random(confused_seed(true));
    // From (41,36) this goes back to a distance of three, which would be refused if the player
    // were not confused.
    move_player(-1, 0);
    EXPECT_EQ(you.pos(), coord_def(40, 36));
}

TEST_F(MovementTest, ANetHoldsThePlayerInPlace)
{
    // The attribute is set without a net on the floor, and a single attempt to move then clears
    // it. The attempt uses the turn but does not move the player.
    you.attribute[ATTR_HELD] = 5; // no net: the struggle ends it
    move_player(1, 0);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(you.pos(), coord_def(40, 35));
    EXPECT_EQ(you.attribute[ATTR_HELD], 0);
}

TEST_F(MovementTest, TheAbyssShiftsNearItsEdge)
{
    you.level_type = LEVEL_ABYSS;
    // The rows pin the limits on each side: a step that would end outside x 16 to 63 or y 16 to 53
    // shifts the Abyss. From x 16 a step west would reach 15 and shifts; from 17 it reaches 16 and
    // does not.
    const struct
    {
        coord_def from, step;
        bool shifts;
    } cases[] = {
        {{16, 35}, {-1, 0}, true}, {{17, 35}, {-1, 0}, false}, {{40, 53}, {0, 1}, true},
        {{40, 52}, {0, 1}, false}, {{63, 35}, {1, 0}, true},   {{62, 35}, {1, 0}, false},
        {{40, 16}, {0, -1}, true}, {{40, 17}, {0, -1}, false},
    };
    // A shift brings the player's surroundings, and the player, to the
    // Abyss's centre.
    for (const auto& c : cases)
    {
        // A shift rewrites the terrain, so each row starts again from open floor.
        grd.init(DNGN_FLOOR);
        you.position = c.from;
        // Stands for some monster as the allies' target. A shift must drop it, while an ordinary
        // step keeps it.
        you.pet_target = 7;
        move_player(c.step.x, c.step.y);
        ASSERT_EQ(you.pos(), c.shifts ? abyss_centre : c.from + c.step)
            << c.from.x << "," << c.from.y;
        EXPECT_EQ(you.pet_target, c.shifts ? MHITNOT : 7);
    }
    // The allies' target on the player stays.
    grd.init(DNGN_FLOOR);
    you.position = coord_def(16, 35);
    you.pet_target = MHITYOU;
    move_player(-1, 0);
    EXPECT_EQ(you.pet_target, MHITYOU);

    // The same step that shifted the Abyss is an ordinary one in the dungeon.
    you.level_type = LEVEL_DUNGEON;
    you.position = coord_def(16, 35);
    move_player(-1, 0);
    EXPECT_EQ(you.pos(), coord_def(15, 35));
}

// Adds nothing to the fixture; it only groups the swap tests under their own name.
class SwapTest : public MovementTest
{
};

TEST_F(SwapTest, ThePlayerAndTheMonsterTradePlaces)
{
    monsters& mon = put_fighter(MONS_GOBLIN, coord_def(45, 30));
    update_player_los();
    // The two need not be neighbours: the player goes from (40,35) to (45,30), and the goblin the
    // other way.
    swap_places_with_monster(mon);
    EXPECT_EQ(said(), "You swap places with the goblin.");
    EXPECT_EQ(you.pos(), coord_def(45, 30));
    EXPECT_EQ(mon.pos(), coord_def(40, 35));
    expect_grid_agrees();

    // Neither may end where it cannot stand.
    grd(coord_def(40, 35)) = DNGN_LAVA;
    // The goblin's cell is now lava, where the player cannot stand, so the swap is given up and
    // the player stays at (45,30).
    swap_places_with_monster(mon);
    EXPECT_EQ(said(), "You spin around.");
    EXPECT_EQ(you.pos(), coord_def(45, 30));
}

TEST_F(SwapTest, NetsFollowTheSwap)
{
    // Nets stay on their cells while the creatures trade places. In the first row the player
    // leaves a net at (40,35) and the goblin arrives in it. In the second the player enters the
    // goblin's net and is held at 10. In the third both nets catch the newcomer, and in the last a
    // dragon destroys the net instead.
    const struct
    {
        bool you_held, mon_held;
        int form;
        int held_after;
        bool mon_held_after;
        const char* text;
        int xom;
    } cases[] = {
        {true, false, 0, 0, true, "You swap places with the goblin.", 0},
        {false, true, 0, 10, false,
         "You swap places with the goblin.|You become entangled in the net!", 255},
        {true, true, 0, 10, true,
         "You swap places with the goblin.|You become entangled in the net!", 16},
        {false, true, TRAN_DRAGON, 0, false, "You swap places with the goblin.|The net rips apart!",
         0},
    };
    for (const auto& c : cases)
    {
        // Builds the whole scene anew at each call, because a swap changes positions, nets and
        // enchantments, and the measurement of Xom's amusement repeats it many times.
        const auto arrange = [&]() -> monsters&
        {
            reset_level();
            grd.init(DNGN_FLOOR);
            you.position = coord_def(40, 35);
            you.attribute[ATTR_HELD] = 0;
            you.attribute[ATTR_CURRENT_FORM] = c.form;
            monsters& mon = put_fighter(MONS_GOBLIN, coord_def(41, 35));
            if (c.you_held)
            {
                put_net(you.pos());
                // The net item and this attribute together make the player held; a value of 5 here
                // lets the 10 of a new entanglement stand out.
                you.attribute[ATTR_HELD] = 5;
            }
            if (c.mon_held)
            {
                put_net(mon.pos());
                add_enchantment(mon, monster_enchantment(ENCH_HELD, 0, KC_OTHER));
            }
            update_player_los();
            // Throws away anything printed while the scene was set up, so that the text compared
            // later comes from the swap alone.
            said();
            return mon;
        };
        // Xom's amusement at the nets, over many swaps.
        EXPECT_XOM_AMOUNT(c.xom, [&] { swap_places_with_monster(arrange()); });

        // The runs for Xom have used up the earlier scene, so a fresh one is set up for the
        // remaining checks.
        monsters& mon = arrange();
        swap_places_with_monster(mon);
        EXPECT_EQ(said(), c.text) << c.you_held << c.mon_held << c.form;
        EXPECT_EQ(you.pos(), coord_def(41, 35));
        EXPECT_EQ(you.attribute[ATTR_HELD], c.held_after) << c.you_held << c.mon_held;
        EXPECT_EQ(monster_is_netted(mon), c.mon_held_after) << c.you_held << c.mon_held;
        if (c.form == TRAN_DRAGON)
        {
            // A net ripped apart must be gone from the cell, not merely fail to hold the player.
            EXPECT_EQ(get_trapping_net(you.pos(), false), NON_ITEM);
        }
        expect_grid_agrees();
    }
    // The last row leaves the dragon form on, which would change later tests.
    you.attribute[ATTR_CURRENT_FORM] = 0;
}

// Turns the attack question into a string that a table can compare, by typing a refusal beforehand
// and seeing whether it was read.
class AttackPromptTest : public MovementTest
{
protected:
    // The question asked before the attack, empty when none; the answer
    // given is no, and the result must say to stop exactly when asked.
    std::string prompt_for(const monsters& mon, bool beam, const coord_def& target)
    {
        reset_key_buffer();
        type_keys("n");
        const bool stop = confirm_attack_on_monster(mon, beam, target);
        // The buffer held exactly one key, so an empty one means that a prompt took the "n".
        const bool asked = key_buffer_size() == 0;
        // An unread "n" must not remain to answer a later prompt.
        reset_key_buffer();
        EXPECT_EQ(stop, asked);
        std::string text = said();
        // The prompt shows the question with a blank of its own after it.
        if (!text.empty() && text.back() == ' ')
            text.pop_back();
        return asked ? text : "";
    }
};

TEST_F(AttackPromptTest, FriendsAreAskedAboutByHowTheAttackReachesThem)
{
    // The friend stands 3 squares east of the player.
    // A friend is named as the player's own.
    monsters& ally = put_fighter(MONS_GOBLIN, coord_def(43, 35), ATT_FRIENDLY);
    update_player_los();
    // The player is at (40,35) and the friend at (43,35). Ordered by x and then y, a target
    // strictly between them gives "in the direction": (41,20) counts because 41 lies between 40
    // and 43, and (43,30) because 30 comes before 35. A target beyond the friend, or on the far
    // side of the player such as (39,35), gives "through".
    const struct
    {
        bool beam;
        coord_def target;
        const char* prompt;
    } cases[] = {
        {false, {43, 35}, "Really attack your goblin?"},
        {true, {43, 35}, "Really fire at your goblin?"},
        {true, {42, 35}, "Really fire in your goblin's direction?"},
        {true, {44, 35}, "Really fire through your goblin?"},
        // In the order of squares, x first, then y.
        {true, {41, 20}, "Really fire in your goblin's direction?"},
        {true, {43, 30}, "Really fire in your goblin's direction?"},
        {true, {43, 40}, "Really fire through your goblin?"},
        {true, {39, 35}, "Really fire through your goblin?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prompt_for(ally, c.beam, c.target), c.prompt) << c.target.x << "," << c.target.y;

    // The other way round: the friend west of the player.
    ally.move_to_pos(coord_def(37, 35));
    // With the friend at (37,35) the order runs the other way: 38 lies between 40 and 37, while 36
    // is past the friend.
    EXPECT_EQ(prompt_for(ally, true, coord_def(38, 35)), "Really fire in your goblin's direction?");
    EXPECT_EQ(prompt_for(ally, true, coord_def(36, 35)), "Really fire through your goblin?");

    // The sanctuary ending is added to the question that would be asked anyway, for a direct
    // attack and for a beam alike.
    make_sanctuary(ally.pos());
    EXPECT_EQ(prompt_for(ally, false, ally.pos()),
              "Really attack your goblin, despite your sanctuary?");
    EXPECT_EQ(prompt_for(ally, true, coord_def(38, 35)),
              "Really fire in your goblin's direction, despite your sanctuary?");

    // A yes lets the attack go on.
    type_keys("Y");
    // False means that the attack may proceed; the result says whether to stop.
    EXPECT_FALSE(confirm_attack_on_monster(ally, false, ally.pos()));
}

TEST_F(AttackPromptTest, OtherMonstersAreAskedAboutByWhatTheyAre)
{
    monsters& mon = put_fighter(MONS_GOBLIN, coord_def(41, 35));
    update_player_los();
    // The god decides some questions: a plain neutral goblin is asked about under Zin but not
    // without a god, and a helpless one under the Shining One but not under Zin. Good neutrals and
    // a sanctuary ask even without a god. When several reasons apply their words are joined, as in
    // "helpless neutral".
    const struct
    {
        monster_attitude att;
        god_type god;
        bool helpless, sanctuary;
        bool beam;
        coord_def target;
        const char* prompt;
    } cases[] = {
        {ATT_HOSTILE, GOD_NO_GOD, false, false, false, {41, 35}, ""},
        {ATT_HOSTILE,
         GOD_NO_GOD,
         false,
         true,
         false,
         {41, 35},
         "Really attack the goblin, despite your sanctuary?"},
        {ATT_HOSTILE,
         GOD_NO_GOD,
         false,
         true,
         true,
         {41, 35},
         "Really fire at the goblin, despite your sanctuary?"},
        {ATT_HOSTILE,
         GOD_NO_GOD,
         false,
         true,
         true,
         {45, 35},
         "Really fire through the goblin, despite your sanctuary?"},
        {ATT_GOOD_NEUTRAL,
         GOD_NO_GOD,
         false,
         false,
         false,
         {41, 35},
         "Really attack the non-hostile goblin?"},
        {ATT_NEUTRAL, GOD_NO_GOD, false, false, false, {41, 35}, ""},
        {ATT_NEUTRAL, GOD_ZIN, false, false, false, {41, 35}, "Really attack the neutral goblin?"},
        {ATT_HOSTILE,
         GOD_SHINING_ONE,
         true,
         false,
         false,
         {41, 35},
         "Really attack the helpless goblin?"},
        {ATT_HOSTILE, GOD_ZIN, true, false, false, {41, 35}, ""},
        {ATT_NEUTRAL,
         GOD_SHINING_ONE,
         true,
         false,
         true,
         {41, 35},
         "Really fire at the helpless neutral goblin?"},
    };
    for (const auto& c : cases)
    {
        mon.attitude = c.att;
        // A monster with no foe counts as helpless here, and one whose foe is the player does not.
        mon.foe = c.helpless ? MHITNOT : MHITYOU;
        you.religion = c.god;
        // Assigned rather than added, so that a sanctuary from an earlier row does not linger.
        forget_cell(41, 35).flags = c.sanctuary ? MAP_SANCTUARY_1 : 0;
        EXPECT_EQ(prompt_for(mon, c.beam, c.target), c.prompt)
            << c.att << " " << c.god << " " << c.helpless << c.sanctuary;
    }
}

TEST_F(AttackPromptTest, HolyMonstersUnderAGoodGod)
{
    monsters& angel = put_fighter(MONS_ANGEL, coord_def(41, 35));
    update_player_los();
    you.religion = GOD_ZIN;
    // Plainly hostile: no question.
    EXPECT_EQ(prompt_for(angel, false, angel.pos()), "");
    // Each flag is tried alone and then removed, to show that either one is enough to bring up the
    // question for a hostile angel.
    for (const uint32_t flag : {MF_BORN_FRIENDLY, MF_NO_REWARD})
    {
        angel.flags |= flag;
        EXPECT_EQ(prompt_for(angel, false, angel.pos()), "Really attack the holy Angel?");
        angel.flags &= ~flag;
    }
    angel.attitude = ATT_NEUTRAL;
    EXPECT_EQ(prompt_for(angel, false, angel.pos()), "Really attack the neutral holy Angel?");
    // Without a good god a neutral holy monster is not asked about.
    you.religion = GOD_NO_GOD;
    EXPECT_EQ(prompt_for(angel, false, angel.pos()), "");
}

TEST_F(AttackPromptTest, NoQuestionWhenConfusedOrUnseenAndLongQuestionsAreCut)
{
    monsters& ally = put_fighter(MONS_GOBLIN, coord_def(41, 35), ATT_FRIENDLY);
    update_player_los();
    you.duration[DUR_CONF] = 10;
    // A confused player is not asked even about a friend, which is why a confused step can hit an
    // ally without a prompt.
    EXPECT_EQ(prompt_for(ally, false, ally.pos()), "");
    you.duration[DUR_CONF] = 0;
    add_enchantment(ally, monster_enchantment(ENCH_INV, 0, KC_OTHER));
    EXPECT_EQ(prompt_for(ally, false, ally.pos()), "");
    // Made visible again, since an unseen monster raises no question and the length check below
    // needs one.
    delete_enchantment(ally, ENCH_INV, true);

    ally.given_name = std::string(250, 'x');
    // Makes the long given name stand in place of "goblin" in the question.
    ally.flags |= MF_NAME_REPLACES_KIND;
    const std::string prompt = prompt_for(ally, false, ally.pos());
    // "Really attack " has 14 characters and the name 250, so the whole question cannot fit and is
    // cut to 199, losing its end but keeping its start. The prompt's own closing blank has already
    // been removed by prompt_for.
    EXPECT_EQ(prompt.size(), 199u);
    EXPECT_EQ(prompt.rfind("Really attack ", 0), 0u);
}

// Uses no fixture, so the burden and form it changes are saved and put back by hand. The form is
// cleared before the capacity is read.
TEST(ScrambleTest, ClimbingOutDependsOnTheWeightCarried)
{
    const int saved_burden = you.burden;
    const int saved_form = you.attribute[ATTR_CURRENT_FORM];
    you.attribute[ATTR_CURRENT_FORM] = 0;
    const int c = carrying_capacity(BURDEN_OVERLOADED);
    // The limit drawn runs from c/2 to c-1 and must be greater than the burden. So c/2-1 always
    // gets out and c-1 never does. Three quarters of c succeeds about half the time, near 100 of
    // 200, and the bounds of 70 and 130 leave room for chance.
    const struct
    {
        int burden;
        int lowest, highest; // successes out of 200
    } cases[] = {
        {0, 200, 200},
        {c / 2 - 1, 200, 200},
        {c * 3 / 4, 70, 130},
        {c - 1, 0, 0},
    };
    for (const auto& k : cases)
    {
        you.burden = k.burden;
        int out = 0;
        for (int seed = 1; seed <= 200; ++seed)
        {
            seed_random(seed);
            // Works out the rule with the same seed and then seeds again, so the function must
            // make this very draw first for the two to agree.
            const bool expected = c / 2 + random2(c / 2) > k.burden;
            seed_random(seed);
            const bool got = can_scramble_out();
            EXPECT_EQ(got, expected) << k.burden << " " << seed;
            out += got;
        }
        EXPECT_GE(out, k.lowest) << k.burden;
        EXPECT_LE(out, k.highest) << k.burden;
    }
    // With no burden the weight rule would always let the player out, so the refusal can only come
    // from the statue form.
    you.burden = 0;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_STATUE;
    EXPECT_FALSE(can_scramble_out());
    you.burden = saved_burden;
    you.attribute[ATTR_CURRENT_FORM] = saved_form;
}

} // namespace
