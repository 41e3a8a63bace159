// Monster tiles: the tile of a monster's kind by the species name, the kinds
// drawn otherwise, the status flags of the foreground word, and placing a
// monster into the view window or the remembered words with its name label.
// Used by frontend/tileflavour, frontend/tilemcache, menus/menu_entries and view/view.
#pragma once

#include <string>

struct monsters;

// Monster tiles. The player atlas tile of the monster's kind, without flags
// (a dancing weapon's carries FG_DANCING_WEAPON); detected: the kind is the
// genus, as creature detection shows it. Kinds without a tile, and type
// numbers outside the table, give TILEP_MONS_PROGRAM_BUG.
int monster_tile(const monsters& mon, bool detected);
// The tile a species gets by its name alone ("giant ant" MONS_GIANT_ANT,
// "the royal jelly" MONS_ROYAL_JELLY); 0 when the atlas has no such tile or
// the type has no row.
int monster_tile_by_name(int type);
// The atlas key of the name rule: "MONS_" and the name upper-cased without
// a leading "the " or apostrophes, other runs of non-alphanumerics as "_".
std::string monster_tile_key(const std::string& species_name);
// monster_tile with the status flags: airborne, net, poison, flames, the
// attitude and the wound level.
uint32_t monster_tile_word(const monsters& mon, bool detected);
// Places the monster standing on map cell (x, y): into the view window when
// in_view, else (a detected monster) into the remembered words of the cell.
// NON_MONSTER does nothing. Monsters the label mode selects get a name tag.
void monster_view_tile(int x, int y, int mon_idx, bool in_view, bool detected);
// The weapon slot holds no bow, longbow, crossbow or hand crossbow.
bool monster_lacks_launcher(const monsters& mon);
