// The automatic part of an artefact's inscription: a compact list of the
// properties the player knows ("rF++ Str+3 SInv"), written from the item
// record alone, so that identifying, equipping and buying an artefact can
// add it to the item's name.
#include "items/artefact_inscription.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/join_strings.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/randart.h"

REVISION("$Rev: 10632 $");

namespace
{
// How a property's value is written after its abbreviation.
enum abbreviation_kind
{
    ABBR_NUMBER, // the value with its sign: "Str+3"
    ABBR_SIGNS,  // up to three signs: "rF++"
    ABBR_WORD,   // the abbreviation, with a few marks for strong values
};

struct property_abbreviation
{
    const char* text;
    artefact_prop_type property;
    abbreviation_kind kind;
};

// In the order they are written; the brand has a form of its own.
const property_abbreviation property_abbreviations[] = {
    {"-CAST", RAP_PREVENT_SPELLCASTING, ABBR_WORD},
    {"-TELE", RAP_PREVENT_TELEPORTATION, ABBR_WORD},
    {"MUT", RAP_MUTAGENIC, ABBR_WORD},
    {"*Rage", RAP_ANGRY, ABBR_WORD},
    {"*TELE", RAP_CAUSE_TELEPORTATION, ABBR_WORD},
    {"Hunger", RAP_METABOLISM, ABBR_WORD},
    {"Noisy", RAP_NOISES, ABBR_WORD},
    {"+Blink", RAP_BLINK, ABBR_WORD},
    {"+Tele", RAP_CAN_TELEPORT, ABBR_WORD},
    {"+Rage", RAP_BERSERK, ABBR_WORD},
    {"+Inv", RAP_INVISIBLE, ABBR_WORD},
    {"+Lev", RAP_LEVITATE, ABBR_WORD},
    {"+Map", RAP_MAPPING, ABBR_WORD},
    {"rElec", RAP_ELECTRICITY, ABBR_WORD},
    {"rPois", RAP_POISON, ABBR_WORD},
    {"rF", RAP_FIRE, ABBR_SIGNS},
    {"rC", RAP_COLD, ABBR_SIGNS},
    {"rN", RAP_NEGATIVE_ENERGY, ABBR_SIGNS},
    {"MR", RAP_MAGIC, ABBR_WORD},
    {"AC", RAP_AC, ABBR_NUMBER},
    {"EV", RAP_EVASION, ABBR_NUMBER},
    {"Str", RAP_STRENGTH, ABBR_NUMBER},
    {"Dex", RAP_DEXTERITY, ABBR_NUMBER},
    {"Int", RAP_INTELLIGENCE, ABBR_NUMBER},
    {"Acc", RAP_ACCURACY, ABBR_NUMBER},
    {"Dam", RAP_DAMAGE, ABBR_NUMBER},
    {"MP", RAP_MAGICAL_POWER, ABBR_NUMBER},
    {"SInv", RAP_EYESIGHT, ABBR_WORD},
    {"Stlth", RAP_STEALTH, ABBR_WORD},
    {"Curse", RAP_CURSED, ABBR_WORD},
};
static_assert(sizeof(property_abbreviations) / sizeof(property_abbreviations[0])
                  == RA_PROPERTIES - 1,
              "every property but the brand has an abbreviation");

struct jewellery_abbreviation
{
    int sub_type;
    const char* text;
};
const jewellery_abbreviation jewellery_abbreviations[] = {
    {RING_REGENERATION, "Regen"},
    {RING_SUSTAIN_ABILITIES, "SustAb"},
    {RING_SUSTENANCE, "Hunger-"},
    {RING_WIZARDRY, "Wiz"},
    {RING_FIRE, "Fire"},
    {RING_ICE, "Ice"},
    {RING_TELEPORT_CONTROL, "cTele"},
    {AMU_RESIST_SLOWING, "rSlow"},
    {AMU_CLARITY, "Clar"},
    {AMU_WARDING, "Ward"},
    {AMU_RESIST_CORROSION, "rCorr"},
    {AMU_THE_GOURMAND, "Gourm"},
    {AMU_CONSERVATION, "Cons"},
    {AMU_CONTROLLED_FLIGHT, "cFly"},
    {AMU_RESIST_MUTATION, "rMut"},
};

// A ring of fire or ice already says what its kind gives.
bool named_by_ring_kind(const item_record& item, artefact_prop_type prop, int value)
{
    if (item.base_type != OBJ_JEWELLERY)
        return false;
    if (item.sub_type == RING_FIRE)
        return (prop == RAP_FIRE && value == 1) || (prop == RAP_COLD && value == -1);
    if (item.sub_type == RING_ICE)
        return (prop == RAP_COLD && value == 1) || (prop == RAP_FIRE && value == -1);
    return false;
}

std::string abbreviate(const property_abbreviation& row, int value)
{
    std::string text = row.text;
    switch (row.kind)
    {
    case ABBR_NUMBER:
        return text + (value > 0 ? "+" : "-") + std::to_string(std::abs(value));
    case ABBR_SIGNS:
        return text + std::string(std::min(std::abs(value), 3), value > 0 ? '+' : '-');
    case ABBR_WORD:
        break;
    }
    if ((row.property == RAP_METABOLISM && value > 2)
        || (row.property == RAP_MUTAGENIC && value > 3)
        || (row.property == RAP_STEALTH && value > 20))
        text += "+";
    else if (row.property == RAP_STEALTH && value < -20)
        text += "--";
    else if (row.property == RAP_STEALTH && value < 0)
        text += "-";
    return text;
}
} // namespace

