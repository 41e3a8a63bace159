/*
 * Runs the recitation as a delay that speaks, affects the monsters in view and counts down turn by
 * turn. One test decides who can be moved by the words, and both the audience check and the effect
 * use it, so a recital stops when nobody is left to influence. Power less resistance gives a roll
 * that picks the effect, while a failed roll may enrage the monster and abort the delay. Because
 * of that, the delay queue must be checked again after the words have been spoken.
 */
#include "actions/recitation.h"

#include <algorithm>

#include "actions/delay.h"
#include "config/options.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/skills2.h"
#include "religion/followers.h"
#include "textdb/database.h"
#include "world/los.h"

REVISION("$Rev: 10600 $");

bool recital_ignores_monster(const monsters& mon)
{
    // The holiness test relies on the order of the enumeration: kinds after MH_DEMONIC are left
    // out. Haste and blood lust are also what annoyance causes, so a monster already provoked that
    // way is not affected again.
    return monster_intelligence(mon) <= 2 || monster_holiness(mon) > MH_DEMONIC
           || monster_is_stationary(mon) || monster_is_fleeing(mon) || monster_is_asleep(mon)
           || monster_peaceful_attitude(mon) || monster_is_neutral(mon)
           || monster_is_confused(mon) || monster_is_paralysed(mon)
           || has_enchantment(mon, ENCH_BLOOD_LUST) || has_enchantment(mon, ENCH_HASTE);
}

// Gives 1 as soon as one monster can be influenced, -1 when those in view all ignore the words,
// and 0 when there are none.
int recital_audience()
{
    bool found = false;
    const coord_def centre = you.pos();
    for (int dx = -8; dx <= 8; ++dx)
        for (int dy = -8; dy <= 8; ++dy)
        {
            const coord_def cell(centre.x + dx, centre.y + dy);
            if (!in_bounds(cell) || !player_sees_cell(cell))
                continue;
            const monsters* mon = monster_at(cell);
            if (!mon)
                continue;
            if (!recital_ignores_monster(*mon))
                return 1;
            found = true;
        }
    return found ? -1 : 0;
}

std::string recital_speech(const std::string& key, int weight)
{
    // The phrase comes from a sequence of its own, so the game's sequence
    // is left where it was.
    save_rng_state();
    // The same weight on the same square gives the same seed, which lets a phrase be repeated
    // through a recital.
    seed_random(static_cast<uint32_t>(weight + you.pos().x + you.pos().y));
    std::string speech = lookup_speech_string("zin_recite_speech_" + key);
    restore_rng_state();
    // Trailing line ends and blanks are cut because callers put the phrase inside a sentence of
    // their own.
    while (!speech.empty() && (speech.back() == '\n' || speech.back() == ' '))
        speech.pop_back();
    if (speech.empty())
        speech = key == "start" ? "begin reciting the Axioms of Law." : "reciting";
    return speech;
}

// The enchantment duration the recitation gives: 160 to 280.
static int recital_duration() { return random2avg(13, 2) * 10 + 160; }

static bool try_enchant(monsters& mon, int type, int degree, int who, int duration)
{
    return add_enchantment(mon, monster_enchantment(type, degree, who, duration));
}

