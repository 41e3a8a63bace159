// Identification: the kind table with its never-lowering tried states, the
// single item's bits, the full identification mask of each class, and the
// journal note on first full identification.
#include <gtest/gtest.h>

#include "test_items.h"

#include "item_rules/autopickup.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "chronicle/notes.h"

namespace
{
// The kind table, the autoinscribe request and the journal are globals. Each test clears them at
// its start and nothing is put back afterwards, so no test may count on what an earlier one left.
class Identify : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        reset_type_id_table();
        // With the request lowered here, a raised one seen in a test comes from that test's own
        // calls.
        set_autoinscribe_pending(false);
        // Note taking stays off unless a test turns it on, and the journal is emptied so that its
        // size can be compared with plain counts.
        set_notes_active(false);
        journal_notes.clear();
    }
};

} // namespace

TEST_F(Identify, ClassesWithRows)
{
    EXPECT_EQ(item_id_class(OBJ_WANDS), IDCLASS_WANDS);
    EXPECT_EQ(item_id_class(OBJ_SCROLLS), IDCLASS_SCROLLS);
    EXPECT_EQ(item_id_class(OBJ_JEWELLERY), IDCLASS_JEWELLERY);
    EXPECT_EQ(item_id_class(OBJ_POTIONS), IDCLASS_POTIONS);
    EXPECT_EQ(item_id_class(OBJ_STAVES), IDCLASS_STAVES);
    // Weapons and books have no row in the kind table. The tests below rely on this when they
    // expect a weapon's kind to stay unknown whatever is set.
    EXPECT_EQ(item_id_class(OBJ_WEAPONS), IDCLASS_NONE);
    EXPECT_EQ(item_id_class(OBJ_BOOKS), IDCLASS_NONE);
}

TEST_F(Identify, TriedStatesNeverLowerKnowledge)
{
    set_type_id_state(OBJ_POTIONS, 7, IDSTATE_KNOWN);
    EXPECT_TRUE(autoinscribe_pending());
    // The request stays raised until someone clears it, so it is lowered here to show whether the
    // next calls raise it again.
    set_autoinscribe_pending(false);

    set_type_id_state(OBJ_POTIONS, 7, IDSTATE_TRIED);
    EXPECT_EQ(get_type_id_state(OBJ_POTIONS, 7), IDSTATE_KNOWN);
    set_type_id_state(OBJ_POTIONS, 7, IDSTATE_TRIED_BY_MONSTER);
    EXPECT_EQ(get_type_id_state(OBJ_POTIONS, 7), IDSTATE_KNOWN);
    // A refused change raises no request either: the two calls above left the state as it was.
    EXPECT_FALSE(autoinscribe_pending());

    // Tried on an item is not protected and lowers it.
    set_type_id_state(OBJ_POTIONS, 7, IDSTATE_TRIED_ON_ITEM);
    EXPECT_EQ(get_type_id_state(OBJ_POTIONS, 7), IDSTATE_TRIED_ON_ITEM);
    // The request follows a change of the stored state in either direction, so going down from
    // known raises it too.
    EXPECT_TRUE(autoinscribe_pending());

    // Tried by a monster does not follow the player's own try.
    set_type_id_state(OBJ_WANDS, 2, IDSTATE_TRIED);
    set_type_id_state(OBJ_WANDS, 2, IDSTATE_TRIED_BY_MONSTER);
    EXPECT_EQ(get_type_id_state(OBJ_WANDS, 2), IDSTATE_TRIED);
    // The fourth argument overrides the protection. The same call without it, two lines up, left
    // the state at tried.
    set_type_id_state(OBJ_WANDS, 2, IDSTATE_TRIED_BY_MONSTER, true);
    EXPECT_EQ(get_type_id_state(OBJ_WANDS, 2), IDSTATE_TRIED_BY_MONSTER);
    // Unknown is not a protected step, so it takes effect without the override.
    set_type_id_state(OBJ_WANDS, 2, IDSTATE_UNKNOWN);
    EXPECT_EQ(get_type_id_state(OBJ_WANDS, 2), IDSTATE_UNKNOWN);

    // Other kinds and classes are untouched.
    EXPECT_EQ(get_type_id_state(OBJ_POTIONS, 8), IDSTATE_UNKNOWN);
    // States are kept by class and sub type together: scroll 7 has the same number as the potion
    // changed above and still reads as unknown.
    EXPECT_EQ(get_type_id_state(OBJ_SCROLLS, 7), IDSTATE_UNKNOWN);
}

