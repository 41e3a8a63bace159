// Monster names at every description level by what the player perceives,
// the full and base names, type names, the name cache and given names.
#include "monster_rules/mon_names.h"

#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "items/itemname.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon-stuff.h"
#include "monsters/enchantments.h"
#include "monsters/species.h"
#include "text_db_fixture.h"

namespace
{
// A cell in the player's view and one far out of it.
const coord_def near_cell(42, 35);
const coord_def far_cell(5, 5);

// Holds the state that every name test here changes. Most monsters stand on the one near cell, and
// TearDown undoes the two globals outside the monster's own record, the arena flag and the name
// cache, before the base fixture cleans up.
class MonsterNames : public MonsterQueryTest
{
protected:
    // Returns the placed record itself, so a test can go on changing its type, flags or name. The
    // base species is written after placement, because that is what zombies, skeletons and
    // draconian classes take their kind from. Repeated calls in one test all use the same cell.
    monsters& seen(int type, int base = MONS_PROGRAM_BUG)
    {
        monsters& mon = put_monster(type, near_cell);
        mon.base_monster = base;
        // What the player perceives decides the name, so sight is worked out anew once the monster
        // is in place. Without this step a name could come out as "it".
        update_player_los();
        return mon;
    }
    void TearDown() override
    {
        // The arena flag is global, and one test turns it on. Left set, it would change how unseen
        // monsters are named in whatever test runs next.
        yorel_state.arena = false;
        // A test may have built the cache from altered rows, in which "goblin" leads elsewhere.
        // Emptying it keeps such a table away from later lookups.
        clear_monster_name_cache();
        MonsterQueryTest::TearDown();
    }
};

// One monster state and the names expected of it.
struct name_case
{
    const char* what;
    std::function<void(monsters&)> setup; // on a seen goblin's slot
    name_detail_level desc;
    std::string expected;
};
} // namespace

