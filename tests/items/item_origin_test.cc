// Item origins: the setters' rules, the describable test and the sentences.
#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "items/item_origin.h"
#include "items/itemprop.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "test_items.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
// Writes the two origin fields directly instead of through the setters, so that a test can pair
// any marker with any place. In orig_monnum, 0 means no monster, a positive number is a monster
// type plus one, and negative numbers hold gods and special markers.
item_record single(item_class_type cls, int sub, int16_t monnum, uint16_t place)
{
    item_record item = make_item(cls, sub);
    item.orig_monnum = monnum;
    item.orig_place = place;
    return item;
}
} // namespace

TEST(ItemOrigin, Descriptions)
{
    init_monster_table(); // the origin names the monster type
    const packed_place d5 = get_packed_place(BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON);
    // The place text comes from the same world function, so the cases fix the sentence around it
    // and not the wording of the place.
    const std::string where = place_name_with_preposition(d5);
    // The rows follow the coding of orig_monnum: MONS_ORC + 1 is read back as an orc, -5 as god
    // number 5, and -150, which has no meaning of its own, falls through to the stumbled-upon
    // sentence.
    const struct
    {
        int16_t monnum;
        std::string expected;
    } cases[] = {
        {0, "You found it " + where},
        {MONS_ORC + 1,
         "You took it off " + monster_type_name(MONS_ORC, DESC_NOCAP_A) + " " + where},
        {ORIGIN_PLAYER_GHOST, "You took it off a player ghost " + where},
        {ORIGIN_PAN_LORD, "You took it off a demon " + where},
        {ORIGIN_SUBDUED, "You subdued it " + where},
        {-5, god_display_name(5) + " gifted it to you " + where},
        {ORIGIN_ACQUIREMENT, "You acquired it " + where},
        {ORIGIN_GENIE_CARD, "You drew the Genie " + where},
        {ORIGIN_START_EQUIPMENT, "Buggy Original Equipment: " + where},
        {ORIGIN_PURCHASED, "You bought it in a shop " + where},
        {ORIGIN_WIZARD, "Your wizardly powers created it " + where},
        {-150, "You stumbled upon it " + where},
    };
    for (const auto& c : cases)
        EXPECT_EQ(origin_desc(single(OBJ_WEAPONS, 5, c.monnum, d5)), c.expected) << c.monnum;

    // Starting equipment is expected to have no real place. With ORIGIN_LOST the text is the short
    // one, while the same marker with a real place gives the Buggy sentence in the table above.
    EXPECT_EQ(origin_desc(single(OBJ_ARMOUR, 0, ORIGIN_START_EQUIPMENT, ORIGIN_LOST)),
              "Original Equipment");
    EXPECT_EQ(origin_desc(single(OBJ_ARMOUR, 0, 0, ORIGIN_LOST)), ""); // unknown marker
    EXPECT_EQ(origin_desc(single(OBJ_ARMOUR, 0, 0, 0)), "");           // none recorded
}

TEST(ItemOrigin, DescribableItems)
{
    const packed_place d1 = get_packed_place(BRANCH_MAIN_DUNGEON, 1, LEVEL_DUNGEON);
    // Refused as a stack and as a single arrow, so the kind decides and not the quantity. Every
    // item in this test has a real place, which rules out a missing place as the cause.
    item_record arrows = single(OBJ_MISSILES, 2, 0, d1);
    arrows.quantity = 3;
    EXPECT_FALSE(origin_describable(arrows));
    arrows.quantity = 1;
    EXPECT_FALSE(origin_describable(arrows)); // stackable
    EXPECT_TRUE(origin_describable(single(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, 0, d1)));
    EXPECT_FALSE(origin_describable(single(OBJ_CORPSES, 0, 0, d1)));
    EXPECT_FALSE(origin_describable(single(OBJ_FOOD, FOOD_CHUNK, 0, d1)));
}

