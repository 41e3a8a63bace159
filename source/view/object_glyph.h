// The glyph and colour of a display object at a cell: the colour rules of
// the map view, the stair emphasis, items and monsters in menus and
// messages, remembered cells and what the screen shows now.
// Used by frontend/display_effects_fill, view/map_colour, view/screenshot and view/view.
#pragma once

#include "foundation/coord.h"

struct formatted_text;
struct item_record;
struct monsters;

// The emphasis colour for stairs whose destination travel does not know
// yet, else the plain colour.
int stair_emphasis_colour(const coord_def& cell, int feature, int plain_colour,
                          int emphasis_colour);

// The glyph and colour of an object at a cell; (0, 0) stands for no real
// cell (menus, messages). The glyph output is required; the colour word,
// when given, is read and replaced by the drawable colour.
void cell_object_glyph(const coord_def& cell, int object, unsigned* glyph, int* colour, bool magic);
void monster_glyph_and_colour(const monsters& mons, unsigned& glyph, int& colour);
// The colour word of a monster: its colour and at most one brand flag.
int monster_display_flags(const monsters& mons);
// The glyph of the real feature of a cell (notes notable terrain).
unsigned terrain_glyph_at(const coord_def& cell);
// What the map shows at a cell now: the view's object when in view, else
// the remembered glyph.
unsigned screen_glyph_at(const coord_def& cell);
unsigned screen_glyph_at(int x, int y);

// Appends the thing's map glyph in its display colour; the colour in force
// before stays in force after it.
void formatted_text_add_monster_glyph(formatted_text& ft, const monsters& mons);
void formatted_text_add_item_glyph(formatted_text& ft, const item_record& item);
