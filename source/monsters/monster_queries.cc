/*
 * Answers questions about one monster by combining its own record with the tables kept per type.
 * Many answers pass through a few shared steps, such as body type, holiness and item use, which
 * allow for zombified monsters, fake undead and bound souls before a table is read. Other
 * functions keep the stack of acting monsters, build attacks and experience values, rank monsters
 * that meet, and make up the item a mimic shows. Attack queries may draw random numbers, so two
 * calls for the same monster can differ.
 */
#include "monsters/monster_queries.h"

#include <algorithm>
#include <cstdint>

#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/god_items.h"
#include "items/item_colour.h"
#include "items/item_record.h"
#include "items/items.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "items/spell_table.h"
#include "monsters/ghost_record.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// The row of the monster's type, which must have one.
static const monster_species_def& type_row(int type)
{
    const monster_species_def* smc = species_row(type);
    ASSERT(smc);
    return *smc;
}

// The type whose row answers for the monster's body: the base type of a
// zombified monster, else its own.
static int body_type(const monsters& mon)
{
    return monster_is_zombified(mon) ? mon.base_monster : mon.type;
}

const monster_species_def* monster_species_row(const monsters& mon)
{
    // These two types are turned away before the lookup, so callers get null for them whatever the
    // species table holds.
    if (mon.type == MONS_NO_MONSTER || mon.type == MONS_PROGRAM_BUG)
        return nullptr;
    return species_row(mon.type);
}

bool invalid_monster(const monsters* mon) { return !mon || mon->type == MONS_NO_MONSTER; }

// The run state's stack of acting monsters.

void enter_monster_action(run_state& state, monsters* mon)
{
    ASSERT(!invalid_monster(mon));
    // One monster's action may start inside another's. If A is acting when B enters, A is parked
    // on the stack and B becomes current; when B leaves, A is current again. With nobody acting
    // the stack stays as it is.
    if (state.mon_act)
        state.mon_act_stack.push_back(state.mon_act);
    state.mon_act = mon;
}

void leave_monster_action(run_state& state, monsters* mon)
{
    monsters*& mon_act = state.mon_act;
    // Actions end in the reverse order of their start, so only the current monster may leave.
    ASSERT(mon_act == mon);
    if (state.mon_act_stack.empty())
        mon_act = nullptr;
    else
    {
        mon_act = state.mon_act_stack.back();
        state.mon_act_stack.pop_back();
        // The monster resumed must still exist. One that vanishes while parked has to be taken out
        // through forget_acting_monster first, or this check fails.
        ASSERT(!invalid_monster(mon_act));
    }
}

void forget_acting_monster(run_state& state, monsters* mon)
{
    std::vector<monsters*>& stack = state.mon_act_stack;
    // Parked entries are removed before the current one is left. Otherwise leaving could pop this
    // same monster and make it current again. It may be parked more than once, and all its entries
    // go.
    stack.erase(std::remove(stack.begin(), stack.end(), mon), stack.end());
    if (state.mon_act == mon)
        leave_monster_action(state, mon);
}

// A negative index is no slot either.
bool monster_index_invalid(int index) { return index < 0 || index >= MAX_MONSTERS; }

bool monster_senses_invisible(const monsters& mon)
{
    return mons_type_flag(mon.type, MSF_SENSES_INVISIBLE);
}

bool monster_cannot_suffocate(const monsters& mon)
{
    return monster_is_unholy(mon) || monster_holiness(mon) == HOLINESS_NONLIVING;
}

bool monster_is_erratic(const monsters& mon)
{
    return mons_type_flag(mon.type, MSF_ERRATIC_FLIGHT);
}

bool monster_has_attention_state(const monsters& mon)
{
    return !mons_type_flag(mon.type, MSF_INERT) && !mons_is_mimic(mon.type)
           && !mons_type_is_statue(mon.type) && mon.type != MONS_OKLOB_PLANT;
}

bool monster_has_evil_flag(const monsters& mon)
{
    return mons_type_flag(mon.type, MSF_EVIL_NATURE);
}

bool monster_is_dual_wielder(const monsters& mon) { return mons_type_dual_wielder(body_type(mon)); }

bool monster_is_corpse_eater(const monsters& mon) { return mons_type_eats_corpses(mon.type); }

bool monster_is_exploder(const monsters& mon) { return mons_type_is_exploder(mon.type); }

bool monster_is_hydra(const monsters& mon)
{
    // A living hydra is recognised through its species, a zombified one only when its base type is
    // exactly MONS_HYDRA.
    return mons_species(mon.type) == MONS_HYDRA
           || (monster_is_zombified(mon) && mon.base_monster == MONS_HYDRA);
}

int monster_holiness(const monsters& mon)
{
    // The flag overrides the type, so the tests built on this function (unholy, evil, living,
    // cannot suffocate) treat such a monster as undead as well.
    if (mon.flags & MF_FAKE_UNDEAD)
        return HOLINESS_UNDEAD;
    return mons_type_holiness(mon.type);
}

