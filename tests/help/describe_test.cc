// The wrapped-line count of description texts.
#include <gtest/gtest.h>

#include "help/describe.h"
#include "help/describe_print.h"

// Counts line breaks rather than rows: an unbroken line gives 0, "a$b\nc" gives 2, and "abcdef" at
// width 3 gives 1 for the cut after "abc".
TEST(Describe, CountWrappedLinesCountsBreaksAfterWrapping)
{
    const struct
    {
        const char* text;
        int width;
        int expected;
    } cases[] = {
        {"", 80, 0},       {"one line", 80, 0},          {"a$b\nc", 80, 2}, {"aaa bbb", 4, 1},
        {"aaa bbb", 7, 0}, {"<red>aaa</red> bbb", 7, 0}, // colour tags take no room
        {"abcdef", 3, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(count_description_lines(c.text, c.width), c.expected) << c.text;
}
