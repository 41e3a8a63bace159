// The special level types: Pandemonium with and without its demon lords,
// portal vaults from place maps, tagged maps and the wizard's choice, the
// level type's Lua callback, and the levels that fail for a missing map.
#include <algorithm>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "config/macro.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "levelgen/dgn_special.h"
#include "monsters/monster_type.h"
#include "special_level_fixture.h"

namespace
{
const char* const LORD_MAPS[] = {"mnoleg", "lom_lobon", "daveruv", "gloorx_vloq"};

class SpecialLevelTypeTest : public SpecialLevelTest
{
protected:
    static void type_keys(const std::string& text)
    {
        for (const char c : text)
            add_key_to_buffer(static_cast<unsigned char>(c));
    }

    // The demon-realm map and one map for each lord.
    static void add_pandemonium_maps()
    {
        add_map("fixture_pan", {"...", ".T.", "..."}, "pan");
        for (const char* lord : LORD_MAPS)
            add_map(std::string("fixture_") + lord, {"xxxxx", "x.V.x", "xxxxx"}, lord);
    }

    static std::string placed_lord()
    {
        for (const char* lord : LORD_MAPS)
            if (map_was_placed(std::string("fixture_") + lord))
                return lord;
        return "";
    }

    void build_level(int level_type)
    {
        forget_used_maps();
        reset_level_state();
        clear_placed_maps();
        grd.init(DNGN_ROCK_WALL);
        result = build_special_level_type(7, level_type);
    }

    int result = 0;
};
} // namespace

TEST_F(SpecialLevelTypeTest, OrdinaryLevelsAndTheAbyssPassTheirOwnWay)
{
    build_level(LEVEL_DUNGEON);
    EXPECT_EQ(0, result);
    EXPECT_EQ("", dgn_Build_Method);
    EXPECT_EQ(GXM * GYM, count_all(DNGN_ROCK_WALL));

    build_level(LEVEL_ABYSS);
    EXPECT_EQ(1, result);
}

TEST_F(SpecialLevelTypeTest, PandemoniumTakesALordAboutOneLevelInFive)
{
    you.level_type = LEVEL_PANDEMONIUM;
    add_pandemonium_maps();
    int lords = 0;
    const int levels = 200;
    for (int seed = 0; seed < levels; ++seed)
    {
        seed_random(seed);
        build_level(LEVEL_PANDEMONIUM);
        ASSERT_EQ(1, result);
        const std::string lord = placed_lord();
        if (lord.empty())
            EXPECT_TRUE(map_was_placed("fixture_pan")) << seed;
        else
        {
            ++lords;
            EXPECT_FALSE(map_was_placed("fixture_pan")) << seed;
            // The lord's level keeps random maps off it.
            EXPECT_FALSE(can_create_vault);
        }
    }
    // One chance in four to look for a lord, then three in four to keep
    // the first one drawn (more with redraws): about 0.23.
    EXPECT_GT(lords, levels / 10);
    EXPECT_LT(lords, levels * 2 / 5);
}

TEST_F(SpecialLevelTypeTest, OnlyLordsNotYetGeneratedAreChosen)
{
    you.level_type = LEVEL_PANDEMONIUM;
    add_pandemonium_maps();
    for (int free_lord = 0; free_lord < 4; ++free_lord)
    {
        SCOPED_TRACE(free_lord);
        for (int lord = 0; lord < 4; ++lord)
            you.uniques_placed[MONS_MNOLEG + lord] = lord != free_lord;
        int chosen = 0;
        for (int seed = 0; seed < 150; ++seed)
        {
            seed_random(seed);
            build_level(LEVEL_PANDEMONIUM);
            const std::string lord = placed_lord();
            if (!lord.empty())
            {
                EXPECT_EQ(LORD_MAPS[free_lord], lord);
                ++chosen;
            }
        }
        EXPECT_GT(chosen, 0);
    }

    // With every lord generated the draw always gives up.
    for (int lord = 0; lord < 4; ++lord)
        you.uniques_placed[MONS_MNOLEG + lord] = true;
    for (int seed = 0; seed < 150; ++seed)
    {
        seed_random(seed);
        build_level(LEVEL_PANDEMONIUM);
        ASSERT_EQ("", placed_lord()) << seed;
        ASSERT_TRUE(map_was_placed("fixture_pan")) << seed;
    }
}

