// Monster messages, the swap with the player, random nearby cells, first
// sightings, the current target, a mimic's colour and splitting.
#include "monster_rules/mon_messages.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "frontend/libgui.h"
#include "help/tutorial.h"
#include "items/item_record.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon-stuff.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "chronicle/notes.h"
#include "tutorial_probe.h"
#include "world/cloud.h"
#include "world/map_knowledge.h"

namespace
{
// Saves the globals that these tests change (previous target, notes, tutorial events) and puts
// them back afterwards. A test that changes further global state has to have it saved or reset
// here, or later tests will inherit it.
class MonsterMessagesTest : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        // The saving comes after the base SetUp, so what is restored later is the state the level
        // fixture established.
        saved_target = you.prev_targ;
        saved_notes = journal_notes;
        saved_notes_on = notes_active();
        saved_events_left = options.tutorial.events_left;
    }
    void TearDown() override
    {
        you.prev_targ = saved_target;
        journal_notes = saved_notes;
        set_notes_active(saved_notes_on);
        options.tutorial.events_left = saved_events_left;
        // These two flags are reset to false instead of being restored. It also covers a test that
        // leaves early through a failed ASSERT, before its own reset is reached.
        yorel_state.arena = false;
        yorel_state.doing_prev_cmd_again = false;
        MonsterLevelTest::TearDown();
    }

    // The messages since the last call, with their channels and parameters.
    struct message
    {
        std::string text;
        int channel;
        int param;
    };
    // Reading also empties the history, so each call returns what was printed since the one
    // before. Tests therefore call it as a bare statement to throw away the messages of their own
    // setup.
    static std::vector<message> messages()
    {
        // The latest message may still be pending and not yet stored; without the flush it would
        // be absent here and turn up in the next call's result.
        flush_pending_message();
        std::vector<message> all;
        // Slots are read from 0 up to the next free one, which gives the messages oldest first.
        // This relies on the clearing below to start the numbering at 0 again.
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all.push_back({std::string(stored_message(slot).text), stored_message(slot).channel,
                           stored_message(slot).param});
        clear_message_history();
        return all;
    }

    // Every monster stands on the cell that names it, and every named cell
    // holds its monster.
    static void expect_grid_agrees()
    {
        // First direction: each table entry in use (a type other than -1) must be named by the
        // cell it claims to stand on. Two monsters on one cell fail here, as the cell can name
        // just one of them.
        for (int i = 0; i < MAX_MONSTERS; ++i)
        {
            if (menv[i].type != -1)
            {
                EXPECT_EQ(mgrd(menv[i].pos()), i) << "monster " << i;
            }
        }
        // Second direction: it finds a cell left behind by a move. A monster that went from (41,
        // 35) to (40, 36) without clearing its old cell passes the first loop, but here (41, 35)
        // still names a monster whose position is elsewhere.
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                if (mgrd[x][y] != NON_MONSTER)
                {
                    EXPECT_EQ(menv[mgrd[x][y]].pos(), coord_def(x, y));
                }
            }
    }

private:
    int16_t saved_target = MHITNOT;
    journal_store saved_notes;
    bool saved_notes_on = false;
    int saved_events_left = 0;
};

