// Dungeon features: the key-name table and every feature test over the whole
// feature range, the cell services and the flood fills.
#include "world/terrain.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "player/gods.h"
#include "player/player.h"
#include "world/env.h"

namespace
{
// The altars stand in god order from Zin's, one for each god.
constexpr int LAST_ALTAR = DNGN_ALTAR_ZIN + NUM_GODS - 2;

// The members of a feature class, written out from the rules of the game.
std::set<int> range(int low, int high)
{
    // Both ends belong to the set, so range(0, 8) holds nine values; a low above high would give
    // an empty set.
    std::set<int> s;
    for (int f = low; f <= high; ++f)
        s.insert(f);
    return s;
}

std::set<int> join(std::initializer_list<std::set<int>> parts)
{
    // Values found in several parts are kept once, so overlapping ranges do no harm.
    std::set<int> s;
    for (const std::set<int>& p : parts)
        s.insert(p.begin(), p.end());
    return s;
}

struct predicate_case
{
    // Printed when a check fails, since the stored function cannot tell which test it is.
    const char* name;
    // Holds plain functions and lambdas alike. is_trap_feature takes a second argument, so its
    // rows wrap it in a lambda to fit the one-argument form.
    std::function<bool(int)> test;
    // The full list of accepted features: a value that is not in it must be refused by the test.
    std::set<int> members;
};
} // namespace

TEST(FeatureKeys, NamedValuesAndGapsFollowTheTable)
{
    int named = 0;
    for (int f = 0; f < NUM_REAL_FEATURES; ++f)
        if (*feature_key_name(f))
        {
            ++named;
            // The way back from name to number works only if no two features share a key name;
            // with a shared name, one of them would come back as the other.
            EXPECT_EQ(f, feature_by_key_name(feature_key_name(f))) << f;
        }
    // The gaps listed below add up to 98 values, and with these 110 names they fill 0 to 207. A
    // new named feature changes this count, and one placed in a gap also changes the list.
    EXPECT_EQ(110, named);

    const std::set<int> unnamed = join({range(13, 20),
                                        range(24, 60),
                                        range(63, 64),
                                        range(73, 74),
                                        {79},
                                        range(90, 91),
                                        range(102, 104),
                                        range(107, 109),
                                        range(127, 129),
                                        range(147, 159),
                                        range(162, 179),
                                        range(194, 199)});
    // Checks both directions: a listed gap must have an empty name, and a value outside the list
    // must have one.
    for (int f = 0; f < NUM_REAL_FEATURES; ++f)
        EXPECT_EQ(unnamed.count(f) > 0, *feature_key_name(f) == '\0') << f;

    EXPECT_STREQ("secret_door", feature_key_name(DNGN_SECRET_DOOR));
    EXPECT_STREQ("abandoned_shop", feature_key_name(207));
    // Numbers past the end or below zero give an empty string rather than a null pointer, so a
    // caller may look at the first character, as the loops above do.
    EXPECT_STREQ("", feature_key_name(NUM_REAL_FEATURES));
    EXPECT_STREQ("", feature_key_name(-1));
    // A failed lookup gives DNGN_UNSEEN, which callers cannot tell from a feature really looked up
    // as unseen.
    EXPECT_EQ(DNGN_UNSEEN, feature_by_key_name("no_such_feature"));
    EXPECT_EQ(DNGN_UNSEEN, feature_by_key_name(""));
    EXPECT_EQ(DNGN_ALTAR_BEOGH, feature_by_key_name("altar_beogh"));
}