TEST_F(MonsterNames, NamesByStateAndDescriptionLevel)
{
    // Builds a setup step from plain values. The inner lambda captures by copy, since the
    // parameters are gone by the time the loop runs it. For hydras the number is the count of
    // heads.
    const auto type = [](int t, int base = MONS_PROGRAM_BUG, int number = 0)
    {
        return [=](monsters& m)
        {
            m.type = t;
            m.base_monster = base;
            m.number = number;
        };
    };
    // Does the same for a given name. The bits are added to the flags rather than assigned, so
    // whatever placement has set stays in force.
    const auto named = [](int t, const char* name, uint32_t bits = 0)
    {
        return [=](monsters& m)
        {
            m.type = t;
            m.given_name = name;
            m.flags |= bits;
        };
    };
    // The rows pin the corner cases. Heads are spelled out at 1, 8 and 10 but written as digits at
    // 12, and the article follows the spoken word, as in "an eight-headed". Uniques and named
    // hydras take "the" even where "a" is asked for. An ending in s takes a bare apostrophe, so
    // Doss gives "Doss' ghost".
    const name_case cases[] = {
        {"friendly orc",
         [](monsters& m)
         {
             m.type = MONS_ORC;
             m.attitude = ATT_FRIENDLY;
         },
         DESC_CAP_THE, "Your orc"},
        {"friendly orc",
         [](monsters& m)
         {
             m.type = MONS_ORC;
             m.attitude = ATT_FRIENDLY;
         },
         DESC_NOCAP_THE, "your orc"},
        {"friendly orc",
         [](monsters& m)
         {
             m.type = MONS_ORC;
             m.attitude = ATT_FRIENDLY;
         },
         DESC_CAP_A, "An orc"},
        {"orc", type(MONS_ORC), DESC_NOCAP_A, "an orc"},
        {"orc", type(MONS_ORC), DESC_CAP_YOUR, "orc"},
        {"orc", type(MONS_ORC), DESC_PLAIN, "orc"},
        {"orc", type(MONS_ORC), DESC_DATABASE_NAME, "orc"},
        {"hydra", type(MONS_HYDRA, MONS_PROGRAM_BUG, 8), DESC_NOCAP_A, "an eight-headed hydra"},
        {"hydra", type(MONS_HYDRA, MONS_PROGRAM_BUG, 1), DESC_NOCAP_A, "a one-headed hydra"},
        {"hydra", type(MONS_HYDRA, MONS_PROGRAM_BUG, 12), DESC_CAP_A, "A 12-headed hydra"},
        {"hydra", type(MONS_HYDRA, MONS_PROGRAM_BUG, 10), DESC_PLAIN, "ten-headed hydra"},
        {"named hydra",
         [](monsters& m)
         {
             m.type = MONS_HYDRA;
             m.number = 3;
             m.given_name = "Mire";
         },
         DESC_CAP_A, "The three-headed Mire"},
        {"unique hydra", type(MONS_LERNAEAN_HYDRA, MONS_PROGRAM_BUG, 5), DESC_NOCAP_A,
         "the five-headed Lernaean hydra"},
        {"unique hydra", type(MONS_LERNAEAN_HYDRA, MONS_PROGRAM_BUG, 5), DESC_CAP_THE,
         "The five-headed Lernaean hydra"},
        {"hydra zombie", type(MONS_LARGE_ZOMBIE, MONS_HYDRA, 7), DESC_NOCAP_THE,
         "the seven-headed hydra zombie"},
        {"orc skeleton", type(MONS_SMALL_SKELETON, MONS_ORC), DESC_NOCAP_A, "an orc skeleton"},
        {"simulacrum", type(MONS_LARGE_SIMULACRUM, MONS_OGRE), DESC_PLAIN, "ogre simulacrum"},
        {"spectral thing", type(MONS_SPECTRAL_THING, MONS_ORC), DESC_NOCAP_A, "a spectral orc"},
        {"red monk", type(MONS_DRACONIAN_MONK, MONS_RED_DRACONIAN), DESC_NOCAP_THE,
         "the red draconian monk"},
        {"monk", type(MONS_DRACONIAN_MONK), DESC_NOCAP_THE, "the draconian monk"},
        {"odd monk", type(MONS_DRACONIAN_MONK, MONS_ORC), DESC_PLAIN, "buggy draconian monk"},
        {"royal jelly", type(MONS_ROYAL_JELLY), DESC_CAP_THE, "The royal jelly"},
        {"royal jelly", type(MONS_ROYAL_JELLY), DESC_CAP_A, "The royal jelly"},
        {"royal jelly", type(MONS_ROYAL_JELLY), DESC_NOCAP_THE, "the royal jelly"},
        {"royal jelly", type(MONS_ROYAL_JELLY), DESC_NOCAP_A, "the royal jelly"},
        {"ghost", named(MONS_PLAYER_GHOST, "Tamsin"), DESC_CAP_THE, "Tamsin's ghost"},
        {"ghost", named(MONS_PLAYER_GHOST, "Doss"), DESC_NOCAP_A, "Doss' ghost"},
        {"ghost", named(MONS_PLAYER_GHOST, "Doss"), DESC_BASE_NAME, "Doss' ghost"},
        {"ghost", named(MONS_PLAYER_GHOST, "Doss"), DESC_DATABASE_NAME, "player ghost"},
        {"named orc", named(MONS_ORC, "Krell"), DESC_CAP_THE, "Krell"},
        {"named orc", named(MONS_ORC, "Krell"), DESC_NOCAP_A, "Krell"},
        {"named orc", named(MONS_ORC, "Krell"), DESC_INVENTORY, "Krell"},
        {"named orc", named(MONS_ORC, "Krell"), DESC_KIND_NAME, "Krell"},
        {"named orc", named(MONS_ORC, "Krell"), DESC_BASE_NAME, "Krell"},
        {"named orc zombie",
         [](monsters& m)
         {
             m.type = MONS_SMALL_ZOMBIE;
             m.base_monster = MONS_ORC;
             m.given_name = "Krell";
         },
         DESC_BASE_NAME, "Krell zombie"},
        {"revealed shifter",
         [](monsters& m)
         {
             m.type = MONS_ORC;
             m.flags |= MF_MIMIC_REVEALED;
             add_enchantment(m, monster_enchantment(ENCH_SHIFTER));
         },
         DESC_NOCAP_THE, "the orc shaped shifter"},
        {"unrevealed shifter",
         [](monsters& m)
         {
             // The same enchantment as in the row before, but without the revealed flag, so the
             // name must not give the shifter away.
             m.type = MONS_ORC;
             add_enchantment(m, monster_enchantment(ENCH_SHIFTER));
         },
         DESC_NOCAP_THE, "the orc"},
        {"freed slot", type(-1), DESC_CAP_THE, "DEAD MONSTER"},
    };
    for (const name_case& c : cases)
    {
        // Each row starts from a fresh goblin that is placed and seen, so that placement works
        // with a real species even for rows that then set a type such as -1.
        monsters& mon = seen(MONS_GOBLIN);
        // The setup changes the record in place without defining the species again, so the
        // expected text has to come from the type, base, number, flags and given name as they
        // stand at the call.
        c.setup(mon);
        EXPECT_EQ(c.expected, monster_name(mon, c.desc)) << c.what << " at " << c.desc;
        // Clears the slot between rows. Otherwise a given name, a shifter enchantment or a
        // friendly attitude could carry over into the next expectation.
        reset_monster(mon);
    }

    // An unused type number names itself.
    int unused = -1;
    // Takes the lowest number without a species, so the test need not name one that a later
    // species might fill. The second loop condition ends the search at the first hit.
    for (int t = 0; t < NUM_MONSTERS && unused < 0; ++t)
        if (t != MONS_PROGRAM_BUG && invalid_monster_class(t))
            unused = t;
    // Had the search failed, the type would be -1, which names a freed slot "DEAD MONSTER" and
    // would make the check below fail for a misleading reason.
    ASSERT_GE(unused, 0);
    monsters& odd = seen(MONS_GOBLIN);
    odd.type = unused;
    EXPECT_EQ("INVALID MONSTER (#" + std::to_string(unused) + ")", monster_name(odd, DESC_PLAIN));
}

