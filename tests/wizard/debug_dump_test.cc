// The debug dumps: the one-line texts of cells and monsters, the monster
// block on standard error with its foe and target, the player block and the
// monster line of the targeting loop.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "levelgen/dungeon.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "temp_files.h"
#include "wizard/debug_dump.h"
#include "wizard/wizard.h"
#include "world_fixture.h"

namespace
{
// Builds goblins in chosen monster slots and turns what the dumps write to standard error or to a
// file into strings. Several expected texts rely on the player standing at (40, 35) on plain floor
// after the set-up.
class DebugDumpTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        generating_level = false;
        init_monster_table(); // the kinds' names
    }

    // Fills slot idx and enters it in the monster grid. Both are needed, because the record gives
    // the printed position while the grid tells who stands at a target cell. The returned
    // reference is the live slot.
    static monsters& goblin(int idx, coord_def pos)
    {
        monsters& mon = menv[idx];
        mon.type = MONS_GOBLIN;
        mon.hp = mon.max_hp = 5;
        mon.position = pos;
        mon.foe = MHITNOT;
        mgrd(pos) = static_cast<uint16_t>(idx);
        return mon;
    }

    // Returns what the dump writes to standard error. gtest allows one such capture at a time, so
    // a test must not call this with its own capture open.
    static std::string monster_dump(const monsters& mon, bool recurse)
    {
        testing::internal::CaptureStderr();
        debug_dump_monster(&mon, recurse);
        return testing::internal::GetCapturedStderr();
    }

    static std::string player_dump()
    {
        // An empty result means the dump wrote nothing. The call can also change global state: it
        // cuts an overlong player name and clears the arena flags.
        FILE* f = test_tmpfile();
        debug_dump_player(f);
        std::string out(static_cast<size_t>(ftell(f)), '\0');
        rewind(f);
        const size_t got = fread(out.data(), 1, out.size(), f);
        fclose(f);
        out.resize(got);
        return out;
    }
};

TEST_F(DebugDumpTest, CoordinateAndMonsterTexts)
{
    // The bounds leave out the map's edge: (78, 68) is still inside, while x = 0 and x = 79 are
    // tagged.
    EXPECT_EQ("(5, 7)", debug_coord_str(coord_def(5, 7)));
    EXPECT_EQ("(78, 68)", debug_coord_str(coord_def(78, 68)));
    EXPECT_EQ("(0, 0) <OoB>", debug_coord_str(coord_def(0, 0)));
    EXPECT_EQ("(79, 5) <OoB>", debug_coord_str(coord_def(79, 5)));

    const monsters& mon = goblin(3, coord_def(10, 12));
    EXPECT_EQ("Monster 'goblin' (10, 12) [midx = 3]", debug_mon_str(&mon));
    // A copy is no slot of the monster array.
    const monsters copy(mon);
    // The copy has the goblin's type and position, but the text depends on the record's place in
    // menv, so it reports an invalid index instead of a name.
    EXPECT_EQ("Invalid monster index 351", debug_mon_str(&copy));
}

TEST_F(DebugDumpTest, MonsterBlockLineByLine)
{
    monsters& mon = goblin(0, coord_def(12, 10));
    // Foe 0 is the goblin's own slot and prints as self; target (0, 0) counts as no target, so
    // what stands there is N/A.
    mon.foe = 0;
    mon.target = coord_def(0, 0);
    mitm[4].base_type = OBJ_WEAPONS;
    mitm[4].quantity = 1;
    mitm[4].pos = coord_def(3, 3);
    // Three broken entries: item 4 exists but lies at (3, 3) instead of being held, 600 is no item
    // index, and item 9 is empty. Inventory slot 1 is left alone and gets no line.
    mon.inv[0] = 4;
    mon.inv[2] = 600;
    mon.inv[3] = 9;
    mon.colour = 6;
    // Only the start of the block is compared in full, up to the god's name; the closing lines are
    // looked for separately. The weapon's name comes from item_name, so its wording is not fixed
    // here.
    const std::string expected = "<<<<<<<<<\n"
                                 "Name: goblin\n"
                                 "Base name: goblin\n"
                                 "Full name: goblin\n\n"
                                 "On/in/over feature: Floor\n\n"
                                 "Foe: self\n"
                                 "Target: none\n"
                                 "At target: N/A\n"
                                 "\nInventory:\n"
                                 "    slot #0: "
                                 + item_name(mitm[4], DESC_PLAIN, false, true)
                                 + " [not held by monster, pos = (3, 3)]\n"
                                   "    slot #2: invalid item index 600\n"
                                   "    slot #3: invalid item\n"
                                   "\n"
                                   "attitude: 0, behaviour: 1, number: 0, flags: 0x0\n"
                                   "colour: 6, foe_memory: 0, shield_blocks:0, experience: 0\n"
                                   "god: ";
    const std::string dump = monster_dump(mon, true);
    EXPECT_EQ(0u, dump.find(expected)) << dump;
    EXPECT_NE(std::string::npos, dump.find(", seen_context: \n>>>>>>>>>\n\n")) << dump;
}

