// The text databases: the source format, when a database is rebuilt, the
// plain lookups with embedded Lua, the weighted alternatives with references,
// the key searches, and the shipped sources.
#include "textdb/database.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "allocation_count.h"
#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "fifo_watch.h"
#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/stuff.h"
#include "message_fixture.h"
#include "temp_files.h"
#include "textdb/sqldbm.h"

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace
{
// A data directory and a save directory of the test's own, with helpers to
// write sources, compile them and read the results.
class TextDbTest : public MessageWindowTest
{
protected:
    temp_directory dir{"yorel-textdb"};
    const std::string root = dir.path;
    std::string data, save;
    dbm_handle* handle = nullptr;
    int message_position = 0;

    void SetUp() override
    {
        MessageWindowTest::SetUp();
        message_position = next_message_slot();
        data = root + "data/";
        save = root + "save/";
        fs::create_directories(data);
        fs::create_directories(save);
        system_environment = environment_settings();
        system_environment.yorel_dir = data;
        options.save_dir = save;
    }
    void TearDown() override
    {
        if (handle)
            dbm_close(handle);
        close_text_databases();
    }

    void write(const std::string& name, const std::string& text)
    {
        fs::create_directories(fs::path(data + name).parent_path());
        std::ofstream(data + name, std::ios::binary) << text;
    }
    // Sets a file's modification time to `seconds` after a fixed past time.
    static void set_time(const std::string& path, int seconds)
    {
        const utimbuf times = {1600000000 + seconds, 1600000000 + seconds};
        ASSERT_EQ(0, utime(path.c_str(), &times)) << path;
    }
    // Compiles one source text into a store of its own and opens it.
    dbm_handle* compile(const std::string& text)
    {
        write("one.txt", text);
        fs::remove(save + "one.db");
        parse_text_source(data + "one.txt", save + "one");
        handle = dbm_open((save + "one").c_str());
        return handle;
    }
    // The diagnostic messages printed since the last call.
    std::vector<std::string> diagnostics()
    {
        flush_pending_message();
        std::vector<int> channels;
        const std::vector<std::string> texts =
            get_recent_messages(message_position, false, &channels);
        std::vector<std::string> out;
        for (size_t i = 0; i < texts.size(); ++i)
            if (channels[i] == MSGCH_DIAGNOSTICS)
                out.push_back(texts[i]);
        return out;
    }
    std::string raw(const std::string& key) { return fetch_entry_datum(handle, key).to_string(); }
    std::map<std::string, std::string> all_entries()
    {
        std::map<std::string, std::string> out;
        for (sql_datum k = dbm_firstkey(handle); k.dptr; k = dbm_nextkey(handle))
            out[k.to_string()] = raw(k.to_string());
        return out;
    }
    // Writes every source of the eight databases, empty unless given here.
    void write_all_sources(const std::map<std::string, std::string>& texts)
    {
        for (const text_db& db : text_databases)
            for (const std::string& source : db.source_files)
            {
                const auto it = texts.find(source);
                write(source, it == texts.end() ? "" : it->second);
            }
    }
};

std::map<std::string, std::string>
entries(std::initializer_list<std::pair<const std::string, std::string>> l)
{
    return std::map<std::string, std::string>(l);
}
} // namespace

// ---------------------------------------------------------------------------
// The source format

TEST_F(TextDbTest, SourceFormatGivesKeysAndTexts)
{
    const struct
    {
        const char* name;
        std::string source;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"key trimmed and lowered", "%%%%\nGreat  Hall  \nstone walls\n%%%%\n",
         entries({{"great  hall", "stone walls\n"}})},
        {"single blanks kept in key", "%%%%\nGreat Hall  \nx\n%%%%\n",
         entries({{"great hall", "x\n"}})},
        {"leading blanks and CR", "%%%%\r\n   Orc\r\n  kept lead   \r\n%%%%\n",
         entries({{"orc", "  kept lead\n"}})},
        {"text before first separator ignored", "preamble\nmore\n%%%%\nk\nv\n%%%%",
         entries({{"k", "v\n"}})},
        {"comments dropped, blank-then-hash kept", "%%%%\nk\n# gone\n #kept\n%%%%\n",
         entries({{"k", " #kept\n"}})},
        {"comment before key", "%%%%\n#note\nk\nv\n%%%%\n", entries({{"k", "v\n"}})},
        {"last entry without separator, final break", "%%%%\nk\nv\n", entries({{"k", "v\n\n"}})},
        {"last entry without separator or break", "%%%%\nk\nv", entries({{"k", "v\n"}})},
        {"empty lines after key vanish, inner and final kept", "%%%%\nk\n\n\na\n\nb\n\n%%%%\n",
         entries({{"k", "a\n\nb\n\n"}})},
        {"empty lines before key skipped", "%%%%\n\n  \t\nk\nv\n%%%%\n", entries({{"k", "v\n"}})},
        {"five percent signs separate", "%%%%%\na\n1\n%%%%% x\nb\n2\n%%%%\n",
         entries({{"a", "1\n"}, {"b", "2\n"}})},
        {"key without text", "%%%%\nlonely\n%%%%\n", entries({{"lonely", ""}})},
        {"repeated key keeps first", "%%%%\nk\nfirst\n%%%%\nK\nsecond\n%%%%\n",
         entries({{"k", "first\n"}})},
        {"bytes kept as they are", "%%%%\n\xc3\x89T\xc3\x89\nd\xc3\xa9j\xc3\xa0\n%%%%\n",
         entries({{"\xc3\x89t\xc3\x89", "d\xc3\xa9j\xc3\xa0\n"}})},
    };
    for (const auto& c : cases)
    {
        if (handle)
            dbm_close(handle);
        ASSERT_NE(nullptr, compile(c.source));
        EXPECT_EQ(c.expected, all_entries()) << c.name;
    }
}