// Covers the three ways sight bears on a name: out of view, forced visible by the last argument,
// and the arena exception. The goblin stays on the far cell throughout.
TEST_F(MonsterNames, AnUnseenMonsterIsItUnlessForcedVisible)
{
    monsters& goblin = put_monster(MONS_GOBLIN, far_cell);
    update_player_los();
    // Levels that ask for an article, and the plain one, give way to the pronoun, capitalised
    // where the level asks for it. The remaining levels here have no pronoun form and are marked
    // as buggy, so a caller using them on an unseen monster shows up in the text.
    const std::map<name_detail_level, std::string> expected = {
        {DESC_CAP_THE, "It"},
        {DESC_NOCAP_THE, "it"},
        {DESC_CAP_A, "It"},
        {DESC_NOCAP_A, "it"},
        {DESC_PLAIN, "it"},
        {DESC_CAP_YOUR, "it (buggy)"},
        {DESC_BASE_NAME, "it (buggy)"},
        {DESC_DATABASE_NAME, "it (buggy)"},
    };
    for (const auto& [desc, name] : expected)
        EXPECT_EQ(name, monster_name(goblin, desc)) << desc;
    // Forcing visibility skips the pronoun, and the actor's own name method must pass the same
    // argument through to get the same answer.
    EXPECT_EQ("The goblin", monster_name(goblin, DESC_CAP_THE, true));
    EXPECT_EQ("The goblin", goblin.name(DESC_CAP_THE, true));

    // In the arena a submerged monster is named as such, seen or not.
    yorel_state.arena = true;
    // The goblin is still out of sight, so getting "Krell" rather than "it" depends on the arena
    // flag set just before. The word "submerged" belongs to the base-name level and is absent from
    // the plain one.
    add_enchantment(goblin, monster_enchantment(ENCH_SUBMERGED));
    goblin.given_name = "Krell";
    EXPECT_EQ("submerged Krell", monster_name(goblin, DESC_BASE_NAME));
    EXPECT_EQ("Krell", monster_name(goblin, DESC_PLAIN));
}

