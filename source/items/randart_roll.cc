/*
 * Rolls the properties of random artefacts from a seed and turns ordinary items into artefacts.
 * The steps of artefact_roll share one value array and a running power; a higher power makes many
 * later gifts rarer and a drawback likelier. make_item_artefact_with draws a seed, has the fill
 * callback store the result, tests it for suitability and for the giving god, and tries again with
 * a new seed when a test fails. Because an item may lack a stored value vector, the same seed and
 * item must give the same values again, so the number and order of the random draws matter.
 */
#include "items/randart_roll.h"

#include "foundation/store.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/artefact_assert.h"
#include "items/artefact_names.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart_unrand.h"
#include "player/gods.h"
#include "player/skills2.h"

REVISION("$Rev: 10441 $");

// ---------------------------------------------------------------------------
// Who the roll leaves out.

static bool is_jewellery(const item_record& item, int kind)
{
    return item.base_type == OBJ_JEWELLERY && item.sub_type == kind;
}

static bool is_armour(const item_record& item, int kind)
{
    return item.base_type == OBJ_ARMOUR && item.sub_type == kind;
}

static bool is_fire_or_cold_dragon_armour(const item_record& item)
{
    return is_armour(item, ARM_DRAGON_ARMOUR) || is_armour(item, ARM_ICE_DRAGON_ARMOUR)
           || is_armour(item, ARM_GOLD_DRAGON_ARMOUR);
}

// Whether the roll may give the property to the item: no artefact gets a
// property that its own kind already grants. brand is the weapon brand
// rolled so far.
static bool property_excluded(const item_record& item, artefact_prop_type prop, int brand)
{
    // Only the negative energy case looks at brand, so the brand must be settled before that
    // property is drawn.
    const bool weapon = item.base_type == OBJ_WEAPONS;
    switch (prop)
    {
    case RAP_AC:
        return item.base_type == OBJ_ARMOUR || is_jewellery(item, RING_PROTECTION);
    case RAP_EVASION:
        return is_jewellery(item, RING_EVASION);
    case RAP_STRENGTH:
        return is_jewellery(item, RING_STRENGTH);
    case RAP_INTELLIGENCE:
        return is_jewellery(item, RING_INTELLIGENCE);
    case RAP_DEXTERITY:
        return is_jewellery(item, RING_DEXTERITY);
    case RAP_ACCURACY:
    case RAP_DAMAGE:
        return weapon || is_jewellery(item, RING_SLAYING);
    case RAP_FIRE:
        return is_jewellery(item, RING_PROTECTION_FROM_FIRE) || is_jewellery(item, RING_FIRE)
               || is_jewellery(item, RING_ICE) || is_fire_or_cold_dragon_armour(item);
    case RAP_COLD:
        return is_jewellery(item, RING_PROTECTION_FROM_COLD) || is_jewellery(item, RING_FIRE)
               || is_jewellery(item, RING_ICE) || is_fire_or_cold_dragon_armour(item);
    case RAP_ELECTRICITY:
        return is_armour(item, ARM_STORM_DRAGON_ARMOUR);
    case RAP_POISON:
        return is_jewellery(item, RING_POISON_RESISTANCE) || is_armour(item, ARM_GOLD_DRAGON_ARMOUR)
               || is_armour(item, ARM_SWAMP_DRAGON_ARMOUR) || is_armour(item, ARM_NAGA_BARDING);
    case RAP_NEGATIVE_ENERGY:
        return is_jewellery(item, RING_LIFE_PROTECTION)
               || (weapon
                   && (brand == SPWPN_DRAINING || brand == SPWPN_VAMPIRICISM
                       || brand == SPWPN_PAIN));
    case RAP_MAGIC:
        return is_jewellery(item, RING_PROTECTION_FROM_MAGIC);
    case RAP_EYESIGHT:
        return is_jewellery(item, RING_INVISIBILITY) || is_armour(item, ARM_NAGA_BARDING);
    case RAP_INVISIBLE:
        return is_jewellery(item, RING_INVISIBILITY);
    case RAP_LEVITATE:
        return is_jewellery(item, RING_LEVITATION);
    case RAP_CAN_TELEPORT:
        return is_jewellery(item, RING_TELEPORTATION);
    case RAP_BERSERK:
        return (weapon && is_range_weapon(item)) || is_jewellery(item, AMU_RAGE);
    default:
        return false;
    }
}

