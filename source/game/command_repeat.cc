/*
 * Runs a command several times, or once more, by putting its recorded keys back into the input
 * buffer. setup_cmd_repeat reads a count and a command key, has command_is_repeatable judge the
 * command and stores the goal; continue_cmd_repetition counts each finished pass and queues the
 * next; redo_previous_command replays the last command's keys through main_loop_step. They share
 * yorel_state and the recorder repeat_again_rec, which is paused or cleared at set points so that
 * replayed keys do not pile up in it.
 */
#include "game/command_repeat.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "actions/safety.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "game/main_loop.h"
#include "player/player.h"
#include "player/stock_messages.h"
#include "world/globals.h"

REVISION("$Rev: 10541 $");

// The count prompt's buffer.
static const int COUNT_BUFFER_SIZE = 80;

static const int KEY_BACKSPACE = 8;
static const int KEY_RETURN = 13;
static const int KEY_ESCAPE = 27;

// Returns 1 for the keys that belong to the count's line and -1 for the others. Space, Return,
// Escape and a letter that names the command are among the others, and setup_cmd_repeat looks for
// them in what read_line returns.
int repeat_count_key_filter(int& key)
{
    if (key == KEY_BACKSPACE || (key >= '0' && key <= '9') || key >= 128)
        return 1;
    return -1;
}

static bool refuse(const char* why)
{
    mpr(why);
    return false;
}

// Not a pure test: it may print a refusal or ask the player a question, so call it once per
// decision. A new command may be repeated unless it gets a case here.
bool command_is_repeatable(command_type cmd, bool is_again)
{
    if (cmd >= CMD_MOVE_LEFT && cmd <= CMD_MOVE_DOWN_RIGHT)
    {
        if (check_player_safety(false))
            return true;
        return yesno("Really repeat movement command while monsters are nearby?", false, 'n');
    }
    if (cmd >= CMD_RUN_LEFT && cmd <= CMD_RUN_DOWN_RIGHT)
        return refuse("Why would you want to repeat a run command?");

    switch (cmd)
    {
    case CMD_NO_CMD:
        return refuse("Unknown command, not repeating.");

    case CMD_MOVE_NOWHERE:
    case CMD_REST:
    case CMD_SEARCH:
        // Unlike a step, waiting or searching near danger is refused without a question.
        return check_player_safety(true);

    case CMD_GO_UPSTAIRS:
    case CMD_GO_DOWNSTAIRS:
    case CMD_PICKUP:
    case CMD_DROP:
    case CMD_BUTCHER:
    case CMD_WIELD_WEAPON:
    case CMD_WEAPON_SWAP:
    case CMD_WEAR_JEWELLERY:
    case CMD_REMOVE_JEWELLERY:
    case CMD_MEMORISE_SPELL:
    case CMD_EXPLORE:
    case CMD_INTERLEVEL_TRAVEL:
        return refuse("You can't repeat multi-turn commands.");

    case CMD_TOGGLE_AUTOPICKUP:
    case CMD_TOGGLE_FRIENDLY_PICKUP:
    case CMD_QUIVER_ITEM:
    case CMD_CYCLE_QUIVER_FORWARD:
    case CMD_ADJUST_INVENTORY:
    case CMD_REPLAY_MESSAGES:
    case CMD_REDRAW_SCREEN:
    case CMD_MACRO_ADD:
    case CMD_SAVE_GAME:
    case CMD_SAVE_GAME_NOW:
    case CMD_SUSPEND_GAME:
    case CMD_QUIT:
    case CMD_DESTROY_ITEM:
    case CMD_FORGET_STASH:
    case CMD_FIX_WAYPOINT:
    case CMD_CLEAR_MAP:
    case CMD_INSCRIBE_ITEM:
    case CMD_MAKE_NOTE:
    case CMD_EDIT_PLAYER_TILE:
        return refuse("You can't repeat that command.");

    case CMD_INSPECT_FLOOR:
    case CMD_EXAMINE_OBJECT:
    case CMD_LIST_WEAPONS:
    case CMD_LIST_ARMOUR:
    case CMD_LIST_JEWELLERY:
    case CMD_LIST_EQUIPMENT:
    case CMD_LIST_GOLD:
    case CMD_LOOK_AROUND:
    case CMD_CHARACTER_DUMP:
    case CMD_DISPLAY_COMMANDS:
    case CMD_DISPLAY_INVENTORY:
    case CMD_DISPLAY_KNOWN_OBJECTS:
    case CMD_DISPLAY_MUTATIONS:
    case CMD_DISPLAY_SKILLS:
    case CMD_DISPLAY_OVERMAP:
    case CMD_DISPLAY_RELIGION:
    case CMD_DISPLAY_CHARACTER_STATUS:
    case CMD_DISPLAY_SPELLS:
    case CMD_EXPERIENCE_CHECK:
    case CMD_SEARCH_STASHES:
    case CMD_RESISTS_SCREEN:
    case CMD_READ_MESSAGES:
        return refuse("You can't repeat informational commands.");

    case CMD_DISPLAY_MAP:
        return refuse("You can't repeat map commands.");

    case CMD_MOUSE_MOVE:
    case CMD_MOUSE_CLICK:
        return refuse("You can't repeat mouse clicks or movements.");

    case CMD_PREV_CMD_AGAIN:
        // `is_again` is set by the call below, so the assertion stops an endless recursion if the
        // previous command were itself a redo. A previous CMD_REPEAT_CMD is refused by its own
        // case.
        ASSERT(!is_again);
        if (yorel_state.prev_cmd == CMD_NO_CMD)
            return refuse("No previous command to repeat.");
        return command_is_repeatable(yorel_state.prev_cmd, true);

    case CMD_REPEAT_CMD:
        return refuse("You can't repeat the repeat command!");

    default:
        return true;
    }
}

