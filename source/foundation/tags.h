// The persistence encoding: a writer and a reader of fixed-width big-endian
// integers, floats, coordinates and length-prefixed strings over a stdio file
// or a byte vector, and the set, map and run-length containers built on them.
// Every saved record (tags, side files, map cache, property tables) uses it.
//
// Everything read is outside input. A read that runs past the end of its
// source, or a length or count that cannot fit what is left, marks the reader
// damaged; a damaged reader yields 255 for every further byte and never
// allocates more than the bytes it has actually read. Callers test damaged()
// after a record and refuse the file that held it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/coord.h"

struct safe_read_result;

// A 16- or 32-bit number stored big-endian at `at`, and read back: one
// store or load each, byte-swapped on a little-endian machine.
inline uint16_t to_big_endian16(uint16_t u)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return u;
#else
    return __builtin_bswap16(u);
#endif
}
inline uint32_t to_big_endian32(uint32_t u)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return u;
#else
    return __builtin_bswap32(u);
#endif
}
inline void store_big_endian16(unsigned char* at, uint16_t u)
{
    const uint16_t big = to_big_endian16(u);
    memcpy(at, &big, sizeof big);
}
inline void store_big_endian32(unsigned char* at, uint32_t u)
{
    const uint32_t big = to_big_endian32(u);
    memcpy(at, &big, sizeof big);
}
inline uint16_t load_big_endian16(const unsigned char* at)
{
    uint16_t big;
    memcpy(&big, at, sizeof big);
    return to_big_endian16(big);
}
inline uint32_t load_big_endian32(const unsigned char* at)
{
    uint32_t big;
    memcpy(&big, at, sizeof big);
    return to_big_endian32(big);
}

// A block of bytes that a writer fills: it grows by doubling and takes
// numbers and runs of bytes with plain copies, so a tag body costs no more
// than its bytes. A tag body is written into one and then to its file whole.
// Its room is never cleared: a byte is only ever read once it is written,
// and growing copies only the bytes written. A buffer can be handed on whole
// (moved or swapped) without a copy of its bytes.
class tag_buffer
{
public:
    tag_buffer() = default;
    ~tag_buffer();
    tag_buffer(const tag_buffer&) = delete;
    tag_buffer& operator=(const tag_buffer&) = delete;
    tag_buffer(tag_buffer&& other) noexcept { swap(other); }
    tag_buffer& operator=(tag_buffer&& other) noexcept
    {
        if (this != &other)
        {
            tag_buffer gone(static_cast<tag_buffer&&>(*this));
            swap(other);
        }
        return *this;
    }
    void swap(tag_buffer& other) noexcept
    {
        unsigned char* data = _data;
        _data = other._data;
        other._data = data;
        const size_t size = _size, room = _room;
        _size = other._size;
        _room = other._room;
        other._size = size;
        other._room = room;
    }

    const unsigned char* data() const { return _data; }
    // The bytes written, to fill in a field left open (a length known only
    // once what follows it is written).
    unsigned char* data() { return _data; }
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    // The bytes it can hold before it grows.
    size_t capacity() const { return _room; }
    // Forgets what is written and keeps the room.
    void clear() { _size = 0; }
    // Forgets what is written past the first `size` bytes.
    void truncate(size_t size)
    {
        if (size < _size)
            _size = size;
    }
    // Forgets what is written and lets go of the room.
    void release();
    // Makes room for `room` bytes in all, keeping what is written.
    void reserve(size_t room);
    // Replaces what is written with a copy of the `count` bytes at `data`.
    void assign(const unsigned char* data, size_t count);

    void put(unsigned char ch)
    {
        if (_size == _room)
            grow(1);
        _data[_size++] = ch;
    }
    // Room for count more bytes at the end, which the caller fills at once.
    unsigned char* extend(size_t count)
    {
        if (_room - _size < count)
            grow(count);
        unsigned char* at = _data + _size;
        _size += count;
        return at;
    }

private:
    void grow(size_t count);
    void make_room(size_t want);

    // _room bytes from the C library's allocator; only the first _size are
    // written.
    unsigned char* _data = nullptr;
    size_t _size = 0;
    size_t _room = 0;
};

// A file writer or reader keeps no bytes of its own: everything goes
// through the stdio stream's buffer at once (the unlocked byte calls, as a
// stream is used by one thread), so other writes and reads of the same file,
// and further writers and readers over it, may be mixed freely with it. A
// vector writer appends to its vector, whose size is always what is written;
// a buffer writer appends to its tag_buffer the same way, at less cost.
class tag_writer
{
public:
    explicit tag_writer(FILE* file) : _file(file), _pbuf(nullptr), _block(nullptr) {}
    explicit tag_writer(std::vector<unsigned char>* buf)
        : _file(nullptr), _pbuf(buf), _block(nullptr)
    {
    }
    explicit tag_writer(tag_buffer* block) : _file(nullptr), _pbuf(nullptr), _block(block) {}

