// The level tag and the level's tiles tag.
#include "files/tags_level.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/tag_file.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/level_look.h"
#include "world/map_knowledge.h"
#include "world/tile_flavour.h"

REVISION("$Rev: 10500 $");

// The bytes of one level cell in the level tag: feature byte, remembered
// object, colour and knowledge as shorts, flags as a long, cloud as a short.
static constexpr int LEVEL_CELL_BYTES = 13;

// ---------------------------------------------------------------------------
// Tag 4
// ---------------------------------------------------------------------------

// A cloud record's bytes.
static constexpr size_t CLOUD_RECORD_BYTES = 8;

// Position, type, decay, spread rate, credit and killer, packed at `out`.
static void pack_cloud(unsigned char* out, const cloud_record& cloud)
{
    out[0] = static_cast<unsigned char>(cloud.pos.x);
    out[1] = static_cast<unsigned char>(cloud.pos.y);
    out[2] = static_cast<unsigned char>(cloud.type);
    store_big_endian16(out + 3, static_cast<uint16_t>(cloud.decay));
    out[5] = static_cast<unsigned char>(cloud.spread_rate);
    out[6] = static_cast<unsigned char>(cloud.whose);
    out[7] = static_cast<unsigned char>(cloud.killer);
}

static bool valid_cloud_type(int type) { return type >= CLOUD_NONE && type <= CLOUD_CHAOS; }

// False for a record the game never writes: an unknown type or credit, or a
// position off the map.
static bool unmarshall_cloud(tag_reader& th, cloud_record& cloud)
{
    cloud = cloud_record();
    int type, whose, killer;
    // The record in place when its bytes are all there; else the number
    // readers, which find and mark the end.
    if (const unsigned char* at = th.take(CLOUD_RECORD_BYTES))
    {
        cloud.pos.x = static_cast<int8_t>(at[0]);
        cloud.pos.y = static_cast<int8_t>(at[1]);
        type = static_cast<int8_t>(at[2]);
        cloud.decay = static_cast<int16_t>(load_big_endian16(at + 3));
        cloud.spread_rate = at[5];
        whose = static_cast<int8_t>(at[6]);
        killer = static_cast<int8_t>(at[7]);
    }
    else
    {
        cloud.pos.x = unmarshall_byte(th);
        cloud.pos.y = unmarshall_byte(th);
        type = unmarshall_byte(th);
        cloud.decay = unmarshall_short(th);
        cloud.spread_rate = unmarshall_raw_byte(th);
        whose = unmarshall_byte(th);
        killer = unmarshall_byte(th);
    }
    if (th.damaged() || !valid_cloud_type(type) || !map_bounds(cloud.pos) || whose < KC_YOU
        || whose >= KC_NCATEGORIES || killer < KILL_NONE || killer > KILL_REMOVED)
    {
        return false;
    }
    // A live cloud's credit and killer agree, as every cloud placed in play
    // does; spreading would place one that does not.
    if (type != CLOUD_NONE && !cloud_credit_matches(static_cast<kill_category>(whose), killer))
        return false;
    cloud.type = static_cast<cloud_type>(type);
    cloud.whose = static_cast<kill_category>(whose);
    cloud.killer = killer;
    return true;
}

static void marshall_shop(tag_writer& th, const shop_record& shop)
{
    for (const uint8_t seed : shop.keeper_name)
        marshall_byte(th, seed);
    marshall_byte(th, shop.pos.x);
    marshall_byte(th, shop.pos.y);
    marshall_byte(th, shop.greed);
    marshall_byte(th, shop.type);
    marshall_byte(th, shop.level);
}

static bool unmarshall_shop(tag_reader& th, shop_record& shop)
{
    shop = shop_record();
    for (uint8_t& seed : shop.keeper_name)
        seed = unmarshall_raw_byte(th);
    shop.pos.x = unmarshall_byte(th);
    shop.pos.y = unmarshall_byte(th);
    shop.greed = unmarshall_raw_byte(th);
    shop.type = unmarshall_byte(th);
    shop.level = unmarshall_raw_byte(th);
    if (th.damaged())
        return false;
    if (shop.type == SHOP_UNASSIGNED)
        return true;
    return shop.type >= 0 && shop.type < NUM_SHOPS && map_bounds(shop.pos);
}

