// Paths, directories and data files: name composition, directory creation,
// the data-file search order and save file names from character names.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "temp_files.h"

using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace
{
// A fresh directory for the test, removed afterwards.
class FilesTest : public testing::Test
{
protected:
    std::string root;

    // The options and the environment settings outlive a test and TearDown does not put them back,
    // so every test starts by clearing what an earlier one may have set.
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the six X's in place, so it needs a writable string
        // and not a literal.
        std::string tmpl = test_temp_base() + "yorel-files-XXXXXX";
        root = mkdtemp(tmpl.data());
        note_test_temp_path(root);
        root += "/";
        options.save_dir.clear();
        options.morgue_dir.clear();
        system_environment = environment_settings();
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void touch(const std::string& path) { std::ofstream(path) << "x"; }
};
} // namespace

TEST(PathText, SplitsJoinsAndChangesExtensions)
{
    // A backslash separates names only where the path has no slash: "a/b\c" is cut at the slash
    // alone. An extension is replaced from the last dot of the whole path, so "../dat/map" keeps
    // just its first dot and becomes "..idx"; without a dot the extension is appended.
    const struct
    {
        std::string got, expected;
    } cases[] = {
        {get_base_filename("a/b\\c"), "b\\c"},
        {get_base_filename("a\\b"), "b"},
        {get_base_filename("plain"), "plain"},
        {get_parent_directory("plain"), ""},
        {get_parent_directory("dir/"), "dir/"},
        {get_parent_directory("a/b/c.txt"), "a/b/"},
        {get_parent_directory("a\\b"), "a\\"},
        {join_path("", "x"), "x"},
        {join_path("d", "x"), "d/x"},
        {join_path("d/", "x"), "d/x"},
        {join_path("d\\", "x"), "d\\/x"},
        {sibling_file_path("saves/a.sav", "b.lev"), "saves/b.lev"},
        {change_file_extension("../dat/map", ".idx"), "..idx"},
        {change_file_extension("map.des", ".idx"), "map.idx"},
        {change_file_extension("map", ".idx"), "map.idx"},
        {canonicalise_path("a/../b"), "a/../b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);

    EXPECT_TRUE(is_absolute_path("/x"));
    EXPECT_TRUE(is_absolute_path("c:x"));
    EXPECT_FALSE(is_absolute_path("x/y"));
    EXPECT_FALSE(is_absolute_path(""));
}

TEST_F(FilesTest, ExistenceAndAge)
{
    const std::string f = root + "f";
    const std::string old = root + "old";
    touch(f);
    touch(old);
    // Both times are set to 1000 seconds after the start of 1970, so the two files differ in age
    // without the test having to wait.
    struct utimbuf t = {1000, 1000};
    utime(old.c_str(), &t);

    EXPECT_TRUE(file_exists(f));
    EXPECT_TRUE(file_exists(root));
    EXPECT_TRUE(dir_exists(root));
    EXPECT_FALSE(dir_exists(f));
    EXPECT_EQ(file_modification_time(old), 1000);
    // A missing file has time 0. The file f is therefore newer than it, while two missing files
    // compare 0 with 0 and neither is newer.
    EXPECT_EQ(file_modification_time(root + "missing"), 0);
    EXPECT_TRUE(is_newer_file(f, root + "missing"));
    EXPECT_TRUE(is_newer_file(f, old));
    EXPECT_FALSE(is_newer_file(f, f));
    EXPECT_FALSE(is_newer_file(root + "m1", root + "m2"));
}

TEST_F(FilesTest, MakeDirectoryPathCreatesEachPart)
{
    // The path is rewritten in place: the backslash becomes a slash and a final slash is added, so
    // file names can be appended to it.
    std::string dir = root + "saves\\x";
    EXPECT_TRUE(make_directory_path("Save directory", dir));
    EXPECT_EQ(dir, root + "saves/x/");
    EXPECT_TRUE(dir_exists(root + "saves/x"));

    // An empty path counts as success and stays empty; a slash added to it would point file names
    // at the root directory.
    std::string empty;
    EXPECT_TRUE(make_directory_path("Save directory", empty));
    EXPECT_EQ(empty, "");
}

TEST_F(FilesTest, MakeDirectoryPathReportsAPlainFileInTheWay)
{
    touch(root + "plain");
    std::string dir = root + "plain/sub";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(make_directory_path("Morgue directory", dir));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Morgue directory \"" + root
                  + "plain/sub/\" does not exist and I can't create it.\n");

    std::string quiet = root + "plain/other";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(make_directory_path("Save directory", quiet, true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(FilesTest, CheckSaveDirsCreatesBothOrEnds)
{
    options.save_dir = root + "s";
    options.morgue_dir = root + "unused";
    // A morgue directory in the environment settings replaces the one in the options, so "unused"
    // must not survive the call.
    system_environment.morgue_dir = root + "m";
    check_save_dirs(options);
    EXPECT_EQ(options.save_dir, root + "s/");
    EXPECT_EQ(options.morgue_dir, root + "m/");
    EXPECT_TRUE(dir_exists(root + "s") && dir_exists(root + "m"));

    touch(root + "blocked");
    options.save_dir = root + "blocked/s";
    // EXPECT_EXIT runs the call in a child process, so the exit with status 1 ends the child and
    // the test goes on.
    EXPECT_EXIT(check_save_dirs(options), ExitedWithCode(1), HasSubstr("can't create it"));
}

TEST_F(FilesTest, DataSearchGoesBaseByBaseThenPrefixByPrefix)
{
    system_environment.yorel_dir = root + "D";
    system_environment.program_dir = root + "P/";
    const auto bases = data_search_bases();
    // Other bases may stand between the program's directory and the empty one, so only the first
    // two and the last are pinned. The check is fatal because the lines below index into the list.
    ASSERT_GE(bases.size(), 3u);
    EXPECT_EQ(bases[0], root + "D/");
    EXPECT_EQ(bases[1], root + "P/");
    EXPECT_EQ(bases.back(), "");
    EXPECT_THAT(data_search_prefixes(),
                ElementsAre("dat/", "dat/vezaz/", "docs/", "settings/", "../docs/", "../dat/",
                            "../dat/vezaz/", "../settings/", "../", ""));

    mkdir((root + "D").c_str(), 0755);
    mkdir((root + "D/settings").c_str(), 0755);
    mkdir((root + "P").c_str(), 0755);
    mkdir((root + "P/dat").c_str(), 0755);
    // x.txt lies under the fourth prefix of the first base and under the first prefix of the
    // second. A search that tried one prefix in every base before the next prefix would find
    // P/dat/x.txt instead.
    touch(root + "D/settings/x.txt");
    touch(root + "P/dat/x.txt");
    touch(root + "P/dat/only-p.txt");
    // Every prefix under the data directory comes before the program's.
    EXPECT_EQ(find_data_file("x.txt"), root + "D/settings/x.txt");
    EXPECT_EQ(find_data_file("only-p.txt"), root + "P/dat/only-p.txt");
    EXPECT_EQ(find_data_file("nowhere.txt"), "");
}

TEST_F(FilesTest, ScriptsAreNotTakenFromTheCurrentDirectory)
{
    // The current directory belongs to the whole process, so it is saved here and put back at the
    // end for the tests that follow.
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof(cwd)));
    ASSERT_EQ(chdir(root.c_str()), 0);
    touch("local-only.lua");
    EXPECT_EQ(find_data_file("local-only.lua", false, true), "local-only.lua");
    EXPECT_EQ(find_data_file("local-only.lua"), "local-only.lua");
    EXPECT_EQ(find_data_file("local-only.lua", false, true, DATA_DIRS_ONLY), "");
    // DATA_DIRS_ONLY drops exactly one base, the empty one that stands for the current directory.
    EXPECT_EQ(data_search_bases(DATA_DIRS_ONLY).size() + 1, data_search_bases().size());
    ASSERT_EQ(chdir(cwd), 0);
}

TEST_F(FilesTest, TheCheckoutsDataIsFoundFromAnywhere)
{
    const std::string data_dir = YOREL_DATA_DIR;
    const auto bases = data_search_bases(DATA_DIRS_ONLY);
    // Cuts off the last folder but keeps the slash, as the bases have it: "/a/b/dat" gives
    // "/a/b/".
    const std::string root_of_checkout = data_dir.substr(0, data_dir.rfind('/') + 1);
    EXPECT_NE(std::find(bases.begin(), bases.end(), root_of_checkout), bases.end());
}

// A file the data search found lies inside the data folders, also where
// a folder within one is a link to another place (a data folder whose
// "dat/des" is shared from elsewhere) or the data folder is reached
// through a link; a file elsewhere does not, nor one named by a path that
// climbs out.
TEST_F(FilesTest, AFileBelowALinkedFolderOfTheDataLiesInsideIt)
{
    namespace fs = std::filesystem;
    fs::create_directories(root + "shared/des");
    fs::create_directories(root + "real-data/dat");
    // The resolved path of a.des lies in shared/des, outside real-data, so comparing fully
    // resolved paths alone would refuse it.
    fs::create_directory_symlink(root + "shared/des", root + "real-data/dat/des");
    fs::create_directory_symlink(root + "real-data", root + "data");
    touch(root + "shared/des/a.des");
    touch(root + "elsewhere.des");
    for (const std::string& base : {root + "real-data", root + "data"})
    {
        SCOPED_TRACE(base);
        system_environment.yorel_dir = base;
        ASSERT_EQ(find_data_file("des/a.des"), base + "/dat/des/a.des");
        EXPECT_TRUE(is_inside_data_directories(base + "/dat/des/a.des"));
        EXPECT_FALSE(is_inside_data_directories(root + "elsewhere.des"));
        // This names the existing elsewhere.des by way of the data folder: the two ".." lead from
        // dat back to root, so the start of a path alone proves nothing.
        EXPECT_FALSE(is_inside_data_directories(base + "/dat/../../elsewhere.des"));
        EXPECT_FALSE(is_inside_data_directories(base + "/dat/des/missing.des"));
    }
}

TEST_F(FilesTest, MissingDataFileCanEndTheProgram)
{
    EXPECT_EXIT(find_data_file("no-such-file.des", true), ExitedWithCode(1),
                HasSubstr("Cannot find data file 'no-such-file.des' anywhere, aborting"));
}

TEST_F(FilesTest, SaveNamesKeepOnlySafeCharacters)
{
    options.save_dir = "saves/";
    // Spaces, dots and the punctuation of the third row are dropped; a slash, a tab and each byte
    // outside ASCII become "_". "../../etc/passwd" thus loses its four dots and keeps three
    // underscores for its slashes. The name is cut to 250 characters before the extension is
    // added.
    const struct
    {
        std::string name, expected;
    } cases[] = {
        {"Grey Wolf", "saves/GreyWolf.sav"},
        {"a.b", "saves/ab.sav"},
        {" .&`\"'|;{}()[]<>*%$#@!~?", "saves/.sav"},
        {"../../etc/passwd", "saves/__etc_passwd.sav"},
        {"Zo\xc3\xab-x_9", "saves/Zo__-x_9.sav"},
        {"tab\there", "saves/tab_here.sav"},
        {std::string(300, 'k'), "saves/" + std::string(250, 'k') + ".sav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(save_path_for(c.name, "", "sav"), c.expected) << c.name;
    EXPECT_EQ(save_path_for("Bob", "-x", ""), "saves/Bob-x");
    EXPECT_EQ(get_prefs_filename(), "saves/startns.prf");
    EXPECT_EQ(save_dir_file_name("bones.gst"), "saves/bones.gst");
}

TEST_F(FilesTest, ListsADirectoryWithoutItsDots)
{
    touch(root + "a");
    touch(root + "b");
    mkdir((root + "c").c_str(), 0755);
    // The system lists directory entries in no fixed order, so the order is left open; the
    // subdirectory c is listed like a file.
    EXPECT_THAT(list_directory_files(root), UnorderedElementsAre("a", "b", "c"));
    EXPECT_TRUE(list_directory_files(root + "missing").empty());
}

TEST_F(FilesTest, OpenAndCloseFiles)
{
    FILE* f = open_file("wb", root + "w");
    ASSERT_NE(f, nullptr);
    fclose_unless_std(f);
    EXPECT_EQ(open_file("rb", root + "missing"), nullptr);
    fclose_unless_std(nullptr);
    fclose_unless_std(stdin);
    EXPECT_NE(fileno(stdin), -1);
    // Mode "r+" does not create a missing file, so the lock must leave none behind.
    file_lock lock(root + "lock", "r+");
    EXPECT_FALSE(file_exists(root + "lock"));
}
