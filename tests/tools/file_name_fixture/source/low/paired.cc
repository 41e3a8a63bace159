/*
 * Defines the one function that low/paired.h declares, returning a constant.
 */
#include "low/paired.h"

int paired() { return 2; }
