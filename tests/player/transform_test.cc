// Forms: what each form lets the player wear and use, melding and falling
// away with their messages, unmelding with items pushed off, and changing
// into a form and back with durations, glyphs, stats, hit points, refusals
// and the form extras.
#include "player/transform.h"

#include <string>

#include <gtest/gtest.h>

#include "item_rules/wear.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "player/mutation.h"
#include "player/player_stats.h"
#include "player_rules/transformation.h"
#include "player_state_fixture.h"
#include "xom_probe.h"

namespace
{

// Each test starts at 20 of 20 hit points with the turn not yet spent. A test that changes the
// player is answerable for its own resets between cases, since the fixture sets the state up just
// once per test.
class TransformTest : public PlayerStateTest
{
protected:
    // The base fixture runs first, so the values set here are laid over the state it prepares and
    // are not overwritten by it.
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        options.show_more_prompt = false;
        you.hp = you.hp_max = 20;
        you.turn_is_over = false;
    }
    void TearDown() override
    {
        PlayerStateTest::TearDown();
    }
    // The newline is part of the search, so a text must reach the end of its line to match. The
    // start is not anchored: callers pass the channel too, as in "plain:You turn into a bat.", to
    // pin down the whole line.
    static bool has(const std::string& all, const std::string& line)
    {
        return all.find(line + "\n") != std::string::npos;
    }
};

// Asks about nine items for each form, passing the form as an argument, so the player never has to
// change shape here.
TEST_F(TransformTest, FormsAllowWearingByTable)
{
    const item_record cap = make_item(OBJ_ARMOUR, ARM_CAP);
    const item_record helmet = make_item(OBJ_ARMOUR, ARM_HELMET);
    const item_record cloak = make_item(OBJ_ARMOUR, ARM_CLOAK);
    const item_record gloves = make_item(OBJ_ARMOUR, ARM_GLOVES);
    const item_record shield = make_item(OBJ_ARMOUR, ARM_SHIELD);
    const item_record body = make_item(OBJ_ARMOUR, ARM_PLATE_MAIL);
    const item_record boots = make_item(OBJ_ARMOUR, ARM_BOOTS);
    const item_record ring = make_item(OBJ_JEWELLERY, RING_STRENGTH);
    const item_record amulet = make_item(OBJ_JEWELLERY, AMU_RESIST_MUTATION);
    // Character i of the string is the answer for items[i], so the string, the column heading and
    // the item array must keep one order. Blade hands, "111001111", refuse characters 3 and 4, the
    // gloves and the shield.
    const struct
    {
        int form;
        // cap helmet cloak gloves shield body boots ring amulet
        const char* allowed;
    } cases[] = {
        {TRAN_NONE, "111111111"},        {TRAN_LICH, "111111111"},   {TRAN_SPIDER, "100000011"},
        {TRAN_BLADE_HANDS, "111001111"}, {TRAN_STATUE, "111000011"}, {TRAN_ICE_BEAST, "101000011"},
        {TRAN_DRAGON, "000000011"},      {TRAN_BAT, "000000001"},
    };
    const item_record* items[] = {&cap,  &helmet, &cloak, &gloves, &shield,
                                  &body, &boots,  &ring,  &amulet};
    for (const auto& c : cases)
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(c.allowed[i] == '1', transform_allows_wearing_item(*items[i], c.form))
                << "form " << c.form << " item " << i;

    // A form number the function does not know is answered with true and an error message, so the
    // item stays wearable.
    EXPECT_TRUE(transform_allows_wearing_item(body, 12));
    EXPECT_TRUE(has(messages(), "error:Unknown transformation type 12 in "
                                "transform_allows_wearing_item"));
}

