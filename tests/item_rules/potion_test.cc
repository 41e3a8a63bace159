// Potion effects on the player with their amounts, caps and messages, the
// thirsty vampire's halving and the chaos god's divisor; the drink command's
// refusals and what a drink uses up and teaches; and the three fountains.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "foundation/command_type.h"
#include "foundation/store.h"
#include "game/executor.h"
#include "item_rules/potion.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/conduct_turns.h"
#include "player/player_stats.h"
#include "player_move_fixture.h"
#include "player_rules/experience.h"
#include "religion/religion.h"
#include "test_items.h"
#include "xom_probe.h"

namespace
{
// Each test writes the global player record directly, triggers a potion, then reads back the
// player's fields and the stored messages. Effect tests call apply_potion, which needs no item in
// the pack and takes the kind, a strength, whether the potion was drunk and whether it was known.
// Command tests go through drink_command, which takes a pack slot or -1 to ask, so their keys must
// be queued before the call. The fixture starts each test with an empty pack, no god and a
// satiated player. It restores the shared table of known kinds afterwards, because drinking
// changes it.
class PotionTest : public PlayerMoveTest
{
protected:
    // The base set-up runs first so that the values assigned here are the ones a test starts with.
    void SetUp() override
    {
        PlayerMoveTest::SetUp();
        empty_player_pack();
        options.tutorial.events_left = 0;
        options.assign_item_slot = 0;
        // This copy has to be taken before the test body runs, since both know() and a successful
        // drink can change the table for the whole program.
        saved_ids = get_typeid_array();
        you.hunger_state = HUNGER_SATIATED;
        you.nutrition = 5000;
        you.religion = GOD_NO_GOD;
        you.penance.init(0);
        reset_conduct_message_turns();
    }
    void TearDown() override
    {
        empty_player_pack();
        // The getter hands back a reference, so this assignment overwrites the live table.
        get_typeid_array() = saved_ids;
        you.religion = GOD_NO_GOD;
        PlayerMoveTest::TearDown();
    }

    // Puts a stack straight into a pack slot, replacing what was there, and returns the slot. The
    // item's own link, position and letter must agree with that slot: slot 1 gets the letter 'b',
    // which is what a test then types at the prompt.
    static int give(int sub, int quantity = 1, int slot = 0)
    {
        item_record item = make_item(OBJ_POTIONS, sub);
        item.quantity = static_cast<int16_t>(quantity);
        item.link = static_cast<int16_t>(slot);
        item.pos = ITEM_IN_INVENTORY;
        item.slot = index_to_letter(slot);
        you.inv[slot] = item;
        return slot;
    }
    // Marks the whole potion kind as known, not one item, so it also applies to stacks already in
    // the pack.
    static void know(int sub) { set_type_id_state(OBJ_POTIONS, sub, IDSTATE_KNOWN, true); }

    type_id_array saved_ids;
};
} // namespace

TEST_F(PotionTest, HealingAtFullHealthRestoresRottedHealthAndCures)
{
    you.hp_rot_offset = 4990;
    // The maximum is derived from the rot offset, so it is recomputed before max_before and the
    // current health are taken from it. The potion must then both fill the three missing points
    // and follow the maximum up by one.
    recompute_max_hp();
    you.hp = you.hp_max - 3;
    const int max_before = you.hp_max;
    you.disease = 40;
    you.rotting = 5;
    you.duration[DUR_POISONING] = 7;
    you.duration[DUR_CONF] = 4;
    EXPECT_TRUE(apply_potion(POT_HEALING, 40, true, true));
    EXPECT_EQ(you.hp_rot_offset, 4991);
    EXPECT_EQ(you.hp_max, max_before + 1);
    EXPECT_EQ(you.hp, you.hp_max);
    EXPECT_EQ(you.disease, 0);
    EXPECT_EQ(you.rotting, 0);
    EXPECT_EQ(you.duration[DUR_POISONING], 0);
    EXPECT_EQ(you.duration[DUR_CONF], 0);
    // The exact match shows that curing four ailments at once still prints a single line.
    EXPECT_EQ(stored_texts(), "You feel better.\n");
}

