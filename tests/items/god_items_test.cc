// What the gods think of items: the evil, holy and chaotic kinds, books and
// rods by the spells they mostly hold, and what the player's god hates or
// dislikes once the item is known.
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "test_items.h"
#include "items/god_items.h"
#include "items/god_spells.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "magic/spl-book.h"
#include "magic/spl-util.h"
#include "religion/religion.h"

namespace
{
// A book or rod that holds exactly these spells.
item_record holding(item_class_type cls, int sub, std::initializer_list<spell_type> spells,
                    uint32_t flags = ISFLAG_TYPE_KNOWN)
{
    // The sub type and flags are settled here; the spells go into the item's properties below, so
    // a caller can vary the known flag while keeping the same spells.
    item_record item = make_item(cls, sub, flags);
    StoreVector& list = item.props["spell_list"].new_vector(SV_LONG);
    // The list gets its full length, and the same number as its limit, before a slot is written by
    // index.
    list.resize(SPELLBOOK_SIZE);
    list.set_max_size(SPELLBOOK_SIZE);
    int slot = 0;
    // Slots are filled with SPELL_NO_SPELL first, so a book of three spells has them in slots 0 to
    // 2 and no spell in the rest.
    for (int s = 0; s < SPELLBOOK_SIZE; ++s)
        list[s] = static_cast<int32_t>(SPELL_NO_SPELL);
    // Spells go in from slot 0 in the order given, without a bounds check, so a caller must pass
    // no more than SPELLBOOK_SIZE of them.
    for (spell_type spell : spells)
        list[slot++] = static_cast<int32_t>(spell);
    return item;
}

// The player's god and the kind table are globals that outlive a test, so the fixture puts the
// table back and leaves the player without a god.
class GodItems : public testing::Test
{
protected:
    void SetUp() override
    {
        // This is a copy of the whole table, not a reference, so later changes to the global
        // cannot reach it.
        saved_ids = get_typeid_array();
        you.religion = GOD_NO_GOD;
    }
    void TearDown() override
    {
        // get_typeid_array() returns a reference, so assigning to the call overwrites the global
        // table itself.
        get_typeid_array() = saved_ids;
        you.religion = GOD_NO_GOD;
    }
    type_id_array saved_ids;
};
} // namespace

