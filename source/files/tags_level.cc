// The level tag and the level's tiles tag.
#include "files/tags_level.h"

#include <algorithm>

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

static void marshall_cloud(tag_writer& th, const cloud_record& cloud)
{
    marshall_byte(th, cloud.pos.x);
    marshall_byte(th, cloud.pos.y);
    marshall_byte(th, cloud.type);
    marshall_short(th, cloud.decay);
    marshall_byte(th, cloud.spread_rate);
    marshall_byte(th, cloud.whose);
    marshall_byte(th, cloud.killer);
}

static bool valid_cloud_type(int type) { return type >= CLOUD_NONE && type <= CLOUD_CHAOS; }

// False for a record the game never writes: an unknown type or credit, or a
// position off the map.
static bool unmarshall_cloud(tag_reader& th, cloud_record& cloud)
{
    cloud = cloud_record();
    cloud.pos.x = unmarshall_byte(th);
    cloud.pos.y = unmarshall_byte(th);
    const int type = unmarshall_byte(th);
    cloud.decay = unmarshall_short(th);
    cloud.spread_rate = unmarshall_raw_byte(th);
    const int whose = unmarshall_byte(th);
    const int killer = unmarshall_byte(th);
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

void write_level_tag(tag_writer& th)
{
    marshall_byte(th, env.floor_colour);
    marshall_byte(th, env.rock_colour);
    marshall_long(th, static_cast<int32_t>(env.level_flags));
    marshall_float(th, static_cast<float>(you.elapsed_time));
    marshall_short(th, GXM);
    marshall_short(th, GYM);
    marshall_long(th, env.turns_on_level);

    // Each column of cells is packed whole and appended at once.
    unsigned char column[GYM * LEVEL_CELL_BYTES];
    byte_packer pack(column);
    for (int x = 0; x < GXM; ++x)
    {
        for (int y = 0; y < GYM; ++y)
        {
            const remembered_cell& cell = env.remembered_map[x][y];
            pack.byte(grd[x][y]);
            pack.short16(cell.object);
            pack.short16(cell.colour);
            pack.short16(cell.knowledge);
            pack.long32(static_cast<int32_t>(cell.flags));
            pack.short16(cgrid[x][y]);
        }
        pack.flush_to(th);
    }

    marshall_run_length(
        th, [](tag_writer& w, unsigned char v) { marshall_byte(w, v); }, env.grid_colours, GXM,
        GYM);

    marshall_short(th, env.cloud_no);
    marshall_short(th, MAX_LEVEL_CLOUDS);
    for (const cloud_record& cloud : env.cloud)
        marshall_cloud(th, cloud);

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
} // namespace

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
template <typename Source> static bool read_level_cell(tag_reader& th, Source& in, int x, int y)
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
    return true;
}

// A column whose bytes are all there, decoded in place as read_level_cell
// decodes one cell (the cells' monsters are already cleared).
static bool read_level_column(const unsigned char* block, int x, int height)
{
    for (int y = 0; y < height; ++y, block += LEVEL_CELL_BYTES)
    {
        const int feature = block[0];
        remembered_cell& cell = env.remembered_map[x][y];
        cell.object = static_cast<int16_t>(load_big_endian16(block + 1));
        cell.colour = load_big_endian16(block + 3);
        cell.knowledge = load_big_endian16(block + 5);
        cell.flags = load_big_endian32(block + 7);
        const int cloud = load_big_endian16(block + 11);
        if (!level_cell_fits(feature, cell.object, cloud))
            return false;
        grd[x][y] = static_cast<dungeon_feature_type>(feature);
        cgrid[x][y] = static_cast<uint16_t>(cloud);
    }
    return true;
}

