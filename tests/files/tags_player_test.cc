// The player tag: its byte layout, exact round trips (also from an older
// minor version), the save dates, the dungeon scripts' hooks and damaged
// input.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <lua.hpp>

#include "config/ylua.h"
#include "files/item_tags.h"
#include "files/tag_file.h"
#include "files/tags_dungeon.h"
#include "files/tags_player.h"
#include "files/transit_tags.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "levelgen/luadgn.h"
#include "magic/spl-util.h"
#include "player/player.h"
#include "player/quiver.h"
#include "temp_files.h"
#include "world/branch.h"
#include "world/place.h"

// Checks the player tag against the global player record: a known character is set up, written to
// a byte buffer, read back into a reset record, and written again so that the two buffers can be
// compared. A table of offsets, good for that one sample character, lets the layout and damage
// tests address single counts and values inside the buffer. Other tests go through a whole
// temporary file with its version check and the registered tags, or define dungeon script hooks
// and time zones, which their fixtures restore afterwards. The record, the Lua interpreter and the
// message history are shared by the tests, so each test sets up what it relies on before it writes
// or reads.
typedef std::vector<unsigned char> bytes;

namespace
{
// Every field that tag 1 carries set away from its default.
void populate_player()
{
    // Only assigns and does not reset first: what is not named here, such as the inventory or
    // other mutations, keeps what it held. The lengths of the name, the title and the portal texts
    // feed the offset table below, so a longer string here shifts every later offset.
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Bo");
    snprintf(you.class_name, sizeof(you.class_name), "%s", "Fi");
    you.religion = static_cast<god_type>(3);
    you.piety = 200;
    you.rotting = 4;
    you.glyph = '@';
    you.glyph_colour = 11;
    you.pet_target = 17;
    you.max_experience_level = 9;
    you.branch = BRANCH_LAIR;
    you.game_direction = 2;
    you.entered_zot = true;
    you.your_level = 12;
    you.is_undead = US_SEMI_UNDEAD;
    you.wield_effect = 50;
    you.berserk_penalty = -1;
    you.sage_skill = static_cast<skill_type>(7);
    // Too large for two bytes, so the round trip shows that the bonus is stored in four.
    you.sage_bonus_percent = 70000;
    you.level_type = LEVEL_PORTAL_VAULT;
    you.level_type_name = "Sewer";
    you.level_type_name_abbrev = "Sew";
    you.level_type_origin = "a grate";
    you.level_type_tag = "sewer";
    you.level_type_ext = "sew";
    you.entry_cause = 5;
    you.entry_cause_god = static_cast<god_type>(6);
    you.periodic_countdown = 199;
    you.disease = 30;
    you.species = static_cast<species_type>(12);
    you.hp = 345;
    you.nutrition = 11000;
    // Slots 0, 3, 6 and 9 are empty (-1) and the rest hold eq + 20, so slot 1 holds 21. All stay
    // below 52, the first inventory index the reader refuses.
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
        you.equip[eq] = static_cast<int8_t>(eq % 3 == 0 ? -1 : eq + 20);
    you.mp = 40;
    you.mp_max = 44;
    you.stat_str = 18;
    you.stat_int = -2;
    you.stat_dex = 7;
    you.hp_regen_fraction = 200;
    you.mp_regen_fraction = 33;
    you.experience = 1234567;
    you.gold = 999;
    you.job = static_cast<job_type>(5);
    you.experience_level = 14;
    you.exp_pool = 800;
    you.stat_str_max = 20;
    you.stat_int_max = 9;
    you.stat_dex_max = 8;
    you.hp_rot_offset = 4990;
    you.hp_gain_offset = 5012;
    you.mp_drain_offset = 4998;
    you.mp_gain_offset = 5003;
    you.position = coord_def(33, 44);
    you.burden = 1200;
    for (int i = 0; i < 8; ++i)
        you.spells[i] = static_cast<spell_type>(i + 10);
    you.spell_count = 8;
    // The first and the last letter are used, and 24 is the last of the 25 spell slots, so both
    // ends of the letter table are covered.
    you.spell_letter_slots[0] = 3;
    you.spell_letter_slots[51] = 24;
    you.ability_slots[1] = 250;
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
    {
        // The remainder keeps levels within 0 to 27, as the reader refuses 28. Points reach 49000
        // for the last skill, more than a signed short holds.
        you.skills[sk] = static_cast<unsigned char>(sk % 28);
        you.skill_training[sk] = sk % 2 == 0;
        you.skill_points[sk] = sk * 1000;
        you.skill_order[sk] = static_cast<unsigned char>(sk);
    }
    for (int i = 0; i < NUM_DURATIONS; ++i)
        you.duration[i] = i * 3;
    // Negative values show that attributes keep their sign.
    for (int i = 0; i < NUM_ATTRIBUTES; ++i)
        you.attribute[i] = -i;
    for (int i = 0; i < NUM_SACRIFICE_CLASSES; ++i)
        you.sacrificed_by_class[i] = i * 100;
    // The innate part may not exceed the whole level, so 2 goes with 3 here.
    you.mutations[MUT_CLAWS] = 3;
    you.innate_levels[MUT_CLAWS] = 2;
    you.mutations[MUT_PATTERNED_SCALES] = 1;
    for (int i = 0; i < MAX_NUM_GODS; ++i)
    {
        you.penance[i] = static_cast<unsigned char>(i);
        you.times_worshipped[i] = static_cast<unsigned char>(i + 1);
        you.num_gifts[i] = static_cast<short>(i * 7);
    }
    you.gift_timeout = 12;
    you.base_view_radius = 8;
    you.view_radius = 6;
    you.hell_exit_depth = 15;
    // A quarter has an exact binary form, so the value can be compared for equality after the
    // round trip.
    you.elapsed_time = 1234567.25;
    you.wizard = true;
    you.birth_time = 1250000000;
    you.real_time = -1; // not counted, so a second write gives the same bytes
    you.num_turns = 54321;
    you.contamination = 250;
    you.entry_stair = DNGN_UNSEEN;
    you.entering_level = true;
    you.mesmerisers = {4, 300};
    you.piety_bank = 9;
    you.quiver->m_last_used_type = AMMO_SLING;
    you.quiver->m_last_used_of_type[AMMO_SLING].base_type = OBJ_MISSILES;
    you.quiver->m_last_used_of_type[AMMO_SLING].quantity = 1;
    you.friendly_pickup = 2;
}

// Writing is not free of side effects: unless the real time is -1, it adds the time played to the
// record and moves the start of play. Tests that compare two writes therefore depend on the -1 set
// by the sample.
bytes write_tag_body()
{
    bytes buf;
    tag_writer th(&buf);
    write_player_tag(th);
    return buf;
}

// Reads a body into a fresh record; false when the reader was damaged.
bool read_tag_body(const bytes& buf, int minor = 16)
{
    // The reset keeps values from before the write from passing as values that were read. A field
    // the body does not carry shows its default afterwards.
    reset_player();
    tag_reader th(&buf);
    read_player_tag(th, minor);
    return !th.damaged();
}

// Offsets of the counts in the body of the sample above (name and job title
// two characters each, the five portal texts as written).
const size_t PORTAL_TEXTS = 5 + 3 + 7 + 5 + 3;
// The 45 bytes are all those before the equipment count except the portal texts' characters: 26 up
// to the level type, five two-byte text lengths and 9 more. With 23 characters of text the count
// stands at 68.
const size_t EQUIP_COUNT = 45 + PORTAL_TEXTS;
const size_t POSITION = EQUIP_COUNT + 45;
const size_t SPELL_COUNT = POSITION + 10;
// One count byte and 25 one-byte spells make 26.
const size_t SPELL_LETTERS = SPELL_COUNT + 26;
const size_t ABILITY_LETTERS = SPELL_LETTERS + 53;
// Ability letters take two bytes each, unlike spell letters: 1 + 52 x 2 = 105.
const size_t SKILL_COUNT = ABILITY_LETTERS + 105;
// Each skill takes seven bytes, for the level, the training flag, four of points and the order: 1
// + 50 x 7 = 351.
const size_t DURATION_COUNT = SKILL_COUNT + 351;
// A count byte and 57 four-byte durations: 1 + 57 x 4 = 229. Adding a duration changes this stride
// and shifts every offset after it.
const size_t ATTRIBUTE_COUNT = DURATION_COUNT + 229;
const size_t EMPTY_LIST = ATTRIBUTE_COUNT + 97;
const size_t SACRIFICE_COUNT = EMPTY_LIST + 1;
const size_t MUTATION_COUNT = SACRIFICE_COUNT + 69;
// The mutation count is a short, then each mutation has a byte for its level and one for its
// innate part: 2 + 87 x 2 = 176.
const size_t PENANCE_COUNT = MUTATION_COUNT + 176;
const size_t GOD_COUNT = PENANCE_COUNT + 22;
// The first 22 skip the worship counts with their count byte and the 42 skip 21 gifts of two bytes
// each. The rest are the single fields between the gifts and the mesmerisers.
const size_t MESMERISER_COUNT = GOD_COUNT + 22 + 42 + 1 + 2 + 1 + 4 + 1 + 17 + 4 + 4 + 2 + 2 + 1;
} // namespace

