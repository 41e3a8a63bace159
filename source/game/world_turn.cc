/*
 * Plays out one turn of the game world on the shared player record `you`. world_turn sets the
 * order: shafts, surroundings and chance events first, then the player's durations, hunger and
 * regeneration, then the monsters, and last the clocks, clouds and starvation. Plain durations are
 * table rows that run_row passes to decrement_duration, while those with special rules have
 * functions of their own, called between the tables. That order matters, because rows draw random
 * numbers and the end of one duration can clear or start another. Banishment waits as a flag that
 * is acted on at set points in the turn.
 */
#include "game/world_turn.h"

#include <cfloat>
#include <climits>

#include "actions/environment_effects.h"
#include "actions/player_rules.h"
#include "combat/ouch.h"
#include "config/options.h"
#include "dungeon_rules/cloud_effects.h"
#include "dungeon_rules/nets.h"
#include "dungeon_rules/stair_followers.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilesdl.h"
#include "item_rules/wield_per_turn.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_spawn.h"
#include "magic/periodic_effects.h"
#include "magic/player_effects.h"
#include "magic/sanctuary.h"
#include "magic/spells1.h"
#include "magic/spells3.h"
#include "magic/spl-detection.h"
#include "monster_rules/mon_turn.h"
#include "player/burden.h"
#include "player/hint_events.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/player_words.h"
#include "player/species_job.h"
#include "player/transform.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_losses.h"
#include "player_rules/player_move.h"
#include "player_rules/transformation.h"
#include "religion/conduct.h"
#include "religion/god_monsters.h"
#include "religion/piety.h"
#include "religion/prayer.h"
#include "religion/religion.h"
#include "travel/running.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/traps.h"

REVISION("$Rev: 10501 $");

// An assertion whose report names the rule rather than the expression.
#define WORLD_ASSERT(p, text)                                                                      \
    do                                                                                             \
    {                                                                                              \
        if (!(p))                                                                                  \
            assertion_failed(text, __FILE__, __LINE__);                                            \
    } while (false)

int duration_warning_threshold(int dur)
{
    // The turn warns at the point the status panel calls "expiring".
    return duration_expiry_threshold(dur);
}

