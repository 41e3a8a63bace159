// A reader that opens its path the plain way, for the check to name.
#include <fstream>
#include <string>

std::string first_line(const std::string& path)
{
    std::ifstream in(path); // a FIFO here would hang the game: plain open
    std::string line;
    std::getline(in, line);
    return line;
}
