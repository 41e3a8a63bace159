// Item kind queries: what an item of a class and sub type is like. They read
// the property tables through their index and change nothing, except the few
// helmet and hide setters named so.
#include "items/itemprop.h"

#include <algorithm>
#include <iterator>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/itemprop_brands.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"

// Answers questions about an item from its class, its sub type and, in places, its brand, race
// flags or pluses. Many answers are one row of a property table, adjusted by the size, skill or
// mutations of whoever uses the item. Basic queries (ammunition, skill, slot, mass, size
// difference) carry the others: a weapon counts as a launcher purely because its row names
// ammunition, and the weapon fit and hand checks build on the size difference. Overloads that take
// bare numbers ask the same question of a scratch item. Many functions assert the class first,
// because a sub type only has meaning within it.
REVISION("$Rev: 9878 $");

static bool is_weapon_or_staff(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS || item.base_type == OBJ_STAVES;
}

// Staves count as quarterstaves wherever a weapon query takes them.
static const weapon_def& weapon_or_staff_row(const item_record& item)
{
    return weapon_row(item.base_type == OBJ_STAVES ? int{WPN_QUARTERSTAFF} : item.sub_type);
}

// Only class and sub type are set here, so it suits queries that read nothing else, such as skill,
// ammunition and hands. The cast keeps the low 8 bits: a type of -1 turns into 255.
static item_record scratch_item(item_class_type wclass, int wtype)
{
    item_record item;
    item.base_type = wclass;
    item.sub_type = static_cast<uint8_t>(wtype);
    return item;
}

static bool is_whip(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS
           && (item.sub_type == WPN_WHIP || item.sub_type == WPN_DEMON_WHIP);
}

static bool is_barding(const item_record& item)
{
    return item.base_type == OBJ_ARMOUR
           && (item.sub_type == ARM_CENTAUR_BARDING || item.sub_type == ARM_NAGA_BARDING);
}

// The kind is a plain number: for weapons and staves 0 is damage, 1 to-hit, 2 speed and 3 the
// acquire weight; for armour 0 is AC and 1 evasion; for missiles 0 is damage. Other numbers yield
// 0, so a wrong kind goes unnoticed.
int item_property_value(const item_record& item, int kind)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    case OBJ_STAVES:
    {
        const weapon_def& row = weapon_or_staff_row(item);
        switch (kind)
        {
        case 0:
            return row.damage;
        case 1:
            return row.to_hit;
        case 2:
            return row.speed;
        case 3:
            return item.base_type == OBJ_STAVES ? 0 : row.acquire_weight;
        }
        return 0;
    }
    case OBJ_ARMOUR:
        if (kind == 0)
            return armour_row(item.sub_type).ac;
        if (kind == 1)
            return armour_row(item.sub_type).ev;
        return 0;
    case OBJ_MISSILES:
        return kind == 0 ? missile_row(item.sub_type).damage : 0;
    default:
        return 0;
    }
}

int weapon_str_weight(const item_record& wpn)
{
    ASSERT(wpn.base_type == OBJ_WEAPONS || wpn.base_type == OBJ_STAVES);
    return weapon_or_staff_row(wpn).str_weight;
}

// Strength and dexterity shares add up to 10, so a strength weight of 7 leaves 3 for dexterity.
int weapon_dex_weight(const item_record& wpn) { return 10 - weapon_str_weight(wpn); }

int weapon_str_mass(const item_record& wpn)
{
    ASSERT(wpn.base_type == OBJ_WEAPONS || wpn.base_type == OBJ_STAVES);
    // Scales mass by the strength share in tenths; the 5 rounds to nearest. Weight 7 and mass 85
    // give (595 + 5) / 10 = 60. A staff combines the quarterstaff's share with the fixed staff
    // mass from item_mass.
    return (weapon_str_weight(wpn) * item_mass(wpn) + 5) / 10;
}

