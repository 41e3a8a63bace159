// The monster list: which monsters are listed, their ranking and groups,
// the group phrases with attitudes, articles and state suffixes, and the
// sentence in both tenses.
#include "menus/monster_list.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "view_fixture.h"

namespace
{
// Checks the monster list from the monsters in sight to the finished sentence, comparing each
// result with exact text or counts. The put helper adds a monster near the player, and ranked and
// sentence read all that has been put so far, so a test can add monsters between checks and watch
// the list change. Other checks make an entry straight from a monster and ask only for its phrase
// or suffix, with no need of the sorted list. The options are global and are read when a text is
// made, so changing one affects the next call.
class MonsterListTest : public ViewTest
{
protected:
    // A monster of the type at the offset from the player, awake and after
    // the player, with full hit points.
    monsters& put(int type, int dx, int dy = 0, monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_filled(type, you.pos() + coord_def(dx, dy), att);
        mon.hp = mon.max_hp;
        return mon;
    }

    static std::string sentence(bool past = false)
    {
        // Monsters may have been put since the last call, so sight is worked out again before the
        // list is read.
        update_player_los();
        return monster_list_sentence(past);
    }

    static std::vector<monster_list_entry> ranked()
    {
        update_player_los();
        std::vector<monster_list_entry> list;
        list_visible_monsters(list);
        return list;
    }
};

TEST_F(MonsterListTest, WithNothingInSightTheSentenceSaysSoInEitherTense)
{
    EXPECT_EQ(sentence(), "There are no monsters in sight!");
    EXPECT_EQ(sentence(true), "There were no monsters in sight!");
    put(MONS_GOBLIN, 2);
    EXPECT_EQ(sentence(true), "You could see a goblin.");
}

TEST_F(MonsterListTest, ASleepingGoblinReadsByTheVerboseOption)
{
    // The reference put returns lets the state be changed after the monster is placed.
    put(MONS_GOBLIN, 2).behaviour = BEH_SLEEP;
    EXPECT_EQ(sentence(), "You can see a goblin (sleeping).");
    options.verbose_monster_pane = false;
    EXPECT_EQ(sentence(), "You can see a goblin (resting).");
}

TEST_F(MonsterListTest, AttitudesSplitGroupsAndHostilesComeFirst)
{
    // The friendly orc is put first and stands nearer, so neither order of placing nor distance
    // can explain the hostile one coming first.
    put(MONS_ORC, 1, 0, ATT_FRIENDLY);
    put(MONS_ORC, 2);
    EXPECT_EQ(sentence(), "You can see an orc and a friendly orc.");

    // Hostile orcs now stand at 2, 3 and 4 and friendly ones at 1 and -1, which gives the counts 3
    // and 2. The neutral goblin falls between the two attitudes.
    put(MONS_ORC, 3);
    put(MONS_ORC, 4);
    put(MONS_ORC, -1, 0, ATT_FRIENDLY);
    put(MONS_GOBLIN, -2, 0, ATT_NEUTRAL);
    // Groups of several carry no suffix; the attitude word goes before the
    // count.
    EXPECT_EQ(sentence(), "You can see 3 orcs, a neutral goblin and friendly 2 orcs.");
}

TEST_F(MonsterListTest, TheMoreDangerousKindComesFirst)
{
    // The expected order rests on orcs having more hit points on average than bats. If the monster
    // data changes that, the test stops here and not at a puzzling sentence.
    ASSERT_GT(mons_type_avg_hp(MONS_ORC), mons_type_avg_hp(MONS_GIANT_BAT));
    put(MONS_GIANT_BAT, 1);
    put(MONS_ORC, 2);
    put(MONS_ORC, 3);
    put(MONS_ORC, 4);
    EXPECT_EQ(sentence(), "You can see 3 orcs and a giant bat.");
}

TEST_F(MonsterListTest, DraconiansGroupByColourAndCountAsDraconians)
{
    put(MONS_BLACK_DRACONIAN, 1);
    put(MONS_PALE_DRACONIAN, 2);
    std::vector<monster_list_entry> list = ranked();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(monster_list_groups(list).size(), 2u);
    // All draconians are one kind only when kinds are not split.
    EXPECT_FALSE(compare_monster_list_entries(list[0], list[1], false));
    // False in both directions means that neither ranks before the other, so the two colours
    // compare as equal.
    EXPECT_FALSE(compare_monster_list_entries(list[1], list[0], false));
    EXPECT_EQ(monster_group_text(list[0], 1).find("draconian") != std::string::npos, true);

    put(MONS_BLACK_DRACONIAN, 3);
    list = ranked();
    const std::vector<monster_list_group> groups = monster_list_groups(list);
    ASSERT_EQ(groups.size(), 2u);
    // The test does not fix which colour comes first, so it picks the group of two. If neither has
    // two, the next check fails.
    const monster_list_group& pair = groups[0].count == 2 ? groups[0] : groups[1];
    EXPECT_EQ(pair.count, 2);
    // The group's last entry supplies the name and the count is passed separately. Both monsters
    // are black, yet the plural drops the colour.
    EXPECT_EQ(monster_group_text(*pair.last, 2), "2 draconians");
}

TEST_F(MonsterListTest, NamedMonstersAndUniquesStandAlone)
{
    put(MONS_ORC, 1).given_name = "Grel";
    put(MONS_ORC, 2);
    const std::vector<monster_list_entry> list = ranked();
    // Both are hostile orcs; the given name alone keeps them in separate groups.
    EXPECT_EQ(monster_list_groups(list).size(), 2u);

    const monsters& sigmund = put(MONS_SIGMUND, 3);
    const monster_list_entry hostile = make_monster_list_entry(sigmund);
    // A hostile unique takes no article. With an attitude word in front, as below, it takes "the".
    EXPECT_EQ(monster_group_phrase(hostile, 1), "Sigmund");
    monsters& neutral_sigmund = put(MONS_SIGMUND, 4, 0, ATT_NEUTRAL);
    EXPECT_EQ(monster_group_phrase(make_monster_list_entry(neutral_sigmund), 1),
              "the neutral Sigmund");
    const monsters& elf = put(MONS_ELF, 5, 0, ATT_NEUTRAL);
    // The article follows the word right after it: "a" before "neutral", although "elf" alone
    // would need "an".
    EXPECT_EQ(monster_group_phrase(make_monster_list_entry(elf), 1), "a neutral elf");
    const monsters& orc = put(MONS_ORC, 6);
    EXPECT_EQ(monster_group_phrase(make_monster_list_entry(orc), 1), "an orc");
}

TEST_F(MonsterListTest, TheRakshasasCopyRanksAndGroupsWithRakshasas)
{
    put(MONS_RAKSHASA_FAKE, 1);
    put(MONS_RAKSHASA, 2);
    const std::vector<monster_list_entry> list = ranked();
    ASSERT_EQ(list.size(), 2u);
    // Equal difficulty keeps the copy from being ranked apart from the real one.
    EXPECT_EQ(list[0].difficulty, list[1].difficulty);
    const std::vector<monster_list_group> groups = monster_list_groups(list);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(monster_group_text(*groups[0].last, 2), "2 rakshasas");
}

TEST_F(MonsterListTest, MimicsAndMonstersWithoutExperience)
{
    // An undiscovered mimic is no monster to the player; a known one is
    // named by its kind.
    monsters& mimic = put(MONS_POTION_MIMIC, 1);
    EXPECT_TRUE(ranked().empty());
    // The same monster is listed as soon as the flag is set, without being placed again.
    mimic.flags |= MF_MIMIC_REVEALED;
    ASSERT_EQ(ranked().size(), 1u);
    EXPECT_EQ(monster_group_text(ranked()[0], 1), monster_type_name(MONS_POTION_MIMIC, DESC_PLAIN));
    put(MONS_POTION_MIMIC, 2).flags |= MF_MIMIC_REVEALED;
    // The expected text is built from the type's own name: it is made plural and then "2 " is put
    // in front.
    EXPECT_EQ(monster_group_text(ranked()[0], 2),
              pluralise(monster_type_name(MONS_POTION_MIMIC, DESC_PLAIN)).insert(0, "2 "));

    // A plant gives no experience.
    ASSERT_TRUE(mons_type_flag(MONS_PLANT, MSF_INERT));
    put(MONS_PLANT, 3);
    // The two mimics are still there, so 2 means the plant was left out. With the option below it
    // makes 3.
    EXPECT_EQ(ranked().size(), 2u);
    options.target_zero_exp = true;
    EXPECT_EQ(ranked().size(), 3u);
}

TEST_F(MonsterListTest, ZombiesAndHydrasRankConsistentlyInLongLists)
{
    // More than sixteen alike monsters make the sort take its fast path,
    // which needs a consistent ranking: each base kind and head count ends
    // in one group.
    const int bases[] = {MONS_GOBLIN, MONS_ORC, MONS_KOBOLD, MONS_RAT};
    for (int i = 0; i < 20; ++i)
    {
        // The first 13 fill x from -6 to 6 in one row and the other 7 start the next row at -6, so
        // no two share a square.
        monsters& zombie = put(MONS_SMALL_ZOMBIE, -6 + i % 13, i < 13 ? 2 : 3);
        // The kinds alternate as they are placed, five of each, so the sort has to bring them
        // together.
        zombie.base_monster = bases[i % 4];
    }
    for (int i = 0; i < 18; ++i)
        put(MONS_HYDRA, -6 + i % 13, i < 13 ? -2 : -3).number = 1 + i % 3;

    const std::vector<monster_list_entry> list = ranked();
    ASSERT_EQ(list.size(), 38u);
    std::map<std::pair<int, int>, int> groups_of_kind;
    for (const monster_list_group& group : monster_list_groups(list))
    {
        const monsters& mon = *group.last->monster;
        // A hydra is told apart by its heads, a zombie by the monster it was made from.
        const int detail = mon.type == MONS_HYDRA ? mon.number : mon.base_monster;
        ++groups_of_kind[{mon.type, detail}];
    }
    // Four zombie kinds and three head counts make 7. A kind split by a bad ranking would show a
    // count above 1 in the loop below.
    EXPECT_EQ(groups_of_kind.size(), 7u);
    for (const auto& kind : groups_of_kind)
        EXPECT_EQ(kind.second, 1) << kind.first.first << " " << kind.first.second;
    // Hydras with more heads first.
    for (size_t i = 1; i < list.size(); ++i)
    {
        // Only neighbours are compared, and a pair that is not two hydras is skipped.
        if (list[i].monster->type == MONS_HYDRA && list[i - 1].monster->type == MONS_HYDRA)
        {
            EXPECT_GE(list[i - 1].monster->number, list[i].monster->number);
        }
    }
}

TEST_F(MonsterListTest, TheVerboseSuffixNamesTheFirstStateThatApplies)
{
    // The petrified goblin is also asleep, which shows that the enchantment is named before the
    // behaviour.
    const struct
    {
        int ench;
        monster_behaviour behaviour;
        const char* suffix;
    } cases[] = {
        {ENCH_HELD, BEH_SEEK, " (caught)"},         {ENCH_PETRIFIED, BEH_SLEEP, " (petrified)"},
        {ENCH_PARALYSIS, BEH_SEEK, " (paralysed)"}, {ENCH_PETRIFYING, BEH_SEEK, " (petrifying)"},
        {ENCH_CONF, BEH_SEEK, " (confused)"},       {ENCH_NONE, BEH_FLEE, " (fleeing)"},
        {ENCH_NONE, BEH_SLEEP, " (sleeping)"},      {ENCH_NONE, BEH_WANDER, " (wandering)"},
        {ENCH_FIRE, BEH_SEEK, " (burning)"},        {ENCH_ROT, BEH_SEEK, " (rotting)"},
        {ENCH_INV, BEH_SEEK, " (invisible)"},       {ENCH_NONE, BEH_SEEK, ""},
    };
    for (const auto& c : cases)
    {
        monsters& goblin = put(MONS_GOBLIN, 2);
        goblin.behaviour = c.behaviour;
        // Rows without an enchantment rest on behaviour alone, so nothing is added to the goblin
        // for them.
        if (c.ench != ENCH_NONE)
            goblin.enchantments[c.ench] = monster_enchantment(c.ench);
        // A suffix brings its own leading space and is empty when no state applies, so it can be
        // joined directly to a name.
        EXPECT_EQ(monster_status_suffix(goblin), c.suffix) << c.suffix;
    }

    monsters& unaware = put(MONS_GOBLIN, 3);
    unaware.foe = MHITNOT;
    EXPECT_EQ(monster_status_suffix(unaware), " (unaware)");
    // A friend has no foe either, and is not unaware of anything.
    unaware.attitude = ATT_FRIENDLY;
    EXPECT_EQ(monster_status_suffix(unaware), "");

    monsters& zombie = put(MONS_SMALL_ZOMBIE, 4);
    zombie.base_monster = MONS_GOBLIN;
    zombie.behaviour = BEH_SLEEP;
    // A zombie at rest is dormant, where the sleeping goblin above was "sleeping".
    EXPECT_EQ(monster_status_suffix(zombie), " (dormant)");

    // Berserk comes before all of them in a group's text.
    monsters& raging = put(MONS_GOBLIN, 5);
    raging.enchantments[ENCH_BERS] = monster_enchantment(ENCH_BERS);
    // Both enchantments are set, so the exact text also proves that confusion is not added after
    // berserk.
    raging.enchantments[ENCH_CONF] = monster_enchantment(ENCH_CONF);
    EXPECT_EQ(monster_group_text(make_monster_list_entry(raging), 1), "goblin (berserk)");
}

TEST_F(MonsterListTest, WithoutTheVerboseOptionOnlyStabStatesAndInvisibilityShow)
{
    options.verbose_monster_pane = false;
    monsters& goblin = put(MONS_GOBLIN, 2);
    // The verbose table above calls this same state "confused"; here it is reduced to the general
    // word.
    goblin.enchantments[ENCH_CONF] = monster_enchantment(ENCH_CONF);
    // Confused: open to a stab, though awake.
    EXPECT_EQ(monster_group_text(make_monster_list_entry(goblin), 1), "goblin (distracted)");
    // A second goblin without the enchantment shows that the suffix came from the confusion.
    monsters& plain = put(MONS_GOBLIN, 3);
    EXPECT_EQ(monster_group_text(make_monster_list_entry(plain), 1), "goblin");
}
} // namespace
