#include "world/los.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "monsters/mon_move.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_record.h"
#include "player/activity_interrupts.h"
#include "player/actor.h"
#include "player/player.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/los_ray.h"

REVISION("$Rev: 10484 $");

// The rays cover the quadrant square of cells 0..QUADRANT_SIZE - 1 on
// each axis, the centre at its corner (0, 0).
static constexpr int QUADRANT_SIZE = 10;
// 0.000001 as the starting offset of the fans, and the far edges of the
// corner cell.
static constexpr double FAN_OFFSET = 1.0000000000000002e-06;
static constexpr double CELL_EDGE = 0.999999;

std::vector<los_ray> ray_set_rays;
std::vector<int32_t> ray_lengths;
std::vector<int16_t> ray_cell_x;
std::vector<int16_t> ray_cell_y;
std::vector<int16_t> kept_cell_x;
std::vector<int16_t> kept_cell_y;
bool ray_set_built = false;
int los_radius_squared = LOS_RADIUS * LOS_RADIUS + 1;

// Where each ray's cells start in ray_cell_x/y.
static std::vector<int32_t> ray_offsets;
// The blocking sets, one after another at (x * 10 + y) * words, and the
// two scratch sets of compute_los.
static std::vector<uint32_t> blocking_sets;
static std::vector<uint32_t> dead_set;
static std::vector<uint32_t> smoke_set;
static int bit_set_words = 0;
// For each quadrant cell (at x * 10 + y): the words of its kept-cell bits
// as (word, mask) pairs from cell_bit_start[cell] to cell_bit_start[cell +
// 1], and the first and last word its blocking set touches. A cell is seen
// when one of its kept cells is not dead, so compute_los tests a few words
// per cell instead of every kept cell.
static std::vector<int32_t> cell_bit_start;
static std::vector<int32_t> cell_bit_word;
static std::vector<uint32_t> cell_bit_mask;
static std::vector<int32_t> block_first_word;
static std::vector<int32_t> block_last_word;
// The same four figures of each quadrant cell side by side, as compute_los
// reads them together.
struct cell_bits
{
    int32_t bit_begin;
    int32_t bit_end;
    int32_t first_word;
    int32_t last_word;
};
static std::vector<cell_bits> quadrant_cell_bits;
// The radius bound quadrant_cell_bits' word ranges are trimmed to, -1 for
// none yet.
static int cell_bits_bound = -1;
// The cells of each column i within that radius: j < rows_in_radius[i].
static int rows_in_radius[QUADRANT_SIZE];

// The sight lines within the radius packed into four 64-bit words: a kept
// cell is left out when another kept cell of the same quadrant cell has a
// subset of its blockers (it is hidden whenever the other one is, so the
// quadrant cell is seen exactly when one of the rest is seen), and the rest
// are numbered densely. Each quadrant cell (at x * 10 + y) holds its own
// bits, then its blocking set, PACKED_WORDS words each. compute_los keeps
// the dead bits in registers then, and a cell costs a few register
// operations with no load of dead words and no loop over them.
static constexpr int PACKED_WORDS = 4;
static std::vector<uint64_t> packed_cells;
// Whether packed_cells holds the lines within the current radius; false
// when they take more than the four words, and the bit sets serve alone.
static bool packed_ready = false;

static void pack_sight_lines(int bound);

// Narrows each cell's range of blocking words to the words holding bits of
// cells within the radius: only those cells are ever tested, so the bits of
// the others need not be kept up to date. A cell behind another lies
// farther out, so a cell at the edge of the radius often blocks nothing
// that is tested and its range comes out empty.
static void trim_block_ranges(int bound)
{
    std::vector<uint32_t> tested(bit_set_words, 0);
    for (int i = 0; i < QUADRANT_SIZE; ++i)
        for (int j = 0; j < QUADRANT_SIZE && i * i + j * j <= bound; ++j)
        {
            const int cell = i * QUADRANT_SIZE + j;
            for (int k = cell_bit_start[cell]; k < cell_bit_start[cell + 1]; ++k)
                tested[cell_bit_word[k]] |= cell_bit_mask[k];
        }
    for (int cell = 0; cell < QUADRANT_SIZE * QUADRANT_SIZE; ++cell)
    {
        const uint32_t* set = blocking_sets.data() + cell * bit_set_words;
        cell_bits& cb = quadrant_cell_bits[cell];
        cb.first_word = bit_set_words;
        cb.last_word = -1;
        for (int w = block_first_word[cell]; w <= block_last_word[cell]; ++w)
            if (set[w] & tested[w])
            {
                cb.first_word = std::min(cb.first_word, w);
                cb.last_word = w;
            }
    }
    for (int i = 0; i < QUADRANT_SIZE; ++i)
    {
        int j = 0;
        while (j < QUADRANT_SIZE && i * i + j * j <= bound)
            ++j;
        rows_in_radius[i] = j;
    }
    pack_sight_lines(bound);
    cell_bits_bound = bound;
}

