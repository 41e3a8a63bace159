// The saving of the ghost record (monsters/ghost_record.h), which is saved
// inside the monster's own record in level files; the records of a bones file
// (`ghost_records`, tag 7) and their validation. Making a ghost from the dead
// character and a random Pandemonium lord is in files/ghost_make.h.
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

// Whether every record of ghost_records may become a monster; an empty
// list is valid.
bool ghosts_are_valid();

// One line about the character the ghost record was made from: name, title,
// a word for its experience level, species, job and god ("Blork the
// Grappler, an experienced Hill Orc Fighter of Makhleb"). `concise` writes
// the two-letter species and job codes together instead ("... experienced
// HOFi of Makhleb"). A species or job the record leaves unknown is left out.
std::string ghost_character_line(const ghost_record& ghost, bool concise);
