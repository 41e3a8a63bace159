// What monsters say: the suitability markers, the fall-back chain of prefix
// words, the default keys, the identity keys from a monster's own name down
// to its body shape, player ghosts, when a monster keeps quiet, and names
// that carry quotes, '%', '_' or '@'.
#include "monster_rules/mon_speech.h"

#include <cstdio>
#include <set>

#include <gtest/gtest.h>

#include "files/ghost.h"
#include "foundation/format.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "magic/spl-util.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_body_words.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_spellbooks.h"
#include "monsters/mon_state.h"
#include "player/species_job.h"
#include "speech_fixture.h"
#include "textdb/database.h"

namespace
{
// Tests load their entries with speech_db(), place a monster with speaker() and read its words
// with talk(). The last two rely on messages() handing over just what was printed since its last
// call, so a test that causes other output calls messages() once, ignoring the result, before it
// talks.
class MonsterSpeech : public SpeechTest
{
protected:
    // A hostile monster two cells east of the player, facing the player.
    monsters& speaker(int type, const std::string& name = "")
    {
        // The result of messages() is dropped on purpose: whatever was printed up to here would
        // otherwise be joined into the first talk().
        monsters& mon = put_monster(type, you.pos() + coord_def(2, 0));
        mon.given_name = name;
        messages();
        return mon;
    }

    // What the monster says (its lines joined by "|"), "" for silence.
    static std::string talk(monsters& mon)
    {
        // The monster speaks first and the message queue is read afterwards, so the joined text
        // belongs to this one call. An entry that prints two lines comes back as "first|second".
        const bool spoke = monster_say(mon);
        std::string all;
        for (const message& m : messages())
            all += (all.empty() ? "" : "|") + m.text;
        // The return value of monster_say() must agree with what was printed, so each use of
        // talk() checks that too. A call that prints something and still returns false, as a
        // leftover "__NEXT" does, has to be tested without talk().
        EXPECT_EQ(spoke, !all.empty()) << all;
        return all;
    }
};

// Builds one record in the database's text form: a "%%%%" separator, the key, a blank line, then
// the text. Since each record opens with its own separator, records can be joined with + in any
// number. entry("orc", "Hi") gives "%%%%", "orc", "" and "Hi" on four lines.
std::string entry(const std::string& key, const std::string& text)
{
    return "%%%%\n" + key + "\n\n" + text + "\n";
}
} // namespace

TEST_F(MonsterSpeech, SuitabilityMarkersMeetTheirFlags)
{
    // The values index the flags array below, and its elements are passed on in that order, so
    // these must stay in the order of the five bool parameters of speech_is_unsuitable().
    enum
    {
        PLAYER,
        FOE,
        FOE_NAME,
        GOD,
        UNSEEN
    };
    const struct
    {
        const char* text;
        int flag;
        bool unsuitable;
    } cases[] = {
        {"@player_name@ is doomed.", PLAYER, true},
        {"@Player_name@!", PLAYER, true},
        {"SOUND:You hear a cry.", PLAYER, true},
        {"  You fool!", PLAYER, true},
        {"line one\nYou too.", PLAYER, true},
        {"I see you.", PLAYER, true},
        {"I see you!", PLAYER, false},
        {"Young ones.", PLAYER, true}, // a line starting "You", as written
        {"It shouts at @foe@.", FOE, true},
        {"@Foe@ will die.", FOE, true},
        {"at @the_foe@", FOE, true},
        {"a @species_insult_noun@", FOE, true},
        {"I hate @foe_name@.", FOE_NAME, true},
        {"I hate @foe@.", FOE_NAME, false},
        {"Curse @foe_god@!", GOD, true},
        {"@god_is@ weak!", GOD, true},
        {"VISUAL:It grins.", UNSEEN, true},
        {"It grins.", UNSEEN, false},
    };
    for (const auto& c : cases)
    {
        // Declared inside the loop so that the flag of the row before is cleared again.
        bool flags[5] = {false, false, false, false, false};
        // With no flag set, even a text full of markers must pass: a marker counts only together
        // with its flag.
        EXPECT_FALSE(speech_is_unsuitable(c.text, false, false, false, false, false)) << c.text;
        flags[c.flag] = true;
        EXPECT_EQ(c.unsuitable,
                  speech_is_unsuitable(c.text, flags[0], flags[1], flags[2], flags[3], flags[4]))
            << c.text;
    }
}

