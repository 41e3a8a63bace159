// The row types of the option-key tables and the word lookup that both
// blocks of option keys share (option_keys.cc, option_keys_settings.cc).
#pragma once

#include <initializer_list>
#include <string>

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
