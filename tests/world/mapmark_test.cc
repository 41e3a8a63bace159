// Level markers: the text forms and their errors, the kinds' behaviour, the
// marker set's order, queries and moves, and the marker block's bytes.
#include "world/mapmark.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "foundation/tags.h"
#include "player/player.h"
#include "world/env.h"

namespace
{
typedef std::vector<unsigned char> bytes;

bytes write_set(const map_markers& set)
{
    bytes out;
    tag_writer th(&out);
    set.write(th);
    return out;
}

// Reads a block into a fresh set; false when the reader was left damaged.
bool read_set(const bytes& in, map_markers& set, int minor = 10)
{
    // The minor version decides the layout: the default of 10 expects the cookie and a length
    // before each marker, while the test of old files passes 3 for the form without them.
    tag_reader th(&in);
    set.read(th, minor);
    return !th.damaged();
}

// Parse errors are thrown as plain strings. A spec that parses, and one that gives a null marker,
// both end in the fallback text, since deleting null does nothing.
std::string thrown_text(const std::string& spec)
{
    try
    {
        delete parse_map_marker(spec);
    }
    catch (const std::string& err)
    {
        return err;
    }
    return "(nothing thrown)";
}

// The caller owns the new marker until it hands it to a set, which then deletes it.
map_wiz_props_marker* props_at(const coord_def& c, const char* key, const char* value)
{
    map_wiz_props_marker* m = new map_wiz_props_marker(c);
    m->set_property(key, value);
    return m;
}
} // namespace

TEST(MarkerParsing, FeatureTextForms)
{
    std::unique_ptr<map_marker> m(parse_map_marker("feat:lava"));
    ASSERT_TRUE(m);
    EXPECT_EQ(MARKER_FEATURE, m->type);
    EXPECT_EQ(DNGN_LAVA, static_cast<map_feature_marker*>(m.get())->feat);
    // The text form carries no position, so the marker stays at the origin until it is placed.
    EXPECT_EQ(coord_def(0, 0), m->pos);
    EXPECT_EQ("feature (lava)", m->describe());

    EXPECT_EQ("Bad feature marker: feat:unseen (unknown feature 'unseen')",
              thrown_text("feat:unseen"));
    // The whole name has to match; a known name with one letter too many is refused.
    EXPECT_EQ("Bad feature marker: feat:lavaa (unknown feature 'lavaa')",
              thrown_text("feat:lavaa"));
    // Text without a known prefix gives null and does not throw, so a caller can tell "not a
    // marker of this kind" from "a marker with a mistake in it".
    EXPECT_EQ(nullptr, parse_map_marker("feature:lava"));
    EXPECT_EQ(nullptr, parse_map_marker(""));
}

TEST(MarkerKinds, CorruptionAndWizardProperties)
{
    map_corruption_marker corrupt(coord_def(3, 4), 77);
    // The duration is not a constructor argument, so a clone that only passed the position and
    // strength on would lose it.
    corrupt.duration = 5;
    EXPECT_EQ("Lugonu corrupt (77)", corrupt.describe());
    std::unique_ptr<map_marker> copy(corrupt.clone());
    EXPECT_EQ(5, static_cast<map_corruption_marker*>(copy.get())->duration);
    EXPECT_EQ(coord_def(3, 4), copy->pos);

    map_wiz_props_marker wiz(coord_def(1, 1));
    EXPECT_EQ("wizard props: ", wiz.describe());
    // Setting a property returns the value it replaces: empty the first time, "bazaar" the second.
    EXPECT_EQ("", wiz.set_property("dst", "bazaar"));
    EXPECT_EQ("bazaar", wiz.set_property("dst", "lab"));
    wiz.set_property("desc", "wizard portal, dest = lab");
    EXPECT_EQ("wizard props: wizard portal, dest = lab", wiz.describe());
    EXPECT_EQ("wizard portal, dest = lab", wiz.feature_description());
    EXPECT_EQ("", wiz.feature_description_long());
    // A missing property reads as empty, so it cannot be told from one that was set to an empty
    // text.
    EXPECT_EQ("", wiz.property("missing"));
}

