// The layer above may include the one below.
#pragma once

#include "low/lower.h"
