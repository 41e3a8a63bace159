// The one printer of full-screen descriptions. A describer fills a
// description_parts record and hands it to show_description; the layout
// (title, prefix, suffix, quote and footer fitted to the height, "$" and
// newline breaks, its own word wrap) runs over a processor, so the same
// code writes to the text screen, to the front end's pop-up texts or to a
// test's buffer. Colour tags are printed as typed.
#pragma once

#include <sstream>
#include <string>

struct description_parts
{
    std::ostringstream body; // the main text, in the "$" mark-up
    std::string title;       // a heading, set apart from the body by an empty line
    std::string prefix;      // before everything, when it fits
    std::string suffix;      // after the body, when it fits
    std::string footer;      // low on the screen, when it fits
    std::string quote;       // after the text and an empty line, when it fits
};

// Where the printer writes: a line width and a height in rows, read once at
// the start of a print, and the two writing operations. No piece handed to
// print is longer than the width.
class description_processor
{
public:
    virtual ~description_processor() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void print(const std::string& piece) = 0;
    virtual void next_line() = 0;
};

// The number of line breaks ("$" and newline) in the text once wrapped at
// the width; colour tags take no columns for this measure.
int count_description_lines(const std::string& text, int width);

// Lays the parts out and prints them through the processor.
void print_description_wrapped(description_processor& processor, const description_parts& parts);

// Clears the screen and prints the parts in light grey on the text screen
// (one column narrower than the screen). Neither waits for a key: the
// describer does that and redraws its own screen.
void show_description(const description_parts& parts);
// The same for a plain text in the mark-up.
void show_description_text(const std::string& text);