// Ends a set-up that went wrong: no redo, no repetition, and the keys still
// waiting are dropped so that none runs as a command.
static void abandon_setup()
{
    yorel_state.stop_cmd_redo();
    yorel_state.stop_cmd_repetition();
    flush_input_buffer(FLUSH_REPEAT_SETUP_FAILED);
}

// The typed count, clamped to the int range (a long row of digits must not
// overflow).
static long read_count(const std::string& text)
{
    errno = 0;
    // Text without a number gives 0, which the caller treats as a cancel. strtol stops at the
    // limits of long; where long is wider than int the tests below cut further, so 3000000000
    // becomes 2147483647 with a 32-bit int.
    const long value = strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return value;
}

static bool is_count_key(int key)
{
    return (key >= '0' && key <= '9') || key == ' ' || key == KEY_RETURN;
}

void setup_cmd_repeat()
{
    if (is_processing_macro())
    {
        flush_input_buffer(FLUSH_ABORT_MACRO);
        yorel_state.stop_cmd_redo();
        yorel_state.stop_cmd_repetition();
        return;
    }

    ASSERT(!yorel_state.is_repeating_cmd());

    mpr("Number of times to repeat, then command key: ", MSGCH_PROMPT);

    std::string buffer;
    line_reader reader(buffer, COUNT_BUFFER_SIZE, screen_columns());
    reader.set_keyproc(repeat_count_key_filter);
    int key = reader.read_line(true);

    if (key == KEY_ESCAPE)
    {
        // An Escape that starts a multi-key binding goes back through the
        // macros, and what it expands to may name the command.
        const bool keys_waiting = key_buffer_size() > 0;
        bool expanded = false;
        if (keys_waiting)
        {
            // Escape and the one key after it are expanded as a pair. If the first key read back
            // is still Escape, nothing was bound; otherwise that key takes the place of the one
            // that ended the count.
            key_sequence keys{KEY_ESCAPE};
            keys.push_back(getch_default());
            key_recorder_clear(repeat_again_rec);
            insert_keys_and_expand_macro(keys);
            key = getch_default();
            expanded = key != KEY_ESCAPE;
        }
        if (!expanded)
        {
            if (keys_waiting)
                mpr("That key isn't bound to a macro.");
            else
                stock_message(STOCK_OK_THEN);
            abandon_setup();
            return;
        }
    }

    if (buffer.empty())
    {
        mpr("You must enter the number of times for the command to repeat.");
        abandon_setup();
        return;
    }

    long count = read_count(buffer);
    // A redo needs a count in the buffer as well, but the goal stored last time replaces it.
    if (yorel_state.doing_prev_cmd_again)
        count = yorel_state.prev_cmd_repeat_goal;
    if (count < 1)
    {
        stock_message(STOCK_OK_THEN);
        abandon_setup();
        return;
    }

    if (yorel_state.doing_prev_cmd_again)
    {
        // The replayed count and command key are not the command's own keys.
        std::deque<int>& keys = repeat_again_rec.keys;
        // Drops the front keys up to and including the one that ended the count: with 1, 5 and s
        // recorded and s as the key, nothing is left.
        while (!keys.empty())
        {
            const int front = keys.front();
            keys.pop_front();
            if (front == key)
                break;
        }
    }

    set_mouse_input_mode(true, false);

    if (key == ' ' || key == KEY_RETURN)
    {
        // Takes the space or Return that ended the count off the recording; a redo has already
        // dropped it above.
        if (!yorel_state.doing_prev_cmd_again && !repeat_again_rec.keys.empty())
            repeat_again_rec.keys.pop_back();
        mpr("Enter command to be repeated: ");
        const bool cursor_was_shown = cursor_enabled();
        const bool was_waiting = yorel_state.waiting_for_command;
        set_cursor_enabled(true);
        yorel_state.waiting_for_command = true;
        key = next_keycode();
        set_cursor_enabled(cursor_was_shown);
        yorel_state.waiting_for_command = was_waiting;
    }

    const command_type cmd = keycode_to_command(key);
    if (cmd != CMD_MOUSE_MOVE)
        set_mouse_input_mode(false, false);

    // A macro can be running here although the start of this function refused one, as reading keys
    // may have begun it. Its command is not judged, so no question interrupts it.
    if (!is_processing_macro() && !command_is_repeatable(cmd, false))
    {
        abandon_setup();
        return;
    }

    // Repeating a redo must not make the repeat the previous command: the redo would then replay
    // the repeat that contains it.
    if (!yorel_state.doing_prev_cmd_again && cmd != CMD_PREV_CMD_AGAIN)
    {
        // A later redo replays the count and the command key.
        yorel_state.prev_cmd = CMD_REPEAT_CMD;
        // Copied before the recorder is trimmed or cleared below, or the count would be missing
        // from a later redo.
        yorel_state.prev_cmd_keys = repeat_again_rec.keys;
    }

    if (is_processing_macro())
    {
        // Paused so that putting the key back is not recorded. The trailing count keys are then
        // removed up to the first other key, which has to exist: back() on an empty deque is
        // undefined.
        repeat_again_rec.paused = true;
        add_key_to_buffer(key, true);
        std::deque<int>& keys = repeat_again_rec.keys;
        for (;;)
        {
            ASSERT(keys.size() > 0);
            if (!is_count_key(keys.back()))
                break;
            keys.pop_back();
        }
        repeat_again_rec.paused = false;
    }
    else
    {
        repeat_again_rec.paused = false;
        // The count's keys go, so what is recorded from here on belongs to the command.
        key_recorder_clear(repeat_again_rec);
        add_key_to_buffer(key, yorel_state.doing_prev_cmd_again);
    }

    // The goal is kept twice: cmd_repeat_goal for this repetition, prev_cmd_repeat_goal for a
    // redo. The turn noted here is what continue_cmd_repetition first compares with.
    yorel_state.cmd_repeat_count = 0;
    yorel_state.cmd_repeat_goal = static_cast<int>(count);
    yorel_state.prev_cmd_repeat_goal = static_cast<int>(count);
    yorel_state.repeat_cmd = cmd;
    yorel_state.cmd_repeat_start = true;
    yorel_state.prev_repetition_turn = you.num_turns;
    yorel_state.cmd_repeat_started_unsafe = !check_player_safety(false);
    yorel_state.input_line_strs.clear();
}

