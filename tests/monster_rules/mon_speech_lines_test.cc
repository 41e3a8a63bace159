// Speech texts printed line by line on the channels their prefixes name.
#include "monster_rules/mon_speech_lines.h"

#include <gtest/gtest.h>

#include "foundation/message_channel.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "speech_fixture.h"

namespace
{
class SpeechLines : public SpeechTest
{
protected:
    // Stands two cells from the player and empties the queue after placing the orc, so a test
    // starts with no messages of its own setup.
    monsters& speaker(monster_attitude att = ATT_HOSTILE)
    {
        monsters& orc = put_monster(MONS_ORC, you.pos() + coord_def(2, 0), att);
        messages();
        return orc;
    }
};
} // namespace

TEST_F(SpeechLines, EachPrefixRoutesItsLine)
{
    // Silence is a column because it is passed in as an argument. It drops WARN, SPELL and ENCHANT
    // lines, while their VISUAL forms, DANGER and SOUND still appear. The speaker's attitude picks
    // between the monster and friend channels for spells and enchantments. The __ tokens become
    // fixed texts on MSGCH_PLAIN whatever the prefix, yet the prefix still counts under silence:
    // VISUAL lets one through and SOUND does not.
    const struct
    {
        const char* line;
        monster_attitude att;
        bool silenced;
        const char* text; // null: nothing shown
        // Not looked at when text is null, so those rows just hold 0.
        int channel;
    } cases[] = {
        {"@The_monster@ grunts.", ATT_HOSTILE, false, "The orc grunts.", MSGCH_TALK},
        {"DANGER:Run!", ATT_HOSTILE, true, "Run!", MSGCH_DANGER},
        {"WARN:Careful.", ATT_HOSTILE, false, "Careful.", MSGCH_WARN},
        {"WARN:Careful.", ATT_HOSTILE, true, nullptr, 0},
        {"VISUAL WARN:It glows.", ATT_HOSTILE, true, "It glows.", MSGCH_WARN},
        {"SOUND:A roar.", ATT_HOSTILE, true, "A roar.", MSGCH_SOUND},
        {"VISUAL:It waves.", ATT_HOSTILE, true, "It waves.", MSGCH_TALK_VISUAL},
        {"SPELL:It chants.", ATT_HOSTILE, false, "It chants.", MSGCH_MONSTER_SPELL},
        {"SPELL:It chants.", ATT_FRIENDLY, false, "It chants.", MSGCH_FRIEND_SPELL},
        {"SPELL:It chants.", ATT_HOSTILE, true, nullptr, 0},
        {"VISUAL SPELL:It points.", ATT_FRIENDLY, true, "It points.", MSGCH_FRIEND_SPELL},
        {"ENCHANT:It hums.", ATT_HOSTILE, false, "It hums.", MSGCH_MONSTER_ENCHANT},
        {"ENCHANT:It hums.", ATT_FRIENDLY, false, "It hums.", MSGCH_FRIEND_ENCHANT},
        {"ENCHANT:It hums.", ATT_FRIENDLY, true, nullptr, 0},
        {"VISUAL ENCHANT:It stares.", ATT_HOSTILE, true, "It stares.", MSGCH_MONSTER_ENCHANT},
        {"PLAIN:Plainly.", ATT_HOSTILE, false, "Plainly.", MSGCH_PLAIN},
        // Only the text before the first colon is a prefix, and the rest is
        // kept exactly; an unknown prefix leaves the line whole.
        {"SOUND: a: b", ATT_HOSTILE, false, " a: b", MSGCH_SOUND},
        {"Orc: Die!", ATT_HOSTILE, false, "Orc: Die!", MSGCH_TALK},
        {"sound:low", ATT_HOSTILE, false, "sound:low", MSGCH_TALK},
        {"__YOU_RESIST", ATT_HOSTILE, false, "You resist.", MSGCH_PLAIN},
        {"__NOTHING_HAPPENS", ATT_HOSTILE, false, "Nothing appears to happen.", MSGCH_PLAIN},
        {"__YOU_RESIST", ATT_HOSTILE, true, nullptr, 0},
        {"SOUND:__NOTHING_HAPPENS", ATT_HOSTILE, true, nullptr, 0},
        {"VISUAL:__YOU_RESIST", ATT_HOSTILE, true, "You resist.", MSGCH_PLAIN},
    };
    monsters& orc = speaker();
    for (const auto& c : cases)
    {
        // One orc serves all rows, so its attitude is set anew before each call.
        orc.attitude = c.att;
        // MSGCH_TALK is the channel for lines without a known prefix, which is why "Orc: Die!"
        // comes out on it unchanged.
        const bool printed = speech_to_channels(orc, c.line, MSGCH_TALK, c.silenced);
        // Reading also empties the queue, so it is done once per row and the copy is used in the
        // checks.
        const std::vector<message> got = messages();
        EXPECT_EQ(printed, c.text != nullptr) << c.line;
        if (c.text)
        {
            EXPECT_EQ(got, std::vector<message>({{c.text, c.channel}})) << c.line;
        }
        else
        {
            EXPECT_TRUE(got.empty()) << c.line;
        }
        // Checked on rows that print nothing as well, since the call must not leave the game
        // believing that a monster is still acting.
        EXPECT_FALSE(yorel_state.is_monster_acting()) << c.line;
    }
}

