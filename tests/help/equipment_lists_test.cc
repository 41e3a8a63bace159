// The equipment lists (weapons, jewellery, armour) for empty and filled
// slots, forms and body shapes; the exchange of two pack slots with the
// equipment, redraw flags and quiver; and letter adjustment of items, spells
// and abilities with each refusal.
#include <gtest/gtest.h>

#include <string>

#include "config/macro.h"
#include "foundation/string_utils.h"
#include "foundation/view_geometry.h"
#include "help/equipment_lists.h"
#include "invent_fixture.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/abl-show-table.h"
#include "magic/spl-util.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/quiver.h"
#include "player/species_type.h"
#include "player/transform.h"

namespace
{
// Checks the printed equipment lists and the moving of items, spells and abilities between
// letters. The tests fill pack slots and the equipment indexes of the global player, call the
// function and compare the printed lines with names built from the same items. Adjustment is
// driven by queued keys: the kind first, then the letter to move from and the letter to move to.
// Lists are read from the message window and other output from the stored messages, and reading
// takes the text away, so a result needed twice must be kept in a variable.
class EquipmentListTest : public InventTest
{
protected:
    void SetUp() override
    {
        InventTest::SetUp();
        you.species = SP_HUMAN;
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        // Called only to throw away what set-up has printed, so that the first comparison starts
        // from nothing.
        messages();
    }
    void TearDown() override
    {
        // The tests change these globals freely, so they are put back before the base class cleans
        // up.
        you.mutations.init(0);
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        you.species = SP_HUMAN;
        // -1 marks a letter without a spell or ability; 0 would be a real spell index.
        for (int i = 0; i < NUM_LETTER_SLOTS; ++i)
            you.spell_letter_slots[i] = you.ability_slots[i] = -1;
        InventTest::TearDown();
    }

    // The message window's lines, one per line; the window is cleared.
    // Equipment lines are shown but never kept in the history.
    static std::string window()
    {
        // A message still pending is not in the window yet and would be missed.
        flush_pending_message();
        std::string all;
        // Empty rows are skipped, so the expected strings don't depend on the height of the
        // window.
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            if (!message_window_line(line).empty())
                all += message_window_line(line) + "\n";
        mesclr(true);
        return all;
    }

    // The window, then the stored messages, with the last message shown.
    std::string everything()
    {
        flush_pending_message();
        return seen();
    }

    // The weapon list and the exchange messages use this form of the name, the jewellery and
    // armour lists the one below. Both read the slot at the time of the call, so after an exchange
    // they give the item under its new letter.
    static std::string equip_name(int slot)
    {
        return item_name(you.inv[slot], DESC_INVENTORY_EQUIP);
    }
    static std::string inv_name(int slot) { return item_name(you.inv[slot], DESC_INVENTORY); }
};
} // namespace

// The wielded dagger in letter a is shown as Current, so no Primary line appears and the mace in b
// follows as Secondary.
TEST_F(EquipmentListTest, WeaponLinesSkipTheWieldedLetterAndNameEmptySlots)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    give(1, make_item(OBJ_WEAPONS, WPN_MACE));
    you.equip[EQ_WEAPON] = 0;
    show_weapon_list();
    EXPECT_EQ(window(), "Current   : " + equip_name(0) + "\n" + "Secondary : " + equip_name(1)
                            + "\n" + "Firing    :     nothing\n");

    // Armour in letter a is no weapon; nothing in hand.
    you.equip[EQ_WEAPON] = -1;
    you.inv[0] = you.inv[1];
    give(0, make_item(OBJ_ARMOUR, ARM_ROBE));
    // With a robe in a and nothing in b, neither letter offers a weapon and both lines read
    // "none".
    you.inv[1].clear();
    const struct
    {
        int form;
        // Only the Current line changes with the form; the other three stay the same in all rows.
        const char* current;
    } forms[] = {{TRAN_NONE, "    empty hands"},
                 {TRAN_BLADE_HANDS, "    blade hands"},
                 {TRAN_BAT, "    (currently unavailable)"}};
    for (const auto& f : forms)
    {
        you.attribute[ATTR_CURRENT_FORM] = f.form;
        show_weapon_list();
        EXPECT_EQ(window(), std::string("Current   : ") + f.current + "\n"
                                + "Primary   :     none\n" + "Secondary :     none\n"
                                + "Firing    :     nothing\n")
            << f.form;
    }
}

