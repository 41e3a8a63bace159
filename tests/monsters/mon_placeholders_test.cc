// Filling message templates for a monster: the foe as a monster, as the
// player or missing, unseen monsters and cells, the ground, body words,
// gods, insults and the verb of speech.
#include "monsters/mon_placeholders.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "foundation/message_channel.h"
#include "monster_query_fixture.h"
#include "monsters/mon-util.h"
#include "monsters/mon_move.h"
#include "player/species_type.h"
#include "religion/religion.h"
#include "text_db_fixture.h"
#include "world/feature_names.h"
#include "world/terrain.h"

namespace
{
// The tests count on the player seeing the first cell and not the second, which is how they get
// seen and unseen monsters.
const coord_def near_cell(42, 35);
const coord_def far_cell(5, 5);

// The templates read the player's name and god from the global player record, so the fixture saves
// both and puts them back after each test.
class Placeholders : public MonsterQueryTest
{
protected:
    void SetUp() override
    {
        MonsterQueryTest::SetUp();
        // Saved after the base set-up and restored before the base tear-down, so the base fixture
        // finds the values it left.
        saved_name = you.your_name;
        saved_religion_god = you.religion;
        std::strcpy(you.your_name, "Tamsin");
    }
    void TearDown() override
    {
        std::strcpy(you.your_name, saved_name.c_str());
        you.religion = saved_religion_god;
        MonsterQueryTest::TearDown();
    }
    // Sight is recomputed after placing the monster, because the wording depends on whether the
    // player sees it. The reference is to the live monster, so a test can change its foe, god or
    // attitude afterwards.
    monsters& seen(int type, const coord_def& where = near_cell)
    {
        monsters& mon = put_monster(type, where);
        update_player_los();
        return mon;
    }
    // Kind 0 gives the verb "says", so tests that don't care about the verb can leave it out.
    static std::string fill(const std::string& text, const monsters& mon, int kind = 0)
    {
        return placeholder_substitution(text, mon, kind);
    }

    std::string saved_name;
    god_type saved_religion_god = GOD_NO_GOD;
};
} // namespace

TEST_F(Placeholders, TheFoeAsAMonster)
{
    monsters& orc = seen(MONS_ORC);
    monsters& goblin = seen(MONS_GOBLIN, coord_def(43, 35));
    // The foe is stored as a monster index. A monster whose foe is not set here has the player as
    // its foe, which the later tests rely on.
    orc.foe = static_cast<uint16_t>(monster_index(goblin));

    // The preposition in @to_foe@ follows the kind of speech: kinds 1 and 0 give "to", kind 4
    // gives "at".
    EXPECT_EQ("The orc shouts to the goblin.", fill("@The_monster@ @says@ @to_foe@.", orc, 1));
    EXPECT_EQ("The orc roars at the goblin.", fill("@The_monster@ @says@ @to_foe@.", orc, 4));
    EXPECT_EQ("The orc says to the goblin.", fill("@The_monster@ @says@ @to_foe@.", orc, 0));
    EXPECT_EQ("It looks at the goblin, the goblin's ear.",
              fill("It looks @at_foe@, @foe_possessive@ ear.", orc));
    // The goblin has no given name yet, so @foe_name@ stays in the text as written.
    EXPECT_EQ("The goblin, goblin goblin goblins @foe_name@",
              fill("@Foe@, @foe_species@ @foe_genus@ @foe_genus_plural@ @foe_name@", orc));

    // A named foe: its name, and the possessive made right at the end.
    goblin.given_name = "Doss";
    // A name ending in s takes a bare apostrophe, "Doss'" and not "Doss's".
    EXPECT_EQ("Doss' club; Doss", fill("@foe_possessive@ club; @foe_name@", orc));

    // A friendly foe is "your goblin"; an unseen one "something".
    goblin.given_name.clear();
    goblin.attitude = ATT_FRIENDLY;
    EXPECT_EQ("your goblin", fill("@foe@", orc));
    goblin.attitude = ATT_HOSTILE;
    // The orc keeps its foe when the goblin moves away; only the player's sight of it changes, and
    // that needs the update below.
    move_monster_to(goblin, far_cell);
    update_player_los();
    EXPECT_EQ("The orc shouts to something.", fill("@The_monster@ @says@ @to_foe@.", orc, 1));
}