TEST_F(SpecialLevelTypeTest, MissingPandemoniumOrLordMapVetoesTheLevelByName)
{
    you.level_type = LEVEL_PANDEMONIUM;
    // No "pan" map at all: the attempt fails, saying which map it lacked.
    clear_message_history();
    you.uniques_placed.init(true);
    build_level(LEVEL_PANDEMONIUM);
    flush_pending_message();
    EXPECT_TRUE(level_vetoed);
    EXPECT_NE(std::string::npos,
              get_last_messages(1).find("No map tagged \"pan\" is left to build this level."))
        << get_last_messages(1);

    // A "pan" map but no lord maps: among many levels some look for a lord,
    // and those fail by the lord's name.
    you.uniques_placed.init(false);
    add_map("fixture_pan", {"..."}, "pan");
    int lord_vetoes = 0;
    for (int s = 0; s < 100; ++s)
    {
        seed_random(s);
        clear_message_history();
        build_level(LEVEL_PANDEMONIUM);
        flush_pending_message();
        if (!level_vetoed)
            continue;
        ++lord_vetoes;
        const std::string said = get_last_messages(1);
        EXPECT_TRUE(std::any_of(std::begin(LORD_MAPS), std::end(LORD_MAPS),
                                [&](const char* lord)
                                {
                                    return said.find(make_stringf("No map tagged \"%s\"", lord))
                                           != std::string::npos;
                                }))
            << said;
    }
    EXPECT_GT(lord_vetoes, 0);
}

TEST_F(SpecialLevelTypeTest, PortalTagsAreTrimmedWithUnderscoresForBlanks)
{
    const struct
    {
        const char* level_type_tag;
        const char* tag;
    } cases[] = {
        {"bazaar", "bazaar"},
        {"  ice cave ", "ice_cave"},
        {"a  b", "a__b"},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tag, portal_tag_of(c.level_type_tag)) << c.level_type_tag;
}

TEST_F(SpecialLevelTypeTest, PortalVaultPlacesATaggedMapAndRunsItsCallback)
{
    you.level_type = LEVEL_PORTAL_VAULT;
    you.level_type_tag = "ice cave";
    add_map("fixture_ice", {"xxxxx", "x...x", "x.T.x", "x...x", "xxxxx"}, "ice_cave");
    ASSERT_EQ(0, dungeon_lua.lua_execstring(
                     "function fixture_portal_callback() fixture_portal_ran = true end", "test"));
    register_level_type_callback("ice cave", "fixture_portal_callback");

    build_level(LEVEL_PORTAL_VAULT);
    EXPECT_EQ(-1, result);
    EXPECT_EQ(" portal_vault_level [7]", dgn_Build_Method);
    EXPECT_EQ("portal vault", dgn_Layout_Type);
    EXPECT_TRUE(map_was_placed("fixture_ice"));
    EXPECT_EQ(1, count_all(DNGN_FOUNTAIN_BLUE));

    lua_State* ls = dungeon_lua.lua_state();
    lua_getglobal(ls, "fixture_portal_ran");
    EXPECT_TRUE(lua_toboolean(ls, -1));
    lua_pop(ls, 1);
    lua_pushnil(ls);
    lua_setglobal(ls, "fixture_portal_ran");
}

