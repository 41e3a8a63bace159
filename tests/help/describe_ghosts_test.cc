// The sentences made for player ghosts (from the dead character), for
// Pandemonium lords (a repeatable look drawn from the name) and for
// draconians (colour, breath and job).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "files/ghost.h"
#include "foundation/stuff.h"
#include "help/describe.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "religion/religion.h"

namespace
{
class GhostSentences : public testing::Test
{
protected:
    void SetUp() override
    {
        init_monster_table();
        saved_species = you.species;
        you.species = SP_HUMAN;
        you.mutations.init(0);
    }
    void TearDown() override
    {
        you.species = saved_species;
        you.mutations.init(0);
    }

    static monsters ghost_of(const std::string& name, int species, int job, int level, int god,
                             int type = MONS_PLAYER_GHOST)
    {
        ghost_record ghost;
        ghost.name = name;
        ghost.species = species;
        ghost.job = job;
        ghost.religion = god;
        ghost.top_skill = SK_UNARMED_COMBAT;
        ghost.top_skill_level = 10;
        ghost.experience_level = static_cast<int16_t>(level);
        monsters mon;
        mon.type = type;
        monster_set_ghost(mon, ghost);
        return mon;
    }
    static monsters lord(const std::string& name, int flight)
    {
        monsters mon = ghost_of(name, 100, 100, 10, 0, MONS_PANDEMONIUM_LORD);
        mon.ghost->flight = flight;
        return mon;
    }

    species_type saved_species = SP_UNKNOWN;
};

// The parts of a demon lord's look, from the word tables.
const std::string BODY = "( huge, barrel-shaped | wispy, insubstantial | spindly | skeletal | "
                         "horribly deformed | spiny | waif-like | scaly | sickeningly deformed | "
                         "bruised and bleeding | sickly | mass of writhing tentacles for a | mass "
                         "of ropey tendrils for a | tree trunk-like | hairy | furry | fuzzy |n "
                         "obese | fat | slimy | wrinkled | metallic | glassy | crystalline | "
                         "muscular |n icky | swollen | lumpy |n armoured | carapaced | slender )";
const std::string WINGS = "( with [a-z ,-]+wings)";
const std::string HOVER = "( which hovers in mid-air| with sacs of gas hanging from its back)";
const std::string FEATURE = "( covered in tiny crawling (spiders|insects)| and [^.]+| which is "
                            "covered in oozing lacerations)";
const std::string SMELL = "( It stinks of brimstone\\.| It is surrounded by a sickening "
                          "stench\\.| It smells like rotting flesh(\\.| - yum!))";
const std::string EXTRA = "( It [^.!]+[.!]| Tiny (orange|purple) flames dance around it\\.| "
                          "Mould grows all over it\\.)";

// The look of the lord `name` (letters and digits, so read as itself):
// "A powerful demon, <name> has a", then the body, the feature and the
// rest as the patterns say. Each pattern is compiled once, for every name.
bool matches(const std::string& text, const std::string& name, const std::string& feature)
{
    static std::map<std::string, std::regex> compiled;
    auto at = compiled.find(feature);
    if (at == compiled.end())
        at = compiled
                 .emplace(feature,
                          std::regex(BODY + "body" + feature + "\\.(" + SMELL + "|" + EXTRA + ")?"))
                 .first;
    const std::string opening = "A powerful demon, " + name + " has a";
    return text.compare(0, opening.size(), opening) == 0
           && std::regex_match(text.begin() + opening.size(), text.end(), at->second);
}

// The smell's sentence, compiled once.
const std::regex& smell()
{
    static const std::regex pattern(SMELL);
    return pattern;
}
} // namespace

TEST_F(GhostSentences, GhostLinesByLevelSpeciesJobAndGod)
{
    const struct
    {
        int level;
        const char* word;
    } levels[] = {{1, " weakling"},
                  {3, " weakling"},
                  {4, "n average"},
                  {6, "n average"},
                  {7, "n experienced"},
                  {10, "n experienced"},
                  {11, " powerful"},
                  {15, " powerful"},
                  {16, " mighty"},
                  {21, " mighty"},
                  {22, " great"},
                  {25, " great"},
                  {26, "n awesomely powerful"},
                  {27, " legendary"}};
    for (const auto& l : levels)
        EXPECT_EQ(std::string("Blork the Grappler, a") + l.word + " Hill Orc Fighter of Makhleb",
                  ghost_description(
                      ghost_of("Blork", SP_HILL_ORC, JOB_FIGHTER, l.level, GOD_MAKHLEB), false))
            << l.level;

    // The strength of the species decides the unarmed fighter's title;
    // no god, no " of ".
    EXPECT_EQ("Ann the Martial Artist, a weakling Human Wizard",
              ghost_description(ghost_of("Ann", SP_HUMAN, JOB_WIZARD, 2, GOD_NO_GOD), false));
    EXPECT_EQ("Eli the Martial Artist, an experienced High Elf Priest of Zin",
              ghost_description(ghost_of("Eli", SP_HIGH_ELF, JOB_PRIEST, 8, GOD_ZIN), false));
    // The draconian's colour shows from level 7.
    EXPECT_EQ("Sss the Martial Artist, an experienced Red Draconian Fighter",
              ghost_description(ghost_of("Sss", SP_RED_DRACONIAN, JOB_FIGHTER, 7, 0), false));

    // The concise line writes the two codes together.
    EXPECT_EQ(
        "Blork the Grappler, a mighty HOFi of Makhleb",
        ghost_description(ghost_of("Blork", SP_HILL_ORC, JOB_FIGHTER, 18, GOD_MAKHLEB), true));
    EXPECT_EQ("Ann the Martial Artist, a weakling HuWz",
              ghost_description(ghost_of("Ann", SP_HUMAN, JOB_WIZARD, 1, 0), true));
    // A record that does not know the species or job leaves their words
    // out.
    EXPECT_EQ("Who the Martial Artist, a weakling ",
              ghost_description(ghost_of("Who", 100, 100, 1, 0), true));
}

