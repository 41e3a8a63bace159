// The list of visible things: one menu of the monsters, items and
// staircases and altars the player sees, from which a line is described or
// travelled to. The full-view command opens it.
#pragma once

// Shows the menu; with nothing in view, says so instead. '!' switches
// between describing and viewing or travelling.
void describe_visible_things();
