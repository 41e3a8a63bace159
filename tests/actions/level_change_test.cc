// Going down and up with a loader double: where every kind of stair and
// gate takes the player, what is said, what the loader is handed, the rune
// lock, shafts, vetoes and destination markers, leaving the dungeon, Xom's
// interest and what the travel cache learns.
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "actions/level_change.h"
#include "config/files.h"
#include "dungeon_rules/magic_mapping.h"
#include "dungeon_rules/transit.h"
#include "files/enter_level.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/view_geometry.h"
#include "frontend/tilesdl-layout.h"
#include "frontend/tilesdl.h"
#include "game/main_loop.h"
#include "game_over_catch.h"
#include "hp_notes.h"
#include "item_rules/autopickup.h"
#include "item_rules/shopping.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "level_change_fixture.h"
#include "levelgen/abyss.h"
#include "message_fixture.h"
#include "monsters/monster_tables.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/burden.h"
#include "player/place_stats.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player_rules/player_move.h"
#include "temp_files.h"
#include "test_items.h"
#include "travel/stash.h"
#include "travel/travel_step.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/traps.h"
#include "xom_probe.h"

namespace
{
// For tests where only part of the text matters or other messages may surround it. Where the order
// and exact wording count, the tests compare the whole of stored_texts(), which also empties the
// record.
bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A marker on the player's cell answering the properties.
void mark_here(const std::vector<std::pair<std::string, std::string>>& props)
{
    // The marker is made for the cell the player is on at the time of the call, so the player has
    // to be placed first. It is not deleted here: once added it belongs to env.markers.
    map_wiz_props_marker* marker = new map_wiz_props_marker(you.pos());
    for (const auto& prop : props)
        marker->set_property(prop.first, prop.second);
    env.markers.add_marker(marker);
}

// Two ways of counting depth meet in this struct. The starting depth is counted from 1 within its
// branch, while want_level is absolute and counted from 0. D:3 is level 2, so stairs down from
// depth 3 want level 3.
struct move_case
{
    const char* what;
    int branch, depth;
    level_kind_type kind;
    dungeon_feature_type stair;
    // Afterwards: the branch, the absolute depth, the kind and the stair
    // the loader was handed.
    int want_branch, want_level;
    level_kind_type want_kind;
    // This can differ from the stair the player used. Entering the Abyss hands the loader plain
    // floor, and leaving Dis hands it the gate into Dis.
    int want_stair;
    const char* message;
};
} // namespace

// One loop drives every way down, so each row must start from a known state: place, loader record
// and feature are set anew, and whatever the descent left behind is cleared at the end.
TEST_F(LevelChangeTest, EachWayDownLeadsWhereItShould)
{
    // A branch entrance on D:6, level 5, leads to level 6, but the gate to Hell leads from D:15,
    // level 14, straight to 27. The Abyss, Pandemonium, labyrinths and portal vaults change only
    // the kind of level: from D:5 the branch stays 0 and the level stays 4, which is how the way
    // out finds its place again.
    const move_case cases[] = {
        {"stairs", BRANCH_MAIN_DUNGEON, 3, LEVEL_DUNGEON, DNGN_STONE_STAIRS_DOWN_II, 0, 3,
         LEVEL_DUNGEON, DNGN_STONE_STAIRS_DOWN_II, "You climb downwards.\n"},
        {"hatch", BRANCH_MAIN_DUNGEON, 3, LEVEL_DUNGEON, DNGN_ESCAPE_HATCH_DOWN, 0, 3,
         LEVEL_DUNGEON, DNGN_ESCAPE_HATCH_DOWN,
         "You slide downwards.\nThe hatch slams shut behind you.\n"},
        {"branch", BRANCH_MAIN_DUNGEON, 6, LEVEL_DUNGEON, DNGN_ENTER_ORCISH_MINES,
         BRANCH_ORCISH_MINES, 6, LEVEL_DUNGEON, DNGN_ENTER_ORCISH_MINES,
         "You climb downwards.\nWelcome to the Orcish Mines!\n"},
        {"branch message", BRANCH_MAIN_DUNGEON, 15, LEVEL_DUNGEON, DNGN_ENTER_HIVE, BRANCH_HIVE, 15,
         LEVEL_DUNGEON, DNGN_ENTER_HIVE,
         "You climb downwards.\nYou hear a buzzing sound coming from all directions.\n"},
        {"hell", BRANCH_MAIN_DUNGEON, 15, LEVEL_DUNGEON, DNGN_ENTER_HELL, BRANCH_VESTIBULE_OF_HELL,
         27, LEVEL_DUNGEON, DNGN_ENTER_HELL,
         "You climb downwards.\nWelcome to the Vestibule of Hell!\nWelcome to Hell!\n"
         "Please enjoy your stay.\n"},
        {"hell gate", BRANCH_VESTIBULE_OF_HELL, 1, LEVEL_DUNGEON, DNGN_ENTER_DIS, BRANCH_DIS, 28,
         LEVEL_DUNGEON, DNGN_ENTER_DIS, "You climb downwards.\nWelcome to the Iron City of Dis!\n"},
        {"abyss", BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON, DNGN_ENTER_ABYSS, 0, 4, LEVEL_ABYSS,
         DNGN_FLOOR, "You enter the Abyss!\nTo return, you must find a gate leading back.\n"},
        {"abyss exit", BRANCH_LAIR, 2, LEVEL_ABYSS, DNGN_EXIT_ABYSS, BRANCH_LAIR, 9, LEVEL_DUNGEON,
         DNGN_EXIT_ABYSS, "You pass through the gate.\nWelcome back to the Lair of Beasts!\n"},
        {"pandemonium", BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON, DNGN_ENTER_PANDEMONIUM, 0, 4,
         LEVEL_PANDEMONIUM, DNGN_TRANSIT_PANDEMONIUM,
         "You enter the halls of Pandemonium!\nTo return, you must find a gate leading back.\n"},
        {"pandemonium transit", BRANCH_MAIN_DUNGEON, 5, LEVEL_PANDEMONIUM, DNGN_TRANSIT_PANDEMONIUM,
         0, 4, LEVEL_PANDEMONIUM, DNGN_TRANSIT_PANDEMONIUM,
         "You pass into a different region of Pandemonium.\n"},
        {"pandemonium exit", BRANCH_MAIN_DUNGEON, 5, LEVEL_PANDEMONIUM, DNGN_EXIT_PANDEMONIUM, 0, 4,
         LEVEL_DUNGEON, DNGN_EXIT_PANDEMONIUM,
         "You pass through the gate.\nWelcome back to the Dungeon!\n"},
        {"labyrinth", BRANCH_MAIN_DUNGEON, 9, LEVEL_DUNGEON, DNGN_ENTER_LABYRINTH, 0, 8,
         LEVEL_LABYRINTH, DNGN_ENTER_LABYRINTH, "You enter a dark and forbidding labyrinth.\n"},
        {"labyrinth exit", BRANCH_MAIN_DUNGEON, 9, LEVEL_LABYRINTH, DNGN_STONE_STAIRS_DOWN_I, 0, 8,
         LEVEL_DUNGEON, DNGN_STONE_STAIRS_DOWN_I, "Welcome back to the Dungeon!\n"},
        {"portal", BRANCH_MAIN_DUNGEON, 9, LEVEL_DUNGEON, DNGN_ENTER_PORTAL_VAULT, 0, 8,
         LEVEL_PORTAL_VAULT, DNGN_ENTER_PORTAL_VAULT,
         "The world spins around you as you enter the gateway.\n"},
        {"stairs in a portal vault", BRANCH_MAIN_DUNGEON, 9, LEVEL_PORTAL_VAULT,
         DNGN_STONE_STAIRS_DOWN_I, 0, 8, LEVEL_PORTAL_VAULT, DNGN_STONE_STAIRS_DOWN_I, ""},
    };
    for (const move_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        go_to(c.branch, c.depth, c.kind);
        loaded() = loader_call();
        // Taken after go_to and before the descent, which changes you.your_level. The loader must
        // be told this earlier level, as checked below.
        const int old_level = you.your_level;
        stand_on(c.stair);
        go_downstairs(old_level, 0, 0);

        EXPECT_EQ(c.want_branch, you.branch);
        EXPECT_EQ(c.want_level, you.your_level);
        EXPECT_EQ(c.want_kind, you.level_type);
        // The record was emptied for this row, so 1 means a single load for this descent.
        EXPECT_EQ(1, loaded().count);
        EXPECT_EQ(c.want_stair, loaded().stair_taken);
        EXPECT_EQ(LOAD_ENTER_LEVEL, loaded().load_mode);
        // The loader also gets the place that was left: its kind, depth and branch. These are
        // compared with the row's start and not with its destination.
        EXPECT_EQ(c.kind, loaded().old_level_type);
        EXPECT_EQ(old_level, loaded().old_depth);
        EXPECT_EQ(c.branch, loaded().old_branch);
        EXPECT_EQ(c.message, stored_texts());
        EXPECT_TRUE(you.turn_is_over);
        you.turn_is_over = false;
        // Labyrinth and portal entrances leave a marker for the way back. Kept, it would lie on
        // the cell used by the rows after it.
        env.markers.clear();
    }
}

