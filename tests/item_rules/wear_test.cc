// Wearing and taking off armour: what fits which body, the queued actions
// and their order around a cloak, the refusals, the turns each piece takes,
// the swap-over option, the egos ending, and the command keys.
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "equip_fixture.h"
#include "foundation/command_type.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "game/executor.h"
#include "item_rules/wear.h"
#include "items/itemname.h"
#include "player/mutation.h"
#include "player/player_equip.h"
#include "player/species_type.h"

namespace
{
// Adds an armour builder to the equipment fixture. The tests place items in the pack with give()
// or already worn with equip(), call the wear and take-off functions, then compare said() for the
// text and queued() for the pending actions.
class WearTest : public EquipTest
{
protected:
    // The flags default to 0, so a piece starts neither cursed nor identified unless a test asks
    // for it.
    static item_record armour(int sub, uint32_t flags = 0)
    {
        return make_item(OBJ_ARMOUR, sub, flags);
    }
};

TEST_F(WearTest, WhatFitsWhichBody)
{
    // The lambdas capture nothing, which lets them convert to plain function pointers, so a case
    // can only arrange global state such as you. The refusals are written without the line end,
    // which the loop adds.
    const struct
    {
        const char* what;
        void (*arrange)();
        item_record item;
        const char* refusal; // "" when it fits
    } cases[] = {
        {"a potion", [] {}, make_item(OBJ_POTIONS, POT_WATER), "You can't wear that."},
        {"naga barding on a Human", [] {}, armour(ARM_NAGA_BARDING), "You can't wear that!"},
        {"naga barding on a Naga", [] { you.species = SP_NAGA; }, armour(ARM_NAGA_BARDING), ""},
        {"centaur barding on a Centaur", [] { you.species = SP_CENTAUR; },
         armour(ARM_CENTAUR_BARDING), ""},
        {"boots on a Naga", [] { you.species = SP_NAGA; }, armour(ARM_BOOTS),
         "You can't wear that!"},
        {"gloves over huge claws", [] { you.mutations[MUT_CLAWS] = 3; }, armour(ARM_GLOVES),
         "You can't wear gloves with your huge claws!"},
        {"boots over hooves", [] { you.mutations[MUT_HOOVES] = 1; }, armour(ARM_BOOTS),
         "You can't wear boots with hooves!"},
        {"boots over talons", [] { you.mutations[MUT_TALONS] = 1; }, armour(ARM_BOOTS),
         "Boots don't fit your talons!"},
        {"a helmet over horns", [] { you.mutations[MUT_HORNS] = 1; }, armour(ARM_HELMET),
         "You can't wear that with your horns!"},
        {"a helmet over a beak", [] { you.mutations[MUT_BEAK] = 1; }, armour(ARM_HELMET),
         "You can't wear that with your beak!"},
        {"a cap over horns", [] { you.mutations[MUT_HORNS] = 1; }, armour(ARM_CAP), ""},
        {"a wizard hat on a dragon", [] { you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON; },
         armour(ARM_WIZARD_HAT), ""},
        {"a helmet on a dragon", [] { you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON; },
         armour(ARM_HELMET), "You can't wear that in your present form."},
        {"a helmet on a draconian", [] { you.species = SP_RED_DRACONIAN; }, armour(ARM_HELMET),
         "This armour doesn't fit on your body."},
        {"a buckler on an Ogre", [] { you.species = SP_OGRE; }, armour(ARM_BUCKLER),
         "You can't wear that!"},
        {"a shield on an Ogre", [] { you.species = SP_OGRE; }, armour(ARM_SHIELD), ""},
        {"a large shield on an Ogre", [] { you.species = SP_OGRE; }, armour(ARM_LARGE_SHIELD), ""},
        {"a buckler on a Spriggan", [] { you.species = SP_SPRIGGAN; }, armour(ARM_BUCKLER), ""},
        {"a shield on a Spriggan", [] { you.species = SP_SPRIGGAN; }, armour(ARM_SHIELD),
         "You can't wear that!"},
        {"plate mail on an Ogre", [] { you.species = SP_OGRE; }, armour(ARM_PLATE_MAIL),
         "You can't wear that!"},
        {"plate mail on a Human", [] {}, armour(ARM_PLATE_MAIL), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Species, mutations and form go back to a plain Human before each case arranges its own.
        // Without this the hooves of one row would still be there for the talons row, and the
        // wrong refusal would come out.
        you.species = SP_HUMAN;
        you.mutations.init(0);
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        c.arrange();
        const bool fits = !*c.refusal;
        // The second argument decides whether the refusal is spoken. Each case runs both ways: the
        // answer must be the same, and the second run must leave said() empty. That also relies on
        // said() handing over its text once.
        EXPECT_EQ(can_wear_armour(c.item, true, false), fits);
        EXPECT_EQ(said(), fits ? "" : std::string(c.refusal) + "\n");
        EXPECT_EQ(can_wear_armour(c.item, false, false), fits);
        EXPECT_EQ(said(), "");
    }
    you.species = SP_HUMAN;
    you.mutations.init(0);
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
}

TEST_F(WearTest, PiecesTakeTheirArmourClassInTurns)
{
    // The same turn counts turn up as the second number of the queued() rows in the tests below,
    // for example 10 for plate mail and 1 for a cloak.
    const struct
    {
        int sub;
        int turns;
    } cases[] = {{ARM_PLATE_MAIL, 10}, {ARM_CLOAK, 1},  {ARM_CAP, 1},
                 {ARM_BUCKLER, 2},     {ARM_SHIELD, 3}, {ARM_LARGE_SHIELD, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sub);
        EXPECT_EQ(armour_equip_delay(armour(c.sub)), c.turns);
    }
}

TEST_F(WearTest, WearingQueuesTheActionsAndTheQueueFillsTheSlot)
{
    give(0, armour(ARM_LEATHER_ARMOUR));
    ASSERT_TRUE(wear_armour(0, false));
    // The turn is spent as soon as the action is queued, although the armour slot is still empty
    // at this point.
    EXPECT_TRUE(you.turn_is_over);
    // Nothing is worn until the queued action completes.
    EXPECT_EQ(you.equip[EQ_BODY_ARMOUR], -1);
    // A row reads as the kind of action, its turns and the pack slot: leather armour from slot 0,
    // three turns to put on.
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_ARMOUR_ON, 3, 0}}));
    // Finishing the first queued action is what fills the slot. The equip array holds pack
    // indices, so 0 is a worn item and -1 is an empty slot.
    complete_front_delay();
    EXPECT_EQ(you.equip[EQ_BODY_ARMOUR], 0);
    EXPECT_TRUE(said().find("You finish putting on ") != std::string::npos);

    new_action();
    ASSERT_TRUE(takeoff_armour(0));
    // Taking off costs the same three turns as putting on, and the slot again changes only when
    // the action completes.
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_ARMOUR_OFF, 3, 0}}));
    complete_front_delay();
    EXPECT_EQ(you.equip[EQ_BODY_ARMOUR], -1);
}

