// The dungeon-knowledge tag: its layout for an empty game, a populated round
// trip, the place records' slots and precision, and damaged input.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dungeon_rules/annotations.h"
#include "dungeon_rules/overmap.h"
#include "files/savefile.h"
#include "files/tags_dungeon.h"
#include "foundation/tags.h"
#include "levelgen/level_connectivity.h"
#include "player/player.h"
#include "temp_files.h"
#include "world/branch.h"

typedef std::vector<unsigned char> bytes;

namespace
{
level_id level(int branch, int depth, int level_type = LEVEL_DUNGEON)
{
    level_id id;
    id.branch = branch;
    id.depth = depth;
    id.level_type = level_type;
    return id;
}

// The branch table, the existing levels, the overview and the stair
// connectivity are globals of their own; each test puts them back.
class DungeonTagTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < NUM_BRANCHES; ++i)
        {
            saved_start[i] = branches[i].start_depth;
            saved_flags[i] = branches[i].branch_flags;
            saved_connectivity[i] = level_connectivity[i];
            level_connectivity[i].clear();
        }
        saved_levels = existing_levels;
        existing_levels.clear();
        clear_overview();
    }
    void TearDown() override
    {
        for (int i = 0; i < NUM_BRANCHES; ++i)
        {
            branches[i].start_depth = saved_start[i];
            branches[i].branch_flags = saved_flags[i];
            level_connectivity[i] = saved_connectivity[i];
        }
        existing_levels = saved_levels;
        clear_overview();
    }

    static bytes write_tag()
    {
        bytes buf;
        tag_writer th(&buf);
        write_player_dungeon_tag(th);
        return buf;
    }

    // Reads into a fresh game state; false when the reader was damaged.
    static bool read_tag(const bytes& buf)
    {
        reset_player();
        existing_levels.clear();
        clear_overview();
        for (auto& branch : level_connectivity)
            branch.clear();
        tag_reader th(&buf);
        read_player_dungeon_tag(th, 16);
        return !th.damaged();
    }

    static place_statistics visited(int level_type, int branch, int visits)
    {
        place_statistics s;
        s.level_type = level_type;
        s.branch = branch;
        s.num_visits = visits;
        s.levels_seen = visits;
        s.exp_gained = 40;
        s.mon_kills[2] = 3;
        s.turns_total = 30;
        s.turns_explore = 10;
        s.turns_resting = 20;
        s.elapsed_total = 300.5;
        s.elapsed_explore = 100.25;
        s.elapsed_resting = 200.25;
        return s;
    }

    static void populate()
    {
        you.uniques_placed[0] = true;
        you.uniques_placed[NUM_MONSTER_TYPES - 1] = true;
        branches[BRANCH_LAIR].start_depth = 11;
        branches[BRANCH_SWAMP].branch_flags = BFLAG_ISLANDED | BFLAG_HAS_ORB;
        existing_levels = {level(BRANCH_MAIN_DUNGEON, 1), level(BRANCH_LAIR, 3)};
        known_branch_entries[BRANCH_LAIR] = level(BRANCH_MAIN_DUNGEON, 11);
        known_altars[level_position{level(BRANCH_MAIN_DUNGEON, 2), coord_def(10, 11)}] = GOD_ZIN;
        known_vault_names[level_position{level(BRANCH_MAIN_DUNGEON, 3), coord_def(5, 6)}] = "sewer";
        known_vault_colours[level_position{level(BRANCH_MAIN_DUNGEON, 3), coord_def(5, 6)}] = 200;
        store_level_annotation("careful", level(BRANCH_MAIN_DUNGEON, 4));
        you.global_statistics = visited(-1, -1, 3);
        you.branch_statistics[BRANCH_SWAMP] = visited(LEVEL_DUNGEON, BRANCH_SWAMP, 2);
        you.level_type_statistics[LEVEL_ABYSS - 1] = visited(LEVEL_ABYSS, -1, 4);
        you.used_unique_map_tags = {"uniq_altar", "uniq_lair"};
        you.used_unique_map_names = {"entry_hall"};
        resize_level_connectivity();
        level_connectivity[BRANCH_MAIN_DUNGEON][0].region[1] = -1;
        level_connectivity[BRANCH_LAIR][9].connected[2] = false;
    }

    int saved_start[NUM_BRANCHES];
    unsigned int saved_flags[NUM_BRANCHES];
    std::vector<stair_connectivity> saved_connectivity[NUM_BRANCHES];
    std::set<level_id> saved_levels;
};

