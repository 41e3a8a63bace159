// The command executor: the commands it does itself with their messages,
// channels, key flushing and use of time, the hand-over of every other
// command to its owner, and the real main loop dispatching typed keys.
#include "actions/movement.h"
#include "actions/player_rules.h"
#include "actions/stairs.h"
#include "foundation/command_type.h"
#include "foundation/message_stream.h"
#include "game/executor.h"
#include "game_over_catch.h"
#include "temp_files.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/headless_driver.h"

#include "actions/delay.h"
#include "actions/interrupts.h"
#include "actions/level_change.h"
#include "combat/ouch.h"
#include "config/console_input.h"
#include "config/files.h"
#include "config/macro.h"
#include "dungeon_rules/annotations.h"
#include "files/enter_level.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl-layout.h"
#include "frontend/tilesdl.h"
#include "game/main_loop.h"
#include "item_rules/autopickup.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "menus/character_text.h"
#include "message_fixture.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "chronicle/notes.h"
#include "chronicle/score_entry.h"
#include "test_levels.h"
#include "travel/running.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "travel_probe.h"
#include "view/viewport.h"
#include "world/env.h"
#include "world/globals.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"
#include "world/traps.h"

namespace
{
class ExecutorTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        yorel_view.msg_size.y = 20;
        options.show_more_prompt = false;
        options.msg_condense_repeats = false;
        go_to(BRANCH_MAIN_DUNGEON, 3);
        // Floor the player remembers, so that travel may go there.
        for (int x = 30; x < 50; ++x)
            for (int y = 25; y < 45; ++y)
            {
                grd(coord_def(x, y)) = DNGN_FLOOR;
                remember_for_travel(coord_def(x, y));
            }
        you.position = coord_def(40, 35);
        reset_key_buffer();
        // Other tests count travel starts as differences and leave the count.
        forget_travel_start();
        dump = test_tmpfile();
        set_msg_dump_file(dump);
        mark_messages();
    }

    void TearDown() override
    {
        set_msg_dump_file(nullptr);
        fclose(dump);
        reset_key_buffer();
        stash_tracker = StashRegistry();
        forget_travel_start();
    }

    static void keys(const std::string& text)
    {
        for (const char c : text)
            add_key_to_buffer(static_cast<unsigned char>(c));
    }

    // The messages stored since the test began, with their channels.
    // Every text printed since the mark, whatever its channel (the prompt
    // channel's texts are not kept in the history).
    std::vector<std::string> lines() const
    {
        flush_pending_message();
        fflush(dump);
        std::vector<std::string> all;
        fseek(dump, mark, SEEK_SET);
        char buf[512];
        while (fgets(buf, sizeof(buf), dump))
        {
            std::string line = buf;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            all.push_back(line);
        }
        fseek(dump, 0, SEEK_END);
        return all;
    }

    std::string texts() const
    {
        std::string all;
        for (const std::string& line : lines())
            all += (all.empty() ? "" : "|") + line;
        return all;
    }

    // What the run shows in the message window while every channel but the
    // one given is muted.
    static std::string shown_on(int channel, const std::function<void()>& run)
    {
        const auto saved = options.channel;
        for (int ch = 0; ch < NUM_MESSAGE_CHANNELS; ++ch)
            if (ch != channel)
                options.channel[ch] = MSGCOL_MUTED;
        mesclr(true);
        run();
        flush_pending_message();
        const std::string shown = window_text();
        options.channel = saved;
        return shown;
    }

    void mark_messages()
    {
        fflush(dump);
        fseek(dump, 0, SEEK_END);
        mark = ftell(dump);
    }

    FILE* dump = nullptr;
    long mark = 0;
};

} // namespace

TEST_F(ExecutorTest, TheShoutCommandReachesTheRealShout)
{
    // Shouting for attention takes the turn; any other answer stays silent
    // and takes none.
    const struct
    {
        int key;
        const char* said;
        bool took_time;
    } cases[] = {
        {'t', "You shout for attention!", true},
        {'x', "Okely-dokely.", false},
    };
    for (const auto& c : cases)
    {
        you.turn_is_over = false;
        berserk_penalty_due = false;
        add_key_to_buffer(c.key);
        mark_messages();
        execute_command(CMD_SHOUT);
        EXPECT_NE(texts().find(c.said), std::string::npos) << texts();
        EXPECT_EQ(you.turn_is_over, c.took_time) << c.key;
        EXPECT_TRUE(berserk_penalty_due) << c.key;
    }
}

TEST_F(ExecutorTest, TheSpellCommandsReachTheRealBodies)
{
    // A player without spells or spell skills is told so by each command,
    // and no time passes.
    you.skills.init(0);
    const struct
    {
        command_type cmd;
        const char* said;
    } cases[] = {
        {CMD_CAST_SPELL, "You don't know any spells."},
        {CMD_FORCE_CAST_SPELL, "You don't know any spells."},
        {CMD_DISPLAY_SPELLS, "You don't know any spells."},
        {CMD_MEMORISE_SPELL, "You can't use spell magic! I'm afraid it's scrolls only for now."},
        // The ability command, for a character without any ability.
        {CMD_USE_ABILITY, "Sorry, you're not good enough to have a special ability."},
    };
    for (const auto& c : cases)
    {
        you.turn_is_over = false;
        mark_messages();
        execute_command(c.cmd);
        EXPECT_EQ(texts(), c.said) << c.cmd;
        EXPECT_FALSE(you.turn_is_over) << c.cmd;
    }
}

