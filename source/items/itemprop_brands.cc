// What one item carries: its curse, racial make and look, its brand or ego,
// whether a net holds someone, and whether enchanting or recharging can still
// improve it. Uncursing tells the status panel; a curse in play is told by item_rules/item_curses.
#include "items/itemprop_brands.h"

#include <iterator>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"

// Reads and changes single items through the flags, special, sub_type, plus and plus2 fields of
// item_record, and keeps no state of its own. What special holds depends on whether the item is an
// artefact, so the brand and ego getters settle that first, and the recharge, holy weapon, ability
// and resistance checks go through those getters. Damage kinds and the racial rules for weapons
// come from weapon_row, so build_item_prop_index must have run before them. Outside the item, the
// code writes only the weapon redraw flag and one refusal message.
REVISION("$Rev: 10470 $");

static bool in_player_pack(const item_record& item) { return item.pos == ITEM_IN_INVENTORY; }

// The pack test has to come with the link test: an item lying elsewhere whose link happened to
// equal the weapon slot's number would otherwise pass as wielded.
static bool is_wielded_by_player(const item_record& item)
{
    return in_player_pack(item) && item.link == you.equip[EQ_WEAPON];
}

static bool is_throwing_net(const item_record& item)
{
    return item.base_type == OBJ_MISSILES && item.sub_type == MI_THROWING_NET;
}

// True as soon as one listed property is non-zero, so a negative value counts as well as a
// positive one. Items that are not random artefacts answer false before any property is read.
static bool randart_has_any(const item_record& item,
                            std::initializer_list<artefact_prop_type> props)
{
    if (!is_random_artefact(item))
        return false;
    for (artefact_prop_type prop : props)
        if (artefact_property(item, prop) != 0)
            return true;
    return false;
}

static bool randart_grants_ability(const item_record& item)
{
    return randart_has_any(
        item, {RAP_INVISIBLE, RAP_LEVITATE, RAP_BLINK, RAP_CAN_TELEPORT, RAP_BERSERK, RAP_MAPPING});
}

static bool randart_grants_resistance(const item_record& item)
{
    return randart_has_any(item, {RAP_FIRE, RAP_COLD, RAP_ELECTRICITY, RAP_POISON,
                                  RAP_NEGATIVE_ENERGY, RAP_EYESIGHT, RAP_CAN_TELEPORT});
}

// Whether a racial make suits a kind that can carry one at all.
static bool race_allowed(const item_record& item, uint32_t race)
{
    const int t = item.sub_type;
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    {
        // The skill comes from the kind's table row and lets whole weapon groups be ruled in or
        // out below, with single kinds named as exceptions.
        const int skill = weapon_row(t).skill;
        if (race == ISFLAG_ORCISH)
            return t != WPN_QUICK_BLADE && t != WPN_HAND_CROSSBOW && t != WPN_LONGBOW;
        if (race == ISFLAG_DWARVEN)
        {
            // Long blades are settled here by a short list and never reach the general test below.
            // A dwarven long sword passes, a dwarven great sword does not, while a dwarven hand
            // axe passes through the general test.
            if (skill == SK_LONG_BLADES)
                return t == WPN_FALCHION || t == WPN_LONG_SWORD;
            return skill != SK_POLEARMS && t != WPN_WHIP && t != WPN_CLUB && t != WPN_QUICK_BLADE
                   && t != WPN_BLOWGUN && t != WPN_HAND_CROSSBOW && t != WPN_BOW
                   && t != WPN_LONGBOW;
        }
        if (race == ISFLAG_ELVEN)
        {
            if (skill == SK_MACES_FLAILS)
                return t == WPN_WHIP;
            if (skill == SK_LONG_BLADES)
                return t == WPN_FALCHION || t == WPN_LONG_SWORD || t == WPN_SCIMITAR;
            if (skill == SK_POLEARMS)
                return t == WPN_SPEAR || t == WPN_TRIDENT;
            return skill != SK_AXES && t != WPN_CROSSBOW;
        }
        // A race value that matches none of the tests, such as 0, ends here and is accepted. That
        // is how set_equip_race with 0 strips a make from a weapon.
        return true;
    }
    case OBJ_MISSILES:
        if (race == ISFLAG_DWARVEN)
            return t != MI_NEEDLE && t != MI_ARROW && t != MI_JAVELIN;
        if (race == ISFLAG_ELVEN)
            return t != MI_BOLT;
        return true;
    case OBJ_ARMOUR:
    {
        const bool hat = t == ARM_CAP || t == ARM_WIZARD_HAT;
        if (race == ISFLAG_ORCISH)
            return !hat;
        if (race == ISFLAG_DWARVEN)
            return !hat && t != ARM_ROBE && t != ARM_LEATHER_ARMOUR;
        if (race == ISFLAG_ELVEN)
            return t != ARM_SPLINT_MAIL && t != ARM_BANDED_MAIL && t != ARM_PLATE_MAIL
                   && t != ARM_HELMET;
        return true;
    }
    default:
        return false;
    }
}

