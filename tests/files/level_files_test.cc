// Bones files: when one is written, its name, and the arrival rule that
// reads it (header checks, other versions, refused records, free slots).
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/options.h"
#include "dungeon_rules/transit.h"
#include "files/ghost.h"
#include "files/ghost_make.h"
#include "files/level_files.h"
#include "files/tag_file.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "monster_level_fixture.h"
#include "monsters/monster_queries.h"
#include "player/player.h"
#include "temp_files.h"
#include "world/env.h"

namespace
{
typedef std::vector<unsigned char> bytes;

bytes read_all(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return {};
    bytes out = file_bytes(f);
    fclose(f);
    return out;
}

void write_all(const std::string& path, const bytes& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!data.empty())
        fwrite(data.data(), 1, data.size(), f);
    fclose(f);
}

class BonesTest : public MonsterLevelTest
{
protected:
    temp_directory dir{"yorel-bones"};

    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        options.save_dir = dir.path;
        snprintf(you.your_name, sizeof you.your_name, "%s", "Wendel");
        you.hp_max = 50;
        you.experience_level = 10;
        you.job = JOB_FIGHTER;
        you.your_level = 4;
    }
    void TearDown() override
    {
        ghost_records.clear();
        transit_followers.clear();
        MonsterLevelTest::TearDown();
    }

    int ghosts_on_level() const
    {
        int n = 0;
        for (const monsters& m : menv)
            n += m.type == MONS_PLAYER_GHOST;
        return n;
    }
};

TEST_F(BonesTest, NamesFollowTheLevelNotTheCharacter)
{
    EXPECT_EQ(dir.path + "bones.05a", bones_file_name());
    you.level_type = LEVEL_LABYRINTH;
    EXPECT_EQ(dir.path + "bones.lab", bones_file_name());
    you.level_type = LEVEL_PORTAL_VAULT;
    EXPECT_EQ(dir.path + "bones.ptl", bones_file_name());
    you.level_type_ext = "bzr";
    EXPECT_EQ(dir.path + "bones.bzr", bones_file_name());
}

TEST_F(BonesTest, WhenABonesFileIsWritten)
{
    you.your_level = 1;
    save_bones_file(false);
    EXPECT_TRUE(read_all(dir.path + "bones.02a").empty()) << "too shallow";
    you.your_level = 5;
    you.branch = BRANCH_ECUMENICAL_TEMPLE;
    save_bones_file(false);
    EXPECT_TRUE(read_all(bones_file_name()).empty()) << "the temple";
    you.branch = BRANCH_MAIN_DUNGEON;
    you.your_level = 0;
    save_bones_file(true);
    const bytes written = read_all(dir.path + "bones.01a");
    ASSERT_GT(written.size(), 10u) << "forced";
    EXPECT_EQ(5, written[0]);
    EXPECT_EQ(17, written[1]);
    EXPECT_EQ(0xDC, written[2]);
    EXPECT_EQ(0x55, written[3]);

    // An existing file is never replaced.
    write_all(dir.path + "bones.01a", {1, 2, 3});
    save_bones_file(true);
    EXPECT_EQ(bytes({1, 2, 3}), read_all(dir.path + "bones.01a"));
}

TEST_F(BonesTest, AGoodFileGivesItsGhostsAndIsConsumed)
{
    save_bones_file(false);
    const std::string path = bones_file_name();
    ASSERT_FALSE(read_all(path).empty());
    ghost_records.clear();
    load_bones_ghosts();
    EXPECT_EQ(1, ghosts_on_level());
    EXPECT_TRUE(read_all(path).empty()) << "deleted once read";
}