// Most rows carry no identification flags and still expect a true answer: these three checks judge
// what the item is, whereas the hate and dislike tests below also ask whether it is known.
TEST_F(GodItems, TheEvilHolyAndChaoticKinds)
{
    // Staves and rods share the class OBJ_STAVES, so it is the sub type that makes the healing row
    // a rod.
    constexpr int ROD = STAFF_FIRST_ROD;
    // A ring has no brand to make it chaotic, so the row built from this one relies on the
    // RAP_MUTAGENIC property. The property vector is made before the property is set in it.
    item_record mutagenic = make_item(OBJ_JEWELLERY, 0, ISFLAG_RANDOM_ARTEFACT);
    make_artefact_vector(mutagenic, RANDART_PROPS_KEY, false);
    artefact_set_property(mutagenic, RAP_MUTAGENIC, 3);

    // No row expects more than one true answer, so each also checks that one kind does not spill
    // over into the others. For the books, 2 necromancies of 3 spells is over half and counts as
    // evil, while 1 of 2 is exactly half and does not.
    const struct
    {
        const char* what;
        item_record item;
        bool evil, holy, chaotic;
    } cases[] = {
        {"plain long sword", make_item(OBJ_WEAPONS, WPN_LONG_SWORD), false, false, false},
        {"demon blade", make_item(OBJ_WEAPONS, WPN_DEMON_BLADE), true, false, false},
        {"sword of draining", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_DRAINING), true,
         false, false},
        {"sword of pain", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_PAIN), true, false,
         false},
        {"Sword of Daveruv", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 192), true, false, false},
        {"Staff of Davarozo", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 193), true, false, false},
        {"Sceptre of Zerazave", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 194), true, false, false},
        {"blessed falchion", make_item(OBJ_WEAPONS, WPN_BLESSED_FALCHION), false, true, false},
        {"sword of holy wrath", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_HOLY_WRATH), false,
         true, false},
        {"sword of chaos", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_CHAOS), false, false,
         true},
        {"arrows of shadows", make_item(OBJ_MISSILES, MI_ARROW, 0, SPMSL_SHADOW), true, false,
         false},
        {"arrows of chaos", make_item(OBJ_MISSILES, MI_ARROW, 0, SPMSL_CHAOS), false, false, true},
        {"wand of draining", make_item(OBJ_WANDS, WAND_DRAINING), true, false, false},
        {"wand of polymorph other", make_item(OBJ_WANDS, WAND_POLYMORPH_OTHER), false, false, true},
        {"scroll of torment", make_item(OBJ_SCROLLS, SCR_TORMENT), true, false, false},
        {"scroll of holy word", make_item(OBJ_SCROLLS, SCR_HOLY_WORD), false, true, false},
        {"potion of blood", make_item(OBJ_POTIONS, POT_BLOOD), true, false, false},
        {"potion of mutation", make_item(OBJ_POTIONS, POT_MUTATION), false, false, true},
        {"staff of death", make_item(OBJ_STAVES, STAFF_DEATH), true, false, false},
        {"bottled efreet", make_item(OBJ_MISCELLANY, MISC_BOTTLED_EFREET), true, false, false},
        {"lantern of shadows", make_item(OBJ_MISCELLANY, MISC_LANTERN_OF_SHADOWS), true, false,
         false},
        {"mutagenic ring", mutagenic, false, false, true},
        // More than half of the spells decide; half is not enough.
        {"book of two necromancies and a dart",
         holding(OBJ_BOOKS, 0, {SPELL_PAIN, SPELL_ANIMATE_DEAD, SPELL_MAGIC_DART}), true, false,
         false},
        {"book of one necromancy and a dart", holding(OBJ_BOOKS, 0, {SPELL_PAIN, SPELL_MAGIC_DART}),
         false, false, false},
        {"rod of healing", holding(OBJ_STAVES, ROD, {SPELL_MINOR_HEALING, SPELL_MAJOR_HEALING}),
         false, true, false},
        {"book of shapes", holding(OBJ_BOOKS, 0, {SPELL_ALTER_SELF, SPELL_POLYMORPH_OTHER}), false,
         false, true},
        // Manuals and the tome of Destruction hold no such spells.
        {"manual", holding(OBJ_BOOKS, BOOK_MANUAL, {SPELL_PAIN}), false, false, false},
    };
    // The checks are EXPECT, so one wrong row does not hide those after it, and the row's name is
    // printed with the failure.
    for (const auto& c : cases)
    {
        EXPECT_EQ(is_evil_item(c.item), c.evil) << c.what;
        EXPECT_EQ(is_holy_item(c.item), c.holy) << c.what;
        EXPECT_EQ(is_chaotic_item(c.item), c.chaotic) << c.what;
    }
}

TEST_F(GodItems, AGoodGodHatesEvilItemsOnceKnownOrDemonic)
{
    // No flags are set: the base type alone must be enough for a demon blade to be hated.
    const item_record demonic = make_item(OBJ_WEAPONS, WPN_DEMON_BLADE);
    // This sword and the next differ only in ISFLAG_TYPE_KNOWN, so a difference in the answers can
    // come only from the brand being known.
    const item_record drain_known =
        make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN, SPWPN_DRAINING);
    const item_record drain_unknown = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_DRAINING);
    // The loop starts at GOD_NO_GOD, so having no god is covered too. The expected answer comes
    // from god_is_good, so a god added before NUM_GODS is tested without a change here.
    for (int god = GOD_NO_GOD; god < NUM_GODS; ++god)
    {
        // The checked function takes no god argument and goes by the player's religion, which must
        // therefore be set before the calls.
        you.religion = static_cast<god_type>(god);
        EXPECT_EQ(good_god_hates_evil_item(demonic), god_is_good(god)) << god;
        EXPECT_EQ(good_god_hates_evil_item(drain_known), god_is_good(god)) << god;
        EXPECT_FALSE(good_god_hates_evil_item(drain_unknown)) << god;
    }
}

