// What the player wears and wields and whether it counts in the current form
// and body: the usable slots, counts of worn kinds and egos, artefact
// property totals, amulet effects a body can have without the amulet, the
// kind of flight, warding and slaying, and the three defences: armour class,
// evasion and shield class. Resistances, stats, speed, combat and the status
// panel read these.
#pragma once

#include <string>

#include "items/item_record.h"

struct item_record;

// Pseudo-slots the counting queries take in place of a slot.
enum equipment_pseudo_slot
{
    EQ_HELD_STAFF = 100,       // the wielded item when it is a staff
    EQ_BOTH_RINGS = 101,       // the two ring slots together
    EQ_BOTH_RINGS_PLUS = 102,  // the sum of the rings' first enchantment
    EQ_BOTH_RINGS_PLUS2 = 103, // the sum of their second enchantment
    EQ_EVERY_ARMOUR = 104      // the six armour slots (ego counts only)
};

// The current form and, with check_body, the body allow the slot.
bool equipment_slot_usable(int slot, bool check_body);
bool item_usable_in_form(const item_record& item);
// The slot 0..9 holds an item that counts now.
bool equipped_item_effective(int slot);

// Worn items of the sub type in the slot or pseudo-slot; with calc_unid an
// item counts also while its type is unknown.
int player_equip_count(int slot, int sub_type, bool calc_unid = true);
// Worn items with the ego (a weapon's brand, an armour's ego).
int player_equip_ego_count(int slot, int ego);
// Armour of the ego in the six armour slots, usable or not.
int player_armour_ego_count(int ego);
// The sum of an artefact property over the equipment that counts.
int equipment_property_total(int property, bool calc_unid = true);
// Something worn other than the item at the pack index already gives the
// property.
bool other_equipment_grants_property(int pack_index, int property);

// The body can wear the armour now (with ignore_temporary: whatever the
// current form or swimming allows); with `verbose` a refusal says why.
bool can_wear_armour(const item_record& item, bool verbose, bool ignore_temporary);

// The shield, when the shield slot is usable; none otherwise.
item_record* player_shield();
bool player_wearing_amulet(int amulet, bool calc_unid = true);
bool player_has_intrinsic_amulet_effect(int amulet);

bool player_controlled_flight();
bool player_has_permanent_levitation();
// Kind 1 to-hit, 0 to-damage.
int player_slaying_bonus(int kind);
// The body armour does not hamper the player: without use_skill only light
// armour counts so.
bool body_armour_fits_skill(bool use_skill);

int player_armour_total();
int player_evasion();
int player_shield_class();

// The names of the equipment slots, as the menus, the character screens and
// the scripts show them.

// The pseudo-slot that stands for a ring on either hand.
constexpr int EQ_RINGS_ANY = 101;
// The name of an equipment slot 0..9 ("Weapon" ... "Amulet"); both ring
// slots and 101 (a ring, either hand) give "Ring", the boots of a Naga or a
// Centaur "Barding", and any other value above 9 the empty text.
const char* equipment_slot_name(int slot);
// The slot 0..9 whose plain name equals the text ignoring case, or -1.
int equipment_slot_by_name(const std::string& name);
// The slot 0..9 whose name as menus and scripts show it (equipment_slot_name:
// "Ring" for either ring, "Barding" for a Naga's or a Centaur's boots), or
// whose table name ("Left Ring", "Right Ring", "Boots"), equals the text
// ignoring case; -1 when none.
int equip_slot_from_name(const std::string& name);
