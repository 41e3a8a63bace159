#include "frontend/tile_description.h"

#include <algorithm>

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "help/describe.h"

REVISION("$Rev: 10184 $");

// Splits s into lines of at most width characters: at a '$' or '\n' within
// reach, else at the last blank, else (a word longer than the line) at
// exactly the width.
static void _write_lines(std::ostream& out, const std::string& s, int width)
{
    // A width below one would never move on.
    const size_t w = static_cast<size_t>(std::max(width, 1));
    size_t l = 0;
    bool first = true;
    while (l < s.size())
    {
        if (!first)
            out << '\n';
        first = false;

        const size_t dollar = s.find('$', l);
        if (dollar != std::string::npos && dollar < l + w)
        {
            out << s.substr(l, dollar - l);
            l = dollar + 1;
            continue;
        }
        const size_t newline = s.find('\n', l);
        if (newline != std::string::npos && newline < l + w)
        {
            out << s.substr(l, newline - l);
            l = newline + 1;
            continue;
        }
        if (l + w >= s.size())
        {
            out << s.substr(l);
            break;
        }
        const size_t blank = s.rfind(' ', l + w);
        if (blank != std::string::npos && blank > l)
        {
            out << s.substr(l, blank - l);
            l = blank + 1;
        }
        else
        {
            out << s.substr(l, w);
            l += w;
        }
    }
}

void lay_out_description(description_layout& layout, const description_parts& record)
{
    const int W = layout.width;
    const int H = layout.height;

    std::string s = record.body.str();
    if (!record.title.empty())
        s = record.title + "$$" + s;
    int L = count_description_lines(s, W) + 1;

    const int d = count_description_lines(record.suffix, W);
    const int e = count_description_lines(record.prefix, W);
    const int q = count_description_lines(record.quote, W);
    const int f = record.footer.empty() ? 0 : count_description_lines(record.footer, W) + 1;

    if (L + d + f <= H)
    {
        s += record.suffix;
        L += d;
    }
    if (L + e + f <= H)
    {
        s = record.prefix + s;
        L += e;
    }
    if (L + f + q + 1 <= H)
    {
        if (!s.empty())
        {
            s += "$";
            ++L;
        }
        s += record.quote;
        L += q;
    }
    if (!record.footer.empty() && L + f <= H)
    {
        // The footer sits at the bottom: from line 24 on, or at the last
        // lines of a shorter area, but never right under the text.
        const int line = std::min(H - f + 1, std::max(L + 2, 24));
        const int n = line - L;
        if (n >= 0)
            s += std::string(n, '\n') + record.footer;
    }

    _write_lines(layout.text, s, W);
}

void finish_description_text(const description_layout& layout, std::string& out)
{
    std::string t = layout.text.str();
    t = replace_all(t, "\n\n\n\n", "\n\n");
    t = replace_all(t, "\n\n\n", "\n\n");
    while (!t.empty() && t.back() == '\n')
        t.pop_back();

    while (std::count(t.begin(), t.end(), '\n') > layout.height)
    {
        // Everything from the last blank line on goes.
        const size_t j = t.rfind("\n\n");
        if (j == std::string::npos)
            break;
        t.resize(j + 1);
    }
    out = t;
}
