// Whole melee attacks through the three entry points: the player against a
// monster, a monster against the player and one monster against another,
// with their confirmations, fumbles, wall-dwellers and sanctuary.
#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/melee.h"
#include "combat/ouch.h"
#include "combat_fixture.h"
#include "config/options.h"
#include "foundation/state.h"
#include "frontend/libgui.h"
#include "game_over_catch.h"
#include "items/itemprop.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "religion/religion.h"
#include "view/view.h"
#include "view/viewport.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "xom_probe.h"

namespace
{
// Fixture for the entry points player_attacks_monster(), monster_attack() and monsters_fight(). It
// puts a goblin of 1000 hit points near the player and sets up a small message window, because
// some attacks ask a question first. Tests queue the answer with type_keys() before they attack,
// and check that the key was used up.
class MeleeTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        goblin = &put_fighter(MONS_GOBLIN, coord_def(41, 35));
        goblin->hp = goblin->max_hp = 1000;
        // A message window to read prompts from.
        set_default_options(options);
        options.tutorial.events_left = 0;
        // Fights print many lines; no "--more--" waits between them.
        options.show_more_prompt = false;
        yorel_view.msg_size.y = 5;
        set_screen_size(80, 25);
        mesclr(true);
    }

    // The message window's lines joined by "|".
    static std::string window_text()
    {
        std::string all;
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            all += message_window_line(line) + "|";
        return all;
    }

    void TearDown() override { CombatTest::TearDown(); }

    monsters* goblin = nullptr;
};

// Every line of the text is one of the allowed texts.
::testing::AssertionResult all_lines_among(const std::string& text,
                                           const std::vector<std::string>& allowed)
{
    // Each line must end with a newline. Without one, find() would return npos and end + 1 would
    // wrap round to 0, starting the text over again. An empty text succeeds, so a caller that
    // expects output has to check for it separately.
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (std::find(allowed.begin(), allowed.end(), line) == allowed.end())
            return ::testing::AssertionFailure() << "unexpected \"" << line << "\"";
        start = end + 1;
    }
    return ::testing::AssertionSuccess();
}