bool item_cursed(const item_record& item) { return item.flags & ISFLAG_CURSED; }

// While the curse status is unknown, both this and item_known_uncursed return false, so one is not
// the negation of the other.
bool item_known_cursed(const item_record& item)
{
    return (item.flags & ISFLAG_CURSE_KNOWN) && item_cursed(item);
}

bool item_known_uncursed(const item_record& item)
{
    return (item.flags & ISFLAG_CURSE_KNOWN) && !item_cursed(item);
}

void do_uncurse_item(item_record& item)
{
    // The curse-known flag is left alone: an item known to be cursed turns into one known to be
    // uncursed, and an item of unknown status stays unknown.
    item.flags &= ~ISFLAG_CURSED;
    if (is_wielded_by_player(item))
        you.redraw_weapon = true;
}

void set_item_cursed(item_record& item) { item.flags |= ISFLAG_CURSED; }

uint32_t get_item_race_flags(const item_record& item) { return item.flags & ISFLAG_RACIAL_MASK; }

uint32_t get_item_desc_flags(const item_record& item) { return item.flags & ISFLAG_COSMETIC_MASK; }

// Replaces the whole look instead of adding to it, so 0 clears it. The assertion stops stray bits
// from reaching the curse, race or knowledge flags kept in the same word.
void set_equip_desc(item_record& item, uint32_t flags)
{
    ASSERT((flags & ~ISFLAG_COSMETIC_MASK) == 0);
    item.flags = (item.flags & ~ISFLAG_COSMETIC_MASK) | flags;
}

// Replaces any earlier make with the new one. When the kind or the race is refused, the function
// returns before writing, so the earlier make stays and the caller gets no sign of it.
void set_equip_race(item_record& item, uint32_t flags)
{
    ASSERT((flags & ~ISFLAG_RACIAL_MASK) == 0);

    // Only the plainer kinds come in racial makes.
    switch (item.base_type)
    {
    // The three limits below depend on the order of the sub type numbers. The longbow is 32 in the
    // weapon table, so the ankus (33) and everything up to the blessed triple sword (54) are left
    // out, as is any kind added at the end.
    case OBJ_WEAPONS:
        if (item.sub_type > WPN_LONGBOW)
            return;
        break;
    case OBJ_MISSILES:
        if (item.sub_type > MI_JAVELIN)
            return;
        break;
    case OBJ_ARMOUR:
        if (item.sub_type > ARM_LARGE_SHIELD)
            return;
        break;
    default:
        return;
    }

    if (!race_allowed(item, flags))
        return;
    item.flags = (item.flags & ~ISFLAG_RACIAL_MASK) | flags;
}

// For a net, plus2 serves as the mark that it holds someone. Elsewhere the same field holds weapon
// enchantment or charge data, so other items must pass through here untouched.
void set_item_stationary(item_record& item)
{
    if (is_throwing_net(item))
        item.plus2 = 1;
}

void remove_item_stationary(item_record& item)
{
    if (is_throwing_net(item))
        item.plus2 = 0;
}

bool is_stationary_net(const item_record& item) { return is_throwing_net(item) && item.plus2 != 0; }

// For a random artefact special is not read as a brand, so such missiles report the normal one.
int get_ammo_brand(const item_record& item)
{
    if (item.base_type != OBJ_MISSILES || is_random_artefact(item))
        return SPMSL_NORMAL;
    return item.special;
}

