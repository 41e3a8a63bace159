#include "foundation/change_stamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

// Marks made and touched on several threads at once never share a value,
// past the first block of values each thread takes; a copy or an assignment
// is a fresh value, never its source's.
TEST(ChangeStamp, EveryMarkAndTouchTakesAValueNoneHadBefore)
{
    constexpr int THREADS = 4, TOUCHES = 10000;
    std::vector<std::vector<uint64_t>> seen(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back(
            [&seen, t]
            {
                change_stamp mark;
                for (int i = 0; i < TOUCHES; ++i)
                {
                    mark.touch();
                    seen[t].push_back(mark.value());
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    std::vector<uint64_t> all;
    for (const auto& values : seen)
        all.insert(all.end(), values.begin(), values.end());
    std::sort(all.begin(), all.end());
    EXPECT_TRUE(std::adjacent_find(all.begin(), all.end()) == all.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(THREADS * TOUCHES));

    change_stamp first;
    change_stamp copy(first);
    EXPECT_NE(copy.value(), first.value());
    const uint64_t before = copy.value();
    copy = first;
    EXPECT_NE(copy.value(), before);
    EXPECT_NE(copy.value(), first.value());
    EXPECT_NE(copy.value(), 0u);
}
