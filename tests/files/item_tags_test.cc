// The item record's on-disk encoding: its 30-byte head, exact round trips and
// damaged input.
#include <vector>

#include <gtest/gtest.h>

#include "files/item_tags.h"
#include "files/tags.h"
#include "items/item_record.h"
#include "world/env.h"

typedef std::vector<unsigned char> bytes;

namespace
{
item_record sample_item()
{
    item_record item;
    item.base_type = OBJ_WEAPONS;
    item.sub_type = 23;
    item.plus = -3;
    item.plus2 = 1234;
    item.special = 0x01020304;
    item.colour = 14;
    item.flags = ISFLAG_CURSED | ISFLAG_ELVEN | ISFLAG_TYPE_KNOWN;
    item.quantity = 7;
    item.pos = coord_def(12, 34);
    item.link = NON_ITEM;
    item.slot = 51;
    item.orig_place = 0xF123;
    item.orig_monnum = -4;
    item.inscription = "=g hello";
    return item;
}
} // namespace

TEST(ItemEncoding, HeadLayout)
{
    igrd[12][34] = 77;
    bytes buf;
    tag_writer w(&buf);
    marshall_item(w, sample_item());
    igrd[12][34] = NON_ITEM;

    const bytes head = {
        0x00,                   // class
        23,                     // sub type
        0xFF, 0xFD,             // plus
        0x04, 0xD2,             // plus2
        0x01, 0x02, 0x03, 0x04, // special
        0x00, 0x07,             // quantity
        14,                     // colour
        0x00, 12, 0x00, 34,     // position
        0x04, 0x00, 0x01, 0x02, // flags
        0x01, 0xF5,             // link
        0x00, 77,               // the item grid's head at the item's cell
        51,                     // slot
        0xF1, 0x23,             // origin place
        0xFF, 0xFC,             // origin monster
    };
    ASSERT_GE(buf.size(), head.size() + 2);
    EXPECT_EQ(bytes(buf.begin(), buf.begin() + 30), head);
    EXPECT_EQ(buf[30], 0);
    EXPECT_EQ(buf[31], 8); // inscription length
}

TEST(ItemEncoding, RoundTripsExactly)
{
    item_record in = sample_item();
    in.inscription = std::string(200, 'i'); // cut to 79 on writing
    bytes buf;
    tag_writer w(&buf);
    marshall_item(w, in);

    tag_reader r(&buf);
    item_record out;
    ASSERT_TRUE(unmarshall_item(r, out));
    EXPECT_FALSE(r.damaged());
    EXPECT_EQ(out.inscription, std::string(79, 'i'));

    in.inscription = out.inscription;
    bytes again;
    tag_writer w2(&again);
    marshall_item(w2, out);
    bytes first;
    tag_writer w3(&first);
    marshall_item(w3, in);
    EXPECT_EQ(again, first);
    EXPECT_EQ(out.base_type, OBJ_WEAPONS);
    EXPECT_EQ(out.pos, coord_def(12, 34));
    EXPECT_EQ(out.orig_place, 0xF123);
}

TEST(ItemEncoding, TruncatedInputIsRefused)
{
    bytes buf;
    tag_writer w(&buf);
    marshall_item(w, sample_item());
    for (size_t len = 0; len < buf.size(); ++len)
    {
        const bytes cut(buf.begin(), buf.begin() + len);
        tag_reader r(&cut);
        item_record out;
        EXPECT_FALSE(unmarshall_item(r, out)) << len;
    }
}