// Fields as written by an empty game: where each part starts.
const size_t BRANCH_ROWS = 2 + NUM_MONSTER_TYPES;
const size_t EXISTING = BRANCH_ROWS + 1 + NUM_BRANCHES * 8;
const size_t OVERVIEW = EXISTING + 4;
const size_t PLACE_RECORD = 15 * 4 + 6 * 4;
const size_t GLOBAL_PLACE = OVERVIEW + 8 * 4;
const size_t PLACE_COUNT = GLOBAL_PLACE + PLACE_RECORD;
const size_t MAP_SETS = PLACE_COUNT + 2 + 24 * PLACE_RECORD;
const size_t CONNECTIVITY = MAP_SETS + 8;
} // namespace

TEST_F(DungeonTagTest, LayoutOfAnEmptyGame)
{
    const bytes buf = write_tag();
    EXPECT_EQ(bytes(buf.begin(), buf.begin() + 2), (bytes{0x01, 0xCE}));
    EXPECT_EQ(buf[BRANCH_ROWS], NUM_BRANCHES);
    // The Temple's start depth 5, then its flags.
    EXPECT_EQ(bytes(buf.begin() + BRANCH_ROWS + 9, buf.begin() + BRANCH_ROWS + 17),
              (bytes{0, 0, 0, 5, 0, 0, 0, 0}));
    // No level, and each of the eight overview maps a single long 0.
    EXPECT_EQ(bytes(buf.begin() + EXISTING, buf.begin() + GLOBAL_PLACE), bytes(36, 0));
    // The global record starts with level type and branch -1.
    EXPECT_EQ(bytes(buf.begin() + GLOBAL_PLACE, buf.begin() + GLOBAL_PLACE + 8), bytes(8, 0xFF));
    EXPECT_EQ(bytes(buf.begin() + PLACE_COUNT, buf.begin() + PLACE_COUNT + 2), (bytes{0, 24}));
    EXPECT_EQ(bytes(buf.begin() + MAP_SETS, buf.begin() + CONNECTIVITY), bytes(8, 0));
    // Twenty empty branches of connectivity.
    EXPECT_EQ(buf.size(), CONNECTIVITY + 20 * 4);
}

TEST_F(DungeonTagTest, RoundTripsEveryRecord)
{
    populate();
    const bytes buf = write_tag();
    ASSERT_TRUE(read_tag(buf));
    EXPECT_TRUE(you.uniques_placed[NUM_MONSTER_TYPES - 1]);
    EXPECT_FALSE(you.uniques_placed[1]);
    EXPECT_EQ(branches[BRANCH_LAIR].start_depth, 11);
    EXPECT_TRUE(is_existing_level(level(BRANCH_LAIR, 3)));
    EXPECT_EQ(known_vault_colours.begin()->second, 200);
    EXPECT_EQ(known_altars.begin()->second, GOD_ZIN);
    EXPECT_EQ(you.branch_statistics[BRANCH_SWAMP].num_visits, 2);
    EXPECT_EQ(you.level_type_statistics[LEVEL_ABYSS - 1].num_visits, 4);
    EXPECT_EQ(you.global_statistics.elapsed_total, 300.5);
    EXPECT_EQ(you.used_unique_map_tags.count("uniq_lair"), 1u);
    EXPECT_EQ(level_connectivity[BRANCH_MAIN_DUNGEON][0].region[1], -1);
    EXPECT_FALSE(level_connectivity[BRANCH_LAIR][9].connected[2]);
    EXPECT_EQ(level_connectivity[BRANCH_LAIR].size(), 10u);
    EXPECT_EQ(write_tag(), buf);
}

TEST_F(DungeonTagTest, ValuesAsTheFileCanHoldThem)
{
    populate();
    store_level_annotation(std::string(1200, 'a'), level(BRANCH_MAIN_DUNGEON, 5));
    you.branch_statistics[BRANCH_SWAMP].elapsed_total = 0.1;
    you.branch_statistics[BRANCH_SWAMP].elapsed_explore = 0.1;
    you.branch_statistics[BRANCH_SWAMP].elapsed_resting = 0;
    bytes buf = write_tag();
    // A unique flag of 2 counts as placed.
    buf[2 + 5] = 2;
    ASSERT_TRUE(read_tag(buf));
    EXPECT_TRUE(you.uniques_placed[5]);
    EXPECT_EQ(annotations_by_level[level(BRANCH_MAIN_DUNGEON, 5)], std::string(999, 'a'));
    EXPECT_EQ(you.branch_statistics[BRANCH_SWAMP].elapsed_total, static_cast<double>(0.1f));
}