TEST_F(PotionTest, AThirstyVampireHealsHalfAsMuch)
{
    // Returns the health gained from a start of 10. Reseeding before each call makes the random
    // roll the same, so differences between calls come from species and hunger alone.
    auto gain = [](species_type species, int hunger)
    {
        you.species = species;
        you.hunger_state = static_cast<uint8_t>(hunger);
        you.hp = 10;
        seed_random(5);
        apply_potion(POT_HEAL_WOUNDS, 40, true, true);
        return you.hp - 10;
    };
    const int full = gain(SP_HUMAN, HUNGER_HUNGRY);
    EXPECT_GE(full, 10);
    // Integer division rounds down, so a full roll of 21 would have to heal a thirsty vampire by
    // 10.
    EXPECT_EQ(gain(SP_VAMPIRE, HUNGER_HUNGRY), full / 2);
    // Being a vampire is not enough for the halving: with the same roll, a satiated one gets the
    // full amount.
    EXPECT_EQ(gain(SP_VAMPIRE, HUNGER_SATIATED), full);
    // An effect from outside is never halved.
    you.species = SP_VAMPIRE;
    you.hunger_state = HUNGER_HUNGRY;
    you.hp = 10;
    seed_random(5);
    apply_potion(POT_HEAL_WOUNDS, 40, false, true);
    EXPECT_EQ(you.hp - 10, full);
}

TEST_F(PotionTest, TheChaosGodCaresLessAboutAKnownPotionDrunkInSafety)
{
    const struct
    {
        bool drank, known;
        // The divisor of 6 needs both flags: 128 / 6 gives 21, while an unknown drink or an effect
        // that was not drunk keeps the full 128.
        int amount;
    } cases[] = {{true, true, 128 / 6}, {true, false, 128}, {false, true, 128}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.drank * 10 + c.known);
        you.duration[DUR_CONF] = 0;
        apply_potion(POT_CONFUSION, 40, c.drank, c.known);
        EXPECT_GT(you.duration[DUR_CONF], 0);
        EXPECT_XOM_AMOUNT(c.amount,
                          [&]
                          {
                              // The action clears confusion itself, so it starts from the same
                              // state however often the probe runs it.
                              you.duration[DUR_CONF] = 0;
                              apply_potion(POT_CONFUSION, 40, c.drank, c.known);
                          });
    }
    you.duration[DUR_CONF] = 0;
}

TEST_F(PotionTest, MightStrengthensOnceThenContaminates)
{
    you.stat_str = you.stat_str_max = 10;
    you.contamination = 0;
    apply_potion(POT_MIGHT, 40, true, true);
    EXPECT_EQ(you.stat_str, 15);
    EXPECT_EQ(you.contamination, 0);
    EXPECT_GE(you.duration[DUR_MIGHT], 35);

    // The second dose comes while might is still active: strength stays at 10 + 5 = 15 instead of
    // reaching 20, one point of contamination is added, and the duration may not pass 80 even at
    // strength 150.
    apply_potion(POT_MIGHT, 150, true, true);
    EXPECT_EQ(you.stat_str, 15);
    EXPECT_EQ(you.contamination, 1);
    EXPECT_LE(you.duration[DUR_MIGHT], 80);
    EXPECT_NE(seen().find("You feel mightier all of a sudden."), std::string::npos);
}

TEST_F(PotionTest, LevitationAndInvisibilityStopAtOneHundred)
{
    // Starting at 95 leaves room for five more turns, so a strong dose has to be cut off at 100.
    // The nonzero start also selects the message for someone already levitating.
    you.duration[DUR_LEVITATION] = 95;
    apply_potion(POT_LEVITATION, 150, true, true);
    EXPECT_EQ(you.duration[DUR_LEVITATION], 100);
    EXPECT_EQ(stored_texts(), "You feel more buoyant.\n");

    you.duration[DUR_INVIS] = 90;
    you.duration[DUR_BACKLIGHT] = 8;
    // Repeating the dose shows that the total settles at 100 instead of growing with each drink.
    // Invisibility must also have removed the backlight set above.
    for (int i = 0; i < 5; ++i)
        apply_potion(POT_INVISIBILITY, 150, true, true);
    EXPECT_EQ(you.duration[DUR_INVIS], 100);
    EXPECT_EQ(you.duration[DUR_BACKLIGHT], 0);
    you.duration[DUR_LEVITATION] = you.duration[DUR_INVIS] = 0;
}

