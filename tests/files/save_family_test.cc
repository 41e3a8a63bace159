// The save family's commit: staged writes that reach their places only
// together, and the start of a character that finishes a commit cut short or
// drops one that never happened.
#include "files/save_family.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/files.h"
#include "config/options.h"
#include "foundation/file_release.h"
#include "temp_files.h"

namespace fs = std::filesystem;

namespace
{
std::string text_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

void write_text(FILE* file, void* data)
{
    fputs(static_cast<const char*>(data), file);
}

class SaveFamily : public testing::Test
{
protected:
    temp_directory dir{"yorel-family"};
    std::string kept_dir;

    void SetUp() override
    {
        kept_dir = options.save_dir;
        options.save_dir = dir.path;
    }
    void TearDown() override
    {
        close_save_family();
        options.save_dir = kept_dir;
    }
    std::string at(const std::string& file) const { return dir.path + file; }
};
} // namespace

TEST_F(SaveFamily, StagedWritesReachTheirPlacesOnlyAtTheCommit)
{
    put(at("Bo.sav"), "old sav");
    put(at("Bo.01a"), "old level");
    put(at("Bo.02a"), "gone level");
    open_save_family("Bo");
    ASSERT_TRUE(write_family_file(at("Bo.sav"), write_text, const_cast<char*>("new sav")));
    ASSERT_TRUE(write_family_file(at("Bo.01a"), write_text, const_cast<char*>("new level")));
    remove_family_file(at("Bo.02a"));

    // Until the commit the old generation stands, and readers see the new.
    EXPECT_EQ("old sav", text_of(at("Bo.sav")));
    EXPECT_EQ("old level", text_of(at("Bo.01a")));
    EXPECT_TRUE(fs::exists(at("Bo.02a")));
    EXPECT_EQ("new level", text_of(family_read_path(at("Bo.01a"))));
    EXPECT_FALSE(fs::exists(family_read_path(at("Bo.02a"))));
    EXPECT_EQ(at("Bo.03a"), family_read_path(at("Bo.03a")));

    commit_save_family();
    EXPECT_EQ("new sav", text_of(at("Bo.sav")));
    EXPECT_EQ("new level", text_of(at("Bo.01a")));
    EXPECT_FALSE(fs::exists(at("Bo.02a")));
    EXPECT_EQ(at("Bo.01a"), family_read_path(at("Bo.01a")));
    std::vector<std::string> files = list_directory_files(dir.path);
    std::sort(files.begin(), files.end());
    EXPECT_EQ((std::vector<std::string>{"Bo.01a", "Bo.sav"}), files);
    // The replaced and removed files, and the record, are all let go of.
    wait_for_replaced_files();
    EXPECT_EQ(0u, descriptors_naming(dir.path));

    // Closed, a write goes straight to its place.
    close_save_family();
    ASSERT_TRUE(write_family_file(at("Bo.sav"), write_text, const_cast<char*>("direct")));
    EXPECT_EQ("direct", text_of(at("Bo.sav")));
}

// The record is written straight under its name; one already there (left
// by something other than this save, here a link to a file outside the
// family) is replaced, never written through, and the commit goes on.
TEST_F(SaveFamily, ARecordAlreadyInPlaceIsReplacedNotWrittenThrough)
{
    put(at("outside"), "not the family's");
    fs::create_symlink(at("outside"), at("Bo.commit"));
    put(at("Bo.sav"), "old sav");
    open_save_family("Bo");
    ASSERT_TRUE(write_family_file(at("Bo.sav"), write_text, const_cast<char*>("new sav")));
    commit_save_family();
    EXPECT_EQ("new sav", text_of(at("Bo.sav")));
    EXPECT_EQ("not the family's", text_of(at("outside")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("Bo.commit"))));
}

// A writer whose stream fails after part of the file: reading a stream
// opened for writing sets its error.
static void write_half_then_fail(FILE* file, void*)
{
    fputs("half", file);
    fgetc(file);
}

