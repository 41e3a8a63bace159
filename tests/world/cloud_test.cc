// Clouds: kill attribution, placement and its replacement rules, the full
// table, decay and spreading over turns, and fog machines.
#include "world/cloud.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "config/ylua.h"
#include "dungeon_rules/cloud_effects.h"
#include "dungeon_rules/mapmark_lua.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_fixups.h"
#include "levelgen/luadgn.h"
#include "world/dgnevent.h"
#include "world/mapmark.h"
#include "world/radius_iterator.h"
#include "world_fixture.h"

namespace
{
// Some tests call SetUp() again by hand to get an empty level for each case, since GoogleTest
// calls it just once per test.
class Clouds : public WorldTest
{
protected:
    // A cloud written straight into a slot, bypassing the placement rules.
    static void put_cloud(int slot, cloud_type type, const coord_def& pos, int decay,
                          int spread_rate = 0)
    {
        // Three things must agree for a cloud to exist: the record with its position, the slot
        // number in the grid cell, and the count in env.cloud_no. The slot and the cell must both
        // be free beforehand, because nothing here releases an earlier cloud or its grid entry.
        cloud_record& c = env.cloud[slot];
        c.type = type;
        c.pos = pos;
        c.decay = decay;
        c.spread_rate = spread_rate;
        c.set_whose(KC_OTHER);
        cgrid(pos) = slot;
        ++env.cloud_no;
    }

    // Looks the cloud up through the grid instead of scanning the table, so each use also checks
    // that the cell points at the right slot. The reference is to the slot itself and shows later
    // changes to it.
    static const cloud_record& cloud_at(const coord_def& pos)
    {
        EXPECT_NE(NO_CLOUD, cgrid(pos));
        return env.cloud[cgrid(pos)];
    }
};

const coord_def centre(40, 30);
} // namespace

// set_killer() stores a normalised killer and derives whose from it. Plain KILL_PLAYER, for
// example, is stored as KILL_PLAYER_MISSILE with KC_YOU, while KILL_PLAYER_OTHER and KILL_MISC are
// stored as given.
TEST(CloudKillers, WhoseAndKillerAlwaysAgree)
{
    struct
    {
        int given_killer;
        int killer;
        kill_category whose;
    } by_killer[] = {
        {KILL_PLAYER, KILL_PLAYER_MISSILE, KC_YOU},
        {KILL_PLAYER_MISSILE, KILL_PLAYER_MISSILE, KC_YOU},
        {KILL_PLAYER_OTHER, KILL_PLAYER_OTHER, KC_YOU},
        {KILL_MONSTER, KILL_MONSTER_MISSILE, KC_OTHER},
        {KILL_MONSTER_MISSILE, KILL_MONSTER_MISSILE, KC_OTHER},
        {KILL_MISC, KILL_MISC, KC_OTHER},
    };
    for (const auto& c : by_killer)
    {
        cloud_record cloud;
        cloud.set_killer(c.given_killer);
        EXPECT_EQ(c.killer, cloud.killer) << c.given_killer;
        EXPECT_EQ(c.whose, cloud.whose) << c.given_killer;
    }

    // Indexed by kill category, so it needs one entry, in enum order, for every value below
    // KC_NCATEGORIES.
    const int killer_for[] = {KILL_PLAYER_MISSILE, KILL_MONSTER_MISSILE, KILL_MONSTER_MISSILE};
    for (int kc = KC_YOU; kc < KC_NCATEGORIES; ++kc)
    {
        cloud_record cloud;
        cloud.set_whose(static_cast<kill_category>(kc));
        EXPECT_EQ(kc, cloud.whose);
        EXPECT_EQ(killer_for[kc], cloud.killer);
    }
    // A value beyond the enum gives KILL_NONE, while KC_NCATEGORIES itself stops the program, as
    // the next test shows.
    EXPECT_EQ(KILL_NONE, killer_type_for_whose(static_cast<kill_category>(7)));
}

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(CloudKillersDeathTest, DisagreeingPairsAndBadValuesFail)
{
    EXPECT_DEATH(killer_type_for_whose(KC_NCATEGORIES), "false");
    EXPECT_DEATH(whose_for_killer_type(KILL_NONE), "false");
    // KC_YOU goes with a player's killer, so a monster's missile beside it is refused. The other
    // place_cloud forms take one of the two values and derive the other, which keeps the pair in
    // agreement.
    EXPECT_DEATH(place_cloud(CLOUD_FIRE, coord_def(10, 10), 3, KC_YOU, KILL_MONSTER_MISSILE),
                 "_killer_whose_match\\(whose, killer\\)");
}

