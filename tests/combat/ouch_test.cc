// Damage to the player: each step of damage_player, the death sequence's
// escapes (death's door, the chaos god's act, the wizard's reprieve) and the
// kill-type keys that the score and log files store.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "combat/ouch.h"
#include "combat_fixture.h"
#include "config/macro.h"
#include "config/options.h"
#include "dungeon_rules/cloud_effects.h"
#include "foundation/state.h"
#include "player_state_fixture.h"
#include "chronicle/notes.h"
#include "chronicle/score_entry.h"
#include "world/cloud.h"
#include "xom_probe.h"

namespace
{
// Filled by catch_game_over and cleared in SetUp, so a test sees the latest ending and the number
// of endings since it began.
score_entry last_entry;
int game_overs = 0;
// Copies the entry and returns, so control goes back through damage_player to the test, which can
// deal another fatal blow straight away.
void catch_game_over(const score_entry& entry)
{
    last_entry = entry;
    ++game_overs;
}

class DamagePlayer : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        game_over_handler = catch_game_over;
        game_overs = 0;
        last_entry = score_entry();
        you.hp = you.hp_max = 50;
        options.show_more_prompt = false;
    }
};
} // namespace

TEST(DeathCauseKeys, TheTableInOrderWithItsNullEnd)
{
    // Written out by hand instead of read from the table: a cause added in the middle of the enum
    // without its key shifts the later pairs and fails here.
    const struct
    {
        int cause;
        const char* key;
    } cases[] = {
        {DEATH_MON, "mon"},
        {DEATH_POIS, "pois"},
        {DEATH_DEATHS_DOOR, "deaths_door"},
        {DEATH_LEAVING, "leaving"},
        {DEATH_QUITTING, "quitting"},
        {DEATH_WILD_MAGIC, "wild_magic"},
        {DEATH_FALLING_DOWN_STAIRS, "falling_down_stairs"},
        {DEATH_ACID, "acid"},
        {DEATH_DIVINE_WRATH, "divine_wrath"},
        {DEATH_SELF_AIMED, "self_aimed"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.key, death_kind_name(c.cause)) << c.cause;
        EXPECT_EQ(c.cause, death_kind_from_name(c.key)) << c.key;
    }
    EXPECT_EQ(38, NUM_DEATH_CAUSES);
    for (int i = 0; i < NUM_DEATH_CAUSES; ++i)
        EXPECT_NE(nullptr, death_cause_keys[i]) << i;
    // The array has one slot more than there are causes, and the null in it can stop a walk that
    // carries no count.
    EXPECT_EQ(nullptr, death_cause_keys[NUM_DEATH_CAUSES]);
    EXPECT_EQ("", death_kind_name(NUM_DEATH_CAUSES));
    EXPECT_EQ("", death_kind_name(-1));
    // A failed lookup gives NUM_DEATH_CAUSES, one past the last cause. The match is
    // case-sensitive, so "Mon" does not find "mon".
    EXPECT_EQ(NUM_DEATH_CAUSES, death_kind_from_name(""));
    EXPECT_EQ(NUM_DEATH_CAUSES, death_kind_from_name("Mon"));
    EXPECT_TRUE(is_game_end_not_death(DEATH_WINNING));
    EXPECT_FALSE(is_game_end_not_death(DEATH_DRAINING));
}