TEST_F(ExecutorTest, StepAndDoorCommandsReachTheirOwners)
{
    // Each offset of the step commands moves the player one square.
    const struct
    {
        command_type cmd;
        coord_def offset;
    } steps[] = {
        {CMD_MOVE_LEFT, {-1, 0}},     {CMD_MOVE_DOWN, {0, 1}},       {CMD_MOVE_UP, {0, -1}},
        {CMD_MOVE_RIGHT, {1, 0}},     {CMD_MOVE_UP_LEFT, {-1, -1}},  {CMD_MOVE_DOWN_LEFT, {-1, 1}},
        {CMD_MOVE_UP_RIGHT, {1, -1}}, {CMD_MOVE_DOWN_RIGHT, {1, 1}},
    };
    for (const auto& s : steps)
    {
        you.position = coord_def(40, 35);
        you.turn_is_over = false;
        execute_command(s.cmd);
        EXPECT_EQ(you.pos(), coord_def(40, 35) + s.offset) << s.cmd;
        EXPECT_TRUE(you.turn_is_over) << s.cmd;
    }

    you.position = coord_def(40, 35);
    you.turn_is_over = false;
    execute_command(CMD_OPEN_DOOR);
    execute_command(CMD_CLOSE_DOOR);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(texts(), "There's nothing to open nearby.|There's nothing to close nearby.");

    // The directed command on a door square opens it.
    grd(coord_def(40, 34)) = DNGN_CLOSED_DOOR;
    execute_command(CMD_OPEN_DOOR_UP);
    EXPECT_EQ(grd(coord_def(40, 34)), DNGN_OPEN_DOOR);
    EXPECT_TRUE(you.turn_is_over);
}

TEST_F(ExecutorTest, TheLandedScreensAndPromptsAreReached)
{
    // Each reads its answer (here an Escape that closes it) and takes no
    // time.
    for (const command_type cmd : {CMD_ANNOTATE_LEVEL, CMD_DISPLAY_OVERMAP, CMD_REPLAY_MESSAGES,
                                   CMD_EDIT_PLAYER_TILE, CMD_RESISTS_SCREEN, CMD_LOOK_AROUND})
    {
        reset_key_buffer();
        keys("\x1b");
        you.turn_is_over = false;
        execute_command(cmd);
        EXPECT_EQ(key_buffer_size(), 0) << cmd;
        EXPECT_FALSE(you.turn_is_over) << cmd;
    }

    // Nothing known yet: the knowledge screen says so instead.
    reset_key_buffer();
    mark_messages();
    execute_command(CMD_DISPLAY_KNOWN_OBJECTS);
    EXPECT_FALSE(lines().empty());

    // The macro editor reads the keyboard itself.
    vezaz_framework.queue_key(27);
    execute_command(CMD_MACRO_ADD);
    EXPECT_FALSE(key_waiting());

    // The annotation typed at the prompt is kept for the level.
    keys("deep water\r");
    execute_command(CMD_ANNOTATE_LEVEL);
    EXPECT_EQ(get_level_annotation(current_level_id()), "deep water");
    annotations_by_level.clear();
}

TEST_F(ExecutorTest, OnlySearchingEndsTheTurnHere)
{
    for (const command_type cmd : {CMD_SEARCH, CMD_MOVE_NOWHERE})
    {
        const int before = searches_made;
        you.turn_is_over = false;
        execute_command(cmd);
        EXPECT_TRUE(you.turn_is_over);
        EXPECT_EQ(searches_made, before + 1);
    }
    you.turn_is_over = false;
    execute_command(CMD_READ_MESSAGES);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(texts(), "");
}

TEST_F(ExecutorTest, ACancelledPromptDropsTheTypedAheadKeys)
{
    for (const command_type cmd :
         {CMD_EVOKE, CMD_EVOKE_WIELDED, CMD_MEMORISE_SPELL, CMD_USE_ABILITY, CMD_CAST_SPELL})
    {
        keys("abc");
        execute_command(cmd);
        EXPECT_EQ(key_buffer_size(), 0) << cmd;
    }
    // A command whose owner does not answer keeps them.
    keys("abc");
    execute_command(CMD_ZAP_WAND);
    EXPECT_EQ(key_buffer_size(), 3);
}

TEST_F(ExecutorTest, UnknownCommandsSayItOnTheFilterChannelOrWithTheTutorialsHelp)
{
    for (const command_type cmd : {CMD_NO_CMD, CMD_DISARM_TRAP, CMD_SUSPEND_GAME, CMD_DESTROY_ITEM,
                                   CMD_NOTHING_TO_DO, CMD_MAP_CLEAR_MAP})
    {
        mark_messages();
        execute_command(cmd);
        EXPECT_EQ(shown_on(MSGCH_EXAMINE_FILTER, [cmd] { execute_command(cmd); }),
                  "Unknown command.")
            << cmd;
    }

    options.tutorial.events_left = 10;
    EXPECT_EQ(shown_on(MSGCH_PLAIN, [] { execute_command(CMD_NO_CMD); }),
              "Unknown command. (For a list of commands type ??.)");
}

TEST_F(ExecutorTest, RestingSaysWhatTheRestIsForAndStartsTheRest)
{
    const struct
    {
        int species, hunger, hp, mp;
        const char* text;
    } cases[] = {
        {SP_HUMAN, HUNGER_SATIATED, 10, 5, "You start searching."},
        {SP_HUMAN, HUNGER_SATIATED, 9, 5, "You start resting."},
        {SP_HUMAN, HUNGER_SATIATED, 10, 4, "You start resting."},
        {SP_VAMPIRE, HUNGER_STARVING, 9, 5, "You start searching."},
        {SP_VAMPIRE, HUNGER_STARVING, 9, 4, "You start resting."},
        {SP_VAMPIRE, HUNGER_SATIATED, 9, 5, "You start resting."},
    };
    for (const auto& c : cases)
    {
        you.species = static_cast<species_type>(c.species);
        you.hunger_state = static_cast<uint8_t>(c.hunger);
        you.hp_max = 10;
        you.hp = c.hp;
        you.mp_max = 5;
        you.mp = c.mp;
        mark_messages();
        execute_command(CMD_REST);
        EXPECT_EQ(texts(), c.text) << c.species << " " << c.hp << " " << c.mp;
        EXPECT_EQ(current_delay_type(), DELAY_REST);
        EXPECT_EQ(running_mode(), 100);
        halt_running();
    }
}

