// A whole score file: its lines read as the listings and the end of a game
// read them, every entry turned into each of its texts, and a new entry added
// to the file, which is then read back.
#include <string>

#include "config/command_line.h"
#include "fuzz_support.h"
#include "records/death_text.h"
#include "records/hiscores.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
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
            list_scores(0, 2);
        });
    system_environment.score_file.clear();
    return 0;
}
