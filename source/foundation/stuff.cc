#include "foundation/stuff.h"

#include <cstdarg>
#include <ctime>
#include <random>
#include <vector>

#include "foundation/state.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "player/player.h"
#include "travel/travel.h"
#include "view/view.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10450 $");

// ---------------------------------------------------------------------------
// Random numbers

namespace
{
// std::mt19937 is the reference MT19937: default construction seeds it with
// 5489, which is what a draw before any seeding must use.
std::mt19937 generator;
std::vector<std::mt19937> saved_states;

// How many values a choice list may hold, the first included.
constexpr int MAX_CHOICE_ARGS = 99;
} // namespace

void seed_random(uint32_t seed)
{
    generator.seed(seed);
}

void seed_random_from_clock()
{
    seed_random(static_cast<uint32_t>(time(nullptr)));
}

uint32_t random_u32()
{
    return static_cast<uint32_t>(generator());
}

void save_rng_state()
{
    saved_states.push_back(generator);
}

void restore_rng_state()
{
    if (saved_states.empty())
        return;
    generator = saved_states.back();
    saved_states.pop_back();
}

int saved_rng_state_depth()
{
    return static_cast<int>(saved_states.size());
}

int random2(int max)
{
    if (max <= 1)
        return 0;
    // The division form, bias and all, defines the sequence: seeded
    // sub-sequences must always give the same results.
    return static_cast<int>(random_u32() / (0xFFFFFFFFU / static_cast<uint32_t>(max) + 1));
}

