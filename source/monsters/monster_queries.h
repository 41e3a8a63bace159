// Monster-level queries: the questions asked of one monster record, which
// combine its species row with the record (type, base type, flags, spells,
// inventory, attitude and behaviour). Monsters made from another (zombies,
// skeletons, simulacra and spectral things, bound souls, draconians of a
// class, player ghosts and Pandemonium lords) take some answers from their
// base type or their ghost record. Also the neighbouring services the monster
// record calls (spellbooks, energy costs, finding a home, mimic colours,
// monster events).
#pragma once

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "monsters/species.h" // monster_attack_def

struct monsters;
struct monster_species_def;
struct item_record;
class actor;
struct coord_def;
struct run_state;

// --- Row access and validity ------------------------------------------------

// The row of the monster's type; null for a free slot (-1) or the program bug.
const monster_species_def* monster_species_row(const monsters& mon);
// A null pointer or a free slot.
bool invalid_monster(const monsters* mon);
// Not an index of the level's monster array.
bool monster_index_invalid(int index);

// The monster acts now, on top of the run state's stack of acting monsters;
// it must be a live record.
void enter_monster_action(run_state& state, monsters* mon);
// The monster, which must be the acting one, is done; the one below it on
// the stack acts again.
void leave_monster_action(run_state& state, monsters* mon);
// Takes the monster off the stack of acting monsters wherever it stands
// (it is leaving the level or dying); when it was the acting one, the one
// below it acts again.
void forget_acting_monster(run_state& state, monsters* mon);

// --- Flags of the monster's type --------------------------------------------

bool monster_senses_invisible(const monsters& mon);
// The monster does not breathe, so a poison needle cannot choke it: the
// undead, demons and bodies that never lived.
bool monster_cannot_suffocate(const monsters& mon);
bool monster_is_erratic(const monsters& mon);
// It sleeps, notices and watches: not scenery (no experience), not a mimic,
// a statue or an oklob plant.
bool monster_has_attention_state(const monsters& mon);
bool monster_has_evil_flag(const monsters& mon);
// Of its base type when zombified.
bool monster_is_dual_wielder(const monsters& mon);
bool monster_is_corpse_eater(const monsters& mon);
bool monster_is_exploder(const monsters& mon);
// A hydra, or a zombie made from one.
bool monster_is_hydra(const monsters& mon);

// --- Holiness, mind and side ------------------------------------------------

// Undead when flagged so, else its type's holiness.
int monster_holiness(const monsters& mon);
// Undead or demonic.
bool monster_is_unholy(const monsters& mon);
bool mons_is_holy(const monsters& mon);
bool monster_is_evil(const monsters& mon);
// Natural or plant.
bool monster_is_living(const monsters& mon);
// Not natural, or the death drake.
bool monster_is_unnatural(const monsters& mon);
int monster_intelligence(const monsters& mon);
int monster_item_use(const monsters& mon);
// A bound abomination (a small or large abomination with a bound soul).
bool monster_is_bound_abomination(const monsters& mon);
// A spectral thing with a bound soul.
bool monster_is_bound_spectre(const monsters& mon);
bool monster_is_bound_soul(const monsters& mon);
bool monster_is_zombified(const monsters& mon);
int monster_base_type(const monsters& mon);
// Friendly and cleverer than an animal.
bool monster_is_smart_friend(const monsters& mon);
bool monster_is_good_neutral(const monsters& mon);
bool monster_is_pacified(const monsters& mon);
bool monster_is_asleep(const monsters& mon);
bool monster_is_wandering(const monsters& mon);
bool monster_is_seeking(const monsters& mon);
bool monster_is_fleeing(const monsters& mon);
bool monster_is_cornered(const monsters& mon);
bool monster_is_panicking(const monsters& mon);
bool monster_is_lurking(const monsters& mon);
bool monster_is_known_mimic(const monsters& mon);
bool monster_is_hidden_mimic(const monsters& mon);
bool monster_has_been_seen(const monsters& mon);
// Descriptions and stabbing speak of its being asleep or unaware: not
// scenery, a mimic, a statue or the oklob plant.
bool monster_shows_awareness(const monsters& mon);
// 14 per hit die for a monster that serves a god.
int monster_god_power(const monsters& mon);
int monster_get_colour(const monsters& mon);
// The weapon brand of a player ghost's or Pandemonium lord's ghost record.
int monster_ghost_brand(const monsters& mon);
// The item an inventory slot holds; none for an empty slot or slot 10.
item_record* monster_inventory_item(const monsters& mon, int slot);
int monster_alt_weapon_index(const monsters& mon);

// --- Spells ------------------------------------------------------------------

