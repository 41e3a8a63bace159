// The tutorial's first and last words: the introduction of a new tutorial
// game; the closing text at experience level 7 with a last playing hint and
// the advice after a tutorial character died, which play asks for through
// the hint events, are the tutorial's answers (tutorial_hints,
// help/tutorial.h) defined in tutorial_start_end.cc.
// Used by game/startup.
#pragma once

// The introduction pages of a new tutorial game; Escape after a page skips
// the rest.
void tutorial_welcome();
