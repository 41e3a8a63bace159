// The gods' gifts on fixture characters at rising piety: books, arms and
// missiles, Rovirav Ezidi's decks, Deroverided's servants at the end of the
// turn, Zin's food at prayer, what holds a gift back, and the one-time
// blessings of a weapon and of a body freed of mutations.
#include <string>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "monsters/monster_type.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/skills2.h"
#include "chronicle/notes.h"
#include "religion/god_gifts.h"
#include "religion/god_monsters.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "test_items.h"
#include "text_db_fixture.h"
#include "view_fixture.h"
#include "world/env.h"

namespace
{
// All the state under test is global: the player, the floor and item grids, the notes and the
// queues of pending monsters and messages. SetUp brings it to a known start and TearDown clears it
// again, so no test depends on what another left behind.
class GodGiftsTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        empty_player_pack();
        // noted_gift_of reads the journal, so note taking is on for the length of a test and
        // switched off again in TearDown.
        set_notes_active(true);
        databases.open_shipped();
        you.experience_level = 10;
        journal_notes.clear();
        // Saved before seeding, so that TearDown can hand the earlier random stream back. The
        // fixed seed makes the chance-driven gifts below repeatable.
        save_rng_state();
        seed_random(156);
    }
    void TearDown() override
    {
        restore_rng_state();
        // A queued answer that no prompt consumed would otherwise be read by a prompt in a later
        // test.
        reset_key_buffer();
        pending_god_monsters.clear();
        pending_god_monster_callbacks.clear();
        pending_god_messages = pending_god_message_queues();
        empty_player_pack();
        reset_level();
        reset_player();
        journal_notes.clear();
        set_notes_active(false);
        ViewTest::TearDown();
    }

    // An empty floor again, the player's cell included.
    static void fresh_floor()
    {
        reset_level();
        grd.init(DNGN_FLOOR);
    }

    // Sets only the god and the piety. Gift timeout, gift count and penance carry over, so a
    // caller that needs them at zero clears them itself. Piety is narrowed to eight bits: a value
    // above 255 would wrap.
    static void worship(god_type god, int piety)
    {
        you.religion = god;
        you.piety = static_cast<uint8_t>(piety);
    }

    // Asks for a gift after a piety gain until one comes (the gift timeout
    // it sets ends the asking), at most `tries` times.
    static bool gift_within(int tries)
    {
        // With a timeout already running the loop makes no call at all. The result then rests on
        // the gift count alone, so an old count for the same god would pass as a new gift; callers
        // reuse this only after zeroing both.
        for (int i = 0; i < tries && you.gift_timeout == 0; ++i)
            consider_god_gift(false);
        return you.num_gifts[you.religion] > 0;
    }

    // The item lying under the player, if any.
    static const item_record* item_underfoot()
    {
        // The grid holds an index into the item array, with NON_ITEM marking an empty cell, so the
        // index must be checked before it is used.
        const int index = igrd(you.pos());
        return index == NON_ITEM ? nullptr : &mitm[index];
    }

    static bool noted_gift_of(god_type god)
    {
        // For a gift note, the first field holds the god. A match may be any note written since
        // SetUp cleared the journal.
        for (const journal_note& note : journal_notes)
            if (note.type == NOTE_GOD_GIFT && note.first == god)
                return true;
        return false;
    }

    text_db_sandbox databases;
};

