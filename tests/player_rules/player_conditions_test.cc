// Timed conditions: contamination and its glow, sickness, rotting, poison
// and its tick, curare, liquid flames, haste, slowness and confusion, each
// with its starts, caps, messages, hints and ticks, the random ones from a
// seeded generator.
#include "player/conduct_turns.h"
#include "player/player_stats.h"
#include "player_rules/player_conditions.h"
#include "tutorial_probe.h"

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "item_rules/wear.h"
#include "items/identify.h"
#include "player_state_fixture.h"
#include "xom_probe.h"

namespace
{
// The tests call the condition functions on the shared player state `you`, then check the duration
// or counter, the return value and the text taken by messages(). That call also empties the
// history, so an unread message would spill into the next comparison. Steps inside a test often
// build on the values left by earlier ones, so their order matters. For random effects a test
// seeds the generator, repeats the expected draws in the same order, seeds it again with the same
// number and makes the real call.
class PlayerConditionsTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        // Many messages, read back from the history: no "--more--" waits
        // for a key.
        options.show_more_prompt = false;
        // Hit points are filled after the maximum is recomputed, so they match the new maximum.
        // The damage checks below subtract from hp_max and rely on starting there.
        you.hp_gain_offset = 5100;
        recompute_max_hp();
        you.hp = you.hp_max;
    }
};

TEST_F(PlayerConditionsTest, GlowLevels)
{
    // Most pairs sit on the edges of a level: 5 is still level 0 and 6 is level 1, 40 is level 3
    // and 41 is level 4. The pairs above 60 agree with contamination / 20 + 2 in whole numbers, so
    // 61 gives 3 + 2 = 5 and 250 gives 12 + 2 = 14.
    const std::pair<int, int> levels[] = {{0, 0},  {5, 0},  {6, 1},   {15, 1}, {16, 2},
                                          {25, 2}, {26, 3}, {40, 3},  {41, 4}, {60, 4},
                                          {61, 5}, {80, 6}, {250, 14}};
    for (const auto& [contamination, level] : levels)
    {
        you.contamination = contamination;
        EXPECT_EQ(level, player_glow_level()) << contamination;
    }
}

