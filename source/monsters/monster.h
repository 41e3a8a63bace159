// The monster record and the level's monster slots.
#pragma once

struct monsters;

// Interim: the monster record and `menv` are still to come; only a null
// reference counts as invalid.
bool invalid_monster(const monsters* mon);
