// Raising the dead: the first suitable corpse of a cell, or every corpse
// around an actor, rises as a zombie or skeleton of the given behaviour, and
// takes up the items it carried in life that still lie above its corpse.
// Spells, abilities, chaos effects, harmful artefacts and monster spells
// share it.
#pragma once

struct coord_def;
class actor;

// Raises the first corpse of the cell (only skeletons when asked): -1 when
// the cell holds no qualifying corpse, 1 when one was (or, without `actual`,
// could be) raised, else 0. `monster_index_out` (may be null) receives the
// new monster's index or -1. Nothing rises in a sanctuary.
int raise_corpses_at(const coord_def& pos, bool skeletons_only, int behaviour, int foe, int god,
                     bool actual, bool quiet, int* monster_index_out);
// Raises the corpses in sight within 6 cells of the actor; the number of
// cells where one rose (or could rise).
int raise_corpses_around(actor* caster, int behaviour, int foe, int god, bool actual);
// The raised monster picks up its own items lying above its corpse, without
// spending time.
void equip_raised_undead(const coord_def& pos, int corpse_item, int monster, int living_type);