TEST_F(PlayerConditionsTest, ContaminationMessagesAndConduct)
{
    tutorial_probe tutorial;
    // The first glow is described, not compared.
    magic_contamination(6, false, false);
    EXPECT_EQ(6, you.contamination);
    EXPECT_EQ("plain:You are contaminated with residual magics.\n", messages());
    // The lambda sets contamination back to 0 itself, so a repeated run is again a first glow,
    // which does not interest Xom. It ends at 6, where the next step starts.
    EXPECT_EQ(0, highest_xom_interest(
                     []
                     {
                         you.contamination = 0;
                         magic_contamination(6, false, false);
                     },
                     20));
    // The text produced by the Xom measurement is thrown away, so that the next comparison sees
    // one call's message.
    messages();
    EXPECT_TRUE(tutorial.given(TEV_CONTAMINATION_GLOW));

    // 6 + 10 = 16 moves the glow from level 1 to level 2, and the message follows the change of
    // level.
    magic_contamination(10, false, false);
    EXPECT_EQ("warning:You feel more contaminated with magical energies.\n", messages());
    EXPECT_XOM_AMOUNT(64,
                      []
                      {
                          you.contamination = 6;
                          magic_contamination(10, false, false);
                      });
    messages();

    // 16 + 1 = 17 is still level 2, so the contamination rises in silence.
    magic_contamination(1, false, false);
    EXPECT_EQ("", messages()) << "the level did not change";

    // 17 - 12 = 5 falls back to level 0. A falling level has its own wording on the recovery
    // channel.
    magic_contamination(-12, false, false);
    EXPECT_EQ(5, you.contamination);
    EXPECT_EQ("recovery:You feel less contaminated with magical energies.\n", messages());

    // The loss is larger than what is left, and the total stops at 0 instead of going negative.
    magic_contamination(-100, false, false);
    EXPECT_EQ(0, you.contamination);
    // The hint from the first glow is forgotten here, otherwise the count below would include it.
    tutorial.restart();
    magic_contamination(0, false, false);
    EXPECT_EQ(0, tutorial.given_count()) << "no hint without contamination";
    // 400 is cut to the cap of 250. Starting from no glow, the message describes the state reached
    // and does not compare it with the old one.
    magic_contamination(400, false, false);
    EXPECT_EQ(250, you.contamination);
    EXPECT_EQ("plain:You are engulfed in a nimbus of crackling magics!\n", messages());

    // Described only.
    struct
    {
        int contamination;
        const char* text;
    } described[] = {
        {3, "plain:You are lightly contaminated with residual magics.\n"},
        {20, "plain:You are heavily infused with residual magics.\n"},
        {30, "plain:You are practically glowing with residual magics!\n"},
        {50, "plain:Your entire body has taken on an eerie glow!\n"},
        {0, ""},
    };
    // With the third argument true and a change of 0, the call describes the present state and
    // leaves it alone. The description does not wait for a glow: 3 is level 0 and still has a
    // text, while 0 has none.
    for (const auto& d : described)
    {
        you.contamination = d.contamination;
        magic_contamination(0, false, true);
        EXPECT_EQ(d.text, messages());
        EXPECT_EQ(d.contamination, you.contamination);
    }

    // Zin dislikes glowing: the first glow unknowingly, later controlled
    // rises knowingly.
    you.religion = GOD_ZIN;
    you.piety = 100;
    // Piety already lost may be held in piety_bank, so the checks below use piety - piety_bank.
    // The bank must start at 0 for that difference to begin at 100.
    you.piety_bank = 0;
    you.penance.init(0);
    // Zin's remark is limited by turn. Clearing the recorded turns lets the first remark appear
    // and makes its absence on the second glow meaningful.
    reset_conduct_message_turns();
    you.contamination = 0;
    magic_contamination(10, true, false);
    EXPECT_NE(messages().find("Zin does not appreciate the mutagenic glow surrounding you!"),
              std::string::npos);
    EXPECT_EQ(100, you.piety);
    // The second glow costs 3, and Zin has already spoken this turn.
    magic_contamination(10, true, false);
    std::string said = messages();
    EXPECT_EQ(std::string::npos, said.find("Zin does not appreciate")) << said;
    EXPECT_NE(std::string::npos, said.find("You feel guilty.")) << said;
    EXPECT_EQ(97, you.piety - you.piety_bank);
    // Neither call costs piety. The first takes 20 to 30, level 2 to 3, but is not controlled; the
    // second is controlled but takes 30 down to 25, level 3 to 2.
    magic_contamination(10, false, false);
    magic_contamination(-5, true, false);
    EXPECT_EQ(97, you.piety - you.piety_bank);
    you.religion = GOD_NO_GOD;
}

TEST_F(PlayerConditionsTest, SicknessAndRotting)
{
    tutorial_probe tutorial;
    EXPECT_FALSE(player_sicken(0));
    EXPECT_TRUE(player_sicken(200));
    // The method adds to the same counter as the function: 200 + 30 is cut to the cap of 210. It
    // still reports success and repeats the message.
    EXPECT_TRUE(you.sicken(30));
    EXPECT_EQ(210, you.disease);
    EXPECT_EQ("plain:You feel ill.\nplain:You feel ill.\n", messages());
    EXPECT_TRUE(tutorial.given(TEV_SICK));

    you.disease = 0;
    // This kind of undead cannot fall ill: the call returns false and leaves the counter at 0.
    you.is_undead = US_HUNGRY_UNDEAD;
    EXPECT_FALSE(player_sicken(5));
    EXPECT_EQ(0, you.disease);

    // The unliving only feel terrible; a vampire full of blood rots.
    EXPECT_FALSE(player_rot_flesh(3));
    EXPECT_EQ("plain:You feel terrible.\n", messages());
    you.species = SP_VAMPIRE;
    you.is_undead = US_SEMI_UNDEAD;
    you.hunger_state = HUNGER_FULL;
    EXPECT_TRUE(player_rot_flesh(3));
    EXPECT_EQ(3, you.rotting);
    // 3 + 37 = 40 just reaches the cap. The wording differs from the first call because some rot
    // is already there.
    EXPECT_TRUE(player_rot_flesh(37));
    EXPECT_EQ(40, you.rotting);
    EXPECT_EQ("warning:You feel your flesh start to rot away!\n"
              "warning:You feel your flesh rotting away!\n",
              messages());
    EXPECT_TRUE(tutorial.given(TEV_ROTTING));
    EXPECT_TRUE(player_rot_flesh(5)) << "true though no more rots";
    EXPECT_EQ(40, you.rotting);
    EXPECT_EQ("", messages());
    // An amount of 0 returns false even at the cap, unlike the 5 above, which returns true without
    // adding anything.
    EXPECT_FALSE(player_rot_flesh(0));
}

