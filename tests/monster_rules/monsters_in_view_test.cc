// Monsters and the player noticing one another: the stealth roll and its
// modifiers, the announcement of monsters coming into view, the per-pass
// bookkeeping, blood smell for a vampire player and for monsters, and the
// holy and orcish attitude changes.
#include "monster_rules/monsters_in_view.h"

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "actions/player_rules.h"
#include "foundation/stuff.h"
#include "items/god_items.h"
#include "items/itemprop.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_polymorph.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "player/food.h"
#include "player/player_rates.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "view_fixture.h"
#include "world/branch.h"
#include "xom_probe.h"

namespace
{
// Fixture for the noticing rules. The rules offer interrupts, and last_interrupt records the
// latest one with its kind, text and a running count, so a test can tell that nothing was offered
// by comparing counts. It is emptied before and after each test because it outlives them. A test
// that alters the terrain must call update_player_los() again before it relies on what is in view.
class MonstersInViewTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        last_interrupt = offered_interrupt();
        update_player_los();
    }
    void TearDown() override
    {
        last_interrupt = offered_interrupt();
        ViewTest::TearDown();
    }

    // How often the monster notices the player in n rolls.
    static double notice_rate(monsters& mon, int n = 20000)
    {
        int noticed = 0;
        for (int i = 0; i < n; ++i)
            noticed += monster_notices_player(mon) ? 1 : 0;
        return static_cast<double>(noticed) / n;
    }
};
} // namespace

TEST_F(MonstersInViewTest, StealthOddsFollowEachModifier)
{
    turn_stealth = 300;
    // A natural monster (a goblin) and an undead one (a necrophage): sleep
    // weighs on them differently.
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    monsters& necrophage = put_filled(MONS_NECROPHAGE, you.pos() + coord_def(0, 3));
    ASSERT_EQ(monster_holiness(goblin), HOLINESS_NATURAL);
    ASSERT_EQ(monster_holiness(necrophage), HOLINESS_UNDEAD);
    // The part of perception that does not depend on the situation. A monster with intelligence 2
    // and one hit die that cannot sense the invisible gets 10 + 8 + 1 = 19.
    auto base_of = [](const monsters& mon)
    {
        return 10 + monster_intelligence(mon) * 4 + mon.hit_dice
               + (monster_senses_invisible(mon) ? 5 : 0);
    };
    const int base = base_of(goblin);
    const int undead_base = base_of(necrophage);

    // Each row gives the whole situation and the perception it should lead to. Wariness lowers a
    // natural sleeper by 10 but changes nothing for an undead one, and backlight cancels
    // invisibility instead of adding to it.
    const struct
    {
        const char* what;
        monsters& mon;
        monster_behaviour behaviour;
        int foe;
        bool wary, invisible, backlit;
        int perception;
    } cases[] = {
        {"seeking", goblin, BEH_SEEK, MHITYOU, false, false, false, base},
        {"wandering after the player", goblin, BEH_WANDER, MHITYOU, false, false, false, base + 15},
        {"wandering after no one", goblin, BEH_WANDER, MHITNOT, false, false, false, base},
        {"asleep, natural", goblin, BEH_SLEEP, MHITYOU, false, false, false, base},
        {"asleep and wary, natural", goblin, BEH_SLEEP, MHITYOU, true, false, false, base - 10},
        {"asleep, undead", necrophage, BEH_SLEEP, MHITYOU, false, false, false, undead_base + 10},
        {"asleep and wary, undead", necrophage, BEH_SLEEP, MHITYOU, true, false, false,
         undead_base + 10},
        {"backlit", goblin, BEH_SEEK, MHITYOU, false, false, true, base + 50},
        {"invisible, floored at 0", goblin, BEH_SEEK, MHITYOU, false, true, false, 0},
        {"invisible but backlit: seen", goblin, BEH_SEEK, MHITYOU, false, true, true, base + 50},
    };
    for (const auto& c : cases)
    {
        c.mon.behaviour = c.behaviour;
        c.mon.foe = static_cast<uint16_t>(c.foe);
        // The rows share two monsters, so a wary row would otherwise pass its enchantment on to
        // the next.
        c.mon.enchantments.clear();
        if (c.wary)
            add_enchantment(c.mon, monster_enchantment(ENCH_WARY, 0, KC_OTHER, 1000));
        you.duration[DUR_INVIS] = c.invisible ? 100 : 0;
        you.duration[DUR_BACKLIGHT] = c.backlit ? 100 : 0;
        // The roll has 300 equally likely values and the monster notices up to and including its
        // perception. A perception of 0 therefore still notices once in 300, and 19 would give 20
        // / 300, about 0.067.
        const double expected = (c.perception + 1) / 300.0;
        EXPECT_NEAR(notice_rate(c.mon), expected, 0.012) << c.what;
    }
    you.duration[DUR_INVIS] = you.duration[DUR_BACKLIGHT] = 0;
}

