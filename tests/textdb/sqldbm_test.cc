// The key/value store: file names, storing and fetching, key listings,
// datums, and the fatal path of a store that cannot be written.
#include "textdb/sqldbm.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "temp_files.h"

namespace fs = std::filesystem;

namespace
{
class StoreTest : public testing::Test
{
protected:
    // The order of the two members matters: root is initialised from dir.path, so dir must be
    // built first. Tests append file names to root directly, without adding a separator.
    temp_directory dir{"yorel-dbm"};
    const std::string root = dir.path;
};

std::string fetch(dbm_handle* h, const std::string& key)
{
    // The view borrows the bytes of key, which the caller keeps alive through the call. The
    // fetched datum is a temporary, so its text is copied out before it goes away.
    return dbm_fetch(h, datum_view(key)).to_string();
}

int store(dbm_handle* h, const std::string& key, const std::string& value)
{
    return dbm_store(h, datum_view(key), datum_view(value));
}

std::vector<std::string> listing(dbm_handle* h)
{
    std::vector<std::string> keys;
    // A null dptr ends the listing, not a zero size, because a datum made from an empty string
    // still has a non-null pointer.
    for (sql_datum k = dbm_firstkey(h); k.dptr; k = dbm_nextkey(h))
        keys.push_back(k.to_string());
    return keys;
}
} // namespace

TEST_F(StoreTest, FileNameGetsOneDbSuffix)
{
    // The suffix is judged at the end of the name: done.db stays as it is, while mid.db.x, with
    // .db in its middle, still gains one.
    const struct
    {
        const char* given;
        const char* file;
    } cases[] = {
        {"plain", "plain.db"},
        {"done.db", "done.db"},
        {"mid.db.x", "mid.db.x.db"},
    };
    for (const auto& c : cases)
    {
        dbm_handle* h = dbm_open((root + c.given).c_str());
        ASSERT_NE(nullptr, h) << c.given;
        EXPECT_EQ(root + c.file, h->file_path);
        dbm_close(h);
        EXPECT_TRUE(fs::exists(root + c.file)) << c.given;
    }
}

TEST_F(StoreTest, NoNameOrNoDirectoryGivesNoHandle)
{
    EXPECT_EQ(nullptr, dbm_open(""));
    EXPECT_EQ(nullptr, dbm_open((root + "missing/dir/x").c_str()));

    // dbm_open hands back a null pointer and so no error text. Building the handle directly and
    // calling open_file keeps the object at hand for reading last_error_text.
    dbm_handle h("", false);
    h.open_file("");
    EXPECT_FALSE(h.has_connection());
    EXPECT_EQ("No filename!", h.last_error_text);
    EXPECT_EQ(0, dbm_close(nullptr));
}

TEST_F(StoreTest, FirstValueOfAKeyStaysAndSurvivesReopening)
{
    const std::string name = root + "kv";
    dbm_handle* h = dbm_open(name.c_str());
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(0, store(h, "orc", "green"));
    // Storing under a present key returns 0 like a real insertion, yet the old value stays. A
    // return of 0 therefore does not prove that the new value was written.
    EXPECT_EQ(0, store(h, "orc", "blue"));
    EXPECT_EQ(0, store(h, "elf", ""));
    EXPECT_EQ("green", fetch(h, "orc"));
    dbm_close(h);

    // The second opening's CREATE TABLE fails on the existing table, which
    // does no harm; the committed rows are there.
    h = dbm_open(name.c_str());
    ASSERT_NE(nullptr, h);
    EXPECT_EQ("green", fetch(h, "orc"));
    // A reopened store must still accept new rows, and the third opening shows that this row was
    // kept too.
    EXPECT_EQ(0, store(h, "imp", "red"));
    dbm_close(h);
    h = dbm_open(name.c_str());
    EXPECT_EQ("red", fetch(h, "imp"));
    // The keys are compared as sets, so this test does not depend on the order in which the store
    // lists them.
    const std::vector<std::string> keys = listing(h);
    EXPECT_EQ(std::set<std::string>({"orc", "elf", "imp"}),
              std::set<std::string>(keys.begin(), keys.end()));
    dbm_close(h);
}

TEST_F(StoreTest, AbsentKeyGivesAnOwnedEmptyDatum)
{
    dbm_handle* h = dbm_open((root + "kv").c_str());
    // An absent key yields a non-null pointer with size 0, unlike the end of a listing, which
    // yields a null pointer.
    const sql_datum value = dbm_fetch(h, datum_view(std::string("nothing")));
    EXPECT_TRUE(value.owned);
    EXPECT_NE(nullptr, value.dptr);
    EXPECT_EQ(0, value.dsize);

    const sql_datum none = dbm_firstkey(h);
    EXPECT_EQ(nullptr, none.dptr);
    dbm_close(h);
}

