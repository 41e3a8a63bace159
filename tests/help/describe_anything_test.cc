// The describe-anything command driven with queued keys over a small
// descriptions database: the kind prompt, the query and its refusals, exact
// and partial matches, regular expressions and bad patterns, symbol lookups,
// the too-many and no-match messages, the monster menu in both orders, the
// god and branch lists and the feature names; then the screens of single
// keys: gods, monsters, weapons, armour, spells and books.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "config/macro.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "help/describe_anything.h"
#include "help/describe_armour.h"
#include "help/describe_key.h"
#include "help/describe_weapons.h"
#include "item_rules/itemname_cache_fill.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemname_cache.h"
#include "items/itemprop.h"
#include "magic/spl-book.h"
#include "magic/spl-util.h"
#include "monster_fixture.h"
#include "monster_rules/mon_names.h"
#include "monsters/monster_type.h"
#include "religion/god_texts.h"
#include "religion/religion.h"
#include "test_items.h"
#include "text_db_fixture.h"
#include "view/view.h"
#include "world/feature_names.h"
#include "world/terrain.h"

namespace
{
// Drives describe_anything with queued keys and describe_key with direct calls, over a small
// description database written for the tests. This helper turns key and text pairs into source
// text, which open_with hands to the databases before each test. run queues the keys, makes the
// call and checks that the buffer was used up; meanwhile the observer set in SetUp stores a
// snapshot at each key wait, and seen and screen search those snapshots. The single-key tests
// mostly read the screen that is left after the call instead.
std::string entries(const std::vector<std::pair<std::string, std::string>>& rows)
{
    // The pair {"bow", "Bow-text."} becomes "%%%%\nbow\n\nBow-text.\n": a separator line, the key,
    // a blank line and the text. The separator added after the loop closes the last entry.
    std::string text;
    for (const auto& row : rows)
        text += "%%%%\n" + row.first + "\n\n" + row.second + "\n";
    return text + "%%%%\n";
}

std::string numbered_cards(int count)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({"card number " + std::to_string(i), "A card."});
    return entries(rows);
}

class DescribeAnythingTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        options.tutorial.events_left = 0;
        init_monster_name_cache();
        reset_type_id_table();
        empty_player_pack();
        init_item_name_cache();
        init_feature_name_map();
        set_screen_size(80, 25);
        yorel_view.msg_size.y = 5;
        // SetUp runs on the finished object, so this virtual call reaches a subclass's
        // card_count(): 3 here, 52 or 53 in the tests of the menu's limit.
        open_with(numbered_cards(card_count()));
        reset_key_buffer();
        key_wait_observer = [this]
        {
            // Snapshot of 25 screen rows followed by the message lines, each closed by "|". A
            // search for "a - Bow|" therefore also requires the row to end there, and offsets in
            // the string follow the order from top to bottom.
            std::string screen;
            for (int row = 1; row <= 25; ++row)
                screen += screen_line_text(row, TEXT_REGION_CRT) + "|";
            for (int line = 0; line < yorel_view.msg_size.y; ++line)
                screen += message_window_line(line) + "|";
            screens.push_back(screen);
        };
    }
    void TearDown() override
    {
        // The observer captured this, so it has to go before the fixture is destroyed; a later key
        // wait would otherwise write into a dead object.
        key_wait_observer = nullptr;
        reset_key_buffer();
        empty_player_pack();
        MonsterWorldTest::TearDown();
    }

    // The compiled databases are rebuilt only from newer sources, so each
    // test opens them once.
    virtual int card_count() const { return 3; }

    void open_with(const std::string& cards)
    {
        // Blink has its text only under "Blinkability" and Berserk only under its plain name,
        // which covers both ways an ability's text is found. The three orc keys and the goblin
        // serve the listing by symbol.
        databases.open({
            {"descript/monsters.txt", entries({{"orc", "Orc-text."},
                                               {"orc warrior", "Warrior-text."},
                                               {"orc priest", "Priest-text."},
                                               {"goblin", "Goblin-text."}})},
            {"descript/spells.txt",
             entries({{"magic dart", "Dart-spell-text."}, {"fireball", "Fireball-text."}})},
            {"descript/items.txt", entries({{"bow", "Bow-text."},
                                            {"longbow", "Longbow-text."},
                                            {"crossbow", "Crossbow-text."},
                                            {"dagger", "Dagger-text."},
                                            {"robe", "Robe-text."}})},
            {"descript/features.txt", entries({{"A stone wall", "Wall-text."},
                                               {"A rock wall", "Rock-text."},
                                               {"A shop", "Shop-text."}})},
            {"descript/gods.txt", entries({{"Zin", "Zin-text."}})},
            {"descript/ability.txt",
             entries({{"Blinkability", "Blink-ability-text."}, {"Berserk", "Berserk-text."}})},
            {"descript/cards.txt", cards},
        });
    }

    // Runs one call with the keys; the error text it leaves.
    std::string run(const std::string& typed, bool* shown = nullptr, bool* repeat = nullptr)
    {
        for (char key : typed)
            add_key_to_buffer(static_cast<unsigned char>(key));
        // Snapshots of an earlier run are dropped, so seen and screen speak of this call alone.
        screens.clear();
        bool again = false;
        std::string error;
        const bool result = describe_anything(again, error);
        if (shown)
            *shown = result;
        if (repeat)
            *repeat = again;
        // Leftover keys mean the command ended sooner than the test expects. The reset that
        // follows keeps them from feeding the next run.
        EXPECT_EQ(key_buffer_size(), 0) << typed;
        reset_key_buffer();
        return error;
    }

    bool seen(const std::string& text) const
    {
        return std::any_of(screens.begin(), screens.end(),
                           [&](const std::string& s) { return s.find(text) != std::string::npos; });
    }
    // The screen shown at the nth key wait, from the end when negative.
    const std::string& screen(int n) const
    {
        // With five snapshots, screen(-1) gives index 4: the sum is done in size_t and wraps round
        // to size minus one. An index out of range makes at() throw instead of reading past the
        // end.
        return screens.at(n < 0 ? screens.size() + n : static_cast<size_t>(n));
    }

    text_db_sandbox databases;
    std::vector<std::string> screens;
};
} // namespace

