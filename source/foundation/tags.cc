// The persistence encoding: big-endian primitives over a file or a vector.
#include "foundation/tags.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/debug.h"
#include "foundation/safe_file.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

tag_buffer::~tag_buffer() { free(_data); }

void tag_buffer::release()
{
    free(_data);
    _data = nullptr;
    _size = _room = 0;
}

void tag_buffer::assign(const unsigned char* data, size_t count)
{
    _size = 0;
    if (count)
        memcpy(extend(count), data, count);
}

void tag_buffer::reserve(size_t room)
{
    if (room > _room)
        make_room(room);
}

void tag_buffer::grow(size_t count)
{
    if (count > SIZE_MAX / 2 - _size)
        throw std::bad_alloc();
    make_room(std::max<size_t>({_size + count, 2 * _room, 4096}));
}

void tag_buffer::make_room(size_t want)
{
    // The room past what is written is left as the allocator gives it: only
    // the written bytes are kept, by realloc (in place when it can) when
    // they fill most of the room, else by a copy of them alone.
    void* grown;
    if (_size >= _room / 2)
        grown = realloc(_data, want);
    else if ((grown = malloc(want)))
    {
        if (_size)
            memcpy(grown, _data, _size);
        free(_data);
    }
    if (!grown)
        throw std::bad_alloc();
    _data = static_cast<unsigned char*>(grown);
    _room = want;
}

void tag_writer::write_bytes_slow(const unsigned char* data, size_t count)
{
    if (_file)
        fwrite(data, 1, count, _file);
    else
        _pbuf->insert(_pbuf->end(), data, data + count);
}

long tag_writer::tell() const
{
    ASSERT(_file);
    return ftell(_file);
}

unsigned char tag_reader::read_byte_slow()
{
    if (_file)
    {
        const int ch = getc_unlocked(_file);
        if (ch != EOF)
            return static_cast<unsigned char>(ch);
    }
    _damaged = true;
    return 255;
}

size_t tag_reader::read_bytes(unsigned char* dest, size_t count)
{
    if (_file)
    {
        // Bytes kept are read in one call, which the stream hands the file
        // system whole; bytes skipped go through a small buffer.
        if (dest)
        {
            const size_t got = fread(dest, 1, count, _file);
            if (got < count)
                _damaged = true;
            return got;
        }
        size_t got = 0;
        unsigned char skip[4096];
        while (got < count)
        {
            const size_t chunk = std::min(count - got, sizeof(skip));
            const size_t n = fread(skip, 1, chunk, _file);
            got += n;
            if (n < chunk)
            {
                _damaged = true;
                break;
            }
        }
        return got;
    }
    const size_t got = std::min(count, remaining());
    if (got < count)
        _damaged = true;
    if (dest && got)
        memcpy(dest, _data + _at, got);
    _at += got;
    return got;
}

bool tag_reader::at_end() const
{
    if (_file)
    {
        const int ch = fgetc(_file);
        if (ch == EOF)
            return true;
        ungetc(ch, _file);
        return false;
    }
    return remaining() == 0;
}

void marshall_float(tag_writer& th, float data)
{
    int32_t bits;
    static_assert(sizeof(bits) == sizeof(data), "float must be 32 bits");
    memcpy(&bits, &data, sizeof(bits));
    marshall_long(th, bits);
}

void marshall_coord(tag_writer& th, const coord_def& c)
{
    marshall_short(th, c.x);
    marshall_short(th, c.y);
}