// Fixes the format byte by byte. A round trip alone would still pass if the writer and the reader
// changed in step, while older files would no longer read.
TEST(PlayerTag, LayoutOfTheSample)
{
    populate_player();
    const bytes buf = write_tag_body();

    // Numbers are stored high byte first and texts after a two-byte length, so 70000 is 00 01 11
    // 70 and -1 in one byte is FF. The array stops inside the portal texts, after the first one.
    const bytes head = {
        0x00,
        0x02,
        'B',
        'o', // name
        3,
        200,
        4,
        '@',
        11, // religion, piety, rotting, glyph, colour
        0x00,
        17, // pet target
        9,
        BRANCH_LAIR,
        2,
        1, // highest level, branch, direction, Zot gate
        12,
        US_SEMI_UNDEAD,
        50,
        0xFF, // depth, undead, wield effect, berserk
        0x00,
        7, // sage skill
        0x00,
        0x01,
        0x11,
        0x70, // sage bonus 70000
        LEVEL_PORTAL_VAULT,
        0x00,
        5,
        'S',
        'e',
        'w',
        'e',
        'r',
    };
    // The size must be known to exceed the head before a range of that length is taken from the
    // buffer.
    ASSERT_GT(buf.size(), head.size());
    EXPECT_EQ(bytes(buf.begin(), buf.begin() + head.size()), head);

    // Each count stands where the table puts it, with the writer's value.
    EXPECT_EQ(buf[EQUIP_COUNT], NUM_EQUIP);
    EXPECT_EQ(buf[EQUIP_COUNT + 1], 0xFF); // equipment slot 0 is empty
    EXPECT_EQ(buf[EQUIP_COUNT + 2], 21);
    // The regeneration counter as a byte and then as a short of 100 times.
    EXPECT_EQ(buf[EQUIP_COUNT + 16], 200);
    // 200 x 100 = 20000, which is 78 x 256 + 32, so the two bytes are 78 and 32.
    EXPECT_EQ(buf[EQUIP_COUNT + 18], 20000 >> 8);
    EXPECT_EQ(buf[EQUIP_COUNT + 19], 20000 & 0xFF);
    EXPECT_EQ(bytes(buf.begin() + POSITION, buf.begin() + POSITION + 4),
              (bytes{0x00, 33, 0x00, 44}));
    EXPECT_EQ(buf[SPELL_COUNT], MAX_KNOWN_SPELLS);
    EXPECT_EQ(buf[SPELL_LETTERS], NUM_LETTER_SLOTS);
    EXPECT_EQ(buf[ABILITY_LETTERS], NUM_LETTER_SLOTS);
    EXPECT_EQ(buf[SKILL_COUNT], NUM_SKILLS);
    EXPECT_EQ(buf[DURATION_COUNT], NUM_DURATIONS);
    EXPECT_EQ(buf[ATTRIBUTE_COUNT], NUM_ATTRIBUTES);
    EXPECT_EQ(buf[EMPTY_LIST], 0);
    EXPECT_EQ(buf[SACRIFICE_COUNT], NUM_SACRIFICE_CLASSES);
    // The mutation count is two bytes wide, so its high byte is zero and the number itself stands
    // in the next one.
    EXPECT_EQ(buf[MUTATION_COUNT], 0);
    EXPECT_EQ(buf[MUTATION_COUNT + 1], NUM_MUTATIONS);
    EXPECT_EQ(buf[PENANCE_COUNT], MAX_NUM_GODS);
    EXPECT_EQ(buf[GOD_COUNT], MAX_NUM_GODS);
    // Two mesmerisers, each a short: 300 needs more than a byte.
    EXPECT_EQ(bytes(buf.begin() + MESMERISER_COUNT, buf.begin() + MESMERISER_COUNT + 5),
              (bytes{2, 0x00, 4, 0x01, 0x2C}));
    EXPECT_EQ(buf[MESMERISER_COUNT + 6], 0xB0); // the quiver's cookie
    EXPECT_EQ(buf[MESMERISER_COUNT + 7], 0x15);

    // The stamp and the revision end the tag.
    const std::string stamp = version_stamp_text();
    // Counted from the end: four bytes of revision, the stamp's characters and the two bytes of
    // its length. The text itself starts two bytes after this position.
    const size_t stamp_at = buf.size() - 4 - stamp.size() - 2;
    EXPECT_EQ(std::string(buf.begin() + stamp_at + 2, buf.end() - 4), stamp);
    EXPECT_EQ(stamp.rfind("SVN:", 0), 0u);
    // Only the low two of the four revision bytes are put together, which is enough for revisions
    // below 65536.
    const int revision = (buf[buf.size() - 2] << 8) | buf[buf.size() - 1];
    EXPECT_EQ(revision, highest_revision());
}

