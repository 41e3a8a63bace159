// Whether a monster may enter a cell, which clouds it fears, the player
// trading places with a monster, blinking, stepping and the per-turn
// abilities.
#include "monsters/mon_move.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "mon_move_fixture.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_move_checks.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "player/player.h"
#include "text_db_fixture.h"
#include "world/branch.h"

namespace
{
// Puts the rules for a single monster's move to the test on a small level: entering a cell,
// fearing a cloud, swapping with the player, blinking, stepping and the ability tried each turn.
// Tests shape terrain, clouds, traps or sanctuary in the global level state, place monsters with
// the fixture's mover, then ask the rule and read back positions, energy and message text. Many
// rules roll dice, so tests repeat the question and compare counts with bounds, and allowed_count
// does this for monster_can_move_to. State set for one case has to be undone before the next one
// in the same test.
class MonsterMoveChecks : public MonsterMoveTest
{
protected:
    // How often in n questions the monster may take the step (water cells
    // are refused one time in five, so single answers can mislead).
    static int allowed_count(const monsters& mon, const coord_def& delta, bool just_check,
                             int n = 20)
    {
        int yes = 0;
        // Each true answer adds one, so a fixed rule gives exactly 0 or n and a rolled one usually
        // lands in between.
        for (int i = 0; i < n; ++i)
            yes += monster_can_move_to(mon, delta, just_check);
        return yes;
    }
};
} // namespace

