/*
 * Answers the game's target prompts in one of three ways: a bare direction request is handed on, a
 * replayed command aims again at the remembered target, and otherwise an interactive loop moves a
 * cursor over the map. Each pass of the loop takes one command, lets execute() change the target
 * or the choice, then keeps the cursor on the map and refreshes messages and line of fire. The
 * caller's target_choice is written directly, so its target doubles as the cursor. select()
 * remembers the aim in you.prev_targ and you.prev_grd_targ, which later replays and the
 * previous-target command read. set_up(), run() and leave() go in that order.
 */
#include "view/directn.h"

#include <algorithm>
#include <memory>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "frontend/tilepick-view.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "help/command_help.h"
#include "help/describe.h"
#include "help/describe_feature.h"
#include "help/describe_item_screen.h"
#include "items/item_record.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player_rules/player_move.h"
#include "view/levelmap.h"
#include "view/look_description.h"
#include "view/range_annotator.h"
#include "view/target_search.h"
#include "view/target_wizard_commands.h"
#include "view/targeting.h"
#include "world/env.h"
#include "world/los.h"
#include "world/rays.h"

REVISION("$Rev: 10444 $");

void describe_cell(const coord_def& cell)
{
    if (!player_sees_cell(cell))
        return;
    const monsters* mon = monster_at(cell);
    const int top = igrd(cell);
    // A monster the player can't perceive falls through to the item or feature beneath it, so the
    // screen shown doesn't give it away.
    if (mon && mon->alive() && player_can_perceive_monster(*mon))
        describe_monster_screen(*mon, false);
    else if (top == NON_ITEM)
        describe_feature_screen(cell);
    else
        describe_item_screen(mitm[top], false);
    redraw_screen();
    mesclr(true);
}

// ---------------------------------------------------------------------------
// The targeting loop

static bool _is_select(command_type cmd)
{
    return cmd == CMD_TARGET_SELECT || cmd == CMD_TARGET_SELECT_ENDPOINT
           || cmd == CMD_TARGET_SELECT_FORCE || cmd == CMD_TARGET_SELECT_FORCE_ENDPOINT;
}

static bool _is_endpoint_select(command_type cmd)
{
    return cmd == CMD_TARGET_SELECT_ENDPOINT || cmd == CMD_TARGET_SELECT_FORCE_ENDPOINT;
}

static bool _is_cycling(command_type cmd)
{
    return cmd == CMD_TARGET_OBJ_CYCLE_BACK || cmd == CMD_TARGET_OBJ_CYCLE_FORWARD
           || cmd == CMD_TARGET_CYCLE_FORWARD || cmd == CMD_TARGET_CYCLE_BACK;
}

static bool _is_cursor_move(command_type cmd)
{
    // A range test, so the cursor moves must stay contiguous in the enum; the same holds for the
    // direction commands below.
    return cmd >= CMD_TARGET_DOWN_LEFT && cmd <= CMD_TARGET_UP_RIGHT;
}

static bool _is_direction(command_type cmd)
{
    return cmd >= CMD_TARGET_DIR_DOWN_LEFT && cmd <= CMD_TARGET_DIR_UP_RIGHT;
}

// The six flags of the answer describe only the command that ended a pass.
static void _clear_choice_flags(target_choice& out)
{
    // The target, delta and ray are left as they are, because the cursor has to carry over from
    // one pass to the next.
    out.valid = out.is_target = out.is_self = out.is_endpoint = out.cancelled = out.chose_ray =
        false;
}

// The monster whose index the previous-target field holds, when it is one
// of the level's living monsters.
static monsters* _previous_monster()
{
    const int index = you.prev_targ;
    // The index is checked before the array is read, so a stored value that is no monster index
    // gives null instead of a read outside menv.
    if (index < 0 || index >= MAX_MONSTERS || !menv[index].alive())
        return nullptr;
    return &menv[index];
}

// Ends a replayed command's aim with a message.
static void _cancel_repeat(target_choice& out, const std::string& message)
{
    out.cancelled = true;
    // Both the repetition and the redo are stopped, so the command isn't run again against a
    // target that is gone.
    yorel_state.stop_cmd_repetition("");
    yorel_state.stop_cmd_redo("");
    mpr(message);
}

