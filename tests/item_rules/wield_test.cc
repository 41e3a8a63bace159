// Wielding and letting go: the brand and fixed-artefact messages and
// effects, the refusals, the swap between slots a and b and bare hands with
// their time, the inscription question, and the refusal of any equipment
// change whose known stat loss would be fatal.
#include <gtest/gtest.h>

#include "equip_fixture.h"
#include "foundation/command_type.h"
#include "foundation/message_history.h"
#include "foundation/string_utils.h"
#include "game/executor.h"
#include "item_rules/wear.h"
#include "item_rules/wield.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop_brands.h"
#include "miscast_watch.h"
#include "player/player_queries.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "world/los.h"
#include "xom_probe.h"

namespace
{
// Some tests run the whole command through wield_command(), with its refusals, time and prompts.
// Others set the weapon slot by hand and call wield_effects() or unwield_effects(), to look at the
// messages and state changes alone.
class WieldTest : public EquipTest
{
protected:
    // An empty part is found in any text, so the tables that use "" for "no message" must test for
    // it before calling this.
    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(WieldTest, BrandsTellOfThemselvesComingAndGoing)
{
    // An unwield text that starts with a space follows the weapon's name, so only the end of the
    // line is given.
    const struct
    {
        int brand;
        const char* on;  // the wield message
        const char* off; // the end of the unwield message, "" for none
    } cases[] = {
        {SPWPN_FLAMING, "It bursts into flame!", " stops flaming."},
        {SPWPN_FREEZING, "It glows with a cold blue light!", " stops glowing."},
        {SPWPN_HOLY_WRATH, "It softly glows with a divine radiance!", " stops glowing."},
        {SPWPN_ELECTROCUTION, "You hear the crackle of electricity.", " stops crackling."},
        {SPWPN_ORC_SLAYING, "You feel a sudden desire to kill orcs!", ""},
        {SPWPN_DRAGON_SLAYING, "You feel a sudden desire to slay dragons!", ""},
        {SPWPN_VENOM, "It begins to drip with poison!", " stops dripping with poison."},
        {SPWPN_PROTECTION, "You feel protected!", "You feel less protected."},
        {SPWPN_DRAINING, "You sense an unholy aura.", ""},
        {SPWPN_SPEED, "Your hands tingle!", ""},
        {SPWPN_FLAME, "It bursts into flame!", ""},
        {SPWPN_FROST, "It is covered in frost.", ""},
        {SPWPN_VAMPIRICISM, "You feel a strange hunger.", "You feel the strange hunger wane."},
        {SPWPN_PAIN, "A searing pain shoots up your arm!", ""},
        {SPWPN_DISTORTION, "Space warps around you for a moment!", ""},
        {SPWPN_RETURNING, "It wiggles slightly.", ""},
        {SPWPN_CHAOS, "It is briefly surrounded by a scintillating aura of random colours.", ""},
        {SPWPN_PENETRATION,
         "Your hands briefly pass through it before you manage to get a firm grip on it.", ""},
        {SPWPN_SHADOW, "It is briefly surrounded by shifting shadows.", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.brand);
        // Each brand gets a fresh sword that is not yet identified, because wielding makes the
        // type known.
        empty_player_pack();
        new_action();
        give(0, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, c.brand));
        // With true and a slot number the weapon is wielded without a prompt. With true and -1 the
        // command swaps, and with false and -1 it asks.
        ASSERT_TRUE(wield_command(true, 0));
        const std::string on = said();
        EXPECT_TRUE(has(on, std::string(c.on) + "\n")) << on;
        EXPECT_EQ(you.equip[EQ_WEAPON], 0);
        // Wielding alone reveals both the brand and whether the weapon is cursed.
        EXPECT_TRUE(has_ident_flags(you.inv[0], ISFLAG_TYPE_KNOWN | ISFLAG_CURSE_KNOWN));
        // Half an action: a refused attempt leaves the full 10, as RefusalsSayWhyAndTakeNoTime
        // shows.
        EXPECT_EQ(you.time_taken, 5);
        EXPECT_TRUE(you.turn_is_over);

        // Created after the wield, so it records only what the unwielding sets off.
        miscast_watch watch;
        ASSERT_TRUE(unwield_effects(true));
        const std::string off = said();
        EXPECT_EQ(you.equip[EQ_WEAPON], -1);
        // Unwielding distortion miscasts, with the miscast's own text.
        EXPECT_EQ(watch.calls().size(), c.brand == SPWPN_DISTORTION ? 1u : 0u);
        if (*c.off)
        {
            EXPECT_TRUE(has(off, std::string(c.off) + "\n")) << off;
        }
        else if (watch.calls().empty())
        {
            EXPECT_EQ(off, "");
        }
    }
}

TEST_F(WieldTest, BrandMessagesThatDependOnThePlayer)
{
    // Species and undead state are given separately because the loop sets both fields by hand.
    const struct
    {
        const char* what;
        int brand;
        species_type species;
        undead_kind undead;
        const char* on;
    } cases[] = {
        {"orc slaying for a Hill Orc", SPWPN_ORC_SLAYING, SP_HILL_ORC, US_LIVING,
         "You feel a sudden desire to commit suicide."},
        {"dragon slaying for a draconian", SPWPN_DRAGON_SLAYING, SP_GREEN_DRACONIAN, US_LIVING,
         "You feel a sudden desire to commit suicide."},
        {"vampiricism for a Mummy", SPWPN_VAMPIRICISM, SP_MUMMY, US_FULLY_UNDEAD,
         "You feel strangely empty."},
        {"Vampire's Tooth for a Mummy", SPWPN_VAMPIRES_TOOTH, SP_MUMMY, US_FULLY_UNDEAD,
         "You feel strangely empty."},
        {"Staff of Duvadi for a Mummy", SPWPN_STAFF_OF_DUVADI, SP_MUMMY, US_FULLY_UNDEAD,
         "The staff glows slightly green."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        empty_player_pack();
        you.species = c.species;
        you.is_undead = c.undead;
        item_record& sword = give(0, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, c.brand));
        // The slot is filled directly and only the effects are run, so the checks that
        // wield_command() makes first play no part.
        you.equip[EQ_WEAPON] = 0;
        wield_effects(0, true);
        EXPECT_TRUE(has(said(), c.on));
        sword.clear();
    }
}

TEST_F(WieldTest, DistortionWarpsAndMiscastsEvenWithoutMessages)
{
    give(0, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_DISTORTION));
    // The last argument turns the messages off. The warping is announced all the same.
    ASSERT_TRUE(wield_command(true, 0, false));
    const std::string on = said();
    EXPECT_TRUE(has(on, "Space warps around you for a moment!")) << on;
    // Unknown before: the chaos god takes an interest.
    EXPECT_XOM_AMOUNT(
        128,
        [&]
        {
            // Wielding makes the brand known, and the interest depends on its being unknown. The
            // sword is therefore made afresh inside the measured function.
            empty_player_pack();
            give(0, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_DISTORTION));
            wield_command(true, 0, false);
        },
        20);
    // Discards the text left over from the measured runs.
    said();
    ASSERT_TRUE(unwield_effects(false));
    // Known now: no interest the second time. The unwielding miscast may
    // interest him on its own; only the wield counts here.
    EXPECT_EQ(0, highest_xom_interest(
                     []
                     {
                         you.equip[EQ_WEAPON] = 0;
                         wield_effects(0, false);
                         // The god's interest is judged from gift_timeout. Saving it after the
                         // wield and restoring it after the unwield removes whatever the
                         // unwielding miscast added.
                         const int after_wield = you.gift_timeout;
                         unwield_effects(false);
                         you.gift_timeout = after_wield;
                     },
                     10));
}

