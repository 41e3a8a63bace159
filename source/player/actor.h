// The actor: what the player and the monsters share. Combat, spells, clouds,
// traps, gods and monster behaviour act on whoever is acting through this
// interface, and ask which of the two it is only through atype().
#pragma once

#include <string>

#include "foundation/coord.h"
#include "foundation/string_utils.h"
#include "items/item_record.h"
#include "items/spell_table.h"
#include "player/gods.h"
#include "player/skills2.h"
#include "world/beam_flavours.h"
#include "world/level_id.h"
#include "world/terrain.h"

// Item records appear in this header only as pointers and references, so for those signatures the
// name alone is enough and the full layout is not needed.
struct item_record;

// An actor named by index: a monster by its index in menv, or one of these.
constexpr int MHITNOT = 351; // no monster
// Both special values share one int with real menv indices, so a holder of such a number must rule
// out 351 and 352 before indexing menv with it. Monster indices have to stay below 351, or a real
// monster would read as "no monster" or as the player.
constexpr int MHITYOU = 352; // the player

// The answer atype() gives. That operation is pure, so each concrete kind has to state which one
// it is, and code that needs fields found only in the player or the monster record asks this first
// and then casts.
enum actor_kind
{
    // The player is zero, so a bare truth test on the result of atype() is true for a monster and
    // false for the player. Comparing with the enumerator by name keeps this from being read the
    // wrong way round.
    ACT_PLAYER = 0,
    ACT_MONSTER = 1
};

// Under whose name a kill is counted.
enum kill_category
{
    KC_YOU = 0,
    KC_FRIENDLY = 1,
    // An alias with the same number as KC_FRIENDLY, so the two compare equal and a kill counted
    // under one is found under the other. A switch may carry only one of them as a label, since
    // the compiler rejects two cases with the value 1.
    KC_FRIEND = KC_FRIENDLY, // the monster code's name for it
    KC_OTHER = 2,
    // Counts distinct values, not names: 0, 1 and 2 make three, and the alias adds nothing. An
    // array with one entry for each category takes this as its size, and a new category must go
    // before it and raise it.
    KC_NCATEGORIES = 3
};

// An actor has exactly one of these at a time, as holiness() returns a single value. The numbers
// are consecutive and not bit flags, so they must not be combined: MH_NATURAL | MH_UNDEAD is 1 | 2
// = 3, which is MH_DEMONIC. To test for several kinds, compare with each in turn.
enum holiness_kind
{
    MH_HOLY = 0,
    MH_NATURAL = 1,
    MH_UNDEAD = 2,
    MH_DEMONIC = 3,
    MH_NONLIVING = 4,
    MH_PLANT = 5
};

// What flight_kind() returns. FL_NONE is zero, so the result can be tested as a truth value for
// flight of either sort. is_levitating() and airborne() are separate virtual operations, so a
// change to how a kind answers one of them has to be checked against the other two.
enum flight_type
{
    FL_NONE = 0,
    FL_LEVITATE = 1,
    FL_FLY = 2
};

// Body size classes, smallest first.
enum size_type
{
    // The numbers rise by one with each class, so sizes can be compared with < and subtracted to
    // get a distance: SIZE_LARGE - SIZE_SMALL is 4 - 2 = 2 classes. A class inserted in the middle
    // would shift such distances, and one added out of order would break the comparisons.
    SIZE_TINY = 0,
    SIZE_LITTLE = 1,
    SIZE_SMALL = 2,
    SIZE_MEDIUM = 3,
    SIZE_LARGE = 4,
    SIZE_BIG = 5,
    SIZE_GIANT = 6,
    // The largest class, with no count after it. A table indexed by size needs SIZE_HUGE + 1 = 8
    // entries, and a loop over the sizes has to include this value.
    SIZE_HUGE = 7
};

// Which measure of the body body_size() gives. The torso decides weapon
// handedness and armour fit; the profile counts like the torso for a Naga
// and like the whole body for a Centaur.
enum size_part_type
{
    // body_size() declares no default arguments, so a caller going through actor names the measure
    // it wants and also says whether a transformation is to be ignored. Two measures of the same
    // actor may differ, so code comparing two actors should ask both for the same one.
    PSIZE_BODY = 0,
    PSIZE_TORSO = 1,
    PSIZE_PROFILE = 2
};

