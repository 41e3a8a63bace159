/*
 * Decides on a monster's turn whether it uses an item, and carries the use out. The floor step
 * walks the linked item list of the monster's cell and either eats or picks up. The scroll, wand
 * and throw steps work on the inventory slots, which hold indices into mitm, and run cheap
 * refusals and random rolls before anything is spent. Wands and missiles share the caller's
 * working beam: it is filled in, traced when aimed at a foe, and fired only if the tracer's
 * findings allow it. Scrolls and wands charge their energy here, while a throw leaves that to
 * monster_fire_missile.
 */
#include "monster_rules/mon_item_use.h"

#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/item_leaving.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_inventory.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_missiles.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_pickup.h"
#include "monster_rules/mon_spell_beams.h"
#include "monster_rules/mon_spell_choice.h"
#include "monster_rules/mon_spells.h"
#include "monster_rules/mon_teleport.h"
#include "monsters/enchantments.h"
#include "monsters/mon_choice.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"

REVISION("$Rev: 10565 $");

int wand_monster_spell(int wand_sub_type)
{
    switch (wand_sub_type)
    {
    case WAND_FLAME: return SPELL_THROW_FLAME;
    case WAND_FROST: return SPELL_THROW_FROST;
    case WAND_SLOWING: return SPELL_SLOW;
    case WAND_HASTING: return SPELL_HASTE;
    case WAND_MAGIC_DARTS: return SPELL_MAGIC_DART;
    case WAND_HEALING: return SPELL_MINOR_HEALING;
    case WAND_PARALYSIS: return SPELL_PARALYSE;
    case WAND_FIRE: return SPELL_BOLT_OF_FIRE;
    case WAND_COLD: return SPELL_BOLT_OF_COLD;
    case WAND_CONFUSION: return SPELL_CONFUSE;
    case WAND_INVISIBILITY: return SPELL_INVISIBILITY;
    case WAND_TELEPORTATION: return SPELL_TELEPORT_OTHER;
    case WAND_LIGHTNING: return SPELL_LIGHTNING_BOLT;
    case WAND_POLYMORPH_OTHER: return SPELL_POLYMORPH_OTHER;
    case WAND_DRAINING: return SPELL_BOLT_OF_DRAINING;
    case WAND_DISINTEGRATION: return SPELL_DISINTEGRATE;
    default: return SPELL_NO_SPELL;
    }
}

// Artefacts, orbs, runes, the horn, stones and large rocks are passed over by eat_items, which
// leaves them on the floor and goes on to the next item.
static bool never_eaten(const item_record& item)
{
    if (is_artefact(item))
        return true;
    switch (item.base_type)
    {
    case OBJ_MISSILES:
        return item.sub_type == MI_STONE || item.sub_type == MI_LARGE_ROCK;
    case OBJ_ORBS:
        return true;
    case OBJ_MISCELLANY:
        return item.sub_type == MISC_RUNE_OF_ZOT || item.sub_type == MISC_HORN_OF_GERYON;
    default:
        return false;
    }
}

