// Tracers: the player's prompts for allies and for a self-hit with both
// answers, a confused player, zapping after a refusal, a monster's tallies
// and its decision to fire for hostile, friendly and charmed firers, an
// invisible player guessed at, the hooks of a traced hit, and aiming.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "combat/zap.h"
#include "config/macro.h"
#include "frontend/libgui.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon_tactics.h"
#include "player/player_resists.h"
#include "view/targeting.h"

namespace
{
// The hook functions below append their name here, and those that log an argument add the value
// they were given before changing it. SetUp empties the log, and a test that runs two scenarios
// has to clear it in between.
std::vector<std::string> hook_log;

// Returning true settles the cost and ends the asking, so with this hook first in the list
// range_second leaves no entry in the log.
bool range_first(beam&, actor*, int& cost)
{
    hook_log.push_back("range1:" + std::to_string(cost));
    cost = 2;
    return true; // the second range hook is not asked
}
bool range_second(beam&, actor*, int&)
{
    hook_log.push_back("range2");
    return false;
}
// Returning false lets the next damage hook run, and that hook sees the damage already raised by
// 5.
bool damage_first(beam&, actor*, int& dmg, std::string& message)
{
    hook_log.push_back("damage1:" + std::to_string(dmg));
    dmg += 5;
    message = "first says";
    return false;
}
// Returning true stops the remaining damage hooks and makes apply_damage_hooks return false, yet
// the message set here is still collected.
bool damage_cancel(beam&, actor*, int&, std::string& message)
{
    hook_log.push_back("cancel");
    message = "cancel says";
    return true;
}
bool damage_never(beam&, actor*, int&, std::string&)
{
    hook_log.push_back("never");
    return false;
}
// Unlike a range hook, a hit hook that returns true does not stop the round: hit_no after it is
// still run.
bool hit_yes(beam&, actor*, int dmg, int corpse)
{
    hook_log.push_back("hit1:" + std::to_string(dmg) + "," + std::to_string(corpse));
    return true;
}
bool hit_no(beam&, actor*, int, int)
{
    hook_log.push_back("hit2");
    return false;
}

class Tracers : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        // The key buffer outlives a test, so it is emptied here and in TearDown; a leftover key
        // would answer the next test's prompt.
        MonsterLevelTest::SetUp();
        hook_log.clear();
        reset_key_buffer();
    }
    void TearDown() override
    {
        reset_key_buffer();
        MonsterLevelTest::TearDown();
    }

    // A bolt of fire zapped east along the player's row.
    static beam aimed_east(int range = 8)
    {
        // The source is left unset. Tests that call fire() themselves, without player_tracer or
        // zap_bolt, have to fill it in along with the killer and the tracer flag.
        beam b;
        b.target = you.pos() + coord_def(6, 0);
        b.range = range;
        b.draw_delay_ms = 0;
        return b;
    }

    // A monster's bolt traced from the firer towards the target.
    static beam monster_traced(monsters& firer, const coord_def& target)
    {
        beam b;
        b.name = "bolt";
        b.flavour = BEAM_FIRE;
        b.damage = dice_def(3, 6);
        b.killer = KILL_MONSTER_MISSILE;
        b.target = target;
        b.range = 8;
        b.draw_delay_ms = 0;
        // The trace leaves its results in the beam itself: the two tallies and the share of foes
        // needed. The returned copy can therefore go straight to monster_should_fire_beam.
        monster_tracer(firer, b, false);
        return b;
    }
};
} // namespace

TEST_F(Tracers, TheFirstAllyOnThePathPromptsOnce)
{
    put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    put_monster(MONS_GOBLIN, you.pos() + coord_def(3, 0), ATT_FRIENDLY);
    beam b = aimed_east();
    // One key is queued for two goblins. The empty buffer afterwards shows that it was used, and
    // the tally of 2 that the trace went on past the first goblin after the yes.
    add_key_to_buffer('Y'); // not a safe question: a capital yes
    EXPECT_TRUE(player_tracer(ZAP_BOLT_OF_FIRE, 50, b, 0));
    EXPECT_EQ(0, key_buffer_size());
    EXPECT_EQ(2, b.friend_tally.count);
    EXPECT_TRUE(b.friend_tally.agreed);
    // The tracer flag has to be off again on return, because the same beam is the one fired for
    // real afterwards.
    EXPECT_FALSE(b.is_tracer);
    EXPECT_FALSE(b.cancelled);
}

