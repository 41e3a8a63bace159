// The scan of the monster grid against the monsters and what they carry,
// which the level builder runs on each level it makes, the monster turn
// when a monster's move may have gone wrong, and the main loop before each
// command. It only reports, on the error and warning channels with item
// dumps on the plain one, and a problem it flags ends in a more prompt; a
// sound level prints nothing. A problem found while a level is generated
// also prints the generation summary (levelgen/levgen_info.h) and the
// placed maps over the cells at fault.
#pragma once

#include <string>
#include <vector>

struct coord_def;
struct vault_placement;

void check_monster_grid();
// The cell lies inside the placed map's rectangle.
bool placement_contains(const vault_placement& placement, const coord_def& pos);
// The names of the placed maps over the cell: the level's maps in placing
// order, then the scripts' trial placements.
std::vector<std::string> vault_names_at(const coord_def& pos);
