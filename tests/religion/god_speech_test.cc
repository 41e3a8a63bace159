// The avenging gods' words come from the shipped speech database: every key
// the Shining One and Beogh ask has its own entry, and the revenge and the
// smiting say it on the god channel.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "config/command_line.h"
#include "config/options.h"
#include "player/conduct_turns.h"
#include "religion/conduct.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "textdb/database.h"

namespace
{
class GodSpeechTest : public CombatTest
{
protected:
    temp_directory dir{"yorel-god-speech"};

    void SetUp() override
    {
        CombatTest::SetUp();
        saved_environment = system_environment;
        saved_save_dir = options.save_dir;
        std::filesystem::create_directories(dir.path + "save/");
        system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
        options.save_dir = dir.path + "save/";
        open_text_databases();
        reset_conduct_message_turns();
    }
    void TearDown() override
    {
        close_text_databases();
        system_environment = saved_environment;
        options.save_dir = saved_save_dir;
        you.religion = GOD_NO_GOD;
        you.penance.init(0);
        CombatTest::TearDown();
    }

    // The god channel's texts since the history was last cleared.
    static std::string god_channel_texts()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            if (stored_message(slot).channel == MSGCH_GOD)
                all += std::string(stored_message(slot).text) + "\n";
        clear_message_history();
        return all;
    }

    environment_settings saved_environment;
    std::string saved_save_dir;
};
} // namespace

TEST_F(GodSpeechTest, EveryAvengingKeyHasItsOwnWords)
{
    for (const char* key : {"holy evil", "holy other"})
    {
        const std::string text = tso_holy_kill_speech(key);
        EXPECT_NE(text, "The Shining One is angry!") << key;
        EXPECT_FALSE(text.empty()) << key;
    }
    for (const char* key : {"idol follower", "idol hill orc", "idol other"})
    {
        const std::string text = beogh_idol_speech(key);
        EXPECT_NE(text, "Beogh is angry!") << key;
        EXPECT_FALSE(text.empty()) << key;
    }
    // A key with no entry falls back to the plain words.
    EXPECT_EQ(tso_holy_kill_speech("no such key"), "The Shining One is angry!");
    EXPECT_EQ(beogh_idol_speech("no such key"), "Beogh is angry!");
}

TEST_F(GodSpeechTest, BeoghsSmitingSpeaksTheIdolWordsOnTheGodChannel)
{
    you.religion = GOD_BEOGH;
    you.piety = 100;
    you.hp = you.hp_max = 100;
    clear_message_history();
    apply_god_conduct(CONDUCT_DESTROY_ORCISH_IDOL, 8, true);
    const std::string said = god_channel_texts();
    EXPECT_NE(said.find("Beogh"), std::string::npos) << said;
    EXPECT_EQ(said.find("Beogh is angry!"), std::string::npos) << said;
    EXPECT_NE(said.find("Beogh smites you!"), std::string::npos) << said;
}

TEST_F(GodSpeechTest, TheShiningOnesRevengeSpeaksOnTheGodChannel)
{
    monsters angel = put_fighter(MONS_ANGEL, coord_def(45, 35));
    bool spoke = false;
    for (int i = 0; i < 40 && !spoke; ++i)
    {
        you.religion = GOD_MAKHLEB;
        you.piety = 0; // no averting the flame
        you.hp = you.hp_max = 100;
        clear_message_history();
        apply_god_conduct(CONDUCT_KILL_HOLY, 3, true, &angel);
        const std::string said = god_channel_texts();
        if (said.find("The Shining One blasts you with cleansing flame!") == std::string::npos)
            continue;
        spoke = true;
        EXPECT_EQ(said.find("The Shining One is angry!"), std::string::npos) << said;
        // A servant of evil hears the words of the "holy evil" entry.
        EXPECT_TRUE(said.find("darkness") != std::string::npos
                    || said.find("foul master") != std::string::npos
                    || said.find("heretic") != std::string::npos)
            << said;
    }
    EXPECT_TRUE(spoke);
}
