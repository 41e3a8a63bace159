/*
 * Works out what the worn and wielded items are worth at this moment, and from that armour class,
 * evasion, shield class and warding. equipment_slot_usable() decides whether the form, and on
 * request the body, leaves a slot open; the counting and property queries filter items through it,
 * and the defence totals add skills, spells, mutations and species to what those queries return.
 * Results are computed from the global `you` at each call and not stored, so they follow a change
 * of form or equipment at once. The player methods hand the same results to the actor interface,
 * and the last part maps slot names and judges whether armour can be put on.
 */
#include "player/player_equip.h"

#include <algorithm>
#include <iterator>

#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/delay_record.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// Slot numbers in the order of equipment_type.
static bool is_armour_slot(int slot) { return slot >= EQ_CLOAK && slot <= EQ_BODY_ARMOUR; }

static bool is_ring_slot(int slot) { return slot == EQ_LEFT_RING || slot == EQ_RIGHT_RING; }

// The cast means slot has to be a real slot; pseudo-slots such as EQ_BOTH_RINGS must be resolved
// before this is called. Callers treat a null result as an empty slot.
static item_record* worn(int slot) { return you.slot_item(static_cast<equipment_type>(slot)); }

// An item counts when unknown items are counted or its type is known.
static bool counts(const item_record& item, bool calc_unid)
{
    return calc_unid || type_is_identified(item);
}

// ---------------------------------------------------------------------------
// Slots.

bool equipment_slot_usable(int slot, bool check_body)
{
    // Pseudo-slots are reduced to the real slot that decides for them. One ring slot can stand for
    // both, because no form below treats left and right differently.
    if (slot == EQ_HELD_STAFF)
        slot = EQ_WEAPON;
    else if (slot >= EQ_BOTH_RINGS && slot <= EQ_BOTH_RINGS_PLUS2)
        slot = EQ_LEFT_RING;
    else if (slot == EQ_EVERY_ARMOUR || slot == -1)
        return true;

    if (check_body)
    {
        // Body limits are tested before the form, so they hold even in forms that leave the slots
        // open. Claws block gloves from degree 3 on.
        if (slot == EQ_GLOVES && player_claws_level(you, false) > 2)
            return false;
        if (slot == EQ_BOOTS
            && (you.swimming() || player_mutation_degree(MUT_HOOVES)
                || player_mutation_degree(MUT_TALONS)))
            return false;
    }

    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_NONE:
    case TRAN_LICH:
        return true;
    case TRAN_BAT:
        // Bat form has to be settled before the general jewellery rule below, which would
        // otherwise allow it the rings as well.
        return slot == EQ_AMULET;
    default:
        break;
    }
    // In the forms that get this far, jewellery stays usable, so the second switch decides just
    // the weapon and armour slots.
    if (is_ring_slot(slot) || slot == EQ_AMULET)
        return true;
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_BLADE_HANDS:
        return slot == EQ_CLOAK || slot == EQ_HELMET || slot == EQ_BOOTS || slot == EQ_BODY_ARMOUR;
    case TRAN_ICE_BEAST:
        return slot == EQ_CLOAK;
    case TRAN_STATUE:
        return slot == EQ_WEAPON || slot == EQ_CLOAK || slot == EQ_HELMET;
    default: // spider, dragon
        return false;
    }
}

// Finds the slot the item would occupy and asks equipment_slot_usable() with the body check on. It
// looks at the item alone, so it also answers for something that is not worn. Item types without a
// case here count as usable.
bool item_usable_in_form(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        return equipment_slot_usable(EQ_WEAPON, true);
    case OBJ_JEWELLERY:
        return equipment_slot_usable(jewellery_is_amulet(item) ? EQ_AMULET : EQ_LEFT_RING, true);
    case OBJ_ARMOUR:
    {
        // Barding is tied to one species and skips the size test below, but it still needs the
        // boots slot to be open in the current form.
        if (item.sub_type == ARM_NAGA_BARDING || item.sub_type == ARM_CENTAUR_BARDING)
        {
            const int owner = item.sub_type == ARM_NAGA_BARDING ? SP_NAGA : SP_CENTAUR;
            return you.species == owner && equipment_slot_usable(EQ_BOOTS, true);
        }
        const int form = you.attribute[ATTR_CURRENT_FORM];
        // Helmets that are not plain stay usable in these two forms. This must come before the
        // slot check, because equipment_slot_usable() refuses the helmet slot in both.
        if (is_helmet(item) && !is_plain_helmet(item)
            && (form == TRAN_SPIDER || form == TRAN_ICE_BEAST))
            return true;
        if (armour_size_mismatch(item, player_body_size(PSIZE_TORSO, false)) != 0)
            return false;
        return equipment_slot_usable(get_armour_slot(item), true);
    }
    default:
        return true;
    }
}

