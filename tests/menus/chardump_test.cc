// The character dump: the level picture (the whole feature grid, or the box
// of the cells the player knows) and the writer with its section order,
// file names and directories.
#include "menus/chardump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message_history.h"
#include "message_fixture.h"
#include "temp_files.h"
#include "world/env.h"
#include "world/map_dump.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

namespace
{
// The picture as write_map_dump writes it.
std::string picture(bool full)
{
    // The writer wants a stdio stream, so the picture goes through a temporary file and is read
    // back.
    FILE* file = test_tmpfile();
    write_map_dump(file, full);
    std::string text;
    // Needed between writing and reading on one stream: it goes back to the start and flushes what
    // was written.
    rewind(file);
    // `c` is an int so that EOF stays distinct from every character value.
    for (int c; (c = fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    fclose(file);
    return text;
}
} // namespace

TEST(MapDump, RememberedBoxAndFullGrid)
{
    EXPECT_EQ("", picture(false)); // nothing known yet

    // Three columns by two rows: each row is three glyphs and a line end, so the picture has 2 x 4
    // = 8 characters.
    for (int x = 10; x <= 12; ++x)
        for (int y = 5; y <= 6; ++y)
        {
            env.remembered_map[x][y].object = DNGN_FLOOR;
            env.remembered_map[x][y].knowledge = MAP_SEEN_FLAG;
        }
    // Column 11 is the second of the box and row 6 its second row, so the blank is at 4 + 1 = 5.
    // The cell keeps its knowledge flag, and the box keeps its size.
    env.remembered_map[11][6].object = 0; // known box, nothing remembered
    const std::string box = picture(false);
    // Stops on a wrong size, before the single characters are indexed.
    ASSERT_EQ(8u, box.size()) << box;
    EXPECT_EQ('\n', box[3]);
    EXPECT_EQ(' ', box[5]);
    EXPECT_EQ(box[0], box[1]);

    // The full picture shows the real grid, the player's glyphs kept.
    const int saved_glyph = options.char_table[0];
    // A wall and a floor side by side at the start of the first row, so indices 0 and 1 of the
    // picture show one of each.
    grd(coord_def(0, 0)) = DNGN_ROCK_WALL;
    grd(coord_def(1, 0)) = DNGN_FLOOR;
    const std::string full = picture(true);
    // 70 rows of 80 glyphs and a line end, whatever the player knows.
    EXPECT_EQ(70u * 81u, full.size());
    EXPECT_NE(full[0], full[1]);
    // The floor has the same glyph in both pictures.
    EXPECT_EQ(box[0], full[1]);
    // Writing the picture leaves the player's glyph table as it was.
    EXPECT_EQ(saved_glyph, options.char_table[0]);

    // An unopenable path writes nothing and says nothing.
    dump_map("/nonexistent-dir/level.map", true);
}

// ---------------------------------------------------------------------------
// The writer: the sections in `dump_order` order, the three files and where
// they go.

namespace
{
// Reads the bytes unchanged. A file that can't be opened gives an empty string, just like an empty
// file, so callers check that the write succeeded as well.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string header_text =
    " Dungeon Yorel Emberfold version 0.5.1 (yorel-ref) character file.\n\n";

// Points the writer at a fresh temporary directory and compares the files it leaves there. The
// base directory, the options, the remembered map and the Lua functions are all global, so the
// fixture puts each of them back afterwards.
class DumpWriterTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        // Run before the lines below, so that the morgue directory and the empty map are set last
        // and stand when the test begins.
        MessageWindowTest::SetUp();
        saved_base_dir = system_environment.yorel_dir;
        options.morgue_dir = morgue.path;
        forget_level();
    }
    void TearDown() override
    {
        system_environment.yorel_dir = saved_base_dir;
        set_default_options(options);
        forget_level();
        // The interpreter is shared, and an unknown dump key is looked up there by name; removing
        // the functions keeps them from answering in a later test.
        ylua.lua_execstring("dump_abc = nil; dump_broken = nil");
    }
    static void forget_level()
    {
        // Covers the whole grid, because the map picture is the box around every known cell and
        // one left over would change its size.
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.remembered_map[x][y] = remembered_cell();
    }

    // The dump text of the order, written under the name "Bob".
    std::string dump_of(const std::vector<std::string>& order)
    {
        // The name is the same each time, so a call overwrites the files of the one before and
        // returns just its own text.
        options.dump_order = order;
        EXPECT_TRUE(write_character_dump("Bob", false, false, nullptr));
        return read_file(morgue.path + "Bob.txt");
    }

    // Its path ends in "/", which is why file names are appended to it directly.
    temp_directory morgue{"yorel-morgue"};
    std::string saved_base_dir;
};
} // namespace

