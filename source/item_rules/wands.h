// Zapping wands: the zap a wand fires, aiming by the wand's default mode,
// the tracer that lets the player call a shot off, charges and the zap
// counter, and what a shot teaches of the wand's kind and charges.
// Used by game/executor and item_rules/evoke.
#pragma once

// Fires one charge of the wand in the pack slot, -1 asking for one, at a
// chosen target; identifies its kind and charges as the shot and the
// Evocations skill allow.
void zap_wand(int slot);
// The reach of a zap, and of a wand whose kind the player does not know.
int zap_type_range(int zap);
int unidentified_wand_range();