// One column of cells in the level tag's form: feature byte, remembered
// object, colour and knowledge as shorts, flags as a long, cloud as a short.
static void pack_level_column(unsigned char* out, int x)
{
    const dungeon_feature_type* features = grd[x].buffer();
    const remembered_cell* cells = env.remembered_map[x].buffer();
    const uint16_t* clouds = cgrid[x].buffer();
#pragma GCC unroll 2
    for (int y = 0; y < GYM; ++y, out += LEVEL_CELL_BYTES)
    {
        const remembered_cell& cell = cells[y];
        out[0] = static_cast<unsigned char>(features[y]);
        store_big_endian16(out + 1, static_cast<uint16_t>(cell.object));
        store_big_endian16(out + 3, cell.colour);
        store_big_endian16(out + 5, cell.knowledge);
        store_big_endian32(out + 7, cell.flags);
        store_big_endian16(out + 11, clouds[y]);
    }
}

// The most cells one colour run holds.
static constexpr int MAX_COLOUR_RUN = 255;

// The cell colours as (count, colour) byte pairs over the grid in row
// order, x varying fastest: a run holds cells of one 16-bit value, of which
// the low byte is written. Made in one block and appended at once.
static void write_grid_colours(tag_writer& th)
{
    // The grid's columns lie side by side in its bytes: a row is every
    // GYM-th cell.
    static_assert(sizeof env.grid_colours == sizeof(uint16_t) * GXM * GYM,
                  "a grid's cells lie side by side");
    const unsigned char* cells = reinterpret_cast<const unsigned char*>(&env.grid_colours);
    constexpr size_t column_bytes = sizeof(uint16_t) * GYM;
    unsigned char runs[2 * GXM * GYM];
    unsigned char* out = runs;
    // A run of count cells of the current value, as runs of at most 255.
    auto put_run = [&out](int count, uint16_t value)
    {
        for (; count > 0; count -= MAX_COLOUR_RUN)
        {
            *out++ = static_cast<unsigned char>(std::min(count, MAX_COLOUR_RUN));
            *out++ = static_cast<unsigned char>(value & 0xFF);
        }
    };
    uint16_t current = env.grid_colours[0][0];
    int count = 0;
    for (int y = 0; y < GYM; ++y)
    {
        const unsigned char* at = cells + y * sizeof(uint16_t);
        for (int x = 0; x < GXM; ++x, at += column_bytes)
        {
            uint16_t cell;
            memcpy(&cell, at, sizeof cell);
            if (cell != current)
            {
                put_run(count, current);
                current = cell;
                count = 0;
            }
            ++count;
        }
    }
    put_run(count, current);
    th.write_bytes(runs, static_cast<size_t>(out - runs));
}

void write_level_tag(tag_writer& th)
{
    marshall_byte(th, env.floor_colour);
    marshall_byte(th, env.rock_colour);
    marshall_long(th, static_cast<int32_t>(env.level_flags));
    marshall_float(th, static_cast<float>(you.elapsed_time));
    marshall_short(th, GXM);
    marshall_short(th, GYM);
    marshall_long(th, env.turns_on_level);

    // Each column of cells is packed whole, in the writer's own room when it
    // has some, else beside it and appended at once.
    unsigned char column[GYM * LEVEL_CELL_BYTES];
    for (int x = 0; x < GXM; ++x)
    {
        unsigned char* out = th.room(sizeof column);
        pack_level_column(out ? out : column, x);
        if (!out)
            th.write_bytes(column, sizeof column);
    }

    write_grid_colours(th);

    marshall_short(th, env.cloud_no);
    marshall_short(th, MAX_LEVEL_CLOUDS);
    // The records are packed whole and appended at once.
    unsigned char clouds[MAX_LEVEL_CLOUDS * CLOUD_RECORD_BYTES];
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
        pack_cloud(clouds + i * CLOUD_RECORD_BYTES, env.cloud[i]);
    th.write_bytes(clouds, sizeof clouds);

    marshall_byte(th, MAX_SHOPS);
    for (const shop_record& shop : env.shop)
        marshall_shop(th, shop);

    marshall_coord(th, env.sanctuary_pos);
    marshall_byte(th, env.sanctuary_time);
    marshall_long(th, env.spawn_rate);
    env.markers.write(th);
    env.properties.write(th);
}

