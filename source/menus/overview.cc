#include "menus/overview.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10528 $");

void show_character_overview() { note_interim_call("show_character_overview()"); }
