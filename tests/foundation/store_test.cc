// The property store: conversions and locks of a cell, the rules of tables
// and vectors, their stored bytes, and damaged input.
#include <csignal>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/item_tags.h"
#include "files/store_item_value.h"
#include "foundation/store.h"
#include "foundation/store_value_object.h"
#include "foundation/tags.h"
#include "items/item_record.h"
#include "temp_files.h"

using testing::HasSubstr;
using testing::KilledBySignal;

typedef std::vector<unsigned char> bytes;

// The assertion with exactly this condition text.
#define EXPECT_STORE_ASSERT(stmt, cond)                                                            \
    EXPECT_EXIT(stmt, KilledBySignal(SIGABRT), HasSubstr("ASSERT(" cond ")"))

namespace
{
// Works for a cell, a table or a vector, as each has write(). The bytes are the bare record with
// nothing added around it, so they can be compared directly or given to a reader.
template <typename T> bytes written(const T& thing)
{
    bytes buf;
    tag_writer w(&buf);
    thing.write(w);
    return buf;
}
} // namespace

TEST(StoreValue, NumericAccessorsConvert)
{
    YorelStoreValue fresh;
    // Asking an untyped cell for a number makes it one: the cell becomes a long of 0 and no longer
    // counts as unset.
    EXPECT_EQ(fresh.get_long(), 0);
    EXPECT_EQ(fresh.get_type(), SV_LONG);
    EXPECT_FALSE(fresh.get_flags() & SFLAG_UNSET);

    YorelStoreValue s(static_cast<int16_t>(300));
    // Only the low 8 bits stay: 300 is 256 + 44, so 44 is left. The accessor converts the cell
    // itself, as the type check below shows, so the old value is gone.
    EXPECT_EQ(s.get_byte(), 44);
    EXPECT_EQ(s.get_type(), SV_BYTE);

    YorelStoreValue b(static_cast<int8_t>(-1));
    // Widening keeps the sign, so the byte -1 becomes the short -1 and not 255.
    EXPECT_EQ(b.get_short(), -1);

    YorelStoreValue t(true);
    EXPECT_EQ(t.get_float(), 1.0f);

    YorelStoreValue f(-2.7f);
    // The fraction is dropped towards zero: -2.7 gives -2, where rounding down would give -3.
    EXPECT_EQ(f.get_long(), -2);

    YorelStoreValue half(0.5f);
    // Any fraction counts as true here; going through an integer first would turn 0.5 into 0 and
    // so into false.
    EXPECT_TRUE(half.get_bool());

    YorelStoreValue big(70000);
    // Integers wrap on narrowing: 70000 - 65536 leaves 4464.
    EXPECT_EQ(big.get_short(), 70000 - 65536);

    // Floats beyond the target width saturate instead of overflowing.
    YorelStoreValue huge(1e30f);
    EXPECT_EQ(huge.get_long(), INT32_MAX);
    YorelStoreValue huge_byte(-1e30f);
    EXPECT_EQ(huge_byte.get_byte(), 0); // -32768's low 8 bits
}

TEST(StoreValue, OwnedAccessorsReplaceAndReadersDoNot)
{
    YorelStoreValue v(5);
    // A number isn't formatted into text. Asking for a string throws the 5 away and leaves an
    // empty string cell, which the appends below then fill.
    EXPECT_EQ(v.get_string(), "");
    EXPECT_EQ(v.get_type(), SV_STR);
    v += "abc";
    v += "d";
    // Reading through a const reference picks the accessors that can't convert or replace the
    // cell.
    const YorelStoreValue& cv = v;
    EXPECT_EQ(cv.get_string(), "abcd");
    EXPECT_EQ(static_cast<std::string>(cv), "abcd");

    YorelStoreValue c(coord_def(3, -4));
    EXPECT_EQ(static_cast<coord_def>(static_cast<const YorelStoreValue&>(c)), coord_def(3, -4));

    YorelStoreValue sh(static_cast<int16_t>(-5));
    // The const conversion operators still translate between integer widths, unlike the const get
    // functions, which assert the exact type. The cell keeps its own type either way.
    EXPECT_EQ(static_cast<int32_t>(static_cast<const YorelStoreValue&>(sh)), -5);
    YorelStoreValue l(0x1234);
    // Narrowing keeps the low byte: 0x1234 gives 0x34.
    EXPECT_EQ(static_cast<int8_t>(static_cast<const YorelStoreValue&>(l)), 0x34);

    // The arguments are flags and type. Such a cell knows its type but counts as unset although
    // the flags given are 0.
    YorelStoreValue unset_long(0, SV_LONG);
    EXPECT_EQ(unset_long.get_long(), 0);
    unset_long.get_long() = 9;
    // unset() keeps the type but not the value: the next accessor brings the cell back as 0, not
    // as the 9 stored before.
    unset_long.unset();
    EXPECT_EQ(unset_long.get_type(), SV_LONG);
    EXPECT_EQ(unset_long.get_long(), 0) << "a revived number is 0";
}

TEST(StoreValue, IncrementWrapsInItsWidth)
{
    YorelStoreValue b(static_cast<int8_t>(127));
    // The step wraps within the cell's own type and doesn't widen it: 127 + 1 in 8 bits is -128.
    ++b;
    EXPECT_EQ(b.get_byte(), -128);
    YorelStoreValue s(static_cast<int16_t>(-32768));
    // In 16 bits, -32768 less 1 wraps to 32767, and the expression yields the value after the
    // step.
    EXPECT_EQ((s--).get_short(), 32767);
    YorelStoreValue l(INT32_MAX);
    l++;
    EXPECT_EQ(l.get_long(), INT32_MIN);
}

