// Reciting to the monsters in view: who listens, the phrases, the turns and
// what ends them, and the random sequence left as it was.
#include "actions/recitation.h"

#include <fstream>
#include <sstream>
#include <string>

#include "actions/delay.h"
#include "delay_fixture.h"
#include "foundation/stuff.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "world/env.h"
#include "world/los.h"

// Plays recitations through the delay queue and through direct calls on single monsters, with the
// random generator seeded so that outcomes repeat. The fixture puts monsters on the player's row.
// A test then queues a DELAY_RECITE entry, runs turns and reads back the messages, which come
// joined by "|", or calls the effect on one cell and looks at the monster and the queue. Entries
// carry the turns left, the strength and the hit points at the start. The last test reads the
// phrase file itself.
class RecitationTest : public DelayTest
{
protected:
    void SetUp() override
    {
        DelayTest::SetUp();
        saved_hp = you.hp;
        saved_hp_max = you.hp_max;
        // Both values are fixed at 100, so that 49 is below half and 50 is not in the table of hit
        // points further down.
        you.hp = you.hp_max = 100;
    }
    void TearDown() override
    {
        you.hp = saved_hp;
        you.hp_max = saved_hp_max;
        DelayTest::TearDown();
    }
    // Each call takes the next slot, so two monsters in one test never share a record. Sight is
    // worked out after the placing, and the returned reference lets a test change the record in
    // place.
    monsters& monster(int type, int dx)
    {
        monsters& mon = put_monster(type, you.pos() + coord_def(dx, 0), next_slot++);
        mon.hp = mon.max_hp = 20;
        mon.behaviour = BEH_SEEK;
        update_player_los();
        return mon;
    }
    int next_slot = 0;
    int saved_hp = 0;
    int saved_hp_max = 0;
};

TEST_F(RecitationTest, WhoListens)
{
    // The audience has three outcomes: 0 with nobody there, a positive count of listeners, and -1
    // when monsters are there but none listens. The one goblin gives 1 awake and -1 asleep.
    EXPECT_EQ(recital_audience(), 0);
    monsters& goblin = monster(MONS_GOBLIN, 2);
    EXPECT_FALSE(recital_ignores_monster(goblin));
    EXPECT_EQ(recital_audience(), 1);
    goblin.behaviour = BEH_SLEEP;
    EXPECT_TRUE(recital_ignores_monster(goblin));
    EXPECT_EQ(recital_audience(), -1);
    // Woken again first, so that haste alone can be the reason for ignoring the recital.
    goblin.behaviour = BEH_SEEK;
    add_enchantment(goblin, monster_enchantment(ENCH_HASTE, 0, KC_OTHER, 100));
    EXPECT_TRUE(recital_ignores_monster(goblin));
}

TEST_F(RecitationTest, SpeechIsFixedByTurnAndPlaceAndLeavesTheSequence)
{
    seed_random(1234);
    const int depth = saved_rng_state_depth();
    const std::string first = recital_speech("other", 77);
    // The speech may draw numbers for its own use, but the next draw must equal the first one
    // after the same seed without a speech. The equal depth shows that each saved state was also
    // taken off again.
    const uint32_t after_speech = random_u32();
    EXPECT_EQ(saved_rng_state_depth(), depth);

    seed_random(1234);
    const uint32_t without_speech = random_u32();
    EXPECT_EQ(after_speech, without_speech);
    // One number has been drawn since seeding, so the generator stands elsewhere than at the first
    // call. The same phrase must come out all the same.
    EXPECT_EQ(recital_speech("other", 77), first);
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(recital_speech("start", 5).empty());
}

TEST_F(RecitationTest, NoListenerEndsItOnTheFirstTurn)
{
    queue_delay(DELAY_RECITE, 3, 30, you.hp);
    run_delay_turn();
    const std::string text = said();
    // A search from the end limited to position 0 matches only a prefix. The bar in the next check
    // means that the stop comes as a later message.
    EXPECT_EQ(text.rfind("You ", 0), 0u) << text;
    EXPECT_NE(text.find("|You stop "), std::string::npos) << text;
    EXPECT_FALSE(delay_queue_nonempty());
}

TEST_F(RecitationTest, TurnsCountDownAndHpLossStops)
{
    monsters& goblin = monster(MONS_GOBLIN, 3);
    // Over several seeds every recitation ends within four turns, and one
    // that nothing annoys speaks on three turns and finishes on the fourth.
    bool finished = false;
    // Seeds are tried until one recitation runs to its end. Enchantments, behaviour and attitude
    // are put back each time, because the effects of one seed would otherwise carry over into the
    // next.
    for (int seed = 1; seed <= 60 && !finished; ++seed)
    {
        goblin.enchantments.clear();
        goblin.behaviour = BEH_SEEK;
        goblin.attitude = ATT_HOSTILE;
        clear_message_history();
        seed_random(seed);
        queue_delay(DELAY_RECITE, 3, 0, you.hp);
        // The limit keeps a recitation that does not end from looping forever; the check after the
        // loop then reports it with its seed.
        for (int turn = 0; turn < 4 && delay_queue_nonempty(); ++turn)
            run_delay_turn();
        EXPECT_FALSE(delay_queue_nonempty()) << seed;
        you.delay_queue.clear();
        const std::string text = said();
        // An annoyed recitation only has to have ended, so its texts are not looked at further.
        if (text.find("You finish ") == std::string::npos)
            continue;
        finished = true;
        int continues = 0;
        // The search goes on one character after each hit, so each occurrence counts once. The
        // fixed "You continue reciting." after the opening sentence is one of the three.
        for (size_t at = text.find("You continue "); at != std::string::npos;
             at = text.find("You continue ", at + 1))
            ++continues;
        EXPECT_EQ(continues, 3) << text;
        EXPECT_EQ(text.rfind("You begin reciting the Axioms of Law.|You continue reciting.", 0),
                  0u)
            << text;
    }
    // Without this, sixty annoyed recitations would pass with the texts never compared.
    EXPECT_TRUE(finished);

    // HP at the warning level stops it; so does falling below half.
    struct row
    {
        int warning;
        int hp;
        bool stops;
    };
    // With a maximum of 100, a warning level of 60 stops at 60 but not at 61. With the level at 0
    // only the half rule is left: 49 stops, 50 does not.
    const row rows[] = {{60, 60, true}, {60, 61, false}, {0, 49, true}, {0, 50, false}};
    for (const row& r : rows)
    {
        goblin.enchantments.clear();
        goblin.behaviour = BEH_SEEK;
        options.hp_warning = r.warning;
        you.hp = 100;
        you.delay_queue.clear();
        // Pushed directly as an entry already under way, so no opening sentence comes before "You
        // stop ". It records 100 hit points, yet the rows with 61 and 50 go on: a loss alone is
        // not enough.
        you.delay_queue.push_back({DELAY_RECITE, 3, 0, 100, true});
        you.hp = r.hp;
        clear_message_history();
        seed_random(7);
        run_delay_turn();
        EXPECT_EQ(said().rfind("You stop ", 0) == 0, r.stops)
            << r.warning << " " << r.hp << ": " << said();
    }
}