TEST_F(PlayerConditionsTest, PoisonStartsCapsAndWanes)
{
    tutorial_probe tutorial;
    EXPECT_FALSE(player_poison(0));
    EXPECT_TRUE(player_poison(3));
    EXPECT_EQ("warning:You are poisoned.\n", messages());
    EXPECT_TRUE(tutorial.given(TEV_POISONED));

    // 38 + 5 is cut to 40. Poison still rose by 2, so a message appears; the next call adds
    // nothing and stays silent, though it also returns true.
    you.duration[DUR_POISONING] = 38;
    EXPECT_TRUE(player_poison(5));
    EXPECT_EQ(40, you.duration[DUR_POISONING]);
    EXPECT_EQ("warning:You are more poisoned.\n", messages());
    EXPECT_TRUE(player_poison(5));
    EXPECT_EQ("", messages()) << "already at the cap";

    // Resistance keeps poison off unless it is forced.
    you.duration[DUR_POISONING] = 0;
    wear_ring(EQ_LEFT_RING, RING_POISON_RESISTANCE);
    EXPECT_FALSE(player_poison(4));
    // The method takes no force argument and respects resistance just as the unforced function
    // does.
    you.poison(nullptr, 4);
    EXPECT_EQ(0, you.duration[DUR_POISONING]);
    EXPECT_TRUE(player_poison(4, true));
    EXPECT_EQ(4, you.duration[DUR_POISONING]);
    messages();

    // Zero and negative amounts are ignored, so a reduction of -3 cannot add poison.
    player_reduce_poison(0);
    player_reduce_poison(-3);
    EXPECT_EQ(4, you.duration[DUR_POISONING]);
    // 4 - 1 = 3 leaves some poison, hence "a little better". Taking 10 from 3 stops at 0 and gives
    // "better". The further call on a cured player says nothing, which the two expected messages
    // confirm.
    player_reduce_poison(1);
    player_reduce_poison(10);
    EXPECT_EQ(0, you.duration[DUR_POISONING]);
    player_reduce_poison(1);
    EXPECT_EQ("recovery:You feel a little better.\nrecovery:You feel better.\n", messages());
}

TEST_F(PlayerConditionsTest, PoisonTickDrawsInOrder)
{
    // Every branch of the tick, from the same draws as the tick makes them.
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        // The strengths choose the branches. 3 ticks with a chance of 3 in 5 and can reach just
        // the mildest result, 8 can also reach the middle one, and 20 can reach the worst as well.
        for (const int poison : {3, 8, 20})
        {
            // Full hit points keep the tick away from its near-death rule, which would make an
            // extra draw and upset the sequence predicted below.
            you.hp = you.hp_max;
            you.duration[DUR_POISONING] = poison;
            journal_notes.clear();

            seed_random(seed);
            int damage = 0;
            std::string text;
            bool reduce = false;
            if (x_in_y_chance(poison, 5))
            {
                // The order of the operands is part of the prediction. The random2 draw happens
                // only above 10, and the coin is flipped only above 5 when the worst branch was
                // not taken. Swapping them would use up draws the tick does not make.
                if (poison > 10 && random2(poison) >= 8)
                {
                    damage = random2(10) + 5;
                    text = "danger:You feel extremely sick.\n";
                }
                else if (poison > 5 && coinflip())
                {
                    damage = coinflip() ? 3 : 2;
                    text = "warning:You feel very sick.\n";
                }
                else
                {
                    damage = 1;
                    text = "plain:You feel sick.\n";
                }
                // The chance to wane is drawn after the damage and only when the tick hurt the
                // player, so it stays inside this block.
                reduce = one_chance_in(8);
            }

            // The same seed again makes the tick receive the draws that were just used for the
            // prediction.
            seed_random(seed);
            player_poison_tick();
            EXPECT_EQ(you.hp_max - damage, you.hp) << seed << " " << poison;
            EXPECT_EQ(poison - (reduce ? 1 : 0), you.duration[DUR_POISONING]) << seed;
            if (damage)
            {
                // Noted as poison, a source the player knows.
                const journal_note* hurt = last_hp_note();
                ASSERT_NE(nullptr, hurt);
                EXPECT_EQ(hp_note_name(damage, DEATH_SOURCE_NON_MONSTER, DEATH_POIS), hurt->name);
                // The recovery text comes after the sickness text. It is always "a little better"
                // here, because the lowest strength is 3 and one step leaves at least 2.
                text += reduce ? "recovery:You feel a little better.\n" : "";
            }
            EXPECT_EQ(text, messages()) << seed << " " << poison;
        }
    }

    // Near death the poison wanes more often: one in three, then one in
    // eight.
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        // A strength of 4 is below both severity branches, so a tick costs exactly 1 point and
        // makes no draw for severity. The player survives with 1 hit point.
        you.duration[DUR_POISONING] = 4;
        you.hp = 2;
        seed_random(seed);
        const bool ticks = x_in_y_chance(4, 5);
        // Short-circuiting copies the draws: none for waning without a tick, and the one in eight
        // is rolled only after the one in three fails.
        const bool reduce = ticks && (one_chance_in(3) || one_chance_in(8));
        seed_random(seed);
        player_poison_tick();
        EXPECT_EQ(ticks ? 1 : 2, you.hp) << seed;
        EXPECT_EQ(reduce ? 3 : 4, you.duration[DUR_POISONING]) << seed;
        messages();
    }

    you.duration[DUR_POISONING] = 0;
    you.hp = you.hp_max;
    journal_notes.clear();
    player_poison_tick();
    EXPECT_EQ(you.hp_max, you.hp);
    EXPECT_EQ(nullptr, last_hp_note());
}

