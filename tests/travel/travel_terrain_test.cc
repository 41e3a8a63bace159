// The travel terrain table, the feature classes and the travel safety test.
#include <set>

#include <gtest/gtest.h>

#include "config/option_line.h"
#include "monsters/monster_type.h"
#include "player/player_equip.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "travel/travel_exclude.h"
#include "travel/travel_terrain.h"
#include "travel_fixture.h"
#include "world/travel_terrain_table.h"

// Checks the travel_terrain table and the safety tests that stand on it. init_travel_terrain
// resets the table, forbid_travel_feature marks entries that later updates must leave alone, and
// set_travel_terrain_for_player opens or closes entries by what the player can cross. Later tests
// draw a map from text with the player at (10,10), so the character n places after "@" is at x 10
// + n. The real grid, the remembered map and the line-of-sight grid are set separately, and the
// answers depend on which of them applies.
TEST_F(TravelTest, TerrainTableStartsWithFloorsUpAndDoorsAndShallows)
{
    for (int f = 0; f < NUM_REAL_FEATURES; ++f)
    {
        const bool crossable = (f >= 67 && f != 75 && f != 76 && f != 77) || f == 65 || f == 1;
        EXPECT_EQ(travel_terrain[f], crossable ? 1 : 0) << f;
    }
    EXPECT_TRUE(is_traversable(DNGN_UNDISCOVERED_TRAP));
    // Numbers outside the real features must be refused rather than looked up in the table.
    for (int f : {-1, int(NUM_REAL_FEATURES), int(NUM_FEATURES)})
        EXPECT_FALSE(is_traversable(f)) << f;
}

TEST_F(TravelTest, UserForbiddenTerrainIsNeverCrossed)
{
    // Blanks around a name are ignored, but part of a name is not enough: "water" matches nothing
    // and gives -1.
    const struct
    {
        const char* entry;
        int feat;
    } entries[] = {{"deep water", 62},
                   {"  shallow water ", 65},
                   {"swim in deep water", 62},
                   {"lava", -1},
                   {"water", -1},
                   {"", -1}};
    for (const auto& e : entries)
    {
        // Two rows mark feature 62, so without the reset the mark of the first could satisfy the
        // check of the later one.
        init_travel_terrain();
        EXPECT_EQ(forbid_travel_feature(e.entry), e.feat) << e.entry;
        if (e.feat >= 0)
        {
            EXPECT_EQ(travel_terrain[e.feat], TRAVEL_FORBIDDEN) << e.entry;
        }
    }

    // Through the option line, then a flying swimmer: still not crossed.
    init_travel_terrain();
    apply_option_line(options, "travel_avoid_terrain = shallow water, deep water", false);
    you.species = SP_KENKU;
    you.experience_level = 15;
    you.duration[DUR_LEVITATION] = 50;
    ASSERT_TRUE(player_controlled_flight());
    set_travel_terrain_for_player(true);
    set_travel_terrain(DNGN_SHALLOW_WATER, 1);
    EXPECT_FALSE(is_traversable(DNGN_SHALLOW_WATER));
    EXPECT_FALSE(is_traversable(DNGN_DEEP_WATER));
    // Lava was not forbidden, so it shows that flight did open terrain and that the mark alone
    // keeps both waters closed.
    EXPECT_TRUE(is_traversable(DNGN_LAVA));

    draw({"@~~.", "####"});
    // The floor at x 13 lies behind two forbidden water squares, and (0, 0) is the answer when
    // there is no step to take.
    EXPECT_EQ(next_step(coord_def(13, 10)), coord_def(0, 0));
    // Option defaults forget the forbidding.
    set_default_options(options);
    // The forbidding lives in the table itself, so restoring the options has to rebuild the table
    // as well.
    EXPECT_EQ(travel_terrain[DNGN_DEEP_WATER], 0);
}

