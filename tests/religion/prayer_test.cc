// The pray command on each of its paths: silence, levitation over an altar,
// no god, a god who ignores the prayer, the prayer's length by god and
// piety, penance, renewal, the Demigod at an altar, the floor offering away
// from an altar and its questions, and the end of prayer.
#include <string>

#include <gtest/gtest.h>

#include "foundation/command_type.h"
#include "game/executor.h"
#include "items/itemprop.h"
#include "player/species_type.h"
#include "religion/prayer.h"
#include "religion/sacrifice.h"
#include "world/terrain.h"
#include "worship_fixture.h"

namespace
{
// Adds nothing to WorshipTest; it only gives these tests a suite name of their own.
class PrayerTest : public WorshipTest
{
};

TEST_F(PrayerTest, EachPathSaysItsWordAndTakesTheTurnOnlyWhenItPrays)
{
    const struct
    {
        const char* what;
        god_type god;
        int piety;
        int feature;
        // Looked for as a part of the output, so a row still passes when pray() prints other lines
        // around it.
        const char* said;
        bool turn;
        int duration; // -1: not checked
    } cases[] = {
        {"no god", GOD_NO_GOD, 0, DNGN_FLOOR,
         "You spend a moment contemplating the meaning of life.", false, 0},
        {"the Shining One away from an altar", GOD_SHINING_ONE, 100, DNGN_FLOOR,
         "The Shining One ignores your prayer.", false, 0},
        {"Xom", GOD_XOM, 100, DNGN_FLOOR, "Xom ignores your prayer.", false, 0},
        {"Zin below 30", GOD_ZIN, 29, DNGN_FLOOR, "Zin ignores your prayer.", false, 0},
        {"Zin at 30", GOD_ZIN, 30, DNGN_FLOOR, "You offer a prayer to Zin.", true, 1},
        {"Zin at 200 still one turn", GOD_ZIN, 200, DNGN_FLOOR, "Zin is exalted by your worship.",
         true, 1},
        {"Deroverided", GOD_DEROVERIDED, 60, DNGN_FLOOR, "You offer a prayer to Deroverided.", true,
         20},
        {"Vediredi below its protection", GOD_VEDIREDI, 20, DNGN_FLOOR,
         "Vediredi ignores your prayer.", false, 0},
        {"Vediredi", GOD_VEDIREDI, 40, DNGN_FLOOR, "You offer a prayer to Vediredi.", true, 20},
        {"Makhleb likes butchery", GOD_MAKHLEB, 40, DNGN_FLOOR, "Makhleb is pleased with you.",
         true, -1},
        {"Beogh", GOD_BEOGH, 10, DNGN_FLOOR, "You offer a prayer to Beogh.", true, 1},
        {"Xom at his altar", GOD_XOM, 100, DNGN_ALTAR_XOM,
         "You prostrate yourself in front of the altar and pray.", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        worship(c.god, c.piety);
        grd(you.pos()) = static_cast<dungeon_feature_type>(c.feature);
        // The row before may have left a prayer running. Without the reset the next pray() would
        // renew it and say "You renew your prayer", and the rows that expect a duration of 0 would
        // see the old one.
        you.duration[DUR_PRAYER] = 0;
        // Set by the rows that pray, such as Beogh's, so it must be cleared before a row like
        // Xom's altar can show that no turn was taken.
        you.turn_is_over = false;
        // Reading the messages also empties them; the call drops whatever was said before this
        // row's prayer.
        stored_texts();
        pray();
        EXPECT_NE(stored_texts().find(c.said), std::string::npos);
        EXPECT_EQ(you.turn_is_over, c.turn);
        // Only Makhleb's row skips this: its length is partly random, and the next test checks it
        // as a range.
        if (c.duration >= 0)
        {
            EXPECT_EQ(you.duration[DUR_PRAYER], c.duration);
        }
        // Checked after the refused prayers too, since a path that returns early must also leave
        // no god action open.
        EXPECT_TRUE(god_actions_closed());
    }
}

TEST_F(PrayerTest, ALongerPrayerForMorePietyAndPenanceDemandsItsDue)
{
    // Makhleb's prayer: 9 and two twentieths of piety, doubled above 70 and
    // tripled above 130.
    const struct
    {
        int piety;
        // The bounds fit two rolls, each from 0 to piety / 20 - 1. At 100 the highest is 9 + 4 + 4
        // = 17, doubled to 34; at 180 it is 9 + 8 + 8 = 25, tripled to 75. The lowest takes both
        // rolls as 0, giving 9, 18 and 27.
        int low, high;
    } cases[] = {{40, 9, 11}, {100, 18, 34}, {180, 27, 75}};
    for (const auto& c : cases)
    {
        worship(GOD_MAKHLEB, c.piety);
        you.duration[DUR_PRAYER] = 0;
        pray();
        EXPECT_GE(you.duration[DUR_PRAYER], c.low) << c.piety;
        EXPECT_LE(you.duration[DUR_PRAYER], c.high) << c.piety;
    }
    // Renewed, and under penance the god says so instead of its mood.
    you.penance[GOD_MAKHLEB] = 10;
    // The last row's prayer, at piety 180, is still running, which makes the next pray() a
    // renewal. The loop's messages are dropped first, or a mood line among them could trip the
    // "exalted" check below.
    stored_texts();
    pray();
    const std::string said = stored_texts();
    EXPECT_NE(said.find("You renew your prayer to Makhleb."), std::string::npos) << said;
    EXPECT_NE(said.find("Makhleb demands penance!"), std::string::npos) << said;
    EXPECT_EQ(said.find("exalted"), std::string::npos) << said;

    end_prayer();
    EXPECT_EQ(you.duration[DUR_PRAYER], 0);
    EXPECT_EQ(stored_texts(), "Your prayer is over.\n");
}

TEST_F(PrayerTest, SilenceLevitationAnUndeadAndADemigodTakeNoTurn)
{
    you.duration[DUR_SILENCE] = 5;
    pray();
    EXPECT_EQ(stored_texts(), "You are unable to make a sound!\n");
    EXPECT_FALSE(you.turn_is_over);
    // Each cause is undone before the next is tried, so that one refusal cannot hide another.
    you.duration[DUR_SILENCE] = 0;

    you.is_undead = US_FULLY_UNDEAD;
    pray();
    EXPECT_EQ(stored_texts(), "You spend a moment contemplating the meaning of unlife.\n");
    you.is_undead = US_LIVING;

    worship(GOD_ZIN, 100);
    grd(you.pos()) = DNGN_ALTAR_ZIN;
    you.duration[DUR_LEVITATION] = 10;
    // Gives Zin something to take at its altar; the unchanged 100 below shows that a floating
    // player makes no offering.
    you.gold = 100;
    pray();
    EXPECT_EQ(stored_texts(), "You are floating high above the altar.\n");
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.gold, 100);
    you.duration[DUR_LEVITATION] = 0;

    // The player still stands on the altar of Zin set above, which is why the answer is about
    // worship and not the meaning of life.
    you.species = SP_DEMIGOD;
    worship(GOD_NO_GOD, 0);
    pray();
    EXPECT_EQ(stored_texts(), "Sorry, a being of your status cannot worship here.\n");
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.religion, GOD_NO_GOD);
}