TEST_F(PotionTest, LevitationShowsAnUnknownFlightAmuletOnlyWithoutFlightOfItsOwn)
{
    // The amulet is found out only when nothing else would steer the flight.
    const struct
    {
        int species;
        int flight_turns;
        bool shown;
    } cases[] = {
        {SP_HUMAN, 0, true},
        {SP_RED_DRACONIAN, 0, false},
        {SP_HUMAN, 20, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.species << " " << c.flight_turns);
        // The first case identifies the amulet's kind, so the table entry is reset on each pass.
        // The item's own flags are cleared below for the same reason.
        set_type_id_state(OBJ_JEWELLERY, AMU_CONTROLLED_FLIGHT, IDSTATE_UNKNOWN, true);
        item_record amulet = make_item(OBJ_JEWELLERY, AMU_CONTROLLED_FLIGHT);
        amulet.flags = 0;
        amulet.link = 1;
        amulet.pos = ITEM_IN_INVENTORY;
        amulet.slot = index_to_letter(1);
        you.inv[1] = amulet;
        // The equipment table holds a pack slot, so 1 points at the amulet just placed in
        // you.inv[1], and -1 later means that nothing is worn.
        you.equip[EQ_AMULET] = 1;
        you.species = static_cast<species_type>(c.species);
        you.duration[DUR_CONTROLLED_FLIGHT] = c.flight_turns;
        you.duration[DUR_LEVITATION] = 0;
        // Reading the messages here discards earlier ones, so the search below sees just this
        // potion's output.
        stored_texts();
        apply_potion(POT_LEVITATION, 40, true, true);
        EXPECT_EQ(type_is_identified(you.inv[1]), c.shown);
        // The announcement and the identification must go together: both happen or neither does.
        EXPECT_EQ(stored_texts().find("You are wearing: ") != std::string::npos, c.shown);
    }
    you.equip[EQ_AMULET] = -1;
    you.species = SP_HUMAN;
    you.duration[DUR_CONTROLLED_FLIGHT] = you.duration[DUR_LEVITATION] = 0;
}

TEST_F(PotionTest, EachKindSaysWhatItDid)
{
    const struct
    {
        int type;
        species_type species;
        const char* text;
    } cases[] = {
        {POT_WATER, SP_HUMAN, "This tastes like water.\n"},
        {POT_WATER, SP_VAMPIRE, "Blech - this tastes like water.\n"},
        {POT_PORRIDGE, SP_HUMAN, "That potion was really gluggy!\n"},
        {POT_PORRIDGE, SP_VAMPIRE, "Blech - that potion was really gluggy!\n"},
        {POT_MAGIC, SP_HUMAN, "Magic courses through your body.\n"},
        {POT_RESTORE_ABILITIES, SP_HUMAN, "You feel refreshed.\n"},
        {POT_BLOOD, SP_VAMPIRE, "Yummy - fresh blood!\n"},
        {POT_COAGULATED_BLOOD, SP_VAMPIRE, "This tastes delicious!\n"},
        {POT_RESISTANCE, SP_HUMAN, "You feel protected.\n"},
        {99, SP_HUMAN, "You feel bugginess flow through your body.\n"},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        // Blood and porridge change nutrition, so it is put back to keep one case from altering
        // the hunger of the next.
        you.nutrition = 5000;
        EXPECT_TRUE(apply_potion(c.type, 40, true, true));
        // What the nutrition does is the hunger display's business.
        EXPECT_EQ(stored_texts().rfind(c.text, 0), 0u) << c.type;
    }
    you.species = SP_HUMAN;
    you.nutrition = 5000;
    apply_potion(POT_PORRIDGE, 40, true, true);
    // Porridge adds 6000 for a human: 5000 + 6000 = 11000.
    EXPECT_EQ(you.nutrition, 11000);
}