TEST_F(DebugDumpTest, TargetTexts)
{
    monsters& mon = goblin(0, coord_def(12, 10));
    goblin(1, coord_def(14, 10));
    struct target_case
    {
        coord_def target;
        int foe;
        const char* at_target;
    };
    // The two rows for (14, 10) differ in the foe alone: with foe 1 the goblin there is not named
    // again, with the player as foe it is named in full.
    const target_case cases[] = {
        {coord_def(40, 35), MHITNOT, "At target: player\n"},
        {coord_def(12, 10), MHITNOT, "At target: self\n"},
        {coord_def(79, 10), MHITNOT, "At target: <OoB>\n"},
        {coord_def(20, 20), MHITNOT, "At target: nothing\n"},
        {coord_def(14, 10), 1, "At target: same as foe\n"},
        {coord_def(14, 10), MHITYOU, "At target: Monster 'goblin' (14, 10) [midx = 1]\n"},
    };
    for (const target_case& c : cases)
    {
        SCOPED_TRACE(c.at_target);
        mon.target = c.target;
        mon.foe = static_cast<uint16_t>(c.foe);
        const std::string dump = monster_dump(mon, false);
        EXPECT_NE(std::string::npos, dump.find("Target: " + debug_coord_str(c.target) + "\n"));
        EXPECT_NE(std::string::npos, dump.find(c.at_target)) << dump;
    }
    // The grid now claims monster 0 stands at (20, 20) while its record still says (12, 10), which
    // is what the dump calls improperly linked.
    mgrd[20][20] = 0;
    mon.target = coord_def(20, 20);
    EXPECT_NE(std::string::npos,
              monster_dump(mon, false).find("At target: improperly linked self\n"));
    mon.foe = MHITYOU;
    EXPECT_NE(std::string::npos, monster_dump(mon, false).find("Foe: player\n"));
    mon.foe = 400;
    EXPECT_NE(std::string::npos, monster_dump(mon, false).find("Foe: invalid monster index 400\n"));
}

