// Text patterns of the options and scripts: regular expressions compiled on
// first use, and message filters that pair a pattern with a channel.
#pragma once

#include <string>

#include "foundation/pattern.h"

// Interim: the regular-expression pattern and the message filter only; the
// abstract pattern base, the boolean search patterns run through the script
// interpreter and the script-side pattern functions are still to come.

// A regular expression held as text and compiled at its first use. An empty
// or uncompilable pattern is invalid for good and matches nothing.
class basic_text_pattern
{
public:
    explicit basic_text_pattern(const std::string& pattern = "", bool ignore_case = false);
    basic_text_pattern(const basic_text_pattern& other);
    basic_text_pattern& operator=(const basic_text_pattern& other);
    ~basic_text_pattern();

    bool valid() const;
    // An unanchored search of the text.
    bool matches(const std::string& text) const;
    bool empty() const
    {
        return pattern.empty();
    }
    const std::string& tostring() const
    {
        return pattern;
    }

private:
    std::string pattern;
    mutable compiled_regex* compiled = nullptr;
    mutable bool isvalid = true;
    bool ignore_case = false;
};

// One message filter: a channel (-1 for every channel) and a case-sensitive
// pattern.
struct channel_filter
{
    int channel = -1;
    basic_text_pattern pattern;

    channel_filter() = default;
    channel_filter(int ch, const std::string& text) : channel(ch), pattern(text)
    {
    }
};