// The chain does not just cut words off the end. With four words given, "k3" is found after
// "hostile" and "good god" are left out, while "k4" needs "good god" kept and "related" left out
// instead.
TEST_F(MonsterSpeech, TheFallBackChainDropsWordsOneClassAtATime)
{
    // Each key holds one form of the prefixed key only; the most particular
    // form present wins.
    speech_db(entry("hostile silenced related good god k1", "all") //
              + entry("k1", "bare")                                //
              + entry("silenced related good god k2", "no hostile")
              + entry("silenced related k3", "no god") + entry("silenced good god k4", "no related")
              + entry("silenced k5", "neither") + entry("k6", "bare six")
              + entry("hostile k7", "hostile seven") + entry("unbeliever k8", "kept"));
    const std::vector<std::string> words = {"hostile", "silenced", "related", "good god"};
    const struct
    {
        // "k7" has an entry under "hostile k7" but expects nothing. "hostile" is the first word to
        // go, so no form is tried that keeps it and lacks the others.
        const char* key;
        const char* text;
    } cases[] = {{"k1", "all"},        {"k2", "no hostile"}, {"k3", "no god"},
                 {"k4", "no related"}, {"k5", "neither"},    {"k7", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, speech_lookup_prefixed(words, c.key, false, false, false, false))
            << c.key;

    // Silence is dropped last, on a coin flip.
    std::set<std::string> seen;
    // Both outcomes of the flip have to turn up. With even odds, the chance that 60 tries show
    // only one of them is 2 in 2^60, so the test does not fail by bad luck.
    for (int i = 0; i < 60; ++i)
        seen.insert(speech_lookup_prefixed(words, "k6", false, false, false, false));
    EXPECT_EQ(seen, std::set<std::string>({"", "bare six"}));

    // "unbeliever" is never dropped; the drop flags leave their words out.
    EXPECT_EQ("kept", speech_lookup_prefixed({"unbeliever"}, "k8", false, false, false, false));
    // The entry is "hostile k7", but the forms tried all keep "unbeliever", so it stays out of
    // reach.
    EXPECT_EQ("",
              speech_lookup_prefixed({"hostile", "unbeliever"}, "k7", false, false, false, false));
    // The entry is "silenced good god k4". It is still found with the first two drop flags set, so
    // neither of them may take away the silence or the god word.
    EXPECT_EQ("no related", speech_lookup_prefixed(words, "k4", true, true, false, false));
}

TEST_F(MonsterSpeech, DefaultKeysTryTriplesThenPairsThenWordsThenTheKey)
{
    // The order of the entries here plays no part. "k2" has its later pair written before its
    // first one, and the lookup must still take "hostile confused" ahead of "fleeing confused",
    // following the order of the prefix words.
    speech_db(entry("default hostile fleeing confused k1", "triple")
              + entry("default hostile fleeing k1", "pair") //
              + entry("default fleeing confused k2", "later pair")
              + entry("default hostile confused k2", "first pair")
              + entry("default confused k3", "single") + entry("default k3", "bare")
              + entry("default k4", "bare four") + entry("k5", "Curse @foe@!")
              + entry("default k5", "default five") + entry("default k6", "Curse @foe@!"));
    // Three words give one triple, then the pairs "hostile fleeing", "hostile confused" and
    // "fleeing confused", then the single words.
    const std::vector<std::string> words = {"hostile", "fleeing", "confused"};
    monsters& orc = speaker(MONS_ORC);
    const struct
    {
        const char* key;
        const char* text;
    } cases[] = {{"k1", "triple"},
                 {"k2", "first pair"},
                 {"k3", "single"},
                 {"k4", "bare four"},
                 {"k5", "default five"},
                 {"k6", "Curse @foe@!"}, // default entries are not filtered
                 {"k9", ""}};
    // The one true argument rules out texts that mention the foe. "k5" has an entry of its own,
    // "Curse @foe@!", which is found and refused, so the search goes on to "default k5".
    for (const auto& c : cases)
        EXPECT_EQ(c.text,
                  speech_lookup_with_defaults(words, c.key, orc, false, true, false, false, false))
            << c.key;
    // Without prefix words only "default " and the key is tried.
    EXPECT_EQ("bare", speech_lookup_with_defaults({}, "k3", orc, false, true, false, false, false));
}

// get_speech_for_key() takes the key by reference and adds the suffix to the caller's string. The
// string must therefore be set back to "orc" before the next call, or the suffixes would pile up.
TEST_F(MonsterSpeech, TheDeathSuffixEndsEveryKeyItsDefaultsIncluded)
{
    speech_db(entry("default hostile orc killed", "dying words") + entry("orc", "living words")
              + entry("orc banished", "farewell") + entry("orc unsummoned", "gone"));
    monsters& orc = speaker(MONS_ORC);
    std::string key = "orc";
    EXPECT_EQ("living words",
              get_speech_for_key({"hostile"}, key, orc, false, false, false, false, false));
    // A living monster that is neither banished nor unsummoned gets no suffix, so the key comes
    // back unchanged.
    EXPECT_EQ("orc", key);

    // Zero hit points are what counts as killed here. There is no "orc killed" entry, so the words
    // come from "default hostile orc killed", and the plain "orc" entry must not step in for a
    // dying monster.
    orc.hp = 0;
    EXPECT_EQ("dying words",
              get_speech_for_key({"hostile"}, key, orc, false, false, false, false, false));
    EXPECT_EQ("orc killed", key);

    // The hit points are restored first, so that the banished flag alone decides the suffix.
    orc.hp = 10;
    orc.flags |= MF_BANISHED;
    key = "orc";
    EXPECT_EQ("farewell",
              get_speech_for_key({"hostile"}, key, orc, false, false, false, false, false));
    // In the Abyss a banished monster is just there.
    you.level_type = LEVEL_ABYSS;
    key = "orc";
    EXPECT_EQ("living words",
              get_speech_for_key({"hostile"}, key, orc, false, false, false, false, false));
    // Level type and flag both go back to normal, so the next suffix can come only from the
    // enchantment.
    you.level_type = LEVEL_DUNGEON;
    orc.flags &= ~MF_BANISHED;

    add_enchantment(orc, monster_enchantment(ENCH_ABJ, 0, KC_OTHER, 10));
    // The duration is set to zero in the map itself, which leaves the enchantment in place but run
    // out. That state, not its absence, is what yields "orc unsummoned".
    orc.enchantments.find(ENCH_ABJ)->second.duration = 0;
    key = "orc";
    EXPECT_EQ("gone", get_speech_for_key({"hostile"}, key, orc, false, false, false, false, false));
}

TEST_F(MonsterSpeech, IdentityKeysGoFromTheOwnNameToTheGenus)
{
    // Keys are in lower case while the given names are capitalised: "Grel" is looked up as "grel".
    speech_db(entry("grel", "@The_monster@ says, \"I am Grel.\"")
              + entry("orc priest", "@The_monster@ prays.") + entry("nex", "__NEXT")
              + entry("orc", "@The_monster@ grunts.") + entry("hush", "__NONE"));
    EXPECT_EQ("Grel says, \"I am Grel.\"", talk(speaker(MONS_ORC_PRIEST, "Grel")));
    // No entry exists for "zed", so the search moves on to the base name "orc priest".
    EXPECT_EQ("Zed prays.", talk(speaker(MONS_ORC_PRIEST, "Zed")));
    // "__NEXT" on the own name skips the base name for the genus.
    EXPECT_EQ("Nex grunts.", talk(speaker(MONS_ORC_PRIEST, "Nex")));
    // Neither a given name nor an "orc warrior" entry exists here, so the genus "orc" supplies the
    // line.
    EXPECT_EQ("The orc warrior grunts.", talk(speaker(MONS_ORC_WARRIOR)));
    // "__NONE" on the own name ends the search at once, although "orc priest" and "orc" both have
    // entries that would fit.
    EXPECT_EQ("", talk(speaker(MONS_ORC_PRIEST, "Hush")));
}

TEST_F(MonsterSpeech, GlyphKeysMarkCapitals)
{
    // Keys are in lower case, so 'T' and 't' would share one key. The "cap-" mark keeps them
    // apart: the troll's T becomes "'cap-t'", the goblin's g stays "'g'".
    speech_db(entry("'cap-t'", "@The_monster@ is a capital T.")
              + entry("'g'", "@The_monster@ is a small g."));
    EXPECT_EQ("The troll is a capital T.", talk(speaker(MONS_TROLL)));
    EXPECT_EQ("The goblin is a small g.", talk(speaker(MONS_GOBLIN)));
    EXPECT_EQ("", talk(speaker(MONS_RAT)));
}

// Gives each shape an entry that names it, then lets the first suitable monster type of each shape
// speak. Hearing "<shape> talk" proves that the key was built from that monster's shape.
TEST_F(MonsterSpeech, EveryBodyShapeHasItsKey)
{
    std::string db;
    for (int shape = MON_SHAPE_HUMANOID; shape <= MON_SHAPE_MISC; ++shape)
        db += entry("default hostile " + shape_name(shape), shape_name(shape) + " talk");
    speech_db(db);

    std::set<int> shapes;
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        // These types are passed over before anything is placed. The last condition also saves
        // work: once a shape has been heard, further types of that shape are not tried.
        if (invalid_monster_class(type) || mons_type_flag(type, MSF_INVISIBLE)
            || type == MONS_CHAOS_SPAWN || type == MONS_PLAYER_GHOST
            || type == MONS_PANDEMONIUM_LORD || shapes.count(monster_type_shape(type)))
        {
            continue;
        }
        monsters& mon = speaker(type);
        const int shape = monster_shape(mon);
        // A monster that the player cannot see would keep quiet for that reason, which says
        // nothing about its shape key. It is taken off again and a later type of the same shape
        // gets its turn.
        if (!you.can_see(&mon) || mons_is_submerged(mon))
        {
            // Clearing the type alone is not enough: the grid must forget the monster as well,
            // because the next one is placed on the same cell.
            mon.type = -1;
            mgrd(mon.pos()) = NON_MONSTER;
            continue;
        }
        // The shape of the placed monster may differ from the shape of its type, so it is checked
        // against the set a second time.
        if (shapes.count(shape))
            continue;
        shapes.insert(shape);
        EXPECT_EQ(shape_name(shape) + " talk", talk(mon)) << monster_type_name(type, DESC_PLAIN);
        mon.type = -1;
        mgrd(mon.pos()) = NON_MONSTER;
    }
    // Without this loop, a shape for which no usable monster was found would go untested and
    // unnoticed.
    for (int shape = MON_SHAPE_HUMANOID; shape <= MON_SHAPE_MISC; ++shape)
        EXPECT_TRUE(shapes.count(shape)) << shape_name(shape);
}

