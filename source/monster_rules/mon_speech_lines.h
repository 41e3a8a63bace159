// Printing a text of the speech database for a monster: its speech, its
// casting messages and the texts of its spells. The placeholders are filled
// for the speaker, the text is split into lines, and each line goes to the
// message channel its prefix names ("SOUND:", "VISUAL:", "SPELL:", ...);
// the token lines "__YOU_RESIST", "__NOTHING_HAPPENS" and "__MORE" become a
// stock message or a more prompt. Monster speech, casting messages and
// monster spell casting use it.
#pragma once

#include <string>

struct monsters;

// Prints the text for the speaker on the default channel, routing each line
// by its prefix; `silenced` marks speech the player cannot hear, which then
// shows only its visual lines. Nothing is printed for a speaker outside the
// player's line of sight. True when any line printed something.
bool speech_to_channels(monsters& mon, const std::string& text, int default_channel, bool silenced);
