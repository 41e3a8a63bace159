// Rings and amulets: what each kind says, teaches and does going on and
// coming off, random artefacts, the hands and the two-ring prompt with its
// queued swap, curses and the chaos god, and the refusals.
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "equip_fixture.h"
#include "files/item_tags.h"
#include "foundation/command_type.h"
#include "foundation/tags.h"
#include "game/executor.h"
#include "item_rules/jewellery.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/itemname.h"
#include "player/player_stats.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "xom_probe.h"

namespace
{
// Shared ground for the tests below. What the player knows of each kind sits in a table outside
// the fixture, so it is cleared on both sides of every test; otherwise a kind learnt in one test
// would already be known in the next.
class JewelleryTest : public EquipTest
{
protected:
    // The base set-up runs first, and the identification table and the option are then adjusted on
    // top of it.
    void SetUp() override
    {
        EquipTest::SetUp();
        reset_type_id_table();
        options.show_uncursed = true;
    }
    // Clears the table while the base fixture still stands, in the reverse order of SetUp.
    void TearDown() override
    {
        reset_type_id_table();
        EquipTest::TearDown();
    }

    // Builds a piece that is not yet in the pack. The plus is set by hand after make_item, which
    // is given only the class, kind and flags. Without flags the piece starts with neither its
    // curse nor its pluses marked as known.
    static item_record jewel(int sub, int plus = 0, uint32_t flags = 0)
    {
        item_record item = make_item(OBJ_JEWELLERY, sub, flags);
        item.plus = static_cast<int16_t>(plus);
        return item;
    }
    // Plain substring search. A part that ends in a newline also pins the end of the message, so
    // "You feel weaker.\n" does not match a longer sentence that starts the same way.
    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
    // What is known of the kind as a whole. This is separate from the identification flags on one
    // item, and the tests check the two apart.
    static item_type_id_state state_of(int sub) { return get_type_id_state(OBJ_JEWELLERY, sub); }
};

// Wears and removes one piece per row from the same starting point, checking the message, the
// slot, the time, what was learnt and the stats in both directions.
TEST_F(JewelleryTest, EachKindGoingOnAndComingOff)
{
    // A plus decides whether some kinds give themselves away: protection +3 becomes known, while
    // protection +0 changes nothing that can be noticed and is only tried. The stat columns are
    // totals from a base of 10, so strength +2 gives 12 and intelligence -2 gives 8.
    const struct
    {
        int sub;
        int plus;
        const char* on;  // a message of putting it on, "" for none beyond the name
        const char* off; // a message of taking it off, "" for none beyond "You remove"
        // State of the kind in the table once the piece is on.
        item_type_id_state state;
        int str, dex, intel; // while worn
    } cases[] = {
        {RING_PROTECTION, 3, "", "", IDSTATE_KNOWN, 10, 10, 10},
        {RING_PROTECTION, 0, "", "", IDSTATE_TRIED, 10, 10, 10},
        {RING_EVASION, -2, "", "", IDSTATE_KNOWN, 10, 10, 10},
        {RING_STRENGTH, 2, "You feel stronger.", "You feel weaker.", IDSTATE_KNOWN, 12, 10, 10},
        {RING_STRENGTH, 0, "", "", IDSTATE_TRIED, 10, 10, 10},
        {RING_DEXTERITY, 3, "", "", IDSTATE_KNOWN, 10, 13, 10},
        {RING_INTELLIGENCE, -2, "", "", IDSTATE_KNOWN, 10, 10, 8},
        {RING_SEE_INVISIBLE, 0, "", "", IDSTATE_TRIED, 10, 10, 10},
        {RING_INVISIBILITY, 0, "You become transparent for a moment.", "", IDSTATE_KNOWN, 10, 10,
         10},
        {RING_TELEPORTATION, 0, "You feel slightly jumpy.", "", IDSTATE_KNOWN, 10, 10, 10},
        {RING_MAGICAL_POWER, 0, "You feel your mana capacity increase.",
         "You feel your mana capacity decrease.", IDSTATE_KNOWN, 10, 10, 10},
        {RING_LEVITATION, 0, "You feel buoyant.", "", IDSTATE_KNOWN, 10, 10, 10},
        {RING_REGENERATION, 0, "", "", IDSTATE_TRIED, 10, 10, 10},
        {RING_HUNGER, 0, "", "", IDSTATE_TRIED, 10, 10, 10},
        {RING_TELEPORT_CONTROL, 0, "", "", IDSTATE_TRIED, 10, 10, 10},
        {AMU_RAGE, 0, "You feel a brief urge to hack something to bits.", "", IDSTATE_KNOWN, 10, 10,
         10},
        {AMU_THE_GOURMAND, 0, "", "", IDSTATE_TRIED, 10, 10, 10},
        {AMU_CONTROLLED_FLIGHT, 0, "", "", IDSTATE_TRIED, 10, 10, 10},
        {AMU_RESIST_MUTATION, 0, "", "", IDSTATE_TRIED, 10, 10, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sub << " " << c.plus);
        // Both resets matter for neighbouring rows. Protection +3 leaves its kind known, and the
        // +0 row after it could not end as merely tried if that knowledge stayed.
        empty_player_pack();
        reset_type_id_table();
        you.stat_str = you.stat_dex = you.stat_int = 10;
        // Set to a nonzero value so that the amulet of the gourmand can be seen to clear it.
        you.duration[DUR_GOURMAND] = 50;
        new_action();
        give(0, jewel(c.sub, c.plus));

        // A failed ASSERT leaves the whole test, not just this row, since nothing after it means
        // much if the piece never went on.
        ASSERT_TRUE(puton_jewellery(0));
        const std::string on = said();
        // Amulet kinds are numbered from AMU_FIRST_AMULET upwards, so one comparison tells which
        // slot and which wording to expect. Both hands are bare in each row, so a ring lands on
        // the left.
        const bool amulet = c.sub >= AMU_FIRST_AMULET;
        EXPECT_EQ(you.equip[amulet ? EQ_AMULET : EQ_LEFT_RING], 0);
        EXPECT_TRUE(you.turn_is_over);
        // Half of the 10 that an action starts with, which the refusal test shows untouched.
        EXPECT_EQ(you.time_taken, 5);
        if (*c.on)
        {
            EXPECT_TRUE(has(on, std::string(c.on) + "\n")) << on;
        }
        // The last line names the piece as worn.
        EXPECT_TRUE(has(on, amulet ? "(around neck)\n" : "(left hand)\n")) << on;
        EXPECT_EQ(state_of(c.sub), c.state);
        // The item gets its full set of identification flags exactly when its kind becomes known.
        // The curse flag checked next is learnt in every row, even when the kind is only tried.
        EXPECT_EQ(has_ident_flags(you.inv[0], ISFLAG_IDENT_MASK), c.state == IDSTATE_KNOWN);
        EXPECT_TRUE(has_ident_flags(you.inv[0], ISFLAG_CURSE_KNOWN));
        EXPECT_EQ(you.stat_str, c.str);
        EXPECT_EQ(you.stat_dex, c.dex);
        EXPECT_EQ(you.stat_int, c.intel);
        if (c.sub == AMU_THE_GOURMAND)
        {
            EXPECT_EQ(you.duration[DUR_GOURMAND], 0);
        }

        new_action();
        // Filled again because putting the amulet on has just emptied it; taking it off must empty
        // it as well.
        you.duration[DUR_GOURMAND] = 50;
        ASSERT_TRUE(remove_jewellery(0));
        const std::string off = said();
        EXPECT_TRUE(has(off, "You remove your ")) << off;
        // The name of a piece coming off never says "uncursed".
        EXPECT_FALSE(has(off, "uncursed")) << off;
        if (*c.off)
        {
            EXPECT_TRUE(has(off, std::string(c.off) + "\n")) << off;
        }
        EXPECT_EQ(you.equip[amulet ? EQ_AMULET : EQ_LEFT_RING], -1);
        EXPECT_EQ(you.time_taken, 5);
        // Taking the piece off must undo exactly what wearing it did: 12 goes back to 10, and 8
        // goes back to 10.
        EXPECT_EQ(you.stat_str, 10);
        EXPECT_EQ(you.stat_dex, 10);
        EXPECT_EQ(you.stat_int, 10);
        if (c.sub == AMU_THE_GOURMAND)
        {
            EXPECT_EQ(you.duration[DUR_GOURMAND], 0);
        }
    }
}

// These kinds give no message of their own and are not learnt by wearing. Each kind appears once
// in the list, so the table needs no reset between rounds.
TEST_F(JewelleryTest, KindsWithoutAVisibleEffectAreOnlyTried)
{
    for (int sub :
         {RING_PROTECTION_FROM_FIRE, RING_POISON_RESISTANCE, RING_PROTECTION_FROM_COLD,
          RING_SLAYING, RING_SUSTAIN_ABILITIES, RING_SUSTENANCE, RING_WIZARDRY,
          RING_LIFE_PROTECTION, RING_PROTECTION_FROM_MAGIC, RING_FIRE, RING_ICE, AMU_RESIST_SLOWING,
          AMU_CLARITY, AMU_WARDING, AMU_RESIST_CORROSION, AMU_CONSERVATION, AMU_INACCURACY})
    {
        SCOPED_TRACE(sub);
        empty_player_pack();
        // The plus of 2 is there to show that even a nonzero plus stays unknown for these kinds.
        give(0, jewel(sub, 2));
        ASSERT_TRUE(puton_jewellery(0));
        // Only the name of the piece as worn.
        const std::string on = said();
        // The first newline is also the last character, so exactly one line was printed.
        EXPECT_EQ(on.find('\n'), on.size() - 1) << on;
        EXPECT_EQ(state_of(sub), IDSTATE_TRIED);
        EXPECT_FALSE(has_ident_flags(you.inv[0], ISFLAG_PLUSES_KNOWN));
        ASSERT_TRUE(remove_jewellery(0));
        const std::string off = said();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test.
        EXPECT_EQ(off.rfind("You remove your ", 0), 0u) << off;
        EXPECT_EQ(off.find('\n'), off.size() - 1) << off;
    }
}

// One running scene: pieces stay on between the steps unless removed, and durations are set
// directly to imitate effects from elsewhere.
TEST_F(JewelleryTest, WhatIsAlreadyThereKeepsAKindSilentOrUnlearnt)
{
    // Invisibility already running: no message, but the kind is learnt.
    you.duration[DUR_INVIS] = 10;
    give(0, jewel(RING_INVISIBILITY));
    ASSERT_TRUE(puton_jewellery(0));
    EXPECT_FALSE(has(said(), "transparent"));
    EXPECT_EQ(state_of(RING_INVISIBILITY), IDSTATE_KNOWN);
    // Ended here so that only levitation is at work in the steps that follow.
    you.duration[DUR_INVIS] = 0;

    // Already airborne: a vaguer feeling.
    you.duration[DUR_LEVITATION] = 10;
    give(1, jewel(RING_LEVITATION));
    ASSERT_TRUE(puton_jewellery(1));
    EXPECT_TRUE(has(said(), "You feel vaguely more buoyant than before.\n"));

    // Controlled flight shows only while levitating without one's own.
    give(2, jewel(AMU_CONTROLLED_FLIGHT));
    // The levitation set above is still running and does not come from the player's own nature, so
    // the amulet has something to show.
    ASSERT_TRUE(puton_jewellery(2));
    EXPECT_EQ(state_of(AMU_CONTROLLED_FLIGHT), IDSTATE_KNOWN);
    ASSERT_TRUE(remove_jewellery(2));
    // The kind was learnt a moment ago. Forgetting it lets the second wearing start from nothing.
    reset_type_id_table();
    // Only species and level change; the levitation duration is the same as before. The amulet now
    // ends as tried, not known.
    you.species = SP_KENKU;
    you.experience_level = 5;
    ASSERT_TRUE(puton_jewellery(2));
    EXPECT_EQ(state_of(AMU_CONTROLLED_FLIGHT), IDSTATE_TRIED);
    you.species = SP_HUMAN;
    you.duration[DUR_LEVITATION] = 0;
}

// For these artefacts, what is learnt goes onto the item itself, and the table entry for the
// ordinary kind stays unknown.
TEST_F(JewelleryTest, RandomArtefactsHintAndLearnProperties)
{
    // A protection ring artefact with unknown pluses only hints at their
    // sign; the pluses become known and the kind stays unidentified.
    give(0, randart(OBJ_JEWELLERY, RING_PROTECTION, {}));
    // Set on the piece in the pack, since the randart call is given only a kind and a list of
    // properties.
    you.inv[0].plus = 4;
    ASSERT_TRUE(puton_jewellery(0));
    std::string out = said();
    EXPECT_TRUE(has(out, "You feel well-protected.\n")) << out;
    EXPECT_TRUE(has_ident_flags(you.inv[0], ISFLAG_PLUSES_KNOWN));
    EXPECT_FALSE(type_is_identified(you.inv[0]));
    // Not even "tried" is written to the table. The attempt is kept as a property on this one item
    // instead, which is why type_was_tried can still answer true below.
    EXPECT_EQ(state_of(RING_PROTECTION), IDSTATE_UNKNOWN);
    ASSERT_TRUE(you.inv[0].props.exists("jewellery_tried"));
    // The stored type is pinned as well as the value, because the property is written out and read
    // back with the item.
    EXPECT_EQ(you.inv[0].props["jewellery_tried"].get_type(), SV_BOOL);
    EXPECT_TRUE(you.inv[0].props["jewellery_tried"].get_bool());
    EXPECT_TRUE(type_was_tried(you.inv[0]));
    // The mark goes into the save with the item.
    std::vector<unsigned char> saved;
    // Round trip through a byte buffer: the item is written, read into a blank record, and must
    // still count as tried.
    tag_writer writer(&saved);
    marshall_item(writer, you.inv[0]);
    tag_reader reader(&saved);
    item_record restored;
    ASSERT_TRUE(unmarshall_item(reader, restored));
    ASSERT_TRUE(restored.props.exists("jewellery_tried"));
    EXPECT_EQ(restored.props["jewellery_tried"].get_type(), SV_BOOL);
    EXPECT_TRUE(type_was_tried(restored));

    // A stat ring artefact changes the stat and learns that property.
    give(1, randart(OBJ_JEWELLERY, RING_STRENGTH, {}));
    you.inv[1].plus = 3;
    ASSERT_TRUE(puton_jewellery(1));
    EXPECT_EQ(you.stat_str, 13);
    // Starts false, so a true value afterwards must have come from the lookup.
    bool known = false;
    artefact_property_with_known(you.inv[1], RAP_STRENGTH, known);
    EXPECT_TRUE(known);
    EXPECT_TRUE(has_ident_flags(you.inv[1], ISFLAG_PLUSES_KNOWN));
    EXPECT_EQ(state_of(RING_STRENGTH), IDSTATE_UNKNOWN);
    // Discards the messages gathered so far, keeping later readings to their own step.
    said();
    ASSERT_TRUE(remove_jewellery(1));
    EXPECT_EQ(you.stat_str, 10);
    ASSERT_TRUE(remove_jewellery(0));

    // An artefact amulet of rage whose own property gives rage tells of the
    // urge once, through the property, and learns it.
    give(2, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_BERSERK, 1}}));
    said();
    ASSERT_TRUE(puton_jewellery(2));
    out = said();
    const size_t urge = out.find("urge");
    ASSERT_NE(urge, std::string::npos) << out;
    // A second search starts just past the first hit. It must find nothing, since both the
    // amulet's kind and its property could tell of the urge.
    EXPECT_EQ(out.find("urge", urge + 1), std::string::npos) << out;
    artefact_property_with_known(you.inv[2], RAP_BERSERK, known);
    EXPECT_TRUE(known);
}