TEST_F(WieldTest, FixedArtefactsByRow)
{
    // The effect numbers are those that the per-turn tests hand to wield_with(), for example 4 for
    // the mace, special 184. Zero means that nothing runs each turn.
    const struct
    {
        int special;
        const char* on;  // part of the wield messages, "" for none
        int effect;      // you.wield_effect while wielded
        const char* off; // part of the unwield messages, "" for none
    } cases[] = {
        {181, " says, \"Hi! I'm the Singing Sword!\"", 1, "The Singing Sword sighs."},
        {182, "You feel bloodthirsty!", 2, "You feel less violent."},
        {183, "A shiver runs down your spine.", 3, ""},
        {184, "", 4, ""},
        {185, "You feel pruney.", 0, ""},
        {186, "A terribly searing pain shoots up your arm!", 6, ""},
        {187, "You sense an extremely unholy aura.", 7, ""},
        {188, "You sense an aura of extreme power.", 8, ""},
        {189, "You smell chlorine.", 10, ""},
        {190, "You feel a strange hunger, and smell blood in the air...", 0, ""},
        {191, "", 9, ""},
        {192, "It bursts into flame!", 0, ""},
        {193, "", 0, ""},
        {194, "", 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.special);
        empty_player_pack();
        // Two different values, neither of them zero, so that both a reset and a mix-up of the two
        // would show.
        give(0, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, c.special)).plus = 4;
        you.inv[0].plus2 = 3;
        you.equip[EQ_WEAPON] = 0;
        miscast_watch watch;
        wield_effects(0, true);
        const std::string on = said();
        // The staff of Vedav Mu miscasts on its wielder, with its own text.
        const bool miscast = !watch.calls().empty();
        EXPECT_EQ(miscast, c.special == 191);
        if (*c.on)
        {
            EXPECT_TRUE(has(on, c.on)) << on;
        }
        else if (!miscast)
        {
            // An artefact without a message of its own may still print the line about sticking to
            // the hand, so that one line is let through.
            EXPECT_FALSE(has(on, "\n") && !has(on, "It sticks to your hand!")) << on;
        }
        EXPECT_EQ(you.wield_effect, c.effect);

        // A marker value. It must still be 5 after the unwield.
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 5;
        // The wield's miscasts are forgotten here, so the check after the unwield sees only its
        // own.
        watch.clear();
        ASSERT_TRUE(unwield_effects(true));
        const std::string off = said();
        if (*c.off)
        {
            EXPECT_TRUE(has(off, c.off)) << off;
        }
        else if (watch.calls().empty())
        {
            EXPECT_EQ(off, "");
        }
        EXPECT_EQ(you.wield_effect, 0);
        // The staves of Duvadi and Vedav Mu lose their charge; the others
        // keep theirs. Fixed artefacts leave the swap-back as it was.
        const bool reset = c.special == 189 || c.special == 191;
        // Special 189, for example, goes from 4 and 3 to 0 and 0, while 181 keeps its 4 and 3.
        EXPECT_EQ(you.inv[0].plus, reset ? 0 : 4);
        EXPECT_EQ(you.inv[0].plus2, reset ? 0 : 3);
        EXPECT_EQ(you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED], 5);
    }
}