// Fields that other code uses as indices or bounds are checked as they are
// read: a value out of range refuses the record.
TEST(ItemEncoding, OutOfRangeFieldsAreRefused)
{
    const struct
    {
        const char* what;
        void (*change)(item_record&);
        bool accepted;
    } cases[] = {
        {"the sample", [](item_record&) {}, true},
        {"class 5", [](item_record& i) { i.base_type = static_cast<item_class_type>(5); }, false},
        {"class 9", [](item_record& i) { i.base_type = static_cast<item_class_type>(9); }, false},
        {"class 16", [](item_record& i) { i.base_type = static_cast<item_class_type>(16); }, false},
        {"class -1", [](item_record& i) { i.base_type = static_cast<item_class_type>(-1); }, false},
        {"an empty record",
         [](item_record& i) {
             i.base_type = OBJ_UNASSIGNED;
             i.quantity = 0;
         },
         true},
        {"weapon 54", [](item_record& i) { i.sub_type = 54; }, true},
        {"weapon 55", [](item_record& i) { i.sub_type = 55; }, false},
        {"weapon 200", [](item_record& i) { i.sub_type = 200; }, false},
        {"skeleton",
         [](item_record& i) {
             i.base_type = OBJ_CORPSES;
             i.sub_type = 1;
         },
         true},
        {"corpse 2",
         [](item_record& i) {
             i.base_type = OBJ_CORPSES;
             i.sub_type = 2;
         },
         false},
        {"gold 1",
         [](item_record& i) {
             i.base_type = OBJ_GOLD;
             i.sub_type = 1;
         },
         false},
        {"rune", [](item_record& i) {
             i.base_type = OBJ_MISCELLANY;
             i.sub_type = 21;
         },
         true},
        {"negative quantity", [](item_record& i) { i.quantity = -1; }, false},
        {"x 80", [](item_record& i) { i.pos = coord_def(80, 5); }, false},
        {"y 70", [](item_record& i) { i.pos = coord_def(5, 70); }, false},
        {"(-1, 3)", [](item_record& i) { i.pos = coord_def(-1, 3); }, false},
        {"a shop's stock", [](item_record& i) { i.pos = coord_def(0, 19); }, true},
        {"floor link 499", [](item_record& i) { i.link = 499; }, true},
        {"floor link 500", [](item_record& i) { i.link = 500; }, false},
        {"floor link -1", [](item_record& i) { i.link = -1; }, false},
        {"pack slot 51",
         [](item_record& i) {
             i.pos = ITEM_IN_INVENTORY;
             i.link = 51;
         },
         true},
        {"pack slot 52",
         [](item_record& i) {
             i.pos = ITEM_IN_INVENTORY;
             i.link = 52;
         },
         false},
        {"held by monster 349",
         [](item_record& i) {
             i.pos = ITEM_IN_MONSTER;
             i.link = NON_ITEM + 1 + 349;
         },
         true},
        {"held by monster 350",
         [](item_record& i) {
             i.pos = ITEM_IN_MONSTER;
             i.link = NON_ITEM + 1 + 350;
         },
         false},
        {"held with a floor link",
         [](item_record& i) {
             i.pos = ITEM_IN_MONSTER;
             i.link = 3;
         },
         false},
    };
    for (const auto& c : cases)
    {
        item_record in = sample_item();
        c.change(in);
        bytes buf;
        tag_writer w(&buf);
        marshall_item(w, in);
        tag_reader r(&buf);
        item_record out;
        EXPECT_EQ(unmarshall_item(r, out), c.accepted) << c.what;
        EXPECT_EQ(r.damaged(), !c.accepted) << c.what;
    }
}

// The reader replaces the record's table whole, so cells that may not be
// erased do not stop it.
TEST(ItemEncoding, ReadingReplacesAProtectedTable)
{
    item_record in = sample_item();
    in.props["charges"] = 4;
    bytes buf;
    tag_writer w(&buf);
    marshall_item(w, in);

    item_record out;
    out.props["kept"] = 1;
    out.props["kept"].set_flags(SFLAG_NO_ERASE);
    tag_reader r(&buf);
    ASSERT_TRUE(unmarshall_item(r, out));
    EXPECT_FALSE(out.props.exists("kept"));
    EXPECT_EQ(out.props["charges"].get_long(), 4);
}
