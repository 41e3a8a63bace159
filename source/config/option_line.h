// One option line, "key = value", taken apart and applied: the operators
// "+=", "-=" and ":=", variables and aliases, the lower-casing rule, the
// dispatch to the key handlers, and the script hook and named options that
// catch the keys no handler claims.
#pragma once

#include <string>

struct option_set;

// The parts of one line as the key handlers see them.
struct option_line_parts
{
    std::string key;       // lower-cased
    std::string subkey;    // after the first '.', lower-cased; may be empty
    std::string value;     // expanded, trimmed, lower-cased unless the key keeps case
    std::string raw_value; // expanded and trimmed, case kept
    bool add = false;      // "+="
    bool remove = false;   // "-="
    bool runscript = false;
};

// Applies one line. `runscript` is set for readings with scripts enabled:
// then a line whose key is not of the last group of keys also goes to the
// user hook "c_process_lua_option", and is kept in the named options when
// the hook does not claim it. A line without '=' is ignored.
void apply_option_line(option_set& opts, const std::string& line, bool runscript);

// True for a key whose value keeps its case.
bool option_value_keeps_case(const std::string& key);
// True for a key of the last group, whose handler ends the line.
bool is_final_option_key(const std::string& key);