TEST_F(MonsterMessagesTest, AMessageNeedsAMonsterThePlayerCanNotice)
{
    // The rows cover three rules. Outside the arena the cell must be in view, and an invisible
    // monster gets through on the two spell channels but not on the plain or damage one. In the
    // arena neither distance nor invisibility silences the message. A plain message about a
    // friendly or good neutral monster moves to the friend action channel, while one sent on the
    // damage channel stays there.
    const struct
    {
        const char* what;
        coord_def cell;
        bool invisible;
        bool arena;
        int channel;
        monster_attitude attitude;
        const char* expected; // null: nothing printed
        int expected_channel;
    } cases[] = {
        {"in view",
         {42, 35},
         false,
         false,
         MSGCH_PLAIN,
         ATT_HOSTILE,
         "The goblin waves.",
         MSGCH_PLAIN},
        {"far away", {5, 5}, false, false, MSGCH_PLAIN, ATT_HOSTILE, nullptr, 0},
        {"invisible", {42, 35}, true, false, MSGCH_PLAIN, ATT_HOSTILE, nullptr, 0},
        {"invisible, damage", {42, 35}, true, false, MSGCH_MONSTER_DAMAGE, ATT_HOSTILE, nullptr, 0},
        // An unseen monster in view is "It".
        {"invisible, spell",
         {42, 35},
         true,
         false,
         MSGCH_MONSTER_SPELL,
         ATT_HOSTILE,
         "It waves.",
         MSGCH_MONSTER_SPELL},
        {"invisible, friend spell",
         {42, 35},
         true,
         false,
         MSGCH_FRIEND_SPELL,
         ATT_HOSTILE,
         "It waves.",
         MSGCH_FRIEND_SPELL},
        {"far, spell", {5, 5}, false, false, MSGCH_MONSTER_SPELL, ATT_HOSTILE, nullptr, 0},
        {"far, arena",
         {5, 5},
         false,
         true,
         MSGCH_PLAIN,
         ATT_HOSTILE,
         "The goblin waves.",
         MSGCH_PLAIN},
        {"invisible, arena",
         {42, 35},
         true,
         true,
         MSGCH_PLAIN,
         ATT_HOSTILE,
         "It waves.",
         MSGCH_PLAIN},
        {"good neutral",
         {42, 35},
         false,
         false,
         MSGCH_PLAIN,
         ATT_GOOD_NEUTRAL,
         "The goblin waves.",
         MSGCH_FRIEND_ACTION},
        {"good neutral, damage",
         {42, 35},
         false,
         false,
         MSGCH_MONSTER_DAMAGE,
         ATT_GOOD_NEUTRAL,
         "The goblin waves.",
         MSGCH_MONSTER_DAMAGE},
        {"friendly",
         {42, 35},
         false,
         false,
         MSGCH_PLAIN,
         ATT_FRIENDLY,
         "Your goblin waves.",
         MSGCH_FRIEND_ACTION},
    };
    for (const auto& c : cases)
    {
        monsters& mon = put_monster(MONS_GOBLIN, c.cell, c.attitude);
        if (c.invisible)
            add_enchantment(mon, monster_enchantment(ENCH_INV));
        yorel_state.arena = c.arena;
        // Sight is recomputed once the monster and the arena flag are in place, and the messages
        // of the setup are dropped after that, so the list below holds the output of the one call
        // under test.
        update_player_los();
        messages();

        // The result must say whether anything was printed. The 3 is an arbitrary parameter that
        // has to arrive unchanged in the stored message.
        const bool printed = monster_message(mon, " waves.", c.channel, 3);
        const std::vector<message> got = messages();
        EXPECT_EQ(printed, c.expected != nullptr) << c.what;
        if (c.expected)
        {
            // The size is asserted, not merely expected, because the lines below index the first
            // element.
            ASSERT_EQ(got.size(), 1u) << c.what;
            EXPECT_EQ(got[0].text, c.expected) << c.what;
            EXPECT_EQ(got[0].channel, c.expected_channel) << c.what;
            EXPECT_EQ(got[0].param, 3) << c.what;
        }
        else
            EXPECT_TRUE(got.empty()) << c.what;
        yorel_state.arena = false;
        // The goblin is removed so that its cell is free for the next row, which often uses the
        // same one.
        monster_cleanup(mon);
    }
}

TEST_F(MonsterMessagesTest, TheNameIsJoinedWithTheTextAsItIs)
{
    monsters& mon = put_monster(MONS_GOBLIN, coord_def(42, 35));
    update_player_los();
    messages();

    // The name form is the caller's; "s's" loses its last s.
    monster_message(mon, " waves.", MSGCH_PLAIN, 0, DESC_NOCAP_A);
    // With this name the joined text would be \"Boris's eyes glow.\"; the doubled s is shortened
    // to \"Boris' eyes glow.\"
    mon.given_name = "Boris";
    monster_message(mon, "'s eyes glow.");
    // A name from a bones file is printed literally, never as a format.
    mon.given_name = "%s%n%d";
    monster_message(mon, " grins.");
    const std::vector<message> got = messages();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].text, "a goblin waves.");
    EXPECT_EQ(got[1].text, "Boris' eyes glow.");
    EXPECT_EQ(got[2].text, "%s%n%d grins.");
}

