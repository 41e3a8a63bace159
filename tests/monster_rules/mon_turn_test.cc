// The monsters' turns: energy from elapsed time, enchantment ticks, the
// order in which a monster tries its actions, the energy guard, the pass
// over the level and a long run of several monsters.
#include "monster_rules/mon_turn.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/ench_ticks.h"
#include "monsters/enchantments.h"
#include "monsters/mon_statics.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/traps.h"

namespace
{
// Fixture for the turn tests. It keeps the player's hit points from before the test, since several
// tests raise them so far that no fight can kill the player, and it ends the banishment and
// mesmerism that one test sets up. The player's time_taken is not put back here, so a test that
// changes it must set it back to 10 itself.
class MonsterTurnTest : public MonsterItemsTest
{
protected:
    void SetUp() override
    {
        // The base runs first, so the hit points saved below are the ones it leaves, and TearDown
        // puts them back before the base cleans up.
        MonsterItemsTest::SetUp();
        saved_hp = you.hp;
        saved_hp_max = you.hp_max;
    }
    void TearDown() override
    {
        you.hp = saved_hp;
        you.hp_max = saved_hp_max;
        you.banished = false;
        you.mesmerisers.clear();
        you.duration[DUR_MESMERISED] = 0;
        MonsterItemsTest::TearDown();
    }

    // A goblin with its species' values, full health and the given energy.
    static monsters& goblin(const coord_def& where, int energy)
    {
        // Behaviour, attitude and speed stay as monster_at leaves them. Tests that need a fixed
        // energy gain or a quiet monster set speed and behaviour afterwards.
        monsters& mon = monster_at(MONS_GOBLIN, where);
        mon.energy = energy;
        return mon;
    }

    // The diagnostic-channel texts since the last call.
    static std::vector<std::string> diagnostics()
    {
        std::vector<std::string> found;
        // Fetching uses up the pending messages, so texts on other channels are lost here. A test
        // that wants a clean start calls messages() once and throws the result away before the
        // run.
        for (const auto& [text, channel] : messages())
            if (channel == MSGCH_DIAGNOSTICS)
                found.push_back(text);
        return found;
    }