int item_mass(const item_record& item)
{
    int mass = 0;
    // The cast to int lets the plain class numbers 5 and 9 stand as case labels beside the named
    // classes.
    switch (static_cast<int>(item.base_type))
    {
    case OBJ_WEAPONS:
        mass = weapon_row(item.sub_type).mass;
        break;
    case OBJ_STAVES:
        mass = 130;
        break;
    case OBJ_MISSILES:
        mass = missile_row(item.sub_type).mass;
        if (get_ammo_brand(item) == SPMSL_STEEL)
            mass *= 3;
        else if (get_ammo_brand(item) == SPMSL_SILVER)
            mass *= 2;
        break;
    case OBJ_ARMOUR:
        mass = armour_row(item.sub_type).mass;
        if (get_item_race_flags(item) == ISFLAG_ELVEN)
        {
            // Elven make is lighter by a fifth, in whole steps of 5.
            const int reduce = mass <= 24 ? 5 : mass / 5;
            // With mass 60 the fifth is 12, cut to 10, leaving 50. With mass 24 the flat 5 applies
            // and leaves 19. The floor of 5 keeps very light pieces from reaching zero.
            mass = std::max(5, mass - (reduce / 5) * 5);
        }
        break;
    case OBJ_FOOD:
        mass = food_row(item.sub_type).mass;
        break;
    case OBJ_WANDS:
        mass = 100;
        break;
    case 5: // an unused class number that still has a weight
        mass = 200;
        break;
    case OBJ_SCROLLS:
        mass = 20;
        break;
    case OBJ_JEWELLERY:
        mass = 10;
        break;
    case OBJ_POTIONS:
        mass = 40;
        break;
    case 9:
        mass = 5;
        break;
    case OBJ_BOOKS:
        mass = 70;
        break;
    case OBJ_ORBS:
        mass = 300;
        break;
    case OBJ_MISCELLANY:
        if (is_deck(item))
            mass = 50;
        else if (item.sub_type == 0 || item.sub_type == 1 || item.sub_type == 8
                 || item.sub_type == 10)
            mass = 150; // the bottled efreet and the crystal balls
        else
            mass = 100;
        break;
    case OBJ_CORPSES:
        // For a corpse, plus holds the monster type, whose weight is used whole for a body and cut
        // to a tenth for a skeleton.
        mass = mons_type_weight(item.plus);
        if (item.sub_type == CORPSE_SKELETON)
            mass /= 10;
        break;
    default:
        mass = 0;
        break;
    }
    return std::max(0, mass);
}

int weapon_skill(const item_record& item)
{
    // A launcher has no melee skill here and falls through to SK_FIGHTING; range_skill gives its
    // firing skill instead.
    if (item.base_type == OBJ_WEAPONS && !is_range_weapon(item))
        return weapon_row(item.sub_type).skill;
    if (item.base_type == OBJ_STAVES)
        return SK_STAVES;
    return SK_FIGHTING; // no skill
}

int range_skill(const item_record& item)
{
    if (item.base_type == OBJ_WEAPONS)
        return is_range_weapon(item) ? weapon_row(item.sub_type).skill : SK_THROWING;
    if (item.base_type == OBJ_MISSILES)
    {
        if (item.sub_type == MI_DART)
            return SK_DARTS;
        if (item.sub_type == MI_JAVELIN)
            return SK_POLEARMS;
    }
    return SK_THROWING;
}

int weapon_skill(item_class_type wclass, int wtype)
{
    return weapon_skill(scratch_item(wclass, wtype));
}

int range_skill(item_class_type wclass, int wtype)
{
    return range_skill(scratch_item(wclass, wtype));
}

int weapon_ammo_type(const item_record& item)
{
    if (item.base_type != OBJ_WEAPONS)
        return MI_NONE;
    return weapon_row(item.sub_type).ammo;
}

bool is_range_weapon(const item_record& item) { return weapon_ammo_type(item) != MI_NONE; }

bool is_launcher(const item_record* item)
{
    return item && item->base_type == OBJ_WEAPONS && is_range_weapon(*item);
}

bool is_range_weapon_type(int wtype) { return is_range_weapon(scratch_item(OBJ_WEAPONS, wtype)); }

int weapon_type_ammo(int wtype) { return weapon_ammo_type(scratch_item(OBJ_WEAPONS, wtype)); }

bool has_launcher(const item_record& ammo)
{
    ASSERT(ammo.base_type == OBJ_MISSILES);
    return ammo.sub_type != MI_LARGE_ROCK && ammo.sub_type != MI_JAVELIN
           && ammo.sub_type != MI_THROWING_NET;
}