TEST(ItemOrigin, PortalVaultPhrase)
{
    const packed_place vault = get_packed_place(0, 0, LEVEL_PORTAL_VAULT);
    // For an item from a portal vault the sentence ends with the phrase stored in
    // level_type_origin instead of a place name.
    you.level_type = LEVEL_PORTAL_VAULT;
    you.level_type_origin = "in a strange bazaar";
    item_record item = make_item(OBJ_WEAPONS, 5);
    origin_set_gift(item, AQ_SCROLL);
    EXPECT_EQ(item.orig_place, current_packed_place());
    // Replaces the place that the setter recorded, so the sentence is tested on a known vault
    // value.
    item.orig_place = vault;
    EXPECT_EQ(origin_desc(item), "You acquired it in a strange bazaar");
    // The player record is global, so the level type goes back to the dungeon for later tests.
    you.level_type = LEVEL_DUNGEON;
}

// Two kinds of setter: monster and starting equipment fill in an origin only while none is known,
// whereas gift and purchase replace what is there.
TEST(ItemOrigin, SettersKeepOrReplace)
{
    monsters orc;
    orc.type = MONS_ORC;
    item_record item = make_item(OBJ_WEAPONS, 5);
    origin_set_monster(item, &orc);
    // Stored one higher than the type, which leaves 0 free for an item with no monster behind it.
    EXPECT_EQ(item.orig_monnum, MONS_ORC + 1);
    EXPECT_TRUE(origin_known(item));

    orc.type = MONS_ORC + 1;
    origin_set_monster(item, &orc); // known already: unchanged
    EXPECT_EQ(item.orig_monnum, MONS_ORC + 1);
    // Neither call may touch a known origin. Had the reset cleared it, the starting equipment
    // setter would have filled the gap and the next check would fail.
    origin_reset(item);
    origin_set_start_equipment(item);
    EXPECT_EQ(item.orig_monnum, MONS_ORC + 1);

    origin_set_gift(item, 3); // always overwrites
    int god = 0;
    EXPECT_TRUE(origin_is_god_gift(item, &god));
    EXPECT_EQ(god, 3);
    EXPECT_FALSE(origin_is_acquirement(item));
    origin_set_purchased(item);
    EXPECT_EQ(item.orig_monnum, ORIGIN_PURCHASED);
    origin_set_gift(item, AQ_CARD_GENIE);
    int kind = 0;
    EXPECT_TRUE(origin_is_acquirement(item, &kind));
    EXPECT_EQ(kind, AQ_CARD_GENIE);
    EXPECT_FALSE(origin_is_god_gift(item, &god));
    // A query that answers false also clears its output, so the 3 from the earlier call does not
    // survive.
    EXPECT_EQ(god, 0);

    item_record fresh = make_item(OBJ_ARMOUR, 0);
    origin_reset(fresh);
    // An item without an origin does get changed by the reset: its place becomes ORIGIN_LOST,
    // which marks it as unknown.
    EXPECT_EQ(fresh.orig_place, ORIGIN_LOST);
    EXPECT_EQ(fresh.orig_monnum, 0);
    item_record start = make_item(OBJ_ARMOUR, 0);
    origin_set_start_equipment(start);
    EXPECT_EQ(start.orig_monnum, ORIGIN_START_EQUIPMENT);
}

TEST(ItemOrigin, RunePickupCountsOnceAndNotes)
{
    set_notes_active(true);
    journal_notes.clear();
    // Both the rune count and the journal are global, so they are emptied before counting.
    you.attribute[ATTR_RUNES_HELD] = 0;
    item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT);
    rune.plus = 3; // a unique rune
    count_rune_pickup(rune, 1);
    // The same record is passed again. The first call left ISFLAG_NOTED_GET on it, and the second
    // must add neither to the count nor to the journal.
    count_rune_pickup(rune, 1); // dropped and taken again
    EXPECT_EQ(you.attribute[ATTR_RUNES_HELD], 1);
    // An assertion, since the next line reads the first note.
    ASSERT_EQ(journal_notes.size(), 1u);
    EXPECT_EQ(journal_notes[0].type, NOTE_GET_ITEM);
    EXPECT_TRUE(rune.flags & ISFLAG_NOTED_GET);

    // An ordinary item takes no note.
    item_record dagger = make_item(OBJ_WEAPONS, 0);
    note_item_pickup(dagger);
    EXPECT_EQ(journal_notes.size(), 1u);
    journal_notes.clear();
}