TEST(PlayerTag, RoundTripsFieldByField)
{
    populate_player();
    // The copy is taken before the read, which resets and refills the global record.
    const player before = you;
    const bytes buf = write_tag_body();
    ASSERT_TRUE(read_tag_body(buf));

    EXPECT_STREQ(you.your_name, "Bo");
    EXPECT_STREQ(you.class_name, "Fi");
    EXPECT_EQ(you.position, coord_def(33, 44));
    EXPECT_EQ(you.hp_regen_fraction, 200);
    EXPECT_EQ(you.elapsed_time, 1234567.25);
    EXPECT_EQ(you.spell_count, 8);
    EXPECT_EQ(you.mesmerisers, before.mesmerisers);
    EXPECT_EQ(you.birth_time, before.birth_time);
    EXPECT_EQ(you.level_type_ext, "sew");
    EXPECT_EQ(you.innate_levels[MUT_CLAWS], 2);
    EXPECT_EQ(you.num_gifts[20], 140);
    EXPECT_EQ(you.quiver->m_last_used_type, AMMO_SLING);
    EXPECT_EQ(you.quiver->m_last_used_of_type[AMMO_SLING].base_type, OBJ_MISSILES);
    // The total counts the real skills, 0..39: 1000 x (0 + 1 + ... + 39).
    EXPECT_EQ(you.total_skill_points, 780000);
    EXPECT_EQ(you.lava_in_sight, -1);
    EXPECT_TRUE(you.entered_zot);

    // Every field the tag holds came back: writing again gives the same
    // bytes.
    EXPECT_EQ(write_tag_body(), buf);
}

