// The saving of the ghost record (monsters/ghost_record.h), which is saved
// inside the monster's own record in level files; the records of a bones
// file (`ghost_records`, tag 7), their validation, and the making of a ghost
// from the dead character and of a random Pandemonium lord, and the line
// that names the character a ghost was made from.
#pragma once

#include <string>
#include <vector>

#include "foundation/FixVec.h"
#include "monsters/ghost_record.h"

class tag_writer;
class tag_reader;

// Six spell slots as six shorts, slot 0 first: the form of both the monster
// and the ghost records.
void marshall_spells(tag_writer& th, const FixedVector<int, NUM_GHOST_SPELL_SLOTS>& spells);
void unmarshall_spells(tag_reader& th, FixedVector<int, NUM_GHOST_SPELL_SLOTS>& spells);

void marshall_ghost(tag_writer& th, const ghost_record& ghost);
// A new record, starting from the defaults.
ghost_record unmarshall_ghost(tag_reader& th, int minor_version);

// The records being written to or just read from a bones file.
extern std::vector<ghost_record> ghost_records;

// Tag 7: a short count, then every record of ghost_records.
void write_ghost_tag(tag_writer& th);
// A count outside 1..10 reads nothing and leaves ghost_records as it was;
// otherwise the records are appended. A record the game could not have
// written (see ghost_record_is_sound) marks the reader damaged.
void read_ghost_tag(tag_reader& th, int minor_version);
// Installs the bodies of tag 7 in the tag dispatch.
void register_ghost_tag();

// Whether every value of a record read from a file lies in its field's
// range, so that the record is safe to build a monster from. The bones
// rules of ghosts_are_valid are stricter.
bool ghost_record_is_sound(const ghost_record& ghost);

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
// Whether every record of ghost_records may become a monster; an empty
// list is valid.
bool ghosts_are_valid();

// One line about the character the ghost record was made from: name, title,
// a word for its experience level, species, job and god ("Blork the
// Grappler, an experienced Hill Orc Fighter of Makhleb"). `concise` writes
// the two-letter species and job codes together instead ("... experienced
// HOFi of Makhleb"). A species or job the record leaves unknown is left out.
std::string ghost_character_line(const ghost_record& ghost, bool concise);
