#include "world/tile_flavour.h"

#include <cstddef>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "foundation/version.h"
#include "player/player.h"
#include "tiledefs/tiledef-dngn.h"
#include "world/env.h"

REVISION("$Rev: 10804 $");

// Wall and floor families of the dungeon levels of each branch; a branch
// without a row has the main dungeon's.
struct branch_families
{
    branch_type branch;
    tile_dngn_type wall;
    tile_dngn_type floor;
};

static const branch_families branch_family_table[] = {
    {BRANCH_MAIN_DUNGEON, TILE_WALL_NORMAL, TILE_FLOOR_NORMAL},
    {BRANCH_ECUMENICAL_TEMPLE, TILE_WALL_VINES, TILE_FLOOR_VINES},
    {BRANCH_ORCISH_MINES, TILE_WALL_ORC, TILE_FLOOR_ORC},
    {BRANCH_ELVEN_HALLS, TILE_WALL_HALL, TILE_FLOOR_HALL},
    {BRANCH_HALL_OF_BLADES, TILE_WALL_HALL, TILE_FLOOR_HALL},
    {BRANCH_LAIR, TILE_WALL_LAIR, TILE_FLOOR_LAIR},
    {BRANCH_SWAMP, TILE_WALL_SWAMP, TILE_FLOOR_SWAMP},
    {BRANCH_SHOALS, TILE_WALL_YELLOW_ROCK, TILE_FLOOR_SAND_STONE},
    {BRANCH_SLIME_PITS, TILE_WALL_SLIME, TILE_FLOOR_SLIME},
    {BRANCH_SNAKE_PIT, TILE_WALL_SNAKE, TILE_FLOOR_SNAKE},
    {BRANCH_HIVE, TILE_WALL_HIVE, TILE_FLOOR_HIVE},
    {BRANCH_VAULTS, TILE_WALL_VAULT, TILE_FLOOR_VAULT},
    {BRANCH_CRYPT, TILE_WALL_UNDEAD, TILE_FLOOR_TOMB},
    {BRANCH_VESTIBULE_OF_HELL, TILE_WALL_UNDEAD, TILE_FLOOR_TOMB},
    {BRANCH_TARTARUS, TILE_WALL_UNDEAD, TILE_FLOOR_TOMB},
    {BRANCH_TOMB, TILE_WALL_TOMB, TILE_FLOOR_TOMB},
    {BRANCH_DIS, TILE_WALL_ZOT_CYAN, TILE_FLOOR_TOMB},
    {BRANCH_GEHENNA, TILE_WALL_ZOT_RED, TILE_FLOOR_ROUGH_RED},
    {BRANCH_COCYTUS, TILE_WALL_ICE, TILE_FLOOR_ICE},
    {BRANCH_REALM_OF_ZOT, TILE_WALL_ZOT_YELLOW, TILE_FLOOR_TOMB},
};

// The Abyss's walls by random2(6), Pandemonium's by random2(7).
static const tile_dngn_type abyss_walls[] = {TILE_WALL_HIVE,  TILE_WALL_PEBBLE_RED,
                                             TILE_WALL_SLIME, TILE_WALL_ICE,
                                             TILE_WALL_HALL,  TILE_WALL_UNDEAD};
static const tile_dngn_type pandemonium_walls[] = {
    TILE_WALL_ZOT_BLUE, TILE_WALL_ZOT_RED,    TILE_WALL_ZOT_MAGENTA, TILE_WALL_ZOT_GREEN,
    TILE_WALL_ZOT_CYAN, TILE_WALL_ZOT_YELLOW, TILE_WALL_ZOT_GRAY};

void choose_level_wall_floor(level_kind_type kind, branch_type branch, tile_flavour& out)
{
    out.special = 0;
    switch (kind)
    {
    case LEVEL_LABYRINTH:
        out.wall = TILE_WALL_UNDEAD;
        out.floor = TILE_FLOOR_TOMB;
        return;
    case LEVEL_ABYSS:
        out.wall = abyss_walls[random2(6)];
        out.floor = TILE_FLOOR_NERVES;
        return;
    case LEVEL_PANDEMONIUM:
        // The draws come in this order: wall, flesh, nerves.
        out.wall = pandemonium_walls[random2(7)];
        if (one_chance_in(3))
            out.wall = TILE_WALL_FLESH;
        out.floor = TILE_FLOOR_TOMB;
        if (one_chance_in(3))
            out.floor = TILE_FLOOR_NERVES;
        return;
    case LEVEL_PORTAL_VAULT:
        out.wall = TILE_WALL_NORMAL;
        out.floor = TILE_FLOOR_NORMAL;
        return;
    default:
        break;
    }
    out.wall = TILE_WALL_NORMAL;
    out.floor = TILE_FLOOR_NORMAL;
    for (const branch_families& row : branch_family_table)
        if (row.branch == branch)
        {
            out.wall = row.wall;
            out.floor = row.floor;
            return;
        }
}