TEST_F(Identify, SettingTheSameStateRaisesNoRequest)
{
    set_type_id_state(OBJ_SCROLLS, 3, IDSTATE_TRIED_ON_ITEM);
    set_autoinscribe_pending(false);
    // The state is already the one asked for, so the call changes nothing and must not ask for
    // another autoinscribe pass.
    set_type_id_state(OBJ_SCROLLS, 3, IDSTATE_TRIED_ON_ITEM);
    EXPECT_FALSE(autoinscribe_pending());
    set_type_id_state(OBJ_SCROLLS, 3, IDSTATE_KNOWN);
    set_autoinscribe_pending(false);
    // The override lifts the protection against lowering only; with known set over known there is
    // still no change, and so no request.
    set_type_id_state(OBJ_SCROLLS, 3, IDSTATE_KNOWN, true);
    EXPECT_FALSE(autoinscribe_pending());
}

TEST_F(Identify, OutOfRangeKinds)
{
    // Classes without a row and sub types past it read as unknown and
    // change nothing.
    set_type_id_state(OBJ_WEAPONS, 3, IDSTATE_KNOWN);
    EXPECT_FALSE(autoinscribe_pending());
    EXPECT_EQ(get_type_id_state(OBJ_WEAPONS, 3), IDSTATE_UNKNOWN);
    // A row has 50 entries, 0 to 49, so 50 and -1 lie just outside it at either end. Reading them
    // answers unknown and does not stop the program.
    EXPECT_EQ(get_type_id_state(OBJ_POTIONS, 50), IDSTATE_UNKNOWN);
    EXPECT_EQ(get_type_id_state(OBJ_POTIONS, -1), IDSTATE_UNKNOWN);
    EXPECT_FALSE(type_was_tried(make_item(OBJ_POTIONS, 200)));
    EXPECT_FALSE(type_is_identified(make_item(OBJ_POTIONS, 200)));

    // The last valid sub type must be stored like the others.
    set_type_id_state(OBJ_POTIONS, 49, IDSTATE_KNOWN);
    EXPECT_TRUE(type_id_is_known(OBJ_POTIONS, 49));
    // The table is indexed by the IDCLASS value and not by the object class, so code reading it
    // directly has to convert with item_id_class first.
    EXPECT_EQ(get_typeid_array()[IDCLASS_POTIONS][49], IDSTATE_KNOWN);
    // Writing is stricter than reading: in a class that has a row, sub type 50 fails an assertion.
    // The death test runs the call in a child process, so the table here is unaffected.
    EXPECT_DEATH(set_type_id_state(OBJ_POTIONS, 50, IDSTATE_KNOWN), "index < SIZE");
}

TEST_F(Identify, ArtefactJewelleryTriedByItsOwnProperty)
{
    item_record ring = make_item(OBJ_JEWELLERY, 2);
    ring.flags |= ISFLAG_RANDOM_ARTEFACT;
    // The kind's state does not count for an artefact.
    set_type_id_state(OBJ_JEWELLERY, 2, IDSTATE_TRIED);
    EXPECT_FALSE(type_was_tried(ring));
    // A property that is missing and one that is present but false both mean not tried; only true
    // counts.
    ring.props["jewellery_tried"].get_bool() = false;
    EXPECT_FALSE(type_was_tried(ring));
    ring.props["jewellery_tried"].get_bool() = true;
    EXPECT_TRUE(type_was_tried(ring));
}