TEST(StoreValue, CopiesAreDeep)
{
    YorelStoreValue cell;
    cell.new_table()["a"] = 1;
    YorelStoreValue copy(cell);
    // Changing an entry and adding another in the copy must leave the source with its single entry
    // of 1, which shows that the two cells share no table.
    copy["a"] = 2;
    copy["b"] = "x";
    EXPECT_EQ(cell.get_table().size(), 1);
    EXPECT_EQ(static_cast<const YorelStoreValue&>(cell)["a"].get_long(), 1);

    YorelStoreValue assigned;
    assigned = cell;
    // The source changes after the assignment this time, so an assigned cell that shared the table
    // would show 3.
    cell["a"] = 3;
    EXPECT_EQ(static_cast<const YorelStoreValue&>(assigned)["a"].get_long(), 1);

    // An unset typed cell assigned to an untyped one stays unset.
    YorelStoreValue unset_str(0, SV_STR);
    YorelStoreValue target;
    target = unset_str;
    EXPECT_EQ(target.get_type(), SV_STR);
    EXPECT_TRUE(target.get_flags() & SFLAG_UNSET);

    // SFLAG_CONST_VAL locks a value once there is one. The cell starts unset, so the first
    // assignment passes; a second would assert.
    YorelStoreValue locked(SFLAG_CONST_VAL, SV_NONE);
    locked = 4;
    EXPECT_EQ(static_cast<const YorelStoreValue&>(locked).get_long(), 4);

    YorelStoreValue t;
    EXPECT_TRUE(t.new_table().empty());
}

// Assigning a cell something that lives inside its own payload: the value
// is copied before the old payload goes (the sanitizer build shows a use
// after free otherwise).
TEST(StoreValue, AssignmentFromInsideItselfCopiesFirst)
{
    YorelStoreValue cell;
    // Indexing an untyped cell by a key turns it into a table, so one line builds both levels.
    cell["a"]["b"] = 5;
    cell["a"]["c"] = "deep";
    // The source sits in the table that this assignment replaces. The entries "b" and "c" must
    // come through even though the cell that held them goes away.
    cell = cell["a"];
    EXPECT_EQ(cell["b"].get_long(), 5);
    EXPECT_EQ(cell["c"].get_string(), "deep");

    YorelStoreValue str;
    str["a"] = "text";
    // get_string() gives a reference to text inside the cell's own table, so the text has to be
    // taken before the table goes.
    str = str["a"].get_string();
    EXPECT_EQ(str.get_string(), "text");

    YorelStoreValue chars;
    chars["a"] = "chars";
    // The same with a raw character pointer, which takes the assignment from plain characters.
    chars = chars["a"].get_string().c_str();
    EXPECT_EQ(chars.get_string(), "chars");

    YorelStoreValue appended;
    appended["a"] = "tail";
    // Appending to a table cell first replaces the table with an empty string, so the result is
    // "tail" alone. The text to append lived in that table.
    appended += appended["a"].get_string();
    EXPECT_EQ(appended.get_string(), "tail");

    YorelStoreValue coord;
    coord["a"] = coord_def(3, 4);
    coord = coord["a"].get_coord();
    EXPECT_EQ(coord.get_coord(), coord_def(3, 4));

    YorelStoreValue item;
    item_record it;
    it.quantity = 3;
    it.props["p"] = 1;
    item["a"] = store_item_value(it);
    // The item holds a property table of its own, so both the quantity and the property have to
    // arrive.
    item = item["a"].get_object();
    EXPECT_EQ(stored_item(item).quantity, 3);
    EXPECT_EQ(stored_item(item).props["p"].get_long(), 1);

    YorelStoreValue table;
    table["a"]["x"] = 1;
    // The inner table takes the place of the outer one; the key "a" belonged to the outer table
    // and must be gone.
    table = table["a"].get_table();
    EXPECT_EQ(table["x"].get_long(), 1);
    EXPECT_FALSE(table.get_table().exists("a"));

    YorelStoreValue vec;
    vec["a"].new_vector().push_back(YorelStoreValue(8));
    vec = vec["a"].get_vector();
    EXPECT_EQ(vec[0].get_long(), 8);

    YorelStoreValue element;
    element.new_vector().push_back(YorelStoreValue("first"));
    // Here the source is an element of the cell's own vector, so the cell changes from vector to
    // string while reading from it.
    element = element[0];
    EXPECT_EQ(element.get_string(), "first");
}

TEST(StoreValueDeathTest, MisuseAssertsWithItsCondition)
{
    // Text has no conversion to a number, so the accessor ends in its failing branch instead of
    // giving 0.
    EXPECT_STORE_ASSERT(YorelStoreValue("s").get_long(), "false");
    // The same call on a cell with a locked type reports the lock, so the lock is checked before
    // the conversion is tried.
    EXPECT_STORE_ASSERT(
        {
            YorelStoreValue v("s");
            v.set_flags(SFLAG_CONST_TYPE);
            v.get_long();
        },
        "!(flags & SFLAG_CONST_TYPE)");
    // Asking a number for its string would throw the number away, which SFLAG_NO_ERASE forbids.
    EXPECT_STORE_ASSERT(
        {
            YorelStoreValue v(5);
            v.set_flags(SFLAG_NO_ERASE);
            v.get_string();
        },
        "!(flags & SFLAG_NO_ERASE)");
    // The first assignment fills the unset cell; the second meets a value that is already there
    // and locked.
    EXPECT_STORE_ASSERT(
        {
            YorelStoreValue v(SFLAG_CONST_VAL, SV_NONE);
            v = 1;
            v = 2;
        },
        "(flags & SFLAG_UNSET) || !(flags & SFLAG_CONST_VAL)");
    // A const reader can't revive an unset cell as the changing accessor does, so it asserts.
    EXPECT_STORE_ASSERT(
        {
            YorelStoreValue v(5);
            v.unset();
            static_cast<const YorelStoreValue&>(v).get_long();
        },
        "!(flags & SFLAG_UNSET)");
    // The const get functions want the exact type, even where the value 5 would fit in a short.
    EXPECT_STORE_ASSERT(static_cast<const YorelStoreValue&>(YorelStoreValue(5)).get_short(),
                        "type == (SV_SHORT)");
    // The const conversion to a 32-bit number takes other integer widths but not a bool.
    EXPECT_STORE_ASSERT(
        static_cast<int32_t>(static_cast<const YorelStoreValue&>(YorelStoreValue(true))), "false");
    EXPECT_STORE_ASSERT(
        {
            YorelStoreValue v("s");
            ++v;
        },
        "false");
    // new_table() fills an unset cell and doesn't replace a value, so a cell holding 5 must be
    // unset first.
    EXPECT_STORE_ASSERT(YorelStoreValue(5).new_table(), "flags & SFLAG_UNSET");
    // Callers may not pass the unset flag themselves; the constructor asserts that it is absent
    // from the flags given.
    EXPECT_STORE_ASSERT(YorelStoreValue(SFLAG_UNSET, SV_LONG), "!(flags & SFLAG_UNSET)");
    // An untyped cell can't be assigned over a typed one; unset() is the way to empty a cell.
    EXPECT_STORE_ASSERT(
        {
            YorelStoreValue v(5);
            v = YorelStoreValue();
        },
        "other.type != SV_NONE || type == SV_NONE");
    EXPECT_STORE_ASSERT(
        {
            YorelStoreValue v(5);
            v.set_flags(SFLAG_CONST_TYPE);
            v = YorelStoreValue("s");
        },
        "type == SV_NONE || type == other.type");
}

