// The activation frame of an ability and the effects of the species,
// mutation, equipment and form abilities; the god powers run in the same
// frame through abl-show-god.
#include "magic/abl-show-activate.h"

#include <string>

#include "actions/player_rules.h"
#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "combat/zap.h"
#include "dungeon_rules/magic_mapping.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/potion.h"
#include "items/itemprop.h"
#include "magic/abl-show-god.h"
#include "magic/abl-show.h"
#include "magic/holy_word_torment.h"
#include "magic/raise_dead.h"
#include "magic/recharge.h"
#include "magic/spells1.h"
#include "magic/spells3.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-cast.h"
#include "magic/spl-clouds.h"
#include "magic/spl-self-enchant.h"
#include "magic/spl-summon-demons.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/stock_messages.h"
#include "player/transform.h"
#include "player_rules/hunger_changes.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_losses.h"
#include "player_rules/skills.h"
#include "player_rules/transformation.h"
#include "religion/piety.h"
#include "world/branch.h"

REVISION("$Rev: 10534 $");

constexpr int BEHAVIOUR_FRIENDLY = 9;
constexpr int ALL_STATS = 4;

// The -2 for other abilities is not positive, so aim_ability would leave the beam's range as it
// was. Spit poison is not in this table; spit_poison passes its own range.
int breath_range(int ability)
{
    switch (ability)
    {
    case ABIL_BREATHE_FIRE:
    case ABIL_BREATHE_FROST:
        return 6;
    case ABIL_BREATHE_POISON_GAS:
    case ABIL_BREATHE_STEAM:
        return 7;
    case ABIL_BREATHE_LIGHTNING:
    case ABIL_SPIT_ACID:
    case ABIL_BREATHE_POWER:
        return 8;
    case ABIL_BREATHE_STICKY_FLAME:
        return 5;
    default:
        return -2;
    }
}

static int mut(int mutation) { return player_mutation_degree(mutation); }

// ---------------------------------------------------------------------------
// The checks.

// Abilities that need neither food nor a full enough stomach.
static bool skips_hunger_check(int ability)
{
    // Lifts only the two hunger tests in ability_may_be_used. Berserk and evoked invisibility
    // still look at hunger_state in ability_check, whoever uses them.
    return species_lives_on_blood(you.species) || is_free_action(ability)
           || ability == ABIL_BAT_FORM;
}

static bool stats_lowered()
{
    // One stat below its maximum is enough.
    return you.stat_str < you.stat_str_max || you.stat_int < you.stat_int_max
           || you.stat_dex < you.stat_dex_max;
}

// The ability's own check; false after saying why.
static bool ability_check(int ability)
{
    switch (ability)
    {
    case ABIL_SPIT_POISON:
    case ABIL_BREATHE_FIRE:
    case ABIL_BREATHE_FROST:
    case ABIL_BREATHE_POISON_GAS:
    case ABIL_BREATHE_LIGHTNING:
    case ABIL_BREATHE_POWER:
    case ABIL_BREATHE_STICKY_FLAME:
    case ABIL_BREATHE_STEAM:
        // Spitting poison and breathing share this one timer, so using either blocks both until it
        // runs out. ABIL_SPIT_ACID is not in the list and passes through the default case even
        // while the timer runs.
        if (you.duration[DUR_BREATH_WEAPON])
        {
            stock_message(STOCK_CANNOT_YET);
            return false;
        }
        return true;
    case ABIL_SENSE_SURROUNDINGS:
        // A mapping mutation of degree 3 works on any level. Lower degrees are refused in
        // Pandemonium and where the level forbids mapping, and a refusal here costs no turn.
        if (mut(MUT_MAPPING) > 2 || (you.level_type != LEVEL_PANDEMONIUM && level_allows_mapping()))
        {
            return true;
        }
        mpr("You feel momentarily disoriented.");
        return false;
    case ABIL_EVOKE_BERSERK_RAGE:
    case ABIL_BERSERK:
        if (you.hunger_state <= HUNGER_HUNGRY)
        {
            mpr("You're too hungry to berserk.");
            return false;
        }
        // The weapon confirmation comes second, so the player is not asked about a rage that would
        // be refused anyway.
        return player_can_go_berserk(true) && confirm_berserk_weapon();
    case ABIL_TORMENT:
        if (you.is_undead != US_LIVING)
        {
            mpr("The unliving cannot use this ability.");
            return false;
        }
        return true;
    case ABIL_FLY_II:
        // Exhaustion and burden stop ABIL_FLY_II only; ABIL_FLY takes the default case and passes.
        if (you.duration[DUR_EXHAUSTED])
        {
            mpr("You're too exhausted to fly.");
            return false;
        }
        if (you.burden_state != 0)
        {
            mpr("You're carrying too much weight to fly.");
            return false;
        }
        return true;
    case ABIL_SELF_RESTORATION:
    case ABIL_RESTORATION:
        // Rotted hit points alone are reason enough for ABIL_RESTORATION, while
        // ABIL_SELF_RESTORATION needs a lowered stat.
        if (stats_lowered() || (ability == ABIL_RESTORATION && player_rotted_hp() > 0))
            return true;
        mprf_channel(MSGCH_PLAIN, "You don't need to restore your stats%s!",
                     ability == ABIL_RESTORATION ? " or hit points" : "");
        return false;
    case ABIL_EVOKE_INVISIBILITY:
        if (you.hunger_state <= HUNGER_HUNGRY)
        {
            mpr("You're too hungry to turn invisible.");
            return false;
        }
        return true;
    default:
        // Abilities without a case of their own pass, except god powers, which god_power_check
        // decides.
        return !is_god_power(ability) || god_power_check(ability);
    }
}

