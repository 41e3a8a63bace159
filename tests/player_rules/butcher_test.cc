// The butcher command: its refusals, the tool it finds or switches to, the
// per-corpse question, offerings while praying, bottling, the queued
// actions and the equipment given back afterwards, and the pack hint.
#include <algorithm>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "food_fixture.h"
#include "foundation/message.h"
#include "player/mutation.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "player_rules/butcher.h"
#include "religion/religion.h"

// Runs the butcher command against a prepared floor, pack and set of worn items and checks what it
// leaves behind. A test places corpses and tools, types its answers ahead of the call, then reads
// the return value, the delay queue, the prompts and the messages. The command does the first
// turn's work itself and queues the rest. Reading messages() also empties the log, which the exact
// comparisons depend on when one test makes several calls.
class ButcherTest : public FoodTest
{
protected:
    // Both options are saved before they are changed, since options outlives a single test. With
    // these settings a lone corpse and a known blade go through without a question.
    void SetUp() override
    {
        FoodTest::SetUp();
        saved_easy = options.easy_butcher;
        saved_confirm = options.always_confirm_butcher;
        options.easy_butcher = true;
        options.always_confirm_butcher = false;
        corpse_type = type_with(CHUNK_CLEAN);
    }
    void TearDown() override
    {
        options.easy_butcher = saved_easy;
        options.always_confirm_butcher = saved_confirm;
        FoodTest::TearDown();
    }

    // Takes the item by value, so the caller's copy keeps its flags. A blade without these bits
    // makes the command ask what to use, as UnknownKnivesAreAskedAbout shows.
    static item_record known(item_record item)
    {
        item.flags |= ISFLAG_IDENT_MASK;
        return item;
    }
    // The queue as "type:duration" words.
    static std::string queue()
    {
        std::string all;
        for (const delay_queue_entry& e : you.delay_queue)
            all += (all.empty() ? "" : " ") + std::string(delay_name(e.type)) + ":"
                   + std::to_string(e.duration);
        return all;
    }

    bool saved_easy = false;
    bool saved_confirm = false;
    int corpse_type = 0;
};

TEST_F(ButcherTest, OneCorpseAndAKnifeNeedNoQuestion)
{
    wield(known(make_item(OBJ_WEAPONS, WPN_DAGGER)));
    const int index = drop_here(corpse_of(corpse_type, 180));
    EXPECT_TRUE(butcher_corpses(-1));
    EXPECT_TRUE(you.turn_is_over);
    ASSERT_EQ(you.delay_queue.size(), 1u);
    EXPECT_EQ(you.delay_queue[0].type, DELAY_BUTCHER);
    // Carving takes 4 turns here: one is done by the call and 3 remain in the queue. The finished
    // turn is recorded on the corpse in plus2, so a later call can pick up where this one stopped.
    EXPECT_EQ(you.delay_queue[0].duration, 3); // the command's own turn counts
    EXPECT_EQ(you.delay_queue[0].parm1, index);
    EXPECT_EQ(you.delay_queue[0].parm2, 180);
    EXPECT_EQ(mitm[index].plus2, 1);
    EXPECT_EQ(messages(), "");
}

// The stages share one floor and one player, so order matters: the apple stays down, the vampire
// stays a vampire, and a corpse appears only for the pack search at the end.
TEST_F(ButcherTest, RefusalsTakeNoTime)
{
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_EQ(messages(), "plain:There isn't anything here!\n");

    drop_here(make_item(OBJ_FOOD, FOOD_APPLE));
    wield(known(make_item(OBJ_WEAPONS, WPN_DAGGER)));
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_EQ(messages(), "plain:There isn't anything to butcher here.\n");
    make_vampire(6);
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_EQ(messages(), "plain:There isn't anything to bottle or butcher here.\n");

    // No tool and the option off; then rage.
    empty_player_pack();
    options.easy_butcher = false;
    // The floor still holds nothing but the apple, yet the complaint is about the tool: with no
    // blade in hand the tool check comes before the search for corpses.
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_EQ(messages(), "plain:Maybe you should try using a sharper implement.\n");
    options.easy_butcher = true;
    you.duration[DUR_BERSERKER] = 5;
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_EQ(messages(), "plain:You are too berserk to search for a butchering tool!\n");
    you.duration[DUR_BERSERKER] = 0;

    // Nothing in the pack could cut.
    drop_here(corpse_of(corpse_type));
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_EQ(messages(), "plain:You don't carry any weapon you could use for butchering.\n");
    options.tutorial.events_left = 3;
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_NE(messages().find("tutorial:You should pick up the first knife"), std::string::npos);
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_TRUE(you.delay_queue.empty());
}

