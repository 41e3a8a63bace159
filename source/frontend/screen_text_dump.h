// The text the window shows, written to a file for the whole-game tests:
// with the environment variable YOREL_SCREEN_TEXT naming a file, every wait
// for a key first writes there what the shown layer's text regions and menu
// hold. The player never sees it; without the variable nothing is written.
#pragma once

#include <string>

class VezazFramework;

// The shown layer's text, region by region: a line "== name ==" ("crt",
// "menu", "messages", "status"), then the region's rows with their trailing
// blanks cut and its blank rows at the end left out. A menu gives its valid
// lines in order, then its more prompt.
std::string screen_text(const VezazFramework& frame);

// Writes screen_text to the file YOREL_SCREEN_TEXT names (through a fresh
// temporary, so a reader never sees half of it); nothing when the variable
// is unset or empty.
void dump_screen_text(const VezazFramework& frame);