TEST_F(Identify, TypeIdentifiedAndTried)
{
    // The potion is const and never changes below. Its answers change because they are looked up
    // in the kind table by class and sub type.
    const item_record potion = make_item(OBJ_POTIONS, 4);
    EXPECT_FALSE(type_is_identified(potion));
    set_type_id_state(OBJ_POTIONS, 4, IDSTATE_TRIED);
    EXPECT_TRUE(type_was_tried(potion));
    set_type_id_state(OBJ_POTIONS, 4, IDSTATE_KNOWN);
    EXPECT_TRUE(type_is_identified(potion));
    // Tried means tried but not yet known, so becoming known ends it.
    EXPECT_FALSE(type_was_tried(potion));
    EXPECT_EQ(item_type_ident_state(potion), IDSTATE_KNOWN);

    // Poison on ammunition shows without any flag.
    EXPECT_TRUE(type_is_identified(make_item(OBJ_MISSILES, MI_DART, 0, SPMSL_POISONED)));
    EXPECT_TRUE(type_is_identified(make_item(OBJ_MISSILES, MI_NEEDLE, 0, SPMSL_CURARE)));
    // Silver gets no such exception: without the flag the dart's kind is not known.
    EXPECT_FALSE(type_is_identified(make_item(OBJ_MISSILES, MI_DART, 0, SPMSL_SILVER)));

    // An artefact is known by its own flag, never by its kind's state.
    set_type_id_state(OBJ_JEWELLERY, 6, IDSTATE_KNOWN);
    item_record ring = make_item(OBJ_JEWELLERY, 6, ISFLAG_RANDOM_ARTEFACT);
    EXPECT_FALSE(type_is_identified(ring));
    EXPECT_EQ(item_type_ident_state(ring), IDSTATE_UNKNOWN);
    ring.flags |= ISFLAG_TYPE_KNOWN;
    EXPECT_TRUE(type_is_identified(ring));

    // Classes without a row: only the flag says so.
    EXPECT_FALSE(type_is_identified(make_item(OBJ_WEAPONS, WPN_MACE)));
    EXPECT_TRUE(type_is_identified(make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_TYPE_KNOWN)));
}

TEST_F(Identify, FullIdentificationMasks)
{
    // Three kinds are made known before the masks are computed. Wand 4, ring 7 and scroll 3 stay
    // unknown as their counterparts in the same classes.
    set_type_id_state(OBJ_WANDS, 3, IDSTATE_KNOWN);
    set_type_id_state(OBJ_JEWELLERY, RING_SLAYING, IDSTATE_KNOWN);
    set_type_id_state(OBJ_SCROLLS, 2, IDSTATE_KNOWN);

    // A mask holds the bits that must be set before the item counts as fully identified. A known
    // kind drops 0x2: the wand goes from 0x6 to 0x4, the scroll from 0x2 to 0x0 and the long sword
    // from 0xF to 0xD. Poison shows by itself, so the poisoned dart needs 0x4 where the silver
    // arrow needs 0x6.
    struct
    {
        const char* what;
        item_record item;
        uint32_t mask;
    } cases[] = {
        {"unbranded arrow", make_item(OBJ_MISSILES, MI_ARROW), 0x4},
        {"silver arrow", make_item(OBJ_MISSILES, MI_ARROW, 0, SPMSL_SILVER), 0x6},
        {"poisoned dart", make_item(OBJ_MISSILES, MI_DART, 0, SPMSL_POISONED), 0x4},
        {"known wand", make_item(OBJ_WANDS, 3), 0x4},
        {"unknown wand", make_item(OBJ_WANDS, 4), 0x6},
        {"known ring of slaying", make_item(OBJ_JEWELLERY, RING_SLAYING), 0x5},
        {"unknown ring", make_item(OBJ_JEWELLERY, 7), 0x3},
        {"unknown amulet", make_item(OBJ_JEWELLERY, 40), 0x3},
        {"artefact long sword", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_RANDOM_ARTEFACT),
         0xF},
        {"long sword", make_item(OBJ_WEAPONS, WPN_LONG_SWORD), 0xF},
        {"known long sword", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN), 0xD},
        {"plate mail", make_item(OBJ_ARMOUR, ARM_PLATE_MAIL), 0xF},
        {"gold", make_item(OBJ_GOLD, 0), 0xF},
        {"known scroll", make_item(OBJ_SCROLLS, 2), 0x0},
        {"unknown scroll", make_item(OBJ_SCROLLS, 3), 0x2},
        {"potion", make_item(OBJ_POTIONS, 1), 0x2},
        {"book", make_item(OBJ_BOOKS, 1), 0x2},
        {"staff", make_item(OBJ_STAVES, 1), 0x2},
        {"orb", make_item(OBJ_ORBS, 0), 0x2},
        {"fixed artefact", make_item(OBJ_WEAPONS, WPN_DAGGER, 0, 190), 0xF},
        {"artefact book", make_item(OBJ_BOOKS, 1, ISFLAG_RANDOM_ARTEFACT), 0xA},
        {"crystal ball", make_item(OBJ_MISCELLANY, 8), 0x2},
        {"rune", make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT), 0x0},
        {"food", make_item(OBJ_FOOD, FOOD_APPLE), 0x0},
        {"corpse", make_item(OBJ_CORPSES, CORPSE_BODY), 0x0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(full_ident_mask(c.item), c.mask) << c.what;

    // Food, corpses and runes are always fully identified.
    EXPECT_TRUE(item_fully_identified(make_item(OBJ_FOOD, FOOD_APPLE)));
    EXPECT_TRUE(item_fully_identified(make_item(OBJ_CORPSES, CORPSE_BODY)));
    EXPECT_TRUE(item_fully_identified(make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT)));
    // Wand 3 is a known kind, yet its mask of 0x4 is still unmet; setting ISFLAG_PLUSES_KNOWN on
    // the item completes it.
    EXPECT_FALSE(item_fully_identified(make_item(OBJ_WANDS, 3)));
    EXPECT_TRUE(item_fully_identified(make_item(OBJ_WANDS, 3, ISFLAG_PLUSES_KNOWN)));
}

