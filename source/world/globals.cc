#include "world/globals.h"

#include <cstdio>

#include "config/command_line.h"
#include "config/macro.h"
#include "config/ylua.h"
#include "foundation/version.h"
#include "player/player.h"
#include "world/env.h"

bool print_global_build_log_at_exit = false;

std::vector<std::string>& global_build_log()
{
    // Never destroyed: the records' marks write to it while they go.
    static std::vector<std::string>* log = new std::vector<std::string>;
    return *log;
}

namespace
{
// A mark after each record: built just after it, destroyed just before it.
class build_mark
{
public:
    build_mark(const char* name, bool first = false) : name(name), first(first)
    {
        global_build_log().push_back(std::string("built ") + name);
    }
    ~build_mark()
    {
        global_build_log().push_back(std::string("destroyed ") + name);
        if (first && print_global_build_log_at_exit)
        {
            for (const std::string& line : global_build_log())
                fprintf(stderr, "%s\n", line.c_str());
            fflush(stderr);
        }
    }

private:
    const char* name;
    bool first;
};
} // namespace

// The order of these definitions is the order of construction.
REVISION("$Rev: 10444 $");
static build_mark revision_mark("revision", true);
YLua ylua(true);
static build_mark ylua_mark("ylua");
YLua dungeon_lua(false);
static build_mark dungeon_lua_mark("dungeon_lua");
level_environment env;
static build_mark env_mark("env");
player you;
static build_mark you_mark("you");
environment_settings system_environment;
static build_mark system_environment_mark("system_environment");
std::string init_file_error_text;
static build_mark init_file_error_text_mark("init_file_error_text");
key_recorder repeat_again_rec;
static build_mark repeat_again_rec_mark("repeat_again_rec");

