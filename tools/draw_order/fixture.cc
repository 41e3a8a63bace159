// The shapes the draw-order check must find (lines ending "// unordered")
// and the ordered shapes it must let pass. check-draw-order.sh runs the
// query over this file first and fails when the two disagree.
#include <algorithm>

int random2(int max);
int random2avg(int max, int rolls);
int random_range(int low, int high);
bool coinflip();
bool one_chance_in(int n);
bool x_in_y_chance(int x, int y);
int roll_dice(int num, int size);
int random_smoke_type();
struct dice_def
{
    int roll() const;
};
struct coord_def
{
    coord_def(int x_, int y_) : x(x_), y(y_) {}
    int x, y;
};
coord_def operator+(const coord_def& a, const coord_def& b);
void two(int a, int b);
void three(int a, int b, int c);

namespace game
{
int random_level_colour();
}

int shapes(int cells, const dice_def& dice, coord_def here)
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

    // Ordered: one draw, braced lists, sequencing operators, separate
    // statements.
    sum += random2(5) + 4;
    sum += coinflip() && one_chance_in(3);
    sum += coinflip() ? random2(3) : random2(4);
    const coord_def braced{random2(3), random2(4)};
    const int a = random2(5);
    const int b = random2(6);
    sum += a + b + random_smoke_type() + at.x + moved.x + near.x + braced.x;
    sum <<= random2(2);
    return sum;
}
