// The second file of the draw-order check's fixture: a static function of
// the same name as one in fixture.cc that draws, which here does not, and a
// function declared there that is defined here without drawing.
int random2(int max);

static int drop(int n) { return n - 1; }
int steady() { return drop(3); }

int others(int cells)
{
    int sum = drop(cells) + random2(cells);
    sum += steady() * random2(2);
    sum += drop(2) + drop(3) + random2(4);
    sum += random2(cells) + random2(2); // unordered
    return sum;
}
