// Every way a banishment, a portal or a gateway leads, taken from every kind
// of level, through the real level change and the real level builder: the
// last level of each branch (each Hell among them), and Pandemonium, the
// Abyss, a Labyrinth and each portal level entered from it. Pandemonium,
// the Abyss, a Labyrinth and a portal level keep the branch they were
// entered from as the way back, so a level of one kind is entered here with
// the branch of every other. Each move must build its level and land the
// player on it; a refused one must leave the player where they stood.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/level_change.h"
#include "config/macro.h"
#include "dungeon_rules/transit.h"
#include "files/enter_level.h"
#include "files/savefile.h"
#include "foundation/string_utils.h"
#include "levelgen/level_connectivity.h"
#include "magic/player_effects.h"
#include "player/player_queries.h"
#include "shipped_levels_fixture.h"
#include "travel/travel_cache.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/terrain.h"

namespace
{
// What the new level builder could not build, by place.
std::vector<std::string>& failed_levels()
{
    static std::vector<std::string> failed;
    return failed;
}

void build_and_note_failure()
{
    if (!generate_level(you.your_level, you.level_type))
        failed_levels().push_back(level_text(current_level_id(), false, true));
}

// The kinds of level a move starts from, besides the branch's own level.
enum source_kind
{
    FROM_BRANCH_LEVEL,
    FROM_PANDEMONIUM,
    FROM_ABYSS,
    FROM_LABYRINTH,
    FROM_PORTAL, // one per portal level the game ships
};

// Where a move leads.
enum move_kind
{
    TO_ABYSS,
    TO_PANDEMONIUM,
    TO_LABYRINTH,
    TO_HELL,
    OUT_OF_ABYSS,
    THROUGH_ABYSS_GATE, // the stairs of an Abyss exit underfoot, in the Abyss
};

const char* move_name(move_kind m)
{
    static const char* names[] = {"banished to the Abyss",     "banished to Pandemonium",
                                  "banished to a Labyrinth",   "banished to Hell",
                                  "banished out of the Abyss", "through an Abyss exit"};
    return names[m];
}

// The portal levels the shipped maps lead to: every "dst" a portal
// entrance's marker names.
std::vector<std::string> shipped_portals()
{
    std::set<std::string> found;
    const std::regex dst("dst *= *\"([a-z_]+)\"");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(YOREL_DATA_DIR) + "/des"))
    {
        if (entry.path().extension() != ".des")
            continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        for (std::sregex_iterator m(text.begin(), text.end(), dst), end; m != end; ++m)
            found.insert((*m)[1]);
    }
    return std::vector<std::string>(found.begin(), found.end());
}

class LevelTransitionTest : public ShippedLevelsTest
{
protected:
    void SetUp() override
    {
        ShippedLevelsTest::SetUp();
        kept_builder = new_level_builder;
        new_level_builder = build_and_note_failure;
        failed_levels().clear();
    }
    void TearDown() override
    {
        new_level_builder = kept_builder;
        forget_game();
        ShippedLevelsTest::TearDown();
    }

    // A new game of its own for each branch and seed: its own name, so no
    // file of another game is read, no level kept and no map used yet.
    void start_game(int seed, int branch)
    {
        forget_game();
        reset_player();
        new_game(seed);
        snprintf(you.your_name, sizeof you.your_name, "Tr%d", game_count++);
        you.game_direction = 1;
        home = level_id();
        home.branch = static_cast<branch_type>(branch);
        home.depth = branches[branch].depth;
        home.level_type = LEVEL_DUNGEON;
        arrive_home();
    }