TEST_F(RecitationTest, EffectsByHoliness)
{
    // A strong recitation over listeners of each holiness: across seeds
    // something happens to each, and an ignoring monster is never touched.
    const int types[] = {MONS_ANGEL, MONS_GOBLIN, MONS_IMP};
    for (int type : types)
    {
        monsters& mon = monster(type, 2);
        int affected = 0;
        for (int seed = 1; seed <= 40; ++seed)
        {
            mon.enchantments.clear();
            mon.behaviour = BEH_SEEK;
            mon.attitude = ATT_HOSTILE;
            you.delay_queue.clear();
            // The effect is called directly, but an annoyance ends the recitation in the queue, so
            // each seed needs a fresh entry there.
            you.delay_queue.push_back({DELAY_RECITE, 3, 16, 100, true});
            seed_random(seed);
            affected += recital_effect_at(mon.pos().x, mon.pos().y, 16);
        }
        EXPECT_GT(affected, 0) << type;
        mon.behaviour = BEH_SLEEP;
        EXPECT_EQ(recital_effect_at(mon.pos().x, mon.pos().y, 16), 0);
        // The grid is cleared before the record, because the position is read from the record that
        // the next line wipes.
        mgrd(mon.pos()) = NON_MONSTER;
        mon = monsters();
    }
    EXPECT_EQ(recital_effect_at(you.pos().x + 5, you.pos().y, 60), 0) << "empty cell";

    // With no power beyond its resistance a listener is only ever annoyed,
    // and an annoyance ends the recitation.
    monsters& goblin = monster(MONS_GOBLIN, 2);
    for (int seed = 1; seed <= 40; ++seed)
    {
        goblin.enchantments.clear();
        goblin.behaviour = BEH_SEEK;
        you.delay_queue.clear();
        you.delay_queue.push_back({DELAY_RECITE, 3, 0, 100, true});
        seed_random(seed);
        const int result = recital_effect_at(goblin.pos().x, goblin.pos().y, 0);
        for (int swayed : {ENCH_CONF, ENCH_NEUTRAL, ENCH_PARALYSIS, ENCH_FEAR})
            EXPECT_FALSE(has_enchantment(goblin, swayed)) << seed;
        // The result and the queue must agree: 0 means that nothing happened and the entry is
        // still there, anything else that the annoyance removed it.
        EXPECT_EQ(delay_queue_nonempty(), result == 0) << seed;
    }
    you.delay_queue.clear();
}

TEST(RecitationSpeech, TheSpeechSourceHoldsSeveralPhrasesForEachKey)
{
    std::ifstream in(std::string(YOREL_TEST_SOURCE_DIR) + "/../dat/database/godspeak.txt");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    for (const char* key : {"zin_recite_speech_start", "zin_recite_speech_other"})
    {
        // The separator before the key and the line break after it make this match a whole key
        // line, not a longer key or a mention in a phrase.
        const size_t at = all.find(std::string("%%%%\n") + key + "\n");
        ASSERT_NE(at, std::string::npos) << key;
        // Starting 4 characters on skips the entry's own separator, which would otherwise be found
        // at once and leave the entry empty. For the last entry nothing is found, and the
        // substring runs to the end of the text.
        const size_t end = all.find("%%%%", at + 4);
        const std::string entry = all.substr(at, end - at);
        int alternatives = 0;
        // Blank lines are counted: a key followed by three phrases, each with a blank line before
        // it, gives 3.
        for (size_t blank = entry.find("\n\n"); blank != std::string::npos;
             blank = entry.find("\n\n", blank + 2))
            ++alternatives;
        EXPECT_GE(alternatives, 3) << key;
        // A start phrase is a whole sentence after "You "; the others fit
        // "You continue %s." and carry no full stop of their own.
        const bool start = std::string(key).find("start") != std::string::npos;
        std::istringstream lines(entry);
        std::string line;
        std::getline(lines, line); // %%%%
        std::getline(lines, line); // the key
        while (std::getline(lines, line))
        {
            // Blank lines must be skipped, since an empty string has no last character to look at.
            if (!line.empty())
            {
                EXPECT_EQ(line.back() == '.', start) << line;
            }
        }
    }
}