void continue_cmd_repetition()
{
    ASSERT(yorel_state.is_repeating_cmd());

    // A wizard command is also exempt from the turn test when it is repeated through a redo.
    const bool wizard =
        yorel_state.repeat_cmd == CMD_WIZARD
        || (yorel_state.repeat_cmd == CMD_PREV_CMD_AGAIN && yorel_state.prev_cmd == CMD_WIZARD);
    if (you.num_turns == yorel_state.prev_repetition_turn && !wizard)
    {
        yorel_state.refuse_cmd_repeat("Can't repeat a command which takes no turns (unless it's a "
                                      "wizard command), cancelling ");
        yorel_state.stop_cmd_repetition();
        return;
    }

    // Counts the pass just finished; the set-up queued the first. With a goal of 3, the counts 1
    // and 2 queue another pass and 3 stops.
    ++yorel_state.cmd_repeat_count;
    if (yorel_state.cmd_repeat_count < yorel_state.cmd_repeat_goal)
    {
        ASSERT(yorel_state.repeat_cmd_keys.size() > 0);
        // Paused first, so the replayed keys are not recorded a second time. Key -3 stands for
        // CMD_REPEAT_KEYS_END and marks the end of the pass.
        repeat_again_rec.paused = true;
        insert_keys_into_buffer(yorel_state.repeat_cmd_keys, false);
        add_key_to_buffer(-3, false);
        yorel_state.prev_repetition_turn = you.num_turns;
    }
    else
        yorel_state.stop_cmd_repetition();
}

