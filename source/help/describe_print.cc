#include "help/describe_print.h"

#include <algorithm>

#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/text_console.h"
#include "foundation/version.h"

REVISION("$Rev: 10425 $");

int count_description_lines(const std::string& text, int width)
{
    const std::string wrapped = linebreak_tagged_copy(text, width);
    return static_cast<int>(std::count_if(wrapped.begin(), wrapped.end(),
                                          [](char c) { return c == '\n' || c == '$'; }));
}

// The title, body and those optional parts that fit in the height, joined
// in the order they are printed; the footer is pushed down by newlines.
// The title is the describer's name for the thing (a monster's or an item's
// name, inscription and all), shown as written: `title_at` is where it
// begins, and no "$" in it is a line break.
static std::string fitted_text(const description_parts& parts, int W, int H, size_t& title_at)
{
    std::string text = parts.body.str();
    title_at = 0;
    if (!parts.title.empty())
        text = parts.title + "$$" + text;

    // A "$" of the title takes a column like any other character.
    std::string measured = text;
    std::replace(measured.begin(), measured.begin() + parts.title.size(), '$', ' ');
    int L = count_description_lines(measured, W) + 1;
    const int Ls = count_description_lines(parts.suffix, W);
    const int Lp = count_description_lines(parts.prefix, W);
    const int Lf = parts.footer.empty() ? 0 : count_description_lines(parts.footer, W) + 1;
    const int Lq = count_description_lines(parts.quote, W);

    // The order of the tests matters: each sees the lines the earlier ones
    // took.
    if (L + Ls + Lf <= H)
    {
        text += parts.suffix;
        L += Ls;
    }
    if (L + Lp + Lf <= H)
    {
        text = parts.prefix + text;
        title_at = parts.prefix.size();
        L += Lp;
    }
    if (L + Lf + 1 + Lq <= H)
    {
        if (!text.empty())
        {
            text += "$";
            ++L;
        }
        text += parts.quote;
        L += Lq;
    }
    if (!parts.footer.empty() && L + Lf <= H)
    {
        // From row 24 on where the screen allows, never right under the
        // text, and never below the bottom.
        const int target = std::min(std::max(L + 2, 24), H - Lf + 1);
        text += std::string(std::max(target - L, 0), '\n');
        text += parts.footer;
    }
    return text;
}

void print_description_wrapped(description_processor& processor, const description_parts& parts)
{
    // A width below one would never move on.
    const int W = std::max(processor.width(), 1);
    const int H = processor.height();
    size_t title_at = 0;
    const std::string text = fitted_text(parts, W, H, title_at);
    const size_t w = static_cast<size_t>(W);
    const size_t title_end = title_at + parts.title.size();
    // The next "$" from a place on that breaks a line: none in the title.
    const auto next_break = [&](size_t from)
    {
        size_t at = text.find('$', from);
        if (at != std::string::npos && at >= title_at && at < title_end)
            at = text.find('$', title_end);
        return at;
    };

    size_t p = 0;
    while (p < text.size())
    {
        if (p != 0)
            processor.next_line();

        // A break exactly at p + w does not end this line: the line ends at
        // a blank (or is cut) and the break is handled on the next one.
        const size_t dollar = next_break(p);
        if (dollar != std::string::npos && dollar < p + w)
        {
            processor.print(text.substr(p, dollar - p));
            p = dollar + 1;
            continue;
        }
        const size_t newline = text.find('\n', p);
        if (newline != std::string::npos && newline < p + w)
        {
            processor.print(text.substr(p, newline - p));
            p = newline + 1;
            continue;
        }
        if (p + w >= text.size())
        {
            processor.print(text.substr(p));
            break;
        }
        const size_t blank = text.rfind(' ', p + w);
        if (blank != std::string::npos && blank >= p && blank != 0)
        {
            processor.print(text.substr(p, blank - p));
            p = blank + 1;
        }
        else
        {
            // A word longer than the line is cut.
            processor.print(text.substr(p, w));
            p += w;
        }
    }
}

namespace
{
// The text screen: one column is kept free so the screen never wraps a
// line itself.
class screen_processor : public description_processor
{
public:
    int width() const override { return screen_columns() - 1; }
    int height() const override { return screen_rows(); }
    void print(const std::string& piece) override { text_printf("%s", piece.c_str()); }
    void next_line() override { goto_region_xy(1, wherey() + 1); }
};
} // namespace

void show_description(const description_parts& parts)
{
    clear_screen();
    set_text_colour(LIGHTGREY);
    screen_processor screen;
    print_description_wrapped(screen, parts);
}

void show_description_text(const std::string& text)
{
    description_parts parts;
    parts.body << text;
    show_description(parts);
}
