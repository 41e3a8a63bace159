// The one-element block pool of the stash tracker's item lists: blocks of
// live lists never overlap and keep the element's alignment, lists keep
// their elements through copies, moves, swaps and growth past one, and a
// block let go of is taken again.
#include "travel/single_block_allocator.h"

#include <gtest/gtest.h>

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
using wide_list = std::vector<wide_record, single_block_allocator<wide_record>>;

wide_list one(int64_t number)
{
    wide_list list;
    list.push_back({number, "record " + std::to_string(number)});
    return list;
}
} // namespace

TEST(SingleBlockAllocator, LiveListsHoldTheirOwnAlignedBlocks)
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

TEST(SingleBlockAllocator, ListsCopyMoveSwapAndGrow)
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
    // Past one element the ordinary allocator takes over, and back.
    for (int64_t i = 0; i < 5; ++i)
        moved.push_back({10 + i, ""});
    ASSERT_EQ(6u, moved.size());
    EXPECT_EQ(2, moved[0].number);
    EXPECT_EQ(14, moved[5].number);
    moved.resize(1);
    moved.shrink_to_fit();
    EXPECT_EQ(2, moved[0].number);

    // A block let go of is the next one taken.
    const wide_record* freed = b.data();
    b = wide_list();
    const wide_list again = one(3);
    EXPECT_EQ(freed, again.data());
}
