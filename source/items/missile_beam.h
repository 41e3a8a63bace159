// What becomes of a thrown or fired missile where its flight ends.
#pragma once

#include "foundation/coord.h"

struct item_record;

// True when the item is used up where it lands and must not be dropped: an
// exploding item always, a missile by the chance of its kind and brand, and
// anything falling into deep water or lava (with the sound of its fall).
// Interim: the missile beam set-up with its names and brands is still to
// come; only the landing question is answered here.
bool setup_exploding_missile(const item_record& item, const coord_def& where, bool returning);
