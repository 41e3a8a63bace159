// The shipped god speech, weapon noises, insults and miscellaneous words:
// drawn many times with a fixed seed through the game's own callers where
// they exist (else straight from the database under the keys the callers
// build), every family gives finished texts that fit the sentences they are
// put into, with no lookup error and no placeholder the caller leaves in.
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/misc_lookups.h"
#include "actions/recitation.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "monsters/mon_body_words.h"
#include "player/player.h"
#include "player/player_words.h"
#include "player/species_type.h"
#include "text_db_fixture.h"
#include "textdb/database.h"

namespace
{
// The names between pairs of "@" in a text; "!" marks an odd "@".
std::vector<std::string> placeholders(const std::string& text)
{
    std::vector<std::string> names;
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1))
    {
        const size_t end = text.find('@', at + 1);
        if (end == std::string::npos)
        {
            names.push_back("!");
            break;
        }
        names.push_back(text.substr(at + 1, end - at - 1));
        at = end;
    }
    return names;
}

// A drawn text is usable: something, no lookup error, and only the
// placeholders that its caller fills in.
void expect_finished(const std::string& text, const std::set<std::string>& allowed,
                     const std::string& what)
{
    EXPECT_FALSE(text.empty()) << what;
    EXPECT_EQ(text.find("BUG"), std::string::npos) << what << ": " << text;
    EXPECT_EQ(text.find("TOO MUCH RECURSION"), std::string::npos) << what << ": " << text;
    for (const std::string& name : placeholders(text))
        EXPECT_TRUE(allowed.count(name)) << what << ": @" << name << "@ in " << text;
}

// The placeholders a speaking monster's texts may use.
const std::set<std::string> monster_placeholders = {"The_monster", "the_monster", "possessive",
                                                    "Possessive",  "pronoun",     "Pronoun"};

// The act names Xom passes to its speech lookup, and its general fallback.
const char* const xom_acts[] = {"general effect",
                                "potion effect",
                                "spell effect",
                                "confusion",
                                "single summon",
                                "single holy summon",
                                "ring gift",
                                "cursed gift",
                                "weapon gift",
                                "armour gift",
                                "general gift",
                                "multiple summons",
                                "multiple mixed summons",
                                "multiple holy summons",
                                "good monster polymorph",
                                "bad monster polymorph",
                                "rearrange the pieces",
                                "teleportation journey",
                                "vitrification",
                                "good mutations",
                                "random mutations",
                                "single major demon summon",
                                "single major holy summon",
                                "zero miscast effect",
                                "minor miscast effect",
                                "medium miscast effect",
                                "major miscast effect",
                                "lose stats",
                                "chaos upgrade",
                                "repel stairs",
                                "draining or torment",
                                "hostile monster",
                                "banishment",
                                "accidental homicide",
                                "weird death",
                                "resurrection",
                                "laughter",
                                "boring death"};

class ShippedSpeechAndWords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        seed_random(176186);
        saved_species = you.species;
        databases.open_shipped();
    }
    void TearDown() override { you.species = saved_species; }

    // A few dozen draws of one randomised lookup.
    template <typename Draw> static std::set<std::string> draws(Draw draw)
    {
        std::set<std::string> seen;
        for (int i = 0; i < 40; ++i)
            seen.insert(draw());
        return seen;
    }

    text_db_sandbox databases;
    species_type saved_species = SP_HUMAN;
};

// A database's keys, by the source that defines them; a repeated key keeps
// only its first text there.
std::multimap<std::string, std::string> keys_of(text_db_index db)
{
    std::multimap<std::string, std::string> keys;
    for (const std::string& source : text_databases[db].source_files)
    {
        std::ifstream in(std::string(YOREL_DATA_DIR) + "/" + source);
        bool want_key = false;
        for (std::string line; std::getline(in, line);)
        {
            if (!line.empty() && line[0] == '#')
                continue;
            if (line.compare(0, 4, "%%%%") == 0)
            {
                want_key = true;
                continue;
            }
            std::string key = trimmed_string(line);
            if (!want_key || key.empty())
                continue;
            want_key = false;
            lowercase(key);
            keys.emplace(key, source);
        }
    }
    return keys;
}
} // namespace

TEST_F(ShippedSpeechAndWords, NoKeyIsDefinedTwiceInOneDatabase)
{
    for (text_db_index db : {TEXT_DB_SPEAK, TEXT_DB_SHOUT, TEXT_DB_MISC})
    {
        const std::multimap<std::string, std::string> keys = keys_of(db);
        EXPECT_FALSE(keys.empty());
        for (auto it = keys.begin(); it != keys.end(); it = keys.upper_bound(it->first))
            EXPECT_EQ(1u, keys.count(it->first))
                << text_databases[db].store_name << ": '" << it->first << "' in "
                << it->second << " and " << std::next(it)->second;
    }
}

// The start fills "You %s" and so is a sentence of its own; the other phrase
// fills "You continue %s." and the like.
TEST_F(ShippedSpeechAndWords, RecitationPhrasesFitTheirSentences)
{
    std::set<std::string> starts, others;
    for (int weight = 0; weight < 60; ++weight)
    {
        starts.insert(recital_speech("start", weight));
        others.insert(recital_speech("other", weight));
    }
    EXPECT_GT(starts.size(), 2u);
    EXPECT_GT(others.size(), 2u);
    for (const std::string& s : starts)
    {
        expect_finished(s, {}, "start");
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(s[0]))) << s;
        EXPECT_EQ('.', s.back()) << s;
    }
    for (const std::string& o : others)
    {
        expect_finished(o, {}, "other");
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(o[0]))) << o;
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(o.back()))) << o;
    }
}