// A character of every job, species and god reads back: the reader's own
// bounds (it counts the jobs apart from the enum) take in every kind the
// game has.
TEST(PlayerTag, EveryJobSpeciesAndGodReadsBack)
{
    // Starts from the full sample each time, so that one value alone differs between runs. The
    // second write catches a value that the reader accepts but changes. The setters capture
    // nothing, which lets them convert to plain function pointers.
    const auto reads_back = [](void (*set)(int), int value)
    {
        populate_player();
        set(value);
        const bytes buf = write_tag_body();
        return read_tag_body(buf) && write_tag_body() == buf;
    };
    for (int job = 0; job < NUM_JOBS; ++job)
        EXPECT_TRUE(reads_back([](int v) { you.job = static_cast<job_type>(v); }, job))
            << "job " << job;
    for (int species = SP_HUMAN; species < NUM_SPECIES; ++species)
        EXPECT_TRUE(reads_back([](int v) { you.species = static_cast<species_type>(v); }, species))
            << "species " << species;
    for (int god = GOD_NO_GOD; god < NUM_GODS; ++god)
        EXPECT_TRUE(reads_back([](int v) { you.religion = static_cast<god_type>(v); }, god))
            << "god " << god;
}

// A minor-15 file has no Zot gate byte; everything after it comes one byte
// earlier, and the flag keeps the value it had.
TEST(PlayerTag, ReadsMinorVersion15)
{
    // The older body is made from the current one by cutting out a single byte, so it differs from
    // a minor-16 body in nothing else.
    populate_player();
    const bytes v16 = write_tag_body();
    bytes v15 = v16;
    // The name takes 4 bytes, religion to colour 5, the pet target 2, and highest level, branch
    // and direction 3, so the gate is at offset 14.
    const size_t zot_gate = 4 + 5 + 2 + 3;
    ASSERT_EQ(v15[zot_gate], 1);
    v15.erase(v15.begin() + zot_gate);

    ASSERT_TRUE(read_tag_body(v15, 15));
    // The flag is false because the record was reset before reading. The depth is the byte right
    // after the gate, so 12 shows that the reader did not skip a byte for it.
    EXPECT_FALSE(you.entered_zot);
    EXPECT_EQ(you.your_level, 12);
    // With the one flag the old body lacks put back, the record must write the same bytes as
    // before.
    you.entered_zot = true;
    EXPECT_EQ(write_tag_body(), v16);
}

// The sample's own count of 8 is left in place on purpose of contrast: two filled slots, with four
// empty ones between them, must give 2.
TEST(PlayerTag, SpellCountCountsFilledSlots)
{
    populate_player();
    you.spells.init(SPELL_NO_SPELL);
    you.spells[0] = static_cast<spell_type>(3);
    you.spells[5] = static_cast<spell_type>(9);
    ASSERT_TRUE(read_tag_body(write_tag_body()));
    EXPECT_EQ(you.spell_count, 2);
}

