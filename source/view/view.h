// Line of sight, the remembered map, the viewport and the per-turn redraw.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "foundation/stuff.h"
#include "items/itemname.h"
#include "view/los.h"
#include "view/viewport.h"
#include "world/terrain.h"

struct item_record;
struct monsters;

// Interim: the feature display table is still to come; stairs and gates get
// their kinds (7 stairs down, 8 stairs up, 10 an arch), every other feature 0.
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

// The display text of a glyph: a one-character text. (A glyph hook of the run
// state would convert glyphs for a Unicode character set; none is ever set.)
std::string glyph_to_string(unsigned glyph);

// Interim: every item shows as a light grey '?'; the feature display table
// that gives each item class its glyph and colour is still to come.
void get_item_glyph(const item_record& item, unsigned& glyph, int& colour);
// Interim: every monster shows as a light grey '?'; the monster record and
// the species glyphs are still to come.
void monster_glyph_and_colour(const monsters& mons, unsigned& glyph, int& colour);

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

// Bits of a remembered cell's flags.
constexpr unsigned MAP_SANCTUARY_1 = 1;
constexpr unsigned MAP_SANCTUARY_2 = 4;
constexpr unsigned MAP_BLOODY_FLAG = 8;
// Interim: the bit that marks a cell changed since the player saw it; the
// rest of the remembered map's bits are still to come.
constexpr unsigned MAP_CHANGED_FLAG = 0x200;

// What the player remembers of one cell of the level.
// Interim: the fields only, all zero when made; what the object and the two
// further words hold is the remembered map's, still to come.
struct remembered_cell
{
    unsigned object = 0;
    unsigned short colour = 0;
    unsigned short glyph_extra = 0;
    unsigned flags = 0;           // bit 8 a bloodstain; bits 1 and 4 sanctuary marks
    unsigned short knowledge = 0; // the MAP_..._KNOWN bits below
};

// Remembered objects from here on are monsters: this plus the type.
constexpr unsigned DNGN_START_OF_MONSTERS = 297;

// How the player knows a remembered cell (its knowledge bits).
constexpr unsigned MAP_MAPPED_KNOWN = 0x1; // by magic mapping, not by sight
constexpr unsigned MAP_SEEN_KNOWN = 0x2;
constexpr unsigned MAP_DETECTED_MONSTER_KNOWN = 0x8;
constexpr unsigned MAP_DETECTED_ITEM_KNOWN = 0x10;

bool cell_mapped(const coord_def& pos);
bool cell_detected_monster(const coord_def& pos);
bool cell_detected_item(const coord_def& pos);
// The character the remembered map shows at the cell; a space when nothing
// is remembered.
// Interim: a remembered monster shows its species glyph and a feature the
// glyph of feature_map_glyph; the glyph tables are still to come.
unsigned remembered_cell_glyph(const coord_def& pos);

// Redraws the map view.
// Interim: only the tiles of the view are brought up to date, from the line
// of sight as it stands: the view buffers are filled layer by layer, the
// cells in sight are remembered, and the view window goes to the dungeon
// view. Line of sight, the text view, the remembered objects and glyphs and
// the monsters' reactions are still to come; the
// calls are counted in `dungeon_view_redraws`.
void redraw_dungeon_view();
extern int dungeon_view_redraws;

class actor;

// Interim: there is no line of sight to notice an acting monster in yet.
void flush_monster_in_view();
// A monster has come into the player's view: the seen-monster interrupt and
// the first-sight bookkeeping.
// Interim: the interrupts and first sight are still to come; nothing
// happens.
void notice_monster_in_view(monsters& mon);
// Interim: the monster's plain name; its attitude and equipment are still to
// come.
std::string monster_equipment_text(const actor& mons);

// Stores a feature as the remembered object of a cell.
// Interim: the remembered map keeps the object only; the mini-map and the
// tile memory are still to come.
void set_map_cell_object(const coord_def& where, unsigned object);

// Whether the player's map remembers the cell as seen.
// Interim: the view redraw does not set the seen bit yet, so a cell in view
// counts as seen too.
bool cell_seen(const coord_def& where);

// A noise of the loudness at the cell; the message is shown when the player
// hears it. Monsters that hear it may wake and come.
// Interim: monsters do not hear yet; the message is shown when not empty,
// and the last noise is recorded in `last_noise`.
void make_noise(int loudness, const coord_def& where, const std::string& msg = "");
struct noise_call
{
    int count = 0;
    int loudness = 0;
    coord_def where;
    std::string msg;
};
extern noise_call last_noise;

// Forgets the player's memory of the cell: the remembered object, flags and
// colour, its mini-map cell and its remembered monster tile; the remembered
// background becomes the plain tile of the feature there.
void forget_map_cell(const coord_def& where);
// Redraws the whole mini-map.
// Interim: there is no mini-map yet; nothing happens.
void redraw_minimap();

// The player's map has knowledge of the cell.
// Interim: a cell is remembered when its remembered object is not 0.
bool is_cell_remembered(const coord_def& pos);
// The cell carries a sanctuary mark (bits 1 and 4 of its map flags).
bool cell_in_sanctuary(const coord_def& pos);
// The cell carries a bloodstain (bit 8 of its map flags).
bool cell_is_bloody(const coord_def& pos);
// The cell's knowledge gets its changed bit, and "feat_change" is raised at
// the cell.
void mark_cell_changed(const coord_def& pos);
// The description of the feature at the cell, with the article asked for.
// Interim: the feature's description alone; what the cell's markers say of
// it is still to come.
std::string describe_feature_at(const coord_def& pos, name_detail_level level);

// The per-pass update of the monsters in the player's view.
// Interim: monsters are not tracked in view yet; nothing happens.
void update_monsters_seen();
// The glyphs and colours of the features.
// Interim: the feature display table is still to come; nothing is built.
void init_feature_table();
