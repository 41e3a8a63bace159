// The stash search over fixture registries of several levels: plain,
// operator and invalid patterns, an annotation hook, shops by name and by
// the unknown-stock star, the match limit and both sorts.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>

#include "config/macro.h"
#include "config/ylua.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-menu.h"
#include "frontend/tilesdl.h"
#include "item_rules/shopping.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "menus/stash_menus.h"
#include "menus/stash_search.h"
#include "monster_fixture.h"
#include "chronicle/notes.h"
#include "scripting/lua_player_modules.h"
#include "temp_files.h"
#include "test_items.h"
#include "travel/stash.h"
#include "travel/stash_update.h"

namespace
{
// Fills the global stash_tracker with piles and shops, then checks what searches, sorting, the
// written stash list and the stash menus make of them. A test adds squares through pile() or
// level(), and search() compiles the text to a pattern and collects the matches from the registry.
// Registry, player and Lua interpreter are global state, so SetUp starts from an empty registry
// with the player on D:2, and TearDown empties it again and removes the annotation hook.
// References into stash records let tests change a remembered square between two searches.
class StashSearchTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        build_item_prop_index();
        stash_tracker = StashRegistry();
        // your_level counts from 0 while the depth in level_id counts from 1, so depth 2 is the
        // player's own level: its piles have distance 0, and those at depth 4 distance 2.
        you.your_level = 1; // D:2
    }
    void TearDown() override
    {
        // The hook is a global of the shared interpreter, so it would annotate the items of later
        // tests if it stayed.
        ylua.lua_execstring("ch_stash_search_annotate_item = nil", "test");
        stash_tracker = StashRegistry();
        MonsterWorldTest::TearDown();
    }

    static StashLevel& level(int depth)
    {
        // Indexing creates the level on first use, and a new one does not know its own place yet;
        // on later calls the same value is written again.
        StashLevel& l = stash_tracker.levels[level_id{0, depth, 0}];
        l.place = level_id{0, depth, 0};
        return l;
    }
    // Each pair is a missile type and a quantity, bolts included. Every pile lies in row 10, so a
    // second call with the same depth and x replaces the first pile.
    static void pile(int depth, int x, const std::vector<std::pair<int, int>>& arrows)
    {
        StashRecord r;
        r.x = static_cast<uint8_t>(x);
        r.y = 10;
        // Squares are numbered along rows of 80, so x 5 in row 10 gives 805; the tests write this
        // key as 5 + 800.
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
        // An ASSERT cannot be used in a function that returns a value, so the check is repeated
        // below and a bad pattern gives an empty result after the failure.
        EXPECT_TRUE(pattern && pattern->valid()) << text;
        if (pattern && pattern->valid())
            find_stash_matches(stash_tracker, *pattern, results);
        return results;
    }
};
} // namespace

TEST_F(StashSearchTest, PlainAndOperatorPatternsAcrossLevels)
{
    // Two stacks of arrows on one square, to be joined into a single match.
    pile(2, 5, {{MI_ARROW, 3}, {MI_ARROW, 5}});
    pile(2, 6, {{MI_ARROW, 20}});
    pile(4, 7, {{MI_BOLT, 2}});

    std::vector<StashMatch> m = search("ARROW");
    ASSERT_EQ(m.size(), 2u);
    // 3 + 5 arrows from 2 entries; the pile of 20 on the next square stays a match of its own.
    EXPECT_EQ(m[0].quantity, 8);
    EXPECT_EQ(m[0].entries, 2);
    EXPECT_EQ(m[1].quantity, 20);
    EXPECT_EQ(m[0].distance, 0);

    // The searched text includes the level in braces, so the bolts are found by place alone.
    m = search("{D:4}");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].position.id.depth, 4);
    EXPECT_EQ(m[0].position.pos, coord_def(7, 10));
    EXPECT_EQ(m[0].distance, 2);

    // Two squares with arrows and one with bolts.
    EXPECT_EQ(search("arrow || bolt").size(), 3u);
    // !! negates the part after it. Both arrow piles are on D:2, so nothing is left.
    EXPECT_EQ(search("arrow && !!D:2").size(), 0u);

    // The open group is never closed. A pattern object still comes back, and valid() is how a
    // caller learns that the text did not compile.
    const auto bad = make_search_pattern("arr(ow");
    EXPECT_FALSE(bad->valid());
}

