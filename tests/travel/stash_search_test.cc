// The stash search over fixture registries of several levels: plain,
// operator and invalid patterns, an annotation hook, shops by name and by
// the unknown-stock star, the match limit and both sorts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../items/test_items.h"
#include "../support/temp_files.h"
#include "../world/monster_fixture.h"
#include "config/lua_player_modules.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "items/itemprop.h"
#include "travel/stash.h"
#include "travel/stash_search.h"

namespace
{
// Starts each test from an empty registry with the player on D:2, which is where the distances in
// the results are counted from. The helpers write piles straight into the registry, without map or
// scan, and run a text through the pattern maker and the matcher as one step.
class StashSearchTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        build_item_prop_index();
        stash_tracker = StashRegistry();
        you.your_level = 1; // D:2
    }
    void TearDown() override
    {
        // The hook is a global of the shared Lua state, which resetting the registry does not
        // touch. Left set, it would annotate the items of whichever test searches next.
        ylua.lua_execstring("ch_stash_search_annotate_item = nil", "test");
        stash_tracker = StashRegistry();
        MonsterWorldTest::TearDown();
    }

    // Looking up a depth with no entry creates one, so the place is written on each call: a new
    // level does not know the key it is stored under.
    static StashLevel& level(int depth)
    {
        StashLevel& l = stash_tracker.levels[level_id{0, depth, 0}];
        l.place = level_id{0, depth, 0};
        return l;
    }
    // Each pair is a missile sub type and its quantity, and makes one item entry on row 10. A
    // second call with the same depth and x replaces the record.
    static void pile(int depth, int x, const std::vector<std::pair<int, int>>& arrows)
    {
        StashRecord r;
        r.x = static_cast<uint8_t>(x);
        r.y = 10;
        // Squares are numbered row by row, 80 to a row, so x 5 becomes 805. The number is also the
        // key in the level's map, and the two must agree.
        r.square_index = x + 80 * 10;
        r.contents_known = true;
        for (const auto& [sub, qty] : arrows)
        {
            item_record it = make_item(OBJ_MISSILES, sub);
            it.quantity = static_cast<short>(qty);
            r.items.push_back(it);
        }
        level(depth).stashes[r.square_index] = r;
    }
    static std::vector<StashMatch> search(const std::string& text)
    {
        std::vector<StashMatch> results;
        const auto pattern = make_search_pattern(text);
        // An ASSERT cannot be used in a function that returns a value, so a bad pattern is noted
        // here and the test below keeps it from being dereferenced; the caller then gets an empty
        // list.
        EXPECT_TRUE(pattern && pattern->valid()) << text;
        if (pattern && pattern->valid())
            find_stash_matches(stash_tracker, *pattern, results);
        return results;
    }
};
} // namespace

TEST_F(StashSearchTest, PlainAndOperatorPatternsAcrossLevels)
{
    pile(2, 5, {{MI_ARROW, 3}, {MI_ARROW, 5}});
    pile(2, 6, {{MI_ARROW, 20}});
    pile(4, 7, {{MI_BOLT, 2}});

    std::vector<StashMatch> m = search("ARROW");
    ASSERT_EQ(m.size(), 2u);
    // The two arrow entries on one square make one match, with the quantities added: 3 + 5 = 8.
    EXPECT_EQ(m[0].quantity, 8);
    EXPECT_EQ(m[0].entries, 2);
    EXPECT_EQ(m[1].quantity, 20);
    EXPECT_EQ(m[0].distance, 0);

    // The place is part of the text searched, so a pattern can pick a level. The distance is 4 - 2
    // = 2 levels from the player.
    m = search("{D:4}");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].position.id.depth, 4);
    EXPECT_EQ(m[0].position.pos, coord_def(7, 10));
    EXPECT_EQ(m[0].distance, 2);

    EXPECT_EQ(search("arrow || bolt").size(), 3u);
    // Both arrow piles lie on D:2, so the negated half rejects them and nothing is left.
    EXPECT_EQ(search("arrow && !!D:2").size(), 0u);

    // The unclosed bracket still yields a pattern object, and its valid() tells of the failure.
    const auto bad = make_search_pattern("arr(ow");
    EXPECT_FALSE(bad->valid());
}

TEST_F(StashSearchTest, SortsByDistanceThenQuantityAndByName)
{
    pile(4, 7, {{MI_ARROW, 50}});
    pile(2, 5, {{MI_BOLT, 2}});
    pile(2, 6, {{MI_ARROW, 9}});
    std::vector<StashMatch> m = search("arrow|bolt");
    ASSERT_EQ(m.size(), 3u);
    sort_stash_matches(m, false);
    // Nearest first, then the larger quantity: 9 and 2 on D:2 come before the 50 on D:4, though 50
    // is the largest.
    EXPECT_EQ(m[0].quantity, 9);
    EXPECT_EQ(m[1].quantity, 2);
    EXPECT_EQ(m[2].quantity, 50);
    sort_stash_matches(m, true);
    EXPECT_LE(m[0].text, m[1].text);
    EXPECT_LE(m[1].text, m[2].text);
}

