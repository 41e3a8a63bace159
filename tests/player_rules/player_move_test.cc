// Moving the player onto a square: the cloud and trap prompts, the hook that
// waves the player over traps, deep water and lava, shallow water, the
// Merfolk's tail and repelled stairs; the burden thresholds; perceiving and
// striking monsters; forgetting the level map.
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "actions/level_change.h"
#include "frontend/tilepick.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monsters/enchantments.h"
#include "player/burden.h"
#include "player_move_fixture.h"
#include "player_rules/player_move.h"
#include "test_items.h"
#include "tutorial_probe.h"

namespace
{
// Plain substring search, so a check can pin one prompt without fixing the other messages around
// it. An empty part is found in any text, so callers have to treat "nothing expected" separately.
bool has(const std::string& texts, const std::string& part)
{
    return texts.find(part) != std::string::npos;
}
} // namespace

// Each row crosses a target cloud with what could silence the question. A row that asks needs a
// key to answer it; the others must get through with none.
TEST_F(PlayerMoveTest, CloudPromptAndItsExceptions)
{
    const struct
    {
        cloud_type target, underfoot;
        bool confused, force;
        const char* keys;
        bool asked, moved;
    } cases[] = {
        {CLOUD_FIRE, CLOUD_NONE, false, false, "n", true, false},
        {CLOUD_FIRE, CLOUD_NONE, false, false, "Y", true, true},
        // The same kind already around the player, confusion or a forced
        // move: no question.
        {CLOUD_FIRE, CLOUD_FIRE, false, false, "", false, true},
        {CLOUD_FIRE, CLOUD_COLD, false, false, "n", true, false},
        {CLOUD_FIRE, CLOUD_NONE, true, false, "", false, true},
        {CLOUD_FIRE, CLOUD_NONE, false, true, "", false, true},
        // Harmless smoke asks nothing.
        {CLOUD_GREY_SMOKE, CLOUD_NONE, false, false, "", false, true},
    };
    // Rows that let the player through change you.pos(), so the starting square is kept to put the
    // player back and to compare refusals with.
    const coord_def start = you.pos();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.target << "/" << c.underfoot << " " << c.keys);
        // Level, floor and position are all set again for each row, so that the clouds and the
        // step of the row before have no say in this one.
        reset_level();
        grd.init(DNGN_FLOOR);
        you.move_to_pos(start);
        place_cloud_by_whose(c.target, east(), 10, KC_OTHER);
        if (c.underfoot != CLOUD_NONE)
            place_cloud_by_whose(c.underfoot, start, 10, KC_OTHER);
        you.duration[DUR_CONF] = c.confused ? 5 : 0;
        // Set beforehand so that a refusal has something to clear: after "n" it must read false,
        // after a move it is still true.
        you.turn_is_over = true;
        keys(c.keys);

        // Taken before the move because east() follows the player: after a successful step it
        // would name the next square along.
        const coord_def target = east();
        EXPECT_EQ(c.moved, move_player_to_square(target, true, false, c.force, false));
        const std::string texts = seen();
        // The wording is built from the cloud's own name, so the row fails if the question is
        // missing, names another cloud, or turns up where none is due.
        EXPECT_EQ(c.asked,
                  has(texts, "Really step into that cloud of " + cloud_type_name(c.target) + "?"))
            << texts;
        EXPECT_EQ(c.moved ? target : start, you.pos());
        EXPECT_EQ(c.moved, you.turn_is_over);
        EXPECT_EQ(!c.moved, has(texts, "Okay, then."));
    }
}