// The table pairs situations that differ in one thing, such as the same trap with and without a
// way round it, so a failing row points at the rule that decided it.
TEST_F(MonsterMoveChecks, TheRulesDecideInOrder)
{
    const coord_def at(30, 20);
    const coord_def east(1, 0);
    struct row
    {
        const char* what;
        // Setups are functions because they write to the grid, which the loop resets just before
        // calling them; anything placed while the table is built would be lost.
        std::function<monsters&()> setup;
        coord_def delta;
        bool just_check;
        bool allowed; // in every one of the questions (false: in none)
    };
    const row rows[] = {
        {"off the map", [] () -> monsters& { return mover(MONS_ORC, coord_def(1, 20)); },
         coord_def(-1, 0), false, false},
        {"open floor", [&] () -> monsters& { return mover(MONS_ORC, at); }, east, false, true},
        {"rock", [&] () -> monsters& {
             grd(at + east) = DNGN_ROCK_WALL;
             return mover(MONS_ORC, at);
         }, east, false, false},
        {"deep water for a land monster", [&] () -> monsters& {
             grd(at + east) = DNGN_DEEP_WATER;
             return mover(MONS_ORC, at);
         }, east, false, false},
        {"lava for a land monster", [&] () -> monsters& {
             grd(at + east) = DNGN_LAVA;
             return mover(MONS_ORC, at);
         }, east, false, false},
        {"floor for a fish", [&] () -> monsters& {
             grd(at) = DNGN_DEEP_WATER;
             return mover(MONS_BIG_FISH, at);
         }, east, false, false},
        {"a fire cloud for a hurt orc", [&] () -> monsters& {
             cloud(at + east, CLOUD_FIRE);
             monsters& orc = mover(MONS_ORC, at);
             // The wound matters: with few hit points the orc fears fire even when it is not being
             // careful, as CloudFears also shows.
             orc.hp = 10;
             return orc;
         }, east, false, false},
        {"into a sanctuary from outside", [&] () -> monsters& {
             sanctuary(at + east);
             return mover(MONS_ORC, at);
         }, east, false, false},
        {"into a sanctuary, peaceful", [&] () -> monsters& {
             sanctuary(at + east);
             monsters& orc = mover(MONS_ORC, at, ATT_GOOD_NEUTRAL);
             // Peaceful and without a foe, it may walk into the sanctuary that the orc of the row
             // before is refused.
             orc.foe = MHITNOT;
             return orc;
         }, east, false, true},
        {"the own cell, only checking", [&] () -> monsters& { return mover(MONS_ORC, at); },
         coord_def(0, 0), true, true},
        {"an ally's cell, only checking", [&] () -> monsters& {
             // The neighbour is placed first so that the reference returned is the monster in
             // question, not the one in its way.
             mover(MONS_ORC, at + east);
             return mover(MONS_ORC, at);
         }, east, true, false},
        {"an ally it may not push past", [&] () -> monsters& {
             mover(MONS_ORC, at + east);
             return mover(MONS_ORC, at);
         }, east, false, false},
        {"the player's cell", [] () -> monsters& {
             // One cell west of the player, so the step east lands on the player: (-1, 0) + (1, 0)
             // = (0, 0). That counts as allowed because it is an attack.
             return mover(MONS_ORC, you.pos() + coord_def(-1, 0));
         }, east, false, true},
        {"a known dart trap with a way round", [&] () -> monsters& {
             you.branch = BRANCH_ORCISH_MINES; // at home, orcs know the traps
             trap(at + east, TRAP_DART);
             return mover(MONS_ORC, at);
         }, east, false, false},
        {"a known dart trap, only checking", [&] () -> monsters& {
             you.branch = BRANCH_ORCISH_MINES; // at home, orcs know the traps
             trap(at + east, TRAP_DART);
             // The trap is at (31, 20), and rock at (31, 21) and (31, 19) shuts both diagonals
             // past it. Even so, a mere check still refuses the trap.
             grd(at + east + coord_def(0, 1)) = DNGN_ROCK_WALL;
             grd(at + east + coord_def(0, -1)) = DNGN_ROCK_WALL;
             return mover(MONS_ORC, at);
         }, east, true, false},
        {"a known dart trap in a corridor, at full health", [&] () -> monsters& {
             you.branch = BRANCH_ORCISH_MINES; // at home, orcs know the traps
             trap(at + east, TRAP_DART);
             // The same walls as in the row before, but now a real move: with no way round, a
             // healthy orc accepts the dart trap.
             grd(at + east + coord_def(0, 1)) = DNGN_ROCK_WALL;
             grd(at + east + coord_def(0, -1)) = DNGN_ROCK_WALL;
             return mover(MONS_ORC, at);
         }, east, false, true},
        {"a zot trap the player knows, friendly", [&] () -> monsters& {
             trap(at + east, TRAP_ZOT);
             monsters& orc = mover(MONS_ORC, at, ATT_FRIENDLY);
             orc.foe = MHITNOT;
             return orc;
         }, east, false, false},
    };
    for (const row& r : rows)
    {
        // The terrain has to be wiped before the setup runs, since the setup writes its own walls,
        // water or lava.
        grd.init(DNGN_FLOOR);
        monsters& mon = r.setup();
        const int yes = allowed_count(mon, r.delta, r.just_check);
        // The answers must be unanimous, 20 of 20 or 0 of 20. A row that allowed a water cell
        // could not pass reliably, because one refusal in five would leave about 16.
        EXPECT_EQ(yes, r.allowed ? 20 : 0) << r.what;
        for (monsters& m : menv)
            if (m.alive())
            {
                // The grid entry is cleared through the monster's own position, so this has to
                // come before the monster is reset.
                mgrd(m.pos()) = NON_MONSTER;
                reset_monster(m);
            }
        // Resetting the terrain does not remove clouds, so the fire of one row would otherwise
        // still burn in the next.
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
            if (env.cloud[i].type != CLOUD_NONE)
                delete_cloud(i);
        // Slot 0 is enough because a row sets at most one trap.
        env.trap[0] = trap_record();
        env.remembered_map.init(remembered_cell());
        // The trap rows move the player to the orcs' home branch, which would change what orcs
        // know in later rows.
        you.branch = BRANCH_MAIN_DUNGEON;
    }
}