TEST_F(MonsterMessagesTest, TheSwapMovesTheAllyOntoThePlayersCell)
{
    monsters& ally = put_monster(MONS_GOBLIN, coord_def(41, 35), ATT_FRIENDLY);
    monsters& other = put_monster(MONS_GOBLIN, coord_def(44, 35));
    messages();

    // The ally goes to the cell passed as the argument, and the cell it leaves must be emptied as
    // well; the grid check covers both.
    EXPECT_TRUE(monster_swap_with_player(ally, coord_def(40, 36)));
    EXPECT_EQ(ally.pos(), coord_def(40, 36));
    EXPECT_EQ(mgrd(coord_def(41, 35)), NON_MONSTER);
    expect_grid_agrees();

    // Another monster on the cell blocks the swap; nothing moves.
    EXPECT_FALSE(monster_swap_with_player(ally, other.pos()));
    // A refused swap must leave position and grid as they were, so both are checked again after
    // the failure.
    EXPECT_EQ(ally.pos(), coord_def(40, 36));
    expect_grid_agrees();
    const std::vector<message> got = messages();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].text, "You swap places.");
    EXPECT_EQ(got[1].text, "Something prevents you from swapping places.");

    // A death test runs the call in a child process, so the aborted swap leaves this process
    // untouched. The expected text is a regular expression, hence the escaped brackets.
    EXPECT_DEATH(monster_swap_with_player(ally, coord_def(80, 3)), "map_bounds\\(loc\\)");
    // This cell is on the map but solid, so it passes the bounds check and reaches the later one
    // on habitat. The wall is set in the parent process, before the child is started.
    grd(coord_def(39, 35)) = DNGN_ROCK_WALL;
    EXPECT_DEATH(monster_swap_with_player(ally, coord_def(39, 35)),
                 "_habitat_okay\\(monster, grd\\(loc\\)\\)");
}

TEST_F(MonsterMessagesTest, ANearbyCellIsNeverTheOriginNorANeighbourWhenThoseAreRefused)
{
    const coord_def origin(20, 20); // out of the player's sight
    put_monster(MONS_GOBLIN, coord_def(22, 22));
    bool straight_two = false;
    // Fixed seeds make a failure repeatable, and the seed is printed with it; two hundred of them
    // spread the draws over many cells.
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        seed_random(seed);
        coord_def target;
        ASSERT_TRUE(pick_random_nearby_cell(origin, target, false, false, false, false)) << seed;
        EXPECT_NE(target, origin);
        // Squared distances tell the cases apart: 0 is the origin, 1 a straight neighbour, 2 a
        // diagonal one. Two steps in a straight line give 4 and must be accepted, which the flag
        // below confirms.
        EXPECT_GT(distance_squared(target, origin), 2) << seed;
        // Each offset comes from a draw of 13 values centred on the origin, so it runs from -6 to
        // 6.
        EXPECT_LE(grid_distance(target, origin), 6) << seed;
        EXPECT_NE(target, coord_def(22, 22)) << "an occupied cell";
        straight_two |= distance_squared(target, origin) == 4;
    }
    EXPECT_TRUE(straight_two) << "two steps in a straight line are allowed";

    // Walls, and the cells the options refuse, are never given.
    grd.init(DNGN_ROCK_WALL);
    grd(coord_def(21, 20)) = DNGN_FLOOR; // adjacent
    grd(coord_def(22, 20)) = DNGN_FLOOR; // two steps east
    int found = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        seed_random(seed);
        coord_def target;
        // A search may fail here even though a good cell exists. One cell among 13 x 13 = 169
        // offsets is found within 150 tries roughly six times in ten, so a miss for a single seed
        // is accepted and only the count over all seeds is tested.
        if (pick_random_nearby_cell(origin, target, false, false, false, false))
        {
            EXPECT_EQ(target, coord_def(22, 20));
            ++found;
        }
    }
    EXPECT_GT(found, 0);
}