// Each god's book, given at high piety only, with its note and timeout.
TEST_F(GodGiftsTest, BooksComeToTheirGodsWorshippersAtHighPiety)
{
    struct book_case
    {
        god_type god;
        int skill_summonings;
        int skill_ice; // above fire: the cold book of Conjurations suits
        std::vector<int> had;
        int book;
        int min_timeout;
    };
    // The books already had steer the choice: with none seen Dovezizezavir gives 22, but with 22
    // and 15 seen the gift is 30. For Viruvor the skills steer it too: summonings at 5 gives 23
    // first, and 37 once the five listed books are had.
    const book_case cases[] = {
        {GOD_DOVEZIZEZAVIR, 0, 0, {}, 22, 40},
        {GOD_DOVEZIZEZAVIR, 0, 0, {22, 15}, 30, 40},
        {GOD_VIRUVOR, 0, 0, {}, 3, 50},
        {GOD_VIRUVOR, 0, 5, {4}, 4, 50}, // book 4 had, not 3: 4 again
        {GOD_VIRUVOR, 5, 0, {}, 23, 50},
        {GOD_VIRUVOR, 5, 0, {3, 4, 23, 7, 43}, 37, 50}, // summonings all had
    };
    for (const book_case& c : cases)
    {
        fresh_floor();
        you.books_seen.init(false);
        for (int book : c.had)
            you.books_seen[book] = true;
        you.skills.init(0);
        you.skills[SK_SUMMONINGS] = static_cast<unsigned char>(c.skill_summonings);
        you.skills[SK_ICE_MAGIC] = static_cast<unsigned char>(c.skill_ice);
        // Both must be zero before each row, or gift_within would stop at once and report the
        // previous row's gift.
        you.gift_timeout = 0;
        you.num_gifts.init(0);
        worship(c.god, 200);

        // An ASSERT leaves the test on failure, so the book pointer below is never followed after
        // a row that gave nothing.
        ASSERT_TRUE(gift_within(200)) << c.god;
        const item_record* book = item_underfoot();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->base_type, OBJ_BOOKS);
        EXPECT_EQ(book->sub_type, c.book) << c.god;
        EXPECT_EQ(book->inscription, "god gift");
        EXPECT_GE(you.gift_timeout, c.min_timeout);
        // The spread above the minimum is 18, and 9 more for Viruvor: 40 to 58 for Dovezizezavir,
        // 50 to 77 for Viruvor.
        EXPECT_LE(you.gift_timeout, c.min_timeout + 18 + (c.god == GOD_VIRUVOR ? 9 : 0));
        EXPECT_TRUE(noted_gift_of(c.god));
        EXPECT_NE(take_messages().find(god_display_name(c.god) + " grants you a gift!"),
                  std::string::npos);
    }

    // Piety 160, every book had, or deep water: never a book.
    struct none_case
    {
        int piety;
        bool all_had;
        int feature;
    };
    // Each row spoils one condition and keeps the other two good, so a refusal can be put down to
    // that condition.
    for (const none_case& n : {none_case{160, false, DNGN_FLOOR}, none_case{200, true, DNGN_FLOOR},
                               none_case{200, false, DNGN_DEEP_WATER}})
    {
        fresh_floor();
        grd(you.pos()) = static_cast<dungeon_feature_type>(n.feature);
        you.books_seen.init(n.all_had);
        you.gift_timeout = 0;
        you.num_gifts.init(0);
        worship(GOD_DOVEZIZEZAVIR, n.piety);
        // Gifts come by chance, so one refusal proves little. No gift means no timeout, so all 300
        // calls are made, more than the 200 allowed for a book above.
        EXPECT_FALSE(gift_within(300));
        EXPECT_EQ(you.gift_timeout, 0) << "nothing given, nothing held back";
        EXPECT_EQ(item_underfoot(), nullptr);
    }
}

