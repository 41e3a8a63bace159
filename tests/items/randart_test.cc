// Artefact properties and their storage: the predicates, reading with and
// without knowledge from each source, storing and learning, the shown
// properties of jewellery, and the fixed artefact states.
#include "items/randart.h"

#include <gtest/gtest.h>

#include "foundation/store.h"
#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "items/randart_roll.h"
#include "items/randart_unrand.h"
#include "player/player.h"
#include "test_items.h"

namespace
{
// A random artefact with stored values: the given (property, value) pairs.
item_record stored_artefact(item_class_type cls, int sub,
                            std::initializer_list<std::pair<artefact_prop_type, int>> props,
                            uint32_t flags = 0)
{
    // Passing ISFLAG_RANDOM_ARTEFACT to make_item matters: it yields the knowledge vector as well,
    // which setting the flag on a finished item does not. The extra flags are joined to it, so the
    // result is a random artefact in every case.
    item_record item = make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT | flags);
    // The value vector has to exist before the loop below, since artefact_set_property dies
    // without it. The last argument picks the element type: false gives shorts, true gives bools.
    make_artefact_vector(item, RANDART_PROPS_KEY, false);
    for (const auto& [prop, value] : props)
        artefact_set_property(item, prop, value);
    return item;
}

// Writes the mark straight into the knowledge vector, without artefact_learn_property, so the
// reading tests do not depend on the learning code. The item must already hold that vector.
void know(item_record& item, artefact_prop_type prop)
{
    item.props[KNOWN_PROPS_KEY].get_vector()[prop] = true;
}
} // namespace

TEST(ArtefactKinds, Predicates)
{
    // The expected columns are not exclusive: an unrandart answers yes to random and unrandom,
    // while a fixed artefact is neither. A weapon is fixed when its special is above 180 and it
    // lacks the artefact flags, so 180 fails, 184 and 5000 pass, and a seed such as 0xABCDEF is
    // not mistaken for one.
    const struct
    {
        const char* what;
        item_record item;
        bool random, unrandom, fixed, artefact;
    } cases[] = {
        {"plain sword", make_item(OBJ_WEAPONS, WPN_LONG_SWORD), false, false, false, false},
        {"random artefact", make_item(OBJ_ARMOUR, ARM_ROBE, ISFLAG_RANDOM_ARTEFACT), true, false,
         false, true},
        {"unrandart counts as random", make_item(OBJ_WEAPONS, 0, ISFLAG_UNRANDOM_ARTEFACT), true,
         true, false, true},
        {"fixed artefact", make_item(OBJ_WEAPONS, WPN_MACE, 0, 184), false, false, true, true},
        {"no upper bound on the special", make_item(OBJ_WEAPONS, WPN_MACE, 0, 5000), false, false,
         true, true},
        {"special 180 is an ego", make_item(OBJ_WEAPONS, WPN_MACE, 0, 180), false, false, false,
         false},
        {"random artefact whose seed passes 180",
         make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_RANDOM_ARTEFACT, 0xABCDEF), true, false, false,
         true},
        {"non-weapons are never fixed", make_item(OBJ_ARMOUR, ARM_ROBE, 0, 184), false, false,
         false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(is_random_artefact(c.item), c.random);
        EXPECT_EQ(is_unrandom_artefact(c.item), c.unrandom);
        EXPECT_EQ(is_fixed_artefact(c.item), c.fixed);
        EXPECT_EQ(is_artefact(c.item), c.artefact);
    }

    // The wield effects of the fixed artefacts: 185 and 190 have none, and
    // 189 and 191 trade places.
    const struct
    {
        int special;
        int effect;
    } effects[] = {{181, 1}, {182, 2},  {184, 4}, {185, 0}, {186, 6},
                   {188, 8}, {189, 10}, {190, 0}, {191, 9}, {192, 0}};
    // The plain rows give the special less 180, so 186 gives 6. For the swapped pair, 189 gives 10
    // where the subtraction would give 9, and 191 gives 9 instead of 11. 192 has no effect either.
    for (const auto& e : effects)
        EXPECT_EQ(e.effect, which_fixed_artefact(make_item(OBJ_WEAPONS, WPN_MACE, 0, e.special)))
            << e.special;
    // On a random artefact the special is a seed, so 182 must not be read as the fixed artefact
    // whose effect is 2.
    EXPECT_EQ(0,
              which_fixed_artefact(make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_RANDOM_ARTEFACT, 182)));

    // Being an artefact is not enough to be a known one: the same item fails first and passes once
    // its type is known.
    item_record known = make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_RANDOM_ARTEFACT);
    EXPECT_FALSE(is_known_artefact(known));
    known.flags |= ISFLAG_TYPE_KNOWN;
    EXPECT_TRUE(is_known_artefact(known));
    // The seed is the low 24 bits of the special: 0x7F123456 loses its top byte 0x7F and leaves
    // 0x123456.
    EXPECT_EQ(artefact_seed(make_item(OBJ_WEAPONS, 0, 0, 0x7F123456)), 0x123456u);
}

