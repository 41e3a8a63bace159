#include "religion/xom_monster_acts.h"

#include "foundation/version.h"

REVISION("$Rev: 10474 $");

// Interim: see the header for each of these.
bool xom_confuse_monsters(int) { return false; }
bool xom_single_summon(int) { return false; }
bool xom_multiple_summons(int) { return false; }
bool xom_major_summon(int) { return false; }
bool xom_polymorph_monster(bool) { return false; }
bool xom_swap_monsters(int) { return false; }
bool xom_chaos_upgrade() { return false; }
bool xom_repel_stairs() { return false; }
bool xom_hostile_monsters(int) { return false; }
