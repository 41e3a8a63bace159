// Small questions about the player that many subsystems ask: the place and
// the terrain underfoot, what the species, form and body allow, what is
// wielded, the free spell levels, the timed conditions about to run out, and
// the per-turn recovery from sickness. Every one reads the global record
// `you` and keeps no state of its own.
#pragma once

#include <string>

#include "items/item_record.h"
#include "player/actor.h"

class player;
struct item_record;

// Place and terrain.
bool player_airborne();
// On a dungeon level of the branch.
bool player_in_branch(int branch);
// On a level of Dis, Gehenna, Cocytus or Tartarus.
bool player_in_hell_branch();
// A Merfolk player may grow the tail here: it is already out while standing
// (not airborne) in water; otherwise melding the boots must not bring a stat
// to 0 or below (said on the warning channel unless quiet).
bool can_use_merfolk_tail(bool quiet);
bool player_can_swim(const player& p);
bool you_can_swim();
// The player stands (not airborne) in water.
bool player_in_water();
// Beogh lets the player walk on deep water: worshipped in good standing at
// the fifth power's piety.
bool beogh_grants_water_walking();
// Swimming, or, unless the god is ignored, walking on water by a god's gift.
bool player_can_cross_deep_water(bool ignore_god);
// A player who is not airborne would come to harm on the feature: lava
// always, deep water unless it can be crossed.
bool grid_dangerous_for_player(int feat);
// On the ground in deep, shallow or stuck water.
bool player_standing_in_water(const player& p);

// Genera for species_in_genus.
enum species_genus
{
    GENPC_DRACONIAN = 0,
    GENPC_ELVEN = 1,
    GENPC_DWARVEN = 2,
    GENPC_OGRE = 3
};

// Species, form and body. SP_UNKNOWN as the species means the player's.
bool species_in_genus(int genus, int species);
// The monster type counts as the player's own kind; with check_form the form
// in force decides first.
bool monster_is_player_kind(int monster_type, bool check_form);
bool player_in_bat_form();
bool player_can_open_doors();
// A form other than none, blade hands and lich.
bool form_changes_body();
// The player can smell.
bool player_not_mummy();
bool player_res_rotting_level();
bool player_res_torment();
// Undead or demonic by holiness.
bool player_is_unholy();
// The strength of the player's claws, 0..3.
int player_claws_level(const player& p, bool check_form);
// Claws that can strike now: the gloves slot is empty.
bool player_has_usable_claws(const player& p, bool check_form);
bool player_has_feet();
// Whether the body can wear armour of the slot at all; special_armour asks
// for the kinds made for odd bodies (bardings, caps).
bool player_can_wear_armour_kind(equipment_type slot, bool special_armour);
int player_body_size(int size_part, bool ignore_form);
// Elven-made, or one of the light kinds (robes, leathers, skins and the
// light dragon hides).
bool is_light_armour(const item_record& item);
// The bonus of armour made by the player's own race, raised by the orc
// god's favour; it feeds armour class and shield class.
int racial_armour_bonus(const item_record& item);

// Equipment and spells.
item_record* you_slot_item(equipment_type eq);
item_record* you_weapon();
int you_damage_brand();
int you_damage_type();
bool player_wielding_weapon_or_staff();
int player_weapon_slot();
// Experience level + 2 x Spellcasting - 1 (at most 99), less the levels of
// the spells in memory; never below 0.
int player_spell_levels();
bool player_has_spell(int spell);
int player_holy_enhancer();
bool player_light_enough_to_fly_fast();
bool player_flies_fast(const player& p);
// Hunger for a vampire by its blood: full above 3, none below 2, else half.
int vampire_scaled_hunger(int amount);
// The actor cannot be given orders: it stands in the player's silence, or
// the player can't move.
bool order_blocked(const actor& act);

// Religion and timed conditions.
bool player_has_penance();
// The turns left at which a timed condition counts as running out; 0 for
// the conditions that never warn.
int duration_expiry_threshold(int dur);
bool duration_expiring(int dur);
// Prints the text for a condition in force, "Expiring: " before it when it
// runs out soon.
void print_duration_line(int dur, const std::string& text);
// Once per turn: sickness wears off.
void disease_recovery();

// The player's silence covers squared distance 37 around the player.
bool square_silenced(const coord_def& p);
// Neither the cell nor the player is silenced.
bool can_hear_at(const coord_def& p);

// How many cells within distance 1 of the player (its own included) hold the
// feature; `delta` gets the offset of the last one found.
int count_adjacent_feature(int feature, coord_def& delta);