// The first ring goes left, the second right, and an amulet has a slot of its own. When the left
// hand is freed while the right is still taken, the next ring goes left.
TEST_F(JewelleryTest, TheRingGoesOnTheFreeHand)
{
    give(0, jewel(RING_REGENERATION));
    give(1, jewel(RING_HUNGER));
    give(2, jewel(AMU_RAGE));
    ASSERT_TRUE(puton_jewellery(0));
    ASSERT_TRUE(puton_jewellery(1));
    ASSERT_TRUE(puton_jewellery(2));
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 0);
    EXPECT_EQ(you.equip[EQ_RIGHT_RING], 1);
    EXPECT_EQ(you.equip[EQ_AMULET], 2);
    ASSERT_TRUE(remove_jewellery(0));
    give(3, jewel(RING_SUSTENANCE));
    ASSERT_TRUE(puton_jewellery(3));
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 3);
}

// A swap takes two actions: the call removes the chosen ring and queues the new one, and the
// queued delay then puts it on.
TEST_F(JewelleryTest, TwoRingsWornAskWhichComesOffAndQueueTheNewOne)
{
    equip(EQ_LEFT_RING, 0, jewel(RING_REGENERATION));
    equip(EQ_RIGHT_RING, 1, jewel(RING_HUNGER));
    give(2, jewel(RING_SUSTENANCE));

    // Keys that answer nothing are passed over; '<' takes the left ring.
    const int mode_before = mouse_mode;
    // The 'x' must be swallowed without ending the prompt or choosing a ring.
    keys("x<");
    ASSERT_TRUE(puton_jewellery(2));
    const std::string out = seen();
    EXPECT_TRUE(has(out, "Wearing a")) << out;
    EXPECT_TRUE(has(out, "You're wearing two rings. Remove which one? (a/b/</>/Esc)")) << out;
    EXPECT_TRUE(has(out, " < or a - ")) << out;
    EXPECT_TRUE(has(out, " > or b - ")) << out;
    EXPECT_EQ(you.equip[EQ_LEFT_RING], -1);
    EXPECT_EQ(you.equip[EQ_RIGHT_RING], 1);
    // The last number is the pack slot of the waiting piece: 2 here and 3 in the second swap
    // below.
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_JEWELLERY_ON, 1, 2}}));
    // Only the removal is paid for in this action; the new ring is still in the pack.
    EXPECT_EQ(you.time_taken, 5);
    // The prompt changes the mouse mode while it waits and has to put it back.
    EXPECT_EQ(mouse_mode, mode_before);

    // The queued action puts the new ring on the freed hand.
    new_action();
    complete_front_delay();
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 2);
    EXPECT_TRUE(you.delay_queue.empty());

    // The right ring's letter takes the right ring.
    give(3, jewel(RING_FIRE));
    new_action();
    // The ring on the right hand is in pack slot 1, hence letter b. The left hand now holds slot
    // 2, so "a" no longer stands for a worn ring.
    keys("b");
    ASSERT_TRUE(puton_jewellery(3));
    EXPECT_EQ(you.equip[EQ_RIGHT_RING], -1);
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 2);
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_JEWELLERY_ON, 1, 3}}));
}

