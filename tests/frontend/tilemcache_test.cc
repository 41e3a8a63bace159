// The monster tile cache: entries of each kind made from monsters, counting
// references through the remembered words, releasing and reusing slots, the
// level file's cache block and its refusal of damaged blocks, and drawing an
// entry into the dungeon view.
#include <cstdio>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/ghost.h"
#include "files/tag_file.h"
#include "foundation/defines.h"
#include "foundation/tags.h"
#include "frontend/tiledoll-equip.h"
#include "frontend/tiledoll.h"
#include "frontend/tilemcache.h"
#include "frontend/tilepick.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-image.h"
#include "frontend/tilesdl.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/skills2.h"
#include "sheet_fixture.h"
#include "temp_files.h"
#include "tile_fixture.h"
#include "tiledefs/tiledef-player.h"
#include "tiledefs/tilewords.h"

using testing::ExitedWithCode;
using testing::HasSubstr;

// The cache block is handled as raw bytes, so the tests below can pin its layout byte by byte as
// well as check that it reads back.
typedef std::vector<unsigned char> bytes;

namespace
{
// The cache is one global list that outlives a test, so it is emptied on both sides of each one.
// Without that, checks that a first entry gets TILEP_MCACHE_START would depend on which tests ran
// before.
class MonsterCacheTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
        build_item_prop_index();
        mcache_destroy_all();
    }
    void TearDown() override
    {
        mcache_destroy_all();
        TileLevelTest::TearDown();
    }

    // The slot is passed on as the monster's slot and also picks its cell: slot 0 stands at x + 1
    // from the player, slot 1 at x + 2. Two monsters needed at the same time must be given
    // different slots.
    static monsters& monster(int type, int slot = 0)
    {
        monsters& mon = put_monster(type, you.pos() + coord_def(1 + slot, 0), slot);
        mon.hp = mon.max_hp = 20;
        return mon;
    }

    // The monster holds its weapon by index into mitm, so a second call with the same index
    // changes the weapon of whoever already holds it. The default of 10 suits a test with one
    // armed monster; a second one passes 11.
    static void give_weapon(monsters& mon, int sub_type, int index = 10)
    {
        item_record& item = mitm[index];
        // Resetting the whole record first keeps flags or looks of an earlier weapon at this index
        // from changing the tile picked for the new one.
        item = item_record();
        item.base_type = OBJ_WEAPONS;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = 1;
        mon.inv[MSLOT_WEAPON] = static_cast<short>(index);
    }

    // Ghost fields that are not passed keep the defaults of ghost_record. A test that needs more
    // sets them through mon.ghost before it creates the entry, since the entry is built from the
    // record as it stands at that call.
    static monsters& with_ghost(int type, int hp, int ac, int ev)
    {
        monsters& mon = monster(type);
        ghost_record ghost;
        ghost.max_hit_points = static_cast<int16_t>(hp);
        ghost.armour_class = static_cast<int16_t>(ac);
        ghost.evasion = static_cast<int16_t>(ev);
        monster_set_ghost(mon, ghost);
        return mon;
    }

    // Copies out just the layers draw_layers reports, in drawing order, so that a comparison
    // checks their number as well as their contents. A ghost reports none, because it is drawn
    // from its doll parts.
    static std::vector<layer_info> layers_of(const mcache_entry* entry)
    {
        layer_info out[MCACHE_MAX_LAYERS];
        const int n = entry->draw_layers(out);
        return std::vector<layer_info>(out, out + n);
    }

    // Turns the number 0, which means that no entry was made, into a null pointer for tests to
    // assert on. The cache owns the entry, so the pointer is good only until that entry is
    // released or the cache is destroyed.
    static mcache_entry* created(const monsters& mon)
    {
        const unsigned int n = mcache_create_for_monster(mon);
        return n ? mcache_lookup(n) : nullptr;
    }
};

} // namespace

// This stands outside the unnamed namespace so that the comparison inside std::vector finds it by
// argument-dependent lookup, which searches the namespace of layer_info itself.
bool operator==(const layer_info& a, const layer_info& b)
{
    return a.tile == b.tile && a.offset_x == b.offset_x && a.offset_y == b.offset_y;
}
// Lets a failed comparison print the tile and offsets of each layer instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const layer_info& l)
{
    return os << "{" << l.tile << ", " << l.offset_x << ", " << l.offset_y << "}";
}