// The store keeps item values behind their own interface: a cell holds its
// own copy of the item, and a cell that must make one (an empty cell asked
// for an item, an item read back from a file) asks the factory the item code
// registered at start-up; without it the program stops naming what is
// missing.
TEST(StoreItemValue, ACellKeepsItsOwnCopyOfTheItem)
{
    item_record item;
    item.quantity = 7;
    YorelStoreValue value{store_item_value(item)};
    // The item changes after it was stored, and the cell must still hold 7: it took a copy, not a
    // reference.
    item.quantity = 8;
    EXPECT_EQ(stored_item(value).quantity, 7);

    YorelStoreValue copy(value);
    stored_item(copy).quantity = 9;
    EXPECT_EQ(stored_item(value).quantity, 7);
    EXPECT_EQ(stored_item(copy).quantity, 9);

    YorelStoreValue blank;
    // stored_item() on an untyped cell has no item to return, so a default one is made in place
    // and the cell takes the item type.
    EXPECT_EQ(stored_item(blank).quantity, item_record().quantity) << "made by the factory";
    EXPECT_EQ(blank.get_type(), SV_ITEM);
}

TEST(StoreItemValueDeathTest, WithoutTheFactoryAnItemCannotBeReadBack)
{
    StoreHashTable t;
    t["item"] = store_item_value(item_record{});
    // The record is written before the factory is removed, so the failure can come only from
    // reading the item back.
    const bytes data = written(t);
    // The factory is unregistered in the child process alone, so the other item tests keep theirs.
    EXPECT_DEATH(
        {
            register_store_item_factory(nullptr);
            tag_reader r(&data);
            StoreHashTable back;
            back.read(r);
        },
        "property store: no factory of item values is registered");
}

TEST(StoreTable, TypedTablesLockTheirEntries)
{
    StoreHashTable t(SV_LONG, SFLAG_NO_ERASE);
    // A new entry takes the table's type and default flags. It is also locked to that type and
    // counts as unset until something is assigned.
    YorelStoreValue& cell = t["k"];
    EXPECT_EQ(cell.get_type(), SV_LONG);
    EXPECT_EQ(cell.get_flags(), SFLAG_UNSET | SFLAG_CONST_TYPE | SFLAG_NO_ERASE);
    // The entry needs a value before the table is used again, since exists() asserts on an unset
    // entry.
    cell = 7;
    EXPECT_TRUE(t.exists("k"));
    EXPECT_FALSE(t.exists("other"));
    // Erasing a missing key does nothing, even in a table whose entries are protected against
    // erasing.
    t.erase("absent");
    EXPECT_EQ(t.size(), 1);

    StoreHashTable order;
    order["b"] = 1;
    order["a"] = 2;
    order["ab"] = 3;
    std::string keys;
    for (const auto& entry : order)
        keys += entry.first + ",";
    // Iteration goes by key and not by insertion: "a" sorts before "ab", and both before "b".
    EXPECT_EQ(keys, "a,ab,b,");

    StoreHashTable typed(SV_SHORT, 0);
    typed["s"] = static_cast<int16_t>(1);
    // Clearing also forgets the table's type, so the entry made below is untyped although the
    // table began as one of shorts.
    typed.clear();
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(typed.get_type(), SV_NONE);
    YorelStoreValue& n = typed["n"];
    EXPECT_EQ(n.get_type(), SV_NONE);
    // The entry is filled before the test ends, because a table destroyed with an untyped entry
    // asserts.
    n = true;
}

TEST(StoreTableDeathTest, BrokenRulesAssert)
{
    // An entry of a typed table is locked, so even a number accessor that would otherwise convert
    // it is refused.
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t(SV_LONG, 0);
            t["k"].get_byte();
        },
        "!(flags & SFLAG_CONST_TYPE)");
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t(SV_LONG, SFLAG_NO_ERASE);
            t["k"] = 5;
            t.erase("k");
        },
        "!(val.flags & SFLAG_NO_ERASE)");
    // Merely indexing a missing key creates an untyped entry, and the next use of the table finds
    // it.
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t;
            t["k"];
            t.exists("k");
        },
        "val.type != SV_NONE");
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t(SV_LONG, 0);
            t["k"];
            t.exists("k");
        },
        "!(val.flags & SFLAG_UNSET)");
    // Keys must have no blanks at their ends and, as the next case shows, must not be empty. The
    // reader refuses both in a stored record too.
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t;
            t["k "] = 1;
            t.exists("x");
        },
        "key == trimmed");
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t;
            t[""] = 1;
            t.exists("x");
        },
        "!key.empty()");
    // Unlike indexing, get_value() doesn't create a missing entry and asserts instead.
    EXPECT_STORE_ASSERT(StoreHashTable().get_value("x"), "i != hash_map.end()");
    // The table's own flag forbids clearing, even while the table is empty.
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t(SFLAG_NO_ERASE);
            t.clear();
        },
        "!(default_flags & SFLAG_NO_ERASE)");
}

