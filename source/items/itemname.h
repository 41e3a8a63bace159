// Item names at every description level. The description levels themselves
// (shared with monster, trap and feature names) are in the string utilities.
#pragma once

#include "foundation/string_utils.h"

// Interim: item naming itself is still to come.
