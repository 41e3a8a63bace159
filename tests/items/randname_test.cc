// Random pronounceable names: fixed by their seed, within their lengths, and
// scroll labels made from the scroll's numbers alone.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "items/item_record.h"
#include "items/randname.h"

namespace
{
// Letters only, without spaces.
int letter_count(const std::string& name)
{
    int n = 0;
    for (char c : name)
        n += c != ' ';
    return n;
}
} // namespace

TEST(RandomName, SeedZeroGivesThePlaceholderName)
{
    // Three letters ("a" and the cluster "sm") are too short, so the name
    // falls back to the placeholder.
    EXPECT_EQ(make_random_name(0, false), "Plog");
    EXPECT_EQ(make_random_name(0, true), "KLAB");
}

TEST(RandomName, SameSeedSameNameAndNoGeneratorDraw)
{
    seed_random(7);
    const uint32_t before = random_u32();
    seed_random(7);
    for (uint32_t seed : {1u, 2u, 255u, 65536u, 12345678u, 0xDEADBEEFu, 0xFFFFFFFFu})
    {
        EXPECT_EQ(make_random_name(seed, false), make_random_name(seed, false)) << seed;
        EXPECT_EQ(make_random_name(seed, true), make_random_name(seed, true)) << seed;
    }
    // Names take nothing from the game's generator.
    EXPECT_EQ(random_u32(), before);
}

TEST(RandomName, ShapeOverManySeeds)
{
    for (uint32_t k = 0; k < 5000; ++k)
    {
        const uint32_t seed = k * 2654435761u;
        const std::string plain = make_random_name(seed, false);
        const std::string caps = make_random_name(seed, true);
        SCOPED_TRACE(seed);

        ASSERT_GE(plain.size(), 4u);
        // Before clusters lengthen it a name has at most 12 letters, 18 in
        // capitals; each cluster adds at most two, and a closing consonant
        // one.
        EXPECT_LE(letter_count(plain), 40);
        EXPECT_LE(letter_count(caps), 50);
        EXPECT_NE(plain.back(), ' ');
        EXPECT_NE(caps.back(), ' ');

        for (size_t i = 0; i < plain.size(); ++i)
        {
            const char c = plain[i];
            ASSERT_TRUE(c == ' ' || std::isalpha(static_cast<unsigned char>(c))) << plain;
            const bool word_start = i == 0 || plain[i - 1] == ' ';
            if (c != ' ')
            {
                EXPECT_EQ(std::isupper(static_cast<unsigned char>(c)) != 0, word_start) << plain;
            }
        }
        // Word breaks stand inside the name: the space rule puts one after
        // position 5, a space from the vowel string after position 2.
        const size_t space = plain.find(' ');
        if (space != std::string::npos)
        {
            EXPECT_GT(space, 2u) << plain;
        }

        for (char c : caps)
            ASSERT_TRUE(c == ' ' || std::isupper(static_cast<unsigned char>(c))) << caps;
    }
}

TEST(RandomName, ScrollLabelDependsOnlyOnTheScrollsNumbers)
{
    item_record scroll;
    scroll.base_type = OBJ_SCROLLS;
    scroll.sub_type = 3;
    scroll.plus = 17;
    scroll.special = 42;
    scroll.quantity = 2;

    const std::string label = scroll_label(scroll);
    EXPECT_EQ(label, make_random_name(17 * 256 + 42 + 393216, true));

    item_record other = scroll;
    other.sub_type = 9;
    other.quantity = 1;
    other.flags = ISFLAG_TYPE_KNOWN;
    other.pos = coord_def(4, 5);
    other.inscription = "keep";
    EXPECT_EQ(scroll_label(other), label);

    // plus and special are added, not combined bit-wise: (1, 0) and (0, 256)
    // give one label.
    item_record a = scroll, b = scroll;
    a.plus = 1;
    a.special = 0;
    b.plus = 0;
    b.special = 256;
    EXPECT_EQ(scroll_label(a), scroll_label(b));
}