// "You hit the goblin" and the like with each punctuation.
std::vector<std::string> punctuated(const std::string& text, bool player)
{
    // The message for a monster's hit has two endings, the one for the player's has four.
    if (!player)
        return {text + ".", text + "!"};
    return {text + ".", text + "!", text + "!!", text + "!!!"};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    // The first list is taken by value and extended, so the caller's own vector stays as it was
    // and several lists can be chained.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST_F(MeleeTest, ThePlayerHitsAndMissesAMonster)
{
    goblin->ev = 0;
    const int hp_before = goblin->hp;
    const std::vector<std::string> hits =
        punctuated("You hit the goblin", true) + punctuated("You punch the goblin", true)
        + punctuated("You pummel the goblin", true)
        + std::vector<std::string>{"You hit the goblin, but do no damage."};
    for (int i = 0; i < 10; ++i)
    {
        // An attack changes time_taken, so every round starts again from 10.
        you.time_taken = 10;
        EXPECT_TRUE(player_attacks_monster(monster_index(*goblin), true));
        EXPECT_TRUE(you.turn_is_over);
    }
    const std::string texts = take_channel(MSGCH_PLAIN);
    EXPECT_NE("", texts);
    EXPECT_TRUE(all_lines_among(texts, hits));
    EXPECT_LT(goblin->hp, hp_before);

    // A miss takes the turn but reports no hit.
    goblin->ev = 1000;
    int misses = 0;
    // Even against an evasion of 1000 some blows may land. The loop therefore counts the misses,
    // and the lines below may be hits as well.
    for (int i = 0; i < 20; ++i)
        misses += player_attacks_monster(monster_index(*goblin), true) ? 0 : 1;
    EXPECT_GT(misses, 0);
    EXPECT_TRUE(you.turn_is_over);
    const std::string lines = take_channel(MSGCH_PLAIN);
    EXPECT_TRUE(all_lines_among(lines, hits + std::vector<std::string>{"You miss the goblin."}));
    EXPECT_NE(std::string::npos, lines.find("You miss the goblin."));
}

TEST_F(MeleeTest, AKilledMonsterLeavesTheLevel)
{
    goblin->ev = 0;
    goblin->hp = 1;
    goblin->ac = 0;
    you.skills[SK_UNARMED_COMBAT] = 20;
    // The type turns to -1 once the goblin is dead, which also keeps the loop from asking for the
    // index of a monster that is gone.
    for (int i = 0; i < 20 && goblin->type != -1; ++i)
        player_attacks_monster(monster_index(*goblin), true);
    EXPECT_EQ(-1, goblin->type);
    // The kill must clear the map cell too, not only the monster's record.
    EXPECT_EQ(NON_MONSTER, mgrd(coord_def(41, 35)));
}

TEST_F(MeleeTest, AMonsterAttacksThePlayer)
{
    you.hp = you.hp_max = 1000;
    // The result is true for a miss as well: it says that the goblin attacked, not that it hit.
    // Both kinds of line are expected among the 30 attacks.
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(monster_attack(*goblin, true));
    const std::string lines = take_channel(MSGCH_PLAIN);
    EXPECT_TRUE(all_lines_among(lines, punctuated("The goblin hits you", false)
                                           + std::vector<std::string>{"The goblin misses you."}));
    EXPECT_NE(std::string::npos, lines.find("The goblin hits you"));
    EXPECT_NE(std::string::npos, lines.find("The goblin misses you."));
    // The hits cost hit points, and a killing blow names the goblin.
    EXPECT_LT(you.hp, 1000);
    // Has to exist before the fatal blow, as it catches the end of the game and keeps the entry
    // with the cause of death.
    game_over_catch ended;
    you.hp = 1;
    // With 1 hit point the first hit that does damage is fatal, but the goblin may miss, so it
    // gets up to 30 tries.
    for (int i = 0; i < 30 && !ended.ended(); ++i)
        monster_attack(*goblin, true);
    // The entry says nothing until the game has ended, so the test stops here if it has not.
    ASSERT_TRUE(ended.ended());
    EXPECT_EQ(DEATH_MON, ended.entry.death_kind);
    EXPECT_EQ(MONS_GOBLIN, ended.entry.killer_monster_type);
    take_channel(MSGCH_PLAIN);
}

TEST_F(MeleeTest, APeacefulMonsterDeclines)
{
    monsters& friend_ = put_fighter(MONS_GOBLIN, coord_def(39, 35), ATT_FRIENDLY);
    // A friendly monster does not attack the player at all: the call returns false and prints
    // nothing.
    EXPECT_FALSE(monster_attack(friend_, true));
    EXPECT_EQ("", take_channel(MSGCH_PLAIN));
    // A confused one attacks after all.
    add_enchantment(friend_, monster_enchantment(ENCH_CONF, 1));
    EXPECT_TRUE(monster_attack(friend_, true));
    EXPECT_NE("", take_channel(MSGCH_PLAIN));
}

TEST_F(MeleeTest, OneMonsterAttacksAnother)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(42, 35));
    orc.hp = orc.max_hp = 1000;
    goblin->ev = 0;
    goblin->ac = 0;
    bool hit = false;
    // The orc may miss, so the results of ten fights are gathered and one success is enough.
    for (int i = 0; i < 10; ++i)
        hit |= monsters_fight(orc, *goblin, true);
    EXPECT_TRUE(hit);
    const std::string lines = take_channel(MSGCH_PLAIN);
    EXPECT_TRUE(
        all_lines_among(lines, punctuated("The orc hits the goblin", false)
                                   + std::vector<std::string>{"The orc misses the goblin."}));
    EXPECT_LT(goblin->hp, 1000);
}

