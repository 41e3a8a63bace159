// The use-ability command and the activation frame driven with queued keys:
// a breath at a monster with its timer, a mutation's teleport, an item's
// levitation, the end of a form, the refusals that cost nothing, a failed
// roll that costs the turn, and the menu with its describe mode.
#include "magic/abl-show-activate.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/state.h"
#include "frontend/libgui.h"
#include "items/itemprop.h"
#include "magic/abl-show.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "religion/religion.h"
#include "spell_fixture.h"
#include "test_items.h"
#include "text_db_fixture.h"

namespace
{
// Drives the ability code through the global player record and queued keys. Tests change that
// record freely, so a test that runs several cases goes back to fresh() between them rather than
// relying on what the last case left.
class ActivateTest : public SpellTargetTest
{
protected:
    void SetUp() override
    {
        SpellTargetTest::SetUp();
        // The generator is saved before it is seeded, so TearDown can hand back the state that was
        // there before this test; seeding first would save the test's own state.
        save_rng_state();
        seed_random(1471);
        fresh();
    }
    // A Human of level 10 with no talent, well fed, magic and hit points to
    // spare.
    void fresh()
    {
        empty_player_pack();
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        you.ability_slots.init(ABIL_NON_ABILITY);
        you.mutations.init(0);
        you.skills.init(0);
        you.skill_points.init(0);
        you.religion = GOD_NO_GOD;
        you.hp = you.hp_max = 50;
        you.duration.init(0);
        you.is_undead = US_LIVING;
        you.species = SP_HUMAN;
        you.hunger_state = HUNGER_SATIATED;
        you.nutrition = 5000;
        you.experience_level = 10;
        you.stat_str = you.stat_int = you.stat_dex = 10;
        you.stat_str_max = you.stat_int_max = you.stat_dex_max = 10;
        you.turn_is_over = false;
        you.mp_gain_offset = HP_MP_OFFSET_BIAS + 40; // a maximum above 20
        // Comes after the offset, so that the new maximum reflects it, and before the magic is
        // set, because the 20 points have to fit under that maximum.
        recompute_max_mp();
        you.mp = 20;
        // The result is dropped on purpose: taking the text here keeps messages from set-up or an
        // earlier case out of the next check.
        seen();
    }
    // Undoes what tests do to the global player, then puts the generator back, and leaves the base
    // class for last, the reverse of the order in SetUp.
    void TearDown() override
    {
        empty_player_pack();
        you.ability_slots.init(ABIL_NON_ABILITY);
        you.mutations.init(0);
        you.duration.init(0);
        you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
        restore_rng_state();
        SpellTargetTest::TearDown();
    }

    // A snapshot of what an ability can charge. Taking one before and one after and finding them
    // equal shows that a refusal was free. Breath timers are not part of it, so tests that care
    // about them check the duration separately.
    struct costs
    {
        int mp, hp, nutrition;
        bool turn;
        bool operator==(const costs& o) const
        {
            return mp == o.mp && hp == o.hp && nutrition == o.nutrition && turn == o.turn;
        }
    };
    // The values are matched to the fields by position, so this order must follow the declaration
    // in costs.
    static costs now() { return {you.mp, you.hp, you.nutrition, you.turn_is_over}; }

    // Builds a talent by hand and so skips the player's own list: a case can activate an ability
    // that this Human would not be offered. A fail of 0 is the default; a test that wants a
    // failure passes 100.
    static talent only(int ability, int fail = 0)
    {
        talent t;
        t.which = ability;
        t.fail = fail;
        return t;
    }
};
} // namespace