// The name and title buffers hold 29 characters, which survive whole.
TEST(PlayerTag, FullNameBuffersSurvive)
{
    populate_player();
    const std::string name(PLAYER_NAME_SIZE - 1, 'n');
    const std::string title(PLAYER_NAME_SIZE - 1, 't');
    // Copies the 29 characters and the terminator that c_str() supplies, filling the buffer to its
    // last byte.
    memcpy(you.your_name, name.c_str(), PLAYER_NAME_SIZE);
    memcpy(you.class_name, title.c_str(), PLAYER_NAME_SIZE);
    ASSERT_TRUE(read_tag_body(write_tag_body()));
    EXPECT_EQ(std::string(you.your_name), name);
    EXPECT_EQ(std::string(you.class_name), title);
}

// The play time since the last start is added on each write, up to 300 seconds: 1000 seconds have
// passed, so 1000 becomes 1300 and the start moves to the present. A real time of -1 means not
// counted, and then neither field changes.
TEST(PlayerTag, RealTimeCountsAtMostFiveMinutes)
{
    populate_player();
    const int32_t now = static_cast<int32_t>(time(nullptr));
    you.real_time = 1000;
    you.play_start_time = now - 1000;
    write_tag_body();
    EXPECT_EQ(you.real_time, 1300);
    EXPECT_GE(you.play_start_time, now);

    you.real_time = -1;
    you.play_start_time = now - 1000;
    write_tag_body();
    EXPECT_EQ(you.real_time, -1);
    EXPECT_EQ(you.play_start_time, now - 1000);
}

namespace
{
// Sets the time zone for one test and puts the old one back.
class TimeZoneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The value is copied into a string because a later setenv may invalidate the pointer. The
        // flag tells an unset variable from an empty one.
        const char* tz = getenv("TZ");
        had_tz = tz != nullptr;
        if (tz)
            old_tz = tz;
    }
    void TearDown() override
    {
        if (had_tz)
            setenv("TZ", old_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Changing the variable is not enough by itself; tzset makes the C library take up the new
    // zone.
    void use(const char* tz)
    {
        setenv("TZ", tz, 1);
        tzset();
    }
    bool had_tz = false;
    std::string old_tz;
};
} // namespace

// The month has two digits counted from 00, so January gives 2009 00 03 and July gives 06. Times
// of zero or less are written as an empty text, which reads back as 0.
TEST_F(TimeZoneTest, SaveDatesCountMonthsFromZero)
{
    use("UTC0");
    // 3 January 2009, 14:20:05 UTC.
    EXPECT_EQ(format_save_date(1230992405), "20090003142005S");
    EXPECT_EQ(parse_save_date("20090003142005S"), 1230992405);
    EXPECT_EQ(format_save_date(0), "");
    EXPECT_EQ(format_save_date(-5), "");
    EXPECT_EQ(parse_save_date(""), 0);
    // Only the four digits asked for are read, as decimal in spite of the leading zero.
    EXPECT_EQ(decimal_digits_value("0427x", 4), 427);

    // With daylight saving time the text ends in D and still reads back.
    use("EST5EDT,M3.2.0,M11.1.0");
    // Daylight saving puts this zone four hours behind UTC, so 14:20:05 becomes 10:20:05. The
    // final D lets the same moment be found again.
    const time_t summer = 1246630805; // 3 July 2009, 14:20:05 UTC
    const std::string text = format_save_date(summer);
    EXPECT_EQ(text, "20090603102005D");
    EXPECT_EQ(parse_save_date(text.c_str()), summer);
}

namespace
{
// Defines the two hooks in the dungeon interpreter for one test.
class LuaHookTest : public testing::Test
{
protected:
    // The game's own hooks are put back afterwards.
    void SetUp() override
    {
        // The interpreter must be set up before its globals can be read. The table keeps both
        // hooks inside Lua, and a hook that was not defined comes back as nil.
        init_dungeon_lua();
        dungeon_lua.lua_execstring("hook_test_saved = { dgn_save_data, dgn_load_data }", "test");
    }
    void TearDown() override
    {
        // Clears the messages that a failing hook leaves. Removing hook_value matters as well,
        // since another test takes nil as proof that no load hook ran.
        clear_message_history();
        dungeon_lua.lua_execstring("dgn_save_data, dgn_load_data = hook_test_saved[1], "
                                   "hook_test_saved[2] hook_test_saved = nil hook_value = nil",
                                   "test");
    }
};
} // namespace

// The load hook stores what it reads in a global, the only trace the test can look up from C++.
TEST_F(LuaHookTest, HooksKeepTheirDataAcrossASave)
{
    ASSERT_EQ(0, dungeon_lua.lua_execstring(
                     "function dgn_save_data(th) file.marshall(th, 77) end\n"
                     "function dgn_load_data(th) hook_value = file.unmarshall_number(th) end",
                     "test"));
    populate_player();
    const bytes with_hooks = write_tag_body();
    ASSERT_TRUE(read_tag_body(with_hooks));
    lua_State* ls = dungeon_lua.lua_state();
    lua_getglobal(ls, "hook_value");
    EXPECT_EQ(lua_tonumber(ls, -1), 77);
    // lua_getglobal pushed the value, so it is popped to leave the shared interpreter's stack
    // balanced.
    lua_pop(ls, 1);

    // Without the hooks the four bytes are not there.
    dungeon_lua.lua_execstring("dgn_save_data = nil dgn_load_data = nil", "test");
    populate_player();
    EXPECT_EQ(write_tag_body().size() + 4, with_hooks.size());
}

