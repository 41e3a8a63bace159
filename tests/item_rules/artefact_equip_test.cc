// What an artefact's properties announce and change as it is equipped and
// removed: the messages and what is learnt, stats, the rolled curse, the
// powers another worn item already gives, noises and the chaos god.
#include <gtest/gtest.h>

#include "actions/interrupts.h"
#include "equip_fixture.h"
#include "item_rules/artefact_equip.h"
#include "item_rules/wield.h"
#include "items/identify.h"
#include "items/itemprop_brands.h"
#include "monsters/monster_type.h"
#include "player/player_stats.h"
#include "world/los.h"
#include "xom_probe.h"

namespace
{
// Puts random artefacts straight into equipment slots and calls the two functions that run on
// equipping and on removal, without going through the commands for wearing things. The first
// announces, applies and learns each property; the second takes the effects back and speaks only
// of what is still unknown. Results are read from the message text, the player's fields and
// artefact_known_property, which gives 0 until a property is learnt. What is known stays with the
// item, so the order of calls within a test matters.
class ArtefactEquipTest : public EquipTest
{
};

TEST_F(ArtefactEquipTest, DefencesAndMagicAreToldUntilLearnt)
{
    const struct
    {
        artefact_prop_type prop;
        int value;
        const char* on;
        const char* off;
    } cases[] = {
        {RAP_AC, 3, "You feel well-protected.\n", "You feel less well-protected.\n"},
        {RAP_AC, -3, "You feel more vulnerable.\n", "You feel less vulnerable.\n"},
        {RAP_EVASION, 2, "You feel somewhat nimbler.\n", "You feel less nimble.\n"},
        {RAP_EVASION, -2, "You feel somewhat more awkward.\n", "You feel less awkward.\n"},
        {RAP_MAGICAL_POWER, 5, "You feel your mana capacity increase.\n",
         "You feel your mana capacity decrease.\n"},
        {RAP_MAGICAL_POWER, -5, "You feel your mana capacity decrease.\n",
         "You feel your mana capacity increase.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.on);
        // A new cloak takes the same pack slot in each round, so no knowledge carries over from
        // the case before.
        item_record& cloak =
            equip(EQ_CLOAK, 1, randart(OBJ_ARMOUR, ARM_CLOAK, {{c.prop, c.value}}));
        // Unknown: told on removal, told and learnt on equipping.
        artefact_property_loss_messages(cloak);
        // The removal text has to be checked first: once the equipping call below has taught the
        // property, removal is silent. With a value of -3 the words turn round, and taking the
        // cloak off makes the player less vulnerable.
        EXPECT_EQ(said(), c.off);
        artefact_property_messages(cloak, false);
        EXPECT_EQ(said(), c.on);
        EXPECT_NE(artefact_known_property(cloak, c.prop), 0);
        // Known: nothing is said either way, but the panel is redrawn.
        you.redraw_armour_class = you.redraw_evasion = you.redraw_mp = false;
        artefact_property_messages(cloak, false);
        artefact_property_loss_messages(cloak);
        EXPECT_EQ(said(), "");
        // The flags were cleared just before the two silent calls, so one that is set now comes
        // from them. Which one depends on the property of the case, hence the "or".
        EXPECT_TRUE(you.redraw_armour_class || you.redraw_evasion || you.redraw_mp);
    }
}

TEST_F(ArtefactEquipTest, StatsRiseAndFallAndAreLearnt)
{
    item_record& ring =
        equip(EQ_LEFT_RING, 7,
              randart(OBJ_JEWELLERY, RING_PROTECTION,
                      {{RAP_STRENGTH, 3}, {RAP_INTELLIGENCE, -2}, {RAP_DEXTERITY, 1}}));
    // All three stats start at 10, so +3, -2 and +1 give 13, 8 and 11. equip itself changes no
    // stats; this call does.
    artefact_property_messages(ring, false);
    EXPECT_EQ(you.stat_str, 13);
    EXPECT_EQ(you.stat_int, 8);
    EXPECT_EQ(you.stat_dex, 11);
    EXPECT_EQ(artefact_known_property(ring, RAP_STRENGTH), 3);
    EXPECT_EQ(artefact_known_property(ring, RAP_INTELLIGENCE), -2);
    // Takes away exactly what was added, the penalty included: intelligence goes from 8 back to
    // 10.
    artefact_property_loss_messages(ring);
    EXPECT_EQ(you.stat_str, 10);
    EXPECT_EQ(you.stat_int, 10);
    EXPECT_EQ(you.stat_dex, 10);
}

TEST_F(ArtefactEquipTest, TheRolledCurseAndTheUnmeld)
{
    item_record& cloak = equip(EQ_CLOAK, 1, randart(OBJ_ARMOUR, ARM_CLOAK, {{RAP_CURSED, 1}}));
    // Coming back after a transformation rolls nothing.
    artefact_property_messages(cloak, true);
    // This has to be checked before the call that does roll, because the same cloak is cursed from
    // then on.
    EXPECT_FALSE(item_cursed(cloak));
    // One chance in one.
    artefact_property_messages(cloak, false);
    EXPECT_TRUE(item_cursed(cloak));
    EXPECT_NE(artefact_known_property(cloak, RAP_CURSED), 0);
}

TEST_F(ArtefactEquipTest, APowerAnotherWornItemGivesIsNeitherToldNorLearnt)
{
    equip(EQ_LEFT_RING, 7, make_item(OBJ_JEWELLERY, RING_LEVITATION));
    // The ring already lets the player levitate, so the boots add nothing that could be noticed.
    item_record& boots = equip(EQ_BOOTS, 4, randart(OBJ_ARMOUR, ARM_BOOTS, {{RAP_LEVITATE, 1}}));
    artefact_property_messages(boots, false);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(artefact_known_property(boots, RAP_LEVITATE), 0);

    // Taking the ring away needs both steps: the pack slot is emptied and the equipment slot stops
    // pointing at it.
    you.inv[7].clear();
    you.equip[EQ_LEFT_RING] = -1;
    // The first call left the property unknown, so the same boots can still announce and teach it
    // now that nothing hides the effect.
    artefact_property_messages(boots, false);
    EXPECT_EQ(said(), "You feel buoyant.\n");
    EXPECT_NE(artefact_known_property(boots, RAP_LEVITATE), 0);
}

TEST_F(ArtefactEquipTest, PowersAnnouncedOnceEach)
{
    const struct
    {
        artefact_prop_type prop;
        const char* said;
    } cases[] = {
        {RAP_INVISIBLE, "You become transparent for a moment.\n"},
        {RAP_CAN_TELEPORT, "You feel slightly jumpy.\n"},
        {RAP_BERSERK, "You feel a brief urge to hack something to bits.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.said);
        item_record& cloak = equip(EQ_CLOAK, 1, randart(OBJ_ARMOUR, ARM_CLOAK, {{c.prop, 1}}));
        artefact_property_messages(cloak, false);
        EXPECT_EQ(said(), c.said);
        // The first call taught the property, and a known one is not announced again.
        artefact_property_messages(cloak, false);
        EXPECT_EQ(said(), "");
    }
    // Already invisible: the moment passes unseen and the property stays
    // unknown.
    you.duration[DUR_INVIS] = 10;
    item_record& cloak = equip(EQ_CLOAK, 1, randart(OBJ_ARMOUR, ARM_CLOAK, {{RAP_INVISIBLE, 1}}));
    artefact_property_messages(cloak, false);
    EXPECT_EQ(said(), "");
    EXPECT_EQ(artefact_known_property(cloak, RAP_INVISIBLE), 0);
}

TEST_F(ArtefactEquipTest, ANoisyArtefactSetsTheWieldEffect)
{
    item_record& cloak = equip(EQ_CLOAK, 1, randart(OBJ_ARMOUR, ARM_CLOAK, {{RAP_NOISES, 2}}));
    artefact_property_messages(cloak, false);
    // The field is named for wielding, but a worn cloak sets it too; removal puts it back to 0.
    EXPECT_EQ(you.wield_effect, WIELD_EFFECT_NOISY);
    artefact_property_loss_messages(cloak);
    EXPECT_EQ(you.wield_effect, 0);
}

TEST_F(ArtefactEquipTest, TheChaosGodEnjoysAnUnknownArtefactUnderThreat)
{
    you.experience = 0;
    monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    goblin.hp = goblin.max_hp = 8;
    goblin.hit_dice = 4;
    // Sight is worked out again after the goblin is placed, so that the threat check below can
    // take it into account.
    update_player_los();
    // The amount expected below holds only under threat, so the test stops here if the goblin does
    // not count as one.
    ASSERT_TRUE(monsters_threaten_player());
    // The ring has no properties at all, so the interest must come from its being unknown and not
    // from an effect.
    item_record& ring = equip(EQ_LEFT_RING, 7, randart(OBJ_JEWELLERY, RING_PROTECTION, {}));
    EXPECT_XOM_AMOUNT(128, [&] { artefact_property_messages(ring, false); });
    // Once its type is known, the second time draws no interest.
    set_item_ident_flags(ring, ISFLAG_TYPE_KNOWN);
    // The goblin is still there, so the drop to 0 is due to the known type alone.
    EXPECT_EQ(0, highest_xom_interest([&] { artefact_property_messages(ring, false); }, 20));
}

TEST_F(ArtefactEquipTest, OnlyRandomArtefactsMayBeAsked)
{
    item_record cloak = make_item(OBJ_ARMOUR, ARM_CLOAK);
    // A plain cloak trips the assertion. EXPECT_DEATH runs the call in a child process and matches
    // the pattern against its error output, so the brackets are escaped and the spaces must match
    // the assertion text.
    EXPECT_DEATH(artefact_property_messages(cloak, false), "is_random_artefact\\( item \\)");
    EXPECT_DEATH(artefact_property_loss_messages(cloak), "is_random_artefact\\( item \\)");
}
} // namespace