    void write_byte(unsigned char ch)
    {
        if (_block)
            _block->put(ch);
        else if (_file)
            putc_unlocked(ch, _file);
        else
            _pbuf->push_back(ch);
    }
    // A number of Count (2 or 4) bytes, big-endian: a vector or a buffer gets
    // them in one append.
    template <size_t Count> void write_big_endian(uint32_t u)
    {
        static_assert(Count == 2 || Count == 4, "a short or a long");
        unsigned char bytes[Count];
        if (Count == 2)
            store_big_endian16(bytes, static_cast<uint16_t>(u));
        else
            store_big_endian32(bytes, u);
        if (_block)
            memcpy(_block->extend(Count), bytes, Count);
        else if (_file)
            for (size_t i = 0; i < Count; ++i)
                putc_unlocked(bytes[i], _file);
        else
            write_bytes(bytes, Count);
    }
    void write_bytes(const unsigned char* data, size_t count)
    {
        if (_block)
        {
            if (count)
                memcpy(_block->extend(count), data, count);
        }
        else
            write_bytes_slow(data, count);
    }
    // For a buffer writer, room for count more bytes at the end, which the
    // caller fills at once; null for a file or a vector writer.
    unsigned char* room(size_t count) { return _block ? _block->extend(count) : nullptr; }
    // The position of the file being written; vector writers have none.
    long tell() const;

private:
    void write_bytes_slow(const unsigned char* data, size_t count);

    FILE* _file;
    std::vector<unsigned char>* _pbuf;
    tag_buffer* _block;
};

class tag_reader
{
public:
    explicit tag_reader(FILE* file) : _file(file) {}
    // Reads the vector's bytes as they are now (from `offset` on); the
    // vector must not change while the reader is in use.
    explicit tag_reader(const std::vector<unsigned char>* buf, int offset = 0)
        : tag_reader(buf->data(), buf->size(), offset)
    {
    }
    // Reads the `size` bytes at `data`.
    tag_reader(const unsigned char* data, size_t size, int offset = 0)
        : _file(nullptr), _data(data), _size(size), _at(std::min(static_cast<size_t>(offset), size))
    {
    }

    // The next byte, 255 past the end (which also marks the reader damaged
    // for a vector; a file's end is how the tag reader finds its last tag).
    unsigned char read_byte()
    {
        // A file reader holds no bytes (_at == _size == 0), so one bound
        // check serves both kinds.
        if (_at < _size)
            return _data[_at++];
        return read_byte_slow();
    }
    // The next count (at most 4) bytes as one big-endian number; past the
    // end each missing byte reads as read_byte's 255.
    uint32_t read_big_endian(size_t count)
    {
        if (_size - _at >= count)
        {
            const unsigned char* p = _data + _at;
            _at += count;
            if (count == 4)
                return load_big_endian32(p);
            if (count == 2)
                return load_big_endian16(p);
            uint32_t u = 0;
            for (size_t i = 0; i < count; ++i)
                u = (u << 8) | p[i];
            return u;
        }
        uint32_t u = 0;
        for (size_t i = 0; i < count; ++i)
            u = (u << 8) | read_byte();
        return u;
    }
    // Copies up to count bytes (or skips them when dest is null); returns the
    // number actually read. A short read marks the reader damaged.
    size_t read_bytes(unsigned char* dest, size_t count);
    // Bytes left in a vector; for a file, as much as a size_t holds.
    size_t remaining() const
    {
        if (_file)
            return SIZE_MAX;
        return _size - _at;
    }
    bool at_end() const;
    // The next count bytes of a vector in place, when that many are left;
    // otherwise (a file, or too few bytes left) null, with nothing read. A
    // caller falls back to the number readers on null, so damage is found
    // and marked the same way.
    const unsigned char* take(size_t count)
    {
        if (_size - _at < count || !_data)
            return nullptr;
        const unsigned char* p = _data + _at;
        _at += count;
        return p;
    }

    // The bytes of a vector from the next one on, remaining() of them, not
    // read: a caller looks ahead, then take()s what it used. Null for a file.
    const unsigned char* ahead() const { return _data ? _data + _at : nullptr; }

    bool damaged() const { return _damaged; }
    // The next byte of a vector, not read; -1 for a file or at the end.
    int peek() const { return _at < _size ? _data[_at] : -1; }
    void mark_damaged() { _damaged = true; }
    // Reads bytes held in memory, not a stream.
    bool in_memory() const { return !_file; }

private:
    // read_byte from a file, or past the end of the bytes in memory.
    unsigned char read_byte_slow();

