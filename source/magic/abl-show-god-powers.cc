/*
 * Carries out the powers of several gods. Each power function finds the ability by its number,
 * runs the effect and answers done or cancelled; an ability it does not know comes back as
 * cancelled. Aimed powers work on the caller's beam and target choice, which the aim must fill in
 * before the zap uses them. Practice comes last, after every exit that cancels, so a cancelled
 * power trains nothing. Strength is mostly a multiple of the Invocations skill, and the amount of
 * practice is usually drawn at random.
 */
#include "magic/abl-show-god-powers.h"

#include <string>

#include "actions/delay.h"
#include "actions/target_choice.h"
#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "combat/ouch.h"
#include "combat/zap.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/deck_commands.h"
#include "magic/abl-show-activate.h"
#include "magic/abl-show-table.h"
#include "magic/raise_dead.h"
#include "magic/sanctuary.h"
#include "magic/smiting.h"
#include "magic/spells1-drain.h"
#include "magic/spells1-healing.h"
#include "magic/spells1-restore.h"
#include "magic/spells1.h"
#include "magic/spells3.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-summon-demons.h"
#include "magic/spl-util-area.h"
#include "magic/spl-util.h"
#include "magic/spl-wards.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_spells.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player_rules/skills.h"
#include "religion/sacrifice.h"

REVISION("$Rev: 10646 $");

// Raised and summoned servants answer to the player.
constexpr int BEHAVIOUR_FRIENDLY = 9;
constexpr int ALL_STATS = 4;
// The cleansing flame's source: the Shining One's power.
constexpr int CLEANSING_FLAME_SOURCE = -3;

// The stored skill level. Recite, Bend Space and Smiting take skill_with_low_boost instead, so the
// two are not interchangeable when a power's strength is changed.
static int invocations() { return you.skills[SK_INVOCATIONS]; }

void practise_invocations(int amount)
{
    if (amount > 0)
        practise_skill(SK_INVOCATIONS, amount);
}

// Suits an effect that answers yes or no and trains nothing. A power with practice needs an early
// return instead, so that a cancelled use skips it.
static ability_effect_result done_if(bool done)
{
    return done ? ABILITY_EFFECT_DONE : ABILITY_EFFECT_CANCELLED;
}

// Aims and fires the zap (with its tracer, no message) inside the god's own
// action, which is left again on every path, a cancelled aim included. True
// when it fired.
static bool zap_as_god(beam& bolt, target_choice& spelld, int range, int zap, int power)
{
    enter_player_god_action(yorel_state);
    // The && keeps a cancelled aim from firing. The outcome waits in a local because the god
    // action has to be left before returning; an early return here would leave it open.
    const bool fired =
        aim_ability(bolt, spelld, range) && zap_bolt(zap, power, bolt, true, nullptr);
    leave_player_god_action(yorel_state);
    return fired;
}

// ---------------------------------------------------------------------------
// Zin and the Shining One.

ability_effect_result zin_power(int ability)
{
    switch (ability)
    {
    case ABIL_RECITE:
    {
        // With 100 piety and a boosted skill of 10 the power is (20 + 20) / 2 = 20. The recital is
        // only queued here, so the practice is gained at its start and not at its end.
        const int power = (you.piety / 5 + 2 * skill_with_low_boost(SK_INVOCATIONS)) / 2;
        queue_delay(DELAY_RECITE, 3, power, you.hp);
        practise_invocations(2);
        return ABILITY_EFFECT_DONE;
    }
    case ABIL_VITALISATION:
        // Only the practice hangs on the effect's answer. The power counts as done either way, and
        // the same holds for Sanctuary below.
        if (zin_divine_stamina())
            practise_invocations(coinflip() ? 3 : 2);
        return ABILITY_EFFECT_DONE;
    case ABIL_SANCTUARY:
        if (cast_sanctuary())
            practise_invocations(5 + random2(8));
        return ABILITY_EFFECT_DONE;
    default:
        return ABILITY_EFFECT_CANCELLED;
    }
}

