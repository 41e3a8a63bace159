#include "records/chardump.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10533 $");

bool write_character_dump(const std::string& name, bool full_dump, const char* screenshot)
{
    // Interim: see the header.
    note_interim_call("write_character_dump(" + name + "," + std::to_string(full_dump) + ","
                      + (screenshot ? "text" : "null") + ")");
    return false;
}
