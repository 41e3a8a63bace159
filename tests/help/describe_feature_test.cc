// Trap names for level maps, and the feature describer over a descriptions
// database of the test's own: the name and its base form, the shops' shared
// text, the level scripts' replacement texts and the portal markers' own,
// with the quotation that goes with them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "description_db_fixture.h"
#include "help/describe.h"
#include "help/describe_feature.h"
#include "help/describe_print.h"
#include "item_rules/shopping.h"
#include "world/feature_names.h"
#include "world/mapmark.h"
#include "world/terrain.h"
#include "world/traps.h"
#include "world_fixture.h"

TEST(TrapNames, NamesAndChoicesOfLevelMaps)
{
    const struct
    {
        const char* name;
        int type;
    } cases[] = {
        {"dart", 0},     {"shaft", 11},         {"zot", 9},          {"any", 255},
        {"random", 255}, {"nonteleport", 254},  {"noteleport", 254}, {"nontele", 254},
        {"notele", 254}, {"suitable", 253},     {"Dart", -1},        {"", -1},
        {"dart ", -1},   {"teleportation", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trap_type_from_name(c.name), c.type) << c.name;

    for (int type = 0; type < NUM_TRAPS; ++type)
    {
        ASSERT_NE(trap_type_name(type), nullptr);
        EXPECT_EQ(trap_type_from_name(trap_type_name(type)), type);
    }
    EXPECT_STREQ(trap_type_name(TRAP_TELEPORT), "teleport");
    EXPECT_EQ(trap_type_name(12), nullptr);
    EXPECT_EQ(trap_type_name(-1), nullptr);
}

namespace
{
const std::string FEATURES = "%%%%\nA rock wall\n\nHard stone.\n"
                             "%%%%\nA dart trap\n\nSprings and darts.\n"
                             "%%%%\nA shop\n\nEvery shop.\n"
                             "%%%%\nA gateway\n\nThe gateway's own.\n"
                             "%%%%\n";
const std::string QUOTES = "%%%%\nA rock wall\n\nQ-wall.\n"
                           "%%%%\nA dart trap\n\nQ-trap.\n"
                           "%%%%\n";

// A portal marker with a name and, when given, a long description.
class portal_marker : public map_marker
{
public:
    portal_marker(const coord_def& p, std::string name, std::string text)
        : map_marker(MARKER_WIZ_PROPS, p), name(std::move(name)), text(std::move(text))
    {
    }
    map_marker* clone() const override { return new portal_marker(pos, name, text); }
    std::string describe() const override { return "portal"; }
    std::string feature_description() const override { return name; }
    std::string feature_description_long() const override { return text; }

private:
    std::string name, text;
};

class FeatureDescriptionTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        databases = std::make_unique<test_text_databases>();
        databases->open({{"descript/features.txt", FEATURES}, {"database/quotes.txt", QUOTES}});
    }
    void TearDown() override
    {
        databases.reset();
        feature_short_desc_overrides.clear();
        WorldTest::TearDown();
    }
    static std::pair<std::string, std::string> describe(const coord_def& cell)
    {
        description_parts parts;
        feature_description_text(cell, parts);
        return {parts.body.str(), parts.quote};
    }

    std::unique_ptr<test_text_databases> databases;
};
} // namespace

TEST_F(FeatureDescriptionTest, NameDescriptionAndQuotation)
{
    const coord_def wall(41, 35), trap(42, 35), shop(43, 35), floor(44, 35);
    grd(wall) = DNGN_ROCK_WALL;
    grd(trap) = DNGN_TRAP_MECHANICAL;
    env.trap[0].pos = trap;
    env.trap[0].type = TRAP_DART;
    grd(shop) = DNGN_ENTER_SHOP;
    env.shop[0].pos = shop;
    env.shop[0].type = SHOP_WEAPON;

    EXPECT_EQ(describe(wall),
              std::make_pair(std::string("A rock wall.$$Hard stone.\n"), std::string("Q-wall.\n")));
    EXPECT_EQ(describe(trap), std::make_pair(std::string("A dart trap.$$Springs and darts.\n"),
                                             std::string("Q-trap.\n")));
    // Every shop shares one text under its own name.
    const std::string name_of_shop = shop_name(shop, false);
    EXPECT_EQ(describe(shop).first, name_of_shop + ".$$Every shop.\n");
    // Nothing known: the name alone.
    EXPECT_EQ(describe(floor), std::make_pair(std::string("Floor.$$"), std::string()));

    // Without an entry under the name a level gave the feature, its base
    // name is asked, and its quotation goes with it.
    set_feature_desc_short("rock wall", "crumbling wall");
    EXPECT_EQ(describe(wall), std::make_pair(std::string("A crumbling wall.$$Hard stone.\n"),
                                             std::string("Q-wall.\n")));
}

TEST_F(FeatureDescriptionTest, LevelTextsAndPortalMarkers)
{
    const coord_def wall(41, 35), other(41, 36), portal(42, 35);
    grd(wall) = grd(other) = DNGN_ROCK_WALL;

    // The level's text serves every such feature and travels in the level's
    // properties; the empty text brings the database's back.
    set_level_feature_description("rock wall", "Level wall.");
    EXPECT_TRUE(env.properties.exists(LONG_DESC_KEY));
    EXPECT_EQ(describe(wall).first, "A rock wall.$$Level wall.");
    EXPECT_EQ(describe(other).first, "A rock wall.$$Level wall.");
    set_level_feature_description("rock wall", "");
    EXPECT_EQ(describe(wall).first, "A rock wall.$$Hard stone.\n");

    // A replacement name leaves the plain name to the level's table: its text
    // under the base plain name applies when there is none under the shown
    // name, and one under the shown name wins.
    set_feature_desc_short("rock wall", "crumbling wall");
    set_level_feature_description("rock wall", "Base text.");
    EXPECT_EQ(describe(wall).first, "A crumbling wall.$$Base text.");
    set_level_feature_description("crumbling wall", "Own text.");
    EXPECT_EQ(describe(wall).first, "A crumbling wall.$$Own text.");

    // A portal's marker names it and gives its text, over the level's.
    grd(portal) = DNGN_ENTER_PORTAL_VAULT;
    set_level_feature_description(
        plain_feature_name(DNGN_ENTER_PORTAL_VAULT, TRAP_TYPE_UNKNOWN, true), "Level portal.");
    env.markers.add_marker(new portal_marker(portal, "gateway", ""));
    EXPECT_EQ(describe(portal).first, "A gateway.$$Level portal.");
    env.markers.add_marker(new portal_marker(portal, "", "Marker text."));
    EXPECT_EQ(marker_feature_description_long(portal), "Marker text.");
    EXPECT_EQ(marker_feature_description_long(wall), "");
    EXPECT_EQ(describe(portal).first, "A gateway.$$Marker text.");
}
