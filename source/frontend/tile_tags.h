// Name tags on the map of the tiles front end: which monsters get one, by
// the option tile_tag_pref.
#pragma once

#include <string>

struct monsters;

// The label modes, in the option's order.
enum tag_mode_type
{
    TAG_MODE_NONE = 0,     // no labels
    TAG_MODE_TUTORIAL = 1, // named monsters and kinds never killed, not friendly
    TAG_MODE_NAMED = 2,    // named monsters, friendly ones too
    TAG_MODE_ENEMY = 3,    // named monsters that are not friendly
    TAG_MODE_MAX
};

// The mode a word names, compared without regard to case: "none",
// "tutorial", "named", "enemy"; any other word TAG_MODE_ENEMY.
int tag_mode_from_name(const std::string& name);
// The name of a mode; "" outside 0..3.
std::string tag_mode_name(int mode);
// The mode selects the monster for a name label.
bool tag_mode_selects(int mode, const monsters& mon);
