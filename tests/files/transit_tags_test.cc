// The transit tag: follower and item lists in their byte form, both tables
// through a whole tag and back, and damaged lists, keys and counts refused.
#include "files/transit_tags.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "test_items.h"
#include "monster_level_fixture.h"
#include "dungeon_rules/transit.h"
#include "files/item_tags.h"
#include "files/monster_tags.h"
#include "files/tag_file.h"
#include "foundation/tags.h"
#include "monsters/enchantments.h"

typedef std::vector<unsigned char> bytes;

namespace
{

level_id level_at(int branch, int depth)
{
    // Only branch and depth are set here. The level type keeps its default, which the byte test
    // below sees written as 0.
    level_id id;
    id.branch = branch;
    id.depth = depth;
    return id;
}

class TransitTag : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        register_transit_tag();
    }
    void TearDown() override
    {
        // Both tables are global, so whatever a test leaves in them would otherwise show up in the
        // next one.
        transit_followers.clear();
        transit_items.clear();
        MonsterLevelTest::TearDown();
    }

    // Builds a follower in a fixed order: the reset comes first, the type must be set before the
    // species fill that reads it, and hp is set after the fill so that the number asked for is the
    // one that stands.
    static follower make_follower(int type, int hp, bool armed)
    {
        follower f;
        reset_monster(f.mons);
        f.mons.type = type;
        fill_monster_from_species(f.mons);
        f.mons.hp = hp;
        f.mons.position = coord_def(12, 13);
        f.mons.flags = 0x40;
        if (armed)
        {
            f.items[MSLOT_WEAPON] = make_item(OBJ_WEAPONS, WPN_CLUB);
            f.items[MSLOT_WEAPON].quantity = 1;
            // The monster's own inventory holds an item index, while the item itself travels in
            // f.items. The 7 just has to be an index the reader accepts, from 0 up to but not
            // including MAX_ITEMS.
            f.mons.inv[MSLOT_WEAPON] = 7;
        }
        return f;
    }

    // Gives the follower table two levels and the item table one. It appends, so a caller that has
    // already used the tables must clear them first or the lists double.
    static void fill_tables()
    {
        const level_id d3 = level_at(BRANCH_MAIN_DUNGEON, 3);
        const level_id lair2 = level_at(BRANCH_LAIR, 2);
        transit_followers[d3].push_back(make_follower(MONS_ORC, 9, true));
        transit_followers[d3].push_back(make_follower(MONS_GOBLIN, 4, false));
        transit_followers[lair2].push_back(make_follower(MONS_TROLL, 30, false));
        item_record potion = make_item(OBJ_POTIONS, 2);
        potion.quantity = 3;
        transit_items[lair2].push_back(potion);
        transit_items[lair2].push_back(make_item(OBJ_SCROLLS, 1));
    }

    // Takes a lambda or a plain function such as write_transit_tag, since all it needs is
    // something callable with a tag_writer.
    template <typename F> static bytes written(F write)
    {
        bytes out;
        tag_writer w(&out);
        write(w);
        return out;
    }

    // Replaces the global tables as a side effect. True means only that the reader met no damage;
    // what was read has to be checked by the caller.
    static bool read_tag_body(const bytes& body)
    {
        tag_reader r(&body);
        read_transit_tag(r, SAVE_VERSION_MINOR);
        return !r.damaged();
    }
};

TEST_F(TransitTag, AFollowerListIsACountThenMonsterAndItemRecords)
{
    m_transit_list list;
    list.push_back(make_follower(MONS_ORC, 9, true));
    list.push_back(make_follower(MONS_GOBLIN, 4, false));

    // The count takes two bytes, high byte first, so two followers give 0, 2. Each follower then
    // adds its monster and a record for every item slot, empty ones included.
    bytes expected = {0, 2};
    for (const follower& f : list)
    {
        const bytes mon = written([&](tag_writer& w) { marshall_monster(w, f.mons); });
        expected.insert(expected.end(), mon.begin(), mon.end());
        for (const item_record& item : f.items)
        {
            const bytes it = written([&](tag_writer& w) { marshall_item(w, item); });
            expected.insert(expected.end(), it.begin(), it.end());
        }
    }
    const bytes b = written([&](tag_writer& w) { marshall_follower_list(w, list); });
    EXPECT_EQ(expected, b);

    tag_reader r(&b);
    const m_transit_list back = unmarshall_follower_list(r);
    ASSERT_FALSE(r.damaged());
    ASSERT_EQ(2u, back.size());
    // Writing the list again and comparing bytes covers every stored field without needing an
    // equality test for followers.
    EXPECT_EQ(b, written([&](tag_writer& w) { marshall_follower_list(w, back); }));
    EXPECT_EQ(WPN_CLUB, back.front().items[MSLOT_WEAPON].sub_type);
    EXPECT_EQ(OBJ_UNASSIGNED, back.back().items[0].base_type) << "empty slots stay empty";
    EXPECT_EQ(NON_ITEM, back.back().items[0].link);
}

