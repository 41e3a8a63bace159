// The shapes a plain open may take that no spelling-based search sees, each
// named on its line, and beside them what only looks like an open. A line
// the check must name ends with the words "plain open".
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>

#define READ_TEXT(path) fopen((path), "r")
#define OPENER std::fopen

std::FILE* global_name(const char* path) { return ::fopen(path, "r"); } // plain open

std::FILE* through_a_macro(const char* path) { return READ_TEXT(path); } // plain open

std::FILE* through_a_named_macro(const char* path) { return OPENER(path, "r"); } // plain open

bool through_a_file_buffer(const char* path)
{
    std::filebuf buffer;
    return buffer.open(path, std::ios::in) != nullptr; // plain open
}

bool a_stream_by_its_template(const std::string& path)
{
    std::basic_ifstream<char> in(path); // plain open
    return in.good();
}

void a_stream_opened_later(const std::string& path)
{
    std::ofstream out;
    out.open(path); // plain open
}

void a_stream_made_in_place(const std::string& path)
{
    std::ofstream(path, std::ios::binary) << "text"; // plain open
}

std::FILE* a_command(const char* command) { return popen(command, "r"); } // plain open

bool a_copy(const std::string& from, const std::string& to)
{
    return std::filesystem::copy_file(from, to); // plain open
}

using opener = std::FILE* (*)(const char*, const char*);
opener a_pointer() { return &fopen; } // plain open

std::FILE* a_call_split_over_lines(const char* path)
{
    return std::fopen // plain open
        (path, "r");
}

int a_flag_only_in_a_comment(const char* path)
{
    return open(path, O_RDONLY /* | O_NOFOLLOW | O_NONBLOCK */); // plain open
}

int flags_that_are_no_constant(const char* path, int extra)
{
    return open(path, O_NOFOLLOW | O_NONBLOCK | extra); // plain open
}

template <typename Path> std::FILE* a_template(const Path& path)
{
    return fopen(path.c_str(), "r"); // plain open
}

// What only looks like an open: the words in a comment, fopen("x", "r"), or
// in a text; a name of the game's own; a safe open whose flags run over
// lines or stand in a constant; a stream that opens nothing.
const char* words = "fopen(path, \"r\")";

namespace game
{
int fopen(int slot) { return slot; }
} // namespace game
int same_name_in_a_namespace() { return game::fopen(3); }

struct store
{
    bool open(const std::string&) { return true; }
};
bool a_method_named_open(store& s) { return s.open("x"); }

int safe_over_lines(const char* path)
{
    return open(path,
                O_RDONLY
                    | O_NOFOLLOW
                    | O_NONBLOCK
                    | O_CLOEXEC);
}

constexpr int SAFE_FLAGS = O_RDONLY | O_NOFOLLOW | O_NONBLOCK;
int safe_by_a_constant(const char* path) { return open(path, SAFE_FLAGS); }

bool a_stream_not_opened()
{
    std::ifstream unused;
    return unused.is_open();
}

std::FILE* a_descriptor(int fd) { return fdopen(fd, "r"); }

#define NEVER_USED(path) fopen((path), "r")
