// Writes the species aptitude table of the help page from the game's own
// aptitude table: `yorel_aptitudes > docs/aptitudes.txt` after changing a
// row (the help tests fail until the committed file agrees). The program is
// wired first, as every program that runs game code is.
#include <cstdio>

#include "game/program_setup.h"
#include "help/aptitude_table.h"

int main()
{
    wire_program();
    const std::string text = aptitude_table_text();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