TEST_F(ExecutorTest, ClimbingQueuesTheClimbOrSaysWhyNot)
{
    const struct
    {
        int feature;
        bool burdened, held, berserk;
        const char* text;
        int duration; // of the climb queued, -1 for none
    } cases[] = {
        {DNGN_STONE_STAIRS_UP_I, false, false, false, "", 1},
        {DNGN_STONE_STAIRS_UP_I, true, false, false, "", 2},
        {DNGN_STONE_STAIRS_UP_I, false, true, false, "You're held in a net!", -1},
        {DNGN_FLOOR, false, false, false, "You can't go up here!", -1},
        {DNGN_STONE_STAIRS_DOWN_I, false, false, false, "You can't go up here!", -1},
        {DNGN_STONE_ARCH, false, false, false,
         "There is nothing on the other side of the stone arch.", -1},
        {DNGN_ABANDONED_SHOP, false, false, false, "This shop appears to be closed.", -1},
        {DNGN_ENTER_SHOP, false, false, true, "You are too berserk!", -1},
    };
    for (const auto& c : cases)
    {
        grd(you.pos()) = static_cast<dungeon_feature_type>(c.feature);
        you.burden_state = c.burdened ? 2 : 0;
        you.attribute[ATTR_HELD] = c.held;
        you.duration[DUR_BERSERKER] = c.berserk ? 10 : 0;
        you.delay_queue.clear();
        mark_messages();
        execute_command(CMD_GO_UPSTAIRS);
        EXPECT_EQ(texts(), c.text) << c.feature;
        if (c.duration < 0)
            EXPECT_TRUE(you.delay_queue.empty()) << c.feature;
        else
        {
            ASSERT_EQ(you.delay_queue.size(), 1u);
            EXPECT_EQ(you.delay_queue.front().type, DELAY_ASCENDING_STAIRS);
            EXPECT_EQ(you.delay_queue.front().duration, c.duration);
        }
        EXPECT_FALSE(you.turn_is_over);
    }

    // A shop entrance is entered: here one without a shop behind it.
    you.duration[DUR_BERSERKER] = 0;
    mark_messages();
    execute_command(CMD_GO_UPSTAIRS);
    EXPECT_EQ(texts(), "Help! Non-existent shop.");

    // Entranced: nothing else happens.
    grd(you.pos()) = DNGN_STONE_STAIRS_UP_I;
    you.duration[DUR_MESMERISED] = 5;
    you.delay_queue.clear();
    mark_messages();
    execute_command(CMD_GO_UPSTAIRS);
    EXPECT_TRUE(you.delay_queue.empty());
    EXPECT_EQ(texts(), "You are too entranced to move away.");
}

TEST_F(ExecutorTest, GoingDownTakesStairsAndDiscoveredShafts)
{
    you.your_level = 2;
    grd(you.pos()) = DNGN_STONE_STAIRS_DOWN_I;
    you.burden_state = 2;
    execute_command(CMD_GO_DOWNSTAIRS);
    ASSERT_EQ(you.delay_queue.size(), 1u);
    EXPECT_EQ(you.delay_queue.front().type, DELAY_DESCENDING_STAIRS);
    EXPECT_EQ(you.delay_queue.front().duration, 2);
    EXPECT_EQ(you.delay_queue.front().parm1, 2);
    you.burden_state = 0;

    // A known shaft is a fall with no climbing time.
    env.trap[0].pos = you.pos();
    env.trap[0].type = TRAP_SHAFT;
    grd(you.pos()) = DNGN_TRAP_NATURAL;
    you.delay_queue.clear();
    // The level stays in place for the refusals below.
    level_loader = [](int, load_mode_type, int, int, int) { return false; };
    execute_command(CMD_GO_DOWNSTAIRS);
    level_loader = enter_level;
    EXPECT_TRUE(you.delay_queue.empty()) << "no climbing time: the way down is taken at once";

    const struct
    {
        int feature;
        bool levitating;
        const char* text;
    } refusals[] = {
        {DNGN_TRAP_NATURAL, true, "You can't fall through a shaft while levitating."},
        {DNGN_UNDISCOVERED_TRAP, false, "You can't go down here!"},
        {DNGN_STONE_ARCH, false, "There is nothing on the other side of the stone arch."},
    };
    for (const auto& c : refusals)
    {
        grd(you.pos()) = static_cast<dungeon_feature_type>(c.feature);
        // A trap record under an arch would make it a shaft.
        if (c.feature == DNGN_STONE_ARCH)
            env.trap[0].type = TRAP_NONE;
        you.duration[DUR_LEVITATION] = c.levitating ? 20 : 0;
        you.delay_queue.clear();
        mark_messages();
        execute_command(CMD_GO_DOWNSTAIRS);
        EXPECT_EQ(texts(), c.text) << c.feature;
        EXPECT_TRUE(you.delay_queue.empty());
    }
}

TEST_F(ExecutorTest, StairCommandsInTheArenaAreFatal)
{
    yorel_state.arena = true;
    EXPECT_DEATH(execute_command(CMD_GO_UPSTAIRS),
                 "!yorel_state.arena && !yorel_state.arena_suspended");
    yorel_state.arena = false;
    yorel_state.arena_suspended = true;
    EXPECT_DEATH(execute_command(CMD_GO_DOWNSTAIRS), "executor.cc");
}

TEST_F(ExecutorTest, TheAutopickupToggleSwitchesAPausedPickupOn)
{
    const struct
    {
        int before, after;
        const char* text;
    } cases[] = {
        {1, 0, "Autopickup is now off."},
        {0, 1, "Autopickup is now on."},
        {-1, 1, "Autopickup is now on."},
    };
    for (const auto& c : cases)
    {
        options.autopickup_on = c.before;
        mark_messages();
        execute_command(CMD_TOGGLE_AUTOPICKUP);
        EXPECT_EQ(options.autopickup_on, c.after);
        EXPECT_EQ(texts(), c.text);
    }

    // After a threat paused pick-up, one toggle takes it up again.
    options.autopickup_on = 1;
    pause_autopickup(true);
    mark_messages();
    execute_command(CMD_TOGGLE_AUTOPICKUP);
    EXPECT_EQ(texts(), "Autopickup is now on.");
    EXPECT_EQ(options.autopickup_on, 1);
}

// Runs the queued multi-turn actions as the main loop does, one action a
// turn, until none is left; the turns that passed.
static int turns_until_idle()
{
    int turns = 0;
    for (int i = 0; i < 300 && delay_queue_nonempty(); ++i)
    {
        you.turn_is_over = false;
        run_delay_turn();
        turns += you.turn_is_over;
    }
    return turns;
}

