// Wizard mode: the dispatcher that turns a key into a wizard command, the
// help page that lists the keys, and the two prompt routines every wizard
// command reads its answers with. The command executor's wizard command
// calls the dispatcher. The actions on a monster that the targeting loop
// calls are in wizard/wizard_target_actions.h.
#pragma once

#include <string>
#include <vector>

#include "foundation/format.h"
#include "view/target_wizard_commands.h"

// Runs the wizard command of the key; none of them takes game time. A key
// without a command says so unless `silent_fail` is set.
void wizard_command_dispatch(int key, bool silent_fail);

// Shows the page of wizard keys; the key that closed it. With `redraw` the
// whole screen is drawn again afterwards.
int show_wizard_help(bool redraw);
// The lines of that page: the keys in two columns.
std::vector<formatted_text> wizard_help_lines();

// Reads a skill name: the first skill whose name begins with the text,
// else the last one that contains it; -1 for none or an empty line.
int wizard_prompt_skill(const std::string& prompt);
// Reads a base-10 number (its leading part), kept within the int range. An
// empty line gives -1 with `minus_one_on_bad`, 0 without; with the flag a
// negative number or a text without one also gives -1, without it a text
// without a number gives 0.
int wizard_prompt_int(const std::string& prompt, bool minus_one_on_bad);
// The reading of wizard_prompt_int's line, for the commands that read their
// lines themselves.
int wizard_parse_int(const std::string& text, bool minus_one_on_bad);

struct monsters;
struct coord_def;

// Prints the path the monster would take to a cell picked on the level
// map, and its way-points.
void wizard_path_test(int monster_index);

// The targeting's wizard keys (view/target_wizard_commands.h), carried out
// by the actions above; start-up installs it.
class wizard_target_commands : public target_wizard_commands_interface
{
public:
    bool carry_out(int command, const coord_def& target) override;
};

// The index that makes debug_monster_info ask for a cell first.
constexpr int ASK_FOR_MONSTER = 1000;
// Prints the monster's state in a few lines on the diagnostic channel.
void debug_monster_info(int monster_index);
