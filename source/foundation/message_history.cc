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
// not a block of its own. A restore from the side file keeps the file's
// bytes as the buffer, the texts where they lie among the entries' numbers.
// Only make_text_room and the restore replace the buffer, and a text is
// only added within its room, so that the views stay put. Its room is
// never filled before it is written.
static tag_buffer history_texts;
// The text buffer a restore last replaced, with its room, which the next
// restore reads its file over (a buffer of more than a mebibyte is let go).
static tag_buffer spare_texts;
static constexpr size_t SPARE_TEXTS_LIMIT = 1 << 20;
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
    tag_buffer moved;
    moved.reserve(std::max<size_t>(2 * used, 4096));
    for (message_entry& entry : message_history)
    {
        if (entry.text.empty())
            continue;
        unsigned char* const at = moved.extend(entry.text.size());
        memcpy(at, entry.text.data(), entry.text.size());
        entry.text = std::string_view(reinterpret_cast<const char*>(at), entry.text.size());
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
    unsigned char* const at = history_texts.extend(text.size());
    memcpy(at, text.data(), text.size());
    slot.text = std::string_view(reinterpret_cast<const char*>(at), text.size());
}

void clear_message_history()
{
    history_changes.touch();
    message_history.fill(message_entry());
    history_texts.clear();
    next_message = 0;
}

// record_message's work.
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

// An entry's numbers past its text: channel, param, colour and repeats.
static constexpr size_t ENTRY_NUMBER_BYTES = 4 + 4 + 1 + 4;

void save_message_history(tag_writer& th)
{
    // Oldest first, so that a wrapped ring is saved whole: the slots from
    // the next one to the end, then those before it.
    const bool wrapped = history_wrapped();
    const int count = wrapped ? NUM_STORED_MESSAGES : next_message;
    const message_entry* const ring = message_history.data();
    const std::pair<const message_entry*, const message_entry*> spans[] = {
        {ring + (wrapped ? next_message : 0),
         ring + (wrapped ? NUM_STORED_MESSAGES : next_message)},
        {ring, ring + (wrapped ? next_message : 0)}};
    // A buffer writer takes the whole history's room at once, and each
    // entry is packed straight into it as the marshall_* calls write it.
    size_t bytes = 4;
    for (const auto& span : spans)
        for (const message_entry* entry = span.first; entry != span.second; ++entry)
            bytes += 4 + entry->text.size() + ENTRY_NUMBER_BYTES;
    if (unsigned char* const room = th.room(bytes))
    {
        store_big_endian32(room, static_cast<uint32_t>(count));
        unsigned char* out = room + 4;
        for (const auto& span : spans)
            for (const message_entry* entry = span.first; entry != span.second; ++entry)
            {
                const size_t size = entry->text.size();
                store_big_endian32(out, static_cast<uint32_t>(size));
                if (size)
                    memcpy(out + 4, entry->text.data(), size);
                byte_packer numbers(out + 4 + size);
                numbers.long32(entry->channel);
                numbers.long32(entry->param);
                numbers.byte(entry->colour);
                numbers.long32(entry->repeats);
                out += 4 + size + ENTRY_NUMBER_BYTES;
            }
        return;
    }
    marshall_long(th, count);
    for (const auto& span : spans)
        for (const message_entry* entry = span.first; entry != span.second; ++entry)
        {
            marshall_long(th, static_cast<int32_t>(entry->text.size()));
            th.write_bytes(reinterpret_cast<const unsigned char*>(entry->text.data()),
                           entry->text.size());
            marshall_long(th, entry->channel);
            marshall_long(th, entry->param);
            marshall_byte(th, entry->colour);
            marshall_long(th, entry->repeats);
        }
}

// A text of at most MAX_STORED_TEXT bytes that the reader still holds, read
// into a string `kept` adds; empty, with the reader marked damaged,
// otherwise.
static std::string_view read_stored_text(tag_reader& th, std::deque<std::string>& kept)
{
    const int32_t length = unmarshall_long(th);
    if (th.damaged() || length < 0 || static_cast<size_t>(length) > MAX_STORED_TEXT
        || static_cast<size_t>(length) > th.remaining())
    {
        th.mark_damaged();
        return std::string_view();
    }
    std::string& text = kept.emplace_back(length, '\0');
    if (length > 0)
        th.read_bytes(reinterpret_cast<unsigned char*>(&text[0]), length);
    return text;
}

