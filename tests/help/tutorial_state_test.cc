// The tutorial's state: the ".tut" side file byte for byte, its truncated
// and garbled forms, the option overrides, the counters, and the small
// queries on monsters, doors and weapons.
#include "help/tutorial.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "monster_fixture.h"
#include "config/options.h"
#include "files/tutorial_tags.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "levelgen/mon_pick.h"
#include "monsters/species.h"
#include "temp_files.h"
#include "travel/travel.h"

namespace
{
using bytes = std::vector<unsigned char>;

// Keeps the options record's tutorial block and the start-up warnings, and
// starts each test outside tutorial mode.
class TutorialState : public MonsterWorldTest
{
protected:
    // The base fixture is set up first, then the two globals are copied before they are cleared,
    // so that TearDown has the earlier values to put back. A default tutorial_state has
    // events_left at 0, which is what counts as being outside the tutorial.
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        saved = options.tutorial;
        saved_errors = yorel_state.startup_errors;
        options.tutorial = tutorial_state();
        yorel_state.startup_errors.clear();
    }
    void TearDown() override
    {
        options.tutorial = saved;
        yorel_state.startup_errors = saved_errors;
        MonsterWorldTest::TearDown();
    }

    // Serialises whatever options.tutorial holds at the moment of the call into memory, so a test
    // sets up that global first and then compares the bytes.
    static bytes written()
    {
        bytes out;
        tag_writer th(&out);
        write_tutorial_chunk(th);
        return out;
    }
    // The counterpart of written(): the result lands in options.tutorial and a warning in
    // yorel_state.startup_errors, so tests look there rather than at a return value.
    static void read_back(const bytes& in)
    {
        tag_reader th(&in);
        read_tutorial_chunk(th);
    }
    // A chunk as the game writes it: the marker, the kind, one byte an event.
    static bytes chunk(int kind, const std::vector<int>& pending)
    {
        // Multi-byte values go high byte first: the marker 9 is 0, 0, 0, 9 and kind 2 is 0, 2.
        bytes out = {0,
                     0,
                     0,
                     9,
                     static_cast<unsigned char>((kind >> 8) & 0xFF),
                     static_cast<unsigned char>(kind & 0xFF)};
        // The flag of event n sits at offset 6 + n, so event 79 is the last of the 86 bytes.
        // Callers must pass events from 0 to 79, as the index below is not checked.
        out.resize(6 + 80, 0);
        for (int event : pending)
            out[6 + event] = 1;
        return out;
    }

    tutorial_state saved;
    std::vector<std::string> saved_errors;
};
} // namespace

TEST_F(TutorialState, TheSideFileRoundTripsByteForByte)
{
    // 30 of the 80 events still pending, kind 2, and counters that are not
    // saved.
    std::vector<int> pending;
    // Picks the even events 0, 2, up to 58; the size check then stops the list at thirty. Event 0
    // is therefore pending and event 1 is not, which the checks after reading rely on.
    for (int event = 0; event < 80; event += 2)
        if (pending.size() < 30)
            pending.push_back(event);
    // A reference to the global, not a copy: it still shows the current state after
    // options.tutorial is reset and read back below.
    tutorial_state& tut = options.tutorial;
    tut.tutorial_kind = 2;
    for (int event : pending)
        tut.event_pending[event] = true;
    tut.event_pending[82] = true; // a spare slot: not saved
    // Differs from the thirty flags set above, so that a count taken from the file could not be
    // mistaken for one rebuilt from the flags.
    tut.events_left = 44;
    tut.melee_count = 7;
    tut.spell_count = 3;

    const bytes file = written();
    // Comparing with bytes built by hand pins the format itself; a round trip alone would also
    // pass if writer and reader shared the same mistake.
    EXPECT_EQ(file, chunk(2, pending));

    // Wiped before the read, so that what is found afterwards can only come from the file.
    options.tutorial = tutorial_state();
    read_back(file);
    EXPECT_EQ(tut.tutorial_kind, 2);
    EXPECT_EQ(tut.events_left, 30) << "rebuilt from the flags, whatever was counted";
    EXPECT_TRUE(tut.event_pending[0]);
    EXPECT_FALSE(tut.event_pending[1]);
    EXPECT_FALSE(tut.event_pending[82]);
    EXPECT_EQ(tut.melee_count, 0u);
    EXPECT_EQ(written(), file);
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    // A character that never was in the tutorial still gets its file, and
    // restores outside tutorial mode.
    options.tutorial = tutorial_state();
    EXPECT_EQ(written(), chunk(0, {}));
    read_back(chunk(0, {}));
    EXPECT_EQ(tut.events_left, 0);
}

