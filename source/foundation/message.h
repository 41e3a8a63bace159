// Messages for the player: every text shown during play goes through mpr or
// one of its forms, on one of the 30 channels. The channel sets the colour,
// muting, journal notes, interrupts of multi-turn actions, travel stops and
// sounds. Lines go to the message window with repeat condensing and
// "--more--" prompts, and into the message history.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/message_channel.h"

struct formatted_text;

void mpr(const std::string& text, int channel = MSGCH_PLAIN, int param = 0);
void mpr_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void mprf_channel(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
void mprf_channel_param(int channel, int param, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void mprf_va(int channel, int param, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// One message whose parts have their own colours; never condensed.
void formatted_mpr(const formatted_text& ft, int channel = MSGCH_PLAIN, int param = 0);
// A long colour-tagged text as several lines broken at the width (0: none).
void mpr_wrapped(const std::string& text, int channel = MSGCH_PLAIN, int param = 0, int width = 0);
// Breaks the text in place to the screen width (one less with
// "delay_message_clear") and prints each line, the empty one after a final
// newline too, as a message on the channel.
void print_message_lines(std::string& text, int channel);
// A list as a sentence, in as many messages as the window width needs,
// shown as written (its items are names and typed words, never mark-up).
void mpr_comma_list(const std::string& prefix, const std::vector<std::string>& items,
                    const std::string& final_separator = ", and ",
                    const std::string& separator = ", ", int channel = MSGCH_PLAIN, int param = 0);

// Clears the message window (or, with delay_message_clear, marks the next
// message with "-"); force clears in every case.
void mesclr(bool force = false);
void more_prompt(bool forced_by_pattern = false);
void message_more_check(int colour);
void flush_pending_message();
// True while a message is held back for condensing and not yet written.
bool message_is_pending();

int channel_to_colour(int channel, int param);
int message_colour(const std::string& text, int channel, int param);
void message_side_effects(const std::string& text, int channel, int param);

void suppress_messages(bool& saved);
void restore_messages(bool saved);
// The stream that mpr copies every text to (the crash report sets it); none
// at start.
extern FILE* msg_dump_file;
void set_msg_dump_file(FILE* file);
void clear_skip_more();
bool messages_in_window();

// The window state, shared with the history.
extern int message_line;
extern int lines_since_more;
extern bool skip_more_prompts;
extern bool message_marker_pending;
extern bool messages_suppressed;