TEST(MarkerSet, OrderQueriesAndMoves)
{
    map_markers set;
    // The cells are chosen to tell the sort orders apart. By x first, (5, 9) and (5, 10) come
    // before (6, 1); by y first, (6, 1) would lead, and it is also the first one added.
    const coord_def a(5, 9), b(6, 1), c(5, 10);
    map_marker* first = props_at(a, "key", "");
    map_marker* second = props_at(a, "key", "x");
    set.add_marker(new map_feature_marker(b, DNGN_ALTAR_XOM));
    set.add_marker(first);
    set.add_marker(second);
    set.add_marker(new map_corruption_marker(c, 3));

    // By x, then y, then insertion.
    const std::vector<map_marker*> all = set.get_all_markers();
    ASSERT_EQ(4u, all.size());
    EXPECT_EQ(first, all[0]);
    EXPECT_EQ(second, all[1]);
    EXPECT_EQ(MARKER_CORRUPTION, all[2]->type);
    EXPECT_EQ(MARKER_FEATURE, all[3]->type);

    // The first marker at this cell has the key with an empty value. The query passes over it and
    // takes the second marker's "x".
    EXPECT_EQ("x", set.marker_property_at(a, MARKER_ANY, "key"));
    EXPECT_EQ(first, set.find_marker(a, MARKER_WIZ_PROPS));
    EXPECT_EQ(nullptr, set.find_marker(a, MARKER_LUA));
    EXPECT_EQ(all[2], set.find_marker_of_type(MARKER_CORRUPTION));
    EXPECT_EQ((std::vector<map_marker*>{second}), set.get_markers_with_property("key", "x"));
    // Without a value to compare, a marker matches only if its property is not empty, which again
    // leaves the first one out.
    EXPECT_EQ((std::vector<map_marker*>{second}), set.get_markers_with_property("key"));

    // Moved markers go after those already there, in their own order.
    map_marker* resident = props_at(b, "r", "1");
    set.add_marker(resident);
    set.move_markers_at(a, b);
    EXPECT_EQ((std::vector<map_marker*>{all[3], resident, first, second}), set.get_markers_at(b));
    EXPECT_TRUE(set.get_markers_at(a).empty());
    EXPECT_EQ(b, first->pos);

    // The marker is already at this cell, but a move still takes it out and adds it again, so it
    // goes from the front of the cell's list to the back.
    set.move_marker(all[3], b);
    EXPECT_EQ(all[3], set.get_markers_at(b).back());

    // This deletes three markers, the resident and the two moved ones. The pointers to them held
    // above must not be used after this line.
    set.remove_markers_at(b, MARKER_WIZ_PROPS);
    EXPECT_EQ(1u, set.get_markers_at(b).size());
    set.remove_marker(set.find_marker(c, MARKER_ANY));
    set.remove_marker(nullptr);
    EXPECT_EQ(1u, set.size());
}

TEST(MarkerSet, CopiesAreIndependent)
{
    map_markers set;
    set.add_marker(props_at(coord_def(2, 2), "k", "v"));
    map_markers copy(set);
    copy.remove_markers_at(coord_def(2, 2));
    EXPECT_EQ(1u, set.size());
    EXPECT_EQ(0u, copy.size());
    copy = set;
    // Self-assignment must not empty the set before copying from it, or the property checked below
    // would be gone.
    copy = copy;
    EXPECT_EQ("v", copy.marker_property_at(coord_def(2, 2), MARKER_ANY, "k"));
    // Equal content at different addresses: each set holds its own clones and can delete them
    // without touching the other's.
    EXPECT_NE(set.find_marker(coord_def(2, 2)), copy.find_marker(coord_def(2, 2)));
}

