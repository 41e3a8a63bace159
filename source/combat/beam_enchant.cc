// Enchantment beams meeting monsters: whether the effect can apply, the
// monster's magic resistance, every enchantment's effect and message, the
// mass enchantment of the monsters in view, and the small effects other
// code calls (paralysis, petrification, poison, sticky flame, a mimic
// giving itself away).
#include "combat/beam_enchant.h"

#include "combat/beam.h"

#include <algorithm>

#include "actions/interrupts.h"
#include "actions/target_choice.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_place.h"
#include "magic/sanctuary.h"
#include "magic/spells1-healing.h"
#include "magic/spells1.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_polymorph.h"
#include "monster_rules/mon_spells.h"
#include "monster_rules/mon_teleport.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player_rules/player_move.h"
#include "religion/conduct.h"
#include "religion/followers.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"

// Decides whether an enchantment takes hold of a monster and carries out its effect. A beam comes
// in through enchantment_hits_monster, which deals with provocation and conducts, then asks
// try_enchant_monster; that checks eligibility, then magic resistance, and then hands over to the
// switch on flavour in apply_enchantment_to_monster. The enchant_result coming back tells the
// caller whether a message is still owed, while the effects record what was noticed on the beam
// itself. enchant_visible_monsters works without a beam and makes its own checks in its own order.
// Poison, sticky flame and the mimic's reaction can be called on their own, and the mimic's
// reaction is also part of the beam path.
REVISION("$Rev: 10512 $");

// A magic resistance that nothing gets through.
static constexpr int MAGIC_IMMUNE = 5000;

// A false answer makes try_enchant_monster skip both the immunity test and the resistance roll.
// Two of the exempt flavours, soul and demon enslavement, have tests of their own inside their
// effects instead.
bool beam::is_resistible() const
{
    // Tested before the flavour, so a beam aimed at the feet is irresistible whatever it carries.
    if (aimed_at_feet)
        return false;
    switch (flavour)
    {
    case BEAM_HASTE:
    case BEAM_HEALING:
    case BEAM_INVISIBILITY:
    case BEAM_ENSLAVE_SOUL:
    case BEAM_DISPEL_UNDEAD:
    case BEAM_ENSLAVE_DEMON:
        return false;
    default:
        return true;
    }
}

// Asked before magic resistance, so a monster ruled out here is reported as unaffected and not as
// resisting. True does not promise success: confusion, for example, is still refused later for
// monsters that cannot be confused.
bool enchantment_can_affect(int flavour, const monsters& mon)
{
    const int holiness = monster_holiness(mon);
    switch (flavour)
    {
    case BEAM_POLYMORPH:
        return mon.can_mutate();
    case BEAM_DEGENERATION:
        return holiness == HOLINESS_NATURAL && mon.type != MONS_PULSATING_LUMP;
    case BEAM_ENSLAVE_UNDEAD:
        return holiness == HOLINESS_UNDEAD && mon.attitude != ATT_FRIENDLY;
    case BEAM_ENSLAVE_SOUL:
        return holiness == HOLINESS_NATURAL && mon.attitude != ATT_FRIENDLY;
    // Any value other than zero refuses the pain, a negative one included.
    case BEAM_PAIN:
        return mon.res_negative_energy() == 0;
    case BEAM_DISPEL_UNDEAD:
        return holiness == HOLINESS_UNDEAD;
    case BEAM_ENSLAVE_DEMON:
        return holiness == HOLINESS_DEMONIC && !monster_is_friendly(mon);
    // The wary enchantment blocks sleep, and so does any positive cold resistance.
    case BEAM_SLEEP:
        return holiness == HOLINESS_NATURAL && !has_enchantment(mon, ENCH_WARY)
               && mon.res_cold() <= 0;
    default:
        return true;
    }
}

