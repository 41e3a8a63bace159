// Replaced files let go of by the worker: held across the rename, closed
// once handed over, never blocking on what they are, and closed where they
// are in a child made by fork, which has no worker.
#include "foundation/file_release.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "temp_files.h"

namespace fs = std::filesystem;

TEST(FileRelease, AReplacedFileIsHeldAcrossItsRenameAndLetGoOfByTheWorker)
{
    temp_directory dir{"yorel-release"};
    std::ofstream(dir.path + "old") << "old";
    std::ofstream(dir.path + "new") << "new";
    {
        replaced_files replaced;
        replaced.hold(dir.path + "old");
        replaced.hold(dir.path + "missing");
        ASSERT_EQ(0, rename((dir.path + "new").c_str(), (dir.path + "old").c_str()));
        // The old file is gone from the directory but not yet let go of.
        EXPECT_EQ(1u, descriptors_naming(dir.path + "old (deleted)"));
    }
    wait_for_replaced_files();
    EXPECT_EQ(0u, descriptors_naming(dir.path));
}

// A FIFO in a file's place (or a link to one) is held without opening it,
// so the commit can never wait for a writer that does not come.
TEST(FileRelease, SpecialFilesAndLinksAreHeldWithoutOpeningThem)
{
    temp_directory dir{"yorel-release"};
    ASSERT_EQ(0, mkfifo((dir.path + "fifo").c_str(), 0600));
    fs::create_symlink(dir.path + "fifo", dir.path + "link");
    {
        replaced_files replaced;
        replaced.hold(dir.path + "fifo");
        replaced.hold(dir.path + "link");
        EXPECT_EQ(2u, descriptors_naming(dir.path));
    }
    wait_for_replaced_files();
    EXPECT_EQ(0u, descriptors_naming(dir.path));
}

TEST(FileRelease, AChildMadeByForkLetsGoOfItsFilesItself)
{
    temp_directory dir{"yorel-release"};
    std::ofstream(dir.path + "parent") << "x";
    std::ofstream(dir.path + "child") << "x";
    {
        // The parent's worker runs before the fork.
        replaced_files replaced;
        replaced.hold(dir.path + "parent");
    }
    wait_for_replaced_files();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        {
            replaced_files replaced;
            replaced.hold(dir.path + "child");
        }
        wait_for_replaced_files(); // returns at once: the child has no worker
        _exit(descriptors_naming(dir.path) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}
