#include "config/macro.h"

int mouse_mode = MOUSE_PASSIVE;
