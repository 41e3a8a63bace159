// Tactical tests of one monster: whether it fires the bolt it has just
// traced, whether the player could stab it because it is helpless or
// distracted, and whether it leaves the player alone. The monster's spell,
// wand and throwing code, the status panel's monster list and the monster
// menu ask them.
#pragma once

struct beam;
struct monsters;

// A monster fires after its tracer when the tracer met a foe, neither the
// player nor the beam's source stands in a sanctuary, and its foes make up
// enough of the power met (the beam's foe percentage). A friendly monster
// never fires at the player's own cell.
bool monster_should_fire_beam(const beam& tracer);
// The player could stab it while it sleeps or is paralysed.
bool monster_stab_helpless(const monsters& mon);
// The player could stab it while it is otherwise off guard (fleeing,
// confused, netted, looking elsewhere, ...).
bool monster_stab_distracted(const monsters& mon);
// It will not attack the player: friendly (never in the arena) or good
// neutral.
bool monster_is_peaceful(const monsters& mon);
