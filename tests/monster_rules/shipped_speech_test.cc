// The game's own monster speech: every key of the shipped source is one the
// speech code can ask for, and a cast of monsters in the usual situations
// (facing the player, fighting each other, fleeing, dying, silenced) speaks
// finished text that never names the player to a monster, while beasts and
// blobs are only seen and heard, never quoted.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "files/ghost.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "monster_rules/mon_speech.h"
#include "monsters/mon_shape.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/species_job.h"
#include "speech_fixture.h"

namespace
{
// The keys of the shipped speech source, and every "@name@" its texts use.
struct speech_source
{
    std::vector<std::string> keys;
    std::set<std::string> references;
};

speech_source read_speech_source()
{
    speech_source source;
    std::ifstream in(std::string(YOREL_DATA_DIR) + "/database/monspeak.txt");
    std::string line;
    bool key_next = false;
    static const std::regex reference("@([^@\n]+)@");
    while (std::getline(in, line))
    {
        if (line == "%%%%")
        {
            key_next = true;
            continue;
        }
        if (key_next)
        {
            source.keys.push_back(line);
            key_next = false;
            continue;
        }
        for (std::sregex_iterator it(line.begin(), line.end(), reference), end; it != end; ++it)
            source.references.insert(lowercase_string((*it)[1]));
    }
    return source;
}

// The rank of a prefix word in a key: the words the speech code inserts in
// front come first, then the attitude, then the situation in list order,
// the god word last; -1 for any other word.
int prefix_rank(const std::string& word)
{
    static const std::map<std::string, int> ranks = {
        {"smart", 0},   {"stupid", 0},     {"stationary", 1}, {"hostile", 2},  {"friendly", 2},
        {"neutral", 2}, {"fleeing", 3},    {"silenced", 4},   {"confused", 5}, {"related", 6},
        {"beogh", 7},   {"unbeliever", 7}, {"good god", 7},   {"evil god", 7}};
    const auto it = ranks.find(word);
    return it == ranks.end() ? -1 : it->second;
}

// The identity keys any monster can ask for: names of types and genera,
// glyph keys, body shapes and the two keys of their own.
std::set<std::string> identity_keys()
{
    std::set<std::string> ids = {"pandemonium lord", "player ghost"};
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        if (invalid_monster_class(type))
            continue;
        ids.insert(lowercase_string(monster_type_name(type, DESC_PLAIN)));
        const char glyph = static_cast<char>(monster_glyph(type));
        ids.insert(std::string("'") + (isupper(static_cast<unsigned char>(glyph)) ? "cap-" : "")
                   + static_cast<char>(tolower(static_cast<unsigned char>(glyph))) + "'");
    }
    for (int shape = MON_SHAPE_HUMANOID; shape <= MON_SHAPE_MISC; ++shape)
        ids.insert(shape_name(shape));
    for (int job = 0; job < NUM_JOBS; ++job)
        ids.insert(lowercase_string(job_display_name(job)) + " player ghost");
    return ids;
}

// Why a key of the source can never be asked for, or "".
std::string key_fault(std::string key, const std::set<std::string>& ids,
                      const std::set<std::string>& references)
{
    if (references.count(key))
        return "";
    if (key != lowercase_string(key))
        return "not lower case";
    const bool is_default = key.rfind("default ", 0) == 0;
    if (is_default)
        key.erase(0, 8);
    for (const char* suffix : {" killed", " banished", " unsummoned"})
    {
        const size_t n = strlen(suffix);
        if (key.size() > n && key.compare(key.size() - n, n, suffix) == 0)
        {
            key.erase(key.size() - n);
            break;
        }
    }
    int last_rank = -1, words = 0;
    while (!ids.count(key))
    {
        std::string word = key.substr(0, key.find(' '));
        if (word == "good" || word == "evil")
            word = key.substr(0, key.find(' ', word.size() + 1));
        const int rank = prefix_rank(word);
        if (rank < 0 || word.size() >= key.size())
            return "no identity in \"" + key + "\"";
        if (rank <= last_rank)
            return "prefix \"" + word + "\" out of order";
        last_rank = rank;
        ++words;
        key.erase(0, word.size() + 1);
    }
    if (is_default && words > 3)
        return "more than three words in a default key";
    return "";
}

class ShippedSpeech : public SpeechTest
{
protected:
    void SetUp() override
    {
        SpeechTest::SetUp();
        memcpy(saved_name, you.your_name, sizeof(saved_name));
        snprintf(you.your_name, sizeof(you.your_name), "%s", "Quennell");
    }
    void TearDown() override
    {
        memcpy(you.your_name, saved_name, sizeof(saved_name));
        you.duration[DUR_SILENCE] = 0;
        SpeechTest::TearDown();
    }

