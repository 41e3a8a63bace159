#include "game/interface_answers.h"

#include "actions/interrupts.h"
#include "actions/message_effects.h"
#include "actions/target_choice.h"
#include "config/macro.h"
#include "dungeon_rules/mapmark_lua.h"
#include "foundation/version.h"
#include "frontend/libgui.h"
#include "frontend/tileflavour.h"
#include "frontend/tilesdl.h"
#include "game/executor.h"
#include "game/startup.h"
#include "help/help_screens.h"
#include "help/tutorial.h"
#include "menus/chardump.h"
#include "menus/invent.h"
#include "menus/magic_menus.h"
#include "menus/shop_screen.h"
#include "menus/yes_no_questions.h"
#include "chronicle/notes.h"
#include "scripting/lua_yorel.h"
#include "view/directn.h"
#include "view/view.h"
#include "wizard/arena.h"
#include "wizard/crash.h"
#include "wizard/wizard.h"

REVISION("$Rev: 10818 $");

// One answer object per interface, for the whole run; an answer class has a
// trivial destructor (foundation/installed_interface.h), so it outlives
// every call of the way out.
template <typename Answer, typename Interface>
static void install_answer(installed_interface<Interface>& slot)
{
    static Answer answer;
    slot.install(&answer);
}

void install_interface_answers()
{
    // The console and the window first: a failure while filling the rest
    // is reported through them.
    install_answer<region_text_console>(text_console);
    install_answer<window_display_effects>(display_effects);
    install_answer<frontend_level_look>(level_look);
    install_answer<view_display_refresh>(display_refresh);
    install_answer<crash_file_report>(fatal_error_report);
    install_answer<game_message_sinks>(message_sinks);
    install_answer<key_buffer_replay>(key_replay);
    install_answer<game_program_end>(program_end);
    // What the records and the rules ask of the rules, the presentation and
    // the application above them.
    install_answer<tutorial_hints>(hint_events);
    install_answer<notes_journal>(journal);
    install_answer<queue_activity_interrupts>(activity_interrupts);
    install_answer<arena_answers>(arena_events);
    install_answer<wizard_target_commands>(target_wizard_commands);
    install_answer<game_lua_modules>(lua_module_openers);
    install_answer<dungeon_lua_marker_maker>(lua_marker_maker);
    install_answer<menu_item_choice>(item_choice);
    install_answer<magic_menus>(magic_choice);
    install_answer<view_target_prompt>(target_prompt);
    install_answer<keyboard_questions>(yes_no_prompt);
    install_answer<help_info_pages>(info_pages);
    install_answer<executor_commands>(command_execution);
    install_answer<shop_screen_visit>(shop_visit);
    install_answer<chardump_game_end_reports>(game_end_reports);
}
