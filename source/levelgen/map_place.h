// Resolving a chosen level map and finding where it goes on the level: the
// private copy with its Lua run, its transformers applied, mirrored and
// turned at random, and the level cell of its top-left glyph, with the fit
// tests that decide whether it may overwrite the level there.
#pragma once

#include <set>
#include <string>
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
//
// A map fails when its Lua raises an error (the watchdog's kill and the
// memory cap's refusal among them) or its transformers run past their
// limit; a failed body from the map cache is read again from its map file,
// once in a run. While a level is generated a failed map vetoes the level's
// attempt, since what its Lua did to the level may be half done, and says
// so in `failed_maps`; in play one that ran past the limits is not tried
// again unless its body was read again.
int resolve_and_place_map(vault_placement& place, const map_def* map, bool check_place);

// The maps that failed while the level now generated is built
// (generate_level clears it for each level and each attempt).
struct failed_map_record
{
    // A map failed in the attempt being built.
    bool attempt_failed = false;
    // A failed map's cached body was read again from its map file: the
    // attempt is built again from the same draws.
    bool body_read_again = false;
    // Maps whose map file's own body failed: not chosen again for this
    // level.
    std::set<std::string> names;
};
extern failed_map_record failed_maps;

// Forgets which cached bodies were read again after a failure (a new map
// list starts afresh).
void forget_bodies_read_again();

// Every non-blank glyph of the map lies on a cell without mask bits, item or
// monster, whose feature may be overwritten (walls allowed).
bool map_fits_at(const map_def& map, const coord_def& pos, const coord_def& size);
bool can_overwrite_feature(int feat, bool water_ok, bool walls_ok);
// Moves pos so that the rectangle of the size keeps the margin from every
// edge of the level.
void clamp_into_level(coord_def& pos, const coord_def& size, int margin);
