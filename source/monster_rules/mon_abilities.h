// The special abilities of monster kinds used on their turn: breath
// weapons, spitting lava, the eel's bolt, tail spikes, gazes, blinking,
// the bursting ball lightning, the berserk rage, the fiends, and the song
// and pull of the singers.
// Used by monster_rules/mon_turn.
#pragma once

struct beam;
struct monsters;

// The monster's special ability (breath, spit, blink, song ...) on its
// turn; true when it acted (the energy of an ability paid).
bool monster_special_ability(monsters& mon, beam& pbolt);