TEST_F(Clouds, KindsNamesFlavoursAndQueries)
{
    EXPECT_EQ("flame", cloud_type_name(CLOUD_FIRE));
    EXPECT_EQ("foul pestilence", cloud_type_name(CLOUD_MIASMA));
    EXPECT_EQ("buggy goodness", cloud_type_name(CLOUD_RANDOM));
    // Flavours are written as numbers, so the table also pins the numbering of beam_type. Several
    // flavours can share a cloud: 3 and 50 both give fire. Flavours without a cloud, here 0 and 1,
    // give CLOUD_NONE.
    struct
    {
        int flavour;
        cloud_type cloud;
    } beams[] = {{3, CLOUD_FIRE},        {50, CLOUD_FIRE},        {4, CLOUD_COLD},
                 {51, CLOUD_COLD},       {7, CLOUD_POISON},       {47, CLOUD_POISON},
                 {10, CLOUD_MIASMA},     {48, CLOUD_MIASMA},      {15, CLOUD_STEAM},
                 {49, CLOUD_STEAM},      {22, CLOUD_RANDOM},      {23, CLOUD_CHAOS},
                 {46, CLOUD_STINK},      {52, CLOUD_BLACK_SMOKE}, {53, CLOUD_GREY_SMOKE},
                 {54, CLOUD_BLUE_SMOKE}, {55, CLOUD_PURP_SMOKE},  {1, CLOUD_NONE},
                 {0, CLOUD_NONE}};
    for (const auto& b : beams)
        EXPECT_EQ(b.cloud, beam2cloud(static_cast<beam_type>(b.flavour))) << b.flavour;
    EXPECT_EQ(BEAM_POTION_STINKING_CLOUD, cloud2beam(CLOUD_STINK));
    EXPECT_EQ(BEAM_NONE, cloud2beam(CLOUD_MIST));

    // Walks the kinds by number: of 0 to 12, the harmless ones are 0, 5 to 8 and 11. Adding a kind
    // in the middle of the enum shifts these ranges.
    for (int t = 0; t <= 12; ++t)
        EXPECT_EQ(t == 0 || (t >= 5 && t <= 8) || t == 11,
                  is_harmless_cloud(static_cast<cloud_type>(t)))
            << t;
    EXPECT_TRUE(is_harmless_cloud(CLOUD_DEBUGGING));
    EXPECT_FALSE(is_harmless_cloud(CLOUD_RANDOM));

    EXPECT_EQ(CLOUD_NONE, cloud_type_at(centre));
    // is_opaque_cloud() takes a slot number, not a kind, and accepts NO_CLOUD as a slot that
    // blocks nothing.
    EXPECT_FALSE(is_opaque_cloud(NO_CLOUD));
    put_cloud(3, CLOUD_STEAM, centre, 50);
    put_cloud(4, CLOUD_FIRE, centre + coord_def(1, 0), 50);
    EXPECT_EQ(CLOUD_STEAM, cloud_type_at(centre));
    EXPECT_TRUE(is_opaque_cloud(3));
    EXPECT_FALSE(is_opaque_cloud(4));

    // Moving NO_CLOUD must leave the table alone, so callers may pass a cell's grid value without
    // testing it first.
    move_cloud(NO_CLOUD, coord_def(5, 5));
    EXPECT_EQ(2, clouds_in_table());
    // A move has to clear the old cell's grid entry as well as set the new one, or two cells would
    // point at slot 3.
    move_cloud(3, coord_def(5, 5));
    EXPECT_EQ(CLOUD_NONE, cloud_type_at(centre));
    EXPECT_EQ(CLOUD_STEAM, cloud_type_at(coord_def(5, 5)));
    delete_cloud(3);
    delete_cloud(3); // a free slot is left alone
    EXPECT_EQ(1, clouds_in_table());
    EXPECT_EQ(KC_OTHER, env.cloud[3].whose);
    EXPECT_EQ(0, env.cloud[3].killer);

    // The kind is drawn at random, so sixty draws check that nothing outside the three smokes
    // turns up. They do not check that each of the three does.
    for (int i = 0; i < 60; ++i)
    {
        const cloud_type smoke = random_smoke_type();
        EXPECT_TRUE(smoke == CLOUD_GREY_SMOKE || smoke == CLOUD_BLUE_SMOKE
                    || smoke == CLOUD_PURP_SMOKE);
    }
}

