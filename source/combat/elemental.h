// Elemental harm to the player and to items: resistances to a beam's
// flavour, items burnt, frozen or spoilt, and acid on armour and flesh.
#pragma once

#include "world/beam_flavours.h"

// The damage a beam of the flavour does to the player after resistances,
// with the resistance messages and side effects.
int player_element_damage(int damage, beam_type flavour);
// The item class the flavour threatens (OBJ_FOOD also takes corpses), or
// OBJ_UNASSIGNED for none.
int element_item_class(beam_type flavour);
// Acid splashes the player: worn armour may corrode, bare skin burns.
void acid_damage_player(int strength, bool corrode_items);
// Acid attacks one pack item (a weapon, missiles or armour).
void corrode_armour(int pack_slot);