// A cell left unset deep in a tree is found when its own table is used,
// when the tree is written and when it is destroyed, however deep it lies.
TEST(StoreTableDeathTest, ANestedBrokenCellIsFoundWhereverItLies)
{
    // The untyped entry lies in a table, in a vector element, in the outer table; writing the
    // outermost one has to check all the way down.
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t;
            t["a"].new_vector().resize(1);
            t["a"][0].new_table()["k"];
            written(t);
        },
        "val.type != SV_NONE");
    // Nothing uses the tree after the bad entry is made, so here the destructor is what finds it.
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t;
            t["a"].new_vector().resize(1);
            t["a"][0].new_table()["k"];
        },
        "val.type != SV_NONE");
    // The inner table is used directly through its reference, so it must check its own entries
    // without help from the outer one.
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t;
            StoreHashTable& inner = t["a"].new_table();
            inner["k"];
            inner.exists("x");
        },
        "val.type != SV_NONE");
}

TEST(StoreVector, TypedVectorsAndBounds)
{
    StoreVector v(SV_SHORT, 0, VEC_MAX_SIZE);
    // Pushing an untyped cell into a typed vector makes an element of that type, locked to it and
    // still unset.
    v.push_back(YorelStoreValue());
    EXPECT_EQ(v[0].get_type(), SV_SHORT);
    EXPECT_EQ(v[0].get_flags(), SFLAG_CONST_TYPE | SFLAG_UNSET);

    StoreVector bounded;
    bounded.push_back(YorelStoreValue(1));
    // A bound needs at least one element present. Setting the same bound again is allowed, while a
    // different one asserts.
    bounded.set_max_size(31);
    bounded.set_max_size(31);
    EXPECT_EQ(bounded.get_max_size(), 31);

    StoreVector full;
    // push_back() fills a vector up to 255 elements and asserts on the next one. resize() stops
    // one earlier: asking it for 255 asserts.
    for (int i = 0; i < 255; ++i)
        full.push_back(YorelStoreValue(i));
    EXPECT_EQ(full.size(), 255);

    StoreVector guarded;
    YorelStoreValue protected_cell(1);
    protected_cell.set_flags(SFLAG_NO_ERASE);
    guarded.push_back(protected_cell);
    guarded.push_back(YorelStoreValue("x"));
    guarded.push_back(YorelStoreValue());
    // A vector erases the element even though the cell carries SFLAG_NO_ERASE. The string then
    // moves to the front with the untyped cell behind it, and pop_back() removes that one.
    guarded.erase(0);
    EXPECT_EQ(guarded.size(), 2);
    EXPECT_EQ(guarded[0].get_type(), SV_STR);
    guarded.pop_back();
    guarded.insert(0, YorelStoreValue(true));
    EXPECT_EQ(guarded[0].get_type(), SV_BOOL);

    StoreVector resized;
    // New elements of an untyped vector are untyped cells, to be filled by the caller.
    resized.resize(3);
    EXPECT_EQ(resized.size(), 3);
    EXPECT_EQ(resized[2].get_type(), SV_NONE);
}

TEST(StoreVectorDeathTest, BrokenRulesAssert)
{
    // A long isn't narrowed to fit a vector of shorts; an element must have the vector's type or
    // be an untyped, unset cell.
    EXPECT_STORE_ASSERT(
        {
            StoreVector v(SV_SHORT, 0, VEC_MAX_SIZE);
            v.push_back(YorelStoreValue(5));
        },
        "type == SV_NONE || (val.type == SV_NONE && (val.flags & SFLAG_UNSET)) || (val.type == "
        "type)");
    // A bound can be chosen once. Changing 31 to 30 asserts, though the vector holds a single
    // element.
    EXPECT_STORE_ASSERT(
        {
            StoreVector v;
            v.push_back(YorelStoreValue(1));
            v.set_max_size(31);
            v.set_max_size(30);
        },
        "max_size == VEC_MAX_SIZE || max_size == _size");
    EXPECT_STORE_ASSERT(StoreVector().set_max_size(0), "_size > 0");
    EXPECT_STORE_ASSERT(StoreVector().resize(255), "_size < max_size");
    // Once bounded, a vector can't be resized at all, even to a size well below the bound.
    EXPECT_STORE_ASSERT(
        {
            StoreVector v;
            v.push_back(YorelStoreValue(1));
            v.set_max_size(31);
            v.resize(3);
        },
        "max_size == VEC_MAX_SIZE");
    EXPECT_STORE_ASSERT(
        {
            StoreVector v;
            for (int i = 0; i < 256; ++i)
                v.push_back(YorelStoreValue(i));
        },
        "vector.size() < max_size");
    EXPECT_STORE_ASSERT(StoreVector().pop_back(), "vector.size() > 0");
}

TEST(StorePersistence, BytesMatchTheRecordLayouts)
{
    // The number is stored in four bytes with the highest first, so the record ends in the 5.
    StoreHashTable one;
    one["x"] = 5;
    EXPECT_EQ(written(one),
              bytes({0x01, 0x00, 0x00, 0x00, 0x01, 0x78, 0x04, 0x00, 0x00, 0x00, 0x00, 0x05}));

    // An empty table is written as its count of 0 and nothing else; its type and flags are not
    // kept.
    StoreHashTable empty_typed(SV_LONG, SFLAG_NO_ERASE);
    EXPECT_EQ(written(empty_typed), bytes({0x00}));

    YorelStoreValue cell;
    StoreVector& shorts = cell.new_vector(SV_SHORT);
    // The vector is sized before it is bounded, as a bounded one refuses resize(). The elements
    // come out unset and must be filled before writing.
    shorts.resize(31);
    for (int i = 0; i < 31; ++i)
        shorts[i] = static_cast<int16_t>(i * 1000);
    shorts.set_max_size(31);
    const bytes vec = written(shorts);
    // Four bytes describe the vector, then each short takes four: type, flags and two of value.
    // For 31 elements that is 4 + 124 = 128.
    ASSERT_EQ(vec.size(), 4u + 31 * 4);
    EXPECT_EQ(bytes(vec.begin(), vec.begin() + 8),
              bytes({0x1F, 0x1F, 0x03, 0x00, 0x03, 0x00, 0, 0}));
    // The last element is 30 * 1000 = 30000, which is 0x7530, written high byte first.
    EXPECT_EQ(bytes(vec.end() - 4, vec.end()), bytes({0x03, 0x00, 0x75, 0x30}));

    StoreVector pushed(SV_LONG, 0, VEC_MAX_SIZE);
    pushed.push_back(YorelStoreValue(1));
    // Index 5 is the flags byte of the first element, after the four header bytes and the
    // element's type. The element is locked to its type and no longer unset.
    EXPECT_EQ(written(pushed)[5], SFLAG_CONST_TYPE);

    // A float is written as its IEEE bits, high byte first: 1.5 is 0x3FC00000, after the type and
    // flags bytes.
    EXPECT_EQ(written(YorelStoreValue(1.5f)), bytes({0x05, 0x00, 0x3F, 0xC0, 0x00, 0x00}));
}

