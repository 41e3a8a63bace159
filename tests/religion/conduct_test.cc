// The gods' judgement of deeds: every deed before every god, the guilt and
// threat said once a turn, excommunication, forgiveness of unknowing deeds,
// the Shining One's and Beogh's own anger, and the attack triggers with
// their copy of the victim.
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "monsters/enchantments.h"
#include "player/conduct_turns.h"
#include "chronicle/notes.h"
#include "religion/conduct.h"
#include "religion/religion.h"

namespace
{
// Each test runs one deed through apply_god_conduct() or the attack triggers and then reads piety,
// penance and the collected messages. The conduct code keeps state between calls (which messages
// were said this turn, how first blows were judged), so the fixture clears it around every test.
class ConductTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        saved_notes_active = notes_active();
        // The table test looks for penance notes in journal_notes, so note taking must be on,
        // whatever the setting was before.
        set_notes_active(true);
        journal_notes.clear();
        // Guilt and threat are said once a turn. A memory left by an earlier test with the same
        // turn number would swallow the lines that a test expects.
        reset_conduct_message_turns();
        reset_attack_conduct_flags();
        you.experience_level = 1;
    }
    void TearDown() override
    {
        journal_notes.clear();
        set_notes_active(saved_notes_active);
        reset_conduct_message_turns();
        reset_attack_conduct_flags();
        // A test that fails halfway could leave a god marked as acting, and the next test would
        // start with that mark.
        yorel_state.clear_god_acting();
        // The base class goes last, mirroring SetUp(), where it goes first.
        CombatTest::TearDown();
    }

    // A worshipper in good standing with nothing held back, so that every
    // gain and loss shows whole in the piety.
    static void worship(god_type god, int piety = 60)
    {
        // The fields are set directly, so no joining or leaving of a religion takes place. The
        // once-a-turn message memory is left alone: a test that repeats a deed within one turn and
        // wants its guilt line must call reset_conduct_message_turns() itself.
        you.religion = god;
        you.piety = static_cast<uint8_t>(piety);
        you.piety_bank = 0;
        you.gift_timeout = 0;
        // Penance is cleared for every god, not just the new one, because some judgements depend
        // on penance already held.
        you.penance.init(0);
        // Prayer changes Vediredi's verdicts, so a test that needs it must set it after calling
        // this.
        you.duration[DUR_PRAYER] = 0;
        // Flames and smitings hurt the player. Loops of 60 deeds call this on each pass, so the
        // damage does not add up to a death.
        you.hp = you.hp_max = 100;
    }

    // The piety that counts: what is held back in the bank is owed.
    static int effective_piety() { return you.piety - you.piety_bank; }

    // The flag is global; TearDown() puts this value back.
    bool saved_notes_active = false;
};

// What a god does with a deed of level 4, known, done to a hostile human
// that was once made neutral, by a level 1 player who is not praying.
struct expected_reaction
{
    // Points taken from the starting piety of 60, so a loss of 4 leaves 56.
    int loss = 0;
    // The god's penance after the deed. Any value above 0 also demands the threat line and a
    // penance note; 0 demands that both are absent.
    int penance = 0;
    const char* text = nullptr; // said by the god, or null
    bool accepts = false;       // a rolled gain of at most one point
};

using reaction_key = std::pair<int, int>; // conduct, god