    monsters& place(int type, int dx, int dy, monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_monster(type, you.pos() + coord_def(dx, dy), att);
        messages();
        return mon;
    }

private:
    char saved_name[sizeof(you.your_name)] = {};
};
} // namespace

TEST_F(ShippedSpeech, EveryKeyIsOneTheSpeechCodeAsks)
{
    const speech_source source = read_speech_source();
    ASSERT_GT(source.keys.size(), 300u);
    const std::set<std::string> ids = identity_keys();
    std::set<std::string> seen;
    for (const std::string& key : source.keys)
    {
        EXPECT_TRUE(seen.insert(key).second) << "twice: " << key;
        EXPECT_EQ("", key_fault(key, ids, source.references)) << key;
    }

    // The faults it finds.
    EXPECT_NE("", key_fault("beogh hostile orc", ids, {}));
    EXPECT_NE("", key_fault("hostile orcs", ids, {}));
    EXPECT_NE("", key_fault("'D'", ids, {}));
    EXPECT_NE("", key_fault("default hostile fleeing silenced related humanoid", ids, {}));
    EXPECT_EQ("", key_fault("default hostile fleeing related humanoid killed", ids, {}));
    EXPECT_EQ("", key_fault("stupid stationary hostile good god plant", ids, {}));

    // References all resolve, without loops.
    shipped_speech_db();
    for (const std::string& key : source.keys)
        for (int draw = 0; draw < 20; ++draw)
            EXPECT_EQ(std::string::npos, lookup_speech_string(key).find("TOO MUCH RECURSION"))
                << key;
}

// A cast of monsters speaks many times: finished text on the talk channels,
// no diagnostic, nothing addressed to the player while the foe is a monster,
// a few different lines from each, and no quoted words from beasts.
TEST_F(ShippedSpeech, MonstersSpeakInCharacter)
{
    shipped_speech_db();
    seed_random(184);

    struct speaker_case
    {
        const char* what;
        std::function<monsters&()> make;
        bool foe_is_monster;
        bool uses_words;
    };
    const std::vector<speaker_case> cases = {
        {"a hostile orc facing the player", [&]() -> monsters& { return place(MONS_ORC, 2, 0); },
         false, true},
        {"a friendly orc fighting a goblin",
         [&]() -> monsters&
         {
             monsters& goblin = place(MONS_GOBLIN, 3, 1);
             monsters& orc = place(MONS_ORC, 2, 0, ATT_FRIENDLY);
             orc.foe = static_cast<uint16_t>(monster_index(goblin));
             return orc;
         },
         true, true},
        {"a fleeing kobold",
         [&]() -> monsters&
         {
             monsters& kobold = place(MONS_KOBOLD, 2, 0);
             kobold.behaviour = BEH_FLEE;
             return kobold;
         },
         false, true},
        {"a unique fighting the player's ally",
         [&]() -> monsters&
         {
             monsters& ally = place(MONS_ORC, 1, 1, ATT_FRIENDLY);
             monsters& unique = place(MONS_EDMUND, 2, 0);
             unique.foe = static_cast<uint16_t>(monster_index(ally));
             return unique;
         },
         true, true},
        {"a dying demon",
         [&]() -> monsters&
         {
             monsters& demon = place(MONS_RED_DEVIL, 2, 0);
             demon.hp = 0;
             return demon;
         },
         false, true},
        {"a silenced priest",
         [&]() -> monsters&
         {
             you.duration[DUR_SILENCE] = 10;
             return place(MONS_ORC_PRIEST, 2, 0);
         },
         false, true},
        {"a dog", [&]() -> monsters& { return place(MONS_WAR_DOG, 2, 0); }, false, false},
        {"a jelly", [&]() -> monsters& { return place(MONS_JELLY, 2, 0); }, false, false},
    };

    static const std::regex unfinished("@|__|[A-Z]{2,}|bugg");
    for (const speaker_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        monsters& mon = c.make();
        const int hp = mon.hp;
        std::set<std::string> lines;
        for (int i = 0; i < 300; ++i)
        {
            mon.hp = hp;
            monster_say(mon);
            for (const message& m : messages())
            {
                EXPECT_NE(MSGCH_DIAGNOSTICS, m.channel) << m.text;
                EXPECT_FALSE(std::regex_search(m.text, unfinished)) << m.text;
                if (c.foe_is_monster)
                {
                    EXPECT_EQ(std::string::npos, m.text.find("Quennell")) << m.text;
                    EXPECT_NE(0u, m.text.rfind("You ", 0)) << m.text;
                }
                if (!c.uses_words)
                {
                    EXPECT_EQ(std::string::npos, m.text.find('"')) << m.text;
                }
                lines.insert(m.text);
            }
        }
        EXPECT_GE(lines.size(), 2u);
        you.duration[DUR_SILENCE] = 0;
    }
}
