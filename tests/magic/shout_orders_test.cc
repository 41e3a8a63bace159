// The shout command: its menu, the orders to allies through the pet target
// and the patrol points, and the silences.
#include "foundation/view_geometry.h"

#include <gtest/gtest.h>

#include "config/macro.h"
#include "effect_fixture.h"
#include "magic/shout_orders.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"

namespace
{
// Feeds shout_orders() queued keystrokes and checks what was said, whether the turn was spent, and
// what became of you.pet_target and of the foes and patrol points of two friendly orcs. SetUp()
// puts the orcs and one hostile goblin around the player and installs an observer that copies the
// message window into `shown` when a key is about to be read. A test then queues its answers with
// keys(), calls shout_orders() and gathers history, prompts and window with take(). TearDown()
// restores the options and drops the observer.
class ShoutOrdersTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.turn_is_over = false;
        you.pet_target = MHITNOT;
        you.prev_targ = MHITNOT;
        // Two allies and a patrolling ally near the player, a foe beyond.
        ally = &put_filled(MONS_ORC, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
        guard = &put_filled(MONS_ORC, you.pos() + coord_def(0, 2), ATT_FRIENDLY);
        // The point lies one diagonal step from the guard, at offset (1, 3) from the player, so
        // the later check that it equals guard->pos() holds only if the wait order rewrote it.
        guard->patrol_point = guard->pos() + coord_def(1, 1);
        // The noise that follows an order alerts the monsters around, and a
        // clear-headed ally may choose another foe at once; confused ones
        // keep the foe they were ordered to take, which is what is watched.
        for (monsters* mon : {ally, guard})
            add_enchantment(*mon, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 1000));
        // The distance is tied to the typed keys: four 'l' steps take the cursor from the player
        // to this cell, past the ally at two steps. The first cell east must stay empty for the
        // "no target" case.
        foe = &put_filled(MONS_GOBLIN, you.pos() + coord_def(4, 0));
        update_player_los();
        // The targeting cursor starts on the player.
        saved_default_target = options.default_target;
        options.default_target = false;
        saved_flush = options.flush[FLUSH_ON_FAILURE];
        // Answers to several prompts are queued before the call, so a flush halfway would drop the
        // unread ones, such as the 'n' of "an".
        options.flush[FLUSH_ON_FAILURE] = false;
        // Prompts stay out of the history: the window is read before each key.
        key_wait_observer = [this] { shown += window_lines(); };
    }
    void TearDown() override
    {
        // The observer captures `this`, so it has to go before the fixture does; otherwise a later
        // key read would write into a destroyed object.
        key_wait_observer = nullptr;
        options.default_target = saved_default_target;
        options.flush[FLUSH_ON_FAILURE] = saved_flush;
        you.prev_targ = MHITNOT;
        SpellEffectTest::TearDown();
    }

    // Queues the whole dialogue in order, ahead of the call that reads it. The cast keeps a
    // character above 127 from turning negative where char is signed.
    static void keys(const std::string& typed)
    {
        for (char key : typed)
            add_key_to_buffer(static_cast<unsigned char>(key));
    }

    // The stored messages as "channel:text" lines, then what the window
    // showed while keys were read; all of it emptied.
    std::string take()
    {
        // The window is copied again at each key read and once more here, so one line can occur
        // several times in the result. Callers therefore search it with has() and do not compare
        // it whole.
        std::string all = SpellEffectTest::take() + shown + window_lines();
        shown.clear();
        mesclr(true);
        return all;
    }

    // The "window:" prefix tells a prompt that was only displayed from a stored message, which
    // carries its channel, as in "plain:".
    static std::string window_lines()
    {
        std::string lines;
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            if (!message_window_line(line).empty())
                lines += "window:" + message_window_line(line) + "\n";
        return lines;
    }

    std::string shown;
    bool saved_default_target = false;
    bool saved_flush = false;

    // Borrowed pointers to the monsters that put_filled() placed; they are set anew in SetUp() and
    // not freed here.
    monsters* ally = nullptr;
    monsters* guard = nullptr;
    monsters* foe = nullptr;
};
} // namespace

