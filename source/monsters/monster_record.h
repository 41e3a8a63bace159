// The monster record: one monster of the level's monster array `menv` (or a
// copy of one), its life cycle from a free slot through filling from the
// species row to its reset, and ghosts and Pandemonium lords made from their
// ghost records. Every subsystem that handles monsters uses it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "items/item_record.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/actor.h"

// The inventory slots of a monster: 0 weapon, 1 alternative weapon,
// 2 missiles, 3 body armour, 4 shield, 5 miscellany, 6 potion, 7 wand,
// 8 scroll, 9 gold.
enum mon_inv_type
{
    MSLOT_WEAPON = 0,
    MSLOT_ALT_WEAPON = 1,
    MSLOT_MISSILE = 2,
    MSLOT_ARMOUR = 3,
    MSLOT_SHIELD = 4,
    MSLOT_MISCELLANY = 5,
    MSLOT_POTION = 6,
    MSLOT_WAND = 7,
    MSLOT_SCROLL = 8,
    MSLOT_GOLD = 9,
    NUM_MONSTER_SLOTS = 10
};

constexpr int NUM_MONSTER_SPELL_SLOTS = 6;

struct item_record;

// The slot an item naturally takes in a monster's inventory, or
// NUM_MONSTER_SLOTS for none.
mon_inv_type monster_slot_for_item(const item_record& item);

// Monster flag bits of `monsters::flags`. The record only stores the word;
// the subsystems that use a bit own its meaning.
constexpr uint32_t MF_BORN_FRIENDLY = 0x1;   // created friendly, or made so
constexpr uint32_t MF_JUST_PLACED = 0x2;     // placed this turn: skips its next turn
constexpr uint32_t MF_TAKING_STAIRS = 0x4;   // follows the player through stairs
constexpr uint32_t MF_INTERESTING = 0x8;     // noted when killed; ghosts and lords
constexpr uint32_t MF_SEEN = 0x10;           // the player has seen it
constexpr uint32_t MF_MIMIC_REVEALED = 0x40; // its disguise is seen through
constexpr uint32_t MF_BANISHED = 0x80;       // sent to the Abyss
constexpr uint32_t MF_HARD_RESET = 0x100;    // summoned: its items vanish with it
constexpr uint32_t MF_NO_REWARD = 0x200;     // made neutral
constexpr uint32_t MF_CONVERSION_TRIED = 0x400; // a good god's conversion was tried on it
constexpr uint32_t MF_IN_VIEW = 0x800;
constexpr uint32_t MF_IN_BAND = 0x1000;
constexpr uint32_t MF_PACIFIED = 0x2000; // with a neutral attitude: pacified
// Where a given name stands against the monster's kind in its full name:
// none "Grel the orc", after the kind "orc Grel", before it "Grel orc", both
// bits the given name alone.
constexpr uint32_t MF_NAME_AFTER_KIND = 0x10000;
constexpr uint32_t MF_NAME_BEFORE_KIND = 0x20000;
constexpr uint32_t MF_NAME_REPLACES_KIND = 0x30000;
constexpr uint32_t MF_GOD_GIFT = 0x40000;
constexpr uint32_t MF_FAKE_UNDEAD = 0x4000;        // undead whatever its type
constexpr uint32_t MF_BOUND_SOUL = 0x8000;         // on an abomination or spectral thing
constexpr uint32_t MF_FLEEING_SANCTUARY = 0x80000; // set and cleared by the sanctuary rules
// Where a given name stands in the full name.
constexpr uint32_t name_placement_bits = 0x30000;

// Attitudes towards the player.
enum monster_attitude : int
{
    ATT_HOSTILE = 0,
    ATT_NEUTRAL = 1,
    ATT_GOOD_NEUTRAL = 2,
    ATT_FRIENDLY = 3
};

enum monster_behaviour : int
{
    BEH_SLEEP = 0,
    BEH_WANDER = 1,
    BEH_SEEK = 2, // goes after its foe
    BEH_FLEE = 3,
    BEH_CORNERED = 4,
    BEH_PANIC = 5,
    BEH_LURK = 6,
    NUM_BEHAVIOURS = 7
};

struct ghost_record;

// One monster of the level (a slot of `menv`), or a copy of one outside the
// array: a message's snapshot, a species template, a monster in transit.
// Copies are deep (each owns its ghost record) and leave out the three
// per-turn fields ench_countdown, shield_blocks and seen_context. A slot is
// free while its type is -1; a monster is alive while it also has hit points.
// Only a slot of menv has an index (monster_index); a record outside the
// array answers NON_MONSTER and never touches the monster grid.
struct monsters : public actor
{
    monsters();
    monsters(const monsters& other);
    monsters& operator=(const monsters& other);
    ~monsters() override;