TEST_F(WieldTest, TheSingingSwordGreetsOnlyWhileUnknown)
{
    give(0, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 181));
    // Taken before wielding, because the greeting uses the name the sword had while still unknown.
    const std::string unknown_name = item_name(you.inv[0], DESC_CAP_THE);
    ASSERT_TRUE(wield_command(true, 0));
    EXPECT_TRUE(has(said(), unknown_name + " says, \"Hi! I'm the Singing Sword!\"\n"));
    // The sword stays identified when it leaves the hand, so the second wield takes the other
    // greeting.
    ASSERT_TRUE(unwield_effects(false));
    new_action();
    ASSERT_TRUE(wield_command(true, 0));
    const std::string again = said();
    EXPECT_TRUE(has(again, "The Singing Sword hums in delight!")) << again;
    EXPECT_FALSE(has(again, "Hi!")) << again;

    // The name carries the player's inscription, shown as typed.
    ASSERT_TRUE(unwield_effects(false));
    give(1, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 181)).inscription = "Bo</w>x<3";
    // This second sword is still unknown, so its name is again taken before the wield.
    const std::string inscribed = item_name(you.inv[1], DESC_CAP_THE);
    clear_message_history();
    new_action();
    ASSERT_TRUE(wield_command(true, 1));
    int from = 0;
    std::string plain;
    // Each line is joined with its line end, so the search can require the greeting to finish its
    // line.
    for (const std::string& line : get_recent_messages(from, false, nullptr))
        plain += line + "\n";
    EXPECT_TRUE(has(plain, inscribed + " says, \"Hi! I'm the Singing Sword!\"\n")) << plain;
}