TEST_F(MeleeTest, DecliningTheWeaponQuestionTakesNoTime)
{
    goblin->ev = 0; // every blow lands, so the attack reports a hit
    equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_BOW);
    const int hp_before = goblin->hp;
    // The answer is queued before the attack, because the question reads it from the key buffer
    // while the call runs.
    type_keys("n");
    EXPECT_FALSE(player_attacks_monster(monster_index(*goblin), true));
    EXPECT_FALSE(you.turn_is_over);
    // A refusal is not remembered, so the next attack asks again.
    EXPECT_FALSE(you.weapon_warning_given);
    EXPECT_EQ(hp_before, goblin->hp);
    EXPECT_EQ(0, key_buffer_size()); // the question took the answer

    // A yes attacks and is remembered until the next wield.
    you.turn_is_over = true;
    type_keys("y");
    EXPECT_TRUE(player_attacks_monster(monster_index(*goblin), true));
    EXPECT_TRUE(you.weapon_warning_given);
    // Clears the question answered above, so that finding "Really attack" in the window could only
    // mean that it was asked a second time.
    mesclr(true);
    EXPECT_TRUE(player_attacks_monster(monster_index(*goblin), true));
    EXPECT_EQ(std::string::npos, window_text().find("Really attack"));
    EXPECT_EQ(0, key_buffer_size());
}

TEST_F(MeleeTest, AnInterruptedSwapAsksAboutBareHands)
{
    goblin->ev = 0; // every blow lands, so the attack reports a hit
    // The player is unarmed here; the flag alone brings up the question.
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 1;
    type_keys("n");
    EXPECT_FALSE(player_attacks_monster(monster_index(*goblin), true));
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(0, key_buffer_size());
    // With a weapon that is no launcher in hand there is nothing to ask.
    equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_LONG_SWORD);
    you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
    you.turn_is_over = true;
    type_keys("n");
    EXPECT_TRUE(player_attacks_monster(monster_index(*goblin), true));
    // The queued "n" is still in the buffer, which proves that no question was asked.
    EXPECT_EQ(1, key_buffer_size());
}

TEST_F(MeleeTest, RefusingToAttackAFriendCallsTheAttackOff)
{
    monsters& friend_ = put_fighter(MONS_GOBLIN, coord_def(39, 35), ATT_FRIENDLY);
    const int hp_before = friend_.hp;
    type_keys("n");
    EXPECT_FALSE(player_attacks_monster(monster_index(friend_), true));
    // Calling the attack off must cost neither the turn nor any of the friend's hit points.
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(hp_before, friend_.hp);
    EXPECT_EQ(0, key_buffer_size());
}

TEST_F(MeleeTest, AFumbleInWaterSpendsTheTurn)
{
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    you.stat_dex = 1; // four in one: always
    EXPECT_FALSE(player_attacks_monster(monster_index(*goblin), true));
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ("Unstable footing causes you to fumble your attack.\n", take_channel(MSGCH_PLAIN));
    // The probe runs the attack itself, so the fumble is repeated inside it and must amuse Xom by
    // 14.
    EXPECT_XOM_AMOUNT(14, [this] { player_attacks_monster(monster_index(*goblin), true); });
}

