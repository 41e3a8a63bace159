// The environment variables and the command line.
#include "config/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/files.h"
#include "config/option_parsers.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "world/feature_glyphs.h"

REVISION("$Rev: 10444 $");

// getenv gives a null pointer for an unset variable, from which no std::string may be built. Unset
// and empty variables look the same to the caller.
static std::string environment_value(const char* name)
{
    const char* value = getenv(name);
    return value ? value : "";
}

void read_environment()
{
    system_environment.player_name = environment_value("YOREL_NAME");
    if (has_control_chars(system_environment.player_name))
        system_environment.player_name.clear();
    system_environment.yorel_dir = environment_value("YOREL_DIR");
    system_environment.init_file = environment_value("YOREL_RC");
}

// The options, in the order whose positions index the "seen" flags.
enum command_line_option
{
    // These values index both command_line_names and the seen flags, so a new option needs its
    // name at the same position. CLO_NOPT must stay last, as it is the count.
    CLO_SCORES,
    CLO_NAME,
    CLO_SPECIES,
    CLO_JOB,
    CLO_PLAIN,
    CLO_DIR,
    CLO_RC,
    CLO_RCDIR,
    CLO_TSCORES,
    CLO_VSCORES,
    CLO_SCOREFILE,
    CLO_MORGUE,
    CLO_MACRO,
    CLO_MAPSTAT,
    CLO_ARENA,
    CLO_HELP,
    CLO_NOPT
};

static const char* const command_line_names[] = {
    "scores",  "name",    "species",   "job",    "plain", "dir",     "rc",    "rcdir",
    "tscores", "vscores", "scorefile", "morgue", "macro", "mapstat", "arena", "help"};
static_assert(std::size(command_line_names) == CLO_NOPT, "one name per command-line option");

// The whole word must match, in any letter case; abbreviations are not accepted.
static int command_line_option_by_name(const char* word)
{
    for (int i = 0; i < CLO_NOPT; ++i)
        if (strcasecmp(word, command_line_names[i]) == 0)
            return i;
    return -1;
}

// A score listing: the count limited to 1..100, -1 (all) without one.
static void set_score_listing(const char* count, int format)
{
    // A count of 500 becomes 100 and a count of 0 becomes 1.
    if (count)
    {
        const int n = read_option_int(count);
        options.score_list_count = n < 1 ? 1 : n > 100 ? 100 : n;
    }
    else
        options.score_list_count = -1;
    options.score_list_format = format;
}

// Each word is looked up, its value is found by looking one word ahead, and the switch applies it
// or, on the first pass, merely steps over it. Both passes must agree on which words are values,
// so consumed is set whatever rc_only says.
bool parse_command_line(int argc, const char* const argv[], bool rc_only)
{
    // The kernel's link names the executable wherever it was started from;
    // argv[0] is only a fallback, since the caller chooses it freely.
    system_environment.program_dir = executable_directory();
    if (system_environment.program_dir.empty() && argc >= 1 && argv[0])
        system_environment.program_dir = get_parent_directory(argv[0]);
    // Both passes add the -rcdir directories, so the list starts empty each time; otherwise the
    // second pass would double it.
    system_environment.rc_dirs.clear();
    if (argc <= 1)
        return true;

    bool seen[CLO_NOPT] = {};
    // The words are stored once; a later pass finds the list filled and leaves it alone.
    if (system_environment.arguments.empty())
        for (int i = 1; i < argc; ++i)
            system_environment.arguments.push_back(argv[i]);

    for (int current = 1; current < argc; ++current)
    {
        const char* word = argv[current];
        const char* next = current + 1 < argc ? argv[current + 1] : nullptr;
        // The next word is this option's value unless it looks like an option.
        const char* value = next && (next[0] != '-' || strcmp(next, "-") == 0) ? next : nullptr;

        // Values have been stepped over by now, so a word without a dash is a stray one. In
        // "-scores 10 20" the 10 is the count and the 20 is refused here.
        if (word[0] != '-')
        {
            fprintf(stderr, "Option '%s' is invalid; options must be prefixed with -\n\n", word);
            return false;
        }
        // One or two dashes are accepted, so "-name" and "--name" mean the same. A lone "-" leaves
        // an empty name, which matches no option.
        const char* name = word + 1;
        if (name[0] == '-')
            ++name;

        const int o = command_line_option_by_name(name);
        // Help is reported as a failure on purpose: check_command_line answers a false result with
        // the usage text.
        if (o == CLO_HELP)
            return false;
        if (o == -1)
        {
            fprintf(stderr, "Unknown option: %s\n\n", word);
            return false;
        }
        // An option may appear once per pass. Letter case makes no difference, since the flag
        // belongs to the option and not to its spelling.
        if (seen[o])
            return false;
        seen[o] = true;

        bool consumed = false;
        switch (o)
        {
        case CLO_SCORES:
        case CLO_TSCORES:
        case CLO_VSCORES:
            // The count is stepped over even when rc_only keeps it from being applied; otherwise
            // the next round would take it for a stray word.
            consumed = value != nullptr;
            if (!rc_only)
                set_score_listing(value, o == CLO_TSCORES ? 0 : o == CLO_SCORES ? 1 : 2);
            break;

        case CLO_MAPSTAT:
            consumed = value != nullptr;
            yorel_state.map_stat_gen = true;
            break;

        case CLO_ARENA:
            consumed = value != nullptr;
            yorel_state.arena = true;
            if (value)
                system_environment.arena_teams = value;
            break;

        case CLO_PLAIN:
            // This option takes no value, so a plain word after it makes the line bad.
            if (value)
                return false;
            if (!rc_only)
            {
                options.char_set = 0;
                init_char_table(0);
            }
            break;

        default:
            // Every other option needs its value.
            if (!value)
                return false;
            // Set before the chain below, because its rc_only branch leaves the switch early and
            // the value must still be skipped.
            consumed = true;
            // A control character in the name makes the whole line bad.
            if (o == CLO_NAME && has_control_chars(value))
                return false;
            // The order of this chain matters. The options before the rc_only test are applied on
            // both passes, so -dir and -rc replace on the second pass whatever was written to
            // those fields in between. The options after it wait for the second pass.
            if (o == CLO_DIR)
                system_environment.yorel_dir = value;
            else if (o == CLO_RC)
                system_environment.init_file = value;
            else if (o == CLO_RCDIR)
                add_rcdir(system_environment, value);
            else if (rc_only)
                break;
            else if (o == CLO_NAME)
                options.name = value;
            else if (o == CLO_SPECIES)
                options.species = parse_species_choice(value);
            else if (o == CLO_JOB)
                options.job = parse_job_choice(value);
            else if (o == CLO_SCOREFILE)
                system_environment.score_file = value;
            else if (o == CLO_MORGUE)
                system_environment.morgue_dir = value;
            else if (o == CLO_MACRO)
                options.macro_dir = value;
            break;
        }

        if (consumed)
            ++current;
    }
    return true;
}

