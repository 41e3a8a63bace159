// Bounded reads of regular files only, and writes through a fresh temporary
// that never follow a link planted at the target's name.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/safe_file.h"
#include "foundation/tags.h"
#include "temp_files.h"

namespace
{
void put(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

bool temporaries_left(const std::string& dir)
{
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST(SafeFileRead, ReadsARegularFileWithinItsBound)
{
    temp_directory dir;
    put(dir.path + "a.txt", "hello\n");
    std::string text;
    const safe_read_result got = read_file_safely(dir.path + "a.txt", 6, text);
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(text, "hello\n");

    std::vector<unsigned char> bytes;
    EXPECT_TRUE(read_file_safely(dir.path + "a.txt", 100, bytes).ok());
    EXPECT_EQ(bytes.size(), 6u);
}

// Each special or oversized file is refused at once, naming the file and
// what it is, instead of blocking (FIFO), spinning (/dev/zero) or reading a
// sparse giant to its end.
TEST(SafeFileRead, RefusesSpecialAndOversizedFilesByName)
{
    temp_directory dir;
    const std::string fifo = dir.path + "logfile";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = dir.path + "giant";
    put(sparse, "");
    ASSERT_EQ(truncate(sparse.c_str(), 1LL << 34), 0); // 16 GiB, no blocks
    put(dir.path + "seven", "1234567");

    struct row
    {
        std::string path;
        safe_read_status status;
        std::string says;
    };
    const row rows[] = {
        {fifo, safe_read_status::not_regular, fifo + " is a FIFO, not a regular file"},
        {"/dev/zero", safe_read_status::not_regular,
         "/dev/zero is a character device, not a regular file"},
        {dir.path, safe_read_status::not_regular, dir.path + " is a directory, not a regular file"},
        {sparse, safe_read_status::too_large, sparse + " is larger than 1048576 bytes"},
        {dir.path + "seven", safe_read_status::too_large,
         dir.path + "seven is larger than 1048576 bytes"},
        {dir.path + "none", safe_read_status::missing, dir.path + "none does not exist"},
    };
    for (const row& r : rows)
    {
        const uintmax_t bound = r.path == dir.path + "seven" ? 6 : 1 << 20;
        std::string text;
        const safe_read_result got = read_file_safely(r.path, bound, text);
        EXPECT_EQ(got.status, r.status) << r.path;
        if (r.path == dir.path + "seven")
            EXPECT_EQ(got.error, r.path + " is larger than 6 bytes");
        else
            EXPECT_EQ(got.error, r.says);
        EXPECT_EQ(text, "");
        tag_buffer block;
        block.put('x');
        EXPECT_EQ(read_file_safely(r.path, bound, block).status, r.status) << r.path;
        EXPECT_TRUE(block.empty()) << r.path;

        safe_read_result streamed;
        FILE* f = open_file_safely(r.path, bound, &streamed);
        EXPECT_EQ(f, nullptr) << r.path;
        if (f)
            fclose(f);
        EXPECT_EQ(streamed.status, r.status) << r.path;
    }
}

// The streaming form ends at its bound even if the file grows after it was
// opened, and seeks and tells as a plain stream does.
TEST(SafeFileRead, StreamEndsAtItsBound)
{
    temp_directory dir;
    const std::string path = dir.path + "scores";
    put(path, "abc\ndef\n");
    FILE* f = open_file_safely(path, 10);
    ASSERT_NE(f, nullptr);
    {
        FILE* grow = fopen(path.c_str(), "ab");
        fputs("ghijklmnop", grow);
        fclose(grow);
    }
    std::string got;
    int c;
    while ((c = fgetc(f)) != EOF)
        got += static_cast<char>(c);
    EXPECT_EQ(got, "abc\ndef\ngh");
    ASSERT_EQ(fseek(f, 4, SEEK_SET), 0);
    EXPECT_EQ(ftell(f), 4);
    EXPECT_EQ(fgetc(f), 'd');
    fclose(f);
}

// A file read into a buffer holds the same bytes as read into a vector or
// a string, whatever the buffer held before: a kept room with a longer
// file's bytes in it, with too little room, or none. A file past its bound
// leaves each empty.
TEST(SafeFileRead, EveryKindOfContentReadsTheSameBytes)
{
    temp_directory dir;
    std::string longest(200000, '\0');
    for (size_t i = 0; i < longest.size(); ++i)
        longest[i] = static_cast<char>(i * 37 + i / 1000);
    for (const size_t size : {size_t(0), size_t(1), size_t(4095), size_t(70000), size_t(200000)})
    {
        SCOPED_TRACE(size);
        const std::string path = dir.path + "file";
        put(path, longest.substr(0, size));
        std::string text(3, 's');
        std::vector<unsigned char> bytes(5, 'v');
        ASSERT_TRUE(read_file_safely(path, 1 << 20, text).ok());
        ASSERT_TRUE(read_file_safely(path, 1 << 20, bytes).ok());
        EXPECT_EQ(longest.substr(0, size), text);
        EXPECT_EQ(text, std::string(bytes.begin(), bytes.end()));
        for (const std::string& before : {std::string(), std::string("ab"), longest})
        {
            kept_file_block block;
            memcpy(block.bytes.extend(before.size() + 1), (before + "z").data(), before.size() + 1);
            EXPECT_EQ(whole_file_read::read, read_whole_file(path, 1 << 20, block.bytes));
            EXPECT_EQ(text, std::string(reinterpret_cast<const char*>(block.bytes.data()),
                                        block.bytes.size()));
        }
        tag_buffer block;
        block.put('x');
        EXPECT_EQ(size == 0, read_file_safely(path, size / 2, block).ok());
        EXPECT_TRUE(block.empty());
    }
    // A kept room comes back empty, with its room.
    size_t room = 0;
    {
        kept_file_block block;
        ASSERT_TRUE(read_file_safely(dir.path + "file", 1 << 20, block.bytes).ok());
        room = block.bytes.capacity();
    }
    kept_file_block again;
    EXPECT_TRUE(again.bytes.empty());
    EXPECT_EQ(room, again.bytes.capacity());
    kept_file_block while_lent;
    EXPECT_EQ(0u, while_lent.bytes.capacity());
}

// A read that succeeded leaves, once, the identity of the file its
// descriptor read, by the name it was read by; any other read, a refused
// one or a stream included, leaves none.
TEST(SafeFileRead, AWholeReadLeavesTheIdentityOfTheFileReadOnce)
{
    temp_directory dir;
    const std::string path = dir.path + "a.txt";
    put(path, "hello\n");
    struct stat before;
    ASSERT_EQ(0, stat(path.c_str(), &before));
    tag_buffer bytes;
    ASSERT_TRUE(read_file_safely(path, 100, bytes).ok());
    // Replaced after the read: the identity is still the file read.
    put(dir.path + "b.txt", "other text\n");
    ASSERT_EQ(0, rename((dir.path + "b.txt").c_str(), path.c_str()));
    struct stat st;
    EXPECT_FALSE(take_last_whole_read(dir.path + "b.txt", st));
    ASSERT_TRUE(take_last_whole_read(path, st));
    EXPECT_EQ(before.st_ino, st.st_ino);
    EXPECT_EQ(before.st_size, st.st_size);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_FALSE(take_last_whole_read(path, st));

    std::vector<unsigned char> content;
    ASSERT_TRUE(read_file_safely(path, 100, content).ok());
    EXPECT_FALSE(read_file_safely(path, 2, content).ok());
    EXPECT_FALSE(take_last_whole_read(path, st));
    ASSERT_TRUE(read_file_safely(path, 100, content).ok());
    FILE* stream = open_file_safely(path, 100);
    ASSERT_NE(nullptr, stream);
    fclose(stream);
    EXPECT_FALSE(take_last_whole_read(path, st));
}

TEST(SafeFileRead, ReadWholeFileRefusesSpecialFiles)
{
    std::vector<unsigned char> content;
    EXPECT_EQ(read_whole_file("/dev/zero", 1 << 20, content), whole_file_read::failed);
    EXPECT_EQ(read_whole_file("/nonexistent/yorel", 1 << 20, content), whole_file_read::missing);
}

TEST(SafeFileWrite, ReplacesTheTargetWholeAndLeavesNoTemporary)
{
    temp_directory dir;
    const std::string path = dir.path + "dump.txt";
    put(path, "old");
    chmod(path.c_str(), 0640);
    std::string error;
    EXPECT_TRUE(write_file_safely(path, "new text\n", &error)) << error;
    EXPECT_EQ(file_text(path), "new text\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(temporaries_left(dir.path));

    {
        SafeFileWriter writer(dir.path + "fresh.txt");
        ASSERT_TRUE(writer.is_open()) << writer.error();
        fprintf(writer.file(), "%d lines\n", 3);
        EXPECT_TRUE(writer.commit()) << writer.error();
    }
    EXPECT_EQ(file_text(dir.path + "fresh.txt"), "3 lines\n");
    EXPECT_FALSE(temporaries_left(dir.path));

    // Unsynced, the same: the old text replaced whole, its mode kept, and
    // no temporary left.
    {
        SafeFileWriter writer(path);
        ASSERT_TRUE(writer.is_open()) << writer.error();
        fputs("cached\n", writer.file());
        EXPECT_EQ(file_text(path), "new text\n");
        EXPECT_TRUE(writer.commit_unsynced()) << writer.error();
    }
    EXPECT_EQ(file_text(path), "cached\n");
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(temporaries_left(dir.path));
}

// A published writer's file is in place, with what has been flushed, while
// it is still being written.
TEST(SafeFileWrite, APublishedFileIsSeenWhileItGrows)
{
    temp_directory dir;
    const std::string path = dir.path + "arena.result";
    put(path, "old contest\n");
    SafeFileWriter writer(path);
    ASSERT_TRUE(writer.publish());
    fputs("ogre v ogre\n", writer.file());
    fflush(writer.file());
    EXPECT_EQ(file_text(path), "ogre v ogre\n");
    fputs("1-0\n", writer.file());
    EXPECT_TRUE(writer.commit());
    EXPECT_EQ(file_text(path), "ogre v ogre\n1-0\n");
    EXPECT_FALSE(temporaries_left(dir.path));
}

TEST(SafeFileWrite, AnAbandonedWriterLeavesTheOldFile)
{
    temp_directory dir;
    const std::string path = dir.path + "macro.txt";
    put(path, "old");
    {
        SafeFileWriter writer(path);
        ASSERT_TRUE(writer.is_open());
        fputs("half", writer.file());
    }
    EXPECT_EQ(file_text(path), "old");
    EXPECT_FALSE(temporaries_left(dir.path));
}

// A link planted at the target's name is neither written through nor
// replaced, and a FIFO there does not hang the writer.
TEST(SafeFileWrite, RefusesAPlantedLinkOrFifoByName)
{
    temp_directory dir;
    const std::string victim = dir.path + "victim";
    put(victim, "precious");
    const std::string link = dir.path + "Name.txt";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    const std::string fifo = dir.path + "Name.map";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    std::string error;
    EXPECT_FALSE(write_file_safely(link, "dump", &error));
    EXPECT_EQ(error, link + " is a symbolic link, not a regular file; not written");
    EXPECT_EQ(file_text(victim), "precious");
    EXPECT_FALSE(write_file_safely(fifo, "map", &error));
    EXPECT_EQ(error, fifo + " is a FIFO, not a regular file; not written");

    SafeFileWriter writer(link);
    EXPECT_FALSE(writer.is_open());
    EXPECT_FALSE(writer.commit());
    EXPECT_FALSE(temporaries_left(dir.path));
}

// A log added to in place (wizard mode's statistics, at fixed names in the
// current directory) is appended to and made when missing, but never
// written through a link planted at its name or a second name of another
// file, and a FIFO there is refused at once.
TEST(SafeFileAppend, AppendsToARegularFileOnlyAndNeverThroughALink)
{
    temp_directory dir;
    const std::string log = dir.path + "items.stat";
    for (const char* line : {"first\n", "second\n"})
    {
        FILE* file = append_file_safely(log);
        ASSERT_NE(file, nullptr);
        fputs(line, file);
        fclose(file);
    }
    EXPECT_EQ(file_text(log), "first\nsecond\n");

    const std::string victim = dir.path + "victim";
    put(victim, "precious");
    const std::string link = dir.path + "fight.stat";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    std::string error;
    EXPECT_EQ(append_file_safely(link, &error), nullptr);
    EXPECT_EQ(error, link + " is a symbolic link, not a regular file");
    EXPECT_EQ(file_text(victim), "precious");
    const std::string dangling = dir.path + "dangling.stat";
    ASSERT_EQ(symlink((dir.path + "nowhere").c_str(), dangling.c_str()), 0);
    EXPECT_EQ(append_file_safely(dangling), nullptr);
    EXPECT_FALSE(std::filesystem::exists(dir.path + "nowhere"));

    const std::string fifo = dir.path + "fifo.stat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(append_file_safely(fifo, &error), nullptr);
    EXPECT_EQ(error, fifo + " is a FIFO, not a regular file");

    // A second name of another file (a hard link) is refused as well.
    const std::string hard = dir.path + "hard.stat";
    ASSERT_EQ(::link(victim.c_str(), hard.c_str()), 0);
    EXPECT_EQ(append_file_safely(hard, &error), nullptr);
    EXPECT_EQ(error, hard + " is one of more than one name of a file; not written");
    EXPECT_EQ(file_text(victim), "precious");
}

TEST(SafeFileWrite, AMissingDirectoryIsAFailureNamingTheFile)
{
    std::string error;
    EXPECT_FALSE(write_file_safely("/nonexistent/yorel/dump.txt", "x", &error));
    EXPECT_EQ(error, "/nonexistent/yorel/dump.txt cannot be written: No such file or directory");
}

// A file written for a reader that watches it: made, then replaced whole,
// its scratch file gone each time; a link or FIFO at its name is left alone
// and nothing is written through it.
TEST(ReaderFileWrite, ReplacesTheFileWholeAndRefusesALinkOrFifo)
{
    temp_directory dir;
    const std::string report = dir.path + "input.report";
    ASSERT_TRUE(write_file_for_reader(report, "0 0 busy\n"));
    EXPECT_EQ(file_text(report), "0 0 busy\n");
    ASSERT_TRUE(write_file_for_reader(report, "12 11 polling 3\n"));
    EXPECT_EQ(file_text(report), "12 11 polling 3\n");
    ASSERT_TRUE(write_file_for_reader(report, "1 1 waiting\n"));
    EXPECT_EQ(file_text(report), "1 1 waiting\n");
    EXPECT_FALSE(std::filesystem::exists(report + ".new"));

    const std::string victim = dir.path + "victim";
    put(victim, "precious");
    const std::string link = dir.path + "screen.txt";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    EXPECT_FALSE(write_file_for_reader(link, "== crt =="));
    EXPECT_EQ(file_text(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const std::string fifo = dir.path + "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(write_file_for_reader(fifo, "x"));
    EXPECT_FALSE(std::filesystem::exists(link + ".new"));
    EXPECT_FALSE(std::filesystem::exists(fifo + ".new"));

    EXPECT_FALSE(write_file_for_reader("/nonexistent/yorel/input.report", "x"));
}
