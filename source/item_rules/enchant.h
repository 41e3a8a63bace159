// Raising the enchantment of weapons, missiles and armour, curses lifted on
// the way, raw hides made into armour and temporary weapon brands made
// lasting. The enchantment scrolls, recharging and the gods' blessings use
// them; each answers whether anything happened.
#pragma once

struct item_record;

// Which bonus a weapon enchantment raises.
enum enchant_stat_type
{
    ENCHANT_TO_HIT = 0,
    ENCHANT_TO_DAM = 1
};

// One enchantment attempt on a weapon or missile: `which` 0 raises its
// to-hit (a missile's single bonus), 1 its damage, with the item's glow;
// a bonus above 3 may resist, and a cursed item is uncursed either way.
// `quiet` keeps the message back when nothing happens. False when nothing
// happened.
bool enchant_weapon_effect(int which, bool quiet, item_record& item);
// The same on the pack item in the slot, -1 the wielded weapon ("Nothing
// appears to happen." without one); the weapon display is redrawn.
bool enchant_wielded_weapon(int which, bool quiet, int slot);
// The enchant weapon III scroll on the wielded weapon or missiles: to-hit
// once and on a coin flip again, damage likewise for weapons, the curse
// lifted; "... glow(s) bright yellow for a while." when anything happened.
bool enchant_weapon_three();

// One enchantment attempt on armour: a raw hide becomes its armour, else
// the bonus rises (above +2 it may resist); a curse is lifted either way.
// `ac_change` receives the change of the armour's AC value.
bool enchant_armour_effect(int& ac_change, bool quiet, item_record& armour);
// Enchants the armour in the slot, -1 asking "Enchant which item?" until a
// piece of armour or a cancel is chosen.
bool enchant_armour_prompt(int slot);

// The vorpalise weapon scroll on the wielded weapon: an unbranded weapon
// turns vorpal, a temporary brand becomes lasting with its side effect.
bool vorpalise_weapon();