    int saved_hp = 0;
    int saved_hp_max = 0;
};

TEST_F(MonsterTurnTest, StaticsAreSetUpOnceForTheWholeSubsystem)
{
    // The second call must leave the table as the first one made it. An initialiser that appended
    // or rotated would show up in the checks below.
    init_monstuff_statics();
    init_monstuff_statics();
    // With y growing downward, the order starts at the upper left and runs clockwise, so
    // neighbouring entries are neighbouring directions and the last one meets the first.
    const coord_def clockwise[8] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                    {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(monstuff::compass_directions[i], clockwise[i]) << i;
    EXPECT_EQ(monstuff::just_seen_context, "just seen");
}

TEST_F(MonsterTurnTest, EnergyAndEnchantmentTicksFollowTheElapsedTime)
{
    struct row
    {
        int speed;
        int time_taken;
        int turns;
        int energy;    // after the turns, starting from 0
        int ticks;     // enchantment ticks, the countdown starting at 0
        int countdown; // left at the end
    };
    // Energy per turn is speed x time_taken / 10, so 15 x 10 / 10 over three turns is 45. Speed 1
    // for time 1 would round down to 0 but gives 1, while speed 0 gives 0. The countdown drops by
    // the time taken and each tick adds 10 until it is no longer negative: time 15 goes 0, -15,
    // -5, 5, which is two ticks with 5 left.
    const row rows[] = {
        {10, 10, 1, 10, 1, 0}, {0, 10, 1, 0, 1, 0}, {10, 15, 1, 15, 2, 5}, {10, 5, 2, 10, 1, 0},
        {20, 10, 2, 40, 2, 0}, {1, 1, 1, 1, 1, 9},  {15, 10, 3, 45, 3, 0},
    };
    for (const row& r : rows)
    {
        // No row reaches 80 energy, the amount needed to act, so the energy read after the turns
        // is pure gain with nothing spent.
        monsters& mon = goblin(far_cell, 0);
        mon.speed = r.speed;
        mon.behaviour = BEH_SLEEP;
        add_enchantment(mon, monster_enchantment(ENCH_WARY, 0, KC_OTHER, 1000));
        // The reference is a copy of the record, ticked by hand as often as the row says.
        // Comparing durations with it checks the number of ticks without fixing here how much one
        // tick takes off.
        monsters expected = mon;
        for (int t = 0; t < r.ticks; ++t)
            tick_all_enchantments(expected);

        you.time_taken = r.time_taken;
        for (int t = 0; t < r.turns; ++t)
            run_monster_turns();
        EXPECT_EQ(mon.energy, r.energy) << r.speed << "/" << r.time_taken;
        EXPECT_EQ(get_enchantment(mon, ENCH_WARY).duration,
                  get_enchantment(expected, ENCH_WARY).duration)
            << r.speed << "/" << r.time_taken;
        EXPECT_EQ(mon.ench_countdown, r.countdown) << r.speed << "/" << r.time_taken;
        // The record and its entry in the monster grid are separate, and both must be emptied
        // because the next row places a goblin on the same cell.
        reset_monster(mon);
        mgrd(far_cell) = NON_MONSTER;
    }
    // TearDown does not restore this, and the last row leaves it at 10 only by chance of the
    // table's order.
    you.time_taken = 10;
}

TEST_F(MonsterTurnTest, FastMonstersActMoreOftenInOneTurn)
{
    // Each action costs 10: from 70 energy a speed-10 monster acts once
    // (80 -> 70) and a speed-20 one twice (90 -> 80 -> 70); a monster that
    // only reaches 79 does not act at all.
    for (const auto& [speed, start, after] :
         {std::tuple{10, 70, 70}, std::tuple{20, 70, 70}, std::tuple{10, 69, 79}})
    {
        monsters& mon = goblin(far_cell, start);
        mon.speed = speed;
        // A sleeper still pays for its actions but does not walk or fight, so the drop in energy
        // counts the actions.
        mon.behaviour = BEH_SLEEP;
        run_monster_turns();
        EXPECT_EQ(mon.energy, after) << speed << " from " << start;
        reset_monster(mon);
        mgrd(far_cell) = NON_MONSTER;
    }
}

TEST_F(MonsterTurnTest, AJustPlacedMonsterSkipsOneTurn)
{
    monsters& early = goblin(far_cell, 0);
    monsters& late = goblin(far_cell + coord_def(2, 0), 0);
    early.speed = late.speed = 10;
    early.behaviour = late.behaviour = BEH_SLEEP;
    // Only this goblin carries the flag. Both stay far below 80 energy, so a gain of 10 or 0 tells
    // whether the pass handled the monster.
    late.flags |= MF_JUST_PLACED;
    run_monster_turns();
    EXPECT_EQ(early.energy, 10);
    EXPECT_EQ(late.energy, 0) << "skipped, even though its slot comes later";
    // The same run that skips the monster clears the flag. Otherwise it would be skipped again and
    // the second run could not bring it from 0 to 10.
    EXPECT_FALSE(late.flags & MF_JUST_PLACED);
    run_monster_turns();
    EXPECT_EQ(late.energy, 10);
}

TEST_F(MonsterTurnTest, ABanishedPlayerStopsThePassAndIsReleased)
{
    std::vector<monsters*> all;
    for (int i = 0; i < 3; ++i)
    {
        monsters& mon = goblin(far_cell + coord_def(2 * i, 0), 0);
        mon.speed = 10;
        mon.behaviour = BEH_SLEEP;
        // The checks below need the slots to rise in the order of placing, so that all[0] is the
        // first of the three that the pass meets.
        all.push_back(&mon);
    }
    // The flag sits on the last goblin, which the stopped pass does not reach. Finding it cleared
    // shows that the clearing does not depend on the monster having its turn.
    all[2]->flags |= MF_JUST_PLACED;
    you.banished = true;
    you.duration[DUR_MESMERISED] = 5;
    you.mesmerisers = {1};
    run_monster_turns();
    // The banishment was set before the pass began, yet the first goblin still gains its 10: the
    // pass stops after handling a monster, not before the first one.
    EXPECT_EQ(all[0]->energy, 10);
    EXPECT_EQ(all[1]->energy, 0) << "later monsters do not act";
    // Duration and list must be emptied together, or the player would be left with a mesmerism
    // without a source or a source without a duration.
    EXPECT_EQ(you.duration[DUR_MESMERISED], 0);
    EXPECT_TRUE(you.mesmerisers.empty());
    EXPECT_FALSE(all[2]->flags & MF_JUST_PLACED) << "cleared even when the pass stops";
}

TEST_F(MonsterTurnTest, TheActionsAreTriedInTheirOrder)
{
    // The trace prints these as plain numbers, so a failure under trace 0 is ITEM_UNDERFOOT and
    // one under trace 5 is POTION.
    enum setup
    {
        ITEM_UNDERFOOT,
        ASLEEP,
        FOE_OUT_OF_SIGHT,
        FOE_ADJACENT,
        REACHING,
        POTION
    };
    // Each setup shows the action its monster takes first: a goblin next to
    // the player picks up the spear under it before it fights; asleep it
    // does nothing; out of sight it moves; next to the player, or two cells
    // off with a reaching weapon, it attacks from where it stands; with a
    // potion of speed it drinks.
    for (setup what : {ITEM_UNDERFOOT, ASLEEP, FOE_OUT_OF_SIGHT, FOE_ADJACENT, REACHING, POTION})
    {
        SCOPED_TRACE(what);
        // Next to the player is the default place. ITEM_UNDERFOOT, ASLEEP, FOE_ADJACENT and POTION
        // use it, so in those setups a fight is within reach and its absence means something.
        coord_def where = you.pos() + coord_def(1, 0);
        if (what == FOE_OUT_OF_SIGHT)
            where = far_cell;
        else if (what == REACHING)
            where = you.pos() + coord_def(2, 0);
        monsters& mon = goblin(where, 80);
        // Speed 0 gains no energy, so once the first action has brought the 80 down the monster is
        // below the limit and cannot act again in this run.
        mon.speed = 0; // one action
        if (what == ITEM_UNDERFOOT)
            on_floor(make_item(OBJ_WEAPONS, WPN_SPEAR), where);
        if (what == ASLEEP)
            mon.behaviour = BEH_SLEEP;
        if (what == REACHING)
            held(mon, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_HALBERD, 0, SPWPN_REACHING));
        const int player_hp = you.hp;
        // The goblin may strike many times while the potion case repeats, and the player must
        // outlive that.
        you.hp = you.hp_max = 100000;
        if (what == POTION)
        {
            // Drinking is refused two times in three: repeat until it drinks.
            held(mon, MSLOT_POTION, make_item(OBJ_POTIONS, POT_SPEED));
            // With one chance in three per try, sixty refusals in a row come up about 3 times in
            // 100 billion. The loop ends as soon as the potion slot is empty.
            for (int tries = 0; tries < 60 && mon.inv[MSLOT_POTION] != NON_ITEM; ++tries)
            {
                // The previous try has spent the energy and speed 0 gives none back, so without
                // this refill the goblin would act once and then stand idle.
                mon.energy = 80;
                run_monster_turns();
            }
            EXPECT_EQ(mon.inv[MSLOT_POTION], NON_ITEM) << "drank";
            EXPECT_TRUE(has_enchantment(mon, ENCH_HASTE));
        }
        else
            run_monster_turns();
        std::string said;
        // Text from all channels is joined, and fetching it also empties the backlog, so the next
        // setup does not find this one's blows.
        for (const auto& [text, channel] : messages())
            said += text + "\n";
        // Whether the blow lands is random, so a hit and a miss both count as having attacked.
        const bool fought = said.find("goblin hits you") != std::string::npos
                            || said.find("goblin misses you") != std::string::npos;
        switch (what)
        {
        case ITEM_UNDERFOOT:
            // An item in the weapon slot, a bare floor and no blow together show that the pickup
            // was the one action taken, although the player stood next to the goblin.
            EXPECT_NE(NON_ITEM, mon.inv[MSLOT_WEAPON]) << said;
            EXPECT_EQ(NON_ITEM, igrd(where));
            EXPECT_FALSE(fought) << said;
            break;
        case ASLEEP:
            EXPECT_EQ(where, mon.pos());
            EXPECT_FALSE(fought) << said;
            break;
        case FOE_OUT_OF_SIGHT:
            EXPECT_LT(mon.energy, 80);
            EXPECT_NE(where, mon.pos()) << "it moved";
            break;
        case FOE_ADJACENT:
        case REACHING:
            EXPECT_LT(mon.energy, 80);
            // An unchanged position matters most for REACHING: a goblin two cells off that stepped
            // closer would have spent energy too, but would not have attacked from where it stood.
            EXPECT_EQ(where, mon.pos());
            EXPECT_TRUE(fought) << said;
            break;
        case POTION:
            break;
        }
        you.hp = you.hp_max = player_hp;
        clear_items();
        // The goblin may have moved, so its own position is used rather than the starting cell,
        // and it is read before the record is reset.
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }
}

TEST_F(MonsterTurnTest, AnActionThatSpendsNothingCostsTenEnergy)
{
    // Out of the player's sight, a blow at a rock worm inside its rock is
    // taken by the rock and costs the attacker nothing.
    const coord_def rock = far_cell + coord_def(1, 0);
    // The wall has to be there before the worm is placed, because the hidden worm belongs inside
    // rock.
    grd(rock) = DNGN_ROCK_WALL;
    monsters& hidden = monster_at(MONS_ROCK_WORM, rock, ATT_FRIENDLY);
    monsters& worm = monster_at(MONS_ROCK_WORM, far_cell);
    // Neither worm gains energy. The attacker has exactly one action in its 80, and the hidden one
    // at 0 does not act at all, so the messages below come from a single action.
    worm.speed = hidden.speed = 0;
    worm.energy = 80;
    hidden.energy = 0;
    // The foe field holds a monster's slot number. Naming the friendly worm as foe and its cell as
    // target makes the action a blow at the rock.
    worm.foe = static_cast<uint16_t>(monster_index(hidden));
    worm.target = rock;
    // Messages from setting up are discarded, because the diagnostics are compared below as an
    // exact list.
    messages();
    run_monster_turns();
    // The blow itself took nothing, so the drop from 80 to 70 is the guard's charge. Without it
    // the energy would stay at 80 and the monster would go on acting without end.
    EXPECT_EQ(worm.energy, 70);
    // The order is part of the check: first the fight reports that it took no energy, then the
    // loop finds the energy unchanged since its last round.
    const std::vector<std::string> expected = {
        "monsters_fight() for monster 'rock worm' consumed no energy",
        "'rock worm' has same energy as last loop"};
    EXPECT_EQ(diagnostics(), expected);
}

TEST_F(MonsterTurnTest, APeacefulMonsterWalkingIntoThePlayerSpendsItsTurn)
{
    // A good neutral goblin wandering to a cell beyond the player steps
    // toward the player's cell: it neither strikes nor takes the player for
    // its foe, and its action costs energy, for every seed.
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE(seed);
        // Steps and choices are random, so one seed might miss the step into the player. Seeding
        // inside the loop lets a failure be repeated from the seed in its trace.
        seed_random(seed);
        monsters& mon = goblin(you.pos() + coord_def(1, 0), 80);
        mon.attitude = ATT_GOOD_NEUTRAL;
        mon.speed = 0;
        mon.behaviour = BEH_WANDER;
        mon.foe = MHITNOT;
        // The goblin stands one cell to the right of the player and the target lies four cells to
        // the left, so the straight way leads through the player.
        mon.target = you.pos() + coord_def(-4, 0);
        messages();
        run_monster_turns();
        // Only the complaint about an action without cost is ruled out here. Other diagnostics may
        // appear without failing the test.
        for (const std::string& text : diagnostics())
            EXPECT_EQ(text.find("consumed no energy"), std::string::npos) << text;
        EXPECT_LT(mon.energy, 80);
        EXPECT_NE(mon.foe, MHITYOU);
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }
}