TEST_F(GodItems, WhatEachGodDislikes)
{
    // The two chaos swords are alike except for the known flag; Zin dislikes the first and not the
    // second.
    const item_record chaos_known =
        make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN, SPWPN_CHAOS);
    const item_record chaos_unknown = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_CHAOS);
    const item_record venom =
        make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN, SPWPN_VENOM);
    const item_record curare = make_item(OBJ_MISSILES, MI_DART, ISFLAG_TYPE_KNOWN, SPMSL_CURARE);
    const item_record holy = make_item(OBJ_WEAPONS, WPN_BLESSED_FALCHION, ISFLAG_TYPE_KNOWN);
    // The last argument replaces the helper's default of ISFLAG_TYPE_KNOWN, which would otherwise
    // make this book a known one.
    const item_record unknown_book = holding(OBJ_BOOKS, 0, {SPELL_MAGIC_DART}, 0);
    // It is unknown just like the book above, so the two rows for Vezu show that a manual is
    // spared for its sub type and not for being known.
    const item_record manual = holding(OBJ_BOOKS, BOOK_MANUAL, {}, 0);
    // Two of the three spells are necromancy, which is over half. The next book holds the same
    // spells without the known flag, and then the god has no objection.
    const item_record necro_book =
        holding(OBJ_BOOKS, 0, {SPELL_PAIN, SPELL_ANIMATE_DEAD, SPELL_MAGIC_DART});
    const item_record necro_unknown =
        holding(OBJ_BOOKS, 0, {SPELL_PAIN, SPELL_ANIMATE_DEAD, SPELL_MAGIC_DART}, 0);

    // Rows point at the items above, since several gods are asked about the same one; those items
    // must stay alive as long as the table.
    const struct
    {
        god_type god;
        const item_record* item;
        bool dislikes;
    } cases[] = {
        {GOD_ZIN, &chaos_known, true},
        {GOD_ZIN, &chaos_unknown, false},
        {GOD_SHINING_ONE, &venom, true},
        {GOD_SHINING_ONE, &curare, true},
        {GOD_MAKHLEB, &venom, false},
        {GOD_DEROVERIDED, &holy, true},
        {GOD_ZIN, &holy, false},
        // Vezu dislikes books whether known or not, but not manuals.
        {GOD_VEZU, &unknown_book, true},
        {GOD_VEZU, &manual, false},
        // A known book full of spells the god forbids.
        {GOD_VEDIREDI, &necro_book, true},
        {GOD_VEDIREDI, &necro_unknown, false},
        {GOD_MAKHLEB, &necro_book, false},
        {GOD_NO_GOD, &chaos_known, false},
    };
    for (const auto& c : cases)
    {
        you.religion = c.god;
        // The rows have no names, so a failure prints the god's number and the item's sub type to
        // tell which one it was.
        EXPECT_EQ(god_dislikes_item(*c.item), c.dislikes) << c.god << " " << c.item->sub_type;
    }
}

// The god is passed as an argument here, so the test sets no religion and needs no fixture.
TEST(GodSpells, ForbiddenAndHatedSpells)
{
    EXPECT_FALSE(god_forbids_spell(SPELL_MINOR_HEALING, GOD_SHINING_ONE));
    // Forbidding and hating are separate answers: the Shining One hates paralysis but does not
    // forbid it, so one must not be used in place of the other.
    EXPECT_FALSE(god_forbids_spell(SPELL_PARALYSE, GOD_SHINING_ONE));
    EXPECT_TRUE(god_hates_spell(SPELL_PARALYSE, GOD_SHINING_ONE));
    EXPECT_TRUE(god_forbids_spell(SPELL_PAIN, GOD_ZIN));
    EXPECT_TRUE(god_forbids_spell(SPELL_ALTER_SELF, GOD_ZIN));
    // Good gods do not share one list: the spell Zin forbids just above is allowed here.
    EXPECT_FALSE(god_forbids_spell(SPELL_ALTER_SELF, GOD_SHINING_ONE));
    EXPECT_TRUE(god_forbids_spell(SPELL_STING, GOD_SHINING_ONE));
    EXPECT_FALSE(god_forbids_spell(SPELL_CURE_POISON, GOD_SHINING_ONE));
    // The same healing spell is allowed by the Shining One in the first check, so the answer
    // depends on the pair of spell and god.
    EXPECT_TRUE(god_forbids_spell(SPELL_MINOR_HEALING, GOD_DEROVERIDED));
    EXPECT_TRUE(god_hates_spell(SPELL_MAGIC_DART, GOD_VEDIREDI));
}