// The sum of `count` draws of random2(each), drawn in order.
static int sum_of_draws(int count, int each)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += random2(each);
    return sum;
}

// ---------------------------------------------------------------------------
// The roll. Every chance is drawn before the item's exclusions are looked
// at, so that the draws do not depend on the item's kind.

// Steps of the roll that share the working values.
struct artefact_roll
{
    const item_record& item;
    artefact_properties_t& values;
    // Rises as good properties are given and falls again when one is spoiled. Many odds are 1 in
    // power + 4, so power 0 gives 1 in 4 and power 6 only 1 in 10.
    int power = 0;

    // A stat or the armour class and evasion: given when the chance passes,
    // possibly lowered again.
    void roll_bonus(artefact_prop_type prop, bool big)
    {
        const bool chance = one_chance_in(power + 4);
        if (!chance || property_excluded(item, prop, values[RAP_BRAND]))
            return;
        // The big form gives 1..7, the small one 1..4.
        if (big)
            values[prop] = 1 + sum_of_draws(3, 3);
        else
        {
            // Drawn in a statement of its own because C++ does not fix which operand of + is
            // evaluated first, and the draw order decides what a seed yields.
            const int first = random2(3);
            values[prop] = first + random2(2) + 1;
        }
        ++power;
        if (one_chance_in(4))
        {
            // Takes 1..7 off, so a 3 can end anywhere from 2 down to -4. A result of exactly 0
            // leaves the property absent, and either way the power gained is given back.
            values[prop] -= 1 + sum_of_draws(3, 3);
            --power;
        }
    }

    // A property with a chance of 1 in `odds`, of value 1.
    void roll_flag(artefact_prop_type prop, int odds)
    {
        const bool chance = one_chance_in(odds);
        if (!chance || property_excluded(item, prop, values[RAP_BRAND]))
            return;
        values[prop] = 1;
        ++power;
    }

    void roll_brand();
    void roll_bad_property();
    void force_one_stat();
    void run();
};

void artefact_roll::roll_brand()
{
    // A first pick of 1..15 may be replaced by 1..2 and then by 5..9, each with 1 chance in 6, so
    // the last of these draws to succeed wins.
    int brand = random2(15) + 1;
    if (one_chance_in(6))
        brand = random2(2) + 1;
    if (one_chance_in(6))
        brand = random2(5) + 5;

    if (brand == SPWPN_DRAGON_SLAYING && weapon_skill(item) != SK_POLEARMS)
        brand = SPWPN_NORMAL;
    if (brand == SPWPN_VENOM && get_damage_modifier_bits(item) == DAMV_CRUSHING)
        brand = SPWPN_NORMAL;
    if (one_chance_in(6))
        brand = SPWPN_VORPAL;
    if (brand == SPWPN_FLAME || brand == SPWPN_FROST || brand == SPWPN_PROTECTION)
        brand = SPWPN_NORMAL;
    if (brand == SPWPN_SPEED && item.sub_type == WPN_QUICK_BLADE)
        brand = SPWPN_NORMAL;

    if (is_range_weapon(item))
    {
        // Whatever was rolled above is dropped for range weapons, but its draws have been used up,
        // so moving this test earlier would change what existing seeds give.
        brand = SPWPN_NORMAL;
        if (one_chance_in(3))
        {
            // Of the 20 results, 18 and 19 give speed, 14..17 protection, 10..13 venom, and 0..9
            // one of the three brands that start at SPWPN_VORPAL. With the 1 in 3 draw before it,
            // speed comes up 1 time in 30.
            const int r = random2(20);
            if (r >= 18)
                brand = SPWPN_SPEED;
            else if (r >= 14)
                brand = SPWPN_PROTECTION;
            else if (r >= 10)
                brand = SPWPN_VENOM;
            else
                brand = random2(3) + SPWPN_VORPAL;
        }
        if (item.sub_type == WPN_BLOWGUN && brand != SPWPN_SPEED && brand != SPWPN_PROTECTION)
            brand = SPWPN_NORMAL;
        if (item.sub_type == WPN_SLING && brand == SPWPN_VENOM)
            brand = SPWPN_NORMAL;
    }

    if (is_demonic_weapon(item))
    {
        static const int demonic_brands[] = {SPWPN_DRAINING,      SPWPN_FLAMING,     SPWPN_FREEZING,
                                             SPWPN_ELECTROCUTION, SPWPN_VAMPIRICISM, SPWPN_PAIN,
                                             SPWPN_VENOM};
        const int r = random2(9);
        // Results 7 and 8 keep the brand rolled earlier and add no power; the seven others set a
        // demonic brand and raise power by 2.
        if (r < 7)
        {
            brand = demonic_brands[r];
            power += 2;
        }
    }
    else if (one_chance_in(3))
        brand = SPWPN_NORMAL;
    else
        ++power;

    // Stored before the other properties are rolled, since property_excluded is given this cell as
    // the brand.
    values[RAP_BRAND] = brand;
}

