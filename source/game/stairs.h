// Changing levels: stairs, portals and what happens on arrival.
#pragma once

// The level-entry update: the level-entry note and the place line of the
// status panel.
// Interim: level changes are not built yet; nothing is noted or drawn.
void new_level_update();