// The order matters: eligibility, immunity, resistance roll, effect. The effects rely on it, since
// degeneration and undead enslavement do not check holiness again.
enchant_result beam::try_enchant_monster(monsters& mon)
{
    if (!enchantment_can_affect(flavour, mon))
        return ER_UNAFFECTED;
    if (is_resistible())
    {
        // Immunity is the exact value 5000. It is tested ahead of the roll so that the player
        // reads "is unaffected" and not "resists".
        if (monster_magic_resistance(mon) == MAGIC_IMMUNE)
            return ER_UNAFFECTED;
        if (monster_resists_magic(mon, effect_power))
            return ER_RESISTED;
    }
    return apply_enchantment_to_monster(*this, mon);
}

void beam::enchantment_hits_monster(monsters& mon)
{
    // A submerged monster is passed over entirely: no range is spent, no hook runs and nobody is
    // provoked.
    if (mon.submerged())
        return;

    conduct_trigger conducts[3];
    disable_conduct_triggers(conducts);
    bool offer_conversion = false;
    if (harms_monster(mon))
    {
        // Sanctuary, conducts and the conversion offer concern the player's own harmful beams;
        // another firer's harmful beam merely annoys the monster.
        if (is_players())
        {
            // The sanctuary ends if either side of the attack stands in it, the monster or the
            // player.
            if (env.sanctuary_time > 0
                && (cell_in_sanctuary(mon.pos()) || cell_in_sanctuary(you.pos())))
            {
                end_sanctuary(true);
            }
            record_attack_conducts(conducts, mon, you.can_see(&mon));
            // Whether the orc was asleep is noted here, before the event below tells it of the
            // attack and before the effect can change its state. The offer itself waits until the
            // outcome is known.
            offer_conversion = you.religion == GOD_BEOGH && mons_type_is_orc(mon.type)
                               && mon.behaviour == BEH_SLEEP && !player_has_penance()
                               && you.piety >= piety_threshold(2) && player_sees_cell(mon.pos());
        }
        monster_event(mon, MEV_ANNOY, source_index(), source, true);
    }
    else
        monster_event(mon, MEV_ALERT, source_index(), source, true);

    enable_conduct_triggers(conducts);
    // An unidentified effect gets the neutral flash, so the colour does not give the flavour away.
    if (known_effect)
        flash_enchantment_at_actor(base_flavour, &mon, false);
    else
        flash_at_actor(-1, &mon, false);

    const enchant_result result = try_enchant_monster(mon);
    // The effect may have killed the monster, in which case no outcome message, tally or
    // conversion follows.
    if (mon.alive())
    {
        if (mons_is_mimic(mon.type))
            alert_mimic(mon);
        // monster_message stands to the left of || so that it is called even when message_shown is
        // already true; swapping the operands would swallow the message. ER_AFFECTED and
        // ER_HANDLED both fall through to the tally, as neither owes a message.
        if (result == ER_UNAFFECTED)
            message_shown = monster_message(mon, " is unaffected.") || message_shown;
        else if (result == ER_RESISTED)
            message_shown = monster_message(mon, " resists.") || message_shown;
        else
            tally_effect(mon);
        if (offer_conversion && mon.alive())
            orc_conversion_check(mon, true);
    }

    // Range is spent and the hooks run whatever the result, even if the monster resisted or died.
    // The hooks are given no damage and no corpse.
    range_spent += range_cost_of_hit(&mon);
    run_hit_hooks(&mon, 0, -1);
}

// ---------------------------------------------------------------------------
// Paralysis and petrification.

// A monster that can no longer move may not survive the cell it is on.
static void terrain_check(beam& bolt, monsters& mon)
{
    monster_terrain_death(mon, mon.pos(), bolt.effect_killer(), bolt.firer_index);
}

// Paralysis is added even to a fully petrified monster, but then without message or terrain check,
// because it had already stopped moving.
void beam::paralyse_monster(monsters& mon)
{
    if (has_enchantment(mon, ENCH_PARALYSIS))
        return;
    if (!add_enchantment(mon, monster_enchantment(ENCH_PARALYSIS, 0, KC_OTHER)))
        return;
    // A monster that is still stiffening carries both enchantments, so ENCH_PETRIFIED alone does
    // not mean it has stopped.
    const bool fully_petrified =
        has_enchantment(mon, ENCH_PETRIFIED) && !has_enchantment(mon, ENCH_PETRIFYING);
    if (fully_petrified)
        return;
    if (monster_message(mon, " suddenly stops moving!"))
        effect_noticed = true;
    terrain_check(*this, mon);
}

