// The operations around a level change: the stair prompts, moving stairs,
// marker vetoes and destinations, portal vault names, the climbing messages,
// the entry cause, and the trackers and journal note of a new level. The
// level change itself, by stairs, shafts, hatches, gates and portals, is in
// actions/level_change.h.
#pragma once

#include <string>

#include "files/savefile.h"
#include "world/level_id.h"

// Before the player takes the stairs under them: the labyrinth warning for a
// player prone to teleporting, else the warning of a "!" annotation on the
// level the stairs lead to or of stairs marked as excluded from travel,
// each asking whether to go on. False when the player declines ("Okay,
// then." and the queued actions stop).
bool confirm_stair_use();

// The repel-stairs effect: the stair under the player may move away as they
// try to take it. True when it moved ("... moves away as you attempt to
// ... it!"); the turn is then used.
bool stair_slides_away(int stair);

// A marker on the player's cell forbids leaving the level from there.
bool level_change_vetoed();

// The level named by the "dstplace" property of the markers on the
// player's cell; the invalid id (branch 0, depth -1, a dungeon level) when
// there is none. A name that cannot be read ends the program.
level_id destination_override();
// Moves the player record to the place: for a special kind only the kind,
// else the branch, depth and dungeon kind. False (nothing changed) for an
// invalid place.
bool apply_destination_override(const level_id& place);

// Sets the portal vault names of the player record from the markers on the
// player's cell, just before the player leaves the level.
void set_portal_vault_names();

// Forgets the targets of the level being left.
void reset_targets_on_level_change();

// "You climb upwards." and the like, for a change from a dungeon level.
void announce_climb(int stair, bool going_up, int old_level_type);
// "The hatch slams shut behind you." for a hatch.
void announce_hatch_closing(int stair);

// Records why the player came to the level (ENTRY_CAUSE_SELF for a default
// of 0), unless the kind of level did not change and a cause is known.
void record_entry_cause(int default_cause, int old_level_type);

// Resets the travel state for a new level; `transit` (a level change) also
// makes the stash tracker forget Pandemonium and the portal vaults, which
// are rebuilt on every visit.
void reset_trackers_for_new_level(bool transit);

// Takes the "Entered" note of the level and redraws the place line of the
// status panel.
void note_level_entry();

// The last call of go_downstairs and how many there were.
struct descent_call
{
    int count = 0;
    int old_depth = -1;
    int forced_feature = -1;
    int entry_cause = -1;
};

// The level loader the level changes hand over to: it stores the level
// being left, reads or builds the destination and places the player by the
// stair taken; true when the level was newly built. enter_level unless a
// test has put a double in.
using level_loader_function = bool (*)(int stair_taken, load_mode_type load_mode,
                                       int old_level_type, int old_depth, int old_branch);
