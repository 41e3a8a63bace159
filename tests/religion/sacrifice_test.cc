// What the gods take: Zin's donations with their value and texts, the items
// the Shining One, Rovirav Ezidi and Beogh accept and refuse, the guarded
// items, Rovirav Ezidi's record of values and favoured deck, and the two
// destruction powers with nothing and with something to destroy.
#include <string>

#include <gtest/gtest.h>

#include "item_rules/item_value.h"
#include "items/decks.h"
#include "items/itemprop.h"
#include "monsters/monster_type.h"
#include "religion/god_gifts.h"
#include "religion/religion.h"
#include "religion/sacrifice.h"
#include "world/cloud.h"
#include "worship_fixture.h"

namespace
{
class SacrificeTest : public WorshipTest
{
protected:
    // A whole orc corpse for Beogh's row. Note that orig_monnum holds the monster type plus one,
    // while plus holds the type itself.
    static item_record orc_corpse()
    {
        item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY);
        corpse.plus = MONS_ORC;
        corpse.orig_monnum = MONS_ORC + 1;
        corpse.special = 150;
        return corpse;
    }
};

TEST_F(SacrificeTest, ZinTakesHalfTheGoldAndWeighsItByItsLogarithm)
{
    // The gift is gold / 2 + 1: 1000 gives 501 and leaves 499, and 2 gives everything. The pool
    // depends on the gift alone, so 1000 gold makes 15 with or without penance. Piety and penance
    // change only the text: at piety 180 the sentence for 450 ends in a full stop instead of an
    // exclamation mark.
    const struct
    {
        int gold;
        int piety;
        int penance;
        int gold_left;
        int pool;
        const char* said;
    } cases[] = {
        {2, 40, 0, 0, 0, "Zin finds your generosity lacking."},
        {1000, 40, 0, 499, 15, "You feel that Zin will soon be most pleased with you."},
        {20000, 40, 0, 9999, 450, "You feel that Zin will soon be exalted by your worship!"},
        {20000, 180, 0, 9999, 450, "You feel that Zin will soon be exalted by your worship."},
        {1000, 40, 100, 499, 15, "You feel that your burden of sins will soon be lighter."},
        {1000, 40, 20, 499, 15, "You feel that you will soon be absolved of all your sins."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gold);
        worship(GOD_ZIN, c.piety);
        you.penance[GOD_ZIN] = static_cast<uint8_t>(c.penance);
        you.gold = c.gold;
        // Pool, donation total and journal are cleared for each row, because the checks below
        // expect the figures of a single gift.
        you.duration[DUR_PIETY_POOL] = 0;
        you.attribute[ATTR_DONATIONS] = 0;
        journal_notes.clear();
        // The key has to be queued before the offering, which asks its question and reads the
        // answer within the same call.
        answer("y");
        offer_items();
        const std::string said = stored_texts();
        EXPECT_EQ(key_buffer_size(), 0) << "the question took its answer";
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(you.gold, c.gold_left);
        EXPECT_EQ(you.attribute[ATTR_DONATIONS], c.gold - c.gold_left);
        EXPECT_EQ(you.duration[DUR_PIETY_POOL], c.pool);
        // An ASSERT, since back() on the next line needs at least one note. That note's first
        // field carries the amount given.
        ASSERT_EQ(notes_of_kind(25), 1);
        EXPECT_EQ(journal_notes.back().first, c.gold - c.gold_left);
        EXPECT_TRUE(god_actions_closed());
    }

    // A refusal keeps the gold; no gold, no question.
    you.gold = 50;
    answer("n");
    offer_items();
    EXPECT_EQ(you.gold, 50);
    you.gold = 0;
    // Drops the texts of the refused donation, as the next check compares the whole output.
    stored_texts();
    offer_items();
    EXPECT_EQ(stored_texts(), "You don't have anything to sacrifice.\n");
    EXPECT_TRUE(god_actions_closed());
}

