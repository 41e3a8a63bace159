// What both sides of a melee attack share once a blow is decided: the
// defender's shield block, a summoned attacker flinching from a warded
// defender, the no-damage message, hydra heads, the distortion, draining
// and elemental effects of brands and flavours, a chaos weapon's side
// effects, and the bookkeeping of the player's own blows.
// Used by combat/melee_aux and combat/melee_player.
#pragma once

struct monsters;

// The player may drink the monster's blood.
bool vampire_can_drink_from(const monsters& mon);
// The acid of an acidic defender on the player's weapon, gloves or hands.
void player_weapon_acid(int strength);
