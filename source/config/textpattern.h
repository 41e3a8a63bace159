// Text patterns: what options (autopickup exceptions, message filters and
// colours), item and stash searches and user scripts test texts against.
// `basic_text_pattern` is a PCRE regular expression compiled on first use;
// `lua_text_pattern` joins several with boolean operators through a Lua
// function generated in the user interpreter. Also the Lua side: the global
// `pmatch` and the userdata that `yorel.regex` and `yorel.message_filter` make.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "foundation/pattern.h"

struct lua_State;

class base_pattern
{
public:
    virtual ~base_pattern();
    // True when the pattern can be used.
    virtual bool valid() const = 0;
    virtual bool matches(const std::string& text) const = 0;
};

// A pattern over one family of compile, free and match functions. The
// compiled form is made on first use; a failed compile, or an empty
// pattern, leaves the pattern invalid for good.
template <typename Compiled, Compiled* (*compile)(const char*, bool), void (*release)(Compiled*),
          bool (*match)(const Compiled*, const char*, int)>
class text_pattern_template : public base_pattern
{
public:
    explicit text_pattern_template(const std::string& pattern = "", bool ignore_case = false)
        : pattern(pattern), ignore_case(ignore_case)
    {
    }
    // A copy starts uncompiled.
    text_pattern_template(const text_pattern_template& other)
        : base_pattern(), pattern(other.pattern), isvalid(other.isvalid),
          ignore_case(other.ignore_case)
    {
    }
    text_pattern_template& operator=(const text_pattern_template& other)
    {
        if (this != &other)
        {
            release(compiled);
            compiled = nullptr;
            pattern = other.pattern;
            isvalid = other.isvalid;
            ignore_case = other.ignore_case;
        }
        return *this;
    }
    ~text_pattern_template() override { release(compiled); }

    bool valid() const override
    {
        if (!isvalid)
            return false;
        if (compiled)
            return true;
        if (pattern.empty())
            return isvalid = false;
        compiled = compile(pattern.c_str(), ignore_case);
        return isvalid = compiled != nullptr;
    }

    bool matches(const std::string& text) const override
    {
        return valid() && match(compiled, text.c_str(), static_cast<int>(text.size()));
    }

    const std::string& tostring() const { return pattern; }
    // The compiled form, compiled now if it was not (null when invalid).
    const Compiled* compiled_form() const { return valid() ? compiled : nullptr; }
    bool empty() const { return pattern.empty(); }

private:
    std::string pattern;
    mutable Compiled* compiled = nullptr;
    mutable bool isvalid = true;
    bool ignore_case;
};

// A class of its own rather than a name for the template, so that a header
// can declare it without the PCRE functions.
class basic_text_pattern : public text_pattern_template<compiled_regex, compile_pattern,
                                                        free_compiled_pattern, pattern_match>
{
public:
    using text_pattern_template::text_pattern_template;
};

// One message filter: a channel (-1 for any) and a case-sensitive pattern.
struct channel_filter
{
    int channel = -1;
    basic_text_pattern pattern;

    explicit channel_filter(const std::string& pattern = "", int channel = -1)
        : channel(channel), pattern(pattern)
    {
    }
    // The channel fits, and the pattern is empty or matches the text.
    bool matches(const std::string& text, int on_channel) const;
};

// A search expression: regular expressions joined by "<<" ">>" (brackets),
// "!!" (not), "==", "^^" (differs), "&&" and "||". Literals match
// case-insensitively. The generated function lives as a global of `ylua`
// until the pattern is destroyed.
class lua_text_pattern : public base_pattern
{
public:
    explicit lua_text_pattern(const std::string& pattern);
    lua_text_pattern(const lua_text_pattern&) = delete;
    lua_text_pattern& operator=(const lua_text_pattern&) = delete;
    ~lua_text_pattern() override;

    bool valid() const override;
    bool matches(const std::string& text) const override;
    const std::string& function_name() const { return lua_fn_name; }

private:
    bool translate() const;

    mutable bool translated = false;
    mutable bool isvalid = true;
    std::string pattern;
    std::string lua_fn_name;
};

// True when any operator token of search expressions occurs in the text.
bool uses_pattern_operators(const std::string& text);
// The pattern of a search text (the stash search): a search expression when
// it uses an operator, else a case-insensitive regular expression.
std::unique_ptr<base_pattern> make_search_pattern(const std::string& text);
// The Lua expression of a search expression (the body after "return").
std::string search_expression_to_lua(const std::string& pattern);

// pmatch(pattern, text [, match_case]) in the state.
void register_pmatch(lua_State* ls);
// Patterns pmatch has compiled; emptied when it grows past 100.
size_t pmatch_cache_size();

// yorel.regex(pattern) and yorel.message_filter(pattern [, channel]), and the
// metatables "yorel.regex" and "yorel.messf" of what they make.
int lua_regex(lua_State* ls);
int lua_message_filter(lua_State* ls);
void register_pattern_metatables(lua_State* ls);
