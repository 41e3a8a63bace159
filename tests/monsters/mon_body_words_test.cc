// Monster genders and pronouns, verb agreement, the hand, foot and arm
// words of every body shape, and insults by genus word.
#include "monsters/mon_body_words.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "monster_query_fixture.h"
#include "monsters/mon_shape.h"
#include "text_db_fixture.h"
#include "textdb/database.h"
#include "world/terrain.h"

namespace
{
class MonsterBodyWords : public MonsterQueryTest
{
};
} // namespace

TEST_F(MonsterBodyWords, GenderRulesAndThePronounTable)
{
    // The table mixes species and named monsters. The last row asks for type -1, which is no
    // monster at all and must fall back to neuter instead of failing.
    const struct
    {
        int type;
        monster_gender_type gender;
    } genders[] = {
        {MONS_MERMAID, GENDER_FEMALE},
        {MONS_HARPY, GENDER_FEMALE},
        {MONS_SPHINX, GENDER_FEMALE},
        {MONS_ORC, GENDER_NEUTER},
        {MONS_PLAYER_GHOST, GENDER_NEUTER},
        {MONS_ROYAL_JELLY, GENDER_NEUTER},
        {MONS_LERNAEAN_HYDRA, GENDER_NEUTER},
        {MONS_JESSICA, GENDER_FEMALE},
        {MONS_TIAMAT, GENDER_FEMALE},
        {MONS_NERGALLE, GENDER_FEMALE},
        {MONS_BLORK_THE_ORC, GENDER_MALE},
        {MONS_MNOLEG, GENDER_MALE},
        {-1, GENDER_NEUTER},
    };
    for (const auto& g : genders)
        EXPECT_EQ(g.gender, monster_gender(g.type)) << g.type;

    // The row is the pronoun form, 0 to 5, and the columns are neuter, male and female. The loop
    // passes the row number as the form, so reordering the forms without reordering these rows
    // breaks the test.
    const char* const table[][3] = {
        {"It", "He", "She"},
        {"it", "he", "she"},
        {"Its", "His", "Her"},
        {"its", "his", "her"},
        {"itself", "himself", "herself"},
        {"it", "him", "her"},
    };
    for (int form = 0; form < 6; ++form)
    {
        EXPECT_EQ(table[form][0], mons_pronoun(MONS_ORC, form)) << form;
        EXPECT_EQ(table[form][1], mons_pronoun(MONS_BLORK_THE_ORC, form)) << form;
        EXPECT_EQ(table[form][2], mons_pronoun(MONS_JESSICA, form)) << form;
        // Passing false as the last argument hides the gender: Jessica then gets the neuter column
        // in every form, for example "itself" in place of "herself".
        EXPECT_EQ(table[form][0], mons_pronoun(MONS_JESSICA, form, false)) << form;
    }
    // Forms just outside 0 to 5, on either side, give an empty string, so a bad form number yields
    // a gap in the text and not a read outside the table.
    EXPECT_EQ("", mons_pronoun(MONS_JESSICA, 6));
    EXPECT_EQ("", mons_pronoun(MONS_JESSICA, -1));

    // The monster's own pronoun follows what the player sees.
    monsters& far = put_monster(MONS_JESSICA, coord_def(5, 5));
    monsters& near = put_monster(MONS_JESSICA, coord_def(41, 35));
    // Sight is worked out again after both monsters are placed, as the pronouns below depend on
    // which of them the player can see.
    update_player_los();
    EXPECT_EQ("itself", far.pronoun(PRONOUN_REFLEXIVE, false));
    // The second argument forces the true gender even for a monster out of sight. With false, the
    // far one is "itself" and the near one "herself".
    EXPECT_EQ("herself", far.pronoun(PRONOUN_REFLEXIVE, true));
    EXPECT_EQ("herself", near.pronoun(PRONOUN_REFLEXIVE, false));
    // Forcing the gender does not rescue a bad form: 6 is still empty.
    EXPECT_EQ("", near.pronoun(6, true));
}

