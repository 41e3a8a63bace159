// The look of a level's terrain as the level record holds it: the wall and
// floor tile families of each level kind and branch, and the per-cell
// flavour (a stable random variant of the floor and the wall, and a special
// value for gates and other variant tiles), chosen when a level is made and
// saved with it (env.tile_default_flavour and env.tile_flavours).
#pragma once

#include "world/branch.h"

struct tile_flavour;
class tag_writer;
class tag_reader;
class byte_packer;
class byte_unpacker;

// The families of a level kind and branch; the special field is 0. Abyss
// and Pandemonium levels draw random numbers.
void choose_level_wall_floor(level_kind_type kind, branch_type branch, tile_flavour& out);
// The families of the player's level kind and branch into the level record.
void set_level_wall_floor();
// Forgets the flavour of every cell inside the map's outermost ring.
void clear_tile_flavour();
// Chooses what is still unchosen of one cell's flavour, or of every cell's
// (the outermost ring included). Doors get their place in a gate instead.
void init_cell_flavour(int x, int y);
void init_all_flavour();
// One flavour record as the level file's tiles tag holds it: wall, floor
// and special as 16-bit numbers. A floor or wall beyond the dungeon atlas
// marks the reader damaged and reads as 0 (not chosen).
void marshall_tile_flavour(tag_writer& th, const tile_flavour& flv);
tile_flavour unmarshall_tile_flavour(tag_reader& th);
// The same record packed into a block of bytes written whole.
constexpr int TILE_FLAVOUR_BYTES = 6;
void pack_tile_flavour(byte_packer& pack, const tile_flavour& flv);
// A column of `count` records packed into, or read from, count *
// TILE_FLAVOUR_BYTES bytes at once. The reading form stops with false at the
// first record whose floor or wall is beyond the atlas, that record read as
// unmarshall_tile_flavour reads it (the tile beyond the atlas as 0).
void pack_tile_flavours(unsigned char* out, const tile_flavour* flv, int count);
bool unpack_tile_flavours(const unsigned char* in, tile_flavour* flv, int count);