// Holds the expected outcome for each pair of conduct and god that reacts. A pair without a row is
// itself a claim: the test then demands a false return, unchanged piety and no penance. Card deeds
// have no row either, since the test treats them apart. Every number is for level 4 and must be
// worked out again if the test's level changes.
std::map<reaction_key, expected_reaction> reaction_table()
{
    std::map<reaction_key, expected_reaction> t;
    const char* const kill = " accepts your kill.";
    const char* const slave = " accepts your slave's kill.";
    const char* const collateral = " accepts your collateral kill.";
    auto accepts = [&](int conduct, std::initializer_list<god_type> gods, const char* text)
    {
        // With a null text the row still checks the gain, but no message.
        for (god_type g : gods)
            t[{conduct, g}] = {0, 0, text, true};
    };
    // These rows carry no god's line, so only the guilt and threat lines are checked. A loss with
    // words of the god's own is written straight into t instead.
    auto loses = [&](int conduct, god_type god, int loss, int penance) {
        t[{conduct, god}] = {loss, penance, nullptr, false};
    };
    // The attack on a holy being counts here only because the test's victim carries MF_NO_REWARD;
    // without such a flag there would be no reaction.
    for (int c : {CONDUCT_NECROMANCY, CONDUCT_UNHOLY, CONDUCT_ATTACK_HOLY})
    {
        loses(c, GOD_ZIN, 4, 4);
        loses(c, GOD_SHINING_ONE, 4, 8);
        loses(c, GOD_VEDIREDI, 4, 4);
    }
    loses(CONDUCT_HOLY, GOD_DEROVERIDED, 4, 8);
    // The loss is 3 for a deed of level 4, and Zin, unlike the other two, adds no penance.
    loses(CONDUCT_ATTACK_NEUTRAL, GOD_ZIN, 3, 0);
    loses(CONDUCT_ATTACK_NEUTRAL, GOD_SHINING_ONE, 3, 3);
    loses(CONDUCT_ATTACK_NEUTRAL, GOD_VEDIREDI, 3, 3);
    loses(CONDUCT_ALLY_DIED, GOD_ZIN, 4, 0);
    loses(CONDUCT_ALLY_DIED, GOD_ZADAVIZ, 4, 0);
    // The 4 points of penance hold for a worshipper who has none yet. Under existing penance
    // Vediredi adds a single point, which has its own test below.
    loses(CONDUCT_ALLY_DIED, GOD_VEDIREDI, 4, 4);
    loses(CONDUCT_UNCHIVALRIC_ATTACK, GOD_SHINING_ONE, 4, 8);
    loses(CONDUCT_POISON, GOD_SHINING_ONE, 4, 8);
    accepts(CONDUCT_BUTCHER, {GOD_ZADAVIZ, GOD_MAKHLEB, GOD_VEZU, GOD_LUGONU},
            " accepts your offering.");
    t[{CONDUCT_BUTCHER, GOD_VEDIREDI}] = {
        10, 10, " does not appreciate your butchering the dead during prayer!", false};
    // Vediredi has no row for this deed, because a living kill offends that god only during prayer
    // and worship() ends any prayer.
    accepts(CONDUCT_KILL_LIVING,
            {GOD_DOVEZIZEZAVIR, GOD_DEROVERIDED, GOD_VIRUVOR, GOD_ZADAVIZ, GOD_MAKHLEB, GOD_VEZU,
             GOD_LUGONU, GOD_BEOGH},
            kill);
    accepts(CONDUCT_KILL_UNDEAD,
            {GOD_SHINING_ONE, GOD_VIRUVOR, GOD_ZADAVIZ, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH}, kill);
    accepts(CONDUCT_KILL_DEMON, {GOD_SHINING_ONE, GOD_ZADAVIZ, GOD_MAKHLEB, GOD_VEZU, GOD_BEOGH},
            kill);
    accepts(CONDUCT_KILL_NATURAL_EVIL, {GOD_SHINING_ONE}, kill);
    accepts(CONDUCT_KILL_CHAOTIC, {GOD_ZIN}, " appreciates your killing of a spawn of chaos.");
    accepts(CONDUCT_KILL_WIZARD, {GOD_VEZU}, " appreciates your killing of a magic user.");
    accepts(CONDUCT_KILL_PRIEST, {GOD_BEOGH}, " appreciates your killing of a heretic priest.");
    accepts(CONDUCT_KILL_HOLY,
            {GOD_DOVEZIZEZAVIR, GOD_DEROVERIDED, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH}, kill);
    // Loss and penance are both three times the level: 3 * 4 = 12 here, and 9 for the level 3 deed
    // in the Shining One's test below.
    for (int c : {CONDUCT_KILL_HOLY, CONDUCT_COLLATERAL_KILL_HOLY})
        for (god_type g : {GOD_ZIN, GOD_SHINING_ONE, GOD_VEDIREDI})
            loses(c, g, 12, 12);
    accepts(CONDUCT_SLAVE_KILL_LIVING,
            {GOD_DOVEZIZEZAVIR, GOD_DEROVERIDED, GOD_VIRUVOR, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH},
            slave);
    accepts(CONDUCT_COLLATERAL_KILL_LIVING,
            {GOD_DOVEZIZEZAVIR, GOD_VIRUVOR, GOD_MAKHLEB, GOD_VEZU, GOD_LUGONU, GOD_BEOGH},
            collateral);
    accepts(CONDUCT_SLAVE_KILL_UNDEAD, {GOD_VIRUVOR, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH}, slave);
    accepts(CONDUCT_COLLATERAL_KILL_UNDEAD,
            {GOD_SHINING_ONE, GOD_VIRUVOR, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH}, collateral);
    accepts(CONDUCT_SLAVE_KILL_DEMON, {GOD_MAKHLEB, GOD_BEOGH}, slave);
    accepts(CONDUCT_COLLATERAL_KILL_DEMON, {GOD_SHINING_ONE, GOD_MAKHLEB, GOD_VEZU, GOD_BEOGH},
            collateral);
    accepts(CONDUCT_COLLATERAL_KILL_NATURAL_EVIL, {GOD_SHINING_ONE}, collateral);
    accepts(CONDUCT_SLAVE_KILL_HOLY,
            {GOD_DOVEZIZEZAVIR, GOD_DEROVERIDED, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH}, slave);
    accepts(CONDUCT_COLLATERAL_KILL_HOLY, {GOD_DOVEZIZEZAVIR, GOD_MAKHLEB, GOD_LUGONU, GOD_BEOGH},
            collateral);
    loses(CONDUCT_SPELLCASTING, GOD_VEZU, 4, 20);
    // No text is expected, and at level 4 most tries gain nothing. The deed still counts as a
    // reaction, which is what the row checks.
    accepts(CONDUCT_SPELL_PRACTISE, {GOD_ZOR_UZOD}, nullptr);
    loses(CONDUCT_DRINK_BLOOD, GOD_ZIN, 8, 0);
    loses(CONDUCT_DRINK_BLOOD, GOD_VEDIREDI, 8, 0);
    loses(CONDUCT_DRINK_BLOOD, GOD_SHINING_ONE, 8, 4);
    for (god_type g : {GOD_ZIN, GOD_SHINING_ONE, GOD_VEDIREDI, GOD_BEOGH})
        loses(CONDUCT_CANNIBALISM, g, 4, 4);
    loses(CONDUCT_EAT_SENTIENT, GOD_ZIN, 20, 5);
    // Loss without penance: the god's own line and the guilt line are expected, but no threat.
    for (int c : {CONDUCT_DELIBERATE_MUTATION, CONDUCT_CAUSE_GLOWING})
        t[{c, GOD_ZIN}] = {4, 0, " does not appreciate the mutagenic glow surrounding you!", false};
    loses(CONDUCT_CHAOTIC_WEAPON, GOD_ZIN, 4, 4);
    loses(CONDUCT_DESECRATE_ORCISH_REMAINS, GOD_BEOGH, 4, 0);
    // Beogh smites his own idol-breaker at once, which takes one point of
    // the new penance off again.
    loses(CONDUCT_DESTROY_ORCISH_IDOL, GOD_BEOGH, 4, 11);
    return t;
}
} // namespace