TEST_F(MonstersInViewTest, SleepNeverNoticesAndBerserkAlwaysIs)
{
    // At this stealth an ordinary goblin would notice only now and then, so a rate of 1.0 can only
    // come from the berserk rage.
    turn_stealth = 1000;
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    you.duration[DUR_BERSERKER] = 10;
    EXPECT_EQ(notice_rate(goblin, 200), 1.0);
    // The rage is still on, so the rate of 0.0 shows that this enchantment is tested ahead of it.
    // It differs from BEH_SLEEP, under which a monster can still notice the player.
    add_enchantment(goblin, monster_enchantment(ENCH_SLEEP, 0, KC_OTHER, 1000));
    EXPECT_EQ(notice_rate(goblin, 200), 0.0);
    you.duration[DUR_BERSERKER] = 0;
}

TEST_F(MonstersInViewTest, SneakingPastTrainsStealthSometimes)
{
    // With so much stealth practically every roll is a successful sneak, and those are the rolls
    // that can train the skill.
    turn_stealth = 1000000;
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    you.skill_training[SK_STEALTH] = 1;
    you.exp_pool = 20000;
    const int points_before = you.skill_points[SK_STEALTH];
    // The rate is ignored. What counts is the training that the 5000 calls leave behind.
    notice_rate(goblin, 5000);
    // About 5 passes in 100 train Stealth: some, far from all.
    const int spent = 20000 - you.exp_pool;
    EXPECT_GT(you.skill_points[SK_STEALTH], points_before);
    EXPECT_GT(spent, 0);
    // Some experience must be left, or the pool rather than the chance of training would have set
    // the limit.
    EXPECT_LT(spent, 20000);

    // Burdened, nothing is learnt.
    you.burden_state = 1;
    // Points and pool are read again because the first half changed them. From here on both must
    // stand still.
    const int points_burdened = you.skill_points[SK_STEALTH];
    const int pool_burdened = you.exp_pool;
    notice_rate(goblin, 2000);
    EXPECT_EQ(you.skill_points[SK_STEALTH], points_burdened);
    EXPECT_EQ(you.exp_pool, pool_burdened);
    you.burden_state = 0;
}

TEST_F(MonstersInViewTest, NoticingOffersTheInterruptWithItsContext)
{
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    // A newly seen monster stops a rest, and says so.
    you.run_info.mode = 1;
    // The queued rest is what the interrupt should end. An empty queue afterwards shows that the
    // interrupt took effect and was not merely offered.
    you.delay_queue.push_back({DELAY_REST, 10, 0, 0, true});
    notice_monster_in_view(goblin);
    EXPECT_NE(take_messages().find("goblin comes into view."), std::string::npos);
    EXPECT_TRUE(you.delay_queue.empty());
    you.run_info.mode = 0;
    EXPECT_EQ(goblin.seen_context, "just seen");
    // The call above leaves its context on the monster. Left there, it would be offered again in
    // place of "already seen".
    goblin.seen_context.clear(); // as the per-turn pass does
    EXPECT_TRUE(goblin.flags & MF_IN_VIEW);

    notice_monster_in_view(goblin);
    EXPECT_EQ(last_interrupt.kind, AI_SEE_MONSTER);
    EXPECT_EQ(last_interrupt.text, "already seen");
    // A context set beforehand wins over the default text, even for a monster that is already in
    // view.
    goblin.seen_context = "surfaces";
    notice_monster_in_view(goblin);
    EXPECT_EQ(last_interrupt.text, "surfaces");
    EXPECT_EQ(take_messages(), "");

    // A peaceful monster is seen without an interrupt; a hidden mimic is
    // not seen at all.
    const int offers = last_interrupt.count;
    goblin.attitude = ATT_FRIENDLY;
    // Without the in-view flag the goblin counts as newly seen again, so the unchanged count of
    // offers is due to its friendly attitude.
    goblin.flags = 0;
    notice_monster_in_view(goblin);
    EXPECT_EQ(last_interrupt.count, offers);
    EXPECT_TRUE(goblin.flags & MF_IN_VIEW);
}