// Steps 1 to 7: false after saying why (nothing is paid, no time passes).
static bool ability_may_be_used(const talent& tal, const ability_def& row)
{
    const int ability = tal.which;
    // Strength 6 passes and 5 is refused.
    if (ability == ABIL_BAT_FORM && you.stat_str <= 5)
    {
        mpr("You lack the strength for this transformation.", MSGCH_WARN);
        return false;
    }
    // Applies only when the form being ended is the bat; the other forms end whatever the
    // dexterity.
    if (ability == ABIL_END_TRANSFORMATION && you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT
        && you.stat_dex <= 5)
    {
        mpr("Turning back with such low dexterity would be fatal!", MSGCH_WARN);
        more_prompt();
        return false;
    }
    // Tested ahead of hunger and magic points so that its refusal comes first. ability_check asks
    // again later, together with the weapon confirmation.
    if ((ability == ABIL_EVOKE_BERSERK_RAGE || ability == ABIL_BERSERK)
        && !player_can_go_berserk(true))
    {
        return false;
    }

    const bool hunger_matters = !skips_hunger_check(ability);
    if (hunger_matters && you.hunger_state == HUNGER_STARVING)
    {
        mpr("You're too hungry.");
        return false;
    }
    // A row without a magic cost skips the test. The last argument is false for
    // ABFLAG_PERMANENT_MP rows, whose payment in pay_ability_costs also drains base magic points.
    if (row.mp_cost > 0
        && !player_has_enough_mp(row.mp_cost, false, !(row.flags & ABFLAG_PERMANENT_MP)))
    {
        return false;
    }
    if (!player_has_enough_hp(row.hp_cost, false))
        return false;
    // Twice the base cost is held back because pay_ability_costs charges the base plus a random
    // extra. With a food cost of 50, nutrition 251 passes and 250 is refused.
    if (hunger_matters && you.nutrition - 2 * row.food_cost < 151)
    {
        mpr("You're too hungry.");
        return false;
    }
    // Comes last because it may put a question to the player, which should happen only once the
    // general costs are known to be affordable.
    return ability_check(ability);
}

// ---------------------------------------------------------------------------
// The effects.

bool aim_ability(beam& bolt, target_choice& spelld, int range)
{
    // The range travels in the beam, as spell_direction gets 0 for its own range argument. A range
    // of 0 or less leaves the beam's value alone. The aimed beam is then what the caller fires.
    if (range > 0)
        bolt.range = range;
    return spell_direction(spelld, bolt, RESTRICT_NONE, TARG_ENEMY, 0, true, true, false, nullptr,
                           false);
}