TEST(ArtefactProperties, VectorsHaveTheirFixedShape)
{
    item_record item = make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_RANDOM_ARTEFACT);
    make_artefact_vector(item, RANDART_PROPS_KEY, false);
    // Only the value vector was made above; the knowledge vector came with the item from
    // make_item, and both must have the same shape.
    for (const char* key : {RANDART_PROPS_KEY, KNOWN_PROPS_KEY})
    {
        const StoreVector& vec = item.props[key].get_vector();
        EXPECT_EQ(vec.size(), RA_PROPERTIES) << key;
        // With the maximum equal to the size, the vector is full from the start and cannot grow
        // past one slot for each property.
        EXPECT_EQ(vec.get_max_size(), RA_PROPERTIES) << key;
        EXPECT_EQ(vec.get_default_flags(), 0) << key;
    }
    EXPECT_EQ(item.props[RANDART_PROPS_KEY].get_vector().get_type(), SV_SHORT);
    EXPECT_EQ(item.props[KNOWN_PROPS_KEY].get_vector().get_type(), SV_BOOL);
    EXPECT_TRUE(artefact_storage_is_sound(item));
}

TEST(ArtefactProperties, ReadsWithAndWithoutKnowledge)
{
    // One property is known and one is not, and the unknown one is negative, so a lost sign or a
    // mixed-up index would show.
    item_record item = stored_artefact(OBJ_ARMOUR, ARM_CLOAK, {{RAP_FIRE, 2}, {RAP_STEALTH, -30}});
    know(item, RAP_FIRE);

    artefact_properties_t values;
    artefact_known_props_t known;
    artefact_properties_with_known(item, values, known);
    EXPECT_EQ(values[RAP_FIRE], 2);
    EXPECT_EQ(values[RAP_STEALTH], -30);
    EXPECT_TRUE(known[RAP_FIRE]);
    EXPECT_FALSE(known[RAP_STEALTH]);
    // Two values were stored and the remaining slots hold zero, so the count is of nonzero values,
    // known or not.
    EXPECT_EQ(count_artefact_properties(values), 2);

    bool k = false;
    EXPECT_EQ(artefact_property_with_known(item, RAP_STEALTH, k), -30);
    EXPECT_FALSE(k);
    EXPECT_EQ(artefact_property(item, RAP_STEALTH), -30);
    // An unknown property reads as 0 here, the same answer as for a property the item lacks. A
    // caller that must tell the two apart needs artefact_property_with_known.
    EXPECT_EQ(artefact_known_property(item, RAP_STEALTH), 0);
    EXPECT_EQ(artefact_known_property(item, RAP_FIRE), 2);

    // Every property counts as known once the properties are identified,
    // whatever the vector says.
    item.flags |= ISFLAG_PROPERTIES_KNOWN;
    EXPECT_EQ(artefact_known_property(item, RAP_STEALTH), -30);
}

