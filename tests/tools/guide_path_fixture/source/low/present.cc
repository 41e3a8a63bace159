// The fixture's source.
#include "low/present.h"

int present() { return former(); }
const char* const module_name = "rope";
