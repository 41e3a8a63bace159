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