int weapon_brand_of(const item_record& item)
{
    if (item.base_type != OBJ_WEAPONS)
        return SPWPN_NORMAL;
    // This must come before the plain return of special: in a fixed artefact that field holds the
    // artefact's number, and 189 would otherwise be handed out as a brand. Fixed artefacts not
    // listed report no brand.
    if (is_fixed_artefact(item))
    {
        switch (item.special)
        {
        case 189: // the Staff of Duvadi
            return SPWPN_VENOM;
        case 190: // Vampire's Tooth
            return SPWPN_VAMPIRICISM;
        case 192: // the Sword of Daveruv
            return SPWPN_FLAMING;
        default:
            return SPWPN_NORMAL;
        }
    }
    if (is_random_artefact(item))
        return artefact_property(item, RAP_BRAND);
    return item.special;
}

int get_armour_ego_type(const item_record& item)
{
    if (item.base_type != OBJ_ARMOUR)
        return SPARM_NORMAL;
    // Unrandom artefacts go on to return special, while other random artefacts report no ego;
    // their powers are found through artefact_property instead.
    if (is_random_artefact(item) && !is_unrandom_artefact(item))
        return SPARM_NORMAL;
    return item.special;
}

// Returns false and changes nothing when the class differs or the item is an artefact, whose
// special must not be overwritten. The ego value itself is not checked against the class.
bool set_item_ego_type(item_record& item, item_class_type item_class, int ego)
{
    if (item.base_type != item_class || is_random_artefact(item) || is_fixed_artefact(item))
        return false;
    item.special = ego;
    return true;
}

bool shield_reflects(const item_record& shield)
{
    ASSERT(is_shield(shield));
    return get_armour_ego_type(shield) == SPARM_REFLECTION;
}

bool weapon_takes_no_ego(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS
           && (item.sub_type == WPN_CLUB || item.sub_type == WPN_GIANT_CLUB
               || item.sub_type == WPN_GIANT_SPIKED_CLUB || item.sub_type == WPN_KNIFE);
}

// A row packs the damage kinds and the verb class into one number, and the mask keeps the kinds. A
// morningstar's 5 | (3 << 12) gives 5, which is two kinds at once, so compare by bit and not by
// equality.
int get_damage_type(const item_record& item)
{
    if (item.base_type != OBJ_WEAPONS)
        return 0;
    return weapon_row(item.sub_type).dam_type & DAM_KIND_MASK;
}

// The bits come back where the row keeps them, without a shift down.
int get_damage_modifier_bits(const item_record& item)
{
    if (item.base_type != OBJ_WEAPONS)
        return 0;
    return weapon_row(item.sub_type).dam_type & DAMV_MASK;
}

// With several bits in kind_bit, one match is enough. Non-weapons have no kinds and so fail.
bool has_damage_type(const item_record& item, int kind_bit)
{
    return get_damage_type(item) & kind_bit;
}

int random_damage_type(const item_record& item)
{
    const int kinds = get_damage_type(item);
    if (kinds <= 0)
        return kinds;
    // Reservoir choice: each present kind ends up with an equal chance.
    int result = 0;
    int seen = 0;
    for (int bit : {DAM_BASH, DAM_SLICE, DAM_PIERCE, DAM_WHIP})
    {
        if (!(kinds & bit))
            continue;
        // The first kind present is taken for certain, the second replaces it with chance 1/2, the
        // third with chance 1/3. With three kinds the first therefore survives with 1/2 * 2/3 =
        // 1/3, the same as the others.
        if (one_chance_in(++seen))
            result = bit;
    }
    return result;
}

