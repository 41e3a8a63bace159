// The operations around a level change: portal vault names from markers,
// moving stairs, the entry cause, the climbing messages, the trackers and
// the journal note of a new level.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/command_type.h"
#include "foundation/state.h"
#include "level_change_fixture.h"
#include "travel/stash.h"
#include "travel/travel_step.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/mapmark.h"

namespace
{
// Puts a marker on the player's own square, so the player must already stand where the test wants
// it. A property with an empty value is skipped and stays unset; if all are empty, a bare marker
// is still added.
void mark_here(const std::vector<std::pair<std::string, std::string>>& props)
{
    map_wiz_props_marker* marker = new map_wiz_props_marker(you.pos());
    for (const auto& prop : props)
        if (!prop.second.empty())
            marker->set_property(prop.first, prop.second);
    env.markers.add_marker(marker);
}

class LevelChangeSupportTest : public LevelChangeTest
{
};
} // namespace

TEST_F(LevelChangeSupportTest, PortalVaultNamesComeFromTheMarkers)
{
    // One portal and what it must be called. The first five fields are the marker's properties,
    // the last five the player fields expected after the call. Rows are filled by position, so the
    // order of the fields matters.
    struct name_case
    {
        const char* dst;
        const char* dstname;
        const char* dstname_abbrev;
        const char* dstext;
        const char* dstorigin;
        const char* tag;
        // Without a dstname the name is the tag with its underscores turned into spaces:
        // "ice_cave" gives "ice cave".
        const char* name;
        // At most 7 characters in each row. The 8 of "ice cave" are cut to "ice cav", while the 5
        // of "Sewer" stay whole.
        const char* abbrev;
        // The marker's dstext if it has one, else the first three characters of the tag: "sewer"
        // gives "sew".
        const char* ext;
        // A dstorigin is taken word for word. Otherwise the name decides both preposition and
        // article: "Bazaar: east" and "Level 3 of the Trove" take "on" and no article, "ice cave"
        // takes "in an".
        const char* origin;
    } cases[] = {
        {"sewer", "Sewer", "", "", "", "sewer", "Sewer", "Sewer", "sew", "in the Sewer"},
        {"ziggurat", "", "", "", "", "ziggurat", "ziggurat", "ziggura", "zig", "in a ziggurat"},
        {"ice_cave", "", "", "", "", "ice_cave", "ice cave", "ice cav", "ice", "in an ice cave"},
        {"lava_pit", "", "", "", "", "lava_pit", "lava pit", "lava pi", "lav", "in lava pit"},
        {"bazaar", "Bazaar: east", "", "baz", "", "bazaar", "Bazaar: east", "bazaar", "baz",
         "on Bazaar: east"},
        {"trove", "Level 3 of the Trove", "", "", "", "trove", "Level 3 of the Trove", "trove",
         "tro", "on Level 3 of the Trove"},
        {"wizlab", "Wizard's Lab", "Lab", "", "in a lab far away", "wizlab", "Wizard's Lab", "Lab",
         "wiz", "in a lab far away"},
        // A 12-character name: a short tag gives the abbreviation, a long
        // one the first 7 characters of the shorter of the two.
        {"a_b_c", "Twelve chars", "", "", "", "a_b_c", "Twelve chars", "a b c", "a_b",
         "in the Twelve chars"},
        {"long_tag1", "Twelve chars", "", "", "", "long_tag1", "Twelve chars", "long ta", "lon",
         "in the Twelve chars"},
        {"elevenchars", "Twelve chars", "", "", "", "elevenchars", "Twelve chars", "elevenc", "ele",
         "in the Twelve chars"},
        {"", "", "", "", "", "", "", "", "", ""},
    };
    for (const name_case& c : cases)
    {
        SCOPED_TRACE(c.dst);
        // Each row starts from a fresh player, so a field that the call leaves alone cannot pass
        // with the value of the row before.
        reset_player();
        you.move_to_pos(coord_def(40, 35));
        // All rows use the same square. Without this the markers of earlier rows would still lie
        // there beside the new one.
        env.markers.clear();
        mark_here({{"dst", c.dst},
                   {"dstname", c.dstname},
                   {"dstname_abbrev", c.dstname_abbrev},
                   {"dstext", c.dstext},
                   {"dstorigin", c.dstorigin}});
        set_portal_vault_names();
        EXPECT_EQ(c.tag, you.level_type_tag);
        EXPECT_EQ(c.name, you.level_type_name);
        EXPECT_EQ(c.abbrev, you.level_type_name_abbrev);
        EXPECT_EQ(c.ext, you.level_type_ext);
        EXPECT_EQ(c.origin, you.level_type_origin);
    }
    env.markers.clear();
    // Abbreviations derived from a name or tag are cut silently, as "ziggurat" to "ziggura"; only
    // one given by the marker itself is reported, as the next test shows.
    EXPECT_EQ("", stored_texts());
}