// Aims and fires a zap with its tracer; false when aiming was cancelled or
// the player declined the tracer's warning.
static bool aimed_zap(beam& bolt, target_choice& spelld, int range, int zap, int power,
                      const char* message)
{
    return aim_ability(bolt, spelld, range) && zap_bolt(zap, power, bolt, true, message);
}

// The wait shortens with experience. At level 10 it is 3 to 6 plus 0 to 9, so 3 to 15 in all, and
// steam halves that to 1 to 7. The minimum of 3 keeps the halved value above 0.
static void set_breath_timer(int ability)
{
    const int xl = you.experience_level;
    int timer = 3 + random2(4);
    timer += random2(30 - xl) / 2;
    if (ability == ABIL_BREATHE_STEAM)
        timer /= 2;
    you.duration[DUR_BREATH_WEAPON] = timer;
}

// Every breath that sets the timer shares the ending below: the case only aims and fires, and the
// result decides whether the timer starts. A cancelled breath leaves the timer alone and costs
// nothing.
static ability_effect_result breath_effect(int ability, beam& bolt, target_choice& spelld)
{
    const int xl = you.experience_level;
    const int range = breath_range(ability);
    bool fired = false;
    switch (ability)
    {
    case ABIL_BREATHE_FIRE:
    {
        // At level 10 with one degree of the mutation the power is 14 and the message ends in a
        // full stop; dragon form raises it to 26 and the message ends in an exclamation mark.
        int power = xl + 4 * mut(MUT_BREATHE_FLAMES);
        if (you.attribute[ATTR_CURRENT_FORM] == TRAN_DRAGON)
            power += 12;
        char message[200];
        snprintf(message, sizeof(message), "You breathe fire%c", power < 15 ? '.' : '!');
        fired = aimed_zap(bolt, spelld, range, ZAP_FIERY_BREATH, power, message);
        break;
    }
    case ABIL_BREATHE_FROST:
        fired = aimed_zap(bolt, spelld, range, ZAP_FREEZING_BREATH, xl,
                          "You exhale a wave of freezing cold.");
        break;
    case ABIL_BREATHE_POISON_GAS:
        fired =
            aimed_zap(bolt, spelld, range, ZAP_POISON_GAS, xl, "You exhale a blast of poison gas.");
        break;
    case ABIL_BREATHE_LIGHTNING:
        fired = aimed_zap(bolt, spelld, range, ZAP_BOLT_OF_LIGHTNING, 2 * xl,
                          "You spit a bolt of lightning.");
        break;
    case ABIL_SPIT_ACID:
        // Acid is spat, not breathed: no timer.
        return aimed_zap(bolt, spelld, range, ZAP_ACID, xl, "You spit acid.")
                   ? ABILITY_EFFECT_DONE
                   : ABILITY_EFFECT_CANCELLED;
    case ABIL_BREATHE_POWER:
        fired = aimed_zap(bolt, spelld, range, ZAP_BOLT_OF_ENERGY, xl,
                          "You spit a bolt of incandescent energy.");
        break;
    case ABIL_BREATHE_STICKY_FLAME:
        fired = aimed_zap(bolt, spelld, range, ZAP_STICKY_FLAME, xl,
                          "You spit a glob of burning liquid.");
        break;
    case ABIL_BREATHE_STEAM:
        fired = aimed_zap(bolt, spelld, range, ZAP_BALL_OF_STEAM, xl,
                          "You exhale a blast of scalding steam.");
        break;
    default:
        return ABILITY_EFFECT_CANCELLED;
    }
    // This test must stay ahead of the timer, or cancelling the aim would still block the next
    // breath.
    if (!fired)
        return ABILITY_EFFECT_CANCELLED;
    set_breath_timer(ability);
    return ABILITY_EFFECT_DONE;
}

// Does by hand what aimed_zap does in one call. A level 10 naga with one degree of the mutation
// spits at power 10 + 5 + 10 = 25.
static ability_effect_result spit_poison(beam& bolt, target_choice& spelld)
{
    if (!aim_ability(bolt, spelld, 6))
        return ABILITY_EFFECT_CANCELLED;
    const int power =
        you.experience_level + 5 * mut(MUT_SPIT_POISON) + (you.species == SP_NAGA ? 10 : 0);
    // The tracer runs here, so zap_bolt below is told not to trace; otherwise the path would be
    // traced twice.
    if (!player_tracer(ZAP_SPLASH_OF_POISON, power, bolt, 0))
        return ABILITY_EFFECT_CANCELLED;
    zap_bolt(ZAP_SPLASH_OF_POISON, power, bolt, false, nullptr);
    // 3 to 7, without the level term that set_breath_timer adds.
    you.duration[DUR_BREATH_WEAPON] = 3 + random2(5);
    return ABILITY_EFFECT_DONE;
}