void set_level_wall_floor()
{
    choose_level_wall_floor(you.level_type, you.branch, env.tile_default_flavour);
}

void clear_tile_flavour()
{
    for (rectangle_iterator ri(1); ri; ++ri)
        env.tile_flavours(*ri) = tile_flavour();
}

static int _family_member(int family) { return family + random2(dngn_tile_variant_count(family)); }

// A door's place in a row of doors of its own kind: 0 alone, 1 the left
// end, 2 the middle, 3 the right end. Doors join only along a row.
static int _gate_position(int x, int y)
{
    const dungeon_feature_type feat = grd[x][y];
    const bool west = map_bounds(x - 1, y) && grd[x - 1][y] == feat;
    const bool east = map_bounds(x + 1, y) && grd[x + 1][y] == feat;
    if (west && east)
        return 2;
    if (west)
        return 3;
    if (east)
        return 1;
    return 0;
}

void init_cell_flavour(int x, int y)
{
    if (!map_bounds(x, y))
        return;
    tile_flavour& flv = env.tile_flavours[x][y];
    if (flv.floor == 0)
        flv.floor = _family_member(env.tile_default_flavour.floor);
    if (flv.wall == 0)
        flv.wall = _family_member(env.tile_default_flavour.wall);

    switch (grd[x][y])
    {
    case DNGN_CLOSED_DOOR:
    case DNGN_OPEN_DOOR:
        flv.special = _gate_position(x, y);
        break;
    case DNGN_SECRET_DOOR:
        flv.special = 0;
        break;
    default:
        if (flv.special == 0)
            flv.special = random2(256);
        break;
    }
}

void init_all_flavour()
{
    for (rectangle_iterator ri(0); ri; ++ri)
        init_cell_flavour(ri->x, ri->y);
}

void pack_tile_flavour(byte_packer& pack, const tile_flavour& flv)
{
    pack.short16(flv.wall);
    pack.short16(flv.floor);
    pack.short16(flv.special);
}

void marshall_tile_flavour(tag_writer& th, const tile_flavour& flv)
{
    unsigned char bytes[TILE_FLAVOUR_BYTES];
    byte_packer pack(bytes);
    pack_tile_flavour(pack, flv);
    pack.flush_to(th);
}

// The columns go straight to and from the bytes, a record every six: a
// packer or unpacker of the block would be reloaded after every byte stored.
// Where the machine has 128-bit vectors and stores numbers low byte first,
// eight records go at once, the rest one at a time.
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define TILE_FLAVOUR_VECTORS 1
static_assert(sizeof(tile_flavour) == TILE_FLAVOUR_BYTES, "records lie side by side");
static_assert(offsetof(tile_flavour, floor) == 0 && offsetof(tile_flavour, wall) == 2
                  && offsetof(tile_flavour, special) == 4,
              "a record holds floor, wall, special");

namespace
{
// Eight records, 24 numbers in three vectors of eight lanes. Turning the
// file's form (wall, floor, special, each high byte first) into the
// record's (floor, wall, special, each low byte first), or back, swaps the
// bytes of every number and the first two numbers of every record.
struct flavour_block
{
    __m128i lanes[3];

    explicit flavour_block(const void* from)
    {
        const __m128i* in = static_cast<const __m128i*>(from);
        lanes[0] = swap_bytes(_mm_loadu_si128(in));
        lanes[1] = swap_bytes(_mm_loadu_si128(in + 1));
        lanes[2] = swap_bytes(_mm_loadu_si128(in + 2));
    }

    static __m128i swap_bytes(__m128i v)
    {
        return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    }

    // Whether any wall or floor is at or past `end` (the numbers in the
    // machine's order, compared unsigned).
    bool any_tile_from(int end) const
    {
        const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
        const __m128i last = _mm_set1_epi16(static_cast<short>((end - 1) ^ 0x8000));
        const __m128i over0 = _mm_cmpgt_epi16(_mm_xor_si128(lanes[0], bias), last);
        const __m128i over1 = _mm_cmpgt_epi16(_mm_xor_si128(lanes[1], bias), last);
        const __m128i over2 = _mm_cmpgt_epi16(_mm_xor_si128(lanes[2], bias), last);
        const __m128i over = _mm_or_si128(_mm_andnot_si128(third_lanes0(), over0),
                                          _mm_or_si128(_mm_andnot_si128(third_lanes1(), over1),
                                                       _mm_andnot_si128(third_lanes2(), over2)));
        return _mm_movemask_epi8(over) != 0;
    }