TEST_F(LevelChangeSupportTest, ALongAbbreviationIsReportedAndCut)
{
    // "Sewerage" has 8 characters, one more than fits, so the last is dropped and the message
    // quotes the full word.
    mark_here({{"dst", "sewer"}, {"dstname_abbrev", "Sewerage"}});
    set_portal_vault_names();
    EXPECT_EQ("Sewerag", you.level_type_name_abbrev);
    EXPECT_EQ("'Sewerage' is too long for a portal vault name abbreviation, truncating\n",
              stored_texts());
}

TEST_F(LevelChangeSupportTest, InsideAPortalVaultAnEntranceWithoutMarkersKeepsTheNames)
{
    // The names are set by hand and no marker is placed, as for a player already inside the vault.
    you.level_type = LEVEL_PORTAL_VAULT;
    you.level_type_name = "Sewer";
    you.level_type_name_abbrev = "Sewer";
    you.level_type_tag = "sewer";
    you.level_type_origin = "in the Sewer";
    set_portal_vault_names();
    EXPECT_EQ("Sewer", you.level_type_name);
    EXPECT_EQ("Sewer", you.level_type_name_abbrev);
    EXPECT_EQ("sewer", you.level_type_tag);
    EXPECT_EQ("in the Sewer", you.level_type_origin);
    // Outside a vault the fields follow the (empty) markers.
    you.level_type = LEVEL_DUNGEON;
    // The fields still hold the Sewer's values here, so the empty strings below show that the call
    // overwrote them.
    set_portal_vault_names();
    EXPECT_EQ("", you.level_type_name);
    EXPECT_EQ("", you.level_type_tag);
    EXPECT_EQ("", you.level_type_origin);
}

TEST_F(LevelChangeSupportTest, EnteringAPortalVaultNotesItsName)
{
    you.level_type = LEVEL_PORTAL_VAULT;
    // The note drops a leading "in " from the origin, giving "Entered the Sewer."; "nowhere" has
    // no such start and is used whole.
    you.level_type_origin = "in the Sewer";
    note_level_entry();
    you.level_type_origin = "nowhere";
    note_level_entry();
    // D:5, a level whose first entry is noted.
    you.level_type = LEVEL_DUNGEON;
    you.branch = BRANCH_MAIN_DUNGEON;
    // Depth is counted from 0, so 4 is the fifth level.
    you.your_level = 4;
    note_level_entry();
    // An assertion, not an expectation, as the lines below index three notes and must not run with
    // fewer.
    ASSERT_EQ(3u, journal_notes.size());
    EXPECT_EQ("Entered the Sewer.", journal_notes[0].desc);
    EXPECT_EQ("Entered nowhere.", journal_notes[1].desc);
    EXPECT_EQ("", journal_notes[2].desc);
    for (const journal_note& note : journal_notes)
        EXPECT_EQ(NOTE_ENTER_LEVEL, note.type);
    // The full redraw switches notes off around the call.
    set_notes_active(false);
    note_level_entry();
    set_notes_active(true);
    EXPECT_EQ(3u, journal_notes.size());
}