bool is_throwable(const actor* act, const item_record& item, bool force)
{
    if (item.base_type == OBJ_WEAPONS)
        return weapon_row(item.sub_type).throwable;
    if (item.base_type != OBJ_MISSILES)
        return false;

    // With force set, or with no actor, the body limits are skipped and the table flag alone
    // decides.
    if (!force && act)
    {
        const int size = act->body_size(PSIZE_TORSO, false);
        if (item.sub_type == MI_LARGE_ROCK && !(size > SIZE_MEDIUM && act->is_large_build()))
            return false;
        if ((item.sub_type == MI_JAVELIN || item.sub_type == MI_THROWING_NET) && size <= SIZE_SMALL)
            return false;
    }
    return missile_row(item.sub_type).throwable;
}

// Returns 1 for fired, 2 for thrown and 0 for neither. The launcher is tried first, so a missile
// that could be used both ways counts as fired.
int missile_launch_type(const actor* act, const item_record* launcher, const item_record& missile)
{
    if (missile.base_type == OBJ_MISSILES && launcher && ammo_fits_launcher(missile, *launcher))
        return 1;
    if (is_throwable(act, missile, false))
        return 2;
    return 0;
}

int weapon_size_difference(const item_record& item, int size)
{
    ASSERT(item.base_type == OBJ_WEAPONS || item.base_type == OBJ_STAVES);
    // Positive means the weapon is big for the body, negative small. The functions below rely on
    // this sign.
    return weapon_or_staff_row(item).fit_size - size;
}

int weapon_size_mismatch(const item_record& item, int size)
{
    // Differences from -2 to 1 are tolerated and give 0; beyond that the result counts the steps
    // past the band. A difference of -4 gives -2 and a difference of 3 gives 2.
    const int diff = weapon_size_difference(item, size);
    if (diff < -2)
        return diff + 2;
    if (diff > 1)
        return diff - 1;
    return 0;
}

bool weapon_wieldable_at_size(const item_record& item, int size)
{
    ASSERT(item.base_type == OBJ_WEAPONS || item.base_type == OBJ_STAVES);
    if (item.base_type == OBJ_STAVES || weapon_skill(item) == SK_STAVES)
        return true;

    // The extremes of size get one extra step: bodies up to SIZE_LITTLE may take a weapon one step
    // too big, and those above SIZE_LARGE one step too small. In all other cases the mismatch must
    // be 0.
    const int mismatch = weapon_size_mismatch(item, size);
    if (size <= SIZE_LITTLE && mismatch > 0)
        return mismatch == 1;
    if (size > SIZE_LARGE && mismatch < 0)
        return mismatch == -1;
    return mismatch == 0;
}

int weapon_hands_at_size(const item_record& item, int size)
{
    switch (item.base_type)
    {
    case OBJ_ARMOUR:
        return is_barding(item) || get_armour_slot(item) == EQ_BODY_ARMOUR ? HANDS_TWO : HANDS_ONE;
    case OBJ_CORPSES:
        return HANDS_TWO;
    case OBJ_STAVES:
    case OBJ_WEAPONS:
        break;
    default:
        return HANDS_ONE;
    }

    if (item.base_type == OBJ_STAVES || weapon_skill(item) == SK_STAVES)
    {
        if (size <= SIZE_LITTLE)
            return HANDS_TWO;
        return size < SIZE_BIG ? HANDS_HALF : HANDS_ONE;
    }

    int hands = weapon_row(item.sub_type).hands;
    // Remembered because the double-ended marker is replaced by HANDS_TWO, and the large-body step
    // below still depends on it.
    bool doubled = false;
    if (hands == HANDS_DOUBLE)
    {
        hands = HANDS_TWO;
        doubled = true;
    }
    if (!is_range_weapon(item) && !is_whip(item))
    {
        // Small bodies add one for each step the weapon is too big; bodies above medium take one
        // off for each step it is too small, with one step fewer for double-ended weapons. At a
        // difference of -2 a double-ended weapon loses 1 instead of 2. Launchers and whips skip
        // this, and the clamp keeps the result within 0 to 2.
        const int diff = weapon_size_difference(item, size);
        if (size <= SIZE_SMALL && diff > 0)
            hands += diff;
        else if (size > SIZE_MEDIUM && diff < 0)
            hands += diff + (doubled ? 1 : 0);
    }
    return std::clamp(hands, 0, 2);
}

int weapon_hands_at_size(item_class_type wclass, int wtype, int size)
{
    return weapon_hands_at_size(scratch_item(wclass, wtype), size);
}

