#include "frontend/tilereg-doll.h"

#include "foundation/version.h"
#include "frontend/tiledoll.h"

REVISION("$Rev: 10521 $");

// Interim: see the header.
bool read_dolls_file(const char*, doll_record[], int, doll_mode& mode, int&)
{
    mode = DOLL_MODE_EQUIP;
    return false;
}
