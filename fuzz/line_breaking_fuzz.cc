// Colour-tagged text as the menus break and show it: the first two bytes are
// the soft and the hard width (0 to 99), the rest is the text, which goes
// through the tagged line breakers, into a formatted scroller line by line,
// and into a text menu built from its mark-up. Nothing is shown: no key is
// ever pressed.
#include "foundation/format.h"
#include "fuzz_support.h"
#include "menus/menu.h"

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
            linebreak_tagged_copy(text, hard);
            std::string soft_hard = text;
            linebreak_tagged_soft_hard(soft_hard, soft, hard);

            formatted_scroller pager(0, broken);
            pager.add_text(soft_hard);
            pager.add_text_line(text, 'a');

            Menu menu(parse_formatted_text(text));
        });
    return 0;
}