    std::string given_name; // empty for an ordinary monster
    int type = -1;          // -1: a free slot
    int hp = 0;
    int max_hp = 0;
    int hit_dice = 0;
    int ac = 0;
    int ev = 0;
    int speed = 0;          // energy gained per 10 time units
    int energy = 0;         // the monster acts while it has enough
    coord_def target;       // (0, 0): none
    coord_def patrol_point; // (0, 0): not patrolling
    int travel_target = 0;
    // The next waypoint is the last element, the final one the first.
    std::vector<coord_def> travel_path;
    FixedVector<short, NUM_MONSTER_SLOTS> inv{static_cast<short>(NON_ITEM)};
    FixedVector<int, NUM_MONSTER_SPELL_SLOTS> spells{0};
    monster_attitude attitude = ATT_HOSTILE;
    monster_behaviour behaviour = BEH_WANDER;
    uint16_t foe = MHITYOU;    // a monster index, MHITYOU or MHITNOT
    int8_t ench_countdown = 0; // time units to the next enchantment tick
    monster_enchantment_map enchantments;
    uint32_t flags = 0;
    uint32_t experience = 0;
    int base_monster = MONS_PROGRAM_BUG; // what a derived monster was made from
    int number = 0;                      // heads of a hydra and the like
    int colour = 0;
    int foe_memory = 0;
    int shield_blocks = 0;
    int god = 0;
    std::unique_ptr<ghost_record> ghost; // player ghosts and Pandemonium lords only
    std::string seen_context;            // how it came into view; empty when unset

    // Fills the six spell slots from the monster spellbook.
    void load_spells(int book);

    // The actor operations without a shared body, answered by the monster;
    // the others are the actor's own.
#define MONSTER_OVERRIDE_PURE(slot, result, op, signature) result op signature override;
#define MONSTER_KEEP_BASE(slot, result, op, signature)
    ACTOR_OPERATIONS(MONSTER_OVERRIDE_PURE, MONSTER_KEEP_BASE)
#undef MONSTER_OVERRIDE_PURE
#undef MONSTER_KEEP_BASE
    // Shared operations the monster answers in its own way.
    void lose_energy(int energy_kind, int divisor, int multiplier) override;
    void put_to_sleep() override;
    int skill(skill_type sk, bool boosted) const override;
    void shield_block_succeeded() override;
    bool asleep() const override;
    bool visible_to_you() const override;
};

// Copies every field but ench_countdown, shield_blocks and seen_context;
// the destination gets its own copy of the source's ghost record, or loses
// its own when the source has none. Assigning a record to itself does
// nothing.
void monster_assign(monsters& dest, const monsters& src);

// Frees the slot for reuse; the items the monster held are left alone. The
// monster grid is cleared at its cell only when the cell lies in the
// playable area, the record is a slot of `menv` and the cell names that
// slot.
void reset_monster(monsters& mon);

// Fills hit dice, hit points, defences, speed, energy, colour and spells from
// the species row of the record's type; a base type or number already set is
// kept.
void fill_monster_from_species(monsters& mon);
// The same for a slot of `menv`.
void define_monster_at(int index);

// Gives the monster its own copy of the ghost record and its name.
void monster_set_ghost(monsters& mon, const ghost_record& ghost);
// Turns the monster into the player ghost its ghost record describes and
// finds it a place on the level away from the player; false when none.
bool monster_ghost_setup(monsters& mon);
// Sets up a Pandemonium lord from the ghost record it holds.
void monster_pandemonium_lord_setup(monsters& mon);

// Monster queries used by level changes and traps.
// Must not vanish with a level that is thrown away (the Abyss's grid): a
// unique or a banished monster, unless it is summoned.
bool monster_must_persist(const monsters& mon);
// A mind of its own: false only for a zombified monster that is not a bound
// spectral thing.
bool monster_is_not_mindless(const monsters& mon);
// Its type never moves.
bool monster_is_stationary(const monsters& mon);
// The monster may stand on the feature: its habitat (a zombified monster's
// base type's) or its flight over deep water and lava allows it.
bool monster_habitable_grid(const monsters& mon, int feature);
// The monster follows the player's god: the god's own kind of follower
// (Deroverided's undead, Beogh's orc gifts, the good gods' friendly allies
// that are not evil, and not chaotic for Zin), else any friendly monster.
bool is_god_follower(const monsters& mon);
// The god's own kinds of follower; each needs the monster alive.
bool is_undead_follower(const monsters& mon);   // friendly undead
bool is_orcish_follower(const monsters& mon);   // a friendly orc gift of Beogh
bool is_zin_follower(const monsters& mon);      // friendly, neither evil nor chaotic
bool is_good_god_follower(const monsters& mon); // friendly and not evil
// The monster is a gift of the god (marked by mark_god_gift).
bool is_gift_of_god(const monsters& mon, int god);
// Species flag MSF_INCORPOREAL.
bool monster_type_insubstantial(int type);
// Deaths, terrain deaths and leaving the level are rules: monster_rules/mon_death.h.
// Poisons the monster by the amount, through its actor operation.
void monster_poison(monsters& mon, int amount);
// The first free monster slot below `limit`, or -1.
int free_monster_slot(int limit);
// Puts the monster on a cell that it can stand on and that no monster or the
// player holds, in the square rings at distance 1 to `max_ring` around
// `centre`, nearest ring first; enters it into mgrd. False when none fits.
bool place_monster_near(monsters& mon, int index, const coord_def& centre, int max_ring);
// The same at up to `tries` random inner squares.
bool place_monster_at_random(monsters& mon, int index, int tries);

// The monster on a cell, from the monster grid; none for an empty cell. The
// cell must lie inside the 80 x 70 map.
monsters* monster_at(const coord_def& pos);
// A submerged monster of this kind would drown or burn in deep water or lava
// (monster_can_drown).
bool monster_perishes_in_liquid(const monsters& mon);
