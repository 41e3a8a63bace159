// The dungeon overview: the player's record of the notable things seen on the
// dungeon's levels (branch entrances, shops, altars, portals and portal vault
// entrances), filled by the view update and by terrain changes, saved with
// the player, shown by the overview command, written into the character
// dump and asked by travel. The level annotations that the same screen lists
// are in dungeon_rules/annotations.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/coord.h"
#include "player/gods.h"
#include "world/branch.h"
#include "world/level_id.h"
#include "world/terrain.h"

class tag_writer;
class tag_reader;

enum portal_kind
{
    PK_NONE = 0,
    PK_LABYRINTH = 1,
    PK_HELL = 2,
    PK_ABYSS = 3,
    PK_PANDEMONIUM = 4,
    NUM_PORTAL_KINDS = 5
};

// Only dungeon-kind levels are ever recorded. The tables live for the whole
// run; a new game or a loaded one starts from clear_overview.
extern std::map<branch_type, level_id> known_branch_entries;
extern std::map<level_position, int> known_shops; // shop type 0..11
extern std::map<level_position, god_type> known_altars;
extern std::map<level_position, portal_kind> known_portals;
extern std::map<level_position, std::string> known_vault_names;
extern std::map<level_position, std::string> known_vault_notes; // may be empty
extern std::map<level_position, uint8_t> known_vault_colours;

// The portal kind of a feature: the labyrinth, Hell, Abyss and Pandemonium
// entrances; PK_NONE for the rest.
portal_kind feature_portal_kind(int feature);
// The overview's glyph of a shop type, "x" for an unknown one.
std::string shop_glyph(int shop_type);

// The view update calls this for every notable cell in view at every
// redraw, and terrain changes for a changed cell; it also raises the
// "player_los" event at the cell on every kind of level.
void seen_notable_thing(dungeon_feature_type feature, const coord_def& pos);
// Whether an entry was removed.
bool forget_notable_feature(const level_position& where);
// Moves the entries of a notable cell of the current level to another cell
// (feature swaps); dest must not hold notable terrain. Whether orig was
// notable.
bool transfer_notable_feature(const coord_def& orig, const coord_def& dest);
// Whether some known portal's kind is the one the feature enters.
bool portal_feature_known(dungeon_feature_type feature);

// The overview text with colour mark-up, level annotations included.
std::string overview_description_string();

// Empties every table of the overview and the level annotations.
void clear_overview();
// The eight tables in the player section's order: branch entries, shops,
// altars, portals, vault names, vault notes, vault colours, annotations.
void marshall_overview(tag_writer& th);
// Clears the tables first. Anything out of range (a branch, shop type, god,
// portal kind, a level that is not a dungeon level, a cell off the map, an
// empty annotation) marks the reader damaged; what was read before stays.
void unmarshall_overview(tag_reader& th);