// A repeated command aims where its first run did, reading the recorded
// keys only up to the select that ended that run.
static void _replay_previous_target(target_choice& out, int mode, int range,
                                    targeting_behaviour& behaviour)
{
    _clear_choice_flags(out);
    // select() stores either a monster, the player or a cell; with none of them on record there is
    // nothing to aim at, and (0, 0) stands for "no cell".
    if (you.prev_targ == MHITNOT && you.prev_grd_targ == coord_def(0, 0))
    {
        out.cancelled = true;
        yorel_state.stop_cmd_repetition("");
        return;
    }

    command_type cmd = CMD_NO_CMD;
    bool found = false;
    // The recorded cursor moves are read and dropped, since the aim comes from the remembered
    // fields. With two moves and a select on record, the first two passes discard the moves and
    // the third stops at the select, leaving later keys for the rest of the command.
    while (yorel_state.is_replaying_keys())
    {
        cmd = behaviour.next_command(-1);
        if (_is_select(cmd) || cmd == CMD_TARGET_PREV_TARGET || cmd == CMD_TARGET_MAYBE_PREV_TARGET)
        {
            found = true;
            break;
        }
    }
    if (!found)
    {
        out.cancelled = true;
        mpr("Ran out of keys.");
        return;
    }
    // The remembered fields don't hold the endpoint wish, so it is taken from the recorded key.
    if (_is_endpoint_select(cmd))
        out.is_endpoint = true;

    // A remembered cell wins over prev_targ. It has to be checked afresh, because the player may
    // have moved since: it must still be seen, differ from the player's own cell and lie in range.
    if (you.prev_grd_targ != coord_def(0, 0))
    {
        const coord_def cell = you.prev_grd_targ;
        if (!player_sees_cell(cell))
            return _cancel_repeat(out, "You can no longer see the dungeon square you previously "
                                       "targeted.");
        if (cell == you.pos())
            return _cancel_repeat(out, "You are now standing on your previously targeted dungeon "
                                       "square.");
        if (!in_target_range(cell, range))
            return _cancel_repeat(out, "Your previous target is now out of range.");
        out.target = cell;
    }
    else if (you.prev_targ == MHITYOU)
    {
        out.is_self = true;
        out.target = you.pos();
        // The recorded run confirmed aiming at oneself with a key.
        if (mode == TARG_ENEMY)
            getch_default();
        out.valid = out.is_target = true;
        return;
    }
    else
    {
        // A remembered monster is aimed at where it stands now: if it went from (10, 10) to (12,
        // 10), the replay targets (12, 10).
        const monsters* mon = _previous_monster();
        if (!mon || !you.can_see(mon))
            return _cancel_repeat(out, "Your target is gone.");
        if (!in_target_range(mon->pos(), range))
            return _cancel_repeat(out, "Your previous target is now out of range.");
        out.target = mon->pos();
    }
    // Both the cell and the monster case end here, with the ray traced anew from the player's
    // present position. Aiming at oneself returned earlier and needs no ray.
    find_ray(you.pos(), out.target, true, out.ray, 0, true, false);
    out.valid = out.is_target = true;
}

// Indexed by targeting mode, so the order must follow the TARG_ values. The mode command wraps at
// 4, the length of this table.
static const char* const TARGET_MODE_NAMES[] = {"any", "enemies", "friends", "hostiles"};

namespace
{
// One run of the interactive loop: the arguments and the local state that
// the commands share.
struct targeting_loop
{
    targeting_loop(target_choice& out_, int restriction_, int mode_, int range_, bool just_looking_,
                   bool needs_path_, bool may_target_self_, const char* prompt_,
                   targeting_behaviour& behaviour_, bool cancel_at_self_)
        : out(out_), restriction(restriction_), mode(mode_), range(range_),
          just_looking(just_looking_), needs_path(needs_path_), may_target_self(may_target_self_),
          prompt(prompt_), behaviour(behaviour_), cancel_at_self(cancel_at_self_)
    {
    }

    target_choice& out;
    int restriction;
    int mode;
    // In cells; a negative range means no limit.
    int range;
    bool just_looking;
    bool needs_path;
    bool may_target_self;
    const char* prompt;
    targeting_behaviour& behaviour;
    bool cancel_at_self;

