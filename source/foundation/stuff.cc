#include "foundation/stuff.h"

#include <cstdarg>
#include <ctime>
#include <random>
#include <vector>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yes_no_prompt.h"
#include "items/item_record.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "view/feature_display.h"
#include "view/viewport.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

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

void seed_random_from_clock() { seed_random(static_cast<uint32_t>(time(nullptr))); }

uint32_t random_u32() { return static_cast<uint32_t>(generator()); }

void save_rng_state() { saved_states.push_back(generator); }

void restore_rng_state()
{
    if (saved_states.empty())
        return;
    generator = saved_states.back();
    saved_states.pop_back();
}

int saved_rng_state_depth() { return static_cast<int>(saved_states.size()); }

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

bool one_chance_in(int a_million) { return random2(a_million) == 0; }

bool coinflip() { return random2(2) != 0; }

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

int dice_def::roll() const { return roll_dice(num, size); }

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
    const int rem = a % b;
    // The draw is made whether or not it can matter.
    const bool round_up = random2(b) < rem;
    return a / b + (round_up ? 1 : 0);
}

int divide_round_up(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }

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

bool is_adjacent(const coord_def& a, const coord_def& b) { return grid_distance(a, b) < 2; }

bool square_silenced(const coord_def& p)
{
    return you.duration[DUR_SILENCE] != 0 && distance_squared(p, you.pos()) <= 37;
}

bool can_hear_at(const coord_def& p) { return !square_silenced(p) && !square_silenced(you.pos()); }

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

rectangle_iterator::operator bool() const { return current.y <= bottom_right.y; }

coord_def rectangle_iterator::operator*() const { return current; }

const coord_def* rectangle_iterator::operator->() const { return &current; }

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

coord_def radius_iterator::operator*() const { return current; }

const coord_def* radius_iterator::operator->() const { return &current; }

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

item_stack_iter::item_stack_iter(const coord_def& square) : item_stack_iter(igrd(square)) {}

item_stack_iter::operator bool() const { return cur_link != NON_ITEM; }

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

int item_stack_iter::link() const { return cur_link; }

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

// ---------------------------------------------------------------------------
// Utility routines and prompts

void stock_message(int id)
{
    switch (id)
    {
    case STOCK_SOMETHING_APPEARS:
        mpr(make_stringf("Something appears %s!",
                         you.species == SP_NAGA || you.mutations[MUT_HOOVES] ? "before you"
                                                                             : "at your feet"));
        break;
    case STOCK_NOTHING_HAPPENS:
        mpr("Nothing appears to happen.");
        break;
    case STOCK_YOU_RESIST:
        mpr("You resist.");
        tutorial_hint(TEV_RESISTED);
        break;
    case STOCK_YOU_PARTIALLY_RESIST:
        mpr("You partially resist.");
        break;
    case STOCK_TOO_BERSERK:
        mpr("You are too berserk!");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_PRESENT_FORM:
        mpr("You can't do that in your present form.");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_UNCARRYING:
        mpr("You aren't carrying anything.");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_CANNOT_YET:
        mpr("You can't do that yet.");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_OK_THEN:
        mpr("Okay, then.", MSGCH_PROMPT);
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_UNTHINKING_ACT:
        mpr("Why would you want to do that?");
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_SPELL_FIZZLES:
        mpr("The spell fizzles.");
        break;
    case STOCK_HUH:
        mpr("Huh?", MSGCH_EXAMINE_FILTER);
        yorel_state.stop_cmd_repetition();
        break;
    case STOCK_EMPTY_HANDED:
        mpr("You are now empty-handed.");
        break;
    default:
        break;
    }
}

yes_no_prompt_table yes_no_prompt;

bool yesno(const char* prompt, bool safe, int default_answer, bool clear_after, bool interrupt,
           bool noprompt, const std::map<int, int>* map)
{
    if (!yes_no_prompt.yesno)
        fatal_internal_error("yes_no_prompt.yesno is not filled");
    return yes_no_prompt.yesno(prompt, safe, default_answer, clear_after, interrupt, noprompt, map);
}