TEST_F(LevelChangeSupportTest, StairsMayMoveAwayFromARepelledPlayer)
{
    grd(you.pos()) = DNGN_STONE_STAIRS_DOWN_I;
    // Without the effect, or after a wizard command, they stay.
    EXPECT_FALSE(stair_slides_away(DNGN_STONE_STAIRS_DOWN_I));
    you.duration[DUR_REPEL_STAIRS_CLIMB] = 500;
    yorel_state.prev_cmd = CMD_WIZARD;
    EXPECT_FALSE(stair_slides_away(DNGN_STONE_STAIRS_DOWN_I));
    // Put back so that the refusals below come from the feature and not from the wizard command.
    yorel_state.prev_cmd = CMD_NO_CMD;
    // Not the feature underfoot (a forced stair), or no stair at all.
    EXPECT_FALSE(stair_slides_away(DNGN_STONE_STAIRS_DOWN_II));
    grd(you.pos()) = DNGN_FLOOR;
    EXPECT_FALSE(stair_slides_away(DNGN_FLOOR));

    // The two durations and the chance, in percent, that the stair slides away. A running move
    // duration lowers it: with climb at 500, from 65 to 44.
    struct chance_case
    {
        int climb, move, percent;
    } cases[] = {{500, 0, 65}, {150, 0, 50}, {500, 10, 44}};
    for (const chance_case& c : cases)
    {
        SCOPED_TRACE(c.climb);
        you.duration[DUR_REPEL_STAIRS_CLIMB] = c.climb;
        you.duration[DUR_REPEL_STAIRS_MOVE] = c.move;
        int moved = 0;
        const int tries = 1000;
        for (int i = 0; i < tries; ++i)
        {
            // A stair that slid away has left the player's square, so each try rebuilds the level,
            // fills it with floor and puts the stair back underfoot.
            reset_level();
            grd.init(DNGN_FLOOR);
            grd(you.pos()) = DNGN_STONE_STAIRS_DOWN_I;
            // Cleared for each try, so that the check below proves this slide ended the turn.
            you.turn_is_over = false;
            if (!stair_slides_away(DNGN_STONE_STAIRS_DOWN_I))
                continue;
            ++moved;
            EXPECT_TRUE(you.turn_is_over);
            EXPECT_EQ(DNGN_FLOOR, grd(you.pos()));
        }
        // The tolerance is 50 in 1000 tries: 65 percent expects 650 and accepts 600 to 700. That
        // is over three standard deviations, so chance alone seldom fails it.
        EXPECT_NEAR(c.percent * tries / 100, moved, tries / 20);
    }
    const std::string said = stored_texts();
    // Many slides have each left a message, so only the start of the text is compared.
    EXPECT_EQ(0u, said.find("The stone staircase leading down moves away as you attempt to "
                            "climb it!\n"))
        << said;
}

TEST_F(LevelChangeSupportTest, TheEntryCause)
{
    // A change of kind, or no cause yet, takes the default (or the player's
    // own doing).
    you.entry_cause = ENTRY_CAUSE_NONE;
    record_entry_cause(0, LEVEL_DUNGEON);
    EXPECT_EQ(ENTRY_CAUSE_SELF, you.entry_cause);
    // The kind is unchanged and a cause is already recorded, so the default of 3 is ignored.
    record_entry_cause(3, LEVEL_DUNGEON);
    EXPECT_EQ(ENTRY_CAUSE_SELF, you.entry_cause);
    record_entry_cause(3, LEVEL_ABYSS);
    EXPECT_EQ(3, you.entry_cause);
    EXPECT_EQ(GOD_NO_GOD, you.entry_cause_god);

    // While a god is acting, the god decides the cause and the default of 0 is not used. The flag
    // separates retribution (true) from another act (false).
    yorel_state.enter_god_action(GOD_XOM, true);
    record_entry_cause(0, LEVEL_ABYSS);
    EXPECT_EQ(ENTRY_CAUSE_GOD_RETRIBUTION, you.entry_cause);
    EXPECT_EQ(GOD_XOM, you.entry_cause_god);
    // Ends the first action before the same god starts one with the other flag.
    yorel_state.leave_god_action(GOD_XOM);
    yorel_state.enter_god_action(GOD_XOM, false);
    record_entry_cause(0, LEVEL_ABYSS);
    EXPECT_EQ(ENTRY_CAUSE_GOD_ACT, you.entry_cause);
    yorel_state.leave_god_action(GOD_XOM);

    // The count of causes is no cause and trips an assertion. The death test runs the call in a
    // child process, so the other tests go on.
    EXPECT_DEATH(record_entry_cause(NUM_ENTRY_CAUSE_TYPES, LEVEL_ABYSS),
                 "default_cause != NUM_ENTRY_CAUSE_TYPES");
}