TEST_F(PotionTest, PoisonNeedsNoResistanceToTakeHold)
{
    you.duration[DUR_RESIST_POISON] = 0;
    apply_potion(POT_STRONG_POISON, 40, true, false);
    EXPECT_GE(you.duration[DUR_POISONING], 4);
    EXPECT_EQ(stored_texts().rfind("That liquid tasted extremely nasty...\n", 0), 0u);

    you.duration[DUR_POISONING] = 0;
    // With resistance active, the potion gives a nausea message and adds no poisoning at all.
    you.duration[DUR_RESIST_POISON] = 10;
    apply_potion(POT_POISON, 40, true, false);
    EXPECT_EQ(you.duration[DUR_POISONING], 0);
    EXPECT_EQ(stored_texts(), "You feel slightly nauseous.\n");
    you.duration[DUR_RESIST_POISON] = 0;
}

TEST_F(PotionTest, ExperienceRaisesOneLevelBelowTheTop)
{
    you.experience_level = 5;
    // Experience is already one point past the threshold of level 6 while the level still says 5.
    // The potion must end at exactly 6, not go further.
    you.experience = experience_for_level(6) + 1;
    apply_potion(POT_EXPERIENCE, 40, true, true);
    EXPECT_EQ(you.experience_level, 6);
    EXPECT_NE(seen().find("You feel more experienced!"), std::string::npos);

    // At level 27 there is nothing left to gain: the potion prints its message and experience
    // stays as it was.
    you.experience_level = 27;
    const unsigned before = you.experience;
    apply_potion(POT_EXPERIENCE, 40, true, true);
    EXPECT_EQ(you.experience, before);
    EXPECT_EQ(stored_texts(), "A flood of memories washes over you.\n");
}

TEST_F(PotionTest, BerserkRageCoolsBuildingRageAndIrritatesAThirstyVampire)
{
    // Rage that is still building is cancelled by the potion, and the exact message shows that no
    // berserk message follows.
    you.duration[DUR_BUILDING_RAGE] = 3;
    apply_potion(POT_BERSERK_RAGE, 40, true, true);
    EXPECT_EQ(you.duration[DUR_BUILDING_RAGE], 0);
    EXPECT_EQ(stored_texts(), "Your blood cools.\n");

    you.species = SP_VAMPIRE;
    you.hunger_state = HUNGER_SATIATED;
    you.nutrition = 3000;
    apply_potion(POT_BERSERK_RAGE, 40, true, true);
    EXPECT_EQ(stored_texts().rfind("You feel slightly irritated.\n", 0), 0u);
    // The vampire pays in nutrition, which must drop below 3000, and does not go berserk.
    EXPECT_LT(you.nutrition, 3000);
    EXPECT_EQ(you.duration[DUR_BERSERKER], 0);
}

TEST_F(PotionTest, BloodIsAlwaysJudgedAsDrinkingBlood)
{
    // Zin forgives the unknowing drinker, whoever drinks.
    for (species_type species : {SP_HUMAN, SP_VAMPIRE})
    {
        you.species = species;
        you.religion = GOD_ZIN;
        you.piety = 100;
        // The last argument marks the blood as unknown, which is why Zin forgives and piety stays
        // at 100. Both species must get the same judgement.
        apply_potion(POT_BLOOD, 40, true, false);
        EXPECT_NE(seen().find("Zin forgives your inadvertent blood-drinking, just this once."),
                  std::string::npos);
        EXPECT_EQ(you.piety, 100);
    }
}

TEST_F(PotionTest, ASparklingFountainNeverGivesTheRareKinds)
{
    std::set<int> given;
    int water = 0;
    // The draws are random, so the water count is checked against a wide band: 1100 to 1650 of
    // 3000 is roughly 37 to 55 percent.
    for (int i = 0; i < 3000; ++i)
    {
        const int potion = sparkling_fountain_potion();
        given.insert(potion);
        water += potion == POT_WATER;
    }
    for (int never :
         {POT_COAGULATED_BLOOD, POT_CURE_MUTATION, POT_EXPERIENCE, POT_PORRIDGE, POT_BLOOD})
        EXPECT_EQ(given.count(never), 0u) << never;
    EXPECT_GT(water, 1100);
    EXPECT_LT(water, 1650);
    // The count includes water. It is exact, so letting the fountain give another kind, or one
    // fewer, means changing this number.
    EXPECT_EQ(given.size(), 22u);
}