TEST_F(TravelTest, TerrainAdaptsToWhatThePlayerCanCrossNow)
{
    enum
    {
        PLAIN,
        SWIMMER,
        FLIER,
        BAT
    };
    const struct
    {
        int who;
        int deep, lava, mech, natural, door;
    } cases[] = {
        {PLAIN, 0, 0, 0, 0, 1},
        {SWIMMER, 1, 0, 0, 0, 1},
        {FLIER, 1, 1, 1, 1, 1},
        // A bat flies under control, but opens no doors.
        {BAT, 1, 1, 1, 1, 0},
    };
    for (const auto& c : cases)
    {
        reset_player();
        you.species = SP_HUMAN;
        you.experience_level = 1;
        // The reset is needed for each row, because the closing call with false keeps the natural
        // trap and door entries of the row before: a flier leaves the trap at 1, a bat leaves the
        // door at 0.
        init_travel_terrain();
        if (c.who == SWIMMER)
        {
            // Melding the boots must leave every stat above 0.
            you.species = SP_MERFOLK;
            you.stat_str = you.stat_int = you.stat_dex = 10;
        }
        else if (c.who == FLIER)
        {
            you.species = SP_KENKU;
            you.experience_level = 15;
            you.duration[DUR_LEVITATION] = 50;
        }
        else if (c.who == BAT)
            you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
        set_travel_terrain_for_player(true);
        EXPECT_EQ(travel_terrain[DNGN_DEEP_WATER], c.deep) << c.who;
        EXPECT_EQ(travel_terrain[DNGN_LAVA], c.lava) << c.who;
        EXPECT_EQ(travel_terrain[DNGN_TRAP_MECHANICAL], c.mech) << c.who;
        EXPECT_EQ(travel_terrain[DNGN_TRAP_NATURAL], c.natural) << c.who;
        EXPECT_EQ(travel_terrain[DNGN_CLOSED_DOOR], c.door) << c.who;
        EXPECT_EQ(travel_terrain[DNGN_TRAP_MAGICAL], 0) << c.who;

        // Back to the plain classes: natural traps and doors stay.
        set_travel_terrain_for_player(false);
        EXPECT_EQ(travel_terrain[DNGN_DEEP_WATER], 0);
        EXPECT_EQ(travel_terrain[DNGN_LAVA], 0);
        EXPECT_EQ(travel_terrain[DNGN_TRAP_MECHANICAL], 0);
        EXPECT_EQ(travel_terrain[DNGN_TRAP_NATURAL], c.natural);
        EXPECT_EQ(travel_terrain[DNGN_CLOSED_DOOR], c.door);
    }
}

TEST(TravelFeatureClasses, EveryFeatureNumber)
{
    std::set<int> stairs = {70, 71};
    for (int f = 82; f <= 89; ++f)
        stairs.insert(f);
    for (int f = 92; f <= 95; ++f)
        stairs.insert(f);
    for (int f = 110; f <= 123; ++f)
        stairs.insert(f);
    for (int f = 130; f <= 143; ++f)
        stairs.insert(f);
    const std::set<int> gates = {71, 81, 92, 93, 94, 95, 96, 97, 99, 100, 101, 117, 137, 160, 161};

    // The loop starts below zero and runs past NUM_FEATURES, so numbers that are no feature must
    // be answered with false too.
    for (int f = -2; f < NUM_FEATURES + 2; ++f)
    {
        EXPECT_EQ(is_stair(f), stairs.count(f) == 1) << f;
        EXPECT_EQ(is_gate(f), gates.count(f) == 1) << f;
        // The sets overlap, for example at 71 and 92 to 95, where the sum is 2. The test is
        // therefore for more than 0, not for exactly 1.
        EXPECT_EQ(is_stair_or_gate(f), stairs.count(f) + gates.count(f) > 0) << f;
        EXPECT_EQ(is_escape_hatch(f), f == 85 || f == 89) << f;
        EXPECT_EQ(is_altar(f), f >= DNGN_ALTAR_ZIN && f <= LAST_ALTAR_FEATURE) << f;
    }
}

TEST_F(TravelTest, TrapNamesComeFromTheTrapOnTheSquare)
{
    draw({"@^."});
    EXPECT_EQ(trap_name_at(coord_def(11, 10)), "dart");
    EXPECT_EQ(trap_name_at(coord_def(12, 10)), "");

    // The index of squares is kept until the level changes.
    env.trap[0].pos = coord_def(12, 10);
    EXPECT_EQ(trap_name_at(coord_def(11, 10)), "dart");
    EXPECT_EQ(trap_name_at(coord_def(12, 10)), "");
    forget_trap_index();
    EXPECT_EQ(trap_name_at(coord_def(12, 10)), "dart");
    env.trap[0].type = TRAP_SHAFT;
    // Only the link from square to trap is kept. The type is read from the trap at each call, so
    // the new name shows without forget_trap_index().
    EXPECT_EQ(trap_name_at(coord_def(12, 10)), "shaft");
    env.trap[0].type = TRAP_NONE;
    forget_trap_index();
    EXPECT_EQ(trap_name_at(coord_def(12, 10)), "");
}