TEST_F(MeleeTest, AWallDwellerInsideRockTakesNoBlow)
{
    monsters& worm = put_fighter(MONS_ROCK_WORM, coord_def(40, 34));
    // The worm is placed first and its cell turned to rock afterwards; sight is then worked out
    // again because the wall changes it.
    grd(worm.pos()) = DNGN_ROCK_WALL;
    update_player_los();
    const int hp_before = worm.hp;
    you.skills[SK_UNARMED_COMBAT] = 27;
    you.time_taken = 10;
    // The attack counts as made although the rock stops all damage, so even a skill of 27 leaves
    // the worm unhurt.
    EXPECT_TRUE(player_attacks_monster(monster_index(worm), true));
    EXPECT_EQ(hp_before, worm.hp);
    EXPECT_EQ("The rock wall protects the rock worm from harm.\n", take_channel(MSGCH_PLAIN));
    // Half of the 10 set above, so the time is adjusted even for a blow that the wall stops.
    EXPECT_EQ(5, you.time_taken); // the attack delay still applies

    // A monster's blow is blocked in view; unseen, nothing is said.
    monsters& orc = put_fighter(MONS_ORC, coord_def(41, 34));
    EXPECT_TRUE(monsters_fight(orc, worm, true));
    EXPECT_EQ("The orc tries to hit the rock worm, but is blocked by the rock wall.\n",
              take_channel(MSGCH_PLAIN));
    // Makes the attacker invisible; the fight still returns true, but the line is left out.
    add_enchantment(orc, monster_enchantment(ENCH_INV, 1));
    EXPECT_TRUE(monsters_fight(orc, worm, true));
    EXPECT_EQ("", take_channel(MSGCH_PLAIN));
}

TEST_F(MeleeTest, AttackingInASanctuaryEndsIt)
{
    goblin->ev = 0; // every blow lands, so the attack reports a hit
    env.sanctuary_time = 10;
    env.sanctuary_pos = you.pos();
    // A sanctuary needs the time and centre in env as well as the flag on the cell. Ending it has
    // to undo both, which the two checks after the attack look at.
    env.remembered_map(you.pos()).flags |= MAP_SANCTUARY_1;
    // The attack is asked about first; an unsafe question takes a capital yes.
    type_keys("Y");
    EXPECT_TRUE(player_attacks_monster(monster_index(*goblin), true));
    EXPECT_EQ(0, env.sanctuary_time);
    EXPECT_FALSE(cell_in_sanctuary(you.pos()));

    // A hostile monster's attack leaves it be.
    env.sanctuary_time = 10;
    // The player's attack cleared the flag, so it is set again for the second half.
    env.remembered_map(you.pos()).flags |= MAP_SANCTUARY_1;
    monster_attack(*goblin, true);
    EXPECT_EQ(10, env.sanctuary_time);
}

TEST_F(MeleeTest, AConfusedMonsterHittingItselfAmusesXom)
{
    add_enchantment(*goblin, monster_enchantment(ENCH_CONF, 1));
    // The same goblin is passed as attacker and defender, which is how a confused monster comes to
    // hit itself.
    EXPECT_XOM_AMOUNT(128,
                      [this]
                      {
                          goblin->hp = goblin->max_hp = 1000; // it survives every blow
                          monsters_fight(*goblin, *goblin, true);
                      });
}

TEST_F(MeleeTest, AMimicInViewIsRevealedByFighting)
{
    monsters& mimic = put_fighter(MONS_GOLD_MIMIC, coord_def(39, 35));
    // Checked first, so that the flag found afterwards is known to come from the fight.
    EXPECT_EQ(0u, mimic.flags & MF_MIMIC_REVEALED);
    monsters_fight(*goblin, mimic, true);
    EXPECT_NE(0u, mimic.flags & MF_MIMIC_REVEALED);
}

TEST_F(MeleeTest, ARecordWithoutADefenderKeepsItsDefaults)
{
    // Without a defender the constructor has to leave all fields about one at their defaults,
    // while those about the attacker are still filled in. The verb "bug" is what stands there
    // until choose_attack_verb() picks a real one.
    melee_context attk(&you, nullptr, true);
    EXPECT_FALSE(attk.defender_seen);
    EXPECT_FALSE(attk.defender_unseen_in_view);
    EXPECT_EQ(0, attk.defender_attitude_before);
    EXPECT_EQ(nullptr, attk.defender_shield);
    EXPECT_FALSE(attk.water_advantage);
    EXPECT_TRUE(attk.attacker_seen);
    EXPECT_TRUE(attk.show_messages);
    EXPECT_EQ(SK_UNARMED_COMBAT, attk.weapon_skill);
    EXPECT_EQ("bug", attk.attack_verb);
    EXPECT_EQ(-1, attk.miscast_level);

    melee_context charmed(&you, goblin, true);
    EXPECT_EQ(ATT_HOSTILE, charmed.defender_attitude_before);
    add_enchantment(*goblin, monster_enchantment(ENCH_CHARM, 1));
    // The charm is added after construction, so the record still holds the hostile attitude.
    // Calling init_attack() reads it again and finds the goblin friendly.
    charmed.init_attack();
    EXPECT_EQ(ATT_FRIENDLY, charmed.defender_attitude_before);
}

