// The mutation screen: the character's innate traits, bodily states and
// mutations as coloured lines, and for a vampire the table of what each
// blood state does. The command executor shows it, the character dump and
// the journal reuse its texts.
#pragma once

#include <string>

#include "foundation/format.h"

// The mark-up of the whole mutation list (sets the text colour to light
// grey on the way, as drawing it expects).
std::string mutation_screen_markup();
// The whole mutation list, parsed.
formatted_text mutation_screen_text();

// The vampire's blood-state table as mark-up: 14 rows of 7 cells with the
// player's column marked white, then the toggle hint.
std::string vampire_blood_table_text();

// Shows the screen and waits for a key; a vampire toggles between the list
// and the blood-state table with "!" or a right click.
void show_mutation_screen();