    // Whether a line of fire is wanted and was found; handed to the caller as chose_ray when the
    // choice is confirmed.
    bool show_beam = false;
    los_ray ray;
    // While set, a plain move from the player's own cell is taken as a direction. The first
    // cycling command turns it off for the rest of the loop.
    bool unshifted_dirs = false;
    // True only during the first pass, which then picks a target without reading a key.
    bool auto_target = false;
    bool found_previous = false;
    bool show_prompt = true;
    // Cleared for the pass after a mouse event, where the cursor isn't put back under the target.
    bool place_cursor = true;
    // Set by the forcing selects; lifts the range limit from the confirmation of this pass only.
    bool force = false;
    bool loop_done = false;
    bool force_redraw = false;
    bool need_beam_redraw = false;

    coord_def& target() { return out.target; }
    bool range_ok(const coord_def& cell) const
    {
        // The limit itself is still in range: with range 5 a cell at distance 5 passes and one at
        // 6 doesn't.
        return range < 0 || grid_distance(cell, you.pos()) <= range;
    }

    void print_prompt() const
    {
        mprf_channel(MSGCH_PROMPT, "%s (%s)", prompt ? prompt : "Aim",
                     targeting_hint(restriction).c_str());
    }

    void set_up();
    void run();
    void execute(command_type cmd);
    void select(command_type cmd);
    void previous_target();
    void cycle(int direction, bool monsters_wanted);
    void find_feature(char key);
    void wizard_command(command_type cmd);
    void draw_line_of_fire();
    void leave();
};
} // namespace

void targeting_loop::set_up()
{
    show_beam = needs_path && !just_looking;
    ray_init(ray);
    out.delta = coord_def(0, 0);
    target() = you.pos();
    if (show_beam)
        find_ray(you.pos(), target(), true, ray, 0, false, false);
    unshifted_dirs = options.target_unshifted_dirs;

    if (options.default_target && (mode == TARG_ENEMY || mode == TARG_HOSTILE))
    {
        // Set even if no previous target qualifies; the first pass then cycles forward to find a
        // monster instead.
        auto_target = true;
        const monsters* mon = _previous_monster();
        // The remembered monster is reused only if it still fits the mode: TARG_HOSTILE wants a
        // hostile attitude, while TARG_ENEMY also takes one that is merely not friendly.
        if (mon && you.can_see(mon)
            && (monster_attitude_level(*mon) == ATT_HOSTILE
                || (mode == TARG_ENEMY && !monster_is_friendly(*mon)))
            && in_target_range(mon->pos(), range))
        {
            found_previous = true;
            target() = mon->pos();
        }
    }
}

