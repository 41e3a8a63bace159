/*
 * Draws numbers from one shared Mersenne Twister and shapes them into ranges, dice, chances and
 * choices, next to small helpers for grid geometry, rectangle walks, formatting and integer
 * scaling. The shaped draws here end in random2, which scales one 32-bit value from the generator.
 * The number and order of draws are therefore part of the behaviour: one draw added or dropped
 * shifts the results that follow under the same seed. A seeded side sequence saves the state,
 * seeds, draws and then restores, and the saves nest as a stack.
 */
#include "foundation/stuff.h"

#include <cstdarg>
#include <ctime>
#include <random>
#include <vector>

#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10450 $");

// ---------------------------------------------------------------------------
// Random numbers

// std::mt19937 is the reference MT19937: default construction seeds it with
// 5489, which is what a draw before any seeding must use.
static std::mt19937 generator;
static std::vector<std::mt19937> saved_states;

// How many values a choice list may hold, the first included.
static constexpr int MAX_CHOICE_ARGS = 99;

void seed_random(uint32_t seed) { generator.seed(seed); }

// The clock counts whole seconds, so two calls within the same second start the same sequence.
void seed_random_from_clock() { seed_random(static_cast<uint32_t>(time(nullptr))); }

uint32_t random_u32() { return static_cast<uint32_t>(generator()); }

void save_rng_state() { saved_states.push_back(generator); }

void restore_rng_state()
{
    // Without a snapshot the generator simply runs on from where it is.
    if (saved_states.empty())
        return;
    generator = saved_states.back();
    saved_states.pop_back();
}

// Used in place of a restore when the draws made since the save are to stand.
void forget_saved_rng_state()
{
    if (!saved_states.empty())
        saved_states.pop_back();
}

int saved_rng_state_depth() { return static_cast<int>(saved_states.size()); }

int random2(int max)
{
    // No value is taken from the generator here, so a max of 1 or less leaves the sequence where
    // it was.
    if (max <= 1)
        return 0;
    // The division form, bias and all, defines the sequence: seeded
    // sub-sequences must always give the same results.
    return static_cast<int>(random_u32() / (0xFFFFFFFFU / static_cast<uint32_t>(max) + 1));
}

int random_range(int low, int high)
{
    ASSERT(low <= high);
    // Both ends are included: 3 to 5 gives 3 + random2(3). Equal ends return low without a draw.
    return low + random2(high - low + 1);
}

int random_range(int low, int high, int nrolls)
{
    ASSERT(nrolls > 0);
    int sum = 0;
    for (int i = 0; i < nrolls; ++i)
        sum += random_range(low, high);
    return sum / nrolls;
}

bool one_chance_in(int a_million) { return random2(a_million) == 0; }

bool coinflip() { return random2(2) != 0; }

bool x_in_y_chance(int x, int y)
{
    // Settled odds return before drawing. Otherwise 3 in 10 succeeds on the draws 0, 1 and 2.
    if (x <= 0)
        return false;
    if (x >= y)
        return true;
    return random2(y) < x;
}

int random2avg(int max, int rolls)
{
    int sum = random2(max);
    // The later rolls reach max itself, yet the result stays below it: for max 10 and 2 rolls the
    // highest sum is 9 + 10 = 19, and 19 / 2 is 9.
    for (int i = 0; i < rolls - 1; ++i)
        sum += random2(max + 1);
    return sum / rolls;
}

int roll_dice(int num, int size)
{
    if (num <= 0 || size <= 0)
        return 0;
    // Each die draws 0 to size - 1, so starting from num supplies the missing 1 per die: 3 dice of
    // 6 give 3 + 0..15, that is 3 to 18.
    int ret = num;
    for (int i = 0; i < num; ++i)
        ret += random2(size);
    return ret;
}

int dice_def::roll() const { return roll_dice(num, size); }

int random2_limited(int max, int limit)
{
    if (max <= 0)
        return 0;
    // Step 0 passes whatever is drawn, and steps at or past a positive limit fail but are still
    // looped over. With max 3 and limit 2 the result is 1 or 2.
    int seen = 0;
    for (int i = 0; i < max; ++i)
        if (random2(limit) >= i)
            ++seen;
    return seen;
}

int random2_best_of(int max, int count)
{
    int best = 0;
    for (int i = 0; i < count; ++i)
    {
        const int r = random2(max);
        if (i == 0 || r > best)
            best = r;
    }
    return best;
}

int random2_or_half(int x, bool random) { return random ? random2(x) : x / 2; }

int limited_random_sum(int n, int limit)
{
    int sum = 0;
    for (int i = 0; i < n; ++i)
        if (random2(limit) >= i)
            ++sum;
    return sum;
}

int divide_random_round(int a, int b)
{
    // 7 / 3 gives 2, and the remainder 1 turns it into 3 when random2(3) draws 0, about one time
    // in three. b must not be 0.
    const int rem = a % b;
    // The draw is made whether or not it can matter.
    const bool round_up = random2(b) < rem;
    return a / b + (round_up ? 1 : 0);
}