TEST_F(LevelChangeTest, EachWayUpLeadsWhereItShould)
{
    // No row passes the gate into Hell first, so the way out needs this depth set by hand. Level
    // 14 is D:15, which the Vestibule row expects as its destination.
    you.hell_exit_depth = 14;
    // The exit of the Orcish Mines wants level 5, the level whose entrance led there in the test
    // of the ways down. Dis:3 and Tartarus:1 both lead to level 27: up stairs in a hell branch go
    // to the Vestibule from whatever depth, and the loader is told the matching gate instead of
    // the stair used.
    const move_case cases[] = {
        {"stairs", BRANCH_MAIN_DUNGEON, 4, LEVEL_DUNGEON, DNGN_STONE_STAIRS_UP_I, 0, 2,
         LEVEL_DUNGEON, DNGN_STONE_STAIRS_UP_I, "You climb upwards.\n"},
        {"hatch", BRANCH_MAIN_DUNGEON, 4, LEVEL_DUNGEON, DNGN_ESCAPE_HATCH_UP, 0, 2, LEVEL_DUNGEON,
         DNGN_ESCAPE_HATCH_UP,
         "A mysterious force pulls you upwards.\nThe hatch slams shut behind you.\n"},
        {"branch exit", BRANCH_ORCISH_MINES, 1, LEVEL_DUNGEON, DNGN_RETURN_FROM_ORCISH_MINES, 0, 5,
         LEVEL_DUNGEON, DNGN_RETURN_FROM_ORCISH_MINES,
         "You climb upwards.\nWelcome back to the Dungeon!\n"},
        {"vestibule exit", BRANCH_VESTIBULE_OF_HELL, 1, LEVEL_DUNGEON, DNGN_EXIT_HELL, 0, 14,
         LEVEL_DUNGEON, DNGN_EXIT_HELL,
         "Thank you for visiting Hell. Please come again soon.\nYou climb upwards.\n"
         "Welcome back to the Dungeon!\n"},
        {"dis", BRANCH_DIS, 3, LEVEL_DUNGEON, DNGN_STONE_STAIRS_UP_II, BRANCH_VESTIBULE_OF_HELL, 27,
         LEVEL_DUNGEON, DNGN_ENTER_DIS,
         "You climb upwards.\nWelcome back to the Vestibule of Hell!\n"},
        {"tartarus", BRANCH_TARTARUS, 1, LEVEL_DUNGEON, DNGN_STONE_STAIRS_UP_I,
         BRANCH_VESTIBULE_OF_HELL, 27, LEVEL_DUNGEON, DNGN_ENTER_TARTARUS,
         "You climb upwards.\nWelcome back to the Vestibule of Hell!\n"},
        {"portal vault exit", BRANCH_MAIN_DUNGEON, 9, LEVEL_PORTAL_VAULT, DNGN_EXIT_PORTAL_VAULT, 0,
         8, LEVEL_DUNGEON, DNGN_EXIT_PORTAL_VAULT, ""},
        {"labyrinth", BRANCH_MAIN_DUNGEON, 9, LEVEL_LABYRINTH, DNGN_STONE_STAIRS_UP_I, 0, 8,
         LEVEL_DUNGEON, DNGN_STONE_STAIRS_UP_I, ""},
    };
    for (const move_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        go_to(c.branch, c.depth, c.kind);
        loaded() = loader_call();
        const int old_level = you.your_level;
        stand_on(c.stair);
        // Unlike go_downstairs this takes no old level, so old_level serves only to check what the
        // loader was told.
        go_upstairs(0, 0);

        EXPECT_EQ(c.want_branch, you.branch);
        EXPECT_EQ(c.want_level, you.your_level);
        EXPECT_EQ(c.want_kind, you.level_type);
        EXPECT_EQ(1, loaded().count);
        EXPECT_EQ(c.want_stair, loaded().stair_taken);
        EXPECT_EQ(c.kind, loaded().old_level_type);
        EXPECT_EQ(old_level, loaded().old_depth);
        EXPECT_EQ(c.branch, loaded().old_branch);
        EXPECT_EQ(c.message, stored_texts());
        EXPECT_TRUE(you.turn_is_over);
        you.turn_is_over = false;
    }
}

// The steps follow one another without go_to between them, because the point is what the game
// carries from one to the next. The depth noted at the gate on D:15 has to survive the trip
// through Dis.
TEST_F(LevelChangeTest, TheVestibuleRememberedItsEntranceAcrossTheRoundTrip)
{
    go_to(BRANCH_MAIN_DUNGEON, 15);
    stand_on(DNGN_ENTER_HELL);
    go_downstairs(you.your_level, 0, 0);
    // D:15 is level 14 when counted from 0; the Vestibule itself is at the fixed level 27.
    EXPECT_EQ(14, you.hell_exit_depth);
    EXPECT_EQ(27, you.your_level);
    ASSERT_TRUE(player_in_branch(BRANCH_VESTIBULE_OF_HELL));

    // Down a gate into Dis and back: the Vestibule again, on the Dis gate.
    stand_on(DNGN_ENTER_DIS);
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ(BRANCH_DIS, you.branch);
    stand_on(DNGN_STONE_STAIRS_UP_I);
    go_upstairs(0, 0);
    EXPECT_EQ(BRANCH_VESTIBULE_OF_HELL, you.branch);
    // The player took ordinary up stairs in Dis, but the loader is given the gate so that it can
    // look for that feature in the Vestibule.
    EXPECT_EQ(DNGN_ENTER_DIS, loaded().stair_taken);

    stand_on(DNGN_EXIT_HELL);
    go_upstairs(0, 0);
    EXPECT_EQ(BRANCH_MAIN_DUNGEON, you.branch);
    // Back at the noted depth and not one level above the Vestibule, which would be 26.
    EXPECT_EQ(14, you.your_level);
}

