// The shipped ability descriptions, read through the game's own start-up of
// the databases: every ability of the table finds its own text under the keys
// the ability screen asks (the name followed directly by "ability", then the
// name alone), an ability that shares its name with a spell is not handed the
// spell's text, every entry of the ability source belongs to an ability, and
// the describe-anything searches list every ability and every player spell
// by its name.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_db_fixture.h"
#include "description_sources.h"
#include "foundation/string_utils.h"
#include "help/describe_anything.h"
#include "magic/abl-show-table.h"
#include "magic/spl-util.h"
#include "textdb/database.h"

namespace
{
// The names of the ability rows 1..250, by id.
std::map<int, std::string> ability_names()
{
    std::map<int, std::string> names;
    for (int id = 1; id <= 250; ++id)
        if (get_ability_def(id).ability == id)
            names[id] = ability_name(id);
    return names;
}

// What the ability screen shows for the ability.
std::string ability_screen_text(const std::string& name)
{
    std::string text = lookup_long_description(name + "ability");
    if (text.empty())
        text = lookup_long_description(name);
    return trimmed_string(text);
}

bool lists(const std::vector<std::string>& found, const std::string& name)
{
    return std::find(found.begin(), found.end(), lowercase_string(name)) != found.end();
}

class ShippedAbilityDescriptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        init_spell_table();
        build_spell_name_map();
        databases.open_shipped();
    }
    text_db_sandbox databases;
};

TEST_F(ShippedAbilityDescriptions, EveryAbilityFindsItsOwnText)
{
    const std::map<int, std::string> names = ability_names();
    EXPECT_EQ(names.size(), 89u);
    std::string missing, shadowed;
    for (const auto& [id, name] : names)
    {
        if (ability_screen_text(name).empty())
            missing += "\n  " + name;
        // The spell's entry holds the plain name: the ability's own text
        // must stand under the longer key, which the screen asks first.
        if (spell_by_name(name) != SPELL_NO_SPELL
            && trimmed_string(lookup_long_description(name + "ability")).empty())
        {
            shadowed += "\n  " + name;
        }
    }
    EXPECT_EQ(missing, "") << "abilities without a description";
    EXPECT_EQ(shadowed, "") << "abilities shown their spell's text";
}

TEST_F(ShippedAbilityDescriptions, EveryEntryNamesAnAbility)
{
    std::vector<std::string> known;
    for (const auto& [id, name] : ability_names())
    {
        known.push_back(lowercase_string(name));
        known.push_back(lowercase_string(name + "ability"));
    }
    const std::vector<std::string> keys = description_source_keys("descript/ability.txt");
    std::string strays;
    for (const std::string& key : keys)
        if (std::find(known.begin(), known.end(), lowercase_string(key)) == known.end())
            strays += "\n  " + key;
    EXPECT_GE(keys.size(), 87u); // the two repeated names share one entry each
    EXPECT_EQ(strays, "") << "entries under no ability's name";
}

TEST_F(ShippedAbilityDescriptions, TheDescribeSearchesListEveryAbilityAndPlayerSpell)
{
    std::string unlisted;
    for (const auto& [id, name] : ability_names())
        if (!lists(find_description_matches(lowercase_string(name), exclude_non_ability), name))
            unlisted += "\n  ability " + name;

    const unsigned hidden = SPFLAG_IN_DEVELOPMENT | SPFLAG_TESTING | SPFLAG_MONSTER_ONLY;
    int player_spells = 0;
    for (int spell = 1; spell < NUM_SPELLS; ++spell)
    {
        if (!is_valid_spell(spell) || (spell_flags_of(spell) & hidden))
            continue;
        ++player_spells;
        const std::string name = spell_name_of(spell);
        if (!lists(find_description_matches(lowercase_string(name), exclude_non_spell), name))
            unlisted += "\n  spell " + name;
    }
    EXPECT_GT(player_spells, 100);
    EXPECT_EQ(unlisted, "") << "names the describe command does not list";
}
} // namespace
