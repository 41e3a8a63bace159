// The wizard commands on the monsters of the level: creating, listing,
// dismissing and spawning them, and the monster-name prompt other wizard
// commands share.
#pragma once

struct monsters;

// Asks for a species or request number and places it near the player.
void wizard_create_monster_by_number();
// Asks for a monster specification (a level map's monster text, else the
// species a partial name finds) and places it beside the player; a player
// ghost asks for its species and job.
void wizard_create_monster_by_name();
// Changes the level's spawn rate, or spawns a burst of wandering monsters.
void wizard_spawn_monsters();
// Dismisses the monsters whose plain names match a typed pattern (all of
// them for an empty one, or with `all`); "keepitem" in the pattern leaves
// their items on the floor.
void wizard_dismiss_monsters(bool all);
// Lists the level's live monsters in groups with their experience value.
void wizard_list_monsters();
// Reads a monster name; its species type by partial match, -1 when
// cancelled or empty.
int prompt_monster_type_by_name();
// Marks the monster's items that nobody has a claim on as summoned, so that
// they vanish with it.
void mark_monster_items_summoned(monsters& mon);