TEST(ArtefactProperties, UnstoredValuesComeFromTheRowOrTheSeed)
{
    // An unrandart without a vector reads its row.
    item_record bloodbane = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_UNRANDOM_ARTEFACT);
    // Besides its kind, the plusses and colour are what the test gives this item to be told from
    // other unrandarts by, so they are set before the first read.
    bloodbane.plus = 7;
    bloodbane.plus2 = 8;
    bloodbane.colour = DARKGREY;
    EXPECT_EQ(artefact_property(bloodbane, RAP_BRAND), SPWPN_VORPAL);
    EXPECT_EQ(artefact_property(bloodbane, RAP_STEALTH), -20);

    // A random artefact without one rolls from its seed: the same values on
    // every read, and the game's sequence is left alone.
    item_record ring = make_item(OBJ_JEWELLERY, RING_REGENERATION, ISFLAG_RANDOM_ARTEFACT, 4242);
    artefact_properties_t rolled;
    generate_artefact_properties(ring, rolled);
    // The first draw after seeding with 99 is noted, then the generator is seeded again and the
    // reads are made. If a read drew from or reseeded the game's generator, the draw after them
    // would no longer match.
    seed_random(99);
    const uint32_t expected = random_u32();
    seed_random(99);
    artefact_properties_t first, second;
    artefact_properties(ring, first);
    artefact_properties(ring, second);
    EXPECT_EQ(random_u32(), expected);
    for (int i = 0; i < RA_PROPERTIES; ++i)
    {
        EXPECT_EQ(first[i], rolled[i]) << i;
        EXPECT_EQ(second[i], rolled[i]) << i;
    }
}

TEST(ArtefactProperties, LearningMarksOneProperty)
{
    item_record item = stored_artefact(OBJ_WEAPONS, WPN_MACE, {{RAP_AC, 3}});
    artefact_learn_property(item, RAP_AC);
    EXPECT_TRUE(item.props[KNOWN_PROPS_KEY].get_vector()[RAP_AC].get_bool());
    // A second property is checked because learning must set one slot, not the whole vector.
    EXPECT_FALSE(item.props[KNOWN_PROPS_KEY].get_vector()[RAP_EVASION].get_bool());

    // With every property known the vector stays as it was.
    item_record all = stored_artefact(OBJ_WEAPONS, WPN_MACE, {}, ISFLAG_PROPERTIES_KNOWN);
    artefact_learn_property(all, RAP_EVASION);
    EXPECT_FALSE(all.props[KNOWN_PROPS_KEY].get_vector()[RAP_EVASION].get_bool());
}