TEST_F(StoreTest, ListingRestartsAfterItsEndAndMixesWithFetches)
{
    dbm_handle* h = dbm_open((root + "kv").c_str());
    for (const char* k : {"a", "b", "c"})
        store(h, k, std::string(k) + "!");

    std::vector<std::string> keys;
    // The fetch inside the loop runs while the listing is half done. It must not move or reset the
    // listing's position, or keys would be lost or repeated.
    for (sql_datum k = dbm_firstkey(h); k.dptr; k = dbm_nextkey(h))
    {
        EXPECT_EQ(k.to_string() + "!", fetch(h, k.to_string()));
        keys.push_back(k.to_string());
    }
    EXPECT_EQ(3u, keys.size());
    // The first listing has run to its end, so this one must start over. Comparing vectors also
    // requires the same order.
    EXPECT_EQ(keys, listing(h));
    dbm_close(h);
}

TEST_F(StoreTest, RowsComeWithTheirValuesInTheListingsOrderEachTime)
{
    dbm_handle* h = dbm_open((root + "kv").c_str());
    // The keys go in unsorted. No particular order is demanded below, just that rows and keys
    // agree on one.
    for (const char* k : {"b", "a", "c"})
        store(h, k, std::string(k) + "!");

    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<std::string> keys;
        EXPECT_TRUE(h->for_each_row(
            [&](const std::string& key, const std::string& value)
            {
                EXPECT_EQ(key + "!", value);
                keys.push_back(key);
            }));
        EXPECT_EQ(listing(h), keys);
    }
    dbm_close(h);
}

TEST_F(StoreTest, NumberLikeTextsComeBackAsWritten)
{
    dbm_handle* h = dbm_open((root + "kv").c_str());
    // A round trip through a number would change these texts: 007 would become 7, 3.10 would
    // become 3.1, and the blanks and line break would vanish.
    for (const char* text : {"007", "1\n", " 2 ", "3.10", "1e3", "-0"})
    {
        store(h, text, text);
        EXPECT_EQ(text, fetch(h, text));
    }
    dbm_close(h);
}

TEST_F(StoreTest, TextEndsAtAnEmbeddedNul)
{
    dbm_handle* h = dbm_open((root + "kv").c_str());
    // The explicit length of 8 keeps the NUL and the six letters after it in the string; without
    // it the literal would already end at the NUL. Finding the row under plain k shows that the
    // key is cut as well.
    store(h, std::string("k\0hidden", 8), std::string("v\0hidden", 8));
    EXPECT_EQ("v", fetch(h, "k"));
    dbm_close(h);
}

TEST(SqlDatum, CopiesOwnOrShareAsTheSourceDoes)
{
    const std::string text = "bytes";
    const sql_datum view = datum_view(text);
    // Copying a view gives another view of the same bytes, so text has to outlive both.
    const sql_datum view_copy(view);
    EXPECT_FALSE(view_copy.owned);
    EXPECT_EQ(text.data(), view_copy.dptr);

    const sql_datum own(text);
    sql_datum own_copy;
    own_copy = own;
    EXPECT_TRUE(own_copy.owned);
    EXPECT_NE(own.dptr, own_copy.dptr);
    EXPECT_EQ("bytes", own_copy.to_string());

    // Self-assignment must not release the bytes before they have been copied.
    own_copy = own_copy;
    EXPECT_EQ("bytes", own_copy.to_string());

    // An empty text has a pointer and a blank datum has none; the listing loops rely on this
    // difference.
    const sql_datum empty{std::string()};
    EXPECT_NE(nullptr, empty.dptr);
    EXPECT_EQ(0, empty.dsize);

    const sql_datum blank;
    EXPECT_EQ(nullptr, blank.dptr);
    EXPECT_FALSE(blank.owned);
}

TEST_F(StoreTest, StoreIntoADamagedFileEndsTheProgram)
{
    const std::string name = root + "junk.db";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the store opens. The name already ends in .db, so the store opens this very file.
    std::ofstream(name) << std::string(4096, 'x');
    // The block runs in a child process. Its closing exit with 0 makes a store that quietly
    // returns fail the test, since status 1 and exactly this message are expected.
    EXPECT_EXIT(
        {
            dbm_handle* h = dbm_open(name.c_str());
            if (h)
                store(h, "k", "v");
            std::exit(0);
        },
        testing::ExitedWithCode(1), "^26: file is not a database\n$");
}
