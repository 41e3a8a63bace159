// The shipped spell descriptions: every spell of the table, the player's and
// the monsters', finds a written entry under the key the spell screen asks
// for, through the game's own start-up of the databases; and every entry of
// the spell source belongs to a spell, so no text is lost under a misspelt
// name.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text_db_fixture.h"
#include "description_sources.h"
#include "foundation/string_utils.h"
#include "magic/spl-util.h"
#include "textdb/database.h"

namespace
{
TEST(ShippedSpellDescriptions, EverySpellOfTheTableHasAnEntry)
{
    init_spell_table();
    text_db_sandbox databases;
    databases.open_shipped();

    std::string missing;
    int rows = 0;
    for (int spell = 1; spell < NUM_SPELLS; ++spell)
    {
        if (!is_valid_spell(spell))
            continue;
        ++rows;
        // The spell screen looks the name up as the table spells it.
        const std::string name = spell_name_of(spell);
        if (trimmed_string(lookup_long_description(name)).empty())
            missing += "\n  " + name;
    }
    EXPECT_GT(rows, 150);
    EXPECT_EQ(missing, "") << "spells without a description";
}

TEST(ShippedSpellDescriptions, EveryEntryNamesASpell)
{
    init_spell_table();
    build_spell_name_map();
    const std::vector<std::string> keys = description_source_keys("descript/spells.txt");
    std::string strays;
    for (const std::string& key : keys)
        if (spell_by_name(key) == SPELL_NO_SPELL)
            strays += "\n  " + key;
    EXPECT_GT(keys.size(), 150u);
    EXPECT_EQ(strays, "") << "entries under no spell's name";
}
} // namespace
