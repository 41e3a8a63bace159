// The level change through real level files in a temporary save directory:
// new levels, stored levels coming back as they were left, followers,
// arrival cells and time, visits, and the fatal paths of a bad level file.
#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/files.h"
#include "config/options.h"
#include "dungeon_rules/transit.h"
#include "files/enter_level.h"
#include "files/level_files.h"
#include "files/save_family.h"
#include "files/savefile.h"
#include "files/tags_dungeon.h"
#include "foundation/command_type.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/stuff.h"
#include "game/startup.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "levelgen/mapdef.h"
#include "levelgen/maps.h"
#include "monster_level_fixture.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_rates.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "test_items.h"
#include "world/env.h"
#include "world/los.h"
#include "world/place.h"
#include "world/terrain.h"

namespace
{
int levels_built = 0;

// A lit room with a staircase up at its west end and one down at its east.
void room_builder()
{
    ++levels_built;
    reset_level();
    grd.init(DNGN_ROCK_WALL);
    for (int x = 20; x <= 60; ++x)
        for (int y = 25; y <= 45; ++y)
            grd[x][y] = DNGN_FLOOR;
    grd[22][35] = DNGN_STONE_STAIRS_UP_I;
    grd[58][35] = DNGN_STONE_STAIRS_DOWN_I;
}

// The room, with one placed map that greets the player.
void greeting_room_builder()
{
    room_builder();
    vault_placement place;
    place.map.welcome_messages = {"A cold wind blows."};
    placed_maps.push_back(place);
}

// A Pandemonium level of three rooms: a small one with the exit, a larger
// one behind a closed door from it, and the largest walled in with no way
// out.
void walled_pandemonium_builder()
{
    ++levels_built;
    reset_level();
    grd.init(DNGN_ROCK_WALL);
    auto room = [](int x0, int y0, int x1, int y1)
    {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y)
                grd[x][y] = DNGN_FLOOR;
    };
    room(5, 5, 9, 9);
    grd[7][7] = DNGN_EXIT_PANDEMONIUM;
    room(11, 5, 20, 14);
    grd[10][7] = DNGN_CLOSED_DOOR;
    room(30, 10, 75, 60);
}

std::vector<std::string> all_messages()
{
    flush_pending_message();
    int position = 0;
    return get_recent_messages(position, false, nullptr);
}

std::vector<unsigned char> file_bytes_at(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return {};
    std::vector<unsigned char> out = file_bytes(f);
    fclose(f);
    return out;
}

void write_bytes_at(const std::string& path, const std::vector<unsigned char>& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!data.empty())
        fwrite(data.data(), 1, data.size(), f);
    fclose(f);
}

bool file_exists(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (f)
        fclose(f);
    return f != nullptr;
}

class EnterLevelTest : public MonsterLevelTest
{
protected:
    temp_directory dir{"yorel-levels"};

    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        options.save_dir = dir.path;
        snprintf(you.your_name, sizeof you.your_name, "%s", "Bo");
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        new_level_builder = room_builder;
        levels_built = 0;
        you.game_direction = 0;
        you.your_level = 0;
        enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_NEW_GAME, NUM_LEVEL_AREA_TYPES, -1,
                    BRANCH_MAIN_DUNGEON);
    }
    void TearDown() override
    {
        clear_placed_maps();
        existing_levels.clear();
        transit_followers.clear();
        transit_items.clear();
        new_level_builder = default_builder;
        MonsterLevelTest::TearDown();
    }

    static void go(int stair, int new_depth)
    {
        const int old_depth = you.your_level;
        you.your_level = new_depth;
        enter_level(stair, LOAD_ENTER_LEVEL, LEVEL_DUNGEON, old_depth, BRANCH_MAIN_DUNGEON);
    }

    static inline void (*default_builder)() = new_level_builder;
};

TEST_F(EnterLevelTest, ALevelChangeForgetsTheLastStep)
{
    you.move_to_pos(coord_def(58, 35));
    you.last_step = coord_def(1, 0);
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    EXPECT_EQ(coord_def(0, 0), you.last_step);
    // Also a visit, which moves nobody.
    you.last_step = coord_def(-1, 1);
    const level_id home = current_level_id();
    level_id first = home;
    first.depth = 1;
    run_on_level(first, true, [] { return true; });
    EXPECT_EQ(coord_def(0, 0), you.last_step);
}