// Petrification has two stages. A first hit adds both enchantments and the monster slows; a second
// hit during the stiffening removes ENCH_PETRIFYING and completes it at once; a fully petrified
// monster is left as it is.
void beam::petrify_monster(monsters& mon)
{
    if (has_enchantment(mon, ENCH_PETRIFIED))
    {
        if (!has_enchantment(mon, ENCH_PETRIFYING))
            return;
        delete_enchantment(mon, ENCH_PETRIFYING, true);
        if (!has_enchantment(mon, ENCH_PARALYSIS)
            && monster_message(mon, " stops moving altogether!"))
            effect_noticed = true;
        return;
    }
    if (!add_enchantment(mon, monster_enchantment(ENCH_PETRIFIED, 0, KC_OTHER)))
        return;
    // A paralysed monster skips the stiffening stage: it keeps plain petrification, with no
    // message since it was not moving anyway.
    if (has_enchantment(mon, ENCH_PARALYSIS))
        return;
    // The stiffening runs out first and leaves plain petrification.
    add_enchantment(mon, monster_enchantment(ENCH_PETRIFYING, 0, KC_OTHER));
    if (monster_message(mon, " is moving more slowly."))
        effect_noticed = true;
    terrain_check(*this, mon);
}

// ---------------------------------------------------------------------------
// The effects one by one.

// A monster message that, when printed, marks the effect as noticed.
static void noticed_message(beam& bolt, const monsters& mon, const char* text)
{
    if (monster_message(mon, text))
        bolt.effect_noticed = true;
}

static bool monster_hated_by_god(const monsters& mon)
{
    return monster_offends_god(mon, nullptr, nullptr, nullptr, nullptr);
}

// The flavour is passed separately because dispelling undead deals its damage as BEAM_MISSILE
// instead of the beam's own flavour. Blame goes to the beam's agent.
static void hurt_by_beam(beam& bolt, monsters& mon, int dmg, beam_type flavour)
{
    mon.hurt(bolt.agent(), dmg, flavour, true);
}

static enchant_result slow_monster(beam& bolt, monsters& mon)
{
    // Slow and haste cancel out. A hasted monster just loses its haste, and it takes another hit
    // to slow it.
    if (has_enchantment(mon, ENCH_HASTE))
    {
        delete_enchantment(mon, ENCH_HASTE, true);
        noticed_message(bolt, mon, " is no longer moving quickly.");
        return ER_AFFECTED;
    }
    // Nothing happens here, yet ER_AFFECTED is returned so that the caller prints neither "is
    // unaffected" nor "resists".
    if (has_enchantment(mon, ENCH_SLOW) || monster_is_stationary(mon))
        return ER_AFFECTED;
    // The enchantment is added first and the other tests merely decide on the message: a paralysed
    // or petrified monster is slowed silently, as there is no movement to see changing.
    if (add_enchantment(mon, monster_enchantment(ENCH_SLOW, 0, bolt.kill_category()))
        && !mon.paralysed() && !has_enchantment(mon, ENCH_PETRIFIED))
    {
        noticed_message(bolt, mon, " seems to slow down.");
    }
    return ER_AFFECTED;
}

// The mirror of slow_monster: an existing slow is removed instead of haste being added, and a
// monster that cannot move is left unhastened.
static enchant_result haste_monster(beam& bolt, monsters& mon)
{
    if (has_enchantment(mon, ENCH_SLOW))
    {
        delete_enchantment(mon, ENCH_SLOW, true);
        noticed_message(bolt, mon, " is no longer moving slowly.");
        return ER_AFFECTED;
    }
    if (has_enchantment(mon, ENCH_HASTE) || monster_is_stationary(mon))
        return ER_AFFECTED;
    if (add_enchantment(mon, monster_enchantment(ENCH_HASTE, 0, KC_OTHER)) && !mon.paralysed()
        && !has_enchantment(mon, ENCH_PETRIFIED))
    {
        noticed_message(bolt, mon, " seems to speed up.");
    }
    return ER_AFFECTED;
}