TEST_F(MonsterSpeech, WingedAndTailedHumanoidsFallBackToPlainerShapes)
{
    // A winged tailed humanoid tries its own shape, then the tailed, the
    // winged and the plain humanoid.
    int type = -1;
    // Takes the first type of this shape that is valid and not invisible, so the test does not
    // depend on one particular monster. The value stays -1 if there is none, and the assertion
    // below stops the test.
    for (int t = 0; t < MONS_PLAYER_GHOST && type < 0; ++t)
        if (!invalid_monster_class(t) && !mons_type_flag(t, MSF_INVISIBLE)
            && monster_type_shape(t) == MON_SHAPE_WINGED_TAILED_HUMANOID)
            type = t;
    ASSERT_GE(type, 0);
    const std::string humanoid = entry("default hostile humanoid", "plain");
    // "__NONE" on the tailed or the winged key closes only that branch, and the other one is still
    // tried. The plain humanoid is reached if at most one of the two says "__NONE". On the
    // monster's own shape, "__NONE" ends the search at once.
    const struct
    {
        std::string db;
        const char* said;
    } cases[] = {
        {humanoid + entry("default hostile tailed humanoid", "tailed"), "tailed"},
        {humanoid + entry("default hostile winged humanoid", "winged"), "winged"},
        {humanoid, "plain"},
        {humanoid + entry("default hostile tailed humanoid", "__NONE"), "plain"},
        {humanoid + entry("default hostile tailed humanoid", "__NONE")
             + entry("default hostile winged humanoid", "winged"),
         "winged"},
        // Both "__NONE": nothing, whatever the humanoid entry.
        {humanoid + entry("default hostile tailed humanoid", "__NONE")
             + entry("default hostile winged humanoid", "__NONE"),
         ""},
        {humanoid + entry("default hostile winged tailed humanoid", "__NONE"), ""},
    };
    for (const auto& c : cases)
    {
        speech_db(c.db);
        monsters& mon = speaker(type);
        EXPECT_EQ(c.said, talk(mon)) << c.db;
        mon.type = -1;
        mgrd(mon.pos()) = NON_MONSTER;
    }
}