TEST_F(MonsterCacheTest, TheWeaponOffsetTableKnowsItsTilesOnce)
{
    // The loop asks about each number below TILEP_PLAYER_MAX, so the total is the number of
    // distinct tiles that have an offset. Adding or dropping a tile in the table changes it, and
    // the 76 must follow.
    int known = 0;
    for (int t = 0; t < TILEP_PLAYER_MAX; ++t)
    {
        int x = 99, y = 99;
        if (weapon_offset_of_tile(t, x, y))
            ++known;
    }
    EXPECT_EQ(known, 76);

    // A sample of the table with zero, positive and negative offsets on both axes, so a lost sign
    // or swapped coordinates would show.
    const struct
    {
        int tile, x, y;
    } rows[] = {
        {TILEP_MONS_IMP, 0, 0},         {TILEP_MONS_NAGA, 0, 1},
        {TILEP_MONS_ORC_WARLORD, 0, 2}, {TILEP_MONS_GOBLIN, 0, 4},
        {TILEP_MONS_MIDGE, 0, -2},      {TILEP_MONS_KOBOLD_DEMONOLOGIST, 0, -10},
        {TILEP_MONS_GNOLL, -1, 0},      {TILEP_MONS_DEEP_ELF_PRIEST, -1, -2},
        {TILEP_MONS_ELF, 4, 1},         {TILEP_MONS_SONJA, -2, -7},
        {TILEP_MONS_OGRE_MAGE, -4, -2}, {TILEP_MONS_ZOMBIE_SMALL, 4, 3},
    };
    for (const auto& r : rows)
    {
        // No row holds 99, so a lookup that returned true without writing both offsets would fail
        // the comparisons.
        int x = 99, y = 99;
        ASSERT_TRUE(weapon_offset_of_tile(r.tile, x, y)) << r.tile;
        EXPECT_EQ(x, r.x) << r.tile;
        EXPECT_EQ(y, r.y) << r.tile;
    }
    // A tile without an offset is reported by the return value. The next test relies on this same
    // tile: a troll gets no entry even with a club.
    int x = 0, y = 0;
    EXPECT_FALSE(weapon_offset_of_tile(TILEP_MONS_TROLL, x, y));
}

TEST_F(MonsterCacheTest, ArmedMonstersGetAnEntryOnlyWhenTheirTileHasAHand)
{
    monsters& troll = monster(MONS_TROLL);
    give_weapon(troll, WPN_CLUB);
    // The troll does hold a weapon, but its tile has no offset to draw it at, so 0 is returned and
    // the list does not even gain an empty slot.
    EXPECT_EQ(mcache_create_for_monster(troll), 0u);
    EXPECT_TRUE(mcache_entries.empty());

    // Slot 1 and item 11 keep the orc and its club apart from the troll and the club at index 10.
    monsters& orc = monster(MONS_ORC, 1);
    EXPECT_EQ(mcache_create_for_monster(orc), 0u) << "unarmed";
    give_weapon(orc, WPN_CLUB, 11);
    const unsigned int n = mcache_create_for_monster(orc);
    EXPECT_EQ(n, static_cast<unsigned>(TILEP_MCACHE_START));
    const mcache_entry* entry = mcache_lookup(n);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind(), MCACHE_KIND_MONSTER);
    // Making an entry does not count as a reference. The count rises when mcache_assign stores the
    // number in a word, so an entry that is never assigned goes at the next release.
    EXPECT_EQ(entry->m_ref_count, 0);
    EXPECT_EQ(entry->doll_parts(), nullptr);
    // The body comes first and the weapon after it, which puts the weapon on top. Only the weapon
    // is shifted, by the offset of the orc's hand.
    EXPECT_EQ(layers_of(entry),
              (std::vector<layer_info>{{TILEP_MONS_ORC, 0, 0}, {TILEP_WEAPON_CLUB_SLANT, 0, 2}}));
}

