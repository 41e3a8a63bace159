// The level file's tags for the level itself: tag 4, the grids, the
// remembered map, the cell colours, clouds, shops, sanctuary, spawn rate,
// markers and properties of the level; and tag 10, what the tiled display
// needs to draw the level again (the remembered tile grids, the default
// tiles, the flavour of each cell and the monster tile cache).
//
// Both are outside input when read: every count, size, position and
// enumeration value is checked before use, and the first bad one marks the
// reader damaged so that the file is refused by name.
#pragma once

#include <cstdint>

class tag_writer;
class tag_reader;

// The version short at the head of tag 10.
constexpr int TILE_TAG_VERSION = 72;

void write_level_tag(tag_writer& th);
// Reads into `env`; the monster grid is emptied for tag 6 to fill.
void read_level_tag(tag_reader& th, int minor_version);

void write_level_vezaz_tag(tag_writer& th);
void read_level_vezaz_tag(tag_reader& th, int minor_version);

// Installs the bodies of tags 4 and 10 in the tag dispatch.
void register_level_tags();