static enchant_result heal_monster(beam& bolt, monsters& mon)
{
    // Damage dice of 3d8, for instance, heal between 8 and 29 points.
    const int power = roll_dice(bolt.damage.num, bolt.damage.size) + 5;
    if (bolt.is_players())
    {
        // The player's healing goes through cast_healing on the monster's cell. The beam then
        // counts its message as shown even if nothing was healed.
        if (cast_healing(power, false, mon.pos(), false, TARG_ANY) > 0)
            bolt.effect_noticed = true;
        bolt.message_shown = true;
        return ER_AFFECTED;
    }
    if (monster_heal(mon, power))
    {
        noticed_message(bolt, mon,
                        mon.hp == mon.max_hp ? "'s wounds heal themselves!"
                                             : " is healed somewhat.");
    }
    return ER_AFFECTED;
}

static enchant_result make_monster_invisible(beam& bolt, monsters& mon)
{
    if (has_enchantment(mon, ENCH_INV))
        return ER_AFFECTED;
    // The name is taken before the enchantment, because afterwards the player may no longer
    // perceive the monster that the messages speak of.
    const std::string name_before = monster_name(mon, DESC_CAP_THE);
    if (!add_enchantment(mon, monster_enchantment(ENCH_INV, 0, KC_OTHER)))
        return ER_AFFECTED;
    delete_enchantment(mon, ENCH_BACKLIT, true);
    bolt.effect_noticed = true;
    if (player_sees_cell(mon.pos()))
    {
        // Perception is asked after the enchantment is in place. A player who still perceives the
        // monster sees just a flicker; otherwise it vanishes and autopickup is paused.
        if (player_can_perceive_monster(mon))
            mpr_literal(name_before + " flickers for a moment.");
        else
        {
            mpr_literal(name_before + " flickers and vanishes!");
            pause_autopickup(true);
        }
    }
    return ER_AFFECTED;
}

// Magic resistance plays no part here. The soul must be one that can be enslaved, the mind above
// animal level and the monster nearly unhurt. Both refusals print their own text and return
// ER_HANDLED to keep the caller quiet.
static enchant_result enslave_soul(beam& bolt, monsters& mon)
{
    if (!monster_soul_can_be_enslaved(mon) || monster_intelligence(mon) <= MIND_ANIMAL)
    {
        monster_message(mon, " is unaffected.");
        return ER_HANDLED;
    }
    // Integer division sets the threshold: with 30 maximum hit points it is 22, so the monster
    // needs at least 23.
    if (mon.hp > mon.max_hp * 3 / 4)
    {
        bolt.effect_noticed = true;
        // The division comes before the multiplication by ten, so the duration grows in steps:
        // skill 10 gives 30 / 4 = 7, then 70 + 20 = 90, while skill 1 gives 0 + 20 = 20.
        const int duration = you.skills[SK_INVOCATIONS] * 3 / 4 * 10 + 20;
        add_enchantment(mon, monster_enchantment(ENCH_SOUL_RIPE, 0, KC_YOU, duration));
        monster_message(mon, "'s soul is now ripe for the taking.");
        return ER_AFFECTED;
    }
    monster_message(mon, "'s soul is too badly injured.");
    return ER_HANDLED;
}

static enchant_result enslave_demon(beam& bolt, monsters& mon)
{
    // This roll stands in for magic resistance. With 8 hit dice the bar is 44, so the random
    // number drawn below the beam's power must be 45 or more; a power of 45 or less cannot
    // succeed. Unique demons resist at any power.
    if (mon.hit_dice * 11 / 2 >= random2(bolt.effect_power) || mons_type_unique(mon.type))
        return ER_RESISTED;
    bolt.effect_noticed = true;
    if (monster_hated_by_god(mon))
    {
        monster_message(mon, " is repulsed!");
        return ER_HANDLED;
    }
    monster_message(mon, " is enslaved.");
    // Weaker demons are more likely to have their attitude itself changed: 1 chance in 2 at 3 hit
    // dice, 1 in 4 at 8. The rest get the charm enchantment and keep their underlying attitude.
    if (one_chance_in(mon.hit_dice / 4 + 2))
        mon.attitude = ATT_FRIENDLY;
    else
        add_enchantment(mon, monster_enchantment(ENCH_CHARM, 0, KC_OTHER));
    monster_event(mon, MEV_ALERT, NON_MONSTER, coord_def(), true);
    return ER_AFFECTED;
}

