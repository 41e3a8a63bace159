// Beams meeting the player: dodging, shield blocks and reflection (also for
// monsters' shields), the hit and its armour, resistances and side effects,
// the death cause that names who is to blame, and enchantments acting
// through the player's own effects.
// No header of its own: these are methods of beam, declared with the class in
// combat/beam.h.
#include "actions/delay.h"
#include "combat/beam.h"

#include <algorithm>

#include "combat/beam_monster.h"
#include "combat/elemental.h"
#include "combat/ouch.h"
#include "dungeon_rules/nets.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "item_rules/potion.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "magic/spells3.h"
#include "monster_rules/mon_names.h"
#include "monsters/mon-util.h"
#include "monsters/monster_record.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_resists.h"
#include "player/stock_messages.h"
#include "player_rules/player_conditions.h"
#include "player_rules/skills.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/los.h"

// Resolves a beam that has reached the player's cell, and the shield tests of both the player and
// monsters. affect_player first sorts out unexploded blasts, digging, tracers and enchantments;
// what remains passes player_blocks, then the damage dice, armour, resistances and side effects,
// and ends in hurt_player. The beam itself carries the state between these steps: range_spent, the
// friend and foe tallies, and the bounce and reflection records that hurt_player later reads to
// assign blame. A block or a miss leaves affect_player early, so no damage or side effect follows
// it.
REVISION("$Rev: 10512 $");

// The cast to unsigned turns a negative index such as -1 into a huge number, so one comparison
// rejects indices on both sides of the range. Test with this before touching menv.
static bool valid_monster_index(int index)
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(MAX_MONSTERS);
}

// ---------------------------------------------------------------------------
// Shields and reflection.

bool beam::shield_reflects(const item_record* shield) const
{
    // A beam with no range left cannot fly back, so it counts as merely blocked. A null shield
    // gives false. The leading :: is needed because this method hides the free function of the
    // same name.
    return shield && range_spent < range && is_shield(*shield) && ::shield_reflects(*shield);
}

// A reflecting shield that reflected shows what it is.
static void identify_reflecting_shield(item_record& shield)
{
    // An artefact is left as it is: seeing it reflect does not mark its type as known.
    if (!is_artefact(shield))
        set_item_ident_flags(shield, ISFLAG_TYPE_KNOWN);
}

// Turns the beam round in the cell where it stands. The caller must not also call stop(), since
// the same beam object flies on.
void beam::reflect()
{
    ++reflection_count;
    const coord_def here = pos();
    // After a bounce the beam arrived from the wall, not straight from its firer, so it goes back
    // towards the bounce cell. This must be read before source and last_bounce_cell are
    // overwritten below.
    target = bounce_count > 0 && in_bounds(last_bounce_cell) ? last_bounce_cell : source;
    source = here;
    // Forgets the bounce cell just used, so that a second reflection does not aim at it again.
    last_bounce_cell = coord_def();

    // hurt_player blames last_reflector when the player's own beam comes back and hits the player.
    if (here == you.pos())
        last_reflector = NON_MONSTER;
    else if (const monsters* mon = monster_at(here))
        last_reflector = mon->monster_index();
    else
    {
        last_reflector = -1;
        mpr_literal(
            format_whole("Bolt reflected by neither player nor monster (bolt = %s, item = %s)",
                         name.c_str(), item ? item_name(*item, DESC_PLAIN).c_str() : "none"),
            MSGCH_DIAGNOSTICS);
    }

    // The return flight starts from the base flavour, whatever flavour the beam had on arrival.
    // The path is found last, once source and target hold their new values.
    flavour = base_flavour;
    find_path_ray();
}