ability_effect_result shining_one_power(int ability)
{
    const int inv = invocations();
    switch (ability)
    {
    case ABIL_DIVINE_SHIELD:
        cast_divine_shield();
        practise_invocations(coinflip() ? 3 : 2);
        return ABILITY_EFFECT_DONE;
    case ABIL_CLEANSING_FLAME:
        // Multiplying before dividing keeps the sixths: skill 12 gives 10 + 84 / 6 = 24, while 7 /
        // 6 worked out first would be 1 and give 22.
        cleansing_flame(10 + (7 * inv) / 6, CLEANSING_FLAME_SOURCE, you.pos(), &you);
        practise_invocations(3 + random2(6));
        return ABILITY_EFFECT_DONE;
    case ABIL_SUMMON_DIVINE_WARRIOR:
        summon_holy_being(4 * inv, GOD_SHINING_ONE, 0, false, false, false);
        practise_invocations(8 + random2(10));
        return ABILITY_EFFECT_DONE;
    default:
        return ABILITY_EFFECT_CANCELLED;
    }
}

// ---------------------------------------------------------------------------
// Dovezizezavir and Deroverided.

ability_effect_result necromantic_power(int ability, beam& bolt, target_choice& spelld)
{
    const int inv = invocations();
    switch (ability)
    {
    case ABIL_RECALL_UNDEAD_SLAVES:
    case ABIL_RECALL_UNDEAD_SLAVES_II:
        // Both recall abilities share this effect. The argument picks the kind of ally: 1 here, 2
        // for the orcish followers in beogh_power.
        recall_allies(1);
        practise_invocations(1);
        return ABILITY_EFFECT_DONE;
    case ABIL_ENSLAVE_UNDEAD:
        // At skill 10 this zap has power 80, while the one for souls below has 40. Practice asks
        // only that the zap was fired, not what became of the target.
        if (!zap_as_god(bolt, spelld, 8, ZAP_ENSLAVE_UNDEAD, 8 * inv))
            return ABILITY_EFFECT_CANCELLED;
        practise_invocations(5 + random2(5));
        return ABILITY_EFFECT_DONE;
    case ABIL_ENSLAVE_SOUL:
        if (!zap_as_god(bolt, spelld, 8, ZAP_ENSLAVE_SOUL, 4 * inv))
            return ABILITY_EFFECT_CANCELLED;
        practise_invocations(8 + random2(10));
        return ABILITY_EFFECT_DONE;
    case ABIL_INVOKE_DEATH:
        summon_demon_type(MONS_REAPER, 3 * inv + 20, GOD_DOVEZIZEZAVIR, 0);
        practise_invocations(10 + random2(14));
        return ABILITY_EFFECT_DONE;
    case ABIL_ANIMATE_REMAINS:
        mpr("You attempt to give life to the dead...");
        // A negative answer only adds the message. The attempt still trains the skill and counts
        // as done, so it is paid for.
        if (raise_corpses_at(you.pos(), false, BEHAVIOUR_FRIENDLY, MHITYOU, GOD_DEROVERIDED, true,
                             false, nullptr)
            < 0)
        {
            mpr("There are no remains here to animate!");
        }
        practise_invocations(2 + random2(4));
        return ABILITY_EFFECT_DONE;
    case ABIL_ANIMATE_DEAD:
        mpr("You call on the dead to walk for you...");
        raise_corpses_around(&you, BEHAVIOUR_FRIENDLY, MHITYOU, GOD_DEROVERIDED, true);
        practise_invocations(2 + random2(4));
        return ABILITY_EFFECT_DONE;
    case ABIL_DRAIN_LIFE:
        drain_life(inv);
        practise_invocations(2 + random2(4));
        return ABILITY_EFFECT_DONE;
    default:
        return ABILITY_EFFECT_CANCELLED;
    }
}

// ---------------------------------------------------------------------------
// Makhleb.