// Escape and space both back out. The same worn rings serve both rounds because neither key may
// change anything.
TEST_F(JewelleryTest, BackingOutOfTheTwoRingPromptChangesNothing)
{
    equip(EQ_LEFT_RING, 0, jewel(RING_REGENERATION));
    equip(EQ_RIGHT_RING, 1, jewel(RING_HUNGER));
    give(2, jewel(RING_SUSTENANCE));
    for (const char* key : {"\x1b", " "})
    {
        new_action();
        keys(key);
        EXPECT_FALSE(puton_jewellery(2));
        EXPECT_TRUE(has(seen(), "Okay, then.\n"));
        EXPECT_EQ(you.equip[EQ_LEFT_RING], 0);
        EXPECT_EQ(you.equip[EQ_RIGHT_RING], 1);
        EXPECT_TRUE(you.delay_queue.empty());
        EXPECT_FALSE(you.turn_is_over);
    }
}

// When it makes no difference to the player which ring goes, the prompt is skipped and the left
// ring is taken by default.
TEST_F(JewelleryTest, AlikeRingsAreSwappedWithoutAsking)
{
    equip(EQ_LEFT_RING, 0, jewel(RING_PROTECTION, 2));
    equip(EQ_RIGHT_RING, 1, jewel(RING_PROTECTION, 2));
    give(2, jewel(RING_FIRE));
    ASSERT_TRUE(puton_jewellery(2));
    EXPECT_FALSE(has(seen(), "Remove which one?"));
    EXPECT_EQ(you.equip[EQ_LEFT_RING], -1);
    EXPECT_EQ(you.equip[EQ_RIGHT_RING], 1);

    // With the left one cursed, the right one goes.
    you.delay_queue.clear();
    // The first swap left the ring in slot 0 off, so it is put back, this time cursed. The curse
    // does not count as a difference between the rings; it only turns the choice to the right
    // hand.
    equip(EQ_LEFT_RING, 0, jewel(RING_PROTECTION, 2, ISFLAG_CURSED));
    new_action();
    ASSERT_TRUE(puton_jewellery(2));
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 0);
    EXPECT_EQ(you.equip[EQ_RIGHT_RING], -1);

    // Different pluses make them different: the player is asked.
    you.delay_queue.clear();
    // The rings are now +2 and +3. The question is asked even though the left one is cursed and
    // could not come off.
    equip(EQ_RIGHT_RING, 1, jewel(RING_PROTECTION, 3));
    new_action();
    keys("\x1b");
    EXPECT_FALSE(puton_jewellery(2));
    EXPECT_TRUE(has(seen(), "Remove which one?"));
}

