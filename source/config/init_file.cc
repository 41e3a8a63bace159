// Reading option files.
#include "config/init_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/command_line.h"
#include "config/option_line.h"
#include "config/option_variables.h"
#include "config/options.h"
#include "files/files.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

bool option_line_reader::next(std::string& line, bool& too_long)
{
    line.clear();
    too_long = false;
    if (!file)
        return false;
    bool any = false;
    char buffer[4096];
    while (fgets(buffer, sizeof(buffer), file))
    {
        any = true;
        const size_t length = strlen(buffer);
        const bool ended = length > 0 && buffer[length - 1] == '\n';
        const size_t text_length = ended ? length - 1 : length;
        // Past the bound the rest of the line is read and dropped, never kept.
        if (!too_long)
        {
            if (line.size() + text_length > MAX_OPTION_LINE)
            {
                too_long = true;
                line.clear();
                line.shrink_to_fit();
            }
            else
                line.append(buffer, text_length);
        }
        if (ended)
            break;
    }
    return any;
}

// Opens the file for reading only when it is a regular file: a device would
// feed the reader for ever and a pipe would block it. The file is opened
// without waiting, so a pipe that appears between the test and the opening
// still cannot block.
static FILE* open_regular_file(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(fd);
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "r");
    if (!file)
        close(fd);
    return file;
}

std::string canonical_option_path(const std::string& path)
{
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

void include_option_file(option_set& opts, const std::string& name, bool lookup, bool runscript)
{
    const std::string path = lookup ? opts.resolve_include_file(name, "") : name;
    if (path.empty())
        return;

    if (opts.include_depth >= MAX_INCLUDE_DEPTH)
    {
        opts.report_option_problem(
            make_stringf("Skipping include of \"%s\": includes nested more than %d deep.",
                         path.c_str(), MAX_INCLUDE_DEPTH));
        return;
    }
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        opts.report_option_problem(
            make_stringf("Skipping include of \"%s\": not a regular file.", path.c_str()));
        return;
    }

    // The same file reached by another name (a link, "./", "..") is the
    // same file.
    const std::string canonical = canonical_option_path(path);
    if (is_included_file(opts, canonical))
    {
        opts.report_option_problem(
            make_stringf("Skipping previously included file: \"%s\".", path.c_str()));
        return;
    }
    opts.included_files.insert(canonical);

    FILE* file = open_regular_file(path);
    if (!file)
        return;

    // A read of the init file itself (not an include inside one) has one
    // budget for the expansion of variables.
    if (opts.include_depth == 0)
    {
        opts.expanded_bytes = 0;
        opts.expansion_exhausted = false;
    }

    const std::map<std::string, std::string> saved_aliases = opts.aliases;
    const std::string saved_file = opts.init_file_name;
    opts.init_file_name = path;
    ++opts.include_depth;

    option_line_reader reader(file);
    std::string line;
    bool too_long = false;
    int line_number = 0;
    while (reader.next(line, too_long))
    {
        ++line_number;
        if (too_long)
        {
            opts.report_option_problem(
                make_stringf("Skipping over-long line %d of \"%s\".", line_number, path.c_str()));
            continue;
        }
        const std::string trimmed = trimmed_string(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        apply_option_line(opts, trimmed, runscript);
    }
    fclose(file);

    --opts.include_depth;
    opts.aliases = saved_aliases;
    opts.init_file_name = saved_file;
}

void apply_option_list_item(option_set& opts, const std::string& item)
{
    if (item.empty())
        return;
    const std::string::size_type colon = item.find(':');
    if (colon != std::string::npos)
        apply_option_line(opts, item.substr(0, colon) + " = " + item.substr(colon + 1), false);
    else if (item[0] == '!')
        apply_option_line(opts, item.substr(1) + " = false", false);
    else
        apply_option_line(opts, item + " = true", false);
}

std::string load_init_file(bool runscript)
{
    set_default_options(options);

    std::string path = system_environment.init_file;
    if (path.empty())
    {
        std::vector<std::string> candidates;
        for (const std::string& dir : system_environment.rc_dirs)
        {
            candidates.push_back(join_path(dir, ".yorelrc"));
            candidates.push_back(join_path(dir, "init.txt"));
        }
        candidates.push_back(join_path(system_environment.yorel_dir, "init.txt"));
        candidates.push_back("init.txt");
        candidates.push_back(join_path("..", "init.txt"));
        for (const std::string& candidate : candidates)
            if (file_exists(candidate))
            {
                path = candidate;
                break;
            }
        if (path.empty())
            path = find_data_file("init.txt", false);
    }

    FILE* file = path.empty() ? nullptr : fopen(path.c_str(), "r");
    if (!file)
    {
        if (path.empty())
            return "(no init.txt in current directory)";
        return "(\"" + path + "\" is not readable)";
    }
    fclose(file);

    // Interim: see the header.
    options.init_file_name = path;
    include_option_file(options, path, false, runscript);
    return "";
}

void read_newgame_options()
{
    // Interim: see the header.
}