TEST_F(Tracers, SayingNoCancelsTheZapWithoutFiringIt)
{
    put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    beam b = aimed_east();
    // Set beforehand so that the false expected below can only come from the refusal handing the
    // turn back.
    you.turn_is_over = true;
    add_key_to_buffer('n');
    EXPECT_FALSE(zap_bolt(ZAP_BOLT_OF_FIRE, 50, b, true, "You zap!"));
    EXPECT_TRUE(b.cancelled);
    EXPECT_FALSE(you.turn_is_over);
    // The answer goes to the prompt line, which the history does not keep.
    std::string window;
    for (int line = 0; line < 8; ++line)
        window += message_window_line(line) + "|";
    EXPECT_NE(std::string::npos, window.find("Okay, then.")) << window;
    // The zap's own text is looked for in the window and in the history, since a refused zap must
    // print it in neither.
    EXPECT_EQ(std::string::npos, (window + stored_texts()).find("You zap!"));
}

TEST_F(Tracers, NoPromptForAnImmuneAllyOrAConfusedPlayer)
{
    monsters& pet = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    beam b = aimed_east();
    b.flavour = BEAM_VISUAL_EFFECTS; // nothing is hurt by a show
    b.name = "show";
    b.is_tracer = true;
    b.source = you.pos();
    b.killer = KILL_PLAYER_MISSILE;
    b.firer_attitude = ATT_FRIENDLY;
    b.fire();
    EXPECT_FALSE(b.cancelled);
    EXPECT_EQ(0, key_buffer_size());

    // A fire bolt through an ally that fire cannot hurt.
    pet.type = MONS_FIRE_VORTEX;
    // The pet keeps its cell and attitude and changes only its type, so the case rests on the new
    // type resisting fire at a level above 2.
    ASSERT_GT(pet.res_fire(), 2);
    beam fire = aimed_east();
    EXPECT_TRUE(player_tracer(ZAP_BOLT_OF_FIRE, 50, fire, 0));
    EXPECT_EQ(0, key_buffer_size());

    you.duration[DUR_CONF] = 5;
    beam z = aimed_east();
    z.source = you.pos();
    EXPECT_TRUE(zap_bolt(ZAP_BOLT_OF_FIRE, 50, z, true, nullptr));
    you.duration[DUR_CONF] = 0;
}

TEST_F(Tracers, ThePlayersOwnBeamAsksBeforeHittingThePlayer)
{
    // The bolt crosses the player: fire always asks, lightning not with
    // electricity resistance.
    struct self_case
    {
        beam_type flavour;
        bool resist;
        int key; // 0: no prompt expected
        bool cancelled;
    };
    const self_case cases[] = {
        {BEAM_FIRE, false, 'n', true},
        {BEAM_FIRE, false, 'Y', false},
        {BEAM_ELECTRICITY, true, 0, false},
    };
    for (const self_case& c : cases)
    {
        SCOPED_TRACE(c.flavour);
        // Written for each case, so the insulation given to the lightning case cannot carry over
        // to another one.
        you.duration[DUR_INSULATION] = c.resist ? 10 : 0;
        beam b = aimed_east();
        b.name = "bolt";
        b.flavour = c.flavour;
        b.is_tracer = true;
        b.killer = KILL_PLAYER_MISSILE;
        // From three cells west of the player to the target six cells east, the path runs along
        // the row and through the player's own cell.
        b.source = you.pos() + coord_def(-3, 0);
        // A key of 0 stands for no answer and must stay out of the buffer, or the size check after
        // the shot would count it.
        if (c.key)
            add_key_to_buffer(c.key);
        b.fire();
        EXPECT_EQ(0, key_buffer_size());
        EXPECT_EQ(c.cancelled, b.cancelled);
        EXPECT_EQ(c.key == 'Y', b.player_agreed_self_hit);
        // After a yes the player is tallied as one friend. After a no, or when the flavour is
        // resisted without a question, nothing is added.
        EXPECT_EQ(c.key == 'Y' ? 1 : 0, b.friend_tally.count);
        reset_key_buffer();
    }
    you.duration[DUR_INSULATION] = 0;
}

