// The interlevel travel prompts driven by queued keys: the branch prompt's
// list, hint and keys, the depth prompt's defaults, keys and typed depths.
#include <gtest/gtest.h>

#include "travel/travel_prompts.h"
#include "travel/waypoints.h"
#include "travel_cache_fixture.h"
#include "world/branch.h"

namespace
{
// Queues key strings and checks what the travel prompts return, print and leave in
// travel_target_text. The fixture draws a small room around the player, and ask() feeds the keys
// to the depth prompt, which takes the branch key first and the depth line after it. The text
// parser and the key filter are called directly, without the fixture. The fixture tests share
// globals such as you, travel_cache and the message record, so each sets what it needs, and
// several end with said() to drain the text they printed.
class TravelPromptTest : public TravelCacheTest
{
protected:
    void SetUp() override
    {
        TravelCacheTest::SetUp();
        draw({"#####", "#.@.#", "#####"});
    }
    void TearDown() override
    {
        you.branch = BRANCH_MAIN_DUNGEON;
        you.hell_exit_depth = 0;
        TravelCacheTest::TearDown();
    }

    travel_target ask(const std::string& typed, int flags = 7)
    {
        keys(typed);
        return prompt_travel_depth(flags);
    }
};
} // namespace

TEST(ParseTravelDepth, TypedTexts)
{
    const struct
    {
        const char* typed;
        int depth;
        bool entrance;
    } cases[] = {
        {"5", 5, false},        {"  12 ", 12, false},  {"0", 1, true},
        {"3 (entrance)", 3, true}, {"(entrance)", 4, true}, {"abc", 0, false},
        {"", 4, false},         {"7x", 7, false},
    };
    for (const auto& c : cases)
    {
        travel_target t;
        // The starting depth of 4 shows which texts keep it: an empty text and a bare "(entrance)"
        // leave 4, while "abc" gives 0 and "0" becomes 1 with the entrance flag.
        t.pos.id = level_id{0, 4, 0};
        parse_travel_depth(c.typed, t);
        EXPECT_EQ(t.pos.id.depth, c.depth) << '"' << c.typed << '"';
        EXPECT_EQ(t.entrance_only, c.entrance) << '"' << c.typed << '"';
    }
}

TEST(DepthPromptKeyFilter, EndingKeys)
{
    for (int key : {'<', '>', '?', '$', '^'})
    {
        // The filter may rewrite the key it is given, so it works on a copy that can be compared
        // with the original.
        int k = key;
        EXPECT_EQ(depth_prompt_key_filter(k), -1);
        EXPECT_EQ(k, key);
    }
    for (int key : {int('-'), int('p'), 16})
    {
        int k = key;
        EXPECT_EQ(depth_prompt_key_filter(k), -1);
        EXPECT_EQ(k, '-');
    }
    int digit = '7';
    EXPECT_EQ(depth_prompt_key_filter(digit), 1);
}

