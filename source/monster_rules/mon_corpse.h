// Corpses of dead monsters and the curses mummies lay as they die. Used by
// monster death and by the chaos aftermath (which works out the corpse a
// monster would leave); curse_an_item also serves cards and miscasts.
#pragma once

struct monsters;
struct item_record;

// Fills `corpse` with the body the monster would leave and returns its
// corpse class (a monster type), or -1 for no corpse: a summoned, banished
// or departing monster, or a weightless class unless allowed. Nothing is
// placed.
int build_monster_corpse(const monsters& mon, item_record& corpse, bool allow_weightless);

// Leaves the monster's corpse on its cell on a coin flip (always when
// forced or for a zombified kind); lost in lava and deep water. The
// corpse's item index, or -1.
int monster_leave_corpse(const monsters& mon, bool silent, bool force = false);

// Curses one random eligible item of the pack, or (with decay_potions)
// turns potions into potions of decay. True when something happened.
bool curse_an_item(bool decay_potions, bool quiet);

// A dying mummy's curse on its killer, by the mummy's strength.
void mummy_death_curse(const monsters& mon, int killer, int killer_index);
