// The map coordinate, passed and stored by value everywhere.
#pragma once

struct coord_def
{
    int x;
    int y;

    constexpr coord_def(int x_in = 0, int y_in = 0) : x(x_in), y(y_in) {}

    void set(int xi, int yi)
    {
        x = xi;
        y = yi;
    }
    void reset() { set(0, 0); }

    bool origin() const { return x == 0 && y == 0; }
    int abs() const { return x * x + y * y; }

    constexpr bool operator==(const coord_def& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const coord_def& o) const { return !(*this == o); }
    // A strict ordering (y, then x) so that coordinates can key maps and sets.
    constexpr bool operator<(const coord_def& o) const { return y < o.y || (y == o.y && x < o.x); }

    coord_def& operator+=(const coord_def& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    coord_def& operator-=(const coord_def& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    coord_def& operator*=(int m)
    {
        x *= m;
        y *= m;
        return *this;
    }
    constexpr coord_def operator+(const coord_def& o) const { return coord_def(x + o.x, y + o.y); }
    constexpr coord_def operator-(const coord_def& o) const { return coord_def(x - o.x, y - o.y); }
    constexpr coord_def operator-() const { return coord_def(-x, -y); }
    constexpr coord_def operator*(int m) const { return coord_def(x * m, y * m); }
};

// The eight one-step offsets clockwise from north (y grows downwards); run
// directions 0 to 7 index it.
inline constexpr coord_def compass_directions[8] = {
    coord_def(0, -1), coord_def(1, -1), coord_def(1, 0),  coord_def(1, 1),
    coord_def(0, 1),  coord_def(-1, 1), coord_def(-1, 0), coord_def(-1, -1)};