TEST_F(DescribeAnythingTest, KindPromptAndQueryRefusals)
{
    bool repeat = true;
    // At the kind prompt an unknown letter or Escape drops the command altogether, so repeat must
    // come back false. It starts as true to show that run really wrote it.
    EXPECT_EQ(run("x", nullptr, &repeat), "Okay, then.");
    EXPECT_FALSE(repeat);
    EXPECT_EQ(run("\x1b", nullptr, &repeat), "Okay, then.");
    EXPECT_FALSE(repeat);

    // Lower case picks the kind; an empty line or Escape keeps the command.
    const struct
    {
        // The first character answers the kind prompt and the rest is the query: "szzz\r" searches
        // the spells for zzz. With "Mq\r" the lone q is taken as a display symbol, and the
        // unbalanced "(" of "s(\r" ends as an ordinary failed search.
        const char* keys;
        const char* error;
    } cases[] = {
        {"m\r", "Okay, then."},
        {"S\x1b", "Okay, then."},
        {"k  \r", "Description must contain at least one non-space."},
        {"szzz\r", "No matching spells."},
        {"s(\r", "No matching spells."},
        {"Mq\r", "No monsters with symbol 'q'."},
        {"Iq\r", "No items with symbol 'q'."},
        // One space is searched as typed: every numbered card holds one.
        {"c \r\x1b", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(run(c.keys, nullptr, &repeat), c.error) << c.keys;
        EXPECT_TRUE(repeat) << c.keys;
    }
}

TEST_F(DescribeAnythingTest, OneMatchIsShownAtOnce)
{
    // A partial name, a regular expression, and a text match alone.
    const struct
    {
        const char* keys;
        const char* text;
    } cases[] = {
        {"Sdart\r", "Dart-spell-text."},
        {"s^fire\r", "Fireball-text."},
        {"idag\r", "Dagger-text."},
    };
    for (const auto& c : cases)
    {
        bool shown = false;
        EXPECT_EQ(run(c.keys, &shown), "") << c.keys;
        EXPECT_TRUE(shown) << c.keys;
        EXPECT_NE(screen_line_text(1, TEXT_REGION_CRT).find(""), std::string::npos);
        // The description stands for the caller to wait on.
        std::string page;
        for (int row = 1; row <= 25; ++row)
            page += screen_line_text(row, TEXT_REGION_CRT) + "|";
        EXPECT_NE(page.find(c.text), std::string::npos) << c.keys << page;
    }
    // Only the entry's text says "Longbow-text": found by text.
    bool shown = false;
    EXPECT_EQ(run("iLongbow-t\r", &shown), "");
    EXPECT_TRUE(shown);
}

TEST_F(DescribeAnythingTest, ExactMatchComesFirstThenTheMenu)
{
    // "bow" is an entry and also part of two others: its screen with the
    // footer, then the menu after a space.
    EXPECT_EQ(run("ibow\r\x1b"), "");
    EXPECT_TRUE(seen("Bow-text."));
    EXPECT_TRUE(seen("This entry is an exact match for 'bow'.  To see non-exact matches, press"));
    EXPECT_FALSE(seen("Describe which?"));

    EXPECT_EQ(run("ibow\r \x1b"), "");
    // The reference points into screens, which the next run clears, so it must not be used past
    // that call.
    const std::string& menu = screen(-1);
    EXPECT_NE(menu.find("Describe which?|"), std::string::npos) << menu;
    const size_t a = menu.find("a - Bow|"), b = menu.find("b - Crossbow|"),
                 c = menu.find("c - Longbow|");
    EXPECT_TRUE(a != std::string::npos && b != std::string::npos && c != std::string::npos) << menu;
    EXPECT_TRUE(a < b && b < c);

    // Choosing from the menu shows that entry and waits; then the menu again.
    EXPECT_EQ(run("ibow\r cx\x1b"), "");
    // After the exact match, space opens the menu, c picks the third entry, x ends its screen and
    // Escape closes the menu that came back.
    EXPECT_TRUE(seen("Longbow-text."));
}

namespace
{
// One entry more than the 52 letters a..z and A..Z can label, so the query "card" has to be
// refused.
class DescribeManyCardsTest : public DescribeAnythingTest
{
protected:
    int card_count() const override { return 53; }
};
class DescribeFullMenuTest : public DescribeAnythingTest
{
protected:
    int card_count() const override { return 52; }
};
} // namespace

TEST_F(DescribeManyCardsTest, TooManyMatchesAreRefused)
{
    EXPECT_EQ(run("ccard\r"), "Too many matching cards (53) to display.");
}

TEST_F(DescribeFullMenuTest, FiftyTwoMatchesFillTheMenu)
{
    EXPECT_EQ(run("ccard\r\x1b"), "");
    // 52 entries take the letters a..z and A..Z over the pages; the first
    // page starts at a.
    EXPECT_NE(screen(-1).find("a - Card number 1|"), std::string::npos) << screen(-1);
}

TEST_F(DescribeAnythingTest, MonstersBySymbolSortByToughnessThenByName)
{
    EXPECT_EQ(run("Mo\r\x13\x1b"), "");
    // Five keys give five waits: 0 is the kind prompt, 1 the query prompt, 2 the prompt with o
    // typed, 3 the menu that receives Ctrl-S and 4 the re-sorted menu that receives Escape.
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_NE(screen(1).find("Describe a monster; partial names and regexps are fine.  Enter a "
                             "single letter|to list monsters displayed by that symbol.|"),
              std::string::npos)
        << screen(1);
    // The first menu: by toughness, so the warrior leads.
    const std::string& tough = screen(3);
    EXPECT_NE(tough.find("Describe which? (CTRL-S to sort by name)"), std::string::npos) << tough;
    // The bar after the name is what tells ") Orc|" from the rows of the warrior and the priest,
    // which begin the same way.
    const size_t warrior = tough.find(") Orc warrior|"), priest = tough.find(") Orc priest|"),
                 orc = tough.find(") Orc|");
    ASSERT_TRUE(warrior != std::string::npos && priest != std::string::npos
                && orc != std::string::npos)
        << tough;
    EXPECT_LT(warrior, priest);
    EXPECT_LT(priest, orc);
    EXPECT_NE(tough.find("a - (o) Orc warrior"), std::string::npos) << tough;

    // Ctrl-S: by name, new letters, the other hint.
    const std::string& named = screen(4);
    EXPECT_NE(named.find("(CTRL-S to sort by monster toughness)"), std::string::npos) << named;
    EXPECT_NE(named.find("a - (o) Orc|"), std::string::npos) << named;
    EXPECT_NE(named.find("b - (o) Orc priest|"), std::string::npos) << named;
    EXPECT_NE(named.find("c - (o) Orc warrior|"), std::string::npos) << named;

    // The goblin lives under its own symbol only.
    const std::vector<std::string> g = monsters_with_glyph('g');
    EXPECT_EQ(g, std::vector<std::string>({"goblin"}));
}

TEST_F(DescribeAnythingTest, GodAndBranchListsNeedNoQuery)
{
    const std::vector<std::string> gods = god_name_list();
    ASSERT_EQ(gods.size(), static_cast<size_t>(NUM_GODS - 1));
    std::vector<std::string> sorted = gods;
    std::sort(sorted.begin(), sorted.end());
    // The menu shows the gods sorted by name, so Zin's letter comes from its place in the sorted
    // copy; place 13, for example, gives n.
    const int zin =
        static_cast<int>(std::find(sorted.begin(), sorted.end(), "Zin") - sorted.begin());
    ASSERT_LT(zin, 14);
    const char zin_letter = static_cast<char>('a' + zin);
    // g goes straight to the list without a query or Enter; the letter opens Zin's screen, x
    // leaves it and Escape closes the list.
    EXPECT_EQ(run(std::string("g") + zin_letter + "x\x1b"), "");
    EXPECT_TRUE(seen(std::string("a - ") + sorted[0] + "|"));
    EXPECT_TRUE(seen("Zin-text."));
    EXPECT_TRUE(seen("Zin won't accept worship from undead or evil beings."));

    const std::vector<std::string> branches = branch_name_list();
    ASSERT_EQ(branches.size(), 20u);
    EXPECT_EQ(branches.front(), "Dungeon");
    EXPECT_EQ(branches[1], "Temple");
    EXPECT_EQ(branches.back(), "Zot");
    EXPECT_EQ(run("b\x1b"), "");
    EXPECT_TRUE(seen("a - Dungeon|"));
    EXPECT_TRUE(seen("b - Temple|"));
}

TEST_F(DescribeAnythingTest, FeatureKeysBecomeFeatureNames)
{
    EXPECT_FALSE(exclude_non_feature("A stone wall", ""));
    EXPECT_FALSE(exclude_non_feature("A shop", ""));
    EXPECT_TRUE(exclude_non_feature("A pile of socks", ""));
    std::vector<std::string> keys = {"A shop", "A stone wall"};
    feature_keys_to_names(keys);
    EXPECT_EQ(keys[0], "A shop");
    EXPECT_EQ(keys[1], describe_feature_type(feature_by_description("stone wall"),
                                             TRAP_TYPE_UNKNOWN, false, DESC_CAP_A, false, false));
    EXPECT_EQ(run("fwall\r\x1b"), "");
    EXPECT_TRUE(seen("- " + keys[1] + "|"));
}

TEST_F(DescribeAnythingTest, KindFilters)
{
    // The pairs mark how strict each filter is: "magic" fails although it begins a spell's name,
    // "BLINK" passes in spite of its case, and for cards a text that merely contains "card" is
    // enough.
    const struct
    {
        db_key_filter filter;
        const char* key;
        bool kept;
    } cases[] = {
        {exclude_non_monster, "orc", true},
        {exclude_non_monster, "dagger", false},
        {exclude_non_spell, "magic dart", true},
        {exclude_non_spell, "magic", false},
        {exclude_non_skill, "blades", true},
        {exclude_non_skill, "basket weaving", false},
        {exclude_non_item, "dagger", true},
        {exclude_non_item, "orc", false},
        {exclude_non_ability, "BLINK", true},
        {exclude_non_ability, "juggling", false},
        {exclude_non_card, "anything with card in it", true},
        {exclude_non_card, "zzzz", false},
    };
    // A filter answers true to leave an entry out, the opposite of kept, hence the negation.
    for (const auto& c : cases)
        EXPECT_EQ(!c.filter(c.key, ""), c.kept) << c.key;
}

// ---------------------------------------------------------------------------
// Single keys.

namespace
{
// Calls describe_key directly, past the prompts and the search, on the same databases. run is not
// used here, so screens keeps what each key wait adds during the test.
class DescribeKeyTest : public DescribeAnythingTest
{
protected:
    // The screen that describe_key leaves, rows joined by "|".
    std::string describe(const std::string& key, const std::string& kind, bool expect_true = true)
    {
        std::string footer;
        EXPECT_EQ(describe_key(key, kind, footer), expect_true) << key;
        std::string page;
        for (int row = 1; row <= 25; ++row)
            page += screen_line_text(row, TEXT_REGION_CRT) + "|";
        return page;
    }
    static int free_items()
    {
        // Counts the slots of mitm that hold no valid item. Equal counts before and after a
        // describe call show that no slot stayed occupied by it.
        int free = 0;
        for (const item_record& item : mitm)
            free += !is_valid_item(item);
        return free;
    }
};
} // namespace

TEST_F(DescribeKeyTest, GodScreenAddsLikesAndDislikes)
{
    const std::string page = describe("zin", "god");
    EXPECT_NE(page.find("Zin|"), std::string::npos) << page;
    EXPECT_NE(page.find("Zin-text."), std::string::npos);
    // Only the first 20 characters are compared, since the screen breaks longer text into rows and
    // the bars between them would split the match.
    EXPECT_NE(page.find(god_likes_text(GOD_ZIN, false).substr(0, 20)), std::string::npos) << page;
    EXPECT_NE(page.find("won't accept worship from undead or evil beings."), std::string::npos);
}

TEST_F(DescribeKeyTest, MonsterKeysShowTheMonsterScreen)
{
    // The monster's screen waits for a key inside describe_key, so one is queued first. The call
    // then returns false, and the text is looked up in the last snapshot, taken at that wait.
    add_key_to_buffer('x');
    // The key decides here, not the kind: "orc" leads to the monster screen even when asked for as
    // an item.
    const std::string page = describe("orc", "item", false);
    EXPECT_EQ(key_buffer_size(), 0);
    ASSERT_FALSE(screens.empty());
    EXPECT_NE(screens.back().find("Orc-text."), std::string::npos);
}

TEST_F(DescribeKeyTest, ItemsAndSpellsGetTheirStatistics)
{
    const int free_before = free_items();

    std::string page = describe("dagger", "item");
    EXPECT_NE(page.find("Dagger|"), std::string::npos) << page;
    EXPECT_NE(page.find("Dagger-text."), std::string::npos) << page;
    std::string expected;
    item_record dagger = make_item(OBJ_WEAPONS, WPN_DAGGER, 15);
    append_attack_stats(expected, dagger);
    EXPECT_NE(page.find(expected.substr(1, 20)), std::string::npos) << page << expected;

    page = describe("robe", "item");
    // The append functions add to the end of the string, so without clearing it the comparison
    // would still look at the dagger's figures.
    expected.clear();
    item_record robe = make_item(OBJ_ARMOUR, ARM_ROBE, 15);
    append_defence_stats(expected, robe);
    EXPECT_NE(page.find(expected.substr(1, 20)), std::string::npos) << page << expected;

    // A spell's schools, level and the books that hold it.
    std::string text;
    item_record scratch = make_item(OBJ_BOOKS, 0);
    ASSERT_TRUE(append_spell_location(text, scratch, "magic dart"));
    // rfind with position 0 can match only at the start, which makes this a prefix test; the names
    // of the books after it are left open.
    EXPECT_EQ(text.rfind("$Type:       Conjuration$Level:      1$$This spell can be found in "
                         "the following book",
                         0),
              0u)
        << text;
    EXPECT_FALSE(append_spell_location(text, scratch, "no such spell at all"));

    // A book's own table.
    page = describe("fireball", "spell");
    EXPECT_NE(page.find("Type:"), std::string::npos) << page;
    EXPECT_NE(page.find("Level:"), std::string::npos) << page;

    // The scratch record is always given back, also for unknown keys.
    describe("nothing of that name", "item");
    describe("magic dart", "spell");
    EXPECT_EQ(free_items(), free_before);
}

TEST_F(DescribeKeyTest, UnavailableSpellsSayWhy)
{
    int card_spell = SPELL_NO_SPELL;
    // Stops at the first card-effect spell free of the other three flags, each of which could
    // bring a different note.
    for (int spell = 1; spell < NUM_SPELLS && card_spell == SPELL_NO_SPELL; ++spell)
        if (is_valid_spell(spell) && (spell_flags_of(spell) & SPFLAG_CARD_EFFECT)
            && !(spell_flags_of(spell)
                 & (SPFLAG_IN_DEVELOPMENT | SPFLAG_TESTING | SPFLAG_MONSTER_ONLY)))
            card_spell = spell;
    ASSERT_NE(card_spell, SPELL_NO_SPELL);
    std::string text;
    spell_unavailable_note(text, spell_name_of(card_spell));
    EXPECT_EQ(text, "$This is a card-effect spell, unavailable in ordinary spellbooks.");

    int monster_spell = SPELL_NO_SPELL;
    for (int spell = 1; spell < NUM_SPELLS && monster_spell == SPELL_NO_SPELL; ++spell)
        if (is_valid_spell(spell) && (spell_flags_of(spell) & SPFLAG_MONSTER_ONLY)
            && !(spell_flags_of(spell) & (SPFLAG_IN_DEVELOPMENT | SPFLAG_TESTING)))
            monster_spell = spell;
    ASSERT_NE(monster_spell, SPELL_NO_SPELL);
    text.clear();
    // The sentence about wizard mode in the expected note needs this flag off, so the test sets it
    // itself.
    you.wizard = false;
    spell_unavailable_note(text, spell_name_of(monster_spell));
    EXPECT_EQ(text, "$This is a monster-only spell, only available via the &Z wizard command."
                    "$$You aren't in wizard mode, so you shouldn't be seeing this entry.  Please "
                    "file a bug report.");

    // Under the spell kind a spell that nothing holds gets the note in place
    // of a location.
    text.clear();
    item_record scratch = make_item(OBJ_BOOKS, 0);
    ASSERT_TRUE(append_spell_location(text, scratch, spell_name_of(card_spell)));
    EXPECT_NE(text.find("$Level:      "), std::string::npos);
    EXPECT_NE(text.find("card-effect spell"), std::string::npos) << text;
    // The word "following" occurs in the wording for books and for rods alike, so its absence
    // shows that no location was written beside the note.
    EXPECT_EQ(text.find("following"), std::string::npos) << text;

    text.clear();
    spell_unavailable_note(text, "no such spell");
    EXPECT_EQ(text, "");
}

// An ability named like a spell shows its own "<name>ability" entry; an
// ability with no such entry, and any other kind, the entry of the name.
TEST_F(DescribeKeyTest, AnAbilityNamedLikeASpellShowsItsOwnText)
{
    EXPECT_NE(describe("Blink", "ability").find("Blink-ability-text."), std::string::npos);
    EXPECT_NE(describe("Berserk", "ability").find("Berserk-text."), std::string::npos);
    // Under the spell kind the longer key must not be used, or the ability's text would turn up on
    // the spell's screen.
    EXPECT_EQ(describe("Blink", "spell").find("Blink-ability-text."), std::string::npos);
}

TEST_F(DescribeKeyTest, TitleAndFooter)
{
    // 120 characters do not fit the 80 columns set in SetUp, and the space at 60 is the one place
    // to break. describe_key has to write the line break into the caller's own string.
    std::string footer(120, 'x');
    footer[60] = ' ';
    EXPECT_TRUE(describe_key("some thing", "skill", footer));
    EXPECT_NE(footer.find('\n'), std::string::npos);
    std::string page;
    for (int row = 1; row <= 25; ++row)
        page += screen_line_text(row, TEXT_REGION_CRT) + "|";
    EXPECT_NE(page.find("Some thing|"), std::string::npos) << page;
}

TEST_F(DescribeKeyTest, BooksAndRodsListTheirSpells)
{
    // A book named under "item" ends with its spell table.
    item_record book = make_item(OBJ_BOOKS, 0, 15);
    const std::string book_name = item_name(book, DESC_PLAIN);
    const std::string first_spell = spell_name_of(book_spell_at(0, 0));
    std::string page = describe(book_name, "item");
    EXPECT_NE(page.find(first_spell), std::string::npos) << book_name << page;

    // A spell that rods hold names them after the books, or alone.
    int rod_spells = 0;
    for (int spell = 1; spell < NUM_SPELLS; ++spell)
    {
        if (!is_valid_spell(spell))
            continue;
        bool in_book = false, in_rod = false;
        // Both flags are worked out from the spell lists themselves, apart from
        // append_spell_location: lists 0 to MAX_FIXED_BOOK count as books and lists 50 to 60 as
        // rods, with eight slots read from each.
        for (int list = 0; list <= MAX_FIXED_BOOK; ++list)
            for (int slot = 0; slot < 8; ++slot)
                in_book = in_book || book_spell_at(list, slot) == spell;
        for (int list = 50; list <= 60; ++list)
            for (int slot = 0; slot < 8; ++slot)
                in_rod = in_rod || book_spell_at(list, slot) == spell;
        if (!in_rod)
            continue;
        ++rod_spells;
        std::string text;
        item_record scratch = make_item(OBJ_BOOKS, 0);
        ASSERT_TRUE(append_spell_location(text, scratch, spell_name_of(spell)));
        if (in_book)
            EXPECT_NE(text.find("$$... and the following rod"), std::string::npos) << text;
        else
            EXPECT_NE(text.find("$$This spell can be found in the following rod"),
                      std::string::npos)
                << text;
    }
    // Without this count the loop could pass having checked no spell.
    EXPECT_GT(rod_spells, 0);
}