// Each word goes in the middle of a sentence ("You hear %s.", "The dust
// glows %s!"): it starts in lower case and carries no punctuation of its own
// at the end.
TEST_F(ShippedSpeechAndWords, RandomWordsFitMidSentence)
{
    const std::pair<const char*, std::string (*)()> lookups[] = {
        {"sound", random_sound_name},
        {"smell", random_smell_name},
        {"writing", random_writing_name},
        {"glowing colour", random_glowing_colour}};
    for (const auto& [what, lookup] : lookups)
    {
        const std::set<std::string> words = draws(lookup);
        EXPECT_GT(words.size(), 10u) << what;
        for (const std::string& word : words)
        {
            expect_finished(word, {}, what);
            if (word.empty())
                continue;
            EXPECT_FALSE(std::isupper(static_cast<unsigned char>(word[0]))) << what << ": " << word;
            EXPECT_EQ(std::string(".!?,;").find(word.back()), std::string::npos)
                << what << ": " << word;
        }
    }
}

// Every genus a player can be insulted as has words of its own in all three
// slots; the whole insults of speech and shouts resolve.
TEST_F(ShippedSpeechAndWords, InsultsForEveryPlayerGenus)
{
    std::set<std::string> genera;
    for (int species = SP_HUMAN; species <= SP_DEEP_DWARF; ++species)
        genera.insert(species_display_name(species, 1, true));
    EXPECT_GE(genera.size(), 20u);
    for (const std::string& genus : genera)
        for (const char* slot : {"adj1", "adj2", "noun"})
        {
            const std::string key = "insult " + lowercase_string(genus) + " " + slot;
            EXPECT_FALSE(lookup_speech_string(key).empty()) << key;
            EXPECT_FALSE(lookup_shout(key).empty()) << key;
            for (const std::string& word : draws([&] { return monster_insult(genus, slot); }))
                expect_finished(word, {}, key);
        }
    for (const std::string& text : draws([] { return lookup_shout("insult"); }))
        expect_finished(text, {}, "insult (shout)");
    for (const std::string& text : draws([] { return lookup_speech_string("insult"); }))
        expect_finished(text, {}, "insult (speech)");
}

// Converted orcs and holy beings speak with the monster placeholders; Xom's
// texts stand alone, for every act Xom names.
TEST_F(ShippedSpeechAndWords, GodAndServantSpeech)
{
    for (const char* kind : {"reaction_sight", "speech_sight", "reaction_battle", "speech_battle",
                             "reaction_battle_follower", "speech_battle_follower"})
    {
        const std::string key = std::string("beogh_converted_orc_") + kind;
        for (const std::string& text : draws([&] { return lookup_speech_string(key); }))
            expect_finished(text, monster_placeholders, key);
    }
    for (const char* stance : {"", "non"})
        for (const char* kind : {"reaction", "speech"})
        {
            const std::string key =
                std::string("good_god_") + stance + "neutral_holy_being_" + kind;
            for (const std::string& text : draws([&] { return lookup_speech_string(key); }))
                expect_finished(text, monster_placeholders, key);
        }
    for (const char* act : xom_acts)
    {
        const std::string key = std::string("Xom ") + act;
        for (const std::string& text : draws([&] { return lookup_speech_string(key); }))
            expect_finished(text, {}, key);
    }
}

// The chaotic weapon's noises in melee, and the talking weapons' speech as
// the wielded-item update reads it: a channel prefix from its list, never a
// text that would be dropped, the weapon's placeholders only.
TEST_F(ShippedSpeechAndWords, WeaponNoisesFitTheirMessages)
{
    for (const std::string& text : draws([] { return lookup_speech_string("weapon_noises"); }))
    {
        expect_finished(text, {"Your_weapon", "The_weapon"}, "weapon_noises");
        EXPECT_EQ(0u, text.find('@')) << text;
        EXPECT_NE(std::string(".!\"").find(text.back()), std::string::npos) << text;
    }
    for (const std::string& text : draws([] { return lookup_speech_string("weapon_noise"); }))
    {
        expect_finished(text, {}, "weapon_noise");
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(text[0]))) << text;
        EXPECT_EQ('.', text.back()) << text;
    }
    const std::set<std::string> weapon_placeholders = {
        "The_weapon", "the_weapon", "Your_weapon", "your_weapon", "weapon", "player_name",
        "player_god"};
    const std::set<std::string> channels = {"TALK", "SOUND", "PLAIN", "WARN", "DANGER"};
    for (const char* key : {"Singing Sword", "noisy weapon"})
        for (const std::string& text : draws([&] { return lookup_speech_string(key); }))
        {
            expect_finished(text, weapon_placeholders, key);
            EXPECT_EQ(text.find("VISUAL"), std::string::npos) << text;
            const size_t colon = text.find(':');
            if (colon != std::string::npos)
            {
                EXPECT_TRUE(channels.count(text.substr(0, colon))) << key << ": " << text;
            }
        }
}
