// The item record's on-disk encoding: its 30-byte head, exact round trips and
// damaged input.
#include <vector>

#include <gtest/gtest.h>

#include "files/item_tags.h"
#include "files/tags.h"
#include "foundation/store.h"
#include "items/item_record.h"
#include "items/randart.h"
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
        0x00, 12,   0x00, 34,   // position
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
// read: a value out of range refuses the record. Each case changes the
// sample (a weapon on the floor at (12, 34), linked to nothing).
TEST(ItemEncoding, OutOfRangeFieldsAreRefused)
{
    const item_record sample = sample_item();
    const struct
    {
        const char* what;
        int base_type;
        int sub_type;
        coord_def pos;
        int link;
        int quantity;
        bool accepted;
    } cases[] = {
        {"the sample", OBJ_WEAPONS, 23, sample.pos, NON_ITEM, 7, true},
        {"class 5", 5, 0, sample.pos, NON_ITEM, 1, false},
        {"class 9", 9, 0, sample.pos, NON_ITEM, 1, false},
        {"class 16", 16, 0, sample.pos, NON_ITEM, 1, false},
        {"class -1", -1, 0, sample.pos, NON_ITEM, 1, false},
        {"an empty record", OBJ_UNASSIGNED, 0, coord_def(), NON_ITEM, 0, true},
        {"weapon 54", OBJ_WEAPONS, 54, sample.pos, NON_ITEM, 1, true},
        {"weapon 55", OBJ_WEAPONS, 55, sample.pos, NON_ITEM, 1, false},
        {"weapon 200", OBJ_WEAPONS, 200, sample.pos, NON_ITEM, 1, false},
        {"skeleton", OBJ_CORPSES, 1, sample.pos, NON_ITEM, 1, true},
        {"corpse 2", OBJ_CORPSES, 2, sample.pos, NON_ITEM, 1, false},
        {"gold 1", OBJ_GOLD, 1, sample.pos, NON_ITEM, 1, false},
        {"rune", OBJ_MISCELLANY, 21, sample.pos, NON_ITEM, 1, true},
        {"negative quantity", OBJ_WEAPONS, 0, sample.pos, NON_ITEM, -1, false},
        {"x 80", OBJ_WEAPONS, 0, coord_def(80, 5), NON_ITEM, 1, false},
        {"y 70", OBJ_WEAPONS, 0, coord_def(5, 70), NON_ITEM, 1, false},
        {"(-1, 3)", OBJ_WEAPONS, 0, coord_def(-1, 3), NON_ITEM, 1, false},
        {"a shop's stock", OBJ_WEAPONS, 0, coord_def(0, 19), NON_ITEM, 1, true},
        {"floor link 499", OBJ_WEAPONS, 0, sample.pos, 499, 1, true},
        {"floor link 500", OBJ_WEAPONS, 0, sample.pos, 500, 1, false},
        {"floor link -1", OBJ_WEAPONS, 0, sample.pos, -1, 1, false},
        {"pack slot 51", OBJ_WEAPONS, 0, ITEM_IN_INVENTORY, 51, 1, true},
        {"pack slot 52", OBJ_WEAPONS, 0, ITEM_IN_INVENTORY, 52, 1, false},
        {"held by monster 349", OBJ_WEAPONS, 0, ITEM_IN_MONSTER, NON_ITEM + 1 + 349, 1, true},
        {"held by monster 350", OBJ_WEAPONS, 0, ITEM_IN_MONSTER, NON_ITEM + 1 + 350, 1, false},
        {"held with a floor link", OBJ_WEAPONS, 0, ITEM_IN_MONSTER, 3, 1, false},
    };
    for (const auto& c : cases)
    {
        item_record in = sample;
        in.base_type = static_cast<item_class_type>(c.base_type);
        in.sub_type = static_cast<uint8_t>(c.sub_type);
        in.pos = c.pos;
        in.link = static_cast<int16_t>(c.link);
        in.quantity = static_cast<int16_t>(c.quantity);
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

TEST(ItemEncoding, ArtefactCellsOfTheWrongShapeAreDamage)
{
    item_record art = sample_item();
    art.flags |= ISFLAG_RANDOM_ARTEFACT;
    make_artefact_vector(art, KNOWN_PROPS_KEY, true);
    make_artefact_vector(art, RANDART_PROPS_KEY, false);
    art.props[RANDART_NAME_KEY] = std::string("Blade of Tests");

    const auto read_back = [](const item_record& in, item_record& out)
    {
        bytes buf;
        tag_writer w(&buf);
        marshall_item(w, in);
        tag_reader r(&buf);
        const bool ok = unmarshall_item(r, out);
        EXPECT_EQ(ok, !r.damaged());
        return ok;
    };
    item_record out;
    ASSERT_TRUE(read_back(art, out));
    EXPECT_EQ(out.props[RANDART_PROPS_KEY].get_vector().get_max_size(), RA_PROPERTIES);

    // Too few values: the property readers would assert on it.
    item_record short_values = art;
    short_values.props.erase(RANDART_PROPS_KEY);
    short_values.props[RANDART_PROPS_KEY].new_vector(SV_SHORT).push_back(
        YorelStoreValue(static_cast<int16_t>(5)));
    item_record damaged;
    EXPECT_FALSE(read_back(short_values, damaged));

    item_record no_knowledge = art;
    no_knowledge.props.erase(KNOWN_PROPS_KEY);
    EXPECT_FALSE(read_back(no_knowledge, damaged));
}
