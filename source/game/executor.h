// The command executor: every command the main loop reads reaches its
// handler here.
#pragma once

#include "game/command.h"

// Runs one command; the handler decides whether the turn is over.
// Interim: only the commands of the main loop itself, waiting, searching,
// a plain step onto an open cell (which asks for the automatic pick-up),
// picking up, inspecting the floor and dropping are handled; every other
// command is "Unknown command.".
void execute_command(command_type cmd);