// A failed write stages nothing and leaves what was staged before whole; a
// stray staged copy that no write of this generation made is replaced.
TEST_F(SaveFamily, AFailedWriteLeavesTheStagedCopyAsItWas)
{
    put(at("Bo.01a"), "old level");
    put(at("Bo.02a"), "old 2");
    put(at("Bo.03a.pending"), "stray");
    open_save_family("Bo");
    EXPECT_FALSE(write_family_file(at("Bo.02a"), write_half_then_fail, nullptr, false));
    EXPECT_FALSE(fs::exists(at("Bo.02a.pending")));
    EXPECT_EQ(at("Bo.02a"), family_read_path(at("Bo.02a")));

    ASSERT_TRUE(write_family_file(at("Bo.01a"), write_text, const_cast<char*>("new level"), false));
    EXPECT_FALSE(write_family_file(at("Bo.01a"), write_half_then_fail, nullptr, false));
    EXPECT_EQ("new level", text_of(family_read_path(at("Bo.01a"))));
    ASSERT_TRUE(write_family_file(at("Bo.03a"), write_text, const_cast<char*>("level 3"), false));

    commit_save_family();
    EXPECT_EQ("new level", text_of(at("Bo.01a")));
    EXPECT_EQ("old 2", text_of(at("Bo.02a")));
    EXPECT_EQ("level 3", text_of(at("Bo.03a")));
    std::vector<std::string> files = list_directory_files(dir.path);
    std::sort(files.begin(), files.end());
    EXPECT_EQ((std::vector<std::string>{"Bo.01a", "Bo.02a", "Bo.03a"}), files);
}

