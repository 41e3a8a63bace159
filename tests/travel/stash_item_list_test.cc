// The pile's item list answers as std::vector does: every operation the
// game uses, from each of its states (empty, one item inside the list, more
// in a block), against a vector doing the same, with each element made
// destroyed once; a growth whose copy fails leaves the list as it was.
#include "travel/stash_item_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
// An element that counts the live ones and whose move may throw (as an
// item's does), so that growth copies it; a copy fails when the countdown
// reaches it.
struct tracked
{
    // Goes up in every constructor that completes and down in the destructor, so it reads zero
    // once all elements are gone: a leaked one leaves it above zero, one destroyed twice below.
    static int live;
    // Negative means copies never fail; n lets n copies through and fails the next. From 1, the
    // first copy passes (1 to 0) and the second throws (0 to -1), which also switches the
    // countdown off again.
    static int copies_before_failure;
    std::string text;

    tracked(std::string t = "") : text(std::move(t)) { ++live; }
    tracked(const tracked& other) : text(other.text)
    {
        if (copies_before_failure >= 0 && copies_before_failure-- == 0)
            throw std::runtime_error("copy failed");
        // Counted only after the possible throw: a constructor that throws gets no destructor
        // call, so counting earlier would leave the total one too high.
        ++live;
    }
    // Takes no part in the countdown, so only copy construction can fail. The element moved from
    // still counts as live until it is destroyed.
    tracked(tracked&& other) noexcept(false) : text(std::move(other.text)) { ++live; }
    // Assignment makes and ends no element, so neither form touches the count.
    tracked& operator=(const tracked&) = default;
    tracked& operator=(tracked&&) = default;
    ~tracked() { --live; }
};
int tracked::live = 0;
int tracked::copies_before_failure = -1;

using list = pile_list<tracked>;

// Copies only the strings, so the result outlives changes to the list and neither the live count
// nor the countdown is disturbed.
std::vector<std::string> texts(const list& l)
{
    std::vector<std::string> out;
    for (const tracked& t : l)
        out.push_back(t.text);
    return out;
}

list of(std::initializer_list<const char*> words)
{
    list l;
    for (const char* w : words)
        l.push_back(tracked(w));
    return l;
}

// One change written twice, once for each container. Where the list's steps cancel out, the
// vector's side is empty and the list must end as it began.
struct operation
{
    const char* name;
    std::function<void(list&)> on_list;
    std::function<void(std::vector<std::string>&)> on_vector;
};
} // namespace

