#include "world/level_look.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/version.h"

REVISION("$Rev: 10804 $");

// A level set up without its tiles, or a level file saved without its
// figures, would only hide that a program skipped its start-up.
[[noreturn]] static void unfilled(const char* name)
{
    fprintf(stderr, "level look: %s called before the front end filled the table\n", name);
    fflush(stderr);
    abort();
}

level_look_table unfilled_level_look()
{
    level_look_table table;
    table.level_entered = [](bool) { unfilled("level_entered"); };
    table.tiles_missing = [] { unfilled("tiles_missing"); };
    table.bolt_tile = [](int) -> int { unfilled("bolt_tile"); };
    table.feature_tile = [](int, int, int) -> int { unfilled("feature_tile"); };
    table.missile_tile = [](const item_record&, int, int) -> int { unfilled("missile_tile"); };
    table.show_detected_monster = [](int, int, int) { unfilled("show_detected_monster"); };
    table.player_look_changed = [] { unfilled("player_look_changed"); };
    table.set_remembered_word = [](uint32_t&, uint32_t) { unfilled("set_remembered_word"); };
    table.forget_figures = [] { unfilled("forget_figures"); };
    table.save_figures = [](tag_writer&) { unfilled("save_figures"); };
    table.load_figures = [](tag_reader&) { unfilled("load_figures"); };
    return table;
}

level_look_table level_look = unfilled_level_look();
