// The log file ("logfile" in the save directory): the input stands as the
// old log, and a game's end appends its entry (`add_logfile_entry`), which
// reads the old log whole and writes it again with the new line. The old
// lines must come back byte for byte (a last line cut short keeps its own
// line), followed by the entry's line, and that line must read back as the
// entry.
#include <cstdlib>
#include <string>

#include "foundation/safe_file.h"
#include "fuzz_support.h"
#include "chronicle/hiscores.h"
#include "chronicle/score_entry.h"

namespace
{
[[noreturn]] void unsound(const char* what)
{
    fprintf(stderr, "log file rewritten wrongly: %s\n", what);
    std::abort();
}

score_entry sample_entry()
{
    score_entry entry;
    entry.parse_line("v=0.5.1:lv=0.1:name=Vess:race=Human:cls=Fighter:xl=7:place=D:3:br=D:"
                     "lvl=3:sc=4321:ktyp=mon:killer=an orc:dam=11:kaux=a +0 hand axe");
    return entry;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static score_entry entry = sample_entry();
    static const std::string line = score_entry(entry).line_text();
    const std::string path = log_file_path();
    const std::string old_text = fuzz::as_string(data, size);
    fuzz::write_scratch_file("save/logfile", data, size);

    fuzz::run_reader(
        [&]
        {
            add_logfile_entry(entry);
            std::string text;
            if (!read_file_safely(path, MAX_LOG_FILE_BYTES, text).ok())
                unsound("the log cannot be read back");
            std::string expected = old_text;
            if (!expected.empty() && expected.back() != '\n')
                expected += '\n';
            expected += line + "\n";
            if (text != expected)
                unsound("the old lines or the new one differ");
            score_entry read_back;
            read_back.parse_line(text.substr(text.size() - line.size() - 1, line.size()));
            if (read_back.line_text() != line)
                unsound("the new line reads back differently");
        });
    return 0;
}