    FILE* _file;
    // For bytes in memory, the bytes and how far they are read
    // (_at <= _size always); a file reader has none.
    const unsigned char* _data = nullptr;
    size_t _size = 0;
    size_t _at = 0;
    bool _damaged = false;
};

// Packs numbers big-endian into a caller's array exactly as the marshall_*
// calls write them, for loops that encode many numbers: the block is then
// appended to the writer at once, which costs far less than a byte at a
// time. The caller sizes the array for what it packs.
class byte_packer
{
public:
    explicit byte_packer(unsigned char* start) : _start(start), _at(start) {}

    void byte(int data) { *_at++ = static_cast<unsigned char>(data & 0xFF); }
    void short16(int data)
    {
        store_big_endian16(_at, static_cast<uint16_t>(data & 0xFFFF));
        _at += 2;
    }
    void long32(int32_t data)
    {
        store_big_endian32(_at, static_cast<uint32_t>(data));
        _at += 4;
    }
    size_t size() const { return static_cast<size_t>(_at - _start); }
    // Appends what is packed to the writer and starts again at the front.
    void flush_to(tag_writer& th)
    {
        th.write_bytes(_start, size());
        _at = _start;
    }

private:
    unsigned char* _start;
    unsigned char* _at;
};

// Reads numbers packed as byte_packer packs them from a block the caller
// has already taken whole (tag_reader::take), so no bound is checked here.
class byte_unpacker
{
public:
    explicit byte_unpacker(const unsigned char* at) : _at(at) {}

    unsigned char raw_byte() { return *_at++; }
    int16_t short16()
    {
        const uint16_t u = load_big_endian16(_at);
        _at += 2;
        return static_cast<int16_t>(u);
    }
    int32_t long32()
    {
        const uint32_t u = load_big_endian32(_at);
        _at += 4;
        return static_cast<int32_t>(u);
    }

private:
    const unsigned char* _at;
};

inline void marshall_byte(tag_writer& th, int data)
{
    th.write_byte(static_cast<unsigned char>(data & 0xFF));
}
inline void marshall_boolean(tag_writer& th, bool data) { th.write_byte(data ? 1 : 0); }
inline void marshall_short(tag_writer& th, int data)
{
    th.write_big_endian<2>(static_cast<uint32_t>(data) & 0xFFFF);
}
inline void marshall_long(tag_writer& th, int32_t data)
{
    th.write_big_endian<4>(static_cast<uint32_t>(data));
}
void marshall_float(tag_writer& th, float data);
void marshall_coord(tag_writer& th, const coord_def& c);
void marshall_string(tag_writer& th, const std::string& data);
// A limit above 0 cuts the text to that many bytes. Without a limit a text
// longer than a 16-bit length can say is cut to 32767 bytes.
void marshall_string16(tag_writer& th, const std::string& data, int limit = 0);
void marshall_raw_bytes(tag_writer& th, const void* data, size_t count);

inline unsigned char unmarshall_raw_byte(tag_reader& th) { return th.read_byte(); }
inline int8_t unmarshall_byte(tag_reader& th) { return static_cast<int8_t>(th.read_byte()); }
inline bool unmarshall_boolean(tag_reader& th) { return th.read_byte() == 1; }
inline int16_t unmarshall_short(tag_reader& th)
{
    return static_cast<int16_t>(static_cast<uint16_t>(th.read_big_endian(2)));
}
inline int32_t unmarshall_long(tag_reader& th)
{
    return static_cast<int32_t>(th.read_big_endian(4));
}
float unmarshall_float(tag_reader& th);
coord_def unmarshall_coord(tag_reader& th);
std::string unmarshall_string(tag_reader& th);
// The same as text = unmarshall_string(th), read into the string in place
// (a reader of many records keeps no text of its own between them).
void unmarshall_string_to(tag_reader& th, std::string& text);
// Keeps at most limit - 1 bytes and skips the rest of the stored text; the
// buffer form stores a terminating zero after what it keeps, and keeps
// nothing without a buffer size.
std::string unmarshall_string16(tag_reader& th, int limit);
// The same as text = unmarshall_string16(th, limit), read into the string in
// place.
void unmarshall_string16_to(tag_reader& th, int limit, std::string& text);
int unmarshall_string16_buf(tag_reader& th, char* buf, int size);
void unmarshall_bytes(tag_reader& th, void* dest, size_t count);