// There is only one amulet slot, so there is nothing to ask; otherwise the swap runs through the
// queue as it does for rings.
TEST_F(JewelleryTest, ASecondAmuletReplacesTheFirstThroughTheQueue)
{
    equip(EQ_AMULET, 0, jewel(AMU_RAGE));
    give(1, jewel(AMU_CLARITY));
    ASSERT_TRUE(puton_jewellery(1));
    EXPECT_EQ(you.equip[EQ_AMULET], -1);
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_JEWELLERY_ON, 1, 1}}));
    complete_front_delay();
    EXPECT_EQ(you.equip[EQ_AMULET], 1);

    // A cursed amulet is named as it refuses, and nothing is queued.
    you.inv[1].flags |= ISFLAG_CURSED;
    new_action();
    // Drops what the completed swap said, leaving only the refusal to be read next.
    said();
    EXPECT_FALSE(puton_jewellery(0));
    const std::string out = said();
    EXPECT_TRUE(has(out, "Your ") && has(out, " is stuck to you!\n")) << out;
    EXPECT_TRUE(you.delay_queue.empty());
    EXPECT_FALSE(you.turn_is_over);
}

// The messages are compared whole, so a refusal that printed a second line would fail. The set-up
// deliberately breaks several rules at once, which fixes the order in which they are checked.
TEST_F(JewelleryTest, RefusalsSayOneThingAndTakeNoTime)
{
    give(0, jewel(RING_FIRE));
    give(1, make_item(OBJ_POTIONS, POT_WATER));
    // A ring can be wielded like any other object, and then it is refused for that reason.
    equip(EQ_WEAPON, 2, jewel(RING_ICE));
    equip(EQ_LEFT_RING, 3, jewel(RING_HUNGER, 0, ISFLAG_CURSED));
    equip(EQ_RIGHT_RING, 4, jewel(RING_TELEPORTATION, 0, ISFLAG_CURSED));
    // The wielded and the worn ring are refused for their own reasons, although two cursed rings
    // are on as well. Slot 30 is empty and gets the same answer as the potion.
    const struct
    {
        int slot;
        const char* says;
    } put_on[] = {
        {1, "You can only put on jewellery.\n"},
        {2, "You are wielding that object.\n"},
        {3, "You're already wearing that object!\n"},
        {0, "You're already wearing two cursed rings!\n"},
        {30, "You can only put on jewellery.\n"},
    };
    for (const auto& c : put_on)
    {
        SCOPED_TRACE(c.slot);
        new_action();
        EXPECT_FALSE(puton_jewellery(c.slot));
        EXPECT_EQ(said(), c.says);
        EXPECT_FALSE(you.turn_is_over);
        // Still the full 10, so a refusal does not even shorten the action.
        EXPECT_EQ(you.time_taken, 10);
    }

    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    // The two cursed rings from above would also stop this ring, so the message shows that the
    // form is checked before the hands.
    EXPECT_FALSE(puton_jewellery(0));
    EXPECT_EQ(said(), "You can't put on anything in your present form.\n");
    EXPECT_FALSE(remove_jewellery(3));
    EXPECT_EQ(said(), "You can't wear or remove anything in your present form.\n");
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;

    you.duration[DUR_BERSERKER] = 5;
    EXPECT_FALSE(puton_jewellery(0));
    EXPECT_EQ(said(), "You are too berserk!\n");
    // The ring in slot 3 is cursed too, yet the berserk refusal comes first.
    EXPECT_FALSE(remove_jewellery(3));
    EXPECT_EQ(said(), "You are too berserk!\n");
    you.duration[DUR_BERSERKER] = 0;

    // Cursed gloves keep rings from going on or off.
    you.equip[EQ_RIGHT_RING] = -1;
    // The right hand was bared first, leaving the gloves as the one reason against putting a ring
    // on. For the removal, the gloves are named ahead of the curse on the ring itself.
    equip(EQ_GLOVES, 5, make_item(OBJ_ARMOUR, ARM_GLOVES, ISFLAG_CURSED));
    EXPECT_FALSE(puton_jewellery(0));
    EXPECT_EQ(said(), "You can't take your gloves off to put on a ring!\n");
    EXPECT_FALSE(remove_jewellery(3));
    EXPECT_EQ(said(), "You can't take your gloves off to remove any rings!\n");
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 3);
    EXPECT_FALSE(you.turn_is_over);
    you.equip[EQ_GLOVES] = -1;

    // Emptying the pack also has to leave the worn slots empty, or the last message could not
    // appear.
    empty_player_pack();
    EXPECT_FALSE(puton_jewellery(-1));
    EXPECT_EQ(said(), "You aren't carrying anything.\n");
    EXPECT_FALSE(remove_jewellery(-1));
    EXPECT_EQ(said(), "You aren't wearing any rings or amulets.\n");
}

