// A whole score file: its lines read as the listings and the end of a game
// read them, every entry turned into each of its texts, and a new entry added
// to the file, which is then listed again: its first entries, in a form the
// input's size picks (each entry's texts were made above already, and
// listing them all again only made the target slow).
#include <cstdlib>
#include <ctime>
#include <string>

#include "config/command_line.h"
#include "fuzz_support.h"
#include "chronicle/death_text.h"
#include "chronicle/hiscores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    // A fixed zone: otherwise every date read looks for the local one again.
    static const bool zone_set = (setenv("TZ", "UTC", 1), tzset(), true);
    (void)zone_set;
    const std::string path = fuzz::write_scratch_file("scores", data, size);
    system_environment.score_file = path;
    fuzz::run_reader(
        [&]
        {
            FILE* file = open_score_file(path);
            std::string line;
            while (read_score_line(file, line, path))
            {
                if (!line.empty() && line[0] == ':')
                    continue;
                score_entry entry;
                entry.parse_line(line);
                for (int form = 0; form <= 3; ++form)
                {
                    describe_death(entry, form);
                    score_entry_text(entry, form);
                }
            }
            close_score_file(file);

            score_entry fresh;
            fresh.score = 1000;
            fresh.name = "Fuzz";
            fresh.species = 1;
            add_hiscore_entry(fresh);
            list_scores(3, static_cast<int>(size % 4) - 1);
        });
    system_environment.score_file.clear();
    return 0;
}