TEST(MarkerSet, CurrentLevelQueries)
{
    // The position (-1, -1) is the answer when no marker matches, so callers have to test for it
    // before using the result as a cell.
    EXPECT_EQ(coord_def(-1, -1), find_marker_position_by_prop("dstname"));
    env.markers.add_marker(props_at(coord_def(30, 8), "dstname", "temple"));
    env.markers.add_marker(props_at(coord_def(4, 9), "dstname", "hive"));
    env.markers.add_marker(props_at(coord_def(50, 8), "veto_stair", "veto"));
    env.markers.add_marker(new map_feature_marker(coord_def(7, 7), DNGN_PERMAROCK_WALL));

    // Row by row: y first.
    EXPECT_EQ(coord_def(30, 8), find_marker_position_by_prop("dstname"));
    EXPECT_EQ(coord_def(4, 9), find_marker_position_by_prop("dstname", "hive"));
    EXPECT_EQ(coord_def(-1, -1), find_marker_position_by_prop("dstname", "crypt"));

    // The veto is looked up at the player's own cell, under the operation's name as the key.
    // Another operation at the same cell is not stopped.
    you.position = coord_def(50, 8);
    EXPECT_TRUE(marker_vetoes_operation("veto_stair"));
    EXPECT_FALSE(marker_vetoes_operation("veto_level_change"));
    EXPECT_TRUE(feature_marker_at(coord_def(7, 7), DNGN_PERMAROCK_WALL));
    EXPECT_FALSE(feature_marker_at(coord_def(7, 7), DNGN_ROCK_WALL));
}

TEST(MarkerBlock, ByteLayouts)
{
    map_markers set;
    // An empty set still writes the four cookie bytes and a two-byte count, high byte first.
    EXPECT_EQ((bytes{0x17, 0x74, 0x2C, 0x32, 0, 0}), write_set(set));

    set.add_marker(
        new map_feature_marker(coord_def(10, 20), static_cast<dungeon_feature_type>(82)));
    // After the count of 1 come a four-byte length and four two-byte numbers: kind 0, x 10, y 20
    // and feature 0x52, which is 82. They make the length of 8; the length does not count its own
    // four bytes.
    EXPECT_EQ((bytes{0x17, 0x74, 0x2C, 0x32, 0, 1, 0, 0, 0, 8, 0, 0, 0, 10, 0, 20, 0, 0x52}),
              write_set(set));

    map_markers kinds;
    map_corruption_marker* corrupt = new map_corruption_marker(coord_def(1, 2), 300);
    corrupt->duration = 7;
    kinds.add_marker(corrupt);
    map_wiz_props_marker* wiz = new map_wiz_props_marker(coord_def(3, 4));
    wiz->set_property("b", "2");
    wiz->set_property("a", "xy");
    kinds.add_marker(wiz);
    // The corruption marker is five two-byte numbers, so its length is 10, and its strength of 300
    // is 0x01, 0x2C. The property marker has 8 bytes of kind, position and property count, then 13
    // of texts, each after a two-byte length: 21 in all. Key "a" comes before "b" although it was
    // set later.
    const bytes expected = {
        0x17, 0x74, 0x2C, 0x32, 0,   2, 0, 0,   0,   10, 0, 2,   0, 1, 0,
        2,    0x01, 0x2C, 0,    7,   0, 0, 0,   21,  0,  3, 0,   3, 0, 4,
        0,    2,    0,    1,    'a', 0, 2, 'x', 'y', 0,  1, 'b', 0, 1, '2',
    };
    EXPECT_EQ(expected, write_set(kinds));
}

TEST(MarkerBlock, RoundTripKeepsOrderAndData)
{
    map_markers set;
    const coord_def cell(12, 13);
    set.add_marker(props_at(cell, "n", "1"));
    set.add_marker(new map_feature_marker(cell, DNGN_ENTER_HIVE));
    set.add_marker(props_at(cell, "n", "2"));
    // A negative strength checks that the sign survives being stored in two bytes.
    set.add_marker(new map_corruption_marker(coord_def(1, 1), -5));

    map_markers back;
    ASSERT_TRUE(read_set(write_set(set), back));
    const std::vector<map_marker*> at = back.get_markers_at(cell);
    ASSERT_EQ(3u, at.size());
    EXPECT_EQ("1", at[0]->property("n"));
    EXPECT_EQ(MARKER_FEATURE, at[1]->type);
    EXPECT_EQ("2", at[2]->property("n"));
    EXPECT_EQ(
        -5,
        static_cast<map_corruption_marker*>(back.find_marker_of_type(MARKER_CORRUPTION))->strength);
    EXPECT_EQ(write_set(set), write_set(back));
}

