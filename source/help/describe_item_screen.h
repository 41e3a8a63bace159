// The item description screen: the item's long description, the tutorial's
// note on it, and what may follow: the spell list of a book, staff or rod
// (each spell opening its own screen), the inscription prompt, or a wait
// for one key; and the examine command that asks for the item first.
// Used by 8 files of frontend, game, menus and view.
#pragma once

struct item_record;

// Shows the item's description screen and returns when the player leaves
// it: after one key (or a click); for a readable book, staff or rod, after
// a key that chooses no spell (a spell chosen is read on its own screen and
// the item shown again); with `allow_inscribe` and room below the text,
// once the inscription prompt is done. The quotation is left out when the
// screen is too low for it, and the tutorial adds its note. The caller
// redraws its own screen.
void describe_item_screen(item_record& item, bool allow_inscribe);
// The examine command ("Examine which item?"): asks for a pack item and
// shows its description screen, where it may be inscribed; takes no time.
void examine_object();
