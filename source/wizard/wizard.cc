#include "wizard/wizard.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10535 $");

void wizard_command_dispatch(int key, bool silent_fail)
{
    // Interim: see the header.
    note_interim_call("wizard_command_dispatch(" + std::to_string(key) + ","
                      + std::to_string(silent_fail) + ")");
}