bool monster_is_unholy(const monsters& mon)
{
    const int holiness = monster_holiness(mon);
    return holiness == HOLINESS_UNDEAD || holiness == HOLINESS_DEMONIC;
}

bool mons_is_holy(const monsters& mon) { return monster_holiness(mon) == HOLINESS_HOLY; }

bool monster_is_evil(const monsters& mon)
{
    return monster_has_evil_flag(mon) || monster_is_unholy(mon);
}

bool monster_is_living(const monsters& mon)
{
    const int holiness = monster_holiness(mon);
    return holiness == HOLINESS_NATURAL || holiness == HOLINESS_PLANT;
}

bool monster_is_unnatural(const monsters& mon)
{
    // The death drake is named separately, so it counts as unnatural whatever its holiness.
    return monster_holiness(mon) != HOLINESS_NATURAL || mon.type == MONS_DEATH_DRAKE;
}

bool monster_is_bound_abomination(const monsters& mon)
{
    return (mon.type == MONS_SMALL_ABOMINATION || mon.type == MONS_LARGE_ABOMINATION)
           && (mon.flags & MF_BOUND_SOUL);
}

bool monster_is_bound_spectre(const monsters& mon)
{
    return mon.type == MONS_SPECTRAL_THING && (mon.flags & MF_BOUND_SOUL);
}

bool monster_is_bound_soul(const monsters& mon)
{
    return monster_is_bound_abomination(mon) || monster_is_bound_spectre(mon);
}

int monster_intelligence(const monsters& mon)
{
    if (monster_is_bound_abomination(mon))
        return MIND_NORMAL;
    // A bound spectre has the mind of the monster it was made from. A spectral thing without the
    // bound-soul flag falls through to the value of its own type.
    if (monster_is_bound_spectre(mon))
        return mons_type_intelligence(mon.base_monster);
    return mons_type_intelligence(mon.type);
}

int monster_item_use(const monsters& mon)
{
    // Bound souls are asked about before the type, in the same order as for intelligence: the
    // abomination has a fixed answer and the spectre takes that of its base type.
    if (monster_is_bound_abomination(mon))
        return ITEM_USE_DOORS;
    if (monster_is_bound_spectre(mon))
        return mons_type_item_use(mon.base_monster);
    return mons_type_item_use(mon.type);
}

bool monster_is_zombified(const monsters& mon) { return mons_class_is_zombified(mon.type); }

int monster_base_type(const monsters& mon) { return mon.base_monster; }

bool monster_is_smart_friend(const monsters& mon)
{
    // Only the attitude field is read here; enchantments that change sides are not considered.
    return mon.attitude == ATT_FRIENDLY && monster_intelligence(mon) > MIND_ANIMAL;
}

bool monster_is_good_neutral(const monsters& mon) { return mon.attitude == ATT_GOOD_NEUTRAL; }

bool monster_is_pacified(const monsters& mon)
{
    return mon.attitude == ATT_NEUTRAL && (mon.flags & MF_PACIFIED);
}

bool monster_is_asleep(const monsters& mon) { return mon.behaviour == BEH_SLEEP; }
bool monster_is_wandering(const monsters& mon) { return mon.behaviour == BEH_WANDER; }
bool monster_is_seeking(const monsters& mon) { return mon.behaviour == BEH_SEEK; }
bool monster_is_fleeing(const monsters& mon) { return mon.behaviour == BEH_FLEE; }
bool monster_is_cornered(const monsters& mon) { return mon.behaviour == BEH_CORNERED; }
bool monster_is_panicking(const monsters& mon) { return mon.behaviour == BEH_PANIC; }
bool monster_is_lurking(const monsters& mon) { return mon.behaviour == BEH_LURK; }

bool monster_is_known_mimic(const monsters& mon)
{
    return mons_is_mimic(mon.type) && (mon.flags & MF_MIMIC_REVEALED);
}

bool monster_is_hidden_mimic(const monsters& mon)
{
    return mons_is_mimic(mon.type) && !(mon.flags & MF_MIMIC_REVEALED);
}

bool monster_has_been_seen(const monsters& mon) { return mon.flags & MF_SEEN; }

bool monster_shows_awareness(const monsters& mon)
{
    return !mons_type_flag(mon.type, MSF_INERT) && !mons_is_mimic(mon.type)
           && !mons_type_is_statue(mon.type) && mon.type != MONS_OKLOB_PLANT;
}

// A monster with a god has 14 points per hit die, so 5 hit dice give 70.
int monster_god_power(const monsters& mon) { return mon.god ? 14 * mon.hit_dice : 0; }

int monster_get_colour(const monsters& mon) { return mon.colour; }

static bool has_ghost_record(const monsters& mon)
{
    // Both halves are needed: callers follow the ghost pointer as soon as this is true, and a type
    // that has ghost records may still hold a null one.
    return mons_type_has_ghost_record(mon.type) && mon.ghost;
}

