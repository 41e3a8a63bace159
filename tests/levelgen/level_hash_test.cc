// Levels from fixed seeds, hashed: the features, the monsters and the items
// of every Dungeon and Lair level and of every depth of the Shoals. A change
// meant only to speed the builder up must leave every hash as it was; a
// change to what the builder makes updates the table, with the reason in its
// commit.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "level_hash.h"
#include "shipped_levels_fixture.h"

TEST_F(ShippedLevelsTest, LevelsFromFixedSeedsKeepTheirHashes)
{
    struct level_case
    {
        int branch;
        int depth;
        int seed;
        uint64_t hash;
    };
    const level_case cases[] = {
#include "level_hashes.inc"
    };
    std::string table;
    int differ = 0;
    for (const level_case& c : cases)
    {
        new_game(c.seed);
        // A negative depth stands for a Labyrinth at that depth.
        ASSERT_TRUE(c.depth > 0 ? build(c.branch, c.depth)
                                : build(c.branch, -c.depth, LEVEL_LABYRINTH));
        const uint64_t h = hash_level();
        differ += h != c.hash;
        table += make_stringf("    {%d, %d, %d, 0x%016llxULL},\n", c.branch, c.depth, c.seed,
                              static_cast<unsigned long long>(h));
    }
    EXPECT_EQ(0, differ) << "levels built now:\n" << table;
}

TEST_F(ShippedLevelsTest, AMapResolvedManyTimesKeepsItsTags)
{
    int checked = 0;
    for (const map_def& shipped : map_list)
    {
        if (shipped.tags.empty())
            continue;
        SCOPED_TRACE(shipped.name);
        map_def map = shipped;
        if (map.index_only)
            map.load_body();
        // Each try starts from the parsed tags, so the chunk's own tags
        // come on top of them once, however many tries there were.
        std::string first;
        for (int round = 0; round < 30; ++round)
        {
            map.reinit();
            ASSERT_EQ("", map.run_lua(true));
            map.fixup();
            if (round == 0)
                first = map.tags;
        }
        EXPECT_EQ(first, map.tags);
        EXPECT_TRUE(map.has_tag(shipped.tag_list().front()));
        ++checked;
    }
    EXPECT_GE(checked, 20);
}