int random_range(int low, int high)
{
    ASSERT(low <= high);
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

bool one_chance_in(int a_million)
{
    return random2(a_million) == 0;
}

bool coinflip()
{
    return random2(2) != 0;
}

bool x_in_y_chance(int x, int y)
{
    if (x <= 0)
        return false;
    if (x >= y)
        return true;
    return random2(y) < x;
}

int random2avg(int max, int rolls)
{
    int sum = random2(max);
    for (int i = 0; i < rolls - 1; ++i)
        sum += random2(max + 1);
    return sum / rolls;
}

int roll_dice(int num, int size)
{
    if (num <= 0 || size <= 0)
        return 0;
    int ret = num;
    for (int i = 0; i < num; ++i)
        ret += random2(size);
    return ret;
}

int dice_def::roll() const
{
    return roll_dice(num, size);
}

int random2_limited(int max, int limit)
{
    if (max <= 0)
        return 0;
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

int random2_or_half(int x, bool random)
{
    return random ? random2(x) : x / 2;
}

int divide_random_round(int a, int b)
{
    const int rem = a % b;
    // The draw is made whether or not it can matter.
    const bool round_up = random2(b) < rem;
    return a / b + (round_up ? 1 : 0);
}

int divide_round_up(int a, int b)
{
    return a / b + (a % b != 0 ? 1 : 0);
}

int random_percent_variation(int value, int lower, int upper, int rolls)
{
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
    int count = 1;
    for (int value = va_arg(args, int); value != -1; value = va_arg(args, int))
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

const char* choose_among_strings(const char* first, ...)
{
    va_list args;
    va_start(args, first);
    int nargs = MAX_CHOICE_ARGS;
    const char* chosen = first;
    int count = 1;
    for (const char* value = va_arg(args, const char*); value;
         value = va_arg(args, const char*))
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

bool is_adjacent(const coord_def& a, const coord_def& b)
{
    return grid_distance(a, b) < 2;
}

bool square_silenced(const coord_def& p)
{
    return you.duration[DUR_SILENCE] != 0 && distance_squared(p, you.pos()) <= 37;
}

bool can_hear_at(const coord_def& p)
{
    return !square_silenced(p) && !square_silenced(you.pos());
}

coord_def random_inner_square()
{
    coord_def c;
    if (yorel_state.arena)
    {
        const coord_def top_left = view_map_top_left();
        const coord_def bottom_right = view_map_bottom_right();
        c.x = random_range(top_left.x, bottom_right.x - 1);
        c.y = random_range(top_left.y, bottom_right.y - 1);
    }
    else
    {
        c.x = random_range(2, GXM - 3);
        c.y = random_range(2, GYM - 3);
    }
    return c;
}

int find_stairs_near(const coord_def& p, int distance, int& glyph_kind, int& branch)
{
    for (radius_iterator ri(p, distance, true, false, false); ri; ++ri)
    {
        const int feat = grd(*ri);
        if (!is_stair_or_gate(static_cast<dungeon_feature_type>(feat))
            || is_hatch_feature(static_cast<dungeon_feature_type>(feat)))
        {
            continue;
        }

        glyph_kind = feature_glyph_kind(feat);
        for (int i = 0; i < NUM_BRANCHES; ++i)
        {
            if (branches[i].entry_stairs == feat)
            {
                branch = branches[i].id;
                break;
            }
            if (branches[i].exit_stairs == feat)
            {
                branch = branches[i].parent_branch;
                break;
            }
        }
        return *ri == you.pos() ? 2 : 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// rectangle_iterator

rectangle_iterator::rectangle_iterator(const coord_def& corner1, const coord_def& corner2)
{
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
    bottom_right.set(GXM - 1 - x_border, GYM - 1 - y_border);
    current = top_left;
}

rectangle_iterator::operator bool() const
{
    return current.y <= bottom_right.y;
}

coord_def rectangle_iterator::operator*() const
{
    return current;
}

const coord_def* rectangle_iterator::operator->() const
{
    return &current;
}

rectangle_iterator& rectangle_iterator::operator++()
{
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

// ---------------------------------------------------------------------------
// radius_iterator

radius_iterator::radius_iterator(const coord_def& centre_in, int radius_in, bool roguelike,
                                 bool need_los, bool no_centre, const env_show_grid* los)
    : centre(centre_in), radius(radius_in), roguelike_metric(roguelike), require_los(need_los),
      exclude_centre(no_centre), los_grid(los), is_done(false)
{
    reset();
}

void radius_iterator::reset()
{
    is_done = false;
    current.set(centre.x - radius, centre.y - radius);
    if (!on_valid_square())
        ++(*this);
}

bool radius_iterator::on_valid_square() const
{
    if (!in_bounds(current))
        return false;
    if (!roguelike_metric && distance_squared(current, centre) > radius * radius)
        return false;
    if (require_los)
    {
        if (los_grid)
        {
            if (!grid_sees_cell(*los_grid, centre, current))
                return false;
        }
        else if (!player_sees_cell(current))
            return false;
    }
    if (exclude_centre && current == centre)
        return false;
    return true;
}

void radius_iterator::step()
{
    const int min_x = centre.x - radius > X_BOUND_1 ? centre.x - radius : X_BOUND_1;
    const int max_x = centre.x + radius < X_BOUND_2 ? centre.x + radius : X_BOUND_2;
    const int max_y = centre.y + radius < Y_BOUND_2 ? centre.y + radius : Y_BOUND_2;

    if (current.x + 1 > max_x)
    {
        current.x = min_x;
        current.y++;
        if (current.y > max_y)
            is_done = true;
    }
    else
        current.x++;
}

void radius_iterator::step_back()
{
    const int min_x = centre.x - radius > X_BOUND_1 ? centre.x - radius : X_BOUND_1;
    const int max_x = centre.x + radius < X_BOUND_2 ? centre.x + radius : X_BOUND_2;
    const int min_y = centre.y - radius > Y_BOUND_1 ? centre.y - radius : Y_BOUND_1;

    if (current.x - 1 < min_x)
    {
        current.x = max_x;
        current.y--;
        if (current.y < min_y)
            is_done = true;
    }
    else
        current.x--;
}

coord_def radius_iterator::operator*() const
{
    return current;
}

const coord_def* radius_iterator::operator->() const
{
    return &current;
}

radius_iterator& radius_iterator::operator++()
{
    do
        step();
    while (!is_done && !on_valid_square());
    return *this;
}

radius_iterator& radius_iterator::operator--()
{
    do
        step_back();
    while (!is_done && !on_valid_square());
    return *this;
}

radius_iterator radius_iterator::operator++(int)
{
    const radius_iterator copy = *this;
    ++(*this);
    return copy;
}

radius_iterator radius_iterator::operator--(int)
{
    const radius_iterator copy = *this;
    --(*this);
    return copy;
}

// ---------------------------------------------------------------------------
// item_stack_iter

item_stack_iter::item_stack_iter(int start_link) : cur_link(start_link)
{
    next_link = cur_link == NON_ITEM ? NON_ITEM : mitm[cur_link].link;
}

item_stack_iter::item_stack_iter(const coord_def& square) : item_stack_iter(igrd(square))
{
}

item_stack_iter::operator bool() const
{
    return cur_link != NON_ITEM;
}

item_record& item_stack_iter::operator*() const
{
    ASSERT(cur_link != NON_ITEM);
    return mitm[cur_link];
}

item_record* item_stack_iter::operator->() const
{
    ASSERT(cur_link != NON_ITEM);
    return &mitm[cur_link];
}

int item_stack_iter::link() const
{
    return cur_link;
}

item_stack_iter& item_stack_iter::operator++()
{
    cur_link = next_link;
    if (cur_link != NON_ITEM)
        next_link = mitm[cur_link].link;
    return *this;
}

item_stack_iter item_stack_iter::operator++(int)
{
    const item_stack_iter copy = *this;
    ++(*this);
    return copy;
}

char index_to_letter(int index)
{
    return static_cast<char>(index <= 25 ? index + 'a' : index + 'A' - 26);
}

int letter_to_index(int letter)
{
    if (letter >= 'a' && letter <= 'z')
        return letter - 'a';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A' + 26;
    return letter;
}
