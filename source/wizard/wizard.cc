#include "wizard/wizard.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "monsters/monsters.h"

REVISION("$Rev: 10535 $");

void wizard_command_dispatch(int key, bool silent_fail)
{
    // Interim: see the header.
    note_interim_call("wizard_command_dispatch(" + std::to_string(key) + ","
                      + std::to_string(silent_fail) + ")");
}

// Interim: see the header for these.
static void _note_monster_call(const char* name, int index)
{
    note_interim_call(std::string(name) + "(" + std::to_string(index) + ")");
}

void wizard_apply_monster_blessing(monsters& mon)
{
    _note_monster_call("wizard_apply_monster_blessing", mon.monster_index());
}
void wizard_make_monster_shout(monsters& mon)
{
    _note_monster_call("wizard_make_monster_shout", mon.monster_index());
}
void wizard_give_monster_item(monsters& mon)
{
    _note_monster_call("wizard_give_monster_item", mon.monster_index());
}
void wizard_make_monster_summoned(monsters& mon)
{
    _note_monster_call("wizard_make_monster_summoned", mon.monster_index());
}
void wizard_polymorph_monster(monsters& mon)
{
    _note_monster_call("wizard_polymorph_monster", mon.monster_index());
}
void wizard_miscast(int monster_index) { _note_monster_call("wizard_miscast", monster_index); }
void wizard_move_monster(const coord_def& cell)
{
    note_interim_call("wizard_move_monster(" + std::to_string(cell.x) + ","
                      + std::to_string(cell.y) + ")");
}
void wizard_path_test(int monster_index) { _note_monster_call("wizard_path_test", monster_index); }
void debug_monster_info(int monster_index)
{
    _note_monster_call("debug_monster_info", monster_index);
}
