#include "config/macro_file.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/command.h"
#include "config/command_line.h"
#include "config/init_file.h"
#include "config/options.h"
#include "foundation/message_history.h"
#include "message_fixture.h"
#include "temp_files.h"

namespace
{
using keys = key_sequence;

// A macro directory of its own; the maps start and end empty.
class MacroFileTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        clear_macro_maps();
        options.macro_dir = dir.path;
    }
    void TearDown() override { clear_macro_maps(); }

    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir.path + name, std::ios::binary) << text;
        return dir.path + name;
    }

    // Every message since the last call, as "channel:text" lines.
    static std::string messages()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += std::to_string(stored_message(slot).channel) + ":" + std::string(stored_message(slot).text)
                   + "\n";
        clear_message_history();
        return all;
    }

    // A short name: the failed write's message names the path, and a path
    // much longer than this would wrap it onto a second line.
    temp_directory dir{"ymac"};
};
} // namespace

TEST_F(MacroFileTest, ThePathFallsBackOnTheBaseDirectory)
{
    const struct
    {
        const char* macro_dir;
        const char* base;
        const char* path;
    } cases[] = {
        {"settings/", "/base", "settings/macro.txt"},
        {"mine", "/base", "mine/macro.txt"},
        {"", "/base", "/base/macro.txt"},
        {"", "/base/", "/base/macro.txt"},
        {"", "", "macro.txt"},
    };
    for (const auto& c : cases)
    {
        options.macro_dir = c.macro_dir;
        system_environment.yorel_dir = c.base;
        EXPECT_EQ(macro_file_path(), c.path) << c.macro_dir << " " << c.base;
    }
}

TEST_F(MacroFileTest, EveryLineFormAndContextLoads)
{
    write("macro.txt", "# A comment: K:a\n"
                       "A:lonely\n"
                       "  K:\\{13}\t \r\n"
                       "A:\\{27}\n"
                       "K0:a\n"
                       "A:b\n"
                       "K1:x\n"
                       "A:y\n"
                       "A:z\n"
                       "K2:\\{13}\n"
                       "A:\\{27}\n"
                       "K3:c\n"
                       "A:d\n"
                       "\n"
                       "K4:e\n"
                       "A:f\n"
                       "K7:q\n"
                       "A:g\n"
                       "Kx:q\n"
                       "KK:q\n"
                       "K5:q\n"
                       "M:m\n"
                       "A:\\{!more}hi \n"
                       "M:\\{32}\n"
                       "A:===my_function\n"
                       "M:n\n"
                       "A:\n"
                       "Q:ignored\n"
                       "A line of no form\n"
                       "K\n"
                       "   # an indented comment\n");
    load_macro_files();

    // An action before any trigger defines the empty trigger of the macros.
    EXPECT_EQ(macros[{}], (keys{'l', 'o', 'n', 'e', 'l', 'y'}));
    // "K:" and "K0:" both mean the default keymap; spaces, tabs and the
    // carriage return are trimmed.
    EXPECT_EQ(keymaps[KMC_DEFAULT], (macro_map{{{13}, {27}}, {{'a'}, {'b'}}}));
    // A second action line replaces the first.
    EXPECT_EQ(keymaps[KMC_LEVELMAP], (macro_map{{{'x'}, {'z'}}}));
    EXPECT_EQ(keymaps[KMC_TARGETING], (macro_map{{{13}, {27}}}));
    EXPECT_EQ(keymaps[KMC_CONFIRM], (macro_map{{{'c'}, {'d'}}}));
    // Contexts outside 0 to 4 are ignored, and the action goes to the
    // trigger before them.
    EXPECT_EQ(keymaps[KMC_MENU], (macro_map{{{'e'}, {'g'}}}));
    EXPECT_EQ(macros[{'m'}], (keys{-10, 'h', 'i'}));
    EXPECT_EQ(macros[{' '}], (keys{-10000}));
    EXPECT_EQ(user_function_names, (std::vector<std::string>{"my_function"}));
    // An empty action is kept, and counts as absent.
    EXPECT_EQ(macros.count({'n'}), 1u);
    EXPECT_EQ(find_macro_action(macros, {'n'}), nullptr);
    EXPECT_EQ(macros.size(), 4u);
    EXPECT_EQ(messages(), "");
}