// Runs two breaths in a row on one player, so the timer started by the first is still running when
// the second species takes over.
TEST_F(ActivateTest, ABreathHitsTheMonsterSetsTheTimerAndIsPaidOnce)
{
    you.species = SP_RED_DRACONIAN;
    you.experience_level = 27; // failure rate 1
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    // Raised well above a goblin's usual hit points so that it is still there after the fire, when
    // the acid is measured against what is left.
    goblin.hp = goblin.max_hp = 200;
    // Needed after the goblin is placed and before the aim, so that the player's view takes it in.
    update_player_los();

    // The letter f picks the breath, three steps of l carry the cursor from the player to the
    // goblin three squares east, and return fires.
    keys("flll\r");
    EXPECT_TRUE(use_ability_command());
    std::string said = seen();
    EXPECT_TRUE(has(said, "Use which ability? (? or * to list) ")) << said;
    EXPECT_TRUE(has(said, "You breathe fire!")) << said;
    EXPECT_LT(goblin.hp, 200) << said;
    EXPECT_GE(you.duration[DUR_BREATH_WEAPON], 3);
    EXPECT_LE(you.duration[DUR_BREATH_WEAPON], 7);
    // Food: 125 plus up to 124 more.
    EXPECT_LE(you.nutrition, 5000 - 125);
    // With 125 to 249 food paid, 5000 drops to between 4751 and 4875, so this bound is strict
    // while the one above admits equality.
    EXPECT_GT(you.nutrition, 5000 - 250);
    EXPECT_TRUE(you.turn_is_over);
    // An empty buffer shows that the prompts took exactly the keys typed; a leftover key would be
    // read by the next command.
    EXPECT_EQ(key_buffer_size(), 0);

    // While the timer runs the breath is refused at no cost.
    you.turn_is_over = false;
    // Taken after the turn flag is cleared and after the first breath was paid for, so just the
    // refused attempt is compared.
    const costs before = now();
    // No aiming keys follow, because the timer is checked before a target is asked for.
    keys("f");
    EXPECT_FALSE(use_ability_command());
    said = seen();
    EXPECT_TRUE(has(said, "You can't do that yet.")) << said;
    EXPECT_TRUE(now() == before);

    // Acid is spat whatever the timer says, and leaves it alone.
    you.species = SP_YELLOW_DRACONIAN;
    // Still the timer from the fire breath: changing species does not touch it, which is what lets
    // the acid be tried while it runs.
    const int timer = you.duration[DUR_BREATH_WEAPON];
    const int goblin_hp = goblin.hp;
    // The acid answers to g, since f went to the fire breath earlier in this test and the slots
    // are not cleared in between.
    keys("glll\r");
    EXPECT_TRUE(use_ability_command());
    said = seen();
    EXPECT_TRUE(has(said, "You spit acid.")) << said;
    EXPECT_LT(goblin.hp, goblin_hp) << said;
    EXPECT_EQ(you.duration[DUR_BREATH_WEAPON], timer);
}

// The halving shows in the range: the 3 to 7 turns allowed for fire at this level become 1 to 3
// when halved and rounded down.
TEST_F(ActivateTest, SteamBreathHalvesItsTimerAndACancelledAimCostsNothing)
{
    you.species = SP_PALE_DRACONIAN;
    you.experience_level = 27;
    // Written through the returned reference, so it changes the monster on the level; 300 points
    // are meant to last through the six breaths below.
    put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0)).hp = 300;
    update_player_los();

    const costs before = now();
    // Escape is typed at the aim, after the ability was chosen, so this covers backing out at the
    // later of the two prompts.
    keys("f\x1b");
    EXPECT_FALSE(use_ability_command());
    EXPECT_TRUE(has(seen(), "Okay, then."));
    EXPECT_TRUE(now() == before);
    // Checked on its own because the costs snapshot does not hold the timer.
    EXPECT_EQ(you.duration[DUR_BREATH_WEAPON], 0);

    // The length of the timer is random, so several breaths are tried and each has to fall within
    // the range.
    for (int i = 0; i < 6; ++i)
    {
        // Without this the second pass would be refused, as the timer from the first would still
        // be running.
        you.duration[DUR_BREATH_WEAPON] = 0;
        keys("fll\r");
        // An assertion that stops the test, since the range checks below mean nothing if no breath
        // was let out.
        ASSERT_TRUE(use_ability_command()) << seen();
        EXPECT_GE(you.duration[DUR_BREATH_WEAPON], 1);
        EXPECT_LE(you.duration[DUR_BREATH_WEAPON], 3);
    }
    seen();
}