void artefact_roll::roll_bad_property()
{
    // With power 1 or less no draw is made at all. Otherwise power 5 means 5 chances in 17, so the
    // richer the artefact, the likelier the drawback.
    if (power <= 1 || !x_in_y_chance(power, 17))
        return;
    const bool weapon = item.base_type == OBJ_WEAPONS;
    switch (random2(9))
    {
    case 0:
        if (weapon)
            values[RAP_NOISES] = random2(4) + 1;
        break;
    case 1:
        values[RAP_PREVENT_SPELLCASTING] = 1;
        break;
    case 2:
        if (weapon)
            values[RAP_CAUSE_TELEPORTATION] = random2(15) + 5;
        break;
    case 3:
        if (!is_jewellery(item, RING_TELEPORTATION) && !is_jewellery(item, RING_TELEPORT_CONTROL))
        {
            // The three must agree: preventing teleportation wipes out a blink or teleport ability
            // gained earlier, while the power they added stays.
            values[RAP_BLINK] = 0;
            values[RAP_CAN_TELEPORT] = 0;
            values[RAP_PREVENT_TELEPORTATION] = 1;
        }
        break;
    case 4:
        if (weapon && !is_range_weapon(item))
            values[RAP_ANGRY] = random2(8) + 1;
        break;
    case 5:
        // The vulnerability overwrites a resistance already rolled, so a 2 becomes -1 rather than
        // 1.
        if (!property_excluded(item, RAP_FIRE, values[RAP_BRAND]))
            values[RAP_FIRE] = -1;
        break;
    case 6:
        if (!property_excluded(item, RAP_COLD, values[RAP_BRAND]))
            values[RAP_COLD] = -1;
        break;
    case 7:
        if (!is_jewellery(item, RING_HUNGER) && !is_jewellery(item, RING_SUSTENANCE))
            values[RAP_METABOLISM] = random2(3) + 1;
        break;
    case 8:
        values[RAP_MUTAGENIC] = random2(4) + 2;
        break;
    }
}