TEST_F(JewelleryTest, RemovingChoosesAmongSeveralButTakesALonePiece)
{
    equip(EQ_LEFT_RING, 0, jewel(RING_FIRE));
    give(1, jewel(RING_ICE));
    give(2, make_item(OBJ_POTIONS, POT_WATER));
    // One piece worn: it comes off whatever was asked for.
    ASSERT_TRUE(remove_jewellery(1));
    // The ring in slot 0 came off although slot 1 was asked for.
    EXPECT_EQ(you.equip[EQ_LEFT_RING], -1);

    equip(EQ_LEFT_RING, 0, jewel(RING_FIRE));
    equip(EQ_AMULET, 3, jewel(AMU_RAGE));
    new_action();
    said();
    // With two pieces worn the slot does count. The ring of ice is carried but not worn.
    EXPECT_FALSE(remove_jewellery(1));
    EXPECT_EQ(said(), "You aren't wearing that.\n");
    // The potion is not worn either, so the kind of object must be checked before whether it is
    // worn.
    EXPECT_FALSE(remove_jewellery(2));
    EXPECT_EQ(said(), "That isn't a piece of jewellery.\n");
    EXPECT_FALSE(you.turn_is_over);

    // Slot -1 asks.
    keys("d");
    // Letter d is pack slot 3, the amulet; the ring in slot 0 stays on.
    ASSERT_TRUE(remove_jewellery(-1));
    EXPECT_TRUE(has(seen(), "Remove which piece of jewellery?"));
    EXPECT_EQ(you.equip[EQ_AMULET], -1);
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 0);
}

