// The value parsers that the option keys share: booleans, numbers, new-game
// choices, god names, kill categories, stop conditions, the fire and dump
// orders, the delay interrupt table, menu sort rules, option lists, the name
// label modes and the typed getters of the named options. Comparisons are
// exact and case-sensitive on the text as the caller passes it.
#pragma once

#include <string>
#include <vector>

#include "config/menu_sort_rule.h"
#include "foundation/FixVec.h"
#include "player/delay_record.h"

struct option_set;

// A sort rule of the item menus from its option text
// ("[any:|inv:|drop:|pickup:][true|false|auto:N][:keys]").
menu_sort_rule read_menu_sort_rule(const std::string& text);

// Pieces of building a sort rule, each consuming its part of the text.
void set_sort_menu_type(menu_sort_rule& rule, std::string& text);
void set_sort_threshold(menu_sort_rule& rule, std::string& text);
// The keys of the text, or of "equipped, basename, qualname, curse, qty"
// when the text is empty.
void parse_sort_keys(menu_sort_rule& rule, std::string& text);

// A number as atoi reads one (leading blanks and a sign, up to the first
// non-digit, 0 for none), read with strtol and clamped to the int range.
int read_option_int(const std::string& text);
// True when the text holds a control character; such names are refused.
bool has_control_chars(const std::string& text);

// "true", "1", "yes" are true; "false", "0", "no" false; else the default.
bool read_bool_option(const std::string& text, bool default_value);
// "true", "1", "yes" give 0; "false", "0", "no" -1; prefix + number the
// number (this wins over the words); else the default.
int read_bool_or_number(const std::string& text, int default_value, const std::string& prefix);

// The menu letter of a species or job choice, '*' for random, 0 (with a line
// on the standard error stream) when the text names none.
char parse_species_choice(const std::string& text);
char parse_job_choice(const std::string& text);

// The god of a name (lower-cased in place first), 100 for "random", 0 when
// none matches or the text is empty.
int god_from_name(std::string& name);

// "you" 0, "friend" 1, "other" 2, else -1.
int kill_category_from_name(const std::string& name);
// kill_map[from] = to, when both name categories.
void set_kill_map_entry(option_set& opts, const std::string& from, const std::string& to);

// The bit set of a comma list of stop words; unknown words are ignored.
int parse_stop_conditions(option_set& opts, const std::string& text);

// Appends the bit set of one "/" group of fire-order words, when not 0.
void parse_fire_order(option_set& opts, const std::string& group);
// The comma-separated groups of a "fire_order" value; the list is emptied
// first unless adding.
void set_fire_order(option_set& opts, const std::string& text, bool add);

// Appends the comma-separated section names, or removes the first equal
// entry for each.
void change_dump_order(option_set& opts, const std::string& text, bool add);

// Sets in `flags` the kind a word names, or every flag of the row of the
// action that an "interrupt_" word names.
void parse_delay_interrupt(option_set& opts, FixedVector<bool, NUM_AINTERRUPTS>& flags,
                           const std::string& word);
// The row of the named action from a comma list of interrupt words: replaced,
// added to or removed from; its "force" flag is always set afterwards.
void set_delay_interrupts(option_set& opts, const std::string& delay, const std::string& text,
                          bool add, bool remove);

// One "sort_menus" item.
void add_menu_sort_rule(option_set& opts, const std::string& text);

// Calls `apply` on each trimmed, non-empty piece of the text between
// separators, in order.
void apply_option_list(option_set& opts, const std::string& text, const std::string& separator,
                       void (*apply)(option_set&, const std::string&));

// Typed reads of the named options, each with its default for a missing key.
std::string named_option_string(const option_set& opts, const std::string& key,
                                const char* default_value = nullptr);
int named_option_colour(const option_set& opts, const std::string& key, int default_value);
bool named_option_bool(const option_set& opts, const std::string& key, bool default_value);
int named_option_int(const option_set& opts, const std::string& key, int default_value);
int named_option_atoi(const option_set& opts, const std::string& key, int default_value);

// The modes of the name labels on the map (tile_tag_pref), in the option's
// order.
enum tag_mode_type
{
    TAG_MODE_NONE = 0,     // no labels
    TAG_MODE_TUTORIAL = 1, // named monsters and kinds never killed, not friendly
    TAG_MODE_NAMED = 2,    // named monsters, friendly ones too
    TAG_MODE_ENEMY = 3,    // named monsters that are not friendly
    TAG_MODE_MAX
};

// The mode a word names, compared without regard to case (unlike the other
// parsers): "none", "tutorial", "named", "enemy"; any other word
// TAG_MODE_ENEMY.
int tag_mode_from_name(const std::string& name);
// The name of a mode; "" outside 0..3.
std::string tag_mode_name(int mode);
