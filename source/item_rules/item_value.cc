// Item values. Every step works per item in a 64-bit value, so that large
// pluses, charges and stacks cannot overflow; the stack's value is cut to
// the int range only at the end. All divisions drop the fraction.
#include "item_rules/item_value.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "foundation/version.h"
#include "items/artefact_assert.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "items/spell_table.h"
#include "items/spellbooks.h"

// Prices an item by what its flags reveal about it. shop_price_of may first raise those flags on
// its own copy; value_per_item then asks once whether the type is known and hands the item to the
// routine for its class, and the result is multiplied by the quantity and clamped. Most class
// routines start from a table price and then apply what is known of brand, make, pluses or
// charges. Weapons and armour end in a shared tail, which, like the jewellery routine, calls
// artefact_value for random artefacts of known type. Each step drops its fraction, so changing the
// order of steps changes prices.
REVISION("$Rev: 10470 $");

namespace
{
using value_t = int64_t;

// The fixed artefacts with a price of their own; the rest are worth 1000.
constexpr int FIXED_SINGING_SWORD = 181;
constexpr int FIXED_SCYTHE_OF_CURSES = 183;
constexpr int FIXED_MACE_OF_VARIABILITY = 184;
constexpr int FIXED_SCEPTRE_OF_TORMENT = 186;
constexpr int FIXED_SWORD_OF_REDODEVIVA = 187;
constexpr int FIXED_SWORD_OF_DAVERUV = 192;
constexpr int FIXED_STAFF_OF_DAVAROZO = 193;
constexpr int FIXED_SCEPTRE_OF_ZERAZAVE = 194;

// The floor that lets the tables below return 0 and the minus formulas go negative without a
// worthless item ending up free or with a negative price.
value_t at_least_one(value_t v) { return v < 1 ? 1 : v; }

// An odd power keeps the sign, so a minus can be added like a bonus and still lowers the price,
// ever more steeply: -1 takes 1, -2 takes 8 and -4 takes 64.
value_t cube(value_t p) { return p * p * p; }

// Takes the item's special field, which for a fixed artefact says which one it is. The price is
// final: weapon_value returns it without brand, make, pluses or curse.
value_t fixed_artefact_price(int special)
{
    switch (special)
    {
    case FIXED_SINGING_SWORD:
    case FIXED_SCEPTRE_OF_TORMENT:
    case FIXED_STAFF_OF_DAVAROZO:
        return 1200;
    case FIXED_SCYTHE_OF_CURSES:
        return 800;
    case FIXED_MACE_OF_VARIABILITY:
        return 700;
    case FIXED_SWORD_OF_REDODEVIVA:
        return 1250;
    case FIXED_SWORD_OF_DAVERUV:
        return 2000;
    case FIXED_SCEPTRE_OF_ZERAZAVE:
        return 1500;
    default:
        return 1000;
    }
}

// The price of a plain weapon before anything else known about it is applied. A sub type without a
// case starts from 0, and the floor in weapon_armour_tail turns a final 0 into 1.
value_t weapon_base_value(int sub_type)
{
    switch (sub_type)
    {
    case WPN_CLUB:
    case WPN_KNIFE:
        return 10;
    case WPN_SLING:
        return 15;
    case WPN_GIANT_CLUB:
        return 17;
    case WPN_GIANT_SPIKED_CLUB:
        return 19;
    case WPN_DAGGER:
        return 20;
    case WPN_WHIP:
    case WPN_BLOWGUN:
        return 25;
    case WPN_HAND_AXE:
        return 28;
    case WPN_HAMMER:
    case WPN_MACE:
    case WPN_FALCHION:
    case WPN_SCYTHE:
        return 30;
    case WPN_BOW:
        return 31;
    case WPN_SHORT_SWORD:
    case WPN_SPEAR:
    case WPN_QUARTERSTAFF:
        return 32;
    case WPN_FLAIL:
        return 35;
    case WPN_MORNINGSTAR:
    case WPN_SABRE:
    case WPN_WAR_AXE:
    case WPN_ANKUS:
        return 40;
    case WPN_CROSSBOW:
        return 41;
    case WPN_TRIDENT:
        return 42;
    case WPN_LONG_SWORD:
    case WPN_SCIMITAR:
    case WPN_LONGBOW:
    case WPN_BLESSED_FALCHION:
        return 45;
    case WPN_HAND_CROSSBOW:
        return 51;
    case WPN_HALBERD:
        return 52;
    case WPN_GLAIVE:
        return 55;
    case WPN_GREAT_SWORD:
    case WPN_BROAD_AXE:
        return 60;
    case WPN_EVENINGSTAR:
    case WPN_GREAT_MACE:
    case WPN_BATTLEAXE:
        return 65;
    case WPN_DIRE_FLAIL:
    case WPN_BARDICHE:
        return 90;
    case WPN_EXECUTIONERS_AXE:
    case WPN_DOUBLE_SWORD:
        return 100;
    case WPN_SPIKED_FLAIL:
    case WPN_BLESSED_LONG_SWORD:
    case WPN_BLESSED_SCIMITAR:
        return 101;
    case WPN_DEMON_WHIP:
        return 130;
    case WPN_QUICK_BLADE:
    case WPN_DEMON_TRIDENT:
        return 150;
    case WPN_KATANA:
    case WPN_DEMON_BLADE:
    case WPN_TRIPLE_SWORD:
    case WPN_LAJATANG:
    case WPN_BLESSED_GREAT_SWORD:
    case WPN_BLESSED_KATANA:
    case WPN_BLESSED_EUDEMON_BLADE:
    case WPN_BLESSED_DOUBLE_SWORD:
    case WPN_BLESSED_TRIPLE_SWORD:
        return 200;
    default:
        return 0;
    }
}

// Tenths of the value a weapon keeps with its brand.
value_t weapon_brand_factor(int brand)
{
    // The caller multiplies by this and then divides by 10, so 10 leaves the price alone and 25
    // means two and a half times. A brand without a case falls to 10 and changes nothing.
    switch (brand)
    {
    case SPWPN_NORMAL:
        return 10;
    case SPWPN_FLAMING:
    case SPWPN_FREEZING:
    case SPWPN_DRAGON_SLAYING:
        return 25;
    case SPWPN_HOLY_WRATH:
    case SPWPN_FLAME:
    case SPWPN_FROST:
    case SPWPN_REACHING:
    case SPWPN_RETURNING:
        return 50;
    case SPWPN_ELECTROCUTION:
    case SPWPN_VORPAL:
    case SPWPN_PAIN:
    case SPWPN_DISTORTION:
        return 30;
    case SPWPN_ORC_SLAYING:
        return 21;
    case SPWPN_VENOM:
        return 23;
    case SPWPN_PROTECTION:
        return 20;
    case SPWPN_DRAINING:
        return 64;
    case SPWPN_SPEED:
    case SPWPN_CHAOS:
        return 40;
    case SPWPN_VAMPIRICISM:
        return 60;
    default:
        return 10;
    }
}

// The counterpart of weapon_base_value: a kind without a case starts from 0, but known pluses
// still add to it in armour_value.
value_t armour_base_value(int sub_type)
{
    switch (sub_type)
    {
    case ARM_ANIMAL_SKIN:
        return 3;
    case ARM_ROBE:
        return 7;
    case ARM_CLOAK:
        return 10;
    case ARM_GLOVES:
        return 12;
    case ARM_BOOTS:
        return 15;
    case ARM_LEATHER_ARMOUR:
        return 20;
    case ARM_CAP:
    case ARM_WIZARD_HAT:
    case ARM_HELMET:
    case ARM_BUCKLER:
        return 25;
    case ARM_RING_MAIL:
        return 40;
    case ARM_SHIELD:
        return 45;
    case ARM_LARGE_SHIELD:
        return 75;
    case ARM_SCALE_MAIL:
        return 83;
    case ARM_CHAIN_MAIL:
        return 110;
    case ARM_TROLL_HIDE:
        return 130;
    case ARM_SPLINT_MAIL:
        return 140;
    case ARM_BANDED_MAIL:
    case ARM_CENTAUR_BARDING:
    case ARM_NAGA_BARDING:
        return 150;
    case ARM_STEAM_DRAGON_HIDE:
        return 200;
    case ARM_PLATE_MAIL:
        return 230;
    case ARM_STEAM_DRAGON_ARMOUR:
    case ARM_MOTTLED_DRAGON_HIDE:
        return 300;
    case ARM_MOTTLED_DRAGON_ARMOUR:
    case ARM_SWAMP_DRAGON_HIDE:
        return 400;
    case ARM_CRYSTAL_PLATE_MAIL:
    case ARM_TROLL_LEATHER_ARMOUR:
    case ARM_DRAGON_HIDE:
    case ARM_ICE_DRAGON_HIDE:
        return 500;
    case ARM_SWAMP_DRAGON_ARMOUR:
        return 650;
    case ARM_DRAGON_ARMOUR:
    case ARM_ICE_DRAGON_ARMOUR:
        return 750;
    case ARM_STORM_DRAGON_HIDE:
        return 900;
    case ARM_STORM_DRAGON_ARMOUR:
        return 1050;
    case ARM_GOLD_DRAGON_HIDE:
        return 1400;
    case ARM_GOLD_DRAGON_ARMOUR:
        return 1600;
    default:
        return 0;
    }
}

// Tenths of the value armour keeps with its ego.
value_t armour_ego_factor(int ego)
{
    // Used like the weapon brand factors, but a factor below 10 is possible here: ponderousness
    // halves the price, so a chain mail of 110 drops to 55.
    switch (ego)
    {
    case SPARM_PONDEROUSNESS:
        return 5;
    case SPARM_POISON_RESISTANCE:
        return 20;
    case SPARM_FIRE_RESISTANCE:
    case SPARM_COLD_RESISTANCE:
    case SPARM_SEE_INVISIBLE:
    case SPARM_STRENGTH:
    case SPARM_DEXTERITY:
    case SPARM_INTELLIGENCE:
    case SPARM_LEVITATION:
    case SPARM_STEALTH:
    case SPARM_PRESERVATION:
        return 30;
    case SPARM_RUNNING:
    case SPARM_MAGIC_RESISTANCE:
    case SPARM_PROTECTION:
        return 40;
    case SPARM_POSITIVE_ENERGY:
        return 50;
    case SPARM_DARKNESS:
    case SPARM_RESISTANCE:
        return 60;
    case SPARM_ARCHMAGI:
        return 100;
    default:
        return 10; // none, reflection and anything above
    }
}

value_t apply_racial_make(const item_record& item, value_t v)
{
    // At most one make counts, and elven or dwarven is tested before orcish. The fraction is lost
    // at small prices: an elven or dwarven arrow stays at 2, as 2 * 12 / 10 is 2, while a long
    // sword goes from 45 to 54, or orcish to 36.
    if (item.flags & (ISFLAG_ELVEN | ISFLAG_DWARVEN))
        return v * 12 / 10;
    if (item.flags & ISFLAG_ORCISH)
        return v * 8 / 10;
    return v;
}

// What weapons and armour share last: the artefact or description bonus,
// the known curse, and the floor of 1.
value_t weapon_armour_tail(const item_record& item, value_t v, bool type_known)
{
    // An artefact of unknown type adds a flat 50, so the price tells nothing of its properties.
    // Once the type is known each point of artefact_value counts sevenfold: 19 points add 133. The
    // 20 for a description flag is only for items that are not random artefacts.
    if (is_random_artefact(item))
        v += type_known ? 7 * static_cast<value_t>(artefact_value(item)) : 50;
    else if (type_known && get_item_desc_flags(item) != 0)
        v += 20;
    // The curse comes after the bonuses and so cuts them too: 50 with a bonus of 20 gives 70 * 6 /
    // 10 = 42. A curse the player has not noticed leaves the price alone.
    if (item_known_cursed(item))
        v = v * 6 / 10;
    return at_least_one(v);
}

value_t weapon_value(const item_record& item, bool type_known)
{
    // The fixed price needs the properties to be known. Until then the artefact goes through the
    // steps below like any weapon of its sub type, so its price does not give it away.
    if (is_fixed_artefact(item) && (item.flags & ISFLAG_PROPERTIES_KNOWN))
        return fixed_artefact_price(item.special);

    // Brand, make and pluses build on each other in this order. A flaming long sword goes from 45
    // to 45 * 25 / 10 = 112, and if elven to 112 * 12 / 10 = 134. With the type unknown the brand
    // is left out, but the make still counts.
    value_t v = weapon_base_value(item.sub_type);
    if (type_known)
        v = v * weapon_brand_factor(weapon_brand_of(item)) / 10;
    v = apply_racial_make(item, v);
    if (item.flags & ISFLAG_PLUSES_KNOWN)
    {
        // The two pluses are separate steps, and the second works on the result of the first. A
        // long sword of 45 with +2 and +3 becomes (45 + 4) * 16 / 10 = 78, then (78 + 6) * 19 / 10
        // = 159. A plus of 0 multiplies by 10 / 10 and changes nothing.
        const value_t p = item.plus;
        const value_t q = item.plus2;
        if (p >= 0)
            v = (v + 2 * p) * (3 * p + 10) / 10;
        if (q >= 0)
            v = (v + 2 * q) * (3 * q + 10) / 10;
        // Minuses follow after any positive plus has raised the price. Each takes its cube and 5
        // more: 45 at -2 becomes 45 - 8 - 5 = 32, and at -4 it would be -24 and is lifted to 1.
        // Flooring here, and not only in the tail, keeps a deep minus from eating up the artefact
        // bonus added there.
        if (p < 0)
            v = at_least_one(v + cube(p) - 5);
        if (q < 0)
            v = at_least_one(v + cube(q) - 5);
    }
    return weapon_armour_tail(item, v, type_known);
}

value_t armour_value(const item_record& item, bool type_known)
{
    // Works like weapon_value, with the ego in place of the brand, but has a single plus and no
    // fixed artefact prices.
    value_t v = armour_base_value(item.sub_type);
    if (type_known)
        v = v * armour_ego_factor(get_armour_ego_type(item)) / 10;
    v = apply_racial_make(item, v);
    if (item.flags & ISFLAG_PLUSES_KNOWN)
    {
        // Known pluses add 5 even when the plus is 0. Leather armour of 20 becomes 25 at +0, (25 +
        // 60) * 18 / 10 = 153 at +2, and 25 - 8 = 17 at -2. The floor on the minus side protects
        // the tail's bonus as it does for weapons.
        const value_t p = item.plus;
        v += 5;
        if (p < 0)
            v = at_least_one(v + cube(p));
        else
            v = (v + 30 * p) * (4 * p + 10) / 10;
    }
    return weapon_armour_tail(item, v, type_known);
}

value_t missile_value(const item_record& item, bool type_known)
{
    // Prices one missile; the size of the stack only comes in at shop_price_of. The amounts are so
    // small that dropped fractions show: a dart with a factor of 25 is worth 1 * 25 / 10 = 2.
    value_t v;
    switch (item.sub_type)
    {
    case MI_DART:
    case MI_STONE:
        v = 1;
        break;
    case MI_NEEDLE:
    case MI_ARROW:
    case MI_BOLT:
        v = 2;
        break;
    case MI_LARGE_ROCK:
        v = 7;
        break;
    case MI_JAVELIN:
        v = 8;
        break;
    case MI_THROWING_NET:
        v = 30;
        break;
    case MI_NONE:
        v = 1;
        break;
    default:
        v = 5;
        break; // sling bullets and anything else
    }
    if (type_known)
    {
        // Starts at 10 so that a brand without a case, or none, leaves the price as it is.
        value_t factor = 10;
        switch (get_ammo_brand(item))
        {
        case SPMSL_FLAME:
        case SPMSL_FROST:
            factor = 25;
            break;
        case SPMSL_POISONED:
            factor = 23;
            break;
        case SPMSL_CURARE:
            factor = 30;
            break;
        case SPMSL_RETURNING:
            factor = 50;
            break;
        case SPMSL_CHAOS:
            factor = 40;
            break;
        default:
            break;
        }
        v = v * factor / 10;
    }
    v = apply_racial_make(item, v);
    if (item.flags & ISFLAG_PLUSES_KNOWN)
    {
        // Unlike for weapons the plus is added, never multiplied: a poisoned arrow is 2 * 23 / 10
        // = 4, and 10 at +3. A minus goes through the cube and can sink below zero, which the
        // floor at the end catches.
        const value_t p = item.plus;
        v += p < 0 ? cube(p) : 2 * p;
    }
    return at_least_one(v);
}

value_t wand_value(const item_record& item, bool type_known)
{
    // One price for all unknown wands, so that it says nothing about the kind. The charges are
    // ignored here even when they are known.
    if (!type_known)
        return 200;
    value_t v;
    switch (item.sub_type)
    {
    case WAND_MAGIC_DARTS:
    case WAND_RANDOM_EFFECTS:
        v = 45;
        break;
    case WAND_SLOWING:
    case WAND_CONFUSION:
        v = 70;
        break;
    case WAND_FLAME:
    case WAND_FROST:
        v = 75;
        break;
    case WAND_POLYMORPH_OTHER:
    case WAND_ENSLAVEMENT:
        v = 90;
        break;
    case WAND_PARALYSIS:
    case WAND_DIGGING:
        v = 100;
        break;
    case WAND_DISINTEGRATION:
        v = 160;
        break;
    case WAND_INVISIBILITY:
    case WAND_LIGHTNING:
    case WAND_DRAINING:
        v = 175;
        break;
    case WAND_FIRE:
    case WAND_COLD:
    case WAND_FIREBALL:
        v = 200;
        break;
    case WAND_TELEPORTATION:
        v = 250;
        break;
    case WAND_HASTING:
    case WAND_HEALING:
        v = 300;
        break;
    default:
        v = 45;
        break;
    }
    if (item.flags & ISFLAG_PLUSES_KNOWN)
    {
        // Five charges give exactly the table price, and each charge more or less moves it by a
        // fiftieth: a wand of flame at 75 with 15 charges is worth 75 * 60 / 50 = 90. Zero charges
        // take off 50 instead, so a cheap wand of 45 falls to -5 and is floored to 1.
        const value_t charges = item.plus;
        v = charges == 0 ? v - 50 : v * (charges + 45) / 50;
    }
    return at_least_one(v);
}

// Food has no unknown state here, so the routine does not ask whether the type is known. It takes
// the whole item and not just the sub type because a chunk's price depends on whether it has
// rotted.
value_t food_item_value(const item_record& item)
{
    switch (item.sub_type)
    {
    case FOOD_MEAT_RATION:
    case FOOD_BREAD_RATION:
        return 40;
    case FOOD_PEAR:
    case FOOD_APPLE:
    case FOOD_APRICOT:
        return 8;
    case FOOD_CHOKO:
    case FOOD_SNOZZCUMBER:
    case FOOD_RAMBUTAN:
    case FOOD_LYCHEE:
        return 4;
    case FOOD_HONEYCOMB:
        return 25;
    case FOOD_ROYAL_JELLY:
        return 120;
    case FOOD_PIZZA:
    case FOOD_BEEF_JERKY:
        return 18;
    case FOOD_ORANGE:
    case FOOD_BANANA:
    case FOOD_LEMON:
        return 12;
    case FOOD_CHEESE:
    case FOOD_SAUSAGE:
        return 15;
    case FOOD_CHUNK:
        return food_is_rotten(item) ? 1 : 4;
    default:
        return 1; // strawberries, grapes, sultanas and anything else
    }
}

value_t scroll_value(const item_record& item, bool type_known)
{
    // An unknown scroll costs 10 whatever it is, so learning the kind can move the price either
    // way: down to 2 for noise, up to 520 for acquirement.
    if (!type_known)
        return 10;
    switch (item.sub_type)
    {
    case SCR_NOISE:
    case SCR_RANDOM_USELESSNESS:
        return 2;
    case SCR_FOG:
        return 10;
    case SCR_IDENTIFY:
    case SCR_DETECT_CURSE:
        return 20;
    case SCR_TELEPORTATION:
    case SCR_REMOVE_CURSE:
    case SCR_BLINKING:
        return 30;
    case SCR_MAGIC_MAPPING:
        return 35;
    case SCR_FEAR:
        return 45;
    case SCR_ENCHANT_WEAPON_I:
    case SCR_ENCHANT_ARMOUR:
        return 48;
    case SCR_RECHARGING:
        return 50;
    case SCR_ENCHANT_WEAPON_II:
        return 55;
    case SCR_TORMENT:
    case SCR_HOLY_WORD:
    case SCR_VULNERABILITY:
        return 75;
    case SCR_SUMMONING:
        return 95;
    case SCR_VORPALISE_WEAPON:
    case SCR_ENCHANT_WEAPON_III:
        return 200;
    case SCR_ACQUIREMENT:
        return 520;
    default:
        return 1; // the curses, immolation, paper and anything else
    }
}

// What the jewellery's kind adds once identified.
value_t jewellery_kind_value(int sub_type)
{
    // These are points, not gold: jewellery_value multiplies the total by 7. Negative entries are
    // allowed and may outweigh a bonus.
    switch (sub_type)
    {
    case RING_REGENERATION:
        return 75;
    case RING_PROTECTION:
    case RING_STRENGTH:
    case RING_EVASION:
    case RING_DEXTERITY:
    case RING_INTELLIGENCE:
        return 10;
    case RING_PROTECTION_FROM_FIRE:
    case RING_POISON_RESISTANCE:
    case RING_PROTECTION_FROM_COLD:
    case RING_SLAYING:
    case RING_LEVITATION:
    case AMU_RESIST_SLOWING:
    case AMU_CLARITY:
    case AMU_WARDING:
    case AMU_RESIST_CORROSION:
    case AMU_RESIST_MUTATION:
        return 30;
    case RING_SEE_INVISIBLE:
    case AMU_RAGE:
        return 20;
    case RING_INVISIBILITY:
        return 100;
    case RING_HUNGER:
    case AMU_INACCURACY:
        return -50;
    case RING_TELEPORTATION:
    case RING_SUSTAIN_ABILITIES:
    case RING_SUSTENANCE:
    case AMU_CONSERVATION:
    case AMU_CONTROLLED_FLIGHT:
        return 25;
    case RING_WIZARDRY:
    case AMU_THE_GOURMAND:
        return 35;
    case RING_MAGICAL_POWER:
    case RING_PROTECTION_FROM_MAGIC:
        return 40;
    case RING_LIFE_PROTECTION:
        return 60;
    case RING_FIRE:
    case RING_ICE:
        return 62;
    case RING_TELEPORT_CONTROL:
        return 42;
    default:
        return 0; // the numbers between rings and amulets, and above
    }
}

value_t jewellery_value(const item_record& item, bool type_known)
{
    // The points start at -10 for a known curse. On an unknown piece that costs 10 gold, 40
    // instead of 50, but on a known one 70, since the total is multiplied by 7 at the end.
    value_t v = item_known_cursed(item) ? -10 : 0;
    if (!type_known)
        return at_least_one(v + 50);

    if (item.flags & ISFLAG_PLUSES_KNOWN)
    {
        // Only bonuses above 0 add points; a minus neither adds nor takes away. A known +3 ring of
        // protection has 30 points here and 10 for its kind, so it is worth 7 * 40 = 280.
        switch (item.sub_type)
        {
        case RING_SLAYING:
            if (item.plus2 > 0)
                v += 10 * static_cast<value_t>(item.plus2);
            // The to-hit bonus counts as for the other rings with a bonus.
            [[fallthrough]];
        case RING_PROTECTION:
        case RING_STRENGTH:
        case RING_EVASION:
        case RING_DEXTERITY:
        case RING_INTELLIGENCE:
            if (item.plus > 0)
                v += 10 * static_cast<value_t>(item.plus);
            break;
        default:
            break;
        }
    }
    v += jewellery_kind_value(item.sub_type);
    if (is_random_artefact(item))
    {
        // When the points so far are negative they are dropped and replaced by a penalty of 5, so
        // a bad kind cannot swallow good properties. An artefact ring of hunger at -50 with an
        // artefact value of 30 ends with 25 points and 175 gold, not with the floor of 1.
        const value_t art = artefact_value(item);
        v = v < 0 ? art - 5 : v + art;
    }
    return at_least_one(7 * v);
}

value_t potion_value(const item_record& item, bool type_known)
{
    // The same 9 for each unknown potion, so the price cannot be used to tell the kinds apart.
    if (!type_known)
        return 9;
    switch (item.sub_type)
    {
    case POT_HEALING:
    case POT_LEVITATION:
        return 20;
    case POT_HEAL_WOUNDS:
    case POT_BERSERK_RAGE:
        return 30;
    case POT_SPEED:
    case POT_MIGHT:
        return 25;
    case POT_GAIN_STRENGTH:
    case POT_GAIN_DEXTERITY:
    case POT_GAIN_INTELLIGENCE:
        return 350;
    case POT_INVISIBILITY:
        return 55;
    case POT_PORRIDGE:
    case POT_BLOOD:
        return 10;
    case POT_EXPERIENCE:
        return 500;
    case POT_MAGIC:
    case POT_RESISTANCE:
        return 70;
    case POT_RESTORE_ABILITIES:
    case POT_MUTATION:
        return 50;
    case POT_CURE_MUTATION:
        return 150;
    case POT_COAGULATED_BLOOD:
        return 5;
    default:
        return 1; // the harmful potions, water and anything else
    }
}

value_t book_value(const item_record& item, bool type_known)
{
    if (!type_known)
        return 150;
    // An ordinary book gets its rarity from book_rarity; a random artefact book has none and uses
    // the average level of its best spells instead. Both branches must set it before the final
    // sum.
    double rarity;
    double base = 150;
    if (is_random_artefact(item))
    {
        // Empty slots count as level 0, so that the ascending sort moves them to the front and the
        // highest levels stand at the end of the array.
        int levels[8];
        int count_valid = 0;
        for (int slot = 0; slot < 8; ++slot)
        {
            const int spell = book_spells(item, slot);
            levels[slot] = spell == SPELL_NO_SPELL ? 0 : spell_level_of(spell);
            if (spell != SPELL_NO_SPELL)
                ++count_valid;
        }
        // With no spell at all, taken would be 0 and the average below a division by zero.
        ARTEFACT_ASSERT(count_valid > 0, "count_valid > 0");
        // Averages the three highest levels, or fewer when the book holds fewer. Levels 1, 3, 5
        // and 6 give 14 / 3, about 4.67, and with a base of 150 a price of 383; the average stays
        // a double, and the fraction goes only in the cast at the end.
        const int taken = std::min(count_valid, 3);
        std::sort(levels, levels + 8);
        int sum = 0;
        for (int i = 8 - taken; i < 8; ++i)
            sum += levels[i];
        rarity = static_cast<double>(sum) / taken;
        // For this kind the base grows with the distance of the plus from 5, in either direction:
        // 5 gives 150, and both 1 and 9 give 350.
        if (item.sub_type == BOOK_RANDART_LEVEL)
            base = 150 + 50 * std::abs(5 - static_cast<int>(item.plus));
    }
    else
        rarity = book_rarity(item.sub_type);
    return at_least_one(static_cast<value_t>(base + 50 * rarity));
}

value_t staff_value(const item_record& item, bool type_known)
{
    if (!type_known)
        return 120;
    value_t v;
    switch (item.sub_type)
    {
    case ROD_SMITING:
    case ROD_WARDING:
    case ROD_DISCOVERY:
    case ROD_STRIKING:
        v = 150;
        break;
    default:
        v = 250;
        break;
    }
    // Relies on the rods being numbered from STAFF_FIRST_ROD upwards. The division comes before
    // the multiplication, so only full hundreds of plus2 count: 250 adds 100, not 125.
    if (item.sub_type >= STAFF_FIRST_ROD && (item.flags & ISFLAG_PLUSES_KNOWN))
        v += 50 * (static_cast<value_t>(item.plus2) / 100);
    return at_least_one(v);
}

value_t miscellany_value(const item_record& item, bool type_known)
{
    // The two tables are independent, and the first returns for each kind, so the second is
    // reached only with the type unknown. Knowing the type can lower the price: an empty ebony
    // casket drops from 400 to 20.
    if (type_known)
    {
        switch (item.sub_type)
        {
        case MISC_BOTTLED_EFREET:
            return 400;
        case MISC_HORN_OF_GERYON:
            return 5000;
        case MISC_EMPTY_EBONY_CASKET:
        case MISC_CRYSTAL_BALL_OF_FIXATION:
            return 20;
        case MISC_DISC_OF_STORMS:
            return 2000;
        case MISC_RUNE_OF_ZOT:
            return 10000;
        default:
            return 500; // decks included
        }
    }
    switch (item.sub_type)
    {
    case MISC_BOTTLED_EFREET:
        return 350;
    case MISC_CRYSTAL_BALL_OF_SEEING:
        return 450;
    case MISC_HORN_OF_GERYON:
        return 1000;
    case MISC_RUNE_OF_ZOT:
        return 5000;
    default:
        return 400;
    }
}

value_t value_per_item(const item_record& item)
{
    // Asked once here so that each class routine works from the same answer. Orbs and the classes
    // without a case have a fixed price, whatever is known of them.
    const bool type_known = type_is_identified(item);
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return weapon_value(item, type_known);
    case OBJ_MISSILES:
        return missile_value(item, type_known);
    case OBJ_ARMOUR:
        return armour_value(item, type_known);
    case OBJ_WANDS:
        return wand_value(item, type_known);
    case OBJ_FOOD:
        return food_item_value(item);
    case OBJ_SCROLLS:
        return scroll_value(item, type_known);
    case OBJ_JEWELLERY:
        return jewellery_value(item, type_known);
    case OBJ_POTIONS:
        return potion_value(item, type_known);
    case OBJ_BOOKS:
        return book_value(item, type_known);
    case OBJ_STAVES:
        return staff_value(item, type_known);
    case OBJ_ORBS:
        return 250000;
    case OBJ_MISCELLANY:
        return miscellany_value(item, type_known);
    default:
        return 1;
    }
}