TEST(StorePersistence, EmptyContainersComeBackBorn)
{
    StoreHashTable empty_typed(SV_LONG, SFLAG_NO_ERASE);
    bytes data = written(empty_typed);
    tag_reader r(&data);
    StoreHashTable back;
    back.read(r);
    // Since an empty record holds only a count, the table read back has neither the type nor the
    // flags of the one written.
    EXPECT_EQ(back.get_type(), SV_NONE);
    EXPECT_EQ(back.get_default_flags(), 0);

    StoreVector bounded;
    // The element is there only because a bound can't be set on an empty vector; it is popped
    // again so that the record is an empty one.
    bounded.push_back(YorelStoreValue(1));
    bounded.set_max_size(31);
    bounded.pop_back();
    data = written(bounded);
    tag_reader rv(&data);
    StoreVector vback;
    vback.read(rv);
    EXPECT_EQ(vback.get_max_size(), VEC_MAX_SIZE);
}

TEST(StorePersistence, LongStringsAndKeysRoundTripExactly)
{
    StoreHashTable t;
    const std::string long_key(1200, 'k');
    // Key and text are cut to 999 characters when written, so the entry is looked up under the
    // shorter key after reading.
    t[long_key] = std::string(1200, 's');
    t["z"] = 3;
    const bytes data = written(t);

    tag_reader r(&data);
    StoreHashTable back;
    back.read(r);
    ASSERT_FALSE(r.damaged());
    ASSERT_TRUE(back.exists(std::string(999, 'k')));
    EXPECT_EQ(back[std::string(999, 'k')].get_string(), std::string(999, 's'));
    EXPECT_EQ(back["z"].get_long(), 3) << "the record after the long string";
    // The cut happened on the first writing, so writing the table again changes nothing.
    EXPECT_EQ(written(back), data) << "what was written is what comes back";

    // Keys that differ only after the limit meet as one key; the file the
    // game wrote is still read, keeping the first.
    StoreHashTable twins;
    // In memory these are two separate keys, differing only in character 1201.
    twins[std::string(1200, 'k') + "1"] = 1;
    twins[std::string(1200, 'k') + "2"] = 2;
    const bytes twin_data = written(twins);
    tag_reader tr(&twin_data);
    StoreHashTable twins_back;
    twins_back.read(tr);
    EXPECT_FALSE(tr.damaged());
    EXPECT_TRUE(tr.at_end());
    EXPECT_EQ(twins_back.size(), 1);
    EXPECT_EQ(twins_back[std::string(999, 'k')].get_long(), 1);
}

TEST(StorePersistence, NestedTablesVectorsAndItemsRoundTrip)
{
    // The table's default flag locks each entry to the type of its first value. That lock is
    // saved, and the comparison of the rewritten bytes covers it.
    StoreHashTable t(SFLAG_CONST_TYPE);
    t["bool"] = true;
    t["byte"] = static_cast<int8_t>(-3);
    t["coord"] = coord_def(-1, 69);
    t["float"] = -0.25f;
    t["str"] = "text";
    StoreHashTable& inner = t["table"].new_table(SV_SHORT, 0);
    inner["deep"] = static_cast<int16_t>(-12345);
    StoreVector& vec = t["vec"].new_vector();
    vec.push_back(YorelStoreValue(1));
    vec.push_back(YorelStoreValue("two"));
    YorelStoreValue nested;
    // The nested vector is filled before its cell is pushed, because the push is what puts the
    // cell in the outer vector.
    nested.new_vector(SV_BOOL).push_back(YorelStoreValue(false));
    vec.push_back(nested);
    item_record item;
    item.quantity = 12;
    item.props["charges"] = 4;
    t["item"] = store_item_value(item);

    const bytes data = written(t);
    tag_reader r(&data);
    StoreHashTable back;
    back.read(r);
    ASSERT_FALSE(r.damaged());
    EXPECT_TRUE(r.at_end());
    // Equal bytes cover each type, flag and value at once; the lines below check that the
    // accessors also give the right values.
    EXPECT_EQ(written(back), data);
    EXPECT_EQ(back["coord"].get_coord(), coord_def(-1, 69));
    EXPECT_EQ(back["table"]["deep"].get_short(), -12345);
    EXPECT_EQ(back["table"]["deep"].get_flags(), SFLAG_CONST_TYPE);
    EXPECT_EQ(back["table"].get_table().get_type(), SV_SHORT);
    EXPECT_EQ(back["vec"][1].get_string(), "two");
    EXPECT_FALSE(back["vec"][2][0].get_bool());
    EXPECT_EQ(stored_item(back["item"]).quantity, 12);
    EXPECT_EQ(stored_item(back["item"]).props["charges"].get_long(), 4);
}