TEST_F(WieldTest, CursedWeaponSticksAndTheChaosGodWatches)
{
    // The amounts vary around 32 for an unknown curse with a trained skill: doubled to 64 when the
    // skill is untrained, halved to 16 when the curse was already known.
    const struct
    {
        const char* what;
        uint32_t flags;
        int skill_level;
        int interest;
    } cases[] = {
        {"curse unknown, skill trained", ISFLAG_CURSED, 1, 32},
        {"curse unknown, untrained skill", ISFLAG_CURSED, 0, 64},
        {"curse known", ISFLAG_CURSED | ISFLAG_CURSE_KNOWN, 1, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The pack is rebuilt on each call. A cursed sword left in hand could not be wielded
        // again, and its curse would by then be known, which changes the interest.
        const auto wield_it = [&]
        {
            empty_player_pack();
            new_action();
            you.skills[SK_LONG_BLADES] = static_cast<uint8_t>(c.skill_level);
            give(0, make_item(OBJ_WEAPONS, WPN_LONG_SWORD, c.flags));
            return wield_command(true, 0);
        };
        EXPECT_XOM_AMOUNT(c.interest, wield_it);
        // One more run outside the measurement, to check the result and the message.
        ASSERT_TRUE(wield_it());
        EXPECT_TRUE(has(said(), "It sticks to your hand!\n"));
    }
}

TEST_F(WieldTest, RefusalsSayWhyAndTakeNoTime)
{
    // Each arrangement works on a common start: a dagger in hand in slot 0 and a long sword in
    // slot 1.
    const struct
    {
        const char* what;
        void (*arrange)();
        int slot; // the slot to wield
        const char* reason;
    } cases[] = {
        {"berserk", [] { you.duration[DUR_BERSERKER] = 5; }, 1, "You are too berserk!"},
        {"bat form", [] { you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT; }, 1,
         "You can't wield anything in your present form."},
        {"a cursed weapon in hand, to another", [] { you.inv[0].flags |= ISFLAG_CURSED; }, 1,
         "You can't unwield your weapon to draw a new one!"},
        {"a cursed weapon in hand, to bare hands", [] { you.inv[0].flags |= ISFLAG_CURSED; },
         SLOT_BARE_HANDS, "You can't unwield your weapon to draw a new one!"},
        {"a holy weapon for an undead",
         []
         {
             you.species = SP_MUMMY;
             you.is_undead = US_FULLY_UNDEAD;
             you.inv[1].special = SPWPN_HOLY_WRATH;
         },
         1, "This weapon is holy and will not allow you to wield it."},
        {"a two-hander with a shield",
         []
         {
             you.inv[1].sub_type = WPN_GREAT_SWORD;
             give(5, make_item(OBJ_ARMOUR, ARM_SHIELD));
             you.equip[EQ_SHIELD] = 5;
         },
         1, "You can't wield that with a shield."},
        {"too heavy for a medium body", [] { you.inv[1].sub_type = WPN_GIANT_CLUB; }, 1,
         "That's too large and heavy for you to wield."},
        {"too large for a small body",
         []
         {
             you.species = SP_HALFLING;
             you.inv[1].sub_type = WPN_GREAT_SWORD;
         },
         1, "That's too large for you to wield."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Everything an earlier case may have touched is set back first: the pack, berserking,
        // form, species and undead state.
        empty_player_pack();
        new_action();
        you.duration[DUR_BERSERKER] = 0;
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        you.species = SP_HUMAN;
        you.is_undead = US_LIVING;
        give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
        you.equip[EQ_WEAPON] = 0;
        give(1, make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
        // Comes after both weapons are in place, because several cases edit inv[0] or inv[1] and
        // giving the items later would overwrite that.
        c.arrange();
        EXPECT_FALSE(wield_command(true, c.slot));
        // One reason (the holy weapon also names itself, now known).
        EXPECT_EQ(said().rfind(std::string(c.reason) + "\n", 0), 0u);
        // The dagger must still be in hand, also when bare hands were asked for.
        EXPECT_EQ(you.equip[EQ_WEAPON], 0);
        EXPECT_FALSE(you.turn_is_over);
        // The full 10 is left untouched, where a successful wield would have made it 5.
        EXPECT_EQ(you.time_taken, 10);
    }
}

TEST_F(WieldTest, AWornItemChosenAtThePromptIsRefused)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    equip(EQ_CLOAK, 1, make_item(OBJ_ARMOUR, ARM_CLOAK));
    keys("b");
    // false with -1 makes the command ask for an item, and the key b answers with slot 1, the worn
    // cloak.
    EXPECT_FALSE(wield_command(false, -1));
    const std::string out = seen();
    EXPECT_TRUE(has(out, "Wield which item (- for none, * to show all)?")) << out;
    EXPECT_TRUE(has(out, "You are wearing that object!\n")) << out;
    EXPECT_FALSE(you.turn_is_over);

    // A cancelled prompt says so and takes no time.
    keys("\x1b");
    // The key is Escape, which cancels the prompt.
    EXPECT_FALSE(wield_command(false, -1));
    EXPECT_TRUE(has(seen(), "Okay, then."));
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(WieldTest, TheSwapGoesBetweenSlotsAAndB)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    give(1, make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
    // The mace in slot 2 belongs to neither side of the swap. It serves as the "anything else"
    // case further down.
    give(2, make_item(OBJ_WEAPONS, WPN_MACE));
    // Nothing in hand: slot a.
    ASSERT_TRUE(wield_command(true, -1));
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(you.time_taken, 5);
    // Slot a in hand: slot b.
    new_action();
    ASSERT_TRUE(wield_command(true, -1));
    EXPECT_EQ(you.equip[EQ_WEAPON], 1);
    // Anything else in hand: slot a.
    you.equip[EQ_WEAPON] = 2;
    // The mace was put in hand by setting the slot directly, so the next swap is the only command
    // between the two checks.
    new_action();
    ASSERT_TRUE(wield_command(true, -1));
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    // An unsuitable slot b means bare hands, three tenths of the action.
    you.inv[1] = make_item(OBJ_POTIONS, POT_WATER);
    // The dagger in slot a is in hand, so the swap looks to slot b. It finds a potion there, which
    // cannot be wielded, and empties the hand instead.
    new_action();
    ASSERT_TRUE(wield_command(true, -1));
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_EQ(you.time_taken, 3);
    EXPECT_TRUE(has(said(), "You are now empty-handed.\n"));
}

TEST_F(WieldTest, AlreadyWieldingOrEmptyHandedTakesNoTime)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    you.equip[EQ_WEAPON] = 0;
    // The call counts as a success although nothing changes and the turn is not spent.
    EXPECT_TRUE(wield_command(true, 0));
    EXPECT_EQ(said(), "You are already wielding that!\n");
    EXPECT_FALSE(you.turn_is_over);

    you.equip[EQ_WEAPON] = -1;
    // Both are set beforehand to show that they end even though the hand was empty to begin with.
    you.duration[DUR_SURE_BLADE] = 7;
    you.weapon_warning_given = true;
    EXPECT_TRUE(wield_command(true, SLOT_BARE_HANDS));
    // The bond and the attack warning end with any attempt past the prompt.
    EXPECT_EQ(said(), "The bond with your blade fades away.\nYou are already empty-handed.\n");
    EXPECT_EQ(you.duration[DUR_SURE_BLADE], 0);
    EXPECT_FALSE(you.weapon_warning_given);
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(WieldTest, AnInscribedWeaponAsksBeforeLeavingTheHand)
{
    // The inscription "!w" asks for a confirmation before the weapon leaves the hand.
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER)).inscription = "!w";
    you.equip[EQ_WEAPON] = 0;
    keys("n");
    // Answering no makes the command fail, with the weapon still in hand and the turn unspent.
    EXPECT_FALSE(wield_command(true, SLOT_BARE_HANDS));
    EXPECT_TRUE(has(seen(), "Really unwield "));
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_FALSE(you.turn_is_over);

    // A question that is not safe takes a capital Y.
    keys("Y");
    EXPECT_TRUE(wield_command(true, SLOT_BARE_HANDS));
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);

    // The same question for a transformation's or butchering's removal.
    keys("n");
    // Called directly on the dagger, which is no longer in hand by now: the inscription and the
    // letter passed in decide whether to ask.
    EXPECT_FALSE(confirm_unequip_warning(you.inv[0], 'w'));
    you.inv[0].inscription = "";
    // Without the inscription there is no question, so no key is prepared and the answer is yes at
    // once.
    EXPECT_TRUE(confirm_unequip_warning(you.inv[0], 'w'));
}

