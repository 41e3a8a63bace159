/*
 * Applies and reverses what a monster's weapon or armour does as it enters or leaves use:
 * messages, armour class, evasion and what the player learns about the item. Equipping and
 * unequipping dispatch on the item's base type to the weapon and armour functions, and the swap
 * runs unequip, slot exchange, equip in that order. The effects are added to and subtracted from
 * mon.ac and mon.ev, not recomputed from the slots, so a call that puts an item into use needs its
 * counterpart when the item goes out of use.
 */
#include "monster_rules/mon_inventory.h"

#include <cstdlib>
#include <string>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "monster_rules/mon_messages.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_equip.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"

REVISION("$Rev: 10530 $");

namespace
{
// Watching the brand show itself tells the player what the weapon is.
void learn_brand(item_record& item)
{
    if (is_random_artefact(item))
        artefact_learn_property(item, RAP_BRAND);
    else
        item.flags |= ISFLAG_TYPE_KNOWN;
}

// The brand's message as the weapon comes to hand; false when the brand
// shows nothing.
bool announce_wielded_brand(const monsters& mon, const item_record& item, int brand)
{
    // Every case that breaks out of the switch sets the text; the others return, so a null never
    // reaches mpr.
    const char* text = nullptr;
    int channel = MSGCH_PLAIN;
    switch (brand)
    {
    case SPWPN_FLAMING:
    case SPWPN_FLAME:
        text = "It bursts into flame!";
        break;
    case SPWPN_FREEZING:
        text = "It glows with a cold blue light!";
        break;
    case SPWPN_HOLY_WRATH:
        text = "It softly glows with a divine radiance!";
        break;
    case SPWPN_ELECTROCUTION:
        text = "You hear the crackle of electricity.";
        channel = MSGCH_SOUND;
        break;
    case SPWPN_VENOM:
        text = "It begins to drip with poison!";
        break;
    case SPWPN_DRAINING:
        text = "You sense an unholy aura.";
        break;
    case SPWPN_FROST:
        text = "It is covered in frost.";
        break;
    case SPWPN_DISTORTION:
        text = "Its appearance distorts for a moment.";
        break;
    case SPWPN_RETURNING:
        text = "It wiggles slightly.";
        break;
    case SPWPN_CHAOS:
        text = "It is briefly surrounded by a scintillating aura of random colours.";
        break;
    case SPWPN_PENETRATION:
        // This message needs the monster's pronouns and hand name, so it is formatted and printed
        // here and skips the shared mpr below.
        mprf_channel(MSGCH_PLAIN,
                     "%s %s briefly pass through it before %s manages to get a firm "
                     "grip on it.",
                     mon.pronoun(PRONOUN_CAP_POSSESSIVE, false).c_str(),
                     mon.hand_name(true, nullptr).c_str(),
                     mon.pronoun(PRONOUN_NOCAP, false).c_str());
        return true;
    case SPWPN_SHADOW:
        text = "It is briefly surrounded by shifting shadows.";
        break;
    // True here prints nothing; it only makes the caller mark the launcher as known. A plain melee
    // weapon gives false and stays unidentified.
    case SPWPN_NORMAL:
        // Seeing a plain launcher wielded shows that it has no brand.
        return is_range_weapon(item);
    default:
        return false;
    }
    mpr(text, channel);
    return true;
}

// Null means that the brand ends without a sign, and the caller then learns nothing either.
// Freezing, for example, has a message when wielded but none here.
const char* unwielded_brand_text(int brand)
{
    switch (brand)
    {
    case SPWPN_FLAMING:
        return "It stops flaming.";
    case SPWPN_HOLY_WRATH:
        return "It stops glowing.";
    case SPWPN_ELECTROCUTION:
        return "It stops crackling.";
    case SPWPN_VENOM:
        return "It stops dripping with poison.";
    case SPWPN_DISTORTION:
        return "Its appearance distorts for a moment.";
    default:
        return nullptr;
    }
}

std::string use_text(const char* verb, const item_record& item, uint32_t ignore)
{
    return std::string(" ") + verb + " "
           + item_name(item, DESC_NOCAP_A, false, false, true, false, ignore) + ".";
}

bool in_hand_slot(const monsters& mon, int slot)
{
    return slot == MSLOT_WEAPON || monster_is_dual_wielder(mon);
}

// Armour class and evasion change together as armour goes on (+1) or comes
// off (-1). Evasion never falls below 1.
void apply_armour(monsters& mon, const item_record& item, int sign)
{
    // A shield changes only evasion here. For other armour, property 0 of 4 with a plus of 2 adds
    // 6 to armour class, and takes 6 away when it comes off.
    if (get_armour_slot(item) != EQ_SHIELD)
    {
        const int armour_plus = item.plus;
        ASSERT(std::abs(armour_plus) < 20);
        mon.ac += sign * (item_property_value(item, 0) + armour_plus);
    }
    // The halving truncates toward zero before the sign is applied: a property of -5 gives -2
    // going on and +2 coming off.
    mon.ev += sign * (item_property_value(item, 1) / 2);
    if (mon.ev < 1)
        mon.ev = 1;
}
} // namespace