TEST_F(TextDbTest, OverlongLinesAreCutAndReadingGoesOn)
{
    compile("%%%%\nk\n" + std::string(1500, 'a') + "\nnext\n%%%%\n");
    EXPECT_EQ(std::string(999, 'a') + "\nnext\n", raw("k"));
}

// ---------------------------------------------------------------------------
// Building and opening

TEST_F(TextDbTest, RebuildsOnlyWhenASourceIsNewer)
{
    text_db db("db/test", {"src/a.txt", "src/b.txt"});
    write("src/a.txt", "%%%%\nshared\nfrom a\n%%%%\n");
    write("src/b.txt", "%%%%\nshared\nfrom b\n%%%%\nonly b\nb\n%%%%\n");
    const std::string compiled = save + "db/test.db";

    // No compiled file: built, and the first source's entry of a repeated
    // key wins.
    EXPECT_TRUE(db.is_stale());
    db.open_store();
    ASSERT_NE(nullptr, db.store);
    EXPECT_EQ("from a\n", query_text_db(db.store, "shared", false));
    EXPECT_EQ("b\n", query_text_db(db.store, "only b", false));
    db.close_store();

    // As old as every source: kept as it is, even though a source changed.
    write("src/a.txt", "%%%%\nshared\nchanged\n%%%%\n");
    set_time(data + "src/a.txt", 10);
    set_time(data + "src/b.txt", 20);
    set_time(compiled, 20);
    EXPECT_FALSE(db.is_stale());
    db.open_store();
    EXPECT_EQ("from a\n", query_text_db(db.store, "shared", false));
    db.close_store();
    EXPECT_EQ(1600000020, file_modification_time(compiled));

    // One source touched: the whole database is built again from all of them.
    set_time(data + "src/b.txt", 21);
    EXPECT_TRUE(db.is_stale());
    db.open_store();
    EXPECT_EQ("changed\n", query_text_db(db.store, "shared", false));
    EXPECT_EQ("b\n", query_text_db(db.store, "only b", false));
    db.close_store();
    EXPECT_GT(file_modification_time(compiled), 1600000021);
    EXPECT_FALSE(db.is_stale());
}

TEST_F(TextDbTest, ARebuildNeverTrustsAHalfBuiltFile)
{
    text_db db("db/test", {"src/a.txt"});
    write("src/a.txt", "%%%%\nk\nold\n%%%%\n");
    db.open_store();
    db.close_store();

    // What an interrupted rebuild leaves behind: a partial file beside the
    // compiled one, which stays older than its source.
    std::ofstream(save + "db/test.new.db") << "half written";
    write("src/a.txt", "%%%%\nk\nnew\n%%%%\n");
    set_time(save + "db/test.db", 5);
    set_time(data + "src/a.txt", 6);

    db.open_store();
    EXPECT_EQ("new\n", query_text_db(db.store, "k", false));
    db.close_store();
    EXPECT_FALSE(fs::exists(save + "db/test.new.db"));
}

// Games rebuilding the same database at once each write a build file of
// their own: every rebuild ends with the complete database under its name.
TEST_F(TextDbTest, GamesRebuildingAtOnceEachUseTheirOwnBuildFile)
{
    text_db db("db/test", {"src/a.txt"});
    std::string source = "%%%%\n";
    for (int i = 0; i < 400; ++i)
        source += "key " + std::to_string(i) + "\n" + std::string(200, 'x') + "\n%%%%\n";
    write("src/a.txt", source);
    db.open_store();
    db.close_store();

    std::vector<pid_t> children;
    for (int c = 0; c < 4; ++c)
    {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            int code = 0;
            try
            {
                for (int i = 0; i < 15; ++i)
                    db.recompile();
            }
            catch (...)
            {
                code = 1;
            }
            _exit(code);
        }
        children.push_back(pid);
    }
    int failed = 0;
    for (const pid_t pid : children)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    EXPECT_EQ(0, failed);
    db.open_store();
    EXPECT_EQ(std::string(200, 'x') + "\n", query_text_db(db.store, "key 399", false));
    db.close_store();
}

// A build file of a game that has ended is removed by the next rebuild;
// one of a game still running is left to it.
TEST_F(TextDbTest, ARebuildRemovesOnlyTheBuildFilesOfEndedGames)
{
    text_db db("db/test", {"src/a.txt"});
    write("src/a.txt", "%%%%\nk\nv\n%%%%\n");
    db.open_store();
    db.close_store();
    // A child that has ended and been waited for: its pid runs nothing.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string dead = save + "db/test.new-" + std::to_string(ended) + ".db";
    const std::string alive = save + "db/test.new-" + std::to_string(getppid()) + ".db";
    std::ofstream(dead) << "half written";
    std::ofstream(alive) << "being written";
    db.recompile();
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
    fs::remove(alive);
}

