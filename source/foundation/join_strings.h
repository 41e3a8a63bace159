// Writing a sequence of strings as one line of English: one separator
// between the elements and another before the last ("fire, cold and
// poison"). Any subsystem may include it.
#pragma once

#include <string>

// The elements of [first, last) joined by separator, with final_separator
// before the last one instead. One element gives itself, none the empty
// string; empty elements are joined like any other.
template <typename Iterator>
std::string join_string_list(Iterator first, Iterator last, const std::string& final_separator,
                             const std::string& separator)
{
    std::string text;
    for (Iterator it = first; it != last; ++it)
    {
        if (it != first)
        {
            Iterator next = it;
            text += ++next == last ? final_separator : separator;
        }
        text += *it;
    }
    return text;
}

// The same over the other kind of range (plain arrays and pointers as well
// as containers' iterators); it behaves exactly as join_string_list.
template <typename Iterator>
std::string join_string_array(Iterator first, Iterator last, const std::string& final_separator,
                              const std::string& separator)
{
    return join_string_list(first, last, final_separator, separator);
}