TEST_F(LevelChangeSupportTest, ClimbingMessages)
{
    struct climb_case
    {
        int stair;
        bool up;
        // The kind of level being left. Leaving the Abyss says nothing, though the same stair
        // gives a message from the dungeon.
        int old_kind;
        int flight; // 0 walking, 1 levitating, 2 flying
        const char* message;
    } cases[] = {
        {DNGN_STONE_STAIRS_DOWN_I, false, LEVEL_DUNGEON, 0, "You climb downwards.\n"},
        {DNGN_STONE_STAIRS_UP_I, true, LEVEL_DUNGEON, 1, "You float upwards.\n"},
        {DNGN_STONE_STAIRS_UP_I, true, LEVEL_DUNGEON, 2, "You fly upwards.\n"},
        {DNGN_ESCAPE_HATCH_DOWN, false, LEVEL_DUNGEON, 0, "You slide downwards.\n"},
        {DNGN_ESCAPE_HATCH_DOWN, false, LEVEL_DUNGEON, 1, "You float downwards.\n"},
        {DNGN_ESCAPE_HATCH_UP, true, LEVEL_DUNGEON, 2, "A mysterious force pulls you upwards.\n"},
        {DNGN_EXIT_PORTAL_VAULT, true, LEVEL_DUNGEON, 0,
         "The world spins around you as you enter the gateway.\n"},
        {DNGN_STONE_STAIRS_DOWN_I, false, LEVEL_ABYSS, 0, ""},
    };
    for (const climb_case& c : cases)
    {
        SCOPED_TRACE(c.message);
        you.duration[DUR_LEVITATION] = c.flight ? 10 : 0;
        // Flying needs both durations, levitation alone only floats. Both are written for every
        // row, so nothing carries over from the row before.
        you.duration[DUR_CONTROLLED_FLIGHT] = c.flight == 2 ? 10 : 0;
        announce_climb(c.stair, c.up, c.old_kind);
        // Reading the texts also empties them, so each row is compared with its own message alone.
        EXPECT_EQ(c.message, stored_texts());
    }
    announce_hatch_closing(DNGN_ESCAPE_HATCH_UP);
    announce_hatch_closing(DNGN_STONE_STAIRS_UP_I);
    // One line for two calls: the hatch closes with a message, the staircase adds none.
    EXPECT_EQ("The hatch slams shut behind you.\n", stored_texts());
}

TEST_F(LevelChangeSupportTest, TransitForgetsTheStashesOfRebuiltLevels)
{
    // A remembered shop on the current level, in Pandemonium and in a
    // portal vault (other tests' play may have left records).
    stash_tracker = StashRegistry();
    for (int kind : {LEVEL_DUNGEON, LEVEL_PANDEMONIUM, LEVEL_PORTAL_VAULT})
    {
        StashLevel level;
        level.place.level_type = kind;
        level.shops.emplace_back();
        // The three places differ in their kind of level, so they make three separate records.
        stash_tracker.levels[level.place] = level;
    }
    last_greedy_stop = coord_def(9, 9);
    reset_trackers_for_new_level(false);
    EXPECT_EQ(coord_def(0, 0), last_greedy_stop);
    EXPECT_EQ(3u, stash_tracker.levels.size());
    // Set again, because the first call has cleared it; the greedy stop is forgotten whichever
    // flag is passed, the stashes only with true.
    last_greedy_stop = coord_def(9, 9);
    reset_trackers_for_new_level(true);
    EXPECT_EQ(coord_def(0, 0), last_greedy_stop);
    ASSERT_EQ(1u, stash_tracker.levels.size());
    EXPECT_EQ(LEVEL_DUNGEON, stash_tracker.levels.begin()->first.level_type);
    // The tracker is global, so it is left empty for the tests that follow.
    stash_tracker = StashRegistry();
}

TEST_F(LevelChangeSupportTest, ALevelScriptRenamingTheVaultAsThePlayerClimbsWins)
{
    // A listener standing in for a level script that renames the vault
    // when the player climbs the gateway.
    struct renamer : dgn_event_listener
    {
        bool notify_dgn_event(const dgn_event& e) override
        {
            if (e.type == DET_PLAYER_CLIMBS)
            {
                you.level_type_name = "Flooded Sewer";
                you.level_type_name_abbrev = "FSewer";
            }
            return true;
        }
    } script;
    dungeon_event_dispatcher.register_listener(DET_PLAYER_CLIMBS, &script, you.pos());
    mark_here({{"dst", "sewer"}, {"dstname", "Sewer"}});
    set_portal_vault_names();
    // The listener is a local object registered by its address, so it has to be taken off before
    // the test returns.
    dungeon_event_dispatcher.remove_listener(&script, you.pos());
    EXPECT_EQ("Flooded Sewer", you.level_type_name);
    EXPECT_EQ("FSewer", you.level_type_name_abbrev);
    // The marker said "Sewer", so the event must come after the marker's name is stored and before
    // the origin is made from it.
    EXPECT_EQ("in the Flooded Sewer", you.level_type_origin);
}