TEST_F(LevelChangeTest, RefusalsSayWhyAndTakeNoTime)
{
    // The flag up picks which of the two functions is called. Some rows share a feature across
    // both directions, since each direction has its own check and may word its refusal
    // differently.
    struct refusal
    {
        bool up;
        int branch, depth;
        dungeon_feature_type feat;
        const char* message;
    } cases[] = {
        {false, BRANCH_MAIN_DUNGEON, 3, DNGN_FLOOR, "You can't go down here!\n"},
        {false, BRANCH_MAIN_DUNGEON, 3, DNGN_STONE_ARCH,
         "There is nothing on the other side of the stone arch.\n"},
        {false, BRANCH_VESTIBULE_OF_HELL, 1, DNGN_STONE_STAIRS_DOWN_I,
         "A mysterious force prevents you from descending the staircase.\n"},
        {false, BRANCH_VESTIBULE_OF_HELL, 1, DNGN_ESCAPE_HATCH_DOWN,
         "A mysterious force prevents you from descending the staircase.\n"},
        {true, BRANCH_MAIN_DUNGEON, 3, DNGN_FLOOR, "You can't go up here.\n"},
        {true, BRANCH_MAIN_DUNGEON, 3, DNGN_STONE_ARCH,
         "There is nothing on the other side of the stone arch.\n"},
        {true, BRANCH_MAIN_DUNGEON, 3, DNGN_ABANDONED_SHOP, "This shop appears to be closed.\n"},
        {true, BRANCH_MAIN_DUNGEON, 3, DNGN_STONE_STAIRS_DOWN_I, "You can't go up here.\n"},
    };
    for (const refusal& c : cases)
    {
        SCOPED_TRACE(c.message);
        go_to(c.branch, c.depth);
        const int level = you.your_level;
        stand_on(c.feat);
        if (c.up)
            go_upstairs(0, 0);
        else
            go_downstairs(level, 0, 0);
        EXPECT_EQ(c.message, stored_texts());
        // The loader record is not reset within the loop, so a load in one row would show in the
        // rows after it as well.
        EXPECT_EQ(0, loaded().count);
        EXPECT_EQ(level, you.your_level);
        // A refused move must not cost a turn. This differs from the failed climbs in
        // ClimbingUpOverloadedOrConfusedUsesTheTurn, which do.
        EXPECT_FALSE(you.turn_is_over);
    }

    // The way up on a shop's entrance opens the shop through the shop visit
    // start-up installed, and no level is loaded.
    struct counting_visit : shop_visit_interface
    {
        int visits = 0;
        void enter_shop() override { ++visits; }
    } visit;
    go_to(BRANCH_MAIN_DUNGEON, 3);
    const int shop_level = you.your_level;
    stand_on(DNGN_ENTER_SHOP);
    {
        // The counting visit replaces the installed one for this block only. It opens no shop, so
        // the test needs no keys for a shop menu.
        scoped_install<shop_visit_interface> counting(shop_visit, &visit);
        go_upstairs(0, 0);
    }
    EXPECT_EQ(1, visit.visits);
    EXPECT_EQ(0, loaded().count);
    EXPECT_EQ(shop_level, you.your_level);
    // The entry must not be left empty once the block has put the earlier visit back.
    EXPECT_TRUE(shop_visit.installed());

    // Levitating over stairs; a gate is fine.
    go_to(BRANCH_MAIN_DUNGEON, 3);
    you.duration[DUR_LEVITATION] = 10;
    stand_on(DNGN_STONE_STAIRS_DOWN_I);
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ("You're floating high up above the floor!\n", stored_texts());
    // Still 0 from the start of the test: neither the refusals, nor the shop, nor the stairs under
    // a levitating player loaded a level.
    EXPECT_EQ(0, loaded().count);
    stand_on(DNGN_ENTER_ABYSS);
    go_downstairs(you.your_level, 0, 0);
    // The player is still levitating, so the check for floating must look at the feature: stairs
    // are out of reach, the gate is not.
    EXPECT_EQ(1, loaded().count);
}

TEST_F(LevelChangeTest, ClimbingUpOverloadedOrConfusedUsesTheTurn)
{
    go_to(BRANCH_MAIN_DUNGEON, 3);
    stand_on(DNGN_STONE_STAIRS_UP_I);
    you.burden_state = BURDEN_OVERLOADED;
    go_upstairs(0, 0);
    EXPECT_EQ("You are carrying too much to climb upwards.\n", stored_texts());
    // Here the attempt itself takes time, so the turn is over although the player stays where they
    // are.
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(0, loaded().count);
    // A hatch takes any load.
    you.turn_is_over = false;
    stand_on(DNGN_ESCAPE_HATCH_UP);
    go_upstairs(0, 0);
    // The load is still too heavy at this point, which shows that the weight check is skipped for
    // a hatch.
    EXPECT_EQ(1, loaded().count);
    you.burden_state = BURDEN_UNENCUMBERED;

    // Confused: some climbs end at the bottom with a bruise.
    you.duration[DUR_CONF] = 100;
    // The fall is random, so the test counts falls in 40 climbs and asks only for more than 5 and
    // fewer than 35. That shows both outcomes occur without fixing the chance.
    int stumbles = 0;
    for (int i = 0; i < 40; ++i)
    {
        // A climb that succeeds leaves the level, so the place, the feature, the turn flag and the
        // hit points are set again for every attempt.
        go_to(BRANCH_MAIN_DUNGEON, 3);
        stand_on(DNGN_STONE_STAIRS_UP_I);
        you.turn_is_over = false;
        you.hp = you.hp_max = 50;
        // Without this, last_hp_note() could return the note of an earlier fall.
        journal_notes.clear();
        go_upstairs(0, 0);
        const std::string said = stored_texts();
        // Hit points tell the two outcomes apart: 50 means the climb went through, 49 means a
        // fall. The checks below concern the falls only.
        if (you.hp == 50)
            continue;
        ++stumbles;
        EXPECT_TRUE(has(said, "In your confused state, you trip and fall back down the stairs."));
        EXPECT_EQ(49, you.hp);
        const journal_note* hurt = last_hp_note();
        ASSERT_NE(nullptr, hurt);
        EXPECT_EQ(hp_note_name(1, DEATH_SOURCE_NON_MONSTER, DEATH_FALLING_DOWN_STAIRS), hurt->name);
        // D:3 is level 2, so the player has not moved.
        EXPECT_EQ(2, you.your_level);
        EXPECT_TRUE(you.turn_is_over);
    }
    EXPECT_GT(stumbles, 5);
    EXPECT_LT(stumbles, 35);
}

