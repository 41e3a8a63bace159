// Pack letters and their slots.
#include <gtest/gtest.h>

#include "foundation/stuff.h"

// The cases are the ends of the two runs, a-z at 0-25 and A-Z at 26-51.
TEST(PackLetters, TableBothWays)
{
    const struct
    {
        int index;
        char letter;
    } cases[] = {{0, 'a'}, {25, 'z'}, {26, 'A'}, {51, 'Z'}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(index_to_letter(c.index), c.letter);
        EXPECT_EQ(letter_to_index(c.letter), c.index);
    }
    // These two are no letters and come back unchanged.
    EXPECT_EQ(letter_to_index('?'), '?');
    EXPECT_EQ(letter_to_index('0'), '0');
}