TEST_F(WieldTest, TheLanternDimsTheViewWhileInHand)
{
    // A known starting radius: the lantern takes 2 off, giving 6, and letting go must bring back
    // exactly 8.
    you.view_radius = 8;
    give(0, make_item(OBJ_MISCELLANY, MISC_LANTERN_OF_SHADOWS));
    ASSERT_TRUE(wield_command(true, 0));
    EXPECT_TRUE(has(said(), "The area is filled with flickering shadows.\n"));
    EXPECT_EQ(you.view_radius, 6);
    EXPECT_EQ(you.wield_effect, WIELD_EFFECT_LANTERN);
    ASSERT_TRUE(unwield_effects(true));
    EXPECT_EQ(you.view_radius, 8);
    EXPECT_EQ(you.wield_effect, 0);
    // Sets the line-of-sight radius back to LOS_RADIUS, so that the dimmed view does not carry
    // over into other tests.
    set_los_radius(LOS_RADIUS);
}

TEST_F(WieldTest, TheStaffOfPowerIsKnownOnWielding)
{
    give(0, make_item(OBJ_STAVES, STAFF_POWER));
    ASSERT_TRUE(wield_command(true, 0));
    EXPECT_TRUE(has(said(), "You feel your mana capacity increase.\n"));
    // The mana message gives the staff away, so its type becomes known without any other means.
    EXPECT_TRUE(type_is_identified(you.inv[0]));
    ASSERT_TRUE(unwield_effects(true));
    EXPECT_TRUE(has(said(), "You feel your mana capacity decrease.\n"));
}

