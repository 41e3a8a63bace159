#include "low/shapes.h"

shape::~shape() = default;
square::~square() = default;

// A square known by its type: both calls bind to square's own functions.
int lower_measure()
{
    square s;
    return s.area() + s.perimeter();
}