TEST_F(EnterLevelTest, TheFirstLevelIsBuiltAtDepthZeroAndStored)
{
    EXPECT_EQ(1, levels_built);
    EXPECT_EQ(0, you.your_level);
    EXPECT_EQ(1, you.game_direction);
    EXPECT_TRUE(is_existing_level(current_level_id()));
    EXPECT_TRUE(file_exists(dir.path + "Bo.01a"));
    EXPECT_FALSE(you.entering_level);
    EXPECT_EQ(0, static_cast<int>(you.entry_stair));
}

TEST_F(EnterLevelTest, DownBuildsANewLevelAndUpReadsTheFirstBackAsItWasLeft)
{
    // A mark on the first level, and the player on its down staircase.
    grd[30][30] = DNGN_STONE_ARCH;
    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    EXPECT_EQ(2, levels_built);
    EXPECT_EQ(coord_def(22, 35), you.pos()) << "arrives on the way back up";
    EXPECT_EQ(DNGN_FLOOR, grd[30][30]);
    EXPECT_TRUE(file_exists(dir.path + "Bo.02a"));

    // Back up: the stored level, not a new one; on its down staircase; and
    // the arrival costs the movement time less the stealth share.
    you.move_to_pos(coord_def(22, 35));
    go(DNGN_STONE_STAIRS_UP_I, 0);
    EXPECT_EQ(2, levels_built);
    EXPECT_EQ(DNGN_STONE_ARCH, grd[30][30]);
    EXPECT_EQ(coord_def(58, 35), you.pos());
    const int cost =
        player_movement_speed() - diminishing_value(player_stealth(), 50, 50, 150, 150) / 10;
    if (cost > 0)
    {
        EXPECT_EQ(cost, you.time_taken);
    }
}

// A dungeon level first built on arrival from a special level (the Abyss's
// exit, a wizard's level travel) is one of the game's levels: coming back
// to it later from another dungeon level reads it, never builds it anew.
TEST_F(EnterLevelTest, ALevelFirstReachedFromTheAbyssIsKeptForLaterVisits)
{
    you.level_type = LEVEL_ABYSS;
    you.your_level = 4;
    you.level_type = LEVEL_DUNGEON;
    enter_level(DNGN_EXIT_ABYSS, LOAD_ENTER_LEVEL, LEVEL_ABYSS, 4, BRANCH_MAIN_DUNGEON);
    EXPECT_EQ(2, levels_built);
    EXPECT_TRUE(is_existing_level(current_level_id()));
    grd[30][30] = DNGN_STONE_ARCH;

    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 5);
    EXPECT_EQ(3, levels_built);
    you.move_to_pos(coord_def(22, 35));
    go(DNGN_STONE_STAIRS_UP_I, 4);
    EXPECT_EQ(3, levels_built) << "the level is read back, not built again";
    EXPECT_EQ(DNGN_STONE_ARCH, grd[30][30]);
    EXPECT_EQ(3, current_place_statistics().levels_seen) << "three levels of the Dungeon seen";
}

// Every arrival in Pandemonium is a random floor cell, but never one from
// which no walk leads to a way out: a closed door is walked through, rock
// is not.
TEST_F(EnterLevelTest, APandemoniumArrivalAlwaysHasAWalkToAnExit)
{
    new_level_builder = walled_pandemonium_builder;
    int behind_door = 0;
    for (int n = 0; n < 30; ++n)
    {
        seed_random(900 + n);
        const int old_level_type = you.level_type;
        you.level_type = LEVEL_PANDEMONIUM;
        enter_level(n == 0 ? DNGN_ENTER_PANDEMONIUM : DNGN_TRANSIT_PANDEMONIUM, LOAD_ENTER_LEVEL,
                    old_level_type, you.your_level, BRANCH_MAIN_DUNGEON);
        EXPECT_LT(you.pos().x, 30) << "walled in at " << you.pos().x << ", " << you.pos().y;
        EXPECT_EQ(DNGN_FLOOR, grd(you.pos()));
        behind_door += you.pos().x > 10;
    }
    EXPECT_EQ(2, levels_built) << "built once, then read back";
    EXPECT_GT(behind_door, 0);
}