struct destruction_zap
{
    // Must not exceed the tracer range the caller hands to destruction(), or the beam could reach
    // cells the tracer never looked at.
    int range;
    int zap;
    // Halves the rolled power for this entry alone, rounding down: 25 becomes 12.
    bool half_power;
};

// The longest range here, 13, is the tracer range makhleb_power passes for the minor power. A
// longer entry needs that number raised with it.
static const destruction_zap minor_destructions[] = {
    {7, ZAP_PUFF_OF_FLAME, false}, {8, ZAP_PAIN, false}, {5, ZAP_STONE_ARROW, false},
    {13, ZAP_ZAP, false},          {8, ZAP_ACID, true},
};

// The same bond holds here with 20, the range of the orb of electricity.
static const destruction_zap major_destructions[] = {
    {6, ZAP_BOLT_OF_FIRE, false},        {6, ZAP_FIREBALL, false},
    {10, ZAP_BOLT_OF_LIGHTNING, false},  {5, ZAP_STICKY_FLAME, false},
    {5, ZAP_IRON_BOLT, false},           {6, ZAP_BOLT_OF_NEGATIVE_ENERGY, false},
    {20, ZAP_ORB_OF_ELECTRICITY, false},
};

// Aims, checks the line of fire with a tracer of the given range and then
// lets loose one of the destructions, which may reach less far than the
// tracer looked. False when aiming was cancelled or the tracer declined.
template <size_t N>
static bool destruction(beam& bolt, target_choice& spelld, int power, int tracer_range,
                        const destruction_zap (&choices)[N])
{
    // The zap is not picked yet, so there is no range to set: 0 lets the beam keep the one it came
    // with.
    if (!aim_ability(bolt, spelld, 0))
        return false;
    if (!player_tracer(ZAP_DEBUGGING_RAY, power, bolt, tracer_range))
        return false;
    // Drawn only once the aim and the tracer have passed. N is taken from the table itself, so an
    // added entry joins the draw without a count to update.
    const destruction_zap& choice = choices[random2(static_cast<int>(N))];
    bolt.range = choice.range;
    // The false tells zap_bolt to run no tracer of its own, since the longer one above has already
    // been answered.
    zap_bolt(choice.zap, choice.half_power ? power / 2 : power, bolt, false, nullptr);
    return true;
}

ability_effect_result makhleb_power(int ability, beam& bolt, target_choice& spelld)
{
    const int inv = invocations();
    switch (ability)
    {
    case ABIL_MINOR_DESTRUCTION:
    {
        // Skill 10 gives 10 plus two draws of 0 to 10, so 10 to 30 with the middle values
        // likeliest.
        int power = inv;
        power += random2(inv + 1);
        power += random2(inv + 1);
        if (!destruction(bolt, spelld, power, 13, minor_destructions))
            return ABILITY_EFFECT_CANCELLED;
        practise_invocations(1);
        return ABILITY_EFFECT_DONE;
    }
    case ABIL_MAJOR_DESTRUCTION:
    {
        // The same two draws on a tripled base: skill 10 gives 30 to 50.
        int power = 3 * inv;
        power += random2(inv + 1);
        power += random2(inv + 1);
        if (!destruction(bolt, spelld, power, 20, major_destructions))
            return ABILITY_EFFECT_CANCELLED;
        practise_invocations(3 + random2(5));
        return ABILITY_EFFECT_DONE;
    }
    case ABIL_LESSER_SERVANT_OF_MAKHLEB:
        // Picks among five monster types numbered in a row from MONS_NEQOXEC, so those values have
        // to stay consecutive. The greater servants depend on the order after MONS_EXECUTIONER in
        // the same way.
        summon_demon_type(MONS_NEQOXEC + random2(5), 3 * inv + 20, GOD_MAKHLEB, 0);
        practise_invocations(2 + random2(3));
        return ABILITY_EFFECT_DONE;
    case ABIL_GREATER_SERVANT_OF_MAKHLEB:
        summon_demon_type(MONS_EXECUTIONER + random2(5), 3 * inv + 20, GOD_MAKHLEB, 0);
        practise_invocations(6 + random2(6));
        return ABILITY_EFFECT_DONE;
    default:
        return ABILITY_EFFECT_CANCELLED;
    }
}

