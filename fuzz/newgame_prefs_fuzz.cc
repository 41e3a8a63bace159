// The new-game preferences file read from the save directory, as start-up
// reads it; then written from what was read and read again, which must give
// the same choices back (every word the writer uses reads back to its
// value).
#include <cstdio>
#include <cstdlib>

#include "config/files.h"
#include "config/options.h"
#include "foundation/state.h"
#include "fuzz_support.h"
#include "game/newgame_prefs.h"

namespace
{
struct last_choices
{
    char species, job;
    int weapon, book, wand, chaos_knight, death_knight, priest;
    bool random_pick;

    static last_choices of_options()
    {
        return {options.last_species,      options.last_job,    options.last_weapon,
                options.last_book,         options.last_wand,   options.last_chaos_knight,
                options.last_death_knight, options.last_priest, options.last_random_pick};
    }
    bool operator==(const last_choices& o) const
    {
        return species == o.species && job == o.job && weapon == o.weapon && book == o.book
               && wand == o.wand && chaos_knight == o.chaos_knight && death_knight == o.death_knight
               && priest == o.priest && random_pick == o.random_pick;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    set_default_options(options);
    options.show_more_prompt = false;
    options.save_dir = fuzz::scratch_dir();
    fuzz::write_scratch_file("startns.prf", data, size);

    fuzz::run_reader(read_newgame_options);
    const last_choices read = last_choices::of_options();

    fuzz::run_reader(write_newgame_options);
    set_default_options(options);
    options.save_dir = fuzz::scratch_dir();
    fuzz::run_reader(read_newgame_options);
    if (!(last_choices::of_options() == read))
    {
        fprintf(stderr, "the preferences file did not read back as it was written\n");
        abort();
    }
    yorel_state.startup_errors.clear();
    return 0;
}