TEST_F(MonstersInViewTest, ThePassKeepsTheInViewFlagsAndEmptiesContexts)
{
    for (int x = 30; x <= 50; ++x)
        grd(coord_def(x, 32)) = DNGN_ROCK_WALL;
    update_player_los();
    monsters& near = put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    monsters& hidden = put_filled(MONS_GOBLIN, you.pos() + coord_def(0, -5));
    // The flag is set wrongly on purpose, on a goblin behind the wall, to show that the pass takes
    // it away as well as granting it.
    hidden.flags |= MF_IN_VIEW;
    near.seen_context = "thin air";

    update_monsters_in_view();
    EXPECT_TRUE(near.flags & MF_IN_VIEW);
    EXPECT_FALSE(hidden.flags & MF_IN_VIEW);
    EXPECT_EQ(near.seen_context, "");
    // The context has to reach the interrupt before the pass empties it. Clearing first would lose
    // "thin air".
    EXPECT_EQ(last_interrupt.text, "thin air");
    EXPECT_EQ(0, highest_xom_interest([] { update_monsters_in_view(); }, 20)) << "not in the Abyss";

    // In the Abyss, a new record of hostiles in view interests the chaos god.
    you.level_type = LEVEL_ABYSS;
    // A second goblin in plain view makes two hostiles. The one behind the wall is not counted.
    put_filled(MONS_GOBLIN, you.pos() + coord_def(-2, 0));
    update_monsters_in_view();
    EXPECT_EQ(you.attribute[ATTR_ABYSS_ENTOURAGE], 2);
    EXPECT_XOM_AMOUNT(32,
                      []
                      {
                          // The record is lowered inside the measured call, so each time it runs,
                          // two hostiles beat a record of one. Set once outside, it would be used
                          // up by the first run.
                          you.attribute[ATTR_ABYSS_ENTOURAGE] = 1;
                          update_monsters_in_view();
                      });
    EXPECT_EQ(0, highest_xom_interest([] { update_monsters_in_view(); }, 20))
        << "only a new record counts";
}

TEST_F(MonstersInViewTest, TheActingMonsterIsAnnouncedOnlyWhileActionsRun)
{
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    // Marks the goblin as the monster whose action is running, which is the one
    // flush_monster_in_view() looks at. The matching leave call at the end must follow, because
    // yorel_state outlives the test.
    enter_monster_action(yorel_state, &goblin);
    // The turn being over is not enough: with no delay queued and no run going on there is nothing
    // to interrupt.
    you.turn_is_over = true;
    flush_monster_in_view();
    EXPECT_EQ(last_interrupt.count, 0) << "nothing queued or repeated";

    queue_delay(DELAY_REST, 10);
    you.turn_is_over = false;
    flush_monster_in_view();
    EXPECT_EQ(last_interrupt.count, 0) << "the player's turn is not over";
    // Now both conditions hold, a queued delay and a finished player turn, and the goblin is
    // announced.
    you.turn_is_over = true;
    flush_monster_in_view();
    EXPECT_TRUE(goblin.flags & MF_IN_VIEW);
    const int offers = last_interrupt.count;
    EXPECT_GT(offers, 0);
    flush_monster_in_view();
    EXPECT_EQ(last_interrupt.count, offers) << "once in view, not again";
    leave_monster_action(yorel_state, &goblin);
    you.delay_queue.clear();
}