// Repeats until a command sets loop_done and, unless the player is just looking, confirm_target()
// accepts the choice. A refused choice leads to another pass with the cursor where it was.
void targeting_loop::run()
{
    while (true)
    {
        force = false;
        if (!just_looking && (show_prompt || behaviour.prompt_needs_redraw()))
        {
            print_prompt();
            if ((mode == TARG_ANY || mode == TARG_FRIEND) && target() == you.pos())
                print_cell_look_messages(target(), true);
            show_prompt = false;
        }
        // Cleared before each command, so flags set by a refused selection or by recalling a
        // target while looking don't leak into the next answer.
        _clear_choice_flags(out);
        if (place_cursor)
            vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, target());

        command_type cmd;
        // The automatic pass reads no key. With a previous target already under the cursor it runs
        // an empty command, just to show that target.
        if (auto_target)
            cmd = found_previous ? CMD_NO_CMD : CMD_TARGET_CYCLE_FORWARD;
        else
            cmd = behaviour.next_command(-1);
        place_cursor = true;

        if (cmd == CMD_TARGET_MOUSE_MOVE || cmd == CMD_TARGET_MOUSE_SELECT)
        {
            place_cursor = false;
            const coord_def cell = vezaz_framework.mouse_cursor_cell();
            // A pointer off the view counts as no command, and one on a cell outside the map skips
            // the pass altogether; neither moves the target.
            if (cell == NO_CURSOR)
                cmd = CMD_NO_CMD;
            else if (!map_bounds(cell))
                continue;
            else
            {
                target() = cell;
                if (cmd == CMD_TARGET_MOUSE_SELECT)
                    cmd = CMD_TARGET_SELECT;
            }
        }

        if (unshifted_dirs)
        {
            // The command is shifted by the distance between the two command blocks, so moving
            // up-right becomes the direction up-right. Both blocks must therefore list the eight
            // ways in the same order. Once the cursor has left the player, the same keys move it
            // again; when a cell is wanted they always do.
            if (target() == you.pos() && restriction != RESTRICT_CELL && _is_cursor_move(cmd))
                cmd = static_cast<command_type>(
                    cmd + (CMD_TARGET_DIR_DOWN_LEFT - CMD_TARGET_DOWN_LEFT));
            if (_is_cycling(cmd))
                unshifted_dirs = false;
        }

        // Resolved before execute(), which has no case for this command: on the player's cell it
        // recalls the last target, anywhere else it selects the cell under the cursor.
        if (cmd == CMD_TARGET_MAYBE_PREV_TARGET)
            cmd = target() == you.pos() ? CMD_TARGET_PREV_TARGET : CMD_TARGET_SELECT;

        // Reset before execute(), which sets them to tell the rest of the pass what to do.
        loop_done = force_redraw = need_beam_redraw = false;
        // The automatic first pass always counts as a move.
        coord_def old_target = target();
        const coord_def last_target = target();
        // With the cursor on (20, 20) the old target becomes (520, 20), so the pass counts as
        // moved and describes the cell even if the cursor stayed put. last_target keeps the real
        // position for the bounds check below.
        if (auto_target)
            old_target.x += 500;

        execute(cmd);
        flush_pending_message();

        if (loop_done)
        {
            // Looking around has nothing to confirm, so the loop ends with the flags as the
            // command left them.
            if (just_looking)
                return;
            if (confirm_target(out, force ? -1 : range, mode, may_target_self, cancel_at_self))
            {
                out.chose_ray = show_beam;
                out.ray = ray;
                return;
            }
            show_prompt = true;
        }

        // The cursor never leaves the map view, nor the map where the view
        // shows cells beyond its edge.
        const coord_def shown = map_to_view(target());
        if (!view_in_map_view(shown.x, shown.y) || !map_bounds(target()))
            target() = last_target;

        // Compared after the cursor was put back, so a step off the map counts as no move and
        // prints nothing.
        const bool moved = target() != old_target;
        // The line follows the cursor. If no ray reaches the new cell, show_beam goes off and
        // stays off until a beam command finds one again.
        if (moved && show_beam)
            show_beam = find_ray(you.pos(), target(), true, ray, 0, true, false);

        if (force_redraw || moved)
        {
            if (show_beam)
                need_beam_redraw = true;
            // The automatic pass keeps the messages, or the explanation cycle() may just have
            // printed would be wiped at once.
            if (!auto_target)
                mesclr(true);
            print_cell_look_messages(target(), range_ok(target()));
            flush_pending_message();
        }

        if (!need_beam_redraw)
        {
            const bool draw = show_beam && find_ray(you.pos(), target(), true, ray, 0, true, false)
                              && !line_of_fire_blocked(target(), nullptr);
            // Nothing to draw, so the redraw is skipped. auto_target is cleared here as well,
            // because the continue bypasses the end of the pass; left set, the loop would go on
            // choosing targets without reading keys.
            if (!draw)
            {
                auto_target = false;
                continue;
            }
        }

        // After the beam has been hidden no cells are added, and the redraw below shows the view
        // without the line.
        if (show_beam && view_cell_in_sight(map_to_view(target())) && target() != you.pos())
            draw_line_of_fire();
        redraw_dungeon_view(true, false);
        auto_target = false;
    }
}

void targeting_loop::draw_line_of_fire()
{
    // The walk advances a copy, because the ray itself is returned to the caller and must still
    // start at the player.
    los_ray walk = ray;
    bool in_range = true;
    // A ray reaches its target within the map's diagonal; the bound only
    // guards against a ray that misses it.
    for (int step = 0; step < GXM + GYM && ray_cell(walk) != target(); ++step)
    {
        ray_advance_with_target(walk, target());
        const coord_def cell = ray_cell(walk);
        if (cell == you.pos())
            continue;
        // The target's own mark takes the flag of the cell where the walk
        // stops.
        in_range = range_ok(cell);
        if (!map_cell_in_sight(cell) || cell == target())
            break;
        // Cells beyond the range are still added, only flagged. With range 3 and a target 5 cells
        // off in a straight line, the first three cells are in range, while the fourth and the
        // target are not.
        add_ray_cell(cell, in_range);
    }
    set_text_colour(LIGHTGREY);
    add_ray_cell(target(), in_range);
}