TEST_F(TravelPromptTest, HintNamesWaypointsDefaultAndHelp)
{
    // With waypoints set, "*" switches between the two lists, so the hint first offers waypoints
    // and, after the key, offers branches. Escape then ends the prompt with -1000.
    travel_cache.waypoints[0] = at(dlvl(2), 5, 5);
    travel_cache.waypoints[4] = at(dlvl(4), 5, 5);
    travel_target_text = "D:5";
    keys("*\x1b");
    bool e = false;
    EXPECT_EQ(prompt_travel_branch(7, e), -1000);
    const std::string text = said();
    EXPECT_NE(text.find("Where to? (* - list waypoints, Enter - D:5, ? - help) "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Where to? (* - list branches, Enter - D:5, ? - help) "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("(D) Dungeon"), std::string::npos) << text;
}

TEST_F(TravelPromptTest, BranchPromptKeys)
{
    known_branch_entries[BRANCH_LAIR] = dlvl(8);
    // Negative results are codes, not branches: -1000 means nothing was chosen, -101 is Enter, and
    // a waypoint digit n comes back as -1 - n, so "3" gives -4. Flags 8 turn away "<" and digits
    // but accept "o", which flags 7 refuse.
    const struct
    {
        const char* typed;
        int flags;
        int result;
        bool entrance;
    } cases[] = {
        {"\r", 7, -101, false}, {"\x1b", 7, -1000, false}, {".", 7, BRANCH_MAIN_DUNGEON, false},
        {"\x10", 7, parent_branch(BRANCH_MAIN_DUNGEON), false},
        {"<", 7, -99, false},   {">", 7, -100, false},     {"<", 8, -1000, false},
        {"^l", 7, BRANCH_LAIR, true}, {"^^", 7, -1000, true}, {"3", 7, -4, false},
        {"3", 8, -1000, false}, {"o", 7, -1000, false},    {"o", 8, BRANCH_ORCISH_MINES, false},
    };
    for (const auto& c : cases)
    {
        // Dropping leftover keys keeps a row that ends early from feeding the next one.
        reset_key_buffer();
        keys(c.typed);
        bool e = false;
        EXPECT_EQ(prompt_travel_branch(c.flags, e), c.result) << c.typed << " " << c.flags;
        EXPECT_EQ(e, c.entrance) << c.typed;
    }
    said();
}

TEST_F(TravelPromptTest, WarningBeforeABranchWithoutStairs)
{
    // The branch table outlives the test, so the changed depth has to be put back at the end.
    const int saved = branches[BRANCH_SWAMP].start_depth;
    branches[BRANCH_SWAMP].start_depth = -1;
    keys("sn");
    bool e = false;
    EXPECT_EQ(prompt_travel_branch(8, e), -1000);
    EXPECT_NE(said().find("Branch not generated this game.  "), std::string::npos);
    keys("sy");
    EXPECT_EQ(prompt_travel_branch(8, e), BRANCH_SWAMP);
    branches[BRANCH_SWAMP].start_depth = saved;
}

TEST_F(TravelPromptTest, DepthPromptAnswers)
{
    get_level_info(dlvl(7)).stairs.push_back(travel_stair());
    // The keys "<" and ">" work on the number already typed, so "d4>" gives 5 and "d4<" gives 3.
    // "d12$" ignores the 12 and lands on D:7, where the stair was added. A refused or cancelled
    // answer has depth -1, and "t" needs no depth line.
    struct
    {
        const char* typed;
        int branch, depth;
        bool entrance;
    } cases[] = {
        {"d5\r", 0, 5, false},  {"d\r", 0, 1, false},     {"d0\r", 0, 1, true},
        {"d12$\r", 0, 7, false}, {"d4>\r", 0, 5, false},  {"d4<\r", 0, 3, false},
        {"d6^\r", 0, 6, true},  {"d\x1b", 0, -1, false},  {"d99\r", 0, -1, false},
        {"\x1b", 0, -1, false}, {"t", BRANCH_ECUMENICAL_TEMPLE, 1, false},
    };
    for (const auto& c : cases)
    {
        reset_key_buffer();
        const travel_target t = ask(c.typed, 15);
        EXPECT_EQ(t.pos.id.branch, c.branch) << c.typed;
        EXPECT_EQ(t.pos.id.depth, c.depth) << c.typed;
        EXPECT_EQ(t.entrance_only, c.entrance) << c.typed;
    }
    said();
}

TEST_F(TravelPromptTest, DefaultDepthFollowsBranchEntrances)
{
    known_branch_entries[BRANCH_LAIR] = dlvl(8);
    you.branch = BRANCH_LAIR;
    EXPECT_EQ(ask("d\r").pos.id.depth, 8);
    EXPECT_NE(said().find("What level of the Dungeon? (default 8, ? - help) "), std::string::npos);

    you.branch = BRANCH_VESTIBULE_OF_HELL;
    // The default is one more than the stored exit depth: 11 gives 12.
    you.hell_exit_depth = 11;
    EXPECT_EQ(ask("d\r").pos.id.depth, 12);
    said();
}

TEST_F(TravelPromptTest, EntranceOnlyDefaultAndEnterKeepsDestination)
{
    known_branch_entries[BRANCH_LAIR] = dlvl(8);
    const travel_target t = ask("^l\r");
    EXPECT_EQ(t.pos.id.branch, BRANCH_LAIR);
    EXPECT_EQ(t.pos.id.depth, 1);
    EXPECT_TRUE(t.entrance_only);
    EXPECT_NE(said().find("(default 1 (entrance), ? - help)"), std::string::npos);
    EXPECT_EQ(travel_target_text, "Lair:1 (entrance)");

    // Enter alone at the branch prompt gives back the stored destination whole, with its entrance
    // flag.
    translevel_target = t;
    EXPECT_EQ(ask("\r"), t);
}