TEST_F(ButcherTest, AllAtTheFirstQuestionTakesEveryCorpse)
{
    wield(known(make_item(OBJ_WEAPONS, WPN_DAGGER)));
    // Two corpses bring up the question even with always_confirm_butcher off.
    drop_here(corpse_of(corpse_type));
    drop_here(corpse_of(corpse_type));
    // One key is typed for two corpses, so the second must be taken without asking; the equal find
    // and rfind positions below confirm a single prompt.
    type("a");
    EXPECT_TRUE(butcher_corpses(-1));
    // The first corpse has had the command's own turn, 4 - 1 = 3; the second is untouched and
    // keeps its full 4.
    EXPECT_EQ(queue(), "butcher:3 butcher:4");
    const std::string said = prompts();
    const size_t asked = said.find("Butcher ");
    ASSERT_NE(asked, std::string::npos) << said;
    EXPECT_NE(said.find("? (yc/n/a/q/?)"), std::string::npos) << said;
    EXPECT_EQ(said.find("(yc/n/a/q/?)"), said.rfind("(yc/n/a/q/?)")) << said; // once
    messages();
}

TEST_F(ButcherTest, AnswersDecideCorpseByCorpse)
{
    wield(known(make_item(OBJ_WEAPONS, WPN_DAGGER)));
    drop_here(corpse_of(corpse_type));
    drop_here(corpse_of(corpse_type));
    drop_here(corpse_of(corpse_type));
    // Skip, take, skip: the last one looked at was not taken.
    type("nyx");
    EXPECT_TRUE(butcher_corpses(-1));
    EXPECT_EQ(queue(), "butcher:3");
    EXPECT_NE(messages().find("plain:There isn't anything else to butcher here."),
              std::string::npos);

    // Quitting stops at once.
    you.delay_queue.clear();
    type("q");
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_TRUE(you.delay_queue.empty());
    EXPECT_NE(window().find("Okay, then."), std::string::npos) << window();
    messages();
}

TEST_F(ButcherTest, AVampireBottlesUnlessToldToButcher)
{
    make_vampire(6);
    wield(known(make_item(OBJ_WEAPONS, WPN_DAGGER)));
    drop_here(corpse_of(corpse_type));
    drop_here(corpse_of(corpse_type));
    options.always_confirm_butcher = true;
    type("yy");
    EXPECT_TRUE(butcher_corpses(-1));
    EXPECT_EQ(queue(), "bottle_blood:3 bottle_blood:4");
    EXPECT_NE(prompts().find("Bottle "), std::string::npos);

    // 'b' butchers this one and every later one.
    you.delay_queue.clear();
    // After b the next corpse is still asked about, and its y now means butcher. The first corpse
    // keeps its turn from the bottling round and gains another, 4 - 2 = 2, so progress survives a
    // change in the kind of work.
    type("by");
    EXPECT_TRUE(butcher_corpses(-1));
    // The first corpse has two turns done, the second none.
    EXPECT_EQ(queue(), "butcher:2 butcher:4");
    messages();
}

TEST_F(ButcherTest, PrayingOffersFreshCorpsesAndRefusesRottenOnes)
{
    wield(known(make_item(OBJ_WEAPONS, WPN_DAGGER)));
    you.religion = GOD_MAKHLEB;
    you.duration[DUR_PRAYER] = 10;
    // Something already under way keeps the new actions queued behind it.
    queue_delay(DELAY_UNINTERRUPTIBLE, 5);
    const int fresh = drop_here(corpse_of(corpse_type));
    EXPECT_TRUE(butcher_corpses(-1));
    ASSERT_EQ(you.delay_queue.size(), 2u);
    EXPECT_EQ(you.delay_queue[1].type, DELAY_OFFER_CORPSE);
    // An offering needs no carving: the duration is 0 and plus2 stays 0, where butchering would
    // have set it to 1.
    EXPECT_EQ(you.delay_queue[1].duration, 0);
    EXPECT_EQ(you.delay_queue[1].parm1, fresh);
    EXPECT_EQ(mitm[fresh].plus2, 0);

    // A rotten corpse is no offering: the god complains and it is butchered.
    you.delay_queue.resize(1);
    // Freshness is read from special, so lowering it to 50 turns the same corpse rotten without
    // dropping a new one.
    mitm[fresh].special = 50;
    EXPECT_TRUE(butcher_corpses(-1));
    ASSERT_EQ(you.delay_queue.size(), 2u);
    EXPECT_EQ(you.delay_queue[1].type, DELAY_BUTCHER);
    const std::string said = messages();
    EXPECT_TRUE(said.find("mouldy sacrifice!") != std::string::npos
                || said.find("demands fresh blood!") != std::string::npos)
        << said;
}