bool is_double_ended(const item_record& item)
{
    if (item.base_type == OBJ_STAVES)
        return true;
    return item.base_type == OBJ_WEAPONS && weapon_row(item.sub_type).hands == HANDS_DOUBLE;
}

bool weapon_blocks_shield(const item_record& weapon, const item_record* shield)
{
    if (!shield)
        shield = you.shield();
    if (!shield)
        return false;
    // Measured with the player's torso size, even when a shield was passed in. Rods and launchers
    // do not block a shield even when they need two hands.
    return weapon_hands_at_size(weapon, player_body_size(PSIZE_TORSO, false)) == HANDS_TWO
           && !item_is_rod(weapon) && !is_range_weapon(weapon);
}

bool weapon_size_acceptable(const item_record& item, int size)
{
    ASSERT(item.base_type == OBJ_WEAPONS || item.base_type == OBJ_STAVES);
    if (item.base_type == OBJ_STAVES || weapon_skill(item) == SK_STAVES)
        return true;
    // Equals a mismatch of -1 or 0 in weapon_size_mismatch: the weapon may be up to three steps
    // too small but only one too big.
    const int diff = weapon_size_difference(item, size);
    return diff >= -3 && diff <= 1;
}

int weapon_ev_bonus(const item_record& wpn, int dex, int size, int skill, bool hide_unknown)
{
    ASSERT(wpn.base_type == OBJ_WEAPONS || wpn.base_type == OBJ_STAVES);
    int bonus = 0;
    if (is_whip(wpn))
        bonus = skill / 5 + 3;
    else if (weapon_skill(wpn) == SK_POLEARMS)
        bonus = skill / 5 + 2;

    // With hide_unknown set, reaching counts only once the item's type is identified, so the
    // figure does not give the brand away.
    if ((!hide_unknown || type_is_identified(wpn)) && weapon_brand_of(wpn) == SPWPN_REACHING)
        ++bonus;

    if (bonus > 0)
    {
        // The term 18 - 4 * size is -2 for a size numbered 5 and -6 for 6, so it can push the
        // bonus below zero; the final max catches that.
        if (size <= SIZE_SMALL)
            ++bonus;
        else if (size > SIZE_LARGE)
            bonus += 18 - 4 * size;
        // Dexterity 10 leaves the bonus as it is. Skill 10 with a whip gives 5, a small body makes
        // it 6, dexterity 30 makes it 6 * 40 / 20 = 12, and halving the part above 8 gives 10.
        bonus = bonus * (dex + 10) / 20;
        if (bonus > 8)
            bonus = 8 + (bonus - 8) / 2;
    }
    return std::max(0, bonus);
}

int weapon_mass_step(const item_record& item, bool eleventh)
{
    // Values below 10 drop to 0. A strength mass of 105 gives 10 with the usual divisor, but 9 and
    // so 0 with eleventh set.
    const int step = weapon_str_mass(item) / (eleventh ? 11 : 10);
    return step < 10 ? 0 : step;
}

int double_ended_speed_value(const item_record& item)
{
    // The assertion text is written out: the handler reports it as given.
    if (!is_double_ended(item))
        assertion_failed("is_double_ended( item )", __FILE__, __LINE__);
    // Property 2 is the speed. The result is about one and a half times it, plus 2: a speed of 13
    // gives 400 / 20 + 2 = 22.
    return (item_property_value(item, 2) * 30 + 10) / 20 + 2;
}

int get_armour_slot(const item_record& item)
{
    ASSERT(item.base_type == OBJ_ARMOUR);
    return armour_row(item.sub_type).slot;
}

int armour_type_slot(int sub_type) { return armour_row(sub_type).slot; }

bool is_helmet(const item_record& item)
{
    return item.base_type == OBJ_ARMOUR && get_armour_slot(item) == EQ_HELMET;
}

bool is_plain_helmet(const item_record& item)
{
    return item.base_type == OBJ_ARMOUR && item.sub_type == ARM_HELMET;
}

bool is_shield(const item_record& item)
{
    return item.base_type == OBJ_ARMOUR && get_armour_slot(item) == EQ_SHIELD;
}

int get_helmet_desc(const item_record& item)
{
    ASSERT(is_helmet(item));
    return item.plus2;
}

void set_helmet_desc(item_record& item, int look)
{
    ASSERT(is_helmet(item));
    // Caps and wizard hats have five looks, the plain helmet more.
    if (!is_plain_helmet(item) && look >= 5)
        look = 0;
    item.plus2 = static_cast<int16_t>(look);
}