TEST_F(MonstersInViewTest, AVampireSmellsBloodByHungerAndDistance)
{
    you.species = SP_VAMPIRE;
    for (int x = 20; x <= 60; ++x)
        grd(coord_def(x, 34)) = DNGN_ROCK_WALL; // blood to the north is out of sight
    update_player_los();
    // The blood lies straight above or below the player, so the squared distance is dy squared.
    // For a hungry vampire the range is 8: a dy of -8 gives 64 and is just smelt, -9 gives 81 and
    // is not. Hunger sharpens the nose and also changes the wording.
    const struct
    {
        int hunger;
        int dy;
        const char* message;
    } cases[] = {
        {HUNGER_SATIATED, -3, "plain:You smell fresh blood.\n"},
        {HUNGER_HUNGRY, -3, "plain:You smell fresh blood near-by.\n"},
        {HUNGER_HUNGRY, -8, "plain:You smell fresh blood.\n"},
        {HUNGER_HUNGRY, -9, ""}, // range 12 - 2 x 3 + 2 = 8
        {HUNGER_NEAR_STARVING, -3, "plain:You smell fresh blood near-by.\n"},
        {HUNGER_NEAR_STARVING, -9, "plain:You smell fresh blood in the distance.\n"},
        {HUNGER_STARVING, -8, "plain:You smell fresh blood.\n"}, // 64 is not above 64
        // Range 12 - 2 x 5 + 2 = 4 for a full vampire.
        {HUNGER_FULL, -4, "plain:You smell fresh blood.\n"},
        {HUNGER_FULL, -5, ""},
        {HUNGER_SATIATED, 3, ""}, // in sight: nothing said
    };
    for (const auto& c : cases)
    {
        you.hunger_state = static_cast<uint8_t>(c.hunger);
        blood_smell(12, you.pos() + coord_def(0, c.dy));
        EXPECT_EQ(take_messages(), c.message) << c.hunger << " " << c.dy;
    }

    // Other species smell nothing.
    you.species = SP_HUMAN;
    // Same place and strength as a row that gave a message, so the silence comes from the species
    // alone.
    blood_smell(12, you.pos() + coord_def(0, -3));
    EXPECT_EQ(take_messages(), "");
}

TEST_F(MonstersInViewTest, MonstersWithANoseAreAlertedBySpilledBlood)
{
    const coord_def blood = you.pos() + coord_def(-6, 0);
    // A shark in water that leads to the blood; a second one cut off.
    for (int y = 27; y <= 35; ++y)
        grd(coord_def(30, y)) = DNGN_DEEP_WATER;
    for (int x = 30; x <= 34; ++x)
        grd(coord_def(x, 35)) = DNGN_DEEP_WATER;
    monsters& shark = put_filled(MONS_SHARK, coord_def(30, 27));
    monsters& stranded = put_filled(MONS_SHARK, coord_def(40, 25));
    // A single cell of deep water with floor around it. This shark can smell the blood but has no
    // path to it.
    grd(stranded.pos()) = DNGN_DEEP_WATER;
    monsters& goblin = put_filled(MONS_GOBLIN, you.pos() + coord_def(1, 0));
    ASSERT_TRUE(mons_type_flag(MONS_SHARK, MSF_SMELLS_BLOOD));
    ASSERT_FALSE(mons_type_flag(MONS_GOBLIN, MSF_SMELLS_BLOOD));
    // Sleeping sharks still smell blood every time.
    shark.behaviour = stranded.behaviour = BEH_SLEEP;
    goblin.behaviour = BEH_SLEEP;
    // Sleepers have no foe.
    shark.foe = stranded.foe = goblin.foe = MHITNOT;

    blood_smell(12, blood);
    // Alerted without a foe in sight, it wanders towards the blood.
    EXPECT_EQ(shark.behaviour, BEH_WANDER);
    EXPECT_EQ(shark.foe, NON_MONSTER);
    EXPECT_EQ(shark.target, blood);
    // The test stops here if the enchantment is missing, since the lines below read its degree and
    // duration.
    ASSERT_TRUE(has_enchantment(shark, ENCH_BLOOD_LUST));
    const monster_enchantment lust = get_enchantment(shark, ENCH_BLOOD_LUST);
    EXPECT_EQ(lust.degree, 1);
    // 15 - 8 cells away = 7: 7..14 times the shark's duration of a turn.
    EXPECT_GE(lust.duration, 7 * speed_to_duration(shark.speed));
    EXPECT_LE(lust.duration, 14 * speed_to_duration(shark.speed));
    EXPECT_EQ(stranded.behaviour, BEH_WANDER) << "alerted";
    EXPECT_FALSE(has_enchantment(stranded, ENCH_BLOOD_LUST)) << "but cannot reach it";
    EXPECT_EQ(goblin.behaviour, BEH_SLEEP) << "no nose for blood";

    // More blood deepens the frenzy at times, never beyond degree 4.
    for (int i = 0; i < 200; ++i)
        blood_smell(12, blood);
    EXPECT_GT(get_enchantment(shark, ENCH_BLOOD_LUST).degree, 1);
    EXPECT_LE(get_enchantment(shark, ENCH_BLOOD_LUST).degree, 4);

    // Out of reach (squared distance above 144), nothing.
    monsters& far = put_filled(MONS_SHARK, blood + coord_def(-13, 0));
    grd(far.pos()) = DNGN_DEEP_WATER;
    far.behaviour = BEH_SLEEP;
    blood_smell(12, blood);
    EXPECT_EQ(far.behaviour, BEH_SLEEP);
}