// Takes one unit off a duration and returns true only on the call that ends it. The end comes at
// 1, not 0: a value of 2 drops to 1 and is set to 0 in the same call, so a duration of 10 with no
// extra cut ends on the ninth call. A value of 0 is left alone and gives no message.
bool decrement_duration(int dur, const char* expiry_message, int extra_decrement,
                        const char* warning_message, int channel)
{
    WORLD_ASSERT(dur >= 0 && dur < NUM_DURATIONS, "index < SIZE");
    if (channel < 0)
        channel = MSGCH_DURATION;
    int& value = you.duration[dur];
    if (value <= 0)
        return false;
    if (value > 1)
    {
        --value;
        // The test is for equality, so the warning comes once on the way down. A duration that
        // starts at or below the threshold ends without one.
        if (value == duration_warning_threshold(dur))
        {
            if (warning_message)
                mpr(warning_message, channel);
            // The cut is made even when there is no warning text. If it brings the value to 1 or
            // less, the block below ends the duration in this same call, and both messages appear
            // together.
            value -= extra_decrement;
        }
    }
    if (value <= 1)
    {
        if (expiry_message)
            mpr(expiry_message, channel);
        value = 0;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The durations of one turn.

namespace
{
// Selects the roll for the extra cut: random3 gives 0 to 2 and random6 gives 0 to 5.
enum class extra_kind
{
    none,
    coin,     // 0 or 1
    random3,  // random2(3)
    random6   // random2(6)
};

// A plain countdown: its messages, the extra taken off at the warning, the
// channel, and what happens when it ends.
struct duration_row
{
    int dur;
    const char* expiry;
    const char* warning;
    extra_kind extra;
    int channel;
    // Runs after the duration is already 0 and the expiry message is out; null when nothing more
    // has to happen.
    void (*on_expiry)();
};

int roll_extra(extra_kind kind)
{
    switch (kind)
    {
    case extra_kind::coin: return coinflip() ? 1 : 0;
    case extra_kind::random3: return random2(3);
    case extra_kind::random6: return random2(6);
    // A row without an extra draws no random number at all, so adding one to a table leaves the
    // random sequence alone.
    default: return 0;
    }
}

// The extra is drawn on every call, whether or not the duration runs, so
// that the turn's random draws keep their order.
bool run_row(const duration_row& row)
{
    const int extra = roll_extra(row.extra);
    const bool ended = decrement_duration(row.dur, row.expiry, extra, row.warning, row.channel);
    if (ended && row.on_expiry)
        row.on_expiry();
    return ended;
}

void redraw_ac() { you.redraw_armour_class = true; }
void redraw_ev() { you.redraw_evasion = true; }

void end_building_rage() { player_go_berserk(false); }
void end_sleep() { player_wake_up(); }
void end_silence() { you.attribute[ATTR_WAS_SILENCED] = 0; }
void end_regen() { end_regeneration(you.attribute[ATTR_DIVINE_REGENERATION] != 0); }
void end_transform()
{
    untransform();
    // The transformation is handled before middle_rows, so the breath row then finds 0 and its
    // recovery message is not shown.
    you.duration[DUR_BREATH_WEAPON] = 0;
}
void end_stonemail()
{
    you.redraw_armour_class = true;
    update_burden_state();
}
void end_see_invisible()
{
    // The duration is already 0 here, so a true answer comes from another source and sight is not
    // lost.
    if (!player_see_invisible())
        mpr("Your eyesight blurs momentarily.", MSGCH_DURATION);
}
void end_teleport()
{
    teleport_immediately(true, one_chance_in(5));
    unmark_followers();
}
void end_death_channel() { you.attribute[ATTR_DIVINE_DEATH_CHANNEL] = 0; }
void end_mesmerised() { you.mesmerisers.clear(); }
void end_might() { player_modify_stat(STAT_STR, -5, false, "might running out"); }

// DUR_LEVITATION is 0 by the time this runs, so the burden is worked out without it. Controlled
// flight is cleared before the move onto the player's own square, so that move is made with
// neither duration running. The later countdown of controlled flight then finds 0 and adds no
// message.
void end_levitation()
{
    update_burden_state();
    you.duration[DUR_CONTROLLED_FLIGHT] = 0;
    move_player_to_square(you.pos(), false, true, false, false);
}

void end_controlled_flight()
{
    // A player already on the ground has no flight to lose control of, so nothing is said.
    if (you.airborne())
        mpr("You lose control over your flight.", MSGCH_DURATION);
}

constexpr int DCH = MSGCH_DURATION;

// Rows d to h.
const duration_row early_rows[] = {
    {DUR_ICY_ARMOUR, "Your icy armour evaporates.", "Your icy armour starts to melt.",
     extra_kind::coin, DCH, redraw_ac},
    {DUR_SILENCE, "Your hearing returns.", nullptr, extra_kind::none, DCH, end_silence},
    {DUR_REPEL_MISSILES, "You feel less protected from missiles.",
     "Your repel missiles spell is about to expire...", extra_kind::coin, DCH, nullptr},
    {DUR_DEFLECT_MISSILES, "You feel less protected from missiles.",
     "Your deflect missiles spell is about to expire...", extra_kind::coin, DCH, nullptr},
    {DUR_REGENERATION, nullptr, "Your skin is crawling a little less now.", extra_kind::coin,
     DCH, end_regen},
};

// Rows m to s.
const duration_row middle_rows[] = {
    {DUR_BREATH_WEAPON, "You have got your breath back.", nullptr, extra_kind::none,
     MSGCH_RECOVERY, nullptr},
    {DUR_SWIFTNESS, "You feel sluggish.", "You start to feel a little slower.", extra_kind::coin,
     DCH, nullptr},
    {DUR_INSULATION, "You feel conductive.", "You start to feel a little less insulated.",
     extra_kind::coin, DCH, nullptr},
    {DUR_STONEMAIL, "Your scaly stone armour disappears.",
     "Your scaly stone armour is starting to flake away.", extra_kind::coin, DCH, end_stonemail},
    {DUR_FORESCRY, "You feel firmly rooted in the present.",
     "Your vision of the future begins to falter.", extra_kind::coin, DCH, redraw_ev},
    {DUR_SEE_INVISIBLE, nullptr, nullptr, extra_kind::none, DCH, end_see_invisible},
    {DUR_TELEPATHY, "You feel less empathic.", nullptr, extra_kind::none, DCH, nullptr},
};

// Rows u to ai.
const duration_row late_rows[] = {
    {DUR_MAGIC_SHIELD, "Your magical shield disappears.", nullptr, extra_kind::none, DCH,
     redraw_ac},
    {DUR_STONESKIN, "Your skin feels tender.", nullptr, extra_kind::none, DCH, redraw_ac},
    {DUR_TELEPORT, nullptr, nullptr, extra_kind::none, DCH, end_teleport},
    {DUR_CONTROL_TELEPORT, "You feel uncertain.", "You start to feel a little uncertain.",
     extra_kind::coin, DCH, nullptr},
    {DUR_DEATH_CHANNEL, "Your unholy channel expires.", "Your unholy channel is weakening.",
     extra_kind::coin, DCH, end_death_channel},
    {DUR_SAGE, "You feel less studious.", nullptr, extra_kind::none, DCH, nullptr},
    {DUR_STEALTH, "You feel less stealthy.", nullptr, extra_kind::none, DCH, nullptr},
    {DUR_RESIST_FIRE, "Your fire resistance expires.", nullptr, extra_kind::none, DCH, nullptr},
    {DUR_RESIST_COLD, "Your cold resistance expires.", nullptr, extra_kind::none, DCH, nullptr},
    {DUR_RESIST_POISON, "Your poison resistance expires.", nullptr, extra_kind::none, DCH,
     nullptr},
    {DUR_SLAYING, "You feel less lethal.", nullptr, extra_kind::none, DCH, nullptr},
    {DUR_INVIS, "You flicker back into view.", "You flicker for a moment.", extra_kind::coin, DCH,
     nullptr},
    {DUR_BARGAIN, "You feel less charismatic.", nullptr, extra_kind::none, DCH, nullptr},
    {DUR_CONF, "You feel less confused.", nullptr, extra_kind::none, DCH, nullptr},
    {DUR_LOWERED_MR, "You feel more resistant to magic.", nullptr, extra_kind::none, DCH,
     nullptr},
};

// Rows ak to aq (al, the glowing hands, needs its text built).
const duration_row after_paralysis_rows[] = {
    {DUR_EXHAUSTED, "You feel less fatigued.", nullptr, extra_kind::none, DCH, nullptr},
};
// Kept apart from the exhaustion row because the glowing hands are counted down between the two.
const duration_row before_haste_rows[] = {
    {DUR_SURE_BLADE, "The bond with your blade fades away.", nullptr, extra_kind::none, DCH,
     nullptr},
    {DUR_MESMERISED, "You break out of your daze.", nullptr, extra_kind::none, MSGCH_RECOVERY,
     end_mesmerised},
};

// Takes the array by reference so that its length is known; the rows run in table order, which
// fixes the order of messages and random draws.
template <size_t N> void run_rows(const duration_row (&rows)[N])
{
    for (const duration_row& row : rows)
        run_row(row);
}

// The caller leaves the duration at 1, so it is cleared here, even when no weapon is in hand.
void end_weapon_brand()
{
    item_record* weapon = you.slot_item(EQ_WEAPON);
    you.duration[DUR_WEAPON_BRAND] = 0;
    if (!weapon)
        return;
    // The brand has to be read before it is reset, because the message depends on it. The name is
    // taken after the reset, so it is that of the plain weapon.
    const int brand = weapon_brand_of(*weapon);
    set_item_ego_type(*weapon, OBJ_WEAPONS, SPWPN_NORMAL);
    std::string text = item_name(*weapon, DESC_CAP_YOUR);
    switch (brand)
    {
    case SPWPN_FLAMING: text += " goes out."; break;
    case SPWPN_FREEZING: text += " stops glowing."; break;
    case SPWPN_VENOM: text += " stops dripping with poison."; break;
    case SPWPN_DRAINING: text += " stops crackling."; break;
    case SPWPN_VORPAL:
        text += get_damage_modifier_bits(*weapon) == 0x2000 ? " seems blunter." : " feels lighter.";
        break;
    case SPWPN_PAIN: text += " seems less painful."; break;
    case SPWPN_DISTORTION: text += " seems straighter."; break;
    default: text += " seems inexplicably less special."; break;
    }
    mpr_literal(text, MSGCH_DURATION);
    you.redraw_weapon = true;
}

// Works in two phases. Above 1 the duration just counts down and warns on reaching 1. It then
// stays at 1 while the bonus loses a point on two turns in three, and ends when the bonus is used
// up. A bonus of 4 thus lasts about six turns after the warning.
void tick_divine_shield()
{
    int& shield = you.duration[DUR_DIVINE_SHIELD];
    if (shield > 1)
    {
        if (--shield == 1)
            mpr("Your divine shield starts to fade.", MSGCH_DURATION);
    }
    else if (shield == 1 && !one_chance_in(3))
    {
        you.redraw_armour_class = true;
        if (--you.attribute[ATTR_DIVINE_SHIELD_BONUS] <= 0)
        {
            you.attribute[ATTR_DIVINE_SHIELD_BONUS] = 0;
            shield = 0;
            mpr("Your divine shield fades away.", MSGCH_DURATION);
        }
    }
}

void tick_condensation_shield()
{
    // The cold hurts only while the shield still stands: the turn that ends it takes the first
    // branch and deals no damage.
    if (decrement_duration(DUR_CONDENSATION_SHIELD))
        end_icy_shield();
    else if (you.duration[DUR_CONDENSATION_SHIELD] > 0 && player_res_cold() < 0)
    {
        mpr("You feel very cold.");
        damage_player(random2avg(13, 2) + 2, DEATH_SOURCE_NON_MONSTER, DEATH_FREEZING, "",
                      true);
    }
}

void tick_paralysis()
{
    // Without this return the message below would appear on every turn in which the player is
    // free.
    if (you.duration[DUR_PARALYSIS] <= 0 && you.duration[DUR_PETRIFIED] <= 0)
        return;
    decrement_duration(DUR_PARALYSIS);
    decrement_duration(DUR_PETRIFIED);
    // Both timers run side by side and the longer one decides. With paralysis at 3 and
    // petrification at 5, the end of the paralysis passes in silence and the message waits for the
    // petrification.
    if (you.duration[DUR_PARALYSIS] == 0 && you.duration[DUR_PETRIFIED] == 0)
    {
        mpr("You can move again.", MSGCH_DURATION);
        you.redraw_evasion = true;
    }
}

void tick_backlight()
{
    // Counts right down to 0, unlike decrement_duration, so a value of 3 lasts three turns. The
    // message is held back if backlit still answers true.
    if (you.duration[DUR_BACKLIGHT] > 0 && --you.duration[DUR_BACKLIGHT] == 0
        && !you.backlit(true))
        mpr("You are no longer glowing.", MSGCH_DURATION);
}

void tick_piety_pool()
{
    // Pays out one stored point about every fifth turn. At a piety of 200 or more the pool is kept
    // as it is, not lost.
    if (you.piety <= 199 && you.duration[DUR_PIETY_POOL] > 0 && one_chance_in(5))
    {
        --you.duration[DUR_PIETY_POOL];
        gain_piety(1);
    }
}

void tick_levitation()
{
    // While either of these holds, the duration stands still and its random extra is not drawn.
    if (player_has_permanent_levitation() || player_controlled_flight())
        return;
    run_row({DUR_LEVITATION, "You float gracefully downwards.",
             "You are starting to lose your buoyancy!", extra_kind::random6, DCH, end_levitation});
}

// Rot has two independent sources that can both strike in one turn. Stored rotting strikes with a
// chance of its value in 20, so 5 means one turn in four and 20 or more means every turn; a
// mummy's is wiped instead. Species that rot by nature also face a 1 in 400 chance. A strike costs
// 1 hit point and 1 point of the maximum.
void tick_rotting()
{
    if (you.rotting > 0)
    {
        if (you.species == SP_MUMMY)
            you.rotting = 0;
        else if (x_in_y_chance(you.rotting, 20))
        {
            mpr("You feel your flesh rotting away.", MSGCH_WARN);
            damage_player(1, DEATH_SOURCE_NON_MONSTER, DEATH_ROTTING, "", true);
            player_rot_max_hp(1);
            --you.rotting;
        }
    }
    if (species_rots(you.species) && one_chance_in(400))
    {
        mpr("You feel your flesh rotting away.", MSGCH_WARN);
        damage_player(1, DEATH_SOURCE_NON_MONSTER, DEATH_ROTTING, "", true);
        player_rot_max_hp(1);
        // Natural decay also works off a point of stored rotting, but must not push it below 0.
        if (you.rotting > 0)
            --you.rotting;
    }
}

void tick_deaths_door()
{
    if (you.duration[DUR_DEATHS_DOOR] <= 0)
        return;
    // Rising above this limit ends the state early and at a price: paralysis, confusion and a
    // point of maximum hit points. Letting the time run out costs none of these.
    if (you.hp > deaths_door_hp())
    {
        mpr("Your life is in your own hands once again.", MSGCH_DURATION);
        // Adds 5 to 9 turns. tick_paralysis has already run this turn, so they start to count on
        // the next one.
        you.duration[DUR_PARALYSIS] += random2(5) + 5;
        bool saved = false;
        suppress_messages(saved);
        player_confuse(random2(10) + 10);
        restore_messages(saved);
        // Through the offset, so that the next recomputation keeps the loss.
        player_dec_max_hp(1);
        // The lowered maximum may now lie below the current hit points.
        if (you.hp > you.hp_max)
            you.hp = you.hp_max;
        you.duration[DUR_DEATHS_DOOR] = 0;
    }
    else
        run_row({DUR_DEATHS_DOOR, "Your life is in your own hands again!",
                 "Your time is quickly running out!", extra_kind::random6, DCH, nullptr});
}

void run_durations()
{
    if (decrement_duration(DUR_BUILDING_RAGE))
        end_building_rage();
    if (decrement_duration(DUR_SLEEP))
        end_sleep();
    if (you.duration[DUR_LIQUID_FLAMES] > 0)
        player_burn_liquid_flames();
    run_rows(early_rows);

    // Prayer and the weapon brand are counted by hand: the value rests at 1 until the next turn,
    // when the end function is called. A value of 3 therefore lasts three turns, where
    // decrement_duration would end it on the second.
    if (you.duration[DUR_PRAYER] > 1)
        --you.duration[DUR_PRAYER];
    else if (you.duration[DUR_PRAYER] == 1)
        end_prayer();

    tick_divine_shield();

    if (you.duration[DUR_WEAPON_BRAND] > 1)
        --you.duration[DUR_WEAPON_BRAND];
    else if (you.duration[DUR_WEAPON_BRAND] == 1)
        end_weapon_brand();

    // For a species that takes bat form, the bat transformation is frozen while more than 5 is
    // left, and no extra is drawn. At 5 or less it runs out like any other form.
    if (!(species_takes_bat_form(you.species) && you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT
          && you.duration[DUR_TRANSFORMATION] > 5))
        run_row({DUR_TRANSFORMATION, nullptr, "Your transformation is almost over.",
                 extra_kind::random3, DCH, end_transform});

    run_rows(middle_rows);
    tick_condensation_shield();
    run_rows(late_rows);
    tick_paralysis();
    run_rows(after_paralysis_rows);
    if (you.duration[DUR_CONFUSING_TOUCH] > 0)
    {
        // The string has to outlive the call below, which is given only a pointer into it.
        const std::string glow = "Your " + your_hand(true) + " stop glowing.";
        decrement_duration(DUR_CONFUSING_TOUCH, glow.c_str());
    }
    run_rows(before_haste_rows);

    if (you.duration[DUR_SLOW] > 0)
        player_slow_tick();
    if (you.duration[DUR_HASTE] > 0)
        player_haste_tick();
    if (decrement_duration(DUR_MIGHT, "You feel a little less mighty now."))
        end_might();
    // Handled after the paralysis, exhaustion and slowness steps, so what berserk_aftermath adds
    // to those is first counted down next turn.
    if (decrement_duration(DUR_BERSERKER, "You are no longer berserk."))
        berserk_aftermath();
    tick_backlight();
    tick_piety_pool();
    tick_levitation();
    // The flight test comes first, so while it answers true the duration is not counted down.
    if (!player_controlled_flight() && decrement_duration(DUR_CONTROLLED_FLIGHT))
        end_controlled_flight();

    tick_rotting();
    if (you.disease > 0)
        disease_recovery();
    if (you.duration[DUR_POISONING] > 0)
        player_poison_tick();
    tick_deaths_door();
    if (decrement_duration(DUR_DIVINE_VIGOUR))
        end_divine_vigour();
    if (decrement_duration(DUR_DIVINE_STAMINA))
        end_divine_stamina();
    decrement_duration(DUR_REPEL_STAIRS_MOVE);
    decrement_duration(DUR_REPEL_STAIRS_CLIMB);
}
} // namespace

// ---------------------------------------------------------------------------

void berserk_aftermath()
{
    apply_god_conduct(CONDUCT_STIMULANT, random2(6) + 6, true);
    // A penalty of -1 skips the whole collapse roll, the god's help included.
    if (you.berserk_penalty != -1)
    {
        // This is the N of a one in N chance, so larger is milder. With no help it is 10, or 10%;
        // one mutation level, the amulet and the spell make 25 + 10 + 10 + 5 = 50, or 2%.
        int chance = 25 * player_mutation_degree(MUT_BERSERK) + 10;
        if (player_wearing_amulet(AMU_RAGE))
            chance += 10;
        if (player_has_spell(SPELL_BERSERKER_RAGE))
            chance += 5;
        // Tested before the collapse roll, so success rules collapse out. A piety of 75 helps half
        // the time, 150 or more every time, but penance removes the help.
        if (you.religion == GOD_VEZU && x_in_y_chance(you.piety, 150)
            && !you.penance[GOD_VEZU])
            mpr("Vezu's vigour flows through your veins.");
        else if (one_chance_in(chance))
        {
            mpr("You pass out from exhaustion.", MSGCH_WARN);
            you.duration[DUR_PARALYSIS] += roll_dice(1, 4);
        }
    }
    if (!you.duration[DUR_PARALYSIS] && !you.duration[DUR_PETRIFIED])
        mpr("You are exhausted.", MSGCH_WARN);

    you.berserk_penalty = 0;
    // One roll of 14 to 36 serves both the exhaustion and the slowness.
    const int exhaustion = roll_dice(2, 12) + 12;
    you.duration[DUR_EXHAUSTED] += exhaustion;

    // The slowness of exhaustion is no news of its own: neither its message
    // nor its tutorial hint is given.
    const bool status_hint = options.tutorial.event_pending[TEV_STATUS_EFFECT];
    // Put back on the last line, so a return added in between would leave this hint switched off.
    options.tutorial.event_pending[TEV_STATUS_EFFECT] = false;
    bool saved = false;
    suppress_messages(saved);
    player_slow(exhaustion);
    restore_messages(saved);

    spend_nutrition(700, true);
    if (you.nutrition < 50)
        you.nutrition = 50;
    // Halves rounding up: 7 becomes 4 and 1 stays 1, so this step cannot bring a living player to
    // 0.
    you.hp = (you.hp + 1) / 2;
    recompute_max_hp();
    you.redraw_hp = true;
    tutorial_hint(TEV_EXHAUSTED);
    options.tutorial.event_pending[TEV_STATUS_EFFECT] = status_hint;
}

// Adds charge to a rod and returns true if it gained any. Charge is counted in hundredths of a
// unit, with `plus` the current amount and `plus2` the limit. Despite its name, `in_pack` is true
// for the wielded rod and false for the others carried, as recharge_rods passes it.
bool recharge_rod(item_record& rod, bool in_pack)
{
    if (!item_is_rod(rod) || rod.plus >= rod.plus2 || !player_has_enough_mp(1, true))
        return false;
    // The rate grows with the whole units held and with skill. A rod at 450 and a skill value of 5
    // give (40 + 10) * 15 = 750, which becomes 7 or 8 after division by 100.
    int rate = ((rod.plus / 100) * 10 + 10) * (skill_with_low_boost(SK_EVOCATIONS) + 10);
    rate = divide_random_round(rate, 100);
    if (rate <= 4)
        rate = 5;
    else if (rate > 50)
        rate = 50;
    // The bounds of 5 and 50 are applied before this cut, so a carried rod gains 1 to 10 and a
    // wielded one beside a shield 2 to 25. The gain is thus never 0.
    if (!in_pack)
        rate /= 5;
    else if (player_shield())
        rate /= 2;

    // Magic is paid only on entering a new hundred: 295 + 7 costs a point, 300 + 7 does not. The
    // check at the top makes sure that point is there.
    if (rod.plus / 100 != (rod.plus + rate) / 100)
    {
        player_dec_mp(1);
        if (in_pack)
            you.redraw_weapon = true;
    }
    rod.plus = static_cast<int16_t>(std::min<int>(rod.plus + rate, rod.plus2));
    if (in_pack && rod.plus == rod.plus2)
    {
        mpr("Your rod has recharged.");
        if (current_delay_type() == DELAY_REST)
            halt_running();
    }
    return true;
}

void handle_pending_banishment()
{
    if (!you.banished)
        return;
    // Cleared before the journey, so a further call made during it finds nothing pending. The name
    // of the banisher is needed by the call below and is cleared last.
    you.banished = false;
    // A player already in the Abyss stays put, and the request is dropped without a message.
    if (you.level_type != LEVEL_ABYSS)
    {
        mpr("You are cast into the Abyss!");
        more_prompt();
        banished(DNGN_ENTER_ABYSS, you.banished_by);
    }
    you.banished_by.clear();
}

// The clock counts down from 200; wandering monsters may arrive each time
// it reaches one of its three marks. A clock that lands on a mark has
// reached it: the ordinary 10-unit action steps from 200 exactly onto 150,
// 100 and 50, and a test that wanted the clock to pass below a mark in one
// step would never fire for it, so no wanderer would come at normal speed.
// Each mark is met at most once a period: an action that empties the clock
// runs the periodic effects instead, without the marks it skips.
void advance_periodic_clock(int time_taken)
{
    const int before = you.periodic_countdown;
    if (before > time_taken)
    {
        const int after = before - time_taken;
        you.periodic_countdown = static_cast<uint8_t>(after);
        // One long action can pass several marks, each with its own arrivals: 110 units from 200
        // leave 90, which passes 150 and 100.
        for (int mark : {150, 100, 50})
            if (before > mark && after <= mark)
                spawn_random_monsters();
    }
    else
    {
        // Passes on the full time since the clock last stood at 200. With 30 left and an action of
        // 50, that is 50 - 30 + 200 = 220. The overshoot is included here, so the clock restarts
        // at a full 200.
        periodic_player_effects(time_taken - before + 200);
        you.periodic_countdown = 200;
        handle_pending_banishment();
    }
}

// Regeneration keeps its accumulator in an int while the hundreds are taken
// away, so a fast rate cannot wrap the stored byte.
static void regenerate_hit_points()
{
    if (you.hp >= you.hp_max || you.disease > 0 || you.duration[DUR_DEATHS_DOOR] > 0)
        return;
    // The rate is in hundredths of a hit point per turn: a fraction of 80 and a rate of 250 make
    // 330, which heals 3 and keeps 30.
    int tmp = you.hp_regen_fraction + player_regeneration_rate();
    while (tmp > 99)
    {
        player_inc_hp(1, false);
        tmp -= 100;
    }
    WORLD_ASSERT(tmp >= 0 && tmp < 100, "tmp >= 0 && tmp < 100");
    you.hp_regen_fraction = static_cast<uint8_t>(tmp);
}

static void regenerate_magic_points()
{
    if (you.mp >= you.mp_max)
        return;
    // A maximum of 20 gives 7 + 10 = 17 hundredths a turn, so about six turns for a point.
    int tmp = you.mp_regen_fraction + 7 + you.mp_max / 2;
    while (tmp > 99)
    {
        player_inc_mp(1, false);
        tmp -= 100;
    }
    WORLD_ASSERT(tmp >= 0 && tmp < 100, "tmp >= 0 && tmp < 100");
    you.mp_regen_fraction = static_cast<uint8_t>(tmp);
}

// At most one rod gains charge in a turn. The wielded rod goes first; if it gains nothing, the
// rest of the pack is tried in slot order until one does.
static void recharge_rods()
{
    item_record* wielded = you.slot_item(EQ_WEAPON);
    if (wielded && recharge_rod(*wielded, true))
        return;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        item_record& item = you.inv[slot];
        if (&item == wielded || !is_valid_item(item))
            continue;
        // The roll comes before the rod test, so items that are not rods use up a random number
        // too. Swapping the two would change the turn's random sequence.
        if (one_chance_in(3) && recharge_rod(item, false))
            return;
    }
}

// Nutrition of 500 or less brings a 1 in 40 chance of fainting each turn, and 100 or less brings
// death; both can happen in the same turn.
static void handle_starvation()
{
    if (you.is_undead == US_FULLY_UNDEAD || you.nutrition > 500)
        return;
    if (!you.cannot_act() && one_chance_in(40))
    {
        mpr("You lose consciousness!", MSGCH_FOOD);
        halt_running();
        you.duration[DUR_PARALYSIS] = std::min(13, you.duration[DUR_PARALYSIS] + random2(8) + 5);
    }
    if (you.nutrition <= 100)
    {
        mpr("You have starved to death.", MSGCH_FOOD);
        damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_STARVATION, "", true);
    }
}

