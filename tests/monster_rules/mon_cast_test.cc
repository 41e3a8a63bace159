// Casting messages: the order of the cast keys, "__NONE" and "__NEXT",
// where and at whom a spell is aimed, seen, heard and silent casts and the
// noise they make.
#include "monster_rules/mon_cast.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "foundation/message_channel.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "speech_fixture.h"

namespace
{
// These tests call monster_cast_message directly with a hand-made beam, so no spell takes effect
// and only the words, their channel and the noise are judged. Each test loads its own database,
// places a caster and reads messages() or said() after the call. The noise is measured by a
// sleeping rat: it wakes if the cast was heard and sleeps on if it was not.
class CastMessages : public SpeechTest
{
protected:
    void SetUp() override
    {
        SpeechTest::SetUp();
        // Silence is a duration of the player that outlives a test, so it is saved here and put
        // back in TearDown.
        saved_silence = you.duration[DUR_SILENCE];
    }
    void TearDown() override
    {
        you.duration[DUR_SILENCE] = saved_silence;
        SpeechTest::TearDown();
    }

    // The default cell is three columns from the player. Messages caused by placing the monster
    // are dropped, so the next messages() returns only the cast.
    monsters& caster(int type, const coord_def& offset = coord_def(3, 0))
    {
        monsters& mon = put_monster(type, you.pos() + offset);
        messages();
        return mon;
    }

    // A visible beam named so, aimed at the cell.
    static beam bolt(const monsters& from, const coord_def& target,
                     const std::string& name = "magic dart")
    {
        beam b;
        b.name = name;
        b.brief_name = name;
        b.range = 8;
        b.glyph = '*';
        b.flavour = BEAM_MAGIC;
        b.source = from.pos();
        b.target = target;
        // Ties the beam to its caster, as a real cast would, along with the source cell set above.
        b.firer_index = from.monster_index();
        return b;
    }

    // A monster asleep three cells from the caster, woken by any noise
    // that reaches it.
    monsters& sleeper(const monsters& near)
    {
        // The rat is placed relative to the caster, not the player, because the noise starts at
        // the caster.
        monsters& rat = put_monster(MONS_RAT, near.pos() + coord_def(0, 3));
        rat.behaviour = BEH_SLEEP;
        return rat;
    }

    // One entry of the database: separator line, key, blank line, text. The result can be appended
    // to other entries.
    static std::string entry(const std::string& key, const std::string& text)
    {
        return "%%%%\n" + key + "\n\n" + text + "\n";
    }

private:
    int saved_silence = 0;
};
} // namespace