TEST_F(MonsterNames, ActorNameFullNameAndBaseName)
{
    monsters& orc = seen(MONS_ORC);
    orc.attitude = ATT_FRIENDLY;
    // Both possessive levels build on the "the" form, which for a friendly monster already begins
    // with "your", and then add the ending. That is why they agree here.
    EXPECT_EQ("your orc's", orc.name(DESC_NOCAP_ITS, false));
    EXPECT_EQ("your orc's", orc.name(DESC_NOCAP_YOUR, false));
    EXPECT_EQ("", orc.name(DESC_EMPTY, false));
    // The attitude has to go back before the base-name check further down, which expects "the orc"
    // and would otherwise meet "your orc".
    orc.attitude = ATT_HOSTILE;

    orc.given_name = "Krell";
    // One orc called Krell under each placement rule. With no bits the kind follows the name, and
    // only that form is tried with the comma. With the name after the kind, the article belongs to
    // the kind, so "a" yields "an orc Krell".
    const struct
    {
        uint32_t bits;
        name_detail_level desc;
        bool comma;
        const char* full;
    } placements[] = {
        {0, DESC_CAP_THE, false, "Krell the orc"},
        {0, DESC_CAP_THE, true, "Krell, the orc"},
        {MF_NAME_AFTER_KIND, DESC_CAP_THE, false, "The orc Krell"},
        {MF_NAME_AFTER_KIND, DESC_NOCAP_A, false, "an orc Krell"},
        {MF_NAME_BEFORE_KIND, DESC_CAP_THE, false, "Krell orc"},
        {MF_NAME_REPLACES_KIND, DESC_CAP_THE, false, "Krell"},
    };
    for (const auto& p : placements)
    {
        // Assigned rather than added, so that no row inherits the placement of the row before it.
        orc.flags = p.bits;
        EXPECT_EQ(p.full, monster_full_name(orc, p.desc, p.comma)) << p.bits;
        // With placement bits the actor name is the full name.
        if (p.bits)
        {
            // Rows without bits are left out because the two differ there: the full name is "Krell
            // the orc" while the actor name is just "Krell", as checked after the loop.
            EXPECT_EQ(p.full, orc.name(p.desc, false)) << p.bits;
        }
    }
    // The last row leaves the orc with its name replacing its kind. The next checks want the state
    // without placement bits.
    orc.flags = 0;
    EXPECT_EQ("Krell", orc.name(DESC_CAP_THE, false));
    EXPECT_EQ("Krell's", orc.name(DESC_NOCAP_ITS, false));
    // The base name passes over the given name and speaks of the kind, unlike monster_name at the
    // base-name level, which answers "Krell" for a named orc. The given name must survive the
    // call, hence the check that follows.
    EXPECT_EQ("the orc", monster_base_name(orc, DESC_NOCAP_THE));
    EXPECT_EQ("Krell", orc.given_name); // put back
    EXPECT_EQ("", monster_full_name(orc, DESC_EMPTY));

    // A named hydra keeps its heads and name together.
    monsters& hydra = seen(MONS_HYDRA);
    hydra.number = 2;
    hydra.given_name = "Mire";
    EXPECT_EQ("the two-headed Mire", monster_full_name(hydra, DESC_NOCAP_A));

    // A unique's base name is its own.
    monsters& jelly = seen(MONS_ROYAL_JELLY);
    EXPECT_EQ("the royal jelly", monster_base_name(jelly, DESC_NOCAP_THE));

    // Out of sight the placement bits do not reveal the name.
    monsters& far = put_monster(MONS_ORC, far_cell);
    far.given_name = "Krell";
    // Placement bits send the actor name through the full name, which would spell out Krell. The
    // checks below show that sight is still asked first, and that only forcing visibility brings
    // the name out.
    far.flags = MF_NAME_AFTER_KIND;
    update_player_los();
    EXPECT_EQ("It", far.name(DESC_CAP_THE, false));
    EXPECT_EQ("The orc Krell", far.name(DESC_CAP_THE, true));
}

