// The targeting behaviour's keys and commands, the direction prompt by keys
// and clicks, the prompt's help line, the range test and the confirmation
// run when a cell is selected.
#include <string>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "foundation/command_type.h"
#include "foundation/view_geometry.h"
#include "view/targeting.h"
#include "view_fixture.h"

namespace
{
void queue(const std::string& keys)
{
    for (char k : keys)
        add_key_to_buffer(static_cast<unsigned char>(k));
}
} // namespace

class TargetingTest : public ViewTest
{
protected:
    // What confirm_target shows on the "examine_filter" channel (every
    // other channel muted) and its answer after "|".
    static std::string refusal(const target_choice& choice, int range, int mode,
                               bool may_target_self, bool cancel_at_self)
    {
        const auto saved = options.channel;
        for (int ch = 0; ch < NUM_MESSAGE_CHANNELS; ++ch)
            if (ch != MSGCH_EXAMINE_FILTER)
                options.channel[ch] = MSGCOL_MUTED;
        mesclr(true);
        const bool answer = confirm_target(choice, range, mode, may_target_self, cancel_at_self);
        flush_pending_message();
        std::string shown;
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            shown += message_window_line(line);
        options.channel = saved;
        mesclr(true);
        return shown + "|" + (answer ? "yes" : "no");
    }
    void TearDown() override
    {
        vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, NO_CURSOR);
        ViewTest::TearDown();
    }
};

TEST_F(TargetingTest, CommandsOfQueuedKeysInAndOutOfLookMode)
{
    struct row
    {
        char key;
        bool looking;
        command_type expected;
    };
    const row rows[] = {
        {' ', true, CMD_TARGET_CANCEL},        {' ', false, CMD_TARGET_SELECT},
        {'\r', true, CMD_TARGET_SELECT},       {'5', true, CMD_TARGET_SELECT},
        {'4', false, CMD_TARGET_DIR_LEFT},     {'9', false, CMD_TARGET_DIR_UP_RIGHT},
        {'1', true, CMD_TARGET_DIR_DOWN_LEFT}, {'\x1b', false, CMD_TARGET_CANCEL},
        {'h', false, CMD_TARGET_LEFT},
    };
    for (const row& r : rows)
    {
        targeting_behaviour behaviour(r.looking);
        add_key_to_buffer(static_cast<unsigned char>(r.key));
        EXPECT_EQ(behaviour.next_command(), r.expected) << "key " << int(r.key);
    }
    // A key handed in is not read from the buffer; the shared behaviour
    // (whose mode the last targeting loop set) is left as it was.
    const bool shared_looking = default_targeting_behaviour().just_looking;
    targeting_behaviour looking(true);
    EXPECT_EQ(looking.next_command(' '), CMD_TARGET_CANCEL);
    EXPECT_EQ(default_targeting_behaviour().just_looking, shared_looking);
    EXPECT_FALSE(default_targeting_behaviour().prompt_needs_redraw());
}

TEST_F(TargetingTest, PendingKeysAreDroppedBeforeAKeyIsRead)
{
    const bool saved = options.flush[FLUSH_BEFORE_COMMAND];
    options.flush[FLUSH_BEFORE_COMMAND] = true;
    queue("x");
    targeting_behaviour behaviour(false);
    EXPECT_DEATH(behaviour.next_key(), "no input is queued");
    // The death ran in a child: drop the key here too.
    flush_input_buffer(FLUSH_BEFORE_COMMAND);
    EXPECT_EQ(key_buffer_size(), 0);
    options.flush[FLUSH_BEFORE_COMMAND] = saved;
}

TEST_F(TargetingTest, CompassIndices)
{
    EXPECT_EQ(compass_index_of_command(CMD_TARGET_UP), 0);
    EXPECT_EQ(compass_index_of_command(CMD_TARGET_DIR_UP), 0);
    EXPECT_EQ(compass_index_of_command(CMD_TARGET_DOWN_RIGHT), 3);
    EXPECT_EQ(compass_index_of_command(CMD_TARGET_DIR_UP_LEFT), 7);
    EXPECT_EQ(compass_index_of_command(CMD_TARGET_SELECT), -1);
    EXPECT_EQ(compass_step(2), coord_def(1, 0));
    EXPECT_EQ(compass_step(5), coord_def(-1, 1));
}

TEST_F(TargetingTest, DirectionByKeys)
{
    const int saved_mode = mouse_mode;
    targeting_behaviour behaviour(false);
    target_choice out;

    // Keys without a direction are passed over; Enter aims at oneself.
    queue("v\r");
    choose_direction(out, behaviour);
    EXPECT_TRUE(out.valid);
    EXPECT_TRUE(out.is_self);
    EXPECT_FALSE(out.cancelled);
    EXPECT_EQ(out.delta, coord_def(0, 0));

    queue("6");
    choose_direction(out, behaviour);
    EXPECT_TRUE(out.valid);
    EXPECT_FALSE(out.is_self);
    EXPECT_EQ(out.delta, coord_def(1, 0));

    queue("\x1b");
    choose_direction(out, behaviour);
    EXPECT_TRUE(out.cancelled);
    EXPECT_FALSE(out.valid);
    EXPECT_EQ(mouse_mode, saved_mode);
}