// Takes real slots, not pseudo-slots. A true result also promises that the slot is filled, and
// callers rely on that when they dereference worn(slot) without a null test.
bool equipped_item_effective(int slot)
{
    ASSERT(slot >= EQ_WEAPON && slot < NUM_EQUIP);
    const item_record* item = worn(slot);
    return item && item_usable_in_form(*item);
}

// ---------------------------------------------------------------------------
// Counts.

int player_equip_count(int slot, int sub_type, bool calc_unid)
{
    // The body check is off here: only the form can rule a slot out, not claws or hooves.
    if (!equipment_slot_usable(slot, false))
        return 0;

    switch (slot)
    {
    case EQ_WEAPON:
    {
        // A wielded weapon is matched by kind alone; calc_unid plays no part in this case. The
        // comparison gives 0 or 1.
        const item_record* item = worn(EQ_WEAPON);
        return item && item->base_type == OBJ_WEAPONS && item->sub_type == sub_type;
    }
    case EQ_HELD_STAFF:
    {
        const item_record* item = worn(EQ_WEAPON);
        return item && item->base_type == OBJ_STAVES && item->sub_type == sub_type
               && counts(*item, calc_unid);
    }
    case EQ_BOTH_RINGS:
    case EQ_BOTH_RINGS_PLUS:
    case EQ_BOTH_RINGS_PLUS2:
    {
        // Either counts matching rings or sums one of their enchantments. Two matching rings of +3
        // and -1 count as 2 under EQ_BOTH_RINGS but give 3 - 1 = 2 from plus, while +3 and -3
        // count as 2 and sum to 0. A sum can therefore be zero or negative with rings on.
        int total = 0;
        for (const int ring : {EQ_LEFT_RING, EQ_RIGHT_RING})
        {
            const item_record* item = worn(ring);
            if (!item || item->sub_type != sub_type)
                continue;
            // Enchantments are summed whatever the player knows.
            if (slot == EQ_BOTH_RINGS_PLUS)
                total += item->plus;
            else if (slot == EQ_BOTH_RINGS_PLUS2)
                total += item->plus2;
            else if (counts(*item, calc_unid))
                ++total;
        }
        return total;
    }
    case EQ_EVERY_ARMOUR:
        return 0;
    default:
    {
        // Armour slots, a single ring slot and the amulet end up here. The value -1 passes
        // equipment_slot_usable() but is stopped by this assertion.
        ASSERT(slot > EQ_WEAPON && slot < NUM_EQUIP);
        const item_record* item = worn(slot);
        return item && item->sub_type == sub_type && counts(*item, calc_unid);
    }
    }
}

// The player sees two fixed artefacts as brands of their own.
static int player_weapon_brand(const item_record& item)
{
    // The two artefacts are matched by their number before weapon_brand_of() is asked, so the
    // brand given here wins over whatever that would return.
    if (is_fixed_artefact(item))
    {
        if (item.special == 189) // the Staff of Duvadi
            return SPWPN_PROTECTION;
        if (item.special == 190) // Vampire's Tooth
            return SPWPN_VAMPIRICISM;
    }
    return weapon_brand_of(item);
}

// Accepts null, so the result of worn() can be passed in directly. The base type is tested first,
// so the ego is asked of armour alone.
static bool armour_has_ego(const item_record* item, int ego)
{
    return item && item->base_type == OBJ_ARMOUR && get_armour_ego_type(*item) == ego;
}

int player_equip_ego_count(int slot, int ego)
{
    if (!equipment_slot_usable(slot, false))
        return 0;

    if (slot == EQ_WEAPON)
    {
        const item_record* item = worn(EQ_WEAPON);
        return item && item->base_type == OBJ_WEAPONS && player_weapon_brand(*item) == ego;
    }
    if (slot == EQ_EVERY_ARMOUR)
    {
        int total = 0;
        // The usability test at the top lets EQ_EVERY_ARMOUR through in any form, so each slot has
        // to be tested again here.
        for (int s = EQ_CLOAK; s <= EQ_BODY_ARMOUR; ++s)
            total += equipment_slot_usable(s, false) && armour_has_ego(worn(s), ego);
        return total;
    }
    if (is_armour_slot(slot))
        return armour_has_ego(worn(slot), ego);
    return 0; // jewellery and the other pseudo-slots have no egos
}

