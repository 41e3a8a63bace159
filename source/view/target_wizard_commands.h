// The wizard's commands on the targeted cell: the targeting loop's wizard
// keys in wizard mode (a monster's attitude stepped round, a blessing, a
// shout, an item handed over, made summoned, polymorphed, moved, its path
// tested, a miscast, its state printed). Wizard mode lies above the view and
// fills the table at start-up (install_target_wizard_commands in
// wizard/wizard.h) in every program that plays the game: the game, the test
// mains, the benchmarks and the fuzz targets' shared set-up.
#pragma once

struct coord_def;

struct target_wizard_command_table
{
    // Carries out the wizard command (a command number) on the cell; true
    // when the targeting ends with it. Asked only in wizard mode, so an
    // empty entry is then an internal error.
    bool (*carry_out)(int command, const coord_def& target) = nullptr;
};

inline target_wizard_command_table target_wizard_commands;