// ---------------------------------------------------------------------------
// The drink command.

TEST_F(PotionTest, DrinkingUsesUpTheOldestPotionAndTeachesItsKind)
{
    give(POT_BLOOD, 2, 1);
    you.inv[1].props.clear();
    you.num_turns = 100;
    init_blood_potion_timers(you.inv[1], 0);
    // The value 900 marks the first timer of the two. Finding it again after the drink shows that
    // the last entry was the one removed.
    you.inv[1].props[BLOOD_TIMER_KEY].get_vector()[0].get_long() = 900;
    keys("b");
    drink_command(-1);
    EXPECT_NE(seen().find("Drink which item?"), std::string::npos);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(you.inv[1].quantity, 1);
    const StoreVector& timer = you.inv[1].props[BLOOD_TIMER_KEY].get_vector();
    // The size must be confirmed before the first entry is read, so this check stops the test on
    // failure.
    ASSERT_EQ(timer.size(), 1);
    EXPECT_EQ(timer[0].get_long(), 900);
    EXPECT_TRUE(type_id_is_known(OBJ_POTIONS, POT_BLOOD));
    // The potion left in the stack must carry every identification flag, besides the kind being
    // known.
    EXPECT_EQ(you.inv[1].flags & ISFLAG_IDENT_MASK, ISFLAG_IDENT_MASK);
    you.num_turns = 0;
}

TEST_F(PotionTest, DrinkingFeedsAllButVampires)
{
    give(POT_WATER, 2);
    you.nutrition = 5000;
    drink_command(0);
    // Two separate gains add up here, 20 and 40, giving 5060 from 5000.
    EXPECT_EQ(you.nutrition, 5000 + 20 + 40);
    EXPECT_EQ(you.inv[0].quantity, 1);

    you.species = SP_VAMPIRE;
    drink_command(0);
    // The vampire's drink leaves nutrition at 5060 but still uses the potion. It was the last one,
    // so the slot no longer holds a valid item.
    EXPECT_EQ(you.nutrition, 5060);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
}

TEST_F(PotionTest, RefusalsTakeNoTime)
{
    // Clears the turn flag, types the keys, and returns the messages so that each case can look
    // for its own refusal. Each condition is undone before the next case, as an earlier one still
    // in force could answer first.
    auto refused = [this](const char* typed)
    {
        you.turn_is_over = false;
        keys(typed);
        drink_command(-1);
        EXPECT_FALSE(you.turn_is_over) << typed;
        return seen();
    };
    // No key is queued because an empty pack is refused before an item is asked for.
    EXPECT_NE(refused("").find("You aren't carrying anything."), std::string::npos);

    you.inv[0] = make_item(OBJ_SCROLLS, 1);
    give(POT_PORRIDGE, 1, 1);
    EXPECT_NE(refused("a").find("You can't drink that!"), std::string::npos);

    know(POT_PORRIDGE);
    you.hunger_state = HUNGER_ENGORGED;
    EXPECT_NE(refused("b").find("You are much too full right now."), std::string::npos);
    // A refused drink must also leave the stack untouched.
    EXPECT_EQ(you.inv[1].quantity, 1);

    you.hunger_state = HUNGER_SATIATED;
    you.duration[DUR_BERSERKER] = 5;
    EXPECT_NE(refused("b").find("You are too berserk!"), std::string::npos);
    you.duration[DUR_BERSERKER] = 0;

    you.is_undead = US_FULLY_UNDEAD;
    EXPECT_NE(refused("b").find("You can't drink."), std::string::npos);
    you.is_undead = US_LIVING;
}

TEST_F(PotionTest, TheQuaffCommandDrinks)
{
    give(POT_MAGIC);
    you.mp = 0;
    // The maximum of 100 leaves room for the gain, so the cap cannot hide that at least 10 points
    // were restored.
    you.mp_max = 100;
    keys("a");
    execute_command(CMD_QUAFF);
    EXPECT_GE(you.mp, 10);
    EXPECT_NE(seen().find("Magic courses through your body."), std::string::npos);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
}

// ---------------------------------------------------------------------------
// Fountains.

