#include "travel/square_keyed_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using list = square_keyed_list<std::string>;

std::string keys_and_values(const list& l)
{
    std::string text;
    for (const auto& [key, value] : l)
        text += std::to_string(key) + "=" + value + " ";
    return text;
}
} // namespace

// Keys come out in order whichever way they went in, a key put twice keeps
// its last record, and erasing by key or while walking leaves the rest in
// order; slots freed are used again.
TEST(SquareKeyedList, KeepsKeyOrderThroughInsertsAndErasures)
{
    list l;
    l.insert_or_assign(40, "d");
    l.insert_or_assign(10, "a");
    l[30] = "c";
    l.insert_or_assign(50, "e");
    l.insert_or_assign(30, "C");
    l[20];
    EXPECT_EQ(keys_and_values(l), "10=a 20= 30=C 40=d 50=e ");
    EXPECT_EQ(l.size(), 5u);

    EXPECT_EQ(l.erase(20), 1u);
    EXPECT_EQ(l.erase(25), 0u);
    for (auto it = l.begin(); it != l.end();)
        it = it->first == 40 ? l.erase(it) : std::next(it);
    EXPECT_EQ(keys_and_values(l), "10=a 30=C 50=e ");
    l[45] = "x";
    l.erase_if([](const std::string& value) { return value == "a" || value == "e"; });
    EXPECT_EQ(keys_and_values(l), "30=C 45=x ");

    EXPECT_TRUE(l.find(10) == l.end());
    ASSERT_TRUE(l.find(45) != l.end());
    EXPECT_EQ(l.find(45)->second, "x");
    const list& read_only = l;
    EXPECT_EQ(read_only.find(30)->second, "C");
}

// As in a map, a record stays put while others come and go, and a copy is
// a list of its own.
TEST(SquareKeyedList, RecordsStayPutAndCopiesAreTheirOwn)
{
    list l;
    std::string& kept = l[500];
    kept = "kept";
    for (int key = 0; key < 1000; key += 7)
        l[key] = "filler";
    for (int key = 0; key < 1000; key += 14)
        l.erase(key);
    EXPECT_EQ(&kept, &l[500]);
    EXPECT_EQ(kept, "kept");

    list copy = l;
    copy[500] = "changed";
    EXPECT_EQ(l[500], "kept");
    EXPECT_EQ(copy.size(), l.size());
    list moved = std::move(copy);
    EXPECT_EQ(moved[500], "changed");
    l = moved;
    EXPECT_EQ(keys_and_values(l), keys_and_values(moved));
}

// A blank record put at a key: at the end, between others, or over a record
// there (which is emptied in place); slots reserved up front and slots freed
// are both used, and the records stay put as more come.
TEST(SquareKeyedList, PutBlankMakesOrEmptiesTheRecordInPlace)
{
    list l;
    l.reserve(3);
    l.put_blank(10) = "a";
    l.put_blank(30) = "c";
    std::string& b = l.put_blank(20);
    b = "b";
    std::string& a = l[10];
    EXPECT_EQ(keys_and_values(l), "10=a 20=b 30=c ");
    EXPECT_EQ(&l.put_blank(20), &b);
    EXPECT_EQ(b, "");
    l.erase(30);
    l.put_blank(40) = "d"; // the freed slot
    for (int key = 100; key < 200; ++key)
        l.put_blank(key) = "filler";
    EXPECT_EQ(&a, &l[10]);
    EXPECT_EQ(a, "a");
    EXPECT_EQ(l.size(), 103u);
    EXPECT_EQ(l.find(40)->second, "d");
}

// A list moved from, by construction or assignment, is empty and takes new
// records; a list moved over lets its own go.
TEST(SquareKeyedList, AListMovedFromIsEmptyAndUsable)
{
    list from;
    from.reserve(2);
    from[1] = "one";
    from[2] = "two";
    list to(std::move(from));
    EXPECT_TRUE(from.empty());
    EXPECT_TRUE(from.begin() == from.end());
    from[3] = "three";
    EXPECT_EQ(keys_and_values(from), "3=three ");
    EXPECT_EQ(keys_and_values(to), "1=one 2=two ");

    list over;
    over[9] = "nine";
    over = std::move(to);
    EXPECT_TRUE(to.empty());
    EXPECT_EQ(keys_and_values(over), "1=one 2=two ");
    to.put_blank(5) = "five";
    EXPECT_EQ(keys_and_values(to), "5=five ");
    over = list();
    EXPECT_TRUE(over.empty());
}