TEST_F(StashSearchTest, SortsByDistanceThenQuantityAndByName)
{
    pile(4, 7, {{MI_ARROW, 50}});
    pile(2, 5, {{MI_BOLT, 2}});
    pile(2, 6, {{MI_ARROW, 9}});
    // A single bar is the alternation of the regular expression itself, unlike the || operator
    // used above.
    std::vector<StashMatch> m = search("arrow|bolt");
    ASSERT_EQ(m.size(), 3u);
    sort_stash_matches(m, false);
    // Both piles on D:2 have distance 0, so the larger quantity, 9, goes before 2; the 50 arrows
    // are two levels away and come last in spite of their number.
    EXPECT_EQ(m[0].quantity, 9);
    EXPECT_EQ(m[1].quantity, 2);
    EXPECT_EQ(m[2].quantity, 50);
    sort_stash_matches(m, true);
    EXPECT_LE(m[0].text, m[1].text);
    EXPECT_LE(m[1].text, m[2].text);
}

TEST_F(StashSearchTest, ShopsMatchByStockNameAndTheUnknownStar)
{
    // Not entered, so its stock is unknown.
    StashShop seen(20, 20);
    seen.name = "Gorbag's Antique Shop";
    level(3).shops.push_back(seen);
    StashShop entered(21, 20);
    entered.name = "Dim Dagger Emporium";
    entered.entered = true;
    entered.add_item(make_item(OBJ_MISSILES, MI_ARROW), 12);
    level(3).shops.push_back(entered);

    // Each shop carries the tag {shop} in its searched text, whatever is known of the stock; the
    // braces are escaped to stand for themselves.
    std::vector<StashMatch> m = search("\\{shop\\}");
    EXPECT_EQ(m.size(), 2u) << "every shop matches by its name";
    // The star marks unknown stock, so only the shop not yet entered has it. It is searched but
    // not shown: the match text is the bare name.
    m = search("\\*");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, "Gorbag's Antique Shop");
    // The price belongs to the searched line of a stock item, so the match is the item and not its
    // shop.
    m = search("12 gold");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].text.find("(12 gold)"), std::string::npos) << m[0].text;
}

TEST_F(StashSearchTest, TheAnnotationHookIsSearchedAndAFailureIsReported)
{
    pile(2, 5, {{MI_ARROW, 1}});
    // The returned text is added to what is searched. No arrow is named "pointy", so only the hook
    // can produce this match.
    ASSERT_EQ(ylua.lua_execstring("function ch_stash_search_annotate_item(it) "
                                  "return 'pointy ' end",
                                  "test"),
              0);
    EXPECT_EQ(search("pointy").size(), 1u);

    // Defining the function succeeds, hence the 0; the error is raised only when the search calls
    // the hook.
    ASSERT_EQ(ylua.lua_execstring("function ch_stash_search_annotate_item(it) "
                                  "error('broken') end",
                                  "test"),
              0);
    EXPECT_EQ(search("pointy").size(), 0u);
    EXPECT_EQ(search("arrow").size(), 1u) << "the search goes on without the annotation";
}

TEST_F(StashSearchTest, CollectingStopsAboveTheLimit)
{
    // 6 levels of 70 squares make 420 piles, each a match of its own.
    for (int depth = 1; depth <= 6; ++depth)
        for (int x = 1; x <= 70; ++x)
            pile(depth, x, {{MI_ARROW, 1}});
    const std::vector<StashMatch> m = search("arrow");
    EXPECT_GT(static_cast<int>(m.size()), MAX_STASH_MATCHES);
    // The last level may carry the count past the limit, by no more than its 70 squares.
    EXPECT_LE(static_cast<int>(m.size()), MAX_STASH_MATCHES + 70);
}