// Runs every conduct against every god, atheism included, and compares the outcome with
// reaction_table(). The branches go from special to general: cards, pairs without a row, accepted
// deeds, then losses. A newly added god or conduct within the loop bounds is covered at once and
// fails here if it reacts without having a row.
TEST_F(ConductTest, EveryGodJudgesEveryDeedByItsTable)
{
    const std::map<reaction_key, expected_reaction> table = reaction_table();
    // A record outside the level, which no flame of an avenging god can
    // reach.
    monsters victim = put_fighter(MONS_HUMAN, coord_def(41, 35));
    // Set on the copy, which is the record handed to the judgement. The rows for attacked and
    // killed holy beings depend on it.
    victim.flags |= MF_NO_REWARD;

    for (int god = GOD_NO_GOD; god < NUM_GODS; ++god)
    {
        for (int conduct = CONDUCT_NOTHING; conduct <= CONDUCT_NONE; ++conduct)
        {
            SCOPED_TRACE("god " + std::to_string(god) + ", conduct " + std::to_string(conduct));
            worship(static_cast<god_type>(god));
            // The turn counter stands still through both loops, so without this only the first
            // guilty deed would be heard.
            reset_conduct_message_turns();
            journal_notes.clear();
            // Throws away whatever earlier steps left, so that the text read below belongs to this
            // deed alone.
            stored_texts();
            // Rovirav Ezidi's gift countdown drops for card deeds; after an
            // earlier gift, no deck comes while it runs.
            you.attribute[ATTR_GIFT_COUNTDOWN] = 3;
            you.num_gifts[GOD_ROVIRAV_EZIDI] = 1;

            const bool reacted =
                apply_god_conduct(static_cast<conduct_type>(conduct), 4, true, &victim);
            const std::string said = stored_texts();
            // The mark for an acting god must be gone when the call returns, also when an avenging
            // god struck in between.
            EXPECT_FALSE(yorel_state.is_god_acting());

            const auto row = table.find({conduct, god});
            // The card god takes the level as piety; nothing else reacts to
            // cards.
            if (conduct == CONDUCT_CARDS && god == GOD_ROVIRAV_EZIDI)
            {
                EXPECT_TRUE(reacted);
                // 60 plus the whole level of 4, not a rolled single point as in accepted deeds.
                EXPECT_EQ(effective_piety(), 64);
                // One card deed takes one step off the countdown, from 3 to 2.
                EXPECT_EQ(you.attribute[ATTR_GIFT_COUNTDOWN], 2);
                continue;
            }
            if (row == table.end())
            {
                EXPECT_FALSE(reacted);
                EXPECT_EQ(effective_piety(), 60);
                EXPECT_EQ(you.penance[god], 0);
                // The two avenging gods may speak to anybody.
                if (conduct != CONDUCT_KILL_HOLY && conduct != CONDUCT_SLAVE_KILL_HOLY
                    && conduct != CONDUCT_COLLATERAL_KILL_HOLY
                    && conduct != CONDUCT_DESTROY_ORCISH_IDOL)
                {
                    EXPECT_EQ(said, "");
                }
                continue;
            }

            const expected_reaction& want = row->second;
            EXPECT_TRUE(reacted);
            // A null text means that no line is checked, not that the god must be silent.
            if (want.text)
            {
                EXPECT_NE(said.find(god_display_name(god) + want.text), std::string::npos) << said;
            }
            if (want.accepts)
            {
                // The gain is rolled, so both 60 and 61 are right; the test after this one looks
                // at how often the point comes.
                EXPECT_GE(effective_piety(), 60);
                EXPECT_LE(effective_piety(), 61);
                EXPECT_EQ(said.find("guilty"), std::string::npos);
                continue;
            }
            EXPECT_EQ(effective_piety(), 60 - want.loss);
            EXPECT_EQ(you.penance[god], want.penance);
            EXPECT_NE(said.find("guilty."), std::string::npos) << said;
            const bool threat =
                said.find("\"You will pay for your transgression, mortal!\"") != std::string::npos;
            // The comparison works both ways: a loss without penance must not bring the threat.
            EXPECT_EQ(threat, want.penance > 0) << said;
            bool penance_noted = false;
            // The note must name this god in its first field; a penance note about another god
            // does not count.
            for (const journal_note& note : journal_notes)
                penance_noted |= note.type == NOTE_PENANCE && note.first == god;
            EXPECT_EQ(penance_noted, want.penance > 0);
        }
    }
}

