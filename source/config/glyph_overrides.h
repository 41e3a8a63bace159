// The player's display overrides of the text glyph layer: the symbols of the
// glyph kinds per character set ("cset" keys), the glyphs and colours of
// monster species ("mon_glyph") and the symbols and colours of dungeon
// features ("feature"). The option keys hand their values here; the display
// reads the records these parsers leave in the options.
#pragma once

#include <string>

#include "config/options.h"

// The character set number that stands for all four sets.
constexpr int ALL_CSETS = NUM_CSET;

// A symbol code from option text: one character is its own code (a leading
// backslash is dropped first, so "\\" is the backslash and "\x" the letter
// x); longer text is a number, hexadecimal after an "x", else decimal
// (leading digits count, none give 0; clamped to the int range). The text is
// changed in place.
int read_symbol(std::string& text);

// One entry of the glyph overrides of a character set (0..3).
void set_cset_override(option_set& opts, int char_set, int glyph_kind, int symbol);
void clear_cset_overrides(option_set& opts);
// A "cset" value: items "kind:symbol" separated by ",", stored for the set
// (ALL_CSETS for every set). Malformed items and unknown kinds are skipped
// without a word.
void set_cset_symbols(option_set& opts, int char_set, const std::string& value);

// Appends one monster glyph override.
void push_mon_glyph(option_set& opts, const mon_glyph_entry& entry);
// The glyph and colour of a "mon_glyph" spec: words separated by blanks, each
// a colour name (no numbers) or else a symbol ("_" the blank); later words
// win. The type is MONS_PROGRAM_BUG; 0 keeps the glyph or colour.
mon_glyph_entry parse_mon_glyph_spec(const std::string& spec);
// Appends the record's glyph and colour for every species drawn with the
// word's character (a one-character word, "_" the blank) or named exactly by
// the word, in type order; "Unknown monster" goes to the start-up errors when
// none is.
void monster_from_option_name(option_set& opts, const std::string& word,
                              const mon_glyph_entry& record);
// One "mon_glyph" item, "monster:spec"; one without both sides, or whose
// spec sets nothing, is dropped silently.
void add_mon_glyph_override(option_set& opts, const std::string& item);

// One "feature" item, "pattern { symbol, magic symbol, colour, map colour,
// seen colour, emphasised colour, seen emphasised colour }": one override
// for every feature whose description the pattern matches. Items without
// braces, or with no field or more than seven, are dropped silently; missing
// fields keep the standard.
void add_feature_override(option_set& opts, const std::string& item);
void clear_feature_overrides(option_set& opts);
