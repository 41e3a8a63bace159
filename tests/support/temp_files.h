// Temporary stdio files for the tests of file readers and writers.
#pragma once

#include <cstdio>
#include <vector>

// A temporary file holding the bytes, positioned at its start.
inline FILE* file_with(const std::vector<unsigned char>& data)
{
    FILE* f = tmpfile();
    if (!data.empty())
        fwrite(data.data(), 1, data.size(), f);
    rewind(f);
    return f;
}

// Every byte of the file, from its start.
inline std::vector<unsigned char> file_bytes(FILE* f)
{
    rewind(f);
    std::vector<unsigned char> out;
    int c;
    while ((c = fgetc(f)) != EOF)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}
