// What a wizard types at the prompts of the player and dungeon commands
// (the item and monster editors have targets of their own): the first byte
// chooses the command, the rest are the keys typed, followed by Escapes for
// whatever else is asked. The player stands in a small lit room; what a
// command accepted is then used as the game would: the level's invariants
// checked, everything on it named and a few turns played.
#include <algorithm>
#include <string>

#include "foundation/command_type.h"
#include "foundation/state.h"
#include "fuzz_support.h"
#include "player/player.h"
#include "wizard/wizard_dungeon.h"
#include "wizard/wizard_player.h"
#include "world/env.h"
#include "world/los.h"

namespace
{
void (*const commands[])() = {
    wizard_practise_skill,
    wizard_change_experience_level,
    wizard_set_str_int_dex,
    wizard_card_effect,
    wizard_choose_god,
    wizard_choose_hunger,
    wizard_all_skills_to_level,
    wizard_skill_to_level,
    wizard_switch_species,
    wizard_duration_editor,
    wizard_cast_by_name,
    wizard_cast_by_number,
    wizard_create_feature_by_number,
    wizard_create_feature_by_name,
    wizard_create_trap,
    wizard_create_shop,
};
constexpr size_t COMMAND_COUNT = sizeof commands / sizeof commands[0];
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    if (size < 1)
        return 0;
    const std::string keys(reinterpret_cast<const char*>(data) + 1,
                           std::min<size_t>(size - 1, 300));
    void (*const command)() = commands[data[0] % COMMAND_COUNT];
    fuzz::run_reader(
        [&]
        {
            reset_player();
            you.move_to_pos(fuzz::open_room_at_centre(3));
            update_player_los();
            // Wizard commands run as the command loop runs them: the
            // wizard key is the command in hand (a cast by name or number
            // may then cast the spells kept for testing).
            yorel_state.prev_cmd = CMD_WIZARD;
            fuzz::type_keys(keys);
            command();
            // The turns played after it may ask too (a "--more--" for a
            // monster's deed, say): the Escapes answer them as they answered
            // the command, and the run ends where nothing would.
            fuzz::use_accepted_state(2);
            fuzz::stop_typing();
        });
    fuzz::stop_typing();
    yorel_state.prev_cmd = CMD_NO_CMD;
    reset_level();
    reset_player();
    return 0;
}