// A labyrinth is a new level on every visit, also when it is entered from
// another labyrinth (through an entrance a wizard made there).
TEST_F(EnterLevelTest, ALabyrinthEnteredFromALabyrinthIsAVisitOfItsOwn)
{
    const place_statistics before = level_kind_statistics(LEVEL_LABYRINTH);
    const place_statistics all_before = you.global_statistics;
    you.level_type = LEVEL_LABYRINTH;
    enter_level(DNGN_ENTER_LABYRINTH, LOAD_ENTER_LEVEL, LEVEL_DUNGEON, 0, BRANCH_MAIN_DUNGEON);
    // The way down drops the special level's file, so the next one is built.
    remove_family_file(level_file_name(you.your_name, 0, BRANCH_MAIN_DUNGEON, LEVEL_LABYRINTH, false));
    enter_level(DNGN_ENTER_LABYRINTH, LOAD_ENTER_LEVEL, LEVEL_LABYRINTH, 0, BRANCH_MAIN_DUNGEON);
    EXPECT_EQ(3, levels_built);
    const place_statistics& labyrinths = current_place_statistics();
    EXPECT_EQ(before.num_visits + 2, labyrinths.num_visits);
    EXPECT_EQ(before.levels_seen + 2, labyrinths.levels_seen);
    EXPECT_EQ(all_before.num_visits + 2, you.global_statistics.num_visits);
    EXPECT_EQ(all_before.levels_seen + 2, you.global_statistics.levels_seen);
}

TEST_F(EnterLevelTest, FollowersComeInAChainAndTheRestStayUnflagged)
{
    you.move_to_pos(coord_def(58, 35));
    // Two followers in a line from the player, one more behind a gap.
    monsters& first = put_monster(MONS_GOBLIN, coord_def(57, 35));
    monsters& second = put_monster(MONS_GOBLIN, coord_def(56, 35));
    monsters& cut_off = put_monster(MONS_GOBLIN, coord_def(53, 35));
    for (monsters* m : {&first, &second, &cut_off})
    {
        m->flags |= MF_TAKING_STAIRS;
        m->max_hp = m->hp;
    }
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    int goblins = 0;
    for (const monsters& m : menv)
        goblins += m.type == MONS_GOBLIN;
    EXPECT_EQ(2, goblins) << "the chain follows onto the new level";

    // Back on the first level the one left behind is there (it may have
    // taken a step on the level's catch-up turns), unflagged.
    go(DNGN_STONE_STAIRS_UP_I, 0);
    const monsters* left_behind = nullptr;
    for (const monsters& m : menv)
        if (m.type == MONS_GOBLIN && m.alive())
            left_behind = &m;
    ASSERT_NE(nullptr, left_behind);
    EXPECT_EQ(0u, left_behind->flags & MF_TAKING_STAIRS);
}

TEST_F(EnterLevelTest, AFollowerLeavesPlayAsEveryRemovedMonsterDoes)
{
    you.move_to_pos(coord_def(58, 35));
    // A singer who follows down the stairs lets go of the player as she
    // leaves the level, as any monster taken out of play does.
    monsters& singer = put_monster(MONS_MERMAID, coord_def(57, 35));
    singer.flags |= MF_TAKING_STAIRS;
    singer.max_hp = singer.hp;
    you.mesmerisers = {monster_index(singer)};
    you.duration[DUR_MESMERISED] = 5;
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    EXPECT_TRUE(you.mesmerisers.empty());
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);
    int mermaids = 0;
    for (const monsters& m : menv)
        mermaids += m.type == MONS_MERMAID && m.alive();
    EXPECT_EQ(1, mermaids) << "she still follows onto the new level";
}