TEST_F(PlayerMoveTest, AHiddenTrapMayBeNoticedAtTheLastMoment)
{
    const coord_def start = you.pos();
    you.skills[SK_TRAPS_DOORS] = 27;
    // Noticed on a draw of 7 or more out of 31: within a few tries.
    bool noticed = false;
    // If 7 draws in 31 miss, twenty misses in a row come about once in 10^13 runs. The loop stops
    // at the first notice, so the checks below see the state that try left behind.
    for (int tries = 0; tries < 20 && !noticed; ++tries)
    {
        // A missed try walks the player onto the trap, so position, hidden trap and turn flag are
        // all set up again. The player goes back first, or east() would place the trap one square
        // too far.
        you.move_to_pos(start);
        put_trap(TRAP_BLADE, east(), false);
        you.turn_is_over = true;
        // A false return is the sign of noticing here, as the trap is hidden and nothing else on
        // the square would stop the step.
        noticed = !move_player_to_square(east(), true, false, false, false);
    }
    ASSERT_TRUE(noticed);
    EXPECT_TRUE(has(seen(), "Wait a moment, Ilse! Do you really want to step there?"));
    // Noticing also reveals the trap: the square now shows the mechanical trap feature, though the
    // player never stepped on it.
    EXPECT_EQ(DNGN_TRAP_MECHANICAL, grd(east()));
    EXPECT_EQ(start, you.pos());
    EXPECT_FALSE(you.turn_is_over);

    // Blurry eyes without the skill never notice it; nor a confused player.
    for (bool confused : {false, true})
    {
        put_trap(TRAP_DART, east(), false);
        you.skills[SK_TRAPS_DOORS] = confused ? 27 : 0;
        you.mutations[MUT_BLURRY_VISION] = confused ? 0 : 3;
        you.duration[DUR_CONF] = confused ? 5 : 0;
        you.move_to_pos(start);
        EXPECT_TRUE(move_player_to_square(east(), true, false, false, false));
        EXPECT_EQ(start + coord_def(1, 0), you.pos());
        EXPECT_FALSE(has(seen(), "Wait a moment"));
    }
}

// Three things decide whether a known trap asks: its kind, whether the player is off the ground,
// and the trap_prompt option. The rows pair them so that the same trap appears on both sides of a
// rule, as the shaft does on foot and in flight.
TEST_F(PlayerMoveTest, KnownTrapPrompts)
{
    const struct
    {
        trap_type type;
        bool trap_prompt, flying;
        // The Zot trap wants a typed word ended by a return, where the other questions take a
        // single key.
        const char* keys;
        // Matched as a fragment. The Zot text stops short of its ending, so whatever follows the
        // trap's name is not pinned.
        const char* question; // empty: none asked
        bool moved;
    } cases[] = {
        {TRAP_ALARM, false, false, "n", "Really step onto that alarm trap?", false},
        {TRAP_ALARM, false, false, "y", "Really step onto that alarm trap?", true},
        {TRAP_TELEPORT, false, true, "n", "Really step into that teleportation trap?", false},
        {TRAP_SHAFT, false, false, "n", "Really step into that shaft?", false},
        // Off the ground, only magic traps ask.
        {TRAP_SHAFT, false, true, "", "", true},
        // Mechanical traps ask only with the option on.
        {TRAP_DART, false, false, "", "", true},
        {TRAP_DART, true, false, "n", "Really step into that dart trap?", false},
        {TRAP_ZOT, false, false, "no\r", "Do you really want to step into the Zot trap", false},
        {TRAP_ZOT, false, false, "yes\r", "Do you really want to step into the Zot trap", true},
    };
    const coord_def start = you.pos();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.keys);
        // Back to the start before the trap is placed, since east() is counted from where the
        // player stands.
        you.move_to_pos(start);
        put_trap(c.type, east(), true);
        options.trap_prompt = c.trap_prompt;
        you.duration[DUR_LEVITATION] = c.flying ? 20 : 0;
        keys(c.keys);
        const coord_def target = east();
        EXPECT_EQ(c.moved, move_player_to_square(target, true, false, false, false));
        const std::string texts = seen();
        // has() would find an empty question in any text, so rows without one check that no
        // "Really" was printed instead.
        if (*c.question)
        {
            EXPECT_TRUE(has(texts, c.question)) << texts;
        }
        else
        {
            EXPECT_FALSE(has(texts, "Really")) << texts;
        }
        EXPECT_EQ(!c.moved, has(texts, "Okay, then."));
        if (!c.moved)
        {
            EXPECT_EQ(start, you.pos());
        }
        // The recorded descent and the trap slot are emptied, so that neither carries over into
        // the next row.
        last_descent = descent_call();
        env.trap[0] = trap_record();
    }

    // Forced and confused moves ask nothing.
    for (int confused : {0, 1})
    {
        you.move_to_pos(start);
        put_trap(TRAP_ALARM, east(), true);
        you.duration[DUR_CONF] = confused * 5;
        // The first pass is forced and not confused, the second confused and not forced, so each
        // has just one reason to stay silent. No key is queued for either.
        EXPECT_TRUE(move_player_to_square(east(), true, false, !confused, false));
        EXPECT_FALSE(has(seen(), "Really"));
    }
}

