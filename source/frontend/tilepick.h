// Tile choice: the dungeon atlas tile of a map cell's feature, the finishing
// pass that turns the view window's raw background words into the words
// that are drawn, and the main atlas tile of every item, of missiles in
// flight and of magic bolts, and the tile and status flags of every monster.
// The per-cell view buffers, the inventory panel, menus and the beam drawing
// ask here.
#pragma once

#include <cstdint>
#include <string>

#include "world/terrain.h"

struct beam;
struct item_record;
struct monsters;
struct tile_word_pair;

// The background tile of a feature on the cell (x, y), without flags. The
// cell matters for secret doors, traps, shops and water. A feature of 208 or
// more is an internal error.
int feature_tile(dungeon_feature_type feat, int x, int y);

// Rewrites the background words of the whole view window in place: flavour
// applied, doors joined into gates, lava shimmering, and the exclusion,
// halo, blood and sanctuary marks added. cells holds the window's
// {foreground, background} pairs in rows (yorel_view.view_size), and
// (centre_x, centre_y) is the map cell at the window's centre.
void finish_view_vezaz(tile_word_pair* cells, int centre_x, int centre_y);
// The same for the background word of one cell, the map cell pos.
void finish_view_cell(uint32_t& bg, const coord_def& pos);

// The main atlas tile that shows an item, without flags; unknown classes and
// kinds give TILE_ERROR.
int item_tile(const item_record& item);
// The cosmetic index 0..4 of an item's look: 1 shiny, 2 runed, 3 glowing,
// 4 a random artefact without one of those looks, 0 plain. The paper doll
// reads it too.
int armour_look(const item_record& item);
// The variant of a base tile that the item's look picks.
int apply_cosmetic_variant(const item_record& item, int base_tile);
// The tile of the predefined artefact in row (argument - 1) of the artefact
// table; 0 (no row found) and unknown rows give TILE_TODO.
int unrandart_tile(int row_plus_one);
// An item flying in the direction (dx, dy), north being negative y.
int missile_flight_tile(const item_record& item, int dx, int dy);
// The bolt tile of a colour: one tile for each pair of a console colour and
// its light form. Element colours are resolved first.
int bolt_tile(int colour);
int beam_bolt_tile(const beam& bolt);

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
