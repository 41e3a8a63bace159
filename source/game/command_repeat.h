// Repeating a command a number of times and redoing the previous command,
// both by replaying recorded keys through the key buffer so that the
// command meets the same prompts and gets the same answers.
#pragma once

enum command_type : int; // foundation/command_type.h

// The repeat command: asks for a count and a command key and starts the
// repetition; the next pass of the main loop runs the command first.
void setup_cmd_repeat();
// Whether the command may be repeated; refusals say why.
bool command_is_repeatable(command_type cmd, bool is_again = false);
// The key filter of the count prompt: digits, Backspace and keys from 128
// up go on editing; any other key ends the line and names the command.
int repeat_count_key_filter(int& key);
// The end of one repetition's keys came out of the key buffer: queue the
// next copy, or end the repetition.
void continue_cmd_repetition();
// The redo command: replays the previous command's keys.
void redo_previous_command();