// Listing saved characters reads each summary without running the dungeon
// scripts' hook: a new game does not inherit the listed game's data.
TEST_F(LuaHookTest, ASaveSummaryRunsNoHook)
{
    // The tag kinds are registered before the file is written or read.
    register_player_tag();
    register_item_tags();
    register_dungeon_tag();
    register_transit_tag();
    ASSERT_EQ(0, dungeon_lua.lua_execstring(
                     "function dgn_save_data(th) file.marshall(th, 77) end\n"
                     "function dgn_load_data(th) hook_value = file.unmarshall_number(th) end",
                     "test"));
    populate_player();
    FILE* file = test_tmpfile();
    ASSERT_NE(file, nullptr);
    write_tag_file(file, TAGTYPE_PLAYER, false);
    rewind(file);
    unsigned char major, minor;
    // Reads the version bytes, which precede the tags, and so must come between the rewind and
    // read_tags. It also yields the minor version that read_tags needs.
    ASSERT_TRUE(check_save_version(file, major, minor, nullptr));
    std::string reason;
    // The file was written as a full player file but is read as a name summary. The name must
    // arrive although the load hook stays unused.
    EXPECT_TRUE(read_tags(file, TAGTYPE_PLAYER_NAME, minor, &reason)) << reason;
    EXPECT_STREQ(you.your_name, "Bo");
    fclose(file);
    lua_State* ls = dungeon_lua.lua_state();
    lua_getglobal(ls, "hook_value");
    EXPECT_TRUE(lua_isnil(ls, -1));
    lua_pop(ls, 1);
}

TEST_F(LuaHookTest, AFailingHookIsReportedAndTheSaveGoesOn)
{
    ASSERT_EQ(0, dungeon_lua.lua_execstring("function dgn_save_data(th) error('no room') end\n"
                                            "function dgn_load_data(th) error('no data') end",
                                            "test"));
    yorel_state.io_inited = true; // messages go to the history
    populate_player();
    const int first = next_message_slot();
    const bytes buf = write_tag_body();
    ASSERT_TRUE(read_tag_body(buf));
    flush_pending_message();
    // One message from the write and one from the read. Neither error stops the tag: the body is
    // still accepted and the name comes back.
    ASSERT_EQ(next_message_slot(), first + 2);
    EXPECT_EQ(stored_message(first).text, "Failed to save Lua data: [string \"test\"]:1: no room");
    EXPECT_EQ(stored_message(first).channel, MSGCH_ERROR);
    EXPECT_EQ(stored_message(first + 1).text,
              "Failed to load Lua persist table: [string \"test\"]:2: no data");
    EXPECT_STREQ(you.your_name, "Bo");
}