int monster_ghost_brand(const monsters& mon)
{
    return has_ghost_record(mon) ? mon.ghost->brand : 0;
}

item_record* monster_inventory_item(const monsters& mon, int slot)
{
    // The slot count itself is accepted as "no slot" and answered with null before the inventory
    // is indexed. The pointer returned otherwise leads into the global item array, so changes made
    // through it reach the real item.
    if (slot == NUM_MONSTER_SLOTS)
        return nullptr;
    // Both lookups check their index ("index < SIZE").
    const int index = mon.inv[slot];
    return index == NON_ITEM ? nullptr : &mitm[index];
}

int monster_alt_weapon_index(const monsters& mon) { return mon.inv[MSLOT_ALT_WEAPON]; }

// --- Spells ------------------------------------------------------------------

static bool holds_spell(const monsters& mon, int spell)
{
    for (int held : mon.spells)
        if (held == spell)
            return true;
    return false;
}

bool monster_is_spellcaster(const monsters& mon)
{
    // The wizard flag alone is not enough; at least one slot must hold a spell as well.
    if (!mons_type_flag(mon.type, MSF_WIZARD))
        return false;
    for (int spell : mon.spells)
        if (spell != SPELL_NO_SPELL)
            return true;
    return false;
}

bool monster_can_smite(const monsters& mon)
{
    // A fiend counts by type, even with none of these spells in its slots.
    return mon.type == MONS_FIEND || holds_spell(mon, SPELL_SMITING)
           || holds_spell(mon, SPELL_FIRE_STORM) || holds_spell(mon, SPELL_SYMBOL_OF_TORMENT)
           || holds_spell(mon, SPELL_HELLFIRE_BURST);
}

bool monster_has_indirect_attack(const monsters& mon)
{
    if (mons_type_attacks_from_afar(mon.type))
        return true;
    if (!mons_type_flag(mon.type, MSF_HAS_SPELLS))
        return false;
    for (int spell : mon.spells)
        if (spell_needs_no_beam(spell))
            return true;
    return false;
}

// Whether a spell held by a caster makes it dangerous at range.
static bool spell_counts_at_range(int spell, bool no_summons, bool include_disablers)
{
    switch (spell)
    {
    case SPELL_SMITING:
        return true;
    case SPELL_ANIMATE_DEAD:
    case SPELL_ANIMATE_SKELETON:
        // Raising the dead is grouped with the summonings, so it stops counting when the caller
        // leaves summons out.
        return !no_summons;
    case SPELL_SLOW:
    case SPELL_PARALYSE:
    case SPELL_CONFUSE:
    case SPELL_TELEPORT_OTHER:
        return include_disablers;
    // Empty slots have to be caught here. With no_summons false the default accepts every value,
    // so a single free slot would make its holder count as dangerous at range.
    case SPELL_NO_SPELL:
    case SPELL_TELEPORT_SELF:
    case SPELL_HASTE:
    case SPELL_INVISIBILITY:
    case SPELL_MINOR_HEALING:
    case SPELL_MAJOR_HEALING:
    case SPELL_BLINK:
    case SPELL_BERSERKER_RAGE:
    case SPELL_CANTRIP:
        return false;
    default:
        // A spell that needs no beam is treated like a summoning and counts only while those do; a
        // spell with a beam counts under either setting.
        return spell_needs_no_beam(spell) ? !no_summons : true;
    }
}

bool monster_has_ranged_spell(const monsters& mon, bool no_summons, bool include_disablers)
{
    // A type that attacks from afar is accepted before its spells are read, so neither option can
    // turn the answer to false.
    if (mons_type_attacks_from_afar(mon.type))
        return true;
    if (!mons_type_flag(mon.type, MSF_HAS_SPELLS))
        return false;
    for (int spell : mon.spells)
        if (spell_counts_at_range(spell, no_summons, include_disablers))
            return true;
    return false;
}

// --- Draconians --------------------------------------------------------------

int draconian_subspecies(const monsters& monster)
{
    const monsters* mon = &monster;
    ASSERT(mons_genus(mon->type) == MONS_DRACONIAN);

    // Tiamat's kind follows her present colour, so the answer changes when the colour does. Blue
    // and dark grey both give black; a colour not listed leaves the switch and is answered from
    // the species below.
    if (mon->type == MONS_TIAMAT)
    {
        switch (mon->colour)
        {
        case BLUE:
        case DARKGREY:
            return MONS_BLACK_DRACONIAN;
        case GREEN:
            return MONS_GREEN_DRACONIAN;
        case RED:
            return MONS_RED_DRACONIAN;
        case MAGENTA:
            return MONS_PURPLE_DRACONIAN;
        case WHITE:
            return MONS_WHITE_DRACONIAN;
        default:
            break;
        }
    }

    const int species = mons_species(mon->type);
    // When the species says no more than "draconian" but the type is another one, the particular
    // kind is stored in base_monster. The plain draconian type returns its species.
    if (species == MONS_DRACONIAN && mon->type != MONS_DRACONIAN)
        return mon->base_monster;
    return species;
}