bool bless_weapon_kind(item_record& item, bool upgrade)
{
    if (item.base_type != OBJ_WEAPONS)
        return false;

    // Stays -1 for every kind that blessing does not change, and the function then returns false
    // with the item untouched.
    int kind = -1;
    switch (item.sub_type)
    {
    // The demon whip and trident become their plain kinds whatever upgrade says. Only the blades
    // look at it: a demon blade turns into a eudemon blade with it and into a scimitar without it.
    case WPN_DEMON_WHIP:
        kind = WPN_WHIP;
        break;
    case WPN_DEMON_TRIDENT:
        kind = WPN_TRIDENT;
        break;
    case WPN_DEMON_BLADE:
        kind = upgrade ? WPN_BLESSED_EUDEMON_BLADE : WPN_SCIMITAR;
        break;
    case WPN_FALCHION:
        kind = upgrade ? WPN_BLESSED_FALCHION : -1;
        break;
    case WPN_LONG_SWORD:
        kind = upgrade ? WPN_BLESSED_LONG_SWORD : -1;
        break;
    case WPN_SCIMITAR:
        kind = upgrade ? WPN_BLESSED_SCIMITAR : -1;
        break;
    case WPN_GREAT_SWORD:
        kind = upgrade ? WPN_BLESSED_GREAT_SWORD : -1;
        break;
    case WPN_KATANA:
        kind = upgrade ? WPN_BLESSED_KATANA : -1;
        break;
    case WPN_DOUBLE_SWORD:
        kind = upgrade ? WPN_BLESSED_DOUBLE_SWORD : -1;
        break;
    case WPN_TRIPLE_SWORD:
        kind = upgrade ? WPN_BLESSED_TRIPLE_SWORD : -1;
        break;
    default:
        break;
    }
    if (kind < 0)
        return false;

    item.sub_type = static_cast<uint8_t>(kind);
    // A blessed blade is of no people's make.
    if (is_blessed_weapon(item))
        item.flags &= ~ISFLAG_RACIAL_MASK;
    return true;
}

// Gives back the plain kind only. A racial make removed by bless_weapon_kind is not restored, and
// a demon blade that was turned into a scimitar is not blessed, so it is refused here.
bool unbless_weapon_kind(item_record& item)
{
    if (!is_blessed_weapon(item))
        return false;
    static const uint8_t plain_kind[] = {WPN_FALCHION,     WPN_LONG_SWORD,  WPN_SCIMITAR,
                                         WPN_GREAT_SWORD,  WPN_KATANA,      WPN_DEMON_BLADE,
                                         WPN_DOUBLE_SWORD, WPN_TRIPLE_SWORD};
    static_assert(std::size(plain_kind) == WPN_BLESSED_TRIPLE_SWORD - WPN_BLESSED_FALCHION + 1,
                  "one plain kind per blessed blade");
    // The list must follow the order of the blessed sub types, since the size check cannot notice
    // two swapped entries. A blessed katana is 51 and the blessed falchion 47, so index 4 picks
    // the katana.
    item.sub_type = plain_kind[item.sub_type - WPN_BLESSED_FALCHION];
    return true;
}

bool weapon_blessable_at_prayer(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS && !is_artefact(item)
           && (is_demonic_weapon(item) || weapon_skill(item) == SK_LONG_BLADES);
}

bool holy_weapon_allows_wielder(const item_record& item, bool quiet, bool check_known)
{
    // Answering before the brand is looked at keeps a refusal, and its message, from giving away
    // an unidentified weapon.
    if (check_known && !type_is_identified(item))
        return true;
    if (!is_blessed_weapon(item) && weapon_brand_of(item) != SPWPN_HOLY_WRATH)
        return true;
    if (!player_is_unholy())
        return true;
    if (!quiet)
        mpr("This weapon will not allow you to wield it.");
    return false;
}

// Sets the scale for the charge limit in item_is_rechargeable, which is three times this value: 9
// for fireball, 12 for lightning, 15 for fire, 24 for kinds not listed.
int wand_charge_value(int wand_type)
{
    switch (wand_type)
    {
    case 3:  // hasting
    case 5:  // healing
    case 10: // invisibility
    case 12: // fireball
    case 13: // teleportation
        return 3;
    case 14: // lightning
    case 17: // draining
        return 4;
    case 7: // fire
    case 8: // cold
        return 5;
    default:
        return 8;
    }
}

bool item_is_rechargeable(const item_record& item, bool hide_charged, bool include_unknown_weapons)
{
    const bool pluses_known = item.flags & ISFLAG_PLUSES_KNOWN;
    if (item.base_type == OBJ_WANDS)
    {
        if (!hide_charged)
            return true;
        if (item.plus2 == -4) // used up by an earlier recharge
            return false;
        // A wand whose charges are unknown still counts as rechargeable. Once they are known, a
        // wand of fire with 14 charges passes and one with 15 does not.
        return !(pluses_known && item.plus >= 3 * wand_charge_value(item.sub_type));
    }
    if (item_is_rod(item))
    {
        if (!hide_charged || !pluses_known)
            return true;
        // Either condition is enough: plus 1500 with plus2 1700 passes, while 1700 in both does
        // not.
        return item.plus2 < 1700 || item.plus < item.plus2;
    }
    if (item.base_type == OBJ_WEAPONS)
    {
        // This has to precede the brand test, which would turn away an unidentified weapon of
        // another brand and so reveal something about it.
        if (include_unknown_weapons && !type_is_identified(item))
            return true;
        if (is_artefact(item) || weapon_brand_of(item) != SPWPN_ELECTROCUTION)
            return false;
        return type_is_identified(item) && (!pluses_known || item.plus2 <= 8);
    }
    return false;
}

