// The item name cache: built from one made item of every kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/state.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_cache.h"
#include "items/itemprop.h"
#include "world/env.h"

namespace
{
class ItemNameCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reset_level();
        build_item_prop_index();
        yorel_state.startup_errors.clear();
        init_item_name_cache();
    }
};

std::pair<item_class_type, int> kind_of(std::string name)
{
    return item_kind_by_name(name);
}
} // namespace

TEST_F(ItemNameCache, NamesLeadBackToTheLowestKind)
{
    const struct
    {
        const char* name;
        item_class_type cls;
        int sub;
    } cases[] = {
        {"potion of healing", OBJ_POTIONS, 0},  {"Ziv or Aru", OBJ_ORBS, 0},
        {"book of minor magic", OBJ_BOOKS, 0},  {"book of conjurations", OBJ_BOOKS, 3},
        {"rod of destruction", OBJ_STAVES, 15}, {"no such thing", OBJ_UNASSIGNED, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kind_of(c.name), std::make_pair(c.cls, c.sub)) << c.name;
}

TEST_F(ItemNameCache, LeavesTheLevelEmptyAndReportsOnlyBuggyNames)
{
    for (int i = 0; i < MAX_ITEMS; ++i)
        EXPECT_FALSE(is_valid_item(mitm[i]));
    for (const std::string& err : yorel_state.startup_errors)
    {
        EXPECT_EQ(err.rfind("Bad name for item name  cache: ", 0), 0u) << err;
        EXPECT_NE(err.find("buggy"), std::string::npos);
        // The gap between rings and amulets is dropped silently.
        EXPECT_EQ(err.find("buggy jewellery"), std::string::npos);
    }
    for (const auto& entry : item_names_cache)
        EXPECT_EQ(entry.first.find("buggy"), std::string::npos);
}

TEST_F(ItemNameCache, GlyphListsHoldEveryNameOnce)
{
    size_t listed = 0;
    for (const auto& glyph : item_names_by_glyph_cache)
    {
        EXPECT_NE(glyph.first, 0u);
        for (const std::string& name : glyph.second)
            EXPECT_TRUE(item_names_cache.count(name)) << name;
        listed += glyph.second.size();
    }
    EXPECT_LE(listed, item_names_cache.size());
    EXPECT_TRUE(item_names_for_glyph(0).empty());
}
