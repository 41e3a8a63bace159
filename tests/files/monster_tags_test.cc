// The monster record on disk and the level file's monster and attitude tags:
// round trips, the exact bytes of one record, the repairs made on reading,
// cells claimed twice, the rebuild of a missing attitude tag, and damaged,
// truncated and random input.
#include "files/monster_tags.h"

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plain_enchantment.h"

#include "files/ghost.h"
#include "files/tag_file.h"
#include "foundation/message_history.h"
#include "foundation/tags.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "temp_files.h"

using testing::ExitedWithCode;
using testing::HasSubstr;

// Turns monsters and whole levels into byte vectors, reads them back and compares, so that a
// change of layout or of a reading rule shows up as a differing byte or a changed verdict. The
// fixture supplies the round trip: place sets up a slot and its grid cell, tag_body writes the
// level out, clear_level blanks it, and read_monsters or read_attitudes fill it again and tell
// whether the reader took the body. These helpers share menv, mgrd and env.level_monster_types, so
// a test has to write its body before it blanks the level. Refusals are provoked by spoiling a
// good monster or a good body, often followed by expect_sound_level to see that the level is still
// consistent. What ends the process runs in a child made by the death-test macros.
typedef std::vector<unsigned char> bytes;

namespace
{

// The figures differ from one another where they can, so that two swapped fields would be noticed.
// Damage is negative and cold is a vulnerability, which makes the round trip depend on signs being
// kept: the full-level test expects -3 and -1 back.
ghost_record sample_ghost(const char* name)
{
    ghost_record g;
    g.name = name;
    g.species = 7;
    g.job = 3;
    g.religion = GOD_XOM;
    g.experience_level = 14;
    g.max_hit_points = 90;
    g.armour_class = 8;
    g.evasion = 11;
    g.damage = -3;
    g.speed = 11;
    g.sees_invisible = true;
    g.brand = 4;
    g.resistances = monster_resist_def(RESIST_FIRE | VULN_COLD);
    g.flight = 2;
    g.spells[0] = 12;
    g.spells[4] = 48;
    return g;
}

// Serves as the equality test for monsters: two of them count as the same when their records match
// byte for byte. Attitude and foe are not in the record, so a difference there goes unseen and has
// to be compared separately. The length of the result is also used to work out offsets inside tag
// bodies.
bytes monster_bytes(const monsters& m)
{
    bytes out;
    tag_writer w(&out);
    marshall_monster(w, m);
    return out;
}

// The helpers are static and work on the global level, so the functions passed to them need no
// fixture object. A test that writes, blanks and reads relies on nothing being kept in the fixture
// itself.
class MonsterTags : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        // The base fixture comes first and the handlers second; handle_missing_tag and the tag
        // file functions used below go by tag number, so they depend on this registration.
        register_monster_tags();
        for (monsters& m : menv)
            reset_monster(m);
    }
    void TearDown() override
    {
        // Messages from refused reads would otherwise still be in the history for the next test,
        // and the cell test counts messages from slot 0.
        clear_message_history();
        MonsterLevelTest::TearDown();
    }

    // A monster of the type in the slot, standing on the cell.
    static monsters& place(int index, int type, const coord_def& where)
    {
        // The type must be set before fill_monster_from_species, which takes nothing but the
        // monster and so has to find the species there. Callers change fields on the returned
        // reference afterwards. A position changed that way leaves the grid naming the old cell,
        // which does no harm where the level is blanked before the read, as the record carries the
        // position itself.
        monsters& m = menv[index];
        reset_monster(m);
        m.type = type;
        fill_monster_from_species(m);
        m.position = where;
        mgrd(where) = index;
        return m;
    }

    // Gives the body alone, without the tag number and length that stand before it in a file; the
    // damaged-file test adds those by hand.
    static bytes tag_body(void (*writer)(tag_writer&))
    {
        bytes out;
        tag_writer w(&out);
        writer(w);
        return out;
    }

    // Reads a tag 6 body into menv; true when the reader took it.
    static bool read_monsters(const bytes& body, int minor = SAVE_VERSION_MINOR)
    {
        // The minor version picks the layout: 17 means records with an index before each, while 16
        // is passed for bodies from every_slot_body. The verdict is taken after the call because
        // the reader only marks itself damaged and returns; menv may by then hold part of the
        // body.
        tag_reader r(&body);
        read_level_monsters_tag(r, minor);
        return !r.damaged();
    }

    // Tag 6 as files before minor version 17 hold it: every slot in order.
    static bytes every_slot_body()
    {
        bytes out;
        tag_writer w(&out);
        marshall_byte(w, MAX_LEVEL_MONSTER_TYPES);
        for (const int type : env.level_monster_types)
            marshall_short(w, type);
        // The count is the full 350, free slots included. No index goes before a record, since its
        // place in the sequence is its slot number.
        marshall_short(w, MAX_MONSTERS);
        marshall_byte(w, 10);
        for (const monsters& m : menv)
            marshall_monster(w, m);
        return out;
    }

    static bool read_attitudes(const bytes& body)
    {
        tag_reader r(&body);
        read_level_attitude_tag(r, SAVE_VERSION_MINOR);
        return !r.damaged();
    }

    // Blanks monsters, grid and type list together, so that whatever is found afterwards came from
    // the read. Assigning a fresh monster also drops a ghost record the slot owned. If only menv
    // were blanked, old grid entries would name monsters that no longer stand there and
    // expect_sound_level could fail for a reason unrelated to the reader.
    static void clear_level()
    {
        for (monsters& m : menv)
            m = monsters();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                mgrd[x][y] = NON_MONSTER;
        env.level_monster_types.init(MONS_PROGRAM_BUG);
    }

    // Whatever a reader accepted, no monster stands off the map, none has a
    // type without a row, and the grid names only monsters standing there.
    static void expect_sound_level()
    {
        // A failed ASSERT leaves this helper only, not the test that called it, so a loop over
        // many bodies goes on to its next case. The check runs from grid to monster: a filled cell
        // must name a monster standing on it, but a monster missing from the grid is not reported.
        for (int i = 0; i < MAX_MONSTERS; ++i)
        {
            const monsters& m = menv[i];
            if (m.type == -1)
                continue;
            ASSERT_TRUE(map_bounds(m.pos())) << i;
            ASSERT_FALSE(invalid_monster_class(m.type)) << i;
            for (const short item : m.inv)
                ASSERT_TRUE(item == NON_ITEM || (item >= 0 && item < MAX_ITEMS));
        }
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                if (mgrd[x][y] != NON_MONSTER)
                {
                    // The upper limit comes before the lookup because the next line uses the same
                    // number as an index into menv.
                    ASSERT_LT(mgrd[x][y], MAX_MONSTERS);
                    ASSERT_EQ(coord_def(x, y), menv[mgrd[x][y]].pos());
                }
    }
};

} // namespace

