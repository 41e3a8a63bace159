// The player turn in which the gods' once-a-turn texts were last shown: the
// guilt message, the threat and Zin's glow message (-1: not yet in this
// character's turns). The player record forgets them for a new character.
#pragma once

struct conduct_message_turns
{
    int guilt = -1;
    int threat = -1;
    int glow = -1;
};
extern conduct_message_turns conduct_turns_shown;
// Forgets in which turn each was last shown, so each shows again at once; a
// new game starts so.
void reset_conduct_message_turns();
