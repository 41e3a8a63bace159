// Small monster services that the monster turn, death, polymorph, spells,
// combat, the menus and the tile choice share: a monster's index and its
// removal, healing and regeneration, wound levels and their texts, the fixed
// type sets, the item a mimic pretends to be, dropping a monster's
// inventory, summoned monsters vanishing and the death event. The choice of
// foes, monsters and missiles is in mon_choice.h.
#pragma once

#include <string>

#include "monsters/monster_queries.h" // mimic_item

struct item_record;
struct monsters;

// The monster's slot in menv: its distance from the array start in records.
// NON_MONSTER for a record outside the array.
int monster_index(const monsters* mon);
// The monster may stand on the feature.
bool monster_habitat_okay(const monsters& mon, int feature);
// Undead, nonliving and plant types: "damaged" and "destroyed" where living
// ones are "wounded" and "dead".
bool monster_type_is_lifeless(int type);
// The player's cell or the monster's lies in a sanctuary: the monster then
// keeps its spells, abilities and missiles to itself.
bool monster_sanctuary_blocks(const monsters& mon);
// The default filter of the random monster choice: every monster.
bool any_monster(const monsters& mon);

// Heals the monster by amount; with raise_max, healing past the maximum may
// raise it by one. False for statues, amounts below 1, a monster already at
// its maximum (without raise_max), and a raise that did not happen.
bool monster_heal(monsters& mon, int amount, bool raise_max = false);
// The x of an x-in-25 chance per turn that the monster regains a hit point.
int monster_regen_chance(const monsters& mon);

// Appends the wound words ("lightly wounded", "almost destroyed" ...) to text
// and sets level from the hit points against the maximum: 0 unhurt to 5
// almost dead.
void monster_wound_level(const monsters& mon, std::string& text, int& level);

// "The goblin is lightly wounded." on the monster_damage channel with the
// wound level as parameter; nothing for a dead or unhurt monster or a type
// of set 2.
void monster_wound_message(const monsters& mon);
// The same text (" is lightly wounded.") returned; empty in the same cases.
std::string monster_wound_description(const monsters& mon);

// A monster held in a net is freed: the net at its cell stops holding and
// the held enchantment goes quietly.
void monster_release_net(monsters& mon);

// A weapon's damage and its damage enchantment together, the measure by
// which monsters compare weapons.
int weapon_damage_rating(const item_record& weapon);
// Drops what the monster carries onto its cell, slot 9 down to 0: in deep
// liquid, and summoned items everywhere, are destroyed; a friendly
// monster's items are marked as dropped by an ally; mark_origin records the
// monster as their origin. A loss in the liquid is heard.
void drop_monster_inventory(monsters& mon, bool mark_origin);
// A summoned monster (with force, or a chaos spawn) vanishes with its
// phrase and, for smoke or chaos, a short cloud on its cell; with corpse,
// the corpse vanishes instead, and a type without corpse does nothing.
void summoned_monster_vanishes(monsters& mon, bool corpse, bool quiet, bool force);
// The level hears of the death (unless banished), and the royal jelly's
// death turns the stone walls of the Slime Pits' last level clear.
void monster_death_event(monsters& mon, int kill_type, int killer_index, bool quiet);
// The Slime Pits' walls lose their colour: the no-teleport-control flag is
// lifted, stone and clear stone walls become clear rock walls; loudly, the
// player hears or sees it. Always true (run as a level callback).
bool clear_stone_walls(bool quiet);
bool clear_stone_walls_quietly();
bool clear_stone_walls_loudly();
// The player's god takes the soul of a monster dying in the player's view
// under the soul-ripe enchantment; true when it did.
bool deroverided_reaps_soul(monsters& mon, int kill_type);

// The phrase with which a summoned creature or item vanishes, its verb
// ending filled in ("disappears in a puff of smoke" for one, "disappear
// ..." for several): shadows for Shadow Creatures, primal chaos for chaos
// summons, chaos spawn and now and then Xom's creatures, sparkling lights
// for holy creatures and the gifts of the good gods. `mon` may be null.
std::string summoned_vanish_verb(const monsters* mon, bool plural = false);
// The words for a summoned item (which must carry the summoned flag)
// vanishing; mon is its holder, or null; plural for a stack of more than
// one.
std::string summoned_item_vanish_verb(const monsters* mon, const item_record& item);
// The same with the holder's index (NON_MONSTER for none).
std::string summoned_item_vanish_verb(int mon_index, const item_record& item);

struct coord_def;