// The hook is a Lua function looked up by name and given the trap's name. True skips the question;
// false or an error leaves the usual rules in force.
TEST_F(PlayerMoveTest, TheCrossTrapHookWavesThePlayerOver)
{
    // Without this option a dart trap asks nothing anyway, and the rows could not tell the hook's
    // answer from the default.
    options.trap_prompt = true;
    // The hook sees the trap's name; it lets the player over arrows only.
    ASSERT_EQ(
        0, ylua.lua_execstring("function ch_cross_trap(name) return name == 'arrow' end", "test"));
    const struct
    {
        trap_type type;
        bool asked;
    } cases[] = {{TRAP_ARROW, false}, {TRAP_DART, true}, {TRAP_SHAFT, true}};
    const coord_def start = you.pos();
    for (const auto& c : cases)
    {
        you.move_to_pos(start);
        put_trap(c.type, east(), true);
        // Queued for the arrow trap too: if that one did ask, the "n" would refuse the move and
        // the row would fail.
        keys("n");
        EXPECT_EQ(!c.asked, move_player_to_square(east(), true, false, false, false)) << c.type;
        EXPECT_EQ(c.asked, has(seen(), "Really step into that")) << c.type;
    }

    // A hook that fails counts as no.
    ASSERT_EQ(0, ylua.lua_execstring("function ch_cross_trap(name) error('broken') end", "test"));
    you.move_to_pos(start);
    put_trap(TRAP_ARROW, east(), true);
    keys("n");
    EXPECT_FALSE(move_player_to_square(east(), true, false, false, false));
    EXPECT_TRUE(has(seen(), "Really step into that arrow trap?"));
}