void targeting_loop::execute(command_type cmd)
{
    const int compass = compass_index_of_command(cmd);
    if (_is_cursor_move(cmd))
    {
        target() += compass_step(compass);
        return;
    }
    if (_is_direction(cmd))
    {
        // When a cell is wanted, a direction can't be an answer, so it becomes a jump of three
        // steps: right from (10, 10) lands on (13, 10).
        if (restriction == RESTRICT_CELL)
        {
            target() += compass_step(compass) * 3;
            return;
        }
        show_beam = false;
        // A direction is a complete answer and ends the loop. The target is only the neighbouring
        // cell for now; leave() extends it to the map's edge.
        out.valid = true;
        out.delta = compass_step(compass);
        out.is_target = false;
        out.chose_ray = false;
        target() = you.pos() + out.delta;
        loop_done = true;
        return;
    }
    if (_is_select(cmd))
        return select(cmd);
    if (cmd >= CMD_TARGET_WIZARD_MAKE_FRIENDLY && cmd <= CMD_TARGET_WIZARD_POLYMORPH)
        return wizard_command(cmd);
    if (cmd == CMD_TARGET_WIZARD_DEBUG_MONSTER)
        return wizard_command(cmd);

    switch (cmd)
    {
    case CMD_TARGET_DESCRIBE:
        describe_cell(target());
        force_redraw = true;
        if (yorel_state.arena_suspended)
            need_beam_redraw = true;
        break;
    case CMD_TARGET_CYCLE_TARGET_MODE:
        // Wraps from the last mode back to 0. The new mode applies at once, both to cycling and to
        // the confirmation of a choice.
        mode = (mode + 1) % 4;
        mprf_channel(MSGCH_PLAIN, "Targeting mode is now: %s", TARGET_MODE_NAMES[mode]);
        break;
    case CMD_TARGET_PREV_TARGET:
        previous_target();
        break;
    case CMD_TARGET_OBJ_CYCLE_FORWARD:
        cycle(1, false);
        break;
    case CMD_TARGET_OBJ_CYCLE_BACK:
        cycle(-1, false);
        break;
    case CMD_TARGET_CYCLE_FORWARD:
        cycle(1, true);
        break;
    case CMD_TARGET_CYCLE_BACK:
        cycle(-1, true);
        break;
    case CMD_TARGET_FIND_TRAP:
        find_feature('^');
        break;
    case CMD_TARGET_FIND_PORTAL:
        find_feature('\\');
        break;
    case CMD_TARGET_FIND_ALTAR:
        find_feature('_');
        break;
    case CMD_TARGET_FIND_UPSTAIR:
        find_feature('<');
        break;
    case CMD_TARGET_FIND_DOWNSTAIR:
        find_feature('>');
        break;
    case CMD_TARGET_CYCLE_BEAM:
        show_beam = find_ray(you.pos(), target(), true, ray, show_beam ? 1 : 0, false, false);
        // The cursor hasn't moved, so the redraw must be asked for, also when no ray was found and
        // the old line has to go.
        need_beam_redraw = true;
        break;
    case CMD_TARGET_HIDE_BEAM:
        // Works as a toggle: a shown beam is hidden, and a hidden one returns if the command needs
        // a path and a ray is found.
        if (show_beam)
        {
            show_beam = false;
            need_beam_redraw = true;
        }
        else if (needs_path)
        {
            show_beam = find_ray(you.pos(), target(), true, ray, 0, true, false);
            need_beam_redraw = show_beam;
        }
        else
            mpr("This spell doesn't need a beam path.", MSGCH_EXAMINE_FILTER);
        break;
    case CMD_TARGET_CANCEL:
        // Sets no valid flag. The loop still ends by way of confirm_target(), like a selection.
        out.cancelled = true;
        behaviour.drop_ammo_choice();
        loop_done = true;
        break;
    case CMD_TARGET_SHOW_PROMPT:
        print_prompt();
        break;
    case CMD_TARGET_FIND_YOU:
        target() = you.pos();
        out.delta = coord_def(0, 0);
        break;
    case CMD_TARGET_HELP:
        show_target_keys_help();
        force_redraw = true;
        redraw_screen();
        mesclr(true);
        show_prompt = true;
        break;
    default:
        // No command, the pointer's move, the monster-list commands and
        // the wizard's level gain do nothing here.
        break;
    }
}