// ---------------------------------------------------------------------------
// Vediredi.

// Healing the player's own cell, or a creature the player picks; the
// practice (base + random2(spread)) is drawn once the healing went through.
static ability_effect_result vediredi_healing(int amount, bool self, int base, int spread)
{
    const int result = self ? cast_healing(amount, true, you.pos(), false, HEAL_TARGET_BY_GOD)
                            : cast_healing(amount, true, coord_def(0, 0), true, TARG_HOSTILE);
    // Only a negative answer cancels; a result of 0 still counts as done and trains the skill.
    if (result < 0)
        return ABILITY_EFFECT_CANCELLED;
    practise_invocations(base + (spread > 0 ? random2(spread) : 0));
    return ABILITY_EFFECT_DONE;
}

ability_effect_result vediredi_power(int ability)
{
    const int inv = invocations();
    switch (ability)
    {
    case ABIL_LESSER_SELF_HEALING:
    case ABIL_LESSER_HEALING:
        // Skill 12 heals with 12 / 6 + 3 = 5 here and 12 / 3 + 10 = 14 in the greater form. The
        // spread of 0 skips the draw, so the lesser form trains by exactly 1, the greater by 3 to
        // 7.
        return vediredi_healing(inv / 6 + 3, ability == ABIL_LESSER_SELF_HEALING, 1, 0);
    case ABIL_GREATER_SELF_HEALING:
    case ABIL_GREATER_HEALING:
        return vediredi_healing(inv / 3 + 10, ability == ABIL_GREATER_SELF_HEALING, 3, 5);
    case ABIL_PURIFICATION:
        cast_purification();
        practise_invocations(2 + random2(3));
        return ABILITY_EFFECT_DONE;
    case ABIL_RESTORATION:
        restore_stats_effect(ALL_STATS, 0, false, MSGCH_PLAIN);
        player_restore_rotted_hp(100);
        practise_invocations(4 + random2(6));
        return ABILITY_EFFECT_DONE;
    case ABIL_DIVINE_VIGOUR:
        if (!divine_vigour())
            return ABILITY_EFFECT_CANCELLED;
        practise_invocations(6 + random2(10));
        return ABILITY_EFFECT_DONE;
    case ABIL_DESTROY_WEAPONS:
        return done_if(destroy_weapons_offering());
    default:
        return ABILITY_EFFECT_CANCELLED;
    }
}

// ---------------------------------------------------------------------------
// Lugonu.

int bend_space_square(const coord_def& where, int power, int, actor*)
{
    if (!in_bounds(where))
        return 0;
    monsters* mon = monster_at(where);
    if (!mon)
        return 0;
    // Comes before the resistance roll, so a monster that resists is annoyed all the same.
    // Friendly ones are left out.
    if (!monster_is_friendly(*mon))
        monster_event(*mon, MEV_ANNOY, MHITYOU, coord_def(), true);

    if (monster_resists_magic(*mon, 2 * power))
    {
        monster_message(*mon, std::string(" ") + monster_resist_verb(*mon) + ".");
        return 1;
    }

    // Power 24 gives 1 to 4 damage. The amount is drawn before the branches because the frog is
    // healed by the same number.
    const int damage = 1 + random2(power / 6);
    if (mon->type == MONS_BLINK_FROG)
        mon->heal(damage, false);
    else if (!monster_resists_magic(*mon, power))
    {
        // Reached when a second roll, against the plain power, also fails. Passing that roll saves
        // the monster from the damage but not from the blink below.
        mon->hurt(&you, damage, BEAM_MISSILE, true);
        // A monster killed by the damage must not go on to be blinked.
        if (!mon->alive())
            return 1;
    }
    mon->blink(false);
    return 1;
}

