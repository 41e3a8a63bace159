// The targeting loop driven with queued keys and a scripted behaviour: the
// answer record, the previous-target fields, the range confirmation, the
// edge push of directions, mode cycling and wrap, the mouse, the line of
// fire handed to the front end, the wizard commands and the replay path.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/command.h"
#include "config/macro.h"
#include "foundation/command_type.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "temp_files.h"
#include "view/directn.h"
#include "view/look_description.h"
#include "view/target_wizard_commands.h"
#include "view_fixture.h"
#include "world/feature_names.h"
#include "world/terrain.h"

namespace
{
// A behaviour that hands out a list of commands; a mouse command first puts
// the pointer on its cell. A hook sees the state before each command.
class scripted_behaviour : public targeting_behaviour
{
public:
    struct step
    {
        command_type cmd;
        coord_def pointer;
    };
    std::deque<step> steps;
    std::function<void()> before_each;

    command_type next_command(int key) override
    {
        if (key != -1)
            return targeting_behaviour::next_command(key);
        if (before_each)
            before_each();
        if (steps.empty())
            return CMD_TARGET_CANCEL;
        const step s = steps.front();
        steps.pop_front();
        if (s.cmd == CMD_TARGET_MOUSE_MOVE || s.cmd == CMD_TARGET_MOUSE_SELECT)
            vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, s.pointer);
        return s.cmd;
    }
};
// The real keys, with the message window read before each command: the
// loop clears the window as the cursor moves, and the prompt and
// examine_filter channels are not kept in the history.
class window_recorder : public targeting_behaviour
{
public:
    std::string seen;

    command_type next_command(int key) override
    {
        if (key == -1)
        {
            flush_pending_message();
            for (int line = 0; line < yorel_view.msg_size.y; ++line)
                if (!message_window_line(line).empty())
                    seen += message_window_line(line) + "\n";
        }
        return targeting_behaviour::next_command(key);
    }
    bool saw(const std::string& text) const { return seen.find(text) != std::string::npos; }
};
} // namespace

class TargetingLoopTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        reset_key_buffer();
        options.default_target = false;
        options.flush[FLUSH_ON_FAILURE] = false;
        you.prev_targ = MHITNOT;
        you.prev_grd_targ = coord_def(0, 0);
        update_player_los();
        take_messages();
        me = you.pos();
    }
    void TearDown() override
    {
        yorel_state.doing_prev_cmd_again = false;
        yorel_state.reset_cmd_repeat();
        reset_key_buffer();
        you.prev_targ = MHITNOT;
        you.prev_grd_targ = coord_def(0, 0);
        you.wizard = false;
        vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, NO_CURSOR);
        ViewTest::TearDown();
    }

    static void keys(const std::string& typed)
    {
        for (const char k : typed)
            add_key_to_buffer(static_cast<unsigned char>(k));
    }
    // Runs the loop over the queued keys; every key must be read.
    static target_choice aim(int restriction, int mode, int range, bool looking, bool path,
                             targeting_behaviour* behaviour = nullptr, bool may_self = false)
    {
        target_choice out;
        update_player_los();
        choose_target(out, restriction, mode, range, looking, path, true, may_self, nullptr,
                      behaviour);
        EXPECT_EQ(key_buffer_size(), 0);
        return out;
    }
    // The messages of the loop on one channel, one a line.
    static std::string channel(const std::string& all, const std::string& name)
    {
        std::string lines;
        size_t at = 0;
        while (at < all.size())
        {
            const size_t end = all.find('\n', at);
            const std::string line = all.substr(at, end - at);
            if (line.rfind(name + ":", 0) == 0)
                lines += line.substr(name.size() + 1) + "\n";
            at = end + 1;
        }
        return lines;
    }

    coord_def me; // the player's cell, set up with the level
};

