// The calls through which the item record asks the book makers for a random
// book: a filled entry gets the book with the asked level, schools, size and
// owner and gives its answer back, an empty one stops the program naming
// it, and the start-up fills both.
#include "items/random_books.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "items/item_record.h"

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// What the stand-in answers were handed.
std::string heard;

class RandomBooksTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = random_books;
        heard.clear();
    }
    void TearDown() override { random_books = saved; }

    random_book_table saved;
};

TEST_F(RandomBooksTest, TheStartUpFillsBothEntries)
{
    EXPECT_NE(random_books.make_level_book, nullptr);
    EXPECT_NE(random_books.make_theme_book, nullptr);
}

TEST_F(RandomBooksTest, FilledEntriesGetTheBookAndWhatWasAsked)
{
    random_books.make_level_book =
        [](item_record& book, int level, int num_spells, const std::string& owner)
    {
        heard += "level " + std::to_string(book.sub_type) + " " + std::to_string(level) + " "
                 + std::to_string(num_spells) + " [" + owner + "];";
        return level > 0;
    };
    random_books.make_theme_book = [](item_record& book, int disc1, int disc2, int num_spells,
                                      int max_levels, int incl_spell, const std::string& owner)
    {
        heard += "theme " + std::to_string(book.sub_type) + " " + std::to_string(disc1) + " "
                 + std::to_string(disc2) + " " + std::to_string(num_spells) + " "
                 + std::to_string(max_levels) + " " + std::to_string(incl_spell) + " [" + owner
                 + "];";
        return true;
    };

    item_record book;
    book.sub_type = 45;
    EXPECT_TRUE(make_random_level_book(book, 3, 6, ""));
    EXPECT_FALSE(make_random_level_book(book, -1, -1, "Ilse"));
    book.sub_type = 46;
    EXPECT_TRUE(make_random_theme_book(book, 1, 4, 5, 20, 0, ""));
    EXPECT_EQ(heard, "level 45 3 6 [];level 45 -1 -1 [Ilse];theme 46 1 4 5 20 0 [];");
}

using RandomBooksDeathTest = RandomBooksTest;

TEST_F(RandomBooksDeathTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    random_books = random_book_table();
    item_record book;
    EXPECT_EXIT(make_random_level_book(book, 1, 5, ""), KilledBySignal(SIGABRT),
                HasSubstr("The random book maker \"make_level_book\" has no answer."));
    EXPECT_EXIT(make_random_theme_book(book, 0, 0, -1, -1, 0, ""), KilledBySignal(SIGABRT),
                HasSubstr("The random book maker \"make_theme_book\" has no answer."));
}
} // namespace