TEST_F(PlayerConditionsTest, Curare)
{
    for (uint32_t seed = 1; seed <= 10; ++seed)
    {
        for (const bool resistant : {false, true})
        {
            // The pack is emptied on each pass, because the ring from a resistant pass would
            // otherwise still protect the next, unprotected one.
            empty_player_pack();
            if (resistant)
                wear_ring(EQ_LEFT_RING, RING_POISON_RESISTANCE);
            you.duration[DUR_POISONING] = 0;
            you.duration[DUR_SLOW] = 0;
            you.hp = you.hp_max;
            journal_notes.clear();

            seed_random(seed);
            // The breathlessness is rolled first, then the power, then the slowness drawn from
            // that power. Resistance halves the first rounding down, so 7 becomes 3, and leaves
            // the other two alone.
            int apnoea = roll_dice(2, 6);
            if (resistant)
                apnoea /= 2;
            const int power = random2(5 + 4) + 2;
            const int slow = random2(power) + 10;

            seed_random(seed);
            EXPECT_TRUE(player_hit_by_curare(17, 5));
            // Resistance keeps the poison off entirely, yet the call still returns true because
            // the breathlessness and slowness take hold.
            EXPECT_EQ(resistant ? 0 : 5, you.duration[DUR_POISONING]);
            EXPECT_EQ(you.hp_max - apnoea, you.hp) << seed;
            const journal_note* hurt = last_hp_note();
            ASSERT_NE(nullptr, hurt);
            EXPECT_EQ(hp_note_name(apnoea, 17, DEATH_CURARE, "curare-induced apnoea"), hurt->name);
            EXPECT_EQ(slow, you.duration[DUR_SLOW]) << seed;
            EXPECT_EQ(std::string(resistant ? "" : "warning:You are poisoned.\n")
                          + "plain:You have difficulty breathing.\n"
                          + "plain:You feel yourself slow down.\n",
                      messages());
        }
    }

    // Breathlessness can kill; the death names the monster responsible.
    empty_player_pack();
    you.duration[DUR_POISONING] = 0;
    // No seed is needed: two dice give at least 2, which kills a player with 1 hit point.
    you.hp = 1;
    EXPECT_TRUE(player_hit_by_curare(17, 5));
    ASSERT_TRUE(ended->ended());
    EXPECT_EQ(17, ended->entry.killer_monster_type);
    EXPECT_EQ(DEATH_CURARE, ended->entry.death_kind);
    EXPECT_EQ("curare-induced apnoea", ended->entry.kill_aux);
    messages();

    // Those who do not breathe are poisoned and nothing more.
    ended->clear();
    you.hp = you.hp_max;
    you.duration[DUR_POISONING] = 0;
    you.duration[DUR_SLOW] = 0;
    you.species = SP_MUMMY;
    you.is_undead = US_FULLY_UNDEAD;
    // The return value tells whether the breathlessness took hold, not whether anything happened:
    // it is false although 5 poison was added.
    EXPECT_FALSE(player_hit_by_curare(17, 5));
    EXPECT_EQ(5, you.duration[DUR_POISONING]);
    EXPECT_EQ(0, you.duration[DUR_SLOW]);
    EXPECT_EQ(you.hp_max, you.hp);
    EXPECT_FALSE(ended->ended());
}