static void pack_sight_lines(int bound)
{
    const int cells = QUADRANT_SIZE * QUADRANT_SIZE;
    const int kept = static_cast<int>(kept_cell_x.size());
    // The blockers of each kept cell: the quadrant cells that hide it.
    std::vector<std::vector<bool>> blockers(kept, std::vector<bool>(cells, false));
    for (int c = 0; c < cells; ++c)
    {
        const uint32_t* set = blocking_sets.data() + c * bit_set_words;
        for (int b = 0; b < kept; ++b)
            if (bit_set_test(set, b))
                blockers[b][c] = true;
    }
    auto subset = [&](int a, int b)
    {
        for (int c = 0; c < cells; ++c)
            if (blockers[a][c] && !blockers[b][c])
                return false;
        return true;
    };
    std::vector<int> packed_number(kept, -1);
    int packed = 0;
    for (int i = 0; i < QUADRANT_SIZE; ++i)
        for (int j = 0; j < QUADRANT_SIZE && i * i + j * j <= bound; ++j)
        {
            const int cell = i * QUADRANT_SIZE + j;
            std::vector<int> own;
            for (int b = 0; b < kept; ++b)
                if (kept_cell_x[b] * QUADRANT_SIZE + kept_cell_y[b] == cell)
                    own.push_back(b);
            for (int b : own)
            {
                bool needed = true;
                for (int other : own)
                    if (other != b && subset(other, b) && (other < b || !subset(b, other)))
                        needed = false;
                if (needed)
                    packed_number[b] = packed++;
            }
        }
    packed_ready = packed <= PACKED_WORDS * 64;
    if (!packed_ready)
    {
        packed_cells.clear();
        return;
    }
    packed_cells.assign(static_cast<size_t>(cells) * 2 * PACKED_WORDS, 0);
    for (int b = 0; b < kept; ++b)
    {
        const int n = packed_number[b];
        if (n < 0)
            continue;
        const uint64_t bit = uint64_t{1} << (n % 64);
        const int cell = kept_cell_x[b] * QUADRANT_SIZE + kept_cell_y[b];
        packed_cells[cell * 2 * PACKED_WORDS + n / 64] |= bit;
        for (int c = 0; c < cells; ++c)
            if (blockers[b][c])
                packed_cells[c * 2 * PACKED_WORDS + PACKED_WORDS + n / 64] |= bit;
    }
}

// dst |= src over words first..last, two words at a time.
static inline void or_words(uint32_t* dst, const uint32_t* src, int first, int last)
{
    int w = first;
    for (; w < last; w += 2)
    {
        uint64_t a, b;
        std::memcpy(&a, dst + w, sizeof a);
        std::memcpy(&b, src + w, sizeof b);
        a |= b;
        std::memcpy(dst + w, &a, sizeof a);
    }
    if (w == last)
        dst[w] |= src[w];
}