// An artefact with nothing at all gets one stat that its kind does not
// already give.
void artefact_roll::force_one_stat()
{
    static const artefact_prop_type stats[] = {RAP_AC, RAP_EVASION, RAP_STRENGTH, RAP_INTELLIGENCE,
                                               RAP_DEXTERITY};
    // The index counts positions in stats above, so the two must be kept in step; -1 means that no
    // stat is ruled out.
    int excluded = -1;
    if (item.base_type == OBJ_ARMOUR || is_jewellery(item, RING_PROTECTION))
        excluded = 0;
    else if (is_jewellery(item, RING_EVASION))
        excluded = 1;
    else if (is_jewellery(item, RING_STRENGTH))
        excluded = 2;
    else if (is_jewellery(item, RING_INTELLIGENCE))
        excluded = 3;
    else if (is_jewellery(item, RING_DEXTERITY))
        excluded = 4;

    int choice;
    if (excluded < 0)
        choice = random2(5);
    else
    {
        // Draws among four and steps over the gap, so with excluded 2 the draws 0, 1, 2, 3 become
        // 0, 1, 3, 4 and the remaining stats stay equally likely.
        choice = random2(4);
        if (choice >= excluded)
            ++choice;
    }
    const artefact_prop_type prop = stats[choice];
    const bool negative = one_chance_in(4);
    // Armour class and evasion get 1..7 from three draws, the other stats 1..5 from two. The 1 in
    // front keeps the size above zero, so the artefact does end up with a property.
    const int size = 1 + sum_of_draws(prop == RAP_AC || prop == RAP_EVASION ? 3 : 2, 3);
    const int value = negative ? -size : size;
    ARTEFACT_ASSERT(value != 0, "value != 0");
    values[prop] = value;
    power += negative ? -1 : 1;
}

void artefact_roll::run()
{
    const int aclass = item.base_type;

    // The starting power depends on the class: +4 armour starts at 4, jewellery at 1..4 by two
    // draws, and a +5, +5 weapon at 1 + 1 = 2, as each plus is divided on its own.
    if (aclass == OBJ_ARMOUR)
        power = item.plus / 2 + 2;
    else if (aclass == OBJ_JEWELLERY)
    {
        power = 1 + random2(3);
        power += random2(2);
    }
    else
        power = item.plus / 3 + item.plus2 / 3;
    // Negative pluses would otherwise upset the odds of 1 in power + 4 below: a -9, -9 weapon
    // comes to -6, which would make them 1 in -2.
    if (power < 0)
        power = 0;
    values.init(0);

    if (aclass == OBJ_WEAPONS)
        roll_brand();

    if (!one_chance_in(5))
    {
        roll_bonus(RAP_AC, true);
        roll_bonus(RAP_EVASION, true);
        roll_bonus(RAP_STRENGTH, false);
        roll_bonus(RAP_INTELLIGENCE, false);
        roll_bonus(RAP_DEXTERITY, false);
    }

    // Drawn for every item, whatever its class, before the tests. Power 3 passes on 3..14, 12
    // draws in 15, and power 15 or more can never pass.
    const int accuracy_draw = random2(15);
    if (power <= accuracy_draw && aclass != OBJ_WEAPONS && !is_jewellery(item, RING_SLAYING))
    {
        roll_bonus(RAP_ACCURACY, false);
        roll_bonus(RAP_DAMAGE, false);
    }

    // The chance to stop is power in 12, and stop stays set, so ending here also skips the
    // resistances and abilities further down.
    bool stop = x_in_y_chance(power, 12);
    if (!stop)
        for (artefact_prop_type prop : {RAP_FIRE, RAP_COLD})
        {
            const bool chance = one_chance_in(power + 4);
            if (!chance || property_excluded(item, prop, values[RAP_BRAND]))
                continue;
            values[prop] = 1;
            if (one_chance_in(5))
                values[prop] = 2;
            ++power;
        }

    // The draw stands to the left of || so that it is made whatever the power is; swapping the two
    // would skip it above 7 and shift all later draws.
    if (x_in_y_chance(power, 12) || power > 7)
        stop = true;
    if (!stop)
    {
        roll_flag(RAP_ELECTRICITY, power + 4);
        roll_flag(RAP_POISON, power + 5);
        roll_flag(RAP_NEGATIVE_ENERGY, power + 4);
        const bool magic = one_chance_in(power + 4);
        if (magic && !property_excluded(item, RAP_MAGIC, values[RAP_BRAND]))
        {
            values[RAP_MAGIC] = random2(65) + 35;
            ++power;
        }
        roll_flag(RAP_EYESIGHT, power + 4);
    }

    if (x_in_y_chance(power, 12) || power > 10)
        stop = true;
    if (!stop)
        for (artefact_prop_type prop :
             {RAP_INVISIBLE, RAP_LEVITATE, RAP_BLINK, RAP_CAN_TELEPORT, RAP_BERSERK, RAP_MAPPING})
        {
            roll_flag(prop, 10);
        }

    // Armour with power 5 drops to 1, which rules out a bad property but falls under the limit of
    // 2 below, where a curse is likelier.
    if (aclass == OBJ_ARMOUR)
        power -= 4;

    roll_bad_property();

    const bool elven_cloak_or_boots = (is_armour(item, ARM_CLOAK) || is_armour(item, ARM_BOOTS))
                                      && get_item_race_flags(item) == ISFLAG_ELVEN;
    const bool stealth = one_chance_in(10);
    if (stealth && !elven_cloak_or_boots)
    {
        ++power;
        values[RAP_STEALTH] = random2(70) + 10;
        if (one_chance_in(4))
        {
            // Turns 10..79 into a penalty between -10 and -98, as up to 19 more is taken off.
            values[RAP_STEALTH] = -values[RAP_STEALTH] - random2(20);
            --power;
        }
    }

    // Has to come before the curse is rolled, so that a curse alone cannot count as the artefact's
    // only property.
    if (count_artefact_properties(values) == 0)
        force_one_stat();

    bool cursed = false;
    // A weak artefact gets both draws, which together come to about 23 in 100, against 1 in 30 for
    // the others.
    if (power < 2)
        cursed = one_chance_in(5);
    if (!cursed)
        cursed = one_chance_in(30);
    // One in four curses is a lasting one of 1..5; the rest are -1, which init_artefact_properties
    // turns into a call of its curse callback.
    if (cursed)
        values[RAP_CURSED] = one_chance_in(4) ? random2(5) + 1 : -1;
}

