// The monster test level with the speech database of a test: an orc (or any
// monster) a few cells from the player, the messages printed since the last
// look with their channels, and the game's state that speech reads (arena,
// the previous command, the player's god) put back after each test.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/command_type.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "monster_level_fixture.h"
#include "text_db_fixture.h"

class SpeechTest : public MonsterLevelTest
{
public:
    struct message
    {
        std::string text;
        int channel;
        bool operator==(const message& other) const
        {
            return text == other.text && channel == other.channel;
        }
    };

protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        saved_prev_cmd = yorel_state.prev_cmd;
        yorel_state.prev_cmd = CMD_NO_CMD;
    }
    void TearDown() override
    {
        yorel_state.prev_cmd = saved_prev_cmd;
        yorel_state.arena = false;
        yorel_state.clear_monster_acting();
        databases.reset();
        MonsterLevelTest::TearDown();
    }

    // The messages since the last call.
    static std::vector<message> messages()
    {
        flush_pending_message();
        std::vector<message> all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all.push_back({std::string(stored_message(slot).text), stored_message(slot).channel});
        clear_message_history();
        return all;
    }

    // The texts alone, one a line.
    static std::string said() { return stored_texts(); }

    // The speech database holding just these monster speech and cast sources.
    // Each call starts a new sandbox, so a store is never taken for
    // up to date with sources written in the same second.
    void speech_db(const std::string& speak, const std::string& spell = "")
    {
        databases.reset();
        databases = std::make_unique<text_db_sandbox>();
        databases->open({{"database/monspeak.txt", speak}, {"database/monspell.txt", spell}});
    }
    // The game's own speech sources.
    void shipped_speech_db()
    {
        databases.reset();
        databases = std::make_unique<text_db_sandbox>();
        databases->open_shipped();
    }

    std::unique_ptr<text_db_sandbox> databases;

private:
    command_type saved_prev_cmd = CMD_NO_CMD;
};

inline std::ostream& operator<<(std::ostream& os, const SpeechTest::message& m)
{
    return os << "{\"" << m.text << "\", " << m.channel << "}";
}
