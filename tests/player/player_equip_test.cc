// What the player wears and whether it counts: usable slots by form and
// body, counts of kinds and egos, artefact totals, amulet effects, flight,
// warding, slaying, and the defences worked out by hand for several bodies.
#include "player/player_equip.h"

#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "foundation/store.h"
#include "item_rules/wear.h"
#include "items/randart.h"
#include "player/transform.h"
#include "player_fixture.h"

namespace
{

// A random artefact whose stored properties are the given (property, value)
// pairs.
item_record randart(item_class_type cls, int sub, std::initializer_list<std::pair<int, int>> props,
                    uint32_t flags = 0)
{
    item_record item = make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT | flags);
    // The vector of properties has to exist before values are written to it. Properties that are
    // not listed read as 0, which ArtefactPropertyTotals relies on when it asks for magical power.
    make_artefact_vector(item, RANDART_PROPS_KEY, false);
    // Taken by reference, so the loop writes into the item itself. With a copy the returned item
    // would have no properties.
    StoreVector& values = item.props[RANDART_PROPS_KEY].get_vector();
    for (const auto& [prop, value] : props)
        values[prop] = static_cast<int16_t>(value);
    return item;
}

// Adds nothing to the player fixture but a suite name of its own and a base for PlayerDefenceTest.
class PlayerEquipTest : public PlayerQueryTest
{
};

TEST_F(PlayerEquipTest, SlotsUsableByForm)
{
    // Slots weapon, cloak, helmet, gloves, boots, shield, body armour, left
    // ring, right ring, amulet.
    const char* const usable[8] = {
        "1111111111", // none
        "0000000111", // spider
        "0110101111", // blade hands
        "1110000111", // statue
        "0100000111", // ice beast
        "0000000111", // dragon
        "1111111111", // lich
        "0000000001", // bat
    };
    // The table is indexed by the numbers of the forms and slots, so reordering either enum shifts
    // what a digit means. Blade hands read 0110101111: weapon, gloves and shield are out of use,
    // while cloak, helmet, boots, body armour and jewellery stay.
    for (int form = TRAN_NONE; form <= TRAN_BAT; ++form)
    {
        set_form(form);
        for (int slot = EQ_WEAPON; slot < NUM_EQUIP; ++slot)
            EXPECT_EQ(usable[form][slot] == '1', equipment_slot_usable(slot, false))
                << "form " << form << " slot " << slot;
        // The staff slot has no column of its own because a staff is held in the weapon slot and
        // shares its answer in each form.
        EXPECT_EQ(usable[form][EQ_WEAPON] == '1', equipment_slot_usable(EQ_HELD_STAFF, false));
        // The combined ring slots are ways of counting, not places on the body, so they follow the
        // left ring.
        for (const int rings : {EQ_BOTH_RINGS, EQ_BOTH_RINGS_PLUS, EQ_BOTH_RINGS_PLUS2})
            EXPECT_EQ(usable[form][EQ_LEFT_RING] == '1', equipment_slot_usable(rings, false));
        // Neither all the armour together nor -1 names a single slot that a form could close, so
        // both are usable in each of the eight forms.
        EXPECT_TRUE(equipment_slot_usable(EQ_EVERY_ARMOUR, false));
        EXPECT_TRUE(equipment_slot_usable(-1, true));
    }
}

TEST_F(PlayerEquipTest, SlotsTheBodyRefuses)
{
    struct
    {
        species_type species;
        int mutation;
        dungeon_feature_type underfoot;
        int slot;
        // The answer expected when the body is taken into account. Without the body the slot is
        // usable in all of these cases.
        bool with_body;
    } cases[] = {
        {SP_TROLL, -1, DNGN_FLOOR, EQ_GLOVES, false},
        {SP_GHOUL, -1, DNGN_FLOOR, EQ_GLOVES, true},
        {SP_HUMAN, MUT_CLAWS, DNGN_FLOOR, EQ_GLOVES, false},
        {SP_HUMAN, MUT_HOOVES, DNGN_FLOOR, EQ_BOOTS, false},
        {SP_HUMAN, MUT_TALONS, DNGN_FLOOR, EQ_BOOTS, false},
        {SP_MERFOLK, -1, DNGN_SHALLOW_WATER, EQ_BOOTS, false},
        {SP_MERFOLK, -1, DNGN_FLOOR, EQ_BOOTS, true},
        {SP_HUMAN, -1, DNGN_SHALLOW_WATER, EQ_BOOTS, true},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        // Clears the mutation of the case before; otherwise the claws case would still be in force
        // when the boots are tried.
        you.mutations.init(0);
        if (c.mutation >= 0)
            you.mutations[c.mutation] = 3;
        // The ground under the player matters for a merfolk's boots: refused in shallow water,
        // allowed on the floor. The human in the same water keeps them, so it is not the water
        // alone.
        grd(you.pos()) = c.underfoot;
        EXPECT_EQ(c.with_body, equipment_slot_usable(c.slot, true)) << c.species << " " << c.slot;
        // The same slot with the second argument false. In the player's own form all these slots
        // are open, so the refusal above comes from species, mutation or water.
        EXPECT_TRUE(equipment_slot_usable(c.slot, false)) << c.species << " " << c.slot;
    }
}