// The limit is tested before the enchantment, so a value of 8 still passes and 9 does not. Weapons
// beyond the limit and artefacts pass only when uncursing is set and they are cursed; missiles
// look at plus alone and ignore both switches.
bool is_enchantable_weapon(const item_record& item, bool uncursing, bool to_hit)
{
    if (item.base_type == OBJ_MISSILES)
        return item.plus <= 8;
    if (item.base_type != OBJ_WEAPONS)
        return false;
    if (!is_artefact(item) && (to_hit ? item.plus : item.plus2) <= 8)
        return true;
    return uncursing && item_cursed(item);
}

bool is_enchantable_armour(const item_record& item, bool uncursing, bool unknown)
{
    if (item.base_type != OBJ_ARMOUR)
        return false;
    // Worn armour that the present form cannot use is refused first, even when it is cursed and
    // uncursing is set.
    if (item_is_equipped(item) && !item_usable_in_form(item))
        return false;
    // With unknown set, armour passes while its plus is unknown, even if it is at its maximum or
    // an unrecognised artefact, so the answer does not disclose either.
    if (unknown && !is_known_artefact(item) && !(item.flags & ISFLAG_PLUSES_KNOWN))
        return true;
    if (!is_artefact(item) && item.plus < armour_max_enchant(item))
        return true;
    return uncursing && item_cursed(item);
}

bool item_grants_ability(const item_record& item)
{
    // False here can mean "not known yet" and not just "grants nothing".
    if (!type_is_identified(item))
        return false;
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return randart_grants_ability(item);
    case OBJ_ARMOUR:
    {
        const int ego = get_armour_ego_type(item);
        return ego == SPARM_DARKNESS || ego == SPARM_LEVITATION || randart_grants_ability(item);
    }
    case OBJ_JEWELLERY:
        switch (item.sub_type)
        {
        case AMU_RAGE:
        case RING_TELEPORTATION:
        case RING_LEVITATION:
        case RING_INVISIBILITY:
            return true;
        default:
            return randart_grants_ability(item);
        }
    default:
        return false;
    }
}

bool item_grants_resistance(const item_record& item)
{
    if (!type_is_identified(item))
        return false;
    switch (item.base_type)
    {
    case OBJ_ARMOUR:
        switch (get_armour_ego_type(item))
        {
        case SPARM_FIRE_RESISTANCE:
        case SPARM_COLD_RESISTANCE:
        case SPARM_POISON_RESISTANCE:
        case SPARM_SEE_INVISIBLE:
        case SPARM_RESISTANCE:
        case SPARM_POSITIVE_ENERGY:
            return true;
        default:
            return randart_grants_resistance(item);
        }
    case OBJ_STAVES:
        // fire, cold, poison and air
        return item.sub_type == 2 || item.sub_type == 3 || item.sub_type == 4
               || item.sub_type == 10;
    case OBJ_JEWELLERY:
        // Amulets are judged by exclusion and rings by a list: a new amulet kind counts as
        // granting a resistance unless it is named here, while a new ring kind counts only once it
        // is added below.
        if (jewellery_is_amulet(item))
            return (item.sub_type != AMU_RAGE && item.sub_type != AMU_INACCURACY)
                   || randart_grants_resistance(item);
        switch (item.sub_type)
        {
        case 2:  // protection from fire
        case 3:  // poison resistance
        case 4:  // protection from cold
        case 7:  // see invisible
        case 12: // sustain abilities
        case 19: // life protection
        case 20: // protection from magic
        case 21: // fire
        case 22: // ice
        case 23: // teleport control
            return true;
        default:
            return randart_grants_resistance(item);
        }
    case OBJ_WEAPONS:
        return randart_grants_resistance(item);
    default:
        return false;
    }
}
