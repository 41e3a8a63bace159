// Where a monster of a type may stand: the features that suit a habitat
// feature, and the habitable test with habitats, flight and paralysis.
#include "levelgen/mon_place.h"

#include <set>

#include <gtest/gtest.h>

#include "monster_rules/ench_changes.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "world/terrain.h"

// Each row pairs the feature a habitat asks for with the feature a cell holds. Clear rock and
// stone suit a wish for rock, but metal and permanent rock do not, and permanent rock takes its
// own clear form. Shallow water answers a wish for floor as well as one for deep water.
TEST(FeatureCompatible, EachWantedFeatureTakesItsKindOfCell)
{
    const struct
    {
        int wanted, actual;
        bool fits;
    } cases[] = {
        {DNGN_FLOOR, DNGN_FLOOR, true},
        {DNGN_FLOOR, DNGN_SHALLOW_WATER, true},
        {DNGN_FLOOR, DNGN_OPEN_DOOR, true},
        {DNGN_FLOOR, DNGN_ALTAR_XOM, true},
        {DNGN_FLOOR, DNGN_BUILDER_SPECIAL_WALL, false},
        {DNGN_FLOOR, DNGN_DEEP_WATER, false},
        {DNGN_FLOOR, DNGN_LAVA, false},
        {DNGN_FLOOR, DNGN_ROCK_WALL, false},
        {DNGN_ROCK_WALL, DNGN_STONE_WALL, true},
        {DNGN_ROCK_WALL, DNGN_CLEAR_ROCK_WALL, true},
        {DNGN_ROCK_WALL, DNGN_PERMAROCK_WALL, false},
        {DNGN_PERMAROCK_WALL, DNGN_CLEAR_PERMAROCK_WALL, true},
        {DNGN_ROCK_WALL, DNGN_METAL_WALL, false},
        {DNGN_ROCK_WALL, DNGN_FLOOR, false},
        {DNGN_DEEP_WATER, DNGN_DEEP_WATER, true},
        {DNGN_DEEP_WATER, DNGN_SHALLOW_WATER, true},
        {DNGN_DEEP_WATER, DNGN_FOUNTAIN_BLUE, true},
        {DNGN_DEEP_WATER, DNGN_FLOOR, false},
        {DNGN_LAVA, DNGN_LAVA, true},
        {DNGN_LAVA, DNGN_SHALLOW_WATER, false},
    };
    // EXPECT lets the later rows run after a failure, and the two printed numbers tell which row
    // it was.
    for (const auto& c : cases)
        EXPECT_EQ(feature_compatible(c.wanted, c.actual), c.fits) << c.wanted << " " << c.actual;
}