TEST_F(StashSearchTest, ShopsMatchByStockNameAndTheUnknownStar)
{
    StashShop seen(20, 20);
    seen.name = "Gorbag's Antique Shop";
    level(3).shops.push_back(seen);
    StashShop entered(21, 20);
    entered.name = "Dim Dagger Emporium";
    entered.entered = true;
    entered.add_item(make_item(OBJ_MISSILES, MI_ARROW), 12);
    level(3).shops.push_back(entered);

    std::vector<StashMatch> m = search("\\{shop\\}");
    EXPECT_EQ(m.size(), 2u) << "every shop matches by its name";
    // The escaped star is looked for as a character. It turns up for the shop not yet entered,
    // whose stock is unknown, and not for the one with a stocked arrow.
    m = search("\\*");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, "Gorbag's Antique Shop");
    m = search("12 gold");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].text.find("(12 gold)"), std::string::npos) << m[0].text;
}

TEST_F(StashSearchTest, TheAnnotationHookIsSearchedAndAFailureIsReported)
{
    pile(2, 5, {{MI_ARROW, 1}});
    ASSERT_EQ(ylua.lua_execstring("function ch_stash_search_annotate_item(it) "
                                  "return 'pointy ' end",
                                  "test"),
              0);
    // No arrow is called pointy, so this match can come from the hook's text alone.
    EXPECT_EQ(search("pointy").size(), 1u);

    // Defining the function succeeds, as its error is raised when a search calls it.
    ASSERT_EQ(ylua.lua_execstring("function ch_stash_search_annotate_item(it) "
                                  "error('broken') end",
                                  "test"),
              0);
    EXPECT_EQ(search("pointy").size(), 0u);
    EXPECT_EQ(search("arrow").size(), 1u) << "the search goes on without the annotation";
}

TEST_F(StashSearchTest, CollectingStopsAboveTheLimit)
{
    // 6 levels of 70 piles give 420 possible matches. The bounds below let the search pass the
    // limit by at most one level's worth of piles.
    for (int depth = 1; depth <= 6; ++depth)
        for (int x = 1; x <= 70; ++x)
            pile(depth, x, {{MI_ARROW, 1}});
    const std::vector<StashMatch> m = search("arrow");
    EXPECT_GT(static_cast<int>(m.size()), MAX_STASH_MATCHES);
    EXPECT_LE(static_cast<int>(m.size()), MAX_STASH_MATCHES + 70);
}

namespace
{
std::string list_of(const StashRegistry& registry)
{
    // The list is read back character by character, blanks and line ends included, so the tests
    // can compare the layout exactly.
    temp_directory dir("yorel-stash-list");
    const std::string path = dir.path + "/x.lst";
    registry.dump(path, false);
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace

TEST_F(StashSearchTest, TheStashListOfEmptyAndFullRegistries)
{
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ilsa");
    EXPECT_EQ(list_of(stash_tracker), "Ilsa\n\n  You have no stashes.\n");

    pile(2, 10, {{MI_ARROW, 3}});
    pile(2, 12, {{MI_ARROW, 1}, {MI_BOLT, 2}});
    // The record keeps its key for row 10 while its y becomes 13. The listed offset (4, 3)
    // therefore comes from the record's own coordinates: 12 - 8 and 13 - 10, counted from the
    // first pile listed.
    StashRecord& far = level(2).stashes[12 + 80 * 10];
    far.contents_known = false;
    far.y = 13;
    pile(2, 8, {{MI_BOLT, 1}});
    // A guessed pile with one item gets the extra unseen line, while the guessed pile of two above
    // has each item marked as doubtful.
    level(2).stashes[8 + 80 * 10].contents_known = false;
    StashShop shop(20, 20);
    shop.name = "Ugg's Shop";
    level(2).shops.push_back(shop);
    // A level of ignored squares alone is left out.
    pile(5, 3, {{MI_ARROW, 1}});
    level(5).stashes.begin()->second.tracked = false;

    const std::string arrows3 = remembered_item_name(level(2).stashes[10 + 800].items[0]);
    const std::string arrow = remembered_item_name(far.items[0]);
    const std::string bolts = remembered_item_name(far.items[1]);
    const std::string bolt = remembered_item_name(level(2).stashes[8 + 800].items[0]);
    // Shops come before piles, and piles follow their square numbers: x 8 was added last but is
    // listed first.
    EXPECT_EQ(list_of(stash_tracker), "Ilsa\n\n"
                                      "Level 2 of the Dungeon\n"
                                      "[Shop] Ugg's Shop\n"
                                      "  (Shop contents are unknown)\n"
                                      "(0, 0, D:2)\n"
                                      "  " + bolt + "\n"
                                      "  (unseen)\n"
                                      "(2, 0, D:2)\n"
                                      "  " + arrows3 + "\n"
                                      "(4, 3, D:2)\n"
                                      "  " + arrow + " (still there?)\n"
                                      "  " + bolts + " (still there?)\n"
                                      "\n");
}