// Returns true when the shield stopped or reflected the beam, false when the beam gets past it.
bool beam::monster_blocks(monsters& mon)
{
    const int bonus = mon.shield_bonus();
    if (bonus <= 0)
        return false;
    // A low roll blocks. With to_hit 20, no penalty and a bonus of 10, the roll is random2(26), so
    // 0 to 9 block and 10 to 25 get through.
    if (random2(to_hit * 130 / 100 + mon.shield_block_penalty()) >= bonus)
        return false;

    item_record* shield = mon.shield();
    // shield may be null here, as only the bonus was tested; shield_reflects then answers false,
    // and the shield is dereferenced in this branch alone.
    if (shield_reflects(shield))
    {
        // The shield is identified only if the player sees the monster holding it; otherwise the
        // message does not mention a shield at all.
        if (you.can_see(&mon))
        {
            mpr_literal(format_whole("%s reflects the %s off %s %s!",
                                     monster_name(mon, DESC_CAP_THE).c_str(), name.c_str(),
                                     mon.pronoun(3, false).c_str(),
                                     item_name(*shield, DESC_PLAIN).c_str()));
            identify_reflecting_shield(*shield);
        }
        else if (player_sees_cell(mon.pos()))
            mpr_literal(format_whole("The %s bounces off of thin air!", name.c_str()));
        reflect();
    }
    else
    {
        mpr_literal(format_whole("%s blocks the %s.", monster_name(mon, DESC_CAP_THE).c_str(),
                                 name.c_str()));
        stop();
    }
    mon.shield_block_succeeded();
    return true;
}

// Each dodging test practises Dodging a little, unless the armour is too
// heavy for the wearer.
static void practise_dodging(const beam& bolt)
{
    // The coin is tossed last, so no random number is drawn when the aim or the armour already
    // rules practice out.
    if (!bolt.aimed_at_feet && you.armour_fits_skill(true) && coinflip())
        practise_skill(SK_DODGING, 1);
}

static bool repelled()
{
    // The mutation repels missiles only at degree 3; lower degrees do nothing here.
    return you.duration[DUR_REPEL_MISSILES] > 0 || player_mutation_degree(MUT_REPULSION_FIELD) == 3;
}

