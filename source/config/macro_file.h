// The macro file "macro.txt", in which the keymaps and command macros last
// from one game to the next, and the additional macro files the init file
// names. Start-up loads them; only the macro editor writes "macro.txt".
//
// Layout: "#" comments; a trigger line "K:" (the default keymap), "K1:" to
// "K4:" (the other keymap contexts) or "M:" (a command macro) with the
// trigger's text form; then an "A:" line with the action's text form.
#pragma once

#include <iosfwd>
#include <string>

#include "config/key_sequence.h"

// The directory of the option "macro_dir" (the base directory when that is
// empty; none when both are) with "macro.txt" appended.
std::string macro_file_path();

// Reads one macro file into the keymaps and macros; a trigger defined
// already gets the new action. A file that cannot be opened, or is not a
// regular file, is skipped silently; lines of no known form, and lines
// longer than the init file allows, are ignored.
void read_macro_file(const std::string& path);
// Every file of "additional_macro_file" in order, then "macro.txt", which so
// has the last word.
void load_macro_files();

// Writes the map's entries with a non-empty action, in map order: the prefix
// and the trigger, "A:" and the action, an empty line.
void write_macro_map(std::ostream& out, const macro_map& map, const std::string& prefix);
// Writes "macro.txt" from the keymaps and macros, replacing the old file only
// once the new one is complete. A failure prints "Couldn't open %s for
// writing!" on the error channel and leaves the old file as it was.
void write_macro_file();
