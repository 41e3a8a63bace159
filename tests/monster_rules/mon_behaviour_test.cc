// The behaviour state machine and the monster events: every transition of
// the states, each kind of event, cornering with its messages, the arena's
// own foe choice, the guard against an unsettled state and the siren's
// search for water.
#include "monster_rules/mon_behaviour.h"
#include "tutorial_probe.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "help/tutorial.h"
#include "monster_level_fixture.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/skills2.h"

namespace
{
// Fixture for tests that change the arena setting, the stealth skill, the arena flag and the pet
// target. TearDown puts all four back: the first two to the values saved in SetUp, the other two
// to fixed ones (false and MHITNOT).
class BehaviourTest : public MonsterLevelTest
{
protected:
    // The tests rely on the player seeing a monster here and not one at far_cell: a seeker without
    // a foe takes the player from near_cell but goes wandering from far_cell.
    static inline const coord_def near_cell{42, 35};
    static inline const coord_def far_cell{5, 5};

    void SetUp() override
    {
        // The base runs first, so the values saved below are the ones its setup leaves. TearDown
        // goes the other way round and restores them before the base cleans up.
        MonsterLevelTest::SetUp();
        saved_force_ai = options.arena_force_ai;
        saved_stealth = you.skills[SK_STEALTH];
    }
    void TearDown() override
    {
        options.arena_force_ai = saved_force_ai;
        yorel_state.arena = false;
        you.skills[SK_STEALTH] = saved_stealth;
        you.pet_target = MHITNOT;
        MonsterLevelTest::TearDown();
    }

    // Places a monster and sets the fields a behaviour step starts from. They are assigned after
    // define_monster_at, so that nothing it fills in for the species can replace the caller's
    // state, foe or attitude. Tests that place several monsters in turn must clear the grid cell
    // and reset the monster themselves.
    static monsters& mon_at(int type, const coord_def& where, monster_behaviour beh, uint16_t foe,
                            monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_monster(type, where, att);
        define_monster_at(monster_index(mon));
        mon.attitude = att;
        mon.behaviour = beh;
        mon.foe = foe;
        // Full health at 40 is what the hit point rows reckon with: a quarter of 40 is 10, less
        // one gives 9 as the last value that counts as hurt.
        mon.hp = mon.max_hp = 40;
        update_player_los();
        return mon;
    }

    // Texts of the messages since the last call, with the channel for the
    // diagnostics ("diag:" first).
    static std::string said()
    {
        // Flushed first, so that a message still pending is counted now and does not turn up in
        // the next call.
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
        {
            const auto& m = stored_message(slot);
            all += (m.channel == MSGCH_DIAGNOSTICS ? "diag:" : "") + std::string(m.text) + "\n";
        }
        // Clearing makes the next call start from nothing. Tests also call said() and drop its
        // result, just to discard what came before the step they check.
        clear_message_history();
        return all;
    }

