// The monster's side of the actor operations, in slot order.
// No header of its own: these are the monster record's overrides of the actor
// operations, declared with the record in monsters/monster_record.h.
#include "items/god_items.h"
#include "monsters/ghost_record.h"
#include "monsters/monster_record.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "combat/melee.h"
#include "dungeon_rules/nets.h"
#include "dungeon_rules/transit.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "items/randart.h"
#include "magic/spells3.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_death.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_move_checks.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_polymorph.h"
#include "monster_rules/mon_teleport.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_move.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_setup.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_mesmer.h"
#include "player/player_queries.h"
#include "player_rules/player_move.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10491 $");

// The monster overrides every operation of the actor but these, whose
// shared bodies it keeps: pos (both), can_pass_through (both),
// slot_item_is_subtype, hunger_level, change_nutrition, drain_stat,
// armour_fits_skill, exercise, airborne, trigger_trap_here, god_conduct,
// incapacitated, warding, can_fall_through_shaft and shaft_destination.
//
// The name, pronoun, verb and body-word operations are defined with the
// monster names (mon_names.cc) and body words (mon_body_words.cc).
//
// Damage, sleep, sickness, rot and berserk rage are defined with the
// monster conditions (mon_conditions.cc).

// Pins which of the actor's own bodies the monster replaces: the address of
// an operation the monster does not declare belongs to the actor. (Every
// pure operation must be answered, or monsters could not be made at all.)
template <class T> struct member_owner;
// Matches a pointer to member and hands back the class that declares it. For an operation the
// monster only inherits, &monsters::op has the type of a pointer into actor, so type comes out as
// actor.
template <class C, class T> struct member_owner<T C::*>
{
    using type = C;
};
// Stops the build as soon as the monster record declares its own version of op. An operation with
// several overloads cannot be pinned this way, because its bare address is ambiguous inside
// decltype.
#define KEPT_FROM_ACTOR(op)                                                                        \
    static_assert(std::is_same_v<member_owner<decltype(&monsters::op)>::type, actor>,             \
                  #op " is the actor's")
// The opposite check: the build stops if the monster's override is dropped and the actor's body
// would quietly take over.
#define ANSWERED_BY_MONSTER(op)                                                                    \
    static_assert(std::is_same_v<member_owner<decltype(&monsters::op)>::type, monsters>,          \
                  #op " is the monster's")
KEPT_FROM_ACTOR(slot_item_is_subtype);
KEPT_FROM_ACTOR(hunger_level);
KEPT_FROM_ACTOR(change_nutrition);
KEPT_FROM_ACTOR(drain_stat);
KEPT_FROM_ACTOR(armour_fits_skill);
KEPT_FROM_ACTOR(exercise);
KEPT_FROM_ACTOR(airborne);
KEPT_FROM_ACTOR(trigger_trap_here);
KEPT_FROM_ACTOR(god_conduct);
KEPT_FROM_ACTOR(incapacitated);
KEPT_FROM_ACTOR(warding);
KEPT_FROM_ACTOR(can_fall_through_shaft);
KEPT_FROM_ACTOR(shaft_destination);
ANSWERED_BY_MONSTER(lose_energy);
ANSWERED_BY_MONSTER(put_to_sleep);
ANSWERED_BY_MONSTER(skill);
ANSWERED_BY_MONSTER(shield_block_succeeded);
ANSWERED_BY_MONSTER(asleep);
ANSWERED_BY_MONSTER(visible_to_you);
#undef KEPT_FROM_ACTOR
#undef ANSWERED_BY_MONSTER

int monsters::monster_type() const { return type; }

// Works the slot out from the record's own address, so a copy kept outside menv answers
// NON_MONSTER. move_to_pos relies on that to keep such copies off the monster grid.
int monsters::monster_index() const
{
    // Only a slot of menv has an index.
    const uintptr_t first = reinterpret_cast<uintptr_t>(menv.buffer());
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    // The range is half open: the address just past the last slot is already outside. The
    // comparison is made on integers because ordering pointers into unrelated objects has no
    // specified result.
    if (self < first || self >= first + sizeof(monsters) * MAX_MONSTERS)
        return NON_MONSTER;
    // Whole records from the start of the array: an address two records past the first gives 2.
    return static_cast<int>((self - first) / sizeof(monsters));
}

actor_kind monsters::atype() const { return ACT_MONSTER; }

// A charmed monster's kills count as a pet's, in the arena too.
enum kill_category monsters::kill_category() const
{
    return monster_has_friendly_attitude(*this) ? KC_FRIEND : KC_OTHER;
}

god_type monsters::worshipped_god() const { return static_cast<god_type>(god); }

// A slot with type -1 counts as dead whatever its hit points still say.
bool monsters::alive() const { return hp > 0 && type != -1; }

bool monsters::is_summoned(int* duration_out, int* summon_kind_out) const
{
    return monster_is_summoned(*this, duration_out, summon_kind_out);
}

// Keeps position and the monster grid in step: leave the old cell, change position, enter the new
// one. The new cell is written without a look at who stands there, so the caller must have dealt
// with an occupant.
void monsters::move_to_pos(const coord_def& c)
{
    // Runs while position still names the cell being left. A move to the same cell leaves the net
    // alone.
    if (in_bounds(position) && c != position)
        monster_release_net(*this);
    const int index = monster_index();
    // The old cell is cleared only if it still names this monster. When A and B swap, A moves
    // first and writes itself into B's cell; B's own move then finds A there and must not wipe it.
    if (index != NON_MONSTER && in_bounds(position) && mgrd(position) == index)
        mgrd(position) = NON_MONSTER;
    position = c;
    // A destination out of bounds takes the monster off the grid altogether, with position still
    // set to it.
    if (index != NON_MONSTER && in_bounds(c))
        mgrd(c) = index;
}

// The monster's own habitat from its row; land without one.
static int row_habitat(const monsters& mon)
{
    const monster_species_def* row = species_row(mon.type);
    return row ? static_cast<int>(row->habitat) : static_cast<int>(HABITAT_LAND);
}

bool monsters::swimming() const
{
    // The grid must not be read for a monster that has no place on the map.
    if (!in_bounds(position))
        return false;
    const dungeon_feature_type feat = grd(position);
    return is_watery_feature(feat) && row_habitat(*this) == HABITAT_WATER;
}

bool monsters::submerged() const { return mons_is_submerged(*this); }

// True for a monster out of its element in water. fumbles_in_water rolls its chance of a splash on
// this answer.
bool monsters::floundering() const
{
    if (!in_bounds(position) || !is_water_feature(grd(position)))
        return false;
    // Each of the four excuses is enough alone: a water habitat, being amphibious, any kind of
    // flight, or a naga's body.
    return row_habitat(*this) != HABITAT_WATER && !monster_is_amphibious(*this)
           && flight_kind() == FL_NONE && !is_serpentine();
}

bool monsters::is_serpentine() const { return mons_genus(type) == MONS_NAGA; }

int monsters::get_experience_level() const { return hit_dice; }

bool monsters::can_pass_through_feat(dungeon_feature_type feat) const
{
    return monster_can_pass_feat(*this, feat);
}

bool monsters::can_stand_on_feat(dungeon_feature_type feat) const
{
    return monster_habitable_grid(*this, feat);
}

// Both arguments are ignored, so torso and whole body give the same answer; a type without a row
// counts as medium.
size_type monsters::body_size(size_part_type, bool) const
{
    const monster_species_def* row = species_row(type);
    return row ? static_cast<size_type>(row->body_size) : SIZE_MEDIUM;
}

// The weight of a body of the given size class, before the type's own
// adjustments.
static int base_weight_of_size(int size)
{
    switch (size)
    {
    case SIZE_TINY:
        return 150;
    case SIZE_LITTLE:
        return 300;
    case SIZE_SMALL:
        return 425;
    case SIZE_MEDIUM:
        return 550;
    case SIZE_LARGE:
        return 1300;
    case SIZE_BIG:
        return 1500;
    case SIZE_GIANT:
        return 1800;
    case SIZE_HUGE:
        return 2200;
    default:
        // A size outside the list is treated as corrupt data and ends the program, so no caller
        // needs to handle a bad weight.
        mpr("ERROR: invalid monster body weight");
        end_program(EXIT_DATA_ERROR, false, "monsters::body_weight(): invalid monster body weight");
    }
}

// Takes the weight from the species row if it has one; otherwise starts from the size class and
// adjusts by type and then by glyph. Skeletons are halved at the end in either case. Zero is a
// valid answer and means weightless.
int monsters::body_weight() const
{
    if (type == MONS_RAKSHASA || type == MONS_SPECTRAL_WARRIOR || type == MONS_SPECTRAL_THING
        || type == MONS_ELECTRIC_GOLEM)
    {
        // These kinds have no weight of their own, which keeps them from dropping down a shaft
        // unless they carry something that weighs.
        return 0;
    }

    // Zombies, skeletons and simulacra weigh what they were made from.
    int wtype = type;
    if (type == MONS_SMALL_ZOMBIE || type == MONS_LARGE_ZOMBIE || type == MONS_SMALL_SKELETON
        || type == MONS_LARGE_SKELETON || type == MONS_SMALL_SIMULACRUM
        || type == MONS_LARGE_SIMULACRUM)
    {
        wtype = base_monster;
    }

    // The row is checked before the weight is asked for, so an unknown type falls through to the
    // estimate by size.
    int weight = species_row(wtype) ? mons_type_weight(wtype) : 0;
    if (weight == 0)
    {
        // This asks about the monster's own type, while the estimate below works on wtype, the
        // creature a corpse was made from.
        if (mons_type_flag(type, MSF_INCORPOREAL))
            return 0;
        const monster_species_def* row = species_row(wtype);
        weight = base_weight_of_size(row ? static_cast<int>(row->body_size) : static_cast<int>(SIZE_MEDIUM));

        switch (wtype)
        {
        case MONS_SHADOW_FIEND:
        case MONS_SHADOW_IMP:
        case MONS_SHADOW_DEMON:
            weight /= 3;
            break;
        case MONS_WOOD_GOLEM:
            // Multiplied before dividing, since 2 / 3 alone would be 0 in whole numbers. A base of
            // 1300 gives 2600 / 3 = 866.
            weight = weight * 2 / 3;
            break;
        case MONS_STONE_GOLEM:
        case MONS_CRYSTAL_GOLEM:
        case MONS_EARTH_ELEMENTAL:
            weight *= 2;
            break;
        case MONS_IRON_GOLEM:
        case MONS_IRON_DRAGON:
            weight *= 3;
            break;
        case MONS_QUICKSILVER_DRAGON:
        case MONS_SILVER_STATUE:
            weight *= 4;
            break;
        case MONS_IRON_DEVIL:
            weight += 550;
            break;
        case MONS_FLYING_SKULL:
        case MONS_CURSE_SKULL:
        case MONS_SKELETAL_DRAGON:
        case MONS_SKELETAL_WARRIOR:
            weight /= 2;
            break;
        default:
            break;
        }

        // The glyph rule comes on top of the type rule above; without a row the glyph is 0 and
        // neither case applies.
        const char glyph = row ? row->glyph : 0;
        if (glyph == 'L')
            weight /= 2;
        else if (glyph == 'p')
            weight = 0;
    }

    // This tests the monster itself, not what it was made from: a skeleton of a creature weighing
    // 1300 comes to 650.
    if (mons_type_is_skeleton(type))
        weight /= 2;
    return weight;
}

// Adds a whole stack per slot, mass times quantity. A weightless monster that carries gear
// therefore has a total above zero, and fall_through_shaft goes by this total.
int monsters::total_weight() const
{
    int weight = body_weight();
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
        if (const item_record* item = monster_slot_item(*this, slot))
            weight += item_mass(*item) * item->quantity;
    return weight;
}

// The damage verb class of a monster's claws; bare hands and the rest crush.
static constexpr int DAMV_CLAWING = 0x7000;

int monsters::damage_type(int attack_number)
{
    // A weapon's whole damage type: its kind bits and, in the high nibble,
    // the kind of wound that hydra heads and blood depend on.
    if (const item_record* wpn = weapon(attack_number))
        return get_damage_type(*wpn) | get_damage_modifier_bits(*wpn);
    // Without a weapon for this attack, only the kind of the attack decides.
    return mons_attack_spec(*this, attack_number).type == ATK_CLAW ? DAMV_CLAWING
                                                                    : DAMV_CRUSHING;
}

int monsters::damage_brand(int attack_number)
{
    // A launcher swung in melee does not pass on its brand.
    if (const item_record* wpn = weapon(attack_number))
        return is_range_weapon(*wpn) ? SPWPN_NORMAL : weapon_brand_of(*wpn);
    // Kinds with a ghost record keep their unarmed brand there. The pointer is tested too, since
    // the type alone does not prove that a record is attached.
    if (mons_type_has_ghost_record(type) && ghost)
        return ghost->brand;
    return SPWPN_NORMAL;
}

// Picks the weapon behind one attack, or null when that attack is not a plain hit or the chosen
// slot is empty. Attacks 0 and 2 use the main weapon; 1 and 3 use the alternate one if the monster
// wields two and has it.
item_record* monsters::weapon(int attack_number)
{
    // Numbers outside 0 to 3 borrow the type of attack 0, which keeps the lookup in range.
    const int which = attack_number < 0 || attack_number > 3 ? 0 : attack_number;
    if (mons_attack_spec(*this, which).type != ATK_HIT)
        return nullptr;
    // Folds later attacks onto the two hands: 2 becomes 0 and 3 becomes 1. Negative numbers pass
    // unchanged.
    if (attack_number > 1)
        attack_number %= 2;

    int slot = MSLOT_WEAPON;
    if (attack_number != 0 && monster_is_dual_wielder(*this)
        && monster_slot_item(*this, MSLOT_ALT_WEAPON))
    {
        // Only a negative number gets as far as the coin. Two calls with such a number can return
        // different weapons, so a caller that needs one weapon throughout must keep the pointer.
        if (!monster_slot_item(*this, MSLOT_WEAPON) || attack_number == 1 || coinflip())
            slot = MSLOT_ALT_WEAPON;
    }
    return monster_slot_item(*this, slot);
}

item_record* monsters::shield() { return monster_slot_item(*this, MSLOT_SHIELD); }

item_record* monsters::slot_item(equipment_type eq)
{
    return monster_slot_item(*this, equipment_slot_to_monster_slot(eq));
}

// Checks whether the hands are free to take the item, then leaves the question of whether the item
// suits this creature to item_suits_body.
bool monsters::can_wield_item(const item_record& item, bool ignore_curse, bool ignore_brand,
                              bool ignore_shield, bool ignore_transform) const
{
    if (item.base_type != OBJ_WEAPONS && item.base_type != OBJ_UNASSIGNED)
        return false;
    if (type == MONS_DANCING_WEAPON || (flags & MF_HARD_RESET))
        return false;
    // A summoned item may only go to a monster that is itself summoned.
    if ((item.flags & ISFLAG_SUMMONED) && !is_summoned(nullptr, nullptr))
        return false;

    const int size = body_size(PSIZE_TORSO, false);
    const bool dual = monster_is_dual_wielder(*this);
    const item_record* weap1 = monster_slot_item(*this, MSLOT_WEAPON);
    const item_record* weap2 = dual ? monster_slot_item(*this, MSLOT_ALT_WEAPON) : nullptr;
    int hands = 1;
    // Counts the weapon places open to this monster: two for a dual wielder, unless its main
    // weapon already takes both hands.
    if (dual)
        hands = weap1 && weapon_hands_at_size(*weap1, size) == HANDS_TWO ? 1 : 2;

    // A weapon already in hand passes before the shield and curse rules. The test is by address,
    // so a copy of the held item is judged like any other.
    if (&item == weap1 || &item == weap2)
        return true;

    const bool two_handed =
        item.base_type == OBJ_UNASSIGNED || weapon_hands_at_size(item, size) == HANDS_TWO;

    const item_record* shld = monster_slot_item(*this, MSLOT_SHIELD);
    if (shld)
    {
        // Two weapons and a shield at once would need three hands; the rest of the method counts
        // on that not happening.
        ASSERT(!(weap1 && weap2));
        if (!ignore_shield && two_handed)
            return false;
    }

    if (!ignore_curse)
    {
        // Counts the held things that cannot be let go.
        int cursed = 0;
        for (const item_record* held : {weap1, weap2, shld})
            if (held && item_cursed(*held))
                ++cursed;
        // With one place, a single cursed item blocks any change. A dual wielder with one cursed
        // item has 1 against 2 and may still take a one-handed weapon, but not a two-handed one.
        if ((two_handed && cursed > 0) || cursed >= hands)
            return false;
    }

    (void)ignore_transform;
    return item_suits_body(item, ignore_brand);
}

// Judges the item against the body, kind and faith of the monster, with no regard to what it
// holds.
bool monsters::item_suits_body(const item_record& item, bool ignore_brand) const
{
    ASSERT(is_valid_item(item));
    if (type == MONS_DANCING_WEAPON)
        return false;
    // Fixed artefacts are for arena fighters only.
    if (is_fixed_artefact(item) && !yorel_state.arena)
        return false;
    const int size = body_size(PSIZE_TORSO, false);
    if (item.base_type == OBJ_WEAPONS && !weapon_wieldable_at_size(item, size))
        return false;
    // Ignoring the brand also skips the holy, evil and chaotic rules below, not just the two
    // slaying brands.
    if (ignore_brand)
        return true;

    const int brand = item.base_type == OBJ_WEAPONS ? weapon_brand_of(item) : SPWPN_NORMAL;
    if (brand == SPWPN_DRAGON_SLAYING && actor_is_dragon_kind(this))
        return false;
    if (brand == SPWPN_ORC_SLAYING && actor_is_orc_kind(this))
        return false;
    const holiness_kind holy = holiness();
    if (is_holy_item(item) && (holy == MH_UNDEAD || holy == MH_DEMONIC))
        return false;
    if (is_evil_item(item) && (holy == MH_HOLY || god_is_good(god)))
        return false;
    // A holy monster may take a chaotic item only when its god is chaotic; a follower of a good
    // god may not take one at all.
    if (((holy == MH_HOLY && !is_chaotic_god(god)) || god_is_good(god)) && is_chaotic_item(item))
        return false;
    return true;
}

// A floundering monster fumbles one time in four. When that roll fails the answer still depends on
// whether it is submerged, and that case gives no message.
bool monsters::fumbles_in_water(bool verbose)
{
    if (floundering() && one_chance_in(4))
    {
        if (verbose)
        {
            if (you.can_see(this))
                mpr_literal(monster_name(*this, DESC_CAP_THE) + " splashes around in the water.");
            else if (can_hear_at(pos()))
                mpr("You hear a splashing noise.", MSGCH_SOUND);
        }
        return true;
    }
    return mons_is_submerged(*this);
}

bool monsters::has_top_species_flag() const
{
    return mons_type_flag(type, MSF_INERT) || mons_type_is_statue(type);
}

void monsters::react_to_attack(const actor*) {}

// The rage needs a natural creature that is neither tired from an earlier one nor already in one.
bool monsters::can_go_berserk() const
{
    if (holiness() != MH_NATURAL || has_enchantment(*this, ENCH_FATIGUE)
        || has_enchantment(*this, ENCH_BERS))
    {
        return false;
    }
    // Something to rage with: a first attack that does damage.
    const monster_attack_def attack = mons_attack_spec(*this, 0);
    return attack.type != ATK_NONE && attack.damage != 0;
}

bool monsters::can_see_invisible() const { return monster_can_see_invisible(*this); }

// Any light cancels invisibility, the halo included, because backlit is asked with the halo check
// on.
bool monsters::invisible() const { return has_enchantment(*this, ENCH_INV) && !backlit(true); }

// Answers whether the looker could make this monster out. For the player it leaves out the line of
// sight, which visible_to_you adds.
bool monsters::visible_to(const actor* looker) const
{
    if (!looker)
        return false;
    // A monster is visible to itself even while invisible.
    if (looker == this)
        return true;
    if (looker->atype() == ACT_PLAYER)
        return player_can_perceive_monster(*this);
    return monster_perceives(*looker, *this);
}

bool monsters::visible_to_you() const
{
    return monster_sight_reaches_player(*this) && player_can_perceive_monster(*this);
}

// Needs two things of another actor: that this monster can make it out, and that a line of sight
// reaches it. The player and other monsters have different sight checks.
bool monsters::can_see(const actor* target) const
{
    if (!target)
        return false;
    if (target == this)
        return visible_to(this);
    if (!target->visible_to(this))
        return false;
    if (target->atype() == ACT_PLAYER)
        return monster_sight_reaches_player(*this);
    return monster_can_see_cell(*this, target->pos(), false);
}

bool monsters::is_ice_bodied() const { return mons_type_is_icy(type); }

bool monsters::in_special_type_list() const
{
    switch (type)
    {
    case MONS_FIRE_VORTEX:
    case MONS_FIRE_ELEMENTAL:
    case MONS_FLAMING_CORPSE:
    case MONS_EFREET:
    case MONS_AZRAEL:
    case MONS_LAVA_WORM:
    case MONS_LAVA_FISH:
    case MONS_LAVA_SNAKE:
    case MONS_SALAMANDER:
    case MONS_MOLTEN_GARGOYLE:
    case MONS_ORB_OF_FIRE:
        return true;
    default:
        return false;
    }
}

bool monsters::can_mutate() const
{
    const holiness_kind holy = holiness();
    return holy == MH_NATURAL || holy == MH_PLANT;
}

bool monsters::can_safely_mutate() const { return can_mutate(); }

bool monsters::can_bleed() const
{
    return mons_type_flag(type, MSF_COLD_BLOODED) || mons_type_flag(type, MSF_WARM_BLOODED);
}

// Polymorph's "any type".
static constexpr int RANDOM_MONSTER_TYPE = 1000;

// Only natural and plant monsters change shape; the rest refuse before anything is rolled.
bool monsters::polymorph()
{
    if (!can_mutate())
        return false;
    return polymorph_monster(*this, RANDOM_MONSTER_TYPE, 2, false);
}

// True means the drain took hold, even when its damage killed the monster. False means it was
// resisted and nothing changed.
bool monsters::drain_experience(actor* agent, bool quiet, int power)
{
    // The resistance is a chance out of 3: a value of 1 stops about a third of the drains.
    if (x_in_y_chance(res_negative_energy(), 3))
        return false;

    if (!quiet && you.can_see(this))
        mpr_literal(format_whole("%s is drained!", monster_name(*this, DESC_CAP_THE).c_str()));

    // With power 15 the damage lies between 2 and 16.
    hurt(agent, random2(power) + 2, BEAM_NEGATIVE_ENERGY, !quiet);
    // The damage may have killed the monster; levels and hit points must not be touched after
    // that.
    if (!alive())
        return true;

    // The chance to lose a level is the power out of 15, so power 5 succeeds one time in three.
    if (x_in_y_chance(power, 15))
    {
        --hit_dice;
        experience = 0;
    }
    // The drain wears the body down but never kills outright: a monster
    // left alive with no hit points would linger on the map.
    max_hp = std::max(1, max_hp - (random2(power) + 2));
    // The current points follow the lowered ceiling: with 5 maximum points and a loss of 8, both
    // end at 1.
    hp = std::min(hp, max_hp);
    return true;
}

// The ceiling is raised first, so a monster at 10 of 10 healed by 5 ends at 15 of 15 with max_too
// and stays at 10 without it.
void monsters::heal(int amount, bool max_too)
{
    if (max_too)
        max_hp += amount;
    hp = std::min(hp + amount, max_hp);
}

// Banishment goes through the ordinary death routine, marked as such and with no killer named.
void monsters::banish(const std::string&) { monster_death(*this, KILL_BANISHED, MHITNOT); }

void monsters::blink(bool) { monster_blink(*this, false); }

void monsters::teleport(bool now, bool) { teleport_monster(*this, now); }

void monsters::poison(actor* agent, int amount)
{
    if (amount <= 0)
        return;
    const int category = agent ? agent->kill_category() : KC_OTHER;
    // Half the amount, but at least 1: an amount of 5 gives 2 and an amount of 1 still gives 1.
    poison_monster(*this, category, std::max(1, amount / 2), false, true);
}

// Like slowing and confusion below, this goes through the enchantment beam's code, so the effect
// is applied in one place whether it came from a beam or not.
void monsters::paralyse(actor* agent, int strength)
{
    enchant_actor_by_flavour(this, agent, BEAM_PARALYSIS, strength);
}

void monsters::petrify(actor* agent, int strength)
{
    // Nothing solid to turn to stone.
    if (mons_type_flag(type, MSF_INCORPOREAL))
        return;
    enchant_actor_by_flavour(this, agent, BEAM_PETRIFY, strength);
}

void monsters::slow_down(actor* agent, int strength)
{
    enchant_actor_by_flavour(this, agent, BEAM_SLOW, strength);
}

void monsters::confuse(actor* agent, int strength)
{
    enchant_actor_by_flavour(this, agent, BEAM_CONFUSION, strength);
}

// Only cold has an effect here: it slows a cold-blooded monster half the time, with the monster
// itself named as the agent.
void monsters::expose_to_element(beam_type flavour, int strength)
{
    if (flavour == BEAM_COLD && mons_type_flag(type, MSF_COLD_BLOODED) && coinflip())
        slow_down(this, strength);
}

// Monsters have just one skill, read from their hit dice: at 12 hit dice an undead has 6 in
// necromancy and any other monster 4.
int monsters::skill(skill_type sk, bool) const
{
    if (sk != SK_NECROMANCY)
        return 0;
    return holiness() == MH_UNDEAD ? hit_dice / 2 : hit_dice / 3;
}

void monsters::maybe_wake_up(int) {}

int monsters::hit_points() const { return hp; }

int monsters::max_hit_points() const { return max_hp; }

bool monsters::is_large_build() const
{
    const int species = mons_species(type);
    return type == MONS_STONE_GIANT || species == MONS_CYCLOPS || species == MONS_OGRE;
}

int monsters::armour_class() const { return ac; }

// The first state that applies decides, and they do not add up: a monster both netted and confused
// suffers only the net.
int monsters::evasion(const actor*) const
{
    if (paralysed() || asleep())
        return 0;
    // The size value plus 2 is the divisor, so a size value of 2 turns an evasion of 12 into 3.
    if (caught())
        return ev / (body_size(PSIZE_BODY, false) + 2);
    if (confused())
        return ev / 2;
    return ev;
}

int monsters::shield_bonus() const
{
    const item_record* shld = monster_slot_item(*this, MSLOT_SHIELD);
    // Having no shield is told apart from having one that cannot be used: -100 here, 0 for a
    // monster that is incapacitated.
    if (!shld)
        return -100;
    if (incapacitated())
        return 0;
    return random2avg(2 * hit_dice / 3 + armour_row(shld->sub_type).ac + shld->plus, 2);
}

// Grows with the square of the blocks counted by shield_block_succeeded: 4 after one, 16 after
// two, 36 after three.
int monsters::shield_block_penalty() const { return 4 * shield_blocks * shield_blocks; }

int monsters::shield_bypass(int) const { return 2 * hit_dice / 3 + 15; }

void monsters::shield_block_succeeded() { ++shield_blocks; }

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

// The order of the tests matters: the evil flag is asked first and gives -1, so -2 goes only to an
// unholy monster without that flag.
int monsters::res_holy_energy(const actor* attacker) const
{
    if (monster_has_evil_flag(*this))
        return -1;
    if (monster_is_unholy(*this))
        return -2;
    // Any one of these grants the resistance, including an attacker for whom this monster is open
    // to a stab.
    if (god_is_good(god) || mons_is_holy(*this) || monster_is_neutral(*this)
        || stab_category(attacker, *this) != STAB_NONE
        || (god_is_good(you.religion) && is_god_follower(*this)))
    {
        return 1;
    }
    return 0;
}

int monsters::res_negative_energy() const { return monster_res_negative_energy(*this); }

int monsters::is_unliving() const { return holiness() != MH_NATURAL; }

// Judged by holiness alone, without a look at equipment or enchantments.
bool monsters::res_torment() const
{
    const holiness_kind holy = holiness();
    return holy == MH_UNDEAD || holy == MH_DEMONIC || holy == MH_NONLIVING;
}

flight_type monsters::flight_kind() const
{
    // Without a species row there is nothing to look the flight up in, so a free slot counts as
    // unable to fly.
    return species_row(type) ? static_cast<flight_type>(monster_flight_kind(*this, true)) : FL_NONE;
}

bool monsters::is_levitating() const { return flight_kind() == FL_LEVITATE; }

bool monsters::paralysed() const { return monster_is_paralysed(*this); }

bool monsters::cannot_move() const { return monster_cannot_move(*this); }

bool monsters::cannot_act() const { return monster_cannot_act(*this); }

bool monsters::confused() const { return monster_is_confused(*this, false); }

bool monsters::caught() const { return monster_is_netted(*this); }

bool monsters::asleep() const { return monster_is_asleep(*this); }

bool monsters::backlit(bool check_haloed) const
{
    return has_enchantment(*this, ENCH_BACKLIT) || (check_haloed && in_halo());
}

bool monsters::in_halo() const { return inside_halo(position); }

bool monsters::has_spell(spell_type spell) const
{
    return std::find(spells.begin(), spells.end(), spell) != spells.end();
}

// The result tells whether the player was shown the fall, not whether it happened: a monster that
// drops unseen returns false though its slot is already freed. A caller must not go on using the
// record on the strength of a false.
bool monsters::fall_through_shaft()
{
    if (!shaft_allowed_here(current_level_id()))
        return false;
    const trap_record* trap = trap_on_square(position);
    const bool on_shaft = trap && trap->type == TRAP_SHAFT;
    // Away from a shaft trap, the floor itself must be of a kind that can open.
    if (!on_shaft && !shaft_can_open_in(grd(position)))
        return false;
    // The weight includes what it carries, so a weightless monster with gear does fall.
    if (airborne() || total_weight() <= 0)
    {
        // Nothing falls but what lies on the floor.
        if (!on_shaft)
        {
            // An existing shaft stays silent here; only a shaft that opened for the moment is
            // reported.
            if (monster_sight_reaches_player(*this))
            {
                if (visible_to(&you))
                    mpr_literal(format_whole("A shaft briefly opens up underneath %s!",
                                             name(DESC_NOCAP_THE, false).c_str()));
                else
                    mpr("A shaft briefly opens up in the floor!");
            }
            // The monster stays up, but loose items on its cell still meet the opening.
            handle_items_on_shaft(position, false);
        }
        return false;
    }
    const level_id destination = shaft_destination();
    // There is nowhere lower to go, so nothing has been changed yet and the monster keeps its
    // place.
    if (destination == current_level_id())
        return false;
    // A net holding it falls as a loose item, and it arrives free.
    monster_release_net(*this);
    // A pacified monster leaves the game down the shaft as it would by the
    // stairs: it arrives nowhere, and a unique that may come again is freed.
    if (!monster_is_pacified(*this))
        add_monster_to_transit(destination, *this);
    else
        forget_departed_unique(*this);
    // The message needs the monster's name and place, so it comes before the clean-up. The
    // hand-over to the other level comes earlier still, while the record and its inventory are
    // whole.
    const bool shown = monster_message(*this, " falls through a shaft!");
    handle_items_on_shaft(position, false);
    // The monster has already been handed on or has left for good, so what this record still holds
    // must not stay behind.
    monster_destroy_inventory(*this);
    // The fall is no death: the monster lives on below (a unique stays
    // placed, the level's markers hear of no death), or has left the game. It lets go of a hold on
    // the player, and its slot is freed with every foe that named it.
    const coord_def last_cell = position;
    // This must precede the clean-up, while the record can still be recognised as the one holding
    // the player.
    update_mesmeriser(*this, true);
    monster_cleanup(*this);
    // Uses the saved cell, because after the clean-up the record can no longer be asked where it
    // stood.
    if (player_sees_cell(last_cell))
    {
        redraw_view_cell(last_cell);
        set_need_redraw();
    }
    return shown;
}

void monsters::lose_energy(int energy_kind, int divisor, int multiplier)
{
    // Guards the division below against a zero or negative divisor.
    if (divisor < 1)
        divisor = 1;
    // Rounds up, so a share of an action is not free: a cost of 10 with multiplier 1 and divisor 3
    // takes 4.
    int cost = divide_round_up(multiplier * mons_energy_cost(*this, energy_kind), divisor);
    // Stiffening limbs make every action dearer.
    if (has_enchantment(*this, ENCH_PETRIFYING))
        cost = cost * 3 / 2;
    // The surcharge for petrifying is taken after the rounding, so a cost of 10 becomes 15.
    energy -= cost;
}