TEST(ArtefactProperties, ShownPropertiesFoldInTheJewellerysOwnEffect)
{
    // Some effects, such as magical power and rage, are added without force, while protection
    // appears only with it. The known column follows the item's kind: the same 9 is unknown
    // without ISFLAG_TYPE_KNOWN and known with it. With all properties known, even a value of 0
    // counts as known.
    const struct
    {
        const char* what;
        int sub, plus;
        uint32_t flags;
        bool force;
        artefact_prop_type prop;
        int value;
        bool known;
    } cases[] = {
        {"hidden effect, unknown kind", RING_MAGICAL_POWER, 0, 0, false, RAP_MAGICAL_POWER, 9,
         false},
        {"hidden effect, known kind", RING_MAGICAL_POWER, 0, ISFLAG_TYPE_KNOWN, false,
         RAP_MAGICAL_POWER, 9, true},
        {"all known and not forced: nothing added", RING_MAGICAL_POWER, 0, ISFLAG_PROPERTIES_KNOWN,
         false, RAP_MAGICAL_POWER, 0, true},
        {"rage", AMU_RAGE, 0, ISFLAG_TYPE_KNOWN, false, RAP_BERSERK, 1, true},
        {"worn effects need force", RING_PROTECTION, 4, ISFLAG_TYPE_KNOWN, false, RAP_AC, 0, false},
        {"forced protection", RING_PROTECTION, 4, ISFLAG_TYPE_KNOWN, true, RAP_AC, 4, true},
        {"forced protection of +0 adds nothing", RING_PROTECTION, 0, ISFLAG_TYPE_KNOWN, true,
         RAP_AC, 0, false},
        {"ring of ice", RING_ICE, 0, ISFLAG_TYPE_KNOWN, true, RAP_FIRE, -1, true},
        {"inaccuracy", AMU_INACCURACY, 0, 0, true, RAP_ACCURACY, -5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // No properties are stored, so a nonzero value in the result can come only from the ring's
        // or amulet's own effect.
        item_record ring = stored_artefact(OBJ_JEWELLERY, c.sub, {}, c.flags);
        ring.plus = static_cast<int16_t>(c.plus);
        artefact_properties_t values;
        artefact_known_props_t known;
        artefact_shown_properties(ring, values, known, c.force);
        EXPECT_EQ(values[c.prop], c.value);
        EXPECT_EQ(known[c.prop], c.known);
    }

    // A book shows nothing at all: the arrays are not even filled.
    item_record book = stored_artefact(OBJ_BOOKS, BOOK_RANDART_THEME, {});
    // 77 is a marker: had the call filled the array, even with zeros, it would be gone. Force is
    // on, so the book is refused for its class and not for want of force.
    artefact_properties_t values(77);
    artefact_known_props_t known(false);
    artefact_shown_properties(book, values, known, true);
    EXPECT_EQ(values[RAP_AC], 77);
}

// EXPECT_DEATH runs its statement in a child process and matches the pattern against the error
// output. The patterns quote the failed expression, so rewording a check or its spacing breaks
// them, and the parentheses are escaped because the pattern is a regular expression.
TEST(ArtefactPropertiesDeathTest, MisuseFailsWithItsExpression)
{
    item_record unrandart = make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_UNRANDOM_ARTEFACT);
    EXPECT_DEATH(artefact_set_property(unrandart, RAP_AC, 1), "!is_unrandom_artefact \\( item \\)");
    item_record plain = make_item(OBJ_WEAPONS, WPN_MACE);
    EXPECT_DEATH(artefact_property(plain, RAP_AC), "is_random_artefact\\( item \\)");
    // Adding the flag to a copy of a plain item leaves it without a knowledge vector, and a read
    // needs that one first.
    item_record bare = plain;
    bare.flags |= ISFLAG_RANDOM_ARTEFACT;
    EXPECT_DEATH(artefact_property(bare, RAP_AC), "item.props.exists\\( KNOWN_PROPS_KEY \\)");
    // The opposite case: the knowledge vector is there, but there is no value vector to write
    // into.
    item_record no_values = make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_RANDOM_ARTEFACT);
    EXPECT_DEATH(artefact_set_property(no_values, RAP_AC, 1),
                 "item.props.exists\\( RANDART_PROPS_KEY \\)");
    item_record item = stored_artefact(OBJ_WEAPONS, WPN_MACE, {});
    // The storage is sound here, so the failure comes from the index 31 alone, which lies past the
    // last property.
    EXPECT_DEATH(artefact_property(item, static_cast<artefact_prop_type>(31)), "index < SIZE");
    item.props.erase(KNOWN_PROPS_KEY);
    // The new vector is empty, so the key exists and the type is right, but the size is 0 instead
    // of RA_PROPERTIES.
    item.props[KNOWN_PROPS_KEY].new_vector(SV_BOOL);
    EXPECT_DEATH(artefact_property(item, RAP_AC), "known_vec.size\\(\\) == RA_PROPERTIES");
}

