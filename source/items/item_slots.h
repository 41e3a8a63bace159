// The free slots of the level item array `mitm` that every new item takes,
// and giving a slot back.
#pragma once

// A free slot of `mitm`, reset to the empty record, or NON_ITEM. Only the
// slots below 500 - reserve are searched, so that callers of lesser need
// leave room for more important items. With nothing free and a reserve of
// 10 or less, about one in seven of the old items lying more than 9 cells
// from the player (never food, the Orb or runes) are removed to make room,
// and the first one removed is handed out. In the arena the reserve is
// ignored and the arena frees items of its own.
int get_item_slot(int reserve = 10);
// Empties a slot that is no longer linked anywhere; NON_ITEM is ignored.
void reset_item_slot(int index);
