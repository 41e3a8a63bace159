// The message history ring and its side file.
#include "foundation/message_history.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>

#include "foundation/change_stamp.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_sinks.h"
#include "foundation/safe_file.h"
#include "foundation/state.h"
#include "foundation/tags.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"

REVISION("$Rev: 10453 $");

static std::array<message_entry, NUM_STORED_MESSAGES> message_history;
// The slots' texts, one after another in the order they were stored; each
// slot's text is a view into it. The texts of slots taken again stay until
// the buffer is full; then the texts in use are copied into a new buffer of
// twice their size and the views moved there, so a text costs its bytes,
// not a block of its own. Only make_text_room moves the buffer.
static std::vector<char> history_texts;
static int next_message = 0;
// Touched by every change of the ring.
static change_stamp history_changes;

static bool history_wrapped() { return message_history[NUM_STORED_MESSAGES - 1].repeats > 0; }

static int newest_slot() { return next_message == 0 ? NUM_STORED_MESSAGES - 1 : next_message - 1; }

static bool channel_is_stored(int channel)
{
    return channel != MSGCH_PROMPT && channel != MSGCH_EQUIPMENT && channel != MSGCH_EXAMINE_FILTER;
}

bool channel_is_dumpworthy(int channel)
{
    return channel != MSGCH_EQUIPMENT && channel != MSGCH_DIAGNOSTICS && channel != MSGCH_TUTORIAL;
}

int next_message_slot() { return next_message; }

const message_entry& stored_message(int slot) { return message_history.at(slot); }

uint64_t message_history_stamp() { return history_changes.value(); }

// Room for `bytes` more bytes of text at the buffer's end, the texts in
// use moved into a new buffer when there is not.
static void make_text_room(size_t bytes)
{
    if (history_texts.capacity() - history_texts.size() >= bytes)
        return;
    size_t used = bytes;
    for (const message_entry& entry : message_history)
        used += entry.text.size();
    std::vector<char> moved;
    moved.reserve(std::max<size_t>(2 * used, 4096));
    for (message_entry& entry : message_history)
    {
        if (entry.text.empty())
            continue;
        const size_t at = moved.size();
        moved.insert(moved.end(), entry.text.begin(), entry.text.end());
        entry.text = std::string_view(moved.data() + at, entry.text.size());
    }
    history_texts.swap(moved);
}

// The text kept as the slot's.
static void store_text(message_entry& slot, std::string_view text)
{
    if (text.empty())
    {
        slot.text = std::string_view();
        return;
    }
    make_text_room(text.size());
    const size_t at = history_texts.size();
    history_texts.insert(history_texts.end(), text.begin(), text.end());
    slot.text = std::string_view(history_texts.data() + at, text.size());
}

void clear_message_history()
{
    history_changes.touch();
    // Only the slots in use need emptying: a restore at start-up finds none.
    for (message_entry& entry : message_history)
        if (entry.repeats != 0 || entry.channel != message_entry().channel || !entry.text.empty()
            || entry.param != 0 || entry.colour != 0)
        {
            entry = message_entry();
        }
    history_texts.clear();
    next_message = 0;
}

// record_message's work, which a restore calls with the texts where its
// reader holds them.
static void store_message(std::string_view text, int channel, int param, int colour, int repeats,
                          bool joins_repeats)
{
    bool merged = false;
    message_entry& newest = message_history[newest_slot()];
    if (joins_repeats && message_sinks->settings().condense_repeats && newest.repeats > 0
        && newest.channel == channel && newest.param == param && newest.text == text
        && newest.colour == colour)
    {
        // A history read from a file can carry any counts: the sum saturates.
        const long long sum = static_cast<long long>(newest.repeats) + repeats;
        newest.repeats = static_cast<int>(std::clamp<long long>(sum, 1, INT_MAX));
        merged = true;
    }

    if (channel != MSGCH_PROMPT)
        ++lines_since_more;
    if (message_line < yorel_view.msg_size.y - 1)
        ++message_line;

    set_text_colour(LIGHTGREY);

    if (merged)
        history_changes.touch();
    if (merged || !channel_is_stored(channel))
        return;

    history_changes.touch();
    message_entry& slot = message_history[next_message];
    slot.channel = channel;
    slot.param = param;
    slot.colour = static_cast<unsigned char>(colour);
    store_text(slot, text);
    slot.repeats = repeats;
    next_message = (next_message + 1) % NUM_STORED_MESSAGES;
}

void record_message(const std::string& text, int channel, int param, int colour, int repeats,
                    bool joins_repeats)
{
    store_message(text, channel, param, colour, repeats, joins_repeats);
}

static std::string plain_text_of(std::string_view text)
{
    return formatted_plain_text(parse_formatted_text(std::string(text), true, nullptr, LIGHTGREY));
}

std::string get_last_messages(int count)
{
    if (count < 1)
        return "";
    // Counted, not walked up to next_message: on a wrapped ring a count that
    // reaches the number stored starts at next_message itself.
    const int stored = history_wrapped() ? NUM_STORED_MESSAGES : next_message;
    count = std::min(count, stored);
    const int start = (next_message - count + NUM_STORED_MESSAGES) % NUM_STORED_MESSAGES;

    std::string text;
    bool any = false;
    for (int i = 0; i < count; ++i)
    {
        const message_entry& entry = message_history[(start + i) % NUM_STORED_MESSAGES];
        if (entry.text.empty() || !channel_is_dumpworthy(entry.channel))
            continue;
        text += plain_text_of(entry.text);
        text += "\n";
        any = true;
    }
    if (any)
        text += "\n";
    return text;
}