// A follower is only in transit: its leaving is no death. Boris stays
// placed (no second one can be made while he travels), both ways.
TEST_F(EnterLevelTest, BorisFollowingDownAndBackUpStaysPlaced)
{
    const bool kept = you.uniques_placed[MONS_BORIS];
    you.uniques_placed[MONS_BORIS] = true;
    const auto follow_with_boris = [&](const coord_def& stair, int to_depth)
    {
        you.move_to_pos(stair);
        monsters* boris = nullptr;
        for (monsters& m : menv)
            if (m.type == MONS_BORIS && m.alive())
                boris = &m;
        if (!boris)
            boris = &put_monster(MONS_BORIS, stair + coord_def(-1, 0));
        else if (grid_distance(boris->pos(), stair) > 1)
            boris->move_to_pos(stair + coord_def(stair.x > 40 ? -1 : 1, 0));
        boris->flags |= MF_TAKING_STAIRS;
        boris->max_hp = boris->hp;
        go(grd(stair), to_depth);
        int found = 0;
        for (const monsters& m : menv)
            found += m.type == MONS_BORIS && m.alive();
        EXPECT_EQ(1, found) << "he arrives with the player at depth " << to_depth;
        EXPECT_TRUE(you.uniques_placed[MONS_BORIS]) << "at depth " << to_depth;
    };
    follow_with_boris(coord_def(58, 35), 1);
    follow_with_boris(coord_def(22, 35), 0);
    you.uniques_placed[MONS_BORIS] = kept;
}

// A royal jelly following the player from level to level of the Slime Pits
// sets off none of what its death does: going down into the sixth level the
// fifth keeps its stone walls and nothing oozes; fleeing up from the sixth,
// each level is stored under its own name and read back as it was left.
TEST_F(EnterLevelTest, ARoyalJellyFollowingThroughTheSlimePitsLeavesTheWallsAlone)
{
    const int top = branch_absolute_depth(BRANCH_SLIME_PITS, 0);
    const auto to = [&](int stair, int slime_depth)
    {
        const int old_depth = you.your_level;
        const int old_branch = you.branch;
        you.branch = BRANCH_SLIME_PITS;
        you.your_level = top + slime_depth;
        enter_level(stair, LOAD_ENTER_LEVEL, LEVEL_DUNGEON, old_depth, old_branch);
    };
    const auto jelly_follows = [&](const coord_def& stair)
    {
        you.move_to_pos(stair);
        monsters& jelly =
            put_monster(MONS_ROYAL_JELLY, stair + coord_def(stair.x > 40 ? -1 : 1, 0));
        jelly.flags |= MF_TAKING_STAIRS;
        jelly.behaviour = BEH_SLEEP;
    };
    const auto clear_jellies = []
    {
        for (monsters& m : menv)
            if (m.type == MONS_ROYAL_JELLY && m.alive())
                monster_cleanup(m);
    };
    const coord_def fifth_mark(30, 30), sixth_mark(31, 31);

    to(DNGN_STONE_STAIRS_DOWN_I, 5);
    grd(fifth_mark) = DNGN_STONE_WALL;
    jelly_follows(coord_def(58, 35));
    // A stone wall in sight beside the stairs: a jelly's death on the way
    // into its level would show the colour oozing out of it (or, without
    // one in sight, the vibration).
    const coord_def wall_in_sight(58, 34);
    grd(wall_in_sight) = DNGN_STONE_WALL;
    update_player_los();
    ASSERT_TRUE(player_sees_cell(wall_in_sight));
    clear_message_history();
    to(DNGN_STONE_STAIRS_DOWN_I, 6);
    for (const char* cleared : {"Suddenly, all colour oozes out of the stone walls.",
                                "You feel a strange vibration for a moment."})
        EXPECT_THAT(all_messages(), testing::Not(testing::Contains(cleared)));
    grd(sixth_mark) = DNGN_STONE_WALL;
    clear_jellies();

    jelly_follows(coord_def(22, 35));
    to(DNGN_STONE_STAIRS_UP_I, 5);
    EXPECT_EQ(DNGN_STONE_WALL, grd(fifth_mark)) << "the fifth level as it was left";
    EXPECT_EQ(DNGN_FLOOR, grd(sixth_mark)) << "not the sixth under the fifth's name";
    clear_jellies();

    you.move_to_pos(coord_def(58, 35));
    to(DNGN_STONE_STAIRS_DOWN_I, 6);
    EXPECT_EQ(DNGN_STONE_WALL, grd(sixth_mark)) << "the sixth keeps its walls";
    EXPECT_EQ(DNGN_FLOOR, grd(fifth_mark));
    you.branch = BRANCH_MAIN_DUNGEON;
}