TEST_F(BonesTest, BadHeadersNewerVersionsAndFullLevels)
{
    save_bones_file(false);
    const std::string path = bones_file_name();
    const bytes good = read_all(path);
    ASSERT_FALSE(good.empty());

    // A foreign marker or a short header: ignored, the file stays.
    for (bytes bad : {bytes({5}), bytes(good.begin(), good.begin() + 10), good})
    {
        if (bad.size() == good.size())
            bad[2] = 0xAB;
        write_all(path, bad);
        load_bones_ghosts();
        EXPECT_EQ(0, ghosts_on_level());
        EXPECT_EQ(bad, read_all(path));
    }

    // A minor version outside 15..17 (older, newer, or a negative byte) is
    // refused with a message and the file stays.
    for (const int minor : {0, 14, 18, 128, 255})
    {
        bytes other = good;
        other[1] = static_cast<unsigned char>(minor);
        write_all(path, other);
        load_bones_ghosts();
        EXPECT_EQ(0, ghosts_on_level()) << minor;
        EXPECT_EQ(other, read_all(path)) << minor;
        flush_pending_message();
        int position = 0;
        const std::vector<std::string> said = get_recent_messages(position, false, nullptr);
        EXPECT_THAT(said, testing::Contains(testing::HasSubstr("Bones file is invalid: " + path)))
            << minor;
    }

    // With the first 340 slots taken, nothing is placed but the file goes.
    write_all(path, good);
    for (int i = 0; i < MAX_MONSTERS - 10; ++i)
        menv[i].type = MONS_GOBLIN;
    load_bones_ghosts();
    EXPECT_EQ(0, ghosts_on_level());
    EXPECT_TRUE(read_all(path).empty());
}

// The bones files are shared: a FIFO in a bones file's place is neither
// waited on by the probe before a save nor by the read on arrival; it is
// refused by name and left where it is.
TEST_F(BonesTest, AFifoInTheBonesPlaceIsRefusedWithoutWaiting)
{
    const std::string path = bones_file_name();
    ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
    alarm(20); // a wait would never end
    save_bones_file(true);
    load_bones_ghosts();
    alarm(0);
    EXPECT_EQ(0, ghosts_on_level());
    struct stat st;
    ASSERT_EQ(0, lstat(path.c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    flush_pending_message();
    int position = 0;
    const std::vector<std::string> said = get_recent_messages(position, false, nullptr);
    EXPECT_THAT(said, testing::Contains(
                          testing::HasSubstr("Bones file is invalid: " + path + " is a FIFO")));
}

TEST_F(BonesTest, InvalidRecordsAreRefusedAndTheFileStays)
{
    ghost_records = bones_ghost_list();
    ASSERT_EQ(1u, ghost_records.size());
    ghost_records[0].name = "#bad#";
    const std::string path = bones_file_name();
    FILE* f = fopen(path.c_str(), "wb");
    write_tag_file(f, TAGTYPE_GHOST, true);
    fclose(f);
    bytes older = read_all(path);
    older[1] = 15;
    write_all(path, older);
    load_bones_ghosts();
    EXPECT_EQ(0, ghosts_on_level());
    EXPECT_EQ(older, read_all(path));
    flush_pending_message();
    int position = 0;
    const std::vector<std::string> said = get_recent_messages(position, false, nullptr);
    EXPECT_THAT(said, testing::Contains(testing::HasSubstr(
                          "Refusing to load buggy ghost from file \"" + path + "\"!")));
}

// A cut file is never loaded and stays as it was. A garbled one is either
// refused, giving no ghost and staying, or (where the flipped byte left a
// valid record) gives its one ghost and is consumed.
TEST_F(BonesTest, GarbledAndCutFilesNeverCrash)
{
    save_bones_file(false);
    const std::string path = bones_file_name();
    const bytes good = read_all(path);
    const auto clear_ghosts = []
    {
        for (monsters& m : menv)
            if (m.type == MONS_PLAYER_GHOST)
                monster_cleanup(m);
        ghost_records.clear();
    };
    for (size_t cut = 0; cut < good.size(); cut += 3)
    {
        const bytes part(good.begin(), good.begin() + cut);
        write_all(path, part);
        load_bones_ghosts();
        EXPECT_EQ(0, ghosts_on_level()) << "cut at " << cut;
        EXPECT_EQ(part, read_all(path)) << "cut at " << cut;
    }
    int loaded = 0;
    for (size_t at = 4; at < good.size(); at += 5)
    {
        bytes bad = good;
        bad[at] ^= 0xFF;
        write_all(path, bad);
        clear_ghosts();
        load_bones_ghosts();
        const int ghosts = ghosts_on_level();
        if (ghosts == 0)
        {
            EXPECT_EQ(bad, read_all(path)) << "flipped at " << at;
            continue;
        }
        ++loaded;
        EXPECT_EQ(1, ghosts) << "flipped at " << at;
        EXPECT_TRUE(read_all(path).empty()) << "flipped at " << at;
    }
    clear_ghosts();
    // Some flips fall in the ghost's name or figures and leave it valid.
    EXPECT_GT(loaded, 0);
}

} // namespace