int yesnoquit(const char* prompt, bool safe, int default_answer, bool allow_all, bool clear_after,
              char alt_yes, char alt_yes2)
{
    if (!yes_no_prompt.yesnoquit)
        fatal_internal_error("yes_no_prompt.yesnoquit is not filled");
    return yes_no_prompt.yesnoquit(prompt, safe, default_answer, allow_all, clear_after, alt_yes,
                                   alt_yes2);
}

bool yes_confirm(const char* format, ...)
{
    if (!yes_no_prompt.yes_confirm)
        fatal_internal_error("yes_no_prompt.yes_confirm is not filled");
    char buf[200];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    return yes_no_prompt.yes_confirm(buf);
}

int prompt_getch()
{
    if (!yes_no_prompt.prompt_getch)
        fatal_internal_error("yes_no_prompt.prompt_getch is not filled");
    return yes_no_prompt.prompt_getch();
}

std::string make_time_string(long seconds, bool terse)
{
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
    static_assert(std::size(names) == ETC_RANDOM - ETC_FIRE + 1, "one name per element colour");
    if (colour < ETC_FIRE || colour > ETC_RANDOM)
        return "";
    return names[colour - ETC_FIRE];
}

// The first colour whose band r falls below; the last is the rest.
static int banded(int r, std::initializer_list<std::pair<int, int>> bands, int rest)
{
    for (const auto& band : bands)
        if (r < band.first)
            return band.second;
    return rest;
}