// At level 10 with two degrees of the mutation, the reach is two dice of 30 plus 3, and the
// proportion is two dice of 10 plus 40. The evoked form uses the Evocations skill and ignores the
// mutation. The caller reports the ability as done even when nothing is sensed, so the costs are
// still paid.
static void sense_surroundings(bool evoked)
{
    const int level = evoked ? you.skills[SK_EVOCATIONS] : you.experience_level;
    const int proportion = roll_dice(2, level);
    const int reach = level + (evoked ? 0 : 10 * mut(MUT_MAPPING));
    if (magic_mapping(roll_dice(2, reach) + 3, proportion + 40, true, false))
        mpr("You sense your surroundings.");
    else
        mpr("You feel momentarily disoriented.");
}

static void teleport_effect()
{
    // Only the third degree teleports at once; lower degrees, and evokers without the mutation,
    // toggle the delayed teleport.
    if (mut(MUT_TELEPORT_AT_WILL) == 3)
        teleport_immediately(true, true);
    else
        toggle_delayed_teleport();
}

static ability_effect_result release_delayed_fireball(beam& bolt, target_choice& spelld)
{
    // The power is that of the delayed spell, but the range is looked up for the ordinary fireball
    // that is actually thrown.
    const int power = spell_power_of(SPELL_DELAYED_FIREBALL, true, false);
    const int range = spell_range(SPELL_FIREBALL, power);
    if (!spell_direction(spelld, bolt, RESTRICT_NONE, TARG_ENEMY, range, true, true, false, nullptr,
                         false))
    {
        return ABILITY_EFFECT_CANCELLED;
    }
    // Set after aiming, since this call hands the range to spell_direction as an argument instead
    // of through the beam as aim_ability does.
    bolt.range = range;
    if (!cast_fireball(power, bolt))
        return ABILITY_EFFECT_CANCELLED;
    // The stored fireball is used up only once it has been cast; both cancelled paths above keep
    // it for later.
    you.attribute[ATTR_DELAYED_FIREBALL] = 0;
    return ABILITY_EFFECT_DONE;
}

static ability_effect_result self_restoration()
{
    mpr("You infuse your body with magical energy.");
    // Both restorations always run, and either one is enough to count as success. The rotted
    // amount is read before the second so that the two values can be compared.
    const bool stats = restore_stats_effect(ALL_STATS, 0, false, MSGCH_PLAIN);
    const int rotted_before = player_rotted_hp();
    player_restore_rotted_hp(100);
    // With no stat restored and no less rot than before, the use counts as cancelled and nothing
    // is paid, although the opening message has already appeared.
    if (!stats && player_rotted_hp() >= rotted_before)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return ABILITY_EFFECT_CANCELLED;
    }
    return ABILITY_EFFECT_DONE;
}