TEST_F(MonsterBodyWords, VerbsAgreeWithAMonster)
{
    const monsters orc = make_monster(MONS_ORC);
    // A leading "!" means leave the verb alone: it is cut off and the rest returned as it stands,
    // so "!bite" stays "bite" and a lone "!" gives an empty string. "are" is irregular, "punch"
    // takes "es" and the others a plain "s". That includes "fly", which becomes "flys", so callers
    // should not count on a y turning into "ies".
    const struct
    {
        const char* verb;
        const char* agreed;
    } verbs[] = {
        {"!bite", "bite"}, {"are", "is"},     {"fly", "flys"},      {"strafe", "strafes"},
        {"loaf", "loafs"}, {"hit", "hits"},   {"punch", "punches"}, {"gnaw", "gnaws"},
        {"!", ""},         {"bite", "bites"},
    };
    for (const auto& v : verbs)
        EXPECT_EQ(v.agreed, orc.conjugate_verb(v.verb)) << v.verb;
}

namespace
{
// The words of one monster: hands, feet and arms, singular and plural, and
// whether each singular has a plural.
struct body_case
{
    int type;
    // The base type matters for a derived monster such as a zombie, whose shape comes from the
    // body it was made from.
    int base;
    monster_body_shape shape;
    const char* hand;
    const char* hands;
    // This is the value expected through the pointer argument of hand_name. When it is false, the
    // plural column repeats the singular word, as in "tail" and "tail".
    bool hand_plural;
    const char* foot;
    const char* feet;
    bool foot_plural;
    const char* arm;
    // Arms have no plural flag in this table; the test passes null for it and compares just the
    // two words.
    const char* arms;
};
} // namespace