TEST_F(GodGiftsTest, PenanceATimeoutOrTheWrongOccasionHoldGiftsBack)
{
    worship(GOD_DOVEZIZEZAVIR, 200);
    you.penance[GOD_DOVEZIZEZAVIR] = 5;
    EXPECT_FALSE(gift_within(200));
    you.penance[GOD_DOVEZIZEZAVIR] = 0;
    // The argument tells the occasion: true for a prayer, false for a piety gain. Penance is
    // lifted first, so that it cannot be the reason for the refusal.
    consider_god_gift(true);
    EXPECT_EQ(you.num_gifts[GOD_DOVEZIZEZAVIR], 0) << "only Zin answers a prayer";

    // Zin gives nothing after a piety gain, and at prayer feeds the starving
    // even under penance and with a timeout running, at a higher price then.
    worship(GOD_ZIN, 100);
    you.hunger_state = HUNGER_STARVING;
    you.nutrition = 500;
    consider_god_gift(false);
    EXPECT_EQ(you.nutrition, 500);
    you.penance[GOD_ZIN] = 10;
    you.gift_timeout = 20;
    consider_god_gift(true);
    EXPECT_EQ(you.nutrition, 6000);
    // The price is 10 to 19 piety, which leaves 81 to 90 of the 100.
    EXPECT_GE(100 - you.piety, 10);
    EXPECT_LE(100 - you.piety, 19);
    EXPECT_GE(you.gift_timeout, 50);
    EXPECT_LE(you.gift_timeout, 59);
    EXPECT_EQ(you.num_gifts[GOD_ZIN], 0) << "food is no gift";
    EXPECT_NE(take_messages().find("Your stomach feels content."), std::string::npos);

    // Piety below 30: no food.
    you.nutrition = 500;
    // Hunger is put back to starving after the meal. Penance and a timeout are still in force, but
    // they did not stop the first meal, so the low piety is what refuses this one.
    you.hunger_state = HUNGER_STARVING;
    you.piety = 29;
    consider_god_gift(true);
    EXPECT_EQ(you.nutrition, 500);

    you.religion = GOD_NO_GOD;
    // The death check runs its statement in a child process, so the failed assertion does not end
    // this test run.
    EXPECT_DEATH(consider_god_gift(false), "you.religion != GOD_NO_GOD");
}

TEST_F(GodGiftsTest, ArmsGodsGiveWeaponsArmourAndDarts)
{
    // Vezu: a weapon at piety above 130.
    worship(GOD_VEZU, 200);
    ASSERT_TRUE(gift_within(400));
    ASSERT_NE(item_underfoot(), nullptr);
    EXPECT_EQ(item_underfoot()->base_type, OBJ_WEAPONS);
    EXPECT_EQ(item_underfoot()->inscription, "god gift");
    EXPECT_TRUE(noted_gift_of(GOD_VEZU));

    // Zadaviz at piety 100: no great gift, but darts for a dart thrower
    // without a launcher.
    fresh_floor();
    you.num_gifts.init(0);
    you.gift_timeout = 0;
    worship(GOD_ZADAVIZ, 100);
    you.skills[SK_DARTS] = 10;
    ASSERT_TRUE(gift_within(3000));
    ASSERT_NE(item_underfoot(), nullptr);
    EXPECT_EQ(item_underfoot()->base_type, OBJ_MISSILES);
    EXPECT_EQ(item_underfoot()->sub_type, MI_DART);
    EXPECT_GE(you.gift_timeout, 6);
    EXPECT_LE(you.gift_timeout, 12);

    // Plenty of darts in the pack: none wanted.
    fresh_floor();
    you.num_gifts.init(0);
    you.gift_timeout = 0;
    you.inv[0] = make_item(OBJ_MISSILES, MI_DART);
    you.inv[0].quantity = 60;
    you.inv[0].pos = ITEM_IN_INVENTORY;
    // The limit equals the one that brought darts above, so the 60 carried darts are what makes
    // the difference.
    EXPECT_FALSE(gift_within(3000));
}