TEST_F(PlayerConditionsTest, LiquidFlames)
{
    EXPECT_FALSE(player_cover_in_liquid_flames(0));
    // 60 + 60 is cut to 100. The later call for 5 finds the cap reached, so it returns true but
    // adds no third message.
    EXPECT_TRUE(player_cover_in_liquid_flames(60));
    EXPECT_TRUE(player_cover_in_liquid_flames(60));
    EXPECT_EQ(100, you.duration[DUR_LIQUID_FLAMES]);
    EXPECT_TRUE(player_cover_in_liquid_flames(5));
    EXPECT_EQ("warning:You are covered in liquid flames!\n"
              "warning:You are covered in liquid flames!\n",
              messages());

    wear_armour(EQ_BODY_ARMOUR, ARM_MOTTLED_DRAGON_ARMOUR);
    you.duration[DUR_LIQUID_FLAMES] = 0;
    EXPECT_FALSE(player_cover_in_liquid_flames(10));
    EXPECT_EQ(0, you.duration[DUR_LIQUID_FLAMES]);
    // The armour has to come off before the burning checks, since it keeps the flames away.
    empty_player_pack();

    // The last turn ends them without harm.
    you.duration[DUR_LIQUID_FLAMES] = 1;
    you.hp = you.hp_max;
    journal_notes.clear();
    player_burn_liquid_flames();
    EXPECT_EQ(0, you.duration[DUR_LIQUID_FLAMES]);
    EXPECT_EQ(you.hp_max, you.hp);
    EXPECT_EQ(nullptr, last_hp_note());
    EXPECT_EQ("", messages());

    // `res` is the fire resistance each setup is expected to give. The fire shield raises the 1
    // from the duration to 3.
    struct
    {
        const char* what;
        std::function<void()> setup;
        int res;
    } bodies[] = {
        {"plain", [] {}, 0},
        {"resistant", [] { you.duration[DUR_RESIST_FIRE] = 50; }, 1},
        {"very resistant",
         []
         {
             you.duration[DUR_RESIST_FIRE] = 50;
             you.duration[DUR_FIRE_SHIELD] = 50;
         },
         3},
        {"vulnerable", [] { you.species = SP_MUMMY; }, -1},
    };
    for (const auto& b : bodies)
    {
        // Each setup adds to the player state, so species and durations are put back first.
        // Without this the resistances of one row would carry over to the next.
        you.species = SP_HUMAN;
        you.duration.init(0);
        b.setup();
        you.time_taken = 15;
        you.duration[DUR_LIQUID_FLAMES] = 6;
        you.hp = you.hp_max;
        journal_notes.clear();

        seed_random(9);
        // The burn grows with the time taken and is divided by 10 only at the end. A roll of 8
        // gives 8 * 15 = 120: 12 points for a plain body, 60 / 10 = 6 at resistance 1, and at
        // resistance 3 a division by 10, 12 / 10 = 1 point.
        int first = (random2avg(9, 2) + 1) * 15;
        if (b.res >= 1)
            first /= b.res * b.res + 1;
        // The second burn is a fresh roll made after the first. For other bodies nothing may be
        // drawn, and -1 merely fills the place.
        const int second = b.res < 0 ? 15 * (random2avg(9, 2) + 1) / 10 : -1;

        seed_random(9);
        player_burn_liquid_flames();
        // The flames lose one step per call even though the turn took 15.
        EXPECT_EQ(5, you.duration[DUR_LIQUID_FLAMES]);
        // One burn, or two for a body that fears fire. The journal keeps the
        // first: the second, in the same turn with more than half the
        // points left, is a repeat.
        EXPECT_EQ(you.hp_max - first / 10 - (b.res < 0 ? second : 0), you.hp) << b.what;
        int burns = 0;
        for (const journal_note& note : journal_notes)
            burns += note.type == NOTE_HP;
        EXPECT_EQ(1, burns) << b.what;
        ASSERT_NE(nullptr, last_hp_note());
        EXPECT_EQ(hp_note_name(first / 10, DEATH_SOURCE_NON_MONSTER, DEATH_BURNING),
                  last_hp_note()->name)
            << b.what;
        EXPECT_EQ("warning:You are covered in liquid flames!\n", messages());
    }

    // The flames melt an icy shield.
    you.species = SP_HUMAN;
    you.duration.init(0);
    you.duration[DUR_LIQUID_FLAMES] = 4;
    you.duration[DUR_CONDENSATION_SHIELD] = 8;
    player_burn_liquid_flames();
    EXPECT_EQ(0, you.duration[DUR_CONDENSATION_SHIELD]);
    EXPECT_EQ("warning:You are covered in liquid flames!\n"
              "duration:Your icy shield evaporates.\n",
              messages());
}