TEST_F(MonsterTags, AFullLevelComesBackButForTheFieldsLeftOut)
{
    // Every seventh slot holds a monster with most fields set; the slots
    // between stay free. Enchantments are added out of type order.
    for (int i = 0; i < MAX_MONSTERS; i += 7)
    {
        // Each monster needs a cell of its own, since a shared one makes the reader refuse the
        // level. Slot 77, for example, goes to (9,4) and slot 343 to (65,7), well away from the
        // two ghosts in row 60.
        monsters& m = place(i, i % 2 ? MONS_GOBLIN : MONS_HYDRA, coord_def(2 + i % 70, 3 + i / 70));
        m.given_name = i % 3 ? "" : "Named " + std::to_string(i);
        m.target = coord_def(1 + i % 50, 7); // inside the border, as a turn asserts
        // Patrol points may lie off the map and do not fit a byte, so -2 and 300 show that both
        // coordinates keep their sign and their full width.
        m.patrol_point = coord_def(-2, 300 + i);
        m.travel_target = i % 3;
        for (int p = 0; p < i % 4; ++p)
            m.travel_path.push_back(coord_def(p, i % 60));
        // The top bit set here and the experience near four thousand million both lie beyond a
        // signed 32-bit number, so a reader that treated them as signed or narrowed them would be
        // caught.
        m.flags = 0x80000000u | i;
        m.experience = 4000000000u - i;
        add_enchantment_without_effect(m, monster_enchantment(ENCH_PARALYSIS, 1, KC_YOU, 40 + i));
        add_enchantment_without_effect(m, monster_enchantment(ENCH_SLOW, 2, KC_FRIENDLY, 10));
        if (i % 2)
            add_enchantment_without_effect(m, monster_enchantment(ENCH_HELD, 0, KC_OTHER, -5));
        // The maximum is set by hand to differ from the duration of 10, so the two cannot be mixed
        // up on the way.
        m.enchantments[ENCH_SLOW].max_duration = 99;
        m.ench_countdown = static_cast<int8_t>(i % 10 - 5);
        m.inv[i % NUM_MONSTER_SLOTS] = i % MAX_ITEMS;
        m.spells[i % NUM_MONSTER_SPELL_SLOTS] = i % 161; // 161..174 have no row
        m.god = i % NUM_GODS;
        m.attitude = static_cast<monster_attitude>(i % 4);
        m.behaviour = static_cast<monster_behaviour>(i % NUM_BEHAVIOURS);
        m.foe = i % 5 ? i / 2 : MHITNOT;
        // Slot 0 gets -4, which checks that negative hit points survive as well.
        m.hp = -4 + i;
        m.number = i;
        m.base_monster = i % 2 ? MONS_PROGRAM_BUG : MONS_ORC;
    }
    monsters& ghost = place(1, MONS_PLAYER_GHOST, coord_def(60, 60));
    monster_set_ghost(ghost, sample_ghost("Wendel"));
    monsters& lord = place(2, MONS_PANDEMONIUM_LORD, coord_def(61, 60));
    monster_set_ghost(lord, sample_ghost("Xuzoth"));
    for (int t = 0; t < MAX_LEVEL_MONSTER_TYPES; ++t)
        env.level_monster_types[t] = t % 2 ? MONS_HYDRA : MONS_PROGRAM_BUG;

    // Taken before the level is blanked, with free slots included, so that a slot wrongly filled
    // by the reader shows up too.
    std::vector<bytes> expected;
    for (const monsters& m : menv)
        expected.push_back(monster_bytes(m));
    // Kept apart because monster_bytes leaves both values out; they are compared once tag 8 has
    // been read.
    std::vector<std::pair<int, int>> sides;
    for (const monsters& m : menv)
        sides.emplace_back(m.attitude, m.foe);
    const bytes six = tag_body(write_level_monsters_tag);
    const bytes eight = tag_body(write_level_attitude_tag);
    const bytes old_six = every_slot_body();
    // The head: the type list's length and entries, the slot count 350, the
    // constant 10 and the number of slots in use; then each slot in use
    // after its index. Slot 343 is the last one in use.
    size_t records = 0;
    int used = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type != -1)
        {
            records += 2 + expected[i].size();
            ++used;
        }
    // The head is 1 + 40 + 2 + 1 + 2 = 46 bytes: the type count, twenty two-byte types, the slot
    // count, the constant and the number in use. Each slot in use then adds a two-byte index to
    // its record.
    ASSERT_EQ(1 + 2 * MAX_LEVEL_MONSTER_TYPES + 2 + 1 + 2 + records, six.size());
    EXPECT_EQ(bytes({0x14, MONS_PROGRAM_BUG >> 8, MONS_PROGRAM_BUG & 0xFF, MONS_HYDRA >> 8,
                     MONS_HYDRA & 0xFF}),
              bytes(six.begin(), six.begin() + 5));
    // Offset 41 is where the type list ends. 0x015E is 350, and the last two bytes are the index
    // of slot 0. The count in use is 50 multiples of seven plus the two ghosts, 52, so its high
    // byte is 0.
    EXPECT_EQ(bytes({0x01, 0x5E, 0x0A, 0x00, static_cast<unsigned char>(used), 0x00, 0x00}),
              bytes(six.begin() + 41, six.begin() + 48));
    // Three bytes a slot, one for attitude and two for foe, after a two-byte count. Free slots are
    // included up to the last one in use, so 343 gives 344 entries.
    EXPECT_EQ(2u + 344 * 3, eight.size());

    // A file of the old form, every slot in order, reads to the same level.
    clear_level();
    ASSERT_TRUE(read_monsters(old_six, 16));
    for (int i = 0; i < MAX_MONSTERS; ++i)
        EXPECT_EQ(expected[i], monster_bytes(menv[i])) << "slot " << i;
    // Writing the level again after the old form was read must give the new form exactly, so a
    // converted file differs in nothing from a fresh one.
    EXPECT_EQ(six, tag_body(write_level_monsters_tag));

    clear_level();
    ASSERT_TRUE(read_monsters(six));
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        EXPECT_EQ(expected[i], monster_bytes(menv[i])) << "slot " << i;
        if (menv[i].type != -1)
        {
            // The grid was blank before the read, so the reader itself must have entered the
            // monster.
            EXPECT_EQ(i, mgrd(menv[i].pos())) << "slot " << i;
        }
    }
    // Attitude and foe wait for tag 8.
    EXPECT_EQ(MHITNOT, menv[7].foe);
    // Slot 7 was written with attitude 3 and foe 3, so these defaults show that nothing leaked in
    // from tag 6.
    EXPECT_EQ(ATT_HOSTILE, menv[7].attitude);
    ASSERT_TRUE(read_attitudes(eight));
    for (int i = 0; i < MAX_MONSTERS; ++i)
        EXPECT_EQ(sides[i],
                  std::make_pair(static_cast<int>(menv[i].attitude), static_cast<int>(menv[i].foe)))
            << "slot " << i;
    for (int t = 0; t < MAX_LEVEL_MONSTER_TYPES; ++t)
        EXPECT_EQ(t % 2 ? MONS_HYDRA : MONS_PROGRAM_BUG, env.level_monster_types[t]);

    ASSERT_NE(nullptr, menv[1].ghost);
    EXPECT_EQ("Wendel", menv[1].given_name);
    EXPECT_EQ(-3, menv[1].ghost->damage);
    EXPECT_EQ(-1, menv[1].ghost->resistances.cold);
    EXPECT_EQ("Xuzoth", menv[2].ghost->name);
    EXPECT_EQ(3u, menv[21].enchantments.size());
    EXPECT_EQ(-5, menv[21].enchantments[ENCH_HELD].duration);
    EXPECT_EQ(99, menv[21].enchantments[ENCH_SLOW].max_duration);
}