void marshall_string(tag_writer& th, const std::string& data)
{
    marshall_long(th, static_cast<int32_t>(data.size()));
    th.write_bytes(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

void marshall_string16(tag_writer& th, const std::string& data, int limit)
{
    // The stored length is read back as a signed 16-bit value, so nothing
    // longer than 32767 bytes can be written whatever the limit.
    size_t len = data.size();
    if (limit > 0 && len > static_cast<size_t>(limit))
        len = limit;
    len = std::min<size_t>(len, 32767);
    marshall_short(th, static_cast<int>(len));
    th.write_bytes(reinterpret_cast<const unsigned char*>(data.data()), len);
}

void marshall_raw_bytes(tag_writer& th, const void* data, size_t count)
{
    th.write_bytes(static_cast<const unsigned char*>(data), count);
}

float unmarshall_float(tag_reader& th)
{
    const int32_t bits = unmarshall_long(th);
    float f;
    memcpy(&f, &bits, sizeof(f));
    return f;
}

coord_def unmarshall_coord(tag_reader& th)
{
    coord_def c;
    c.x = unmarshall_short(th);
    c.y = unmarshall_short(th);
    return c;
}

// A stored length must be non-negative and no longer than what is left; a
// file's strings grow only as far as their bytes actually arrive.
static bool _length_fits(tag_reader& th, int len)
{
    if (th.damaged() || len < 0 || static_cast<size_t>(len) > th.remaining())
    {
        th.mark_damaged();
        return false;
    }
    return true;
}

// The text of len bytes read from a file (or from too few bytes left) in
// chunks, which finds and marks the damage; on damage, empty. Apart from
// the callers' path for bytes held in memory, which takes them whole, so
// that its frame has no chunk.
static std::string __attribute__((noinline)) _read_text_in_chunks(tag_reader& th, size_t len)
{
    std::string text;
    unsigned char chunk[4096];
    while (len > 0 && !th.damaged())
    {
        const size_t want = std::min(len, sizeof(chunk));
        const size_t got = th.read_bytes(chunk, want);
        text.append(reinterpret_cast<const char*>(chunk), got);
        len -= want;
    }
    if (th.damaged())
        text.clear();
    return text;
}

static std::string _read_text(tag_reader& th, size_t len)
{
    if (const unsigned char* whole = th.take(len))
        return std::string(reinterpret_cast<const char*>(whole), len);
    return _read_text_in_chunks(th, len);
}

std::string unmarshall_string(tag_reader& th)
{
    const int32_t len = unmarshall_long(th);
    if (!_length_fits(th, len))
        return std::string();
    return _read_text(th, len);
}

void unmarshall_string_to(tag_reader& th, std::string& text)
{
    // An empty text, the most common one, in a few steps.
    const unsigned char* length = th.take(4);
    const int32_t len =
        length ? static_cast<int32_t>(load_big_endian32(length)) : unmarshall_long(th);
    if (len == 0 || !_length_fits(th, len))
        text.clear();
    else
        text = _read_text(th, len);
}

// The first limit - 1 of the len bytes that follow, the rest skipped.
static std::string unmarshall_string16_kept(tag_reader& th, int len, int limit)
{
    const int keep = limit > 0 ? std::min(len, limit - 1) : 0;
    std::string text = _read_text(th, keep);
    th.read_bytes(nullptr, len - keep);
    if (th.damaged())
        text.clear();
    return text;
}

std::string unmarshall_string16(tag_reader& th, int limit)
{
    const int len = unmarshall_short(th);
    if (!_length_fits(th, len))
        return std::string();
    return unmarshall_string16_kept(th, len, limit);
}

void unmarshall_string16_to(tag_reader& th, int limit, std::string& text)
{
    const int len = unmarshall_short(th);
    if (!_length_fits(th, len) || len == 0)
    {
        text.clear();
        return;
    }
    text = unmarshall_string16_kept(th, len, limit);
}

int unmarshall_string16_buf(tag_reader& th, char* buf, int size)
{
    const int len = unmarshall_short(th);
    if (!_length_fits(th, len))
    {
        if (size > 0)
            buf[0] = 0;
        return 0;
    }
    // Without a buffer size nothing bounds the copy, so nothing is kept.
    const int keep = size > 0 ? std::min(len, size - 1) : 0;
    if (size > 0)
    {
        th.read_bytes(reinterpret_cast<unsigned char*>(buf), keep);
        buf[keep] = 0;
    }
    th.read_bytes(nullptr, len - keep);
    return keep;
}

void unmarshall_bytes(tag_reader& th, void* dest, size_t count)
{
    th.read_bytes(static_cast<unsigned char*>(dest), count);
}

void marshall_bytes(FILE* file, const void* data, size_t count) { fwrite(data, 1, count, file); }

size_t unmarshall_file_bytes(FILE* file, void* dest, size_t count)
{
    return fread(dest, 1, count, file);
}

whole_file_read whole_file_outcome(const safe_read_result& got)
{
    if (got.status == safe_read_status::missing)
        return whole_file_read::missing;
    return got.ok() ? whole_file_read::read : whole_file_read::failed;
}

whole_file_read read_whole_file(const std::string& path, uintmax_t max_bytes,
                                std::vector<unsigned char>& content)
{
    return whole_file_outcome(read_file_safely(path, max_bytes, content));
}

whole_file_read read_whole_file(const std::string& path, uintmax_t max_bytes, tag_buffer& content)
{
    return whole_file_outcome(read_file_safely(path, max_bytes, content));
}

namespace
{
struct kept_block_room
{
    tag_buffer bytes;
    bool lent = false;
};
thread_local kept_block_room kept_block;
constexpr size_t KEPT_BLOCK_ROOM_LIMIT = 1 << 20;
} // namespace

kept_file_block::kept_file_block()
{
    if (kept_block.lent)
        return;
    kept_block.lent = true;
    kept = true;
    bytes.swap(kept_block.bytes);
}

kept_file_block::~kept_file_block()
{
    if (!kept)
        return;
    if (bytes.capacity() > KEPT_BLOCK_ROOM_LIMIT)
        bytes.release();
    bytes.clear();
    bytes.swap(kept_block.bytes);
    kept_block.lent = false;
}

int unmarshall_count(tag_reader& th, size_t min_element_bytes)
{
    const int32_t count = unmarshall_long(th);
    if (th.damaged() || count < 0
        || static_cast<size_t>(count) > th.remaining() / std::max<size_t>(min_element_bytes, 1))
    {
        th.mark_damaged();
        return 0;
    }
    return count;
}