// Piety goes back to 60 on each pass, so each deed adds 0 or 1 to the sum. Forty deeds of level 20
// can give 40 at most, and more than 20 shows that the point comes in over half the tries. The
// lower bound rests on chance, so a change of the roll may need a new one.
TEST_F(ConductTest, AnAcceptedDeedGainsAtMostOnePointAndSometimesOne)
{
    int gains = 0;
    for (int i = 0; i < 40; ++i)
    {
        worship(GOD_MAKHLEB);
        EXPECT_TRUE(apply_god_conduct(CONDUCT_KILL_LIVING, 20, true));
        gains += effective_piety() - 60;
    }
    EXPECT_GT(gains, 20);
    EXPECT_LE(gains, 40);
}

// The third argument, false, says that the player did not know. Comparing the whole text also
// proves that no guilt or threat line follows the forgiveness.
TEST_F(ConductTest, UnknowingDeedsAreForgiven)
{
    const struct
    {
        conduct_type conduct;
        god_type god;
        const char* text;
        // The expected return value. It is not the same as being forgiven: the chaotic weapon
        // returns true, yet costs no piety or penance.
        bool reacted;
    } cases[] = {
        {CONDUCT_NECROMANCY, GOD_ZIN, " forgives your inadvertent unholy act, just this once.",
         false},
        {CONDUCT_UNHOLY, GOD_SHINING_ONE, " forgives your inadvertent unholy act, just this once.",
         false},
        {CONDUCT_HOLY, GOD_DEROVERIDED, " forgives your inadvertent holy act, just this once.",
         false},
        {CONDUCT_ATTACK_NEUTRAL, GOD_VEDIREDI,
         " forgives your inadvertent attack on a neutral, just this once.", false},
        {CONDUCT_UNCHIVALRIC_ATTACK, GOD_SHINING_ONE,
         " forgives your inadvertent dishonourable attack, just this once.", false},
        {CONDUCT_DRINK_BLOOD, GOD_SHINING_ONE,
         " forgives your inadvertent blood-drinking, just this once.", false},
        {CONDUCT_DELIBERATE_MUTATION, GOD_ZIN,
         " forgives your inadvertent chaotic act, just this once.", false},
        // Zin forgives a chaotic weapon too, but counts it as noticed.
        {CONDUCT_CHAOTIC_WEAPON, GOD_ZIN, " forgives your inadvertent chaotic act, just this once.",
         true},
    };
    monsters& victim = put_fighter(MONS_HUMAN, coord_def(41, 35));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        worship(c.god);
        stored_texts();
        EXPECT_EQ(apply_god_conduct(c.conduct, 4, false, &victim), c.reacted);
        EXPECT_EQ(stored_texts(), god_display_name(c.god) + c.text + "\n");
        EXPECT_EQ(effective_piety(), 60);
        EXPECT_EQ(you.penance[c.god], 0);
    }

    // An unknowing attack on an ally the god protects is forgiven as well.
    monsters& ally = put_fighter(MONS_HUMAN, coord_def(39, 35), ATT_FRIENDLY);
    worship(GOD_ZIN);
    EXPECT_FALSE(apply_god_conduct(CONDUCT_ATTACK_FRIEND, 5, false, &ally));
    EXPECT_EQ(stored_texts(), "Zin forgives your inadvertent attack on an ally, just this once.\n");
}