// The slot query is not the wearing table under another name. A spider may keep a cap, a ring and
// an amulet by that table, yet is refused all ten slots here, so one query cannot stand in for the
// other.
TEST_F(TransformTest, SlotsSizeAndBodyClass)
{
    // The string is indexed by slot number, so it needs one character for each slot below
    // NUM_EQUIP. The body and physiology columns are the two answers of transform_form_class, for
    // false and for true; the statue and the lich differ between them.
    const struct
    {
        int form;
        const char* slots; // EQ_WEAPON .. EQ_AMULET
        int size;
        bool wield, body, physiology, butcher;
    } cases[] = {
        {TRAN_NONE, "1111111111", 9, true, false, false, false},
        {TRAN_SPIDER, "0000000000", 0, false, true, true, false},
        {TRAN_BLADE_HANDS, "0110101111", 9, false, false, false, true},
        {TRAN_STATUE, "1110000000", 9, true, true, false, false},
        {TRAN_ICE_BEAST, "0100000000", 4, false, true, true, false},
        {TRAN_DRAGON, "0000000000", 7, false, true, true, true},
        {TRAN_LICH, "1111111111", 9, true, true, false, false},
        {TRAN_BAT, "0000000000", 0, false, true, true, false},
    };
    for (const auto& c : cases)
    {
        // The slot, size and class queries take no form argument, so the current form must be set
        // before they are asked. The wield and butcher queries are given the form directly.
        set_form(c.form);
        for (int slot = 0; slot < NUM_EQUIP; ++slot)
        {
            EXPECT_EQ(c.slots[slot] == '1', can_equip_slot(slot, false)) << c.form << " " << slot;
            // With true as the second argument the form is left out of account: even the spider
            // and the bat, refused everywhere above, get every slot.
            EXPECT_TRUE(can_equip_slot(slot, true)) << c.form << " " << slot;
        }
        EXPECT_EQ(c.size, transform_size()) << c.form;
        EXPECT_EQ(c.wield, form_can_wield(c.form)) << c.form;
        EXPECT_EQ(c.body, transform_form_class(false)) << c.form;
        EXPECT_EQ(c.physiology, transform_form_class(true)) << c.form;
        EXPECT_EQ(c.butcher, form_can_butcher_barehanded(c.form)) << c.form;
    }

    // The body's own limits hold in every form, temporary or not.
    set_form(TRAN_DRAGON);
    // The dragon form stays on throughout these checks. It closes every slot when forms count, so
    // a true answer here shows that the form is being ignored and a false one comes from species
    // or mutation.
    you.species = SP_NAGA;
    EXPECT_FALSE(can_equip_slot(EQ_BOOTS, true));
    you.species = SP_HUMAN;
    EXPECT_TRUE(can_equip_slot(EQ_BOOTS, true));
    you.mutations[MUT_HORNS] = 1;
    EXPECT_FALSE(can_equip_slot(EQ_HELMET, true));
    // Horns are cleared before claws are set, so the glove refusal can be put down to the claws
    // alone.
    you.mutations[MUT_HORNS] = 0;
    you.mutations[MUT_CLAWS] = 3;
    EXPECT_FALSE(can_equip_slot(EQ_GLOVES, true));
}

TEST_F(TransformTest, RemovalSetAndMeldMessages)
{
    // The last number given to wear_armour is the inventory slot the item lands in, while for
    // wear_ring it is the ring's bonus. Later checks find the left ring in slot 7 and the amulet
    // in slot 9.
    wield(make_item(OBJ_WEAPONS, WPN_LONG_SWORD), 0);
    wear_armour(EQ_CLOAK, ARM_CLOAK, 0, 1);
    wear_armour(EQ_HELMET, ARM_HELMET, 0, 2);
    wear_armour(EQ_BODY_ARMOUR, ARM_PLATE_MAIL, 0, 6).special = SPARM_PONDEROUSNESS;
    wear_ring(EQ_LEFT_RING, RING_STRENGTH, 2);
    wear_ring(EQ_RIGHT_RING, RING_DEXTERITY);
    wear_amulet(AMU_RESIST_MUTATION);
    // Read before anything melds, so that the later check measures the change itself: losing the
    // +2 ring costs 2 Strength.
    const int str = you.stat_str;

    // Agrees with the wearing table: a statue keeps weapon, cloak, helmet and jewellery, so body
    // armour is the one worn piece to go. The bat set below leaves out the amulet, which a bat may
    // keep.
    const std::set<equipment_type> statue{EQ_BODY_ARMOUR};
    EXPECT_EQ(statue, equipment_removal_set(TRAN_STATUE));
    const std::set<equipment_type> bat{EQ_WEAPON,      EQ_CLOAK,     EQ_HELMET,
                                       EQ_BODY_ARMOUR, EQ_LEFT_RING, EQ_RIGHT_RING};
    EXPECT_EQ(bat, equipment_removal_set(TRAN_BAT));
    EXPECT_TRUE(equipment_removal_set(TRAN_LICH).empty());

    remove_equipment(bat, true, false);
    const std::string out = messages();
    EXPECT_NE(std::string::npos, out.find(" falls away!\n")) << out;
    EXPECT_NE(std::string::npos, out.find(" melds into your body.\n")) << out;
    EXPECT_NE(std::string::npos, out.find("You are now empty-handed.")) << out;
    // The weapon falls even when melding was asked; the rest keep their slots.
    EXPECT_EQ(-1, you.equip[EQ_WEAPON]);
    // The attribute marks a weapon that has fallen from the hand; 0 stands for nothing pending, a
    // value the lich checks in FormExtras rely on.
    EXPECT_EQ(1, you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED]);
    // A melded item keeps its inventory index in the equip array, which is how unmelding can find
    // it again. The amulet was not in the set and is untouched.
    EXPECT_EQ(7, you.equip[EQ_LEFT_RING]);
    EXPECT_EQ(9, you.equip[EQ_AMULET]);
    // The melded body armour's ego ends.
    EXPECT_NE(std::string::npos, out.find("That put a bit of spring back into your step.")) << out;
    // The melded ring of strength stops giving its bonus, without a removal
    // message.
    EXPECT_EQ(str - 2, you.stat_str);
    EXPECT_EQ(std::string::npos, out.find("You remove")) << out;

    // Without melding an item leaves its slot and the chaos god notices.
    const int cloak = you.equip[EQ_CLOAK];
    remove_one_equip(EQ_CLOAK, false, true);
    EXPECT_EQ(-1, you.equip[EQ_CLOAK]);
    EXPECT_XOM_AMOUNT(128,
                      [cloak]
                      {
                          // The slot has been emptied by now, so the cloak is put back first;
                          // otherwise there would be nothing to remove and nothing to notice.
                          you.equip[EQ_CLOAK] = cloak;
                          remove_one_equip(EQ_CLOAK, false, true);
                      });
}