// Each liquid is tried in three ways, on foot, forced and in flight, and then both are tried again
// as a Merfolk.
TEST_F(PlayerMoveTest, DeepLiquids)
{
    const coord_def start = you.pos();
    for (dungeon_feature_type liquid : {DNGN_DEEP_WATER, DNGN_LAVA})
    {
        SCOPED_TRACE(liquid);
        grd(east()) = liquid;
        // Walking in on foot is refused.
        EXPECT_FALSE(move_player_to_square(east(), true, false, false, false));
        EXPECT_TRUE(has(seen(), "Why would you want to do that?"));
        EXPECT_EQ(start, you.pos());

        // A forced step still falls in and scrambles back out.
        EXPECT_TRUE(move_player_to_square(east(), true, false, true, false));
        const std::string texts = seen();
        EXPECT_TRUE(has(texts, "You fall into the ")) << texts;
        // Only deep water has its outcome pinned, back on the starting square. For lava the test
        // goes no further than the message of the fall.
        if (liquid == DNGN_DEEP_WATER)
        {
            EXPECT_TRUE(has(texts, "You manage to scramble free!")) << texts;
            EXPECT_EQ(start, you.pos());
        }
        // Health and position are put back whatever the fall did, so the flight check starts from
        // the same footing for both liquids.
        you.hp = 100;
        you.move_to_pos(start);

        // Flying over it is no matter.
        you.duration[DUR_LEVITATION] = 20;
        EXPECT_TRUE(move_player_to_square(east(), true, false, false, false));
        EXPECT_EQ(start + coord_def(1, 0), you.pos());
        EXPECT_FALSE(has(seen(), "fall"));
        // Left running, levitation would let the player cross the next liquid, and the refusal on
        // foot would fail.
        you.duration[DUR_LEVITATION] = 0;
        // This has to come before the floor is restored: only from the start does east() name the
        // square that holds the liquid.
        you.move_to_pos(start);
        grd(east()) = DNGN_FLOOR;
    }

    // A swimmer enters deep water; lava stays refused.
    you.species = SP_MERFOLK;
    grd(east()) = DNGN_DEEP_WATER;
    EXPECT_TRUE(move_player_to_square(east(), true, false, false, false));
    EXPECT_EQ("Your legs become a tail as you enter the water.\n", stored_texts());
    EXPECT_TRUE(you.swimming());
    // The player now stands in the water, so this is the square beyond it. The step is refused
    // although the swimmer has just passed through deep water.
    grd(east()) = DNGN_LAVA;
    EXPECT_FALSE(move_player_to_square(east(), true, false, false, false));
}

// Follows one walk east, shallow water, deep water and then land, with the player left where each
// move ends. Every check therefore depends on the moves before it.
TEST_F(PlayerMoveTest, MerfolkTailOnAndOff)
{
    you.species = SP_MERFOLK;
    const coord_def start = you.pos();
    grd(east()) = DNGN_SHALLOW_WATER;
    // Falling in (not a step) dives; water is no slower for a swimmer.
    EXPECT_TRUE(move_player_to_square(east(), false, false, true, false));
    // The wording depends on how the water was entered: "dive" for a fall, "enter" for a step, as
    // the swimmer in DeepLiquids gets.
    EXPECT_EQ("Your legs become a tail as you dive into the water.\n", stored_texts());
    // The time stays at the plain 10, where anyone else pays 13 to 20 for wading.
    EXPECT_EQ(10, you.time_taken);

    // Water to water keeps the tail quietly; back on land the boots return.
    grd(east()) = DNGN_DEEP_WATER;
    EXPECT_TRUE(move_player_to_square(east(), true, false, false, false));
    EXPECT_EQ("", stored_texts());
    // Cleared first, so that finding it set afterwards shows that the landing asked for the
    // redraw.
    you.redraw_evasion = false;
    grd(east()) = DNGN_FLOOR;
    EXPECT_TRUE(move_player_to_square(east(), true, false, false, false));
    EXPECT_TRUE(you.redraw_evasion);
    EXPECT_EQ(start + coord_def(3, 0), you.pos());
}