TEST_F(EnterLevelTest, WeakGhostsFadeAndThrallsStayBehind)
{
    you.move_to_pos(coord_def(58, 35));
    monsters& ghost = put_monster(MONS_PLAYER_GHOST, coord_def(57, 34));
    ghost.max_hp = 20;
    ghost.hp = 10; // exactly half stays
    monsters& weak = put_monster(MONS_PLAYER_GHOST, coord_def(57, 36));
    weak.max_hp = 20;
    weak.hp = 9;
    monsters& thrall = put_monster(MONS_SMALL_ZOMBIE, coord_def(59, 35), ATT_FRIENDLY);
    update_player_los();
    ASSERT_TRUE(monster_is_peaceful(thrall));
    ASSERT_FALSE(monster_is_not_mindless(thrall));
    ASSERT_EQ(monster_index(thrall), mgrd[59][35]);
    gather_followers();
    const std::vector<std::string> said = all_messages();
    EXPECT_EQ(1, std::count(said.begin(), said.end(), "The ghost fades into the shadows."));
    EXPECT_THAT(said, testing::Contains("Your mindless thrall stays behind."));
    EXPECT_EQ(coord_def(57, 34), ghost.pos());
    EXPECT_NE(coord_def(57, 36), weak.pos());
}

TEST_F(EnterLevelTest, ANewLevelGreetsWithItsMapsAndAStoredOneDoesNot)
{
    new_level_builder = greeting_room_builder;
    you.move_to_pos(coord_def(58, 35));
    clear_message_history();
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    std::vector<std::string> said = all_messages();
    EXPECT_EQ(1, std::count(said.begin(), said.end(), "A cold wind blows."));

    go(DNGN_STONE_STAIRS_UP_I, 0);
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    said = all_messages();
    EXPECT_EQ(1, std::count(said.begin(), said.end(), "A cold wind blows."))
        << "the stored level does not greet again";
}

TEST_F(EnterLevelTest, ItemsLeftInALabyrinthAreLostWithIt)
{
    // A rune once carried, dropped in a labyrinth, no longer counts.
    you.level_type = LEVEL_LABYRINTH;
    item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, ISFLAG_COUNTED);
    rune.plus = 50;
    rune.quantity = 1;
    ASSERT_TRUE(move_item_to_cell(rune, coord_def(30, 30)));
    you.attribute[ATTR_DEMONIC_RUNES_HELD] = 2;
    you.level_type = LEVEL_DUNGEON;
    enter_level(DNGN_ESCAPE_HATCH_DOWN, LOAD_ENTER_LEVEL, LEVEL_LABYRINTH, 0, BRANCH_MAIN_DUNGEON);
    EXPECT_EQ(1, you.attribute[ATTR_DEMONIC_RUNES_HELD]);

    // Leaving an ordinary level loses nothing.
    ASSERT_TRUE(move_item_to_cell(rune, coord_def(30, 30)));
    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    EXPECT_EQ(1, you.attribute[ATTR_DEMONIC_RUNES_HELD]);
}

TEST_F(EnterLevelTest, RepelledStairsSlideAwayOnArrivalUntilTheySettle)
{
    int slid = 0, settled = 0;
    for (int trip = 0; trip < 24; ++trip)
    {
        you.duration[DUR_REPEL_STAIRS_CLIMB] = 100;
        you.duration[DUR_REPEL_STAIRS_MOVE] = 0;
        clear_message_history();
        const bool down = trip % 2 == 0;
        you.move_to_pos(coord_def(down ? 58 : 22, 35));
        go(down ? DNGN_STONE_STAIRS_DOWN_I : DNGN_STONE_STAIRS_UP_I, down ? 1 : 0);
        const std::vector<std::string> said = all_messages();
        for (const std::string& text : said)
        {
            if (text.find("slides away from you right after you") != std::string::npos)
            {
                ++slid;
                EXPECT_EQ(0u, text.find("The ")) << text;
                EXPECT_EQ(CMD_NO_CMD, grid_stair_direction(grd(you.pos())))
                    << "the staircase left the player's cell";
            }
            if (text.find("settles down.") != std::string::npos)
            {
                ++settled;
                EXPECT_EQ(0, you.duration[DUR_REPEL_STAIRS_CLIMB]);
            }
        }
    }
    EXPECT_GT(slid, 0);
    EXPECT_GT(settled, 0);
    EXPECT_LT(slid, 24);
}

TEST_F(EnterLevelTest, ThePendingSwapBackIsForgottenOnArrival)
{
    // Paralysed, the swap back cannot happen; arriving in the normal form
    // forgets it all the same.
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 3;
    you.duration[DUR_PARALYSIS] = 5;
    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    EXPECT_EQ(0, you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED]);
    you.duration[DUR_PARALYSIS] = 0;
}