namespace
{
// The number readers under the names byte_unpacker uses, for cells whose
// bytes are not all there.
struct field_reader
{
    tag_reader& th;
    unsigned char raw_byte() { return unmarshall_raw_byte(th); }
    int16_t short16() { return unmarshall_short(th); }
    int32_t long32() { return unmarshall_long(th); }
};

// What the cells read hold between them, so that the level's checks need
// not look at every cell again: the union of the remembered flags, and the
// number of cells that name a cloud.
struct cells_seen
{
    uint32_t flags = 0;
    int clouds = 0;
};
} // namespace

// Every cell of a grid of 16-bit cells set to `value`, eight bytes a store:
// the grid's columns lie side by side in its bytes.
template <int Width, int Height>
static void fill_grid16(FixedArray<uint16_t, Width, Height>& grid, uint16_t value)
{
    static_assert(sizeof grid == sizeof(uint16_t) * Width * Height,
                  "a grid's cells lie side by side");
    static_assert(sizeof grid % sizeof(uint64_t) == 0, "the grid is whole words");
    const uint64_t pattern = value * 0x0001000100010001ULL;
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&grid);
    for (size_t at = 0; at < sizeof grid; at += sizeof pattern)
        memcpy(bytes + at, &pattern, sizeof pattern);
}

// A remembered object: the common case, a feature's display row, is told
// at once; anything else is asked of the full check.
static inline bool remembered_object_is_valid(int object)
{
    return (object >= 0 && object < NUM_FEATURE_DISPLAY_ROWS) || is_valid_remembered_object(object);
}

// Whether a cell's feature, remembered object and cloud entry, as read, are
// ones a level can hold.
static inline bool level_cell_fits(int feature, int object, int cloud)
{
    return feature < NUM_REAL_FEATURES && remembered_object_is_valid(object)
           && (cloud < MAX_LEVEL_CLOUDS || cloud == NO_CLOUD);
}

// One cell: feature, remembered cell and cloud grid entry.
template <typename Source>
static bool read_level_cell(tag_reader& th, Source& in, int x, int y, cells_seen& seen)
{
    const int feature = in.raw_byte();
    remembered_cell& cell = env.remembered_map[x][y];
    cell.object = in.short16();
    cell.colour = static_cast<uint16_t>(in.short16());
    cell.knowledge = static_cast<uint16_t>(in.short16());
    cell.flags = static_cast<uint32_t>(in.long32());
    const int cloud = static_cast<uint16_t>(in.short16());
    if (th.damaged() || !level_cell_fits(feature, cell.object, cloud))
        return false;
    grd[x][y] = static_cast<dungeon_feature_type>(feature);
    cgrid[x][y] = static_cast<uint16_t>(cloud);
    mgrd[x][y] = NON_MONSTER;
    seen.flags |= cell.flags;
    seen.clouds += cloud != NO_CLOUD;
    return true;
}

// Where numbers are stored low byte first, a remembered cell's object,
// knowledge and colour make its first 8-byte word, low half first.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define LEVEL_CELL_WORDS 1
static_assert(offsetof(remembered_cell, object) == 0 && offsetof(remembered_cell, knowledge) == 2
                  && offsetof(remembered_cell, colour) == 4
                  && offsetof(remembered_cell, flags) == 8,
              "a remembered cell opens with object, knowledge and colour");
#endif

