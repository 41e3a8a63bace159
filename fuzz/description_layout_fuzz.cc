// A description as the hover text lays it out: the first two bytes are the
// width and the height (0 to 99), the rest is split at the byte 0x1f into the
// body, title, prefix, suffix, footer and quote. The layout must end with
// every laid-out line at most the width long, and finishing must never add a
// line.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/tile_description.h"
#include "fuzz_support.h"
#include "help/describe.h"
#include "help/describe_print.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    if (size < 2)
        return 0;
    const int width = data[0] % 100;
    const int height = data[1] % 100;
    std::vector<std::string> parts(1);
    for (const char c : fuzz::as_string(data + 2, size - 2))
    {
        if (c == '\x1f' && parts.size() < 6)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    parts.resize(6);

    fuzz::run_reader(
        [&]
        {
            description_parts record;
            record.body << parts[0];
            record.title = parts[1];
            record.prefix = parts[2];
            record.suffix = parts[3];
            record.footer = parts[4];
            record.quote = parts[5];
            description_layout layout;
            layout.width = width;
            layout.height = height;
            lay_out_description(layout, record);

            const std::string laid = layout.text.str();
            size_t start = 0;
            while (start <= laid.size())
            {
                size_t end = laid.find('\n', start);
                if (end == std::string::npos)
                    end = laid.size();
                if (end - start > static_cast<size_t>(std::max(width, 1)))
                    abort();
                start = end + 1;
            }

            std::string out;
            finish_description_text(layout, out);
            if (std::count(out.begin(), out.end(), '\n')
                > std::count(laid.begin(), laid.end(), '\n'))
                abort();
        });
    return 0;
}
