// The tutorial's choice screen with queued keys, the introduction with and
// without Escape, the end at experience level 7 with its last hint, and the
// death advice by its rules.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/macro.h"
#include "foundation/stuff.h"
#include "help/tutorial_start_end.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "tutorial_game_fixture.h"

namespace
{
using TutorialStartEndTest = TutorialGameTest;

// The last message of the death advice before "See you next game!".
std::string death_advice_of(const std::vector<std::string>& texts)
{
    // A full set of messages has at least four entries: the condolences, the lead-in, the advice
    // and the farewell. With exactly four, the advice is at index 2. Shorter lists give an empty
    // string, so the index never goes below the start.
    return texts.size() >= 4 ? texts[texts.size() - 2] : std::string();
}
} // namespace

// ---------------------------------------------------------------------------
// The choice of a tutorial character.

TEST_F(TutorialStartEndTest, ALetterStartsItsTutorialAfresh)
{
    // Each letter must lead to one fixed kind, species and job; the kind is the number that later
    // tests hand to start_tutorial.
    const struct
    {
        int key;
        int kind;
        int species;
        int job;
    } cases[] = {
        {'a', 0, SP_MINOTAUR, JOB_BERSERKER},
        {'b', 1, SP_DEEP_ELF, JOB_CONJURER},
        {'c', 2, SP_CENTAUR, JOB_HUNTER},
    };
    for (const auto& c : cases)
    {
        // Leftovers of an earlier tutorial are cleared.
        options.tutorial = tutorial_state();
        // These values are nonzero on purpose, so the zero checks below prove a reset and not just
        // an untouched default.
        options.tutorial.melee_count = 7;
        options.tutorial.last_rest_reminder_turn = 30;
        options.random_pick = true;
        // The call returns only at the third key, so a wrong key neither picks a character nor
        // backs out. The empty queue checked at the end shows that all three were read.
        queue_keys({'z', 'Q', c.key}); // other keys are passed over
        EXPECT_TRUE(choose_tutorial());
        const tutorial_state& tut = options.tutorial;
        EXPECT_EQ(c.kind, tut.tutorial_kind);
        EXPECT_EQ(c.species, you.species);
        EXPECT_EQ(c.job, you.job);
        EXPECT_EQ(TUTORIAL_EVENTS, tut.events_left);
        for (int event = 0; event < TUTORIAL_EVENT_SLOTS; ++event)
            EXPECT_TRUE(tut.event_pending[event]) << event;
        EXPECT_EQ(0u, tut.melee_count);
        EXPECT_EQ(0u, tut.last_rest_reminder_turn);
        EXPECT_TRUE(tut.autoexplore_tip_pending && tut.find_items_tip_pending
                    && tut.travel_tip_pending);
        EXPECT_FALSE(options.random_pick);
        // The axe is the expected weapon preselection for all three kinds, the conjurer and the
        // hunter included.
        EXPECT_EQ(WPN_HAND_AXE, options.weapon);
        EXPECT_EQ(0u, vezaz_framework.queued_events());
    }
}

TEST_F(TutorialStartEndTest, TheBookPreselectionBecomesRandomUnlessFlameOrFrost)
{
    // Only 1 and 2 survive the choice. For example, 0 and 3 both turn into 4, while a 4 stays as
    // it is.
    const struct
    {
        int before, after;
    } cases[] = {{0, 4}, {1, 1}, {2, 2}, {3, 4}, {4, 4}};
    for (const auto& c : cases)
    {
        options.book = c.before;
        queue_keys({'b'});
        ASSERT_TRUE(choose_tutorial());
        EXPECT_EQ(c.after, options.book) << c.before;
    }
}

// Each of the four keys must be able to reach all three kinds. Forty picks per key make a missing
// kind very unlikely, and the fixed seed makes the outcome the same on every run.
TEST_F(TutorialStartEndTest, TheRandomKeysPickEachTutorial)
{
    seed_random(9);
    for (const int key : {'*', '+', '!', '#'})
    {
        // The set is new for each key, so one key's picks cannot cover for another's.
        std::set<int> kinds;
        for (int i = 0; i < 40; ++i)
        {
            queue_keys({key});
            ASSERT_TRUE(choose_tutorial());
            kinds.insert(options.tutorial.tutorial_kind);
        }
        EXPECT_EQ(3u, kinds.size()) << static_cast<char>(key);
    }
}