TEST_F(TargetingLoopTest, LookModeSelectsAndCancels)
{
    window_recorder window;
    keys("ll\r");
    target_choice out = aim(RESTRICT_NONE, TARG_ANY, -1, true, true, &window);
    EXPECT_TRUE(out.valid && out.is_target);
    EXPECT_FALSE(out.cancelled || out.is_self);
    EXPECT_EQ(out.target, me + coord_def(2, 0));
    // A floor cell is the previous target cell.
    EXPECT_EQ(you.prev_grd_targ, me + coord_def(2, 0));
    EXPECT_EQ(you.prev_targ, MHITNOT);
    // The look messages of the cell under the cursor were printed.
    EXPECT_TRUE(window.saw("Floor.\n")) << window.seen;
    // No prompt line in look mode.
    EXPECT_FALSE(window.saw("Aim (")) << window.seen;

    // Space leaves the look command; outside it, Space selects.
    keys("j ");
    out = aim(RESTRICT_NONE, TARG_ANY, -1, true, false);
    EXPECT_TRUE(out.cancelled);
    EXPECT_FALSE(out.valid);
    EXPECT_EQ(out.target, me + coord_def(0, 1));
    keys("j ");
    out = aim(RESTRICT_NONE, TARG_ANY, -1, false, false);
    EXPECT_TRUE(out.valid && out.is_target);
    EXPECT_EQ(out.target, me + coord_def(0, 1));

    // The mouse mode, the cursor slot and the text cursor come back.
    EXPECT_EQ(vezaz_framework.mouse_cursor_cell(), NO_CURSOR);
    EXPECT_EQ(mouse_mode, MOUSE_PASSIVE);
}

TEST_F(TargetingLoopTest, TheCursorStaysInTheMapView)
{
    keys("lllllllll\r");
    EXPECT_EQ(aim(RESTRICT_NONE, TARG_ANY, -1, true, false).target, me + coord_def(8, 0));
    // In RESTRICT_CELL the shifted directions jump three cells.
    keys("LJ\r");
    EXPECT_EQ(aim(RESTRICT_CELL, TARG_ANY, -1, true, false).target, me + coord_def(3, 3));
}

// Near the map's edge the view shows cells beyond it; the cursor stops at
// the last map cell, so what is chosen can always be looked up.
TEST_F(TargetingLoopTest, TheCursorStaysOnTheMapAtItsEdge)
{
    you.move_to_pos(coord_def(2, 3));
    yorel_view.vgrdc = you.pos();
    keys("hhhhkkkkk\r");
    const target_choice out = aim(RESTRICT_NONE, TARG_ANY, -1, false, false);
    EXPECT_TRUE(out.valid);
    EXPECT_EQ(out.target, coord_def(0, 0));
}

TEST_F(TargetingLoopTest, DirectionsArePushedToTheMapEdge)
{
    struct row
    {
        const char* key;
        coord_def delta;
        coord_def target;
    };
    // The player stands at (40, 35); diagonals stop at the nearer edge.
    const row rows[] = {
        {"L", {1, 0}, {79, 35}}, {"H", {-1, 0}, {0, 35}}, {"J", {0, 1}, {40, 69}},
        {"U", {1, -1}, {75, 0}}, {"B", {-1, 1}, {6, 69}}, {"9", {1, -1}, {75, 0}},
    };
    for (const row& r : rows)
    {
        keys(r.key);
        const target_choice out = aim(RESTRICT_NONE, TARG_ANY, -1, false, true);
        EXPECT_TRUE(out.valid) << r.key;
        EXPECT_FALSE(out.is_target || out.chose_ray || out.is_self) << r.key;
        EXPECT_EQ(out.delta, r.delta) << r.key;
        EXPECT_EQ(out.target, r.target) << r.key;
    }
}

TEST_F(TargetingLoopTest, UnshiftedDirectionsUntilACyclingKey)
{
    options.target_unshifted_dirs = true;
    keys("l");
    target_choice out = aim(RESTRICT_NONE, TARG_ANY, -1, false, false);
    EXPECT_FALSE(out.is_target);
    EXPECT_EQ(out.delta, coord_def(1, 0));

    // "+" finds nobody, but from then on "l" moves the cursor.
    keys("+l\r");
    out = aim(RESTRICT_NONE, TARG_ANY, -1, false, false);
    EXPECT_TRUE(out.is_target);
    EXPECT_EQ(out.target, me + coord_def(1, 0));
}