TEST_F(SpeechLines, LinesAreTrimmedAndBlankTextsPrintNothing)
{
    monsters& orc = speaker();
    // The text is split at the newlines before prefixes are read, so each line finds its own
    // channel. "  one  " becomes "one" on the default, the empty, tab and space lines vanish, and
    // "SOUND:two" gives "two".
    EXPECT_TRUE(speech_to_channels(orc, "  one  \n\n\t\nSOUND:two\n  ", MSGCH_TALK, false));
    EXPECT_EQ(messages(), std::vector<message>({{"one", MSGCH_TALK}, {"two", MSGCH_SOUND}}));

    // Nothing but blank lines prints nothing.
    EXPECT_FALSE(speech_to_channels(orc, " \n\n  \n", MSGCH_TALK, false));
    EXPECT_TRUE(messages().empty());
}

TEST_F(SpeechLines, AnUnseenSpeakerInSightIsHeardButNotSeen)
{
    monsters& orc = speaker();
    add_enchantment(orc, monster_enchantment(ENCH_INV));
    // Without this premise the dropped VISUAL line below would have no explanation, as silenced is
    // false.
    ASSERT_FALSE(you.can_see(&orc));
    // One printed line is enough for a true result: the VISUAL line is dropped while the other two
    // get through. Sent alone further down, it gives false.
    EXPECT_TRUE(speech_to_channels(orc, "VISUAL:It waves.\nSOUND:A growl.\nDANGER:Beware!",
                                   MSGCH_TALK, false));
    EXPECT_EQ(messages(),
              std::vector<message>({{"A growl.", MSGCH_SOUND}, {"Beware!", MSGCH_DANGER}}));
    EXPECT_FALSE(speech_to_channels(orc, "VISUAL:It waves.", MSGCH_TALK, false));

    // Out of the player's sight nothing is printed at all, but the arena
    // shows everything.
    monsters& far = put_monster(MONS_ORC, coord_def(2, 2));
    EXPECT_FALSE(speech_to_channels(far, "SOUND:A growl.", MSGCH_TALK, false));
    EXPECT_TRUE(messages().empty());
    // The speaker and the line are the ones just refused, so the arena flag alone accounts for the
    // new result.
    yorel_state.arena = true;
    EXPECT_TRUE(speech_to_channels(far, "SOUND:A growl.", MSGCH_TALK, false));
    EXPECT_EQ(messages(), std::vector<message>({{"A growl.", MSGCH_SOUND}}));
}

TEST_F(SpeechLines, MoreTokensPromptUnlessSilenced)
{
    monsters& orc = speaker();
    // A prompt counts as something shown, so the result is true although no message is recorded.
    EXPECT_TRUE(speech_to_channels(orc, "__MORE", MSGCH_TALK, false));
    EXPECT_FALSE(speech_to_channels(orc, "__MORE", MSGCH_TALK, true));
    // The VISUAL prefix carries the prompt through silence, as it does for ordinary lines.
    EXPECT_TRUE(speech_to_channels(orc, "VISUAL:__MORE", MSGCH_TALK, true));
    EXPECT_TRUE(messages().empty());
}