TEST_F(TutorialStartEndTest, BackingOutClearsThePreselectionAndKeepsTheState)
{
    // The keys are blank, backspace and Escape. The blank is cast to int because the braced list
    // needs a single element type for the loop to deduce.
    for (const int key : {int(' '), 8, 27})
    {
        options.tutorial = tutorial_state();
        // Preselection and character are filled in first, so the checks below can see both wiped:
        // the options go to 0 and the player to the unknown species and job.
        options.species = 'c';
        options.job = 'f';
        you.species = SP_HUMAN;
        you.job = JOB_FIGHTER;
        queue_keys({key});
        EXPECT_FALSE(choose_tutorial()) << key;
        EXPECT_EQ(0, options.species);
        EXPECT_EQ(0, options.job);
        EXPECT_EQ(SP_UNKNOWN, you.species);
        EXPECT_EQ(JOB_UNKNOWN, you.job);
        // The state was made afresh above, so a count of 0 means that backing out did not start a
        // tutorial.
        EXPECT_EQ(0, options.tutorial.events_left);
    }
}

using TutorialStartEndDeathTest = TutorialStartEndTest;

// The program really exits here, so the choice must run in a child process. The suite name ends in
// DeathTest because googletest runs such suites before the others.
TEST_F(TutorialStartEndDeathTest, QuittingFromTheChoiceEndsTheProgramInOrder)
{
    // In this style the child starts the test binary anew and runs this test from its beginning,
    // instead of continuing from a fork of the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            queue_keys({'X'});
            choose_tutorial();
        },
        testing::ExitedWithCode(0), "");
}

// ---------------------------------------------------------------------------
// The introduction.

TEST_F(TutorialStartEndTest, TheIntroductionShowsItsPagesOrStopsAtEscape)
{
    // The four numbers all differ, so a mix-up of current and maximum, or of health and magic,
    // would show in the texts below.
    you.hp = 14;
    you.hp_max = 15;
    you.mp = 3;
    you.mp_max = 4;

    // Escape after the first page: nothing of the pages that follow.
    queue_keys({ESCAPE});
    tutorial_welcome();
    // The first page leaves nothing among the hint messages, so an empty list is right even though
    // that page was shown.
    EXPECT_TRUE(hint_messages().empty());

    // Escape after the second page: its message only.
    queue_keys({' ', ESCAPE});
    tutorial_welcome();
    std::vector<std::string> texts = hint_messages();
    // The second page adds exactly three messages, for health, magic and attributes; a fourth
    // would mean that Escape had let part of the next page through.
    ASSERT_EQ(3u, texts.size());
    EXPECT_EQ(0u, texts[0].find("To the upper right, important properties of the character"));
    EXPECT_TRUE(has(texts[0], "shown as Health: 14/15 and meaning"));
    EXPECT_EQ(0u, texts[1].find("Magic: 3/4 represents your energy"));
    EXPECT_EQ("Strength, Intelligence, Dexterity below provide an all-around account of the "
              "character's attributes. Don't worry about the rest for now.",
              texts[2]);

    // All the way through.
    queue_keys({' ', ' ', ' '});
    tutorial_welcome();
    const std::string all = joined_hints();
    EXPECT_TRUE(has(all, "previous messages can be read again with Ctrl-P"));
    // The prompt with its leading blank is 9 characters long, and 31 blanks bring it to 40, so the
    // Escape text starts 40 characters after the prompt does.
    EXPECT_TRUE(has(all, " --more--" + std::string(31, ' ') + "Press Escape to skip the basics."));
    EXPECT_TRUE(has(all, "movement is also possible with hjklyubn."));
    EXPECT_TRUE(has(all, "A basic command list can be found under ??"));
    EXPECT_EQ(0u, vezaz_framework.queued_events());
}

// ---------------------------------------------------------------------------
// The end of the tutorial.

