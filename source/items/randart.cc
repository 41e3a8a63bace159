/*
 * Classifies items as artefacts, and reads and changes the property values and knowledge flags
 * kept in an item's property table. The single-property readers all go through
 * artefact_properties_with_known, which takes the values from the stored vector, the unrandart row
 * or a fresh roll. The description path starts from that same result and adds the effect of a
 * piece of jewellery's own kind. The writers need the vectors to be in place already and assert
 * their shapes, while the soundness walk reports a bad shape by its result. Fixed artefact states
 * live apart, in the player record.
 */
#include "items/randart.h"

#include <string_view>

#include "config/options.h"
#include "foundation/store.h"
#include "foundation/version.h"
#include "items/artefact_assert.h"
#include "items/artefact_inscription.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart_roll.h"
#include "items/randart_unrand.h"
#include "player/player.h"

REVISION("$Rev: 10441 $");

bool is_unrandom_artefact(const item_record& item) { return item.flags & ISFLAG_UNRANDOM_ARTEFACT; }

bool is_fixed_artefact(const item_record& item)
{
    // The random flag has to be tested as well: a random artefact keeps its seed in special, and a
    // seed of 5000 would otherwise pass as a fixed artefact.
    return item.base_type == OBJ_WEAPONS && !is_random_artefact(item)
           && item.special >= SPWPN_START_FIXEDARTS;
}

int which_fixed_artefact(const item_record& item)
{
    if (!is_fixed_artefact(item))
        return 0;
    // Specials up to 188 map to special minus 180, so 183 gives 3, but 189 and 191 are mapped by
    // hand. The gaps 185 and 190, and anything above 191, give 0 although is_fixed_artefact holds
    // for them.
    switch (item.special)
    {
    case 181:
    case 182:
    case 183:
    case 184:
    case 186:
    case 187:
    case 188:
        return item.special - 180;
    case 189:
        return 10;
    case 191:
        return 9;
    default:
        return 0;
    }
}

bool is_artefact(const item_record& item)
{
    return is_random_artefact(item) || is_fixed_artefact(item);
}

bool is_known_artefact(const item_record& item)
{
    return is_artefact(item) && type_is_identified(item);
}

uint32_t artefact_seed(const item_record& item)
{
    // The makers store only 24 random bits in special, so the mask loses nothing of a seed they
    // have set.
    return static_cast<uint32_t>(item.special) & 0xFFFFFF;
}

// ---------------------------------------------------------------------------
// The two vectors.

void make_artefact_vector(item_record& item, const char* key, bool booleans)
{
    StoreVector& vec = item.props[key].new_vector(booleans ? SV_BOOL : SV_SHORT);
    vec.resize(RA_PROPERTIES);
    vec.set_max_size(RA_PROPERTIES);
    for (int i = 0; i < RA_PROPERTIES; ++i)
    {
        // The cast picks the short type to match the vector's SV_SHORT cells, which
        // check_value_vector insists on.
        if (booleans)
            vec[i] = false;
        else
            vec[i] = static_cast<int16_t>(0);
    }
}

static const StoreVector& known_vector(const item_record& item)
{
    // Each assertion guards the step after it: the key must exist before it is read, and the cell
    // must be a vector before it is opened. The reference returned points into the item's own
    // table.
    ARTEFACT_ASSERT(item.props.exists(KNOWN_PROPS_KEY), "item.props.exists( KNOWN_PROPS_KEY )");
    const YorelStoreValue& _val = item.props[KNOWN_PROPS_KEY];
    ARTEFACT_ASSERT(_val.get_type() == SV_VEC, "_val.get_type() == SV_VEC");
    const StoreVector& known_vec = _val.get_vector();
    ARTEFACT_ASSERT(known_vec.get_type() == SV_BOOL, "known_vec.get_type() == SV_BOOL");
    ARTEFACT_ASSERT(known_vec.size() == RA_PROPERTIES, "known_vec.size() == RA_PROPERTIES");
    ARTEFACT_ASSERT(known_vec.get_max_size() == RA_PROPERTIES,
                    "known_vec.get_max_size() == RA_PROPERTIES");
    return known_vec;
}