TEST_F(TransformTest, HolyWrathWeaponFallsForLich)
{
    // Held by reference, so the brand set below reaches the wielded sword itself. The same weapon
    // is judged twice, and the brand alone makes it fall.
    item_record& sword = wield(make_item(OBJ_WEAPONS, WPN_LONG_SWORD), 0);
    EXPECT_TRUE(equipment_removal_set(TRAN_LICH).empty());
    set_item_ego_type(sword, OBJ_WEAPONS, SPWPN_HOLY_WRATH);
    EXPECT_EQ(std::set<equipment_type>{EQ_WEAPON}, equipment_removal_set(TRAN_LICH));
}

TEST_F(TransformTest, UnmeldPushesOffWhatTheBodyNoLongerFits)
{
    wear_armour(EQ_HELMET, ARM_HELMET, 0, 2);
    wear_armour(EQ_BOOTS, ARM_BOOTS, 0, 4);
    wear_armour(EQ_GLOVES, ARM_GLOVES, 0, 3);
    wear_armour(EQ_CLOAK, ARM_CLOAK, 0, 1).special = SPARM_STEALTH;
    wear_ring(EQ_LEFT_RING, RING_STRENGTH, 2);
    // Nothing was melded beforehand: the items go straight from being worn to unmeld_equipment.
    // Strength is therefore expected to rise by 2 over this reading, whatever it was.
    const int str = you.stat_str;
    // The mutations come after the items are on, like a body that changed while its gear was
    // melded. Each one rules out one piece: horns the helmet, hooves the boots, claws the gloves.
    you.mutations[MUT_HORNS] = 1;
    you.mutations[MUT_HOOVES] = 1;
    you.mutations[MUT_CLAWS] = 3;
    unmeld_equipment({EQ_CLOAK, EQ_HELMET, EQ_GLOVES, EQ_BOOTS, EQ_LEFT_RING});
    const std::string out = messages();
    EXPECT_EQ(-1, you.equip[EQ_HELMET]);
    EXPECT_EQ(-1, you.equip[EQ_BOOTS]);
    EXPECT_EQ(-1, you.equip[EQ_GLOVES]);
    EXPECT_EQ(1, you.equip[EQ_CLOAK]);
    EXPECT_NE(std::string::npos, out.find(" is pushed off your body!")) << out;
    // The cloak that stays takes up its ego again.
    EXPECT_NE(std::string::npos, out.find("You feel stealthy.")) << out;
    // The ring that comes back gives its bonus again.
    EXPECT_EQ(7, you.equip[EQ_LEFT_RING]);
    EXPECT_EQ(str + 2, you.stat_str);

    // A cap sits between horns; a two-hander pushes a shield off.
    wear_armour(EQ_HELMET, ARM_CAP, 0, 2);
    wield(make_item(OBJ_WEAPONS, WPN_GREAT_SWORD), 0);
    wear_armour(EQ_SHIELD, ARM_SHIELD, 0, 5);
    unmeld_equipment({EQ_HELMET, EQ_SHIELD});
    EXPECT_EQ(2, you.equip[EQ_HELMET]);
    EXPECT_EQ(-1, you.equip[EQ_SHIELD]);
}