namespace
{
// Writes the stash list to a file in a temporary directory and reads it back whole, blanks and
// line ends included. A file that cannot be opened gives an empty string. The stream is closed
// before dir goes, because locals are destroyed in reverse order.
std::string list_of(const StashRegistry& registry)
{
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
    StashRecord& far = level(2).stashes[12 + 80 * 10];
    far.contents_known = false;
    // Only the stored y changes; the record keeps its key, 812. The list takes the coordinates
    // from the record.
    far.y = 13;
    pile(2, 8, {{MI_BOLT, 1}});
    // Two forms of doubt are tested: this pile of one item gets a line "(unseen)" below it, while
    // the pile of two gets "(still there?)" after each item.
    level(2).stashes[8 + 80 * 10].contents_known = false;
    StashShop shop(20, 20);
    shop.name = "Ugg's Shop";
    level(2).shops.push_back(shop);
    // A level of ignored squares alone is left out.
    pile(5, 3, {{MI_ARROW, 1}});
    // Without this the level would get a heading of its own at the end of the expected text.
    level(5).stashes.begin()->second.tracked = false;

    // The names come from the naming function, so the test fixes the layout of the list and not
    // the wording of item names.
    const std::string arrows3 = remembered_item_name(level(2).stashes[10 + 800].items[0]);
    const std::string arrow = remembered_item_name(far.items[0]);
    const std::string bolts = remembered_item_name(far.items[1]);
    const std::string bolt = remembered_item_name(level(2).stashes[8 + 800].items[0]);
    // The shop comes first, then the squares in the order 8, 10, 12, though they were added as 10,
    // 12, 8. Coordinates are relative to the pile at (8, 10), so the one at (12, 13) reads (4, 3).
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

namespace
{
// A random artefact ring whose properties are known, and a word of its
// long description that its name lacks.
item_record known_artefact_ring(std::string& word)
{
    item_record ring = make_item(OBJ_JEWELLERY, RING_REGENERATION,
                                 ISFLAG_RANDOM_ARTEFACT | ISFLAG_IDENT_MASK, 0x1234);
    const std::string description = stash_item_description(ring);
    const std::string name = remembered_item_name(ring);
    std::string current;
    // The added blank ends the last word, which would otherwise never reach the check below.
    for (const char c : description + " ")
    {
        // isalpha is undefined for negative values, which a plain char can hold.
        if (isalpha(static_cast<unsigned char>(c)))
        {
            current += c;
            continue;
        }
        // Short words are passed over as too common, and a word from the name would match even
        // without the description. If no word qualifies, word stays as it was, which is why the
        // caller checks that it is not empty.
        if (current.size() >= 6 && name.find(current) == std::string::npos)
        {
            word = current;
            break;
        }
        current.clear();
    }
    return ring;
}
} // namespace

// Beyond item names the search reads a remembered feature, the spell list
// of an identified book and the description of a known artefact; the same
// items unknown are not found by those words.
TEST_F(StashSearchTest, FeaturesSpellListsAndKnownArtefactsAreSearched)
{
    // A square with a feature and no items.
    StashRecord fountain;
    fountain.x = 30;
    fountain.y = 10;
    fountain.square_index = 30 + 800;
    fountain.feature = DNGN_FOUNTAIN_BLUE;
    fountain.contents_known = true;
    level(2).stashes[fountain.square_index] = fountain;
    std::vector<StashMatch> m = search("blue water");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, "A fountain of clear blue water.");
    EXPECT_EQ(m[0].quantity, 1);
    // No item took part in the match, so entries is 0 while the feature itself counts as a
    // quantity of 1.
    EXPECT_EQ(m[0].entries, 0);
    level(2).stashes.clear();

    pile(2, 5, {});
    // books refers to the record inside the registry, so each change to its items below is seen by
    // the next search.
    StashRecord& books = level(2).stashes[5 + 800];
    books.items.push_back(make_item(OBJ_BOOKS, BOOK_EARTH, ISFLAG_TYPE_KNOWN));
    // The same book without its type known; it must add nothing to the match.
    books.items.push_back(make_item(OBJ_BOOKS, BOOK_EARTH));
    m = search("Bolt of Iron");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].entries, 1) << "only the identified book lists its spells";

    std::string word;
    item_record ring = known_artefact_ring(word);
    ASSERT_FALSE(word.empty()) << stash_item_description(ring);
    books.items.clear();
    books.items.push_back(ring);
    m = search(word);
    ASSERT_EQ(m.size(), 1u) << word;
    // The stash list writes the description under the item's line.
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ilsa");
    // Items are indented by two blanks and a description by four.
    EXPECT_NE(list_of(stash_tracker).find("\n    " + stash_item_description(ring) + "\n"),
              std::string::npos);
    // Takes away only the knowledge of the properties. The ring is still an artefact, but its
    // description is empty, so the word can no longer be found.
    books.items[0].flags &= ~ISFLAG_PROPERTIES_KNOWN;
    EXPECT_TRUE(stash_item_description(books.items[0]).empty());
    EXPECT_TRUE(search(word).empty()) << word;
}

// A shop names its stock identified unless it is an antique shop; note
// taking is left as it was.
TEST_F(StashSearchTest, AShopShowsItsStockAsItsKindSellsIt)
{
    for (const int kind : {SHOP_DISTILLERY, SHOP_GENERAL_ANTIQUE})
    {
        // The kind is added to x so that the two shops stand on different squares.
        StashShop shop(20 + kind, 20);
        shop.name = "Shop " + std::to_string(kind);
        shop.shop_type = kind;
        shop.entered = true;
        shop.add_item(make_item(OBJ_POTIONS, POT_HEALING), 50);
        level(3).shops.push_back(shop);
    }
    const bool notes_were = notes_active();
    set_notes_active(true);
    const std::vector<StashMatch> m = search("healing");
    EXPECT_TRUE(notes_active());
    // Restored before the ASSERT below, since a failing ASSERT leaves the test at once and would
    // leave note taking switched on.
    set_notes_active(notes_were);
    // The antique shop holds the same potion but does not name it, so only the distillery matches.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].shop->shop_type, SHOP_DISTILLERY);
    EXPECT_NE(m[0].text.find("healing (50 gold)"), std::string::npos) << m[0].text;

    // The stash list names the stock as the search does.
    const std::string list = list_of(stash_tracker);
    EXPECT_NE(list.find("\n  " + m[0].text + "\n"), std::string::npos) << list;
    // The first and the last occurrence are the same, so the text appears just once: the antique
    // shop lists its potion under another name.
    EXPECT_EQ(list.find("healing (50 gold)"), list.rfind("healing (50 gold)")) << list;
}

