// Files read ahead by the worker give what their reader's own read gives:
// the same outcome, refusal, bytes and identity, whichever thread read
// them; a worker held up leaves every file to its reader, a file is never
// handed over twice, and what is not taken is dropped unused.
#include "foundation/file_read_ahead.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/safe_file.h"
#include "foundation/tags.h"
#include "temp_files.h"

namespace fs = std::filesystem;

namespace
{
// What a read gives, as the reader sees it afterwards.
struct outcome
{
    safe_read_status status;
    std::string error;
    std::vector<unsigned char> bytes;
    bool identified;
    ino_t inode;

    bool operator==(const outcome& o) const
    {
        return status == o.status && error == o.error && bytes == o.bytes
               && identified == o.identified && inode == o.inode;
    }
};

outcome seen(const std::string& path, const safe_read_result& got,
             std::vector<unsigned char> bytes)
{
    struct stat st;
    const bool identified = take_last_whole_read(path, st);
    return {got.status, got.error, std::move(bytes), identified, identified ? st.st_ino : 0};
}

outcome read_directly(const std::string& path, uintmax_t max_bytes)
{
    std::vector<unsigned char> bytes;
    const safe_read_result got = read_file_safely(path, max_bytes, bytes);
    return seen(path, got, bytes);
}

// Every path read ahead, into vectors, blocks and texts by turns, then taken; with
// `worker` the worker reads them all first, else none.
std::vector<outcome> read_ahead_all(const std::vector<std::string>& paths, uintmax_t max_bytes,
                                    bool worker)
{
    std::vector<std::vector<unsigned char>> vectors(paths.size());
    std::vector<tag_buffer> blocks(paths.size());
    std::vector<std::string> texts(paths.size(), std::string(300, 'x'));
    std::vector<file_read_ahead::file> files(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
    {
        files[i].path = paths[i];
        files[i].max_bytes = max_bytes;
        // A buffer holding another file's bytes, as a kept room does.
        vectors[i].assign(300, 'x');
        blocks[i].assign(vectors[i].data(), vectors[i].size());
        if (i % 3 == 1)
            files[i].block = &blocks[i];
        else if (i % 3 == 2)
            files[i].text = &texts[i];
        else
            files[i].vector = &vectors[i];
    }
    hold_read_ahead_worker(!worker);
    file_read_ahead ahead(files);
    if (worker)
        ahead.wait_for_worker();
    std::vector<outcome> outcomes;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        const safe_read_result got = ahead.take(i);
        EXPECT_EQ(worker, ahead.read_by_worker(i)) << paths[i];
        std::vector<unsigned char> bytes = vectors[i];
        if (i % 3 == 1)
            bytes.assign(blocks[i].data(), blocks[i].data() + blocks[i].size());
        else if (i % 3 == 2)
            bytes.assign(texts[i].begin(), texts[i].end());
        outcomes.push_back(seen(paths[i], got, bytes));
    }
    hold_read_ahead_worker(false);
    return outcomes;
}

void put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
} // namespace