TEST_F(EquipmentListTest, FiringLineNamesTheNextMissileOrTheUsedUpOne)
{
    give(3, make_item(OBJ_MISSILES, MI_DART), 5);
    show_weapon_list();
    EXPECT_NE(window().find("Firing    : " + equip_name(3) + "\n"), std::string::npos);

    // The darts are used up; the quiver still wants them.
    item_record dart = you.inv[3];
    // The copy must be taken before the slot is cleared, as the quiver and the expected name both
    // need it. A quantity of one gives the name of a single dart instead of the five in the pack.
    dart.quantity = 1;
    // The quiver remembers a kind of missile, not a pack slot, which is why the line can still
    // name the darts after slot 3 is empty.
    you.quiver->set_type_item(dart, AMMO_THROW);
    you.inv[3].clear();
    show_weapon_list();
    EXPECT_NE(window().find("Firing    :   - " + item_name(dart, DESC_NOCAP_A) + " (empty)\n"),
              std::string::npos);
}

TEST_F(EquipmentListTest, JewelleryLinesFollowTheForm)
{
    give(4, make_item(OBJ_JEWELLERY, RING_PROTECTION));
    give(5, make_item(OBJ_JEWELLERY, AMU_RAGE));
    you.equip[EQ_LEFT_RING] = 4;
    you.equip[EQ_AMULET] = 5;
    show_jewellery_list();
    EXPECT_EQ(window(), "Left ring  : " + inv_name(4) + "\n" + "Right ring :     none\n"
                            + "Amulet     : " + inv_name(5) + "\n");

    // A bat keeps only its amulet.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    // The ring is still recorded in its slot; the form takes precedence and hides its name.
    show_jewellery_list();
    EXPECT_EQ(window(), "Left ring  :     (currently unavailable)\n"
                        "Right ring :     (currently unavailable)\n"
                        "Amulet     : "
                            + inv_name(5) + "\n");
}

TEST_F(EquipmentListTest, ArmourLinesFollowTheBodyShape)
{
    give(2, make_item(OBJ_ARMOUR, ARM_CLOAK));
    you.equip[EQ_CLOAK] = 2;
    show_armour_list();
    EXPECT_EQ(window(), "Cloak   : " + inv_name(2) + "\n"
                            + "Helmet  :     none\n"
                              "Gloves  :     none\n"
                              "Boots   :     none\n"
                              "Shield  :     none\n"
                              "Armour  :     none\n");

    // A Naga wears a barding where others wear boots, and only that kind.
    you.species = SP_NAGA;
    show_armour_list();
    EXPECT_NE(window().find("Barding :     (restricted)\n"), std::string::npos);

    // A troll's gloves and boots are out of reach; a helmet only in its
    // special kind.
    you.species = SP_TROLL;
    show_armour_list();
    // Kept in a variable because window() clears what it reads, and three lines are looked up.
    const std::string troll = window();
    EXPECT_NE(troll.find("Gloves  :     (unavailable)\n"), std::string::npos);
    EXPECT_NE(troll.find("Boots   :     (unavailable)\n"), std::string::npos);
    EXPECT_NE(troll.find("Helmet  :     (restricted)\n"), std::string::npos);

    you.species = SP_HUMAN;
    // The cloak stays in its equipment slot, yet the line gives the form's answer rather than the
    // item.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    show_armour_list();
    EXPECT_NE(window().find("Cloak   :     (currently unavailable)\n"), std::string::npos);
}