TEST_F(WieldTest, TheWeaponBrandSpellEndsWithTheUnwield)
{
    // The flaming brand comes from a spell here: the running DUR_WEAPON_BRAND set below is what
    // marks it as temporary.
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_IDENT_MASK, SPWPN_FLAMING));
    you.equip[EQ_WEAPON] = 0;
    you.duration[DUR_WEAPON_BRAND] = 20;
    // Messages are turned off, yet the end of the spell is still announced. The usual line about
    // the flames stopping is not.
    ASSERT_TRUE(unwield_effects(false));
    EXPECT_EQ(said(), "Your branding evaporates.\n");
    EXPECT_EQ(you.duration[DUR_WEAPON_BRAND], 0);
    // The brand must go together with the duration. Otherwise the spell would leave the dagger
    // flaming for good.
    EXPECT_EQ(weapon_brand_of(you.inv[0]), SPWPN_NORMAL);
}

TEST_F(WieldTest, AFatalStatChangeIsRefusedForEveryKindOfChange)
{
    // A ring of strength +3 whose pluses are known.
    item_record ring = make_item(OBJ_JEWELLERY, RING_STRENGTH, ISFLAG_PLUSES_KNOWN);
    ring.plus = 3;
    you.stat_str = 3;
    // Losing 3 at strength 3 leaves 0, which is refused. At strength 4, just below, 1 is left and
    // the change is allowed.
    EXPECT_FALSE(equip_change_is_safe(ring, true, false));
    EXPECT_EQ(said(), "Removing this item would be fatal, so you refuse to do that.\n");
    you.stat_str = 4;
    EXPECT_TRUE(equip_change_is_safe(ring, true, false));
    // Unknown pluses count nothing.
    ring.flags = 0;
    you.stat_str = 3;
    // Without the flag the ring's +3 is ignored, so the removal passes although it would bring
    // strength from 3 to 0.
    EXPECT_TRUE(equip_change_is_safe(ring, true, true));

    // An artefact that takes 5 Dex (known) at Dex 5: refused on wielding,
    // on letting go, on wearing and on taking off, each taking no time.
    you.stat_dex = 5;
    give(0, randart(OBJ_WEAPONS, WPN_DAGGER, {{RAP_DEXTERITY, -5}}, {RAP_DEXTERITY}));
    // Here the loss comes from putting the item on: 5 - 5 leaves Dex 0.
    EXPECT_FALSE(wield_command(true, 0));
    EXPECT_EQ(said(), "Wielding this item would be fatal, so you refuse to do that.\n");
    give(1, randart(OBJ_ARMOUR, ARM_ROBE, {{RAP_DEXTERITY, -5}}, {RAP_DEXTERITY}));
    EXPECT_FALSE(wear_armour(1, false));
    EXPECT_EQ(said(), "Wearing this item would be fatal, so you refuse to do that.\n");

    // Giving 5 Dex at Dex 5: letting go and taking off are refused.
    give(0, randart(OBJ_WEAPONS, WPN_DAGGER, {{RAP_DEXTERITY, 5}}, {RAP_DEXTERITY}));
    you.equip[EQ_WEAPON] = 0;
    // Now the loss comes from letting go, since the dagger's 5 points leave with it.
    EXPECT_FALSE(wield_command(true, SLOT_BARE_HANDS));
    EXPECT_EQ(said(), "Unwielding this item would be fatal, so you refuse to do that.\n");
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    equip(EQ_BODY_ARMOUR, 1, randart(OBJ_ARMOUR, ARM_ROBE, {{RAP_DEXTERITY, 5}}, {RAP_DEXTERITY}));
    EXPECT_FALSE(takeoff_armour(1));
    EXPECT_EQ(said(), "Removing this item would be fatal, so you refuse to do that.\n");
    // No new_action() runs in this test, so this one check covers each of the refused wields,
    // wears and removals above.
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_TRUE(you.delay_queue.empty());
}