static void check_value_vector(const StoreVector& rap_vec)
{
    ARTEFACT_ASSERT(rap_vec.get_type() == SV_SHORT, "rap_vec.get_type() == SV_SHORT");
    ARTEFACT_ASSERT(rap_vec.size() == RA_PROPERTIES, "rap_vec.size() == RA_PROPERTIES");
    ARTEFACT_ASSERT(rap_vec.get_max_size() == RA_PROPERTIES,
                    "rap_vec.get_max_size() == RA_PROPERTIES");
}

static void check_property_index(int prop)
{
    if (prop < 0 || prop >= RA_PROPERTIES)
        assertion_failed("index < SIZE", __FILE__, __LINE__);
}

// ---------------------------------------------------------------------------
// Reading.

void artefact_properties_with_known(const item_record& item, artefact_properties_t& values,
                                    artefact_known_props_t& known)
{
    ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");

    const StoreVector& known_vec = known_vector(item);
    // The item-wide flag outranks the cells, so a fully identified item reads as known even where
    // its vector still holds false. The vector has to exist all the same, since it was checked
    // first.
    const bool all_known = item.flags & ISFLAG_PROPERTIES_KNOWN;
    for (int i = 0; i < RA_PROPERTIES; ++i)
        known[i] = all_known || known_vec[i].get_bool();

    // The stored vector wins even for an unrandart, which init_artefact_properties gives a copy of
    // its row. Without one nothing is stored here: the row or the roll is consulted again on each
    // call.
    if (item.props.exists(RANDART_PROPS_KEY))
    {
        const StoreVector& rap_vec = item.props[RANDART_PROPS_KEY].get_vector();
        check_value_vector(rap_vec);
        for (int i = 0; i < RA_PROPERTIES; ++i)
            values[i] = rap_vec[i].get_short();
    }
    else if (is_unrandom_artefact(item))
    {
        const unrandart_entry& row = unrandart_row_of_item(item);
        for (int i = 0; i < RA_PROPERTIES; ++i)
            values[i] = row.prop[i];
    }
    else
        generate_artefact_properties(item, values);
}

void artefact_properties(const item_record& item, artefact_properties_t& values)
{
    artefact_known_props_t known;
    artefact_properties_with_known(item, values, known);
}

int artefact_property(const item_record& item, artefact_prop_type prop)
{
    bool known;
    return artefact_property_with_known(item, prop, known);
}

int artefact_property_with_known(const item_record& item, artefact_prop_type prop, bool& known)
{
    artefact_properties_t values;
    artefact_known_props_t known_flags;
    // All 31 values are worked out to return one, possibly by a full roll, so code that needs
    // several properties does better to fetch the arrays once.
    artefact_properties_with_known(item, values, known_flags);
    known = known_flags[prop];
    return values[prop];
}

int artefact_known_property(const item_record& item, artefact_prop_type prop)
{
    bool known;
    const int value = artefact_property_with_known(item, prop, known);
    // A result of 0 can mean unknown or known to be absent; artefact_property_with_known tells the
    // two apart.
    return known ? value : 0;
}

int count_artefact_properties(const artefact_properties_t& values)
{
    int count = 0;
    for (int i = 0; i < RA_PROPERTIES; ++i)
        if (values[i] != 0)
            ++count;
    return count;
}

// ---------------------------------------------------------------------------
// Storing and learning.

void artefact_set_property(item_record& item, artefact_prop_type prop, int value)
{
    ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");
    ARTEFACT_ASSERT(!is_unrandom_artefact(item), "!is_unrandom_artefact ( item )");
    // A value cannot be set on an artefact that still relies on its seed; the vector must have
    // been created before.
    ARTEFACT_ASSERT(item.props.exists(RANDART_PROPS_KEY), "item.props.exists( RANDART_PROPS_KEY )");
    StoreVector& rap_vec = item.props[RANDART_PROPS_KEY].get_vector();
    check_value_vector(rap_vec);
    check_property_index(prop);
    rap_vec[prop] = static_cast<int16_t>(value);
}

