/*
 * Carries out one act of Xom. xom_act settles whether it is a good or a bad one, then runs the
 * matching chooser until an act is done or the pass budget is spent; afterwards it hands the
 * player's earlier state to xom_death_handling and may redraw the mood. Both choosers are chains
 * of draws whose odds shrink as severity grows, so a low severity stops at the early links and a
 * high one can reach the late ones. A link that is taken but cannot act reports failure, and the
 * chain starts again from the top. Good and bad journeys both depend on level_explored_percent.
 */
#include "religion/xom_acts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/interrupts.h"
#include "config/options.h"
#include "foundation/FixVec.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "magic/holy_word_torment.h"
#include "magic/player_effects.h"
#include "magic/spells1.h"
#include "magic/spells3.h"
#include "magic/stat_loss.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_mesmer.h"
#include "player/player_stats.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "religion/xom_miscast.h"
#include "religion/xom_monster_acts.h"
#include "religion/xom_player_acts.h"
#include "religion/xom_tension.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10476 $");

// The choosers retry until an act is done; on a level where nothing can
// happen that would never end, so one act of Xom gets this many passes of
// the choosers in all, and then ends with no act.
static constexpr int XOM_ACT_PASSES = 1000;
// Set by xom_act and counted down by its good loop and by the loop in xom_bad_act. A direct call
// of xom_bad_act with the counter at 0 does nothing and returns false, while xom_good_act makes
// its single pass whatever the counter says.
static int passes_left = 0;

// Runs a chooser's pass as a god action of Xom, so nothing Xom does raises
// his own interest, on every path.
template <typename F> static bool as_xom_action(F pass)
{
    // raise_xom_interest_with refuses while Xom is the acting god. The pass is a callable so that
    // its many early returns come back here and the leave call is still reached.
    yorel_state.enter_god_action(GOD_XOM, false);
    const bool done = pass();
    yorel_state.leave_god_action(GOD_XOM);
    return done;
}

static bool teleport_prevented()
{
    return equipment_property_total(RAP_PREVENT_TELEPORTATION) != 0;
}

// ---------------------------------------------------------------------------
// Potion effects.

static bool potion_is_useful(int potion)
{
    const bool wounded = you.hp < you.hp_max || player_rotted_hp() > 0;
    switch (potion)
    {
    case POT_HEALING:
        return you.rotting > 0 || you.disease || you.confused() || you.duration[DUR_POISONING]
               || wounded;
    case POT_HEAL_WOUNDS:
        return wounded;
    case POT_SPEED:
    case POT_MIGHT:
    case POT_INVISIBILITY:
        return true;
    case POT_EXPERIENCE:
        return you.experience_level < 27;
    case POT_MAGIC:
        return you.mp < you.mp_max;
    case POT_BERSERK_RAGE:
        return player_can_go_berserk(false);
    default:
        return false;
    }
}

static const char* potion_note_suffix(int potion)
{
    switch (potion)
    {
    case POT_HEALING:
        return "(healing)";
    case POT_HEAL_WOUNDS:
        return "(heal wounds)";
    case POT_SPEED:
        return "(speed)";
    case POT_MIGHT:
        return "(might)";
    case POT_INVISIBILITY:
        return "(invisibility)";
    case POT_EXPERIENCE:
        return "(experience)";
    case POT_MAGIC:
        return "(magic)";
    case POT_BERSERK_RAGE:
        return "(berserk)";
    default:
        return "(other)";
    }
}

static bool xom_potion_effect()
{
    int potion = -1;
    // Speed always passes, so the draw ends at once in practice; the bound
    // only keeps a broken usefulness test from hanging the game.
    for (int tries = 0; tries < XOM_ACT_PASSES && potion < 0; ++tries)
    {
        int drawn = choose_among(POT_HEALING, POT_HEAL_WOUNDS, POT_MAGIC, POT_SPEED, POT_MIGHT,
                                 POT_INVISIBILITY, POT_BERSERK_RAGE, POT_EXPERIENCE, -1);
        // Five draws of experience in six turn into rage. If the eight kinds come up evenly,
        // experience keeps 1 in 48 of the draws and rage gets 11 in 48, and the substitute must
        // still pass the usefulness test below.
        if (drawn == POT_EXPERIENCE && !one_chance_in(6))
            drawn = POT_BERSERK_RAGE;
        if (potion_is_useful(drawn))
            potion = drawn;
    }
    if (potion < 0)
        return false;

    xom_speaks_for("potion effect");
    // Xom's rage ends without exhaustion.
    if (potion == POT_BERSERK_RAGE)
        you.berserk_penalty = -1;
    xom_note(std::string("potion effect ") + potion_note_suffix(potion), -1);
    apply_potion(potion, 150, false, false);
    return true;
}