// More unique flags than monster types are read and dropped.
TEST_F(DungeonTagTest, ExtraUniqueFlagsAreSkipped)
{
    populate();
    bytes buf = write_tag();
    buf[0] = static_cast<unsigned char>((NUM_MONSTER_TYPES + 1) >> 8); // one flag more
    buf[1] = static_cast<unsigned char>((NUM_MONSTER_TYPES + 1) & 0xFF);
    buf.insert(buf.begin() + 2 + NUM_MONSTER_TYPES, 1);
    ASSERT_TRUE(read_tag(buf));
    EXPECT_TRUE(you.uniques_placed[NUM_MONSTER_TYPES - 1]);
    EXPECT_EQ(branches[BRANCH_LAIR].start_depth, 11);
}

TEST_F(DungeonTagTest, DamagedTagsAreRefused)
{
    const bytes empty = write_tag();
    const size_t global_type = GLOBAL_PLACE + 3;
    const size_t first_place = PLACE_COUNT + 2;
    const struct
    {
        const char* what;
        size_t at;
        unsigned char value;
    } cases[] = {
        {"21 branch rows", BRANCH_ROWS, 21},
        {"a negative branch count", BRANCH_ROWS, 0xFF},
        {"a start depth of -2", BRANCH_ROWS + 4, 0xFE},
        {"a level count beyond the bytes", EXISTING + 1, 0x10},
        {"a global record that is not", global_type, 0},
        {"25 place records", PLACE_COUNT + 1, 25},
        {"a place of branch 255", first_place + 7, 0xFF},
        {"a place with visits and no level seen", first_place + 8 + 3, 1},
        {"connectivity beyond the bytes", CONNECTIVITY + 2, 1},
    };
    for (const auto& c : cases)
    {
        bytes bad = empty;
        bad[c.at] = c.value;
        EXPECT_FALSE(read_tag(bad)) << c.what;
    }

    // A level that no branch has.
    populate();
    const bytes good = write_tag();
    bytes bad = good;
    ASSERT_EQ(bad[EXISTING + 4], BRANCH_MAIN_DUNGEON);
    bad[EXISTING + 4] = NUM_BRANCHES;
    EXPECT_FALSE(read_tag(bad));
    bad = good;
    bad[EXISTING + 8] = 28; // the Dungeon has 27 levels
    EXPECT_FALSE(read_tag(bad));

    for (size_t len = 0; len < good.size(); len += 5)
        EXPECT_FALSE(read_tag(bytes(good.begin(), good.begin() + len))) << len;
}

// Bytes in memory take the unique flags, levels and place records whole; a
// file, and a record cut short, read them number by number. Both must find
// the same damage, and leave the same records when there is none. (Changed
// counts are not tried on a file: it has no size to bound them by.)
TEST_F(DungeonTagTest, BytesInMemoryAndAFileReadTheSameRecords)
{
    populate();
    existing_levels.insert({level(BRANCH_ORCISH_MINES, 2), level(BRANCH_MAIN_DUNGEON, 9)});
    you.used_unique_map_tags.insert("uniq_a_tag_longer_than_a_short_text");
    const bytes good = write_tag();

    const auto read_from = [](tag_reader& th)
    {
        reset_player();
        existing_levels.clear();
        clear_overview();
        for (auto& branch : level_connectivity)
            branch.clear();
        read_player_dungeon_tag(th, 16);
        return std::make_pair(th.damaged(), write_tag());
    };
    const auto compare = [&](const bytes& data, const std::string& what)
    {
        tag_reader in_memory(&data);
        const auto a = read_from(in_memory);
        FILE* f = file_with(data);
        tag_reader from_file(f);
        const auto b = read_from(from_file);
        fclose(f);
        // A file has no size to check a count against, so what a damaged
        // read leaves behind may differ; the reader refuses it either way.
        EXPECT_EQ(a.first, b.first) << what;
        if (!a.first)
        {
            EXPECT_EQ(a.second, b.second) << what;
        }
        return a.first;
    };

    EXPECT_FALSE(compare(good, "whole"));
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_TRUE(compare(bytes(good.begin(), good.begin() + cut), "cut " + std::to_string(cut)));
}

