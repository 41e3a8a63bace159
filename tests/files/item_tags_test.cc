// The item record's on-disk encoding: its 30-byte head, exact round trips and
// damaged input.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/item_tags.h"
#include "foundation/store.h"
#include "foundation/tags.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "world/branch.h"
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
    item.orig_place = 0x0A23; // branch 10, depth 35
    item.orig_monnum = -4;
    item.inscription = "=g hello";
    return item;
}

// The bytes as a stream: a reader of a file takes nothing in place, so it
// reads every field by the byte readers.
struct stream_of
{
    explicit stream_of(const bytes& data) : file(std::tmpfile())
    {
        if (!data.empty())
            std::fwrite(data.data(), 1, data.size(), file);
        std::rewind(file);
    }
    ~stream_of() { std::fclose(file); }
    stream_of(const stream_of&) = delete;
    stream_of& operator=(const stream_of&) = delete;
    FILE* file;
};

// Whether the item as marshall_item writes it is read back: the same with
// its inscription and without (an item with neither inscription nor
// properties is taken in one go), in place and from a stream; a refused
// item marks the reader damaged.
bool read_back_every_way(item_record in, const std::string& what)
{
    std::optional<bool> accepted;
    for (const bool inscribed : {true, false})
    {
        if (!inscribed)
            in.inscription.clear();
        bytes buf;
        tag_writer w(&buf);
        marshall_item(w, in);
        stream_of stream(buf);
        tag_reader in_place(&buf);
        tag_reader streamed(stream.file);
        for (tag_reader* r : {&in_place, &streamed})
        {
            SCOPED_TRACE(what + (inscribed ? ", inscribed" : ", plain")
                         + (r == &in_place ? ", in place" : ", streamed"));
            item_record out;
            const bool ok = unmarshall_item(*r, out);
            EXPECT_EQ(r->damaged(), !ok);
            if (!accepted)
                accepted = ok;
            EXPECT_EQ(ok, *accepted);
        }
    }
    return *accepted;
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
        0x0A, 0x23,             // origin place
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
    EXPECT_EQ(out.orig_place, 0x0A23);
}

// After the 30 fixed bytes come the inscription, as marshall_string16 writes
// it with a limit of 79, and the property table as it writes itself, for
// every kind of inscription and table.
TEST(ItemEncoding, TheInscriptionAndTableFollowAsTheirOwnWritersWriteThem)
{
    const struct
    {
        const char* what;
        const char* inscription;
        size_t repeat; // the inscription's text this many times
        bool props;
        bool typed_empty;
    } cases[] = {
        {"nothing", "", 1, false, false},
        {"a short inscription", "=g hello", 1, false, false},
        {"79 bytes", "x", 79, false, false},
        {"200 bytes, cut", "y", 200, false, false},
        {"a table", "=f", 1, true, false},
        {"a long inscription and a table", "z", 120, true, false},
        {"an empty typed table", "", 1, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        item_record item = sample_item();
        item.inscription.clear();
        for (size_t i = 0; i < c.repeat; ++i)
            item.inscription += c.inscription;
        if (c.props)
        {
            item.props["charges"] = 4;
            item.props["name"] = std::string("kept");
        }
        if (c.typed_empty)
            item.props = StoreHashTable(SV_LONG, SFLAG_CONST_TYPE);
        bytes buf;
        tag_writer w(&buf);
        marshall_item(w, item);

        ASSERT_GE(buf.size(), 30u);
        bytes expected(buf.begin(), buf.begin() + 30);
        tag_writer e(&expected);
        marshall_string16(e, item.inscription, 79);
        item.props.write(e);
        EXPECT_EQ(buf, expected);
    }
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
    init_monster_table(); // the corpse rows name monster types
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
        {"the last weapon", OBJ_WEAPONS, NUM_WEAPONS - 1, sample.pos, NON_ITEM, 1, true},
        {"the weapon past the table", OBJ_WEAPONS, NUM_WEAPONS, sample.pos, NON_ITEM, 1, false},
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
        if (c.base_type == OBJ_CORPSES)
            in.plus = MONS_GOBLIN;
        in.base_type = static_cast<item_class_type>(c.base_type);
        in.sub_type = static_cast<uint8_t>(c.sub_type);
        in.pos = c.pos;
        in.link = static_cast<int16_t>(c.link);
        in.quantity = static_cast<int16_t>(c.quantity);
        EXPECT_EQ(read_back_every_way(in, c.what), c.accepted) << c.what;
    }
}

