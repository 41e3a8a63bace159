// The file-system vocabulary: save file names from a character name, file
// and directory tests, path composition, directory creation, the data-file
// search and directory listing. Paths are narrow texts written with '/';
// '\' is accepted where paths are split.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

bool file_exists(const std::string& path);
bool dir_exists(const std::string& path);
int file_modification_time(const std::string& path);
bool is_newer_file(const std::string& a, const std::string& b);
bool is_absolute_path(const std::string& path);

FILE* open_file(const char* mode, const std::string& name);
void fclose_unless_std(FILE* file);

std::string canonicalise_path(const std::string& path);
// The directory of the running executable, with its final '/'; empty when
// the kernel does not tell.
std::string executable_directory();
std::string save_dir_file_name(const std::string& name);
std::string get_base_filename(const std::string& path);
std::string get_parent_directory(const std::string& path);
std::string join_path(const std::string& dir, const std::string& name);
std::string sibling_file_path(const std::string& path, const std::string& name);
std::string change_file_extension(const std::string& name, const std::string& ext);

// Rewrites dir ('\' to '/', a final '/') and creates it and its missing
// parents; on failure prints why (unless silent) and returns false.
bool make_directory_path(const std::string& role, std::string& dir, bool silent = false);
// The same for a directory the game cannot do without: on failure the
// program ends with EXIT_DATA_ERROR, saying why where every failure is said
// (also to the error stream it was started with, once the window is open).
void require_directory_path(const std::string& role, std::string& dir);

// Where a data file may be searched for. Scripts and level maps are looked
// up only under the data directories; other data files also under the
// current directory.
enum data_search_scope
{
    DATA_ANYWHERE,
    DATA_DIRS_ONLY
};

// The base directories of the search, in order.
std::vector<std::string> data_search_bases(data_search_scope scope = DATA_ANYWHERE);
// The sub-directories tried under each base, in order.
const std::vector<std::string>& data_search_prefixes();

// Whether the file at `path` lies inside one of the data directories (the
// bases of the DATA_DIRS_ONLY search), by the names in the path ("." and
// ".." taken by their names, a linked folder below a base counting as
// inside it) or with every link resolved.
bool is_inside_data_directories(const std::string& path);

// What makes a name unusable as a file name ("Empty file name." for an empty
// one); the empty text when it may be used.
std::string check_file_name(const std::string& name);

// The first candidate that exists; the empty text when there is none and
// the search is not fatal, else the program ends with exit code 1.
std::string find_data_file(const std::string& name, bool fatal = false,
                           bool test_name_first = false, data_search_scope scope = DATA_ANYWHERE);

// A file name in the save directory made from a character name: unsafe
// characters removed, then every byte other than an ASCII letter, digit,
// '_' or '-' turned into '_', cut to 250 characters.
std::string save_path_for(const std::string& name, const std::string& suffix,
                          const std::string& ext, bool suppress_uid = false);
// The file of a stored level in the save directory: the character's name
// (as save_path_for makes it), a dot and the level's extension: the depth
// within the branch as two digits and the branch letter ('a' + branch) for
// a dungeon level (any kind outside 1 to 4), else "lab", "abs", "pan" or
// "ptl" by the kind, one file for every level of that kind.
std::string level_file_name(const std::string& name, int absolute_depth, int branch,
                            int level_type, bool suppress_uid);
// The same rule for the name part alone, for other directories.
std::string filename_safe_name(const std::string& name);
// Whether the name is safe as part of a file name: ASCII letters and digits,
// '-', '.', '_' and spaces, and no device name of the platforms the game's
// saves may travel to; with verbose the reason for a refusal is printed.
// Both a character's name and a ghost's name read from a bones file pass it.
bool name_has_valid_characters(const std::string& name, bool verbose);
std::string get_prefs_filename();
// Whether a file name made from a character name (save_path_for's name
// part) would be one of the game's own in the save directory (the bones,
// score, log and new-game preferences files, the database folder), whatever
// the case.
bool is_game_file_name(const std::string& file_name);

std::vector<std::string> list_directory_files(const std::string& dir);

// A lock-file holder that locks nothing: there is one process per game.
class file_lock
{
public:
    file_lock(const std::string& filename, const char* mode);
    ~file_lock() = default;

private:
    FILE* handle;
    const char* mode;
    std::string filename;
};