TEST_F(DebugDumpTest, RecursionDumpsFoeAndTargetOnce)
{
    monsters& mon = goblin(0, coord_def(12, 10));
    goblin(1, coord_def(14, 10));
    goblin(2, coord_def(16, 10));
    auto count = [](const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    // Foe and target are both monster 1, so there are two blocks, goblin 0's and the one under
    // Foe. The newline in the searched "Target:\n" keeps the line with the target's coordinates
    // from matching.
    mon.foe = 1;
    mon.target = coord_def(14, 10);
    std::string dump = monster_dump(mon, true);
    EXPECT_EQ(2, count(dump, "<<<<<<<<<\n"));
    EXPECT_EQ(1, count(dump, ">>>>>>>>>\n\nFoe:\n<<<<<<<<<\n"));
    EXPECT_EQ(0, count(dump, "Target:\n"));

    mon.target = coord_def(16, 10);
    dump = monster_dump(mon, true);
    EXPECT_EQ(3, count(dump, "<<<<<<<<<\n"));
    EXPECT_LT(dump.find("Foe:\n<<<"), dump.find("Target:\n<<<"));

    // Without recursion only the monster itself.
    EXPECT_EQ(1, count(monster_dump(mon, false), "<<<<<<<<<\n"));
    // A slot of no valid class writes nothing.
    mon.type = MONS_NO_MONSTER;
    // Foe and target are still set and recursion is on, yet their blocks are not written either
    // when the monster itself is invalid.
    EXPECT_EQ("", monster_dump(mon, true));
}

TEST_F(DebugDumpTest, PlayerBlock)
{
    strcpy(you.your_name, "Dumpy");
    // Slot 0 is properly empty and must stay out of the report. Slots 1 to 3 have a quantity
    // without a class, a class without a quantity, and a link, slot and position wrong for a
    // carried item.
    you.inv[0].base_type = OBJ_UNASSIGNED;
    you.inv[0].quantity = 0;
    you.inv[1].base_type = OBJ_UNASSIGNED;
    you.inv[1].quantity = 3;
    you.inv[2].base_type = OBJ_WEAPONS;
    you.inv[2].quantity = 0;
    you.inv[3].base_type = OBJ_WEAPONS;
    you.inv[3].quantity = 1;
    you.inv[3].link = 4;
    you.inv[3].pos = coord_def(5, 5);
    you.inv[3].slot = 200;
    you.equip[0] = 3;
    you.equip[1] = 60;
    you.duration[4] = 12;
    const std::string weapon = item_name(you.inv[3], DESC_PLAIN, false, true);
    // The dump names the empty weapon with a quantity of 1, so the expected name is taken the same
    // way; then 0 is put back for the dump to report.
    you.inv[2].quantity = 1;
    const std::string empty_weapon = item_name(you.inv[2], DESC_PLAIN, false, true);
    you.inv[2].quantity = 0;

    const std::string dump = player_dump();
    EXPECT_EQ(0u, dump.find("Player:\n{{{{{{{{{{{\nName:       [Dumpy]\n")) << dump;
    const std::vector<std::string> in_order = {
        "HP: 100/100; base: 5000/5100\n",
        "Position: (40, 35), god:",
        "Standing on/in/over feature: Floor\n\n",
        "Spell bugs:\n\n",
        "Durations:\n    #4: 12\n\n",
        "Attributes:\n",
        "Mutations:\n",
        "Demon mutations:\n",
        "Inventory bugs:\n"
        "    slot #1: unassigned item has quant 3\n"
        "    slot #2: otherwise valid item '"
            + empty_weapon
            + "' has invalid quantity 0\n"
              "    slot #3: item '"
            + weapon + "' has invalid link 4\n    slot #3: item '" + weapon
            + "' has invalid slot 200\n    slot #3: item '" + weapon + "' has invalid pos (5, 5)\n",
        "Equipment:\n    eq slot #0, inv slot #3: " + weapon
            + "\n    eq slot #1, inv slot #60 <invalid>\n\n",
        "}}}}}}}}}}}\n\n",
    };
    // Searching on from the end of the last match checks the order of the parts as well as their
    // presence; a miss leaves no place to go on from.
    size_t at = 0;
    for (const std::string& part : in_order)
    {
        const size_t found = dump.find(part, at);
        ASSERT_NE(std::string::npos, found) << part << "\n--- in ---\n" << dump;
        at = found + part.size();
    }
    // The colon matters: the equipment line has "eq slot #0" followed by a comma, so it cannot
    // match.
    EXPECT_EQ(std::string::npos, dump.find("slot #0:")) << dump;
    // The quantity the name was taken with is put back.
    EXPECT_EQ(0, you.inv[2].quantity);
}

TEST_F(DebugDumpTest, OverlongNamesAreCut)
{
    memset(you.your_name, 'n', sizeof(you.your_name));
    const std::string dump = player_dump();
    EXPECT_NE(std::string::npos,
              dump.find("Player name runs past end of your_name buffer.\nName:       ["
                        + std::string(29, 'n') + "]\n"));
    // The dump ends the name in the player record itself, leaving 29 letters at indices 0 to 28.
    EXPECT_EQ('\0', you.your_name[29]);
}

TEST_F(DebugDumpTest, ArenaPlayerOffTheMapIsSilent)
{
    yorel_state.arena = true;
    yorel_state.arena_suspended = true;
    you.position = coord_def(0, 0);
    you.stat_str = you.stat_int = you.stat_dex = 10;
    // Nothing is written, yet the dump still clears both arena flags, as the next check shows.
    EXPECT_EQ("", player_dump());
    EXPECT_FALSE(yorel_state.arena || yorel_state.arena_suspended);

    // On the map the block is written, and the flags stay clear.
    yorel_state.arena = true;
    you.position = coord_def(40, 35);
    EXPECT_EQ(0u, player_dump().find("Player:\n"));
    EXPECT_FALSE(yorel_state.arena || yorel_state.arena_suspended);
}

TEST_F(DebugDumpTest, MonsterOnThePlayersCellIsDumped)
{
    goblin(5, coord_def(40, 35));
    // The output is split: the player block in the file names the goblin, while the goblin's own
    // block goes to standard error, so the capture must start before the dump.
    testing::internal::CaptureStderr();
    const std::string block = player_dump();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos,
              block.find("Standing on same square as: Monster 'goblin' (40, 35) [midx = 5]:\n\n"));
    EXPECT_EQ(0u, err.find("<<<<<<<<<\nName: goblin\n"));
}

TEST_F(DebugDumpTest, MonsterInfoOnTheDiagnosticChannel)
{
    monsters& mon = goblin(2, coord_def(12, 10));
    mon.foe = MHITYOU;
    mon.target = coord_def(40, 35);
    mon.attitude = ATT_GOOD_NEUTRAL;
    debug_monster_info(2);
    // The flush comes before the slots are counted, so that a message still pending is read too.
    flush_pending_message();
    std::vector<std::string> texts;
    for (int slot = 0; slot < next_message_slot(); ++slot)
    {
        EXPECT_EQ(MSGCH_DIAGNOSTICS, stored_message(slot).channel) << stored_message(slot).text;
        texts.push_back(std::string(stored_message(slot).text));
    }
    // The texts were copied out, so they outlast the clearing, and the last check sees just the
    // second call's lines.
    clear_message_history();
    ASSERT_EQ(5u, texts.size());
    EXPECT_EQ("The goblin (id #2; type=" + std::to_string(MONS_GOBLIN)
                  + " loc=(12,10) align=good neutral)",
              texts[0]);
    EXPECT_EQ(0u, texts[1].find("HD="));
    EXPECT_EQ(std::string::npos, texts[1].find("base="));
    // The number in brackets is the raw value behind the word: the player as foe is 352.
    EXPECT_EQ(0u, texts[2].find("hab=land beh=wander(1) foe=you(352) mem=0 target=(40,35) god="))
        << texts[2];
    EXPECT_EQ(0u, texts[3].find("resist: fire="));
    EXPECT_EQ(0u, texts[4].find("ench: "));

    // A foe in a free slot is named as such.
    mon.foe = 9;
    debug_monster_info(2);
    EXPECT_NE(std::string::npos, stored_texts().find("foe=unassigned monster(9)"));
}
} // namespace
