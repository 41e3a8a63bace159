// The revision registry keeps the highest "$Rev: N $" of the registered
// modules, and every source module of the game registers one.
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "foundation/version.h"

namespace
{
// Registers texts of its own and puts the build's revision back afterwards.
class RevisionRegistry : public testing::Test
{
protected:
    void TearDown() override { restore_highest_revision(build_revision); }

    const int build_revision = highest_revision();
};
} // namespace

TEST(RevisionRegistryModules, EverySourceModuleRegistersOnce)
{
    // The game's library is linked whole into this program, so every module
    // of source/ has run its registration. (main.cc is the executable's own
    // file, outside the library.)
    std::map<std::string, int> registered;
    int highest = 0;
    for (const module_revision& m : registered_revision_modules())
    {
        EXPECT_EQ(++registered[m.source], 1) << m.source << " registers twice";
        highest = std::max(highest, m.revision);
    }

    const std::filesystem::path source_dir =
        std::filesystem::path(YOREL_TEST_SOURCE_DIR).parent_path() / "source";
    int modules = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source_dir))
    {
        if (entry.path().extension() != ".cc" || entry.path().filename() == "main.cc")
            continue;
        const std::string module = entry.path().lexically_relative(source_dir).generic_string();
        EXPECT_EQ(registered.count(module), 1u) << module << " registers no revision";
        ++modules;
    }
    EXPECT_EQ(static_cast<int>(registered.size()), modules);

    // The build's revision is the highest of the modules' texts.
    EXPECT_EQ(highest_revision(), highest);
    EXPECT_GE(highest, 10450);
}

TEST(RevisionRegistryModules, TheSpeciesTableRegistersItsOwnRevision)
{
    const auto& modules = registered_revision_modules();
    for (const char* source : {"monsters/species.cc", "monsters/species_rows.cc"})
    {
        const auto m = std::find_if(modules.begin(), modules.end(),
                                    [&](const module_revision& r) { return r.source == source; });
        ASSERT_NE(m, modules.end()) << source;
        EXPECT_EQ(m->revision, 10378) << source;
    }
}

TEST_F(RevisionRegistry, KeepsTheHighest)
{
    const int base = build_revision;
    const struct
    {
        const char* text;
        int highest;
    } cases[] = {
        {"$Rev: 90010 $", 90010}, {"$Rev: 88217 $", 90010}, {"$Rev: $", 90010},
        {"$Rev:", 90010},         {"$Rev", 90010},          {"$Rev: 90011x $", 90011},
    };
    ASSERT_LT(base, 88217);
    for (const auto& c : cases)
    {
        EXPECT_EQ(register_revision(c.text), c.highest) << c.text;
        EXPECT_EQ(highest_revision(), c.highest);
    }
}

TEST_F(RevisionRegistry, VersionStampNamesRevisionAndBuildDate)
{
    const std::string date = build_date_text();
    // "Mmm dd yyyy" with a blank-padded day.
    ASSERT_EQ(date.size(), 11u);
    EXPECT_NE(std::string("JanFebMarAprMayJunJulAugSepOctNovDec").find(date.substr(0, 3)),
              std::string::npos);
    EXPECT_EQ(date[3], ' ');
    EXPECT_TRUE(date[4] == ' ' || (date[4] >= '1' && date[4] <= '3'));
    EXPECT_EQ(date[6], ' ');
    EXPECT_EQ(version_stamp_text(), "SVN:" + std::to_string(highest_revision()) + ":" + date);
}

TEST(RevisionRegistryDeathTest, TextMustStartWithRev)
{
    EXPECT_EXIT(register_revision("Revision 12"), testing::KilledBySignal(SIGABRT),
                "ASSERT\\(!strncmp\\(\"\\$Rev:\", rev_str, 4\\)\\) in 'version.cc' at line [0-9]+ "
                "failed\\.");
}