// Step 9 for the species, mutation, equipment and form abilities.
static ability_effect_result ability_effect(int ability, beam& bolt, target_choice& spelld)
{
    // The result decides payment: activate_ability charges the row's costs only for
    // ABILITY_EFFECT_DONE. Effects that cannot be called off return it unconditionally, while
    // aimed ones pass on a cancelled aim. Evoked abilities practise Evocations after their effect.
    const int xl = you.experience_level;
    const int evo = you.skills[SK_EVOCATIONS];
    const auto done_if = [](bool done)
    { return done ? ABILITY_EFFECT_DONE : ABILITY_EFFECT_CANCELLED; };

    switch (ability)
    {
    case ABIL_SPIT_POISON:
        return spit_poison(bolt, spelld);
    case ABIL_BREATHE_FIRE:
    case ABIL_BREATHE_FROST:
    case ABIL_BREATHE_POISON_GAS:
    case ABIL_BREATHE_LIGHTNING:
    case ABIL_SPIT_ACID:
    case ABIL_BREATHE_POWER:
    case ABIL_BREATHE_STICKY_FLAME:
    case ABIL_BREATHE_STEAM:
        return breath_effect(ability, bolt, spelld);

    case ABIL_SENSE_SURROUNDINGS:
        sense_surroundings(false);
        return ABILITY_EFFECT_DONE;
    case ABIL_EVOKE_SENSE_SURROUNDINGS:
        sense_surroundings(true);
        practise_skill(SK_EVOCATIONS, 1);
        return ABILITY_EFFECT_DONE;
    case ABIL_TELEPORTATION:
        teleport_effect();
        return ABILITY_EFFECT_DONE;
    case ABIL_EVOKE_TELEPORTATION:
        teleport_effect();
        practise_skill(SK_EVOCATIONS, 1);
        return ABILITY_EFFECT_DONE;
    case ABIL_BLINK:
        blink_randomly(true, false);
        return ABILITY_EFFECT_DONE;
    case ABIL_EVOKE_BLINK:
        blink_randomly(true, false);
        practise_skill(SK_EVOCATIONS, 1);
        return ABILITY_EFFECT_DONE;
    case ABIL_EVOKE_BERSERK_RAGE:
        // A rage that doesn't start gives no practice, but the ability still counts as done and is
        // paid for.
        if (player_go_berserk(true))
            practise_skill(SK_EVOCATIONS, 1);
        return ABILITY_EFFECT_DONE;

    case ABIL_FLY:
        // Twice the time that ABIL_FLY_II gives: 60 against 30 at level 15, the first level to
        // show the extra message.
        levitate_player(4 * xl);
        if (xl > 14)
            mpr("You feel very comfortable in the air.");
        return ABILITY_EFFECT_DONE;
    case ABIL_FLY_II:
        levitate_player(2 * xl);
        return ABILITY_EFFECT_DONE;

    case ABIL_SUMMON_MINOR_DEMON:
        summon_lesser_demon(4 * xl, GOD_NO_GOD, 0);
        return ABILITY_EFFECT_DONE;
    case ABIL_SUMMON_DEMON:
        summon_common_demon(4 * xl, GOD_NO_GOD, 0);
        return ABILITY_EFFECT_DONE;
    case ABIL_HELLFIRE:
        // Only an aborted cast is free; any other outcome of the spell is charged.
        return done_if(perform_spell(SPELL_HELLFIRE, xl + 20, false) != CAST_ABORT);
    case ABIL_TORMENT:
        torment_area(-1, you.pos());
        return ABILITY_EFFECT_DONE;
    case ABIL_RAISE_DEAD:
        raise_corpses_around(&you, BEHAVIOUR_FRIENDLY, MHITYOU, GOD_NO_GOD, true);
        return ABILITY_EFFECT_DONE;
    case ABIL_CONTROL_DEMON:
        return done_if(aimed_zap(bolt, spelld, 8, ZAP_ENSLAVE_DEMON, 5 * xl, nullptr));
    case ABIL_CHANNELING:
        mpr("You channel some magical energy.");
        player_inc_mp(1 + random2(5));
        return ABILITY_EFFECT_DONE;
    case ABIL_THROW_FLAME:
        return done_if(aimed_zap(bolt, spelld, 7, ZAP_PUFF_OF_FLAME, 3 * xl, nullptr));
    case ABIL_THROW_FROST:
        return done_if(aimed_zap(bolt, spelld, 8, ZAP_PUFF_OF_FROST, 3 * xl, nullptr));
    case ABIL_BOLT_OF_DRAINING:
        return done_if(aimed_zap(bolt, spelld, 6, ZAP_BOLT_OF_NEGATIVE_ENERGY, 6 * xl, nullptr));

    case ABIL_RELEASE_DELAYED_FIREBALL:
        return release_delayed_fireball(bolt, spelld);
    case ABIL_SELF_RESTORATION:
        return self_restoration();
    case ABIL_DEVICE_RECHARGING:
        return done_if(recharge_item(-1));

    case ABIL_EVOKE_INVISIBILITY:
        apply_potion(POT_INVISIBILITY, 2 * evo + 5, false, true);
        // Each use adds 1 to 3 contamination on top of the potion effect, whose power is 25 at
        // Evocations 10.
        magic_contamination(1 + random2(3), true, false);
        practise_skill(SK_EVOCATIONS, 1);
        return ABILITY_EFFECT_DONE;
    case ABIL_TURN_VISIBLE:
        mpr("You feel less transparent.");
        // Cut to 1 rather than cleared, so the invisibility is not ended here but left to run out.
        // Levitation below is stopped in the same way.
        you.duration[DUR_INVIS] = 1;
        return ABILITY_EFFECT_DONE;
    case ABIL_EVOKE_LEVITATION:
        apply_potion(POT_LEVITATION, 2 * evo + 30, false, true);
        practise_skill(SK_EVOCATIONS, 1);
        return ABILITY_EFFECT_DONE;
    case ABIL_STOP_LEVITATING:
        mpr("You feel heavy.");
        you.duration[DUR_LEVITATION] = 1;
        return ABILITY_EFFECT_DONE;
    case ABIL_END_TRANSFORMATION:
        // The form ends as the duration runs out.
        mpr("You feel almost normal.");
        you.duration[DUR_TRANSFORMATION] = 2;
        return ABILITY_EFFECT_DONE;
    case ABIL_BAT_FORM:
        if (transform_player(100, TRAN_BAT, false))
            return ABILITY_EFFECT_DONE;
        // A failed change is free, and a repeated command must stop here or it would try the same
        // change again.
        stop_repetition_no_turn(yorel_state);
        return ABILITY_EFFECT_CANCELLED;

    case ABIL_NON_ABILITY:
        mpr("Sorry, you can't do that.");
        return ABILITY_EFFECT_DONE;
    default:
        // God powers share this frame, so their result is charged by the same rule.
        if (is_god_power(ability))
            return god_power_effect(ability, bolt, spelld);
        // Abilities that are never offered have no effect.
        return ABILITY_EFFECT_DONE;
    }
}