TEST_F(TextDbTest, ADamagedFileNewerThanItsSourcesIsRebuilt)
{
    text_db db("db/test", {"src/a.txt"});
    write("src/a.txt", "%%%%\nk\nkept\n%%%%\n");
    db.open_store();
    EXPECT_EQ("kept\n", query_text_db(db.store, "k", false));
    db.close_store();
    const std::string compiled = save + "db/test.db";
    set_time(data + "src/a.txt", 5);

    // Garbage, a file cut short, and a store whose build never finished
    // (no completion row): each newer than the source.
    const std::string good = file_text(compiled);
    ASSERT_GT(good.size(), 1024u);
    const std::string damaged[] = {
        std::string(good.size(), 'x'),
        good.substr(0, 1024),
        "",
    };
    for (const std::string& bytes : damaged)
    {
        if (bytes.empty())
        {
            fs::remove(compiled);
            dbm_handle* partial = dbm_open((save + "db/test").c_str());
            dbm_store(partial, datum_view("k"), datum_view("half"));
            dbm_close(partial);
        }
        else
            std::ofstream(compiled, std::ios::binary | std::ios::trunc) << bytes;
        set_time(compiled, 10);
        ASSERT_FALSE(db.is_stale());
        db.open_store();
        ASSERT_NE(nullptr, db.store);
        EXPECT_EQ("kept\n", query_text_db(db.store, "k", false)) << bytes.size();
        db.close_store();
        EXPECT_GT(file_modification_time(compiled), 1600000010);
    }
    // The completion row is no key of the listing.
    db.open_store();
    std::vector<std::string> keys;
    for (sql_datum k = dbm_firstkey(db.store); k.dptr; k = dbm_nextkey(db.store))
        keys.push_back(k.to_string());
    EXPECT_EQ(std::vector<std::string>{"k"}, find_db_keys(db.store, ".", false, nullptr));
    EXPECT_EQ(2u, keys.size());
    db.close_store();
}

// A link at a store's name (to another program's database, or to an empty
// file), or a second name of such a file, is never opened through, even when it looks newer than the sources:
// the store is built as a file of its own and the linked file is left as it
// was. A directory there, which no rebuild can replace, ends the start
// saying so and how to mend it.
TEST_F(TextDbTest, ALinkOrADirectoryAtAStoresNameIsNeverOpenedThrough)
{
    text_db db("db/test", {"src/a.txt"});
    write("src/a.txt", "%%%%\nk\nkept\n%%%%\n");
    set_time(data + "src/a.txt", 5);
    fs::create_directories(save + "db");
    const std::string compiled = save + "db/test.db";

    // Another program's database, and an empty file.
    const std::string other = root + "other.sqlite";
    sqlite3* connection = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(other.c_str(), &connection));
    ASSERT_EQ(SQLITE_OK,
              sqlite3_exec(connection, "CREATE TABLE mine (x); INSERT INTO mine VALUES (1);",
                           nullptr, nullptr, nullptr));
    sqlite3_close(connection);
    const std::string empty = root + "empty";
    std::ofstream(empty).flush();
    for (const bool hard : {false, true})
        for (const std::string& target : {other, empty})
    {
        SCOPED_TRACE(target + (hard ? " (hard link)" : " (symbolic link)"));
        const std::string before = file_text(target);
        set_time(target, 10);
        fs::remove(compiled);
        if (hard)
            fs::create_hard_link(target, compiled);
        else
            fs::create_symlink(target, compiled);
        ASSERT_FALSE(db.is_stale());
        db.open_store();
        ASSERT_NE(nullptr, db.store);
        EXPECT_EQ("kept\n", query_text_db(db.store, "k", false));
        db.close_store();
        EXPECT_TRUE(before == file_text(target)) << "the linked file was changed";
        EXPECT_FALSE(fs::is_symlink(compiled));
        EXPECT_EQ(1u, fs::hard_link_count(compiled));
        if (!hard)
            continue;
        // The other program's file gained no table of the game's.
        ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(target.c_str(), &connection, SQLITE_OPEN_READONLY,
                                             nullptr));
        int tables = -1;
        sqlite3_exec(
            connection, "SELECT count(*) FROM sqlite_master WHERE name = 'dbm';",
            [](void* count, int, char** values, char**)
            {
                *static_cast<int*>(count) = atoi(values[0]);
                return 0;
            },
            &tables, nullptr);
        sqlite3_close(connection);
        EXPECT_EQ(0, tables);
    }

    fs::remove(compiled);
    fs::create_directory(compiled);
    EXPECT_EXIT(db.open_store(), ExitedWithCode(1),
                testing::HasSubstr(
                    "/save/db/test.db is a directory, where the game keeps a file it builds from "
                    "its texts; move the directory away to play."));
}

// A save folder reached through a symbolic link, in any folder of its path
// (a home on another disk, a linked saves/ or saves/db), builds and opens
// its stores as the same folder by its real path does.
TEST_F(TextDbTest, AStoreInAFolderReachedThroughALinkOpens)
{
    write("src/a.txt", "%%%%\nk\nkept\n%%%%\n");
    const std::string real = root + "real/";
    fs::create_directories(real + "inner/db");
    fs::create_symlink(real, root + "home");
    fs::create_symlink(real + "inner", root + "saves");
    fs::create_directories(root + "plain");
    fs::create_symlink(real + "inner/db", root + "plain/db");
    const std::string kept_save = options.save_dir;
    for (const std::string& folder : {root + "home/inner/", root + "saves/", root + "plain/"})
    {
        SCOPED_TRACE(folder);
        options.save_dir = folder;
        fs::remove(real + "inner/db/test.db");
        text_db db("db/test", {"src/a.txt"});
        // Built, and opened again once built.
        for (int open = 0; open < 2; ++open)
        {
            db.open_store();
            ASSERT_NE(nullptr, db.store);
            EXPECT_EQ("kept\n", query_text_db(db.store, "k", false));
            db.close_store();
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real + "inner/db/test.db")));
    }
    options.save_dir = kept_save;
}