// The cells, x outer. A column whose bytes are all there is decoded in
// place; otherwise cell by cell, which finds the end and marks the damage.
static bool read_level_cells(tag_reader& th, int width, int height)
{
    for (int x = 0; x < width; ++x)
    {
        if (const unsigned char* block = th.take(static_cast<size_t>(height) * LEVEL_CELL_BYTES))
        {
            if (!read_level_column(block, x, height))
                return false;
            continue;
        }
        field_reader in{th};
        for (int y = 0; y < height; ++y)
            if (!read_level_cell(th, in, x, y))
                return false;
    }
    return true;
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

    // No cell keeps a monster of the level held before; tag 6 places them.
    mgrd.init(NON_MONSTER);
    // Cells past the file's width and height hold no cloud either.
    cgrid.init(NO_CLOUD);
    if (!read_level_cells(th, width, height))
        return false;

    // The colours are bytes; read back unsigned so that 128..255 survive.
    env.grid_colours.init(0);
    unmarshall_run_length(th, unmarshall_raw_byte, env.grid_colours, GXM, GYM);
    if (th.damaged())
        return false;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            env.grid_colours[x][y] &= 0xFF;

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
    // Every cloud named in the grid is a live cloud at that cell.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const int slot = cgrid[x][y];
            if (slot != NO_CLOUD
                && (env.cloud[slot].type == CLOUD_NONE || env.cloud[slot].pos != coord_def(x, y)))
            {
                return false;
            }
        }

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
    if (!in_bounds(env.sanctuary_pos))
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.remembered_map[x][y].flags &= ~(MAP_SANCTUARY_1 | MAP_SANCTUARY_2);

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

static void marshall_tile_grid(tag_writer& th, const FixedArray<uint32_t, GXM, GYM>& grid)
{
    uint32_t value = 0;
    int count = 0;
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            const uint32_t cell = grid[x][y];
            if (count > 0 && cell == value && count < MAX_TILE_RUN)
            {
                ++count;
                continue;
            }
            if (count > 0)
            {
                marshall_long(th, static_cast<int32_t>(value));
                marshall_byte(th, count);
            }
            value = cell;
            count = 1;
        }
    if (count > 0)
    {
        marshall_long(th, static_cast<int32_t>(value));
        marshall_byte(th, count);
    }
}

// Reads a grid's runs into width by height cells, each stored through
// store(x, y, word). A run of length 0, which the writer never makes, is
// damage.
template <typename Store>
static bool unmarshall_tile_grid(tag_reader& th, int width, int height, Store store)
{
    uint32_t value = 0;
    int left = 0;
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
                    return false;
            }
            // The run's cells in this column at once.
            const int end = std::min(height, y + left);
            left -= end - y;
            for (; y < end; ++y)
                store(x, y, value);
        }
    return true;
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
    unsigned char column[GYM * TILE_FLAVOUR_BYTES];
    for (int x = 0; x < GXM; ++x)
    {
        pack_tile_flavours(column, env.tile_flavours[x].buffer(), GYM);
        th.write_bytes(column, sizeof column);
    }
    level_look->save_figures(th);
}

// A cell's remembered foreground word, through the tiles' bookkeeping; a
// word that is already there is left as it is (most cells hold none).
static inline void set_fg_memory(int x, int y, uint32_t word)
{
    uint32_t& memory = env.tile_fg_memory[x][y];
    if (memory != word)
        level_look->set_remembered_word(memory, word);
}

static bool read_vezaz_body(tag_reader& th)
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            env.tile_bg_memory[x][y] = 0;
            set_fg_memory(x, y, 0);
        }

    const int version = unmarshall_short(th);
    if (th.damaged())
        return false;
    if (version == 0)
        return true;

    const int width = unmarshall_short(th);
    const int height = unmarshall_short(th);
    if (th.damaged() || width < 0 || width > GXM || height < 0 || height > GYM)
        return false;

    if (!unmarshall_tile_grid(th, width, height,
                              [](int x, int y, uint32_t w) { env.tile_bg_memory[x][y] = w; }))
    {
        return false;
    }
    if (!unmarshall_tile_grid(th, width, height,
                              [](int x, int y, uint32_t w) { set_fg_memory(x, y, w); }))
    {
        return false;
    }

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
