// Writes the build's revision table: every module of the game with the
// revision its REVISION("$Rev: N $") mark gives, in the order the list names
// them, and the highest of those revisions (foundation/revision_table.h).
// The build runs it over the game's own source list, so a file added to the
// library is in the table at the next build, and nothing registers itself
// while the program starts.
//
// usage: make_revision_table SOURCE_DIR LIST_FILE OUTPUT
//
// LIST_FILE names one source file a line, absolute or relative to
// SOURCE_DIR; a module is named by its path below SOURCE_DIR. OUTPUT "-"
// writes the table to the standard output. Every file listed holds exactly
// one mark, at the start of a line; a file without one, with two, or with a
// text not beginning "$Rev:" stops the build naming the file and line (the
// number after it is read as far as it goes: "$Rev: $" is revision 0).
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct module_mark
{
    std::string module;
    int revision;
};

// The number of a "$Rev: N $" text: it starts after "$Rev:", leading
// blanks skipped, and ends at the first non-digit; a text without digits,
// or one out of an int's range, reads as 0.
int revision_number(const std::string& text)
{
    if (text.size() <= 5)
        return 0;
    const long rev = std::strtol(text.c_str() + 5, nullptr, 10);
    return rev > 0 && rev <= INT_MAX ? static_cast<int>(rev) : 0;
}

[[noreturn]] void fail(const std::string& where, const std::string& what)
{
    std::cerr << where << ": " << what << "\n";
    std::exit(1);
}

// The offset of the first character at or after `from` that is no blank, or
// the line's length.
size_t skip_blanks(const std::string& line, size_t from)
{
    while (from < line.size() && (line[from] == ' ' || line[from] == '\t' || line[from] == '\r'))
        ++from;
    return from;
}

// The text of a mark line, `REVISION("...");` with blanks allowed around its
// parts, or false when the line is no mark. A line that starts as a mark
// but is not one fails.
bool mark_text(const std::string& line, const std::string& where, std::string& text)
{
    const std::string head = "REVISION(";
    size_t at = skip_blanks(line, 0);
    if (line.compare(at, head.size(), head) != 0)
        return false;
    at = skip_blanks(line, at + head.size());
    const size_t end =
        at < line.size() && line[at] == '"' ? line.find('"', at + 1) : std::string::npos;
    if (end == std::string::npos)
        fail(where, "a revision mark holds one string: REVISION(\"$Rev: N $\");");
    text = line.substr(at + 1, end - at - 1);
    const size_t close = skip_blanks(line, end + 1);
    const size_t semicolon = skip_blanks(line, close + 1);
    if (close >= line.size() || line[close] != ')' || semicolon >= line.size()
        || line[semicolon] != ';' || skip_blanks(line, semicolon + 1) != line.size())
        fail(where, "a revision mark ends with \")\" and \";\", and nothing after them");
    if (text.compare(0, 5, "$Rev:") != 0)
        fail(where, "a revision mark's text reads \"$Rev: N $\", not \"" + text + "\"");
    return true;
}

module_mark read_mark(const fs::path& file, const std::string& module)
{
    std::ifstream in(file);
    if (!in)
        fail(file.string(), "cannot be read");
    std::string line;
    int number = 0;
    int found_at = 0;
    module_mark mark{module, 0};
    while (std::getline(in, line))
    {
        ++number;
        std::string text;
        if (!mark_text(line, file.string() + ":" + std::to_string(number), text))
            continue;
        if (found_at)
            fail(file.string() + ":" + std::to_string(number),
                 "a second revision mark (the first is on line " + std::to_string(found_at) + ")");
        found_at = number;
        mark.revision = revision_number(text);
    }
    if (!found_at)
        fail(file.string(), "no revision mark: every module of the game has one "
                            "REVISION(\"$Rev: N $\"); line (foundation/version.h)");
    return mark;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string table_text(const std::vector<module_mark>& marks)
{
    int highest = 0;
    std::ostringstream out;
    out << "// Written by tools/revisions/make_revision_table from the REVISION marks of\n"
           "// the game's sources, in the order of the build's source list. Do not edit.\n"
           "#include \"foundation/revision_table.h\"\n\n"
           "const revision_mark revision_marks[] = {\n";
    for (const module_mark& m : marks)
    {
        out << "    {" << quoted(m.module) << ", " << m.revision << "},\n";
        if (m.revision > highest)
            highest = m.revision;
    }
    out << "};\n\n"
        << "const int revision_mark_count = " << marks.size() << ";\n"
        << "const int highest_revision_mark = " << highest << ";\n";
    return out.str();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: make_revision_table SOURCE_DIR LIST_FILE OUTPUT\n";
        return 2;
    }
    const fs::path source_dir = fs::absolute(argv[1]).lexically_normal();
    std::ifstream list(argv[2]);
    if (!list)
        fail(argv[2], "cannot be read");

    std::vector<module_mark> marks;
    std::string line;
    while (std::getline(list, line))
    {
        if (line.empty())
            continue;
        fs::path file = line;
        if (file.is_relative())
            file = source_dir / file;
        file = file.lexically_normal();
        const std::string module = file.lexically_relative(source_dir).generic_string();
        if (module.empty() || module.compare(0, 2, "..") == 0)
            fail(line, "stands outside " + source_dir.string());
        for (const module_mark& m : marks)
            if (m.module == module)
                fail(line, "is listed twice");
        marks.push_back(read_mark(file, module));
    }
    if (marks.empty())
        fail(argv[2], "names no source file");

    const std::string text = table_text(marks);
    if (std::string(argv[3]) == "-")
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out)
        fail(argv[3], "cannot be written");
    return 0;
}