TEST_F(TargetingLoopTest, TheAutomaticFirstTargetAndWrap)
{
    options.default_target = true;
    // No monster: the cursor stays on the player and nothing is flushed.
    keys("\x1b");
    target_choice out = aim(RESTRICT_NONE, TARG_ENEMY, -1, false, false);
    EXPECT_TRUE(out.cancelled);
    EXPECT_TRUE(out.is_self);

    // The nearest in the spiral first: left of the player before right.
    monsters& left = put_filled(MONS_GOBLIN, me + coord_def(-1, 0));
    monsters& right = put_filled(MONS_GOBLIN, me + coord_def(1, 0));
    keys(".");
    out = aim(RESTRICT_NONE, TARG_ENEMY, -1, false, false);
    EXPECT_TRUE(out.valid && out.is_target && out.is_endpoint);
    EXPECT_EQ(out.target, left.pos());
    EXPECT_EQ(you.prev_targ, left.monster_index());
    EXPECT_EQ(you.prev_grd_targ, coord_def(0, 0));

    // The previous target comes first now; "+" goes on and wraps round.
    keys("++\r");
    out = aim(RESTRICT_NONE, TARG_ENEMY, -1, false, false);
    EXPECT_EQ(out.target, left.pos());
    keys("+\r");
    out = aim(RESTRICT_NONE, TARG_ENEMY, -1, false, false);
    EXPECT_EQ(out.target, right.pos());
    options.target_wrap = false;
    keys("++\r");
    EXPECT_EQ(aim(RESTRICT_NONE, TARG_ENEMY, -1, false, false).target, right.pos());
}

// The automatic first search for an action along a line of fire skips a
// monster behind a statue, says why, and leaves the cursor on the player.
TEST_F(TargetingLoopTest, TheAutomaticSearchTellsOfMonstersBehindAStatue)
{
    options.default_target = true;
    grd(me + coord_def(2, 0)) = DNGN_GRANITE_STATUE;
    put_filled(MONS_GOBLIN, me + coord_def(4, 0));
    window_recorder window;
    keys("\x1b");
    const target_choice out = aim(RESTRICT_NONE, TARG_ENEMY, -1, false, true, &window);
    EXPECT_TRUE(out.cancelled && out.is_self);
    EXPECT_TRUE(window.saw("All monsters which could be auto-targeted are covered by a wall or "))
        << window.seen;

    // Without the need of a path the monster is found and nothing is said.
    window_recorder plain;
    keys("\x1b");
    EXPECT_EQ(aim(RESTRICT_NONE, TARG_ENEMY, -1, false, false, &plain).target,
              me + coord_def(4, 0));
    EXPECT_FALSE(plain.saw("auto-targeted")) << plain.seen;
}

TEST_F(TargetingLoopTest, WhichPreviousTargetsAreReused)
{
    options.default_target = true;
    struct row
    {
        monster_attitude attitude;
        int mode;
        bool reused;
    };
    const row rows[] = {
        {ATT_FRIENDLY, TARG_HOSTILE, false},
        {ATT_NEUTRAL, TARG_ENEMY, true},
        {ATT_NEUTRAL, TARG_HOSTILE, false},
        {ATT_HOSTILE, TARG_HOSTILE, true},
    };
    monsters& near_one = put_filled(MONS_GOBLIN, me + coord_def(-1, 0));
    for (const row& r : rows)
    {
        monsters& old = put_filled(MONS_ORC, me + coord_def(4, 4), r.attitude);
        you.prev_targ = static_cast<int16_t>(old.monster_index());
        keys("\x1b");
        const target_choice out = aim(RESTRICT_NONE, r.mode, -1, false, false);
        EXPECT_EQ(out.target, r.reused ? old.pos() : near_one.pos()) << r.attitude << " " << r.mode;
        reset_monster(old);
    }
    // Beyond the range it is not reused either.
    monsters& far_one = put_filled(MONS_ORC, me + coord_def(5, 0));
    you.prev_targ = static_cast<int16_t>(far_one.monster_index());
    keys("\x1b");
    EXPECT_EQ(aim(RESTRICT_NONE, TARG_ENEMY, 3, false, false).target, near_one.pos());
}