TEST_F(MonsterSpeech, ALeftoverNextIsReportedAndNothingIsSaid)
{
    // The plain humanoid shape is the last key tried for an orc, so "__NEXT" has nowhere left to
    // go.
    speech_db(entry("default hostile humanoid", "__NEXT"));
    monsters& orc = speaker(MONS_ORC);
    // monster_say() is called directly because talk() expects silence when the result is false,
    // and here a diagnostic is printed.
    EXPECT_FALSE(monster_say(orc));
    EXPECT_EQ(messages(),
              std::vector<message>({{"__NEXT used by shape-based speech string for monster 'orc'",
                                     MSGCH_DIAGNOSTICS}}));
}

TEST_F(MonsterSpeech, PlayerGhostsUseTheirJobThenTheGhostKey)
{
    // The job name stands between the attitude and "player ghost". The humanoid entry is there as
    // a trap: a ghost must not fall through to the shape keys.
    speech_db(entry("hostile wizard player ghost", "@The_monster@ remembers @possessive@ spells.")
              + entry("hostile player ghost", "@The_monster@ moans.")
              + entry("default hostile humanoid", "not for ghosts"));
    monsters& ghost = speaker(MONS_PLAYER_GHOST);
    ghost_record record;
    record.name = "Ann";
    record.job = JOB_WIZARD;
    // The monster gets its own copy of the record, so the job is later changed through ghost.ghost
    // and not through the local variable.
    ghost.ghost = std::make_unique<ghost_record>(record);
    ghost.given_name = "Ann";
    const std::string name = ghost.name(DESC_CAP_THE, false);
    EXPECT_EQ(name + " remembers " + ghost.pronoun(PRONOUN_NOCAP_POSSESSIVE, false) + " spells.",
              talk(ghost));
    // No entry names a fighter ghost, so the plain "hostile player ghost" line is used.
    ghost.ghost->job = JOB_FIGHTER;
    EXPECT_EQ(name + " moans.", talk(ghost));
}