TEST_F(WearTest, BodyArmourUnderACloakGoesInOrder)
{
    // The three pieces sit in pack slots 1, 2 and 3, so the last number of each row below tells
    // which piece the action moves.
    equip(EQ_CLOAK, 1, armour(ARM_CLOAK));
    equip(EQ_BODY_ARMOUR, 2, armour(ARM_RING_MAIL));
    give(3, armour(ARM_PLATE_MAIL));
    ASSERT_TRUE(wear_armour(3, false));
    // Cloak off, old armour off, new armour on, cloak back on in one turn.
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_ARMOUR_OFF, 1, 1},
                                                       {DELAY_ARMOUR_OFF, 4, 2},
                                                       {DELAY_ARMOUR_ON, 10, 3},
                                                       {DELAY_ARMOUR_ON, 1, 1}}));

    // Taking the body armour off also takes the cloak off and back on.
    you.delay_queue.clear();
    // The clear dropped the four actions without completing them, so the cloak in slot 1 and the
    // ring mail in slot 2 still count as worn.
    new_action();
    ASSERT_TRUE(takeoff_armour(2));
    EXPECT_EQ(queued(),
              (std::vector<std::vector<int>>{
                  {DELAY_ARMOUR_OFF, 1, 1}, {DELAY_ARMOUR_OFF, 4, 2}, {DELAY_ARMOUR_ON, 1, 1}}));

    // With the cloak's removal already at the front, it is not queued again.
    you.delay_queue.clear();
    // Queued by hand in the same order as the rows: kind, turns, pack slot. It stands in for a
    // caller that has already begun to remove the cloak.
    queue_delay(DELAY_ARMOUR_OFF, 1, 1);
    ASSERT_TRUE(cloak_removal_queued());
    // Only the ring mail's removal is added. No action to put the cloak back on is queued either,
    // unlike the case above where the take-off removed the cloak itself.
    ASSERT_TRUE(takeoff_armour(2));
    EXPECT_EQ(queued(),
              (std::vector<std::vector<int>>{{DELAY_ARMOUR_OFF, 1, 1}, {DELAY_ARMOUR_OFF, 4, 2}}));
}

