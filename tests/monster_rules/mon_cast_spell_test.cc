// A monster casting its spell: bolts, bursts at the target, direct
// strikes in and out of sight, the spells on the caster itself, the
// cantrip's messages by attitude, and Blink Other's speech.
#include <gtest/gtest.h>

#include "combat/beam.h"
#include "foundation/message_channel.h"
#include "magic/spl-util.h"
#include "monster_rules/mon_cast.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "speech_fixture.h"

namespace
{
// Each test casts through monster_cast_spell or setup_monster_cast and judges the result by the
// player's hit points, the beam the call filled in and the messages. messages() hands over what
// has gathered and empties the list, so a test takes it after each cast it wants to judge alone.
// SetUp gives both caster kinds a known cast message, which lets a test tell a cast that was
// announced from one that never happened.
class MonsterCasting : public SpeechTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the speech database and the player's state set below
        // rest on it.
        SpeechTest::SetUp();
        init_spell_table();
        // Every cast of these tests says so.
        speech_db("", entry("wizard cast", "@The_monster@ casts.")
                          + entry("orc cast", "@The_monster@ casts."));
        saved_int = you.stat_int;
        saved_max_int = you.stat_int_max;
        // Intelligence is pinned to a fixed value because brain feed works on it; TearDown puts
        // the saved values back, so no test passes its changes on to the next.
        you.stat_int = you.stat_int_max = 12;
        // Throws away what set-up itself left behind, so the first messages() in a test returns
        // only what its own casts said.
        messages();
    }
    void TearDown() override
    {
        you.stat_int = saved_int;
        you.stat_int_max = saved_max_int;
        SpeechTest::TearDown();
    }

    // Builds one database entry: a separator line, the key, a blank line and the text. Each entry
    // opens with its own separator, so several can be joined with +.
    static std::string entry(const std::string& key, const std::string& text)
    {
        return "%%%%\n" + key + "\n\n" + text + "\n";
    }

    // Fixed hit dice and hit points make the numbers in the tests exact. The player's line of
    // sight is refreshed after the monster is placed, because several spells depend on whether the
    // caster is seen.
    monsters& caster(int type, const coord_def& where, monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_monster(type, where, att);
        mon.hit_dice = 10;
        mon.hp = mon.max_hp = 60;
        update_player_los();
        return mon;
    }

    // Looks for the text anywhere inside a message, not for an equal one. A negative channel
    // matches every channel, and an empty list gives false.
    static bool said(const std::vector<message>& got, const std::string& text, int channel = -1)
    {
        for (const message& m : got)
            if (m.text.find(text) != std::string::npos && (channel < 0 || m.channel == channel))
                return true;
        return false;
    }

    // The player stands at (40, 35).
    const coord_def seen_cell = coord_def(44, 35);
    // This is 35 columns and 30 rows from the player, well out of sight, while seen_cell is only
    // four columns away.
    const coord_def unseen_cell = coord_def(5, 5);

private:
    int saved_int = 0;
    int saved_max_int = 0;
};
} // namespace

TEST_F(MonsterCasting, SmitingStrikesOnlyWhenTheCasterIsInSight)
{
    // The unseen cast goes first, while the player still has 100 hit points, so the damage
    // measured further down comes from the second cast alone.
    monsters& far = caster(MONS_ORC_PRIEST, unseen_cell);
    beam bolt;
    monster_cast_spell(far, bolt, SPELL_SMITING, true);
    EXPECT_EQ(100, you.hp);
    EXPECT_TRUE(messages().empty()) << "neither a message nor a strike";

    monsters& near = caster(MONS_ORC_PRIEST, seen_cell);
    // A fresh beam, so the cause checked at the end can only have been written by the second cast.
    bolt = beam();
    monster_cast_spell(near, bolt, SPELL_SMITING, true);
    const std::vector<message> got = messages();
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ("The orc priest casts.", got[0].text);
    EXPECT_EQ("Something smites you!", got[1].text);
    // A strike takes 7 to 17 points, leaving the player with 83 to 93.
    EXPECT_GE(100 - you.hp, 7);
    EXPECT_LE(100 - you.hp, 17);
    EXPECT_EQ("by divine providence", bolt.cause_text);
}

