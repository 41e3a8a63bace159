#include "world/env.h"

level_environment env;
