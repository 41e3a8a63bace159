// The save family as one generation: the player file, the level files and
// the side files of a character are replaced together or not at all.
//
// While a game is in play every file of the family is written beside its
// place (its name with ".pending" added) and only staged; a commit writes a
// small record naming every staged file, renames the record into place (the
// step that makes the new generation current), renames the staged files
// over the old ones and removes the record. A start of the character finishes
// the renames of a record it finds and removes every staged or temporary file
// left beside the family, so that it reads exactly the last committed
// generation. Outside play (tools, tests editing saves) files are written in
// place.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class tag_buffer;

// The most a player or level file of the family may hold; a larger one (or
// one that is not a regular file) is refused by name when it is read.
constexpr uintmax_t MAX_FAMILY_FILE_BYTES = 64 * 1024 * 1024;
// The most a tutorial side file may hold (it holds a few dozen bytes).
constexpr uintmax_t MAX_TUTORIAL_FILE_BYTES = 64 * 1024;
// The level files a family can hold: one for each level of the dungeon's
// branches (their depths in world/branch.cc come to 123) and one for each
// of the four special kinds of level.
constexpr uintmax_t MAX_FAMILY_LEVEL_FILES = 123 + 4;
// The most a whole family can hold: the player file and every level file
// at MAX_FAMILY_FILE_BYTES, and each side file at the bound its own reader
// takes. A start's check of a commit record reads no more than this; a
// record whose members come to more is no commit of a game.
extern const uintmax_t MAX_FAMILY_TOTAL_BYTES;

// Stages the writes of the family of `name` from now on.
void open_save_family(const std::string& name);
// Writes go in place again; staged files not yet committed are forgotten.
void close_save_family();
bool save_family_open();

// The staged name of a family file.
std::string staged_family_path(const std::string& path);
// Writes a family file: while the family is open to its staged name (through
// a temporary file only when it replaces a staged copy), else in place
// through a temporary file. False when the file could not be written
// (nothing new is staged then, and a copy staged before stays whole). The
// file is made in memory first and its size and checksum, which the commit
// record names, are taken from those bytes. A small file that may come out
// as it lies committed (a side file, the player file) is left out of the
// commit when it does; a level file changes with every turn spent on it and
// is always staged (`may_be_unchanged` false).
bool write_family_file(const std::string& path, void (*write)(FILE* file, void* data), void* data,
                       bool may_be_unchanged = true);
// The same for a file the caller has already made in memory.
bool write_family_bytes(const std::string& path, const unsigned char* data, size_t size,
                        bool may_be_unchanged = true);
// The buffer to make the family file at `path` in for write_family_buffer,
// empty. While the family is open each file has one of its own, which
// takes the room of the copy the file's last commit replaced: a file made
// again is made in room of its own size, and its bytes are then kept for
// the commit as they lie, not copied. It holds until the next call for the
// same file.
tag_buffer& family_file_buffer(const std::string& path);
// write_family_bytes of the bytes in `bytes`, which it may take over whole
// (the buffer is then left empty, with other room).
bool write_family_buffer(const std::string& path, tag_buffer& bytes, bool may_be_unchanged = true);
// True when the family is open, nothing is staged for the file, and the
// file in place is the one this process last committed or read there, with
// nothing else having touched it since (the same file, size and change
// time). A writer whose record has not changed since then may leave it out.
bool family_file_unchanged(const std::string& path);
// Notes that this process has read the file now in place whole, so that
// family_file_unchanged knows it; it holds until anything else replaces or
// changes the file. A read made before the family opens counts for that
// character's family.
void note_family_file_read(const std::string& path);
// Takes the staged copy that another writer left at staged_family_path(path)
// into the next commit, when there is one.
void adopt_staged_family_file(const std::string& path);
// Removes a family file: at the next commit while open, else now.
void remove_family_file(const std::string& path);
// Where a family file is read from: its staged copy while one waits, a
// name that does not exist when its removal waits, else the file itself.
std::string family_read_path(const std::string& path);

// Makes the staged files the current generation. Returns at once when the
// family is not open or nothing is staged. A failure ends the program; a
// record in place is then finished at the next start.
void commit_save_family();

// What a start made of the family's files: a warning for the start-up
// messages, or why the start cannot go on (the files then as they were).
struct family_recovery
{
    std::string warning;
    std::string refusal;
};
// At the start of the character `name`, before any of its files is read:
// finishes a complete commit record and removes every staged and temporary
// file of the family. A whole record one of whose members is not the file
// it names (a staged copy emptied, cut or with a byte changed) is set aside
// as "<record>.unfinished", with its staged copies as
// "<copy>.unfinished", when no rename of it is done yet, and the
// generation in place is played, with a warning naming each file set aside
// and what it held; once a rename is done the start is refused, naming the
// record to move aside and what moving it loses. A damaged record (cut
// short, a byte changed, or naming more than a family can hold) is
// salvaged: the generation it commits is finished from the staged copies
// beside it (a record stands only once every member is staged, so nothing
// else makes one whole generation) and the record is set aside as
// "<record>.damaged", with a warning naming it and every staged copy the
// lines it still shows could not prove, which that member's own reader
// checks; a staged copy that cannot be read is set aside as
// "<copy>.unreadable", never renamed in. Only a staged name that is not a
// regular file refuses the salvage: the refusal names the file to move and
// what moving it loses. A check reads no more than a family can hold
// (MAX_FAMILY_TOTAL_BYTES). A rename that fails ends the program with the
// record kept for the next start.
family_recovery recover_save_family_files(const std::string& name);
// The same, ending the program (status 255) on a refusal; returns the
// warning.
std::string recover_save_family(const std::string& name);
// Removes the commit record and every staged and temporary file of the
// family of `name`, and closes the family; the death's clean-up.
void remove_save_family_leftovers(const std::string& name);
// The text of a commit record naming these members (a place in the save
// directory, and true for a removal): each written member's staged copy is
// read for its size and checksum. The empty text, with `error` naming the
// file, when a staged copy cannot be read. (A commit takes the proof of each
// copy this process staged from its bytes as they were written, and reads
// back only a copy another writer left.)
std::string save_family_record_text(const std::vector<std::pair<std::string, bool>>& members,
                                    std::string* error = nullptr);
// The commit record's path for `name`.
std::string save_family_record_path(const std::string& name);
