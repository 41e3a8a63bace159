// Save, level and bones files as the game opens them: the version bytes, the
// bones header, then the tags of the file's kind through the tag dispatch.
// Every input is read as each of the three kinds; a player or level file
// taken is then used: its level checked, its items and monsters named and a
// few turns played.
#include <cstdio>

#include "files/tag_file.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "world/env.h"

namespace
{
void read_as(const std::string& path, int kind)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return;
    fuzz::run_reader(
        [&]
        {
            unsigned char major, minor;
            std::string reason;
            if (!check_save_version(file, major, minor, &reason))
                return;
            if (kind == TAGTYPE_GHOST)
            {
                // A bones file is refused, never fatal.
                tag_reader th(file);
                if (static_cast<uint16_t>(unmarshall_short(th)) != GHOST_FILE_MARKER)
                    return;
                for (int i = 0; i < 3; ++i)
                    unmarshall_long(th);
                read_tags(file, kind, minor, &reason);
            }
            else if (read_tag_file(file, path, kind, minor) && kind != TAGTYPE_PLAYER_NAME)
                fuzz::use_accepted_state();
        });
    fclose(file);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string path = fuzz::write_scratch_file("fuzz.sav", data, size);
    reset_level();
    read_as(path, TAGTYPE_PLAYER);
    reset_level();
    read_as(path, TAGTYPE_LEVEL);
    read_as(path, TAGTYPE_GHOST);
    read_as(path, TAGTYPE_PLAYER_NAME);
    reset_level();
    return 0;
}
