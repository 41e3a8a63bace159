// A name as the player types it on the name screen: the name rules either
// refuse it or accept a name that is safe in a file name (ASCII letters and
// digits, '-', '.', '_' and spaces only, at most 29 characters).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/options.h"
#include "fuzz_support.h"
#include "game/newgame_name.h"
#include "player/player.h"

static bool safe_name_byte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
           || c == '.' || c == '_' || c == ' ';
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string typed = fuzz::as_string(data, size);
    char name[PLAYER_NAME_SIZE] = {};
    snprintf(name, sizeof(name), "%s", typed.c_str());

    for (const bool allow_blank : {true, false})
    {
        char checked[PLAYER_NAME_SIZE];
        memcpy(checked, name, sizeof(checked));
        if (!player_name_acceptable(checked, allow_blank, true))
            continue;
        const std::string accepted = checked;
        if (accepted.size() >= PLAYER_NAME_SIZE)
            abort();
        for (const unsigned char c : accepted)
            if (!safe_name_byte(c))
            {
                fprintf(stderr, "an unsafe byte passed the name rules\n");
                abort();
            }
    }
    return 0;
}
