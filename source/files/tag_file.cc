// Tagged files: version bytes, tag framing and dispatch.
#include "files/tag_file.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

#include "files/ghost.h"
#include "files/item_tags.h"
#include "files/monster_tags.h"
#include "files/tags_dungeon.h"
#include "files/tags_level.h"
#include "files/tags_player.h"
#include "files/transit_tags.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "world/level_look.h"

REVISION("$Rev: 10470 $");

int minor_version_being_read = -1;
int file_kind_being_read = -1;

static tag_body_writer _tag_writers[NUM_TAGS];
static tag_body_reader _tag_readers[NUM_TAGS];

void set_tag_handlers(int tag_id, tag_body_writer writer, tag_body_reader reader)
{
    ASSERT(tag_id > 0 && tag_id < NUM_TAGS);
    _tag_writers[tag_id] = writer;
    _tag_readers[tag_id] = reader;
}

void register_tag_bodies()
{
    register_player_tag();
    register_item_tags();
    register_dungeon_tag();
    register_level_tags();
    register_monster_tags();
    register_ghost_tag();
    register_transit_tag();
}

tag_set tag_set_for_file_kind(int kind)
{
    tag_set set;
    switch (kind)
    {
    case TAGTYPE_PLAYER:
        set.expected[TAG_PLAYER] = true;
        set.expected[TAG_PLAYER_ITEMS] = true;
        set.expected[TAG_PLAYER_DUNGEON] = true;
        set.expected[TAG_LOST_MONSTERS] = true;
        break;
    case TAGTYPE_LEVEL:
        set.expected[TAG_LEVEL] = true;
        set.expected[TAG_LEVEL_ITEMS] = true;
        set.expected[TAG_LEVEL_MONSTERS] = true;
        set.expected[TAG_LEVEL_ATTITUDE] = true;
        set.expected[TAG_LEVEL_VEZAZ] = true;
        break;
    case TAGTYPE_GHOST:
        set.expected[TAG_GHOST] = true;
        break;
    case TAGTYPE_PLAYER_NAME:
        set.expected[TAG_PLAYER] = true;
        break;
    default:
        break;
    }
    return set;
}

// The check of the two version bytes at buf, or of a file too short to
// hold them (null).
static bool check_version_bytes(const unsigned char* buf, unsigned char& major,
                                unsigned char& minor, std::string* reason)
{
    if (!buf)
    {
        major = minor = 255;
        if (reason)
            *reason = "File is corrupt.";
        return false;
    }
    major = buf[0];
    minor = buf[1];
    const int smajor = static_cast<signed char>(major);
    const int sminor = static_cast<signed char>(minor);
    char text[100];
    if (smajor != SAVE_VERSION_MAJOR)
    {
        snprintf(text, sizeof(text), "Major version mismatch: %d (want %d).", smajor,
                 SAVE_VERSION_MAJOR);
        if (reason)
            *reason = text;
        return false;
    }
    if (sminor < SAVE_VERSION_MINOR_OLDEST)
    {
        if (reason)
            *reason = "Sorry, but 0.4.x save and bones files are incompatible with 0.5!";
        return false;
    }
    if (sminor > SAVE_VERSION_MINOR)
    {
        snprintf(text, sizeof(text), "Minor version mismatch: %d (want <= %d).", sminor,
                 SAVE_VERSION_MINOR);
        if (reason)
            *reason = text;
        return false;
    }
    return true;
}

bool check_save_version(FILE* file, unsigned char& major, unsigned char& minor, std::string* reason)
{
    unsigned char buf[2];
    return check_version_bytes(unmarshall_file_bytes(file, buf, 2) == 2 ? buf : nullptr, major,
                               minor, reason);
}

bool check_save_version(tag_reader& file, unsigned char& major, unsigned char& minor,
                        std::string* reason)
{
    const unsigned char* buf = file.take(2);
    if (!buf)
        file.read_bytes(nullptr, 2);
    return check_version_bytes(buf, major, minor, reason);
}

// A tag's id (a short) and the length of its body (a long).
static constexpr size_t TAG_HEADER_BYTES = 6;