TEST_F(EnterLevelTest, ArrivalFeatureTable)
{
    const struct
    {
        int taken, old_type, searched;
        bool nearest;
    } cases[] = {
        {DNGN_EXIT_PANDEMONIUM, LEVEL_PANDEMONIUM, DNGN_ENTER_PANDEMONIUM, false},
        {DNGN_EXIT_ABYSS, LEVEL_ABYSS, DNGN_ENTER_ABYSS, false},
        {DNGN_EXIT_HELL, LEVEL_DUNGEON, DNGN_ENTER_HELL, true},
        {DNGN_ESCAPE_HATCH_DOWN, LEVEL_LABYRINTH, DNGN_EXIT_PORTAL_VAULT, true},
        {DNGN_ESCAPE_HATCH_DOWN, LEVEL_DUNGEON, DNGN_ESCAPE_HATCH_UP, true},
        {DNGN_STONE_STAIRS_UP_I, LEVEL_DUNGEON, DNGN_STONE_STAIRS_DOWN_I, true},
        {110, LEVEL_DUNGEON, 130, true},
        {149, LEVEL_DUNGEON, 129, true},
        {DNGN_ENTER_PORTAL_VAULT, LEVEL_DUNGEON, DNGN_STONE_ARCH, true},
        {DNGN_ENTER_LABYRINTH, LEVEL_DUNGEON, DNGN_ENTER_LABYRINTH, true},
        {DNGN_FLOOR, LEVEL_DUNGEON, DNGN_FLOOR, false},
    };
    for (const auto& c : cases)
    {
        bool nearest = !c.nearest;
        EXPECT_EQ(c.searched, arrival_feature(c.taken, c.old_type, nearest)) << c.taken;
        EXPECT_EQ(c.nearest, nearest) << c.taken;
    }
}

bool count_visit()
{
    static int visits;
    return ++visits < 0;
}

bool mark_level()
{
    grd[40][40] = DNGN_STONE_ARCH;
    return you.your_level == 1;
}

TEST_F(EnterLevelTest, AVisitChangesTheVisitedLevelAndLeavesTheCurrentOne)
{
    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    go(DNGN_STONE_STAIRS_UP_I, 0);
    const coord_def here = you.pos();
    level_id deeper = current_level_id();
    deeper.depth = 2;
    EXPECT_TRUE(run_on_level(deeper, true, mark_level));
    EXPECT_EQ(0, you.your_level);
    EXPECT_EQ(DNGN_FLOOR, grd[40][40]);
    EXPECT_EQ(here, you.pos());
    EXPECT_EQ(2, levels_built);

    // The mark was stored with the visited level.
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    EXPECT_EQ(DNGN_STONE_ARCH, grd[40][40]);

    // Every level: the callback on both, and the current level comes back.
    grd[40][40] = DNGN_FLOOR;
    EXPECT_TRUE(run_on_every_level(mark_level));
    EXPECT_EQ(1, you.your_level);
    EXPECT_EQ(DNGN_STONE_ARCH, grd[40][40]);
    EXPECT_FALSE(run_on_every_level(count_visit));
}

TEST_F(EnterLevelTest, AVisitToALevelWithoutAFileFailsItsAssertion)
{
    level_id nowhere = current_level_id();
    nowhere.depth = 5;
    EXPECT_DEATH(run_on_level(nowhere, true, count_visit), "is_existing_level");
    existing_levels.insert(nowhere);
    EXPECT_DEATH(run_on_level(nowhere, true, count_visit), "load_mode != LOAD_VISITOR");
}

