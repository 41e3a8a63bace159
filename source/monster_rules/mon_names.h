// Monster names: the name of a monster at each description level by what
// the player perceives of it (unseen monsters, mimics, dancing weapons,
// hydras, derived forms, ghosts, given names and where they stand), the names
// of monster types without a monster, the lookup of a type by a typed name,
// and given names drawn at random or copied from a dead monster. Every
// message, prompt, description and dump that mentions a monster uses them.
#pragma once

#include <string>

#include "foundation/string_utils.h" // name_detail_level

struct monsters;
struct monster_species_def;

// The monster's name at a description level; with force_visible it is named
// as if the player saw it, otherwise an unseen monster is "it" or "It".
std::string monster_name(const monsters& mon, name_detail_level desc, bool force_visible = false);
// The name with the given name placed by the monster's placement bits: wizard
// dumps, notes, kill records and descriptions.
std::string monster_full_name(const monsters& mon, name_detail_level desc, bool use_comma = false);
// The name with the given name left out ("the orc" for Grel the orc).
std::string monster_base_name(const monsters& mon, name_detail_level desc,
                              bool force_visible = false);

// The monster type of a typed name, MONS_PROGRAM_BUG when none fits. The
// text is lower-cased in place. Exact names come from the name cache; a
// partial text takes the first row whose name begins with it, else the last
// row whose name holds it.
int monster_type_by_name(std::string& name, bool exact);
// Builds the name cache from the given rows; the game uses the species table
// (init_monster_name_cache). A name met twice ends the program unless the
// later row is one of the known duplicates.
void build_monster_name_cache(const monster_species_def* rows, int count);
// Empties the name cache (tests that plant their own rows).
void clear_monster_name_cache();

// Draws a given name from the random-name database: by species, then genus,
// then a generic name. With orcs_only only orcs are named, plain orcs one
// time in eight. True when the monster has a name afterwards.
bool give_monster_random_name(monsters& mon, bool orcs_only);
// Gives the monster a name that came from a monster of the source type.
bool set_monster_given_name(monsters& mon, int source_type, const std::string& name);
// Passes a dead monster's name (or a unique's kind name) on to what is
// raised from it; false when the source has none to give.
bool copy_monster_given_name(monsters& target, const monsters& source);

// The monster has at least one point of a travel path left.
bool monster_has_travel_path(const monsters& mon);

// " wielding a dagger" (two identical weapons of a two-weapon wielder are
// counted in words: " wielding two daggers"); empty without a weapon.
std::string monster_weapon_text(const monsters& mon);
// The monster's name at the level (DESC_EMPTY leaves it out), with
// with_attitude its "(friendly, summoned)" note, its weapons, and with full
// its armour, shield and, for a friendly monster, its quiver and carried
// weapon. The text is plain: callers that embed it in mark-up escape it.
std::string monster_equipment_text(const monsters& mon, bool full, name_detail_level level,
                                   bool with_attitude);
