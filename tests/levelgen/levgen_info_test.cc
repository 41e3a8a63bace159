// The level-generation summary: outside generation it reads what the level
// kept in its properties, "ABSENT" for each it lacks, with the placed maps
// in key order.
#include <string>

#include <gtest/gtest.h>

#include "foundation/store.h"
#include "levelgen/dungeon.h"
#include "levelgen/levgen_info.h"
#include "world/env.h"
#include "world_fixture.h"

namespace
{
// Dumps the summary twice from one fixture, first with the properties emptied and then with them
// filled by hand, and compares the whole text each time, so spacing and blank lines count too.
class LevgenInfoTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Set after the base set-up, so the dump reads env.properties whatever that left in the
        // flag.
        generating_level = false;
    }
};

TEST_F(LevgenInfoTest, LevelGenerationSummary)
{
    env.properties.clear();
    dump_levgen_info();
    EXPECT_EQ("dgn_Build_Method = ABSENT\n"
              "dgn_Layout_Type  = ABSENT\n"
              "Level extras: ABSENT\n"
              "Level vaults:\nABSENT\n\n"
              "Temp vaults:\nABSENT\n\n",
              stored_texts());

    env.properties["build_method_key"] = "builder";
    env.properties["layout_type_key"] = "rooms";
    env.properties["level_extras_key"].new_vector(SV_STR).push_back(YorelStoreValue("lake"));
    // Appends to the vector made above; each entry prints with its own ", ", so the last leaves
    // one trailing.
    env.properties["level_extras_key"].get_vector().push_back(YorelStoreValue("moat"));
    env.properties["level_vaults_key"].new_table(SV_STR);
    // Stored in reverse, so insertion order would fail the comparison.
    env.properties["level_vaults_key"]["b_second"] = "(1, 2)";
    env.properties["level_vaults_key"]["a_first"] = "(3, 4)";
    // A table that exists but is empty prints a bare heading, not ABSENT.
    env.properties["temp_vaults_key"].new_table(SV_STR);
    dump_levgen_info();
    EXPECT_EQ("dgn_Build_Method = builder\n"
              "dgn_Layout_Type  = rooms\n"
              "Level extras: lake, moat, \n"
              "Level vaults:\n    a_first: (3, 4)\n    b_second: (1, 2)\n\n"
              "Temp vaults:\n\n",
              stored_texts());
}

} // namespace
