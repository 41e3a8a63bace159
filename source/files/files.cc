#include "files/files.h"

#include <sys/stat.h>

#include "foundation/debug.h"
#include "tiledefs/tile_sheet_dir.h"

static bool file_exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string find_data_file(const std::string& name, bool fatal, bool test_name_first)
{
    if (test_name_first && file_exists(name))
        return name;

    // Interim: a fixed list of bases stands in for the command-line data
    // directory and the program directory; the empty base with the empty
    // prefix last, so an absolute or current-directory path is found too.
    const std::string bases[] = {YOREL_TILE_SHEET_DIR "/", YOREL_DATA_DIR "/",
                                 "/usr/share/fonts/truetype/ttf-bitstream-vera/", ""};
    const char* prefixes[] = {"dat/",    "dat/vezaz/",    "docs/",        "settings/", "../docs/",
                              "../dat/", "../dat/vezaz/", "../settings/", "../",       ""};
    for (const std::string& base : bases)
        for (const char* prefix : prefixes)
        {
            const std::string candidate = base + prefix + name;
            if (file_exists(candidate))
                return candidate;
        }

    if (fatal)
        end_program(EXIT_DATA_ERROR, false, "Cannot find data file '%s' anywhere, aborting\n",
                    name.c_str());
    return "";
}