TEST_F(DamagePlayer, DeepDwarfShavesAWholeSmallBlowAndStopsAtOnce)
{
    you.species = SP_DEEP_DWARF;
    for (int i = 0; i < 20; ++i)
        damage_player(1, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    // A blow shaved to nothing returns before the interrupt and the note, unlike a blow that
    // arrives as 0, which goes through both in the next test.
    EXPECT_EQ(50, you.hp);
    EXPECT_EQ(0, last_interrupt.count);
    EXPECT_TRUE(journal_notes.empty());

    // A big blow loses at most 2 + level / 3 of its damage.
    damage_player(20, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_GE(you.hp, 30);
    // 20 damage with 0 to 2 shaved off leaves 30 to 32. The upper bound needs level / 3 to be 0,
    // so a level below 3.
    EXPECT_LE(you.hp, 32);
}

TEST_F(DamagePlayer, NoDamageStillInterruptsAndNotes)
{
    damage_player(0, DEATH_SOURCE_NON_MONSTER, DEATH_TRAP, "a dart", false);
    EXPECT_EQ(50, you.hp);
    EXPECT_EQ(AI_HP_LOSS, last_interrupt.kind);
    ASSERT_EQ(1u, journal_notes.size());
    EXPECT_EQ(NOTE_HP, journal_notes[0].type);
    // The last argument was false, so the note says "something" and keeps "a dart" out of the
    // text.
    EXPECT_EQ("something (0)", journal_notes[0].name);
    EXPECT_EQ(0, game_overs);
}

TEST_F(DamagePlayer, TheHitPointNoteNamesTheCauseWhenSeen)
{
    damage_player(5, DEATH_SOURCE_NON_MONSTER, DEATH_CLOUD, "steam", true);
    ASSERT_EQ(1u, journal_notes.size());
    EXPECT_EQ(45, journal_notes[0].first);
    EXPECT_EQ(50, journal_notes[0].second);
    // Built from the same arguments as the blow, so the expected text follows describe_death if
    // its wording changes.
    const score_entry cause(5, DEATH_SOURCE_NON_MONSTER, DEATH_CLOUD, "steam", true);
    EXPECT_EQ(describe_death(cause, 0), journal_notes[0].name);
}

TEST_F(DamagePlayer, OuchAndTheLowHitPointWarning)
{
    const char* const ouch = "danger:Ouch! That really hurt!\n";
    const char* const low = "danger:* * * LOW HITPOINT WARNING * * *\n";

    you.hp = you.hp_max = 30;
    damage_player(14, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_EQ("", messages());
    you.hp = 30;
    // 15 is half of the maximum of 30 and draws the cry; 14 fell just short.
    damage_player(15, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_EQ(ouch, messages());

    // 95 x 10 / 100 = 9: warned at 9, not at 10.
    options.hp_warning = 10;
    you.hp_max = 95;
    you.hp = 20;
    damage_player(10, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    // Reading the messages also empties them, or the cry from the blow above would still be here.
    EXPECT_EQ("", messages());
    you.hp = 20;
    // 20 - 11 leaves 9, which warns. There is no "Ouch" although 11 is more than half of the 20
    // hit points held, because the cry is measured against the maximum of 95.
    damage_player(11, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_EQ(low, messages());

    options.hp_warning = 0;
    you.hp = 20;
    damage_player(19, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_EQ("", messages());
}

TEST_F(DamagePlayer, AFatalBlowEndsTheGameWithItsEntry)
{
    damage_player(60, DEATH_SOURCE_NON_MONSTER, DEATH_POIS, "curare-induced apnoea");
    EXPECT_EQ(1, game_overs);
    EXPECT_EQ(DEATH_POIS, last_entry.death_kind);
    // The entry keeps the whole blow of 60, not the 50 hit points that were there to lose.
    EXPECT_EQ(60, last_entry.last_damage);
    EXPECT_EQ("curare-induced apnoea", last_entry.kill_aux);
    EXPECT_FALSE(yorel_state.need_save);
    EXPECT_TRUE(yorel_state.updating_scores);
    // Notes go off once the death note is written, so the second death below has to switch them on
    // again first.
    EXPECT_FALSE(notes_active());
    ASSERT_FALSE(journal_notes.empty());
    EXPECT_EQ(NOTE_DEATH, journal_notes.back().type);
    EXPECT_TRUE(messages().find("LOW HITPOINT") == std::string::npos);

    // Without a god, damage equal to the hit points kills.
    set_notes_active(true);
    you.hp = 10;
    damage_player(10, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_EQ(2, game_overs);
}

TEST_F(DamagePlayer, AGodMaySaveThePlayerFromAKillingBlow)
{
    // Zin saves on one chance in ten or piety in a thousand; a blow short
    // of the hit points is never weighed.
    you.religion = GOD_ZIN;
    you.piety = 100;
    int saved = 0;
    for (int i = 0; i < 200; ++i)
    {
        you.hp = 50;
        damage_player(50, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
        const std::string text = messages();
        if (you.hp == 50)
        {
            ++saved;
            EXPECT_NE(std::string::npos, text.find("Zin protects you from harm!")) << text;
        }
        // One point short of fatal. If such blows were weighed too, some rounds would end at 50
        // instead of 1.
        you.hp = 50;
        damage_player(49, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
        EXPECT_EQ(1, you.hp);
        messages();
    }
    // With piety 100 both chances are one in ten, so as separate rolls they save 1 - 0.9 * 0.9 =
    // 19% of the blows, about 38 of 200. The bounds leave wide room for luck.
    EXPECT_GT(saved, 20);
    EXPECT_LT(saved, 70);
    EXPECT_EQ(200 - saved, game_overs);

    // Vediredi's strongest protection, granted to a praying player, costs
    // 21 to 40 piety.
    you.religion = GOD_VEDIREDI;
    you.duration[DUR_PRAYER] = 5;
    bool costly = false;
    // The costly protection is not granted at each blow, so up to 50 are tried and the loop stops
    // at the first.
    for (int i = 0; i < 50 && !costly; ++i)
    {
        you.piety = 200;
        you.hp = 50;
        damage_player(80, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
        // Full hit points alone could come from a protection that costs nothing; the drop in piety
        // tells them apart. From 200, a cost of 21 to 40 leaves 160 to 179.
        if (you.hp == 50 && you.piety < 200)
        {
            costly = true;
            EXPECT_GE(you.piety, 160);
            EXPECT_LE(you.piety, 179);
        }
        messages();
    }
    EXPECT_TRUE(costly);
    you.duration[DUR_PRAYER] = 0;
}

TEST_F(DamagePlayer, InstantDeathKeepsTheHitPointsAndSkipsProtection)
{
    you.religion = GOD_ZIN;
    you.piety = 200;
    // Repeated because protection is a matter of chance: at piety 200 an ordinary killing blow
    // would be stopped about 28 times in 100, so 20 deaths in a row are no luck.
    for (int i = 0; i < 20; ++i)
        damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_DRAINING);
    EXPECT_EQ(20, game_overs);
    EXPECT_EQ(INSTANT_DEATH, last_entry.last_damage);
}

TEST_F(DamagePlayer, DeathsDoorHoldsExceptAgainstLavaAndWater)
{
    you.duration[DUR_DEATHS_DOOR] = 5;
    damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    damage_player(500, DEATH_SOURCE_NON_MONSTER, DEATH_BEAM);
    EXPECT_EQ(0, game_overs);
    EXPECT_EQ(50, you.hp);
    EXPECT_EQ(AI_HP_LOSS, last_interrupt.kind); // offered before the door holds

    damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_LAVA);
    damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_WATER);
    EXPECT_EQ(2, game_overs);
}

TEST_F(DamagePlayer, TheChaosGodsActSparesItsFavourite)
{
    you.religion = GOD_XOM;
    you.gift_timeout = 3;
    // Marks the blows that follow as the god's doing. It is paired with leave_god_action at the
    // end, so the mark does not outlast the test.
    yorel_state.enter_god_action(GOD_XOM);
    damage_player(80, DEATH_SOURCE_NON_MONSTER, DEATH_WILD_MAGIC, "a miscast");
    EXPECT_EQ(0, game_overs);
    // The escape does not heal: 50 - 80 leaves the hit points below zero, and only the cause and
    // its text are recorded on the player.
    EXPECT_LE(you.hp, 0);
    EXPECT_TRUE(you.did_escape_death());
    EXPECT_EQ(DEATH_WILD_MAGIC, you.escaped_death_cause);
    EXPECT_EQ("a miscast", you.escaped_death_aux);

    // Out of favour the act kills, and the entry names the god.
    you.hp = 50;
    you.gift_timeout = 0;
    damage_player(80, DEATH_SOURCE_NON_MONSTER, DEATH_WILD_MAGIC, "a miscast");
    EXPECT_EQ(1, game_overs);
    EXPECT_EQ(DEATH_XOM, last_entry.death_kind);
    EXPECT_FALSE(you.did_escape_death());

    you.hp = 50;
    // With no text of its own the blow keeps its cause and the god goes into kill_aux. Above,
    // where "a miscast" held that place, the cause itself became DEATH_XOM.
    damage_player(80, DEATH_SOURCE_NON_MONSTER, DEATH_WILD_MAGIC);
    EXPECT_EQ(DEATH_WILD_MAGIC, last_entry.death_kind);
    EXPECT_EQ("Xom", last_entry.kill_aux);
    yorel_state.leave_god_action(GOD_XOM);
}

TEST_F(DamagePlayer, TheWizardMayRefuseToDie)
{
    you.wizard = true;
    you.stat_str = 0;
    you.stat_str_max = 12;
    // Queued before the blow, because the question is asked inside damage_player.
    add_key_to_buffer('n');
    damage_player(80, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_EQ(0, game_overs);
    EXPECT_EQ(50, you.hp);
    // Refusing restores more than hit points: strength at 0 goes back to its maximum.
    EXPECT_EQ(12, you.stat_str);
    ASSERT_FALSE(journal_notes.empty());
    // The note is written before the question, so it remains even though the player lives on.
    EXPECT_EQ(NOTE_DEATH, journal_notes.back().type);
    EXPECT_TRUE(notes_active());

    // An instant death leaves positive hit points alone.
    you.hp = 7;
    add_key_to_buffer('n');
    damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_EQ(7, you.hp);

    add_key_to_buffer('Y'); // not a safe prompt: only a capital yes
    damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_EQ(1, game_overs);

    // Quitting is never questioned.
    damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_QUITTING);
    EXPECT_EQ(2, game_overs);
}

TEST_F(DamagePlayer, TheChaosGodEnjoysAFallDownTheStairs)
{
    // A blow of one's own aiming amuses by its share of what was left.
    const auto hurt = [](death_cause_type cause, int damage)
    {
        // Captures cause and damage by value, since this closure outlives the call to hurt. It
        // resets the hit points itself, so each run starts from 47.
        return [=]
        {
            you.hp_max = 50;
            you.hp = 47;
            damage_player(damage, DEATH_SOURCE_NON_MONSTER, cause);
        };
    };
    EXPECT_XOM_AMOUNT(255, hurt(DEATH_FALLING_DOWN_STAIRS, 3));
    // 37 is what remains of 47, so the divisor is the hit points before the blow: 2550 / 47 gives
    // 54. The fall above scores the full 255 whatever its share.
    EXPECT_XOM_AMOUNT(255 * 10 / (10 + 37), hurt(DEATH_TARGETING, 10));
    EXPECT_EQ(0, highest_xom_interest(hurt(DEATH_CLOUD, 3)));
}

class DamageFromMonsters : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        options.show_more_prompt = false;
        you.hp = you.hp_max = 50;
        you.religion = GOD_DEROVERIDED;
        you.piety = 100;
    }
};

TEST_F(DamageFromMonsters, DeroveridedMirrorsTheInjuryWhilePraying)
{
    monsters& orc = put_fighter(MONS_ORC, you.pos() + coord_def(1, 0));
    orc.hp = orc.max_hp = 40;
    const int source = actor_death_source(&orc);
    // The player's own blows carry the non-monster source, so there is no monster to mirror them
    // onto.
    EXPECT_EQ(DEATH_SOURCE_NON_MONSTER, actor_death_source(&you));

    damage_player(6, source, DEATH_MON);
    EXPECT_EQ(40, orc.hp); // not praying

    you.duration[DUR_PRAYER] = 5;
    you.piety_bank = 1; // full: no point of the loss is held back
    take_messages();
    damage_player(9, source, DEATH_MON);
    EXPECT_EQ(31, orc.hp);
    // The cost for 9 damage is 3, so 100 falls to 97.
    EXPECT_EQ(97, you.piety); // the square root of the damage
    EXPECT_NE(std::string::npos, take_channel(MSGCH_GOD).find(" mirrors your injury!"));

    // A source that is no monster, or a dead one, is left alone.
    damage_player(9, DEATH_SOURCE_NON_MONSTER, DEATH_MON);
    EXPECT_EQ(97, you.piety);
}

TEST_F(DamageFromMonsters, ACloudsSlotIsNoMonsterToMirrorOnto)
{
    // The cloud and the orc share slot 0 of their arrays: the cloud's harm
    // to a praying worshipper is mirrored onto nobody.
    monsters& orc = put_fighter(MONS_ORC, you.pos() + coord_def(1, 0));
    orc.hp = orc.max_hp = 40;
    you.duration[DUR_PRAYER] = 5;
    place_cloud_by_whose(CLOUD_FIRE, you.pos(), 10, KC_OTHER, 0);
    // Without equal indices the test would prove nothing, since a cloud slot mistaken for a
    // monster would not point at this orc.
    ASSERT_EQ(monster_index(orc), cgrid(you.pos()));
    you.time_taken = 10;
    // A single turn in the cloud may do no harm, so up to 20 are tried until one hurts.
    for (int i = 0; i < 20 && you.hp == 50; ++i)
        affect_player_by_cloud();
    EXPECT_LT(you.hp, 50);
    EXPECT_EQ(40, orc.hp);
    EXPECT_EQ(100, you.piety);
    delete_cloud(cgrid(you.pos()));
    take_messages();
}