// An entry's numbers are those the game stores.
static bool entry_is_sound(const message_entry& entry)
{
    return entry.channel >= 0 && entry.channel < NUM_MESSAGE_CHANNELS
           && entry.colour != MSGCOL_MUTED && entry.repeats >= 1;
}

namespace
{
// Stores the entries read from a ".msg" file in the emptied ring as saying
// each line again would (store_message for each), all at once: the slots
// filled in turn, then the next slot, the window's line counts and the text
// colour set once for all the lines said. `TextsKept`: the entries' texts
// lie in the text buffer already.
template <bool TextsKept> class restored_entries
{
public:
    explicit restored_entries(bool condense) : _condense(condense), _next(next_message) {}

    void add(const message_entry& entry)
    {
        if (_condense)
        {
            // One line with all the repeats stands for one line per repeat.
            // The ring was merged as it was said, so an entry equal to the
            // one before it is a line of a longer message and stays apart.
            said(entry, entry.repeats);
            return;
        }
        // Each repeat is a line of its own; past a full ring of copies,
        // further copies change nothing that is kept.
        const int lines = std::min(entry.repeats, NUM_STORED_MESSAGES);
        if (!channel_is_stored(entry.channel))
        {
            count_lines(entry.channel, lines);
            return;
        }
        for (int line = 0; line < lines; ++line)
            said(entry, 1);
    }

    // What the lines said leave: the counts of the window's lines and the
    // colour.
    void finish()
    {
        next_message = _next;
        if (_lines == 0)
            return;
        lines_since_more += _counted_lines;
        const int last_line = yorel_view.msg_size.y - 1;
        if (message_line < last_line)
            message_line = static_cast<int>(std::min<long long>(message_line + _lines, last_line));
        set_text_colour(LIGHTGREY);
        if (_stored)
            history_changes.touch();
    }

private:
    void count_lines(int channel, int lines)
    {
        _lines += lines;
        if (channel != MSGCH_PROMPT)
            _counted_lines += lines;
    }

    // One line of the entry said, with the repeats, and stored when the ring
    // keeps its channel.
    void said(const message_entry& entry, int repeats)
    {
        count_lines(entry.channel, 1);
        if (!channel_is_stored(entry.channel))
            return;
        _stored = true;
        message_entry& slot = message_history[_next];
        slot = entry;
        slot.repeats = repeats;
        if constexpr (!TextsKept)
            store_text(slot, entry.text);
        _next = _next + 1 == NUM_STORED_MESSAGES ? 0 : _next + 1;
    }

    bool _condense;
    // The slot the next line takes.
    int _next;
    long long _lines = 0;
    int _counted_lines = 0;
    bool _stored = false;
};
} // namespace

// Checks and stores the `size` bytes at `data`, which lie in the text
// buffer: `count` sound entries, ending where the last one does. False, with
// the ring emptied, when they are not.
static bool store_entries_in_place(const unsigned char* data, size_t size, int32_t count,
                                   bool condense)
{
    restored_entries<true> restored(condense);
    const unsigned char* at = data;
    const unsigned char* const end = data + size;
    for (int32_t i = 0; i < count; ++i)
    {
        const size_t left = static_cast<size_t>(end - at);
        if (left < 4 + ENTRY_NUMBER_BYTES)
            break;
        const uint32_t length = load_big_endian32(at);
        if (length > MAX_STORED_TEXT || length > left - 4 - ENTRY_NUMBER_BYTES)
            break;
        message_entry entry;
        entry.text = std::string_view(reinterpret_cast<const char*>(at + 4), length);
        const unsigned char* const numbers = at + 4 + length;
        entry.channel = static_cast<int32_t>(load_big_endian32(numbers));
        entry.param = static_cast<int32_t>(load_big_endian32(numbers + 4));
        entry.colour = numbers[8];
        entry.repeats = static_cast<int32_t>(load_big_endian32(numbers + 9));
        if (!entry_is_sound(entry))
            break;
        restored.add(entry);
        at = numbers + ENTRY_NUMBER_BYTES;
        if (i + 1 == count && at == end)
        {
            restored.finish();
            return true;
        }
    }
    if (count == 0 && size == 0)
        return true;
    clear_message_history();
    return false;
}

