// What the layer above defines for the record below.
#include "low/shapes.h"

int square::area() const
{
    return side * side;
}

int square::perimeter() const
{
    return 4 * side;
}

int higher_measure();
int higher_measure()
{
    return lower_measure();
}