// Takes the player into each form and back from the same starting stats, so every case also proves
// that the way back undoes the stat changes.
TEST_F(TransformTest, EachFormSetsDurationGlyphAndStats)
{
    const struct
    {
        int form;
        // Strength and Dexterity are changes, not totals. For the bat, -5 and 5 on a base of 10
        // give 5 and 15 while the form lasts.
        int glyph, colour, str, dex, max_duration;
        const char* message;
    } cases[] = {
        {TRAN_SPIDER, 's', 6, 0, 5, 60, "You turn into a venomous arachnid creature."},
        {TRAN_BLADE_HANDS, '@', 7, 0, 0, 100, "Your hands turn into razor-sharp scythe blades."},
        {TRAN_STATUE, '8', 7, 2, -2, 100, "You turn into a living statue of rough stone."},
        {TRAN_ICE_BEAST, 'I', 15, 0, 0, 100, "You turn into a creature of crystalline ice."},
        {TRAN_DRAGON, 'D', 2, 10, 0, 100, "You turn into a fearsome dragon!"},
        {TRAN_LICH, 'L', 7, 3, 0, 100, "Your body is suffused with negative energy!"},
        {TRAN_BAT, 'b', 7, -5, 5, 100, "You turn into a bat."},
    };
    for (const auto& c : cases)
    {
        // Current and maximum stats are both reset, so no case inherits a difference from the one
        // before.
        you.stat_str = you.stat_str_max = you.stat_dex = you.stat_dex_max = 10;
        ASSERT_TRUE(transform_player(50, c.form)) << c.form;
        EXPECT_TRUE(has(messages(), std::string("plain:") + c.message)) << c.form;
        EXPECT_EQ(c.form, you.attribute[ATTR_CURRENT_FORM]);
        EXPECT_EQ(c.glyph, you.glyph) << c.form;
        EXPECT_EQ(c.colour, you.glyph_colour) << c.form;
        EXPECT_EQ(10 + c.str, you.stat_str) << c.form;
        EXPECT_EQ(10 + c.dex, you.stat_dex) << c.form;
        // The duration is checked as a range, from 10 up to the form's cap, and not as an exact
        // number.
        EXPECT_LE(you.duration[DUR_TRANSFORMATION], c.max_duration) << c.form;
        EXPECT_GE(you.duration[DUR_TRANSFORMATION], 10) << c.form;

        untransform(true);
        EXPECT_EQ(TRAN_NONE, you.attribute[ATTR_CURRENT_FORM]);
        EXPECT_EQ(0, you.duration[DUR_TRANSFORMATION]);
        EXPECT_EQ('@', you.glyph);
        EXPECT_EQ(10, you.stat_str) << c.form;
        EXPECT_EQ(10, you.stat_dex) << c.form;
        EXPECT_EQ(US_LIVING, you.is_undead);
        EXPECT_TRUE(you.turn_is_over);
        // Cleared so that the next case has to set the flag again; left true, the check above
        // would pass without proof.
        you.turn_is_over = false;
        // Reading the messages empties them, so this drops the lines of the change back before the
        // next case looks for its own.
        messages();
    }
}

// A single change would show one duration; forty at power 50 give a roll that leaves the range
// many chances to show up.
TEST_F(TransformTest, SpiderDurationStaysWithinBounds)
{
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE(transform_player(50, TRAN_SPIDER));
        EXPECT_GE(you.duration[DUR_TRANSFORMATION], 10);
        EXPECT_LE(you.duration[DUR_TRANSFORMATION], 60);
        // Without this the next pass would find the spider form still running and extend it,
        // instead of starting a fresh duration.
        untransform(true);
    }
}

