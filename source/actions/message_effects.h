// What a message means in play: the colours its channel and the options give
// it, what it sets off (a journal note, an interrupted action, a wake-up, a
// stop of travel, a sound), the monsters noticed before it, the keys it
// flushes and the key that ends its "--more--" prompt. The message output of
// the foundation asks these through its `message_sinks` table
// (foundation/message_sinks.h).
#pragma once

// Fills the message output's table with the answers of the game. Every
// program that runs game code calls it at start-up, before the first
// message.
void fill_message_sinks();