TEST(MarkerBlock, OldFilesHaveNoCookieAndNoLengths)
{
    // The bytes start straight with the count of 1, followed by kind, x, y and feature. Read in
    // the newer layout, they would fail at the cookie.
    const bytes old = {0, 1, 0, 0, 0, 10, 0, 20, 0, 0x52};
    map_markers set;
    ASSERT_TRUE(read_set(old, set, 3));
    const map_marker* m = set.find_marker(coord_def(10, 20));
    ASSERT_TRUE(m);
    EXPECT_EQ(DNGN_STONE_STAIRS_DOWN_I, static_cast<const map_feature_marker*>(m)->feat);
}

TEST(MarkerBlock, UnknownKindIsSkippedByItsLength)
{
    // The first marker's length of 8 covers its kind, four more bytes and the two filler bytes.
    // Skipping exactly that many puts the reader at the next length, so one of the two counted
    // markers is kept.
    const bytes block = {0x17, 0x74, 0x2C, 0x32, 0,    2,    0, 0,  0, 8,  0, 4,
                         0,    1,    0,    1,    0xAA, 0xBB, // kind 4: unknown
                         0,    0,    0,    8,    0,    0,    0, 10, 0, 20, 0, 0x52};
    map_markers set;
    ASSERT_TRUE(read_set(block, set));
    EXPECT_EQ(1u, set.size());
    EXPECT_TRUE(set.find_marker(coord_def(10, 20), MARKER_FEATURE));
}

