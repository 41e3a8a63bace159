// What one item carries: its curse, racial make and look, its brand or ego,
// whether a net holds someone, and whether enchanting or recharging can still
// improve it. Uncursing tells the status panel; a curse in play is told by item_rules/item_curses.
// Used by 101 files of actions, combat, dungeon_rules, files, frontend, game, help, item_rules,
// items, magic, menus, monster_rules, monsters, player, player_rules, religion, scripting, wizard
// and world.
#pragma once

#include "items/item_record.h"

bool item_cursed(const item_record& item);
bool item_known_cursed(const item_record& item);
bool item_known_uncursed(const item_record& item);
void do_uncurse_item(item_record& item);
// Curses the item, if it is not cursed yet, and does nothing else: no
// message, and no god sees it. For an item outside the player's pack it is
// all that do_curse_item(item, true) (item_rules/item_curses.h) does.
void set_item_cursed(item_record& item);

uint32_t get_item_race_flags(const item_record& item);
uint32_t get_item_desc_flags(const item_record& item);
void set_equip_desc(item_record& item, uint32_t look);
void set_equip_race(item_record& item, uint32_t race);

void set_item_stationary(item_record& item);
void remove_item_stationary(item_record& item);
bool is_stationary_net(const item_record& item);

int get_ammo_brand(const item_record& item);
int weapon_brand_of(const item_record& item);
int get_armour_ego_type(const item_record& item);
bool set_item_ego_type(item_record& item, item_class_type item_class, int ego);
bool shield_reflects(const item_record& shield);
bool weapon_takes_no_ego(const item_record& item);
int get_damage_type(const item_record& item);
int get_damage_modifier_bits(const item_record& item);
bool has_damage_type(const item_record& item, int kind_bit);
int random_damage_type(const item_record& item);

bool bless_weapon_kind(item_record& item, bool upgrade);
bool unbless_weapon_kind(item_record& item);
bool weapon_blessable_at_prayer(const item_record& item);
bool holy_weapon_allows_wielder(const item_record& item, bool quiet, bool check_known);

int wand_charge_value(int wand_type);
bool item_is_rechargeable(const item_record& item, bool hide_charged, bool include_unknown_weapons);
bool is_enchantable_weapon(const item_record& item, bool uncursing, bool to_hit);
bool is_enchantable_armour(const item_record& item, bool uncursing, bool unknown);

bool item_grants_ability(const item_record& item);
bool item_grants_resistance(const item_record& item);
