// Choosing a monster type for a request that asks for any suitable monster:
// a random type that suits a place and a depth (weighted by rarity and by how
// far its own level lies from the depth), the resolution of the random
// request types (arrivals by stairs, the Hall of Blades, portal vault lists,
// random draconians), the level and rarity of a type at a place, the portal
// vault monster list kept in the level properties, and the picks of a random
// demon, holy being or dragon that bands, summons and monster spells use.
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"

struct level_id;
struct mons_spec;

// The classes of demon, lesser to greater; DEMON_RANDOM stands for any of the
// three.
enum demon_class_type
{
    DEMON_LESSER = 0,
    DEMON_COMMON = 1,
    DEMON_GREATER = 2,
    DEMON_RANDOM = 3,
};

// The kinds of random_dragon_type.
enum dragon_class_type
{
    DRAGON_DRAKE = 0,
    DRAGON_DRACONIAN = 1,
    DRAGON_DRAGON = 2
};

// A demon of the class, each kind with its own weight; MONS_PROGRAM_BUG for
// any other class.
int random_demon_of_class(int demon_class);
// Class 0: a Daeva or an Angel; MONS_PROGRAM_BUG for any other class.
int random_holy_being_type(int holy_class);
// A drake, a coloured draconian or a dragon; MONS_PROGRAM_BUG for any other
// kind.
int random_dragon_type(int kind);

// A type that suits the place at about the power (a depth); lev receives the
// depth actually used. MONS_PROGRAM_BUG when none could be found.
int pick_random_monster(const level_id& place, int power, int& lev);
// The same at the place's own depth (the player's for a portal vault).
int pick_random_monster_for_place(const level_id& place);

// Turns a random request type into a type: random draconians, and for
// RANDOM_MONSTER arrivals near stairs (which choose the cell and change the
// power and base), the Hall of Blades, the portal vault list and the pick.
// Any other type comes back unchanged.
int resolve_monster_type(int type, int proximity, int& base_type, coord_def& pos, int map_mask,
                         int& stair_kind, int& lev);

// The type's level (an absolute depth, 0 none) and rarity (0 never) at the
// place.
int mons_level_for_place(int type, const level_id& place);
int mons_rarity_for_place(int type, const level_id& place);
// Where the type is generated at all: a depth, or 0 when it never is.
int mons_typical_depth(int type);

// The portal vault list of the current level, read from the level
// properties ("vault_mon_types", "vault_mon_bases", "vault_mon_weights").
extern std::vector<int> vault_monster_types;
extern std::vector<int> vault_monster_bases;
extern std::vector<int> vault_monster_weights;

// The list of a level built in this run; a malformed one is an internal
// error.
void read_vault_monster_list(std::vector<mons_spec>& list);
// The same for properties of any origin: false with the reason when the
// stored list is malformed (then the list is empty).
bool parse_vault_monster_list(std::vector<mons_spec>& list, std::string* reason);
// Fills the three vectors from the level properties. With the name of the
// level file the properties came from, a malformed list ends the game as a
// damaged file; without one (a level built in this run) it is an internal
// error.
void load_vault_monster_list(const std::string& level_file = "");
// Stores the list in the level properties (at most 255 entries) and loads it.
void set_vault_monster_list(const std::vector<mons_spec>& list);

// A weighted draw over non-negative weights: each index replaces the choice
// so far with chance weight / running total. Needs a positive weight.
int weighted_index_choice(const std::vector<int>& weights);