TEST_F(PlayerEquipTest, ItemsUsableInForm)
{
    // The answer for an item can differ from that for its slot. Spider form closes the helmet
    // slot, yet a cap or wizard hat passes here while a hard helmet does not. A potion passes in
    // bat form, as it is not worn at all.
    struct
    {
        species_type species;
        int form;
        item_class_type cls;
        int sub;
        bool usable;
    } cases[] = {
        {SP_HUMAN, TRAN_BAT, OBJ_JEWELLERY, RING_PROTECTION, false},
        {SP_HUMAN, TRAN_BAT, OBJ_JEWELLERY, AMU_RAGE, true},
        {SP_HUMAN, TRAN_BAT, OBJ_WEAPONS, WPN_DAGGER, false},
        {SP_HUMAN, TRAN_BAT, OBJ_POTIONS, POT_HEALING, true},
        {SP_HUMAN, TRAN_STATUE, OBJ_ARMOUR, ARM_HELMET, true},
        {SP_HUMAN, TRAN_STATUE, OBJ_ARMOUR, ARM_CLOAK, true},
        {SP_HUMAN, TRAN_STATUE, OBJ_ARMOUR, ARM_PLATE_MAIL, false},
        {SP_HUMAN, TRAN_STATUE, OBJ_WEAPONS, WPN_DAGGER, true},
        {SP_HUMAN, TRAN_SPIDER, OBJ_ARMOUR, ARM_CAP, true},
        {SP_HUMAN, TRAN_SPIDER, OBJ_ARMOUR, ARM_WIZARD_HAT, true},
        {SP_HUMAN, TRAN_SPIDER, OBJ_ARMOUR, ARM_HELMET, false},
        {SP_HUMAN, TRAN_ICE_BEAST, OBJ_ARMOUR, ARM_CAP, true},
        {SP_HUMAN, TRAN_ICE_BEAST, OBJ_ARMOUR, ARM_CLOAK, true},
        {SP_HUMAN, TRAN_ICE_BEAST, OBJ_ARMOUR, ARM_BOOTS, false},
        {SP_HUMAN, TRAN_DRAGON, OBJ_ARMOUR, ARM_CAP, false},
        {SP_HUMAN, TRAN_BLADE_HANDS, OBJ_ARMOUR, ARM_GLOVES, false},
        {SP_HUMAN, TRAN_BLADE_HANDS, OBJ_ARMOUR, ARM_PLATE_MAIL, true},
        {SP_HUMAN, TRAN_LICH, OBJ_ARMOUR, ARM_PLATE_MAIL, true},
        {SP_NAGA, TRAN_NONE, OBJ_ARMOUR, ARM_NAGA_BARDING, true},
        {SP_NAGA, TRAN_NONE, OBJ_ARMOUR, ARM_CENTAUR_BARDING, false},
        {SP_HUMAN, TRAN_NONE, OBJ_ARMOUR, ARM_NAGA_BARDING, false},
        {SP_CENTAUR, TRAN_NONE, OBJ_ARMOUR, ARM_CENTAUR_BARDING, true},
        {SP_NAGA, TRAN_SPIDER, OBJ_ARMOUR, ARM_NAGA_BARDING, false},
        // Body armour must fit the torso.
        {SP_OGRE, TRAN_NONE, OBJ_ARMOUR, ARM_PLATE_MAIL, false},
        {SP_OGRE, TRAN_NONE, OBJ_ARMOUR, ARM_ROBE, true},
        {SP_HUMAN, TRAN_NONE, OBJ_ARMOUR, ARM_PLATE_MAIL, true},
        {SP_SPRIGGAN, TRAN_NONE, OBJ_ARMOUR, ARM_PLATE_MAIL, false},
        // A troll's claws keep gloves off even when they would fit.
        {SP_TROLL, TRAN_NONE, OBJ_ARMOUR, ARM_GLOVES, false},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        // Species and form are both assigned for each case, so neither is left over from the row
        // above.
        set_form(c.form);
        EXPECT_EQ(c.usable, item_usable_in_form(make_item(c.cls, c.sub)))
            << c.species << " form " << c.form << " item " << c.cls << "/" << c.sub;
    }

    // The slot counts only with an item that counts in it.
    set_form(TRAN_BAT);
    you.species = SP_HUMAN;
    // An empty slot is not effective, and the query copes with it without an item to look at.
    EXPECT_FALSE(equipped_item_effective(EQ_LEFT_RING));
    wear_ring(EQ_LEFT_RING, RING_PROTECTION, 2);
    wear(EQ_AMULET, make_item(OBJ_JEWELLERY, AMU_RAGE), 9);
    // The ring is still in its slot, but bat form stops it from counting. The amulet shows that
    // worn jewellery as such is not the reason.
    EXPECT_FALSE(equipped_item_effective(EQ_LEFT_RING));
    EXPECT_TRUE(equipped_item_effective(EQ_AMULET));
}

TEST_F(PlayerEquipTest, CountingWornKinds)
{
    // The two rings differ in enchantment so that sums can be told from counts: 3 + 2 = 5 for the
    // first value and 0 + 1 = 1 for the second.
    wear_ring(EQ_LEFT_RING, RING_PROTECTION, 3);
    wear_ring(EQ_RIGHT_RING, RING_PROTECTION, 2, 1);
    EXPECT_EQ(2, player_equip_count(EQ_BOTH_RINGS, RING_PROTECTION, true));
    // Neither ring's kind is known yet, and with the last argument false unknown kinds are left
    // out of a count.
    EXPECT_EQ(0, player_equip_count(EQ_BOTH_RINGS, RING_PROTECTION, false));
    EXPECT_EQ(0, player_equip_count(EQ_BOTH_RINGS, RING_EVASION, true));
    // Enchantments are summed whether known or not.
    EXPECT_EQ(5, player_equip_count(EQ_BOTH_RINGS_PLUS, RING_PROTECTION, false));
    EXPECT_EQ(1, player_equip_count(EQ_BOTH_RINGS_PLUS2, RING_PROTECTION, false));
    EXPECT_EQ(1, player_equip_count(EQ_LEFT_RING, RING_PROTECTION, true));
    // Knowledge belongs to the kind and not to the single ring, so learning it once makes both
    // rings count.
    set_type_id_state(OBJ_JEWELLERY, RING_PROTECTION, IDSTATE_KNOWN);
    EXPECT_EQ(2, player_equip_count(EQ_BOTH_RINGS, RING_PROTECTION, false));
    EXPECT_EQ(0, player_equip_count(EQ_EVERY_ARMOUR, RING_PROTECTION, true));

    // In bat form the rings stop counting; the amulet keeps counting.
    wear(EQ_AMULET, make_item(OBJ_JEWELLERY, AMU_CLARITY), 9);
    set_form(TRAN_BAT);
    // Melded rings vanish from the count and from the enchantment sum alike, even with unknown
    // kinds included.
    EXPECT_EQ(0, player_equip_count(EQ_BOTH_RINGS, RING_PROTECTION, true));
    EXPECT_EQ(0, player_equip_count(EQ_BOTH_RINGS_PLUS, RING_PROTECTION, true));
    EXPECT_EQ(1, player_equip_count(EQ_AMULET, AMU_CLARITY, true));
    set_form(TRAN_NONE);

    // A wielded weapon counts whatever is known; a staff only as known.
    wear(EQ_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER), 0);
    EXPECT_EQ(1, player_equip_count(EQ_WEAPON, WPN_DAGGER, false));
    // The dagger is no staff, so the staff slot finds nothing, though it looks at the same wielded
    // item.
    EXPECT_EQ(0, player_equip_count(EQ_HELD_STAFF, WPN_DAGGER, true));
    wear(EQ_WEAPON, make_item(OBJ_STAVES, 3), 0);
    // The mirror image of the dagger: a staff in hand is not found under the weapon slot. Asking
    // for sub type 3 there would otherwise mix up a staff and a weapon with the same number.
    EXPECT_EQ(0, player_equip_count(EQ_WEAPON, 3, true));
    EXPECT_EQ(1, player_equip_count(EQ_HELD_STAFF, 3, true));
    EXPECT_EQ(0, player_equip_count(EQ_HELD_STAFF, 3, false));
    set_type_id_state(OBJ_STAVES, 3, IDSTATE_KNOWN);
    EXPECT_EQ(1, player_equip_count(EQ_HELD_STAFF, 3, false));
}

