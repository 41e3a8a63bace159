// Drinking: a potion from the pack, or the water of the fountain the player
// stands on; and the effect of each potion kind on the player, which beams,
// clouds, curare, cards and gods apply without any drinking.
#pragma once

// Potion power from the pack and from a fountain; no effect takes more.
constexpr int POTION_POWER_DRUNK = 40;
constexpr int POTION_POWER_FOUNTAIN = 100;
constexpr int POTION_POWER_MAX = 150;

// The drink command: the pack slot, or -1 to try the fountain underfoot and
// then ask. Drinking takes the turn, identifies the potion and feeds every
// species but vampires.
void drink_command(int slot);

// Applies the potion kind's effect to the player. `drank_it`: the player
// drank it (the amounts are halved for a thirsty vampire, and the chaos
// god cares less about a known potion); `was_known`: the player knew the
// kind. True when the kind made itself known, which every kind does.
bool apply_potion(int potion_type, int power, bool drank_it, bool was_known);

// The potion a sparkling fountain gives: mostly water, never coagulated
// blood, cure mutation, experience or porridge.
int sparkling_fountain_potion();
