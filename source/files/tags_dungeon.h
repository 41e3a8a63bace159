// Tag 3 of the player file: what the game knows of the whole dungeon beyond
// the current level: the uniques placed, the branch start depths and flags,
// the levels that exist, the overview and the level annotations, the
// statistics of each place, the level maps already used and the stair
// connectivity of every branch.
#pragma once

#include <set>

#include "world/level_id.h"

class tag_writer;
class tag_reader;
struct place_statistics;

// Whether the level is one of `existing_levels` (files/savefile.h).
bool is_existing_level(const level_id& level);

void write_player_dungeon_tag(tag_writer& th);
// Reads into a fresh game state. A count beyond its array, a level, place
// record or value out of range marks the reader damaged; nothing is stored
// past an array.
void read_player_dungeon_tag(tag_reader& th, int minor_version);

// The 21 fields of a record: 15 longs, then the 6 elapsed times as floats.
void marshall_place_statistics(tag_writer& th, const place_statistics& stats);
place_statistics unmarshall_place_statistics(tag_reader& th);

// Installs the body writer and reader of tag 3 (also done at start-up).
void register_dungeon_tag();

// A level id as every tag writes it: branch byte, depth long, kind byte;
// a position is its x and y longs, then its level id.
void marshall_tag_level_id(tag_writer& th, const level_id& id);
void marshall_tag_level_pos(tag_writer& th, const level_position& pos);
level_id unmarshall_tag_level_id(tag_reader& th);
level_position unmarshall_tag_level_pos(tag_reader& th);
