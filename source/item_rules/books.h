// Reading books: browsing a spellbook's spells, studying a manual, and the
// tome of Destruction with its page and the chances of what comes out.
// Time is reported through `you.turn_is_over`: refusals and cancels cost
// nothing.
// Used by item_rules/scrolls, item_rules/tile_item_use and magic/spl-memorise.
#pragma once

// A book in the pack slot: the tome of Destruction, a manual, or a
// spellbook whose spell descriptions are browsed (no time).
void read_book_item(int slot);
// A manual teaches its skill and wears out.
void read_manual(int slot);

// Reads the tome of Destruction in the pack slot: its page is shown (the
// turn passes from there) and, if the player goes on, a cloud, an
// explosion, a creature or a destructive spell comes out of it.
void read_spellbook_attempt(int slot);