TEST_F(TutorialStartEndTest, TheLastHintIsTheFirstTipStillPending)
{
    // The rows fix the order of preference: auto-explore before travel, and travel before the item
    // search. In the second row travel and item search are both pending, and travel wins.
    const struct
    {
        bool autoexplore, travel, find_items;
        const char* start;
    } cases[] = {
        {true, true, true, "Walking around and exploring levels gets easier by using auto-explore"},
        {false, true, true, "There is a convenient way for travelling between far away"},
        {false, false, true, "You can search among all items existing in the dungeon"},
    };
    for (const auto& c : cases)
    {
        // Finishing clears the event count and all the flags, so every case needs a tutorial
        // started anew.
        start_tutorial(0);
        // The tips are set after the start so that the case's values replace whatever the start
        // put there.
        options.tutorial.autoexplore_tip_pending = c.autoexplore;
        options.tutorial.travel_tip_pending = c.travel;
        options.tutorial.find_items_tip_pending = c.find_items;
        tutorial_completed();
        const std::vector<std::string> texts = hint_messages();
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ(0u, texts[0].find("Congrats! You survived until the end of this tutorial"));
        EXPECT_EQ(0u, texts[1].find(c.start)) << texts[1];
        EXPECT_EQ(0, options.tutorial.events_left);
        for (int event = 0; event < TUTORIAL_EVENT_SLOTS; ++event)
            EXPECT_FALSE(options.tutorial.event_pending[event]) << event;
    }
}

TEST_F(TutorialStartEndTest, WithNoTipLeftTheLastHintIsOneOfFour)
{
    const char* const starts[] = {
        "The game keeps an automated logbook", "Yorel has a macro function built in",
        "The interface can be greatly customised", "Stuck, or curious how others play?"};
    // The hint is drawn at random, so the test repeats the ending and collects which of the four
    // came up. The seed keeps the sequence of draws the same from run to run.
    seed_random(4);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i)
    {
        start_tutorial(0);
        options.tutorial.autoexplore_tip_pending = false;
        options.tutorial.travel_tip_pending = false;
        options.tutorial.find_items_tip_pending = false;
        tutorial_completed();
        const std::vector<std::string> texts = hint_messages();
        ASSERT_EQ(2u, texts.size());
        // Stays -1 if the text matches none of the four openings, which stops the test with the
        // unknown text shown.
        int found = -1;
        for (int s = 0; s < 4; ++s)
            if (texts[1].find(starts[s]) == 0)
                found = s;
        ASSERT_GE(found, 0) << texts[1];
        seen.insert(found);
        // Without a chat setting the read-me's contact section is named.
        if (found == 3)
        {
            EXPECT_TRUE(has(texts[1], "contact section of the read-me file (README.txt)"));
        }
    }
    EXPECT_EQ(4u, seen.size());

    // With one, the channel and its host, escaped inside the mark-up.
    options.tutorial_chat_channel = "#yorel<b>";
    options.tutorial_chat_host = "chat.example.net";
    for (int i = 0; i < 60; ++i)
    {
        start_tutorial(0);
        options.tutorial.autoexplore_tip_pending = false;
        options.tutorial.travel_tip_pending = false;
        options.tutorial.find_items_tip_pending = false;
        tutorial_completed();
        const std::vector<std::string> texts = hint_messages();
        ASSERT_EQ(2u, texts.size());
        // The other three hints are passed over. The test ends with the first chat hint it meets,
        // and the failure after the loop is reached only if 60 endings bring none.
        if (texts[1].find(starts[3]) == 0)
        {
            EXPECT_TRUE(has(texts[1], "the chat channel #yorel<b> on chat.example.net"))
                << texts[1];
            return;
        }
    }
    ADD_FAILURE() << "the chat hint never came";
}

// ---------------------------------------------------------------------------
// The advice after a death.