using GhostSentencesDeathTest = GhostSentences;

TEST_F(GhostSentencesDeathTest, AMonsterWithoutGhostRecordIsRefused)
{
    monsters plain;
    plain.type = MONS_PLAYER_GHOST;
    EXPECT_DEATH(ghost_description(plain, false),
                 "ASSERT\\(mons\\.ghost\\.get\\(\\)\\) in 'describe\\.cc'");
    plain.type = MONS_PANDEMONIUM_LORD;
    EXPECT_DEATH(demon_lord_description(plain),
                 "ASSERT\\(mons\\.ghost\\.get\\(\\)\\) in 'describe\\.cc'");
}

TEST_F(GhostSentences, ADemonLordLooksTheSameEveryTimeAndDrawsNothing)
{
    const monsters mon = lord("Zorgath", 0);
    seed_random(77);
    const uint32_t undisturbed = random_u32();
    seed_random(77);
    const std::string first = demon_lord_description(mon);
    const uint32_t after = random_u32();
    EXPECT_EQ(undisturbed, after);
    EXPECT_EQ(first, demon_lord_description(mon));
    EXPECT_EQ(0, saved_rng_state_depth());

    // Each byte counts as a signed value: "\xff" and 'b' sum as "0" and
    // '1' do, so the two names of two letters look alike.
    std::string low = demon_lord_description(lord("01", 0));
    std::string high = demon_lord_description(lord("\xff"
                                                   "b",
                                                   0));
    low.replace(low.find("01"), 2, "");
    high.replace(high.find("\xff"
                           "b"),
                 2, "");
    EXPECT_EQ(low, high);
}

TEST_F(GhostSentences, ADemonLordsLookFollowsItsFlight)
{
    int featured = 0, smelly = 0;
    const int names = 400;
    for (int i = 0; i < names; ++i)
    {
        const std::string name = "Lord" + std::to_string(i);
        const std::string still = demon_lord_description(lord(name, 0));
        ASSERT_TRUE(matches(still, name, FEATURE + "?")) << still;
        featured += matches(still, name, FEATURE);
        smelly += std::regex_search(still, smell());
        const std::string flying = demon_lord_description(lord(name, 2));
        EXPECT_TRUE(matches(flying, name, WINGS)) << flying;
        const std::string hovering = demon_lord_description(lord(name, 1));
        EXPECT_TRUE(matches(hovering, name, HOVER)) << hovering;
        const std::string odd = demon_lord_description(lord(name, 3));
        EXPECT_TRUE(matches(odd, name, "")) << odd;

        // A Mummy smells nothing, and nothing takes the smell's place.
        you.species = SP_MUMMY;
        const std::string mummy = demon_lord_description(lord(name, 0));
        you.species = SP_HUMAN;
        EXPECT_EQ(std::regex_replace(still, smell(), ""), mummy);

        // A saprovore likes the smell of rot.
        if (still.find("rotting flesh.") != std::string::npos)
        {
            you.mutations[MUT_SAPROVOROUS] = 3;
            std::string yum = still;
            yum.replace(yum.find("flesh."), 6, "flesh - yum!");
            EXPECT_EQ(yum, demon_lord_description(lord(name, 0)));
            you.mutations.init(0);
        }
    }
    // A feature in three cases of four; the smell now and then (names
    // with the same seed look alike).
    EXPECT_GT(featured, names * 6 / 10);
    EXPECT_LT(featured, names * 9 / 10);
    EXPECT_GT(smelly, 0);
    EXPECT_LT(smelly, names / 4);
}

TEST_F(GhostSentences, DraconiansByColourAndJob)
{
    const auto text = [](int type, int base = MONS_PROGRAM_BUG)
    {
        monsters mon;
        mon.type = type;
        mon.base_monster = base;
        return draconian_description(mon);
    };
    EXPECT_EQ("A brown-scaled humanoid with wings.", text(MONS_DRACONIAN));
    EXPECT_EQ("A muscular black-scaled humanoid with wings.  Sparks crackle and flare out of its "
              "mouth and nostrils.",
              text(MONS_BLACK_DRACONIAN));
    EXPECT_EQ("A muscular pale-scaled humanoid with wings.  It is cloaked in a pall of "
              "superheated steam.",
              text(MONS_PALE_DRACONIAN));
    EXPECT_EQ("A muscular mottled-scaled humanoid with wings.  Liquid flames drip from its "
              "mouth.  It looks especially reptilian, and eager for company.",
              text(MONS_DRACONIAN_CALLER, MONS_MOTTLED_DRACONIAN));
    EXPECT_EQ("A muscular white-scaled humanoid with wings.  Frost pours from its nostrils.  Its "
              "scales are sooty black from years of magical pyrotechnics.",
              text(MONS_DRACONIAN_SCORCHER, MONS_WHITE_DRACONIAN));
    // A job draconian of no colour: the job sentence after the plain one.
    EXPECT_EQ("A brown-scaled humanoid with wings.  It wields a deadly weapon with menacing "
              "efficiency.",
              text(MONS_DRACONIAN_KNIGHT, MONS_DRACONIAN));
    // A base outside the colours gets neither colour word nor breath.
    EXPECT_EQ("A muscular scaled humanoid with wings.  It darts around disconcertingly without "
              "taking a step.",
              text(MONS_DRACONIAN_SHIFTER, MONS_RAT));
}
