// The table of species aptitudes that the help page shows ("aptitudes.txt"
// among the documentation files), written from the game's own aptitude
// table. The generator in tools/aptitudes writes it into docs/; a test checks
// that the committed file is what the table gives now.
#pragma once

#include <string>

// The whole file: an introduction, the skill abbreviations, then the table
// in blocks of skills, one row per playable species in each block. A row
// holds the species' name followed by at least two blanks, a draconian's
// only its colour word, so that the help page's highlighter finds the
// player's rows.
std::string aptitude_table_text();

// The name a species' rows begin with: "High Elf", or for a draconian its
// colour ("Red").
std::string aptitude_row_label(int species);