TEST_F(SacrificeTest, EachGodTakesItsOwnKindAndSaysWhenThereWasNone)
{
    item_record deck = make_item(OBJ_MISCELLANY, MISC_DECK_OF_WONDERS);
    deck.plus = 4;
    init_deck(deck);
    item_record blade = make_item(OBJ_WEAPONS, WPN_DEMON_BLADE);
    const struct
    {
        god_type god;
        item_record taken;
        item_record refused;
        const char* refusal;
    } cases[] = {
        {GOD_SHINING_ONE, blade, make_item(OBJ_WEAPONS, WPN_DAGGER),
         "The Shining One only cares about evil items!"},
        {GOD_BEOGH, orc_corpse(), make_item(OBJ_WEAPONS, WPN_DAGGER),
         "Beogh only cares about orcish remains!"},
        {GOD_ROVIRAV_EZIDI, make_item(OBJ_WEAPONS, WPN_DAGGER), deck,
         "Rovirav Ezidi expects you to use your decks, not offer them!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.god);
        // The refused item of the previous row is still on the floor and would spoil the counts
        // below, so each row starts on a bare level.
        reset_level();
        grd.init(DNGN_FLOOR);
        worship(c.god, 50);
        put_item(c.refused);
        stored_texts();
        offer_items();
        EXPECT_NE(stored_texts().find(c.refusal), std::string::npos);
        EXPECT_EQ(items_at(you.pos()), 1);

        // The refused item stays underfoot while the wanted one joins it. The refusal is told only
        // when nothing at all was taken, so this second offering must not repeat it.
        put_item(c.taken);
        offer_items();
        const std::string said = stored_texts();
        EXPECT_EQ(said.find(c.refusal), std::string::npos) << said;
        EXPECT_EQ(items_at(you.pos()), 1) << "only the refused item stays";
        EXPECT_TRUE(god_actions_closed());
    }

    // The deck from the last row still lies here, so this answer comes from the god's indifference
    // and not from an empty floor.
    worship(GOD_MAKHLEB, 50);
    offer_items();
    EXPECT_EQ(stored_texts(), "Makhleb doesn't care about such mundane gifts.\n");
}

TEST_F(SacrificeTest, GuardedItemsStayAndAStackRollsOncePerUnit)
{
    worship(GOD_ROVIRAV_EZIDI, 50);
    item_record guarded = make_item(OBJ_WEAPONS, WPN_DAGGER);
    guarded.inscription = "!D";
    put_item(guarded);
    put_item(make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT));
    // One key for one question: the inscription settles the dagger without asking, and the rune
    // uses up the "n". Both items remain.
    answer("n");
    offer_items();
    const std::string said = stored_texts();
    EXPECT_NE(said.find("Won't sacrifice {!D} inscribed item."), std::string::npos) << said;
    EXPECT_EQ(key_buffer_size(), 0) << "the rune was asked about";
    EXPECT_EQ(items_at(you.pos()), 2);

    // Five darts add five unit values to the weapons' record.
    reset_level();
    grd.init(DNGN_FLOOR);
    you.sacrificed_by_class.init(0);
    put_item(make_item(OBJ_MISSILES, MI_DART), 5);
    // The price covers the whole stack, so it is divided by five. It must be read before the
    // offering, which removes the darts from the floor.
    const int unit = shop_price_of(mitm[igrd(you.pos())], true) / 5;
    offer_items();
    EXPECT_EQ(items_at(you.pos()), 0);
    EXPECT_EQ(you.sacrificed_by_class[OBJ_MISSILES], 5 * unit);
    EXPECT_TRUE(god_actions_closed());
}