// A small file written as it lies committed is left where it is, out of the
// commit; written otherwise, after anything else touched it, or after a
// removal, it is staged as ever.
TEST_F(SaveFamily, AFileWrittenAsItLiesCommittedIsLeftInPlace)
{
    open_save_family("Bo");
    ASSERT_TRUE(write_family_file(at("Bo.st"), write_text, const_cast<char*>("stash")));
    ASSERT_TRUE(write_family_file(at("Bo.nts"), write_text, const_cast<char*>("notes")));
    ASSERT_TRUE(write_family_file(at("Bo.01a"), write_text, const_cast<char*>("level"), false));
    commit_save_family();
    struct stat before;
    ASSERT_EQ(0, stat(at("Bo.st").c_str(), &before));

    // The same bytes again: nothing is staged, and the file is the one
    // committed before.
    ASSERT_TRUE(write_family_file(at("Bo.st"), write_text, const_cast<char*>("stash")));
    EXPECT_FALSE(fs::exists(at("Bo.st.pending")));
    EXPECT_EQ(at("Bo.st"), family_read_path(at("Bo.st")));
    // A level file is always staged.
    ASSERT_TRUE(write_family_file(at("Bo.01a"), write_text, const_cast<char*>("level"), false));
    EXPECT_TRUE(fs::exists(at("Bo.01a.pending")));
    // Another text is staged; so is the same text once the file in place
    // was changed behind the game's back.
    ASSERT_TRUE(write_family_file(at("Bo.nts"), write_text, const_cast<char*>("notes 2")));
    EXPECT_TRUE(fs::exists(at("Bo.nts.pending")));
    commit_save_family();
    struct stat after;
    ASSERT_EQ(0, stat(at("Bo.st").c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ("notes 2", text_of(at("Bo.nts")));

    put(at("Bo.st"), "other");
    ASSERT_TRUE(write_family_file(at("Bo.st"), write_text, const_cast<char*>("stash")));
    EXPECT_TRUE(fs::exists(at("Bo.st.pending")));
    commit_save_family();
    EXPECT_EQ("stash", text_of(at("Bo.st")));

    // Removed and written again as it was, the file comes back.
    remove_family_file(at("Bo.nts"));
    commit_save_family();
    EXPECT_FALSE(fs::exists(at("Bo.nts")));
    ASSERT_TRUE(write_family_file(at("Bo.nts"), write_text, const_cast<char*>("notes 2")));
    commit_save_family();
    EXPECT_EQ("notes 2", text_of(at("Bo.nts")));

    // Staged and then written back as committed, the last write wins.
    ASSERT_TRUE(write_family_file(at("Bo.nts"), write_text, const_cast<char*>("notes 3")));
    ASSERT_TRUE(write_family_file(at("Bo.nts"), write_text, const_cast<char*>("notes 2")));
    commit_save_family();
    EXPECT_EQ("notes 2", text_of(at("Bo.nts")));

    // A family opened anew knows nothing of what was committed before.
    close_save_family();
    open_save_family("Bo");
    ASSERT_TRUE(write_family_file(at("Bo.st"), write_text, const_cast<char*>("stash")));
    EXPECT_TRUE(fs::exists(at("Bo.st.pending")));
}

// What a kill leaves at each moment, and what the next start makes of it.
TEST_F(SaveFamily, TheNextStartFinishesACommitOrDropsWhatWasOnlyStaged)
{
    // The record as the commit writes it, from the staged copies.
    put(at("Bo.sav.pending"), "new sav");
    put(at("Bo.01a.pending"), "new level");
    const std::string record = save_family_record_text(
        {{at("Bo.01a"), false}, {at("Bo.02a"), true}, {at("Bo.sav"), false}});
    ASSERT_NE("", record);
    const struct
    {
        const char* what;
        bool with_record;
        bool sav_already_renamed;
        bool want_new;
        bool sav_removed = false;
    } cases[] = {
        {"killed while staging", false, false, false},
        {"killed after the record's rename", true, false, true},
        {"killed half-way through the renames", true, true, true},
        {"killed between a removal and its rename", true, false, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const std::string& file : list_directory_files(dir.path))
            fs::remove(at(file));
        if (!c.sav_removed)
            put(at("Bo.sav"), c.sav_already_renamed ? "new sav" : "old sav");
        if (!c.sav_already_renamed)
            put(at("Bo.sav.pending"), "new sav");
        put(at("Bo.01a"), "old level");
        put(at("Bo.01a.pending"), "new level");
        put(at("Bo.02a"), "gone level");
        put(at("Bo.msg.tmpAb12Cd"), "half");
        put(at("Bo.lua.pending.tmp"), "half");
        put(at("Other.sav.pending"), "another character's");
        if (c.with_record)
            put(at("Bo.commit"), record);

        EXPECT_EQ("", recover_save_family("Bo"));
        EXPECT_EQ(c.want_new ? "new sav" : "old sav", text_of(at("Bo.sav")));
        EXPECT_EQ(c.want_new ? "new level" : "old level", text_of(at("Bo.01a")));
        EXPECT_EQ(!c.want_new, fs::exists(at("Bo.02a")));
        std::vector<std::string> files = list_directory_files(dir.path);
        std::sort(files.begin(), files.end());
        std::vector<std::string> want = {"Bo.01a", "Bo.sav", "Other.sav.pending"};
        if (!c.want_new)
            want.insert(want.begin() + 1, "Bo.02a");
        EXPECT_EQ(want, files);
    }
}

TEST_F(SaveFamily, ARecordThatIsNotAWholeRecordOfTheFamilyIsDropped)
{
    using namespace std::string_literals;
    const std::string records[] = {
        "",
        "yorel save family commit\n1\nwrite Bo.sav\n",             // no end
        "yorel save family commit\n2\nwrite Bo.sav\nend\n",        // short
        "yorel save family commit\n1\nwrite ../Bo.sav\nend\n",     // outside
        "yorel save family commit\n1\nwrite Other.sav\nend\n",     // another's
        "yorel save family commit\n1\nwrite Bo.sav.pending\nend\n", // a staged name
        "yorel save family commit\n1\nmove Bo.sav\nend\n",
        "yorel save family commit\n1\nremove Bo.sav\0\nend\n"s,     // a name cut by a NUL
        "yorel save family commit\n1\nremove Bo.sav\0/../x\nend\n"s,
        "something else\n1\nwrite Bo.sav\nend\n",
    };
    for (const std::string& text : records)
    {
        SCOPED_TRACE(text);
        put(at("Bo.sav"), "old sav");
        put(at("Bo.sav.pending"), "new sav");
        put(at("Other.sav"), "other");
        put(at("Other.sav.pending"), "other new");
        put(at("Bo.commit"), text);
        EXPECT_NE("", recover_save_family("Bo"));
        EXPECT_EQ("old sav", text_of(at("Bo.sav")));
        EXPECT_EQ("other", text_of(at("Other.sav")));
        EXPECT_FALSE(fs::exists(at("Bo.commit")));
        EXPECT_FALSE(fs::exists(at("Bo.sav.pending")));
    }
    // A record that is a FIFO is refused without waiting for a writer.
    ASSERT_EQ(0, mkfifo(at("Bo.commit").c_str(), 0600));
    EXPECT_NE("", recover_save_family("Bo"));
    EXPECT_FALSE(fs::exists(at("Bo.commit")));
}

namespace
{
// A staged generation of three members and its record, as a kill right
// after the record's rename leaves them.
class SaveFamilyRecord : public SaveFamily
{
public:
    using SaveFamily::at;
    std::string record;

protected:
    void SetUp() override
    {
        SaveFamily::SetUp();
        put(at("Bo.sav"), "old sav");
        put(at("Bo.sav.pending"), "new sav");
        put(at("Bo.01a"), "old level");
        put(at("Bo.01a.pending"), "new level");
        put(at("Bo.02a"), "gone level");
        record = save_family_record_text(
            {{at("Bo.01a"), false}, {at("Bo.02a"), true}, {at("Bo.sav"), false}});
        put(at("Bo.commit"), record);
    }
    // Every file of the directory with its text ("/" for a directory).
    std::map<std::string, std::string> contents() const
    {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::directory_iterator(dir.path))
            out[entry.path().filename().string()] =
                entry.is_directory() ? "/" : text_of(entry.path().string());
        return out;
    }
};
using SaveFamilyRecordDeathTest = SaveFamilyRecord;
} // namespace

// A member of a whole record counts as renamed only when the file in its
// place is the one the record names; a staged copy missing, replaced or
// cut, a file put in place by anything else, a byte of the record changed
// or a directory at a member's name stops the start by name, before any
// rename, with every file left as it was.
TEST_F(SaveFamilyRecordDeathTest, AMemberNotAsRecordedStopsTheStartWithNothingRenamed)
{
    const struct
    {
        const char* what;
        void (*spoil)(SaveFamilyRecord& t);
        const char* says;
    } cases[] = {
        {"a staged copy missing", [](SaveFamilyRecord& t) { fs::remove(t.at("Bo.sav.pending")); },
         "Bo.sav is not the file the commit record names"},
        {"a staged copy replaced",
         [](SaveFamilyRecord& t) { put(t.at("Bo.01a.pending"), "new lever"); },
         "Bo.01a.pending is not the file the commit record names"},
        {"a staged copy cut short", [](SaveFamilyRecord& t) { put(t.at("Bo.01a.pending"), "new"); },
         "Bo.01a.pending is not the file"},
        {"a renamed member replaced",
         [](SaveFamilyRecord& t)
         {
             fs::remove(t.at("Bo.sav.pending"));
             put(t.at("Bo.sav"), "other sav");
         },
         "Bo.sav is not the file"},
        {"a staged name as a directory",
         [](SaveFamilyRecord& t)
         {
             fs::remove(t.at("Bo.sav.pending"));
             fs::create_directory(t.at("Bo.sav.pending"));
         },
         "Bo.sav.pending is a directory"},
        {"a byte of the record changed",
         [](SaveFamilyRecord& t)
         {
             std::string text = t.record;
             text[text.find("Bo.sav")] = 'C';
             put(t.at("Bo.commit"), text);
         },
         "is damaged"},
        {"the record's last line changed",
         [](SaveFamilyRecord& t)
         {
             std::string text = t.record;
             text[text.rfind("end ")] = 'E';
             put(t.at("Bo.commit"), text);
         },
         "is damaged"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        c.spoil(*this);
        const auto before = contents();
        EXPECT_EXIT(recover_save_family("Bo"), testing::ExitedWithCode(255),
                    testing::HasSubstr(c.says));
        EXPECT_EQ(before, contents());
        for (const std::string& file : list_directory_files(dir.path))
            fs::remove_all(at(file));
    }
}

// A start after a kill half-way through the renames finishes them: a
// member already renamed is proven by the file in its place.
TEST_F(SaveFamilyRecord, AMemberRenamedBeforeTheKillIsProvenInPlace)
{
    fs::rename(at("Bo.sav.pending"), at("Bo.sav"));
    EXPECT_EQ("", recover_save_family("Bo"));
    EXPECT_EQ((std::map<std::string, std::string>{{"Bo.01a", "new level"}, {"Bo.sav", "new sav"}}),
              contents());
}

// An older build's record proves nothing of its members: it is taken for a
// damaged one, and the warning says so.
TEST_F(SaveFamilyRecord, AnOlderFormatRecordIsDroppedAsDamaged)
{
    put(at("Bo.commit"), "yorel save family commit\n1\nwrite Bo.sav\nend\n");
    EXPECT_THAT(recover_save_family("Bo"), testing::HasSubstr("older format"));
    EXPECT_EQ("old sav", text_of(at("Bo.sav")));
    EXPECT_FALSE(fs::exists(at("Bo.sav.pending")));
}

// FNV-1a over the bytes as sixteen hex digits: the checksum of a format 2
// record's members and of every record's last line.
std::string byte_checksum(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ULL;
    char text[17];
    snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A record an older build left, proving its members by the byte checksum,
// is still finished; one of its members not as it names stops the start.
TEST_F(SaveFamilyRecordDeathTest, AFormatTwoRecordIsCheckedByItsOwnChecksum)
{
    const auto member = [](const std::string& name, const std::string& text)
    { return "write " + std::to_string(text.size()) + " " + byte_checksum(text) + " " + name + "\n"; };
    const std::string body = "yorel save family commit 2\n3\n" + member("Bo.01a", "new level")
                             + "remove Bo.02a\n" + member("Bo.sav", "new sav");
    put(at("Bo.commit"), body + "end " + byte_checksum(body) + "\n");
    const auto before = contents();
    put(at("Bo.sav.pending"), "new sax");
    EXPECT_EXIT(recover_save_family("Bo"), testing::ExitedWithCode(255),
                testing::HasSubstr("Bo.sav.pending is not the file the commit record names"));
    put(at("Bo.sav.pending"), "new sav");
    EXPECT_EQ(before, contents());
    EXPECT_EQ("", recover_save_family("Bo"));
    EXPECT_EQ((std::map<std::string, std::string>{{"Bo.01a", "new level"}, {"Bo.sav", "new sav"}}),
              contents());
}

// The member checksum of this build's records runs over words in lanes: a
// change of any one byte of a long member, in its whole words or in the
// bytes after them, is seen.
TEST_F(SaveFamilyRecordDeathTest, AnyChangedByteOfALongMemberIsSeen)
{
    std::string level(1000, 'x');
    for (size_t i = 0; i < level.size(); ++i)
        level[i] = static_cast<char>('a' + i * 7 % 26);
    put(at("Bo.01a.pending"), level);
    record = save_family_record_text(
        {{at("Bo.01a"), false}, {at("Bo.02a"), true}, {at("Bo.sav"), false}});
    ASSERT_EQ(0u, record.rfind("yorel save family commit 3\n", 0));
    put(at("Bo.commit"), record);
    for (size_t at_byte : {size_t(0), size_t(7), size_t(31), size_t(500), size_t(991), size_t(999)})
    {
        SCOPED_TRACE(at_byte);
        std::string changed = level;
        changed[at_byte] ^= 0x40;
        put(at("Bo.01a.pending"), changed);
        EXPECT_EXIT(recover_save_family("Bo"), testing::ExitedWithCode(255),
                    testing::HasSubstr("Bo.01a.pending is not the file the commit record names"));
    }
    put(at("Bo.01a.pending"), level);
    EXPECT_EQ("", recover_save_family("Bo"));
    EXPECT_EQ(level, text_of(at("Bo.01a")));
}

// A directory at the record's name, or at a staged name with no record,
// would make every save fail: the start is refused by name and nothing is
// removed. A save that meets one ends naming it, the old generation kept.
TEST_F(SaveFamilyRecordDeathTest, ADirectoryAtTheRecordOrAStagedNameIsRefusedByName)
{
    fs::remove(at("Bo.commit"));
    fs::create_directory(at("Bo.commit"));
    auto before = contents();
    EXPECT_EXIT(recover_save_family("Bo"), testing::ExitedWithCode(255),
                testing::HasSubstr("Bo.commit is a directory, not a regular file"));
    EXPECT_EQ(before, contents());

    open_save_family("Bo");
    ASSERT_TRUE(write_family_file(at("Bo.02a"), write_text, const_cast<char*>("level")));
    EXPECT_EXIT(commit_save_family(), testing::ExitedWithCode(255),
                testing::HasSubstr("Bo.commit is a directory"));
    close_save_family();
    EXPECT_EQ("old sav", text_of(at("Bo.sav")));

    fs::remove(at("Bo.commit"));
    fs::remove(at("Bo.01a.pending"));
    fs::create_directory(at("Bo.01a.pending"));
    EXPECT_EXIT(recover_save_family("Bo"), testing::ExitedWithCode(255),
                testing::HasSubstr("Bo.01a.pending"));
    EXPECT_TRUE(fs::is_directory(at("Bo.01a.pending")));
}