TEST_F(MonsterMessagesTest, ANearbyCellSearchGivesUpAfter150Draws)
{
    // With rock everywhere no try can succeed, so the search runs to its limit.
    grd.init(DNGN_ROCK_WALL);
    const coord_def origin(20, 20);
    seed_random(7);
    // The expected state of the generator is built by hand: 150 tries with one draw for x and one
    // for y make 300 draws. The next number is then remembered.
    for (int i = 0; i < 300; ++i)
        random2(13);
    const uint32_t after = random_u32();

    seed_random(7);
    coord_def target;
    EXPECT_FALSE(pick_random_nearby_cell(origin, target, true, false, false, false));
    // Both sequences start from seed 7, so the next numbers agree if the search used up the same
    // draws. Changing the number of tries, or drawing again inside a try, breaks this check.
    EXPECT_EQ(random_u32(), after) << "two draws for each of 150 tries";
}

TEST_F(MonsterMessagesTest, ANearbyCellOfThePlayerIsOneThePlayerSeesWithoutGlass)
{
    // A row of clear walls west of the player hides nothing but may not be
    // looked through for a cell.
    for (int y = 28; y <= 42; ++y)
        grd(coord_def(38, y)) = DNGN_CLEAR_ROCK_WALL;
    // The terrain has just changed, so sight must be recomputed or the search would work from the
    // view before the wall was built.
    update_player_los();
    for (uint32_t seed = 1; seed <= 100; ++seed)
    {
        seed_random(seed);
        coord_def target;
        if (pick_random_nearby_cell(you.pos(), target, true, true, false, false))
        {
            EXPECT_TRUE(player_sees_cell_no_trans(target)) << target.x << "," << target.y;
            // The wall stands at x = 38, so a cell further west could be seen only through it, and
            // the wall itself is no valid result either.
            EXPECT_GT(target.x, 38);
        }
    }
}

TEST_F(MonsterMessagesTest, ANearbyCellKeepsOutOfSanctuariesAndHarmfulClouds)
{
    grd.init(DNGN_ROCK_WALL);
    const coord_def origin(20, 20);
    const coord_def holy(23, 20), smoky(20, 23), clear(17, 20);
    // The map was filled with rock first, so these three cells are the only candidates. Each lies
    // three steps from the origin in a straight line, so distance favours none of them.
    for (const coord_def& c : {holy, smoky, clear})
        grd(c) = DNGN_FLOOR;
    env.remembered_map(holy).flags |= MAP_SANCTUARY_1;
    place_cloud_by_whose(CLOUD_FIRE, smoky, 20, KC_OTHER);
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        seed_random(seed);
        coord_def target;
        if (pick_random_nearby_cell(origin, target, false, false, true, true))
        {
            // With the sanctuary and the burning cell refused, a successful search has one
            // possible answer. A search that finds nothing is accepted.
            EXPECT_EQ(target, clear);
        }
    }
}

TEST_F(MonsterMessagesTest, FirstSightNotesAnInterestingMonsterOnce)
{
    set_notes_active(true);
    // The journal starts empty and switched on, so the sizes checked below count the notes made by
    // this test alone.
    journal_notes.clear();
    tutorial_probe tutorial;

    monsters& ogre = put_monster(MONS_OGRE, coord_def(42, 35));
    // Assigning the flags, instead of adding one, also clears any seen mark, which makes the next
    // call a true first sighting.
    ogre.flags = MF_INTERESTING;
    monster_first_seen(ogre);
    EXPECT_EQ(ogre.flags & (MF_SEEN | MF_IN_VIEW), MF_SEEN | MF_IN_VIEW);
    ASSERT_EQ(journal_notes.size(), 1u);
    EXPECT_EQ(journal_notes[0].type, NOTE_NOTICE_MONSTER);
    EXPECT_EQ(journal_notes[0].first, MONS_OGRE);
    EXPECT_EQ(journal_notes[0].name, "an ogre");
    EXPECT_TRUE(tutorial.given(TEV_MONSTER_IN_VIEW));
    EXPECT_EQ(tutorial.given_count(), 1);

    // A second sighting only puts it back in view.
    ogre.flags &= ~MF_IN_VIEW;
    monster_first_seen(ogre);
    // MF_SEEN was kept while MF_IN_VIEW was cleared, as when a known monster comes back into view.
    // The flag returns, but neither a second note nor a second tutorial event may follow.
    EXPECT_TRUE(ogre.flags & MF_IN_VIEW);
    EXPECT_EQ(journal_notes.size(), 1u);
    EXPECT_TRUE(tutorial.given(TEV_MONSTER_IN_VIEW));
    EXPECT_EQ(tutorial.given_count(), 1);

    // A mimic is seen but not recognised.
    monsters& mimic = put_monster(MONS_GOLD_MIMIC, coord_def(43, 35));
    // The mimic carries the same interesting flag as the ogre, so the missing note comes from its
    // being a mimic.
    mimic.flags = MF_INTERESTING;
    monster_first_seen(mimic);
    EXPECT_TRUE(mimic.flags & MF_SEEN);
    EXPECT_EQ(journal_notes.size(), 1u);
    EXPECT_TRUE(tutorial.given(TEV_MONSTER_IN_VIEW));
    EXPECT_EQ(tutorial.given_count(), 1);
}