TEST_F(PlayerMoveTest, ShallowWaterIsSlowAndNoisy)
{
    const coord_def start = you.pos();
    // A splash of loudness 8 reaches 8 cells from where the player lands.
    monsters& sleeper = put_monster(MONS_GOBLIN, start + coord_def(9, 0));
    // The player lands on start + 1, so the first goblin is 8 squares from the splash and just in
    // reach, while this one is 9 away and just outside it.
    monsters& far_sleeper = put_monster(MONS_GOBLIN, start + coord_def(10, 0));
    sleeper.behaviour = far_sleeper.behaviour = BEH_SLEEP;
    sleeper.foe = far_sleeper.foe = MHITNOT; // sleepers have no foe
    grd(east()) = DNGN_SHALLOW_WATER;
    // Being lit up is what adds the warning about remaining undetected; the fall further down,
    // without it, prints only the other lines.
    you.duration[DUR_BACKLIGHT] = 5;
    EXPECT_TRUE(move_player_to_square(east(), true, false, false, false));
    EXPECT_EQ("You enter the shallow water.\nMoving in this stuff is going to be slow.\n"
              "... and don't expect to remain undetected.\n",
              stored_texts());
    EXPECT_EQ(BEH_SLEEP, sleeper.behaviour); // a step makes no splash

    // From shallow water into more of it: slow, but nothing said.
    grd(start) = DNGN_SHALLOW_WATER;
    // The extra time is rolled for each step, so the test gathers the extremes of 200 steps and
    // expects both ends of the range to turn up.
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 200; ++i)
    {
        // Put back to 10 each round so that every reading is the cost of one step and not a
        // running total.
        you.time_taken = 10;
        // The player begins on start + 1, so even rounds go to start and odd ones back again: each
        // round is a real step between two water squares.
        EXPECT_TRUE(move_player_to_square(i % 2 ? start + coord_def(1, 0) : start, true, false,
                                          false, false));
        lowest = std::min(lowest, you.time_taken);
        highest = std::max(highest, you.time_taken);
    }
    EXPECT_EQ(13, lowest);
    EXPECT_EQ(20, highest);
    EXPECT_EQ("", stored_texts());
    // The starting square must be land again, or the fall would count as water to water and say
    // nothing.
    grd(start) = DNGN_FLOOR;

    // Falling in splashes.
    you.move_to_pos(start);
    you.duration[DUR_BACKLIGHT] = 0;
    EXPECT_TRUE(move_player_to_square(east(), false, false, true, false));
    EXPECT_EQ("Splash!\nYou fall into the shallow water.\n"
              "Moving in this stuff is going to be slow.\n",
              stored_texts());
    EXPECT_EQ(BEH_WANDER, sleeper.behaviour);
    EXPECT_EQ(BEH_SLEEP, far_sleeper.behaviour);
}

// Sliding is a matter of chance, so the first half counts slides over many seeds and the second
// half checks the two conditions under which it must not happen.
TEST_F(PlayerMoveTest, RepelledStairsSlideAwaySometimes)
{
    const coord_def start = you.pos();
    const coord_def stairs = start + coord_def(1, 0);
    int slid = 0;
    const int tries = 60;
    for (int seed = 0; seed < tries; ++seed)
    {
        // One fixed seed per try makes the count the same on every run while still varying the
        // rolls.
        seed_random(seed);
        // Stairs that slid in the last try lie on some other square, so the whole floor is laid
        // again before they are put back.
        grd.init(DNGN_FLOOR);
        you.move_to_pos(start);
        grd(stairs) = DNGN_STONE_STAIRS_DOWN_I;
        // 1000 turns left and no climbing repulsion: 300 / 10 + 29 + 21 in 100.
        you.duration[DUR_REPEL_STAIRS_MOVE] = 1000;
        you.duration[DUR_REPEL_STAIRS_CLIMB] = 0;
        EXPECT_TRUE(move_player_to_square(stairs, true, false, false, false));
        const std::string texts = seen();
        if (grd(stairs) != DNGN_STONE_STAIRS_DOWN_I)
        {
            ++slid;
            EXPECT_TRUE(has(texts, "slides away as you move")) << texts;
        }
        else
        {
            EXPECT_EQ("", texts);
        }
    }
    // An 80 in 100 chance over 60 tries gives 48, and the bounds allow 39 to 57. That catches a
    // changed chance without demanding an exact count.
    EXPECT_GT(slid, tries * 80 / 100 - 10);
    EXPECT_LT(slid, tries * 80 / 100 + 10);

    // Without the repulsion, or when not stepping, the stairs stay.
    for (bool stepped : {true, false})
    {
        grd.init(DNGN_FLOOR);
        you.move_to_pos(start);
        grd(stairs) = DNGN_STONE_STAIRS_DOWN_I;
        // Each pass takes away one condition: first a step without the repulsion, then the full
        // 1000 turns of repulsion without a step.
        you.duration[DUR_REPEL_STAIRS_MOVE] = stepped ? 0 : 1000;
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(move_player_to_square(stairs, stepped, false, true, false));
        EXPECT_EQ(DNGN_STONE_STAIRS_DOWN_I, grd(stairs));
    }
}