// SQLite opens a store's journal, write-ahead log and shared-memory file
// beside it by their names alone. A link there (to another file), a second
// name of another file, or a FIFO is never opened through: it goes, and
// the store opens, even a store in write-ahead mode, whose log SQLite would
// open at every start. The file it named is left as it was. A directory
// there, which cannot simply go, ends the start naming it.
TEST_F(TextDbTest, WhatStandsAtAStoresSideNamesIsNeverOpenedThrough)
{
    text_db db("db/test", {"src/a.txt"});
    write("src/a.txt", "%%%%\nk\nkept\n%%%%\n");
    set_time(data + "src/a.txt", 5);
    const std::string compiled = save + "db/test.db";
    const std::string target = root + "target";
    const std::string bytes(4096, 'q');
    const auto plant = [&](const std::string& kind, const std::string& at)
    {
        if (kind == "link")
            fs::create_symlink(target, at);
        else if (kind == "hard link")
            fs::create_hard_link(target, at);
        else
            ASSERT_EQ(0, mkfifo(at.c_str(), 0644));
    };
    for (const std::string side : {"-journal", "-wal", "-shm"})
        for (const std::string kind : {"link", "hard link", "FIFO"})
        {
            SCOPED_TRACE(side + " " + kind);
            // A store in write-ahead mode, as another program may leave it.
            fs::remove(compiled);
            db.open_store();
            db.close_store();
            sqlite3* connection = nullptr;
            ASSERT_EQ(SQLITE_OK, sqlite3_open(compiled.c_str(), &connection));
            ASSERT_EQ(SQLITE_OK, sqlite3_exec(connection, "PRAGMA journal_mode = WAL;", nullptr,
                                              nullptr, nullptr));
            sqlite3_close(connection);
            std::ofstream(target, std::ios::binary | std::ios::trunc) << bytes;
            ASSERT_NO_FATAL_FAILURE(plant(kind, compiled + side));
            // Both of the log's names at once, as a copied folder has them.
            if (side == "-wal")
            {
                ASSERT_NO_FATAL_FAILURE(plant(kind, compiled + "-shm"));
            }

            for (int open = 0; open < 2; ++open)
            {
                db.open_store();
                ASSERT_NE(nullptr, db.store);
                EXPECT_EQ("kept\n", query_text_db(db.store, "k", false));
                db.close_store();
            }
            EXPECT_TRUE(bytes == file_text(target)) << "the linked file was changed";
            for (const std::string name : {"-journal", "-wal", "-shm"})
            {
                const fs::file_status st = fs::symlink_status(compiled + name);
                EXPECT_TRUE(!fs::exists(st) || fs::is_regular_file(st)) << name;
                EXPECT_TRUE(!fs::exists(st) || fs::hard_link_count(compiled + name) == 1) << name;
            }
            fs::remove(target);
        }

    for (const std::string side : {"-journal", "-wal", "-shm"})
    {
        SCOPED_TRACE(side);
        fs::create_directory(compiled + side);
        EXPECT_EXIT(db.open_store(), ExitedWithCode(1),
                    HasSubstr("/save/db/test.db" + side + " is a directory"));
        fs::remove(compiled + side);
    }
}

TEST_F(TextDbTest, CompiledNamesKeepTheirCase)
{
    write_all_sources({{"database/FAQ.txt", "%%%%\nq1\nWhy?\n%%%%\n"}});
    open_text_databases();
    EXPECT_TRUE(fs::exists(save + "db/FAQ.db"));
    EXPECT_TRUE(fs::exists(save + "db/descriptions.db"));
    for (const text_db& db : text_databases)
        EXPECT_NE(nullptr, db.store) << db.store_name;
    close_text_databases();
    for (const text_db& db : text_databases)
        EXPECT_EQ(nullptr, db.store) << db.store_name;
}

TEST_F(TextDbTest, FatalProblemsEndTheProgram)
{
    // A source found nowhere stops the program, even with a compiled file.
    text_db db("db/test", {"src/gone.txt"});
    fs::create_directories(save + "db");
    std::ofstream(save + "db/test.db") << "";
    EXPECT_EXIT(db.open_store(), ExitedWithCode(1),
                "^Cannot find data file 'src/gone.txt' anywhere, aborting\n$");

    // The DB directory cannot be made where a plain file stands.
    write("src/a.txt", "%%%%\nk\nv\n");
    options.save_dir = save + "blocked/";
    fs::create_directories(save + "blocked");
    std::ofstream(save + "blocked/db") << "file";
    text_db blocked("db/test", {"src/a.txt"});
    EXPECT_EXIT(blocked.open_store(), ExitedWithCode(1),
                "^DB directory \".*blocked/db/\" does not exist and I can't create it.\n$");

    EXPECT_DEATH(text_db("db/bad", {"src/a.dat"}),
                 "ASSERT\\(strstr\\(input_file, \"\\.txt\"\\) != 0\\) in 'database.cc'");
}