TEST_F(ExecutorTest, RestingSearchesTurnByTurnUntilItsCountEnds)
{
    const struct
    {
        bool hurt;
        const char* start;
        int turns;
        const char* end; // the last message
    } cases[] = {
        {false, "You start searching.", 100, "Done searching."},
        // Healing meanwhile: no word at the end.
        {true, "You start resting.", 100, "You start resting."},
    };
    for (const auto& c : cases)
    {
        you.hp_max = 20;
        you.hp = c.hurt ? 10 : 20;
        you.mp = you.mp_max = 0;
        mark_messages();
        execute_command(CMD_REST);
        EXPECT_EQ(lines().front(), c.start);
        EXPECT_EQ(current_delay_type(), DELAY_REST);
        EXPECT_TRUE(is_resting());
        if (c.hurt)
            you.hp = 11;
        EXPECT_EQ(turns_until_idle(), c.turns) << c.start;
        EXPECT_EQ(lines().back(), c.end);
        EXPECT_EQ(running_mode(), 0);
    }

    // A key press halts a rest before its next turn.
    execute_command(CMD_REST);
    vezaz_framework.queue_key('x');
    EXPECT_EQ(turns_until_idle(), 0);
    EXPECT_EQ(running_mode(), 0);
    vezaz_framework.get_key();
}

TEST_F(ExecutorTest, RunsFollowACorridorAndStopWhereItChanges)
{
    options.travel_delay = 0;
    // The eight run commands take their own step.
    const struct
    {
        command_type cmd;
        coord_def step;
    } directions[] = {
        {CMD_RUN_LEFT, {-1, 0}},     {CMD_RUN_DOWN, {0, 1}},       {CMD_RUN_UP, {0, -1}},
        {CMD_RUN_RIGHT, {1, 0}},     {CMD_RUN_UP_LEFT, {-1, -1}},  {CMD_RUN_DOWN_LEFT, {-1, 1}},
        {CMD_RUN_UP_RIGHT, {1, -1}}, {CMD_RUN_DOWN_RIGHT, {1, 1}},
    };
    for (const auto& d : directions)
    {
        execute_command(d.cmd);
        EXPECT_EQ(current_delay_type(), DELAY_RUN) << d.cmd;
        EXPECT_EQ(running_mode(), 2) << d.cmd;
        EXPECT_EQ(you.run_info.target, d.step) << d.cmd;
        halt_running();
        EXPECT_FALSE(delay_queue_nonempty()) << d.cmd;
    }

    // A corridor from x 30 to 49 with a side opening above x 45: a run
    // stops before the opening, but never before its first step.
    const struct
    {
        int from, to;
    } runs[] = {{35, 44}, {44, 45}};
    for (const auto& r : runs)
    {
        for (int x = 30; x < 50; ++x)
            for (int y = 25; y < 45; ++y)
                grd(coord_def(x, y)) = y == 35 ? DNGN_FLOOR : DNGN_ROCK_WALL;
        grd(coord_def(45, 34)) = DNGN_FLOOR;
        you.position = coord_def(r.from, 35);
        execute_command(CMD_RUN_RIGHT);
        EXPECT_EQ(turns_until_idle(), r.to - r.from) << r.from;
        EXPECT_EQ(you.pos(), coord_def(r.to, 35)) << r.from;
        EXPECT_EQ(running_mode(), 0);
    }
}