TEST_F(MonsterMoveChecks, OnlyCheckingChangesNothing)
{
    const coord_def at(30, 20);
    monsters& orc = mover(MONS_ORC, at);
    trap(at + coord_def(1, 0), TRAP_DART);
    mover(MONS_GOBLIN, at + coord_def(0, 1));
    // A copy by value, not a reference, which would follow any change and make the comparisons
    // below pass regardless.
    const monsters before = orc;
    // The nine offsets include standing still, the dart trap to the east and the goblin to the
    // south, so the refusing rules are asked as well as the permitting ones.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            monster_can_move_to(orc, coord_def(dx, dy), true);
    EXPECT_EQ(orc.pos(), before.pos());
    EXPECT_EQ(orc.energy, before.energy);
    EXPECT_EQ(orc.travel_target, before.travel_target);
    EXPECT_EQ(env.trap[0].type, TRAP_DART);
    EXPECT_EQ(texts(), "");
    expect_grid_in_step();
}

TEST_F(MonsterMoveChecks, WaterDwellersKeepToDeepWaterWhenHurt)
{
    const coord_def at(30, 20);
    grd(at) = DNGN_DEEP_WATER;
    grd(at + coord_def(1, 0)) = DNGN_SHALLOW_WATER;
    monsters& fish = mover(MONS_BIG_FISH, at);
    // Multiplying before dividing keeps the integer result useful: a maximum of 10 gives 7,
    // whereas 7 / 10 taken first would be 0.
    fish.hp = fish.max_hp * 7 / 10;
    EXPECT_EQ(allowed_count(fish, coord_def(1, 0), false), 0) << "hurt: stays in deep water";

    // The player's cell may still be entered to attack.
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    fish.move_to_pos(you.pos() + coord_def(-1, 0));
    grd(fish.pos()) = DNGN_DEEP_WATER;
    // One yes is enough here, as single answers about water may be refusals.
    EXPECT_GT(allowed_count(fish, coord_def(1, 0), false), 0);

    fish.hp = fish.max_hp;
    fish.move_to_pos(at);
    // At four yeses in five, about 80 of 100 are expected. The bounds leave wide room below, and
    // 100 yeses in a row would be practically impossible.
    const int yes = allowed_count(fish, coord_def(1, 0), false, 100);
    EXPECT_GT(yes, 50) << "unhurt: shallow water is fine";
    EXPECT_LT(yes, 100) << "water is refused one time in five";
}

TEST_F(MonsterMoveChecks, BurrowersDigOnlyStraight)
{
    const coord_def at(30, 20);
    grd(at + coord_def(1, 0)) = DNGN_ROCK_WALL;
    // Both cells are the same rock, so only the direction of the step can explain the different
    // answers.
    grd(at + coord_def(1, 1)) = DNGN_ROCK_WALL;
    monsters& beetle = mover(MONS_BORING_BEETLE, at);
    EXPECT_TRUE(monster_can_move_to(beetle, coord_def(1, 0), false));
    EXPECT_FALSE(monster_can_move_to(beetle, coord_def(1, 1), false));
}

TEST_F(MonsterMoveChecks, CloudFears)
{
    monsters orc = make_monster(MONS_ORC);
    // Both uncareful and careful fire rows use this orc, and the uncareful one shows that low hit
    // points are enough by themselves. The monsters here are never put on the level, as the
    // question needs only the monster and a cloud type.
    orc.hp = 5;
    monsters skeleton = make_monster(MONS_SMALL_SKELETON, MONS_ORC);
    monsters efreet = make_monster(MONS_EFREET);
    struct row
    {
        const char* what;
        // Points at the locals above, which have to stay alive while the table is in use.
        const monsters* mon;
        int cloud;
        bool careful;
        bool feared;
    } rows[] = {
        {"miasma, natural", &orc, CLOUD_MIASMA, false, true},
        {"miasma, undead", &skeleton, CLOUD_MIASMA, true, false},
        {"grey smoke", &orc, CLOUD_GREY_SMOKE, true, false},
        {"black smoke is harmless", &orc, CLOUD_BLACK_SMOKE, true, false},
        {"fire, resistant", &efreet, CLOUD_FIRE, true, false},
        {"fire, careful", &orc, CLOUD_FIRE, true, true},
        {"fire, few hit points", &orc, CLOUD_FIRE, false, true},
        {"cold, mindless and not careful", &skeleton, CLOUD_COLD, false, false},
    };
    for (const row& r : rows)
        EXPECT_EQ(monster_fears_cloud_type(*r.mon, r.cloud, r.careful), r.feared) << r.what;
}