TEST_F(ButcherTest, ClawsUnderGlovesTakeThemOffAndPutThemBack)
{
    you.mutations[MUT_CLAWS] = 1;
    // The club cannot cut and the gloves cover the claws, so both must go. Slots 0 and 1 are fixed
    // here because the queued actions name them in parm1 later.
    wield(known(make_item(OBJ_WEAPONS, WPN_CLUB)), 0);
    wear(EQ_GLOVES, known(make_item(OBJ_ARMOUR, ARM_GLOVES)), 1);
    drop_here(corpse_of(corpse_type));
    EXPECT_TRUE(butcher_corpses(-1));
    EXPECT_EQ(you.equip[EQ_GLOVES], -1);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_EQ(queue(), "butcher:3 weapon_swap:1 armour_on:1");
    ASSERT_EQ(you.delay_queue.size(), 3u);
    EXPECT_EQ(you.delay_queue[1].parm1, 0);
    EXPECT_EQ(you.delay_queue[2].parm1, 1);

    // The limit of 10 rounds keeps a queue that never drains from hanging the test; the queued 3 +
    // 1 + 1 turns fit well inside it.
    for (int turn = 0; turn < 10 && !you.delay_queue.empty(); ++turn)
    {
        // The swap back lowers time_taken, so each round starts again from 10.
        you.time_taken = 10;
        run_delay_turn();
    }
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(you.equip[EQ_GLOVES], 1);
    EXPECT_NE(messages().find("plain:Switching back to "), std::string::npos);
}

TEST_F(ButcherTest, GlovesGoBackOnWhenTheHandsCannotBeEmptied)
{
    you.mutations[MUT_CLAWS] = 1;
    item_record club = known(make_item(OBJ_WEAPONS, WPN_CLUB));
    club.flags |= ISFLAG_CURSED;
    wield(club, 0);
    wear(EQ_GLOVES, known(make_item(OBJ_ARMOUR, ARM_GLOVES)), 1);
    drop_here(corpse_of(corpse_type));
    // Here false does not mean an empty queue. The gloves were already off when the cursed club
    // refused to leave the hand, so no carving is queued but putting them back is.
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_EQ(you.equip[EQ_GLOVES], -1);
    EXPECT_EQ(queue(), "armour_on:1");
    EXPECT_EQ(you.delay_queue.at(0).parm1, 1);
    messages();
}

TEST_F(ButcherTest, UnknownKnivesAreAskedAbout)
{
    carry(2, make_item(OBJ_WEAPONS, WPN_DAGGER)); // not identified
    drop_here(corpse_of(corpse_type));
    options.auto_list = false; // the question, not the list first
    type("c");
    EXPECT_TRUE(butcher_corpses(-1));
    EXPECT_EQ(you.equip[EQ_WEAPON], 2);
    EXPECT_EQ(queue(), "butcher:3 weapon_swap:1");
    // Nothing was wielded before, so the swap back carries -1, the value
    // restore_weapon_after_butchering takes for bare hands.
    EXPECT_EQ(you.delay_queue.at(1).parm1, -1);
    const std::string asked_for = prompts();
    EXPECT_NE(asked_for.find("What would you like to use? (- for none)?"), std::string::npos)
        << asked_for;
    const std::string said = messages();
    EXPECT_NE(said.find("plain:Switching to a butchering implement."), std::string::npos) << said;

    // Cancelling says "Okay, then." once.
    you.delay_queue.clear();
    empty_player_pack();
    carry(2, make_item(OBJ_WEAPONS, WPN_DAGGER));
    type("\x1b");
    mesclr(true);
    EXPECT_FALSE(butcher_corpses(-1));
    const std::string cancelled = window();
    messages();
    const size_t first = cancelled.find("Okay, then.");
    // Must stop here on failure: with npos, first + 1 wraps to 0 and the next search would start
    // from the beginning.
    ASSERT_NE(first, std::string::npos) << cancelled;
    EXPECT_EQ(cancelled.find("Okay, then.", first + 1), std::string::npos) << cancelled;
    EXPECT_TRUE(you.delay_queue.empty());

    // '-' without claws is no answer.
    type("-");
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_NE(messages().find("You can't butcher without a weapon!"), std::string::npos);
}