// Expects eligibility and resistance to have been settled already. ER_UNAFFECTED and ER_RESISTED
// leave the message to the caller, so a case that prints its own refusal must return ER_HANDLED or
// the player would read two.
enchant_result apply_enchantment_to_monster(beam& bolt, monsters& mon)
{
    switch (bolt.flavour)
    {
    case BEAM_SLOW:
        return slow_monster(bolt, mon);
    case BEAM_HASTE:
        return haste_monster(bolt, mon);
    case BEAM_HEALING:
        return heal_monster(bolt, mon);
    case BEAM_PARALYSIS:
        bolt.paralyse_monster(mon);
        return ER_AFFECTED;
    case BEAM_CONFUSION:
        // This test comes after the resistance roll, so a monster that cannot be confused may
        // still be reported as resisting.
        if (!mons_type_is_confusable(mon.type))
            return ER_UNAFFECTED;
        if (add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, bolt.kill_category())))
            noticed_message(bolt, mon, " appears confused.");
        return ER_AFFECTED;
    case BEAM_INVISIBILITY:
        return make_monster_invisible(bolt, mon);
    case BEAM_TELEPORTATION:
        // Visibility is read before the teleport, while the monster is still where the beam found
        // it.
        if (you.can_see(&mon))
            bolt.effect_noticed = true;
        teleport_monster(mon, false);
        return ER_AFFECTED;
    case BEAM_POLYMORPH:
        if (mon.polymorph())
            bolt.effect_noticed = true;
        // The conduct, at a strength of 2 to 4, applies to the player's beam whether or not the
        // monster changed shape.
        if (bolt.is_players())
            apply_god_conduct(CONDUCT_DELIBERATE_MUTATION, 2 + random2(3), bolt.known_effect);
        return ER_AFFECTED;
    case BEAM_ENSLAVE:
        if (monster_hated_by_god(mon))
        {
            monster_message(mon, " is repulsed!");
            return ER_HANDLED;
        }
        if (!has_enchantment(mon, ENCH_CHARM))
        {
            noticed_message(bolt, mon, " is charmed.");
            add_enchantment(mon, monster_enchantment(ENCH_CHARM, 0, KC_OTHER));
        }
        return ER_AFFECTED;
    case BEAM_BANISHMENT:
        // Inside the Abyss there is nowhere to banish to, so the monster just wobbles; the effect
        // counts as noticed either way.
        if (you.level_type == LEVEL_ABYSS)
            monster_message(mon, " wobbles for a moment.");
        else
            mon.banish("");
        bolt.effect_noticed = true;
        return ER_AFFECTED;
    case BEAM_DEGENERATION:
        if (polymorph_monster(mon, MONS_PULSATING_LUMP, 2, false))
            bolt.effect_noticed = true;
        return ER_AFFECTED;
    case BEAM_ENSLAVE_UNDEAD:
        // Set before the god's objection is tested, so a repulsed attempt counts as noticed too.
        bolt.effect_noticed = true;
        if (monster_hated_by_god(mon))
        {
            monster_message(mon, " is repulsed!");
            return ER_HANDLED;
        }
        monster_message(mon, " is enslaved.");
        mon.attitude = ATT_FRIENDLY;
        monster_event(mon, MEV_ALERT, NON_MONSTER, coord_def(), true);
        // A monster enslaved while a god is acting is marked as that god's gift.
        if (yorel_state.is_god_acting())
            mark_god_gift(mon, yorel_state.acting_god());
        return ER_AFFECTED;
    case BEAM_ENSLAVE_SOUL:
        return enslave_soul(bolt, mon);
    case BEAM_PAIN:
        // Agony shares this flavour with plain pain and is told apart by the word "agony" in the
        // beam's name, so renaming such a beam changes its effect. Halving takes 31 hit points to
        // 15 and leaves 1 at 1.
        noticed_message(bolt, mon, " convulses in agony!");
        // Agony halves the monster but never kills it.
        if (bolt.name.find("agony") != std::string::npos)
            mon.hp = std::max(mon.hp / 2, 1);
        else
            hurt_by_beam(bolt, mon, roll_dice(bolt.damage.num, bolt.damage.size), bolt.flavour);
        return ER_AFFECTED;
    case BEAM_DISPEL_UNDEAD:
        noticed_message(bolt, mon, " convulses!");
        hurt_by_beam(bolt, mon, roll_dice(bolt.damage.num, bolt.damage.size), BEAM_MISSILE);
        return ER_AFFECTED;
    case BEAM_DISINTEGRATION:
        noticed_message(bolt, mon, " is blasted.");
        hurt_by_beam(bolt, mon, roll_dice(bolt.damage.num, bolt.damage.size), bolt.flavour);
        return ER_AFFECTED;
    case BEAM_ENSLAVE_DEMON:
        return enslave_demon(bolt, mon);
    case BEAM_BLINK:
        // Read before the blink moves the monster, as with teleportation.
        if (you.can_see(&mon))
            bolt.effect_noticed = true;
        monster_blink(mon, false);
        return ER_AFFECTED;
    case BEAM_PETRIFY:
        bolt.petrify_monster(mon);
        return ER_AFFECTED;
    case BEAM_BACKLIGHT:
        // The corona is laid by cell and not by monster; when it fails, the caller prints that the
        // monster is unaffected.
        if (!corona_monster(mon.pos()))
            return ER_UNAFFECTED;
        bolt.effect_noticed = true;
        return ER_AFFECTED;
    case BEAM_SLEEP:
        noticed_message(bolt, mon, " looks drowsy...");
        mon.put_to_sleep();
        return ER_AFFECTED;
    default:
        return ER_AFFECTED;
    }
}

