// Level files and bones files: writing the level in memory to its file,
// reading the first tag of a stored level, and the ghosts a later character
// may meet on a level where an earlier one died.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Writes through an open descriptor of the file at path and closes it; on a
// failure the file is removed and errno says why.
bool write_through_descriptor(int fd, const std::string& path,
                              void (*write)(FILE* file, void* data), void* data);

// The same for a file already made in memory: its `size` bytes at `data`
// go to the descriptor in as few writes as the system takes.
bool write_bytes_through_descriptor(int fd, const std::string& path, const void* data, size_t size);

// Writes a file through a temporary file in the same directory that is
// flushed and then renamed over `path`, so that a failure part-way leaves
// the old file as it was. `write` fills the open file; false from it, or
// any failure of the file, removes the temporary file and returns false
// with errno kept for the caller's report.
bool write_file_atomically(const std::string& path, void (*write)(FILE* file, void* data),
                           void* data);
// The same for a file already made in memory.
bool write_bytes_atomically(const std::string& path, const void* data, size_t size);

// Stores the level in memory under the name the three arguments give; the
// content is always the level in memory. While the save family is open the
// file is staged for the next commit (files/save_family.h). A file that
// cannot be written ends the program.
void write_level_file(int absolute_depth, int level_type, int branch);
// Stores the level in memory as write_level_file does, but beside its file
// (the file's name with ".pending" added), and returns that name; the old
// file stays as it was until commit_pending_level_file puts the new one in
// its place. A level change that is refused part-way thus leaves the level
// as the last save had it. While the save family is open this is the staged
// write of write_level_file, and the commit is the family's.
std::string write_pending_level_file(int absolute_depth, int level_type, int branch);
void commit_pending_level_file(const std::string& pending);
// Reads a stored level's file, read whole into `content`, into the level
// in memory: its version bytes and every tag, from where the bytes lie. A
// file of another version, damaged or not taken whole ends the program,
// naming `path`.
void read_level_file_bytes(const std::vector<unsigned char>& content, const std::string& path);
// Reads the first tag of an ordinary dungeon level's file into the level
// record; false when the file is missing or of another version.
bool load_level_tag_only(int branch, int absolute_depth);

// The bones file of the current level, shared by every character.
std::string bones_file_name();
// Leaves the level's ghosts behind for later characters, unless on the
// first two Dungeon levels or in the temple (both unless forced), or a
// bones file of that name already exists.
void save_bones_file(bool force);
// The arrival rule of a newly built level: reads its bones file, if any,
// and places its ghosts in free monster slots. The caller draws the chance.
void load_bones_ghosts();
