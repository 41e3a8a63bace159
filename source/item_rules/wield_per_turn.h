// What a special wielded item does on its own each turn, by the player's
// `wield_effect`: talking weapons speak, the Mace of Variability shifts,
// the Sword of Power and two artefact staves follow their wielder, some
// artefacts do harm and the lantern of shadows calls shadows. The world
// turn runs it on every turn that took time while an effect is set.
// Used by game/world_turn.
#pragma once

// What the wielded special item does this turn, by `you.wield_effect`
// (item_rules/wield_per_turn.cc): a talking weapon may speak, the Mace of
// Variability shifts, the Sword of Power and two staves follow their
// wielder, others harm or call shadows. The weapon is redrawn when its
// bonuses or colour changed.
void noisy_weapon_speech();
