// Small text pieces of the character screens, shared by the character
// overview, the status sentence and the character dump: the coloured title
// line, the marks of a resistance level and their colour, the names of the
// equipment slots and the expiry mark of a timed condition.
#pragma once

#include <cstddef>
#include <string>

// printf into a buffer of the given size: the result keeps at most
// buffer_size - 1 characters, as the screens' fixed-size fields do.
std::string bounded_stringf(size_t buffer_size, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The name, title, species and job, and the turns and time played, in
// yellow, ending in a line feed. On a narrow screen the species and job
// shrink to their abbreviations first, then the title goes.
std::string character_title_line();

// "+  " for a level above 0, else ".  ".
std::string level_pip(int level);
// Three marks for a level -3..3: "+ + .", "x . ." and so on.
std::string resist_pips(int level);
// The colour tag of a level; maximum > 1 brightens levels 2 and 3 (and
// -2, -3).
std::string level_colour_tag(int level, int maximum);

// The text, with " (expiring)" while the duration is running out.
std::string with_expiring_mark(int duration, const std::string& text);
