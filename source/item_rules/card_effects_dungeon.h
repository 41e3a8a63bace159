// The dungeon cards: water around the player, glass walls, mapping and
// detection, digging, the Trowel's altar, statues or portal vault, a field
// of traps, and the Stairs, which slide the staircases in view towards the
// player or away from him, in turn.
// Used by item_rules/card_effects.
#pragma once

// Water to the Stairs; false only for a Trowel that did nothing.
bool dungeon_card_effect(int card, int power, int rarity);

// The next Stairs card pulls staircases towards the player (tests; the count
// of Stairs draws lives for the run only).
void reset_stairs_card_count();
