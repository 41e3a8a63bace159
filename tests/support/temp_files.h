// Temporary stdio files and directories for the tests of file readers and
// writers.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The folder that holds every temporary file and folder of the tests: the
// one YOREL_TEST_TMPDIR names, else /dev/shm when it is a folder the tests
// may write (a file system in memory, where the saves' flushes to the disk
// cost nothing: thousands of them in a run), else /tmp. Ends in '/'.
inline const std::string& test_temp_base()
{
    static const std::string base = []
    {
        const char* chosen = getenv("YOREL_TEST_TMPDIR");
        std::string dir = chosen && *chosen                      ? chosen
                          : access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm"
                                                                 : "/tmp";
        if (dir.back() != '/')
            dir += '/';
        return dir;
    }();
    return base;
}

// Lists a temporary path in the suite's list (YOREL_TEST_SUITE_PATHS, set
// by tools/run-tests.sh), whose paths the runner removes at its end,
// however the test program that made them ended. One short line a write,
// appended: the test programs that run side by side never mix their lines.
inline void note_suite_temp_path(const std::string& path)
{
    const char* list = getenv("YOREL_TEST_SUITE_PATHS");
    if (!list || !*list)
        return;
    const int fd = open(list, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string line = path + "\n";
    if (write(fd, line.data(), line.size()) < 0)
    {
        // Not listed: the folder is left as before the list existed.
    }
    close(fd);
}

// A temporary file with no name (made under the temporary base and its
// name removed at once), for a child's output that the parent reads back:
// the descriptor, -1 when none could be made.
inline int unnamed_temp_file(const std::string& prefix)
{
    std::string name = test_temp_base() + prefix + "-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd >= 0)
        unlink(name.c_str());
    return fd;
}

// A directory inside the test run's own directory when there is one (the
// run removes it at its end), else the temporary base. Ends in '/'.
inline std::string test_temp_root()
{
    const char* run_dir = getenv("YOREL_TEST_RUN_DIR");
    if (!run_dir || !*run_dir)
        return test_temp_base();
    const std::string root = std::string(run_dir) + "/tmp/";
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    return root;
}

// Lists a temporary path in the test run's directory, so that the run
// removes it at its end even when its holder never unwound: a death test's
// child ends without running destructors. Under the suite's runner
// (tools/run-tests.sh) it is listed in the suite's list too, whose paths
// the runner removes at its end: a test program that crashed or was
// stopped at its time limit never ran its own removal.
inline void note_test_temp_path(const std::string& path)
{
    const char* run_dir = getenv("YOREL_TEST_RUN_DIR");
    if (run_dir && *run_dir)
        std::ofstream(std::string(run_dir) + "/temp-paths.txt", std::ios::app) << path << '\n';
    note_suite_temp_path(path);
}

// The running test's own directory, named for the test inside the test
// run's directory (which is this process's, and which a death test's child
// inherits, so the child finds the same one; without a run directory, the
// process id keeps it apart). Made on construction, removed with everything
// in it when the holder goes; `path` ends in '/'.
struct own_test_directory
{
    std::string path;

    explicit own_test_directory(const char* tail = "")
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? std::string(test->test_suite_name()) + "." + test->name()
                                : std::string("no-test");
        for (char& c : name)
            if (c == '/')
                c = '_';
        const char* run_dir = getenv("YOREL_TEST_RUN_DIR");
        const std::string process =
            run_dir && *run_dir ? std::string() : "yorel-" + std::to_string(getpid()) + "-";
        path = test_temp_root() + process + name + tail + "/";
        std::error_code ignored;
        std::filesystem::create_directories(path, ignored);
        note_test_temp_path(path);
    }
    ~own_test_directory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    own_test_directory(const own_test_directory&) = delete;
    own_test_directory& operator=(const own_test_directory&) = delete;
};

// A fresh directory in the temporary base, removed with everything in it
// when the holder goes (or at the end of the test run); `path` ends in '/'.
struct temp_directory
{
    std::string path;

    explicit temp_directory(const char* prefix = "yorel")
    {
        std::string tmpl = test_temp_base() + prefix + "-XXXXXX";
        path = std::string(mkdtemp(tmpl.data())) + "/";
        note_test_temp_path(path);
    }
    ~temp_directory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    temp_directory(const temp_directory&) = delete;
    temp_directory& operator=(const temp_directory&) = delete;
};

// An anonymous temporary file open for update, as tmpfile() makes one, but
// in the temporary base; gone when closed.
inline FILE* test_tmpfile()
{
    const int fd = open(test_temp_base().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return tmpfile();
    FILE* f = fdopen(fd, "w+b");
    if (!f)
        close(fd);
    return f;
}

// A temporary file holding the bytes, positioned at its start.
inline FILE* file_with(const std::vector<unsigned char>& data)
{
    FILE* f = test_tmpfile();
    if (!data.empty())
        fwrite(data.data(), 1, data.size(), f);
    rewind(f);
    return f;
}

// A stream in memory over the `size` bytes at `data`, positioned at their
// start, for a reader that only reads them (a loop over thousands of
// files): nothing is made or copied, and the bytes must stay as they are
// until the stream is closed.
inline FILE* memory_file_over(const unsigned char* data, size_t size)
{
    if (size == 0)
        return file_with({});
    FILE* f = fmemopen(const_cast<unsigned char*>(data), size, "rb");
    return f ? f : file_with(std::vector<unsigned char>(data, data + size));
}

// Every byte of the file, from its start.
inline std::vector<unsigned char> file_bytes(FILE* f)
{
    rewind(f);
    std::vector<unsigned char> out;
    int c;
    while ((c = fgetc(f)) != EOF)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

// The whole text of a file; empty when it cannot be read.
inline std::string file_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// How many open descriptors of this process name a path holding `text`
// (a file under a test's directory, say, or "(deleted)").
inline size_t descriptors_naming(const std::string& text)
{
    size_t count = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ignored))
        count += std::filesystem::read_symlink(entry.path(), ignored).string().find(text)
                 != std::string::npos;
    return count;
}