int resolve_element_colour(int colour, bool fixed)
{
    if (colour == ETC_FLOOR)
        colour = env.floor_colour;
    else if (colour == ETC_ROCK)
        colour = env.rock_colour;

    if (!is_element_colour(colour))
        return colour;

    const int r = fixed ? 0 : random2(120);
    int ret = BLACK;
    switch (colour & 127)
    {
    case ETC_FIRE:
        ret = banded(r, {{40, RED}, {80, YELLOW}}, LIGHTRED);
        break;
    case ETC_ICE:
        ret = banded(r, {{40, LIGHTBLUE}, {80, BLUE}}, WHITE);
        break;
    case ETC_EARTH:
        ret = banded(r, {{60, BROWN}}, LIGHTRED);
        break;
    case ETC_ELECTRICITY:
        ret = banded(r, {{40, LIGHTCYAN}, {80, LIGHTBLUE}}, CYAN);
        break;
    case ETC_AIR:
        ret = banded(r, {{60, LIGHTGREY}}, WHITE);
        break;
    case ETC_POISON:
        ret = banded(r, {{60, LIGHTGREEN}}, GREEN);
        break;
    case ETC_WATER:
        ret = banded(r, {{60, BLUE}}, CYAN);
        break;
    case ETC_MAGIC:
        ret = banded(r, {{30, LIGHTMAGENTA}, {60, LIGHTBLUE}, {90, MAGENTA}}, BLUE);
        break;
    case ETC_MUTAGENIC:
    case ETC_WARP:
        ret = banded(r, {{60, LIGHTMAGENTA}}, MAGENTA);
        break;
    case ETC_ENCHANT:
        ret = banded(r, {{60, LIGHTBLUE}}, BLUE);
        break;
    case ETC_HEAL:
        ret = banded(r, {{60, LIGHTBLUE}}, YELLOW);
        break;
    case ETC_HOLY:
        ret = banded(r, {{60, YELLOW}}, WHITE);
        break;
    case ETC_DARK:
        ret = banded(r, {{80, DARKGREY}}, LIGHTGREY);
        break;
    case ETC_DEATH:
    case ETC_NECRO:
        ret = banded(r, {{80, DARKGREY}}, MAGENTA);
        break;
    case ETC_UNHOLY:
        ret = banded(r, {{80, DARKGREY}}, RED);
        break;
    case ETC_VIRUVOR:
        ret = banded(r, {{40, LIGHTRED}, {80, LIGHTMAGENTA}}, LIGHTBLUE);
        break;
    case ETC_BEOGH:
        ret = banded(r, {{60, LIGHTRED}}, BROWN);
        break;
    case ETC_CRYSTAL:
        ret = banded(r, {{40, LIGHTGREY}, {80, GREEN}}, LIGHTRED);
        break;
    case ETC_BLOOD:
        ret = banded(r, {{60, RED}}, DARKGREY);
        break;
    case ETC_SMOKE:
        ret = banded(r, {{30, LIGHTGREY}, {60, DARKGREY}, {90, LIGHTBLUE}}, MAGENTA);
        break;
    case ETC_SLIME:
        ret = banded(r, {{40, GREEN}, {80, BROWN}}, LIGHTGREEN);
        break;
    case ETC_JEWEL:
        ret = banded(r,
                     {{12, WHITE},
                      {24, YELLOW},
                      {36, LIGHTMAGENTA},
                      {48, LIGHTRED},
                      {60, LIGHTGREEN},
                      {72, LIGHTBLUE},
                      {84, MAGENTA},
                      {96, RED},
                      {108, GREEN}},
                     BLUE);
        break;
    case ETC_ELVEN:
        ret = banded(r, {{40, LIGHTGREEN}, {80, GREEN}, {100, LIGHTBLUE}}, BLUE);
        break;
    case ETC_DWARVEN:
        ret = banded(r, {{40, BROWN}, {80, LIGHTRED}, {100, LIGHTGREY}}, CYAN);
        break;
    case ETC_ORCISH:
        ret = banded(r, {{40, DARKGREY}, {80, RED}, {100, BROWN}}, MAGENTA);
        break;
    case ETC_GILA:
        ret = banded(r, {{30, LIGHTMAGENTA}, {60, MAGENTA}, {90, YELLOW}, {105, LIGHTRED}}, RED);
        break;
    case ETC_STONE:
        ret = you.level_type == LEVEL_DUNGEON && you.branch == BRANCH_REALM_OF_ZOT
                  ? static_cast<int>(env.rock_colour)
                  : static_cast<int>(LIGHTGREY);
        break;
    case ETC_MIST:
        ret = banded(r, {{100, CYAN}}, BLUE);
        break;
    case ETC_SHIMMER_BLUE:
        ret = choose_weighted(80, BLUE, 20, LIGHTBLUE, 5, CYAN, 0);
        break;
    case ETC_DECAY:
        ret = banded(r, {{60, BROWN}}, GREEN);
        break;
    case ETC_SILVER:
        ret = r >= 90 ? WHITE : LIGHTGREY;
        break;
    case ETC_GOLD:
        ret = banded(r, {{60, YELLOW}}, BROWN);
        break;
    case ETC_IRON:
        ret = banded(r, {{40, CYAN}, {80, LIGHTGREY}}, DARKGREY);
        break;
    case ETC_BONE:
        ret = banded(r, {{90, WHITE}}, LIGHTGREY);
        break;
    case ETC_RANDOM:
        ret = random_plain_colour();
        break;
    default:
        ret = BLACK;
        break;
    }

    ASSERT(!is_element_colour(ret));
    // Black would not show on the black background.
    return ret == BLACK ? GREEN : ret;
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
    for (int step = first_step; step <= last_step && value > step; step += stepping)
        value = step + (value - step) / 2;
    if (ceiling != -1 && value > ceiling)
        return ceiling;
    return value;
}

int skill_with_low_boost(int skill)
{
    const int s = you.skills[skill];
    return s <= 2 ? 2 * s : s + 3;
}

void modify_all_stats(int str, int intel, int dex)
{
    if (str)
    {
        you.stat_str = static_cast<int8_t>(you.stat_str + str);
        you.stat_str_max = static_cast<int8_t>(you.stat_str_max + str);
        you.redraw_str = true;
    }
    if (intel)
    {
        you.stat_int = static_cast<int8_t>(you.stat_int + intel);
        you.stat_int_max = static_cast<int8_t>(you.stat_int_max + intel);
        you.redraw_int = true;
    }
    if (dex)
    {
        you.stat_dex = static_cast<int8_t>(you.stat_dex + dex);
        you.stat_dex_max = static_cast<int8_t>(you.stat_dex_max + dex);
        you.redraw_dex = true;
    }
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
    for (; value; value &= value - 1)
        ++bits;
    return bits;
}