// The sources are found in the data folders, and a data folder may be one
// the player names: a source that is no regular file ends the start by
// name, never waited on (a FIFO) or read as if it were one. A data folder
// reached through a link, and one that cannot be written, are read as ever.
TEST_F(TextDbTest, ASourceThatIsNoRegularFileEndsTheStartByName)
{
    text_db db("db/test", {"src/a.txt"});
    const std::string source = data + "src/a.txt";
    fs::create_directories(data + "src");
    EXPECT_EXIT(
        {
            fifo_watch fifo(source);
            db.open_store();
            std::fprintf(stderr, "not refused (%s)\n",
                         fifo.was_waited_on() ? "waited on the FIFO" : "read");
            std::exit(0);
        },
        ExitedWithCode(1),
        testing::ContainsRegex("Unable to open input file: /.*/data/src/a.txt is a FIFO, not a "
                               "regular file"));
    const struct
    {
        const char* kind;
        void (*plant)(const std::string& path);
    } others[] = {
        {"a directory", [](const std::string& path) { fs::create_directory(path); }},
        {"a character device",
         [](const std::string& path) { fs::create_symlink("/dev/null", path); }},
    };
    for (const auto& other : others)
    {
        SCOPED_TRACE(other.kind);
        fs::remove(source);
        other.plant(source);
        EXPECT_EXIT((db.open_store(), std::exit(0)), ExitedWithCode(1),
                    testing::ContainsRegex("Unable to open input file: /.*/data/src/a.txt is "
                                           + std::string(other.kind) + ", not a regular file"));
    }

    fs::remove(source);
    write("src/a.txt", "%%%%\nk\nthrough the link\n%%%%\n");
    fs::create_directory_symlink(data, root + "linked");
    system_environment.yorel_dir = root + "linked/";
    fs::permissions(data + "src",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    db.open_store();
    fs::permissions(data + "src", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_NE(nullptr, db.store);
    EXPECT_EQ("through the link\n", query_text_db(db.store, "k", false));
    db.close_store();
}

// ---------------------------------------------------------------------------
// Plain lookups

TEST_F(TextDbTest, EmbeddedLuaIsReplacedByItsResult)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"A {{return 'stone'}} wall.", "A stone wall."},
        {"Sum {{return 1 + 2}}.", "Sum 3."},
        {"Half {{return 3 / 2}}.", "Half 1.5."},
        {"[{{}}]", "[]"},
        {"[{{return nil}}]", "[]"},
        {"[{{return true}}][{{return {} }}]", "[][]"},
        // A result is never run again; a later block still is.
        {"{{return '{' .. '{x'}} {{return 2}}", "{{x 2"},
        {"{{ return string.rep('ab', 2) }}", "abab"},
        {"no chunks at all", "no chunks at all"},
        // No closing marker: earlier blocks replaced, the rest as it was.
        {"{{return 'x'}} then {{return 'y'", "x then {{return 'y'"},
    };
    std::string source;
    int n = 0;
    for (const auto& c : cases)
        source += "%%%%\nentry" + std::to_string(n++) + "\n" + c.text + "\n";
    compile(source + "%%%%\n");
    n = 0;
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.expected) + "\n",
                  query_text_db(handle, "entry" + std::to_string(n++), false))
            << c.text;
    // Only the entry without its closing marker complained, and only once.
    EXPECT_THAT(diagnostics(), ElementsAre("Unbalanced {{, bailing."));
    EXPECT_EQ(1,
              stored_message((next_message_slot() + NUM_STORED_MESSAGES - 1) % NUM_STORED_MESSAGES)
                  .repeats);
}

TEST_F(TextDbTest, AFailingChunkShowsItsErrorAndStopsTheRest)
{
    compile("%%%%\nsyntax\nA {{return +}} B {{return 1}}\n"
            "%%%%\nruntime\n{{error('broken')}} {{return 1}}\n%%%%\n");
    const std::string syntax = query_text_db(handle, "syntax", false);
    EXPECT_THAT(syntax, testing::MatchesRegex("A \\{\\{.*db_embedded_lua.*\\}\\} B "
                                              "\\{\\{return 1\\}\\}\n"));
    const std::string runtime = query_text_db(handle, "runtime", false);
    EXPECT_THAT(runtime, HasSubstr("broken"));
    EXPECT_THAT(runtime, testing::EndsWith("}} {{return 1}}\n"));
}

TEST_F(TextDbTest, ChunksRunUnderTheUserScriptLimits)
{
    // The memory cap and the missing io library of user scripts hold here
    // too; either failure is shown like any other.
    compile("%%%%\nbig\n[{{return string.rep('x', 4000000)}}] {{return 1}}\n"
            "%%%%\nio\n[{{return io.open('/etc/passwd')}}]\n%%%%\n");
    for (const char* key : {"big", "io"})
    {
        const std::string text = query_text_db(handle, key, false);
        EXPECT_THAT(text, testing::StartsWith("[{{")) << key;
        EXPECT_THAT(text, testing::MatchesRegex("\\[\\{\\{.+\\}\\}\\].*")) << key;
    }
    EXPECT_THAT(query_text_db(handle, "big", false), testing::EndsWith("}}] {{return 1}}\n"));
}