TEST_F(PlayerEquipTest, CountingEgos)
{
    // wear_armour returns a reference to the worn item, so the ego can be set after the piece is
    // put on.
    wear_armour(EQ_CLOAK, ARM_CLOAK).special = SPARM_FIRE_RESISTANCE;
    wear_armour(EQ_BOOTS, ARM_BOOTS).special = SPARM_FIRE_RESISTANCE;
    wear_armour(EQ_BODY_ARMOUR, ARM_ROBE).special = SPARM_COLD_RESISTANCE;
    EXPECT_EQ(2, player_equip_ego_count(EQ_EVERY_ARMOUR, SPARM_FIRE_RESISTANCE));
    EXPECT_EQ(1, player_equip_ego_count(EQ_BOOTS, SPARM_FIRE_RESISTANCE));
    EXPECT_EQ(0, player_equip_ego_count(EQ_BODY_ARMOUR, SPARM_FIRE_RESISTANCE));
    EXPECT_EQ(1, player_equip_ego_count(EQ_BODY_ARMOUR, SPARM_COLD_RESISTANCE));
    // A ring slot has no armour ego, so the answer is 0 rather than a failure.
    EXPECT_EQ(0, player_equip_ego_count(EQ_LEFT_RING, SPARM_FIRE_RESISTANCE));
    // An ice beast keeps only its cloak; usability does not matter for the
    // plain armour count.
    set_form(TRAN_ICE_BEAST);
    EXPECT_EQ(1, player_equip_ego_count(EQ_EVERY_ARMOUR, SPARM_FIRE_RESISTANCE));
    EXPECT_EQ(0, player_equip_ego_count(EQ_BOOTS, SPARM_FIRE_RESISTANCE));
    // Unlike the count above, which drops the melded boots and finds 1, this one takes the cloak
    // and boots together whatever the form. Choose between the two by whether melded armour should
    // matter.
    EXPECT_EQ(2, player_armour_ego_count(SPARM_FIRE_RESISTANCE));
    set_form(TRAN_NONE);

    // A random artefact carries no armour ego.
    wear(EQ_HELMET, randart(OBJ_ARMOUR, ARM_HELMET, {}), 2).special = SPARM_FIRE_RESISTANCE;
    EXPECT_EQ(2, player_armour_ego_count(SPARM_FIRE_RESISTANCE));

    // The brand is set on a local item before it is wielded, so it is in place when wear takes the
    // item.
    item_record dagger = make_item(OBJ_WEAPONS, WPN_DAGGER);
    dagger.special = SPWPN_VENOM;
    wear(EQ_WEAPON, dagger, 0);
    EXPECT_EQ(1, player_equip_ego_count(EQ_WEAPON, SPWPN_VENOM));
    // The Staff of Duvadi counts as a weapon of protection for the player.
    wear(EQ_WEAPON, make_item(OBJ_WEAPONS, WPN_MACE, 0, 189), 0);
    // The item's special value is 189, and the query answers with protection, not venom. A brand
    // must therefore be asked for through this function, since comparing the stored number with
    // the brand would miss it.
    EXPECT_EQ(1, player_equip_ego_count(EQ_WEAPON, SPWPN_PROTECTION));
    EXPECT_EQ(0, player_equip_ego_count(EQ_WEAPON, SPWPN_VENOM));
    wear(EQ_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER, 0, 190), 0);
    // A value of 190 on a plain dagger is likewise reported as a brand, here vampiricism.
    EXPECT_EQ(1, player_equip_ego_count(EQ_WEAPON, SPWPN_VAMPIRICISM));
}

TEST_F(PlayerEquipTest, ArtefactPropertyTotals)
{
    // The amulet gives 3 and the ring -1, so the total of 2 shows that negative values are added
    // and not dropped.
    wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_AC, 3}, {RAP_EVASION, 2}}), 9);
    wear(EQ_LEFT_RING, randart(OBJ_JEWELLERY, RING_PROTECTION, {{RAP_AC, -1}}), 7);
    EXPECT_EQ(2, equipment_property_total(RAP_AC, true));
    EXPECT_EQ(0, equipment_property_total(RAP_AC, false));
    // Makes the properties of pack item 9, the amulet, known. The ring's stay unknown, so the
    // total of known properties is 3 and not 2.
    you.inv[9].flags |= ISFLAG_PROPERTIES_KNOWN;
    EXPECT_EQ(3, equipment_property_total(RAP_AC, false));
    EXPECT_EQ(2, equipment_property_total(RAP_EVASION, true));
    EXPECT_EQ(0, equipment_property_total(RAP_MAGICAL_POWER, true));

    // Without the ring's -1 the total rises to 3: melding removes drawbacks as well as benefits.
    set_form(TRAN_BAT); // the ring melds
    EXPECT_EQ(3, equipment_property_total(RAP_AC, true));
    set_form(TRAN_NONE);

    // Only a weapon counts from the weapon slot.
    wear(EQ_WEAPON, randart(OBJ_JEWELLERY, RING_PROTECTION, {{RAP_AC, 5}}), 0);
    EXPECT_EQ(2, equipment_property_total(RAP_AC, true));
    wear(EQ_WEAPON, randart(OBJ_WEAPONS, WPN_DAGGER, {{RAP_AC, 5}}), 0);
    EXPECT_EQ(7, equipment_property_total(RAP_AC, true));
}

TEST_F(PlayerEquipTest, OtherEquipmentGrantingAProperty)
{
    // The queries below name the item to leave out by its pack place: 7 for the left ring, 8 for
    // the right ring, 9 for the amulet and 1 for the cloak.
    wear_ring(EQ_LEFT_RING, RING_LEVITATION);
    wear(EQ_AMULET, make_item(OBJ_JEWELLERY, AMU_RAGE), 9);
    wear(EQ_CLOAK, randart(OBJ_ARMOUR, ARM_CLOAK, {{RAP_INVISIBLE, 1}}), 1);
    wear_ring(EQ_RIGHT_RING, RING_TELEPORTATION);

    // Asked about item 8, the levitation ring in place 7 is another item and counts. Asked about
    // item 7 itself, nothing else grants levitation, so the answer is false.
    EXPECT_TRUE(other_equipment_grants_property(8, RAP_LEVITATE));
    EXPECT_FALSE(other_equipment_grants_property(7, RAP_LEVITATE));
    EXPECT_TRUE(other_equipment_grants_property(7, RAP_CAN_TELEPORT));
    EXPECT_FALSE(other_equipment_grants_property(8, RAP_CAN_TELEPORT));
    // The amulet grants berserking by its kind, while the cloak grants invisibility by a stored
    // artefact property. Both sources have to be looked at.
    EXPECT_TRUE(other_equipment_grants_property(7, RAP_BERSERK));
    EXPECT_FALSE(other_equipment_grants_property(9, RAP_BERSERK));
    EXPECT_TRUE(other_equipment_grants_property(7, RAP_INVISIBLE));
    EXPECT_FALSE(other_equipment_grants_property(1, RAP_INVISIBLE));
    EXPECT_FALSE(other_equipment_grants_property(7, RAP_MAPPING));
}