// The bounds are int, so the template argument is named to make the comparison run in 64 bits.
// Clamping must come before the cast, which would otherwise change a value outside the int range.
int clamp_to_int(value_t v) { return static_cast<int>(std::clamp<value_t>(v, INT_MIN, INT_MAX)); }
} // namespace

int shop_price_of(item_record item, bool identify)
{
    // Raising the flags touches only the copy, so asking for the full price teaches the player
    // nothing.
    if (identify)
        item.flags |= ISFLAG_IDENT_MASK;
    // The product is still 64 bits wide. A price of 250000 with a quantity of 10000 gives
    // 2500000000, which is cut to INT_MAX; a quantity of 0 gives 0.
    return clamp_to_int(value_per_item(item) * item.quantity);
}

int artefact_value(const item_record& item)
{
    ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");
    artefact_properties_t prop;
    artefact_properties(item, prop);
    // Reads the array filled just above and widens each entry, so that the squares and sums below
    // are computed in 64 bits.
    const auto p = [&prop](artefact_prop_type which) { return static_cast<value_t>(prop[which]); };

    // These properties count with their sign: AC +4 and strength -2 give 10 + 12 - 12 = 10. The
    // total may go below zero on the way and is only corrected at the end.
    value_t v = 10 + 3 * (p(RAP_AC) + p(RAP_EVASION) + p(RAP_ACCURACY) + p(RAP_DAMAGE))
                + 6 * (p(RAP_STRENGTH) + p(RAP_INTELLIGENCE) + p(RAP_DEXTERITY));

    const value_t fire = p(RAP_FIRE);
    const value_t cold = p(RAP_COLD);
    // Resistance grows with the square, 10 points at level 1 and 25 at level 2, while a
    // vulnerability costs a flat 10 however deep it is.
    if (fire > 0)
        v += 5 * fire * fire + 5;
    else if (fire < 0)
        v -= 10;
    if (cold > 0)
        v += 5 * cold * cold + 5;
    else if (cold < 0)
        v -= 10;
    // Both resistances together earn 20 on top of their own points, so level 1 in each adds 10 +
    // 10 + 20 = 40.
    if (fire > 0 && cold > 0)
        v += 20;

    const value_t negative = p(RAP_NEGATIVE_ENERGY);
    if (negative > 0)
        v += 5 * negative * negative + 5;

    // Properties that add or take away a fixed amount whenever present.
    static const struct
    {
        artefact_prop_type prop;
        int amount;
    } flat[] = {
        {RAP_POISON, 15},
        {RAP_ELECTRICITY, 30},
        {RAP_EYESIGHT, 10},
        {RAP_LEVITATE, 3},
        {RAP_BLINK, 3},
        {RAP_CAN_TELEPORT, 5},
        {RAP_BERSERK, 5},
        {RAP_MAPPING, 15},
        {RAP_INVISIBLE, 20},
        {RAP_ANGRY, -3},
        {RAP_CAUSE_TELEPORTATION, -3},
        {RAP_NOISES, -5},
        {RAP_PREVENT_TELEPORTATION, -8},
        {RAP_PREVENT_SPELLCASTING, -10},
    };
    // The amount is added once for any value other than 0; the strength of the property plays no
    // part.
    for (const auto& f : flat)
        if (p(f.prop) != 0)
            v += f.amount;
    if (p(RAP_MAGIC) != 0)
        v += p(RAP_MAGIC) / 15 + 5;
    if (p(RAP_MUTAGENIC) != 0)
        v -= 3 * p(RAP_MUTAGENIC) + 5;
    if (p(RAP_METABOLISM) != 0)
        v -= 2 * p(RAP_METABOLISM);

    // A sum below zero becomes 0, so the callers can add the result without a bad artefact pulling
    // down the price of the item itself.
    return clamp_to_int(std::max<value_t>(v, 0));
}