// The runes are counted by quantity and not by stack: two in one slot are too few, three in the
// same slot are enough.
TEST_F(LevelChangeTest, TheRuneLockWantsThreeRunesAndKeepsThem)
{
    go_to(BRANCH_MAIN_DUNGEON, 27);
    stand_on(DNGN_ENTER_ZOT);
    you.inv[3] = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT);
    you.inv[3].quantity = 2;
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ("You need at least 3 runes to enter this place.\n", stored_texts());
    EXPECT_FALSE(you.entered_zot);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(0, loaded().count);

    // Three in one stack: the same rune goes in three times.
    you.inv[3].quantity = 3;
    go_downstairs(you.your_level, 0, 0);
    const std::string said = stored_texts();
    // Built from the stack as it is before the descent; the text can be reused afterwards because
    // the quantity does not change.
    const std::string insert =
        "You insert " + item_name(you.inv[3], DESC_NOCAP_THE) + " into the lock.\n";
    // The whole text is compared, so the order counts: each of the three insertions is followed by
    // its own reaction, and the climb starts after the third.
    EXPECT_EQ(insert + "The lock glows an eerie green colour!\n" + insert
                  + "Heavy smoke blows from the lock!\n" + insert
                  + "With a loud hiss the gate opens wide!\nYou climb downwards.\n"
                  + "Welcome to the Realm of Zot!\n",
              said);
    EXPECT_TRUE(you.entered_zot);
    EXPECT_EQ(3, you.inv[3].quantity);
    EXPECT_EQ(BRANCH_REALM_OF_ZOT, you.branch);

    // Once open it stays open: no runes asked for.
    go_to(BRANCH_MAIN_DUNGEON, 27);
    stand_on(DNGN_ENTER_ZOT);
    // The slot is emptied, so the gate can open only because you.entered_zot was set on the first
    // visit.
    you.inv[3] = item_record();
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ("You climb downwards.\nWelcome to the Realm of Zot!\n", stored_texts());
    // The record was not reset: one load for the first entry and one for this.
    EXPECT_EQ(2, loaded().count);
}

TEST_F(LevelChangeTest, LeavingTheRealmOfZotWithFewRunesAmusesXom)
{
    // Two and three runes lie on either side of the limit of three that the lock asks for.
    for (int runes : {2, 3})
    {
        go_to(BRANCH_REALM_OF_ZOT, 1);
        stand_on(DNGN_RETURN_FROM_ZOT);
        you.entered_zot = false;
        you.attribute[ATTR_RUNES_HELD] = runes;
        you.religion = GOD_XOM;
        // Starting from 0 makes any gift visible as a rise of the timeout.
        you.gift_timeout = 0;
        go_upstairs(0, 0);
        // Cleared before the climb, so leaving the Realm must set it, whatever the number of
        // runes.
        EXPECT_TRUE(you.entered_zot);
        // Two arguments are compared here, runes < 3 and you.gift_timeout > 0. With 2 runes both
        // are true, with 3 both are false.
        EXPECT_EQ(runes<3, you.gift_timeout> 0);
        EXPECT_EQ(runes < 3, has(stored_texts(), "Xom snickers loudly."));
        EXPECT_EQ(BRANCH_MAIN_DUNGEON, you.branch);
    }
    // The player's state is global, so the god is put back for the tests that follow.
    you.religion = GOD_NO_GOD;
}

TEST_F(LevelChangeTest, Shafts)
{
    // A known shaft on D:6 at (40, 35) drops three levels.
    go_to(BRANCH_MAIN_DUNGEON, 6);
    // One trap record serves the whole test through this reference. The trap and the feature on
    // the map are separate, so a part that needs a shaft under the player sets the position as
    // well as the feature.
    trap_record& shaft = env.trap[0];
    shaft.type = TRAP_SHAFT;
    shaft.pos = you.pos();
    stand_on(DNGN_TRAP_NATURAL);
    const level_id below = you.shaft_destination();
    // From D:6 the destination is D:9, which is level 8 when counted from 0. The check on
    // you.your_level below relies on it.
    ASSERT_EQ(9, below.depth);
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ("You fall through a shaft!\n", stored_texts());
    EXPECT_EQ(8, you.your_level);
    // The loader is told of a hatch and not of the trap.
    EXPECT_EQ(DNGN_ESCAPE_HATCH_DOWN, loaded().stair_taken);
    // Xom enjoys the fall, 50 for each level fallen (two or three here).
    const int fall = highest_xom_interest(
        [&]
        {
            // The whole scene is rebuilt in every run, because each fall leaves the level and the
            // player elsewhere.
            go_to(BRANCH_MAIN_DUNGEON, 6);
            shaft.pos = you.pos();
            stand_on(DNGN_TRAP_NATURAL);
            go_downstairs(you.your_level, 0, 0);
        },
        40);
    // Two levels make 100 and three make 150. The bounds leave room for the highest value seen in
    // 40 runs with either depth.
    EXPECT_GT(fall, 74);
    EXPECT_LT(fall, 150);
    stored_texts();

    // Flying down it on purpose.
    go_to(BRANCH_MAIN_DUNGEON, 6);
    you.move_to_pos(coord_def(40, 35));
    shaft.pos = you.pos();
    you.duration[DUR_CONTROLLED_FLIGHT] = 10;
    // Both durations are needed for flying. Levitation alone gives FL_LEVITATE, as the next part
    // shows.
    you.duration[DUR_LEVITATION] = 10;
    ASSERT_EQ(FL_FLY, you.flight_kind());
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ("You dive down through the shaft.\n", stored_texts());
    EXPECT_EQ(8, you.your_level);
    // Only the control ends here. The levitation is kept on purpose, since the next part floats
    // over the same shaft.
    you.duration[DUR_CONTROLLED_FLIGHT] = 0;

    // Levitating over it.
    go_to(BRANCH_MAIN_DUNGEON, 6);
    you.move_to_pos(coord_def(40, 35));
    ASSERT_EQ(FL_LEVITATE, you.flight_kind());
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ("You're floating high up above the floor!\n", stored_texts());
    you.duration[DUR_LEVITATION] = 0;

    // Not found yet: no going down it on purpose; falling is another matter.
    stand_on(DNGN_UNDISCOVERED_TRAP);
    // Earlier parts have already loaded levels, so from here on the counts are compared with this
    // value instead of with 0.
    const int calls = loaded().count;
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ("You can't go down here!\n", stored_texts());
    EXPECT_EQ(calls, loaded().count);
    // The second argument names a feature to use instead of the one on the cell, so the fall works
    // although the trap has not been found.
    go_downstairs(you.your_level, DNGN_TRAP_NATURAL, 0);
    EXPECT_EQ("You fall through a shaft!\n", stored_texts());
    EXPECT_EQ(calls + 1, loaded().count);

    // No shafts on the first Dungeon levels: a known one vanishes.
    go_to(BRANCH_MAIN_DUNGEON, 2);
    you.move_to_pos(coord_def(40, 35));
    stand_on(DNGN_TRAP_NATURAL);
    // Type and position are both set again, so the part does not depend on what the earlier falls
    // did to the record.
    shaft.type = TRAP_SHAFT;
    shaft.pos = you.pos();
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ("The shaft disappears is a puff of logic!\n", stored_texts());
    // The trap itself must be gone, not just the descent refused; no level was loaded for it
    // either.
    EXPECT_EQ(nullptr, trap_on_square(you.pos()));
    EXPECT_EQ(calls + 1, loaded().count);
    // A forced fall there destroys nothing it knew of and says nothing.
    go_downstairs(you.your_level, DNGN_TRAP_NATURAL, 0);
    // After the first attempt there is no trap left to remove, so the forced fall ends without a
    // message or a load.
    EXPECT_EQ("", stored_texts());
    EXPECT_EQ(calls + 1, loaded().count);
}

