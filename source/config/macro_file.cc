#include "config/macro_file.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "config/command.h"
#include "config/command_line.h"
#include "config/init_file.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/safe_file.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10388 $");

static const char MACRO_FILE_NAME[] = "macro.txt";

std::string macro_file_path()
{
    std::string dir = options.macro_dir;
    if (dir.empty())
        dir = system_environment.yorel_dir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + MACRO_FILE_NAME;
}

// ---------------------------------------------------------------------------
// Reading

static bool starts_with(const std::string& line, const char* prefix)
{
    return line.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

void read_macro_file(const std::string& path)
{
    // Regular files only, opened without blocking (a FIFO would hold up
    // start-up), and lines bounded as in the init file.
    FILE* file = open_option_file(path);
    if (!file)
        return;

    key_sequence trigger;
    macro_map* target = &macros;
    FileLineInput in(file);
    while (!in.eof())
    {
        std::string line = in.getline();
        if (in.line_was_skipped())
            continue;
        trim_string(line);
        if (starts_with(line, "#"))
            continue;
        if (starts_with(line, "K:"))
        {
            trigger = parse_key_sequence(line.substr(2));
            target = &keymaps[KMC_DEFAULT];
        }
        else if (line.size() > 2 && line[0] == 'K' && line[2] == ':')
        {
            // A context that is no digit from 0 to 4 leaves the trigger and
            // the target as they were.
            const int context = line[1] - '0';
            if (context < KMC_DEFAULT || context >= KMC_CONTEXT_COUNT)
                continue;
            trigger = parse_key_sequence(line.substr(3));
            target = &keymaps[context];
        }
        else if (starts_with(line, "M:"))
        {
            trigger = parse_key_sequence(line.substr(2));
            target = &macros;
        }
        else if (starts_with(line, "A:"))
            // The trigger stays, so a further action line replaces this one.
            store_macro_entry(*target, trigger, parse_key_sequence(line.substr(2)));
    }
    fclose(file);
}

void load_macro_files()
{
    for (const std::string& path : options.additional_macro_file)
        read_macro_file(path);
    read_macro_file(macro_file_path());
}

// ---------------------------------------------------------------------------
// Writing

void write_macro_map(std::ostream& out, const macro_map& map, const std::string& prefix)
{
    for (const auto& entry : map)
    {
        if (entry.second.empty())
            continue;
        out << prefix << key_sequence_to_text(entry.first) << "\n"
            << "A:" << key_sequence_to_text(entry.second) << "\n"
            << "\n";
    }
}

// The whole file as the writer lays it out.
static std::string macro_file_text()
{
    std::ostringstream out;
    out << "# WARNING: This file is entirely auto-generated.\n"
        << "\n"
        << "# Key Mappings:\n";
    for (int context = KMC_DEFAULT; context < KMC_CONTEXT_COUNT; ++context)
    {
        const std::string prefix =
            context == KMC_DEFAULT ? std::string("K:") : "K" + std::to_string(context) + ":";
        write_macro_map(out, keymaps[context], prefix);
    }
    out << "# Command Macros:\n";
    write_macro_map(out, macros, "M:");
    return out.str();
}

void write_macro_file()
{
    const std::string path = macro_file_path();
    const std::string text = macro_file_text();

    // The new file takes the old one's place only when it is whole, so a
    // failed write never loses the player's definitions on disk.
    // The macro directory may not exist yet in a fresh installation.
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!dir.empty())
        std::filesystem::create_directories(dir, ignored);

    if (!write_file_safely(path, text))
        mpr_literal("Couldn't open " + path + " for writing!", MSGCH_ERROR);
}