// Anything that is not a monster, the player or a null target included, fails the cast and is
// refused.
bool enchant_actor_by_flavour(actor* target, actor* agent, beam_type flavour, int strength)
{
    monsters* mon = dynamic_cast<monsters*>(target);
    if (!mon)
        return false;
    return enchant_monster_by_flavour(*mon, agent, flavour, strength);
}

// ---------------------------------------------------------------------------
// Every monster in view at once.

bool enchant_visible_monsters(int type, int power, int origin, int* affected, int* attempted)
{
    // Either counter may be null when the caller does not need it; otherwise it starts from zero,
    // whatever it held before.
    if (affected)
        *affected = 0;
    if (attempted)
        *attempted = 0;
    redraw_dungeon_view(true, false);
    power = std::min(power, 200);
    const int who = origin == MHITYOU ? KC_YOU : KC_OTHER;

    bool shown = false;
    for (monsters& mon : menv)
    {
        // Monsters that already have the enchantment are left out before counting. The attempted
        // count therefore covers the other living monsters in view, including those found
        // unsuitable or resistant below.
        if (!mon.alive() || !player_sees_cell(mon.pos()) || has_enchantment(mon, type))
            continue;
        if (attempted)
            ++*attempted;

        // Each type has its own requirement. Charm wants undead that are not yet friendly and
        // confusion wants a confusable monster, and both pass over the rest silently; other types
        // want natural monsters and report the rest as unaffected.
        if (type == ENCH_CHARM)
        {
            if (monster_is_friendly(mon) || monster_holiness(mon) != HOLINESS_UNDEAD)
                continue;
        }
        else if (type == ENCH_CONF)
        {
            if (!mons_type_is_confusable(mon.type))
                continue;
        }
        else if (monster_holiness(mon) != HOLINESS_NATURAL)
        {
            shown = monster_message(mon, " is unaffected.") || shown;
            continue;
        }

        if (monster_resists_magic(mon, power))
        {
            // Immunity is looked up after the monster has already resisted, and just picks the
            // wording.
            const bool immune = monster_magic_resistance(mon) == MAGIC_IMMUNE;
            shown = monster_message(mon, immune ? " is unaffected." : " resists.") || shown;
            continue;
        }

        if (!add_enchantment(mon, monster_enchantment(type, 0, who)))
            continue;
        if (affected)
            ++*affected;
        if (type == ENCH_CONF)
            shown = monster_message(mon, " looks rather confused.") || shown;
        else if (type == ENCH_FEAR)
        {
            // The scare event names the origin of the fear, so the monster must be told after the
            // enchantment has taken hold.
            shown = monster_message(mon, " looks frightened!") || shown;
            monster_event(mon, MEV_SCARE, origin, coord_def(), true);
        }
        else if (type == ENCH_CHARM)
            shown = monster_message(mon, " submits to your will.") || shown;
    }

    // The answer is whether some message was printed, not whether a monster was enchanted: a lone
    // "resists" gives true. Callers that need the number of successes must pass the affected
    // counter.
    if (!shown)
        mpr("Nothing appears to happen.");
    return shown;
}