void set_helmet_random_desc(item_record& item)
{
    ASSERT(is_helmet(item));
    // The 5 has to agree with the limit in set_helmet_desc.
    item.plus2 = static_cast<int16_t>(is_plain_helmet(item) ? random2(8) : random2(5));
}

int armour_size_mismatch(const item_record& item, int size)
{
    ASSERT(item.base_type == OBJ_ARMOUR);
    const armour_def& row = armour_row(item.sub_type);
    // Positive when the body is below the fitting range, negative when above. With a range of 3 to
    // 4, size 1 gives 2 and size 6 gives -2.
    if (size < row.fit_min)
        return row.fit_min - size;
    if (size > row.fit_max)
        return row.fit_max - size;
    return 0;
}

bool armour_fits_size(const item_record& item, int size)
{
    ASSERT(item.base_type == OBJ_ARMOUR);
    return armour_size_mismatch(item, size) == 0;
}

bool armour_is_hide(const item_record& item, bool include_made)
{
    ASSERT(item.base_type == OBJ_ARMOUR);
    // Relies on the sub types between these two being one unbroken run of hide and armour pairs.
    if (item.sub_type < ARM_TROLL_HIDE || item.sub_type > ARM_SWAMP_DRAGON_ARMOUR)
        return false;
    // Odd numbers are the raw hides, the next even one the armour made of it.
    return item.sub_type % 2 == 1 || include_made;
}

bool hide_to_armour(item_record& item)
{
    if (item.base_type != OBJ_ARMOUR || !armour_is_hide(item, false))
        return false;
    // Works only as long as each armour follows its hide directly. A second call changes nothing,
    // since the new number is even and armour_is_hide then refuses it.
    ++item.sub_type;
    return true;
}

int armour_max_enchant(const item_record& item)
{
    ASSERT(item.base_type == OBJ_ARMOUR);
    return get_armour_slot(item) == EQ_BODY_ARMOUR || is_barding(item) ? 8 : 2;
}

int armour_mass_step(const item_record& arm)
{
    ASSERT(arm.base_type == OBJ_ARMOUR);
    int step = 0;
    const int slot = get_armour_slot(arm);
    // Divisors differ by slot and results below 10 drop to 0: body armour of mass 350 gives 10,
    // one of 349 gives 0. Other slots stay at 0.
    if (slot == EQ_SHIELD)
        step = item_mass(arm) / 15;
    else if (slot == EQ_BODY_ARMOUR)
        step = item_mass(arm) / 35;
    return step < 10 ? 0 : step;
}

bool armour_table_flag(const item_record& item)
{
    ASSERT(item.base_type == OBJ_ARMOUR);
    return armour_row(item.sub_type).light;
}

bool armour_is_soft_kind(const item_record& item)
{
    ASSERT(item.base_type == OBJ_ARMOUR);
    // A fixed list, independent of the column read by armour_table_flag; a new armour kind counts
    // as not soft until it is added.
    switch (item.sub_type)
    {
    case ARM_ROBE:
    case ARM_LEATHER_ARMOUR:
    case ARM_CLOAK:
    case ARM_CAP:
    case ARM_WIZARD_HAT:
    case ARM_GLOVES:
    case ARM_BOOTS:
    case ARM_ANIMAL_SKIN:
    case ARM_TROLL_HIDE:
    case ARM_TROLL_LEATHER_ARMOUR:
    case ARM_CENTAUR_BARDING:
    case ARM_NAGA_BARDING:
        return true;
    default:
        return false;
    }
}

bool armour_is_robe_cloak_cap_or_barding(const item_record& item)
{
    return item.base_type == OBJ_ARMOUR
           && (item.sub_type == ARM_ROBE || item.sub_type == ARM_CLOAK || item.sub_type == ARM_CAP
               || is_barding(item));
}