TEST_F(Clouds, PlacementSetsTheSlotAndDefaultSpread)
{
    // Fills slot 0, so that the next cloud has to take slot 1.
    put_cloud(0, CLOUD_FIRE, coord_def(10, 10), 100);
    place_cloud_by_whose(CLOUD_GREY_SMOKE, centre, 3, KC_YOU);
    const cloud_record& c = cloud_at(centre);
    EXPECT_EQ(1, cgrid(centre)); // the lowest free slot
    // The length is given in turns and stored as ten times that: 3 turns become a decay of 30.
    EXPECT_EQ(30, c.decay);
    // No spread rate was passed, so this is the default for grey smoke.
    EXPECT_EQ(22, c.spread_rate);
    EXPECT_EQ(KC_YOU, c.whose);
    EXPECT_EQ(KILL_PLAYER_MISSILE, c.killer);

    // A spread rate passed explicitly wins over the default for the kind.
    place_cloud_by_killer(CLOUD_POISON, centre + coord_def(0, 1), 2, KILL_MONSTER, 5);
    EXPECT_EQ(5, cloud_at(centre + coord_def(0, 1)).spread_rate);
    EXPECT_EQ(KILL_MONSTER_MISSILE, cloud_at(centre + coord_def(0, 1)).killer);
    EXPECT_EQ(3, clouds_in_table());

    // The checking forms skip the map's edge and cells that hold a cloud.
    check_place_cloud_by_whose(CLOUD_FIRE, coord_def(0, 5), 3, KC_YOU);
    // Plain placement would replace grey smoke, as the replacement test shows, so the smoke
    // surviving here proves that the checking form skipped the cell.
    check_place_cloud_by_whose(CLOUD_FIRE, centre, 3, KC_YOU);
    EXPECT_EQ(3, clouds_in_table());
    EXPECT_EQ(CLOUD_GREY_SMOKE, cloud_type_at(centre));
}

TEST_F(Clouds, ReplacementRules)
{
    // Each case puts a fire of 5 turns on an existing cloud. Smoke, stink, steam and mist give way
    // however long they have left. The other kinds give way at a decay of 20 or less, so poison
    // goes at 20 and fire stays at 21.
    struct
    {
        cloud_type existing;
        int decay;
        bool replaced;
    } cases[] = {
        {CLOUD_POISON, 25, false},     {CLOUD_POISON, 20, true},      {CLOUD_FIRE, 21, false},
        {CLOUD_GREY_SMOKE, 200, true}, {CLOUD_STINK, 200, true},      {CLOUD_STEAM, 200, true},
        {CLOUD_MIST, 200, true},       {CLOUD_BLACK_SMOKE, 90, true}, {CLOUD_MIASMA, 90, false},
    };
    for (const auto& c : cases)
    {
        // Empties the level between cases, since every case uses slot 7 and the same cell.
        SetUp();
        put_cloud(7, c.existing, centre, c.decay);
        place_cloud_by_whose(CLOUD_FIRE, centre, 5, KC_YOU);
        // One cloud remains in either outcome: a refused newcomer takes no slot, and a replaced
        // cloud is not counted twice.
        EXPECT_EQ(1, clouds_in_table());
        EXPECT_EQ(c.replaced ? CLOUD_FIRE : c.existing, cloud_type_at(centre)) << c.existing;
        // A replaced cloud's slot is reused.
        EXPECT_EQ(7, cgrid(centre));
    }
}

TEST_F(Clouds, SanctuaryKeepsOutHarmfulClouds)
{
    // The two cells carry different flag values, and each one must count as sanctuary.
    env.remembered_map(centre).flags = 4;
    env.remembered_map(centre + coord_def(1, 0)).flags = 1;
    place_cloud_by_whose(CLOUD_FIRE, centre, 5, KC_YOU);
    place_cloud_by_whose(CLOUD_POISON, centre + coord_def(1, 0), 5, KC_YOU);
    EXPECT_EQ(0, clouds_in_table());
    // The same cell accepts mist, so the refusal depends on the kind of cloud and not on the cell
    // alone.
    place_cloud_by_whose(CLOUD_MIST, centre, 5, KC_YOU);
    EXPECT_EQ(CLOUD_MIST, cloud_type_at(centre));
}

