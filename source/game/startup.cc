/*
 * Resets the global game state before play, settles options that depend on the init file or the
 * console, and then greets the character and starts its journal. The functions do not call one
 * another in sequence; they share `you`, `env` and `options`, and the caller supplies the order.
 * The greetings and notes read the name, species, job and points from `you`, so they need a
 * finished character. Where a new and a restored character differ, the caller says which it is
 * through a flag.
 */
#include "game/startup.h"

#include <cstring>

#include "combat/zap.h"
#include "config/command_line.h"
#include "config/console_input.h"
#include "config/init_file.h"
#include "config/macro.h"
#include "config/options.h"
#include "files/enter_level.h"
#include "files/savefile.h"
#include "foundation/defines.h"
#include "foundation/display_effects.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "frontend/console_streams.h"
#include "help/tutorial.h"
#include "help/tutorial_start_end.h"
#include "items/identify.h"
#include "items/items.h"
#include "player/player.h"
#include "player/player_words.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "textdb/database.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

REVISION("$Rev: 10492 $");

// The Wanderer's job number and the skills a daze is judged by.
static const int JOB_WANDERER_NUMBER = 27;
static const int DAZE_SKILLS = 40;

void clear_item_type_ids() { get_typeid_array().init(static_cast<item_type_id_state>(0)); }

void clear_level_arrays()
{
    for (int i = 0; i < MAX_ITEMS; ++i)
        reset_item_record(mitm[i], false);
    // Messages are built in strings here: there is no shared message
    // buffer to empty.
    for (int i = 0; i < MAX_MONSTERS; ++i)
        reset_monster(menv[i]);
    // The grids hold indexes into the item and monster tables reset above. Filling them with the
    // "none" values keeps a map cell from referring to a blank record.
    igrd.init(NON_ITEM);
    mgrd.init(NON_MONSTER);
    env.remembered_map.init(remembered_cell());
    you.uniques_placed.init(false);
    you.fixed_artefact_states.init(0);
}

void reread_init_file_keeping_name()
{
    // Reading the init file may overwrite the name in `you`, so the bytes are set aside first and
    // put back once the options and save directories have been dealt with.
    char saved_name[PLAYER_NAME_SIZE];
    memcpy(saved_name, you.your_name, sizeof(saved_name));
    load_init_file(true);
    check_save_dirs(options);
    memcpy(you.your_name, saved_name, sizeof(saved_name));
    // The copy is of raw bytes, so the last one is forced to zero to make sure that the name ends
    // inside its array.
    you.your_name[PLAYER_NAME_SIZE - 1] = '\0';
}

// "Human" for the player's species at its level, as the welcome and the
// first note name it.
static std::string species_words()
{
    return species_display_name(you.species, you.experience_level, false);
}

std::string welcome_text(bool new_character)
{
    return std::string("Welcome") + (new_character ? "" : " back") + ", " + you.your_name + " the "
           + species_words() + " " + you.class_name + ".";
}

void greet_by_god(bool new_character)
{
    // Stays null for a character without a god, for a god without a case and for a restored
    // follower of Xom; nothing is then printed.
    const char* text = nullptr;
    switch (you.religion)
    {
    case GOD_ZIN:
        text = " says: Spread the light, my child.";
        break;
    case GOD_SHINING_ONE:
        text = " says: Lead the forces of light to victory!";
        break;
    case GOD_DOVEZIZEZAVIR:
        text = " says: Welcome...";
        break;
    case GOD_DEROVERIDED:
        text = " says: Carry the black torch! Rouse the idle dead!";
        break;
    case GOD_XOM:
        if (new_character)
            text = " says: A new plaything!";
        break;
    case GOD_VIRUVOR:
        text = " says: Let it end in hellfire!";
        break;
    case GOD_ZADAVIZ:
        text = " says: Welcome, disciple.";
        break;
    case GOD_MAKHLEB:
        // This line goes out through another call, so the function returns here instead of
        // reaching the shared message below.
        god_speaks(you.religion, "Blood and souls for Makhleb!");
        return;
    case GOD_ZOR_UZOD:
        text = " whispers: I know many secrets...";
        break;
    case GOD_VEZU:
        text = " says: Kill them all!";
        break;
    case GOD_ROVIRAV_EZIDI:
        text = " says: It's all in the cards!";
        break;
    case GOD_VEDIREDI:
        text = " says: Go forth and aid the weak!";
        break;
    case GOD_LUGONU:
        text = " says: Spread carnage and corruption!";
        break;
    case GOD_BEOGH:
        text = " says: Drown the unbelievers in a sea of blood!";
        break;
    default:
        break;
    }
    if (text)
        god_message(text, you.religion);
}

