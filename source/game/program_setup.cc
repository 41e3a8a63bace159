/*
 * Groups the start-up calls into steps that can be run one by one or, through set_up_game_tables,
 * as a whole. The order matters both within a step and between steps, since later tables are built
 * from earlier ones and from `options`.
 */
#include "game/program_setup.h"

#include <cstdlib>

#include "config/command.h"
#include "config/options.h"
#include "files/tag_file.h"
#include "foundation/debug.h"
#include "foundation/message_stream.h"
#include "foundation/version.h"
#include "game/interface_answers.h"
#include "game/startup.h"
#include "item_rules/itemname_cache_fill.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/spell_table.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_list.h"
#include "magic/spl-book.h"
#include "monsters/mon_statics.h"
#include "monsters/species.h"
#include "textdb/database.h"
#include "world/branch.h"
#include "world/feature_glyphs.h"
#include "world/feature_table.h"
#include "world/terrain.h"

REVISION("$Rev: 10818 $");

void wire_program()
{
    report_uncaught_exceptions();
    install_interface_answers();
    register_tag_bodies();
}

void set_up_fixed_tables()
{
    init_monstuff_statics();
    // Each call registers the release again, so this step belongs once in a program's run.
    std::atexit(release_monstuff_statics);
    check_branch_table_order();
    init_keymap_tables();
}

void build_lookup_tables()
{
    init_monster_table();
    build_item_prop_index();
    init_item_name_cache();
}

void set_up_display_tables()
{
    // Takes the character set from `options` at the time of the call, so a later change of that
    // option shows only after this step runs again.
    init_char_table(options.char_set);
    init_feature_table();
    init_monster_glyphs();
}

void set_up_option_tables()
{
    clear_item_type_ids();
    set_up_display_tables();
    init_spell_table();
    init_monster_name_cache();
    init_item_name_cache();
    init_message_streams();
    clear_level_arrays();
}

void load_level_maps()
{
    init_dungeon_lua();
    read_map_files();
}

void load_game_data()
{
    load_level_maps();
    open_text_databases();
    init_feature_name_cache();
    build_spell_name_map();
    check_book_spells();
}

void set_up_game_tables()
{
    // Wiring goes first, so that the table builders already find their interfaces answered.
    wire_program();
    set_up_fixed_tables();
    build_lookup_tables();
    set_up_option_tables();
}
