// The message channels and the special values of the channel colour settings.
// Shared by the message output, the options record and the history file.
#pragma once

enum message_channel_type
{
    MSGCH_PLAIN = 0,
    MSGCH_FRIEND_ACTION = 1,
    MSGCH_PROMPT = 2,
    MSGCH_GOD = 3,
    MSGCH_PRAY = 4,
    MSGCH_DURATION = 5,
    MSGCH_DANGER = 6,
    MSGCH_WARN = 7,
    MSGCH_FOOD = 8,
    MSGCH_RECOVERY = 9,
    MSGCH_SOUND = 10,
    MSGCH_TALK = 11,
    MSGCH_TALK_VISUAL = 12,
    MSGCH_INTRINSIC_GAIN = 13,
    MSGCH_MUTATION = 14,
    MSGCH_MONSTER_SPELL = 15,
    MSGCH_MONSTER_ENCHANT = 16,
    MSGCH_FRIEND_SPELL = 17,
    MSGCH_FRIEND_ENCHANT = 18,
    MSGCH_MONSTER_DAMAGE = 19,
    MSGCH_MONSTER_TARGET = 20,
    MSGCH_ROTTEN_MEAT = 21,
    MSGCH_EQUIPMENT = 22,
    MSGCH_FLOOR_ITEMS = 23,
    MSGCH_MULTITURN_ACTION = 24,
    MSGCH_EXAMINE = 25,
    MSGCH_EXAMINE_FILTER = 26,
    MSGCH_DIAGNOSTICS = 27,
    MSGCH_ERROR = 28,
    MSGCH_TUTORIAL = 29,
    NUM_MESSAGE_CHANNELS = 30 // also "no channel" in an empty message record
};

// Channel colour settings beyond the 15 fixed colours 0..14.
enum message_colour_setting
{
    MSGCOL_DEFAULT = 15,
    MSGCOL_ALTERNATE = 16,
    MSGCOL_MUTED = 17,
    MSGCOL_PLAIN = 18
};