TEST_F(MacroFileTest, AdditionalFilesComeFirstAndUnreadableOnesAreSkipped)
{
    const std::string first = write("first.txt", "K:a\nA:1\nM:q\nA:x\n");
    const std::string second = write("second.txt", "K:a\nA:2\nK:b\nA:3\n");
    write("macro.txt", "K:a\nA:4\n");
    options.additional_macro_file = {first, dir.path + "missing.txt", dir.path, second};
    // What was defined before stays unless a file redefines it.
    store_macro_entry(keymaps[KMC_MENU], {'k'}, {'v'});
    load_macro_files();

    EXPECT_EQ(keymaps[KMC_DEFAULT], (macro_map{{{'a'}, {'4'}}, {{'b'}, {'3'}}}));
    EXPECT_EQ(macros, (macro_map{{{'q'}, {'x'}}}));
    EXPECT_EQ(keymaps[KMC_MENU], (macro_map{{{'k'}, {'v'}}}));
    EXPECT_EQ(messages(), "");

    // Without any file nothing changes.
    options.additional_macro_file.clear();
    options.macro_dir = dir.path + "nowhere/";
    load_macro_files();
    EXPECT_EQ(keymaps[KMC_DEFAULT].size(), 2u);
    EXPECT_EQ(messages(), "");
}

TEST_F(MacroFileTest, TheWriterLaysOutEveryNonEmptyEntry)
{
    store_macro_entry(keymaps[KMC_TARGETING], {13}, {27});
    store_macro_entry(keymaps[KMC_DEFAULT], {'b'}, {'\\'});
    store_macro_entry(keymaps[KMC_DEFAULT], {'a'}, {'x', 'y'});
    store_macro_entry(keymaps[KMC_MENU], {'e'}, {});
    store_macro_entry(macros, {'m'}, {-10, ' '});
    store_macro_entry(macros, {'n'}, {});
    write_macro_file();

    EXPECT_EQ(file_text(dir.path + "macro.txt"),
              "# WARNING: This file is entirely auto-generated.\n"
              "\n"
              "# Key Mappings:\n"
              "K:a\n"
              "A:xy\n"
              "\n"
              "K:b\n"
              "A:\\\\\n"
              "\n"
              "K2:\\{13}\n"
              "A:\\{27}\n"
              "\n"
              "# Command Macros:\n"
              "M:m\n"
              "A:\\{!more}\\{32}\n"
              "\n");
    EXPECT_EQ(messages(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path + "macro.txt.tmp"));
}

TEST_F(MacroFileTest, WrittenMapsReadBackEqual)
{
    store_macro_entry(keymaps[KMC_DEFAULT], {' '}, {'.'});
    store_macro_entry(keymaps[KMC_DEFAULT], {'a', 'b'}, {'x'});
    store_macro_entry(keymaps[KMC_LEVELMAP], {0, 'H'}, {-1, 1005});
    store_macro_entry(keymaps[KMC_TARGETING], {13}, {27});
    store_macro_entry(keymaps[KMC_CONFIRM], {-23, 92}, {'{', '}'});
    store_macro_entry(keymaps[KMC_MENU], {10008}, {'\\', '\\'});
    store_macro_entry(macros, {'m'}, {-10, 'h', 'i'});
    store_macro_entry(macros, {'#'}, {'A', ':'});
    store_macro_entry(macros, {'f'}, parse_key_sequence("===a_function"));
    macro_map written[KMC_CONTEXT_COUNT];
    for (int context = 0; context < KMC_CONTEXT_COUNT; ++context)
        written[context] = keymaps[context];
    const macro_map written_macros = macros;
    // Empty actions are not written.
    store_macro_entry(keymaps[KMC_MENU], {'z'}, {});
    write_macro_file();

    clear_macro_maps();
    load_macro_files();
    for (int context = 0; context < KMC_CONTEXT_COUNT; ++context)
        EXPECT_EQ(keymaps[context], written[context]) << context;
    EXPECT_EQ(macros, written_macros);
    EXPECT_EQ(user_function_name(macros[{'f'}].front()), "a_function");
}