// The numbers fit one pattern: the top limit is 3500 plus 100 per point of strength, plus 1000 in
// flight, and the lower limits are 10/12 and 11/12 of it, rounded down. For strength 10 in flight
// that is 5500, then 4583 and 5041.
TEST_F(PlayerMoveTest, CarryingCapacityByState)
{
    const struct
    {
        int str;
        bool flying;
        int unencumbered, burdened, overloaded;
    } cases[] = {
        {10, false, 3750, 4125, 4500},
        {10, true, 4583, 5041, 5500},
        {0, false, 2916, 3208, 3500},
    };
    for (const auto& c : cases)
    {
        you.stat_str = c.str;
        you.duration[DUR_LEVITATION] = c.flying ? 10 : 0;
        EXPECT_EQ(c.unencumbered, carrying_capacity(BURDEN_UNENCUMBERED)) << c.str;
        EXPECT_EQ(c.burdened, carrying_capacity(BURDEN_BURDENED)) << c.str;
        EXPECT_EQ(c.overloaded, carrying_capacity(BURDEN_OVERLOADED)) << c.str;
    }
}

TEST_F(PlayerMoveTest, BurdenThresholdsBothWays)
{
    item_record& stones = you.inv[0];
    stones = make_item(OBJ_MISSILES, MI_STONE);
    const int mass = item_mass(stones);
    // The mass is a divisor in everything below, so a zero has to end the test here.
    ASSERT_GT(mass, 0);
    const auto carry = [&](int weight)
    {
        // Rounds down to whole stones, so the load equals the weight asked for only when that is a
        // multiple of the mass.
        stones.quantity = weight / mass;
        return update_burden_state();
    };
    // Weights are fitted to whole stones on each side of the limits 3750 and 4125: the heaviest
    // load below each, and the lightest that reaches the second. With a stone of mass 10 they
    // would be 3740, 4120 and 4130.
    const int light = 3749 / mass * mass;
    const int heavy = (4124 / mass) * mass;
    const int crushing = (4125 + mass - 1) / mass * mass;
    // If the stones were too coarse, no multiple would fall between the limits and the burdened
    // rows would test nothing.
    ASSERT_GE(heavy, 3750);

    // The rows must keep their order: each message depends on the state the row before left in
    // you.burden_state. The repeated weights show that an unchanged state says nothing.
    const struct
    {
        int weight, state;
        const char* message;
        bool interrupt, hint;
    } steps[] = {
        {light, BURDEN_UNENCUMBERED, "", false, false},
        {heavy, BURDEN_BURDENED, "You are being weighed down by all of your possessions.\n", true,
         true},
        {heavy, BURDEN_BURDENED, "", false, false},
        {crushing, BURDEN_OVERLOADED, "You are being crushed by all of your possessions.\n", true,
         true},
        {crushing, BURDEN_OVERLOADED, "", false, false},
        {heavy, BURDEN_BURDENED, "You are being weighed down by all of your possessions.\n", false,
         true},
        {light, BURDEN_UNENCUMBERED, "Your possessions no longer seem quite so burdensome.\n",
         false, false},
    };
    for (const auto& s : steps)
    {
        clear_records();
        // Both redraw marks are cleared for each row because they must be set again by every
        // update, even one that changes no state.
        you.redraw_status_bits = 0;
        you.redraw_evasion = false;
        tutorial_probe tutorial;
        EXPECT_EQ(s.weight / mass * mass, carry(s.weight));
        EXPECT_EQ(s.state, you.burden_state) << s.weight;
        EXPECT_EQ(s.message, stored_texts()) << s.weight;
        // The message offers its own interrupt first; only a rise offers
        // the burden one, last.
        EXPECT_EQ(s.interrupt, last_interrupt.kind == AI_BURDEN_CHANGE) << s.weight;
        // The hint comes on any change into burdened or overloaded, so dropping from crushing to
        // heavy gives it, while that same drop does not count as a burden interrupt.
        EXPECT_EQ(s.hint, tutorial.given(TEV_OVERLOADED)) << s.weight;
        EXPECT_TRUE(you.redraw_status_bits & 2);
        EXPECT_TRUE(you.redraw_evasion);
    }

    // Stonemail weighs 800 while it lasts.
    stones.quantity = 0;
    you.duration[DUR_STONEMAIL] = 10;
    EXPECT_EQ(800, update_burden_state());
}