// Counts beyond their arrays and values out of range refuse the tag, and so
// does every truncated body.
TEST(PlayerTag, DamagedBodiesAreRefused)
{
    populate_player();
    const bytes good = write_tag_body();
    // The untouched body must read first; otherwise the refusals below would prove nothing about
    // the changed bytes.
    ASSERT_TRUE(read_tag_body(good));

    // Each case overwrites one byte of a good body. The counts are one more than their arrays
    // hold, such as 51 for 50 skills, and the map's outermost rows and columns are refused too,
    // which leaves x 1 to 78 and y 1 to 68.
    const struct
    {
        const char* what;
        size_t at;
        unsigned char value;
    } cases[] = {
        {"the god past the gods", 4, NUM_GODS},
        {"the branch past the branches", 12, NUM_BRANCHES},
        {"direction 3", 13, 3},
        {"pet target 400", 9, 0x01},
        {"11 equipment slots", EQUIP_COUNT, 11},
        {"equipment slot 52", EQUIP_COUNT + 2, 52},
        {"x 80", POSITION + 1, 80},
        {"y 70", POSITION + 3, 70},
        {"x 0, on the edge", POSITION + 1, 0},
        {"x 79, on the edge", POSITION + 1, 79},
        {"y 0, on the edge", POSITION + 3, 0},
        {"y 69, on the edge", POSITION + 3, 69},
        {"26 spells", SPELL_COUNT, 26},
        {"the spell past the spells", SPELL_COUNT + 1, NUM_SPELLS},
        {"spell 165, which has no row", SPELL_COUNT + 1, 165},
        {"53 spell letters", SPELL_LETTERS, 53},
        {"53 ability letters", ABILITY_LETTERS, 53},
        {"51 skills", SKILL_COUNT, 51},
        {"skill level 28", SKILL_COUNT + 1, 28},
        {"58 durations", DURATION_COUNT, 58},
        {"25 attributes", ATTRIBUTE_COUNT, 25},
        {"a non-empty list", EMPTY_LIST, 1},
        {"18 item classes", SACRIFICE_COUNT, 18},
        {"88 mutations", MUTATION_COUNT + 1, 88},
        {"mutation level 4", MUTATION_COUNT + 2, 4},
        {"innate above the level", MUTATION_COUNT + 2 + 2 * MUT_CLAWS + 1, 4},
        {"beak level 2", MUTATION_COUNT + 2 + 2 * MUT_BEAK, 2},
        {"strength level 15", MUTATION_COUNT + 2 + 2 * MUT_STRONG, 15},
        {"22 gods of penance", PENANCE_COUNT, 22},
        {"22 gods worshipped", GOD_COUNT, 22},
        {"mesmeriser 350", MESMERISER_COUNT + 3, 0x01},
        {"a wrong quiver cookie", MESMERISER_COUNT + 6, 0},
    };
    for (const auto& c : cases)
    {
        bytes bad = good;
        ASSERT_LT(c.at, bad.size()) << c.what;
        bad[c.at] = c.value;
        // Two cases need a second byte as the value is a short: 0x015E is 350 and 0x0190 is 400.
        // They are found by their text, so a change to the text in the table must be made here as
        // well.
        if (std::string(c.what) == "mesmeriser 350")
            bad[c.at + 1] = 0x5E;
        if (std::string(c.what) == "pet target 400")
            bad[c.at + 1] = 0x90;
        EXPECT_FALSE(read_tag_body(bad)) << c.what;
    }

    // Tries each proper prefix, from the empty body to one that lacks just the last byte of the
    // revision.
    for (size_t len = 0; len < good.size(); ++len)
        EXPECT_FALSE(read_tag_body(bytes(good.begin(), good.begin() + len))) << len;
}

// Each mutation is held to its own row's highest level.
TEST(PlayerTag, MutationLevelsUpToTheirRowsMaximumRead)
{
    // The counterpart to the refused levels: strength takes 14 but not 15, and the beak 1 but not
    // 2, so no single limit could serve for both.
    populate_player();
    you.mutations[MUT_STRONG] = 14;
    you.innate_levels[MUT_STRONG] = 14;
    you.mutations[MUT_BEAK] = 1;
    const bytes good = write_tag_body();
    you.mutations.init(0);
    you.innate_levels.init(0);
    ASSERT_TRUE(read_tag_body(good));
    EXPECT_EQ(you.mutations[MUT_STRONG], 14);
    EXPECT_EQ(you.innate_levels[MUT_STRONG], 14);
    EXPECT_EQ(you.mutations[MUT_BEAK], 1);
}

// A whole player file as the game writes it: the version bytes, then tags
// 1, 2, 3 and 9 that read back into a fresh game; the saved-character list
// reads tag 1 alone.
// A player file whose place lies outside its branch's depths is damaged:
// level generation works from that depth.
TEST(PlayerFile, APlaceOutsideItsBranchIsRefused)
{
    register_player_tag();
    register_item_tags();
    register_dungeon_tag();
    register_transit_tag();
    // The depth in the record is absolute and starts at 0 for the main dungeon, so a branch's
    // valid places run from its first level's depth to that plus its own depth minus one.
    const int lair = branch_absolute_depth(BRANCH_LAIR, 1);
    const struct
    {
        int branch;
        int level;
        bool accepted;
    } cases[] = {
        {BRANCH_MAIN_DUNGEON, 0, true},
        {BRANCH_MAIN_DUNGEON, branches[BRANCH_MAIN_DUNGEON].depth - 1, true},
        {BRANCH_MAIN_DUNGEON, branches[BRANCH_MAIN_DUNGEON].depth, false},
        {BRANCH_LAIR, lair, true},
        {BRANCH_LAIR, lair - 1, false},
        {BRANCH_LAIR, lair + branches[BRANCH_LAIR].depth, false},
    };
    for (const auto& c : cases)
    {
        populate_player();
        // The sample stands in a portal vault, so the level type is changed to make the branch and
        // depth describe an ordinary dungeon place.
        you.level_type = LEVEL_DUNGEON;
        you.branch = static_cast<branch_type>(c.branch);
        you.your_level = c.level;
        FILE* file = test_tmpfile();
        ASSERT_NE(file, nullptr);
        write_tag_file(file, TAGTYPE_PLAYER, false);
        rewind(file);
        unsigned char major, minor;
        std::string reason;
        ASSERT_TRUE(check_save_version(file, major, minor, &reason)) << reason;
        EXPECT_EQ(c.accepted, read_tags(file, TAGTYPE_PLAYER, minor, &reason))
            << c.branch << " " << c.level;
        fclose(file);
    }
    reset_player();
}

