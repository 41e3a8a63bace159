// Offering interrupts to the queued multi-turn actions, and the warning
// about monsters that come into view while the player is busy.
#include "actions/interrupts.h"

#include <lua.hpp>
#include <string>

#include "actions/delay.h"
#include "actions/delay_completion.h"
#include "actions/safety.h"
#include "actions/weapon_swap.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player_rules/player_move.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10447 $");

// Holds the latest offer, including offers made while interrupts are blocked or nothing is queued.
offered_interrupt last_interrupt;

// The data pointer is untyped and arg.kind tells what it points to, so callers go through here and
// must expect null for other kinds.
static const monsters* interrupt_monster(const interrupt_argument& arg)
{
    return arg.kind == INTERRUPT_DATA_MONSTER ? static_cast<const monsters*>(arg.data) : nullptr;
}

// A monster offer keeps its context, a string offer its text, and others leave the text empty. The
// count goes up each time, which tells two identical offers in a row apart.
static void record_offer(interrupt_kind kind, const interrupt_argument& arg)
{
    last_interrupt.kind = kind;
    if (arg.kind == INTERRUPT_DATA_MONSTER)
        last_interrupt.text = arg.context;
    else
        last_interrupt.text =
            arg.kind == INTERRUPT_DATA_STRING && arg.data ? static_cast<const char*>(arg.data) : "";
    ++last_interrupt.count;
}

// The sign of autopickup_on is the state: a positive value is on, and -1 is paused here and may be
// resumed. Zero is left alone both ways, so autopickup that was at 0 before the pause does not
// come on afterwards.
void pause_autopickup(bool off)
{
    if (off)
    {
        if (options.autopickup_on > 0)
        {
            options.autopickup_on = -1;
            mpr("Deactivating autopickup; reactivate with <w>Ctrl+A</w>.", MSGCH_WARN);
        }
        // Runs even when autopickup was not on, since the hint concerns the unseen attacker.
        if (options.tutorial.events_left > 0)
        {
            tutorial_hint(TEV_UNSEEN_ATTACKER);
            // The rest reminder warns against resting soon after this.
            options.tutorial.invisible_noticed_turn = static_cast<uint32_t>(you.num_turns);
        }
    }
    else if (options.autopickup_on < 0)
    {
        options.autopickup_on = 1;
        mpr("Reactivating autopickup.", MSGCH_WARN);
    }
}

// Asks a chain of judges, and the first with a firm answer wins: the Lua hooks, then the fixed
// exceptions, then the player's option table. Moving a step changes who can overrule whom.
bool interrupt_stops_entry(const delay_queue_entry& entry, interrupt_kind kind,
                           const interrupt_argument& arg)
{
    // Without a Lua state every interrupt stops the entry. A forced interrupt is not put to the
    // scripts at all.
    if (!ylua.has_state() || kind == AI_FORCE_INTERRUPT)
        return true;

    if (is_running_delay(entry.type) && running_mode() != 0 && kind == AI_SEE_MONSTER)
    {
        bool stop = false;
        // The script's answer is final only when the call worked; otherwise the general checks
        // below decide.
        if (ylua.lua_call_signature("ch_stop_run", "M>b", interrupt_monster(arg), &stop))
            return stop;
    }

    const std::string delay = delay_name(entry.type);
    const std::string interrupt = interrupt_kind_name(kind);
    lua_State* ls = ylua.lua_state();
    // The call leaves its result on the Lua stack. The height is saved here and restored on both
    // paths, so repeated interrupts do not make the stack grow.
    const int top = lua_gettop(ls);
    if (ylua.lua_call_signature("c_interrupt_activity", "1:ssA", delay.c_str(), interrupt.c_str(),
                                &arg))
    {
        // Three answers are told apart: nil means carry on and ends the matter, true means stop,
        // and false leaves the decision to the checks below. Both values must be read before the
        // stack is reset.
        const bool is_nil = lua_isnil(ls, -1);
        const bool stop = lua_toboolean(ls, -1);
        lua_settop(ls, top);
        if (is_nil)
            return false;
        if (stop)
            return true;
    }
    else
        lua_settop(ls, top);

    if (entry.type == DELAY_MACRO
        && ylua.lua_call_boolean(true, "c_interrupt_macro", "sA", interrupt.c_str(), &arg))
    {
        return true;
    }

    if (kind == AI_SEE_MONSTER && delay_is_stair_climb())
        return false;

    // With this option a rest goes on until both values are full: at 50/50 HP and 3/10 MP, the
    // full-HP interrupt does not stop it.
    if ((kind == AI_FULL_HP || kind == AI_FULL_MP) && options.rest_wait_both
        && current_delay_type() == DELAY_REST && (you.mp < you.mp_max || you.hp < you.hp_max))
    {
        return false;
    }

    return options.activity_interrupts[entry.type][kind];
}