static void bend_space()
{
    const int power = skill_with_low_boost(SK_INVOCATIONS) + 4;
    // Needs a power of at least 11, which means a boosted skill of 7. At power 24 the draw is
    // sharp for 10 to 23, or 14 times in 24.
    const bool sharply = random2(power) > 9;
    mprf_channel(MSGCH_PLAIN, "Space bends %saround you!", sharply ? "sharply " : "");
    // Has to run before the player blinks, while you.pos() is still the cell where space bends.
    if (sharply)
        apply_area_around_square(bend_space_square, you.pos(), power, &you);
    blink_randomly(false, true);
    // This toll of 1 to 4 falls on the player whether or not space bent sharply.
    damage_player(roll_dice(1, 4), DEATH_SOURCE_NON_MONSTER, DEATH_WILD_MAGIC,
                  "a spatial distortion", true);
    practise_invocations(2 + random2(3));
}

static ability_effect_result banish(beam& bolt, target_choice& spelld)
{
    if (!aim_ability(bolt, spelld, 8))
        return ABILITY_EFFECT_CANCELLED;
    // The target is known only after the aim, so the test sits between aim and zap. Answering
    // cancelled keeps the mistake free of cost.
    if (spelld.target == you.pos())
    {
        mpr("You cannot banish yourself!");
        return ABILITY_EFFECT_CANCELLED;
    }
    if (!zap_bolt(ZAP_BANISHMENT, 8 * invocations() + 16, bolt, true, nullptr))
        return ABILITY_EFFECT_CANCELLED;
    practise_invocations(3 + random2(5));
    return ABILITY_EFFECT_DONE;
}

ability_effect_result lugonu_power(int ability, beam& bolt, target_choice& spelld)
{
    switch (ability)
    {
    case ABIL_BEND_SPACE:
        bend_space();
        return ABILITY_EFFECT_DONE;
    case ABIL_BANISH:
        return banish(bolt, spelld);
    default:
        return ABILITY_EFFECT_CANCELLED;
    }
}

// ---------------------------------------------------------------------------
// Rovirav Ezidi and Beogh.

ability_effect_result deck_power(int ability)
{
    struct deck_power_row
    {
        // Matched against the requested ability; the first row that fits is used.
        int ability;
        bool (*operation)();
        int base; // Evocations practice: base + random2(spread)
        int spread;
    };
    static const deck_power_row rows[] = {
        {ABIL_DRAW_ONE, choose_deck_and_draw, 1, 2}, {ABIL_PEEK_AT_TWO, deck_peek, 2, 2},
        {ABIL_TRIPLE_DRAW, deck_triple_draw, 3, 3},  {ABIL_MARK_FOUR, deck_mark, 4, 4},
        {ABIL_STACK_FIVE, deck_stack, 5, 5},
    };
    for (const deck_power_row& row : rows)
    {
        if (row.ability != ability)
            continue;
        // A deck operation that answers false ends the power before any practice. Otherwise a
        // single draw trains by 1 or 2 and stacking five by 5 to 9.
        if (!row.operation())
            return ABILITY_EFFECT_CANCELLED;
        practise_skill(SK_EVOCATIONS, row.base + random2(row.spread));
        return ABILITY_EFFECT_DONE;
    }
    return ABILITY_EFFECT_CANCELLED;
}

ability_effect_result beogh_power(int ability)
{
    switch (ability)
    {
    case ABIL_SMITING:
        // Only CAST_ABORT cancels. Any other result trains the skill and counts as done. A boosted
        // skill of 5 gives power 6 * 5 + 12 = 42.
        if (perform_spell(SPELL_SMITING, 6 * skill_with_low_boost(SK_INVOCATIONS) + 12, false)
            == CAST_ABORT)
        {
            return ABILITY_EFFECT_CANCELLED;
        }
        practise_invocations(coinflip() ? 3 : 2);
        return ABILITY_EFFECT_DONE;
    case ABIL_RECALL_ORCISH_FOLLOWERS:
        recall_allies(2);
        practise_invocations(1);
        return ABILITY_EFFECT_DONE;
    default:
        return ABILITY_EFFECT_CANCELLED;
    }
}