void artefact_learn_property(item_record& item, artefact_prop_type prop)
{
    ARTEFACT_ASSERT(is_random_artefact(item), "is_random_artefact( item )");
    // Called only for its checks; the vector itself is fetched again below through the writable
    // item.
    known_vector(item);
    check_property_index(prop);
    if (item.flags & ISFLAG_PROPERTIES_KNOWN)
        return;
    item.props[KNOWN_PROPS_KEY].get_vector()[prop] = true;
    if (options.autoinscribe_randarts)
        add_artefact_inscription(item, artefact_inscription(item));
}

// ---------------------------------------------------------------------------
// What descriptions show.

// The kinds of jewellery whose effect wearing does not reveal, and how each
// shows as a property.
struct hidden_jewellery_effect
{
    int sub_type;
    artefact_prop_type prop;
    int amount;
};
static const hidden_jewellery_effect hidden_effects[] = {
    {RING_INVISIBILITY, RAP_INVISIBLE, 1},
    {RING_TELEPORTATION, RAP_CAUSE_TELEPORTATION, 1},
    {RING_MAGICAL_POWER, RAP_MAGICAL_POWER, 9},
    {RING_LEVITATION, RAP_LEVITATE, 1},
    {AMU_RAGE, RAP_BERSERK, 1},
};

// The effect of the other kinds, folded in only when forced; an amount of 0
// (a ring of zero enchantment) adds nothing.
static void fold_in_jewellery_effect(const item_record& item, artefact_properties_t& values,
                                     artefact_known_props_t& known, bool reveal)
{
    auto add = [&](artefact_prop_type prop, int amount)
    {
        if (amount == 0)
            return;
        values[prop] += amount;
        // The sum can cancel out: a stored -2 under a +2 ring gives 0, which is absent and so is
        // not marked known.
        if (reveal && values[prop] != 0)
            known[prop] = true;
    };
    switch (item.sub_type)
    {
    case RING_PROTECTION:
        add(RAP_AC, item.plus);
        break;
    case RING_PROTECTION_FROM_FIRE:
        add(RAP_FIRE, 1);
        break;
    case RING_POISON_RESISTANCE:
        add(RAP_POISON, 1);
        break;
    case RING_PROTECTION_FROM_COLD:
        add(RAP_COLD, 1);
        break;
    case RING_STRENGTH:
        add(RAP_STRENGTH, item.plus);
        break;
    case RING_SLAYING:
        // The two pluses are separate here: plus is the accuracy and plus2 the damage, and either
        // may be 0 and add nothing.
        add(RAP_ACCURACY, item.plus);
        add(RAP_DAMAGE, item.plus2);
        break;
    case RING_SEE_INVISIBLE:
        add(RAP_EYESIGHT, 1);
        break;
    case RING_HUNGER:
        add(RAP_METABOLISM, 1);
        break;
    case RING_EVASION:
        add(RAP_EVASION, item.plus);
        break;
    case RING_DEXTERITY:
        add(RAP_DEXTERITY, item.plus);
        break;
    case RING_INTELLIGENCE:
        add(RAP_INTELLIGENCE, item.plus);
        break;
    case RING_LIFE_PROTECTION:
        add(RAP_NEGATIVE_ENERGY, 1);
        break;
    case RING_PROTECTION_FROM_MAGIC:
        add(RAP_MAGIC, 1);
        break;
    case RING_FIRE:
        add(RAP_FIRE, 1);
        add(RAP_COLD, -1);
        break;
    case RING_ICE:
        add(RAP_COLD, 1);
        add(RAP_FIRE, -1);
        break;
    case AMU_INACCURACY:
        add(RAP_ACCURACY, -5);
        break;
    default:
        break;
    }
}

