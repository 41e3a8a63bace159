// The world turn: the countdown of the player's durations with their
// warnings, expiries and side effects, regeneration, rods, the periodic
// clock, rotting, starvation, the berserk aftermath, and the level's clouds.
#include "game/world_turn.h"

#include <climits>
#include <string>

#include "actions/environment_effects.h"
#include "combat/ouch.h"
#include "config/colours.h"
#include "game_over_catch.h"
#include "hp_notes.h"
#include "items/itemprop.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player_rates.h"
#include "player/player_stats.h"
#include "player/transform.h"
#include "religion/god_monsters.h"
#include "world/cloud.h"
#include "world/radius_iterator.h"
#include "world_fixture.h"

namespace
{
class WorldTurnTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        options.tutorial.events_left = 0;
        yorel_state.arena = false;
        you.is_undead = US_LIVING;
        you.nutrition = 6000;
        you.periodic_countdown = 200;
        you.num_turns = 0;
        you.skills.init(0);
        saved_stealth = turn_stealth;
        saved_seeds = environment_seeds;
        environment_seeds.clear();
        // The journal shows the blows the turn deals, every one of them.
        set_notes_active(true);
        options.note_hp_percent = 100;
        journal_notes.clear();
        take();
    }
    void TearDown() override
    {
        turn_stealth = saved_stealth;
        environment_seeds = saved_seeds;
        journal_notes.clear();
        clear_message_history();
        WorldTest::TearDown();
    }

    // The messages since the last call as "channel:text" lines.
    static std::string take()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
        {
            const message_entry& entry = stored_message(slot);
            all += channel_to_name(entry.channel) + ":" + std::string(entry.text) + "\n";
        }
        clear_message_history();
        return all;
    }

    // Runs world turns until the duration has ended (at most 60) and gives
    // the messages of all of them.
    static std::string run_out(int dur, int start)
    {
        you.duration[dur] = start;
        for (int i = 0; i < 60 && you.duration[dur] > 0; ++i)
            world_turn();
        EXPECT_EQ(you.duration[dur], 0) << dur;
        return take();
    }

    int saved_stealth = 0;
    std::vector<coord_def> saved_seeds;
};

TEST_F(WorldTurnTest, DecrementDurationEndsAtOneAndWarnsAtItsThreshold)
{
    struct row
    {
        int start;
        int extra;
        bool ended;
        int left;
        std::string text;
    };
    // Invisibility warns at 6; the extra is taken off at the warning.
    for (const row& r :
         {row{0, 0, false, 0, ""}, row{-3, 0, false, -3, ""}, row{1, 0, true, 0, "duration:gone\n"},
          row{2, 0, true, 0, "duration:gone\n"}, row{3, 0, false, 2, ""},
          row{7, 0, false, 6, "duration:soon\n"}, row{7, 1, false, 5, "duration:soon\n"},
          row{7, 5, true, 0, "duration:soon\nduration:gone\n"}})
    {
        you.duration[DUR_INVIS] = r.start;
        EXPECT_EQ(decrement_duration(DUR_INVIS, "gone", r.extra, "soon"), r.ended) << r.start;
        EXPECT_EQ(you.duration[DUR_INVIS], r.left) << r.start;
        EXPECT_EQ(take(), r.text) << r.start;
    }
    // A duration without a threshold never warns; a given channel is used.
    you.duration[DUR_SLAYING] = 2;
    EXPECT_TRUE(decrement_duration(DUR_SLAYING, "x", 0, "never", MSGCH_RECOVERY));
    EXPECT_EQ(take(), "recovery:x\n");
    EXPECT_DEATH(decrement_duration(NUM_DURATIONS), "index < SIZE");
}