void generate_artefact_properties(const item_record& item, artefact_properties_t& values)
{
    // Reading a property must not disturb the game's own random sequence, so the state is saved,
    // the seed applied and the state put back. The result also depends on the item's class, sub
    // type, pluses and race, so changing one of these can change what the same seed gives.
    save_rng_state();
    seed_random(artefact_seed(item));
    artefact_roll roll{item, values};
    roll.run();
    restore_rng_state();
}

// ---------------------------------------------------------------------------
// Filling the vector.

void clear_artefact_properties(item_record& item)
{
    // Reuses the vector when there is one, so a new attempt starts from zeros and keeps no values
    // of a rejected roll.
    if (!item.props.exists(RANDART_PROPS_KEY))
        make_artefact_vector(item, RANDART_PROPS_KEY, false);
    StoreVector& rap = item.props[RANDART_PROPS_KEY].get_vector();
    for (int i = 0; i < RA_PROPERTIES; ++i)
        rap[i] = static_cast<int16_t>(0);
}

bool init_artefact_properties(item_record& item, artefact_curse curse)
{
    ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");
    clear_artefact_properties(item);
    StoreVector& rap = item.props[RANDART_PROPS_KEY].get_vector();

    if (is_unrandom_artefact(item))
    {
        // An unrandart takes its row as it is: nothing is rolled, and the callback is not called
        // even when the row's curse value is -1.
        const unrandart_entry& row = unrandart_row_of_item(item);
        for (int i = 0; i < RA_PROPERTIES; ++i)
            rap[i] = row.prop[i];
        return true;
    }

    ARTEFACT_ASSERT(item.base_type != OBJ_BOOKS, "item.base_type != OBJ_BOOKS");
    artefact_properties_t values;
    generate_artefact_properties(item, values);
    for (int i = 0; i < RA_PROPERTIES; ++i)
    {
        if (i == RAP_CURSED && values[i] < 0)
        {
            // The cell keeps its 0, as the curse is left to the callback instead. The callback
            // must leave the value vector in place, because rap still refers to it.
            curse(item);
            continue;
        }
        rap[i] = static_cast<int16_t>(values[i]);
    }
    return true;
}