TEST_F(MonsterTurnTest, AMonsterBackOnTheGridIsReported)
{
    // Started off the monster grid, the goblin is entered again by its
    // first step; its next action reports it.
    monsters& mon = goblin(far_cell, 90);
    mon.speed = 0;
    mon.behaviour = BEH_WANDER;
    mon.foe = MHITNOT;
    mon.target = far_cell + coord_def(5, 0);
    // Only the grid entry is removed. The record keeps its position, so the pass, which goes by
    // records, still gives the goblin its turn.
    mgrd(far_cell) = NON_MONSTER;
    messages();
    run_monster_turns();
    // Two steps toward the target five cells away, one for each action, show that the missing grid
    // entry did not cost the goblin its move.
    EXPECT_EQ(mon.pos(), far_cell + coord_def(2, 0));
    const std::vector<std::string> expected = {
        "Monster goblin re-attached itself to mgrd in _handle_monster_move() loop"};
    EXPECT_EQ(diagnostics(), expected);
}

TEST_F(MonsterTurnTest, AConfusedMonsterWithNowhereToGoStaysPut)
{
    // The eight neighbours become rock and the centre stays floor, so whichever way the confusion
    // sends the goblin, the step is blocked.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                grd(far_cell + coord_def(dx, dy)) = DNGN_ROCK_WALL;
    monsters& mon = goblin(far_cell, 80);
    mon.speed = 0;
    add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 1000));
    // Confused steps are drawn at random, so the turn is repeated to try many directions, with the
    // energy refilled each time because speed 0 gives none.
    for (int i = 0; i < 20; ++i)
    {
        mon.energy = 80;
        run_monster_turns();
        EXPECT_EQ(mon.pos(), far_cell);
    }
}