TEST(StorePersistence, AKeyCutAtABlankStillReadsBack)
{
    // The 999th character is a blank: the key is cut there and the blank
    // dropped, as the reader keeps keys.
    const std::string key = std::string(998, 'k') + " " + "tail";
    // Cutting at 999 leaves 998 letters and a blank. If the blank were written too, the reader
    // would refuse the whole table for an untrimmed key.
    StoreHashTable t;
    t[key] = 7;
    t["z"] = 1;
    const bytes data = written(t);

    tag_reader r(&data);
    StoreHashTable back;
    back.read(r);
    ASSERT_FALSE(r.damaged());
    EXPECT_TRUE(r.at_end());
    ASSERT_TRUE(back.exists(std::string(998, 'k')));
    EXPECT_EQ(back[std::string(998, 'k')].get_long(), 7);
    EXPECT_EQ(back["z"].get_long(), 1);
    EXPECT_EQ(written(back), data);
}

// Locks and erase protection are the game's own: a file cannot set them, so
// the game may clear or replace whatever it loaded.
TEST(StorePersistence, FlagsOnlyTheGameSetsAreDroppedOnReading)
{
    StoreHashTable t(SFLAG_NO_ERASE | SFLAG_CONST_VAL | SFLAG_CONST_TYPE);
    t["a"] = 1;
    StoreVector& v = t["v"].new_vector(SV_LONG, SFLAG_NO_ERASE | SFLAG_CONST_VAL);
    v.push_back(YorelStoreValue(2));
    const bytes data = written(t);

    tag_reader r(&data);
    StoreHashTable back;
    back.read(r);
    ASSERT_FALSE(r.damaged());
    // Of the three flags given to the table, only the type lock comes back.
    EXPECT_EQ(back.get_default_flags(), SFLAG_CONST_TYPE);
    EXPECT_EQ(back["a"].get_flags(), SFLAG_CONST_TYPE);
    EXPECT_EQ(back["v"].get_vector().get_default_flags(), 0);
    // The element is locked because its vector is typed, so this flag stays while the vector's own
    // two are dropped.
    EXPECT_EQ(back["v"][0].get_flags(), SFLAG_CONST_TYPE);

    // With the dropped flags still in force, these calls would assert: replacing a value under
    // SFLAG_CONST_VAL, erasing or clearing under SFLAG_NO_ERASE.
    back["a"] = 5;
    back["v"][0] = 6;
    back["v"].get_vector().clear();
    back.erase("a");
    back.clear();
    EXPECT_TRUE(back.empty());
}

TEST(StorePersistence, AVectorReservesOnlyWhatItsRecordHolds)
{
    // One long element in a vector bounded to 254.
    const bytes data = {1, 254, 4, 0, 4, 0, 0, 0, 0, 9};
    tag_reader r(&data);
    StoreVector back;
    back.read(r);
    ASSERT_FALSE(r.damaged());
    EXPECT_EQ(back.get_max_size(), 254);
    EXPECT_EQ(back[0].get_long(), 9);
    // Space is taken for the 1 element present, not for the 254 the bound allows.
    EXPECT_LE(back.capacity(), 1u);

    // A record claiming 200 elements in 13 bytes is refused, and the vector
    // stays born.
    const bytes short_data = {200, 254, 4, 0, 4, 0, 0, 0, 0, 9, 4, 0, 0};
    tag_reader rs(&short_data);
    StoreVector refused;
    refused.read(rs);
    EXPECT_TRUE(rs.damaged());
    // A capacity of 0 shows that the claimed count didn't cause an allocation before the record
    // was refused.
    EXPECT_EQ(refused.capacity(), 0u);
}

TEST(StorePersistence, StoredBoolOfTwoReadsFalse)
{
    const bytes data = {0x01, 0x00, 0x02};
    tag_reader r(&data);
    YorelStoreValue v;
    v.read(r);
    // The byte 2 is accepted as a bool but reads as false, so being non-zero isn't enough for
    // true. The const reader leaves the cell as it was read.
    EXPECT_FALSE(static_cast<const YorelStoreValue&>(v).get_bool());
}

TEST(StorePersistenceDeathTest, WritingOrReadingWronglyAsserts)
{
    // An element pushed untyped into a typed vector is still unset, and an unset cell has no value
    // to write.
    EXPECT_STORE_ASSERT(
        {
            StoreVector v(SV_LONG, 0, VEC_MAX_SIZE);
            v.push_back(YorelStoreValue());
            written(v);
        },
        "!(val.flags & SFLAG_UNSET)");
    // Reading fills an empty table and doesn't merge, so a table with an entry is refused even
    // when the record itself is empty.
    EXPECT_STORE_ASSERT(
        {
            StoreHashTable t;
            t["a"] = 1;
            const bytes data = {0};
            tag_reader r(&data);
            t.read(r);
        },
        "empty()");
}

// Damaged records are refused: the reader is marked damaged and the target
// is left born, never an assertion.
TEST(StorePersistence, DamagedRecordsAreRefused)
{
    // The rows are whole table records, given byte by byte. In "vector over its bound", for
    // instance, the vector claims 3 elements under a bound of 2.
    const struct
    {
        const char* what;
        bytes data;
    } cases[] = {
        {"value type 0", {1, 0, 0, 1, 'a', 0, 0}},
        {"value type 11", {1, 0, 0, 0, 1, 'a', 11, 0}},
        {"value type negative", {1, 0, 0, 0, 1, 'a', 0xF0, 0}},
        {"flags with unset", {1, 0, 0, 0, 1, 'a', 4, 1, 0, 0, 0, 5}},
        {"default flags with unset", {1, 0, 1, 0, 1, 'a', 4, 0, 0, 0, 0, 5}},
        {"table type 12", {1, 12, 0, 0, 1, 'a', 4, 0, 0, 0, 0, 5}},
        {"empty key", {1, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5}},
        {"untrimmed key", {1, 0, 0, 0, 2, 'a', ' ', 4, 0, 0, 0, 0, 5}},
        {"count beyond the entries", {3, 0, 0, 0, 1, 'a', 1, 0, 1}},
        {"vector over its bound", {1, 0, 0, 0, 1, 'v', 10, 0, 3, 2, 0, 0}},
        {"vector bound 0", {1, 0, 0, 0, 1, 'v', 10, 0, 1, 0, 0, 0, 1, 0, 1}},
        {"truncated", {1, 0, 0, 0, 1}},
    };
    for (const auto& c : cases)
    {
        tag_reader r(&c.data);
        StoreHashTable t;
        t.read(r);
        EXPECT_TRUE(r.damaged()) << c.what;
        EXPECT_TRUE(t.empty()) << c.what;
        // The type is checked as well as the emptiness, so nothing taken from the header of a
        // refused record may stay behind.
        EXPECT_EQ(t.get_type(), SV_NONE) << c.what;
    }
}