TEST_F(WorldTurnTest, EachDurationWarnsAndExpiresWithItsTexts)
{
    struct row
    {
        int dur;
        std::string warning; // "" for none
        std::string expiry;  // "" for none
    };
    const row rows[] = {
        {DUR_ICY_ARMOUR, "duration:Your icy armour starts to melt.",
         "duration:Your icy armour evaporates."},
        {DUR_SILENCE, "", "duration:Your hearing returns."},
        {DUR_REPEL_MISSILES, "duration:Your repel missiles spell is about to expire...",
         "duration:You feel less protected from missiles."},
        {DUR_DEFLECT_MISSILES, "duration:Your deflect missiles spell is about to expire...",
         "duration:You feel less protected from missiles."},
        {DUR_REGENERATION, "duration:Your skin is crawling a little less now.",
         "duration:Your skin stops crawling."},
        {DUR_BREATH_WEAPON, "", "recovery:You have got your breath back."},
        {DUR_SWIFTNESS, "duration:You start to feel a little slower.",
         "duration:You feel sluggish."},
        {DUR_INSULATION, "duration:You start to feel a little less insulated.",
         "duration:You feel conductive."},
        {DUR_STONEMAIL, "duration:Your scaly stone armour is starting to flake away.",
         "duration:Your scaly stone armour disappears."},
        {DUR_FORESCRY, "duration:Your vision of the future begins to falter.",
         "duration:You feel firmly rooted in the present."},
        {DUR_SEE_INVISIBLE, "", "duration:Your eyesight blurs momentarily."},
        {DUR_TELEPATHY, "", "duration:You feel less empathic."},
        {DUR_MAGIC_SHIELD, "", "duration:Your magical shield disappears."},
        {DUR_STONESKIN, "", "duration:Your skin feels tender."},
        {DUR_CONTROL_TELEPORT, "duration:You start to feel a little uncertain.",
         "duration:You feel uncertain."},
        {DUR_DEATH_CHANNEL, "duration:Your unholy channel is weakening.",
         "duration:Your unholy channel expires."},
        {DUR_SAGE, "", "duration:You feel less studious."},
        {DUR_STEALTH, "", "duration:You feel less stealthy."},
        {DUR_RESIST_FIRE, "", "duration:Your fire resistance expires."},
        {DUR_RESIST_COLD, "", "duration:Your cold resistance expires."},
        {DUR_RESIST_POISON, "", "duration:Your poison resistance expires."},
        {DUR_SLAYING, "", "duration:You feel less lethal."},
        {DUR_INVIS, "duration:You flicker for a moment.", "duration:You flicker back into view."},
        {DUR_BARGAIN, "", "duration:You feel less charismatic."},
        {DUR_CONF, "", "duration:You feel less confused."},
        {DUR_LOWERED_MR, "", "duration:You feel more resistant to magic."},
        {DUR_EXHAUSTED, "", "duration:You feel less fatigued."},
        {DUR_CONFUSING_TOUCH, "", "duration:Your hands stop glowing."},
        {DUR_SURE_BLADE, "", "duration:The bond with your blade fades away."},
        {DUR_MESMERISED, "", "recovery:You break out of your daze."},
        {DUR_TRANSFORMATION, "duration:Your transformation is almost over.", ""},
        {DUR_LEVITATION, "duration:You are starting to lose your buoyancy!",
         "duration:You float gracefully downwards."},
    };
    for (const row& r : rows)
    {
        // Some durations have a threshold but no warning text (silence, sage).
        const int threshold = duration_warning_threshold(r.dur);
        const std::string text = run_out(r.dur, threshold > 0 ? threshold + 2 : 3);
        std::string expected;
        if (!r.warning.empty())
            expected += r.warning + "\n";
        if (!r.expiry.empty())
            expected += r.expiry + "\n";
        EXPECT_EQ(text, expected) << r.dur;
    }
}