TEST_F(MonsterSpeech, OnlyAMonsterFacingThePlayerMayAddressThePlayer)
{
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Ann");
    speech_db(entry("orc", "You will die, @player_name@!")
              + entry("friendly orc", "@The_monster@ salutes @player_name@.")
              + entry("default hostile orc", "@The_monster@ snarls."));
    monsters& orc = speaker(MONS_ORC);
    EXPECT_EQ("You will die, Ann!", talk(orc));

    // Facing another monster, it passes over what names the player and
    // falls back on its default.
    monsters& rival = put_monster(MONS_GOBLIN, you.pos() + coord_def(3, 1));
    // A foe is stored as a monster's index. With the goblin as foe, the "orc" text is refused for
    // naming the player, and "default hostile orc" is what remains.
    orc.foe = static_cast<uint16_t>(monster_index(rival));
    messages();
    EXPECT_EQ("The orc snarls.", talk(orc));

    // A friendly monster may name the player whoever it fights.
    orc.attitude = ATT_FRIENDLY;
    EXPECT_EQ("Your orc salutes Ann.", talk(orc));
}

TEST_F(MonsterSpeech, TypedNamesAreSpokenAsTyped)
{
    // A player's and a ghost's name may hold "</" and "<": speech shows them
    // as typed, never as colour mark-up. The history keeps mark-up, so its
    // text is read back through the mark-up parser.
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Bo</w>x<3");
    speech_db(entry("orc", "You will die, @player_name@!")
              + entry("hostile player ghost", "@The_monster@ wails at @player_name@."));
    const auto shown = [](monsters& mon)
    { return formatted_plain_text(parse_formatted_text(talk(mon))); };
    monsters& orc = speaker(MONS_ORC);
    EXPECT_EQ("You will die, Bo</w>x<3!", shown(orc));

    // The orc leaves the grid and its slot is reset to a blank monster, so that the ghost can take
    // the same cell.
    mgrd(orc.pos()) = NON_MONSTER;
    orc = monsters();
    monsters& ghost = speaker(MONS_PLAYER_GHOST);
    ghost_record record;
    record.name = "A</red>n<n";
    record.species = SP_HUMAN;
    record.job = JOB_FIGHTER;
    ghost.ghost = std::make_unique<ghost_record>(record);
    ghost.given_name = record.name;
    EXPECT_EQ(ghost.name(DESC_CAP_THE, false) + " wails at Bo</w>x<3.", shown(ghost));
    // Makes sure the name really holds the raw characters. If name() dropped them, both sides of
    // the check above would lack them and still agree.
    EXPECT_NE(std::string::npos, ghost.name(DESC_CAP_THE, false).find("A</red>n<n"));
}

