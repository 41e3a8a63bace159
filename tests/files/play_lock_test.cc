// The lock on the character a game plays: taken once per character, refused
// while another game holds it (naming the lock and that game's process),
// and never taken through a link.
#include "files/play_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "config/options.h"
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
} // namespace