TEST_F(MonsterBodyWords, HandFootAndArmWordsByBodyShape)
{
    // This stands for "no base type" in the rows of monsters that are not made from another one.
    constexpr int none = MONS_PROGRAM_BUG;
    // Rows are filled by position, so they must follow the field order of body_case. Four-legged
    // shapes build the hand word by putting "front" before the foot word, as "paw" gives "front
    // paw". From the jackal row on, the arm words repeat the hand words, because those bodies have
    // no separate arms. Shape alone does not settle the word: the three orbs have a single pupil,
    // several pupils and rhizomes.
    const body_case cases[] = {
        {MONS_ORC, none, MON_SHAPE_HUMANOID, "hand", "hands", true, "foot", "feet", true, "arm",
         "arms"},
        {MONS_TROLL, none, MON_SHAPE_HUMANOID, "claw", "claws", true, "foot", "feet", true, "arm",
         "arms"},
        {MONS_FIEND, none, MON_SHAPE_WINGED_HUMANOID, "claw", "claws", true, "foot", "feet", true,
         "arm", "arms"},
        {MONS_MINOTAUR, none, MON_SHAPE_HUMANOID, "hand", "hands", true, "hoof", "hooves", true,
         "arm", "arms"},
        {MONS_LICH, none, MON_SHAPE_HUMANOID, "hand", "hands", true, "foot", "feet", true,
         "bony arm", "bony arms"},
        {MONS_MUMMY, none, MON_SHAPE_HUMANOID, "hand", "hands", true, "foot", "feet", true,
         "bandaged wrapped arm", "bandaged wrapped arms"},
        {MONS_ANGEL, none, MON_SHAPE_WINGED_HUMANOID, "hand", "hands", true, "foot", "feet", true,
         "arm", "arms"},
        {MONS_DRACONIAN, none, MON_SHAPE_TAILED_HUMANOID, "claw", "claws", true, "foot", "feet",
         true, "scaled arm", "scaled arms"},
        {MONS_GARGOYLE, none, MON_SHAPE_WINGED_TAILED_HUMANOID, "hand", "hands", true, "foot",
         "feet", true, "arm", "arms"},
        {MONS_CENTAUR, none, MON_SHAPE_CENTAUR, "hand", "hands", true, "hoof", "hooves", true,
         "arm", "arms"},
        {MONS_NAGA, none, MON_SHAPE_NAGA, "hand", "hands", true, "underside", "underside", false,
         "scaled arm", "scaled arms"},
        {MONS_JACKAL, none, MON_SHAPE_QUADRUPED, "front paw", "front paws", true, "paw", "paws",
         true, "front paw", "front paws"},
        {MONS_SWAMP_DRAKE, none, MON_SHAPE_WINGED_QUADRUPED, "front talon", "front talons", true,
         "talon", "talons", true, "front talon", "front talons"},
        {MONS_YAK, none, MON_SHAPE_QUADRUPED, "front hoof", "front hooves", true, "hoof", "hooves",
         true, "front hoof", "front hooves"},
        {MONS_MANTICORE, none, MON_SHAPE_QUADRUPED, "front paw", "front paws", true, "paw", "paws",
         true, "front paw", "front paws"},
        {MONS_GIANT_FROG, none, MON_SHAPE_TAILLESS_QUADRUPED, "front foot", "front feet", true,
         "foot", "feet", true, "front foot", "front feet"},
        {MONS_HIPPOGRIFF, none, MON_SHAPE_WINGED_QUADRUPED, "front talon", "front talons", true,
         "talon", "talons", true, "front talon", "front talons"},
        {MONS_GIANT_BAT, none, MON_SHAPE_BAT, "wing", "wings", true, "claw", "claws", true, "wing",
         "wings"},
        {MONS_SMALL_SNAKE, none, MON_SHAPE_SNAKE, "tail", "tail", false, "tail", "tail", false,
         "tail", "tail"},
        {MONS_BIG_FISH, none, MON_SHAPE_FISH, "tail", "tail", false, "tail", "tail", false, "tail",
         "tail"},
        {MONS_GIANT_ANT, none, MON_SHAPE_INSECT, "antenna", "antennae", true, "leg", "legs", true,
         "antenna", "antennae"},
        {MONS_KILLER_BEE, none, MON_SHAPE_WINGED_INSECT, "antenna", "antennae", true, "leg", "legs",
         true, "antenna", "antennae"},
        {MONS_SCORPION, none, MON_SHAPE_ARACHNID, "pincer", "pincers", true, "leg", "legs", true,
         "pincer", "pincers"},
        {MONS_GIANT_MITE, none, MON_SHAPE_ARACHNID, "front leg", "front legs", true, "leg", "legs",
         true, "front leg", "front legs"},
        {MONS_GIANT_CENTIPEDE, none, MON_SHAPE_CENTIPEDE, "antenna", "antennae", true, "leg",
         "legs", true, "antenna", "antennae"},
        {MONS_ELEPHANT_SLUG, none, MON_SHAPE_SNAIL, "eye-stalk", "eye-stalks", true, "underside",
         "underside", false, "eye-stalk", "eye-stalks"},
        {MONS_PLANT, none, MON_SHAPE_PLANT, "leaf", "leaves", true, "root", "roots", true, "leaf",
         "leaves"},
        {MONS_FUNGUS, none, MON_SHAPE_FUNGUS, "body", "body", false, "stem", "stem", false, "body",
         "body"},
        {MONS_GIANT_EYEBALL, none, MON_SHAPE_ORB, "pupil", "pupil", false, "underside", "underside",
         false, "pupil", "pupil"},
        {MONS_GREAT_ORB_OF_EYES, none, MON_SHAPE_ORB, "pupil", "pupils", true, "underside",
         "underside", false, "pupil", "pupils"},
        {MONS_GIANT_SPORE, none, MON_SHAPE_ORB, "rhizome", "rhizomes", true, "underside",
         "underside", false, "rhizome", "rhizomes"},
        {MONS_OOZE, none, MON_SHAPE_BLOB, "pseudopod", "pseudopods", true, "pseudopod",
         "pseudopods", true, "pseudopod", "pseudopods"},
        {MONS_UNSEEN_HORROR, none, MON_SHAPE_MISC, "tentacle", "tentacles", true, "tentacle",
         "tentacles", true, "tentacle", "tentacles"},
        {MONS_FIRE_VORTEX, none, MON_SHAPE_MISC, "body", "body", false, "underside", "underside",
         false, "body", "body"},
        // A zombie has its base type's body but its own glyph.
        {MONS_SMALL_ZOMBIE, MONS_JACKAL, MON_SHAPE_QUADRUPED, "front foot", "front feet", true,
         "foot", "feet", true, "front foot", "front feet"},
    };
    for (const body_case& c : cases)
    {
        const monsters mon = make_monster(c.type, c.base);
        // The shape is checked first because the words depend on it. A mismatch ends the whole
        // test, not just this row, so later rows go unchecked until it is put right.
        ASSERT_EQ(c.shape, monster_shape(mon)) << c.type;
        bool can = false;
        EXPECT_EQ(c.hand, mon.hand_name(false, &can)) << c.type;
        EXPECT_EQ(c.hand_plural, can) << c.type;
        // The flag pointer may be null when the caller wants the word alone.
        EXPECT_EQ(c.hands, mon.hand_name(true, nullptr)) << c.type;
        // The flag starts as the opposite of the expected answer, so a foot_name that never wrote
        // to it would fail the check. For the naga, with no plural underside, it starts true and
        // must come back false.
        can = !c.foot_plural;
        EXPECT_EQ(c.foot, mon.foot_name(false, &can)) << c.type;
        EXPECT_EQ(c.foot_plural, can) << c.type;
        EXPECT_EQ(c.feet, mon.foot_name(true, nullptr)) << c.type;
        EXPECT_EQ(c.arm, mon.arm_name(false, nullptr)) << c.type;
        EXPECT_EQ(c.arms, mon.arm_name(true, nullptr)) << c.type;
    }
}