TEST_F(TextDbTest, PlainLookupsChooseTheirDatabaseAndKeyCase)
{
    write_all_sources({
        {"descript/monsters.txt", "%%%%\nCave Orc\nA squat orc.\n%%%%\n"},
        {"database/quotes.txt", "%%%%\ncave orc\n\"Grr.\"\n%%%%\n"},
        {"database/help.txt", "%%%%\nTargeting\nPress <w>f</w>.\n%%%%\n"},
        {"database/FAQ.txt", "%%%%\nQ1\nWhat?\n%%%%\nA1\nThat.\n%%%%\n"},
    });
    // Nothing is found before the databases are open.
    EXPECT_EQ("", lookup_long_description("cave orc"));
    EXPECT_EQ("", lookup_random_name("x"));
    open_text_databases();

    EXPECT_EQ("A squat orc.\n", lookup_long_description("CAVE ORC"));
    EXPECT_EQ("\"Grr.\"\n", lookup_quote("Cave Orc"));
    EXPECT_EQ("", lookup_help_text("Targeting"));
    EXPECT_EQ("Press <w>f</w>.\n", lookup_help_text("targeting"));
    EXPECT_EQ("What?\n", lookup_faq_question("q1"));
    EXPECT_EQ("That.\n", lookup_faq_answer("q1"));
    EXPECT_EQ("", lookup_faq_question("Q1"));
    EXPECT_EQ("", lookup_long_description("no such thing"));
}

// ---------------------------------------------------------------------------
// Randomised lookups

TEST_F(TextDbTest, WeightsDecideHowOftenEachAlternativeComes)
{
    compile("%%%%\nthree\n\nw:0\nnever\n\n\nw:5\nrare\n\ncommon\n\n%%%%\n");
    seed_random(1234);
    std::map<std::string, int> seen;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i)
        ++seen[pick_weighted_alternative(handle, "three", "")];
    EXPECT_EQ(0, seen["never"]);
    EXPECT_NEAR(draws / 3, seen["rare"], draws / 20);
    EXPECT_NEAR(2 * draws / 3, seen["common"], draws / 20);
    EXPECT_EQ(draws, seen["rare"] + seen["common"]);
}

TEST_F(TextDbTest, WeightsAreClampedAndSummedWithoutOverflow)
{
    int weight = 3;
    EXPECT_FALSE(read_entry_weight("x:5", weight));
    EXPECT_FALSE(read_entry_weight("w:", weight));
    EXPECT_FALSE(read_entry_weight("w:many", weight));
    EXPECT_EQ(3, weight);
    const std::pair<const char*, int> lines[] = {{"w:12", 12},
                                                 {"w: 7", 7},
                                                 {"w:-3", 0},
                                                 {"w:10001", 10000},
                                                 {"w:99999999999999999999999", 10000},
                                                 {"w:-99999999999999999999", 0}};
    for (const auto& line : lines)
    {
        ASSERT_TRUE(read_entry_weight(line.first, weight)) << line.first;
        EXPECT_EQ(line.second, weight) << line.first;
    }

    // Two huge weights count 10000 each: their sum would pass the int range.
    compile("%%%%\nhuge\n\nw:2147483647\nfirst\n\nw:2147483647\nsecond\n\n"
            "w:-2147483647\nnever\n\n%%%%\n");
    seed_random(77);
    std::map<std::string, int> seen;
    for (int i = 0; i < 2000; ++i)
        ++seen[pick_weighted_alternative(handle, "huge", "")];
    EXPECT_EQ(0, seen["never"]);
    EXPECT_NEAR(1000, seen["first"], 150);
    EXPECT_EQ(2000, seen["first"] + seen["second"]);

    // A long entry is picked from in time linear in its length.
    std::string entry = "%%%%\nlong\n\n";
    for (int i = 0; i < 80000; ++i)
        entry += "line " + std::to_string(i) + "\n\n";
    dbm_close(handle);
    compile(entry + "%%%%\n");
    // Linear work shows in what it allocates: a bounded multiple of the
    // entry (each of its 80,000 lines a piece of its own), where copying
    // what is left at each line would take some 40,000 entries' worth.
    size_t allocated = 0;
    {
        allocation_count count;
        EXPECT_EQ(0u, pick_weighted_alternative(handle, "long", "").find("line "));
        allocated = count.bytes();
    }
    EXPECT_LT(allocated, 64 * entry.size());
}

