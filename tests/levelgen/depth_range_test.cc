/*
 * Checks that a depth range survives each way the program handles it: parsed from text, printed
 * back, matched against a level and stored as bytes. Tables pair each text with the fields and the
 * description, or with the thrown message, it must give. The later tests build most of their
 * ranges with depth_range::parse, so a break in the parser shows up there too. The tests share no
 * state beyond the constant helpers, and each can run alone.
 */
#include "levelgen/depth_range.h"

#include <vector>

#include <gtest/gtest.h>

#include "foundation/tags.h"
#include "travel/travel.h"
#include "world/branch.h"
#include "world/level_id.h"
#include "world/place.h"

namespace
{
// One text with the fields parse() must fill and the text describe() must return. The two texts
// often differ, since describe() prints a normal form: "10-15" comes back as "Any:10-15".
struct range_case
{
    const char* text;
    int level_type, branch, shallowest, deepest;
    bool deny;
    const char* description;
};

// Leaves level_type as level_id's constructor sets it, and the matching test needs that to be an
// ordinary dungeon level.
level_id dungeon_level(int branch, int depth)
{
    level_id id;
    id.branch = branch;
    id.depth = depth;
    return id;
}

// An area has no branch, so it carries NUM_BRANCHES, the same value parse() gives to a text such
// as "Abyss". The depth is left unset because areas match without it.
level_id area_level(int type)
{
    level_id id;
    id.branch = NUM_BRANCHES;
    id.level_type = type;
    return id;
}
} // namespace

TEST(DepthRangeTest, ParsesAndDescribesEveryForm)
{
    // An open end is stored as 100 and a missing start as 1. In D both 27 and 100 print as an open
    // end, while Any prints its 100 in full. Area names live only in level_type, which describe()
    // doesn't print, so "Abyss:3" turns into "Any:3".
    const range_case cases[] = {
        {"D:5", 0, BRANCH_MAIN_DUNGEON, 5, 5, false, "D:5"},
        {"D:5-", 0, BRANCH_MAIN_DUNGEON, 5, 100, false, "D:5-"},
        {"D:3-27", 0, BRANCH_MAIN_DUNGEON, 3, 27, false, "D:3-"},
        {"D:2-7", 0, BRANCH_MAIN_DUNGEON, 2, 7, false, "D:2-7"},
        {"D", 0, BRANCH_MAIN_DUNGEON, 1, 100, false, "D"},
        {"D:*", 0, BRANCH_MAIN_DUNGEON, 1, 100, false, "D"},
        {"  Lair:2 \r\n", 0, BRANCH_LAIR, 2, 2, false, "Lair:2"},
        {"!Lair", 0, BRANCH_LAIR, 1, 100, true, "!Lair"},
        {"! Orc:2-", 0, BRANCH_ORCISH_MINES, 2, 100, true, "!Orc:2-"},
        {"any:10-15", 0, NUM_BRANCHES, 10, 15, false, "Any:10-15"},
        {"Any:10-15", 0, NUM_BRANCHES, 10, 15, false, "Any:10-15"},
        {"10-15", 0, NUM_BRANCHES, 10, 15, false, "Any:10-15"},
        {"7", 0, NUM_BRANCHES, 7, 7, false, "Any:7"},
        {"4-", 0, NUM_BRANCHES, 4, 100, false, "Any:4-100"},
        {"any:*", 0, NUM_BRANCHES, 1, 100, false, "Any:1-100"},
        {"any", 0, NUM_BRANCHES, 1, 100, false, "Any:1-100"},
        {"Lab", LEVEL_LABYRINTH, NUM_BRANCHES, 1, 100, false, "Any:1-100"},
        {"Abyss", LEVEL_ABYSS, NUM_BRANCHES, 1, 100, false, "Any:1-100"},
        {"Abyss:3", LEVEL_ABYSS, NUM_BRANCHES, 3, 3, false, "Any:3"},
        {"Pan", LEVEL_PANDEMONIUM, NUM_BRANCHES, 1, 100, false, "Any:1-100"},
        {"!Port", LEVEL_PORTAL_VAULT, NUM_BRANCHES, 1, 100, true, "!Any:1-100"},
    };
    for (const range_case& c : cases)
    {
        const depth_range r = depth_range::parse(c.text);
        EXPECT_EQ(c.level_type, r.level_type) << c.text;
        EXPECT_EQ(c.branch, r.branch) << c.text;
        EXPECT_EQ(c.shallowest, r.shallowest) << c.text;
        EXPECT_EQ(c.deepest, r.deepest) << c.text;
        EXPECT_EQ(c.deny, r.deny) << c.text;
        EXPECT_EQ(c.description, r.describe()) << c.text;
    }
}

