// Paths, directories and data files: the file-system vocabulary of the game.
#pragma once

#include <string>

// The path of a data file, searched under the data directories; the empty
// text when it is not found, or with `fatal` the end of the program with
// "Cannot find data file '%s' anywhere, aborting\n".
std::string find_data_file(const std::string& name, bool fatal, bool test_name_first);