bool armour_suits_body(const item_record& item, bool quiet)
{
    ASSERT(item.base_type == OBJ_ARMOUR);
    // Prints the reason unless quiet is set and returns false either way, so each refusal is one
    // return statement.
    auto refuse = [quiet](const char* text)
    {
        if (!quiet)
            mpr(text);
        return false;
    };

    // While the form changes the body, mutations and species are ignored and only bardings are
    // refused.
    if (form_changes_body())
    {
        if (is_barding(item))
            return refuse("You can't wear barding in your current form!");
        return true;
    }

    switch (get_armour_slot(item))
    {
    case EQ_HELMET:
        if (is_plain_helmet(item))
        {
            if (player_mutation_degree(MUT_HORNS))
                return refuse("You can't wear that with your horns!");
            if (player_mutation_degree(MUT_BEAK))
                return refuse("You can't wear that with your beak!");
        }
        return true;
    case EQ_GLOVES:
        if (player_claws_level(you, false) >= 3)
            return refuse("You can't wear gloves with your huge claws!");
        return true;
    case EQ_BOOTS:
        if (player_mutation_degree(MUT_HOOVES))
            return refuse("You can't wear boots with hooves!");
        if (player_mutation_degree(MUT_TALONS))
            return refuse("Boots don't fit your talons!");
        // Nagas and centaurs are settled here, before the general refusal of bardings below. The
        // || stops at a fitting barding, so the message appears only on failure.
        if (you.species == SP_NAGA)
            return item.sub_type == ARM_NAGA_BARDING || refuse("You can't wear that!");
        if (you.species == SP_CENTAUR)
            return item.sub_type == ARM_CENTAUR_BARDING || refuse("You can't wear that!");
        if (you.species == SP_MERFOLK && player_in_water() && item.sub_type == ARM_BOOTS)
            return refuse("You don't currently have feet!");
        if (is_barding(item))
            return refuse("You can't wear barding!");
        return true;
    case EQ_BODY_ARMOUR:
        if (species_in_genus(0, SP_UNKNOWN) && !armour_fits_size(item, SIZE_BIG))
            return refuse("That armour doesn't fit your wings.");
        return true;
    default:
        return true;
    }
}

int item_size_class(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    case OBJ_STAVES:
        return std::clamp(weapon_or_staff_row(item).fit_size - 1, 0, 7);
    case OBJ_MISSILES:
        return item.sub_type == MI_LARGE_ROCK ? 2 : 0;
    case OBJ_CORPSES:
        return 2;
    case OBJ_ARMOUR:
        // The range test depends on the order of the armour sub types: every number from ARM_CAP
        // to ARM_BUCKLER counts as 0.
        if (item.sub_type >= ARM_CAP && item.sub_type <= ARM_BUCKLER)
            return 0;
        if (item.sub_type == ARM_SHIELD)
            return 1;
        if (item.sub_type == ARM_LARGE_SHIELD)
            return 2;
        return 3;
    default:
        return 0;
    }
}

int item_size_mismatch(const item_record& item, int size)
{
    // The item has to be smaller than the body: equal size already gives 1. One to five steps
    // smaller gives 0, and six steps smaller gives -1.
    const int diff = item_size_class(item) - size;
    if (diff >= 0)
        return diff + 1;
    if (diff < -5)
        return diff + 5;
    return 0;
}

bool jewellery_fits_size(const item_record& item, int size)
{
    ASSERT(item.base_type == OBJ_JEWELLERY);
    return jewellery_is_amulet(item) || size <= SIZE_LARGE;
}

bool item_is_wieldable_kind(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS || item.base_type == OBJ_STAVES
           || (item.base_type == OBJ_MISCELLANY && item.sub_type != MISC_RUNE_OF_ZOT);
}

int hands_reqd_class(const item_record& item)
{
    if (item.base_type == OBJ_WEAPONS)
        return is_range_weapon(item) ? 0 : weapon_skill(item);
    return item.base_type == OBJ_STAVES ? SK_STAVES : 0;
}

bool food_is_rotten(const item_record& item)
{
    return item.special < 100
           && ((item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_BODY)
               || (item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK));
}

bool can_cut_meat(const item_record& item) { return has_damage_type(item, DAM_SLICE); }

bool is_blood_potion(const item_record& item)
{
    return item.base_type == OBJ_POTIONS && (item.sub_type == 25 || item.sub_type == 26);
}

bool food_is_meat(const item_record& item)
{
    ASSERT(is_valid_item(item) && item.base_type == OBJ_FOOD);
    return food_row(item.sub_type).carn_mod > 0;
}

bool food_is_veg(const item_record& item)
{
    ASSERT(is_valid_item(item) && item.base_type == OBJ_FOOD);
    return food_row(item.sub_type).herb_mod > 0;
}

