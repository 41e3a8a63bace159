/*
 * Applies a blow to the player and, when it kills, runs the end of the game. damage_player is the
 * way in: it reduces the blow, lets a god stop it, lowers the hit points, and only then come Xom's
 * reaction, the journal note and the mirrored injury. A fatal blow leaves that path for
 * death_sequence, where an act of Xom and then the wizard may still cancel the death before the
 * record reaches end_of_game. The steps share the globals you and yorel_state, so their order
 * matters.
 */
#include "combat/ouch.h"

#include <cstdio>

#include "actions/delay.h"
#include "actions/interrupts.h"
#include "combat/game_end.h"
#include "config/options.h"
#include "files/level_files.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "monster_rules/mon-stuff.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/actor.h"
#include "player/player.h"
#include "player/player_rates.h"
#include "player/player_stats.h"
#include "player_rules/player_losses.h"
#include "player_rules/player_move.h"
#include "chronicle/hiscores.h"
#include "chronicle/notes.h"
#include "chronicle/score_entry.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "world/env.h"

REVISION("$Rev: 10501 $");

void (*game_over_handler)(const score_entry& entry) = nullptr;

int actor_death_source(const actor* agent)
{
    ASSERT(agent);
    if (agent->atype() != ACT_MONSTER)
        return DEATH_SOURCE_NON_MONSTER;
    return monster_index(static_cast<const monsters*>(agent));
}

static bool living_source(int death_source)
{
    // The index test must come first: the source may be no monster at all, and such a value must
    // not reach menv.
    return !monster_index_invalid(death_source) && menv[death_source].alive();
}

// The chaos god enjoys the player's injuries, the more so the less the
// player deserved them.
static void xom_amused_by_injury(death_cause_type method, int damage, int death_source)
{
    if (you.religion != GOD_XOM)
        return;

    // These are the hit points left after the blow, as damage_player has already taken it off.
    const int hp = you.hp;
    int amusement = 0;
    // The blow's share of the hit points held before it, on a scale to 255: damage 10 with 30 left
    // gives 2550 / 40 = 63.
    const auto share = [&]() { return damage + hp != 0 ? 255 * damage / (damage + hp) : 255; };

    if (method == DEATH_TARGETING || method == DEATH_BOUNCE || method == DEATH_REFLECT)
        amusement = share();
    else if (method == DEATH_SELF_AIMED && monsters_threaten_player(nullptr))
        amusement = share() / 5;
    else if (method == DEATH_FALLING_DOWN_STAIRS)
        amusement = 255;
    else if (method != DEATH_MON && method != DEATH_BEAM)
        return;
    else if (!living_source(death_source))
        return;
    else
    {
        const monsters& mon = menv[death_source];
        if (monster_is_peaceful(mon))
            amusement = share();
        else
        {
            int d = mon.hit_dice - you.experience_level;
            if (d == 0)
                d = 1;
            // The level gap is squared, so above and below count alike: damage 10 at a gap of 3
            // gives 1 + 10 * 9 = 91. An equal monster has a gap of 1, or the damage would drop
            // out.
            int leniency = 1 + damage * d * d;
            if (!player_can_perceive_monster(mon))
                leniency += 10;
            if (mon.speed < player_movement_speed())
                leniency += 8;
            const int quarter = you.experience_level / 4;
            if (method == DEATH_BEAM)
            {
                if (you.skills[SK_FIGHTING] <= quarter)
                    leniency += 2;
            }
            else if (you.skills[SK_THROWING] <= quarter || you.skills[SK_FIGHTING] <= quarter)
                leniency += 2;
            if (monsters_threaten_player(nullptr))
                leniency += 2;
            // The fewer hit points are left, the larger the result: 91 gives 4 at 20 hit points
            // and 30 at 3. It can round down to 0, and then Xom is not told.
            amusement = leniency / std::max(1, hp);
        }
    }

    if (amusement)
        raise_xom_interest(amusement, 0, false);
}

// The last word of the death sequence: the score, log and ghost files and
// the end of the program, or the tests' handler.
static void end_of_game(score_entry& entry, death_cause_type method)
{
    if (game_over_handler)
    {
        // With a handler set, control returns through death_sequence to the caller of
        // damage_player, and the save set is not deleted here.
        game_over_handler(entry);
        return;
    }
    // The save family goes before the score and log files are opened: one
    // that hangs (a FIFO) must not leave the dead character to be restored.
    delete_save_set(you.your_name);
    if (!you.wizard)
    {
        {
            // Another game ending at the same time waits until both files
            // hold this one.
            score_update_lock lock;
            add_hiscore_entry(entry);
            add_logfile_entry(entry);
        }
        // The lock is already released, so another game ending now need not wait for the bones
        // file.
        if (!is_game_end_not_death(method))
            save_bones_file(false);
    }
    finish_game(entry);
}

// The escaped-death rules of an act of the chaos god: true when the player
// lives on. May rewrite the cause so that the record shows the god.
static bool xom_act_spares_player(death_cause_type& method, std::string& aux)
{
    if (!yorel_state.is_god_acting() || yorel_state.acting_god() != GOD_XOM
        || !yorel_state.god_act_stack.empty())
    {
        return false;
    }

    // Stored before the tests below, so the first cause and text are kept even when the death goes
    // ahead and one of them is rewritten.
    you.escaped_death_cause = method;
    you.escaped_death_aux = aux;

    if (you.religion == GOD_XOM && !you.penance[GOD_XOM] && you.gift_timeout)
        return true;
    if ((yorel_state.repeat_cmd == CMD_WIZARD || yorel_state.prev_cmd == CMD_WIZARD)
        && you.religion != GOD_XOM)
    {
        return true;
    }

    reset_turn_damage_record(you);
    // An empty text becomes "Xom" and the method stays; a text that does not name Xom stays and
    // the method becomes DEATH_XOM. A text that already names Xom changes nothing.
    if (aux.empty() && method != DEATH_XOM)
        aux = "Xom";
    else if (!aux.empty() && aux.find("Xom") == std::string::npos)
        method = DEATH_XOM;
    return false;
}