// load_message_history's work. A reader over bytes in memory has its entries
// checked and stored straight from the bytes: when `whole_file` holds them
// as a ".msg" file's whole content, that buffer becomes the text buffer and
// the texts stay where they lie; else the bytes are copied into the text
// buffer first. A file reader's are read one number at a time.
static bool read_message_history(tag_reader& th, tag_buffer* whole_file)
{
    clear_message_history();

    const int32_t count = unmarshall_long(th);
    if (th.damaged() || count < 0 || count > NUM_STORED_MESSAGES)
        return false;
    // The setting is read once for all the lines (its copy out of the
    // options stalls each time it is made).
    const bool condense = message_sinks->settings().condense_repeats;

    if (const unsigned char* const start = th.take(0))
    {
        const size_t size = th.remaining();
        th.take(size);
        const unsigned char* data;
        if (whole_file && whole_file->data() + 4 == start)
        {
            history_texts.swap(*whole_file);
            data = history_texts.data() + 4;
        }
        else
        {
            make_text_room(size);
            unsigned char* const at = history_texts.extend(size);
            memcpy(at, start, size);
            data = at;
        }
        if (!store_entries_in_place(data, size, count, condense))
        {
            // A damaged file's bytes are not kept as room.
            history_texts.release();
            return false;
        }
        mesclr(true);
        return true;
    }

    // The entries are read with their texts, then stored.
    std::vector<message_entry> entries(count);
    std::deque<std::string> kept;
    size_t text_bytes = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        message_entry& entry = entries[i];
        entry.text = read_stored_text(th, kept);
        entry.channel = unmarshall_long(th);
        entry.param = unmarshall_long(th);
        entry.colour = unmarshall_raw_byte(th);
        entry.repeats = unmarshall_long(th);
        if (th.damaged() || !entry_is_sound(entry))
            return false;
        text_bytes += entry.text.size();
    }
    if (!th.at_end())
        return false;

    // Room for every text at once.
    make_text_room(text_bytes);
    restored_entries<false> restored(condense);
    for (const message_entry& entry : entries)
        restored.add(entry);
    restored.finish();
    mesclr(true);
    return true;
}

bool load_message_history(tag_reader& th) { return read_message_history(th, nullptr); }

bool save_message_history_file(const std::string& path)
{
    std::vector<unsigned char> content;
    tag_writer th(&content);
    save_message_history(th);

    return write_file_safely(path, std::string(content.begin(), content.end()));
}

bool load_message_history_file(const std::string& path)
{
    // Read over the spare room into a buffer the history keeps; the buffer
    // it replaces is the next restore's room.
    tag_buffer content;
    take_message_history_room(content);
    const whole_file_read got = read_whole_file(path, MAX_MESSAGE_HISTORY_FILE_BYTES, content);
    return load_message_history_bytes(path, got, content);
}

void take_message_history_room(tag_buffer& room) { room.swap(spare_texts); }

bool load_message_history_bytes(const std::string& path, whole_file_read got,
                                tag_buffer& content)
{
    bool ok = got != whole_file_read::failed;
    if (got == whole_file_read::read)
    {
        tag_reader th(content.data(), content.size());
        ok = read_message_history(th, &content);
    }
    if (content.capacity() <= SPARE_TEXTS_LIMIT)
        spare_texts.swap(content);
    if (got == whole_file_read::missing)
        return true;
    if (!ok)
    {
        clear_message_history();
        yorel_state.add_startup_error("The message history in \"" + path
                                      + "\" is damaged and was not restored.");
    }
    return ok;
}