TEST_F(MonsterMoveChecks, ACloudIsNoWorseThanTheOneItStandsIn)
{
    const coord_def at(30, 20);
    monsters& orc = mover(MONS_ORC, at);
    orc.hp = 5;
    cloud(at + coord_def(1, 0), CLOUD_FIRE);
    // Starts at a value that is no cloud type, so the checks below show that the call wrote to it.
    int kind = -1;
    EXPECT_TRUE(monster_avoids_cloud(orc, cgrid(at + coord_def(1, 0)), kind, false));
    EXPECT_EQ(kind, CLOUD_FIRE);
    // With the same fire under its own feet the orc loses nothing by stepping over, so the
    // neighbouring fire no longer counts as one to avoid.
    cloud(at, CLOUD_FIRE);
    EXPECT_FALSE(monster_avoids_cloud(orc, cgrid(at + coord_def(1, 0)), kind, false));
    EXPECT_TRUE(monster_avoids_cloud(orc, cgrid(at), kind, false)) << "its own cell's cloud";
    // No cloud is a valid question: the answer is no, and the kind is set to none instead of
    // keeping the fire from earlier calls.
    EXPECT_FALSE(monster_avoids_cloud(orc, NO_CLOUD, kind, false));
    EXPECT_EQ(kind, CLOUD_NONE);
}

TEST_F(MonsterMoveChecks, ASwapCellIsNeverThePlayersOwnPosition)
{
    // A fish in shallow water beside the player on dry land: no cell.
    const coord_def player = you.pos();
    const coord_def at = player + coord_def(1, 0);
    grd(at) = DNGN_SHALLOW_WATER;
    monsters& fish = mover(MONS_BIG_FISH, at, ATT_FRIENDLY);
    coord_def cell(5, 5);
    EXPECT_FALSE(find_swap_cell_for_monster(fish, cell, false));
    EXPECT_EQ(you.pos(), player);
    EXPECT_EQ(fish.pos(), at);
    // Read before the swap is tried, so this text can only come from the search for a cell.
    EXPECT_EQ(texts(), "Your big fish resists.\n");
    EXPECT_FALSE(try_swap_with_monster(fish));
    EXPECT_EQ(you.pos(), player);

    // An orc may take the player's cell.
    mgrd(at) = NON_MONSTER;
    reset_monster(fish);
    // The cell becomes dry floor again, so the orc starts from terrain that suits it and differs
    // from the fish in what it can stand on.
    grd(at) = DNGN_FLOOR;
    monsters& orc = mover(MONS_ORC, at, ATT_FRIENDLY);
    EXPECT_TRUE(find_swap_cell_for_monster(orc, cell, true));
    EXPECT_EQ(cell, player);
}

TEST_F(MonsterMoveChecks, APeacefulMonsterNeverBlinksIntoASanctuary)
{
    const coord_def at = you.pos() + coord_def(-3, 0);
    // A 13 by 13 square reaches 6 cells every way, matching the longest blink accepted below, so a
    // peaceful orc has no cell outside the sanctuary to land on.
    for (int dx = -6; dx <= 6; ++dx)
        for (int dy = -6; dy <= 6; ++dy)
            sanctuary(at + coord_def(dx, dy));
    monsters& orc = mover(MONS_ORC, at, ATT_GOOD_NEUTRAL);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(monster_blink(orc, true));
    EXPECT_EQ(orc.pos(), at);

    // Only the attitude changes and the sanctuary stays, so the blink that now succeeds shows that
    // the ban depends on being peaceful.
    orc.attitude = ATT_HOSTILE;
    ASSERT_TRUE(monster_blink(orc, false));
    EXPECT_GE(grid_distance(orc.pos(), at), 2);
    EXPECT_LE(grid_distance(orc.pos(), at), 6);
    EXPECT_EQ(texts(), "The orc blinks!\n");
    expect_grid_in_step();
}