TEST_F(Clouds, FullTableGivesUpAWeakCloudElseARandomOne)
{
    // Lays the fires out 70 to a row from column 2, so each has its own cell: slot 100 is at
    // column 32, row 3. The columns end at 71, which leaves column 75 free for the new clouds. A
    // decay of 100 keeps every fire above the weak limit.
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        put_cloud(i, CLOUD_FIRE, coord_def(2 + i % 70, 2 + i / 70), 100);
    const coord_def target(75, 60);
    place_cloud_by_whose(CLOUD_COLD, target, 4, KC_OTHER);
    EXPECT_EQ(MAX_LEVEL_CLOUDS, clouds_in_table());
    EXPECT_EQ(CLOUD_COLD, cloud_type_at(target));
    // Exactly one fire has gone, so the new cloud took over a single slot and no other cloud was
    // disturbed.
    EXPECT_EQ(MAX_LEVEL_CLOUDS - 1,
              std::count_if(env.cloud.begin(), env.cloud.end(),
                            [](const cloud_record& c) { return c.type == CLOUD_FIRE; }));

    // A weak cloud anywhere goes first: the lowest-numbered one.
    const int cold_slot = cgrid(target);
    // The cold cloud's slot was picked at random and may be one of those wanted here. Stepping to
    // the next slot keeps the weak cloud a fire: if cold took 100, the weak one is 101.
    const int weak = cold_slot == 100 ? 101 : 100;
    const int later_weak = 150 == cold_slot ? 151 : 150;
    // One cloud is weak by its decay, at the limit of 20, and the later one by its kind, despite a
    // decay of 100. The lower slot is given up although the other also qualifies.
    env.cloud[weak].decay = 20;
    env.cloud[later_weak].type = CLOUD_STEAM;
    // The position is saved now because placing the next cloud overwrites this slot.
    const coord_def weak_pos = env.cloud[weak].pos;
    place_cloud_by_whose(CLOUD_POISON, coord_def(75, 61), 4, KC_OTHER);
    EXPECT_EQ(MAX_LEVEL_CLOUDS, clouds_in_table());
    EXPECT_EQ(weak, cgrid(coord_def(75, 61)));
    // The cell that lost its cloud must stop pointing at the slot, or it would show the new poison
    // cloud.
    EXPECT_EQ(NO_CLOUD, cgrid(weak_pos));
    EXPECT_EQ(CLOUD_STEAM, env.cloud[later_weak].type);
}

TEST_F(Clouds, DecayOverTurnsAndOverWater)
{
    // The spread rate is 0 throughout this test, so the numbers below come from decay alone. A
    // cloud that spreads also loses decay for each child.
    place_cloud_by_whose(CLOUD_FIRE, centre, 1, KC_YOU, 0);
    place_cloud_by_whose(CLOUD_FIRE, coord_def(10, 10), 5, KC_YOU, 0);
    grd(coord_def(20, 20)) = DNGN_DEEP_WATER;
    place_cloud_by_whose(CLOUD_FIRE, coord_def(20, 20), 3, KC_YOU, 0);
    grd(coord_def(25, 20)) = DNGN_LAVA;
    place_cloud_by_whose(CLOUD_COLD, coord_def(25, 20), 5, KC_YOU, 0);
    grd(coord_def(30, 20)) = DNGN_LAVA;
    place_cloud_by_whose(CLOUD_FIRE, coord_def(30, 20), 5, KC_YOU, 0);

    manage_clouds();
    // One turn is a decay of 10, and an ordinary turn takes 10, so the cloud reaches 0 and is
    // removed.
    EXPECT_EQ(CLOUD_NONE, cloud_type_at(centre));
    EXPECT_EQ(40, cloud_at(coord_def(10, 10)).decay);
    EXPECT_EQ(CLOUD_NONE, cloud_type_at(coord_def(20, 20))); // 30 less 4 x 10
    EXPECT_EQ(10, cloud_at(coord_def(25, 20)).decay);        // 50 less 4 x 10
    EXPECT_EQ(40, cloud_at(coord_def(30, 20)).decay);        // fire over lava: no speed-up

    you.time_taken = 5; // a hasted turn costs half
    manage_clouds();
    EXPECT_EQ(35, cloud_at(coord_def(10, 10)).decay);
    // The cold cloud over lava had 10 left and loses 4 x 5 = 20, so it goes even in a half turn.
    // The two fires remain.
    EXPECT_EQ(CLOUD_NONE, cloud_type_at(coord_def(25, 20)));
    EXPECT_EQ(2, clouds_in_table());
}