TEST_F(DumpWriterTest, SectionsFollowTheOrderWithLayoutKeysAndLuaFallback)
{
    // The level 0 passed to `error` keeps Lua from putting a source position in front of the
    // message, so the dump line can be compared exactly.
    ASSERT_EQ(0, ylua.lua_execstring("function dump_abc() return 'abc' end\n"
                                     "function dump_broken() error('no luck', 0) end"));
    // An empty order gives an empty file, and a repeated key writes its section again. "" adds an
    // empty line and "-" a rule of 79 dashes. In the last row the rule after the Lua error shows
    // that a failing section doesn't end the dump.
    const struct
    {
        std::vector<std::string> order;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{"header", "", "-", "header"},
         header_text + "\n" + std::string(79, '-') + "\n" + header_text},
        // Keys match exactly: another case is a Lua name, and no such
        // function is no error.
        {{"Header", "HEADER"}, ""},
        {{"dump_abc", "dump_abc"}, "abcabc"},
        {{"dump_broken", "-"}, "Lua dump error: no luck\n" + std::string(79, '-') + "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, dump_of(c.order)) << c.order.size();
}

TEST_F(DumpWriterTest, FileNamesLoseUnsafeCharactersAndStayInTheDirectory)
{
    options.dump_order = {"header"};
    // Dots, blanks, quotes and the exclamation mark are dropped, which leaves "MrONeil" for all
    // three files.
    ASSERT_TRUE(write_character_dump("Mr. O'Neil!", false, false, nullptr));
    for (const char* ext : {".txt", ".lst", ".map"})
        EXPECT_TRUE(file_exists(morgue.path + "MrONeil" + ext)) << ext;

    // Each "/" becomes "_" while dots and blanks vanish, so "../up/and away" turns into
    // "_up_andaway" and can't lead out of the directory.
    ASSERT_TRUE(write_character_dump("../up/and away", false, false, nullptr));
    EXPECT_FALSE(file_exists(morgue.path + "../up"));
    EXPECT_TRUE(file_exists(morgue.path + "_up_andaway.txt"));

    // A directory without its final "/".
    options.morgue_dir = morgue.path + "dumps";
    // The writer needs an existing directory and doesn't make one.
    std::filesystem::create_directory(options.morgue_dir);
    ASSERT_TRUE(write_character_dump("Bob", false, false, nullptr));
    EXPECT_EQ(header_text, read_file(morgue.path + "dumps/Bob.txt"));
}

TEST_F(DumpWriterTest, WithoutMorgueDirectoryTheBaseThenTheCurrentDirectory)
{
    options.dump_order = {"-"};
    options.morgue_dir.clear();
    // This base directory also lacks its final "/", and it serves only because the morgue
    // directory is empty.
    system_environment.yorel_dir = morgue.path + "base";
    std::filesystem::create_directory(system_environment.yorel_dir);
    ASSERT_TRUE(write_character_dump("Bob", false, false, nullptr));
    EXPECT_TRUE(file_exists(morgue.path + "base/Bob.txt"));

    system_environment.yorel_dir.clear();
    // The current directory belongs to the whole process. It is restored straight after the write,
    // and the result is kept in `written` and checked only then, so a failed check can't leave
    // later tests in the temporary directory.
    const std::filesystem::path saved_cwd = std::filesystem::current_path();
    std::filesystem::create_directory(morgue.path + "here");
    std::filesystem::current_path(morgue.path + "here");
    const bool written = write_character_dump("Bob", false, false, nullptr);
    std::filesystem::current_path(saved_cwd);
    EXPECT_TRUE(written);
    for (const char* ext : {".txt", ".lst", ".map"})
        EXPECT_TRUE(file_exists(morgue.path + "here/Bob" + ext)) << ext;
}

TEST_F(DumpWriterTest, AnUnwritableDirectorySaysSoAndFails)
{
    options.dump_order = {"header"};
    options.morgue_dir = morgue.path + "missing/";
    // Taken before the write, so only messages that the write itself causes are read back.
    int position = next_message_slot();
    EXPECT_FALSE(write_character_dump("Bob", false, false, nullptr));
    flush_pending_message();
    std::vector<int> channels;
    const std::vector<std::string> said = get_recent_messages(position, false, &channels);
    // One message for the whole dump, naming the .txt file, although three files were due. The
    // ASSERT also guards the two index reads below.
    ASSERT_EQ(1u, said.size());
    EXPECT_EQ("Error opening file '" + morgue.path + "missing/Bob.txt'", said[0]);
    EXPECT_EQ(MSGCH_ERROR, channels[0]);
}

// Links planted at the dump's names are never written through and FIFOs
// there never waited on: the files they point to keep their text.
TEST_F(DumpWriterTest, PlantedLinksAndFifosAreNotWrittenThrough)
{
    options.dump_order = {"header"};
    const std::string victim = morgue.path + "victim";
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the links are made.
        std::ofstream(victim) << "precious";
    }
    for (const char* ext : {".txt", ".lst"})
        ASSERT_EQ(0, symlink(victim.c_str(), (morgue.path + "Bob" + ext).c_str()));
    // Opening a FIFO for writing normally blocks until a reader comes, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(0, mkfifo((morgue.path + "Bob.map").c_str(), 0600));
    EXPECT_FALSE(write_character_dump("Bob", false, false, nullptr));
    EXPECT_EQ("precious", read_file(victim));
    for (const char* ext : {".txt", ".lst", ".map"})
    {
        struct stat st;
        // `lstat` looks at the link itself; `stat` would follow it to the victim, which is a
        // regular file.
        ASSERT_EQ(0, lstat((morgue.path + "Bob" + ext).c_str(), &st));
        // The planted entries are still there: the writer neither wrote through them nor replaced
        // them with files of its own.
        EXPECT_FALSE(S_ISREG(st.st_mode)) << ext;
    }
    // A failed dump leaves no temporary file behind in the directory.
    for (const auto& entry : std::filesystem::directory_iterator(morgue.path))
        EXPECT_EQ(std::string::npos, entry.path().string().find(".tmp")) << entry.path();
}

