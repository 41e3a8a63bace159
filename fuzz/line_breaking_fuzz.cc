// Colour-tagged text as the menus break and show it: the first two bytes are
// the soft and the hard width (0 to 99), the rest is the text, which goes
// through the tagged line breakers, into a formatted scroller line by line,
// and into a text menu built from its mark-up. The breakers only turn blanks
// into breaks or add breaks: what is left without blanks and breaks is the
// text's. Nothing is shown: no key is ever pressed.
#include <algorithm>
#include <cstdlib>

#include "foundation/format.h"
#include "fuzz_support.h"
#include "menus/menu.h"

namespace
{
std::string without_blanks(std::string text)
{
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }),
        text.end());
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    if (size < 2)
        return 0;
    const int soft = data[0] % 100;
    const int hard = data[1] % 100;
    const std::string text = fuzz::as_string(data + 2, size - 2);
    fuzz::run_reader(
        [&]
        {
            std::string broken = text;
            linebreak_tagged_string(broken, soft);
            const std::string copy = linebreak_tagged_copy(text, hard);
            std::string soft_hard = text;
            linebreak_tagged_soft_hard(soft_hard, soft, hard);
            const std::string kept = without_blanks(text);
            if (without_blanks(broken) != kept || without_blanks(copy) != kept
                || without_blanks(soft_hard) != kept)
            {
                abort();
            }

            formatted_scroller pager(0, broken);
            pager.add_text(soft_hard);
            pager.add_text_line(text, 'a');

            Menu menu(parse_formatted_text(text));
        });
    return 0;
}