TEST(StorePersistence, DeepNestingIsRefused)
{
    bytes data;
    // Each round adds a table with one entry that is again a table, and the final 0 is an empty
    // table that closes the innermost level. Apart from its depth the record is well formed, so
    // the reader needs a limit of its own before recursion uses up the stack.
    for (int i = 0; i < 100000; ++i)
        data.insert(data.end(), {1, 0, 0, 0, 1, 'n', 9, 0});
    data.push_back(0);
    tag_reader r(&data);
    StoreHashTable t;
    t.read(r);
    EXPECT_TRUE(r.damaged());
    EXPECT_TRUE(t.empty());
}

TEST(StorePersistence, RandomAndTruncatedRecordsAreRefusedCleanly)
{
    StoreHashTable t;
    t["a"] = 1;
    t["b"].new_vector(SV_LONG).push_back(YorelStoreValue(2));
    t["c"].new_table()["d"] = "text";
    t["e"] = coord_def(1, 2);
    item_record item;
    item.props["p"] = 1.5f;
    t["f"] = store_item_value(item);
    const bytes good = written(t);

    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 rng(99);
    int refused = 0;
    for (int round = 0; round < 5000; ++round)
    {
        bytes data;
        // Rounds take turns between three kinds of input: the good record cut short by at least
        // one byte, the good record with up to three bytes replaced, and up to 79 small numbers.
        // The small ones run from 0 to 11, so many pass for counts and types and get further into
        // the reader.
        if (round % 3 == 0)
            data.assign(good.begin(), good.begin() + rng() % good.size());
        else if (round % 3 == 1)
        {
            data = good;
            for (int k = 1 + rng() % 3; k > 0; --k)
                data[rng() % data.size()] = rng();
        }
        else
            for (int n = rng() % 80; n > 0; --n)
                data.push_back(rng() % 12);

        tag_reader r(&data);
        StoreHashTable back;
        back.read(r);
        if (r.damaged())
        {
            ++refused;
            ASSERT_TRUE(back.empty());
        }
        else
        {
            written(back); // whatever was accepted is a sound table
            back.clear();  // and nothing in it is locked against the game
        }
        // The same bytes are also read as a single cell. Nothing is expected of the value; the
        // read just has to finish without an assertion.
        YorelStoreValue cell;
        tag_reader rv(&data);
        cell.read(rv);
    }
    // Of 5000 rounds more than 1000 must be refused, which guards against a reader that accepts
    // everything.
    EXPECT_GT(refused, 1000);
}

// Plain numbers are packed in blocks when written: a vector longer than a
// block, of every number kind with a text and a nested vector among them,
// keeps the layout of one record after another.
TEST(StorePersistence, ALongMixedVectorKeepsTheLayoutOfEachCell)
{
    StoreVector v;
    // The header is written out by hand: 200 elements, the bound of 255 that an unbounded vector
    // has, no type and no default flags.
    bytes expected = {200, 255, 0, 0};
    // Appends the lowest count bytes of u, highest first: be(0x1234, 2) adds 0x12 and then 0x34.
    const auto be = [&](uint32_t u, int count)
    {
        for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
            expected.push_back(static_cast<unsigned char>(u >> shift));
    };
    for (int i = 0; i < 200; ++i)
    {
        switch (i % 7)
        {
        case 0:
            // Here i is a multiple of 7, so it is even and odd by turns and both bool values
            // occur.
            v.push_back(YorelStoreValue(i % 2 == 0));
            expected.insert(expected.end(), {SV_BOOL, 0, static_cast<unsigned char>(i % 2 == 0)});
            break;
        case 1:
            v.push_back(YorelStoreValue(static_cast<int8_t>(-i)));
            expected.insert(expected.end(), {SV_BYTE, 0, static_cast<unsigned char>(-i)});
            break;
        case 2:
            v.push_back(YorelStoreValue(static_cast<int16_t>(-300 * i)));
            expected.insert(expected.end(), {SV_SHORT, 0});
            // The cast to 16 bits gives the stored pattern of a negative number: for i = 2 the
            // value is -600, written as 0xFD 0xA8.
            be(static_cast<uint16_t>(-300 * i), 2);
            break;
        case 3:
            v.push_back(YorelStoreValue(static_cast<int32_t>(-100003 * i)));
            expected.insert(expected.end(), {SV_LONG, 0});
            be(static_cast<uint32_t>(-100003 * i), 4);
            break;
        case 4:
        {
            const float f = 0.5f * i;
            uint32_t bits;
            // The bits are copied because a cast would convert the value: 0.5 would become 0.
            memcpy(&bits, &f, sizeof bits);
            v.push_back(YorelStoreValue(f));
            expected.insert(expected.end(), {SV_FLOAT, 0});
            be(bits, 4);
            break;
        }
        case 5:
            v.push_back(YorelStoreValue("ab"));
            expected.insert(expected.end(), {SV_STR, 0, 0, 2, 'a', 'b'});
            break;
        default:
        {
            YorelStoreValue cell;
            cell.new_vector(SV_LONG).push_back(YorelStoreValue(i));
            v.push_back(cell);
            // The nested vector has its own four header bytes, and its element repeats the type
            // and carries the type lock before the number.
            expected.insert(expected.end(),
                            {SV_VEC, 0, 1, 255, SV_LONG, 0, SV_LONG, SFLAG_CONST_TYPE});
            be(static_cast<uint32_t>(i), 4);
            break;
        }
        }
    }
    EXPECT_EQ(written(v), expected);
    // The same vector goes to the other kind of target, and the bytes must not depend on where
    // they are written.
    tag_buffer block;
    tag_writer into_block(&block);
    v.write(into_block);
    EXPECT_EQ(bytes(block.data(), block.data() + block.size()), expected);
}