TEST_F(MonsterMessagesTest, TheCurrentTargetIsReportedWhileThePlayerSeesIt)
{
    monsters& seen = put_monster(MONS_GOBLIN, coord_def(42, 35));
    monsters& hidden = put_monster(MONS_GOBLIN, coord_def(43, 35));
    add_enchantment(hidden, monster_enchantment(ENCH_INV));
    update_player_los();
    // With no monster as target nothing is said, while a target that exists but cannot be seen
    // gives the \"no current target\" line. Replaying a command silences the text but does not
    // change the result.
    const struct
    {
        int target;
        bool replaying;
        bool result;
        const char* text; // null: nothing said
    } cases[] = {
        {MHITNOT, false, false, nullptr},
        {MHITYOU, false, false, nullptr},
        {monster_index(seen), false, true,
         "Current target: goblin (use p or f to fire at it again.)"},
        {monster_index(hidden), false, false, "You have no current target."},
        {monster_index(seen), true, true, nullptr},
        {monster_index(hidden), true, false, nullptr},
        {MHITNOT, true, false, nullptr},
    };
    for (const auto& c : cases)
    {
        you.prev_targ = static_cast<int16_t>(c.target);
        yorel_state.doing_prev_cmd_again = c.replaying;
        messages();
        mesclr(true);
        EXPECT_EQ(print_current_target(), c.result) << c.target << " " << c.replaying;
        flush_pending_message();
        // The prompt channel shows in the window but is never stored.
        const std::string shown = message_window_line(0);
        // This empties the stored history, so the window line is read beforehand.
        const std::vector<message> got = messages();
        // The two texts are looked for in different places: the target's name on the prompt line
        // of the window, with the history empty, and the refusal in the history on the plain
        // channel.
        if (c.text && c.result)
        {
            EXPECT_EQ(shown, c.text);
            EXPECT_TRUE(got.empty());
        }
        else if (c.text)
        {
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].text, c.text);
            EXPECT_EQ(got[0].channel, MSGCH_PLAIN);
        }
        else
        {
            EXPECT_TRUE(got.empty()) << c.target << " " << c.replaying;
            EXPECT_EQ(shown, "") << c.target << " " << c.replaying;
        }
    }
}

TEST_F(MonsterMessagesTest, AMimicShowsTheColourOfItsItem)
{
    // The mimic is a loose record that is never placed on the level, so the type can be changed
    // from one check to the next without any cleanup.
    monsters mimic;
    mimic.position = coord_def(10, 20);
    mimic.type = MONS_SCROLL_MIMIC;
    EXPECT_EQ(mimic_display_colour(mimic), LIGHTGREY);
    mimic.type = MONS_GOLD_MIMIC;
    EXPECT_EQ(mimic_display_colour(mimic), YELLOW);
    for (const int type : {MONS_POTION_MIMIC, MONS_WEAPON_MIMIC, MONS_ARMOUR_MIMIC})
    {
        mimic.type = type;
        item_record item;
        mimic_item(mimic, item);
        // For these kinds no colour is fixed here. The two functions are compared with each other,
        // so a mimic must be drawn in the colour of the item it is described as.
        EXPECT_EQ(mimic_display_colour(mimic), item.colour) << type;
    }
    monsters goblin;
    goblin.type = MONS_GOBLIN;
    // Asking for the colour of anything but a mimic is a broken precondition and aborts. The
    // pattern repeats the text of the asserted condition, spaces included, so rewording that
    // condition fails this test.
    EXPECT_DEATH(mimic_display_colour(goblin), "mimic != NULL && mons_is_mimic\\( mimic->type \\)");
}