TEST_F(LevelChangeTest, XomLikesNewLevelsByHowTheyWereReached)
{
    // The expected amount depends on the stair, and for the labyrinth on the species too: a
    // minotaur gives 49, half of the 98 of a human. Pandemonium to Pandemonium wants 0.
    struct xom_case
    {
        level_kind_type kind;
        dungeon_feature_type stair;
        int species;
        int amount;
    } cases[] = {
        {LEVEL_DUNGEON, DNGN_STONE_STAIRS_DOWN_I, SP_HUMAN, 14},
        {LEVEL_DUNGEON, DNGN_ESCAPE_HATCH_DOWN, SP_HUMAN, 50},
        {LEVEL_DUNGEON, DNGN_ENTER_LABYRINTH, SP_HUMAN, 98},
        {LEVEL_DUNGEON, DNGN_ENTER_LABYRINTH, SP_MINOTAUR, 49},
        {LEVEL_DUNGEON, DNGN_ENTER_PORTAL_VAULT, SP_HUMAN, 25},
        {LEVEL_PANDEMONIUM, DNGN_TRANSIT_PANDEMONIUM, SP_HUMAN, 0},
    };
    for (const xom_case& c : cases)
    {
        SCOPED_TRACE(c.stair);
        go_to(BRANCH_MAIN_DUNGEON, 5, c.kind);
        you.species = static_cast<species_type>(c.species);
        EXPECT_XOM_AMOUNT(
            c.amount,
            [&]
            {
                // Repeated inside the measured step, since every descent moves the player off the
                // starting level.
                go_to(BRANCH_MAIN_DUNGEON, 5, c.kind);
                stand_on(c.stair);
                go_downstairs(you.your_level, 0, 0);
                // Labyrinth and portal entrances leave a marker on the cell, which the next run
                // must not find there.
                env.markers.clear();
            },
            40);
        stored_texts();
    }

    // A level visited before amuses no one.
    newly_built() = false;
    go_to(BRANCH_MAIN_DUNGEON, 5);
    // The highest of 20 runs has to be 0, so not a single run may have drawn any interest.
    EXPECT_EQ(0, highest_xom_interest(
                     [&]
                     {
                         go_to(BRANCH_MAIN_DUNGEON, 5);
                         stand_on(DNGN_STONE_STAIRS_DOWN_I);
                         go_downstairs(you.your_level, 0, 0);
                     },
                     20));
}

TEST_F(LevelChangeTest, ALabyrinthOrPortalEntranceMarksTheWayBack)
{
    go_to(BRANCH_MAIN_DUNGEON, 9);
    // Kept here because the player's position may change on arrival, while the marks are left at
    // the entrance.
    const coord_def gate = you.pos();
    // An old way back elsewhere is forgotten.
    env.markers.add_marker(new map_feature_marker(coord_def(5, 5), DNGN_EXIT_PORTAL_VAULT));
    stand_on(DNGN_ENTER_LABYRINTH);
    go_downstairs(you.your_level, 0, 0);
    // The entrance turns into a stone arch, and the marker on its cell remembers the exit.
    // Together with the size of 1 below, this shows that the marker at (5, 5) was replaced and not
    // joined by another.
    EXPECT_EQ(DNGN_STONE_ARCH, grd(gate));
    EXPECT_TRUE(feature_marker_at(gate, DNGN_EXIT_PORTAL_VAULT));
    EXPECT_FALSE(feature_marker_at(coord_def(5, 5), DNGN_EXIT_PORTAL_VAULT));
    EXPECT_EQ(1u, env.markers.size());
    stored_texts();

    // A cell that already has a feature marker keeps it alone.
    env.markers.clear();
    go_to(BRANCH_MAIN_DUNGEON, 9);
    you.move_to_pos(gate);
    env.markers.add_marker(new map_feature_marker(gate, DNGN_ENTER_PORTAL_VAULT));
    stand_on(DNGN_ENTER_PORTAL_VAULT);
    go_downstairs(you.your_level, 0, 0);
    // With a feature marker already on the cell, the entrance keeps its feature and gets no second
    // marker.
    EXPECT_EQ(DNGN_ENTER_PORTAL_VAULT, grd(gate));
    EXPECT_EQ(1u, env.markers.size());
    EXPECT_TRUE(feature_marker_at(gate, DNGN_ENTER_PORTAL_VAULT));
}

TEST_F(LevelChangeTest, XomWatchesWhoSentThePlayerToTheAbyss)
{
    // The cause goes to go_downstairs as its third argument. 0 is the player's own doing, unless a
    // god is acting at the time: the last row has cause 0 and still expects 255 and the amused
    // texts.
    struct abyss_case
    {
        int cause;
        int visits;
        bool god_acting;
        int amount;
        bool amused; // the amusement texts, else the interest texts
    } cases[] = {
        {0, 1, false, 128, false}, // the player's own first visit
        {0, 2, false, 0, false},   // ... and a later one
        {2, 2, false, 128, true},  {3, 2, false, 255, true}, {0, 2, true, 255, true},
    };
    for (const abyss_case& c : cases)
    {
        // Cause and visits are joined into one number: cause 3 with 2 visits is shown as 32.
        SCOPED_TRACE(c.cause * 10 + c.visits);
        stored_texts();
        EXPECT_XOM_AMOUNT(
            c.amount,
            [&]
            {
                // current_place_statistics() refers to the place the player is in, so the test
                // goes to the Abyss to write its counters and then returns to D:5 for the descent.
                go_to(BRANCH_MAIN_DUNGEON, 5, LEVEL_ABYSS);
                current_place_statistics().num_visits = c.visits;
                current_place_statistics().levels_seen = c.visits;
                go_to(BRANCH_MAIN_DUNGEON, 5);
                stand_on(DNGN_ENTER_ABYSS);
                if (c.god_acting)
                    yorel_state.enter_god_action(GOD_LUGONU, false);
                // The god action is entered just before this call and left just after it, within
                // the same run. The measured step is repeated, and an action left open would carry
                // over into the next run.
                go_downstairs(you.your_level, 0, c.cause);
                if (c.god_acting)
                    yorel_state.leave_god_action(GOD_LUGONU);
            },
            40);
        const std::string said = stored_texts();
        // With an amount of 0 there is no reaction whose wording could be checked.
        if (c.amount)
        {
            EXPECT_EQ(c.amused, has(said, "amused")) << said;
        }
    }
}

