// The row types of the option-key tables and the word lookup that both
// blocks of option keys share (option_keys.cc, option_keys_settings.cc).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

struct option_set;

// A key whose value is a flag of the record.
struct flag_key
{
    const char* name;
    bool option_set::*field;
};

// A key whose value is a text of the record.
struct text_key
{
    const char* name;
    std::string option_set::*field;
};

// A key whose value is a colour (or another number read by name) of the
// record.
struct int_key
{
    const char* name;
    int option_set::*field;
};

// One word of a choice and the number it stands for.
struct choice_word
{
    const char* word;
    int value;
};

// The number of the word that the value is, else `other`.
inline int choose(const std::string& value, std::initializer_list<choice_word> words, int other)
{
    for (const choice_word& w : words)
        if (value == w.word)
            return w.value;
    return other;
}

// Appends the key of every row of a key table.
template <typename Row, std::size_t N>
void add_table_key_names(std::vector<std::string>& names, const Row (&rows)[N])
{
    for (const Row& row : rows)
        names.push_back(row.name);
}
