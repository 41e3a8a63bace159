// A line of the score file or the log file read into a score entry, then
// written as a line again and read back.
#include <string>

#include "fuzz_support.h"
#include "chronicle/score_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string line(reinterpret_cast<const char*>(data), size);
    fuzz::run_reader(
        [&]
        {
            score_entry entry;
            entry.parse_line(line);
            const std::string written = entry.line_text();
            score_entry again;
            again.parse_line(written);
        });
    return 0;
}
