// The message form for texts built from outside text (names, ghost names,
// inscriptions, speech): shown exactly as written, never read as colour
// mark-up, so a "</" or "<" the player typed is part of the text. Messages
// built only from the game's own words use mpr (foundation/message.h).
#pragma once

#include <string>

#include "foundation/message_channel.h"

void mpr_literal(const std::string& text, int channel = MSGCH_PLAIN, int param = 0);
// The whole printf result, however long, for a line that carries a name:
// no buffer may cut it.
std::string format_whole(const char* format, ...) __attribute__((format(printf, 1, 2)));
