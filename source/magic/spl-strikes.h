// Spells that hurt one chosen monster without a flying missile (Airstrike,
// Smiting), the sand or rock blast of Sandblast, and Poison Ammunition,
// which coats the wielded missiles. The spell dispatch and the gods' powers
// call them.
#pragma once

struct beam;
struct coord_def;
struct target_choice;

// Twisted air strikes the monster at the chosen cell, harder if it flies.
// True when the attack went ahead; false when no monster stood there ("The
// spell fizzles.") or the player declined to attack it.
bool cast_airstrike(int power, const target_choice& target);

// Smites the monster on the cell: 7 + random2(power) x 33 / 191, armour
// ignored. False only when the player declined to attack (nothing spent);
// an empty cell spends the cast with "There's nothing there!".
bool cast_smiting(int power, const coord_def& target);

// A rocky blast when rocks are wielded (using one up), else a blast of
// sand; the zap's result.
bool cast_sandblast(int power, beam& bolt);

// Poisons the wielded stack of plain missiles (not stones, rocks, sling
// bullets or nets); "Nothing appears to happen." otherwise.
void cast_poison_ammunition();