// Unlike player_equip_ego_count() with EQ_EVERY_ARMOUR, this skips the form test, so armour that
// the current form has made useless is still counted.
int player_armour_ego_count(int ego)
{
    int total = 0;
    for (int s = EQ_CLOAK; s <= EQ_BODY_ARMOUR; ++s)
        total += armour_has_ego(worn(s), ego);
    return total;
}

// The slots whose items count for artefact properties: effective ones, and
// in the weapon slot only a weapon.
static const item_record* property_source(int slot)
{
    // This test comes first because it also rules out an empty slot, which makes the dereference
    // of item below valid.
    if (!equipped_item_effective(slot))
        return nullptr;
    const item_record* item = worn(slot);
    if (slot == EQ_WEAPON && item->base_type != OBJ_WEAPONS)
        return nullptr;
    return item;
}

// Adds up the property over random artefacts in effective slots. With calc_unid false, an artefact
// whose properties the player has not learned adds nothing.
int equipment_property_total(int property, bool calc_unid)
{
    int total = 0;
    for (int slot = EQ_WEAPON; slot < NUM_EQUIP; ++slot)
    {
        const item_record* item = property_source(slot);
        if (!item || !is_random_artefact(*item))
            continue;
        if (calc_unid || has_ident_flags(*item, ISFLAG_PROPERTIES_KNOWN))
            total += artefact_property(*item, static_cast<artefact_prop_type>(property));
    }
    return total;
}