void add_rcdir(environment_settings& env, const std::string& dir)
{
    // The path is brought to its canonical form first, so the check, the message and the stored
    // entry all use the same text.
    const std::string path = canonicalise_path(dir);
    if (!dir_exists(path))
        end_program(EXIT_DATA_ERROR, false, "Cannot find -rcdir \"%s\"", path.c_str());
    env.rc_dirs.push_back(path);
}

void check_save_dirs(option_set& opts)
{
    require_directory_path("Save directory", opts.save_dir);
    // The replacement comes before the directory is required, so the option's own morgue directory
    // is not asked for when -morgue is given.
    if (!system_environment.morgue_dir.empty())
        opts.morgue_dir = system_environment.morgue_dir;
    require_directory_path("Morgue directory", opts.morgue_dir);
    if (opts.evil_colour == 0)
        opts.evil_colour = 5; // black would not show: magenta
}

const std::vector<std::string>& command_line_usage()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> usage = {
        "Command line options:",
        "  -help            prints this list of options",
        "  -name <string>   character name",
        "  -species <arg>   preselect race (by letter, abbreviation, or name)",
        "  -job <arg>       preselect class (by letter, abbreviation, or name)",
        "  -plain           don't use IBM extended characters",
        "  -dir <path>      yorel directory",
        "  -rc <file>       init file name",
        "  -rcdir <dir>     directory that contains (included) rc files",
        "  -morgue <dir>    directory to save character dumps",
        "  -macro <dir>     directory to save/find macro.txt",
        "",
        "Command line options override init file options, which override",
        "environment options (YOREL_NAME, YOREL_DIR, YOREL_RC).",
        "",
        "Highscore list options: (Can be redirected to more, etc.)",
        "  -scores [N]            highscore list",
        "  -tscores [N]           terse highscore list",
        "  -vscores [N]           verbose highscore list",
        "  -scorefile <filename>  scorefile to report on",
        "",
        "Arena options: (Stage a tournament between various monsters.)",
        "  -arena \"<monster list> v <monster list> arena:<arena map>\"",
    };
    return usage;
}

// Messages about a single bad word have gone to the standard error output by the time the usage
// text is printed.
void check_command_line(int argc, const char* const argv[])
{
    if (parse_command_line(argc, argv, true))
        return;
    for (const std::string& line : command_line_usage())
        printf("%s\n", line.c_str());
    // Flushed here so that the text is out before the program is ended.
    fflush(stdout);
    end_program(EXIT_DATA_ERROR, false);
}
