// The environment the game reads at start-up (`read_environment`): the
// input's first three lines stand as YOREL_NAME, YOREL_DIR and YOREL_RC (a
// missing line leaves its variable unset). What was taken is then used as
// the start-up uses it: the name, when the name rules accept it, made into
// the save's path (which must stay a file of its own in the save
// directory); the data folder searched for a support script (which must be
// found inside a data folder, or not at all); the init file opened as the
// start-up opens it.
//
// The variables and the settings they filled are put back after each input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/command_line.h"
#include "config/files.h"
#include "config/init_file.h"
#include "config/options.h"
#include "fuzz_support.h"
#include "player/player.h"

namespace
{
const char* const VARIABLES[] = {"YOREL_NAME", "YOREL_DIR", "YOREL_RC"};

[[noreturn]] void unsound(const char* what, const std::string& detail)
{
    fprintf(stderr, "accepted environment is unsound: %s: \"%s\"\n", what, detail.c_str());
    std::abort();
}

void use_name(const std::string& name)
{
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            unsound("a control character in the name", name);
    std::string taken;
    if (const char* problem = fuzz::save_path_problem(name, taken))
        unsound(problem, taken);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static const environment_settings original = system_environment;

    const std::string text = fuzz::as_string(data, size);
    size_t start = 0;
    for (const char* variable : VARIABLES)
    {
        if (start > text.size())
        {
            unsetenv(variable);
            continue;
        }
        const size_t end = text.find('\n', start);
        // A NUL ends an environment value, as the system passes it.
        std::string value = text.substr(start, end == std::string::npos ? end : end - start);
        value = value.substr(0, value.find('\0'));
        setenv(variable, value.c_str(), 1);
        start = end == std::string::npos ? text.size() + 1 : end + 1;
    }

    fuzz::run_reader(
        [&]
        {
            read_environment();
            use_name(system_environment.player_name);
            const std::string script =
                find_data_file("ylua/dungeon.lua", false, false, DATA_DIRS_ONLY);
            if (!script.empty() && !is_inside_data_directories(script))
                unsound("a support script found outside the data folders", script);
            if (!system_environment.init_file.empty())
                if (FILE* init = open_option_file(system_environment.init_file))
                    fclose(init);
        });
    for (const char* variable : VARIABLES)
        unsetenv(variable);
    system_environment = original;
    return 0;
}