TEST_F(WearTest, CursesInTheWay)
{
    // Both references point into the pack, so the flags can be changed in place below to move the
    // curse from the cloak to the robe.
    item_record& cloak = equip(EQ_CLOAK, 1, armour(ARM_CLOAK, ISFLAG_CURSED));
    item_record& body = equip(EQ_BODY_ARMOUR, 2, armour(ARM_ROBE));
    give(3, armour(ARM_LEATHER_ARMOUR));
    // A cursed cloak blocks the body armour in both directions, even though the robe beneath it is
    // free of curses. Only the verb in the message differs.
    EXPECT_FALSE(wear_armour(3, false));
    EXPECT_EQ(said(), "Your cloak prevents you from wearing the armour.\n");
    EXPECT_FALSE(takeoff_armour(2));
    EXPECT_EQ(said(), "Your cloak prevents you from removing the armour.\n");

    // Now the cloak could come off and the robe could not, so the refusal must name the robe.
    cloak.flags = 0;
    body.flags |= ISFLAG_CURSED;
    // Built before the first refusal and compared after both, so a refusal must not change the way
    // the robe is named.
    const std::string stuck = item_name(body, DESC_CAP_YOUR) + " is stuck to your body!\n";
    EXPECT_FALSE(wear_armour(3, false));
    EXPECT_EQ(said(), stuck);
    EXPECT_FALSE(takeoff_armour(2));
    EXPECT_EQ(said(), stuck);
    EXPECT_FALSE(you.turn_is_over);
    // The empty queue shows that the robe's curse is found before the cloak's removal is queued.
    // The fatal stat check in AFailedInnerTakeOffLeavesWhatWasQueuedBeforeIt comes later and does
    // leave the cloak's action behind.
    EXPECT_TRUE(you.delay_queue.empty());

    // Quiet wearing keeps the refusals to itself.
    EXPECT_FALSE(wear_armour(3, true));
    EXPECT_EQ(said(), "");

    // The name carries the player's inscription, shown as typed.
    body.inscription = "Bo</w>x<3";
    // The history is emptied so that the comparison below can demand exactly one line, the new
    // refusal.
    clear_message_history();
    EXPECT_FALSE(wear_armour(3, false));
    // A message may still be pending and not yet stored, so it is flushed before the history is
    // read.
    flush_pending_message();
    int from = 0;
    // The name is built again because the inscription is part of it. Its angle brackets must come
    // through as plain characters and not be taken for markup.
    EXPECT_EQ(get_recent_messages(from, false, nullptr),
              std::vector<std::string>{item_name(body, DESC_CAP_YOUR) + " is stuck to your body!"});
}

