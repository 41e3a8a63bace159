// Joining a list of strings into one line of English, under both names and
// over both kinds of range.
#include "foundation/join_strings.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

TEST(JoinStrings, SeparatorsBetweenAndBeforeTheLast)
{
    const struct
    {
        std::vector<std::string> elements;
        std::string expected;
    } cases[] = {
        {{}, ""},
        {{"fire"}, "fire"},
        {{"fire", "cold"}, "fire and cold"},
        {{"fire", "cold", "poison"}, "fire, cold and poison"},
        {{"a", "b", "c", "d", "e"}, "a, b, c, d and e"},
        // Empty elements keep the separators around them.
        {{"fire", "", "cold"}, "fire,  and cold"},
        {{"", ""}, " and "},
    };
    for (const auto& c : cases)
    {
        const std::vector<std::string>& v = c.elements;
        EXPECT_EQ(join_string_list(v.begin(), v.end(), " and ", ", "), c.expected);
        // The other name over a plain array gives the same.
        const std::string* first = v.data();
        EXPECT_EQ(join_string_array(first, first + v.size(), " and ", ", "), c.expected);
        // A range that can only be walked forward and back, not indexed.
        const std::list<std::string> l(v.begin(), v.end());
        EXPECT_EQ(join_string_list(l.begin(), l.end(), " and ", ", "), c.expected);
    }
    // The same separator for both, as the artefact inscription uses it.
    const char* const words[] = {"rF+", "Str+2", "Int-1"};
    EXPECT_EQ(join_string_array(words, words + 3, " ", " "), "rF+ Str+2 Int-1");
}