TEST_F(MonsterCacheTest, TheBlademasterHoldsASecondBlade)
{
    const struct
    {
        int weapon;
        int offhand;
    } cases[] = {
        {WPN_SABRE, TILEP_OFFHAND_SABRE},
        // The quick blade shows the upright dagger; a plain dagger is drawn
        // slanted and so does not match it.
        {WPN_QUICK_BLADE, TILEP_OFFHAND_DAGGER},
        {WPN_DAGGER, TILEP_OFFHAND_SHORT_SWORD_SLANT},
        {WPN_LONG_SWORD, TILEP_OFFHAND_SHORT_SWORD_SLANT},
    };
    for (const auto& c : cases)
    {
        // Each pass reuses monster slot 0 and item 10, while the entries made by earlier passes
        // stay in the cache.
        monsters& mon = monster(MONS_DEEP_ELF_BLADEMASTER);
        give_weapon(mon, c.weapon);
        const mcache_entry* entry = created(mon);
        ASSERT_NE(entry, nullptr) << c.weapon;
        const int weapon = weapon_doll_tile(mitm[10]);
        EXPECT_EQ(layers_of(entry),
                  (std::vector<layer_info>{
                      {TILEP_MONS_DEEP_ELF_BLADEMASTER, 0, 0}, {weapon, 0, 0}, {c.offhand, 0, 0}}))
            << c.weapon;
    }
    // Item 10 has been overwritten three times since the first pass, yet the first entry still
    // shows the sabre: an entry keeps the tiles picked when it was made and does not look at the
    // item again.
    EXPECT_EQ(layers_of(mcache_entries[0].get())[1].tile, TILEP_WEAPON_SABRE);
}

TEST_F(MonsterCacheTest, DraconiansByColourAndJobAndNotTiamat)
{
    monsters& caller = monster(MONS_DRACONIAN_CALLER);
    // The job comes from the monster's type and the body colour from base_monster. Black is
    // variant 1, hence TILEP_DRACO_BASE + 1 below.
    caller.base_monster = MONS_BLACK_DRACONIAN;
    // Unlike an orc, a draconian needs an entry even with empty hands, because its picture is put
    // together from a body and a job layer.
    const mcache_entry* unarmed = created(caller);
    ASSERT_NE(unarmed, nullptr);
    EXPECT_EQ(unarmed->kind(), MCACHE_KIND_DRACO);
    EXPECT_EQ(layers_of(unarmed),
              (std::vector<layer_info>{{TILEP_DRACO_BASE + 1, 0, 0}, {TILEP_DRACO_CALLER, 0, 0}}));

    give_weapon(caller, WPN_LONG_SWORD);
    const mcache_entry* armed = created(caller);
    ASSERT_NE(armed, nullptr);
    const int sword = weapon_doll_tile(mitm[10]);
    // Guards the expectation below: with a sword tile of 0 the comparison would no longer show
    // that a real weapon is drawn.
    ASSERT_NE(sword, 0);
    EXPECT_EQ(layers_of(armed),
              (std::vector<layer_info>{
                  {TILEP_DRACO_BASE + 1, 0, 0}, {TILEP_DRACO_CALLER, 0, 0}, {sword, -2, 0}}));

    // Here the colour is the type itself, so base_monster is not set. With neither job nor weapon,
    // one body layer is left.
    const struct
    {
        int type;
        int body;
    } colours[] = {
        {MONS_DRACONIAN, 0},        {MONS_BLACK_DRACONIAN, 1},   {MONS_YELLOW_DRACONIAN, 2},
        {MONS_GREEN_DRACONIAN, 3},  {MONS_MOTTLED_DRACONIAN, 4}, {MONS_PALE_DRACONIAN, 5},
        {MONS_PURPLE_DRACONIAN, 6}, {MONS_RED_DRACONIAN, 7},     {MONS_WHITE_DRACONIAN, 8},
    };
    for (const auto& c : colours)
    {
        const mcache_entry* entry = created(monster(c.type));
        ASSERT_NE(entry, nullptr) << c.type;
        EXPECT_EQ(layers_of(entry), (std::vector<layer_info>{{TILEP_DRACO_BASE + c.body, 0, 0}}))
            << c.type;
    }

    monsters& tiamat = monster(MONS_TIAMAT);
    // Tiamat is turned down by the draconian kind and falls through to the armed monster kind.
    // That is why she gets nothing while unarmed and a plain body and weapon once she holds the
    // sabre.
    EXPECT_FALSE(mcache_draco::valid(&tiamat));
    EXPECT_EQ(mcache_create_for_monster(tiamat), 0u) << "unarmed";
    give_weapon(tiamat, WPN_SABRE);
    const mcache_entry* entry = created(tiamat);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind(), MCACHE_KIND_MONSTER);
    EXPECT_EQ(layers_of(entry)[1], (layer_info{TILEP_WEAPON_SABRE, -2, 0}));
}