// --- Attacks -----------------------------------------------------------------

// The six flavours a random flavour becomes, in the order of the draw.
static const int random_flavours[6] = {AF_POISON_NASTY, AF_ROT,  AF_DRAIN_XP,
                                       AF_FIRE,         AF_COLD, AF_BLINK};

monster_attack_def mons_attack_spec(const monsters& mon, int n)
{
    const bool zombified = monster_is_zombified(mon);
    // Any index outside 0 to 3 falls back to the first attack, which keeps the array access below
    // in range. A hydra uses its first attack for every index.
    if (n > 3 || n < 0 || monster_is_hydra(mon))
        n = 0;

    if (mons_type_has_ghost_record(mon.type))
    {
        monster_attack_def attack;
        // Only the first index carries a blow. Indexes 1 to 3 return the attack as it was
        // constructed.
        if (n == 0)
        {
            attack.type = ATK_HIT;
            // A ghost without its record has nothing to hit with.
            attack.damage = mon.ghost ? mon.ghost->damage : 0;
        }
        return attack;
    }

    // The row's entry is copied, so the random draws below change this one result and not the
    // species table.
    monster_attack_def attack = type_row(zombified ? mon.base_monster : mon.type).attacks[n];
    if (attack.type == ATK_RANDOM)
        attack.type = random_range(ATK_HIT, ATK_GORE);
    // For a zombified monster this draw is still made, though zombie_attack_spec then replaces the
    // flavour. Skipping it would shift the sequence of random numbers.
    if (attack.flavour == FLAVOUR_RANDOM)
        attack.flavour = random_flavours[random2(6)];
    return zombified ? zombie_attack_spec(mon, attack) : attack;
}

monster_attack_def zombie_attack_spec(const monsters& mon, const monster_attack_def& attack)
{
    monster_attack_def zombie = attack;
    // The range test depends on the order of the attack constants: every kind numbered from
    // ATK_STING to ATK_ENGULF becomes a plain hit, and the others keep their type.
    if (attack.type >= ATK_STING && attack.type <= ATK_ENGULF)
        zombie.type = ATK_HIT;

    // The living monster's flavour is dropped in all three cases. The coin is tossed only for a
    // spectral thing, which therefore drains on some calls and hits plainly on others.
    if (mons_type_is_simulacrum(mon.type))
        zombie.flavour = AF_COLD;
    else if (mon.type == MONS_SPECTRAL_THING && coinflip())
        zombie.flavour = AF_DRAIN_XP;
    else
        zombie.flavour = AF_PLAIN;

    zombie.damage = zombie_attack_damage(attack.damage);
    return zombie;
}

int zombie_attack_damage(int damage)
{
    // Each step tests the damage already lowered by the steps before it. 20 falls to 19, 18, 17
    // and then 16, while 5 becomes 4 at the first step and so misses the second. Damage of 1 or
    // less stays as it is.
    for (int step : {2, 5, 12, 15})
        if (damage >= step)
            --damage;
    return damage;
}

bool monster_has_attack_flavour(const monsters& mon, int flavour)
{
    // Each index goes through mons_attack_spec, so a random flavour is drawn anew and the answer
    // for such a monster can change from call to call. For a hydra the first attack is looked at
    // four times.
    for (int n = 0; n < 4; ++n)
        if (mons_attack_spec(mon, n).flavour == flavour)
            return true;
    return false;
}

bool monster_is_poisonous(const monsters& mon)
{
    if (mons_type_corpse_kind(mon.type) == CHUNK_POISONOUS)
        return true;
    // The loop needs the poison flavours to be numbered without a gap of other kinds between
    // AF_POISON and AF_POISON_STR. It builds up to four attacks per flavour, work that a poisonous
    // corpse spares by returning earlier.
    for (int flavour = AF_POISON; flavour <= AF_POISON_STR; ++flavour)
        if (monster_has_attack_flavour(mon, flavour))
            return true;
    return false;
}

// --- Speed and experience ----------------------------------------------------

int monster_speed(const monsters& mon)
{
    // Asked before the zombified case, so a bound spectre moves at the normal speed of its base
    // type and not at the zombie speed.
    if (monster_is_bound_spectre(mon))
        return mons_type_speed(mon.base_monster);
    if (monster_is_zombified(mon))
        return mons_type_zombie_speed(mon.base_monster);
    return mons_type_speed(mon.type);
}