TEST_F(GodGiftsTest, DeroveridedsServantsArriveAtTheTurnsEndWithTheirMessage)
{
    // Below piety 82 the power stays under 14: always a wraith.
    worship(GOD_DEROVERIDED, 81);
    // gift_within will not do here: the gift count stays at 0 until the servant arrives. The loop
    // watches the queue instead and stops at the first entry.
    for (int i = 0; i < 400 && pending_god_monsters.empty(); ++i)
        consider_god_gift(false);
    ASSERT_EQ(pending_god_monsters.size(), 1u);
    EXPECT_EQ(pending_god_monsters[0].type, MONS_WRAITH);
    EXPECT_TRUE(pending_god_monsters[0].friendly());
    EXPECT_EQ(you.num_gifts[GOD_DEROVERIDED], 0) << "counted when it arrives";

    // Arrival belongs to the end of the turn, so the turn is marked as over before the queue is
    // processed by hand.
    you.turn_is_over = true;
    process_pending_god_monsters();
    EXPECT_NE(take_messages().find("god:Deroverided grants you an undead servant!"),
              std::string::npos);
    EXPECT_EQ(you.num_gifts[GOD_DEROVERIDED], 1);
    EXPECT_GE(you.gift_timeout, 4);
    EXPECT_TRUE(noted_gift_of(GOD_DEROVERIDED));
    EXPECT_TRUE(pending_god_monsters.empty());

    // Hostile servants come at once and are counted.
    for (int i = 0; i < 20; ++i)
    {
        fresh_floor();
        // The second argument makes the servants hostile. They are placed directly and the return
        // value is their number, so the pending queue must stay empty.
        const int created = deroverided_undead_servants(1000, true);
        EXPECT_GE(created, 1);
        EXPECT_LE(created, 5);
        EXPECT_TRUE(pending_god_monsters.empty());
    }

    pending_god_monsters.clear();
    // A delayed message belongs to a monster already queued, so queueing one with no monster
    // pending trips the assertion.
    EXPECT_DEATH(queue_delayed_monster_message("x", "y"), "size > 0");
}

TEST_F(GodGiftsTest, RoviravEzidiGivesTheDeckTheSacrificesFavour)
{
    worship(GOD_ROVIRAV_EZIDI, 200);
    // Corpses outweigh gold a thousand to one, so the deck they favour is the expected one.
    you.sacrificed_by_class[OBJ_CORPSES] = 100000;
    you.sacrificed_by_class[OBJ_GOLD] = 100;
    you.attribute[ATTR_GIFT_COUNTDOWN] = 7; // the first gift ignores it
    ASSERT_TRUE(gift_within(50));
    const item_record* deck = item_underfoot();
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->sub_type, MISC_DECK_OF_SUMMONING);
    EXPECT_EQ(deck->inscription, "god gift");
    EXPECT_EQ(deck->colour, deck_rarity_colour(deck->special));
    // The gift uses up a fifth of the favoured class: 100000 less 20000 leaves 80000.
    EXPECT_EQ(you.sacrificed_by_class[OBJ_CORPSES], 80000);
    EXPECT_EQ(you.sacrificed_by_class[OBJ_GOLD], 100) << "gold feeds another deck";
    EXPECT_EQ(you.attribute[ATTR_GIFT_COUNTDOWN], 10);
    EXPECT_GE(you.gift_timeout, 5);
    EXPECT_LE(you.gift_timeout, 13);
    const std::string said = take_messages();
    EXPECT_NE(said.find("Rovirav Ezidi grants you a gift!"), std::string::npos);
    EXPECT_NE(said.find("Something appears at your feet!"), std::string::npos);

    // Later gifts wait for the countdown.
    you.gift_timeout = 0;
    // Calling the deck gift directly does not run the countdown down. It stands at 10, so 200
    // calls give nothing and the count stays at 1.
    for (int i = 0; i < 200; ++i)
        rovirav_deck_gift();
    EXPECT_EQ(you.num_gifts[GOD_ROVIRAV_EZIDI], 1);
    you.attribute[ATTR_GIFT_COUNTDOWN] = 0;
    // Even with the countdown at 0 a deck comes by chance, so the loop asks until the count leaves
    // 1.
    for (int i = 0; i < 200 && you.num_gifts[GOD_ROVIRAV_EZIDI] == 1; ++i)
        rovirav_deck_gift();
    EXPECT_EQ(you.num_gifts[GOD_ROVIRAV_EZIDI], 2);
}