TEST_F(MonsterCacheTest, GhostsAreDollsFromTheirRecord)
{
    // 100 x 0xAFE13161 keeps 0xB3F749E4: bit 8 set, (h / 11) mod 11 = 8 and
    // h mod 11 = 1.
    const uint32_t h = mcache_hash(100);
    ASSERT_EQ(h, 0xB3F749E4u);
    EXPECT_EQ(mcache_hash(-1), 0x501ECE9Fu) << "values are signed 16-bit";
    EXPECT_EQ(mcache_hash(65536 + 100), h);

    monsters& mon = with_ghost(MONS_PLAYER_GHOST, 100, 10, 0);
    mon.ghost->species = SP_HUMAN;
    mon.ghost->job = 100; // unknown: every outfit part left to the hash
    mon.ghost->experience_level = 5;
    mon.ghost->damage = 15;
    mon.ghost->top_skill = SK_LONG_BLADES;
    const mcache_entry* entry = created(mon);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind(), MCACHE_KIND_GHOST);
    ASSERT_NE(entry->doll_parts(), nullptr);
    EXPECT_EQ(layers_of(entry).size(), 0u);

    const doll_record& doll = *entry->doll_parts();
    EXPECT_EQ(doll_gender(doll), TILEP_GENDER_MALE);
    // Bit 8 of the hash made the ghost male, and the male picture is the one after the species
    // base for level 5.
    EXPECT_EQ(doll[TILEP_PART_SPECIES], species_doll_base(SP_HUMAN, 5) + 1);
    EXPECT_EQ(doll[TILEP_PART_TORSO], TILEP_TORSO_CHAINMAIL);  // 10 x 13 / 10
    EXPECT_EQ(doll[TILEP_PART_WEAPON], TILEP_WEAPON_FALCHION); // 15 x 6 / 10
    // The parts that no skill or armour value decides are picked by the hash: the part's first
    // tile plus the remainder by its number of tiles. The same ghost therefore looks the same each
    // time an entry is made for it.
    for (int p : {TILEP_PART_CAPE, TILEP_PART_FOOTWEAR, TILEP_PART_LEGWEAR, TILEP_PART_HANDWEAR,
                  TILEP_PART_OFFHAND, TILEP_PART_HEADGEAR})
        EXPECT_EQ(doll[p], tilep_part_first[p] + static_cast<int>(h % tilep_part_count[p])) << p;

    // A skill that shows no weapon empties both hands; strong armour shows
    // as plate.
    mon.ghost->top_skill = SK_FIGHTING;
    mon.ghost->armour_class = 20; // 20 x 13 / 10 = 26
    const doll_record& bare = *created(mon)->doll_parts();
    EXPECT_EQ(bare[TILEP_PART_WEAPON], 0);
    EXPECT_EQ(bare[TILEP_PART_OFFHAND], 0);
    EXPECT_EQ(bare[TILEP_PART_TORSO], TILEP_TORSO_PLATE_BLACK);
}

TEST_F(MonsterCacheTest, PandemoniumLordsWithAndWithoutWings)
{
    // The two lords differ only in evasion, 11 here and 10 below. Wings appear for the first and
    // not the second, while body and head stay the same. The wings come first so that they lie
    // behind the body.
    const mcache_entry* winged = created(with_ghost(MONS_PANDEMONIUM_LORD, 100, 10, 11));
    ASSERT_NE(winged, nullptr);
    EXPECT_EQ(winged->kind(), MCACHE_KIND_DEMON);
    EXPECT_EQ(layers_of(winged), (std::vector<layer_info>{{TILEP_DEMON_WINGS + 5, 0, 0},
                                                          {TILEP_DEMON_BODY + 0, 0, 0},
                                                          {TILEP_DEMON_HEAD + 11, 0, 0}}));

    const mcache_entry* bare = created(with_ghost(MONS_PANDEMONIUM_LORD, 100, 10, 10));
    EXPECT_EQ(layers_of(bare), (std::vector<layer_info>{{TILEP_DEMON_BODY + 0, 0, 0},
                                                        {TILEP_DEMON_HEAD + 11, 0, 0}}));
}