    void forget_game()
    {
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        travel_cache.clear();
        for (std::vector<stair_connectivity>& records : level_connectivity)
            records.clear();
        if (!you.your_name[0])
            return;
        const std::string prefix = std::string(you.your_name) + ".";
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(cache_dir.path, ignored))
            if (entry.path().filename().string().compare(0, prefix.size(), prefix) == 0)
                std::filesystem::remove(entry.path(), ignored);
    }

    // Back to the branch's level, built on the first arrival and read from
    // its file after, from wherever the player stands.
    void arrive_home()
    {
        const int old_type = you.level_type;
        const int old_depth = you.your_level;
        const int old_branch = you.branch;
        const bool first = !existing_levels.count(home);
        answer_prompts();
        you.branch = static_cast<branch_type>(home.branch);
        you.your_level = home.absolute_depth();
        you.level_type = LEVEL_DUNGEON;
        // The first arrival comes from no level, as a new game's does.
        enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_ENTER_LEVEL,
                    first ? NUM_LEVEL_AREA_TYPES : old_type, first ? NO_OLD_DEPTH : old_depth,
                    first ? NUM_BRANCHES : old_branch);
        reset_key_buffer();
        you.turn_is_over = false;
    }

    // The player stands on the gateway and takes it as the stairs do.
    static void take_stairs(dungeon_feature_type feat)
    {
        grd(you.pos()) = feat;
        go_downstairs(you.your_level, 0, 0);
        you.turn_is_over = false;
    }

    static void take_portal(const std::string& portal)
    {
        map_wiz_props_marker* marker = new map_wiz_props_marker(you.pos());
        marker->set_property("dst", portal);
        env.markers.add_marker(marker);
        take_stairs(DNGN_ENTER_PORTAL_VAULT);
    }

    static void banish(dungeon_feature_type gateway)
    {
        banished(gateway, "a test");
        you.turn_is_over = false;
    }

    // Enters the kind of level to start from (in the Vestibule, whose
    // stairs down lead only into the Hells, a Labyrinth is not entered, and
    // the move starts from the Vestibule itself).
    static void enter_source(source_kind kind, const std::string& portal)
    {
        answer_prompts();
        enter_the_source(kind, portal);
        reset_key_buffer();
    }

    static void enter_the_source(source_kind kind, const std::string& portal)
    {
        switch (kind)
        {
        case FROM_BRANCH_LEVEL:
            break;
        case FROM_PANDEMONIUM:
            banish(DNGN_ENTER_PANDEMONIUM);
            break;
        case FROM_ABYSS:
            banish(DNGN_ENTER_ABYSS);
            break;
        case FROM_LABYRINTH:
            take_stairs(DNGN_ENTER_LABYRINTH);
            break;
        case FROM_PORTAL:
            take_portal(portal);
            break;
        }
    }

    // Whether the game refuses the banishment from the level the player is
    // on (inside Pandemonium a banishment there passes to another of its
    // levels).
    static bool refused_here(move_kind move)
    {
        switch (move)
        {
        case TO_ABYSS:
            return you.level_type == LEVEL_ABYSS;
        case TO_LABYRINTH:
            // The Vestibule's ways down lead only into the Hells.
            return you.level_type == LEVEL_LABYRINTH || player_in_branch(BRANCH_VESTIBULE_OF_HELL);
        case TO_HELL:
            return player_in_branch(BRANCH_VESTIBULE_OF_HELL) || player_in_hell_branch();
        case OUT_OF_ABYSS:
            return you.level_type != LEVEL_ABYSS;
        default:
            return false;
        }
    }

    // Keys for the "--more--" prompts of a level change: a gate's, and
    // those of what the monsters do while the time away catches up.
    static void answer_prompts()
    {
        reset_key_buffer();
        for (int i = 0; i < 200; ++i)
            add_key_to_buffer(' ');
    }

    static void make_move(move_kind move)
    {
        answer_prompts();
        make_the_move(move);
        reset_key_buffer();
    }

    static void make_the_move(move_kind move)
    {
        switch (move)
        {
        case TO_ABYSS:
            banish(DNGN_ENTER_ABYSS);
            break;
        case TO_PANDEMONIUM:
            // Inside Pandemonium a banishment passes on to another of its levels.
            banish(you.level_type == LEVEL_PANDEMONIUM ? DNGN_TRANSIT_PANDEMONIUM
                                                       : DNGN_ENTER_PANDEMONIUM);
            break;
        case TO_LABYRINTH:
            banish(DNGN_ENTER_LABYRINTH);
            break;
        case TO_HELL:
            banish(DNGN_ENTER_HELL);
            break;
        case OUT_OF_ABYSS:
            banish(DNGN_EXIT_ABYSS);
            break;
        case THROUGH_ABYSS_GATE:
            take_stairs(DNGN_EXIT_ABYSS);
            break;
        }
    }

    // What is wrong with the level the move led to; empty when nothing.
    static std::string arrival_fault(move_kind move, const level_id& before)
    {
        std::string fault;
        if (!failed_levels().empty())
            for (const std::string& place : failed_levels())
                fault += " no level was built for " + place + ";";
        const level_id now = current_level_id();
        switch (move)
        {
        case TO_ABYSS:
            if (now.level_type != LEVEL_ABYSS)
                fault += " not in the Abyss";
            break;
        case TO_PANDEMONIUM:
            if (now.level_type != LEVEL_PANDEMONIUM)
                fault += " not in Pandemonium";
            else if (!has_feature(DNGN_EXIT_PANDEMONIUM) && !has_feature(DNGN_TRANSIT_PANDEMONIUM))
                fault += " a Pandemonium level with no gate";
            break;
        case TO_LABYRINTH:
            if (now.level_type != LEVEL_LABYRINTH)
                fault += " not in a Labyrinth";
            else if (!has_feature(DNGN_ESCAPE_HATCH_UP))
                fault += " a Labyrinth with no way out";
            break;
        case TO_HELL:
            if (!player_in_branch(BRANCH_VESTIBULE_OF_HELL))
                fault += " not in the Vestibule of Hell";
            break;
        case OUT_OF_ABYSS:
        case THROUGH_ABYSS_GATE:
            if (now.level_type != LEVEL_DUNGEON || now.branch != before.branch
                || now.depth != before.depth)
            {
                fault += " not back on " + level_text(before, false, true);
            }
            break;
        }
        if (!in_bounds(you.pos()) || grid_is_solid(grd(you.pos())))
            fault +=
                make_stringf(" the player stands in rock at (%d,%d)", you.pos().x, you.pos().y);
        return fault;
    }

    static bool has_feature(int feat)
    {
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (grd[x][y] == feat)
                    return true;
        return false;
    }

    level_id home;
    int game_count = 0;
    void (*kept_builder)() = nullptr;
};
} // namespace