TEST_F(TutorialStartEndTest, TheDeathAdviceFollowsItsRules)
{
    // The rows come in pairs of advice given and advice withheld. With ten melee fights, 3
    // berserks still earn the reminder and 4 do not; likewise 4 shots earn it and 5 do not. The
    // conjurer's pair lies further apart: 3 spells against 10 fights, then 10 spells against 3.
    const struct
    {
        int kind;
        god_type god;
        uint32_t spells, throws, berserks, melee;
        int hunger;
        const char* advice; // the start; nullptr: one of the general ones
    } cases[] = {
        {1, GOD_NO_GOD, 3, 0, 0, 10, HUNGER_SATIATED, "As a Conjurer your main weapon"},
        {1, GOD_NO_GOD, 10, 0, 0, 3, HUNGER_SATIATED, nullptr},
        {0, GOD_VEZU, 0, 0, 3, 10, HUNGER_SATIATED, "Don't forget to go berserk"},
        {0, GOD_VEZU, 0, 0, 4, 10, HUNGER_SATIATED, nullptr},
        {2, GOD_NO_GOD, 0, 4, 0, 10, HUNGER_SATIATED, "Your bow and arrows are extremely"},
        {2, GOD_NO_GOD, 0, 5, 0, 10, HUNGER_SATIATED, nullptr},
    };
    for (const auto& c : cases)
    {
        start_tutorial(c.kind);
        // A reference, not a copy, so the checks at the end of the loop see what tutorial_death
        // leaves in the options.
        tutorial_state& tut = options.tutorial;
        // God, counts and hunger are set after the start, which would otherwise be free to replace
        // them.
        you.religion = c.god;
        tut.spell_count = c.spells;
        tut.throw_count = c.throws;
        tut.berserk_count = c.berserks;
        tut.melee_count = c.melee;
        you.hunger_state = c.hunger;
        tutorial_death();
        const std::vector<std::string> texts = hint_messages();
        // Guards the fixed indexes below and makes sure that death_advice_of returns a real
        // message.
        ASSERT_GE(texts.size(), 4u);
        EXPECT_EQ(0u, texts[0].find("Condolences! Your character's premature death"));
        EXPECT_EQ("Perhaps the following advice can improve your playing style:", texts[1]);
        EXPECT_EQ("See you next game!", texts.back());
        const std::string advice = death_advice_of(texts);
        if (c.advice)
        {
            EXPECT_EQ(0u, advice.find(c.advice)) << advice;
        }
        else
        {
            // The general advice is picked at random, so no text can be expected; it is enough
            // that none of the three character-specific openings appears.
            EXPECT_NE(0u, advice.find("As a Conjurer")) << advice;
            EXPECT_NE(0u, advice.find("Don't forget to go berserk")) << advice;
            EXPECT_NE(0u, advice.find("Your bow and arrows")) << advice;
        }
        // Death ends the tutorial just as completing it does: no events are left, and the low
        // health hint is cleared.
        EXPECT_EQ(0, tut.events_left);
        EXPECT_FALSE(tut.event_pending[TEV_LOW_HP]);
    }

    // Hungry, Vezu's worshipper is reminded to keep food; exhausted, he is
    // not told to rage at all.
    start_tutorial(0);
    you.religion = GOD_VEZU;
    you.hunger_state = HUNGER_HUNGRY;
    tutorial_death();
    EXPECT_TRUE(has(death_advice_of(hint_messages()),
                    " Berserking is impossible while hungry or worse, so make sure"));
    start_tutorial(0);
    // Hunger goes back to satiated so that the hungry case above does not carry over into the one
    // for exhaustion.
    you.hunger_state = HUNGER_SATIATED;
    you.duration[DUR_EXHAUSTED] = 5;
    tutorial_death();
    EXPECT_NE(0u, death_advice_of(hint_messages()).find("Don't forget to go berserk"));
    // The duration belongs to the shared player object and is cleared again so that it does not
    // outlast this check.
    you.duration[DUR_EXHAUSTED] = 0;
}

// The corridor advice is one of several random ones and is open only with enough monsters in view,
// so it is counted over many deaths: first with no monster placed, then with two goblins.
TEST_F(TutorialStartEndTest, TheCorridorAdviceNeedsTwoThreatsInView)
{
    const std::string corridor = "Never fight more than one monster";
    // Both counts are zeroed on entry, so the second call does not add to the first. Each death
    // adds 1 to a count when the advice begins with that phrase, and 0 otherwise.
    const auto advice_counts = [&](int& corridor_advice, int& ranged_advice)
    {
        corridor_advice = ranged_advice = 0;
        for (int i = 0; i < 120; ++i)
        {
            start_tutorial(0);
            options.tutorial.melee_count = 10; // fought in melee only
            tutorial_death();
            const std::string advice = death_advice_of(hint_messages());
            corridor_advice += advice.find(corridor) == 0;
            ranged_advice += advice.find("Always consider using projectiles") == 0;
        }
    };
    seed_random(21);
    int corridor_advice = 0, ranged_advice = 0;
    advice_counts(corridor_advice, ranged_advice);
    EXPECT_EQ(0, corridor_advice);
    // The projectile advice must turn up in the same 120 deaths. Without this, a count of 0 for
    // the corridor could just mean that the general advice was never reached.
    EXPECT_GT(ranged_advice, 0);

    put_monster(MONS_GOBLIN, coord_def(42, 35));
    put_monster(MONS_GOBLIN, coord_def(38, 35));
    advice_counts(corridor_advice, ranged_advice);
    // A count above 0 is all that can be asked, since the other advice stays in the draw.
    EXPECT_GT(corridor_advice, 0);
}