void targeting_loop::select(command_type cmd)
{
    if (_is_endpoint_select(cmd))
        out.is_endpoint = true;
    if (cmd == CMD_TARGET_SELECT_FORCE || cmd == CMD_TARGET_SELECT_FORCE_ENDPOINT)
        force = true;

    const monsters* mon = monster_at(target());
    // A beam aimed at an unseen swimmer stops where the water stirs.
    if (!out.is_endpoint && monster_disturbs_water(mon))
        out.is_endpoint = true;

    // Exactly one kind of target is remembered. A monster is stored by index with the cell
    // cleared, so a replay follows it; an empty cell is stored by position with MHITNOT. This is
    // done before confirm_target() has its say, so a refused choice is remembered too.
    you.prev_grd_targ = coord_def(0, 0);
    out.valid = out.is_target = true;
    if (mon)
        you.prev_targ = static_cast<int16_t>(mon->monster_index());
    else if (target() == you.pos())
        you.prev_targ = MHITYOU;
    else
    {
        you.prev_grd_targ = target();
        you.prev_targ = MHITNOT;
    }
    loop_done = true;
}

void targeting_loop::previous_target()
{
    // Only monsters can be recalled here: a remembered cell is stored with MHITNOT and so gets the
    // same message as no target at all.
    if (you.prev_targ == MHITNOT || you.prev_targ == MHITYOU)
    {
        mpr("You haven't got a previous target.", MSGCH_EXAMINE_FILTER);
        return;
    }
    const monsters* mon = _previous_monster();
    if (!mon || !you.can_see(mon))
    {
        mpr("You can't see that creature any more.", MSGCH_EXAMINE_FILTER);
        return;
    }
    out.valid = out.is_target = true;
    target() = mon->pos();
    // While looking, the cursor just jumps to the monster and the loop goes on. Otherwise the
    // recall counts as the selection, and the range is left to confirm_target().
    if (!just_looking)
    {
        // A remembered target is aimed at without a line of fire.
        show_beam = false;
        loop_done = true;
    }
}

void targeting_loop::cycle(int direction, bool monsters_wanted)
{
    coord_def found;
    if (monsters_wanted)
    {
        if (find_target_in_view(target(), found, direction, is_monster_target, needs_path, mode,
                                range, options.target_wrap, CYCLE_ANY))
        {
            target() = found;
            return;
        }
        if (auto_target)
        {
            // The search is repeated without the need for a clear path, only to explain the
            // failure: a hit means there are monsters in view but each is blocked. The cursor
            // isn't moved to it.
            if (needs_path && !just_looking
                && find_target_in_view(target(), found, direction, is_monster_target, false, mode,
                                       range, options.target_wrap, CYCLE_ANY))
            {
                mpr("All monsters which could be auto-targeted are covered by a wall or statue "
                    "which interrupts your line of fire, even though it doesn't interrupt your "
                    "line of sight.",
                    MSGCH_PROMPT);
            }
            return;
        }
        // Keys typed ahead were meant for a target that wasn't found, so they are flushed as the
        // options for failure say.
        flush_input_buffer(FLUSH_ON_FAILURE);
        return;
    }

    const int filter = options.target_los_first
                           ? (direction > 0 ? CYCLE_FLIP_FORWARD : CYCLE_FLIP_BACK)
                           : CYCLE_ANY;
    // Items ignore the targeting mode and wrap whatever options.target_wrap says; only the monster
    // cycle heeds both.
    if (find_target_in_view(target(), found, direction, is_object_target, needs_path, TARG_ANY,
                            range, true, filter))
    {
        target() = found;
    }
    else if (!auto_target)
        flush_input_buffer(FLUSH_ON_FAILURE);
}

void targeting_loop::find_feature(char key)
{
    coord_def found;
    const int filter = options.target_los_first ? CYCLE_FLIP_FORWARD : CYCLE_ANY;
    // The feature's map symbol travels in the mode argument, where the monster search passes a
    // targeting mode.
    if (find_target_in_view(target(), found, 1, is_feature_target, needs_path, key, range, true,
                            filter))
    {
        target() = found;
    }
    else if (!auto_target)
        flush_input_buffer(FLUSH_ON_FAILURE);
}