TEST_F(MonsterCacheTest, AssignCountsReferencesAcrossOverwrites)
{
    monsters& orc = monster(MONS_ORC);
    give_weapon(orc, WPN_CLUB);
    const unsigned int a = mcache_create_for_monster(orc);
    const unsigned int b = mcache_create_for_monster(orc);
    ASSERT_EQ(b, a + 1) << "every call makes a new entry";
    mcache_entry* ea = mcache_lookup(a);
    mcache_entry* eb = mcache_lookup(b);

    // A word must start at a value that names no entry, such as 0, because mcache_assign first
    // drops the reference held by the old value.
    uint32_t w1 = 0, w2 = 0;
    mcache_assign(w1, a | FG_POISONED);
    mcache_assign(w2, a);
    EXPECT_EQ(ea->m_ref_count, 2);
    // The same number with other flags changes no count.
    mcache_assign(w1, a | FG_BURNING);
    EXPECT_EQ(w1, a | FG_BURNING);
    EXPECT_EQ(ea->m_ref_count, 2);
    // One call moves the reference: the count of a falls from 2 to 1 and that of b rises from 0 to
    // 1.
    mcache_assign(w1, b);
    EXPECT_EQ(ea->m_ref_count, 1);
    EXPECT_EQ(eb->m_ref_count, 1);
    // A plain tile number names no entry, so this only drops the reference w2 held.
    mcache_assign(w2, TILEP_MONS_ORC);
    EXPECT_EQ(ea->m_ref_count, 0);

    // The entry lasts until the next release; then its slot is free for the
    // next entry, and the other keeps its number.
    EXPECT_EQ(mcache_lookup(a), ea);
    mcache_release_unreferenced();
    EXPECT_EQ(mcache_lookup(a), nullptr);
    // The freed slot stays in the list as a gap. Closing it would shift b to another number and
    // break the words that still hold it. From here on ea points to a destroyed entry and must not
    // be used.
    EXPECT_EQ(mcache_entries.size(), 2u);
    EXPECT_EQ(mcache_lookup(b), eb);
    EXPECT_EQ(mcache_create_for_monster(orc), a);

    // Numbers that name nothing.
    EXPECT_EQ(mcache_lookup(TILEP_MONS_UNKNOWN), nullptr);
    // The list has two slots, so an offset of 5 lies past its end and must give null rather than
    // be read.
    EXPECT_EQ(mcache_lookup(TILEP_MCACHE_START + 5), nullptr);
    EXPECT_EQ(mcache_lookup(0), nullptr);

    mcache_destroy_all();
    EXPECT_TRUE(mcache_entries.empty());
}

TEST_F(MonsterCacheTest, AWordOverwrittenAroundTheCacheIsAnInternalFault)
{
    monsters& orc = monster(MONS_ORC);
    give_weapon(orc, WPN_CLUB);
    const unsigned int a = mcache_create_for_monster(orc);
    // The entry's count is still 0, so when mcache_assign drops the reference this word seems to
    // hold, the count becomes -1 and the assertion fires. The death check runs in a child process,
    // so the cache here is untouched.
    uint32_t word = a; // stored without counting
    EXPECT_DEATH(mcache_assign(word, 0), "ASSERT\\(m_ref_count >= 0\\)");
}

TEST_F(MonsterCacheTest, AFullCacheLeavesThePlainTile)
{
    monsters& orc = monster(MONS_ORC);
    give_weapon(orc, WPN_CLUB);
    unsigned int last = 0;
    for (int i = 0; i < MCACHE_MAX_SLOTS; ++i)
    {
        last = mcache_create_for_monster(orc);
        ASSERT_EQ(last, static_cast<unsigned>(TILEP_MCACHE_START + i));
    }
    // The last number keeps its bits in a word, so it still names its slot.
    EXPECT_EQ(tile_word_number(last), last);
    // The flag bits are masked off before the lookup, so a full remembered word can be passed as
    // it is.
    EXPECT_EQ(mcache_lookup(FG_NETTED | last), mcache_entries.back().get());
    // A full cache answers with the same 0 as a monster that needs no entry, and the list does not
    // grow.
    EXPECT_EQ(mcache_create_for_monster(orc), 0u);
    EXPECT_EQ(mcache_entries.size(), static_cast<size_t>(MCACHE_MAX_SLOTS));

    // Everything unreferenced goes at the next release, and numbering
    // starts again from the bottom.
    mcache_release_unreferenced();
    EXPECT_EQ(mcache_create_for_monster(orc), static_cast<unsigned>(TILEP_MCACHE_START));
}

// ---------------------------------------------------------------------------
// The level file's block.

