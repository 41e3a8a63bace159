// The doll file "dolls.txt": the player's choice of doll (the job's outfit,
// what is worn, or one of ten stored dolls) and the ten stored dolls, read
// when the player's doll is built and rewritten by the doll editor.
//
// The file belongs to the player: it is read from the save directory first
// and then, as a read-only default, from the data directories (never from
// the current directory), and it is written only into the save directory.
#pragma once

#include <cstdio>
#include <string>

struct doll_record;

enum doll_mode
{
    DOLL_MODE_EQUIP = 0,   // the figure with what is worn
    DOLL_MODE_LOADING = 1, // a doll of the file
    DOLL_MODE_DEFAULT = 2  // the job's outfit
};

constexpr int NUM_MAX_DOLLS = 10;
// A written doll line: twelve three-character fields and eleven ':'.
constexpr int DOLL_LINE_LENGTH = 47;
// A token longer than this is skipped whole.
constexpr int DOLL_TOKEN_MAX = 1023;

// Reads the doll file: with count 1 one doll by the file's mode (and, for a
// stored doll, player_doll_gender from it), else up to count doll lines into
// dolls[0] onwards; dolls without a line keep what the caller put there.
// False when no file can be opened (mode then becomes DOLL_MODE_EQUIP); only
// a regular file is opened, and only its first 64 KiB are read.
bool read_dolls_file(const char* name, doll_record dolls[], int count, doll_mode& mode,
                     int& number);
// The same from an open file; path names it in the warning.
void read_dolls_stream(FILE* file, const std::string& path, doll_record dolls[], int count,
                       doll_mode& mode, int& number);

// Sets the stored parts of a doll from one doll line; the figure follows from
// the player's species and level and the line's gender.
void parse_doll_line(const std::string& text, doll_record& doll);
// Writes one doll line of DOLL_LINE_LENGTH characters and a terminating NUL.
void format_doll_line(char out[DOLL_LINE_LENGTH + 1], const doll_record& doll);

// Where the doll file is read from: the save directory's file when there is
// one, else the data directories' default; the empty text when neither is.
std::string doll_file_read_path(const std::string& name);
// The one place the doll file is written to, in the save directory.
std::string doll_file_write_path(const std::string& name);
// Replaces the file at path with text through a temporary file and a
// rename. Refuses (false) when path is a symbolic link or cannot be written.
bool write_doll_file_safely(const std::string& path, const std::string& text);
// The whole file as the editor writes it.
std::string format_dolls_file(doll_mode mode, int number, const doll_record dolls[], int count);