// Durations and regeneration advance once per call, whatever the action took, while elapsed time
// and the periodic clock move on by you.time_taken.
void world_turn()
{
    yorel_state.clear_monster_acting();
    if (!yorel_state.arena)
    {
        you.turn_is_over = true;
        process_pending_god_monsters();
        yorel_state.clear_god_acting();
    }

    // A tutorial hint's label and cursor point at what the player saw when
    // it was given; once the world moves on they would point at a cell the
    // monster or item may have left.
    if (options.tutorial.events_left > 0)
    {
        vezaz_framework.clear_view_tags(VIEW_TAG_MARKER);
        vezaz_framework.set_dungeon_cursor(VIEW_CURSOR_MARK, NO_CURSOR);
    }

    // A count of -1 keeps both counters still; otherwise they stop at INT_MAX, since going past it
    // would overflow.
    if (you.num_turns != -1)
    {
        if (you.num_turns < INT_MAX)
            ++you.num_turns;
        if (env.turns_on_level < INT_MAX)
            ++env.turns_on_level;
        redraw_turn_counter();
    }

    // Done before the traps and surroundings are handled, so that those steps work on the level
    // the player ends up on.
    handle_pending_banishment();

    for (int i = 0; i < MAX_TRAPS; ++i)
    {
        const trap_record& trap = env.trap[i];
        if (trap.type != TRAP_SHAFT)
            continue;
        WORLD_ASSERT(in_bounds(trap.pos), "in_bounds(trap.pos)");
        handle_items_on_shaft(trap.pos, true);
    }

    if (env.sanctuary_time > 0)
        shrink_sanctuary();

    environment_turn_effects();

    // The skill is a chance in 50, so a level of 10 searches on one turn in five.
    if (!you.cannot_act() && !player_mutation_degree(MUT_BLURRY_VISION)
        && x_in_y_chance(you.skills[SK_TRAPS_DOORS], 50))
        search_for_hidden_features(false);

    // Taken before the durations run, so one that ends later this turn does not alter the value.
    if (!yorel_state.arena)
        turn_stealth = player_stealth();

    const item_record* wielded = you.slot_item(EQ_WEAPON);
    if (wielded && you.wield_effect != 0)
        noisy_weapon_speech();

    if (!yorel_state.arena)
    {
        if (one_chance_in(10))
        {
            const int level = player_teleportitis_chance();
            // A level of 5 gives 1 in 20 on top of the 1 in 10 above, or once in 200 turns.
            // Testing for a level above 0 first avoids a division by zero, and the minimum of 1
            // covers levels over 100, where the division gives 0.
            if (level > 0 && one_chance_in(std::max(1, 100 / level)))
                teleport_immediately(true, false);
            else if (you.level_type == LEVEL_ABYSS && one_chance_in(30))
                teleport_immediately(false, true);
        }
        // Looked up after the teleport checks, so the cloud is the one at the player's present
        // position.
        if (env.cgrid(you.pos()) != NO_CLOUD)
            affect_player_by_cloud();
    }

    // Uses the value from before this turn's countdown: 20 gives 11, and the figure shrinks as the
    // duration runs down.
    if (you.level_type == LEVEL_DUNGEON && you.duration[DUR_TELEPATHY] > 0)
        cast_detect_creatures(you.duration[DUR_TELEPATHY] / 2 + 1, true);

    if (player_wearing_amulet(AMU_THE_GOURMAND))
    {
        // Builds up by a point every other turn on average, so reaching 200 takes about 400 turns.
        // A turn without the amulet loses all of it.
        if (you.duration[DUR_GOURMAND] < 200 && coinflip())
            ++you.duration[DUR_GOURMAND];
    }
    else
        you.duration[DUR_GOURMAND] = 0;

    run_durations();

    const int hunger = player_hunger_rate();
    if (hunger > 0 && you.nutrition > 39)
        spend_nutrition(hunger, true);

    regenerate_hit_points();
    regenerate_magic_points();
    recharge_rods();

    redraw_dungeon_view(true, true);
    update_stash_tracking();
    run_monster_turns();
    // A banishment flagged during the monsters' turns takes effect before time is added and the
    // clouds are handled.
    handle_pending_banishment();

    WORLD_ASSERT(you.time_taken >= 0, "you.time_taken >= 0");
    // Compared by subtraction, because adding first could already pass the largest double.
    WORLD_ASSERT(DBL_MAX - you.elapsed_time > you.time_taken,
               "DBL_MAX - you.elapsed_time > you.time_taken");
    you.elapsed_time += you.time_taken;

    advance_periodic_clock(you.time_taken);

    manage_clouds();
    // The ring of flames has no row in the duration tables; its turn is handled here, after the
    // clouds.
    if (you.duration[DUR_FIRE_SHIELD] > 0)
        manage_ring_of_flames();

    handle_starvation();

    redraw_dungeon_view(true, false);

    // A player who cannot act gives no command before the next turn, so the messages are held here
    // to be read.
    if (you.cannot_act() && messages_in_window())
        more_prompt();
}
