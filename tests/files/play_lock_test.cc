// The lock on the character a game plays: taken once per character, refused
// while another game holds it (naming the lock and that game's process),
// and never taken through a link.
#include "files/play_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "config/options.h"
#include "files/save_family.h"
#include "temp_files.h"

namespace
{
class PlayLock : public testing::Test
{
protected:
    temp_directory dir{"yorel-play-lock"};
    std::string kept_dir;

    void SetUp() override
    {
        release_play_lock();
        kept_dir = options.save_dir;
        options.save_dir = dir.path;
    }
    void TearDown() override
    {
        release_play_lock();
        options.save_dir = kept_dir;
    }
};

TEST_F(PlayLock, ASecondGameOfTheCharacterIsRefusedNamingTheOther)
{
    // Another game: a descriptor of its own holding the lock, its process
    // number in the file.
    const std::string path = play_lock_path("Bo");
    EXPECT_EQ(dir.path + "Bo.lock", path);
    const int other = open(path.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(0, flock(other, LOCK_EX));
    ASSERT_EQ(5, write(other, "4242\n", 5));

    const std::string refused = take_play_lock("Bo");
    EXPECT_NE(std::string::npos, refused.find("Bo is being played by another game (process 4242)"))
        << refused;
    EXPECT_NE(std::string::npos, refused.find(path)) << refused;
    // Another character plays on.
    EXPECT_EQ("", take_play_lock("Al"));

    close(other);
    EXPECT_EQ("", take_play_lock("Bo"));
    EXPECT_EQ("", take_play_lock("Bo"));
    // Held now, it keeps a second game out.
    const int again = open(path.c_str(), O_RDWR);
    ASSERT_GE(again, 0);
    EXPECT_NE(0, flock(again, LOCK_EX | LOCK_NB));
    close(again);
}

TEST_F(PlayLock, ALinkOrADirectoryAtTheLockIsRefusedAndNothingIsMade)
{
    const std::string victim = dir.path + "victim";
    std::filesystem::create_symlink(victim, play_lock_path("Bo"));
    EXPECT_NE(std::string::npos, take_play_lock("Bo").find("is a symbolic link"));
    EXPECT_FALSE(std::filesystem::exists(victim));

    std::filesystem::create_directory(play_lock_path("Al"));
    EXPECT_NE(std::string::npos, take_play_lock("Al").find("is not a regular file"));
}

// This thread's file access as an ordinary user while it lives, when the
// tests run as root (who may write any file, whatever its mode): only the
// filesystem identity of the calling thread changes, and with it the
// permission checks of its opens.
class ordinary_user_files
{
public:
    ordinary_user_files() : m_root(geteuid() == 0)
    {
        if (m_root)
        {
            setfsgid(65534);
            setfsuid(65534);
        }
    }
    ~ordinary_user_files()
    {
        if (m_root)
        {
            setfsuid(0);
            setfsgid(0);
        }
    }
    ordinary_user_files(const ordinary_user_files&) = delete;
    ordinary_user_files& operator=(const ordinary_user_files&) = delete;

private:
    bool m_root;
};

// A lock file the game cannot open for writing (mode 0444, or anything else
// that refuses the open) refuses the start, naming the file and the cause:
// a game that played without the lock would let a second one play beside
// it.
TEST_F(PlayLock, ALockThatCannotBeOpenedForWritingRefusesTheStart)
{
    const std::string path = play_lock_path("Bo");
    const int made = open(path.c_str(), O_RDWR | O_CREAT, 0444);
    ASSERT_GE(made, 0);
    close(made);
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    // The ordinary user may write the directory and read the lock.
    const uid_t user = geteuid() == 0 ? 65534 : geteuid();
    ASSERT_EQ(0, chown(dir.path.c_str(), user, user));
    ASSERT_EQ(0, chmod(dir.path.c_str(), 0755));
    {
        ordinary_user_files as_user;
        const int readable = open(path.c_str(), O_RDONLY);
        ASSERT_GE(readable, 0) << "the directory is out of the ordinary user's reach";
        close(readable);
        ASSERT_LT(open(path.c_str(), O_RDWR), 0);
        ASSERT_EQ(EACCES, errno);

        const std::string refused = take_play_lock("Bo");
        EXPECT_NE(std::string::npos, refused.find("The lock file " + path + " cannot be opened"))
            << refused;
        EXPECT_NE(std::string::npos, refused.find(strerror(EACCES))) << refused;
        // So does a second game: neither plays.
        EXPECT_EQ(refused, take_play_lock("Bo"));
    }
    // Writable again, the lock is taken.
    ASSERT_EQ(0, chmod(path.c_str(), 0644));
    EXPECT_EQ("", take_play_lock("Bo"));
}

// A save folder the game cannot write refuses the start by name, even when
// it still holds a lock file a game left behind that may be opened for
// writing: the game would play and lose every turn at its first save.
TEST_F(PlayLock, ASaveFolderThatCannotBeWrittenRefusesTheStart)
{
    const uid_t user = geteuid() == 0 ? 65534 : geteuid();
    const std::string path = play_lock_path("Bo");
    const int made = open(path.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(made, 0);
    close(made);
    ASSERT_EQ(0, chown(path.c_str(), user, user));
    ASSERT_EQ(0, chown(dir.path.c_str(), user, user));
    ASSERT_EQ(0, chmod(dir.path.c_str(), 0555));
    {
        ordinary_user_files as_user;
        const int writable = open(path.c_str(), O_RDWR);
        ASSERT_GE(writable, 0) << "the lock file cannot be opened for writing";
        close(writable);

        const std::string refused = take_play_lock("Bo");
        EXPECT_NE(std::string::npos, refused.find("The save folder " + dir.path)) << refused;
        EXPECT_NE(std::string::npos, refused.find("cannot be written")) << refused;
        EXPECT_NE(std::string::npos, refused.find(strerror(EACCES))) << refused;
    }
    ASSERT_EQ(0, chmod(dir.path.c_str(), 0755));
    // The probe left nothing behind.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path),
                               std::filesystem::directory_iterator()));
    EXPECT_EQ("", take_play_lock("Bo"));
}

// A lock file that is one of several names of a file (a hard link to
// another file) is refused by name, and the other file keeps its bytes: the
// game writes its process number into the lock it takes.
TEST_F(PlayLock, ALockWithMoreThanOneNameIsRefusedAndNeverWritten)
{
    const std::string victim = dir.path + "victim";
    {
        std::ofstream(victim) << "precious";
    }
    std::filesystem::create_hard_link(victim, play_lock_path("Bo"));
    const std::string refused = take_play_lock("Bo");
    EXPECT_NE(std::string::npos, refused.find("The lock file " + play_lock_path("Bo")))
        << refused;
    EXPECT_NE(std::string::npos, refused.find("more than one name")) << refused;
    std::ifstream in(victim);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("precious", kept);
    // Moved away, the lock is taken.
    ASSERT_EQ(0, unlink(play_lock_path("Bo").c_str()));
    EXPECT_EQ("", take_play_lock("Bo"));
}

// The lock is no member of the character's save family: a forged commit
// record that removes it, or renames a planted file over it, leaves it in
// place under the running game, and a second game is still refused.
TEST_F(PlayLock, AForgedRecordNeverTakesTheLockFromARunningGame)
{
    const std::string path = play_lock_path("Bo");
    for (bool removal : {true, false})
    {
        SCOPED_TRACE(removal ? "remove Bo.lock" : "write Bo.lock");
        ASSERT_EQ("", take_play_lock("Bo"));
        struct stat held;
        ASSERT_EQ(0, stat(path.c_str(), &held));
        if (!removal)
        {
            const int planted = open(staged_family_path(path).c_str(), O_WRONLY | O_CREAT, 0644);
            ASSERT_GE(planted, 0);
            close(planted);
        }
        const std::string record = save_family_record_text({{path, removal}});
        ASSERT_NE("", record);
        const int at_record = open(save_family_record_path("Bo").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_EQ(static_cast<ssize_t>(record.size()),
                  write(at_record, record.data(), record.size()));
        close(at_record);

        EXPECT_EQ("", recover_save_family_files("Bo").refusal);
        struct stat after;
        ASSERT_EQ(0, stat(path.c_str(), &after));
        EXPECT_EQ(held.st_ino, after.st_ino);
        // A second game.
        const int second = open(path.c_str(), O_RDWR);
        ASSERT_GE(second, 0);
        EXPECT_NE(0, flock(second, LOCK_EX | LOCK_NB));
        close(second);
        release_play_lock();
    }
}
} // namespace