// An unknown curse is worth 64. Knowing either the curse or the kind halves that to 32, and a gift
// from the god doubles it to 128.
TEST_F(JewelleryTest, CursedPiecesStayOnAndTheChaosGodTakesInterest)
{
    const struct
    {
        const char* what;
        uint32_t flags;
        bool type_known;
        bool xom_gift;
        int interest;
    } cases[] = {
        {"curse unknown", ISFLAG_CURSED, false, false, 64},
        {"curse known", ISFLAG_CURSED | ISFLAG_CURSE_KNOWN, false, false, 32},
        {"a gift of the chaos god", ISFLAG_CURSED, false, true, 128},
        {"known junk", ISFLAG_CURSED, true, false, 32},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Rebuilds everything on each call, because a cursed ring stays on once worn and the
        // action has to be repeatable for the probe and for the plain call after it.
        const auto put_on = [&]
        {
            empty_player_pack();
            reset_type_id_table();
            item_record ring = jewel(RING_HUNGER, 0, c.flags);
            // Has to follow the table reset above, which would otherwise wipe it out.
            if (c.type_known)
                set_type_id_state(OBJ_JEWELLERY, RING_HUNGER, IDSTATE_KNOWN);
            if (c.xom_gift)
                origin_set_gift(ring, GOD_XOM);
            give(0, ring);
            new_action();
            return puton_jewellery(0);
        };
        EXPECT_XOM_AMOUNT(c.interest, put_on);
        // Run once more outside the probe so that the message and the flags can be checked on a
        // fresh ring.
        ASSERT_TRUE(put_on());
        EXPECT_TRUE(has(said(), "Oops, that ring feels deathly cold.\n"));
        EXPECT_TRUE(has_ident_flags(you.inv[0], ISFLAG_CURSE_KNOWN));

        new_action();
        EXPECT_FALSE(remove_jewellery(0));
        EXPECT_EQ(said(), "It's stuck to you!\n");
        EXPECT_EQ(you.equip[EQ_LEFT_RING], 0);
        EXPECT_FALSE(you.turn_is_over);
    }
    // An uncursed piece does not interest the god.
    const auto put_on_clarity = [&]
    {
        empty_player_pack();
        give(0, jewel(AMU_CLARITY));
        return puton_jewellery(0);
    };
    EXPECT_EQ(0, highest_xom_interest(put_on_clarity, 20));
    ASSERT_TRUE(put_on_clarity());
    EXPECT_FALSE(has(said(), "deathly cold"));
}