// ---------------------------------------------------------------------------
// The frame.

// Step 10: the turn, then the draws (food before piety), then MP, HP, food
// and piety.
static void pay_ability_costs(const ability_def& row)
{
    // ABFLAG_INSTANT spares only the turn; every other cost is still charged.
    if (!(row.flags & ABFLAG_INSTANT))
        you.turn_is_over = true;

    // The base cost is the minimum, with a random part below it added: a food cost of 50 takes at
    // least 50 and less than 100, which is why ability_may_be_used asks for twice the base.
    const int food = row.food_cost + random2avg(row.food_cost, 2);
    const int piety = roll_piety_cost(row.piety);

    if (row.mp_cost > 0)
    {
        player_dec_mp(row.mp_cost);
        // One point of the base goes as well, on top of the ordinary cost; hit points below work
        // the same way with their maximum.
        if (row.flags & ABFLAG_PERMANENT_MP)
            player_drain_base_mp(1);
    }
    if (row.hp_cost > 0)
    {
        player_dec_hp(row.hp_cost, false);
        if (row.flags & ABFLAG_PERMANENT_HP)
            player_rot_max_hp(1);
    }
    if (food != 0)
        spend_nutrition(food, false, true);
    if (piety != 0)
        lose_piety(piety);
}

// There are four ways out. A refusal and a cancelled effect take no turn here and cost nothing, a
// failed roll takes the turn but none of the costs, and a finished effect pays everything. Only
// the last returns true.
bool activate_ability(const talent& tal)
{
    const ability_def& row = get_ability_def(tal.which);
    beam bolt;
    target_choice spelld;

    if (!ability_may_be_used(tal, row))
    {
        stop_repetition_no_turn(yorel_state);
        return false;
    }

    // The average of three draws gathers around 50, so low failure values matter far less than
    // their number suggests: 10 fails in well under one use in a hundred, 50 in about half. A
    // value of 0 cannot fail.
    if (random2avg(100, 3) < tal.fail)
    {
        mpr("You fail to use your ability.");
        you.turn_is_over = true;
        return false;
    }

    if (ability_effect(tal.which, bolt, spelld) != ABILITY_EFFECT_DONE)
        return false;

    // Paid after the effect, so the effect works with the magic, hit points and nutrition the
    // player had before paying.
    pay_ability_costs(row);
    return true;
}