TEST_F(TransformTest, ExtendingTheCurrentForm)
{
    ASSERT_TRUE(transform_player(20, TRAN_DRAGON));
    messages();
    you.duration[DUR_TRANSFORMATION] = 95;
    // The fourth argument asks for a check only: the answer is yes, and the duration stays at 95.
    EXPECT_TRUE(transform_player(20, TRAN_DRAGON, false, true));
    EXPECT_EQ(95, you.duration[DUR_TRANSFORMATION]);
    EXPECT_TRUE(transform_player(20, TRAN_DRAGON));
    EXPECT_TRUE(has(messages(), "plain:You extend your transformation's duration."));
    EXPECT_LE(you.duration[DUR_TRANSFORMATION], 100);
    // 100 is the dragon's cap. At 95 an extension is still granted, at 100 it is refused.
    you.duration[DUR_TRANSFORMATION] = 100;
    EXPECT_FALSE(transform_player(20, TRAN_DRAGON));
    EXPECT_TRUE(has(messages(), "plain:You cannot extend your transformation any further!"));
    // The third argument silences the refusal. The previous check has already emptied the
    // messages, so an empty string here belongs to this call.
    EXPECT_FALSE(transform_player(20, TRAN_DRAGON, true));
    EXPECT_EQ("", messages());
}

// Statue form raises hit points by half and the return takes it off again: 20 becomes 30, then 20.
TEST_F(TransformTest, HitPointsScaleAndReturn)
{
    // The maximum has to be raised well past the fixture's 20 first, so that it leaves room for
    // the scaled 30.
    you.hp_gain_offset = HP_MP_OFFSET_BIAS + 40;
    recompute_max_hp();
    you.hp = 20;
    ASSERT_TRUE(transform_player(50, TRAN_STATUE));
    ASSERT_GE(you.hp_max, 30);
    EXPECT_EQ(30, you.hp);
    untransform(true);
    EXPECT_EQ(20, you.hp);
}

TEST_F(TransformTest, Refusals)
{
    // Undead flesh; a vampire may take bat form, or any form when full.
    you.is_undead = US_FULLY_UNDEAD;
    EXPECT_FALSE(transform_player(50, TRAN_SPIDER));
    EXPECT_TRUE(has(messages(), "plain:Your unliving flesh cannot be transformed in this way."));
    you.species = SP_VAMPIRE;
    you.is_undead = US_SEMI_UNDEAD;
    you.hunger_state = HUNGER_SATIATED;
    // Passing true last keeps these vampire questions from changing the player, so bat form can be
    // granted and spider form asked about next without a change back.
    EXPECT_FALSE(transform_player(50, TRAN_SPIDER, false, true));
    EXPECT_TRUE(transform_player(50, TRAN_BAT, false, true));
    you.hunger_state = HUNGER_FULL;
    EXPECT_TRUE(transform_player(50, TRAN_SPIDER, false, true));
    you.species = SP_HUMAN;
    you.is_undead = US_LIVING;
    messages();

    you.duration[DUR_DEATHS_DOOR] = 5;
    EXPECT_FALSE(transform_player(50, TRAN_LICH));
    EXPECT_TRUE(has(messages(),
                    "plain:The transformation conflicts with an enchantment already in effect."));
    you.duration[DUR_DEATHS_DOOR] = 0;

    // A cursed cloak stops spider form; statues wear cloaks; cursed body
    // armour simply melds into an ice beast.
    wear_armour(EQ_CLOAK, ARM_CLOAK, 0, 1).flags |= ISFLAG_CURSED;
    EXPECT_FALSE(transform_player(50, TRAN_SPIDER));
    EXPECT_TRUE(has(messages(), "plain:Your cursed equipment won't allow you to complete the "
                                "transformation."));
    // The same cursed cloak is no obstacle here, since a statue may go on wearing it; the curse
    // matters where the item would have to come off.
    EXPECT_TRUE(transform_player(50, TRAN_STATUE, false, true));
    you.equip[EQ_CLOAK] = -1;
    wear_armour(EQ_BODY_ARMOUR, ARM_PLATE_MAIL, 0, 6).flags |= ISFLAG_CURSED;
    EXPECT_TRUE(transform_player(50, TRAN_ICE_BEAST));
    // The armour has melded rather than come off, so it still holds inventory slot 6 and its curse
    // is not broken.
    EXPECT_EQ(6, you.equip[EQ_BODY_ARMOUR]);
    untransform(true);
    you.turn_is_over = false;
    you.equip[EQ_BODY_ARMOUR] = -1;
    // A cursed weapon held blocks every form that cannot wield.
    wield(make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_CURSED), 0);
    EXPECT_FALSE(transform_player(50, TRAN_DRAGON, true));
    EXPECT_TRUE(transform_player(50, TRAN_STATUE, true, true));
    you.equip[EQ_WEAPON] = -1;
    messages();

    // Fatal stat loss, with might counting against Strength.
    you.stat_str = 5;
    you.duration[DUR_MIGHT] = 10;
    EXPECT_FALSE(transform_player(50, TRAN_BAT));
    EXPECT_TRUE(has(messages(), "warning:This transformation would result in fatal stat loss!"));
    you.duration[DUR_MIGHT] = 0;
    // Bat form takes 5 Strength: 6 leaves 1 and is allowed, while 5 would leave 0.
    you.stat_str = 6;
    EXPECT_TRUE(transform_player(50, TRAN_BAT, false, true));

    // A swimming Merfolk: dragon or bat only.
    you.species = SP_MERFOLK;
    grd(you.position) = DNGN_DEEP_WATER;
    // A check still states its reason for refusing, because the silencing argument is false here.
    EXPECT_FALSE(transform_player(50, TRAN_SPIDER, false, true));
    EXPECT_TRUE(
        has(messages(), "plain:You cannot transform out of your normal form while in water."));
    EXPECT_TRUE(transform_player(50, TRAN_BAT, false, true));
}