TEST_F(Clouds, SpreadingSeedsOpenNeighboursWithHalfTheLife)
{
    // Walls on three sides and a sanctuary cell: only the other cells of
    // the ring can take children.
    for (int dx = -1; dx <= 1; ++dx)
        grd(centre + coord_def(dx, -1)) = DNGN_ROCK_WALL;
    // Three walls and this cell leave four of the eight neighbours open.
    env.remembered_map(centre + coord_def(1, 0)).flags = 1;
    // It loses 10 a pass and has 1000, so it outlasts all twelve passes and keeps slot 0 taken.
    put_cloud(0, CLOUD_POISON, coord_def(5, 5), 1000); // an occupied slot below

    int total_children = 0;
    // Spreading is random, so the rules for a child are checked over twelve seeds.
    for (int seed = 1; seed <= 12; ++seed)
    {
        seed_random(seed);
        for (int i = 1; i < MAX_LEVEL_CLOUDS; ++i)
            delete_cloud(i);
        // The parent sits high so that its children, in lower slots, are
        // not visited again in the same pass.
        put_cloud(120, CLOUD_POISON, centre, 60, 100);
        // put_cloud() gave the parent another owner. This killer is also not the one that KC_YOU
        // alone would produce, so a child with KILL_PLAYER_OTHER must have copied the parent's
        // killer itself.
        env.cloud[120].set_killer(KILL_PLAYER_OTHER);
        manage_clouds();

        int children = 0;
        for (int i = 1; i < MAX_LEVEL_CLOUDS; ++i)
        {
            const cloud_record& c = env.cloud[i];
            if (c.type == CLOUD_NONE || i == 120)
                continue;
            ++children;
            EXPECT_LT(i, 120);
            EXPECT_EQ(1, grid_distance(c.pos, centre));
            EXPECT_NE(-1, c.pos.y - centre.y);          // not into the walls
            EXPECT_NE(centre + coord_def(1, 0), c.pos); // nor the sanctuary
            EXPECT_EQ(26, c.decay);                     // (60 - 10) / 2 + 1
            // The parent's rate falls from 100 to 90 in the turn, and children take the lowered
            // rate, so spreading dies down with each generation.
            EXPECT_EQ(90, c.spread_rate);
            EXPECT_EQ(KILL_PLAYER_OTHER, c.killer);
            EXPECT_EQ(KC_YOU, c.whose);
        }
        // Each child costs its parent 8 after the normal loss of 10: with three children, 60 - 10
        // - 24 = 26.
        EXPECT_EQ(50 - 8 * children, env.cloud[120].decay);
        EXPECT_EQ(90, env.cloud[120].spread_rate);
        total_children += children;
    }
    // About 38 children are expected from 12 x 4 x 0.8, so a bound of 12 leaves wide room for
    // chance.
    EXPECT_GT(total_children, 12); // 80% a cell over four cells
}

