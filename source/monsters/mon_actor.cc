// The monster's side of the actor operations, in slot order.
#include "monsters/monsters.h"

#include <algorithm>
#include <cstdint>

#include "foundation/version.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/monster.h"
#include "monsters/species.h"
#include "world/env.h"

REVISION("$Rev: 10491 $");

// Interim: the operations answer from the record's own fields, its
// enchantments, its species row and the species, resistance and sense
// queries; those with nothing to go on yet give neutral answers and change
// nothing (no equipment, no spells cast, no movement rules beyond the
// habitat, no messages). The full monster actor is still to come.

int monsters::monster_type() const { return type; }

// Finds the slot by address arithmetic: the record's byte distance from the start of menv, divided
// by the record size. A record three sizes past the start gives 3, while a copy held outside the
// array, or the address just past its last slot, gives NON_MONSTER. Callers must test for that
// value before using the result as an index.
int monsters::monster_index() const
{
    // Only a slot of menv has an index.
    const uintptr_t first = reinterpret_cast<uintptr_t>(menv.buffer());
    // The comparison is made on integers because C++ leaves the order of pointers into unrelated
    // objects unspecified, and this record may lie anywhere.
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    if (self < first || self >= first + sizeof(monsters) * MAX_MONSTERS)
        return NON_MONSTER;
    return static_cast<int>((self - first) / sizeof(monsters));
}

actor_kind monsters::atype() const { return ACT_MONSTER; }

// Only ATT_FRIENDLY counts as the player's side; a good neutral monster falls under KC_OTHER with
// the hostile ones.
enum kill_category monsters::kill_category() const
{
    return attitude == ATT_FRIENDLY ? KC_FRIENDLY : KC_OTHER;
}

god_type monsters::worshipped_god() const { return static_cast<god_type>(god); }

// Both tests are needed: a free slot has type -1 whatever its hp holds, and a record whose hp has
// run out may still keep its type.
bool monsters::alive() const { return hp > 0 && type != -1; }

bool monsters::is_summoned(int*, int*) const { return false; }

// Keeps mgrd and the record's position in step; assigning position directly would leave the old
// cell naming this monster. The destination is not checked for an occupant, whose index would be
// overwritten. A record outside menv only has its position changed, and a target out of bounds is
// stored without touching the grid there.
void monsters::move_to_pos(const coord_def& c)
{
    const int index = monster_index();
    // The old cell is cleared only while it still names this monster. When A and B swap, A moves
    // first and writes its index into B's cell; B's move then finds A there and must leave it. The
    // bounds test comes first because mgrd is read at that position, and all this must happen
    // before position is overwritten.
    if (index != NON_MONSTER && in_bounds(position) && mgrd(position) == index)
        mgrd(position) = NON_MONSTER;
    position = c;
    if (index != NON_MONSTER && in_bounds(c))
        mgrd(c) = index;
}

bool monsters::swimming() const { return false; }

bool monsters::submerged() const { return false; }

bool monsters::floundering() const { return false; }

bool monsters::is_serpentine() const { return false; }

int monsters::get_experience_level() const { return hit_dice; }

// Passing through a feature and standing on it are the same habitat question here, so this and
// can_stand_on_feat always agree.
bool monsters::can_pass_through_feat(dungeon_feature_type feat) const
{
    return monster_habitable_grid(*this, feat);
}

bool monsters::can_stand_on_feat(dungeon_feature_type feat) const
{
    return monster_habitable_grid(*this, feat);
}

// The requested part and the flag make no difference: one size serves for the whole body. The cast
// relies on monster_size_of and size_type numbering the sizes alike.
size_type monsters::body_size(size_part_type, bool) const
{
    return static_cast<size_type>(monster_size_of(*this));
}

int monsters::body_weight() const
{
    // A free slot or other type without a row weighs 0, so the row must be tested before it is
    // read.
    const monster_species_def* row = species_row(type);
    return row ? row->weight : 0;
}

int monsters::total_weight() const { return body_weight(); }

int monsters::damage_type(int) { return 0; }

int monsters::damage_brand(int) { return 0; }

item_record* monsters::weapon(int) { return nullptr; }

item_record* monsters::shield() { return nullptr; }

item_record* monsters::slot_item(equipment_type) { return nullptr; }

bool monsters::can_wield_item(const item_record&, bool, bool, bool, bool) const { return false; }

bool monsters::item_suits_body(const item_record&, bool) const { return false; }

std::string monsters::name(name_detail_level detail, bool) const
{
    return monster_name(*this, detail);
}

std::string monsters::pronoun(int, bool) const { return "it"; }

std::string monsters::conjugate_verb(const std::string& verb) const { return verb; }

std::string monsters::hand_name(bool plural, bool*) const { return plural ? "hands" : "hand"; }

std::string monsters::foot_name(bool plural, bool*) const { return plural ? "feet" : "foot"; }

std::string monsters::arm_name(bool plural, bool*) const { return plural ? "arms" : "arm"; }

bool monsters::fumbles_in_water(bool) { return false; }

bool monsters::has_top_species_flag() const { return false; }

void monsters::react_to_attack(const actor*) {}