// ---------------------------------------------------------------------------
// Teleportation journeys.

static void journey_stop()
{
    teleport_immediately(false);
    more_prompt();
}

static void note_journey(int stops, int tension)
{
    update_stash_tracking();
    char text[80];
    std::snprintf(text, sizeof text, "%d-stop teleportation journey", stops);
    xom_note(text, tension);
}

bool xom_good_teleportation_journey(int tension)
{
    if (teleport_prevented())
        return false;
    // At 80 percent seen Xom refuses 80 times in 120, at 100 percent 100 in 120, and at 79 or less
    // never. The refusal comes before he speaks, so the chain can try again unnoticed.
    const int explored = level_explored_percent(true);
    // Xom does not bother on a level the player has mostly seen.
    if (explored > 79 && x_in_y_chance(explored, 120))
        return false;

    xom_speaks_for("teleportation journey");
    int stops = 0;
    while (true)
    {
        ++stops;
        journey_stop();
        // Only the 1-in-10 end bounds a good journey: a long one goes on.
        if (one_chance_in(10))
            break;
        // A stop among threatening monsters never ends the journey here, so the player is carried
        // on. An early calm stop ends it with a chance of 0.1 + 0.9 x 0.25, about one in three.
        if (!(x_in_y_chance(3, 4) || stops > 7 + random2(5) || monsters_threaten_player()))
            break;
    }
    note_journey(stops, tension);
    return true;
}

// A bad journey tends to end where monsters threaten the player. The
// result tells whether they threaten at the end.
static bool bad_teleportation_journey(int tension)
{
    xom_speaks_for("teleportation journey");
    int stops = 0;
    bool threatened = false;
    while (true)
    {
        ++stops;
        journey_stop();
        threatened = monsters_threaten_player();
        // The bound is drawn anew at each stop as 7 to 11, so a bad journey lasts eleven stops at
        // most. A threat ends it at once, and the last value of threatened describes the place
        // where the player is left.
        const int bound = 7 + random2(5);
        if (threatened || stops >= bound || !x_in_y_chance(3, 4))
            break;
    }
    note_journey(stops, tension);
    return threatened;
}

// ---------------------------------------------------------------------------
// Vitrification, stat loss and banishment.

static bool xom_vitrification(int severity, int tension)
{
    // Xom speaks only after the call has succeeded, because a failed attempt has to stay silent
    // and leave the chain free to choose again. Severity 40 asks for a value from 1 to 10.
    if (!vitrify_area(random2avg(severity / 4, 2) + 1))
        return false;
    xom_speaks_for("vitrification");
    xom_note("vitrification", tension);
    return true;
}

static int stat_value(int stat)
{
    return stat == STAT_STR ? you.stat_str : stat == STAT_INT ? you.stat_int : you.stat_dex;
}

static int stat_maximum(int stat)
{
    return stat == STAT_STR   ? you.stat_str_max
           : stat == STAT_INT ? you.stat_int_max
                              : you.stat_dex_max;
}

static bool xom_lose_stats(bool nasty)
{
    int stat = STAT_ANY;
    int largest = 3;
    if (!nasty)
    {
        // A stat that can lose at least two points, so the loss is felt
        // without being deadly.
        stat = -1;
        for (int tries = 0; tries < 30 && stat < 0; ++tries)
        {
            const int candidate = random2(3);
            int value = stat_value(candidate);
            // Strength under might is judged at five less: 7 counts as 2, could lose only 1 and is
            // passed over, while 8 counts as 3 and may lose 2.
            if (candidate == STAT_STR && you.duration[DUR_MIGHT])
                value -= 5;
            const int loss = std::min(value - 1, 3);
            if (loss >= 2)
            {
                stat = candidate;
                largest = loss;
            }
        }
        if (stat < 0)
            return false;
    }

    xom_speaks_for("lose stats");
    const int loss = random2(largest) + 1;
    int lowered = stat;
    reduce_stat(stat, loss, true, "the vengeance of Xom", true, &lowered);
    // The value indexes short_names and picks the numbers for the note, so anything outside
    // strength to dexterity is replaced before use.
    if (lowered < STAT_STR || lowered > STAT_DEX)
        lowered = stat == STAT_ANY ? STAT_STR : stat;

    static const char* const short_names[] = {"Str", "Int", "Dex"};
    char text[80];
    std::snprintf(text, sizeof text, "stat loss: -%d %s (%d/%d)", loss, short_names[lowered],
                  stat_value(lowered), stat_maximum(lowered));
    xom_note(text, -1);
    return true;
}