TEST_F(TargetingLoopTest, PreviousTargetKeys)
{
    monsters& orc = put_filled(MONS_ORC, me + coord_def(3, 0));
    window_recorder window;
    keys("p\x1b");
    aim(RESTRICT_NONE, TARG_ANY, -1, true, false, &window);
    EXPECT_TRUE(window.saw("You haven't got a previous target.\n")) << window.seen;

    you.prev_targ = static_cast<int16_t>(orc.monster_index());
    // "f" on the player's own cell in look mode moves there and goes on.
    keys("f\x1b");
    target_choice out = aim(RESTRICT_NONE, TARG_ANY, -1, true, false);
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(out.target, orc.pos());

    // "p" outside look mode ends at once, without a line of fire.
    keys("p");
    out = aim(RESTRICT_NONE, TARG_ANY, -1, false, true);
    EXPECT_TRUE(out.valid && out.is_target);
    EXPECT_FALSE(out.chose_ray);
    EXPECT_EQ(out.target, orc.pos());

    // Beyond the range the confirmation refuses and the loop goes on.
    keys("p\x1b");
    out = aim(RESTRICT_NONE, TARG_ANY, 2, false, true, &window);
    EXPECT_TRUE(out.cancelled);
    EXPECT_TRUE(window.saw("That is beyond the maximum range.\n")) << window.seen;

    // A monster out of sight is no previous target.
    grd(me + coord_def(1, 0)) = DNGN_ROCK_WALL;
    keys("p\x1b");
    aim(RESTRICT_NONE, TARG_ANY, -1, true, false, &window);
    EXPECT_TRUE(window.saw("You can't see that creature any more.\n")) << window.seen;
}

TEST_F(TargetingLoopTest, TheRangeConfirmationAndTheForceSelect)
{
    window_recorder window;
    keys("lll.!");
    const target_choice out = aim(RESTRICT_NONE, TARG_ANY, 2, false, false, &window);
    EXPECT_TRUE(out.valid && out.is_target);
    EXPECT_FALSE(out.is_endpoint);
    EXPECT_EQ(out.target, me + coord_def(3, 0));
    EXPECT_TRUE(window.saw("That is beyond the maximum range.\n")) << window.seen;
    // The prompt line, again after the refusal.
    const std::string prompt = "Aim (? - help, Shift-Dir - shoot in a straight line)\n";
    const size_t first = window.seen.find(prompt);
    ASSERT_NE(first, std::string::npos) << window.seen;
    EXPECT_NE(window.seen.find(prompt, first + 1), std::string::npos) << window.seen;

    // At exactly the range the cell is taken.
    keys("ll\r");
    EXPECT_TRUE(aim(RESTRICT_NONE, TARG_ANY, 2, false, false).valid);
    // Aiming at oneself in TARG_ENEMY mode asks first.
    keys("\rn\x1b");
    EXPECT_TRUE(aim(RESTRICT_NONE, TARG_ENEMY, -1, false, false).cancelled);
    keys("\r");
    const target_choice self = aim(RESTRICT_NONE, TARG_ENEMY, -1, false, false, nullptr, true);
    EXPECT_TRUE(self.is_self && self.valid);
    EXPECT_EQ(you.prev_targ, MHITYOU);
}

TEST_F(TargetingLoopTest, ModeCyclingAndCommandsWithoutEffect)
{
    keys("\x06\x06\x06\x06\x0c\x1b");
    aim(RESTRICT_NONE, TARG_ANY, -1, true, false);
    EXPECT_EQ(channel(take_messages(), "plain"),
              "Targeting mode is now: enemies\nTargeting mode is now: friends\n"
              "Targeting mode is now: hostiles\nTargeting mode is now: any\n");

    // Describe and help reach their screens.
    // The description and the help page each wait for a key of their own,
    // with their text shown.
    std::string help_page;
    std::vector<std::string> first_lines;
    key_wait_observer = [&]
    {
        first_lines.push_back(screen_line_text(1, TEXT_REGION_CRT));
        if (help_page.empty()
            && screen_line_text(1, TEXT_REGION_CRT).rfind("Examine surroundings", 0) == 0)
            help_page = screen_line_text(2, TEXT_REGION_CRT);
    };
    keys("lv ?\x1b\x1b");
    aim(RESTRICT_NONE, TARG_ANY, -1, true, false);
    key_wait_observer = nullptr;
    const std::string heading =
        describe_feature_at(me + coord_def(1, 0), false, DESC_CAP_A, false, false) + ".";
    EXPECT_NE(std::find(first_lines.begin(), first_lines.end(), heading), first_lines.end())
        << heading;
    EXPECT_EQ(help_page.rfind("Esc : cancel (also Space, x)", 0), 0u) << help_page;
    EXPECT_EQ(key_buffer_size(), 0);

    // Without a path the line of fire cannot be shown.
    window_recorder window;
    keys(":\x1b");
    aim(RESTRICT_NONE, TARG_ANY, -1, false, false, &window);
    EXPECT_TRUE(window.saw("This spell doesn't need a beam path.\n")) << window.seen;
}