void artefact_shown_properties(const item_record& item, artefact_properties_t& values,
                               artefact_known_props_t& known, bool force)
{
    // Returns before either array is written, so a caller that may pass a book has to fill them
    // beforehand or not read them.
    if (item.base_type == OBJ_BOOKS)
        return;
    artefact_properties_with_known(item, values, known);
    // Without force, an item whose properties are all known keeps its stored values and no kind
    // effect is added, not even a hidden one.
    if (!force && (item.flags & ISFLAG_PROPERTIES_KNOWN))
        return;
    if (item.base_type != OBJ_JEWELLERY)
        return;

    // Knowing the type is enough to know what the kind itself does, even when the rolled
    // properties are still unknown.
    const bool reveal = item.flags & (ISFLAG_PROPERTIES_KNOWN | ISFLAG_TYPE_KNOWN);
    for (const hidden_jewellery_effect& effect : hidden_effects)
        if (effect.sub_type == item.sub_type)
        {
            values[effect.prop] += effect.amount;
            if (reveal)
                known[effect.prop] = true;
            // No kind stands in both lists, so once a hidden effect is added the forced folding
            // has nothing left to do.
            return;
        }
    if (force)
        fold_in_jewellery_effect(item, values, known, reveal);
}

// ---------------------------------------------------------------------------
// Stored shapes.

static bool is_artefact_vector(const YorelStoreValue* cell, store_val_type type)
{
    if (!cell || cell->get_type() != SV_VEC)
        return false;
    const StoreVector& vec = cell->get_vector();
    return vec.get_type() == type && vec.size() == RA_PROPERTIES
           && vec.get_max_size() == RA_PROPERTIES;
}

// The check of an item with properties: the walk over its table.
bool artefact_table_is_sound(const item_record& item)
{
    // One walk over the table finds every cell looked at: each look-up of a
    // key would check the whole table again.
    // The keys are compared by length first, without measuring the
    // constants at each cell.
    static constexpr std::string_view name_key = RANDART_NAME_KEY;
    static constexpr std::string_view appear_key = RANDART_APPEAR_KEY;
    static constexpr std::string_view known_key = KNOWN_PROPS_KEY;
    static constexpr std::string_view props_key = RANDART_PROPS_KEY;
    const YorelStoreValue* known = nullptr;
    const YorelStoreValue* props = nullptr;
    for (const auto& [key, cell] : item.props)
    {
        const std::string_view k = key;
        if (k == name_key || k == appear_key)
        {
            // This applies to plain items too, as it runs before the artefact test below.
            if (cell.get_type() != SV_STR)
                return false;
        }
        else if (k == known_key)
            known = &cell;
        else if (k == props_key)
            props = &cell;
    }
    // A used-up pack slot keeps its flags until the slot is reused (its
    // table is cleared): it is no artefact, and no namer ever reads it.
    if (item.base_type == OBJ_UNASSIGNED || !is_random_artefact(item))
        return true;
    // Only these classes become artefacts; the namers assert it.
    if (item.base_type != OBJ_WEAPONS && item.base_type != OBJ_ARMOUR
        && item.base_type != OBJ_JEWELLERY && item.base_type != OBJ_BOOKS)
    {
        return false;
    }
    if (!is_artefact_vector(known, SV_BOOL))
        return false;
    // The value vector may be missing because the readers then fall back on the row or the roll,
    // but the knowledge vector has no fallback.
    return !props || is_artefact_vector(props, SV_SHORT);
}

// ---------------------------------------------------------------------------
// Fixed artefact states.

static bool has_fixed_artefact_state(int base_type, int special)
{
    // Limits the special to 181..191, which the two functions below turn into indices 0..10. The
    // numbers 185 and 190 are accepted, though which_fixed_artefact gives them no effect.
    return base_type == OBJ_WEAPONS && special >= SPWPN_START_FIXEDARTS && special <= 191;
}

int get_fixed_artefact_state(int base_type, int special)
{
    if (!has_fixed_artefact_state(base_type, special))
        return FIXED_ART_NONE;
    return you.fixed_artefact_states[special - SPWPN_START_FIXEDARTS];
}

void set_fixed_artefact_state(int base_type, int special, int state)
{
    if (!has_fixed_artefact_state(base_type, special))
        return;
    you.fixed_artefact_states[special - SPWPN_START_FIXEDARTS] = state;
}