TEST_F(MonsterMessagesTest, AJellySplitsFromItsThreshold)
{
    // The threshold is the larger of 50 and 8 x hit dice. With 7 hit dice it is 56, with 6 it
    // would be 48 and so becomes 50, and with 2 it is 50 instead of 16. Each pair of rows sits on
    // the limit and one below it.
    const struct
    {
        int hit_dice, hp;
        bool splits;
    } cases[] = {
        {7, 56, true}, {7, 55, false}, // 8 x hit dice
        {6, 50, true}, {6, 49, false}, // at least 50
        {2, 50, true}, {2, 49, false},
    };
    for (const auto& c : cases)
    {
        monsters& jelly = put_monster(MONS_JELLY, coord_def(42, 35));
        jelly.hit_dice = c.hit_dice;
        jelly.hp = jelly.max_hp = c.hp;
        jelly.experience = 100;
        messages();
        EXPECT_EQ(monster_split_in_two(jelly), c.splits) << c.hit_dice << " " << c.hp;
        // The grid is checked for a refused split as well, which must not leave a half-placed
        // monster behind.
        expect_grid_agrees();
        if (c.splits)
        {
            EXPECT_EQ(jelly.max_hp, c.hp / 2);
            EXPECT_EQ(jelly.hp, c.hp / 2);
            // The multiplication comes first: 100 x 3 = 300, divided by 5 is 60, plus 1 makes 61.
            EXPECT_EQ(jelly.experience, 100u * 3 / 5 + 1);
            int halves = 0;
            for (const monsters& m : menv)
                if (m.type == MONS_JELLY)
                {
                    ++halves;
                    EXPECT_EQ(m.max_hp, c.hp / 2);
                    // The original half keeps its cell at distance 0, and the new one must be on a
                    // neighbouring cell.
                    EXPECT_LE(grid_distance(m.pos(), coord_def(42, 35)), 1);
                }
            EXPECT_EQ(halves, 2);
            const std::vector<message> got = messages();
            ASSERT_EQ(got.size(), 1u);
            EXPECT_EQ(got[0].text, "The jelly splits in two!");
        }
        // The new half has to go too. If it stayed, the next row would count a jelly too many and
        // might find its cell taken.
        for (monsters& m : menv)
            if (m.type != -1)
                monster_cleanup(m);
    }
}

TEST_F(MonsterMessagesTest, AnUnseenSplitIsHeardAndABoxedJellyStaysWhole)
{
    monsters& jelly = put_monster(MONS_JELLY, coord_def(5, 5));
    // At 4 hit dice the limit is 50, since 8 x 4 = 32 is less, so 60 hit points are enough to
    // split.
    jelly.hit_dice = 4;
    jelly.hp = jelly.max_hp = 60;
    messages();
    ASSERT_TRUE(monster_split_in_two(jelly));
    std::vector<message> got = messages();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, "You hear a squelching noise.");
    EXPECT_EQ(got[0].channel, MSGCH_SOUND);
    expect_grid_agrees();

    // No free neighbouring cell: no split.
    monsters& boxed = put_monster(MONS_JELLY, coord_def(20, 20));
    // The same figures as for the jelly that did split, so the refusal can only come from the lack
    // of room.
    boxed.hit_dice = 4;
    boxed.hp = boxed.max_hp = 60;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                grd(coord_def(20 + dx, 20 + dy)) = DNGN_ROCK_WALL;
    EXPECT_FALSE(monster_split_in_two(boxed));
    EXPECT_EQ(boxed.max_hp, 60);

    // A kind that does not split never does.
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(30, 30));
    // 200 hit points are far above any limit used here, so it is the kind of monster that refuses
    // the split.
    goblin.hp = goblin.max_hp = 200;
    EXPECT_FALSE(monster_split_in_two(goblin));
}
} // namespace