// A goblin with a bit of everything, byte for byte.
TEST_F(MonsterTags, OneRecordByteForByte)
{
    monsters m;
    m.given_name = "Og";
    m.ac = 1;
    m.ev = 2;
    m.hit_dice = 3;
    m.speed = 10;
    m.energy = 70;
    m.behaviour = BEH_SEEK;
    m.position = coord_def(10, 20);
    m.target = coord_def(11, 21);
    m.patrol_point = coord_def(5, 6);
    m.travel_target = 1;
    m.travel_path = {coord_def(7, 8)};
    m.flags = MF_SEEN;
    m.experience = 300;
    // Haste goes in before slow, yet slow stands first in the expected bytes: the order is by type
    // number, not by time of adding.
    add_enchantment_without_effect(m, monster_enchantment(ENCH_HASTE, 0, KC_YOU, 50));
    add_enchantment_without_effect(m, monster_enchantment(ENCH_SLOW, 1, KC_OTHER, 20));
    m.enchantments[ENCH_HASTE].max_duration = 60;
    m.ench_countdown = 3;
    m.type = MONS_GOBLIN;
    m.hp = 5;
    m.max_hp = 7;
    m.colour = 7;
    m.inv[MSLOT_WEAPON] = 12;
    m.spells[0] = 5;
    m.god = 1;
    m.attitude = ATT_FRIENDLY; // not in the record
    m.foe = 3;

    // Multi-byte numbers have the high byte first: experience 300 is 00 00 01 2C, and an empty
    // item slot is 01 F5, which is 501. The name has a two-byte length and no terminator. Position
    // and target take one byte a coordinate, patrol point and travel path two. Changing any width
    // or order here means that existing files no longer read.
    bytes want = {
        0x00, 0x02, 'O', 'g', 1, 2, 3, 10, 70, 2, 10, 20, 11, 21, 0x00, 0x05, 0x00, 0x06, 1, 0x00,
        0x01, 0x00, 0x07, 0x00, 0x08, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x01, 0x2C, 0x00, 0x02,
        // slow, then haste: type, degree, who, duration, max duration
        0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x14, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x32, 0x00, 0x3C, 3,
        // type, hp, max hp, number, base type, colour
        0x00, 0x06, 0x00, 0x05, 0x00, 0x07, 0x00, 0x00, 0x00, 0xFA, 0x00, 0x07, 0x00, 0x0C};
    for (int slot = 1; slot < NUM_MONSTER_SLOTS; ++slot)
        want.insert(want.end(), {0x01, 0xF5});
    want.insert(want.end(), {0x00, 0x05});
    for (int slot = 1; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
        want.insert(want.end(), {0x00, 0x00});
    want.push_back(1);
    EXPECT_EQ(want, monster_bytes(m));

    // A free slot takes the shortest record, 75 bytes.
    EXPECT_EQ(75u, monster_bytes(monsters()).size());

    // Read back: everything but attitude and foe.
    monsters back;
    tag_reader r(&want);
    unmarshall_monster(r, back);
    ASSERT_FALSE(r.damaged());
    // Not being damaged is not enough: a reader that stopped early would leave bytes that the next
    // record in the tag would start from.
    EXPECT_TRUE(r.at_end());
    EXPECT_EQ(want, monster_bytes(back));
    EXPECT_EQ(ATT_HOSTILE, back.attitude);
    EXPECT_EQ(MHITNOT, back.foe);
}

TEST_F(MonsterTags, ReadingRepairsSpeedAndEnergyAndCutsLongNames)
{
    // Speed 127 is kept, while 130, 131, 200 and -3 are replaced. The record has one byte for it,
    // so -3 goes out as 253 and lies on the same side as 200. The replacement for a goblin is 10,
    // doubled to 20 under haste and halved to 5 under slow. Energy is repaired on its own: 180 and
    // 200 stay, 201 and 250 come back as 140.
    const struct
    {
        int speed, energy, ench;
        int want_speed, want_energy;
    } cases[] = {
        {12, 180, ENCH_NONE, 12, 180},   {12, 250, ENCH_NONE, 12, 140},
        {127, 200, ENCH_NONE, 127, 200}, {130, 0, ENCH_NONE, 10, 0},
        {200, 0, ENCH_NONE, 10, 0},      {200, 0, ENCH_HASTE, 20, 0},
        {-3, 0, ENCH_SLOW, 5, 0},        {131, 201, ENCH_NONE, 10, 140},
    };
    for (const auto& c : cases)
    {
        monsters m;
        m.type = MONS_GOBLIN;
        m.hp = 1;
        m.position = coord_def(5, 5);
        m.speed = c.speed;
        m.energy = c.energy;
        if (c.ench != ENCH_NONE)
            add_enchantment_without_effect(m, monster_enchantment(c.ench));
        const bytes b = monster_bytes(m);
        monsters back;
        tag_reader r(&b);
        unmarshall_monster(r, back);
        ASSERT_FALSE(r.damaged());
        EXPECT_EQ(c.want_speed, back.speed) << c.speed << " " << c.energy;
        EXPECT_EQ(c.want_energy, back.energy) << c.speed << " " << c.energy;
    }

    monsters named;
    // Of 120 letters 99 come back. A long name is shortened without the record being refused,
    // unlike the out-of-range values further down.
    named.given_name = std::string(120, 'n');
    const bytes b = monster_bytes(named);
    monsters back;
    tag_reader r(&b);
    unmarshall_monster(r, back);
    ASSERT_FALSE(r.damaged());
    EXPECT_EQ(std::string(99, 'n'), back.given_name);
}

TEST_F(MonsterTags, ACellClaimedTwiceIsReportedAndTheLevelRefused)
{
    // Accepted, the goblin would stand where the grid names the orc.
    place(2, MONS_GOBLIN, coord_def(10, 10));
    // The grid now names only the orc, but the tag is written from menv, so both records carry the
    // cell. They are read in slot order: the goblin in slot 2 takes the cell and the orc in slot 5
    // finds it taken.
    place(5, MONS_ORC, coord_def(10, 10));
    const bytes six = tag_body(write_level_monsters_tag);
    clear_level();
    clear_message_history();
    EXPECT_FALSE(read_monsters(six));
    // A message can still be pending, so it is flushed before the history is looked at. The
    // history was emptied before the read, which makes slot 0 this message and a count of 1 proof
    // that nothing else was said.
    flush_pending_message();
    ASSERT_EQ(1, next_message_slot());
    EXPECT_EQ("(10,10) for orc already occupied by goblin", stored_message(0).text);
    EXPECT_EQ(MSGCH_ERROR, stored_message(0).channel);
}

TEST_F(MonsterTags, WritingAGhostWithoutItsRecordFails)
{
    monsters ghost;
    ghost.type = MONS_PLAYER_GHOST;
    // The writer must stop rather than put out a record with the ghost part left out, which a
    // reader could not tell from damage. The pattern is a regular expression matched against the
    // child's error output, hence the escaped parentheses.
    EXPECT_DEATH(monster_bytes(ghost), "m.ghost.get\\(\\)");
    ghost.type = MONS_PANDEMONIUM_LORD;
    EXPECT_DEATH(monster_bytes(ghost), "m.ghost.get\\(\\)");
}

TEST_F(MonsterTags, MissingAttitudesAreRebuiltFromTheRecords)
{
    // Slot by slot: the flags, the behaviour stored and what comes back.
    const struct
    {
        uint32_t flags;
        int behaviour;
        bool charmed;
        int want_behaviour, want_attitude;
    } cases[] = {
        {0, 2, false, BEH_WANDER, ATT_HOSTILE}, // nothing before it: wandering
        {MF_BORN_FRIENDLY, 0, false, BEH_SLEEP, ATT_FRIENDLY},
        {0, 4, false, BEH_SLEEP, ATT_HOSTILE}, // as the slot before
        {0, 1, false, BEH_SEEK, ATT_HOSTILE},
        {0, 5, false, BEH_SEEK, ATT_HOSTILE},
        {0, 6, false, BEH_SEEK, ATT_HOSTILE},
        {0, 3, false, BEH_FLEE, ATT_HOSTILE},
        {0, 10, false, BEH_FLEE, ATT_HOSTILE},
        {0, 7, false, BEH_FLEE, ATT_FRIENDLY},
        {MF_BORN_FRIENDLY, 7, true, BEH_FLEE, ATT_HOSTILE},
    };
    int slot = 0;
    for (const auto& c : cases)
    {
        // Every other slot is used, which leaves free slots between the monsters. "The slot
        // before" therefore means the last monster met, not the neighbouring index.
        monsters& m = place(slot * 2, MONS_GOBLIN, coord_def(10 + slot, 10));
        m.flags = c.flags;
        m.behaviour = static_cast<monster_behaviour>(c.behaviour);
        // Foe, memory and attitude start with values that no row expects, so a field the rebuild
        // forgot would be noticed.
        m.foe = 3;
        m.foe_memory = 9;
        m.attitude = ATT_NEUTRAL;
        if (c.charmed)
            add_enchantment_without_effect(m, monster_enchantment(ENCH_CHARM));
        ++slot;
    }
    handle_missing_tag(TAG_LEVEL_ATTITUDE);
    slot = 0;
    for (const auto& c : cases)
    {
        const monsters& m = menv[slot * 2];
        EXPECT_EQ(c.want_behaviour, m.behaviour) << "case " << slot;
        EXPECT_EQ(c.want_attitude, m.attitude) << "case " << slot;
        EXPECT_EQ(MHITNOT, m.foe);
        EXPECT_EQ(0, m.foe_memory);
        ++slot;
    }
    EXPECT_EQ(MHITNOT, menv[1].foe) << "a free slot is left as it was";
}

// A whole level file without tag 8, read by the tag reader: the attitudes are
// rebuilt after the monsters are in. Tags 4 and 5 are stood in for in a child
// process, so the parent's tag dispatch stays as it was.
static void no_body_writer(tag_writer& th) { marshall_byte(th, 0); }
static void no_body_reader(tag_reader& th, int) { unmarshall_byte(th); }

// Meant for a child process: it replaces handlers and always leaves through exit. The code tells
// how far it got: 2 for a rejected header, 1 for a wrong level, 0 for a correct one.
static void read_level_without_attitudes()
{
    set_tag_handlers(TAG_LEVEL, no_body_writer, no_body_reader);
    set_tag_handlers(TAG_LEVEL_ITEMS, no_body_writer, no_body_reader);
    // Without a writer the tag is not put into the file, while the reader stays in place, so
    // reading finds tag 8 absent and has to rebuild.
    set_tag_handlers(TAG_LEVEL_ATTITUDE, nullptr, read_level_attitude_tag);
    set_tag_handlers(TAG_LEVEL_VEZAZ, nullptr, nullptr);
    FILE* f = test_tmpfile();
    write_tag_file(f, TAGTYPE_LEVEL, false);
    for (monsters& m : menv)
        m = monsters();
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            mgrd[x][y] = NON_MONSTER;
    // check_save_version takes the two header bytes and leaves the file at the first tag, where
    // read_tag_file goes on; the order of the two calls cannot be changed.
    rewind(f);
    unsigned char major, minor;
    if (!check_save_version(f, major, minor, nullptr))
        exit(2);
    read_tag_file(f, "levels/Grey-D-3.lev", TAGTYPE_LEVEL, minor);
    // The pet was stored as wandering and comes back seeking, which only the rebuild does. The
    // grid entries show that tag 6 had been read as well.
    const bool ok = menv[3].attitude == ATT_FRIENDLY && menv[3].behaviour == BEH_SEEK
                    && menv[3].foe == MHITNOT && menv[4].attitude == ATT_HOSTILE
                    && menv[4].behaviour == BEH_SLEEP && menv[4].foe == MHITNOT
                    && mgrd(coord_def(21, 20)) == 4 && mgrd(coord_def(20, 20)) == 3;
    fprintf(stderr, ok ? "rebuilt\n" : "wrong\n");
    exit(ok ? 0 : 1);
}

TEST_F(MonsterTags, ALevelFileWithoutTagEightIsReadWithAttitudesRebuilt)
{
    monsters& pet = place(3, MONS_GOBLIN, coord_def(20, 20));
    pet.flags = MF_BORN_FRIENDLY;
    pet.behaviour = BEH_WANDER;
    monsters& foe = place(4, MONS_ORC, coord_def(21, 20));
    foe.behaviour = BEH_SLEEP;
    // The attitude is not in the record and the born-friendly flag is missing, so this monster
    // must come back hostile in spite of being friendly when written.
    foe.attitude = ATT_FRIENDLY;

    EXPECT_EXIT(read_level_without_attitudes(), ExitedWithCode(0), "rebuilt");
}

TEST_F(MonsterTags, ADamagedMonsterTagEndsTheGameNamingTheFile)
{
    // MAX_ITEMS is the first number past the item array, enough to have the record refused while
    // the rest of the tag is in order.
    place(0, MONS_GOBLIN, coord_def(5, 5)).inv[MSLOT_WAND] = MAX_ITEMS;
    const bytes body = tag_body(write_level_monsters_tag);
    // Built by hand as a file holds it: major and minor version, then tag number, body length and
    // body.
    bytes file = {SAVE_VERSION_MAJOR, SAVE_VERSION_MINOR};
    tag_writer w(&file);
    marshall_short(w, TAG_LEVEL_MONSTERS);
    marshall_long(w, static_cast<int32_t>(body.size()));
    marshall_raw_bytes(w, body.data(), body.size());
    FILE* f = file_with(file);
    unsigned char major, minor;
    ASSERT_TRUE(check_save_version(f, major, minor, nullptr));
    // The child inherits the open file just past its header. A damaged tag is not reported back to
    // the caller here; read_tag_file ends the process with status 255.
    EXPECT_EXIT(read_tag_file(f, "levels/Grey-D-3.lev", TAGTYPE_LEVEL, minor), ExitedWithCode(255),
                HasSubstr("Damaged file: levels/Grey-D-3.lev"));
    fclose(f);
}

// Values the game never writes are refused; the largest good ones pass.
TEST_F(MonsterTags, OutOfRangeValuesAreRefused)
{
    // Each row starts from a valid goblin in slot 0 and changes one thing, so a refusal has one
    // cause. Limits come in pairs where possible: the last good value and the first bad one. The
    // functions capture nothing, which is what lets them be stored as plain pointers.
    const struct
    {
        const char* what;
        void (*change)(monsters& m);
        bool ok;
    } cases[] = {
        {"good as placed", [](monsters&) {}, true},
        {"last inner cell", [](monsters& m) { m.position = coord_def(78, 68); }, true},
        {"corner cell", [](monsters& m) { m.position = coord_def(79, 69); }, false},
        {"left edge", [](monsters& m) { m.position = coord_def(0, 5); }, false},
        {"top edge", [](monsters& m) { m.position = coord_def(5, 0); }, false},
        {"x off the map", [](monsters& m) { m.position = coord_def(80, 5); }, false},
        {"negative y", [](monsters& m) { m.position = coord_def(5, -1); }, false},
        {"free slot anywhere",
         [](monsters& m)
         {
             // A free slot stands nowhere, so its position is not judged; (120,-7) would be
             // refused for a living monster.
             m.type = -1;
             m.position = coord_def(120, -7);
         },
         true},
        {"target none", [](monsters& m) { m.target = coord_def(0, 0); }, true},
        {"target on the last inner cell", [](monsters& m) { m.target = coord_def(78, 68); }, true},
        {"target off the map", [](monsters& m) { m.target = coord_def(200, 5); }, false},
        {"target on the border", [](monsters& m) { m.target = coord_def(0, 5); }, false},
        {"program bug type", [](monsters& m) { m.type = MONS_PROGRAM_BUG; }, false},
        {"unused type", [](monsters& m) { m.type = 255; }, false},
        {"type past the table", [](monsters& m) { m.type = NUM_MONSTERS; }, false},
        {"type below -1", [](monsters& m) { m.type = -2; }, false},
        {"base type with a row", [](monsters& m) { m.base_monster = MONS_ORC; }, true},
        {"base type past the table", [](monsters& m) { m.base_monster = 9999; }, false},
        {"last item", [](monsters& m) { m.inv[MSLOT_GOLD] = MAX_ITEMS - 1; }, true},
        {"item past the array", [](monsters& m) { m.inv[MSLOT_GOLD] = MAX_ITEMS; }, false},
        {"negative item", [](monsters& m) { m.inv[MSLOT_WEAPON] = -1; }, false},
        {"last spell", [](monsters& m) { m.spells[3] = NUM_SPELLS - 1; }, true},
        {"spell past the table", [](monsters& m) { m.spells[3] = NUM_SPELLS; }, false},
        {"spell without a row", [](monsters& m) { m.spells[3] = 170; }, false},
        {"negative spell", [](monsters& m) { m.spells[0] = -1; }, false},
        {"last behaviour", [](monsters& m) { m.behaviour = BEH_LURK; }, true},
        {"behaviour past the list",
         [](monsters& m) { m.behaviour = static_cast<monster_behaviour>(NUM_BEHAVIOURS); }, false},
        {"god past the list", [](monsters& m) { m.god = NUM_GODS; }, false},
        // Elf, mummy, draconian and jelly priests serve the nameless god.
        {"the nameless god", [](monsters& m) { m.god = GOD_NAMELESS; }, true},
        {"the random god of character creation", [](monsters& m) { m.god = GOD_RANDOM; }, false},
        {"enchantment type past the list",
         [](monsters& m)
         { m.enchantments[NUM_ENCHANTMENTS] = monster_enchantment(NUM_ENCHANTMENTS); },
         false},
        {"enchantment of no type",
         [](monsters& m) { m.enchantments[0] = monster_enchantment(ENCH_NONE); }, false},
        {"enchantment credit past the list",
         [](monsters& m) { m.enchantments[ENCH_SLOW] = monster_enchantment(ENCH_SLOW, 0, 3); },
         false},
        {"ghost with a bad spell",
         [](monsters& m)
         {
             // The type decides whether a ghost part is written at all, so it has to be changed
             // along with the record. The spells inside are held to the same limits as the
             // monster's own.
             m.type = MONS_PLAYER_GHOST;
             ghost_record g;
             g.spells[2] = NUM_SPELLS;
             m.ghost = std::make_unique<ghost_record>(g);
         },
         false},
        {"ghost with a spell without a row",
         [](monsters& m)
         {
             m.type = MONS_PLAYER_GHOST;
             ghost_record g;
             // 161 is below NUM_SPELLS and would pass a mere range check; it is refused because it
             // has no row in the spell table.
             g.spells[1] = 161;
             m.ghost = std::make_unique<ghost_record>(g);
         },
         false},
    };
    for (const auto& c : cases)
    {
        clear_level();
        // The writer does not judge what it is given, so the bad value reaches the bytes. The
        // level is blanked before the read, otherwise the spoiled monster itself would fail the
        // soundness check.
        c.change(place(0, MONS_GOBLIN, coord_def(5, 5)));
        const bytes six = tag_body(write_level_monsters_tag);
        clear_level();
        EXPECT_EQ(c.ok, read_monsters(six)) << c.what;
        expect_sound_level();
    }
}

TEST_F(MonsterTags, BadCountsAreRefused)
{
    place(4, MONS_GOBLIN, coord_def(5, 5));
    place(9, MONS_GOBLIN, coord_def(6, 5));
    const bytes sparse = tag_body(write_level_monsters_tag);
    // The type list takes 41 bytes. In the new form the slot count is at 41, the constant at 43,
    // the number in use at 44, the first index at 46 and the first record at 48.
    const size_t count_at = 1 + 2 * MAX_LEVEL_MONSTER_TYPES;
    const struct
    {
        const char* what;
        size_t at;
        bytes value;
    } sparse_cases[] = {
        {"more in use than slots", count_at + 3, {0x01, 0x5F}},
        {"negative in use", count_at + 3, {0xFF, 0xFF}},
        {"an index past the slots", count_at + 5, {0x01, 0x5E}},
        {"a negative index", count_at + 5, {0xFF, 0xFF}},
        {"fewer slots than an index", count_at, {0x00, 0x04}},
    };
    for (const auto& c : sparse_cases)
    {
        bytes bad = sparse;
        std::copy(c.value.begin(), c.value.end(), bad.begin() + c.at);
        EXPECT_FALSE(read_monsters(bad)) << c.what;
        expect_sound_level();
    }
    // The second index repeats the first.
    bytes repeated = sparse;
    // The second index follows the first record, which starts at count_at + 7. Only its low byte
    // is changed, from 9 to 4; the check before it makes sure the offset still hits the index.
    const size_t second = count_at + 7 + monster_bytes(menv[4]).size();
    ASSERT_EQ(9, repeated[second + 1]);
    repeated[second + 1] = 4;
    EXPECT_FALSE(read_monsters(repeated));
    ASSERT_TRUE(read_monsters(sparse));
    EXPECT_EQ(MONS_GOBLIN, menv[9].type);
    EXPECT_EQ(-1, menv[5].type);

    // The offsets into the first record hold only if its name is empty, and free slots have none.
    for (monsters& m : menv)
        reset_monster(m);
    // The old form, every slot in order.
    bytes six = every_slot_body();
    const struct
    {
        const char* what;
        size_t at;
        bytes value;
    } cases[] = {
        {"21 monster types", 0, {21}},
        {"a level monster type past the table", 1, {0x7F, 0xFF}},
        {"an unused level monster type", 1, {0x00, 0xFF}},
        {"negative monster types", 0, {0xFF}},
        {"351 records", count_at, {0x01, 0x5F}},
        {"negative record count", count_at, {0xFF, 0xFF}},
        // In the first record: the travel path and enchantment counts.
        {"travel path longer than the tag", count_at + 3 + 2 + 6 + 4 + 4 + 1, {0x7F, 0xFF}},
        {"more enchantments than the tag holds",
         count_at + 3 + 2 + 6 + 4 + 4 + 1 + 2 + 8,
         {0x7F, 0xFF}},
    };
    for (const auto& c : cases)
    {
        bytes bad = six;
        std::copy(c.value.begin(), c.value.end(), bad.begin() + c.at);
        EXPECT_FALSE(read_monsters(bad, 16)) << c.what;
        expect_sound_level();
    }
    // The untouched body is still accepted, so the refusals above were due to the changed bytes.
    EXPECT_TRUE(read_monsters(six, 16));

    // Tag 8 runs to the last slot in use, here the first.
    place(0, MONS_GOBLIN, coord_def(5, 5));
    const bytes eight = tag_body(write_level_attitude_tag);
    ASSERT_EQ(5u, eight.size());
    // Offset 0 is the slot count, 2 the attitude and 3 the foe. The accepted foes have a gap: 349
    // is the last slot and 350 is refused, 351 stands for none and 352 for the player, and 353 is
    // refused again.
    const struct
    {
        const char* what;
        size_t at;
        bytes value;
        bool ok;
    } attitude_cases[] = {
        {"351 slots", 0, {0x01, 0x5F}, false},
        {"no slots", 0, {0x00, 0x00}, true},
        {"friendly", 2, {3}, true},
        {"attitude past the list", 2, {4}, false},
        {"negative attitude", 2, {0xFF}, false},
        {"last monster as foe", 3, {0x01, 0x5D}, true},
        {"foe 350", 3, {0x01, 0x5E}, false},
        {"no foe", 3, {0x01, 0x5F}, true},
        {"the player as foe", 3, {0x01, 0x60}, true},
        {"foe past the player", 3, {0x01, 0x61}, false},
        {"negative foe", 3, {0xFF, 0xFF}, false},
    };
    for (const auto& c : attitude_cases)
    {
        bytes bad = eight;
        std::copy(c.value.begin(), c.value.end(), bad.begin() + c.at);
        EXPECT_EQ(c.ok, read_attitudes(bad)) << c.what;
    }
}

// Cut short anywhere, or filled with noise, a tag body is either read or
// refused, and the level stays sound.
// The reader of bytes in memory, which takes the fixed parts of a record
// whole, and the reader of a file, number by number, leave the same
// monsters and grid from a whole body, from one cut short at every byte and
// from damaged ones.
TEST_F(MonsterTags, MemoryAndFileReadersLeaveTheSameMonsters)
{
    // Between them the monsters carry everything that varies in length: a path, two enchantments,
    // a ghost part and a name. Cuts and noise thus also fall where the memory reader has to change
    // from fixed parts to counted ones.
    place(0, MONS_GOBLIN, coord_def(5, 5)).travel_path = {coord_def(1, 2), coord_def(3, 4)};
    add_enchantment_without_effect(menv[0], monster_enchantment(ENCH_POIS, 2, KC_YOU, 30));
    add_enchantment_without_effect(menv[0], monster_enchantment(ENCH_SLOW, 1, KC_OTHER, 9));
    monster_set_ghost(place(1, MONS_PLAYER_GHOST, coord_def(6, 5)), sample_ghost("Wendel"));
    monsters& hydra = place(3, MONS_HYDRA, coord_def(7, 5));
    hydra.given_name = "Hy";
    hydra.inv[4] = 17;
    hydra.patrol_point = coord_def(-2, 300);
    place(9, MONS_ORC, coord_def(8, 6)).target = coord_def(20, 30);
    const bytes body = tag_body(write_level_monsters_tag);

    auto read_from = [](const bytes& b, bool from_file)
    {
        clear_level();
        bool read;
        if (from_file)
        {
            FILE* f = file_with(b);
            tag_reader r(f);
            read_level_monsters_tag(r, SAVE_VERSION_MINOR);
            fclose(f);
            // The verdict is compared along with the state, because a reader could refuse a body
            // and still leave the same monsters as one that accepts it.
            read = !r.damaged();
        }
        else
            read = read_monsters(b);
        // The monsters the level holds (a refused record is reset) and the
        // grid.
        bytes state = tag_body(write_level_monsters_tag);
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                state.push_back(static_cast<unsigned char>(mgrd[x][y] & 0xFF));
        return std::make_pair(read, state);
    };
    std::vector<bytes> bodies;
    // The cut runs up to and including the full size, so bodies 0 to body.size() are the prefixes
    // and the last of them is the whole body.
    for (size_t cut = 0; cut <= body.size(); ++cut)
        bodies.emplace_back(body.begin(), body.begin() + cut);
    // A fixed seed gives the same bodies on each run, so a failing body number can be looked up
    // again.
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round)
    {
        bytes noisy = body;
        noisy[rng() % noisy.size()] = static_cast<unsigned char>(rng());
        bodies.push_back(noisy);
    }
    for (size_t i = 0; i < bodies.size(); ++i)
    {
        const auto from_memory = read_from(bodies[i], false);
        if (i <= body.size())
        {
            // Among the prefixes only the whole body may be accepted. For the noisy bodies either
            // verdict is allowed, as a changed byte can leave a valid record; there the two
            // readers only have to agree.
            EXPECT_EQ(i == body.size(), from_memory.first) << "body " << i;
        }
        EXPECT_TRUE(from_memory == read_from(bodies[i], true)) << "body " << i;
    }
}