// The fields that later code uses as table indices: the monster type of a
// corpse or chunk, the place and the monster an item came from.
TEST(ItemEncoding, IndexFieldsOutOfRangeAreRefused)
{
    init_monster_table(); // the corpse rows name monster types
    const struct
    {
        const char* what;
        int base_type;
        int sub_type;
        int plus;
        int orig_place;
        int orig_monnum;
        bool accepted;
    } cases[] = {
        {"goblin corpse", OBJ_CORPSES, 0, MONS_GOBLIN, 0, 0, true},
        {"corpse of type 30000", OBJ_CORPSES, 0, 30000, 0, 0, false},
        {"skeleton of type -3", OBJ_CORPSES, 1, -3, 0, 0, false},
        {"corpse of the placeholder type", OBJ_CORPSES, 0, MONS_PROGRAM_BUG, 0, 0, false},
        {"goblin chunk", OBJ_FOOD, FOOD_CHUNK, MONS_GOBLIN, 0, 0, true},
        {"chunk of type 30000", OBJ_FOOD, FOOD_CHUNK, 30000, 0, 0, false},
        {"bread ration with any plus", OBJ_FOOD, 0, 30000, 0, 0, true},
        {"lost origin", OBJ_WEAPONS, 0, 0, 0xFFFF, 0, true},
        {"origin in branch 240", OBJ_WEAPONS, 0, 0, 0xF003, 0, false},
        {"origin in the Abyss", OBJ_WEAPONS, 0, 0, (LEVEL_ABYSS << 8) | 0xFF, 0, true},
        {"origin in level kind 9", OBJ_WEAPONS, 0, 0, (9 << 8) | 0xFF, 0, false},
        {"taken off a goblin", OBJ_WEAPONS, 0, 0, 0x0003, MONS_GOBLIN + 1, true},
        {"taken off type 29999", OBJ_WEAPONS, 0, 0, 0x0003, 30000, false},
        {"taken off a player ghost", OBJ_WEAPONS, 0, 0, 0x0003, ORIGIN_PLAYER_GHOST, true},
    };
    for (const auto& c : cases)
    {
        item_record in = sample_item();
        in.base_type = static_cast<item_class_type>(c.base_type);
        in.sub_type = static_cast<uint8_t>(c.sub_type);
        in.plus = static_cast<int16_t>(c.plus);
        in.orig_place = static_cast<uint16_t>(c.orig_place);
        in.orig_monnum = static_cast<int16_t>(c.orig_monnum);
        in.props.clear();
        EXPECT_EQ(read_back_every_way(in, c.what), c.accepted) << c.what;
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

// An item's properties stand in an untyped table: one that fixes a type for
// every key, which the game never writes, is damage, not a table that later
// cells of another type (a deck's counters) would trip over.
TEST(ItemEncoding, ATypedPropertyTableIsDamage)
{
    item_record in = sample_item();
    in.props = StoreHashTable(SV_LONG, SFLAG_CONST_TYPE);
    in.props["charges"] = 4;
    bytes buf;
    tag_writer w(&buf);
    marshall_item(w, in);

    item_record out;
    tag_reader r(&buf);
    EXPECT_FALSE(unmarshall_item(r, out));
    EXPECT_TRUE(r.damaged());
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

    // A used-up artefact leaves its slot empty with the flags still set and
    // the table cleared; the save that holds it must load again.
    item_record used_up = art;
    used_up.base_type = OBJ_UNASSIGNED;
    used_up.quantity = 0;
    used_up.props.clear();
    EXPECT_TRUE(read_back(used_up, damaged));
}

// The cells the artefact readers assert on, judged wherever they stand in
// the table: each case changes a sound random artefact (or, marked, a plain
// item) and says whether the record still reads.
TEST(ItemEncoding, ArtefactShapesAreJudgedByEveryCell)
{
    item_record art = sample_item();
    art.flags |= ISFLAG_RANDOM_ARTEFACT;
    make_artefact_vector(art, KNOWN_PROPS_KEY, true);
    make_artefact_vector(art, RANDART_PROPS_KEY, false);
    art.props[RANDART_NAME_KEY] = std::string("Blade of Tests");
    art.props[RANDART_APPEAR_KEY] = std::string("a humming blade");

    const struct
    {
        const char* what;
        bool plain; // the change is made to a plain item, not the artefact
        void (*change)(item_record&);
        bool sound;
    } cases[] = {
        {"as made", false, [](item_record&) {}, true},
        {"other cells beside", false, [](item_record& i) { i.props["charges"] = 3; }, true},
        {"no values, only knowledge", false, [](item_record& i) { i.props.erase(RANDART_PROPS_KEY); },
         true},
        {"a name that is a number", false,
         [](item_record& i) { i.props.erase(RANDART_NAME_KEY), i.props[RANDART_NAME_KEY] = 4; },
         false},
        {"an appearance that is a number", false,
         [](item_record& i)
         { i.props.erase(RANDART_APPEAR_KEY), i.props[RANDART_APPEAR_KEY] = 4; },
         false},
        {"knowledge of shorts", false,
         [](item_record& i)
         {
             i.props.erase(KNOWN_PROPS_KEY);
             make_artefact_vector(i, KNOWN_PROPS_KEY, false);
         },
         false},
        {"values of booleans", false,
         [](item_record& i)
         {
             i.props.erase(RANDART_PROPS_KEY);
             make_artefact_vector(i, RANDART_PROPS_KEY, true);
         },
         false},
        {"a potion artefact", false, [](item_record& i) { i.base_type = OBJ_POTIONS; }, false},
        {"an artefact with no table at all", false, [](item_record& i) { i.props.clear(); },
         false},
        {"a plain item with no table", true, [](item_record&) {}, true},
        {"a plain item's name that is a number", true,
         [](item_record& i) { i.props[RANDART_NAME_KEY] = 4; }, false},
        {"a plain item with a stray knowledge cell", true,
         [](item_record& i) { make_artefact_vector(i, KNOWN_PROPS_KEY, false); }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        item_record in = c.plain ? sample_item() : art;
        c.change(in);
        EXPECT_EQ(artefact_storage_is_sound(in), c.sound);
        EXPECT_EQ(read_back_every_way(in, c.what), c.sound);
    }
}

namespace
{
// What a reader made of a run of items: each record as it writes again
// (an item read only in part too) and its inscription, and where the
// reader stopped. depth: the store nesting the items are read at.
std::string read_items(tag_reader& r, size_t count, int depth = 0)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
    {
        item_record item;
        const bool ok = unmarshall_item(r, item, depth);
        bytes again;
        tag_writer w(&again);
        marshall_item(w, item);
        // The writer cuts the inscription; the record's own is compared too.
        text += std::string(again.begin(), again.end()) + "|" + item.inscription
                + (ok ? "|ok|" : "|bad|");
        if (!ok)
            break;
    }
    return text + (r.damaged() ? "damaged" : "sound");
}
} // namespace

// Items are read in place from bytes held in memory, and by the byte
// readers from a stream or near the end: both give the same records, whole
// or cut short anywhere, inscriptions long and short, tables and none. An
// item of no cell takes its empty table itself, a nested one asks the
// store: both give the same records too.
TEST(ItemEncoding, InPlaceAndStreamedReadsGiveTheSameRecords)
{
    std::vector<item_record> items;
    items.push_back(sample_item());
    item_record plain = sample_item();
    plain.inscription.clear();
    items.push_back(plain);
    item_record long_text = sample_item();
    long_text.inscription = std::string(79, 'x');
    items.push_back(long_text);
    item_record with_props = plain;
    with_props.props["charges"] = 4;
    with_props.props["name"] = std::string("kept");
    items.push_back(with_props);
    item_record art = plain;
    art.flags |= ISFLAG_RANDOM_ARTEFACT;
    make_artefact_vector(art, KNOWN_PROPS_KEY, true);
    make_artefact_vector(art, RANDART_PROPS_KEY, false);
    items.push_back(art);
    items.push_back(item_record());

    bytes buf;
    tag_writer w(&buf);
    for (const item_record& item : items)
        marshall_item(w, item);
    // A stored length past what is left, and one below zero, in place of
    // the first inscription's.
    bytes too_long = buf;
    too_long[30] = 0x7f;
    bytes negative = buf;
    negative[30] = 0x80;
    // A stored inscription longer than the reader keeps (no writer makes
    // one): its first 79 bytes are kept, the rest skipped.
    bytes long_stored;
    {
        tag_writer first(&long_stored);
        marshall_item(first, plain);
    }
    long_stored[30] = 0;
    long_stored[31] = 100;
    long_stored.insert(long_stored.begin() + 32, 100, 'y');
    long_stored.insert(long_stored.end(), buf.begin(), buf.end());

    for (const bytes* whole : {&buf, &too_long, &negative, &long_stored})
        for (size_t cut = 0; cut <= whole->size(); ++cut)
        {
            SCOPED_TRACE(cut);
            const bytes part(whole->begin(), whole->begin() + cut);
            tag_reader in_place(&part);
            stream_of stream(part);
            tag_reader streamed(stream.file);
            tag_reader nested(&part);
            const std::string got = read_items(in_place, items.size());
            EXPECT_EQ(got, read_items(streamed, items.size()));
            EXPECT_EQ(got, read_items(nested, items.size(), 1));
            if (whole == &buf && cut == whole->size())
            {
                EXPECT_EQ(got.substr(got.size() - 5), "sound");
            }
        }
}

#include "files/tag_file.h"
#include "items/identify.h"
#include "items/randart.h"
#include "player/player.h"
#include "world/traps.h"

namespace
{
// The identification table and the unrandart flags are globals of their
// own: every test of the item tags leaves them as a new game has them.
class ItemTagsTest : public testing::Test
{
protected:
    void SetUp() override { clear_item_knowledge(); }
    void TearDown() override { clear_item_knowledge(); }
    static void clear_item_knowledge()
    {
        reset_type_id_table();
        for (int i = 0; i < NO_UNRANDARTS; ++i)
            set_unrandart_exist(i, false);
    }

    static void populate_items()
    {
        item_record first = sample_item();
        first.pos = ITEM_IN_INVENTORY;
        first.link = 0;
        you.inv[0] = first;
        item_record last = sample_item();
        last.base_type = OBJ_POTIONS;
        last.sub_type = 4;
        last.pos = ITEM_IN_INVENTORY;
        last.link = 51;
        last.props["seen"] = 1;
        you.inv[51] = last;
        for (int row = 0; row < NUM_APPEARANCE_ROWS; ++row)
            for (int col = 0; col < NUM_APPEARANCE_COLUMNS; ++col)
                you.item_appearance[row][col] = static_cast<unsigned char>(row * 50 + col);
        set_type_id_state(OBJ_WANDS, 3, IDSTATE_KNOWN);
        set_type_id_state(OBJ_STAVES, 49, IDSTATE_TRIED);
        set_type_id_state(OBJ_POTIONS, 0, IDSTATE_TRIED_ON_ITEM);
        you.fixed_artefact_states[0] = -3;
        you.fixed_artefact_states[49] = 100;
        you.books_seen[44] = true;
        you.spells_seen[NUM_SPELLS - 1] = true;
        set_unrandart_exist(0, true);
        set_unrandart_exist(58, true);
    }

    static bytes write_player_items()
    {
        bytes buf;
        tag_writer th(&buf);
        write_player_items_tag(th);
        return buf;
    }

    // Reads into a fresh game; false when the reader was damaged.
    static bool read_player_items(const bytes& buf)
    {
        reset_player();
        clear_item_knowledge();
        tag_reader th(&buf);
        read_player_items_tag(th, 16);
        return !th.damaged();
    }

    static void populate_level()
    {
        env.trap[0].type = TRAP_NET;
        env.trap[0].pos = coord_def(5, 6);
        env.trap[0].ammo_qty = 1;
        env.trap[99].type = TRAP_SHAFT;
        env.trap[99].pos = coord_def(78, 68);
        mitm[0] = sample_item();
        mitm[3] = sample_item();
        mitm[3].pos = coord_def(0, 7); // a shop's stock
        mitm[499] = sample_item();
        mitm[499].pos = ITEM_IN_MONSTER;
        mitm[499].link = NON_ITEM + 1 + 20;
    }

    static bytes write_level_items()
    {
        bytes buf;
        tag_writer th(&buf);
        write_level_items_tag(th);
        return buf;
    }

    static bool read_level_items(const bytes& buf, int minor = SAVE_VERSION_MINOR)
    {
        env = level_environment();
        tag_reader th(&buf);
        read_level_items_tag(th, minor);
        return !th.damaged();
    }

    // The body as files before minor version 17 hold it: the traps, then
    // every item slot in order.
    static bytes write_level_items_every_slot()
    {
        const bytes sparse = write_level_items();
        bytes buf(sparse.begin(), sparse.begin() + 2 + 700);
        tag_writer th(&buf);
        marshall_short(th, MAX_ITEMS);
        for (const item_record& item : mitm)
            marshall_item(th, item);
        return buf;
    }

    // The size of one item record as written.
    static size_t record_size(const item_record& item)
    {
        bytes buf;
        tag_writer th(&buf);
        marshall_item(th, item);
        return buf.size();
    }
};
} // namespace

TEST_F(ItemTagsTest, PlayerItemsLayout)
{
    populate_items();
    const bytes buf = write_player_items();
    EXPECT_EQ(buf[0], ENDOFPACK);
    size_t at = 1;
    for (int i = 0; i < ENDOFPACK; ++i)
        at += record_size(you.inv[i]);
    EXPECT_EQ(bytes(buf.begin() + at, buf.begin() + at + 3), (bytes{6, 50, 0}));
    at += 2 + 300;
    EXPECT_EQ(bytes(buf.begin() + at, buf.begin() + at + 2), (bytes{5, 50}));
    EXPECT_EQ(buf[at + 2 + 3], IDSTATE_KNOWN);              // wands, sub type 3
    EXPECT_EQ(buf[at + 2 + 3 * 50], IDSTATE_TRIED_ON_ITEM); // potions, sub type 0
    at += 2 + 250;
    EXPECT_EQ(buf[at], 50);
    EXPECT_EQ(buf[at + 1], 0xFD);
    at += 1 + 50;
    EXPECT_EQ(buf[at], 45);
    EXPECT_EQ(buf[at + 45], 1);
    at += 1 + 45;
    EXPECT_EQ(bytes(buf.begin() + at, buf.begin() + at + 2), (bytes{0, 198}));
    at += 2 + 198;
    EXPECT_EQ(bytes(buf.begin() + at, buf.begin() + at + 3), (bytes{0, 59, 1}));
    EXPECT_EQ(buf.size(), at + 2 + 59);
    EXPECT_EQ(buf.back(), 1);
}

TEST_F(ItemTagsTest, PlayerItemsRoundTrip)
{
    populate_items();
    const bytes buf = write_player_items();
    ASSERT_TRUE(read_player_items(buf));
    EXPECT_EQ(you.inv[51].base_type, OBJ_POTIONS);
    EXPECT_EQ(you.inv[51].props["seen"].get_long(), 1);
    EXPECT_EQ(get_type_id_state(OBJ_STAVES, 49), IDSTATE_TRIED);
    EXPECT_EQ(you.fixed_artefact_states[0], -3);
    EXPECT_TRUE(you.spells_seen[NUM_SPELLS - 1]);
    EXPECT_TRUE(get_unrandart_exist(58));
    EXPECT_EQ(write_player_items(), buf);
}

// A file may hold fewer entries than the arrays: the pack keeps the rest,
// the unrandarts past the count do not exist.
TEST_F(ItemTagsTest, PlayerItemsFollowTheFileCounts)
{
    populate_items();
    bytes buf = write_player_items();
    buf[0] = 50;
    size_t slot_50 = 1;
    for (int i = 0; i < 50; ++i)
        slot_50 += record_size(you.inv[i]);
    buf.erase(buf.begin() + slot_50,
              buf.begin() + slot_50 + record_size(item_record()) + record_size(you.inv[51]));
    // 40 unrandarts: the count's low byte, then the last 19 flags go.
    buf.resize(buf.size() - 19);
    buf[buf.size() - 41] = 40;

    reset_player();
    clear_item_knowledge();
    you.inv[51].quantity = 9;
    set_unrandart_exist(50, true);
    tag_reader th(&buf);
    read_player_items_tag(th, 16);
    EXPECT_FALSE(th.damaged());
    EXPECT_EQ(you.inv[51].quantity, 9);
    EXPECT_TRUE(get_unrandart_exist(0));
    EXPECT_FALSE(get_unrandart_exist(50));
}

TEST_F(ItemTagsTest, DamagedPlayerItemsAreRefused)
{
    populate_items();
    const bytes good = write_player_items();
    size_t rows = 1;
    for (int i = 0; i < ENDOFPACK; ++i)
        rows += record_size(you.inv[i]);
    const size_t ids = rows + 302;
    const size_t artefacts = ids + 252;
    const size_t books = artefacts + 51;
    const size_t spells = books + 46;
    const size_t unrandarts = spells + 200;
    const struct
    {
        const char* what;
        size_t at;
        unsigned char value;
    } cases[] = {
        {"53 pack slots", 0, 53},
        {"7 appearance rows", rows, 7},
        {"51 appearance columns", rows + 1, 51},
        {"51 identification columns", ids + 1, 51},
        {"identification state 5", ids + 2, 5},
        {"51 artefact states", artefacts, 51},
        {"46 books", books, 46},
        {"199 spells", spells + 1, 199},
        {"60 unrandarts", unrandarts + 1, 60},
    };
    for (const auto& c : cases)
    {
        bytes bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(read_player_items(bad)) << c.what;
    }
    for (size_t len = 0; len < good.size(); len += 7)
        EXPECT_FALSE(read_player_items(bytes(good.begin(), good.begin() + len))) << len;
}

TEST_F(ItemTagsTest, LevelItemsLayoutAndRoundTrip)
{
    populate_level();
    const bytes buf = write_level_items();
    EXPECT_EQ(bytes(buf.begin(), buf.begin() + 9), (bytes{0, 100, TRAP_NET, 0, 5, 0, 6, 0, 1}));
    EXPECT_EQ(buf[2 + 7], TRAP_NONE);
    // 500 slots, 3 of them written (0, 3 and 499), each after its index.
    EXPECT_EQ(bytes(buf.begin() + 2 + 700, buf.begin() + 2 + 708),
              (bytes{0x01, 0xF4, 0, 3, 0, 0, OBJ_WEAPONS, 23}));
    const size_t record = record_size(mitm[0]);
    EXPECT_EQ(bytes(buf.begin() + 708 + record, buf.begin() + 710 + record), (bytes{0, 3}));
    EXPECT_EQ(buf.size(), 706 + 3 * (2 + record));

    ASSERT_TRUE(read_level_items(buf));
    EXPECT_EQ(env.trap[99].type, TRAP_SHAFT);
    EXPECT_EQ(env.trap[1].type, TRAP_NONE);
    EXPECT_EQ(mitm[3].pos, coord_def(0, 7));
    EXPECT_EQ(mitm[499].link, NON_ITEM + 1 + 20);
    EXPECT_EQ(write_level_items(), buf);
}

// A file of the old form, every slot in order, reads to the same level.
TEST_F(ItemTagsTest, LevelItemsOfEverySlotAreStillRead)
{
    populate_level();
    const bytes sparse = write_level_items();
    const bytes old = write_level_items_every_slot();
    EXPECT_GT(old.size(), sparse.size());
    ASSERT_TRUE(read_level_items(old, 16));
    EXPECT_EQ(mitm[3].pos, coord_def(0, 7));
    EXPECT_EQ(mitm[499].link, NON_ITEM + 1 + 20);
    EXPECT_EQ(mitm[7].base_type, OBJ_UNASSIGNED);
    EXPECT_EQ(write_level_items(), sparse);
}

// Whatever lies at (0, 0) after reading is cleared, also in slots that the
// file's count did not reach; such a slot is not written at all.
TEST_F(ItemTagsTest, LevelItemsAtTheOriginAreEmptied)
{
    populate_level();
    mitm[1] = sample_item();
    mitm[1].pos = coord_def(0, 0);
    EXPECT_EQ(write_level_items()[2 + 703], 3);
    bytes buf = write_level_items_every_slot();
    buf[2 + 700] = 0;
    buf[2 + 701] = 2; // only slots 0 and 1

    env = level_environment();
    mitm[7] = sample_item();
    mitm[7].pos = coord_def(0, 0);
    mitm[8] = sample_item();
    tag_reader th(&buf);
    read_level_items_tag(th, 16);
    EXPECT_FALSE(th.damaged());
    EXPECT_EQ(mitm[0].base_type, OBJ_WEAPONS);
    EXPECT_EQ(mitm[1].base_type, OBJ_UNASSIGNED);
    EXPECT_EQ(mitm[1].link, NON_ITEM);
    EXPECT_EQ(mitm[7].quantity, 0);
    EXPECT_EQ(mitm[8].pos, coord_def(12, 34));
}

TEST_F(ItemTagsTest, DamagedLevelItemsAreRefused)
{
    populate_level();
    const bytes good = write_level_items();
    const struct
    {
        const char* what;
        size_t at;
        unsigned char value;
    } cases[] = {
        {"101 traps", 1, 101},
        {"trap kind 12", 2, 12},
        {"a trap off the map", 4, 80},
        {"501 items", 2 + 701, 0xF5},
        {"more in use than slots", 2 + 702, 0x02},
        {"a first index past the slots", 2 + 704, 0x02},
    };
    for (const auto& c : cases)
    {
        bytes bad = good;
        bad[c.at] = c.value;
        EXPECT_FALSE(read_level_items(bad)) << c.what;
    }
    for (size_t len = 0; len < good.size(); len += 97)
        EXPECT_FALSE(read_level_items(bytes(good.begin(), good.begin() + len))) << len;
    // The indices rise: the second slot written may not repeat the first.
    bytes repeated = good;
    const size_t second = 2 + 704 + 2 + record_size(mitm[0]);
    repeated[second] = 0;
    repeated[second + 1] = 0;
    EXPECT_FALSE(read_level_items(repeated));
}

// The traps and slots read in place and from a stream are the same, the
// whole tag and every cut of it through the traps and the first item, and a
// damaged trap is refused either way.
TEST_F(ItemTagsTest, LevelItemsInPlaceAndStreamedGiveTheSameLevel)
{
    populate_level();
    env.trap[1].type = TRAP_ARROW;
    env.trap[1].pos = coord_def(-1, 300); // read back as written, then refused
    env.trap[2].type = TRAP_DART;
    env.trap[2].pos = coord_def(1, 2);
    env.trap[2].ammo_qty = -7;
    const bytes bad = write_level_items();
    env.trap[1].type = TRAP_NONE;
    const bytes good = write_level_items();

    struct outcome
    {
        bool damaged;
        std::vector<int> traps;
        std::vector<int> items;
    };
    auto read = [](const bytes& buf, bool streamed)
    {
        env = level_environment();
        mitm[5] = sample_item(); // a left-over slot that the file leaves out
        stream_of stream(buf);
        tag_reader in_place(&buf);
        tag_reader from_file(stream.file);
        tag_reader& th = streamed ? from_file : in_place;
        read_level_items_tag(th, SAVE_VERSION_MINOR);
        outcome got{th.damaged(), {}, {}};
        for (const trap_record& trap : env.trap)
            got.traps.insert(got.traps.end(),
                             {trap.type, trap.pos.x, trap.pos.y, trap.ammo_qty});
        for (const item_record& item : mitm)
            got.items.insert(got.items.end(), {item.base_type, item.quantity, item.pos.x,
                                               item.pos.y, item.link});
        return got;
    };
    for (const bytes* whole : {&good, &bad})
    {
        std::vector<size_t> cuts;
        for (size_t cut = 0; cut < std::min(whole->size(), size_t(2 + 700 + 40)); ++cut)
            cuts.push_back(cut);
        cuts.push_back(whole->size());
        for (const size_t cut : cuts)
        {
            SCOPED_TRACE(cut);
            const bytes part(whole->begin(), whole->begin() + cut);
            const outcome in_place = read(part, false);
            const outcome streamed = read(part, true);
            EXPECT_EQ(in_place.damaged, streamed.damaged);
            EXPECT_EQ(in_place.damaged, whole == &bad || part.size() < whole->size());
            EXPECT_EQ(in_place.traps, streamed.traps);
            EXPECT_EQ(in_place.items, streamed.items);
        }
    }
    ASSERT_FALSE(read(good, false).damaged);
    EXPECT_EQ(env.trap[2].ammo_qty, -7);
    EXPECT_EQ(env.trap[2].pos, coord_def(1, 2));
    // The left-over slot is emptied; a slot differing from a blank one in
    // any one field is emptied too.
    EXPECT_EQ(mitm[5].base_type, OBJ_UNASSIGNED);
    const struct
    {
        const char* what;
        void (*change)(item_record&);
    } fields[] = {
        {"sub type", [](item_record& i) { i.sub_type = 1; }},
        {"plus2", [](item_record& i) { i.plus2 = -1; }},
        {"colour", [](item_record& i) { i.colour = 200; }},
        {"flags", [](item_record& i) { i.flags = 0x80000000u; }},
        {"position y", [](item_record& i) { i.pos.y = 1; }},
        {"link", [](item_record& i) { i.link = 0; }},
        {"origin monster", [](item_record& i) { i.orig_monnum = 1; }},
        {"inscription", [](item_record& i) { i.inscription = "x"; }},
        {"table", [](item_record& i) { i.props["k"] = 1; }},
    };
    for (const auto& f : fields)
    {
        env = level_environment();
        f.change(mitm[6]);
        tag_reader th(&good);
        read_level_items_tag(th, SAVE_VERSION_MINOR);
        ASSERT_FALSE(th.damaged()) << f.what;
        const item_record blank;
        EXPECT_TRUE(mitm[6].sub_type == 0 && mitm[6].plus2 == 0 && mitm[6].colour == 0
                    && mitm[6].flags == 0 && mitm[6].pos == blank.pos && mitm[6].link == NON_ITEM
                    && mitm[6].orig_monnum == 0 && mitm[6].inscription.empty()
                    && mitm[6].props.is_blank())
            << f.what;
    }
}