// A column whose bytes are all there, decoded in place as read_level_cell
// decodes one cell (the cells' monsters are already cleared). The checks of
// the common cell (a feature's display row, no cloud) come first.
static bool read_level_column(const unsigned char* block, int x, int height, cells_seen& seen)
{
    dungeon_feature_type* features = grd[x].buffer();
    remembered_cell* cells = env.remembered_map[x].buffer();
    uint16_t* clouds = cgrid[x].buffer();
    uint32_t flags = 0;
    int named = 0;
    bool fits = true;
#pragma GCC unroll 2
    for (int y = 0; y < height; ++y, block += LEVEL_CELL_BYTES)
    {
        const unsigned feature = block[0];
        const uint32_t cell_flags = load_big_endian32(block + 7);
        const unsigned cloud = load_big_endian16(block + 11);
#ifdef LEVEL_CELL_WORDS
        // The object, colour and knowledge (and the flags' first half) in
        // one load, turned round whole: the object is then the top 16 bits,
        // the colour and the knowledge already where a remembered cell
        // holds them, so the cell's first word is stored at once (its
        // padding as 0).
        uint64_t numbers;
        memcpy(&numbers, block + 1, sizeof numbers);
        numbers = __builtin_bswap64(numbers);
        // The object's 16 bits as read: a negative object reads as 32768
        // or more, past every display row, so that the common cell is told
        // without widening its sign.
        const unsigned object_bits = static_cast<unsigned>(numbers >> 48);
        const int16_t object = static_cast<int16_t>(object_bits);
        const uint64_t head = (numbers >> 48) | (numbers & 0x0000FFFFFFFF0000ULL);
        memcpy(static_cast<void*>(&cells[y]), &head, sizeof head);
        cells[y].flags = cell_flags;
#else
        const unsigned object_bits = load_big_endian16(block + 1);
        const int16_t object = static_cast<int16_t>(object_bits);
        remembered_cell& cell = cells[y];
        cell.object = object;
        cell.colour = load_big_endian16(block + 3);
        cell.knowledge = load_big_endian16(block + 5);
        cell.flags = cell_flags;
#endif
        if (feature >= NUM_REAL_FEATURES
            || (object_bits >= NUM_FEATURE_DISPLAY_ROWS && !is_valid_remembered_object(object)))
        {
            fits = false;
            break;
        }
        if (cloud != NO_CLOUD)
        {
            if (cloud >= MAX_LEVEL_CLOUDS)
            {
                fits = false;
                break;
            }
            ++named;
        }
        features[y] = static_cast<dungeon_feature_type>(feature);
        clouds[y] = static_cast<uint16_t>(cloud);
        flags |= cell_flags;
    }
    seen.flags |= flags;
    seen.clouds += named;
    return fits;
}

// The cells, x outer. A column whose bytes are all there is decoded in
// place; otherwise cell by cell, which finds the end and marks the damage.
static bool read_level_cells(tag_reader& th, int width, int height, cells_seen& seen)
{
    for (int x = 0; x < width; ++x)
    {
        if (const unsigned char* block = th.take(static_cast<size_t>(height) * LEVEL_CELL_BYTES))
        {
            if (!read_level_column(block, x, height, seen))
                return false;
            continue;
        }
        field_reader in{th};
        for (int y = 0; y < height; ++y)
            if (!read_level_cell(th, in, x, y, seen))
                return false;
    }
    return true;
}

// The cell colours, (count, colour) byte pairs over the whole grid in row
// order, x varying fastest; the colours are bytes, kept unsigned so that
// 128..255 survive. A run past the end of the grid is damage. The grid is
// cleared first, so a run of colour 0 only moves on.
static bool read_grid_colours(tag_reader& th)
{
    fill_grid16(env.grid_colours, 0);
    constexpr int total = GXM * GYM;
    int at = 0;
    while (at < total)
    {
        int count, colour;
        if (const unsigned char* run = th.take(2))
        {
            count = run[0];
            colour = run[1];
        }
        else
        {
            count = unmarshall_raw_byte(th);
            colour = unmarshall_raw_byte(th);
            if (th.damaged())
                return false;
        }
        if (count > total - at)
            return false;
        if (colour != 0)
        {
            int x = at % GXM, y = at / GXM;
            for (int n = 0; n < count; ++n)
            {
                env.grid_colours[x][y] = static_cast<uint16_t>(colour);
                if (++x == GXM)
                {
                    x = 0;
                    ++y;
                }
            }
        }
        at += count;
    }
    return true;
}