TEST_F(MeleeTest, AnAngryWeaponSendsTheAttackerBerserk)
{
    melee_context attk(&you, goblin, true);
    item_record club;
    // The weapon and its property are put into the record by hand, so check_angry_weapon() can be
    // tested without anything being wielded.
    attk.weapon = &club;
    attk.weapon_props[RAP_ANGRY] = 0;
    for (int i = 0; i < 20; ++i)
        attk.check_angry_weapon();
    EXPECT_EQ(0, you.duration[DUR_BERSERKER]);

    // Anger 1: berserk on one attack in two.
    attk.weapon_props[RAP_ANGRY] = 1;
    int rages = 0;
    for (int i = 0; i < 400; ++i)
    {
        // Cleared before each try, or one rage would be counted again in all the rounds after it.
        you.duration[DUR_BERSERKER] = 0;
        attk.check_angry_weapon();
        rages += you.duration[DUR_BERSERKER] > 0;
    }
    you.duration[DUR_BERSERKER] = 0;
    // About 200 rages are expected from 400 tries at one in two. The limits lie 50 away, which is
    // five standard deviations.
    EXPECT_GT(rages, 150);
    EXPECT_LT(rages, 250);

    // Without a weapon nothing is angry.
    attk.weapon = nullptr;
    attk.check_angry_weapon();
    EXPECT_EQ(0, you.duration[DUR_BERSERKER]);
}

TEST_F(MeleeTest, BanishmentIsSeenOnlyOnTheDeparted)
{
    EXPECT_FALSE(melee_context::was_banished(nullptr));
    EXPECT_FALSE(melee_context::was_banished(goblin));
    goblin->flags |= MF_BANISHED;
    // The flag alone is not enough: the monster must also be gone, which the test brings about by
    // setting its hit points to 0.
    EXPECT_FALSE(melee_context::was_banished(goblin)); // still alive
    goblin->hp = 0;
    EXPECT_TRUE(melee_context::was_banished(goblin));
}

using MeleeDeathTest = MeleeTest;

// GoogleTest runs suites whose names end in DeathTest before the others, hence the alias for the
// same fixture. EXPECT_EXIT runs its block in a child process, so the arena flag set there does
// not reach the second check or later tests.
TEST_F(MeleeDeathTest, TheArenaNeverRunsThePlayersEntries)
{
    // Worked out beforehand, so that the block inside EXPECT_EXIT can only stop in the attack
    // itself.
    const int index = monster_index(*goblin);
    EXPECT_EXIT(
        {
            yorel_state.arena = true;
            player_attacks_monster(index, true);
        },
        testing::KilledBySignal(SIGABRT),
        testing::HasSubstr("ASSERT(!yorel_state.arena) in 'melee.cc'"));
    EXPECT_EXIT(
        {
            yorel_state.arena = true;
            monster_attack(*goblin, true);
        },
        testing::KilledBySignal(SIGABRT),
        testing::HasSubstr("ASSERT(!yorel_state.arena) in 'melee.cc'"));
}

TEST_F(MeleeDeathTest, AMonsterIndexBeyondTheArrayIsRefused)
{
    // MAX_MONSTERS is one past the last valid index, the smallest value that has to be refused.
    EXPECT_EXIT(player_attacks_monster(MAX_MONSTERS, true), testing::KilledBySignal(SIGABRT),
                testing::HasSubstr("ASSERT("));
}
