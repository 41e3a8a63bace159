// The random choice of level maps: which maps each kind of request accepts,
// the CHANCE roll with its groups and priorities, the weighted draw with its
// depth terms, "dummy", layout tags and the used-map records.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "foundation/stuff.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_list.h"
#include "map_list_fixture.h"
#include "world/branch.h"

namespace
{
// No range check is made, so dungeon_level(-1) yields an id that names no level, which the depth
// and place requests are tested with.
level_id dungeon_level(int depth)
{
    level_id id;
    id.branch = BRANCH_MAIN_DUNGEON;
    id.depth = depth;
    return id;
}

// Tests fill the global map_list through add(), build a request, then check either the exact
// eligible names or how often each name is drawn. Exact expectations such as map_count() being 3
// need the list to be empty when a test starts.
class MapChoice : public testing::Test
{
protected:
    // A fixed seed makes the draw counts repeatable, so the bounds on them cannot fail by chance
    // from run to run.
    void SetUp() override { seed_random(4242); }

    // A map usable anywhere in the first 27 levels of the dungeon.
    static map_def& add(const std::string& name, const std::string& tags, int weight = 10,
                        int chance = 0)
    {
        map_def map;
        map.name = name;
        map.tags = " " + tags + " ";
        map.weight = weight;
        map.chance = chance;
        map.orient = MAP_NORTH;
        map.depths.push_back(depth_range(BRANCH_MAIN_DUNGEON, 1, 27));
        map_list.push_back(map);
        // This refers to the element in the list, not to the local map, so a test can go on to
        // change its place, depths or chance. Tests here use the reference before the next add().
        return map_list.back();
    }

    // How often each name comes out of the request in n draws ("" for none).
    static std::map<std::string, int> draws(const map_request& request, int n = 400)
    {
        std::map<std::string, int> seen;
        for (int i = 0; i < n; ++i)
        {
            const map_def* map = choose_random_map(request);
            // A null result is counted under the empty name, so the counts add up to n.
            ++seen[map ? map->name : ""];
        }
        return seen;
    }

    // depth_check keeps its default here; a test that wants the map's depths compared with the
    // place sets it itself.
    static map_request tag_request(const std::string& tag, level_id place = dungeon_level(3))
    {
        map_request request;
        request.kind = MAP_REQUEST_TAG;
        request.tag = tag;
        request.place = place;
        return request;
    }

    // Names come in the order eligible_maps gives its indices, and the tests expect that to be
    // list order.
    static std::vector<std::string> eligible_names(const map_request& request)
    {
        std::vector<std::string> names;
        for (const int i : eligible_maps(request))
            names.push_back(map_list[i].name);
        return names;
    }