// Every cloud named in the grid is a live cloud at that cell, given the
// number of cells that name one: a live cloud names one cell, its own, so
// the grid is sound when as many live clouds are named at their cells.
static bool cloud_grid_is_sound(int named_cells)
{
    int named_at_home = 0;
    for (int slot = 0; slot < MAX_LEVEL_CLOUDS; ++slot)
    {
        const cloud_record& cloud = env.cloud[slot];
        named_at_home += cloud.type != CLOUD_NONE && cgrid(cloud.pos) == slot;
    }
    return named_at_home == named_cells;
}

static bool read_level_body(tag_reader& th, int minor_version)
{
    env.floor_colour = unmarshall_raw_byte(th);
    env.rock_colour = unmarshall_raw_byte(th);
    env.level_flags = static_cast<uint32_t>(unmarshall_long(th));
    // From now on the time at which the player last left this level.
    env.elapsed_time = unmarshall_float(th);

    const int width = unmarshall_short(th);
    const int height = unmarshall_short(th);
    env.turns_on_level = unmarshall_long(th);
    if (th.damaged() || width < 0 || width > GXM || height < 0 || height > GYM)
        return false;
    // Cells past the file's width and height keep what they held, so the
    // checks of the whole grid below cannot go by the cells read alone.
    const bool every_cell_read = width == GXM && height == GYM;

    // No cell keeps a monster of the level held before; tag 6 places them.
    fill_grid16(mgrd, NON_MONSTER);
    // Cells past the file's width and height hold no cloud either.
    if (!every_cell_read)
        fill_grid16(cgrid, NO_CLOUD);
    cells_seen seen;
    if (!read_level_cells(th, width, height, seen))
        return false;

    if (!read_grid_colours(th))
        return false;

    const int clouds_in_use = unmarshall_short(th);
    const int cloud_records = unmarshall_short(th);
    if (th.damaged() || clouds_in_use < 0 || clouds_in_use > MAX_LEVEL_CLOUDS || cloud_records < 0
        || cloud_records > MAX_LEVEL_CLOUDS)
    {
        return false;
    }
    for (int i = 0; i < cloud_records; ++i)
        if (!unmarshall_cloud(th, env.cloud[i]))
            return false;
    // Slots the file does not hold are free; the count in use is that of the
    // live clouds, which the cloud code keeps in step as clouds come and go.
    int live_clouds = 0;
    for (int i = 0; i < MAX_LEVEL_CLOUDS; ++i)
    {
        if (i >= cloud_records)
            env.cloud[i] = cloud_record();
        live_clouds += env.cloud[i].type != CLOUD_NONE;
    }
    env.cloud_no = static_cast<uint8_t>(live_clouds);
    // The cells not read name no cloud.
    if (!cloud_grid_is_sound(seen.clouds))
        return false;

    const int shops = unmarshall_byte(th);
    if (th.damaged() || shops < 0 || shops > MAX_SHOPS)
        return false;
    for (int i = 0; i < shops; ++i)
        if (!unmarshall_shop(th, env.shop[i]))
            return false;

    env.sanctuary_pos = unmarshall_coord(th);
    // The time is a byte; read back unsigned so that 128..255 survive.
    env.sanctuary_time = unmarshall_raw_byte(th);
    env.spawn_rate = unmarshall_long(th);
    if (th.damaged())
        return false;
    // A level without a sanctuary has its centre at (-1, -1) (a new level)
    // or (0, 0).
    if (!map_bounds(env.sanctuary_pos) && env.sanctuary_pos != coord_def(-1, -1))
        return false;
    // Cells remembered as a sanctuary's on a level without one lose the
    // mark: monsters flee from the centre of the sanctuary they stand in.
    constexpr uint32_t sanctuary_marks = MAP_SANCTUARY_1 | MAP_SANCTUARY_2;
    if (!in_bounds(env.sanctuary_pos) && (!every_cell_read || (seen.flags & sanctuary_marks)))
        for (int x = 0; x < GXM; ++x)
        {
            remembered_cell* cells = env.remembered_map[x].buffer();
            for (int y = 0; y < GYM; ++y)
                cells[y].flags &= ~sanctuary_marks;
        }

    env.markers.read(th, minor_version);
    if (th.damaged())
        return false;
    // Assigned, not cleared: clearing a table asserts on the flags a file
    // may have stored with its values.
    env.properties = StoreHashTable();
    env.properties.read(th);
    return !th.damaged();
}