TEST_F(Clouds, ChildrenOfAFadingCloud)
{
    // Decay 2 after the turn: children get 1 and stay in lower slots. The
    // seed is one whose spreading makes children.
    seed_random(3);
    // 12 - 10 leaves 2. Half plus one, as for the larger cloud above, would give a child 2, equal
    // to its parent. The child gets 1 instead, so it has less life than the cloud it came from.
    put_cloud(120, CLOUD_STINK, centre, 12, 100);
    manage_clouds();
    int children = 0;
    for (int i = 0; i < 120; ++i)
        if (env.cloud[i].type != CLOUD_NONE)
        {
            EXPECT_EQ(1, env.cloud[i].decay);
            ++children;
        }
    // Without a child the check in the loop would never run, and the test would pass without
    // testing anything.
    EXPECT_GT(children, 0);

    // Decay 1 after the turn: children get 0 and, sitting in later slots,
    // vanish in their own update of the same pass (fading clouds still
    // spread before they go, so their own children may take the freed
    // slots, with life below 0, until the next turn).
    for (int seed = 1; seed <= 5; ++seed)
    {
        // Seeding comes after the reset, so nothing drawn during the reset can shift the random
        // sequence.
        SetUp();
        seed_random(seed);
        // The parent takes slot 0 here, the opposite of the tests above, so that its children land
        // in later slots and are visited in the same pass.
        put_cloud(0, CLOUD_STINK, centre, 11, 100);
        manage_clouds();
        const int left = clouds_in_table();
        for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        {
            const cloud_record& c = env.cloud[i];
            if (c.type == CLOUD_NONE)
                continue;
            // A parent without children stands at 11 - 10 = 1. Paying 8 for a child would take it
            // to -7, which the other arm accepts.
            if (left == 1 && i == 0)
                EXPECT_EQ(1, c.decay); // it seeded nothing
            else
                EXPECT_LT(c.decay, 0) << i;
        }
    }
}

TEST_F(Clouds, SpreadingIntoAFullTableStillCostsDecay)
{
    // With a decay of 1000 and no spread rate, no fire fades, spreads or counts as weak during the
    // pass, so the table stays full.
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        put_cloud(i, CLOUD_FIRE, coord_def(2 + i % 70, 2 + i / 70), 1000);
    // The fire must be deleted before its slot is written again, because put_cloud() would leave
    // the old cell pointing at the slot and count one cloud too many.
    delete_cloud(179);
    put_cloud(179, CLOUD_MIST, centre, 200, 100);
    manage_clouds();
    EXPECT_EQ(MAX_LEVEL_CLOUDS, clouds_in_table());
    // The turn takes 200 to 190, and each attempt at a child then costs 8 although no slot is
    // free. Three attempts, for example, leave 166, and 24 divides by 8.
    EXPECT_EQ(0, (190 - env.cloud[179].decay) % 8);
    EXPECT_LT(env.cloud[179].decay, 190);
}

TEST_F(Clouds, FogMachinesComeFromTheSupportScripts)
{
    // The machine makers are Lua functions, so the scripts must be loaded before any machine is
    // placed.
    init_dungeon_lua();
    place_fog_machine(FM_SPREAD, CLOUD_STEAM, 30, 31, 3, 7);
    fog_machine_data geyser;
    geyser.fm_type = FM_GEYSER;
    geyser.cl_type = CLOUD_FIRE;
    geyser.size = 2;
    geyser.power = 1;
    ASSERT_TRUE(valid_fog_machine_data(geyser));
    place_fog_machine(geyser, 12, 13);

    ASSERT_EQ(2u, env.markers.size());
    // The marker type is given here and left out in the later lookup; both forms find a machine's
    // marker. The pointer is asserted before describe() is called through it.
    map_marker* spread = env.markers.find_marker(coord_def(30, 31), MARKER_LUA);
    ASSERT_TRUE(spread);
    EXPECT_EQ("fog machine (spread, steam, size 3, power 7)", spread->describe());
    EXPECT_EQ("geyser", env.markers.find_marker(coord_def(12, 13))->property("fog_machine"));
    EXPECT_EQ("", stored_texts());

    fog_machine_data bad;
    EXPECT_FALSE(valid_fog_machine_data(bad));
    // Starting from a valid machine and changing one field at a time shows which field causes the
    // refusal. The accepted debugging cloud matters here: it leaves the zero power as the sole
    // fault in the last check.
    bad = geyser;
    bad.cl_type = CLOUD_RANDOM;
    EXPECT_FALSE(valid_fog_machine_data(bad));
    bad.cl_type = CLOUD_DEBUGGING;
    EXPECT_TRUE(valid_fog_machine_data(bad));
    bad.power = 0;
    EXPECT_FALSE(valid_fog_machine_data(bad));
}