TEST_F(ShoutOrdersTest, TheMenuOffersThePreviousTargetOnlyWhenItIsInSight)
{
    // 'x' matches no entry of the menu, which ends it with a remark and costs no turn.
    keys("x");
    shout_orders(false);
    std::string all = take();
    EXPECT_TRUE(has(all, "window:What do you say?")) << all;
    EXPECT_TRUE(has(all, "plain: t - Shout!")) << all;
    EXPECT_TRUE(has(all, "plain:Orders for allies: a - Attack new target.\n")) << all;
    EXPECT_TRUE(has(all, "plain:                   s - Stop attacking.")) << all;
    EXPECT_TRUE(has(all, "plain:                   w - Wait here.           f - Follow me."));
    EXPECT_TRUE(has(all, "plain:Okely-dokely.")) << all;
    EXPECT_FALSE(you.turn_is_over);

    // With the goblin in sight as previous target the menu gains its 'p' entry, and that one key
    // is enough: no targeting prompt has to be answered.
    you.prev_targ = static_cast<int16_t>(foe->monster_index());
    keys("p");
    shout_orders(false);
    all = take();
    EXPECT_TRUE(has(all, "a - Attack new target.   p - Attack previous target.")) << all;
    EXPECT_TRUE(has(all, "plain:Attack!")) << all;
    EXPECT_EQ(you.pet_target, foe->monster_index());
    EXPECT_EQ(ally->foe, foe->monster_index());
    EXPECT_EQ(guard->foe, foe->monster_index());
    // The order must reach allies only, so the goblin still has the player as its foe.
    EXPECT_EQ(foe->foe, MHITYOU);
    EXPECT_TRUE(you.turn_is_over);
}

TEST_F(ShoutOrdersTest, EachOrderSetsThePetTargetAndTheAlliesFoes)
{
    // Both allies start out fighting the goblin, so that "Stop fighting!" has something to undo.
    ally->foe = guard->foe = static_cast<uint16_t>(foe->monster_index());
    // The rows run in sequence on the same monsters, each starting from what the last one left.
    // After 's' the ally returns to the player (MHITYOU) while the patrolling guard gets no foe
    // (MHITNOT); 'w' must then clear the ally's foe, and 'f' must bring both back to MHITYOU.
    // Reordering the rows changes what they prove.
    const struct
    {
        char key;
        const char* said;
        int pet, ally_foe, guard_foe;
        bool pinned; // the allies' patrol points are their own cells
    } cases[] = {
        {'s', "plain:Stop fighting!", MHITYOU, MHITYOU, MHITNOT, false},
        {'w', "plain:Wait here!", MHITNOT, MHITNOT, MHITNOT, true},
        {'f', "plain:Follow me!", MHITYOU, MHITYOU, MHITYOU, false},
    };
    for (const auto& c : cases)
    {
        you.turn_is_over = false;
        keys(std::string(1, c.key));
        shout_orders(false);
        const std::string all = take();
        EXPECT_TRUE(has(all, c.said)) << all;
        EXPECT_FALSE(has(all, "Attack!")) << c.key;
        EXPECT_TRUE(you.turn_is_over) << c.key;
        EXPECT_EQ(you.pet_target, c.pet) << c.key;
        EXPECT_EQ(ally->foe, c.ally_foe) << c.key;
        EXPECT_EQ(guard->foe, c.guard_foe) << c.key;
        if (c.pinned)
        {
            // Waiting pins an ally to the cell it stands on: the ally had no patrol point from
            // SetUp(), and the guard's pointed elsewhere.
            EXPECT_EQ(ally->patrol_point, ally->pos());
            EXPECT_EQ(guard->patrol_point, guard->pos());
            EXPECT_EQ(ally->behaviour, BEH_WANDER);
        }
        // The hostile goblin never takes orders.
        EXPECT_EQ(foe->foe, MHITYOU);
    }
    // Following frees the patrol points.
    EXPECT_EQ(guard->patrol_point, coord_def(0, 0));
}

TEST_F(ShoutOrdersTest, ShoutingForAttentionChangesNoOrders)
{
    // Both keys stand for the same plain shout, which takes a turn but leaves the pet target and
    // the ally's foe as they were.
    for (const char key : {'t', '!'})
    {
        you.turn_is_over = false;
        keys(std::string(1, key));
        shout_orders(false);
        EXPECT_TRUE(has(take(), "sound:You shout for attention!"));
        EXPECT_TRUE(you.turn_is_over);
        EXPECT_EQ(you.pet_target, MHITNOT);
        EXPECT_EQ(ally->foe, MHITYOU);
    }
}

TEST_F(ShoutOrdersTest, BerserkPlayersCannotOrderAttacksButStillStopWaitAndFollow)
{
    you.duration[DUR_BERSERKER] = 10;
    // A previous target in sight would normally allow 'p', so the refusal below can only come from
    // the berserk state.
    you.prev_targ = static_cast<int16_t>(foe->monster_index());
    for (const char key : {'a', 'p'})
    {
        keys(std::string(1, key));
        shout_orders(false);
        const std::string all = take();
        EXPECT_FALSE(has(all, "Orders for allies")) << all;
        EXPECT_TRUE(has(all, "Stay silent")) << all;
        EXPECT_TRUE(has(all, "You are too berserk!")) << all;
        EXPECT_FALSE(you.turn_is_over);
    }
    keys("w");
    shout_orders(false);
    EXPECT_TRUE(has(take(), "Wait here!"));
    EXPECT_TRUE(you.turn_is_over);
    // A berserk ally hears no orders.
    you.duration[DUR_BERSERKER] = 0;
    // The 'w' above gave this ally a patrol point, so an 's' it heard should leave it without a
    // foe, as the guard's row in the orders table shows. Keeping MHITYOU means that it did not
    // listen.
    add_enchantment(*ally, monster_enchantment(ENCH_BERS, 0, KC_OTHER, 20));
    ally->foe = MHITYOU;
    keys("s");
    shout_orders(false);
    EXPECT_EQ(ally->foe, MHITYOU);
    EXPECT_EQ(guard->foe, MHITNOT);
}

