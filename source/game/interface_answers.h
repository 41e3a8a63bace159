// The upper layers' answer to every interface through which a lower layer
// asks an upper one (foundation/installed_interface.h), each installed once
// for the whole run: the text console, the display effects and redraw
// requests, the level's look, the failure report, the message sinks, the key
// replay and the way out; the tutorial's hints, the journal, the activity
// interrupts, the arena's events, the wizard's checks and target commands,
// the Lua modules and markers, the monster events; the item, spell, target
// and yes/no prompts, the help pages, the command executor, the shop visit
// and the game-end reports (HACKING.md lists each with its header and its
// answering class). wire_program (game/program_setup.h) calls it first
// thing in every program that runs game code.
#pragma once

void install_interface_answers();
