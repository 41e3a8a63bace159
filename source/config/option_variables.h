// Option variables ("$name := value", used as "$name" in later values),
// aliases ("short := long", so "short = x" sets "long") and the search for
// included option files. Names are case-sensitive everywhere.
#pragma once

#include <string>
#include <vector>

struct option_set;

// The longest text that variable expansion may make.
constexpr std::string::size_type MAX_EXPANDED_OPTION_TEXT = 64 * 1024;
// Bytes that variables may add to the lines of one read of the init file and
// the files it includes; past it, variables are no longer expanded.
constexpr long MAX_EXPANSION_PER_READ = 1024 * 1024;

// "$name" defines a variable unless the name is a constant (then nothing
// happens); any other name defines an alias.
void add_option_definition(option_set& opts, const std::string& name, const std::string& value);
// The alias target of the key, or the key itself; aliases do not chain.
std::string resolve_option_alias(const option_set& opts, const std::string& key);
// The text with "$name" references replaced, in at most 100 rounds; an
// expansion that would pass 64 KiB stops with an option warning and gives
// the text as it was before that replacement.
std::string expand_option_variables(option_set& opts, const std::string& text);

// The file an include names: an absolute name as it is, else beside the base
// file, in the directories in order, then among the data files; empty when
// it is nowhere, and also for a name that cannot be a file name, whose
// problem ("Empty file name.") goes into `problem` when one is given.
std::string find_include_file(const std::string& base_file, const std::string& name,
                              const std::vector<std::string>& dirs, std::string* problem = nullptr);

// True when the path was already included in this read.
bool is_included_file(const option_set& opts, const std::string& path);