// Whole blocks to and from a file (finished tag bodies, version bytes).
void marshall_bytes(FILE* file, const void* data, size_t count);
size_t unmarshall_file_bytes(FILE* file, void* dest, size_t count);

// A side file read whole, so that a reader can check every count against
// the bytes it really holds: missing when there is no such file, failed
// when it is not a regular file, holds more than `max_bytes` or cannot be
// read (through read_file_safely).
enum class whole_file_read
{
    missing,
    read,
    failed
};
whole_file_read read_whole_file(const std::string& path, uintmax_t max_bytes,
                                std::vector<unsigned char>& content);
whole_file_read read_whole_file(const std::string& path, uintmax_t max_bytes, tag_buffer& content);
// The same outcome of a read_file_safely already made.
whole_file_read whole_file_outcome(const safe_read_result& got);

// A buffer for a file read whole and parsed at once, as kept_file_buffer
// (foundation/safe_file.h) but read through data() and size(): its room is
// kept for the next such read on the thread (past 1 MiB it is let go of
// when the buffer is done with; one made while another is in use has room
// of its own), and a read puts the file's bytes straight into it, never
// clearing the room first, so a restore reading one file after another
// neither clears nor copies bytes to make room. It starts empty;
// tag_reader(bytes.data(), bytes.size()) reads what is read into it.
class kept_file_block
{
public:
    kept_file_block();
    ~kept_file_block();
    kept_file_block(const kept_file_block&) = delete;
    kept_file_block& operator=(const kept_file_block&) = delete;

    tag_buffer bytes;

private:
    bool kept = false;
};

// Reads a count and refuses (marks the reader damaged, returns 0) a negative
// one or one larger than the bytes left at min_element_bytes an element.
int unmarshall_count(tag_reader& th, size_t min_element_bytes);

template <typename T, typename W>
void marshall_set(tag_writer& th, const std::set<T>& s, W write_element)
{
    marshall_long(th, static_cast<int32_t>(s.size()));
    for (const T& e : s)
        write_element(th, e);
}

template <typename T, typename R>
void unmarshall_set(tag_reader& th, std::set<T>& s, R read_element)
{
    s.clear();
    const int count = unmarshall_count(th, 1);
    for (int i = 0; i < count && !th.damaged(); ++i)
        s.insert(read_element(th));
}

template <typename K, typename V, typename WK, typename WV>
void marshall_map(tag_writer& th, const std::map<K, V>& m, WK write_key, WV write_value)
{
    marshall_long(th, static_cast<int32_t>(m.size()));
    for (const auto& entry : m)
    {
        write_key(th, entry.first);
        write_value(th, entry.second);
    }
}

// The map is not emptied, and a key already present keeps its value.
template <typename K, typename V, typename RK, typename RV>
void unmarshall_map(tag_reader& th, std::map<K, V>& m, RK read_key, RV read_value)
{
    const int count = unmarshall_count(th, 2);
    for (int i = 0; i < count && !th.damaged(); ++i)
    {
        K key = read_key(th);
        V value = read_value(th);
        if (!th.damaged())
            m.emplace(std::move(key), std::move(value));
    }
}

// A grid indexed [x][y] of 16-bit cells, written as (count byte, value) runs
// in row order with x varying fastest; the element writer gets the low 8 bits.
template <typename Grid, typename W>
void marshall_run_length(tag_writer& th, W write_element, const Grid& grid, int width, int height)
{
    int count = 0;
    int16_t current = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int16_t cell = grid[x][y];
            if (count == 0)
                current = cell;
            if (cell == current && count <= 254)
                ++count;
            else
            {
                marshall_byte(th, count);
                write_element(th, static_cast<unsigned char>(current & 0xFF));
                current = cell;
                count = 1;
            }
        }
    if (count > 0)
    {
        marshall_byte(th, count);
        write_element(th, static_cast<unsigned char>(current & 0xFF));
    }
}

// A run that would pass the end of the grid marks the reader damaged and is
// not stored beyond the grid.
template <typename Grid, typename R>
void unmarshall_run_length(tag_reader& th, R read_element, Grid& grid, int width, int height)
{
    const int total = width * height;
    int i = 0;
    // The cell i is (x, y): x = i % width, y = i / width.
    int x = 0, y = 0;
    while (i < total && !th.damaged())
    {
        const int count = unmarshall_raw_byte(th);
        const int16_t value = static_cast<int8_t>(read_element(th));
        if (th.damaged())
            return;
        if (count > total - i)
        {
            th.mark_damaged();
            return;
        }
        i += count;
        for (int n = 0; n < count; ++n)
        {
            grid[x][y] = value;
            if (++x == width)
            {
                x = 0;
                ++y;
            }
        }
    }
}
