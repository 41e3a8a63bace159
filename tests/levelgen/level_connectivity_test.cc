// The stair connectivity table: its size per branch, its save form and the
// reading of tables from games with other branch depths.
#include <vector>

#include <gtest/gtest.h>

#include "foundation/tags.h"
#include "levelgen/level_connectivity.h"
#include "world/branch.h"

typedef std::vector<unsigned char> bytes;

namespace
{
// The table and the branch depths are globals; each test puts them back.
class LevelConnectivityTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < NUM_BRANCHES; ++i)
        {
            saved_table[i] = level_connectivity[i];
            saved_depth[i] = branches[i].depth;
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < NUM_BRANCHES; ++i)
        {
            level_connectivity[i] = saved_table[i];
            branches[i].depth = saved_depth[i];
        }
    }

    static bytes write_table()
    {
        bytes buf;
        tag_writer th(&buf);
        write_level_connectivity(th);
        return buf;
    }

    static bool read_table(const bytes& buf)
    {
        for (auto& branch : level_connectivity)
            branch.clear();
        tag_reader th(&buf);
        read_level_connectivity(th);
        return !th.damaged();
    }

    std::vector<stair_connectivity> saved_table[NUM_BRANCHES];
    int saved_depth[NUM_BRANCHES];
};
} // namespace

TEST_F(LevelConnectivityTest, ANewGameHasDefaultRecordsForEveryLevel)
{
    branches[BRANCH_HIVE].depth = -1;
    // A new game starts from no records (levels built by earlier tests
    // leave theirs).
    for (auto& branch : level_connectivity)
        branch.clear();
    level_connectivity[BRANCH_MAIN_DUNGEON].assign(40, stair_connectivity());
    resize_level_connectivity();
    for (int i = 0; i < NUM_BRANCHES; ++i)
        EXPECT_EQ(level_connectivity[i].size(), static_cast<size_t>(std::max(branches[i].depth, 0)))
            << i;
    EXPECT_TRUE(level_connectivity[BRANCH_HIVE].empty());
    const stair_connectivity& first = level_connectivity[BRANCH_LAIR][0];
    EXPECT_EQ(first.region[0], 0);
    EXPECT_TRUE(first.connected[2]);
}

TEST_F(LevelConnectivityTest, SaveFormAndRoundTrip)
{
    for (auto& branch : level_connectivity)
        branch.clear();
    level_connectivity[BRANCH_MAIN_DUNGEON].resize(2);
    level_connectivity[BRANCH_MAIN_DUNGEON][1].region[0] = -1;
    level_connectivity[BRANCH_MAIN_DUNGEON][1].region[2] = 127;
    level_connectivity[BRANCH_MAIN_DUNGEON][1].connected[1] = false;
    level_connectivity[BRANCH_REALM_OF_ZOT].resize(1);
    level_connectivity[BRANCH_REALM_OF_ZOT][0].region[1] = -128;

    const bytes buf = write_table();
    const bytes head = {0, 0, 0, 2, 0, 0, 0, 1, 1, 1, 0xFF, 0, 127, 1, 0, 1};
    EXPECT_EQ(bytes(buf.begin(), buf.begin() + head.size()), head);
    EXPECT_EQ(buf.size(), 20 * 4 + 3 * 6u);
    EXPECT_EQ(bytes(buf.end() - 6, buf.end()), (bytes{0, 0x80, 0, 1, 1, 1}));

    // Reading keeps at least each branch's depth; a saved branch deeper
    // than the table keeps its extra records.
    branches[BRANCH_MAIN_DUNGEON].depth = 1;
    ASSERT_TRUE(read_table(buf));
    ASSERT_EQ(level_connectivity[BRANCH_MAIN_DUNGEON].size(), 2u);
    EXPECT_EQ(level_connectivity[BRANCH_MAIN_DUNGEON][1].region[0], -1);
    EXPECT_FALSE(level_connectivity[BRANCH_MAIN_DUNGEON][1].connected[1]);
    EXPECT_EQ(level_connectivity[BRANCH_REALM_OF_ZOT].size(),
              static_cast<size_t>(branches[BRANCH_REALM_OF_ZOT].depth));
    EXPECT_EQ(level_connectivity[BRANCH_REALM_OF_ZOT][0].region[1], -128);
    EXPECT_EQ(level_connectivity[BRANCH_LAIR].size(),
              static_cast<size_t>(branches[BRANCH_LAIR].depth));
    // Levels that the file did not hold are at the defaults.
    EXPECT_TRUE(level_connectivity[BRANCH_REALM_OF_ZOT][1] == stair_connectivity());
}

// Several branch depths: a full table of every branch comes back whole.
TEST_F(LevelConnectivityTest, FullTablesRoundTrip)
{
    for (int depth : {1, 5, 27})
    {
        for (int i = 0; i < NUM_BRANCHES; ++i)
            branches[i].depth = depth;
        resize_level_connectivity();
        for (int i = 0; i < NUM_BRANCHES; ++i)
            for (int d = 0; d < depth; ++d)
            {
                stair_connectivity& record = level_connectivity[i][d];
                record.region[d % 3] = static_cast<int8_t>(i - d);
                record.connected[(d + 1) % 3] = (i + d) % 2 == 0;
            }
        const bytes buf = write_table();
        EXPECT_EQ(buf.size(), 20 * 4 + 20 * 6 * static_cast<size_t>(depth));
        ASSERT_TRUE(read_table(buf)) << depth;
        EXPECT_EQ(write_table(), buf) << depth;
    }
}

TEST_F(LevelConnectivityTest, CountsTheBytesCannotHoldAreRefused)
{
    for (auto& branch : level_connectivity)
        branch.clear();
    level_connectivity[BRANCH_LAIR].resize(3);
    const bytes good = write_table();

    bytes bad = good;
    bad[0] = 0x40; // a billion records
    EXPECT_FALSE(read_table(bad));
    EXPECT_TRUE(level_connectivity[BRANCH_MAIN_DUNGEON].empty());

    // A negative count reads no record.
    bad = good;
    bad[0] = bad[1] = bad[2] = bad[3] = 0xFF;
    EXPECT_TRUE(read_table(bad));

    for (size_t len = 0; len < good.size(); ++len)
        EXPECT_FALSE(read_table(bytes(good.begin(), good.begin() + len))) << len;
}
