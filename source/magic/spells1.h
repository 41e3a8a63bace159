// Protective spell effects of the player that other subsystems end or ask
// about.
#pragma once

// Ends the condensation shield ("Your icy shield evaporates.").
void end_icy_shield();