int divide_round_up(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }

int speed_to_duration(int speed)
{
    if (speed <= 0)
        speed = 10;
    else if (speed > 100)
        speed = 100;
    return divide_random_round(100, speed);
}

int random_percent_variation(int value, int lower, int upper, int rolls)
{
    // The offset spans both margins: value 100 with lower 10 and upper 20 gives 90 + 0..30, so 90
    // to 120. More rolls crowd the results towards the middle.
    const int lo = value * lower / 100;
    const int hi = value * upper / 100;
    return value - lo + random2avg(lo + hi + 1, rolls);
}

int choose_among(int first, ...)
{
    va_list args;
    va_start(args, first);
    int nargs = MAX_CHOICE_ARGS;
    int chosen = first;
    // One pass is enough because the k-th value replaces the choice with chance 1 in k. Of three
    // values the second survives with 1/2 * 2/3 = 1/3, the same as the others.
    int count = 1;
    for (int value = va_arg(args, int); value != -1; value = va_arg(args, int))
    {
        --nargs;
        // The budget of 99 includes the first value, so 98 more pass before this fails.
        ASSERT(nargs > 0);
        ++count;
        if (one_chance_in(count))
            chosen = value;
    }
    va_end(args);
    return chosen;
}

const char* choose_among_strings(const char* first, ...)
{
    va_list args;
    va_start(args, first);
    int nargs = MAX_CHOICE_ARGS;
    const char* chosen = first;
    int count = 1;
    // The end mark must be passed as a pointer; a plain 0 is an int, which va_arg may not read as
    // a pointer.
    for (const char* value = va_arg(args, const char*); value; value = va_arg(args, const char*))
    {
        --nargs;
        ASSERT(nargs > 0);
        ++count;
        if (one_chance_in(count))
            chosen = value;
    }
    va_end(args);
    return chosen;
}

int choose_weighted(int weight, int value, ...)
{
    va_list args;
    va_start(args, value);
    int nargs = MAX_CHOICE_ARGS;
    int total = weight;
    int chosen = value;
    for (int w = va_arg(args, int); w != 0; w = va_arg(args, int))
    {
        const int c = va_arg(args, int);
        --nargs;
        ASSERT(nargs > 0);
        total += w;
        // Each pair takes over with chance w in the total so far, which leaves every value its
        // share of the final total. Weights 1 and 3 pick the second when random2(4) is below 3.
        if (random2(total) < w)
            chosen = c;
    }
    va_end(args);
    return chosen;
}

// ---------------------------------------------------------------------------
// Bounds and distances

int grid_distance(int x, int y, int x2, int y2)
{
    const int dx = x > x2 ? x - x2 : x2 - x;
    const int dy = y > y2 ? y - y2 : y2 - y;
    // A diagonal step counts as one, so the longer axis decides: offsets of 3 and 5 are 5 apart.
    return dx > dy ? dx : dy;
}

int grid_distance(const coord_def& a, const coord_def& b)
{
    return grid_distance(a.x, a.y, b.x, b.y);
}

int distance_squared(int x, int y, int x2, int y2)
{
    return (x - x2) * (x - x2) + (y - y2) * (y - y2);
}

int distance_squared(const coord_def& a, const coord_def& b)
{
    return distance_squared(a.x, a.y, b.x, b.y);
}

// A cell also counts as adjacent to itself, at distance 0.
bool is_adjacent(const coord_def& a, const coord_def& b) { return grid_distance(a, b) < 2; }

// ---------------------------------------------------------------------------
// rectangle_iterator

rectangle_iterator::rectangle_iterator(const coord_def& corner1, const coord_def& corner2)
{
    // The corners may come in any order. Sorting each axis keeps the left edge from passing the
    // right one, which the row wrap in operator++ relies on.
    top_left.x = corner1.x < corner2.x ? corner1.x : corner2.x;
    top_left.y = corner1.y < corner2.y ? corner1.y : corner2.y;
    bottom_right.x = corner1.x > corner2.x ? corner1.x : corner2.x;
    bottom_right.y = corner1.y > corner2.y ? corner1.y : corner2.y;
    current = top_left;
}

rectangle_iterator::rectangle_iterator(int x_border, int y_border)
{
    if (y_border < 0)
        y_border = x_border;
    top_left.set(x_border, y_border);
    // The far corner is itself visited, hence the - 1.
    bottom_right.set(GXM - 1 - x_border, GYM - 1 - y_border);
    current = top_left;
}

rectangle_iterator::operator bool() const { return current.y <= bottom_right.y; }

coord_def rectangle_iterator::operator*() const { return current; }

const coord_def* rectangle_iterator::operator->() const { return &current; }