// The friendly goblin stands two squares east, in the line of fire to the hostile one at four,
// which is what makes the game ask before the poison is spat.
TEST_F(ActivateTest, DecliningTheTracerForSpitPoisonChargesNothing)
{
    you.species = SP_NAGA;
    you.experience_level = 27;
    put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    put_filled(MONS_GOBLIN, you.pos() + coord_def(4, 0));
    update_player_los();

    const costs before = now();
    // Four steps east reach the far goblin, return fires, and n declines the question about the
    // friend in the way.
    keys("fllll\rn");
    EXPECT_FALSE(use_ability_command());
    seen();
    EXPECT_TRUE(now() == before);
    EXPECT_EQ(you.duration[DUR_BREATH_WEAPON], 0);
}

// Each row starts from a healthy player, spoils one thing and names the message that must come
// out, so a refusal for the wrong reason fails too.
TEST_F(ActivateTest, RefusalsSayWhyAndCostNothing)
{
    const struct
    {
        const char* what;
        int ability;
        // A plain function pointer, so the lambdas in the table can capture nothing; they work on
        // the global player instead.
        void (*state)();
        const char* message;
    } cases[] = {
        {"one hit point short", ABIL_THROW_FLAME, [] { you.hp = 1; },
         "You haven't enough vitality at the moment."},
        {"no magic", ABIL_BLINK, [] { you.mp = 0; }, "You haven't enough magic at the moment."},
        {"starving", ABIL_BLINK, [] { you.hunger_state = HUNGER_STARVING; }, "You're too hungry."},
        {"too little food for the cost", ABIL_BREATHE_STEAM, [] { you.nutrition = 300; },
         "You're too hungry."},
        {"a weak bat", ABIL_BAT_FORM, [] { you.stat_str = 5; },
         "You lack the strength for this transformation."},
        {"undead torment", ABIL_TORMENT, [] { you.is_undead = US_FULLY_UNDEAD; },
         "The unliving cannot use this ability."},
        {"nothing to restore", ABIL_SELF_RESTORATION, [] {},
         "You don't need to restore your stats!"},
        {"exhausted wings", ABIL_FLY_II, [] { you.duration[DUR_EXHAUSTED] = 5; },
         "You're too exhausted to fly."},
        {"hungry invisibility", ABIL_EVOKE_INVISIBILITY, [] { you.hunger_state = HUNGER_HUNGRY; },
         "You're too hungry to turn invisible."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fresh();
        c.state();
        // Taken after the state is applied: the lowered hit points, magic or food belong to the
        // case and must not look like a charge.
        const costs before = now();
        // Activated directly, without the ability prompt, so the row does not depend on the player
        // having the talent.
        EXPECT_FALSE(activate_ability(only(c.ability)));
        const std::string said = seen();
        EXPECT_TRUE(has(said, c.message)) << said;
        EXPECT_TRUE(now() == before);
    }

    // The last row left the player hungry, which could cause a refusal of its own in the check
    // that follows.
    fresh();
    // One nutrition point more and the steam goes ahead (to the aim, here
    // cancelled).
    you.nutrition = 301;
    // One escape is enough: at 300 nutrition the steam was refused before any aim, and at 301 it
    // gets as far as the aiming prompt, whose cancel message is the proof.
    keys("\x1b");
    EXPECT_FALSE(activate_ability(only(ABIL_BREATHE_STEAM)));
    EXPECT_TRUE(has(seen(), "Okay, then."));
}

TEST_F(ActivateTest, AFailedRollCostsTheTurnOnly)
{
    const costs before = now();
    // A failure rate of 100 makes the outcome certain whatever the roll. The call returns false,
    // as it does for a refusal, so the turn flag is what tells the two apart.
    EXPECT_FALSE(activate_ability(only(ABIL_CHANNELING, 100)));
    EXPECT_TRUE(has(seen(), "You fail to use your ability."));
    EXPECT_TRUE(you.turn_is_over);
    // Magic and food are compared one by one, as the whole snapshot would differ by the turn that
    // was spent.
    EXPECT_EQ(you.mp, before.mp);
    EXPECT_EQ(you.nutrition, before.nutrition);

    // A free action never fails, and an instant one takes no turn.
    you.turn_is_over = false;
    you.duration[DUR_INVIS] = 30;
    EXPECT_TRUE(activate_ability(only(ABIL_TURN_VISIBLE)));
    EXPECT_TRUE(has(seen(), "You feel less transparent."));
    EXPECT_EQ(you.duration[DUR_INVIS], 1);
    EXPECT_TRUE(you.turn_is_over);
}

// The level of the mutation decides the outcome: at 3 the player has moved by the time the command
// returns, at 1 a teleport is merely pending.
TEST_F(ActivateTest, AMutationTeleportsAtOnceOrLater)
{
    you.mutations[MUT_TELEPORT_AT_WILL] = 3;
    you.experience_level = 27;
    const coord_def start = you.pos();
    keys("f");
    EXPECT_TRUE(use_ability_command()) << seen();
    seen();
    EXPECT_NE(you.pos(), start);
    // Three points of the 20 are paid for the teleport.
    EXPECT_EQ(you.mp, 17);
    // The result has to be 4800 or lower, so at least 200 food was paid.
    EXPECT_LT(you.nutrition, 5000 - 199);

    you.mutations[MUT_TELEPORT_AT_WILL] = 1;
    keys("f");
    EXPECT_TRUE(use_ability_command()) << seen();
    seen();
    // The position is not compared here, because the delayed teleport shows as a running timer.
    EXPECT_GT(you.duration[DUR_TELEPORT], 0);
}

TEST_F(ActivateTest, ARingLevitatesAndTheLevitationIsStopped)
{
    you.skills[SK_EVOCATIONS] = 20; // failure rate 1
    you.inv[0] = make_item(OBJ_JEWELLERY, RING_LEVITATION);
    // The equipment slot holds the ring's index in the pack, so it must match the inventory slot
    // filled just above.
    you.equip[EQ_LEFT_RING] = 0;

    keys("f");
    EXPECT_TRUE(use_ability_command()) << seen();
    seen();
    // Compared with 1 and not 0, because 1 is what stopping the levitation leaves behind, as the
    // end of this test shows.
    EXPECT_GT(you.duration[DUR_LEVITATION], 1);
    EXPECT_EQ(you.mp, 19);
    EXPECT_GT(you.skill_points[SK_EVOCATIONS], 0);

    // The other ability of the ring takes the next letter.
    ASSERT_EQ(player_talents(false).at(0).which, ABIL_STOP_LEVITATING);
    // The letter f stays with the levitation ability although it is no longer offered, so the
    // stopping ability gets g.
    EXPECT_EQ(player_talents(false).at(0).hotkey, 'g');
    keys("g");
    EXPECT_TRUE(use_ability_command());
    EXPECT_TRUE(has(seen(), "You feel heavy."));
    EXPECT_EQ(you.duration[DUR_LEVITATION], 1);
    // The same 19 as before: starting the levitation took a point of magic, and stopping it takes
    // none.
    EXPECT_EQ(you.mp, 19);
}

TEST_F(ActivateTest, EndingAFormShortensItsTimeAndSelfRestorationDrainsMagicForGood)
{
    you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON;
    you.duration[DUR_TRANSFORMATION] = 40;
    // Taken after the form is set, since the talents on offer depend on it; the letter is then
    // read from the list and not assumed.
    const std::vector<talent> list = player_talents(false);
    ASSERT_EQ(list.at(0).which, ABIL_END_TRANSFORMATION);
    keys(std::string(1, static_cast<char>(list[0].hotkey)));
    EXPECT_TRUE(use_ability_command());
    EXPECT_TRUE(has(seen(), "You feel almost normal."));
    // The form is cut from 40 turns to 2 rather than ended on the spot, in keeping with the
    // message that says almost normal.
    EXPECT_EQ(you.duration[DUR_TRANSFORMATION], 2);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(you.nutrition, 5000);

    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.duration[DUR_TRANSFORMATION] = 0;
    you.species = SP_MUMMY;
    you.is_undead = US_FULLY_UNDEAD;
    you.experience_level = 13;
    // Four below the maximum of 10 set by fresh(), because with nothing to restore the ability is
    // refused.
    you.stat_str = 6;
    // Read before the ability runs, since the loss is checked against it: current magic goes from
    // 20 to 19 and the maximum falls by one as well.
    const int max_mp = you.mp_max;
    EXPECT_TRUE(activate_ability(only(ABIL_SELF_RESTORATION)));
    EXPECT_TRUE(has(seen(), "You infuse your body with magical energy."));
    EXPECT_EQ(you.stat_str, 10);
    EXPECT_EQ(you.mp, 19);
    EXPECT_EQ(you.mp_max, max_mp - 1);
}

// Covers both kinds of refusal: states that stop the command before it asks anything, and answers
// at the prompt that choose nothing. The blink mutation in the later rows is there so that the
// prompt has a talent to offer.
TEST_F(ActivateTest, TheCommandRefusesWithoutUsingATurn)
{
    const struct
    {
        const char* what;
        void (*state)();
        const char* typed;
        const char* message;
    } cases[] = {
        {"berserk", [] { you.duration[DUR_BERSERKER] = 5; }, "", "You are too berserk!"},
        {"no talents", [] {}, "", "Sorry, you're not good enough to have a special ability."},
        {"a levitating Kenku, whose flight is its own",
         []
         {
             you.species = SP_KENKU;
             you.duration[DUR_LEVITATION] = 10;
         },
         "", "You're already flying!"},
        {"too confused",
         []
         {
             you.mutations[MUT_BLINK] = 1;
             you.duration[DUR_CONF] = 5;
         },
         "", "You're too confused!"},
        {"escape", [] { you.mutations[MUT_BLINK] = 1; }, "\x1b", "Okay, then."},
        {"a digit asks again", [] { you.mutations[MUT_BLINK] = 1; }, "1\x1b", "Okay, then."},
        {"an unknown letter", [] { you.mutations[MUT_BLINK] = 1; }, "q", "You can't do that."},
        {"the menu left", [] { you.mutations[MUT_BLINK] = 1; }, "?\x1b", "Okay, then."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fresh();
        c.state();
        const costs before = now();
        // Queued after the state is set and before the command starts, so the prompts find their
        // answers waiting.
        keys(c.typed);
        EXPECT_FALSE(use_ability_command());
        const std::string said = seen();
        EXPECT_TRUE(has(said, c.message)) << said;
        EXPECT_TRUE(now() == before);
        EXPECT_EQ(key_buffer_size(), 0);
    }
}

TEST_F(ActivateTest, TheMenuChoosesAndDescribes)
{
    text_db_sandbox db;
    // Blink alone has an entry, so asking about the other ability takes the path where no
    // description is found.
    db.open({{"descript/ability.txt", "%%%%\nBlinkability\n\nHops you a short way off.\n%%%%\n"}});
    you.mutations[MUT_BLINK] = 3;
    you.mutations[MUT_MAPPING] = 1;
    you.experience_level = 27;

    std::string screen_text;
    // Appends instead of replacing, because the menu, the descriptions and the prompts overwrite
    // one another on screen while the checks run after the command has returned.
    const auto read_screen = [&screen_text]
    {
        for (int y = 1; y <= 25; ++y)
            screen_text += screen_line_text(y) + "\n";
    };
    // Hooks the capture to the moments when the game waits for a key, when a screen is complete
    // and still showing.
    key_wait_observer = read_screen;

    // Describe mode ('!'), Blink described from the database, Sense
    // Surroundings not found; back in choose mode ('?') Blink is used.
    const coord_def start = you.pos();
    // Here f is Sense Surroundings and g is Blink, and each x leaves a description. Looping over a
    // std::string matters: looping over the bare literal would also queue its terminating zero.
    for (const char key : std::string("?!gxfx?g"))
        add_key_to_buffer(key);
    EXPECT_TRUE(use_ability_command());
    EXPECT_TRUE(
        has(screen_text, "  Ability - do what?                 Cost                    Success"))
        << screen_text;
    EXPECT_TRUE(has(screen_text, "Ability - describe what?")) << screen_text;
    EXPECT_TRUE(has(screen_text, "Blink                           1 MP, Food")) << screen_text;
    EXPECT_TRUE(has(screen_text, "Hops you a short way off.")) << screen_text;
    EXPECT_TRUE(has(screen_text, "No description found.")) << screen_text;
    EXPECT_TRUE(
        has(screen_text, "Press '!' or '?' to toggle between ability selection and description."))
        << screen_text;
    EXPECT_NE(you.pos(), start);
    // The letter of Blink was pressed twice, but one point is paid: describing an ability does not
    // use it.
    EXPECT_EQ(you.mp, 19);
    EXPECT_EQ(key_buffer_size(), 0);
    seen();
}

TEST_F(ActivateTest, PaymentKeepsAHitPointAndScalesAVampiresFood)
{
    // Two hit points are enough for a one-point cost, and one is left.
    you.experience_level = 27;
    put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0)).hp = 300;
    update_player_los();
    // The boundary from above: a single hit point is refused in the table of refusals, while two
    // pay the one-point cost and leave one.
    you.hp = 2;
    // Just the aim, as activating directly skips the prompt that would take a letter.
    keys("ll\r");
    EXPECT_TRUE(activate_ability(only(ABIL_THROW_FLAME)));
    seen();
    EXPECT_EQ(you.hp, 1);
    EXPECT_EQ(you.mp, 19);
    EXPECT_LE(you.nutrition, 5000 - 50);

    // A vampire low on blood pays no food, and is not asked for any.
    const struct
    {
        int hunger_state;
        bool pays;
    } cases[] = {{HUNGER_NEAR_STARVING, false}, {HUNGER_STARVING, false}, {HUNGER_FULL, true}};
    for (const auto& c : cases)
    {
        fresh();
        you.species = SP_VAMPIRE;
        // Set together with the species, since fresh() has just made the player a living Human
        // again. A starving Human is refused this same blink in the table of refusals.
        you.is_undead = US_SEMI_UNDEAD;
        you.hunger_state = static_cast<uint8_t>(c.hunger_state);
        you.nutrition = 100;
        if (c.pays)
            you.nutrition = 5000;
        const int before = you.nutrition;
        EXPECT_TRUE(activate_ability(only(ABIL_BLINK))) << seen();
        seen();
        // The full vampire must lose at least 50 food, and the two low on blood must keep exactly
        // the 100 they had.
        if (c.pays)
            EXPECT_LE(you.nutrition, before - 50) << c.hunger_state;
        else
            EXPECT_EQ(you.nutrition, before) << c.hunger_state;
    }
}

// The two messages differ in their last character alone: power 10 earns a full stop and 10 + 12 =
// 22 an exclamation mark, so the search has to include the punctuation.
TEST_F(ActivateTest, FireIsBreathedHarderInDragonForm)
{
    const struct
    {
        int species;
        int form;
        const char* said;
    } cases[] = {
        {SP_RED_DRACONIAN, TRAN_NONE, "You breathe fire."}, // power 10
        {SP_HUMAN, TRAN_DRAGON, "You breathe fire!"},       // power 10 + 12
    };
    // Placed once for both cases, because fresh() resets the player and leaves monsters alone; its
    // 300 points are there to outlast both breaths.
    put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0)).hp = 300;
    update_player_los();
    for (const auto& c : cases)
    {
        // Also clears the breath timer from the case before, without which the second breath would
        // be refused.
        fresh();
        you.species = static_cast<species_type>(c.species);
        you.attribute[ATTR_CURRENT_FORM] = c.form;
        keys("ll\r");
        EXPECT_TRUE(activate_ability(only(ABIL_BREATHE_FIRE)));
        const std::string said = seen();
        EXPECT_TRUE(has(said, c.said)) << said;
        EXPECT_GT(you.duration[DUR_BREATH_WEAPON], 0);
    }
}