TEST_F(CastMessages, KeysGoFromTheSpellToTheCasterToTheBeam)
{
    // Each case lists the whole database and the one text that must win, so together they pin down
    // the order of the keys. The spell's own keys beat the caster's kind, the kind beats its
    // genus, the genus beats "wizard", and the beam keys come last. The two blanks in "magic dart
    // beam  cast" matter: where both spellings are present, the one with two blanks is found.
    const struct
    {
        std::vector<std::pair<const char*, const char*>> entries;
        const char* said; // "" for nothing
    } cases[] = {
        {{{"magic dart cast real", "real"},
          {"magic dart cast gestures", "gestures"},
          {"magic dart cast", "plain"}},
         "real"},
        {{{"magic dart cast gestures", "gestures"}, {"magic dart cast", "plain"}}, "gestures"},
        {{{"magic dart cast", "plain"}, {"orc wizard cast targeted", "kind targeted"}}, "plain"},
        {{{"orc wizard cast", "kind"}, {"orc wizard cast targeted", "kind targeted"}},
         "kind targeted"},
        {{{"orc cast", "genus"}, {"wizard cast targeted", "wizard targeted"}}, "genus"},
        {{{"wizard cast", "wizard"}, {"magic dart beam  cast", "beam"}}, "wizard"},
        {{{"magic dart beam cast", "one blank"}, {"magic dart beam  cast", "beam"}}, "beam"},
        {{{"beam catchall cast", "any beam"}}, "any beam"},
        // "__NEXT" on a spell key goes on with the caster's keys.
        {{{"magic dart cast real", "__NEXT"},
          {"magic dart cast gestures", "gestures"},
          {"orc wizard cast", "kind"}},
         "kind"},
        // On a targeted twin it also passes over the untargeted twin.
        {{{"orc wizard cast targeted", "__NEXT"},
          {"orc wizard cast", "kind"},
          {"orc cast targeted", "genus targeted"}},
         "genus targeted"},
        {{{"magic dart cast gestures", "__NONE"}, {"magic dart cast", "plain"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases)
    {
        std::string db;
        for (const auto& [key, text] : c.entries)
            db += entry(key, text);
        // Loading a database replaces the previous one, so no entry of an earlier case can answer
        // for this one.
        speech_db("", db);
        monsters& wizard = caster(MONS_ORC_WIZARD);
        // Aimed at the player, so that the targeted twins of the keys are tried as well.
        monster_cast_message(wizard, bolt(wizard, you.pos()), SPELL_MAGIC_DART);
        const std::vector<message> got = messages();
        // An empty text marks a case in which nothing may be said, either because "__NONE" stopped
        // the search or because no key matched.
        if (*c.said)
        {
            EXPECT_EQ(got, std::vector<message>({{c.said, MSGCH_MONSTER_SPELL}})) << db;
        }
        else
        {
            EXPECT_TRUE(got.empty()) << db;
        }
        // Takes the wizard off the level by hand, slot and grid cell both, because the next case
        // places its own wizard on the same cell.
        wizard.type = -1;
        mgrd(wizard.pos()) = NON_MONSTER;
    }
}

TEST_F(CastMessages, AnInnateCasterNeverTriesTheRealKey)
{
    // Both keys exist, and a wizard would get "real", as the first case above shows. That the
    // warrior gets "plain" proves the key was passed over rather than missing.
    speech_db("", entry("magic dart cast real", "real") + entry("magic dart cast", "plain"));
    monsters& warrior = caster(MONS_ORC_WARRIOR);
    monster_cast_message(warrior, bolt(warrior, you.pos()), SPELL_MAGIC_DART);
    EXPECT_EQ(messages(), std::vector<message>({{"plain", MSGCH_MONSTER_SPELL}}));
}

TEST_F(CastMessages, TheWordsSayWhereAndAtWhomTheSpellFlies)
{
    // All three entries use the same placeholders, so the differences in the results come from the
    // spell and the aim alone.
    speech_db("", entry("magic dart cast", "@The_monster@ hurls @beam@ @at@ @target@.")
                      + entry("haste cast", "@The_monster@ aims @at@ @target@ (@beam@).")
                      + entry("blink cast", "@The_monster@ blinks: @target@, @beam@."));
    monsters& wizard = caster(MONS_ORC_WIZARD);
    monster_cast_message(wizard, bolt(wizard, you.pos()), SPELL_MAGIC_DART);
    EXPECT_EQ("The orc wizard hurls magic dart at you.\n", said());

    // Aimed at the caster's own cell, the target becomes a reflexive pronoun. The expected text
    // asks the wizard for it, so the test holds whatever its gender.
    monster_cast_message(wizard, bolt(wizard, wizard.pos(), "haste"), SPELL_HASTE);
    EXPECT_EQ("The orc wizard aims at " + wizard.pronoun(PRONOUN_REFLEXIVE, false) + " (haste).\n",
              said());

    // The goblin is named because it stands on the cell aimed at; the wizard's foe is not set to
    // it until later.
    monsters& goblin = put_monster(MONS_GOBLIN, wizard.pos() + coord_def(0, 2));
    monster_cast_message(wizard, bolt(wizard, goblin.pos()), SPELL_MAGIC_DART);
    EXPECT_EQ("The orc wizard hurls magic dart at the goblin.\n", said());

    // An untargeted spell has no target and no beam to name.
    monster_cast_message(wizard, bolt(wizard, wizard.pos(), "blink"), SPELL_BLINK);
    // The beam does have a name and a target cell here, but for an untargeted spell both are
    // ignored in favour of the fixed words.
    EXPECT_EQ("The orc wizard blinks: NO TARGET, NON TARGETED BEAM.\n", said());

    // Aimed at an empty cell whose foe is gone.
    wizard.foe = MHITNOT;
    // Three rows up from the wizard nobody stands, so the cell gives no name and the words depend
    // on the foe.
    monster_cast_message(wizard, bolt(wizard, wizard.pos() + coord_def(0, -3)), SPELL_MAGIC_DART);
    EXPECT_EQ("The orc wizard hurls magic dart at NONEXISTENT FOE.\n", said());
    // The foe is now the goblin's index, and the goblin is then removed. An index that leads to an
    // empty slot reads as "DEAD FOE", whereas no foe at all reads as "NONEXISTENT FOE".
    wizard.foe = static_cast<uint16_t>(monster_index(goblin));
    goblin.type = -1;
    mgrd(goblin.pos()) = NON_MONSTER;
    monster_cast_message(wizard, bolt(wizard, wizard.pos() + coord_def(0, -3)), SPELL_MAGIC_DART);
    EXPECT_EQ("The orc wizard hurls magic dart at DEAD FOE.\n", said());
}

TEST_F(CastMessages, AYellowDraconianBreathesAcid)
{
    speech_db("", entry("draconian breath cast", "breath") + entry("acid splash cast", "acid")
                      + entry("sticky flame splash cast", "sticky"));
    // Spell and beam name are the same in all three cases, so only the monster's type can choose
    // the key. Yellow and mottled draconians use the key of another spell; the red one stays with
    // the general breath entry.
    const struct
    {
        int type;
        const char* said;
    } cases[] = {{MONS_YELLOW_DRACONIAN, "acid"},
                 {MONS_MOTTLED_DRACONIAN, "sticky"},
                 {MONS_RED_DRACONIAN, "breath"}};
    for (const auto& c : cases)
    {
        monsters& drac = caster(c.type);
        monster_cast_message(drac, bolt(drac, you.pos(), "breath"), SPELL_DRACONIAN_BREATH);
        EXPECT_EQ(messages(), std::vector<message>({{c.said, MSGCH_MONSTER_SPELL}})) << c.said;
        // Frees the slot and the cell for the next draconian, which is placed at the same spot.
        drac.type = -1;
        mgrd(drac.pos()) = NON_MONSTER;
    }
}

TEST_F(CastMessages, SeenHeardAndSilentCasts)
{
    // The prefix of each line picks its channel, so a single entry can give a spoken and a visible
    // message, in the order written. Only "bolt of fire" has "silent " and "unseen " entries;
    // haste has just the bare one.
    speech_db("", entry("bolt of fire cast", "SPELL:spoken\nVISUAL:gestured")
                      + entry("silent bolt of fire cast", "VISUAL:silently")
                      + entry("haste cast", "SPELL:hasted")
                      + entry("unseen bolt of fire cast", "heard"));

    // Seen and heard: the spell channel, and the noise wakes a sleeper.
    monsters& wizard = caster(MONS_ORC_WIZARD);
    monsters& rat = sleeper(wizard);
    monster_cast_message(wizard, bolt(wizard, you.pos(), "bolt of fire"), SPELL_BOLT_OF_FIRE);
    EXPECT_EQ(messages(), std::vector<message>(
                              {{"spoken", MSGCH_MONSTER_SPELL}, {"gestured", MSGCH_TALK_VISUAL}}));
    // The rat was put to sleep when placed, so being awake now shows that the cast made noise.
    EXPECT_FALSE(monster_is_asleep(rat));

    // A friendly caster uses the friendly spell channel.
    wizard.attitude = ATT_FRIENDLY;
    monster_cast_message(wizard, bolt(wizard, wizard.pos(), "haste"), SPELL_HASTE);
    EXPECT_EQ(messages(), std::vector<message>({{"hasted", MSGCH_FRIEND_SPELL}}));
    // Turned hostile again, so the casts that follow are judged as an enemy's.
    wizard.attitude = ATT_HOSTILE;

    // In silence the "silent " key comes first, then the bare one, whose
    // spoken lines stay unshown; and nothing is heard.
    you.duration[DUR_SILENCE] = 10;
    // The earlier casts woke the rat, so it must be put back to sleep before it can show that
    // silence swallows the noise.
    rat.behaviour = BEH_SLEEP;
    monster_cast_message(wizard, bolt(wizard, you.pos(), "bolt of fire"), SPELL_BOLT_OF_FIRE);
    EXPECT_EQ(messages(), std::vector<message>({{"silently", MSGCH_TALK_VISUAL}}));
    // Haste has no "silent " entry, so the search reaches the bare key. Its only line is a spoken
    // one, which leaves nothing to show.
    monster_cast_message(wizard, bolt(wizard, wizard.pos(), "haste"), SPELL_HASTE);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(monster_is_asleep(rat));

    // Unseen and silenced: nothing at all.
    add_enchantment(wizard, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    // Stops the test here if the player can still see the wizard, since the unseen cases below
    // would then prove nothing.
    ASSERT_FALSE(you.can_see(&wizard));
    monster_cast_message(wizard, bolt(wizard, you.pos(), "bolt of fire"), SPELL_BOLT_OF_FIRE);
    EXPECT_TRUE(messages().empty());

    // Unseen but heard: the "unseen " key on the sound channel.
    you.duration[DUR_SILENCE] = 0;
    monster_cast_message(wizard, bolt(wizard, you.pos(), "bolt of fire"), SPELL_BOLT_OF_FIRE);
    EXPECT_EQ(messages(), std::vector<message>({{"heard", MSGCH_SOUND}}));
    // The rat had slept since silence began, so it was this cast that woke it, although the player
    // could not see the caster.
    EXPECT_FALSE(monster_is_asleep(rat));

    // An innate caster's spell is quiet: unseen, it is not heard at all.
    monsters& warrior = caster(MONS_ORC_WARRIOR, coord_def(-3, 0));
    add_enchantment(warrior, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    // The "unseen " entry for this spell exists and silence is off, so only the innate casting can
    // explain why nothing is heard.
    monster_cast_message(warrior, bolt(warrior, you.pos(), "bolt of fire"), SPELL_BOLT_OF_FIRE);
    EXPECT_TRUE(messages().empty());
}

TEST_F(CastMessages, WithoutAnEntryACastStillMakesItsNoise)
{
    // Both databases are empty, so no text can be found. The rat must wake all the same: the noise
    // belongs to the cast and not to its message.
    speech_db("", "");
    monsters& wizard = caster(MONS_ORC_WIZARD);
    monsters& rat = sleeper(wizard);
    monster_cast_message(wizard, bolt(wizard, you.pos(), "bolt of fire"), SPELL_BOLT_OF_FIRE);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(monster_is_asleep(rat));
}

TEST_F(CastMessages, ShippedCastEntriesNameTheCasterAndTheTarget)
{
    shipped_speech_db();
    // The last field is a piece of text that must appear in the message. For the breath it is the
    // beam's name instead of the caster's.
    const struct
    {
        int type;
        int spell;
        const char* beam_name;
        const char* shows;
    } cases[] = {
        {MONS_ORC_WIZARD, SPELL_MAGIC_DART, "magic dart", "The orc wizard"},
        {MONS_ORC_PRIEST, SPELL_PAIN, "pain", "The orc priest"},
        {MONS_YELLOW_DRACONIAN, SPELL_DRACONIAN_BREATH, "acid", "acid"},
        {MONS_ORC_WIZARD, SPELL_BLINK, "blink", "The orc wizard"},
    };
    for (const auto& c : cases)
    {
        monsters& mon = caster(c.type);
        // A spell with any targeting flag is aimed at the player, and the others at the caster's
        // own cell, as blink is.
        const coord_def aim =
            spell_flags_of(c.spell) & SPFLAG_TARGETING_MASK ? you.pos() : mon.pos();
        monster_cast_message(mon, bolt(mon, aim, c.beam_name), c.spell);
        const std::vector<message> lines = messages();
        ASSERT_EQ(1u, lines.size()) << c.shows;
        EXPECT_EQ(MSGCH_MONSTER_SPELL, lines[0].channel) << lines[0].text;
        EXPECT_NE(std::string::npos, lines[0].text.find(c.shows)) << lines[0].text;
        // An at sign left in the text would mean a placeholder that nothing replaced. The next
        // check catches an untargeted spell whose entry asks for a target.
        EXPECT_EQ(std::string::npos, lines[0].text.find('@')) << lines[0].text;
        EXPECT_EQ(std::string::npos, lines[0].text.find("NO TARGET")) << lines[0].text;
        mon.type = -1;
        mgrd(mon.pos()) = NON_MONSTER;
    }

    // A caster the player cannot see is heard casting.
    monsters& hidden = caster(MONS_ORC_WIZARD);
    add_enchantment(hidden, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    monster_cast_message(hidden, bolt(hidden, you.pos(), "bolt of fire"), SPELL_BOLT_OF_FIRE);
    const std::vector<message> heard = messages();
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(MSGCH_SOUND, heard[0].channel);
    // Position 0 means the message starts with these words, not merely that it contains them.
    EXPECT_EQ(0u, heard[0].text.find("You hear")) << heard[0].text;
}