TEST_F(EnterLevelTest, BadLevelFilesEndTheGame)
{
    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    const std::string first = dir.path + "Bo.01a";
    std::vector<unsigned char> stored = file_bytes_at(first);
    ASSERT_GT(stored.size(), 20u);

    // Wrong version bytes.
    std::vector<unsigned char> wrong = stored;
    wrong[0] = 4;
    write_bytes_at(first, wrong);
    EXPECT_EXIT(go(DNGN_STONE_STAIRS_UP_I, 0), testing::ExitedWithCode(255),
                testing::HasSubstr("Level file is invalid."));
    EXPECT_EXIT(
        go(DNGN_STONE_STAIRS_UP_I, 0), testing::ExitedWithCode(255),
        testing::ContainsRegex("\\(" + test_temp_base() + "yorel-levels-[^/]*/Bo\\.01a\\)"));

    // Bytes after the last tag that make no tag.
    std::vector<unsigned char> trailing = stored;
    trailing.insert(trailing.end(), {0xFF, 0xFF, 0, 0, 0, 1, 0});
    write_bytes_at(first, trailing);
    EXPECT_EXIT(go(DNGN_STONE_STAIRS_UP_I, 0), testing::ExitedWithCode(255), testing::_);

    // Cut copies end the game cleanly, never crash. (A file cut inside its
    // last tag, the tiles, is read: that tag is rebuilt.)
    for (size_t cut : {size_t(1), size_t(7), stored.size() / 3})
    {
        write_bytes_at(first, std::vector<unsigned char>(stored.begin(), stored.begin() + cut));
        EXPECT_EXIT(go(DNGN_STONE_STAIRS_UP_I, 0), testing::ExitedWithCode(255), testing::_) << cut;
    }
}