namespace
{
// Builds the expected longs, high byte first, without using the writer under test. Negative values
// keep their two's complement form, so -1 becomes four bytes of 0xFF.
bytes be32(int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    return {static_cast<unsigned char>(u >> 24), static_cast<unsigned char>(u >> 16),
            static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u)};
}
// Joins the pieces of a block. A braced value such as {4} among them is a vector holding the one
// byte 4, not four zero bytes.
bytes cat(std::initializer_list<bytes> parts)
{
    bytes out;
    for (const bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Gives the cache block alone, without the tag number and length that go before it in a level
// file.
bytes saved_cache()
{
    bytes out;
    tag_writer w(&out);
    marshall_mcache(w);
    return out;
}
} // namespace

TEST_F(MonsterCacheTest, TheBlockRoundTripsByteForByteWithAnEmptySlot)
{
    monsters& orc = monster(MONS_ORC);
    give_weapon(orc, WPN_CLUB);
    uint32_t words[3] = {};
    mcache_assign(words[0], mcache_create_for_monster(orc));
    mcache_assign(words[1], mcache_create_for_monster(orc));
    monsters& lord = with_ghost(MONS_PANDEMONIUM_LORD, 100, 10, 11);
    const unsigned int demon = mcache_create_for_monster(lord);
    mcache_assign(words[2], demon);
    mcache_assign(words[2], demon + FG_NEUTRAL); // same number: still one
    // The middle slot empties.
    mcache_assign(words[1], 0);
    // The words still hold slots 0 and 2, so only slot 1 is emptied, and it must be saved as a gap
    // for the demon to keep its number.
    mcache_release_unreferenced();

    const bytes block = saved_cache();
    // The slot count comes first and includes the gap. A filled slot is a kind byte, a reference
    // count and its tiles; an empty one is the kind byte alone. That makes 4 + 13 + 1 + 17 = 35
    // bytes. The demon's tiles are stored head, body, wings, the reverse of their drawing order.
    EXPECT_EQ(block, cat({be32(3),
                          {MCACHE_KIND_MONSTER},
                          be32(1),
                          be32(TILEP_MONS_ORC),
                          be32(TILEP_WEAPON_CLUB_SLANT),
                          {MCACHE_KIND_EMPTY},
                          {MCACHE_KIND_DEMON},
                          be32(1),
                          be32(TILEP_DEMON_HEAD + 11),
                          be32(TILEP_DEMON_BODY),
                          be32(TILEP_DEMON_WINGS + 5)}));

    // A ghost and a draconian too, then the whole cache through a reader.
    monsters& ghost = with_ghost(MONS_PLAYER_GHOST, 100, 10, 0);
    ghost.ghost->top_skill = SK_AXES;
    const unsigned int g = mcache_create_for_monster(ghost);
    EXPECT_EQ(g, static_cast<unsigned>(TILEP_MCACHE_START + 1)) << "the empty slot is reused";
    const unsigned int d = mcache_create_for_monster(monster(MONS_RED_DRACONIAN));
    // The draconian took slot 3. Its count is set by hand to a number no words here account for,
    // so finding 7 after the reading shows that counts come from the file and are not worked out
    // again.
    mcache_entries[3]->m_ref_count = 7;
    // This must be a copy, since destroying the cache below also destroys the doll inside the
    // entry.
    const doll_record ghost_doll = *mcache_lookup(g)->doll_parts();
    const bytes full = saved_cache();

    mcache_destroy_all();
    tag_reader r(&full);
    unmarshall_mcache(r);
    EXPECT_FALSE(r.damaged());
    // The reader must stop exactly at the end of the block, because in a level file whatever
    // follows would otherwise be read from the wrong place.
    EXPECT_TRUE(r.at_end());
    ASSERT_EQ(mcache_entries.size(), 4u);
    EXPECT_EQ(mcache_lookup(demon)->kind(), MCACHE_KIND_DEMON);
    EXPECT_EQ(*mcache_lookup(g)->doll_parts(), ghost_doll);
    EXPECT_EQ(mcache_lookup(d)->kind(), MCACHE_KIND_DRACO);
    EXPECT_EQ(mcache_lookup(d)->m_ref_count, 7);
    EXPECT_EQ(saved_cache(), full);

    // An empty cache is one long.
    mcache_destroy_all();
    EXPECT_EQ(saved_cache(), be32(0));
}

TEST_F(MonsterCacheTest, DamagedBlocksAreRefusedAndLeaveNoCache)
{
    const bytes orc_fields = cat({be32(TILEP_MONS_ORC), be32(TILEP_WEAPON_CLUB_SLANT)});
    // The blocks go wrong at different depths: in the slot count, in a kind byte, in a reference
    // count, in a tile, or by ending too soon. The last two promise two slots, and the bytes run
    // out inside the second or before it.
    const struct
    {
        const char* what;
        bytes block;
    } cases[] = {
        {"more slots than can be named", cat({be32(MCACHE_NAMEABLE_SLOTS + 1)})},
        {"a negative count", be32(-1)},
        {"unused kind 4", cat({be32(1), {4}})},
        {"unknown kind 200", cat({be32(1), {200}})},
        {"a negative reference count", cat({be32(1), {0}, be32(-1), orc_fields})},
        {"a main-sheet tile", cat({be32(1), {0}, be32(1), be32(5), be32(0)})},
        {"a tile past the player sheet",
         cat({be32(1), {3}, be32(1), be32(TILEP_PLAYER_MAX), be32(0), be32(0)})},
        {"a doll part showing equipment", cat({be32(1),
                                               {2},
                                               be32(0),
                                               be32(DOLL_SHOW_EQUIPMENT),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0),
                                               be32(0)})},
        {"a truncated entry", cat({be32(2), {5}, {0}, be32(1), be32(TILEP_MONS_ORC)})},
        {"a missing slot", cat({be32(2), {5}})},
    };
    for (const auto& c : cases)
    {
        // Each pass starts with an entry in the cache, so the empty list at the end shows that a
        // refused block removes the old entries as well as any it had begun to read.
        monsters& orc = monster(MONS_ORC);
        give_weapon(orc, WPN_CLUB);
        mcache_create_for_monster(orc);
        tag_reader r(&c.block);
        unmarshall_mcache(r);
        EXPECT_TRUE(r.damaged()) << c.what;
        EXPECT_TRUE(mcache_entries.empty()) << c.what;
    }

    // The biggest block that can be named is accepted, though it holds more
    // slots than the cache makes: a block saved while the cache took every
    // number up to the field's last reads as before.
    bytes full = be32(MCACHE_NAMEABLE_SLOTS);
    // Adds one kind byte for each slot, which is all that an empty slot takes up in the file.
    full.insert(full.end(), MCACHE_NAMEABLE_SLOTS, MCACHE_KIND_EMPTY);
    tag_reader r(&full);
    unmarshall_mcache(r);
    EXPECT_FALSE(r.damaged());
    EXPECT_EQ(mcache_entries.size(), static_cast<size_t>(MCACHE_NAMEABLE_SLOTS));
    EXPECT_GT(MCACHE_NAMEABLE_SLOTS, MCACHE_MAX_SLOTS);
    // Even the last slot such a block can hold has a number that fits the field of a word without
    // losing bits.
    EXPECT_EQ(tile_word_number(TILEP_MCACHE_START + MCACHE_NAMEABLE_SLOTS - 1),
              static_cast<uint32_t>(TILEP_MCACHE_START + MCACHE_NAMEABLE_SLOTS - 1));
}