TEST_F(MacroFileTest, AFailedWriteIsReportedAndChangesNothing)
{
    store_macro_entry(keymaps[KMC_DEFAULT], {'a'}, {'b'});
    // A directory that cannot be made: a plain file stands in its way.
    write("plain", "");
    options.macro_dir = dir.path + "plain/settings/";
    write_macro_file();
    EXPECT_EQ(messages(), std::to_string(MSGCH_ERROR) + ":Couldn't open " + dir.path
                              + "plain/settings/macro.txt for writing!\n");
    EXPECT_EQ(keymaps[KMC_DEFAULT], (macro_map{{{'a'}, {'b'}}}));

    // The path is shown as it is: a "<" in it is no colour mark-up (here the
    // plain file "p<red>q<" stands where a directory is wanted).
    write("p<red>q<", "");
    options.macro_dir = dir.path + "p<red>q</red>/";
    clear_message_history();
    int from = 0;
    write_macro_file();
    flush_pending_message();
    EXPECT_EQ(get_recent_messages(from, false, nullptr),
              std::vector<std::string>{"Couldn't open " + dir.path
                                       + "p<red>q</red>/macro.txt for writing!"});
    clear_message_history();

    // A link planted at the file's name is not written through, nor is one
    // planted at the name the old writer used for its temporary.
    options.macro_dir = dir.path;
    write("other.txt", "K:q\nA:w\n");
    ASSERT_EQ(0, symlink((dir.path + "other.txt").c_str(), (dir.path + "macro.txt").c_str()));
    write_macro_file();
    EXPECT_EQ(messages(), std::to_string(MSGCH_ERROR) + ":Couldn't open " + dir.path
                              + "macro.txt for writing!\n");
    EXPECT_EQ(file_text(dir.path + "other.txt"), "K:q\nA:w\n");

    std::filesystem::remove(dir.path + "macro.txt");
    ASSERT_EQ(0, symlink((dir.path + "other.txt").c_str(), (dir.path + "macro.txt.tmp").c_str()));
    write_macro_file();
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(file_text(dir.path + "other.txt"), "K:q\nA:w\n");
    EXPECT_NE(file_text(dir.path + "macro.txt").find("K:a\nA:b\n"), std::string::npos);
}

TEST_F(MacroFileTest, SavingMakesAMissingMacroDirectory)
{
    store_macro_entry(keymaps[KMC_DEFAULT], {'a'}, {'b'});
    options.macro_dir = dir.path + "fresh/settings/";
    write_macro_file();
    EXPECT_EQ(messages(), "");
    clear_macro_maps();
    load_macro_files();
    EXPECT_EQ(keymaps[KMC_DEFAULT], (macro_map{{{'a'}, {'b'}}}));
}

TEST_F(MacroFileTest, FifosEndlessStreamsAndOverlongLinesAreSkipped)
{
    // A FIFO with no writer would block the open; a link to an endless
    // device would never end. Neither is read, and start-up goes on.
    const std::string path = dir.path + "macro.txt";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    load_macro_files();
    EXPECT_TRUE(keymaps[KMC_DEFAULT].empty());
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
    load_macro_files();
    EXPECT_TRUE(keymaps[KMC_DEFAULT].empty());
    std::filesystem::remove(path);

    // A line past the init file's bound is dropped whole; the lines after it
    // still count.
    write("macro.txt", "K:a\nA:" + std::string(MAX_OPTION_LINE + 1, 'b') + "\nK:c\nA:d\n");
    load_macro_files();
    EXPECT_EQ(keymaps[KMC_DEFAULT], (macro_map{{{'c'}, {'d'}}}));
}
