// Random numbers, map geometry and the rectangle iterator: the small routines
// that every subsystem uses to draw numbers and walk cells and rectangles (the
// walk within a radius, which asks line of sight, is world/radius_iterator.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"

struct item_record;

// ---------------------------------------------------------------------------
// Random numbers. One MT19937 generator for the whole game; its whole state can
// be pushed and popped so that a seeded sub-sequence leaves the main sequence
// as if nothing had been drawn.

void seed_random(uint32_t seed);
void seed_random_from_clock();
uint32_t random_u32();
void save_rng_state();
void restore_rng_state();
// Drops the latest snapshot, leaving the generator as it is.
void forget_saved_rng_state();
// How many snapshots the saved-state stack holds (for tests and debugging).
int saved_rng_state_depth();

int random2(int max);
int random_range(int low, int high);
int random_range(int low, int high, int nrolls);
bool one_chance_in(int a_million);
bool coinflip();
bool x_in_y_chance(int x, int y);
int random2avg(int max, int rolls);
int roll_dice(int num, int size);
int random2_limited(int max, int limit);
int random2_best_of(int max, int count);
int random2_or_half(int x, bool random);
// 0 for n <= 0; otherwise how many i in 0..n-1 have random2(limit) >= i.
int limited_random_sum(int n, int limit);
int divide_random_round(int a, int b);
int divide_round_up(int a, int b);
// The time units an action of a creature of the speed takes: 100 / speed,
// rounded up with the chance of the remainder. A speed of 0 or less counts
// as 10, one above 100 as 100.
int speed_to_duration(int speed);
int random_percent_variation(int value, int lower, int upper, int rolls);

// Uniform choice among ints; the list ends with -1.
int choose_among(int first, ...);
// Uniform choice among texts; the list ends with a null pointer.
const char* choose_among_strings(const char* first, ...);
// Weighted choice among (weight, value) pairs; the list ends with a weight of 0.
int choose_weighted(int weight, int value, ...);
// The index (from `beg`) of an element chosen with a chance proportional to
// its weight. Every entry makes its own draw over the running total (also an
// entry of weight 0), so the numbers taken from the generator depend only on
// the weights. The range must be non-empty with a positive total.
template <typename It> int choose_random_weighted(It beg, const It end)
{
    ASSERT(beg < end);
    int totalweight = 0;
    int times_set = 0;
    int result = 0;
    for (int index = 0; beg != end; ++beg, ++index)
    {
        totalweight += *beg;
        if (random2(totalweight) < *beg)
        {
            result = index;
            ++times_set;
        }
    }
    ASSERT(times_set > 0);
    return result;
}
// The number of bits set in the value.
int count_bits(unsigned long value);

struct dice_def
{
    int num;
    int size;

    constexpr dice_def(int n = 0, int s = 0) : num(n), size(s) {}
    int roll() const;
};

// ---------------------------------------------------------------------------
// Bounds and distances.

inline bool in_bounds_x(int x) { return x >= X_BOUND_1 && x <= X_BOUND_2; }
inline bool in_bounds_y(int y) { return y >= Y_BOUND_1 && y <= Y_BOUND_2; }
inline bool in_bounds(int x, int y) { return in_bounds_x(x) && in_bounds_y(y); }
inline bool in_bounds(const coord_def& p) { return in_bounds(p.x, p.y); }

// Negative values fail: they are compared as unsigned.
inline bool map_bounds_x(int x) { return static_cast<unsigned>(x) < static_cast<unsigned>(GXM); }
inline bool map_bounds_y(int y) { return static_cast<unsigned>(y) < static_cast<unsigned>(GYM); }
inline bool map_bounds(int x, int y) { return map_bounds_x(x) && map_bounds_y(y); }
inline bool map_bounds(const coord_def& p) { return map_bounds(p.x, p.y); }

int grid_distance(int x, int y, int x2, int y2);
int grid_distance(const coord_def& a, const coord_def& b);
int distance_squared(int x, int y, int x2, int y2);
int distance_squared(const coord_def& a, const coord_def& b);
bool is_adjacent(const coord_def& a, const coord_def& b);

// Pack letters: slots 0..25 are 'a'..'z', 26..51 'A'..'Z'.
char index_to_letter(int index);
// The slot of a pack letter; any other character comes back unchanged.
int letter_to_index(int letter);

// ---------------------------------------------------------------------------
// Iterators.

// The cells of a rectangle, x fastest.
class rectangle_iterator
{
public:
    rectangle_iterator(const coord_def& corner1, const coord_def& corner2);
    // The map less a border of x_border columns and y_border rows; a negative
    // y_border takes x_border's value.
    explicit rectangle_iterator(int x_border, int y_border = -1);

    explicit operator bool() const;
    coord_def operator*() const;
    const coord_def* operator->() const;

    rectangle_iterator& operator++();
    rectangle_iterator operator++(int);

private:
    coord_def current, top_left, bottom_right;
};

typedef FixedArray<int, ENV_SHOW_DIAMETER, ENV_SHOW_DIAMETER> env_show_grid;

// ---------------------------------------------------------------------------
// Utility routines and prompts.

// Colours 32..70: colours drawn anew each time they are shown. Bit 128 is a
// caller's flag and is ignored.
enum element_colour_type
{
    ETC_FIRE = 32,
    ETC_ICE,
    ETC_EARTH,
    ETC_ELECTRICITY,
    ETC_AIR,
    ETC_POISON,
    ETC_WATER,
    ETC_MAGIC,
    ETC_MUTAGENIC,
    ETC_WARP,
    ETC_ENCHANT, // 42
    ETC_HEAL,
    ETC_HOLY,
    ETC_DARK,
    ETC_DEATH,
    ETC_NECRO,
    ETC_UNHOLY,
    ETC_VIRUVOR,
    ETC_BEOGH,
    ETC_CRYSTAL,
    ETC_BLOOD, // 52
    ETC_SMOKE,
    ETC_SLIME,
    ETC_JEWEL,
    ETC_ELVEN,
    ETC_DWARVEN,
    ETC_ORCISH,
    ETC_GILA,
    ETC_FLOOR,
    ETC_ROCK,
    ETC_STONE, // 62
    ETC_MIST,
    ETC_SHIMMER_BLUE,
    ETC_DECAY,
    ETC_SILVER,
    ETC_GOLD,
    ETC_IRON,
    ETC_BONE,
    ETC_RANDOM // 70
};

// The name of an element colour ("fire" .. "random"); empty outside 32..70.
const char* element_colour_name(int colour);

// "01:02:05"; with days, "1 day, " and the clock in the long form and "1, "
// in the terse form.
std::string make_time_string(long seconds, bool terse = false);

inline bool is_element_colour(int col) { return (col & 127) >= 32; }
int random_plain_colour();
int random_uncommon_colour();
int random_rod_subtype();

int integer_sqrt(int value);
int diminishing_value(int value, int stepping, int first_step, int last_step, int ceiling);
bool feature_is_trap(int feature);
// (a + d) * b / c, with c below 1 read as 1.
int scale_sum_product(int a, int b, int c, int d);
// b * c / (a + d), or b * c when a + d is not above 0.
int scale_product_quotient(int a, int b, int c, int d);