static void xom_banishment()
{
    // Like every act, banishment takes Xom's note, and takes it where Xom
    // acted: the banishment's own note then follows from the Abyss.
    xom_speaks_for("banishment");
    xom_note("banishment", -1);
    banished(DNGN_ENTER_ABYSS, "Xom");
}

// ---------------------------------------------------------------------------
// The good chain.

static bool good_act_pass(int sever, int tension)
{
    // A link that is taken returns its result, so a failed act ends the pass with the later links
    // untried. At severity 3 the spell link is 3 in 3 and no pass gets beyond it; at severity 30
    // it is 1 in 10.
    const int s = sever;
    const int t = tension;
    // Tension below 3 makes this link rarer and tension 0 closes it, so potions come when
    // something is going on.
    if (random2(3) < t && x_in_y_chance(2, s))
        return xom_potion_effect();
    if (x_in_y_chance(3, s))
        return (t > 0 || one_chance_in(3)) && xom_cast_spell(s, t);
    if (x_in_y_chance(4, s))
        return xom_confuse_monsters(s);
    if (random2(5) < t && x_in_y_chance(5, s))
        return xom_single_summon(s);
    if (x_in_y_chance(6, s))
        return xom_choose_gift(s);
    if (random2(10) < t && x_in_y_chance(7, s))
        return xom_multiple_summons(s);
    if (x_in_y_chance(8, s))
        return xom_polymorph_monster(true);
    if (t > 0 && x_in_y_chance(9, s))
        return xom_swap_monsters(s);
    if (random2(t) <= 14 && x_in_y_chance(10, s))
        return xom_choose_gift(s);
    if (x_in_y_chance(11, s) && you.level_type != LEVEL_ABYSS)
        return xom_good_teleportation_journey(t);
    // Here high tension counts against the act: 5 or less always passes, 50 passes one time in
    // ten.
    if (random2(t) <= 4 && x_in_y_chance(12, s))
        return xom_vitrification(s, t);
    // The more mutations counted, the less likely more are given: 16 do not hinder the link, 32
    // halve its chance.
    if (random2(t) <= 4 && x_in_y_chance(13, s) && x_in_y_chance(16, count_mutations(false, false)))
    {
        return xom_give_mutations(true);
    }
    if (random2(15) < t && x_in_y_chance(14, s))
        return xom_major_summon(s);
    if (t > 0 && x_in_y_chance(15, s))
        return xom_divine_lightning();
    return false;
}

bool xom_good_act(int severity, int tension)
{
    // Reporting an act as done is what stops the loop in xom_act; false would send it round again
    // on a dead player.
    if (player_is_dead())
        return true;
    return as_xom_action([&] { return good_act_pass(severity, tension); });
}

// ---------------------------------------------------------------------------
// The bad chain.

enum bad_pass_result
{
    BAD_PASS_AGAIN,   // no link done: the chain runs again
    BAD_PASS_DONE,    // an act was done
    BAD_PASS_REFUSED, // worn teleport prevention refused a journey
};

