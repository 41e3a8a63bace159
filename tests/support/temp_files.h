// Temporary stdio files and directories for the tests of file readers and
// writers.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A fresh directory under /tmp, removed with everything in it when the
// holder goes; `path` ends in '/'.
struct temp_directory
{
    std::string path;

    explicit temp_directory(const char* prefix = "yorel")
    {
        std::string tmpl = std::string("/tmp/") + prefix + "-XXXXXX";
        path = std::string(mkdtemp(tmpl.data())) + "/";
    }
    ~temp_directory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    temp_directory(const temp_directory&) = delete;
    temp_directory& operator=(const temp_directory&) = delete;
};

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

// The whole text of a file; empty when it cannot be read.
inline std::string file_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
