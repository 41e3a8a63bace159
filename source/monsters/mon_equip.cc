/*
 * Answers which inventory slot an item belongs in, what a monster can shoot, and which weapons and
 * armour suit it, and offers a few helpers for slots, sight and hit points. Inventory slots hold
 * indices into the shared item array, and the launcher, missile and shield questions read them
 * through one bounds-checked lookup that gives null for nothing. The tests change nothing; only
 * the slot swap, the sight hint and the hit point scaling write to their arguments.
 */
#include "monsters/mon_equip.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monsters/monster_queries.h"
#include "monsters/species.h"
#include "world/env.h"

REVISION("$Rev: 10491 $");

mon_inv_type equipment_slot_to_monster_slot(int eq)
{
    switch (eq)
    {
    case EQ_WEAPON:
        return MSLOT_WEAPON;
    case EQ_SHIELD:
        return MSLOT_SHIELD;
    case EQ_BODY_ARMOUR:
        return MSLOT_ARMOUR;
    default:
        // One past the last slot serves as "no slot". It is not a valid index into the inventory,
        // but monster_slot_item answers null for it.
        return NUM_MONSTER_SLOTS;
    }
}

mon_inv_type item_monster_slot(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return MSLOT_WEAPON;
    case OBJ_MISSILES:
        return MSLOT_MISSILE;
    case OBJ_ARMOUR:
        // Armour goes by the body part it covers, so pieces other than shields and body armour end
        // up with no slot.
        return equipment_slot_to_monster_slot(get_armour_slot(item));
    case OBJ_WANDS:
        return MSLOT_WAND;
    case OBJ_SCROLLS:
        return MSLOT_SCROLL;
    case OBJ_POTIONS:
        return MSLOT_POTION;
    case OBJ_MISCELLANY:
        return MSLOT_MISCELLANY;
    case OBJ_GOLD:
        return MSLOT_GOLD;
    default:
        return NUM_MONSTER_SLOTS;
    }
}

item_record* monster_slot_item(const monsters& mon, int slot)
{
    if (slot < 0 || slot >= NUM_MONSTER_SLOTS)
        return nullptr;
    const int index = mon.inv[slot];
    if (index == NON_ITEM || index < 0 || index >= MAX_ITEMS)
        return nullptr;
    // The pointer leads into the shared item array, so changes made through it change the item
    // itself.
    return &mitm[index];
}

item_record* monster_launcher(const monsters& mon)
{
    item_record* first = monster_slot_item(mon, MSLOT_WEAPON);
    // The lookup may have given null, so is_launcher has to accept a null pointer.
    if (is_launcher(first))
        return first;
    item_record* second = monster_slot_item(mon, MSLOT_ALT_WEAPON);
    return is_launcher(second) ? second : nullptr;
}

item_record* monster_missiles(const monsters& mon) { return monster_slot_item(mon, MSLOT_MISSILE); }

int monster_missile_count(const monsters& mon)
{
    const item_record* missiles = monster_missiles(mon);
    return missiles ? missiles->quantity : 0;
}

bool monster_has_ranged_attack(const monsters& mon)
{
    const item_record* launcher = monster_launcher(mon);
    const item_record* missiles = monster_missiles(mon);
    if (!missiles)
    {
        const item_record* weapon = monster_slot_item(mon, MSLOT_WEAPON);
        // Without missiles only the primary weapon slot is considered, and a launcher does not
        // count as something to throw even with the returning brand.
        return weapon && weapon != launcher && weapon->base_type == OBJ_WEAPONS
               && weapon_brand_of(*weapon) == SPWPN_RETURNING;
    }
    // The launcher may be null here; the missiles then count only if they can be thrown by hand.
    return missile_launch_type(&mon, launcher, *missiles) != 0;
}

