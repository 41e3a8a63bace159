// The spell cases of the spells on the caster's running effects, items and
// knowledge: Extension, Identify, the temporary weapon brands, the
// detections and Corpse Rot. Rows of the spell case table name them.
#pragma once

#include "magic/spl-cast-perform.h"