TEST_F(PlayerEquipTest, AmuletEffectsWithoutTheAmulet)
{
    // Nothing is worn in these cases, so an effect can come only from species, level, form or
    // mutation. The two Kenku rows mark the threshold: level 4 lacks controlled flight and level 5
    // has it.
    struct
    {
        species_type species;
        int level;
        int form;
        int mutation;
        int amulet;
        bool intrinsic;
    } cases[] = {
        {SP_HUMAN, 1, TRAN_NONE, -1, AMU_CLARITY, false},
        {SP_HUMAN, 1, TRAN_NONE, MUT_CLARITY, AMU_CLARITY, true},
        {SP_HUMAN, 1, TRAN_NONE, MUT_GOURMAND, AMU_THE_GOURMAND, true},
        {SP_RED_DRACONIAN, 1, TRAN_NONE, -1, AMU_CONTROLLED_FLIGHT, true},
        {SP_DRACONIAN, 1, TRAN_NONE, -1, AMU_CONTROLLED_FLIGHT, true},
        {SP_KENKU, 4, TRAN_NONE, -1, AMU_CONTROLLED_FLIGHT, false},
        {SP_KENKU, 5, TRAN_NONE, -1, AMU_CONTROLLED_FLIGHT, true},
        {SP_HUMAN, 1, TRAN_DRAGON, -1, AMU_CONTROLLED_FLIGHT, true},
        {SP_HUMAN, 1, TRAN_BAT, -1, AMU_CONTROLLED_FLIGHT, true},
        {SP_HUMAN, 1, TRAN_SPIDER, -1, AMU_CONTROLLED_FLIGHT, false},
        {SP_HUMAN, 1, TRAN_NONE, -1, AMU_WARDING, false},
        {SP_HUMAN, 1, TRAN_NONE, -1, AMU_RAGE, false},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        you.experience_level = c.level;
        set_form(c.form);
        // Cleared because the mutation column sets a single entry, and a leftover clarity would
        // still be there in the rows after it.
        you.mutations.init(0);
        if (c.mutation >= 0)
            you.mutations[c.mutation] = 1;
        EXPECT_EQ(c.intrinsic, player_has_intrinsic_amulet_effect(c.amulet))
            << c.species << " " << c.amulet;
        // With no amulet on, the wearing query must agree with the intrinsic one, so callers can
        // ask it alone for both sources.
        EXPECT_EQ(c.intrinsic, player_wearing_amulet(c.amulet, false));
    }
    // Back to a plain human, who has no controlled flight by nature, so the running duration is
    // what makes the next check true.
    set_form(TRAN_NONE);
    you.species = SP_HUMAN;
    you.duration[DUR_CONTROLLED_FLIGHT] = 5;
    EXPECT_TRUE(player_wearing_amulet(AMU_CONTROLLED_FLIGHT, false));
    // Ended by hand so that the checks after it do not run with controlled flight in force.
    you.duration[DUR_CONTROLLED_FLIGHT] = 0;

    // A cloak of preservation guards like the two amulets.
    wear_armour(EQ_CLOAK, ARM_CLOAK).special = SPARM_PRESERVATION;
    // One cloak stands in for two amulets. Both hold although unknown items are left out by the
    // false argument.
    EXPECT_TRUE(player_wearing_amulet(AMU_RESIST_CORROSION, false));
    EXPECT_TRUE(player_wearing_amulet(AMU_CONSERVATION, false));

    // A worn amulet counts once known, or with unknown items counted.
    wear(EQ_AMULET, make_item(OBJ_JEWELLERY, AMU_WARDING), 9);
    EXPECT_TRUE(player_wearing_amulet(AMU_WARDING, true));
    // The amulet's kind has not been identified, so it is passed over unless unknown items are
    // asked for.
    EXPECT_FALSE(player_wearing_amulet(AMU_WARDING, false));
    EXPECT_FALSE(player_wearing_amulet(AMU_RAGE, true));
}

TEST_F(PlayerEquipTest, KindsOfFlight)
{
    // Three answers that need not agree. A paralysed dragon still has the kind FL_FLY but is
    // neither airborne nor in controlled flight, so code that asks whether the player is off the
    // ground must use airborne and not the kind.
    struct
    {
        species_type species;
        int level;
        int form;
        int levitation;
        int controlled;
        bool paralysed;
        flight_type kind;
        bool airborne;
        bool controlled_flight;
    } cases[] = {
        {SP_HUMAN, 1, TRAN_NONE, 0, 0, false, FL_NONE, false, false},
        {SP_HUMAN, 1, TRAN_NONE, 10, 0, false, FL_LEVITATE, true, false},
        {SP_HUMAN, 1, TRAN_NONE, 10, 10, false, FL_FLY, true, true},
        // Controlled flight alone does not lift the player.
        {SP_HUMAN, 1, TRAN_NONE, 0, 10, false, FL_NONE, false, false},
        {SP_RED_DRACONIAN, 1, TRAN_NONE, 10, 0, false, FL_FLY, true, true},
        {SP_KENKU, 5, TRAN_NONE, 10, 0, false, FL_FLY, true, true},
        {SP_KENKU, 15, TRAN_NONE, 0, 0, false, FL_NONE, false, false},
        {SP_HUMAN, 1, TRAN_DRAGON, 0, 0, false, FL_FLY, true, true},
        {SP_HUMAN, 1, TRAN_BAT, 0, 0, false, FL_FLY, true, true},
        // A paralysed flyer still has wings but is not off the ground.
        {SP_HUMAN, 1, TRAN_DRAGON, 0, 0, true, FL_FLY, false, false},
        // A levitating player stays up even paralysed.
        {SP_HUMAN, 1, TRAN_NONE, 10, 0, true, FL_LEVITATE, true, false},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        you.experience_level = c.level;
        set_form(c.form);
        // All three durations are written for each case, zeros included, so nothing runs on from
        // the case before.
        you.duration[DUR_LEVITATION] = c.levitation;
        you.duration[DUR_CONTROLLED_FLIGHT] = c.controlled;
        you.duration[DUR_PARALYSIS] = c.paralysed ? 3 : 0;
        EXPECT_EQ(c.kind, you.flight_kind()) << c.species << " form " << c.form;
        EXPECT_EQ(c.airborne, you.airborne()) << c.species << " form " << c.form;
        EXPECT_EQ(c.controlled_flight, player_controlled_flight())
            << c.species << " form " << c.form;
    }
}

TEST_F(PlayerEquipTest, PermanentLevitationNeedsTheBoots)
{
    // Levitation is running but nothing worn keeps it up, so it does not count as permanent.
    you.duration[DUR_LEVITATION] = 2;
    EXPECT_FALSE(player_has_permanent_levitation());
    wear_armour(EQ_BOOTS, ARM_BOOTS).special = SPARM_LEVITATION;
    EXPECT_TRUE(player_has_permanent_levitation());
    // The duration has to be above 1 even with the boots on: 2 passes and 1 does not.
    you.duration[DUR_LEVITATION] = 1;
    EXPECT_FALSE(player_has_permanent_levitation());
    you.duration[DUR_LEVITATION] = 2;
    you.mutations[MUT_HOOVES] = 1; // the boots no longer count
    // Ice beast form closes the boots slot, so the boots are worn but no longer effective, and
    // levitation at 2 is not enough by itself.
    set_form(TRAN_ICE_BEAST);
    EXPECT_FALSE(player_has_permanent_levitation());
}