static bad_pass_result bad_act_pass(int s, int t, bool nasty, int& badness)
{
    // An act that could not happen becomes another pass. A badness set by such a link goes unused,
    // since it is read only after BAD_PASS_DONE.
    const auto done = [](bool happened) { return happened ? BAD_PASS_DONE : BAD_PASS_AGAIN; };

    if (!nasty && x_in_y_chance(3, s))
    {
        badness = 1;
        return done(xom_miscast(0, false));
    }
    if (!nasty && x_in_y_chance(4, s))
    {
        badness = 1;
        return done(xom_miscast(1, false));
    }
    if (x_in_y_chance(5, s))
    {
        badness = 2;
        return done(xom_lose_stats(nasty));
    }
    if (x_in_y_chance(6, s))
    {
        badness = 2;
        return done(xom_miscast(2, nasty));
    }
    if (x_in_y_chance(7, s) && you.level_type != LEVEL_ABYSS)
    {
        if (teleport_prevented())
            return BAD_PASS_REFUSED;
        const int explored = level_explored_percent(true);
        // A nasty Xom passes over a journey half the time once 50 percent has been seen. Apart
        // from that the level is held against a draw of 80 to 99: 80 percent is refused one time
        // in twenty, 99 or more always.
        if ((nasty && explored > 49 && coinflip()) || explored >= 80 + random2(20))
            return BAD_PASS_AGAIN;
        badness = bad_teleportation_journey(t) ? 3 : 1;
        return BAD_PASS_DONE;
    }
    if (x_in_y_chance(8, s))
    {
        badness = 2 + coinflip();
        return done(xom_chaos_upgrade());
    }
    if (random2(t) <= 9 && x_in_y_chance(9, s))
    {
        badness = 3;
        return done(xom_give_mutations(false));
    }
    if (x_in_y_chance(10, s))
    {
        badness = 3;
        return done(xom_polymorph_monster(false));
    }
    if (t > 0 && x_in_y_chance(11, s))
    {
        const bool happened = xom_repel_stairs();
        // The duration is read after the act has run, so the badness reflects the state the act
        // leaves behind.
        badness = you.duration[DUR_REPEL_STAIRS_CLIMB] ? 3 : 2;
        return done(happened);
    }
    if (t > 0 && x_in_y_chance(12, s))
    {
        const bool happened = xom_confuse_player(s);
        badness = random2(t) >= 6 ? 2 : 1;
        return done(happened);
    }
    if (x_in_y_chance(13, s))
    {
        const bool happened = xom_draining_or_torment(s);
        badness = random2(t) >= 6 ? 3 : 2;
        return done(happened);
    }
    if (x_in_y_chance(14, s))
    {
        const bool happened = xom_hostile_monsters(s);
        badness = 3 + coinflip();
        return done(happened);
    }
    if (x_in_y_chance(15, s))
    {
        const bool happened = xom_miscast(3, nasty);
        badness = 4 + coinflip();
        return done(happened);
    }
    // A severity of 15 or less never gets here, since the link above is then certain. Beyond that
    // the odds are only 1 in s, which keeps banishment rare.
    if (one_chance_in(s) && you.level_type != LEVEL_ABYSS)
    {
        badness = 5;
        xom_banishment();
        return BAD_PASS_DONE;
    }
    return BAD_PASS_AGAIN;
}

bool xom_bad_act(int severity, int tension)
{
    // Below severity 5 even a bored or offended Xom is not nasty: the stat loss at 5 in s would be
    // certain there, and this keeps the two early miscasts open. Severity 3 then always takes the
    // first of them.
    const bool nasty = severity >= 5 && xom_is_nasty();
    return as_xom_action(
        [&]
        {
            int badness = 1;
            while (passes_left > 0)
            {
                if (player_is_dead())
                    return true;
                --passes_left;
                const bad_pass_result result = bad_act_pass(severity, tension, nasty, badness);
                // A refusal leaves this loop but not the whole act: xom_act calls again while
                // passes remain, and nastiness is judged afresh.
                if (result == BAD_PASS_REFUSED)
                    return false;
                // The cure is drawn below 60 times the badness: badness 1 gives less than 60,
                // badness 5 nearly 300, cut to 255. An interest already above 0 is left as it is.
                if (result == BAD_PASS_DONE)
                {
                    // A bad act cures Xom's boredom, the more so the worse it was.
                    if (xom_is_bored())
                        you.gift_timeout = std::min(random2avg(60 * badness, 2), 255);
                    return true;
                }
            }
            return false;
        });
}

// ---------------------------------------------------------------------------
// The entry point.

