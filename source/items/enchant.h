// Raising the enchantment of weapons and missiles, curses lifted on the way.
#pragma once

struct item_record;

// One enchantment attempt on a weapon or missile: `which` 0 raises its
// to-hit (a missile's single bonus), 1 its damage, with the item's glow;
// a bonus above 3 may resist, and a cursed item is uncursed either way.
// `quiet` keeps the message back when nothing happens. False when nothing
// happened.
bool enchant_weapon_effect(int which, bool quiet, item_record& item);