// The sets of the tag read over sets that already hold elements (as a
// second load does: the same ones, some more or fewer, others) come out as
// they do read over empty ones and from a file, field for field: the texts
// at the length limit and past it, a special level whose held id differs in
// its branch and depth, and every cut (a set the read does not reach keeps
// what it held).
TEST_F(DungeonTagTest, SetsReadOverHeldElementsAsOverEmptyOnes)
{
    populate();
    existing_levels.insert(level(BRANCH_ORCISH_MINES, 2));
    existing_levels.insert(level(BRANCH_MAIN_DUNGEON, 1, LEVEL_ABYSS));
    you.used_unique_map_tags.insert(std::string(999, 'k'));
    you.used_unique_map_tags.insert(std::string(1000, 'm'));
    you.used_unique_map_names.insert("a_name_longer_than_fifteen_bytes");
    const bytes good = write_tag();
    // Where the sets' counts start: the levels after the branch rows, the
    // tags (the first of them 999 'k's) before the names.
    const size_t levels_at = BRANCH_ROWS + 1 + 8 * NUM_BRANCHES;
    const bytes tags_head = {0, 0, 0, 4, 0x03, 0xe7, 'k'};
    const size_t tags_at = static_cast<size_t>(
        std::search(good.begin(), good.end(), tags_head.begin(), tags_head.end()) - good.begin());
    ASSERT_LT(tags_at, good.size());

    struct outcome
    {
        bool damaged;
        // Each level's three fields: a set of ids finds two special levels
        // of one kind equal.
        std::vector<std::vector<int>> levels;
        std::set<std::string> tags, names;
    };
    const auto fields = [](const std::set<level_id>& levels)
    {
        std::vector<std::vector<int>> out;
        for (const level_id& id : levels)
            out.push_back({id.branch, id.depth, id.level_type});
        return out;
    };
    struct held_sets
    {
        std::set<level_id> levels;
        std::set<std::string> tags, names;
    };
    const held_sets own{existing_levels, you.used_unique_map_tags, you.used_unique_map_names};
    std::vector<held_sets> holds = {own, own, own, own, own, {}, {}};
    // Others before the file's, after them, one fewer, another abyss.
    holds[1].levels.insert(level(BRANCH_MAIN_DUNGEON, 0, LEVEL_DUNGEON));
    holds[1].tags.insert("a");
    holds[1].names.insert("a");
    holds[2].levels.insert(level(BRANCH_REALM_OF_ZOT, 5));
    holds[2].tags.insert("zz");
    holds[2].names.insert("zz");
    holds[3].levels.erase(holds[3].levels.begin());
    holds[3].tags.erase(std::prev(holds[3].tags.end()));
    holds[3].names.erase(holds[3].names.begin());
    holds[4].levels.erase(level(0, 1, LEVEL_ABYSS));
    holds[4].levels.insert(level(BRANCH_LAIR, 5, LEVEL_ABYSS));
    for (size_t i = 0; i < 40; ++i)
    {
        held_sets& other = holds[i == 0 ? 5 : 6];
        other.levels.insert(level(BRANCH_MAIN_DUNGEON, static_cast<int>(i) + 1));
        other.tags.insert(std::string(i * 7, 'x') + std::to_string(i));
        other.names.insert("held_" + std::to_string(i));
    }
    const auto read_over = [&](tag_reader& th, const held_sets& before)
    {
        reset_player();
        clear_overview();
        for (auto& branch : level_connectivity)
            branch.clear();
        existing_levels = before.levels;
        you.used_unique_map_tags = before.tags;
        you.used_unique_map_names = before.names;
        read_player_dungeon_tag(th, 16);
        return outcome{th.damaged(), fields(existing_levels), you.used_unique_map_tags,
                       you.used_unique_map_names};
    };
    for (size_t cut = 0; cut <= good.size(); ++cut)
    {
        const bytes data(good.begin(), good.begin() + static_cast<long>(cut));
        tag_reader over_empty(&data);
        const outcome want = read_over(over_empty, held_sets{});
        EXPECT_EQ(want.damaged, cut != good.size()) << cut;
        if (cut == good.size())
        {
            FILE* f = file_with(data);
            tag_reader from_file(f);
            const outcome file = read_over(from_file, holds[3]);
            fclose(f);
            EXPECT_FALSE(file.damaged);
            EXPECT_EQ(want.levels, file.levels);
            EXPECT_EQ(want.tags, file.tags);
            EXPECT_EQ(want.names, file.names);
            EXPECT_EQ(want.levels, fields(own.levels));
            EXPECT_EQ(want.tags.count(std::string(999, 'm')), 1u);
        }
        for (size_t h = 0; h < holds.size(); ++h)
        {
            tag_reader th(&data);
            const outcome got = read_over(th, holds[h]);
            const std::string what = std::to_string(cut) + " held " + std::to_string(h);
            EXPECT_EQ(want.damaged, got.damaged) << what;
            EXPECT_EQ(cut >= levels_at ? want.levels : fields(holds[h].levels), got.levels) << what;
            EXPECT_EQ(cut >= tags_at ? want.tags : holds[h].tags, got.tags) << what;
            EXPECT_EQ(cut >= tags_at ? want.names : holds[h].names, got.names) << what;
        }
    }

    // A file that repeats an element (its second tag is its first again)
    // reads over every held set as over an empty one: the repeat is left out.
    const size_t first_at = tags_at + 4;
    const size_t second_at = first_at + 2 + 999;
    const size_t second_end = second_at + 2 + (size_t{good[second_at]} << 8 | good[second_at + 1]);
    bytes repeated(good.begin(), good.begin() + static_cast<long>(second_at));
    repeated.insert(repeated.end(), good.begin() + static_cast<long>(first_at),
                    good.begin() + static_cast<long>(second_at));
    repeated.insert(repeated.end(), good.begin() + static_cast<long>(second_end), good.end());
    tag_reader over_empty(&repeated);
    const outcome want = read_over(over_empty, held_sets{});
    EXPECT_EQ(own.tags.size() - 1, want.tags.size());
    for (size_t h = 0; h < holds.size(); ++h)
    {
        tag_reader th(&repeated);
        const outcome got = read_over(th, holds[h]);
        EXPECT_EQ(want.damaged, got.damaged) << h;
        EXPECT_EQ(want.levels, got.levels) << h;
        EXPECT_EQ(want.tags, got.tags) << h;
        EXPECT_EQ(want.names, got.names) << h;
    }
}

