// The remembered map: what the player knows of every cell of the current
// level (the display object and colour last shown there, how the cell became
// known, and the level-cell properties kept with it), the ways a cell
// becomes known (seen, or mapped by magic) and magic mapping. The view
// redraw writes it, the map screens, tiles and descriptions read it, and
// the level file saves it with the level.
#pragma once

#include <cstdint>

#include "foundation/coord.h"

class tag_writer;
class tag_reader;

// Knowledge flags of a remembered cell.
constexpr uint16_t MAP_MAPPED_FLAG = 0x1;      // known without being seen
constexpr uint16_t MAP_SEEN_FLAG = 0x2;        // has been in view
constexpr uint16_t MAP_CHANGED_FLAG = 0x4;     // the real feature changed since
constexpr uint16_t MAP_DETECTED_MONSTER = 0x8; // a monster was sensed here
constexpr uint16_t MAP_DETECTED_ITEM = 0x10;   // an item was sensed here

// Property flags of a remembered cell, kept here for other subsystems.
constexpr uint32_t MAP_SANCTUARY_1 = 0x1;  // the pattern cells of a sanctuary
constexpr uint32_t MAP_SANCTUARY_2 = 0x4;  // its other cells
constexpr uint32_t MAP_BLOODY_FLAG = 0x8;  // a bloodstain
constexpr uint32_t MAP_VAULT_FLAG = 0x10;  // part of a placed level map
constexpr uint32_t MAP_WIZARD_MARK = 0x20; // set by level scripts; shown in wizard travel colours

// The first display object that stands for a monster: 297 + monster type.
constexpr int DNGN_START_OF_MONSTERS = 297;

// What the player remembers of one cell. All zero for a level never seen.
struct remembered_cell
{
    short object = 0;       // the display object, 0 = nothing known
    uint16_t knowledge = 0; // MAP_*_FLAG knowledge bits
    uint16_t colour = 0;    // the colour remembered with the object
    uint32_t flags = 0;     // property flags (sanctuary, blood, ...)

    // Something is remembered and the cell is known in some way.
    bool known() const { return object != 0 && (knowledge & 0xff) != 0; }
    // Something is remembered and the cell has been seen.
    bool seen() const { return object != 0 && (knowledge & MAP_SEEN_FLAG) != 0; }
};

// Every cell must lie in the map (x 0..79, y 0..69); others fail the array
// bound assertion "index < SIZE", except in cell_in_sanctuary.
void forget_cell(const coord_def& pos);
remembered_cell& forget_cell(int x, int y);
bool cell_mapped(const coord_def& pos);
bool cell_seen(const coord_def& pos);
bool cell_changed(const coord_def& pos);
// Sets the changed flag and raises "feat_change" at the cell.
void mark_cell_changed(const coord_def& pos);
bool cell_detected_monster(const coord_def& pos);
void set_detected_monster(int x, int y, bool on);
bool cell_detected_item(const coord_def& pos);
void set_detected_item(const coord_def& pos, bool on);
bool is_cell_remembered(const coord_def& pos);
short remembered_object_at(const coord_def& pos);
uint16_t remembered_colour_at(const coord_def& pos);
void set_remembered_colour(int x, int y, uint16_t colour);
// The setters of the object tell the minimap the cell changed.
void set_map_cell_object(const coord_def& pos, int object);
void set_remembered_cell(int x, int y, int object, uint16_t colour);
void set_remembered_cell(const coord_def& pos, int object, uint16_t colour);
bool cell_remembers_monster(int x, int y);
bool cell_remembers_item(const coord_def& pos);
bool cell_is_bloody(const coord_def& pos);
// False outside map_bounds, without touching the map.
bool cell_in_sanctuary(const coord_def& pos);
// Cells whose detected-monster flag is set and whose changed flag is not.
int count_detected_monsters();
// Every cell marked with a detected monster loses both detection marks and
// its monster tile, and shows its feature again where the cell is known
// (nothing where it is not).
void forget_detected_monsters();

// The remembered map in the level file: every cell, x outer, in the order
// object, colour, knowledge, property flags. The reader refuses (marks the
// reader damaged, changes nothing) a map with an object that is no display
// object.
void marshall_remembered_map(tag_writer& th);
bool unmarshall_remembered_map(tag_reader& th);
// Whether a remembered object read from a file is one the view can draw: a
// feature display row or a monster's display object.
bool is_valid_remembered_object(int object);

