#include "frontend/tile_description.h"

#include <algorithm>

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "help/describe_print.h"

REVISION("$Rev: 10184 $");

namespace
{
// The pop-up text: lines of the layout's width into its text stream, a new
// line being "\n".
class layout_processor : public description_processor
{
public:
    explicit layout_processor(description_layout& layout) : _layout(layout) {}
    int width() const override { return _layout.width; }
    int height() const override { return _layout.height; }
    void print(const std::string& piece) override { _layout.text << piece; }
    void next_line() override { _layout.text << '\n'; }

private:
    description_layout& _layout;
};
} // namespace

void lay_out_description(description_layout& layout, const description_parts& record)
{
    layout_processor processor(layout);
    print_description_wrapped(processor, record);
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