TEST_F(Placeholders, ThePlayerAsFoe)
{
    monsters& orc = seen(MONS_ORC);
    // With the player as foe, @to_foe@ disappears together with the space before it, so the full
    // stop follows the verb directly.
    EXPECT_EQ("The orc shouts.", fill("@The_monster@ @says@ @to_foe@.", orc, 1));
    // Both foe words drop out with their leading spaces, and @foe,@ leaves its comma: "points" is
    // followed by ", grinning".
    EXPECT_EQ("The orc points, grinning.", fill("The orc points @at_foe@ @foe,@ grinning.", orc));
    // The word @player_only@ is replaced by nothing, so "your" meets the exclamation mark.
    EXPECT_EQ("Tamsin Tamsin you You your!",
              fill("@player_name@ @foe_name@ @foe@ @Foe@ @foe_possessive@@player_only@!", orc));

    const struct
    {
        species_type species;
        const char* words; // species, genus, genus plural
    } players[] = {
        {SP_DEEP_ELF, "Deep Elf Elf Elves"},
        {SP_MOUNTAIN_DWARF, "Mountain Dwarf Dwarf Dwarves"},
        {SP_DEMONSPAWN, "Demonspawn Demonspawn Demonspawn"},
        {SP_HUMAN, "Human Human Humans"},
    };
    for (const auto& p : players)
    {
        // Species keeps the full name while genus drops the branch, as in "Deep Elf" and "Elf".
        // The rows also cover irregular plurals and one that equals its singular.
        you.species = p.species;
        EXPECT_EQ(p.words, fill("@foe_species@ @foe_genus@ @foe_genus_plural@", orc)) << p.species;
    }
}

TEST_F(Placeholders, NoFoeLeavesTheFoeWordsAndUnknownWordsAlone)
{
    monsters& orc = seen(MONS_ORC);
    // MHITNOT means no foe at all, unlike the player as foe: the foe words are then kept literally
    // instead of being removed, while the monster's own words are still filled.
    orc.foe = MHITNOT;
    EXPECT_EQ("The orc glares @at_foe@ at @foe@ (@god_is@) @nonsense@.",
              fill("@The_monster@ glares @at_foe@ at @foe@ (@god_is@) @nonsense@.", orc));
}

TEST_F(Placeholders, NamedFriendlyAndUnseenMonsters)
{
    monsters& pet = seen(MONS_ORC);
    // For a friendly monster "your" takes the place of the article, in the @the_something@ forms
    // as well.
    pet.attitude = ATT_FRIENDLY;
    EXPECT_EQ("Your orc; your orc says; Your orc; your orc",
              fill("@The_monster@; @the_something@ @says@; @The_something@; @the_monster@", pet));

    monsters& jelly = seen(MONS_ROYAL_JELLY, coord_def(41, 36));
    EXPECT_EQ("The royal jelly quivers; The royal jelly",
              fill("@the_monster@ quivers; @The_something@", jelly));

    monsters& orc = seen(MONS_ORC, coord_def(41, 34));
    // For a monster in sight the "something" words give the same text as the "monster" words, and
    // the article becomes "an" before a vowel.
    EXPECT_EQ("orc an orc Orc An orc orc an orc Orc An orc the orc The orc",
              fill("@monster@ @a_monster@ @Monster@ @A_monster@ @something@ @a_something@ "
                   "@Something@ @A_something@ @the_something@ @The_something@",
                   orc));

    // Out of sight, the monster words turn into "it" and the something words into "something"
    // without an article. The ground words give marker texts, since the cell is not seen either.
    monsters& far = seen(MONS_ORC, far_cell);
    EXPECT_EQ("It; Something; something; buggy unseen surface; buggy unseen feature; it",
              fill("@The_monster@; @The_something@; @a_something@; @surface@; @feature@; "
                   "@monster@",
                   far));
}

TEST_F(Placeholders, TheGroundUnderTheMonster)
{
    monsters& orc = seen(MONS_ORC);
    const struct
    {
        dungeon_feature_type feat;
        const char* surface;
    } grounds[] = {
        {DNGN_FLOOR, "ground"},     {DNGN_LAVA, "lava"},       {DNGN_SHALLOW_WATER, "water"},
        {DNGN_DEEP_WATER, "water"}, {DNGN_ALTAR_XOM, "altar"}, {DNGN_ROCK_WALL, "buggy surface"},
    };
    for (const auto& g : grounds)
    {
        // The terrain is changed under the orc, which stays in place; that is how even a wall can
        // be tested. Both depths of water share one surface word, while @feature@ follows the
        // exact feature.
        grd(orc.pos()) = g.feat;
        EXPECT_EQ(std::string(g.surface) + "/"
                      + plain_feature_name(g.feat, TRAP_TYPE_UNKNOWN, false),
                  fill("@surface@/@feature@", orc))
            << g.feat;
    }
}

