// Formatted text: text with colours and cursor movements, parsed from a small
// mark-up ("<red>text</red>", "<<" for a literal "<", "<?word>...<?>" for a
// conditional stretch), replayed on the console text interface, turned back
// into plain text, mark-up or HTML, cut and measured. Menus, help screens, the
// tutorial and the message window take their coloured text from here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The number of a colour name: one of the 16 text colours ("lightgray" and
// "darkgray" too), an element colour name (32..70) or, with allow_number, a
// decimal 0..15; the default for anything else. The mark-up's tags and the
// options' colour settings use these names.
int colour_from_name(const std::string& name, int default_colour = -1, bool allow_number = true);
// The name of a text colour below 16, "lightgrey" for anything else.
std::string colour_name(unsigned char colour);

enum formatted_op_type
{
    FTO_COLOUR = 0,
    FTO_CURSOR = 1,
    FTO_TEXT = 2
};

// One operation. Colour: x is the colour. Cursor: x and y are a column and a
// row (-1 keeps that one), or offsets from the cursor when relative. Text: the
// characters to write.
struct formatted_op
{
    int type = FTO_TEXT;
    int x = -1;
    int y = -1;
    bool relative = false;
    std::string text;
};

// No text op is ever longer than this.
constexpr size_t FORMATTED_TEXT_OP_MAX = 999;

struct formatted_text
{
    std::vector<formatted_op> ops;
};

// A predicate on the word of a "<?word>" condition tag.
using formatted_text_condition = std::function<bool(const std::string&)>;

// Colour 0 adds no colour op.
formatted_text formatted_text_new(int colour = 0);
// A colour op when colour is not 0, then one text op (even for empty text).
formatted_text formatted_text_from_text(const std::string& text, int colour = 0);

void formatted_text_append(formatted_text& ft, const formatted_text& other);
void formatted_text_swap(formatted_text& ft, formatted_text& other);
void formatted_text_clear(formatted_text& ft);
void formatted_text_add_text(formatted_text& ft, const std::string& text);
// Formats into at most 999 characters and appends that as a text op.
void formatted_text_printf(formatted_text& ft, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Two colour ops never end the list side by side: a colour op that ends the
// list is replaced.
void formatted_text_set_colour(formatted_text& ft, int colour);
void formatted_text_move_cursor(formatted_text& ft, int x, int y);
void formatted_text_move_cursor_by(formatted_text& ft, int dx, int dy);

// Performs the ops from index start through end on the current text region.
// Negative indices count from the end (-1 the last op); out-of-range indices
// are clamped.
void formatted_display(const formatted_text& ft, int start = 0, int end = -1);
// The text of the text ops in the same index range.
std::string formatted_plain_text(const formatted_text& ft, int start = 0, int end = -1);
std::string formatted_text_to_string(const formatted_text& ft);
// Plain characters, and newlines among them.
int formatted_text_length(const formatted_text& ft);
int formatted_text_line_count(const formatted_text& ft);
// The plain character at position i; a position beyond the text fails.
char& formatted_text_char_at(formatted_text& ft, size_t i);
// The plain characters [start, start + length) with the colour or cursor op
// that stood before them.
formatted_text formatted_text_substr(const formatted_text& ft, size_t start,
                                     size_t length = std::string::npos);
// The colour of the last colour op; light grey when there is none.
int formatted_text_last_colour(const formatted_text& ft);
bool formatted_text_less(const formatted_text& a, const formatted_text& b);
// Mark-up that parses back to the same texts and plain colours.
std::string formatted_text_to_colour_string(const formatted_text& ft);
std::string formatted_text_to_html(const formatted_text& ft);

// The mark-up parsers. The main colour is the bottom of the colour stack; with
// end_resets_colour a text that leaves another colour open ends in it.
formatted_text parse_formatted_text(const std::string& text, bool end_resets_colour = true,
                                    const formatted_text_condition& condition = nullptr,
                                    int main_colour = 7);
// Lines joined by a move to column 1 and one row down; one colour stack.
formatted_text parse_formatted_lines(const std::string& text, bool end_resets_colour = true,
                                     const formatted_text_condition& condition = nullptr);
// One formatted_text per line, each starting in the colour open at its start.
void parse_formatted_block(const std::string& text, std::vector<formatted_text>& lines);

// Mark-up measures, without parsing into ops.
int tagged_text_printable_length(const std::string& s);
int tagged_text_tag_length(const std::string& s);
// The byte position just past the n-th printable character.
size_t tagged_text_index(const std::string& s, int n);
std::string tagged_text_substr(const std::string& s, int start, int end);
// Breaks a colour-tagged text in place so that no line has more than width
// visible characters: at the line's last blank, or inside a word longer than
// the width. Tags take no room; "<<" is one character and never causes a
// break by itself. The number of breaks made.
int linebreak_tagged_string(std::string& text, int width);
// A copy broken the same way.
std::string linebreak_tagged_copy(std::string text, int width);
// Past the soft width a blank becomes a break; past the hard width a break
// goes in before any character. The number of breaks made.
int linebreak_tagged_soft_hard(std::string& text, int soft_width, int hard_width);
// The colour of a tag name: "h" yellow, "w" white, else a colour name, element
// colour name or number 0..15; light grey for an unknown name.
int tag_colour(const std::string& name);
