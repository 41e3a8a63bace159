// The small fixed pieces that item names are made of.
#include "items/itemname_fragments.h"

#include <cctype>
#include <iterator>
#include <ostream>

#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_cache.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"

// Turns single facts about an item (brand, race make, kind number, sign of a bonus) into the short
// texts a full name is assembled from. Most helpers keep no state: they switch or index on a
// number and return fixed text, with a fallback word or an empty string for numbers out of range.
// Brand and race texts carry their own blank, so a caller can join them directly. The look-ups at
// the end read the two name caches defined here, which must be filled before a search can find
// anything.
REVISION("$Rev: 10470 $");

// Both corpse functions read this key, so it must stay equal to the one under which the name is
// stored.
static const char* const CORPSE_NAME_KEY = "corpse_name_key";

// The vorpal brand is named by the weapon's verb class.
static const char* vorpal_brand_name(const item_record& item, bool terse)
{
    // Launchers are settled first, by their ammunition, so their damage class never reaches the
    // switch below.
    if (is_range_weapon(item))
        return terse ? " (velocity)" : " of velocity";
    switch (get_damage_modifier_bits(item))
    {
    case DAMV_CRUSHING:
        return terse ? " (crush)" : " of crushing";
    case DAMV_SLICING:
        return terse ? " (slice)" : " of slicing";
    case DAMV_PIERCING:
        return terse ? " (pierce)" : " of piercing";
    case DAMV_CHOPPING:
        return terse ? " (chop)" : " of chopping";
    case DAMV_SLASHING:
        return terse ? " (slash)" : " of slashing";
    case DAMV_STABBING:
        return terse ? " (stab)" : " of stabbing";
    default:
        return "";
    }
}

const char* weapon_brand_name(const item_record& item, bool terse)
{
    // The terse form is not unique: flaming and flame both give " (flame)", so it cannot be turned
    // back into a brand.
    switch (weapon_brand_of(item))
    {
    case SPWPN_FLAMING:
        return terse ? " (flame)" : " of flaming";
    case SPWPN_FREEZING:
        return terse ? " (freeze)" : " of freezing";
    case SPWPN_HOLY_WRATH:
        return terse ? " (holy)" : " of holy wrath";
    case SPWPN_ELECTROCUTION:
        return terse ? " (elec)" : " of electrocution";
    case SPWPN_ORC_SLAYING:
        return terse ? " (slay orc)" : " of orc slaying";
    case SPWPN_DRAGON_SLAYING:
        return terse ? " (slay drac)" : " of dragon slaying";
    case SPWPN_VENOM:
        return terse ? " (venom)" : " of venom";
    case SPWPN_PROTECTION:
        return terse ? " (protect)" : " of protection";
    case SPWPN_DRAINING:
        return terse ? " (drain)" : " of draining";
    case SPWPN_SPEED:
        return terse ? " (speed)" : " of speed";
    case SPWPN_VORPAL:
        return vorpal_brand_name(item, terse);
    case SPWPN_FLAME:
        return terse ? " (flame)" : " of flame";
    case SPWPN_FROST:
        return terse ? " (frost)" : " of frost";
    // The long form says "vampiric " in front of the name instead.
    case SPWPN_VAMPIRICISM:
        return terse ? " (vamp)" : "";
    case SPWPN_PAIN:
        return terse ? " (pain)" : " of pain";
    case SPWPN_DISTORTION:
        return terse ? " (distort)" : " of distortion";
    case SPWPN_REACHING:
        return terse ? " (reach)" : " of reaching";
    case SPWPN_RETURNING:
        return terse ? " (return)" : " of returning";
    case SPWPN_CHAOS:
        return terse ? " (chaos)" : " of chaos";
    case SPWPN_PENETRATION:
        return terse ? " (penet)" : " of penetration";
    case SPWPN_SHADOW:
        return terse ? " (shadow)" : " of shadows";
    default:
        return "";
    }
}

