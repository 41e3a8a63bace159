// How a god takes an offered item: a line in the god's own words after the
// item's name, coloured by how much the gift pleased the god. Sacrifices at
// altars, corpses offered in prayer and weapons given up to Vediredi say it.
#pragma once

struct item_record;

// Tells how the item vanished into the god (0..14; 0 is no god); the
// pleasure is 0 (none), 1 (some) or 2 (much). Other values say nothing.
void offering_message(int god, const item_record& item, int pleasure);