TEST_F(MonsterNames, MimicsAndDancingWeaponsAreNamedAsTheirItems)
{
    // The expected name is taken from the item the mimic shows instead of a fixed text, so the
    // test holds whichever scroll that turns out to be.
    monsters& mimic = seen(MONS_SCROLL_MIMIC);
    item_record shown;
    mimic_item(mimic, shown);
    EXPECT_EQ(item_name(shown, DESC_NOCAP_A), monster_name(mimic, DESC_NOCAP_A));
    EXPECT_NE("mimic", monster_name(mimic, DESC_PLAIN));

    monsters& dancer = seen(MONS_DANCING_WEAPON);
    EXPECT_EQ("a dancing weapon", monster_name(dancer, DESC_NOCAP_A)); // empty-handed
    // The returned reference is the item in the weapon slot itself, so the changes made to it
    // further down show in the dancer's name.
    item_record& dagger = give(dancer, MSLOT_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER));
    EXPECT_EQ(item_name(dagger, DESC_NOCAP_A), monster_name(dancer, DESC_NOCAP_A));
    // Comparing the two names alone would also pass if both were wrong in the same way, so the
    // text is checked for the actual weapon too.
    EXPECT_NE(std::string::npos, monster_name(dancer, DESC_NOCAP_A).find("dagger"));
    // Its enchantment stays hidden even when the player knows it.
    dagger.plus = 3;
    // With these flags the item's own name must show +3, and the assertion below makes sure it
    // does. Only then does its absence from the monster's name prove that the enchantment was held
    // back.
    dagger.flags |= ISFLAG_PLUSES_KNOWN | ISFLAG_TYPE_KNOWN;
    ASSERT_NE(std::string::npos, item_name(dagger, DESC_PLAIN).find("+3"));
    EXPECT_EQ(std::string::npos, monster_name(dancer, DESC_PLAIN).find("+3"));
}