    map_list_scope scope;
};

TEST_F(MapChoice, DepthRequestRefusesSpecialMaps)
{
    add("good", "plain");
    add("placed", "plain").place = dungeon_level(3);
    add("stair_entry", "lair_entry");
    add("bare_entry", "entry");
    for (const char* tag : {"pan", "unrand", "bazaar", "layout"})
        add(std::string("tag_") + tag, tag);
    add("mini", "minivault");
    add("too_deep", "plain").depths = {depth_range(BRANCH_MAIN_DUNGEON, 10, 12)};

    map_request request;
    request.kind = MAP_REQUEST_DEPTH;
    request.place = dungeon_level(3);
    request.depth_check = true;
    EXPECT_EQ(std::vector<std::string>{"good"}, eligible_names(request));
    // The flag swaps the choice rather than widening it: "mini" becomes eligible and "good" drops
    // out.
    request.minivault = true;
    EXPECT_EQ(std::vector<std::string>{"mini"}, eligible_names(request));

    // A level that names nothing finds nothing, for places and depths.
    request.place = dungeon_level(-1);
    EXPECT_TRUE(eligible_names(request).empty());
    request.kind = MAP_REQUEST_PLACE;
    EXPECT_TRUE(eligible_names(request).empty());
}

TEST_F(MapChoice, PlaceRequestRefusesLayoutMaps)
{
    add("here", "plain").place = dungeon_level(4);
    add("here_layout", "layout").place = dungeon_level(4);
    add("elsewhere", "plain").place = dungeon_level(5);
    EXPECT_EQ("here", random_map_for_place(dungeon_level(4))->name);
    EXPECT_EQ(nullptr, random_map_for_place(dungeon_level(6)));
}

TEST_F(MapChoice, TagRequestChecksDepthOnlyWhenAsked)
{
    // The request stands on level 3, outside 20 to 22, so this map is eligible only while depth is
    // not checked. A map with no depths at all passes even the checked request.
    add("deep", "t").depths = {depth_range(BRANCH_MAIN_DUNGEON, 20, 22)};
    add("anywhere", "t").depths.clear();
    map_request request = tag_request("t");
    EXPECT_EQ((std::vector<std::string>{"deep", "anywhere"}), eligible_names(request));
    request.depth_check = true;
    EXPECT_EQ(std::vector<std::string>{"anywhere"}, eligible_names(request));
}

// A map without a layout tag suits any layout. One tagged for another layout drops out once the
// level's layout is known.
TEST_F(MapChoice, LayoutTagsFollowTheLevelsLayout)
{
    add("rooms", "t layout_rooms");
    add("caves", "t layout_caves");
    add("any", "t");
    EXPECT_EQ((std::vector<std::string>{"rooms", "caves", "any"}), eligible_names(tag_request("t")));
    dgn_Layout_Type = "caves";
    EXPECT_EQ((std::vector<std::string>{"caves", "any"}), eligible_names(tag_request("t")));
}

// Four records each rule out one map: names used in the game, names used on the level, and the
// uniq_ and luniq_ tags already used. The count for the tag leaves out used maps too.
TEST_F(MapChoice, UsedMapsAreNotOfferedAgain)
{
    add("once", "t");
    add("per_level", "t luniq");
    add("uniq", "t uniq_statue");
    add("luniq", "t luniq_fountain");
    add("free", "t");
    you.used_unique_map_names = {"once"};
    level_unique_map_names = {"per_level"};
    you.used_unique_map_tags = {"uniq_statue"};
    level_unique_map_tags = {"luniq_fountain"};
    EXPECT_EQ(std::vector<std::string>{"free"}, eligible_names(tag_request("t")));
    EXPECT_EQ(1, map_count_for_tag("t", false));
}

// A chance of 10000 is certain, so "sure" takes all 400 draws although its weight is 1 against
// 1000.
TEST_F(MapChoice, CertainChanceBeatsEveryWeightedMap)
{
    add("heavy", "t", 1000);
    add("sure", "t", 1, 10000);
    add("never_rolled", "t", 10, 0);
    EXPECT_EQ((std::map<std::string, int>{{"sure", 400}}), draws(tag_request("t")));
}

TEST_F(MapChoice, ChanceZeroIsDrawnByWeight)
{
    add("a", "t", 10, 0);
    add("b", "t", 10, 0);
    const auto seen = draws(tag_request("t"));
    // Equal weights give about 200 draws each; 120 leaves wide room for the spread.
    EXPECT_GT(seen.at("a"), 120);
    EXPECT_GT(seen.at("b"), 120);
}

TEST_F(MapChoice, OnlyTheFirstMapOfAChanceGroupIsRolled)
{
    // The second map's certain chance is never rolled: the group stands or
    // falls with its first map's tiny chance.
    add("first", "t chance_g", 10, 1);
    add("second", "t chance_g", 10, 10000);
    add("other", "t", 10, 0);
    // At 1 in 10000 the group should win about 0.04 times in 400 draws. If its maps joined the
    // weighted draw after losing the roll, three equal weights would leave "other" only about 133.
    const auto seen = draws(tag_request("t"));
    EXPECT_GT(seen.at("other"), 390);
}

TEST_F(MapChoice, AWinningGroupIsDrawnByWeightAmongItsMaps)
{
    add("first", "t chance_g", 10, 10000);
    add("second", "t chance_g", 10, 10000);
    // This map lacks the requested tag and has no chance of its own, yet shares in the win: a
    // winning group draws from its members by group tag. Three equal weights give about 133 draws
    // each.
    add("plain_member", "chance_g", 10, 0);
    add("other", "t", 1000, 0);
    const auto seen = draws(tag_request("t"));
    EXPECT_EQ(0, seen.count("other"));
    EXPECT_GT(seen.at("first"), 80);
    EXPECT_GT(seen.at("second"), 80);
    EXPECT_GT(seen.at("plain_member"), 80);
}

TEST_F(MapChoice, ChancePriorityThenListOrder)
{
    // More than 16 maps of equal priority still keep their list order.
    for (int i = 0; i < 20; ++i)
        add("even" + std::to_string(i), "t", 10, 10000);
    EXPECT_EQ((std::map<std::string, int>{{"even0", 50}}), draws(tag_request("t"), 50));
    // Added last, so list order would put it behind the other 20; only its higher priority brings
    // it first.
    add("urgent", "t", 10, 10000).chance_priority = 5;
    EXPECT_EQ((std::map<std::string, int>{{"urgent", 50}}), draws(tag_request("t"), 50));
}

TEST_F(MapChoice, DepthTermsOfTheWeight)
{
    level_id place = dungeon_level(1);
    // Stepping down until the absolute depth is 5 keeps the sums below independent of how branch
    // depth maps to absolute depth.
    while (place.absolute_depth() < 5)
        ++place.depth;
    ASSERT_EQ(5, place.absolute_depth());

    // 5 * 10 / 3 adds 16: a base of -16 leaves nothing, -15 leaves 1.
    map_def& zero = add("zero", "t", -16);
    zero.weight_depth_mult = 10;
    zero.weight_depth_div = 3;
    EXPECT_EQ((std::map<std::string, int>{{"", 50}}), draws(tag_request("t", place), 50));
    map_list.back().weight = -15;
    EXPECT_EQ((std::map<std::string, int>{{"zero", 50}}), draws(tag_request("t", place), 50));

    // Levels outside the dungeon's depths weigh with depth 0.
    level_id labyrinth;
    // With depth 0 the term is 0 * 10 / 3 = 0, so the base of -15 stays below zero and no map is
    // drawn.
    labyrinth.level_type = LEVEL_LABYRINTH;
    EXPECT_EQ((std::map<std::string, int>{{"", 50}}), draws(tag_request("t", labyrinth), 50));
}

// Two weights of 2147483647 sum to 4294967294, more than an int holds. The expected outcome is the
// first map every time, not a split by weight.
TEST_F(MapChoice, WeightsPastTheIntRangeDoNotWrapTheSum)
{
    add("first", "t", std::numeric_limits<int>::max());
    add("second", "t", std::numeric_limits<int>::max());
    add("third", "t", 1);
    EXPECT_EQ((std::map<std::string, int>{{"first", 50}}), draws(tag_request("t"), 50));
}

// A dummy map competes with its full weight, but when it wins the caller gets null, so its draws
// appear under the empty name.
TEST_F(MapChoice, DummyMapsTakeTheirShareAsNoMap)
{
    add("real", "t", 10);
    add("blank", "t dummy", 10);
    const auto seen = draws(tag_request("t"));
    EXPECT_GT(seen.at(""), 120);
    EXPECT_GT(seen.at("real"), 120);
    EXPECT_EQ(0, seen.count("blank"));
}

TEST_F(MapChoice, FixedSeedGivesTheSameSequence)
{
    for (const char* name : {"a", "b", "c", "d"})
        add(name, "t");
    auto sequence = [] {
        // Reseeding inside the lambda starts both calls from the same generator state.
        seed_random(99);
        std::string names;
        for (int i = 0; i < 30; ++i)
            names += choose_random_map(tag_request("t"))->name;
        return names;
    };
    EXPECT_EQ(sequence(), sequence());
}

TEST_F(MapChoice, LookupsByName)
{
    add("Temple", "t");
    add("temple_small", "t");
    add("crypt", "t");
    EXPECT_EQ("Temple", find_map_by_name("Temple")->name);
    EXPECT_EQ(nullptr, find_map_by_name("temple"));
    EXPECT_EQ((std::vector<std::string>{"Temple", "temple_small", "crypt"}), find_map_matches(""));
    // Matching is case-sensitive, so "Temple" is left out, while the empty pattern above matches
    // all names.
    EXPECT_EQ(std::vector<std::string>{"temple_small"}, find_map_matches("temple"));
    EXPECT_EQ(3, map_count());
    EXPECT_EQ("crypt", map_by_index(2)->name);
}

// Runs of blanks and tabs, also at the ends, produce no empty tags. Of two chance_ tags, the first
// names the group.
TEST_F(MapChoice, TagListSplitsAtBlanks)
{
    map_def map;
    map.tags = "  a  b\tc ";
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), map.tag_list());
    map.tags = " x chance_one chance_two ";
    EXPECT_EQ("chance_one", chance_group_tag(map));
}
} // namespace
