// The monster's choice among its six spell slots on its turn, and handing
// the chosen spell to the caster.
// Used by monster_rules/mon_abilities, monster_rules/mon_item_use and monster_rules/mon_turn.
#pragma once

struct beam;
struct monsters;

// The monster's spell choice on its turn; true when it cast (the energy of
// a spell paid).
bool monster_choose_spell(monsters& mon, beam& pbolt);
// A fleeing monster that strikes back is told it is cornered.
void fleeing_monster_cornered(monsters& mon);

// The monster's foe is another monster, or (outside the arena) it stands in
// the player's sight and, when peaceful, a dangerous monster is in view.
bool monster_has_enemies_around(const monsters& mon);