bool register_ray(double x, double y, double slope)
{
    int16_t xs[2 * QUADRANT_SIZE];
    int16_t ys[2 * QUADRANT_SIZE];
    int length = 0;
    double px = x;
    double py = y;
    // A ray crosses at most 2 * QUADRANT_SIZE boundaries before it leaves
    // the square; the start cell itself is not one of its cells.
    while (length < 2 * QUADRANT_SIZE)
    {
        ray_step_canonical(px, py, slope);
        const int cx = static_cast<int>(px);
        const int cy = static_cast<int>(py);
        if (cx >= QUADRANT_SIZE || cy >= QUADRANT_SIZE)
            break;
        xs[length] = static_cast<int16_t>(cx);
        ys[length] = static_cast<int16_t>(cy);
        ++length;
    }

    for (size_t r = 0; r < ray_lengths.size(); ++r)
    {
        if (ray_lengths[r] != length)
            continue;
        const int off = ray_offsets[r];
        bool same = true;
        for (int i = 0; i < length && same; ++i)
            same = ray_cell_x[off + i] == xs[i] && ray_cell_y[off + i] == ys[i];
        if (same)
            return false;
    }

    los_ray ray;
    ray.x = x;
    ray.y = y;
    ray.slope = slope;
    ray_set_rays.push_back(ray);
    ray_offsets.push_back(static_cast<int32_t>(ray_cell_x.size()));
    ray_lengths.push_back(length);
    ray_cell_x.insert(ray_cell_x.end(), xs, xs + length);
    ray_cell_y.insert(ray_cell_y.end(), ys, ys + length);
    return true;
}

// Whether an earlier ray covers cell i of ray r: it reaches the cell before
// it passes it on either axis, and every cell it crosses on the way lies on
// ray r before the cell too. Such a cell is always seen through the earlier
// ray, so it needs no bit of its own.
static bool earlier_ray_covers(int earlier, int r, int i)
{
    const int off = ray_offsets[r];
    const int cx = ray_cell_x[off + i];
    const int cy = ray_cell_y[off + i];

    const int eoff = ray_offsets[earlier];
    const int elen = ray_lengths[earlier];
    int p = -1;
    for (int q = 0; q < elen; ++q)
    {
        const int ex = ray_cell_x[eoff + q];
        const int ey = ray_cell_y[eoff + q];
        if (ex > cx || ey > cy)
            break;
        if (ex == cx && ey == cy)
        {
            p = q;
            break;
        }
    }
    if (p < 0)
        return false;

    int next = 0;
    for (int k = 0; k < i && next < p; ++k)
    {
        const int rx = ray_cell_x[off + k];
        const int ry = ray_cell_y[off + k];
        const int ex = ray_cell_x[eoff + next];
        const int ey = ray_cell_y[eoff + next];
        if (rx > ex || ry > ey)
            return false;
        if (rx == ex && ry == ey)
            ++next;
    }
    return next == p;
}

// The kept-cell number of every global cell index, -1 for a dropped cell.
static std::vector<int> cull_ray_cells()
{
    std::vector<int> kept_number(ray_cell_x.size(), -1);
    const int rays = static_cast<int>(ray_lengths.size());
    for (int r = 0; r < rays; ++r)
        for (int i = 0; i < ray_lengths[r]; ++i)
        {
            bool covered = false;
            for (int earlier = 0; earlier < r && !covered; ++earlier)
                covered = earlier_ray_covers(earlier, r, i);
            if (covered)
                continue;
            const int g = ray_offsets[r] + i;
            kept_number[g] = static_cast<int>(kept_cell_x.size());
            kept_cell_x.push_back(ray_cell_x[g]);
            kept_cell_y.push_back(ray_cell_y[g]);
        }
    return kept_number;
}

// The pairs (a, b) of 1..9 with no common factor, by ascending a x b; the
// order among equal products fixes the ray indices.
static constexpr int fan_pairs[][2] = {
    {1, 1}, {1, 2}, {2, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 1}, {5, 1}, {1, 5}, {6, 1}, {2, 3},
    {1, 6}, {3, 2}, {7, 1}, {1, 7}, {8, 1}, {1, 8}, {9, 1}, {1, 9}, {2, 5}, {5, 2}, {3, 4},
    {4, 3}, {7, 2}, {2, 7}, {5, 3}, {3, 5}, {9, 2}, {2, 9}, {5, 4}, {4, 5}, {3, 7}, {7, 3},
    {8, 3}, {3, 8}, {4, 7}, {7, 4}, {5, 6}, {6, 5}, {5, 7}, {7, 5}, {9, 4}, {4, 9}, {8, 5},
    {5, 8}, {7, 6}, {6, 7}, {5, 9}, {9, 5}, {7, 8}, {8, 7}, {7, 9}, {9, 7}, {8, 9}, {9, 8}};
static_assert(sizeof(fan_pairs) / sizeof(fan_pairs[0]) == 55, "one row per coprime pair");

