// The terrain describer: the name and long description of the feature at a
// cell (with a shop's shared text, a portal marker's own text and the level
// scripts' replacement texts) and its full-screen description. The level's
// table of replacement long descriptions is in world/feature_names.h.
#pragma once

#include <string>

#include "foundation/coord.h"

struct description_parts;

// The first long description that a level marker at the cell supplies, in
// the order the level keeps its markers; empty when none does.
std::string marker_feature_description_long(const coord_def& cell);
// Writes the feature's name and description at a cell into the record's
// body and sets its quotation.
void feature_description_text(const coord_def& cell, description_parts& record);
// The full-screen description of the feature at a cell, with the tutorial's
// note while the tutorial runs; returns after one key.
void describe_feature_screen(const coord_def& cell);
