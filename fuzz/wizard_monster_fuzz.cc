// What a wizard types at the monster commands: a first byte "G" chooses the
// dismissal (its pattern, with or without "keepitem"), "R" the spawn
// command, "m" the creation by number, any other the creation by name (a
// level map's monster text or a partial name, and for a player ghost its
// species and job lines); the rest are the keys typed, followed by Escapes
// for whatever else is asked. A goblin and an orc stand beside the player
// first, and the level's monsters are listed at the end.
#include <string>

#include "files/ghost.h"
#include "fuzz_support.h"
#include "monster_rules/mon_names.h"
#include "monsters/species.h"
#include "player/player.h"
#include "wizard/wizard_monsters.h"
#include "world/env.h"
#include "world/los.h"

static void type_and_run(const std::string& keys, void (*command)())
{
    fuzz::type_keys(keys);
    command();
}

static void dismiss_by_pattern() { wizard_dismiss_monsters(false); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static bool names_ready = false;
    if (!names_ready)
    {
        names_ready = true;
        init_monster_name_cache();
    }
    if (size < 1)
        return 0;
    // The prompts read lines of at most a few hundred characters.
    const size_t typed = std::min<size_t>(size - 1, 400);
    const std::string keys(reinterpret_cast<const char*>(data) + 1, typed);
    fuzz::run_reader(
        [&]
        {
            you.move_to_pos(fuzz::open_room_at_centre(3));
            // Monsters are placed only where the player sees.
            update_player_los();
            type_and_run("goblin\r", wizard_create_monster_by_name);
            type_and_run("orc\r", wizard_create_monster_by_name);
            switch (data[0])
            {
            case 'G':
                type_and_run(keys, dismiss_by_pattern);
                break;
            case 'R':
                type_and_run(keys, wizard_spawn_monsters);
                break;
            case 'm':
                type_and_run(keys, wizard_create_monster_by_number);
                break;
            default:
                type_and_run(keys, wizard_create_monster_by_name);
                break;
            }
            wizard_list_monsters();
        });
    fuzz::stop_typing();
    reset_level();
    ghost_records.clear();
    return 0;
}
