// The four abilities of single monster kinds that the monster turn offers in
// place of an ordinary action: the moth of wrath goading its allies into a
// rage, the orange crystal statue's mind-piercing gaze, the silver statue's
// glowing eyes calling a demon, and the orc leaders' battle cry.
// Used by monster_rules/mon_abilities.
#pragma once

struct monsters;

// The four abilities of single monster kinds (mon_cast_abilities.cc); each
// answers whether the monster used its action. The moth of wrath sends its
// allies into a berserk rage (false when its scan reaches the end, goads or
// not); the orange crystal statue strikes its foe with a divination
// miscast; the silver statue's eyes glow and call a demon beside its foe;
// the orc leaders' roar gives weaker orc allies blood-lust and never uses
// the action.
bool monster_goads_allies(monsters& mon);
bool monster_gaze_attack(monsters& mon);
bool monster_eyes_glow(monsters& mon);
bool monster_battle_cry(monsters& mon);