int food_value(const item_record& item)
{
    ASSERT(is_valid_item(item) && item.base_type == OBJ_FOOD);
    const food_def& row = food_row(item.sub_type);
    // Each degree of a diet mutation adds its table modifier once. With nutrition 5000, carn_mod
    // 500, degree 2 and no herbivorous mutation, the value is 6000 before it is spread over the
    // turns; a total of 0 or less gives 0.
    const int value = row.nutrition + row.carn_mod * player_mutation_degree(MUT_CARNIVOROUS)
                      + row.herb_mod * player_mutation_degree(MUT_HERBIVOROUS);
    return value <= 0 ? 0 : divide_random_round(value, row.turns);
}

int food_turns(const item_record& item)
{
    ASSERT(is_valid_item(item) && item.base_type == OBJ_FOOD);
    return food_row(item.sub_type).turns;
}

int corpse_freshness(const item_record& item)
{
    ASSERT(item.base_type == OBJ_CORPSES);
    ASSERT(item.special <= FRESHEST_CORPSE);
    return item.special;
}

bool item_is_rod(const item_record& item)
{
    // Rods and staves share one class, with rods numbered from STAFF_FIRST_ROD on.
    return item.base_type == OBJ_STAVES && item.sub_type >= STAFF_FIRST_ROD;
}

bool item_is_staff(const item_record& item)
{
    return item.base_type == OBJ_STAVES && !item_is_rod(item);
}

bool jewellery_is_amulet(const item_record& item)
{
    ASSERT(item.base_type == OBJ_JEWELLERY);
    return item.sub_type >= AMU_FIRST_AMULET;
}

int jewellery_plus_count(const item_record& item)
{
    ASSERT(item.base_type == OBJ_JEWELLERY);
    // An unidentified kind reports no pluses, even when its sub type has two.
    if (!type_is_identified(item))
        return 0;
    switch (item.sub_type)
    {
    case RING_PROTECTION:
    case RING_STRENGTH:
    case RING_EVASION:
    case RING_DEXTERITY:
    case RING_INTELLIGENCE:
        return 1;
    case RING_SLAYING:
        return 2;
    default:
        return 0;
    }
}

bool is_blessed_weapon(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS && item.sub_type >= WPN_BLESSED_FALCHION
           && item.sub_type <= WPN_BLESSED_TRIPLE_SWORD;
}

bool is_demonic_weapon(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS
           && (item.sub_type == WPN_DEMON_WHIP || item.sub_type == WPN_DEMON_BLADE
               || item.sub_type == WPN_DEMON_TRIDENT);
}

bool item_is_critical(const item_record& item)
{
    if (!is_valid_item(item))
        return false;
    if (item.base_type == OBJ_ORBS)
        return true;
    return item.base_type == OBJ_MISCELLANY && item.sub_type == MISC_RUNE_OF_ZOT
           && item.plus != RUNE_DEMONIC && item.plus != RUNE_ABYSSAL;
}

int weapon_generation_weight(int wtype)
{
    // By sub type; the blessed blades (47..54) are never made at random.
    static const int weights[] = {
        4,  10, 8, 9, 8, 7, 4, 0, 2, 3, // 0..9
        10, 0,  8, 8, 7, 7, 6, 6, 9, 7, // 10..19
        4,  6,  0, 8, 6, 5, 5, 1, 5, 4, // 20..29
        6,  8,  2, 2, 0, 1, 1, 0, 0, 0, // 30..39
        0,  0,  0, 2, 9, 2, 8, 0, 0, 0, // 40..49
        0,  0,  0, 0, 0                 // 50..54
    };
    // Guards only the count. A kind inserted in the middle of the enumeration needs its weight at
    // the same position: kind 12 reads 8 and kind 44 reads 9.
    static_assert(std::size(weights) == NUM_WEAPONS, "one weight per weapon kind");
    ASSERT(wtype >= 0 && wtype < NUM_WEAPONS);
    return weights[wtype];
}

int wielded_item_slot() { return you.equip[EQ_WEAPON]; }

int wielded_weapon_slot()
{
    const int slot = wielded_item_slot();
    // An empty hand is -1 and must be caught before it is used as an index. A wielded item that is
    // neither weapon nor staff is also reported as -1, while wielded_item_slot still gives its
    // slot.
    if (slot == -1)
        return -1;
    return is_weapon_or_staff(you.inv[slot]) ? slot : -1;
}