const char* wand_type_name(int wand_type)
{
    // The position is the wand kind, so 2 gives "slowing" and 12 gives "fireball". The assertion
    // below checks only the count; two swapped entries would compile and misname both wands.
    static const char* const names[] = {
        "flame",           "frost",       "slowing",  "hasting",        "magic darts",
        "healing",         "paralysis",   "fire",     "cold",           "confusion",
        "invisibility",    "digging",     "fireball", "teleportation",  "lightning",
        "polymorph other", "enslavement", "draining", "random effects", "disintegration"};
    static_assert(std::size(names) == NUM_WANDS, "one name per wand kind");
    if (wand_type < 0 || wand_type >= NUM_WANDS)
        return "bugginess";
    return names[wand_type];
}

const char* racial_description_string(const item_record& item, bool terse)
{
    switch (get_item_race_flags(item))
    {
    case ISFLAG_ORCISH:
        return terse ? "orc " : "orcish ";
    case ISFLAG_DWARVEN:
        return terse ? "dwarf " : "dwarven ";
    case ISFLAG_ELVEN:
        return terse ? "elf " : "elven ";
    default:
        return "";
    }
}

bool is_vowel(int letter)
{
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 may
    // arrive negative, hence the cast.
    const int c = std::tolower(static_cast<unsigned char>(letter));
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

void write_with_sign(std::ostream& os, int number)
{
    // Negative numbers bring their own minus from the stream, so 0 gives "+0" and -2 gives "-2".
    if (number >= 0)
        os << '+';
    os << number;
}

const char* weapon_type_name(int weapon_type)
{
    if (weapon_type < 0 || weapon_type >= NUM_WEAPONS)
        return "";
    return weapon_row(weapon_type).name;
}

const char* missile_type_name(int missile_type)
{
    if (missile_type < 0 || missile_type >= NUM_MISSILES)
        return "eggplant";
    return missile_row(missile_type).name;
}

const char* ammo_name_for_launcher(const item_record& bow)
{
    // Without this, an item that fires nothing would pass MI_NONE on and be given the fallback
    // word.
    ASSERT(is_range_weapon(bow));
    return missile_type_name(weapon_ammo_type(bow));
}

std::string item_base_name(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return weapon_type_name(item.sub_type);
    case OBJ_MISSILES:
        return missile_type_name(item.sub_type);
    case OBJ_ARMOUR:
        // Weapons and missiles are range checked in their own helpers; armour reads its table
        // directly and needs the check here.
        return item.sub_type < NUM_ARMOURS ? armour_row(item.sub_type).name : "";
    case OBJ_JEWELLERY:
        return jewellery_is_amulet(item) ? "amulet" : "ring";
    default:
        return "";
    }
}

bool corpse_has_name(const item_record& corpse)
{
    ASSERT(corpse.base_type == OBJ_CORPSES);
    return corpse.props.exists(CORPSE_NAME_KEY);
}

std::string get_corpse_name(const item_record& corpse)
{
    ASSERT(corpse.base_type == OBJ_CORPSES);
    if (!corpse.props.exists(CORPSE_NAME_KEY))
        return "";
    return corpse.props[CORPSE_NAME_KEY].get_string();
}

// Defined empty; until they are filled both look-ups below report no match.
item_names_map item_names_cache;
item_names_by_glyph_map item_names_by_glyph_cache;

std::pair<item_class_type, int> item_kind_by_name(std::string& name)
{
    // The cache keys are in lower case and the map compares exactly, so the text must be lowered
    // before the search.
    lowercase(name);
    const auto found = item_names_cache.find(name);
    if (found == item_names_cache.end())
        return {OBJ_UNASSIGNED, 0};
    return {found->second.first, found->second.second};
}

std::vector<std::string> item_names_for_glyph(unsigned glyph)
{
    // find is used because operator[] would add an empty list for each unknown glyph asked about.
    const auto found = item_names_by_glyph_cache.find(glyph);
    if (found == item_names_by_glyph_cache.end())
        return {};
    return found->second;
}