bool fill_artefact_properties(item_record& item)
{
    return init_artefact_properties(item, set_item_cursed);
}

// ---------------------------------------------------------------------------
// Suitability.

// A ring or amulet whose own effect the property would repeat.
static bool duplicates_own_effect(const item_record& item, const artefact_properties_t& values)
{
    auto any = [&](std::initializer_list<artefact_prop_type> props)
    {
        for (artefact_prop_type prop : props)
            if (values[prop] != 0)
                return true;
        return false;
    };
    switch (item.sub_type)
    {
    case RING_PROTECTION:
    case RING_LIFE_PROTECTION:
        return any({RAP_AC});
    case RING_PROTECTION_FROM_FIRE:
    case RING_FIRE:
        return any({RAP_FIRE});
    case RING_POISON_RESISTANCE:
        return any({RAP_POISON});
    case RING_PROTECTION_FROM_COLD:
    case RING_ICE:
        return any({RAP_COLD});
    case RING_STRENGTH:
        return any({RAP_STRENGTH});
    case RING_SLAYING:
        return any({RAP_DAMAGE, RAP_ACCURACY});
    case RING_SEE_INVISIBLE:
        return any({RAP_EYESIGHT});
    case RING_INVISIBILITY:
        return any({RAP_INVISIBLE});
    case RING_HUNGER:
        return any({RAP_METABOLISM});
    case RING_TELEPORTATION:
        return any({RAP_CAN_TELEPORT, RAP_CAUSE_TELEPORTATION});
    case RING_EVASION:
        return any({RAP_EVASION});
    case RING_DEXTERITY:
        return any({RAP_DEXTERITY});
    case RING_INTELLIGENCE:
        return any({RAP_INTELLIGENCE});
    case RING_MAGICAL_POWER:
        return any({RAP_MAGICAL_POWER});
    case RING_LEVITATION:
        return any({RAP_LEVITATE});
    case RING_PROTECTION_FROM_MAGIC:
        return any({RAP_MAGIC});
    case AMU_RAGE:
        return any({RAP_BERSERK});
    case AMU_INACCURACY:
        return any({RAP_ACCURACY});
    default:
        return false;
    }
}

// A ring or amulet whose property works against its own kind.
static bool contradicts_own_effect(const item_record& item, const artefact_properties_t& values)
{
    // The roll already avoids some of these pairs, such as sustenance with metabolism, but not
    // others: a ring of fire can still roll a ban on spellcasting and is caught only here.
    switch (item.sub_type)
    {
    case RING_TELEPORTATION:
    case RING_TELEPORT_CONTROL:
        return values[RAP_PREVENT_TELEPORTATION] != 0;
    case RING_SUSTENANCE:
        return values[RAP_METABOLISM] != 0;
    case RING_WIZARDRY:
    case RING_MAGICAL_POWER:
    case RING_FIRE:
    case RING_ICE:
        return values[RAP_PREVENT_SPELLCASTING] != 0;
    case AMU_RAGE:
        return values[RAP_STEALTH] != 0;
    case AMU_RESIST_MUTATION:
        return values[RAP_MUTAGENIC] != 0;
    default:
        return false;
    }
}

bool artefact_properties_unsuitable(const item_record& item, const artefact_properties_t& values)
{
    if (item.base_type == OBJ_BOOKS)
        return false;
    if (count_artefact_properties(values) == 0)
        return true;
    if (item.base_type != OBJ_JEWELLERY)
        return false;
    return duplicates_own_effect(item, values) || contradicts_own_effect(item, values);
}

bool item_artefact_properties_unsuitable(const item_record& item)
{
    artefact_properties_t values;
    artefact_properties(item, values);
    return artefact_properties_unsuitable(item, values);
}

// ---------------------------------------------------------------------------
// Gifts.

