// A file the fixture's list allows one open: that open is not named.
#include <cstdio>

std::FILE* allowed(const char* path) { return std::fopen(path, "r"); }