// A refused destination ends the game with the level being left as the last
// save had it: its new state is written beside its file and put in place only
// once the destination has been read.
TEST_F(EnterLevelTest, ARefusedDestinationLeavesTheOldLevelAsItWas)
{
    // The children of these death tests share this test's directory.
    const std::string kept_style = testing::GTEST_FLAG(death_test_style);
    testing::GTEST_FLAG(death_test_style) = "fast";
    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    const std::string upper = dir.path + "Bo.01a";
    const std::string lower = dir.path + "Bo.02a";
    const std::vector<unsigned char> lower_before = file_bytes_at(lower);
    ASSERT_FALSE(lower_before.empty());

    grd[30][30] = DNGN_STONE_ARCH; // play on the lower level since its save
    write_bytes_at(upper, {5, 16, 0xFF, 0xFF, 0xFF});
    EXPECT_EXIT(go(DNGN_STONE_STAIRS_UP_I, 0), testing::ExitedWithCode(255),
                testing::HasSubstr("Damaged file: " + upper));
    EXPECT_EQ(lower_before, file_bytes_at(lower));

    // A destination that reads well puts the new state in place.
    you.your_level = 1;
    write_level_file(0, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
    grd[30][30] = DNGN_STONE_ARCH;
    go(DNGN_STONE_STAIRS_UP_I, 0);
    EXPECT_NE(lower_before, file_bytes_at(lower));
    EXPECT_FALSE(file_exists(lower + ".pending"));
    testing::GTEST_FLAG(death_test_style) = kept_style;
}

// A game saved during a level change is restored by entering its level again
// with no old level: nothing but that level's file is written.
TEST_F(EnterLevelTest, ARestoreDuringALevelChangeStoresNoOldLevel)
{
    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    const auto files = [&]
    {
        std::vector<std::string> names = list_directory_files(dir.path);
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();
    // A game saved while entering this level is restored: start-up finishes
    // the entry, with no level being left.
    you.entering_level = true;
    you.entry_stair = DNGN_STONE_STAIRS_DOWN_I;
    enter_first_level(false);
    EXPECT_EQ(before, files());
    EXPECT_FALSE(file_exists(dir.path + "Bo.256a"));
}

TEST_F(EnterLevelTest, AnUnwritableLevelFileEndsTheGameNamingIt)
{
    options.save_dir = dir.path + "missing/";
    // The child of the death test has a directory of its own.
    EXPECT_EXIT(write_level_file(0, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON),
                testing::ExitedWithCode(255),
                testing::ContainsRegex("Unable to open \"" + test_temp_base()
                                       + "yorel-levels-[^/]*/missing/Bo\\.01a\" "
                                         "for writing: "));
}

// A restored game whose current level file is gone gets a new level, says
// so, and puts the player on floor, not in the new level's rock.
TEST_F(EnterLevelTest, AMissingLevelFileOfARestoredGameIsBuiltAnewAndSaidSo)
{
    std::remove((dir.path + "Bo.01a").c_str());
    you.move_to_pos(coord_def(5, 5));
    const int built = levels_built;
    enter_level(DNGN_STONE_STAIRS_DOWN_I, LOAD_RESTORED_GAME, LEVEL_DUNGEON, -1,
                BRANCH_MAIN_DUNGEON);
    EXPECT_EQ(built + 1, levels_built);
    EXPECT_EQ(DNGN_FLOOR, grd(you.pos()));
    EXPECT_EQ(coord_def(20, 25), you.pos());
    // The message window wraps a long path onto a second line: the lines
    // are read as one text.
    std::string said;
    for (const std::string& line : all_messages())
        said += line + " ";
    EXPECT_NE(std::string::npos, said.find("The level file " + dir.path + "Bo.01a was missing"))
        << said;
}

TEST_F(EnterLevelTest, TheFirstTagOfAStoredLevelIsReadAlone)
{
    grd[30][30] = DNGN_STONE_ARCH;
    write_level_file(0, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
    grd[30][30] = DNGN_FLOOR;
    EXPECT_TRUE(load_level_tag_only(BRANCH_MAIN_DUNGEON, 0));
    EXPECT_EQ(DNGN_STONE_ARCH, grd[30][30]);
    EXPECT_FALSE(load_level_tag_only(BRANCH_MAIN_DUNGEON, 7));

    // Another major version: false, and the level is untouched.
    std::vector<unsigned char> stored = file_bytes_at(dir.path + "Bo.01a");
    stored[0] = 6;
    write_bytes_at(dir.path + "Bo.01a", stored);
    grd[30][30] = DNGN_FLOOR;
    EXPECT_FALSE(load_level_tag_only(BRANCH_MAIN_DUNGEON, 0));
    EXPECT_EQ(DNGN_FLOOR, grd[30][30]);

    // Cut short inside the first tag: the half-read tag is not a success.
    write_level_file(0, LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON);
    stored = file_bytes_at(dir.path + "Bo.01a");
    stored.resize(40);
    write_bytes_at(dir.path + "Bo.01a", stored);
    EXPECT_FALSE(load_level_tag_only(BRANCH_MAIN_DUNGEON, 0));

    // A FIFO in the level's place is not waited on.
    std::remove((dir.path + "Bo.01a").c_str());
    ASSERT_EQ(0, mkfifo((dir.path + "Bo.01a").c_str(), 0600));
    alarm(20); // a wait would never end
    EXPECT_FALSE(load_level_tag_only(BRANCH_MAIN_DUNGEON, 0));
    alarm(0);
}

} // namespace

// Leaving the god of cards unmarks the decks on every stored level and in
// the pack.
TEST_F(EnterLevelTest, LeavingTheGodOfCardsUnmarksEveryDeck)
{
    auto marked_deck = []
    {
        item_record deck = make_item(OBJ_MISCELLANY, MISC_DECK_OF_WONDERS);
        deck.plus = 3;
        init_deck(deck);
        for (int i = 0; i < 3; ++i)
            set_card_and_flags(deck, i, CARD_FOCUS, CARD_MARKED | CARD_SEEN);
        deck.props["num_marked"] = static_cast<int8_t>(3);
        return deck;
    };
    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    mitm[3] = marked_deck();
    mitm[3].pos = coord_def(40, 40);
    mitm[3].link = NON_ITEM;
    igrd[40][40] = 3;
    you.move_to_pos(coord_def(22, 35));
    go(DNGN_STONE_STAIRS_UP_I, 0);
    you.inv[5] = marked_deck();
    you.inv[5].pos = ITEM_IN_INVENTORY;
    you.inv[5].link = 5;

    you.religion = GOD_ROVIRAV_EZIDI;
    abandon_religion(GOD_NO_GOD);
    EXPECT_THAT(all_messages(), testing::Contains("You hear Rovirav Ezidi chuckle."));
    EXPECT_EQ(0, you.inv[5].props["num_marked"].get_byte());
    EXPECT_FALSE(top_card_is_marked(you.inv[5]));
    you.inv[5].clear();

    you.move_to_pos(coord_def(58, 35));
    go(DNGN_STONE_STAIRS_DOWN_I, 1);
    ASSERT_TRUE(is_deck(mitm[3]));
    EXPECT_EQ(0, mitm[3].props["num_marked"].get_byte());
    for (int i = 0; i < 3; ++i)
    {
        uint8_t flags = 0;
        get_card_and_flags(mitm[3], i, flags);
        EXPECT_EQ(CARD_SEEN, flags);
    }
}
