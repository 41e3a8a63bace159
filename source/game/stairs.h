// Changing levels: stairs, portals and what happens on arrival.
#pragma once

// The level-entry update: the level-entry note and the place line of the
// status panel (note_level_entry).
void new_level_update();

// Before the player takes the stairs under them: the labyrinth warning for a
// player prone to teleporting, and the warning of a "!" annotation on the
// level the stairs lead to, each asking whether to go on. False when the
// player declines ("Okay, then." and the queued actions stop).
// Interim: the warning for stairs marked as excluded from travel waits for
// travel exclusions.
bool confirm_stair_use();

// On an ordinary arrival (not a visit): shows the level's annotation unless
// it was already shown at the stairs, then clears that mark.
void show_level_annotation_on_arrival();

// Start of play and level changes.
// Records the "Entered" note of the level and redraws the place line of the
// status panel.
// Interim: the journal note is still to come; only the place line is drawn.
void note_level_entry();
// Resets the trackers of the level; `transit` for a level change.
// Interim: the per-level trackers are still to come; this does nothing yet.
void reset_trackers_for_new_level(bool transit);

// Takes the player down from the depth; a forced feature of 77 (a natural
// trap), or 0 on a shaft trap, makes it a fall through a shaft.
// Interim: level changes are not built yet; the call is only recorded in
// `last_descent`.
void go_downstairs(int old_depth, int forced_feature, int entry_cause);
struct descent_call
{
    int count = 0;
    int old_depth = -1;
    int forced_feature = -1;
    int entry_cause = -1;
};
extern descent_call last_descent;