// Returns false whether or not anything was eaten, so the caller cannot tell a meal from an empty
// cell.
static bool eat_items(monsters& mon, bool in_sight)
{
    if (mon.attitude != ATT_HOSTILE)
        return false;
    // The appetite is counted in single pieces, so a stack of 12 can be left partly eaten, while a
    // whole pile of gold counts as one piece.
    const int limit = roll_dice(1, 10);
    int eaten = 0;
    int gain = 0;
    bool ate_net = false;
    // The gain is tested before each item, not after, so the last one can carry it past 50; the
    // clamp below the loop deals with that.
    for (int index = igrd(mon.pos()); index != NON_ITEM && eaten < limit && gain < 50;)
    {
        item_record& item = mitm[index];
        // The link is read first because the item may be destroyed before the loop moves on.
        const int next = item.link;
        if (never_eaten(item))
        {
            index = next;
            continue;
        }
        int amount;
        if (item.base_type == OBJ_GOLD)
        {
            // Up to 500 coins go whole. Of a bigger pile, 500 plus two dice are eaten: 900 coins
            // give 500 + 2d200, so 502 to 900, and the rest stays on the floor. At a tenth of the
            // coins plus one, 490 coins already bring the gain to 50 and end the meal.
            amount = item.quantity;
            if (amount > 500)
                amount = 500 + roll_dice(2, (amount - 500) / 2);
            ++eaten;
            gain += amount / 10 + 1;
        }
        else
        {
            // Takes no more than the appetite left. The gain is one per piece plus a twentieth of
            // the mass: two pieces of mass 100 give 2 + 200 / 20 = 12.
            amount = std::min<int>(item.quantity, limit - eaten);
            eaten += amount;
            gain += amount + item_mass(item) * amount / 20;
            // Eating the net that holds the monster also frees it, so the held enchantment goes at
            // once; the message waits until the noise has been reported.
            if (item.base_type == OBJ_MISSILES && item.sub_type == MI_THROWING_NET
                && item.plus2 != 0 && monster_is_netted(mon))
            {
                mon.enchantments.erase(ENCH_HELD);
                ate_net = true;
            }
        }
        if (amount >= item.quantity)
        {
            // The destruction is reported while the item record is still intact, then the item is
            // freed.
            item_was_destroyed(item, mon.monster_index());
            destroy_item(index);
        }
        else
        {
            // The timers are checked once per potion eaten, and before the quantity is lowered.
            if (is_blood_potion(item))
                for (int i = 0; i < amount; ++i)
                    check_blood_potion_timers(item);
            item.quantity -= amount;
        }
        index = next;
    }
    if (eaten == 0)
        return false;

    gain = std::max(1, std::min(gain, 50));
    mon.hp += gain;
    // Healing beyond the maximum raises the maximum too: 30 of 32 hit points with a gain of 10
    // becomes 40 of 40.
    if (mon.hp > mon.max_hp)
        mon.max_hp = mon.hp;
    if (!square_silenced(mon.pos()) && !square_silenced(you.pos()))
        mpr(std::string("You hear a") + (in_sight ? "" : " distant") + " slurping noise.",
            MSGCH_SOUND);
    if (ate_net)
        monster_message(mon, " devours the net!");
    // Comes after the healing because the split depends on the current hit points, which the meal
    // may just have pushed over the threshold.
    monster_split_in_two(mon);
    return false;
}

bool handle_pickup(monsters& mon)
{
    if (monster_is_asleep(mon) || mons_is_submerged(mon))
        return false;
    const bool in_sight = sees_target_index(mon, MHITYOU);
    // Item use 1 marks the eaters, which never pick anything up. Other monsters go on to the loop
    // below.
    if (monster_item_use(mon) == 1)
        return eat_items(mon, in_sight);

    int taken = 0;
    for (int index = igrd(mon.pos()); index != NON_ITEM;)
    {
        // Picking the item up can take it out of the floor list, so the next link is saved
        // beforehand.
        const int next = mitm[index].link;
        if (monster_pickup_item(mon, mitm[index], in_sight, false))
            ++taken;
        // The coin is flipped after each item looked at, even one the monster refused, so the
        // third item of a pile is reached at most one time in four.
        if (taken >= 2 || coinflip())
            break;
        index = next;
    }
    return taken > 0;
}

