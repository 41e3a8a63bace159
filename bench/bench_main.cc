// The benchmarks' main: the game's tables are set up as start-up sets them
// up before the first window or file is touched (the console's and the
// display effects' tables, the redraw requests, the branch order, the
// tutorial's hint events, the journal and the arena's events, the key maps,
// the item and target prompts, the species and item-property indexes, the
// name caches, the display tables and the message streams), so every
// benchmark measures the game as it runs, not a half-initialised copy of it.
#include <benchmark/benchmark.h>

#include "actions/interrupts.h"
#include "actions/message_effects.h"
#include "combat/ouch.h"
#include "config/command.h"
#include "config/macro.h"
#include "config/options.h"
#include "files/item_tags.h"
#include "foundation/message_stream.h"
#include "frontend/libgui.h"
#include "frontend/tileflavour.h"
#include "frontend/tilesdl.h"
#include "game/executor.h"
#include "game/hook_tables.h"
#include "game/startup.h"
#include "help/help_screens.h"
#include "help/tutorial.h"
#include "item_rules/itemname_cache_fill.h"
#include "items/itemname_cache.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "magic/spl-book-random.h"
#include "magic/spl-util.h"
#include "menus/chardump.h"
#include "menus/invent.h"
#include "menus/magic_menus.h"
#include "menus/yes_no_questions.h"
#include "monster_rules/ench_effects.h"
#include "monsters/species.h"
#include "records/notes.h"
#include "religion/religion.h"
#include "scripting/lua_yorel.h"
#include "view/directn.h"
#include "view/feature_display.h"
#include "view/view.h"
#include "wizard/arena.h"
#include "wizard/crash.h"
#include "wizard/debug_checks.h"
#include "wizard/wizard.h"
#include "wizard/wizard_items.h"
#include "world/branch.h"

static void set_up_game_tables()
{
    fill_hook_tables();
    check_branch_table_order();
    init_keymap_tables();
    init_monster_table();
    build_item_prop_index();
    init_item_name_cache();
    clear_item_type_ids();
    init_char_table(options.char_set);
    init_feature_table();
    init_monster_glyphs();
    init_spell_table();
    init_monster_name_cache();
    init_message_streams();
    clear_level_arrays();
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    set_up_game_tables();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
