// The ways out of an ordinary Dungeon level that the builder adds after the
// layout: the portals deep in the Dungeon, the Realm of Zot's entrance, the
// stairs into the branches that start here, and the level's shops with the
// odd bazaar portal among them.
// Used by levelgen/dungeon.
#pragma once

// On a Dungeon level: the portals deep in the Dungeon, the Realm of Zot's
// entrance on its last level and the stairs of every branch that starts on
// this level.
void place_branch_entrances(int level_number, int level_type);
// The level's shops (count 0: a drawn number, which alone allows a bazaar
// portal in place of one of them).
void place_level_shops(int level_number, int count);
