// The build's revision table: the build reads the REVISION mark of every
// module of the game (tools/revisions/make_revision_table), and the highest
// one is the build's revision.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/version.h"

namespace
{
std::filesystem::path source_dir()
{
    return std::filesystem::path(YOREL_TEST_SOURCE_DIR).parent_path() / "source";
}

// Every .cc under source/ with the number of its mark, read here apart from
// the generator: module path -> revision.
std::map<std::string, int> marks_in_the_tree()
{
    const std::regex mark(R"(^REVISION\("\$Rev: ([0-9]+) \$"\);$)");
    std::map<std::string, int> marks;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source_dir()))
    {
        if (entry.path().extension() != ".cc")
            continue;
        const std::string module = entry.path().lexically_relative(source_dir()).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch found;
        int revision = -1;
        while (std::getline(in, line))
            if (std::regex_match(line, found, mark))
                revision = std::stoi(found[1]);
        marks[module] = revision;
    }
    return marks;
}
} // namespace

TEST(RevisionTable, NamesEveryModuleOnceInTheBuildsOrder)
{
    // main.cc, the executable's own file, then the library's files in the
    // order the build lists them, which is the order of their paths: the
    // order in which the modules used to register themselves at start-up.
    std::vector<std::string> expected;
    for (const auto& entry : marks_in_the_tree())
        if (entry.first != "main.cc")
            expected.push_back(entry.first);
    std::sort(expected.begin(), expected.end());
    expected.insert(expected.begin(), "main.cc");

    std::vector<std::string> listed;
    for (const module_revision& m : revision_modules())
        listed.push_back(m.source);
    EXPECT_EQ(listed, expected);
    EXPECT_GT(listed.size(), 600u);
}

TEST(RevisionTable, EachModuleHasItsMarksRevisionAndTheBuildTheHighest)
{
    const std::map<std::string, int> marks = marks_in_the_tree();
    int highest = 0;
    for (const auto& entry : marks)
    {
        EXPECT_GT(entry.second, 0) << entry.first << " has no mark of the usual form";
        highest = std::max(highest, entry.second);
    }
    for (const module_revision& m : revision_modules())
    {
        const auto mark = marks.find(m.source);
        ASSERT_NE(mark, marks.end()) << m.source;
        EXPECT_EQ(m.revision, mark->second) << m.source;
    }
    EXPECT_EQ(highest_revision(), highest);
    EXPECT_GE(highest, 10450);
}

TEST(RevisionTable, TheSpeciesTableHasItsOwnRevision)
{
    const auto& modules = revision_modules();
    for (const char* source : {"monsters/species.cc", "monsters/species_rows.cc"})
    {
        const auto m = std::find_if(modules.begin(), modules.end(),
                                    [&](const module_revision& r) { return r.source == source; });
        ASSERT_NE(m, modules.end()) << source;
        EXPECT_EQ(m->revision, 10378) << source;
    }
}

// The targeting loop, the view and the menu framework keep the revisions
// their modules were last changed at.
TEST(RevisionTable, TheViewAndMenuModulesHaveTheirOwnRevisions)
{
    const struct
    {
        const char* source;
        int revision;
    } rows[] = {
        {"view/directn.cc", 10444},
        {"view/view.cc", 10454},
        {"menus/menu.cc", 9983},
    };
    const auto& modules = revision_modules();
    for (const auto& row : rows)
    {
        const auto m = std::find_if(modules.begin(), modules.end(),
                                    [&](const module_revision& r) { return r.source == row.source; });
        ASSERT_NE(m, modules.end()) << row.source;
        EXPECT_EQ(m->revision, row.revision) << row.source;
    }
}

TEST(RevisionTable, VersionStampNamesRevisionAndBuildDate)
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