// The pile and shop menus: Enter asks for travel, Escape leaves; a shop
// whose stock is unknown still opens its menu.
TEST_F(StashSearchTest, PileAndShopMenusAnswerWhetherToTravel)
{
    pile(2, 5, {{MI_ARROW, 3}});
    const StashRecord& record = level(2).stashes[5 + 800];
    StashShop shop(20, 20);
    shop.name = "Ugg's Shop";
    const struct
    {
        int key;
        bool travel;
    } cases[] = {{13, true}, {27, false}};
    for (const auto& c : cases)
    {
        // Each menu consumes one key, so a key is queued anew before each call.
        add_key_to_buffer(c.key);
        EXPECT_EQ(c.travel, record.show_menu("D:2", true)) << c.key;
        add_key_to_buffer(c.key);
        EXPECT_EQ(c.travel, shop.show_menu("D:2", true)) << c.key;
    }
    shop.entered = true;
    shop.add_item(make_item(OBJ_MISSILES, MI_ARROW), 12);
    add_key_to_buffer(13);
    EXPECT_TRUE(shop.show_menu("D:2", false));

    // A letter describes its item and shows the menu again, where Enter
    // still asks for travel.
    for (const int key : {int{'a'}, 27, 13})
        add_key_to_buffer(key);
    EXPECT_TRUE(record.show_menu("D:2", true));
    // int{'a'} gives all three elements the same type, which a loop over a braced list requires.
    // The letter opens the description, 27 closes it and 13 answers the menu.
    for (const int key : {int{'a'}, 27, 13})
        add_key_to_buffer(key);
    EXPECT_TRUE(shop.show_menu("D:2", true));
}

// An inscription is the player's own text: a remembered pile's line, a
// shop's stock line and a search result show it as typed, on the text
// screen and, for the pile and the shop, in the tiles menu region.
TEST_F(StashSearchTest, InscribedItemsShowAsTypedInEveryStashMenu)
{
    // "</w>" has the form of a colour tag and "<3" the start of one, so text passed on as markup
    // without escaping would lose characters.
    const std::string inscription = "Bo</w>x<3";
    pile(2, 5, {{MI_ARROW, 3}});
    StashRecord& record = level(2).stashes[5 + 800];
    record.items[0].inscription = inscription;
    StashShop shop(20, 20);
    shop.name = "Ugg's Shop";
    shop.entered = true;
    item_record dart = make_item(OBJ_MISSILES, MI_DART);
    dart.inscription = inscription;
    shop.add_item(dart, 12);

    std::string screen;
    key_wait_observer = [&screen]
    {
        // Cleared at each wait, so after a menu returns screen holds the last picture it showed.
        // The line ends let the checks below prove that nothing follows the inscription.
        screen.clear();
        for (int row = 1; row <= 24; ++row)
            screen += screen_line_text(row, TEXT_REGION_CRT) + "\n";
    };
    const std::string typed = "{" + inscription + "}";
    add_key_to_buffer(27);
    record.show_menu("D:2", true);
    ASSERT_NE(vezaz_framework.m_menu_region, nullptr);
    // The region keeps the lines of the last menu after it closes, so they can be read once
    // show_menu has returned.
    const MenuRegion& region = *vezaz_framework.m_menu_region;
    EXPECT_NE(screen.find(" a - 3 arrows " + typed + "\n"), std::string::npos) << screen;
    ASSERT_GE(region.m_lines.size(), 2u);
    EXPECT_EQ(formatted_plain_text(region.m_lines[1].text), " a - 3 arrows " + typed);

    add_key_to_buffer(27);
    shop.show_menu("D:2", true);
    EXPECT_NE(screen.find(" a - a dart " + typed + " (12 gold)\n"), std::string::npos) << screen;
    // The stock has no class heading: its first line is the first entry.
    EXPECT_EQ(formatted_plain_text(region.m_lines[0].text), " a - a dart " + typed + " (12 gold)");

    add_key_to_buffer(27);
    // Only the pile matches, as the shop sells a dart; a result line has the level in front of the
    // item.
    show_stash_search_results(search("arrow"), "by distance");
    EXPECT_NE(screen.find(" a - [D:2] 3 arrows " + typed + "\n"), std::string::npos) << screen;
    // The observer writes to the local screen, so it must be gone before the test returns.
    key_wait_observer = nullptr;
}
