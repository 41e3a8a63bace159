// The kill records: what the player, the allies and the rest have killed,
// by monster kind, modifier and place, with the ghosts destroyed. The player
// record owns them; the monster-death handling fills them, the ".kil" side
// file keeps them, the score entry takes their total, the tiles' tag mode
// asks how often a kind was killed and the character dump shows them as the
// "Vanquished Creatures" text (which a user script may write instead).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "player/kill_records.h"

enum class whole_file_read;

// "you", "collateral kills", "others"; null for any other number.
const char* kill_category_name(int category);

// The ".kil" side file: versions 4.1 (three lists) and 4.0 (the player's
// list only). An unknown version reads nothing and changes nothing; a file
// whose counts or lengths do not fit leaves the records empty and is
// reported by the caller.
void save_kill_records(tag_writer& th);
void load_kill_records(tag_reader& th);
// The largest ".kil" file read; far more than any game's kills fill.
constexpr uintmax_t MAX_KILLS_FILE_BYTES = 16 * 1024 * 1024;
// The same for a whole file: false, with a start-up warning and empty
// records, when it is damaged. A missing file changes nothing.
bool load_kill_records_file(const std::string& path);
// The same over the outcome and bytes of a read of the file at `path`
// already made (within MAX_KILLS_FILE_BYTES).
bool load_kill_records_bytes(const std::string& path, whole_file_read got,
                             const unsigned char* data, size_t size);