TEST_F(LevelChangeTest, TheAbyssAndPandemoniumAreBuiltAfresh)
{
    go_to(BRANCH_MAIN_DUNGEON, 5);
    stand_on(DNGN_ENTER_PANDEMONIUM);
    stash_tracker = StashRegistry();
    // Plants a memory of an earlier Pandemonium with one shop. The shop is what is looked for
    // afterwards, since the level itself may be remembered again on arrival.
    level_id pandemonium_seen;
    pandemonium_seen.level_type = LEVEL_PANDEMONIUM;
    StashLevel remembered;
    remembered.place = pandemonium_seen;
    remembered.shops.emplace_back();
    stash_tracker.levels[pandemonium_seen] = remembered;
    // Zeroed first, so any entry other than 0 was written during the descent.
    env.level_monster_types.init(0);
    go_downstairs(you.your_level, 0, 0);
    // The demon list is filled and the demons come from it (or from the
    // few drawn from every type of Pandemonium).
    for (int j = 0; j < 10; ++j)
        EXPECT_NE(0, env.level_monster_types[j]) << j;
    for (const monsters& mon : menv)
    {
        // Followers in a band come with their leader and may be of other types, so only leaders
        // and single monsters are checked.
        if (mon.type != -1 && !(mon.flags & MF_IN_BAND))
        {
            EXPECT_TRUE(mons_type_in_pandemonium(mon.type)) << mon.type;
        }
    }
    // What was remembered of an earlier Pandemonium is gone (what is in
    // view now may be remembered afresh).
    const StashLevel* now = stash_tracker.find_level(pandemonium_seen);
    // Two outcomes are accepted: no memory of the level at all, or a fresh one without the planted
    // shop, which is looked up at (0, 0).
    EXPECT_TRUE(!now || !now->find_shop(0, 0));
    stash_tracker = StashRegistry();
    EXPECT_TRUE(file_exists(save_path_for(you.your_name, "", "sav")));
    stored_texts();

    // Leaving the Abyss sends its monsters to transit; arriving there makes
    // the arrival cell floor.
    go_to(BRANCH_MAIN_DUNGEON, 5);
    stand_on(DNGN_ENTER_ABYSS);
    arrival() = coord_def(30, 30);
    // The arrival cell is a wall on purpose: floor there afterwards must come from the arrival and
    // not from the way the map was set up.
    grd(arrival()) = DNGN_ROCK_WALL;
    env.level_monster_types.init(0);
    for (monsters& mon : menv)
        mon = monsters();
    // The grid holds indexes into menv, so it is emptied together with the monsters. Otherwise
    // cells would point at entries that no longer hold one.
    mgrd.init(NON_MONSTER);
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ(DNGN_FLOOR, grd(coord_def(30, 30)));
    EXPECT_NE(0, env.level_monster_types[0]);
    // The Abyss gets its monster list but no monsters at this point, unlike Pandemonium above.
    for (const monsters& mon : menv)
        EXPECT_EQ(-1, mon.type);
    // Emptied so that the single follower found below is the one placed next.
    transit_followers.clear();
    menv[0].type = MONS_PSYCHE;
    menv[0].hp = 10;
    menv[0].position = coord_def(25, 25);
    // A monster must be entered twice, in menv with its position and in the grid at that cell, for
    // the map to be consistent.
    mgrd(coord_def(25, 25)) = 0;
    stand_on(DNGN_EXIT_ABYSS);
    go_downstairs(you.your_level, 0, 0);
    const m_transit_list* kept = get_level_followers(abyss_level_id());
    ASSERT_NE(nullptr, kept);
    // One monster was placed and one is kept, filed under the Abyss and not under the level the
    // player returns to.
    EXPECT_EQ(1u, kept->size());
    transit_followers.clear();
}

TEST_F(LevelChangeTest, TheStoredFileOfASpecialLevelIsDeletedBeforeEntry)
{
    temp_directory saves("yorel-level-files");
    // The files are made and looked for under this directory, so the test does not touch other
    // saves.
    options.save_dir = saves.path;
    strcpy(you.your_name, "Joe");
    // One file for the labyrinth and two for ordinary levels. Their names start with the player's
    // name, which is why it is set first.
    for (const char* name : {"Joe.lab", "Joe.05a", "Joe.06a"})
        std::ofstream(saves.path + name) << "old";
    go_to(BRANCH_MAIN_DUNGEON, 5);
    stand_on(DNGN_ENTER_LABYRINTH);
    go_downstairs(you.your_level, 0, 0);
    // The old labyrinth must not be loaded again, so its file is gone after the entry.
    EXPECT_FALSE(std::ifstream(saves.path + "Joe.lab").good());
    // Ordinary levels keep theirs.
    stand_on(DNGN_STONE_STAIRS_DOWN_I);
    go_downstairs(you.your_level, 0, 0);
    EXPECT_TRUE(std::ifstream(saves.path + "Joe.05a").good());
    EXPECT_TRUE(std::ifstream(saves.path + "Joe.06a").good());
    // The depth passed in counts from 0 and the name from 1 within the branch: level 5 of the
    // Dungeon gives 06.
    EXPECT_EQ(saves.path + "Joe.06a",
              level_file_name("Joe", 5, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false));
    // Level 9 is Lair:2, which gives 02 with the letter of that branch. The portal vault below
    // gets a name without depth or branch, although the same two values are passed.
    EXPECT_EQ(saves.path + "Joe.02e", level_file_name("Joe", 9, BRANCH_LAIR, LEVEL_DUNGEON, false));
    EXPECT_EQ(saves.path + "Joe.ptl",
              level_file_name("Joe", 9, BRANCH_LAIR, LEVEL_PORTAL_VAULT, false));
}

// Works by replay. The test draws the count itself from a fixed seed, notes the number that
// follows it, and then lets the game start from the same seed.
TEST_F(LevelChangeTest, ARandomCountIsDrawnOnEveryDescent)
{
    // Pandemonium gets that many monsters; an ordinary descent draws the
    // count too, so the generator stands the same afterwards.
    newly_built() = false;
    seed_random(7);
    const int monsters = random2avg(28, 3);
    // The draw that follows the count. If a descent draws the count and nothing else, the
    // generator must give this number next.
    const int next = random2(1000000);

    go_to(BRANCH_MAIN_DUNGEON, 5);
    stand_on(DNGN_ENTER_PANDEMONIUM);
    // The seed is set after the place and the stair, right before the descent, so that draws made
    // while setting up cannot shift the sequence.
    seed_random(7);
    go_downstairs(you.your_level, 0, 0);
    // Each demon is one leader, alone or with its band.
    int alone_or_leading = 0, all = 0;
    for (const auto& mon : menv)
        if (mon.type != -1)
        {
            ++all;
            // Adds 1 for a monster outside a band's followers and 0 for a follower.
            alone_or_leading += !(mon.flags & MF_IN_BAND);
        }
    // Bands make the total larger than the number drawn. If 9 were drawn and one leader brought
    // three followers, there would be 12 monsters, at most 9 of them not followers. Hence one
    // bound from above and one from below.
    EXPECT_LE(alone_or_leading, monsters);
    EXPECT_GE(all, monsters);
    for (auto& mon : menv)
        mon = std::remove_reference_t<decltype(mon)>();
    mgrd.init(NON_MONSTER);

    go_to(BRANCH_MAIN_DUNGEON, 5);
    stand_on(DNGN_STONE_STAIRS_DOWN_I);
    seed_random(7);
    go_downstairs(you.your_level, 0, 0);
    // Holds only if the ordinary descent made exactly the same draw and no other.
    EXPECT_EQ(next, random2(1000000));
}

// The same kind of marker carries both properties. The first part shows a veto stopping both
// directions, the later ones a place name replacing the destination.
TEST_F(LevelChangeTest, MarkersVetoOrRedirect)
{
    go_to(BRANCH_MAIN_DUNGEON, 3);
    stand_on(DNGN_STONE_STAIRS_DOWN_I);
    mark_here({{"veto_level_change", "veto"}});
    go_downstairs(you.your_level, 0, 0);
    stand_on(DNGN_STONE_STAIRS_UP_I);
    go_upstairs(0, 0);
    EXPECT_EQ("", stored_texts());
    // Nothing was loaded, said or spent in either direction: a veto is silent, unlike the refusals
    // with a message.
    EXPECT_EQ(0, loaded().count);
    EXPECT_EQ(2, you.your_level);
    EXPECT_FALSE(you.turn_is_over);
    // The veto has to go first, or it would still stop the climb that is to be redirected.
    env.markers.clear();

    // A place in a marker wins over the stair's own destination.
    mark_here({{"dstplace", "Lair:2"}});
    go_upstairs(0, 0);
    EXPECT_EQ(BRANCH_LAIR, you.branch);
    // Lair:2 is the absolute level 9, the same pair as in the table of the ways down.
    EXPECT_EQ(9, you.your_level);
    env.markers.clear();
    stand_on(DNGN_STONE_STAIRS_DOWN_I);
    mark_here({{"dstplace", "Abyss"}});
    go_downstairs(you.your_level, 0, 0);
    // A special place changes only the kind of level. The branch and depth of the Lair stay, so
    // that the way out can lead back there.
    EXPECT_EQ(LEVEL_ABYSS, you.level_type);
    EXPECT_EQ(BRANCH_LAIR, you.branch);
    EXPECT_EQ(9, you.your_level);
    env.markers.clear();

    // The first level's up stairs with a place lead there, not out.
    go_to(BRANCH_MAIN_DUNGEON, 1);
    stand_on(DNGN_STONE_STAIRS_UP_I);
    mark_here({{"dstplace", "D:4"}});
    go_upstairs(0, 0);
    // D:4 is level 3. Without the marker these stairs would ask about leaving the dungeon, as in
    // LeavingTheDungeon.
    EXPECT_EQ(3, you.your_level);
    EXPECT_EQ(nullptr, last_hp_note()) << "no fall on the way";
}