TEST(DepthRangeTest, ParseErrorsAreThrownTexts)
{
    // Branch names are case-sensitive, apart from "any" and "Any". A text that begins with a digit
    // is read as bare depths, so "0-3" is a bad depth and not an unknown branch. Blanks are
    // trimmed at the ends of the text but refused inside the depths, and a number too big for an
    // int is an error, not a wrapped value.
    const std::pair<const char*, const char*> cases[] = {
        {"*", "Unknown branch: '*'"},
        {"d:3", "Unknown branch: 'd'"},
        {"Dungeon", "Unknown branch: 'Dungeon'"},
        {"", "Unknown branch: ''"},
        {"D:0", "Bad depth: 0"},
        {"D:x", "Bad depth: x"},
        {"D:5-3", "Bad depth: 5-3"},
        {"D:2 - 4", "Bad depth: 2 - 4"},
        {"D:", "Bad depth: "},
        {"D:-4", "Bad depth: -4"},
        {"0-3", "Bad depth: 0-3"},
        {"3x", "Bad depth: 3x"},
        {"D:99999999999", "Bad depth: 99999999999"},
    };
    for (const auto& c : cases)
    {
        // Errors are thrown as std::string. Any other exception type would pass this handler and
        // fail the whole test.
        try
        {
            depth_range::parse(c.first);
            ADD_FAILURE() << "no error for " << c.first;
        }
        catch (const std::string& err)
        {
            EXPECT_EQ(c.second, err) << c.first;
        }
    }

    depth_range r(BRANCH_LAIR);
    try
    {
        // set() refuses a deepest level above the shallowest one, while the constructor and
        // set_depths() quietly raise it.
        r.set("Lair", 5, 3);
        ADD_FAILURE() << "a reversed range was set";
    }
    catch (const std::string& err)
    {
        EXPECT_EQ("Level-range Lair:5-3 is malformed", err);
    }
}

TEST(DepthRangeTest, SmallOperations)
{
    // 99 is the fallback, so it marks a refused text. A leading blank or sign is accepted, a
    // trailing blank is not. 4294967296 is 2 to the 32nd and would become 0 if it were cut to 32
    // bits.
    const std::pair<const char*, int> ints[] = {
        {"12", 12},  {" 12", 12}, {"-3", -3}, {"+4", 4}, {"", 99},
        {"12 ", 99}, {"1x", 99},  {"x", 99},  {"-", 99}, {"4294967296", 99},
    };
    for (const auto& c : ints)
        EXPECT_EQ(c.second, parse_int_or(c.first, 99)) << c.first;

    depth_range r(BRANCH_LAIR, 4, 2);
    EXPECT_EQ(4, r.deepest) << "a smaller deepest follows the shallowest";
    // -1 is below 3, so the range shrinks to the single level 3.
    r.set_depths(3, -1);
    EXPECT_EQ(3, r.deepest);
    r.set_depths(3, 8);
    EXPECT_EQ(8, r.deepest);

    r.deny = true;
    r.level_type = LEVEL_ABYSS;
    r.reset();
    EXPECT_EQ(LEVEL_DUNGEON, r.level_type);
    EXPECT_EQ(-1, r.shallowest);
    EXPECT_EQ(-1, r.deepest);
    EXPECT_EQ(BRANCH_LAIR, r.branch);
    EXPECT_TRUE(r.deny);
    EXPECT_EQ("!Lair:??", r.describe());

    const std::vector<depth_range> ranges = {depth_range::parse("D:2"), depth_range::parse("Lair"),
                                             depth_range::parse("!Abyss")};
    // The third argument goes before the last item only, the fourth between the earlier ones. One
    // item gets no separator, and an empty range gives an empty text.
    EXPECT_EQ("D:2, Lair or !Any:1-100", joined_text(ranges.begin(), ranges.end(), " or ", ", "));
    EXPECT_EQ("D:2", joined_text(ranges.begin(), ranges.begin() + 1, " or ", ", "));
    EXPECT_EQ("", joined_text(ranges.begin(), ranges.begin(), " or ", ", "));
}

