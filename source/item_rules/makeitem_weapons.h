// Weapon and missile generation helpers shared with the monster equipment.
#pragma once

#include "items/item_record.h"

// A brand for a weapon whose sub type is set (its own when it has one);
// `level` as create_item's item level. The item is not changed.
int choose_weapon_brand(const item_record& item, int level);
// The chance that a needle made at that level is curare-tipped.
bool curare_roll(int item_level);
// The chance that a weapon brand roll gives distortion.
bool distortion_roll();
// Clubs, giant clubs, giant spiked clubs and knives: never enchanted on
// generation and never given an appearance.
bool is_crude_weapon(const item_record& item);