void read_level_tag(tag_reader& th, int minor_version)
{
    if (!read_level_body(th, minor_version))
        th.mark_damaged();
}

// ---------------------------------------------------------------------------
// Tag 10
// ---------------------------------------------------------------------------

static constexpr int MAX_TILE_RUN = 255;

// The first cell from `at` on that does not hold `value`, or `end`; four
// cells a comparison where the machine has 128-bit vectors.
static const uint32_t* end_of_run(const uint32_t* at, const uint32_t* end, uint32_t value)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(value));
    for (; end - at >= 4; at += 4)
    {
        const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(cells, wanted)) != 0xFFFF)
            break;
    }
#endif
    while (at != end && *at == value)
        ++at;
    return at;
}

// A run of `count` cells of one word, as runs of at most 255.
static void marshall_tile_run(tag_writer& th, uint32_t value, int count)
{
    for (; count > 0; count -= MAX_TILE_RUN)
    {
        marshall_long(th, static_cast<int32_t>(value));
        marshall_byte(th, std::min(count, MAX_TILE_RUN));
    }
}

// A grid's runs, (word, length) with the length at most 255, over the
// cells x outer, y inner.
static void marshall_tile_grid(tag_writer& th, const FixedArray<uint32_t, GXM, GYM>& grid)
{
    uint32_t value = grid[0][0];
    int count = 0;
    for (int x = 0; x < GXM; ++x)
    {
        const uint32_t* at = grid[x].buffer();
        const uint32_t* const end = at + GYM;
        while (true)
        {
            const uint32_t* run_end = end_of_run(at, end, value);
            count += static_cast<int>(run_end - at);
            if (run_end == end)
                break;
            marshall_tile_run(th, value, count);
            value = *run_end;
            count = 0;
            at = run_end;
        }
    }
    marshall_tile_run(th, value, count);
}

// Reads a grid's runs into width by height cells, x outer; the cells of a
// run in one column go through store(x, first y, end y, word) at once.
// Returns the cells stored in that order: width * height, or fewer when the
// runs are damaged (the bytes end, or a run of length 0, which the writer
// never makes).
template <typename Store>
static int unmarshall_tile_grid(tag_reader& th, int width, int height, Store store)
{
    uint32_t value = 0;
    int left = 0;
    int stored = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height;)
        {
            if (left == 0)
            {
                // The word and the length in place when the bytes are
                // there; else the readers, which find and mark the end.
                if (const unsigned char* run = th.take(5))
                {
                    value = load_big_endian32(run);
                    left = run[4];
                }
                else
                {
                    value = static_cast<uint32_t>(unmarshall_long(th));
                    left = unmarshall_raw_byte(th);
                }
                if (th.damaged() || left == 0)
                    return stored;
            }
            // The run's cells in this column at once.
            const int end = std::min(height, y + left);
            store(x, y, end, value);
            stored += end - y;
            left -= end - y;
            y = end;
        }
    return stored;
}

void write_level_vezaz_tag(tag_writer& th)
{
    marshall_short(th, TILE_TAG_VERSION);
    marshall_short(th, GXM);
    marshall_short(th, GYM);
    marshall_tile_grid(th, env.tile_bg_memory);
    marshall_tile_grid(th, env.tile_fg_memory);

    // The default tiles take the flavour record's form: wall, floor, special.
    marshall_tile_flavour(th, env.tile_default_flavour);
    // The cells' flavours are packed in the writer's own room when it has
    // some, else a column at a time beside it.
    constexpr size_t column_bytes = GYM * TILE_FLAVOUR_BYTES;
    if (unsigned char* out = th.room(GXM * column_bytes))
    {
        for (int x = 0; x < GXM; ++x)
            pack_tile_flavours(out + x * column_bytes, env.tile_flavours[x].buffer(), GYM);
    }
    else
    {
        unsigned char column[column_bytes];
        for (int x = 0; x < GXM; ++x)
        {
            pack_tile_flavours(column, env.tile_flavours[x].buffer(), GYM);
            th.write_bytes(column, sizeof column);
        }
    }
    level_look->save_figures(th);
}