TEST_F(JewelleryTest, AFatalStatChangeIsRefused)
{
    // Taking off a known ring of strength that keeps Str above 0.
    you.stat_str = 3;
    // Worn directly, without going through puton_jewellery, so the 3 set above already counts as
    // the strength with the ring on. Taking off +5 would leave 3 - 5 = -2. The pluses are marked
    // as known, so the player can foresee this.
    equip(EQ_LEFT_RING, 0, jewel(RING_STRENGTH, 5, ISFLAG_PLUSES_KNOWN));
    EXPECT_FALSE(remove_jewellery(0));
    EXPECT_EQ(said(), "Removing this item would be fatal, so you refuse to do that.\n");
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 0);
    EXPECT_EQ(you.stat_str, 3);
    EXPECT_FALSE(you.turn_is_over);

    // Putting on a known ring of -4 intelligence at 4.
    you.stat_int = 4;
    // 4 - 4 is exactly 0, which already counts as fatal. The ring of strength is still on the left
    // hand, so the right one is checked for staying bare.
    give(1, jewel(RING_INTELLIGENCE, -4, ISFLAG_PLUSES_KNOWN));
    EXPECT_FALSE(puton_jewellery(1));
    EXPECT_EQ(said(), "Wearing this item would be fatal, so you refuse to do that.\n");
    EXPECT_EQ(you.equip[EQ_RIGHT_RING], -1);
}