TEST_F(TargetingTest, DirectionByClicksNearAndFar)
{
    targeting_behaviour behaviour(false);
    target_choice out;
    struct row
    {
        coord_def click;
        coord_def delta;
    };
    const row rows[] = {
        {{1, 1}, {1, 1}},   {{0, 0}, {0, 0}}, {{-2, 0}, {-1, 0}},
        {{3, -3}, {1, -1}}, {{0, 5}, {0, 1}},
    };
    for (const row& r : rows)
    {
        // The pointer is on the cell when the click comes.
        vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, you.pos() + r.click);
        add_key_to_buffer(MOUSE_KEY_CLICK);
        choose_direction(out, behaviour);
        EXPECT_EQ(out.delta, r.delta) << r.click.x << "," << r.click.y;
        EXPECT_EQ(out.is_self, r.delta == coord_def(0, 0));
        EXPECT_TRUE(out.valid);
        // The prompt takes its cursor away.
        EXPECT_EQ(vezaz_framework.mouse_cursor_cell(), NO_CURSOR);
    }
    // A click with no cursor cell does nothing; the next key decides.
    add_key_to_buffer(MOUSE_KEY_CLICK);
    queue("8");
    choose_direction(out, behaviour);
    EXPECT_EQ(out.delta, coord_def(0, -1));
}

TEST_F(TargetingTest, HintsAndRange)
{
    const bool saved = options.target_unshifted_dirs;
    EXPECT_EQ(targeting_hint(RESTRICT_CELL), "? - help, Dir - move target cursor");
    EXPECT_EQ(targeting_hint(RESTRICT_DIRECTION), "? - help");
    options.target_unshifted_dirs = false;
    EXPECT_EQ(targeting_hint(RESTRICT_NONE), "? - help, Shift-Dir - shoot in a straight line");
    options.target_unshifted_dirs = true;
    EXPECT_EQ(targeting_hint(RESTRICT_NONE), "? - help");
    options.target_unshifted_dirs = saved;

    EXPECT_TRUE(in_target_range(you.pos() + coord_def(30, 0), -1));
    EXPECT_TRUE(in_target_range(you.pos() + coord_def(4, -4), 4));
    EXPECT_FALSE(in_target_range(you.pos() + coord_def(5, 1), 4));
}

TEST_F(TargetingTest, ConfirmationRefusalsAndQuestions)
{
    const int saved_self = options.allow_self_target;
    target_choice cell;
    cell.valid = true;
    cell.is_target = true;

    // Out of sight.
    grd(you.pos() + coord_def(2, 0)) = DNGN_ROCK_WALL;
    update_player_los();
    cell.target = you.pos() + coord_def(4, 0);
    EXPECT_EQ(refusal(cell, -1, TARG_ENEMY, false, false),
              "Sorry, you can't target what you can't see.|no");

    // Range: at the limit accepted, beyond refused, a force select (-1)
    // skips the test.
    cell.target = you.pos() + coord_def(-4, 3);
    EXPECT_TRUE(confirm_target(cell, 4, TARG_ENEMY, false, false));
    EXPECT_EQ(refusal(cell, 3, TARG_ENEMY, false, false), "That is beyond the maximum range.|no");
    EXPECT_TRUE(confirm_target(cell, -1, TARG_ENEMY, false, false));

    // Oneself.
    cell.target = you.pos();
    EXPECT_EQ(refusal(cell, -1, TARG_ENEMY, false, true), "Sorry, you can't target yourself.|no");
    options.allow_self_target = 0;
    EXPECT_EQ(refusal(cell, -1, TARG_ENEMY, false, false), "That would be overly suicidal.|no");
    EXPECT_TRUE(confirm_target(cell, -1, TARG_ENEMY, true, false));
    EXPECT_TRUE(confirm_target(cell, -1, TARG_ANY, false, false));
    options.allow_self_target = 2;
    EXPECT_TRUE(confirm_target(cell, -1, TARG_ENEMY, false, false));
    // The questions are not safe ones: only a capital Y says yes.
    options.allow_self_target = 1;
    queue("Y");
    EXPECT_TRUE(confirm_target(cell, -1, TARG_ENEMY, false, false));
    queue("N");
    EXPECT_FALSE(confirm_target(cell, -1, TARG_ENEMY, false, false));
    // Each answer was read by the question.
    EXPECT_EQ(key_buffer_size(), 0);

    // Nothing usable chosen: the fizzle question.
    target_choice nothing;
    queue("N");
    EXPECT_FALSE(confirm_target(nothing, -1, TARG_ENEMY, false, false));
    queue("Y");
    EXPECT_TRUE(confirm_target(nothing, -1, TARG_ENEMY, false, false));
    EXPECT_EQ(key_buffer_size(), 0);
    nothing.cancelled = true;
    EXPECT_TRUE(confirm_target(nothing, -1, TARG_ENEMY, false, false));
    options.allow_self_target = saved_self;
}
