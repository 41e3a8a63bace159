// The second file of the draw-order check's fixture: a static function of
// the same name as one in fixture.cc that draws, which here does not, a
// function declared there that is defined here without drawing, a call
// binding a parameter of a function defined there, and a table called there.
int random2(int max);

static int drop(int n) { return n - 1; }
// Bound here to a function that draws, though it is defined there.
static int roll(int n) { return random2(n); }
int through_pointer_far(int (*f)(int));
int bind_far() { return through_pointer_far(roll); }
// A table called there, filled here with a function that draws.
int (*far_table[1])(int) = {roll};
int steady() { return drop(3); }

int others(int cells)
{
    int sum = drop(cells) + random2(cells);
    sum += steady() * random2(2);
    sum += drop(2) + drop(3) + random2(4);
    sum += random2(cells) + random2(2); // unordered
    return sum;
}