void targeting_loop::wizard_command(command_type cmd)
{
    if (!you.wizard || !in_bounds(target()))
        return;
    // A command that reports true ends the loop without a target, as no choice flag is set here.
    if (target_wizard_commands->carry_out(cmd, target()))
        loop_done = true;
}

void targeting_loop::leave()
{
    // Taken before a direction replaces the target with a cell at the edge.
    out.is_self = target() == you.pos();
    mesclr(false);
    if (out.delta != coord_def(0, 0))
    {
        // A direction flies on to the edge of the map.
        const coord_def me = you.pos();
        int steps_x = out.delta.x > 0 ? GXM - 1 - me.x : out.delta.x < 0 ? me.x : 0;
        int steps_y = out.delta.y > 0 ? GYM - 1 - me.y : out.delta.y < 0 ? me.y : 0;
        // A diagonal stops at the nearer edge: from (10, 20) going up-left there are 10 and 20
        // steps, so both become 10 and the target is (0, 10). A straight direction has 0 on one
        // axis and must skip this, as the minimum would leave it no steps at all.
        if (steps_x && steps_y)
            steps_x = steps_y = std::min(steps_x, steps_y);
        target() = coord_def(me.x + out.delta.x * steps_x, me.y + out.delta.y * steps_y);
    }
    vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MOUSE, NO_CURSOR);
}

// The cell the pointer last described, and the turn it did.
struct described_cell
{
    // (-1, -1) matches no cell in bounds, so the first cell after a reset is always described.
    coord_def cell{-1, -1};
    int turn = -1;
};
static described_cell briefly_described;

void describe_cell_briefly(const coord_def& cell, bool show_mouse_tips)
{
    // The pointer moving within one cell describes it once in a turn;
    // moving over unseen cells forgets the last one, so coming back tells
    // it again, and so does a turn passing (what stands there may differ).
    (void)show_mouse_tips; // the clicks' meanings are the view's tooltip
    if (!in_bounds(cell) || !player_sees_cell(cell))
    {
        forget_briefly_described_cell();
        return;
    }
    if (cell == briefly_described.cell && you.num_turns == briefly_described.turn)
        return;
    briefly_described.cell = cell;
    briefly_described.turn = you.num_turns;
    print_cell_look_messages(cell, true);
}

void forget_briefly_described_cell() { briefly_described = described_cell(); }

// The targeting loop: a direction alone, a replayed target, or the loop
// over the map with its range marks.
void view_target_prompt::choose_target(target_choice& out, int restriction, int mode, int range,
                                       bool just_looking, bool needs_path, bool,
                                       bool may_target_self, const char* prompt,
                                       targeting_behaviour* behaviour, bool cancel_at_self)
{
    // Without a behaviour from the caller the shared default is used; just_looking is set on it
    // for every call, so no value lingers from an earlier prompt.
    targeting_behaviour& beh = behaviour ? *behaviour : default_targeting_behaviour();
    beh.just_looking = just_looking;

    // Tested before the replay, so direction prompts go to choose_direction() even while keys are
    // replayed.
    if (restriction == RESTRICT_DIRECTION)
    {
        choose_direction(out, beh);
        return;
    }
    if (yorel_state.is_replaying_keys())
    {
        _replay_previous_target(out, mode, range, beh);
        return;
    }

    // The cursor state is saved here and put back after the inner block, when the mouse mode has
    // already been restored.
    const bool cursor_was_shown = cursor_enabled();
    set_cursor_enabled(!options.use_fake_cursor);
    {
        mouse_mode_guard mouse(needs_path && !just_looking ? MOUSE_TARGET_PATH : MOUSE_TARGETING);
        targeting_loop loop(out, restriction, mode, range, just_looking, needs_path,
                            may_target_self, prompt, beh, cancel_at_self);
        {
            const range_view_annotator annotator(range);
            loop.set_up();
            loop.run();
            loop.leave();
            // The annotator goes first: its end redraws the view unmarked.
        }
    }
    set_cursor_enabled(cursor_was_shown);
}

void view_target_prompt::choose_map_cell(coord_def& chosen) { show_level_map(chosen, false); }

void view_target_prompt::show_keys_help() { show_target_keys_help(); }