// True means the beam does the player no harm: it was blocked, reflected or dodged. False covers
// both a real hit and the beams that skip these tests altogether.
bool beam::player_blocks()
{
    if (is_explosion || aimed_at_feet || always_hits || is_enchantment())
        return false;

    const int evasion = you.evasion(agent());
    int hit = to_hit;
    // An unseen player halves the to-hit before the shield test as well as the dodge, so 21
    // becomes 10 for both.
    if (you.invisible() && !firer_sees_invisible)
        hit /= 2;

    // A piercing beam ignores shields and is less affected by the missile defences. With hit 30,
    // deflection leaves 0 to 19 here against 0 to 14 below, and repulsion leaves 16 to 30 against
    // 0 to 29.
    if (passes_through)
    {
        practise_dodging(*this);
        if (you.duration[DUR_DEFLECT_MISSILES] > 0)
            hit = random2(hit * 2) / 3;
        else if (repelled())
            hit -= random2(hit / 2);
    }
    else
    {
        // A beam that neither pierces nor can be blocked returns before the dodge roll too, so it
        // hits without a test.
        if (!is_blockable())
            return false;
        item_record* shield = you.shield();
        if (shield && player_shield_class() > 0)
        {
            // The roll, then the shield (which draws too), in this order.
            const int roll = random2(hit * 130 / 100 + you.shield_block_penalty());
            // The roll must be strictly below the bonus; an equal roll gets past the shield.
            if (roll < you.shield_bonus())
            {
                if (shield_reflects(shield))
                {
                    mpr_literal(format_whole("Your %s reflects the %s!",
                                             item_name(*shield, DESC_PLAIN).c_str(), name.c_str()));
                    identify_reflecting_shield(*shield);
                    reflect();
                }
                else
                {
                    mpr_literal(format_whole("You block the %s.", name.c_str()));
                    stop();
                }
                you.shield_block_succeeded();
                return true;
            }
            // Reached only when the shield failed to block. The amount is 1 in one case of three,
            // so about one failed block in six trains by a point.
            if (coinflip())
                practise_skill(SK_SHIELDS, one_chance_in(3) ? 1 : 0);
        }
        practise_dodging(*this);
        if (you.duration[DUR_DEFLECT_MISSILES] > 0)
            hit = random2(hit / 2);
        else if (repelled())
            hit = random2(hit);
    }

    // A miss returns true like a block but neither stops nor turns the beam, so it is free to fly
    // on past the player.
    if (!beam_hit_roll(hit, evasion))
    {
        mpr_literal(format_whole("The %s misses you.", name.c_str()));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Damage and its cause.

void beam::hurt_player(int dmg)
{
    // Settles the blame first and deals the damage last. death_source starts as the firer and is
    // changed only where the path of the beam points to someone else.
    int death_source = firer_index;
    death_cause_type cause;
    std::string aux = cause_text;

    // Tested before everything else, so an exploding monster is blamed even if other cases would
    // match. The index check must come first, as menv is read right after it.
    const bool spore_like = valid_monster_index(firer_index) && menv[firer_index].alive()
                            && mons_type_is_exploder(menv[firer_index].type);
    if (spore_like)
        cause = DEATH_SPORE;
    else if (is_players() && cause_text.empty())
    {
        aux = name;
        // Reflection is tested before bouncing, so a beam that did both is put down to whoever
        // reflected it.
        if (reflection_count >= 1)
        {
            cause = DEATH_REFLECT;
            death_source = last_reflector;
        }
        else if (bounce_count >= 1)
        {
            cause = DEATH_BOUNCE;
            death_source = NON_MONSTER;
        }
        else if (aimed_at_feet && known_effect)
            cause = DEATH_SELF_AIMED;
        else
        {
            cause = DEATH_TARGETING;
            // This cause is passed on without the beam's name.
            aux.clear();
        }
    }
    else
        cause = (killer == KILL_MONSTER || killer == KILL_MONSTER_MISSILE) ? DEATH_BEAM
                                                                           : DEATH_WILD_MAGIC;
    // The player's own bolt names no monster.
    if (!valid_monster_index(death_source))
        death_source = NON_MONSTER;
    damage_player(dmg, death_source, cause, aux, true);
}

// Xom enjoys the player being hurt by friends.
static void tally_player_hurt(beam& bolt, bool affected)
{
    // The player's own beam counts as friendly. Unless aimed at the feet it raises Xom's interest
    // by 255, while another friend's beam gives 128 and only if it had some side effect.
    if (attitude_wont_attack(bolt.firer_attitude))
    {
        ++bolt.friend_tally.hurt;
        if (bolt.firer_index == NON_MONSTER)
        {
            if (!bolt.aimed_at_feet)
                raise_xom_interest(255);
        }
        else if (affected)
            raise_xom_interest(128);
    }
    else
        ++bolt.foe_tally.hurt;
}

static bool is_flying_net(const item_record* item)
{
    return item && item->base_type == OBJ_MISSILES && item->sub_type == MI_THROWING_NET;
}

void beam::affect_player()
{
    // An explosion still in flight does no harm itself; it only stops here. The blast passes this
    // test because in_explosion_phase is then set.
    if (is_explosion && !in_explosion_phase)
    {
        stop();
        return;
    }
    if (flavour == BEAM_DIGGING)
        return;
    // A tracer must leave before any message, dice roll or interruption, since it only gathers
    // information about the shot.
    if (is_tracer)
    {
        trace_player();
        return;
    }

    // Done before the block test and the enchantment branch, so even a beam that misses or is
    // resisted interrupts what the player is doing. The player's own beams do not.
    if (!is_players())
    {
        interrupt_argument arg;
        if (valid_monster_index(firer_index))
        {
            arg.kind = INTERRUPT_DATA_MONSTER;
            arg.data = &menv[firer_index];
        }
        interrupt_delays(AI_MONSTER_ATTACKS, arg);
    }

    if (is_enchantment())
    {
        affect_player_enchantment();
        return;
    }

    message_shown = true;
    if (player_blocks())
        return;

    const bool engulfs = is_explosion || bursts_into_cloud;
    mpr_literal(format_whole("The %s %s you!", name.c_str(), engulfs ? "engulfs" : "hits"));

    const int burn_strength = is_explosion ? 5 : passes_through ? 3 : 2;
    // Kept so that a beam which heals the player still counts in the tally below, even with no
    // damage left.
    const int hp_before = you.hp;

    // The hooks see the raw roll, before armour and resistances. Their messages are held back and
    // shown at the end only if some damage is left.
    int dmg = roll_dice(damage.num, damage.size);
    std::vector<std::string> messages;
    apply_damage_hooks(&you, dmg, messages);

    const int ac = you.armour_class();
    // Armour takes off 0 to ac points, and electricity halves that. With a roll of 7, most
    // flavours lose 7 but electricity only 3.
    const int armour_roll = random2(ac + 1);
    dmg -= flavour == BEAM_ELECTRICITY ? armour_roll / 2 : armour_roll;
    const item_record* body = you.slot_item(EQ_BODY_ARMOUR);
    const bool heavy = body && !you.armour_fits_skill(false);
    // Fragments meet two further armour rolls when the body armour is heavy, so with ac 10 up to
    // 30 points can go.
    if (flavour == BEAM_FRAGMENTS && heavy)
    {
        dmg -= random2(ac + 1);
        dmg -= random2(ac + 1);
    }
    // Heavier armour trains more often. A mass of 249 gives 250 in 1000, times one in four, or
    // about one hit in sixteen.
    if (heavy && one_chance_in(4) && x_in_y_chance(item_mass(*body) + 1, 1000))
        practise_skill(SK_ARMOUR, 1);
    // The armour rolls can push the damage below zero, so it is clamped before blood and
    // resistances use it.
    dmg = std::max(0, dmg);

    if (!engulfs && (flavour == BEAM_MISSILE || flavour == BEAM_MAGIC_MISSILE))
    {
        // Half the damage, capped at the player's hit points. Damage 9 spills 4, while damage 1
        // rounds to 0 and leaves no stain.
        const int blood = std::min(dmg / 2, you.hp);
        if (blood > 0)
            splash_blood_at(you.pos(), -1, blood, true, true);
    }

    dmg = player_element_damage(dmg, flavour);

    bool affected = false;
    // Only miasma that still does damage after armour and resistance can poison or slow. The
    // slowing chance is one in 3 without negative energy resistance and one in 5 with one level.
    if (flavour == BEAM_MIASMA && dmg > 0)
    {
        if (player_res_poison() <= 0)
        {
            player_poison(1);
            affected = true;
        }
        if (one_chance_in(2 * player_res_negative_energy() + 3))
        {
            apply_potion(POT_SLOWING, 5, false, true);
            affected = true;
        }
    }
    if (is_flying_net(item) && player_caught_in_net())
    {
        affected = true;
        if (!is_players())
            raise_xom_interest(64);
    }
    // Armour keeps the needle out: at ac 10 the poison takes hold 60 times in 100, and from ac 30
    // on it cannot.
    if (item && item->base_type == OBJ_MISSILES && item->special == SPMSL_CURARE
        && x_in_y_chance(90 - 3 * ac, 100))
    {
        player_poison(1 + random2(3));
        affected = true;
    }
    // Recognised by the beam's name, not its flavour, so renaming the beam would lose the effect.
    if (name == "sticky flame" && player_res_sticky_flame_level() <= 0)
    {
        player_cover_in_liquid_flames(random2avg(7, 3) + 1);
        affected = true;
    }
    if (flavour == BEAM_ACID)
        acid_damage_player(5, harms_items);
    // Hellfire burns items as magma does, whatever its flavour. Steam spares them although it may
    // be fiery, and spores reach them only in the blast itself.
    if (harms_items)
    {
        if (flavour == BEAM_MAGMA || name.find("hellfire") != std::string::npos)
            expose_items_to_element(BEAM_MAGMA, burn_strength);
        else if (flavour == BEAM_FIRE && name != "ball of steam")
            expose_items_to_element(BEAM_FIRE, burn_strength);
        else if (flavour == BEAM_COLD)
            expose_items_to_element(BEAM_COLD, burn_strength);
        else if (flavour == BEAM_SPORES && in_explosion_phase)
            expose_items_to_element(BEAM_SPORES, burn_strength);
    }

    if (run_hit_hooks(&you, dmg, -1))
        affected = true;

    // A hit fully absorbed by armour is not tallied unless it healed the player or had a side
    // effect.
    if (dmg > 0 || you.hp > hp_before || affected)
        tally_player_hurt(*this, affected);

    if (dmg > 0)
        for (const std::string& message : messages)
            mpr(message, MSGCH_WARN);

    // Comes after the tallies, side effects and messages, so that all of them are settled if this
    // damage is fatal.
    hurt_player(dmg);
    range_spent += range_cost_of_hit(&you);
}

// ---------------------------------------------------------------------------
// Enchantments.

static std::string banisher_name(const beam& bolt)
{
    // Gives the name stored in you.banished_by. It is empty when neither the player nor a valid
    // monster fired the beam.
    if (bolt.source_index() == MHITYOU)
        return "self";
    if (!valid_monster_index(bolt.firer_index))
        return "";
    return monster_name(menv[bolt.firer_index], DESC_PLAIN, true);
}

// Applies an enchantment that reached the player: resistance first, then the flash, the effect by
// flavour, the tallies and the cost in range.
void beam::affect_player_enchantment()
{
    // Polymorph skips the resistance roll because its own case below decides whether it works at
    // all.
    if (flavour != BEAM_POLYMORPH && is_resistible() && player_resists_enchantment(effect_power))
    {
        if (killer != KILL_PLAYER_MISSILE && valid_monster_index(firer_index)
            && !you.can_see(&menv[firer_index]))
        {
            mpr("Something tries to affect you, but you resist.");
        }
        else
            stock_message(STOCK_YOU_RESIST);
        if (flavour == BEAM_TELEPORTATION && you.level_type == LEVEL_ABYSS)
            raise_xom_interest(255);
        // A resisted enchantment still uses up range, but runs no hit hooks and is not tallied.
        range_spent += range_cost_of_hit(&you);
        return;
    }

    // The flavour goes into the flash only when the effect is known, so an unidentified one is not
    // given away by its look.
    if (known_effect)
        flash_enchantment_at_actor(base_flavour, &you, false);
    else
        flash_at_actor(-1, &you, false);

    // A flavour counts as hurting unless its case sets helps, so a new beneficial flavour must set
    // it.
    bool helps = false;
    bool hurts = true;
    switch (flavour)
    {
    case BEAM_SLOW:
        apply_potion(POT_SLOWING, effect_power, false, true);
        effect_noticed = true;
        break;
    case BEAM_PARALYSIS:
        apply_potion(POT_PARALYSIS, effect_power, false, true);
        effect_noticed = true;
        break;
    case BEAM_CONFUSION:
    // The player cannot be enslaved; the beam confuses instead.
    case BEAM_ENSLAVE:
        apply_potion(POT_CONFUSION, effect_power, false, true);
        effect_noticed = true;
        break;
    case BEAM_HASTE:
        apply_potion(POT_SPEED, effect_power, false, true);
        magic_contamination(1, known_effect, false);
        effect_noticed = true;
        helps = true;
        break;
    case BEAM_HEALING:
        apply_potion(POT_HEAL_WOUNDS, effect_power, false, true);
        effect_noticed = true;
        helps = true;
        break;
    case BEAM_INVISIBILITY:
        apply_potion(POT_INVISIBILITY, effect_power, false, true);
        magic_contamination(1 + random2(2), known_effect, false);
        effect_noticed = true;
        helps = true;
        break;
    case BEAM_TELEPORTATION:
        toggle_delayed_teleport();
        if (you.level_type == LEVEL_ABYSS && !attitude_wont_attack(firer_attitude))
            raise_xom_interest(255);
        effect_noticed = true;
        break;
    case BEAM_POLYMORPH:
        // Only a monster's beam can change the player. For other firers the text names the limit
        // only if the wand type is already identified.
        if (killer == KILL_MONSTER || killer == KILL_MONSTER_MISSILE)
        {
            mpr("Strange energies course through your body.");
            you.polymorph();
            effect_noticed = true;
        }
        else if (get_type_id_state(OBJ_WANDS, WAND_POLYMORPH_OTHER) == IDSTATE_KNOWN)
            mpr("This is polymorph other only!");
        else
            mpr("Nothing appears to happen.");
        break;
    case BEAM_BANISHMENT:
        if (source_index() == MHITYOU)
            mpr("This spell isn't strong enough to banish yourself.");
        else if (you.level_type == LEVEL_ABYSS)
            mpr("You feel trapped.");
        else
        {
            // Only marks the player as banished and records by whom.
            you.banished = true;
            you.banished_by = banisher_name(*this);
            effect_noticed = true;
        }
        break;
    case BEAM_PAIN:
        if (you.res_torment())
        {
            mpr("You are unaffected.");
            // Leaves only the switch, so the range cost and hit hooks at the end still follow.
            break;
        }
        mpr("Pain shoots through your body!");
        // Must be set before hurt_player, which reads it. A filled cause_text also keeps the
        // player's own beam out of the reflection, bounce and targeting causes there.
        if (cause_text.empty())
            cause_text = "by nerve-wracking pain";
        hurt_player(roll_dice(damage.num, damage.size));
        effect_noticed = true;
        break;
    case BEAM_DISPEL_UNDEAD:
    {
        if (you.is_undead == US_LIVING)
        {
            mpr("You are unaffected.");
            break;
        }
        mpr("You convulse!");
        if (cause_text.empty())
            cause_text = "by dispel undead";
        dice_def dice = damage;
        // A semi-undead player suffers less the better fed they are. Dice of size 20 shrink to 10
        // when engorged and to 13 when full or very full.
        if (you.is_undead == US_SEMI_UNDEAD)
        {
            if (you.hunger_state == HUNGER_ENGORGED)
                dice.size /= 2;
            else if (you.hunger_state == HUNGER_VERY_FULL || you.hunger_state == HUNGER_FULL)
                dice.size = dice.size * 2 / 3;
        }
        hurt_player(roll_dice(dice.num, dice.size));
        effect_noticed = true;
        break;
    }
    case BEAM_DISINTEGRATION:
        mpr("You are blasted!");
        if (cause_text.empty())
            cause_text = "a disintegration bolt";
        hurt_player(roll_dice(damage.num, damage.size));
        effect_noticed = true;
        break;
    case BEAM_BLINK:
        blink_randomly(false, false);
        effect_noticed = true;
        break;
    case BEAM_PETRIFY:
        you.petrify(agent(), effect_power);
        effect_noticed = true;
        break;
    case BEAM_BACKLIGHT:
    {
        int& backlight = you.duration[DUR_BACKLIGHT];
        if (you.duration[DUR_INVIS] > 0)
        {
            mpr("You feel strangely conspicuous.");
            backlight += random_range(3, 5);
        }
        else
        {
            mpr(backlight > 0 ? "You glow brighter." : "You are outlined in light.");
            backlight += random_range(15, 35);
        }
        // Repeated hits add up only to this cap: 240 plus 30 ends at 250.
        backlight = std::min(backlight, 250);
        effect_noticed = true;
        break;
    }
    case BEAM_SLEEP:
        you.put_to_sleep();
        break;
    default:
        mpr("Software bugs nibble your toes!");
        break;
    }
    if (helps)
        hurts = false;

    const bool friendly_firer = attitude_wont_attack(firer_attitude);
    if (hurts)
    {
        if (friendly_firer)
        {
            ++friend_tally.hurt;
            if (firer_index == NON_MONSTER)
            {
                if (!aimed_at_feet)
                    raise_xom_interest(255);
            }
            else
                raise_xom_interest(128);
        }
        else
            ++foe_tally.hurt;
    }
    else if (friendly_firer)
        ++friend_tally.helped;
    else
    {
        // Help from a foe amuses Xom, while help from a friend is only counted.
        ++foe_tally.helped;
        raise_xom_interest(128);
    }

    range_spent += range_cost_of_hit(&you);
    // The hooks get damage 0, since any harm was already dealt in the switch above.
    run_hit_hooks(&you, 0, -1);
}