// The text after the monster's name for how it came into view.
static std::string arrival_text(const monsters& mon, const std::string& context)
{
    // This must come first, because such a context is itself the text shown to the player. The
    // later tests mix exact matches with substrings, and an unknown or empty context ends as
    // "comes into view".
    if (context.find("open") != std::string::npos)
        return " " + context;
    if (context == "thin air")
        return mon.type == MONS_AIR_ELEMENTAL ? " forms itself from the air."
                                              : " appears from thin air!";
    if (context == "surfaced")
        return " surfaces briefly.";
    if (context == "surfaces")
        return " surfaces.";
    if (context.find("bursts forth") != std::string::npos)
    {
        const int habitat = monster_habitat_kind(mon);
        return std::string(" bursts forth from the ")
               + (habitat == HABITAT_LAVA    ? "lava"
                  : habitat == HABITAT_WATER ? "water"
                                             : "realm of bugdom")
               + ".";
    }
    if (context.find("emerges") != std::string::npos)
        return " emerges from the water.";
    if (context.find("leaps out") != std::string::npos)
        return mon.type == MONS_TRAPDOOR_SPIDER ? " leaps out from its hiding place under the floor!"
                                                : " leaps out from hiding!";
    return " comes into view.";
}

// Doubles '<' so that a name prints as it is in a mark-up line.
static std::string escape_markup(const std::string& text)
{
    // A name such as "a<b" becomes "a<<b", which prints with a single '<'.
    std::string out;
    for (const char c : text)
        out += c == '<' ? std::string("<<") : std::string(1, c);
    return out;
}

// Returns true when the sighting was dealt with, which callers use to avoid a second warning and
// to offer the weapon swap. Only running and corpse work are covered, and only for a monster the
// player can see.
bool warn_of_sighted_monster(interrupt_kind kind, const interrupt_argument& arg, int delay)
{
    if (kind != AI_SEE_MONSTER || !(is_running_delay(delay) || is_corpse_delay(delay)))
        return false;
    const monsters* seen = interrupt_monster(arg);
    if (!seen || !seen->visible_to_you())
        return false;
    // Interrupts carry monsters as const, but the announcement has to record its context on the
    // monster below.
    monsters& mon = const_cast<monsters&>(*seen);

    // A context sent with the interrupt wins over the one stored on the monster.
    const std::string context = arg.context.empty() ? mon.seen_context : arg.context;
    if (context == "already seen" || context == "uncharm")
    {
        // Without the flag nothing is printed, yet the sighting still counts as handled and the
        // function returns true.
        if (mon.flags & MF_IN_VIEW)
        {
            mpr_literal(format_whole("%s is too close now for your liking.",
                                     monster_name(mon, DESC_CAP_THE).c_str()),
                        MSGCH_WARN);
        }
    }
    else
    {
        // This branch itself stores "just seen" once it has announced a monster. Arriving here
        // with that context means the same sighting is being announced twice.
        ASSERT(context != "just seen");
        std::string text = escape_markup(monster_full_name(mon, DESC_CAP_A));
        add_auto_exclusion(mon);
        text += escape_markup(arrival_text(mon, context));
        // The wielded weapon, when the monster has one: " It is wielding...".
        const std::string weapon = monster_equipment_text(mon, false, DESC_EMPTY, false);
        // No space follows "is", so the weapon text has to bring its own.
        if (!weapon.empty())
            text += " " + escape_markup(mons_pronoun(mon.type, PRONOUN_CAP, true)) + " is"
                    + escape_markup(weapon) + ".";
        print_message_lines(text, MSGCH_WARN);
        mon.seen_context = "just seen";
    }

    if (options.tutorial.events_left > 0)
        tutorial_monster_first_seen(mon);
    return true;
}

// The command repetition's reaction to an interrupt.
bool interrupt_cmd_repeat(run_state& state, interrupt_kind kind, const interrupt_argument& arg)
{
    // Nothing stops a repetition that is still being set up, or one of the wizard command.
    if (state.cmd_repeat_start || state.repeat_cmd == CMD_WIZARD)
        return false;

    switch (kind)
    {
    // These kinds end the repetition whatever command is repeated and even if it began in danger.
    case AI_FORCE_INTERRUPT:
    case AI_STATUE:
    case AI_HUNGRY:
    case AI_HP_LOSS:
    case AI_MONSTER_ATTACKS:
    case AI_TELEPORT:
        state.stop_cmd_repetition("Command repetition interrupted.");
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
        // A repetition begun in danger was started with monsters about, so only a newly seen one
        // ends it.
        if (state.cmd_repeat_started_unsafe && !newly_seen)
            return false;
        state.stop_cmd_repetition();
        if (newly_seen)
        {
            add_auto_exclusion(*mon);
            // The line is mark-up; a monster's name may carry a '<'.
            std::string text =
                escape_markup(monster_equipment_text(*mon, false, DESC_CAP_A, false))
                + " comes into view.";
            print_message_lines(text, MSGCH_WARN);
            // The tutorial's hint about the first monster follows the line
            // that names it.
            if (options.tutorial.events_left > 0)
                tutorial_monster_first_seen(*mon);
        }
        return true;
    }

    // While waiting or searching, whatever kind is left ends the repetition, and only the wording
    // differs. For other commands a full-HP or full-MP interrupt falls through to the next test
    // and is ignored.
    if (state.repeat_cmd == CMD_MOVE_NOWHERE || state.repeat_cmd == CMD_SEARCH)
    {
        if (kind == AI_FULL_MP)
            state.stop_cmd_repetition("Magic restored.");
        else if (kind == AI_FULL_HP)
            state.stop_cmd_repetition("HP restored.");
        else
            state.stop_cmd_repetition("Command repetition interrupted.");
        return true;
    }

    if (kind != AI_HIT_MONSTER || state.cmd_repeat_started_unsafe)
        return false;

    // Hitting scenery (an inert species) that the player perceives goes on.
    if (const monsters* mon = interrupt_monster(arg))
    {
        const monster_species_def* row = species_row(mon->type);
        // A species without a table row is not taken as inert, so hitting it ends the repetition.
        if (row && (row->flags & MSF_INERT) && player_can_perceive_monster(*mon))
            return false;
    }
    state.stop_cmd_repetition("Command repetition interrupted.");
    return true;
}