    // Stores the records with the first two numbers of each swapped: a
    // record's first lane takes the next lane's number, its second the
    // number before it, its third keeps its own.
    void store_swapped(void* to) const
    {
        __m128i* out = static_cast<__m128i*>(to);
        const __m128i v0 = lanes[0], v1 = lanes[1], v2 = lanes[2];
        const __m128i next0 = _mm_or_si128(_mm_srli_si128(v0, 2), _mm_slli_si128(v1, 14));
        const __m128i next1 = _mm_or_si128(_mm_srli_si128(v1, 2), _mm_slli_si128(v2, 14));
        const __m128i next2 = _mm_srli_si128(v2, 2);
        const __m128i prev0 = _mm_slli_si128(v0, 2);
        const __m128i prev1 = _mm_or_si128(_mm_slli_si128(v1, 2), _mm_srli_si128(v0, 14));
        const __m128i prev2 = _mm_or_si128(_mm_slli_si128(v2, 2), _mm_srli_si128(v1, 14));
        // Vector 0 opens with a record's first lane, vector 1 with its
        // third, vector 2 with its second.
        const __m128i a = _mm_setr_epi16(-1, 0, 0, -1, 0, 0, -1, 0);
        const __m128i b = _mm_setr_epi16(0, -1, 0, 0, -1, 0, 0, -1);
        const __m128i c = _mm_setr_epi16(0, 0, -1, 0, 0, -1, 0, 0);
        _mm_storeu_si128(
            out, _mm_or_si128(_mm_or_si128(_mm_and_si128(next0, a), _mm_and_si128(prev0, b)),
                              _mm_and_si128(v0, c)));
        _mm_storeu_si128(
            out + 1, _mm_or_si128(_mm_or_si128(_mm_and_si128(next1, b), _mm_and_si128(prev1, c)),
                                  _mm_and_si128(v1, a)));
        _mm_storeu_si128(
            out + 2, _mm_or_si128(_mm_or_si128(_mm_and_si128(next2, c), _mm_and_si128(prev2, a)),
                                  _mm_and_si128(v2, b)));
    }

    // The lanes of each vector that hold the third number of a record.
    static __m128i third_lanes0() { return _mm_setr_epi16(0, 0, -1, 0, 0, -1, 0, 0); }
    static __m128i third_lanes1() { return _mm_setr_epi16(-1, 0, 0, -1, 0, 0, -1, 0); }
    static __m128i third_lanes2() { return _mm_setr_epi16(0, -1, 0, 0, -1, 0, 0, -1); }
};
} // namespace
#endif

void pack_tile_flavours(unsigned char* out, const tile_flavour* flv, int count)
{
    int i = 0;
#ifdef TILE_FLAVOUR_VECTORS
    for (; i + 8 <= count; i += 8, out += 8 * TILE_FLAVOUR_BYTES)
        flavour_block(flv + i).store_swapped(out);
#endif
    for (; i < count; ++i, out += TILE_FLAVOUR_BYTES)
    {
        store_big_endian16(out, flv[i].wall);
        store_big_endian16(out + 2, flv[i].floor);
        store_big_endian16(out + 4, flv[i].special);
    }
}

bool unpack_tile_flavours(const unsigned char* in, tile_flavour* flv, int count)
{
    int i = 0;
#ifdef TILE_FLAVOUR_VECTORS
    // A block holding a tile beyond the atlas is left to the records' loop,
    // which stops at the first such record.
    for (; i + 8 <= count; i += 8, in += 8 * TILE_FLAVOUR_BYTES)
    {
        const flavour_block block(in);
        if (block.any_tile_from(TILE_DNGN_MAX))
            break;
        block.store_swapped(flv + i);
    }
#endif
    for (; i < count; ++i, in += TILE_FLAVOUR_BYTES)
    {
        const uint16_t wall = load_big_endian16(in);
        const uint16_t floor = load_big_endian16(in + 2);
        flv[i].wall = wall;
        flv[i].floor = floor;
        flv[i].special = load_big_endian16(in + 4);
        if ((wall >= TILE_DNGN_MAX) | (floor >= TILE_DNGN_MAX))
        {
            // As the number reader leaves it: a tile beyond the atlas is 0.
            flv[i].wall = wall < TILE_DNGN_MAX ? wall : 0;
            flv[i].floor = floor < TILE_DNGN_MAX ? floor : 0;
            return false;
        }
    }
    return true;
}

// A floor or wall flavour is a dungeon atlas tile, or 0 for none yet.
static uint16_t _read_flavour_tile(tag_reader& th)
{
    const uint16_t tile = static_cast<uint16_t>(unmarshall_short(th));
    if (tile < TILE_DNGN_MAX)
        return tile;
    th.mark_damaged();
    return 0;
}

tile_flavour unmarshall_tile_flavour(tag_reader& th)
{
    tile_flavour flv;
    flv.wall = _read_flavour_tile(th);
    flv.floor = _read_flavour_tile(th);
    flv.special = static_cast<uint16_t>(unmarshall_short(th));
    return flv;
}
