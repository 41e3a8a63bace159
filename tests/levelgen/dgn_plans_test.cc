/*
 * Checks the numbered room plans: which layout a plan number builds, how often the random choices
 * fall each way, and when a level is vetoed. The tests call plan_main with a plan number to force
 * it, or with 0 to let it draw one, and then read the build notes, the layout type, the placed
 * maps and the grid. Plans that rest on a layout map need the fixture maps added first, otherwise
 * the level is vetoed. The last test goes through generate_level instead and reads the notes kept
 * in the level's properties.
 */
#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "levelgen/dgn_plans.h"
#include "levelgen/dgn_room_layouts.h"
#include "room_layout_fixture.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
class RoomPlanTest : public RoomLayoutTest
{
protected:
    // cross_main is handed on as script text for the cross map, which lets a test make that map
    // fail.
    static void add_layout_maps(const std::string& cross_main = "")
    {
        add_fixture_layout_maps(cross_main);
    }

    // The first word of the kept level's build notes.
    static std::string first_method_word()
    {
        // The kept text starts without the leading space that dgn_Build_Method has; with one, the
        // word would come out empty and match no expected layout.
        const std::string method = env.properties["build_method_key"].get_string();
        return method.substr(0, method.find(' '));
    }
};

// Floor and stairs as '.', anything else as '#'.
std::string open_cells()
{
    // Rows follow one another without separators, so equal strings mean open cells at the same
    // places. The kind of wall or stair in a cell does not show.
    std::string out;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
            out += grd[x][y] == DNGN_FLOOR
                           || (grd[x][y] >= DNGN_STONE_STAIRS_DOWN_I
                               && grd[x][y] <= DNGN_ESCAPE_HATCH_UP)
                       ? '.'
                       : '#';
    return out;
}
} // namespace