TEST_F(WorldTurnTest, ExpiriesHaveTheirSideEffects)
{
    you.attribute[ATTR_WAS_SILENCED] = 1;
    run_out(DUR_SILENCE, 2);
    EXPECT_EQ(you.attribute[ATTR_WAS_SILENCED], 0);

    you.attribute[ATTR_DIVINE_DEATH_CHANNEL] = 1;
    run_out(DUR_DEATH_CHANNEL, 2);
    EXPECT_EQ(you.attribute[ATTR_DIVINE_DEATH_CHANNEL], 0);

    you.redraw_armour_class = false;
    run_out(DUR_STONESKIN, 2);
    EXPECT_TRUE(you.redraw_armour_class);

    you.mesmerisers = {3, 4};
    run_out(DUR_MESMERISED, 2);
    EXPECT_TRUE(you.mesmerisers.empty());

    you.attribute[ATTR_CURRENT_FORM] = TRAN_SPIDER;
    you.duration[DUR_BREATH_WEAPON] = 30;
    run_out(DUR_TRANSFORMATION, 2);
    EXPECT_EQ(you.attribute[ATTR_CURRENT_FORM], TRAN_NONE);
    EXPECT_EQ(you.duration[DUR_BREATH_WEAPON], 0);

    // Paralysis and petrification end together.
    you.duration[DUR_PARALYSIS] = 2;
    you.duration[DUR_PETRIFIED] = 3;
    world_turn();
    EXPECT_EQ(take(), "");
    world_turn();
    EXPECT_EQ(take(), "duration:You can move again.\n");

    // Death's door ends at once when the player has healed past its cap.
    you.duration[DUR_PARALYSIS] = 0;
    you.duration[DUR_DEATHS_DOOR] = 8;
    you.hp = you.hp_max; // leaving the spider form above rescaled the hit points
    const int max_hp = you.hp_max;
    world_turn();
    EXPECT_EQ(take(), "duration:Your life is in your own hands once again.\n");
    EXPECT_EQ(you.duration[DUR_DEATHS_DOOR], 0);
    EXPECT_GE(you.duration[DUR_PARALYSIS], 4);
    EXPECT_GT(you.duration[DUR_CONF], 0);
    EXPECT_EQ(you.hp_max, max_hp - 1);
    recompute_max_hp();
    EXPECT_EQ(you.hp_max, max_hp - 1); // the loss outlives a recomputation
    you.duration[DUR_PARALYSIS] = you.duration[DUR_CONF] = 0;

    // A vampire bat keeps its form while more than 5 turns are left.
    you.species = SP_VAMPIRE;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    you.duration[DUR_TRANSFORMATION] = 6;
    world_turn();
    EXPECT_EQ(you.duration[DUR_TRANSFORMATION], 6);
    you.duration[DUR_TRANSFORMATION] = 0;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
}

TEST_F(WorldTurnTest, CondensationShieldFreezesThePlayerWithoutColdResistance)
{
    you.hp = you.hp_max; // no regeneration to hide a loss
    you.duration[DUR_CONDENSATION_SHIELD] = 5;
    world_turn();
    EXPECT_EQ(take(), "");
    EXPECT_EQ(you.hp, you.hp_max);
    EXPECT_EQ(nullptr, last_hp_note());

    you.duration[DUR_FIRE_SHIELD] = 20; // cold resistance -2
    world_turn();
    EXPECT_EQ(take(), "plain:You feel very cold.\n");
    const journal_note* hurt = last_hp_note();
    ASSERT_NE(nullptr, hurt);
    const int lost = you.hp_max - hurt->first;
    EXPECT_GE(lost, 2);
    EXPECT_LE(lost, 14);
    EXPECT_EQ(hp_note_name(lost, DEATH_SOURCE_NON_MONSTER, DEATH_FREEZING), hurt->name);
    // The ring burned its turn: one less to go, flames all around.
    EXPECT_EQ(19, you.duration[DUR_FIRE_SHIELD]);
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
        EXPECT_EQ(CLOUD_FIRE, cloud_type_at(*ri)) << ri->x << "," << ri->y;
}