TEST_F(LevelTransitionTest, EveryWayElsewhereFromEveryKindOfLevel)
{
    const std::vector<std::string> portals = shipped_portals();
    ASSERT_FALSE(portals.empty());

    struct source
    {
        source_kind kind;
        std::string portal;
    };
    std::vector<source> sources = {
        {FROM_BRANCH_LEVEL, ""}, {FROM_PANDEMONIUM, ""}, {FROM_ABYSS, ""}, {FROM_LABYRINTH, ""}};
    for (const std::string& portal : portals)
        sources.push_back({FROM_PORTAL, portal});
    const move_kind moves[] = {TO_ABYSS, TO_PANDEMONIUM, TO_LABYRINTH,
                               TO_HELL,  OUT_OF_ABYSS,   THROUGH_ABYSS_GATE};

    int moves_made = 0;
    for (const int seed : {5101, 5102, 5103})
        for (int branch = 0; branch < NUM_BRANCHES; ++branch)
        {
            start_game(seed, branch);
            ASSERT_TRUE(failed_levels().empty())
                << "seed " << seed << ": " << level_text(home, false, true) << " not built";
            for (const source& from : sources)
                for (const move_kind move : moves)
                {
                    arrive_home();
                    enter_source(from.kind, from.portal);
                    const level_id start = current_level_id();
                    const std::string where = make_stringf("seed %d, %s from %s%s%s, %s", seed,
                                                           level_text(start, false, true).c_str(),
                                                           level_text(home, false, true).c_str(),
                                                           from.portal.empty() ? "" : ", portal ",
                                                           from.portal.c_str(), move_name(move));
                    ASSERT_TRUE(failed_levels().empty()) << where << ": the level to start from "
                                                         << "was not built";
                    // The stairs of an Abyss exit stand only in the Abyss.
                    if (move == THROUGH_ABYSS_GATE && you.level_type != LEVEL_ABYSS)
                        continue;
                    const bool refused = refused_here(move);
                    make_move(move);
                    if (refused)
                    {
                        EXPECT_TRUE(start == current_level_id() && failed_levels().empty())
                            << where << ": went through";
                        continue;
                    }
                    ++moves_made;
                    const std::string fault = arrival_fault(move, home);
                    EXPECT_EQ("", fault) << where;
                    failed_levels().clear();
                }
        }
    RecordProperty("moves_made", moves_made);
}