TEST_F(PlayerEquipTest, Warding)
{
    // The expected values fit 30 x piety / 160 cut to a whole number: 75 gives 14, 100 gives 18
    // and 160 gives 30. Below 75 there is nothing, above 160 it stays at 30, and penance takes it
    // all away.
    struct
    {
        int god;
        int piety;
        int penance;
        int warding;
    } cases[] = {
        {GOD_NO_GOD, 200, 0, 0},   {GOD_VIRUVOR, 74, 0, 0},   {GOD_VIRUVOR, 75, 0, 14},
        {GOD_VIRUVOR, 100, 0, 18}, {GOD_VIRUVOR, 160, 0, 30}, {GOD_VIRUVOR, 200, 0, 30},
        {GOD_VIRUVOR, 200, 3, 0},  {GOD_ZIN, 200, 0, 0},
    };
    for (const auto& c : cases)
    {
        you.religion = static_cast<god_type>(c.god);
        you.piety = c.piety;
        // Clears every god's penance, because a row sets just the entry of its own god.
        you.penance.init(0);
        // Having no god leaves no penance to set, so that case does not use the god as an index.
        if (c.god != GOD_NO_GOD)
            you.penance[c.god] = c.penance;
        EXPECT_EQ(c.warding, you.warding()) << c.god << " " << c.piety;
    }
    // The amulet wards whether known or not.
    wear(EQ_AMULET, make_item(OBJ_JEWELLERY, AMU_WARDING), 9);
    // The last case left the player with Zin, who gave 0, so the 30 comes from the amulet alone.
    EXPECT_EQ(30, you.warding());
}

TEST_F(PlayerEquipTest, SlayingBonus)
{
    // Argument 1 sums the first enchantments, 4 + 2, and argument 0 the second, 5 + 1. Both make
    // 6, so the artefact below is what tells the two apart.
    wear_ring(EQ_LEFT_RING, RING_SLAYING, 4, 5);
    wear_ring(EQ_RIGHT_RING, RING_SLAYING, 2, 1);
    EXPECT_EQ(6, player_slaying_bonus(1));
    EXPECT_EQ(6, player_slaying_bonus(0));
    // Argument 2 takes neither enchantment, so only the slaying duration can add to it.
    EXPECT_EQ(0, player_slaying_bonus(2));
    wear(EQ_WEAPON, randart(OBJ_WEAPONS, WPN_DAGGER, {{RAP_ACCURACY, 3}, {RAP_DAMAGE, -2}}), 0);
    // Accuracy 3 goes to argument 1, which gives 6 + 3 = 9, and damage -2 goes to argument 0,
    // which gives 6 - 2 = 4.
    EXPECT_EQ(9, player_slaying_bonus(1));
    EXPECT_EQ(4, player_slaying_bonus(0));
    you.duration[DUR_SLAYING] = 30; // 30 / 13: two more
    EXPECT_EQ(11, player_slaying_bonus(1));
    // With the rings and the artefact left out, the 2 from the duration stands alone.
    EXPECT_EQ(2, player_slaying_bonus(2));
    you.duration[DUR_SLAYING] = 500; // at most 6
    // 500 / 13 is 38, cut to 6, and added to the 4 from before it gives 10.
    EXPECT_EQ(10, player_slaying_bonus(0));
}

TEST_F(PlayerEquipTest, BodyArmourFittingTheSkill)
{
    // With no body armour on there is nothing to hamper the player, so the answer is true at any
    // skill.
    EXPECT_TRUE(body_armour_fits_skill(false));
    wear_armour(EQ_BODY_ARMOUR, ARM_PLATE_MAIL); // evasion penalty 6
    EXPECT_FALSE(body_armour_fits_skill(false));
    EXPECT_FALSE(body_armour_fits_skill(true));
    // The threshold for the plate is three times its penalty, 3 x 6 = 18: skill 17 fails and 18
    // passes.
    you.skills[SK_ARMOUR] = 17;
    EXPECT_FALSE(body_armour_fits_skill(true));
    you.skills[SK_ARMOUR] = 18;
    EXPECT_TRUE(body_armour_fits_skill(true));
    // With false the Armour skill is left out, so the plate fails even for a player skilled enough
    // to pass with true.
    EXPECT_FALSE(body_armour_fits_skill(false));
    EXPECT_TRUE(you.armour_fits_skill(1));
    // The skill does not help with false, so leather passes by being light enough in itself.
    wear_armour(EQ_BODY_ARMOUR, ARM_LEATHER_ARMOUR);
    EXPECT_TRUE(body_armour_fits_skill(false));
    // Armour melded by the form does not hamper.
    wear_armour(EQ_BODY_ARMOUR, ARM_PLATE_MAIL);
    // Statue form closes the body armour slot, and the plate that failed with false above now
    // passes.
    set_form(TRAN_STATUE);
    EXPECT_TRUE(body_armour_fits_skill(false));
}

// ---------------------------------------------------------------------------
// The defences, worked out by hand.

struct worn_piece
{
    equipment_type slot;
    int sub;
    int plus;
    // Added to the flags the piece already has; used to mark a piece as dwarven.
    uint32_t flags;
};

struct defence_case
{
    // Printed when a case fails, as the expected number alone would not tell which body was meant.
    const char* who;
    species_type species;
    int level;
    int form;
    std::vector<worn_piece> worn;
    // Pairs of an index and a value, as are the mutations and durations. What is not listed stays
    // at the 0 that undress or the fixture left.
    std::vector<std::pair<int, int>> skills;
    std::vector<std::pair<int, int>> mutations;
    std::vector<std::pair<int, int>> durations;
    // Armour class in one test and evasion in the other. The struct itself does not say which.
    int expected;
};

// Puts a table row onto the shared player with dress and takes it off again with undress. The two
// have to be called in pairs, because dress adds pieces, skills, mutations and durations without
// clearing the old ones first.
class PlayerDefenceTest : public PlayerEquipTest
{
protected:
    void dress(const defence_case& c)
    {
        you.species = c.species;
        you.experience_level = c.level;
        set_form(c.form);
        for (const worn_piece& piece : c.worn)
        {
            // Kept as a reference so that the extra flags reach the worn item and not a copy.
            item_record& item = wear_armour(piece.slot, piece.sub, piece.plus);
            item.flags |= piece.flags;
        }
        for (const auto& [skill, level] : c.skills)
            you.skills[skill] = level;
        for (const auto& [mutation, level] : c.mutations)
            you.mutations[mutation] = level;
        for (const auto& [dur, turns] : c.durations)
            you.duration[dur] = turns;
    }
    // Clears what dress may leave out. Species and level are not reset, since the next dress
    // overwrites both; stats, god and attributes are left alone because dress does not touch them.
    void undress()
    {
        empty_player_pack();
        you.skills.init(0);
        you.mutations.init(0);
        you.duration.init(0);
        set_form(TRAN_NONE);
    }
};