TEST_F(WieldTest, SwapTargets)
{
    // The stones appear twice: without the spell they cannot be wielded, with it they can. The
    // answer depends on the memorised spell as well as on the item.
    const struct
    {
        const char* what;
        item_record item;
        int spell; // memorised, 0 for none
        bool wieldable;
    } cases[] = {
        {"a weapon", make_item(OBJ_WEAPONS, WPN_DAGGER), 0, true},
        {"a staff", make_item(OBJ_STAVES, STAFF_POWER), 0, true},
        {"a deck", make_item(OBJ_MISCELLANY, 12), 0, true},
        {"the lantern", make_item(OBJ_MISCELLANY, MISC_LANTERN_OF_SHADOWS), 0, true},
        {"armour", make_item(OBJ_ARMOUR, ARM_ROBE), 0, false},
        {"stones without Sandblast", make_item(OBJ_MISSILES, MI_STONE), 0, false},
        {"stones with Sandblast", make_item(OBJ_MISSILES, MI_STONE), SPELL_SANDBLAST, true},
        {"arrows with Sticks to Snakes", make_item(OBJ_MISSILES, MI_ARROW), SPELL_STICKS_TO_SNAKES,
         true},
        {"a skeleton with Bone Shards", make_item(OBJ_CORPSES, CORPSE_SKELETON), SPELL_BONE_SHARDS,
         true},
        {"chunks with Sublimation", make_item(OBJ_FOOD, FOOD_CHUNK), SPELL_SUBLIMATION_OF_BLOOD,
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Only the first spell slot is used. A 0 in the table is turned into SPELL_NO_SPELL, which
        // also clears the spell of the previous case.
        you.spells[0] = static_cast<spell_type>(c.spell ? c.spell : SPELL_NO_SPELL);
        EXPECT_EQ(item_is_wieldable(c.item), c.wieldable);
    }
    // The spell list belongs to the global player, so the last case's spell is removed.
    you.spells[0] = SPELL_NO_SPELL;
}

TEST_F(WieldTest, TheCommandsKeysReachTheWieldCommand)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    give(1, make_item(OBJ_WEAPONS, WPN_LONG_SWORD));
    // Answers the prompt with slot 1, the long sword, so the dagger in slot 0 is not what ends up
    // in hand by default.
    keys("b");
    execute_command(CMD_WIELD_WEAPON);
    EXPECT_EQ(you.equip[EQ_WEAPON], 1);
    EXPECT_TRUE(you.turn_is_over);
    // At the wield prompt the minus key stands for bare hands.
    keys("-");
    new_action();
    execute_command(CMD_WIELD_WEAPON);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    new_action();
    // The swap asks nothing, so no key is prepared. With empty hands it goes to slot a, the
    // dagger.
    execute_command(CMD_WEAPON_SWAP);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
}
} // namespace
