// Changing levels: stairs, portals and what happens on arrival.
#pragma once

// The level-entry update: the level-entry note and the place line of the
// status panel.
// Interim: level changes are not built yet; nothing is noted or drawn.
void new_level_update();

// Start of play and level changes. Interim: the level-entry note and the
// per-level trackers are still to come; these do nothing yet.
// Records the "Entered" note of the level.
void note_level_entry();
// Resets the trackers of the level; `transit` for a level change.
void reset_trackers_for_new_level(bool transit);
