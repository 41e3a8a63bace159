// The feature display table: one row per display object (the features
// 0..207, the item and monster pseudo-features from 256, the cloud at 280)
// with how the map shows it.
#pragma once

// Interim: the glyphs, colours and flags of the rows are still to come; a
// row holds only its minimap kind.
struct feature_display_row
{
    int minimap_kind = 0; // a map_feature of the minimap
};
constexpr int NUM_FEATURE_DISPLAY_ROWS = 281;

// The row of a display object 0..280; any other fails "index < SIZE".
// Interim: the kinds are set as the table's builder sets them; the other
// columns are still to come.
const feature_display_row& feature_display_entry(int object);