std::vector<std::string> get_recent_messages(int& message_pos, bool dumpworthy_only,
                                             std::vector<int>* channels)
{
    ASSERT(message_pos >= 0 && message_pos < NUM_STORED_MESSAGES);
    std::vector<std::string> out;
    while (message_pos != next_message)
    {
        const message_entry& entry = message_history[message_pos];
        message_pos = (message_pos + 1) % NUM_STORED_MESSAGES;
        if (entry.text.empty() || (dumpworthy_only && !channel_is_dumpworthy(entry.channel)))
            continue;
        out.push_back(plain_text_of(entry.text));
        if (channels)
            channels->push_back(entry.channel);
    }
    return out;
}

// The ".msg" layout, through the save files' persistence primitives.

void save_message_history(tag_writer& th)
{
    // Oldest first, so that a wrapped ring is saved whole.
    const bool wrapped = history_wrapped();
    const int start = wrapped ? next_message : 0;
    const int count = wrapped ? NUM_STORED_MESSAGES : next_message;
    marshall_long(th, count);
    for (int i = 0; i < count; ++i)
    {
        const message_entry& entry = message_history[(start + i) % NUM_STORED_MESSAGES];
        marshall_long(th, static_cast<int32_t>(entry.text.size()));
        th.write_bytes(reinterpret_cast<const unsigned char*>(entry.text.data()), entry.text.size());
        marshall_long(th, entry.channel);
        marshall_long(th, entry.param);
        marshall_byte(th, entry.colour);
        marshall_long(th, entry.repeats);
    }
}

// A text of at most MAX_STORED_TEXT bytes that the reader still holds:
// where a reader holds it in memory, else read into a string `kept` adds;
// empty, with the reader marked damaged, otherwise.
static std::string_view read_stored_text(tag_reader& th, std::deque<std::string>& kept)
{
    const unsigned char* at = th.take(4);
    const int32_t length = at ? static_cast<int32_t>(load_big_endian32(at)) : unmarshall_long(th);
    if (th.damaged() || length < 0 || static_cast<size_t>(length) > MAX_STORED_TEXT
        || static_cast<size_t>(length) > th.remaining())
    {
        th.mark_damaged();
        return std::string_view();
    }
    if (const unsigned char* whole = th.take(length))
        return std::string_view(reinterpret_cast<const char*>(whole), length);
    std::string& text = kept.emplace_back(length, '\0');
    if (length > 0)
        th.read_bytes(reinterpret_cast<unsigned char*>(&text[0]), length);
    return text;
}

bool load_message_history(tag_reader& th)
{
    clear_message_history();

    const int32_t count = unmarshall_long(th);
    if (th.damaged() || count < 0 || count > NUM_STORED_MESSAGES)
        return false;

    // The entries are read with their texts where the reader holds them,
    // then stored.
    std::vector<message_entry> entries(count);
    std::deque<std::string> kept;
    size_t text_bytes = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        message_entry& entry = entries[i];
        entry.text = read_stored_text(th, kept);
        // The numbers in place when the bytes are there; else the readers,
        // which find and mark the end.
        if (const unsigned char* numbers = th.take(13))
        {
            entry.channel = static_cast<int32_t>(load_big_endian32(numbers));
            entry.param = static_cast<int32_t>(load_big_endian32(numbers + 4));
            entry.colour = numbers[8];
            entry.repeats = static_cast<int32_t>(load_big_endian32(numbers + 9));
        }
        else
        {
            entry.channel = unmarshall_long(th);
            entry.param = unmarshall_long(th);
            entry.colour = unmarshall_raw_byte(th);
            entry.repeats = unmarshall_long(th);
        }
        if (th.damaged() || entry.channel < 0 || entry.channel >= NUM_MESSAGE_CHANNELS
            || entry.colour == MSGCOL_MUTED || entry.repeats < 1)
        {
            return false;
        }
        text_bytes += entry.text.size();
    }
    if (!th.at_end())
        return false;

    // Room for every text at once.
    make_text_room(text_bytes);
    // The setting is read once for all the lines (its copy out of the
    // options stalls each time it is made).
    const bool condense = message_sinks->settings().condense_repeats;
    for (int32_t i = 0; i < count; ++i)
    {
        const message_entry& entry = entries[i];
        if (condense)
        {
            // One call with all the repeats stands for one call per
            // repeat. The ring was merged as it was said, so an entry equal
            // to the one before it is a line of a longer message and stays
            // apart.
            store_message(entry.text, entry.channel, entry.param, entry.colour, entry.repeats,
                          false);
        }
        else
        {
            // Past a full ring of copies, further copies change nothing that
            // is kept.
            const int copies = std::min(entry.repeats, NUM_STORED_MESSAGES);
            for (int copy = 0; copy < copies; ++copy)
                store_message(entry.text, entry.channel, entry.param, entry.colour, 1, true);
        }
    }
    mesclr(true);
    return true;
}

bool save_message_history_file(const std::string& path)
{
    std::vector<unsigned char> content;
    tag_writer th(&content);
    save_message_history(th);

    return write_file_safely(path, std::string(content.begin(), content.end()));
}

bool load_message_history_file(const std::string& path)
{
    kept_file_buffer buffer;
    std::vector<unsigned char>& content = buffer.bytes;
    const whole_file_read got = read_whole_file(path, MAX_MESSAGE_HISTORY_FILE_BYTES, content);
    if (got == whole_file_read::missing)
        return true;
    bool ok = got == whole_file_read::read;
    if (ok)
    {
        tag_reader th(&content);
        ok = load_message_history(th);
    }
    if (!ok)
    {
        clear_message_history();
        yorel_state.add_startup_error("The message history in \"" + path
                                      + "\" is damaged and was not restored.");
    }
    return ok;
}
