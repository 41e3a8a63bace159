// Artefacts: what kind of artefact an item is, the 31 artefact properties
// with the player's knowledge of them in the item's property table, and the
// per-game state of the fixed artefacts. Equipment effects, descriptions,
// combat, religion and the wizard editor read artefacts through these; the
// makers are in randart_roll.h and randart_unrand.h, the names in
// artefact_names.h.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/FixVec.h"
#include "items/item_record.h"

// The properties of a random artefact. A value of 0 always means absent.
enum artefact_prop_type
{
    RAP_BRAND = 0, // weapon brand; replaces the weapon's special as its brand
    RAP_AC = 1,
    RAP_EVASION = 2,
    RAP_STRENGTH = 3,
    RAP_INTELLIGENCE = 4,
    RAP_DEXTERITY = 5,
    RAP_FIRE = 6, // 1 or 2, -1 vulnerable
    RAP_COLD = 7, // 1 or 2, -1 vulnerable
    RAP_ELECTRICITY = 8,
    RAP_POISON = 9,
    RAP_NEGATIVE_ENERGY = 10,
    RAP_MAGIC = 11, // magic resistance 35..99
    RAP_EYESIGHT = 12,
    RAP_INVISIBLE = 13,
    RAP_LEVITATE = 14,
    RAP_BLINK = 15,
    RAP_CAN_TELEPORT = 16,
    RAP_BERSERK = 17,
    RAP_MAPPING = 18,
    RAP_NOISES = 19, // 1..4
    RAP_PREVENT_SPELLCASTING = 20,
    RAP_CAUSE_TELEPORTATION = 21, // 5..19
    RAP_PREVENT_TELEPORTATION = 22,
    RAP_ANGRY = 23,      // 1..8
    RAP_METABOLISM = 24, // 1..3
    RAP_MUTAGENIC = 25,  // 2..5
    RAP_ACCURACY = 26,
    RAP_DAMAGE = 27,
    RAP_CURSED = 28, // 1..5 lasting curse; -1 on an unrandart row
    RAP_STEALTH = 29,
    RAP_MAGICAL_POWER = 30,
    RAP_NUM_PROPERTIES = 31
};
constexpr int RA_PROPERTIES = RAP_NUM_PROPERTIES;

// The 31 values and the 31 knowledge flags, indexed by artefact_prop_type.
typedef FixedVector<int, RA_PROPERTIES> artefact_properties_t;
typedef FixedVector<bool, RA_PROPERTIES> artefact_known_props_t;

// The keys of an artefact's property table.
constexpr const char* RANDART_PROPS_KEY = "randart_props";       // 31 shorts
constexpr const char* KNOWN_PROPS_KEY = "randart_known_props";   // 31 bools
constexpr const char* RANDART_NAME_KEY = "randart_name";         // true name
constexpr const char* RANDART_APPEAR_KEY = "randart_appearance"; // before identification

// Rows of the table of predefined artefacts that can exist (0..58).
constexpr int NO_UNRANDARTS = 59;

// Fixed artefact weapons carry a special of 181..194.
constexpr int SPWPN_START_FIXEDARTS = 181;
constexpr int NUM_FIXED_ARTEFACT_ROWS = 14;

enum fixed_artefact_state_type
{
    FIXED_ART_NONE = 0,   // not made in this game
    FIXED_ART_EXISTS = 1, // made
    FIXED_ART_LOST = 2    // lost; only the Abyss may make it again
};

// ---------------------------------------------------------------------------
// What kind of artefact an item is.

// Flag 0x1000 or 0x2000: unrandarts count as random artefacts.
inline bool is_random_artefact(const item_record& item)
{
    return item.flags & (ISFLAG_RANDOM_ARTEFACT | ISFLAG_UNRANDOM_ARTEFACT);
}
// Flag 0x2000.
bool is_unrandom_artefact(const item_record& item);
// A weapon that is no random artefact and whose special is above 180.
bool is_fixed_artefact(const item_record& item);
// The wield effect of a fixed artefact weapon, 1..10 (1 the Singing Sword,
// 2 the Wrath of Vezu, 3 the Scythe of Curses, 4 the Mace of Variability,
// 6 the Sceptre of Torment, 7 the Sword of Redodeviva, 8 the Sword of
// Power, 9 the Staff of Vedav Mu, 10 the Staff of Duvadi); 0 for any other
// item.
int which_fixed_artefact(const item_record& item);
bool is_artefact(const item_record& item);
// An artefact whose type is identified.
bool is_known_artefact(const item_record& item);