TEST_F(DumpWriterTest, TheMapFileHoldsTheKnownBoxOrNothing)
{
    // No section is asked for, yet the map file is written: it doesn't depend on the order.
    options.dump_order = {};
    ASSERT_TRUE(write_character_dump("Bob", false, false, nullptr));
    EXPECT_EQ("", read_file(morgue.path + "Bob.map"));

    for (int x = 10; x <= 12; ++x)
        for (int y = 5; y <= 6; ++y)
        {
            env.remembered_map[x][y].object = DNGN_FLOOR;
            env.remembered_map[x][y].knowledge = MAP_SEEN_FLAG;
        }
    ASSERT_TRUE(write_character_dump("Bob", false, false, nullptr));
    const std::string map = read_file(morgue.path + "Bob.map");
    ASSERT_EQ(8u, map.size()) << map;
    // Both rows hold three floor cells, so the two halves of four characters, line end included,
    // are equal.
    EXPECT_EQ(map.substr(0, 4), map.substr(4, 4));
    EXPECT_EQ('\n', map[3]);
}

TEST(DumpSectionTable, EveryKeyHasItsSectionAndOthersGoToLua)
{
    const char* const keys[] = {"header",    "stats",      "location",       "religion",
                                "burden",    "hunger",     "transform",      "visits",
                                "gold",      "misc",       "turns_by_place", "notes",
                                "inventory", "skills",     "spells",         "mutations",
                                "messages",  "screenshot", "kills_by_place", "kills",
                                "overview",  "hiscore",    "monlist",        "",
                                "-"};
    int rows = 0;
    // The table has no stored size; a null key marks its end, so that row must stay last.
    while (dump_section_table[rows].key)
        ++rows;
    // Equal to the number of keys listed above. A section added to the table fails here until its
    // key joins the list.
    EXPECT_EQ(25, rows);
    for (const char* key : keys)
        EXPECT_NE(dump_section_for(key), &dump_lua_section) << key;
    // Near misses in case, length, trailing blank and punctuation: the lookup compares whole keys
    // and hands anything else to Lua.
    for (const char* key : {"Header", "kill", "header ", "--", "misc,"})
        EXPECT_EQ(dump_section_for(key), &dump_lua_section) << key;
    EXPECT_EQ(dump_section_for("-"), &dump_dash_line);
    EXPECT_EQ(dump_section_for(""), &dump_blank_line);
}