// Answers whether the property would remain if the item at pack_index were left out.
// Identification is not consulted, so an unknown item that grants the property gives true as well.
bool other_equipment_grants_property(int pack_index, int property)
{
    for (int slot = EQ_WEAPON; slot < NUM_EQUIP; ++slot)
    {
        // you.equip holds pack indexes, so this comparison leaves out the very item being asked
        // about, whichever slot it is in.
        if (you.equip[slot] == pack_index)
            continue;
        const item_record* item = property_source(slot);
        if (!item)
            continue;
        if (is_ring_slot(slot) && item->base_type == OBJ_JEWELLERY)
        {
            // Ordinary rings carry no artefact properties, so the three kinds that grant the same
            // ability are matched by hand. The amulet test below does the same for berserking.
            if ((property == RAP_LEVITATE && item->sub_type == RING_LEVITATION)
                || (property == RAP_CAN_TELEPORT && item->sub_type == RING_TELEPORTATION)
                || (property == RAP_INVISIBLE && item->sub_type == RING_INVISIBILITY))
                return true;
        }
        if (slot == EQ_AMULET && item->base_type == OBJ_JEWELLERY && property == RAP_BERSERK
            && item->sub_type == AMU_RAGE)
            return true;
        // Any non-zero value counts as granting the property, a negative one included.
        if (is_random_artefact(*item)
            && artefact_property(*item, static_cast<artefact_prop_type>(property)) != 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Shield, amulets, flight, warding, slaying.

item_record* player_shield()
{
    return equipment_slot_usable(EQ_SHIELD, false) ? worn(EQ_SHIELD) : nullptr;
}

bool player_has_intrinsic_amulet_effect(int amulet)
{
    switch (amulet)
    {
    case AMU_CLARITY:
        return player_mutation_degree(MUT_CLARITY) > 0;
    case AMU_RESIST_CORROSION:
    case AMU_CONSERVATION:
        // One preservation cloak stands in for both amulets. The cloak slot is read directly,
        // without asking whether the form allows it.
        return armour_has_ego(worn(EQ_CLOAK), SPARM_PRESERVATION);
    case AMU_THE_GOURMAND:
        return player_mutation_degree(MUT_GOURMAND) > 0;
    case AMU_CONTROLLED_FLIGHT:
        return you.duration[DUR_CONTROLLED_FLIGHT] > 0 || species_is_draconian(you.species)
               || species_flies_at(you.species, you.experience_level)
               || you.attribute[ATTR_CURRENT_FORM] == TRAN_DRAGON
               || you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT;
    default:
        return false;
    }
}

bool player_wearing_amulet(int amulet, bool calc_unid)
{
    // The body's own effect is asked first, so it holds with no amulet worn, with an unidentified
    // one, and in forms that close the amulet slot.
    if (player_has_intrinsic_amulet_effect(amulet))
        return true;
    if (!equipped_item_effective(EQ_AMULET))
        return false;
    const item_record* item = worn(EQ_AMULET);
    return item->sub_type == amulet && counts(*item, calc_unid);
}

bool player_controlled_flight()
{
    // Being able to steer is not enough; the player must be off the ground too. flight_kind()
    // cannot call this function, because the airborne() test here would lead back to it.
    return you.airborne()
           && (player_wearing_amulet(AMU_CONTROLLED_FLIGHT, true)
               || species_steers_flight_at(you.species, you.experience_level));
}

bool player_has_permanent_levitation()
{
    // Needs both the boots' ego in a form that allows boots and a levitation duration above 1; a
    // spell or potion alone does not qualify.
    return you.airborne() && player_equip_ego_count(EQ_BOOTS, SPARM_LEVITATION) > 0
           && you.duration[DUR_LEVITATION] > 1;
}

// Adds ring enchantments, the matching artefact property and a timed bonus. A kind other than 0 or
// 1 gets the timed part alone.
int player_slaying_bonus(int kind)
{
    int bonus = 0;
    if (kind == 1)
        bonus = player_equip_count(EQ_BOTH_RINGS_PLUS, RING_SLAYING)
                + equipment_property_total(RAP_ACCURACY, true);
    else if (kind == 0)
        bonus = player_equip_count(EQ_BOTH_RINGS_PLUS2, RING_SLAYING)
                + equipment_property_total(RAP_DAMAGE, true);
    // The timed bonus grows by one for each 13 units of duration and stops at 6: 50 gives 50 / 13
    // = 3, and 78 or more gives 6.
    return bonus + std::min(you.duration[DUR_SLAYING] / 13, 6);
}

bool body_armour_fits_skill(bool use_skill)
{
    // With no body armour, or with armour the form makes useless, there is nothing to hamper the
    // player.
    if (!equipped_item_effective(EQ_BODY_ARMOUR))
        return true;
    const item_record& armour = *worn(EQ_BODY_ARMOUR);
    // The second armour property is a penalty stored as a negative number, and three skill levels
    // cancel one point of it. At -4, skill 12 gives -4 + 4 = 0 and fits; skill 11 gives -1 and
    // falls through to the light armour test.
    if (use_skill && item_property_value(armour, 1) + you.skills[SK_ARMOUR] / 3 >= 0)
        return true;
    return is_light_armour(armour);
}

// ---------------------------------------------------------------------------
// Armour class, in hundredths until the end.

static int mutation_armour(int mutation)
{
    // Returns hundredths of a point, as player_armour_total() expects; an absent mutation gives 0.
    const int level = player_mutation_degree(mutation);
    if (level <= 0)
        return 0;
    switch (mutation)
    {
    case MUT_GREEN_SCALES:
    case MUT_NACREOUS_SCALES:
    case MUT_BLACK2_SCALES:
    case MUT_WHITE_SCALES:
        // Levels 1, 2 and 3 give 100, 300 and 500.
        return 200 * level - 100;
    case MUT_GREY2_SCALES:
    case MUT_YELLOW_SCALES:
    case MUT_PURPLE_SCALES:
        return 200 * level;
    case MUT_BLACK_SCALES:
        return 300 * level;
    case MUT_BONEY_PLATES:
        return 100 + 100 * level;
    case MUT_RED_SCALES:
        // The extra 100 at the last level makes the steps uneven: 100, 200, 400.
        return 100 * level + (level == 3 ? 100 : 0);
    case MUT_INDIGO_SCALES:
        return 100 * (level + 1) + (level == 3 ? 100 : 0);
    case MUT_BROWN_SCALES:
        // Here the last level is worth less than the first two: 200, 400, 500.
        return 200 * level - (level == 3 ? 100 : 0);
    case MUT_ORANGE_SCALES:
        return 100 * level + (level >= 2 ? 100 : 0);
    case MUT_RED2_SCALES:
        return 200 * level + (level >= 2 ? 100 : 0);
    case MUT_METALLIC_SCALES:
        // The bonus begins at level 2, giving 300, 700 and 1000.
        return 300 * level + (level >= 2 ? 100 : 0);
    default: // one step of 100 a level
        return 100 * level;
    }
}

// The mutations player_armour_total() adds up. One that has a case in mutation_armour() but is not
// listed here has no effect; one listed without a case, like the first seven, gets 100 a level.
static const int armour_mutations[] = {
    MUT_TOUGH_SKIN,      MUT_GREY_SCALES,       MUT_SHAGGY_FUR,       MUT_BLUE_SCALES,
    MUT_SPECKLED_SCALES, MUT_IRIDESCENT_SCALES, MUT_PATTERNED_SCALES, MUT_GREEN_SCALES,
    MUT_NACREOUS_SCALES, MUT_BLACK2_SCALES,     MUT_WHITE_SCALES,     MUT_GREY2_SCALES,
    MUT_YELLOW_SCALES,   MUT_PURPLE_SCALES,     MUT_BLACK_SCALES,     MUT_BONEY_PLATES,
    MUT_RED_SCALES,      MUT_INDIGO_SCALES,     MUT_BROWN_SCALES,     MUT_ORANGE_SCALES,
    MUT_RED2_SCALES,     MUT_METALLIC_SCALES};

int player_armour_total()
{
    const int armour_skill = you.skills[SK_ARMOUR];
    int ac = 0;

    for (int slot = EQ_CLOAK; slot <= EQ_BODY_ARMOUR; ++slot)
    {
        // The shield's own protection is left to player_shield_class(); adding it here would count
        // it twice.
        if (slot == EQ_SHIELD || !equipped_item_effective(slot))
            continue;
        const item_record& item = *worn(slot);
        const int base = item_property_value(item, 0);
        const int racial = racial_armour_bonus(item);
        // Multiplying before dividing keeps the fraction. Base 5, racial 0, skill 6 and a +2
        // enchantment give (0 + 12 + 30) * 500 / 30 = 700, plus 200, so 900 or nine points.
        // Enchantment is not scaled by skill.
        ac += (racial + 2 * armour_skill + 30) * base * 100 / 30 + item.plus * 100;
        // A deformed body loses half of the armour's base value; skill and enchantment do not
        // soften that.
        if (slot == EQ_BODY_ARMOUR && player_mutation_degree(MUT_DEFORMED) > 0)
            ac -= base * 100 / 2;
    }

    // Ring and artefact totals come in whole points, hence the factor of 100.
    ac += 100 * player_equip_count(EQ_BOTH_RINGS_PLUS, RING_PROTECTION);
    if (player_equip_ego_count(EQ_WEAPON, SPWPN_PROTECTION))
        ac += 500;
    if (player_equip_ego_count(EQ_SHIELD, SPARM_PROTECTION))
        ac += 300;
    ac += 100 * equipment_property_total(RAP_AC, true);

    const bool icy = you.duration[DUR_ICY_ARMOUR] > 0;
    const bool stonemail = you.duration[DUR_STONEMAIL] > 0;
    const bool stoneskin = you.duration[DUR_STONESKIN] > 0;
    const int ice = you.skills[SK_ICE_MAGIC];
    const int earth = you.skills[SK_EARTH_MAGIC];
    // These spell bonuses are added before the form switch, so the forms that return early keep
    // them. Ice skill 10 gives 400 + 333 = 733.
    if (icy)
        ac += 400 + ice * 100 / 3;
    if (stonemail)
        ac += 500 + earth * 50;
    if (stoneskin)
        ac += 200 + earth * 20;

    // The beast forms replace the body's own protection.
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    // A form that returns here skips the species and mutation bonuses further down.
    case TRAN_SPIDER:
        return (ac + 200 + you.skills[SK_POISON_MAGIC] * 100 / 6) / 100;
    case TRAN_STATUE:
        ac += 1700 + earth * 50;
        // The extra is given once even when both spells are active. Earth skill 10 adds 100 + 250
        // = 350.
        if (stonemail || stoneskin)
            ac += 100 + earth * 25;
        return ac / 100;
    case TRAN_ICE_BEAST:
        ac += 525 + ice * 25;
        if (icy)
            ac += 100 + ice * 25;
        return ac / 100;
    case TRAN_DRAGON:
        return (ac + 700 + you.skills[SK_FIRE_MAGIC] * 100 / 3) / 100;
    case TRAN_BAT:
        return ac / 100;
    // Lich form leaves the switch with break instead of returning, so scales and species bonuses
    // still count.
    case TRAN_LICH:
        ac += 300 + you.skills[SK_NECROMANCY] * 100 / 6;
        break;
    default:
        break;
    }

    const int level = you.experience_level;
    // Both formulas give 300 at level 8, where they take over from the flat 200, and then part: at
    // level 18 a grey draconian has 800 and the others 550.
    if (species_is_draconian(you.species))
    {
        if (level < 8)
            ac += 200;
        else if (you.species == SP_GREY_DRACONIAN)
            ac += level * 50 - 100;
        else
            ac += level * 25 + 100;
    }
    else if (you.species == SP_NAGA)
        ac += level * 100 / 3;

    for (const int mutation : armour_mutations)
        ac += mutation_armour(mutation);

    // Dividing once at the end lets fractions from separate sources add up: two bonuses of 50 make
    // a full point, where rounding each one would lose both.
    return ac / 100;
}

// ---------------------------------------------------------------------------
// Evasion.

int player_evasion()
{
    const int size = player_body_size(PSIZE_BODY, false);
    const int torso = player_body_size(PSIZE_TORSO, false);
    const int repulsion = player_mutation_degree(MUT_REPULSION_FIELD);

    // A player who cannot move gets a value from size and repulsion alone, at least 1, and
    // everything below is skipped. Size 3 gives 5 - 3 = 2, or 4 - 3 + 4 = 5 with repulsion 2.
    if (you.cannot_move())
        return std::max(1, repulsion > 0 ? 2 * repulsion - size + 4 : 5 - size);

    const int dodging = you.skills[SK_DODGING];
    // Strength divides below; a drained strength of 0 counts as 1.
    const int str = std::max<int>(1, you.stat_str);
    // The smaller of two limits applies, one set by skill and size, the other also by dexterity.
    // Dodging 9, size 3 and dexterity 12 give 63 / 9 = 7 and 115 / 20 = 5, so dodge is 5.
    int dodge = std::min(dodging * (10 - size) / 9, (dodging * you.stat_dex + 7) / (size + 17));

    int ev = 16 - 2 * size;
    for (const int slot : {EQ_CLOAK, EQ_HELMET, EQ_GLOVES, EQ_BOOTS, EQ_SHIELD})
    {
        const item_record* item = worn(slot);
        if (!item)
            continue;
        int penalty = item_property_value(*item, 1);
        // A torso above 3 carries a shield more easily. A penalty of -3 with torso 5 becomes -1;
        // the test below keeps an overcorrected value from turning into a bonus.
        if (slot == EQ_SHIELD && torso > 3)
            penalty += torso - 3;
        if (penalty < 0)
            ev += penalty;
    }

    const item_record* body = worn(EQ_BODY_ARMOUR);
    if (body)
    {
        int penalty = item_property_value(*body, 1);
        // Below size 3 the formula makes the penalty heavier, above it lighter: -4 becomes -6 at
        // size 1 and -2 at size 5. std::min keeps the result from rising above zero.
        if (size < SIZE_SMALL || size > SIZE_LARGE)
            penalty = std::min(0, penalty - penalty * (size - 3) / 4);
        // Strength and Armour skill can win back at most half the penalty. For -6 with strength
        // 20, skill 6 gives -6 + 2 = -4, while skill 15 would give -1 and is held at -3.
        ev += std::min(penalty / 2, penalty + str * you.skills[SK_ARMOUR] / 60);
        // Armour that is not light also cuts into dodging, and more so for the weak: penalty -5 at
        // strength 10 takes off 13.
        if (!body_armour_fits_skill(false))
            dodge += (30 * penalty + 15) / str;
    }

    // Heavy armour can wipe out the dodge bonus but not push it below zero.
    ev += std::max(0, dodge);
    if (you.duration[DUR_FORESCRY] > 0)
        ev += 8;
    if (you.duration[DUR_STONEMAIL] > 0)
        ev -= 2;
    ev += player_equip_count(EQ_BOTH_RINGS_PLUS, RING_EVASION);
    ev += equipment_property_total(RAP_EVASION, true);
    if (player_equip_ego_count(EQ_BODY_ARMOUR, SPARM_PONDEROUSNESS))
        ev -= 2;

    if (repulsion > 0)
        ev += 2 * repulsion - 1;
    if (you.attribute[ATTR_CURRENT_FORM] == TRAN_STATUE)
        ev -= 5;

    // These bonuses are a share of the total so far, so flat changes have to be made above this
    // point. A flying Kenku with 23 gains 23 / 5 = 4; the share stays between 1 and 9.
    if (you.species == SP_KENKU && you.flight_kind() == FL_FLY)
        ev += std::clamp(ev / 5, 1, 9);
    else if (you.swimming())
    {
        const bool hampered = grd(you.pos()) == DNGN_DEEP_WATER && body && !is_light_armour(*body);
        // Heavy body armour in deep water lowers the swimmer's share from a quarter to a sixth: 20
        // gains 3 instead of 5.
        ev += hampered ? std::clamp(ev / 6, 1, 9) : std::clamp(ev / 4, 2, 9);
    }
    return ev;
}

// ---------------------------------------------------------------------------
// Shield class.

int player_shield_class()
{
    int sh = 0;
    const item_record* shield = worn(EQ_SHIELD);
    if (!shield)
    {
        // The magical shields count just while the shield slot is empty; with a shield on, they
        // add nothing.
        if (you.duration[DUR_MAGIC_SHIELD] > 0)
            sh += 2 + you.skills[SK_EVOCATIONS] / 6;
        // An active fire shield suppresses the condensation shield's bonus.
        if (you.duration[DUR_CONDENSATION_SHIELD] > 0 && you.duration[DUR_FIRE_SHIELD] == 0)
            sh += 2 + you.skills[SK_ICE_MAGIC] / 6;
    }
    else
    {
        const int base = item_property_value(*shield, 0);
        const int racial = racial_armour_bonus(*shield);
        // Skill scales the base value and the enchantment is added unscaled. Base 8, skill 10, no
        // racial bonus and +1 give 8 * 30 / 20 + 1 = 13.
        sh = base * (you.skills[SK_SHIELDS] + 2 * racial / 3 + 20) / 20 + shield->plus;
    }
    // The divine bonus is added with or without a shield.
    if (you.duration[DUR_DIVINE_SHIELD] > 0)
        sh += you.attribute[ATTR_DIVINE_SHIELD_BONUS];
    return sh;
}

// ---------------------------------------------------------------------------
// The actor operations these answer.

item_record* player::shield() { return player_shield(); }

int player::armour_class() const { return player_armour_total(); }

int player::evasion(const actor* attacker) const
{
    int ev = player_evasion();
    // A null attacker means no one in particular, and then the penalty for an unseen attacker does
    // not apply.
    if (attacker && !attacker->visible_to_you())
        ev -= 10;
    // Busy with something that takes several turns, the player is off guard.
    if (delay_queue_nonempty())
    {
        const delay_type busy = current_delay_type();
        // Running, resting and travelling also sit in the delay queue but leave the player alert,
        // so they are exempt.
        if (busy != DELAY_RUN && busy != DELAY_REST && busy != DELAY_TRAVEL)
            ev -= 5;
    }
    return ev;
}

flight_type player::flight_kind() const
{
    const int form = attribute[ATTR_CURRENT_FORM];
    // These two forms fly by themselves, so they are settled before levitation is looked at.
    if (form == TRAN_DRAGON || form == TRAN_BAT)
        return FL_FLY;
    // Off the ground otherwise only by levitating; asking airborne() here
    // would ask this again.
    if (!is_levitating())
        return FL_NONE;
    if (duration[DUR_CONTROLLED_FLIGHT] > 0 || player_wearing_amulet(AMU_CONTROLLED_FLIGHT, true))
        return FL_FLY;
    return FL_LEVITATE;
}

bool player::armour_fits_skill(int skill) const { return body_armour_fits_skill(skill != 0); }

int player::warding() const
{
    // The amulet's value replaces the divine one; the two do not add up.
    if (player_wearing_amulet(AMU_WARDING, true))
        return 30;
    // Piety is capped at 160, so the god gives at most 160 * 3 / 16 = 30, the same as the amulet.
    // Piety 100 gives 18, and penance removes it altogether.
    if (religion == GOD_VIRUVOR && !player_has_penance() && piety >= piety_threshold(2))
        return std::min<int>(piety, 160) * 3 / 16;
    return 0;
}

// The index is the slot number, so the order must follow equipment_type. The assertion below
// checks the number of names, not their order.
static const char* const slot_names[] = {"Weapon", "Cloak",  "Helmet",    "Gloves",     "Boots",
                                         "Shield", "Armour", "Left Ring", "Right Ring", "Amulet"};
static_assert(std::size(slot_names) == NUM_EQUIP, "one name per equipment slot");

// The slot of a ring worn on either hand, as the Lua item module gives it.
static constexpr int EITHER_RING_SLOT = 101;

const char* equipment_slot_name(int slot)
{
    // This has to precede the range check, since 101 lies outside the table and would otherwise
    // give the empty text.
    if (slot == EQ_LEFT_RING || slot == EQ_RIGHT_RING || slot == EITHER_RING_SLOT)
        return "Ring";
    if (slot == EQ_BOOTS && species_wears_barding(you.species))
        return "Barding";
    if (slot < 0 || slot >= NUM_EQUIP)
        return "";
    return slot_names[slot];
}

// Compares with the table names alone, so "Ring" and "Barding" give -1 here;
// equip_slot_from_name() handles those.
int equipment_slot_by_name(const std::string& name)
{
    const std::string wanted = lowercase_string(name);
    for (int slot = 0; slot < NUM_EQUIP; ++slot)
        if (lowercase_string(slot_names[slot]) == wanted)
            return slot;
    return -1;
}

// Tries the displayed names first. "Ring" matches both ring slots and yields the left one, which
// comes first. "Boots" for a Naga misses in this pass, because the slot shows as "Barding", and is
// found by the fallback.
int equip_slot_from_name(const std::string& name)
{
    const std::string wanted = lowercase_string(name);
    for (int slot = 0; slot < NUM_EQUIP; ++slot)
        if (wanted == lowercase_string(equipment_slot_name(slot)))
            return slot;
    return equipment_slot_by_name(name);
}

namespace
{
// Leather armour up to plate mail, and crystal plate mail.
bool is_fitted_body_armour(int sub_type)
{
    // The range test depends on the armour types from leather to plate mail being consecutive in
    // their enum; a type inserted between them would count as fitted body armour.
    return (sub_type >= ARM_LEATHER_ARMOUR && sub_type <= ARM_PLATE_MAIL)
           || sub_type == ARM_CRYSTAL_PLATE_MAIL;
}
} // namespace

bool can_wear_armour(const item_record& item, bool verbose, bool ignore_temporary)
{
    // Returns false in every case, so each rejection below is a single return statement. The
    // checks run in order, and the first that fails decides which message is shown.
    auto refuse = [verbose](const char* why)
    {
        if (verbose)
            mpr(why);
        return false;
    };
    if (item.base_type != OBJ_ARMOUR)
        return refuse("You can't wear that.");

    const int sub = item.sub_type;
    // The body's own size: what a form allows is asked of the form below.
    const int torso = player_body_size(PSIZE_TORSO, true);
    bool fits;
    // Barding goes by species instead of size.
    if (sub == ARM_NAGA_BARDING)
        fits = you.species == SP_NAGA;
    else if (sub == ARM_CENTAUR_BARDING)
        fits = you.species == SP_CENTAUR;
    else
        fits = armour_size_mismatch(item, torso) == 0;
    if (!fits)
        return refuse("You can't wear that!");

    if (sub == ARM_GLOVES && player_claws_level(you, false) > 2)
        return refuse("You can't wear gloves with your huge claws!");
    if (sub == ARM_BOOTS)
    {
        if (player_mutation_degree(MUT_HOOVES))
            return refuse("You can't wear boots with hooves!");
        if (player_mutation_degree(MUT_TALONS))
            return refuse("Boots don't fit your talons!");
        if (you.species == SP_NAGA)
            return refuse("You can't wear that!");
        // Swimming is a passing state, so it is overlooked when ignore_temporary is set, unlike
        // the hooves and talons above.
        if (!ignore_temporary && you.swimming())
            return refuse("You don't currently have feet!");
    }

    // Matching barding is accepted here, ahead of the size rules at the end. If the form changes
    // the body, it goes on to the slot check instead.
    if ((you.species == SP_NAGA && sub == ARM_NAGA_BARDING)
        || (you.species == SP_CENTAUR && sub == ARM_CENTAUR_BARDING))
    {
        if (ignore_temporary || !form_changes_body())
            return true;
    }

    if (get_armour_slot(item) == EQ_HELMET)
    {
        // Caps and wizard hats are accepted before the form and size rules below, so neither horns
        // nor a beak nor a changed form rules them out.
        if (sub == ARM_CAP || sub == ARM_WIZARD_HAT)
            return true;
        if (sub == ARM_HELMET)
        {
            if (player_mutation_degree(MUT_HORNS))
                return refuse("You can't wear that with your horns!");
            if (player_mutation_degree(MUT_BEAK))
                return refuse("You can't wear that with your beak!");
        }
    }

    if (!can_equip_slot(get_armour_slot(item), ignore_temporary))
        return refuse("You can't wear that in your present form.");

    if (torso > SIZE_MEDIUM || species_is_draconian(you.species))
    {
        // Large torsos and draconians are refused bucklers, but this list does not name the two
        // bigger shields. The list for little torsos is the reverse: it names those two and not
        // the buckler.
        if (is_fitted_body_armour(sub) || sub == ARM_GLOVES || sub == ARM_BOOTS
            || sub == ARM_BUCKLER || sub == ARM_HELMET)
        {
            return refuse("This armour doesn't fit on your body.");
        }
    }
    if (torso <= SIZE_LITTLE)
    {
        if (is_fitted_body_armour(sub) || sub == ARM_GLOVES || sub == ARM_BOOTS || sub == ARM_SHIELD
            || sub == ARM_LARGE_SHIELD || sub == ARM_HELMET)
        {
            return refuse("This armour doesn't fit on your body.");
        }
    }
    return true;
}
