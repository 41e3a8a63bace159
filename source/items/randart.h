// Artefacts: random artefacts, the predefined ones and the fixed ones.
#pragma once

#include <string>

struct item_record;

// Rows of the table of predefined artefacts.
constexpr int NO_UNRANDARTS = 59;

// Whether the predefined artefact of a row has been made this game. Each
// one is made at most once per game; a new game clears every row.
// Interim: the table itself and its lookups are still to come.
bool unrandart_exists(int index);
void set_unrandart_exist(int index, bool exists);

// The properties of a random artefact.
enum artefact_prop_type
{
    RAP_BRAND = 0,
    RAP_AC = 1,
    RAP_EVASION = 2,
    RAP_STRENGTH = 3,
    RAP_INTELLIGENCE = 4,
    RAP_DEXTERITY = 5,
    RAP_FIRE = 6,
    RAP_COLD = 7,
    RAP_ELECTRICITY = 8,
    RAP_POISON = 9,
    RAP_NEGATIVE_ENERGY = 10,
    RAP_MAGIC = 11,
    RAP_EYESIGHT = 12,
    RAP_INVISIBLE = 13,
    RAP_LEVITATE = 14,
    RAP_BLINK = 15,
    RAP_CAN_TELEPORT = 16,
    RAP_BERSERK = 17,
    RAP_MAPPING = 18,
    RAP_NOISES = 19,
    RAP_PREVENT_SPELLCASTING = 20,
    RAP_CAUSE_TELEPORTATION = 21,
    RAP_PREVENT_TELEPORTATION = 22,
    RAP_ANGRY = 23,
    RAP_METABOLISM = 24,
    RAP_MUTAGENIC = 25,
    RAP_ACCURACY = 26,
    RAP_DAMAGE = 27,
    RAP_CURSED = 28,
    RAP_STEALTH = 29,
    RAP_MAGICAL_POWER = 30,
    RAP_NUM_PROPERTIES = 31
};

// Fixed artefact weapons carry a special of 181..194.
constexpr int SPWPN_START_FIXEDARTS = 181;

// Flag 0x1000 or 0x2000.
bool is_random_artefact(const item_record& item);
// Flag 0x2000.
bool is_unrandom_artefact(const item_record& item);
// A weapon that is no random artefact and whose special is above 180.
bool is_fixed_artefact(const item_record& item);
// Stores the state of a fixed artefact weapon (0 not yet made, 2 lost in the
// Abyss); kept only for class 0 and special 181..191, other calls are ignored.
void set_fixed_artefact_state(int base_type, int special, int state);
// The unrandom artefact row that matches the item, or -1.
// Interim: the unrandart table is still to come; no row ever matches.
int find_unrandart_index(const item_record& item);
bool is_artefact(const item_record& item);
// An artefact whose type is identified.
bool is_known_artefact(const item_record& item);
// Interim: only the item's stored "randart_props" vector is read; an item
// without one (an unrandart row, or properties rolled from the seed) reads 0.
int artefact_property(const item_record& item, artefact_prop_type prop);

// The name an artefact shows: its "randart_name" property once its type is
// identified, its "randart_appearance" property before.
// Interim: an artefact without the property (the name generator is still to
// come) is shown by its base name, or "artefact" for classes without one.
std::string artefact_display_name(const item_record& item);