TEST_F(MonsterMoveChecks, AStepMovesChargesAndAttacks)
{
    const coord_def at = you.pos() + coord_def(3, 0);
    monsters& orc = mover(MONS_ORC, at);
    // A known starting amount, so the charge for the step can be checked exactly.
    orc.energy = 100;
    EXPECT_TRUE(monster_step(orc, coord_def(-1, 0)));
    EXPECT_EQ(orc.pos(), at + coord_def(-1, 0));
    EXPECT_EQ(orc.energy, 100 - mons_energy_cost(orc, 0));
    expect_grid_in_step();

    // Out of deep water for a land monster that waded there.
    grd(orc.pos()) = DNGN_DEEP_WATER;
    EXPECT_TRUE(monster_step(orc, coord_def(-1, 0)));
    EXPECT_EQ(orc.seen_context, "emerges from the water");

    // Next to the player: the step is an attack and the orc stays.
    const coord_def before = orc.pos();
    EXPECT_EQ(grid_distance(before, you.pos()), 1);
    // The result is not checked here; what matters is that the orc is still on its cell after
    // attacking.
    monster_step(orc, coord_def(-1, 0));
    EXPECT_EQ(orc.pos(), before);
    EXPECT_FALSE(monster_step(orc, coord_def(-200, 0)));

    // A peaceful orc's attack is refused, but its step is still taken up.
    orc.attitude = ATT_GOOD_NEUTRAL;
    EXPECT_TRUE(monster_step(orc, coord_def(-1, 0)));
    EXPECT_EQ(orc.pos(), before);
}

TEST_F(MonsterMoveChecks, LikeMindedNeighboursLearnThePlayerIsUnreachable)
{
    const coord_def at(30, 20);
    monsters& orc = mover(MONS_ORC, at);
    monsters& near = mover(MONS_ORC, at + coord_def(2, 0));
    // The neighbour at distance 2 learns and the one at distance 3 does not, which pins the reach
    // of the news between them.
    monsters& far = mover(MONS_ORC, at + coord_def(3, 0));
    monsters& planning = mover(MONS_ORC, at + coord_def(0, 1));
    // It stands nearest of all, so only its existing plan, not its distance, can be what spares it
    // from being overwritten.
    planning.travel_target = TRAVEL_PLAYER;
    mark_player_unreachable(orc);
    EXPECT_EQ(orc.travel_target, TRAVEL_UNREACHABLE);
    EXPECT_EQ(near.travel_target, TRAVEL_UNREACHABLE);
    EXPECT_EQ(far.travel_target, TRAVEL_NONE);
    EXPECT_EQ(planning.travel_target, TRAVEL_PLAYER);
}

TEST_F(MonsterMoveChecks, AnEyeOfDrainingDrainsWhatItStaresAt)
{
    you.mp = you.mp_max = 40;
    monsters& eye = mover(MONS_EYE_OF_DRAINING, you.pos() + coord_def(2, 0));
    // Starting low leaves room for the healing that comes with the drain to show in the last
    // check.
    eye.hp = 5;
    // The drain is a matter of chance, so it gets up to 20 tries and stops at the first success.
    for (int i = 0; i < 20 && you.mp == 40; ++i)
        monster_nearby_ability(eye);
    EXPECT_LT(you.mp, 40);
    EXPECT_GT(eye.hp, 5);
    EXPECT_NE(texts().find("The eye of draining stares at you.\n"), std::string::npos);

    // Asleep, it does nothing.
    you.mp = 40;
    eye.behaviour = BEH_SLEEP;
    for (int i = 0; i < 20; ++i)
        monster_nearby_ability(eye);
    EXPECT_EQ(you.mp, 40);
}