TEST_F(PlayerMoveTest, AFlyingKenkuFeelsTheLoad)
{
    // A Kenku in controlled flight travels light below 70 % of what it can
    // carry unencumbered.
    you.species = SP_KENKU;
    you.duration[DUR_LEVITATION] = 20;
    you.duration[DUR_CONTROLLED_FLIGHT] = 20;
    // The lighter and heavier messages belong to controlled flight, so the test stops here if the
    // two durations did not produce it.
    ASSERT_EQ(FL_FLY, you.flight_kind());
    item_record& stones = you.inv[0];
    stones = make_item(OBJ_MISSILES, MI_LARGE_ROCK);
    stones.quantity = 0;
    // Settles the unloaded state first and throws its text away, so that the next update has a
    // change to report.
    update_burden_state();
    seen();
    // At strength 10 the flying limit is 4583, and 70 % of that is 3208. The load aims for 4000,
    // rounded down to whole rocks, to pass that mark without becoming burdened.
    stones.quantity = 4000 / item_mass(stones);
    update_burden_state();
    EXPECT_TRUE(has(seen(), "You feel heavier in the air."));
    stones.quantity = 0;
    update_burden_state();
    EXPECT_TRUE(has(seen(), "You feel quicker in the air."));
}

TEST_F(PlayerMoveTest, PerceivingAndStrikingMonsters)
{
    monsters& fish = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    EXPECT_TRUE(player_can_perceive_monster(fish));
    EXPECT_TRUE(player_can_strike_actor(fish));

    // Invisible: only with see invisible.
    add_enchantment(fish, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    EXPECT_FALSE(player_can_perceive_monster(fish));
    you.duration[DUR_SEE_INVISIBLE] = 10;
    EXPECT_TRUE(player_can_perceive_monster(fish));
    you.duration[DUR_SEE_INVISIBLE] = 0;
    // Removed so that the checks on hiding underwater depend on submersion alone.
    delete_enchantment(fish, ENCH_INV, true);

    // Submerged in liquid it would perish in, it can't hide.
    add_enchantment(fish, monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER, 100));
    grd(fish.pos()) = DNGN_DEEP_WATER;
    EXPECT_TRUE(player_can_perceive_monster(fish));
    // Seeing and striking are separate questions: in deep water the monster shows itself but is
    // out of reach, and in shallow water a spear reaches it although it can't be perceived.
    EXPECT_FALSE(player_can_strike_actor(fish));
    grd(fish.pos()) = DNGN_SHALLOW_WATER;
    EXPECT_FALSE(player_can_perceive_monster(fish));

    // A polearm reaches under shallow water only.
    EXPECT_FALSE(player_can_strike_actor(fish));
    you.inv[0] = make_item(OBJ_WEAPONS, WPN_SPEAR);
    // The equipment slot holds an index into the pack, here the spear in slot 0, and not the item
    // itself.
    you.equip[EQ_WEAPON] = 0;
    EXPECT_TRUE(player_can_strike_actor(fish));
    grd(fish.pos()) = DNGN_DEEP_WATER;
    EXPECT_FALSE(player_can_strike_actor(fish));
}