TEST_F(TargetingLoopTest, TheMouseMovesAndSelects)
{
    scripted_behaviour script;
    int seen_mode = -1, seen_range = -1;
    script.before_each = [&]()
    {
        seen_mode = mouse_mode;
        seen_range = options.shown_range;
    };
    script.steps = {{CMD_TARGET_MOUSE_MOVE, me + coord_def(2, 2)},
                    {CMD_TARGET_MOUSE_MOVE, NO_CURSOR},
                    {CMD_TARGET_MOUSE_SELECT, me + coord_def(-3, 1)}};
    const target_choice out = aim(RESTRICT_NONE, TARG_ANY, 5, false, true, &script);
    EXPECT_TRUE(out.valid && out.is_target);
    EXPECT_EQ(out.target, me + coord_def(-3, 1));
    EXPECT_EQ(seen_mode, MOUSE_TARGET_PATH);
    EXPECT_EQ(seen_range, 5);
    EXPECT_EQ(options.shown_range, 0);
    EXPECT_EQ(mouse_mode, MOUSE_PASSIVE);

    script.steps = {{CMD_TARGET_MOUSE_SELECT, me + coord_def(1, 0)}};
    aim(RESTRICT_NONE, TARG_ANY, -1, true, true, &script);
    EXPECT_EQ(seen_mode, MOUSE_TARGETING);
}

TEST_F(TargetingLoopTest, TheLineOfFireGoesToTheFrontEnd)
{
    scripted_behaviour script;
    std::string marks;
    // Before each command: which of the three cells to the right carry the
    // ray mark, in range ("r") or beyond it ("o").
    script.before_each = [&]()
    {
        for (int dx = 1; dx <= 3; ++dx)
        {
            const uint32_t bg = handed_tiles(me + coord_def(dx, 0)).bg;
            marks += bg & BG_RAY ? "r" : bg & BG_RAY_OUT_OF_RANGE ? "o" : "-";
        }
        marks += " ";
    };
    script.steps = {{CMD_TARGET_RIGHT, {}},     {CMD_TARGET_RIGHT, {}},
                    {CMD_TARGET_RIGHT, {}},     {CMD_TARGET_HIDE_BEAM, {}},
                    {CMD_TARGET_HIDE_BEAM, {}}, {CMD_TARGET_SELECT, {}}};
    redraw_dungeon_view(true, false);
    const target_choice out = aim(RESTRICT_NONE, TARG_ANY, 2, false, true, &script, false);
    // The loop refuses the cell beyond the range, so the script ends it.
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(marks, "--- r-- rr- rro --- rro rro ");

    script.steps = {{CMD_TARGET_RIGHT, {}}, {CMD_TARGET_SELECT, {}}};
    const target_choice shown = aim(RESTRICT_NONE, TARG_ANY, -1, false, true, &script);
    EXPECT_TRUE(shown.chose_ray);
    script.steps = {{CMD_TARGET_RIGHT, {}}, {CMD_TARGET_HIDE_BEAM, {}}, {CMD_TARGET_SELECT, {}}};
    EXPECT_FALSE(aim(RESTRICT_NONE, TARG_ANY, -1, false, true, &script).chose_ray);
}

// Every text printed while the function runs, prompts included, one a line.
template <typename F> static std::string printed_during(F run)
{
    FILE* dump = test_tmpfile();
    set_msg_dump_file(dump);
    run();
    flush_pending_message();
    set_msg_dump_file(nullptr);
    std::string texts;
    std::rewind(dump);
    char buf[512];
    while (std::fgets(buf, sizeof(buf), dump))
        texts += buf;
    std::fclose(dump);
    return texts;
}

