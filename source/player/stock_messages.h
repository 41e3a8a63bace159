// The stock messages: the short lines many commands print when nothing
// happens, the player resists or a command cannot be done. Those that end a
// command also stop its repetition; "You resist." raises the tutorial's hint.
#pragma once

enum stock_message_type
{
    STOCK_SOMETHING_APPEARS = 0,
    STOCK_NOTHING_HAPPENS,
    STOCK_YOU_RESIST,
    STOCK_YOU_PARTIALLY_RESIST,
    STOCK_TOO_BERSERK,
    STOCK_PRESENT_FORM,
    STOCK_UNCARRYING,
    STOCK_CANNOT_YET,
    STOCK_OK_THEN,
    STOCK_UNTHINKING_ACT,
    STOCK_SPELL_FIZZLES,
    STOCK_HUH,
    STOCK_EMPTY_HANDED,
    NUM_STOCK_MESSAGES
};

void stock_message(int id);
