// The character dump: the text file with the character's sheet.
#pragma once

#include <cstdio>
#include <string>

// Writes the dump under the name; `full_dump` for the dump of a death,
// `screenshot` the text of the last screen (or null). True when written.
// Interim: the dump's sections are still to come; the call is noted in the
// interim call log, and a full dump writes only the character's name to the
// ".txt" file in the morgue directory (other dumps write nothing: false).
bool write_character_dump(const std::string& name, bool full_dump, const char* screenshot);

// The hunger word of the dump, by hunger state: "starving" to "completely
// stuffed", and for a vampire "bloodless" to "almost alive".
std::string hunger_level_name();

// A picture of the current level, one character per cell in the plain
// ASCII glyphs: `full` draws every cell of the real feature grid (70 lines
// of 80), otherwise the bounding box of the cells the player knows, as
// remembered. Nothing is written, and nothing said, when the file cannot be
// opened.
void dump_map(const std::string& path, bool full);
void write_map_dump(FILE* file, bool full);