TEST_F(MonstersInViewTest, SleepersWithANoseOftenSleepOn)
{
    // Find a non-shark, non-vampire type that smells blood.
    int type = -1;
    // The first fitting type is taken. Invalid classes are ruled out first, before their flags or
    // species are asked for.
    for (int t = 0; t < NUM_MONSTERS && type < 0; ++t)
        if (!invalid_monster_class(t) && mons_type_flag(t, MSF_SMELLS_BLOOD) && t != MONS_SHARK
            && mons_species(t) != MONS_VAMPIRE)
        {
            type = t;
        }
    // Without this stop, a failed search would hand -1 to put_filled as a monster type.
    ASSERT_GE(type, 0);
    const coord_def blood = you.pos() + coord_def(-3, 0);
    int alerted = 0, disturbed = 0;
    for (int i = 0; i < 3000; ++i)
    {
        // A new sleeper for every spill, because an alerted monster is no longer asleep and would
        // distort the count.
        monsters& mon = put_filled(type, you.pos() + coord_def(3, 0));
        mon.behaviour = BEH_SLEEP;
        mon.foe = MHITNOT; // sleepers have no foe
        blood_smell(12, blood);
        // There are three outcomes of about a third each: hunting, wandering or sleeping on. For
        // 3000 trials the standard error is about 0.009, so the margin of 0.04 leaves room for
        // chance.
        alerted += mon.behaviour == BEH_SEEK;
        disturbed += mon.behaviour == BEH_WANDER;
        reset_monster(mon);
    }
    EXPECT_NEAR(alerted / 3000.0, 1.0 / 3, 0.04);
    EXPECT_NEAR(disturbed / 3000.0, 1.0 / 3, 0.04);
}

TEST_F(MonstersInViewTest, HolyMonstersMayTurnGoodNeutral)
{
    int holy = -1;
    // Any valid holy species will do, so the first one is taken and the test does not depend on a
    // particular monster.
    for (int t = 0; t < NUM_MONSTERS && holy < 0; ++t)
        if (!invalid_monster_class(t) && species_row(t)->holiness == HOLINESS_HOLY)
            holy = t;
    ASSERT_GE(holy, 0);
    you.religion = GOD_SHINING_ONE;
    you.piety = 200;

    int turned = 0, glared = 0;
    for (int i = 0; i < 400; ++i)
    {
        monsters& angel = put_filled(holy, you.pos() + coord_def(2, 0));
        holy_attitude_check(angel);
        // The mark is set whether or not the monster turns, and it is what stops the second call
        // below from rolling again.
        EXPECT_TRUE(angel.flags & MF_ATT_CHANGE_ATTEMPT);
        turned += angel.attitude == ATT_GOOD_NEUTRAL;
        const monster_attitude before = angel.attitude;
        holy_attitude_check(angel); // one attempt only
        EXPECT_EQ(angel.attitude, before);
        reset_monster(angel);
    }
    EXPECT_EQ(turned, 400) << "piety 200 always converts";

    // An evil weapon makes half the attempts fail with a glare.
    item_record& dagger = you.inv[0];
    dagger.clear();
    dagger.base_type = OBJ_WEAPONS;
    dagger.sub_type = WPN_DAGGER;
    dagger.quantity = 1;
    dagger.special = SPWPN_DRAINING;
    you.equip[EQ_WEAPON] = 0;
    // If draining did not count as evil, the counts below would fail for a misleading reason, so
    // this is settled first.
    ASSERT_TRUE(is_evil_item(dagger));
    turned = 0;
    for (int i = 0; i < 400; ++i)
    {
        monsters& angel = put_filled(holy, you.pos() + coord_def(2, 0));
        holy_attitude_check(angel);
        turned += angel.attitude == ATT_GOOD_NEUTRAL;
        reset_monster(angel);
    }
    const std::string said = take_messages();
    // Starting one character past the last find counts each glare once and ends when no more is
    // found.
    for (size_t at = said.find(" glares at your weapon."); at != std::string::npos;
         at = said.find(" glares at your weapon.", at + 1))
    {
        ++glared;
    }
    // Every attempt ends in exactly one of the two ways, so a silent failure would make the sum
    // fall short of 400.
    EXPECT_EQ(turned + glared, 400);
    EXPECT_NEAR(turned / 400.0, 0.5, 0.1);

    // Under penance, or for a god who is not good, nothing turns.
    you.penance[GOD_SHINING_ONE] = 10;
    monsters& angel = put_filled(holy, you.pos() + coord_def(2, 0));
    holy_attitude_check(angel);
    EXPECT_EQ(angel.attitude, ATT_HOSTILE);
    you.penance[GOD_SHINING_ONE] = 0;
    you.religion = GOD_MAKHLEB;
    // The earlier call may have left its mark. Emptied here, the flag tells whether this call made
    // an attempt, and for a god who is not good it makes none.
    angel.flags = 0;
    holy_attitude_check(angel);
    EXPECT_FALSE(angel.flags & MF_ATT_CHANGE_ATTEMPT);
}