TEST_F(PotionTest, AFountainIsDrunkFromAndDriesUp)
{
    grd(you.pos()) = DNGN_FOUNTAIN_BLUE;
    int drinks = 0;
    // Drying up is random, so the loop drinks until the fountain changes. The limit of 500 keeps
    // the test from running forever, and reaching it fails the check on the dry fountain below.
    while (grd(you.pos()) == DNGN_FOUNTAIN_BLUE && drinks < 500)
    {
        // The flag is cleared before each drink so that every one has to take a turn by itself.
        you.turn_is_over = false;
        keys("y");
        drink_command(-1);
        ASSERT_TRUE(you.turn_is_over);
        ++drinks;
    }
    EXPECT_EQ(grd(you.pos()), DNGN_DRY_FOUNTAIN_BLUE);
    const std::string text = seen();
    EXPECT_NE(text.find("Drink from the fountain?"), std::string::npos);
    EXPECT_NE(text.find("You drink the pure, clear water."), std::string::npos);
    EXPECT_NE(text.find("The fountain dries up!"), std::string::npos);

    // A dry fountain is no fountain: the pack is asked for.
    keys("");
    drink_command(-1);
    EXPECT_NE(seen().find("You aren't carrying anything."), std::string::npos);
}

TEST_F(PotionTest, ASparklingFountainDriesUpOrTurnsPlain)
{
    std::set<int> ends;
    // Each run ends in one random way, so runs repeat until both endings have been seen, up to 60.
    for (int run = 0; run < 60 && ends.size() < 2; ++run)
    {
        grd(you.pos()) = DNGN_FOUNTAIN_SPARKLING;
        for (int i = 0; i < 200 && grd(you.pos()) == DNGN_FOUNTAIN_SPARKLING; ++i)
        {
            keys("y");
            drink_command(-1);
            // Whatever the water did is undone before the next drink.
            you.duration.init(0);
            you.mutations.init(0);
            you.stat_str = you.stat_int = you.stat_dex = 10;
            you.hp = you.hp_max;
        }
        // A fountain still sparkling after 200 drinks would be recorded too, and that third value
        // would fail the comparison below.
        ends.insert(grd(you.pos()));
    }
    EXPECT_EQ(ends, (std::set<int>{DNGN_FOUNTAIN_BLUE, DNGN_DRY_FOUNTAIN_SPARKLING}));
    EXPECT_NE(seen().find("You drink the sparkling water."), std::string::npos);
}

TEST_F(PotionTest, AFountainOfBloodGivesBlood)
{
    grd(you.pos()) = DNGN_FOUNTAIN_BLOOD;
    // The drinker knows what it drinks, and Zin holds it against the drinker.
    you.religion = GOD_ZIN;
    you.piety = 100;
    you.piety_bank = 0;
    keys("y");
    drink_command(-1);
    const std::string text = seen();
    EXPECT_NE(text.find("Drink from the fountain of blood?"), std::string::npos);
    EXPECT_NE(text.find("You drink the blood."), std::string::npos);
    EXPECT_NE(text.find("guilty."), std::string::npos);
    // The loss can be split between piety and the piety bank, so the two are combined: piety 97
    // with 1 in the bank counts as a loss of 4.
    EXPECT_GE(100 - (you.piety - you.piety_bank), 2);
    EXPECT_LE(100 - (you.piety - you.piety_bank), 6);
}

TEST_F(PotionTest, DecliningOrFloatingGoesOnToThePack)
{
    grd(you.pos()) = DNGN_FOUNTAIN_BLUE;
    give(POT_WATER);
    // The 'n' declines the fountain and the 'a' then picks the potion in slot 0, all within one
    // command.
    keys("na");
    drink_command(-1);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_EQ(grd(you.pos()), DNGN_FOUNTAIN_BLUE);

    give(POT_WATER);
    you.duration[DUR_LEVITATION] = 10;
    // No 'n' is queued this time: a levitating player is told the fountain is out of reach and is
    // not asked about it, so the first key goes to the item prompt.
    keys("a");
    drink_command(-1);
    EXPECT_NE(seen().find("You're floating high above the fountain."), std::string::npos);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    you.duration[DUR_LEVITATION] = 0;
}
