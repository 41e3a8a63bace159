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