TEST(FeatureTests, EveryTestOverTheWholeRange)
{
    // The values 85 and 89 left out here are the escape hatches, which close each group of three
    // stone stairs.
    const std::set<int> stone_stairs = join({range(82, 84), range(86, 88)});
    std::set<int> staircases = join({stone_stairs, range(110, 123), range(130, 143)});
    // 117 and 137 lie inside the two branch stair ranges and still pass the branch stair tests
    // below, but they do not count as staircases.
    staircases.erase(117);
    staircases.erase(137);

    // The rows depend on the order of the feature numbers. Opaque features end at 8 and solid ones
    // at 30, so the clear walls 9 to 11 stop movement but not sight. Each clear wall stands 3
    // above its opaque kind: rock 6 and 9, stone 7 and 10, permarock 8 and 11. Moving a feature
    // across one of these limits changes several rows at once.
    const predicate_case cases[] = {
        {"grid_is_opaque", grid_is_opaque, range(0, 8)},
        {"grid_is_solid", grid_is_solid, range(0, 30)},
        {"is_wall_feature", is_wall_feature, range(3, 11)},
        {"is_stone_feature", is_stone_feature, join({{2}, range(6, 12), {21}})},
        {"grid_is_permarock", grid_is_permarock, {8, 11}},
        {"grid_is_rock_wall", grid_is_rock_wall, {6, 9}},
        {"grid_is_stone_wall", grid_is_stone_wall, {7, 10}},
        {"grid_is_shut_door", grid_is_shut_door, {1, 2}},
        // The secret door, rock, stone and their clear kinds, the idol and
        // the statue: the walls a rock-dweller passes and lives in.
        {"is_rock_habitat_feature", is_rock_habitat_feature, {2, 6, 7, 9, 10, 12, 21}},
        {"grid_is_stone_stair", grid_is_stone_stair, stone_stairs},
        {"grid_is_staircase", grid_is_staircase, staircases},
        {"is_hatch_feature", is_hatch_feature, {85, 89}},
        {"is_stair_or_hatch_feature", is_stair_or_hatch_feature, range(82, 89)},
        {"is_special_area_entrance", is_special_area_entrance, {71, 81, 96, 99, 160}},
        {"is_portal_vault_feature", is_portal_vault_feature, {160, 161}},
        {"is_hell_gate_feature", is_hell_gate_feature, range(92, 95)},
        {"is_branch_stair_down_feature", is_branch_stair_down_feature, range(110, 123)},
        {"is_branch_stair_up_feature", is_branch_stair_up_feature, range(130, 143)},
        {"is_branch_entrance_feature", is_branch_entrance_feature,
         join({range(92, 95), range(110, 123)})},
        {"is_trap_feature", [](int f) { return is_trap_feature(f); }, range(75, 77)},
        {"is_trap_feature undiscovered", [](int f) { return is_trap_feature(f, true); },
         range(75, 78)},
        {"is_water_feature", is_water_feature, {62, 65, 66}},
        {"is_watery_feature", is_watery_feature, {62, 65, 66, 200}},
        {"is_deep_liquid_feature", is_deep_liquid_feature, {61, 62}},
        {"is_altar_feature", is_altar_feature, range(DNGN_ALTAR_ZIN, LAST_ALTAR)},
        {"is_stair_or_altar_feature", is_stair_or_altar_feature,
         join({{70, 71},
               range(80, 89),
               range(92, 97),
               range(99, 101),
               range(110, 123),
               range(130, 143),
               {160, 161},
               range(DNGN_ALTAR_ZIN, LAST_ALTAR)})},
    };
    // Runs each test over the whole feature range, so a value wrongly accepted is caught as well
    // as one wrongly refused.
    for (const predicate_case& c : cases)
        for (int f = 0; f < NUM_FEATURES; ++f)
            EXPECT_EQ(c.members.count(f) > 0, c.test(f)) << c.name << " of " << f;
}