TEST_F(TargetingLoopTest, WizardCommands)
{
    monsters& orc = put_filled(MONS_ORC, me + coord_def(1, 0));
    // Outside wizard mode nothing happens.
    keys("lF\x1b");
    aim(RESTRICT_NONE, TARG_ANY, -1, true, false);
    EXPECT_EQ(orc.attitude, ATT_HOSTILE);

    you.wizard = true;
    const monster_attitude steps[] = {ATT_FRIENDLY, ATT_GOOD_NEUTRAL, ATT_NEUTRAL, ATT_HOSTILE};
    for (const monster_attitude expected : steps)
    {
        keys("lF\x1b");
        aim(RESTRICT_NONE, TARG_ANY, -1, true, false);
        EXPECT_EQ(orc.attitude, expected);
        if (expected == ATT_FRIENDLY)
        {
            EXPECT_TRUE(orc.flags & MF_BORN_FRIENDLY);
        }
        if (expected == ATT_GOOD_NEUTRAL)
        {
            EXPECT_TRUE(!(orc.flags & MF_BORN_FRIENDLY) && (orc.flags & MF_NO_REWARD));
        }
    }
    EXPECT_FALSE(orc.flags & MF_NO_REWARD);
    // While the arena is suspended a friend counts as neutral: two presses
    // go round.
    yorel_state.arena_suspended = true;
    for (const monster_attitude expected : {ATT_FRIENDLY, ATT_HOSTILE})
    {
        keys("lF\x1b");
        aim(RESTRICT_NONE, TARG_ANY, -1, true, false);
        EXPECT_EQ(orc.attitude, expected);
    }
    yorel_state.arena_suspended = false;

    // Each command asks its first question (the ones that read a typed
    // line first are tried with the wizard commands' own tests) of the monster under the
    // cursor; Escape answers it.
    const std::string index = std::to_string(orc.monster_index());
    const struct
    {
        const char* keys;
        const char* prompt;
    } commands[] = {
        {"lP\x1b\x1b", "Apply blessing of (B)eogh, The (S)hining One, or (R)andomly? "},
        {"ls\x1b\x1b", "Make the monster (S)hout or (T)alk? "},
        {"l~\x1b\x1b", "Which monster by name? "},
        {"M\x1b\x1b", "Miscast which school or spell, by name? "},
    };
    for (const auto& command : commands)
    {
        keys(command.keys);
        const std::string printed =
            printed_during([] { aim(RESTRICT_NONE, TARG_ANY, -1, true, false); });
        EXPECT_NE(printed.find(command.prompt), std::string::npos) << command.keys << printed;
    }
    keys("lDGh\x1b");
    aim(RESTRICT_NONE, TARG_ANY, -1, true, false);
    // "D" describes the monster on the diagnostic channel.
    bool described = false;
    flush_pending_message();
    for (int slot = 0; slot < next_message_slot(); ++slot)
        described = described
                    || (stored_message(slot).channel == MSGCH_DIAGNOSTICS
                        && stored_message(slot).text.rfind("The orc (id #" + index + ";", 0) == 0);
    EXPECT_TRUE(described);
    // "g" offers the pack, which holds nothing to give.
    you.inv[0].clear();
    keys("lg\x1b");
    aim(RESTRICT_NONE, TARG_ANY, -1, true, false);

    // A move ends the loop; with nothing chosen the player is asked
    // whether to fizzle, and the "Y" is read.
    keys("lm\x1bY");
    const target_choice out = aim(RESTRICT_NONE, TARG_ANY, -1, false, false);
    EXPECT_FALSE(out.valid || out.cancelled);
}

using TargetingLoopDeathTest = TargetingLoopTest;

// The wizard keys go to the commands wizard mode installs; without them, the
// first wizard key in wizard mode stops the program naming the interface.
TEST_F(TargetingLoopDeathTest, AWizardKeyWithTheTableEmptyStopsTheProgram)
{
    put_filled(MONS_ORC, me + coord_def(1, 0));
    you.wizard = true;
    EXPECT_EXIT(
        {
            target_wizard_commands.install(nullptr);
            keys("lF\x1b");
            aim(RESTRICT_NONE, TARG_ANY, -1, true, false);
        },
        testing::KilledBySignal(SIGABRT),
        testing::HasSubstr("target_wizard_commands was used before start-up installed it"));
}