namespace monstuff
{
// Removes one piece of the stack in the slot. When the last one goes, the slot is reset to
// NON_ITEM so that it does not keep the index of a destroyed item.
static void use_up_one(monsters& mon, int slot)
{
    const int index = mon.inv[slot];
    item_record& item = mitm[index];
    if (is_blood_potion(item) && item.quantity > 1)
        check_blood_potion_timers(item);
    if (--item.quantity <= 0)
    {
        destroy_item(index);
        mon.inv[slot] = NON_ITEM;
    }
}

static bool caught_fleeing_or_pacified(const monsters& mon)
{
    return monster_is_netted(mon) || monster_is_fleeing(mon) || monster_is_pacified(mon);
}

bool _handle_scroll(monsters& mon)
{
    // The slot must be tested before it is used as an index into mitm below. The one in three roll
    // stands last and applies only to monsters that could read.
    if (monster_is_asleep(mon) || monster_is_confused(mon) || mons_is_submerged(mon)
        || mon.inv[MSLOT_SCROLL] == NON_ITEM || !one_chance_in(3))
    {
        return false;
    }
    // Noted before the scroll works, since teleporting or blinking can take the reader out of the
    // player's view, and identification depends on having seen the reading.
    const bool seen = you.can_see(&mon);
    const bool in_sight = sees_target_index(mon, MHITYOU);
    // Kept in a local because use_up_one may destroy the scroll before its type is marked as
    // known.
    const int sub_type = mitm[mon.inv[MSLOT_SCROLL]].sub_type;
    bool read = false;
    bool known = false;
    switch (sub_type)
    {
    case SCR_TELEPORTATION:
        // A teleport already under way is not started again. Unlike blinking, this does not
        // require the player's cell to be in sight.
        if (!has_enchantment(mon, ENCH_TP) && caught_fleeing_or_pacified(mon))
        {
            monster_message(mon, " reads a scroll.");
            teleport_monster(mon, false);
            read = known = true;
        }
        break;
    case SCR_SUMMONING:
        if (in_sight)
        {
            monster_message(mon, " reads a scroll.");
            read = true;
            placement_request request;
            request.type = MONS_SMALL_ABOMINATION;
            request.behaviour = monster_is_friendly(mon)           ? BEH_FRIENDLY
                                : mon.attitude == ATT_GOOD_NEUTRAL ? BEH_GOOD_NEUTRAL
                                : mon.attitude == ATT_NEUTRAL      ? BEH_NEUTRAL
                                                                   : BEH_HOSTILE;
            request.pos = mon.pos();
            request.foe = mon.foe;
            // The summoning is scaled by the player's level, not by the reader's hit dice, and the
            // newcomer takes over the reader's side and foe.
            request.power = you.your_level;
            request.level_type = you.level_type;
            request.flags = 4;
            const int made = create_monster_near(request, true);
            // A failed placement still uses up the scroll and the turn, because read is already
            // set; the type just stays unidentified.
            if (made < 0 || made == NON_MONSTER)
            {
                if (seen)
                    mpr("Nothing appears to happen.");
            }
            else
            {
                monsters& summoned = menv[made];
                // The type becomes known only if the player sees the creature arrive, and the test
                // at the end also wants the reader to have been seen.
                if (you.can_see(&summoned))
                {
                    mpr_literal(summoned.name(DESC_CAP_A, false) + " appears!");
                    known = true;
                }
                check_aura_enrage(summoned);
            }
        }
        break;
    case SCR_BLINKING:
        if (caught_fleeing_or_pacified(mon) && in_sight)
        {
            monster_message(mon, " reads a scroll.");
            monster_blink(mon, false);
            read = known = true;
        }
        break;
    default:
        break;
    }
    // Nothing has been spent up to here when the scroll did not suit the moment.
    if (!read)
        return false;
    use_up_one(mon, MSLOT_SCROLL);
    if (known && seen)
        set_type_id_state(OBJ_SCROLLS, sub_type, IDSTATE_KNOWN);
    mon.lose_energy(6, 1, 1);
    return true;
}

bool _handle_wand(monsters& mon, beam& pbolt)
{
    // The empty slot is ruled out before its index is used, and a wand needs a charge left in
    // plus. The coin flip then halves the chance for a monster that could zap.
    if (!sees_target_index(mon, MHITYOU) || monster_is_asleep(mon) || mons_is_submerged(mon)
        || mon.inv[MSLOT_WAND] == NON_ITEM || mitm[mon.inv[MSLOT_WAND]].plus <= 0 || coinflip())
    {
        return false;
    }
    const bool seen = you.can_see(&mon);
    item_record& wand = mitm[mon.inv[MSLOT_WAND]];
    const int spell = wand_monster_spell(wand.sub_type);
    if (spell == SPELL_NO_SPELL)
        return false;

    // The wand's spell at the wand's own power, whatever a cast would use.
    const beam zap = monster_spell_bolt(mon, spell, mon.hit_dice + 30);
    // Fields are copied one by one, so anything not listed keeps what the caller's beam held. The
    // power is hit dice + 30, so 38 for a monster of 8 hit dice.
    pbolt.name = zap.name;
    pbolt.firer_index = mon.monster_index();
    pbolt.source = mon.pos();
    pbolt.colour = zap.colour;
    pbolt.range = zap.range;
    pbolt.damage = zap.damage;
    // A spell beam that sets no power of its own works at the wand's.
    pbolt.effect_power = zap.effect_power == -1 ? mon.hit_dice + 30 : zap.effect_power;
    pbolt.to_hit = zap.to_hit;
    pbolt.glyph = zap.glyph;
    pbolt.flavour = zap.flavour;
    pbolt.killer = zap.killer;
    pbolt.passes_through = zap.passes_through;
    pbolt.is_explosion = zap.is_explosion;
    pbolt.cause_text = item_name(wand, DESC_PLAIN);

    bool at_self = false;
    // A refusal in this switch costs no charge and no energy, though the working beam has already
    // been overwritten.
    switch (wand.sub_type)
    {
    case WAND_HASTING:
        if (has_enchantment(mon, ENCH_HASTE))
            return false;
        at_self = true;
        break;
    case WAND_HEALING:
        // Only at half health or less: with a maximum of 25 the limit is 12, so 12 hit points
        // allow the zap and 13 do not.
        if (mon.hp > mon.max_hp / 2)
            return false;
        at_self = true;
        break;
    case WAND_INVISIBILITY:
        // A friendly monster does not vanish from a player who cannot see invisible.
        if (has_enchantment(mon, ENCH_INV) || mons_is_submerged(mon)
            || (monster_is_friendly(mon) && !player_see_invisible()))
        {
            return false;
        }
        at_self = true;
        break;
    case WAND_TELEPORTATION:
        // Kept for a monster at half health or less, or one in a net. It then zaps itself, except
        // one time in twenty or when it is already teleporting; in those cases the wand is turned
        // on the foe.
        if (mon.hp > mon.max_hp / 2 && !monster_is_netted(mon))
            return false;
        at_self = !has_enchantment(mon, ENCH_TP) && !one_chance_in(20);
        break;
    case WAND_POLYMORPH_OTHER:
        // On top of the coin flip above, this leaves at most one turn in ten.
        if (!one_chance_in(5))
            return false;
        break;
    case WAND_DISINTEGRATION:
        // Cuts the die size by a third, rounding down, and leaves the number of dice alone: size
        // 20 becomes 13.
        pbolt.damage.size = pbolt.damage.size * 2 / 3;
        break;
    default:
        break;
    }

    // A zap at itself needs no tracer. Otherwise the target is the foe's cell; if the foe is
    // neither the player nor a live monster, the target the caller set is used.
    if (at_self)
        pbolt.target = mon.pos();
    else
    {
        // Aimed at the foe.
        if (mon.foe == MHITYOU)
            pbolt.target = you.pos();
        else if (mon.foe < MAX_MONSTERS && menv[mon.foe].alive())
            pbolt.target = menv[mon.foe].pos();
        // The tracer's findings are left in pbolt, where monster_should_fire_beam reads them, so
        // the two calls must stay in this order.
        monster_tracer(mon, pbolt, false);
        if (!monster_should_fire_beam(pbolt))
            return false;
        fleeing_monster_cornered(mon);
    }

    // A false answer means the player was shown nothing, so a sound is given instead unless the
    // player's cell is silenced.
    if (!monster_message(mon, " zaps a wand.") && !square_silenced(you.pos()))
        mpr("You hear a zap.", MSGCH_SOUND);
    // The wand stays in its slot when the last charge goes; the charge test at the top then keeps
    // it from being zapped.
    --wand.plus;
    pbolt.is_tracer = false;
    pbolt.fire();

    if (seen)
    {
        // An enchantment aimed at a foe without visible effect marks the wand only as tried; a zap
        // at itself or any other beam identifies it.
        const bool unnoticed = !at_self && pbolt.is_enchantment() && !pbolt.effect_noticed;
        set_type_id_state(OBJ_WANDS, wand.sub_type,
                          unnoticed ? IDSTATE_TRIED_BY_MONSTER : IDSTATE_KNOWN);
        // Counts the zaps the player has seen; a negative plus2 is left as it is.
        if (wand.plus2 >= 0)
            ++wand.plus2;
    }
    mon.lose_energy(6, 1, 1);
    return true;
}

bool _handle_throw(monsters& mon, beam& pbolt)
{
    if (mon.incapacitated() || monster_is_asleep(mon) || mons_is_submerged(mon)
        || monster_item_use(mon) < 3)
    {
        return false;
    }
    const bool archer = mons_type_flag(mon.type, MSF_MASTER_ARCHER);
    // A master archer holds back one time in nine, others one in five. Archers also skip the test
    // below that stops others from throwing at an adjacent target.
    if (one_chance_in(archer ? 9 : 5))
        return false;
    if (mon.foe == MHITYOU && !sees_target_index(mon, MHITYOU))
        return false;
    // The caller must already have set the beam's target, here and for the net test below.
    if (!archer && grid_distance(mon.pos(), pbolt.target) < 2)
        return false;
    if ((monster_is_fleeing(mon) || monster_is_pacified(mon)) && !one_chance_in(8))
        return false;

    int launcher = NON_ITEM;
    // Also sets launcher when the missile needs one; it stays NON_ITEM for a plain throw.
    const int missile = monster_best_missile(mon, launcher);
    if (missile == NON_ITEM || mitm[missile].quantity <= 0)
        return false;
    if (cell_in_sanctuary(you.pos()) || cell_in_sanctuary(mon.pos()))
        return false;
    item_record& item = mitm[missile];
    if (item.base_type == OBJ_MISSILES && item.sub_type == MI_THROWING_NET)
    {
        // The casts give both branches the common type actor, which the conditional operator
        // needs. The pointer is null when no monster stands on the target cell.
        const actor* target = pbolt.target == you.pos()
                                  ? static_cast<const actor*>(&you)
                                  : static_cast<const actor*>(monster_at(pbolt.target));
        if (target && target->caught())
            return false;
    }
    const bool wields_launcher = launcher != NON_ITEM && mon.inv[MSLOT_WEAPON] == launcher;
    // The launcher would have to be swapped in first, and a cursed weapon in hand prevents that.
    if (launcher != NON_ITEM && !wields_launcher && mon.inv[MSLOT_WEAPON] != NON_ITEM
        && (mitm[mon.inv[MSLOT_WEAPON]].flags & ISFLAG_CURSED))
    {
        return false;
    }

    setup_generic_throw(mon, pbolt);
    // The tracer runs with 10d10; the damage is then cleared, and monster_fire_missile works out
    // the real dice from the missile, launcher and thrower.
    pbolt.damage = dice_def(10, 10);
    pbolt.item = &item;
    monster_tracer(mon, pbolt, false);
    pbolt.damage = dice_def(0, 0);
    if (!monster_should_fire_beam(pbolt))
        return false;
    fleeing_monster_cornered(mon);
    // Done only once the shot is certain, and before firing, because monster_fire_missile looks
    // for the launcher in the weapon slot.
    if (launcher != NON_ITEM && !wields_launcher)
        monster_swap_weapons(mon, sees_target_index(mon, MHITYOU));
    // A name left on the beam would otherwise be announced as the missile, since name_the_shot
    // prefers a beam name that is already set.
    pbolt.name.clear();
    return monster_fire_missile(mon, pbolt, missile);
}
} // namespace monstuff