TEST_F(ShoutOrdersTest, AttackOrdersUnderASanctuaryAskFirst)
{
    env.sanctuary_time = 5;
    // Two answers in one go: 'a' picks the attack order and 'n' declines the sanctuary question,
    // before any target is asked for.
    keys("an");
    shout_orders(false);
    std::string all = take();
    EXPECT_TRUE(
        has(all, "An ally attacking under your orders might violate sanctuary; order anyway?"))
        << all;
    EXPECT_TRUE(has(all, "Okay, then.")) << all;
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.pet_target, MHITNOT);

    // Agreeing leads to the targeting prompt; giving it up orders nothing.
    keys("ay\x1b");
    shout_orders(false);
    all = take();
    EXPECT_TRUE(has(all, "window:Gang up on whom?")) << all;
    EXPECT_TRUE(has(all, "Okay, then.")) << all;
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(ShoutOrdersTest, SilenceAndParalysisStopTheShout)
{
    const struct
    {
        // Index into you.duration of the condition that keeps the player quiet.
        int duration;
        bool forced;
        const char* said;
    } cases[] = {
        {DUR_SILENCE, false, "plain:You are unable to make a sound!"},
        {DUR_PARALYSIS, false, "plain:You are unable to make a sound!"},
        {DUR_SILENCE, true,
         "plain:You feel a shout rip itself from your throat, but you make no sound!"},
        {DUR_PARALYSIS, true,
         "plain:You feel a strong urge to shout, but you are unable to make a sound!"},
    };
    for (const auto& c : cases)
    {
        you.duration[c.duration] = 5;
        // No key is queued, because the refusal comes before the menu would read one.
        shout_orders(c.forced);
        const std::string all = take();
        EXPECT_TRUE(has(all, c.said)) << all;
        EXPECT_FALSE(has(all, "What do you say?")) << all;
        EXPECT_FALSE(you.turn_is_over);
        // Cleared so that the next row tests one condition alone; a leftover paralysis could
        // otherwise decide the message of the forced silence row.
        you.duration[c.duration] = 0;
    }
}

TEST_F(ShoutOrdersTest, TheForcedScreamIsLoudAndGivesNoOrders)
{
    you.mutations[MUT_SCREAM] = 2;
    shout_orders(true);
    const std::string all = take();
    EXPECT_TRUE(has(all, "plain:A yell rips itself from your throat!")) << all;
    EXPECT_FALSE(has(all, "What do you say?"));
    EXPECT_EQ(you.pet_target, MHITNOT);

    // The verb alone decides the loudness: "bellow" is expected at the same 12 as "shout", and
    // "__NONE" makes no noise at all.
    const struct
    {
        const char* verb;
        int noise;
    } levels[] = {{"roar", 18}, {"scream", 16}, {"yell", 14},  {"shout", 12},
                  {"hiss", 8},  {"squeak", 4},  {"__NONE", 0}, {"bellow", 12}};
    for (const auto& l : levels)
        EXPECT_EQ(shout_noise_level(l.verb), l.noise) << l.verb;
}

TEST_F(ShoutOrdersTest, AttackOrdersGoToTheMonsterPointedAt)
{
    // "p" with no previous target in sight is "a": the targeting prompt.
    keys("pllll\r");
    shout_orders(false);
    std::string all = take();
    EXPECT_TRUE(has(all, "window:Gang up on whom?")) << all;
    EXPECT_TRUE(has(all, "plain:Attack!")) << all;
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(you.pet_target, foe->monster_index());
    EXPECT_EQ(ally->foe, foe->monster_index());
    EXPECT_EQ(guard->foe, foe->monster_index());

    // An empty cell is no target: no order and no time.
    you.turn_is_over = false;
    // The first half left the goblin as pet target, so it is reset here; otherwise an order
    // wrongly given to the old target would go unseen.
    you.pet_target = MHITNOT;
    // One step east of the player is an empty cell, as the nearer orc stands two steps away.
    keys("al\r");
    shout_orders(false);
    all = take();
    EXPECT_TRUE(has(all, "plain:Yeah, whatever.")) << all;
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(you.pet_target, MHITNOT);
}