TEST_F(WorldTurnTest, BerserkEndsInExhaustion)
{
    you.hp = 81;
    you.nutrition = 5000;
    you.berserk_penalty = -1; // a free rage: no pass-out roll
    you.duration[DUR_BERSERKER] = 1;
    world_turn();
    const std::string text = take();
    EXPECT_NE(text.find("duration:You are no longer berserk.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("warning:You are exhausted.\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("pass out"), std::string::npos);
    EXPECT_EQ(you.berserk_penalty, 0);
    EXPECT_GE(you.duration[DUR_EXHAUSTED], 14 - 1);
    EXPECT_LE(you.duration[DUR_EXHAUSTED], 36);
    EXPECT_GT(you.duration[DUR_SLOW], 0);
    EXPECT_LE(you.nutrition, 5000 - 700);
    EXPECT_EQ(you.hp, 41);

    // Hunger never leaves the player below 50 after a rage.
    you.nutrition = 300;
    you.duration[DUR_BERSERKER] = 1;
    world_turn();
    EXPECT_GE(you.nutrition, 40);
    EXPECT_LE(you.nutrition, 50);
}

TEST_F(WorldTurnTest, RegenerationGivesOnePointPerHundredAndStaysInBounds)
{
    you.hp_max = 300;
    you.hp = 100;
    you.hp_regen_fraction = 0;
    const int rate = player_regeneration_rate();
    ASSERT_GT(rate, 0);
    for (int turn = 1; turn <= 200; ++turn)
    {
        world_turn();
        ASSERT_LT(you.hp_regen_fraction, 100);
        ASSERT_EQ(you.hp, 100 + rate * turn / 100) << turn;
    }

    // Magic points: 7 + half the maximum per turn.
    you.mp_max = 40;
    you.mp = 0;
    you.mp_regen_fraction = 0;
    for (int turn = 1; turn <= 50; ++turn)
    {
        world_turn();
        ASSERT_LT(you.mp_regen_fraction, 100);
        ASSERT_EQ(you.mp, std::min(40, 27 * turn / 100)) << turn;
    }

    // Disease and death's door stop hit-point regeneration.
    you.hp = 100;
    you.disease = 50;
    world_turn();
    world_turn();
    world_turn();
    world_turn();
    EXPECT_EQ(you.hp, 100);
}

TEST_F(WorldTurnTest, RodsRechargeAtTheirRate)
{
    item_record rod;
    rod.base_type = OBJ_STAVES;
    rod.sub_type = STAFF_FIRST_ROD;
    rod.quantity = 1;
    rod.plus = 0;
    rod.plus2 = 900;
    you.mp_gain_offset = 5050; // room for 50 magic points
    you.mp = you.mp_max = 50;

    // No evocations: 10 * 10 / 100 = 1, raised to 5; a fifth outside the hand.
    EXPECT_TRUE(recharge_rod(rod, true));
    EXPECT_EQ(rod.plus, 5);
    EXPECT_TRUE(recharge_rod(rod, false));
    EXPECT_EQ(rod.plus, 6);

    // Completing a unit of 100 costs a magic point; the charge stops at the
    // maximum with a message.
    rod.plus = 98;
    EXPECT_TRUE(recharge_rod(rod, true));
    EXPECT_EQ(rod.plus, 103);
    EXPECT_EQ(you.mp, 49);
    rod.plus = 897;
    EXPECT_TRUE(recharge_rod(rod, true));
    EXPECT_EQ(rod.plus, 900);
    EXPECT_EQ(take(), "plain:Your rod has recharged.\n");
    EXPECT_FALSE(recharge_rod(rod, true));

    // No magic, or not a rod: nothing.
    rod.plus = 0;
    you.mp = 0;
    EXPECT_FALSE(recharge_rod(rod, true));
    item_record staff = rod;
    staff.sub_type = 0;
    you.mp = 10;
    EXPECT_FALSE(recharge_rod(staff, true));

    you.mp = you.mp_max = 50;
    // Over many turns a rod in the pack recharges, one rod at most per turn.
    you.inv[0] = rod;
    you.inv[1] = rod;
    for (int turn = 0; turn < 300; ++turn)
    {
        const int before = you.inv[0].plus + you.inv[1].plus;
        world_turn();
        const int gained = you.inv[0].plus + you.inv[1].plus - before;
        ASSERT_TRUE(gained == 0 || gained == 1) << turn;
    }
    EXPECT_GT(you.inv[0].plus + you.inv[1].plus, 50);
}

// Monsters on the level, the slots emptied afterwards.
static int take_level_monsters()
{
    int n = 0;
    for (monsters& mon : menv)
        if (mon.type != -1)
        {
            ++n;
            mon = monsters();
        }
    mgrd.init(NON_MONSTER);
    return n;
}

TEST_F(WorldTurnTest, PeriodicClockSpawnsAtItsMarksAndRunsWithTheElapsedTime)
{
    // Long in the Vestibule, every spawning call makes its one draw of a
    // 5 in 20000 chance; the seed is one where none of them spawns, so the
    // calls are counted by the draws they took.
    you.branch = BRANCH_VESTIBULE_OF_HELL;
    env.turns_on_level = 100000;
    const auto spawn_calls = [](uint32_t seed)
    {
        const uint32_t after = random_u32();
        for (int calls = 0; calls < 10; ++calls)
        {
            seed_random(seed);
            for (int i = 0; i < calls; ++i)
                random2(20000);
            if (random_u32() == after)
                return calls;
        }
        return -1;
    };
    struct row
    {
        int clock, time, spawns;
        int elapsed; // the periodic effects' elapsed time, 0 for none
        int after;
    };
    // A clock that lands on a mark has reached it: the ordinary 10-unit
    // action steps through 160, 150, ..., and spawns on arriving at each.
    for (const row& r : {row{200, 10, 0, 0, 190}, row{151, 10, 1, 0, 141}, row{150, 1, 0, 0, 149},
                         row{160, 10, 1, 0, 150}, row{150, 10, 0, 0, 140}, row{110, 10, 1, 0, 100},
                         row{60, 10, 1, 0, 50}, row{200, 50, 1, 0, 150}, row{160, 120, 3, 0, 40},
                         row{101, 2, 1, 0, 99}, row{150, 200, 0, 250, 200}, row{10, 10, 0, 200, 200},
                         row{5, 30, 0, 225, 200}})
    {
        // A chunk on the floor ages by a twentieth of the periodic effects'
        // elapsed time, which tells the time they were given.
        item_record& chunk = mitm[0];
        chunk = item_record();
        chunk.base_type = OBJ_FOOD;
        chunk.sub_type = FOOD_CHUNK;
        chunk.quantity = 1;
        chunk.special = 1000;
        chunk.pos = coord_def(3, 3);
        you.periodic_countdown = static_cast<uint8_t>(r.clock);
        seed_random(17);
        advance_periodic_clock(r.time);
        if (r.elapsed == 0)
        {
            EXPECT_EQ(spawn_calls(17), r.spawns) << r.clock;
        }
        EXPECT_EQ(chunk.special, 1000 - r.elapsed / 20) << r.clock;
        EXPECT_EQ(take_level_monsters(), 0) << r.clock;
        EXPECT_EQ(you.periodic_countdown, r.after) << r.clock;
        chunk = item_record();
    }

    // Whatever the action's length, one period from the reset brings the
    // three spawns, each mark once.
    for (int time : {7, 10, 30, 50})
    {
        you.periodic_countdown = 200;
        int spawns = 0;
        while (you.periodic_countdown > time)
        {
            seed_random(17);
            advance_periodic_clock(time);
            spawns += spawn_calls(17);
        }
        EXPECT_EQ(spawns, 3) << time;
    }

    // Through the world turn, with the game time growing by the action's;
    // in the Abyss, once the game has begun, the spawn always brings one.
    init_monster_table();
    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_ABYSS;
    you.game_direction = 1;
    env.spawn_rate = 50;
    you.periodic_countdown = 160;
    you.time_taken = 20;
    you.elapsed_time = 100;
    world_turn();
    EXPECT_EQ(you.periodic_countdown, 140);
    EXPECT_GE(take_level_monsters(), 1);
    you.branch = BRANCH_MAIN_DUNGEON;
    you.level_type = LEVEL_DUNGEON;
    EXPECT_DOUBLE_EQ(you.elapsed_time, 120);
    you.time_taken = -1;
    EXPECT_DEATH(world_turn(), "you.time_taken >= 0");
}

TEST_F(WorldTurnTest, TurnCountersStopAtTheirMaximum)
{
    // A monster that never acts still has its turn: its memory of an unseen
    // foe fades by one each world turn.
    monsters& watcher = menv[0];
    watcher.type = MONS_GOBLIN;
    watcher.hp = watcher.max_hp = 5;
    watcher.position = coord_def(5, 5);
    watcher.behaviour = BEH_SLEEP;
    watcher.foe_memory = 10;
    mgrd(watcher.pos()) = 0;
    you.num_turns = 5;
    env.turns_on_level = 2;
    world_turn();
    EXPECT_EQ(you.num_turns, 6);
    EXPECT_EQ(env.turns_on_level, 3);
    you.num_turns = INT_MAX;
    env.turns_on_level = INT_MAX;
    world_turn();
    EXPECT_EQ(you.num_turns, INT_MAX);
    EXPECT_EQ(env.turns_on_level, INT_MAX);
    you.num_turns = -1;
    env.turns_on_level = 7;
    world_turn();
    EXPECT_EQ(you.num_turns, -1);
    EXPECT_EQ(env.turns_on_level, 7);
    // The monsters act once each turn.
    EXPECT_EQ(watcher.foe_memory, 7);
    mgrd(watcher.pos()) = NON_MONSTER;
    reset_monster(watcher);
}

// The monsters a god sent during the player's action arrive at the start of
// the world turn, with their message.
TEST_F(WorldTurnTest, GodSentMonstersArriveFirst)
{
    init_monster_table();
    placement_request orc;
    orc.type = MONS_ORC;
    orc.behaviour = BEH_FRIENDLY;
    orc.pos = you.pos();
    orc.foe = MHITYOU;
    orc.god = GOD_BEOGH;
    orc.proximity = PROXIMITY_NEAR_PLAYER;
    queue_delayed_monster(orc);
    queue_delayed_monster_message(" sends you @a@ warrior@s@.", "");
    world_turn();
    EXPECT_TRUE(pending_god_monsters.empty());
    int sent = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type == MONS_ORC && menv[i].god == GOD_BEOGH)
        {
            ++sent;
            reset_monster(menv[i]);
        }
    EXPECT_EQ(sent, 1);
    EXPECT_NE(take().find("Beogh sends you a warrior."), std::string::npos);
}

