// The command line: the input's lines are the words after the program's
// path, read in the start-up's two passes (`parse_command_line`, first the
// words that locate the init file and the data, then the rest). What a line
// gave is then used as the start-up uses it: the name taken as the player's
// name and, when the name rules accept it, made into the save's path (which
// must stay a file of its own in the save directory); the species and job
// letters checked as a preset pair and shown as the menus show them; the
// score listing run with its count and form (over a scratch score file:
// the score files a path could name have a target of their own); an arena
// argument read.
//
// The start-up settings a line can change are put back after each input.
#include <cstdlib>
#include <string>
#include <vector>

#include "config/command_line.h"
#include "config/files.h"
#include "config/options.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "fuzz_support.h"
#include "game/newgame_menus.h"
#include "player/player.h"
#include "player/species_job.h"
#include "chronicle/hiscores.h"
#include "view/feature_display.h"
#include "wizard/arena_spec.h"

namespace
{
// The settings as they were before the first input.
struct start_up_settings
{
    environment_settings environment;
    std::string name;
    char species;
    char job;
    int char_set;
    std::string macro_dir;
    int score_list_count;
    int score_list_format;
    bool map_stat_gen;
    bool arena;

    void take()
    {
        environment = system_environment;
        name = options.name;
        species = options.species;
        job = options.job;
        char_set = options.char_set;
        macro_dir = options.macro_dir;
        score_list_count = options.score_list_count;
        score_list_format = options.score_list_format;
        map_stat_gen = yorel_state.map_stat_gen;
        arena = yorel_state.arena;
    }

    void put_back() const
    {
        system_environment = environment;
        options.name = name;
        options.species = species;
        options.job = job;
        if (options.char_set != char_set)
        {
            options.char_set = char_set;
            init_char_table(char_set);
        }
        options.macro_dir = macro_dir;
        options.score_list_count = score_list_count;
        options.score_list_format = score_list_format;
        yorel_state.map_stat_gen = map_stat_gen;
        yorel_state.arena = arena;
        arena::reset_spec_state();
    }
};

start_up_settings original;

[[noreturn]] void unsound(const char* what, const std::string& detail)
{
    fprintf(stderr, "accepted command line is unsound: %s: \"%s\"\n", what, detail.c_str());
    std::abort();
}

// The name as the name screen takes it, and the save path it gives.
void use_name(const std::string& name)
{
    std::string taken;
    if (const char* problem = fuzz::save_path_problem(name, taken))
        unsound(problem, taken);
}

// The preset letters as the new-game menus read them.
void use_species_and_job(char species, char job)
{
    if (species && species != '*')
        species_name_for_letter(static_cast<unsigned char>(species));
    if (job && job != '*')
        job_name_for_letter(static_cast<unsigned char>(job));
    if (species && job && species != '*' && job != '*')
        job_fitness(species_at_menu_position(letter_to_index(static_cast<unsigned char>(species))),
                    job_at_menu_position(letter_to_index(static_cast<unsigned char>(job))));
}

void use_score_listing()
{
    const int count = options.score_list_count;
    const int form = options.score_list_format;
    // -1 (all) and 0 (no listing option, all of a "-scorefile") or 1 to 100.
    if (count < -1 || count > 100)
        unsound("score count", std::to_string(count));
    if (form < -1 || form > 2)
        unsound("score form", std::to_string(form));
    static const std::string scores = fuzz::write_scratch_file(
        "command-line-scores",
        "v=0.5.1:lv=0.1:name=Vess:race=Human:cls=Fighter:xl=7:place=D:3:br=D:lvl=3:"
        "sc=4321:ktyp=mon:killer=an orc:dam=11:kaux=a +0 hand axe\n");
    system_environment.score_file = scores;
    list_scores(count, form);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static const bool taken = (original.take(), true);
    (void)taken;

    // One word a line; a word holds no line feed, as most shells pass it.
    std::vector<std::string> words;
    std::string text = fuzz::as_string(data, size);
    size_t start = 0;
    while (start < text.size() && words.size() < 64)
    {
        const size_t end = text.find('\n', start);
        words.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::vector<const char*> argv = {"yorel"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    const int argc = static_cast<int>(argv.size());

    fuzz::run_reader(
        [&]
        {
            if (!parse_command_line(argc, argv.data(), true))
            {
                command_line_usage();
                return;
            }
            parse_command_line(argc, argv.data(), false);
            use_name(options.name);
            use_species_and_job(options.species, options.job);
            if (options.score_list_count != 0 || !system_environment.score_file.empty())
                use_score_listing();
            if (yorel_state.arena)
            {
                try
                {
                    parse_arena_spec();
                }
                catch (const std::string&)
                {
                }
            }
        });
    original.put_back();
    return 0;
}