TEST_F(MonsterTurnTest, AWoundedLurkerStaysSubmerged)
{
    // Half its hit points or less: it only spends energy, however near its
    // foe; healthy, it surfaces and hunts.
    for (const auto& [hp, stays] : {std::pair{20, true}, std::pair{21, false}})
    {
        const coord_def pool = you.pos() + coord_def(1, 0);
        grd(pool) = DNGN_DEEP_WATER;
        monsters& fish = monster_at(MONS_BIG_FISH, pool);
        // Out of 40, 20 is exactly half and still counts as wounded, while 21 is just above. The
        // pair pins the limit on both sides.
        fish.max_hp = 40;
        fish.hp = hp;
        fish.speed = 0;
        fish.energy = 80;
        fish.behaviour = BEH_LURK;
        fish.foe = MHITYOU;
        fish.target = you.pos();
        add_enchantment(fish, monster_enchantment(ENCH_SUBMERGED, 0, KC_OTHER, 0));
        run_monster_turns();
        EXPECT_EQ(has_enchantment(fish, ENCH_SUBMERGED), stays) << hp;
        EXPECT_EQ(fish.pos(), pool) << hp;
        // Both cases cost the same 10 energy, so energy cannot tell them apart. The enchantment
        // and the behaviour can.
        EXPECT_EQ(fish.energy, 70) << hp;
        if (!stays)
        {
            EXPECT_NE(fish.behaviour, BEH_LURK) << hp;
        }
        mgrd(pool) = NON_MONSTER;
        reset_monster(fish);
        // The second round lays the water again for a new fish, so the cell, the grid entry and
        // the record all go back first.
        grd(pool) = DNGN_FLOOR;
    }
}

