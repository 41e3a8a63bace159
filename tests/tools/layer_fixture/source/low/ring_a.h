// With ring_b.h and ring_c.h, a circle of headers: the check must name it.
#pragma once

#include "low/ring_b.h"