// Returns true when something was stopped. The order is: record the offer, leave if blocked, react
// to an attacker, hand over to a command repetition if one runs, and only then judge the delay
// queue, front entry first.
bool interrupt_delays(interrupt_kind kind, const interrupt_argument& arg)
{
    record_offer(kind, arg);
    if (interrupts_blocked > 0)
        return false;

    bool monster_involved = false;
    if (kind == AI_MONSTER_ATTACKS || kind == AI_HIT_MONSTER)
    {
        const monsters* mon = interrupt_monster(arg);
        // Comes before the queue is looked at, so an attack by something unperceived pauses
        // autopickup even when the player is idle. A submerged monster is exempt.
        if (mon && !player_can_perceive_monster(*mon) && !mons_is_submerged(*mon))
            pause_autopickup(true);
        monster_involved = true;
    }

    if (yorel_state.is_repeating_cmd())
        return interrupt_cmd_repeat(yorel_state, kind, arg);

    if (!delay_queue_nonempty())
        return false;

    // Interrupts offered while these lines are printed are recorded but not acted on, so this
    // function is not run again inside itself.
    block_interrupts(true);
    if (kind == AI_FULL_HP)
        mpr("HP restored.");
    else if (kind == AI_FULL_MP)
        mpr("Magic restored.");
    block_interrupts(false);

    const bool teleport = kind == AI_TELEPORT;
    if (interrupt_stops_entry(you.delay_queue.front(), kind, arg))
    {
        // In a sanctuary a front action that would stop goes on instead, and the weapon swap is
        // not offered.
        if (cell_in_sanctuary(you.pos()))
            return false;
        // The warning comes before the abort because it needs the type of the front entry, which
        // the abort may remove.
        if (warn_of_sighted_monster(kind, arg, you.delay_queue.front().type))
            monster_involved = true;
        abort_current_delay(teleport);
    }
    else
    {
        // The front entry has already been asked, so the search starts at 1 and 0 can stand for
        // "none found".
        size_t stopped = 0;
        for (size_t i = 1; i < you.delay_queue.size() && !stopped; ++i)
            if (interrupt_stops_entry(you.delay_queue[i], kind, arg))
                stopped = i;
        if (!stopped)
            return false;

        // A running entry at or behind the stopped one ends the current action as well. Otherwise
        // the front goes on and only the tail is cut: if entry 2 of four stops and neither 2 nor 3
        // is running, 0 and 1 stay.
        int running = -1;
        for (size_t i = stopped; i < you.delay_queue.size() && running < 0; ++i)
            if (is_running_delay(you.delay_queue[i].type))
                running = you.delay_queue[i].type;

        if (running >= 0)
        {
            if (!monster_involved && warn_of_sighted_monster(kind, arg, running))
                monster_involved = true;
            abort_current_delay(teleport);
        }
        else
            you.delay_queue.erase(you.delay_queue.begin() + static_cast<long>(stopped),
                                  you.delay_queue.end());
    }

    // Left until the queue has been cut, so that the offer to take the weapon back meets the queue
    // as it will remain.
    if (monster_involved)
        handle_interrupted_swap(false, true, false);
    return true;
}

// For kinds that carry no monster or text; the empty argument makes interrupt_monster give null.
bool interrupt_delays(interrupt_kind kind) { return interrupt_delays(kind, interrupt_argument()); }

// These methods hold no state of their own: they pass calls made through the class on to the
// functions that work on the queue.
bool queue_activity_interrupts::interrupt(interrupt_kind kind) { return interrupt_delays(kind); }

void queue_activity_interrupts::abort_current() { abort_current_delay(); }

bool queue_activity_interrupts::switch_back_weapon(bool swap_if_safe, bool force_unsafe,
                                                   bool transform, const char* question)
{
    return handle_interrupted_swap(swap_if_safe, force_unsafe, transform, question);
}

bool queue_activity_interrupts::monsters_in_view(bool dangerous_only, bool require_visible,
                                                 bool consider_user_options)
{
    return monsters_in_view_exist(dangerous_only, require_visible, consider_user_options);
}

// The leading "::" is needed: without it the method would call itself without end.
bool queue_activity_interrupts::monsters_threaten_player() { return ::monsters_threaten_player(); }