namespace
{
// The table is kept as the bytes it writes back, so two results can be compared whole, flags and
// types included.
struct outcome
{
    bool damaged;
    bytes table;
};

outcome read_from(tag_reader& th)
{
    StoreHashTable back;
    back.read(th);
    return outcome{th.damaged(), written(back)};
}

// The table read from the bytes in memory, after checking that a file of
// them reads the same.
outcome compare(const bytes& data, const std::string& what)
{
    // Each source gets its own reader, so damage or a position reached in one can't influence the
    // other.
    tag_reader in_memory(&data);
    const outcome a = read_from(in_memory);
    FILE* f = file_with(data);
    tag_reader from_file(f);
    const outcome b = read_from(from_file);
    // The file is closed after the read is done, since the reader works on it until then.
    fclose(f);
    EXPECT_EQ(a.damaged, b.damaged) << what;
    EXPECT_EQ(a.table, b.table) << what;
    return a;
}
} // namespace

// Bytes in memory take plain numbers, keys and texts whole; a file, and the
// last record of bytes cut short, read them number by number. Both must give the same
// table and find the same damage.
TEST(StorePersistence, BytesInMemoryAndAFileReadTheSameRecords)
{
    // The entries cover each plain number type, texts with and without characters, typed and mixed
    // vectors and a nested table, so each way of reading is used by at least one of them.
    StoreHashTable t;
    t["bool"] = true;
    t["byte"] = static_cast<int8_t>(-7);
    t["short"] = static_cast<int16_t>(-2000);
    t["long"] = -123456789;
    t["float"] = 2.5f;
    t["str"] = "text";
    StoreVector& numbers = t["numbers"].new_vector(SV_SHORT);
    for (int i = 0; i < 20; ++i)
        numbers.push_back(YorelStoreValue(static_cast<int16_t>(i * 77)));
    StoreVector& mixed = t["mixed"].new_vector();
    mixed.push_back(YorelStoreValue(false));
    mixed.push_back(YorelStoreValue(9));
    mixed.push_back(YorelStoreValue(coord_def(3, 4)));
    t["table"].new_table()["n"] = static_cast<int8_t>(1);
    t["empty"] = "";
    const bytes good = written(t);

    const outcome whole = compare(good, "whole");
    EXPECT_FALSE(whole.damaged);
    EXPECT_EQ(whole.table, good);
    // The cuts run from no bytes at all to one byte short, and each must count as damage: no
    // shorter piece of this record is complete.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_TRUE(
            compare(bytes(good.begin(), good.begin() + cut), "cut " + std::to_string(cut)).damaged);
    // Each byte changed: types, flags with the unset bit, numbers, counts,
    // lengths, and blanks at the ends of keys.
    for (size_t at = 0; at < good.size(); ++at)
        for (const unsigned char value : {0x00, 0x01, 0x02, 0x04, 0x05, 0x0a, 0x20, 0x80, 0xff})
        {
            bytes bad = good;
            bad[at] = value;
            // The result is ignored on purpose. Some changes only alter a number and leave a valid
            // record, so what counts is that both readers agree, which compare() checks.
            compare(bad, "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
}

// Keys and texts longer than the limit (which the writer never writes) are
// cut on reading, in place as by the text reader; two keys alike in their
// first 999 characters are one key twice, and the first one wins. Both
// readers agree, whole and cut short anywhere.
TEST(StorePersistence, LongKeysAndTextsReadTheSameInMemoryAndFromAFile)
{
    // The record is built by hand because the writer would cut the long key and text itself. It
    // announces three entries.
    bytes good = {3, 0, 0};
    // Adds a text as stored: its length in two bytes, high byte first, then the characters. A
    // length of 1003 gives 0x03 0xEB.
    const auto text = [&](const std::string& t)
    {
        good.push_back(static_cast<unsigned char>(t.size() >> 8));
        good.push_back(static_cast<unsigned char>(t.size()));
        good.insert(good.end(), t.begin(), t.end());
    };
    const std::string long_key(1001, 'k');
    text("long");
    good.insert(good.end(), {SV_STR, 0});
    text(std::string(1003, 't'));
    text(long_key);
    good.insert(good.end(), {SV_BYTE, 0, 1});
    // This key has 1001 characters like the one before and differs only in the last, so both
    // become the same 999 letters on reading.
    text(long_key.substr(0, 1000) + "2");
    good.insert(good.end(), {SV_BYTE, 0, 2});

    const std::string kept_key = long_key.substr(0, STORE_STRING_LIMIT - 1);
    // A failed ASSERT leaves only this lambda, so the other source is still checked.
    const auto expect_kept = [&](tag_reader& th, const char* what)
    {
        StoreHashTable back;
        back.read(th);
        ASSERT_FALSE(th.damaged()) << what;
        // Three entries were announced, but the two long keys fall together. The value 1 below
        // shows that the later entry didn't overwrite the first.
        EXPECT_EQ(back.size(), 2) << what;
        EXPECT_EQ(back["long"].get_string(), std::string(STORE_STRING_LIMIT - 1, 't')) << what;
        ASSERT_TRUE(back.exists(kept_key)) << what;
        EXPECT_EQ(back[kept_key].get_byte(), 1) << what;
    };
    tag_reader in_memory(&good);
    expect_kept(in_memory, "in memory");
    FILE* f = file_with(good);
    tag_reader from_file(f);
    expect_kept(from_file, "from a file");
    fclose(f);

    EXPECT_FALSE(compare(good, "whole").damaged);
    // The cuts also fall inside the characters beyond the limit. These aren't kept, but their
    // absence must still count as damage.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_TRUE(
            compare(bytes(good.begin(), good.begin() + cut), "cut " + std::to_string(cut)).damaged);
}
