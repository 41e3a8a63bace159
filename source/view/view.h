// Line of sight, the remembered map, the viewport and the per-turn redraw.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "foundation/stuff.h"
#include "items/itemname.h"

struct item_record;
struct monsters;

// True for the centre itself, false beyond 8 cells, else the grid's entry.
bool grid_sees_cell(const env_show_grid& grid, const coord_def& centre, const coord_def& cell);

// Interim: the cell is within 8 cells of the player (every cell of the
// viewport in arena mode); line of sight itself is still to come.
bool player_sees_cell(const coord_def& cell);

// Interim: 0 for every feature; the feature display table is still to come.
int feature_glyph_kind(int feature);

// Whether the feature is one the player keeps track of on the dungeon
// overview (stairs, altars, shops, portals and the like).
// Interim: answered from the feature numbers (stairs and gates, shops,
// branch and portal entrances, altars) until the feature display table with
// its notable flag exists.
bool is_notable_terrain(int feature);
// The map glyph and the display colour of a feature.
// Interim: only the glyphs of the four portal entrances ('Q' labyrinth, 'G'
// Hell, '`' Abyss, 'c' Pandemonium; '?' for the rest) and light grey (7) for
// every colour, until the feature display table exists.
unsigned feature_map_glyph(int feature);
int feature_display_colour(int feature);

// Interim: there are no precomputed rays to free yet.
void free_precomputed_rays();

// Interim: the map rectangle the viewport shows, from a fixed 33 by 17 view
// centred on the map; the viewport geometry record is still to come.
coord_def view_map_top_left();
coord_def view_map_bottom_right();

// The display text of a glyph: a one-character text. (A glyph hook of the run
// state would convert glyphs for a Unicode character set; none is ever set.)
std::string glyph_to_text(unsigned glyph);

// Interim: every item shows as a light grey '?'; the feature display table
// that gives each item class its glyph and colour is still to come.
void get_item_glyph(const item_record& item, unsigned& glyph, int& colour);
// Interim: every monster shows as a light grey '?'; the monster record and
// the species glyphs are still to come.
void get_monster_glyph(const monsters& mons, unsigned& glyph, int& colour);

// Fills the display glyphs from a character set (0 ascii, 1 ibm, 2 dec, 3
// unicode) and the option overrides.
// Interim: the glyph tables are still to come; nothing is filled.
void init_char_table(int char_set);

// The description of a feature at a description level, with a full stop
// when add_stop is set.
// Interim: the feature's key name with blanks for underscores ("closed door"),
// articles by the level, and "" above 280; the feature display table with
// the real descriptions is still to come.
std::string describe_feature_type(int feature, name_detail_level level = DESC_PLAIN,
                                  bool add_stop = false);

// What the player remembers of one cell of the level.
// Interim: the fields only, all zero when made; what the object and the two
// further words hold is the remembered map's, still to come.
struct remembered_cell
{
    unsigned object = 0;
    unsigned short colour = 0;
    unsigned short glyph_extra = 0;
    unsigned flags = 0; // bit 8 a bloodstain; bits 1 and 4 sanctuary marks
};

// Redraws the map view.
// Interim: there is no map view to draw yet.
void redraw_dungeon_view();

class actor;

// The viewport and screen geometry.
// Interim: only the message area's size; the other regions and the layout
// itself are still to come.
struct view_geometry
{
    coord_def msg_size{80, 7}; // width and height of the message area
};
extern view_geometry yorel_view;

// Interim: the viewport layout is still to come; nothing to compute.
void layout_view(view_geometry& view);
// Interim: there is no line of sight to notice an acting monster in yet.
void flush_monster_in_view();
// Interim: the monster's plain name; its attitude and equipment are still to
// come.
std::string monster_equipment_text(const actor& mons);
