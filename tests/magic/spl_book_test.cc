// Named artefact books and the spell counts of staves.
#include <gtest/gtest.h>

#include "foundation/store.h"
#include "items/item_record.h"
#include "magic/spl-book.h"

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