TEST_F(MonsterSpeech, WhenAMonsterKeepsQuiet)
{
    speech_db(entry("orc", "@The_monster@ grunts.") + entry("orc killed", "@The_monster@ dies.")
              + entry("confused orc", "@The_monster@ staggers.")
              + entry("neutral orc", "@The_monster@ shrugs."));
    monsters& orc = speaker(MONS_ORC);

    // Berserk, it never speaks while alive, but it has last words.
    add_enchantment(orc, monster_enchantment(ENCH_BERS, 0, KC_OTHER, 100));
    EXPECT_EQ("", talk(orc));
    // At zero hit points the key becomes "orc killed", and the berserk enchantment, still in
    // place, no longer silences it.
    orc.hp = 0;
    EXPECT_EQ("The orc dies.", talk(orc));
    orc.hp = 10;
    delete_enchantment(orc, ENCH_BERS, true);
    messages();

    // Unseen, it speaks only when confused.
    add_enchantment(orc, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    // If the player could still see the orc, the silence expected next would prove nothing about
    // unseen monsters, so the test stops here.
    ASSERT_FALSE(you.can_see(&orc));
    EXPECT_EQ("", talk(orc));
    add_enchantment(orc, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 100));
    EXPECT_EQ("It staggers.", talk(orc));
    delete_enchantment(orc, ENCH_INV, true);
    delete_enchantment(orc, ENCH_CONF, true);
    messages();

    // Out of sight even forced speech prints nothing.
    monsters& far = put_monster(MONS_ORC, coord_def(2, 2));
    // Zero hit points call for last words, which overcame the berserk silence above. Here they
    // must still print nothing.
    far.hp = 0;
    EXPECT_EQ("", talk(far));

    // A neutral one keeps quiet half the time.
    orc.attitude = ATT_NEUTRAL;
    int spoke = 0;
    // With even odds, 200 tries give 100 lines on average with a standard deviation of about 7.
    // The bounds of 60 and 140 lie more than five deviations away, so a chance failure is very
    // unlikely.
    for (int i = 0; i < 200; ++i)
        spoke += !talk(orc).empty();
    EXPECT_GT(spoke, 60);
    EXPECT_LT(spoke, 140);
}

