// Filling the item name cache (items/itemname_cache.h), which makes one item
// of every kind and so stands with the item makers.
#pragma once

// Empties both maps and rebuilds them by making one item of every kind,
// naming it and destroying it again. A name holding "buggy" is left out and
// reported among the start-up errors. Done at start-up, before any level
// exists, and again once the display glyphs follow the options.
void init_item_name_cache();