// ---------------------------------------------------------------------------
// Poison, sticky flame and mimics.

static int event_source_of(int who) { return who == KC_YOU ? MHITYOU : NON_MONSTER; }

bool poison_monster(monsters& mon, int who, int levels, bool force, bool verbose)
{
    // Force overrides poison resistance alone; a dead monster or a level count of zero or less is
    // still refused.
    if (!mon.alive() || levels <= 0 || (!force && mon.res_poison() > 0))
        return false;

    // The degree is compared before and after because adding levels need not raise it. Without a
    // rise there is no message and no annoyance, and the result is false.
    const monster_enchantment before = get_enchantment(mon, ENCH_POIS);
    add_enchantment(mon, monster_enchantment(ENCH_POIS, levels, who));
    const monster_enchantment after = get_enchantment(mon, ENCH_POIS);
    const bool rose = after.degree > before.degree;
    if (rose)
    {
        if (verbose)
            monster_message(mon,
                            before.type == ENCH_NONE ? " is poisoned." : " looks even sicker.");
        monster_event(mon, MEV_ANNOY, event_source_of(who), coord_def(), true);
    }
    // Poisoning offends by the attempt: the conduct, at a strength of 5 to 7, applies even if the
    // degree did not rise, though not when the monster was refused above.
    if (who == KC_YOU)
        apply_god_conduct(CONDUCT_POISON, 5 + random2(3), true);
    return rose;
}

// Works like poison_monster, but resistance cannot be forced aside, the monster reacts as to an
// attack and not a mere annoyance, and no conduct is recorded here.
bool coat_monster_in_flame(monsters& mon, int who, int levels, bool verbose)
{
    if (!mon.alive() || mon.res_sticky_flame() > 0 || levels <= 0)
        return false;
    const int before = get_enchantment(mon, ENCH_FIRE).degree;
    add_enchantment(mon, monster_enchantment(ENCH_FIRE, levels, who));
    // A coating that leaves the degree where it was counts as a failure and gives neither message
    // nor reaction.
    if (get_enchantment(mon, ENCH_FIRE).degree <= before)
        return false;
    if (verbose)
        monster_message(mon, " is covered in liquid flames!");
    monster_event(mon, MEV_ATTACKED, event_source_of(who), coord_def(), true);
    return true;
}

void alert_mimic(monsters& mon)
{
    if (!mon.alive())
        return;
    // Sight is checked before any teleport, and just for a mimic not yet revealed.
    const bool known = (mon.flags & MF_MIMIC_REVEALED) != 0;
    const bool seen = !known && you.can_see(&mon);
    // A mimic with no teleport pending has 1 chance in 3 of getting a delayed one; otherwise it
    // teleports at once and returns without reaching the reveal flag. One already waiting to
    // teleport goes straight to the flag.
    if (!has_enchantment(mon, ENCH_TP))
    {
        if (one_chance_in(3))
            add_enchantment(mon, monster_enchantment(ENCH_TP, 0, KC_OTHER));
        else
        {
            teleport_monster(mon, true);
            return;
        }
    }
    if (seen)
        mon.flags |= MF_MIMIC_REVEALED;
}