TEST_F(GodGiftsTest, AWeaponIsBlessedOnceAskedAndNeverABowOrArtefact)
{
    you.religion = GOD_SHINING_ONE;
    you.inv[0] = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    you.inv[0].pos = ITEM_IN_INVENTORY;
    you.inv[0].flags |= ISFLAG_CURSED;
    // The equipment slot holds a pack index, so whatever is later put into slot 0 of the pack is
    // wielded as well.
    you.equip[EQ_WEAPON] = 0;

    // The answer must be queued before the call, since the blessing asks its question while it
    // runs. Refusing leaves the gift uncounted, so it can still be accepted below.
    add_key_to_buffer('n');
    EXPECT_FALSE(bless_weapon(GOD_SHINING_ONE, SPWPN_HOLY_WRATH, YELLOW));
    EXPECT_EQ(you.num_gifts[GOD_SHINING_ONE], 0);

    add_key_to_buffer('y');
    EXPECT_TRUE(bless_weapon(GOD_SHINING_ONE, SPWPN_HOLY_WRATH, YELLOW));
    // A reference to the pack slot, not a copy: once slot 0 is replaced further down, it names the
    // new item.
    const item_record& sword = you.inv[0];
    EXPECT_EQ(sword.sub_type, WPN_BLESSED_LONG_SWORD);
    EXPECT_FALSE(item_cursed(sword));
    EXPECT_TRUE(is_artefact(sword)) << "a long blade becomes an artefact";
    EXPECT_EQ(you.num_gifts[GOD_SHINING_ONE], 1);
    EXPECT_TRUE(noted_gift_of(GOD_SHINING_ONE));
    const std::string said = take_messages();
    EXPECT_NE(said.find("god:Your weapon shines brightly!"), std::string::npos);
    EXPECT_NE(said.find("The Shining One booms: Use this gift wisely!"), std::string::npos);

    // An artefact or a bow: no question, no blessing.
    reset_key_buffer();
    EXPECT_FALSE(bless_weapon(GOD_SHINING_ONE, SPWPN_HOLY_WRATH, YELLOW));
    you.inv[0] = make_item(OBJ_WEAPONS, WPN_BOW);
    you.inv[0].pos = ITEM_IN_INVENTORY;
    EXPECT_FALSE(bless_weapon(GOD_LUGONU, SPWPN_DISTORTION, RED));

    // Lugonu's: distortion, the kind unchanged.
    you.religion = GOD_LUGONU;
    you.inv[0] = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    you.inv[0].pos = ITEM_IN_INVENTORY;
    add_key_to_buffer('y');
    EXPECT_TRUE(bless_weapon(GOD_LUGONU, SPWPN_DISTORTION, RED));
    EXPECT_EQ(you.inv[0].sub_type, WPN_LONG_SWORD);
    EXPECT_EQ(weapon_brand_of(you.inv[0]), SPWPN_DISTORTION);
    EXPECT_EQ(you.inv[0].colour, RED);
    EXPECT_EQ(you.num_gifts[GOD_LUGONU], 1);
}

TEST_F(GodGiftsTest, ZinCuresMutationsOnce)
{
    you.religion = GOD_ZIN;
    EXPECT_FALSE(cure_all_mutations());
    // Compared whole, so any further message would fail the test. The text before the colon is the
    // message channel.
    EXPECT_EQ(take_messages(), "plain:You have no mutations to be cured!\n");
    EXPECT_EQ(you.num_gifts[GOD_ZIN], 0);

    you.mutations[MUT_CLAWS] = 2;
    you.mutations[MUT_HORNS] = 1;
    EXPECT_TRUE(cure_all_mutations());
    EXPECT_EQ(count_mutations(false, false), 0);
    EXPECT_EQ(you.num_gifts[GOD_ZIN], 1);
    EXPECT_NE(take_messages().find("Zin draws all chaos from your body!"), std::string::npos);
    EXPECT_TRUE(noted_gift_of(GOD_ZIN));
}
} // namespace
