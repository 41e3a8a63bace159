// The message channels and the special values of the channel colour settings.
// Shared by the message output, the options record and the history file.
#pragma once

#include <string>

// The channels in number order with the names that options give them, one
// row each, so that the enum and the name table come from one list. The
// numbers are saved in the message history: rows are only added at the end.
#define MESSAGE_CHANNEL_LIST(CHANNEL)                                                              \
    CHANNEL(MSGCH_PLAIN, "plain")                                                                  \
    CHANNEL(MSGCH_FRIEND_ACTION, "friend_action")                                                  \
    CHANNEL(MSGCH_PROMPT, "prompt")                                                                \
    CHANNEL(MSGCH_GOD, "god")                                                                      \
    CHANNEL(MSGCH_PRAY, "pray")                                                                    \
    CHANNEL(MSGCH_DURATION, "duration")                                                            \
    CHANNEL(MSGCH_DANGER, "danger")                                                                \
    CHANNEL(MSGCH_WARN, "warning")                                                                 \
    CHANNEL(MSGCH_FOOD, "food")                                                                    \
    CHANNEL(MSGCH_RECOVERY, "recovery")                                                            \
    CHANNEL(MSGCH_SOUND, "sound")                                                                  \
    CHANNEL(MSGCH_TALK, "talk")                                                                    \
    CHANNEL(MSGCH_TALK_VISUAL, "talk_visual")                                                      \
    CHANNEL(MSGCH_INTRINSIC_GAIN, "intrinsic_gain")                                                \
    CHANNEL(MSGCH_MUTATION, "mutation")                                                            \
    CHANNEL(MSGCH_MONSTER_SPELL, "monster_spell")                                                  \
    CHANNEL(MSGCH_MONSTER_ENCHANT, "monster_enchant")                                              \
    CHANNEL(MSGCH_FRIEND_SPELL, "friend_spell")                                                    \
    CHANNEL(MSGCH_FRIEND_ENCHANT, "friend_enchant")                                                \
    CHANNEL(MSGCH_MONSTER_DAMAGE, "monster_damage")                                                \
    CHANNEL(MSGCH_MONSTER_TARGET, "monster_target")                                                \
    CHANNEL(MSGCH_ROTTEN_MEAT, "rotten_meat")                                                      \
    CHANNEL(MSGCH_EQUIPMENT, "equipment")                                                          \
    CHANNEL(MSGCH_FLOOR_ITEMS, "floor")                                                            \
    CHANNEL(MSGCH_MULTITURN_ACTION, "multiturn")                                                   \
    CHANNEL(MSGCH_EXAMINE, "examine")                                                              \
    CHANNEL(MSGCH_EXAMINE_FILTER, "examine_filter")                                                \
    CHANNEL(MSGCH_DIAGNOSTICS, "diagnostic")                                                       \
    CHANNEL(MSGCH_ERROR, "error")                                                                  \
    CHANNEL(MSGCH_TUTORIAL, "tutorial")

enum message_channel_type
{
// clang-format off
#define MESSAGE_CHANNEL_ENUMERATOR(enumerator, name) enumerator,
    MESSAGE_CHANNEL_LIST(MESSAGE_CHANNEL_ENUMERATOR)
#undef MESSAGE_CHANNEL_ENUMERATOR
    NUM_MESSAGE_CHANNELS // 30; also "no channel" in an empty message record
    // clang-format on
};
static_assert(MSGCH_PLAIN == 0 && MSGCH_TUTORIAL == 29, "channel numbers are saved");

// Channel colour settings beyond the 15 fixed colours 0..14.
enum message_colour_setting
{
    MSGCOL_DEFAULT = 15,
    MSGCOL_ALTERNATE = 16,
    MSGCOL_MUTED = 17,
    MSGCOL_PLAIN = 18
};

// The channel 0..29 whose option name is exactly the text, -1 otherwise.
int channel_from_name(const std::string& name);
// The option name of a channel; the empty text outside 0..29.
std::string channel_to_name(int channel);
