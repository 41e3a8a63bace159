// The options record and the start-up environment.
#include "config/options.h"

#include "files/files.h"
#include "foundation/debug.h"

option_set options;
system_env system_environment;

option_set::option_set()
{
    for (int& setting : channel)
        setting = 15; // each channel's default colour
}

void push_mon_glyph(option_set& opts, const monster_display_entry& entry)
{
    opts.mon_glyph_override.push_back(entry);
}

// Interim: the init file's "evil" colour is not read yet, so its fix-up
// after the directories is still to come.
void check_save_dirs(option_set& opts)
{
    if (!make_directory_path("Save directory", opts.save_dir))
        end_program(EXIT_DATA_ERROR, false);
    if (!system_environment.morgue_dir.empty())
        opts.morgue_dir = system_environment.morgue_dir;
    if (!make_directory_path("Morgue directory", opts.morgue_dir))
        end_program(EXIT_DATA_ERROR, false);
}