TEST_F(TutorialState, OnlyTheByteOneCountsAsPending)
{
    bytes file = chunk(1, {5});
    // Both values are non-zero, so a reader that took any non-zero byte as true would count three
    // events instead of one.
    file[6 + 6] = 2;
    file[6 + 7] = 255;
    read_back(file);
    EXPECT_EQ(options.tutorial.events_left, 1);
    EXPECT_TRUE(options.tutorial.event_pending[5]);
    EXPECT_FALSE(options.tutorial.event_pending[6]);
    EXPECT_FALSE(options.tutorial.event_pending[7]);
    EXPECT_EQ(options.tutorial.tutorial_kind, 1);
}

TEST_F(TutorialState, ADamagedFileIsSkippedWithAWarning)
{
    // Events 0 to 2 are pending here but not in the state set up before each read, so a flag taken
    // over from a rejected file would show.
    const bytes good = chunk(1, {0, 1, 2});
    bytes wrong_marker = good;
    wrong_marker[3] = 8;
    bytes bad_kind = good;
    // Byte 5 is the low byte of the kind, which becomes 3.
    bad_kind[5] = 3;
    bytes negative_kind = good;
    // With the low byte still 1, the kind reads 0xFF01, which is -255 as a signed 16-bit number.
    negative_kind[4] = 0xFF;
    bytes longer = good;
    longer.push_back(0);
    const struct
    {
        const char* what;
        bytes file;
    } cases[] = {
        {"empty", {}},
        {"marker only", bytes(good.begin(), good.begin() + 4)},
        {"one flag short", bytes(good.begin(), good.end() - 1)},
        {"another marker", wrong_marker},
        {"an unknown kind", bad_kind},
        {"a negative kind", negative_kind},
        {"bytes after the flags", longer},
    };
    for (const auto& c : cases)
    {
        // A tutorial game was running before the read.
        options.tutorial = tutorial_state();
        options.tutorial.tutorial_kind = 2;
        options.tutorial.events_left = 5;
        options.tutorial.event_pending[40] = true;
        yorel_state.startup_errors.clear();

        read_back(c.file);
        // A rejected file ends tutorial mode by zeroing events_left alone; the earlier kind and
        // flags stay, and none of the file's own flags are applied.
        EXPECT_EQ(options.tutorial.events_left, 0) << c.what;
        EXPECT_EQ(options.tutorial.tutorial_kind, 2) << c.what;
        EXPECT_TRUE(options.tutorial.event_pending[40]) << c.what;
        EXPECT_FALSE(options.tutorial.event_pending[0]) << c.what;
        // An assertion rather than an expectation, because the next checks index the first
        // warning.
        ASSERT_EQ(yorel_state.startup_errors.size(), 1u) << c.what;
        EXPECT_NE(yorel_state.startup_errors[0].find("tutorial"), std::string::npos);
        EXPECT_NE(yorel_state.startup_errors[0].find(".tut\""), std::string::npos);
    }
}

TEST_F(TutorialState, TheSideFileReadFromDisk)
{
    // The save reader hands over a file reader: its end is found too.
    const bytes good = chunk(0, {79});
    // The lengths are 86, 46 and 87 bytes: whole, cut off among the flags, and one byte too long.
    // The only pending event is 79, the very last byte, so the whole file has to be read to find
    // it.
    for (size_t length : {good.size(), good.size() - 40, good.size() + 1})
    {
        bytes content = good;
        content.resize(length, 1);
        FILE* file = file_with(content);
        options.tutorial = tutorial_state();
        yorel_state.startup_errors.clear();
        tag_reader th(file);
        read_tutorial_chunk(th);
        fclose(file);
        const bool whole = length == good.size();
        EXPECT_EQ(options.tutorial.events_left, whole ? 1 : 0) << length;
        EXPECT_EQ(yorel_state.startup_errors.size(), whole ? 0u : 1u) << length;
    }
}

TEST_F(TutorialState, OptionOverridesOnlyWhileTheTutorialRuns)
{
    // Each option starts at a value the override would change, so an override applied outside the
    // tutorial could not go unnoticed.
    options.delay_message_clear = true;
    options.auto_list = false;
    options.tile_tag_pref = 3;
    tutorial_override_options();
    EXPECT_TRUE(options.delay_message_clear);
    EXPECT_FALSE(options.auto_list);
    EXPECT_EQ(options.tile_tag_pref, 3);

    // A single pending event is enough to switch the overrides on.
    options.tutorial.events_left = 1;
    tutorial_override_options();
    EXPECT_FALSE(options.delay_message_clear);
    EXPECT_TRUE(options.auto_list);
    EXPECT_EQ(options.tile_tag_pref, 1);

    // Resetting the options to their defaults leaves the tutorial alone.
    options.tutorial.melee_count = 4;
    set_default_options(options);
    EXPECT_EQ(options.tutorial.events_left, 1);
    EXPECT_EQ(options.tutorial.melee_count, 4u);
}