TEST_F(TextDbTest, AlternativeShapesAndMalformedEntries)
{
    compile("%%%%\nweight at end\nw:5\n"
            "%%%%\nempty after weight\nw:5\n\n"
            "%%%%\nall zero\nw:0\na\n\nw:0\nb\n"
            "%%%%\nweight with words\nw:7 heavy\nthe text\n"
            "%%%%\nblank before w\n w:7\nline\n"
            "%%%%\nlate w line\nfirst\nw:3\n"
            "%%%%\nmultiline\n  one \n two  \n"
            "%%%%\nnothing\n"
            "%%%%\n");
    const struct
    {
        const char* key;
        const char* expected;
    } cases[] = {
        {"weight at end", "BUG, WEIGHT AT END OF ENTRY"},
        {"empty after weight", ""},
        {"all zero", "BUG, NO STRING CHOSEN"},
        {"weight with words", "the text"},
        {"blank before w", "w:7\nline"},
        {"late w line", "first\nw:3"},
        {"multiline", "one\n two"},
        {"nothing", ""},
        {"absent", ""},
        {"WEIGHT WITH WORDS", "the text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, pick_weighted_alternative(handle, c.key, "")) << c.key;

    // An entry whose only lines are empty, stored as it is, has no
    // alternative at all.
    dbm_store(handle, datum_view(std::string("blank")), datum_view(std::string("\n\n\n")));
    EXPECT_EQ("BUG, EMPTY ENTRY", pick_weighted_alternative(handle, "blank", ""));
}

TEST_F(TextDbTest, ReferencesExpandAtEveryLevel)
{
    compile("%%%%\ngreeting\n@hello@, @who@! @player_name@ @ghost@\n"
            "%%%%\nhello\nHail\n"
            "%%%%\nwho\n@title@ of @place@\n"
            "%%%%\ntitle\nlord\n"
            "%%%%\nplace\nthe deep\n"
            "%%%%\nghost\n\n"
            "%%%%\nlone\nan @ alone\n"
            "%%%%\nself\nx @self@\n"
            "%%%%\n");
    int count = 0;
    EXPECT_EQ("Hail, lord of the deep! @player_name@ @ghost@",
              expand_db_references(handle, "greeting", "", count, 0));

    EXPECT_THAT(diagnostics(), testing::IsEmpty());

    count = 0;
    EXPECT_EQ("an @ alone", expand_db_references(handle, "lone", "", count, 0));
    EXPECT_THAT(diagnostics(), ElementsAre("Unbalanced @, bailing."));

    // The entry and nine nested levels are expanded; the tenth is cut off.
    count = 0;
    std::string expected;
    for (int i = 0; i < 10; ++i)
        expected += "x ";
    EXPECT_EQ(expected + "TOO MUCH RECURSION", expand_db_references(handle, "self", "", count, 0));
    EXPECT_THAT(diagnostics(), ElementsAre("Too many nested replacements, bailing."));
}

TEST_F(TextDbTest, AtMostAHundredReferencesPerLookup)
{
    std::string refs;
    for (int i = 0; i < 101; ++i)
        refs += "@r@";
    compile("%%%%\nmany\n" + refs + "\n%%%%\nr\no\n%%%%\n");
    int count = 0;
    EXPECT_EQ(std::string(100, 'o') + "@r@", expand_db_references(handle, "many", "", count, 0));
    EXPECT_EQ(101, count);
    EXPECT_THAT(diagnostics(), ElementsAre("Too many string replacements, bailing."));
}

TEST_F(TextDbTest, ASuffixIsPreferredAtEveryLevel)
{
    write_all_sources({{"database/shout.txt", "%%%%\nshout\n@noise@ @cry@\n"
                                              "%%%%\nshout_loud\n@noise@ @cry@!\n"
                                              "%%%%\nnoise\nhum\n"
                                              "%%%%\nnoise_loud\nroar\n"
                                              "%%%%\ncry\nhey\n"
                                              "%%%%\ncry_loud\n\n"
                                              "%%%%\n"}});
    open_text_databases();
    EXPECT_EQ("hum hey", lookup_shout("shout"));
    EXPECT_EQ("roar hey!", lookup_shout("SHOUT", "_loud"));
    EXPECT_EQ("roar", lookup_shout("noise", "_LOUD"));
    EXPECT_EQ("", lookup_shout("nothing", "_loud"));
}

TEST_F(TextDbTest, RandomLookupsReadTheirOwnDatabases)
{
    write_all_sources({
        {"database/randname.txt", "%%%%\nweapon\n\"Dawn\"\n%%%%\n"},
        {"database/insult.txt", "%%%%\ninsult\nworm\n%%%%\n"},
        {"database/monspeak.txt", "%%%%\ngoblin\nYou @insult@!\n%%%%\n"},
        {"database/shout.txt", "%%%%\ngoblin\nThe goblin calls you a @insult@.\n%%%%\n"},
        {"database/miscname.txt", "%%%%\nsound_name\nchiming\n%%%%\n"},
    });
    open_text_databases();
    EXPECT_EQ("\"Dawn\"", lookup_random_name("weapon"));
    EXPECT_EQ("You worm!", lookup_speech_string("goblin"));
    EXPECT_EQ("The goblin calls you a worm.", lookup_shout("goblin"));
    EXPECT_EQ("chiming", lookup_misc_name("sound_name"));
    EXPECT_EQ("", lookup_misc_name("goblin"));
}

// ---------------------------------------------------------------------------
// Key searches

namespace
{
bool reject_all(std::string, std::string) { return true; }
bool reject_orc_texts(std::string, std::string text)
{
    return text.find("orc") != std::string::npos;
}
std::string seen_filter_text;
bool record_text(std::string key, std::string text)
{
    seen_filter_text += key + "=" + text + ";";
    return false;
}
} // namespace

TEST_F(TextDbTest, KeySearchesMatchKeysOrTexts)
{
    compile("%%%%\ncave orc\nA squat orc.\n"
            "%%%%\norc warrior\nA big orc.\n"
            "%%%%\norc__hidden\nA secret orc.\n"
            "%%%%\nelf\nA tall {{return 'orc'}} friend.\n"
            "%%%%\n");
    EXPECT_THAT(find_db_keys(handle, "orc", false, nullptr),
                UnorderedElementsAre("cave orc", "orc warrior"));
    EXPECT_THAT(find_db_keys(handle, "ORC", false, nullptr), testing::IsEmpty());
    EXPECT_THAT(find_db_keys(handle, "ORC", true, nullptr),
                UnorderedElementsAre("cave orc", "orc warrior"));
    EXPECT_THAT(find_db_keys(handle, "", true, nullptr), testing::IsEmpty());
    EXPECT_THAT(find_db_keys(handle, "(", true, nullptr), testing::IsEmpty());
    EXPECT_THAT(find_db_keys(handle, ".", true, reject_all), testing::IsEmpty());

    // Texts as compiled: the embedded chunk is not run.
    EXPECT_THAT(find_db_keys_by_text(handle, "orc", false, nullptr),
                UnorderedElementsAre("cave orc", "orc warrior", "elf"));
    EXPECT_THAT(find_db_keys_by_text(handle, "big|tall", false, nullptr),
                UnorderedElementsAre("orc warrior", "elf"));
    EXPECT_THAT(find_db_keys_by_text(handle, "A", false, reject_orc_texts), testing::IsEmpty());

    seen_filter_text.clear();
    EXPECT_THAT(find_db_keys(handle, "^elf$", false, record_text), ElementsAre("elf"));
    EXPECT_EQ("elf=;", seen_filter_text);
    seen_filter_text.clear();
    find_db_keys_by_text(handle, "tall", false, record_text);
    EXPECT_EQ("elf=A tall {{return 'orc'}} friend.\n;", seen_filter_text);
}

TEST_F(TextDbTest, DatabaseSearchesNeedTheirDatabaseOpen)
{
    EXPECT_THAT(find_description_keys(".", nullptr), testing::IsEmpty());
    EXPECT_THAT(find_description_keys_by_text(".", nullptr), testing::IsEmpty());
    EXPECT_THAT(get_faq_question_keys(), testing::IsEmpty());

    write_all_sources({
        {"descript/items.txt", "%%%%\nLong Sword\nA blade.\n%%%%\nsword__x\nblade\n%%%%\n"},
        {"database/FAQ.txt",
         "%%%%\nQuestion One\nWhy?\n%%%%\nauestion One\nBecause.\n%%%%\nq\nbare\n%%%%\n"},
    });
    open_text_databases();
    EXPECT_THAT(find_description_keys("LONG", nullptr), ElementsAre("long sword"));
    EXPECT_THAT(find_description_keys_by_text("BLADE", nullptr), ElementsAre("long sword"));
    EXPECT_THAT(get_faq_question_keys(), ElementsAre("question one"));
    EXPECT_EQ("Because.\n", lookup_faq_answer("question one"));
}

// ---------------------------------------------------------------------------
// The shipped sources

TEST_F(TextDbTest, ShippedSourcesCompileAndResolve)
{
    system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
    open_text_databases();

    for (const text_db& db : text_databases)
    {
        ASSERT_NE(nullptr, db.store) << db.store_name;
        EXPECT_NE(nullptr, dbm_firstkey(db.store).dptr) << db.store_name << " has no entries";
        while (dbm_nextkey(db.store).dptr)
        {
        }
    }

    // Every plain entry's Lua runs; every randomised entry resolves.
    for (int i : {TEXT_DB_DESCRIPTIONS, TEXT_DB_QUOTES, TEXT_DB_HELP, TEXT_DB_FAQ})
        for (const std::string& key : find_db_keys(text_databases[i].store, ".", false, nullptr))
            EXPECT_THAT(query_text_db(text_databases[i].store, key, false),
                        testing::Not(HasSubstr("{{")))
                << text_databases[i].store_name << ": " << key;
    for (int i : {TEXT_DB_RANDART, TEXT_DB_SPEAK, TEXT_DB_SHOUT, TEXT_DB_MISC})
        for (const std::string& key : find_db_keys(text_databases[i].store, ".", false, nullptr))
            for (int n = 0; n < 5; ++n)
            {
                int count = 0;
                const std::string text =
                    expand_db_references(text_databases[i].store, key, "", count, 0);
                EXPECT_THAT(text, testing::Not(HasSubstr("BUG")))
                    << text_databases[i].store_name << ": " << key;
                EXPECT_THAT(text, testing::Not(HasSubstr("TOO MUCH")))
                    << text_databases[i].store_name << ": " << key;
            }

    for (const char* key : {"sound_name", "smell_name", "writing_name", "glowing_colour_name"})
        EXPECT_NE("", lookup_misc_name(key)) << key;
    const std::vector<std::string> questions = get_faq_question_keys();
    EXPECT_FALSE(questions.empty());
    for (const std::string& q : questions)
        EXPECT_NE("", lookup_faq_answer(q)) << q;
}

// The shipped help pages of the travel and stash search prompts, read
// through the game's own database reader.
TEST_F(TextDbTest, TheShippedHelpHoldsThePromptPages)
{
    std::ifstream in(std::string(YOREL_TEST_SOURCE_DIR) + "/../dat/database/help.txt");
    ASSERT_TRUE(in.good());
    const std::string shipped((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    write_all_sources({{"database/help.txt", shipped}});
    open_text_databases();
    for (const char* key : {"interlevel-travel.branch.prompt", "interlevel-travel.depth.prompt",
                            "stash-search.prompt"})
        EXPECT_NE(lookup_help_text(key), "") << key;
    EXPECT_NE(lookup_help_text("interlevel-travel.depth.prompt").find("<w>$</w>"),
              std::string::npos);
}