TEST(PlayerFile, WritesAndReadsThePlayerTags)
{
    register_player_tag();
    register_item_tags();
    register_dungeon_tag();
    register_transit_tag();
    populate_player();
    // The inventory and the placed uniques are not part of tag 1, so they show whether the other
    // tags were read.
    you.inv[3].base_type = OBJ_POTIONS;
    you.inv[3].quantity = 2;
    you.inv[3].pos = ITEM_IN_INVENTORY;
    you.inv[3].link = 3;
    you.uniques_placed[100] = true;

    FILE* file = test_tmpfile();
    ASSERT_NE(file, nullptr);
    write_tag_file(file, TAGTYPE_PLAYER, false);

    for (int kind : {TAGTYPE_PLAYER, TAGTYPE_PLAYER_NAME})
    {
        // Both passes read the same file, and the reset between them keeps the first pass's items
        // from showing up in the second.
        rewind(file);
        reset_player();
        unsigned char major, minor;
        std::string reason;
        ASSERT_TRUE(check_save_version(file, major, minor, &reason)) << reason;
        EXPECT_EQ(minor, SAVE_VERSION_MINOR);
        ASSERT_TRUE(read_tags(file, kind, minor, &reason)) << reason;
        EXPECT_STREQ(you.your_name, "Bo");
        // A full read brings back the two potions and the unique. The summary read fills in the
        // name alone of the three, and the others stay at their reset values.
        EXPECT_EQ(you.inv[3].quantity, kind == TAGTYPE_PLAYER ? 2 : 0);
        EXPECT_EQ(you.uniques_placed[100], kind == TAGTYPE_PLAYER);
    }
    fclose(file);
}

// Memorised spells, their letters and the seen-spell flags come back from a
// save as they were learnt.
TEST(PlayerFile, KeepsMemorisedSpellsLettersAndSeenSpells)
{
    register_player_tag();
    register_item_tags();
    register_dungeon_tag();
    register_transit_tag();
    populate_player();
    // Clears the sample's eight spells and its letters, so that learning starts from slot 0 and
    // letter a.
    you.spells.init(SPELL_NO_SPELL);
    you.spell_letter_slots.init(-1);
    you.spell_count = 0;
    add_spell_to_memory(SPELL_MAGIC_DART);
    add_spell_to_memory(SPELL_BLINK);
    add_spell_to_memory(SPELL_SUMMON_WATER_ELEMENTALS);
    // Forgetting the middle spell leaves a hole: slot 1 and letter b become empty while the third
    // spell stays in slot 2 under c.
    forget_spell_slot(1);
    // A second letter for the same slot, so the letters must be saved as their own table and
    // cannot be worked out from the slots.
    you.spell_letter_slots[letter_to_index('Q')] = 2;
    you.spells_seen.init(false);
    you.spells_seen[SPELL_MAGIC_DART] = true;
    you.spells_seen[SPELL_FIRE_STORM] = true;
    const player before = you;

    FILE* file = test_tmpfile();
    ASSERT_NE(file, nullptr);
    write_tag_file(file, TAGTYPE_PLAYER, false);
    rewind(file);
    reset_player();
    unsigned char major, minor;
    std::string reason;
    ASSERT_TRUE(check_save_version(file, major, minor, &reason)) << reason;
    ASSERT_TRUE(read_tags(file, TAGTYPE_PLAYER, minor, &reason)) << reason;
    fclose(file);

    for (int slot = 0; slot < MAX_KNOWN_SPELLS; ++slot)
        EXPECT_EQ(before.spells[slot], you.spells[slot]) << slot;
    for (int letter = 0; letter < NUM_LETTER_SLOTS; ++letter)
        EXPECT_EQ(before.spell_letter_slots[letter], you.spell_letter_slots[letter]) << letter;
    // Two of the three learnt spells remain, and the hole is not counted.
    EXPECT_EQ(2, you.spell_count);
    for (int spell = 0; spell < NUM_SPELLS; ++spell)
        EXPECT_EQ(before.spells_seen[spell], you.spells_seen[spell]) << spell;
    EXPECT_EQ(SPELL_MAGIC_DART, spell_for_letter('a'));
    EXPECT_EQ(SPELL_NO_SPELL, spell_for_letter('b'));
    EXPECT_EQ(SPELL_SUMMON_WATER_ELEMENTALS, spell_for_letter('c'));
    EXPECT_EQ(SPELL_SUMMON_WATER_ELEMENTALS, spell_for_letter('Q'));
    reset_player();
}
