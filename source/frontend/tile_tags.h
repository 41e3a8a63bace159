// Name tags on the map of the tiles front end: which monsters get one, by
// the option tile_tag_pref (its modes are the option's, in
// config/option_parsers.h).
#pragma once

struct monsters;

// The mode selects the monster for a name label.
bool tag_mode_selects(int mode, const monsters& mon);