// The equipment slots; the player record holds a pack slot or -1 for each.
enum equipment_type
{
    // Zero is a real slot here, and 0 is also a real pack slot in the player record, so neither
    // can be tested for "nothing" by truth value. An empty equipment slot is recognised by
    // comparing its content with -1.
    EQ_WEAPON = 0,
    // Cloak to body armour run without a gap from 1 to 6, so the worn armour, shield included, can
    // be walked as a range. A slot that is not armour must not be put between them.
    EQ_CLOAK = 1,
    EQ_HELMET = 2,
    EQ_GLOVES = 3,
    EQ_BOOTS = 4,
    EQ_SHIELD = 5,
    EQ_BODY_ARMOUR = 6,
    // Rings are the one kind of item here with two slots, so a search for a worn ring has to look
    // at both 7 and 8.
    EQ_LEFT_RING = 7,
    EQ_RIGHT_RING = 8,
    EQ_AMULET = 9,
    // The number of slots, for array sizes and loop bounds. It is not a slot itself: valid
    // arguments for slot_item() are 0 to 9.
    NUM_EQUIP = 10
};

// Every virtual operation of the actor after its destructor, in slot order.
// The order is part of the design (the destructor takes slots 0 and 1), so
// the class is declared from this one list, and each entry carries its slot
// number, which actor.cc checks at compile time. PURE entries have no
// behaviour of their own; BASE entries have one that both kinds inherit.
// The agent of an effect may be null.
#define ACTOR_OPERATIONS(PURE, BASE)                                                               \
    PURE(2, int, monster_type, () const)                                                           \
    PURE(3, int, monster_index, () const)                                                          \
    PURE(4, actor_kind, atype, () const)                                                           \
    PURE(5, enum kill_category, kill_category, () const)                                           \
    PURE(6, god_type, worshipped_god, () const)                                                    \
    PURE(7, bool, alive, () const)                                                                 \
    PURE(8, bool, is_summoned, (int* duration_out, int* summon_kind_out) const)                    \
    PURE(9, void, move_to_pos, (const coord_def& c))                                               \
    BASE(10, coord_def&, pos, ())                                                                  \
    BASE(11, const coord_def&, pos, () const)                                                      \
    PURE(12, bool, swimming, () const)                                                             \
    PURE(13, bool, submerged, () const)                                                            \
    PURE(14, bool, floundering, () const)                                                          \
    PURE(15, bool, is_serpentine, () const)                                                        \
    PURE(16, int, get_experience_level, () const)                                                  \
    PURE(17, bool, can_pass_through_feat, (dungeon_feature_type feat) const)                       \
    BASE(18, bool, can_pass_through, (int x, int y) const)                                         \
    BASE(19, bool, can_pass_through, (const coord_def& c) const)                                   \
    PURE(20, bool, can_stand_on_feat, (dungeon_feature_type feat) const)                           \
    PURE(21, size_type, body_size, (size_part_type psize, bool ignore_transformation) const)       \
    PURE(22, int, body_weight, () const)                                                           \
    PURE(23, int, total_weight, () const)                                                          \
    PURE(24, int, damage_type, (int attack_number))                                                \
    PURE(25, int, damage_brand, (int attack_number))                                               \
    PURE(26, item_record*, weapon, (int attack_number))                                            \
    PURE(27, item_record*, shield, ())                                                             \
    PURE(28, item_record*, slot_item, (equipment_type eq))                                         \
    BASE(29, bool, slot_item_is_subtype, (equipment_type eq, int sub_type))                        \
    PURE(30, bool, can_wield_item,                                                                 \
         (const item_record& item, bool ignore_curse, bool ignore_brand, bool ignore_shield,       \
          bool ignore_transform) const)                                                            \
    PURE(31, bool, item_suits_body, (const item_record& item, bool ignore_brand) const)            \
    BASE(32, int, hunger_level, () const)                                                          \
    BASE(33, void, change_nutrition, (int amount, bool quiet))                                     \
    BASE(34, void, lose_energy, (int energy_kind, int divisor, int multiplier))                    \
    PURE(35, std::string, name, (name_detail_level detail, bool force_visible) const)              \
    PURE(36, std::string, pronoun, (int pronoun_kind, bool force_visible) const)                   \
    PURE(37, std::string, conjugate_verb, (const std::string& verb) const)                         \
    PURE(38, std::string, hand_name, (bool plural, bool* can_plural) const)                        \
    PURE(39, std::string, foot_name, (bool plural, bool* can_plural) const)                        \
    PURE(40, std::string, arm_name, (bool plural, bool* can_plural) const)                         \
    PURE(41, bool, fumbles_in_water, (bool verbose))                                               \
    PURE(42, bool, has_top_species_flag, () const)                                                 \
    PURE(43, void, react_to_attack, (const actor* attacker))                                       \
    PURE(44, bool, can_go_berserk, () const)                                                       \
    PURE(45, bool, can_see_invisible, () const)                                                    \
    PURE(46, bool, invisible, () const)                                                            \
    PURE(47, bool, visible_to, (const actor* looker) const)                                        \
    PURE(48, bool, can_see, (const actor* target) const)                                           \
    PURE(49, bool, is_ice_bodied, () const)                                                        \
    PURE(50, bool, in_special_type_list, () const)                                                 \
    PURE(51, void, go_berserk, (bool intentional))                                                 \
    PURE(52, bool, can_mutate, () const)                                                           \
    PURE(53, bool, can_safely_mutate, () const)                                                    \
    PURE(54, bool, can_bleed, () const)                                                            \
    PURE(55, bool, polymorph, ())                                                                  \
    PURE(56, bool, drain_experience, (actor * agent, bool quiet, int power))                       \
    PURE(57, bool, rot, (actor * agent, int amount, int immediate, bool quiet))                    \
    PURE(58, void, hurt, (const actor* agent, int amount, beam_type flavour, bool cleanup_dead))   \
    PURE(59, void, heal, (int amount, bool max_too))                                               \
    PURE(60, void, banish, (const std::string& who))                                               \
    PURE(61, void, blink, (bool allow_partial_control))                                            \
    PURE(62, void, teleport, (bool now, bool abyss_shift))                                         \
    PURE(63, void, poison, (actor * agent, int amount))                                            \
    PURE(64, bool, sicken, (int amount))                                                           \
    PURE(65, void, paralyse, (actor * agent, int strength))                                        \
    PURE(66, void, petrify, (actor * agent, int strength))                                         \
    PURE(67, void, slow_down, (actor * agent, int strength))                                       \
    PURE(68, void, confuse, (actor * agent, int strength))                                         \
    PURE(69, void, expose_to_element, (beam_type flavour, int strength))                           \
    BASE(70, void, drain_stat, (int stat, int amount, actor* agent))                               \
    BASE(71, void, put_to_sleep, ())                                                               \
    PURE(72, void, maybe_wake_up, (int disturbance))                                               \
    BASE(73, bool, armour_fits_skill, (int skill) const)                                           \
    BASE(74, int, skill, (skill_type sk, bool boosted) const)                                      \
    BASE(75, void, exercise, (skill_type sk, int amount))                                          \
    PURE(76, int, hit_points, () const)                                                            \
    PURE(77, int, max_hit_points, () const)                                                        \
    PURE(78, bool, is_large_build, () const)                                                       \
    PURE(79, int, armour_class, () const)                                                          \
    PURE(80, int, evasion, (const actor* attacker) const)                                          \
    PURE(81, int, shield_bonus, () const)                                                          \
    PURE(82, int, shield_block_penalty, () const)                                                  \
    PURE(83, int, shield_bypass, (int to_hit) const)                                               \
    BASE(84, void, shield_block_succeeded, ())                                                     \
    PURE(85, int, monster_species, () const)                                                       \
    PURE(86, holiness_kind, holiness, () const)                                                    \
    PURE(87, int, res_fire, () const)                                                              \
    PURE(88, int, res_steam, () const)                                                             \
    PURE(89, int, res_cold, () const)                                                              \
    PURE(90, int, res_elec, () const)                                                              \
    PURE(91, int, res_rotting, () const)                                                           \
    PURE(92, int, res_poison, () const)                                                            \
    PURE(93, int, res_sticky_flame, () const)                                                      \
    PURE(94, int, res_holy_energy, (const actor* attacker) const)                                  \
    PURE(95, int, res_negative_energy, () const)                                                   \
    PURE(96, int, is_unliving, () const)                                                           \
    PURE(97, bool, res_torment, () const)                                                          \
    PURE(98, flight_type, flight_kind, () const)                                                   \
    PURE(99, bool, is_levitating, () const)                                                        \
    BASE(100, bool, airborne, () const)                                                            \
    PURE(101, bool, paralysed, () const)                                                           \
    PURE(102, bool, cannot_move, () const)                                                         \
    PURE(103, bool, cannot_act, () const)                                                          \
    PURE(104, bool, confused, () const)                                                            \
    PURE(105, bool, caught, () const)                                                              \
    BASE(106, bool, asleep, () const)                                                              \
    PURE(107, bool, backlit, (bool check_haloed) const)                                            \
    PURE(108, bool, in_halo, () const)                                                             \
    BASE(109, bool, trigger_trap_here, ())                                                         \
    BASE(110, void, god_conduct, (conduct_type thing_done, int level))                             \
    BASE(111, bool, incapacitated, () const)                                                       \
    BASE(112, int, warding, () const)                                                              \
    BASE(113, bool, visible_to_you, () const)                                                      \
    PURE(114, bool, has_spell, (spell_type spell) const)                                           \
    BASE(115, bool, can_fall_through_shaft, () const)                                              \
    BASE(116, level_id, shaft_destination, () const)                                               \
    PURE(117, bool, fall_through_shaft, ())

