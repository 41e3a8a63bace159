#include "foundation/state.h"

run_state yorel_state;