bool launcher_ammo_brands_compatible(const item_record* launcher, const item_record* missiles)
{
    if (!missiles)
        return true;
    const int ammo = get_ammo_brand(*missiles);
    // No launcher counts as the normal brand, which neither test below refuses, so hand-thrown
    // missiles are compatible.
    const int brand = launcher ? weapon_brand_of(*launcher) : SPWPN_NORMAL;
    if (ammo == 1 || ammo == 2)
        return brand != SPWPN_FLAME && brand != SPWPN_FROST;
    if (ammo == 6)
        return brand != SPWPN_CHAOS;
    return true;
}

int weapon_brand_rank(const item_record& weapon)
{
    switch (weapon_brand_of(weapon))
    {
    case SPWPN_NORMAL:
        return 0;
    case SPWPN_PROTECTION:
        return 1;
    case SPWPN_VORPAL:
        return 3;
    // A brand without a case of its own lands here, above protection and below vorpal.
    default:
        return 2;
    }
}

bool item_race_matches_monster(const item_record& item, const monsters& mon)
{
    const uint32_t race = get_item_race_flags(item);
    // The genus is compared, not the type, so the match holds for all types of that genus.
    const int genus = mons_genus(mon.type);
    return (race == ISFLAG_ELVEN && genus == MONS_ELF) || (race == ISFLAG_ORCISH && genus == MONS_ORC);
}

static bool two_handed_at(const item_record& weapon, int size)
{
    return weapon_hands_at_size(weapon, size) == HANDS_TWO;
}

bool monster_weapon_usable(const monsters& mon, const item_record& weapon)
{
    if (!mon.item_suits_body(weapon, false))
        return false;
    // These two types refuse any weapon offered, whatever its kind.
    if (mon.type == MONS_DEEP_ELF_BLADEMASTER || mon.type == MONS_DEEP_ELF_MASTER_ARCHER)
        return false;
    // A dual wielder needs the other hand for its second weapon. Whether a weapon takes two hands
    // depends on the wielder's size, so the torso size is passed along.
    if (monster_is_dual_wielder(mon) && two_handed_at(weapon, mon.body_size(PSIZE_TORSO, false)))
        return false;
    return !(weapon.base_type == OBJ_WEAPONS && (weapon.sub_type == 35 || weapon.sub_type == 36));
}

bool monster_can_wear_shield_or_armour(const monsters& mon, const item_record& armour)
{
    const int size = mon.body_size(PSIZE_TORSO, false);
    if (is_shield(armour))
    {
        if (monster_is_dual_wielder(mon))
            return false;
        // A shield needs a free hand, so the weapon already held is checked; other armour skips
        // this and only has to fit the body.
        const item_record* weapon = monster_slot_item(mon, MSLOT_WEAPON);
        if (weapon && two_handed_at(*weapon, size))
            return false;
    }
    return armour_fits_size(armour, size);
}

void monster_swap_slots(monsters& mon, int i, int j)
{
    ASSERT(i >= 0 && i < NUM_MONSTER_SLOTS && j >= 0 && j < NUM_MONSTER_SLOTS);
    // Only the indices change places; the item records stay where they are.
    std::swap(mon.inv[i], mon.inv[j]);
}

// Only b has a limit, and only from above: (3, 10) gives 24, while (3, -2) gives -6.
int times_min8(int a, int b) { return a * std::min(b, 8); }

bool visible_to_you_by_hint(const monsters& mon, int& hint)
{
    // The answer is looked up once and reused, so a caller must set the hint back to -1 when sight
    // may have changed.
    if (hint == -1)
        hint = mon.visible_to_you() ? 1 : 0;
    return hint != 0;
}

void monster_scale_hp(monsters& mon, int num, int den)
{
    // Multiplying before dividing keeps the fraction: 7 scaled by 2/3 gives 4, where dividing
    // first would give 0. `den` must not be 0.
    mon.max_hp = std::max(1, mon.max_hp * num / den);
    mon.hp = std::max(1, mon.hp * num / den);
    // Hit points that stood above the maximum are brought down to the new one.
    mon.hp = std::min(mon.hp, mon.max_hp);
}
