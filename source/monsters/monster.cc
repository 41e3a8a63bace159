#include "monsters/monster.h"

bool invalid_monster(const monsters* mon)
{
    // Interim: see the header.
    return mon == nullptr;
}