TEST_F(TransformTest, CheckChangesNothingAndFizzleSpendsTheTurn)
{
    wear_armour(EQ_BODY_ARMOUR, ARM_PLATE_MAIL, 0, 6);
    ASSERT_TRUE(transform_player(50, TRAN_STATUE));
    messages();
    // Stored because the rolled duration is not known in advance; the check for the dragon must
    // leave this very number behind.
    const int duration = you.duration[DUR_TRANSFORMATION];
    EXPECT_TRUE(transform_player(50, TRAN_DRAGON, false, true));
    EXPECT_EQ(TRAN_STATUE, you.attribute[ATTR_CURRENT_FORM]);
    EXPECT_EQ(duration, you.duration[DUR_TRANSFORMATION]);
    EXPECT_EQ("", messages());

    // The old form ends first; a refusal after it spends the turn.
    you.duration[DUR_DEATHS_DOOR] = 5;
    // The result is true although no lich appears. Starting from normal form the same conflict
    // returns false, but here the statue form has already ended, so the spell counts as cast and
    // fizzles.
    EXPECT_TRUE(transform_player(50, TRAN_LICH));
    const std::string out = messages();
    EXPECT_TRUE(has(out, "duration:You revert to your normal fleshy form."));
    EXPECT_NE(std::string::npos, out.find("The spell fizzles.")) << out;
    EXPECT_EQ(TRAN_NONE, you.attribute[ATTR_CURRENT_FORM]);
    // With true passed the answer is false, even in the state that has just led to a fizzle.
    EXPECT_FALSE(abort_or_fizzle(true));
}

TEST_F(TransformTest, FormExtras)
{
    // The dragon tears the net.
    you.attribute[ATTR_HELD] = 1;
    // The net's message appears although the third argument is true: it silences refusals, not the
    // effects of a change that succeeds.
    ASSERT_TRUE(transform_player(50, TRAN_DRAGON, true));
    EXPECT_TRUE(has(messages(), "plain:The net rips apart!"));
    EXPECT_EQ(0, you.attribute[ATTR_HELD]);
    untransform(true);

    // The lich is undead while it lasts.
    you.duration[DUR_REGENERATION] = 20;
    you.duration[DUR_RESIST_POISON] = 20;
    you.hunger_state = HUNGER_HUNGRY;
    messages();
    ASSERT_TRUE(transform_player(50, TRAN_LICH));
    EXPECT_TRUE(has(messages(), "duration:You stop regenerating."));
    EXPECT_EQ(0, you.duration[DUR_REGENERATION]);
    EXPECT_EQ(0, you.duration[DUR_RESIST_POISON]);
    EXPECT_EQ(US_FULLY_UNDEAD, you.is_undead);
    EXPECT_EQ(HUNGER_SATIATED, you.hunger_state);
    // The life message and the living state must both return here, since the undead state belongs
    // to the form and not to the player.
    untransform(false);
    EXPECT_TRUE(has(messages(), "duration:You feel yourself come back to life."));
    EXPECT_EQ(US_LIVING, you.is_undead);
    EXPECT_EQ(0, you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED]) << "nothing was pending";

    // A short form is announced.
    ASSERT_TRUE(transform_player(1, TRAN_BLADE_HANDS));
    EXPECT_TRUE(has(messages(), "plain:You have a feeling this form won't last long."));
}

} // namespace