TEST_F(SacrificeTest, TheFavouredDeckIsTheHeaviestAndTheFirstOfATie)
{
    const struct
    {
        int cls;
        int value;
        int favoured;
    } cases[] = {
        {OBJ_WEAPONS, 0, 0}, // escape 1 and destruction 1: the first
        {OBJ_WEAPONS, 10, 1},
        {OBJ_CORPSES, 30, 3},
        {OBJ_POTIONS, 20, 4},
    };
    for (const auto& c : cases)
    {
        // Values left from an earlier row would add weight to another deck. From a cleared record,
        // 10 in weapons is enough to break the tie and move the choice from deck 0 to deck 1.
        you.sacrificed_by_class.init(0);
        you.sacrificed_by_class[c.cls] = c.value;
        EXPECT_EQ(favoured_rovirav_deck(), c.favoured) << c.cls << " " << c.value;
    }
}

TEST_F(SacrificeTest, VezuBurnsTheBooksInSightButNotUnderfoot)
{
    EXPECT_FALSE(burn_spellbooks()) << "not without Vezu";
    worship(GOD_VEZU, 50);
    you.gift_timeout = 0;
    stored_texts();
    EXPECT_FALSE(burn_spellbooks());
    EXPECT_EQ(stored_texts(), "You cannot see a spellbook to ignite!\n");

    put_item(make_item(OBJ_BOOKS, 0));
    EXPECT_FALSE(burn_spellbooks());
    EXPECT_EQ(stored_texts(), "Burning your own feet might not be such a smart idea!\n");
    // An attempt that burns nothing must also leave the god action it entered, just like the
    // successful one below.
    EXPECT_TRUE(god_actions_closed());

    reset_level();
    grd.init(DNGN_FLOOR);
    // The floor has just been laid anew, so sight is worked out again before the power looks for
    // books. This one lies two cells away, in view but not underfoot.
    update_player_los();
    const coord_def there = you.pos() + coord_def(2, 0);
    put_item(make_item(OBJ_BOOKS, 0), 1, there);
    EXPECT_TRUE(burn_spellbooks());
    const std::string said = stored_texts();
    EXPECT_NE(said.find("The book bursts into flames."), std::string::npos) << said;
    EXPECT_NE(said.find("Vezu is delighted!"), std::string::npos) << said;
    EXPECT_EQ(items_at(there), 0);
    EXPECT_EQ(cloud_type_at(there), CLOUD_FIRE);
    EXPECT_EQ(you.piety, 52) << "an unidentified book is worth 2";
    EXPECT_TRUE(god_actions_closed());
}

TEST_F(SacrificeTest, VedirediDestroysTheWeaponsUnderfoot)
{
    EXPECT_FALSE(destroy_weapons_offering()) << "not without Vediredi";
    worship(GOD_VEDIREDI, 50);
    // Armour alone does not count as a weapon, so the power fails. It stays on the cell and is
    // counted again at the end.
    put_item(make_item(OBJ_ARMOUR, 0));
    stored_texts();
    EXPECT_FALSE(destroy_weapons_offering());
    EXPECT_EQ(stored_texts(), "There are no weapons here to destroy!\n");

    item_record guarded = make_item(OBJ_WEAPONS, WPN_DAGGER);
    guarded.inscription = "!D";
    put_item(guarded);
    put_item(make_item(OBJ_WEAPONS, WPN_DEMON_BLADE));
    // One destroyed weapon is enough for success, even though the guarded dagger was passed over.
    // Of three items only the demon blade goes, and piety rises from 50 to 51.
    EXPECT_TRUE(destroy_weapons_offering());
    const std::string said = stored_texts();
    EXPECT_NE(said.find("Won't destroy {!D} inscribed item."), std::string::npos) << said;
    EXPECT_NE(said.find("Vediredi welcomes the destruction of this evil weapon."),
              std::string::npos)
        << said;
    EXPECT_EQ(items_at(you.pos()), 2) << "the armour and the guarded dagger";
    EXPECT_EQ(you.piety, 51) << "an evil weapon always pleases";
    EXPECT_TRUE(god_actions_closed());
}
} // namespace
