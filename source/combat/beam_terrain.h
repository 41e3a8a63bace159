// Beams meeting terrain and the end of a missile's flight: the line-of-fire
// question, digging, burning wax, crumbling statues, bouncing off walls, the
// landing of a thrown item, and the names of flavours and beams.
// Used by its tests besides its own .cc.
#pragma once

#include <string>

// The name of a flavour; 60 and above end the program.
std::string beam_type_name(int flavour);
