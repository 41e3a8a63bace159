// The glyph and colour of a cell's feature over the feature display table
// (world/feature_table.h); the glyphs of objects, monsters and what the
// screen shows now are in view/object_glyph.h, the map's colours outside
// line of sight and the level-map search keys in view/map_colour.h. Every display path (the redraw, the map
// screens, the text screenshot, menus and messages) asks here for glyphs
// and colours.
#pragma once

#include "foundation/coord.h"
#include "world/feature_table.h"
#include "world/map_knowledge.h"

struct formatted_text;
struct item_record;
struct monsters;