TEST_F(MonsterNames, TypeNames)
{
    // These names come from the type number alone, with no monster to look at. They differ from
    // monster_name in places: the royal jelly keeps its small "the" even at the capitalised level,
    // and a possessive level gives the bare "orc".
    const struct
    {
        int type;
        name_detail_level desc;
        const char* name;
    } cases[] = {
        {MONS_ORC, DESC_CAP_A, "An orc"},
        {MONS_ORC, DESC_NOCAP_THE, "the orc"},
        {MONS_ORC, DESC_PLAIN, "orc"},
        {MONS_ORC, DESC_NOCAP_ITS, "orc"},
        {MONS_ROYAL_JELLY, DESC_CAP_A, "the royal jelly"},
        {MONS_LERNAEAN_HYDRA, DESC_PLAIN, "the Lernaean hydra"},
        {1001, DESC_NOCAP_A, "a random draconian"},
        {1000, DESC_CAP_THE, "The random monster"},
        {1002, DESC_PLAIN, "random base draconian"},
        {1003, DESC_PLAIN, "random nonbase draconian"},
        {2500, DESC_NOCAP_A, "a wandering monster"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, monster_type_name(c.type, c.desc)) << c.type << " at " << c.desc;
    // The number has no species, so the lookup has to stop on its assertion. The death check runs
    // the call in a child process and matches the text that process prints, leaving this one
    // running.
    EXPECT_DEATH(monster_type_name(3000, DESC_PLAIN), "me != NULL");
}

TEST_F(MonsterNames, TheNameCacheFindsExactAndPartialNames)
{
    // Map tests build the cache and leave it; start without one.
    clear_monster_name_cache();
    // The lookup lowers the case of the caller's string in place, even when there is no cache to
    // search. That is why a named variable is passed and set again before the lookups that follow.
    std::string text = "ORC";
    EXPECT_EQ(MONS_PROGRAM_BUG, monster_type_by_name(text, true)); // not built yet
    EXPECT_EQ("orc", text);

    init_monster_name_cache();
    text = "ORC";
    EXPECT_EQ(MONS_ORC, monster_type_by_name(text, true));
    text = "The Royal Jelly";
    EXPECT_EQ(MONS_ROYAL_JELLY, monster_type_by_name(text, true));
    // An exact lookup wants the whole name, so this fragment finds nothing here, while the partial
    // lookup further down accepts it.
    text = "royal jel";
    EXPECT_EQ(MONS_PROGRAM_BUG, monster_type_by_name(text, true));
    // The earlier of two rows of one name keeps it.
    text = "rakshasa";
    EXPECT_EQ(MONS_RAKSHASA, monster_type_by_name(text, true));
    text = "mimic";
    EXPECT_EQ(MONS_WEAPON_MIMIC, monster_type_by_name(text, true));

    // Partial: the first row beginning with the text, else the last holding it.
    int first_orc = MONS_PROGRAM_BUG;
    // Finds the expected row by walking the species table in order, so the test follows the table
    // if rows are moved. Searching backwards from position 0 can match only at the start, which
    // makes it a test for a prefix.
    for (const monster_species_def& row : monster_species_table)
        if (std::string(row.name).rfind("orc", 0) == 0)
        {
            first_orc = row.type;
            break;
        }
    text = "orc";
    EXPECT_EQ(first_orc, monster_type_by_name(text, false));
    // No name begins with this text, since the jelly's starts with "the", so it is found by the
    // second rule, inside the name. The lowered string afterwards shows that partial lookups
    // change their argument too.
    text = "Royal Jel";
    EXPECT_EQ(MONS_ROYAL_JELLY, monster_type_by_name(text, false));
    EXPECT_EQ("royal jel", text);
    text = "no such thing";
    EXPECT_EQ(MONS_PROGRAM_BUG, monster_type_by_name(text, false));
    text = "";
    EXPECT_EQ(MONS_PROGRAM_BUG, monster_type_by_name(text, false));
}

TEST_F(MonsterNames, ADuplicateNameStopsTheProgram)
{
    // Copies real rows so that the remaining fields are filled, then gives the first and last the
    // same name in different case. The clash is noticed only if names are compared in lower case,
    // and the message prints them that way.
    monster_species_def rows[3] = {monster_species_table[1], monster_species_table[2],
                                   monster_species_table[1]};
    rows[2].type = MONS_ORC_WARRIOR;
    rows[2].name = "GOBLIN";
    rows[0].name = "goblin";
    // The failing build happens in the child process of the death check, so the build below starts
    // with no half-filled cache left over from it.
    EXPECT_DEATH(build_monster_name_cache(rows, 3), "Un-handled duplicate monster name: goblin");

    // The known duplicates are skipped.
    rows[2].type = MONS_POTION_MIMIC;
    build_monster_name_cache(rows, 3);
    std::string text = "goblin";
    // After a permitted duplicate the first row still owns the name, as with the rows of the
    // shipped table.
    EXPECT_EQ(rows[0].type, monster_type_by_name(text, true));
}

// ---------------------------------------------------------------------------
// Given names

namespace
{
// Adds a private set of text databases to the name tests. Each test opens the names it needs, so
// random naming does not depend on what another test loaded.
class MonsterGivenNames : public MonsterNames
{
protected:
    text_db_sandbox databases;
};
} // namespace

TEST_F(MonsterGivenNames, RandomNamesBySpeciesGenusOrGeneric)
{
    // Each key has a single name, so the random pick is settled in advance: "Zug" can only come
    // from the orc entry and "Pim" only from the generic one.
    databases.open({{"database/monname.txt", "%%%%\norc name\n\nZug\n%%%%\n"
                                             "generic_monster_name\n\nPim\n%%%%\n"}});
    monsters& orc = seen(MONS_ORC);
    EXPECT_TRUE(give_monster_random_name(orc, false));
    EXPECT_EQ("Zug", orc.given_name);
    EXPECT_FALSE(give_monster_random_name(orc, false)); // already named
    EXPECT_EQ("Zug", orc.given_name);

    monsters& warrior = seen(MONS_ORC_WARRIOR); // by its genus
    // The second argument limits naming to orcs. The warrior has no entry of its own, so the name
    // comes from its genus, which also lets it pass the limit.
    EXPECT_TRUE(give_monster_random_name(warrior, true));
    EXPECT_EQ("Zug", warrior.given_name);

    monsters& rat = seen(MONS_RAT);
    EXPECT_FALSE(give_monster_random_name(rat, true)); // not an orc
    EXPECT_TRUE(give_monster_random_name(rat, false));
    EXPECT_EQ("Pim", rat.given_name);

    monsters& jelly = seen(MONS_ROYAL_JELLY); // a unique is named already
    EXPECT_FALSE(give_monster_random_name(jelly, false));
    EXPECT_EQ("", jelly.given_name);

    // Plain orcs are named now and then when only orcs are.
    int named = 0;
    // A fresh record is needed on each pass, since a monster that already has a name is refused.
    // The bounds allow from just above 5 to just under 25 names per hundred orcs, wide enough that
    // chance rarely fails the test.
    for (int i = 0; i < 400; ++i)
    {
        monsters plain;
        plain.type = MONS_ORC;
        named += give_monster_random_name(plain, true);
    }
    EXPECT_GT(named, 20);
    EXPECT_LT(named, 100);
}

TEST_F(MonsterGivenNames, WithoutEntriesNoNameIsGiven)
{
    databases.open({});
    monsters& rat = seen(MONS_RAT);
    EXPECT_FALSE(give_monster_random_name(rat, false));
    EXPECT_EQ("", rat.given_name);
}

TEST_F(MonsterGivenNames, TheShippedNamesRarelyRepeatOnALevel)
{
    // Uses the real name files, so the two loops check the data as well as the code.
    databases.open_shipped();
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i)
    {
        monsters orc = make_monster(MONS_ORC_WARRIOR);
        ASSERT_TRUE(give_monster_random_name(orc, false));
        names.insert(orc.given_name);
    }
    // The set drops repeats, so 200 draws must yield at least 50 different names.
    EXPECT_GE(names.size(), 50u);
    for (int type : {MONS_GOBLIN, MONS_KOBOLD, MONS_ELF, MONS_HUMAN, MONS_OGRE, MONS_RAT})
    {
        monsters mon = make_monster(type);
        EXPECT_TRUE(give_monster_random_name(mon, false)) << type;
        EXPECT_FALSE(mon.given_name.empty()) << type;
    }
}

