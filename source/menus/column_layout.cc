/*
 * Lays out marked-up text in columns over one shared list of lines. A column remembers only its
 * start and how many lines it has used; add_column_text parses a block and place_block joins it to
 * the shared lines at that depth. Text is added at the end of a line, so where columns share a
 * line, the left one must be filled before the right one.
 */
#include "menus/column_layout.h"

#include <string>

#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10560 $");

// Drops blank lines (no text, colour changes or not) from the end.
static void strip_trailing_blank_lines(std::vector<formatted_text>& lines)
{
    while (!lines.empty() && formatted_text_length(lines.back()) == 0)
        lines.pop_back();
}

void ColumnLayout::init(int cols, const std::vector<int>& starts)
{
    ASSERT(cols > 0);
    ASSERT(static_cast<int>(starts.size()) == cols - 1);
    columns.push_back({1, 0});
    int lastcol = 1;
    for (const int nextcol : starts)
    {
        // The comparison begins with 1, the first column's start, so the second column starts at 2
        // or later. Three columns with starts 20 and 40 give 1, 20 and 40.
        ASSERT(nextcol > lastcol);
        columns.push_back({nextcol, 0});
        lastcol = nextcol;
    }
}

void ColumnLayout::add_column_text(int ncol, const std::string& text, bool add_separator,
                                   bool eol_resets_colour, const formatted_text_condition& filter,
                                   int margin)
{
    // clang-format off
    ASSERT(ncol >= 0 && ncol < (int) columns.size());
    // clang-format on
    column& col = columns[ncol];

    // Empty segments stay (blank lines); a final line feed adds none.
    const std::vector<std::string> segments = split_string("\n", text, false, true);

    std::vector<formatted_text> block;
    // With pages of 20 lines and 20 lines used, 20 % 20 is 0 and no separator is added. Testing
    // page_size for 0 first avoids a division by zero.
    if (add_separator && col.line_count != 0 && !segments.empty()
        && (page_size == 0 || col.line_count % page_size != 0))
    {
        block.emplace_back();
    }
    for (const std::string& segment : segments)
        block.push_back(parse_formatted_text(segment, eol_resets_colour, filter, 7));
    // Done before the lines are counted, so a block of nothing but blank lines, separator
    // included, takes no room in the column.
    strip_trailing_blank_lines(block);

    place_block(block, col.line_count, margin != -1 ? margin : col.start);
    col.line_count += static_cast<int>(block.size());
    strip_trailing_blank_lines(lines);
}

void ColumnLayout::place_block(const std::vector<formatted_text>& block, int first_line,
                               int start_col)
{
    const size_t needed = static_cast<size_t>(first_line) + block.size();
    // The list only grows here, so a short column never cuts off a longer one beside it.
    if (lines.size() < needed)
        lines.resize(needed);
    for (size_t i = 0; i < block.size(); ++i)
    {
        formatted_text& line = lines[first_line + i];
        const int length = formatted_text_length(line);
        // Starts are 1-based: for start 20 and a line of 5 characters, 20 - 1 - 5 = 14 blanks are
        // added and the text begins at column 20.
        if (start_col > 1 && length < start_col - 1)
            formatted_text_add_text(line, std::string(start_col - 1 - length, ' '));
        formatted_text_append(line, block[i]);
    }
}