TEST_F(TutorialState, CountersCountOnlyInTheTutorial)
{
    uint32_t& counter = options.tutorial.berserk_count;
    count_tutorial_action(counter);
    EXPECT_EQ(counter, 0u);
    options.tutorial.events_left = 80;
    count_tutorial_action(counter);
    count_tutorial_action(counter);
    EXPECT_EQ(counter, 2u);
}

TEST_F(TutorialState, NotableMonsters)
{
    // With these brands off a friendly monster is not highlighted, so the friend check further
    // down depends only on friend_brand being set there.
    options.friend_brand = 0;
    options.stab_brand = 0;
    options.may_stab_brand = 0;

    // A plain type and types native exactly 8 and 7 levels below D:1.
    int unique = -1, plain = -1, eight = -1, seven = -1;
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        if (invalid_monster_class(type) || type == MONS_PLAYER_GHOST)
            continue;
        // Uniques are kept out of the level samples, since they are notable whatever their level
        // and would hide the effect of depth.
        if (mons_type_flag(type, MSF_UNIQUE))
        {
            if (unique < 0)
                unique = type;
            continue;
        }
        const int level = mons_level_for_place(type, current_level_id());
        if (level == 1 && plain < 0)
            plain = type;
        else if (level == 8 && eight < 0)
            eight = type;
        else if (level == 7 && seven < 0)
            seven = type;
    }
    ASSERT_GE(unique, 0);
    ASSERT_GE(plain, 0);
    ASSERT_GE(eight, 0);
    ASSERT_GE(seven, 0);

    const coord_def at(42, 35);
    // Places one monster, asks, then frees both the map cell and the monster slot so that the next
    // call can use the same cell. The answer is taken first because mon refers to the slot being
    // wiped.
    const auto notable = [&](int type, monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_monster(type, at, att);
        const bool result = tutorial_monster_notable(mon);
        mgrd(at) = NON_MONSTER;
        mon = monsters();
        return result;
    };
    EXPECT_TRUE(notable(unique));
    EXPECT_TRUE(notable(MONS_PLAYER_GHOST));
    EXPECT_FALSE(notable(plain));
    EXPECT_TRUE(notable(eight)) << "native at the player's depth plus 8";
    EXPECT_FALSE(notable(seven));
    EXPECT_FALSE(notable(plain, ATT_FRIENDLY));
    options.friend_brand = 2;
    EXPECT_TRUE(notable(plain, ATT_FRIENDLY)) << "a highlighted friend";

    // Off the ordinary dungeon only the first three tests count.
    you.level_type = LEVEL_ABYSS;
    // The same type was notable in the dungeon through its depth alone, so it drops out here while
    // the unique does not.
    EXPECT_FALSE(notable(eight));
    EXPECT_TRUE(notable(unique));
    you.level_type = LEVEL_DUNGEON;
}

TEST_F(TutorialState, SecretDoorsWithinTenCellsOpenUp)
{
    const coord_def p = you.pos();
    // The range is a square, not a circle: this corner is about 14 cells away in a straight line,
    // yet it must open because neither coordinate differs by more than 10.
    const coord_def near_diagonal = p + coord_def(10, 10);
    const coord_def near_straight = p + coord_def(-10, 0);
    const coord_def far = p + coord_def(11, 0);
    for (const coord_def& c : {near_diagonal, near_straight, far})
        grd(c) = DNGN_SECRET_DOOR;
    reveal_nearby_secret_doors();
    EXPECT_EQ(grd(near_diagonal), DNGN_CLOSED_DOOR);
    EXPECT_EQ(grd(near_straight), DNGN_CLOSED_DOOR);
    EXPECT_EQ(grd(far), DNGN_SECRET_DOOR);
}

TEST_F(TutorialState, CuttingAndBluntWeapons)
{
    EXPECT_EQ(count_cutting_weapons_in_pack(), 0);
    EXPECT_FALSE(cursed_blunt_weapon_wielded());

    const auto weapon = [](int sub_type)
    {
        item_record item;
        item.base_type = OBJ_WEAPONS;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = 1;
        return item;
    };
    you.inv[0] = weapon(WPN_MACE);
    you.inv[1] = weapon(WPN_LONG_SWORD);
    you.inv[2] = weapon(WPN_HAND_AXE);
    EXPECT_EQ(count_cutting_weapons_in_pack(), 2);

    // The equipment entry holds a pack slot number, so 0 means the mace in you.inv[0].
    you.equip[EQ_WEAPON] = 0;
    EXPECT_FALSE(cursed_blunt_weapon_wielded()) << "an uncursed mace";
    you.inv[0].flags |= ISFLAG_CURSED;
    EXPECT_TRUE(cursed_blunt_weapon_wielded());
    you.inv[1].flags |= ISFLAG_CURSED;
    // The cursed mace is still in slot 0, so the answer has to come from the wielded slot and not
    // from a search of the pack.
    you.equip[EQ_WEAPON] = 1;
    EXPECT_FALSE(cursed_blunt_weapon_wielded()) << "a cursed sword cuts";
}
