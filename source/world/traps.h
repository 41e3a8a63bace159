// Traps on the level: the trap kinds, the slot record of the level's 100
// trap slots with what each kind fires, who knows a trap, revealing, hiding,
// destroying and dismantling it, how many traps of which kinds a new level
// gets, and where shafts may be and lead.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "foundation/string_utils.h"
#include "items/item_record.h"
#include "world/level_id.h"
#include "world/terrain.h"

class actor;
struct monsters;

// The trap kinds in number order with the names that messages and level maps
// use, one row each, so that the enum and the name table come from one list.
// Level files store the numbers: rows are only added at the end.
#define TRAP_KIND_LIST(KIND)                                                                       \
    KIND(TRAP_DART, "dart")                                                                        \
    KIND(TRAP_ARROW, "arrow")                                                                      \
    KIND(TRAP_SPEAR, "spear")                                                                      \
    KIND(TRAP_AXE, "axe")                                                                          \
    KIND(TRAP_TELEPORT, "teleport")                                                                \
    KIND(TRAP_ALARM, "alarm")                                                                      \
    KIND(TRAP_BLADE, "blade")                                                                      \
    KIND(TRAP_BOLT, "bolt")                                                                        \
    KIND(TRAP_NET, "net")                                                                          \
    KIND(TRAP_ZOT, "zot")                                                                          \
    KIND(TRAP_NEEDLE, "needle")                                                                    \
    KIND(TRAP_SHAFT, "shaft")

enum trap_type
{
// clang-format off
#define TRAP_KIND_ENUMERATOR(enumerator, name) enumerator,
    TRAP_KIND_LIST(TRAP_KIND_ENUMERATOR)
#undef TRAP_KIND_ENUMERATOR
    NUM_TRAPS, // 12
    TRAP_NONE = 100
    // clang-format on
};
static_assert(TRAP_DART == 0 && TRAP_SHAFT == 11, "trap numbers are saved");

constexpr int MAX_TRAPS = 100;

// The trap kind a level map names: a kind word ("dart" .. "shaft"),
// "random"/"any" (255), "suitable" (253, a trap suited to the level) or a
// no-teleport word (254); -1 for anything else.
int trap_type_from_name(const std::string& name);
// The kind word of a trap type ("dart" .. "shaft"); null for anything else.
const char* trap_type_name(int type);

// One trap slot: in use exactly when its type is not TRAP_NONE. Slots are
// never compacted; a destroyed trap leaves its slot free in place.
struct trap_record
{
    coord_def pos; // (-1, -1) once destroyed
    trap_type type = TRAP_NONE;
    int ammo_qty = 0; // missiles left; 0 for kinds that fire none

    bool type_is_valid() const { return type != TRAP_NONE; }
    bool fires_missiles() const;
    // The feature that shows the trap once it is known.
    dungeon_feature_type category() const;
    // Sets the starting ammunition of the kind.
    void prepare_ammo();
    // One fresh item of what the trap fires or leaves; the empty item for
    // kinds that fire nothing.
    item_record ammo_item() const;
    std::string described_name(name_detail_level desc) const;
    // "You enter a teleport trap!" for a teleport trap; nothing otherwise.
    void announce_entry() const;

    // Whether the actor (none: the player) knows of the trap.
    bool is_known(const actor* act = nullptr) const;
    // The monster rules of is_known: a new draw at every question.
    bool is_known_to_monster(const monsters& mon) const;

    // Hides the trap in the feature grid; the remembered map is left alone.
    void conceal();
    // The cell becomes floor and the slot free.
    void destroy();
    // Leaves the remaining ammunition on the cell, then destroys the trap.
    void dismantle();
    // Destroys the trap on the cell, if there is one.
    static void clear_if_at(const coord_def& where);

    // The trap goes off under the actor; flat-footed when the actor did not
    // step there of their own will (then nobody knows the trap).
    void trigger(actor& triggerer, bool flat_footed = false);
    // A missile trap fires one missile at the actor.
    void fire_missile(actor& act, bool actor_knows);
    // The damage of one missile at the actor, before armour.
    int missile_damage(const actor& act) const;
};

// The first trap in use on a cell, or none.
trap_record* trap_on_square(const coord_def& where);
trap_type trap_kind_on_square(const coord_def& where);
// Reveals the trap: its feature goes into the grid and the remembered map.
void show_trap_feature(const trap_record& trap);

// The number and kinds of traps for a new level; a level number of -1 is
// the place's absolute depth.
int num_traps_for_place(int level_number, const level_id& place);
trap_type random_trap_for_place(int level_number, const level_id& place);

// Whether a shaft may open on the level.
bool shaft_allowed_here(const level_id& place);
// The floors a shaft may open in under someone who stands on no shaft:
// floor, an open door, a trap of any kind and a shop's entrance.
bool shaft_can_open_in(int feat);

// The level a shaft on this cell of the current level leads to
// (shaft_destination_of for the current level).
level_id shaft_destination_at(const coord_def& where);

// Where a shaft on the cell of the level leads: one to three levels down by
// the cell's coordinates, never past the branch's bottom.
level_id shaft_destination_of(const level_position& where);

// The first net in the cell's stack (only a holding one when asked), or
// NON_ITEM.
int get_trapping_net(const coord_def& where, bool holding_only = true);