// A wizard with a spell in one of its slots.
bool monster_is_spellcaster(const monsters& mon);
// The Fiend, or a caster of Smiting, Fire Storm, Symbol of Torment or
// Hellfire Burst.
bool monster_can_smite(const monsters& mon);
bool monster_has_indirect_attack(const monsters& mon);
// It attacks from afar by nature, or holds a spell that reaches a foe at
// range; summonings count unless no_summons, the disabling spells only with
// include_disablers.
bool monster_has_ranged_spell(const monsters& mon, bool no_summons = false,
                              bool include_disablers = false);

// --- Draconians --------------------------------------------------------------

// The coloured draconian whose colour the monster has: Tiamat by the colour
// she shows, a draconian of a class by its base type. The monster must be of
// the draconian genus.
int draconian_subspecies(const monsters& mon);

// --- Attacks, speed and experience -------------------------------------------

// Attack n (every attack of a hydra, and any n above 3, is attack 0) with its
// random type and flavour drawn anew, and the zombie rule applied.
monster_attack_def mons_attack_spec(const monsters& mon, int n);
// A zombified monster's form of an attack of its base type.
monster_attack_def zombie_attack_spec(const monsters& mon, const monster_attack_def& attack);
int zombie_attack_damage(int damage);
bool monster_has_attack_flavour(const monsters& mon, int flavour);
bool monster_is_poisonous(const monsters& mon);
// The nominal speed of the monster's kind.
int monster_speed(const monsters& mon);
// The experience for killing the monster, 1..15000 (0 for scenery).
int monster_exp_value(const monsters& mon);

// --- Habitats, flight and regeneration ---------------------------------------

int monster_raw_habitat(const monsters& mon);
int monster_habitat_kind(const monsters& mon);
int monster_secondary_habitat(const monsters& mon);
bool monster_is_amphibious(const monsters& mon);
// A rock dweller: it hides inside walls.
bool mons_wall_shielded(const monsters& mon);
// 1 levitates, 2 flies, 0 neither; with count_items an item of levitation
// lifts it.
int monster_flight_kind(const monsters& mon, bool count_items = true);
bool monster_can_regenerate(const monsters& mon);
// The base speed of the monster's kind (10 is normal): its row's, a bound
// spectral thing's base type's, and for other zombified monsters their base
// type's less 2, at least 3.
int monster_type_speed(const monsters& mon);

// --- Moving past other monsters and sanctuaries ------------------------------

// The monster may be swapped with by another; the caller adds its own tests.
bool monster_can_push_past(const monsters& mon);
// The mover ranks above the other.
bool monster_outranks(const monsters& mover, const monsters& other, bool mover_fleeing);
// Its kind attacks by looking: the fiends, the eyes, the two gazing statues
// and the mermaid genus.
bool monster_has_sight_attack(const monsters& mon);
// A sanctuary scares it: not peaceful, and not a plant that cannot move.
bool sanctuary_can_scare(const monsters& mon);

// --- Items against its nature -------------------------------------------------

// The number of its weapons, miscellany, potion, wand and scroll for which the
// predicate holds; 0 for a monster that does not use items.
int monster_count_items(const monsters& mon, bool (*predicate)(const item_record&));
// A holy monster carrying an evil item, an unholy one carrying a holy item or
// an undead one holding a potion it cannot drink.
bool monster_has_opposed_item(const monsters& mon);

// The monster is one of the branch's natives.
bool monster_is_native_to_branch(const monsters& mon, int branch);

// Removes the monster from play: it stops being the acting monster, its
// record is reset (its slot freed, its cell cleared), and every monster
// whose foe it was, and the player's allies' target, forget it (MHITNOT).
void monster_cleanup(monsters& mon);
// Leaving the level and the nearest exit are rules: monster_rules/mon_death.h.
// Polymorph is a rule: monster_rules/mon_polymorph.h.

// The energy an action of the kind costs the monster (0 move, 1 swim,
// 2 attack, 3 missile, 4 spell, 5 special ability, 6 item, 7 the pickup
// percentage): its species row's byte, 7 tenths of it (rounded at random)
// for an amphibious swimmer, 10 without a row or for another kind.
int mons_energy_cost(const monsters& mon, int kind);

// The kinds of monster_event.
enum monster_event_type : int
{
    MEV_REEVALUATE = 0, // only the state machine runs
    MEV_DISTURB = 1,    // wakes a sleeper; may aim it at the place
    MEV_ANNOY = 2,      // may turn the monster against the source
    MEV_ALERT = 3,      // the monster notices the source and seeks it
    MEV_ATTACKED = 4,   // turns against the source and aims at it
    MEV_SCARE = 5,      // flees from the source
    MEV_CORNERED = 6,   // a fleeing monster turns to fight
};

// --- Mimics ---------------------------------------------------------------------

// Fills item with what the mimic shows. The item depends only on the
// mimic's cell and kind (a weapon or armour mimic shows a random artefact
// one time in five), and the game's random sequence is left untouched.
void mimic_item(const monsters& mimic, item_record& item);
// The colour a mimic shows: that of the item it pretends to be.
int mimic_display_colour(const monsters& mimic);
