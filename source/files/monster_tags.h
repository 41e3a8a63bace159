// The monster record on disk and the two level-file tags built on it: tag 6,
// the level's monster slots with its monster-type list, and tag 8, the
// attitude and foe of every slot. The transit tag reads and writes its
// monsters with the same record.
//
// Everything read is outside input: a value the game could not have written
// marks the reader damaged, and the tag dispatch then refuses the file by
// name. Nothing read is trusted as an index before it is checked.
#pragma once

class tag_writer;
class tag_reader;
struct monsters;

void marshall_monster(tag_writer& th, const monsters& m);
// Resets the record, then reads it; the speed and energy are repaired. A
// damaged record leaves the reader damaged and the record reset.
void unmarshall_monster(tag_reader& th, monsters& m);

// Tag 6: the level's monster-type list and the slots of menv in use, each
// after its index (files before minor version 17: all 350 slots, free ones
// included). Reading resets every slot, then enters every monster read into
// the monster grid.
void write_level_monsters_tag(tag_writer& th);
void read_level_monsters_tag(tag_reader& th, int minor_version);

// Tag 8: the attitude and foe of each slot up to the last one in use, which
// the monster record leaves out.
void write_level_attitude_tag(tag_writer& th);
void read_level_attitude_tag(tag_reader& th, int minor_version);

// For a level file without tag 8: every slot in use gets an attitude and a
// foe (none) from its record, and its behaviour is carried over to the
// current numbering.
void rebuild_level_attitudes();

// Whether the monsters and the items of a level just read agree: every item
// a monster's slot names exists and is held by that monster, and every item
// held by a monster is in one of its slots.
bool level_monster_items_are_sound();

// Installs the bodies of tags 6 and 8 in the tag dispatch. Done once at
// program start; tests that install other bodies call it again.
void register_monster_tags();
