// The shapes the draw-order check must find (lines ending "// unordered")
// and the ordered shapes it must let pass. check-draw-order.sh runs the
// check over this file and fixture_other.cc first and fails when the two
// disagree.
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

// The generator, and functions that reach it.
unsigned random_u32();
int random2(int max) { return static_cast<int>(random_u32() % static_cast<unsigned>(max)); }
int random2avg(int max, int rolls) { return (random2(max) + rolls) / rolls; }
int random_range(int low, int high) { return low + random2(high - low + 1); }
bool coinflip() { return random2(2) == 0; }
bool one_chance_in(int n) { return random2(n) == 0; }
bool x_in_y_chance(int x, int y) { return random2(y) < x; }
int roll_dice(int num, int size) { return num + random2(num * size); }
int random_smoke_type();
struct dice_def
{
    int roll() const { return roll_dice(1, 6); }
};
struct coord_def
{
    coord_def(int x_, int y_) : x(x_), y(y_) {}
    int x, y;
};
coord_def operator+(const coord_def& a, const coord_def& b);
void two(int a, int b);
void three(int a, int b, int c);
void ten(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j);

namespace game
{
int random_level_colour() { return random2(16); }
}

// A helper of another name that draws, one that draws two calls deep, a
// functor, a class whose roll() draws and one whose roll() does not.
static int pick_direction() { return random2(8); }
int rounded(int value) { return value / 10 + (random2(10) < value % 10); }
int duration_of(int speed) { return rounded(100 * 10 / speed); }
struct chooser
{
    int operator()(int n) const { return random2(n); }
};
struct deck
{
    int roll() const { return random2(52); }
};
struct fixed_die
{
    int roll() const { return 4; }
};
struct base_roll
{
    virtual int value() const { return 1; }
    virtual ~base_roll() = default;
};
struct drawn_roll : base_roll
{
    int value() const override { return random2(6); }
};
static int drop(int n) { return random2(n); }
// The way out of the program draws, but a draw there changes no game that
// goes on: a check that may end the program does not draw.
[[noreturn]] void fail()
{
    random2(2);
    throw 0;
}
// A roll on a saved and restored generator leaves the sequence as it was.
void save_rng_state();
void restore_rng_state();
int sealed_roll()
{
    save_rng_state();
    const int n = random2(6);
    restore_rng_state();
    return n;
}
int checked(int n)
{
    if (n < 0)
        fail();
    return n;
}
int steady();
int plain(int n) { return n * 2; }

// A function handed in through a parameter runs where the callee calls it:
// each call binds the parameter to what it passes, a function, a lambda,
// a local holder or a parameter of its own; a parameter bound only to
// functions that do not draw is no draw.
static int through_pointer(int (*f)(int)) { return f(3) + random2(3); } // unordered
template <class F> int through_template(F f) { return f(3) + random2(3); } // unordered
template <class F> int through_reference(const F& f) { return 2 * f(2) - random2(2); } // unordered
template <class F> int handed_on(F&& f) { return f(4) * random2(4); } // unordered
template <class F> int hands_on(F f) { return handed_on(f); }
int through_function(const std::function<int(int)>& f) { return f(1) < random2(2); } // unordered
int through_pointer_far(int (*f)(int)); // called from fixture_other.cc
int through_pointer_far(int (*f)(int)) { return f(5) + random2(5); } // unordered
static int through_plain(int (*f)(int)) { return f(3) + random2(3); }
template <class F> int through_plain_template(F f) { return f(3) + random2(3); }
const auto through_lambda = [](auto f) { return f(6) + random2(6); }; // unordered
// In a template, a call its parameters leave open runs any function of the
// name it sees.
template <class T> int open_calls(T n) { return random2(n) + random2(n + 1); } // unordered
int bind_parameters()
{
    int sum = through_pointer(drop);
    sum += through_template(drop);
    const auto jitter = [](int n) { return random2(n) - 1; };
    sum += through_reference(jitter);
    sum += hands_on(drop);
    sum += through_function(drop);
    sum += through_plain(plain);
    sum += through_plain_template(plain);
    sum += through_plain_template([](int n) { return n; });
    sum += through_lambda(drop);
    sum += open_calls(3);
    return sum;
}