TEST_F(Clouds, FogMachineWhoseMakerFailsIsReportedAndNotPlaced)
{
    init_dungeon_lua();
    // The real maker is kept in a Lua global, so that it can be put back at the end. dungeon_lua
    // is shared, and later tests need the working function.
    ASSERT_EQ(0, dungeon_lua.lua_execstring("saved_brownian = fog_machine_brownian\n"
                                            "function fog_machine_brownian() error('broken') end",
                                            "test", 0));
    // The maker raises an error, which must come back as a message and not end the program.
    place_fog_machine(FM_BROWNIAN, CLOUD_MIST, 20, 20, 1, 1);
    EXPECT_NE(std::string::npos, stored_texts().find("Error while making fog machine: "));
    // This maker runs without an error but returns a number instead of a marker, which is reported
    // with a different message. The earlier text was already taken by stored_texts(), so the exact
    // comparison below sees this failure alone.
    ASSERT_EQ(
        0, dungeon_lua.lua_execstring("function fog_machine_brownian() return 5 end", "test", 0));
    place_fog_machine(FM_BROWNIAN, CLOUD_MIST, 20, 20, 1, 1);
    // The window wraps the line; the text is one message.
    std::string text = stored_texts();
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_EQ("Unable to parse fog machine from "
              "'lua_mapless:fog_machine_brownian(\"thin mist\", 1, 1)' ",
              text);
    ASSERT_EQ(0, dungeon_lua.lua_execstring("fog_machine_brownian = saved_brownian", "test", 0));
    // Neither failure may leave a marker behind.
    EXPECT_EQ(0u, env.markers.size());
}

TEST_F(Clouds, FogMachinesMakeTheirCloudsEachTurn)
{
    init_dungeon_lua();
    // The dispatcher is global, so listeners from earlier tests are dropped before the machines
    // register theirs.
    dungeon_event_dispatcher.clear();
    // Power 100: a cloud every turn.
    place_fog_machine(FM_GEYSER, CLOUD_STEAM, 30, 31, 3, 100);
    place_fog_machine(FM_SPREAD, CLOUD_FIRE, 50, 31, 4, 100);
    place_fog_machine(FM_BROWNIAN, CLOUD_MIST, 20, 20, 2, 100);
    ASSERT_EQ(3u, env.markers.size());
    // Placing a machine only adds its marker. Clouds come when the machine is told of a turn.
    EXPECT_EQ(0, env.cloud_no);

    // Activated, each machine listens for turns; the listener run directly
    // makes one turn's cloud.
    env.markers.activate_all_markers(false);
    // The cast relies on get_all_markers() being asked for MARKER_LUA. The event carries 10, the
    // length of one ordinary turn.
    for (map_marker* marker : env.markers.get_all_markers(MARKER_LUA))
        ASSERT_TRUE(static_cast<map_lua_marker*>(marker)->notify_dgn_event(
            dgn_event(DET_TURN_ELAPSED, coord_def(), 10)));
    EXPECT_EQ("", stored_texts());
    EXPECT_EQ(3, env.cloud_no);

    // The geyser puts its cloud on its own cell, with the default spread rate for steam.
    const cloud_record& steam = cloud_at(coord_def(30, 31));
    EXPECT_EQ(CLOUD_STEAM, steam.type);
    EXPECT_EQ(30, steam.decay); // three turns
    EXPECT_EQ(22, steam.spread_rate);
    EXPECT_EQ(KILL_MISC, steam.killer);
    const cloud_record& fire = cloud_at(coord_def(50, 31));
    EXPECT_EQ(CLOUD_FIRE, fire.type);
    // The spread machine hands its cloud a rate of its own instead of leaving the default.
    EXPECT_EQ(50, fire.spread_rate);
    int mists = 0;
    // The brownian machine may put its cloud on a cell beside its own, so the search covers the
    // cells within distance 1 and must find exactly one.
    for (radius_iterator ri(coord_def(20, 20), 1, true, false, false); ri; ++ri)
        if (cgrid(*ri) != NO_CLOUD)
        {
            ++mists;
            EXPECT_EQ(CLOUD_MIST, env.cloud[cgrid(*ri)].type);
            EXPECT_EQ(0, env.cloud[cgrid(*ri)].spread_rate);
        }
    EXPECT_EQ(1, mists);

    // Through the dispatcher, as the world turn will send it; a machine
    // activated again still listens once.
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        if (env.cloud[i].type != CLOUD_NONE)
            delete_cloud(i);
    env.markers.activate_all_markers(false);
    dungeon_event_dispatcher.notify_event(DET_TURN_ELAPSED);
    // The clouds made by the direct calls were deleted first, so these three all come from this
    // event.
    EXPECT_EQ(3, env.cloud_no);
    // The dispatcher outlives this test, so the machines' registrations are removed before the
    // level they belong to goes.
    dungeon_event_dispatcher.clear();
}

