#include "records/chardump.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "config/options.h"
#include "files/files.h"
#include "player/player.h"

#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "player/food.h"
#include "player/player.h"

REVISION("$Rev: 10533 $");

bool write_character_dump(const std::string& name, bool full_dump, const char* screenshot)
{
    // Interim: see the header.
    note_interim_call("write_character_dump(" + name + "," + std::to_string(full_dump) + ","
                      + (screenshot ? "text" : "null") + ")");
    if (!full_dump)
        return false;
    // The name keeps to the file-name allowlist whatever the caller passed.
    const std::string path = options.morgue_dir + filename_safe_name(name) + ".txt";
    FILE* f = fopen(path.c_str(), "w");
    if (!f)
        return false;
    const bool ok = fprintf(f, "%s\n", you.your_name) >= 0;
    return fclose(f) == 0 && ok;
}

std::string hunger_level_name()
{
    static const char* const living[] = {"starving",  "near starving",     "very hungry",
                                         "hungry",    "not hungry",        "full",
                                         "very full", "completely stuffed"};
    static const char* const vampire[] = {"bloodless", "near bloodless", "very thirsty",
                                          "thirsty",   "not thirsty",    "full",
                                          "very full", "almost alive"};
    static_assert(std::size(living) == HUNGER_ENGORGED + 1, "one word per hunger state");
    static_assert(std::size(vampire) == std::size(living), "one word per hunger state");
    const int state = std::min<int>(you.hunger_state, HUNGER_ENGORGED);
    return you.species == SP_VAMPIRE ? vampire[state] : living[state];
}