// The wizard may refuse to die; true when the player lives on.
static bool wizard_refuses_death(const score_entry& entry, death_cause_type method)
{
    if (is_game_end_not_death(method) || !you.wizard)
        return false;
    const std::string text = describe_death(entry, 3);
    // The panel shows the blow that asks the question.
    you.redraw_hp = true;
    redraw_status_panel();
    if (yesno("Die?", false, 'n', true, false))
        return false;

    // Noted before anything is restored, so the journal shows the hit points of the refused death.
    record_journal_note(make_journal_note(NOTE_DEATH, you.hp, you.hp_max, text, ""), true);
    if (you.hp <= 0)
        player_set_hp(you.hp_max, false);
    if (you.stat_str <= 0)
    {
        you.stat_str = you.stat_str_max;
        you.redraw_str = true;
    }
    if (you.stat_dex <= 0)
    {
        you.stat_dex = you.stat_dex_max;
        you.redraw_dex = true;
        you.redraw_evasion = true;
    }
    if (you.stat_int <= 0)
    {
        you.stat_int = you.stat_int_max;
        you.redraw_int = true;
    }
    return true;
}

static void death_sequence(int damage, int death_source, death_cause_type method, std::string aux)
{
    if (xom_act_spares_player(method, aux))
        return;

    // Built only after Xom's rules, which may have changed method and aux; both are this
    // function's own copies.
    score_entry entry(damage, death_source, method, aux.c_str(), false);

    if (wizard_refuses_death(entry, method))
        return;

    yorel_state.need_save = false;
    yorel_state.updating_scores = true;
    record_journal_note(
        make_journal_note(NOTE_DEATH, you.hp, you.hp_max, describe_death(entry, 2), ""), true);
    set_notes_active(false);

    end_of_game(entry, method);
}

// Deroverided turns the blow back on the monster that dealt it.
static void deroverided_mirror(int damage, int death_source)
{
    if (!deroverided_mirrors_injury(true) || damage <= 0 || !living_source(death_source))
        return;
    monsters& mon = menv[death_source];
    god_message(" mirrors your injury!", GOD_DEROVERIDED);
    mon.hurt(&you, damage, BEAM_MISSILE, true);
    if (mon.alive())
        monster_wound_message(mon);
    // Damage 25 costs 5 piety, and the price is paid whether or not the monster survives.
    lose_piety(integer_sqrt(damage));
}

void damage_player(int damage, int death_source, death_cause_type death_type,
                   const std::string& aux_text, bool see_source)
{
    ASSERT(!yorel_state.arena);

    // INSTANT_DEATH is a marker compared for equality further down, so it must not be reduced.
    if (damage != INSTANT_DEATH && you.species == SP_DEEP_DWARF)
    {
        // With random2(n) giving 0 to n - 1, level 1 takes off 1 or 2 points and level 9 takes off
        // 1 to 5.
        damage -= 1 + random2(2 + random2(1 + you.experience_level / 3));
        if (damage <= 0)
            return;
    }

    const coord_def hurt_by(damage, death_type);
    interrupt_argument arg;
    arg.kind = INTERRUPT_DATA_COORD;
    arg.data = &hurt_by;
    interrupt_delays(AI_HP_LOSS, arg);

    if (damage > 0)
        you.maybe_wake_up(500);

    // This stands before the INSTANT_DEATH test, so Death's Door stops that too, except in lava or
    // water. Delays have been interrupted by then.
    if (you.duration[DUR_DEATHS_DOOR] && death_type != DEATH_LAVA && death_type != DEATH_WATER)
        return;

    if (damage == INSTANT_DEATH)
    {
        death_sequence(damage, death_source, death_type, aux_text);
        return;
    }

    // The god is asked only about a blow that would kill, including one equal to the hit points
    // left; if protected, the player loses none.
    if (damage >= you.hp)
    {
        const int protection = god_protects_from_harm(you.religion, true);
        if (protection)
        {
            god_message(" protects you from harm!", you.religion);
            if (you.duration[DUR_PRAYER] && protection == 4)
                lose_piety(21 + random2(20));
            return;
        }
    }

    player_dec_hp(damage, true);

    // Doubling the damage avoids rounding: with a maximum of 41, damage 21 warns and 20 does not.
    if (damage > 0 && you.hp_max <= damage * 2)
        mpr("Ouch! That really hurt!", MSGCH_DANGER);

    if (you.hp < 1)
    {
        death_sequence(damage, death_source, death_type, aux_text);
        return;
    }

    // hp_warning is a percentage, and 0 turns the warning off: 30 with a maximum of 55 warns at 16
    // or less.
    if (options.hp_warning && you.hp <= options.hp_warning * you.hp_max / 100)
        mpr("* * * LOW HITPOINT WARNING * * *", MSGCH_DANGER);

    xom_amused_by_injury(death_type, damage, death_source);

    std::string note_text;
    if (!see_source)
    {
        char buf[200];
        snprintf(buf, sizeof(buf), "something (%d)", damage);
        note_text = buf;
    }
    else
    {
        const score_entry cause(damage, death_source, death_type, aux_text.c_str(), true);
        note_text = describe_death(cause, 0);
    }
    record_journal_note(make_journal_note(NOTE_HP, you.hp, you.hp_max, note_text, ""), false);

    // Reached only by a player who survived the blow, since both death paths have returned.
    deroverided_mirror(damage, death_source);
}
