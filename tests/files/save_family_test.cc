// The save family's commit: staged writes that reach their places only
// together, and the start of a character that finishes a commit cut short or
// drops one that never happened.
#include "files/save_family.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/files.h"
#include "config/options.h"
#include "foundation/file_release.h"
#include "foundation/message_history.h"
#include "foundation/safe_file.h"
#include "foundation/tags.h"
#include "temp_files.h"
#include "world/branch.h"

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

// A whole record of format 3 with these entry lines.
std::string whole_record(const std::vector<std::string>& lines)
{
    std::string body = "yorel save family commit 3\n" + std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines)
        body += line;
    return body + "end " + byte_checksum(body) + "\n";
}

// A sparse file of `size` bytes: no disk, however large.
void put_sparse(const std::string& path, uintmax_t size)
{
    put(path, "");
    fs::resize_file(path, size);
}

// Every open of a file in `dir` while `run` runs, by name, as the system
// reports it (with the closes, which keep the system from merging opens in
// a row into one event).
std::map<std::string, int> opens_during(const std::string& dir, const std::function<void()>& run)
{
    std::map<std::string, int> opens;
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(inotify_add_watch(watch, dir.c_str(), IN_OPEN | IN_CLOSE), 0);
    run();
    alignas(struct inotify_event) char events[64 * 1024];
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
        for (char* at_event = events; at_event < events + got;)
        {
            const auto* event = reinterpret_cast<const struct inotify_event*>(at_event);
            if (event->len && (event->mask & IN_OPEN))
                ++opens[event->name];
            at_event += sizeof *event + event->len;
        }
    close(watch);
    return opens;
}

