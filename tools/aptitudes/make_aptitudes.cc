// Writes the species aptitude table of the help page from the game's own
// aptitude table: `yorel_aptitudes > docs/aptitudes.txt` after changing a
// row (the help tests fail until the committed file agrees).
#include <cstdio>

#include "help/aptitude_table.h"

int main()
{
    const std::string text = aptitude_table_text();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
