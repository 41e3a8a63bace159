// The tutorial's notes under the description screens (a monster, a map cell
// and its feature, a portal, the inscription prompt) and the short
// explanations that the skill screen and the ability menu show of
// themselves (the ability menu's is the tutorial's answer to the hint
// events, tutorial_hints in help/tutorial.h, defined in tutorial_notes.cc).
// Each note is written in the tutorial channel's colour; the cell notes
// settle the hint that would explain the same thing later, so its flag is
// cleared without counting it down.
#pragma once

#include <string>

#include "foundation/coord.h"

struct monsters;

// Under the monster screen: how dangerous it is and what to do about it.
void tutorial_monster_note(const monsters& mon);
// Under a map cell's screen: a submerged monster, a cloud and the feature.
void tutorial_describe_cell(int x, int y);
// The feature's part of the cell note; nothing for a feature without one.
void tutorial_describe_feature(int x, int y);
// What a portal at the cell leads to and how to use it, following "This ".
std::string tutorial_portal_text(const coord_def& cell);
// Under the inscription prompt on the description screen, as far as the
// rows below the cursor allow; the prompt is shown again below the note.
void tutorial_inscription_note(bool is_artefact, const std::string& prompt);
// The skill screen's explanations: of its description mode, and of its
// training mode. Both draw at the cursor.
void tutorial_skill_help_note();
void tutorial_skill_training_note();
