/*
 * Compiles a regular expression lazily: matches() goes through valid(), which builds the compiled
 * form once and keeps it, with any failure, in mutable members.
 */
#include "config/text_pattern.h"

#include "foundation/pattern.h"

basic_text_pattern::basic_text_pattern(const std::string& text, bool ic)
    : pattern(text), ignore_case(ic)
{
}

// The compiled pointer is not copied, since each object's destructor frees its own.
basic_text_pattern::basic_text_pattern(const basic_text_pattern& other)
    : pattern(other.pattern), isvalid(other.isvalid), ignore_case(other.ignore_case)
{
}

basic_text_pattern& basic_text_pattern::operator=(const basic_text_pattern& other)
{
    if (this == &other)
        return *this;
    free_compiled_pattern(compiled);
    // Null makes valid() compile the new text on next use.
    compiled = nullptr;
    pattern = other.pattern;
    isvalid = other.isvalid;
    ignore_case = other.ignore_case;
    return *this;
}

basic_text_pattern::~basic_text_pattern()
{
    free_compiled_pattern(compiled);
}

bool basic_text_pattern::valid() const
{
    if (!isvalid)
        return false;
    if (compiled)
        return true;
    if (!pattern.empty())
        compiled = compile_pattern(pattern.c_str(), ignore_case);
    // Covers both empty text and a failed compile; later calls return early.
    if (!compiled)
        isvalid = false;
    return isvalid;
}

bool basic_text_pattern::matches(const std::string& text) const
{
    return valid() && pattern_match(compiled, text.c_str(), static_cast<int>(text.size()));
}