// The spells that make a kill worth more: 10 or 25 each, counted per slot.
static int spell_experience_bonus(int spell)
{
    switch (spell)
    {
    case SPELL_PARALYSE:
    case SPELL_SMITING:
    case SPELL_FIRE_STORM:
    case SPELL_HELLFIRE:
    case SPELL_SYMBOL_OF_TORMENT:
    case SPELL_ICE_STORM:
    case SPELL_HELLFIRE_BURST:
        return 25;
    case SPELL_TELEPORT_SELF:
    case SPELL_LIGHTNING_BOLT:
    case SPELL_VENOM_BOLT:
    case SPELL_TELEPORT_OTHER:
    case SPELL_BOLT_OF_DRAINING:
    case SPELL_VIRADEVS_CRYSTAL_SPEAR:
    case SPELL_STICKY_FLAME:
    case SPELL_BANISHMENT:
    case SPELL_SUMMON_GREATER_DEMON:
    case SPELL_BOLT_OF_IRON:
    case SPELL_DISINTEGRATE:
        return 10;
    default:
        return 0;
    }
}

int monster_exp_value(const monsters& mon)
{
    // Products of hit dice and hit points are taken in 64 bits, so that a
    // monster made huge (the test spawner, a wizard's creation) saturates at
    // the cap instead of overflowing; every value that fits 32 bits comes
    // out as 32-bit arithmetic gives it, divisions truncating toward zero.
    const int64_t h = mon.hit_dice;
    const int64_t m = mon.max_hp;
    const int64_t s = monster_speed(mon);
    const int64_t e = type_row(mon.type).exp_modifier;
    const int u = monster_item_use(mon);
    const bool c = mons_type_flag(mon.type, MSF_HAS_SPELLS);

    // The two early returns skip everything below, so neither the floor of 1 nor the cap of 15000
    // applies to them: an inert monster is worth 0, and a statue with 10 hit dice 150.
    if (mons_type_flag(mon.type, MSF_INERT))
        return 0;
    if (mons_type_is_statue(mon.type))
        return static_cast<int>(15 * h);

    // With 5 hit dice and 24 maximum hit points this gives 25 * 40 / 10 = 100.
    int64_t v = h * h * (m + 16) / 10;

    int64_t bonus = 0;
    if (c)
        for (int spell : mon.spells)
            bonus += spell_experience_bonus(spell);
    if (monster_type_in_kind_set(mon.type, 1))
        bonus += 15;
    // Damage raises the bonus only from speed 10 upwards and only when the four attacks of the
    // type total more than 30. A total of 40 adds 20 at speed 10 and 40 at speed 12. The type's
    // own table is used, so no random draw enters.
    if (s > 9)
    {
        int64_t damage = 0;
        for (int n = 0; n < 4; ++n)
            damage += mons_type_attack_damage(mon.type, n);
        if (damage > 30)
            bonus += s == 10 ? damage / 2 : damage;
    }
    if (u == ITEM_USE_STARTING_GEAR || u == ITEM_USE_ANY)
        bonus += 30;
    // The cap means that the bonus can at most double the value.
    if (bonus > 100)
        bonus = 100;

    // Carrying on with 100: a bonus of 30 gives 130, and speed 12 then gives 156. A speed of 0 or
    // less leaves the value unscaled.
    v = v * (bonus + 100) / 100;
    if (s > 0)
        v = v * s / 10;
    // Only a slow monster with neither the spell flag nor the use of gear is halved.
    if (s < 10 && !c && u < ITEM_USE_STARTING_GEAR)
        v /= 2;
    // A modifier of 10 is neutral, and one of 0 or less is passed over.
    if (e > 0)
        v = v * e / 10;
    // Above 100 only three quarters of the excess counts: 156 becomes (468 - 300) / 4 + 100 = 142.
    if (v > 100)
        v = (3 * v - 300) / 4 + 100;
    // This tests the value already reduced above, and halves what exceeds 1000: 2200 first becomes
    // 1675 and then 1337.
    if (v > 1000)
        v = (v - 1000) / 2 + 1000;

    // Integer division can bring a weak monster down to 0. One hit die and 3 hit points give 19 /
    // 10 = 1, and speed 8 turns that into 0; the result is then 1.
    if (v <= 0)
        return 1;
    return v > 15000 ? 15000 : static_cast<int>(v);
}

// --- Habitats, flight and regeneration ---------------------------------------

int monster_raw_habitat(const monsters& mon) { return mons_type_habitat(body_type(mon)); }

// The habitat questions go through body_type, so a zombified monster answers with the habitat of
// the monster it was made from.
int monster_habitat_kind(const monsters& mon) { return mons_type_primary_habitat(body_type(mon)); }

int monster_secondary_habitat(const monsters& mon)
{
    return mons_type_secondary_habitat(body_type(mon));
}

bool monster_is_amphibious(const monsters& mon) { return mons_type_amphibious(body_type(mon)); }

bool mons_wall_shielded(const monsters& mon) { return mons_type_rock_habitat(body_type(mon)); }