TEST(MarkerBlock, DamagedBlocksAreRefused)
{
    map_markers good;
    good.add_marker(props_at(coord_def(5, 5), "k", "v"));
    const bytes valid = write_set(good);

    // The faults are found at different depths. A count of 3 has nothing behind it, a length of
    // 0x1000 claims 4096 missing bytes, column 90 is off the map, and a length of 4 ends after x,
    // before y. Lengths of 0 and 1 do not even hold the two-byte kind.
    struct
    {
        const char* what;
        bytes block;
    } cases[] = {
        {"wrong cookie", {0x17, 0x74, 0x2C, 0x33, 0, 0}},
        {"count past the end", {0x17, 0x74, 0x2C, 0x32, 0, 3}},
        {"length past the end", {0x17, 0x74, 0x2C, 0x32, 0, 1, 0, 0, 0x10, 0}},
        {"position off the map",
         {0x17, 0x74, 0x2C, 0x32, 0, 1, 0, 0, 0, 8, 0, 0, 0, 90, 0, 1, 0, 1}},
        {"feature out of range",
         {0x17, 0x74, 0x2C, 0x32, 0, 1, 0, 0, 0, 8, 0, 0, 0, 1, 0, 1, 0x7F, 0x00}},
        {"marker shorter than its kind", {0x17, 0x74, 0x2C, 0x32, 0, 1, 0, 0, 0, 4, 0, 0, 0, 1}},
        {"empty marker", {0x17, 0x74, 0x2C, 0x32, 0, 1, 0, 0, 0, 0}},
        {"one-byte marker", {0x17, 0x74, 0x2C, 0x32, 0, 1, 0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases)
    {
        map_markers set;
        EXPECT_FALSE(read_set(c.block, set)) << c.what;
    }
    // Every cut of a valid block is refused or reads what is there; none crashes.
    for (size_t len = 0; len < valid.size(); ++len)
    {
        map_markers set;
        EXPECT_FALSE(read_set(bytes(valid.begin(), valid.begin() + len), set)) << len;
    }
}

TEST(MarkerBlock, RandomBytesNeverCrashTheReader)
{
    // A fixed seed and plain unsigned arithmetic, which wraps on overflow, give the same blocks on
    // each run, so a failing round can be repeated.
    unsigned seed = 12345;
    for (int round = 0; round < 300; ++round)
    {
        // The right cookie comes first, or nearly all rounds would be refused there and never
        // reach the code behind it. Between 2 and 41 random bytes follow, starting with the count.
        bytes block = {0x17, 0x74, 0x2C, 0x32};
        const int n = 2 + round % 40;
        for (int i = 0; i < n; ++i)
        {
            seed = seed * 1103515245 + 12345;
            // Higher bits are taken because the lowest bits of such a generator repeat after a
            // short cycle.
            block.push_back(static_cast<unsigned char>(seed >> 16));
        }
        map_markers set;
        // The result is ignored, since either outcome is acceptable. What must hold is that
        // markers left in the set, even from a damaged block, lie on the map.
        read_set(block, set);
        for (map_marker* m : set.get_all_markers())
            EXPECT_TRUE(map_bounds(m->pos));
    }
}

// The marker set makes a Lua marker through the maker start-up installed;
// without one, reading or parsing a Lua marker stops the program naming it,
// and a feature marker still parses.
TEST(LuaMarkerMakerDeathTest, AnUnfilledEntryStopsTheProgramNamingIt)
{
    // A death test runs its statement in a child process, so emptying the maker there does not
    // change it for this process.
    EXPECT_DEATH(
        {
            lua_marker_maker.install(nullptr);
            parse_map_marker("lua:return {}");
        },
        "lua_marker_maker was used before start-up installed it");
    EXPECT_DEATH(
        {
            lua_marker_maker.install(nullptr);
            bytes block;
            tag_writer out(&block);
            marshall_short(out, MARKER_LUA);
            tag_reader in(&block);
            map_marker::read_marker(in);
        },
        "lua_marker_maker was used before start-up installed it");
    // This part runs in the test's own process, unlike the two above. With the maker null, a
    // feature marker still parses because it never asks for it.
    scoped_install<lua_marker_maker_interface> none(lua_marker_maker, nullptr);
    std::unique_ptr<map_marker> feature(parse_map_marker("feat:lava"));
    EXPECT_NE(nullptr, feature.get());
}

// A level holds no more markers than its file counts: one more is refused
// (and deleted), a move at the bound is not, and the full set is written and
// read back whole.
TEST(MarkerBlock, ALevelHoldsNoMoreMarkersThanItsFileCounts)
{
    map_markers set;
    // The loop goes one past the limit, and only that last marker has the hive feature, so the
    // check below would find it if it had been kept. Positions fill rows of 80: marker 83 goes to
    // (3, 1).
    for (int i = 0; i <= MAX_LEVEL_MARKERS; ++i)
        set.add_marker(new map_feature_marker(
            coord_def(i % 80, i / 80 % 70), i < MAX_LEVEL_MARKERS ? DNGN_FLOOR : DNGN_ENTER_HIVE));
    ASSERT_EQ(static_cast<size_t>(MAX_LEVEL_MARKERS), set.size());
    for (const map_marker* marker : set.get_all_markers())
        ASSERT_EQ(DNGN_FLOOR, static_cast<const map_feature_marker*>(marker)->feat);
    // The refused marker is already deleted when false comes back, so a caller that needs the
    // marker must check the result before using its pointer.
    EXPECT_FALSE(set.add_marker(new map_feature_marker(coord_def(5, 5), DNGN_ENTER_HIVE)));
    map_marker* moved = set.find_marker(coord_def(3, 0));
    ASSERT_NE(nullptr, moved);
    // A move in a full set must not be treated as an addition, or the marker would be refused and
    // lost.
    set.move_marker(moved, coord_def(40, 40));
    EXPECT_EQ(moved, set.get_markers_at(coord_def(40, 40)).back());

    map_markers back;
    ASSERT_TRUE(read_set(write_set(set), back));
    EXPECT_EQ(static_cast<size_t>(MAX_LEVEL_MARKERS), back.size());
}
