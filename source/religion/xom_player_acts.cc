#include "religion/xom_player_acts.h"

#include "foundation/version.h"

REVISION("$Rev: 10473 $");

// Interim: see the header for each of these.
bool xom_cast_spell(int, int) { return false; }
bool xom_choose_gift(int) { return false; }
bool xom_give_mutations(bool) { return false; }
bool xom_confuse_player(int) { return false; }
bool xom_draining_or_torment(int) { return false; }
bool xom_divine_lightning() { return false; }

void xom_death_handling(int, int, int, int, const FixedVector<unsigned char, NUM_MUTATIONS>&)
{
    // Interim: see the header.
}