TEST_F(MonsterBodyWords, TheChaosSpawnChangesItsBody)
{
    // Every word of the chaos spawn is one of its possible bodies' words.
    const monsters spawn = make_monster(MONS_CHAOS_SPAWN);
    // A set keeps each word once, so its size is the number of different words seen in 300 calls.
    // More than 4 means at least five.
    std::set<std::string> hands;
    for (int i = 0; i < 300; ++i)
        hands.insert(spawn.hand_name(false, nullptr));
    EXPECT_GT(hands.size(), 4u);
    // In the table above these three words belong to different shapes: pincer to an arachnid,
    // rhizome to an orb and tentacle to the miscellaneous shape. Finding them all shows that the
    // body itself varies and not just the word for one body.
    EXPECT_TRUE(hands.count("pincer"));
    EXPECT_TRUE(hands.count("rhizome"));
    EXPECT_TRUE(hands.count("tentacle"));
}

TEST_F(MonsterBodyWords, InsultsByWordThenGeneral)
{
    text_db_sandbox databases;
    // Entries are split by lines of "%%%%"; in each, the first line is the key and the text
    // follows after a blank line. The orc has a noun but no adjective, and adj2 is missing
    // altogether, so that each step of the fallback can be reached.
    databases.open({{"database/insult.txt", "%%%%\ninsult orc noun\n\ntusker\n"
                                            "%%%%\ninsult general noun\n\nclod\n"
                                            "%%%%\ninsult general adj1\n\ndim\n%%%%\n"}});
    // The word is given with a capital while the key is in lower case, so the lookup must ignore
    // case.
    EXPECT_EQ("tusker", monster_insult("Orc", "noun"));
    // There is no entry for elves, so the general noun is used. The empty word below takes the
    // same path.
    EXPECT_EQ("clod", monster_insult("elf", "noun"));
    EXPECT_EQ("clod", monster_insult("", "noun"));
    // The fallback works slot by slot: having a noun of its own does not stop the orc from
    // borrowing the general adj1. When the general entry is missing too, the result is an empty
    // string.
    EXPECT_EQ("dim", monster_insult("orc", "adj1"));
    EXPECT_EQ("", monster_insult("orc", "adj2"));
}

TEST_F(MonsterBodyWords, TheShippedInsultsCoverTheCommonFoes)
{
    text_db_sandbox databases;
    databases.open_shipped();
    for (const char* slot : {"adj1", "adj2", "noun"})
    {
        // The general entries have to exist because monster_insult falls back on them; without
        // one, a foe with no words of its own would get an empty insult.
        EXPECT_NE("", lookup_speech_string(std::string("insult general ") + slot)) << slot;
        for (const char* word : {"orc", "elf", "dwarf", "human", "kobold", "goblin", "draconian"})
        {
            // The key is built and looked up directly, as in "insult orc adj1", and not through
            // monster_insult, whose fallback to the general words would hide a missing entry.
            // Three slots by seven words make 21 such keys.
            const std::string key = std::string("insult ") + word + " " + slot;
            EXPECT_NE("", lookup_speech_string(key)) << key;
        }
    }
}