// A function handed over in other ways runs where it is called: as a
// template's argument (a function or a function object's type), as a
// function object, through std::bind, as a default argument a call leaves
// out, through a field, or from a table. Each look-alike hands over only
// functions that do not draw, or gives the argument itself.
template <int (*F)(int)> int through_template_argument() { return F(3) + random2(3); } // unordered
template <int (*F)(int)> int through_plain_template_argument() { return F(3) + random2(3); }
template <int (*F)(int)> int through_table_argument() { return F(4) + random2(4); } // unordered
template <int (*F)(int)> int through_plain_table_argument() { return F(4) + random2(4); }
static int (*const argument_table[])() = {through_table_argument<drop>,
                                          through_plain_table_argument<plain>};
template <int (*F)(int)> struct argument_holder
{
    int run() const { return F(2) + random2(2); } // unordered
};
template <int (*F)(int)> struct plain_argument_holder
{
    int run() const { return F(2) + random2(2); }
};
template <class F> int through_object(F f) { return f(2) + random2(2); } // unordered
template <class F> int through_plain_object(F f) { return f(2) + random2(2); }
template <class F> int through_named_object(const F& f) { return f(2) + random2(2); } // unordered
template <class F> int through_plain_named_object(const F& f) { return f(2) + random2(2); }
template <class P> int through_object_type() { return P()(3) + random2(3); } // unordered
template <class P> int through_plain_object_type() { return P()(3) + random2(3); }
struct steady_chooser
{
    int operator()(int n) const { return n; }
};
int with_drawn_default(int n = random2(5));
int with_plain_default(int n = 5);
struct picker
{
    int (*pick)(int);
};
struct plain_picker
{
    int (*pick)(int);
};
struct assigned_picker
{
    int (*pick)(int) = nullptr;
};
struct defaulted_picker
{
    int (*pick)(int) = drop;
};
struct plain_defaulted_picker
{
    int (*pick)(int) = plain;
};
struct kept_picker
{
    explicit kept_picker(std::function<int(int)> f) : pick(std::move(f)) {}
    std::function<int(int)> pick;
};
struct plain_kept_picker
{
    explicit plain_kept_picker(std::function<int(int)> f) : pick(std::move(f)) {}
    std::function<int(int)> pick;
};
struct function_picker
{
    std::function<int(int)> pick;
};
struct plain_function_picker
{
    std::function<int(int)> pick;
};
static int (*const pick_table[])(int) = {plain, drop};
extern int (*far_table[1])(int); // filled in fixture_other.cc
static int (*const plain_pick_table[])(int) = {plain};
struct named_roll
{
    const char* name;
    int (*roll)(int);
};
struct plain_named_roll
{
    const char* name;
    int (*roll)(int);
};
static const named_roll named_rolls[] = {{"plain", plain}, {"drop", drop}};
static const plain_named_roll plain_named_rolls[] = {{"plain", plain}};
int hand_over(int i)
{
    int sum = through_template_argument<drop>();
    sum += through_plain_template_argument<plain>();
    sum += argument_table[i]();
    sum += argument_holder<drop>().run();
    sum += plain_argument_holder<plain>().run();
    sum += through_object(chooser());
    sum += through_plain_object(steady_chooser());
    const chooser named;
    const steady_chooser plain_named;
    sum += through_named_object(named);
    sum += through_plain_named_object(plain_named);
    sum += through_object_type<chooser>();
    sum += through_plain_object_type<steady_chooser>();
    const auto bound = std::bind(drop, 3);
    const auto plain_bound = std::bind(plain, 3);
    sum += bound() + random2(3); // unordered
    sum += plain_bound() + random2(3);
    sum += with_drawn_default() + random2(4); // unordered
    two(with_drawn_default(), random2(4));    // unordered
    sum += with_drawn_default(2) + random2(4);
    sum += with_plain_default() + random2(4);
    const picker p{drop};
    const plain_picker q{plain};
    sum += p.pick(3) + random2(3); // unordered
    sum += q.pick(3) + random2(3);
    assigned_picker assigned;
    assigned.pick = drop;
    sum += assigned.pick(3) + random2(3); // unordered
    const defaulted_picker defaulted;
    const plain_defaulted_picker plain_defaulted;
    sum += defaulted.pick(3) + random2(3); // unordered
    sum += plain_defaulted.pick(3) + random2(3);
    function_picker later;
    plain_function_picker plain_later;
    later.pick = drop;
    plain_later.pick = plain;
    sum += later.pick(2) + random2(2); // unordered
    sum += plain_later.pick(2) + random2(2);
    const kept_picker kept(drop);
    const plain_kept_picker plain_kept(plain);
    sum += kept.pick(2) + random2(2); // unordered
    sum += plain_kept.pick(2) + random2(2);
    sum += pick_table[i](3) + random2(3); // unordered
    sum += plain_pick_table[i](3) + random2(3);
    sum += far_table[i](3) + random2(3); // unordered
    sum += named_rolls[i].roll(3) + random2(3); // unordered
    sum += plain_named_rolls[i].roll(3) + random2(3);
    return sum;
}