TEST(ArtefactStorage, ShapesTheReadersRely)
{
    const item_record good = stored_artefact(OBJ_WEAPONS, WPN_MACE, {{RAP_AC, 1}});
    EXPECT_TRUE(artefact_storage_is_sound(good));
    // A random artefact whose values are rolled keeps no value vector.
    EXPECT_TRUE(artefact_storage_is_sound(make_item(OBJ_WEAPONS, 0, ISFLAG_RANDOM_ARTEFACT)));
    // An item that is no artefact needs neither vector.
    EXPECT_TRUE(artefact_storage_is_sound(make_item(OBJ_POTIONS, 0)));

    const struct
    {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Each one spoils
        // a single aspect of a sound item, so a row that passes as sound points at one missing
        // check.
        void (*damage)(item_record&);
    } cases[] = {
        {"no knowledge vector", [](item_record& i) { i.props.erase(KNOWN_PROPS_KEY); }},
        {"knowledge is no vector",
         [](item_record& i)
         {
             i.props.erase(KNOWN_PROPS_KEY);
             // The key is present again with a bool in it, so a check for existence alone would be
             // fooled.
             i.props[KNOWN_PROPS_KEY] = true;
         }},
        {"knowledge of shorts",
         [](item_record& i)
         {
             // Size and maximum are right here, and only the element type is wrong.
             i.props.erase(KNOWN_PROPS_KEY);
             make_artefact_vector(i, KNOWN_PROPS_KEY, false);
         }},
        {"values of bools",
         [](item_record& i)
         {
             i.props.erase(RANDART_PROPS_KEY);
             make_artefact_vector(i, RANDART_PROPS_KEY, true);
         }},
        {"values too short",
         [](item_record& i)
         {
             i.props.erase(RANDART_PROPS_KEY);
             StoreVector& v = i.props[RANDART_PROPS_KEY].new_vector(SV_SHORT);
             v.push_back(YorelStoreValue(static_cast<int16_t>(1)));
         }},
        {"values without their maximum size",
         [](item_record& i)
         {
             i.props.erase(RANDART_PROPS_KEY);
             StoreVector& v = i.props[RANDART_PROPS_KEY].new_vector(SV_SHORT);
             v.resize(RA_PROPERTIES);
             // Type, length and contents are made right, which leaves the missing maximum as the
             // only difference from a sound vector.
             for (int n = 0; n < RA_PROPERTIES; ++n)
                 v[n] = static_cast<int16_t>(0);
         }},
        {"a name that is no text",
         [](item_record& i) { i.props[RANDART_NAME_KEY] = static_cast<int16_t>(3); }},
        {"a random artefact potion", [](item_record& i) { i.base_type = OBJ_POTIONS; }},
        {"an appearance that is no text",
         [](item_record& i) { i.props[RANDART_APPEAR_KEY] = true; }},
    };
    for (const auto& c : cases)
    {
        // Each row damages its own copy, so no damage carries over to the next row.
        item_record item = good;
        c.damage(item);
        EXPECT_FALSE(artefact_storage_is_sound(item)) << c.what;
    }
}

TEST(FixedArtefactStates, KeptForTheRandomOnesOnly)
{
    set_fixed_artefact_state(OBJ_WEAPONS, 181, FIXED_ART_EXISTS);
    set_fixed_artefact_state(OBJ_WEAPONS, 191, FIXED_ART_LOST);
    // Setting a state for 192, or for a class other than weapons, is dropped quietly: the call
    // does not fail, and a later read gives FIXED_ART_NONE.
    set_fixed_artefact_state(OBJ_WEAPONS, 192, FIXED_ART_EXISTS);
    set_fixed_artefact_state(OBJ_ARMOUR, 182, FIXED_ART_EXISTS);
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 181), FIXED_ART_EXISTS);
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 191), FIXED_ART_LOST);
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 192), FIXED_ART_NONE);
    // The armour call used 182, so this shows that it did not land in the weapon's slot.
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 182), FIXED_ART_NONE);
    EXPECT_EQ(get_fixed_artefact_state(OBJ_ARMOUR, 181), FIXED_ART_NONE);
    // Counting from 181 as slot 0, 192 would fall in slot 11. Looking at the array itself shows
    // that the setter wrote nothing there, which the getter's answer alone could hide.
    EXPECT_EQ(you.fixed_artefact_states[11], 0);
}