TEST_F(TransitTag, BothTablesComeBackByteForByte)
{
    fill_tables();
    const bytes nine = written(write_transit_tag);
    // The first key: byte branch, long depth, byte level type.
    EXPECT_EQ(bytes({0, 0, 0, 2, 0, 0, 0, 0, 3, 0}), bytes(nine.begin(), nine.begin() + 10));

    transit_followers.clear();
    transit_items.clear();
    // Reading empties the tables first.
    transit_items[level_at(BRANCH_SWAMP, 1)].push_back(make_item(OBJ_POTIONS, 1));
    ASSERT_TRUE(read_tag_body(nine));
    EXPECT_EQ(nine, written(write_transit_tag));
    // The sizes are checked before the lookup below, because operator[] would add a missing level.
    // One item level also shows that the swamp entry is gone.
    EXPECT_EQ(2u, transit_followers.size());
    EXPECT_EQ(1u, transit_items.size());
    EXPECT_EQ(30, transit_followers[level_at(BRANCH_LAIR, 2)].front().mons.hp);
}

TEST_F(TransitTag, DamagedTablesAreRefused)
{
    fill_tables();
    const bytes good = written(write_transit_tag);

    // A key that names no level, a follower list beyond what a level takes,
    // and an item list beyond its limit.
    bytes bad_branch = good;
    // Offsets follow the layout checked above: bytes 0 to 3 count the levels, byte 4 is the
    // branch, 5 to 8 the depth, 9 the level type, and 10 and 11 the first follower count.
    bad_branch[4] = 25;
    bytes bad_depth = good;
    // Byte 8 is the low byte of the depth, so this turns depth 3 into 40.
    bad_depth[8] = 40;
    bytes many_followers = good;
    many_followers[10] = 0;
    many_followers[11] = 101;
    for (const bytes* b : {&bad_branch, &bad_depth, &many_followers})
        EXPECT_FALSE(read_tag_body(*b));

    // One item over the limit. The writer puts out the whole list, so it is the reader that has to
    // return nothing and mark itself damaged.
    i_transit_list items(MAX_TRANSIT_ITEMS + 1, make_item(OBJ_SCROLLS, 1));
    const bytes too_many = written([&](tag_writer& w) { marshall_item_list(w, items); });
    tag_reader r(&too_many);
    EXPECT_TRUE(unmarshall_item_list(r).empty());
    EXPECT_TRUE(r.damaged());

    // A follower whose monster record holds a bad item index.
    transit_followers.clear();
    transit_items.clear();
    fill_tables();
    // MAX_ITEMS is the first index past the valid range, and it goes on the first follower of the
    // first level.
    transit_followers.begin()->second.front().mons.inv[MSLOT_WAND] = MAX_ITEMS;
    EXPECT_FALSE(read_tag_body(written(write_transit_tag)));

    // The cuts fall inside the level count, right after the first follower count (bytes 0 to 11
    // kept, no monster yet), halfway through, and one byte short of the end.
    for (size_t cut : {size_t(3), size_t(12), good.size() / 2, good.size() - 1})
        EXPECT_FALSE(read_tag_body(bytes(good.begin(), good.begin() + cut))) << cut;
}

TEST_F(TransitTag, RandomlyDamagedTablesEndInCleanRefusals)
{
    fill_tables();
    const bytes good = written(write_transit_tag);
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 rng(107);
    for (int round = 0; round < 200; ++round)
    {
        bytes bad = good;
        const int flips = 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < flips; ++i)
            bad[rng() % bad.size()] = static_cast<unsigned char>(rng());
        // Every third round also shortens the tag, to anything from zero bytes to one less than
        // its full length.
        if (round % 3 == 0)
            bad.resize(rng() % bad.size());
        // The result is ignored because a changed byte can still be a legal value. The rule
        // checked is that, accepted or refused, the tables hold no overlong list and no bad item
        // index.
        read_tag_body(bad);
        for (const auto& entry : transit_followers)
        {
            ASSERT_LE(entry.second.size(), static_cast<size_t>(MAX_TRANSIT_MONSTERS));
            for (const follower& f : entry.second)
                for (const short item : f.mons.inv)
                    ASSERT_TRUE(item == NON_ITEM || (item >= 0 && item < MAX_ITEMS));
        }
        for (const auto& entry : transit_items)
            ASSERT_LE(entry.second.size(), static_cast<size_t>(MAX_TRANSIT_ITEMS));
    }
}

} // namespace

