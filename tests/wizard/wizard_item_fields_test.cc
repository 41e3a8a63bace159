// The wizard's item field editor: plain fields read in their bases and
// refused outside their widths, and the artefact property editor.
#include <string>

#include <gtest/gtest.h>

#include "item_rules/artefact_making.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "player/player.h"
#include "wizard/wizard_items.h"
#include "wizard_fixture.h"

namespace
{
// Drives the item editor behind the 't' key with scripted answers: a pack letter, a field letter,
// then a value ended by Enter. sword() rebuilds pack slot 0, letter a, and returns a reference to
// the live record, so the tests see the editor's changes in it directly. Since said() returns what
// was printed since its last call, calling it before a dispatch discards older text.
class WizardItemFieldsTest : public WizardTest
{
protected:
    item_record& sword()
    {
        item_record& item = you.inv[0];
        item.clear();
        item.base_type = OBJ_WEAPONS;
        item.sub_type = WPN_LONG_SWORD;
        item.quantity = 1;
        item.flags = ISFLAG_IDENT_MASK;
        // A pack item has no place on the floor; its link is its own slot number.
        item.pos = coord_def(-1, -1);
        item.link = 0;
        return item;
    }
};

TEST_F(WizardItemFieldsTest, PlainFieldsTakeTheirBasesAndRefuseWhatTheyCannotHold)
{
    // In the answers, the first a is the pack slot and the next letter the field. The fields a to
    // d follow the number's prefix, so 0x10 is 16 and 010 is 8, while the flags in e are read as
    // hexadecimal without one: ff is 255. An accepted value brings the field question back, where
    // the fixture's Escape ends the command, hence 2; "ad5\rd3\r" makes two changes, hence 3.
    // Refused values, such as quantity 0 or 40000 for plus, leave the item alone.
    const struct
    {
        const char* answers;
        int plus, plus2, quantity;
        long special;
        uint32_t flags;
        int asked; // how often "Which field? " was asked: 1 when the value ends the command
    } cases[] = {
        {"aa0x10\r", 16, 0, 1, 0, ISFLAG_IDENT_MASK, 2},
        {"aa010\r", 8, 0, 1, 0, ISFLAG_IDENT_MASK, 2},
        {"ab-7\r", 0, -7, 1, 0, ISFLAG_IDENT_MASK, 2},
        {"aeff\r", 0, 0, 1, 0, 255, 2},
        {"ac123456\r", 0, 0, 1, 123456, ISFLAG_IDENT_MASK, 2},
        {"ad5\rd3\r", 0, 0, 3, 0, ISFLAG_IDENT_MASK, 3},
        {"ad0\r", 0, 0, 1, 0, ISFLAG_IDENT_MASK, 1},
        {"ad-4\r", 0, 0, 1, 0, ISFLAG_IDENT_MASK, 1},
        {"aa40000\r", 0, 0, 1, 0, ISFLAG_IDENT_MASK, 1},
        {"ae1ffffffff\r", 0, 0, 1, 0, ISFLAG_IDENT_MASK, 1},
        {"ac99999999999\r", 0, 0, 1, 0, ISFLAG_IDENT_MASK, 1},
        {"aaxyz\r", 0, 0, 1, 0, ISFLAG_IDENT_MASK, 1},
        {"aa\r", 0, 0, 1, 0, ISFLAG_IDENT_MASK, 1},
    };
    for (const auto& c : cases)
    {
        // Each case needs a fresh record, or the values set by the one before would fail its
        // checks.
        item_record& item = sword();
        said();
        dispatch('t', c.answers);
        const std::string text = said();
        EXPECT_EQ(item.plus, c.plus) << c.answers;
        EXPECT_EQ(item.plus2, c.plus2) << c.answers;
        EXPECT_EQ(item.quantity, c.quantity) << c.answers;
        EXPECT_EQ(item.special, c.special) << c.answers;
        EXPECT_EQ(item.flags, c.flags) << c.answers;
        EXPECT_TRUE(has(text, "Old value: ")) << c.answers << text;
        int asked = 0;
        for (size_t at = text.find("Which field? "); at != std::string::npos;
             at = text.find("Which field? ", at + 1))
            ++asked;
        EXPECT_EQ(asked, c.asked) << c.answers << text;
    }
    said();
    sword();
    // No value is typed here, so the value prompt gets the fixture's Escape after showing the old
    // one.
    dispatch('t', "aa");
    EXPECT_TRUE(has(said(), "Old value: 0 (0x0000)"));
}

TEST_F(WizardItemFieldsTest, ArtefactPropertiesToggleTakeValuesAndRefuseNegatives)
{
    item_record& item = sword();
    ASSERT_TRUE(make_item_artefact(item));
    // The artefact was made with properties of its own; zeroing them gives the checks below known
    // old values.
    for (int prop = 0; prop < RA_PROPERTIES; ++prop)
        artefact_set_property(item, static_cast<artefact_prop_type>(prop), 0);

    said();
    dispatch('t', "acI");
    std::string text = said();
    EXPECT_TRUE(has(text, "c - art props")) << text;
    EXPECT_TRUE(has(text, "Toggling Elec to on.")) << text;
    EXPECT_EQ(artefact_property(item, RAP_ELECTRICITY), 1);
    dispatch('t', "aci");
    EXPECT_EQ(artefact_property(item, RAP_ELECTRICITY), 0);

    dispatch('t', "ac1-7\r");
    EXPECT_EQ(artefact_property(item, RAP_ACCURACY), -7);
    // Unlike accuracy above, this property takes no negative value and stays at 0.
    dispatch('t', "acl-3\r");
    EXPECT_TRUE(has(said(), "Value for Mag must be non-negative"));
    EXPECT_EQ(artefact_property(item, RAP_MAGIC), 0);
    dispatch('t', "acL40\r");
    EXPECT_EQ(artefact_property(item, RAP_MAGIC), 40);
    EXPECT_TRUE(has(said(), "Mag was 0."));
    dispatch('t', "acc70000\r");
    EXPECT_EQ(artefact_property(item, RAP_STRENGTH), 0);

    // Marks pack slot 0 as the wielded weapon, which alone makes the editor refuse the toggle that
    // worked before.
    you.equip[EQ_WEAPON] = 0;
    dispatch('t', "acI");
    EXPECT_TRUE(has(said(), "You can't tweak the randart properties of an equipped item."));
    EXPECT_EQ(artefact_property(item, RAP_ELECTRICITY), 0);
    you.equip[EQ_WEAPON] = -1;
}

// The artefact flags stay as the item's property table has them: clearing
// the flag of a random artefact and then asking for its properties tripped
// an assertion, and setting it on a plain item gave it a table it lacks.
TEST_F(WizardItemFieldsTest, TheArtefactFlagsAreNotChangedByTheFlagEditor)
{
    item_record& item = sword();
    ASSERT_TRUE(make_item_artefact(item));
    const uint32_t artefact = item.flags;
    const uint32_t cleared = artefact & ~uint32_t(ISFLAG_RANDOM_ARTEFACT);
    char typed[64];
    // The flags prompt reads hexadecimal, so %x needs no prefix. The trailing cI would go on to
    // the properties if the refusal did not end the command.
    snprintf(typed, sizeof typed, "ae%x\rcI", cleared);
    said();
    dispatch('t', typed);
    std::string text = said();
    EXPECT_TRUE(has(text, "The artefact flags can't be changed here.")) << text;
    EXPECT_EQ(item.flags, artefact);
    EXPECT_TRUE(is_random_artefact(item));
    pending_keys().clear(); // the refusal ended the command before "cI"

    // Other flags of an artefact still change.
    snprintf(typed, sizeof typed, "ae%x\r", artefact | ISFLAG_IDENT_MASK);
    // The typed value was built beforehand with these bits set, so removing them here gives the
    // edit something to change.
    item.flags &= ~uint32_t(ISFLAG_IDENT_MASK);
    dispatch('t', typed);
    EXPECT_EQ(item.flags, artefact | ISFLAG_IDENT_MASK);

    // This rebuilds the same slot, so item and plain now name one record, no longer an artefact.
    item_record& plain = sword();
    for (const uint32_t flag : {ISFLAG_RANDOM_ARTEFACT, ISFLAG_UNRANDOM_ARTEFACT})
    {
        snprintf(typed, sizeof typed, "ae%x\r", plain.flags | flag);
        said();
        dispatch('t', typed);
        EXPECT_TRUE(has(said(), "The artefact flags can't be changed here.")) << flag;
        EXPECT_EQ(plain.flags, uint32_t(ISFLAG_IDENT_MASK)) << flag;
    }
}

TEST_F(WizardItemFieldsTest, AFixedArtefactKeepsThePlainEditor)
{
    item_record& item = sword();
    // The number alone does not bring up the property editor: without an artefact flag, field c
    // stays the plain special value.
    item.special = 181;
    said();
    dispatch('t', "ac182\r");
    EXPECT_TRUE(has(said(), "c - special"));
    EXPECT_EQ(item.special, 182);
}
} // namespace