    bool saved_force_ai = true;
    int saved_stealth = 0;
};

// Each row puts a new monster in the state `from`, applies `setup` and makes one
// update_monster_behaviour call. That call may go through several rounds, so `to` and `foe_after`
// describe where it settles, not necessarily the first transition it makes.
TEST_F(BehaviourTest, EveryTransitionOfTheStateMachine)
{
    struct row
    {
        const char* what;
        int type;
        coord_def where;
        monster_behaviour from;
        uint16_t foe;
        std::function<void(monsters&)> setup;
        monster_behaviour to;
        int foe_after;
    };
    const auto nothing = [](monsters&) {};
    // One hit point is far below the limit of 9, so whether the monster flees depends on its kind:
    // the rat does, the goblin does not.
    const auto hurt = [](monsters& m) { m.hp = 1; };
    // For a cornered monster that must not go back to seeking merely for being healthy, as the
    // "healthy cornered seeks" row does. What moves it is then the unseen foe alone.
    const auto wounded = [](monsters& m) { m.hp = 15; }; // neither hurt nor healthy
    // The fear is written straight into the enchantments, which leaves the row's state and foe as
    // given. The monster keeps its full 40 hit points, so fear is the only difference from the
    // "healthy fleer turns back" row.
    const auto scared = [](monsters& m)
    { m.enchantments[ENCH_FEAR] = monster_enchantment(ENCH_FEAR, 0, KC_OTHER, 1000); };
    // Many rows come in pairs that differ in one fact, so a failure points at one condition. A new
    // state or condition is best added the same way, with a neighbour that falls on the other side
    // of it.
    const row rows[] = {
        {"sleeper", MONS_GOBLIN, near_cell, BEH_SLEEP, MHITYOU, nothing, BEH_SLEEP, MHITNOT},
        {"wanderer sees its foe", MONS_GOBLIN, near_cell, BEH_WANDER, MHITYOU, nothing, BEH_SEEK,
         MHITYOU},
        {"erratic flier keeps wandering", MONS_GIANT_BAT, near_cell, BEH_WANDER, MHITYOU, nothing,
         BEH_WANDER, MHITYOU},
        {"seeker without a foe, alone", MONS_GOBLIN, far_cell, BEH_SEEK, MHITNOT, nothing,
         BEH_WANDER, MHITNOT},
        {"seeker without a foe sees the player", MONS_GOBLIN, near_cell, BEH_SEEK, MHITNOT, nothing,
         BEH_SEEK, MHITYOU},
        {"neutral never takes the player", MONS_GOBLIN, near_cell, BEH_SEEK, MHITYOU,
         [](monsters& m) { m.attitude = ATT_NEUTRAL; }, BEH_WANDER, MHITNOT},
        {"hurt animal flees", MONS_RAT, near_cell, BEH_SEEK, MHITYOU, hurt, BEH_FLEE, MHITYOU},
        // Hurt is at most a quarter of the most hit points, less one: 9 of
        // 40, and 10 is not.
        {"animal at the edge of hurt flees", MONS_RAT, near_cell, BEH_SEEK, MHITYOU,
         [](monsters& m) { m.hp = 9; }, BEH_FLEE, MHITYOU},
        {"animal just above hurt keeps seeking", MONS_RAT, near_cell, BEH_SEEK, MHITYOU,
         [](monsters& m) { m.hp = 10; }, BEH_SEEK, MHITYOU},
        {"hurt thinker keeps seeking", MONS_GOBLIN, near_cell, BEH_SEEK, MHITYOU, hurt, BEH_SEEK,
         MHITYOU},
        {"healthy fleer turns back", MONS_GOBLIN, near_cell, BEH_FLEE, MHITYOU, nothing, BEH_SEEK,
         MHITYOU},
        {"scared fleer keeps fleeing", MONS_GOBLIN, near_cell, BEH_FLEE, MHITYOU, scared, BEH_FLEE,
         MHITYOU},
        {"healthy cornered seeks", MONS_GOBLIN, near_cell, BEH_CORNERED, MHITYOU, nothing, BEH_SEEK,
         MHITYOU},
        {"cornered, foe unseen", MONS_GOBLIN, far_cell, BEH_CORNERED, MHITYOU, wounded, BEH_WANDER,
         MHITYOU},
        {"cornered plant", MONS_PLANT, near_cell, BEH_CORNERED, MHITYOU, nothing, BEH_CORNERED,
         MHITYOU},
        {"panic", MONS_GOBLIN, near_cell, BEH_PANIC, MHITYOU, nothing, BEH_PANIC, MHITYOU},
        {"lurker without a foe", MONS_GOBLIN, far_cell, BEH_LURK, MHITNOT, nothing, BEH_WANDER,
         MHITNOT},
        {"confused: nothing but a target", MONS_GOBLIN, near_cell, BEH_SEEK, MHITNOT,
         [](monsters& m)
         { m.enchantments[ENCH_CONF] = monster_enchantment(ENCH_CONF, 0, KC_OTHER, 1000); },
         BEH_SEEK, MHITNOT},
    };
    // Discards what was said before the loop, because the check after it expects complete silence.
    said();
    for (const row& r : rows)
    {
        monsters& mon = mon_at(r.type, r.where, r.from, r.foe);
        // The origin stands for "no target chosen". The bounds check below accepts it, so a step
        // that picks no target passes while one that picks a cell off the map fails.
        mon.target = coord_def(0, 0);
        r.setup(mon);
        update_monster_behaviour(mon);
        EXPECT_EQ(mon.behaviour, r.to) << r.what;
        EXPECT_EQ(mon.foe, r.foe_after) << r.what;
        EXPECT_TRUE(in_bounds(mon.target) || mon.target.origin()) << r.what;
        // A sleeper is aimed at its own cell, so no old target is left for it to walk to.
        if (r.from == BEH_SLEEP)
        {
            EXPECT_EQ(mon.target, mon.pos()) << r.what;
        }
        // The rows that end this way all use near_cell, where the player is in sight. A seeker
        // that has lost sight of the player may keep another target, which
        // AnUnseenFoeIsRememberedForAWhile covers.
        if (r.to == BEH_SEEK && r.foe_after == MHITYOU)
        {
            EXPECT_EQ(mon.target, you.pos()) << r.what;
        }
        // Which cell a panicking or fleeing monster heads for is left open; it must only be a
        // different one from where it stands.
        if (r.from == BEH_PANIC || r.to == BEH_FLEE)
        {
            EXPECT_NE(mon.target, mon.pos()) << r.what;
        }
        // The grid entry is cleared first, while mon.pos() still names the cell. Nearly all rows
        // reuse the same two cells, so a leftover index would get in the way of the next monster.
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }
    // said() includes the diagnostics channel, so a report that some row did not settle would show
    // up here.
    EXPECT_EQ(said(), "") << "consistent facts settle without a report";
}

// Covers how a monster swaps one foe for another: the friend drops the player for the pet target
// at once, while the hostile rat makes a random choice that has to be measured over many steps.
TEST_F(BehaviourTest, AFriendTakesThePetTargetAndAHostileTurnsOnThePlayer)
{
    monsters& rat = mon_at(MONS_RAT, near_cell + coord_def(0, 2), BEH_SEEK, MHITYOU);
    monsters& pal = mon_at(MONS_GOBLIN, near_cell, BEH_SEEK, MHITYOU, ATT_FRIENDLY);
    you.pet_target = static_cast<int16_t>(monster_index(rat));
    update_monster_behaviour(pal);
    EXPECT_EQ(pal.foe, monster_index(rat));
    EXPECT_EQ(pal.target, rat.pos());

    // A hostile monster after a friend that sees the player healthy turns
    // on the player two times in three.
    int turned = 0;
    for (int i = 0; i < 900; ++i)
    {
        // Put back before each step, because a rat that had already turned on the player would be
        // counted again without having made the choice.
        rat.foe = static_cast<uint16_t>(monster_index(pal));
        update_monster_behaviour(rat);
        turned += rat.foe == MHITYOU;
    }
    // With 900 tries at two in three, 600 turns are expected with a standard deviation of about
    // 14. The margin of 0.05 is 45 turns, a little over three deviations, so chance rarely breaks
    // the test.
    EXPECT_NEAR(turned / 900.0, 2.0 / 3, 0.05);
}

// Follows one goblin that cannot see the player through three stages: it starts to remember, it
// reaches the remembered place and finds a new target, and its memory runs out. The stages build
// on each other, so their order matters.
TEST_F(BehaviourTest, AnUnseenFoeIsRememberedForAWhile)
{
    monsters& mon = mon_at(MONS_GOBLIN, far_cell, BEH_SEEK, MHITYOU);
    // A target three cells away keeps the goblin from having arrived yet, so this first step deals
    // with the memory and not with the search at the end of the trail.
    mon.target = far_cell + coord_def(3, 0);
    update_monster_behaviour(mon);
    // random2(100) gives 0 to 99, so the memory lies between 50 and 149 and the upper check is a
    // strict one.
    EXPECT_GE(mon.foe_memory, 50); // intelligence 3: 50 + random2(100)
    EXPECT_LT(mon.foe_memory, 150);
    EXPECT_EQ(mon.behaviour, BEH_SEEK);

    // Where the player was last seen: a poor sneak is always found again.
    you.skills[SK_STEALTH] = 5;
    // Standing on its own target means the goblin has arrived. The step must then choose anew, and
    // with a stealth of 5 it chooses the player's cell although the player is still out of sight.
    mon.target = mon.pos();
    update_monster_behaviour(mon);
    EXPECT_EQ(mon.target, you.pos());
    EXPECT_EQ(mon.behaviour, BEH_SEEK);

    // A memory run down to 1 gives up at once.
    mon.foe_memory = 1;
    update_monster_behaviour(mon);
    EXPECT_EQ(mon.behaviour, BEH_WANDER);
    EXPECT_EQ(mon.foe_memory, 0);
}

// The two cells lie on either side of the limit: at 31 cells the monster stays, at 32 it is gone.
// Changing the distance in the rules means changing both numbers here.
TEST_F(BehaviourTest, APacifiedMonsterFarFromThePlayerLeaves)
{
    for (const auto& [where, leaves] : {std::pair{you.pos() + coord_def(31, 0), false},
                                        std::pair{you.pos() + coord_def(-32, 0), true}})
    {
        monsters& mon = mon_at(MONS_GOBLIN, where, BEH_WANDER, MHITNOT, ATT_NEUTRAL);
        mon.flags |= MF_PACIFIED;
        update_monster_behaviour(mon);
        // A type of -1 marks an empty slot, so it shows that the monster has left. Only one that
        // is still there has to be taken off the grid and reset.
        EXPECT_EQ(mon.type == -1, leaves) << where.x;
        if (mon.type != -1)
        {
            EXPECT_EQ(mon.foe, MHITNOT);
            mgrd(mon.pos()) = NON_MONSTER;
            reset_monster(mon);
        }
    }
}

// The monster has to be an animal, because a hurt goblin would go on seeking and the endless
// change between fleeing and seeking would not arise.
TEST_F(BehaviourTest, AnInconsistentMonsterIsReportedInsteadOfLoopingForever)
{
    // Negative maximum hit points make the monster both hurt and healthy:
    // it would flee and turn back for ever.
    monsters& rat = mon_at(MONS_RAT, near_cell, BEH_FLEE, MHITYOU);
    // The hurt limit becomes -8 / 4 - 1 = -3, so hit points of -3 are just inside it.
    rat.max_hp = -8;
    rat.hp = -3;
    said();
    update_monster_behaviour(rat);
    // The whole text is compared, so the guard must report once, on the diagnostics channel, and
    // then let the call return.
    EXPECT_EQ(said(), "diag:Behaviour of monster 'rat' did not settle after 20 rounds\n");
}

// Each row sends one event to a new monster and checks the state, the foe and, where given, the
// target. The source is a foe number (the player or MHITNOT here); src_pos matters where the event
// comes from a place, such as a noise.
TEST_F(BehaviourTest, EveryKindOfEvent)
{
    const coord_def place(30, 30);
    struct row
    {
        const char* what;
        int type;
        coord_def where;
        monster_behaviour from;
        uint16_t foe;
        monster_attitude attitude;
        int kind;
        int src;
        coord_def src_pos;
        monster_behaviour to;
        int foe_after;
        coord_def target_after; // (0,0): not checked
    };
    // Set as the target before every event. A row that expects it back proves that the event left
    // the target alone.
    const coord_def unchanged(7, 7);
    // The rows show what decides the answer to an event. A disturbance moves a sleeper but not a
    // hunter, a fungus stays asleep whether annoyed or attacked, and the foe of a scared friend
    // depends on who scared it: none after the player, the player after a noise.
    const row rows[] = {
        {"disturbed sleeper", MONS_GOBLIN, far_cell, BEH_SLEEP, MHITNOT, ATT_HOSTILE, MEV_DISTURB,
         MHITNOT, place, BEH_WANDER, MHITNOT, place},
        {"disturbed hunter keeps its target", MONS_GOBLIN, far_cell, BEH_SEEK, MHITYOU, ATT_HOSTILE,
         MEV_DISTURB, MHITNOT, place, BEH_SEEK, MHITYOU, unchanged},
        {"annoyed fungus", MONS_FUNGUS, near_cell, BEH_SLEEP, MHITNOT, ATT_HOSTILE, MEV_ANNOY,
         MHITYOU, coord_def(), BEH_SLEEP, MHITNOT, unchanged},
        {"annoyed rat", MONS_RAT, far_cell, BEH_WANDER, MHITNOT, ATT_HOSTILE, MEV_ANNOY, MHITYOU,
         coord_def(), BEH_SEEK, MHITYOU, unchanged},
        {"alerted sleeper", MONS_GOBLIN, near_cell, BEH_SLEEP, MHITNOT, ATT_HOSTILE, MEV_ALERT,
         MHITYOU, coord_def(), BEH_SEEK, MHITYOU, you.pos()},
        {"attacked friend", MONS_GOBLIN, far_cell, BEH_WANDER, MHITNOT, ATT_FRIENDLY, MEV_ATTACKED,
         MHITYOU, coord_def(), BEH_SEEK, MHITYOU, you.pos()},
        {"attacked fungus", MONS_FUNGUS, near_cell, BEH_SLEEP, MHITNOT, ATT_HOSTILE, MEV_ATTACKED,
         MHITYOU, coord_def(), BEH_SLEEP, MHITNOT, unchanged},
        {"scared by the player", MONS_GOBLIN, far_cell, BEH_SEEK, MHITYOU, ATT_HOSTILE, MEV_SCARE,
         MHITYOU, you.pos(), BEH_FLEE, MHITYOU, you.pos()},
        {"stationary scared", MONS_OKLOB_PLANT, near_cell, BEH_SEEK, MHITYOU, ATT_HOSTILE,
         MEV_SCARE, MHITYOU, you.pos(), BEH_SEEK, MHITYOU, coord_def()},
        {"friend scared by the player", MONS_GOBLIN, near_cell, BEH_WANDER, MHITYOU, ATT_FRIENDLY,
         MEV_SCARE, MHITYOU, you.pos(), BEH_FLEE, MHITNOT, coord_def()},
        {"friend scared by a noise", MONS_GOBLIN, far_cell, BEH_WANDER, MHITNOT, ATT_FRIENDLY,
         MEV_SCARE, MHITNOT, place, BEH_FLEE, MHITYOU, coord_def()},
        {"re-evaluated", MONS_GOBLIN, near_cell, BEH_WANDER, MHITYOU, ATT_HOSTILE, MEV_REEVALUATE,
         MHITNOT, coord_def(), BEH_SEEK, MHITYOU, you.pos()},
    };
    for (const row& r : rows)
    {
        monsters& mon = mon_at(r.type, r.where, r.from, r.foe, r.attitude);
        mon.target = unchanged;
        // At full health a fleer without fear turns back to seeking, so the fear is put in place
        // before the scare. It also gives the oklob plant something to lose, which is checked
        // below.
        if (r.kind == MEV_SCARE)
            mon.enchantments[ENCH_FEAR] = monster_enchantment(ENCH_FEAR, 0, KC_OTHER, 1000);
        monster_event(mon, r.kind, r.src, r.src_pos, false);
        EXPECT_EQ(mon.behaviour, r.to) << r.what;
        EXPECT_EQ(mon.foe, r.foe_after) << r.what;
        if (!r.target_after.origin())
        {
            EXPECT_EQ(mon.target, r.target_after) << r.what;
        }
        // Applies to the attacked friend, which starts out friendly and must end up hostile to the
        // player who struck it.
        if (r.kind == MEV_ATTACKED && r.type != MONS_FUNGUS)
        {
            EXPECT_EQ(mon.attitude, ATT_HOSTILE) << r.what;
        }
        // A stationary monster cannot run, so the scare takes its fear away and leaves it seeking.
        if (r.type == MONS_OKLOB_PLANT)
        {
            EXPECT_FALSE(has_enchantment(mon, ENCH_FEAR)) << r.what;
        }
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }
}

TEST_F(BehaviourTest, OnePastTheMonsterArrayIsNoFoe)
{
    // A source of 350 names no monster: it is never stored as the foe, and
    // the next behaviour step does not read past the monster array.
    for (int kind : {MEV_ATTACKED, MEV_ANNOY})
    {
        monsters& mon = mon_at(MONS_GOBLIN, far_cell, BEH_WANDER, MHITNOT);
        monster_event(mon, kind, MAX_MONSTERS, coord_def(), false);
        EXPECT_EQ(MHITNOT, mon.foe) << kind;
        // The foe is checked again after a full step, because the step looks up the foe's slot and
        // may choose a new one.
        update_monster_behaviour(mon);
        EXPECT_NE(MAX_MONSTERS, mon.foe) << kind;
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }
    said();
}

// Being cornered is announced only when a fleeing monster turns round. One already cornered does
// not repeat it, and a pacified one goes on fleeing in silence.
TEST_F(BehaviourTest, CorneringAndItsMessages)
{
    struct row
    {
        monster_attitude attitude;
        monster_behaviour from;
        bool pacified;
        const char* message;
        monster_behaviour to;
    };
    const row rows[] = {
        {ATT_HOSTILE, BEH_FLEE, false, "The goblin turns to fight!\n", BEH_CORNERED},
        {ATT_FRIENDLY, BEH_FLEE, false, "Your goblin returns to your side!\n", BEH_CORNERED},
        {ATT_HOSTILE, BEH_CORNERED, false, "", BEH_CORNERED},
        {ATT_NEUTRAL, BEH_FLEE, true, "", BEH_FLEE},
        {ATT_HOSTILE, BEH_WANDER, false, "", BEH_WANDER},
    };
    for (const row& r : rows)
    {
        // Wounded, so that the cornered state holds.
        monsters& mon = mon_at(MONS_GOBLIN, near_cell, r.from, MHITYOU, r.attitude);
        mon.hp = 15;
        if (r.pacified)
            mon.flags |= MF_PACIFIED;
        if (r.from == BEH_WANDER)
            mon.foe = MHITNOT;
        said();
        monster_event(mon, MEV_CORNERED, MHITNOT, coord_def(), false);
        EXPECT_EQ(said(), r.message) << r.attitude << " " << r.from;
        // For the wanderer only the silence is checked; its state after the event is left open.
        if (r.from != BEH_WANDER)
        {
            EXPECT_EQ(mon.behaviour, r.to) << r.attitude << " " << r.from;
        }
        // For a friend, having the player as its foe goes with returning to the player's side, not
        // with hostility.
        if (r.attitude == ATT_FRIENDLY)
        {
            EXPECT_EQ(mon.foe, MHITYOU);
        }
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }
}

// The probe has to exist before the event so that it can record the hint. The count of 1 shows
// that no second hint was given along with it.
TEST_F(BehaviourTest, AScaredMonsterInViewOffersTheTutorialHint)
{
    monsters& mon = mon_at(MONS_GOBLIN, near_cell, BEH_SEEK, MHITYOU);
    tutorial_probe tutorial;
    monster_event(mon, MEV_SCARE, MHITYOU, you.pos(), false);
    EXPECT_TRUE(tutorial.given(TEV_MONSTER_FLEES));
    EXPECT_EQ(1, tutorial.given_count());
}

// The hostile goblin and the friendly orcs are the two sides. One orc is 4 cells from the goblin
// and the other 40, so the first step has a foe in sight and, once the near orc is gone, the
// second has only one out of sight.
TEST_F(BehaviourTest, TheArenaChoosesFoesAmongTheMonsters)
{
    yorel_state.arena = true;
    options.arena_force_ai = true;
    monsters& red = mon_at(MONS_GOBLIN, coord_def(20, 20), BEH_WANDER, MHITNOT);
    monsters& blue = mon_at(MONS_ORC, coord_def(24, 20), BEH_WANDER, MHITNOT, ATT_FRIENDLY);
    monsters& far_blue = mon_at(MONS_ORC, coord_def(60, 20), BEH_WANDER, MHITNOT, ATT_FRIENDLY);
    update_monster_behaviour(red);
    EXPECT_EQ(red.foe, monster_index(blue)) << "the nearest one it sees";
    EXPECT_EQ(red.behaviour, BEH_SEEK);
    EXPECT_EQ(red.target, blue.pos());

    // Only the unseen one left: the monster heads there but wanders.
    mgrd(blue.pos()) = NON_MONSTER;
    reset_monster(blue);
    // The old foe number belongs to the slot just emptied, so it is cleared to make the goblin
    // choose from the start.
    red.foe = MHITNOT;
    update_monster_behaviour(red);
    EXPECT_EQ(red.foe, MHITNOT);
    EXPECT_EQ(red.behaviour, BEH_WANDER);
    EXPECT_EQ(red.target, far_blue.pos());

    // Without the setting, no monster keeps the player as its foe.
    options.arena_force_ai = false;
    red.foe = MHITYOU;
    update_monster_behaviour(red);
    // Whom the goblin picks instead is left open; it must only let go of the player.
    EXPECT_NE(red.foe, MHITYOU);
}

// The sleeper is in view too but sleeps on, although a MEV_ALERT event sent straight to a sleeper
// wakes it (see EveryKindOfEvent). Sleepers must therefore be passed over when the monsters to
// alert are chosen.
TEST_F(BehaviourTest, AlertingThoseWhoSeeThePlayer)
{
    monsters& awake = mon_at(MONS_GOBLIN, near_cell, BEH_WANDER, MHITNOT);
    monsters& sleeper = mon_at(MONS_GOBLIN, near_cell + coord_def(0, 1), BEH_SLEEP, MHITNOT);
    monsters& far = mon_at(MONS_GOBLIN, far_cell, BEH_WANDER, MHITNOT);
    alert_monsters_seeing_player();
    EXPECT_EQ(awake.behaviour, BEH_SEEK);
    EXPECT_EQ(awake.foe, MHITYOU);
    EXPECT_EQ(sleeper.behaviour, BEH_SLEEP);
    EXPECT_EQ(far.behaviour, BEH_WANDER);
}

// The search works up to five cells from the player: at six it fails and leaves no path, at five
// it succeeds. The second half checks the path itself and that a second call keeps it.
TEST_F(BehaviourTest, TheSirenLooksForWaterNearTheSinger)
{
    // A pool north of the player; the siren east of it.
    for (int x = 40; x <= 50; ++x)
        for (int y = 26; y <= 29; ++y)
            grd(coord_def(x, y)) = DNGN_DEEP_WATER;
    monsters& far = mon_at(MONS_SIREN, you.pos() + coord_def(6, 0), BEH_SEEK, MHITYOU);
    EXPECT_FALSE(siren_water_search(far)) << "six cells from the player";
    EXPECT_TRUE(far.travel_path.empty());
    mgrd(far.pos()) = NON_MONSTER;
    reset_monster(far);

    monsters& siren = mon_at(MONS_SIREN, you.pos() + coord_def(5, 0), BEH_SEEK, MHITYOU);
    ASSERT_TRUE(siren_water_search(siren));
    EXPECT_EQ(siren.travel_target, TRAVEL_SIREN);
    // An assertion that ends the test, because front() and back() below must not be called on an
    // empty path.
    ASSERT_FALSE(siren.travel_path.empty());
    // The path is stored goal first: front() is the water cell at its end and back() is the
    // waypoint the siren makes for next.
    const coord_def goal = siren.travel_path.front();
    EXPECT_EQ(grd(goal), DNGN_DEEP_WATER);
    // The chosen water may not be closer to the player than to the siren; equal distances are
    // allowed.
    EXPECT_LE(grid_distance(goal, siren.pos()), grid_distance(goal, you.pos()));
    EXPECT_EQ(siren.target, siren.travel_path.back());
    EXPECT_TRUE(env.remembered_map(goal).flags & MAP_WIZARD_MARK);

    // Following a path that still leads more than two cells on: kept.
    const std::vector<coord_def> path = siren.travel_path;
    EXPECT_TRUE(siren_water_search(siren));
    EXPECT_EQ(siren.travel_path, path);
}
} // namespace
