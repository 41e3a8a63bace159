// Joining a god at its altar (the screen and both questions, refusals, the
// unholy at a good altar, conversion's piety, rejoining, Lugonu's refusal,
// the Shining One's grudge) and leaving a god: the penance of each god, the
// state cleared at once, the notes, the tutorial's god, the followers who
// turn, and the assertions.
#include <string>

#include <gtest/gtest.h>

#include "help/tutorial.h"
#include "monsters/monster_type.h"
#include "player/player_stats.h"
#include "player/species_type.h"
#include "player_rules/experience.h"
#include "religion/altars.h"
#include "religion/followers.h"
#include "religion/prayer.h"
#include "religion/religion.h"
#include "world/terrain.h"
#include "worship_fixture.h"

namespace
{
// Joining is driven through kneel, which turns the player's own square into an altar, queues the
// answers, prays and hands back the text that came out. Leaving is reached either as part of a
// conversion or by calling abandon_religion directly. The tests then compare the shared player
// state (religion, piety, penance, times worshipped) with the messages and notes. Because that
// state outlives a single prayer, a test with several cases has to put back whatever an earlier
// case changed before it starts the next one.
class AltarTest : public WorshipTest
{
protected:
    // Kneels at the altar of the god with the answers typed ahead: a key
    // that leaves the god's screen, then one for each question.
    std::string kneel(god_type god, const std::string& answers)
    {
        grd(you.pos()) = altar_for_god(god);
        // The result is dropped on purpose: this empties the store, so the text returned below
        // comes from this prayer alone.
        stored_texts();
        answer(answers);
        // Cleared first, so that a true value afterwards can only come from the prayer.
        you.turn_is_over = false;
        pray();
        return stored_texts();
    }
};

TEST_F(AltarTest, JoiningTakesTheScreenAndTwoYesesAndRefusingTakesNoTurn)
{
    // The first string says no to the first question, the second says yes and then no to the
    // second. The empty key buffer checked below shows that exactly as many questions were asked
    // as keys were typed.
    for (const char* answers : {"xn", "xyn"})
    {
        kneel(GOD_ZIN, answers);
        EXPECT_EQ(you.religion, GOD_NO_GOD) << answers;
        EXPECT_FALSE(you.turn_is_over) << answers;
        EXPECT_EQ(key_buffer_size(), 0) << answers;
        EXPECT_TRUE(god_actions_closed());
    }

    const std::string said = kneel(GOD_ZIN, "xyy");
    EXPECT_NE(said.find("You kneel at the altar of Zin."), std::string::npos) << said;
    EXPECT_NE(said.find("Zin welcomes you!"), std::string::npos) << said;
    EXPECT_EQ(said.find("lost your religion"), std::string::npos) << said;
    EXPECT_EQ(you.religion, GOD_ZIN);
    EXPECT_EQ(you.piety, 15);
    // Still 1 after two refused attempts: backing out at either question does not count as
    // worship.
    EXPECT_EQ(you.times_worshipped[GOD_ZIN], 1);
    EXPECT_EQ(you.ability_slots[letter_to_index('a')], ABIL_RECITE);
    EXPECT_EQ(you.ability_slots[letter_to_index('X')], ABIL_RENOUNCE_RELIGION);
    EXPECT_EQ(notes_of_kind(7), 1);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_TRUE(god_actions_closed());
}

TEST_F(AltarTest, TheUnholyAreRefusedByTheGoodGodsAndANagaCoils)
{
    you.is_undead = US_FULLY_UNDEAD;
    // No answers are queued, because the refusal comes before any question is asked.
    const std::string said = kneel(GOD_SHINING_ONE, "");
    EXPECT_NE(said.find("The Shining One does not accept worship from those such as you!"),
              std::string::npos)
        << said;
    EXPECT_EQ(you.religion, GOD_NO_GOD);
    EXPECT_FALSE(you.turn_is_over);
    // Living again, so that the second half differs by species and not by undeath.
    you.is_undead = US_LIVING;

    you.species = SP_NAGA;
    EXPECT_NE(kneel(GOD_MAKHLEB, "xyy").find("You coil in front of the altar of Makhleb."),
              std::string::npos);
    EXPECT_EQ(you.religion, GOD_MAKHLEB);
}

TEST_F(AltarTest, AGoodGodHonoursPietyWonWithAnotherGoodGod)
{
    // Only piety above 15 is carried over, up to 30. From 60 there are 45 points above 15, cut to
    // 30, which gives 15 + 30 = 45.
    const struct
    {
        god_type from;
        int piety;
        int expected;
    } cases[] = {
        {GOD_SHINING_ONE, 60, 45}, // 15 + at most 30
        {GOD_SHINING_ONE, 20, 20}, // 15 + 5
        {GOD_VEDIREDI, 10, 15},    // nothing above 15 to carry
        {GOD_MAKHLEB, 100, 15},    // not a good god
    };
    for (const auto& c : cases)
    {
        // A fresh player for each case, since penance and worship counts would otherwise leak into
        // the next. The name and position are set again after the reset, and kneel puts the altar
        // wherever the player stands.
        reset_player();
        snprintf(you.your_name, sizeof you.your_name, "%s", "Wo");
        you.move_to_pos(coord_def(40, 35));
        worship(c.from, c.piety);
        const std::string said = kneel(GOD_ZIN, "xyy");
        EXPECT_EQ(you.religion, GOD_ZIN) << c.from;
        EXPECT_EQ(you.piety, c.expected) << c.from << " " << c.piety;
        EXPECT_NE(said.find("You have lost your religion!"), std::string::npos) << said;
        // Moving between good gods costs no penance; leaving Makhleb costs the same 25 as
        // deserting him for no god at all.
        EXPECT_EQ(you.penance[c.from], c.from == GOD_MAKHLEB ? 25 : 0) << c.from;
        EXPECT_TRUE(god_actions_closed());
    }
}

TEST_F(AltarTest, RejoiningClearsPenanceButLugonuStrikesInstead)
{
    you.penance[GOD_ZIN] = 40;
    // An earlier visit is what turns the greeting into "welcomes you back"; the count then goes
    // from 1 to 2.
    you.times_worshipped[GOD_ZIN] = 1;
    const std::string said = kneel(GOD_ZIN, "xyy");
    EXPECT_NE(said.find("Zin welcomes you back!"), std::string::npos) << said;
    EXPECT_EQ(you.penance[GOD_ZIN], 0);
    EXPECT_EQ(you.times_worshipped[GOD_ZIN], 2);

    you.penance[GOD_LUGONU] = 20;
    const std::string refused = kneel(GOD_LUGONU, "xyy");
    EXPECT_NE(refused.find("Lugonu is most displeased with you!"), std::string::npos) << refused;
    // Whether the minions arrive can vary, so either message is accepted.
    EXPECT_TRUE(refused.find("Lugonu's minions fail to arrive.") != std::string::npos
                || refused.find("Lugonu sends minions to punish you.") != std::string::npos)
        << refused;
    EXPECT_EQ(you.religion, GOD_ZIN);
    EXPECT_TRUE(god_actions_closed());
    // The refusal may leave typed keys unread, and these must not answer the next prayer's
    // questions.
    reset_key_buffer();

    // The first visit to Lugonu gives 20 more; an evil god angers the
    // Shining One further when it is owed penance.
    you.penance[GOD_LUGONU] = 0;
    you.penance[GOD_SHINING_ONE] = 10;
    const std::string joined = kneel(GOD_LUGONU, "xyy");
    EXPECT_EQ(you.religion, GOD_LUGONU);
    // The base of 15 plus 20 for a first visit, so the refused attempt above did not use up that
    // bonus.
    EXPECT_EQ(you.piety, 35);
    // The 10 already owed plus 30 more.
    EXPECT_EQ(you.penance[GOD_SHINING_ONE], 40);
    EXPECT_NE(joined.find("You will pay for your evil ways, mortal!"), std::string::npos) << joined;
    EXPECT_NE(joined.find("Zin does not appreciate desertion for chaos!"), std::string::npos)
        << joined;
}

TEST_F(AltarTest, EachDesertedGodExactsItsPenance)
{
    // The target god matters only for the good gods here: their penance drops to 0 when the player
    // goes to another good god.
    const struct
    {
        god_type god;
        god_type to;
        int penance;
    } cases[] = {
        {GOD_ZIN, GOD_NO_GOD, 25},
        {GOD_ZIN, GOD_SHINING_ONE, 0},
        {GOD_SHINING_ONE, GOD_NO_GOD, 50},
        {GOD_SHINING_ONE, GOD_VEDIREDI, 0},
        {GOD_DOVEZIZEZAVIR, GOD_NO_GOD, 30},
        {GOD_DEROVERIDED, GOD_NO_GOD, 30},
        {GOD_XOM, GOD_NO_GOD, 50},
        {GOD_VIRUVOR, GOD_NO_GOD, 25},
        {GOD_ZADAVIZ, GOD_NO_GOD, 25},
        {GOD_MAKHLEB, GOD_NO_GOD, 25},
        {GOD_ZOR_UZOD, GOD_NO_GOD, 50},
        {GOD_VEZU, GOD_NO_GOD, 50},
        {GOD_ROVIRAV_EZIDI, GOD_NO_GOD, 150},
        {GOD_VEDIREDI, GOD_NO_GOD, 30},
        {GOD_VEDIREDI, GOD_ZIN, 0},
        {GOD_LUGONU, GOD_NO_GOD, 50},
        {GOD_BEOGH, GOD_NO_GOD, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.god) + " to " + std::to_string(c.to));
        // Seeding by god makes each case repeatable, whatever random numbers the earlier cases
        // used.
        seed_random(100 + c.god);
        // A god's blow or a draining miscast must not end the character,
        // and the journal with it: some experience and hit points to lose.
        you.experience_level = 10;
        you.experience = experience_for_level(11);
        player_set_hp(500, true);
        // The player is not reset between these cases, so penance from the gods already left has
        // to be wiped.
        you.penance.init(0);
        worship(c.god, 90);
        // The bank and both durations start above zero, so that the checks below can see them
        // being cleared.
        you.piety_bank = 2;
        you.duration[DUR_PRAYER] = 7;
        you.duration[DUR_PIETY_POOL] = 40;
        // Emptied after worship is set up, so that the count below covers only the notes made by
        // leaving.
        journal_notes.clear();
        abandon_religion(c.to);
        // No god even when a target was given: abandon_religion only ends the old worship, and
        // joining is a separate step.
        EXPECT_EQ(you.religion, GOD_NO_GOD);
        EXPECT_EQ(you.piety, 0);
        EXPECT_EQ(you.piety_bank, 0);
        EXPECT_EQ(you.duration[DUR_PRAYER], 0);
        EXPECT_EQ(you.duration[DUR_PIETY_POOL], 0);
        // Vezu and Beogh strike at once, and the blow pays off some penance.
        if (c.god == GOD_VEZU || c.god == GOD_BEOGH)
        {
            EXPECT_LT(you.penance[c.god], c.penance);
            // With a penance of 50, the blow must leave between 43 and 49.
            EXPECT_GE(you.penance[c.god], c.penance - 7);
        }
        else
            EXPECT_EQ(you.penance[c.god], c.penance);
        EXPECT_EQ(notes_of_kind(20), 1);
        EXPECT_EQ(options.tutorial.god_left, c.god);
        EXPECT_TRUE(god_actions_closed());
    }
}

