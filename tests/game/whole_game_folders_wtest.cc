// The folders a player chooses, in the set-ups players have: each reached
// through a symbolic link in a folder of its path (a home on another disk,
// a linked "saves" or "saves/db"), and a data folder that cannot be
// written. In each the game starts, makes a new character, saves, is
// restored, and ends in a death with its morgue file; no defence against
// links planted at the game's own file names refuses a link above them.
#include <sys/stat.h>

#include <filesystem>

#include "whole_game_fixture.h"

namespace fs = std::filesystem;

namespace
{
// One set-up: the lines it adds to the init file and the arguments it adds
// to the command line, in which "@" stands for the test's scratch folder;
// where the save and morgue folders are then (from the game's working
// folder, "run/"); and whether the init file is read through a linked
// folder.
struct folder_setup
{
    const char* name;
    std::vector<std::string> init_lines;
    std::vector<std::string> arguments;
    std::string save_dir = "@/run/saves/";
    std::string morgue_dir = "@/run/morgue/";
    bool linked_init_file = false;
    bool read_only_data = false;
};

const folder_setup setups[] = {
    {"SaveFolderBelowALinkedHome", {"save_dir = @/home/saves/"}, {}, "@/home/saves/"},
    {"LinkedSavesFolder", {}, {}},
    {"LinkedDatabaseFolder", {}, {}},
    {"MorgueFolderBelowALinkedHome", {}, {"-morgue", "@/home/morgue/"}, "@/run/saves/",
     "@/home/morgue/"},
    {"InitFileBelowALinkedHome", {}, {}, "@/run/saves/", "@/run/morgue/", true},
    {"DataFolderBelowALink", {"yorel_dir = @/home/data/"}, {}},
    {"DirOptionBelowALink", {}, {"-dir", "@/home/data/"}},
    {"ReadOnlyDataFolder", {}, {"-dir", "@/data/"}, "@/run/saves/", "@/run/morgue/", false,
     true},
};

// A failure names the set-up.
void PrintTo(const folder_setup& setup, std::ostream* out) { *out << setup.name; }

std::string with_scratch(std::string text, const std::string& scratch)
{
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at))
    {
        text.replace(at, 1, scratch);
        at += scratch.size();
    }
    return text;
}

// Every file and folder below `dir`, by its path, with its size and time.
std::string listing(const std::string& dir)
{
    std::string text;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
    {
        struct stat st;
        lstat(entry.path().c_str(), &st);
        text += entry.path().string() + " " + std::to_string(st.st_size) + " "
                + std::to_string(st.st_mtime) + "\n";
    }
    return text;
}

// The folder's modes made read-only or writable again, files and folders.
void set_writable(const std::string& dir, bool writable)
{
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        fs::permissions(entry.path(),
                        entry.is_directory() ? fs::perms(writable ? 0755 : 0555)
                                             : fs::perms(writable ? 0644 : 0444));
    fs::permissions(dir, fs::perms(writable ? 0755 : 0555));
}
} // namespace

struct FoldersGameTest : WholeGameTest, testing::WithParamInterface<folder_setup>
{
    std::string init_file, saves, morgue, data;

    // The folders of the set-up: "home" a link to "real-home", which holds
    // the save, morgue and data folders and the init file; "saves" or
    // "saves/db" links where the set-up wants them; "data" a copy of the
    // game's data, read-only when the set-up wants it.
    void SetUp() override
    {
        WholeGameTest::SetUp();
        if (IsSkipped())
            return;
        const folder_setup& setup = GetParam();
        fs::create_directories(scratch + "/real-home/saves");
        fs::create_directories(scratch + "/real-home/morgue");
        fs::create_directory_symlink(scratch + "/real-home", scratch + "/home");
        const std::string checkout = get_parent_directory(YOREL_DATA_DIR);
        fs::create_directory_symlink(checkout, scratch + "/real-home/data");
        if (std::string(setup.name) == "LinkedSavesFolder")
        {
            fs::remove(run_dir + "/saves");
            fs::create_directory_symlink(scratch + "/real-home/saves", run_dir + "/saves");
        }
        if (std::string(setup.name) == "LinkedDatabaseFolder")
        {
            fs::create_directories(scratch + "/real-home/db");
            fs::create_directory_symlink(scratch + "/real-home/db", run_dir + "/saves/db");
        }
        if (setup.read_only_data)
        {
            data = scratch + "/data";
            fs::create_directory(data);
            fs::copy(std::string(YOREL_DATA_DIR), data + "/dat", fs::copy_options::recursive);
            set_writable(data, false);
        }
        saves = with_scratch(setup.save_dir, scratch);
        morgue = with_scratch(setup.morgue_dir, scratch);
        for (const std::string& dir : {saves, morgue})
            game_window::watch_directory(dir);

        init_file = scratch + (setup.linked_init_file ? "/home/init.txt" : "/init.txt");
        std::ofstream init(init_file);
        init << "tile_key_repeat_delay = 0\n";
        for (const std::string& line : setup.init_lines)
            init << with_scratch(line, scratch) << "\n";
    }
    void TearDown() override
    {
        if (!data.empty() && fs::exists(data))
            set_writable(data, true);
        WholeGameTest::TearDown();
    }

    std::vector<std::string> setup_args(std::vector<std::string> more = {}) const
    {
        std::vector<std::string> all{"-rc", init_file};
        for (const std::string& arg : GetParam().arguments)
            all.push_back(with_scratch(arg, scratch));
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
};

TEST_P(FoldersGameTest, ANewGameIsSavedRestoredAndEndsWithItsMorgueFile)
{
    const std::string data_before = data.empty() ? "" : listing(data);

    // A new character: the title picture, the name, a Human Fighter with
    // the first weapon offered.
    ASSERT_NO_FATAL_FAILURE(start_game(setup_args()));
    key("space");
    type(name);
    key("Return");
    key("a");
    key("a");
    key("a");
    ASSERT_TRUE(file_exists(saves + "startns.prf")) << said();

    // Saved and ended; a player file in the save folder.
    ASSERT_TRUE(save_and_leave()) << said();
    EXPECT_TRUE(file_exists(saves + name + ".sav")) << said();

    // Restored from it, the character quits: a death the player chooses,
    // which ends the character and leaves its morgue file.
    ASSERT_NO_FATAL_FAILURE(start_game(setup_args({"-name", name})));
    key("space");
    ASSERT_NO_FATAL_FAILURE(quit_and_leave());
    EXPECT_LT(pid, 0) << "the game did not end";
    EXPECT_FALSE(file_exists(saves + name + ".sav"));
    EXPECT_NE(file_text(saves + "scores").find("name=" + name), std::string::npos) << said();
    std::string dump;
    for (const std::string& f : list_directory_files(morgue))
        if (f.rfind("morgue-" + name, 0) == 0 && f.size() > 4
            && f.compare(f.size() - 4, 4, ".txt") == 0)
            dump = file_text(morgue + f);
    EXPECT_NE(dump.find(name), std::string::npos) << "no morgue file in " << morgue << "\n"
                                                  << said();

    // The data folder is only read.
    if (!data.empty())
    {
        EXPECT_EQ(data_before, listing(data));
    }
}

INSTANTIATE_TEST_SUITE_P(Setups, FoldersGameTest, testing::ValuesIn(setups),
                         [](const testing::TestParamInfo<folder_setup>& info)
                         { return std::string(info.param.name); });