// Item kinds that a god never gives.
static bool god_never_gives(int god, const item_record& item)
{
    const bool weapon = item.base_type == OBJ_WEAPONS;
    if (god_gives_books(god))
        return weapon;
    switch (god)
    {
    case GOD_ZIN:
        return is_jewellery(item, RING_HUNGER);
    case GOD_ZADAVIZ:
        return is_jewellery(item, AMU_INACCURACY);
    case GOD_VEZU:
        return item.base_type == OBJ_BOOKS || is_jewellery(item, RING_WIZARDRY)
               || is_jewellery(item, RING_FIRE) || is_jewellery(item, RING_ICE)
               || is_jewellery(item, RING_MAGICAL_POWER);
    case GOD_VEDIREDI:
        return weapon || is_jewellery(item, AMU_RAGE);
    default:
        return false;
    }
}

bool artefact_gift_acceptable(int god, const item_record& item, bool quiet)
{
    // No god accepts nothing here, so a caller has to test for that case first, as
    // make_item_artefact_with does.
    if (god == GOD_NO_GOD)
        return false;
    if (god_never_gives(god, item))
    {
        if (quiet)
            return false;
        assertion_failed("!\"God attempting to gift invalid type of item.\"", __FILE__, __LINE__);
    }

    artefact_properties_t values;
    // An item that is no random artefact need not have the vectors, so it is judged as having all
    // values 0.
    values.init(0);
    if (is_random_artefact(item))
        artefact_properties(item, values);
    const int brand = weapon_brand_of(item);

    if (god_is_evil(god) && brand == SPWPN_HOLY_WRATH)
        return false;
    if (god_is_good(god)
        && (brand == SPWPN_DRAINING || brand == SPWPN_PAIN || brand == SPWPN_VAMPIRICISM
            || is_demonic_weapon(item) || values[RAP_CURSED] != 0))
    {
        return false;
    }

    const bool weapon = item.base_type == OBJ_WEAPONS;
    if (god_gives_books(god))
        return values[RAP_PREVENT_SPELLCASTING] == 0;
    switch (god)
    {
    case GOD_ZIN:
        return values[RAP_MUTAGENIC] == 0;
    case GOD_SHINING_ONE:
        // A weapon must have holy wrath, while other items pass that part. Stealth may be 0 or a
        // penalty, but not a bonus.
        return !(weapon && brand != SPWPN_HOLY_WRATH) && values[RAP_INVISIBLE] == 0
               && values[RAP_STEALTH] <= 0;
    case GOD_VEZU:
        return brand != SPWPN_PAIN && values[RAP_MAGICAL_POWER] == 0;
    case GOD_VEDIREDI:
        return values[RAP_ANGRY] == 0 && values[RAP_BERSERK] == 0;
    case GOD_LUGONU:
        return !(weapon && brand != SPWPN_DISTORTION);
    case GOD_BEOGH:
        return brand != SPWPN_ORC_SLAYING;
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------
// Making artefacts.

static bool can_become_artefact(const item_record& item)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
    case OBJ_ARMOUR:
    case OBJ_JEWELLERY:
        return true;
    case OBJ_BOOKS:
        return item.sub_type == BOOK_RANDART_LEVEL || item.sub_type == BOOK_RANDART_THEME;
    default:
        return false;
    }
}

// The item as it was before it was made an artefact: no flag, vectors or
// seed, and no curse that a rejected roll laid on it.
static bool undo_artefact(item_record& item, bool was_cursed)
{
    item.special = 0;
    item.props.erase(RANDART_PROPS_KEY);
    item.props.erase(KNOWN_PROPS_KEY);
    item.flags &= ~ISFLAG_RANDOM_ARTEFACT;
    if (!was_cursed)
        item.flags &= ~ISFLAG_CURSED;
    return false;
}