TEST_F(MonsterTurnTest, SeveralMonstersFightForHundredsOfTurns)
{
    options.show_more_prompt = false;
    you.hp = you.hp_max = 1000000;
    const struct
    {
        int type;
        coord_def where;
        monster_attitude attitude;
    } cast[] = {
        {MONS_GOBLIN, {44, 35}, ATT_HOSTILE}, {MONS_ORC, {36, 33}, ATT_HOSTILE},
        {MONS_RAT, {30, 30}, ATT_HOSTILE},    {MONS_RAT, {60, 50}, ATT_HOSTILE},
        {MONS_ORC, {41, 36}, ATT_FRIENDLY},   {MONS_GOBLIN, {10, 10}, ATT_HOSTILE},
    };
    for (const auto& c : cast)
    {
        monsters& mon = monster_at(c.type, c.where, c.attitude);
        // Eight hit points let monsters die during the run, so the checks afterwards can meet
        // freed slots as well as survivors.
        mon.hp = mon.max_hp = 8;
        // Only the goblin at (10, 10) lies left of column 20. It starts asleep and the other five
        // start wandering.
        mon.behaviour = c.where.x < 20 ? BEH_SLEEP : BEH_WANDER;
    }
    you.time_taken = 10;
    for (int turn = 0; turn < 300; ++turn)
    {
        run_monster_turns();
        messages();
    }
    // Record and grid must agree in both directions. This loop starts from the records and finds a
    // live monster whose cell holds nothing or another slot's number. Type -1 marks a free slot.
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& mon = menv[i];
        if (mon.type == -1)
            continue;
        EXPECT_GT(mon.hp, 0) << "a record left with no hit points: " << i;
        EXPECT_EQ(mgrd(mon.pos()), i) << i;
    }
    // The other direction starts from the grid and finds entries left behind by a monster that
    // died or moved away, which the loop over the records cannot see.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (mgrd[x][y] != NON_MONSTER)
            {
                const monsters& mon = menv[mgrd[x][y]];
                EXPECT_NE(mon.type, -1) << x << "," << y;
                EXPECT_EQ(mon.pos(), coord_def(x, y));
            }
}
} // namespace