TEST(FeatureTests, StairDirectionsOverTheWholeRange)
{
    // Together the up and down sets hold the same features as the is_stair_or_altar_feature row
    // without its altars. A new way between levels therefore belongs in one of these sets and in
    // that row.
    const std::set<int> up = join({{70, 80}, range(86, 89), range(130, 143), {161}});
    const std::set<int> down =
        join({{71}, range(81, 85), range(92, 97), range(99, 101), range(110, 123), {160}});
    for (int f = 0; f < NUM_FEATURES; ++f)
    {
        // No feature is in both sets, so it does not matter that up is asked first; whatever is in
        // neither must give CMD_NO_CMD.
        const command_type expected = up.count(f)     ? CMD_GO_UPSTAIRS
                                      : down.count(f) ? CMD_GO_DOWNSTAIRS
                                                      : CMD_NO_CMD;
        EXPECT_EQ(expected, grid_stair_direction(f)) << f;
    }
    // The gate of Zot is taken downwards but is not a staircase.
    EXPECT_FALSE(grid_is_staircase(DNGN_ENTER_ZOT));
    EXPECT_EQ(CMD_GO_DOWNSTAIRS, grid_stair_direction(DNGN_ENTER_ZOT));
}

TEST(FeatureTests, AltarsAndGods)
{
    // God numbers start at 1 and 0 means no god, hence the + 1: Zin's altar gives 1 and LAST_ALTAR
    // gives NUM_GODS - 1.
    for (int f = 0; f < NUM_FEATURES; ++f)
        EXPECT_EQ(f >= DNGN_ALTAR_ZIN && f <= LAST_ALTAR ? f - DNGN_ALTAR_ZIN + 1 : 0,
                  altar_feature_god(f))
            << f;
    // Goes two steps past the valid gods at either end. -1, 0, NUM_GODS and NUM_GODS + 1 have no
    // altar and must all give floor.
    for (int god = -1; god <= NUM_GODS + 1; ++god)
    {
        const int expected = god >= 1 && god < NUM_GODS ? DNGN_ALTAR_ZIN + god - 1 : DNGN_FLOOR;
        EXPECT_EQ(expected, altar_for_god(god)) << god;
    }
}

TEST(FeatureCells, SecretDoorShowsTheSmallestNeighbouringWall)
{
    const coord_def door(10, 10);
    grd(door) = DNGN_SECRET_DOOR;
    EXPECT_EQ(DNGN_ROCK_WALL, grd_at(door)); // no walls around: rock

    // The four neighbours differ so that the choice shows: metal has the lowest number of the
    // three walls and wins, although it is neither the first nor the last one set. The floor cell
    // has no say.
    grd(coord_def(11, 10)) = DNGN_STONE_WALL;
    grd(coord_def(10, 9)) = DNGN_ROCK_WALL;
    grd(coord_def(9, 10)) = DNGN_METAL_WALL;
    grd(coord_def(10, 11)) = DNGN_FLOOR;
    EXPECT_EQ(DNGN_METAL_WALL, grd_at(door));
    // Only a secret door is disguised; an ordinary wall reads as itself, whatever stands beside
    // it.
    EXPECT_EQ(DNGN_STONE_WALL, grd_at(coord_def(11, 10)));

    // The door counts as solid in its own right, as feature 2 in the solid range 0 to 30.
    EXPECT_TRUE(grid_is_solid_at(door));
    EXPECT_FALSE(grid_is_solid_xy(10, 11));
}