// Works on loose records that are never placed, as these functions need only the type, the flags
// and the name.
TEST_F(MonsterNames, SetAndCopyGivenNames)
{
    monsters target = make_monster(MONS_SMALL_ZOMBIE, MONS_ORC);
    // For a unique, the name is taken from its species and the text passed in is ignored. The
    // article is dropped as well, so "the Lernaean hydra" becomes "Lernaean hydra".
    EXPECT_TRUE(set_monster_given_name(target, MONS_BLORK_THE_ORC, "anything"));
    EXPECT_EQ("Blork", target.given_name);
    EXPECT_TRUE(set_monster_given_name(target, MONS_LERNAEAN_HYDRA, "x"));
    EXPECT_EQ("Lernaean hydra", target.given_name);
    EXPECT_EQ(0u, target.flags & name_placement_bits);
    // An ordinary type uses the text as given, and this one also sets a placement bit. The mask
    // keeps other flags out of the comparison.
    EXPECT_TRUE(set_monster_given_name(target, MONS_ORC, "shaped Krell"));
    EXPECT_EQ("shaped Krell", target.given_name);
    EXPECT_EQ(MF_NAME_AFTER_KIND, target.flags & name_placement_bits);

    monsters plain = make_monster(MONS_ORC);
    monsters raised = make_monster(MONS_SMALL_ZOMBIE, MONS_ORC);
    // An unnamed ordinary monster has nothing to hand on, so the copy reports failure and leaves
    // the target as it was.
    EXPECT_FALSE(copy_monster_given_name(raised, plain));
    EXPECT_EQ("", raised.given_name);
    plain.given_name = "Krell";
    EXPECT_TRUE(copy_monster_given_name(raised, plain));
    EXPECT_EQ("Krell", raised.given_name);
    monsters jelly = make_monster(MONS_ROYAL_JELLY);
    // A unique counts as named even with its given name empty. Its species name replaces the Krell
    // already there, this time with the article kept.
    EXPECT_TRUE(copy_monster_given_name(raised, jelly));
    EXPECT_EQ("the royal jelly", raised.given_name);

    EXPECT_FALSE(monster_has_travel_path(plain));
    plain.travel_path.push_back(coord_def(3, 3));
    EXPECT_TRUE(monster_has_travel_path(plain));
}