// A callback that fails (a Lua error, the watchdog's kill) fails the
// attempt: what it did to the level may be half done. A callback that is
// not defined is no failure.
TEST_F(SpecialLevelTypeTest, APortalCallbackThatFailsVetoesTheAttempt)
{
    you.level_type = LEVEL_PORTAL_VAULT;
    you.level_type_tag = "ice cave";
    add_map("fixture_ice", {"xxxxx", "x...x", "x.T.x", "x...x", "xxxxx"}, "ice_cave");
    ASSERT_EQ(0, dungeon_lua.lua_execstring("function fixture_portal_callback()\n"
                                            "  dgn.grid(2, 2, 'lava') error('half done')\n"
                                            "end",
                                            "test"));
    register_level_type_callback("ice cave", "fixture_portal_callback");
    build_level(LEVEL_PORTAL_VAULT);
    EXPECT_TRUE(level_vetoed);

    level_vetoed = false;
    register_level_type_callback("ice cave", "fixture_no_such_callback");
    build_level(LEVEL_PORTAL_VAULT);
    EXPECT_FALSE(level_vetoed);
    dungeon_lua.lua_execstring("fixture_portal_callback = nil", "test");
}

TEST_F(SpecialLevelTypeTest, WizardChoosesThePortalMapByName)
{
    you.level_type = LEVEL_PORTAL_VAULT;
    // The name joins the raw level type tag, blank and all, to the answer.
    you.level_type_tag = "ice cave";
    you.wizard = true;
    options.show_more_prompt = false;
    add_map("ice cave_frozen_hall", {"..V.."}, "ice_cave");
    add_map("ice_cave_small", {"..T.."}, "ice_cave");

    // A name that is not there, then one with capitals and a blank.
    clear_message_history();
    type_keys("nowhere\r");
    type_keys("  Frozen Hall \r");
    build_level(LEVEL_PORTAL_VAULT);
    EXPECT_TRUE(map_was_placed("ice cave_frozen_hall"));
    EXPECT_FALSE(map_was_placed("ice_cave_small"));
    EXPECT_EQ(0, key_buffer_size());
    const std::vector<std::string> said = messages();
    // Prompts stay out of the history; the one retry is there.
    int retries = 0;
    for (const std::string& m : said)
        retries += m == std::to_string(MSGCH_DIAGNOSTICS) + ": No such ice_cave, try again.";
    EXPECT_EQ(1, retries);

    // Escape and an empty answer choose at random.
    for (const char* answer : {"\033", "   \r"})
    {
        type_keys(answer);
        build_level(LEVEL_PORTAL_VAULT);
        EXPECT_EQ(1u, placed_maps.size()) << answer;
        EXPECT_EQ(0, key_buffer_size());
    }

    // Outside wizard mode, or with one map only, nothing is asked.
    you.wizard = false;
    type_keys("x");
    build_level(LEVEL_PORTAL_VAULT);
    EXPECT_EQ(1, key_buffer_size());
}

TEST_F(SpecialLevelTypeTest, PortalWithoutAnyMapStopsWithTheError)
{
    you.level_type = LEVEL_PORTAL_VAULT;
    you.level_type_tag = "sewer";
    EXPECT_DEATH(build_level(LEVEL_PORTAL_VAULT), "ASSERT\\(false\\)");
    you.level_type_tag = " ";
    EXPECT_DEATH(build_level(LEVEL_PORTAL_VAULT), "trimmed_name.empty");
}

TEST_F(SpecialLevelTypeTest, WholePandemoniumAndPortalLevels)
{
    add_pandemonium_maps();
    you.level_type = LEVEL_PANDEMONIUM;
    for (int seed = 0; seed < 4; ++seed)
    {
        SCOPED_TRACE(seed);
        seed_random(seed);
        reset_level_monsters();
        forget_used_maps();
        ASSERT_TRUE(generate_level(30, LEVEL_PANDEMONIUM));
        EXPECT_TRUE(map_was_placed("fixture_pan") || !placed_lord().empty());
    }

    you.level_type = LEVEL_PORTAL_VAULT;
    you.level_type_tag = "sewer";
    add_map("fixture_sewer", {"xxxxx", "x...x", "x.T.x", "x...x", "xx@xx"}, "sewer");
    reset_level_monsters();
    forget_used_maps();
    ASSERT_TRUE(generate_level(9, LEVEL_PORTAL_VAULT));
    EXPECT_EQ("portal vault", env.properties["layout_type_key"].get_string());
    EXPECT_TRUE(map_was_placed("fixture_sewer"));
}
