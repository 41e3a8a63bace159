// Paths and the search for the game's data files (tile sheets, fonts, maps,
// help pages, database sources) over the data directories.
#pragma once

#include <string>

// Interim: only the data-file search, over the build's sheet folder, the
// configured data directory and the system font folder; the command-line and
// program directories, the save-file names and the directory helpers are
// still to come.
//
// With test_name_first, the name itself when a file of that name exists.
// Then the first existing candidate; the empty text when there is none, or,
// with fatal, the program ends with "Cannot find data file '%s' anywhere,
// aborting\n" and exit code 1.
std::string find_data_file(const std::string& name, bool fatal = false,
                           bool test_name_first = false);