void wanderer_daze_message()
{
    // Does not look at whether the character is new, so that is left to the caller.
    if (static_cast<int>(you.job) != JOB_WANDERER_NUMBER)
        return;
    int skill_sum = 0;
    for (int sk = 0; sk < DAZE_SKILLS; ++sk)
        skill_sum += you.skills[sk];
    // The limit is on the total of the levels: two skills at 1 still bring the message, three do
    // not.
    if (skill_sum <= 2)
        mpr("You wake up in a daze, and can't recall much.");
}

void start_of_game_notes()
{
    record_journal_note(make_journal_note(NOTE_MESSAGE, 0, 0,
                                          std::string(you.your_name) + ", the " + species_words()
                                              + " " + you.class_name
                                              + ", began the quest for the Orb.",
                                          ""),
                        false);
    if (you.wizard)
        record_journal_note(
            make_journal_note(NOTE_MESSAGE, 0, 0, "You started the game in wizard mode.", ""),
            false);
    // Reads like "HP: 12/12 MP: 3/3", current value before maximum, and is filed under the
    // character's present experience level.
    const std::string points = "HP: " + std::to_string(you.hp) + "/" + std::to_string(you.hp_max)
                               + " MP: " + std::to_string(you.mp) + "/"
                               + std::to_string(you.mp_max);
    record_journal_note(make_journal_note(NOTE_XP_LEVEL, you.experience_level, 0, points, ""),
                        false);
}

void offer_tutorial_intro()
{
    options.tutorial.hint_shown_this_turn = true;
    mpr("Press any key to start the tutorial intro, or Escape to skip it.", MSGCH_TUTORIAL);
    // The prompt must be on the screen before the program stops to wait for a key, or the player
    // would face a wait with no explanation.
    flush_pending_message();
    if (cio_getch() != ESCAPE)
        tutorial_welcome();
}

// The stair a new or restored character arrives by, unless the game was
// saved while entering a level.
static const int ARRIVAL_STAIR = DNGN_STONE_STAIRS_DOWN_I;
// "No level" for the previous level kind of the first entry.
static const int NO_PREVIOUS_LEVEL_KIND = 5;

void enter_first_level(bool new_character)
{
    // The flag in the record counts only for a restored character; a new one uses the arrival
    // stair whatever it holds.
    const bool saved_entering = !new_character && you.entering_level;
    // A game saved in mid-entry repeats that entry with its own stair and the ordinary level-entry
    // mode. Both other cases use the fixed stair and differ only in the load mode.
    enter_level(saved_entering ? static_cast<int>(you.entry_stair) : ARRIVAL_STAIR,
                saved_entering  ? LOAD_ENTER_LEVEL
                : new_character ? LOAD_NEW_GAME
                                : LOAD_RESTORED_GAME,
                NO_PREVIOUS_LEVEL_KIND, NO_OLD_DEPTH, you.branch);
}

void io_init(run_state& state)
{
    state.io_inited = true;
    display_effects->lay_out_window();
    // Glyph set 3 is replaced by 0 in the options themselves, so code that reads them later sees
    // the fallback. The error is stored in the run state with the other start-up errors.
    if (options.char_set == 3 && !state.unicode_ok)
    {
        state.add_startup_error("Unicode glyphs are not available, falling back to ASCII.");
        options.char_set = 0;
    }
}

void game_program_end::release_caches()
{
    free_ray_set_buffers();
    destroy_zap_calculators();
}

// The leading :: picks the global function. Without it the name would mean this method, which
// would call itself without end.
void game_program_end::close_text_databases() { ::close_text_databases(); }

void game_program_end::tell_caller(const char* text) { tell_caller_error(text); }