TEST(FileReadAhead, EveryKindOfFileReadsAsTheReaderWouldReadIt)
{
    temp_directory dir{"yorel-ahead"};
    constexpr uintmax_t bound = 64;
    put(dir.path + "file", "some bytes");
    put(dir.path + "empty", "");
    put(dir.path + "at-bound", std::string(bound, 'b'));
    put(dir.path + "past-bound", std::string(bound + 1, 'b'));
    fs::create_directory(dir.path + "dir");
    ASSERT_EQ(0, mkfifo((dir.path + "fifo").c_str(), 0600));
    fs::create_symlink(dir.path + "nowhere", dir.path + "dangling");
    fs::create_symlink(dir.path + "file", dir.path + "link");
    fs::create_directory(dir.path + "real");
    put(dir.path + "real/inside", "in a linked folder");
    fs::create_directory_symlink(dir.path + "real", dir.path + "linked");
    fs::create_directory(dir.path + "ro");
    put(dir.path + "ro/inside", "in a read-only folder");
    fs::permissions(dir.path + "ro", fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<std::string> paths;
    for (const char* name : {"file", "missing", "empty", "at-bound", "past-bound", "dir", "fifo",
                             "dangling", "link", "linked/inside", "ro/inside", "file"})
        paths.push_back(dir.path + name);

    std::vector<outcome> direct;
    for (const std::string& path : paths)
        direct.push_back(read_directly(path, bound));
    EXPECT_EQ(safe_read_status::ok, direct[0].status);
    EXPECT_TRUE(direct[0].identified);
    EXPECT_EQ(safe_read_status::too_large, direct[4].status);
    EXPECT_EQ(safe_read_status::not_regular, direct[6].status);
    for (const bool worker : {true, false})
    {
        SCOPED_TRACE(worker ? "read by the worker" : "read by the reader");
        const std::vector<outcome> ahead = read_ahead_all(paths, bound, worker);
        for (size_t i = 0; i < paths.size(); ++i)
            EXPECT_TRUE(direct[i] == ahead[i]) << paths[i] << ": " << ahead[i].error;
    }
    fs::permissions(dir.path + "ro", fs::perms::owner_all);
}

// A file read ahead is handed over once: taken again it is read afresh,
// and its identity is that of the file read then.
TEST(FileReadAhead, AFileTakenAgainIsReadAgain)
{
    temp_directory dir{"yorel-ahead"};
    const std::string path = dir.path + "file";
    put(path, "first");
    tag_buffer bytes;
    std::vector<file_read_ahead::file> files(1);
    files[0].path = path;
    files[0].max_bytes = 100;
    files[0].block = &bytes;
    file_read_ahead ahead(files);
    ahead.wait_for_worker();
    ASSERT_TRUE(ahead.take(0).ok());
    EXPECT_TRUE(ahead.read_by_worker(0));
    EXPECT_EQ("first", std::string(bytes.data(), bytes.data() + bytes.size()));

    put(path + ".new", "second");
    ASSERT_EQ(0, rename((path + ".new").c_str(), path.c_str()));
    ASSERT_TRUE(ahead.take(0).ok());
    EXPECT_EQ("second", std::string(bytes.data(), bytes.data() + bytes.size()));
    struct stat now, read;
    ASSERT_EQ(0, stat(path.c_str(), &now));
    ASSERT_TRUE(take_last_whole_read(path, read));
    EXPECT_EQ(now.st_ino, read.st_ino);
}

// What the worker read and nobody took leaves nothing behind: not its
// identity for the reader, and the buffers may go once the read ahead is
// done with.
TEST(FileReadAhead, WhatIsNotTakenIsDropped)
{
    temp_directory dir{"yorel-ahead"};
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c"})
    {
        paths.push_back(dir.path + name);
        put(paths.back(), std::string(1000, *name));
    }
    for (const bool started : {true, false})
    {
        SCOPED_TRACE(started ? "worker done" : "worker held");
        hold_read_ahead_worker(!started);
        auto buffers = std::make_unique<std::vector<std::vector<unsigned char>>>(3);
        std::vector<file_read_ahead::file> files(3);
        for (size_t i = 0; i < 3; ++i)
            files[i] = {paths[i], 2000, &(*buffers)[i], nullptr};
        {
            file_read_ahead ahead(files);
            ahead.wait_for_worker();
            ASSERT_TRUE(ahead.take(0).ok());
            EXPECT_EQ(started, ahead.read_by_worker(0));
            EXPECT_EQ(std::vector<unsigned char>(1000, 'a'), (*buffers)[0]);
        }
        buffers.reset();
        hold_read_ahead_worker(false);
        // The file taken is the reader's last read; the others were not
        // read for it.
        struct stat st;
        EXPECT_FALSE(take_last_whole_read(paths[1], st));
        EXPECT_FALSE(take_last_whole_read(paths[2], st));
        EXPECT_TRUE(take_last_whole_read(paths[0], st));
    }
    // Dropped while the worker may be at any file: nothing waits long or
    // writes into a buffer that is gone.
    for (int round = 0; round < 50; ++round)
    {
        auto buffers = std::make_unique<std::vector<tag_buffer>>(3);
        std::vector<file_read_ahead::file> files(3);
        for (size_t i = 0; i < 3; ++i)
            files[i] = {paths[i], 2000, nullptr, &(*buffers)[i]};
        {
            file_read_ahead ahead(files);
            if (round % 2)
            {
                ASSERT_TRUE(ahead.take(1).ok());
            }
        }
        buffers.reset();
    }
}

// A child made by fork has no worker: its reader reads every file itself.
TEST(FileReadAhead, AChildMadeByForkReadsItsFilesItself)
{
    temp_directory dir{"yorel-ahead"};
    const std::string path = dir.path + "file";
    put(path, "bytes");
    {
        // The parent's worker runs before the fork.
        std::vector<unsigned char> bytes;
        file_read_ahead ahead({{path, 100, &bytes, nullptr}});
        ahead.wait_for_worker();
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::vector<unsigned char> bytes;
        file_read_ahead ahead({{path, 100, &bytes, nullptr}});
        ahead.wait_for_worker(); // returns at once: the child has no worker
        const bool ok = ahead.take(0).ok() && !ahead.read_by_worker(0)
                        && bytes == std::vector<unsigned char>{'b', 'y', 't', 'e', 's'};
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}