void write_tag(int tag_id, tag_buffer& out)
{
    // The body is written in place after room for the header, which is
    // filled in once the body's length is known: no copy of the body.
    const size_t start = out.size();
    out.extend(TAG_HEADER_BYTES);
    tag_writer body_writer(&out);
    if (tag_id > 0 && tag_id < NUM_TAGS && _tag_writers[tag_id])
        _tag_writers[tag_id](body_writer);
    const size_t body = out.size() - start - TAG_HEADER_BYTES;
    if (body == 0)
    {
        out.truncate(start);
        return;
    }
    byte_packer header(out.data() + start);
    header.short16(tag_id);
    header.long32(static_cast<int32_t>(body));
}

void write_tag_file(tag_buffer& out, int kind, bool extended_header)
{
    tag_writer th(&out);
    marshall_byte(th, SAVE_VERSION_MAJOR);
    marshall_byte(th, SAVE_VERSION_MINOR);
    if (extended_header)
    {
        marshall_short(th, GHOST_FILE_MARKER);
        for (int i = 0; i < 3; ++i)
            marshall_long(th, 0);
    }
    const tag_set set = tag_set_for_file_kind(kind);
    for (int id = 1; id < NUM_TAGS; ++id)
        if (set.expected[id])
            write_tag(id, out);
}

void write_tag_file(FILE* file, int kind, bool extended_header)
{
    // The file is made whole in memory and handed to the stream at once.
    static tag_buffer bytes;
    bytes.clear();
    write_tag_file(bytes, kind, extended_header);
    marshall_bytes(file, bytes.data(), bytes.size());
}

// Restores minor_version_being_read and file_kind_being_read on every way
// out of a tag read.
struct minor_version_scope
{
    int saved;
    int saved_kind;
    minor_version_scope(int minor, int kind)
        : saved(minor_version_being_read), saved_kind(file_kind_being_read)
    {
        minor_version_being_read = minor;
        file_kind_being_read = kind;
    }
    ~minor_version_scope()
    {
        minor_version_being_read = saved;
        file_kind_being_read = saved_kind;
    }
};

int read_tag(FILE* file, int minor_version, int kind, tag_read_result* result)
{
    tag_reader file_reader(file);
    return read_tag(file_reader, minor_version, kind, result);
}

// The body of `body_size` bytes that follows a tag's header: in place for
// a file read into memory, else read into `kept`. Null when the file ends
// first, every byte left taken.
static const unsigned char* tag_body(tag_reader& file_reader, size_t body_size,
                                     std::vector<unsigned char>& kept)
{
    if (file_reader.in_memory())
    {
        const unsigned char* body = file_reader.take(body_size);
        if (!body)
            file_reader.read_bytes(nullptr, body_size);
        return body;
    }
    // The body grows only as its bytes arrive, so a damaged length cannot
    // make us allocate more than the file holds. Only its first `body_size`
    // bytes are this tag's, and room made once is not cleared again.
    size_t have = 0;
    while (have < body_size)
    {
        // Each step reads at most as much again as has arrived so far, or
        // into the room an earlier tag made (one read for a whole body).
        const size_t want =
            std::min(body_size - have, std::max({have, size_t{65536}, kept.size() - have}));
        if (kept.size() < have + want)
            kept.resize(have + want);
        const size_t got = file_reader.read_bytes(kept.data() + have, want);
        have += got;
        if (got < want)
            return nullptr;
    }
    return kept.data();
}