TEST_F(MonsterCasting, BrainFeedWithoutAFoeFeedsOnThePlayer)
{
    monsters& mon = caster(MONS_ORC_PRIEST, seen_cell);
    mon.foe = MHITNOT;
    bool fed = false;
    // The subject of the message varies from cast to cast, so one cast proves little. Every cast
    // must feed in one wording or the other, and over thirty of them "Something" must turn up at
    // least once. Both verb forms are searched for because "feed on" is not part of "feeds on".
    for (int i = 0; i < 30; ++i)
    {
        beam bolt;
        monster_cast_spell(mon, bolt, SPELL_BRAIN_FEED, true);
        const std::vector<message> got = messages();
        EXPECT_TRUE(said(got, "feed on your intellect!") || said(got, "feeds on your intellect!"));
        fed = fed || said(got, "Something feeds on your intellect!");
    }
    EXPECT_TRUE(fed);
}

TEST_F(MonsterCasting, AStrikeAtAFoeThatIsGoneStrikesNothing)
{
    monsters& mon = caster(MONS_ORC_PRIEST, seen_cell);
    monsters& rat = put_monster(MONS_RAT, seen_cell + coord_def(1, 1));
    mon.foe = monster_index(rat);
    // The cell is cleared while the rat still knows its position; the next line overwrites its
    // record in place. The caster's foe keeps the index, which now leads to an empty slot.
    mgrd(rat.pos()) = NON_MONSTER;
    rat = monsters();
    // Aloud: the noise of the cast message makes the caster pick the
    // player as its new foe, but the spell was cast at the vanished rat.
    beam bolt;
    monster_cast_spell(mon, bolt, SPELL_SMITING, true);
    const std::vector<message> got = messages();
    // One message means the cast was announced and no strike followed; a smiting that lands gives
    // two.
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("The orc priest casts.", got[0].text);
    EXPECT_EQ(100, you.hp);
}

TEST_F(MonsterCasting, ABoltFliesAtItsTarget)
{
    monsters& mon = caster(MONS_ORC_WIZARD, seen_cell);
    beam bolt;
    // A bolt flies where the caller aims it, so the target must be set before the cast.
    bolt.target = you.pos();
    monster_cast_spell(mon, bolt, SPELL_MAGIC_DART, true);
    EXPECT_LT(you.hp, 100) << "a magic dart never misses";
    EXPECT_TRUE(said(messages(), "The orc wizard casts."));
    EXPECT_EQ("magic dart", bolt.cause_text);
}

TEST_F(MonsterCasting, BurstsExplodeAtTheTargetWithoutTravelling)
{
    // A rat between the caster and the player would stop a travelling
    // bolt; the burst appears at the player's cell instead.
    monsters& mon = caster(MONS_ORC_WIZARD, you.pos() + coord_def(6, 0));
    // The rat stands in the same row, two cells from the caster and four from the player, right on
    // the path. Its 500 hit points would survive a hit, so any damage shows as a lower number.
    monsters& rat = put_monster(MONS_RAT, you.pos() + coord_def(4, 0));
    rat.hp = rat.max_hp = 500;
    beam bolt;
    bolt.target = you.pos();
    monster_cast_spell(mon, bolt, SPELL_HELLFIRE_BURST, true);
    EXPECT_LT(you.hp, 100);
    EXPECT_EQ(500, rat.hp);
    EXPECT_TRUE(said(messages(), "The burst of hellfire engulfs you!"));
}

TEST_F(MonsterCasting, SpellsOnTheCasterAimAtItself)
{
    monsters& mon = caster(MONS_ORC_WIZARD, seen_cell);
    for (int spell : {SPELL_MINOR_HEALING, SPELL_HASTE, SPELL_INVISIBILITY, SPELL_TELEPORT_SELF})
    {
        beam bolt;
        // The beam is aimed at the player on purpose: if the set-up failed to replace the target,
        // the comparison with the caster's own cell would fail.
        bolt.target = you.pos();
        setup_monster_cast(mon, bolt, spell);
        EXPECT_EQ(mon.pos(), bolt.target) << spell_name_of(spell);
        // With 10 hit dice the power is 40 for healing, haste and invisibility, but a fixed 2000
        // is expected for teleporting.
        EXPECT_EQ(spell == SPELL_TELEPORT_SELF ? 2000 : 40, bolt.effect_power)
            << spell_name_of(spell);
    }
    // This beam is left without a target, unlike those in the loop, so the set-up has to fall back
    // on the monster's own.
    beam bolt;
    setup_monster_cast(mon, bolt, SPELL_SLOW);
    EXPECT_EQ(mon.target, bolt.target) << "no target: the monster's own";
}

