// The run state: the state of this program run that is not part of the game
// world and is never saved. Command repetition and redo, the start-up errors,
// the exit hooks and the stacks of acting gods and monsters live here, so deep
// code (messages, death handling, divine retribution) can ask on whose behalf
// it runs.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

enum command_type : int; // foundation/command_type.h

// The gods' numbers are the player records' (player/gods.h).
enum god_type : int;
struct monsters;

// Something to undo when the window is closed in the middle of an action: the
// constructor enters the object in the run state's list, the destructor takes
// it out again.
class yorel_exit_hook
{
public:
    yorel_exit_hook();
    yorel_exit_hook(const yorel_exit_hook&) = delete;
    yorel_exit_hook& operator=(const yorel_exit_hook&) = delete;
    virtual ~yorel_exit_hook();
    virtual void restore() = 0;
};

struct god_act_state
{
    god_act_state();
    void reset();

    god_type which_god;
    bool retribution;
    int depth;
};

struct run_state
{
    run_state();

    bool mouse_enabled = false;
    bool waiting_for_command = false;
    bool terminal_resized = false;
    bool io_inited = false;
    bool need_save = false;
    bool saving_game = false;
    bool updating_scores = false;
    int seen_hups = 0;
    bool map_stat_gen = false;
    bool arena = false;
    bool arena_suspended = false;
    bool unicode_ok = false;

    // Never set here; their callers fall back to plain behaviour.
    std::function<std::string(unsigned)> glyph_to_string_hook;
    std::function<int(const std::string&)> text_width_hook;
    std::function<void()> resize_handler_hook;
    std::function<bool()> resize_check_hook;

    bool doing_prev_cmd_again = false;
    command_type prev_cmd; // CMD_NO_CMD
    std::deque<int> prev_cmd_keys;

    command_type repeat_cmd; // CMD_NO_CMD
    std::deque<int> repeat_cmd_keys;
    bool cmd_repeat_start = false;
    int cmd_repeat_count = 0;
    int cmd_repeat_goal = 0;
    int prev_cmd_repeat_goal = 0;
    int prev_repetition_turn = 0;
    bool cmd_repeat_started_unsafe = false;

    std::vector<std::string> startup_errors;

    std::vector<std::string> input_line_strs;
    unsigned int input_line_curr = 0;

    std::vector<yorel_exit_hook*> exit_hooks;

    bool level_annotation_shown = false;

    god_act_state god_act;
    std::vector<god_act_state> god_act_stack;

    monsters* mon_act = nullptr;
    std::vector<monsters*> mon_act_stack;

    // Command repetition and redo. Stopping one for a command that took no
    // turn is the player's (stop_repetition_no_turn in player/player.h), the
    // reaction to an interrupt the action queue's (interrupt_cmd_repeat in
    // actions/interrupts.h).
    bool is_repeating_cmd() const;
    bool is_replaying_keys() const;
    void reset_cmd_repeat();
    void cancel_cmd_again();
    void stop_cmd_repetition(const std::string& reason = "");
    void stop_cmd_redo(const std::string& reason = "");
    void stop_cmd_any(const std::string& reason = "");
    void refuse_cmd_repeat(const std::string& reason = "");
    void refuse_cmd_redo(const std::string& reason = "");
    void refuse_cmd_any(const std::string& reason = "");

    // Acting gods (the player's own: enter_player_god_action in
    // player/player.h).
    void enter_god_action(god_type god, bool retribution = false);
    void leave_god_action(god_type god);
    bool is_god_acting() const;
    god_type acting_god() const;
    bool is_god_retribution() const;
    std::vector<god_act_state> other_gods_acting() const;
    void clear_god_acting();

    // Acting monsters; entering, leaving and forgetting one are the monster
    // record's (monsters/monster_queries.h).
    monsters* acting_monster() const;
    bool is_monster_acting() const;
    void clear_monster_acting();

    // Start-up errors; shown by show_startup_errors (game/newgame_flow.h).
    // The interface comes up with io_init (game/startup.h); the crash
    // report dumps the state with dump_run_state (wizard/debug_dump.h).
    void add_startup_error(const std::string& err);
};

extern run_state yorel_state;
