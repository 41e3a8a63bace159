#include "frontend/tilemcache.h"

#include "foundation/version.h"

REVISION("$Rev: 9615 $");

void mcache_assign(uint32_t& word, uint32_t new_word)
{
    word = new_word; // Interim: see the header.
}

unsigned int mcache_create_for_monster(const monsters&)
{
    return 0; // Interim: see the header.
}

void mcache_release_unreferenced()
{
    // Interim: see the header.
}