TEST_F(PrayerTest, AtOnesOwnAltarTheGodTakesItsOfferings)
{
    worship(GOD_ZIN, 100);
    grd(you.pos()) = DNGN_ALTAR_ZIN;
    you.gold = 1000;
    // Queued before pray(), which reads the key when it asks about the offering.
    answer("y");
    pray();
    const std::string said = stored_texts();
    EXPECT_NE(said.find("You prostrate yourself in front of the altar and pray."),
              std::string::npos)
        << said;
    // 501 of the 1000 gold are taken, one more than half.
    EXPECT_EQ(you.gold, 499);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_TRUE(god_actions_closed());
}

TEST_F(PrayerTest, AwayFromAnAltarBeoghAndRoviravEzidiTakeTheFloor)
{
    worship(GOD_ROVIRAV_EZIDI, 50);
    // A plain dagger goes without a question, so no answer is queued for it.
    put_item(make_item(OBJ_WEAPONS, WPN_DAGGER));
    pray();
    EXPECT_EQ(items_at(you.pos()), 0);
    EXPECT_EQ(you.duration[DUR_PRAYER], 1);

    // A rune asks first; no keeps the floor and the turn.
    item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT);
    put_item(rune);
    you.duration[DUR_PRAYER] = 0;
    answer("n");
    stored_texts();
    pray();
    // Had no question been asked, the "n" would still be waiting in the buffer.
    EXPECT_EQ(key_buffer_size(), 0) << "the rune was asked about";
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.duration[DUR_PRAYER], 0);
    EXPECT_EQ(items_at(you.pos()), 1);

    // A stash the player marked is never offered when only marked ones are
    // tracked.
    const int kept_tracking = options.stash_tracking;
    options.stash_tracking = 1;
    // The rune refused above still lies here, so there is something to offer. No answer is queued
    // this time: the mark has to stop the prayer before the rune's question comes up.
    stash_tracker.add_stash(-1, -1);
    pray();
    EXPECT_EQ(stored_texts(), "You can't sacrifice explicitly marked stashes.\n");
    EXPECT_FALSE(you.turn_is_over);
    // The options are shared with other tests, so the old value is put back.
    options.stash_tracking = kept_tracking;
    EXPECT_TRUE(god_actions_closed());
}

TEST_F(PrayerTest, TheKeyReachesThePrayer)
{
    you.turn_is_over = false;
    // Goes through the command dispatch instead of calling pray() directly; the godless player's
    // message is enough to show that the prayer was reached.
    execute_command(CMD_PRAY);
    EXPECT_NE(stored_texts().find("contemplating the meaning of life"), std::string::npos);
}
} // namespace