std::string jewellery_type_abbreviation(int sub_type)
{
    for (const jewellery_abbreviation& row : jewellery_abbreviations)
        if (row.sub_type == sub_type)
            return row.text;
    return "";
}

std::vector<std::string> artefact_property_abbreviations(const item_record& item)
{
    artefact_properties_t values;
    artefact_known_props_t known;
    values.init(0);
    known.init(false);
    artefact_shown_properties(item, values, known, true);

    std::vector<std::string> parts;
    if (item.base_type == OBJ_JEWELLERY && (item.flags & ISFLAG_PROPERTIES_KNOWN))
    {
        const std::string kind = jewellery_type_abbreviation(item.sub_type);
        if (!kind.empty())
            parts.push_back(kind);
    }
    else if (item.base_type == OBJ_WEAPONS && (item.flags & ISFLAG_TYPE_KNOWN))
    {
        std::string brand = weapon_brand_name(item, true);
        if (brand.size() >= 3)
        {
            // " (flame)" is written "flame".
            brand = brand.substr(2, brand.size() - 3);
            // The comma follows any known property, even one that the
            // table then writes nothing for.
            for (const property_abbreviation& row : property_abbreviations)
                if (known[row.property] && values[row.property] != 0)
                {
                    brand += ",";
                    break;
                }
            parts.push_back(brand);
        }
    }

    for (const property_abbreviation& row : property_abbreviations)
    {
        const int value = values[row.property];
        if (value == 0 || !known[row.property] || named_by_ring_kind(item, row.property, value))
            continue;
        if (row.property == RAP_CURSED && value <= 0)
            continue;
        parts.push_back(abbreviate(row, value));
    }
    return parts;
}

std::string artefact_inscription(const item_record& item)
{
    if (item.base_type == OBJ_BOOKS)
        return "";
    const std::vector<std::string> parts = artefact_property_abbreviations(item);
    return join_string_array(parts.begin(), parts.end(), " ", " ");
}

void add_artefact_inscription(item_record& item, const std::string& text)
{
    // The automatic part has no marker of its own: whatever the item would
    // write now goes, wherever it stands, before the new text is added.
    std::string inscription = item.inscription;
    for (const std::string& part : artefact_property_abbreviations(item))
    {
        inscription = replace_all(inscription, part + ",", "");
        inscription = replace_all(inscription, part, "");
    }
    trim_string(inscription);
    if (!inscription.empty())
        inscription += inscription.back() == ',' ? " " : ", ";
    item.inscription = inscription + text;
}