int shapes(int cells, const dice_def& dice, coord_def here, const deck& cards,
           const fixed_die& die, const base_roll& any)
{
    int sum = 0;
    sum += std::min(9, random2avg(9, 2) + random2(cells) / 10); // unordered
    sum += random2(5) + random2(6) + 4;                          // unordered
    sum += random2(100) + random2(101) < cells;                  // unordered
    sum += random2(cells) >= random2avg(cells, 2);               // unordered
    sum += dice.roll() - random2(cells);                         // unordered
    sum += (coinflip() ? 1 : 0) + (one_chance_in(3) ? 1 : 0);    // unordered
    sum += random2(3) * game::random_level_colour();             // unordered
    two(random2(3), roll_dice(2, 4));                            // unordered
    three(1, 2 + random2(4), x_in_y_chance(random2(3), 5));      // unordered
    const coord_def at(random_range(-2, 2), random_range(-2, 2)); // unordered
    const coord_def moved = here + coord_def(random2(13) - 6, random2(13) - 6); // unordered
    const coord_def near = here + coord_def(random2(3), 1) + coord_def(1, random2(3)); // unordered

    // Draws through functions of other names.
    const chooser choose;
    auto jitter = [] { return random2(3) - 1; };
    std::function<int()> later = [] { return random2(7); };
    int (*hook)(int) = drop;
    sum += pick_direction() + random2(4);                      // unordered
    sum += random_range(1, 5) * duration_of(cells);            // unordered
    sum += choose(4) < random2(4);                              // unordered
    sum += jitter() + jitter();                                 // unordered
    sum += later() - random2(2);                                // unordered
    sum += cards.roll() + random2(3);                           // unordered
    sum += hook(3) + random2(3);                                // unordered
    sum += any.value() + random2(3);                            // unordered
    ten(0, 0, 0, 0, 0, 0, 0, 0, random2(2), random2(3));        // unordered
    std::string text = std::to_string(random2(3)) + std::to_string(random2(4)); // unordered
    sum += std::count_if(&cells, &cells + 1, [](int) { return coinflip(); }) + random2(2); // unordered

    // Ordered: one draw, braced lists, sequencing operators, separate
    // statements, functions that do not draw, sums marked as giving the
    // same result in either order.
    sum += random2(5) + 4;
    sum += coinflip() && one_chance_in(3);
    sum += coinflip() ? random2(3) : random2(4);
    const coord_def braced{random2(3), random2(4)};
    const int a = random2(5);
    const int b = random2(6);
    sum += a + b + random_smoke_type() + at.x + moved.x + near.x + braced.x;
    sum <<= random2(2);
    sum += die.roll() + random2(3);
    sum += steady() + plain(random2(3));
    sum += checked(cells) + random2(3);
    sum += sealed_roll() + random2(3);
    sum += jitter() + jitter(); // draws in either order
    auto made = [] { return random2(3) + random2(3); }; // draws in either order
    sum += made();
    std::ostringstream words;
    words << random2(3) << " " << random2(4);
    text = std::to_string(random2(5));
    text += std::to_string(random2(6));
    // draws in either order: two rolls of one kind, added
    sum += random2(4)
           + random2(4);
    return sum;
}