TEST_F(Identify, ItemBits)
{
    item_record wand = make_item(OBJ_WANDS, 5);
    set_item_ident_flags(wand, ISFLAG_PLUSES_KNOWN);
    EXPECT_TRUE(has_ident_flags(wand, ISFLAG_PLUSES_KNOWN));
    // With more than one bit asked for, having just one of them is not enough.
    EXPECT_FALSE(has_ident_flags(wand, ISFLAG_PLUSES_KNOWN | ISFLAG_TYPE_KNOWN));
    EXPECT_TRUE(autoinscribe_pending());

    set_autoinscribe_pending(false);
    // The bit is already set, so nothing new is learnt and no request is raised.
    set_item_ident_flags(wand, ISFLAG_PLUSES_KNOWN);
    EXPECT_FALSE(autoinscribe_pending());

    unset_ident_flags(wand, ISFLAG_PLUSES_KNOWN);
    EXPECT_FALSE(has_ident_flags(wand, ISFLAG_PLUSES_KNOWN));
    // Only gaining bits raises a request; taking them away does not, although the item has
    // changed.
    EXPECT_FALSE(autoinscribe_pending());
}

TEST_F(Identify, FirstFullIdentificationOfAnArtefactIsNoted)
{
    set_notes_active(true);
    item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_RANDOM_ARTEFACT);

    // The mask of an artefact sword is 0xF, so this one bit leaves it incomplete and the journal
    // stays empty.
    set_item_ident_flags(sword, ISFLAG_TYPE_KNOWN);
    EXPECT_TRUE(journal_notes.empty()); // not fully identified yet

    set_item_ident_flags(sword, ISFLAG_IDENT_MASK);
    // This is an ASSERT because the next lines read the first note, which would be out of bounds
    // in an empty journal.
    ASSERT_EQ(journal_notes.size(), 1u);
    EXPECT_EQ(journal_notes[0].type, NOTE_IDENTIFY);
    EXPECT_EQ(journal_notes[0].first, 0);
    EXPECT_EQ(journal_notes[0].second, 0);
    // These bits stay on the item and record that its note was taken. The one note sets both.
    EXPECT_TRUE(sword.flags & ISFLAG_NOTED_ID);
    EXPECT_TRUE(sword.flags & ISFLAG_NOTED_GET);

    // Identifying it again takes no second note.
    unset_ident_flags(sword, ISFLAG_PLUSES_KNOWN);
    set_item_ident_flags(sword, ISFLAG_IDENT_MASK);
    EXPECT_EQ(journal_notes.size(), 1u);

    // Without note taking, nothing is noted and the note bits stay clear.
    set_notes_active(false);
    item_record other = make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_RANDOM_ARTEFACT);
    set_item_ident_flags(other, ISFLAG_IDENT_MASK);
    // The size is still 1 from the sword's note, so an unchanged count means nothing was added.
    EXPECT_EQ(journal_notes.size(), 1u);
    EXPECT_FALSE(other.flags & ISFLAG_NOTED_ID);

    // An ordinary item is not worth a note.
    set_notes_active(true);
    // It is completed with note taking on, just as the sword was, so what keeps it out of the
    // journal is that it is no artefact.
    item_record mace = make_item(OBJ_WEAPONS, WPN_MACE);
    set_item_ident_flags(mace, ISFLAG_IDENT_MASK);
    EXPECT_EQ(journal_notes.size(), 1u);
}