TEST(LevelChangeDeathTest, AMarkerNamingNoLevelEndsTheProgram)
{
    // The level and the marker are set up inside the statement because it runs in a child process.
    // The globals of the test program are not changed, so no fixture is needed, and the exit code
    // is checked along with the message.
    EXPECT_EXIT(
        {
            reset_level();
            grd.init(DNGN_FLOOR);
            you.move_to_pos(coord_def(10, 10));
            map_wiz_props_marker* marker = new map_wiz_props_marker(you.pos());
            marker->set_property("dstplace", "Nowhere:9");
            env.markers.add_marker(marker);
            destination_override();
        },
        testing::ExitedWithCode(1), "Marker set with invalid level name: Nowhere:9");
}

// Each row types its answers in advance and then climbs from D:1. What is checked is whether the
// game ended, how it is recorded, and whether exactly the typed keys were needed.
TEST_F(LevelChangeTest, LeavingTheDungeon)
{
    // In direction 2 without the orb a second question wants a whole typed word, so those rows
    // carry "no" or "yes" and a return. With the orb a single Y is enough. NUM_DEATH_CAUSES fills
    // the rows where the player stays and is not compared.
    struct leave_case
    {
        const char* keys;
        int direction;
        bool orb;
        bool left;
        death_cause_type method;
    } cases[] = {
        {"n", 1, false, false, NUM_DEATH_CAUSES},
        // An unsafe question wants a capital Y.
        {"yn", 1, false, false, NUM_DEATH_CAUSES},
        {"Y", 1, false, true, DEATH_LEAVING},
        {"Y", 1, true, true, DEATH_WINNING},
        {"Yno\r", 2, false, false, NUM_DEATH_CAUSES},
        {"Yyes\r", 2, false, true, DEATH_LEAVING},
        {"Y", 2, true, true, DEATH_WINNING},
    };
    // Catches the end of the game, so that the test can go on with the next row and look at the
    // recorded entry.
    game_over_catch ended;
    for (const leave_case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        go_to(BRANCH_MAIN_DUNGEON, 1);
        stand_on(DNGN_STONE_STAIRS_UP_I);
        you.game_direction = c.direction;
        // The slot is written in both cases, so an orb from one row does not stay for the next.
        you.inv[0] = c.orb ? make_item(OBJ_ORBS, 0) : item_record();
        ended.clear();
        // The keys must be waiting before the climb starts, since go_upstairs asks its questions
        // within the call.
        keys(c.keys);
        go_upstairs(0, 0);
        const std::string said = stored_texts();
        EXPECT_EQ(!c.left, has(said, "Alright, then stay!"));
        EXPECT_EQ(c.left, has(said, "You have escaped!"));
        EXPECT_EQ(c.left ? 1 : 0, ended.games);
        if (c.left)
        {
            EXPECT_EQ(c.method, ended.entry.death_kind);
            EXPECT_EQ(INSTANT_DEATH, ended.entry.last_damage);
        }
        EXPECT_EQ(0, loaded().count);
        // A key left over would mean that fewer questions were asked than the row expects. In the
        // second row the small y does not count as a yes, so the n must be read too.
        EXPECT_FALSE(key_waiting()) << "every key was read";
    }
}

// The stair the player used is certain, while the stair they arrive on is only assumed to lead
// back. The flag guessed keeps the two apart until the player has gone that way.
TEST_F(LevelChangeTest, TheTravelCacheLearnsBothEndsOfTheStairs)
{
    go_to(BRANCH_MAIN_DUNGEON, 3);
    const coord_def down = you.pos();
    stand_on(DNGN_STONE_STAIRS_DOWN_I);
    // The arrival cell gets its up stairs beforehand, so that there is a stair at the far end to
    // record.
    grd(arrival()) = DNGN_STONE_STAIRS_UP_I;
    go_downstairs(you.your_level, 0, 0);

    // Levels are named from 1 here: the descent from D:3 is looked up under 3 and must lead to 4,
    // while you.your_level goes from 2 to 3.
    const travel_stair* there = get_level_info(dungeon_level(3)).stair_at(down);
    ASSERT_NE(nullptr, there);
    EXPECT_EQ(dungeon_level(4), there->destination.id);
    EXPECT_EQ(arrival(), there->destination.pos);
    EXPECT_FALSE(there->guessed);
    const travel_stair* back = get_level_info(dungeon_level(4)).stair_at(arrival());
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(dungeon_level(3), back->destination.id);
    EXPECT_EQ(down, back->destination.pos);
    EXPECT_TRUE(back->guessed);
    // The stairs now know where they lead.
    EXPECT_TRUE(stair_destination_known(you.pos()));
    EXPECT_EQ(dungeon_level(3), stair_destination_level(you.pos()));

    // Going back up confirms the guess.
    arrival() = down;
    go_upstairs(0, 0);
    // The literal cell is where the player arrived on D:4. arrival() cannot be used for it, since
    // it was changed to the upper stairs just before.
    EXPECT_FALSE(get_level_info(dungeon_level(4)).stair_at(coord_def(20, 20))->guessed);

    // Special levels teach nothing.
    stand_on(DNGN_ENTER_ABYSS);
    const size_t levels = travel_cache.levels.size();
    go_downstairs(you.your_level, 0, 0);
    stand_on(DNGN_EXIT_ABYSS);
    go_downstairs(you.your_level, 0, 0);
    // Going into the Abyss and out again must add no level to the cache, neither for the Abyss nor
    // for the return.
    EXPECT_EQ(levels, travel_cache.levels.size());
}

TEST_F(LevelChangeTest, LeavingTheVestibuleForgetsWhereItsExitsLead)
{
    go_to(BRANCH_VESTIBULE_OF_HELL, 1);
    you.hell_exit_depth = 14;
    stand_on(DNGN_EXIT_HELL);
    // A stair out of the branch is recorded once it has been seen.
    set_cell_seen(you.pos());
    // The reference is kept and read again after the climb, to see what leaving does to this
    // level's record.
    level_travel_info& vestibule = get_level_info(dungeon_level(1, BRANCH_VESTIBULE_OF_HELL));
    vestibule.update();
    // Gives the exit a known destination by hand: D:15, which matches the exit depth 14 set above.
    // Without it there would be nothing to forget.
    vestibule.update_stair(you.pos(), level_position{dungeon_level(15), coord_def(5, 5)});
    go_upstairs(0, 0);
    // (40, 35) is the cell where go_to places the player, and so the cell of the exit. The player
    // has left it by now.
    const travel_stair* exit = vestibule.stair_at(coord_def(40, 35));
    ASSERT_NE(nullptr, exit);
    // The stair itself stays on record; only its destination is dropped and marked as a guess.
    EXPECT_FALSE(exit->destination_known());
    EXPECT_TRUE(exit->guessed);
    // Forgetting works on one side only: the stair on D:15 still learns that it leads to the
    // Vestibule.
    EXPECT_EQ(dungeon_level(1, BRANCH_VESTIBULE_OF_HELL),
              get_level_info(dungeon_level(15)).stair_at(arrival())->destination.id);

    // Arriving in the Vestibule guesses nothing about the way back.
    go_to(BRANCH_DIS, 1);
    stand_on(DNGN_STONE_STAIRS_UP_I);
    go_upstairs(0, 0);
    const travel_stair* gate =
        get_level_info(dungeon_level(1, BRANCH_VESTIBULE_OF_HELL)).stair_at(arrival());
    // Both forms of not knowing are accepted: no record of the gate, or a record without a
    // destination.
    EXPECT_TRUE(gate == nullptr || !gate->destination_known());
}