bool make_item_artefact_with(item_record& item, artefact_fill fill)
{
    if (!can_become_artefact(item))
        return false;
    if (item.flags & ISFLAG_RANDOM_ARTEFACT)
        return true;
    if (is_unrandom_artefact(item) || is_fixed_artefact(item))
        return false;

    ARTEFACT_ASSERT(!item.props.exists(KNOWN_PROPS_KEY), "!item.props.exists( KNOWN_PROPS_KEY )");
    ARTEFACT_ASSERT(!item.props.exists(RANDART_NAME_KEY), "!item.props.exists( RANDART_NAME_KEY )");
    ARTEFACT_ASSERT(!item.props.exists(RANDART_APPEAR_KEY),
                    "!item.props.exists( RANDART_APPEAR_KEY )");
    // The vector and the flag come before the first fill, because init_artefact_properties asserts
    // the flag and the suitability test reads the knowledge vector.
    make_artefact_vector(item, KNOWN_PROPS_KEY, true);
    item.flags |= ISFLAG_RANDOM_ARTEFACT;
    int god = 0;
    origin_is_god_gift(item, &god);

    // A roll of a curse curses the item as it is stored; a roll that is
    // then rejected must not leave its curse behind.
    const bool was_cursed = item.flags & ISFLAG_CURSED;
    bool accepted = false;
    for (int attempt = 0; attempt < MAX_ARTEFACT_SEEDS && !accepted; ++attempt)
    {
        if (!was_cursed)
            item.flags &= ~ISFLAG_CURSED;
        // Must precede fill, which may roll from this seed; the mask keeps it to the 24 bits that
        // artefact_seed reads back.
        item.special = static_cast<int32_t>(random_u32() & 0xFFFFFF);
        // A fill that fails ends the whole attempt, whereas an unsuitable result only costs one
        // seed.
        if (!fill(item))
            return undo_artefact(item, was_cursed);
        if (item_artefact_properties_unsuitable(item))
            continue;
        accepted = god == GOD_NO_GOD || artefact_gift_acceptable(god, item, false);
    }
    if (!accepted)
        return undo_artefact(item, was_cursed);

    // The key was absent at the start, so a name found now came from fill and is kept. Otherwise
    // the names are made only here, once a seed has been accepted.
    if (item.props.exists(RANDART_NAME_KEY))
    {
        ARTEFACT_ASSERT(item.props[RANDART_NAME_KEY].get_type() == SV_STR,
                        "item.props[RANDART_NAME_KEY].get_type() == SV_STR");
    }
    else
        item.props[RANDART_NAME_KEY] = artefact_name(item, false);
    if (item.props.exists(RANDART_APPEAR_KEY))
    {
        ARTEFACT_ASSERT(item.props[RANDART_APPEAR_KEY].get_type() == SV_STR,
                        "item.props[RANDART_APPEAR_KEY].get_type() == SV_STR");
    }
    else
        item.props[RANDART_APPEAR_KEY] = artefact_name(item, true);
    return true;
}

bool make_blessed_blade(item_record& item)
{
    if (item.base_type != OBJ_WEAPONS || is_artefact(item))
        return false;
    // The flag and the value vector must both stand before artefact_set_property is called below,
    // since it asserts them.
    item.flags |= ISFLAG_RANDOM_ARTEFACT;
    ARTEFACT_ASSERT(!item.props.exists(KNOWN_PROPS_KEY), "!item.props.exists( KNOWN_PROPS_KEY )");
    ARTEFACT_ASSERT(!item.props.exists(RANDART_PROPS_KEY),
                    "!item.props.exists( RANDART_PROPS_KEY )");
    make_artefact_vector(item, KNOWN_PROPS_KEY, true);
    make_artefact_vector(item, RANDART_PROPS_KEY, false);
    artefact_set_property(item, RAP_BRAND, SPWPN_HOLY_WRATH);
    ARTEFACT_ASSERT(!item.props.exists(RANDART_NAME_KEY), "!item.props.exists( RANDART_NAME_KEY )");
    ARTEFACT_ASSERT(!item.props.exists(RANDART_APPEAR_KEY),
                    "!item.props.exists( RANDART_APPEAR_KEY )");
    artefact_set_name(item, "Blessed Blade");
    artefact_set_appearance(item, "brightly glowing blade");
    // Properties are read from the stored vector, so this seed does not affect them.
    item.special = static_cast<int32_t>(random_u32() & 0xFFFFFF);
    return true;
}