TEST_F(WearTest, AFailedInnerTakeOffLeavesWhatWasQueuedBeforeIt)
{
    // The old body armour cannot come off (its known Dex would be fatal)
    // after the cloak's removal was queued: the cloak's stays queued.
    you.stat_dex = 5;
    equip(EQ_CLOAK, 1, armour(ARM_CLOAK));
    // The robe gives 5 Dex, and the last list marks that property as known. Taking it off at Dex 5
    // would leave 5 - 5 = 0, which is refused.
    equip(EQ_BODY_ARMOUR, 2, randart(OBJ_ARMOUR, ARM_ROBE, {{RAP_DEXTERITY, 5}}, {RAP_DEXTERITY}));
    give(3, armour(ARM_LEATHER_ARMOUR));
    // Wearing handles the cloak first, then the old body armour. The failure in the second step
    // ends the call before the leather armour is queued, and the first step is not undone.
    EXPECT_FALSE(wear_armour(3, false));
    EXPECT_EQ(said(), "Removing this item would be fatal, so you refuse to do that.\n");
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_ARMOUR_OFF, 1, 1}}));
}

TEST_F(WearTest, RefusalsOfWearingAndTakingOff)
{
    give(0, make_item(OBJ_WEAPONS, WPN_GREAT_SWORD));
    // The weapon slot is set directly, which skips the wielding messages and effects that would
    // otherwise end up in said().
    you.equip[EQ_WEAPON] = 0;
    give(1, armour(ARM_SHIELD));
    equip(EQ_HELMET, 2, armour(ARM_HELMET));
    give(3, armour(ARM_CAP));
    give(4, make_item(OBJ_POTIONS, POT_WATER));

    EXPECT_FALSE(wear_armour(1, false));
    EXPECT_EQ(said(), "You'd need three hands to do that!\n");
    // Quiet wearing is asked for here, yet this refusal is still spoken. The quiet flag does not
    // silence everything.
    EXPECT_FALSE(wear_armour(2, true));
    EXPECT_EQ(said(), "You're already wearing that object!\n");
    EXPECT_FALSE(wear_armour(20, false));
    EXPECT_EQ(said(), "You don't have any such object.\n");
    // The potion in slot 4 and the unworn cap in slot 3 get different wording: the first is not
    // armour at all, the second is armour that is not on.
    EXPECT_FALSE(takeoff_armour(4));
    EXPECT_EQ(said(), "You aren't wearing that!\n");
    EXPECT_FALSE(takeoff_armour(3));
    EXPECT_EQ(said(), "You aren't wearing that object!\n");
    // The helmet in slot 2 is worn and uncursed, so berserking is the one thing in the way. It is
    // cleared again because the cap below has to be accepted.
    you.duration[DUR_BERSERKER] = 3;
    EXPECT_FALSE(takeoff_armour(2));
    EXPECT_EQ(said(), "You are too berserk!\n");
    you.duration[DUR_BERSERKER] = 0;
    // Covers the six refusals above together: none of them spent the turn or left an action
    // behind.
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_TRUE(you.delay_queue.empty());

    // A cap replaces the helmet: the helmet comes off first.
    ASSERT_TRUE(wear_armour(3, false));
    // The cap and the helmet share EQ_HELMET, so slot 2 is emptied before slot 3 goes on, one turn
    // each.
    EXPECT_EQ(queued(),
              (std::vector<std::vector<int>>{{DELAY_ARMOUR_OFF, 1, 2}, {DELAY_ARMOUR_ON, 1, 3}}));
}

TEST_F(WearTest, TheSwapOverOptionTurnsWearIntoTakeOffAndBack)
{
    // With this option off, the same two mistakes are refusals, as in
    // RefusalsOfWearingAndTakingOff.
    options.equip_unequip = true;
    equip(EQ_HELMET, 2, armour(ARM_HELMET));
    give(3, armour(ARM_BOOTS));
    // Wearing what is worn takes it off; the result is the take-off's,
    // negated.
    EXPECT_FALSE(wear_armour(2, false));
    // The call returned false and still queued a removal, so a caller must not read false as
    // "nothing happened".
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_ARMOUR_OFF, 1, 2}}));
    // Dropped without completing, so the next comparison sees only the boots.
    you.delay_queue.clear();
    // Taking off what is not worn puts it on.
    EXPECT_TRUE(takeoff_armour(3));
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_ARMOUR_ON, 1, 3}}));
}

