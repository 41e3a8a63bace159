// Text patterns that options and searches test texts against.
#pragma once

#include <string>

struct compiled_regex;

// A regular expression compiled on first use; one that does not compile, or
// is empty, stays invalid for good and matches nothing.
// Interim: only the regular-expression pattern; the abstract base and the
// Lua search expression are still to come.
class basic_text_pattern
{
public:
    explicit basic_text_pattern(const std::string& text = "", bool ignore_case = false);
    basic_text_pattern(const basic_text_pattern& other);
    basic_text_pattern& operator=(const basic_text_pattern& other);
    ~basic_text_pattern();

    bool valid() const;
    bool matches(const std::string& text) const;
    const std::string& text() const
    {
        return pattern;
    }
    bool empty() const
    {
        return pattern.empty();
    }

private:
    std::string pattern;
    mutable compiled_regex* compiled = nullptr;
    mutable bool isvalid = true;
    bool ignore_case = false;
};

// One message filter: a channel (-1 any) and a case-sensitive pattern.
struct channel_filter
{
    int channel = -1;
    basic_text_pattern pattern;
};