// The number of virtual slots: the two destructor slots and the list above.
constexpr int ACTOR_NUM_SLOTS = 118;

// Turns one list entry into a pure virtual declaration and drops the slot number, which does not
// affect the declaration. PURE(12, bool, swimming, () const) becomes "virtual bool swimming ()
// const = 0;". The parameter list travels as one macro argument because its commas stand inside
// parentheses; a result type with a bare comma, such as a two-argument template, would be split
// and would need an alias.
#define ACTOR_DECLARE_PURE(slot, result, op, signature) virtual result op signature = 0;
// Same as the pure form but without "= 0", so each BASE entry needs a body outside the class. An
// entry added without one compiles here and fails at link time. Moving an entry between PURE and
// BASE keeps its slot, but making it PURE forces both kinds to supply their own version.
#define ACTOR_DECLARE_BASE(slot, result, op, signature) virtual result op signature;

// Abstract because of the PURE entries: it is used through pointers and references, and a kind can
// be created only once it overrides each of them. The position is a public member and the
// non-const pos() hands out a writable reference, while move_to_pos() is left to each kind.
// Writing the place directly therefore skips whatever the kind does in its own move_to_pos().
class actor
{
public:
    // Must be spelled out, since declaring the copy constructor below stops the compiler from
    // supplying a default one. It leaves the position to the default constructor of coord_def.
    actor() = default;
    // Declaring the copies and the destructor means no move operations are generated, so moving an
    // actor falls back on copying its base part.
    actor(const actor&) = default;
    // Not virtual: assigning through two actor references copies only the position and leaves the
    // rest of the player or monster record as it was. To copy a whole record, assign through the
    // concrete type.
    actor& operator=(const actor&) = default;
    // Has to stay ahead of the list, because the numbering there starts at 2 on the assumption
    // that the destructor has taken 0 and 1. Being virtual, it lets a player or monster be
    // destroyed correctly through an actor pointer.
    virtual ~actor();

    // Expands to 116 declarations in list order, slots 2 to 117, which with the destructor's two
    // gives ACTOR_NUM_SLOTS = 118; adding an entry means renumbering those after it and raising
    // that constant. The list can be expanded again with other macros. Entry 5 writes "enum
    // kill_category" because the function of that name hides the type inside the class. pos and
    // can_pass_through are overloaded, so a subclass that overrides one form hides the other
    // unless it overrides both or adds a using declaration.
    ACTOR_OPERATIONS(ACTOR_DECLARE_PURE, ACTOR_DECLARE_BASE)

    coord_def position; // (0, 0) until the actor is placed
};

#undef ACTOR_DECLARE_PURE
#undef ACTOR_DECLARE_BASE

// A dragon or draconian, the player in dragon form, or a zombie made of one:
// what dragon slaying hurts.
bool actor_is_dragon_kind(const actor* act);
// An orc, or a zombie made of one: what orc slaying hurts.
bool actor_is_orc_kind(const actor* act);
