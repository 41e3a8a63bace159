// The miscellaneous evocable items: the bottled efreet, the crystal balls,
// the elemental summoners, the horn of Geryon, the box of beasts and the
// disc of storms.
// Used by item_rules/evoke.
#pragma once

struct item_record;

// Opening a box of beasts: a creature may leap out (friendly most of the
// time), or the box may turn out to be empty for good.
bool open_box_of_beasts(item_record& box);
// Gazing into a crystal ball of energy: magic may come back, or be drained,
// or the mind suffer.
bool gaze_into_ball_of_energy();
// Blowing the horn of Geryon: in Hell the stone arches open into the gates
// their markers name; elsewhere a beast answers the call.
bool blow_horn_of_geryon();
// Evoking a disc of storms: bolts of electricity fly in every direction.
bool evoke_disc_of_storms();

// Evokes a miscellaneous item other than a deck. `practice` is set to the
// Evocations practice it earned. False when the kind has no evocation at
// all (the lantern of shadows, the empty ebony casket, the rune), which
// costs no time; true otherwise, also when nothing came of it (the item
// then says so itself).
bool evoke_miscellany(item_record& item, int& practice);
