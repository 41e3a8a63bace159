#include "game/hook_tables.h"

#include "actions/interrupts.h"
#include "actions/message_effects.h"
#include "config/macro.h"
#include "foundation/version.h"
#include "frontend/libgui.h"
#include "frontend/tileflavour.h"
#include "frontend/tilesdl.h"
#include "game/executor.h"
#include "game/startup.h"
#include "help/help_screens.h"
#include "help/tutorial.h"
#include "item_rules/item_use.h"
#include "menus/chardump.h"
#include "menus/invent.h"
#include "menus/magic_menus.h"
#include "menus/yes_no_questions.h"
#include "monster_rules/ench_effects.h"
#include "records/notes.h"
#include "scripting/lua_yorel.h"
#include "view/directn.h"
#include "view/view.h"
#include "wizard/arena.h"
#include "wizard/crash.h"
#include "wizard/debug_checks.h"
#include "wizard/wizard.h"

REVISION("$Rev: 10818 $");

void fill_hook_tables()
{
    // The console and the window first: a failure while filling the rest
    // is reported through them.
    fill_text_console();
    fill_display_effects();
    fill_level_look();
    fill_display_refresh();
    fill_fatal_error_report();
    fill_message_sinks();
    fill_key_replay();
    fill_program_end();
    // What the records and the rules ask of the rules, the presentation and
    // the application above them.
    install_tutorial_hint_events();
    install_journal();
    install_activity_interrupts();
    install_arena_events();
    install_consistency_check();
    install_target_wizard_commands();
    install_lua_module_openers();
    install_monster_events();
    fill_item_choice();
    fill_magic_choice();
    fill_target_prompt();
    fill_yes_no_prompt();
    fill_info_pages();
    fill_command_execution();
    fill_game_end_reports();
}