TEST_F(Clouds, FogCloudBindingRefusesWhatItDoesNotKnow)
{
    init_dungeon_lua();
    const struct
    {
        const char* call;
        const char* error;
    } cases[] = {
        {"dgn.make_fog_cloud(nil, 'geyser', 'steam', 3)", "dgn.mapmark expected"},
    };
    for (const auto& c : cases)
    {
        // A failed call returns nonzero and leaves its text in dungeon_lua.error, where the
        // expected part is looked for.
        EXPECT_NE(0, dungeon_lua.lua_execstring(c.call, "test", 0)) << c.call;
        EXPECT_NE(std::string::npos, dungeon_lua.error.find(c.error)) << dungeon_lua.error;
    }
    // An unknown event word gives 0, the number whose name is "none", and raises no error.
    EXPECT_EQ(0, dungeon_lua.lua_execstring("assert(dgn.dgn_event_type('turn') == 1 and "
                                            "dgn.dgn_event_type('sneeze') == 0)",
                                            "test", 0))
        << dungeon_lua.error;

    EXPECT_EQ(FM_BROWNIAN, fog_machine_type_by_word("brownian"));
    // Words are matched with their case. An unknown machine gives the count of machine types,
    // while an unknown cloud gives CLOUD_NONE.
    EXPECT_EQ(NUM_FOG_MACHINE_TYPES, fog_machine_type_by_word("Geyser"));
    EXPECT_EQ(CLOUD_MIST, cloud_type_by_name("thin mist"));
    // The full name is needed; a part of it does not match.
    EXPECT_EQ(CLOUD_NONE, cloud_type_by_name("mist"));
    // A position off the map and a wall cell are both refused by returning false, so a caller need
    // not check the cell first.
    EXPECT_FALSE(make_fog_machine_cloud(FM_GEYSER, CLOUD_STEAM, coord_def(-1, 5), 3));
    grd(coord_def(9, 9)) = DNGN_ROCK_WALL;
    EXPECT_FALSE(make_fog_machine_cloud(FM_GEYSER, CLOUD_STEAM, coord_def(9, 9), 3));
}

TEST_F(Clouds, FogCountsByLevelKind)
{
    level_id dungeon;
    dungeon.branch = BRANCH_MAIN_DUNGEON;
    dungeon.depth = 5;
    EXPECT_EQ(0, num_fogs_for_place(-1, dungeon));
    level_id abyss;
    abyss.level_type = LEVEL_ABYSS;
    EXPECT_EQ(0, num_fogs_for_place(-1, abyss));
    // The abyss answers with a machine that fails validation, where a dungeon branch without fog
    // functions and a portal vault stop the program, as the next test shows.
    EXPECT_FALSE(valid_fog_machine_data(random_fog_for_place(-1, abyss)));
    level_id vault;
    vault.level_type = LEVEL_PORTAL_VAULT;
    EXPECT_EQ(0, num_fogs_for_place(-1, vault));
}

TEST_F(Clouds, FogMachineAssertions)
{
    level_id dungeon;
    dungeon.depth = 3;
    EXPECT_DEATH(random_fog_for_place(-1, dungeon),
                 "branch.num_fogs_function != NULL && branch.rand_fog_function != NULL");
    level_id vault;
    vault.level_type = LEVEL_PORTAL_VAULT;
    // The portal vault's count is 0, yet asking for its machine stops the program, so callers must
    // look at the count first.
    EXPECT_DEATH(random_fog_for_place(-1, vault), "false");
    // Each of these calls breaks one argument and keeps the rest valid, so the failing assertion
    // is the one for that argument. The patterns need to match just part of the message.
    EXPECT_DEATH(place_fog_machine(NUM_FOG_MACHINE_TYPES, CLOUD_FIRE, 5, 5, 1, 1), "fm_type");
    EXPECT_DEATH(place_fog_machine(FM_GEYSER, CLOUD_RANDOM, 5, 5, 1, 1), "cl_type");
    EXPECT_DEATH(place_fog_machine(FM_GEYSER, CLOUD_FIRE, 5, 5, 0, 1), "size >= 1");
    EXPECT_DEATH(place_fog_machine(FM_GEYSER, CLOUD_FIRE, 5, 5, 1, 0), "power >= 1");
}