// Whether a name of the family "Bo" is taken by anything a save or a start
// makes or removes: a member a record may name, the play lock, the record,
// a staged copy or a temporary.
bool is_name_in_use(const std::string& file)
{
    static const std::regex used("Bo\\.((sav|st|kil|tc|nts|tut|msg|lua|lab|abs|pan|ptl|lock|commit"
                                 "|[0-9][0-9][a-z])|.*\\.pending|.*\\.tmp|.*\\.tmp......)");
    return std::regex_match(file, used);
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

// A file noted as read is the file the reader read, not what its name
// holds by the time of the note: one renamed over it in between is not
// taken as unchanged. Read through a linked folder or from a read-only
// one, it is known as ever.
TEST_F(SaveFamily, AFileNotedAsReadIsTheFileTheReaderRead)
{
    open_save_family("Bo");
    fs::create_directory(at("real"));
    fs::create_directory_symlink(at("real"), at("linked"));
    for (const char* file : {"Bo.nts", "linked/Bo.st", "real/Bo.kil"})
    {
        SCOPED_TRACE(file);
        put(at(file), "as read");
        tag_buffer bytes;
        ASSERT_TRUE(read_file_safely(at(file), 100, bytes).ok());
        note_family_file_read(at(file));
        EXPECT_TRUE(family_file_unchanged(at(file)));

        ASSERT_TRUE(read_file_safely(at(file), 100, bytes).ok());
        put(at(file) + ".new", "put over");
        ASSERT_EQ(0, rename((at(file) + ".new").c_str(), at(file).c_str()));
        note_family_file_read(at(file));
        EXPECT_FALSE(family_file_unchanged(at(file)));
    }
    fs::permissions(at("real"), fs::perms::owner_read | fs::perms::owner_exec);
    tag_buffer bytes;
    ASSERT_TRUE(read_file_safely(at("real/Bo.kil"), 100, bytes).ok());
    note_family_file_read(at("real/Bo.kil"));
    EXPECT_TRUE(family_file_unchanged(at("real/Bo.kil")));
    fs::permissions(at("real"), fs::perms::owner_all);
}

// A file made in the buffer the family keeps for it is staged from those
// bytes as they lie; they are the copy a later write is checked against,
// and the room the buffer is left with is never that copy. Outside the
// family the buffer's bytes are written in place.
TEST_F(SaveFamily, AFileMadeInItsFamilyBufferIsKeptAsItLies)
{
    const auto make = [&](const std::string& file, const std::string& text)
    {
        tag_buffer& bytes = family_file_buffer(at(file));
        EXPECT_TRUE(bytes.empty());
        memcpy(bytes.extend(text.size()), text.data(), text.size());
        return write_family_buffer(at(file), bytes);
    };
    ASSERT_TRUE(make("Bo.st", "in place"));
    EXPECT_EQ("in place", text_of(at("Bo.st")));

    // A file read before the family opens gets room for its size at once.
    put(at("Bo.nts"), std::string(10000, 'n'));
    note_family_file_read(at("Bo.nts"));
    open_save_family("Bo");
    EXPECT_GE(family_file_buffer(at("Bo.nts")).capacity(), 10000u);

    ASSERT_TRUE(make("Bo.st", "stash one"));
    EXPECT_TRUE(fs::exists(at("Bo.st.pending")));
    commit_save_family();
    EXPECT_EQ("stash one", text_of(at("Bo.st")));
    ASSERT_TRUE(make("Bo.st", "stash two"));
    ASSERT_TRUE(make("Bo.nts", "notes"));
    commit_save_family();
    EXPECT_EQ("stash two", text_of(at("Bo.st")));
    EXPECT_EQ("notes", text_of(at("Bo.nts")));

    // The buffer filled with other bytes and not written leaves the copy
    // a write is checked against as committed.
    tag_buffer& scratch = family_file_buffer(at("Bo.st"));
    memcpy(scratch.extend(9), "scribbled", 9);
    ASSERT_TRUE(write_family_file(at("Bo.st"), write_text, const_cast<char*>("stash two")));
    EXPECT_FALSE(fs::exists(at("Bo.st.pending")));
    ASSERT_TRUE(make("Bo.st", "stash two"));
    EXPECT_FALSE(fs::exists(at("Bo.st.pending")));
    ASSERT_TRUE(make("Bo.st", "stash one"));
    EXPECT_TRUE(fs::exists(at("Bo.st.pending")));
    commit_save_family();
    EXPECT_EQ("stash one", text_of(at("Bo.st")));
    ASSERT_TRUE(make("Bo.nts", "notes"));
    EXPECT_FALSE(fs::exists(at("Bo.nts.pending")));
}

namespace
{
// The member checksum of a format 3 record, as its sum is defined: FNV-1a's
// step over 8-byte little-endian words in four lanes (lane i takes the
// words i, i + 4, ...), the bytes after the last whole group of four words
// through the first lane, then the lanes and the size folded byte by byte.
std::string lane_checksum(const std::string& bytes)
{
    const uint64_t prime = 1099511628211ULL, basis = 14695981039346656037ULL;
    uint64_t lane[4] = {basis, basis ^ 1, basis ^ 2, basis ^ 3};
    size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32)
        for (int i = 0; i < 4; ++i)
        {
            uint64_t word = 0;
            for (int b = 7; b >= 0; --b)
                word = (word << 8) | static_cast<unsigned char>(bytes[at + 8 * i + b]);
            lane[i] = (lane[i] ^ word) * prime;
        }
    for (; at < bytes.size(); ++at)
        lane[0] = (lane[0] ^ static_cast<unsigned char>(bytes[at])) * prime;
    uint64_t hash = basis;
    for (uint64_t value : {lane[0], lane[1], lane[2], lane[3], uint64_t(bytes.size())})
        for (int b = 0; b < 8; ++b)
            hash = (hash ^ ((value >> (8 * b)) & 0xff)) * prime;
    char text[17];
    snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
} // namespace

// A record names each member by that sum, whatever its length: no whole
// group, whole groups with and without the bytes after them, and lengths
// on each side of the steps a faster sum may take.
TEST_F(SaveFamily, ARecordNamesEachMemberByItsLaneChecksum)
{
    for (const size_t size :
         {0, 1, 7, 8, 31, 32, 33, 40, 63, 64, 65, 95, 96, 97, 127, 128, 129, 1000, 4096 + 13})
    {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 167 + size);
        put(at("Bo.sav.pending"), bytes);
        const std::string expected = "yorel save family commit 3\n1\nwrite " + std::to_string(size)
                                     + " " + lane_checksum(bytes) + " Bo.sav\n";
        EXPECT_EQ(expected,
                  save_family_record_text({{at("Bo.sav"), false}}).substr(0, expected.size()));
    }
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

// A record that is not a whole record of the family (the first format, one
// cut short, a forged line naming a file outside the family) is dropped: set
// aside under a name that says so, with a warning naming it. The staged copy
// beside it can only be a member of the generation it committed (a record
// is put in place once every member is staged), so that generation is
// finished. No other family's file is touched.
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
        EXPECT_THAT(recover_save_family("Bo"), testing::HasSubstr(at("Bo.commit.damaged")));
        EXPECT_EQ(text, text_of(at("Bo.commit.damaged")));
        EXPECT_EQ("new sav", text_of(at("Bo.sav")));
        EXPECT_EQ("other", text_of(at("Other.sav")));
        EXPECT_EQ("other new", text_of(at("Other.sav.pending")));
        EXPECT_FALSE(fs::exists(at("Bo.commit")));
        EXPECT_FALSE(fs::exists(at("Bo.sav.pending")));
    }
    // A record that is a FIFO is read without waiting for a writer; with
    // nothing staged it is set aside.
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
    // The fixture afresh, with nothing else in the directory.
    void reset()
    {
        for (const std::string& file : list_directory_files(dir.path))
            fs::remove_all(at(file));
        SetUp();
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
// place is the one the record names. Once a rename is done (a staged copy
// is gone), a member not as the record names (a staged copy missing,
// replaced or cut, a file put in place by anything else) stops the start by
// name with every file left as it was, naming the record to move aside and
// what moving it loses; so does a directory at a member's or a staged name.
// (Before any rename such a record is set aside instead, and a damaged one
// salvaged: see below.)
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
        {"a staged copy replaced after a rename",
         [](SaveFamilyRecord& t)
         {
             fs::rename(t.at("Bo.01a.pending"), t.at("Bo.01a"));
             put(t.at("Bo.sav.pending"), "new sax");
         },
         "Bo.sav.pending is not the file the commit record names"},
        {"a staged copy cut short after a rename",
         [](SaveFamilyRecord& t)
         {
             fs::rename(t.at("Bo.01a.pending"), t.at("Bo.01a"));
             put(t.at("Bo.sav.pending"), "new");
         },
         "Bo.sav.pending is not the file"},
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
        {"a staged name as a directory before any rename",
         [](SaveFamilyRecord& t)
         {
             fs::remove(t.at("Bo.01a.pending"));
             fs::create_directory(t.at("Bo.01a.pending"));
             put(t.at("Bo.sav.pending"), "new sax");
         },
         "Bo.01a.pending is a directory. The files are left as they are. To play, move the "
         "directory out of the save folder"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        reset();
        c.spoil(*this);
        const auto before = contents();
        EXPECT_EXIT(recover_save_family("Bo"), testing::ExitedWithCode(255),
                    testing::HasSubstr(c.says));
        EXPECT_EQ(before, contents());
    }
}