// The god and the deed stay the same while the victim changes the outcome. The hostile human
// carries no flag, so for the holy conducts it stands for a victim that does not count.
TEST_F(ConductTest, TheVictimDecidesSomeReactions)
{
    monsters& ally = put_fighter(MONS_HUMAN, coord_def(41, 35), ATT_FRIENDLY);
    monsters& plain = put_fighter(MONS_HUMAN, coord_def(39, 35));
    monsters& rat = put_fighter(MONS_RAT, coord_def(40, 36));
    monsters& orc = put_fighter(MONS_ORC, coord_def(40, 34), ATT_FRIENDLY);

    const struct
    {
        const char* what;
        god_type god;
        conduct_type conduct;
        const monsters* victim;
        // A loss of 0 stands for no reaction at all: a false return, no message and no penance.
        int loss;
        int penance;
    } cases[] = {
        // An attack on a protected ally: L and three times L.
        {"Zin's ally attacked", GOD_ZIN, CONDUCT_ATTACK_FRIEND, &ally, 5, 15},
        {"Beogh's orc attacked", GOD_BEOGH, CONDUCT_ATTACK_FRIEND, &orc, 5, 15},
        {"Beogh does not mind a human ally", GOD_BEOGH, CONDUCT_ATTACK_FRIEND, &ally, 0, 0},
        {"Makhleb protects nobody", GOD_MAKHLEB, CONDUCT_ATTACK_FRIEND, &ally, 0, 0},
        {"no victim, no ally", GOD_ZIN, CONDUCT_ATTACK_FRIEND, nullptr, 0, 0},
        // Holy beings count only when they were made friends or neutral.
        {"unflagged holy victim", GOD_ZIN, CONDUCT_ATTACK_HOLY, &plain, 0, 0},
        {"no victim is unflagged", GOD_SHINING_ONE, CONDUCT_KILL_HOLY, nullptr, 0, 0},
        // An animal may be attacked without dishonour.
        {"sleeping rat", GOD_SHINING_ONE, CONDUCT_UNCHIVALRIC_ATTACK, &rat, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        worship(c.god);
        EXPECT_EQ(apply_god_conduct(c.conduct, 5, true, c.victim), c.loss > 0);
        if (c.loss == 0)
        {
            EXPECT_EQ(stored_texts(), "");
        }
        stored_texts();
        EXPECT_EQ(effective_piety(), 60 - c.loss);
        EXPECT_EQ(you.penance[c.god], c.penance);
    }

    // Under Zadaviz a friend's kill is no offering.
    worship(GOD_ZADAVIZ);
    // The same deed under the same god is accepted in the big table, where the victim is hostile.
    // Only the victim's friendliness makes the difference.
    EXPECT_FALSE(apply_god_conduct(CONDUCT_KILL_LIVING, 5, true, &ally));
    EXPECT_EQ(stored_texts(), "");
}

// The steps build on each other without a fresh worship(). Piety goes from 60 to 60, 55 and 51,
// and penance from 0 to 10, twice the level of 5, and then to 11.
TEST_F(ConductTest, VediredisJudgementsDependOnPrayerAndPenance)
{
    worship(GOD_VEDIREDI);
    EXPECT_FALSE(apply_god_conduct(CONDUCT_KILL_LIVING, 5, true));
    EXPECT_EQ(effective_piety(), 60);
    // Set after worship(), which would have cleared it.
    you.duration[DUR_PRAYER] = 5;
    EXPECT_TRUE(apply_god_conduct(CONDUCT_KILL_LIVING, 5, true));
    EXPECT_NE(
        stored_texts().find("Vediredi does not appreciate your shedding blood during prayer!"),
        std::string::npos);
    EXPECT_EQ(effective_piety(), 55);
    EXPECT_EQ(you.penance[GOD_VEDIREDI], 10);

    // Already under penance, an ally's death adds only one point more.
    EXPECT_TRUE(apply_god_conduct(CONDUCT_ALLY_DIED, 4, true));
    EXPECT_EQ(effective_piety(), 51);
    EXPECT_EQ(you.penance[GOD_VEDIREDI], 11);
}

// Silence must not mean impunity: the second deed adds no text, but its loss and penance count.
// The levels 2 and 3 take piety from 60 to 55 and bring 5 points of penance.
TEST_F(ConductTest, GuiltAndThreatAreSaidOnceATurnButEveryLossIsTaken)
{
    worship(GOD_ZIN);
    you.num_turns = 7;
    EXPECT_TRUE(apply_god_conduct(CONDUCT_NECROMANCY, 2, true));
    EXPECT_TRUE(apply_god_conduct(CONDUCT_UNHOLY, 3, true));
    EXPECT_EQ(stored_texts(),
              "You feel guilty.\n\"You will pay for your transgression, mortal!\"\n");
    EXPECT_EQ(effective_piety(), 55);
    EXPECT_EQ(you.penance[GOD_ZIN], 5);

    // The next turn says it again, with the weight of the loss.
    you.num_turns = 8;
    // The levels sit at the edges of the degrees: 4 and 5 part "guilty" from "very guilty", 9 and
    // 10 part that from "extremely guilty". The level 2 deed above already gave plain "guilty", so
    // only level 1 is "a little".
    const struct
    {
        int level;
        const char* text;
    } degrees[] = {{1, "You feel a little guilty.\n"},
                   {4, "You feel guilty.\n"},
                   {5, "You feel very guilty.\n"},
                   {9, "You feel very guilty.\n"},
                   {10, "You feel extremely guilty.\n"}};
    for (const auto& d : degrees)
    {
        // An ally's death costs piety under Zadaviz but brings no penance, so no threat line
        // disturbs the exact comparison.
        worship(GOD_ZADAVIZ);
        reset_conduct_message_turns();
        apply_god_conduct(CONDUCT_ALLY_DIED, d.level, true);
        EXPECT_EQ(stored_texts(), d.text);
    }

    // Zin's glow message, too, comes once a turn.
    worship(GOD_ZIN);
    reset_conduct_message_turns();
    apply_god_conduct(CONDUCT_CAUSE_GLOWING, 1, true);
    // Not knowing does not excuse the glow. This call is silent because the turn's messages are
    // spent, yet it takes its point: 60 - 1 - 1 = 58.
    apply_god_conduct(CONDUCT_CAUSE_GLOWING, 1, false);
    EXPECT_EQ(stored_texts(), "Zin does not appreciate the mutagenic glow surrounding you!\n"
                              "You feel a little guilty.\n");
    EXPECT_EQ(effective_piety(), 58);
}

// The loss of 5 is more than the piety of 3, so the player is cast out before the deed's own
// penance is laid on. At twice the level that would be 10 points, and the total would no longer be
// exactly 50.
TEST_F(ConductTest, ALossThatEmptiesPietyExcommunicatesWithoutPenance)
{
    worship(GOD_SHINING_ONE, 3);
    EXPECT_TRUE(apply_god_conduct(CONDUCT_POISON, 5, true));
    EXPECT_EQ(you.religion, GOD_NO_GOD);
    // Only the desertion's penance: none for the deed itself.
    EXPECT_EQ(you.penance[GOD_SHINING_ONE], 50);
    const std::string said = stored_texts();
    EXPECT_NE(said.find("You have lost your religion!"), std::string::npos) << said;
    EXPECT_EQ(said.find("transgression"), std::string::npos) << said;
}

// The ranges fit a chance of level + 10 in 80. Level 30 gives 40 in 80, about 200 ones in 400
// tries; level 0 gives 10 in 80, about 50; level 70 gives 80 in 80, so all 400 must succeed.
TEST_F(ConductTest, ZorUzodTakesSpellPractiseByEightieths)
{
    const struct
    {
        int level;
        int low, high; // the share of ones in 400 tries
    } cases[] = {{30, 150, 250}, {70, 400, 400}, {0, 25, 80}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        int ones = 0;
        for (int i = 0; i < 400; ++i)
        {
            worship(GOD_ZOR_UZOD);
            // The deed counts as noticed even when the roll brings no point.
            EXPECT_TRUE(apply_god_conduct(CONDUCT_SPELL_PRACTISE, c.level, true));
            // An assertion that stops the test, since a gain above one point would make the count
            // of ones meaningless.
            ASSERT_LE(effective_piety(), 61);
            ones += effective_piety() - 60;
        }
        EXPECT_GE(ones, c.low);
        EXPECT_LE(ones, c.high);
    }
}

TEST_F(ConductTest, TheShiningOneAvengesHolyBeingsOnAnyGodButAGoodOne)
{
    monsters& angel = put_fighter(MONS_ANGEL, coord_def(41, 35));
    // Without a flag of this kind Zin would not mind the kill, and the first loop would fail.
    angel.flags |= MF_BORN_FRIENDLY;

    // Zin judges it himself and the Shining One stays silent.
    for (int i = 0; i < 20; ++i)
    {
        // The vengeance comes by chance, so one silent kill would prove little; twenty in a row
        // make it credible that a good god's worshipper is spared.
        worship(GOD_ZIN);
        reset_conduct_message_turns();
        apply_god_conduct(CONDUCT_KILL_HOLY, 3, true, &angel);
        EXPECT_EQ(effective_piety(), 51);
        EXPECT_EQ(you.penance[GOD_ZIN], 9);
        EXPECT_EQ(stored_texts().find("Shining One"), std::string::npos);
    }

    // Makhleb accepts the kill; now and then the Shining One strikes.
    int blasts = 0;
    for (int i = 0; i < 60; ++i)
    {
        worship(GOD_MAKHLEB);
        apply_god_conduct(CONDUCT_KILL_HOLY, 3, true, &angel);
        const std::string said = stored_texts();
        EXPECT_NE(said.find("Makhleb accepts your kill."), std::string::npos);
        if (said.find("The Shining One blasts you with cleansing flame!") != std::string::npos)
            ++blasts;
        EXPECT_FALSE(yorel_state.is_god_acting());
    }
    // Both bounds matter: the flame must come at times, but not for every kill.
    EXPECT_GT(blasts, 0);
    EXPECT_LT(blasts, 60);
}

// For Beogh's own worshipper one try is enough, because the smiting is certain. Others are struck
// by chance, so that part counts over 60 tries and accepts anything between none and all.
TEST_F(ConductTest, BeoghSmitesHisOwnIdolBreakerAndSometimesOthers)
{
    worship(GOD_BEOGH);
    apply_god_conduct(CONDUCT_DESTROY_ORCISH_IDOL, 8, true);
    std::string said = stored_texts();
    EXPECT_NE(said.find("Beogh smites you!"), std::string::npos) << said;
    EXPECT_LT(you.hp, 100);

    // An atheist is smitten now and then, although no god judges the deed.
    int smitings = 0;
    for (int i = 0; i < 60; ++i)
    {
        worship(GOD_NO_GOD, 0);
        // The return value tells only whether the player's own god judged the deed, so it stays
        // false even on the passes where Beogh smites.
        EXPECT_FALSE(apply_god_conduct(CONDUCT_DESTROY_ORCISH_IDOL, 8, true));
        said = stored_texts();
        if (said.find("Beogh smites you!") != std::string::npos)
            ++smitings;
    }
    EXPECT_GT(smitings, 0);
    EXPECT_LT(smitings, 60);
}

// EXPECT_DEATH runs the call in a child process and matches the pattern against its error output.
// The test process survives, so it must clear the arena flag itself or later tests would run in
// arena mode.
TEST_F(ConductTest, ArenaModeIsAnError)
{
    yorel_state.arena = true;
    EXPECT_DEATH(apply_god_conduct(CONDUCT_KILL_LIVING, 1, true), "yorel_state.arena");
    yorel_state.arena = false;
}

// --- The attack triggers -------------------------------------------------------------

TEST_F(ConductTest, ATriggerJudgesTheVictimAsItWasWhenFilled)
{
    worship(GOD_SHINING_ONE);
    monsters& angel = put_fighter(MONS_ANGEL, coord_def(41, 35));
    angel.flags |= MF_NO_REWARD;
    {
        // The trigger applies its deed when it is destroyed, so the braces decide when judgement
        // falls. It must keep its own copy of the victim: the live record is an unflagged rat by
        // then, and judging that would leave piety at 60 instead of 56.
        conduct_trigger trigger(CONDUCT_ATTACK_HOLY, 4, true, &angel);
        // The victim dies and its slot is reused before the attack is over.
        reset_monster(angel);
        angel.type = MONS_RAT;
    }
    EXPECT_EQ(effective_piety(), 56);
    EXPECT_EQ(you.penance[GOD_SHINING_ONE], 8);
    stored_texts();

    // A disarmed trigger, or one that names nothing, applies nothing.
    worship(GOD_SHINING_ONE);
    {
        // Armed, this deed would cost 4 piety and 8 penance under the Shining One, so unchanged
        // piety shows that the flag was heeded.
        conduct_trigger disarmed(CONDUCT_POISON, 4, true);
        disarmed.armed = false;
        conduct_trigger empty;
    }
    EXPECT_EQ(effective_piety(), 60);
    EXPECT_EQ(stored_texts(), "");
}

// The three slots have fixed roles: the first takes an attack on a friend or neutral, the second
// an unchivalric one, the third one on a holy being. The sleeper comes last with no reset in
// between, so blows at other monsters do not settle its case.
TEST_F(ConductTest, AttackTriggersRecordFriendsNeutralsHolyAndUnchivalricAttacks)
{
    monsters& friend_mon = put_fighter(MONS_HUMAN, coord_def(41, 35), ATT_FRIENDLY);
    monsters& neutral = put_fighter(MONS_HUMAN, coord_def(39, 35), ATT_NEUTRAL);
    monsters& angel = put_fighter(MONS_ANGEL, coord_def(40, 36));
    monsters& sleeper = put_fighter(MONS_HUMAN, coord_def(40, 34));
    sleeper.behaviour = BEH_SLEEP;

    const struct
    {
        const char* what;
        monsters* victim;
        conduct_type want[3];
    } cases[] = {
        {"friend", &friend_mon, {CONDUCT_ATTACK_FRIEND, CONDUCT_NONE, CONDUCT_NONE}},
        {"neutral", &neutral, {CONDUCT_ATTACK_NEUTRAL, CONDUCT_NONE, CONDUCT_NONE}},
        {"holy", &angel, {CONDUCT_NONE, CONDUCT_NONE, CONDUCT_ATTACK_HOLY}},
        {"sleeper", &sleeper, {CONDUCT_NONE, CONDUCT_UNCHIVALRIC_ATTACK, CONDUCT_NONE}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        conduct_trigger triggers[3];
        disable_conduct_triggers(triggers);
        record_attack_conducts(triggers, *c.victim, true);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(triggers[i].conduct, c.want[i]) << i;
            // An unused slot must hold no victim, and a used one must.
            EXPECT_EQ(triggers[i].victim != nullptr, c.want[i] != CONDUCT_NONE) << i;
        }
    }
}

TEST_F(ConductTest, OnlyTheFirstBlowOfATurnDecidesForTheTurnsBlows)
{
    monsters& sleeper = put_fighter(MONS_HUMAN, coord_def(40, 34));
    // Stands for one blow: fresh triggers are filled from the sleeper's present state, and the
    // second slot tells whether the blow counted as unchivalric.
    const auto unchivalric = [&]()
    {
        conduct_trigger triggers[3];
        disable_conduct_triggers(triggers);
        record_attack_conducts(triggers, sleeper, true);
        return triggers[1].conduct == CONDUCT_UNCHIVALRIC_ATTACK;
    };

    // Two blows on a sleeper count twice.
    sleeper.behaviour = BEH_SLEEP;
    EXPECT_TRUE(unchivalric());
    EXPECT_TRUE(unchivalric());

    // Awake at the first blow, asleep at the second: neither counts.
    reset_attack_conduct_flags();
    sleeper.behaviour = BEH_SEEK;
    EXPECT_FALSE(unchivalric());
    sleeper.behaviour = BEH_SLEEP;
    EXPECT_FALSE(unchivalric());

    // A new step starts afresh.
    reset_attack_conduct_flags();
    // The monster is still asleep and only the reset lies between this blow and the last, so the
    // earlier refusal came from the remembered first blow.
    EXPECT_TRUE(unchivalric());
}

// Both flags are set, and the blow is struck twice to show that the second is not taken for an
// attack on a friend either. Such a blow leaves the first slot empty and prints the bug message
// instead.
TEST_F(ConductTest, AGodGiftHurtTheTurnItCameIsABugNotAnAttackOnAFriend)
{
    monsters& gift = put_fighter(MONS_HUMAN, coord_def(41, 35), ATT_FRIENDLY);
    gift.flags |= MF_GOD_GIFT | MF_JUST_PLACED;
    gift.god = GOD_ZIN;
    for (int blow = 0; blow < 2; ++blow)
    {
        conduct_trigger triggers[3];
        disable_conduct_triggers(triggers);
        record_attack_conducts(triggers, gift, true);
        EXPECT_EQ(triggers[0].conduct, CONDUCT_NONE);
    }
    const std::string said = stored_texts();
    EXPECT_NE(said.find("Newly created friendly god gift '"), std::string::npos) << said;
    EXPECT_NE(said.find("please file a bug report."), std::string::npos) << said;
}

TEST_F(ConductTest, KillingAnAllyOffendsTheProtectiveGods)
{
    monsters& ally = put_fighter(MONS_HUMAN, coord_def(41, 35), ATT_FRIENDLY);
    monsters& orc = put_fighter(MONS_ORC, coord_def(39, 35), ATT_FRIENDLY);
    monsters& foe = put_fighter(MONS_ORC, coord_def(40, 36));
    for (int god = GOD_NO_GOD; god < NUM_GODS; ++god)
    {
        // The Shining One belongs here although reaction_table() has no row for an ally's death
        // under that god. The two lists are separate, so a change to one does not carry over to
        // the other.
        const bool protective =
            god == GOD_ZIN || god == GOD_SHINING_ONE || god == GOD_ZADAVIZ || god == GOD_VEDIREDI;
        EXPECT_EQ(killing_ally_offends_god(god, &ally), protective) << god;
        // Beogh cares about the orc but not the human ally, so the kind of victim matters for that
        // god alone.
        EXPECT_EQ(killing_ally_offends_god(god, &orc), protective || god == GOD_BEOGH) << god;
        EXPECT_FALSE(killing_ally_offends_god(god, &foe)) << god;
        EXPECT_FALSE(killing_ally_offends_god(god, nullptr)) << god;
    }
}