TEST_F(LevelChangeTest, ArrivalBookkeeping)
{
    // Down to D:5, whose first entry the journal keeps.
    go_to(BRANCH_MAIN_DUNGEON, 4);
    stand_on(DNGN_STONE_STAIRS_DOWN_I);
    // From here on every value is set to something stale, so that the checks after the descent
    // prove a reset and not just a default.
    you.duration[DUR_MESMERISED] = 5;
    you.mesmerisers.push_back(3);
    you.prev_targ = 4;
    you.pet_target = 6;
    you.prev_grd_targ = coord_def(7, 7);
    you.entry_cause = ENTRY_CAUSE_NONE;
    options.default_friendly_pickup = 2;
    last_greedy_stop = coord_def(9, 9);
    go_downstairs(you.your_level, 0, 0);
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);
    EXPECT_TRUE(you.mesmerisers.empty());
    EXPECT_EQ(MHITNOT, you.prev_targ);
    EXPECT_EQ(MHITNOT, you.pet_target);
    EXPECT_EQ(coord_def(0, 0), you.prev_grd_targ);
    // Starts as ENTRY_CAUSE_NONE and no cause is passed, so the descent is put down to the player.
    EXPECT_EQ(ENTRY_CAUSE_SELF, you.entry_cause);
    // Taken from the option set above, so a new level starts with the default and not with the
    // earlier choice.
    EXPECT_EQ(2, you.friendly_pickup);
    EXPECT_TRUE(autopickup_pending());
    // Exactly one note, so entering the level is recorded once and nothing else is.
    ASSERT_EQ(1u, journal_notes.size());
    EXPECT_EQ(NOTE_ENTER_LEVEL, journal_notes[0].type);
    // The travel state was reset for the new level.
    EXPECT_EQ(coord_def(0, 0), last_greedy_stop);
    stored_texts();

    // A translocator feels where space is warped, on the way down and up.
    you.skills[SK_TRANSLOCATIONS] = 1;
    // The flag belongs to the current level's environment, and the loader double leaves it set, so
    // it counts for the level arrived on.
    env.level_flags |= BFLAG_NO_TELE_CONTROL;
    stand_on(DNGN_STONE_STAIRS_UP_I);
    go_upstairs(0, 0);
    EXPECT_TRUE(has(stored_texts(), "You sense a powerful magical force warping space.\n"));
    env.level_flags = 0;
    stand_on(DNGN_STONE_STAIRS_DOWN_I);
    go_downstairs(you.your_level, 0, 0);
    // The skill is unchanged; only the flag was cleared, so the message depends on the level and
    // not on the skill alone.
    EXPECT_FALSE(has(stored_texts(), "warping space"));
}

namespace
{
// The real main loop, executor, action queue and (interim) level loader.
class StairsGameTest : public MessageWindowTest
{
protected:
    // The order matters: the views, the monster table and the main loop's services must be ready
    // before enter_level builds a level, and the queue, keys and cache are emptied so that nothing
    // from an earlier test acts on it.
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        // Each step draws the status panel, which this front end places at
        // (1, 1) of its own region, as the game lays it out at start-up;
        // without it any status light (hunger, a duration) stops the panel.
        set_vezaz_view_geometry(yorel_view);
        // New levels get their monsters, as after start-up.
        init_monster_table();
        options.show_more_prompt = false;
        restore_main_loop_services();
        reset_key_buffer();
        you.delay_queue.clear();
        travel_cache.clear();
        // Replaces the loader with the real one, so from here on go_downstairs and go_upstairs
        // build and reload levels.
        level_loader = enter_level;
        go_to(BRANCH_MAIN_DUNGEON, 2);
        // A level of this game, entered as a resumed level change.
        existing_levels.insert(current_level_id());
        // NUM_LEVEL_AREA_TYPES and -1 are no real kind and no real depth: the player comes from no
        // earlier level.
        enter_level(DNGN_STONE_STAIRS_UP_I, LOAD_ENTER_LEVEL, NUM_LEVEL_AREA_TYPES, -1, 0);
        // The entry may leave messages behind, and the test looks for those of the climbs.
        clear_message_history();
    }
    void TearDown() override
    {
        // Queue, cache and key buffer are global and would otherwise reach the next test.
        you.delay_queue.clear();
        travel_cache.clear();
        reset_key_buffer();
    }

    // Types the key and runs the loop until the action it queued is done.
    static void take(int key)
    {
        add_key_to_buffer(key);
        // The first step reads the key and may queue an action of several turns; the following
        // steps carry it out. The limit of 10 keeps an action that does not finish from hanging
        // the test.
        main_loop_step();
        for (int i = 0; i < 10 && !you.delay_queue.empty(); ++i)
            main_loop_step();
    }
};
} // namespace

TEST_F(StairsGameTest, TheStairsTakeThePlayerDownAndBackUp)
{
    // The interim level has a staircase down east of its middle.
    ASSERT_EQ(DNGN_STONE_STAIRS_DOWN_I, grd(you.pos()));
    // Remembered to show later that the way up ends on this very cell and not just on the right
    // level.
    const coord_def down_stairs = you.pos();
    take('>');
    // The game starts on D:2, level 1, so one descent gives 2 and the climb below brings back 1.
    EXPECT_EQ(2, you.your_level);
    EXPECT_EQ(DNGN_STONE_STAIRS_UP_I, grd(you.pos()));
    EXPECT_TRUE(has(stored_texts(), "You climb downwards.\n"));

    take('<');
    EXPECT_EQ(1, you.your_level);
    // Needs the first level to come back as it was left, and the recorded stairs to lead to the
    // same cell.
    EXPECT_EQ(down_stairs, you.pos());
    EXPECT_TRUE(has(stored_texts(), "You climb upwards.\n"));
    // Both ends are known now.
    EXPECT_TRUE(stair_destination_known(you.pos()));
    EXPECT_EQ(dungeon_level(3), stair_destination_level(you.pos()));

    // A "!" on the level below asks first; no means no time and no climb.
    store_level_annotation("ogre!", dungeon_level(3));
    const int turns = you.num_turns;
    // Both keys are queued before the step: the command first, then the answer that the question
    // reads. The loop is stepped once directly, because a refused descent should leave no action
    // for take() to work through.
    add_key_to_buffer('>');
    add_key_to_buffer('n');
    main_loop_step();
    EXPECT_TRUE(you.delay_queue.empty());
    EXPECT_EQ(1, you.your_level);
    // Together with the empty queue this shows that the question is asked before the climb is
    // started, so a no costs nothing.
    EXPECT_EQ(turns, you.num_turns);
    // The annotations are global, and this one would make later descents to the same level ask as
    // well.
    annotations_by_level.clear();
}