TEST_F(EquipmentListTest, ExchangeMovesRecordsEquipmentAndRedrawFlags)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    give(1, make_item(OBJ_ARMOUR, ARM_ROBE));
    you.equip[EQ_WEAPON] = 0;
    you.equip[EQ_BODY_ARMOUR] = 1;

    // Into an empty letter: the item moves and the weapon slot follows.
    you.redraw_weapon = you.redraw_quiver = false;
    // The last argument asks for the new lines to be printed, which messages() picks up below.
    exchange_inventory_slots(0, 2, true);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_EQ(you.inv[2].sub_type, WPN_DAGGER);
    // A record stores its own place twice, as index and as letter, and both must follow the move:
    // index 2 goes with 'c'. A stale value would send later lookups to the old slot.
    EXPECT_EQ(you.inv[2].link, 2);
    EXPECT_EQ(you.inv[2].slot, 'c');
    EXPECT_EQ(you.equip[EQ_WEAPON], 2);
    // Only the weapon flag may be set here, since the item moved was the one in hand.
    EXPECT_TRUE(you.redraw_weapon);
    EXPECT_FALSE(you.redraw_quiver);
    EXPECT_EQ(messages(), "plain:" + equip_name(2) + "\n");

    // Two items trade letters; any other item redraws the quiver line.
    give(3, make_item(OBJ_MISSILES, MI_DART), 4);
    // Cleared again because the first exchange has set the weapon flag.
    you.redraw_weapon = you.redraw_quiver = false;
    exchange_inventory_slots(1, 3, true);
    EXPECT_EQ(you.inv[1].base_type, OBJ_MISSILES);
    EXPECT_EQ(you.inv[1].slot, 'b');
    EXPECT_EQ(you.inv[3].base_type, OBJ_ARMOUR);
    EXPECT_EQ(you.inv[3].slot, 'd');
    // The worn robe goes from 1 to 3, and the equipment index has to go with it or the player
    // would be wearing the darts.
    EXPECT_EQ(you.equip[EQ_BODY_ARMOUR], 3);
    EXPECT_FALSE(you.redraw_weapon);
    EXPECT_TRUE(you.redraw_quiver);
    // The item now in the second slot is named first, then the one that came back to the first
    // slot.
    EXPECT_EQ(messages(), "plain:" + equip_name(3) + "\nplain:" + equip_name(1) + "\n");
}

TEST_F(EquipmentListTest, ExchangeOutsideThePackIsAnInternalError)
{
    // The call runs in a child process, so the abort doesn't end the test program and the pack
    // here is unchanged.
    EXPECT_DEATH(exchange_inventory_slots(0, ENDOFPACK, false), "");
}

TEST_F(EquipmentListTest, AdjustingAnItemLetter)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    give(2, make_item(OBJ_ARMOUR, ARM_ROBE));
    you.equip[EQ_WEAPON] = 0;
    // "i" picks items, "a" is the letter to move from and "c" the one to move to; slots 0 and 2
    // trade places.
    keys("iac");
    adjust_letters();
    EXPECT_EQ(you.inv[2].sub_type, WPN_DAGGER);
    EXPECT_EQ(you.inv[0].base_type, OBJ_ARMOUR);
    EXPECT_EQ(you.equip[EQ_WEAPON], 2);
    const std::string said = messages();
    EXPECT_NE(said.find("plain:" + equip_name(2) + "\nplain:" + equip_name(0)), std::string::npos)
        << said;
}

TEST_F(EquipmentListTest, AdjustRefusals)
{
    const struct
    {
        // One key is enough for each refusal: with nothing to adjust, "i", "s" and "a" are turned
        // down before any letter is asked for.
        const char* keys;
        const char* said;
    } cases[] = {
        {"\x1b", "Okay, then."},
        {"x", "Huh?"},
        {"i", "You aren't carrying anything."},
        {"s", "You don't know any spells."},
        {"a", "You don't currently have any abilities."},
    };
    for (const auto& c : cases)
    {
        keys(c.keys);
        adjust_letters();
        const std::string said = everything();
        // Searched for rather than compared whole, as prompts may stand around the refusal.
        EXPECT_NE(said.find(c.said), std::string::npos) << c.keys << ": " << said;
    }
}

