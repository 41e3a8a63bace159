#include "magic/spl-util.h"

void spell_miscast(actor*, int, int, int, const std::string&, int, int, const std::string&, bool)
{
    // Interim: see the header.
}