TEST_F(Tracers, AMonsterCountsFoesAndFriendsAndFiresByTheirShare)
{
    monsters& archer = put_monster(MONS_ORC, you.pos() + coord_def(-4, 0));
    // Only the player in the way: fire.
    beam b = monster_traced(archer, you.pos());
    EXPECT_EQ(1, b.foe_tally.count);
    EXPECT_EQ(0, b.friend_tally.count);
    EXPECT_EQ(80, b.foe_percent_needed);
    EXPECT_FALSE(b.is_tracer);
    EXPECT_TRUE(monster_should_fire_beam(b));

    // A hostile friend of the archer in front of the player.
    monsters& mate = put_monster(MONS_ORC, you.pos() + coord_def(-2, 0));
    beam held = monster_traced(archer, you.pos());
    EXPECT_EQ(1, held.friend_tally.count);
    EXPECT_GT(held.friend_tally.power, 0);
    EXPECT_EQ(1, held.foe_tally.count);
    // The powers depend on the monsters' details, so the expected answer is worked out from the
    // tallies. Foe power 40 against friend power 10 gives 4000 >= 4000 and fires; 10 against 10
    // gives 1000 >= 1600 and holds.
    EXPECT_EQ(monster_should_fire_beam(held),
              held.foe_tally.power * 100 >= 80 * (held.foe_tally.power + held.friend_tally.power));

    // No foe at all: hold fire.
    beam empty = monster_traced(archer, you.pos() + coord_def(-3, 5));
    EXPECT_EQ(0, empty.foe_tally.count);
    // With both powers at 0 the share rule alone would read 0 >= 0 and fire, so an empty foe tally
    // has to count as a refusal of its own.
    EXPECT_FALSE(monster_should_fire_beam(empty));
    (void)mate;
}

TEST_F(Tracers, ACharmedMonsterNeedsOnlyAQuarter)
{
    monsters& archer = put_monster(MONS_ORC, you.pos() + coord_def(-4, 0));
    // The orc is placed with the default attitude and charmed by the enchantment alone, so its
    // side in the trace must take enchantments into account.
    add_enchantment(archer, monster_enchantment(ENCH_CHARM));
    beam b = monster_traced(archer, you.pos() + coord_def(4, 0));
    EXPECT_EQ(25, b.foe_percent_needed);
    // The player is now on the archer's side.
    EXPECT_EQ(1, b.friend_tally.count);

    monsters& pet = put_monster(MONS_ORC, you.pos() + coord_def(0, -3), ATT_FRIENDLY);
    beam f = monster_traced(pet, you.pos() + coord_def(0, 3));
    // A friendly monster that is not charmed still needs 80, so the lower share belongs to the
    // charm and not to being on the player's side.
    EXPECT_EQ(80, f.foe_percent_needed);
    EXPECT_EQ(1, f.friend_tally.count);
}

TEST_F(Tracers, AnInvisiblePlayerIsGuessedAtNearTheAim)
{
    you.duration[DUR_INVIS] = 20;
    monsters& archer = put_monster(MONS_ORC, you.pos() + coord_def(-5, 0));
    // The line from the archer to this cell passes beside the player, two cells off at the aim, so
    // a foe in the tally comes from the guess and not from a hit on the path. An aim four cells
    // off is too far for it.
    const coord_def aim = you.pos() + coord_def(0, 2);
    beam b = monster_traced(archer, aim);
    EXPECT_GE(b.foe_tally.count, 1);
    beam far = monster_traced(archer, you.pos() + coord_def(0, 4));
    EXPECT_EQ(0, far.foe_tally.count);
    you.duration[DUR_INVIS] = 0;
}