TEST_F(PlayerConditionsTest, HasteAndItsCaps)
{
    player_haste(0);

    seed_random(4);
    // 100 is cut to 80, the cap without the amulet.
    player_haste(100);
    EXPECT_EQ(80, you.duration[DUR_HASTE]);
    EXPECT_EQ("plain:You feel yourself speed up.\n", messages());

    // More haste contaminates a little.
    you.duration[DUR_HASTE] = 50;
    player_haste(10);
    EXPECT_EQ(60, you.duration[DUR_HASTE]);
    EXPECT_EQ(1, you.contamination);
    EXPECT_EQ("plain:You feel as though your hastened speed will last longer.\n", messages());

    // Above the cap it is cut down to it.
    you.duration[DUR_HASTE] = 90;
    player_haste(10);
    EXPECT_EQ(80, you.duration[DUR_HASTE]);
    EXPECT_EQ("plain:You already have as much speed as you can handle.\n", messages());

    // The amulet of resist slowing allows 100 and makes itself known.
    reset_type_id_table();
    wear_amulet(AMU_RESIST_SLOWING);
    you.duration[DUR_HASTE] = 0;
    player_haste(200);
    EXPECT_EQ(100, you.duration[DUR_HASTE]);
    EXPECT_TRUE(type_id_is_known(OBJ_JEWELLERY, AMU_RESIST_SLOWING));
    EXPECT_EQ("plain:Your amulet glows brightly.\nplain:You feel yourself speed up.\n", messages());
}

TEST_F(PlayerConditionsTest, HasteTicks)
{
    you.duration[DUR_HASTE] = 10;
    player_haste_tick();
    EXPECT_EQ(9, you.duration[DUR_HASTE]);

    // Haste ends with a message on the step from 1 to 0. A tick at 0 neither goes negative nor
    // repeats it.
    you.duration[DUR_HASTE] = 1;
    player_haste_tick();
    EXPECT_EQ(0, you.duration[DUR_HASTE]);
    player_haste_tick();
    EXPECT_EQ(0, you.duration[DUR_HASTE]);
    EXPECT_EQ("duration:You feel yourself slow down.\n", messages());

    for (uint32_t seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        const bool extra = coinflip();
        seed_random(seed);
        // 7 is where the warning comes: the tick goes to 6, warns, and on a successful coin flip
        // takes one more, to 5.
        you.duration[DUR_HASTE] = 7;
        player_haste_tick();
        EXPECT_EQ(extra ? 5 : 6, you.duration[DUR_HASTE]) << seed;
        EXPECT_EQ("duration:Your extra speed is starting to run out.\n", messages());
    }

    // With the amulet haste runs down on every other turn or so.
    wear_amulet(AMU_RESIST_SLOWING);
    for (uint32_t seed = 1; seed <= 10; ++seed)
    {
        // The coin now decides whether haste falls at all, so 20 becomes 19 or stays 20.
        seed_random(seed);
        const bool down = coinflip();
        seed_random(seed);
        you.duration[DUR_HASTE] = 20;
        player_haste_tick();
        EXPECT_EQ(down ? 19 : 20, you.duration[DUR_HASTE]) << seed;
    }
}

