// String utilities over the game's byte strings: case, trimming, replacing,
// formatting, splitting, tag words of specification strings, counting, and the
// English grammar of messages (numbers in words, articles, plurals). None of
// them reports an error. Used by nearly every subsystem.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

// Description levels of a name (monster, item, trap and feature names).
enum name_detail_level
{
    DESC_CAP_THE = 0,
    DESC_NOCAP_THE = 1,
    DESC_CAP_A = 2,
    DESC_NOCAP_A = 3,
    DESC_CAP_YOUR = 4,
    DESC_NOCAP_YOUR = 5,
    DESC_PLAIN = 6,
    DESC_NOCAP_ITS = 7,
    DESC_INVENTORY_EQUIP = 8,
    DESC_INVENTORY = 9,
    DESC_BASE_NAME = 10,
    DESC_KIND_NAME = 11,
    DESC_DATABASE_NAME = 12,
    DESC_EMPTY = 13
};

// The value strip_number_tag gives for a missing tag or an empty value.
constexpr int TAG_UNFOUND = -20404;

// ---------------------------------------------------------------------------
// Case and trimming. Case changes touch only the ASCII letters; the trim set
// is space, tab, newline and carriage return.

std::string& lowercase(std::string& s);
std::string& uppercase(std::string& s);
std::string lowercase_string(std::string s);
std::string uppercase_first(std::string s);
std::string& trim_string(std::string& s);
std::string& trim_string_right(std::string& s);
std::string trimmed_string(std::string s);

// ---------------------------------------------------------------------------
// Replacing and formatting.

// Every occurrence of `find` replaced, left to right; the search resumes behind
// each inserted replacement. An empty `find` leaves the text as it is.
std::string replace_all(std::string s, const std::string& find, const std::string& repl);
// Every byte that belongs to `set` replaced by `repl`.
std::string replace_all_of(std::string s, const std::string& set, const std::string& repl);
// A file name made from a player's name: removes the characters that are
// unsafe in a file name (blank, '.', quotes, shell and path punctuation), then
// turns every byte that is not an ASCII letter, digit, '_' or '-' into '_'.
std::string strip_filename_unsafe_chars(const std::string& s);
// Formats into a buffer of 400 bytes: output beyond 399 characters is cut.
std::string make_stringf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The whole printf result of `format` over `args`, however long; `args` is
// consumed. For texts that must not be cut, such as diagnostics and window text.
std::string vformat_whole(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
std::string number_to_string(unsigned number, bool in_words = false);
// The decimal number at the start of `text` (after blanks and a sign),
// clamped to the range of int, in `value`; false, with `value` left alone,
// when the text does not begin with one.
bool leading_int(const std::string& text, int& value);
// Non-overlapping occurrences, counted left to right; 0 for an empty `sub`.
int count_occurrences(const std::string& text, const std::string& sub);

// ---------------------------------------------------------------------------
// Tests.

// True when the text holds none of the characters a shell gives a meaning to.
// Only a check: the game never hands any text to a shell.
bool shell_safe(const char* text);
// The 1-based position in `endings` (ended by an empty entry) of the first
// ending the text ends with; 0 when none does or there is no list.
int ends_with_any(const std::string& text, const char* const* endings);

// ---------------------------------------------------------------------------
// Lists and tags of specification strings.

// Splits at each `sep`; with `trim` pieces are trimmed; empty pieces are kept
// only when `accept_empty`; at most `nsplits` splits when positive. An empty
// remainder is never added. An empty separator gives the whole text as one
// piece.
std::vector<std::string> split_string(const std::string& sep, std::string s, bool trim = true,
                                      bool accept_empty = false, int nsplits = -1);

// The value after `prefix` (which must start a word) up to the next blank; the
// prefix and value are removed from `s`. Empty when the prefix is absent.
std::string strip_tag_prefix(std::string& s, const std::string& prefix);
// strip_tag_prefix read as a decimal integer; TAG_UNFOUND for no value.
int strip_number_tag(std::string& s, const std::string& prefix);
// True, with the tag removed, when `s` holds the tag as a word (anywhere in
// `s` with `anywhere`).
bool strip_bool_tag(std::string& s, const std::string& name, bool anywhere = false);
// True for the tag, false for "no_" + tag, else the default.
bool strip_bool_or_no_tag(std::string& s, const std::string& name, bool default_value);

// ---------------------------------------------------------------------------
// Grammar.

// English words, without "and": 115 is "one hundred fifteen".
std::string number_in_words(unsigned number);
// "Grel's" and "Vess'": the name with "'" when it ends in "s", else "'s";
// an empty name stays empty.
std::string possessive_form(const std::string& name);
// Every "s's" of the text becomes "s'".
std::string fix_possessives(const std::string& text);
// The name with "a " or "an " before it ("A " or "An " when not lower case).
std::string article_a(const std::string& name, bool lowercase = true);
std::string apply_description(name_detail_level desc, const std::string& name, int quantity = 1,
                              bool in_words = false);
// The description level named by a word ("The", "a", "your", "worn", ...);
// DESC_PLAIN for no word or any other word.
name_detail_level description_type_by_name(const char* desc);

// The standard qualifier words: " of " and " labeled ", ended by an empty entry.
extern const char* const standard_plural_qualifiers[];
// The plural of a name. The part before the first qualifier word found is
// pluralised (unless the name ends with one of `no_qualifier_suffixes`), as is
// the part before a final parenthesised tail.
std::string pluralise(const std::string& name,
                      const char* const* qualifiers = standard_plural_qualifiers,
                      const char* const* no_qualifier_suffixes = nullptr);