TEST_F(WorldTurnTest, RottingAndStarvation)
{
    you.species = SP_MUMMY;
    you.rotting = 5;
    world_turn();
    EXPECT_EQ(you.rotting, 0);
    EXPECT_EQ(take(), "");

    you.species = SP_HUMAN;
    you.rotting = 20; // a certain roll
    const int max_before = you.hp_max;
    world_turn();
    EXPECT_EQ(take(), "warning:You feel your flesh rotting away.\n");
    EXPECT_EQ(you.rotting, 19);
    const journal_note* rot = last_hp_note();
    ASSERT_NE(nullptr, rot);
    EXPECT_EQ(hp_note_name(1, DEATH_SOURCE_NON_MONSTER, DEATH_ROTTING), rot->name);
    EXPECT_EQ(you.hp_max, max_before - 1);
    you.rotting = 0;

    // Starving: at 100 or less the player dies; the fully undead never.
    you.is_undead = US_FULLY_UNDEAD;
    you.nutrition = 50;
    game_over_catch ended;
    world_turn();
    EXPECT_FALSE(ended.ended());
    you.is_undead = US_LIVING;
    world_turn();
    EXPECT_NE(take().find("food:You have starved to death.\n"), std::string::npos);
    ASSERT_EQ(1, ended.games);
    EXPECT_EQ(ended.entry.last_damage, INSTANT_DEATH);
    EXPECT_EQ(ended.entry.death_kind, DEATH_STARVATION);
}

TEST_F(WorldTurnTest, CloudsSpreadAndThinAndActOnThePlayer)
{
    place_cloud_by_whose(CLOUD_FIRE, you.pos(), 20, KC_OTHER);
    const coord_def far(10, 10);
    place_cloud_by_whose(CLOUD_GREY_SMOKE, far, 20, KC_OTHER);
    const int hp = you.hp;
    const int decay = env.cloud[cgrid(far)].decay;
    world_turn();
    EXPECT_LT(you.hp, hp);
    ASSERT_NE(cgrid(far), NO_CLOUD);
    EXPECT_LT(env.cloud[cgrid(far)].decay, decay);
}
} // namespace