void redo_previous_command()
{
    if (is_processing_macro())
    {
        mpr("Can't re-do previous command from within a macro.");
        flush_input_buffer(FLUSH_ABORT_MACRO);
        yorel_state.stop_cmd_redo();
        yorel_state.stop_cmd_repetition();
        return;
    }
    if (yorel_state.prev_cmd == CMD_NO_CMD)
    {
        mpr("No previous command to re-do.");
        yorel_state.stop_cmd_redo();
        yorel_state.stop_cmd_repetition();
        key_recorder_clear(repeat_again_rec);
        return;
    }

    // A redo inside a redo is allowed in one case, when the redo is itself the command being
    // repeated.
    ASSERT(!yorel_state.doing_prev_cmd_again
           || (yorel_state.is_repeating_cmd() && yorel_state.repeat_cmd == CMD_PREV_CMD_AGAIN));
    yorel_state.doing_prev_cmd_again = true;
    // The redo key itself is no key of the command replayed: left in the
    // recorder, a pass that ends without reading a key would hand it on to
    // the next command's keys, and a later redo would replay the redo.
    key_recorder_clear(repeat_again_rec);
    repeat_again_rec.paused = false;

    const std::deque<int>& keys = yorel_state.prev_cmd_keys;
    ASSERT(keys.size() > 0);
    insert_keys_into_buffer(keys, true);

    // Read before the step, which may itself start a repetition when the previous command was a
    // repeat. The loop below then runs that one to its end; a repetition already under way gets a
    // single step here.
    const bool was_repeating = yorel_state.is_repeating_cmd();
    main_loop_step();
    if (!was_repeating)
    {
        while (yorel_state.is_repeating_cmd() && yorel_state.doing_prev_cmd_again)
            main_loop_step();
        if (yorel_state.is_repeating_cmd() && !yorel_state.doing_prev_cmd_again)
            yorel_state.stop_cmd_repetition();
    }
    yorel_state.doing_prev_cmd_again = false;
}