TEST_F(RoomPlanTest, EveryPlanNumberBuildsItsLayout)
{
    add_layout_maps();
    // The stairs flag parts the plans that must make their own stair pairs from those that must
    // place one layout map. Numbers 7 to 12 build the same random rooms as 3.
    struct
    {
        int plan;
        const char* note;
        const char* type;
        bool stairs;
    } cases[] = {
        {1, " plan_1 [9]", "open", false}, {2, " plan_2", "cross", false},
        {3, " plan_3", "rooms", true},     {4, " plan_4 [0,0 0,0 281]", "city", true},
        {6, " plan_6 [9]", "open", false}, {7, " plan_3", "rooms", true},
        {8, " plan_3", "rooms", true},     {9, " plan_3", "rooms", true},
        {10, " plan_3", "rooms", true},    {11, " plan_3", "rooms", true},
        {12, " plan_3", "rooms", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(make_stringf("plan %d", c.plan));
        reset_builder_state();
        seed_random(40 + c.plan);
        plan_main(9, c.plan);
        const std::string head = " plan_main [9 force_plan]";
        // Only the start is compared, because steps within a plan may add notes of their own.
        EXPECT_EQ(head + c.note, dgn_Build_Method.substr(0, head.size() + strlen(c.note)));
        EXPECT_EQ(c.type, dgn_Layout_Type);
        EXPECT_FALSE(level_vetoed);
        if (c.stairs)
            expect_stair_pairs();
        else
        {
            ASSERT_EQ(1u, placed_maps.size());
            // Character 6 is the digit after " plan_". 1 and 2 pick their maps, and the remaining
            // case without stairs is plan 6 with the octagon.
            EXPECT_EQ(c.note[6] == '1'   ? "layout_forbidden_donut"
                      : c.note[6] == '2' ? "layout_cross"
                                         : "layout_big_octagon",
                      placed_maps[0].map.name);
        }
    }
}

TEST_F(RoomPlanTest, DrawnPlansAndTheTunnelFallback)
{
    add_layout_maps();
    std::set<std::string> drawn;
    int tunnels = 0, fallbacks = 0, caves = 0;
    for (int seed = 1; seed <= 120; ++seed)
    {
        reset_builder_state();
        seed_random(seed);
        plan_main(12, 0);
        const std::string head = " plan_main [12]";
        ASSERT_EQ(head, dgn_Build_Method.substr(0, head.size()));
        const std::string rest = dgn_Build_Method.substr(head.size());
        // The search starts at 1 to step over the leading space: " plan_1 [9]" is cut to "
        // plan_1", and a note with nothing after it is kept whole.
        drawn.insert(rest.substr(0, rest.find_first_of(" [", 1)));

        // The same seed now asks for plan 5, which either digs tunnels or falls back to the random
        // rooms of plan 3.
        reset_builder_state();
        seed_random(seed);
        plan_main(12, 5);
        // " plan_5" is seven characters long, so any text beyond tunnel_note + 7 was added by a
        // later pass.
        const size_t tunnel_note = dgn_Build_Method.find(" plan_5");
        if (tunnel_note != std::string::npos)
        {
            ++tunnels;
            // The cave pass that widens the tunnels adds a note of its own.
            caves += dgn_Build_Method.size() > tunnel_note + 7;
        }
        else if (dgn_Build_Method.find(" plan_3") != std::string::npos)
            ++fallbacks;
    }
    // Plan 5 is a rare tunnel web; the others all turn up.
    for (const char* plan : {" plan_1", " plan_2", " plan_3", " plan_4", " plan_6"})
        EXPECT_EQ(1u, drawn.erase(plan)) << plan;
    // Plan 5 may be missing from the draws, so its erase is not checked. Whatever is left after it
    // would be a plan nobody expects.
    drawn.erase(" plan_5");
    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(drawn.empty()) << *drawn.begin();
    // Tunnels one time in nine, random rooms otherwise.
    EXPECT_EQ(120, tunnels + fallbacks);
    // One in nine of 120 is about 13. As the two counts add up to 120, the next line caps the
    // tunnels at 23: 24 would leave 96 fallbacks, which is not more than 4 * 24.
    EXPECT_GT(tunnels, 3);
    EXPECT_GT(fallbacks, tunnels * 4);
    // Three tunnel webs in four get caves.
    EXPECT_GT(caves, tunnels / 2);
    // For 13 tunnel webs the two limits accept 7 to 12 with caves.
    EXPECT_LT(caves, tunnels);
}

TEST_F(RoomPlanTest, ForcedPlanDrawsOnlyTheSpecialWallBeforeTheCity)
{
    for (int seed = 1; seed <= 6; ++seed)
    {
        reset_builder_state();
        seed_random(seed);
        plan_main(8, 4);
        const std::string forced_method = dgn_Build_Method;
        const std::string forced = open_cells();

        reset_builder_state();
        seed_random(seed);
        // The result is thrown away. The call uses up the draw that plan_main spends on the
        // special wall, so both builds enter the city with the generator in the same state.
        one_chance_in(3);
        plan_4(0, 0, 0, 0, 281);
        EXPECT_EQ(" plan_main [8 force_plan]" + dgn_Build_Method, forced_method);
        EXPECT_EQ(open_cells(), forced) << seed;
    }
}

TEST_F(RoomPlanTest, AbyssGateOnlyBelowLevelTwentyAndInPandemonium)
{
    add_layout_maps();
    struct
    {
        int branch;
        int level_type;
        int level_number;
        bool gate_possible;
    } cases[] = {
        {BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, 20, false},
        {BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, 21, true},
        {BRANCH_LAIR, LEVEL_DUNGEON, 24, false},
        {BRANCH_MAIN_DUNGEON, LEVEL_PANDEMONIUM, 5, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(make_stringf("level %d type %d", c.level_number, c.level_type));
        // Only the level number is passed to plan_main, so branch and level type must be set in
        // you first.
        you.branch = static_cast<branch_type>(c.branch);
        you.level_type = static_cast<level_kind_type>(c.level_type);
        int gates = 0;
        for (int seed = 1; seed <= 16; ++seed)
        {
            reset_builder_state();
            seed_random(seed);
            plan_main(c.level_number, 6);
            const int cells = count_cells(DNGN_ENTER_ABYSS);
            // The gate is two cells wide at a fixed place; a single cell or another position
            // fails.
            ASSERT_TRUE(cells == 0
                        || (cells == 2 && grd[40][36] == DNGN_ENTER_ABYSS
                            && grd[41][36] == DNGN_ENTER_ABYSS));
            gates += cells > 0;
        }
        // Where a gate is allowed it is still a matter of chance, so sixteen seeds must show
        // levels with one and levels without.
        if (c.gate_possible)
            EXPECT_TRUE(gates > 0 && gates < 16) << gates;
        else
            EXPECT_EQ(0, gates);
    }
    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_DUNGEON;
}

TEST_F(RoomPlanTest, LayoutMapThatCannotBePlacedVetoesTheLevel)
{
    // The script text raises an error when the cross map runs, so plan 2 has its map but cannot
    // place it.
    add_layout_maps("error('the cross is broken')");
    plan_main(6, 2);
    EXPECT_TRUE(level_vetoed);
    EXPECT_TRUE(placed_maps.empty());
}

TEST_F(RoomPlanTest, MissingLayoutMapVetoesTheLevel)
{
    level_vetoed = false;
    // No layout maps were added in this test, so plan 1 finds nothing to place.
    plan_main(6, 1);
    EXPECT_TRUE(level_vetoed);
    level_vetoed = false;
}

// Whole levels: the layouts the cascade may choose in a branch, and that
// the choices it has actually turn up.
TEST_F(RoomPlanTest, GeneratedLevelsUseTheLayoutsTheirBranchAllows)
{
    add_layout_maps();
    // A layout outside the allowed set fails at once. The wanted set is checked after all levels
    // of the branch, since one level shows only one layout.
    struct
    {
        int branch;
        int first_depth; // within the branch
        int levels;
        int seeds;
        std::set<std::string> allowed;
        std::set<std::string> wanted;
    } cases[] = {
        {BRANCH_MAIN_DUNGEON,
         3,
         21,
         6,
         {"basic", "bigger_room", "plan_main", "roguey_level", "city_level", "spotty_level"},
         {"basic", "plan_main", "roguey_level"}},
        {BRANCH_VAULTS, 1, 4, 8, {"plan_main", "city_level"}, {"plan_main", "city_level"}},
        {BRANCH_DIS, 1, 3, 3, {"city_level"}, {"city_level"}},
    };
    for (const auto& c : cases)
    {
        std::set<std::string> seen;
        you.branch = static_cast<branch_type>(c.branch);
        for (int depth = c.first_depth; depth < c.first_depth + c.levels; ++depth)
            for (int seed = 1; seed <= c.seeds; ++seed)
            {
                const int level = branch_absolute_depth(c.branch, depth);
                SCOPED_TRACE(make_stringf("branch %d level %d seed %d", c.branch, level, seed));
                you.your_level = level;
                // Each pair of seed and level gets its own number as long as levels stay below 97:
                // seed 1 on level 5 gives 102, seed 2 gives 199.
                seed_random(seed * 97 + level);
                ASSERT_TRUE(generate_level(level, LEVEL_DUNGEON));
                const std::string word = first_method_word();
                EXPECT_EQ(1u, c.allowed.count(word))
                    << env.properties["build_method_key"].get_string();
                seen.insert(word);
                // Among the plans only the block city has the type city, so this ties plan_main in
                // the Vaults to plan 4.
                if (c.branch == BRANCH_VAULTS && word == "plan_main")
                {
                    EXPECT_EQ("city", env.properties["layout_type_key"].get_string());
                }
            }
        for (const std::string& w : c.wanted)
            EXPECT_EQ(1u, seen.count(w)) << c.branch << " never built " << w;
    }
    you.branch = BRANCH_MAIN_DUNGEON;
}