TEST_F(ButcherTest, ThePackHintCountsWhatCouldBeCut)
{
    EXPECT_FALSE(butchering_pack_hint(true));
    carry(0, corpse_of(corpse_type));
    // The argument picks the wording: true suggests the pack's corpses as well, false says they
    // would have to be dropped first.
    EXPECT_TRUE(butchering_pack_hint(true));
    EXPECT_EQ(messages(), "plain:You might want to also butcher the corpse in your pack.\n");
    carry(1, corpse_of(corpse_type));
    carry(2, corpse_of(corpse_type, 50)); // rotten: not counted
    EXPECT_TRUE(butchering_pack_hint(false));
    EXPECT_EQ(messages(), "plain:If you dropped the corpses in your pack you could butcher them.\n");
    make_vampire(7);
    EXPECT_TRUE(butchering_pack_hint(true));
    EXPECT_EQ(messages(), "plain:You might want to also bottle the corpses in your pack.\n");

    // The hint stands in for the empty floor's message.
    EXPECT_FALSE(butcher_corpses(-1));
    EXPECT_EQ(messages(), "plain:If you dropped the corpses in your pack you could bottle them.\n");
}

// Wielding a weapon again brings time_taken from 10 down to 5, going back to bare hands brings it
// to 3. The call changes the value in place, so it is set to 10 before each case.
TEST_F(ButcherTest, TheSwapBackWieldsAgainAndCostsLess)
{
    carry(0, known(make_item(OBJ_WEAPONS, WPN_CLUB)));
    you.time_taken = 10;
    restore_weapon_after_butchering(0);
    EXPECT_EQ(you.equip[EQ_WEAPON], 0);
    EXPECT_EQ(you.time_taken, 5);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(messages().substr(0, 25), "plain:Switching back to a");

    you.time_taken = 10;
    restore_weapon_after_butchering(-1);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_EQ(you.time_taken, 3);
    EXPECT_EQ(messages(), "plain:You switch back to your bare hands.\n");

    // Nothing to do: bare hands already, an empty slot.
    you.time_taken = 10;
    restore_weapon_after_butchering(-1);
    restore_weapon_after_butchering(7);
    EXPECT_EQ(you.time_taken, 10);
    EXPECT_EQ(messages(), "");
}

// The corpse question names the corpse as the player inscribed it, in the
// pickup-coloured form of the living and the plain form of the undead: the
// line is mark-up, and the name goes in escaped.
TEST_F(ButcherTest, TheCorpseQuestionShowsAnInscriptionAsTyped)
{
    // The prompt may be wrapped over several lines, so spaces and line breaks are removed from
    // both sides before comparing; where the text was broken then makes no difference.
    const auto squeezed = [](std::string text)
    {
        text.erase(
            std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
            text.end());
        return text;
    };
    wield(known(make_item(OBJ_WEAPONS, WPN_DAGGER)));
    // Living rounds come first because make_vampire is not undone inside the loop. The
    // inscriptions try a closing tag, a lone <, a $ and a name long enough to wrap.
    for (const bool undead : {false, true})
        for (const std::string& inscription : {std::string("Bo</w>x<3"), std::string("a<3"),
                                               std::string("$x"), std::string(200, 'q')})
        {
            SCOPED_TRACE(std::string(undead ? "undead " : "living ") + inscription);
            if (undead)
                make_vampire(6);
            // The top corpse, the one asked about first, is inscribed.
            drop_here(corpse_of(corpse_type));
            item_record corpse = corpse_of(corpse_type);
            corpse.inscription = inscription;
            drop_here(corpse);
            options.always_confirm_butcher = true;
            // A long question takes four lines of an empty window.
            mesclr(true);
            type("q");
            butcher_corpses(-1);
            const std::string asked = prompts();
            // The closing brace directly before the question mark proves that the inscription
            // arrived whole, not cut short.
            EXPECT_NE(squeezed(asked).find(squeezed("{" + inscription + "}? (yc/n/a/q/?)")),
                      std::string::npos)
                << asked;
            messages();
            you.delay_queue.clear();
            // Each round must begin with just its own two corpses. Clearing the items is not
            // enough, since the cell's igrd entry would still lead to one of them, so that is set
            // to NON_ITEM last.
            for (int i = 0; i < MAX_ITEMS; ++i)
                if (mitm[i].pos == you.pos())
                    mitm[i].clear();
            igrd(you.pos()) = NON_ITEM;
        }
}