// A whole record with one staged copy that is not the file it names:
// emptied, cut to half or with a byte changed, what a power loss before the
// data reached the disk or a bad sector leaves. Before any rename (every
// staged copy still under its staged name) the generation in place is the
// last whole one: the record and its staged copies are set aside under
// names that say so, that generation is played, and the warning names each
// file set aside and what it held; the names set aside are none a save or a
// start uses, and a later save commits as ever. Once a rename is done the
// start is refused, naming the record to move aside and what moving it
// loses; moved, the start goes on from the files as they lie.
TEST_F(SaveFamilyRecord, AStagedCopyNotAsRecordedIsSetAsideOrNamesWhatToMove)
{
    using contents_map = std::map<std::string, std::string>;
    const struct
    {
        const char* what;
        std::string (*spoil)(const std::string& text);
    } shapes[] = {
        {"emptied", [](const std::string&) { return std::string(); }},
        {"cut to half", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
        {"one byte changed",
         [](const std::string& text)
         {
             std::string changed = text;
             changed[changed.size() / 2] ^= 0x10;
             return changed;
         }},
    };
    const auto quoted = [&](const std::string& file) { return "\"" + at(file) + "\""; };
    for (const auto& shape : shapes)
    {
        for (const std::string spoiled : {"Bo.01a", "Bo.sav"})
        {
            SCOPED_TRACE(testing::Message() << spoiled << " staged copy " << shape.what);
            reset();
            const std::string held = shape.spoil(text_of(at(spoiled + ".pending")));
            put(at(spoiled + ".pending"), held);
            contents_map want = {{"Bo.sav", "old sav"},
                                 {"Bo.01a", "old level"},
                                 {"Bo.02a", "gone level"},
                                 {"Bo.commit.unfinished", record},
                                 {"Bo.01a.pending.unfinished", "new level"},
                                 {"Bo.sav.pending.unfinished", "new sav"}};
            want[spoiled + ".pending.unfinished"] = held;

            const family_recovery outcome = recover_save_family_files("Bo");
            EXPECT_EQ("", outcome.refusal);
            EXPECT_EQ(want, contents());
            EXPECT_THAT(outcome.warning,
                        testing::HasSubstr("The save commit record " + quoted("Bo.commit")
                                           + " could not be finished: " + at(spoiled)
                                           + ".pending is not the file the commit record names"));
            EXPECT_THAT(outcome.warning, testing::HasSubstr("the record, as "
                                                            + quoted("Bo.commit.unfinished")));
            for (const std::string member : {"Bo.01a", "Bo.sav"})
                EXPECT_THAT(outcome.warning,
                            testing::HasSubstr(quoted(member + ".pending")
                                               + ", the newer save's copy of " + quoted(member)
                                               + ", as " + quoted(member + ".pending.unfinished")));
            for (const auto& file : want)
                EXPECT_EQ(file.first == "Bo.sav" || file.first == "Bo.01a"
                              || file.first == "Bo.02a",
                          is_name_in_use(file.first))
                    << file.first;
        }

        // Once the first rename is done, no whole generation stands alone:
        // the start is refused and changes nothing.
        SCOPED_TRACE(testing::Message() << "Bo.sav staged copy " << shape.what
                                        << " after the first rename");
        reset();
        fs::rename(at("Bo.01a.pending"), at("Bo.01a"));
        put(at("Bo.sav.pending"), shape.spoil("new sav"));
        const contents_map before = contents();
        const family_recovery refused = recover_save_family_files("Bo");
        EXPECT_EQ(before, contents());
        EXPECT_EQ("The save commit record " + quoted("Bo.commit") + " cannot be finished: "
                      + at("Bo.sav.pending")
                      + " is not the file the commit record names. Its renames had begun (no "
                        "staged copy is left of "
                      + quoted("Bo.01a")
                      + "), so neither save is whole. The files are left as they are. To play, "
                        "move "
                      + quoted("Bo.commit")
                      + " out of the save folder: the game then goes on from the files as they "
                        "lie, a mix of the two saves, and loses the newer save's staged copy "
                      + quoted("Bo.sav.pending") + " of " + quoted("Bo.sav")
                      + ", which the start then removes.",
                  refused.refusal);
        // As the refusal says, moved, the start plays the files as they lie.
        fs::rename(at("Bo.commit"), dir.path + "../moved-aside.commit");
        EXPECT_EQ("", recover_save_family("Bo"));
        fs::remove(dir.path + "../moved-aside.commit");
        EXPECT_EQ((contents_map{{"Bo.01a", "new level"}, {"Bo.02a", "gone level"},
                                {"Bo.sav", "old sav"}}),
                  contents());
    }

    // A save folder reached through a link is set aside in the same way.
    reset();
    put(at("Bo.sav.pending"), "new sa");
    const std::string link = dir.path + "../" + fs::path(dir.path).parent_path().filename().string()
                             + "-link";
    fs::create_directory_symlink(dir.path, link);
    options.save_dir = link + "/";
    const family_recovery through_link = recover_save_family_files("Bo");
    options.save_dir = dir.path;
    fs::remove(link);
    EXPECT_EQ("", through_link.refusal);
    EXPECT_THAT(through_link.warning, testing::HasSubstr(link + "/Bo.sav.pending.unfinished"));
    EXPECT_EQ((contents_map{{"Bo.sav", "old sav"},
                            {"Bo.01a", "old level"},
                            {"Bo.02a", "gone level"},
                            {"Bo.commit.unfinished", record},
                            {"Bo.01a.pending.unfinished", "new level"},
                            {"Bo.sav.pending.unfinished", "new sa"}}),
              contents());

    // A later save commits as ever beside the files set aside, and a start
    // after it keeps them.
    reset();
    put(at("Bo.01a.pending"), "");
    ASSERT_EQ("", recover_save_family_files("Bo").refusal);
    const contents_map aside = {{"Bo.commit.unfinished", record},
                                {"Bo.01a.pending.unfinished", ""},
                                {"Bo.sav.pending.unfinished", "new sav"}};
    open_save_family("Bo");
    ASSERT_TRUE(write_family_file(at("Bo.sav"), write_text, const_cast<char*>("later sav")));
    ASSERT_TRUE(write_family_file(at("Bo.01a"), write_text, const_cast<char*>("later level"), false));
    remove_family_file(at("Bo.02a"));
    commit_save_family();
    close_save_family();
    contents_map want = aside;
    want["Bo.sav"] = "later sav";
    want["Bo.01a"] = "later level";
    EXPECT_EQ(want, contents());
    EXPECT_EQ("", recover_save_family("Bo"));
    EXPECT_EQ(want, contents());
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

// A record damaged after its commit (a power loss, a bad sector), cut at
// every length or with any byte changed or bytes added after its last
// line, at every step of the renames: the start finishes the generation it
// commits and sets the record aside under a name that says so (finishing is
// the one way to a whole generation once a rename is done, and the record
// cannot always show whether one is). Only a staged name that no save makes
// stops the start, naming the file to move; moved, the start finishes.
TEST_F(SaveFamilyRecord, ADamagedRecordRestoresAWholeGenerationOrNamesTheFileToMove)
{
    using contents_map = std::map<std::string, std::string>;
    const contents_map new_generation = {{"Bo.01a", "new level"}, {"Bo.sav", "new sav"}};
    // The removal a damaged record names is left undone (its line may name
    // another member after the damage): the level it removes stays unread.
    contents_map new_with_removal_undone = new_generation;
    new_with_removal_undone["Bo.02a"] = "gone level";

    std::vector<std::string> damaged;
    for (size_t length = 0; length < record.size(); ++length)
        damaged.push_back(record.substr(0, length));
    for (size_t i = 0; i < record.size(); ++i)
        for (const char change : {'\x01', '\x20', '\x80'})
        {
            std::string text = record;
            text[i] = static_cast<char>(text[i] ^ change);
            damaged.push_back(text);
        }
    for (const char* added : {"x", "\n", "end 0000000000000000\n", "remove Bo.01a\n"})
        damaged.push_back(record + added);

    // The steps of the renames, in the record's order, after which a start
    // may find the record.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"Bo.01a.pending", "Bo.01a"}, {"", "Bo.02a"}, {"Bo.sav.pending", "Bo.sav"}};
    const auto reach = [&](size_t done, const std::string& text)
    {
        for (const std::string& file : list_directory_files(dir.path))
            fs::remove_all(at(file));
        SetUp();
        for (size_t step = 0; step < done; ++step)
            if (steps[step].first.empty())
                fs::remove(at(steps[step].second));
            else
                fs::rename(at(steps[step].first), at(steps[step].second));
        put(at("Bo.commit"), text);
    };
    for (size_t done = 0; done <= steps.size(); ++done)
        for (const std::string& text : damaged)
        {
            SCOPED_TRACE(testing::Message()
                         << done << " steps done, record " << testing::PrintToString(text));
            reach(done, text);
            const family_recovery outcome = recover_save_family_files("Bo");
            EXPECT_EQ("", outcome.refusal);
            contents_map files = contents();
            EXPECT_EQ(text, files["Bo.commit.damaged"]);
            files.erase("Bo.commit.damaged");
            EXPECT_THAT(files, testing::AnyOf(new_generation, new_with_removal_undone));
            EXPECT_THAT(outcome.warning, testing::HasSubstr(at("Bo.commit.damaged")));
        }

    // A link at a staged name, which no save makes, is named as the file to
    // move and nothing is changed; moved, the start finishes the rest.
    reach(1, record.substr(0, 40));
    fs::remove(at("Bo.sav.pending"));
    fs::create_symlink(at("elsewhere"), at("Bo.sav.pending"));
    put(at("elsewhere"), "not a save");
    const contents_map before = contents();
    const family_recovery refused = recover_save_family_files("Bo");
    EXPECT_THAT(refused.refusal,
                testing::HasSubstr("\"" + at("Bo.sav.pending") + "\" is not a regular file"));
    EXPECT_THAT(refused.refusal, testing::HasSubstr("move it away"));
    EXPECT_EQ(before, contents());
    fs::rename(at("Bo.sav.pending"), at("moved"));
    EXPECT_EQ("", recover_save_family_files("Bo").refusal);
    EXPECT_EQ("new level", text_of(at("Bo.01a")));
    EXPECT_EQ("old sav", text_of(at("Bo.sav")));
}

// A record that names a member more than once is damaged: the start reads
// each staged copy once however many lines name it.
TEST_F(SaveFamilyRecord, ARecordNamingAMemberOverAndOverReadsItOnce)
{
    std::string level(1 << 20, 'l');
    put(at("Bo.01a.pending"), level);
    const std::string line = save_family_record_text({{at("Bo.01a"), false}})
                                 .substr(sizeof "yorel save family commit 3\n1\n" - 1);
    std::string body = "yorel save family commit 3\n100\n";
    for (int i = 0; i < 100; ++i)
        body += line.substr(0, line.find('\n') + 1);
    put(at("Bo.commit"), body + "end " + byte_checksum(body) + "\n");
    fs::remove(at("Bo.sav.pending"));

    family_recovery outcome;
    std::map<std::string, int> opens =
        opens_during(dir.path, [&] { outcome = recover_save_family_files("Bo"); });

    EXPECT_EQ("", outcome.refusal);
    EXPECT_EQ(level, text_of(at("Bo.01a")));
    EXPECT_EQ(1, opens["Bo.01a.pending"]);
}

// An older build's record proves nothing of its members: it is dropped as a
// damaged one, and the generation it committed is finished from the staged
// copies, which the warning names as unchecked.
TEST_F(SaveFamilyRecord, AnOlderFormatRecordIsDroppedAsDamaged)
{
    put(at("Bo.commit"), "yorel save family commit\n1\nwrite Bo.sav\nend\n");
    const std::string warning = recover_save_family("Bo");
    EXPECT_THAT(warning, testing::HasSubstr("was damaged"));
    EXPECT_THAT(warning, testing::HasSubstr(at("Bo.sav.pending") + "\" taken as staged"));
    EXPECT_EQ("new sav", text_of(at("Bo.sav")));
    EXPECT_EQ("new level", text_of(at("Bo.01a")));
    EXPECT_FALSE(fs::exists(at("Bo.sav.pending")));
}

// A record an older build left, proving its members by the byte checksum,
// is still finished; one of its members not as it names stops the start
// once a rename is done.
TEST_F(SaveFamilyRecordDeathTest, AFormatTwoRecordIsCheckedByItsOwnChecksum)
{
    const auto member = [](const std::string& name, const std::string& text)
    { return "write " + std::to_string(text.size()) + " " + byte_checksum(text) + " " + name + "\n"; };
    const std::string body = "yorel save family commit 2\n3\n" + member("Bo.01a", "new level")
                             + "remove Bo.02a\n" + member("Bo.sav", "new sav");
    put(at("Bo.commit"), body + "end " + byte_checksum(body) + "\n");
    fs::rename(at("Bo.01a.pending"), at("Bo.01a"));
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
    std::string sav(1000, 'x');
    for (size_t i = 0; i < sav.size(); ++i)
        sav[i] = static_cast<char>('a' + i * 7 % 26);
    put(at("Bo.sav.pending"), sav);
    record = save_family_record_text(
        {{at("Bo.01a"), false}, {at("Bo.02a"), true}, {at("Bo.sav"), false}});
    ASSERT_EQ(0u, record.rfind("yorel save family commit 3\n", 0));
    put(at("Bo.commit"), record);
    fs::rename(at("Bo.01a.pending"), at("Bo.01a"));
    for (size_t at_byte : {size_t(0), size_t(7), size_t(31), size_t(500), size_t(991), size_t(999)})
    {
        SCOPED_TRACE(at_byte);
        std::string changed = sav;
        changed[at_byte] ^= 0x40;
        put(at("Bo.sav.pending"), changed);
        EXPECT_EXIT(recover_save_family("Bo"), testing::ExitedWithCode(255),
                    testing::HasSubstr("Bo.sav.pending is not the file the commit record names"));
    }
    put(at("Bo.sav.pending"), sav);
    EXPECT_EQ("", recover_save_family("Bo"));
    EXPECT_EQ(sav, text_of(at("Bo.sav")));
}

// A start's check of a record is bounded by what a family can hold: each
// member at most its own reader's bound, all of them together at most
// MAX_FAMILY_TOTAL_BYTES (the dungeon's levels and the player file at their
// bound, each side file at its own). A whole record past either is damaged
// at once, with no member read: a member past its own bound cannot be read
// and is set aside, and staged copies together past what a family holds
// are not one save's, so they are all set aside unread; the files in place
// are played.
TEST_F(SaveFamilyRecord, ARecordPastWhatAFamilyHoldsIsDamagedWithNothingRead)
{
    // The bound's count of level files is the dungeon's.
    uintmax_t levels = NUM_LEVEL_AREA_TYPES - 1;
    for (int branch = 0; branch < NUM_BRANCHES; ++branch)
        levels += branches[branch].depth;
    EXPECT_EQ(MAX_FAMILY_LEVEL_FILES, levels);

    // The line a commit writes for a member of these bytes.
    const auto line_of = [&](const std::string& member, uintmax_t size)
    {
        put_sparse(at(member + ".pending"), size);
        const std::string text = save_family_record_text({{at(member), false}});
        const size_t from = sizeof "yorel save family commit 3\n1\n" - 1;
        return text.substr(from, text.find('\n', from) + 1 - from);
    };
    const struct
    {
        const char* what;
        std::vector<std::pair<std::string, uintmax_t>> members;
    } cases[] = {
        {"a tutorial file past its own bound", {{"Bo.tut", MAX_TUTORIAL_FILE_BYTES + 1}}},
        {"a message history past its own bound", {{"Bo.msg", MAX_MESSAGE_HISTORY_FILE_BYTES + 1}}},
        {"levels together past what a family holds",
         [] {
             std::vector<std::pair<std::string, uintmax_t>> members;
             for (uintmax_t i = 0; i * MAX_FAMILY_FILE_BYTES <= MAX_FAMILY_TOTAL_BYTES; ++i)
             {
                 char ext[8];
                 snprintf(ext, sizeof ext, "%02d%c", static_cast<int>(i / 26),
                          static_cast<char>('a' + i % 26));
                 members.emplace_back(std::string("Bo.") + ext, MAX_FAMILY_FILE_BYTES);
             }
             return members;
         }()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const std::string& file : list_directory_files(dir.path))
            fs::remove_all(at(file));
        put(at("Bo.sav"), "old sav");
        // Every level copy is the same: its line is made once.
        std::vector<std::string> lines;
        std::string level_line;
        for (const auto& member : c.members)
        {
            std::string line;
            if (member.second == MAX_FAMILY_FILE_BYTES && !level_line.empty())
            {
                put_sparse(at(member.first + ".pending"), member.second);
                line = level_line.substr(0, level_line.rfind(' ') + 1) + member.first + "\n";
            }
            else
                line = line_of(member.first, member.second);
            if (member.second == MAX_FAMILY_FILE_BYTES)
                level_line = line;
            lines.push_back(line);
        }
        put(at("Bo.commit"), whole_record(lines));

        family_recovery outcome;
        const std::map<std::string, int> opens =
            opens_during(dir.path, [&] { outcome = recover_save_family_files("Bo"); });
        EXPECT_EQ("", outcome.refusal);
        EXPECT_THAT(outcome.warning, testing::HasSubstr(at("Bo.commit.damaged")));
        EXPECT_EQ("old sav", text_of(at("Bo.sav")));
        for (const auto& member : c.members)
        {
            EXPECT_EQ(0, opens.count(member.first + ".pending")) << member.first;
            EXPECT_FALSE(fs::exists(at(member.first))) << member.first;
            EXPECT_FALSE(fs::exists(at(member.first + ".pending"))) << member.first;
            EXPECT_TRUE(fs::exists(at(member.first + ".pending.unreadable"))) << member.first;
            if (fs::exists(at(member.first + ".pending.unreadable")))
            {
                EXPECT_EQ(member.second, fs::file_size(at(member.first + ".pending.unreadable")));
            }
            EXPECT_FALSE(is_name_in_use(member.first + ".pending.unreadable"));
        }
        EXPECT_THAT(outcome.warning,
                    testing::HasSubstr("\"" + at(c.members[0].first + ".pending") + "\""));
    }
}

// A damaged record's salvage renames in no staged copy that cannot be read
// (one past its member's own bound, here a level of 100 GiB, which no start
// could ever read): it is set aside under a name that says so, the file in
// its place kept, and the warning names it and what it held; the other
// staged copies are renamed in.
TEST_F(SaveFamilyRecord, ASalvageSetsAsideACopyThatCannotBeRead)
{
    const struct
    {
        const char* what;
        const char* member;
        uintmax_t size;
        const char* in_place; // the file in place before, kept (or none)
    } cases[] = {
        {"a level of 100 GiB", "Bo.01a", uintmax_t(100) << 30, "old level"},
        {"a tutorial file past its bound", "Bo.tut", MAX_TUTORIAL_FILE_BYTES + 1, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        reset();
        put(at("Bo.commit"), record.substr(0, record.size() / 2));
        const std::string staged = at(std::string(c.member) + ".pending");
        put_sparse(staged, c.size);

        const family_recovery outcome = recover_save_family_files("Bo");
        EXPECT_EQ("", outcome.refusal);
        EXPECT_EQ("new sav", text_of(at("Bo.sav")));
        if (c.in_place)
        {
            // Its size first: the copy may be there instead.
            EXPECT_EQ(strlen(c.in_place), fs::file_size(at(c.member)));
            if (fs::file_size(at(c.member)) == strlen(c.in_place))
            {
                EXPECT_EQ(c.in_place, text_of(at(c.member)));
            }
        }
        else
        {
            EXPECT_FALSE(fs::exists(at(c.member)));
        }
        EXPECT_FALSE(fs::exists(staged));
        EXPECT_TRUE(fs::exists(staged + ".unreadable"));
        if (fs::exists(staged + ".unreadable"))
        {
            EXPECT_EQ(c.size, fs::file_size(staged + ".unreadable"));
        }
        EXPECT_THAT(outcome.warning,
                    testing::HasSubstr("\"" + staged + "\", the newer save's copy of \""
                                       + at(c.member) + "\", could not be read ("));
        EXPECT_THAT(outcome.warning,
                    testing::HasSubstr("set aside as \"" + staged + ".unreadable\""
                                       + (c.in_place ? ", the file in its place kept"
                                                     : ", with no file in its place")));
        // The next start plays what is in place.
        EXPECT_EQ("", recover_save_family_files("Bo").refusal);
        EXPECT_TRUE(fs::exists(staged + ".unreadable"));
    }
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
