// Xom's acts on monsters and on the stairs around the player: summons for
// or against the player, confusing, polymorphing and swapping monsters, the
// chaos upgrade of a monster's weapon, and repelling staircases. Xom's
// choosers (xom_acts.h) call them; each answers whether it happened.
#pragma once

// Interim: the acts below are still to come; each does nothing and answers
// false, so Xom's choosers pick among the acts that exist.
bool xom_confuse_monsters(int severity);
bool xom_single_summon(int severity);
bool xom_multiple_summons(int severity);
bool xom_major_summon(int severity);
bool xom_polymorph_monster(bool helpful);
bool xom_swap_monsters(int severity);
bool xom_chaos_upgrade();
bool xom_repel_stairs();
bool xom_hostile_monsters(int severity);