rectangle_iterator& rectangle_iterator::operator++()
{
    // In a rectangle from (1,1) to (3,2), (3,1) is followed by (1,2), and (3,2) by (1,3), whose
    // row lies below the last and makes operator bool false.
    if (current.x == bottom_right.x)
    {
        current.x = top_left.x;
        current.y++;
    }
    else
        current.x++;
    return *this;
}

rectangle_iterator rectangle_iterator::operator++(int)
{
    const rectangle_iterator copy = *this;
    ++(*this);
    return copy;
}

std::string make_time_string(long seconds, bool terse)
{
    // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second, giving "1 day, 01:01:01", or
    // "1, 01:01:01" when terse.
    const long days = seconds / 86400;
    const long hours = (seconds - days * 86400) / 3600;
    const long minutes = (seconds % 3600) / 60;
    const long secs = seconds % 60;

    std::string text;
    if (days > 0)
    {
        text = std::to_string(days);
        if (!terse)
            text += days > 1 ? " days" : " day";
        // The long form needs the separator too, or the day count runs into
        // the clock.
        text += ", ";
    }
    return text + make_stringf("%02ld:%02ld:%02ld", hours, minutes, secs);
}

char index_to_letter(int the_index)
{
    return static_cast<char>(the_index <= 25 ? the_index + 'a' : the_index + 'A' - 26);
}

int letter_to_index(int the_letter)
{
    if (the_letter >= 'a' && the_letter <= 'z')
        return the_letter - 'a';
    if (the_letter >= 'A' && the_letter <= 'Z')
        return the_letter - 'A' + 26;
    return the_letter;
}

const char* element_colour_name(int colour)
{
    static const char* const names[] = {
        "fire",         "ice",     "earth",   "electricity", "air",   "poison", "water",  "magic",
        "mutagenic",    "warp",    "enchant", "heal",        "holy",  "dark",   "death",  "necro",
        "unholy",       "viruvor", "beogh",   "crystal",     "blood", "smoke",  "slime",  "jewel",
        "elven",        "dwarven", "orcish",  "gila",        "floor", "rock",   "stone",  "mist",
        "shimmer_blue", "decay",   "silver",  "gold",        "iron",  "bone",   "random",
    };
    // Only the count is checked, 70 - 32 + 1 = 39; the names must also stay in the order of the
    // enum, since the colour indexes them.
    static_assert(std::size(names) == ETC_RANDOM - ETC_FIRE + 1, "one name per element colour");
    if (colour < ETC_FIRE || colour > ETC_RANDOM)
        return "";
    return names[colour - ETC_FIRE];
}

int random_plain_colour() { return random2(15) + 1; }

static bool _is_common_colour(int col) { return col == CYAN || col == BROWN || col == LIGHTCYAN; }

int random_uncommon_colour()
{
    // Three colours in fifteen are redrawn; a hundred draws all common is a
    // generator gone wrong, and light grey stands in.
    for (int tries = 0; tries < 100; ++tries)
    {
        const int col = random_plain_colour();
        if (!_is_common_colour(col))
            return col;
    }
    return LIGHTGREY;
}

int random_rod_subtype() { return random2(11) + 13; }

int integer_sqrt(int value)
{
    if (value <= 0)
        return value;
    // The guesses are summed in 64 bits: the first step adds 1 to the value
    // itself, which overflows an int near INT_MAX.
    long long guess = 1;
    long long prev = 0;
    for (;;)
    {
        // Newton's step in whole numbers: 16 runs 1, 8, 5, 4 and ends when 4 repeats. 15 runs 1,
        // 8, 4, 3, 4 and returns 4.
        const int next = static_cast<int>((guess + value / guess) / 2);
        // For k * k - 1 the guesses alternate between k - 1 and k; the test
        // against the guess before last stops that cycle.
        if (next == guess || next == prev)
            return next;
        prev = guess;
        guess = next;
    }
}

int diminishing_value(int value, int stepping, int first_step, int last_step, int ceiling)
{
    if (value <= first_step)
        return value;
    // Each step passed halves what lies above it. With steps of 10 from 10 to 40, 50 becomes 10 +
    // 20 = 30, then 20 + 5 = 25, and stops below 30.
    for (int step = first_step; step <= last_step && value > step; step += stepping)
        value = step + (value - step) / 2;
    // A ceiling of -1 means none. Values up to first_step have already returned and are not
    // capped.
    if (ceiling != -1 && value > ceiling)
        return ceiling;
    return value;
}

bool feature_is_trap(int feature) { return feature >= 75 && feature <= 78; }

int scale_sum_product(int a, int b, int c, int d) { return (a + d) * b / (c < 1 ? 1 : c); }

int scale_product_quotient(int a, int b, int c, int d)
{
    return a + d <= 0 ? b * c : b * c / (a + d);
}

int count_bits(unsigned long value)
{
    int bits = 0;
    // value & (value - 1) clears the lowest set bit, so the loop runs once per set bit: 12 goes to
    // 8, then 0, and counts 2.
    for (; value; value &= value - 1)
        ++bits;
    return bits;
}