TEST(FeatureCells, ViewGridShowsASecretDoorAsTheWallBesideItsMapCell)
{
    // The player at (12, 10): the door at (10, 10) is show position (7, 9).
    you.move_to_pos(coord_def(12, 10));
    // The player's own cell is show position (9, 9), so the door is at (10 - 12 + 9, 10 - 10 + 9)
    // = (7, 9). The walls go into the level grid, because the disguise is worked out from there
    // and not from the show grid.
    grd(coord_def(10, 10)) = DNGN_SECRET_DOOR;
    grd(coord_def(9, 10)) = DNGN_METAL_WALL;
    grd(coord_def(10, 9)) = DNGN_STONE_WALL;
    env.player_los_grid.init(0);
    env.player_los_grid(coord_def(7, 9)) = DNGN_SECRET_DOOR;
    env.player_los_grid(coord_def(9, 9)) = DNGN_FLOOR;
    env.player_los_grid(coord_def(0, 18)) = 297 + 5; // a monster object

    EXPECT_EQ(DNGN_METAL_WALL, view_grid_feature_at(coord_def(7, 9)));
    EXPECT_EQ(DNGN_FLOOR, view_grid_feature_at(coord_def(9, 9)));
    // 302 is not a feature of the level, and it comes back unchanged instead of being turned into
    // one.
    EXPECT_EQ(302, view_grid_feature_at(coord_def(0, 18)));
    // Show positions run from 0 to 18 on each axis; one step outside on either side reads as
    // unseen.
    EXPECT_EQ(DNGN_UNSEEN, view_grid_feature_at(coord_def(19, 0)));
    EXPECT_EQ(DNGN_UNSEEN, view_grid_feature_at(coord_def(0, -1)));
}

TEST(FeatureCells, ActorOnSquareIsThePlayerOrNone)
{
    you.position = coord_def(20, 20);
    EXPECT_EQ(&you, actor_on_square(coord_def(20, 20)));
    EXPECT_EQ(nullptr, actor_on_square(coord_def(21, 20)));
    EXPECT_EQ(nullptr, actor_on_square(coord_def(0, 0)));
}

TEST(FeatureWords, DoorsFallSoundsAndClimbing)
{
    const struct
    {
        // The words change at each size up to 4, and the row for 7 shows that larger gates keep
        // those of size 4.
        int size;
        // A non-empty adjective ends in a space so that it can be put straight before the noun, as
        // in "large door"; an empty one then leaves no stray space.
        const char* adjective;
        const char* noun;
    } doors[] = {{0, "miniscule ", "buggy door"},
                 {1, "", "door"},
                 {2, "large ", "door"},
                 {3, "", "gate"},
                 {4, "huge ", "gate"},
                 {7, "huge ", "gate"}};
    for (const auto& d : doors)
    {
        // Both strings start with a filler, so a size without an adjective must clear the string
        // and not just leave it alone.
        std::string adjective = "x", noun = "x";
        get_door_description(d.size, adjective, noun);
        EXPECT_EQ(d.adjective, adjective) << d.size;
        EXPECT_EQ(d.noun, noun) << d.size;
    }

    EXPECT_EQ("You hear a splash.", item_fall_sound(DNGN_DEEP_WATER));
    EXPECT_EQ("You hear a sizzling splash.", item_fall_sound(DNGN_LAVA));
    EXPECT_EQ("You hear a crunching noise.", item_fall_sound(DNGN_SHALLOW_WATER));

    EXPECT_EQ("climb", stair_climb_verb(DNGN_STONE_STAIRS_UP_II));
    EXPECT_EQ("climb", stair_climb_verb(DNGN_ENTER_LAIR));
    EXPECT_EQ("use", stair_climb_verb(DNGN_ESCAPE_HATCH_DOWN));
    EXPECT_EQ("pass through", stair_climb_verb(DNGN_ENTER_ABYSS));
    // A feature that leads neither up nor down has no verb, so callers must check the direction
    // first. The parentheses are escaped because the expected text is a regular expression.
    EXPECT_DEATH(stair_climb_verb(DNGN_FLOOR), "grid_stair_direction\\(grid\\) != CMD_NO_CMD");
}

