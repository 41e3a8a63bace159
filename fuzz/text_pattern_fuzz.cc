// Text patterns typed by the player or given in options: the first line is
// the pattern, the rest the text. Each pattern is compiled and matched as a
// regular expression (both cases), as a wildcard and glob pattern, and as a
// search expression with its operators.
#include "config/textpattern.h"
#include "foundation/pattern.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string input = fuzz::as_string(data, size);
    const size_t split = input.find('\n');
    const std::string pattern = input.substr(0, split);
    const std::string text = split == std::string::npos ? "" : input.substr(split + 1);
    fuzz::run_reader(
        [&]
        {
            for (bool ignore_case : {false, true})
            {
                if (compiled_regex* re = compile_pattern(pattern.c_str(), ignore_case))
                {
                    pattern_match(re, text.c_str(), static_cast<int>(text.size()));
                    free_compiled_pattern(re);
                }
                if (compiled_glob* glob = compile_glob_pattern(pattern.c_str(), ignore_case))
                {
                    glob_pattern_match(glob, text.c_str(), static_cast<int>(text.size()));
                    free_compiled_glob(glob);
                }
                wildcard_match(pattern.c_str(), text.c_str(), ignore_case);
                basic_text_pattern tp(pattern, ignore_case);
                tp.matches(text);
            }
            if (std::unique_ptr<base_pattern> search = make_search_pattern(pattern))
                search->matches(text);
        });
    return 0;
}