void build_ray_set()
{
    if (ray_set_built)
        return;
    ray_set_built = true;

    // The two axes first.
    register_ray(0.5, 0.5, 1000.0);
    register_ray(0.5, 0.5, 0.0);

    // Fans from every point of the corner cell's upper and right edges.
    for (const auto& pair : fan_pairs)
    {
        const int a = pair[0];
        const int b = pair[1];
        for (int m = 0; m <= b; ++m)
        {
            double r = static_cast<double>(m) / static_cast<double>(b);
            if (m == 0)
                r += FAN_OFFSET;
            else if (m == b)
                r -= FAN_OFFSET;
            register_ray(r, CELL_EDGE, static_cast<double>(b) / static_cast<double>(a));
            register_ray(CELL_EDGE, r, static_cast<double>(a) / static_cast<double>(b));
        }
    }

    const std::vector<int> kept_number = cull_ray_cells();

    bit_set_words = (static_cast<int>(kept_cell_x.size()) + 31) / 32;
    blocking_sets.assign(static_cast<size_t>(QUADRANT_SIZE * QUADRANT_SIZE) * bit_set_words, 0);
    const int rays = static_cast<int>(ray_lengths.size());
    for (int r = 0; r < rays; ++r)
    {
        const int off = ray_offsets[r];
        for (int l = 0; l < ray_lengths[r]; ++l)
        {
            uint32_t* set =
                blocking_sets.data()
                + (ray_cell_x[off + l] * QUADRANT_SIZE + ray_cell_y[off + l]) * bit_set_words;
            for (int d = l + 1; d < ray_lengths[r]; ++d)
                if (kept_number[off + d] >= 0)
                    bit_set_set(set, kept_number[off + d]);
        }
    }

    const int cells = QUADRANT_SIZE * QUADRANT_SIZE;
    block_first_word.assign(cells, bit_set_words);
    block_last_word.assign(cells, -1);
    cell_bit_start.assign(cells + 1, 0);
    for (int c = 0; c < cells; ++c)
    {
        const uint32_t* set = blocking_sets.data() + c * bit_set_words;
        for (int w = 0; w < bit_set_words; ++w)
            if (set[w])
            {
                block_first_word[c] = std::min(block_first_word[c], w);
                block_last_word[c] = w;
            }

        std::vector<uint32_t> own(bit_set_words, 0);
        for (size_t m = 0; m < kept_cell_x.size(); ++m)
            if (kept_cell_x[m] * QUADRANT_SIZE + kept_cell_y[m] == c)
                bit_set_set(own.data(), static_cast<int>(m));
        cell_bit_start[c] = static_cast<int32_t>(cell_bit_word.size());
        for (int w = 0; w < bit_set_words; ++w)
            if (own[w])
            {
                cell_bit_word.push_back(w);
                cell_bit_mask.push_back(own[w]);
            }
    }
    cell_bit_start[cells] = static_cast<int32_t>(cell_bit_word.size());
    quadrant_cell_bits.resize(cells);
    for (int c = 0; c < cells; ++c)
        quadrant_cell_bits[c] = {cell_bit_start[c], cell_bit_start[c + 1], block_first_word[c],
                                 block_last_word[c]};

    dead_set.assign(bit_set_words, 0);
    smoke_set.assign(bit_set_words, 0);
}

int ray_set_words()
{
    build_ray_set();
    return bit_set_words;
}

const uint32_t* blocking_set(int x, int y)
{
    build_ray_set();
    ASSERT(x >= 0 && x < QUADRANT_SIZE && y >= 0 && y < QUADRANT_SIZE);
    return blocking_sets.data() + (x * QUADRANT_SIZE + y) * bit_set_words;
}

template <class T> static void release(std::vector<T>& v) { std::vector<T>().swap(v); }

void free_ray_set_buffers()
{
    release(blocking_sets);
    release(dead_set);
    release(smoke_set);
    release(ray_set_rays);
    release(ray_lengths);
    release(ray_offsets);
    release(ray_cell_x);
    release(ray_cell_y);
    release(kept_cell_x);
    release(kept_cell_y);
    release(cell_bit_start);
    release(cell_bit_word);
    release(cell_bit_mask);
    release(block_first_word);
    release(block_last_word);
    release(quadrant_cell_bits);
    release(packed_cells);
    packed_ready = false;
    cell_bits_bound = -1;
    bit_set_words = 0;
    ray_set_built = false;
}