TEST_F(Tracers, ATracedHitRunsItsDamageRangeAndHitHooksInOrder)
{
    const monsters& goblin = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    // 2d3 averages 2 * (1 + 3) / 2 = 4, less half the armour class and never below 0. An armour
    // class of 4 would give 2, and damage_first would then raise it to 7 for the hit hooks.
    const int estimate = std::max(0, 4 - goblin.armour_class() / 2); // 2d3 on average
    beam b = aimed_east();
    b.name = "bolt";
    b.flavour = BEAM_FIRE;
    b.is_tracer = true;
    b.source = you.pos();
    b.killer = KILL_MISC;
    b.firer_attitude = ATT_FRIENDLY;
    b.damage = dice_def(2, 3);
    b.damage_hooks = {damage_first};
    b.range_hooks = {range_first, range_second};
    b.hit_hooks = {hit_yes, hit_no};
    b.fire();
    // Damage hooks come first, so the hit hooks receive the raised damage. The range cost starts
    // at 1, and a traced hit passes -1 as the corpse.
    EXPECT_EQ((std::vector<std::string>{"damage1:" + std::to_string(estimate), "range1:1",
                                        "hit1:" + std::to_string(estimate + 5) + ",-1", "hit2"}),
              hook_log);
    EXPECT_EQ(1, b.foe_tally.count);

    hook_log.clear();
    beam cancel;
    cancel.damage_hooks = {damage_first, damage_cancel, damage_never};
    int dmg = 1;
    std::vector<std::string> messages;
    EXPECT_FALSE(cancel.apply_damage_hooks(&you, dmg, messages));
    // The 5 added by the first hook stays in dmg (1 + 5 = 6) although the second hook cancels the
    // hit.
    EXPECT_EQ(6, dmg);
    EXPECT_EQ((std::vector<std::string>{"first says", "cancel says"}), messages);
    EXPECT_EQ((std::vector<std::string>{"damage1:1", "cancel"}), hook_log);
    // The beam still holds hit_yes and hit_no: one true makes the result true, and the later false
    // does not undo it.
    EXPECT_TRUE(b.run_hit_hooks(&you, 0, 3));
}

TEST_F(Tracers, AimingSetsAndTurnsTheCourse)
{
    target_choice choice;
    choice.valid = true;
    choice.target = coord_def(45, 30);
    choice.is_endpoint = true;
    beam b;
    b.set_target(choice);
    EXPECT_EQ(coord_def(45, 30), b.target);
    EXPECT_TRUE(b.aimed_at_spot);
    EXPECT_FALSE(b.ray_chosen);
    choice.valid = false;
    choice.target = coord_def(1, 1);
    // An invalid choice must leave the earlier course alone, so the target stays at (45, 30).
    b.set_target(choice);
    EXPECT_EQ(coord_def(45, 30), b.target);

    beam back;
    back.source = you.pos();
    back.target = coord_def(44, 35);
    back.target_is_position = true; // its position is the target cell
    back.range_spent = 3;
    back.ray_chosen = true;
    // Turning back swaps the ends, gives back the 3 cells of range already spent and drops the
    // chosen ray, which belonged to the old direction.
    back.turn_back();
    EXPECT_EQ(coord_def(44, 35), back.source);
    EXPECT_EQ(you.pos(), back.target);
    EXPECT_TRUE(back.touches_nothing);
    EXPECT_TRUE(back.aimed_at_spot);
    EXPECT_FALSE(back.ray_chosen);
    EXPECT_EQ(0, back.range_spent);

    monsters& orc = put_monster(MONS_ORC, coord_def(50, 50));
    beam agent;
    agent.set_agent(&orc);
    EXPECT_EQ(KILL_MONSTER_MISSILE, agent.killer);
    EXPECT_EQ(monster_index(orc), agent.firer_index);
    agent.set_agent(&you);
    EXPECT_EQ(KILL_PLAYER_MISSILE, agent.killer);
    // A null agent changes nothing: the killer stays as the player's call above left it.
    agent.set_agent(nullptr);
    EXPECT_EQ(KILL_PLAYER_MISSILE, agent.killer);

    EXPECT_TRUE(chain_target_in_reach(coord_def(40, 35), coord_def(41, 36)));
    // Six cells away is within reach and nine is not; the exact limit between them is not pinned
    // down here.
    EXPECT_TRUE(chain_target_in_reach(coord_def(40, 35), coord_def(46, 35)));
    EXPECT_FALSE(chain_target_in_reach(coord_def(40, 35), coord_def(49, 35)));
}
