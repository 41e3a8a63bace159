// Named artefact books, the spell counts of staves and the books the player
// has had.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/store.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "magic/spl-book.h"
#include "player/player.h"
#include "religion/religion.h"

TEST(SpellBooks, OnlyAnArtefactBookWithTrueIsNamedIsNamed)
{
    item_record book;
    book.base_type = OBJ_BOOKS;
    book.quantity = 1;
    book.props["is_named"].get_bool() = true;
    EXPECT_FALSE(book_is_named(book)); // not an artefact

    book.flags |= ISFLAG_RANDOM_ARTEFACT;
    EXPECT_TRUE(book_is_named(book));
    book.props["is_named"].get_bool() = false;
    EXPECT_FALSE(book_is_named(book));
    book.props.erase("is_named");
    EXPECT_FALSE(book_is_named(book));
}

TEST(SpellBooksDeathTest, AsksOnlyAboutBooks)
{
    item_record wand;
    wand.base_type = OBJ_WANDS;
    wand.quantity = 1;
    EXPECT_DEATH(book_is_named(wand), "book.base_type == OBJ_BOOKS");
}

TEST(SpellBooks, StaffSpellCountIsMinusOneForOtherClasses)
{
    item_record potion;
    potion.base_type = OBJ_POTIONS;
    potion.quantity = 1;
    EXPECT_EQ(count_staff_spells(potion, false), -1);
}

TEST(SpellBooks, HavingABookMarksItsTypeAndARandomLevelBooksLevel)
{
    item_record book;
    book.base_type = OBJ_BOOKS;
    book.quantity = 1;

    // The variants of one book count as one.
    const struct
    {
        int type;
        std::vector<int> marked;
    } cases[] = {{0, {0, 1, 2}}, {2, {0, 1, 2}}, {4, {3, 4}}, {20, {20}}, {44, {44}}};
    for (const auto& c : cases)
    {
        you.books_seen.init(false);
        book.sub_type = c.type;
        mark_had_book(book);
        for (int b = 0; b < NUM_BOOKS; ++b)
            EXPECT_EQ(you.books_seen[b],
                      std::find(c.marked.begin(), c.marked.end(), b) != c.marked.end())
                << c.type << " " << b;
    }

    // The manual and the tome of destruction leave everything alone.
    you.books_seen.init(false);
    for (int type : {48, 49})
    {
        book.sub_type = type;
        mark_had_book(book);
    }
    for (int b = 0; b < NUM_BOOKS; ++b)
        EXPECT_FALSE(you.books_seen[b]);

    // A random level book marks its level only when acquired or given by
    // Zor Uzod; its spell list stands for a fixed type.
    item_record random_book = book;
    random_book.sub_type = 45;
    random_book.plus = 3;
    random_book.props["spell_list"] = true;
    const struct
    {
        int orig_monnum;
        bool marked;
    } origins[] = {
        {ORIGIN_ACQUIREMENT, true}, {-GOD_ZOR_UZOD, true}, {-GOD_ZIN, false}, {0, false}};
    for (const auto& o : origins)
    {
        you.attribute[ATTR_RANDOM_BOOK_LEVELS] = 0;
        random_book.orig_monnum = o.orig_monnum;
        random_book.orig_place = 1;
        mark_had_book(random_book);
        EXPECT_EQ(you.attribute[ATTR_RANDOM_BOOK_LEVELS], o.marked ? 1 << 3 : 0) << o.orig_monnum;
    }
    you.attribute[ATTR_RANDOM_BOOK_LEVELS] = 0;
}

TEST(SpellBooksDeathTest, HadBookChecksItsTypes)
{
    item_record book;
    book.base_type = OBJ_BOOKS;
    book.quantity = 1;
    book.sub_type = 45;
    book.plus = 10;
    EXPECT_DEATH(mark_had_book(book), "level > 0 && level <= 9");
    EXPECT_DEATH(mark_had_book_type(45), "booktype >= 0 && booktype <= MAX_FIXED_BOOK");
    book.base_type = OBJ_WEAPONS;
    EXPECT_DEATH(mark_had_book(book), "book.base_type == OBJ_BOOKS");
}