// The seed of a random artefact's properties and name: the low 24 bits of
// its special.
uint32_t artefact_seed(const item_record& item);

// ---------------------------------------------------------------------------
// Reading and storing properties. The item must be a random artefact (an
// unrandart included) with its knowledge vector. Values come from the
// item's stored vector, else from its unrandart row, else they are rolled
// again from its seed, which gives the same values every time.

void artefact_properties_with_known(const item_record& item, artefact_properties_t& values,
                                    artefact_known_props_t& known);
void artefact_properties(const item_record& item, artefact_properties_t& values);
int artefact_property(const item_record& item, artefact_prop_type prop);
int artefact_property_with_known(const item_record& item, artefact_prop_type prop, bool& known);
// The value if the player knows it, else 0.
int artefact_known_property(const item_record& item, artefact_prop_type prop);
// Only for a random artefact that is no unrandart.
void artefact_set_property(item_record& item, artefact_prop_type prop, int value);
// Marks one property known and, with the option autoinscribe_randarts,
// rebuilds the automatic part of the item's inscription. Nothing changes on
// an item whose properties are all known.
void artefact_learn_property(item_record& item, artefact_prop_type prop);
// What descriptions and inscriptions show: the values and knowledge, with
// the effect of a ring or amulet's own kind folded in (force: also the
// kinds whose effect wearing reveals). Books fill nothing.
void artefact_shown_properties(const item_record& item, artefact_properties_t& values,
                               artefact_known_props_t& known, bool force);
// Non-zero entries.
int count_artefact_properties(const artefact_properties_t& values);

// Creates the property-table vector of one element type: 31 cells, fixed at
// that size, all 0 or false.
void make_artefact_vector(item_record& item, const char* key, bool booleans);

// The artefact cells of a property table read from a file have the shapes
// the readers above require: a random artefact is a weapon, armour,
// jewellery or book with the knowledge vector (31 bools) and, when present,
// the value vector (31 shorts); the name and the
// appearance, when present, are texts. The item reader refuses the rest as
// a damaged file. An empty slot (class unassigned) is no artefact, whatever
// flags it kept.
inline bool artefact_storage_is_sound(const item_record& item);
// The same for an item whose table is not empty: the walk over its cells.
bool artefact_table_is_sound(const item_record& item);

// Most items have no properties: no artefact, unless its flags say so, and
// then it lacks the table of its known properties. Checked in line at every
// item read.
inline bool artefact_storage_is_sound(const item_record& item)
{
    if (item.props.empty())
        return item.base_type == OBJ_UNASSIGNED
               || !is_random_artefact(item);
    return artefact_table_is_sound(item);
}

// ---------------------------------------------------------------------------
// Which unrandart an item is and which have been made (the table and the
// makers are in randart_unrand.h).

// The first row 0..58 whose class, sub type, pluses and colour all equal the
// item's; -1 when none. An ordinary item may match a row too: only the
// unrandart flag tells them apart.
int find_unrandart_index(const item_record& item);

// Whether row 0..58 has been made in this game. Each is made at most once;
// a new game, culling and destruction as never made clear the flag.
bool get_unrandart_exist(int index);
void set_unrandart_exist(int index, bool exists);

// ---------------------------------------------------------------------------
// Fixed artefact states, kept in the player record for specials 181..191.

// The state of a weapon of that special; 0 for any other class or special.
int get_fixed_artefact_state(int base_type, int special);
// Stores under the same condition; other calls are ignored.
void set_fixed_artefact_state(int base_type, int special, int state);