TEST_F(JewelleryTest, PuttingOnAWornPieceTakesItOffWithTheOption)
{
    options.equip_unequip = true;
    equip(EQ_LEFT_RING, 0, jewel(RING_FIRE));
    // The put-on command answers false though the ring came off.
    EXPECT_FALSE(puton_jewellery(0));
    EXPECT_EQ(you.equip[EQ_LEFT_RING], -1);
    // The turn is spent despite the false answer, so that answer alone does not tell whether time
    // has passed.
    EXPECT_TRUE(you.turn_is_over);
}

TEST_F(JewelleryTest, TheCommandKeysAskForThePiece)
{
    // The dagger takes letter a, which makes the ring letter b and puts something other than
    // jewellery in the pack.
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    give(1, jewel(RING_FIRE));
    keys("b");
    execute_command(CMD_WEAR_JEWELLERY);
    EXPECT_TRUE(has(seen(), "Put on which piece of jewellery?"));
    EXPECT_EQ(you.equip[EQ_LEFT_RING], 1);

    new_action();
    // No key is supplied: the ring is the only piece worn, so it comes off without a question.
    execute_command(CMD_REMOVE_JEWELLERY);
    EXPECT_TRUE(has(seen(), "You remove your "));
    EXPECT_EQ(you.equip[EQ_LEFT_RING], -1);

    // Cancelling the prompt takes no time.
    new_action();
    // The ring just removed is still in the pack, so there is something to offer and the prompt
    // does open.
    keys("\x1b");
    execute_command(CMD_WEAR_JEWELLERY);
    EXPECT_TRUE(has(seen(), "Okay, then."));
    EXPECT_FALSE(you.turn_is_over);
}
} // namespace