// compute_los through the packed sight lines, with the same scan and the
// same rules as the loop over the bit sets below.
static void packed_los(env_show_grid& out, const feature_grid& grid, const coord_def& centre,
                       bool walls_block, bool clouds_transparent)
{
    const uint64_t* const table = packed_cells.data();
    static constexpr int signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (const auto& sign : signs)
    {
        const int sx = sign[0];
        const int sy = sign[1];
        uint64_t d0 = 0, d1 = 0, d2 = 0, d3 = 0;
        uint64_t smoke[PACKED_WORDS] = {};

        const int i_begin = std::max(0, sx > 0 ? -centre.x : centre.x - (GXM - 1));
        const int i_end = std::min(QUADRANT_SIZE, sx > 0 ? GXM - centre.x : centre.x + 1);
        const int j_begin = std::max(0, sy > 0 ? -centre.y : centre.y - (GYM - 1));
        const int j_end = std::min(QUADRANT_SIZE, sy > 0 ? GYM - centre.y : centre.y + 1);

        for (int i = i_begin; i < i_end; ++i)
        {
            const int x = centre.x + sx * i;
            const dungeon_feature_type* const features = &grid[x][0];
            const uint16_t* const clouds = &cgrid[x][0];
            int* const shown = &out[sx * i + ENV_SHOW_OFFSET][ENV_SHOW_OFFSET];
            const int j_stop = std::min(j_end, rows_in_radius[i]);
            const uint64_t* cell = table + (i * QUADRANT_SIZE + j_begin) * 2 * PACKED_WORDS;
            bool column_seen = false;
            for (int j = j_begin; j < j_stop; ++j, cell += 2 * PACKED_WORDS)
            {
                const int y = centre.y + sy * j;
                const uint64_t live =
                    ((cell[0] & ~d0) | (cell[1] & ~d1)) | ((cell[2] & ~d2) | (cell[3] & ~d3));
                if (!live)
                    continue;
                column_seen = true;
                shown[sy * j] = features[y];
                int feat = features[y];
                if (feat == DNGN_SECRET_DOOR)
                    feat = feature_at(grid, coord_def(x, y));
                if (grid_is_opaque(feat) || (walls_block && is_wall_feature(feat)))
                {
                    d0 |= cell[4];
                    d1 |= cell[5];
                    d2 |= cell[6];
                    d3 |= cell[7];
                }
                else if (!clouds_transparent && clouds[y] != NO_CLOUD && is_opaque_cloud(clouds[y]))
                {
                    // A sight line passes one opaque cloud and stops behind
                    // the second.
                    d0 |= cell[4] & smoke[0];
                    d1 |= cell[5] & smoke[1];
                    d2 |= cell[6] & smoke[2];
                    d3 |= cell[7] & smoke[3];
                    for (int w = 0; w < PACKED_WORDS; ++w)
                        smoke[w] |= cell[PACKED_WORDS + w];
                }
            }
            if (i > 0 && j_stop > j_begin && !column_seen)
                break;
        }
    }
}

