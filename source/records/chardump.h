// The character dump: the text file with the character's sheet.
#pragma once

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
