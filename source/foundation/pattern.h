// Text patterns and sound: regular expressions through PCRE and a simpler glob
// family of the same shape (compile, free, match), for the pattern lists of the
// options (message colours, more-prompts, travel stops, sounds, autopickup
// exceptions, searches); and play_sound for the sound-on-message option.
#pragma once

#include <cstddef>
#include <string>

// A compiled regular expression, owned by the caller; a null pointer stands
// for a pattern that did not compile.
struct compiled_regex;

// Compiles with PCRE's default tables, caseless when asked and no other
// option. A pattern that does not compile gives null and no message.
compiled_regex* compile_pattern(const char* pattern, bool ignore_case);
void free_compiled_pattern(compiled_regex* regex);
// The bytes the compiled form holds (0 for null).
size_t compiled_pattern_bytes(const compiled_regex* regex);
// True when the expression matches anywhere in the first `length` bytes of
// `text`. A null handle, no match, an error or a match that reaches PCRE's
// match limits all count as no match, so no pattern can hang the game.
bool pattern_match(const compiled_regex* regex, const char* text, int length);
// The steps of the pattern (at most 2,000,000 a search) that pattern_match
// took since the last call, which starts the count afresh: the work a caller
// that searches for a script charges to the script's watchdog.
unsigned long take_pattern_search_steps();

// A glob pattern compiled for matching anywhere: the text with "*" at both
// ends, and the ignore-case flag.
struct compiled_glob
{
    std::string pattern;
    bool ignore_case = false;
};

compiled_glob* compile_glob_pattern(const char* pattern, bool ignore_case);
void free_compiled_glob(compiled_glob* glob);
// wildcard_match of the glob's pattern against the text; `length` is unused.
bool glob_pattern_match(const compiled_glob* glob, const char* text, int length);
// True when the whole text matches: "*" any run of bytes, "?" one byte, a
// backslash makes the next byte literal (a final backslash is itself literal).
bool wildcard_match(const char* pattern, const char* text, bool ignore_case);

// Starts playing the named sound file and returns at once; no name, the empty
// name, an unreadable file or no audio device play nothing and say nothing.
void play_sound(const char* file);