TEST_F(PlayerMoveTest, SeeingActors)
{
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    EXPECT_TRUE(you.can_see(&goblin));
    EXPECT_TRUE(you.can_see(&you));
    add_enchantment(goblin, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    EXPECT_FALSE(you.can_see(&goblin));
    delete_enchantment(goblin, ENCH_INV, true);
    // Out of sight behind a wall.
    grd(you.pos() + coord_def(1, 0)) = DNGN_ROCK_WALL;
    // The three walls fill the column beside the player, closing the diagonals as well as the
    // straight line to the goblin.
    grd(you.pos() + coord_def(1, 1)) = DNGN_ROCK_WALL;
    grd(you.pos() + coord_def(1, -1)) = DNGN_ROCK_WALL;
    // Sight is worked out ahead and kept, so new walls hide nothing until this is called.
    // Invisibility, above, took effect without it.
    update_player_los();
    EXPECT_FALSE(you.can_see(&goblin));

    EXPECT_TRUE(actor_habitable_at(you, you.pos()));
    grd(you.pos() + coord_def(-1, 0)) = DNGN_LAVA;
    EXPECT_FALSE(actor_habitable_at(you, you.pos() + coord_def(-1, 0)));
    EXPECT_FALSE(you.can_pass_through(you.pos() + coord_def(1, 0)));
}

TEST_F(PlayerMoveTest, ForgettingTheLevelMap)
{
    // The player stands at (40, 35), so far is 30 columns and 25 rows away and near is the next
    // square to the east.
    const coord_def far(70, 60), near(41, 35);
    // Forgetting wipes the squares, so the memory is filled in again before each part that needs
    // it. An object of 0 means a forgotten square.
    const auto remember = [&]
    {
        for (const coord_def& c : {far, near, coord_def(10, 10)})
            env.remembered_map(c).object = DNGN_FLOOR;
    };
    // Asked: everything out of view goes.
    remember();
    keys("n");
    forget_level_map(0, true);
    EXPECT_NE(0u, env.remembered_map(far).object);
    remember();
    keys("y");
    forget_level_map(0, true);
    EXPECT_EQ(0u, env.remembered_map(far).object);
    EXPECT_EQ(0u, env.remembered_map(coord_def(10, 10)).object);
    EXPECT_EQ(static_cast<uint32_t>(feature_tile(DNGN_FLOOR, 70, 60)), env.tile_bg_memory(far));
    EXPECT_NE(0u, env.remembered_map(near).object); // in view

    // Unasked with no chance, nothing goes; in a labyrinth the far squares
    // go whatever the chance.
    remember();
    forget_level_map(0, false);
    // With neither consent nor a chance of forgetting, even the farthest square stays, which makes
    // the level type the only difference in the next check.
    EXPECT_NE(0u, env.remembered_map(far).object);
    you.level_type = LEVEL_LABYRINTH;
    forget_level_map(0, false);
    EXPECT_EQ(0u, env.remembered_map(far).object);
    // Within 25 (out of view behind a wall) it stays.
    const coord_def walled(40, 45);
    // A short wall right in front of the square hides it at 10 rows from the player, well within
    // the distance of 25.
    grd(coord_def(40, 44)) = DNGN_ROCK_WALL;
    grd(coord_def(39, 44)) = DNGN_ROCK_WALL;
    grd(coord_def(41, 44)) = DNGN_ROCK_WALL;
    update_player_los();
    // If the square were in view it would be kept for that reason, and the check on distance would
    // prove nothing.
    ASSERT_FALSE(player_sees_cell(walled));
    env.remembered_map(walled).object = DNGN_FLOOR;
    forget_level_map(0, false);
    EXPECT_NE(0u, env.remembered_map(walled).object);
    // A Minotaur keeps squares up to 40 away.
    remember();
    you.species = SP_MINOTAUR;
    forget_level_map(0, false);
    EXPECT_NE(0u, env.remembered_map(far).object); // 30 and 25 away: within 40
    you.level_type = LEVEL_DUNGEON;
}