TEST_F(AltarTest, LeavingBeoghTurnsHisFollowersAndTheReasonIsGiven)
{
    worship(GOD_BEOGH, 80);
    monsters& orc = put_monster(MONS_ORC, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    // The gift is marked between a matching enter and leave for Beogh, so no god action is still
    // open when the player deserts him.
    yorel_state.enter_god_action(GOD_BEOGH);
    mark_god_gift(orc, GOD_BEOGH);
    yorel_state.leave_god_action(GOD_BEOGH);
    stored_texts();
    abandon_religion(GOD_NO_GOD);
    const std::string said = stored_texts();
    EXPECT_EQ(orc.attitude, ATT_HOSTILE);
    EXPECT_NE(said.find("Beogh does not appreciate desertion!"), std::string::npos) << said;
    EXPECT_NE(said.find("All of your followers decide to abandon you."), std::string::npos) << said;

    // The reason depends on both gods. Xom counts as chaos to Zin but gives the Shining One no
    // reason, and Makhleb as the old god gives none. Each reason starts with a space because it is
    // placed straight after "desertion" in the message, and an empty one leaves "desertion!".
    const struct
    {
        god_type old_god, new_god;
        const char* reason;
    } reasons[] = {
        {GOD_ZIN, GOD_XOM, " for chaos"},
        {GOD_ZIN, GOD_MAKHLEB, " for chaos"},
        {GOD_SHINING_ONE, GOD_BEOGH, " for evil"},
        {GOD_SHINING_ONE, GOD_XOM, ""},
        {GOD_MAKHLEB, GOD_BEOGH, ""},
        {GOD_ZIN, GOD_VEDIREDI, ""},
    };
    for (const auto& r : reasons)
        EXPECT_EQ(desertion_reason(r.old_god, r.new_god), r.reason)
            << r.old_god << " " << r.new_god;
}

using AltarDeathTest = AltarTest;

// The suite name ends in DeathTest, which makes googletest run it before the ordinary suites.
TEST_F(AltarDeathTest, LeavingNoGodOrTheSameGodIsAnError)
{
    // The player has no god yet, so the first assertion fires. Once Zin is worshipped below, that
    // one passes and the check for an unchanged god is reached.
    EXPECT_DEATH(abandon_religion(GOD_ZIN), "old_god != GOD_NO_GOD");
    worship(GOD_ZIN, 50);
    EXPECT_DEATH(abandon_religion(GOD_ZIN), "old_god != new_god");
}
} // namespace
