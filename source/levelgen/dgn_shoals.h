// The Shoals: the laid-out level flooded into a sea, raised islands of
// floor that form exactly their number of land masses, shallow shores grown
// around them, and the stairs (on the branch's last level, the up stairs,
// the rune map and the place maps on the islands). Shops and entrances to
// labyrinths and portal vaults survive the flood.
// Used by levelgen/dungeon.
#pragma once

// How often the Shoals' last level asks for a place map for one island
// before that island stays bare.
constexpr int SHOALS_PLACE_MAP_ASKS = 100;

// Floods the laid-out level into a sea with islands and shores, keeping its
// shops and entrances, and places the stairs (and on the branch's last
// level the rune map and place maps).
void shoals_level(int level_number);