TEST_F(PlayerDefenceTest, ArmourClass)
{
    // clang-format off
    const defence_case cases[] = {
        {"naked human", SP_HUMAN, 1, TRAN_NONE, {}, {}, {}, {}, 0},
        // 30 x 10 x 100 / 30 + 200, + 100, + 100 + 100
        {"human in plate +2, cloak, helmet +1",
         SP_HUMAN,
         1,
         TRAN_NONE,
         {{EQ_BODY_ARMOUR, ARM_PLATE_MAIL, 2, 0},
          {EQ_CLOAK, ARM_CLOAK, 0, 0},
          {EQ_HELMET, ARM_HELMET, 1, 0}},
         {},
         {},
         {},
         15},
        // 42 x 10 x 100 / 30 + 200 = 1600, cloak 140, helmet 240
        {"the same with Armour 6",
         SP_HUMAN,
         1,
         TRAN_NONE,
         {{EQ_BODY_ARMOUR, ARM_PLATE_MAIL, 2, 0},
          {EQ_CLOAK, ARM_CLOAK, 0, 0},
          {EQ_HELMET, ARM_HELMET, 1, 0}},
         {{SK_ARMOUR, 6}},
         {},
         {},
         19},
        // (8 + 6 + 30) x 6 x 100 / 30 = 880
        {"dwarf in dwarven chain mail, Armour 3",
         SP_MOUNTAIN_DWARF,
         1,
         TRAN_NONE,
         {{EQ_BODY_ARMOUR, ARM_CHAIN_MAIL, 0, ISFLAG_DWARVEN}},
         {{SK_ARMOUR, 3}},
         {},
         {},
         8},
        // the deformed body loses half the base: 880 - 6 x 100 / 2
        {"deformed dwarf",
         SP_MOUNTAIN_DWARF,
         1,
         TRAN_NONE,
         {{EQ_BODY_ARMOUR, ARM_CHAIN_MAIL, 0, ISFLAG_DWARVEN}},
         {{SK_ARMOUR, 3}},
         {{MUT_DEFORMED, 1}},
         {},
         5},
        // The shield is left out of armour class.
        {"human with a large shield", SP_HUMAN, 1, TRAN_NONE,
         {{EQ_SHIELD, ARM_LARGE_SHIELD, 3, 0}}, {}, {}, {}, 0},
        {"Grey Draconian of level 10", SP_GREY_DRACONIAN, 10, TRAN_NONE, {}, {}, {}, {}, 4},
        {"Red Draconian of level 10", SP_RED_DRACONIAN, 10, TRAN_NONE, {}, {}, {}, {}, 3},
        {"Grey Draconian of level 7", SP_GREY_DRACONIAN, 7, TRAN_NONE, {}, {}, {}, {}, 2},
        {"plain Draconian of level 8", SP_DRACONIAN, 8, TRAN_NONE, {}, {}, {}, {}, 3},
        {"Naga of level 9", SP_NAGA, 9, TRAN_NONE, {}, {}, {}, {}, 3},
        {"Naga of level 9 with black scales 2", SP_NAGA, 9, TRAN_NONE, {}, {},
         {{MUT_BLACK_SCALES, 2}}, {}, 9},
        // 200 + 6 x 100 / 6; the plate melds, the skin does not count.
        {"spider", SP_NAGA, 9, TRAN_SPIDER, {{EQ_BODY_ARMOUR, ARM_PLATE_MAIL, 0, 0}},
         {{SK_POISON_MAGIC, 6}}, {{MUT_TOUGH_SKIN, 3}}, {}, 3},
        // 300 + 12 x 100 / 6 + tough skin 100 + plate 1000
        {"lich in plate", SP_HUMAN, 1, TRAN_LICH, {{EQ_BODY_ARMOUR, ARM_PLATE_MAIL, 0, 0}},
         {{SK_NECROMANCY, 12}}, {{MUT_TOUGH_SKIN, 1}}, {}, 16},
        // stoneskin 280, statue 1900 + 200, helmet 100
        {"statue with stoneskin and a helmet", SP_HUMAN, 1, TRAN_STATUE,
         {{EQ_HELMET, ARM_HELMET, 0, 0}}, {{SK_EARTH_MAGIC, 4}}, {}, {{DUR_STONESKIN, 10}}, 24},
        // icy armour 600, ice beast 675 + 250
        {"icy ice beast", SP_HUMAN, 1, TRAN_ICE_BEAST, {}, {{SK_ICE_MAGIC, 6}}, {},
         {{DUR_ICY_ARMOUR, 10}}, 15},
        {"dragon", SP_HUMAN, 1, TRAN_DRAGON, {}, {{SK_FIRE_MAGIC, 9}}, {}, {}, 10},
        // stonemail 500 + 150; bats keep no scales
        {"bat in stonemail", SP_NAGA, 9, TRAN_BAT, {}, {{SK_EARTH_MAGIC, 3}},
         {{MUT_TOUGH_SKIN, 3}}, {{DUR_STONEMAIL, 10}}, 6},
    };
    // clang-format on
    for (const defence_case& c : cases)
    {
        // Armour is summed in hundredths and cut at the very end. The human in plate has 1000 +
        // 200, 100 and 200, which is 1500 and so 15. The statue has 280 + 1900 + 200 + 100 = 2480
        // and gets 24, and the deformed dwarf has 880 - 300 = 580 and gets 5.
        dress(c);
        EXPECT_EQ(c.expected, player_armour_total()) << c.who;
        // The method on the player must give the same number as the free function, so the two
        // cannot drift apart unnoticed.
        EXPECT_EQ(c.expected, you.armour_class()) << c.who;
        // Reached even after a mismatch, since EXPECT_EQ does not leave the loop; a failing case
        // does not spoil the next.
        undress();
    }
}

TEST_F(PlayerDefenceTest, ArmourOfRingsWeaponsShieldsAndArtefacts)
{
    wear_ring(EQ_LEFT_RING, RING_PROTECTION, 3); // unidentified: counts anyway
    EXPECT_EQ(3, player_armour_total());
    wear(EQ_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER, 0, SPWPN_PROTECTION), 0);
    // The brand of protection adds 5 to the ring's 3. It is read from the weapon, although a
    // weapon is no armour.
    EXPECT_EQ(8, player_armour_total());
    wear_armour(EQ_SHIELD, ARM_BUCKLER).special = SPARM_PROTECTION;
    // The shield's own armour value is left out, as the large shield case above shows, but its
    // protection ego still adds 3.
    EXPECT_EQ(11, player_armour_total());
    wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_AC, -4}}), 9);
    // An artefact's armour property may be negative, and it counts though the amulet was never
    // identified: 11 - 4 = 7.
    EXPECT_EQ(7, player_armour_total());
}

