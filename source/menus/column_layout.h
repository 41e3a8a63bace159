// The column composer: colour mark-up laid out in columns side by side, each
// column at a fixed start on the screen and filled downwards on its own. The
// key-help screens and the character overview build their pages with it.
//
// Widths count text only (colour changes take no room). Nothing is wrapped,
// clipped or measured against the screen: text that overruns its column
// pushes the next column's text to the right on that line.
#pragma once

#include <vector>

#include "foundation/format.h"

class ColumnLayout
{
public:
    // The number of columns, then the start columns (1-based) of the
    // columns after the first, each greater than the one before; the first
    // column starts at 1.
    template <typename... Starts> explicit ColumnLayout(int cols, Starts... starts)
    {
        init(cols, std::vector<int>{starts...});
    }

    // Lines per page of the screen that shows the result; 0 for no pages.
    // A separator is never put at the first line of a page.
    void set_page_size(int n) { page_size = n; }

    // Appends the mark-up text, which may hold line feeds, below what the
    // column already holds. A separator puts one empty line between this
    // block and the column's earlier text; trailing blank lines are dropped.
    // A margin other than -1 replaces the column's start for this block.
    void add_column_text(int ncol, const std::string& text, bool add_separator = false,
                         bool eol_resets_colour = true,
                         const formatted_text_condition& filter = nullptr, int margin = -1);

    std::vector<formatted_text> composed_lines() const { return lines; }

private:
    struct column
    {
        int start;      // 1-based screen column of the column's text
        int line_count; // composed lines used so far
    };

    void init(int cols, const std::vector<int>& starts);
    void place_block(const std::vector<formatted_text>& block, int first_line, int start_col);

    int page_size = 0;
    std::vector<column> columns;
    std::vector<formatted_text> lines;
};