TEST_F(MonsterMoveChecks, HurtSwimmersSubmergeAndHuntersTalk)
{
    const coord_def at = you.pos() + coord_def(3, 0);
    grd(at) = DNGN_DEEP_WATER;
    monsters& fish = mover(MONS_BIG_FISH, at);
    fish.hp = 1;
    fish.max_hp = 30;
    update_player_los();
    for (int i = 0; i < 20 && !mons_is_submerged(fish); ++i)
    {
        // Energy is put back before each try so that the final figure reflects one dive only,
        // whichever try succeeded.
        fish.energy = 80;
        monster_nearby_ability(fish);
    }
    ASSERT_TRUE(mons_is_submerged(fish));
    // A dive costs half a swim but at least 1: a swim cost of 10 would leave 75, and a cost of 1
    // would still leave 79, not 80.
    EXPECT_EQ(fish.energy, 80 - std::max(1, species_row(MONS_BIG_FISH)->energy_costs.swim / 2));

    // A hunting orc speaks now and then; a wandering one keeps quiet.
    text_db_sandbox databases;
    databases.open({{"database/monspeak.txt", "%%%%\norc\n\n@The_monster@ grunts.\n%%%%\n"}});
    monsters& orc = mover(MONS_ORC, you.pos() + coord_def(-2, 0));
    auto grunts = [&orc]()
    {
        // Called only to drop what was said earlier, so the count covers just the 200 calls that
        // follow.
        stored_texts();
        for (int i = 0; i < 200; ++i)
            monster_nearby_ability(orc);
        const std::string said = stored_texts();
        int n = 0;
        for (size_t at = said.find("The orc grunts."); at != std::string::npos;
             at = said.find("The orc grunts.", at + 1))
            ++n;
        return n;
    };
    EXPECT_GT(grunts(), 0);
    orc.behaviour = BEH_WANDER;
    EXPECT_EQ(grunts(), 0);
}

// Unhurt and out of any cloud, a submerger dives by its own rule: the
// trapdoor spider never while it sees its foe, the others now and then, more
// readily when they must close in to fight.
TEST_F(MonsterMoveChecks, AnUnhurtSubmergerDivesByItsOwnRule)
{
    const coord_def water_at = you.pos() + coord_def(-3, 0);
    grd(water_at) = DNGN_DEEP_WATER;
    // Sight has to be worked out again after the terrain changes, since the diving rules ask
    // whether the monster sees its foe.
    update_player_los();
    const struct
    {
        int type;
        coord_def at;
        // Over 400 tries, one in 8 gives about 50 dives and one in 4 about 100. The ranges leave
        // room for luck around those figures, while the spider must not dive even once.
        int fewest, most; // dives out of 400 tries
    } cases[] = {
        {MONS_TRAPDOOR_SPIDER, you.pos() + coord_def(3, 0), 0, 0},
        // One chance in 8 with a ranged attack, one in 4 without.
        {MONS_ELECTRICAL_EEL, water_at, 20, 90},
        {MONS_BIG_FISH, water_at, 60, 150},
    };
    for (const auto& c : cases)
    {
        monsters& mon = mover(c.type, c.at);
        // Without this, the spider's zero dives could merely mean that it cannot hide on this cell
        // at all.
        ASSERT_TRUE(monster_can_submerge(mon, grd(c.at))) << c.type;
        int dives = 0;
        for (int i = 0; i < 400; ++i)
        {
            mon.energy = 80;
            monster_nearby_ability(mon);
            if (has_enchantment(mon, ENCH_SUBMERGED))
            {
                ++dives;
                // Surfaces the monster again, so each try starts from the same state and counts at
                // most one dive.
                delete_enchantment(mon, ENCH_SUBMERGED, true, false);
            }
        }
        EXPECT_GE(dives, c.fewest) << c.type;
        EXPECT_LE(dives, c.most) << c.type;
        // The eel and the big fish use the same water cell, so each must be gone before the next
        // is placed.
        monster_cleanup(mon);
    }
}
