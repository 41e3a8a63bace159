// Reaches up into the layer above: the check must name this line.
#pragma once

#include "high/upper.h"