TEST(FeatureWords, Prepositions)
{
    // The rows with walking set pass the player as the actor, and their words are those for
    // someone on the ground. Stopping here gives a clearer message than a string of wrong words.
    ASSERT_FALSE(you.airborne());
    const struct
    {
        int feat;
        bool active;
        // Chooses between passing &you and passing a null pointer, which asks for the word without
        // any actor.
        bool walking;
        const char* word;
    } cases[] = {
        {DNGN_FLOOR, false, false, "beneath"},
        {DNGN_FLOOR, true, false, "over"},
        {DNGN_FLOOR, false, true, "under"},
        {DNGN_FLOOR, true, true, "onto"},
        {DNGN_DEEP_WATER, true, true, "into"},
        {DNGN_LAVA, false, true, "around"},
        {DNGN_STONE_ARCH, true, true, "beside"},
        {DNGN_ROCK_WALL, true, true, "inside"},
        {DNGN_ROCK_WALL, false, false, "around"},
        {DNGN_ESCAPE_HATCH_UP, true, true, "under"},
        {DNGN_ESCAPE_HATCH_UP, false, false, "above"},
        {DNGN_STONE_STAIRS_DOWN_I, false, false, "beneath"},
        {DNGN_STONE_STAIRS_DOWN_I, true, true, "onto"},
        {DNGN_STONE_STAIRS_UP_I, true, true, "beside"},
        {DNGN_ENTER_ABYSS, true, true, "beside"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.word, feature_preposition(c.feat, c.active, c.walking ? &you : nullptr))
            << c.feat << " active " << c.active << " walking " << c.walking;
}

TEST(FeatureLookup, ByDescriptionIgnoresCaseAndTheFullStop)
{
    // Has to come before the lookups by description, which search the names it collects.
    init_feature_name_map();
    EXPECT_EQ(DNGN_CLOSED_DOOR, feature_by_description("closed door."));
    EXPECT_EQ(DNGN_CLOSED_DOOR, feature_by_description("CLOSED DOOR"));
    EXPECT_EQ(DNGN_UNSEEN, feature_by_description("a door to nowhere"));
}

TEST(FeatureFloodFill, ConnectedCellsOfAFeatureOrARange)
{
    // Fills the level with rock first, so that a door left by another test cannot join the cells
    // counted below.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            grd[x][y] = DNGN_ROCK_WALL;
    // Three doors in a row, a gate of two cells, and a lone door apart.
    for (int x = 10; x <= 12; ++x)
        grd[x][10] = DNGN_CLOSED_DOOR;
    // Closed and secret doors have the neighbouring values 1 and 2, so this cell is left out of
    // the search for one feature but falls in the range used further down.
    grd[13][10] = DNGN_SECRET_DOOR;
    grd[20][20] = DNGN_CLOSED_DOOR;

    std::set<coord_def> cells;
    // Starts from the middle door, so the fill has to spread both ways to find all three.
    find_connected_identical(coord_def(11, 10), DNGN_CLOSED_DOOR, cells);
    EXPECT_EQ((std::set<coord_def>{{10, 10}, {11, 10}, {12, 10}}), cells);

    cells.clear();
    find_connected_range(coord_def(10, 10), DNGN_CLOSED_DOOR, DNGN_SECRET_DOOR, cells);
    // Three closed doors and the secret one; the door at (20, 20) fits the range too but does not
    // touch the row.
    EXPECT_EQ(4u, cells.size());
    EXPECT_TRUE(cells.count(coord_def(13, 10)));

    // A cell marked to be left out joins only as the start and stops there.
    map_wiz_props_marker* mark = new map_wiz_props_marker(coord_def(11, 10));
    mark->set_property("connected_exclude", "1");
    // The marker counts for the fills after this line, while the door itself stays as it was in
    // the grid.
    env.markers.add_marker(mark);
    cells.clear();
    find_connected_identical(coord_def(10, 10), DNGN_CLOSED_DOOR, cells);
    // (12, 10) is missing as well: it can be reached from (10, 10) only through the marked cell,
    // which the fill does not enter.
    EXPECT_EQ((std::set<coord_def>{{10, 10}}), cells);
    cells.clear();
    find_connected_identical(coord_def(11, 10), DNGN_CLOSED_DOOR, cells);
    // As the start, the marked cell is itself added, but neither neighbouring door is reached from
    // it.
    EXPECT_EQ((std::set<coord_def>{{11, 10}}), cells);
}