TEST_F(TravelTest, TravelSafetyOfEachKindOfSquare)
{
    draw({"@.w^l?.."});
    const coord_def floor(11, 10), deep(12, 10), trap(13, 10), lava(14, 10), unknown(15, 10);

    EXPECT_TRUE(is_travelsafe_square(floor));
    EXPECT_FALSE(is_travelsafe_square(deep));
    EXPECT_FALSE(is_travelsafe_square(lava));
    EXPECT_FALSE(is_travelsafe_square(unknown));
    // The third argument lets an unknown square count as safe; the second, false here, is the one
    // that ignores danger.
    EXPECT_TRUE(is_travelsafe_square(unknown, false, true));

    // Known traps: only when the hook says so; a failing hook says no.
    EXPECT_FALSE(is_travelsafe_square(trap));
    // Each body finds the trap's name in the variable name, and its result is judged by Lua truth,
    // so 1 permits the square as true does.
    const struct
    {
        const char* body;
        bool safe;
    } hooks[] = {{"return name == 'dart'", true},
                 {"return name == 'arrow'", false},
                 {"error('no')", false},
                 {"return 1", true}};
    for (const auto& h : hooks)
    {
        set_trap_hook(h.body);
        EXPECT_EQ(is_travelsafe_square(trap), h.safe) << h.body;
    }
    set_trap_hook("");

    // An undiscovered trap looks like floor.
    grd(floor) = DNGN_UNDISCOVERED_TRAP;
    // Changing the real grid does not change what the player remembers, so the memory is refreshed
    // before the square is judged.
    remember(floor);
    EXPECT_TRUE(is_travelsafe_square(floor));

    // A remembered item out of view hides the lava below it.
    env.remembered_map(lava).object = NUM_REAL_FEATURES + 5;
    EXPECT_TRUE(is_travelsafe_square(lava));
    // Once in view the real feature counts.
    env.player_los_grid[lava.x - you.pos().x + 9][9] = 1;
    EXPECT_FALSE(is_travelsafe_square(lava));
}

TEST_F(TravelTest, SecondFloodPassesHazardsAndStationaryMonstersBlock)
{
    draw({"@....w^"});
    const coord_def plant_at(12, 10);
    monsters& plant = put_monster(MONS_PLANT, plant_at);
    // Never seen before: it does not count.
    EXPECT_TRUE(is_travelsafe_square(plant_at));
    plant.flags |= MF_SEEN;
    EXPECT_TRUE(is_travelsafe_square(plant_at)) << "out of view, remembered as floor";
    env.player_los_grid[plant_at.x - you.pos().x + 9][9] = 1;
    EXPECT_TRUE(stationary_monster_at(plant_at));
    // The plant blocks only now that it is both marked as seen and in view; either one alone left
    // the square safe or was not enough to show it.
    EXPECT_FALSE(is_travelsafe_square(plant_at));
    // A hazard is a square that is unsafe in the normal test but passes when danger is ignored.
    // Plain floor is therefore no hazard.
    EXPECT_TRUE(square_is_hazard(plant_at));

    // ignore_danger: hazards become safe.
    for (const coord_def c : {plant_at, coord_def(15, 10), coord_def(16, 10)})
        EXPECT_TRUE(is_travelsafe_square(c, true)) << c.x;
    EXPECT_FALSE(square_is_hazard(coord_def(11, 10)));

    // An exclusion makes its squares unsafe, and hazards for the second
    // flood.
    toggle_exclude(coord_def(14, 10));
    // The square next to the centre is checked, which shows that an exclusion reaches beyond the
    // one square it is set on.
    EXPECT_FALSE(is_travelsafe_square(coord_def(13, 10)));
    EXPECT_TRUE(square_is_hazard(coord_def(13, 10)));
    EXPECT_TRUE(is_travelsafe_square(coord_def(13, 10), true));
}