// The tile budget: the field holds 2048 numbers (0x7FF the last), and a tile
// more than the room the cache leaves overflows it, which the budget's
// static_assert refuses to build.
TEST(TileBudgetTest, ATileTooManyOverflowsTheField)
{
    // 1309 + 739 = 2048 fills the field exactly. One more on either side makes 2049 and is
    // refused.
    EXPECT_TRUE(foreground_tiles_fit(1309, 739));
    EXPECT_FALSE(foreground_tiles_fit(1310, 739));
    EXPECT_FALSE(foreground_tiles_fit(1309, 740));

    // The room is what remains of the field after the tiles below the cache and the cache's own
    // slots, so it is the number of tiles that can still be added: exactly that many fit, and one
    // more does not.
    constexpr int room = foreground_tile_room(TILEP_MCACHE_START, MCACHE_MAX_SLOTS);
    EXPECT_TRUE(foreground_tiles_fit(TILEP_MCACHE_START + room, MCACHE_MAX_SLOTS));
    EXPECT_FALSE(foreground_tiles_fit(TILEP_MCACHE_START + room + 1, MCACHE_MAX_SLOTS));
    // The share still names every monster a level can hold at once.
    EXPECT_GT(MCACHE_MAX_SLOTS, MAX_MONSTERS);
}

namespace
{
void cache_tag_writer(tag_writer& th) { marshall_mcache(th); }
// The second argument is not used here; it is there to match the type set_tag_handlers expects.
void cache_tag_reader(tag_reader& th, int) { unmarshall_mcache(th); }
} // namespace

