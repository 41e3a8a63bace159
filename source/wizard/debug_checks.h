// The consistency scans the main loop runs before each command: item links
// and the monster grid, with diagnostic messages for what they find.
#pragma once

// Interim: the scans are still to come; nothing is checked.
void check_item_links();
void check_monster_grid();

// Tells the player the level is broken (a trap feature without its trap,
// for instance) and to leave it and save.
void report_level_bug();
