// The message history: a ring of the last 1000 message lines, reread with the
// history screen (menus/message_replay.h), printed by the dump and the crash report, collected by
// the arena, and saved with the character in the ".msg" side file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class tag_reader;
class tag_writer;
class tag_buffer;
enum class whole_file_read;

constexpr int NUM_STORED_MESSAGES = 1000;
// Texts longer than this in a ".msg" file mark it as damaged; no line the
// game writes comes near it.
constexpr size_t MAX_STORED_TEXT = 10000;
// The largest ".msg" file that can hold a valid history.
constexpr uintmax_t MAX_MESSAGE_HISTORY_FILE_BYTES =
    4 + NUM_STORED_MESSAGES * (4 + MAX_STORED_TEXT + 13);

// A stored line. Its text lies in the history's one text buffer, which
// holds the texts of every slot one after another; the view is good until
// the history next changes.
struct message_entry
{
    int channel = 30; // no channel: an unused entry
    int param = 0;
    unsigned char colour = 0; // never muted
    std::string_view text;    // plain, or mark-up for wrapped lines
    int repeats = 0;          // 0 in an unused entry
};

// Called after a line is written: counts the line in the window, and stores
// it (or, when it may join the newest entry as a repeat, merges it there). A
// line of a message longer than the window joins none: the lines of a long
// name's run of one letter may match each other.
void record_message(const std::string& text, int channel, int param, int colour, int repeats,
                    bool joins_repeats = true);
// The dumpworthy messages among the last count, as plain text lines, with one
// more line end when there are any.
std::string get_last_messages(int count);
// The plain texts stored since position, which advances to the newest.
std::vector<std::string> get_recent_messages(int& position, bool dumpworthy_only,
                                             std::vector<int>* channels);
bool channel_is_dumpworthy(int channel);

// The ring itself: the slot the next message takes and one slot's entry.
int next_message_slot();
const message_entry& stored_message(int slot);
// Empties the ring, as at program start.
void clear_message_history();
// A value that changes with every change of the ring, and only then
// (foundation/change_stamp.h): a restore, a clearing and every stored line
// or repeat change it.
uint64_t message_history_stamp();

// The ".msg" content: a 32-bit count, then the entries oldest first, each
// its text (32-bit length and bytes), channel, param, one colour byte and
// repeats; integers high byte first.
void save_message_history(tag_writer& th);
// Reads ".msg" content into the ring, which is emptied first. False, with
// the ring left empty, for content that is damaged in any way, or that does
// not end where the last entry does.
bool load_message_history(tag_reader& th);

// The side file. Saving writes a temporary file beside it and renames it
// over the old one; false (the old file kept) on failure. Loading reads the
// file only when it exists; a damaged file is skipped with a start-up
// warning and an empty history.
bool save_message_history_file(const std::string& path);
bool load_message_history_file(const std::string& path);
// The room the history keeps for the next file read, swapped into `room`.
void take_message_history_room(tag_buffer& room);
// The same as load_message_history_file over the outcome and bytes of a
// read of the file at `path` already made (within
// MAX_MESSAGE_HISTORY_FILE_BYTES) into `content`, which is best the room
// taken: the history may keep it, and what it lets go of is the next room.
bool load_message_history_bytes(const std::string& path, whole_file_read got,
                                tag_buffer& content);
