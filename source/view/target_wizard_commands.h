// The wizard's commands on the targeted cell: the targeting loop's wizard
// keys in wizard mode (a monster's attitude stepped round, a blessing, a
// shout, an item handed over, made summoned, polymorphed, moved, its path
// tested, a miscast, its state printed). Wizard mode lies above the view and
// answers (wizard/wizard.h); start-up installs it (see
// foundation/installed_interface.h) in every program that plays the game.
#pragma once

#include "foundation/installed_interface.h"

struct coord_def;

class target_wizard_commands_interface
{
public:
    // Carries out the wizard command (a command number) on the cell; true
    // when the targeting ends with it. Asked only in wizard mode.
    virtual bool carry_out(int command, const coord_def& target) = 0;

protected:
    ~target_wizard_commands_interface() = default;
};

inline installed_interface<target_wizard_commands_interface>
    target_wizard_commands("target_wizard_commands");
