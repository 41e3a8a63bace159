// File and directory tests, paths and the data-file search.
#include "files/files.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "config/command_line.h"
#include "foundation/debug.h"

bool file_exists(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool dir_exists(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_absolute_path(const std::string& path)
{
    return (!path.empty() && path[0] == '/') || path.find(':') != std::string::npos;
}

std::string canonicalise_path(const std::string& path)
{
    return path;
}

std::string get_parent_directory(const std::string& path)
{
    const std::string::size_type sep = path.find_last_of("/\\");
    return sep == std::string::npos ? "" : path.substr(0, sep + 1);
}

std::string join_path(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    const char last = dir[dir.size() - 1];
    return last == '/' || last == '\\' ? dir + name : dir + "/" + name;
}

std::string sibling_file_path(const std::string& path, const std::string& name)
{
    return join_path(get_parent_directory(path), name);
}

void check_file_name(const std::string& name)
{
    if (name.empty())
        throw std::string("Empty file name.");
}

bool make_directory_path(const std::string& role, std::string& dir, bool silent)
{
    if (dir.empty())
        return true;
    for (char& c : dir)
        if (c == '\\')
            c = '/';
    if (dir[dir.size() - 1] != '/')
        dir += '/';

    // Each prefix that ends at a '/' is a directory to have.
    for (std::string::size_type sep = dir.find('/', 1); sep != std::string::npos;
         sep = dir.find('/', sep + 1))
    {
        const std::string prefix = dir.substr(0, sep);
        if (dir_exists(prefix))
            continue;
        if (mkdir(prefix.c_str(), 0755) != 0 && !(errno == EEXIST && dir_exists(prefix)))
        {
            if (!silent)
                fprintf(stderr, "%s \"%s\" does not exist and I can't create it.\n", role.c_str(),
                        dir.c_str());
            return false;
        }
    }
    return true;
}

std::string find_data_file(const std::string& name, bool fatal, bool test_name_first)
{
    // Interim: a short search; see the header.
    if (test_name_first && file_exists(name))
        return name;
    const std::string bases[] = {system_environment.yorel_dir, system_environment.program_dir,
                                 std::string(YOREL_DATA_DIR) + "/"};
    for (const std::string& base : bases)
    {
        if (base.empty())
            continue;
        const std::string candidate = join_path(base, name);
        if (file_exists(candidate))
            return candidate;
    }
    if (fatal)
        end_program(EXIT_DATA_ERROR, false, "Cannot find data file '%s' anywhere, aborting\n",
                    name.c_str());
    return "";
}