// A seeded crowd on a level of walls, traps and guarded features walks the
// same ways every time: the positions, hit points and patrol points after a
// run of turns are those the game has always given for this seed. A change
// that is meant to be only faster must keep this digest.
TEST_F(MonsterTurnTest, ASeededCrowdTakesTheSameTurnsAsEver)
{
    options.show_more_prompt = false;
    you.hp = you.hp_max = 1000000;
    you.time_taken = 10;
    // Every ninth column is a wall with a gap where y is a multiple of 5, so the crowd is squeezed
    // through narrow openings. The outermost cells are left as they were.
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            if (x % 9 == 0 && y % 5 != 0)
                grd[x][y] = DNGN_ROCK_WALL;
    // Everything drawn from here on, the placing included, hangs on this seed. One more or one
    // fewer random draw, or another order of draws, changes the layout and with it the digest.
    seed_random(11);
    const trap_type kinds[] = {TRAP_DART,  TRAP_ARROW, TRAP_TELEPORT,
                               TRAP_BLADE, TRAP_NET,   TRAP_SHAFT};
    for (int i = 0; i < 24; ++i)
    {
        const coord_def c = random_inner_square();
        // A cell that already holds a trap is no longer floor, so no cell gets two. A rejected
        // draw leaves slot i unused, so there may be fewer than 24 traps.
        if (grd(c) != DNGN_FLOOR || c == you.pos())
            continue;
        trap_record& trap = env.trap[i];
        trap.pos = c;
        trap.type = kinds[i % 6];
        // One trap in three is hidden. As the kinds repeat every 6, i % 3 == 0 picks kinds 0 and
        // 3, so the dart and blade traps are the hidden ones.
        grd(c) = i % 3 ? trap.category() : DNGN_UNDISCOVERED_TRAP;
    }
    const dungeon_feature_type posts[] = {DNGN_ENTER_ORCISH_MINES, DNGN_ALTAR_ZIN, DNGN_ENTER_HIVE,
                                          DNGN_ALTAR_BEOGH};
    const int types[] = {MONS_GOBLIN, MONS_ORC, MONS_RAT, MONS_KOBOLD, MONS_KILLER_BEE, MONS_ANGEL};
    // The count rises only when a monster is placed, so rejected cells cost random draws but
    // exactly 120 monsters result.
    for (int placed = 0; placed < 120;)
    {
        const coord_def c = random_inner_square();
        if (grd(c) == DNGN_ROCK_WALL || mgrd(c) != NON_MONSTER || c == you.pos())
            continue;
        // Monsters 0, 10, ..., 110 stand on these features, twelve in all and three on each kind.
        // They start out wandering, while the rest run through the behaviours in turn.
        if (placed % 10 == 0)
            grd(c) = posts[placed / 10 % 4];
        monsters& mon = monster_at(types[placed % 6], c, placed % 7 ? ATT_HOSTILE : ATT_FRIENDLY);
        mon.behaviour =
            placed % 10 == 0 ? BEH_WANDER : static_cast<monster_behaviour>(placed % NUM_BEHAVIOURS);
        mon.foe = placed % 3 == 0 ? MHITNOT : MHITYOU;
        mon.target = placed % 2 ? you.pos() : c;
        // Starting energies spread over 70 to 89, so the monsters do not all reach 80 in the same
        // turn and their actions interleave.
        mon.energy = 70 + placed % 20;
        ++placed;
    }
    for (int turn = 0; turn < 40; ++turn)
    {
        run_monster_turns();
        messages();
    }
    uint64_t digest = 1469598103934665603ull;
    // Multiplying after each xor makes the order of the values count, so two monsters that swap
    // results change the digest. Unsigned overflow wraps, which keeps the result the same on every
    // platform.
    auto mix = [&digest](int value)
    {
        digest ^= static_cast<uint32_t>(value);
        digest *= 1099511628211ull;
    };
    int alive = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& mon = menv[i];
        if (mon.type == -1)
            continue;
        ++alive;
        // The slot number is mixed in as well, so the same survivors in other slots give another
        // digest.
        for (int value :
             {i, mon.pos().x, mon.pos().y, mon.hp, mon.patrol_point.x, mon.patrol_point.y})
            mix(value);
    }
    for (trap_record& trap : env.trap)
        trap = trap_record();
    int guarding = 0;
    for (const monsters& mon : menv)
        guarding += mon.type != -1 && !mon.patrol_point.origin();
    // A digest could stay stable on a run in which no guard post was taken. This check makes sure
    // that the patrol points mixed in above are not all unset.
    EXPECT_GT(guarding, 0) << "no monster took a guard post";
    EXPECT_EQ(alive, 117);
    EXPECT_EQ(digest, 1720891170904247233ull);
}