TEST(DepthRangeTest, MatchesLevels)
{
    const depth_range absolute = depth_range::parse("10-15");
    const depth_range lair = depth_range::parse("Lair:2-3");
    const depth_range abyss = depth_range::parse("Abyss:3");

    EXPECT_TRUE(absolute.matches(dungeon_level(BRANCH_MAIN_DUNGEON, 10)));
    EXPECT_TRUE(absolute.matches(dungeon_level(BRANCH_MAIN_DUNGEON, 15)));
    EXPECT_FALSE(absolute.matches(dungeon_level(BRANCH_MAIN_DUNGEON, 9)));
    EXPECT_FALSE(absolute.matches(dungeon_level(BRANCH_MAIN_DUNGEON, 16)));
    // Another branch matches by its absolute depth.
    for (int depth = 1; depth <= branches[BRANCH_LAIR].depth; ++depth)
    {
        // The + 1 turns the zero-based result into the count from 1 that "10-15" uses.
        const int absolute_depth = branch_absolute_depth(BRANCH_LAIR, depth) + 1;
        EXPECT_EQ(absolute_depth >= 10 && absolute_depth <= 15,
                  absolute.matches(dungeon_level(BRANCH_LAIR, depth)))
            << depth;
    }

    EXPECT_TRUE(lair.matches(dungeon_level(BRANCH_LAIR, 2)));
    EXPECT_TRUE(lair.matches(dungeon_level(BRANCH_LAIR, 3)));
    EXPECT_FALSE(lair.matches(dungeon_level(BRANCH_LAIR, 4)));
    EXPECT_FALSE(lair.matches(dungeon_level(BRANCH_MAIN_DUNGEON, 2)));
    EXPECT_FALSE(lair.matches(area_level(LEVEL_ABYSS)));

    // Level areas ignore the depths; a denying range still matches.
    EXPECT_TRUE(abyss.matches(area_level(LEVEL_ABYSS)));
    EXPECT_TRUE(depth_range::parse("!Abyss").matches(area_level(LEVEL_ABYSS)));
    EXPECT_FALSE(abyss.matches(area_level(LEVEL_PANDEMONIUM)));
    // Depth 3 alone isn't enough: the level type has to agree first. Likewise a range without a
    // branch covers the levels of the branches, but no areas.
    EXPECT_FALSE(abyss.matches(dungeon_level(BRANCH_MAIN_DUNGEON, 3)));
    EXPECT_FALSE(absolute.matches(area_level(LEVEL_LABYRINTH)));
}

TEST(DepthRangeTest, NineBytesRoundTrip)
{
    const depth_range ranges[] = {depth_range::parse("!Lair:2-5"), depth_range::parse("Pan"),
                                  depth_range::parse("any:3"), depth_range(BRANCH_ORCISH_MINES)};
    std::vector<unsigned char> buf;
    tag_writer w(&buf);
    for (const depth_range& r : ranges)
        r.write(w);
    // Four two-byte shorts and one deny byte make nine bytes, and the records follow each other
    // with nothing between them.
    ASSERT_EQ(9u * 4, buf.size());
    // Big-endian shorts: level type 0, branch Lair, 2, 5, then deny.
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 0, BRANCH_LAIR, 0, 2, 0, 5, 1}),
              std::vector<unsigned char>(buf.begin(), buf.begin() + 9));

    tag_reader r(&buf);
    for (const depth_range& expected : ranges)
    {
        // Starts from values unlike the expected ones, so that a field read() forgets to set makes
        // the comparison fail.
        depth_range got(0, 1, 1);
        got.read(r);
        EXPECT_EQ(expected, got) << expected.describe();
    }
    EXPECT_FALSE(r.damaged());

    // Any non-zero deny byte is true; -1 depths come back sign-extended.
    std::vector<unsigned char> odd = {0, 0, 0, 20, 0xff, 0xff, 0xff, 0xff, 7};
    // The bytes are level type 0, branch 20, two depths of 0xffff and deny 7. Without sign
    // extension the depths would be 65535, not -1.
    tag_reader ro(&odd);
    depth_range got;
    got.read(ro);
    EXPECT_TRUE(got.deny);
    EXPECT_EQ(-1, got.shallowest);
    EXPECT_EQ(-1, got.deepest);
    EXPECT_EQ("!Any:??", got.describe());

    // A branch or level type beyond the tables is damage, never an index.
    std::vector<unsigned char> bad = {0, 9, 0x7f, 0, 0, 1, 0, 2, 0};
    // Level type 9 and branch 0x7f00 are both out of range. read() flags the damage and falls back
    // to LEVEL_DUNGEON and NUM_BRANCHES, values the other methods can handle.
    tag_reader rb(&bad);
    got.read(rb);
    EXPECT_TRUE(rb.damaged());
    EXPECT_EQ(NUM_BRANCHES, got.branch);
    EXPECT_EQ(LEVEL_DUNGEON, got.level_type);
}