TEST_F(MonsterTags, TruncatedAndRandomBodiesEndInCleanRefusals)
{
    place(0, MONS_GOBLIN, coord_def(5, 5)).travel_path = {coord_def(1, 2), coord_def(3, 4)};
    add_enchantment(menv[0], monster_enchantment(ENCH_POIS, 2, KC_YOU, 30));
    monster_set_ghost(place(1, MONS_PLAYER_GHOST, coord_def(6, 5)), sample_ghost("Wendel"));
    // A free slot with a name makes a longer record than a blank one, so the old form is also cut
    // in the middle of a free slot. The new form leaves this slot out.
    menv[2].given_name = "free";
    place(3, MONS_HYDRA, coord_def(7, 5)).given_name = "Hy";

    // A body of the first four slots of the old form keeps the cuts cheap.
    const bytes sparse = tag_body(write_level_monsters_tag);
    bytes body = every_slot_body();
    const size_t count_at = 1 + 2 * MAX_LEVEL_MONSTER_TYPES;
    // The slot count drops from 350 to 4. The body is then cut behind the fourth record, since its
    // length has to fit the new count.
    body[count_at] = 0;
    body[count_at + 1] = 4;
    size_t four = count_at + 3;
    for (int i = 0; i < 4; ++i)
        four += monster_bytes(menv[i]).size();
    body.resize(four);
    ASSERT_TRUE(read_monsters(body, 16));
    expect_sound_level();
    ASSERT_TRUE(read_monsters(sparse));
    expect_sound_level();

    for (size_t cut = 0; cut < body.size(); ++cut)
    {
        clear_level();
        EXPECT_FALSE(read_monsters(bytes(body.begin(), body.begin() + cut), 16))
            << "cut at " << cut;
        expect_sound_level();
    }
    for (size_t cut = 0; cut < sparse.size(); ++cut)
    {
        clear_level();
        EXPECT_FALSE(read_monsters(bytes(sparse.begin(), sparse.begin() + cut)))
            << "cut at " << cut;
        expect_sound_level();
    }
    const bytes eight = tag_body(write_level_attitude_tag);
    for (size_t cut = 0; cut < eight.size(); cut += 7)
        EXPECT_FALSE(read_attitudes(bytes(eight.begin(), eight.begin() + cut))) << "cut at " << cut;

    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round)
    {
        bytes noisy = body;
        const int flips = 1 + rng() % 6;
        for (int i = 0; i < flips; ++i)
            noisy[rng() % noisy.size()] = static_cast<unsigned char>(rng());
        // Tag 4 empties the grid before every read of tag 6.
        clear_level();
        read_monsters(noisy);
        expect_sound_level();
        clear_level();
        // From 0 to 399 bytes of pure noise. The verdict is ignored, as chance may produce
        // something valid; what counts is that the reader returns and the level is sound. The same
        // bytes then go through the attitude reader, which only has to get through them without
        // crashing.
        bytes noise(rng() % 400);
        for (unsigned char& b : noise)
            b = static_cast<unsigned char>(rng());
        read_monsters(noise);
        expect_sound_level();
        read_attitudes(noise);
    }
}
