// What the player knows of items, as the known-items screen and the notes
// journal show it.
#pragma once

struct item_record;

// The item's identification deserves a journal note.
// Interim: only fully identified artefacts; the player's "note_items"
// patterns are not read yet.
bool is_noteworthy_item(const item_record& item);