TEST_F(EquipmentListTest, AdjustingSpellLetters)
{
    // The letter is read as a key, not chosen from the spell menu.
    options.auto_list = false;
    you.spells[0] = SPELL_MAGIC_DART;
    you.spells[1] = SPELL_BLINK;
    you.spell_count = 2;
    // The table maps a letter to an index into the known spells, so letter a holds spell 0 and
    // letter b spell 1.
    you.spell_letter_slots[0] = 0;
    you.spell_letter_slots[1] = 1;
    const std::string dart = spell_name_of(SPELL_MAGIC_DART);
    const std::string blink = spell_name_of(SPELL_BLINK);

    // Onto an empty letter: a move, named once; a digit first asks again.
    keys("sa1d");
    adjust_letters();
    // The keys were "s", "a", a refused "1", then "d". The old letter must end up empty, as a move
    // onto a free letter leaves nothing behind.
    EXPECT_EQ(spell_for_letter('d'), SPELL_MAGIC_DART);
    EXPECT_EQ(spell_for_letter('a'), SPELL_NO_SPELL);
    std::string said = everything();
    EXPECT_NE(said.find("a - " + dart + "\nd - " + dart + "\n"), std::string::npos) << said;
    // A third line for a would mean the move was reported as a trade.
    EXPECT_EQ(said.find("a - " + dart + "\nd - " + dart + "\na"), std::string::npos);

    // Onto a taken letter: both are named; onto itself: its line twice.
    keys("sdb");
    adjust_letters();
    // The dart was on d after the first move, so trading with b puts Blink there.
    EXPECT_EQ(spell_for_letter('b'), SPELL_MAGIC_DART);
    EXPECT_EQ(spell_for_letter('d'), SPELL_BLINK);
    said = everything();
    EXPECT_NE(said.find("b - " + dart + "\nd - " + blink + "\n"), std::string::npos);
    // The first of the three lines shows the spell chosen, the other two the trade of b with
    // itself; nothing changes place.
    keys("sbb");
    adjust_letters();
    said = everything();
    EXPECT_NE(said.find("b - " + dart + "\nb - " + dart + "\nb - " + dart), std::string::npos)
        << said;

    // No spell sits on z, so the refusal comes before a target letter is read.
    keys("sz");
    adjust_letters();
    said = everything();
    EXPECT_NE(said.find("You don't know that spell."), std::string::npos) << said;
    keys("s\x1b");
    adjust_letters();
    EXPECT_NE(everything().find("Okay, then."), std::string::npos);
}

TEST_F(EquipmentListTest, AdjustingAbilityLetters)
{
    constexpr int BLINK_ABILITY = ABIL_BLINK;
    constexpr int FLY_ABILITY = ABIL_FLY;
    // A Kenku flies, and the mutation gives Blink.
    you.species = SP_KENKU;
    you.experience_level = 5;
    you.mutations[MUT_BLINK] = 1;
    // Unlike the spell table, this one holds the ability numbers themselves, not indexes into a
    // list.
    you.ability_slots[0] = BLINK_ABILITY;
    you.ability_slots[1] = FLY_ABILITY;
    const std::string blink = ability_name(BLINK_ABILITY);
    const std::string fly = ability_name(FLY_ABILITY);

    // A digit asks again; a move to a free letter.
    keys("a1ac");
    adjust_letters();
    // The "1" came at the first letter prompt, which asked again and then took "a" and "c".
    EXPECT_EQ(you.ability_slots[2], BLINK_ABILITY);
    EXPECT_EQ(you.ability_slots[0], -1);
    std::string said = everything();
    EXPECT_NE(said.find("a - " + blink + "\nMoving to: c - " + blink), std::string::npos) << said;

    // Blink is on c after the move and Fly still on b, so this is a trade and both letters change.
    keys("acb");
    adjust_letters();
    EXPECT_EQ(you.ability_slots[1], BLINK_ABILITY);
    EXPECT_EQ(you.ability_slots[2], FLY_ABILITY);
    said = everything();
    EXPECT_NE(said.find("Swapping with: b - " + fly), std::string::npos) << said;

    const struct
    {
        // These keys follow on from the trade, with Blink on b: "abb" moves it onto itself. A
        // digit as the target letter, in "ab1", ends the command, while at the first prompt it
        // only asked again.
        const char* keys;
        const char* said;
    } refusals[] = {
        {"abb", "That would be singularly pointless."},
        {"az", "No such ability."},
        {"a ", "Okay, then."},
        {"ab1", "Huh?"},
    };
    for (const auto& r : refusals)
    {
        keys(r.keys);
        adjust_letters();
        said = everything();
        EXPECT_NE(said.find(r.said), std::string::npos) << r.keys << ": " << said;
        // A refusal must leave the table alone; the next row also counts on Blink still being on
        // b.
        EXPECT_EQ(you.ability_slots[1], BLINK_ABILITY);
    }
}