TEST(PileList, EveryOperationAnswersAsAVectorFromEveryState)
{
    const std::vector<std::initializer_list<const char*>> starts = {
        {}, {"a"}, {"a", "b"}, {"a", "b", "c"}, {"a", "b", "c", "d", "e", "f", "g", "h", "i"}};
    using V = std::vector<std::string>;
    const std::vector<operation> operations = {
        {"push_back", [](list& l) { l.push_back(tracked("new")); },
         [](V& v) { v.push_back("new"); }},
        {"make_back", [](list& l) { l.make_back().text = "made"; },
         [](V& v) { v.push_back("made"); }},
        {"push_back of its own first", [](list& l)
         {
             // The argument refers into the list itself, so its value has to survive the growth
             // that the push may cause.
             if (!l.empty())
                 l.push_back(l[0]);
         },
         [](V& v)
         {
             // The explicit copy gives the vector a value of its own, so the expected result does
             // not depend on how a vector treats such an argument.
             if (!v.empty())
                 v.push_back(V::value_type(v[0]));
         }},
        {"insert at the front", [](list& l) { l.insert(l.begin(), tracked("new")); },
         [](V& v) { v.insert(v.begin(), "new"); }},
        {"insert its own last at the front", [](list& l)
         {
             // Shifting the items to open the front slot disturbs the very item being inserted: a
             // b c must become c a b c.
             if (!l.empty())
                 l.insert(l.begin(), l.back());
         },
         [](V& v)
         {
             if (!v.empty())
                 v.insert(v.begin(), V::value_type(v.back()));
         }},
        {"insert in the middle", [](list& l) { l.insert(l.begin() + l.size() / 2, tracked("mid")); },
         [](V& v) { v.insert(v.begin() + v.size() / 2, "mid"); }},
        {"insert at the end", [](list& l) { l.insert(l.end(), tracked("end")); },
         [](V& v) { v.insert(v.end(), "end"); }},
        {"erase the front", [](list& l)
         {
             if (!l.empty())
             {
                 // With a single item the list ends up empty, and the iterator handed back is then
                 // both begin and end.
                 EXPECT_EQ(l.begin(), l.erase(l.begin()));
             }
         },
         [](V& v)
         {
             if (!v.empty())
                 v.erase(v.begin());
         }},
        {"erase the last", [](list& l)
         {
             if (!l.empty())
             {
                 EXPECT_EQ(l.end(), l.erase(l.end() - 1));
             }
         },
         [](V& v)
         {
             if (!v.empty())
                 v.erase(v.end() - 1);
         }},
        {"erase in the middle", [](list& l)
         {
             // An item must follow the erased one for the returned iterator to be read.
             if (l.size() > 2)
             {
                 // Copied before the erase, which shifts the items: from a b c, erasing b must
                 // return the place where c now stands.
                 const std::string next = l[2].text;
                 EXPECT_EQ(next, l.erase(l.begin() + 1)->text);
             }
         },
         [](V& v)
         {
             if (v.size() > 2)
                 v.erase(v.begin() + 1);
         }},
        {"pop_back", [](list& l)
         {
             if (!l.empty())
                 l.pop_back();
         },
         [](V& v)
         {
             if (!v.empty())
                 v.pop_back();
         }},
        {"clear, then push_back", [](list& l)
         {
             l.clear();
             l.push_back(tracked("x"));
         },
         [](V& v) { v.assign({"x"}); }},
        {"swap with an empty list and back", [](list& l)
         {
             list other;
             l.swap(other);
             EXPECT_TRUE(l.empty());
             // Called from the other side, so that the empty list is once the argument and once
             // the object swapped.
             other.swap(l);
             EXPECT_TRUE(other.empty());
         },
         [](V&) {}},
        {"swap with one of one item", [](list& l)
         {
             list other = of({"one"});
             l.swap(other);
             EXPECT_EQ(std::vector<std::string>{"one"}, texts(l));
             // By now the other list holds the original items, so this assignment must drop "one"
             // and bring them back.
             l = std::move(other);
         },
         [](V&) {}},
        {"swap with one of three items", [](list& l)
         {
             list other = of({"1", "2", "3"});
             other.swap(l);
             EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), texts(l));
             l.swap(other);
             other.swap(l);
             // The fourth swap; an even number puts the original items back in the list.
             l.swap(other);
         },
         [](V&) {}},
        {"copied and the copy assigned back", [](list& l)
         {
             const list copy(l);
             EXPECT_EQ(texts(l), texts(copy));
             if (!l.empty())
             {
                 // Checked only when there are items, as an empty list has no element that a copy
                 // could share.
                 EXPECT_NE(l.data(), copy.data());
             }
             // Makes the list differ from its copy, so an assignment that did nothing would be
             // noticed.
             l.push_back(tracked("gone"));
             l = copy;
         },
         [](V&) {}},
        {"moved out and moved back", [](list& l)
         {
             list moved(std::move(l));
             EXPECT_TRUE(l.empty());
             l = std::move(moved);
             EXPECT_TRUE(moved.empty());
         },
         [](V&) {}},
        {"assigned from a list of items", [](list& l) { l = {tracked("p"), tracked("q")}; },
         [](V& v) { v = {"p", "q"}; }},
        {"reserved for twenty", [](list& l)
         {
             l.reserve(20);
             // On the second pass the room is already there, and reserving again must neither lose
             // it nor change the items.
             EXPECT_LE(20u, l.capacity());
         },
         [](V&) {}},
    };
    for (const auto& start : starts)
        for (const operation& op : operations)
        {
            {
                // The inner scope ends the list before the live count is read below.
                list l;
                V v;
                for (const char* w : start)
                {
                    l.push_back(tracked(w));
                    v.push_back(w);
                }
                op.on_list(l);
                op.on_vector(v);
                EXPECT_EQ(v, texts(l)) << op.name << " from " << start.size();
                // Asked separately because the texts are gathered by iterating, which does not
                // consult size().
                EXPECT_EQ(v.size(), l.size()) << op.name << " from " << start.size();
                // A second operation on the result, from its new state.
                op.on_list(l);
                op.on_vector(v);
                EXPECT_EQ(v, texts(l)) << op.name << " twice from " << start.size();
            }
            // Stops the test at once: the count is never reset, so a leftover would make every
            // later case fail too.
            ASSERT_EQ(0, tracked::live) << op.name << " from " << start.size();
        }
}

TEST(PileList, AFailedGrowthLeavesTheListAsItWas)
{
    // Sizes at which the list is exactly full, as the capacity check below confirms. With room to
    // spare the push would make a single copy and nothing would throw.
    for (size_t size : {1u, 2u, 4u})
    {
        {
            list l;
            for (size_t i = 0; i < size; ++i)
                l.push_back(tracked(std::to_string(i)));
            const std::vector<std::string> before = texts(l);
            const tracked* block = l.data();
            // The new item is made, then the first item's copy fails.
            tracked::copies_before_failure = 1;
            EXPECT_THROW(l.push_back(l[0]), std::runtime_error) << size;
            // Switched off even if the push did not throw, so that a leftover countdown cannot
            // fail a later copy.
            tracked::copies_before_failure = -1;
            EXPECT_EQ(before, texts(l)) << size;
            // Equal texts could also sit in a new block; the same address shows that the old one
            // was kept.
            EXPECT_EQ(block, l.data()) << size;
            EXPECT_EQ(size, l.capacity()) << size;
        }
        // Includes the new item made before the failure, which the abandoned growth has to
        // destroy.
        EXPECT_EQ(0, tracked::live) << size;
    }
}