TEST_F(MonsterSpeech, ResistTokensFollowTheFoe)
{
    // The entry is a token, not a text to print. The line shown is chosen by orc.foe at the moment
    // of speaking: the player, another monster, or no foe at all.
    speech_db(entry("orc", "__YOU_RESIST"));
    monsters& orc = speaker(MONS_ORC);
    EXPECT_EQ("You resist.", talk(orc));
    monsters& rival = put_monster(MONS_GOBLIN, you.pos() + coord_def(3, 1));
    orc.foe = static_cast<uint16_t>(monster_index(rival));
    messages();
    EXPECT_EQ("The orc resists.", talk(orc));
    orc.foe = MHITNOT;
    EXPECT_EQ("Nothing appears to happen.", talk(orc));
}

TEST_F(MonsterSpeech, NamesWithQuotesAndFormatCharactersSpeakSafely)
{
    // A given name (a ghost's comes from a bones file) is part of the key
    // and of the printed line: it is never SQL and never a format.
    const std::string odd = "O'Rk %s%n_@x@";
    speech_db(entry(lowercase_string(odd), "@The_monster@ says, \"100% sure\".")
              + entry("grxl", "wrong entry"));
    monsters& named = speaker(MONS_ORC_PRIEST, odd);
    EXPECT_EQ(odd + " says, \"100% sure\".", talk(named));

    // '_' and '%' match only themselves, not any character.
    monsters& other = speaker(MONS_ORC_PRIEST, "Gr_l");
    EXPECT_EQ("", talk(other));
    other.given_name = "G%";
    EXPECT_EQ("", talk(other));
}

TEST_F(MonsterSpeech, TheShippedSpeechCoversEveryShapeAndEveryMonsterSpell)
{
    shipped_speech_db();

    // Every entry reads back through the game's own reader.
    dbm_handle* store = text_databases[TEXT_DB_SPEAK].store;
    ASSERT_NE(store, nullptr);
    // The pattern "." matches any key with at least one character.
    const std::vector<std::string> keys = find_db_keys(store, ".", false, nullptr);
    // A floor on the count, so that a database that loaded empty or nearly so cannot pass the loop
    // below by having little to check.
    EXPECT_GT(keys.size(), 300u);
    for (const std::string& key : keys)
    {
        const std::string text = lookup_speech_string(key);
        EXPECT_NE("", text) << key;
        EXPECT_EQ(std::string::npos, text.find("BUG")) << key;
    }

    // Three attitudes with two endings make six keys for each shape, such as "default hostile
    // humanoid" and "default hostile humanoid killed".
    for (int shape = MON_SHAPE_HUMANOID; shape <= MON_SHAPE_MISC; ++shape)
        for (const char* attitude : {"hostile ", "friendly ", "neutral "})
            for (const char* suffix : {"", " killed"})
            {
                const std::string key =
                    "default " + std::string(attitude) + shape_name(shape) + suffix;
                const std::string text = lookup_speech_string(key);
                EXPECT_NE("", text) << key;
                // Whoever the foe is, a default never addresses the player.
                EXPECT_FALSE(speech_is_unsuitable(text, true, true, true, true, false))
                    << key << ": " << text;
            }

    // Three spells are put in by hand, and the spellbooks add theirs. The set removes repeats,
    // since one spell may stand in several books.
    std::set<int> spells = {SPELL_DRACONIAN_BREATH, SPELL_ACID_SPLASH, SPELL_STICKY_FLAME_SPLASH};
    for (const monster_spellbook& book : monster_spellbook_table)
        for (int spell : book.spells)
            if (spell != SPELL_NO_SPELL)
                spells.insert(spell);
    for (int spell : spells)
    {
        // A spell named "Magic Dart" would need the key "magic dart cast".
        const std::string key = lowercase_string(spell_name_of(spell)) + " cast";
        EXPECT_NE("", lookup_speech_string(key)) << key;
    }
    for (const char* key :
         {"wizard cast", "priest cast", "demon cast", "beam catchall cast", "unseen wizard cast",
          "unseen priest cast", "unseen demon cast", "unseen beam catchall cast"})
        EXPECT_NE("", lookup_speech_string(key)) << key;
}

