// Tagged files: the version bytes and their check, the framing of a tag, the
// tags that each kind of file holds, and the handling of an expected tag that
// a file lacks. The player, level and bones files are written and read here;
// the modules that own each tag body plug their writer and reader into the
// dispatch with set_tag_handlers.
#pragma once

#include <cstdio>
#include <string>

class tag_buffer;
class tag_writer;
class tag_reader;

constexpr int SAVE_VERSION_MAJOR = 5;
constexpr int SAVE_VERSION_MINOR = 17;
constexpr int SAVE_VERSION_MINOR_OLDEST = 15;
// From this minor version on the level's monster and item tags hold only
// the slots in use, each after its index.
constexpr int SAVE_VERSION_MINOR_SPARSE_SLOTS = 17;
constexpr int GHOST_FILE_MARKER = 0xDC55;

enum tag_type
{
    TAG_NO_TAG = 0,
    TAG_PLAYER = 1,
    TAG_PLAYER_ITEMS,
    TAG_PLAYER_DUNGEON,
    TAG_LEVEL,
    TAG_LEVEL_ITEMS,
    TAG_LEVEL_MONSTERS,
    TAG_GHOST,
    TAG_LEVEL_ATTITUDE,
    TAG_LOST_MONSTERS,
    TAG_LEVEL_VEZAZ,
    NUM_TAGS
};

enum tag_file_type
{
    TAGTYPE_PLAYER = 0,
    TAGTYPE_LEVEL,
    TAGTYPE_GHOST,
    TAGTYPE_PLAYER_NAME
};

// The minor version of the file whose tag is being read, -1 otherwise.
extern int minor_version_being_read;
// The kind of file whose tag is being read (a tag_file_type), -1 otherwise.
extern int file_kind_being_read;

// Which tags a kind of file holds, indexed by tag id (entry 0 unused).
struct tag_set
{
    bool expected[NUM_TAGS] = {};
};
tag_set tag_set_for_file_kind(int kind);

typedef void (*tag_body_writer)(tag_writer& th);
typedef void (*tag_body_reader)(tag_reader& th, int minor_version);
// Installs the body writer and reader of a tag id; either may be null, which
// writes an empty body (so no tag) or refuses the tag as not understood.
void set_tag_handlers(int tag_id, tag_body_writer writer, tag_body_reader reader);
// Installs the game's body of every tag, in the order of their ids, and the
// property store's item values (register_item_tags); start-up calls it
// (wire_program, game/program_setup.h), and a test that installed other
// bodies calls it to put the game's back.
void register_tag_bodies();

// The version bytes at the start of a file, read from a stream or from the
// file's bytes read whole into memory (a tag_reader over them).
bool check_save_version(FILE* file, unsigned char& major, unsigned char& minor,
                        std::string* reason);
bool check_save_version(tag_reader& file, unsigned char& major, unsigned char& minor,
                        std::string* reason);

// A whole tagged file: the version bytes (and the bones file's extended
// header), then every tag the kind holds. The buffer form appends the file to
// `out`; the file form writes the same bytes to the stream.
void write_tag_file(tag_buffer& out, int kind, bool extended_header);
void write_tag_file(FILE* file, int kind, bool extended_header);
// One tag: its id, the length of its body and the body; nothing when the
// body is empty.
void write_tag(int tag_id, tag_buffer& out);

// The outcome of reading one tag.
enum tag_read_result
{
    TAG_READ_OK,
    TAG_READ_END,    // end of file, or a truncated tag: the file ends there
    TAG_READ_DAMAGED // unknown id, a tag the kind does not hold, a bad body
};

// Reads one tag and hands its body to its reader; returns the id, 0 when no
// tag could be read or the tag was refused. The tag must be one that `kind`
// holds. Each of these reads a stream or a file's bytes in memory alike; a
// body in memory is read where it lies.
int read_tag(FILE* file, int minor_version, int kind = -1, tag_read_result* result = nullptr);
int read_tag(tag_reader& file, int minor_version, int kind = -1, tag_read_result* result = nullptr);

// Reads the tags after the version bytes. Returns false with the reason set
// when the file is damaged ("Damaged file.") or lacks a tag that cannot be
// rebuilt ("Tag is missing; file is likely corrupt."): then nothing is
// rebuilt and the caller refuses the file.
bool read_tags(FILE* file, int kind, int minor_version, std::string* reason);
bool read_tags(tag_reader& file, int kind, int minor_version, std::string* reason);

// read_tags for a file of the game: a damaged player or level file ends the
// program with "Damaged file: <name>"; a damaged bones file is refused with a
// warning naming it, and false is returned so that play goes on.
bool read_tag_file(FILE* file, const std::string& filename, int kind, int minor_version);
bool read_tag_file(tag_reader& file, const std::string& filename, int kind, int minor_version);

// Whether a tag that a file lacks can be rebuilt from the other tags: the
// attitudes and the tiles of a level can.
bool missing_tag_can_be_rebuilt(int tag_id);
// Supplies a missing tag that can be rebuilt and returns true; any other
// tag cannot be supplied (false), and the file holding it is refused.
bool handle_missing_tag(int tag_id);