int monster_flight_kind(const monsters& mon, bool count_items)
{
    // A bound abomination flies whatever its type's row or its items say.
    if (monster_is_bound_abomination(mon))
        return 1;
    // A flight of 0 in the ghost record does not ground the monster; the type is asked next.
    if (mon.type == MONS_PANDEMONIUM_LORD && mon.ghost && mon.ghost->flight != 0)
        return mon.ghost->flight;

    int kind = mons_type_flight_kind(body_type(mon));
    // A zombified monster made from a walker may float by its own kind.
    if (kind == 0 && monster_is_zombified(mon))
        kind = mons_type_flight_kind(mon.type);

    // Artefacts are consulted only for a monster that does not fly already, and only a positive
    // total lifts it.
    if (count_items && kind == 0 && monster_artefact_property_total(mon, RAP_LEVITATE) > 0)
        return 1;
    return kind;
}

// The player species of a ghost that never regenerates.
static constexpr int GHOST_SPECIES_DEEP_DWARF = 32;

bool monster_can_regenerate(const monsters& mon)
{
    if (mon.type == MONS_PLAYER_GHOST && mon.ghost
        && mon.ghost->species == GHOST_SPECIES_DEEP_DWARF)
    {
        return false;
    }
    return mons_type_can_regenerate(mon.type);
}

int monster_type_speed(const monsters& mon)
{
    // The cases and their order are those of monster_speed, so a change to one must be made to the
    // other to keep the two answers equal.
    if (monster_is_bound_spectre(mon))
        return mons_type_speed(mon.base_monster);
    if (monster_is_zombified(mon))
        return mons_type_zombie_speed(mon.base_monster);
    return mons_type_speed(mon.type);
}

// --- Branch natives ------------------------------------------------------------

bool monster_is_native_to_branch(const monsters& mon, int branch)
{
    const int genus = mons_genus(mon.type);
    const int species = mons_species(mon.type);
    switch (branch)
    {
    case BRANCH_ORCISH_MINES:
        return genus == MONS_ORC;
    case BRANCH_ELVEN_HALLS:
        return genus == MONS_ELF;
    case BRANCH_SHOALS:
        return species == MONS_CYCLOPS || species == MONS_MERFOLK || genus == MONS_MERMAID
               || mon.type == MONS_HARPY;
    case BRANCH_SLIME_PITS:
        return genus == MONS_JELLY;
    case BRANCH_SNAKE_PIT:
        return genus == MONS_NAGA || genus == MONS_SNAKE;
    case BRANCH_HIVE:
        return mon.type == MONS_KILLER_BEE || mon.type == MONS_KILLER_BEE_LARVA
               || mon.type == MONS_QUEEN_BEE;
    case BRANCH_HALL_OF_BLADES:
        return mon.type == MONS_DANCING_WEAPON;
    case BRANCH_CRYPT:
        // The monster's own holiness is asked instead of its type's, so one flagged as fake undead
        // is a native here.
        return monster_holiness(mon) == HOLINESS_UNDEAD;
    case BRANCH_TOMB:
        return genus == MONS_MUMMY;
    case BRANCH_REALM_OF_ZOT:
        return genus == MONS_DRACONIAN || mon.type == MONS_ORB_GUARDIAN
               || mon.type == MONS_ORB_OF_FIRE || mon.type == MONS_DEATH_COB;
    default:
        return false;
    }
}

// --- Moving past other monsters ------------------------------------------------

bool monster_can_push_past(const monsters& mon)
{
    const monster_species_def* row = species_row(mon.type);
    if (!row)
        return false;
    // These types are refused by name, before mind, spells and glyph are looked at.
    switch (mon.type)
    {
    case MONS_EFREET:
    case MONS_FIRE_ELEMENTAL:
    case MONS_ROTTING_DEVIL:
    case MONS_CURSE_TOE:
        return false;
    default:
        break;
    }
    if (!monster_is_not_mindless(mon) || monster_can_smite(mon))
        return false;
    // Whole families are refused by their display glyph, so giving a species another glyph can
    // change whether it may push past.
    switch (row->glyph)
    {
    case 'B':
    case 'C':
    case '(':
    case 'D':
    case 'G':
    case 'w':
    case '#':
        return false;
    default:
        return true;
    }
}

static bool is_digit_glyph(unsigned char glyph) { return glyph >= '0' && glyph <= '9'; }

