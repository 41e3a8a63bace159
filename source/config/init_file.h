// Reading the init file and the option files it includes.
#pragma once

#include <cstdio>
#include <string>

struct option_set;

// The longest option line; longer ones are skipped with a warning.
constexpr std::string::size_type MAX_OPTION_LINE = 64 * 1024;
// The deepest nesting of included files.
constexpr int MAX_INCLUDE_DEPTH = 16;

// Lines of an open file (which it neither opens nor closes), without their
// line breaks. A line longer than MAX_OPTION_LINE is read to its end but not
// kept: it comes back empty with `too_long` set.
class option_line_reader
{
public:
    explicit option_line_reader(FILE* file) : file(file) {}
    // False at the end of the file.
    bool next(std::string& line, bool& too_long);

private:
    FILE* file;
};

// The path with links, "." and ".." resolved; the path itself when it does
// not name an existing file.
std::string canonical_option_path(const std::string& path);

// Reads an included option file once per read: with `lookup` the name is
// searched for first. Only regular files are read. A file included before
// (under any name), one that is no regular file and one past the nesting
// limit are skipped with a warning, an unopenable one silently. Aliases
// defined inside the file are dropped when it ends, and the name of the file
// being read is restored. The outermost file starts the read's budget for
// the expansion of variables.
// Interim: plain option lines only; Lua lines and blocks, and the line
// sources of the init-file reader, are still to come.
void include_option_file(option_set& opts, const std::string& name, bool lookup, bool runscript);

// One item of an "opt" or "option" list as an option line, applied with
// scripts off: "!x" sets x false, "x:y" sets x to y (split at the first
// colon), any other "x" sets x true. An empty item does nothing.
void apply_option_list_item(option_set& opts, const std::string& item);
// Reads the init file into `options`, with or without its Lua parts; the
// error text of a failed read, empty when it was read.
// The file is the one "-rc" or YOREL_RC names, else the first of
// ".yorelrc" and "init.txt" in each "-rcdir" directory, "init.txt" in the
// yorel directory, the current directory and "..", else the data file.
// Interim: only the plain option lines are read, through
// include_option_file; the Lua lines, conditionals and blocks are still to
// come.
std::string load_init_file(bool runscript);
// Reads the new-game preferences file into the last-game fields.
// Interim: the preferences file is still to come; nothing is read.
void read_newgame_options();