TEST_F(PlayerDefenceTest, ArmourOfEachScaleMutation)
{
    struct
    {
        int mutation;
        // Worth at levels 1, 2 and 3. The steps are uneven for several kinds, such as red scales
        // with 100, 200 and 400, so the values cannot be had by multiplying the level.
        int hundredths[3];
    } cases[] = {
        {MUT_TOUGH_SKIN, {100, 200, 300}},
        {MUT_GREY_SCALES, {100, 200, 300}},
        {MUT_SHAGGY_FUR, {100, 200, 300}},
        {MUT_BLUE_SCALES, {100, 200, 300}},
        {MUT_SPECKLED_SCALES, {100, 200, 300}},
        {MUT_IRIDESCENT_SCALES, {100, 200, 300}},
        {MUT_PATTERNED_SCALES, {100, 200, 300}},
        {MUT_GREEN_SCALES, {100, 300, 500}},
        {MUT_NACREOUS_SCALES, {100, 300, 500}},
        {MUT_BLACK2_SCALES, {100, 300, 500}},
        {MUT_WHITE_SCALES, {100, 300, 500}},
        {MUT_GREY2_SCALES, {200, 400, 600}},
        {MUT_YELLOW_SCALES, {200, 400, 600}},
        {MUT_PURPLE_SCALES, {200, 400, 600}},
        {MUT_BLACK_SCALES, {300, 600, 900}},
        {MUT_BONEY_PLATES, {200, 300, 400}},
        {MUT_RED_SCALES, {100, 200, 400}},
        {MUT_INDIGO_SCALES, {200, 300, 500}},
        {MUT_BROWN_SCALES, {200, 400, 500}},
        {MUT_ORANGE_SCALES, {100, 300, 400}},
        {MUT_RED2_SCALES, {200, 500, 700}},
        {MUT_METALLIC_SCALES, {300, 700, 1000}},
        {MUT_CLAWS, {0, 0, 0}},
    };
    // One mutation at a time at each level on an otherwise bare human, so the total is that
    // mutation's share alone. Claws are listed to show a body mutation that gives no armour.
    for (const auto& c : cases)
        for (int level = 1; level <= 3; ++level)
        {
            you.mutations[c.mutation] = level;
            EXPECT_EQ(c.hundredths[level - 1] / 100, player_armour_total())
                << c.mutation << " at " << level;
            // Back to 0 before the next one, or the shares of two mutations would be added
            // together.
            you.mutations[c.mutation] = 0;
        }
    // Hundredths add up before they are cut: 213 + 100.
    you.mutations[MUT_TOUGH_SKIN] = 1;
    wear_armour(EQ_BODY_ARMOUR, ARM_ROBE);
    you.skills[SK_ARMOUR] = 1; // (2 + 30) x 2 x 100 / 30 = 213
    EXPECT_EQ(3, player_armour_total());
}

TEST_F(PlayerDefenceTest, Evasion)
{
    // Str and Dex 10 unless a case says otherwise through its skills.
    // clang-format off
    const defence_case cases[] = {
        {"naked human", SP_HUMAN, 1, TRAN_NONE, {}, {}, {}, {}, 10},
        // dodge min(9 x 7 / 9, (9 x 10 + 7) / 20) = 4
        {"dodging human", SP_HUMAN, 1, TRAN_NONE, {}, {{SK_DODGING, 9}}, {}, {}, 14},
        // plate: -6 in full, and the dodge (30 x -6 + 15) / 10 = -16 is lost
        {"human in plate", SP_HUMAN, 1, TRAN_NONE, {{EQ_BODY_ARMOUR, ARM_PLATE_MAIL, 0, 0}},
         {{SK_DODGING, 9}}, {}, {}, 4},
        // skill 18: min(-3, -6 + 10 x 18 / 60) = -3; the plate is not light
        {"armoured human in plate", SP_HUMAN, 1, TRAN_NONE,
         {{EQ_BODY_ARMOUR, ARM_PLATE_MAIL, 0, 0}}, {{SK_ARMOUR, 18}}, {}, {}, 7},
        {"halfling", SP_HALFLING, 1, TRAN_NONE, {}, {}, {}, {}, 12},
        {"ogre", SP_OGRE, 1, TRAN_NONE, {}, {}, {}, {}, 8},
        // the large shield's -2 eases by 1 for a large torso
        {"ogre with a large shield", SP_OGRE, 1, TRAN_NONE,
         {{EQ_SHIELD, ARM_LARGE_SHIELD, 0, 0}}, {}, {}, {}, 7},
        {"human with a large shield", SP_HUMAN, 1, TRAN_NONE,
         {{EQ_SHIELD, ARM_LARGE_SHIELD, 0, 0}}, {}, {}, {}, 8},
        // a little body: -1 - (-1 x -2 / 4) = -1; min(-1 / 2, -1) = -1
        {"spriggan in leather", SP_SPRIGGAN, 1, TRAN_NONE,
         {{EQ_BODY_ARMOUR, ARM_LEATHER_ARMOUR, 0, 0}}, {}, {}, {}, 13},
        // the smallest body; melded boots of no penalty change nothing
        {"spider", SP_HUMAN, 1, TRAN_SPIDER, {{EQ_BOOTS, ARM_BOOTS, 0, 0}}, {}, {}, {}, 16},
        {"repulsion field 3", SP_HUMAN, 1, TRAN_NONE, {}, {}, {{MUT_REPULSION_FIELD, 3}}, {}, 15},
        {"statue", SP_HUMAN, 1, TRAN_STATUE, {}, {}, {}, {}, 5},
        {"forescry and stonemail", SP_HUMAN, 1, TRAN_NONE, {}, {}, {},
         {{DUR_FORESCRY, 5}, {DUR_STONEMAIL, 5}}, 16},
        {"paralysed human", SP_HUMAN, 1, TRAN_NONE, {}, {{SK_DODGING, 20}}, {},
         {{DUR_PARALYSIS, 3}}, 2},
        {"petrified with repulsion 2", SP_HUMAN, 1, TRAN_NONE, {}, {},
         {{MUT_REPULSION_FIELD, 2}}, {{DUR_PETRIFIED, 3}}, 5},
        {"paralysed dragon", SP_HUMAN, 1, TRAN_DRAGON, {}, {}, {}, {{DUR_PARALYSIS, 3}}, 1},
        // flying Kenku: 10 + 10 / 5
        {"flying kenku", SP_KENKU, 1, TRAN_NONE, {}, {}, {},
         {{DUR_LEVITATION, 10}, {DUR_CONTROLLED_FLIGHT, 10}}, 12},
        {"levitating kenku", SP_KENKU, 1, TRAN_NONE, {}, {}, {}, {{DUR_LEVITATION, 10}}, 10},
    };
    // clang-format on
    for (const defence_case& c : cases)
    {
        // The base is 10 for a human, and each case shifts it. Forescry adds 8 and stonemail takes
        // 2, which makes 16. The ogre starts at 8 and loses 2 for the large shield but gets 1
        // back, which makes 7.
        dress(c);
        // Being helpless replaces the usual sum: the paralysed human gets 2 in spite of Dodging
        // 20. Repulsion still helps then, as the petrified case with 5 shows. The Kenku gains from
        // Dexterity only when really flying; levitation alone leaves it at 10.
        EXPECT_EQ(c.expected, player_evasion()) << c.who;
        undress();
    }
}