TEST(ClassHabitableGrid, HabitatsFlightAndParalysis)
{
    // This is a plain TEST with no fixture behind it, so the monster table that the type lookups
    // read is filled here.
    init_monster_table();
    const struct
    {
        // A flight of -1 leaves the matter to the type: the giant bat crosses lava by its own
        // wings. A flight of 1 overrides the type, which is how a paralysed orc gets over deep
        // water. Paralysis takes the crossing from the bat but not from the fire vortex.
        int type, feature, flight;
        bool paralysed, fits;
    } cases[] = {
        {MONS_ORC, DNGN_FLOOR, -1, false, true},
        {MONS_ORC, DNGN_SHALLOW_WATER, -1, false, true},
        {MONS_ORC, DNGN_DEEP_WATER, -1, false, false},
        {MONS_ORC, DNGN_DEEP_WATER, 1, true, true},     // levitating
        {MONS_GIANT_BAT, DNGN_LAVA, -1, false, true},   // flying
        {MONS_GIANT_BAT, DNGN_LAVA, -1, true, false},   // but held
        {MONS_FIRE_VORTEX, DNGN_LAVA, -1, true, true},  // floats
        {MONS_HYDRA, DNGN_DEEP_WATER, -1, false, true}, // amphibious
        {MONS_SHARK, DNGN_DEEP_WATER, -1, false, true},
        {MONS_SHARK, DNGN_FLOOR, -1, false, false},
        {MONS_ROCK_WORM, DNGN_ROCK_WALL, -1, false, true},
        {MONS_ROCK_WORM, DNGN_FLOOR, -1, false, true}, // and land
        {MONS_ROCK_WORM, DNGN_PERMAROCK_WALL, -1, false, false},
        {MONS_LAVA_SNAKE, DNGN_LAVA, -1, false, true},
        {MONS_LAVA_SNAKE, DNGN_FLOOR, -1, false, false},
        {MONS_FIRE_ELEMENTAL, DNGN_SHALLOW_WATER, -1, false, false},
        {MONS_FIRE_ELEMENTAL, DNGN_FLOOR, -1, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(class_habitable_grid(c.type, c.feature, c.flight, c.paralysed), c.fits)
            << c.type << " on " << c.feature;
}

// --- Creation rules and free-cell finders, on an open level -----------------

#include "magic/spl-util.h"
#include "monsters/monster_queries.h"
#include "placement_fixture.h"
#include "religion/religion.h"

TEST(PlacementRules, TrapsAndDraconianColours)
{
    // No fixture here either, so the table is filled before the shaft rows ask which types fly.
    init_monster_table();
    const struct
    {
        // Flight helps only against the shaft: the giant bat is still refused a teleport trap.
        // RANDOM_MONSTER names no type that could fly, so the shaft row treats it like the walking
        // goblin.
        int type, trap;
        bool allowed;
    } cases[] = {
        {MONS_GOBLIN, TRAP_TELEPORT, false},  {MONS_GIANT_BAT, TRAP_TELEPORT, false},
        {MONS_GOBLIN, TRAP_SHAFT, false},     {RANDOM_MONSTER, TRAP_SHAFT, false},
        {MONS_GIANT_BAT, TRAP_SHAFT, true},   // flies
        {MONS_FIRE_VORTEX, TRAP_SHAFT, true}, // floats
        {MONS_BUTTERFLY, TRAP_SHAFT, true},   {MONS_GOBLIN, TRAP_ALARM, true},
        {RANDOM_MONSTER, TRAP_ZOT, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(can_place_on_trap(c.type, c.trap), c.allowed) << c.type << " " << c.trap;

    // The first argument is the draconian's class and the second its colour. Scorcher with white
    // clashes and scorcher with red does not; the caller goes with the same white, so the clash
    // depends on the pair and not on the colour alone.
    EXPECT_TRUE(draconian_colour_clash(MONS_DRACONIAN_SCORCHER, MONS_WHITE_DRACONIAN));
    EXPECT_FALSE(draconian_colour_clash(MONS_DRACONIAN_SCORCHER, MONS_RED_DRACONIAN));
    EXPECT_FALSE(draconian_colour_clash(MONS_DRACONIAN_CALLER, MONS_WHITE_DRACONIAN));
    // A type that is not yet chosen has no habitat of its own, and floor is the answer for it.
    EXPECT_EQ(habitat_feature_primary(RANDOM_MONSTER), DNGN_FLOOR);
    EXPECT_EQ(habitat_feature_primary(MONS_SHARK), DNGN_DEEP_WATER);
    // Deep water is only the second choice of the hydra, which is why the finder test below
    // expects it on land.
    EXPECT_EQ(habitat_feature_secondary(MONS_HYDRA), DNGN_DEEP_WATER);
}

TEST_F(PlacementTest, ValidLocationsFollowHabitatActorsSanctuaryAndTraps)
{
    // Every obstacle gets a cell of its own along y = 10, so that a refused row has a single
    // cause. The cell at (9, 10) is left alone as the plain floor to compare with.
    grd(coord_def(10, 10)) = DNGN_DEEP_WATER;
    grd(coord_def(11, 10)) = DNGN_ROCK_WALL;
    put_trap(coord_def(12, 10), TRAP_TELEPORT);
    put_trap(coord_def(13, 10), TRAP_ALARM);
    mark_sanctuary(coord_def(14, 10));
    put_monster(MONS_RAT, coord_def(15, 10));

    placement_request goblin = request_for(MONS_GOBLIN);
    placement_request shark = request_for(MONS_SHARK);
    // It has the goblin's type and differs in attitude, so the two rows for (14, 10) show that the
    // sanctuary shuts out the one and admits the other.
    placement_request friendly = request_for(MONS_GOBLIN, coord_def(-1, -1), BEH_FRIENDLY);
    placement_request zombie = request_for(MONS_LARGE_ZOMBIE);
    zombie.base_type = MONS_SHARK; // stands where a shark could

    // Occupied cells are refused whether a monster or the player stands there. The last two rows
    // take cells at the edge of the map, where nothing was put and a goblin is refused all the
    // same.
    const struct
    {
        const placement_request* request;
        coord_def cell;
        bool valid;
    } cases[] = {
        {&goblin, coord_def(9, 10), true},   {&goblin, coord_def(10, 10), false},
        {&shark, coord_def(10, 10), true},   {&shark, coord_def(9, 10), false},
        {&zombie, coord_def(10, 10), true},  {&goblin, coord_def(11, 10), false},
        {&goblin, coord_def(12, 10), false}, {&goblin, coord_def(13, 10), true},
        {&goblin, coord_def(14, 10), false}, {&friendly, coord_def(14, 10), true},
        {&goblin, coord_def(15, 10), false}, {&goblin, you.pos(), false},
        {&goblin, coord_def(0, 10), false},  {&goblin, coord_def(79, 69), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valid_monster_location(*c.request, c.cell), c.valid)
            << c.request->type << " at " << c.cell.x << "," << c.cell.y;
}

TEST_F(PlacementTest, SpotsNearThePlayerAreSeenSpotsElsewhereNeedNot)
{
    // A wall beside the player hides the cells behind it.
    for (int y = 30; y <= 40; ++y)
        grd(coord_def(42, y)) = DNGN_ROCK_WALL;
    // The wall has just changed what can be seen, so the line of sight is worked out again before
    // the finder and the checks below rely on it.
    update_player_los();
    int behind = 0;
    for (int i = 0; i < 300; ++i)
    {
        coord_def out;
        // The fourth argument is false here, which limits the choice to cells the player sees. The
        // pick is random, so one good answer proves little and the call is repeated 300 times.
        ASSERT_TRUE(find_spot_near(you.pos(), DNGN_FLOOR, 3, false, out));
        EXPECT_LE(grid_distance(out, you.pos()), 3);
        // The player's own cell lies at distance 0, within the radius, and must still not be
        // returned.
        EXPECT_NE(out, you.pos());
        EXPECT_TRUE(player_sees_cell_no_trans(out));
        // The wall stands at x = 42, so a larger x means a cell on its far side; the comparison
        // adds 1 for each such pick.
        behind += out.x > 42;
    }
    EXPECT_EQ(behind, 0);

    // Around another centre the hidden cells count too, and every one of
    // the suitable cells turns up.
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 2000; ++i)
    {
        coord_def out;
        // With the fourth argument true, sight no longer matters. Radius 1 about (44, 35) covers x
        // 43 to 45 and y 34 to 36, wholly behind the wall.
        ASSERT_TRUE(find_spot_near(coord_def(44, 35), DNGN_FLOOR, 1, true, out));
        seen.insert({out.x, out.y});
    }
    // Three by three cells make nine, so the centre itself counts when nobody stands on it. With
    // 2000 draws over nine cells, an even choice has practically no chance of missing one.
    EXPECT_EQ(seen.size(), 9u);
}

TEST_F(PlacementTest, SpotForATypeTriesItsPrimaryHabitatFirst)
{
    // Deep water at one cell beside (20, 20); floor all round.
    grd(coord_def(21, 20)) = DNGN_DEEP_WATER;
    for (int i = 0; i < 50; ++i)
    {
        // The search is random, but a single cell suits the shark, so the answer can be compared
        // exactly.
        const coord_def shark = find_spot_for_type_near(MONS_SHARK, coord_def(20, 20));
        EXPECT_EQ(shark, coord_def(21, 20));
        const coord_def hydra = find_spot_for_type_near(MONS_HYDRA, coord_def(20, 20));
        EXPECT_NE(hydra, coord_def(21, 20)); // land comes first
        EXPECT_LE(grid_distance(hydra, coord_def(20, 20)), 2);
    }
    // No water at all: the shark has no spot.
    grd(coord_def(21, 20)) = DNGN_FLOOR;
    // The cell (-1, -1) means that nothing was found; a caller has to test for it before using the
    // result as a position on the grid.
    EXPECT_EQ(find_spot_for_type_near(MONS_SHARK, coord_def(20, 20)), coord_def(-1, -1));
}

TEST_F(PlacementTest, ContiguousSpotFloodsThroughConnectedTerrain)
{
    // A pond cut off from the start by land, and another reached over a
    // channel of water.
    grd.init(DNGN_FLOOR);
    // Five cells in a row, x 10 to 14, with the start at the western end. Each touches the next,
    // so the flood can run along them.
    for (int x = 10; x <= 14; ++x)
        grd(coord_def(x, 20)) = DNGN_DEEP_WATER; // the channel, from the start
    grd(coord_def(30, 20)) = DNGN_DEEP_WATER;    // apart
    put_monster(MONS_SHARK, coord_def(11, 20));  // occupied: flooded through

    for (int i = 0; i < 30; ++i)
    {
        // The start (10, 20) is free deep water and yet is not the answer, so the search looks
        // beyond its own starting cell. The shark at (11, 20) blocks standing there but not the
        // flood, which leaves (12, 20) as nearest.
        const coord_def c = find_contiguous_spot(MONS_SHARK, coord_def(10, 20), 0);
        EXPECT_EQ(c, coord_def(12, 20)); // the nearest free water past the shark
    }
    // The lone water cell at (30, 20) has only floor about it. As the start does not count, the
    // flood ends with no candidate.
    EXPECT_EQ(find_contiguous_spot(MONS_SHARK, coord_def(30, 20), 0), coord_def(-1, -1));
    // A land type finds the nearest free floor.
    const coord_def land = find_contiguous_spot(MONS_GOBLIN, coord_def(50, 50), 0);
    // Several neighbours are equally near, so the distance is checked and not one particular cell.
    EXPECT_EQ(grid_distance(land, coord_def(50, 50)), 1);
}

TEST_F(PlacementTest, GodsHateEvilHolyChaoticAndMagicalMonsters)
{
    const struct
    {
        int god, type;
        bool evil, holy, chaotic, magical;
    } cases[] = {
        {GOD_SHINING_ONE, MONS_LICH, true, false, false, false},
        {GOD_SHINING_ONE, MONS_GOBLIN, false, false, false, false},
        {GOD_MAKHLEB, MONS_ANGEL, false, true, false, false},
        {GOD_ZIN, MONS_GOBLIN, false, false, false, false},
        {GOD_VEZU, MONS_GOBLIN, false, false, false, false},
        {GOD_NO_GOD, MONS_LICH, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        you.religion = static_cast<god_type>(c.god);
        // The flags start false for every row, so a true one can only come from this call.
        bool evil = false, holy = false, chaotic = false, magical = false;
        const bool offends = mons_type_offends_god(c.type, &evil, &holy, &chaotic, &magical);
        EXPECT_EQ(evil, c.evil) << c.god << " " << c.type;
        EXPECT_EQ(holy, c.holy) << c.god << " " << c.type;
        EXPECT_EQ(chaotic, c.chaotic) << c.god << " " << c.type;
        EXPECT_EQ(magical, c.magical) << c.god << " " << c.type;
        // The return value is the four flags joined by "or": a single reason is enough to offend.
        EXPECT_EQ(offends, c.evil || c.holy || c.chaotic || c.magical);
    }
    // A shifting monster is chaotic to Zin; the outs may be left out.
    you.religion = GOD_ZIN;
    monsters& shifter = put_monster(MONS_SHAPESHIFTER, coord_def(20, 20));
    // The trait sits in the enchantment on this record, so the question goes to
    // monster_offends_god, which takes the record, and not to the function that takes a bare type.
    add_enchantment(shifter, monster_enchantment(ENCH_SHIFTER));
    EXPECT_TRUE(monster_offends_god(shifter, nullptr, nullptr, nullptr, nullptr));
    // So is a caster of Polymorph Other, and only to Zin.
    monsters& polymorpher = put_monster(MONS_WIZARD, coord_def(22, 20));
    polymorpher.spells[1] = SPELL_POLYMORPH_OTHER;
    bool chaotic = false;
    EXPECT_TRUE(monster_offends_god(polymorpher, nullptr, nullptr, &chaotic, nullptr));
    EXPECT_TRUE(chaotic);
    you.religion = GOD_SHINING_ONE;
    // The flag still holds true from the call for Zin. It has to be false afterwards, so the
    // function must write its outs even when the answer is no, and not only set them on an
    // offence.
    monster_offends_god(polymorpher, nullptr, nullptr, &chaotic, nullptr);
    EXPECT_FALSE(chaotic);
    // A wizard with a spell is magical to Vezu.
    you.religion = GOD_VEZU;
    monsters& wizard = put_monster(MONS_WIZARD, coord_def(21, 20));
    // The spell is written into the record so that the result rests on it and not on what the
    // wizard was created with.
    wizard.spells[0] = SPELL_MAGIC_DART;
    bool magical = false;
    EXPECT_TRUE(monster_offends_god(wizard, nullptr, nullptr, nullptr, &magical));
    EXPECT_TRUE(magical);
}

TEST_F(PlacementTest, TrackingRangeByIntelligenceAndNativity)
{
    monsters& mon = put_monster(MONS_GOBLIN, coord_def(20, 20));
    const int intelligence = monster_intelligence(mon);
    // The array is indexed by intelligence 0 to 3. A native monster gets 3 more: intelligence 2
    // gives 5, or 8 in its own branch.
    const int base[] = {2, 4, 5, 8};
    // A value of 4 or more would read past the end of the array, so the test stops here instead.
    ASSERT_LT(intelligence, 4);
    const int native = monster_is_native_to_branch(mon, you.branch) ? 3 : 0;
    EXPECT_EQ(monster_tracking_range(mon), base[intelligence] + native);

    // A lich thinks too well to be limited.
    monsters& lich = put_monster(MONS_LICH, coord_def(22, 20));
    // Above 3 the table of ranges no longer applies, and a range of 0 means that there is no
    // limit.
    if (monster_intelligence(lich) > 3)
    {
        EXPECT_EQ(monster_tracking_range(lich), 0);
    }
}

TEST_F(PlacementTest, SubmergingNeedsTheRightFeature)
{
    monsters& shark = put_monster(MONS_SHARK, coord_def(20, 20));
    // The feature is passed in, so the shark can be asked about deep water and floor without
    // moving or changing its cell.
    EXPECT_TRUE(monster_can_submerge(shark, DNGN_DEEP_WATER));
    EXPECT_FALSE(monster_can_submerge(shark, DNGN_FLOOR));
    monsters& lava = put_monster(MONS_LAVA_SNAKE, coord_def(21, 20));
    EXPECT_TRUE(monster_can_submerge(lava, DNGN_LAVA));
    EXPECT_FALSE(monster_can_submerge(lava, DNGN_DEEP_WATER));
    monsters& spider = put_monster(MONS_TRAPDOOR_SPIDER, coord_def(22, 20));
    EXPECT_TRUE(monster_can_submerge(spider, DNGN_FLOOR));
    // The trap goes under the spider, at its own cell. The feature passed is DNGN_FLOOR both
    // before and after, so the trap alone turns the answer to no.
    put_trap(coord_def(22, 20), TRAP_DART);
    EXPECT_FALSE(monster_can_submerge(spider, DNGN_FLOOR));
    EXPECT_FALSE(monster_can_submerge(put_monster(MONS_GOBLIN, coord_def(23, 20)), DNGN_FLOOR));
}

TEST_F(PlacementTest, HabitableGridOfARecordUsesTheBodyOfAZombie)
{
    monsters& zombie = put_monster(MONS_LARGE_ZOMBIE, coord_def(20, 20));
    // The base is set after the monster was placed, and the same record is then judged as a shark:
    // deep water suits it and floor does not.
    zombie.base_monster = MONS_SHARK;
    EXPECT_TRUE(monster_habitable_grid(zombie, DNGN_DEEP_WATER));
    EXPECT_FALSE(monster_habitable_grid(zombie, DNGN_FLOOR));
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(21, 20));
    EXPECT_TRUE(monster_habitable_grid(goblin, DNGN_FLOOR));
    EXPECT_FALSE(monster_habitable_grid(goblin, DNGN_ROCK_WALL));
    EXPECT_FALSE(monster_habitable_grid(goblin, DNGN_LAVA));
}
