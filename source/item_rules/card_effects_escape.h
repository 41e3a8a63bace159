// The escape cards: teleports and blinks, a swap with a monster, speed,
// walls around the player, fear, banishment, dispersal of the monsters next
// to him, a teleport trap and flight.
// Used by item_rules/card_effects.
#pragma once

// The Portal to Flight: the player or the monsters around him move away.
void escape_card_effect(int card, int power, int rarity);
