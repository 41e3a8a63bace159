// Making ghost records: the ghost of the dead character, a random
// Pandemonium lord, and the list of ghosts that a level's bones file keeps.
// Used by files/ghost, files/level_files and levelgen/mon_create.
#pragma once

#include "monsters/ghost_record.h"

// The spells a ghost prefers for attack, support and disabling, in order of
// preference, each closed by 0.
extern const int ghost_attack_spells[];
extern const int ghost_support_spells[];
extern const int ghost_disabling_spells[];
// The spell a ghost casts in place of the spell.
int ghost_spell_substitute(int spell);
// A spell a player ghost or a demon lord can be given (or no spell): the
// bones and level readers refuse records holding any other, since a
// monster cannot cast every spell the player can.
bool ghost_may_cast(int spell);

// Fills the record from the player: name, defences, speed, attack, species,
// job, god, best skill, level and spells.
void ghost_from_player(ghost_record& ghost);

// Fills a freshly constructed record with a random Pandemonium lord: name,
// hit points, defences, resistances, attack, flight, level and spells.
void random_demon_lord(ghost_record& ghost);

// How many ghosts besides the dead character's own the current level's
// bones file may take.
int bones_extra_ghost_count();
// The records to store in the bones file of the current level: the
// player's own ghost unless undead, then the player ghosts of the level and
// of the followers waiting for it, at most one more than the extra count.
std::vector<ghost_record> bones_ghost_list();