TEST_F(MonsterSpeech, ShippedSpeechReachesTheTalkChannels)
{
    shipped_speech_db();
    for (int type : {MONS_ORC, MONS_RAT, MONS_GIANT_BAT, MONS_GIANT_COCKROACH, MONS_JESSICA,
                     MONS_SIGMUND, MONS_GOBLIN})
    {
        monsters& mon = speaker(type);
        const std::string name = mon.name(DESC_CAP_THE, false);
        // An assertion, not an expectation: without speech there are no lines for the checks below
        // to look at.
        ASSERT_TRUE(monster_say(mon)) << name;
        const std::vector<message> lines = messages();
        ASSERT_FALSE(lines.empty()) << name;
        for (const message& line : lines)
        {
            EXPECT_TRUE(line.channel == MSGCH_TALK || line.channel == MSGCH_TALK_VISUAL)
                << line.text;
            // Position 0 means that the line opens with the monster's name.
            EXPECT_EQ(0u, line.text.find(name)) << line.text;
            // A leftover '@' would mean that a replacement word in the text was not filled in.
            EXPECT_EQ(std::string::npos, line.text.find('@')) << line.text;
        }
        mon.type = -1;
        mgrd(mon.pos()) = NON_MONSTER;
    }
}

TEST_F(MonsterSpeech, PrefixWordsDescribeTheSituation)
{
    // None of these keys holds "hostile", though the speakers are hostile. They are found because
    // that word is dropped first. The words that remain must stand in the order used here:
    // "fleeing confused", not "confused fleeing".
    speech_db(entry("fleeing confused orc", "@The_monster@ reels away.")
              + entry("beogh orc", "@The_monster@ praises Beogh.")
              + entry("unbeliever orc", "@The_monster@ spits at the heretic.")
              + entry("related good god human", "@The_monster@ speaks of kinship.")
              + entry("silenced orc", "VISUAL:@The_monster@ mouths a curse."));
    monsters& orc = speaker(MONS_ORC);
    orc.behaviour = BEH_FLEE;
    add_enchantment(orc, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 100));
    EXPECT_EQ("The orc reels away.", talk(orc));
    // Both causes of the first line are undone, so that neither word enters the later keys.
    orc.behaviour = BEH_SEEK;
    delete_enchantment(orc, ENCH_CONF, true);
    messages();

    you.religion = GOD_BEOGH;
    orc.god = GOD_BEOGH;
    EXPECT_EQ("The orc praises Beogh.", talk(orc));
    // The player's god stays the same. Only the orc's god changes, which turns "beogh" into
    // "unbeliever".
    orc.god = GOD_NO_GOD;
    EXPECT_EQ("The orc spits at the heretic.", talk(orc));

    you.religion = GOD_ZIN;
    EXPECT_EQ("The human speaks of kinship.", talk(speaker(MONS_HUMAN)));
    // Resets the god, so that no word for it enters the keys of the silence check below.
    you.religion = GOD_NO_GOD;

    // In silence it speaks one time in three, and only what can be seen.
    you.duration[DUR_SILENCE] = 10;
    int spoke = 0;
    // At one time in three, 90 tries give 30 lines on average with a standard deviation of about
    // 4.5, so both bounds leave ample room for chance.
    for (int i = 0; i < 90; ++i)
    {
        const std::string line = talk(orc);
        // The "VISUAL:" mark picks the channel and must not appear in the printed line.
        EXPECT_TRUE(line.empty() || line == "The orc mouths a curse.") << line;
        spoke += !line.empty();
    }
    you.duration[DUR_SILENCE] = 0;
    EXPECT_GT(spoke, 10);
    EXPECT_LT(spoke, 60);
}