class TargetReplayTest : public TargetingLoopTest
{
protected:
    // Replays the keys as a redone command does.
    target_choice replay(const std::string& recorded, int mode, int range)
    {
        keys(recorded);
        yorel_state.doing_prev_cmd_again = true;
        yorel_state.prev_cmd = CMD_FIRE;
        target_choice out;
        update_player_los();
        choose_target(out, RESTRICT_NONE, mode, range, false, true, true, false);
        return out;
    }
};

TEST_F(TargetReplayTest, AimsAtThePreviousTargetAgain)
{
    monsters& orc = put_filled(MONS_ORC, me + coord_def(3, 1));
    you.prev_targ = static_cast<int16_t>(orc.monster_index());
    // Moves are skipped up to the select.
    target_choice out = replay("hh.", TARG_ENEMY, -1);
    EXPECT_TRUE(out.valid && out.is_target && out.is_endpoint);
    EXPECT_EQ(out.target, orc.pos());
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_TRUE(yorel_state.doing_prev_cmd_again);
    yorel_state.doing_prev_cmd_again = false;

    // The player: one recorded key (the confirmation) is used up.
    you.prev_targ = MHITYOU;
    out = replay("\ry", TARG_ENEMY, -1);
    EXPECT_TRUE(out.valid && out.is_self);
    EXPECT_EQ(out.target, me);
    EXPECT_EQ(key_buffer_size(), 0);
    yorel_state.doing_prev_cmd_again = false;

    // A cell.
    you.prev_targ = MHITNOT;
    you.prev_grd_targ = me + coord_def(-2, 0);
    out = replay("\r", TARG_ANY, -1);
    EXPECT_TRUE(out.valid && out.is_target);
    EXPECT_EQ(out.target, me + coord_def(-2, 0));
}

TEST_F(TargetReplayTest, EachFailure)
{
    // Nothing to aim at again.
    target_choice out = replay("\r", TARG_ANY, -1);
    EXPECT_TRUE(out.cancelled);
    reset_key_buffer();
    yorel_state.doing_prev_cmd_again = false;

    monsters& orc = put_filled(MONS_ORC, me + coord_def(4, 0));
    struct row
    {
        int prev_targ;
        coord_def cell;
        int range;
        const char* message;
    };
    grd(coord_def(30, 35)) = DNGN_ROCK_WALL;
    const row rows[] = {
        {MHITNOT, coord_def(20, 35), -1,
         "You can no longer see the dungeon square you previously targeted."},
        {MHITNOT, me, -1, "You are now standing on your previously targeted dungeon square."},
        {MHITNOT, me + coord_def(3, 0), 2, "Your previous target is now out of range."},
        {orc.monster_index(), {}, 2, "Your previous target is now out of range."},
    };
    for (const row& r : rows)
    {
        you.prev_targ = static_cast<int16_t>(r.prev_targ);
        you.prev_grd_targ = r.cell;
        take_messages();
        out = replay("\r", TARG_ANY, r.range);
        EXPECT_TRUE(out.cancelled) << r.message;
        EXPECT_FALSE(out.valid) << r.message;
        EXPECT_EQ(channel(take_messages(), "plain"), std::string(r.message) + "\n");
        // The redo is over.
        EXPECT_FALSE(yorel_state.doing_prev_cmd_again) << r.message;
    }

    you.prev_targ = static_cast<int16_t>(orc.monster_index());
    you.prev_grd_targ = coord_def(0, 0);
    reset_monster(orc);
    out = replay("\r", TARG_ANY, -1);
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(channel(take_messages(), "plain"), "Your target is gone.\n");

    // The recorded keys run out before a select: the next key comes from
    // the keyboard.
    you.prev_targ = MHITYOU;
    vezaz_framework.queue_key('x');
    out = replay("hh", TARG_ANY, -1);
    EXPECT_TRUE(out.cancelled);
    EXPECT_NE(channel(take_messages(), "plain").find("Ran out of keys.\n"), std::string::npos);
}
