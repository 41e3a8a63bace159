// The run state.
#include "foundation/state.h"

#include <algorithm>
#include <cstdio>

#include "actions/safety.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/display_effects.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "menus/menu.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "view/monster_description.h"
#include "view/viewport.h"
#include "wizard/debug_dump.h"

REVISION("$Rev: 10451 $");

yorel_exit_hook::yorel_exit_hook() { yorel_state.exit_hooks.push_back(this); }

yorel_exit_hook::~yorel_exit_hook()
{
    std::vector<yorel_exit_hook*>& hooks = yorel_state.exit_hooks;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

god_act_state::god_act_state() { reset(); }

void god_act_state::reset()
{
    which_god = GOD_NO_GOD;
    retribution = false;
    depth = 0;
}

run_state::run_state()
{
    reset_cmd_repeat();
    cancel_cmd_again();
}

// Command repetition and redo.

bool run_state::is_repeating_cmd() const
{
    ASSERT((cmd_repeat_goal == 0 && cmd_repeat_count == 0 && repeat_cmd == CMD_NO_CMD
            && !cmd_repeat_start)
           || (cmd_repeat_goal > 0 && cmd_repeat_count <= cmd_repeat_goal
               && repeat_cmd != CMD_NO_CMD));
    return repeat_cmd != CMD_NO_CMD;
}

bool run_state::is_replaying_keys() const
{
    return doing_prev_cmd_again || (is_repeating_cmd() && !cmd_repeat_start);
}

void run_state::reset_cmd_repeat()
{
    cmd_repeat_count = 0;
    repeat_cmd = CMD_NO_CMD;
    cmd_repeat_goal = 0;
    cmd_repeat_start = false;
    prev_repetition_turn = 0;
    repeat_cmd_keys.clear();
}

void run_state::cancel_cmd_again()
{
    doing_prev_cmd_again = false;
    prev_cmd = CMD_NO_CMD;
    prev_cmd_keys.clear();
}

void run_state::stop_cmd_repetition(const std::string& reason)
{
    if (!is_repeating_cmd())
        return;
    if (is_replaying_keys() || cmd_repeat_start)
        flush_input_buffer(FLUSH_KEY_REPLAY_CANCEL);
    if (is_processing_macro())
        flush_input_buffer(FLUSH_ABORT_MACRO);
    reset_cmd_repeat();
    if (!reason.empty())
        mpr(reason);
}

void run_state::stop_cmd_redo(const std::string& reason)
{
    if (!doing_prev_cmd_again)
        return;
    flush_input_buffer(FLUSH_KEY_REPLAY_CANCEL);
    if (is_processing_macro())
        flush_input_buffer(FLUSH_ABORT_MACRO);
    cancel_cmd_again();
    if (!reason.empty())
        mpr(reason);
}

void run_state::stop_cmd_any(const std::string& reason)
{
    stop_cmd_repetition(reason);
    stop_cmd_redo(reason);
}

void run_state::refuse_cmd_repeat(const std::string& reason)
{
    stop_cmd_repetition(reason.empty() ? "Can't repeat that command." : reason);
}

void run_state::refuse_cmd_redo(const std::string& reason)
{
    stop_cmd_redo(reason.empty() ? "Can't redo that command." : reason);
}

void run_state::refuse_cmd_any(const std::string& reason)
{
    refuse_cmd_repeat(reason);
    refuse_cmd_redo(reason);
}

void run_state::stop_repetition_no_turn()
{
    ASSERT(!you.turn_is_over);
    stop_cmd_repetition();
}

// The monster an interrupt carries, if any.
static const monsters* interrupt_monster(const interrupt_argument& arg)
{
    return arg.kind == INTERRUPT_DATA_MONSTER ? static_cast<const monsters*>(arg.data) : nullptr;
}

bool run_state::interrupt_cmd_repeat(interrupt_kind kind, const interrupt_argument& arg)
{
    if (cmd_repeat_start || repeat_cmd == CMD_WIZARD)
        return false;

    switch (kind)
    {
    case AI_FORCE_INTERRUPT:
    case AI_STATUE:
    case AI_HUNGRY:
    case AI_HP_LOSS:
    case AI_MONSTER_ATTACKS:
    case AI_TELEPORT:
        stop_cmd_repetition("Command repetition interrupted.");
        return true;
    default:
        break;
    }

    if (kind == AI_SEE_MONSTER)
    {
        const monsters* mon = interrupt_monster(arg);
        if (!mon || !mon->visible_to_you())
            return false;
        const bool newly_seen = arg.context == "newly seen";
        if (cmd_repeat_started_unsafe && !newly_seen)
            return false;
        stop_cmd_repetition();
        if (newly_seen)
        {
            if (const monsters* seen = interrupt_monster(arg))
            {
                add_auto_exclusion(*seen);
                if (options.tutorial.events_left > 0)
                    tutorial_monster_first_seen(*seen);
            }
            // The line is mark-up; a monster's name may carry a '<'.
            std::string name;
            for (const char c : monster_equipment_text(*mon, false, DESC_CAP_A, false))
                name += c == '<' ? std::string("<<") : std::string(1, c);
            std::string text = name + " comes into view.";
            print_message_lines(text, MSGCH_WARN);
        }
        return true;
    }

    if (repeat_cmd == CMD_MOVE_NOWHERE || repeat_cmd == CMD_SEARCH)
    {
        if (kind == AI_FULL_MP)
            stop_cmd_repetition("Magic restored.");
        else if (kind == AI_FULL_HP)
            stop_cmd_repetition("HP restored.");
        else
            stop_cmd_repetition("Command repetition interrupted.");
        return true;
    }

    if (kind != AI_HIT_MONSTER || cmd_repeat_started_unsafe)
        return false;

    // Hitting scenery (an inert species) that the player sees goes on.
    if (const actor* mon = interrupt_monster(arg))
    {
        const monster_species_def* row = species_row(mon->monster_type());
        if (row && (row->flags & MSF_INERT) && you.can_see(mon))
            return false;
    }
    stop_cmd_repetition("Command repetition interrupted.");
    return true;
}

bool interrupt_cmd_repeat(interrupt_kind kind, const interrupt_argument& arg)
{
    return yorel_state.interrupt_cmd_repeat(kind, arg);
}

// Acting gods.

void run_state::enter_god_action(god_type which_god, bool retribution)
{
    ASSERT(which_god != GOD_NO_GOD);
    if (god_act.which_god != GOD_NO_GOD && god_act.which_god != which_god)
    {
        ASSERT(god_act.depth >= 1);
        god_act_stack.push_back(god_act);
        god_act.reset();
    }
    god_act.which_god = which_god;
    god_act.retribution = retribution || god_act.retribution;
    god_act.depth++;
}

void run_state::enter_god_action() { enter_god_action(you.religion); }

void run_state::leave_god_action(god_type which_god)
{
    ASSERT(which_god != GOD_NO_GOD);
    ASSERT(god_act.depth > 0);
    ASSERT(god_act.which_god == which_god);
    god_act.depth--;
    if (god_act.depth == 0)
    {
        god_act.reset();
        if (!god_act_stack.empty())
        {
            god_act = god_act_stack.back();
            god_act_stack.pop_back();
            ASSERT(god_act.depth >= 1);
            ASSERT(god_act.which_god != GOD_NO_GOD);
            ASSERT(god_act.which_god != which_god);
        }
    }
}

void run_state::leave_god_action() { leave_god_action(you.religion); }

bool run_state::is_god_acting() const
{
    ASSERT(god_act.depth >= 0);
    ASSERT(!(god_act.depth > 0 && god_act.which_god == GOD_NO_GOD));
    ASSERT(!(god_act.depth == 0 && god_act.which_god != GOD_NO_GOD));
    ASSERT(!(god_act.depth == 0 && god_act_stack.size() > 0));
    return god_act.depth > 0;
}

god_type run_state::acting_god() const { return god_act.which_god; }

bool run_state::is_god_retribution() const
{
    ASSERT(is_god_acting());
    return god_act.retribution;
}

std::vector<god_act_state> run_state::other_gods_acting() const
{
    ASSERT(is_god_acting());
    return god_act_stack;
}

void run_state::clear_god_acting()
{
    ASSERT(!is_god_acting());
    ASSERT(god_act_stack.size() == 0);
    god_act.reset();
}

// Acting monsters.

void run_state::enter_monster_action(monsters* mon)
{
    ASSERT(!invalid_monster(mon));
    if (mon_act)
        mon_act_stack.push_back(mon_act);
    mon_act = mon;
}

void run_state::leave_monster_action(monsters* mon)
{
    ASSERT(mon_act == mon);
    if (mon_act_stack.empty())
        mon_act = nullptr;
    else
    {
        mon_act = mon_act_stack.back();
        mon_act_stack.pop_back();
        ASSERT(!invalid_monster(mon_act));
    }
}

monsters* run_state::acting_monster() const { return mon_act; }

bool run_state::is_monster_acting() const { return mon_act != nullptr; }

void run_state::forget_acting_monster(monsters* mon)
{
    mon_act_stack.erase(std::remove(mon_act_stack.begin(), mon_act_stack.end(), mon),
                        mon_act_stack.end());
    if (mon_act == mon)
        leave_monster_action(mon);
}

void run_state::clear_monster_acting()
{
    mon_act = nullptr;
    mon_act_stack.clear();
}

// Start-up and the interface.

void run_state::add_startup_error(const std::string& err) { startup_errors.push_back(err); }

void run_state::show_startup_errors()
{
    formatted_scroller error_menu;
    error_menu.set_menu_flags(0x1060);
    error_menu.set_menu_more(parse_formatted_text(
        "<cyan>[ + : Page down.   - : Page up.                    Esc or Enter to continue.]", true,
        nullptr, LIGHTGREY));
    error_menu.set_menu_title(
        new MenuEntry("Warning: Yorel encountered errors during startup:", MENU_LEVEL_TITLE));
    for (const std::string& err : startup_errors)
        error_menu.menu_add_entry(new MenuEntry(err, MENU_LEVEL_ITEM));
    error_menu.menu_show();
}

void run_state::io_init()
{
    io_inited = true;
    display_effects.lay_out_window();
    if (options.char_set == 3 && !unicode_ok)
    {
        add_startup_error("Unicode glyphs are not available, falling back to ASCII.");
        options.char_set = 0;
    }
}

namespace
{
// Clears the arena flags for the length of a dump, so that names and
// messages produced meanwhile do not trip the arena checks.
class arena_flags_lift
{
public:
    explicit arena_flags_lift(run_state& s)
        : state(s), arena(s.arena), arena_suspended(s.arena_suspended)
    {
        state.arena = false;
        state.arena_suspended = false;
    }
    ~arena_flags_lift()
    {
        state.arena = arena;
        state.arena_suspended = arena_suspended;
    }

private:
    run_state& state;
    bool arena;
    bool arena_suspended;
};
} // namespace

static void dump_keys(const std::deque<int>& keys)
{
    for (int key : keys)
        fprintf(stderr, "%d, ", key);
    fprintf(stderr, "\nAs ASCII keys: ");
    for (int key : keys)
        fprintf(stderr, "%c", static_cast<char>(key));
    fprintf(stderr, "\n\n");
}

void run_state::dump_run_state()
{
    fprintf(stderr, "\nGame state:\n\n");
    fprintf(stderr, "mouse_enabled: %d, waiting_for_command: %d, terminal_resized: %d\n",
            mouse_enabled, waiting_for_command, terminal_resized);
    fprintf(stderr, "io_inited: %d, need_save: %d, saving_game: %d, updating_scores: %d:\n",
            io_inited, need_save, saving_game, updating_scores);
    fprintf(stderr,
            "seen_hups: %d, map_stat_gen: %d, arena: %d, arena_suspended: %d, unicode_ok: %d\n",
            seen_hups, map_stat_gen, arena, arena_suspended, unicode_ok);
    fprintf(stderr, "\n");

    arena_flags_lift lift(*this);

    if (!startup_errors.empty())
    {
        fprintf(stderr, "Startup errors:\n");
        for (const std::string& err : startup_errors)
            fprintf(stderr, "%s\n", err.c_str());
        fprintf(stderr, "\n");
    }

    fprintf(stderr, "prev_cmd = %s\n", command_to_name(prev_cmd).c_str());
    if (doing_prev_cmd_again)
    {
        fprintf(stderr, "Doing prev_cmd again with keys: ");
        dump_keys(prev_cmd_keys);
    }

    fprintf(stderr, "repeat_cmd = %s\n", command_to_name(repeat_cmd).c_str());
    if (cmd_repeat_count > 0 || cmd_repeat_goal > 0)
    {
        fprintf(stderr, "Doing command repetition:\n");
        fprintf(stderr,
                "cmd_repeat_start:%d, cmd_repeat_count: %d, cmd_repeat_goal:%d\n"
                "prev_cmd_repeat_goal: %d\n",
                cmd_repeat_start, cmd_repeat_count, cmd_repeat_goal, prev_cmd_repeat_goal);
        fprintf(stderr, "Keys being repeated: ");
        dump_keys(repeat_cmd_keys);
    }

    fprintf(stderr, "\n");

    if (god_act.which_god != GOD_NO_GOD || god_act.depth != 0)
    {
        fprintf(stderr, "God %s currently acting with depth %d\n\n",
                god_display_name(god_act.which_god).c_str(), god_act.depth);
    }
    if (!god_act_stack.empty())
    {
        fprintf(stderr, "Other gods acting:\n");
        for (const god_act_state& other : god_act_stack)
            fprintf(stderr, "God %s with depth %d\n", god_display_name(other.which_god).c_str(),
                    other.depth);
        fprintf(stderr, "\n\n");
    }

    if (mon_act)
    {
        fprintf(stderr, "%s currently acting:\n\n", debug_mon_str(mon_act).c_str());
        debug_dump_monster(mon_act, true);
    }
    if (!mon_act_stack.empty())
    {
        fprintf(stderr, "Others monsters acting:\n");
        for (const monsters* mon : mon_act_stack)
            fprintf(stderr, "    %s\n", debug_mon_str(mon).c_str());
    }
}