TEST_F(PlayerConditionsTest, SlownessAndItsTicks)
{
    tutorial_probe tutorial;
    EXPECT_FALSE(player_slow(0));
    EXPECT_TRUE(player_slow(10));
    EXPECT_TRUE(tutorial.given(TEV_STATUS_EFFECT));
    // 95 + 10 is cut to 100 and counts as longer. At 100 the next calls, by function or method,
    // change nothing but still speak.
    you.duration[DUR_SLOW] = 95;
    EXPECT_TRUE(player_slow(10));
    EXPECT_EQ(100, you.duration[DUR_SLOW]);
    EXPECT_TRUE(player_slow(10));
    EXPECT_EQ(100, you.duration[DUR_SLOW]);
    you.slow_down(nullptr, 5);
    EXPECT_EQ("plain:You feel yourself slow down.\n"
              "plain:You feel as though you will be slow longer.\n"
              "plain:You already are as slow as you could be.\n"
              "plain:You already are as slow as you could be.\n",
              messages());

    you.duration[DUR_SLOW] = 5;
    player_slow_tick();
    EXPECT_EQ(4, you.duration[DUR_SLOW]);

    // The amulet refuses slowness and shortens it, down to 1 then 0.
    reset_type_id_table();
    wear_amulet(AMU_RESIST_SLOWING);
    EXPECT_FALSE(player_slow(10));
    EXPECT_TRUE(type_id_is_known(OBJ_JEWELLERY, AMU_RESIST_SLOWING));
    EXPECT_EQ("plain:You feel momentarily lethargic.\n", messages());
    // The duration is set directly because the amulet would refuse player_slow. It falls by 5
    // while much is left, 12 to 7 to 2, then by 1 to 1 and 0. The last tick at 0 repeats no
    // message.
    you.duration[DUR_SLOW] = 12;
    const int expected[] = {7, 2, 1, 0, 0};
    for (const int left : expected)
    {
        player_slow_tick();
        EXPECT_EQ(left, you.duration[DUR_SLOW]);
    }
    EXPECT_EQ("duration:You feel yourself speed up.\n", messages());
}

TEST_F(PlayerConditionsTest, ConfusionAndClarity)
{
    tutorial_probe tutorial;
    EXPECT_FALSE(player_confuse(0));
    EXPECT_TRUE(player_confuse(30));
    EXPECT_TRUE(tutorial.given(TEV_STATUS_EFFECT));
    // 30 + 30 is cut to 40. The following call for 5 returns true at the cap without a message.
    you.confuse(nullptr, 30);
    EXPECT_EQ(40, you.duration[DUR_CONF]);
    EXPECT_TRUE(player_confuse(5));
    EXPECT_EQ("warning:You are confused.\nwarning:You are more confused.\n", messages());
    // Xom's interest follows the increase of the confusion.
    EXPECT_XOM_AMOUNT(30,
                      []
                      {
                          you.duration[DUR_CONF] = 0;
                          player_confuse(30);
                      });
    // 15 + 40 is cut to 40, so the real increase is 25, and Xom's interest is 25 rather than the
    // 40 asked for.
    EXPECT_XOM_AMOUNT(25,
                      []
                      {
                          you.duration[DUR_CONF] = 15;
                          player_confuse(40);
                      });
    EXPECT_EQ(0, highest_xom_interest(
                     []
                     {
                         you.duration[DUR_CONF] = 40;
                         player_confuse(5);
                     },
                     20));
    you.duration[DUR_CONF] = 40;
    messages();

    // Clarity, worn or grown, refuses what may be resisted.
    you.duration[DUR_CONF] = 0;
    wear_amulet(AMU_CLARITY);
    EXPECT_FALSE(player_confuse(5));
    EXPECT_EQ("plain:You feel momentarily confused.\n", messages());
    // With the second argument false the confusion cannot be resisted, and the amulet does not
    // help.
    EXPECT_TRUE(player_confuse(5, false));
    EXPECT_EQ(5, you.duration[DUR_CONF]);
    // The amulet is removed so that the mutation alone must refuse the confusion.
    empty_player_pack();
    you.duration[DUR_CONF] = 0;
    you.mutations[MUT_CLARITY] = 1;
    you.confuse(nullptr, 5);
    EXPECT_EQ(0, you.duration[DUR_CONF]);
}
} // namespace