TEST_F(ExecutorTest, TheHelpCommandShowsTheHelpScreenUntilAKey)
{
    std::string shown;
    key_wait_observer = [&] { shown += screen_line_text(1, TEXT_REGION_CRT) + "|"; };
    // A key no line bears leaves the help menu standing; Escape leaves it.
    keys("x\x1b");
    execute_command(CMD_DISPLAY_COMMANDS);
    key_wait_observer = nullptr;
    const std::string menu = "Dungeon Yorel Help                     Manual Contents|";
    EXPECT_EQ(shown, menu + menu);
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(ExecutorTest, TheAllyPickupSettingIsAskedForAndReported)
{
    options.default_friendly_pickup = 2;
    const struct
    {
        int before;
        char key;
        int after;
        const char* last;
    } cases[] = {
        {0, 'a', 3, "Your intelligent allies may now pick up anything they need."},
        {3, 'n', 0, "Your intelligent allies are now forbidden to pick up anything at all."},
        {0, 'F', 1, "Your intelligent allies may now only pick up items dropped by allies."},
        {0, 'd', 2,
         "Your intelligent allies may now only pick up items dropped by you and your allies."},
        {1, 'x', 1, "Okay, then."},
    };
    for (const auto& c : cases)
    {
        you.friendly_pickup = c.before;
        add_key_to_buffer(c.key);
        mark_messages();
        execute_command(CMD_TOGGLE_FRIENDLY_PICKUP);
        EXPECT_EQ(you.friendly_pickup, c.after);
        const auto all = lines();
        ASSERT_GE(all.size(), 3u);
        EXPECT_EQ(all[1], "Change to (d)efault, (n)othing, (f)riend-dropped, (p)layer, or (a)ll? ");
        EXPECT_EQ(all.back(), c.last);
    }

    // The question is on the prompt channel.
    add_key_to_buffer('x');
    EXPECT_EQ(shown_on(MSGCH_PROMPT, [] { execute_command(CMD_TOGGLE_FRIENDLY_PICKUP); }),
              "Change to (d)efault, (n)othing, (f)riend-dropped, (p)layer, or (a)ll? |Okay, "
              "then.");

    you.friendly_pickup = 9;
    EXPECT_EQ(shown_on(MSGCH_ERROR, [] { describe_friendly_pickup(false); }),
              "Your allies are collecting bugs!");
}

TEST_F(ExecutorTest, StatusAndMutationCommandsShowTheirScreens)
{
    mark_messages();
    execute_command(CMD_DISPLAY_CHARACTER_STATUS);
    EXPECT_EQ(texts().rfind("You are alive.|", 0), 0u) << texts();
    EXPECT_FALSE(you.turn_is_over);

    add_key_to_buffer(ESCAPE);
    execute_command(CMD_DISPLAY_MUTATIONS);
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(ExecutorTest, CyclingTheQuiverPicksTheNextMissile)
{
    build_item_prop_index(); // darts are thrown by their table row
    execute_command(CMD_CYCLE_QUIVER_FORWARD);
    EXPECT_EQ(texts(), "No missiles available. Use F to throw any item.");

    item_record& darts = you.inv[3];
    darts.base_type = OBJ_MISSILES;
    darts.sub_type = MI_DART;
    darts.quantity = 8;
    darts.link = 3;
    darts.slot = 'd';
    darts.pos = coord_def(-1, -1);

    // The darts are the quiver's choice already; cycling remembers them.
    mark_messages();
    execute_command(CMD_CYCLE_QUIVER_BACKWARD);
    EXPECT_EQ(texts(), "No other missiles available. Use F to throw any item.");
    EXPECT_EQ(you.quiver->m_last_used_of_type[AMMO_THROW].sub_type, MI_DART);
    EXPECT_EQ(quiver_next_item(you.quiver, nullptr), 3);

    // The only missile again.
    mark_messages();
    execute_command(CMD_CYCLE_QUIVER_FORWARD);
    EXPECT_EQ(texts(), "No other missiles available. Use F to throw any item.");
}

TEST_F(ExecutorTest, TheGoldReportCountsPieces)
{
    const struct
    {
        int gold;
        const char* text;
    } cases[] = {{0, "You have 0 gold piece."},
                 {1, "You have 1 gold piece."},
                 {2, "You have 2 gold pieces."},
                 {1500, "You have 1500 gold pieces."}};
    for (const auto& c : cases)
    {
        you.gold = c.gold;
        mark_messages();
        execute_command(CMD_LIST_GOLD);
        EXPECT_EQ(texts(), c.text);
    }
}

TEST_F(ExecutorTest, TheExperienceReportNamesTheNextLevelAndThePlayTime)
{
    you.species = SP_HUMAN;
    snprintf(you.class_name, sizeof(you.class_name), "%s", "Fighter");
    you.experience_level = 1;
    you.experience = 3;
    you.real_time = -1;
    execute_command(CMD_EXPERIENCE_CHECK);
    EXPECT_EQ(texts(),
              "You are a level 1 Human Fighter.|Level 2 requires 10 experience (7 points to go!)");

    // One point short: "point".
    you.experience = 9;
    mark_messages();
    execute_command(CMD_EXPERIENCE_CHECK);
    EXPECT_EQ(lines().at(1), "Level 2 requires 10 experience (1 point to go!)");

    // The play time goes through the plain message stream.
    init_message_streams();
    you.real_time = 65;
    you.play_start_time = static_cast<int32_t>(time(nullptr));
    you.num_turns = 42;
    mark_messages();
    execute_command(CMD_EXPERIENCE_CHECK);
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_EQ(lines()[2].substr(0, 11), "Play time: ");
    EXPECT_NE(lines()[2].find(" (42 turns)"), std::string::npos);

    you.experience_level = 27;
    you.real_time = -1;
    mark_messages();
    execute_command(CMD_EXPERIENCE_CHECK);
    EXPECT_EQ(texts(), "You are a level 27 Human Fighter.|I'm sorry, level 27 is as high as you "
                       "can go.|With the way you've been playing, I'm surprised you got this far.");
}

// A long stretch since the last save counts only as much as a save would
// keep of it, on the experience report, the title line and the score entry
// alike: no two screens show two figures for one game.
TEST_F(ExecutorTest, EveryScreenShowsThePlayTimeASaveKeeps)
{
    init_message_streams();
    you.real_time = 1000;
    you.play_start_time = static_cast<int32_t>(time(nullptr)) - 1000;
    you.num_turns = 42;
    const int columns = screen_columns(), rows = screen_rows();
    set_screen_size(200, 25);
    mark_messages();
    execute_command(CMD_EXPERIENCE_CHECK);
    ASSERT_GE(lines().size(), 3u);
    EXPECT_EQ(lines()[2], "Play time: 00:21:40 (42 turns)");
    EXPECT_NE(character_title_line().find(" Turns: 42, Time: 00:21:40"), std::string::npos)
        << character_title_line();
    EXPECT_EQ(score_entry(0, DEATH_SOURCE_NON_MONSTER, DEATH_QUITTING, nullptr, false).play_seconds,
              1300);
    set_screen_size(columns, rows);
}

TEST_F(ExecutorTest, InscribingAndExaminingAskForAPackItem)
{
    for (auto& item : you.inv)
        item.clear();
    execute_command(CMD_INSCRIBE_ITEM);
    EXPECT_EQ(texts(), "You don't have anything to inscribe.");
    EXPECT_FALSE(you.turn_is_over);

    item_record& potion = you.inv[0];
    potion.base_type = OBJ_POTIONS;
    potion.sub_type = 0;
    potion.quantity = 1;
    potion.pos = ITEM_IN_INVENTORY;
    potion.link = 0;
    keys("amine\r");
    execute_command(CMD_INSCRIBE_ITEM);
    EXPECT_EQ(potion.inscription, "mine");
    EXPECT_FALSE(you.turn_is_over);

    // Cancelling either prompt changes nothing and takes no time.
    keys("\x1b");
    execute_command(CMD_INSCRIBE_ITEM);
    keys("\x1b");
    execute_command(CMD_EXAMINE_OBJECT);
    EXPECT_EQ(potion.inscription, "mine");
    EXPECT_FALSE(you.turn_is_over);
    potion.clear();
}

TEST_F(ExecutorTest, CastingIsRefusedInBatFormAndCountedForTheTutorial)
{
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    execute_command(CMD_CAST_SPELL);
    EXPECT_EQ(texts(), "You can't do that in your present form.");
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;

    // The forced cast reminds a wand carrier once how to evoke.
    options.zap_evoke_reminder = true;
    you.inv[0].base_type = OBJ_WANDS;
    you.inv[0].quantity = 1;
    options.tutorial.events_left = 5;
    options.tutorial.spell_count = 0;
    // The reminder waits at a "--more--"; the window is read there.
    options.show_more_prompt = true;
    add_key_to_buffer(' ');
    std::string at_more;
    key_wait_observer = [&at_more] { at_more = window_text(); };
    execute_command(CMD_FORCE_CAST_SPELL);
    key_wait_observer = nullptr;
    EXPECT_NE(at_more.find("If you want to use a wand, you need to press V to evoke it."),
              std::string::npos)
        << at_more;
    EXPECT_FALSE(options.zap_evoke_reminder);
    EXPECT_EQ(options.tutorial.spell_count, 1u);
}

TEST_F(ExecutorTest, LookingAroundPromptsOnThePromptChannel)
{
    // The prompt is on screen while the look waits for its first key.
    std::string at_key;
    key_wait_observer = [&at_key]
    {
        if (at_key.empty())
            at_key = window_text();
    };
    shown_on(MSGCH_PROMPT,
             []
             {
                 add_key_to_buffer(27);
                 execute_command(CMD_LOOK_AROUND);
             });
    key_wait_observer = nullptr;
    EXPECT_EQ(at_key, "Move the cursor around to observe a square (v - describe square, ? - help)");
    // The look was cancelled: no travel.
    EXPECT_EQ(travel_started().count, 0);

    // A chosen cell is travelled to.
    const view_geometry saved_view = yorel_view;
    yorel_view.view_size = coord_def(17, 17);
    yorel_view.view_half = coord_def(8, 8);
    yorel_view.vgrdc = you.pos();
    keys("l\r");
    execute_command(CMD_LOOK_AROUND);
    yorel_view = saved_view;
    EXPECT_EQ(travel_started().count, 1);
    EXPECT_EQ(travel_started().cell, you.pos() + coord_def(1, 0));
}

TEST_F(ExecutorTest, TheCharacterDumpIsWrittenUnderTheNameAndReportsFailure)
{
    temp_directory morgue("yorel-dump");
    const std::string saved_dir = options.morgue_dir;
    options.morgue_dir = morgue.path;
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Vex");
    execute_command(CMD_CHARACTER_DUMP);
    EXPECT_TRUE(file_exists(morgue.path + "Vex.txt"));
    EXPECT_EQ(texts(), "Char dumped successfully.");

    mark_messages();
    options.morgue_dir = morgue.path + "missing/";
    execute_command(CMD_CHARACTER_DUMP);
    options.morgue_dir = saved_dir;
    EXPECT_NE(texts().find("Char dump unsuccessful! Sorry about that."), std::string::npos)
        << texts();
}

TEST_F(ExecutorTest, TheFullViewSaysWhenNothingIsInView)
{
    execute_command(CMD_FULL_VIEW);
    EXPECT_EQ(texts(), "No monsters, items or features are visible.");
}

TEST_F(ExecutorTest, TheLevelMapIsShownWhereMappingIsAllowed)
{
    options.tutorial.event_pending[TEV_LEVEL_MAP_ADVICE] = true;
    // The map leaves on Escape without a choice; a pick of a cell starts
    // travel there.
    keys("\x1b");
    execute_command(CMD_DISPLAY_MAP);
    EXPECT_FALSE(options.tutorial.event_pending[TEV_LEVEL_MAP_ADVICE]);
    EXPECT_EQ(texts(), "Move the cursor to view the level map, or type <w>?</w> for a list of "
                       "commands.|Returning to the game...");
    EXPECT_EQ(travel_started().count, 0);
    EXPECT_EQ(key_buffer_size(), 0);

    keys("l.");
    execute_command(CMD_DISPLAY_MAP);
    EXPECT_EQ(travel_started().count, 1);
    EXPECT_EQ(travel_started().cell, coord_def(41, 35));

    env.level_flags |= BFLAG_NOT_MAPPABLE;
    mark_messages();
    keys("\x1b");
    execute_command(CMD_DISPLAY_MAP);
    EXPECT_EQ(texts(), "It would help if you knew where you were, first.");
    // No key was read.
    EXPECT_EQ(key_buffer_size(), 1);

    // Clearing the map is refused silently there.
    mark_messages();
    execute_command(CMD_CLEAR_MAP);
    EXPECT_EQ(texts(), "");
    env.level_flags &= ~BFLAG_NOT_MAPPABLE;
    execute_command(CMD_CLEAR_MAP);
    EXPECT_EQ(texts(), "Clearing level map.");
}

TEST_F(ExecutorTest, SavingIsAskedFirstAndANoSavesNothing)
{
    add_key_to_buffer('n');
    execute_command(CMD_SAVE_GAME);
    EXPECT_EQ(lines().at(0).substr(0, 19), "Save game and exit?");
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(ExecutorTest, QuittingIsConfirmedAndEndsTheGameAsQuitting)
{
    game_over_catch ended;
    keys("no\r");
    execute_command(CMD_QUIT);
    EXPECT_EQ(ended.games, 0);
    EXPECT_EQ(lines().back(), "Okay, then.");

    keys("yes\r");
    execute_command(CMD_QUIT);
    EXPECT_EQ(ended.games, 1);
    EXPECT_EQ(ended.entry.last_damage, INSTANT_DEATH);
    EXPECT_EQ(ended.entry.killer_monster_type, DEATH_SOURCE_NON_MONSTER);
    EXPECT_EQ(ended.entry.death_kind, DEATH_QUITTING);
    EXPECT_EQ(ended.entry.kill_aux, "");
}

TEST_F(ExecutorTest, WizardModeIsEnteredOnlyWhereAllowedAndAfterTheWarning)
{
    options.wiz_mode = 0;
    keys("yx");
    execute_command(CMD_WIZARD);
    EXPECT_FALSE(you.wizard);
    EXPECT_EQ(texts(), "");
    reset_key_buffer();

    options.wiz_mode = 1;
    keys("n");
    execute_command(CMD_WIZARD);
    EXPECT_FALSE(you.wizard);
    EXPECT_EQ(lines().at(0), "WARNING: ABOUT TO ENTER WIZARD MODE!");
    EXPECT_EQ(lines().at(1), "If you continue, your game will not be scored!");
    keys("n");
    EXPECT_NE(shown_on(MSGCH_WARN, [] { execute_command(CMD_WIZARD); })
                  .find("If you continue, your game will not be scored!"),
              std::string::npos);

    // The question is not a safe one: only a capital Y answers yes.
    // 'x' gains a level (one without a stat choice) after its "--more--".
    you.species = SP_HUMAN;
    you.experience_level = you.max_experience_level = 4;
    journal_notes.clear();
    const bool notes_were_on = notes_enabled;
    notes_enabled = true;
    keys("yYx");
    execute_command(CMD_WIZARD);
    notes_enabled = notes_were_on;
    EXPECT_TRUE(you.wizard);
    EXPECT_EQ(you.experience_level, 5);
    // The note's text is its name, as every message note's is.
    EXPECT_TRUE(std::any_of(journal_notes.begin(), journal_notes.end(),
                            [](const journal_note& note)
                            { return note.name == "Entered wizard mode."; }));
    journal_notes.clear();

    // In wizard mode every key goes to the wizard commands.
    options.show_gold_turns = false;
    const int gold = you.gold;
    keys("$");
    execute_command(CMD_WIZARD);
    EXPECT_EQ(you.gold, gold + 1000);
    EXPECT_EQ(lines().back(), "You now have " + std::to_string(gold + 1000) + " gold.");
}

TEST_F(ExecutorTest, AtARepetitionStartOnlyTheListedWizardKeysGoThrough)
{
    options.wiz_mode = 1;
    you.wizard = true;
    const auto start_repetition = []
    {
        yorel_state.repeat_cmd = CMD_WIZARD;
        yorel_state.cmd_repeat_goal = 3;
        yorel_state.cmd_repeat_start = true;
    };
    // Repeatable keys whose commands ask nothing (the rest of the list
    // prompts): each runs, and the repetition goes on.
    options.show_gold_turns = false;
    you.species = SP_HUMAN;
    you.experience_level = you.max_experience_level = 4;
    for (const char key : std::string("!$xh^"))
    {
        start_repetition();
        add_key_to_buffer(key);
        mark_messages();
        execute_command(CMD_WIZARD);
        EXPECT_NE(lines().back(), "You cannot repeat that wizard command.") << key;
        EXPECT_TRUE(yorel_state.is_repeating_cmd()) << key;
        yorel_state.reset_cmd_repeat();
    }
    // Repeatable keys whose commands prompt: they run, and the cancelled
    // prompt is what ends the repetition.
    for (const char key : std::string("%Mmo"))
    {
        start_repetition();
        add_key_to_buffer(key);
        set_headless_key_source([] { return 27; });
        mark_messages();
        execute_command(CMD_WIZARD);
        set_headless_key_source(nullptr);
        EXPECT_EQ(lines().back(), "Okay, then.") << key;
        yorel_state.reset_cmd_repeat();
    }

    start_repetition();
    add_key_to_buffer('b');
    mark_messages();
    const int gold = you.gold;
    execute_command(CMD_WIZARD);
    EXPECT_EQ(you.gold, gold);
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    EXPECT_EQ(lines().back(), "You cannot repeat that wizard command.");

    // Entering wizard mode cannot be repeated.
    you.wizard = false;
    start_repetition();
    keys("Y");
    execute_command(CMD_WIZARD);
    EXPECT_TRUE(you.wizard);
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    EXPECT_EQ(lines().back(), "Can't repeat entering wizard mode.");
}

TEST_F(ExecutorTest, InterlevelTravelOutOfASpecialLevelGoesToTheRememberedSpot)
{
    options.tutorial.travel_tip_pending = true;
    travel_target_text.clear();
    add_key_to_buffer(27);
    execute_command(CMD_INTERLEVEL_TRAVEL);
    EXPECT_FALSE(options.tutorial.travel_tip_pending);
    // On an ordinary level it asks for a destination; Escape chooses none,
    // and says so.
    EXPECT_EQ(travel_started().count, 0);
    EXPECT_EQ(texts(), "(D) Dungeon        |Where to? (? - help) |Okay, then.");

    you.level_type = LEVEL_ABYSS;
    const struct
    {
        coord_def dest;
        const char* text;
        int travels;
    } cases[] = {
        {coord_def(40, 35), "You're already here.", 0},
        {coord_def(0, 0), "Sorry, you can't auto-travel out of here.", 0},
        {coord_def(12, 0), "Sorry, you can't auto-travel out of here.", 0},
        {coord_def(12, 20), "", 1},
    };
    grd(coord_def(12, 20)) = DNGN_FLOOR;
    remember_for_travel(coord_def(12, 20));
    for (const auto& c : cases)
    {
        you.travel_target_x = static_cast<int16_t>(c.dest.x);
        you.travel_target_y = static_cast<int16_t>(c.dest.y);
        forget_travel_start();
        mark_messages();
        execute_command(CMD_INTERLEVEL_TRAVEL);
        EXPECT_EQ(texts(), c.text);
        EXPECT_EQ(travel_started().count, c.travels);
    }
    EXPECT_EQ(travel_started().cell, coord_def(12, 20));
}

TEST_F(ExecutorTest, TheMouseDescribesAndTravelsToTheCellUnderIt)
{
    yorel_view.view_pos = coord_def(1, 1);
    yorel_view.view_size = coord_def(33, 17);
    yorel_view.vgrdc = coord_def(40, 35);
    // The view's centre cell on the screen is (17, 9).
    yorel_view.mousep = coord_def(18, 9);
    // The cell under the pointer is told once while the pointer stays on it.
    update_player_los();
    mark_messages();
    execute_command(CMD_MOUSE_MOVE);
    const std::string told = texts();
    EXPECT_FALSE(told.empty());
    mark_messages();
    execute_command(CMD_MOUSE_MOVE);
    EXPECT_EQ(texts(), "");
    // A turn later it is told again: what stands there may have changed.
    ++you.num_turns;
    mark_messages();
    execute_command(CMD_MOUSE_MOVE);
    EXPECT_EQ(texts(), told);
    --you.num_turns;

    push_mouse_event({17, 7, 1});
    execute_command(CMD_MOUSE_CLICK);
    EXPECT_EQ(travel_started().count, 1);
    EXPECT_EQ(travel_started().cell, coord_def(40, 33));

    // Outside the view and with no button: nothing.
    push_mouse_event({60, 7, 1});
    execute_command(CMD_MOUSE_CLICK);
    push_mouse_event({17, 7, 0});
    execute_command(CMD_MOUSE_CLICK);
    EXPECT_EQ(travel_started().count, 1);

    // The right button describes what the player sees: a seen cell opens
    // its description (a key closes it), an unseen one is refused.
    vezaz_framework.queue_key(27);
    push_mouse_event({17, 7, 16});
    execute_command(CMD_MOUSE_CLICK);
    env.player_los_grid.init(0);
    mark_messages();
    push_mouse_event({17, 7, 16});
    execute_command(CMD_MOUSE_CLICK);
    EXPECT_EQ(texts(), "You can't see that place.");
}

TEST_F(ExecutorTest, TheMorePromptSwitchesAndTheFloorCheck)
{
    execute_command(CMD_MORE_PROMPTS_ON);
    EXPECT_TRUE(options.show_more_prompt);
    execute_command(CMD_MORE_PROMPTS_OFF);
    EXPECT_FALSE(options.show_more_prompt);

    set_autopickup_pending(false);
    execute_command(CMD_INSPECT_FLOOR);
    EXPECT_TRUE(autopickup_pending());
    set_autopickup_pending(false);
}

TEST_F(ExecutorTest, TheStashCommandsFollowTheTrackingOption)
{
    options.stash_tracking = 0;
    execute_command(CMD_FORGET_STASH);
    EXPECT_TRUE(stash_tracker.levels.empty());
    options.stash_tracking = 1;
    execute_command(CMD_FORGET_STASH);
    const StashRecord* ignored = stash_tracker.get_current_level().find_stash(40, 35);
    ASSERT_NE(ignored, nullptr);
    EXPECT_FALSE(ignored->tracked);
    EXPECT_NE(texts().find("Ok, I'll ignore what I see on this square."), std::string::npos);
    stash_tracker = StashRegistry();

    // Dropping remembers the pile from the second tracking level up.
    mitm[7] = item_record();
    mitm[7].base_type = OBJ_GOLD;
    mitm[7].quantity = 3;
    mitm[7].pos = you.pos();
    igrd(you.pos()) = 7;
    execute_command(CMD_DROP);
    EXPECT_TRUE(stash_tracker.levels.empty());
    options.stash_tracking = 2;
    execute_command(CMD_DROP);
    EXPECT_EQ(stash_items_at(40, 35).size(), 1u);
    mitm[7] = item_record();
    igrd(you.pos()) = NON_ITEM;

    options.tutorial.find_items_tip_pending = true;
    add_key_to_buffer(27);
    execute_command(CMD_SEARCH_STASHES);
    EXPECT_FALSE(options.tutorial.find_items_tip_pending);

    // The explore key starts greedy explore, with its travel action queued.
    options.stash_tracking = 3;
    options.explore_greedy = true;
    execute_command(CMD_EXPLORE);
    EXPECT_EQ(running_mode(), RMODE_EXPLORE_GREEDY);
    EXPECT_EQ(current_delay_type(), DELAY_TRAVEL);
    halt_running();
    EXPECT_FALSE(delay_queue_nonempty());
}

TEST_F(ExecutorTest, TheMainLoopDispatchesTypedKeysThroughTheExecutor)
{
    restore_main_loop_services();
    // Each step draws the status panel, which this front end places at
    // (1, 1) of its own region.
    set_vezaz_view_geometry(yorel_view);
    add_key_recorder(&repeat_again_rec);
    you.num_turns = 0;
    const int before = searches_made;

    // 's' searches and takes a turn; the world moves on.
    keys("s");
    main_loop_step();
    EXPECT_EQ(searches_made, before + 1);
    EXPECT_EQ(you.num_turns, 1);

    // '$' reports the gold and takes no time.
    you.gold = 3;
    keys("$");
    main_loop_step();
    EXPECT_EQ(you.num_turns, 1);
    EXPECT_EQ(lines().back(), "You have 3 gold pieces.");

    // A key bound to nothing.
    keys("\x1d");
    main_loop_step();
    EXPECT_EQ(lines().back(), "Unknown command.");
    remove_key_recorder(&repeat_again_rec);
    key_recorder_clear(repeat_again_rec);
    repeat_again_rec.paused = false;
}

TEST_F(ExecutorTest, TheReadAndZapCommandsReachTheirBodies)
{
    // With nothing carried both refuse at once and take no time.
    for (int i = 0; i < ENDOFPACK; ++i)
        you.inv[i].clear();
    for (command_type cmd : {CMD_READ, CMD_ZAP_WAND})
    {
        you.turn_is_over = false;
        mark_messages();
        execute_command(cmd);
        EXPECT_EQ(texts(), "You aren't carrying anything.") << cmd;
        EXPECT_FALSE(you.turn_is_over) << cmd;
    }
}

TEST_F(ExecutorTest, TheEvokeCommandsReachTheRealBody)
{
    // 'v' evokes what is in hand: a crystal ball of fixation wielded from
    // slot e takes the turn and holds the player.
    for (int i = 0; i < ENDOFPACK; ++i)
        you.inv[i].clear();
    item_record& ball = you.inv[4];
    ball.base_type = OBJ_MISCELLANY;
    ball.sub_type = MISC_CRYSTAL_BALL_OF_FIXATION;
    ball.quantity = 1;
    ball.pos = ITEM_IN_INVENTORY;
    ball.link = 4;
    you.equip[EQ_WEAPON] = 4;
    you.turn_is_over = false;
    mark_messages();
    execute_command(CMD_EVOKE_WIELDED);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(texts(), "You gaze into the crystal ball.|"
                       "You are mesmerised by a rainbow of scintillating colours!");
    EXPECT_GT(you.duration[DUR_PARALYSIS], 0);
    you.duration[DUR_PARALYSIS] = you.duration[DUR_SLOW] = 0;

    // 'V' asks for the item first; with nothing to evoke it says so and
    // drops the keys typed ahead.
    ball.sub_type = MISC_LANTERN_OF_SHADOWS;
    you.turn_is_over = false;
    keys("exyz");
    mark_messages();
    execute_command(CMD_EVOKE);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(lines().back(), "You aren't carrying any items that can be evoked.");
    EXPECT_EQ(key_buffer_size(), 0);
    you.equip[EQ_WEAPON] = -1;
    ball.clear();
}
