// The terrain describer: the name and long description of the feature at a
// cell (with a shop's shared text, a portal marker's own text and the level
// scripts' replacement texts), its full-screen description, and the level's
// table of replacement long descriptions.
#pragma once

#include <string>

#include "foundation/coord.h"

struct description_parts;

// The level property that holds the level's own long feature descriptions,
// a table of texts keyed by plain feature names; it travels with the level.
constexpr const char* LONG_DESC_KEY = "long_desc_key";
// Sets the current level's long description for a raw feature name, or
// removes it for an empty text; the raw name must not be empty. The table
// is made on first use and holds at most 255 names (its saved form counts
// them in a byte); a new name beyond them is ignored.
void set_level_feature_description(const std::string& raw_name, const std::string& text);
// The first long description that a level marker at the cell supplies, in
// the order the level keeps its markers; empty when none does.
std::string marker_feature_description_long(const coord_def& cell);
// Writes the feature's name and description at a cell into the record's
// body and sets its quotation.
void feature_description_text(const coord_def& cell, description_parts& record);
// The full-screen description of the feature at a cell, with the tutorial's
// note while the tutorial runs; returns after one key.
void describe_feature_screen(const coord_def& cell);
