// Xom's miscasts: harmless flavour at level 0, real backlashes of wild
// magic at levels 1 to 3. Xom's bad chooser (xom_acts.h) calls them.
#pragma once

// A miscast of Xom of the level 0..3, nastier when `nasty`; whether it
// happened.
// Interim: the miscasts are still to come; nothing happens and the answer is
// false, so the chooser picks another act.
bool xom_miscast(int level, bool nasty);