// The same for a crowd among pools, clouds, doors and a sanctuary, with
// swimmers, door eaters, burrowers and elementals among it: every question
// a step check asks is met, and the random sequence after the run (the next
// number drawn) is part of the digest, so a faster step check must draw the
// same numbers in the same order.
TEST_F(MonsterTurnTest, ASeededCrowdAmongWaterCloudsAndDoorsTakesTheSameTurnsAsEver)
{
    options.show_more_prompt = false;
    you.hp = you.hp_max = 1000000;
    you.time_taken = 10;
    // Where x is a multiple of 9, a row with y % 7 == 3 gets a door, such as (9, 3), and the gaps
    // stay at multiples of 5. Elsewhere, blocks of 6 by 4 cells become water, one cell in three of
    // it deep: (1, 1) is shallow and (1, 2) is deep.
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
        {
            if (x % 9 == 0 && y % 5 != 0)
                grd[x][y] = y % 7 == 3 ? DNGN_CLOSED_DOOR : DNGN_ROCK_WALL;
            else if ((x / 6 + y / 4) % 5 == 0)
                grd[x][y] = (x + y) % 3 ? DNGN_SHALLOW_WATER : DNGN_DEEP_WATER;
        }
    seed_random(23);
    const trap_type kinds[] = {TRAP_DART, TRAP_ARROW, TRAP_TELEPORT, TRAP_AXE, TRAP_SHAFT};
    for (int i = 0; i < 20; ++i)
    {
        const coord_def c = random_inner_square();
        if (grd(c) != DNGN_FLOOR || c == you.pos())
            continue;
        trap_record& trap = env.trap[i];
        trap.pos = c;
        trap.type = kinds[i % 5];
        grd(c) = i % 3 ? trap.category() : DNGN_UNDISCOVERED_TRAP;
    }
    const cloud_type clouds[] = {CLOUD_FIRE,  CLOUD_COLD,       CLOUD_POISON,
                                 CLOUD_STINK, CLOUD_GREY_SMOKE, CLOUD_STEAM};
    for (int i = 0; i < 60; ++i)
    {
        const coord_def c = random_inner_square();
        // A cell that already has a cloud is skipped, so there can be fewer than 60. A draw that
        // falls on rock is dropped too.
        if (cgrid(c) == NO_CLOUD && grd(c) != DNGN_ROCK_WALL)
            place_cloud(clouds[i % 6], c, 1000, KC_OTHER, KILL_MISC);
    }
    // The 49 cells are kept in a list so that the clean-up takes the mark off the same ones.
    std::vector<coord_def> sanctuary;
    for (int x = 30; x <= 36; ++x)
        for (int y = 20; y <= 26; ++y)
            sanctuary.emplace_back(x, y);
    for (const coord_def& c : sanctuary)
        env.remembered_map(c).flags |= MAP_SANCTUARY_1;

    const int land[] = {MONS_GOBLIN,         MONS_ORC,       MONS_RAT,
                        MONS_JELLY,          MONS_OGRE,      MONS_BORING_BEETLE,
                        MONS_FIRE_ELEMENTAL, MONS_KILLER_BEE};
    const int water[] = {MONS_BIG_FISH, MONS_WATER_ELEMENTAL};
    for (int placed = 0; placed < 150;)
    {
        const coord_def c = random_inner_square();
        if (grd(c) == DNGN_ROCK_WALL || grd(c) == DNGN_CLOSED_DOOR || mgrd(c) != NON_MONSTER
            || c == you.pos())
        {
            continue;
        }
        const bool wet = grd(c) == DNGN_DEEP_WATER;
        // Swimmers go into deep water and the others onto dry cells. Shallow cells are left empty
        // at the start, so monsters enter them only by moving.
        if (!wet && grd(c) == DNGN_SHALLOW_WATER)
            continue;
        const int type = wet ? water[placed % 2] : land[placed % 8];
        monsters& mon = monster_at(type, c, placed % 7 ? ATT_HOSTILE : ATT_FRIENDLY);
        mon.behaviour = static_cast<monster_behaviour>(placed % NUM_BEHAVIOURS);
        mon.foe = placed % 3 == 0 ? MHITNOT : MHITYOU;
        // Half the crowd makes for the player and half for (33, 23), the middle of the sanctuary,
        // so many steps are tried at its border.
        mon.target = placed % 2 ? you.pos() : coord_def(33, 23);
        mon.energy = 70 + placed % 20;
        mon.hp = 10 + placed % 40;
        ++placed;
    }
    for (int turn = 0; turn < 30; ++turn)
    {
        run_monster_turns();
        messages();
    }
    uint64_t digest = 1469598103934665603ull;
    auto mix = [&digest](uint32_t value)
    {
        digest ^= value;
        digest *= 1099511628211ull;
    };
    int alive = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        const monsters& mon = menv[i];
        if (mon.type == -1)
            continue;
        ++alive;
        for (int value : {i, mon.pos().x, mon.pos().y, mon.hp, mon.energy})
            mix(static_cast<uint32_t>(value));
    }
    int walls = 0;
    int doors = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            // Burrowers lower the wall count. Doors count whether open or closed, so opening one
            // changes nothing, while eating one shows in the digest.
            walls += grd[x][y] == DNGN_ROCK_WALL;
            doors += grd[x][y] == DNGN_CLOSED_DOOR || grd[x][y] == DNGN_OPEN_DOOR;
        }
    mix(static_cast<uint32_t>(walls));
    mix(static_cast<uint32_t>(doors));
    // Two runs may end alike and still have drawn a different number of random values. The next
    // number tells them apart, and it is taken before the clean-up below can touch the sequence.
    mix(random_u32());

    // Traps, clouds and sanctuary marks are taken away before the final checks, so a failing
    // digest does not leave them behind for later tests.
    for (trap_record& trap : env.trap)
        trap = trap_record();
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        if (env.cloud[i].type != CLOUD_NONE)
            delete_cloud(i);
    for (const coord_def& c : sanctuary)
        env.remembered_map(c).flags &= ~MAP_SANCTUARY_1;

    EXPECT_EQ(alive, 135);
    EXPECT_EQ(digest, 6733391728683520201ull);
}