TEST_F(MonstersInViewTest, OrcsMayJoinAnOrcishWorshipper)
{
    you.species = SP_HILL_ORC;
    you.religion = GOD_BEOGH;
    you.piety = 200;
    you.experience_level = 27;
    // piety 200 and level 27: the player's side reaches 13 + 12 at most.
    int joined = 0;
    for (int i = 0; i < 300; ++i)
    {
        monsters& orc = put_filled(MONS_ORC, you.pos() + coord_def(2, 0));
        orc_conversion_check(orc, false);
        // The attempt is marked for the orcs that refuse as well as for those that join.
        EXPECT_TRUE(orc.flags & MF_ATT_CHANGE_ATTEMPT);
        joined += orc.attitude == ATT_FRIENDLY;
        reset_monster(orc);
    }
    EXPECT_GT(joined, 150);

    // Orc slaying flinches half the time; a flinching orc never rolls again.
    item_record& axe = you.inv[0];
    axe.clear();
    axe.base_type = OBJ_WEAPONS;
    axe.sub_type = WPN_HAND_AXE;
    axe.quantity = 1;
    axe.special = SPWPN_ORC_SLAYING;
    you.equip[EQ_WEAPON] = 0;
    // Points at the first orc that flinched, whose record is kept as it is while the others are
    // reset, because the next step needs its mark and its attitude.
    monsters* flincher = nullptr;
    for (int i = 0; i < 200 && !flincher; ++i)
    {
        monsters& orc = put_filled(MONS_ORC, you.pos() + coord_def(2, 0));
        orc_conversion_check(orc, false);
        // Messages are taken after each attempt, so a flinch found here belongs to this orc.
        if (take_messages().find(" flinches from your weapon.") != std::string::npos)
            flincher = &orc;
        else
            reset_monster(orc);
    }
    ASSERT_NE(flincher, nullptr);
    EXPECT_EQ(flincher->attitude, ATT_HOSTILE);
    // With the axe put away nothing is left to flinch from. More than half of the unarmed attempts
    // above succeeded, so fifty calls without a change show that the orc is not rolled again.
    you.equip[EQ_WEAPON] = -1;
    for (int i = 0; i < 50; ++i)
        orc_conversion_check(*flincher, false);
    EXPECT_EQ(flincher->attitude, ATT_HOSTILE);

    // Below Beogh's second power nothing is rolled.
    reset_monster(*flincher);
    // Just under the piety that Beogh's second power needs. The orc stays hostile but is still
    // marked, unlike the holy monster under a god who is not good.
    you.piety = 74;
    monsters& orc = put_filled(MONS_ORC, you.pos() + coord_def(2, 0));
    orc_conversion_check(orc, false);
    EXPECT_EQ(orc.attitude, ATT_HOSTILE);
    EXPECT_TRUE(orc.flags & MF_ATT_CHANGE_ATTEMPT);
}
