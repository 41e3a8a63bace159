// Reading the init file and the option files it includes: finding the file,
// the sources of lines (a file or a text), sorting each line into a comment,
// an option line, a Lua line, a Lua conditional or a Lua block, and running
// the Lua parts in the user-script interpreter. Start-up reads the init file
// twice (without and then with its Lua); the "include" option, the Lua
// functions "setopt" and "read_options" and the new-game preferences file
// read through the same reader.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "config/lua_chunk.h"

struct option_set;

// The longest option line; longer ones are skipped with a warning.
constexpr std::string::size_type MAX_OPTION_LINE = 64 * 1024;
// The largest option file read (the init file, an include, the macro and
// new-game files); a larger one is refused by name.
constexpr uintmax_t MAX_OPTION_FILE_BYTES = 256 * 1024 * 1024;
// The most bytes that the files a game includes hold together, from the
// read of the init file on (its includes, a script's read_options and
// `include` lines it sets in play); an include that would pass it is
// skipped with a warning.
constexpr uintmax_t MAX_INCLUDED_OPTION_BYTES = MAX_OPTION_FILE_BYTES;
// The deepest nesting of included files.
constexpr int MAX_INCLUDE_DEPTH = 16;
// The most Lua text one chunk of a read collects; a longer chunk is not run.
constexpr std::string::size_type MAX_INIT_LUA_CHUNK = 1024 * 1024;

// A source of lines.
class InitLineInput
{
public:
    virtual ~InitLineInput();
    // True when no line is left.
    virtual bool eof() = 0;
    // The next line, without its line break; empty at the end.
    virtual std::string getline() = 0;
    // True when the line just given was too long to keep: it came back empty.
    virtual bool line_was_skipped() const { return false; }
};

// The lines of an open file, which it neither opens nor closes, each whole
// and without its line break (nor a carriage return before it). A line
// longer than MAX_OPTION_LINE is read to its end but never held: it comes
// back empty, and line_was_skipped() says so.
class FileLineInput : public InitLineInput
{
public:
    explicit FileLineInput(FILE* file) : file(file) {}
    bool eof() override;
    std::string getline() override;
    bool line_was_skipped() const override { return skipped; }

private:
    FILE* file;
    bool skipped = false;
};

// The lines of a text, split at "\n".
class StringLineInput : public InitLineInput
{
public:
    explicit StringLineInput(const std::string& text) : text(text) {}
    bool eof() override { return position >= text.size(); }
    std::string getline() override;

private:
    const std::string& text;
    std::string::size_type position = 0;
};

// Sorts the lines of one read, one at a time, and collects the Lua parts:
// the conditional chunk gathers ":" lines, conditionals and the option lines
// among them (wrapped in "yorel.setopt( [[" ... "]] )"), the block chunk one
// Lua block at a time. Without run_lua the Lua parts are skipped and every
// option line is applied at once.
class init_line_sorter
{
public:
    init_line_sorter(option_set& target, bool run_lua);
    // One raw line, the next in the numbering.
    void add_line(const std::string& raw);
    // The end of the input: runs what the conditional chunk holds.
    void finish();

    const map_lua_chunk& conditional_chunk() const { return conditional; }
    const map_lua_chunk& block_chunk() const { return block; }
    int line_number() const { return line; }

private:
    void add_conditional(int number, const std::string& text);
    void add_block(int number, const std::string& text);
    void close_setopt();
    void handle_block_or_option(const std::string& raw, const std::string& trimmed);
    void run_chunk(map_lua_chunk& chunk, bool& overflowed);

    option_set& target;
    const bool run_lua;
    map_lua_chunk conditional;
    map_lua_chunk block;
    int line = 0;
    bool in_block = false;
    bool in_conditional = false;
    bool seen_lua = false;
    bool setopt_open = false;
    bool conditional_overflowed = false;
    bool block_overflowed = false;
};

// Reads every line of the input into the target; with clear_aliases its
// aliases are emptied first. At the end the "explore_stop_prompt" bits join
// "explore_stop" (of the global options) and the target's "evil" colour is
// set from its variable "evil".
void read_option_lines(option_set& target, InitLineInput& input, bool run_lua, bool clear_aliases);
// Reads an open file into `options`, clearing the aliases first.
void read_options_file(FILE* file, bool run_lua);
// Reads the lines of the text into `options` (the Lua "setopt").
void setopt_line(const std::string& text, bool run_lua, bool clear_aliases);

// Opens the path for reading when it names a regular file (never a device,
// a pipe or a directory) of at most MAX_OPTION_FILE_BYTES, without
// blocking; null otherwise, with the refusal in `why` when given.
FILE* open_option_file(const std::string& path, std::string* why = nullptr);

// The path with links, "." and ".." resolved; the path itself when it does
// not name an existing file.
std::string canonical_option_path(const std::string& path);

// Reads an option file into the target once per read: with `resolve` the
// name is searched for first. Only regular files are read. A file included
// before (under any name), one that is no regular file and one past the
// nesting limit are skipped with a warning, an unopenable one silently.
// Aliases defined inside the file are dropped when it ends, and the name of
// the file being read is restored. The outermost file starts the read's
// budget for the expansion of variables.
void include_option_file(option_set& target, const std::string& name, bool resolve, bool run_lua);

// One item of an "opt" or "option" list as an option line, applied with
// scripts off: "!x" sets x false, "x:y" sets x to y (split at the first
// colon), any other "x" sets x true. An empty item does nothing.
void apply_option_list_item(option_set& target, const std::string& item);

// Resets `options` to its defaults and reads the init file into it, with or
// without its Lua parts; the error text of a failed read, empty when it was
// read. The file is the one "-rc" or YOREL_RC names, else the first of
// ".yorelrc" and "init.txt" in each "-rcdir" directory, "init.txt" in the
// yorel directory, the current directory and "..", else the data file.
std::string load_init_file(bool run_lua);