void compute_los(env_show_grid& out, const feature_grid& grid, const coord_def& centre,
                 bool walls_block, bool clouds_transparent, bool show_all)
{
    build_ray_set();
    out.init(0);

    if (show_all || yorel_state.arena || yorel_state.arena_suspended)
    {
        for (int dx = -ENV_SHOW_OFFSET; dx <= ENV_SHOW_OFFSET; ++dx)
            for (int dy = -ENV_SHOW_OFFSET; dy <= ENV_SHOW_OFFSET; ++dy)
            {
                const coord_def c = centre + coord_def(dx, dy);
                if (map_bounds(c))
                    out[dx + ENV_SHOW_OFFSET][dy + ENV_SHOW_OFFSET] = grid(c);
            }
        return;
    }

    static constexpr int signs[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const int words = bit_set_words;
    const int bound = los_radius_squared;
    uint32_t* dead = dead_set.data();
    uint32_t* smoke = smoke_set.data();
    const uint32_t* const blocks = blocking_sets.data();
    if (bound != cell_bits_bound)
        trim_block_ranges(bound);
    if (packed_ready)
    {
        packed_los(out, grid, centre, walls_block, clouds_transparent);
        out[ENV_SHOW_OFFSET][ENV_SHOW_OFFSET] = grid(centre);
        return;
    }
    const cell_bits* const bits = quadrant_cell_bits.data();
    const int32_t* const bit_word = cell_bit_word.data();
    const uint32_t* const bit_mask = cell_bit_mask.data();

    for (const auto& sign : signs)
    {
        const int sx = sign[0];
        const int sy = sign[1];
        std::fill(dead, dead + words, 0u);
        std::fill(smoke, smoke + words, 0u);

        // The columns and rows of the quadrant that lie on the map: x and y
        // step away from the centre, so the ones on it form one range each.
        const int i_begin = std::max(0, sx > 0 ? -centre.x : centre.x - (GXM - 1));
        const int i_end = std::min(QUADRANT_SIZE, sx > 0 ? GXM - centre.x : centre.x + 1);
        const int j_begin = std::max(0, sy > 0 ? -centre.y : centre.y - (GYM - 1));
        const int j_end = std::min(QUADRANT_SIZE, sy > 0 ? GYM - centre.y : centre.y + 1);

        // x and y never fall along a ray and the scan runs by i, then j, so
        // every cell that could hide a cell is looked at before it: when a
        // cell comes up its own visibility is settled. A hidden cell adds
        // nothing (whatever lies behind it is hidden by what hides it), and
        // a cell beyond the radius hides only cells farther out still.
        for (int i = i_begin; i < i_end; ++i)
        {
            const int x = centre.x + sx * i;
            const dungeon_feature_type* const features = &grid[x][0];
            const uint16_t* const clouds = &cgrid[x][0];
            int* const shown = &out[sx * i + ENV_SHOW_OFFSET][0];
            const int j_stop = std::min(j_end, rows_in_radius[i]);
            bool column_seen = false;
            for (int j = j_begin; j < j_stop; ++j)
            {
                const int y = centre.y + sy * j;
                const cell_bits& cb = bits[i * QUADRANT_SIZE + j];
                // All the cell's words are tested, without leaving at the
                // first live one: where that comes varies from cell to cell
                // with the rock around, and the branch mispredicts.
                uint32_t live = 0;
                for (int k = cb.bit_begin; k < cb.bit_end; ++k)
                    live |= bit_mask[k] & ~dead[bit_word[k]];
                if (!live)
                    continue;
                column_seen = true;
                shown[sy * j + ENV_SHOW_OFFSET] = features[y];

                int feat = features[y];
                if (feat == DNGN_SECRET_DOOR)
                    feat = feature_at(grid, coord_def(x, y));
                const uint32_t* block = blocks + (i * QUADRANT_SIZE + j) * words;
                if (grid_is_opaque(feat) || (walls_block && is_wall_feature(feat)))
                {
                    or_words(dead, block, cb.first_word, cb.last_word);
                }
                else if (!clouds_transparent && clouds[y] != NO_CLOUD && is_opaque_cloud(clouds[y]))
                {
                    // A sight line passes one opaque cloud and stops behind
                    // the second.
                    for (int w = cb.first_word; w <= cb.last_word; ++w)
                    {
                        dead[w] |= block[w] & smoke[w];
                        smoke[w] |= block[w];
                    }
                }
            }
            // A sight line to a cell farther out crosses this column in a
            // cell on the map and within the radius, other than the centre,
            // and that cell would be seen: with none seen, nothing beyond is.
            if (i > 0 && j_stop > j_begin && !column_seen)
                break;
        }
    }

    // The centre never blocks, and is always seen.
    out[ENV_SHOW_OFFSET][ENV_SHOW_OFFSET] = grid(centre);
}

coord_def show_grid_centre()
{
    if (yorel_state.arena || yorel_state.arena_suspended)
        return coord_def((yorel_view.los_min.x + yorel_view.los_max.x) / 2,
                         (yorel_view.los_min.y + yorel_view.los_max.y) / 2);
    return you.pos();
}

void update_player_los()
{
    if (yorel_state.arena || yorel_state.arena_suspended)
    {
        compute_los(env.player_los_grid, grd, show_grid_centre(), false, false, false);
        return;
    }
    compute_los(env.player_los_grid, grd, you.pos(), false, false, false);
    compute_los(env.player_los_grid_no_trans, grd, you.pos(), true, false, false);
}

bool grid_sees_cell(const env_show_grid& grid, const coord_def& origin, const coord_def& target)
{
    if (target == origin)
        return true;
    if (grid_distance(target, origin) > LOS_RADIUS)
        return false;
    return grid[target.x - origin.x + ENV_SHOW_OFFSET][target.y - origin.y + ENV_SHOW_OFFSET] != 0;
}

static bool in_view_los_window(const coord_def& p)
{
    return p.x >= yorel_view.los_min.x && p.x <= yorel_view.los_max.x && p.y >= yorel_view.los_min.y
           && p.y <= yorel_view.los_max.y;
}

bool player_sees_cell(const coord_def& p)
{
    if ((yorel_state.arena || yorel_state.arena_suspended) && in_view_los_window(p))
        return true;
    // The array is centred where it was computed: in the arena the middle
    // of the window, not the spectator's own cell.
    return grid_sees_cell(env.player_los_grid, show_grid_centre(), p);
}

bool player_sees_cell_no_trans(const coord_def& p)
{
    return grid_sees_cell(env.player_los_grid_no_trans, you.pos(), p);
}

bool player_sees_cell_through_trans(const coord_def& p)
{
    return player_sees_cell(p) && !player_sees_cell_no_trans(p);
}

// Whether whoever stands at pos sees the player: exactly when the player's
// last view shows that cell.
static bool sees_player_from(const coord_def& pos)
{
    if (yorel_state.arena || yorel_state.arena_suspended)
        return true;
    if (grid_distance(pos, you.pos()) >= LOS_RADIUS + 1)
        return false;
    const coord_def centre = yorel_view.los_min + coord_def(LOS_RADIUS, LOS_RADIUS);
    const int ox = pos.x - centre.x + ENV_SHOW_OFFSET;
    const int oy = pos.y - centre.y + ENV_SHOW_OFFSET;
    if (ox < 0 || ox >= ENV_SHOW_DIAMETER || oy < 0 || oy >= ENV_SHOW_DIAMETER)
        return false;
    return env.player_los_grid[ox][oy] != 0;
}

bool sees_target_index(const actor& viewer, int index)
{
    if (index == MHITNOT)
        return false;
    if (index == MHITYOU)
        return sees_player_from(viewer.pos());
    const monsters& target = menv[index];
    if (!target.alive())
        return false;
    return monster_can_see_cell(viewer, target.pos(), false);
}

bool monster_in_fight_or_sight(const monsters& mon)
{
    if (mon.foe != MHITNOT && mon.foe != MHITYOU)
        return true;
    if (yorel_state.arena)
        return false;
    if (!monster_is_peaceful(mon))
        return sees_player_from(mon.pos());
    return sees_player_from(mon.pos()) && activity_monsters_in_view(true, true, false);
}

void set_los_radius(int r) { los_radius_squared = r * r + 1; }

bool in_grid_bounds_xy(int x, int y) { return x >= 1 && x <= GXM - 1 && y >= 1 && y <= GYM - 1; }

bool in_grid_bounds(const coord_def& p) { return in_grid_bounds_xy(p.x, p.y); }

coord_def map_to_view(const coord_def& g)
{
    return g - yorel_view.vgrdc + yorel_view.view_pos + yorel_view.view_half;
}

coord_def view_to_map(const coord_def& s)
{
    return s - yorel_view.view_pos - yorel_view.view_half + yorel_view.vgrdc;
}

bool view_in_map_view(int x, int y)
{
    const coord_def& pos = yorel_view.view_pos;
    const coord_def& size = yorel_view.view_size;
    return x >= pos.x && x < pos.x + size.x && y >= pos.y && y < pos.y + size.y;
}

bool view_in_los_window(const coord_def& p)
{
    const coord_def& lo = yorel_view.view_los_min;
    const coord_def& hi = yorel_view.view_los_max;
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

bool view_cell_in_sight(const coord_def& p)
{
    if (!view_in_los_window(p))
        return false;
    const coord_def& lo = yorel_view.view_los_min;
    return env.player_los_grid[p.x - lo.x + 1][p.y - lo.y + 1] != 0 || p == map_to_view(you.pos());
}

bool view_cell_in_sight(int x, int y) { return view_cell_in_sight(coord_def(x, y)); }

bool map_cell_in_sight(const coord_def& g) { return view_cell_in_sight(map_to_view(g)); }

bool map_cell_in_sight(int x, int y) { return map_cell_in_sight(coord_def(x, y)); }
