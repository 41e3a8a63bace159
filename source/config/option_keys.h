// The option keys: each key's handler, reached from the option line parser.
#pragma once

struct option_set;
struct option_line_parts;

// Runs the handler of the line's key, if any key takes it.
// Interim: only the keys that the defaults and the line parser need so far
// ("include", the "interrupt_" prefix, "constant", "sort_menus",
// "fire_order", "message_colour", and a few flags, words, paths and
// pattern lists); the two blocks of option keys are still to come.
void dispatch_option_key(option_set& opts, option_line_parts& line);
