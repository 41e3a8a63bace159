// The shipped monster descriptions: every kind of the species table that a
// player can meet shows its written entry on the monster screen, built by
// the screen's own text builder over the databases the game compiles at
// start-up.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "help/describe.h"
#include "help/describe_anything.h"
#include "help/describe_print.h"
#include "levelgen/mon_pick.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "shipped_monster_world.h"
#include "textdb/database.h"

namespace
{
class ShippedMonsterDescriptions : public ShippedMonsterWorldTest
{
};
} // namespace

TEST_F(ShippedMonsterDescriptions, EveryKindShowsItsEntry)
{
    std::set<std::string> names;
    std::string missing;
    int kinds = 0;
    for (const monster_species_def& row : monster_species_table)
    {
        // A ghost's text is its own.
        if (row.type == MONS_PLAYER_GHOST)
            continue;
        // Where two rows share a name, the first one keeps it.
        if (!names.insert(row.name).second)
            continue;
        ++kinds;
        // The item mimics share one entry; the gold mimic keeps its own.
        const std::string key =
            mons_is_mimic(row.type) && row.type != MONS_GOLD_MIMIC ? "mimic" : row.name;
        const std::string entry = lookup_long_description(key);
        if (trimmed_string(entry).empty())
        {
            missing += "\n  " + key;
            continue;
        }
        // The screen's text begins with the entry.
        monsters& mon = put_monster(row.type, coord_def(42, 35));
        description_parts parts;
        monster_description_text(mon, parts, true);
        EXPECT_EQ(parts.body.str().rfind(entry, 0), 0u) << key;
        mgrd(mon.pos()) = NON_MONSTER;
        mon = monsters();
    }
    EXPECT_GT(kinds, 300);
    EXPECT_EQ(missing, "") << "kinds without a description";
}

// The lookup by map symbol lists every kind of the symbol that is generated
// on ordinary levels, in type order: each of them has its entry.
TEST_F(ShippedMonsterDescriptions, EveryGeneratedKindIsListedUnderItsSymbol)
{
    for (const char glyph : {'D', 'o', 'k', 'g', 'T', 'Z'})
    {
        std::vector<std::string> expected;
        for (int type = 0; type < NUM_MONSTERS; ++type)
        {
            const monster_species_def* row = species_row(type);
            if (type == MONS_PROGRAM_BUG || !row || row->type != type || row->glyph != glyph
                || mons_typical_depth(type) == 0)
            {
                continue;
            }
            expected.push_back(row->name);
        }
        EXPECT_FALSE(expected.empty()) << glyph;
        EXPECT_EQ(monsters_with_glyph(static_cast<unsigned char>(glyph)), expected) << glyph;
    }
}