void xom_act(bool niceness, int severity, int tension)
{
    if (player_is_dead())
    {
        // Only wizard mode should get here.
        mpr(feat_is_deadly(grd(you.pos()))
                ? "Player is standing in deadly terrain, skipping Xom act."
                : "Player is already dead, skipping Xom act.",
            MSGCH_DIAGNOSTICS);
        return;
    }

    const int old_entry_cause = you.entry_cause;
    // Severity is the denominator of the draws in both chains, and the periodic update passes 0
    // when the mood is exactly neutral.
    severity = std::max(severity, 1);
    god_type which_god = GOD_XOM;
    if (yorel_state.is_god_acting() && yorel_state.acting_god() != GOD_XOM)
    {
        which_god = yorel_state.acting_god();
        if (yorel_state.is_god_retribution())
        {
            niceness = false;
            god_message(" asks Xom for help in punishing you, and Xom happily agrees.", which_god);
        }
        else
        {
            niceness = true;
            god_message(" calls in a favour from Xom.", which_god);
        }
    }
    if (tension == -1)
        tension = situation_tension(which_god, true);

    // Copies from before the act, which xom_death_handling needs beside the state the act leaves;
    // taken any later they would already hold the damage.
    const int old_hp = you.hp;
    const int old_str = you.stat_str;
    const int old_int = you.stat_int;
    const int old_dex = you.stat_dex;
    const FixedVector<unsigned char, NUM_MUTATIONS> old_mutations = you.mutations;
    const bool was_bored = xom_is_bored();

    passes_left = XOM_ACT_PASSES;
    bool done = false;
    // Even a kind decision turns bad one time in twenty, and so does a favour called in by another
    // god.
    if (niceness && !one_chance_in(20))
    {
        while (!done && passes_left-- > 0)
            done = xom_good_act(severity, tension);
    }
    else
    {
        if (was_bored && options.note_xom_effects)
            record_journal_note(make_journal_note(NOTE_MESSAGE, 0, 0, "XOM is BORED!", ""), true);
        while (!done && passes_left > 0)
            done = xom_bad_act(severity, tension);
    }
    if (!done)
        return;

    xom_death_handling(old_hp, old_str, old_int, old_dex, old_mutations);

    // A banishment Xom performed for another god counts as that god's doing.
    if (which_god != GOD_XOM && you.entry_cause != old_entry_cause
        && you.entry_cause_god == GOD_XOM)
    {
        you.entry_cause_god = which_god;
    }

    if (you.religion == GOD_XOM && one_chance_in(5))
    {
        // Taken after the act, so a boredom already cured no longer shows in it; was_bored makes
        // sure the player still hears his new standing.
        const std::string old_favour = describe_xom_favour(false);
        you.piety = random2(201);
        const std::string new_favour = describe_xom_favour(false);
        if (was_bored || new_favour != old_favour)
            god_speaks(you.religion, "You are now " + new_favour);
    }
    else if (was_bored)
        god_speaks(you.religion, "You are now " + describe_xom_favour(false));
}

// ---------------------------------------------------------------------------
// How much of the level the player has explored.

static bool solid_cell_borders_open(const coord_def& cell)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def next(cell.x + dx, cell.y + dy);
            // The bounds test must come before the grid is read at that square. A closed door
            // counts as open, although it is opaque.
            if ((dx || dy) && map_bounds(next)
                && (!grid_is_opaque(grd(next)) || grd(next) == DNGN_CLOSED_DOOR))
            {
                return true;
            }
        }
    return false;
}

int level_explored_percent(bool seen_only)
{
    int sampled = 0;
    int explored = 0;
    // An estimate from random squares, so two calls can differ and a square can count twice. Rock
    // with no open neighbour is not sampled, as it would only hold the figure down; the limit of
    // 1000 draws ends the search on a level that is nearly all rock.
    for (int draws = 0; draws < 1000 && sampled < 100; ++draws)
    {
        const coord_def cell = random_inner_square();
        if (cell_seen(cell) || (!seen_only && is_cell_remembered(cell)))
        {
            ++sampled;
            ++explored;
        }
        else if (!grid_is_solid(grd(cell)) || grd(cell) == DNGN_CLOSED_DOOR
                 || solid_cell_borders_open(cell))
        {
            ++sampled;
        }
    }
    // With nothing to sample the level counts as fully seen, so a bad journey is always passed
    // over and a good one mostly is.
    if (sampled == 0)
        return 100;
    if (sampled == 100)
        return explored;
    return explored * (100 / sampled);
}