TEST_F(MonsterCasting, HealingAndRageActOnTheCaster)
{
    monsters& mon = caster(MONS_ORC_PRIEST, seen_cell);
    beam bolt;
    monster_cast_spell(mon, bolt, SPELL_MAJOR_HEALING, true);
    EXPECT_FALSE(said(messages(), " is healed.")) << "at full health";
    // The same spell is cast again with only the caster's health changed, so the healing message
    // depends on there being something to heal.
    mon.hp = 1;
    monster_cast_spell(mon, bolt, SPELL_MAJOR_HEALING, true);
    EXPECT_TRUE(said(messages(), "The orc priest is healed.", MSGCH_PLAIN));
    EXPECT_EQ(mon.max_hp, mon.hp) << "50 and more heal all 60";

    monster_cast_spell(mon, bolt, SPELL_BERSERKER_RAGE, true);
    EXPECT_TRUE(has_enchantment(mon, ENCH_BERS));
}

TEST_F(MonsterCasting, TheCantripSpeaksByAttitude)
{
    // Replaces the entries from SetUp. If the cantrip did announce its cast, the text would show
    // up as an extra or unexpected message below.
    speech_db("", entry("Cantrip cast", "CAST MESSAGE") + entry("wizard cast", "CAST MESSAGE"));
    const std::vector<std::string> glows = {
        "The orc wizard glows brightly for a moment.", "The orc wizard looks stronger.",
        "The orc wizard becomes somewhat translucent.", "The orc wizard's eyes start to glow."};
    const auto is_glow = [&](const message& m)
    { return std::find(glows.begin(), glows.end(), m.text) != glows.end(); };

    monsters& hostile = caster(MONS_ORC_WIZARD, seen_cell);
    bool glowed = false, troubled = false;
    // The effect is random, so the cast is repeated: each one must give exactly one message of
    // either group, and both groups must appear within forty casts.
    for (int i = 0; i < 40; ++i)
    {
        beam bolt;
        monster_cast_spell(hostile, bolt, SPELL_CANTRIP, true);
        const std::vector<message> got = messages();
        ASSERT_EQ(1u, got.size()) << "no cast message";
        if (is_glow(got[0]))
        {
            glowed = true;
            EXPECT_EQ(MSGCH_MONSTER_ENCHANT, got[0].channel);
        }
        else
        {
            troubled = true;
            EXPECT_TRUE(got[0].text == "You feel troubled."
                        || got[0].text == "You feel a wave of unholy energy pass over you.")
                << got[0].text;
            EXPECT_EQ(MSGCH_PLAIN, got[0].channel);
        }
    }
    EXPECT_TRUE(glowed && troubled);

    // In the arena the messages addressed to the player must not appear, so all twenty casts have
    // to be glows.
    yorel_state.arena = true;
    for (int i = 0; i < 20; ++i)
    {
        beam bolt;
        monster_cast_spell(hostile, bolt, SPELL_CANTRIP, true);
        const std::vector<message> got = messages();
        ASSERT_EQ(1u, got.size());
        EXPECT_TRUE(is_glow(got[0])) << got[0].text;
    }
    // Switched off again before the friendly and unseen casts, which are judged by the ordinary
    // rules.
    yorel_state.arena = false;

    hostile.attitude = ATT_FRIENDLY;
    beam bolt;
    monster_cast_spell(hostile, bolt, SPELL_CANTRIP, true);
    EXPECT_EQ(messages(), std::vector<message>(
                              {{"Your orc wizard shimmers for a moment.", MSGCH_FRIEND_ENCHANT}}));

    monsters& far = caster(MONS_ORC_WIZARD, unseen_cell);
    monster_cast_spell(far, bolt, SPELL_CANTRIP, true);
    EXPECT_TRUE(messages().empty()) << "out of sight, nothing";
}

TEST_F(MonsterCasting, BlinkOtherMaySpeakFirst)
{
    // The speech goes into the first database and the second, which holds the cast messages, is
    // left empty, so the line can only come from the monster's speech.
    speech_db(entry("orc wizard blink_other", "@The_monster@ says, \"Begone!\""), "");
    monsters& mon = caster(MONS_ORC_WIZARD, seen_cell);
    beam bolt;
    bolt.target = you.pos();
    monster_cast_spell(mon, bolt, SPELL_BLINK_OTHER, true);
    EXPECT_TRUE(said(messages(), "The orc wizard says, \"Begone!\"", MSGCH_TALK));
}