TEST_F(WearTest, EgosEndAsThePieceComesOff)
{
    // The text is compared whole, so an empty string means that the ego must end without a word.
    const struct
    {
        int ego;
        const char* said;
    } cases[] = {
        {SPARM_RUNNING, "You feel rather sluggish.\n"},
        {SPARM_FIRE_RESISTANCE, "\"Was it this warm in here before?\"\n"},
        {SPARM_COLD_RESISTANCE, "You catch a bit of a chill.\n"},
        {SPARM_POISON_RESISTANCE, "You feel less healthy.\n"},
        {SPARM_SEE_INVISIBLE, "You feel less perceptive.\n"},
        {SPARM_DARKNESS, ""},
        {SPARM_PONDEROUSNESS, "That put a bit of spring back into your step.\n"},
        {SPARM_LEVITATION, ""},
        {SPARM_MAGIC_RESISTANCE, "You feel less resistant to magic.\n"},
        {SPARM_PROTECTION, "You feel less protected.\n"},
        {SPARM_STEALTH, "You feel less stealthy.\n"},
        {SPARM_RESISTANCE, "You feel hot and cold all over.\n"},
        {SPARM_POSITIVE_ENERGY, "You feel vulnerable.\n"},
        {SPARM_ARCHMAGI, "You feel strangely numb.\n"},
        {SPARM_PRESERVATION, ""},
        {SPARM_REFLECTION, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ego);
        // Taken off already: the slot is empty when the effects run.
        give(0, armour(ARM_CLOAK)).special = c.ego;
        // Both flags are cleared first, so finding them set afterwards proves that this call
        // raised them. That holds for the silent egos too.
        you.redraw_armour_class = you.redraw_evasion = false;
        // The argument is a pack slot, and the item is read from the pack. This is why the effects
        // can run after the equipment slot has been emptied.
        unwear_armour_effects(0);
        EXPECT_EQ(said(), c.said);
        EXPECT_TRUE(you.redraw_armour_class && you.redraw_evasion);
    }

    // Darkness and levitation cut their spells short; strength takes its
    // three points back.
    you.duration[DUR_INVIS] = 30;
    you.duration[DUR_LEVITATION] = 30;
    give(0, armour(ARM_CLOAK)).special = SPARM_DARKNESS;
    unwear_armour_effects(0);
    give(0, armour(ARM_BOOTS)).special = SPARM_LEVITATION;
    unwear_armour_effects(0);
    // Each duration drops from 30 to 1, not to 0.
    EXPECT_EQ(you.duration[DUR_INVIS], 1);
    EXPECT_EQ(you.duration[DUR_LEVITATION], 1);
    give(0, armour(ARM_GLOVES)).special = SPARM_STRENGTH;
    unwear_armour_effects(0);
    // Strength starts at 10 here, and 10 - 3 leaves 7.
    EXPECT_EQ(you.stat_str, 7);
}

TEST_F(WearTest, TheCommandKeysReachWearingAndTakingOff)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    give(1, armour(ARM_CLOAK));
    // Answers the item prompt in advance: the letter b stands for pack slot 1, the cloak.
    keys("b");
    execute_command(CMD_WEAR_ARMOUR);
    EXPECT_TRUE(seen().find("Wear which item?") != std::string::npos);
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_ARMOUR_ON, 1, 1}}));
    // The cloak has to be really worn before the removal command below can take it as an answer.
    complete_front_delay();
    ASSERT_EQ(you.equip[EQ_CLOAK], 1);

    new_action();
    keys("b");
    execute_command(CMD_REMOVE_ARMOUR);
    EXPECT_TRUE(seen().find("Take off which item?") != std::string::npos);
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_ARMOUR_OFF, 1, 1}}));

    // A bat wears nothing.
    you.delay_queue.clear();
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    // The slot is passed in, so no key is needed. The cloak in slot 1 is already worn, but the
    // form is what gets reported.
    wear_command(1);
    EXPECT_EQ(said(), "You can't wear anything in your present form.\n");
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
}
} // namespace