bool monsters::can_go_berserk() const { return false; }

bool monsters::can_see_invisible() const { return monster_can_see_invisible(*this); }

bool monsters::invisible() const { return has_enchantment(*this, ENCH_INV); }

bool monsters::visible_to(const actor*) const { return !invisible(); }

// The target decides, through its own visible_to with this monster as the viewer. A null target is
// never seen.
bool monsters::can_see(const actor* target) const { return target && target->visible_to(this); }

bool monsters::is_ice_bodied() const { return false; }

bool monsters::in_special_type_list() const { return false; }

void monsters::go_berserk(bool) {}

bool monsters::can_mutate() const { return false; }

bool monsters::can_safely_mutate() const { return false; }

bool monsters::can_bleed() const { return false; }

bool monsters::polymorph() { return false; }

bool monsters::drain_experience(actor*, bool, int) { return false; }

bool monsters::rot(actor*, int, int, bool) { return false; }

// With cleanup_dead the damage goes through monster_hurt. Without it only hp drops, with no floor:
// 8 damage on 5 hp leaves -3, alive() turns false, and the record stays in its slot for the caller
// to deal with. The attacker and the beam type do not affect the result.
void monsters::hurt(const actor*, int amount, beam_type, bool cleanup_dead)
{
    if (cleanup_dead)
        monster_hurt(*this, amount);
    else
        hp -= amount;
}

void monsters::heal(int amount, bool max_too)
{
    // The maximum must rise before the cap is applied. With hp 10 of 12 and an amount of 5,
    // max_too gives 15 of 17; without it the healing stops at 12 of 12.
    if (max_too)
        max_hp += amount;
    hp = std::min(hp + amount, max_hp);
}

void monsters::banish(const std::string&) {}

void monsters::blink(bool) {}

void monsters::teleport(bool, bool) {}

void monsters::poison(actor*, int) {}

bool monsters::sicken(int) { return false; }

void monsters::paralyse(actor*, int) {}

void monsters::petrify(actor*, int) {}

void monsters::slow_down(actor*, int) {}

void monsters::confuse(actor*, int) {}

void monsters::expose_to_element(beam_type, int) {}

void monsters::maybe_wake_up(int) {}

int monsters::hit_points() const { return hp; }

int monsters::max_hit_points() const { return max_hp; }

bool monsters::is_large_build() const { return false; }

int monsters::armour_class() const { return ac; }

// The stored value is returned whoever attacks; enchantments are not taken into account.
int monsters::evasion(const actor*) const { return ev; }

int monsters::shield_bonus() const { return 0; }

int monsters::shield_block_penalty() const { return 0; }

int monsters::shield_bypass(int) const { return 0; }

// A type without a row yields the program bug's species instead of stopping, so this can be asked
// of a free slot.
int monsters::monster_species() const { return mons_species(type); }

holiness_kind monsters::holiness() const
{
    // A record without a row (a free slot) counts as natural.
    return species_row(type) ? static_cast<holiness_kind>(monster_holiness(*this)) : MH_NATURAL;
}

int monsters::res_fire() const { return monster_res_fire(*this); }

int monsters::res_steam() const { return monster_res_steam(*this); }

int monsters::res_cold() const { return monster_res_cold(*this); }

int monsters::res_elec() const { return monster_res_elec(*this); }

int monsters::res_rotting() const { return monster_res_rotting(*this); }

int monsters::res_poison() const { return monster_res_poison(*this); }

int monsters::res_sticky_flame() const { return monster_res_sticky_flame(*this); }

int monsters::res_holy_energy(const actor*) const { return 0; }

int monsters::res_negative_energy() const { return monster_res_negative_energy(*this); }

int monsters::is_unliving() const { return 0; }

bool monsters::res_torment() const { return false; }

flight_type monsters::flight_kind() const
{
    // The row is tested first, so a free slot answers FL_NONE without reaching the flight query.
    return species_row(type) ? static_cast<flight_type>(monster_flight_kind(*this, true)) : FL_NONE;
}

// True only for levitation proper: a monster that flies answers false, so use flight_kind() to ask
// whether it is off the ground at all.
bool monsters::is_levitating() const { return flight_kind() == FL_LEVITATE; }

bool monsters::paralysed() const { return has_enchantment(*this, ENCH_PARALYSIS); }

// Paralysis and petrification both count. Being held or confused does not, so caught() has to be
// asked separately.
bool monsters::cannot_move() const { return paralysed() || has_enchantment(*this, ENCH_PETRIFIED); }

bool monsters::cannot_act() const { return cannot_move(); }

bool monsters::confused() const { return has_enchantment(*this, ENCH_CONF); }

bool monsters::caught() const { return has_enchantment(*this, ENCH_HELD); }

bool monsters::backlit(bool) const { return false; }

bool monsters::in_halo() const { return false; }

bool monsters::has_spell(spell_type spell) const
{
    // All the spell slots are searched, so the position of a spell in the list does not matter.
    return std::find(spells.begin(), spells.end(), spell) != spells.end();
}

bool monsters::fall_through_shaft() { return false; }

bool monsters::asleep() const { return monster_is_asleep(*this); }
