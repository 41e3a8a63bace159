// The monster record: one monster of the level's monster array `menv`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/coord.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"

// Interim: only the kind and the cell, which the level record and the cell
// queries read; the whole record (hit points, enchantments, inventory, the
// actor operations) is still to come. A slot whose type is -1 is free.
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

struct item_record;

// The slot an item naturally takes in a monster's inventory, or
// NUM_MONSTER_SLOTS for none.
mon_inv_type monster_slot_for_item(const item_record& item);

// Monster flag bits of `monsters::flags`.
constexpr uint64_t MF_CREATED_FRIENDLY = 0x1;
constexpr uint64_t MF_JUST_ARRIVED = 0x2;  // came from another level this turn
constexpr uint64_t MF_TAKING_STAIRS = 0x4; // follows the player through stairs
constexpr uint64_t MF_HARD_RESET = 0x100;  // its items vanish with it
// A mimic whose disguise the player has seen through.
constexpr uint64_t MF_MIMIC_REVEALED = 0x40;

// Attitudes towards the player.
enum mon_attitude_type
{
    ATT_HOSTILE = 0,
    ATT_NEUTRAL = 1,
    ATT_STRICT_NEUTRAL = 2,
    ATT_GOOD_NEUTRAL = 3,
    ATT_FRIENDLY = 4
};

// Behaviours; a seeking monster goes after its foe.
enum beh_type
{
    BEH_SLEEP = 0,
    BEH_WANDER = 1,
    BEH_SEEK = 2,
    BEH_FLEE = 3,
    BEH_CORNERED = 4
};

struct monsters
{
    int type = -1;
    coord_def position;
    // Interim: the few further fields that level changes and traps read;
    // enchantments other than "held", speed and the rest are still to come.
    int hit_points = 0;
    int speed_increment = 0; // energy gathered towards the next action
    mon_attitude_type attitude = ATT_HOSTILE;
    beh_type behaviour = BEH_SLEEP;
    int foe = 351; // MHITNOT
    uint64_t flags = 0;
    coord_def target;
    std::vector<coord_def> travel_path;
    int travel_target = 0;
    bool held = false;      // the "held" enchantment: caught in a net
    bool paralysed = false; // Interim: stands in for the paralysis enchantments
    bool confused = false;  // Interim: stands in for the confusion enchantment
    bool submerged = false; // Interim: stands in for the submerged enchantment
    int ev = 0;             // evasion
    int god = 0;            // Interim: the god it serves, for is_god_follower
    int ac = 0;             // armour class
    // Interim: of the inventory only the item indices by slot (NON_ITEM for
    // an empty slot); the monsters' item use is still to come.
    FixedVector<short, NUM_MONSTER_SLOTS> inv{static_cast<short>(NON_ITEM)};

    bool alive() const
    {
        return type != -1;
    }
    coord_def pos() const
    {
        return position;
    }
};

// Monster queries used by level changes and traps.
// Interim: answered from the record's few fields and the species row; gods'
// followers, forms and enchantments other than "held" are still to come.
bool monster_is_friendly(const monsters& mon);
bool monster_is_not_mindless(const monsters& mon);
bool monster_is_stationary(const monsters& mon);
bool monster_is_incapacitated(const monsters& mon);
bool monster_habitable_grid(const monsters& mon, int feature);
bool is_god_follower(const monsters& mon, int god);
bool monster_is_netted(const monsters& mon);
// Flies (flight kind 2) by its species.
bool monster_is_flying(const monsters& mon);
// Off the ground: flies or levitates (flight kind 1 or 2) by its species.
bool monster_is_airborne(const monsters& mon);
// The monster's body size (0 tiny .. 7 huge), from its species row.
int monster_size_of(const monsters& mon);
// Species flag MSF_INCORPOREAL.
bool monster_type_insubstantial(int type);
// "The goblin" and the text after it, when the player sees the monster;
// true when a message was written.
// Interim: the monster's own name forms and the speech channels are still
// to come; the species name with "the" on the plain channel.
bool monster_message(const monsters& mon, const std::string& text);
// The monster's name at the description level.
std::string monster_name(const monsters& mon, name_detail_level desc);
// The monster dies if the terrain of its cell kills it (a creature that
// cannot swim in deep water, one not resisting fire in lava); the kill is
// counted to the killer. True when it died.
// Interim: the drowning and burning rules are still to come; no monster
// dies.
bool monster_terrain_death(monsters& mon, int kill_type, int killer);
// The monster takes damage; at 0 hit points or below it dies and leaves the
// level.
// Interim: death leaves no corpse, counts no kill and runs no death rules.
void monster_hurt(monsters& mon, int amount);
// The monster dies with the given cause. Kill type 8 (KILL_DISMISSED) with
// killer NON_MONSTER and both flags set removes it without messages or
// experience.
// Interim: every death is such a removal: the slot is freed and its cell
// cleared; corpses, items, experience, messages and kill records are still
// to come.
void monster_death(monsters& mon, int kill_type, int killer_index, bool silent = false,
                   bool wizard = false);
// Poisons the monster.
// Interim: poison is still to come; nothing happens.
void monster_poison(monsters& mon, int amount);
// "The goblin is lightly wounded." and the like, when the player sees it.
// Interim: the wound texts are still to come; nothing is said.
void monster_wound_message(const monsters& mon);
// The first free monster slot below `limit`, or -1.
int free_monster_slot(int limit);
// Puts the monster on a cell that it can stand on and that no monster or the
// player holds, in the square rings at distance 1 to `max_ring` around
// `centre`, nearest ring first; enters it into mgrd. False when none fits.
bool place_monster_near(monsters& mon, int index, const coord_def& centre, int max_ring);
// The same at up to `tries` random inner squares.
bool place_monster_at_random(monsters& mon, int index, int tries);

// The monster on a cell, from the monster grid; none for an empty cell or a
// cell outside the map.
monsters* monster_at(const coord_def& pos);
// The monster is under water or lava.
// Interim: read from the record's stand-in field until enchantments exist.
bool mons_is_submerged(const monsters& mon);