// Cells y to end of column x of the background memory set to word.
static void store_bg_memory(int x, int y, int end, uint32_t word)
{
    uint32_t* column = env.tile_bg_memory[x].buffer();
    if (word == 0)
        memset(column + y, 0, static_cast<size_t>(end - y) * sizeof *column);
    else
        std::fill(column + y, column + end, word);
}

// Cells y to end of column x of the foreground memory set to word, through
// the tiles' bookkeeping; a word that is already there is left as it is.
// Most cells hold none and are to hold none, which one comparison of the
// whole span tells.
static void store_fg_memory(int x, int y, int end, uint32_t word)
{
    static const uint32_t no_words[GYM] = {};
    uint32_t* column = env.tile_fg_memory[x].buffer();
    if (word == 0
        && memcmp(column + y, no_words, static_cast<size_t>(end - y) * sizeof *column) == 0)
        return;
    for (; y < end; ++y)
        if (column[y] != word)
            level_look->set_remembered_word(column[y], word);
}

// Clears the cells of both memories past the first `bg` and `fg` cells, x
// outer, y inner. Clearing the foreground a cell at a time after the cells
// read changes the bookkeeping's counts as clearing it all first would.
static void clear_tile_memory_from(int bg, int fg)
{
    for (int x = bg / GYM; x < GXM; ++x)
        store_bg_memory(x, x == bg / GYM ? bg % GYM : 0, GYM, 0);
    for (int x = fg / GYM; x < GXM; ++x)
        store_fg_memory(x, x == fg / GYM ? fg % GYM : 0, GYM, 0);
}

static bool read_vezaz_body(tag_reader& th)
{
    const int version = unmarshall_short(th);
    int width = 0, height = 0;
    if (!th.damaged() && version != 0)
    {
        width = unmarshall_short(th);
        height = unmarshall_short(th);
    }
    const bool head_read =
        !th.damaged() && width >= 0 && width <= GXM && height >= 0 && height <= GYM;
    // Both grids hold only what is read: runs over the whole grid are read
    // in place and the cells they leave cleared; otherwise every cell is
    // cleared first.
    const bool whole = head_read && width == GXM && height == GYM;
    if (!whole)
        clear_tile_memory_from(0, 0);
    if (!head_read)
        return false;
    if (version == 0)
        return true;

    const int cells = width * height;
    const int bg = unmarshall_tile_grid(th, width, height, store_bg_memory);
    const int fg = bg == cells ? unmarshall_tile_grid(th, width, height, store_fg_memory) : 0;
    if (whole)
        clear_tile_memory_from(bg, fg);
    if (bg != cells || fg != cells)
        return false;

    env.tile_default_flavour = unmarshall_tile_flavour(th);
    for (int x = 0; x < width && !th.damaged(); ++x)
    {
        // A whole column in place when its bytes are all there.
        if (const unsigned char* block = th.take(static_cast<size_t>(height) * TILE_FLAVOUR_BYTES))
        {
            if (!unpack_tile_flavours(block, env.tile_flavours[x].buffer(), height))
                return false;
            continue;
        }
        for (int y = 0; y < height && !th.damaged(); ++y)
            env.tile_flavours[x][y] = unmarshall_tile_flavour(th);
    }
    if (th.damaged())
        return false;

    if (version > 71)
        level_look->load_figures(th);
    else
        level_look->forget_figures();
    return !th.damaged();
}

void read_level_vezaz_tag(tag_reader& th, int)
{
    if (!read_vezaz_body(th))
        th.mark_damaged();
}

void register_level_tags()
{
    set_tag_handlers(TAG_LEVEL, write_level_tag, read_level_tag);
    set_tag_handlers(TAG_LEVEL_VEZAZ, write_level_vezaz_tag, read_level_vezaz_tag);
}
