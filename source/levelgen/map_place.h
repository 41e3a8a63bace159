// Resolving a chosen level map and finding where it goes on the level: the
// private copy with its Lua run, its transformers applied, mirrored and
// turned at random, and the level cell of its top-left glyph, with the fit
// tests that decide whether it may overwrite the level there.
#pragma once

#include <vector>

#include "foundation/coord.h"
#include "levelgen/mapdef.h"

// The test the minivault search applies to each drawn position when the
// caller asked for checking. Points to map_fits_at; a script may swap it for
// the length of one call.
typedef bool (*map_place_check_fn)(const map_def& map, const coord_def& pos,
                                   const coord_def& size);
extern map_place_check_fn map_placement_check;

// Copies the map into the placement, resolves and positions the copy in up
// to 25 tries. The placed orientation, or -1 (and orient -1) when none of the
// tries found a place. check_place asks that the map overwrite only free,
// plain cells.
int resolve_and_place_map(vault_placement& place, const map_def* map, bool check_place);

// Every non-blank glyph of the map lies on a cell without mask bits, item or
// monster, whose feature may be overwritten (walls allowed).
bool map_fits_at(const map_def& map, const coord_def& pos, const coord_def& size);
bool can_overwrite_feature(int feat, bool water_ok, bool walls_ok);
// Moves pos so that the rectangle of the size keeps the margin from every
// edge of the level.
void clamp_into_level(coord_def& pos, const coord_def& size, int margin);
