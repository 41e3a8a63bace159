// The tutorial's first and last words: the introduction of a new tutorial
// game, the closing text at experience level 7 with a last playing hint,
// and the advice after a tutorial character died.
// Used by game/startup and help/tutorial.
#pragma once

void show_tutorial_completed();
void show_tutorial_death();

// The introduction pages of a new tutorial game; Escape after a page skips
// the rest.
void tutorial_welcome();