// Returns 1 when the monster was changed in some way, for better or worse, and 0 otherwise. An
// enchantment that does not take ends the attempt; no weaker effect is tried in its place.
int recital_effect_at(int x, int y, int power)
{
    monsters* mon = monster_at(coord_def(x, y));
    if (!mon || recital_ignores_monster(*mon))
        return 0;
    // Half of the possible listeners are passed over on each call.
    if (coinflip())
        return 0;

    const int holiness = monster_holiness(*mon);
    int resist;
    // Magic resistance is not used for holy monsters; Invocations lowers their resistance instead.
    // A skill of 10 draws 0 to 9, giving 7 down to 0.
    if (holiness == MH_HOLY)
        resist = std::max(0, 7 - random2(you.skill(SK_INVOCATIONS, true)));
    else
    {
        resist = monster_magic_resistance(*mon);
        // Undead take 2 to 4 off the power and demons 3 to 7.
        if (holiness == MH_UNDEAD)
            power -= 2 + random2(3);
        else if (holiness == MH_DEMONIC)
            power -= 3 + random2(5);
    }

    power -= resist;
    // Power 30 against resistance 10 leaves 20, so the roll is 0 to 19 and mostly near the middle.
    // A roll of 0 leads to the annoyance part below.
    const int roll = power > 0 ? random2avg(power, 2) : 0;
    if (roll > 0)
    {
        // The bands are 1-4 confusion, 5-8 sleep, 9-12 temporary neutrality, 13-15 fear, 16-17
        // paralysis, and 18 or more the full effect, which depends on holiness.
        if (roll <= 4)
        {
            if (!mons_type_is_confusable(mon->type)
                || !try_enchant(*mon, ENCH_CONF, 0, KC_YOU, recital_duration()))
            {
                return 0;
            }
            monster_message(*mon, " looks confused.");
            return 1;
        }
        if (roll <= 8)
        {
            mon->put_to_sleep();
            monster_message(*mon, " falls asleep!");
            return 1;
        }
        const bool fully = roll >= 18;
        if (fully && holiness == MH_HOLY)
        {
            make_holy_monster_good_neutral(*mon);
            return 1;
        }
        if (fully && holiness == MH_NATURAL)
        {
            monster_message(*mon, " seems fully impressed!");
            monster_pacify(*mon);
            return 1;
        }
        // A full roll gets here for monsters neither holy nor natural; they become neutral for a
        // time instead of being won over for good.
        if (roll <= 12 || fully)
        {
            if (!try_enchant(*mon, ENCH_NEUTRAL, 0, KC_YOU, recital_duration()))
                return 0;
            monster_message(*mon, " seems impressed!");
            return 1;
        }
        if (roll <= 15)
        {
            if (!try_enchant(*mon, ENCH_FEAR, 0, KC_OTHER, 0))
                return 0;
            monster_message(*mon, " turns to flee.");
            return 1;
        }
        if (!try_enchant(*mon, ENCH_PARALYSIS, 0, KC_YOU, recital_duration()))
            return 0;
        monster_message(*mon, " freezes in fright!");
        return 1;
    }

    // The words only annoy it.
    if (one_chance_in(resist + 1))
        return 0;
    // Haste comes up three times in four, frenzy in two thirds of the rest, and berserk rage in
    // the remaining twelfth. An enchantment that does not take falls through to the next choice.
    if (!one_chance_in(4) && try_enchant(*mon, ENCH_HASTE, 0, KC_YOU, recital_duration()))
        monster_message(*mon, " speeds up in annoyance!");
    else if (!one_chance_in(3)
             && try_enchant(*mon, ENCH_BLOOD_LUST, 1, KC_YOU, recital_duration()))
        monster_message(*mon, " goes into a battle-frenzy!");
    else if (mon->can_go_berserk())
        mon->go_berserk(true);
    else
        return 0;
    // Provoking a monster breaks off the recital, so the delay may be gone when the caller gets
    // control back.
    abort_current_delay(false);
    return 1;
}

// Every cell the player sees hears the words.
static void recite_to_visible_cells(int power)
{
    bool any = false;
    const coord_def centre = you.pos();
    const int radius = 8;
    for (int dx = -radius; dx <= radius; ++dx)
        for (int dy = -radius; dy <= radius; ++dy)
        {
            const coord_def cell(centre.x + dx, centre.y + dy);
            if (in_bounds(cell) && player_sees_cell(cell)
                && recital_effect_at(cell.x, cell.y, power))
            {
                any = true;
            }
        }
    // One redraw after the sweep covers all the monsters changed.
    if (any)
        redraw_dungeon_view(true, true);
}

// The recitation must stop: nobody listens, or the player's HP have fallen.
static bool recital_must_stop(const delay_queue_entry& entry)
{
    const int audience = recital_audience();
    if (audience == 0 || audience == -1)
        return true;
    if (options.hp_warning)
    {
        // Stops when the warning level is crossed, not merely when below it. With a maximum of 100
        // and a warning of 30, a reference of 50 in parm2 stops at 30 HP, while a reference of 25
        // does not stop here.
        const int warn_at = you.hp_max * options.hp_warning / 100;
        if (you.hp <= warn_at && entry.parm2 > warn_at)
            return true;
    }
    // Without a warning, falling below half the reference is enough: from 50, 25 HP goes on and 24
    // stops.
    return you.hp * 2 < entry.parm2;
}

void run_recital_turn(delay_queue_entry& entry)
{
    if (!entry.started)
    {
        // Marked before speaking, so the opening is not repeated. The same call then goes on into
        // an ordinary turn.
        entry.started = true;
        mpr_printf("You %s", recital_speech("start", you.num_turns + entry.duration).c_str());
        // The words may have raised an interrupt that ended the recitation.
        if (!delay_queue_nonempty() || current_delay_type() != DELAY_RECITE)
            return;
        recite_to_visible_cells(you.delay_queue.front().parm1);
        if (!delay_queue_nonempty() || current_delay_type() != DELAY_RECITE)
            return;
    }
    // The front is fetched again, as the queue may have changed since the call began.
    delay_queue_entry& front = you.delay_queue.front();
    if (recital_must_stop(front))
    {
        abort_current_delay(false);
        return;
    }
    if (front.duration <= 0)
    {
        complete_delay(front);
        return;
    }
    // As the turn count rises by one the duration falls by one, so their sum, and with it the
    // phrase, stays the same while the player stands still. The added 1 makes up for the decrement
    // just done.
    --front.duration;
    mprf_channel(MSGCH_MULTITURN_ACTION, "You continue %s.",
                 recital_speech("other", you.num_turns + front.duration + 1).c_str());
    if (delay_queue_nonempty() && current_delay_type() == DELAY_RECITE)
        recite_to_visible_cells(you.delay_queue.front().parm1);
}

std::string recital_stop_message(int remaining)
{
    // Uses the same sum of turn and remaining duration as the running messages, so the stop can
    // name the phrase being recited.
    return "You stop " + recital_speech("other", you.num_turns + remaining) + ".";
}