void monster_wield_weapon(monsters& mon, item_record& item, int near, bool in_hand)
{
    bool shown = in_hand && visible_to_you_by_hint(mon, near);
    // The brand messages say only "It", so they depend on this line having been shown to name the
    // weapon.
    if (shown)
        shown = monster_message(mon, use_text("wields", item, ISFLAG_CURSED));

    const int brand = weapon_brand_of(item);
    // The bonus does not depend on what the player sees; monster_unwield_weapon takes the same 5
    // away under the same condition.
    if (brand == SPWPN_PROTECTION && in_hand)
        mon.ac += 5;

    if (shown && announce_wielded_brand(mon, item, brand))
        learn_brand(item);
}

void monster_unwield_weapon(monsters& mon, item_record& item, int near, bool in_hand)
{
    bool shown = in_hand && visible_to_you_by_hint(mon, near);
    if (shown)
        shown = monster_message(mon, use_text("unwields", item, ISFLAG_CURSED));

    const int brand = weapon_brand_of(item);
    if (brand == SPWPN_PROTECTION && in_hand)
        mon.ac -= 5;

    // Returning any earlier would leave an unseen monster with the protection bonus.
    if (!shown)
        return;
    if (const char* text = unwielded_brand_text(brand))
    {
        mpr(text, MSGCH_PLAIN);
        learn_brand(item);
    }
}

void monster_wear_armour(monsters& mon, item_record& item, int near)
{
    if (visible_to_you_by_hint(mon, near))
        monster_message(mon, use_text("wears", item, 0));
    apply_armour(mon, item, 1);
}

void monster_take_off_armour(monsters& mon, item_record& item, int near)
{
    if (visible_to_you_by_hint(mon, near))
        monster_message(mon, use_text("takes off", item, 0));
    apply_armour(mon, item, -1);
}

void monster_equip_item(monsters& mon, item_record& item, int slot, int near)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        monster_wield_weapon(mon, item, near, in_hand_slot(mon, slot));
        break;
    case OBJ_ARMOUR:
        monster_wear_armour(mon, item, near);
        break;
    default:
        break;
    }
}

bool monster_unequip_item(monsters& mon, item_record& item, int slot, int near, bool force)
{
    // A forced removal also skips the learning, since it shows nothing about a curse.
    if (!force)
    {
        if (item.cursed())
            return false;
        // Sight is asked directly, not through the hint, so the player can learn this even when
        // near is 0 and no message appears.
        if (you.can_see(&mon))
            item.flags |= ISFLAG_CURSE_KNOWN;
    }
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        monster_unwield_weapon(mon, item, near, in_hand_slot(mon, slot));
        break;
    case OBJ_ARMOUR:
        monster_take_off_armour(mon, item, near);
        break;
    default:
        break;
    }
    return true;
}

void monster_swap_weapons(monsters& mon, int near)
{
    // Both pointers are fetched before the exchange, so `other` still refers to the weapon that
    // ends up in MSLOT_WEAPON.
    item_record* held = monster_slot_item(mon, MSLOT_WEAPON);
    item_record* other = monster_slot_item(mon, MSLOT_ALT_WEAPON);
    // A curse stops the swap before any slot has changed or energy is spent. An empty hand has
    // nothing to unequip and goes on.
    if (held && !monster_unequip_item(mon, *held, MSLOT_WEAPON, near, false))
        return;

    monster_swap_slots(mon, MSLOT_WEAPON, MSLOT_ALT_WEAPON);
    // The weapon put away is not wielded again where it now lies.
    if (other)
        monster_equip_item(mon, *other, MSLOT_WEAPON, near);

    // Two empty slots cost nothing, and neither does a swap by a monster with 1 energy or less. An
    // attack cost of 10 takes 2.
    if ((held || other) && mon.energy > 1)
        mon.energy -= divide_random_round(mons_energy_cost(mon, 2), 5);
}

void monster_wield_melee_weapon(monsters& mon, int near)
{
    const item_record* held = monster_slot_item(mon, MSLOT_WEAPON);
    const item_record* other = monster_slot_item(mon, MSLOT_ALT_WEAPON);
    if (held && (held->cursed() || !is_launcher(held)))
        return;
    // An empty hand draws a melee weapon from the other slot, but with launchers in both slots
    // neither condition holds and nothing moves.
    const bool other_is_melee = other && !is_launcher(other);
    if (other_is_melee || (held && !other))
        monster_swap_weapons(mon, near);
}