TEST_F(MonsterCacheTest, AnUnknownKindInALevelFileEndsTheGameNamingTheFile)
{
    // The tiles tag is only the cache here; the level's other tags are left
    // out, so the file is read tag by tag.
    set_tag_handlers(TAG_LEVEL_VEZAZ, cache_tag_writer, cache_tag_reader);
    monsters& orc = monster(MONS_ORC);
    give_weapon(orc, WPN_CLUB);
    mcache_create_for_monster(orc);
    bytes body = saved_cache();
    // Bytes 0 to 3 hold the slot count, so byte 4 is the first kind byte. Kind 4 is one of those
    // the damaged block test shows to be refused.
    body[4] = 4; // the kind byte of slot 0
    bytes file_data;
    tag_writer w(&file_data);
    // A level file in small: the major and minor version bytes, then the tag's number as a short,
    // the length of its body as a long, and the body itself.
    marshall_byte(w, SAVE_VERSION_MAJOR);
    marshall_byte(w, SAVE_VERSION_MINOR);
    marshall_short(w, TAG_LEVEL_VEZAZ);
    marshall_long(w, static_cast<int32_t>(body.size()));
    marshall_raw_bytes(w, body.data(), body.size());

    FILE* f = file_with(file_data);
    unsigned char major, minor;
    // This has to come before the tags are read: it takes the version bytes from the front of the
    // file and supplies the minor version that read_tag_file needs.
    ASSERT_TRUE(check_save_version(f, major, minor, nullptr));
    // The exit happens in a child process, which must end with status 255 and print both messages.
    // The test itself carries on, so it still has to close the file and put the handlers back.
    EXPECT_EXIT(read_tag_file(f, "saves/Orc-01-03.lev", TAGTYPE_LEVEL, minor), ExitedWithCode(255),
                testing::AllOf(HasSubstr("Invalid streamed mcache type."),
                               HasSubstr("Damaged file: saves/Orc-01-03.lev")));
    fclose(f);
    // The game's bodies back for the tests that follow.
    register_tag_bodies();
}

// ---------------------------------------------------------------------------
// Drawing an entry.

TEST_F(MonsterCacheTest, DrawingAnEntryAddsItsLayersOrItsDoll)
{
    using sheet_fixture::quad;
    ImageManager images;
    sheet_fixture::install(images);
    vezaz_framework.initialise_headless();
    // The view borrows the tag font of the framework's own dungeon region, so the framework must
    // be initialised before this line.
    DungeonRegion view(&images, vezaz_framework.m_dungeon_region->m_tag_font, 32, 32);

    monsters& caller = monster(MONS_DRACONIAN_CALLER);
    caller.base_monster = MONS_BLACK_DRACONIAN;
    give_weapon(caller, WPN_LONG_SWORD);
    draw_mcache_entry(view, created(caller), 3, 4);
    const int sword = weapon_doll_tile(mitm[10]);
    // The three layers share the cell (3, 4), and only the sword carries a pixel offset, the same
    // -2, 0 that its layer holds.
    EXPECT_EQ(sheet_fixture::quads_of(view.m_player_quads, SHEET_PLAYER),
              (std::vector<quad>{
                  {TILEP_DRACO_BASE + 1, 3, 4}, {TILEP_DRACO_CALLER, 3, 4}, {sword, 3, 4, -2, 0}}));

    // The orc's club sits at its hand.
    view.m_player_quads.clear();
    monsters& orc = monster(MONS_ORC);
    give_weapon(orc, WPN_CLUB, 11);
    draw_mcache_entry(view, created(orc), 0, 1);
    EXPECT_EQ(sheet_fixture::quads_of(view.m_player_quads, SHEET_PLAYER),
              (std::vector<quad>{{TILEP_MONS_ORC, 0, 1}, {TILEP_WEAPON_CLUB_SLANT, 0, 1, 0, 2}}));

    // A ghost draws its doll as stored.
    const mcache_entry* ghost = created(with_ghost(MONS_PLAYER_GHOST, 100, 10, 0));
    // Quads pile up in the view from one drawing to the next, so they are cleared before each one
    // to leave only the entry being checked.
    view.m_player_quads.clear();
    draw_mcache_entry(view, ghost, 3, 4);
    const std::vector<quad> from_entry = sheet_fixture::quads_of(view.m_player_quads, SHEET_PLAYER);
    view.m_player_quads.clear();
    // The reference picture comes from drawing the entry's own parts directly, so any change made
    // to the doll on its way through draw_mcache_entry would show as a difference.
    draw_doll(view, *ghost->doll_parts(), 3, 4);
    EXPECT_EQ(sheet_fixture::quads_of(view.m_player_quads, SHEET_PLAYER), from_entry);
    // Without this check the comparison above would also pass if neither call drew anything.
    EXPECT_FALSE(from_entry.empty());

    // A null entry is a mistake of the caller and stops the game, so a number must be looked up
    // and checked before it is drawn.
    EXPECT_DEATH(draw_mcache_entry(view, nullptr, 0, 0), "ASSERT\\(entry\\)");
}