TEST_F(PlayerDefenceTest, EvasionOfASwimmingMerfolk)
{
    you.species = SP_MERFOLK;
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    // A fifth of 10 would not tell a share from a minimum, but a quarter can: 10 / 4 is 2, which
    // is also the least the shallows give.
    EXPECT_EQ(12, player_evasion()); // 10 + at least 2
    grd(you.pos()) = DNGN_DEEP_WATER;
    EXPECT_EQ(12, player_evasion());
    wear_armour(EQ_BODY_ARMOUR, ARM_PLATE_MAIL);
    // The plate brings the base down to 4, as for the human in plate. Deep water then adds 1 and
    // the shallows below add 2, so in heavy armour the depth makes a difference that it does not
    // make unarmoured.
    EXPECT_EQ(5, player_evasion()); // 4 + at least 1 in heavy armour
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    EXPECT_EQ(6, player_evasion()); // 4 + at least 2
    // A robe is light. 10 + min(21, 54) + 8 + 5 = 44; the bonus 44 / 4 is cut
    // to 9.
    wear_armour(EQ_BODY_ARMOUR, ARM_ROBE);
    // With Dodging 27 the skill term is 27 x 7 / 9 = 21. At Dexterity 10 the other limit would be
    // (270 + 7) / 20 = 13 and would win, so the Dexterity of 40 in the next line raises it to 54.
    you.skills[SK_DODGING] = 27;
    you.stat_dex = 40;
    you.duration[DUR_FORESCRY] = 5;
    you.mutations[MUT_REPULSION_FIELD] = 3;
    grd(you.pos()) = DNGN_DEEP_WATER;
    // 44 / 4 would be 11, but the swimming bonus stops at 9, so the result is 44 + 9 = 53.
    EXPECT_EQ(53, player_evasion());
    grd(you.pos()) = DNGN_FLOOR;
    // On dry floor the same player has the bare 44, which shows that the 9 came from the water
    // alone.
    EXPECT_EQ(44, player_evasion());
}

TEST_F(PlayerDefenceTest, EvasionOfRingsArtefactsAndPonderousness)
{
    wear_ring(EQ_LEFT_RING, RING_EVASION, 3);
    wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_EVASION, -5}}), 9);
    // The ring adds its 3 and the artefact takes 5, so 10 + 3 - 5 = 8. Neither has been
    // identified.
    EXPECT_EQ(8, player_evasion());
    wear_armour(EQ_BODY_ARMOUR, ARM_ROBE).special = SPARM_PONDEROUSNESS;
    // Ponderousness costs 2 on top of what the robe itself does, and the robe has no penalty here:
    // 8 - 2 = 6.
    EXPECT_EQ(6, player_evasion());
    you.stat_str = 0; // a drained strength divides as 1
    wear_armour(EQ_BODY_ARMOUR, ARM_PLATE_MAIL);
    // Plate replaces the robe, so the ponderousness is gone and the plate's 6 comes off: 8 - 6 =
    // 2. With a strength of 0 the calculation must still finish and not divide by zero.
    EXPECT_EQ(2, player_evasion());
}

// An attacker the player cannot see.
struct unseen_attacker : player
{
    // The one difference from an ordinary player, so the changed evasion below can come only from
    // the attacker being out of sight.
    bool visible_to_you() const override { return false; }
};

TEST_F(PlayerDefenceTest, EvasionAgainstAnAttacker)
{
    // No attacker and a visible one give the same full value, so callers without an attacker at
    // hand may pass null.
    EXPECT_EQ(10, you.evasion(nullptr));
    EXPECT_EQ(10, you.evasion(&you));
    {
        const unseen_attacker unseen;
        EXPECT_EQ(0, you.evasion(&unseen));
    }
    // Being busy does not lower evasion as such: resting keeps the full 10.
    you.delay_queue.push_back({DELAY_REST, 10, 0, 0});
    EXPECT_EQ(10, you.evasion(nullptr));
    // Changes the kind of the delay already queued, so everything else stays the same and eating
    // alone halves the 10 to 5.
    you.delay_queue.front().type = DELAY_EAT;
    EXPECT_EQ(5, you.evasion(nullptr));
    you.delay_queue.clear();
}

TEST_F(PlayerDefenceTest, ShieldClass)
{
    struct
    {
        const char* who;
        species_type species;
        int shield; // armour sub type, -1 none
        int plus;
        // Flags added to the shield after it is put on, used for the dwarven one. Ignored in the
        // cases without a shield.
        uint32_t made;
        int shields_skill;
        bool magic_shield, condensation, fire_shield, divine;
        int expected;
    } cases[] = {
        {"no shield", SP_HUMAN, -1, 0, 0, 0, false, false, false, false, 0},
        {"magic shield", SP_HUMAN, -1, 0, 0, 0, true, false, false, false, 4},
        {"magic and condensation", SP_HUMAN, -1, 0, 0, 0, true, true, false, false, 7},
        {"condensation under fire", SP_HUMAN, -1, 0, 0, 0, false, true, true, false, 0},
        {"divine only", SP_HUMAN, -1, 0, 0, 0, false, false, false, true, 5},
        {"buckler +1", SP_HUMAN, ARM_BUCKLER, 1, 0, 0, false, false, false, false, 4},
        {"shield, skill 10", SP_HUMAN, ARM_SHIELD, 0, 0, 10, false, false, false, false, 7},
        // 7 x (0 + 2 x 8 / 3 + 20) / 20
        {"dwarf, dwarven large shield", SP_MOUNTAIN_DWARF, ARM_LARGE_SHIELD, 0, ISFLAG_DWARVEN, 0,
         false, false, false, false, 8},
        // spell shields do not add to a real one
        {"buckler and magic shield", SP_HUMAN, ARM_BUCKLER, 0, 0, 0, true, false, false, true, 8},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        if (c.shield >= 0)
            wear_armour(EQ_SHIELD, c.shield, c.plus).flags |= c.made;
        you.skills[SK_SHIELDS] = c.shields_skill;
        // Both skills are the same in all cases, so the spell columns alone decide: the magic
        // shield gives 4, and condensation adds 3 to make 7. Under a fire shield the condensation
        // gives nothing.
        you.skills[SK_EVOCATIONS] = 12;
        you.skills[SK_ICE_MAGIC] = 6;
        you.duration[DUR_MAGIC_SHIELD] = c.magic_shield ? 5 : 0;
        you.duration[DUR_CONDENSATION_SHIELD] = c.condensation ? 5 : 0;
        you.duration[DUR_FIRE_SHIELD] = c.fire_shield ? 5 : 0;
        you.duration[DUR_DIVINE_SHIELD] = c.divine ? 5 : 0;
        // The bonus is set even where no divine shield is up. Those cases do not count it, so the
        // duration decides whether it applies, and the attribute only how much it gives.
        you.attribute[ATTR_DIVINE_SHIELD_BONUS] = 5;
        // A bare buckler is worth 3, and its +1 makes 4. With magic and divine shields up it gives
        // 8, which is 3 + 5: the magic shield is ignored next to a real shield, but the divine
        // bonus is not.
        EXPECT_EQ(c.expected, player_shield_class()) << c.who;
        // A case without a shield puts nothing on but also takes nothing off, so a shield left
        // here would still count in it.
        empty_player_pack();
    }
}

TEST_F(PlayerDefenceTest, ShieldOutOfUseStillCountsForShieldClass)
{
    item_record& buckler = wear_armour(EQ_SHIELD, ARM_BUCKLER);
    set_form(TRAN_BAT);
    // Bat form puts the shield out of use, so the player's method gives null and callers have to
    // check for that. The shield class in the next line still counts the buckler's 3.
    EXPECT_EQ(nullptr, you.shield());
    EXPECT_EQ(3, player_shield_class());
    set_form(TRAN_NONE);
    // The same item comes back by address: changing form melds it without moving or removing it.
    EXPECT_EQ(&buckler, you.shield());
    EXPECT_EQ(&buckler, player_shield());
}

} // namespace
