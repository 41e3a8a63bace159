// The file-system vocabulary: file and directory tests, path composition,
// directory creation and the data-file search. Paths are narrow texts written
// with '/'; '\' is accepted where paths are split.
#pragma once

#include <string>

// Interim: only what the option reader and the command line need; save file
// names, listing, modification times and the full data search are still to
// come.

bool file_exists(const std::string& path);
bool dir_exists(const std::string& path);
// Begins with '/' or contains ':'.
bool is_absolute_path(const std::string& path);

// The path unchanged: no path is rewritten on this platform.
std::string canonicalise_path(const std::string& path);
// The directory part with its trailing separator; "" when there is none.
std::string get_parent_directory(const std::string& path);
// dir + '/' (only when missing) + name; the name alone for an empty dir.
std::string join_path(const std::string& dir, const std::string& name);
// The name in the directory of the file at `path`.
std::string sibling_file_path(const std::string& path, const std::string& name);
// Throws the text "Empty file name." for an empty name.
void check_file_name(const std::string& name);

// Rewrites dir ('\' to '/', a final '/') and creates it and its missing
// parents; on failure prints why (unless silent) and returns false.
bool make_directory_path(const std::string& role, std::string& dir, bool silent = false);

// The path of a data file; the empty text when there is none and the search
// is not fatal, else the program ends with exit code 1.
// Interim: tries the name as given (when asked), then the base directory of
// the command line and the build's data directory; the standard
// sub-directories of the full search are still to come.
std::string find_data_file(const std::string& name, bool fatal = false,
                           bool test_name_first = false);