TEST_F(Placeholders, PronounsAndBodyWords)
{
    monsters& jessica = seen(MONS_JESSICA);
    EXPECT_EQ("She she Her her", fill("@Pronoun@ @pronoun@ @Possessive@ @possessive@", jessica));
    EXPECT_EQ("hand Hand hands Hands arm Arm arms Arms foot Foot feet Feet",
              fill("@hand@ @Hand@ @hands@ @Hands@ @arm@ @Arm@ @arms@ @Arms@ @foot@ @Foot@ @feet@ "
                   "@Feet@",
                   jessica));

    // A body without hands still gets a singular word, "body" or "stem", but the plurals become
    // capital marker texts, whatever the case of the placeholder.
    monsters& fungus = seen(MONS_FUNGUS, coord_def(41, 36));
    EXPECT_EQ("body NO PLURAL HANDS Body stem NO PLURAL FOOT NO PLURAL ARMS It its",
              fill("@hand@ @hands@ @Hand@ @foot@ @feet@ @arms@ @Pronoun@ @possessive@", fungus));
}

TEST_F(Placeholders, GodWords)
{
    monsters& orc = seen(MONS_ORC);
    // The player is the foe here, so @god_is@ and @foe_god@ speak of the player's god, while @God@
    // and @possessive_God@ speak of the orc's.
    you.religion = GOD_NO_GOD;
    orc.god = GOD_NO_GOD;
    EXPECT_EQ("you are, You are, you; NO GOD NO GOD",
              fill("@god_is@, @God_is@, @foe_god@; @God@ @possessive_God@", orc));

    you.religion = GOD_NAMELESS;
    orc.god = GOD_NAMELESS;
    EXPECT_EQ("your god is, Your god is, your god; a god its god",
              fill("@god_is@, @God_is@, @foe_god@; @God@ @possessive_God@", orc));

    you.religion = GOD_BEOGH;
    orc.god = GOD_BEOGH;
    // The expected name comes from the display function, so the test does not depend on its
    // spelling. A named god takes no "its" in the possessive form.
    const std::string beogh = god_display_name(GOD_BEOGH, false);
    EXPECT_EQ(beogh + " is; " + beogh + " " + beogh, fill("@god_is@; @God@ @possessive_God@", orc));
}

TEST_F(Placeholders, InsultsOfTheFoesGenus)
{
    // Each entry is a key line, a blank line and the text. There is no noun for humans or orcs, so
    // both lookups fall back to the "general" entry.
    text_db_sandbox databases;
    databases.open({{"database/insult.txt", "%%%%\ninsult human adj1\n\nsweaty\n"
                                            "%%%%\ninsult orc adj1\n\ntusked\n"
                                            "%%%%\ninsult general noun\n\nclod\n%%%%\n"}});
    monsters& orc = seen(MONS_ORC);
    EXPECT_EQ("You sweaty clod!", fill("You @species_insult_adj1@ @species_insult_noun@!", orc));

    // The key uses the genus of the foe, so an orc warrior finds the "insult orc adj1" entry and
    // gives "tusked".
    monsters& other = seen(MONS_ORC_WARRIOR, coord_def(43, 35));
    orc.foe = static_cast<uint16_t>(monster_index(other));
    EXPECT_EQ("You tusked clod!", fill("You @species_insult_adj1@ @species_insult_noun@!", orc));
}

TEST_F(Placeholders, TheVerbOfSpeech)
{
    const struct
    {
        int kind;
        const char* verb;
    } verbs[] = {{0, "says"},      {1, "shouts"},    {4, "roars"}, {13, "hisses"}, {14, "sneers"},
                 {16, "breathes"}, {17, "whispers"}, {18, "says"}, {20, "screams"}};
    for (const auto& v : verbs)
        EXPECT_STREQ(v.verb, says_verb(v.kind)) << v.kind;
    // Kinds below, between and above those with a verb give a null pointer, so a caller has to
    // test the result before making a string of it.
    for (int kind : {-1, 15, 21})
        EXPECT_EQ(nullptr, says_verb(kind)) << kind;

    // The returned text is dropped; the call is made to empty the store of earlier messages.
    stored_texts();
    EXPECT_EQ("buggily says", speech_verb_for(15));
    // The message has to be flushed before it can be read back. The newest one sits just before
    // the next free slot, and the check for a slot above 0 keeps that index from going negative.
    flush_pending_message();
    ASSERT_GT(next_message_slot(), 0);
    EXPECT_EQ("Invalid @says@ type.", stored_message(next_message_slot() - 1).text);
    EXPECT_EQ(MSGCH_DIAGNOSTICS, stored_message(next_message_slot() - 1).channel);
    stored_texts();

    // Kinds without a verb take the monster's own shout kind.
    monsters& orc = seen(MONS_ORC);
    // The orc's own shout kind has a verb, so building a string from it is valid.
    const std::string own = says_verb(mons_type_shout(MONS_ORC));
    for (int kind : {-1, 15, 21, 99})
        EXPECT_EQ(own, fill("@says@", orc, kind)) << kind;
    // Nothing was logged, so the unusable kinds were replaced before the lookup that reports an
    // invalid type.
    EXPECT_EQ("", stored_texts());
}