bool monster_outranks(const monsters& mover, const monsters& other, bool mover_fleeing)
{
    const monster_species_def* mover_row = species_row(mover.type);
    const monster_species_def* other_row = species_row(other.type);
    if (!mover_row || !other_row)
        return false;
    const unsigned char g = static_cast<unsigned char>(mover_row->glyph);
    const unsigned char h = static_cast<unsigned char>(other_row->glyph);

    // Demons of the numbered ranks: a lower digit ranks higher.
    if (is_digit_glyph(g) && is_digit_glyph(h))
        return mover_fleeing || g < h;
    // An '&' demon passes a numbered one by strictly more hit dice, or by fleeing. Geryon skips
    // this case, and the rules below decide for him.
    if (g == '&' && is_digit_glyph(h) && mover.type != MONS_GERYON)
        return mover_fleeing || mover.hit_dice > other.hit_dice;

    // Within one holiness a thinking monster outranks a mindless one, whatever their glyphs and
    // hit dice. This has to stand above the glyph test, which would refuse most unlike pairs.
    if (mover.holiness() == other.holiness() && monster_is_not_mindless(mover)
        && !monster_is_not_mindless(other))
    {
        return true;
    }

    // Queen goes before the others and bee before larva. Pairs not settled here, such as two
    // killer bees, go on to the comparison of glyph and hit dice.
    if (mons_genus(mover.type) == MONS_KILLER_BEE && mons_genus(other.type) == MONS_KILLER_BEE)
    {
        if (mover_fleeing)
            return true;
        if (mover.type == MONS_QUEEN_BEE && other.type != MONS_QUEEN_BEE)
            return true;
        if (mover.type == MONS_KILLER_BEE && other.type == MONS_KILLER_BEE_LARVA)
            return true;
    }

    // Placed before the last rule, so a gnoll cannot pass another type with the same glyph through
    // hit dice, nor by fleeing.
    if (mover.type == MONS_GNOLL && other.type != MONS_GNOLL)
        return false;

    if (g != h)
        return false;
    // The comparison is strict: with equal hit dice neither outranks the other, so two equals that
    // are not fleeing cannot keep displacing each other.
    return mover_fleeing || mover.hit_dice > other.hit_dice;
}

// --- Sanctuaries -----------------------------------------------------------------

bool sanctuary_can_scare(const monsters& mon)
{
    // A plant is exempt only when it is also stationary; a plant that can move is scared like
    // other monsters.
    return !monster_is_peaceful(mon)
           && !(monster_holiness(mon) == MH_PLANT && monster_is_stationary(mon));
}

// --- Items against its nature ----------------------------------------------------

int monster_count_items(const monsters& mon, bool (*predicate)(const item_record&))
{
    // A monster below this level of item use counts as having nothing, whatever its slots hold.
    if (monster_item_use(mon) < ITEM_USE_STARTING_GEAR)
        return 0;
    // Only these six slots are searched, each for one class. Items in other slots are not counted.
    static const struct
    {
        int slot;
        int item_class;
    } counted[] = {
        {MSLOT_WEAPON, OBJ_WEAPONS},
        {MSLOT_ALT_WEAPON, OBJ_WEAPONS},
        {MSLOT_MISCELLANY, OBJ_MISCELLANY},
        {MSLOT_POTION, OBJ_POTIONS},
        {MSLOT_WAND, OBJ_WANDS},
        {MSLOT_SCROLL, OBJ_SCROLLS},
    };
    int count = 0;
    for (const auto& c : counted)
    {
        const item_record* item = monster_inventory_item(mon, c.slot);
        // The null and class tests come first, so the predicate is called only with an existing
        // item of the class expected in that slot.
        if (item && item->base_type == c.item_class && predicate(*item))
            ++count;
    }
    return count;
}

bool monster_has_opposed_item(const monsters& mon)
{
    // A holy monster is judged by evil items alone and returns here. One that is neither holy nor
    // unholy has no opposed items at all.
    if (mons_is_holy(mon))
        return monster_count_items(mon, is_evil_item) > 0;
    if (!monster_is_unholy(mon))
        return false;
    if (monster_count_items(mon, is_holy_item) > 0)
        return true;
    // Only the undead are also judged by their potion: one that the monster cannot drink counts as
    // opposed.
    if (monster_holiness(mon) != HOLINESS_UNDEAD || monster_item_use(mon) < ITEM_USE_STARTING_GEAR)
        return false;
    const item_record* potion = monster_inventory_item(mon, MSLOT_POTION);
    return potion && potion->base_type == OBJ_POTIONS
           && !monster_can_drink_potion(mon, potion->sub_type);
}

int mons_energy_cost(const monsters& mon, int kind)
{
    const monster_species_def* row = monster_species_row(mon);
    // A type without a row and a kind outside 0 to 7 both cost 10. The range test also guards the
    // array access below.
    if (!row || kind < 0 || kind > 7)
        return 10;
    const monster_energy_costs& costs = row->energy_costs;
    // The position in this array is the meaning of the kind argument, from 0 for moving to 7 for
    // the pickup percentage. Reordering it would change the cost that every caller gets.
    const uint8_t bytes[] = {costs.move,  costs.swim,    costs.attack, costs.missile,
                             costs.spell, costs.special, costs.item,   costs.pickup_percent};
    // An amphibious monster swims for seven tenths of the listed cost, so 10 becomes 7.
    if (kind == 1 && monster_is_amphibious(mon))
        return divide_random_round(bytes[1] * 7, 10);
    return bytes[kind];
}

