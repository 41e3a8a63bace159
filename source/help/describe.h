// Descriptions of things: the record a describe function fills (a body and
// up to five extra parts), which the description screens show and the front
// end lays out for the message area, and the wrapped-line count both use.
#pragma once

#include <sstream>
#include <string>

struct description_record
{
    std::ostringstream body;
    std::string title;  // a heading, set apart from the body by a blank line
    std::string prefix; // before everything, when room allows
    std::string suffix; // after the body, when room allows
    std::string footer; // at the bottom, when room allows
    std::string quote;  // after the suffix, when room allows
};

// The number of '\n' and '$' characters in a copy of the text word-wrapped
// to the width ('$' marks a line break in description texts).
int count_wrapped_lines(const std::string& text, int width);