int read_tag(tag_reader& file_reader, int minor_version, int kind, tag_read_result* result)
{
    tag_read_result dummy;
    tag_read_result& res = result ? *result : dummy;
    res = TAG_READ_END;

    const int id = unmarshall_short(file_reader);
    if (id < 0)
        return 0;
    const int32_t length = unmarshall_long(file_reader);
    if (length < 0)
        return 0;

    // A body read from a stream goes into a buffer kept for the next tag
    // read at the same depth (a tag's reader may read tags too), at the
    // largest size it has had.
    static std::deque<std::vector<unsigned char>> bodies;
    static size_t depth = 0;
    struct depth_scope
    {
        depth_scope() { ++depth; }
        ~depth_scope() { --depth; }
    } nested;
    if (bodies.size() < depth)
        bodies.resize(depth);
    const size_t body_size = static_cast<size_t>(length);
    const unsigned char* body = tag_body(file_reader, body_size, bodies[depth - 1]);
    if (!body && body_size > 0)
        return 0;

    res = TAG_READ_DAMAGED;
    if (id == 0 || id >= NUM_TAGS)
        return 0;
    if (kind >= 0 && !tag_set_for_file_kind(kind).expected[id])
        return 0;
    if (!_tag_readers[id])
        return 0;

    minor_version_scope scope(minor_version, kind);
    tag_reader body_reader(body, body_size);
    _tag_readers[id](body_reader, minor_version);
    if (body_reader.damaged())
        return 0;
    res = TAG_READ_OK;
    return id;
}

// The reason given for a file that lacks a tag it cannot do without.
static const char* const MISSING_TAG_REASON = "Tag is missing; file is likely corrupt.";

bool read_tags(FILE* file, int kind, int minor_version, std::string* reason)
{
    tag_reader file_reader(file);
    return read_tags(file_reader, kind, minor_version, reason);
}

bool read_tags(tag_reader& file, int kind, int minor_version, std::string* reason)
{
    const tag_set set = tag_set_for_file_kind(kind);
    bool present[NUM_TAGS] = {};
    while (true)
    {
        tag_read_result result;
        const int id = read_tag(file, minor_version, kind, &result);
        if (result == TAG_READ_DAMAGED)
        {
            if (reason)
                *reason = "Damaged file.";
            return false;
        }
        if (id == 0)
            break;
        present[id] = true;
        if (kind == TAGTYPE_PLAYER_NAME)
            break;
    }

    // Only the tags that can be rebuilt may be missing; the file is refused
    // before anything is rebuilt otherwise.
    for (int id = 0; id < NUM_TAGS; ++id)
        if (set.expected[id] && !present[id] && !missing_tag_can_be_rebuilt(id))
        {
            if (reason)
                *reason = MISSING_TAG_REASON;
            return false;
        }
    for (int id = 0; id < NUM_TAGS; ++id)
        if (set.expected[id] && !present[id])
            handle_missing_tag(id);
    // The monsters' items are checked once both the items and the monsters
    // are in.
    if (kind == TAGTYPE_LEVEL && !level_monster_items_are_sound())
    {
        if (reason)
            *reason = "Damaged file.";
        return false;
    }
    // The player's place is checked against the branches once both are in.
    if (kind == TAGTYPE_PLAYER && !player_place_is_sound())
    {
        if (reason)
            *reason = "Damaged file.";
        return false;
    }
    return true;
}

bool read_tag_file(FILE* file, const std::string& filename, int kind, int minor_version)
{
    tag_reader file_reader(file);
    return read_tag_file(file_reader, filename, kind, minor_version);
}

bool read_tag_file(tag_reader& file, const std::string& filename, int kind, int minor_version)
{
    std::string reason;
    if (read_tags(file, kind, minor_version, &reason))
        return true;
    // Bones files are shared and come from other games: a damaged one is
    // refused, left where it is, and play goes on.
    if (kind == TAGTYPE_GHOST)
    {
        mpr("Damaged bones file: " + filename + " (" + reason + ") It was not loaded.", MSGCH_WARN);
        return false;
    }
    end_program(EXIT_SAVE_ERROR, false, "Damaged file: %s", filename.c_str());
}

bool missing_tag_can_be_rebuilt(int tag_id)
{
    return tag_id == TAG_LEVEL_ATTITUDE || tag_id == TAG_LEVEL_VEZAZ;
}

bool handle_missing_tag(int tag_id)
{
    switch (tag_id)
    {
    case TAG_LEVEL_ATTITUDE:
        rebuild_level_attitudes();
        return true;
    case TAG_LEVEL_VEZAZ:
        level_look->tiles_missing();
        return true;
    default:
        return false;
    }
}