void monster_cleanup(monsters& mon)
{
    const int index = mon.monster_index();
    // The pointer leaves the acting stack before the record is reset, so the stack does not keep
    // an entry for a monster that is gone.
    forget_acting_monster(yorel_state, &mon);
    reset_monster(mon);
    if (index == NON_MONSTER)
        return;
    // Foes are stored as slot indexes. One left behind would point at whatever monster takes the
    // slot next, so each reference is set to "none", the pets' target included.
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].foe == index)
            menv[i].foe = MHITNOT;
    if (you.pet_target == index)
        you.pet_target = MHITNOT;
}

// --- Sight attacks and submerging ----------------------------------------------

bool monster_has_sight_attack(const monsters& mon) { return mons_type_attacks_from_afar(mon.type); }

// --- Mimics ---------------------------------------------------------------------

void mimic_item(const monsters& mimic, item_record& item)
{
    if (!mons_is_mimic(mimic.type))
        assertion_failed("mimic != NULL && mons_is_mimic( mimic->type )", __FILE__, __LINE__);

    item.clear();
    item.base_type = OBJ_UNASSIGNED;
    item.quantity = 1;
    item.pos = mimic.pos();
    item.link = NON_ITEM;

    const int x = mimic.pos().x;
    const int y = mimic.pos().y;
    // Everything about the item follows from the cell, so a mimic that stays put shows the same
    // item every time. At (10, 20) the seed is 1270 + 5380 = 6650 and prop is 50: a weapon mimic
    // looks runed with sub-type 2170 % 47 = 8, and gold comes to 6650 % 30 + 5 = 25 pieces.
    const int seed = x * 127 + y * 269;
    // Draws made while the item is built must repeat for the same cell and must not disturb the
    // game's own random sequence. Each path therefore has to reach the restore at the end; a
    // return added in between would leave the game running on this seed.
    save_rng_state();
    seed_random(seed);
    const int prop = seed % 100;

    switch (mimic.type)
    {
    case MONS_WEAPON_MIMIC:
        item.base_type = OBJ_WEAPONS;
        item.sub_type = (x * 59 + y * 79) % 47;
        // prop works as a percentage: 0 to 19 is an artefact, 20 to 49 glowing, 50 to 79 runed,
        // then three bands of five for the racial flags. 95 to 99 stays plain.
        if (prop < 20)
            make_item_artefact_with(item, fill_artefact_properties);
        else if (prop < 50)
            item.flags |= GLOWING_APPEARANCE;
        else if (prop < 80)
            item.flags |= RUNED_APPEARANCE;
        else if (prop < 85)
            item.flags |= ISFLAG_ORCISH;
        else if (prop < 90)
            item.flags |= ISFLAG_DWARVEN;
        else if (prop < 95)
            item.flags |= ISFLAG_ELVEN;
        break;
    case MONS_ARMOUR_MIMIC:
        item.base_type = OBJ_ARMOUR;
        item.sub_type = (x * 59 + y * 79) % 37;
        // Armour has one more look than weapons, so the bands are narrower: glowing, runed and
        // shiny take 20 each.
        if (prop < 20)
            make_item_artefact_with(item, fill_artefact_properties);
        else if (prop < 40)
            item.flags |= GLOWING_APPEARANCE;
        else if (prop < 60)
            item.flags |= RUNED_APPEARANCE;
        else if (prop < 80)
            item.flags |= SHINY_APPEARANCE;
        else if (prop < 85)
            item.flags |= ISFLAG_ORCISH;
        else if (prop < 90)
            item.flags |= ISFLAG_DWARVEN;
        else if (prop < 95)
            item.flags |= ISFLAG_ELVEN;
        break;
    case MONS_SCROLL_MIMIC:
        item.base_type = OBJ_SCROLLS;
        item.sub_type = seed % 25;
        break;
    case MONS_POTION_MIMIC:
        item.base_type = OBJ_POTIONS;
        item.sub_type = seed % 27;
        break;
    default:
        // Any mimic type not named above shows gold, between 5 and 34 pieces.
        item.base_type = OBJ_GOLD;
        item.quantity = seed % 30 + 5;
        break;
    }
    // Colouring comes after class, sub-type and flags are set, and before the restore, so any draw
    // it makes belongs to the seeded sequence.
    item_colour(item);
    restore_rng_state();
}

int mimic_display_colour(const monsters& mimic)
{
    if (!mons_is_mimic(mimic.type))
        assertion_failed("mimic != NULL && mons_is_mimic( mimic->type )", __FILE__, __LINE__);
    // Scroll and gold mimics have fixed colours and return without building an item.
    if (mimic.type == MONS_SCROLL_MIMIC)
        return LIGHTGREY;
    if (mimic.type == MONS_GOLD_MIMIC)
        return YELLOW;
    item_record item;
    item.base_type = OBJ_UNASSIGNED;
    item.link = NON_ITEM;
    // The same item is built again from the mimic's cell, so its colour agrees with what
    // mimic_item gives other callers.
    mimic_item(mimic, item);
    return item.colour;
}