#include <random>

#include "files/item_tags.h"
#include "files/tag_file.h"
#include "files/tags_player.h"
#include "items/identify.h"
#include "items/randart.h"
#include "world/env.h"

// Bodies of tags 1, 2, 3 and 5 with random bytes changed, and random bytes
// alone, are read without running past anything: each is accepted or
// refused, and the next read starts from a fresh state.
TEST_F(DungeonTagTest, RandomBytesAreReadSafely)
{
    populate();
    typedef void (*body_writer)(tag_writer&);
    typedef void (*body_reader)(tag_reader&, int);
    const struct
    {
        body_writer write;
        body_reader read;
    } tags[] = {{write_player_tag, read_player_tag},
                {write_player_items_tag, read_player_items_tag},
                {write_player_dungeon_tag, read_player_dungeon_tag},
                {write_level_items_tag, read_level_items_tag}};
    std::mt19937 rng(96);
    for (const auto& tag : tags)
    {
        bytes good;
        tag_writer w(&good);
        tag.write(w);
        for (int round = 0; round < 60; ++round)
        {
            bytes bad = good;
            const int changes = 1 + static_cast<int>(rng() % 8);
            for (int i = 0; i < changes; ++i)
                bad[rng() % bad.size()] = static_cast<unsigned char>(rng());
            if (round % 10 == 0)
                bad.resize(rng() % bad.size());
            if (round % 20 == 1)
                for (unsigned char& b : bad)
                    b = static_cast<unsigned char>(rng());
            reset_player();
            env = level_environment();
            existing_levels.clear();
            clear_overview();
            tag_reader r(&bad);
            tag.read(r, SAVE_VERSION_MINOR);
            EXPECT_LE(you.spell_count, MAX_KNOWN_SPELLS);
        }
    }
    // Tag 2 reads into the item model's own tables.
    reset_type_id_table();
    for (int i = 0; i < NO_UNRANDARTS; ++i)
        set_unrandart_exist(i, false);
}
