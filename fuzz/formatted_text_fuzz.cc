// Colour mark-up as menus, help screens, descriptions and the dump parse it:
// the three parsers, the measures, and the round trip through the writers.
#include "foundation/format.h"
#include "fuzz_support.h"

// Takes the whole input as one text and passes it through the parsers, then hands what they return
// to the measuring, cutting and writing calls. No result is compared with another, so an input
// fails only when a call itself does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string text = fuzz::as_string(data, size);
    fuzz::run_reader(
        [&]
        {
            const formatted_text ft = parse_formatted_text(text);
            const std::string plain = formatted_plain_text(ft);
            const int length = formatted_text_length(ft);
            formatted_text_line_count(ft);
            // Both arguments scale with the measured length: 10 gives 3 and 5, and an empty text
            // gives 0 and 0.
            formatted_text_substr(ft, length / 3, length / 2);
            const std::string markup = formatted_text_to_colour_string(ft);
            // The parser gets the writer's own mark-up here, not the raw input.
            parse_formatted_text(markup, false);
            formatted_text_to_html(ft);
            formatted_text_to_string(ft);

            parse_formatted_lines(text, false);
            std::vector<formatted_text> lines;
            parse_formatted_block(text, lines);

            const int printable = tagged_text_printable_length(text);
            tagged_text_tag_length(text);
            tagged_text_index(text, printable / 2);
            tagged_text_substr(text, printable / 4, printable / 2 + 1);
            // Asks for five more than the printable length, so the request runs past the end even
            // for an empty text.
            tagged_text_substr(text, 0, printable + 5);
        });
    return 0;
}
