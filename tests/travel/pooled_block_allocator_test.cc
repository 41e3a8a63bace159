// The size-class block pools of the stash tracker's item lists: blocks of
// live lists never overlap and keep the element's alignment, lists keep
// their elements through copies, moves, swaps and growth through the
// classes and past them, and a block let go of is taken again by its class.
#include "travel/pooled_block_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace
{
struct alignas(32) wide_record
{
    int64_t number = 0;
    std::string text;
};
using wide_list = std::vector<wide_record, pooled_block_allocator<wide_record>>;

wide_list one(int64_t number)
{
    wide_list list;
    list.push_back({number, "record " + std::to_string(number)});
    return list;
}
} // namespace

TEST(PooledBlockAllocator, LiveListsHoldTheirOwnAlignedBlocks)
{
    // More lists than a slab holds, so that a second slab is cut.
    std::vector<wide_list> lists;
    for (int64_t i = 0; i < 600; ++i)
        lists.push_back(one(i));
    std::set<const wide_record*> blocks;
    for (int64_t i = 0; i < 600; ++i)
    {
        const wide_record* at = lists[i].data();
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(at) % alignof(wide_record)) << i;
        EXPECT_TRUE(blocks.insert(at).second) << i;
        ASSERT_EQ(1u, lists[i].size());
        EXPECT_EQ(i, lists[i][0].number);
        EXPECT_EQ("record " + std::to_string(i), lists[i][0].text);
    }
}

TEST(PooledBlockAllocator, ListsCopyMoveSwapAndGrow)
{
    wide_list a = one(1);
    wide_list b = a;
    EXPECT_NE(a.data(), b.data());
    b[0].number = 2;
    a.swap(b);
    EXPECT_EQ(2, a[0].number);
    EXPECT_EQ(1, b[0].number);
    wide_list moved = std::move(a);
    EXPECT_EQ(2, moved[0].number);
    // Through every class and past the pooled sizes to the ordinary
    // allocator, and back.
    for (int64_t i = 0; i < 40; ++i)
        moved.push_back({10 + i, ""});
    ASSERT_EQ(41u, moved.size());
    EXPECT_EQ(2, moved[0].number);
    EXPECT_EQ(49, moved[40].number);
    moved.resize(1);
    moved.shrink_to_fit();
    EXPECT_EQ(2, moved[0].number);

    // A block let go of is the next one taken.
    const wide_record* freed = b.data();
    b = wide_list();
    const wide_list again = one(3);
    EXPECT_EQ(freed, again.data());
}

TEST(PooledBlockAllocator, EachClassKeepsItsOwnBlocks)
{
    using allocator = pooled_block_allocator<wide_record>;
    pooled_block_allocator<wide_record> blocks;
    // A count takes its class's whole block: the room of the class.
    const struct
    {
        size_t count;
        size_t room;
    } classes[] = {{1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {9, 16}, {16, 16}, {17, 17}};
    for (const auto& c : classes)
        EXPECT_EQ(c.room, allocator::room_for(c.count)) << c.count;

    // Many blocks of every class at once: none overlaps another, each keeps
    // the alignment, and one let go of is taken again by its own class.
    struct span
    {
        uintptr_t from;
        uintptr_t to;
        size_t count;
        wide_record* at;
    };
    std::vector<span> live;
    for (int round = 0; round < 40; ++round)
        for (const auto& c : classes)
        {
            wide_record* at = blocks.allocate(c.count);
            ASSERT_EQ(0u, reinterpret_cast<uintptr_t>(at) % alignof(wide_record));
            const uintptr_t from = reinterpret_cast<uintptr_t>(at);
            live.push_back({from, from + allocator::room_for(c.count) * sizeof(wide_record),
                            c.count, at});
        }
    std::vector<span> sorted = live;
    std::sort(sorted.begin(), sorted.end(),
              [](const span& a, const span& b) { return a.from < b.from; });
    for (size_t i = 1; i < sorted.size(); ++i)
        ASSERT_LE(sorted[i - 1].to, sorted[i].from) << i;

    wide_record* three = live[2].at;
    blocks.deallocate(three, 3);
    wide_record* two = blocks.allocate(2);
    EXPECT_NE(three, two) << "another class's block";
    EXPECT_EQ(three, blocks.allocate(4)) << "a block of room 4 for a count of 4";
    blocks.deallocate(two, 2);
    for (const span& s : live)
        if (s.at != three)
            blocks.deallocate(s.at, s.count);
    blocks.deallocate(three, 4);
}
