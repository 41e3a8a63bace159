#include "frontend/doll_editor.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10534 $");

void doll_editor() { note_interim_call("doll_editor()"); }
